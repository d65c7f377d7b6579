#pragma once
#include <memory>
#include <vector>

#include "engine/loop/routine.h"

namespace engine {

// Runs routines: starts them, resumes them when their wait is over, drops them when stopped.
class Scheduler {
 public:
  ~Scheduler();
  RoutineHandle Start(Component* owner, Coroutine routine);
  void Stop(const std::shared_ptr<RoutineState>& s);
  void StopAllOf(const Component* owner);
  // Frame phase: routines waiting on the next frame, seconds, conditions, children and tasks.
  void ResumeFrameWaits();
  // Frame phase: routines waiting for the end of the frame.
  void ResumeEndOfFrame();
  size_t Count() const { return routines_.size(); }

 private:
  void Resume(const std::shared_ptr<RoutineState>& s);
  void Reap(const std::shared_ptr<RoutineState>& s);
  void Compact();
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<std::shared_ptr<RoutineState>> snapshot_;
};

}  // namespace engine
