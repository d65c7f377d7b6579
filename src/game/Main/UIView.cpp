/*
 * Fades a view in and out through the alpha of its canvas group, with one tween handle shared by
 * both directions. Each new fade first completes the running one, so two never work on the same
 * alpha.
 */
#include "Main/UIView.h"

#include <memory>

#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/ViewManager.h"
#include "Main/ViewSetting.h"
#include "engine/core/game_object.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"

void UIView::OnInit() { group = gameObject()->GetOrAddComponent<engine::CanvasGroup>(); }

void UIView::KillFade() {
  if (groupTweener.IsActive()) groupTweener.Kill(true);
  groupTweener = {};
}

engine::Tween UIView::FadeGroup(float to, float duration) { return engine::TweenFade(group, to, duration); }

void UIView::OnShow(ArgPtr) {
  // Sent before the fade starts, and also for a view that is already open.
  EventManager::Dispatch(EventName::finish_openview_anim, std::make_shared<StringArg>(gameObject()->name()));
  if (ViewManager::IsOpenView(gameObject()->name())) return;
  if (!group) group = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
  // Comes before the alpha is set, because completing a fade-out runs its end action and moves the
  // alpha to its end value.
  KillFade();
  group->alpha = 0;
  group->interactable = true;
  group->blocksRaycasts = true;
  groupTweener = FadeGroup(1, 0.3f).OnComplete([this] { groupTweener = {}; });
}

void UIView::CloseAnim(Action hideEndAction) {
  if (!group) group = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
  KillFade();
  group->alpha = 1;
  group->interactable = false;
  group->blocksRaycasts = false;
  groupTweener = FadeGroup(0, 0.3f).OnComplete([this, hideEndAction] {
    // Cleared before the action runs; clearing afterwards would drop the handle of a fade the
    // action starts.
    groupTweener = {};
    if (hideEndAction) hideEndAction();
  });
}

void UIView::AddMustComponent() {
  auto* canvas = gameObject()->GetComponent<engine::Canvas>();
  // A canvas already on the object keeps its own sorting.
  if (!canvas) {
    canvas = gameObject()->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 20;
  }
  gameObject()->GetOrAddComponent<ViewSetting>();
}
