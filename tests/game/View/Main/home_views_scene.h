#pragma once
// A view scene with the services the home screen reads: the task chain, the room state, the feature
// unlocks, the wallet, the play state and a built song catalogue.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Event/EventManager.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Feature/FeatureManager.h"
#include "View/MainTask/MainTask.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/Room/RoomManager.h"
#include "engine/core/game_object.h"
#include "game/support/view_scene.h"

namespace hometest {

struct HomeScene : viewtest::ViewScene {
  engine::GameObject* listener = nullptr;
  HomeScene() {
    Currency::Init();
    MainTask::Init();
    RoomManager::Init();
    RoomManager::inst->SetChapter(MainTask::inst->chapter);
    FeatureManager::Init();
    PianoGameManager::Init();
    MusicManager::Init();
    for (int i = 0; i < 240 && !MusicManager::Instance().musicInfoSuccess; ++i) Step();
    listener = engine::GameObject::Create("TestListener", nullptr, false);
  }
  // Counts the dispatches of an event from now on; the last argument is kept.
  struct Count {
    int n = 0;
    ArgPtr last;
  };
  std::shared_ptr<Count> Listen(const std::string& event) {
    auto c = std::make_shared<Count>();
    EventManager::AddListener(
        event,
        [c](ArgPtr a) {
          ++c->n;
          c->last = a;
        },
        listener);
    return c;
  }
  template <class V>
  V* Get(const char* path) {
    return dynamic_cast<V*>(ViewManager::GetView(path));
  }
  static UIButton* Button(const char* viewPath, const std::string& child) {
    UIView* view = ViewManager::GetView(viewPath);
    engine::Transform* t = view ? view->transform()->Find(child) : nullptr;
    return t ? t->gameObject()->GetComponent<UIButton>() : nullptr;
  }
  // Lets the opening's input block pass, then taps the button's centre.
  void Press(UIButton* b) {
    ASSERT_NE(b, nullptr);
    Seconds(0.2f);
    engine::Vector3 p = b->transform()->position();
    Tap({p.x, p.y});
  }
};

}  // namespace hometest
