#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Role/RigAnimState.h"
#include "Role/RoleAnim.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_graphic.h"

namespace Framework {

// The state machine of one character: its states by id and by name, the current state, and the
// skeleton the states play on. Changes are immediate (no mixing); a change to the state already
// current leaves it running.
class RigAnimSystem {
 public:
  explicit RigAnimSystem(engine::SkeletonGraphic* skeleton);

  bool pause = false;

  engine::SkeletonGraphic* skeleton() const { return skeleton_.Get(); }
  void set_skeleton(engine::SkeletonGraphic* s) { skeleton_ = s; }
  std::optional<RoleAnim> CurrentID() const { return current_ ? std::optional(current_->AnimName()) : std::nullopt; }
  RigAnimState* CurrentRigAnimState() const { return current_; }
  void set_CurrentRigAnimState(RigAnimState* state) { current_ = state; }

  // The first state added becomes current without being entered. An id added twice is refused (logged).
  void AddState(std::unique_ptr<RigAnimState> state);
  void RemoveState(RoleAnim id);
  RigAnimState* FindState(RoleAnim id) const;
  bool HasState(const std::string& name) const { return m_State.count(name) != 0; }

  // A state by id or by name; a non-empty `complete` becomes that state's completion (also when the
  // state was already current). Unknown states are logged and change nothing.
  void ChangeState(RoleAnim id, std::function<void()> complete);
  void ChangeState(const std::string& name, std::function<void()> complete);
  // As ChangeState, but "happy" and "drink", when they are no state here, fall back to their
  // start states (the looping or the play-once form by `tonoloop`), without a completion.
  void ChangeStateSafeMode(RoleAnim id, bool tonoloop, std::function<void()> complete);
  void ChangeStateSafeMode(const std::string& name, bool tonoloop, std::function<void()> complete);

  // Track 0 of the skeleton plays `animation` and the skeleton takes its pose at once.
  void PlayAnim(const std::string& animation, bool loop);
  void PlayAnim(RoleAnim id, bool loop) { PlayAnim(RoleAnimName(id), loop); }
  void Pause();
  void Resume();
  // One frame: the current one-shot runs its time (nothing while paused).
  void Update();

 private:
  void Change(RigAnimState* target, const std::string& requested, std::function<void()> complete);

  engine::Ref<engine::SkeletonGraphic> skeleton_;
  std::map<int, std::unique_ptr<RigAnimState>> m_StateMap;
  std::map<std::string, RoleAnim> m_State;
  RigAnimState* current_ = nullptr;
};

}  // namespace Framework
