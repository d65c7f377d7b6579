#include "Extend/EngineExtentionMethod.h"

#include "engine/device/log.h"

engine::Transform* EngineExtentionMethod::FindChildTransform(engine::Transform* t, const std::string& childName) {
  for (engine::Transform* c : t->gameObject()->GetComponentsInChildren<engine::Transform>())
    if (c->gameObject()->name() == childName) return c;
  engine::Log::Warning(t->gameObject()->name() + "里找不到名为" + childName + "的子对象");
  return nullptr;
}
