/*
 * Holds the shop's shared state behind one instance: rows by section, store prices, subscription
 * states, the section cycle and the monthly card. Init builds its tables from the config before it
 * asks the store, since the reported products are matched against the product-id map. The store
 * callbacks test inst and then fill the maps that the price and card lookups read.
 * GetMonthlyGiftState opens the monthly step, which ends with "monthly_finish", sent either from
 * here or by the reward view.
 */
#include "View/Shop/ShopManager.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "AdditionalFunctions/SdkHelper.h"
#include "AdditionalFunctions/StaticUtlis.h"
#include "Base/CoroutineManager.h"
#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "View/Mail/MailManager.h"
#include "View/Shop/ShopAwardText.h"
#include "engine/device/log.h"
#include "engine/loop/engine_owned.h"
#include "engine/prefs/secure_prefs.h"

using engine::DateTime;
using engine::SecurePrefs;
using engine::TimeSpan;

ShopManager* ShopManager::inst = nullptr;

namespace {

constexpr const char* kMonthlyDayKey = "Monthly_Subscription_Day";
constexpr const char* kMonthlyDateKey = "Monthly_Gift_Date";
constexpr const char* kMonthlyTitle = "月卡弹窗";

// The gift day is a UTC date, so it changes at UTC midnight and not at the local midnight of the
// row deadlines.
std::string TodayText() { return StaticUtlis::UtcNow().Date().ToInvariantString(); }

// The whole days from the device clock to an expiry in milliseconds since 1970 (UTC), toward zero.
int DaysLeft(int64_t expireTimeMs) {
  // Clock ticks are shifted to the 1970 epoch before they become milliseconds. With 2 days and 5
  // hours left, 190800 seconds divided by 86400 give 2.
  int64_t nowMs = (DateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
  int64_t seconds = (expireTimeMs - nowMs) / 1000;
  return static_cast<int>(seconds / 86400);
}

}  // namespace

const std::unordered_map<int, std::string>& ShopTitle::IDToTitle() {
  static const std::unordered_map<int, std::string> titles = {
      {107, "CommodityTypes_name8"}, {102, "CommodityTypes_name2"}, {105, "CommodityTypes_name6"},
      {101, "CommodityTypes_name1"}, {104, "CommodityTypes_name5"}, {103, "CommodityTypes_name4"},
      {106, "CommodityTypes_name7"}};
  return titles;
}

void ShopManager::Init() {
  engine::EngineOwned<ShopManager, &ShopManager::inst>::Make();
  ShopManager& s = *inst;
  s.shopSort = {107, 102, 105, 101, 104, 103, 106};
  const auto& rows = PayConfig::GetAllConfigs();
  // The first row with a periodic refresh sets the cycle for all sections, in whole days: 72 hours
  // give 3, 36 give 1, and less than 24 give 0, which means no cycle.
  s.refreshDay = 0;
  for (const auto& row : rows)
    if (row.total_refresh > 0) {
      s.refreshDay = row.total_refresh / 24;
      break;
    }
  if (s.refreshDay <= 0)
    engine::Log::Error(
        "shop table: the first row with a periodic refresh must refresh after 24 hours or more; "
        "the shop sections have no refresh cycle");
  // Cycles are counted from this fixed local midnight, so each launch finds the same boundaries
  // from the clock alone, with nothing stored.
  s.BeginRefreshTime = DateTime(2024, 3, 13, 0, 0, 0, engine::DateTimeKind::Local);
  s.ComputeCycle();
  // The callback goes through inst at each tick instead of capturing s, so it does nothing while
  // there is no instance.
  CoroutineManager::AddSecondUpdate(
      [] {
        if (inst) inst->RefreshShopTime();
      },
      "ShopTime3day");
  for (const auto& row : rows) {
    s.TitleToPayConfigs[row.title].push_back(row);
    if (row.title == 107) {
      // If section 107 has several rows, the last one becomes the monthly card.
      s.MonthlyConfig = row;
      s.InitMonthlyInfo();
    }
  }
  for (const auto& row : rows) {
    if (row.FollowUpCommodity_id > 0) s.WaitLastConfigIDs.push_back(row.FollowUpCommodity_id);
    if (!NumParse::IsBlank(row.product_id)) s.GIdToConfigId[row.product_id] = row.id;
  }
  s.GetShopItemInfo();
}

// Integer division removes the finished cycles. With a 3-day cycle and 7 days 6 hours elapsed, d
// is 7 and 6 days are taken off, so 1 day 6 hours have run and 1 day 18 hours remain. Exactly on a
// boundary the full 3 days are returned.
TimeSpan ShopManager::CycleLeft(const DateTime& now) const {
  if (refreshDay <= 0) return TimeSpan::Zero();
  TimeSpan elapsed = now - BeginRefreshTime;
  int64_t d = elapsed.ticks / TimeSpan::TicksPerDay;
  TimeSpan inCycle = elapsed - TimeSpan(refreshDay * (d / refreshDay) * TimeSpan::TicksPerDay);
  return TimeSpan(refreshDay * TimeSpan::TicksPerDay) - inCycle;
}

void ShopManager::ComputeCycle() {
  ShopTimeSpan = CycleLeft(DateTime::Now());
  ShopTimeD = ShopTimeSpan.Days();
  ShopTimeH = ShopTimeSpan.Hours();
  ShopTimeM = ShopTimeSpan.Minutes();
}

// Counts down by itself and reads the clock again only when the span runs out, which begins the
// next cycle. "TotalRefresh" goes out at each call, not just at the end of a cycle.
void ShopManager::RefreshShopTime() {
  ShopTimeSpan = ShopTimeSpan - TimeSpan(TimeSpan::TicksPerSecond);
  if (ShopTimeSpan.ticks <= 0) ShopTimeSpan = CycleLeft(DateTime::Now());
  ShopTimeD = ShopTimeSpan.Days();
  ShopTimeH = ShopTimeSpan.Hours();
  ShopTimeM = ShopTimeSpan.Minutes();
  EventManager::Dispatch("TotalRefresh");
}

// An unknown product is logged and gives 0, which stands for no row.
int ShopManager::GetConfigId(const std::string& productId) const {
  auto it = GIdToConfigId.find(productId);
  if (it != GIdToConfigId.end()) return it->second;
  engine::Log::Error("shop: no row sells the product " + productId);
  return 0;
}

// The map is replaced and not merged, so a subscription absent from the new answer is gone. If two
// states name one product, the map keeps the later one while the stored list holds both.
void ShopManager::TakeSubscribeStates(const std::vector<Kovrin::SubscribeState>& states) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  subscribeStates.clear();
  for (const auto& st : states) {
    list.push_back({{"productId", st.productId}, {"expireTime", st.expireTime}, {"expireVaild", st.expireVaild}});
    subscribeStates[st.productId] = st;
  }
  SecurePrefs::SetString("SubscribeStates", list.dump());
}

