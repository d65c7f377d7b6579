// A play frame of the densest generated chart, headless: spawning, tiles, judgement (a bot presses
// every tile at its moment), the score bar and the tweens, with the UI's layout and raycasts. Reports
// the median and p99 of a frame, the same at the moment with the most live tiles, the heap
// allocations per frame after the first second of the song (frame_times.h) and
// the tiles the pools had to make after it. The stress chart plays ten times the notes per second
// of the densest generated chart the same way.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "frame_times.h"
#include "play_driver.h"

namespace {

// The stress chart: the generated chart with the most notes per second, its events (holds included)
// ten times as close and played ten times over in its own length, so ten times the notes per second.
bool StressChart(playbench::Chart* out, std::string* why) {
  std::vector<playbench::Chart> charts = playbench::ChartsByDensity();
  if (charts.empty()) {
    *why = "no generated chart found";
    return false;
  }
  const playbench::Chart& base = *std::max_element(
      charts.begin(), charts.end(), [](const auto& a, const auto& b) { return a.notesPerSecond < b.notesPerSecond; });
  nlohmann::json events = nlohmann::json::parse(base.text);
  double first = events.front().at("time").get<double>(), last = events.back().at("time").get<double>();
  double gap = last - first;
  for (size_t i = 1; i < events.size(); ++i) {
    double d = events[i].at("time").get<double>() - events[i - 1].at("time").get<double>();
    if (d > 0) gap = std::min(gap, d);
  }
  nlohmann::json stress = nlohmann::json::array();
  for (int k = 0; k < 10; ++k) {
    double offset = first + k * ((last - first) / 10 + gap / 10);
    for (const nlohmann::json& e : events) {
      nlohmann::json copy = e;
      copy["time"] = std::round((offset + (e.at("time").get<double>() - first) / 10) * 10) / 10;
      stress.push_back(std::move(copy));
    }
  }
  out->path = "stress of " + playbench::fs::path(base.path).filename().string();
  out->text = stress.dump();
  if (!playbench::MeasureChart(*out)) {
    *why = "the stress chart does not read";
    return false;
  }
  out->path += " (" + std::to_string(static_cast<int>(std::lround(base.notesPerSecond))) + " -> " +
               std::to_string(static_cast<int>(std::lround(out->notesPerSecond))) + " notes/s)";
  return true;
}

// Plays the chart to its end and reports the frames after the music's first second.
void PlaySong(benchmark::State& state, const playbench::Chart& chart, bool display) {
  playbench::Scene scene(display);
  FrameTimes frames(60 * 600);
  std::vector<int> live;
  live.reserve(60 * 600);
  long long madeBefore = -1, madeAfter = 0;
  int most = playbench::PlayChart(scene, chart, playbench::Silence(chart), [&](bool warm, int tiles, auto& run) {
    if (!warm) return run();
    if (madeBefore < 0) madeBefore = static_cast<long long>(ObjectPool::MadeCount());
    frames.Time([&] { run(); });
    madeAfter = static_cast<long long>(ObjectPool::MadeCount());
    live.push_back(tiles);
  });
  if (!PianoGameView::Instance || !PianoGameView::Instance->if_success) {
    int misses = StarLinePanel::Instance ? StarLinePanel::Instance->missCount : 0;
    state.SkipWithError(("the song did not finish: " + chart.path + ", " + std::to_string(misses) + " misses after " +
                         std::to_string(frames.ms.size()) + " frames")
                            .c_str());
    return;
  }
  std::vector<double> dense;
  for (size_t i = 0; i < frames.ms.size(); ++i)
    if (live[i] >= most * 9 / 10) dense.push_back(frames.ms[i]);
  frames.Report(state);
  state.counters["dense_median_ms"] = Percentile(dense, 0.5);
  state.counters["dense_p99_ms"] = Percentile(dense, 0.99);
  state.counters["dense_frames"] = static_cast<double>(dense.size());
  state.counters["max_live_tiles"] = most;
  state.counters["pool_growth"] = madeBefore < 0 ? 0 : static_cast<double>(madeAfter - madeBefore);
  state.counters["notes_per_second"] = chart.notesPerSecond;
  state.counters["perfects"] = StarLinePanel::Instance ? StarLinePanel::Instance->perfectCount : 0;
  state.counters["misses"] = StarLinePanel::Instance ? StarLinePanel::Instance->missCount : 0;
  state.SetLabel(playbench::fs::path(chart.path).filename().string());
}

void PlayDensest(benchmark::State& state, bool display) {
  std::vector<playbench::Chart> charts = playbench::ChartsByDensity();
  if (charts.empty()) {
    state.SkipWithError("no generated chart found");
    return;
  }
  PlaySong(state, charts.front(), display);
}

void BM_PlayFrameDensestChart(benchmark::State& state) {
  for (auto _ : state) PlayDensest(state, false);
}
BENCHMARK(BM_PlayFrameDensestChart)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same song with every frame also rasterised into the headless surface.
void BM_PlayFrameDensestChartDrawn(benchmark::State& state) {
  for (auto _ : state) PlayDensest(state, true);
}
BENCHMARK(BM_PlayFrameDensestChartDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);

// The stress chart, headless without drawing: every frame after the music's first second is timed.
void BM_PlayFrameStressChart(benchmark::State& state) {
  for (auto _ : state) {
    playbench::Chart chart;
    std::string why;
    if (!StressChart(&chart, &why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    PlaySong(state, chart, false);
  }
}
BENCHMARK(BM_PlayFrameStressChart)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
