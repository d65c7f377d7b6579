/*
 * Holds looping visual effects that run while their object is enabled. Most are endless tweens
 * started in OnEnable and killed in OnDisable, so the handle kept in the component is what stops
 * them. The breathing scale instead advances its own clock in Update and evaluates a curve.
 */
#include "Tool/LoopEffects.h"

#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/time.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"

// ---- SelfLoopFade ----

void SelfLoopFade::Awake() {
  // References already set are kept. When both are present, the image is faded and the group is
  // left alone.
  if (!selfImage) selfImage = gameObject()->GetComponent<engine::Image>();
  if (!canvasGroup) canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
}

void SelfLoopFade::OnEnable() {
  if (speed <= 0) return;
  if (selfImage)
    tw_ = engine::TweenFade(selfImage, 0.8f, speed);
  else if (canvasGroup)
    tw_ = engine::TweenFade(canvasGroup, 0.8f, speed);
  else
    return;
  // Speed-based means the value is a rate: from alpha 1 to 0.8 at speed 0.4, each leg takes 0.5 s.
  tw_.SetSpeedBased().SetLoops(-1, engine::LoopType::Yoyo);
}

void SelfLoopFade::OnDisable() {
  // The tween is killed before alpha is restored, so it cannot write over the 1 that the next
  // enable starts from.
  if (tw_.IsActive()) tw_.Kill(false);
  if (selfImage) {
    engine::Color c = selfImage->color();
    selfImage->set_color({c.r, c.g, c.b, 1});
  } else if (canvasGroup) {
    canvasGroup->alpha = 1;
  }
}

// ---- LightFlow ----

void LightFlow::Awake() {
  image_ = gameObject()->GetComponent<engine::Image>();
  if (auto* rt = gameObject()->rectTransform()) rt->set_anchoredPosition({0, rt->anchoredPosition().y});
  if (TargetTransform) {
    targetImage_ = TargetTransform->gameObject()->GetComponent<engine::Image>();
    targetMask_ = TargetTransform->gameObject()->GetComponent<engine::Mask>();
  }
}

void LightFlow::OnEnable() {
  auto* rt = gameObject()->rectTransform();
  if (!rt) return;
  if (image_) image_->set_enabled(true);
  float target = TargetTransform ? TargetTransform->size().x : 0;
  // The start is set before the tween is made, since each restart returns to it. A strip 100 wide
  // over a target 300 wide travels to 400, which takes 1 s at speed 400.
  rt->set_anchoredPosition({0, rt->anchoredPosition().y});
  tw_ = engine::TweenAnchorPosX(rt, rt->size().x + target, FlowSpeed)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear)
            .SetDelay(delayTime)
            .SetLoops(-1, engine::LoopType::Restart);
}

void LightFlow::OnDisable() {
  if (tw_.IsActive()) tw_.Kill(false);
  if (image_) image_->set_enabled(false);
  if (auto* rt = gameObject()->rectTransform()) rt->set_anchoredPosition({0, rt->anchoredPosition().y});
}

// ---- LightFlowMainTaskItem ----

void LightFlowMainTaskItem::Sweep() {
  auto* rt = gameObject()->rectTransform();
  if (!rt) return;
  float target = TargetTransform ? TargetTransform->size().x : 0;
  rt->set_anchoredPosition({0, rt->anchoredPosition().y});
  // Here the duration is fixed, so a wider target makes a faster sweep. With widths 100 and 300
  // and timeSpan 2, the strip goes to 700 in `speed` seconds.
  tw_ = engine::TweenAnchorPosX(rt, rt->size().x + target * timeSpan, speed)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
}

void LightFlowMainTaskItem::OnEnable() {
  bool fitted = TargetTransform && TargetTransform->gameObject()->GetComponent<engine::ContentSizeFitter>();
  if (!fitted) {
    Sweep();
    return;
  }
  engine::Ref<LightFlowMainTaskItem> self(this);
  // A content-fitted target may not have its final width yet, and the sweep reads that width only
  // once, so it is put off.
  delay_ = engine::DelayedCall(0, [self] {
    if (self) self->Sweep();
  });
}

void LightFlowMainTaskItem::OnDisable() {
  // A pending start is cancelled too, or a sweep could begin after the component was disabled.
  if (delay_.IsActive()) delay_.Kill(false);
  if (tw_.IsActive()) tw_.Kill(false);
}

// ---- CommonEffects ----

void CommonEffects::Awake() {
  scale_ = nativeScale_ = transform()->localScale();
  rect_ = gameObject()->rectTransform();
}

// LinerEase takes precedence over small, and direct picks the down curve of the chosen pair.
const char* CommonEffects::CurveName() const {
  if (LinerEase) return direct ? "clickDownLiner" : "clickUpLiner";
  if (small) return direct ? "clickDownSmall" : "clickUpSmall";
  return direct ? "clickDown" : "clickUp";
}

void CommonEffects::OnEnable() {
  switch (effect) {
    case CommonEffect::Shake:
      // Objects with a UI rectangle get no shake.
      if (transform()->IsRect()) return;
      tw_ = engine::TweenShakeRotation(transform(), 0.6f, 10.f, 10, 180).SetLoops(-1, engine::LoopType::Yoyo);
      break;
    case CommonEffect::RedPointShake:
      // A killed pulse can leave the scale partway, so the stored scale is put back before the
      // next one starts.
      transform()->set_localScale(scale_);
      tw_ = engine::TweenScale(transform(), scale_ * 0.85f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
      break;
    case CommonEffect::Scale: {
      curve_ = CurveManager::GetCurve(CurveName());
      if (!rect_ || !curve_ || curve_->lastKeyTime() <= 0) {
        engine::Log::Warning("CommonEffects on " + gameObject()->name() + ": no UI rectangle or curve, no pulse");
        // Cleared because an earlier enable may have left it true.
        pulsing_ = false;
        return;
      }
      clock_ = 0;
      pulsing_ = true;
      break;
    }
  }
}

void CommonEffects::Update() {
  if (!pulsing_ || !curve_) return;
  clock_ += engine::Time::deltaTime() * speed;
  float end = curve_->lastKeyTime();
  if (clock_ >= end) {
    // At the end of a curve the direction flips and the opposite curve starts from time 0, which
    // is what makes the scale go out and back.
    direct = !direct;
    curve_ = CurveManager::GetCurve(CurveName());
    clock_ = 0;
    if (!curve_ || curve_->lastKeyTime() <= 0) {
      pulsing_ = false;
      return;
    }
  }
  // Rate scales the curve's distance from 1: a value of 1.1 at rate 2 gives 1.2, and rate 0 holds
  // the native scale.
  float k = (curve_->Evaluate(clock_) - 1) * rate + 1;
  transform()->set_localScale(nativeScale_ * k);
}

void CommonEffects::OnDisable() {
  if (tw_.IsActive()) tw_.Kill(false);
}

void CommonEffects::OnDestroy() { pulsing_ = false; }
