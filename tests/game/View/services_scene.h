#pragma once
// A start scene for the tests of the home, shop and mail services: the root object (AppManager, its
// launch sequence switched off), the scheduler, the main canvas with the back layer, the pool roots
// and the view manager, on a data folder that outlives restarts of the engine. The wall clock is
// fixed, so "today" is known; Restart() is a new run of the program on the same data.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Base/AppManager.h"
#include "Base/CoroutineManager.h"
#include "Base/ObjectPool.h"
#include "Event/EventManager.h"
#include "Main/ViewManager.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "Tool/UIButton.h"
#include "engine/core/game_object.h"
#include "engine/device/date_time.h"
#include "engine/device/log.h"
#include "engine/host/java_bridge.h"
#include "engine/host/simulated_host.h"
#include "engine/loop/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "support/temp_data_dir.h"

namespace svctest {

inline nlohmann::json Android() { return {{"sdk.channel", "QervGoogle"}}; }

class ServicesScene {
 public:
  explicit ServicesScene(nlohmann::json settings = nlohmann::json::object(),
                         engine::DateTime utc = engine::DateTime(2025, 6, 10, 9, 0, 0, engine::DateTimeKind::Utc))
      : now_(utc) {
    eng_ = std::make_unique<engine::Engine>();
    engine::WallClock::Fix(now_);
    data_ = std::make_unique<TempDataDir>(settings);
    Build();
  }
  // A run of the program on a data folder the caller keeps (the runs of a kill harness).
  ServicesScene(TempDataDir& shared, engine::DateTime utc) : now_(utc), shared_(&shared) {
    eng_ = std::make_unique<engine::Engine>();
    engine::WallClock::Fix(now_);
    shared.Attach();
    Build();
  }
  ServicesScene(const ServicesScene&) = delete;
  ServicesScene& operator=(const ServicesScene&) = delete;

  // A new run of the program on the same data, at `utc`.
  void Restart(engine::DateTime utc) {
    now_ = utc;
    engine::Prefs::Close();
    eng_.reset();
    eng_ = std::make_unique<engine::Engine>();
    engine::WallClock::Fix(now_);
    data().Attach();
    Build();
  }
  void Restart() { Restart(now_); }

  engine::Engine& eng() { return *eng_; }
  TempDataDir& data() { return shared_ ? *shared_ : *data_; }
  AppManager* app() { return app_; }
  const engine::DateTime& now() const { return now_; }
  // The simulated host of the Android channel (the SDK starts on first use).
  engine::SimulatedHost& host() {
    Kovrin::KovrinSdk::Instance();
    return *std::dynamic_pointer_cast<engine::SimulatedHost>(eng_->Service<engine::JavaBridge>().host());
  }
  void Step(int frames = 1) { eng_->StepFrames(frames, 1.0 / 60.0); }
  // Lets worker results (file loads) reach the main thread.
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      eng_->workers().WaitIdle();
      Step();
    }
  }
  // Counts the dispatches of an event from now on.
  std::shared_ptr<int> Count(const std::string& event) {
    auto n = std::make_shared<int>(0);
    EventManager::AddListener(
        event, [n](ArgPtr) { ++*n; }, listener_);
    return n;
  }

 private:
  void Build() {
    engine::Log::Clear();
    using engine::GameObject;
    GameObject::Create("CoroutineManager", nullptr, false)->AddComponent<CoroutineManager>();
    auto* root = GameObject::Create("AppManager", nullptr, false);
    auto* canvas = GameObject::Create("MainCanvas", root->transform());
    canvas->AddComponent<engine::Canvas>();
    auto* uiPool = GameObject::Create("UIPool", canvas->transform());
    auto* back = GameObject::Create("ViewBack", canvas->transform());
    auto* backCanvas = back->AddComponent<engine::Canvas>();
    backCanvas->overrideSorting = true;
    backCanvas->sortingOrder = 5;
    back->AddComponent<engine::Image>();
    back->AddComponent<UIButton>();
    back->SetActive(false);
    auto* objectPool = GameObject::Create("ObjectPool", root->transform(), false);
    auto* input = GameObject::Create("EventSystem", root->transform(), false);
    root->SetActive(false);
    app_ = root->AddComponent<AppManager>();
    app_->set_enabled(false);  // the tests drive the services themselves
    app_->mainCanvas = canvas->rectTransform();
    app_->objectPool = objectPool->transform();
    app_->uiPool = uiPool->transform();
    app_->eventObj = input;
    root->SetActive(true);
    listener_ = GameObject::Create("TestListener", nullptr, false);
    ObjectPool::Init();
    ViewManager::Init();
  }

  engine::DateTime now_;
  std::unique_ptr<TempDataDir> data_;    // outlives the engines
  TempDataDir* shared_ = nullptr;        // or the caller's
  std::unique_ptr<engine::Engine> eng_;  // destroyed first
  AppManager* app_ = nullptr;
  engine::GameObject* listener_ = nullptr;
};

}  // namespace svctest
