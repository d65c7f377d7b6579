#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/loop/engine.h"

// The live instance of a view that a manager calls into, by the interface the view implements. The
// view registers itself when it is created (Set(this) in its OnInit); Get gives null once that view
// is destroyed or before it exists. One slot per interface and engine.
template <class I>
class LiveView {
 public:
  template <class V>
  static void Set(V* view) {
    Slot& s = S();
    s.view = view;
    s.iface = view;
  }
  static void Clear() { S() = Slot{}; }
  static I* Get() {
    Slot& s = S();
    return s.view ? s.iface : nullptr;
  }

 private:
  struct Slot {
    engine::Ref<engine::Component> view;
    I* iface = nullptr;
  };
  static Slot& S() { return engine::Engine::Current()->Service<Slot>(); }
};
