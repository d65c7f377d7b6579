// Cost of a committed preference Set (plain int, encrypted text) and of a Get, in a store on disk,
// beside its peer: a bare SQLite insert-or-replace into the same table with the same journal
// settings (WAL, synchronous=NORMAL, one committed statement per call). p50_us / p99_us are per-call
// percentiles; the target for a Set is a median of at most 50 us and at most 1.5 times the peer's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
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

// The per-call percentiles of the calls timed, in microseconds.
void ReportMicros(benchmark::State& state, std::vector<double>& us) {
  std::sort(us.begin(), us.end());
  if (us.empty()) return;
  state.counters["p50_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
  state.counters["max_us"] = us.back();
}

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
  ReportMicros(state, us);
}

// The peer's database: a file of its own beside the store, the store's table, the same 500 rows.
struct BareSqlite {
  std::filesystem::path dir;
  sqlite3* db = nullptr;
  sqlite3_stmt* put = nullptr;
  explicit BareSqlite(bool blobs) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quillmere-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    sqlite3_open_v2((dir / "bare.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value);",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?1, ?2, ?3)", -1,
                       SQLITE_PREPARE_PERSISTENT, &put, nullptr);
    for (int i = 0; i < 500; ++i) {
      Put("flag" + std::to_string(i), i, false);
      Put("progress" + std::to_string(i), i, blobs);
    }
  }
  ~BareSqlite() {
    sqlite3_finalize(put);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
  }
  // A plain row (text key, int value), or a row shaped like an encrypted one: a 32-byte blob key and
  // a blob value of a sealed record's size.
  bool Put(const std::string& key, int value, bool blob) {
    if (blob) {
      unsigned char id[32] = {0}, sealed[80] = {0};
      for (size_t i = 0; i < key.size(); ++i) id[i % 32] = static_cast<unsigned char>(id[i % 32] * 31 + key[i]);
      sealed[0] = static_cast<unsigned char>(value);
      sqlite3_bind_blob(put, 1, id, sizeof id, SQLITE_TRANSIENT);
      sqlite3_bind_text(put, 2, "enc", -1, SQLITE_STATIC);
      sqlite3_bind_blob(put, 3, sealed, sizeof sealed, SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(put, 2, "int", -1, SQLITE_STATIC);
      sqlite3_bind_int(put, 3, value);
    }
    int rc = sqlite3_step(put);
    sqlite3_reset(put);
    sqlite3_clear_bindings(put);
    return rc == SQLITE_DONE;
  }
};

template <class F>
void TimedBare(benchmark::State& state, bool blobs, F&& op) {
  BareSqlite bare(blobs);
  std::vector<double> us;
  us.reserve(1 << 16);
  int i = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    bool ok = op(bare, i++);
    auto t1 = std::chrono::steady_clock::now();
    if (!ok) {
      state.SkipWithError(sqlite3_errmsg(bare.db));
      return;
    }
    if (us.size() < us.capacity()) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  ReportMicros(state, us);
}

void BM_BareSqliteSetInt(benchmark::State& state) {
  TimedBare(state, false, [](BareSqlite& b, int i) { return b.Put("flag" + std::to_string(i % 500), i, false); });
}
void BM_BareSqliteSetSealed(benchmark::State& state) {
  TimedBare(state, true, [](BareSqlite& b, int i) { return b.Put("progress" + std::to_string(i % 500), i, true); });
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
BENCHMARK(BM_BareSqliteSetInt);
BENCHMARK(BM_SecurePrefsSetString);
BENCHMARK(BM_BareSqliteSetSealed);
BENCHMARK(BM_PlayerPrefsGetInt);
BENCHMARK(BM_SecurePrefsGetString);
BENCHMARK_MAIN();
