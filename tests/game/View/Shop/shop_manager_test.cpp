/*
 * Drives ShopManager on a simulated platform and checks what it derives from the pay table, the
 * clock and the store's answers. The Shop tests run without a channel and cover section grouping,
 * the refresh cycle, price lookup and the card's award text. The MonthlyCard tests script a
 * subscription on the Android channel, start the shop and let GetMonthlyGiftState settle the day's
 * gift, the missed days and the finish event. Saved data carries over scene.Restart, so the
 * launches inside one test depend on their order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Event/EventName.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Mail/MailManager.h"
#include "View/Reward/GetRewardView.h"
#include "View/Shop/ShopManager.h"
#include "engine/device/log.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/services_scene.h"
#include "game/support/scoped_time_zone.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::SecurePrefs;
using engine::TimeSpan;

namespace {

// The award is fixed because the tests using these rows look at the refresh cycle alone;
// total_refresh is in hours, and 0 means the row has no periodic refresh.
PayConfig Pay(int id, int title, int totalRefresh, const std::string& packTag = "", const std::string& product = "") {
  PayConfig row;
  row.id = id;
  row.title = title;
  row.total_refresh = totalRefresh;
  row.pack_tag = packTag;
  row.product_id = product;
  row.award = "1001;1";
  return row;
}

TimeSpan Span(int days, int hours, int minutes = 0) {
  return TimeSpan(days * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute);
}

// Start() can be called twice in one test: Init reads the table afresh, so rows set with
// PayConfig::UseRows count from the next Start().
struct Shop : ::testing::Test {
  // Declared before the scene, so the zone is already in force while the scene is built and
  // outlives it.
  ScopedTimeZone utc{"UTC"};
  svctest::ServicesScene scene;
  ShopManager& Start() {
    ShopManager::Init();
    return *ShopManager::inst;
  }
};

// The monthly card on the Android channel: its subscription state and the store's answers.
struct MonthlyCard : ::testing::Test {
  ScopedTimeZone utc{"UTC"};
  svctest::ServicesScene scene{svctest::Android()};
  std::shared_ptr<int> finishes;
  std::vector<std::string> vip;

  // A launch: the shop starts, then the launch-order queue runs its monthly step.
  void Launch(int64_t expiresInSeconds, bool valid = true) {
    // The script has to be in place before Init. The expiry is absolute Unix time taken from the
    // scene's clock, so after a Restart the same argument still means time left from the new now.
    auto& host = scene.host();
    int64_t now = static_cast<int64_t>(scene.now().UnixSecondsOfTicks());
    host.script().subscriptionsJson =
        nlohmann::json{{"quill_monthly_card", {{"expireTime", now + expiresInSeconds}, {"expireVaild", valid}}}}.dump();
    // A fresh counter for this launch, subscribed before the monthly step so that an event sent at
    // once is counted too.
    finishes = scene.Count(EventName::monthly_finish);
    ShopManager::Init();
    scene.Step(2);
    ShopManager::inst->GetMonthlyGiftState();
    scene.Step(2);
  }
  static int DaySeconds(int days, int hours = 0) { return days * 86400 + hours * 3600; }
  // The gift opened: the reward view is up with the card's daily award as the monthly popup.
  bool GiftShown() {
    // A closed or missing view is a plain false, so tests can also expect no gift; the content is
    // checked only when the popup is up.
    auto* view = dynamic_cast<GetRewardView*>(ViewManager::GetView(ViewType::GetRewardView));
    if (!view || !ViewManager::IsOpenView(ViewType::GetRewardView)) return false;
    EXPECT_EQ(view->showBy, "月卡弹窗");
    EXPECT_EQ(view->awards, ShopManager::inst->monthlyDailyAward);
    return true;
  }
  // The step's "monthly_finish"s once any gift popup is closed with its close button, as a player does.
  int StepEnds() {
    // With no popup open the count is returned as it stands. Otherwise the close button's own
    // message is invoked, and 30 frames pass so that the hide is done before the count is read.
    if (auto* view = dynamic_cast<GetRewardView*>(ViewManager::GetView(ViewType::GetRewardView));
        view && ViewManager::IsOpenView(ViewType::GetRewardView)) {
      EXPECT_NE(view->closeBtn, nullptr);
      if (view->closeBtn && view->closeBtn->buttonMsg) view->closeBtn->buttonMsg->Invoke();
      scene.Step(30);
      EXPECT_FALSE(ViewManager::IsOpenView(ViewType::GetRewardView));
    }
    return *finishes;
  }
};

}  // namespace

// The section order lists 103 although no row belongs to it, so 103 has no key in
// TitleToPayConfigs and must be looked up with count or find; at(103) would throw.
TEST_F(Shop, RowsAreGroupedIntoSectionsInTableOrder) {
  ShopManager& s = Start();
  EXPECT_EQ(s.shopSort, (std::vector<int>{107, 102, 105, 101, 104, 103, 106}));
  std::vector<int> small;
  for (const auto& row : s.TitleToPayConfigs.at(101)) small.push_back(row.id);
  EXPECT_EQ(small, (std::vector<int>{1011, 1012, 1013, 1014}));
  EXPECT_EQ(s.TitleToPayConfigs.count(103), 0u);
  EXPECT_EQ(s.MonthlyConfig.id, 1071);
  // Row 1044 waits here as a follow-up instead of getting a cell of its own when the shop is
  // built.
  EXPECT_EQ(s.WaitLastConfigIDs, (std::vector<int>{1044}));
  EXPECT_EQ(s.GetConfigId("quill_cash_small"), 1014);
  EXPECT_EQ(s.GIdToConfigId.size(), 7u);  // rows without a product id are not mapped
  // An unknown product gives 0, which is not a row id, and leaves a log line.
  EXPECT_EQ(s.GetConfigId("nothing_sells_this"), 0);
  EXPECT_TRUE(engine::Log::Contains("shop: no row sells the product nothing_sells_this"));
  // The number in the word key cannot be computed from the section id: 107 gives name8 and 104
  // gives name5, while 101 uses name1.
  EXPECT_EQ(ShopTitle::IDToTitle().at(107), "CommodityTypes_name8");
  EXPECT_EQ(ShopTitle::IDToTitle().at(104), "CommodityTypes_name5");
}

TEST_F(Shop, TheSectionCycleIsAnchoredAtTheThirteenthOfMarch2024) {
  ShopManager& s = Start();  // the first periodic row refreshes after 72 hours
  EXPECT_EQ(s.refreshDay, 3);
  // 7.5 days after the anchor is two full 3-day cycles and 1.5 days, which leaves 1 day 12 hours.
  EXPECT_EQ(s.CycleLeft(DateTime(2024, 3, 20, 12, 0, 0, DateTimeKind::Local)), Span(1, 12));
  // Exactly six days after the anchor a new cycle begins, so the answer is the full three days and
  // not zero.
  EXPECT_EQ(s.CycleLeft(DateTime(2024, 3, 19, 0, 0, 0, DateTimeKind::Local)), Span(3, 0));
  EXPECT_EQ(s.CycleLeft(DateTime(2024, 3, 13, 0, 1, 0, DateTimeKind::Local)), Span(2, 23, 59));
  // The counters show the remaining time at the fixed clock (2025-06-10 09:00).
  TimeSpan left = s.CycleLeft(DateTime::Now());
  // The fixed clock is 454 days and 9 hours after the anchor. 454 = 151 * 3 + 1, so the cycle is 1
  // day 9 hours old and the counters read 1 day and 15 hours.
  EXPECT_EQ(s.ShopTimeD, left.Days());
  EXPECT_EQ(s.ShopTimeH, left.Hours());

  PayConfig::UseRows({Pay(1, 101, 0), Pay(2, 101, 36), Pay(3, 104, 200)});
  EXPECT_EQ(Start().refreshDay, 1);  // 36 hours: one day
}

// The first periodic row decides: its 12 hours make no whole day, and the later 72-hour row is not
// used instead. With refreshDay 0 there is nothing to divide by, so the remaining time stays zero
// through a refresh.
TEST_F(Shop, ATableWithoutADailyRefreshRowIsLoggedAndHasNoCycle) {
  PayConfig::UseRows({Pay(1, 101, 0), Pay(2, 104, 12), Pay(3, 104, 72)});
  ShopManager& s = Start();
  EXPECT_EQ(s.refreshDay, 0);
  EXPECT_TRUE(engine::Log::Contains("shop table: the first row with a periodic refresh must refresh after 24 hours"));
  EXPECT_EQ(s.ShopTimeSpan, TimeSpan::Zero());
  s.RefreshShopTime();
  EXPECT_EQ(s.ShopTimeSpan, TimeSpan::Zero());
  EXPECT_EQ(s.ShopTimeD + s.ShopTimeH + s.ShopTimeM, 0);
}

TEST_F(Shop, TheSecondTickCountsDownAndRecomputesAtTheCyclesEnd) {
  ShopManager& s = Start();
  auto refreshes = scene.Count("TotalRefresh");
  TimeSpan before = s.ShopTimeSpan;
  scene.Step(61);  // one second of game time
  EXPECT_EQ(*refreshes, 1);
  EXPECT_EQ(s.ShopTimeSpan, before - TimeSpan(TimeSpan::TicksPerSecond));
  // One second is left, so the next refresh ends the cycle; the span must jump to the new cycle's
  // remaining time rather than stay at zero.
  s.ShopTimeSpan = TimeSpan(TimeSpan::TicksPerSecond);
  s.RefreshShopTime();
  EXPECT_EQ(s.ShopTimeSpan, s.CycleLeft(DateTime::Now()));
  EXPECT_GT(s.ShopTimeSpan.ticks, 0);
}

TEST_F(Shop, WithoutStorePricesThePackTagGivesThePrice) {
  ShopManager& s = Start();
  scene.Step();
  EXPECT_TRUE(s.Prices.empty());
  std::optional<std::string> before;
  // The tag's fields are kind, price before, percent off and price now: 9.99 less 40 percent is
  // 5.99.
  EXPECT_EQ(s.GetPriceByConfigID(1021, before), "$5.99");  // 2;9.99;40;5.99
  EXPECT_EQ(before, "$9.99");
  EXPECT_EQ(s.GetPriceByConfigID(1014, before), "$0.99");  // 4;0.99
  // The variable still held $9.99 from the previous call, so this also shows that the call clears
  // it when there is no earlier price.
  EXPECT_EQ(before, std::nullopt);
  EXPECT_EQ(s.GetPriceByConfigID(1011, before), "");  // no pack tag
  EXPECT_EQ(before, std::nullopt);
}

TEST_F(Shop, StorePricesWinAndADiscountedPackShowsTwiceItsPrice) {
  ShopManager& s = Start();
  s.Prices[1021] = "US$4.99";
  std::optional<std::string> before;
  EXPECT_EQ(s.GetPriceByConfigID(1021, before), "US$4.99");
  // The number inside the store's text is doubled, 4.99 to 9.98, and the currency prefix is kept.
  // The tag's own 9.99 is not used once a store price is known.
  EXPECT_EQ(before, "US$9.98");
  s.Prices[1021] = "4.99";
  EXPECT_EQ(s.GetPriceByConfigID(1021, before), "4.99");
  EXPECT_EQ(before, "9.98");
  // Text without a number cannot be doubled, so the price is shown alone.
  s.Prices[1021] = "free";
  EXPECT_EQ(s.GetPriceByConfigID(1021, before), "free");
  EXPECT_EQ(before, std::nullopt);
  s.Prices[1014] = "€1,09";
  EXPECT_EQ(s.GetPriceByConfigID(1014, before), "€1,09");  // not a discount tag
  EXPECT_EQ(before, std::nullopt);
}

TEST_F(Shop, TheMonthlyCardsAwardText) {
  // The three bracketed groups are the total value shown, the award on buying and the award per
  // day; a slash separates awards within a group, and each is an id and a count.
  ShopManager& s = Start();  // (1001;3000)(1001;300/7001;5)(1001;100/7001;2)
  EXPECT_EQ(s.monthlyAllValue, Award(101, 1001, 3000, 0));
  EXPECT_EQ(s.monthlyBuyAward, (std::vector<Award>{{101, 1001, 300, 0}, {101, 7001, 5, 0}}));
  EXPECT_EQ(s.monthlyDailyAward, (std::vector<Award>{{101, 1001, 100, 0}, {101, 7001, 2, 0}}));
}

TEST_F(Shop, WithoutAChannelTheMonthlyStepEndsOnceAndWritesNothing) {
  ShopManager& s = Start();
  auto finishes = scene.Count(EventName::monthly_finish);
  s.GetMonthlyGiftState();
  scene.Step(2);
  EXPECT_EQ(*finishes, 1);
  EXPECT_TRUE(s.InitSuccess);
  EXPECT_EQ(s.MonthlyDays, 0);
  EXPECT_FALSE(SecurePrefs::HasKey("Monthly_Subscription_Day"));
}

// The starter pack is reported twice and its first price, 4.99, is kept. A product that no row
// sells is logged and leaves no entry, so four answers make two prices.
TEST_F(MonthlyCard, StoreAnswersFillPricesAndTheFirstPriceOfARowStays) {
  scene.host().script().productsJson =
      R"([{"id":"quill_pack_starter","price":"US$4.99"},{"id":"quill_pack_starter","price":"US$7.99"},)"
      R"({"id":"quill_diamond_small","price":"US$1.99"},{"id":"not_in_the_table","price":"US$0.10"}])";
  Launch(DaySeconds(10));
  ShopManager& s = *ShopManager::inst;
  EXPECT_EQ(s.Prices.at(1021), "US$4.99");
  EXPECT_EQ(s.Prices.at(1042), "US$1.99");
  EXPECT_EQ(s.Prices.size(), 2u);
  EXPECT_TRUE(engine::Log::Contains("shop: the store reports a product no row sells: not_in_the_table"));
  EXPECT_TRUE(SecurePrefs::HasKey("SubscribeStates"));
  EXPECT_EQ(s.subscribeStates.count("quill_monthly_card"), 1u);
}

TEST_F(MonthlyCard, DaysLeftAreWholeDaysAndTheGiftIsGivenOncePerDay) {
  Launch(DaySeconds(29, 23));
  EXPECT_EQ(ShopManager::inst->MonthlyDays, 29);
  EXPECT_TRUE(GiftShown());
  EXPECT_EQ(StepEnds(), 1);
  EXPECT_EQ(SecurePrefs::GetInt("Monthly_Subscription_Day"), 29);

  // A relaunch the same day gives nothing again, even with the day count moved on.
  scene.Restart(scene.now().AddHours(2));
  engine::Log::Clear();
  // 29 days 21 hours less 2 hours and a minute is 29 days 18:59, still 29 whole days and equal to
  // the stored mark, so no gift is due and the step ends without a popup.
  Launch(DaySeconds(29, 21) - 2 * 3600 - 60);
  EXPECT_EQ(ShopManager::inst->MonthlyDays, 29);
  EXPECT_FALSE(GiftShown());
  EXPECT_EQ(*finishes, 1);

  // The next day the gift is due again.
  scene.Restart(scene.now().AddDays(1));
  Launch(DaySeconds(28, 20));
  EXPECT_EQ(ShopManager::inst->MonthlyDays, 28);
  EXPECT_TRUE(GiftShown());
  EXPECT_EQ(StepEnds(), 1);
}

// The first gift stores 30, yet an hour later the store reports 29 days 23 hours, which is 29
// whole days. The count has dropped within the same day, so a lower count alone must not release
// another gift; the launch just moves the mark to 29.
TEST_F(MonthlyCard, TheFirstCardsGiftMarksTheDaySoARelaunchTodayGivesNoSecondGift) {
  ShopManager::Init();
  ShopManager::inst->IssueFirstMonthlyGift();
  EXPECT_EQ(SecurePrefs::GetInt("Monthly_Subscription_Day"), 30);
  scene.Restart(scene.now().AddHours(1));
  engine::Log::Clear();
  Launch(DaySeconds(29, 23));  // the bought card: 29 whole days left
  EXPECT_FALSE(GiftShown());
  EXPECT_EQ(*finishes, 1);
  EXPECT_EQ(SecurePrefs::GetInt("Monthly_Subscription_Day"), 29);
}

// The stored mark is 20 and the new count is 17. Day 17 is today's popup, and the skipped days 19
// and 18 become one mail each.
TEST_F(MonthlyCard, DaysWithoutALaunchArriveAsMails) {
  Launch(DaySeconds(20, 12));  // gift at 20 days left
  scene.Restart(scene.now().AddDays(3));
  Launch(DaySeconds(17, 12));
  EXPECT_TRUE(GiftShown());
  std::vector<Mail> monthly;
  for (const Mail& m : MailManager::Mails())
    if (m.mailId == 5) monthly.push_back(m);
  ASSERT_EQ(monthly.size(), 2u);
  DateTime today = DateTime(2025, 6, 13);
  std::vector<int> left;
  for (const Mail& m : monthly) {
    left.push_back(m.leftTime);
    auto day = DateTime::Parse(*m.dateTime);
    ASSERT_TRUE(day);
    // A mail is timed one day after the day it names, and never later than the day of this launch.
    EXPECT_EQ(m.time, day->AddDays(1));
    EXPECT_LE(m.time, today);
    EXPECT_EQ(*m.awards, ShopManager::inst->monthlyDailyAward);
  }
  // Sorted first, so the test does not depend on the order in which the mailbox keeps the mails.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<int>{18, 19}));
}

// Five days remain by the clock, but the store's validity flag is false and wins: no days are
// counted and the step still ends once.
TEST_F(MonthlyCard, AnExpiredOrMissingCardEndsTheStepAndReportsNoVip) {
  Launch(DaySeconds(5), false);
  EXPECT_EQ(*finishes, 1);
  EXPECT_EQ(ShopManager::inst->MonthlyDays, 0);
  bool reportedFalse = false;
  // Payloads are parsed before comparing, so spacing does not matter; one matching call among
  // those made is enough.
  for (auto& c : scene.host().CallsTo("trackUserSet"))
    if (nlohmann::json::parse(c.payload) == nlohmann::json({{"vip", "false"}})) reportedFalse = true;
  EXPECT_TRUE(reportedFalse);
}
