// Cost of a committed preference Set (plain int, encrypted text) and of a Get, in a store on disk.
// p50_us / p99_us are per-call percentiles; the target for a Set is a median of at most 50 us.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/secure_prefs.h"

namespace {

// One engine with fresh stores in a temporary folder under the build tree's file system.
struct Fixture {
  engine::Engine eng;
  std::filesystem::path dir;
  Fixture() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quillmere-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    engine::Device::Configure({dir / "data"});
    engine::Prefs::Open();
    for (int i = 0; i < 500; ++i) {  // a store of a played game's size
      engine::PlayerPrefs::SetInt("flag" + std::to_string(i), i);
      engine::SecurePrefs::SetString("progress" + std::to_string(i), std::to_string(i * 7));
    }
  }
  ~Fixture() {
    engine::Prefs::Close();
    std::filesystem::remove_all(dir);
  }
};

template <class F>
void Timed(benchmark::State& state, F&& op) {
  Fixture fx;
  std::vector<double> us;
  us.reserve(1 << 16);
  int i = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    op(i++);
    auto t1 = std::chrono::steady_clock::now();
    if (us.size() < us.capacity()) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(us.begin(), us.end());
  if (!us.empty()) {
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["max_us"] = us.back();
  }
}

void BM_PlayerPrefsSetInt(benchmark::State& state) {
  Timed(state,
        [](int i) { benchmark::DoNotOptimize(engine::PlayerPrefs::SetInt("flag" + std::to_string(i % 500), i)); });
}
void BM_SecurePrefsSetString(benchmark::State& state) {
  Timed(state, [](int i) {
    benchmark::DoNotOptimize(
        engine::SecurePrefs::SetString("progress" + std::to_string(i % 500), "best 12345 stars 3"));
  });
}
void BM_PlayerPrefsGetInt(benchmark::State& state) {
  Timed(state, [](int i) { benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt("flag" + std::to_string(i % 500))); });
}
void BM_SecurePrefsGetString(benchmark::State& state) {
  Timed(state,
        [](int i) { benchmark::DoNotOptimize(engine::SecurePrefs::GetString("progress" + std::to_string(i % 500))); });
}

}  // namespace

BENCHMARK(BM_PlayerPrefsSetInt);
BENCHMARK(BM_SecurePrefsSetString);
BENCHMARK(BM_PlayerPrefsGetInt);
BENCHMARK(BM_SecurePrefsGetString);
BENCHMARK_MAIN();
