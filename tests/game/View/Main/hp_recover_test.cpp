// Energy regeneration: catch-up for the time the game was closed, then one point per period.
#include <gtest/gtest.h>

#include "AdditionalFunctions/StaticUtlis.h"
#include "Config/ChapterConfig.h"
#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "View/Main/HpRecover.h"
#include "engine/device/date_time.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "support/temp_data_dir.h"

namespace {

// Checks energy regeneration against a fixed clock and a single chapter row whose maximum is 5.
// Time reaches HpRecover in two ways: Reset compares the stored last-played date with the clock,
// and SecondUpdate is called by hand once per simulated second. A catch-up case must set the
// energy and the date before it calls Reset.
struct Energy : ::testing::Test {
  engine::Engine eng;
  TempDataDir data;
  engine::DateTime now = engine::DateTime(2025, 6, 10, 9, 0, 0, engine::DateTimeKind::Utc);
  void SetUp() override {
    // The clock and the chapter row are in place before Currency and HpRecover start, so nothing
    // they read at start comes from the real time or table.
    engine::WallClock::Fix(now);
    ChapterConfig row;
    row.id = 100101;
    row.OrderPowerMax = 5;
    ChapterConfig::UseRows({row});
    Currency::Init();
    HpRecover::Init();
  }
  // The fixed clock is global and would otherwise carry over into later tests.
  void TearDown() override { engine::WallClock::Release(); }
  void Offline(int seconds) {
    engine::PlayerPrefs::SetString(
        "date_last_played", (StaticUtlis::UtcNow() - engine::TimeSpan::FromSeconds(seconds)).ToInvariantString());
  }
  static int Hp() { return Currency::GetAmount(CurrencyID::Hp); }
  // Emptying first makes the result exactly n, including values above the maximum.
  static void SetHp(int n) {
    Currency::SubAmount(CurrencyID::Hp, Hp());
    Currency::AddAmount(CurrencyID::Hp, n);
  }
};

}  // namespace

TEST_F(Energy, CatchUpAddsWholePeriodsUpToTheMaximumAndKeepsAnExcess) {
  struct Case {
    int energy, offline, expected;
  };
  const int r = HpRecover::inst->recoverTime;
  // The case of r - 1 seconds needs a period above 1, or no time would have passed at all.
  ASSERT_GT(r, 1);
  // In order: three whole periods lift 2 to 5 and the extra third is dropped; seven would give 9
  // but stop at 5; one second short adds nothing; 7 is above the maximum and is not cut down; two
  // periods lift 0 to 2.
  for (Case c :
       {Case{2, 3 * r + r / 3, 5}, Case{2, 7 * r, 5}, Case{2, r - 1, 2}, Case{7, 20 * r, 7}, Case{0, 2 * r, 2}}) {
    SetHp(c.energy);
    Offline(c.offline);
    HpRecover::Reset();
    EXPECT_EQ(Hp(), c.expected) << c.energy << " after " << c.offline << " s";
  }
}

TEST_F(Energy, OnePointAfterThePeriodPlusOneSecondThenEveryPeriod) {
  SetHp(3);
  HpRecover& r = *HpRecover::inst;
  const int t = r.recoverTime;
  EXPECT_EQ(r.GetNextRecoverTime(), t);
  // From 3 to 5 two points are missing, so the full time is two periods.
  EXPECT_EQ(r.GetFullRecoverTime(), 2 * t);
  for (int s = 0; s < t; ++s) r.SecondUpdate();
  EXPECT_EQ(Hp(), 3);
  r.SecondUpdate();
  EXPECT_EQ(Hp(), 4);
  EXPECT_EQ(r.GetFullRecoverTime(), r.GetNextRecoverTime());  // one point missing
  for (int s = 0; s < t; ++s) r.SecondUpdate();
  EXPECT_EQ(Hp(), 5);
  EXPECT_EQ(r.GetNextRecoverTime(), 0);
  for (int s = 0; s < 3 * t; ++s) r.SecondUpdate();
  EXPECT_EQ(Hp(), 5);
}
