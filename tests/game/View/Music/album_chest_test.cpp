// The album chests: when each opens, the claim through the reward view (kept for good), the notice of
// a claimed chest, the preview of a locked one, and the input held back only while the claim animates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Base/AppManager.h"
#include "Event/EventManager.h"
#include "Main/AudioManager.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/TipClose.h"
#include "View/Music/AlbumAwardItem.h"
#include "View/Music/AlbumAwardPanel.h"
#include "View/Music/MusicListView.h"
#include "View/Music/MusicManager.h"
#include "View/Other/AlertView.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/Reward/AwardItem.h"
#include "View/Reward/GetRewardView.h"
#include "engine/anim/animator.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/support/song_services.h"
#include "game/support/view_scene.h"

namespace {

// Holds the scene and the opened music view with its award panel. Tests either clear levels before
// Open(), so the chests start in the wanted state, or clear them later and dispatch AlbumChange.
struct AlbumChests : ::testing::Test {
  viewtest::ViewScene scene;
  MusicListView* view = nullptr;
  AlbumAwardPanel* panel = nullptr;

  void SetUp() override { ASSERT_NO_FATAL_FAILURE(viewtest::StartSongServices(scene)); }
  void TearDown() override {
    scene.eng.workers().WaitIdle();  // cache writes finish before the data folder goes
    scene.Step();
    // The echo setting is shared by all tests, so it is switched on again for the next one.
    engine::Log::SetEcho(true);
  }

  // Fills view and panel, which the chest helpers need. The wait at the end lets the opening play
  // before a test acts on the chests. A failed assertion returns from here but does not stop the
  // caller.
  void Open() {
    ViewManager::OpenView(MusicListView::kPath);
    view = MusicListView::Instance;
    ASSERT_NE(view, nullptr);
    panel = view->awardPanel;
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->albumAwardItems.size(), 3u);
    scene.Seconds(0.6f);
  }
  // Chests are numbered from 1 as in the stored key album101_reward1, while the vector starts at
  // 0.
  AlbumAwardItem* Chest(int i) { return panel->albumAwardItems[static_cast<size_t>(i - 1)]; }
  // Gives the first levels a score, so Clear(3) covers 101, 102 and 103. Scores are only added, so
  // a later call with a higher number extends the earlier one. A level missing from the list
  // throws.
  static void Clear(int levels) {
    for (int level = 101; level < 101 + levels; ++level)
      MusicManager::Instance().MusicList.at(level).modeInfo->SetScore(100);
  }
  bool InputOn() const { return AppManager::inst->eventObj->activeSelf(); }
};

TEST_F(AlbumChests, OpenAtAThirdTwoThirdsAndAllOfTheAlbum) {
  // The threshold is the album size times the chest number over three, kept as a fraction: 10 * 1
  // / 3 is 3.33, and 9 * 2 / 3 is 6.
  EXPECT_NEAR(AlbumAwardItem::Threshold(10, 1), 10.f / 3, 1e-5f);  // reached by 4 cleared levels, not 3
  EXPECT_FLOAT_EQ(AlbumAwardItem::Threshold(9, 2), 6);
  // Album 101 has 8 levels: the chests open at 3, 6 and 8 cleared levels.
  const struct {
    int cleared;
    // One entry per chest: 0 is locked and 1 can be claimed. A claimed chest has status 2.
    int status[3];
  } steps[] = {{0, {0, 0, 0}}, {2, {0, 0, 0}}, {3, {1, 0, 0}}, {5, {1, 0, 0}}, {6, {1, 1, 0}}, {8, {1, 1, 1}}};
  Open();
  for (const auto& step : steps) {
    SCOPED_TRACE(step.cleared);
    Clear(step.cleared);
    // The view is already open while the scores change, so the chests are told to work out their
    // status again.
    EventManager::Dispatch("AlbumChange", std::make_shared<BoolArg>(false));
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(Chest(i)->status, step.status[i - 1]) << "chest " << i;
      EXPECT_EQ(Chest(i)->mentionPoint->activeSelf(), step.status[i - 1] == 1);
    }
  }
  EXPECT_NEAR(panel->progress->sizeDelta().x, panel->width, 0.5f) << "the bar is full";
}

