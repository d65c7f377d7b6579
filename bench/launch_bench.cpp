// The launch sequence of a first run, from the start scene to "loading_success", headless.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Base/AppManager.h"
#include "Base/StartScene.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

void BM_LaunchToLoadingSuccess(benchmark::State& state) {
  engine::Log::SetEcho(false);
  fs::path dir = fs::temp_directory_path() / ("quill_launch_bench_" + std::to_string(::getpid()));
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Emptying the folder makes each iteration a first run again; the deletion is kept out of the
    // timing.
    fs::remove_all(dir);
    state.ResumeTiming();
    {
      engine::Engine eng;
      engine::DeviceConfig cfg;
      cfg.dataDir = dir;
      engine::Device::Configure(cfg);
      engine::Prefs::Open();
      StartScene::Build();
      frames = 0;
      // Gives up after 600 frames, ten seconds of game time, so a stuck launch ends in an error.
      while (AppManager::inst && !AppManager::inst->loadingsuccess && frames < 600) {
        eng.Step(1 / 60.0);
        // Background work finishes before the next frame, so the frame count depends less on
        // thread scheduling.
        eng.workers().WaitIdle();
        ++frames;
      }
      if (!AppManager::inst || !AppManager::inst->loadingsuccess)
        state.SkipWithError("no loading_success in 600 frames");
      // Closed while the engine still exists; the engine is destroyed at the end of this block,
      // inside the timed part.
      engine::Prefs::Close();
    }
  }
  state.counters["frames"] = frames;
  fs::remove_all(dir);
}
BENCHMARK(BM_LaunchToLoadingSuccess)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
