/*
 * Forwards a component's lookups to its GameObject and its coroutine calls to the current engine's
 * scheduler. Changes of the enabled flag are handed to the object, which decides whether OnEnable
 * or OnDisable has to run.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/loop/engine.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
RectTransform* Component::rectTransform() const { return gameObject_->rectTransform(); }
const std::string& Component::GetName() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (gameObject_) gameObject_->ApplyComponentActivity(this);
}

RoutineHandle Component::StartCoroutine(Coroutine routine) {
  // An inactive component starts nothing: the routine is dropped and the caller gets an empty
  // handle, which StopCoroutine ignores.
  if (!isActiveAndEnabled()) return {};
  return Engine::Current()->scheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  if (handle.state) Engine::Current()->scheduler().Stop(handle.state);
}

void Component::StopAllCoroutines() {
  if (Engine* e = Engine::Current()) e->scheduler().StopAllOf(this);
}

}  // namespace engine
