/*
 * Builds the shop screen once and repositions it at each showing. OnInit looks up the prefab's
 * nodes, hooks the language and currency events, and has Build fill the scroll content from the
 * rows held by ShopManager. AddTitle stores the position of every title it creates in JumpTarget
 * under the title's text key, and JumpTo reads that map to scroll to a section. Layout positions
 * matter to both screen fitting and jumping, so FitScreen and the first jump are put off by three
 * frames. The static Inst lets FlyCoins reach the live view's coin effects from outside.
 */
#include "View/Shop/ShopView.h"

#include <algorithm>
#include <memory>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/CoroutineManager.h"
#include "Config/WordConfig.h"
#include "Effect/ViewCoinFlyEffect.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/AudioManager.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Main/NavigationView.h"
#include "View/PianoGame/MissPanel.h"
#include "View/Shop/MonthlyPack.h"
#include "View/Shop/PermanentPack.h"
#include "View/Shop/ShopArt.h"
#include "View/Shop/ShopColumnTitle.h"
#include "View/Shop/ShopLittlePackItem.h"
#include "View/Shop/ShopManager.h"
#include "View/Shop/ShopPackItem.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/device/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/display.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

ShopView* ShopView::Inst = nullptr;

namespace {

// A missing path gives null instead of an error, so the fields filled from here are tested
// wherever they are used.
engine::RectTransform* Rect(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->rectTransform() : nullptr;
}

engine::GameObject* Make(const char* path, engine::RectTransform* parent) {
  engine::GameObject* go = engine::Templates::Instantiate(path, parent);
  if (!go) engine::Log::Error(std::string("shop: no template ") + path);
  return go;
}

// Two-digit padding for the smaller time unit: 7 gives "07", 12 stays "12".
std::string Pad(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

void MoveY(engine::RectTransform* rt, float dy) {
  if (rt) rt->set_anchoredPosition(rt->anchoredPosition() + engine::Vector2{0, dy});
}

}  // namespace

// The larger unit stays unpadded and the smaller one is padded: 0 days, 5 hours, 7 minutes gives
// "label:5h 07m", while 2 days, 3 hours gives "label:2d 03h" and drops the minutes.
std::string ShopView::CycleText(const std::string& label, int days, int hours, int minutes) {
  if (days < 1) return label + ":" + std::to_string(hours) + "h " + Pad(minutes) + "m";
  return label + ":" + std::to_string(days) + "d " + Pad(hours) + "h";
}

// Currencies other than 1001 take the money effect and its sound. Without a live shop view, a
// source object or the effect itself the call does nothing, so callers need not check whether the
// shop is open.
void ShopView::FlyCoins(int currency, engine::GameObject* from) {
  if (!Inst || !from) return;
  ViewCoinFlyEffect* fx = currency == 1001 ? Inst->DiaMandCoinFlyEffect : Inst->MoneyCoinFlyEffect;
  if (!fx) return;
  SoundEffectName sound = currency == 1001 ? SoundEffectName::钻石移动 : SoundEffectName::绿钞移动对换版;
  // The sound is captured by value because the callback can run after this function has returned.
  fx->ShowBrokenLine(
      from->transform()->position(), nullptr, 10, nullptr,
      [sound](int) {
        if (AudioManager::inst) AudioManager::inst->PlayOneShot(sound, 1);
      },
      nullptr);
}

// Inst is cleared just when it still points here, so destroying an old view after a new one has
// registered keeps the new one reachable.
void ShopView::OnDestroy() {
  if (Inst == this) Inst = nullptr;
}

// The order counts: rect_Content and timeRefresh have to be set before Build at the end, which
// parents the columns to the first and writes the second into the countdown titles.
void ShopView::OnInit() {
  UIView::OnInit();
  ShopArt::Register();
  titles.clear();
  Inst = this;
  engine::Transform* root = transform();
  Mask_top = Rect(root, "order_add2/Mask_top");
  Mask_top_point = Rect(root, "order_add2/point");
  Mask_bottom = Rect(root, "order_add2/Mask_bottom");
  Mask_bottom_point = Rect(root, "order_add2/point_1");
  top = Rect(root, "top");
  cash = Rect(root, "top/cash");
  diamond = Rect(root, "top/diamond");
  title = Rect(root, "top/title");
  scrollview = Rect(root, "scrollview");
  rect_Content = Rect(root, "scrollview/Viewport/Content");
  if (cash) cashText = cash->gameObject()->GetComponentInChildren<engine::Text>();
  if (diamond) diamondText = diamond->gameObject()->GetComponentInChildren<engine::Text>();
  if (auto* t = root->Find("top/btn_hide")) btn_hide = t->gameObject()->GetComponent<UIButton>();
  if (auto* t = root->Find("top/img_underLight")) img_underLight = t->gameObject();
  // The reference is tested before `this` is used, since the view may be gone once the three
  // frames have passed.
  engine::Ref<engine::GameObject> self(gameObject());
  CoroutineManager::DelayFrameInvoke(
      [this, self] {
        if (self) FitScreen();
      },
      3);
  timeRefresh = WordConfig::GetValue("道具刷新");
  // Just the label is replaced here; titles with a countdown show it at their next per-second
  // WriteCycle.
  EventManager::AddListener(
      EventName::ChangeLanguage, [this](ArgPtr) { timeRefresh = WordConfig::GetValue("道具刷新"); }, gameObject());
  if (auto* t = root->Find("order_add2/diamondFly"))
    DiaMandCoinFlyEffect = t->gameObject()->GetComponent<ViewCoinFlyEffect>();
  if (auto* t = root->Find("order_add2/moneyFly"))
    MoneyCoinFlyEffect = t->gameObject()->GetComponent<ViewCoinFlyEffect>();
  // Fills the balances once by hand, as the event reports later changes and not the starting
  // amounts.
  OnChangeCurrency(nullptr);
  EventManager::AddListener(
      EventName::change_currency, [this](ArgPtr a) { OnChangeCurrency(a); }, gameObject());
  if (btn_hide) btn_hide->AddClick([this] { OnClickHide(); });
  Build();
}

// Adds offsets to the current positions, so it must run once per view; a second run would shift
// everything again. A display that reports no size counts as 720 by 1280, whose ratio 1.7778 is
// just above the limit and takes the tall branch.
void ShopView::FitScreen() {
  engine::Display& d = engine::Display::Current();
  float w = static_cast<float>(d.width() > 0 ? d.width() : 720),
        h = static_cast<float>(d.height() > 0 ? d.height() : 1280);
  if (h / w > 1.777f) {
    if (top) top->set_sizeDelta(top->sizeDelta() + engine::Vector2{0, 55});
    MoveY(cash, -55);
    MoveY(diamond, -55);
    MoveY(title, -55);
    // Lowers the scroll area's top edge by the same 55 units the header has grown, so the two keep
    // their distance.
    if (scrollview) scrollview->set_offsetMax(scrollview->offsetMax() + engine::Vector2{0, -55});
  } else {
    // On wider screens the header stays put and the masks with their points move outwards instead,
    // the top pair up and the bottom pair down.
    MoveY(Mask_top, 97.79f);
    MoveY(Mask_top_point, 97.79f);
    MoveY(Mask_bottom, -97.79f);
    MoveY(Mask_bottom_point, -97.79f);
  }
}

void ShopView::OnChangeCurrency(ArgPtr) {
  if (cashText) cashText->set_text(std::to_string(Currency::GetAmount(1002)));
  if (diamondText) diamondText->set_text(std::to_string(Currency::GetAmount(1001)));
}

// The section needs an entry in IDToTitle, because its key is fetched with at(). The key, not the
// section number, indexes JumpTarget, so two sections with one key would leave the later title as
// the target.
ShopColumnTitle* ShopView::AddTitle(int section) {
  engine::GameObject* go = Make(ShopColumnTitle::kPath, rect_Content);
  auto* t = go ? go->GetComponent<ShopColumnTitle>() : nullptr;
  if (!t) return nullptr;
  const std::string& key = ShopTitle::IDToTitle().at(section);
  titles.push_back(t);
  t->Init(key);
  JumpTarget[key] = go->rectTransform();
  return t;
}

void ShopView::WriteCycle(ShopColumnTitle* t) {
  if (!t || !t->timeText || !ShopManager::inst) return;
  const ShopManager& s = *ShopManager::inst;
  t->timeText->set_text(CycleText(timeRefresh, s.ShopTimeD, s.ShopTimeH, s.ShopTimeM));
}

// Columns are created in the order they appear on screen: monthly card, unbought time-limited
// packs, the sections of shopSort, permanent packs. Moving a block here moves it in the shop.
void ShopView::Build() {
  ShopManager* shop = ShopManager::inst;
  if (!shop || !rect_Content) {
    engine::Log::Error("shop: the shop view needs the shop model and its content");
    return;
  }
  // A section that is absent and one without rows both give null, so callers need a single test.
  // The pointer leads into ShopManager's own map and is used within this call.
  auto rows = [shop](int section) -> const std::vector<PayConfig>* {
    auto it = shop->TitleToPayConfigs.find(section);
    return it == shop->TitleToPayConfigs.end() || it->second.empty() ? nullptr : &it->second;
  };
  if (rows(107)) {
    AddTitle(107);
    if (auto* go = Make(MonthlyPack::kPath, rect_Content))
      if (auto* card = go->GetComponentInChildren<MonthlyPack>()) card->Init();
  }
  // Unbought packs are gathered before anything is created, so that when all of them have been
  // bought neither the title nor an empty box appears.
  if (const auto* packs = rows(102)) {
    std::vector<const PayConfig*> open;
    for (const PayConfig& p : *packs)
      if (!engine::PlayerPrefs::HasKey(ShopPackItem::BoughtKey(p.id))) open.push_back(&p);
    if (!open.empty()) {
      AddTitle(102);
      if (auto* box = Make("Prefab/View/Shop/TimePackContent", rect_Content))
        for (const PayConfig* p : open)
          if (auto* cell = Make(ShopPackItem::kPath, box->rectTransform()))
            if (auto* item = cell->GetComponent<ShopPackItem>()) item->Init(*p);
    }
  }
  for (int section : shop->shopSort) {
    // 102, 106 and 107 have their own blocks in this method, and 103 and 105 get no column, so
    // JumpTo sends those two to the top.
    if (section == 102 || section == 103 || section == 105 || section == 106 || section == 107) continue;
    const auto* list = rows(section);
    // The title is made before the row check, so a listed section without rows still shows its
    // title and can be jumped to.
    ShopColumnTitle* t = AddTitle(section);
    engine::GameObject* grid = Make("Prefab/View/Shop/LittleContent", rect_Content);
    if (!list || !grid) continue;
    // The first row speaks for the whole section: if its total_refresh is above zero, the title
    // shows the countdown, rewritten each second, and the grid gets a larger top padding.
    if (list->front().total_refresh > 0 && t) {
      if (t->img_time) t->img_time->SetActive(true);
      WriteCycle(t);
      CoroutineManager::AddSecondUpdate([this, t] { WriteCycle(t); }, t->gameObject());
      if (auto* g = grid->GetComponent<engine::GridLayoutGroup>()) g->padding.top = 67;
    }
    const auto& wait = shop->WaitLastConfigIDs;
    for (const PayConfig& p : *list) {
      // Rows whose id is in WaitLastConfigIDs get no cell while the shop is being built.
      if (std::find(wait.begin(), wait.end(), p.id) != wait.end()) continue;
      if (auto* cell = Make(ShopLittlePackItem::kPath, grid->rectTransform()))
        if (auto* item = cell->GetComponent<ShopLittlePackItem>()) item->Init(p);
    }
  }
  if (const auto* perm = rows(106)) {
    AddTitle(106);
    if (auto* box = Make("Prefab/View/Shop/PermanentContent", rect_Content))
      for (const PayConfig& p : *perm)
        if (auto* cell = Make(PermanentPack::kPath, box->rectTransform()))
          if (auto* item = cell->GetComponent<PermanentPack>()) item->Init("", p);
  }
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect_Content);
}

