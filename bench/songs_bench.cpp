// Three songs played end to end headless, each with its own decoded audio: the densest charts of three
// different songs, every frame drawn into the headless display. scripts/bench runs this program under
// /usr/bin/time -v for its peak memory; the counters report the frames and the peak resident size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <set>
#include <string>
#include <vector>

#include "play_driver.h"

namespace {

void BM_PlayThreeSongs(benchmark::State& state) {
  std::vector<playbench::Chart> charts = playbench::ChartsByDensity();
  std::vector<const playbench::Chart*> chosen;
  std::set<std::string> songs;
  for (const auto& c : charts) {
    if (chosen.size() < 3 && songs.insert(playbench::SongOf(c)).second) chosen.push_back(&c);
  }
  if (chosen.size() < 3) {
    state.SkipWithError("fewer than three generated songs");
    return;
  }
  long long frames = 0;
  std::string label;
  for (auto _ : state) {
    for (const playbench::Chart* chart : chosen) {
      engine::AudioClipPtr clip = playbench::SongAudio(*chart);
      if (!clip) {
        state.SkipWithError(("no audio for " + chart->path).c_str());
        return;
      }
      playbench::Scene scene(true);
      playbench::PlayChart(scene, *chart, std::move(clip), [&](bool, int, auto& run) {
        run();
        ++frames;
      });
      if (!PianoGameView::Instance || !PianoGameView::Instance->if_success) {
        state.SkipWithError(("the song did not finish: " + chart->path).c_str());
        return;
      }
      label += (label.empty() ? "" : " ") + playbench::fs::path(chart->path).filename().string();
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.SetLabel(label);
}
BENCHMARK(BM_PlayThreeSongs)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
