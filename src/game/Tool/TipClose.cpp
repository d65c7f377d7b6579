/*
 * Fades a popup in and out through its CanvasGroup and decides in Update whether a pointer release
 * closes it. A press on the popup sets isTap, which keeps the next release from closing it unless
 * CanSelfClose is on. The interactable flag doubles as state: it is false during both fades and
 * after closing, so CloseAnim does nothing then.
 */
#include "Tool/TipClose.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"

engine::CanvasGroup* TipClose::canvasGroup() {
  if (!group_) group_ = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
  return group_;
}

void TipClose::Set(float alpha, bool open) {
  engine::CanvasGroup* g = canvasGroup();
  g->alpha = alpha;
  g->interactable = open;
  g->blocksRaycasts = open;
}

void TipClose::OpenAnim() {
  if (tweener.IsActive()) tweener.Kill(true);
  Set(0, false);
  gameObject()->SetActive(true);
  engine::Ref<TipClose> self(this);
  tweener = engine::TweenFade(canvasGroup(), 1.f, 0.3f).OnComplete([self] {
    if (TipClose* t = self.Get()) {
      t->canvasGroup()->interactable = true;
      t->canvasGroup()->blocksRaycasts = true;
    }
  });
}

void TipClose::CloseAnim() {
  if (!canvasGroup()->interactable) return;  // fading in, or already closing
  auto action = std::move(CloseAction);
  // Cleared before the call, so the action runs once and may set a successor.
  CloseAction = nullptr;
  if (action) action();
  if (tweener.IsActive()) tweener.Kill(true);
  Set(1, false);
  tweener = engine::TweenFade(canvasGroup(), 0.f, 0.3f);
}

void TipClose::Hide() {
  if (tweener.IsActive()) tweener.Kill(true);
  Set(0, false);
}

void TipClose::Update() {
  if (!engine::Input::GetMouseButtonUp(0)) return;
  if (!isTap || CanSelfClose) CloseAnim();
  isTap = false;
}
