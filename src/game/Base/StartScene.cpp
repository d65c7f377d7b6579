/*
 * Assembles the launch scene's object tree in one pass. The scheduler object stands on its own,
 * while the canvas, both pool roots and the input switch hang under one root, whose AppManager
 * receives pointers to them. Activating that root is the last step.
 */
#include "Base/StartScene.h"

#include "Base/AppManager.h"
#include "Base/CoroutineManager.h"
#include "Base/NeighbourCalls.h"
#include "engine/core/game_object.h"
#include "engine/loop/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

void StartScene::Build() {
  using engine::GameObject;
  // Has no parent, so switching the root off further down leaves the scheduler object active.
  GameObject::Create("CoroutineManager", nullptr, false)->AddComponent<CoroutineManager>();

  auto* root = GameObject::Create("AppManager", nullptr, false);
  auto* canvas = GameObject::Create("MainCanvas", root->transform());
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  canvas->rectTransform()->StretchToParent();
  auto* uiPool = GameObject::Create("UIPool", canvas->transform());
  uiPool->rectTransform()->StretchToParent();
  // Sits beside the canvas rather than in it, so objects parked here are outside the UI tree.
  auto* objectPool = GameObject::Create("ObjectPool", root->transform(), false);
  auto* eventObj = GameObject::Create("EventSystem", root->transform(), false);
  // The UI's pointer dispatch, when it runs, delivers input only while this object is active.
  if (auto* events = engine::Engine::Current()->FindService<engine::EventSystem>()) events->SetInputSwitch(eventObj);

  // Wired while inactive, so the root wakes with every reference set.
  root->SetActive(false);
  auto* app = root->AddComponent<AppManager>();
  app->mainCanvas = canvas->rectTransform();
  app->objectPool = objectPool->transform();
  app->uiPool = uiPool->transform();
  app->eventObj = eventObj;
  // The order of the entries counts, because ObjectPool::Init builds the UI layer order from this
  // list.
  app->uiLayer = {"Prefab/Sound",
                  "Prefab/View/Reward/AwardItem",
                  "Prefab/View/Room/TypeBubble",
                  "Prefab/View/Room/TypeBubbleMainTask",
                  "Prefab/View/MainTask/handle",
                  "MostPopular"};
  app->LoadingView = NeighbourCalls::CreateLoadingView(canvas->transform());
  app->NetCheckView = NeighbourCalls::CreateNetCheckView(canvas->transform());
  root->SetActive(true);
}
