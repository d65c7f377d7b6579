// End to end: the program starts as it does from the command line (headless, fixed 1/60 s frames,
// a fresh data folder, songs from a loopback HTTP song server), launches to the play with its
// prepare overlay, and bots play: one presses every tile at its moment through the teaching song and
// a song from the server and reaches the settlement with the best record stored; two give up on a
// song, after and before its middle.
#include <gtest/gtest.h>

#include "Config/WordConfig.h"
#include "View/Other/AlertView.h"
#include "engine/ui/text.h"
#include "game/View/PianoGame/play_program.h"

using PlayEndToEnd = playtest::PlayProgramTest;

TEST_F(PlayEndToEnd, PerfectPlaysOfTheFirstSongAndASongFromTheServer) {
  ASSERT_NO_FATAL_FAILURE(StartProgram(true));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(PianoGameManager::Instance->NowSongLevelId(), 101);
  EXPECT_TRUE(PianoGameManager::Instance->NewPlayerModeOpen());
  ASSERT_NO_FATAL_FAILURE(DismissGuidance());
  ASSERT_NO_FATAL_FAILURE(PressStart());
  PlayToSettlement();
  ExpectPerfectRecord(101);
  EXPECT_GT(bot.touches, 20);

  // A level from 104 up comes from the song server.
  bot = playtest::PlayBot();
  OpenLevel(105);
  EXPECT_FALSE(PianoGameManager::Instance->NewPlayerModeOpen());
  ASSERT_NO_FATAL_FAILURE(PressStart());
  PlayToSettlement();
  ExpectPerfectRecord(105);
  // Its chart and its audio came over HTTP.
  EXPECT_EQ(server.Requests("/song05/json/SG005_N.json"), 1);
  EXPECT_EQ(server.Requests("/song05/song05.mp3"), 1);
}

TEST_F(PlayEndToEnd, GivingUpPastTheMiddleGetsOneOfferAndDecliningFails) {
  ASSERT_NO_FATAL_FAILURE(StartProgram(true));
  ASSERT_NO_FATAL_FAILURE(Launch());
  OpenLevel(103);
  ASSERT_NO_FATAL_FAILURE(PressStart());
  PlayThenStop(0.6f);
  // Three lives go, the offer shows; nobody answers it.
  ASSERT_TRUE(Until([] { return View()->misspanel->activeInHierarchy(); }, 60 * 30));
  EXPECT_EQ(View()->life, 0);
  EXPECT_TRUE(View()->has_shown_revive);
  PlayToSettlement();
  EXPECT_FALSE(View()->if_success);
  MusicInfo info = MusicManager::Instance().LevelIdToMusicInfo(103);
  EXPECT_EQ(info.modeInfo->score(), 0);
}

TEST_F(PlayEndToEnd, GivingUpBeforeTheMiddleFailsWithoutAnOffer) {
  ASSERT_NO_FATAL_FAILURE(StartProgram(true));
  ASSERT_NO_FATAL_FAILURE(Launch());
  OpenLevel(104);
  ASSERT_NO_FATAL_FAILURE(PressStart());
  PlayThenStop(0.3f);
  bool offered = false;
  ASSERT_TRUE(Until(
      [&] {
        offered = offered || View()->misspanel->activeInHierarchy();
        return Open(ViewType::SettlementView);
      },
      60 * 60));
  EXPECT_FALSE(offered);
  EXPECT_FALSE(View()->has_shown_revive);
  EXPECT_EQ(StarLinePanel::Instance->missCount, 3);
}

TEST_F(PlayEndToEnd, TheF4WinKeyWorksOnlyInDeveloperBuilds) {
  ASSERT_NO_FATAL_FAILURE(StartProgram(true));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(PressStart());
  Frames(120);
  engine::Input::InjectKeyDown(engine::KeyCode::F4);
  Frame();
  engine::Input::InjectKeyUp(engine::KeyCode::F4);
  bool settled = Until([] { return Open(ViewType::SettlementView); }, 60 * 3);
#ifdef QUILL_DEV_BUILD
  EXPECT_TRUE(settled);
  EXPECT_TRUE(View()->if_success);
  EXPECT_EQ(StarLinePanel::Instance->starCount, 3);
#else
  EXPECT_FALSE(settled);
  EXPECT_FALSE(View()->if_success);
  EXPECT_TRUE(View()->StartPlay);
#endif
}

TEST_F(PlayEndToEnd, AChartTheServerLacksEndsInTheLoadFailedWordOnStart) {
  server.SetRule("/song05/json/SG005_N.json", {LoopbackSongServer::Mode::Status, 404, ""});
  ASSERT_NO_FATAL_FAILURE(StartProgram(true));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(DismissGuidance());
  OpenLevel(105);
  Frames(60 * 10);  // the load and its bounded retries
  EXPECT_FALSE(View()->hasRhythms);
  ASSERT_TRUE(Until([] { return AppManager::inst->eventObj && AppManager::inst->eventObj->activeSelf(); }, 60));
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    TapAt(PianoPrepareView::Instance->startBtn.Get());
    Frames(2);
    auto* alert = dynamic_cast<AlertView*>(ViewManager::GetView(AlertView::kPath));
    ASSERT_TRUE(alert && Open(AlertView::kPath));
    EXPECT_TRUE(alert->gameObject()->activeInHierarchy());
    EXPECT_EQ(alert->text->text(), WordConfig::GetValue("Tips_LoadFailed"));
    EXPECT_FALSE(View()->StartPlay);
    Frames(60 * 5);  // the toast goes; the new retry pass gives up again
  }
  EXPECT_TRUE(engine::Log::Contains("SG005_N.json: HTTP 404"));
}
