/*
 * Draws one skin cell from shared state and turns a tap into a new choice. The cell keeps just its
 * skin id; the chosen skin is read from SkinShopView, and the skin in use, the lock and the
 * downloads from SkinManager. Click changes the choice and dispatches an event, on which the cells
 * and the view redraw themselves.
 */
#include "View/SkinShop/SkinItem.h"

#include <algorithm>

#include "Base/AssetManager.h"
#include "Event/EventManager.h"
#include "Tool/UIButton.h"
#include "View/SkinShop/SkinManager.h"
#include "View/SkinShop/SkinShopView.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void SkinItem::Awake() {
  if (auto* button = gameObject()->GetComponentInChildren<UIButton>()) button->AddClick([this] { Click(); });
  auto image = [this](const char* path) -> engine::Image* {
    engine::Transform* t = transform()->Find(path);
    return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
  };
  Selected = image("Bg/Selected");
  Lock = image("Lock");
  lightslider = image("Bg/lightslider");
  StatusBg = image("StatusBg");
  if (engine::Transform* t = transform()->Find("using")) Using = t->gameObject()->GetComponent<engine::Text>();
  if (engine::Transform* t = transform()->Find("Bg/loading")) loading = t->gameObject();
  EventManager::AddListener(
      "RefreshSkinShopView", [this](ArgPtr a) { RefreshData(a); }, gameObject());
  EventManager::AddListener(
      "DownloadingStatus", [this](ArgPtr a) { DownloadingStatus(a); }, gameObject());
}

// The id is stored first because both refreshes read it. Cells are reused with other skins, so the
// picture and the status are replaced together.
void SkinItem::SetData(int id) {
  skinId = id;
  if (lightslider)
    lightslider->set_sprite(AssetManager::LoadSpriteResourcesByAtlas("Skin/" + std::to_string(id) + "短块"));
  RefreshData(nullptr);
  DownloadingStatus(nullptr);
}

void SkinItem::RefreshData(ArgPtr) {
  if (Selected)
    Selected->gameObject()->SetActive(SkinShopView::Instance && skinId == SkinShopView::Instance->selectedSkinId);
  // The skin in use shows its label and never a lock, whatever its lock flag says.
  if (skinId == SkinManager::selectedSkinId()) {
    if (Lock) Lock->gameObject()->SetActive(false);
    if (Using) Using->gameObject()->SetActive(true);
    if (StatusBg) StatusBg->set_color({0.78f, 0.894f, 0.247f, 1});
    return;
  }
  if (Using) Using->gameObject()->SetActive(false);
  bool locked = !SkinManager::IsUnlocked(skinId);
  if (Lock) Lock->gameObject()->SetActive(locked);
  // An unlocked skin gets alpha 0, so the grey backing is visible behind locked skins alone.
  if (StatusBg) StatusBg->set_color({0.871f, 0.863f, 0.831f, locked ? 1.f : 0.f});
}

void SkinItem::DownloadingStatus(ArgPtr) {
  if (!loading) return;
  const auto& busy = SkinManager::downloadingSkin();
  bool on = std::find(busy.begin(), busy.end(), skinId) != busy.end();
  // Skips the call when the state is already right, since the event reaches cells of other skins
  // too.
  if (loading->activeSelf() != on) loading->SetActive(on);
}

void SkinItem::Click() {
  if (!SkinShopView::Instance) return;
  SkinShopView::Instance->selectedSkinId = skinId;
  EventManager::Dispatch("RefreshSkinShopView");
}