// productInfos takes each reported product, including those no row sells, while Prices takes only
// products that lead to a row.
void ShopManager::TakeProducts(const std::vector<Kovrin::ProductInfo>& infos) {
  productInfos.clear();
  for (const auto& p : infos) productInfos[p.id] = p;
  for (const auto& p : infos) {
    auto row = GIdToConfigId.find(p.id);
    if (row == GIdToConfigId.end()) {
      engine::Log::Error("shop: the store reports a product no row sells: " + p.id);
      continue;
    }
    Prices.emplace(row->second, p.price);  // the first price of a row stays
  }
}

// A failed answer changes nothing, so the maps keep what they held.
void ShopManager::GetShopItemInfo() {
  auto* sdk = Kovrin::KovrinSdk::Instance();
  sdk->RequestSubscribeStates(
      [](bool success, const std::vector<Kovrin::SubscribeState>& states) {
        if (success && inst) inst->TakeSubscribeStates(states);
      },
      true);
  sdk->RequestProductInfo([](bool success, const std::vector<Kovrin::ProductInfo>& infos) {
    if (success && inst) inst->TakeProducts(infos);
  });
}

std::string ShopManager::GetPriceByConfigID(int ID) const {
  std::optional<std::string> ignored;
  return GetPriceByConfigID(ID, ignored);
}

