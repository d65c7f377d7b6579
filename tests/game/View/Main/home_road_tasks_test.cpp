// End to end: the progression road after the first win — the home screen over room 101, the task
// list, a shortfall routed to the newest song, a clothing task and a furniture task paid with music
// coins and chosen live in the room, the choice shown after a restart, and the end of chapter 101
// with its awards once and the room of chapter 102. The program starts as from the command line
// (headless, fixed 1/60 s frames); the later stages start from a store an earlier session left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "UIList/UIList.h"
#include "View/Main/MainView.h"
#include "View/Main/NavigationView.h"
#include "View/MainTask/MainTask.h"
#include "View/MainTask/MainTaskView.h"
#include "View/PianoGame/SettlementView.h"
#include "View/Room/RoomManager.h"
#include "View/Room/RoomView.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/ui/image.h"
#include "game/View/Main/home_road_program.h"

using engine::SecurePrefs;

namespace {

constexpr const char* kSkin = "Prefab/View/Room/SkinSelectView";
constexpr const char* kBalance = "Prefab/View/Main/CoinBalanceView";

void SetCoins(int n) {
  Currency::SubAmount(CurrencyID::MusicCoin, Currency::GetAmount(CurrencyID::MusicCoin));
  Currency::AddAmount(CurrencyID::MusicCoin, n);
}

// The list path of the pay button of an open task.
std::string PayButton(int taskId) {
  const std::vector<int>& open = MainTask::inst->taskList;
  auto at = std::find(open.begin(), open.end(), taskId);
  return "panel/layout/content/item" + std::to_string(at - open.begin()) + "/purchase";
}

std::string ProgressWithout(int chapter, int lastTask) {
  std::string text;
  for (int id = chapter * 1000 + 1; id < lastTask; ++id) text += std::to_string(id) + ",";
  return text;
}

}  // namespace

struct PlayEndToEndRoad : hometest::HomeProgramTest {
  // From the prepare overlay of the play the launch opened, back to the room under the home overlay.
  void PrepareToRoom() {
    ASSERT_TRUE(Until([] { return Open(PianoPrepareView::kPath); }, 60 * 10));
    ASSERT_NO_FATAL_FAILURE(TapIn(PianoPrepareView::kPath, "TopGroup/ReturnBtn"));
    ASSERT_TRUE(Until([] { return Open(NavigationView::kPath); }, 60 * 2));
    ASSERT_NO_FATAL_FAILURE(TapIn(NavigationView::kPath, "btn_room"));
    ASSERT_TRUE(Until([] { return Open(RoomView::kPath) && Open(MainView::kPath); }, 60 * 2));
    Frames(30);
  }
  void OpenTasks() {
    ASSERT_NO_FATAL_FAILURE(TapIn(MainView::kPath, "rect_task/btn_task_par"));
    ASSERT_TRUE(Until([] { return Open(MainTaskView::kPath); }, 60));
    Frames(20);
  }
  engine::Image* RoomImage(const std::string& key) {
    RoomView* room = RoomView::Instance();
    if (!room) return nullptr;
    auto it = room->allSkinImage.find(key);
    return it == room->allSkinImage.end() ? nullptr : it->second.Get();
  }
};

