#pragma once
#include <functional>
#include <optional>
#include <string>

#include "Role/RoleAnim.h"

namespace Framework {

class RigAnimSystem;

// One state of a character's machine: the animation it plays (its own name, or another one), whether
// it loops, and for a one-shot its length and the state it passes to when the length has run out.
class RigAnimState {
 public:
  RigAnimState(RigAnimSystem* machine, RoleAnim id, float length, bool loop, std::optional<RoleAnim> next,
               std::string playedInstead = "");

  RoleAnim AnimName() const { return m_animName; }
  const std::string& Name() const { return RoleAnimName(m_animName); }
  // The skeleton animation the state plays.
  const std::string& PlayedAnimation() const;
  bool Loop() const { return m_loop; }
  float Length() const { return m_Time; }
  float Timer() const { return m_Timer; }
  std::optional<RoleAnim> Next() const { return m_nextAnim; }
  const std::function<void()>& Complete() const { return complete; }

  void SetComplete(std::function<void()> action) { complete = std::move(action); }
  // Plays the state's animation on track 0 of the machine's skeleton and poses it at once.
  void OnEnter();
  // Drops the completion and the time run.
  void OnExit();
  // One frame of `dt` scaled seconds: a one-shot past its length runs its completion, then changes to
  // its next state.
  void Check(float dt);

 private:
  RigAnimSystem* m_ASM;
  RoleAnim m_animName;
  std::string m_animName_other;
  bool m_loop;
  float m_Timer = 0;
  float m_Time;
  std::optional<RoleAnim> m_nextAnim;
  std::function<void()> complete;
};

}  // namespace Framework