// Returns the current price and puts the former one in priceBegin, which stays empty if there is
// none. Until the store has reported a price, pack_tag supplies both: "2;9.99;50;4.99" gives
// "$4.99" with "$9.99" as the former price, and a blank tag gives an empty text.
std::string ShopManager::GetPriceByConfigID(int ID, std::optional<std::string>& priceBegin) const {
  priceBegin.reset();
  const PayConfig* row = PayConfig::GetConfig(ID);
  if (!row) {
    engine::Log::Error("shop: no row " + std::to_string(ID));
    return {};
  }
  auto fields = NumParse::Split(row->pack_tag, ';', false);
  auto stored = Prices.find(ID);
  if (stored == Prices.end()) {
    if (NumParse::IsBlank(row->pack_tag)) return {};
    if (fields[0] == "2" && fields.size() > 1) priceBegin = "$" + fields[1];
    return "$" + fields.back();
  }
  const std::string& p = stored->second;
  // Only a tag that begins with "2;" has a former price; for the rest the store price is all there
  // is.
  if (row->pack_tag.rfind("2;", 0) != 0) return p;
  if (row->title == 107) {
    if (fields.size() > 1) priceBegin = "$" + fields[1];
  } else if (row->title == 102) {
    // In this section the former price is twice the store price with the currency prefix kept:
    // "US$4.99" splits at the first digit and gives "US$9.98".
    size_t k = 0;
    while (k < p.size() && !std::isdigit(static_cast<unsigned char>(p[k]))) ++k;
    if (k == p.size()) k = 0;
    if (auto x = NumParse::TryFloat(p.substr(k))) {
      char buf[32];
      // Seven significant digits hide the rounding of a float, and trailing zeros are dropped, so
      // a doubled 2.50 reads 5.
      std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(2 * *x));
      priceBegin = p.substr(0, k) + buf;
    } else {
      engine::Log::Error("shop: the store price of row " + std::to_string(ID) + " holds no number: " + p);
    }
  } else if (row->product_id.size() > 6) {
    // Cutting the last six characters gives the id of the product whose price serves as the former
    // one, as "abc123456" leads to "abc". If no row sells it or its price is not known, priceBegin
    // stays empty.
    auto base = GIdToConfigId.find(row->product_id.substr(0, row->product_id.size() - 6));
    if (base != GIdToConfigId.end()) {
      auto basePrice = Prices.find(base->second);
      if (basePrice != Prices.end()) priceBegin = basePrice->second;
    }
  }
  return p;
}

// Both lists are cleared first, so an award text that cannot be read leaves them empty.
// monthlyAllValue changes only if the text gives a total.
void ShopManager::InitMonthlyInfo() {
  monthlyBuyAward.clear();
  monthlyDailyAward.clear();
  auto card = ShopAwardText::ReadMonthly(MonthlyConfig.award, "row " + std::to_string(MonthlyConfig.id));
  if (!card) return;
  if (card->total) monthlyAllValue = *card->total;
  monthlyBuyAward = std::move(card->bought);
  monthlyDailyAward = std::move(card->daily);
}

std::optional<Kovrin::SubscribeState> ShopManager::CardState() const {
  auto it = subscribeStates.find(MonthlyConfig.product_id);
  if (it == subscribeStates.end()) return std::nullopt;
  return it->second;
}

// Several paths end here, and the flag lets the event out at most once for each opened step.
void ShopManager::FinishMonthlyStep() {
  if (!monthlyStepOpen_) return;
  monthlyStepOpen_ = false;
  EventManager::Dispatch(EventName::monthly_finish);
}

// Known subscription states are used at once. With none, the store is asked and the step stays
// open until its answer arrives.
void ShopManager::GetMonthlyGiftState() {
  monthlyStepOpen_ = true;
  if (!subscribeStates.empty()) {
    InitMonthCard(CardState());
  } else {
    Kovrin::KovrinSdk::Instance()->RequestSubscribeStates(
        [](bool success, const std::vector<Kovrin::SubscribeState>& states) {
          if (!inst) return;
          // A failed request closes the step too, so that listeners for "monthly_finish" are not
          // left waiting.
          if (!success) {
            inst->FinishMonthlyStep();
            return;
          }
          inst->TakeSubscribeStates(states);
          inst->InitMonthCard(inst->CardState());
        },
        true);
  }
  if (productInfos.empty()) {
    Kovrin::KovrinSdk::Instance()->RequestProductInfo([](bool success, const std::vector<Kovrin::ProductInfo>& infos) {
      // The request made by Init may have been answered in the meantime, and then this answer is
      // ignored.
      if (success && inst && inst->productInfos.empty()) inst->TakeProducts(infos);
    });
  }
  InitSuccess = true;
}

