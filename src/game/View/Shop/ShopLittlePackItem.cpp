/*
 * Runs one shop cell from a config row. Init closes an expired period first, then rebuilds awards,
 * price panel, badge and limit state from the row and its stored count. A click follows the path
 * of the row's kind, and a completed purchase ends in IssueReward, which opens the reward view,
 * raises ClickCount and runs CheckClickBuyCount again. That check rewrites the counter, gives the
 * cell to a follow-up row, or greys it out and starts a one-second tick. When the tick reaches
 * zero, RefreshTime clears the count and calls Init with the same row.
 */
#include "View/Shop/ShopLittlePackItem.h"

#include <random>

#include "AdditionalFunctions/SdkHelper.h"
#include "AdditionalFunctions/StaticUtlis.h"
#include "Base/AssetManager.h"
#include "Base/CoroutineManager.h"
#include "Config/NumParse.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/AudioManager.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "Tool/UIButton.h"
#include "View/Main/BalanceViewArg.h"
#include "View/Reward/GetRewardView.h"
#include "View/Shop/ShopAwardText.h"
#include "View/Shop/ShopManager.h"
#include "View/Shop/ShopView.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_group.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using engine::DateTime;
using engine::PlayerPrefs;
using engine::SecurePrefs;
using engine::TimeSpan;

