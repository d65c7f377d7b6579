// A play frame of the densest generated chart, headless: spawning, tiles, judgement (a bot presses
// every tile at its moment), the score bar and the tweens, with the UI's layout and raycasts. Reports
// the median and p99 of a frame, the same at the moment with the most live tiles, and the heap
// allocations per frame after the first second of the song (counted by the operator new below).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "play_driver.h"

// ---- counting heap allocations of the main thread while a frame is measured ----

namespace {
thread_local bool tCounting = false;
std::atomic<long long> gAllocations{0};
void* Allocate(std::size_t n) {
  if (tCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t n, std::align_val_t a) {
  if (tCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t align = static_cast<std::size_t>(a);
  std::size_t size = (n + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, size ? size : align)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
}

// Plays the densest chart to its end and reports the frames after the music's first second.
void PlaySong(benchmark::State& state, bool display) {
  std::vector<playbench::Chart> charts = playbench::ChartsByDensity();
  if (charts.empty()) {
    state.SkipWithError("no generated chart found");
    return;
  }
  const playbench::Chart& chart = charts.front();
  playbench::Scene scene(display);
  std::vector<double> all;
  std::vector<int> live;
  all.reserve(60 * 600);
  live.reserve(60 * 600);
  long long allocations = 0;
  int framesWithAllocations = 0;
  int most = playbench::PlayChart(scene, chart, playbench::Silence(chart), [&](bool warm, int tiles, auto& run) {
    tCounting = warm;
    long long before = gAllocations.load();
    auto t0 = std::chrono::steady_clock::now();
    run();
    auto t1 = std::chrono::steady_clock::now();
    tCounting = false;
    if (!warm) return;
    long long n = gAllocations.load() - before;
    allocations += n;
    framesWithAllocations += n > 0;
    all.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    live.push_back(tiles);
  });
  std::vector<double> dense;
  for (size_t i = 0; i < all.size(); ++i)
    if (live[i] >= most * 9 / 10) dense.push_back(all[i]);
  state.counters["median_ms"] = Percentile(all, 0.5);
  state.counters["p99_ms"] = Percentile(all, 0.99);
  state.counters["dense_median_ms"] = Percentile(dense, 0.5);
  state.counters["dense_p99_ms"] = Percentile(dense, 0.99);
  state.counters["dense_frames"] = static_cast<double>(dense.size());
  state.counters["allocs_per_frame"] =
      all.empty() ? 0 : static_cast<double>(allocations) / static_cast<double>(all.size());
  state.counters["frames_with_allocs"] = framesWithAllocations;
  state.counters["frames"] = static_cast<double>(all.size());
  state.counters["max_live_tiles"] = most;
  state.counters["perfects"] = StarLinePanel::Instance ? StarLinePanel::Instance->perfectCount : 0;
  state.counters["misses"] = StarLinePanel::Instance ? StarLinePanel::Instance->missCount : 0;
  state.SetLabel(playbench::fs::path(chart.path).filename().string());
}

void BM_PlayFrameDensestChart(benchmark::State& state) {
  for (auto _ : state) PlaySong(state, false);
}
BENCHMARK(BM_PlayFrameDensestChart)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same song with every frame also rasterised into the headless surface.
void BM_PlayFrameDensestChartDrawn(benchmark::State& state) {
  for (auto _ : state) PlaySong(state, true);
}
BENCHMARK(BM_PlayFrameDensestChartDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
