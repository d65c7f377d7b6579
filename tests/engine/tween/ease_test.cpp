/*
 * Pins the numeric results of the ease functions and of AnimationCurve. Eases are sampled at 0,
 * 0.5 and 1 against closed-form values, which catches a wrong exponent or a swapped in and out
 * form. Curves are built from keys and sampled inside, on and outside their key range.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/animation_curve.h"

using namespace engine;

TEST(Eases, MidpointsAndEnds) {
  struct Case {
    Ease ease;
    float mid;
  };
  // The midpoints follow from each formula: InCubic gives 0.5^3 = 0.125, and its out form 1 -
  // 0.125 = 0.875. InBack is negative here, about -0.088, because it dips below the start.
  const Case cases[] = {
      {Ease::Linear, 0.5f},
      {Ease::InSine, 1 - std::sqrt(0.5f)},
      {Ease::OutSine, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.5f},
      {Ease::InQuad, 0.25f},
      {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},
      {Ease::InCubic, 0.125f},
      {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},
      {Ease::InQuart, 0.0625f},
      {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},
      {Ease::InQuint, 0.03125f},
      {Ease::OutQuint, 0.96875f},
      {Ease::InOutQuint, 0.5f},
      {Ease::InExpo, 0.03125f},
      {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},
      {Ease::InCirc, 1 - std::sqrt(0.75f)},
      {Ease::OutCirc, std::sqrt(0.75f)},
      {Ease::InOutCirc, 0.5f},
      {Ease::InBack, 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {Ease::OutBack, 1 - 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {Ease::InOutBack, 0.5f},
      {Ease::InElastic, -0.015625f},
      {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f},
      {Ease::InBounce, 0.234375f},
      {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.ease));
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.mid, 1e-5f);
    // The ends are compared exactly, so that an eased value starts and lands on its true end
    // values without rounding error.
    EXPECT_EQ(EvaluateEase(c.ease, 0.f), 0.f);
    EXPECT_EQ(EvaluateEase(c.ease, 1.f), 1.f);
  }
  // The in and out forms mirror each other.
  EXPECT_NEAR(EvaluateEase(Ease::InCubic, 0.3f), 1 - EvaluateEase(Ease::OutCubic, 0.7f), 1e-6f);
  // A larger overshoot dips further.
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f, {3.f}), EvaluateEase(Ease::InBack, 0.3f));
}

TEST(AnimationCurves, HermiteSegmentsClampOutsideTheKeys) {
  // The arguments are start time, start value, end time and end value, so the line runs from 1 at
  // time 0 to 3 at time 2.
  AnimationCurve line = AnimationCurve::Linear(0, 1, 2, 3);
  EXPECT_FLOAT_EQ(line.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(line.Evaluate(-5), 1);
  EXPECT_FLOAT_EQ(line.Evaluate(9), 3);
  EXPECT_FLOAT_EQ(line.lastKeyTime(), 2);

  AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_NEAR(s.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3t^2 - 2t^3
  EXPECT_NEAR(s.Evaluate(0.5f), 0.5f, 1e-6f);

  // A press curve: down to 0.9 and back to 1 with a slope leaving the first key.
  AnimationCurve press{{0, 1, 0, -1}, {0.1f, 0.9f, 0, 0}, {0.2f, 1, 0, 0}};
  EXPECT_FLOAT_EQ(press.Evaluate(0.1f), 0.9f);
  EXPECT_FLOAT_EQ(press.lastKeyTime(), 0.2f);
  EXPECT_NEAR(press.Evaluate(0.05f), 0.95f - 0.1f * 0.125f, 1e-5f);  // h10 * m0 adds -0.1*0.125

  // An infinite tangent turns the segment into a step: the first key's value holds until the next
  // key's time is reached.
  AnimationCurve step{{0, 0, 0, INFINITY}, {1, 5, 0, 0}};
  EXPECT_EQ(step.Evaluate(0.99f), 0.f);
  EXPECT_EQ(step.Evaluate(1.f), 5.f);

  AnimationCurve built;
  // A curve without keys evaluates to 0.
  EXPECT_EQ(built.Evaluate(3), 0.f);
  built.AddKey(1, 10);
  // Added out of time order; the later key then sits at index 1, which the next AddKey returns.
  built.AddKey(0, 0);
  EXPECT_EQ(built.AddKey(1, 20), 1);  // same time replaces
  EXPECT_EQ(built.length(), 2);
  EXPECT_FLOAT_EQ(built.Evaluate(1), 20);
}
