#include "engine/ui/ui_behaviour.h"

#include "engine/loop/engine.h"

namespace engine {

UIBehaviour::UIBehaviour() {
  UIRegistry& r = Engine::Current()->Service<UIRegistry>();
  r.all.insert(this);
  registry_ = &r;
}

UIBehaviour::~UIBehaviour() {
  if (Engine* e = Engine::Current())
    if (auto* r = e->FindService<UIRegistry>()) r->all.erase(this);
}

UIBehaviour* UIBehaviour::From(const Component* c) {
  Engine* e = Engine::Current();
  UIRegistry* r = e ? e->FindService<UIRegistry>() : nullptr;
  return r ? From(c, *r) : nullptr;
}

UIBehaviour* UIBehaviour::From(const Component* c, const UIRegistry& reg) {
  if (!c || !reg.all.count(c)) return nullptr;
  return static_cast<UIBehaviour*>(const_cast<Component*>(c));
}

UIRegistry& UIRegistry::Current() { return Engine::Current()->Service<UIRegistry>(); }

}  // namespace engine
