/*
 * Evaluates a curve through keys as cubic Hermite segments. The constructor sorts the keys and
 * insertion keeps them sorted, because both evaluation and insertion find their place by binary
 * search. The factories only choose tangents, so lines and eases run through the same evaluation.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Keys of equal time keep their given order; except at the curve's start, evaluating at that
  // time gives the last one's value.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // A zero time span would divide by zero below, so a single key holds the end value.
  if (t0 == t1) return AnimationCurve{Keyframe{t0, v1, 0, 0}};
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve{Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve{Keyframe{t0, v1, 0, 0}};
  return AnimationCurve{Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}};
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // With t strictly between the first and last key times, both this key and the one before it
  // exist.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  // Must come before the Hermite sum, where an infinite tangent times a zero weight would give
  // NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float s = (t - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to the segment. Linear(0, 0, 2, 10)
  // has slope 5; at t = 1 the tangent terms 1.25 and -1.25 cancel and leave 5.
  return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

int AnimationCurve::AddKey(Keyframe key) {
  auto it =
      std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float v) { return k.time < v; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
    return static_cast<int>(it - keys_.begin());
  }
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  // An index out of range is ignored.
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

}  // namespace engine
