#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

class Object;

enum class LoopType {
  Restart,      // every loop runs from the start value to the end value
  Yoyo,         // every second loop runs backwards
  Incremental,  // every loop continues from where the last one ended
};

// How a path runs through its waypoints.
enum class PathType { Linear, CatmullRom };

using TweenCallback = std::function<void()>;

// Names one tween record of the current engine's TweenManager: a slot index plus the slot's
// generation, so a handle kept after its tween ended reads as inactive and every call on it is a
// harmless no-op.
struct TweenId {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  constexpr bool operator==(const TweenId&) const = default;
};

// Controls and queries shared by tweens and sequences.
class TweenBase {
 public:
  TweenId id() const { return id_; }
  bool operator==(const TweenBase& o) const { return id_ == o.id_; }

  // Stops the tween; with `complete` it first jumps to its end (end values, OnComplete). OnKill runs.
  void Kill(bool complete = false);
  // Jumps to the end: end values, OnStepComplete/OnComplete; then, with auto-kill, the tween is killed.
  // With infinite loops the end of the current loop is taken.
  void Complete();
  void Pause();
  void Play();
  // Back to the start values and the delay, playing.
  void Restart();

  // Alive: not killed (a finished tween with auto-kill off stays alive).
  bool IsActive() const;
  // Alive, not paused and not finished.
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds of one loop (after the start of a speed-based tween: the computed duration), or of all
  // loops when `includeLoops` (infinite: -1).
  float Duration(bool includeLoops = true) const;
  // Seconds played since the end of the delay, over all loops or within the current loop.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;
  float Delay() const;

 protected:
  TweenBase() = default;
  explicit TweenBase(TweenId id) : id_(id) {}
  void DoSetEase(Ease ease, const EaseParams& params);
  void DoSetCurve(std::shared_ptr<const AnimationCurve> curve);
  void DoSetDelay(float seconds);
  void DoSetLoops(int loops, LoopType type);
  void DoSetUpdate(bool ignoreTimeScale);
  void DoSetAutoKill(bool autoKill);
  void DoSetSpeedBased(bool speedBased);
  void DoSetTarget(const Object* target);
  enum class Slot { Start, Update, StepComplete, Complete, Kill };
  void DoSetCallback(Slot slot, TweenCallback cb);

  TweenId id_;
};

// The chaining setters, returning the handle's own type. Settings take effect when the tween
// starts (after its delay), so they belong right after creation.
template <class Self>
class TweenChain : public TweenBase {
 public:
  Self& SetEase(Ease ease, EaseParams params = {}) {
    DoSetEase(ease, params);
    return self();
  }
  // The curve is sampled over its key range as the ease.
  Self& SetEase(const AnimationCurve& curve) {
    DoSetCurve(std::make_shared<const AnimationCurve>(curve));
    return self();
  }
  Self& SetEase(std::shared_ptr<const AnimationCurve> curve) {
    DoSetCurve(std::move(curve));
    return self();
  }
  Self& SetDelay(float seconds) {
    DoSetDelay(seconds);
    return self();
  }
  // `loops` -1 is infinite.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    DoSetLoops(loops, type);
    return self();
  }
  // True: advance on unscaled time (ignores the time scale).
  Self& SetUpdate(bool ignoreTimeScale) {
    DoSetUpdate(ignoreTimeScale);
    return self();
  }
  // False: the finished tween stays alive (paused at its end) until killed; it can be restarted.
  Self& SetAutoKill(bool autoKill) {
    DoSetAutoKill(autoKill);
    return self();
  }
  // The duration given at creation is a speed in units per second; the duration follows from the
  // distance between start and end values when the tween starts.
  Self& SetSpeedBased(bool speedBased = true) {
    DoSetSpeedBased(speedBased);
    return self();
  }
  // Binds the tween to an object: KillTweensOf(object) reaches it and once the object is destroyed
  // the tween is dropped without touching it and without callbacks.
  Self& SetTarget(const Object* target) {
    DoSetTarget(target);
    return self();
  }
  Self& OnStart(TweenCallback cb) {
    DoSetCallback(Slot::Start, std::move(cb));
    return self();
  }
  Self& OnUpdate(TweenCallback cb) {
    DoSetCallback(Slot::Update, std::move(cb));
    return self();
  }
  Self& OnStepComplete(TweenCallback cb) {
    DoSetCallback(Slot::StepComplete, std::move(cb));
    return self();
  }
  Self& OnComplete(TweenCallback cb) {
    DoSetCallback(Slot::Complete, std::move(cb));
    return self();
  }
  Self& OnKill(TweenCallback cb) {
    DoSetCallback(Slot::Kill, std::move(cb));
    return self();
  }

 protected:
  TweenChain() = default;
  explicit TweenChain(TweenId id) : TweenBase(id) {}

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class Sequence;

// A handle to one tween (or, converted, to a sequence). Default-constructed: no tween.
class Tween final : public TweenChain<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenId id) : TweenChain(id) {}
  Tween(const Sequence& s);  // NOLINT: a sequence is a tween
};

// Tweens and callbacks laid out on one timeline. Items join before the sequence starts; a tween
// added to a sequence belongs to it (it no longer runs on its own and cannot be controlled alone).
class Sequence final : public TweenChain<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenId id) : TweenChain(id) {}

  // At the current end of the sequence.
  Sequence& Append(const Tween& tween);
  // At the start time of the item appended or inserted last.
  Sequence& Join(const Tween& tween);
  // At `time` seconds from the sequence's start.
  Sequence& Insert(float time, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(TweenCallback cb);
  Sequence& InsertCallback(float time, TweenCallback cb);
};

inline Tween::Tween(const Sequence& s) : TweenChain(s.id()) {}

}  // namespace engine
