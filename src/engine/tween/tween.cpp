/*
 * Implements the tween and sequence handles, which hold only an id and look up the record in the
 * current TweenManager for each control or query. Without a manager or a live record, a call does
 * nothing or returns false or 0. Flags and settings are written straight to the record, while
 * killing, completing, restarting and laying out a timeline are left to the manager. Sequence
 * calls return the handle itself, so chaining goes on even when nothing was added.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/device/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {

namespace {
// Null when there is no manager or the id no longer resolves, so callers test the result before
// using it.
tween_detail::Record* Rec(TweenId id) {
  TweenManager* m = TweenManager::Find();
  return m ? m->Resolve(id) : nullptr;
}
}  // namespace

void TweenBase::Kill(bool complete) {
  if (TweenManager* m = TweenManager::Find()) m->Kill(id_, complete);
}

void TweenBase::Complete() {
  if (TweenManager* m = TweenManager::Find()) m->Complete(id_);
}

void TweenBase::Pause() {
  if (auto* r = Rec(id_)) r->paused = true;
}

void TweenBase::Play() {
  if (auto* r = Rec(id_)) r->paused = false;
}

void TweenBase::Restart() {
  if (TweenManager* m = TweenManager::Find()) m->Restart(id_);
}

bool TweenBase::IsActive() const { return Rec(id_) != nullptr; }

bool TweenBase::IsPlaying() const {
  auto* r = Rec(id_);
  return r && !r->paused && !r->complete;
}

bool TweenBase::IsComplete() const {
  auto* r = Rec(id_);
  return r && r->complete;
}

float TweenBase::Duration(bool includeLoops) const {
  auto* r = Rec(id_);
  if (!r) return 0;
  if (!includeLoops) return float(r->duration);
  // Find() needs no check here: Rec has just reached the record through it.
  double full = TweenManager::Find()->FullDuration(*r);
  // A total that is not finite, as with infinite loops, is reported as -1.
  return std::isfinite(full) ? float(full) : -1.f;
}

float TweenBase::Elapsed(bool includeLoops) const {
  auto* r = Rec(id_);
  if (!r) return 0;
  // Position counts over all loops. A zero duration also returns here, which keeps it out of the
  // division below.
  if (includeLoops || r->duration <= 0) return float(r->position);
  // At the end the remainder below would be 0: three loops of 2 s finish at 6, and 6 - 3 * 2 = 0.
  // A finished tween reports the full 2 instead.
  if (r->complete) return float(r->duration);
  // At position 5 with 2 s loops this gives 5 - 2 * 2 = 1.
  return float(r->position - std::floor(r->position / r->duration) * r->duration);
}

int TweenBase::CompletedLoops() const {
  auto* r = Rec(id_);
  return r ? r->completedLoops : 0;
}

float TweenBase::Delay() const {
  auto* r = Rec(id_);
  return r ? float(r->delay) : 0.f;
}

void TweenBase::DoSetEase(Ease ease, const EaseParams& params) {
  if (auto* r = Rec(id_)) {
    if (r->kind == tween_detail::Kind::Sequence) {
      Log::Warning("Tween: a sequence runs its timeline linearly; ease the tweens inside it");
      return;
    }
    r->ease = ease;
    r->easeParams = params;
    // Drops a curve from an earlier call, so the ease set last is the one that remains.
    r->curve.reset();
  }
}

void TweenBase::DoSetCurve(std::shared_ptr<const AnimationCurve> curve) {
  if (auto* r = Rec(id_)) {
    if (r->kind == tween_detail::Kind::Sequence) {
      Log::Warning("Tween: a sequence runs its timeline linearly; ease the tweens inside it");
      return;
    }
    r->curve = std::move(curve);
  }
}

void TweenBase::DoSetDelay(float seconds) {
  auto* r = Rec(id_);
  // The delay comes before the start, so changing it later is silently ignored.
  if (!r || r->started) return;
  if (r->parent != tween_detail::kNone) {
    Log::Warning("Tween: set the delay before adding a tween to a sequence");
    return;
  }
  // Negative delays count as 0. delayLeft is set along with the delay, so a wait already under way
  // begins again in full.
  r->delay = std::max(0.f, seconds);
  r->delayLeft = r->delay;
}

void TweenBase::DoSetLoops(int loops, LoopType type) {
  if (auto* r = Rec(id_)) {
    // Any negative count is stored as -1, meaning infinite, and 0 becomes 1.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
  }
}

void TweenBase::DoSetUpdate(bool ignoreTimeScale) {
  if (auto* r = Rec(id_)) r->unscaled = ignoreTimeScale;
}

void TweenBase::DoSetAutoKill(bool autoKill) {
  if (auto* r = Rec(id_)) r->autoKill = autoKill;
}

void TweenBase::DoSetSpeedBased(bool speedBased) {
  auto* r = Rec(id_);
  // The speed is turned into a duration when the tween starts, so the switch must be set before
  // that.
  if (!r || r->started) return;
  if (r->kind == tween_detail::Kind::Sequence) {
    Log::Warning("Tween: a sequence cannot be speed-based");
    return;
  }
  r->speedBased = speedBased;
}

void TweenBase::DoSetTarget(const Object* target) {
  if (auto* r = Rec(id_)) {
    // Stores the target's id instead of its pointer, so a destroyed object leaves no dangling
    // pointer here. A null target removes the binding.
    r->hasTarget = target != nullptr;
    r->target = target ? target->Id() : ObjectId{};
  }
}

// A slot holds one callback: setting it again replaces the earlier one, and an empty callback
// clears it.
void TweenBase::DoSetCallback(Slot slot, TweenCallback cb) {
  auto* r = Rec(id_);
  if (!r) return;
  switch (slot) {
    case Slot::Start:
      r->onStart = std::move(cb);
      break;
    case Slot::Update:
      r->onUpdate = std::move(cb);
      break;
    case Slot::StepComplete:
      r->onStepComplete = std::move(cb);
      break;
    case Slot::Complete:
      r->onComplete = std::move(cb);
      break;
    case Slot::Kill:
      r->onKill = std::move(cb);
      break;
  }
}

// ---- sequences ----

Sequence& Sequence::Append(const Tween& tween) {
  if (TweenManager* m = TweenManager::Find()) {
    // The sequence's length so far is the new item's start: after tweens of 2 s and 1 s, the next
    // begins at 3. The record must resolve first, since that length is read from it.
    if (auto* r = m->Resolve(id_)) m->SeqAdd(id_, tween.id(), r->duration, true);
  }
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (TweenManager* m = TweenManager::Find()) {
    // Several joins in a row share the start of the item appended or inserted last; unlike Append
    // and Insert, this passes false as the final argument.
    if (auto* r = m->Resolve(id_)) m->SeqAdd(id_, tween.id(), r->lastStart, false);
  }
  return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
  // The time is given by the caller, so no record is read here and the id goes straight to the
  // manager.
  if (TweenManager* m = TweenManager::Find()) m->SeqAdd(id_, tween.id(), time, true);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenManager* m = TweenManager::Find()) m->SeqAddInterval(id_, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback cb) {
  if (TweenManager* m = TweenManager::Find()) {
    // Placed at the current end, so it falls where the next appended tween would start.
    if (auto* r = m->Resolve(id_)) m->SeqAddCallback(id_, std::move(cb), r->duration);
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback cb) {
  if (TweenManager* m = TweenManager::Find()) m->SeqAddCallback(id_, std::move(cb), time);
  return *this;
}

}  // namespace engine
