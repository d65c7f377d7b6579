/*
 * Enters UI components in the engine's registry on construction and removes them on destruction;
 * construction needs a current engine, while destruction and the lookup from a plain component
 * also cope without one.
 */
#include "engine/ui/ui_behaviour.h"

#include "engine/loop/engine.h"

namespace engine {

UIBehaviour::UIBehaviour() {
  UIRegistry& r = Engine::Current()->Service<UIRegistry>();
  r.all.insert(this);
  registry_ = &r;
  ui_ = true;
}

UIBehaviour::~UIBehaviour() {
  ui_ = false;
  if (Engine* e = Engine::Current())
    if (auto* r = e->FindService<UIRegistry>()) r->all.erase(this);
}

UIBehaviour* UIBehaviour::From(const Component* c) {
  Engine* e = Engine::Current();
  UIRegistry* r = e ? e->FindService<UIRegistry>() : nullptr;
  return r ? From(c, *r) : nullptr;
}

UIRegistry& UIRegistry::Current() { return Engine::Current()->Service<UIRegistry>(); }

}  // namespace engine
