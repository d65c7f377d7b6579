// The pause menu: time scale 0 and the music paused while it shows, the three-second count-down of
// a resume mid-song, no count-down before the music has started, and no pause while a miss holds
// the play.
#include "View/PianoGame/PausePanel.h"

#include <gtest/gtest.h>

#include <memory>

#include "Main/AudioManager.h"
#include "engine/audio/audio_source.h"
#include "engine/loop/time.h"
#include "game/View/PianoGame/overlay_scene.h"

namespace {

using overlaytest::OverlayScene;

struct PauseMenu : ::testing::Test {
  std::unique_ptr<OverlayScene> scene;
  void SetUp() override { scene = std::make_unique<OverlayScene>(); }
  // A song whose first tile comes late, started as the overlay starts it.
  PianoGameView* Running() {
    scene->EnterGame(104);
    ViewManager::HideView(ViewType::PianoPrepareView);
    scene->Load({{9000, "light"}, {9500, "light"}, {10000, "light"}}, 30);
    scene->Start();
    return OverlayScene::Play();
  }
  static PausePanel* Panel() { return PausePanel::Get(); }
  bool MusicPlaying() { return scene->Music()->isPlaying(); }
};

TEST_F(PauseMenu, PausingMidSongFreezesTimeAndResumingCountsThreeSeconds) {
  PianoGameView* view = Running();
  scene->Wait(3);  // past the lead-in: the music runs
  ASSERT_FALSE(view->delayPlaying);
  ASSERT_TRUE(MusicPlaying());
  ASSERT_TRUE(PausePanel::Open());
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_FALSE(MusicPlaying());
  float layer = view->sliderGroup->anchoredPosition().y;
  scene->Wait(2);
  EXPECT_FLOAT_EQ(view->sliderGroup->anchoredPosition().y, layer);  // nothing scrolls

  Panel()->Resume();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(Panel()->gameObject()->activeSelf());
  EXPECT_TRUE(view->if_miss);
  EXPECT_TRUE(view->countObj->activeSelf());
  scene->Wait(2.9f);
  EXPECT_TRUE(view->if_miss);
  EXPECT_FALSE(MusicPlaying());
  scene->Wait(0.2f);
  EXPECT_FALSE(view->if_miss);
  EXPECT_FALSE(view->countObj->activeSelf());
  EXPECT_TRUE(MusicPlaying());
  scene->Wait(0.5f);
  EXPECT_LT(view->sliderGroup->anchoredPosition().y, layer);  // the tiles come down again
}

TEST_F(PauseMenu, ResumingDuringTheLeadInRestoresTimeWithoutACountDown) {
  PianoGameView* view = Running();
  scene->Wait(0.5f);
  ASSERT_TRUE(view->delayPlaying);
  ASSERT_TRUE(PausePanel::Open());
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  Panel()->Resume();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(view->if_miss);
  EXPECT_FALSE(view->countObj->activeSelf());
}

TEST_F(PauseMenu, AMissOrACountDownInProgressKeepsTheMenuShut) {
  PianoGameView* view = Running();
  scene->Wait(3);
  view->if_miss = true;  // a revive offer holds the play
  EXPECT_TRUE(PausePanel::Open());
  EXPECT_FALSE(Panel()->gameObject()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  view->if_miss = false;

  ASSERT_TRUE(PausePanel::Open());
  Panel()->Resume();  // the resume count-down runs
  PausePanel::Open();
  EXPECT_FALSE(Panel()->gameObject()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(PauseMenu, QuitAndRetryRestoreTimeAndLeaveOrReopenThePlay) {
  Running();
  scene->Wait(3);
  ASSERT_TRUE(PausePanel::Open());
  Panel()->Retry();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_TRUE(OverlayScene::IsOpen(ViewType::PianoGameView));
  EXPECT_TRUE(OverlayScene::IsOpen(ViewType::PianoPrepareView));
  EXPECT_FALSE(OverlayScene::Play()->StartPlay);

  ViewManager::HideView(ViewType::PianoPrepareView);
  scene->Load({{9000, "light"}}, 30);
  scene->Start();
  scene->Wait(3);
  ASSERT_TRUE(PausePanel::Open());
  Panel()->Quit();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(OverlayScene::IsOpen(ViewType::PianoGameView));
  EXPECT_FALSE(MusicPlaying());
}

TEST_F(PauseMenu, ButtonsActOnlyWhileClickable) {
  Running();
  scene->Wait(3);
  ASSERT_TRUE(PausePanel::Open());
  Panel()->canClick = false;  // a native advert shows over the menu
  Panel()->resume->buttonMsg->Invoke();
  EXPECT_TRUE(Panel()->gameObject()->activeSelf());
  Panel()->canClick = true;
  Panel()->resume->buttonMsg->Invoke();
  EXPECT_FALSE(Panel()->gameObject()->activeSelf());
}

}  // namespace
