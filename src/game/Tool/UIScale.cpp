/*
 * Animates a rect transform on press and release, by type: a curve-driven scale in a coroutine, a
 * short move, or a curve-driven scale in a tween. Awake records the native scale and position;
 * curve scaling multiplies the one and moving back ends at the other, so repeated presses do not
 * drift. OnPointerDown raises direct and Release lowers it, which also tells a running
 * PressScaleRoutine that it has been superseded. One-off follow-up work goes through afterAnim.
 */
#include "Tool/UIScale.h"

#include "Base/CoroutineManager.h"
#include "Base/CurveManager.h"
#include "Effect/ZoomEffect.h"
#include "Tool/PressScaleRoutine.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/tween/tweens.h"

engine::Vector3 CurveScale(engine::Vector3 native, const engine::AnimationCurve& c, float t, float rate) {
  // The rate scales the curve's distance from 1: a curve value of 0.9 at rate 0.5 gives (0.9 - 1)
  // * 0.5 + 1 = 0.95, and rate 0 keeps the native size.
  float k = (c.Evaluate(t) - 1.f) * rate + 1.f;
  return native * k;
}

engine::RectTransform* UIScale::Target() const { return target_.Get(); }

void UIScale::Awake() {
  if (!scaleTrans) scaleTrans = Component::rectTransform();
  target_ = scaleTrans;
  if (scaleTrans) {
    nativeScale = scaleTrans->localScale();
    nativePosition = scaleTrans->localPosition();
  }
  zoomEffect = GetComponent<ZoomEffect>();
  zoomEffectStatus = zoomEffect && zoomEffect->enabled();
}

void UIScale::OnEnable() {
  engine::RectTransform* t = Target();
  if (!t) return;
  if (type == EffectType::Position) t->set_localPosition(nativePosition);
  if (type == EffectType::Scale) t->set_localScale(nativeScale);
}

void UIScale::SetDEUAction(std::function<void()> d, std::function<void()> e, std::function<void()> u) {
  down = std::move(d);
  exit = std::move(e);
  up = std::move(u);
}

void UIScale::SetNativePos() {
  // Needed when the resting place changes after Awake, since MoveBack, OnEnable and PointerUp work
  // from nativePosition.
  if (engine::RectTransform* t = Target()) nativePosition = t->localPosition();
}

void UIScale::RunAfterAnim() {
  auto a = std::move(afterAnim);
  afterAnim = nullptr;
  if (a) a();
}

void UIScale::MoveBy(float amount) {
  engine::RectTransform* t = Target();
  if (!t) return;
  if (tw.IsActive()) tw.Kill(true);
  engine::Vector3 p = t->localPosition();
  switch (Direction) {
    case ScaleDirection::Left:
      tw = engine::TweenLocalMoveX(t, p.x - amount, 0.2f);
      break;
    case ScaleDirection::Up:
      tw = engine::TweenLocalMoveY(t, p.y + amount, 0.2f);
      break;
    case ScaleDirection::Right:
      tw = engine::TweenLocalMoveX(t, p.x + amount, 0.2f);
      break;
    case ScaleDirection::Down:
      tw = engine::TweenLocalMoveY(t, p.y - amount, 0.2f);
      break;
  }
}

void UIScale::MoveBack() {
  engine::RectTransform* t = Target();
  if (!t) return;
  if (tw.IsActive()) tw.Kill(true);
  // Only the axis that MoveBy uses for this Direction is restored; the other coordinate is left
  // alone.
  if (Direction == ScaleDirection::Left || Direction == ScaleDirection::Right)
    tw = engine::TweenLocalMoveX(t, nativePosition.x, 0.2f);
  else
    tw = engine::TweenLocalMoveY(t, nativePosition.y, 0.2f);
}

void UIScale::CurveTween(const char* name) {
  curve = CurveManager::GetCurve(name);
  // Comes before the null check, so the old tween stops even when the curve or target is missing.
  if (tw.IsActive()) tw.Kill(true);
  engine::RectTransform* t = Target();
  if (!curve || !t) return;
  float end = curve->lastKeyTime();
  auto c = curve;
  engine::Ref<engine::RectTransform> ref(t);
  engine::Vector3 native = nativeScale;
  float r = rate;
  // Getter and setter share this clock. It runs linearly from 0 to end over end seconds, so the
  // tweened value is the curve time itself.
  auto clock = std::make_shared<float>(0.f);
  tw = engine::TweenTo<float>([clock] { return *clock; },
                              [clock, c, ref, native, r](float v) {
                                *clock = v;
                                if (engine::RectTransform* rt = ref.Get())
                                  rt->set_localScale(CurveScale(native, *c, v, r));
                              },
                              end, end)
           .SetEase(engine::Ease::Linear)
           .SetUpdate(true)
           .SetTarget(t);
}

engine::Coroutine UIScale::ScaleRoutine(bool pressed) { return PressScaleRoutine(this, target_, pressed); }

void UIScale::OnPointerDown() {
  // Set before the routine starts, because PressScaleRoutine breaks off as soon as direct differs
  // from its pressed argument.
  direct = true;
  if (zoomEffect) {
    zoomEffect->set_enabled(false);
    if (engine::RectTransform* t = Target()) t->set_localScale({0.9f, 0.9f, 0.9f});
  }
  if (down) down();
  switch (type) {
    case EffectType::Scale:
      CoroutineManager::StartInvoke(ScaleRoutine(true));
      break;
    case EffectType::Position:
      MoveBy(10.f);
      break;
    case EffectType::Scale_IgnoreTime:
      CurveTween(small ? "clickDownSmall" : "clickDown");
      break;
  }
}

void UIScale::OnPointerUp() { Release(false); }
void UIScale::OnPointerExit(engine::PointerEventData&) { Release(true); }

void UIScale::Release(bool leave) {
  // One press gets one release: an exit after an up finds direct false and does nothing.
  if (!direct) return;
  if (leave) {
    if (exit) exit();
  } else if (up) {
    up();
  }
  direct = false;
  switch (type) {
    case EffectType::Scale: {
      if (zoomEffect) {
        engine::Ref<ZoomEffect> z(zoomEffect);
        // The status comes from Awake, not from the current state, because the press has already
        // switched the effect off.
        bool status = zoomEffectStatus;
        auto restore = [z, status] {
          if (ZoomEffect* ze = z.Get()) ze->set_enabled(status);
        };
        if (leave)
          afterAnim = [restore] { CoroutineManager::DelayInvoke(restore, 0.3f); };
        else
          afterAnim = restore;
      }
      CoroutineManager::StartInvoke(ScaleRoutine(false));
      break;
    }
    case EffectType::Position:
      // The up callback has already run, so if it called PointerUp, afterAnim is set and a slide
      // is under way that MoveBack would kill.
      if (leave || !afterAnim) MoveBack();
      break;
    case EffectType::Scale_IgnoreTime:
      CurveTween(small ? "clickUpSmall" : "clickUp");
      break;
  }
}

void UIScale::PointerUp(std::function<void()> action) {
  afterAnim = std::move(action);
  if (tw.IsActive()) tw.Kill(true);
  engine::RectTransform* t = Target();
  if (!t) return;
  engine::Ref<UIScale> self(this);
  // Slides left by the target's own width: native x 20 and width 300 end at -280.
  tw = engine::TweenLocalMoveX(t, nativePosition.x - t->size().x, 0.2f).OnComplete([self] {
    if (UIScale* s = self.Get()) s->RunAfterAnim();
  });
}