TEST_F(PlayEndToEndRoad, TheRoadFromTheFirstWinToTheNextChapter) {
  // The player here takes the task road by hand, off the tutorial's path (its own test follows it).
  ASSERT_NO_FATAL_FAILURE(StartProgram(true, {{"useGuide", false}}));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(WinLevel(101, true));
  auto* settlement = dynamic_cast<SettlementView*>(ViewManager::GetView(ViewType::SettlementView));
  ASSERT_TRUE(Until([&] { return settlement->canclick; }, 60 * 10));

  // The settlement leads to the song list under the home overlay; the bar's room button to room 101.
  ASSERT_NO_FATAL_FAILURE(TapIn(ViewType::SettlementView, "BottomBtn/list"));
  ASSERT_TRUE(Until([] { return Open(ViewType::MusicListView) && Open(MainView::kPath); }, 60));
  ASSERT_NO_FATAL_FAILURE(TapIn(NavigationView::kPath, "btn_room"));
  ASSERT_TRUE(Until([] { return Open(RoomView::kPath); }, 60));
  EXPECT_EQ(RoomManager::inst->shownChapter, 101);
  EXPECT_FALSE(Open(ViewType::MusicListView));
  EXPECT_TRUE(Open(MainView::kPath));

  // The task list shows the open tasks; without coins a task opens the shortfall, which plays the
  // newest song.
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  auto* list = dynamic_cast<MainTaskView*>(ViewManager::GetView(MainTaskView::kPath));
  EXPECT_EQ(list->uiList->ItemNum(), MainTask::inst->GetTaskCount());
  int first = MainTask::inst->GetTaskIDByIndex(0);
  SetCoins(0);
  ASSERT_NO_FATAL_FAILURE(TapIn(MainTaskView::kPath, PayButton(first).c_str()));
  ASSERT_TRUE(Until([] { return Open(kBalance); }, 30));
  ASSERT_NO_FATAL_FAILURE(TapIn(kBalance, "panel/PlayBtn"));
  ASSERT_TRUE(Until([] { return Open(PianoGameView::kPath) && Open(PianoPrepareView::kPath); }, 60));
  EXPECT_EQ(PianoGameManager::Instance->NowSongLevelId(), MusicManager::Instance().GetNewestSong(0, false));
  EXPECT_FALSE(MainTask::inst->IsTaskComplete(first));

  // Coins earned: the first task (a clothing item) is paid, and its choice dresses the character.
  ASSERT_NO_FATAL_FAILURE(PrepareToRoom());
  SetCoins(20);
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  ASSERT_NO_FATAL_FAILURE(TapIn(MainTaskView::kPath, PayButton(first).c_str()));
  ASSERT_TRUE(Until([] { return Open(kSkin); }, 120));
  EXPECT_TRUE(MainTask::inst->IsTaskComplete(first));
  EXPECT_LT(Currency::GetAmount(CurrencyID::MusicCoin), 20);
  ASSERT_NO_FATAL_FAILURE(TapIn(kSkin, "panel/btn_Image_2"));
  ASSERT_NO_FATAL_FAILURE(TapIn(kSkin, "panel/btn_ok"));
  ASSERT_TRUE(Until([] { return !Open(kSkin) && Open(NavigationView::kPath); }, 60));
  EXPECT_NE(SecurePrefs::GetString(RoomManager::ClothKey(101)).find("2,"), std::string::npos);

  // Next session: the first batch done, a furniture task offers its variants live in the room.
  ASSERT_NO_FATAL_FAILURE(Relaunch(true, [] {
    SecurePrefs::SetString("taskProgress101", "101001,101002,101003,101004,");
    SecurePrefs::SetInt("taskNextBatchID", 3);
  }));
  ASSERT_NO_FATAL_FAILURE(PrepareToRoom());
  SetCoins(20);
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  const int sofaTask = 101006, sofa = 101001;
  ASSERT_NE(std::find(MainTask::inst->taskList.begin(), MainTask::inst->taskList.end(), sofaTask),
            MainTask::inst->taskList.end());
  ASSERT_NO_FATAL_FAILURE(TapIn(MainTaskView::kPath, PayButton(sofaTask).c_str()));
  ASSERT_TRUE(Until([] { return Open(kSkin); }, 120));
  ASSERT_NO_FATAL_FAILURE(TapIn(kSkin, "panel/btn_Image_1"));
  EXPECT_EQ(*RoomManager::inst->furnitureLayout->find(sofa), 2);
  engine::Image* shown = RoomImage("3");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->gameObject()->activeInHierarchy());
  EXPECT_EQ(shown->sprite(), RoomView::LoadSprite(101, "沙发", 2));
  ASSERT_NO_FATAL_FAILURE(TapIn(kSkin, "panel/btn_ok"));
  ASSERT_TRUE(Until([] { return !Open(kSkin); }, 60));
  EXPECT_NE(SecurePrefs::GetString(RoomManager::FurnitureKey(101)).find("1010012,"), std::string::npos);

  // The choice is shown after a restart.
  ASSERT_NO_FATAL_FAILURE(Relaunch(true));
  ASSERT_NO_FATAL_FAILURE(PrepareToRoom());
  shown = RoomImage("3");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->gameObject()->activeInHierarchy());
  EXPECT_EQ(shown->sprite(), RoomView::LoadSprite(101, "沙发", 2));

  // Every task of chapter 101 but its end done: the end task replays the room and grants the
  // chapter's awards once; the list then offers chapter 102, whose room follows.
  ASSERT_NO_FATAL_FAILURE(Relaunch(true, [] {
    SecurePrefs::SetString("taskProgress101", ProgressWithout(101, 101012));
    SecurePrefs::SetInt("taskNextBatchID", 5);
  }));
  ASSERT_NO_FATAL_FAILURE(PrepareToRoom());
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  ASSERT_EQ(MainTask::inst->GetTaskCount(), 1);
  int diamonds = Currency::GetAmount(CurrencyID::Diamond);
  ASSERT_NO_FATAL_FAILURE(TapIn(MainTaskView::kPath, PayButton(101012).c_str()));
  ASSERT_TRUE(Until([] { return Open(ViewType::GetRewardView); }, 60 * 60));
  Frames(60);
  int granted = Currency::GetAmount(CurrencyID::Diamond) - diamonds;
  EXPECT_GT(granted, 0);
  ViewManager::OnClickViewBack();  // a tap on the reward's back layer closes it
  ASSERT_TRUE(Until([] { return Open(MainTaskView::kPath); }, 60 * 3));
  Frames(20);
  ASSERT_NO_FATAL_FAILURE(TapIn(MainTaskView::kPath, "panel/layout/MainTaskNextItem/purchase"));
  ASSERT_TRUE(Until([] { return MainTask::inst->chapter == 102 && RoomManager::inst->shownChapter == 102; }, 60 * 5));
  ASSERT_TRUE(Until([] { return Open(RoomView::kPath) && RoomView::Instance()->shownChapter == 102; }, 60 * 10));
  EXPECT_EQ(SecurePrefs::GetInt("taskChapter"), 102);

  // Once: a restart in chapter 102 grants nothing again.
  diamonds = Currency::GetAmount(CurrencyID::Diamond);
  ASSERT_NO_FATAL_FAILURE(Relaunch(true));
  ASSERT_NO_FATAL_FAILURE(PrepareToRoom());
  Frames(120);
  EXPECT_EQ(Currency::GetAmount(CurrencyID::Diamond), diamonds);
  EXPECT_EQ(RoomManager::inst->shownChapter, 102);
}
