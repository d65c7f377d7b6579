/*
 * Turns normalised time into eased progress with one formula per ease. Both ends are handled
 * before any formula runs, so 0 and 1 come out exact even where a formula only comes close. InOut
 * eases join a half-size In to a half-size Out at t = 0.5. Back and elastic eases can leave the
 * 0..1 range on the way.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolic arcs that meet at 1. As n is d squared, the first reaches 1 at t = 1 / d; the
// others dip to 0.75, 0.9375 and 0.984375. At t = 0.5 the second arc gives about 0.0156 + 0.75 =
// 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float OutElastic(float t, const EaseParams& p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // asin below needs 1 / a to be at most 1, so smaller amplitudes count as 1.
  float a = p.amplitude < 1 ? 1 : p.amplitude;
  float period = p.period <= 0 ? 0.3f : p.period;
  // This phase shift makes the formula start at 0: at t = 0 the sine is -1 / a, and a * (-1 / a) +
  // 1 = 0.
  float s = period / (2 * kPi) * std::asin(1 / a);
  return a * std::pow(2.f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
}

float InPow(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
// The In curve turned about its centre: for n = 2 and t = 0.5 it gives 1 - 0.25 = 0.75.
float OutPow(float t, int n) { return 1 - InPow(1 - t, n); }
float InOutPow(float t, int n) { return t < 0.5f ? InPow(2 * t, n) / 2 : 1 - InPow(2 - 2 * t, n) / 2; }
}  // namespace

float EvaluateEase(Ease ease, float t, const EaseParams& p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      // Near t = 0 this tends to 2^-10, about 0.001, so the exact 0 comes from the early return.
      return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InBack: {
      float s = p.overshoot;
      // Negative while t < s / (s + 1), about 0.63 with the default overshoot, which is the pull
      // back below 0.
      return t * t * ((s + 1) * t - s);
    }
    case Ease::OutBack: {
      float s = p.overshoot, u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      float s = p.overshoot * 1.525f;
      if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((s + 1) * u - s) / 2;
      }
      // u runs from -1 to 0 here, taking the result from 0.5 to 1.
      float u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InElastic:
      // In is Out mirrored in time and value, so both share one formula.
      return 1 - OutElastic(1 - t, p);
    case Ease::OutElastic:
      return OutElastic(t, p);
    case Ease::InOutElastic:
      return t < 0.5f ? (1 - OutElastic(1 - 2 * t, p)) / 2 : (1 + OutElastic(2 * t - 1, p)) / 2;
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that is none of the enumerators; it eases linearly.
  return t;
}

}  // namespace engine
