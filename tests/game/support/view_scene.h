#pragma once
// A start scene for view tests: the root object (AppManager), the scheduler, the main canvas with the
// back layer "ViewBack", the pool roots and the input switch, on a fresh data folder, with the view
// manager initialised.
#include <gtest/gtest.h>

#include <string>

#include "Base/AppManager.h"
#include "Base/CoroutineManager.h"
#include "Base/ObjectPool.h"
#include "Config/ConfigManager.h"
#include "Main/ViewManager.h"
#include "Tool/UIButton.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "support/temp_data_dir.h"

namespace viewtest {

struct ViewScene {
  engine::Engine eng;
  TempDataDir data;
  explicit ViewScene(const nlohmann::json& settings) : data(settings) { Build(); }
  AppManager* app = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* viewBack = nullptr;
  engine::GameObject* input = nullptr;

  ViewScene() { Build(); }
  void Build() {
    engine::Log::Clear();
    using engine::GameObject;
    GameObject::Create("CoroutineManager", nullptr, false)->AddComponent<CoroutineManager>();
    auto* root = GameObject::Create("AppManager", nullptr, false);
    canvas = GameObject::Create("MainCanvas", root->transform());
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    auto* uiPool = GameObject::Create("UIPool", canvas->transform());
    uiPool->rectTransform()->StretchToParent();
    viewBack = GameObject::Create("ViewBack", canvas->transform());
    viewBack->rectTransform()->StretchToParent();
    auto* backCanvas = viewBack->AddComponent<engine::Canvas>();
    backCanvas->overrideSorting = true;
    backCanvas->sortingOrder = 5;
    viewBack->AddComponent<engine::Image>()->set_color({0, 0, 0, 0});
    viewBack->AddComponent<UIButton>();
    viewBack->SetActive(false);
    auto* objectPool = GameObject::Create("ObjectPool", root->transform(), false);
    input = GameObject::Create("EventSystem", root->transform(), false);
    engine::EventSystem::Current().SetInputSwitch(input);
    root->SetActive(false);
    app = root->AddComponent<AppManager>();
    app->set_enabled(false);  // no launch sequence: the tests drive the services themselves
    app->mainCanvas = canvas->rectTransform();
    app->objectPool = objectPool->transform();
    app->uiPool = uiPool->transform();
    app->eventObj = input;
    app->uiLayer = {"Prefab/View/Reward/AwardItem"};
    root->SetActive(true);
    ObjectPool::Init();
    ConfigManager::InitWordConfig("English");
    ViewManager::Init();
  }
  void Step(int frames = 1) { eng.StepFrames(frames, 1.0 / 60.0); }
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  // A tap at a screen point: press, then release in the next frame.
  void Tap(engine::Vector2 p) {
    engine::Input::InjectPointerDown(0, p);
    Step();
    engine::Input::InjectPointerUp(0, p);
    Step();
  }
};

}  // namespace viewtest
