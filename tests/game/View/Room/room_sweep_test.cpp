#include <gtest/gtest.h>

#include <cmath>

#include "Base/AppManager.h"
#include "Config/FurnitureConfig.h"
#include "Config/MainTaskConfig.h"
#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "Main/Currency.h"
#include "View/Reward/GetRewardView.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/Room/room_scene.h"

using engine::PlayerPrefs;
using engine::SecurePrefs;
using roomtest::RoomScene;

namespace {

bool InputOn(RoomScene& s) { return s.app->EventObj()->activeSelf(); }

// Chapter 101 done to its end: every task complete, every piece chosen in variant 2 and placed.
void StoreFinishedFirstChapter() {
  std::string progress, furniture;
  for (const MainTaskConfig& t : MainTaskConfig::GetAllConfigs())
    if (t.chapter == 101) progress += std::to_string(t.id) + ",";
  for (const FurnitureConfig& f : FurnitureConfig::GetAllConfigs())
    if (f.id / 1000 == 101) {
      furniture += std::to_string(f.id * 10 + 2) + ",";
      for (const std::string& key : NumParse::Split(f.skin_pos, ';', true)) {
        PlayerPrefs::SetBool("furnitureState101_" + key, true);
        PlayerPrefs::SetBool("furnitureStateDirty101_" + key, true);
      }
    }
  SecurePrefs::SetString("taskProgress101", progress);
  SecurePrefs::SetInt("taskNextBatchID", 5);
  SecurePrefs::SetString("furnitureLayout101", furniture);
  PlayerPrefs::SetBool("CleanRoom_101", true);
}

// A new run of the program on the same stores: the views and managers are made again.
void Restart(RoomScene& s) {
  ViewManager::HideAllView(true);
  s.Step();
  s.data.ReopenStores();
  s.app->EventObj()->SetActive(true);
  Currency::Init();
  s.Open();
}

}  // namespace

TEST(RoomSweep, TheBroomClearsTheTrashForGoodWhileInputIsOff) {
  RoomScene s;
  s.Open();
  RoomView& v = *s.view;
  size_t n = v.trash_Objs.size();
  ASSERT_EQ(n, 7u);
  EventManager::Dispatch("clean_room");
  EXPECT_FALSE(InputOn(s));
  EXPECT_TRUE(PlayerPrefs::GetBool("CleanRoom_101", false));
  EXPECT_TRUE(v.Broom->gameObject()->activeSelf());
  // Trash a rises from d·a and fades from d·(a + 0.5), with d = 3 / n.
  float d = 3.f / n;
  engine::Image* last = v.trash_Objs.back().Get();
  float y0 = last->rectTransform()->anchoredPosition().y;
  s.Seconds(d * 6 - 0.05f);
  EXPECT_FLOAT_EQ(last->rectTransform()->anchoredPosition().y, y0);
  s.Seconds(0.1f);
  EXPECT_GT(last->rectTransform()->anchoredPosition().y, y0);
  EXPECT_FLOAT_EQ(last->color().a, 1);
  s.Seconds(d * 0.5f);
  EXPECT_LT(last->color().a, 1);
  s.Seconds(3.2f - d * 6.5f - 0.05f);
  EXPECT_FALSE(v.Broom->gameObject()->activeSelf());
  EXPECT_TRUE(InputOn(s));
  for (auto& t : v.trash_Objs) EXPECT_FLOAT_EQ(t->color().a, 0);
  EXPECT_NEAR(last->rectTransform()->anchoredPosition().y, y0 + 50, 1e-3);
  // Swept for good: the next run makes the trash hidden and the character walks.
  Restart(s);
  ASSERT_EQ(s.view->trash_Objs.size(), n);
  for (auto& t : s.view->trash_Objs) EXPECT_FALSE(t->gameObject()->activeSelf());
  engine::Vector2 start = s.view->rolerigParent->anchoredPosition();
  s.Seconds(1);
  EXPECT_NE(s.view->rolerigParent->anchoredPosition(), start);
}

