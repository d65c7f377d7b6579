#pragma once
#include <string>
#include <vector>

#include "Event/IArg.h"
#include "engine/core/component.h"
#include "engine/loop/routine.h"

namespace engine {
class SkeletonGraphic;
}

// Drives the animations of a chapter character preview on the street: plays by name on track 0,
// runs reaction chains (start, loop once, end, then a looping rest) with timed steps, and puts the
// hand-held clothing of chapter 103 back when "openArms" is left.
class AnimTest : public engine::Component {
 public:
  engine::SkeletonGraphic* skeleton = nullptr;

  void Init(int chapter, engine::SkeletonGraphic* skeletonGraphic, const std::string& begin_anim);
  void EntryTo(const std::string& name);
  // Seconds the animation lasts; 0 when the same looping animation already plays.
  float PlayAnimation(const std::string& name, bool loop);
  void AnyStateTo(const std::string& name, bool loop, const std::string& back);
  void PlayAnimations(const std::string& begin, const std::string& mid, const std::string& end,
                      const std::string& rest);
  void PlayAnimations(const std::string& begin, const std::string& end);
  void AnyStateToAction(const std::string& name, bool loop, const std::string& back, Action action);
  void PlayAnimationsComplete(const std::string& begin, const std::string& mid, const std::string& end,
                              const std::string& rest, Action complete);
  void ClearAllComplete();
  void InsertComplete() {}

  // The number of timed steps started since the last Init (kept or finished).
  size_t StepCount() const { return steps_.size(); }

 private:
  // The reaction chain of a requested name, if the skeleton has its animations.
  bool Chain(const std::string& name, std::vector<std::string>* chain) const;
  bool Has(const std::string& name) const;
  float Duration(const std::string& name) const;
  void After(float seconds, std::function<void()> step);
  engine::Coroutine Wait(float seconds, std::function<void()> step);
  void RestoreClothing();
  std::vector<engine::RoutineHandle> steps_;
};
