/*
 * Offers a reconnect button that hides the popup and then runs the retry action it was shown with.
 * Awake finds the button and OnShow binds it, so the object has to be activated before OnShow is
 * called.
 */
#include "View/Loading/NetCheckView.h"

#include "Tool/UIButton.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

NetCheckView* NetCheckView::Inst = nullptr;

void NetCheckView::Awake() {
  Inst = this;
  if (auto* t = transform()->Find("Panel/btn_reconnect")) btn_reconnect = t->gameObject()->GetComponent<UIButton>();
}

void NetCheckView::OnDestroy() {
  if (Inst == this) Inst = nullptr;
}

void NetCheckView::OnShow(ArgPtr iArg) {
  // Not opened through the view manager, so OnInit never ran.
  if (!group) group = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
  UIView::OnShow(iArg);
  // Without an action the button just hides the popup.
  Action retry = ArgAs<ActionArg>(iArg) ? ArgAs<ActionArg>(iArg)->action : Action{};
  if (btn_reconnect) {
    engine::Ref<engine::GameObject> self(gameObject());
    btn_reconnect->AddClick([self, retry] {
      // Hiding comes first because the retry may show this same popup again; the other way round
      // it would vanish at once.
      if (self) self->SetActive(false);
      if (retry) retry();
    });
  }
}
