// A whole run headless, in one process: a player with progress launches to the home screen drawn (the
// process CPU time of that is the "launch to the home screen" row), opens the shop and a song's
// leaderboard from there, then plays the densest charts of three different songs end to end with their
// own audio, every frame drawn, while the launched game stays in memory. scripts/bench runs it under
// /usr/bin/time -v for its peak resident size; the counters also report it (getrusage).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Event/IArg.h"
#include "engine/device/log.h"
#include "home_driver.h"
#include "play_driver.h"

namespace {

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double PeakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Steps `frames` frames of 1/60 s; false when `view` is not open at the end.
bool Show(homebench::Home& game, const char* view, int frames) {
  for (int i = 0; i < frames; ++i) game.eng.Step(1 / 60.0);
  game.eng.workers().WaitIdle();
  return ViewManager::IsOpenView(view);
}

void BM_WholeRun(benchmark::State& state) {
  engine::Log::SetEcho(false);
  std::vector<playbench::Chart> charts = playbench::ChartsByDensity();
  std::vector<const playbench::Chart*> chosen;
  std::set<std::string> songs;
  for (const auto& c : charts)
    if (chosen.size() < 3 && songs.insert(playbench::SongOf(c)).second) chosen.push_back(&c);
  if (chosen.size() < 3) {
    state.SkipWithError("fewer than three generated songs");
    return;
  }
  homebench::fs::path dir = homebench::Folder("quill_whole_run_");
  homebench::Prepare(dir);
  double launchMs = 0, homeMb = 0;
  int launchFrames = 0;
  long long songFrames = 0;
  for (auto _ : state) {
    double cpu0 = ProcessCpuMs();
    homebench::Home game(dir, true);
    if (!game.Launch()) {
      state.SkipWithError("the home screen did not open");
      return;
    }
    launchMs = ProcessCpuMs() - cpu0;
    launchFrames = game.frames;
    if (!Show(game, ViewType::MainView, 120)) {
      state.SkipWithError("the home screen closed");
      return;
    }
    ViewManager::OpenView(ViewType::ShopView);
    if (!Show(game, ViewType::ShopView, 90)) {
      state.SkipWithError("the shop did not open");
      return;
    }
    ViewManager::HideView(ViewType::ShopView);
    ViewManager::OpenView(ViewType::SingleRankView, std::make_shared<IntArg>(101));
    if (!Show(game, ViewType::SingleRankView, 90)) {
      state.SkipWithError("the leaderboard did not open");
      return;
    }
    ViewManager::HideView(ViewType::SingleRankView);
    Show(game, ViewType::MainView, 30);
    homeMb = PeakResidentMb();
    // The songs play in a play scene of their own while the launched game stays in memory.
    for (const playbench::Chart* chart : chosen) {
      engine::AudioClipPtr clip = playbench::SongAudio(*chart);
      if (!clip) {
        state.SkipWithError(("no audio for " + chart->path).c_str());
        return;
      }
      playbench::Scene scene(true);
      playbench::PlayChart(scene, *chart, std::move(clip), [&](bool, int, auto& run) {
        run();
        ++songFrames;
      });
      if (!PianoGameView::Instance || !PianoGameView::Instance->if_success) {
        state.SkipWithError(("the song did not finish: " + chart->path).c_str());
        return;
      }
    }
  }
  state.counters["launch_cpu_ms"] = launchMs;
  state.counters["launch_frames"] = launchFrames;
  state.counters["song_frames"] = static_cast<double>(songFrames);
  state.counters["home_peak_mb"] = homeMb;
  state.counters["peak_rss_mb"] = PeakResidentMb();
  homebench::fs::remove_all(dir);
}
BENCHMARK(BM_WholeRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
