/*
 * Tests the rules that decide which sign-in day is shown, when a day counts as claimed and when
 * the launch check skips the view. The state is two stored values, the last claimed day id in
 * SecurePrefs and its date in PlayerPrefs; ClaimedOn writes them directly and SaveClaim goes
 * through the manager. PageDayId depends on that date and the scene's clock, so the tests move
 * time by storing older dates or by restarting the scene. Check must send signin_finish when it
 * opens nothing.
 */
#include <gtest/gtest.h>

#include "Config/DailyBonusConfig.h"
#include "Event/EventName.h"
#include "InfoStructures/MusicModeInfo.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/DailyBonus/DailyBonusManager.h"
#include "View/Feature/FeatureManager.h"
#include "View/Guide/GuideManager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/services_scene.h"

using engine::DateTime;
using engine::PlayerPrefs;
using engine::SecurePrefs;

namespace {

struct SignIn : ::testing::Test {
  svctest::ServicesScene scene;  // today is 2025-06-10 (UTC)
  DateTime today = DateTime(2025, 6, 10);

  static void ClaimedOn(int dayId, const DateTime& date) {
    SecurePrefs::SetInt("DailyBonusId", dayId);
    PlayerPrefs::SetString("DailyBonusDate", date.ToInvariantString());
  }
  static void UnlockDailyBonus() {
    // Check needs the played animation as well as the unlocked feature, so both are set.
    PlayerPrefs::SetBool("alreadyPlayAnim_daily_bonus", true);
    MusicModeInfo r(0, 0);  // the rule "1;102" with need_pass
    r.SetId(102);
    r.SetScore(100);
  }
};

}  // namespace

TEST_F(SignIn, ANewPlayerStartsAtDayOne) {
  EXPECT_EQ(DailyBonusManager::PageDayId(), 101);
  EXPECT_FALSE(DailyBonusManager::ClaimedToday());
}

TEST_F(SignIn, TheNextDateMovesOnOneDayHoweverManyDatesHavePassed) {
  struct Case {
    int stored;
    int daysAgo;
    int page;
  };
  // A claim of 102 five days ago gives 103, not 107. After 107 the next series starts at 201, and
  // after 207, with no further series, 201 comes again.
  for (Case c : {Case{103, 1, 104}, Case{102, 5, 103}, Case{103, 0, 103}, Case{107, 2, 201}, Case{207, 1, 201}}) {
    ClaimedOn(c.stored, today.AddDays(-c.daysAgo));
    EXPECT_EQ(DailyBonusManager::PageDayId(), c.page) << c.stored << " " << c.daysAgo;
  }
  // Without a next series the last one starts again.
  DailyBonusConfig::UseRows({});
  ClaimedOn(107, today.AddDays(-1));
  EXPECT_EQ(DailyBonusManager::PageDayId(), 101);
}

TEST_F(SignIn, AClaimCutShortByAQuitLeavesTheSameDayToClaim) {
  ClaimedOn(103, today.AddDays(-1));
  EXPECT_EQ(DailyBonusManager::PageDayId(), 104);
  scene.Restart();  // quit before the claim stored anything
  // The page is worked out from what is stored, so without a save the restart gives the same day.
  EXPECT_EQ(DailyBonusManager::PageDayId(), 104);
  EXPECT_EQ(SecurePrefs::GetInt("DailyBonusId"), 103);
  DailyBonusManager::SaveClaim(104);
  EXPECT_TRUE(DailyBonusManager::ClaimedToday());
  EXPECT_EQ(DailyBonusManager::PageDayId(), 104);  // today's cell shows as claimed
  scene.Restart(scene.now().AddDays(1));
  EXPECT_EQ(DailyBonusManager::PageDayId(), 105);
}

TEST_F(SignIn, DayAwardsAreReadFromTheTableAndKept) {
  const auto& seventh = DailyBonusManager::GetAward(107);  // 101;1003;3/102;2002;1
  EXPECT_EQ(seventh, (std::vector<Award>{{101, 1003, 3, 0}, {102, 2002, 1, 0}}));
  // Equal addresses show that the second call returns the kept list and does not build another.
  EXPECT_EQ(&DailyBonusManager::GetAward(107), &seventh);
  EXPECT_TRUE(DailyBonusManager::GetAward(999).empty());
}

TEST_F(SignIn, TheLaunchCheckEndsTheStepAtOnceWhenThereIsNothingToShow) {
  FeatureManager::Init();
  GuideManager::Init();
  auto finishes = scene.Count(EventName::signin_finish);
  DailyBonusManager::Check(nullptr);  // the feature's animation has not played, chain 15900 not done
  EXPECT_EQ(*finishes, 1);
  PlayerPrefs::SetBool("alreadyPlayAnim_daily_bonus", true);
  DailyBonusManager::Check(nullptr);  // the feature is still locked
  EXPECT_EQ(*finishes, 2);
  UnlockDailyBonus();
  ClaimedOn(102, today);
  DailyBonusManager::Check(nullptr);  // already claimed today
  EXPECT_EQ(*finishes, 3);
  EXPECT_FALSE(ViewManager::IsOpenView(ViewType::DailyBonusView));
}

TEST_F(SignIn, ADueClaimOpensTheSignInViewOrStillEndsTheStep) {
  FeatureManager::Init();
  GuideManager::Init();
  UnlockDailyBonus();
  ClaimedOn(102, today.AddDays(-1));
  auto finishes = scene.Count(EventName::signin_finish);
  DailyBonusManager::Check(nullptr);
  // The view ends the step when it closes; without its template the step ends here.
  EXPECT_EQ(*finishes + (ViewManager::IsOpenView(ViewType::DailyBonusView) ? 1 : 0), 1);
}
