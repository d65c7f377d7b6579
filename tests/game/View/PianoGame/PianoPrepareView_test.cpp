// The prepare overlay: what it shows and stores, the warning before a level of grade 3, the start
// gate, the start animation handing over to the play, the first-play panel and the Normal/Hard
// switch.
#include "View/PianoGame/PianoPrepareView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "Tool/ClickEffect.h"
#include "View/PianoGame/EnergyPanel.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/ui/text.h"
#include "game/View/PianoGame/overlay_scene.h"

namespace {

using overlaytest::OverlayScene;

// Returns a copy of the level's normal record. The setters called on such a temporary below still
// reach the overlay, because the values live in the prefs store under keys such as
// 104_1_fullperfect and not in the object. The pointer is not checked, so the level must exist in
// the music list.
MusicModeInfo Normal(int level) { return *MusicManager::Instance().LevelIdToMusicInfo(level).modeInfo; }

// Builds a new scene for each test. The log is held by a shared_ptr, so the scene's recorder and
// the test look at the same list of entries.
struct PrepareOverlay : ::testing::Test {
  std::unique_ptr<OverlayScene> scene;
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  void SetUp() override { scene = std::make_unique<OverlayScene>(); }
  static PianoPrepareView* P() { return OverlayScene::Prepare(); }
  // Matches whole entries: an event with an argument is logged as "name:argument", as in
  // enter_new_level:104_1, and one without as the bare name.
  int Count(const std::string& entry) { return int(std::count(log->begin(), log->end(), entry)); }
};

TEST_F(PrepareOverlay, ShowingStoresTheLevelAndAnnouncesItEvenWhenThePlayerBacksOut) {
  scene->Record("enter_new_level", log);
  // The effect is switched on before the overlay shows, so finding it off afterwards proves that
  // showing the overlay turned it off.
  auto* tap = scene->app->gameObject()->AddComponent<ClickEffect>();
  tap->SetEnable(true);
  scene->EnterGame(104);
  EXPECT_FALSE(tap->enable);  // no tap particles over the play
  // The level is stored by showing alone; no start has been pressed yet. The same check after the
  // return shows that backing out does not undo it.
  EXPECT_EQ(engine::SecurePrefs::GetInt(PianoPrepareView::kLastPlayedKey), 104);
  EXPECT_EQ(Count("enter_new_level:104_1"), 1);
  EXPECT_EQ(P()->LevelNum->text(), "1-4");
  EXPECT_EQ(P()->MusicName->text(), "Für Elise");
  EXPECT_TRUE(P()->ReturnBtn->gameObject()->activeSelf());
  P()->OnClickReturn();
  scene->Wait(1);
  EXPECT_FALSE(OverlayScene::IsOpen(ViewType::PianoPrepareView));
  EXPECT_FALSE(OverlayScene::IsOpen(ViewType::PianoGameView));
  EXPECT_EQ(engine::SecurePrefs::GetInt(PianoPrepareView::kLastPlayedKey), 104);
}

// Each case writes the mark to the store before the overlay opens, since the overlay takes it from
// there. The text is compared only when the label shows: mark 0 hides it, so what it holds then
// does not matter.
TEST_F(PrepareOverlay, TheComboMarkFollowsTheStoredMark) {
  struct Case {
    int mark;
    bool shown;
    const char* text;
  } cases[] = {{0, false, ""}, {1, true, "All Combo"}, {2, true, "All Perfect"}};
  for (const Case& c : cases) {
    Normal(104).SetFullperfect(c.mark);
    Normal(104).SetScore(500);
    Normal(104).SetStars(2);
    scene->EnterGame(104);
    EXPECT_EQ(P()->AllPerfect->gameObject()->activeSelf(), c.shown) << c.mark;
    if (c.shown) {
      EXPECT_EQ(P()->AllPerfect->text(), c.text);
    }
    // Searched for rather than compared whole, so other words on the label do not matter.
    EXPECT_NE(P()->HighestScore->text().find("500"), std::string::npos);
    // Drops the stored mark of level 104's normal record, so a case leaves none behind.
    engine::SecurePrefs::DeleteKey("104_1_fullperfect");
  }
}

TEST_F(PrepareOverlay, TheHpButtonShowsTheStoredEnergyAndFollowsItsChanges) {
  // Empties the stored energy first, so the texts below are exact: 0 + 17 = 17, 17 + 5 = 22, 22 -
  // 22 = 0. The condition skips the subtraction when there is nothing to take.
  if (int hp = Currency::GetAmount(CurrencyID::Hp); hp > 0) Currency::SubAmount(CurrencyID::Hp, hp);
  Currency::AddAmount(CurrencyID::Hp, 17);
  scene->EnterGame(104);
  ASSERT_TRUE(P()->HpNum);
  EXPECT_TRUE(P()->HpNum->gameObject()->activeInHierarchy());
  EXPECT_EQ(P()->HpNum->text(), "17");
  Currency::AddAmount(CurrencyID::Hp, 5);  // a purchase while the overlay shows
  // No frame runs between the change and this check, so the label must be updated within the
  // currency call itself.
  EXPECT_EQ(P()->HpNum->text(), "22");
  Currency::SubAmount(CurrencyID::Hp, 22);
  EXPECT_EQ(P()->HpNum->text(), "0");
}

// Level 104 appears in both modes because the grade belongs to the mode: its hard version warns
// and its normal one does not. Level 107 warns already in the normal mode.
TEST_F(PrepareOverlay, GradeThreeWarnsHalfASecondAfterShowingInEitherMode) {
  struct Case {
    int level;
    PianoGameMode mode;
    bool warns;
  } cases[] = {{107, PianoGameMode::Main, true},
               {104, PianoGameMode::Hard, true},
               {104, PianoGameMode::Main, false},
               {102, PianoGameMode::Main, false}};
  for (const Case& c : cases) {
    scene->State().PianoGameMode = c.mode;
    scene->State().SetNowSongLevelId(c.level);
    ViewManager::OpenView(ViewType::PianoGameView);
    ViewManager::OpenView(ViewType::PianoPrepareView);
    // The two waits bracket the half second: nothing may show at 0.4 s, and by 0.6 s the warning
    // is there or will not come.
    scene->Wait(0.4f);
    EXPECT_FALSE(OverlayScene::IsOpen(ViewType::HardWarningView)) << c.level;
    scene->Wait(0.2f);
    EXPECT_EQ(OverlayScene::IsOpen(ViewType::HardWarningView), c.warns) << c.level;
    ViewManager::HideView(ViewType::PianoPrepareView);  // hiding takes the warning along
    EXPECT_FALSE(OverlayScene::IsOpen(ViewType::HardWarningView));
  }
}

TEST_F(PrepareOverlay, StartWhileTheSongIsLoadingOnlyTellsTheDownload) {
  // Opens the two views directly and loads no song, so the start button meets a song that is not
  // ready. The overlay must then stay open and the play must not begin.
  scene->State().SetNowSongLevelId(104);
  ViewManager::OpenView(ViewType::PianoGameView);
  ViewManager::OpenView(ViewType::PianoPrepareView);
  P()->OnClickStart();
  scene->Frames(2);
  EXPECT_TRUE(OverlayScene::IsOpen(ViewType::AlertView));
  EXPECT_TRUE(OverlayScene::IsOpen(ViewType::PianoPrepareView));
  EXPECT_FALSE(OverlayScene::Play()->StartPlay);
}

// Follows the start along its timeline. At 0.3 s the overlay still shows and the play has not
// begun; by 0.9 s the overlay is gone and the decision line rests at its place; by 1.3 s the play
// runs with its UI fully opaque.
TEST_F(PrepareOverlay, StartPlaysTheAnimationAndHandsOverToThePlay) {
  scene->EnterGame(104);
  scene->Load({{6000, "light"}}, 20);
  PianoGameView* view = OverlayScene::Play();
  P()->OnClickStart();
  scene->Wait(0.3f);
  EXPECT_TRUE(OverlayScene::IsOpen(ViewType::PianoPrepareView));
  EXPECT_FALSE(view->StartPlay);
  scene->Wait(0.6f);
  EXPECT_FALSE(OverlayScene::IsOpen(ViewType::PianoPrepareView));
  EXPECT_FLOAT_EQ(view->decisionLine->anchoredPosition().y, view->decisionLinePosY);
  scene->Wait(0.4f);
  EXPECT_TRUE(view->StartPlay);
  EXPECT_FLOAT_EQ(view->InGameUI->alpha, 1.f);
}

TEST_F(PrepareOverlay, TheFirstPlayHidesReturnAndOpensTheGuidanceTwoFramesLater) {
  scene->State().SetNowSongLevelId(101);
  ViewManager::OpenView(ViewType::PianoGameView);
  ViewManager::OpenView(ViewType::PianoPrepareView);
  EXPECT_FALSE(P()->ReturnBtn->gameObject()->activeSelf());
  EXPECT_FALSE(P()->modeSwitch->activeSelf());  // the teaching song is played in the normal mode
  // One frame is too early for the guidance. Two more frames follow before it must be open, so the
  // check does not hang on the exact frame within that pair.
  scene->Frame();
  EXPECT_FALSE(OverlayScene::IsOpen(ViewType::NewPlayerLeadingPanel));
  scene->Frame();
  scene->Frame();
  EXPECT_TRUE(OverlayScene::IsOpen(ViewType::NewPlayerLeadingPanel));
}

TEST_F(PrepareOverlay, TheHardSwitchSetsTheModeRefreshesThePlayAndAnnouncesIt) {
  scene->Record("ChangeModeToHard", log);
  scene->EnterGame(104);
  PianoGameView* view = OverlayScene::Play();
  ASSERT_TRUE(P()->modeSwitch->activeSelf());
  EXPECT_FALSE(view->EnergyPanel->gameObject()->activeSelf());
  EXPECT_EQ(P()->DifficultyText->text(), "Normal");

  // Pressed through the button's own event, so the wiring of the button is tested along with the
  // mode change.
  P()->hardBtn->buttonMsg->Invoke();
  scene->Frames(2);
  EXPECT_EQ(scene->State().PianoGameMode, PianoGameMode::Hard);
  EXPECT_EQ(Count("ChangeModeToHard"), 1);
  EXPECT_TRUE(view->EnergyPanel->gameObject()->activeSelf());  // the play refreshed for the hard mode
  EXPECT_EQ(P()->DifficultyText->text(), "Hard");
  EXPECT_TRUE(OverlayScene::IsOpen(ViewType::PianoPrepareView));
  // Together with the two frames above this passes the half second after which a grade 3 level
  // warns.
  scene->Wait(0.6f);
  EXPECT_TRUE(OverlayScene::IsOpen(ViewType::HardWarningView));

  P()->normalBtn->buttonMsg->Invoke();
  scene->Frames(2);
  EXPECT_EQ(scene->State().PianoGameMode, PianoGameMode::Main);
  // Still 1: going back to the normal mode does not raise the event again.
  EXPECT_EQ(Count("ChangeModeToHard"), 1);
  EXPECT_FALSE(view->EnergyPanel->gameObject()->activeSelf());
  // The warning opened for the hard mode must go away with the switch back, although the overlay
  // itself is still in use.
  EXPECT_FALSE(OverlayScene::IsOpen(ViewType::HardWarningView));
  EXPECT_EQ(P()->DifficultyText->text(), "Normal");
}

TEST_F(PrepareOverlay, TheModeCannotChangeOnceTheSongRuns) {
  scene->EnterGame(104);
  scene->Load({{6000, "light"}}, 20);
  P()->OnClickStart();
  scene->Wait(1.2f);
  ASSERT_TRUE(OverlayScene::Play()->StartPlay);
  // Calls the method directly, since the overlay and its buttons are gone by now. The refusal must
  // therefore come from SelectMode itself and not from a hidden button.
  P()->SelectMode(PianoGameMode::Hard);
  EXPECT_EQ(scene->State().PianoGameMode, PianoGameMode::Main);
}

}  // namespace
