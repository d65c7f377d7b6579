// The shared clock moved under the daily rewards: set back a day, forward a week, or running across
// midnight. The sign-in and the monthly card's daily gift each give at most one grant per day, the
// shop's refresh count-down stays within its cycle, and the leaderboards settle each week and period
// once without losing the week's points. The clock is fixed per run; a run is a launch.
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Base/MyCloudTool.h"
#include "Config/RankRobotRuleConfig.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/DailyBonus/DailyBonusManager.h"
#include "View/Mail/MailJson.h"
#include "View/Mail/MailManager.h"
#include "View/Music/MusicManager.h"
#include "View/Ranking/RankingManager.h"
#include "View/Shop/ShopManager.h"
#include "engine/assets/resources.h"
#include "engine/device/log.h"
#include "engine/loop/engine_owned.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/services_scene.h"
#include "game/support/scoped_time_zone.h"
#include "game/support/song_services.h"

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

namespace {

// The leaderboards on a data folder that outlives the launches: the service as the launch starts it
// (no rivals: the boards are the player's alone, so a player with points is first and every tier
// pays), then its settlement check, as the service's start and each hard-mode result run it.
struct BoardClock : ::testing::Test {
  ScopedTimeZone zone{"Asia/Shanghai"};  // the boards' weeks and periods count in UTC days
  static constexpr int kLevel = 105;     // a song of album 101
  svctest::ServicesScene scene{nlohmann::json::object(), DateTime(2024, 3, 13, 10, 0, 0, DateTimeKind::Utc)};

  void Launch(const DateTime& at) {
    scene.Restart(at);
    viewtest::StartSongServices(scene);
    RankRobotRuleConfig::UseRows({});
    MyCloudTool::Instance().Init();
    engine::EngineOwned<RankingManager, &RankingManager::Instance>::Make();
    MailManager::InitMails();
    Settle();
    Check();
  }
  void Check() {
    RankingManager::Instance->CheckWeekPoints();
    Settle();
  }
  // Until the workers are idle and nothing more comes back (board loads and what they post).
  void Settle() {
    for (int i = 0; i < 30; ++i) {
      scene.eng().workers().WaitIdle();
      if (scene.eng().mainQueue().Drain() == 0) break;
      scene.Step();
    }
    scene.Step();
  }
  static MusicModeInfo Hard() {
    MusicModeInfo hard = *MusicManager::Instance().MusicList.at(kLevel).hardMode;
    hard.SetUnlock(true);
    return hard;
  }
  // A result of the week, as a hard-mode play leaves it.
  static void Play(int weekPoint) {
    MusicModeInfo hard = Hard();
    if (hard.score() < 2000) hard.SetScore(2000);
    hard.SetWeekPoint(weekPoint);
    hard.SetWeekStars(3);
  }
  // Settlement mails sent so far, {song week, album week, song period}: every one the mailbox file (what
  // a relaunch finds) has held, as mails expire after a while.
  std::set<std::tuple<int, int, int64_t>> sent;
  std::array<int, 3> Mails() {
    auto text = engine::ReadWholeFile(std::filesystem::path(MailManager::pointSavedPath()));
    if (auto mails = text ? MailsFromJson(*text) : std::nullopt)
      for (const Mail& m : *mails) sent.insert({m.mailId, m.chapterId, m.time.Ticks()});
    std::array<int, 3> n{};
    for (const auto& [id, chapter, time] : sent) {
      n[0] += id == 1;
      n[1] += id == 3;
      n[2] += id == 2;
    }
    return n;
  }
};

}  // namespace

