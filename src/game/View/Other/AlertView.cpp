/*
 * Shows a short message by running one tween sequence whose completion asks ViewManager to hide
 * the view. OnInit must come first, since OnShow and OnHide use the group and rect it stores.
 */
#include "View/Other/AlertView.h"

#include "Main/ViewManager.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

void AlertView::OnInit() {
  group = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
  rt = gameObject()->rectTransform();
  text = gameObject()->GetComponentInChildren<engine::Text>(true);
  group->alpha = 0;
}

void AlertView::OnShow(ArgPtr arg) {
  if (auto* s = ArgAs<StringArg>(arg); s && text) text->set_text(s->value);
  // The old sequence must stop first, or two would drive the same alpha and position.
  if (sq.IsActive()) sq.Kill(false);
  group->alpha = 0;
  rt->set_anchoredPosition({rt->anchoredPosition().x, -200});
  sq = engine::NewSequence();
  sq.Append(engine::TweenAnchorPosY(rt, -100, time));
  sq.Insert(0, engine::TweenFade(group, 1, 0.2f));
  // With `time` at 1 the fade-out runs from 0.8 to 1, ending together with the rise.
  sq.Insert(time - 0.2f, engine::TweenFade(group, 0, 0.2f));
  sq.SetTarget(gameObject());
  sq.OnComplete([] { ViewManager::HideView(kPath, false, false); });
}

void AlertView::OnHide() {
  UIView::OnHide();
  group->alpha = 0;
  rt->set_anchoredPosition({rt->anchoredPosition().x, -200});
}
