/*
 * Runs one character's animations as a state machine over a skeleton. An id map owns the states
 * and a second map leads from name to id, so adding and removing must keep both in step. Both
 * forms of ChangeState end in Change, which leaves the old state, enters the new one and stores
 * the completion. Update hands the frame time to the current state, which may call back into
 * ChangeState when its length has run out.
 */
#include "Role/RigAnimSystem.h"

#include "engine/device/log.h"
#include "engine/loop/time.h"

namespace Framework {

RigAnimSystem::RigAnimSystem(engine::SkeletonGraphic* skeleton) : skeleton_(skeleton) {}

void RigAnimSystem::AddState(std::unique_ptr<RigAnimState> state) {
  if (!state) return;
  int id = static_cast<int>(state->AnimName());
  if (m_StateMap.count(id)) {
    engine::Log::Error("状态ID:" + state->Name() + "已经存在，不能重复添加！");
    return;
  }
  RigAnimState* added = state.get();
  m_State[state->Name()] = state->AnimName();
  m_StateMap[id] = std::move(state);
  if (!current_) current_ = added;
}

void RigAnimSystem::RemoveState(RoleAnim id) {
  auto it = m_StateMap.find(static_cast<int>(id));
  if (it == m_StateMap.end()) {
    engine::Log::Warning("状态ID:" + RoleAnimName(id) + "不存在，不需要移除");
    return;
  }
  // Cleared before the erase below destroys the state, or Update would call into a dead object.
  if (current_ == it->second.get()) current_ = nullptr;
  m_State.erase(it->second->Name());
  m_StateMap.erase(it);
}

RigAnimState* RigAnimSystem::FindState(RoleAnim id) const {
  auto it = m_StateMap.find(static_cast<int>(id));
  return it == m_StateMap.end() ? nullptr : it->second.get();
}

void RigAnimSystem::Change(RigAnimState* target, const std::string& requested, std::function<void()> complete) {
  // For the state already current, exit and enter are skipped, so its timer runs on.
  if (!(current_ && current_->Name() == requested)) {
    if (!target) {
      engine::Log::Error("状态ID:" + requested + "不存在！");
      return;
    }
    if (current_) current_->OnExit();
    current_ = target;
    target->OnEnter();
  }
  // An empty `complete` leaves an earlier completion in place.
  if (complete && target) target->SetComplete(std::move(complete));
}

void RigAnimSystem::ChangeState(RoleAnim id, std::function<void()> complete) {
  Change(FindState(id), RoleAnimName(id), std::move(complete));
}

void RigAnimSystem::ChangeState(const std::string& name, std::function<void()> complete) {
  auto it = m_State.find(name);
  Change(it == m_State.end() ? nullptr : FindState(it->second), name, std::move(complete));
}

void RigAnimSystem::ChangeStateSafeMode(RoleAnim id, bool tonoloop, std::function<void()> complete) {
  ChangeStateSafeMode(RoleAnimName(id), tonoloop, std::move(complete));
}

void RigAnimSystem::ChangeStateSafeMode(const std::string& name, bool tonoloop, std::function<void()> complete) {
  // A missing name other than "happy" or "drink" is ignored here without a log.
  if (HasState(name)) {
    ChangeState(name, std::move(complete));
  } else if (name == "happy") {
    ChangeState(tonoloop ? RoleAnim::happy_start_tonoloop : RoleAnim::happy_start, nullptr);
  } else if (name == "drink") {
    ChangeState(tonoloop ? RoleAnim::drink_start_tonoloop : RoleAnim::drink_start, nullptr);
  }
}

void RigAnimSystem::PlayAnim(const std::string& animation, bool loop) {
  engine::SkeletonGraphic* g = skeleton_.Get();
  if (!g || !g->IsValid()) return;
  if (g->state()->SetAnimation(0, animation, loop)) g->Refresh();
}

void RigAnimSystem::Pause() {
  pause = true;
  // The flag stops the one-shot timer and the time scale stops the skeleton, so both halt
  // together.
  if (engine::SkeletonGraphic* g = skeleton_.Get()) g->timeScale = 0;
}

void RigAnimSystem::Resume() {
  pause = false;
  if (engine::SkeletonGraphic* g = skeleton_.Get()) g->timeScale = 1;
}

void RigAnimSystem::Update() {
  if (pause || !current_) return;
  current_->Check(engine::Time::deltaTime());
}

}  // namespace Framework
