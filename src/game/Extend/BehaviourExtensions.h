#pragma once
#include <functional>

#include "Event/IArg.h"
#include "engine/core/component.h"
#include "engine/loop/routine.h"
#include "engine/tween/tween.h"

using WhileBool = std::function<bool()>;

// Waits bound to a component: they run on scaled time and end silently, without their action, when
// the component's object is deactivated or destroyed first.
class BehaviourExtensions {
 public:
  static void SetActive(engine::Component* c, bool active);
  // Calls action after `time` seconds.
  static engine::RoutineHandle WaitTo(engine::Component* c, float time, Action action);
  // Tests at once (success runs inside the call, no routine started); then every 0.2 s until it holds.
  static engine::RoutineHandle WaitBool(engine::Component* c, WhileBool condition, Action success);
  // count calls time_gap apart: at 0 .. (count - 1) * gap with before, at gap .. count * gap without.
  static engine::RoutineHandle WhileCount(engine::Component* c, float time_gap, int count, Action callback,
                                          bool before);
  // Calls every time_gap while the remaining time is above 0.
  static engine::RoutineHandle WhileTime(engine::Component* c, float time_gap, float time, Action callback,
                                         bool before);
  static engine::RoutineHandle InvokeWaitForSeconds(engine::Component* c, Action action, float time);
  // A tween of a private float from time to 0 that calls action on completion; not bound to c.
  static engine::Tween DoWaitTo(engine::Component* c, float time, Action action);
};