namespace {

// One generator shared by the random cells of an engine. It starts from random_device, and
// SetDrawSeed reseeds it so that a sequence of draws can be repeated.
struct Draws {
  std::mt19937 rng{std::random_device{}()};
};

// Null is ignored, so template parts that are not set need no check at the calls.
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
void Show(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
void SetText(engine::Text* t, const std::string& s) {
  if (t) t->set_text(s);
}
engine::Color Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }
std::string Pad(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

// Walks the running sum and returns the first index where it reaches r. Weights 10, 30, 60 give
// the sums 10, 40, 100, so r = 10 picks 0, r = 11 picks 1 and r = 41 picks 2.
int ShopLittlePackItem::Pick(const std::vector<int>& weights, int r) {
  int sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (sum >= r) return static_cast<int>(i);
  }
  // Reached when r is above the total, which gives the last index. No weights give -1, a case
  // IssueReward rules out by requiring a positive total.
  return weights.empty() ? -1 : static_cast<int>(weights.size()) - 1;
}

void ShopLittlePackItem::SetDrawSeed(uint32_t seed) { engine::Engine::Current()->Service<Draws>().rng.seed(seed); }

// The text carries no zone offset, so Deadline has to parse it as local time to get the same
// moment back.
std::string ShopLittlePackItem::IsoText(const DateTime& t) { return t.Format("yyyy-MM-dd'T'HH:mm:ss.fff"); }

// An absent key and an unreadable text both give nothing, but only the second is logged. Init then
// skips its expiry step, and CreateFreshListener writes a new deadline.
std::optional<DateTime> ShopLittlePackItem::Deadline(int id) {
  if (!PlayerPrefs::HasKey(DeadlineKey(id))) return std::nullopt;
  std::string text = PlayerPrefs::GetString(DeadlineKey(id));
  auto t = DateTime::Parse(text, engine::DateTimeKind::Local);
  if (!t) engine::Log::Error("shop: the stored refresh time of row " + std::to_string(id) + " is not a time: " + text);
  return t;
}

void ShopLittlePackItem::SetDeadline(int id, const DateTime& when) {
  PlayerPrefs::SetString(DeadlineKey(id), IsoText(when));
}

engine::GameObject* ShopLittlePackItem::Tick() const { return tick_; }

// InitSuccess keeps the lookups and press handlers to a single pass, since Init comes here at
// every rebuild.
void ShopLittlePackItem::FindChild() {
  if (InitSuccess) return;
  InitSuccess = true;
  buyButton = gameObject()->GetComponent<UIButton>();
  if (buyButton) {
    engine::Transform* t = transform();
    buyButton->AddBtnDown([this, t] {
      // The running tween is killed first, so that on a quick tap the shrink to 0.95 and the
      // return to 1 do not both drive the scale.
      if (tw.IsActive()) tw.Kill(false);
      tw = engine::TweenScale(t, 0.95f, 0.1f);
    });
    buyButton->AddBtnUp([this, t] {
      if (tw.IsActive()) tw.Kill(false);
      tw = engine::TweenScale(t, 1.f, 0.1f);
    });
  }
  // The names must match the template's children exactly. A child that is not found leaves its
  // pointer null, which Show accepts.
  if (auto* l = transform()->Find("1402少数商品通用星星")) little = l->gameObject();
  if (auto* m = transform()->Find("1402多数商品通用星星")) more = m->gameObject();
}

void ShopLittlePackItem::Init(const PayConfig& con) {
  FindChild();
  DateTime now = DateTime::Now();
  // This comes before the count is read below, so an expired period already shows as 0 purchases.
  // A row with neither refresh setting gets a new deadline but keeps its count.
  if (auto deadline = Deadline(con.id); deadline && now > *deadline) {
    engine::PrefsGroup group;  // the new deadline and the refilled count go together
    SetDeadline(con.id, StaticUtlis::GetDateTimeForNextDayStart());
    if (!con.refresh.empty() || con.total_refresh > 0) SecurePrefs::SetInt(ClickKey(con.id), 0);
  }
  Show(img_mask, false);
  Show(img_mask_soldout, false);
  if (buyButton) buyButton->interactable = true;
  // The new row may be of another kind, so the old language listener is dropped.
  // CheckClickBuyCount adds one again only while FreeText is empty.
  if (FreeText) {
    FreeText->obj = {};
    FreeText.reset();
  }
  config = con;
  // The event name contains the product id, so the subscription has to follow the row: the old one
  // is let go before the new one is added, and a row with a blank id listens for no payment.
  if (payListener_) payListener_->obj = {};
  payListener_ = nullptr;
  if (!NumParse::IsBlank(config.product_id))
    payListener_ = EventManager::AddListener(
        "pay_success" + config.product_id, [this](ArgPtr a) { PaySuccess(a); }, gameObject());
  ParseAwards();
  ShowKind();
  if (img_icon) {
    img_icon->set_sprite(AssetManager::LoadSpriteResourcesByAtlas(config.icon_path));
    // These icons are drawn at half their native size, 200 by 120 becoming 100 by 60.
    // SetNativeSize must come before the halving, or each Init would halve the size again.
    if (config.icon_path.rfind("Booster", 0) == 0) {
      img_icon->set_preserveAspect(true);
      img_icon->SetNativeSize();
      auto* rt = img_icon->rectTransform();
      rt->set_sizeDelta(rt->sizeDelta() * 0.5f);
    } else {
      img_icon->SetNativeSize();
    }
  }
  // The order from here on matters: the limit check and the badge test SoldOut, which needs this
  // count, and the sparkles look at the masks the limit check may have shown.
  ClickCount = SecurePrefs::GetInt(ClickKey(config.id), 0);
  CheckClickBuyCount();
  ShowBadge();
  if (buyButton) buyButton->AddClick([this] { OnBtnClick(); });
  ShowSparkles();
}

// Tag 1 shows the sum of all counts and other tags the first award's count, while tag 2 shows no
// number because its award is drawn at purchase. Counts of 5 and 3 read 8 under tag 1.
void ShopLittlePackItem::ParseAwards() {
  awards.clear();
  ratios.clear();
  ShopAwardText::Pack pack = ShopAwardText::ReadPack(config.award, "row " + std::to_string(config.id));
  awardTag = pack.tag;
  awards = std::move(pack.awards);
  ratios = std::move(pack.weights);
  int64_t shown = 0;
  const bool hidden = awardTag == "2";
  if (awardTag == "1") {
    for (const Award& a : awards) shown += a.count;
  } else if (!hidden && !awards.empty()) {
    shown = awards.front().count;
  }
  if (countText) {
    countText->gameObject()->SetActive(!hidden);
    countText->set_text(std::to_string(shown));
  }
  if (img_icon) {
    auto* rt = img_icon->rectTransform();
    if (hidden) rt->set_anchoredPosition({rt->anchoredPosition().x, 15});
  }
}

// The first entry of config.type selects the panel: 1 store, 2 free, 3 rewarded video, 4 diamonds
// with the price in the second entry. Kinds 2 and 3 share a panel and differ by the ad icon.
// Another value, including the 0 of an empty type, leaves the panels as they are.
void ShopLittlePackItem::ShowKind() {
  int kind = Kind();
  const engine::Color cream = Rgb(255, 242, 196);
  if (kind == 1) {
    if (img_white) img_white->set_color(cream);
    Show(t_pack, true);
    Show(t_freepack, false);
    Show(t_diamandpack, false);
  } else if (kind == 2 || kind == 3) {
    if (img_white) img_white->set_color(Rgb(203, 71, 221));
    Show(t_freepack, true);
    Show(img_ad, kind == 3);
    Show(t_pack, false);
    Show(t_diamandpack, false);
  } else if (kind == 4) {
    if (img_white) img_white->set_color(cream);
    Show(t_diamandpack, true);
    Show(t_pack, false);
    Show(t_freepack, false);
    SetText(diamondPriceText, std::to_string(DiamondPrice()));
  } else {
    return;
  }
  // Empty counters without a limit; with one the limit check writes them.
  if (config.PurchaseCount <= 0) {
    SetText(packCountText, "");
    SetText(freeCountText, "");
    SetText(diamondCountText, "");
  } else if (kind == 2 || kind == 3) {
    SetText(freeCountText, "Free(" + std::to_string(ClickCount) + "/" + std::to_string(config.PurchaseCount) + ")");
  }
}

// The first field of pack_tag selects the badge. Tag 2 is a discount with the percentage in its
// third field, so "2;9.99;50;4.99" shows "-50%". Price texts come from ShopManager and stay
// untouched while it has no instance.
void ShopLittlePackItem::ShowBadge() {
  auto fields = NumParse::Split(config.pack_tag, ';', false);
  std::string tag = fields.empty() ? std::string() : fields[0];
  // A row with a follow-up does not count here, because at sell-out the cell goes on with the next
  // row.
  bool hideForSoldOut = SoldOut() && config.FollowUpCommodity_id <= 0;
  std::optional<std::string> former;
  if (tag == "1") {
    Show(t_off, !hideForSoldOut);
    Show(offText, false);
    Show(img_hand, true);
  } else if (tag == "2") {
    Show(t_off, !hideForSoldOut);
    Show(img_hand, false);
    Show(offText, true);
    SetText(offText, "-" + (fields.size() > 2 ? fields[2] : std::string()) + "%");
    if (ShopManager::inst) {
      SetText(priceText, ShopManager::inst->GetPriceByConfigID(config.id, former));
      SetText(orginPriceText, former.value_or(""));
      Show(orginPriceText, former.has_value());
      Show(img_orgin, former.has_value());
    }
  } else if (tag == "3") {
    Show(t_off, false);
    if (ShopManager::inst) SetText(priceText, ShopManager::inst->GetPriceByConfigID(config.id));
    Show(orginPriceText, false);
    Show(img_orgin, false);
    Show(packCountText, false);
  } else if (tag == "4") {
    // Under this tag a sold-out row loses its badge only if it also has a refresh setting.
    Show(t_off, !(hideForSoldOut && (Daily() || Periodic())));
    Show(offText, false);
    Show(img_hand, true);
    if (ShopManager::inst) SetText(priceText, ShopManager::inst->GetPriceByConfigID(config.id));
    Show(orginPriceText, false);
    Show(img_orgin, false);
    Show(packCountText, false);
  } else {
    Show(t_off, false);
  }
}

// With exactly two fields the second is read as an amount: 500 shows the few stars and 501 the
// many. Three or more fields show the few, a single field the many, and a masked cell neither.
void ShopLittlePackItem::ShowSparkles() {
  bool masked = (img_mask && img_mask->activeSelf()) || (img_mask_soldout && img_mask_soldout->activeSelf());
  if (masked) {
    Show(little, false);
    Show(more, false);
    return;
  }
  auto parts = NumParse::Split(config.award, ';', false);
  bool few;
  if (parts.size() == 2)
    few = NumParse::Int(parts[1], true) < 501;
  else
    few = parts.size() >= 3;
  Show(little, few);
  Show(more, !few);
}

// The update is removed before its owner object is destroyed, and tick_ ends up null, so a second
// call does nothing.
void ShopLittlePackItem::StopTick() {
  if (tick_) {
    CoroutineManager::RemoveUpdate(tick_);
    engine::Destroy(tick_);
  }
  tick_ = nullptr;
}

// The previous tick is stopped first; two at once would lower timeSpan by two seconds per second.
void ShopLittlePackItem::StartTick() {
  StopTick();
  tick_ = engine::GameObject::Create("ShopItemRefresh_" + std::to_string(config.id), transform(), false);
  CoroutineManager::AddSecondUpdate([this] { RefreshTime(); }, tick_);
}

// The word is looked up at each call, which lets the language listener simply call this again. A
// limit of 5 with 2 taken reads (3/5).
void ShopLittlePackItem::WriteFreeCounter() {
  int remaining = config.PurchaseCount - ClickCount;
  SetText(freeCountText, WordConfig::GetValue("免费") + "(" + std::to_string(remaining) + "/" +
                             std::to_string(config.PurchaseCount) + ")");
}

void ShopLittlePackItem::CheckClickBuyCount() {
  // A limit of 0 or less means unlimited, so nothing is counted or masked.
  if (config.PurchaseCount <= 0) return;
  DateTime now = DateTime::Now();
  if (SoldOut()) {
    if (config.FollowUpCommodity_id > 0) {
      const PayConfig* follow = PayConfig::GetConfig(config.FollowUpCommodity_id);
      // After logging, a missing follow-up row falls through to the masking below, so the cell
      // still greys out.
      if (!follow) {
        engine::Log::Error("shop: row " + std::to_string(config.id) + " names a follow-up row that does not exist: " +
                           std::to_string(config.FollowUpCommodity_id));
      } else {
        // The tick works on whatever row config holds, so it ends before another row takes the
        // cell over.
        StopTick();
        // Clears the count of the row that leads to this one, so a chain can come round again. If
        // row 1 leads to 2 and 2 back to 1, selling out row 2 clears row 1 just before the cell
        // returns to it. The search stops at the first match.
        for (const PayConfig& p : PayConfig::GetAllConfigs())
          if (p.FollowUpCommodity_id == config.id) {
            SecurePrefs::SetInt(ClickKey(p.id), 0);
            break;
          }
        ClickCount = SecurePrefs::GetInt(ClickKey(follow->id), 0);
        // Without a stored deadline the start of the next day stands in, so the handover goes
        // ahead.
        DateTime deadline = Deadline(config.id).value_or(StaticUtlis::GetDateTimeForNextDayStart());
        if (now < deadline) {
          SetDeadline(config.id, StaticUtlis::GetDateTimeForNextDayStart());
          PayConfig next = *follow;
          Init(next);
        }
        return;
      }
    }
    if (Daily()) Show(img_mask, true);
    if (Periodic()) Show(img_mask_soldout, true);
    Show(little, false);
    Show(more, false);
    Show(t_off, false);
    if (buyButton) buyButton->interactable = false;
    // Init also arrives here when it loads a count already at the limit, and the countdown then
    // resumes from the stored deadline.
    CreateFreshListener();
    return;
  }
  if (ClickCount > config.PurchaseCount) return;
  int remaining = config.PurchaseCount - ClickCount;
  std::string counter = "(" + std::to_string(remaining) + "/" + std::to_string(config.PurchaseCount) + ")";
  switch (Kind()) {
    case 1:
      ShowKind();
      SetText(packCountText, counter);
      break;
    case 2:
    case 3:
      WriteFreeCounter();
      // This runs after each grant as well, so the test keeps one language listener instead of
      // adding one per purchase.
      if (!FreeText)
        FreeText = EventManager::AddListener(
            EventName::ChangeLanguage, [this](ArgPtr) { WriteFreeCounter(); }, gameObject());
      break;
    case 4:
      SetText(diamondPriceText, std::to_string(DiamondPrice()));
      SetText(diamondCountText, counter);
      break;
    default:
      break;
  }
}

// Kind 1 only starts the payment here, and its grant waits for the event PaySuccess handles. Kind
// 2 grants at once, kind 3 in the video callback, and kind 4 after the diamonds are taken.
void ShopLittlePackItem::OnBtnClick() {
  if (SoldOut()) {
    // The greyed button of a sold-out cell: nothing is taken or granted until the refresh.
    engine::Log::Warning("shop: row " + std::to_string(config.id) + " is sold out until its refresh");
    return;
  }
  switch (Kind()) {
    case 1:
      Kovrin::KovrinSdk::Instance()->Pay(1, config.product_id, "", "");
      break;
    case 2:
      IssueReward();
      break;
    case 3: {
      // The cell may be destroyed while the video plays, so the callback tests this reference
      // before it uses the captured this.
      engine::Ref<engine::GameObject> self(gameObject());
      SdkHelper::ShowVideo("Shop", [this, self] {
        if (self) IssueReward();
      });
      break;
    }
    case 4: {
      int price = DiamondPrice();
      // A balance equal to the price is enough.
      if (Currency::GetAmount(1001) < price) {
        ViewManager::OpenView(ViewType::CoinBalanceView,
                              std::make_shared<BalanceViewArg>(1001, WordConfig::GetValue("Tips"),
                                                               WordConfig::GetValue("DiamondsInsufficient")));
        return;
      }
      engine::PrefsGroup group;  // the price, the grant and the count are stored together
      // The price is taken before the grant, and a refused subtraction ends the purchase with
      // nothing given.
      if (!Currency::SubAmount(1001, price)) return;
      IssueReward();
      break;
    }
    default:
      break;
  }
}

// The listener is added for any row with a product id, whatever its kind, so the kind is tested
// before the grant.
void ShopLittlePackItem::PaySuccess(ArgPtr) {
  if (Kind() != 1) {
    engine::Log::Error("shop: a store payment reached row " + std::to_string(config.id) +
                       ", which is not sold in the store");
    return;
  }
  IssueReward();
}

// Needs the reward view to be open already, which is why IssueReward calls it after OpenView. Each
// currency gets at most one flight: two awards of 1001 and one of 1002 queue two callbacks.
void ShopLittlePackItem::AddFlights(const std::vector<Award>& granted) {
  auto* view = dynamic_cast<GetRewardView*>(ViewManager::GetView(GetRewardView::kPath));
  if (!view) return;
  bool diamonds = false, cash = false;
  for (const Award& a : granted) {
    diamonds = diamonds || a.id == 1001;
    cash = cash || a.id == 1002;
  }
  // The view runs the callbacks later, when the icon may be gone, so they hold a Ref. A cell
  // without an icon image uses its own object.
  engine::Ref<engine::GameObject> icon(img_icon ? img_icon->gameObject() : gameObject());
  if (diamonds) view->IssueAction.push_back([icon] { ShopView::FlyCoins(1001, icon.Get()); });
  if (cash) view->IssueAction.push_back([icon] { ShopView::FlyCoins(1002, icon.Get()); });
}

void ShopLittlePackItem::IssueReward() {
  std::vector<Award> granted;
  if (awardTag == "2") {
    int total = 0;
    for (int w : ratios) total += w;
    // The distribution needs an upper bound of at least 1 and the pick needs an award to index, so
    // the call ends here before anything is granted or counted.
    if (total <= 0 || awards.empty()) {
      engine::Log::Error("shop: the random cell " + std::to_string(config.id) + " has no weights");
      return;
    }
    // The draw starts at 1 to match Pick: with weights 10 and 30, the values 1 to 10 of 40 give
    // the first award, a chance of one in four.
    std::uniform_int_distribution<int> dist(1, total);
    int r = dist(engine::Engine::Current()->Service<Draws>().rng);
    granted.push_back(awards[static_cast<size_t>(Pick(ratios, r))]);
  } else {
    granted = awards;
  }
  engine::PrefsGroup group;  // the grant and the purchase count are stored together
  ViewManager::OpenView(GetRewardView::kPath, std::make_shared<AwardArrayArg>("商城", granted));
  AddFlights(granted);
  // The count is raised and stored before the limit check, because that check may replace config
  // with the follow-up row and the purchase would then be booked under the wrong id.
  ClickCount += 1;
  SecurePrefs::SetInt(ClickKey(config.id), ClickCount);
  CheckClickBuyCount();
}

// Hours come from the whole span, so 25 hours and 5 minutes read 25:05. A row with only an hourly
// period gets no text.
void ShopLittlePackItem::WriteCountdown() {
  if (!Daily() || !refreshText) return;
  int hours = static_cast<int>(timeSpan.ticks / TimeSpan::TicksPerHour);
  int minutes = timeSpan.Minutes();
  refreshText->set_text(WordConfig::GetValue("下次刷新") + "\n" + Pad(hours) + ":" + Pad(minutes));
}

// A deadline still ahead is kept, so reopening the shop does not lengthen the wait: 20:00 stored
// and 18:30 now leave 1 hour 30 minutes. Otherwise a new one is written, and if a row has both
// settings the hourly one is written last and stands.
void ShopLittlePackItem::CreateFreshListener() {
  DateTime now = DateTime::Now();
  PlayerPrefs::SetString("TestTime", IsoText(now));
  auto deadline = Deadline(config.id);
  if (deadline && *deadline > now) {
    timeSpan = *deadline - now;
  } else {
    if (Daily()) {
      SetDeadline(config.id, StaticUtlis::GetDateTimeForNextDayStart());
      timeSpan = StaticUtlis::GetTimeUntilNextDay();
    }
    if (Periodic()) {
      DateTime next = now.AddHours(config.total_refresh);
      SetDeadline(config.id, next);
      timeSpan = next - now;
    }
  }
  WriteCountdown();
  StartTick();
}

// Each call takes one second off the span without reading the clock again.
void ShopLittlePackItem::RefreshTime() {
  timeSpan = timeSpan - TimeSpan(TimeSpan::TicksPerSecond);
  WriteCountdown();
  if (timeSpan.ticks > 0) return;
  Show(refreshText, false);
  Show(img_mask, false);
  Show(img_mask_soldout, false);
  if (buyButton) buyButton->interactable = true;
  StopTick();
  SecurePrefs::SetInt(ClickKey(config.id), 0);
  // A deadline one day back sends Init into its expired branch, which stores the start of the next
  // day.
  SetDeadline(config.id, DateTime::Now().AddDays(-1));
  // Init assigns its argument to config, so it is given a copy that does not alias the member.
  PayConfig same = config;
  Init(same);
}
