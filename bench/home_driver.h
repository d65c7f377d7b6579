// A player with progress for the benchmarks of the home screen and the screens over it: a data folder
// whose player has played and won levels 101 to 103, and the launch of the game over it to the home
// screen drawn.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "Base/AppManager.h"
#include "Base/StartScene.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/render/display.h"
#include "headless_display.h"

namespace homebench {

namespace fs = std::filesystem;

// The launch then opens the home screen; the last level played is stored as the play stores it, so no
// first-play panel opens. The log is kept quiet from here on.
inline void Prepare(const fs::path& dir) {
  engine::Log::SetEcho(false);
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

inline fs::path Folder(const char* name) {
  return fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
}

// A prepared folder of its own, removed at the end.
struct PreparedFolder {
  fs::path path;
  explicit PreparedFolder(const char* name) : path(Folder(name)) { Prepare(path); }
  ~PreparedFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// The game over a prepared folder, headless, with or without a display to draw into; `settings`, when
// given, is the settings file.
struct Home {
  engine::Engine eng;
  bool display;
  int frames = 0;
  Home(const fs::path& dir, bool withDisplay, const fs::path& settings = {}) : display(withDisplay) {
    engine::DeviceConfig cfg;
    cfg.dataDir = dir;
    cfg.settingsFile = settings;
    engine::Device::Configure(cfg);
    engine::Prefs::Open();
    if (display) benchsetup::OpenHeadlessDisplay();
    StartScene::Build();
  }
  ~Home() {
    eng.workers().WaitIdle();
    if (display) engine::Display::Current().Close();
    engine::Prefs::Close();
  }
  // Steps 1/60 s frames until the home screen (overlay and navigation bar) is open, then one more so
  // it is drawn; false when it did not open within 900 frames.
  bool Launch() {
    while (frames < 900 &&
           !(AppManager::inst && AppManager::inst->loadingsuccess && ViewManager::IsOpenView(ViewType::MainView) &&
             ViewManager::IsOpenView(ViewType::NavigationView))) {
      eng.Step(1 / 60.0);
      eng.workers().WaitIdle();
      ++frames;
    }
    eng.Step(1 / 60.0);
    return ViewManager::IsOpenView(ViewType::MainView);
  }
  // Steps `n` more frames, each with its background work done (fades, the launch queue, first ticks).
  void Settle(int n) {
    for (int i = 0; i < n; ++i) {
      eng.Step(1 / 60.0);
      eng.workers().WaitIdle();
    }
  }
};

}  // namespace homebench
