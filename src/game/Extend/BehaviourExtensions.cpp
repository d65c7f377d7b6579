/*
 * Runs actions later or repeatedly through small coroutines that a component starts. The public
 * methods deal with the cases that need no waiting and hand the rest to one of the four coroutines
 * below; DoWaitTo uses a tween instead.
 */
#include "Extend/BehaviourExtensions.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace {

// Parameters are taken by value because the coroutine outlives the call that starts it; references
// could dangle after the first wait.
engine::Coroutine After(float time, Action action) {
  co_await engine::WaitForSeconds{time};
  if (action) action();
}

// Waits before its first test because WaitBool has just tested the condition. Both functions must
// be set, since calling an empty one throws.
engine::Coroutine Poll(WhileBool condition, Action success) {
  do {
    co_await engine::WaitForSeconds{0.2f};
  } while (!condition());
  success();
}

// With before set, a wait still follows the last call, so the routine ends at count * gap either
// way.
engine::Coroutine Count(float gap, int count, Action callback, bool before) {
  while (count > 0) {
    if (before && callback) callback();
    co_await engine::WaitForSeconds{gap};
    if (!before && callback) callback();
    --count;
  }
}

// A gap of 0.5 and a time of 1.2 leave 1.2, 0.7 and 0.2, so there are three calls. The gap must be
// above 0 or the time never runs down.
engine::Coroutine Span(float gap, float time, Action callback, bool before) {
  while (time > 0) {
    if (before && callback) callback();
    co_await engine::WaitForSeconds{gap};
    if (!before && callback) callback();
    time -= gap;
  }
}

}  // namespace

void BehaviourExtensions::SetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

engine::RoutineHandle BehaviourExtensions::WaitTo(engine::Component* c, float time, Action action) {
  return c->StartCoroutine(After(time, std::move(action)));
}

engine::RoutineHandle BehaviourExtensions::WaitBool(engine::Component* c, WhileBool condition, Action success) {
  if (condition()) {
    success();
    return {};
  }
  return c->StartCoroutine(Poll(std::move(condition), std::move(success)));
}

engine::RoutineHandle BehaviourExtensions::WhileCount(engine::Component* c, float time_gap, int count, Action callback,
                                                      bool before) {
  if (count <= 0) return {};
  return c->StartCoroutine(Count(time_gap, count, std::move(callback), before));
}

engine::RoutineHandle BehaviourExtensions::WhileTime(engine::Component* c, float time_gap, float time, Action callback,
                                                     bool before) {
  return c->StartCoroutine(Span(time_gap, time, std::move(callback), before));
}

engine::RoutineHandle BehaviourExtensions::InvokeWaitForSeconds(engine::Component* c, Action action, float time) {
  return c->StartCoroutine(After(time, std::move(action)));
}

engine::Tween BehaviourExtensions::DoWaitTo(engine::Component*, float time, Action action) {
  // The getter and the setter share this float and keep it alive after the method returns.
  auto value = std::make_shared<float>(time);
  return engine::TweenTo<float>([value] { return *value; }, [value](float v) { *value = v; }, 0.f, time)
      .OnComplete([action = std::move(action)] {
        if (action) action();
      });
}
