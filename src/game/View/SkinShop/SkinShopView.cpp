/*
 * Runs the skin shop: a row of cells, a panel for the chosen skin, and the purchase or switch
 * behind one button. OnShow resets the choice to the skin in use, orders the skins, fills the
 * cells and dispatches "RefreshSkinShopView". That event, also sent by a tapped cell, leads to
 * OnRefresh, which redraws the panel and works out couldUnlock and alertStr. UseOrUnlock relies on
 * those two results, takes the price if the skin is locked, and leaves the switch to
 * SkinManager::DownloadSkin.
 */
#include "View/SkinShop/SkinShopView.h"

#include <memory>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Base/AssetManager.h"
#include "Config/ItemInfoConfig.h"
#include "Config/NumParse.h"
#include "Config/SkinConfig.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/Currency.h"
#include "Main/ItemManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Guide/GuideManager.h"
#include "View/Item/ItemDetailsView.h"
#include "View/Loading/NetCheckView.h"
#include "View/MainTask/MainTask.h"
#include "View/Shop/ShopArt.h"
#include "View/SkinShop/SkinItem.h"
#include "View/SkinShop/SkinManager.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/device/log.h"
#include "engine/prefs/prefs_group.h"
#include "engine/render/display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

SkinShopView* SkinShopView::Instance = nullptr;

namespace {

const engine::Color kCanUse{0.424f, 0.816f, 0.498f, 1};
const engine::Color kCannot{0.914f, 0.914f, 0.914f, 1};

engine::Text* TextAt(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponentInChildren<engine::Text>() : nullptr;
}

// The skin's requirement rows: each row's integers.
std::vector<std::vector<int>> Requirements(int skinId) {
  // A skin without a table row has no requirements, which comes out as an empty list.
  const SkinConfig* row = SkinConfig::GetConfig(skinId);
  return row ? NumParse::IntList2(row->PurchaseMethod) : std::vector<std::vector<int>>{};
}

void Alert(const std::string& key) {
  ViewManager::OpenView(ViewType::AlertView, std::make_shared<StringArg>(WordConfig::GetValue(key)));
}

}  // namespace

void SkinShopView::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SkinShopView::OnInit() {
  UIView::OnInit();  // the canvas group only; the shop shows without the base fade
  ShopArt::Register();
  Instance = this;
  // Makes the view available to SkinManager::UseSkin, which drops a switch to a skin other than
  // the one chosen here.
  LiveView<ISkinShopView>::Set(this);
  engine::Transform* root = transform();
  if (engine::Transform* t = root->Find("Bg/ReturnBtn"))
    if (auto* b = t->gameObject()->GetComponent<UIButton>()) b->AddClick([this] { CloseSkinShop(); });
  cash = TextAt(root, "Bg/cash");
  diamond = TextAt(root, "Bg/diamond");
  materials = TextAt(root, "Bg/materials");
  // The numbers are shop sections handed to ShopView as its argument. 103 has no column there, so
  // the cash button opens the shop at its top.
  const std::pair<const char*, int> adds[] = {{"Bg/cash/add", 103}, {"Bg/diamond/add", 101}, {"Bg/materials/add", 104}};
  for (auto [path, section] : adds)
    if (engine::Transform* t = root->Find(path))
      if (auto* b = t->gameObject()->GetComponent<UIButton>()) {
        int s = section;
        b->AddClick([s] { ViewManager::OpenView(ViewType::ShopView, std::make_shared<IntArg>(s)); });
        b->AddBothBtnDownAndUp(false);
      }
  skinName = TextAt(root, "Bg/InfoPanel/SkinName");
  if (engine::Transform* t = root->Find("Bg/InfoPanel/requirements")) {
    requirements = t->gameObject();
    requirementsTs.clear();
    for (int i = 0; i < t->childCount(); ++i) requirementsTs.push_back(t->GetChild(i));
  }
  if (engine::Transform* t = root->Find("Bg/InfoPanel/description")) description = t->gameObject();
  totalCashSkin = TextAt(root, "Bg/GroupItem/GroupCountBg/GroupCountText");
  if (engine::Transform* t = root->Find("Bg/InfoPanel/confirmBtn")) {
    confirmBtn = t->gameObject()->GetComponent<UIButton>();
    GetBtnText = t->gameObject()->GetComponentInChildren<engine::Text>();
  }
  if (confirmBtn) confirmBtn->AddClick([this] { UseOrUnlock(); });
  if (engine::Transform* t = root->Find("Bg/InfoPanel/Bg")) {
    SkinBg = t->gameObject()->GetComponent<engine::Image>();
    if (auto* b = t->gameObject()->GetComponent<UIButton>()) b->AddClick([this] { ClickImage(); });
  }
  // This updates the header balances alone; the requirement rows and the button wait for the
  // refresh event.
  EventManager::AddListener(
      EventName::change_currency, [this](ArgPtr a) { OnChangeCurrency(a); }, gameObject());
  // OnRefresh runs on this event and therefore must not dispatch it itself, or the two would call
  // each other without end.
  EventManager::AddListener(
      "RefreshSkinShopView", [this](ArgPtr) { OnRefresh(); }, gameObject());
  if (engine::Transform* t = root->Find("Bg/GroupItem/Cells")) cellParent_ = t->gameObject()->rectTransform();
  skinItems = gameObject()->GetComponentsInChildren<SkinItem>(true);
  if (engine::Transform* t = root->Find("BgClick")) {
    BgClick = t->gameObject();
    if (auto* b = BgClick->GetComponentInChildren<UIButton>()) {
      // The click tests its own reference to the layer, so it does not depend on the view still
      // being there.
      engine::Ref<engine::GameObject> layer(BgClick);
      b->AddClick([layer] {
        if (layer) layer->SetActive(false);
      });
      b->AddBothBtnDownAndUp(true);
    }
  }
  engine::Display& d = engine::Display::Current();
  // 720 by 1280 gives 1.7778 and keeps the layout as built; 720 by 1560 gives 2.17 and moves the
  // content 55 units down beneath a taller header.
  if (d.width() > 0 && static_cast<float>(d.height()) / static_cast<float>(d.width()) > 1.778f) {
    if (engine::Transform* t = root->Find("Bg")) t->gameObject()->rectTransform()->set_offsetMax({0, -55});
    if (engine::Transform* t = root->Find("BgDeco"))
      t->gameObject()->rectTransform()->set_sizeDelta({t->gameObject()->rectTransform()->sizeDelta().x, 185});
  }
}

