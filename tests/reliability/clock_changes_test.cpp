// The shared clock moved under the daily rewards: set back a day, forward a week, or running across
// midnight. The sign-in and the monthly card's daily gift each give at most one grant per day, and the
// shop's refresh count-down stays within its cycle. The clock is fixed per run; a run is a launch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/DailyBonus/DailyBonusManager.h"
#include "View/Mail/MailJson.h"
#include "View/Mail/MailManager.h"
#include "View/Shop/ShopManager.h"
#include "engine/assets/resources.h"
#include "engine/device/log.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/services_scene.h"
#include "game/support/scoped_time_zone.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

const DateTime kFirstDay(2025, 6, 10, 9, 0, 0, DateTimeKind::Utc);

// One launch's sign-in as the sign-in view takes it: the offered day is claimed when one is offered.
struct SignInRun {
  bool offered = false;
  int dayId = 0;
};
SignInRun SignInLaunch() {
  SignInRun r;
  r.offered = !DailyBonusManager::ClaimedToday();
  if (r.offered) {
    r.dayId = DailyBonusManager::PageDayId();
    DailyBonusManager::SaveClaim(r.dayId);
  }
  return r;
}

}  // namespace

TEST(ClockChanges, SignInGrantsAtMostOncePerDayWhateverTheClockDoes) {
  ScopedTimeZone zone{"Asia/Shanghai"};  // local midnight is not UTC midnight
  svctest::ServicesScene scene(nlohmann::json::object(), kFirstDay);
  struct Step {
    const char* what;
    DateTime at;
    bool offered;
    int dayId;  // the day claimed, when offered
  } steps[] = {
      {"first day", kFirstDay, true, 101},
      {"same day again", kFirstDay.AddHours(3), false, 0},
      {"clock set back a day", kFirstDay.AddDays(-1), false, 0},
      {"back to the true day", kFirstDay.AddHours(5), false, 0},
      {"next day", kFirstDay.AddDays(1), true, 102},
      {"clock forward a week", kFirstDay.AddDays(8), true, 103},
      {"forward again, same day", kFirstDay.AddDays(8).AddHours(1), false, 0},
      {"clock back to the true day after", kFirstDay.AddDays(2), false, 0},
      {"true days up to the forward one", kFirstDay.AddDays(8).AddHours(2), false, 0},
      {"the day after it", kFirstDay.AddDays(9), true, 104},
  };
  int grants = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    scene.Restart(s.at);
    SignInRun r = SignInLaunch();
    EXPECT_EQ(r.offered, s.offered);
    if (s.offered) {
      EXPECT_EQ(r.dayId, s.dayId);
    }
    grants += r.offered;
    EXPECT_FALSE(SignInLaunch().offered) << "a second launch at the same moment gives nothing";
  }
  EXPECT_EQ(grants, 4);
}

TEST(ClockChanges, ARunAcrossMidnightOffersTheNewDaysSignInOnce) {
  ScopedTimeZone zone{"UTC"};
  svctest::ServicesScene scene(nlohmann::json::object(), DateTime(2025, 6, 10, 23, 59, 50, DateTimeKind::Utc));
  ASSERT_TRUE(SignInLaunch().offered);
  EXPECT_TRUE(DailyBonusManager::ClaimedToday());
  scene.eng().StepFrames(60, 1.0 / 3.0);  // twenty seconds: past midnight within the run
  EXPECT_FALSE(DailyBonusManager::ClaimedToday()) << "a new day has begun";
  SignInRun next = SignInLaunch();
  EXPECT_TRUE(next.offered);
  EXPECT_EQ(next.dayId, 102);
  EXPECT_FALSE(SignInLaunch().offered);
}

namespace {

// The monthly card on the Android channel, valid until a fixed moment; each launch runs its step.
struct MonthlyClock : ::testing::Test {
  ScopedTimeZone utc{"UTC"};
  svctest::ServicesScene scene{svctest::Android(), kFirstDay};
  const int64_t expires = static_cast<int64_t>(kFirstDay.UnixSecondsOfTicks()) + 20 * 86400 + 3600;

  // A launch at `at`; true when today's gift was given.
  bool Launch(const DateTime& at) {
    scene.Restart(at);
    engine::Log::Clear();
    scene.host().script().subscriptionsJson =
        nlohmann::json{{"quill_monthly_card", {{"expireTime", expires}, {"expireVaild", true}}}}.dump();
    ShopManager::Init();
    scene.Step(2);
    ShopManager::inst->GetMonthlyGiftState();
    scene.Step(2);
    return ViewManager::IsOpenView(ViewType::GetRewardView) ||
           engine::Log::Contains("shop: the reward view did not open for the monthly gift");
  }
  // Monthly-card mails kept in the mailbox file.
  static int MonthlyMails() {
    int n = 0;
    auto text = engine::ReadWholeFile(std::filesystem::path(MailManager::pointSavedPath()));
    if (auto mails = text ? MailsFromJson(*text) : std::nullopt)
      for (const Mail& m : *mails) n += m.mailId == 5;
    return n;
  }
};

}  // namespace

TEST_F(MonthlyClock, TheDailyGiftIsGivenAtMostOncePerDayWhateverTheClockDoes) {
  struct Step {
    const char* what;
    DateTime at;
    bool gift;
    int mails;  // monthly mails in the mailbox afterwards
  } steps[] = {
      {"first day", kFirstDay, true, 0},
      {"clock set back a day", kFirstDay.AddDays(-1), false, 0},
      {"back to the true day", kFirstDay.AddHours(4), false, 0},
      {"next day", kFirstDay.AddDays(1), true, 0},
      {"clock forward a week: the days between arrive as mails", kFirstDay.AddDays(8), true, 6},
      {"clock back to the true day after", kFirstDay.AddDays(2), false, 6},
      {"a true day before the forward one", kFirstDay.AddDays(5), false, 6},
      {"the day after the forward one", kFirstDay.AddDays(9), true, 6},
  };
  int gifts = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    bool gift = Launch(s.at);
    EXPECT_EQ(gift, s.gift);
    EXPECT_EQ(MonthlyMails(), s.mails);
    gifts += gift;
  }
  // Days 10 June to 19 June: ten days, each given once (four gifts, six mails).
  EXPECT_EQ(gifts + MonthlyMails(), 10);
}

TEST(ClockChanges, TheShopRefreshCountDownStaysWithinItsCycle) {
  ScopedTimeZone zone{"Asia/Shanghai"};
  svctest::ServicesScene scene(nlohmann::json::object(), kFirstDay);
  for (DateTime at : {kFirstDay, kFirstDay.AddDays(-1), kFirstDay.AddDays(7), kFirstDay.AddDays(7).AddHours(15)}) {
    SCOPED_TRACE(at.ToInvariantString());
    scene.Restart(at);
    ShopManager::Init();
    ShopManager& shop = *ShopManager::inst;
    ASSERT_GT(shop.refreshDay, 0);
    TimeSpan left = shop.CycleLeft(DateTime::Now());
    EXPECT_GT(left.ticks, 0);
    EXPECT_LE(left.ticks, shop.refreshDay * TimeSpan::TicksPerDay);
    EXPECT_EQ(shop.ShopTimeD, left.Days());
  }
}