TEST(RoomReplay, TheChapterEndRebuildsSweepsAndPopsTheRoomInThenGrantsItsAwardsOnce) {
  RoomScene s;
  StoreFinishedFirstChapter();
  Currency::Init();
  s.Open();
  int diamonds = Currency::GetAmount(1001), cash = Currency::GetAmount(1002);
  EventManager::Dispatch("chapter_end");
  RoomView& v = *s.view;
  EXPECT_FALSE(InputOn(s));
  EXPECT_EQ(v.animTest->CurrentRigAnimState()->Name(), "happy_start");
  EXPECT_EQ(s.Piece("3")->transform()->localScale().x, 0) << "pieces shrunk to nothing";
  EXPECT_EQ(s.Piece("2")->transform()->localScale().x, 1) << "the first room keeps its floor";
  EXPECT_EQ(s.Piece("101")->transform()->localScale().x, -1);
  EXPECT_FALSE(v.dirtyObjs[101001].empty()) << "the dirt is back";
  EXPECT_EQ(SecurePrefs::GetInt(RoomView::AwardStateKey(101), 0), 1);
  // Eleven pieces pop in from 1.5 s, 0.08 s apart, for 0.6 s: the awards open at 2.9 s.
  s.Seconds(2.0f);
  EXPECT_GT(s.Piece("3")->transform()->localScale().x, 0);
  s.Seconds(0.85f);
  EXPECT_FALSE(ViewManager::IsOpenView(GetRewardView::kPath));
  s.Seconds(0.1f);
  EXPECT_TRUE(ViewManager::IsOpenView(GetRewardView::kPath));
  EXPECT_TRUE(MainTask::inst->CompleteChapter);
  EXPECT_EQ(Currency::GetAmount(1001), diamonds + 50);
  EXPECT_EQ(Currency::GetAmount(1002), cash + 1000);
  for (auto& [id, list] : v.dirtyObjs) EXPECT_TRUE(list.empty()) << id;
  EXPECT_EQ(v.animTest->CurrentRigAnimState()->Name(), "happy_end");
  EXPECT_EQ(SecurePrefs::GetInt(RoomView::AwardStateKey(101), 0), 2);
  s.Seconds(1);
  EXPECT_TRUE(InputOn(s)) << "once the reward popup has opened";
  // Once: a second chapter end replays without granting, and a restart grants nothing.
  EventManager::Dispatch("chapter_end");
  s.Seconds(3.5f);
  EXPECT_EQ(Currency::GetAmount(1001), diamonds + 50);
  Restart(s);
  s.Seconds(3.5f);
  EXPECT_EQ(Currency::GetAmount(1001), diamonds + 50);
}

TEST(RoomReplay, AProgramStoppedDuringTheReplayPlaysItAgainAndGrantsTheAwardsOnce) {
  RoomScene s;
  StoreFinishedFirstChapter();
  Currency::Init();
  s.Open();
  int diamonds = Currency::GetAmount(1001);
  EventManager::Dispatch("chapter_end");
  s.Seconds(1.2f);
  Restart(s);  // stopped before the awards
  EXPECT_EQ(Currency::GetAmount(1001), diamonds);
  EXPECT_FALSE(InputOn(s)) << "the replay runs again";
  s.Seconds(3.2f);
  EXPECT_EQ(Currency::GetAmount(1001), diamonds + 50);
  Restart(s);
  s.Seconds(3.2f);
  EXPECT_EQ(Currency::GetAmount(1001), diamonds + 50);
  EXPECT_TRUE(InputOn(s));
}

TEST(RoomReplay, AHistoryWithoutTrashOrWithoutFurnitureEndsCleanly) {
  RoomScene s;
  StoreFinishedFirstChapter();
  Currency::Init();
  s.Open();
  RoomView& v = *s.view;
  // Only clothing and task entries: nothing pops in, the awards open after the 0.6 s of intervals.
  v.PlayFurnitureAnim({0, 0});
  s.Seconds(0.55f);
  EXPECT_FALSE(ViewManager::IsOpenView(GetRewardView::kPath));
  s.Seconds(0.1f);
  EXPECT_TRUE(ViewManager::IsOpenView(GetRewardView::kPath));
  // The lamp's dirt is a cobweb without trash: the sweep has nothing to time fades by, so the dirt
  // stays until the end, where it is destroyed.
  ViewManager::HideView(GetRewardView::kPath, true);
  v.PlayFurnitureAnim({101003});
  ASSERT_EQ(v.dirtyObjs[101003].size(), 1u);
  EXPECT_TRUE(v.trash_Objs.empty());
  engine::Image* web = v.dirtyObjs[101003][0]->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
  s.Seconds(1.5f);
  EXPECT_EQ(v.single_time, 0);
  EXPECT_FLOAT_EQ(web->color().a, 1);
  s.Seconds(1.0f);
  EXPECT_TRUE(v.dirtyObjs.empty() || v.dirtyObjs[101003].empty());
  EXPECT_TRUE(InputOn(s));
}
