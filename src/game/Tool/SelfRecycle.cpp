/*
 * Returns the object to ObjectPool after a wait, begun by OnEnable for a preset time or by Init.
 */
#include "Tool/SelfRecycle.h"

#include "Base/ObjectPool.h"
#include "engine/core/game_object.h"
#include "engine/loop/routine.h"

namespace {
engine::Coroutine RecycleAfter(SelfRecycle* self, float keepTime) {
  co_await engine::WaitForSeconds{keepTime};
  ObjectPool::Recycle(self->gameObject(), true);
  // Cleared so that the next OnEnable does not start a wait by itself.
  self->time = 0;
  self->recycle = false;
}
}  // namespace

void SelfRecycle::OnEnable() {
  if (time > 0.01f) Init(time);
}

void SelfRecycle::Init(float keepTime) {
  if (recycle) return;
  recycle = true;
  StartCoroutine(RecycleAfter(this, keepTime));
}