// The row grows and never shrinks; OnShow hides the surplus. A cell that can't be made ends the
// loop, because the size would otherwise never reach the count.
void SkinShopView::EnsureCells(size_t count) {
  while (skinItems.size() < count && cellParent_) {
    engine::GameObject* go = engine::Templates::Instantiate(kCellPath, cellParent_);
    auto* item = go ? go->GetComponent<SkinItem>() : nullptr;
    if (!item) break;
    skinItems.push_back(item);
  }
}

void SkinShopView::OnShow(ArgPtr) {
  if (group) group->alpha = 1;
  SdkHelper::Track("UE", "view_show", "关卡皮肤商店");
  // Must come before the cells are filled, since SetData compares each skin with this choice to
  // draw the frame. A choice left over from the last visit is dropped here.
  selectedSkinId = SkinManager::selectedSkinId();
  // A reference, so the sorted order is written back to SkinManager. Unlocked skins move to the
  // front and both parts keep their inner order.
  auto& cashGroup = SkinManager::unlockByCash();
  std::vector<SkinConfig> unlocked, locked;
  for (const SkinConfig& s : cashGroup) (SkinManager::IsUnlocked(s.SkinId) ? unlocked : locked).push_back(s);
  cashGroup = unlocked;
  cashGroup.insert(cashGroup.end(), locked.begin(), locked.end());
  // The skin in use leads, even if it is not in the group, and is skipped further on to avoid a
  // second cell. With 2004 in use and the group 2003, 2004, 2002 the row becomes 2004, 2003, 2002.
  std::vector<int> shown{selectedSkinId};
  for (const SkinConfig& s : cashGroup)
    if (s.SkinId != selectedSkinId) shown.push_back(s.SkinId);
  EnsureCells(shown.size());
  for (size_t i = 0; i < skinItems.size(); ++i) {
    bool used = i < shown.size();
    skinItems[i]->gameObject()->SetActive(used);
    if (used) skinItems[i]->SetData(shown[i]);
  }
  EventManager::Dispatch("RefreshSkinShopView");
}

