// A whole run headless, in one process and one engine, as a player has it: a player with progress
// launches to the home screen drawn (the process CPU time of that is the "launch to the home screen"
// row), opens the shop and a song's leaderboard from there, then goes to the song list and plays
// three songs from it end to end with their own audio, each to its settlement and back, every frame
// drawn. scripts/bench runs it under /usr/bin/time -v for its peak resident size; the counters also
// report it (getrusage).
#include <benchmark/benchmark.h>
#include <time.h>

#include <memory>
#include <string>

#include "Event/IArg.h"
#include "engine/device/log.h"
#include "song_list_driver.h"

namespace {

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Steps `frames` frames; false when `view` is not open at the end.
bool Show(songlist::Player& player, const char* view, int frames) {
  for (int i = 0; i < frames; ++i) player.Frame();
  return ViewManager::IsOpenView(view);
}

void BM_WholeRun(benchmark::State& state) {
  engine::Log::SetEcho(false);
  homebench::PreparedFolder folder("quill_whole_run_");
  double launchMs = 0, homeMb = 0;
  int launchFrames = 0;
  long long songFrames = 0;
  for (auto _ : state) {
    double cpu0 = ProcessCpuMs();
    homebench::Home game(folder.path, true, songlist::NoGuideSettings(folder.path));
    if (!game.Launch()) {
      state.SkipWithError("the home screen did not open");
      return;
    }
    launchMs = ProcessCpuMs() - cpu0;
    launchFrames = game.frames;
    songlist::Player player(game);
    if (!Show(player, ViewType::MainView, 120)) {
      state.SkipWithError("the home screen closed");
      return;
    }
    ViewManager::OpenView(ViewType::ShopView);
    if (!Show(player, ViewType::ShopView, 90)) {
      state.SkipWithError("the shop did not open");
      return;
    }
    ViewManager::HideView(ViewType::ShopView);
    ViewManager::OpenView(ViewType::SingleRankView, std::make_shared<IntArg>(101));
    if (!Show(player, ViewType::SingleRankView, 90)) {
      state.SkipWithError("the leaderboard did not open");
      return;
    }
    ViewManager::HideView(ViewType::SingleRankView);
    Show(player, ViewType::MainView, 30);
    homeMb = songlist::PeakResidentMb();
    long long before = player.frames;
    if (std::string error = player.PlaySongs(); !error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    songFrames = player.frames - before;
  }
  state.counters["launch_cpu_ms"] = launchMs;
  state.counters["launch_frames"] = launchFrames;
  state.counters["song_frames"] = static_cast<double>(songFrames);
  state.counters["home_peak_mb"] = homeMb;
  state.counters["peak_rss_mb"] = songlist::PeakResidentMb();
}
BENCHMARK(BM_WholeRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
