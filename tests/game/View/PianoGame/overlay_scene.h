#pragma once
// A start scene for the tests of the prepare overlay, the settlement, the revive offer and the pause
// menu: the play scene with the wallet, the drop bags and the song catalogue, on a fresh data folder.
// Settings may pick the SDK channel (the simulated Android host answers ads as a test scripts them).
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Event/EventManager.h"
#include "Main/Currency.h"
#include "Main/DropDownManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "View/PianoGame/PianoPrepareView.h"
#include "View/PianoGame/SettlementView.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/device/settings.h"
#include "engine/host/java_bridge.h"
#include "engine/host/simulated_host.h"
#include "engine/loop/time.h"
#include "game/View/PianoGame/play_scene.h"

namespace overlaytest {

inline nlohmann::json Android() { return {{"sdk.channel", "QervGoogle"}}; }

struct OverlayScene : playtest::PlayScene {
  explicit OverlayScene(const nlohmann::json& settings = nlohmann::json::object()) {
    for (auto& [key, value] : settings.items()) engine::Settings::SetString(key, value.get<std::string>());
    Currency::Init();
    DropDownManager::Init();
    DropDownManager::SetSeed(7);
    BuildCatalogue();
    listener = engine::GameObject::Create("TestListener", nullptr, false);
    // The play view does not load songs here: a test hands it a chart and a silent song (Load).
    engine::Device::SetInternetReachability(0);
  }
  ~OverlayScene() { engine::Time::set_timeScale(1); }

  engine::GameObject* listener = nullptr;

  void Frame() {
    eng.workers().WaitIdle();
    Step();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Wait(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

  // The simulated host of the Android channel (the SDK starts on first use).
  engine::SimulatedHost& host() {
    Kovrin::KovrinSdk::Instance();
    return *std::dynamic_pointer_cast<engine::SimulatedHost>(eng.Service<engine::JavaBridge>().host());
  }

  // Appends each dispatch of `event` (with its text argument) to `log`.
  void Record(const std::string& event, std::shared_ptr<std::vector<std::string>> log) {
    EventManager::AddListener(
        event,
        [log, event](ArgPtr a) {
          auto* s = ArgAs<StringArg>(a);
          log->push_back(s ? event + ":" + s->value : event);
        },
        listener);
  }

  // The play view and the prepare overlay on a level, as the song list opens them.
  void EnterGame(int levelId, PianoGameMode mode = PianoGameMode::Main) {
    State().SetNowSongLevelId(levelId);
    State().PianoGameMode = mode;
    ViewManager::OpenView(ViewType::PianoGameView);
    ViewManager::OpenView(ViewType::PianoPrepareView);
    view = PianoGameView::Instance;
    Frames(3);
  }

  static PianoGameView* Play() { return PianoGameView::Instance; }
  static PianoPrepareView* Prepare() { return PianoPrepareView::Instance; }
  static SettlementView* Settlement() { return SettlementView::Instance; }
  static bool IsOpen(const char* path) { return ViewManager::IsOpenView(path); }
};

}  // namespace overlaytest
