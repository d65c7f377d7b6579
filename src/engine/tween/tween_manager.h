#pragma once
#include <deque>
#include <functional>
#include <random>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/tween/tween_record.h"

namespace engine {

class Engine;

// The tween service of one engine: a pool of tween records advanced once per frame in
// FramePhase::Tweens by the scaled frame time (or the unscaled one for tweens so set).
//
// Records are pooled: a finished tween's slot (with the capacity of its vectors) is reused by the
// next one of its kind, so a steady state of running tweens allocates nothing per frame. The pool
// starts with kPooledTweeners tweeners and kPooledSequences sequences of kSequenceItems items.
// Handles carry the slot's generation; killing a tween bumps it, so old handles read as inactive at
// once. A killed slot is released only after the current frame's pass, never while one of its
// callbacks may still run.
//
// Tweens created before the pass advance in the same frame; tweens created by callbacks during the
// pass start advancing in the next frame.
class TweenManager {
 public:
  TweenManager();  // hooks into the current engine
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The current engine's manager (created on first use); null without an engine.
  static TweenManager* Current();
  // Only if it exists already.
  static TweenManager* Find();

  // One pass over the running tweens; the frame hook calls it with Time's deltas.
  void Update(float deltaTime, float unscaledDeltaTime);

  int KillTweensOf(const Object* target, bool complete);
  int KillAll(bool complete);
  // Top-level tweens and sequences alive (not counting tweens inside sequences).
  int ActiveCount() const;
  // Records in use, nested ones included.
  int RecordCount() const;

  static constexpr int kPooledTweeners = 256;
  static constexpr int kPooledSequences = 64;
  static constexpr int kSequenceItems = 8;

  // The ease a new tween starts with.
  Ease defaultEase = Ease::OutQuad;

  // Construction, used by the tween constructors.
  TweenId CreateAccessor(const tween_detail::Accessor* accessor, const Object* target, tween_detail::Value value,
                         const float* end, int dims, float duration);
  TweenId CreateFunction(std::function<void(float*)> get, std::function<void(const float*)> set,
                         tween_detail::Value value, const float* end, int dims, float duration);
  TweenId CreatePath(const tween_detail::Accessor* accessor, const Object* target, std::vector<Vector3> waypoints,
                     float duration, PathType type, int resolution);
  TweenId CreateShake(const tween_detail::Accessor* accessor, const Object* target, float duration, Vector3 strength,
                      int vibrato, float randomness, bool fadeOut = true);
  TweenId CreateTimer(float duration);
  TweenId CreateSequence();

  // Handle operations.
  tween_detail::Record* Resolve(TweenId id);
  void Kill(TweenId id, bool complete);
  void Complete(TweenId id);
  void Restart(TweenId id);
  void SeqAdd(TweenId seq, TweenId tween, double start, bool moveLastStart);
  void SeqAddCallback(TweenId seq, TweenCallback cb, double start);
  void SeqAddInterval(TweenId seq, double seconds);
  double FullDuration(const tween_detail::Record& r) const;

 private:
  using Record = tween_detail::Record;
  uint32_t Alloc(tween_detail::Kind kind);
  TweenId IdOf(uint32_t index) const { return {index, recs_[index].generation}; }
  bool Alive(uint32_t index, uint32_t generation) const {
    return recs_[index].generation == generation && !recs_[index].killed;
  }
  bool TargetAlive(const Record& r) const;
  Record* ResolveSequenceForBuild(TweenId seq);

  // Where a position falls: clamped to the whole run, the loop it is in and the time within that loop.
  struct LoopPoint {
    double pos = 0;
    bool end = false;  // at the end of the last loop
    int loop = 0;
    double local = 0;
  };
  void Goto(uint32_t index, double pos, bool endOfLoop = false);
  LoopPoint LoopAt(const Record& r, double pos, bool endOfLoop) const;
  void GotoTweener(uint32_t index, const LoopPoint& at, bool endOfLoop);
  void GotoSequence(uint32_t index, const LoopPoint& at, bool endOfLoop);
  // onComplete once on reaching the end; a position before it arms it again.
  void FireCompleteAt(Record& r, bool end);
  void SeqApply(uint32_t index, double from, double to);
  void Startup(uint32_t index);
  void Rewind(uint32_t index);
  void ApplyValue(Record& r, int loop, double local);
  float EaseValue(const Record& r, float t) const;
  void BuildPath(Record& r);
  void BuildShake(Record& r);
  Vector3 PathPoint(const Record& r, float t) const;
  void KillRecord(uint32_t index, bool callbacks);
  void DoComplete(uint32_t index);
  void Sweep();
  // Runs a callback held by a record; a copy, so the callback may change or kill its own tween.
  static void Fire(const TweenCallback& cb) {
    if (cb) {
      TweenCallback copy = cb;
      copy();
    }
  }

  Engine* engine_ = nullptr;
  int hook_ = 0;
  std::deque<Record> recs_;  // stable addresses while callbacks add records
  // Free slots by the kind they last served: a sequence slot keeps its items' capacity.
  std::vector<uint32_t> freeTweeners_, freeSequences_;
  std::vector<uint32_t> active_;  // top-level records in creation order
  std::vector<uint32_t> pendingRelease_;
  // Depth of entry points running; killed records are released when it drops back to 0.
  int busy_ = 0;
  bool compactActive_ = false;
  struct Busy {
    explicit Busy(TweenManager& mgr) : m(mgr) { ++m.busy_; }
    ~Busy();
    TweenManager& m;
  };
  std::mt19937 rng_{0x5eed};
};

}  // namespace engine
