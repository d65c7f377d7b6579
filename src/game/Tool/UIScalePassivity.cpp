/*
 * Plays a press look and its reverse when other code calls BeginAnim and BackAnim. Awake must have
 * run first, because it fixes the target and the native position that the release returns to. The
 * two calls pair up through `direct`, and `type` picks a coroutine or a tween held in `tw`.
 */
#include "Tool/UIScalePassivity.h"

#include "Base/CoroutineManager.h"
#include "Base/CurveManager.h"
#include "Tool/PressScaleRoutine.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/tween/tweens.h"

void UIScalePassivity::Awake() {
  if (!scaleTrans) scaleTrans = Component::rectTransform();
  // The tweens go through target_, so assigning scaleTrans after Awake does not redirect them.
  target_ = scaleTrans;
  if (scaleTrans) {
    nativeScale = scaleTrans->localScale();
    nativePosition = scaleTrans->localPosition();
  }
}

engine::Coroutine UIScalePassivity::ScaleRoutine(bool pressed) { return PressScaleRoutine(this, target_, pressed); }

void UIScalePassivity::Move(bool press) {
  engine::RectTransform* t = target_.Get();
  if (!t) return;
  // The running tween is ended before the position is read, so two tweens never pull on the same
  // target.
  if (tw.IsActive()) tw.Kill(true);
  bool horizontal = Direction == ScaleDirection::Left || Direction == ScaleDirection::Right;
  if (!press) {
    // The release aims at the stored position instead of adding the step back, so an interrupted
    // press leaves no drift.
    tw = horizontal ? engine::TweenLocalMoveX(t, nativePosition.x, 0.2f)
                    : engine::TweenLocalMoveY(t, nativePosition.y, 0.2f);
    return;
  }
  engine::Vector3 p = t->localPosition();
  // With Down, a y of 40 goes to 30; with Up it goes to 50.
  float d = (Direction == ScaleDirection::Left || Direction == ScaleDirection::Down) ? -10.f : 10.f;
  tw = horizontal ? engine::TweenLocalMoveX(t, p.x + d, 0.2f) : engine::TweenLocalMoveY(t, p.y + d, 0.2f);
}

void UIScalePassivity::BeginAnim() {
  direct = true;
  switch (type) {
    case EffectType::Scale:
      CoroutineManager::StartInvoke(ScaleRoutine(true));
      break;
    case EffectType::Position:
      Move(true);
      break;
    case EffectType::Scale_IgnoreTime:
      if (engine::RectTransform* t = target_.Get()) {
        if (tw.IsActive()) tw.Kill(true);
        tw = engine::TweenScale(t, 0.9f, 0.2f).SetUpdate(true);
      }
      break;
  }
}

void UIScalePassivity::BackAnim() {
  // A release without a press, or a second release, does nothing.
  if (!direct) return;
  direct = false;
  switch (type) {
    case EffectType::Scale:
      CoroutineManager::StartInvoke(ScaleRoutine(false));
      break;
    case EffectType::Position:
      Move(false);
      break;
    case EffectType::Scale_IgnoreTime:
      if (engine::RectTransform* t = target_.Get()) {
        if (tw.IsActive()) tw.Kill(true);
        tw = engine::TweenScale(t, 1.f, 0.2f).SetUpdate(true);
      }
      break;
  }
}
