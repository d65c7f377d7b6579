// The gate before a song: a chart that cannot be played, a level the catalogue does not hold and a
// song whose loads keep failing all end in the load-failed word and no song, with bounded retries
// that never run two at a time; an event the music has left behind still spawns, and a chart denser
// than a frame spawns its tiles in time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "Config/WordConfig.h"
#include "View/Other/AlertView.h"
#include "engine/assets/atomic_write.h"
#include "engine/device/device.h"
#include "engine/device/private_file.h"
#include "engine/device/settings.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/ui/text.h"
#include "game/View/Music/loopback_song_server.h"
#include "game/View/PianoGame/play_bot.h"
#include "game/View/PianoGame/play_scene.h"

using playtest::Note;

namespace {

std::string ShownAlert() {
  auto* alert = dynamic_cast<AlertView*>(ViewManager::GetView(AlertView::kPath));
  if (!alert || !ViewManager::IsOpenView(AlertView::kPath) || !alert->text) return "";
  return alert->text->text();
}

struct PlayGate : ::testing::Test {
  playtest::PlayScene scene;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.eng.workers().WaitIdle();
      scene.Step();
    }
  }
  // Presses start: false, with the toast's word.
  std::string RefusedStart(PianoGameView* v) {
    EXPECT_FALSE(v->CheckCouldStart());
    Frames(2);
    v->OnPlaying(-1);
    Frames(10);
    EXPECT_FALSE(v->StartPlay);
    EXPECT_TRUE(scene.Tiles().empty());
    return ShownAlert();
  }
};

}  // namespace

TEST_F(PlayGate, AnUnplayableChartTellsTheLoadFailedAndNeverStarts) {
  PianoGameView* v = scene.Open(9901);
  const std::string failed = WordConfig::GetValue("Tips_LoadFailed");
  for (const char* chart : {"[]", R"([{"time":0,"pressKey":"light"},{"time":900,"pressKey":"tag01"}])"}) {
    SCOPED_TRACE(chart);
    v->OnRefresh();
    v->SetJson(chart);
    v->SetClip(playtest::Silence(5));
    EXPECT_EQ(RefusedStart(v), failed);
  }
}

TEST_F(PlayGate, ALevelTheCatalogueDoesNotHoldTellsTheLoadFailedAfterItsRetries) {
  scene.BuildCatalogue();
  engine::Device::SetInternetReachability(2);
  engine::SecurePrefs::SetString("AALabel", "All");
  PianoGameView* v = scene.Open(987654);
  Frames(120);
  EXPECT_FALSE(v->hasRhythms);
  EXPECT_EQ(RefusedStart(v), WordConfig::GetValue("Tips_LoadFailed"));
}

TEST_F(PlayGate, FailingLoadsRetryABoundedNumberOfTimesOnePassAtATime) {
  std::filesystem::path empty = scene.data / "empty-song-server";
  std::filesystem::create_directories(empty);
  LoopbackSongServer server(empty);  // every answer is 404
  engine::Settings::SetString("SongServerBase", server.Base());
  scene.BuildCatalogue();
  engine::Device::SetInternetReachability(2);
  engine::SecurePrefs::SetString("AALabel", "All");
  PianoGameView* v = scene.Open(105);
  // Still downloading: the start only tells so.
  EXPECT_EQ(RefusedStart(v), WordConfig::GetValue("Tips_downloading"));
  Frames(600);
  int afterFirstPass = server.TotalRequests();
  EXPECT_GT(afterFirstPass, 1);
  EXPECT_FALSE(v->hasRhythms);
  // The retries are bounded; then the gate says the load failed, and two presses at once start a
  // single new pass (the first load's two requests are not repeated).
  Frames(600);
  EXPECT_EQ(server.TotalRequests(), afterFirstPass);
  EXPECT_FALSE(v->CheckCouldStart());
  EXPECT_EQ(ShownAlert(), WordConfig::GetValue("Tips_LoadFailed"));
  EXPECT_FALSE(v->CheckCouldStart());
  EXPECT_EQ(ShownAlert(), WordConfig::GetValue("Tips_downloading"));  // the pass is under way
  Frames(600);
  EXPECT_EQ(server.TotalRequests() - afterFirstPass, afterFirstPass - 2);
  EXPECT_FALSE(v->hasRhythms);
}

namespace {
const std::filesystem::path kSongServerFolder = std::filesystem::path(QUILL_BINARY_DIR) / "generated" / "songserver";

// The server path of a song file: its address less the server's base.
std::string ServerPath(const std::string& address, const LoopbackSongServer& server) {
  return "/" + address.substr(server.Base().size());
}
}  // namespace

TEST_F(PlayGate, AChartTheServerDoesNotHaveTellsTheLoadFailedAndLogsTheStatus) {
  LoopbackSongServer server(kSongServerFolder);
  engine::Settings::SetString("SongServerBase", server.Base());
  scene.BuildCatalogue();
  engine::Device::SetInternetReachability(2);
  engine::SecurePrefs::SetString("AALabel", "All");
  std::shared_ptr<MusicJsonInfo> chart = MusicManager::Instance().GetJsonInfo("105");
  ASSERT_TRUE(chart);
  server.SetRule(ServerPath(chart->HttpPath, server), {LoopbackSongServer::Mode::Status, 404, ""});
  PianoGameView* v = scene.Open(105);
  Frames(600);
  EXPECT_FALSE(v->hasRhythms);
  EXPECT_TRUE(v->level_use_clip) << "the audio is there; only the chart is missing";
  EXPECT_EQ(RefusedStart(v), WordConfig::GetValue("Tips_LoadFailed"));
  EXPECT_TRUE(engine::Log::Contains(chart->HttpPath + ": HTTP 404"));
}