// Redraws the panel for the chosen skin and recomputes couldUnlock and alertStr from the present
// balances. It has to run after a new choice and before UseOrUnlock, which trusts both values for
// its first check.
void SkinShopView::OnRefresh() {
  int s = selectedSkinId;
  if (totalCashSkin)
    totalCashSkin->set_text("<color=yellow>" + std::to_string(SkinManager::unlockByCashCount()) + "</color>/" +
                            std::to_string(SkinManager::unlockByCash().size()));
  if (confirmBtn)
    if (auto* g = confirmBtn->gameObject()->GetComponent<engine::CanvasGroup>())
      g->alpha = s == SkinManager::selectedSkinId() ? 0.f : 1.f;
  const ItemInfoConfig* item = ItemInfoConfig::GetConfig(s);
  if (skinName) skinName->set_text(item ? WordConfig::GetValue(item->name) : std::string());
  OnChangeCurrency(nullptr);
  bool locked = !SkinManager::IsUnlocked(s);  // the lock flag; the default skin is never locked
  if (GetBtnText) GetBtnText->set_text(WordConfig::GetValue(locked ? "get_button" : "use_button"));
  if (description) description->SetActive(!locked);
  if (requirements) requirements->SetActive(locked);
  if (SkinBg) SkinBg->set_sprite(AssetManager::LoadSpriteResourcesByAtlas("Skin/" + std::to_string(s) + "bg"));
  // Reset ahead of the early return for unlocked skins, so that a shortage found for the previous
  // skin cannot block using this one.
  couldUnlock = true;
  alertStr.clear();
  auto* btnImage = confirmBtn ? confirmBtn->gameObject()->GetComponent<engine::Image>() : nullptr;
  if (!locked) {
    if (description)
      if (auto* t = description->GetComponentInChildren<engine::Text>())
        t->set_text(item ? WordConfig::GetValue(item->Items_desc) : std::string());
    if (btnImage) btnImage->set_color(kCanUse);
    return;
  }
  auto rows = Requirements(s);
  for (size_t k = 0; k < requirementsTs.size(); ++k) {
    engine::Transform* slot = requirementsTs[k];
    // Slots beyond the skin's requirements are hidden, as they may still show those of another
    // skin.
    if (k >= rows.size() || rows[k].empty()) {
      slot->gameObject()->SetActive(false);
      continue;
    }
    slot->gameObject()->SetActive(true);
    int id = rows[k][0];
    int have = 0, need = 0;
    // Ids above 1000 are currencies and the second number is the price: 1002 and 300 asks for 300
    // of 1002. Lower ids are themselves the chapter to reach, so 5 is met from chapter 5 on.
    // Without a MainTask the chapter counts as 101.
    if (id > 1000) {
      have = Currency::GetAmount(id);
      need = rows[k].size() > 1 ? rows[k][1] : 0;
    } else {
      have = MainTask::inst ? MainTask::inst->chapter : 101;
      need = id;
    }
    bool met = static_cast<float>(have) >= static_cast<float>(need);
    if (!met) {
      // A single unmet requirement gets its own message if it is 1002 or 1004; from the second
      // unmet one on, the general message replaces it. Short of both 1002 and 1004, the player
      // sees the general one.
      if (alertStr.empty())
        alertStr = id == 1002 ? "浮窗_音乐币不足" : id == 1004 ? "浮窗_音符材料不足" : "浮窗_未满足购买条件";
      else
        alertStr = "浮窗_未满足购买条件";
    }
    couldUnlock = couldUnlock && met;
    if (engine::Transform* tick = slot->Find("Tick")) tick->gameObject()->SetActive(met);
    engine::Transform* itemT = slot->Find("Item");
    engine::Text* chapterText = nullptr;
    if (engine::Transform* c = slot->Find("chapterRequirement"))
      chapterText = c->gameObject()->GetComponent<engine::Text>();
    if (id < 1001) {
      if (itemT) itemT->gameObject()->SetActive(false);
      if (chapterText) {
        chapterText->gameObject()->SetActive(true);
        // The last two digits pick the text, so ids 3 and 103 both use "unlock_condition3".
        chapterText->set_text(WordConfig::GetValue("unlock_condition" + std::to_string(id % 100)));
      }
      continue;
    }
    if (chapterText) chapterText->gameObject()->SetActive(false);
    if (!itemT) continue;
    itemT->gameObject()->SetActive(true);
    auto images = itemT->gameObject()->GetComponentsInChildren<engine::Image>(true);
    // The first image is the clear one on Item itself; the icon is the second.
    if (images.size() > 1) images[1]->set_sprite(ItemManager::GetItemIcon(id));
    if (auto* t = itemT->gameObject()->GetComponentInChildren<engine::Text>())
      t->set_text(std::string(met ? "<color=#51260E>" : "<color=#ED522C>") + std::to_string(have) + "</color>/" +
                  std::to_string(need));
    if (auto* b = itemT->gameObject()->GetComponent<UIButton>())
      b->AddClick([id] {
        // Checked at the time of the tap, so the details stay closed for as long as a guide is
        // running.
        if (GuideManager::inst && GuideManager::inst->Guiding) return;
        ViewManager::OpenView(ItemDetailsView::kPath, std::make_shared<IntArrayArg>(std::vector<int>{id}));
      });
  }
  // Grey is a hint and doesn't disable the button: tapping it brings up the alert with the missing
  // requirement.
  if (btnImage) btnImage->set_color(couldUnlock ? kCanUse : kCannot);
}

