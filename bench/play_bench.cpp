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

#include "Base/AppManager.h"
#include "Base/CoroutineManager.h"
#include "Base/ObjectPool.h"
#include "Config/ConfigManager.h"
#include "Main/AudioManager.h"
#include "Main/ViewManager.h"
#include "View/Music/JsonRead.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/SliderClick.h"
#include "View/PianoGame/SliderManager.h"
#include "View/PianoGame/StarLinePanel.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/render/display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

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

namespace fs = std::filesystem;

struct Chart {
  std::string path, text;
  int liveTiles = 0;  // events within one crossing of the view at its own speed
  float seconds = 0;
};

// The generated chart with the most events on screen at once.
Chart DensestChart() {
  Chart best;
  fs::path root = QUILL_GENERATED_DIR;
  std::regex name(R"(SG\d{3}_[ENH]\.json)");
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || !std::regex_match(it->path().filename().string(), name)) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    JsonRead reader;
    if (!reader.ParseENJsonToObj(ss.str()) || reader.rhythms.size() < 2) continue;
    const auto& r = reader.rhythms;
    float mintime = SliderManager::CalculateMinTime(r) / 1000.f;
    float speed = 360 / mintime;
    float window = (1280 + 720) / speed * 1000;
    int most = 0;
    for (size_t lo = 0, hi = 0; hi < r.size(); ++hi) {
      while (r[hi].time - r[lo].time > window) ++lo;
      most = std::max(most, static_cast<int>(hi - lo + 1));
    }
    if (most > best.liveTiles) {
      best.liveTiles = most;
      best.path = it->path().string();
      best.text = ss.str();
      best.seconds = r.back().time / 1000.f;
    }
  }
  return best;
}

struct Scene {
  engine::Engine eng;
  fs::path dir;
  explicit Scene(bool display) {
    engine::Log::SetEcho(false);
    char tmpl[] = "/tmp/quillmere-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    std::ofstream(dir / "settings.json") << "{}";
    engine::Device::Configure({dir / "data", dir / "settings.json"});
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
    auto* objectPool = GameObject::Create("ObjectPool", root->transform(), false);
    auto* input = GameObject::Create("EventSystem", root->transform(), false);
    engine::EventSystem::Current().SetInputSwitch(input);
    root->SetActive(false);
    auto* app = root->AddComponent<AppManager>();
    app->set_enabled(false);
    app->mainCanvas = canvas->rectTransform();
    app->objectPool = objectPool->transform();
    app->uiPool = uiPool->transform();
    app->eventObj = input;
    root->SetActive(true);
    engine::PlayerPrefs::SetBool("isVibration", false);
    ObjectPool::Init();
    ConfigManager::InitWordConfig("English");
    ViewManager::Init();
    AudioManager::Init();
    PianoGameManager::Init();
  }
  ~Scene() {
    if (engine::Display::Current().isOpen()) engine::Display::Current().Close();
    engine::Prefs::Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
}

// Plays the chart to its end with a bot that presses every tile at its moment.
void PlaySong(benchmark::State& state, bool display) {
  Chart chart = DensestChart();
  if (chart.text.empty()) {
    state.SkipWithError("no generated chart found");
    return;
  }
  Scene scene(display);
  PianoGameManager::Instance->SetNowSongLevelId(9901);
  ViewManager::OpenView(PianoGameView::kPath);
  PianoGameView* view = PianoGameView::Instance;
  scene.eng.StepFrames(2);
  int frames = static_cast<int>(chart.seconds * 44100) + 5 * 44100;
  view->SetJson(chart.text);
  view->SetClip(engine::AudioClip::Create("bench", std::vector<float>(static_cast<size_t>(frames) * 2, 0.f), 2, 44100));
  scene.eng.StepFrames(6);
  view->decisionLine->set_anchoredPosition({0, view->decisionLinePosY});
  view->OnPlaying(-1);

  std::vector<double> all, dense;
  std::vector<int> live;
  long long allocations = 0;
  int framesWithAllocations = 0, measured = 0, pointer = 1, most = 0;
  std::vector<std::pair<int, engine::Ref<SliderClick>>> down;
  engine::AudioSource* music = AudioManager::inst->backMusic.Get();
  for (int f = 0; f < 60 * 600 && !view->if_success && view->StartPlay; ++f) {
    // The bot: releases, then presses at the ideal moment (judged at the next frame's input).
    for (auto it = down.begin(); it != down.end();) {
      SliderClick* s = it->second.Get();
      if (!s || !s->press) {
        engine::Input::InjectPointerUp(it->first, {0, 0});
        it = down.erase(it);
      } else {
        ++it;
      }
    }
    float travel = view->min_speed / 60, target = view->decisionLinePosY + 0.25f * view->sliderHeight;
    int tiles = 0;
    for (engine::Transform* t : view->sliderGroup->children()) {
      auto* s = t->gameObject()->GetComponent<SliderClick>();
      if (!s || !t->gameObject()->activeSelf() || !s->isVisible) continue;
      ++tiles;
      if (s->clicked || s->ifmiss) continue;
      float pos = t->localPosition().y + view->sliderGroup->anchoredPosition().y;
      if (pos > view->height || std::fabs(pos - target) > std::fabs(pos - travel - target)) continue;
      engine::Vector3 at = t->position();
      int id = pointer++;
      engine::Input::InjectPointerDown(id, {at.x, at.y});
      down.push_back({id, s});
    }
    most = std::max(most, tiles);
    bool warm = music->isPlaying() && music->time() > 1.0f;
    tCounting = warm;
    long long before = gAllocations.load();
    auto t0 = std::chrono::steady_clock::now();
    scene.eng.Step(1 / 60.0);
    auto t1 = std::chrono::steady_clock::now();
    tCounting = false;
    if (!warm) continue;
    long long n = gAllocations.load() - before;
    allocations += n;
    framesWithAllocations += n > 0;
    ++measured;
    double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    all.push_back(ms);
    live.push_back(tiles);
  }
  for (size_t i = 0; i < all.size(); ++i)
    if (live[i] >= most * 9 / 10) dense.push_back(all[i]);
  state.counters["median_ms"] = Percentile(all, 0.5);
  state.counters["p99_ms"] = Percentile(all, 0.99);
  state.counters["dense_median_ms"] = Percentile(dense, 0.5);
  state.counters["dense_p99_ms"] = Percentile(dense, 0.99);
  state.counters["allocs_per_frame"] = measured ? static_cast<double>(allocations) / measured : 0;
  state.counters["frames_with_allocs"] = framesWithAllocations;
  state.counters["frames"] = measured;
  state.counters["max_live_tiles"] = most;
  state.counters["perfects"] = StarLinePanel::Instance ? StarLinePanel::Instance->perfectCount : 0;
  state.counters["misses"] = StarLinePanel::Instance ? StarLinePanel::Instance->missCount : 0;
  state.SetLabel(fs::path(chart.path).filename().string());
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
