// The home screen, headless: the launch of a player with progress (three songs won) to the home
// screen drawn, and its idle frames: updated only (game logic, tweens, layout and raycasts), with the
// heap allocations per frame counted (frame_times.h), and rasterised into the surface.
#include <benchmark/benchmark.h>

#include "frame_times.h"
#include "home_driver.h"

namespace {

using homebench::Folder;
using homebench::Home;
using homebench::Prepare;
namespace fs = homebench::fs;

void BM_LaunchWithProgressToHome(benchmark::State& state) {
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
BENCHMARK(BM_LaunchWithProgressToHome)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Idle frames of the home screen after its entry has settled.
void HomeFrames(benchmark::State& state, bool display) {
  homebench::PreparedFolder folder(display ? "quill_home_drawn_" : "quill_home_frame_");
  Home home(folder.path, display);
  if (!home.Launch()) {
    state.SkipWithError("the home screen did not open");
    return;
  }
  home.Settle(180);
  FrameTimes frames(1 << 16);
  for (auto _ : state) frames.Time([&] { home.eng.Step(1 / 60.0); });
  frames.Report(state);
}

void BM_HomeFrameIdle(benchmark::State& state) { HomeFrames(state, false); }
BENCHMARK(BM_HomeFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_HomeFrameIdleDrawn(benchmark::State& state) { HomeFrames(state, true); }
BENCHMARK(BM_HomeFrameIdleDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
