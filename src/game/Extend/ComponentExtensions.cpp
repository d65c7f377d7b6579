/*
 * Forwards a delayed action to BehaviourExtensions::WaitTo, so the routine is started on behaviour
 * and ends with it.
 */
#include "Extend/ComponentExtensions.h"

#include "Extend/BehaviourExtensions.h"

engine::RoutineHandle ComponentExtensions::WaitTo(engine::Component* behaviour, float time, Action action,
                                                  engine::Object*) {
  return BehaviourExtensions::WaitTo(behaviour, time, std::move(action));
}
