#pragma once
#include <functional>
#include <memory>

#include "Tool/UIScale.h"

// The press feedback of UIScale started by calls instead of the pointer (no actions, no zoom effect).
class UIScalePassivity : public engine::Component {
 public:
  engine::RectTransform* scaleTrans = nullptr;
  EffectType type = EffectType::Scale;
  bool LinerEase = false;
  ScaleDirection Direction = ScaleDirection::Down;
  engine::Vector3 nativeScale{1, 1, 1};
  engine::Vector3 nativePosition;
  std::function<void()> afterAnim;
  std::shared_ptr<const engine::AnimationCurve> curve;
  float rate = 1.f;
  bool direct = false;
  bool small = false;
  bool isStart = false;
  engine::Tween tw;

  void BeginAnim();
  void BackAnim();

 protected:
  void Awake() override;

 private:
  engine::Coroutine ScaleRoutine(bool pressed);
  void Move(bool press);
  engine::Ref<engine::RectTransform> target_;
};
