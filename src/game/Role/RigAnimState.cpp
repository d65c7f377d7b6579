/*
 * Plays one animation state and, unless it loops, counts frame time until it ends. OnEnter starts
 * the animation through the machine, Check advances the timer, and OnExit clears the timer and
 * completion so the same object can be entered again.
 */
#include "Role/RigAnimState.h"

#include "Role/RigAnimSystem.h"

namespace Framework {

// A looping state drops `next`, since Check returns before it could use it.
RigAnimState::RigAnimState(RigAnimSystem* machine, RoleAnim id, float length, bool loop, std::optional<RoleAnim> next,
                           std::string playedInstead)
    : m_ASM(machine),
      m_animName(id),
      m_animName_other(std::move(playedInstead)),
      m_loop(loop),
      m_Time(length),
      m_nextAnim(loop ? std::nullopt : next) {}

const std::string& RigAnimState::PlayedAnimation() const {
  return m_animName_other.empty() ? Name() : m_animName_other;
}

void RigAnimState::OnEnter() { m_ASM->PlayAnim(PlayedAnimation(), m_loop); }

void RigAnimState::OnExit() {
  complete = nullptr;
  m_Timer = 0;
}

void RigAnimState::Check(float dt) {
  if (m_loop) return;
  m_Timer += dt;
  if (m_Timer <= m_Time) return;
  std::optional<RoleAnim> next = m_nextAnim;
  if (complete) {
    std::function<void()> done = complete;  // the change below clears the member
    done();
  }
  if (next) m_ASM->ChangeState(*next, nullptr);
}

}  // namespace Framework
