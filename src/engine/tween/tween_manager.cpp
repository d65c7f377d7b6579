/*
 * Advances pooled tweens and sequences, writes the values they produce and fires their callbacks.
 * Update and the control calls reach a record through Goto, which starts it on first use, lets
 * LoopAt turn a position into a loop and a local time, and hands over to GotoTweener or
 * GotoSequence; a sequence moves its children through SeqApply, back into Goto. User callbacks can
 * run at almost any step and may kill the record being moved, so code saves the generation and
 * checks Alive after firing. Killing only marks a record; Sweep returns it to the free lists once
 * the outermost Busy guard ends.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/device/log.h"
#include "engine/loop/engine.h"

namespace engine {

using tween_detail::Kind;
using tween_detail::kNone;
using tween_detail::Record;
using tween_detail::Value;

namespace {
// Frame deltas are floats summed into doubles; positions this close to an end count as there.
constexpr double kEps = 1e-5;
// Stands for the length of a run that has no end, from endless loops or a speed of zero.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Any negative count means endless and becomes -1, while 0 counts as one loop.
int LoopCount(const Record& r) { return r.loops < 0 ? -1 : std::max(1, r.loops); }

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents there.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}
}  // namespace

TweenManager::TweenManager() : engine_(Engine::Current()) {
  constexpr size_t kPooled = kPooledTweeners + kPooledSequences;
  freeTweeners_.reserve(kPooled);
  freeSequences_.reserve(kPooled);
  active_.reserve(kPooled);
  pendingRelease_.reserve(kPooled);
  // Slots 0 to 255 start as tweeners and 256 to 319 as sequences with room for their items.
  for (size_t i = 0; i < kPooled; ++i) {
    Record& r = recs_.emplace_back();
    if (i >= kPooledTweeners) {
      r.kind = Kind::Sequence;
      r.items.reserve(kSequenceItems);
    }
  }
  // Handed out from the back: the lowest slots first.
  for (size_t i = kPooled; i-- > 0;)
    (i >= kPooledTweeners ? freeSequences_ : freeTweeners_).push_back(static_cast<uint32_t>(i));
  // Without an engine there is no hook, and tweens move only when Update is called directly.
  if (engine_) {
    hook_ = engine_->AddHook(FramePhase::Tweens, [this] {
      const TimeState& t = engine_->time();
      Update(t.deltaTime, t.unscaledDeltaTime);
    });
  }
}

TweenManager::~TweenManager() {
  // The hook captures this, so it must not outlive the manager.
  if (engine_) engine_->RemoveHook(hook_);
}

TweenManager* TweenManager::Current() {
  Engine* e = Engine::Current();
  return e ? &e->Service<TweenManager>() : nullptr;
}

TweenManager* TweenManager::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindService<TweenManager>() : nullptr;
}

// ---- records ----

uint32_t TweenManager::Alloc(Kind kind) {
  // Prefers a slot that last served the same kind, then borrows one of the other kind, and grows
  // the pool only when both lists are empty.
  uint32_t index;
  std::vector<uint32_t>& same = kind == Kind::Sequence ? freeSequences_ : freeTweeners_;
  std::vector<uint32_t>& other = kind == Kind::Sequence ? freeTweeners_ : freeSequences_;
  if (!same.empty()) {
    index = same.back();
    same.pop_back();
  } else if (!other.empty()) {
    index = other.back();
    other.pop_back();
  } else {
    index = static_cast<uint32_t>(recs_.size());
    recs_.emplace_back();
  }
  // A reused slot still holds its last tween's settings, so they are reset here. The generation is
  // left alone, because old handles are told apart by it; callbacks and vectors were already
  // emptied by Sweep.
  Record& r = recs_[index];
  r.alive = true;
  r.killed = false;
  r.kind = kind;
  r.parent = kNone;
  r.duration = 0;
  r.delay = 0;
  r.loops = 1;
  r.loopType = LoopType::Restart;
  r.ease = defaultEase;
  r.easeParams = {};
  r.unscaled = false;
  r.autoKill = true;
  r.speedBased = false;
  r.paused = false;
  r.hasTarget = false;
  r.target = {};
  r.owner = {};
  r.started = false;
  r.completeFired = false;
  r.complete = false;
  r.delayLeft = 0;
  r.position = 0;
  r.completedLoops = 0;
  r.value = Value::None;
  r.dims = 0;
  std::fill(std::begin(r.start), std::end(r.start), 0.f);
  std::fill(std::begin(r.end), std::end(r.end), 0.f);
  r.accessor = nullptr;
  r.pathType = PathType::Linear;
  r.resolution = 10;
  r.shakeStrength = {};
  r.vibrato = 10;
  r.randomness = 90;
  r.lastStart = 0;
  r.seqLoop = 0;
  // A position before 0 lets SeqApply treat a callback placed at exactly 0 as newly crossed.
  r.seqPos = -1;
  active_.push_back(index);
  return index;
}

// Gives null for a slot that is out of range, released, killed or reused. The pointer stays valid
// as the pool grows, but after a callback the record must be checked again.
Record* TweenManager::Resolve(TweenId id) {
  if (id.index >= recs_.size()) return nullptr;
  Record& r = recs_[id.index];
  if (!r.alive || r.killed || r.generation != id.generation) return nullptr;
  return &r;
}

// Meaningful only when hasTarget is set, which callers test first. The target and the object whose
// property is written can differ, and then both must be alive.
bool TweenManager::TargetAlive(const Record& r) const {
  Object* o = ObjectRegistry::Resolve(r.target);
  if (!o || o->IsDestroyed()) return false;
  if (!r.accessor || r.owner == r.target) return true;
  Object* owner = ObjectRegistry::Resolve(r.owner);  // the property's object goes too
  return owner && !owner->IsDestroyed();
}

// Leaves out the delay: 2 seconds with 3 loops gives 6. A zero duration gives 0 even with endless
// loops, so such a tween ends at once instead of looping forever.
double TweenManager::FullDuration(const Record& r) const {
  if (r.duration <= 0) return 0;
  int loops = LoopCount(r);
  return loops < 0 ? kInf : r.duration * loops;
}

// Only the end value is stored now; the start value is read in Startup, when the tween first
// moves. The end array must hold dims floats.
TweenId TweenManager::CreateAccessor(const tween_detail::Accessor* accessor, const Object* target, Value value,
                                     const float* end, int dims, float duration) {
  uint32_t i = Alloc(Kind::Tweener);
  Record& r = recs_[i];
  r.value = value;
  r.dims = dims;
  std::copy(end, end + dims, r.end);
  r.accessor = accessor;
  r.duration = std::max(0.f, duration);
  if (target) {
    r.hasTarget = true;
    r.target = target->Id();
    r.owner = target->Id();
  }
  return IdOf(i);
}

// No target is recorded, so the manager cannot notice when an object used by the two functions is
// gone.
TweenId TweenManager::CreateFunction(std::function<void(float*)> get, std::function<void(const float*)> set,
                                     Value value, const float* end, int dims, float duration) {
  uint32_t i = Alloc(Kind::Tweener);
  Record& r = recs_[i];
  r.value = value;
  r.dims = dims;
  std::copy(end, end + dims, r.end);
  r.getFn = std::move(get);
  r.setFn = std::move(set);
  r.duration = std::max(0.f, duration);
  return IdOf(i);
}

TweenId TweenManager::CreatePath(const tween_detail::Accessor* accessor, const Object* target,
                                 std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
  // A placeholder, since BuildPath sets the real end from the last sample.
  float none[3] = {0, 0, 0};
  TweenId id = CreateAccessor(accessor, target, Value::Path, none, 3, duration);
  Record& r = recs_[id.index];
  r.waypoints.assign(waypoints.begin(), waypoints.end());  // keeps the pooled capacity
  r.pathType = type;
  r.resolution = std::max(1, resolution);
  return id;
}

TweenId TweenManager::CreateShake(const tween_detail::Accessor* accessor, const Object* target, float duration,
                                  Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  float none[3] = {0, 0, 0};
  TweenId id = CreateAccessor(accessor, target, Value::Shake, none, 3, duration);
  Record& r = recs_[id.index];
  r.shakeStrength = strength;
  r.vibrato = std::max(1, vibrato);
  r.randomness = std::clamp(randomness, 0.f, 180.f);
  r.shakeFadeOut = fadeOut;
  // ApplyValue uses the eased fraction as the time within the shake, so another ease would bunch
  // the swings together.
  r.ease = Ease::Linear;
  return id;
}

// The value kind stays None, so ApplyValue writes nothing and the record only counts time and
// fires callbacks.
TweenId TweenManager::CreateTimer(float duration) {
  uint32_t i = Alloc(Kind::Tweener);
  recs_[i].duration = std::max(0.f, duration);
  return IdOf(i);
}

TweenId TweenManager::CreateSequence() {
  uint32_t i = Alloc(Kind::Sequence);
  recs_[i].ease = Ease::Linear;
  return IdOf(i);
}

// ---- sequences: building ----

Record* TweenManager::ResolveSequenceForBuild(TweenId seq) {
  // A stale handle fails silently, while misuse is logged. Changes stop at the start because
  // Startup sorts the items once and playback relies on that order.
  Record* s = Resolve(seq);
  if (!s) return nullptr;
  if (s->kind != Kind::Sequence) {
    Log::Error("Tween: sequence operation on a tween that is not a sequence");
    return nullptr;
  }
  if (s->started) {
    Log::Error("Tween: a sequence cannot change after it started");
    return nullptr;
  }
  return s;
}

void TweenManager::SeqAdd(TweenId seq, TweenId tween, double start, bool moveLastStart) {
  Record* s = ResolveSequenceForBuild(seq);
  Record* t = Resolve(tween);
  if (!s || !t) return;
  // A started tween has already captured its start value and may have moved, and one with a parent
  // is already driven by another sequence.
  if (seq == tween || t->parent != kNone || t->started) {
    Log::Error("Tween: only a fresh tween that belongs to no sequence can be added to a sequence");
    return;
  }
  // An endless child would make the sequence's own duration infinite.
  if (t->loops < 0) {
    Log::Warning("Tween: infinite loops inside a sequence run once");
    t->loops = 1;
  }
  // A speed turns into a duration only in Startup, but the sequence needs the child's length now.
  if (t->speedBased) {
    Log::Warning("Tween: a speed-based tween inside a sequence takes its speed as a duration");
    t->speedBased = false;
  }
  t->parent = seq.index;
  // From here on the sequence drives the tween, so it leaves the active list. Outside a pass it is
  // erased at once, searching from the back where new tweens are; during a pass that would shift
  // the entries being looped over, so Sweep does it later.
  if (busy_ == 0) {
    auto it = std::find(active_.rbegin(), active_.rend(), tween.index);
    if (it != active_.rend()) active_.erase(std::next(it).base());
  } else {
    compactActive_ = true;
  }
  if (start < 0) start = 0;
  // The child's delay counts as part of its span: start 1, delay 0.5 and duration 2 make the
  // sequence at least 3.5 long.
  double span = t->delay + FullDuration(*t);
  s->items.push_back({start, tween, nullptr});
  if (moveLastStart) s->lastStart = start;
  s->duration = std::max(s->duration, start + span);
}

void TweenManager::SeqAddCallback(TweenId seq, TweenCallback cb, double start) {
  Record* s = ResolveSequenceForBuild(seq);
  // An item with an empty callback would be taken for a tween later, so it is refused here.
  if (!s || !cb) return;
  if (start < 0) start = 0;
  s->items.push_back({start, {}, std::move(cb)});
  s->duration = std::max(s->duration, start);
}

void TweenManager::SeqAddInterval(TweenId seq, double seconds) {
  Record* s = ResolveSequenceForBuild(seq);
  if (s && seconds > 0) s->duration += seconds;
}

// ---- the frame pass ----

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  // Keeps killed slots and the active list in place until the loop is over.
  Busy busy(*this);
  // Callbacks may append tweens; the fixed count leaves those for the next pass.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t index = active_[i];
    Record& r = recs_[index];
    // Children are skipped because their sequence moves them.
    if (!r.alive || r.killed || r.parent != kNone || r.paused || r.complete) continue;
    if (r.hasTarget && !TargetAlive(r)) {
      // The target is gone, so the tween ends without onKill.
      KillRecord(index, false);
      continue;
    }
    double dt = r.unscaled ? unscaledDeltaTime : deltaTime;
    if (r.delayLeft > 0) {
      r.delayLeft -= dt;
      if (r.delayLeft > kEps) continue;
      // Time left over from the delay goes into the tween: with 0.01 left and a step of 0.016, it
      // starts 0.006 in.
      dt = std::max(0.0, -r.delayLeft);
      r.delayLeft = 0;
    } else if (r.started && dt <= 0) {
      // A tween that has not started gets past this even with a zero step, so it still captures
      // its start value and fires onStart.
      continue;  // nothing moves
    }
    const uint32_t gen = r.generation;
    Goto(index, r.position + dt);
    if (!Alive(index, gen)) continue;
    // An exact comparison works because LoopAt snaps a position near the end to the full duration.
    if (r.position >= FullDuration(r)) {
      // Without auto-kill the record stays resolvable but is skipped from now on, until Restart
      // clears the flag.
      r.complete = true;
      if (r.autoKill) KillRecord(index, true);
    }
  }
}

TweenManager::Busy::~Busy() {
  // A Kill made from a callback inside Update only brings the depth from 2 to 1, so nothing is
  // released until Update itself ends.
  if (--m.busy_ == 0) m.Sweep();
}

void TweenManager::Sweep() {
  if (pendingRelease_.empty() && !compactActive_) return;
  compactActive_ = false;
  // Must come before the loop below, which clears the killed flags this test depends on. The
  // remaining tweens keep their order.
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [this](uint32_t i) { return recs_[i].killed || recs_[i].parent != kNone; }),
                active_.end());
  for (uint32_t index : pendingRelease_) {
    Record& r = recs_[index];
    r.alive = false;
    r.killed = false;
    // Dropping the functions frees whatever they captured, while clearing the vectors keeps their
    // capacity for the next use.
    r.curve.reset();
    r.onStart = nullptr;
    r.onUpdate = nullptr;
    r.onStepComplete = nullptr;
    r.onComplete = nullptr;
    r.onKill = nullptr;
    r.getFn = nullptr;
    r.setFn = nullptr;
    r.waypoints.clear();
    r.samples.clear();
    r.lengths.clear();
    r.items.clear();
    (r.kind == Kind::Sequence ? freeSequences_ : freeTweeners_).push_back(index);
  }
  pendingRelease_.clear();
}

// ---- moving a record to a position ----

void TweenManager::Goto(uint32_t index, double pos, bool endOfLoop) {
  Record& r = recs_[index];
  const uint32_t gen = r.generation;
  if (r.hasTarget && !TargetAlive(r)) return;  // never touch a destroyed target
  if (!r.started) {
    // A child still waiting out its delay gets a negative position from SeqApply and must not
    // start yet.
    if (pos < -kEps) return;
    Startup(index);
    if (!Alive(index, gen)) return;
  }
  // Computed after Startup, which may have replaced a speed with the real duration.
  const LoopPoint at = LoopAt(r, pos, endOfLoop);
  if (r.kind == Kind::Sequence)
    GotoSequence(index, at, endOfLoop);
  else
    GotoTweener(index, at, endOfLoop);
}

TweenManager::LoopPoint TweenManager::LoopAt(const Record& r, double pos, bool endOfLoop) const {
  const double full = FullDuration(r);
  const int loops = LoopCount(r);
  LoopPoint at;
  at.pos = std::max(0.0, pos);
  // Snapping to the end also catches a zero duration, so the divisions below never see one.
  if (at.pos >= full - kEps) at.pos = full;
  at.end = at.pos >= full;
  if (at.end) {
    at.loop = loops < 0 ? 0 : loops - 1;
    at.local = r.duration;
    return at;
  }
  // The tolerance keeps rounding from holding back a loop: with duration 2, a position of 3.999995
  // counts as loop 2 at time 0.
  at.loop = int(std::floor((at.pos + kEps) / r.duration));
  at.local = std::max(0.0, at.pos - at.loop * r.duration);
  // A boundary belongs to the next loop unless the caller wants the end of the previous one: with
  // duration 2, position 4 is loop 2 at 0, or loop 1 at 2 with endOfLoop.
  if (endOfLoop && at.loop > 0 && at.local <= kEps) {
    --at.loop;
    at.local = r.duration;
  }
  return at;
}

void TweenManager::FireCompleteAt(Record& r, bool end) {
  if (!end) {
    r.completeFired = false;
  } else if (!r.completeFired) {
    r.completeFired = true;
    Fire(r.onComplete);
  }
}

void TweenManager::Startup(uint32_t index) {
  Record& r = recs_[index];
  // Set before any getter or callback runs, so the record already counts as started for them.
  r.started = true;
  // Complete can start a tween that is still waiting, and the rest of its delay is then dropped.
  r.delayLeft = 0;
  if (r.kind == Kind::Sequence) {
    // A stable insertion sort: a sequence has few items, and it needs no buffer.
    for (size_t i = 1; i < r.items.size(); ++i)
      for (size_t j = i; j > 0 && r.items[j].start < r.items[j - 1].start; --j) std::swap(r.items[j], r.items[j - 1]);
  } else if (r.value != Value::None) {
    Object* obj = r.accessor ? ObjectRegistry::Resolve(r.owner) : nullptr;
    if (r.accessor) {
      if (obj) r.accessor->get(obj, r.start);
    } else if (r.getFn) {
      r.getFn(r.start);
    }
    // Both kinds are built here rather than at creation; a path needs the start value just read,
    // and a shake the duration.
    if (r.value == Value::Path) BuildPath(r);
    if (r.value == Value::Shake) BuildShake(r);
    if (r.speedBased) {
      double dist = 0;
      if (r.value == Value::Path) {
        dist = r.lengths.empty() ? 0 : r.lengths.back();
      } else if (r.value != Value::Shake) {
        for (int i = 0; i < r.dims; ++i) dist += double(r.end[i] - r.start[i]) * (r.end[i] - r.start[i]);
        dist = std::sqrt(dist);
      }
      // Until now the duration field held units per second: a distance of 10 at speed 4 becomes
      // 2.5 seconds. No distance means it ends at once, and zero speed that it never does.
      double speed = r.duration;
      r.duration = dist <= 0 ? 0 : (speed > 0 ? dist / speed : kInf);
    }
  }
  // Fired last, with the start value and duration settled. It may kill the tween, which Goto
  // checks for.
  Fire(r.onStart);
}

float TweenManager::EaseValue(const Record& r, float t) const {
  // A curve takes precedence over the ease. Progress is spread over its key range: with keys from
  // 0.5 to 2.5, halfway reads the curve at 1.5.
  if (r.curve) {
    float t0 = r.curve->firstKeyTime(), t1 = r.curve->lastKeyTime();
    return r.curve->Evaluate(t0 + (t1 - t0) * t);
  }
  return EvaluateEase(r.ease, t, r.easeParams);
}

void TweenManager::ApplyValue(Record& r, int loop, double local) {
  if (r.value == Value::None) return;
  Object* obj = nullptr;
  if (r.accessor) {
    obj = ObjectRegistry::Resolve(r.owner);
    if (!obj || obj->IsDestroyed()) return;
  } else if (!r.setFn) {
    return;
  }
  // A zero duration counts as finished and an infinite one stays at the start, which avoids
  // dividing by either.
  float frac = local >= r.duration ? 1.f : (std::isfinite(r.duration) ? float(local / r.duration) : 0.f);
  frac = std::clamp(frac, 0.f, 1.f);
  float base = 0;
  float e;
  // Odd yoyo loops run backwards, so a quarter into loop 1 eases at 0.75.
  if (r.loopType == LoopType::Yoyo && (loop & 1)) {
    e = EaseValue(r, 1 - frac);
  } else {
    e = EaseValue(r, frac);
    // Each finished loop adds one whole start-to-end step: from 0 to 10, halfway through loop 2
    // with linear ease gives 25.
    if (r.loopType == LoopType::Incremental) base = float(loop);
  }
  float v[4];
  switch (r.value) {
    case Value::Float:
      for (int i = 0; i < r.dims; ++i) v[i] = r.start[i] + (r.end[i] - r.start[i]) * (base + e);
      break;
    case Value::Int:
      v[0] = std::round(r.start[0] + (r.end[0] - r.start[0]) * (base + e));
      break;
    case Value::Path: {
      Vector3 p = PathPoint(r, e);
      v[0] = p.x, v[1] = p.y, v[2] = p.z;
      break;
    }
    case Value::Shake: {
      // offsets at evenly spaced times; linear in between
      const auto& s = r.samples;
      // Eases can overshoot, and the clamp keeps the index in range. With 5 samples, 0.6 gives x =
      // 2.4, a blend of 0.4 between samples 2 and 3.
      float x = std::clamp(e, 0.f, 1.f) * float(s.size() - 1);
      // BuildShake makes at least 3 samples, so the subtraction cannot wrap, and the limit keeps k
      // + 1 valid at the very end.
      size_t k = std::min(s.size() - 2, size_t(x));
      Vector3 o = Vector3::Lerp(s[k], s[k + 1], x - float(k));
      v[0] = r.start[0] + o.x, v[1] = r.start[1] + o.y, v[2] = r.start[2] + o.z;
      break;
    }
    case Value::None:
      return;
  }
  if (r.accessor)
    r.accessor->set(obj, v);
  else
    r.setFn(v);
}

void TweenManager::GotoTweener(uint32_t index, const LoopPoint& at, bool endOfLoop) {
  Record* r = &recs_[index];
  const uint32_t gen = r->generation;
  const int loops = LoopCount(*r);
  // The number of loops finished at this point. An endless tween reaches its end only through a
  // zero duration, and then counts one.
  const int done = at.end ? (loops < 0 ? 1 : loops) : endOfLoop ? at.loop + 1 : at.loop;
  const int before = r->completedLoops;
  // State is written before any callback runs, so callbacks see the new position.
  r->position = at.pos;
  r->completedLoops = done;
  ApplyValue(*r, at.loop, at.local);
  Fire(r->onUpdate);
  if (!Alive(index, gen)) return;
  // One call for each loop crossed in this step: going from 1 finished loop to 3 fires twice.
  // Moving backwards fires none.
  for (int k = before; k < done; ++k) {
    Fire(r->onStepComplete);
    if (!Alive(index, gen)) return;
  }
  FireCompleteAt(*r, at.end);
}

void TweenManager::GotoSequence(uint32_t index, const LoopPoint& at, bool endOfLoop) {
  Record* r = &recs_[index];
  const uint32_t gen = r->generation;
  const double d = r->duration;
  const bool yoyo = r->loopType == LoopType::Yoyo;
  const int loop = at.loop;
  // Maps loop time to the timeline: in an odd yoyo loop of length 3, time 1 is position 2.
  auto effective = [&](int l, double t) { return yoyo && (l & 1) ? d - t : t; };
  // Plays each crossed loop to its end first, so a long frame skips no child or callback.
  while (r->seqLoop < loop) {
    double loopEnd = effective(r->seqLoop, d);
    SeqApply(index, r->seqPos, loopEnd);
    if (!Alive(index, gen)) return;
    r->seqLoop += 1;
    r->completedLoops = r->seqLoop;
    Fire(r->onStepComplete);
    if (!Alive(index, gen)) return;
    if (yoyo) {
      // The next loop runs back from the point where this one ended, so nothing is rewound.
      r->seqPos = loopEnd;
    } else {
      // Rewinding from last to first leaves the earliest item's start value in place when several
      // children drive the same property.
      for (size_t k = r->items.size(); k-- > 0;)
        if (!r->items[k].cb) Rewind(r->items[k].tween.index);
      r->seqPos = -1;
    }
  }
  double target = effective(loop, at.local);
  SeqApply(index, r->seqPos, target);
  if (!Alive(index, gen)) return;
  r->seqPos = target;
  r->position = at.pos;
  Fire(r->onUpdate);
  if (!Alive(index, gen)) return;
  bool atEnd = at.end || (endOfLoop && at.local >= d);
  // The count test keeps onStepComplete from firing again for a loop already counted.
  if (atEnd && r->completedLoops <= loop) {
    r->completedLoops = loop + 1;
    Fire(r->onStepComplete);
    if (!Alive(index, gen)) return;
  }
  FireCompleteAt(*r, at.end);
}

void TweenManager::SeqApply(uint32_t index, double from, double to) {
  Record* r = &recs_[index];
  const uint32_t gen = r->generation;
  const size_t n = r->items.size();
  if (to >= from) {
    for (size_t k = 0; k < n; ++k) {
      const tween_detail::SeqItem& it = r->items[k];
      if (it.cb) {
        // Includes the new position but not the old one, so a callback on a frame boundary fires
        // in just one of the two steps.
        if (it.start <= to + kEps && it.start > from + kEps) Fire(it.cb);
      } else {
        Record& c = recs_[it.tween.index];
        if (c.generation != it.tween.generation) continue;
        double span = c.delay + FullDuration(c);
        double local = to - it.start;
        if (local < -kEps) continue;                               // not reached yet
        // A child that was already past its end gets no more updates, but the step that carries it
        // over the end still runs.
        if (from - it.start >= span && c.completeFired) continue;  // finished before
        // The clamp lands a child exactly on its end: with start 1 and span 2, a sequence position
        // of 5 gives 2. Taking off the delay makes the position negative while the child waits.
        Goto(it.tween.index, std::clamp(local, 0.0, span) - c.delay);
      }
      if (!Alive(index, gen)) return;
    }
  } else {
    // Going backwards visits items in reverse, so later changes are undone before earlier ones.
    for (size_t k = n; k-- > 0;) {
      const tween_detail::SeqItem& it = r->items[k];
      if (it.cb) {
        // The old position is left out here too, so a callback at the turning point of a yoyo does
        // not fire a second time.
        if (it.start >= to - kEps && it.start < from - kEps) Fire(it.cb);
      } else {
        Record& c = recs_[it.tween.index];
        if (c.generation != it.tween.generation || !c.started) continue;
        double local = to - it.start;
        if (from - it.start <= 0 && c.position <= 0) continue;  // still at its start
        double span = c.delay + FullDuration(c);
        Goto(it.tween.index, std::clamp(local, 0.0, span) - c.delay);
      }
      if (!Alive(index, gen)) return;
    }
  }
}

void TweenManager::Rewind(uint32_t index) {
  Record& r = recs_[index];
  // The started flag stays set after a rewind, so the captured start values and any duration
  // worked out from a speed are kept.
  if (!r.started) return;
  if (r.kind == Kind::Sequence) {
    for (size_t k = r.items.size(); k-- > 0;)
      if (!r.items[k].cb && recs_[r.items[k].tween.index].generation == r.items[k].tween.generation)
        Rewind(r.items[k].tween.index);
    r.seqLoop = 0;
    r.seqPos = -1;
  } else if (!r.hasTarget || TargetAlive(r)) {
    // Writes the value directly through ApplyValue, so rewinding fires no callbacks.
    ApplyValue(r, 0, 0);
  }
  r.position = 0;
  r.completedLoops = 0;
  r.completeFired = false;
  r.complete = false;
}

// ---- paths and shakes ----

void TweenManager::BuildPath(Record& r) {
  Vector3 first(r.start[0], r.start[1], r.start[2]);
  r.samples.clear();
  r.lengths.clear();
  const auto& w = r.waypoints;
  // Index 0 is the start and 1 onwards the waypoints. Clamping repeats the end points as the
  // missing neighbours of the first and last curve segments.
  auto point = [&](int i) -> Vector3 {
    int n = int(w.size());
    i = std::clamp(i, 0, n);
    return i == 0 ? first : w[size_t(i - 1)];
  };
  const int count = int(w.size()) + 1;  // the start and the waypoints
  if (r.pathType == PathType::Linear || count < 2) {
    for (int i = 0; i < count; ++i) r.samples.push_back(point(i));
  } else {
    for (int i = 0; i + 1 < count; ++i) {
      Vector3 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
      // Each segment omits its own end, since the next one begins there, and the last point is
      // added after the loop. Three waypoints at resolution 10 give 31 samples.
      for (int s = 0; s < r.resolution; ++s) r.samples.push_back(CatmullRom(p0, p1, p2, p3, float(s) / r.resolution));
    }
    r.samples.push_back(point(count - 1));
  }
  float total = 0;
  // Entry i holds the distance travelled up to sample i, so both vectors have the same size.
  for (size_t i = 0; i < r.samples.size(); ++i) {
    if (i > 0) total += Vector3::Distance(r.samples[i - 1], r.samples[i]);
    r.lengths.push_back(total);
  }
  r.end[0] = r.samples.back().x, r.end[1] = r.samples.back().y, r.end[2] = r.samples.back().z;
}

Vector3 TweenManager::PathPoint(const Record& r, float t) const {
  const auto& s = r.samples;
  if (s.empty()) return {};
  float total = r.lengths.back();
  // A path without length has no segment to interpolate, so it jumps from the first to the last
  // sample.
  if (s.size() == 1 || total <= 0) return t <= 0 ? s.front() : s.back();
  float d = std::clamp(t, 0.f, 1.f) * total;
  // Searching by distance gives even speed however the waypoints are spaced: with lengths 0, 3, 7
  // and d = 5, k is 2 and the point lies halfway along the last segment.
  size_t k = size_t(std::upper_bound(r.lengths.begin(), r.lengths.end(), d) - r.lengths.begin());
  // At full distance no entry is greater, so the search runs off the end.
  if (k >= s.size()) return s.back();
  if (k == 0) return s.front();
  float seg = r.lengths[k] - r.lengths[k - 1];
  float f = seg > 0 ? (d - r.lengths[k - 1]) / seg : 1.f;
  return Vector3::Lerp(s[k - 1], s[k], f);
}

void TweenManager::BuildShake(Record& r) {
  // Shake offsets at evenly spaced times, fading linearly to nothing; each swings roughly opposite
  // to the last, turned by up to `randomness` degrees.
  r.samples.clear();
  double secs = std::isfinite(r.duration) ? r.duration : 1.0;
  // Vibrato is swings per second: 10 over half a second gives 5. At least two are made, so one
  // offset lies between the zero ends.
  int shakes = std::max(2, int(std::lround(r.vibrato * secs)));
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  float angle = unit(rng_) * 360.f;
  r.samples.push_back({});
  for (int i = 1; i < shakes; ++i) {
    float decay = r.shakeFadeOut ? 1.f - float(i) / shakes : 1.f;
    // A randomness of 90 turns each swing by 135 to 225 degrees from the last.
    angle += 180.f + (unit(rng_) - 0.5f) * r.randomness;
    float rad = angle * Mathf::PI / 180.f;
    Vector3 s = r.shakeStrength;
    r.samples.push_back({s.x * decay * std::cos(rad), s.y * decay * std::sin(rad), s.z * decay * std::cos(rad)});
  }
  // Ending on zero brings the value back to its start, even without fading.
  r.samples.push_back({});
}

// ---- control ----

void TweenManager::KillRecord(uint32_t index, bool callbacks) {
  Record& r = recs_[index];
  if (r.killed || !r.alive) return;
  // Marked before children and callbacks run, so a nested kill of the same record returns at once.
  // Callers must hold a Busy guard, whose end releases the slot.
  r.killed = true;
  r.generation += 1;
  pendingRelease_.push_back(index);
  if (r.kind == Kind::Sequence) {
    // Children go first, so their onKill runs before the sequence's own.
    for (auto& it : r.items)
      if (!it.cb && recs_[it.tween.index].generation == it.tween.generation) KillRecord(it.tween.index, callbacks);
  }
  if (callbacks) Fire(r.onKill);
}

void TweenManager::DoComplete(uint32_t index) {
  Record* r = &recs_[index];
  const uint32_t gen = r->generation;
  double full = FullDuration(*r);
  bool infinite = !std::isfinite(full);
  // An endless tween has no last position, so it goes to the end of its current loop: with 2 loops
  // done and duration 1.5, that is 4.5.
  double target = infinite ? (r->completedLoops + 1) * r->duration : full;
  Goto(index, std::max(target, r->position), infinite);
  if (!Alive(index, gen)) return;
  // Goto does not report the end of an endless run, so onComplete is fired here instead.
  if (!r->completeFired) {
    r->completeFired = true;
    Fire(r->onComplete);
    if (!Alive(index, gen)) return;
  }
  r->complete = true;
  if (r->autoKill) KillRecord(index, true);
}

void TweenManager::Complete(TweenId id) {
  Record* r = Resolve(id);
  if (!r) return;
  if (r->parent != kNone) {
    Log::Warning("Tween: a tween inside a sequence is completed by its sequence");
    return;
  }
  if (r->complete) return;
  Busy busy(*this);
  if (r->hasTarget && !TargetAlive(*r)) {
    KillRecord(id.index, false);
    return;
  }
  DoComplete(id.index);
}

void TweenManager::Kill(TweenId id, bool complete) {
  Record* r = Resolve(id);
  if (!r) return;
  if (r->parent != kNone) {
    Log::Warning("Tween: a tween inside a sequence is killed with its sequence");
    return;
  }
  Busy busy(*this);
  if (r->hasTarget && !TargetAlive(*r)) {
    KillRecord(id.index, false);
    return;
  }
  // A tween that already completed but was kept is not completed a second time.
  if (complete && !r->complete) {
    DoComplete(id.index);
    if (!Resolve(id)) return;  // auto-kill took it
  }
  KillRecord(id.index, true);
}

void TweenManager::Restart(TweenId id) {
  Record* r = Resolve(id);
  if (!r || r->parent != kNone) return;
  if (r->hasTarget && !TargetAlive(*r)) return;
  Busy busy(*this);
  Rewind(id.index);
  // Set again because the delay runs anew. onStart does not, since a rewound record still counts
  // as started.
  r->delayLeft = r->delay;
  r->paused = false;
  r->complete = false;
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
  if (!target) return 0;
  ObjectId tid = target->Id();
  // The nested Kill calls would otherwise sweep the active list while this loop is indexing it.
  Busy busy(*this);
  int count = 0;
  // Tweens that callbacks add on the same target during the loop are left running.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    uint32_t index = active_[i];
    const Record& r = recs_[index];
    if (!r.alive || r.killed || r.parent != kNone || !r.hasTarget || !(r.target == tid)) continue;
    Kill(IdOf(index), complete);
    ++count;
  }
  return count;
}

int TweenManager::KillAll(bool complete) {
  Busy busy(*this);
  int count = 0;
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    uint32_t index = active_[i];
    const Record& r = recs_[index];
    if (!r.alive || r.killed || r.parent != kNone) continue;
    Kill(IdOf(index), complete);
    ++count;
  }
  return count;
}

int TweenManager::ActiveCount() const {
  int n = 0;
  for (uint32_t i : active_)
    if (recs_[i].alive && !recs_[i].killed && recs_[i].parent == kNone) ++n;
  return n;
}

int TweenManager::RecordCount() const {
  // Killed records waiting for Sweep are not in a free list yet, so they are subtracted too: 320
  // slots with 313 free and 1 waiting gives 6.
  return int(recs_.size() - freeTweeners_.size() - freeSequences_.size() - pendingRelease_.size());
}

}  // namespace engine
