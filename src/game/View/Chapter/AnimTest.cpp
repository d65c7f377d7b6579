/*
 * Plays clips on track 0 of a skeleton and starts follow-up clips by waiting out each clip's
 * duration. The AnyState calls ask Chain whether a name stands for a start, loop, end and rest
 * sequence, and otherwise play the single clip. PlayAnimation returns the time to wait and After
 * turns it into a coroutine kept in steps_, which ClearAllComplete stops. Init has to supply the
 * skeleton first; without it nothing plays and the waits are zero.
 */
#include "View/Chapter/AnimTest.h"

#include "Extend/RigExtensions.h"
#include "View/Room/RoomManager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_graphic.h"

void AnimTest::Init(int, engine::SkeletonGraphic* skeletonGraphic, const std::string& begin_anim) {
  skeleton = skeletonGraphic;
  steps_.clear();  // steps started before keep running
  EntryTo(begin_anim);
}

void AnimTest::EntryTo(const std::string& name) {
  if (!name.empty()) PlayAnimation(name, true);
}

bool AnimTest::Has(const std::string& name) const {
  return skeleton && skeleton->skeletonData() && skeleton->skeletonData()->FindAnimation(name) != nullptr;
}

float AnimTest::Duration(const std::string& name) const {
  auto anim = skeleton && skeleton->skeletonData() ? skeleton->skeletonData()->FindAnimation(name) : nullptr;
  return anim ? anim->duration() : 0.f;
}

// Returns the clip's duration, or 0 when it cannot play or is already looping, so a caller's
// follow-up then runs at once.
float AnimTest::PlayAnimation(const std::string& name, bool loop) {
  if (!skeleton || !skeleton->state() || !Has(name)) return 0;
  engine::AnimationState* state = skeleton->state();
  auto current = state->GetCurrent(0);
  if (current && current->loop && current->name() == name) return 0;
  // Read before SetAnimation replaces the current entry.
  const std::string before = current ? current->name() : std::string();
  state->SetAnimation(0, name, loop);
  // Poses the skeleton at once, and ahead of RestoreClothing, so the attachments set there come
  // after the new clip's first pose.
  if (skeleton->skeleton()) state->Apply(*skeleton->skeleton());
  float d = Duration(name);
  if (before == "openArms") RestoreClothing();
  return d;
}

void AnimTest::RestoreClothing() {
  if (!skeleton) return;
  // Without a room manager each row counts as option 3. Options outside 0 to 3 leave their slot
  // untouched.
  auto option = [](int row) { return RoomManager::inst ? RoomManager::inst->GetClothIndex(row, false) : 3; };
  auto set = [this](const char* slot, const std::string& attachment) {
    RigExtensions::SetSlotAttachMent(skeleton, slot, attachment);
  };
  static constexpr const char* kDaoju[] = {"daoju_2", "daoju_3", "daoju_1", ""};
  if (int o = option(103003); o >= 0 && o <= 3) set("daoju", kDaoju[o]);
  static constexpr const char* kShoulian[] = {"shoulian_L2", "shoulian_L3", "shoulian_L4"};
  if (int o = option(103006); o >= 0 && o <= 3) {
    // The table has three entries, so option 3 must not index it; a stored flag decides instead,
    // and it defaults to false.
    if (o < 3)
      set("shoulian_L1", kShoulian[o]);
    else
      set("shoulian_L1",
          engine::PlayerPrefs::GetBool("role103(Clone)_role_body_shoulian_L1", false) ? "shoulian_L1" : "");
  }
  set("xiuzi_L1", "");
  if (int o = option(103007); o >= 0 && o <= 3) set("dabi_L1", o < 2 ? "dabi_L1" : "");
}