TEST_F(PlayGate, ACutSongTellsTheLoadFailedAndIsNeitherPlayedNorCached) {
  LoopbackSongServer server(kSongServerFolder);
  engine::Settings::SetString("SongServerBase", server.Base());
  scene.BuildCatalogue();
  engine::Device::SetInternetReachability(2);
  engine::SecurePrefs::SetString("AALabel", "All");
  const MusicInfo level = MusicManager::Instance().LevelIdToMusicInfo(105);
  std::shared_ptr<MusicClipInfo> audio = MusicManager::Instance().GetClipInfo(level.musicId);
  ASSERT_TRUE(audio);
  // The whole answer of a file cut to half its length.
  const std::string path = ServerPath(audio->HttpPath, server);
  std::string whole = *engine::ReadWholeFile(kSongServerFolder / path.substr(1));
  server.SetRule(path, {LoopbackSongServer::Mode::Body, 200, whole.substr(0, whole.size() / 2)});
  PianoGameView* v = scene.Open(105);
  Frames(600);
  EXPECT_TRUE(v->hasRhythms);
  EXPECT_FALSE(v->level_use_clip);
  EXPECT_EQ(RefusedStart(v), WordConfig::GetValue("Tips_LoadFailed"));
  EXPECT_TRUE(engine::Log::Contains("is cut"));
  EXPECT_FALSE(std::filesystem::exists(audio->CachePath));
  EXPECT_EQ(scene.Bar().point, 0);
  Frames(300);  // the retry pass the press started gives up too
  // A cut copy left in the cache by an earlier run is found and deleted, then the whole song plays.
  std::filesystem::create_directories(std::filesystem::path(audio->CachePath).parent_path());
  engine::WriteFileAtomic(audio->CachePath, whole.substr(0, whole.size() / 3));
  server.ClearRule(path);
  v->OnRefresh();
  Frames(600);
  EXPECT_TRUE(v->level_use_clip);
  EXPECT_GT(v->level_use_clip->length(), 40.f);
  EXPECT_EQ(*engine::ReadWholeFile(audio->CachePath), whole);
  EXPECT_TRUE(v->CheckCouldStart());
}

TEST_F(PlayGate, AnEventTheMusicLeftBehindSpawnsAtOnceAndTheRestFollow) {
  std::vector<Note> notes;
  for (int i = 0; i < 30; ++i) notes.push_back({1000 + 500 * i, "light"});
  PianoGameView* v = scene.Open(9901);
  scene.Load(notes, 20);
  scene.Start();
  for (int i = 0; i < 60 * 4 && !scene.Music()->isPlaying(); ++i) scene.Step();
  ASSERT_TRUE(scene.Music()->isPlaying());
  // A stall: the music is more than initMinTime past the next event.
  size_t left = v->RemainingRhythms();
  ASSERT_GT(left, 20u);
  float next = (1000 + 500 * (30 - static_cast<int>(left))) / 1000.f;
  scene.Music()->set_time(next + v->initMinTime + 0.5f);
  scene.Step();
  EXPECT_EQ(v->RemainingRhythms(), left - 1);  // at once
  // The scroll follows the music: the next frame spawns every event whose tile is then in view or
  // past it, and what is left would come into view later.
  scene.Step();
  size_t after = v->RemainingRhythms();
  EXPECT_LT(after, left - 2);
  for (size_t i = v->rhythms.size() - after; i < v->rhythms.size(); ++i)
    EXPECT_FALSE(v->DueInView(v->rhythms[i], 1 / 60.f)) << i;
  EXPECT_GE(scene.Bar().missCount, 1);  // what the music passed counts as missed
}

TEST_F(PlayGate, AChartDenserThanOneEventAFrameSpawnsEveryTileBeforeItComesIntoView) {
  // Taps 12 ms apart (83 a second) and a hold among them; at 60 frames a second one event a frame
  // falls behind the scroll until tiles appear past the judgement line and are missed.
  std::vector<Note> notes;
  for (int t = 1000; t < 5800; t += 12) {
    if (t == 3004) {
      notes.push_back({t, "tag01"});
      notes.push_back({t += 36, "tag02"});
    } else {
      notes.push_back({t, "light"});
    }
  }
  PianoGameView* v = scene.Open(9901);
  scene.Load(notes, 10);
  scene.Start();
  playtest::PlayBot bot;
  int lateTiles = 0, frames = 0;
  std::vector<engine::Transform*> seen;
  for (; frames < 60 * 12 && !v->if_success && scene.Bar().missCount == 0; ++frames) {
    bot.BeforeFrame();
    scene.Step();
    for (SliderClick* s : scene.Tiles()) {
      if (std::find(seen.begin(), seen.end(), s->transform()) != seen.end()) continue;
      seen.push_back(s->transform());
      // A tile first seen in a frame is still above the judgement line.
      if (scene.Pos(s) < v->decisionLinePosY + v->sliderHeight) ++lateTiles;
    }
    // Tiles leave the layer as they recycle; forget them so a reused one counts again.
    std::erase_if(seen, [](engine::Transform* t) { return !t->gameObject()->activeSelf(); });
  }
  EXPECT_EQ(lateTiles, 0);
  EXPECT_EQ(scene.Bar().missCount, 0);
  EXPECT_EQ(v->RemainingRhythms(), 0u);
  EXPECT_GT(bot.touches, 390);  // every tile touched
}
