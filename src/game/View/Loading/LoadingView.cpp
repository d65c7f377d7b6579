/*
 * Runs the start-up screen as a sequence. OnShow starts the logo and calls OnCheckNet, which shows
 * the network popup and waits for a retry, or ends at once if loading is already done, or listens
 * for loading_success while the bar creeps forward. OnSuccess holds the end back until the logo
 * has finished; Success then fills the bar and calls LoadingEnd. The flags logoAnimSuccess and
 * ending_ join these paths, while Update and LateUpdate keep the time, the tip and the image poses
 * going.
 */
#include "View/Loading/LoadingView.h"

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Base/CoroutineManager.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "View/Loading/NetCheckView.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

LoadingView* LoadingView::Inst = nullptr;

namespace {

// Poses the image under a skeleton's object from the skeleton's bone of that name.
void ApplyBone(engine::SkeletonGraphic* rig, const char* bone) {
  // A rig whose data failed to parse has no skeleton; its image then keeps the pose it was built
  // with.
  if (!rig || !rig->skeleton()) return;
  engine::Transform* image = rig->transform()->Find("Image");
  engine::Bone* b = rig->skeleton()->FindBone(bone);
  if (!image || !b) return;
  image->set_localPosition({b->x, b->y, 0});
  image->set_localScale({b->scaleX, b->scaleY, 1});
  image->set_localEulerAngles({0, 0, b->rotation});
}

}  // namespace

void LoadingView::Awake() {
  Inst = this;
  group = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
  if (auto* t = transform()->Find("Logo")) rig_logos_logo = t->gameObject()->GetComponent<engine::SkeletonGraphic>();
  if (auto* t = transform()->Find("Animal"))
    rig_logos_animal = t->gameObject()->GetComponent<engine::SkeletonGraphic>();
  if (auto* t = transform()->Find("Slider/img_slider")) img_slider = t->gameObject()->GetComponent<engine::Image>();
  if (auto* t = transform()->Find("Tips")) tips_ = t->gameObject()->GetComponent<engine::Text>();
}

void LoadingView::OnDestroy() {
  if (Inst == this) Inst = nullptr;
}

void LoadingView::OnInit() {
  UIView::OnInit();
  Inst = this;
  logoAnimSuccess = false;
  // Delayed calls in this class test a Ref, because the view may be gone when they run.
  engine::Ref<LoadingView> self(this);
  CoroutineManager::DelayFrameInvoke(
      [self] {
        if (!self || !AppManager::inst || !AppManager::inst->mainCanvas || !self->rig_logos_animal) return;
        float animalWidth = self->rig_logos_animal->gameObject()->rectTransform()->size().x;
        if (animalWidth <= 0) return;
        float k = AppManager::inst->mainCanvas->size().x / animalWidth;
        for (engine::SkeletonGraphic* rig : {self->rig_logos_logo, self->rig_logos_animal})
          if (rig) rig->transform()->set_localScale({k, k, 1});
      },
      3);
}

void LoadingView::OnShow(ArgPtr) {
  // On screen since the start scene's first frame: it announces its opening as every view does but
  // is not faded in again from black.
  EventManager::Dispatch(EventName::finish_openview_anim, std::make_shared<StringArg>(gameObject()->name()));
  KillFade();
  if (group) group->alpha = 1;
  loading_time = 0;
  // Without a rig or its state there is no completion to wait for, so the else branch sets the
  // flag at once; otherwise OnSuccess would wait for an event that cannot come.
  if (rig_logos_logo && rig_logos_logo->state()) {
    auto entry = rig_logos_logo->state()->SetAnimation(0, "animation", false);
    engine::Ref<LoadingView> self(this);
    if (entry)
      entry->Complete.Add([self](engine::TrackEntry&) {
        if (self) self->logoAnimSuccess = true;
      });
  } else {
    logoAnimSuccess = true;
  }
  OnCheckNet();
}

