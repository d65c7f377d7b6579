/*
 * Runs the game's delayed and repeating actions from one component. Awake publishes it in inst,
 * and the static methods add work to its lists or start routines on it. Each Update advances the
 * second, minute and hour counters, runs the owner lists that are due, and then the timed events.
 * Owner entries vanish with their object, whereas timed events run until their duration is over.
 * The two tween-based delays do not use the component, so they also work while inst is null.
 */
#include "Base/CoroutineManager.h"

#include "Base/AppManager.h"
#include "engine/core/transform.h"
#include "engine/device/date_time.h"
#include "engine/device/log.h"
#include "engine/loop/time.h"
#include "engine/tween/tweens.h"

CoroutineManager* CoroutineManager::inst = nullptr;
float CoroutineManager::updateTime = 0;

namespace {

// Guards the static methods that need the component; without one they log an error and return
// instead of dereferencing null.
bool Present() {
  if (CoroutineManager::inst) return true;
  engine::Log::Error("CoroutineManager is not in the scene");
  return false;
}

// The action is taken by value so that the coroutine owns it while suspended; a reference could
// outlive the caller's object.
engine::Coroutine WaitSecondsThen(Action action, float t) {
  co_await engine::WaitForSeconds{t};
  if (action) action();
}

engine::Coroutine WaitFramesThen(Action action, int frames) {
  for (int i = 0; i < frames; ++i) co_await engine::WaitForEndOfFrame{};
  action();
}

}  // namespace

void CoroutineManager::Awake() { inst = this; }

void CoroutineManager::OnDestroy() {
  // Clears the pointer only if it is this object's own, so destroying an older instance does not
  // hide a newer one.
  if (inst == this) inst = nullptr;
}

void CoroutineManager::Register(std::vector<OwnerUpdate>& list, Action action, engine::GameObject* obj) {
  // A null owner is logged but still listed. The next TickPass over the list finds no owner and
  // drops the entry without calling its action.
  if (!obj) engine::Log::Error("update object can not be null");
  list.push_back({engine::Ref<engine::GameObject>(obj), std::move(action)});
}

engine::GameObject* CoroutineManager::MakeHolder(const char* prefix, const std::string& objName) {
  engine::Transform* root = AppManager::inst ? AppManager::inst->transform() : nullptr;
  return engine::GameObject::Create(prefix + objName, root, false);
}

// Defines both overloads for one tick kind. Without a manager the object form still returns obj,
// while the name form returns null before creating a holder. The returned object can be given to
// RemoveUpdate, which drops the entry but does not destroy the object.
#define QUILL_TICK_FORMS(Kind, listName, prefix)                                               \
  engine::GameObject* CoroutineManager::Add##Kind(Action action, engine::GameObject* obj) {    \
    if (!Present()) return obj;                                                                \
    Register(inst->listName, std::move(action), obj);                                          \
    return obj;                                                                                \
  }                                                                                            \
  engine::GameObject* CoroutineManager::Add##Kind(Action action, const std::string& objName) { \
    if (!Present()) return nullptr;                                                            \
    engine::GameObject* holder = MakeHolder(prefix, objName);                                  \
    Register(inst->listName, std::move(action), holder);                                       \
    return holder;                                                                             \
  }

QUILL_TICK_FORMS(SecondUpdate, secondUpdateList, secondUpdate)
QUILL_TICK_FORMS(MinuteUpdate, minuteUpdateList, minuteUpdate)
QUILL_TICK_FORMS(HourUpdate, hourUpdateList, hourUpdate)
QUILL_TICK_FORMS(EachHourUpdate, eachHourUpdateList, eachUpdate)
#undef QUILL_TICK_FORMS

void CoroutineManager::RemoveUpdate(engine::GameObject* obj) {
  if (!obj || !Present()) return;
  for (auto* list :
       {&inst->secondUpdateList, &inst->minuteUpdateList, &inst->hourUpdateList, &inst->eachHourUpdateList}) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      if (it->obj.Get() == obj) {
        list->erase(it);
        // Erasing invalidates the iterator, so the scan of this list must stop here. An object
        // registered twice in one list needs two calls.
        break;
      }
    }
  }
}

void CoroutineManager::RemoveUpdate(const std::string& objName) {
  if (!Present()) return;
  std::pair<std::vector<OwnerUpdate>*, const char*> lists[] = {{&inst->secondUpdateList, secondUpdate},
                                                               {&inst->minuteUpdateList, minuteUpdate},
                                                               {&inst->hourUpdateList, hourUpdate},
                                                               {&inst->eachHourUpdateList, eachUpdate}};
  for (auto& [list, prefix] : lists) {
    std::string name = prefix + objName;
    for (auto it = list->begin(); it != list->end(); ++it) {
      engine::GameObject* owner = it->obj.Get();
      // The owner may have been destroyed since it was listed, so it is checked before its name is
      // read. The match is by name alone, so an object registered directly under such a name is
      // found too.
      if (owner && owner->name() == name) {
        list->erase(it);
        break;
      }
    }
  }
}

std::shared_ptr<UpdateEvent> CoroutineManager::AddUpdateEvent(Action updateAction, Action endAction, float time) {
  auto e = std::make_shared<UpdateEvent>();
  e->time = time;
  e->updateAction = std::move(updateAction);
  e->endAction = std::move(endAction);
  // Without a manager the caller still gets an event object, but nothing advances it.
  if (Present()) inst->updateEvent.push_back(e);
  return e;
}

std::shared_ptr<UpdateEvent> CoroutineManager::AddUnscaledUpdateEvent(Action updateAction, Action endAction,
                                                                      float time) {
  auto e = std::make_shared<UpdateEvent>();
  e->time = time;
  e->updateAction = std::move(updateAction);
  e->endAction = std::move(endAction);
  if (Present()) inst->unscaledUpdateEvent.push_back(e);
  return e;
}

