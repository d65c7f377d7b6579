#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Role/RigAnimSystem.h"
#include "engine/core/component.h"

namespace Framework {

// The animation state machine of a room character, on the character's instance: Init builds the
// chapter's states over its skeleton, and every frame the current one-shot runs its time.
class AnimController : public engine::Component {
 public:
  // Builds the states of `chapter` (101 to 103; any other chapter gets none) with the lengths of the
  // skeleton's animations.
  void Init(int chapter, engine::SkeletonGraphic* skeleton);

  void ChangeState(RoleAnim id, std::function<void()> complete = nullptr);
  void ChangeState(const std::string& name, std::function<void()> complete = nullptr);
  void ChangeStateSafeMode(RoleAnim id, bool tonoloop, std::function<void()> complete = nullptr);
  void ChangeStateSafeMode(const std::string& name, bool tonoloop, std::function<void()> complete = nullptr);
  // Stops the skeleton and the one-shot timers; Resume goes on.
  void Pause();
  void Resume();

  std::optional<RoleAnim> CurrentID() const { return asm_ ? asm_->CurrentID() : std::nullopt; }
  RigAnimState* CurrentRigAnimState() const { return asm_ ? asm_->CurrentRigAnimState() : nullptr; }
  void AddState(std::unique_ptr<RigAnimState> state);
  void RemoveState(RoleAnim id);
  RigAnimSystem* machine() const { return asm_.get(); }

 protected:
  void Update() override;

 private:
  std::function<void()> m_UpdateAction = [] {};
  std::unique_ptr<RigAnimSystem> asm_;
};

}  // namespace Framework

using Framework::AnimController;
