// The leaderboards: filling a song board from its cached download (gzip JSON of 100 rows read,
// rivals generated and stored, the player's row placed, cut to 30 rows), and the first frame of
// the song leaderboard view drawn headless.
#include <benchmark/benchmark.h>

#include <memory>

#include "Base/MyCloudTool.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Music/MusicManager.h"
#include "View/Ranking/RankingManager.h"
#include "board_cache.h"
#include "engine/loop/engine_owned.h"
#include "engine/prefs/secure_prefs.h"
#include "play_driver.h"

namespace {

// The play benchmarks' scene with the song catalogue, the wallet and the leaderboard service made by
// hand, and song 105's board of this week cached as a download of 100 rows leaves it.
struct Scene {
  playbench::Scene base;
  RankingManager* m = nullptr;
  bool cached = false;

  explicit Scene(bool display) : base(display) {
    Currency::Init();
    engine::SecurePrefs::SetString("AALabel", "All");
    MusicManager::Init();
    for (int i = 0; i < 200 && !MusicManager::Instance().musicInfoSuccess; ++i) base.eng.Step(1 / 60.0);
    MyCloudTool::Instance().Init();
    m = &engine::EngineOwned<RankingManager, &RankingManager::Instance>::Make();
    cached = benchsetup::CacheSongBoard(105);
  }
  ~Scene() { base.eng.workers().WaitIdle(); }
};

void BM_FillSongBoardFromCache(benchmark::State& state) {
  Scene scene(false);
  if (!scene.cached) {
    state.SkipWithError("no song 105");
    return;
  }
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
  if (!scene.cached) {
    state.SkipWithError("no song 105");
    return;
  }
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
