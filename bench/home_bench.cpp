// The home screen, headless: the launch of a player with progress (three songs won) to the home
// screen drawn, and its idle frames: updated only (game logic, tweens, layout and raycasts), with the
// heap allocations per frame counted by the operator new below, and rasterised into the surface.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "Base/AppManager.h"
#include "Base/StartScene.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "alloc_counter.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/render/display.h"

namespace fs = std::filesystem;

namespace {

// A data folder whose player has played and won levels 101 to 103 (the launch then opens the home
// screen; the last level played is stored as the play stores it, so no first-play panel opens).
void Prepare(const fs::path& dir) {
  fs::remove_all(dir);
  engine::Engine eng;
  engine::DeviceConfig cfg;
  cfg.dataDir = dir;
  engine::Device::Configure(cfg);
  engine::Prefs::Open();
  for (int level : {101, 102, 103}) {
    engine::SecurePrefs::SetInt(std::to_string(level) + "_0_score", 900);
    engine::SecurePrefs::SetInt(std::to_string(level) + "_0_stars", 3);
    engine::SecurePrefs::SetInt(std::to_string(level) + "_0", 1);
  }
  engine::SecurePrefs::SetInt("104_0", 1);
  engine::SecurePrefs::SetInt("LastPlayedLevel", 103);
  engine::Prefs::Close();
}

struct Home {
  engine::Engine eng;
  int frames = 0;
  explicit Home(const fs::path& dir, bool display) {
    engine::DeviceConfig cfg;
    cfg.dataDir = dir;
    engine::Device::Configure(cfg);
    engine::Prefs::Open();
    if (display) {
      engine::DisplayOptions o;
      o.headless = true;
      std::string err;
      engine::Display::Current().Open(o, &err);
    }
    StartScene::Build();
  }
  ~Home() { engine::Prefs::Close(); }
  bool Launch() {
    while (frames < 900 &&
           !(AppManager::inst && AppManager::inst->loadingsuccess && ViewManager::IsOpenView(ViewType::MainView) &&
             ViewManager::IsOpenView(ViewType::NavigationView))) {
      eng.Step(1 / 60.0);
      eng.workers().WaitIdle();
      ++frames;
    }
    eng.Step(1 / 60.0);  // the home screen drawn once
    return ViewManager::IsOpenView(ViewType::MainView);
  }
};

fs::path Folder(const char* name) {
  return fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
}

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
