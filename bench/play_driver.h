// Headless play of a generated chart for the play benchmarks: the scene the play view needs, the
// charts ranked by their busiest 5 s, and a bot that presses every tile at its moment.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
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
#include "headless_display.h"

namespace playbench {

namespace fs = std::filesystem;

struct Chart {
  std::string path, text;
  int liveTiles = 0;  // events within one crossing of the view at its own speed
  int busiest = 0;    // most tiles starting within 5 s (a pair is two)
  float seconds = 0;  // the last event's time
  int events = 0;
  float notesPerSecond = 0;  // events per second from the first to the last
};

// Tiles an event starts: a pair and a double hold two, a tap and a hold one.
inline int TilesOf(const std::string& key) {
  if (key == "heavy" || key == "SPheavy" || key == "tag03") return 2;
  return key == "light" || key == "Inslight" || key == "tag01" ? 1 : 0;
}

// Reads `c.text` and fills the chart's live tiles, busiest 5 s and length; false when it is no
// playable chart.
inline bool MeasureChart(Chart& c) {
  JsonRead reader;
  if (!reader.ParseENJsonToObj(c.text) || reader.rhythms.size() < 2) return false;
  const auto& r = reader.rhythms;
  float mintime = SliderManager::CalculateMinTime(r) / 1000.f;
  float speed = 360 / mintime;
  float window = (1280 + 720) / speed * 1000;
  c.liveTiles = 0;
  for (size_t lo = 0, hi = 0; hi < r.size(); ++hi) {
    while (r[hi].time - r[lo].time > window) ++lo;
    c.liveTiles = std::max(c.liveTiles, static_cast<int>(hi - lo + 1));
  }
  c.busiest = 0;
  int inWindow = 0;
  for (size_t lo = 0, hi = 0; hi < r.size(); ++hi) {
    inWindow += TilesOf(r[hi].pressKey);
    while (r[hi].time - r[lo].time >= 5000) inWindow -= TilesOf(r[lo++].pressKey);
    c.busiest = std::max(c.busiest, inWindow);
  }
  c.seconds = r.back().time / 1000.f;
  c.events = static_cast<int>(r.size());
  c.notesPerSecond = static_cast<float>(r.size() - 1) / ((r.back().time - r.front().time) / 1000.f);
  return true;
}

// Every generated chart, the one with the most tiles in its busiest 5 s first.
inline std::vector<Chart> ChartsByDensity() {
  std::vector<Chart> charts;
  fs::path root = QUILL_GENERATED_DIR;
  std::regex name(R"(SG\d{3}_[ENH]\.json)");
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || !std::regex_match(it->path().filename().string(), name)) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    Chart c;
    c.path = it->path().string();
    c.text = ss.str();
    if (MeasureChart(c)) charts.push_back(std::move(c));
  }
  std::sort(charts.begin(), charts.end(), [](const Chart& a, const Chart& b) {
    return a.busiest != b.busiest ? a.busiest > b.busiest : a.path < b.path;
  });
  return charts;
}

// The engine, a temporary data folder and the managers the play view uses, as the launch builds them.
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
    if (display) benchsetup::OpenHeadlessDisplay();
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

// The song of a chart: "SG003" of SG003_N.json.
inline std::string SongOf(const Chart& chart) { return fs::path(chart.path).filename().string().substr(0, 5); }

// The song's own audio two folders up from its chart: songserver/song03/json/SG003_N.json and
// packs/Song/N/SG003_N.json both have song03.mp3 there.
inline engine::AudioClipPtr SongAudio(const Chart& chart) {
  int number = std::atoi(SongOf(chart).c_str() + 2);
  char name[32];
  std::snprintf(name, sizeof name, "song%02d.mp3", number);
  return engine::AudioClip::LoadFile(fs::path(chart.path).parent_path().parent_path() / name);
}

// Silence as long as the chart and five seconds more.
inline engine::AudioClipPtr Silence(const Chart& chart) {
  int frames = static_cast<int>(chart.seconds * 44100) + 5 * 44100;
  return engine::AudioClip::Create("bench", std::vector<float>(static_cast<size_t>(frames) * 2, 0.f), 2, 44100);
}

// Plays the chart in `scene` to its end with a bot that presses every tile at its moment (judged at
// the next frame's input). Each frame runs as step(warm, tiles, run): `run()` steps the engine by the
// frame's time (1/60 s, or what `nextDt()` gave for it; `run(dt)` by another), `warm` says the
// music has played for more than a second, `tiles` counts the live tiles; a step that returns false
// ends the play there. Returns the most live tiles of a frame.
template <class Step, class NextDt = double (*)()>
int PlayChart(Scene& scene, const Chart& chart, engine::AudioClipPtr clip, Step&& step, NextDt nextDt = nullptr) {
  PianoGameManager::Instance->SetNowSongLevelId(9901);
  ViewManager::OpenView(PianoGameView::kPath);
  PianoGameView* view = PianoGameView::Instance;
  scene.eng.StepFrames(2);
  view->SetJson(chart.text);
  view->SetClip(std::move(clip));
  scene.eng.StepFrames(6);
  view->decisionLine->set_anchoredPosition({0, view->decisionLinePosY});
  view->OnPlaying(-1);

  int pointer = 1, most = 0;
  std::vector<std::pair<int, engine::Ref<SliderClick>>> down;
  engine::AudioSource* music = AudioManager::inst->backMusic.Get();
  double frameDt = 1 / 60.0;
  auto run = [&](double dt = -1) { scene.eng.Step(dt < 0 ? frameDt : dt); };
  for (int f = 0; f < 60 * 600 && !view->if_success && view->StartPlay; ++f) {
    for (auto it = down.begin(); it != down.end();) {
      SliderClick* s = it->second.Get();
      if (!s || !s->press) {
        engine::Input::InjectPointerUp(it->first, {0, 0});
        it = down.erase(it);
      } else {
        ++it;
      }
    }
    if constexpr (std::is_pointer_v<NextDt>) {
      if (nextDt) frameDt = nextDt();
    } else {
      frameDt = nextDt();
    }
    float travel = view->min_speed * static_cast<float>(frameDt),
          target = view->decisionLinePosY + 0.25f * view->sliderHeight;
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
    if constexpr (std::is_same_v<decltype(step(warm, tiles, run)), bool>) {
      if (!step(warm, tiles, run)) break;
    } else {
      step(warm, tiles, run);
    }
  }
  return most;
}

}  // namespace playbench
