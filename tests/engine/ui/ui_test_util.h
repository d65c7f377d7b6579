#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace uitest {

using namespace engine;

// A root canvas (720 × 1280 units on the default screen, scale 1), or with a parent a nested layer
// covering it.
inline GameObject* MakeCanvas(const std::string& name, int order = 0, Transform* parent = nullptr) {
  auto* go = GameObject::Create(name, parent);
  auto* c = go->AddComponent<Canvas>();
  c->sortingOrder = order;
  if (parent) {
    c->overrideSorting = true;
    go->rectTransform()->StretchToParent();
  }
  return go;
}

// An image whose bottom-left corner sits at (x, y) of its parent's rectangle (screen pixels when
// the parent is a root canvas), sized w × h.
inline Image* Box(Transform* parent, const std::string& name, float x, float y, float w, float h,
                  Color color = Color::white()) {
  auto* go = GameObject::Create(name, parent);
  RectTransform* rt = go->rectTransform();
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({0, 0});
  rt->set_pivot({0, 0});
  rt->set_anchoredPosition({x, y});
  rt->set_sizeDelta({w, h});
  auto* img = go->AddComponent<Image>();
  img->set_color(color);
  return img;
}

inline GameObject* TopHit(Vector2 p) {
  RaycastResult r;
  return EventSystem::Current().Raycast(p, &r) ? r.gameObject.Get() : nullptr;
}

// Records the pointer events one object receives.
struct PointerLog : Component,
                    IPointerDownHandler,
                    IPointerUpHandler,
                    IPointerClickHandler,
                    IPointerEnterHandler,
                    IPointerExitHandler {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void Rec(const char* what) {
    if (log) log->push_back(tag + ":" + what);
  }
  void OnPointerDown(PointerEventData&) override { Rec("down"); }
  void OnPointerUp(PointerEventData& e) override { Rec(e.dragging ? "up(dragged)" : "up"); }
  void OnPointerClick(PointerEventData&) override { Rec("click"); }
  void OnPointerEnter(PointerEventData&) override { Rec("enter"); }
  void OnPointerExit(PointerEventData&) override { Rec("exit"); }
};

inline PointerLog* Watch(GameObject* go, std::vector<std::string>& log, const std::string& tag) {
  auto* p = go->AddComponent<PointerLog>();
  p->log = &log;
  p->tag = tag;
  return p;
}

inline void Step(Engine& eng, int frames = 1) {
  for (int i = 0; i < frames; ++i) eng.Step(1 / 60.0);
}

}  // namespace uitest
