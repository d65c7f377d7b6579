/*
 * Waits stayTime seconds in a coroutine begun at Start, then destroys the component's whole game
 * object.
 */
#include "Tool/SelfDestroy.h"

#include "engine/core/game_object.h"
#include "engine/loop/routine.h"

namespace {
engine::Coroutine DestroyAfter(engine::GameObject* go, float stay) {
  co_await engine::WaitForSeconds{stay};
  engine::Destroy(go);
}
}  // namespace

void SelfDestroy::Start() { StartCoroutine(DestroyAfter(gameObject(), stayTime)); }