TEST_F(BoardClock, EachWeekAndPeriodIsSettledOnceAndItsPointsKeptWhateverTheClockDoes) {
  // Weeks run from Sunday to Saturday; the fourteen-day periods end on 11 March, 25 March, 8 April and
  // 22 April 2024 and are settled from the day after.
  const auto at = [](int month, int day, int hour) {
    return DateTime(2024, month, day, hour, 0, 0, DateTimeKind::Utc);
  };
  struct Step {
    const char* what;
    DateTime at;
    std::array<int, 3> mails;  // after the launch: song week, album week, song period
    int weekPoint;             // the song's week points after the launch
    int play;                  // a result of the week played afterwards (0: none)
  } steps[] = {
      {"first launch, a Wednesday", at(3, 13, 10), {0, 0, 0}, 0, 900},
      {"clock set back a day", at(3, 12, 10), {0, 0, 0}, 900, 0},
      {"back to the true day", at(3, 13, 12), {0, 0, 0}, 900, 0},
      {"clock set back across the week's start", at(3, 9, 10), {0, 0, 0}, 900, 0},
      {"back to the true day again", at(3, 13, 14), {0, 0, 0}, 900, 0},
      {"clock forward a week: the week is settled", at(3, 20, 10), {1, 1, 0}, 0, 0},
      {"relaunch at the same moment", at(3, 20, 10), {1, 1, 0}, 0, 400},
      {"clock back to the true day", at(3, 14, 10), {1, 1, 0}, 400, 0},
      {"the true day of the forward one", at(3, 20, 12), {1, 1, 0}, 400, 0},
      {"forward two weeks, past a period's end", at(4, 3, 10), {2, 2, 1}, 0, 300},
      {"clock set back across the period's end", at(3, 24, 10), {2, 2, 1}, 300, 0},
      {"back to the true day", at(4, 3, 12), {2, 2, 1}, 300, 0},
      {"forward three weeks: the week only resets", at(4, 24, 10), {2, 2, 2}, 0, 0},
      {"relaunch the next day", at(4, 25, 10), {2, 2, 2}, 0, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Launch(s.at);
    EXPECT_EQ(Mails(), s.mails);
    EXPECT_EQ(Hard().weekPoint(), s.weekPoint);
    Check();  // a hard-mode result's check in the same run settles nothing more
    EXPECT_EQ(Mails(), s.mails);
    if (s.play) Play(s.play);
  }
  EXPECT_FALSE(engine::SecurePrefs::HasKey("rankSettlementJournal"));
}

TEST_F(BoardClock, ARunAcrossMidnightAtTheWeeksEndSettlesTheWeekOnce) {
  ScopedTimeZone utc{"UTC"};
  Launch(DateTime(2024, 3, 16, 23, 59, 50, DateTimeKind::Utc));  // Saturday night
  Play(900);
  scene.eng().StepFrames(60, 1.0 / 3.0);  // twenty seconds: Sunday, a new week, within the run
  Check();
  EXPECT_EQ(Mails(), (std::array<int, 3>{1, 1, 0}));
  EXPECT_EQ(Hard().weekPoint(), 0);
  Play(500);  // the new week's first result
  Check();
  Launch(DateTime(2024, 3, 17, 8, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(Mails(), (std::array<int, 3>{1, 1, 0}));
  EXPECT_EQ(Hard().weekPoint(), 500);
}

TEST_F(BoardClock, ARunAcrossMidnightAfterAPeriodsEndSettlesThePeriodOnce) {
  // 25 March is a period's last day; it is settled from 26 March on, also when the player played on
  // the 25th.
  Launch(DateTime(2024, 3, 25, 23, 59, 50, DateTimeKind::Utc));
  Play(900);
  Check();
  EXPECT_EQ(Mails()[2], 0);
  scene.eng().StepFrames(60, 1.0 / 3.0);
  Check();
  EXPECT_EQ(Mails()[2], 1);
  EXPECT_EQ(Hard().weekPoint(), 900) << "a new period is not a new week";
  Launch(DateTime(2024, 3, 26, 9, 0, 0, DateTimeKind::Utc));
  Launch(DateTime(2024, 4, 8, 9, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(Mails()[2], 1);
  Launch(DateTime(2024, 4, 9, 9, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(Mails()[2], 2);
}
