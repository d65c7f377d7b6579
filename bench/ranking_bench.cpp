// The leaderboards: filling a song board from its cached download (gzip JSON of 100 rows read,
// rivals generated and stored, the player's row placed, cut to 30 rows), and the first frame of
// the song leaderboard view drawn headless.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "Base/MyCloudTool.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Music/MusicManager.h"
#include "View/Ranking/RankingManager.h"
#include "engine/device/device.h"
#include "engine/loop/engine_owned.h"
#include "engine/net/gzip.h"
#include "engine/prefs/secure_prefs.h"
#include "play_driver.h"

namespace fs = std::filesystem;
using namespace QuillmereBillboard;

namespace {

// The play benchmarks' scene with the song catalogue, the wallet and the leaderboard service made by
// hand, and song 105's board of this week cached as a download of 100 rows leaves it.
struct Scene {
  playbench::Scene base;
  RankingManager* m = nullptr;
  std::string board;  // the cached song board's path

  explicit Scene(bool display) : base(display) {
    Currency::Init();
    engine::SecurePrefs::SetString("AALabel", "All");
    MusicManager::Init();
    for (int i = 0; i < 200 && !MusicManager::Instance().musicInfoSuccess; ++i) base.eng.Step(1 / 60.0);
    MyCloudTool::Instance().Init();
    m = &engine::EngineOwned<RankingManager, &RankingManager::Instance>::Make();
    MusicModeInfo hard = *MusicManager::Instance().MusicList.at(105).hardMode;
    hard.SetUnlock(true);
    hard.SetWeekPoint(1234);
    LevelBillboard b;
    for (int i = 0; i < 100; ++i) {
      LevelBillboardData row;
      row.userInfo->UserID = "player-" + std::to_string(i);
      row.userInfo->UserName = "Player " + std::to_string(i);
      row.userInfo->Country = "DE";
      row.userInfo->Head = "8003";
      row.SongInfo->Point = 5000 - i * 40;
      row.SongInfo->Stars = 3;
      b.Billboard.push_back(row);
    }
    board = engine::Device::persistentDataPath() + "/singleRankingList/105/Week/ThisWeek/billboard";
    fs::create_directories(fs::path(board).parent_path());
    const std::string json = ToJson(b);
    auto gz = engine::Gzip(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
    std::ofstream(board, std::ios::binary)
        .write(reinterpret_cast<const char*>(gz.data()), static_cast<std::streamsize>(gz.size()));
    RankingManager::NoteBoardFetched(board);
  }
  ~Scene() { base.eng.workers().WaitIdle(); }
};

void BM_FillSongBoardFromCache(benchmark::State& state) {
  Scene scene(false);
  int rows = 0;
  for (auto _ : state) {
    scene.m->DownloadSingleRankingList(105, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
    rows = scene.m->GetSingleWeekRankInfoCount();
  }
  if (rows != 30 || scene.m->selfLevelWeekDataIndex < 0) state.SkipWithError("the board was not filled");
  state.counters["rows"] = rows;
}
BENCHMARK(BM_FillSongBoardFromCache)->Unit(benchmark::kMillisecond);

void BM_SongBoardViewFirstFrameDrawn(benchmark::State& state) {
  Scene scene(true);
  scene.m->DownloadSingleRankingList(105, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
  // Templates, sprites and glyphs made once, as after the first opening.
  ViewManager::OpenView(ViewType::SingleRankView, std::make_shared<IntArg>(105));
  scene.base.eng.Step(1 / 60.0);
  ViewManager::HideView(ViewType::SingleRankView);
  for (int i = 0; i < 30; ++i) scene.base.eng.Step(1 / 60.0);
  for (auto _ : state) {
    ViewManager::OpenView(ViewType::SingleRankView, std::make_shared<IntArg>(105));
    scene.base.eng.Step(1 / 60.0);
    state.PauseTiming();
    ViewManager::HideView(ViewType::SingleRankView);
    for (int i = 0; i < 30; ++i) scene.base.eng.Step(1 / 60.0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SongBoardViewFirstFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