// The time already counted is kept for a running event: one that is 3 seconds into 5 and gets t =
// 4 ends after 1 more second.
void CoroutineManager::ReInvoke(const std::shared_ptr<UpdateEvent>& upEvent, float t) {
  if (!upEvent || !Present()) return;
  upEvent->time = t;
  if (!upEvent->end()) return;  // still listed: only the duration changes
  upEvent->set_end(false);
  bool listed = false;
  for (auto& e : inst->updateEvent) listed = listed || e == upEvent;
  // The search above prevents a double entry, which would add the frame time to the same event
  // twice per frame.
  if (!listed) inst->updateEvent.push_back(upEvent);
}

void CoroutineManager::DelayInvoke(Action action, float t) {
  if (!Present()) return;
  inst->StartCoroutine(WaitSecondsThen(std::move(action), t));
}

void CoroutineManager::DelayFrameInvoke(Action action, int frameCount) {
  if (frameCount <= 0) {
    action();
    return;
  }
  if (!Present()) return;
  inst->StartCoroutine(WaitFramesThen(std::move(action), frameCount));
}

engine::Tween CoroutineManager::TweenDelayInvoke(Action action, float time) {
  // Shared ownership keeps the tweened value alive after this function returns, because the
  // tween's callbacks go on using it.
  auto value = std::make_shared<int>(1);
  auto pending = std::make_shared<Action>(std::move(action));
  return engine::TweenTo<int>([value] { return *value; }, [value](int v) { *value = v; }, 1, time)
      .OnComplete([pending] {
        // The action is moved out and the slot cleared before the call, so a repeated completion
        // finds nothing to run.
        Action a = std::move(*pending);
        *pending = nullptr;
        if (a) a();
      });
}

engine::Sequence CoroutineManager::DelayInvokeByTween(Action action, float t) {
  engine::Sequence s = engine::NewSequence();
  s.AppendInterval(t);
  s.OnComplete([action = std::move(action)] {
    if (action) action();
  });
  return s;
}

engine::RoutineHandle CoroutineManager::StartInvoke(engine::Coroutine routine) {
  if (!Present()) return {};
  return inst->StartCoroutine(std::move(routine));
}

// Time left until the second counter reaches 1: a counter of 0.3 gives 0.7. Without a manager it
// is a full second.
float CoroutineManager::GetSecondOffsetTime() { return Present() ? 1 - inst->secondTempTime : 1; }

void CoroutineManager::TickPass(std::vector<OwnerUpdate>& list) {
  // Last to first; entries appended by an action wait for the next pass.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    // If five entries shrink to two while index 3 runs, the loop arrives here with 2, and continue
    // takes it on to index 1, the last valid one.
    if (i >= static_cast<int>(list.size())) {  // an action removed entries
      i = static_cast<int>(list.size());
      continue;
    }
    engine::GameObject* owner = list[i].obj.Get();
    if (!owner) {
      // Going backwards, the erase shifts only positions already passed, so the next lower index
      // is still right.
      list.erase(list.begin() + i);
      continue;
    }
    // An inactive owner misses this tick but keeps its entry for later ones.
    if (!owner->activeInHierarchy()) continue;
    Action action = list[i].action;  // the list may move while it runs
    if (action) action();
  }
}

void CoroutineManager::RunTimed(std::vector<std::shared_ptr<UpdateEvent>>& list, float dt) {
  // The index and the live size allow callbacks to append events, which may move the vector's
  // storage; those new events are reached in this same pass.
  for (size_t i = 0; i < list.size(); ++i) {
    std::shared_ptr<UpdateEvent> e = list[i];
    if (e->end()) continue;
    // A negative time means no time limit: updateAction runs on each pass until the event is
    // marked as ended.
    if (e->time < 0) {
      if (e->updateAction) e->updateAction();
      continue;
    }
    e->timeCount += dt;
    // With time 1 and frames of 0.4, the counts 0.4 and 0.8 call updateAction and 1.2 calls
    // endAction instead, so the final pass makes no update call.
    if (e->timeCount >= e->time) {
      if (e->endAction) e->endAction();
      e->endOringin = true;
      e->timeCount = 0;
    } else if (e->updateAction) {
      e->updateAction();
    }
  }
}

void CoroutineManager::Update() {
  float dt = engine::Time::deltaTime();
  updateTime = dt;
  secondTempTime += dt;
  minuteTempTime += dt;
  hourTempTime += dt;
  if (secondTempTime > 1) {
    // Subtracting 1 instead of resetting keeps the remainder: after a frame of 2.5 seconds 1.5 is
    // left, so the next frame ticks again. It comes before the pass so that GetSecondOffsetTime,
    // called from a tick action, already measures towards the next second.
    secondTempTime -= 1;
    TickPass(secondUpdateList);
  }
  if (minuteTempTime >= 60) {
    minuteTempTime -= 60;
    TickPass(minuteUpdateList);
  }
  if (hourTempTime >= 3600) {
    hourTempTime -= 3600;
    TickPass(hourUpdateList);
  }
  if (engine::DateTime::Now().Minute() == 0) TickPass(eachHourUpdateList);
  RunTimed(updateEvent, dt);
  if (unscaledUpdateEvent.empty()) return;
  RunTimed(unscaledUpdateEvent, engine::Time::unscaledDeltaTime());
  // Ended events are removed after the pass, since erasing inside RunTimed would shift the indexes
  // it walks.
  std::erase_if(unscaledUpdateEvent, [](const std::shared_ptr<UpdateEvent>& e) { return e->end(); });
}
