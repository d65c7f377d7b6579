// The home screen, headless: the launch of a player with progress (three songs won) to the home
// screen drawn, and its idle frames: updated only (game logic, tweens, layout and raycasts), with the
// heap allocations per frame counted by the operator new below, and rasterised into the surface.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "alloc_counter.h"
#include "engine/device/log.h"
#include "home_driver.h"

namespace {

using homebench::Folder;
using homebench::Home;
using homebench::Prepare;
namespace fs = homebench::fs;

void BM_LaunchWithProgressToHome(benchmark::State& state) {
  engine::Log::SetEcho(false);
  fs::path dir = Folder("quill_home_launch_");
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Prepare(dir);
    state.ResumeTiming();
    Home home(dir, true);
    if (!home.Launch()) state.SkipWithError("the home screen did not open");
    frames = home.frames;
  }
  state.counters["frames"] = frames;
  fs::remove_all(dir);
}
BENCHMARK(BM_LaunchWithProgressToHome)->Unit(benchmark::kMillisecond);

// Idle frames of the home screen after its entry has settled.
void HomeFrames(benchmark::State& state, bool display) {
  engine::Log::SetEcho(false);
  fs::path dir = Folder(display ? "quill_home_drawn_" : "quill_home_frame_");
  Prepare(dir);
  {
    Home home(dir, display);
    if (!home.Launch()) {
      state.SkipWithError("the home screen did not open");
      return;
    }
    for (int i = 0; i < 180; ++i) home.eng.Step(1 / 60.0);  // fades, the launch queue, the first ticks
    std::vector<double> times;
    times.reserve(1 << 16);
    long long allocations = 0;
    for (auto _ : state) {
      tCounting = true;
      long long before = gAllocations.load();
      auto t0 = std::chrono::steady_clock::now();
      home.eng.Step(1 / 60.0);
      auto t1 = std::chrono::steady_clock::now();
      tCounting = false;
      allocations += gAllocations.load() - before;
      times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    state.counters["median_ms"] = Percentile(times, 0.5);
    state.counters["p99_ms"] = Percentile(times, 0.99);
    state.counters["allocs_per_frame"] =
        times.empty() ? 0 : static_cast<double>(allocations) / static_cast<double>(times.size());
  }
  fs::remove_all(dir);
}

void BM_HomeFrameIdle(benchmark::State& state) { HomeFrames(state, false); }
BENCHMARK(BM_HomeFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_HomeFrameIdleDrawn(benchmark::State& state) { HomeFrames(state, true); }
BENCHMARK(BM_HomeFrameIdleDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
