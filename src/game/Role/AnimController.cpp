/*
 * Holds the tables of animation states for the room characters and builds a state machine from
 * them. Init reads the animation lengths from the skeleton, then adds the shared rows and the
 * chapter's own rows to a new RigAnimSystem. The other methods pass their call on to that machine
 * and do nothing before Init has made it.
 */
#include "Role/AnimController.h"

#include <unordered_map>
#include <vector>

namespace Framework {

namespace {

// One state: a loop has no successor, while a one-shot names the state that follows it. `played`
// lets two states share an animation: happy_loop repeats, but happy_loop_noloop plays the same
// "happy_loop" once and goes on to happy_end.
struct StateRow {
  RoleAnim id;
  bool loop;
  RoleAnim next;            // ignored for a loop
  const char* played = "";  // the animation played instead of the state's own name
};

using R = RoleAnim;

// The states every chapter's character has, idle first (it becomes current without being played).
const std::vector<StateRow>& Shared() {
  static const std::vector<StateRow> rows = {
      {R::idle, true, R::idle},
      {R::happy_loop, true, R::idle},
      {R::walk, true, R::idle},
      {R::happy_end, false, R::idle},
      {R::happy_loop_noloop, false, R::happy_end, "happy_loop"},
      {R::happy_start, false, R::happy_loop},
      {R::lookClothing, false, R::idle},
      {R::lookPlants, false, R::idle},
      {R::lookShoes, false, R::idle},
      {R::sad, false, R::idle},
      {R::speak, false, R::idle},
  };
  return rows;
}

// The states only one chapter's character has.
const std::vector<StateRow>& Own(int chapter) {
  // Static because the function returns a reference, which must outlive the call for unknown
  // chapters too.
  static const std::vector<StateRow> none;
  static const std::vector<StateRow> c101 = {
      {R::angry, false, R::idle},
      {R::happy, false, R::idle},
      {R::lookHand, false, R::idle},
  };
  // The chains are read through `next`: drink_start_tonoloop plays "drink_start",
  // drink_loop_noloop plays "drink_loop" once, then come dring_end and idle. The plain drink_start
  // leads to happy_loop instead.
  static const std::vector<StateRow> c102 = {
      {R::drink_loop, true, R::idle},
      {R::happy_start_tonoloop, false, R::happy_loop_noloop, "happy_start"},
      {R::drink_start, false, R::happy_loop},
      {R::drink_start_tonoloop, false, R::drink_loop_noloop, "drink_start"},
      {R::drink_loop_noloop, false, R::dring_end, "drink_loop"},
      {R::dring_end, false, R::idle},
      {R::surprise, false, R::idle},
      {R::think, false, R::idle},
      {R::weak, false, R::idle},
  };
  static const std::vector<StateRow> c103 = {
      {R::walk2, true, R::idle, "walk"}, {R::happy, false, R::idle},  {R::good, false, R::idle},
      {R::openArms, false, R::idle},     {R::palmUp, false, R::idle},
  };
  switch (chapter) {
    case 101:
      return c101;
    case 102:
      return c102;
    case 103:
      return c103;
    default:
      return none;
  }
}

}  // namespace

void AnimController::Init(int chapter, engine::SkeletonGraphic* skeleton) {
  std::unordered_map<std::string, float> lengths;
  // Without a skeleton or its data the table stays empty and every state gets length 0.
  if (skeleton && skeleton->skeletonData())
    for (const auto& a : skeleton->skeletonData()->animations) lengths[a->name()] = a->duration();
  asm_ = std::make_unique<RigAnimSystem>(skeleton);
  auto add = [&](const StateRow& row) {
    std::string played = *row.played ? row.played : RoleAnimName(row.id);
    auto it = lengths.find(played);
    // An animation the skeleton lacks gives length 0 and no error, so a misspelt name in a row is
    // not reported here.
    float length = it == lengths.end() ? 0.f : it->second;
    asm_->AddState(std::make_unique<RigAnimState>(asm_.get(), row.id, length, row.loop,
                                                  row.loop ? std::nullopt : std::optional(row.next),
                                                  *row.played ? row.played : ""));
  };
  if (!Own(chapter).empty()) {  // a chapter without a character has no states
    // Shared rows go in first so that idle is the first state added.
    for (const StateRow& row : Shared()) add(row);
    for (const StateRow& row : Own(chapter)) add(row);
  }
  RigAnimSystem* machine = asm_.get();
  // The bare pointer stays valid because asm_ owns the machine and Init, which replaces it, also
  // replaces this action.
  m_UpdateAction = [machine] { machine->Update(); };
}

// Before Init the request is dropped along with `complete`, which is then never called.
void AnimController::ChangeState(RoleAnim id, std::function<void()> complete) {
  if (asm_) asm_->ChangeState(id, std::move(complete));
}

void AnimController::ChangeState(const std::string& name, std::function<void()> complete) {
  if (asm_) asm_->ChangeState(name, std::move(complete));
}

void AnimController::ChangeStateSafeMode(RoleAnim id, bool tonoloop, std::function<void()> complete) {
  if (asm_) asm_->ChangeStateSafeMode(id, tonoloop, std::move(complete));
}

void AnimController::ChangeStateSafeMode(const std::string& name, bool tonoloop, std::function<void()> complete) {
  if (asm_) asm_->ChangeStateSafeMode(name, tonoloop, std::move(complete));
}

void AnimController::Pause() {
  if (asm_) asm_->Pause();
}

void AnimController::Resume() {
  if (asm_) asm_->Resume();
}

void AnimController::AddState(std::unique_ptr<RigAnimState> state) {
  if (asm_) asm_->AddState(std::move(state));
}

void AnimController::RemoveState(RoleAnim id) {
  if (asm_) asm_->RemoveState(id);
}

void AnimController::Update() { m_UpdateAction(); }

}  // namespace Framework
