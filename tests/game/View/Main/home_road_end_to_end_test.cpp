// End to end: the road of a player past the first songs, with the program started as from the
// command line (headless, fixed 1/60 s frames, a fresh data folder, a loopback song server).
#include <gtest/gtest.h>

#include "View/Main/MainView.h"
#include "View/Main/NavigationView.h"
#include "View/Music/MusicItem.h"
#include "View/Music/MusicListView.h"
#include "View/PianoGame/SettlementView.h"
#include "engine/device/log.h"
#include "game/View/Main/home_road_program.h"

using PlayEndToEndHome = hometest::HomeProgramTest;

namespace {

// The song item of a level among the items the song list shows.
MusicItem* ItemOf(int level) {
  UIView* list = ViewManager::GetView(ViewType::MusicListView);
  if (!list) return nullptr;
  for (MusicItem* item : list->gameObject()->GetComponentsInChildren<MusicItem>(false))
    if (item->_info.levelId == level) return item;
  return nullptr;
}

}  // namespace

TEST_F(PlayEndToEndHome, APlayerWhoHasWonThreeSongsRelaunchesToTheSongListAndTheNextSong) {
  // The settlement's own exits are under test here, not the tutorial that points at one of them.
  ASSERT_NO_FATAL_FAILURE(StartProgram(true, {{"useGuide", false}}));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(WinLevel(101, true));
  // The settlement's song-list exit leads to the song list under the home overlay.
  auto* settlement = dynamic_cast<SettlementView*>(ViewManager::GetView(ViewType::SettlementView));
  ASSERT_NE(settlement, nullptr);
  ASSERT_TRUE(Until([&] { return settlement->canclick; }, 60 * 10));
  ASSERT_NO_FATAL_FAILURE(Tap(ButtonOf(ViewType::SettlementView, "BottomBtn/list")));
  ASSERT_TRUE(Until([] { return Open(ViewType::MusicListView); }, 60));
  EXPECT_TRUE(Open(MainView::kPath));
  EXPECT_TRUE(Open(NavigationView::kPath));
  EXPECT_FALSE(Open(ViewType::SettlementView));
  ASSERT_NO_FATAL_FAILURE(WinLevel(102, false));
  ASSERT_NO_FATAL_FAILURE(WinLevel(103, false));
  int next = MusicManager::Instance().GetNewestSong(0, false);
  EXPECT_EQ(next, 104);

  ASSERT_NO_FATAL_FAILURE(Relaunch(true));
  ASSERT_NO_FATAL_FAILURE(LaunchToFirstView());
  // The home screen: the overlay and the bar, not an empty screen.
  EXPECT_TRUE(Open(MainView::kPath));
  ASSERT_TRUE(Open(NavigationView::kPath));
  ASSERT_NE(NavigationView::Inst, nullptr);
  EXPECT_TRUE(NavigationView::Inst->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Open(PianoGameView::kPath));
  EXPECT_FALSE(engine::Log::Contains("template not found: Prefab/View/Main"));

  // The album tab opens the song list under the overlay; the next song is there and starts.
  ASSERT_NO_FATAL_FAILURE(Tap(ButtonOf(NavigationView::kPath, "rect_album/btn_album")));
  ASSERT_TRUE(Until([] { return Open(ViewType::MusicListView); }, 60));
  EXPECT_EQ(NavigationView::Inst->navigationSelection, NavigationSelection::Album);
  EXPECT_TRUE(Open(MainView::kPath));
  ASSERT_TRUE(Until([&] { return ItemOf(next) != nullptr; }, 120));
  MusicItem* item = ItemOf(next);
  ASSERT_NO_FATAL_FAILURE(Tap(item->transform()->Find("afterunlock/Start")->gameObject()->GetComponent<UIButton>()));
  ASSERT_TRUE(Until([] { return Open(PianoGameView::kPath) && Open(PianoPrepareView::kPath); }, 60));
  EXPECT_EQ(PianoGameManager::Instance->NowSongLevelId(), next);
  EXPECT_FALSE(Open(MainView::kPath));
  EXPECT_FALSE(Open(NavigationView::kPath));
  ASSERT_NO_FATAL_FAILURE(PressStart());
}
