#pragma once
// A fixture that starts the real program in-process (app::App: the command line's start-up path) with
// fixed 1/60 s frames, and the steps a player takes from the launch to the settlement.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Base/AppManager.h"
#include "InfoStructures/MusicInfo.h"
#include "Main/AudioManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/MissPanel.h"
#include "View/PianoGame/NewPlayerLeadingPanel.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/PianoPrepareView.h"
#include "View/PianoGame/StarLinePanel.h"
#include "app/app.h"
#include "engine/audio/audio_source.h"
#include "engine/device/log.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "game/View/Music/loopback_song_server.h"
#include "game/View/PianoGame/key_bot.h"
#include "game/View/PianoGame/play_bot.h"

namespace playtest {

namespace fs = std::filesystem;

inline const fs::path kSongServer = fs::path(QUILL_BINARY_DIR) / "generated" / "songserver";

// The program as the command line starts it, on a fresh data folder whose settings point the song
// server at a loopback HTTP server, with a bot that plays every tile at its moment by touch (`bot`)
// and one that plays on the keys (`keys`, idle until its `playing` is set).
struct PlayProgramTest : ::testing::Test {
  LoopbackSongServer server{kSongServer};
  fs::path root;
  std::unique_ptr<app::App> program;
  playtest::PlayBot bot;
  playtest::KeyBot keys = Idle();
  static playtest::KeyBot Idle() {
    playtest::KeyBot k;
    k.playing = false;
    return k;
  }

  // Starts the program: headless (undrawn frames), or in a window; `settings` join the song server's.
  void StartProgram(bool headless, const nlohmann::json& settings = nlohmann::json::object()) {
    engine::Log::SetEcho(false);
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/quillmere-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    nlohmann::json all = settings;
    all["SongServerBase"] = server.Base();
    std::ofstream(root / "settings.json") << all.dump();
    app::AppOptions options;
    options.headless = headless;
    options.device = {root / "data", root / "settings.json"};
    program = std::make_unique<app::App>(options);
    ASSERT_EQ(program->Start(), 0);
    // Software-drawn frames cost tens of milliseconds each; headless songs run undrawn, the scene is
    // the same.
    if (headless) engine::Display::Current().Close();
  }
  void TearDown() override {
    if (program) {
      EXPECT_EQ(program->Finish(), 0);
    }
    program.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
    engine::Log::SetEcho(true);
  }

  void Frame() {
    bot.BeforeFrame();
    keys.BeforeFrame();
    program->engine().workers().WaitIdle();
    program->Step(1.0 / 60.0);
  }
  bool Until(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // A tap in the middle of a button, as a finger would give it.
  void TapAt(engine::Transform* t) {
    ASSERT_NE(t, nullptr);
    engine::Vector3 p = t->position();
    engine::Input::InjectPointerDown(1, {p.x, p.y});
    Frame();
    engine::Input::InjectPointerUp(1, {p.x, p.y});
    Frame();
  }
  static PianoGameView* View() { return PianoGameView::Instance; }
  static float MusicTime() { return AudioManager::inst->backMusic->time(); }
  static bool Open(const char* path) { return ViewManager::IsOpenView(path); }

  // The launch to its first view: the play with its prepare overlay, for a fresh player.
  void Launch() {
    ASSERT_TRUE(Until([] { return AppManager::inst && AppManager::inst->loadingsuccess; }, 60 * 30));
    ASSERT_TRUE(Until([] { return Open(PianoGameView::kPath) && Open(PianoPrepareView::kPath); }, 60 * 10));
    EXPECT_FALSE(engine::Log::Contains("template not found"));
  }
  // Opens the play of a level as the song list does.
  void OpenLevel(int level) {
    ViewManager::HideView(PianoPrepareView::kPath);
    ViewManager::HideView(PianoGameView::kPath);
    PianoGameManager::Instance->SetNowSongLevelId(level);
    ViewManager::OpenView(ViewType::EnterGame);
    Frame();
  }
  // The first-play panel: its button turns the page, then closes it.
  void DismissGuidance() {
    ASSERT_TRUE(Until([] { return Open(NewPlayerLeadingPanel::kPath); }, 60 * 5));
    for (int page = 0; page < 2 && Open(NewPlayerLeadingPanel::kPath); ++page) {
      auto* panel = dynamic_cast<NewPlayerLeadingPanel*>(ViewManager::GetView(NewPlayerLeadingPanel::kPath));
      ASSERT_TRUE(panel && panel->btn);
      Frames(30);  // the page's own animation
      TapAt(panel->btn->transform());
    }
    Frames(30);
    EXPECT_FALSE(Open(NewPlayerLeadingPanel::kPath));
  }
  // Presses the overlay's start button once chart and audio are there; the song starts.
  void PressStart() {
    if (Open(NewPlayerLeadingPanel::kPath)) DismissGuidance();  // a fresh player's first song
    ASSERT_TRUE(Until([] { return View() && View()->hasRhythms && View()->level_use_clip; }, 60 * 20));
    ASSERT_NE(PianoPrepareView::Instance, nullptr);
    // A view that opens holds input back for a moment.
    ASSERT_TRUE(Until([] { return AppManager::inst->eventObj && AppManager::inst->eventObj->activeSelf(); }, 60));
    TapAt(PianoPrepareView::Instance->startBtn.Get());
    ASSERT_TRUE(Until([] { return View()->StartPlay; }, 120));
  }
  void PlayToSettlement() {
    ASSERT_TRUE(Until([] { return Open(ViewType::SettlementView); }, 60 * 400));
  }
  void ExpectPerfectRecord(int level) {
    const StarLinePanel& bar = *StarLinePanel::Instance;
    EXPECT_EQ(bar.missCount, 0);
    EXPECT_EQ(bar.greatCount + bar.goodCount, 0);
    EXPECT_EQ(bar.perfectCount, bar.PerfectCombo());
    EXPECT_EQ(bar.starCount, 3);
    int point = bar.point;
    EXPECT_GT(point, 0);
    MusicInfo info = MusicManager::Instance().LevelIdToMusicInfo(level);
    ASSERT_TRUE(info.modeInfo);
    ASSERT_TRUE(Until([&] { return info.modeInfo->score() > 0; }, 60 * 5));
    EXPECT_EQ(info.modeInfo->score(), point);
    EXPECT_EQ(info.modeInfo->stars(), 3);
    EXPECT_EQ(info.modeInfo->fullperfect(), 2);
  }
  // Plays perfectly until the music passes `share` of the song, then touches nothing.
  void PlayThenStop(float share) {
    float length = View()->level_use_clip->length();
    ASSERT_TRUE(
        Until([&] { return AudioManager::inst->backMusic->isPlaying() && MusicTime() > share * length; }, 60 * 300));
    EXPECT_EQ(StarLinePanel::Instance->missCount, 0);
    bot.playing = false;
    bot.LetGo();
  }
};

}  // namespace playtest