bool AnimTest::Chain(const std::string& name, std::vector<std::string>* chain) const {
  if (name == "happy" && Has("happy_start")) {
    *chain = {"happy_start", "happy_loop", "happy_end", "idle"};
    return true;
  }
  // Tested before drink_start, because a rig with both clips would otherwise get the sequence
  // ending in drink_end.
  if (name == "drink" && Has("dring_end")) {
    *chain = {"drink_start", "drink_loop", "dring_end", "idle"};
    return true;
  }
  if (name == "drink" && Has("drink_start")) {
    *chain = {"drink_start", "drink_loop", "drink_end", "idle"};
    return true;
  }
  return false;
}

// The step is taken by value, so it stays alive in the coroutine while the wait is suspended.
engine::Coroutine AnimTest::Wait(float seconds, std::function<void()> step) {
  co_await engine::WaitForSeconds{seconds};
  step();
}

// A wait of zero or less runs the step before this returns, so a completion action can fire inside
// the call that set it up.
void AnimTest::After(float seconds, std::function<void()> step) {
  if (seconds <= 0) {
    step();
    return;
  }
  steps_.push_back(StartCoroutine(Wait(seconds, std::move(step))));
}

void AnimTest::AnyStateTo(const std::string& name, bool loop, const std::string& back) {
  std::vector<std::string> chain;
  if (Chain(name, &chain)) {
    PlayAnimations(chain[0], chain[1], chain[2], chain[3]);
    return;
  }
  float d = PlayAnimation(name, loop);
  // The wait is one duration even for a looped clip, so it gives way to `back` after a single
  // pass.
  if (!back.empty()) After(d, [this, back] { PlayAnimation(back, true); });
}

void AnimTest::PlayAnimations(const std::string& begin, const std::string& mid, const std::string& end,
                              const std::string& rest) {
  PlayAnimationsComplete(begin, mid, end, rest, nullptr);
}

void AnimTest::PlayAnimations(const std::string& begin, const std::string& end) {
  float d = PlayAnimation(begin, false);
  After(d, [this, end] { PlayAnimation(end, true); });
}

void AnimTest::AnyStateToAction(const std::string& name, bool loop, const std::string& back, Action action) {
  std::vector<std::string> chain;
  if (Chain(name, &chain)) {
    PlayAnimationsComplete(chain[0], chain[1], chain[2], chain[3], std::move(action));
    return;
  }
  float d = PlayAnimation(name, loop);
  // The action runs after the wait even when there is no clip to go back to.
  After(d, [this, back, action] {
    if (!back.empty()) PlayAnimation(back, true);
    if (action) action();
  });
}

// Each wait is measured when its clip starts. Clips of 0.5, 2 and 0.5 seconds bring in the rest
// clip after about 3 seconds; if the middle one is missing, after about 1. The action runs as the
// rest clip starts, since that one loops.
void AnimTest::PlayAnimationsComplete(const std::string& begin, const std::string& mid, const std::string& end,
                                      const std::string& rest, Action complete) {
  float d = PlayAnimation(begin, false);
  After(d, [this, mid, end, rest, complete] {
    float d2 = PlayAnimation(mid, false);
    After(d2, [this, end, rest, complete] {
      float d3 = PlayAnimation(end, false);
      After(d3, [this, rest, complete] {
        PlayAnimation(rest, true);
        if (complete) complete();
      });
    });
  });
}

// Drops the pending steps together with their completion actions, then lets the current clip
// finish its pass before idle.
void AnimTest::ClearAllComplete() {
  for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) StopCoroutine(*it);
  steps_.clear();
  // Also reaches steps whose handles Init has dropped from steps_.
  StopAllCoroutines();
  if (!skeleton || !skeleton->state()) return;
  auto current = skeleton->state()->GetCurrent(0);
  if (!current || current->name() == "idle") return;
  // A 2-second clip at 0.5 seconds leaves 1.5 to wait. This step is queued after the stops above,
  // which would otherwise cancel it too.
  float rest = current->animation()->duration() - current->AnimationTime();
  After(rest, [this] { PlayAnimation("idle", true); });
}
