// Times engine frames one at a time, with the heap allocations each makes on the calling thread
// (support/alloc_count.h), and reports their median, p99 and allocations per frame.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include "support/alloc_count.h"

namespace {

inline double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
}

struct FrameTimes {
  std::vector<double> ms;
  long long allocations = 0;
  int framesWithAllocations = 0;

  explicit FrameTimes(std::size_t expected) { ms.reserve(expected); }

  // Runs and times one frame.
  template <class Step>
  void Time(Step&& step) {
    const AllocationCount count;
    const auto t0 = std::chrono::steady_clock::now();
    step();
    const auto t1 = std::chrono::steady_clock::now();
    const long long made = count.made();
    allocations += made;
    framesWithAllocations += made > 0;
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }

  void Report(benchmark::State& state) const {
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["allocs_per_frame"] =
        ms.empty() ? 0 : static_cast<double>(allocations) / static_cast<double>(ms.size());
    state.counters["frames_with_allocs"] = framesWithAllocations;
  }
};

}  // namespace