TEST_F(AlbumChests, ClaimGrantsThroughTheRewardViewAndStaysClaimed) {
  Clear(3);
  Open();
  ASSERT_EQ(Chest(1)->status, 1);
  // Awards are separated by a slash, each an id and an amount.
  ASSERT_EQ(Chest(1)->awards.size(), 2u);  // "1003;2/1002;200"
  EXPECT_EQ(Chest(1)->awards[0], Award(101, 1003, 2, 0));
  const int coins = Currency::GetAmount(1003);
  Chest(1)->ShowOrClaim();
  EXPECT_EQ(engine::SecurePrefs::GetInt("album101_reward1"), 1) << "recorded before the reward view completes";
  EXPECT_EQ(Chest(1)->status, 2);
  ASSERT_TRUE(ViewManager::IsOpenView(ViewType::GetRewardView));
  scene.Seconds(1);
  EXPECT_EQ(Currency::GetAmount(1003), coins + 2) << "the reward view grants what it shows";

  // The reward view completes: the claim plays, input is held back until it has played through.
  auto* reward = dynamic_cast<GetRewardView*>(ViewManager::GetView(ViewType::GetRewardView));
  ASSERT_NE(reward, nullptr);
  ASSERT_TRUE(reward->closeAction);
  // Called directly in place of the player closing the view. The claim animation starts from this
  // callback and not from the click on the chest.
  reward->closeAction();
  EXPECT_TRUE(Chest(1)->received->activeSelf());
  EXPECT_FALSE(InputOn());
  scene.Seconds(0.3f);
  EXPECT_FALSE(InputOn());
  // Input must be back 0.8 s after the callback at the latest, having still been off at 0.3 s.
  scene.Seconds(0.5f);
  EXPECT_TRUE(InputOn());

  Chest(1)->ShowOrClaim();
  ASSERT_TRUE(ViewManager::IsOpenView(AlertView::kPath));
  EXPECT_EQ(dynamic_cast<AlertView*>(ViewManager::GetView(AlertView::kPath))->text->text(), "Already claimed.");
  EventManager::Dispatch("AlbumChange", std::make_shared<BoolArg>(false));
  EXPECT_EQ(Chest(1)->status, 2) << "claimed for good";
  EXPECT_NEAR(Chest(1)->selfImage->color().r, 0.6f, 1e-4f);
}

TEST_F(AlbumChests, AClaimWithoutItsAnimationGivesInputBack) {
  Clear(3);
  Open();
  engine::DestroyImmediate(Chest(1)->animator);
  // Cleared by hand so that the chest finds no animator instead of a destroyed one.
  Chest(1)->animator = nullptr;
  Chest(1)->ShowOrClaim();
  scene.Seconds(1);  // past the input pause of the view opening
  auto* reward = dynamic_cast<GetRewardView*>(ViewManager::GetView(ViewType::GetRewardView));
  ASSERT_NE(reward, nullptr);
  reward->closeAction();
  // No time passes after the callback: with no animation to wait for, input must be on when the
  // call returns.
  EXPECT_TRUE(InputOn());
  EXPECT_TRUE(Chest(1)->received->activeSelf());
}

TEST_F(AlbumChests, AChestThatGoesAwayMidClaimGivesInputBack) {
  Clear(3);
  Open();
  Chest(1)->ShowOrClaim();
  scene.Seconds(1);
  // Shows that the opening pause is over, so the change below can only come from the claim.
  ASSERT_TRUE(InputOn());
  dynamic_cast<GetRewardView*>(ViewManager::GetView(ViewType::GetRewardView))->closeAction();
  ASSERT_FALSE(InputOn());
  // Hiding the view stops the claim before its animation ends, so input has to be released at that
  // moment.
  view->gameObject()->SetActive(false);
  EXPECT_TRUE(InputOn());
}

TEST_F(AlbumChests, LockedChestPreviewsItsAwardsOneAtATime) {
  Open();
  const int coins = Currency::GetAmount(1003);
  AlbumAwardItem* chest = Chest(3);
  // The preview moves the chest to another parent, so its old parent and position among the
  // siblings are kept to check that closing restores both.
  engine::Transform* home = chest->transform()->parent();
  const int index = chest->transform()->GetSiblingIndex();
  chest->ShowOrClaim();
  scene.Seconds(0.5f);
  TipClose* popup = chest->parent;
  ASSERT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(chest->transform()->parent(), popup->transform()) << "the chest is shown over the popup";
  int shown = 0;
  // Counts only the active icons, each true adding 1.
  for (AwardItem* icon : panel->awardShowItems) shown += icon->gameObject()->activeSelf();
  EXPECT_EQ(shown, 3);  // "1003;5/1001;20/1002;500"
  EXPECT_EQ(Currency::GetAmount(1003), coins) << "a preview grants nothing";

  Chest(2)->ShowOrClaim();  // another chest while the preview shows: nothing
  EXPECT_EQ(Chest(2)->transform()->parent(), home);

  popup->CloseAnim();
  scene.Seconds(0.5f);
  EXPECT_EQ(chest->transform()->parent(), home);
  EXPECT_EQ(chest->transform()->GetSiblingIndex(), index);
  EXPECT_EQ(chest->status, 0);
}

}  // namespace
