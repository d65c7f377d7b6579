// The leaderboards: filling a song board from its cached download (gzip JSON of 100 rows read,
// rivals generated and stored, the player's row placed, cut to 30 rows), and the first frame of
// the song leaderboard view drawn headless.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Base/AppManager.h"
#include "Base/CoroutineManager.h"
#include "Base/MyCloudTool.h"
#include "Base/ObjectPool.h"
#include "Config/ConfigManager.h"
#include "Main/AudioManager.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/Ranking/RankingManager.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/loop/engine_owned.h"
#include "engine/net/gzip.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/render/display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace fs = std::filesystem;
using namespace QuillmereBillboard;

namespace {

// A start scene with the song catalogue on a fresh data folder, the service made by hand.
struct Scene {
  engine::Engine eng;
  fs::path dir = fs::temp_directory_path() / ("quill_ranking_bench_" + std::to_string(::getpid()));
  RankingManager* m = nullptr;
  std::string board;  // the cached song board's path

  explicit Scene(bool display) {
    engine::Log::SetEcho(false);
    fs::remove_all(dir);
    engine::Device::Configure({dir / "data", {}});
    engine::Prefs::Open();
    if (display) {
      engine::DisplayOptions o;
      o.headless = true;
      std::string err;
      engine::Display::Current().Open(o, &err);
    }
    using engine::GameObject;
    GameObject::Create("CoroutineManager", nullptr, false)->AddComponent<CoroutineManager>();
    auto* root = GameObject::Create("AppManager", nullptr, false);
    auto* canvas = GameObject::Create("MainCanvas", root->transform());
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    auto* uiPool = GameObject::Create("UIPool", canvas->transform());
    uiPool->rectTransform()->StretchToParent();
    auto* back = GameObject::Create("ViewBack", canvas->transform());
    back->rectTransform()->StretchToParent();
    back->AddComponent<engine::Canvas>()->overrideSorting = true;
    back->AddComponent<engine::Image>()->set_color({0, 0, 0, 0});
    back->AddComponent<UIButton>();
    back->SetActive(false);
    auto* pool = GameObject::Create("ObjectPool", root->transform(), false);
    auto* input = GameObject::Create("EventSystem", root->transform(), false);
    engine::EventSystem::Current().SetInputSwitch(input);
    root->SetActive(false);
    AppManager* app = root->AddComponent<AppManager>();
    app->set_enabled(false);
    app->mainCanvas = canvas->rectTransform();
    app->objectPool = pool->transform();
    app->uiPool = uiPool->transform();
    app->eventObj = input;
    root->SetActive(true);
    ObjectPool::Init();
    ConfigManager::InitWordConfig("English");
    ViewManager::Init();
    Currency::Init();
    AudioManager::Init();
    PianoGameManager::Init();
    engine::SecurePrefs::SetString("AALabel", "All");
    MusicManager::Init();
    for (int i = 0; i < 200 && !MusicManager::Instance().musicInfoSuccess; ++i) eng.Step(1 / 60.0);
    MyCloudTool::Instance().Init();
    m = &engine::EngineOwned<RankingManager, &RankingManager::Instance>::Make();
    MusicModeInfo hard = *MusicManager::Instance().MusicList.at(105).hardMode;
    hard.SetUnlock(true);
    hard.SetWeekPoint(1234);
    // A downloaded board of 100 players.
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
    board = engine::Device::persistentDataPath() + "/singleRankingList/105/Week/ThisWeek/billboard";
    fs::create_directories(fs::path(board).parent_path());
    const std::string json = ToJson(b);
    auto gz = engine::Gzip(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
    std::ofstream(board, std::ios::binary)
        .write(reinterpret_cast<const char*>(gz.data()), static_cast<std::streamsize>(gz.size()));
    RankingManager::NoteBoardFetched(board);
  }
  ~Scene() {
    eng.workers().WaitIdle();
    engine::Prefs::Close();
    fs::remove_all(dir);
  }
};

void BM_FillSongBoardFromCache(benchmark::State& state) {
  Scene scene(false);
  int rows = 0;
  for (auto _ : state) {
    scene.m->DownloadSingleRankingList(105, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
    rows = scene.m->GetSingleWeekRankInfoCount();
  }
  if (rows != 30 || scene.m->selfLevelWeekDataIndex < 0) state.SkipWithError("the board was not filled");
  state.counters["rows"] = rows;
}
BENCHMARK(BM_FillSongBoardFromCache)->Unit(benchmark::kMillisecond);

void BM_SongBoardViewFirstFrameDrawn(benchmark::State& state) {
  Scene scene(true);
  scene.m->DownloadSingleRankingList(105, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
  // Templates, sprites and glyphs made once, as after the first opening.
  ViewManager::OpenView(ViewType::SingleRankView, std::make_shared<IntArg>(105));
  scene.eng.Step(1 / 60.0);
  ViewManager::HideView(ViewType::SingleRankView);
  for (int i = 0; i < 30; ++i) scene.eng.Step(1 / 60.0);
  for (auto _ : state) {
    ViewManager::OpenView(ViewType::SingleRankView, std::make_shared<IntArg>(105));
    scene.eng.Step(1 / 60.0);
    state.PauseTiming();
    ViewManager::HideView(ViewType::SingleRankView);
    for (int i = 0; i < 30; ++i) scene.eng.Step(1 / 60.0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SongBoardViewFirstFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
