// The game in a real window, as on a desktop without a GPU (scripts/bench runs this under Xvfb): the
// densest chart's song with its audio, played to its end by the bot in real time, frames paced to 60
// a second as the program paces them. Reports the processor cores the process used while the song
// played (CPU time over wall time), its largest resident size then, the longest frame (from one
// frame's start to the next) and the frames per second.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/render/display.h"
#include "play_driver.h"

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_WindowSong(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no X display (scripts/bench runs this under Xvfb)");
    return;
  }
  std::vector<playbench::Chart> charts = playbench::ChartsByDensity();
  if (charts.empty()) {
    state.SkipWithError("no generated chart found");
    return;
  }
  const playbench::Chart& chart = charts.front();
  for (auto _ : state) {
    engine::AudioClipPtr clip = playbench::SongAudio(chart);
    if (!clip) {
      state.SkipWithError(("no audio for " + chart.path).c_str());
      return;
    }
    playbench::Scene scene(false);
    engine::DisplayOptions options;
    std::string error;
    if (!engine::Display::Current().Open(options, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now(), songStart{};
    double cpuStart = 0, worst = 0, worstWork = 0, rss = 0;
    long frames = 0, slow = 0;
    playbench::PlayChart(scene, chart, std::move(clip), [&](bool warm, int, auto& run) {
      Clock::time_point start = Clock::now();
      double interval = std::chrono::duration<double, std::milli>(start - last).count();
      run(std::chrono::duration<double>(start - last).count());
      last = start;
      double work = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (warm) {
        if (frames == 0) {
          songStart = start;
          cpuStart = CpuSeconds();
        } else {
          worst = std::max(worst, interval);
          slow += interval > 25;
        }
        worstWork = std::max(worstWork, work);
        if (frames % 30 == 0) rss = std::max(rss, ResidentMb());
        ++frames;
      }
      // Paced as the program's window loop paces.
      double left = 1.0 / 60 - work / 1000;
      if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    });
    double wall = std::chrono::duration<double>(Clock::now() - songStart).count();
    if (!PianoGameView::Instance || !PianoGameView::Instance->if_success) {
      state.SkipWithError(("the song did not finish: " + chart.path).c_str());
      return;
    }
    state.counters["cores"] = (CpuSeconds() - cpuStart) / wall;
    state.counters["resident_mb"] = std::max(rss, ResidentMb());
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_work_ms"] = worstWork;
    state.counters["frames_over_25ms"] = static_cast<double>(slow);
    state.counters["fps"] = static_cast<double>(frames - 1) / wall;
    state.counters["frames"] = static_cast<double>(frames);
    const char* driver = SDL_GetCurrentVideoDriver();
    state.SetLabel(playbench::fs::path(chart.path).filename().string() + ", " + (driver ? driver : "?") +
                   (engine::Display::Current().framesInMemory() ? ", frames drawn in memory" : ", frames on the GPU"));
  }
}
BENCHMARK(BM_WindowSong)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