bool ShopManager::GiftedToday() {
  // A gift dated after today (the clock was set back) counts as today's.
  auto last = DateTime::Parse(SecurePrefs::GetString(kMonthlyDateKey));
  // A missing or unreadable date gives false, so the gift counts as not yet given.
  return last && last->Date() >= StaticUtlis::UtcNow().Date();
}

void ShopManager::MarkMonthlyGift(int daysLeft) {
  SecurePrefs::SetInt(kMonthlyDayKey, daysLeft);
  SecurePrefs::SetString(kMonthlyDateKey, TodayText());
}

// The count falls by one a day, so a drop of one is normal and only the days beyond it were
// missed. A stored 20 and a current 16 give 3 missed days, mailed with the counts 19, 18 and 17.
void ShopManager::PostMissedDayMails(int stored) {
  int missed = stored - MonthlyDays - 1;
  if (stored <= 0 || missed <= 0) return;
  DateTime today = StaticUtlis::UtcNow().Date();
  auto last = DateTime::Parse(SecurePrefs::GetString(kMonthlyDateKey));
  if (last) {
    int sinceLast = static_cast<int>((today - last->Date()).ticks / TimeSpan::TicksPerDay);
    // The dates cap the number, leaving out both the last gift's day and today: a gift three days
    // ago allows two mails at most.
    missed = std::min(missed, sinceLast - 1);
  }
  for (int i = 1; i <= missed; ++i) {
    // With a known gift date the mails run forward from the day after it. Without one they end
    // yesterday, so 3 missed days are dated 3, 2 and 1 days back.
    DateTime day = last ? last->Date().AddDays(i) : today.AddDays(i - missed - 1);
    MailManager::SaveMonthlyMail(day.ToInvariantString(), stored - i, monthlyDailyAward);
  }
}

// A missing card and an expired one both report vip as false and end the step without a gift.
// MonthlyDays is set only for a valid card.
void ShopManager::InitMonthCard(const std::optional<Kovrin::SubscribeState>& monthCard) {
  if (!monthCard) {
    SdkHelper::TrackUserState("vip", Kovrin::SdkValue(std::string("false")));
    FinishMonthlyStep();
    return;
  }
  SdkHelper::TrackUserState("vip", Kovrin::SdkValue(std::string(monthCard->expireVaild ? "true" : "false")));
  if (!monthCard->expireVaild) {
    FinishMonthlyStep();
    return;
  }
  MonthlyDays = DaysLeft(monthCard->expireTime);
  int stored = SecurePrefs::GetInt(kMonthlyDayKey, 0);
  // The gift's date decides: a relaunch later on the gift day can leave the count the next day will
  // have, so an unchanged count alone must not withhold a new day's gift. Only a count stored
  // without a date (kept from before the date was stored) still marks today's gift by itself.
  if (stored == MonthlyDays && !SecurePrefs::HasKey(kMonthlyDateKey)) {
    FinishMonthlyStep();
    return;
  }
  if (GiftedToday()) {
    // Today's gift was given (the day count moved since, as after a purchase): none again today.
    SecurePrefs::SetInt(kMonthlyDayKey, MonthlyDays);
    FinishMonthlyStep();
    return;
  }
  // The missed days' mails, the gift's date and today's gift are stored together.
  MailManager::Journaled([&] {
    // The mails are dated from the previous gift, so they must be written before MarkMonthlyGift
    // replaces that date with today.
    PostMissedDayMails(stored);
    MarkMonthlyGift(MonthlyDays);
    ViewManager::OpenView(ViewType::GetRewardView, std::make_shared<AwardArrayArg>(kMonthlyTitle, monthlyDailyAward));
  });
  if (ViewManager::IsOpenView(ViewType::GetRewardView)) {
    monthlyStepOpen_ = false;  // the reward view sends "monthly_finish" as it closes
  } else {
    // With no view open, nothing else would send the event, so the step is closed here.
    engine::Log::Error("shop: the reward view did not open for the monthly gift");
    FinishMonthlyStep();
  }
}

// Storing today's date with the count of 30 makes GiftedToday true, so InitMonthCard gives no
// second gift on the same UTC day.
void ShopManager::IssueFirstMonthlyGift() {
  MarkMonthlyGift(30);
  ViewManager::OpenView(ViewType::GetRewardView, std::make_shared<AwardArrayArg>(kMonthlyTitle, monthlyDailyAward));
}
