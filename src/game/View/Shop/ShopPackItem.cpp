/*
 * Carries one time-limited pack cell from display to purchase. Init copies the row, listens for
 * its product's pay_success event, fills badge, prices and award tiles, then hands over to
 * InitCreate, which either leaves the pack on sale or starts a countdown that RefreshTime drives
 * once a second. A press only starts the store payment; PaySuccess later opens the reward view,
 * saves the bought flag and shrinks the cell away. The deadline and the bought flag are both
 * looked up by row id, so they do not depend on this cell object.
 */
#include "View/Shop/ShopPackItem.h"

#include "AdditionalFunctions/SdkHelper.h"
#include "AdditionalFunctions/StaticUtlis.h"
#include "Base/AssetManager.h"
#include "Base/CoroutineManager.h"
#include "Base/ObjectPool.h"
#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "Main/ViewManager.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "Tool/UIButton.h"
#include "View/Reward/GetRewardView.h"
#include "View/Shop/BigPackItem.h"
#include "View/Shop/ShopAwardText.h"
#include "View/Shop/ShopColumnTitle.h"
#include "View/Shop/ShopLittlePackItem.h"
#include "View/Shop/ShopManager.h"
#include "View/Shop/ShopView.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {
std::string Pad(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

// Five hours and seven minutes give "05:07" for a daily pack and "05h:07m" otherwise; two days and
// three hours give "2d03h". The daily form uses total hours, so it does not wrap at 24.
std::string ShopPackItem::TimerText(const TimeSpan& left, bool daily) {
  int hours = static_cast<int>(left.ticks / TimeSpan::TicksPerHour);
  if (daily) return Pad(hours) + ":" + Pad(left.Minutes());
  if (left.ticks < TimeSpan::TicksPerDay) return Pad(left.Hours()) + "h:" + Pad(left.Minutes()) + "m";
  return std::to_string(left.Days()) + "d" + Pad(left.Hours()) + "h";
}

void ShopPackItem::Init(const PayConfig& config) {
  Show(img_time_bg, false);
  _config = config;
  EventManager::AddListener(
      "pay_success" + config.product_id, [this](ArgPtr a) { PaySuccess(a); }, gameObject());
  // The first field picks the layout and the third is the discount, so "2;x;30" shows "-30%" with
  // the former price beside the current one.
  auto fields = NumParse::Split(config.pack_tag, ';', false);
  std::string tag = fields.empty() ? std::string() : fields[0];
  std::optional<std::string> former;
  ShopManager* shop = ShopManager::inst;
  if (tag == "1") {
    Show(img_offbg, true);
    if (offText) offText->gameObject()->SetActive(false);
    Show(img_hand, true);
  } else if (tag == "2") {
    Show(img_offbg, true);
    if (offText) {
      offText->gameObject()->SetActive(true);
      offText->set_text("-" + (fields.size() > 2 ? fields[2] : std::string()) + "%");
    }
    Show(img_hand, false);
    if (shop && priceText) priceText->set_text(shop->GetPriceByConfigID(config.id, former));
    if (orginPriceText) orginPriceText->set_text(former.value_or(""));
  } else if (tag == "3") {
    Show(img_offbg, false);
    if (orginPriceText) orginPriceText->gameObject()->SetActive(false);
    if (img_line) img_line->SetActive(false);
    if (shop && priceText) priceText->set_text(shop->GetPriceByConfigID(config.id));
  } else if (tag == "4") {
    Show(img_offbg, true);
    if (offText) offText->gameObject()->SetActive(false);
    Show(img_hand, true);
    if (shop && priceText) priceText->set_text(shop->GetPriceByConfigID(config.id));
  } else if (img_hand && img_hand->transform()->parent()) {
    // With any other tag, or none, the whole badge goes: the template makes img_offbg the parent
    // of img_hand.
    img_hand->transform()->parent()->gameObject()->SetActive(false);
  }
  if (img_bigIcon) img_bigIcon->set_sprite(AssetManager::LoadSpriteResourcesByAtlas(config.icon_path));
  // Each call adds a fresh set of tiles without removing old ones, so Init is meant to run once
  // per cell.
  for (const Award& a : ShopAwardText::ReadPack(config.award, "row " + std::to_string(config.id)).awards) {
    engine::GameObject* tile = engine::Templates::Instantiate(BigPackItem::kPath, t_parent_packitem);
    if (auto* item = tile ? tile->GetComponent<BigPackItem>() : nullptr) item->Init(a);
  }
  if (btn_buy) btn_buy->AddClick([this] { OnClickPay(); });
  InitCreate();
}

void ShopPackItem::InitCreate() {
  auto deadline = ShopLittlePackItem::Deadline(_config.id);
  DateTime now = DateTime::Now();
  if (!deadline || *deadline <= now) {
    Show(img_time_bg, false);
    return;
  }
  Show(img_time_bg, true);
  if (btn_buy) btn_buy->interactable = false;
  bool daily = !_config.refresh.empty();
  if (daily) timeSpan = StaticUtlis::GetTimeUntilNextDay();
  // A positive total_refresh overrides the time to the next day, and also selects the periodic
  // text form below.
  if (_config.total_refresh > 0) timeSpan = *deadline - now;
  if (timeText) timeText->set_text(TimerText(timeSpan, daily && _config.total_refresh <= 0));
  // Dropping an earlier tick first keeps a repeated call from leaving two countdowns that would
  // each take off a second.
  StopTick();
  tick_ = engine::GameObject::Create("ShopItemRefresh_" + std::to_string(_config.id), transform(), false);
  CoroutineManager::AddSecondUpdate([this] { RefreshTime(); }, tick_);
}

void ShopPackItem::StopTick() {
  if (tick_) {
    CoroutineManager::RemoveUpdate(tick_);
    engine::Destroy(tick_);
  }
  tick_ = nullptr;
}

void ShopPackItem::RefreshTime() {
  // The time left is counted down from the starting value, not read from the clock again: 2.5
  // seconds become 1.5, 0.5 and -0.5, and the third tick ends the wait.
  timeSpan = timeSpan - TimeSpan(TimeSpan::TicksPerSecond);
  if (timeText) timeText->set_text(TimerText(timeSpan, !_config.refresh.empty() && _config.total_refresh <= 0));
  if (timeSpan.ticks > 0) return;
  Show(img_time_bg, false);
  if (btn_buy) btn_buy->interactable = true;
  StopTick();
  // A deadline one day in the past makes a later InitCreate take its early return, so the pack
  // stays on sale.
  ShopLittlePackItem::SetDeadline(_config.id, DateTime::Now().AddDays(-1));
}

void ShopPackItem::OnClickPay() {
  SdkHelper::Track("UE", {Kovrin::SdkValue(std::string("view_show")), Kovrin::SdkValue(std::string("商城")),
                          Kovrin::SdkValue(std::string("button")), Kovrin::SdkValue("礼包" + _config.product_id)});
  Kovrin::KovrinSdk::Instance()->Pay(12, _config.product_id, "", "");
}

void ShopPackItem::PaySuccess(ArgPtr) {
  // The saved flag makes the purchase one-time: a second event for the same row is logged and
  // opens no reward view.
  if (engine::PlayerPrefs::GetBool(BoughtKey(_config.id), false)) {
    engine::Log::Error("shop: the time-limited pack " + std::to_string(_config.id) + " was already bought");
    return;
  }
  std::vector<Award> list = ShopAwardText::ReadPack(_config.award, "row " + std::to_string(_config.id)).awards;
  ViewManager::OpenView(GetRewardView::kPath, std::make_shared<AwardArrayArg>("商城", list));
  if (auto* view = dynamic_cast<GetRewardView*>(ViewManager::GetView(GetRewardView::kPath))) {
    // Flags rather than a flight per award: two awards of id 1001 still start a single diamond
    // flight.
    bool diamonds = false, cash = false;
    for (const Award& a : list) {
      diamonds = diamonds || a.id == 1001;
      cash = cash || a.id == 1002;
    }
    // The flights run later from the reward view, so they hold a Ref to their start object;
    // without a big icon they start from the cell itself.
    engine::Ref<engine::GameObject> icon(img_bigIcon ? img_bigIcon->gameObject() : gameObject());
    if (diamonds) view->IssueAction.push_back([icon] { ShopView::FlyCoins(1001, icon.Get()); });
    if (cash) view->IssueAction.push_back([icon] { ShopView::FlyCoins(1002, icon.Get()); });
  }
  if (btn_buy) btn_buy->interactable = false;
  engine::PlayerPrefs::SetBool(BoughtKey(_config.id), true);
  OnPayLastAnim();
}

void ShopPackItem::OnPayLastAnim() {
  engine::Ref<engine::GameObject> self(gameObject());
  engine::TweenScale(transform(), 0.f, 0.5f).OnComplete([self] {
    // The container around the pack is switched off, not just the cell, once the half-second
    // shrink ends.
    if (self && self->transform()->parent()) self->transform()->parent()->gameObject()->SetActive(false);
  });
  if (!ShopView::Inst) return;
  const std::string& key = ShopTitle::IDToTitle().at(102);
  for (ShopColumnTitle* t : ShopView::Inst->Titles()) {
    if (!t || t->title_key != key) continue;
    engine::Ref<engine::GameObject> title(t->gameObject());
    engine::TweenScale(t->transform(), 0.f, 0.5f).OnComplete([title] {
      if (title) title->SetActive(false);
    });
  }
}
