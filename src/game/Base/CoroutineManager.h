#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Base/UpdateEvent.h"
#include "Event/IArg.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/loop/routine.h"
#include "engine/tween/tween.h"

// An action bound to an owner object: dropped once the owner is destroyed, skipped while it is
// inactive in the hierarchy.
struct OwnerUpdate {
  engine::Ref<engine::GameObject> obj;
  Action action;
};
using SecondUpdate = OwnerUpdate;
using MinuteUpdate = OwnerUpdate;
using HourUpdate = OwnerUpdate;
using EachHourUpdate = OwnerUpdate;

// The scheduler component of the start scene: second, minute and hour ticks on scaled time, an
// on-the-hour list, timed per-frame callbacks on scaled and unscaled time, and delayed calls.
class CoroutineManager : public engine::Component {
 public:
  static CoroutineManager* inst;
  static float updateTime;  // the last frame's scaled frame time

  static constexpr const char* secondUpdate = "SecondUpdate_";
  static constexpr const char* minuteUpdate = "MinuteUpdate_";
  static constexpr const char* hourUpdate = "HourUpdate_";
  static constexpr const char* eachUpdate = "EachUpdate_";

  float secondTempTime = 0;
  float minuteTempTime = 0;
  float hourTempTime = 0;
  std::vector<std::shared_ptr<UpdateEvent>> updateEvent;
  std::vector<std::shared_ptr<UpdateEvent>> unscaledUpdateEvent;
  std::vector<SecondUpdate> secondUpdateList;
  std::vector<MinuteUpdate> minuteUpdateList;
  std::vector<HourUpdate> hourUpdateList;
  std::vector<EachHourUpdate> eachHourUpdateList;

  // Ticks bound to an owner; the name forms create the owner "<prefix>" + objName under the root.
  static engine::GameObject* AddSecondUpdate(Action action, engine::GameObject* obj);
  static engine::GameObject* AddSecondUpdate(Action action, const std::string& objName);
  static engine::GameObject* AddMinuteUpdate(Action action, engine::GameObject* obj);
  static engine::GameObject* AddMinuteUpdate(Action action, const std::string& objName);
  static engine::GameObject* AddHourUpdate(Action action, engine::GameObject* obj);
  static engine::GameObject* AddHourUpdate(Action action, const std::string& objName);
  static engine::GameObject* AddEachHourUpdate(Action action, engine::GameObject* obj);
  static engine::GameObject* AddEachHourUpdate(Action action, const std::string& objName);
  // Removes the first entry of each list whose owner is obj (or is named <prefix> + objName).
  static void RemoveUpdate(engine::GameObject* obj);
  static void RemoveUpdate(const std::string& objName);

  static std::shared_ptr<UpdateEvent> AddUpdateEvent(Action updateAction, Action endAction, float time);
  static std::shared_ptr<UpdateEvent> AddUnscaledUpdateEvent(Action updateAction, Action endAction, float time);
  // Restarts a timed callback with a new duration; an ended one is listed again on scaled time.
  static void ReInvoke(const std::shared_ptr<UpdateEvent>& upEvent, float t);

  // Calls action after t seconds of scaled time (null is skipped).
  static void DelayInvoke(Action action, float t);
  // 0 frames: at once; n: at the end of the (n - 1)-th frame after the current one.
  static void DelayFrameInvoke(Action action, int frameCount);
  // A tween of an int from 1 to 1 over `time` seconds that calls action once on completion; kill the
  // tween to cancel the call.
  static engine::Tween TweenDelayInvoke(Action action, float time);
  // An empty sequence with an interval of t seconds that calls action on completion.
  static engine::Sequence DelayInvokeByTween(Action action, float t);
  static engine::RoutineHandle StartInvoke(engine::Coroutine routine);
  static float GetSecondOffsetTime();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void TickPass(std::vector<OwnerUpdate>& list);
  static void RunTimed(std::vector<std::shared_ptr<UpdateEvent>>& list, float dt);
  static engine::GameObject* MakeHolder(const char* prefix, const std::string& objName);
  static void Register(std::vector<OwnerUpdate>& list, Action action, engine::GameObject* obj);
};