void SkinShopView::OnChangeCurrency(ArgPtr) {
  if (cash) cash->set_text(std::to_string(Currency::GetAmount(1002)));
  if (diamond) diamond->set_text(std::to_string(Currency::GetAmount(1001)));
  if (materials) materials->set_text(std::to_string(Currency::GetAmount(1004)));
}

// Copies the picture and the name from the panel, so the preview matches what OnRefresh last
// displayed.
void SkinShopView::ClickImage() {
  if (!BgClick) return;
  BgClick->SetActive(true);
  if (engine::Transform* t = BgClick->transform()->Find("BgImage"))
    if (auto* img = t->gameObject()->GetComponent<engine::Image>())
      img->set_sprite(SkinBg ? SkinBg->sprite() : nullptr);
  if (engine::Transform* t = BgClick->transform()->Find("Title"))
    if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->set_text(skinName ? skinName->text() : "");
}

void SkinShopView::CloseSkinShop() { ViewManager::HideView(kPath, false, false); }

// Unlocks a locked skin and applies it, or just applies an unlocked one. Both ways end in
// DownloadSkin, so a bought skin is put to use at once.
void SkinShopView::UseOrUnlock() {
  int s = selectedSkinId;
  if (!couldUnlock) {
    Alert(alertStr);
    return;
  }
  std::string tip;
  if (!SkinManager::IsUnlocked(s)) {
    // Just unlocking needs the network. The retry goes through Instance, not `this`, because the
    // view may have been destroyed by the time the check view calls back, and it starts again from
    // the first check.
    if (AppManager::GetNetWorkState() == 0) {
      if (NetCheckView* net = NetCheckView::Inst) {
        net->gameObject()->SetActive(true);
        net->OnShow(std::make_shared<ActionArg>([] {
          if (SkinShopView::Instance) SkinShopView::Instance->UseOrUnlock();
        }));
      } else {
        engine::Log::Error("skin shop: no network and no network-check view");
      }
      return;
    }
    // Every amount is checked before any is taken, so a balance spent since the last refresh
    // cannot leave the skin half paid.
    auto rows = Requirements(s);
    for (const auto& row : rows)
      if (row.size() > 1 && row[0] > 1000 && Currency::GetAmount(row[0]) < row[1]) {
        // The refresh comes first because it recomputes alertStr, which was empty when the earlier
        // check passed.
        OnRefresh();
        Alert(alertStr.empty() ? "浮窗_未满足购买条件" : alertStr);
        return;
      }
    // The group lasts until the end of this block, so the payments and the AddItemStatus call have
    // to stay inside it.
    engine::PrefsGroup group;  // the price and the unlock are stored together
    for (const auto& row : rows) {
      // Chapter requirements cost nothing, so they are passed over here.
      if (row.empty() || row[0] <= 1000) continue;
      const ItemInfoConfig* item = ItemInfoConfig::GetConfig(row[0]);
      if (item && item->Items_StyleId == 101 && row.size() > 1) Currency::SubAmount(row[0], row[1]);
      if (row[0] == 1002) SkinManager::unlockByCashCount() += 1;
    }
    ItemManager::AddItemStatus(102, s, 0, "关卡皮肤商店");
    tip = "Tips_SceneUnlocked";
  } else {
    SdkHelper::Track("UE", {Kovrin::SdkValue(std::string("view_show")), Kovrin::SdkValue(std::string("关卡皮肤商店")),
                            Kovrin::SdkValue(std::string("button")), Kovrin::SdkValue(std::string("使用皮肤"))});
    const auto& busy = SkinManager::downloadingSkin();
    // A skin still on the busy list ends the call before the tip, so a repeated tap has no further
    // effect.
    if (std::find(busy.begin(), busy.end(), s) != busy.end()) return;
    tip = "Tips_SceneChanged";
  }
  SkinManager::DownloadSkin(s);
  Alert(tip);
}
