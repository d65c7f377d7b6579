// Drawn frames of the screens around the play, headless: the program launched as from the command
// line for a player with progress (three songs won) to the home screen, then the home screen idle,
// the shop and a song's leaderboard (its board cached) opened over it. Each frame (logic, layout and
// drawing into the headless surface) after the screen has settled is timed; reports the median and
// p99 of a frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Base/AppManager.h"
#include "Base/StartScene.h"
#include "Event/IArg.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Music/MusicManager.h"
#include "View/Ranking/QuillmereBillboard.h"
#include "View/Ranking/RankingManager.h"
#include "View/Shop/ShopView.h"
#include "alloc_counter.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/net/gzip.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/render/display.h"

namespace fs = std::filesystem;
using namespace QuillmereBillboard;

namespace {

constexpr double kDt = 1 / 60.0;
constexpr int kFrames = 600;

// A data folder whose player has won levels 101 to 103 (the launch then opens the home screen).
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
  engine::Prefs::Close();
}

// The program launched headless with a display to the home screen.
struct Program {
  fs::path dir;
  engine::Engine eng;
  explicit Program(const char* name) : dir(fs::temp_directory_path() / (name + std::to_string(::getpid()))) {
    engine::Log::SetEcho(false);
    Prepare(dir);
    engine::DeviceConfig cfg;
    cfg.dataDir = dir;
    engine::Device::Configure(cfg);
    engine::Prefs::Open();
    engine::DisplayOptions o;
    o.headless = true;
    std::string err;
    engine::Display::Current().Open(o, &err);
    StartScene::Build();
  }
  ~Program() {
    eng.workers().WaitIdle();
    engine::Display::Current().Close();
    engine::Prefs::Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  bool Launch() {
    for (int f = 0; f < 900; ++f) {
      if (AppManager::inst && AppManager::inst->loadingsuccess && ViewManager::IsOpenView(ViewType::MainView) &&
          ViewManager::IsOpenView(ViewType::NavigationView))
        break;
      eng.Step(kDt);
      eng.workers().WaitIdle();
    }
    Settle(180);  // fades, the launch queue, the first ticks
    return ViewManager::IsOpenView(ViewType::MainView);
  }
  void Settle(int frames) {
    for (int i = 0; i < frames; ++i) {
      eng.Step(kDt);
      eng.workers().WaitIdle();
    }
  }
};

// Times kFrames frames of whatever `program` shows now.
void TimeFrames(benchmark::State& state, Program& program) {
  std::vector<double> times;
  times.reserve(kFrames);
  long long allocations = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFrames; ++i) {
      tCounting = true;
      long long before = gAllocations.load();
      auto t0 = std::chrono::steady_clock::now();
      program.eng.Step(kDt);
      auto t1 = std::chrono::steady_clock::now();
      tCounting = false;
      allocations += gAllocations.load() - before;
      times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
  }
  state.counters["median_ms"] = Percentile(times, 0.5);
  state.counters["p99_ms"] = Percentile(times, 0.99);
  state.counters["frames"] = static_cast<double>(times.size());
  state.counters["allocs_per_frame"] =
      times.empty() ? 0 : static_cast<double>(allocations) / static_cast<double>(times.size());
}

void BM_DrawnHomeFrame(benchmark::State& state) {
  Program program("quill_drawn_home_");
  if (!program.Launch()) {
    state.SkipWithError("the home screen did not open");
    return;
  }
  TimeFrames(state, program);
}
BENCHMARK(BM_DrawnHomeFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DrawnShopFrame(benchmark::State& state) {
  Program program("quill_drawn_shop_");
  if (!program.Launch()) {
    state.SkipWithError("the home screen did not open");
    return;
  }
  ViewManager::OpenView(ShopView::kPath);
  program.Settle(120);
  if (!ViewManager::IsOpenView(ShopView::kPath)) {
    state.SkipWithError("the shop did not open");
    return;
  }
  TimeFrames(state, program);
}
BENCHMARK(BM_DrawnShopFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// Song 105's board of this week, 100 players, as a download leaves it in the cache.
bool CacheSongBoard() {
  auto it = MusicManager::Instance().MusicList.find(105);
  if (it == MusicManager::Instance().MusicList.end() || !it->second.hardMode) return false;
  MusicModeInfo hard = *it->second.hardMode;
  hard.SetUnlock(true);
  hard.SetWeekPoint(1234);
  LevelBillboard b;
  for (int i = 0; i < 100; ++i) {
    LevelBillboardData row;
    row.userInfo->UserID = "player-" + std::to_string(i);
    row.userInfo->UserName = "Player " + std::to_string(i);
    row.userInfo->Country = "DE";
    row.userInfo->Head = "8003";
    row.SongInfo->Point = 5000 - i * 40;
    row.SongInfo->Stars = 3;
    b.Billboard.push_back(row);
  }
  const std::string board = engine::Device::persistentDataPath() + "/singleRankingList/105/Week/ThisWeek/billboard";
  fs::create_directories(fs::path(board).parent_path());
  const std::string json = ToJson(b);
  auto gz = engine::Gzip(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
  std::ofstream(board, std::ios::binary)
      .write(reinterpret_cast<const char*>(gz.data()), static_cast<std::streamsize>(gz.size()));
  RankingManager::NoteBoardFetched(board);
  return true;
}

void BM_DrawnLeaderboardFrame(benchmark::State& state) {
  Program program("quill_drawn_board_");
  if (!program.Launch()) {
    state.SkipWithError("the home screen did not open");
    return;
  }
  if (!RankingManager::Instance || !CacheSongBoard()) {
    state.SkipWithError("no leaderboards or no song 105");
    return;
  }
  ViewManager::OpenView(ViewType::SingleRankView, std::make_shared<IntArg>(105));
  program.Settle(120);
  if (!ViewManager::IsOpenView(ViewType::SingleRankView) ||
      RankingManager::Instance->GetSingleWeekRankInfoCount() == 0) {
    state.SkipWithError("the song's leaderboard did not open with its rows");
    return;
  }
  TimeFrames(state, program);
  state.counters["rows"] = RankingManager::Instance->GetSingleWeekRankInfoCount();
}
BENCHMARK(BM_DrawnLeaderboardFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