void LoadingView::OnCheckNet() {
  if (AppManager::GetNetWorkState() == 0) {
    SdkHelper::Track("startAPP_loading", "view_state", "加载错误");
    SdkHelper::Track("startAPP_loading", "view_state", "错误原因:没有网络");
    engine::GameObject* net = AppManager::inst ? AppManager::inst->NetCheckView.Get() : nullptr;
    if (net) {
      // The popup hides itself before it runs the action, so a retry that still finds no network
      // can show it again from here. This repeats until a check succeeds.
      net->SetActive(true);
      engine::Ref<LoadingView> self(this);
      if (auto* view = net->GetComponent<NetCheckView>())
        view->OnShow(std::make_shared<ActionArg>([self] {
          if (self) self->OnCheckNet();
        }));
    }
    return;
  }
  // Loading may have ended before the listener below exists, and its event would then be missed;
  // the flag covers that case.
  if (AppManager::inst && AppManager::inst->loadingsuccess) {
    Success();
    return;
  }
  // The listener may belong to the object pool and outlive this view, which is why it captures a
  // Ref and not a bare pointer.
  engine::GameObject* owner =
      AppManager::inst && AppManager::inst->objectPool ? AppManager::inst->objectPool->gameObject() : gameObject();
  engine::Ref<LoadingView> self(this);
  success = EventManager::AddListener(
      EventName::loading_success,
      [self](ArgPtr a) {
        if (self) self->OnSuccess(a);
      },
      owner);
  // The bar stops at 70 % after 5 s however long loading takes; the rest is left to Success.
  if (img_slider) tweenerSlider = engine::TweenFillAmount(img_slider, 0.7f, 5);
}

void LoadingView::OnSuccess(ArgPtr) {
  if (logoAnimSuccess) {
    Success();
    return;
  }
  // The remaining animation is played three times as fast: with 0.6 s left, the wait is about 0.2
  // s.
  if (rig_logos_logo) rig_logos_logo->timeScale = 3;
  StartCoroutine(WaitLogoThenSucceed());
}

// Looks at the flag once per frame; the completion callback set up in OnShow raises it.
engine::Coroutine LoadingView::WaitLogoThenSucceed() {
  while (!logoAnimSuccess) co_await engine::NextFrame{};
  Success();
}

void LoadingView::Success() {
  // A second call, say from a repeated event, would report and call LoadingEnd again.
  if (ending_) return;
  ending_ = true;
  // The 5 s tween may still be running, and two tweens would write the same fill amount against
  // each other.
  if (tweenerSlider.IsActive()) tweenerSlider.Kill(false);
  auto finish = [this] {
    // Null when loading had finished before OnCheckNet, since no listener was registered then.
    if (success) success->obj = nullptr;
    SdkHelper::Track("startAPP_loading",
                     {Kovrin::SdkValue(std::string("view_state")), Kovrin::SdkValue(std::string("尾帧")),
                      Kovrin::SdkValue(std::string("loading_time")), Kovrin::SdkValue(loading_time)});
    if (AppManager::inst) AppManager::inst->LoadingEnd();
  };
  // LoadingEnd waits for the full bar, 0.3 s later; without a bar it is called at once.
  if (img_slider)
    tweenerSlider = engine::TweenFillAmount(img_slider, 1, 0.3f).OnComplete(finish);
  else
    finish();
}

void LoadingView::OnFail(ArgPtr) {
  if (tweenerSlider.IsActive()) tweenerSlider.Kill(false);
}

void LoadingView::OnRetryLoad() {
  if (!img_slider) return;
  float gap = 0.7f - img_slider->fillAmount();
  tweenerSlider = engine::TweenFillAmount(img_slider, 0.7f - img_slider->fillAmount(), gap * 0.3f / 0.7f);
}

void LoadingView::Update() {
  // Time spent on the network popup counts too, as OnShow alone resets the sum that Success
  // reports.
  loading_time += engine::Time::deltaTime();
  // The word table loads a step after this view shows; the tip appears once it is there.
  if (tips_ && tips_->text().empty() && WordConfig::config().count("Loading_tips"))
    tips_->set_text(WordConfig::GetValue("Loading_tips"));
}

// Runs after the frame's Update calls and copies the bones to the images, which do not follow the
// skeleton by themselves.
void LoadingView::LateUpdate() {
  ApplyBone(rig_logos_logo, "logo");
  ApplyBone(rig_logos_animal, "animal");
}
