// Drawn frames of the screens around the play, headless: the program launched as from the command
// line for a player with progress (three songs won) to the home screen, then the home screen idle,
// the shop and a song's leaderboard (its board cached) opened over it. Each frame (logic, layout and
// drawing into the headless surface) after the screen has settled is timed; reports the median and
// p99 of a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "Event/IArg.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Ranking/RankingManager.h"
#include "View/Shop/ShopView.h"
#include "board_cache.h"
#include "frame_times.h"
#include "home_driver.h"

namespace {

constexpr int kFrames = 600;

// The program launched headless with a display to the home screen, over a folder of its own.
struct Program {
  homebench::PreparedFolder folder;
  homebench::Home home;
  explicit Program(const char* name) : folder(name), home(folder.path, true) {}
  bool Launch() {
    if (!home.Launch()) return false;
    home.Settle(180);  // fades, the launch queue, the first ticks
    return ViewManager::IsOpenView(ViewType::MainView);
  }
};

// The program at the home screen; false, with the run skipped, when it did not open.
bool Launched(benchmark::State& state, Program& program) {
  if (program.Launch()) return true;
  state.SkipWithError("the home screen did not open");
  return false;
}

// Times kFrames frames of whatever `program` shows now.
void TimeFrames(benchmark::State& state, Program& program) {
  FrameTimes frames(kFrames);
  for (auto _ : state)
    for (int i = 0; i < kFrames; ++i) frames.Time([&] { program.home.eng.Step(1 / 60.0); });
  frames.Report(state);
}

void BM_DrawnHomeFrame(benchmark::State& state) {
  Program program("quill_drawn_home_");
  if (!Launched(state, program)) return;
  TimeFrames(state, program);
}
BENCHMARK(BM_DrawnHomeFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DrawnShopFrame(benchmark::State& state) {
  Program program("quill_drawn_shop_");
  if (!Launched(state, program)) return;
  ViewManager::OpenView(ShopView::kPath);
  program.home.Settle(120);
  if (!ViewManager::IsOpenView(ShopView::kPath)) {
    state.SkipWithError("the shop did not open");
    return;
  }
  TimeFrames(state, program);
}
BENCHMARK(BM_DrawnShopFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DrawnLeaderboardFrame(benchmark::State& state) {
  Program program("quill_drawn_board_");
  if (!Launched(state, program)) return;
  if (!RankingManager::Instance || !benchsetup::CacheSongBoard(105)) {
    state.SkipWithError("no leaderboards or no song 105");
    return;
  }
  // As after a song: its board of this week loaded (here from the cache), then the view opened.
  RankingManager::Instance->DownloadSingleRankingList(105, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
  ViewManager::OpenView(ViewType::SingleRankView, std::make_shared<IntArg>(105));
  program.home.Settle(120);
  if (!ViewManager::IsOpenView(ViewType::SingleRankView) ||
      RankingManager::Instance->GetSingleWeekRankInfoCount() != 30) {
    state.SkipWithError("the song's leaderboard did not open with its 30 rows");
    return;
  }
  TimeFrames(state, program);
  state.counters["rows"] = RankingManager::Instance->GetSingleWeekRankInfoCount();
}
BENCHMARK(BM_DrawnLeaderboardFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
