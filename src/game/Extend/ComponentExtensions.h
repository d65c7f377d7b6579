#pragma once
#include "Event/IArg.h"
#include "engine/core/component.h"
#include "engine/loop/routine.h"

class ComponentExtensions {
 public:
  // Waits `time` seconds of scaled time on behaviour, then runs action; otherObj is not used.
  static engine::RoutineHandle WaitTo(engine::Component* behaviour, float time, Action action,
                                      engine::Object* otherObj = nullptr);
};
