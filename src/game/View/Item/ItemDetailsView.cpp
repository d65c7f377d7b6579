/*
 * Fills a popup with one item's name, description and icon. OnInit finds the widgets by path and
 * keeps their pointers, which may be null; OnShow takes the first id of the argument, finds its
 * row and writes to the widgets that exist. A missing id or row is logged and leaves the earlier
 * contents in place.
 */
#include "View/Item/ItemDetailsView.h"

#include "Config/ItemInfoConfig.h"
#include "Config/WordConfig.h"
#include "Main/ItemManager.h"
#include "Main/ViewManager.h"
#include "Tool/UIButton.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

ItemDetailsView* ItemDetailsView::Inst = nullptr;

namespace {

// Gives null when the path or the component is missing, so callers test the result.
template <class T>
T* At(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void ItemDetailsView::OnDestroy() {
  // A newer instance may already have taken Inst, and must keep it.
  if (Inst == this) Inst = nullptr;
}

void ItemDetailsView::OnInit() {
  UIView::OnInit();
  Inst = this;
  btn_close = At<UIButton>(transform(), "Panel/btn_close");
  img_icon = At<engine::Image>(transform(), "Panel/img_icon");
  title = At<engine::Text>(transform(), "Panel/Title");
  description = At<engine::Text>(transform(), "Panel/Description");
  if (btn_close) {
    btn_close->AddClick([] { ViewManager::HideView(kPath, false, false); });
    btn_close->AddBothBtnDownAndUp(true);
  }
}

void ItemDetailsView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  auto* ids = ArgAs<IntArrayArg>(arg);
  if (!ids || ids->value.empty()) {
    engine::Log::Error("ItemDetailsView: opened without an item id");
    return;
  }
  int id = ids->value[0];
  const ItemInfoConfig* row = ItemInfoConfig::GetConfig(id);
  if (!row) {
    engine::Log::Error("ItemDetailsView: no item row " + std::to_string(id));
    return;
  }
  if (title) title->set_text(WordConfig::GetValue(row->name));
  if (description) description->set_text(WordConfig::GetValue(row->Items_desc));
  if (img_icon) {
    img_icon->set_sprite(ItemManager::GetItemIcon(id));
    // The native size comes from the sprite, so this has to follow set_sprite.
    img_icon->SetNativeSize();
  }
}
