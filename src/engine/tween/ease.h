#pragma once

namespace engine {

// Easing functions over a normalised time t in [0, 1]; each maps 0 to 0 and 1 to 1.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Back eases overshoot by `overshoot` (1.70158 gives the usual 10 %); elastic eases use `amplitude`
// (at least 1) and `period` (a fraction of the duration).
struct EaseParams {
  float overshoot = 1.70158f;
  float amplitude = 1.f;
  float period = 0.3f;
};

float EvaluateEase(Ease ease, float t, const EaseParams& params = {});

}  // namespace engine
