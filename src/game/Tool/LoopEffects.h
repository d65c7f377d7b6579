#pragma once
#include "Base/CurveManager.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Image;
class Mask;
class RectTransform;
class Transform;
}  // namespace engine

// Fades its image's alpha (or its canvas group's) to 0.8 and back forever at `speed` alpha per
// second while enabled; restores alpha 1 when disabled. A speed of 0 or less does nothing.
class SelfLoopFade : public engine::Component {
 public:
  engine::Image* selfImage = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  float speed = 0;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Tween tw_;
};

// A light strip sweeping over its target at FlowSpeed units per second, restarting forever.
class LightFlow : public engine::Component {
 public:
  engine::RectTransform* TargetTransform = nullptr;
  float FlowSpeed = 400;
  float delayTime = 0;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Image* image_ = nullptr;
  engine::Image* targetImage_ = nullptr;
  engine::Mask* targetMask_ = nullptr;
  engine::Tween tw_;
};

// The main task item's light strip: one sweep in `speed` seconds, restarting forever; one frame late
// when the target sizes itself to its content.
class LightFlowMainTaskItem : public engine::Component {
 public:
  engine::RectTransform* TargetTransform = nullptr;
  float speed = 2.216f;
  float timeSpan = 2;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Sweep();
  engine::Tween tw_;
  engine::Tween delay_;
};

enum class CommonEffect { Shake = 0, RedPointShake = 1, Scale = 2 };

// Looping attention effects: a rotation shake, a red-dot pulse or a breathing scale along the click
// curves. The breathing scale needs a UI rectangle and a curve of positive length; without them it
// stays still (logged once).
class CommonEffects : public engine::Component {
 public:
  CommonEffect effect = CommonEffect::Shake;
  bool LinerEase = false;
  bool small = false;
  bool direct = false;
  float rate = 1;
  float speed = 1;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  const char* CurveName() const;
  engine::Vector3 scale_{1, 1, 1};
  engine::Vector3 nativeScale_{1, 1, 1};
  engine::RectTransform* rect_ = nullptr;
  engine::Tween tw_;
  CurvePtr curve_;
  float clock_ = 0;
  bool pulsing_ = false;
};
