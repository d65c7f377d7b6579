#pragma once
// The curve-driven press scale of UIScale and UIScalePassivity.
#include "Base/CurveManager.h"
#include "Tool/UIScale.h"
#include "engine/core/transform.h"
#include "engine/loop/routine.h"
#include "engine/loop/time.h"

// Plays "clickDown"/"clickUp" (or their small and linear forms) on `target` until the curve ends, a
// newer press or release takes over (`direct` flips) or the target goes; then runs `afterAnim` once.
template <class S>
engine::Coroutine PressScaleRoutine(S* s, engine::Ref<engine::RectTransform> target, bool pressed) {
  engine::Ref<S> self(s);
  const char* name = s->LinerEase ? (pressed ? "clickDownLiner" : "clickUpLiner")
                     : s->small   ? (pressed ? "clickDownSmall" : "clickUpSmall")
                                  : (pressed ? "clickDown" : "clickUp");
  s->curve = CurveManager::GetCurve(name);
  auto c = s->curve;
  float clock = 0;
  while (self && c) {
    engine::RectTransform* t = target.Get();
    if (s->direct != pressed || !t) break;
    clock += engine::Time::deltaTime();
    t->set_localScale(CurveScale(s->nativeScale, *c, clock, s->rate));
    if (clock >= c->lastKeyTime()) break;
    co_await engine::NextFrame{};
  }
  if (self) {
    auto a = std::move(s->afterAnim);
    s->afterAnim = nullptr;
    if (a) a();
  }
}
