#pragma once
#include <functional>
#include <utility>

#include "Event/IArg.h"
#include "engine/core/game_object.h"

// One registration on the event bus. Clearing `obj` unsubscribes it at the next dispatch of its id.
struct EventListener {
  engine::Ref<engine::GameObject> obj;
  std::function<void(ArgPtr)> action;
  EventListener(engine::GameObject* owner, std::function<void(ArgPtr)> a) : obj(owner), action(std::move(a)) {}
};
