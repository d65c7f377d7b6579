#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/loop/routine.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"

namespace engine {
class RectTransform;
}
class ZoomEffect;

enum class EffectType { Scale = 0, Position = 1, Scale_IgnoreTime = 2 };
enum class ScaleDirection { Left = 0, Up = 1, Right = 2, Down = 3 };

// Press feedback driven by the pointer: a curve-driven scale on game time (Scale) or real time
// (Scale_IgnoreTime), or a 10-unit move (Position) towards `Direction`.
class UIScale : public engine::Component,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IPointerExitHandler {
 public:
  engine::RectTransform* scaleTrans = nullptr;  // default: the own rectangle
  EffectType type = EffectType::Scale;
  bool LinerEase = false;
  ScaleDirection Direction = ScaleDirection::Down;
  std::function<void()> down, exit, up;
  engine::Vector3 nativeScale{1, 1, 1};
  engine::Vector3 nativePosition;
  std::function<void()> afterAnim;
  std::shared_ptr<const engine::AnimationCurve> curve;
  float rate = 1.f;
  bool direct = false;
  bool small = false;
  bool isStart = false;
  engine::Tween tw;
  ZoomEffect* zoomEffect = nullptr;
  bool zoomEffectStatus = false;

  void OnPointerDown(engine::PointerEventData& e) override { OnPointerDown(); }
  void OnPointerUp(engine::PointerEventData& e) override { OnPointerUp(); }
  void OnPointerExit(engine::PointerEventData& e) override;
  // Other code presses and releases the feedback directly.
  void OnPointerDown();
  void OnPointerUp();
  void SetDEUAction(std::function<void()> downAction, std::function<void()> exitAction, std::function<void()> upAction);
  // Slides the target out to the left by its own width, then runs `action` once.
  void PointerUp(std::function<void()> action);
  void SetNativePos();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Release(bool leave);
  void MoveBy(float amount);
  void MoveBack();
  void CurveTween(const char* name);
  engine::Coroutine ScaleRoutine(bool pressed);
  void RunAfterAnim();
  engine::RectTransform* Target() const;
  engine::Ref<engine::RectTransform> target_;
};

// The curve of the given name scaled by `rate` around 1: native × ((curve(t) − 1) × rate + 1).
engine::Vector3 CurveScale(engine::Vector3 native, const engine::AnimationCurve& c, float t, float rate);
