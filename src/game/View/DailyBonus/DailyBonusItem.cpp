/*
 * Draws one sign-in day by its status and answers taps on it. SetStatus(int) applies a look at
 * once, while SetStatus() moves the day to claimed with sound and tweens; both store the status
 * that Click later reads. A tap then gives a wobble, nothing, or a hint, depending on that status.
 */
#include "View/DailyBonus/DailyBonusItem.h"

#include <memory>

#include "Config/WordConfig.h"
#include "Main/AudioManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/DailyBonus/DailyBonusView.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

const engine::Color DailyBonusItem::kLight{1, 0.686f, 0, 1};
const engine::Color DailyBonusItem::kDark{0.827f, 0.471f, 0.012f, 1};
const engine::Color DailyBonusItem::kComingLight{0.6f, 0.271f, 1, 1};
const engine::Color DailyBonusItem::kComingDark{0.337f, 0.063f, 0.682f, 1};

void DailyBonusItem::Awake() {
  if (engine::Transform* t = transform()->Find("received")) received = t->gameObject();
  if (engine::Transform* t = transform()->Find("title")) title = t->gameObject()->GetComponent<engine::Text>();
  // Click is bound here once, so the button has to exist on the object or its children before this
  // component wakes.
  if (auto* button = gameObject()->GetComponentInChildren<UIButton>()) button->AddClick([this] { Click(); });
}

void DailyBonusItem::SetStatus(int statusNum) {
  status = statusNum;
  if (received) received->SetActive(statusNum == 0);
  // The animator stays off for a fixed look; only the claim animation turns it on.
  if (auto* anim = gameObject()->GetComponent<engine::Animator>()) anim->set_enabled(false);
  if (beforeGet) beforeGet->SetActive(statusNum == 2);
  bool coming = statusNum == 2;
  for (engine::Image* img : LightImages)
    if (img) img->set_color(coming ? kComingLight : kLight);
  for (engine::Image* img : DarkImages)
    if (img) img->set_color(coming ? kComingDark : kDark);
}

void DailyBonusItem::SetStatus() {
  status = 0;
  if (AudioManager::inst) AudioManager::inst->PlayOneShot(SoundEffectName::签到动效音, 1);
  if (auto* anim = gameObject()->GetComponent<engine::Animator>()) anim->set_enabled(true);
  if (beforeGet) beforeGet->SetActive(false);
  for (engine::Image* img : LightImages)
    if (img) engine::TweenColor(img, kLight, 1.f);
  for (engine::Image* img : DarkImages)
    if (img) engine::TweenColor(img, kDark, 1.f);
}

void DailyBonusItem::Click() {
  // Covers claimed days and also -1, a day whose status was never set.
  if (status <= 0) {
    if (sq.IsActive()) sq.Kill(false);
    engine::Transform* t = transform();
    // A stopped wobble can leave the card tilted, so the angle is reset before the new one starts.
    t->set_localEulerAngles({0, 0, 0});
    sq = engine::NewSequence();
    sq.Append(engine::TweenLocalRotateZ(t, 3, 0.02f));
    sq.Append(engine::TweenLocalRotateZ(t, -3, 0.1f));
    sq.Append(engine::TweenLocalRotateZ(t, 3, 0.1f));
    sq.Append(engine::TweenLocalRotateZ(t, -3, 0.1f));
    sq.Append(engine::TweenLocalRotateZ(t, 0, 0.02f));
    if (auto* group = gameObject()->GetComponentInChildren<engine::CanvasGroup>()) {
      // Inserted at absolute times alongside the wobble: the fade runs in from 0.1 to 0.3 s and
      // out until 0.5 s, outlasting the 0.34 s of rotation.
      sq.Insert(0.1f, engine::TweenFade(group, 1, 0.2f));
      sq.Insert(0.3f, engine::TweenFade(group, 0, 0.2f));
    }
    return;
  }
  if (status == 1) return;
  int index = DailyBonusView::Instance ? DailyBonusView::Instance->GetItemIdx(this) : -1;
  // The day is the last two digits, so 203 gives 3. Without the view, -1 and 0 differ and the hint
  // for other days is used.
  int today = DailyBonusView::Instance ? DailyBonusView::Instance->startId % 100 : 0;
  ViewManager::OpenView(
      ViewType::AlertView,
      std::make_shared<StringArg>(WordConfig::GetValue(index == today ? "SignIn_tips" : "SignIn_tipsother")));
}
