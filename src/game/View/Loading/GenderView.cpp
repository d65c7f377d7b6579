/*
 * Turns a tap on a gender button into a stored flag, an analytics report and a delayed close.
 * HideView switches AppManager's eventObj off at the tap, and the callback OnHide gives to
 * CloseAnim switches it on again, so a close has to pass through OnHide.
 */
#include "View/Loading/GenderView.h"

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Base/CoroutineManager.h"
#include "Main/ViewManager.h"
#include "Tool/UIButton.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"

void GenderView::OnInit() {
  UIView::OnInit();
  if (auto* t = transform()->Find("Items")) rt = t->gameObject()->rectTransform();
  auto buttons = gameObject()->GetComponentsInChildren<UIButton>(true);
  const char* genders[] = {"男", "女", "其他"};
  for (size_t i = 0; i < buttons.size() && i < 3; ++i) {
    auto images = buttons[i]->gameObject()->GetComponentsInChildren<engine::Image>(true);
    // The second image in the button's subtree is taken as the mark; with fewer than two, HideView
    // closes without a fade.
    engine::Image* mark = images.size() > 1 ? images[1] : nullptr;
    std::string gender = genders[i];
    buttons[i]->AddClick([this, mark, gender] { HideView(mark, gender); });
  }
}

void GenderView::HideView(engine::Image* image, const std::string& gender) {
  if (AppManager::inst && AppManager::inst->eventObj) AppManager::inst->eventObj->SetActive(false);
  // Only the fact that a choice was made is stored; the gender itself goes to analytics.
  engine::PlayerPrefs::SetBool("SetGender", true);
  SdkHelper::TrackUserState("gender", Kovrin::SdkValue(gender));
  // With a mark the view closes after about 0.6 s, 0.3 for the fade and 0.3 for the delay; without
  // one, after 0.3 s.
  auto hide = [] { CoroutineManager::DelayInvoke([] { ViewManager::HideView(kPath, false, true); }, 0.3f); };
  if (image)
    engine::TweenFade(image, 1, 0.3f).OnComplete(hide);
  else
    hide();
}

void GenderView::OnHide() {
  UIView::OnHide();
  if (rt) engine::TweenAnchorPosX(rt, -200, 0.3f);
  CloseAnim([] {
    if (AppManager::inst && AppManager::inst->eventObj) AppManager::inst->eventObj->SetActive(true);
  });
}
