/*
 * Runs the sign-in page from opening to claim and checks cells, stored day, reward popup and
 * alerts. ClaimedOn prepares the last claim before Open, because the page starts today's claim by
 * itself when one is due. The claim plays over a number of frames; during it the page refuses to
 * close, and by its end the day is stored and the reward shown. Cell status is 0 for a claimed
 * day, 1 for today's open one and 2 for a coming one.
 */
#include <gtest/gtest.h>

#include "Config/ConfigManager.h"
#include "Config/WordConfig.h"
#include "Event/EventName.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "View/DailyBonus/DailyBonusItem.h"
#include "View/DailyBonus/DailyBonusManager.h"
#include "View/DailyBonus/DailyBonusView.h"
#include "View/Other/AlertView.h"
#include "View/Reward/AwardItem.h"
#include "View/Reward/GetRewardView.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/View/services_scene.h"

using engine::DateTime;
using engine::DateTimeKind;

namespace {

struct SignInPage : ::testing::Test {
  svctest::ServicesScene scene;  // 2025-06-10 09:00 UTC
  void SetUp() override { Start(); }
  // Kept apart from SetUp because a test that restarts the scene has to load the words and
  // currencies again.
  void Start() {
    ConfigManager::InitWordConfig("English");
    Currency::Init();
  }
  static void ClaimedOn(int dayId, const DateTime& date) {
    engine::SecurePrefs::SetInt("DailyBonusId", dayId);
    engine::PlayerPrefs::SetString("DailyBonusDate", date.ToInvariantString());
  }
  DailyBonusView* Open() {
    ViewManager::OpenView(DailyBonusView::kPath);
    scene.Step(2);
    return DailyBonusView::Instance;
  }
  static std::vector<int> Statuses(DailyBonusView* v) {
    std::vector<int> s;
    for (DailyBonusItem* i : v->items) s.push_back(i->status);
    return s;
  }
  // An empty result stands for no alert or one without a text, so a missing popup fails the
  // comparison instead of crashing.
  static std::string AlertText() {
    auto* alert = dynamic_cast<AlertView*>(ViewManager::GetView(AlertView::kPath));
    return alert && alert->text ? alert->text->text() : "";
  }
};

}  // namespace

TEST_F(SignInPage, ClaimsTodayOnceAfterTheAnimationAndStoresTheDay) {
  ClaimedOn(103, DateTime(2025, 6, 9));
  auto finished = scene.Count(EventName::signin_finish);
  DailyBonusView* v = Open();
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->items.size(), 7u);
  EXPECT_EQ(v->startId, 104);
  EXPECT_EQ(Statuses(v), (std::vector<int>{0, 0, 0, 1, 2, 2, 2}));
  EXPECT_TRUE(v->playingAnim);
  v->ClosePanel();  // cannot close while the claim plays
  EXPECT_TRUE(ViewManager::IsOpenView(DailyBonusView::kPath));
  scene.Step(60);  // 1 s: today's cell plays, nothing granted yet
  EXPECT_FALSE(ViewManager::IsOpenView(GetRewardView::kPath));
  // After 100 frames in all, about 1.7 s, the claim has ended.
  scene.Step(40);
  EXPECT_TRUE(ViewManager::IsOpenView(GetRewardView::kPath));
  EXPECT_FALSE(v->playingAnim);
  EXPECT_TRUE(DailyBonusManager::ClaimedToday());
  EXPECT_EQ(engine::SecurePrefs::GetInt("DailyBonusId"), 104);
  auto* reward = dynamic_cast<GetRewardView*>(ViewManager::GetView(GetRewardView::kPath));
  ASSERT_EQ(reward->awards.size(), 1u);
  EXPECT_EQ(reward->awards[0].id, 3001);
  ViewManager::HideView(GetRewardView::kPath);
  scene.Step(30);
  v->ClosePanel();
  EXPECT_FALSE(ViewManager::IsOpenView(DailyBonusView::kPath));
  EXPECT_EQ(*finished, 1);

  // Shown again the same day: no second claim, the cells keep their look, closing works at once.
  Open();
  EXPECT_FALSE(v->playingAnim);
  EXPECT_EQ(v->items[3]->status, 0);
  // Longer than the 100 frames allowed for the claim above, so a second one would have shown its
  // reward by now.
  scene.Step(120);
  EXPECT_FALSE(ViewManager::IsOpenView(GetRewardView::kPath));
  v->ClosePanel();
  EXPECT_EQ(*finished, 2);
}

TEST_F(SignInPage, ShowsTheNextDayAfterMidnightAndAfterARestart) {
  scene.Restart(DateTime(2025, 6, 10, 23, 59, 30, DateTimeKind::Utc));
  Start();
  ClaimedOn(101, DateTime(2025, 6, 10));
  DailyBonusView* v = Open();
  EXPECT_EQ(Statuses(v), (std::vector<int>{0, 2, 2, 2, 2, 2, 2}));
  v->ClosePanel();
  // The program runs on past midnight: the next showing is the next day's page and claim.
  scene.Step(60 * 40);
  // Forty seconds of frames carry the clock from 23:59:30 to 00:00:10 on the next date.
  ASSERT_FALSE(DailyBonusManager::ClaimedToday());
  Open();
  EXPECT_EQ(v->startId, 102);
  EXPECT_EQ(Statuses(v), (std::vector<int>{0, 1, 2, 2, 2, 2, 2}));
  // The claim has to finish here, or the restart below would find 101 as the last day and build
  // today's cell as open.
  scene.Step(100);
  EXPECT_EQ(engine::SecurePrefs::GetInt("DailyBonusId"), 102);
  // A restart that day builds today's cell as claimed.
  scene.Restart(DateTime(2025, 6, 11, 20, 0, 0, DateTimeKind::Utc));
  Start();
  v = Open();
  EXPECT_EQ(Statuses(v), (std::vector<int>{0, 0, 2, 2, 2, 2, 2}));
  EXPECT_FALSE(v->playingAnim);
}

TEST_F(SignInPage, DayCellsShowTheirAwardsAndTapsTellWhenAComingRewardIsReady) {
  ClaimedOn(105, DateTime(2025, 6, 9));  // today is day 6
  DailyBonusView* v = Open();
  scene.Step(100);
  ViewManager::HideView(GetRewardView::kPath);
  DailyBonusItem* seventh = v->items[6];  // two awards in two slots
  // True includes inactive slots, so the size counts the slots and the next check shows that the
  // second one is in use.
  auto slots = seventh->gameObject()->GetComponentsInChildren<AwardItem>(true);
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_TRUE(slots[1]->gameObject()->activeSelf());
  EXPECT_EQ(seventh->title->text(), "Day7");
  seventh->Click();
  EXPECT_EQ(AlertText(), WordConfig::GetValue("SignIn_tips"));  // the cell right after today's
  ViewManager::HideView(AlertView::kPath);
  // The alert was hidden above, so one that is open after this tap could only come from it.
  v->items[4]->Click();  // a claimed day only shakes
  EXPECT_FALSE(ViewManager::IsOpenView(AlertView::kPath));
  EXPECT_EQ(v->GetItemIdx(seventh), 6);
  engine::Image* light = seventh->LightImages[0];
  EXPECT_EQ(light->color(), DailyBonusItem::kComingLight);
  // Index 5 is today's cell, day 6; it has the normal light while index 6 has the coming one.
  EXPECT_EQ(v->items[5]->LightImages[0]->color(), DailyBonusItem::kLight);
}
