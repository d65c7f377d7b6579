#pragma once
// Internal storage of the tween manager; not for use outside src/engine/tween.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {

namespace tween_detail {

constexpr uint32_t kNone = UINT32_MAX;

enum class Kind : uint8_t { Tweener, Sequence };
enum class Value : uint8_t {
  None,   // a pure timer (delayed calls)
  Float,  // 1..4 floats interpolated
  Int,    // 1 float, rounded when written
  Path,   // a position along a polyline
  Shake,  // a rotation shaken around its start
};

// Reads and writes a property of the target object as up to four floats.
struct Accessor {
  void (*get)(Object* target, float* out);
  void (*set)(Object* target, const float* value);
};

struct SeqItem {
  double start = 0;
  TweenId tween;     // a tween, or
  TweenCallback cb;  // a callback
};

struct Record {
  uint32_t generation = 1;
  bool alive = false;
  bool killed = false;
  Kind kind = Kind::Tweener;
  uint32_t parent = kNone;  // the owning sequence

  // settings
  double duration = 0;  // one loop; a speed until a speed-based tween starts
  double delay = 0;
  int loops = 1;  // -1 infinite
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  EaseParams easeParams;
  std::shared_ptr<const AnimationCurve> curve;
  bool unscaled = false;
  bool autoKill = true;
  bool speedBased = false;
  bool paused = false;
  bool hasTarget = false;
  ObjectId target;  // kills by target and the stop when it goes (SetTarget changes it)
  ObjectId owner;   // the object an accessor tween reads and writes (fixed at creation)

  TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

  // progress
  bool started = false;
  bool completeFired = false;
  bool complete = false;  // reached its end (parked there when auto-kill is off)
  double delayLeft = 0;
  double position = 0;  // since the end of the delay, over all loops
  int completedLoops = 0;

  // values
  Value value = Value::None;
  int dims = 0;
  float start[4] = {0, 0, 0, 0};
  float end[4] = {0, 0, 0, 0};
  const Accessor* accessor = nullptr;
  std::function<void(float*)> getFn;
  std::function<void(const float*)> setFn;

  // paths and shakes: the waypoints given, then the sampled polyline (or shake offsets)
  PathType pathType = PathType::Linear;
  int resolution = 10;
  std::vector<Vector3> waypoints;
  std::vector<Vector3> samples;
  std::vector<float> lengths;  // cumulative, per sample
  Vector3 shakeStrength;
  bool shakeFadeOut = true;  // the swings shrink to nothing over the duration
  int vibrato = 10;
  float randomness = 90;

  // sequences
  std::vector<SeqItem> items;
  double lastStart = 0;
  int seqLoop = 0;
  double seqPos = -1;  // position within the current loop last applied (-1: before everything)
};

}  // namespace tween_detail
}  // namespace engine
