/*
 * Fades the settings sub-panels in and out and runs the language list. Open and Close share one
 * tween, so a new fade replaces the one still running. Language also serves panels without a list,
 * for which it only opens and closes.
 */
#include "View/Setting/SettingPanel.h"

#include "Config/LanguageConfig.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Setting/LanguageUIItem.h"
#include "engine/core/game_object.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"

void SettingPanel::Awake() {
  canvasGroup = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
  if (engine::Transform* list = transform()->Find("Bg/Scroll/Viewport/Content"))
    uiList = list->gameObject()->GetComponent<UIList>();
}

void SettingPanel::Open() {
  BindClose();
  // Stops a running fade first, or two tweens would both drive the same alpha.
  if (tw.IsActive()) tw.Kill(false);
  tw = engine::TweenFade(canvasGroup, 1, 0.1f).SetEase(engine::Ease::Linear);
  canvasGroup->blocksRaycasts = true;
  canvasGroup->interactable = true;
}

void SettingPanel::Close() {
  if (tw.IsActive()) tw.Kill(false);
  tw = engine::TweenFade(canvasGroup, 0, 0.1f).SetEase(engine::Ease::Linear);
  // Input passes through at once, without waiting for the fade to end.
  canvasGroup->blocksRaycasts = false;
  canvasGroup->interactable = false;
}

void SettingPanel::BindClose() {
  // Open calls this each time; the flag keeps the handlers from being bound again, and a derived
  // panel can set it to bind its own.
  if (closeBound_) return;
  closeBound_ = true;
  if (engine::Transform* back = transform()->Find("Bg/returnbtn"))
    if (auto* b = back->gameObject()->GetComponent<UIButton>()) {
      b->AddClick([this] { Close(); });
      b->AddBothBtnDownAndUp(true);
    }
  if (auto* self = gameObject()->GetComponent<UIButton>()) self->AddClick([this] { Close(); });
}

void Language::Awake() {
  SettingPanel::Awake();
  // A panel without a list has no ticks to update, so it doesn't listen.
  if (uiList)
    EventManager::AddListener(
        EventName::ChangeLanguage, [this](ArgPtr a) { ChangeUpdate(a); }, gameObject());
}

void Language::OpenList() {
  Open();
  if (!uiList) return;
  uiList->BindItems(itemTemplate, static_cast<int>(LanguageConfig::GetAllConfigs().size()));
  uiList->RefreshItem();
  ChangeUpdate(nullptr);
}

void Language::ChangeUpdate(ArgPtr) {
  if (!uiList) return;
  // The cast skips elements whose component isn't a language item.
  for (UIListElement* e : uiList->GetRendererElements())
    if (auto* item = dynamic_cast<LanguageUIItem*>(e->Com)) item->OnChange();
  uiList->RefreshAllItem();
}