// Unknown sections, and known ones without a title, scroll to the top.
void ShopView::JumpTo(int section) {
  if (!rect_Content) return;
  auto key = ShopTitle::IDToTitle().find(section);
  auto target = key == ShopTitle::IDToTitle().end() ? JumpTarget.end() : JumpTarget.find(key->second);
  if (target == JumpTarget.end() || !target->second) {
    // A section without a column (103, 105): the top, as without an argument.
    rect_Content->set_anchoredPosition({rect_Content->anchoredPosition().x, 0});
    return;
  }
  // The target's position comes from the layout, so the layout is brought up to date before it is
  // read. A title at y -500 gives a content y of 480, which puts the title at -20.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect_Content);
  rect_Content->set_anchoredPosition({rect_Content->anchoredPosition().x, -20 - target->second->anchoredPosition().y});
}

void ShopView::OnShow(ArgPtr iArg) {
  UIView::OnShow(iArg);
  SdkHelper::Track("UE", "view_show", "商城");
  showCount += 1;
  if (auto* section = ArgAs<IntArg>(iArg)) {
    int s = section->value;
    // On the first showing the jump waits three frames, like FitScreen; later showings find a
    // settled layout and jump at once. The section is copied because the argument may not outlive
    // the call.
    if (showCount == 1) {
      engine::Ref<engine::GameObject> self(gameObject());
      CoroutineManager::DelayFrameInvoke(
          [this, self, s] {
            if (self) JumpTo(s);
          },
          3);
    } else {
      JumpTo(s);
    }
  } else if (rect_Content) {
    rect_Content->set_anchoredPosition({rect_Content->anchoredPosition().x, 0});
  }
  if (NavigationView::Inst) NavigationView::Inst->OnClickShopUp(true);
  // Opened over the skin shop, the view needs its own hide button and a higher bottom edge. These
  // values are set outright and not added, so they come out right at every showing, whichever way
  // the shop was opened last.
  bool overSkinShop = ViewManager::IsOpenView(ViewType::SkinShopView);
  if (btn_hide) btn_hide->gameObject()->SetActive(overSkinShop);
  if (img_underLight) img_underLight->SetActive(!overSkinShop);
  if (scrollview) scrollview->set_offsetMin({scrollview->offsetMin().x, overSkinShop ? 200.f : 95.f});
}

// Purchases made here can change what the views underneath display, so they are told to redraw:
// the miss panel if it is visible in an open game view, and the skin shop with its cells through
// the event.
void ShopView::OnHide() {
  UIView::OnHide();
  if (ViewManager::IsOpenView(ViewType::PianoGameView) && MissPanel::Instance &&
      MissPanel::Instance->gameObject()->activeInHierarchy())
    MissPanel::Instance->Refresh();
  if (ViewManager::IsOpenView(ViewType::SkinShopView)) EventManager::Dispatch("RefreshSkinShopView");
}

void ShopView::OnClickHide() { ViewManager::HideView(kPath, false, false); }
