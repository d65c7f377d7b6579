#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

// One key of an animation curve: a value at a time with the slopes arriving (in) and leaving (out).
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// A curve through keys, cubic Hermite between neighbours. Before the first key it holds the first
// value, after the last key the last value. An infinite tangent makes the segment a step.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line and an S-shaped ease with flat ends, both from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  float Evaluate(float time) const;
  // Inserts a key in time order; a key at an existing time replaces it. Returns its index.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  void RemoveKey(int index);

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  float firstKeyTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
  float lastKeyTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
