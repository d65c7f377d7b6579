/*
 * Plays the win progress popup and its collapse into a badge. OnInit caches the nodes; OnShow
 * reads the saved count, draws the state before this win, stores the count plus one and starts
 * OnThirdStage, whose timers lead to OnClosePage. That either leaves a badge, which ResetObj opens
 * again for a while, or flies the panel away and hides the view. The flags badge_ and
 * settlementLeft_ settle who hides the view when the settlement goes first. Delayed callbacks hold
 * an engine::Ref and test it, because the view can be destroyed while they wait.
 */
#include "View/WinCloth/WinClothView.h"

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Base/CoroutineManager.h"
#include "Config/WordConfig.h"
#include "Effect/ViewCoinFlyEffect.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Extend/BehaviourExtensions.h"
#include "Extend/EngineExtentionMethod.h"
#include "Main/AudioManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewSetting.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Guide/GuideView.h"
#include "View/PianoGame/SettlementView.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

WinClothView* WinClothView::Inst = nullptr;

namespace {

// Gives null both for a missing path and for a node without the component. The pointers cached
// through it are therefore tested before each use.
template <class T>
T* Part(engine::Transform* root, const std::string& path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

void FadeOutThenHide(engine::CanvasGroup* g) {
  if (!g) return;
  // The object may be destroyed during the 0.3 s fade, so the callback keeps a Ref and tests it
  // instead of using the raw group pointer.
  engine::Ref<engine::GameObject> go(g->gameObject());
  engine::TweenFade(g, 0, 0.3f).OnComplete([go] {
    if (go) go->SetActive(false);
  });
}

}  // namespace

engine::AudioSource* WinClothView::Music() {
  return AudioManager::inst ? AudioManager::inst->backMusic.Get() : nullptr;
}

void WinClothView::OnInit() {
  UIView::OnInit();
  Inst = this;
  engine::Transform* t = transform();
  roleGroup = Part<engine::CanvasGroup>(t, "role");
  if (engine::Transform* r = t->Find("role")) roleArea = r->gameObject()->rectTransform();
  taskGroup = Part<engine::CanvasGroup>(t, "task");
  listGroup = Part<engine::CanvasGroup>(t, "list");
  progressGroup = Part<engine::CanvasGroup>(t, "progress");
  if (engine::Transform* p = t->Find("progress")) obj_parent_progress_rt = p->gameObject()->rectTransform();
  viewCoinFlyEffect = gameObject()->GetComponentInChildren<ViewCoinFlyEffect>(true);
  bgImage = gameObject()->GetComponent<engine::Image>();
  img_room_bottom = Part<engine::Image>(t, "progress/img_room_bottom");
  img_room_slider = Part<engine::Image>(t, "progress/img_room_slider");
  txt_desc = Part<engine::Text>(t, "progress/txt_desc");
  for (size_t i = 0; i < 3; ++i) {
    img_progress[i] = Part<engine::Image>(t, "progress/steps/img_progress_" + std::to_string(i + 1));
    img_progress_finish[i] = Part<engine::Image>(t, "progress/steps/img_progress_finish" + std::to_string(i + 1));
  }
  // The outfit choice.
  for (size_t i = 0; i < 3; ++i) {
    icons[i] = Part<UIButton>(t, "list/icon_" + std::to_string(i));
    if (engine::Transform* s = t->Find("list/icon_" + std::to_string(i) + "/select")) selects[i] = s->gameObject();
    if (engine::Transform* a = t->Find("list/arrow_" + std::to_string(i))) arrows[i] = a->gameObject();
    if (selects[i]) selects[i]->SetActive(false);
    // The index is handed over as the click argument, so each icon reports its own number although
    // all three share one handler.
    if (icons[i])
      icons[i]->AddClick(std::function<void(int)>([this](int k) { OnClickSkin(k, false); }), static_cast<int>(i));
  }
  btnOK = Part<UIButton>(t, "list/btn_ok");
  if (btnOK) btnOK->AddClick([this] { OnBtnOK(); });
  auto rect = [t](const char* path) -> engine::RectTransform* {
    engine::Transform* x = t->Find(path);
    return x ? x->gameObject()->rectTransform() : nullptr;
  };
  curtainFront = rect("role/curtain_front");
  curtainBack = rect("role/curtain_back");
  curtainL = rect("role/curtain_front/curtain_L");
  curtainR = rect("role/curtain_front/curtain_R");
  lightGroup = rect("role/light");
  lightL = rect("role/light/light_L");
  lightR = rect("role/light/light_R");
  lightLInner = Part<engine::Image>(t, "role/light/light_L/inner");
  lightRInner = Part<engine::Image>(t, "role/light/light_R/inner");
  lightSkeleton = rect("role/light_skeleton");
  if (engine::Transform* a = t->Find("animal")) animal = a->gameObject()->GetComponent<engine::Graphic>();
  mask = Part<engine::Image>(t, "mask");
  coinText = Part<engine::Text>(t, "task/coin/Text");
  listTitle = Part<engine::Text>(t, "list/title");
  // The badge's button.
  if (auto* badge = obj_parent_progress_rt
                        ? obj_parent_progress_rt->gameObject()->GetComponentInChildren<UIButton>(true)
                        : nullptr)
    badge->AddClick([this] { ResetObj(true); });
  // The badge sits beside the settlement: it goes with it (the next song, a replay, a way out).
  engine::Ref<WinClothView> self(this);
  EventManager::AddListener(
      EventName::hide_view,
      [self](ArgPtr arg) {
        auto* path = ArgAs<StringArg>(arg);
        if (self && path) self->OnViewHidden(path->value);
      },
      gameObject());
}

// Called by the hide event and once more by OnClosePage. As a badge the view has nothing left to
// play and hides at once; badge_ is cleared first so that a repeated call cannot hide it twice.
// Otherwise the departure is only remembered.
void WinClothView::OnViewHidden(const std::string& path) {
  if (path != SettlementView::kPath || !ViewManager::IsOpenView(kPath)) return;
  if (badge_) {
    badge_ = false;
    ViewManager::HideView(kPath, setting && setting->hideDestory, true);
  } else {
    settlementLeft_ = true;  // the stage still plays: it ends by collapsing, then hides
  }
}

void WinClothView::OnDestroy() {
  // A newer view may already have put itself into Inst, so only the current holder clears it.
  if (Inst == this) Inst = nullptr;
}

// The event object belongs to AppManager, not to this view, so a block outlasts the view unless it
// is lifted. OnThirdStage, OnClosePage and OnHide each lift it.
void WinClothView::Block(bool blocked) {
  if (AppManager::inst && AppManager::inst->eventObj) AppManager::inst->eventObj->SetActive(!blocked);
}

// Switches only the guide's canvas, so an open guide disappears while the panel is large and comes
// back at the collapse without being closed.
void WinClothView::SetGuideCanvas(bool on) {
  if (!ViewManager::IsOpenView(ViewType::GuideView) || !GuideView::Inst) return;
  if (engine::Canvas* c = GuideView::Inst->gameObject()->GetComponent<engine::Canvas>()) c->set_enabled(on);
}

void WinClothView::OnShow(ArgPtr arg) {
  // The same instance can be shown again while its closing animation still runs. Clearing this
  // flag keeps the end of that animation from switching the new showing off.
  closing_ = false;
  badge_ = false;
  settlementLeft_ = false;
  UIView::OnShow(arg);
  SdkHelper::HideBanner();
  if (btnOK) btnOK->gameObject()->SetActive(false);
  if (txt_desc) txt_desc->set_text(WordConfig::GetValue("Unlocking_the_room"));
  progress = engine::SecurePrefs::GetInt(kCountKey, 0);
  // Shows the state before this win: counts 0, 1 and 2 give 0, 0.33 and 0.66. OnThirdStage then
  // moves the slider to the next value.
  if (img_room_slider) img_room_slider->set_fillAmount(progress * 0.33f);
  auto shorten = [this](size_t i) {
    if (img_progress_finish[i]) img_progress_finish[i]->rectTransform()->set_sizeDelta({23, 45});
  };
  auto hide = [this](size_t i) {
    if (img_progress_finish[i]) img_progress_finish[i]->gameObject()->SetActive(false);
  };
  // The bar of the current step is cut to 23 so that it can grow, and those after it are hidden.
  // With count 1, bar 0 stays as it is, bar 1 is short and bar 2 is hidden. From count 3 on, no
  // bar is touched.
  if (progress == 0) {
    hide(1), hide(2), shorten(0);
  } else if (progress == 1) {
    hide(2), shorten(1);
  } else if (progress == 2) {
    shorten(2);
  }
  engine::AudioSource* music = Music();
  // Must be read before the fade-out below starts. A volume of 0.05 or less counts as already
  // faded, so 0.6 is kept but 0.02 is restored later as 1; otherwise the music would come back
  // almost silent.
  BackAudioVolumn = music && music->volume() > 0.05f ? music->volume() : 1.f;
  Block(true);
  if (music) EngineExtentionMethod::GraduallyOut(music, 0, 0.5f);
  const auto& tasks = MainTaskConfig::GetAllConfigs();
  // The sign is tested before the cast, as a negative index would turn into a huge size_t. An
  // index out of range keeps the mainTaskConfig already held.
  if (indexConfig >= 0 && static_cast<size_t>(indexConfig) < tasks.size())
    mainTaskConfig = tasks[static_cast<size_t>(indexConfig)];
  SaveCompleteData();
  OnThirdStage();
}

void WinClothView::SaveCompleteData() {
  // Saved before the animation, so a popup that is hidden early still counts. The member progress
  // keeps the old count on purpose: with 1 stored, 2 is written while progress stays 1 and serves
  // as the index of the step to animate.
  engine::SecurePrefs::SetInt(kCountKey, progress + 1);
  EventManager::Dispatch("save_win_cloth_countChange", nullptr);
}

void WinClothView::OnThirdStage() {
  SetGuideCanvas(false);
  if (animal) engine::TweenFade(animal, 0, 0.3f);
  Block(false);
  FadeOutThenHide(roleGroup);
  FadeOutThenHide(listGroup);
  if (progressGroup) {
    progressGroup->gameObject()->SetActive(true);
    engine::TweenFade(progressGroup, 1, 0.3f);
  }
  engine::Ref<WinClothView> self(this);
  // The wait of 0.5 s lets the 0.3 s fades end before the panel starts to move.
  BehaviourExtensions::WaitTo(this, 0.5f, [self] {
    if (!self) return;
    WinClothView& v = *self;
    if (AudioManager::inst) AudioManager::inst->PlayOneShot(static_cast<SoundEffectName>(16), 1);
    if (v.img_room_bottom) {
      engine::Sequence s = engine::NewSequence();
      s.Append(engine::TweenScale(v.img_room_bottom->transform(), 1.3f, 0.2f).SetEase(engine::Ease::Linear));
      s.Append(engine::TweenScale(v.img_room_bottom->transform(), 1.f, 0.2f).SetEase(engine::Ease::Linear));
      s.SetTarget(v.gameObject());
    }
    // There are only three steps; from the fourth win on, only the room picture and the slider
    // move.
    if (v.progress < 3) {
      const size_t i = static_cast<size_t>(v.progress);
      if (engine::Image* step = v.img_progress[i]) {
        engine::Sequence s = engine::NewSequence();
        s.Append(engine::TweenScale(step->transform(), 1.1f, 0.4f));
        s.Append(engine::TweenScale(step->transform(), 1.f, 0.4f));
        s.SetTarget(v.gameObject());
      }
      if (engine::Image* bar = v.img_progress_finish[i]) {
        bar->gameObject()->SetActive(true);
        engine::TweenSizeDelta(bar->rectTransform(), {100, 45}, 0.6f);
      }
    }
    if (v.img_room_slider) {
      engine::Sequence s = engine::NewSequence();
      s.Append(engine::TweenScale(v.img_room_slider->transform(), 1.1f, 0.3f));
      s.Append(engine::TweenScale(v.img_room_slider->transform(), 1.f, 0.2f));
      s.SetTarget(v.gameObject());
      engine::TweenFillAmount(v.img_room_slider, (v.progress + 1) * 0.33f, 0.6f);
    }
    // 1.3 s outlasts the longest of these tweens, the 0.8 s pulse of the step. The collapse thus
    // begins about 1.8 s after the stage started.
    BehaviourExtensions::WaitTo(&v, 1.3f, [self] {
      if (self) self->OnClosePage();
    });
  });
}

// Ends the first showing and also each later opening of the badge, so hide_win_cloth_view can be
// dispatched several times per showing. The backdrop stops taking raycasts first, so that it no
// longer catches presses meant for the view behind it.
void WinClothView::OnClosePage() {
  if (bgImage) bgImage->raycastTarget = false;
  EventManager::Dispatch(EventName::hide_win_cloth_view, std::make_shared<IntArg>(mainTaskConfig.id));
  if (obj_parent_progress_rt) {
    // Old counts 0 and 1 shrink into the badge; 2 and above fly off. Without a return button the
    // target stays the panel's own position, and it shrinks where it stands.
    if (progress + 1 > 2) {
      engine::Vector3 to = obj_parent_progress_rt->position();
      if (SettlementView::Instance && SettlementView::Instance->returnBtn)
        to = SettlementView::Instance->returnBtn->transform()->position();
      engine::TweenMove(obj_parent_progress_rt, to, 0.5f);
      if (txt_desc) txt_desc->set_enabled(false);
      engine::TweenScale(obj_parent_progress_rt, 0.f, 0.5f);
      if (bgImage) engine::TweenFade(bgImage, 0, 0.5f);
      engine::Ref<WinClothView> self(this);
      // Hiding waits for the 0.5 s flight; done at once, it would cut the animation off.
      BehaviourExtensions::WaitTo(this, 0.5f, [self] {
        if (!self) return;
        bool destroy = self->setting && self->setting->hideDestory;
        ViewManager::HideView(kPath, destroy, true);
      });
    } else {
      engine::TweenAnchorPosX(obj_parent_progress_rt, -255, 0.5f);
      // The disabled text is also the mark of the collapsed state: ResetObj refuses to run while
      // it is enabled.
      if (txt_desc) txt_desc->set_enabled(false);
      engine::TweenScale(obj_parent_progress_rt, 0.3f, 0.5f);
      if (bgImage) engine::TweenFade(bgImage, 0, 0.5f);
      badge_ = true;
    }
  }
  if (engine::AudioSource* music = Music()) EngineExtentionMethod::GraduallyIn(music, BackAudioVolumn, 0.5f);
  Block(false);
  SetGuideCanvas(true);
  // Runs only after badge_ is set, so OnViewHidden takes its hiding branch. The flying branch
  // hides the view by its own timer.
  if (badge_ && settlementLeft_) OnViewHidden(SettlementView::kPath);  // no settlement left to sit beside
}

void WinClothView::ResetObj(bool close) {
  // An enabled text means the panel is already open, so presses during the stage or a second press
  // on an opened badge do nothing.
  if (txt_desc && txt_desc->enabled()) return;
  // While open, the panel is no badge: if the settlement leaves now, that is only noted, and the
  // next OnClosePage hides the view.
  badge_ = false;
  if (bgImage) bgImage->raycastTarget = true;
  SetGuideCanvas(false);
  if (bgImage) engine::TweenFade(bgImage, 0.75f, 0.5f);
  if (obj_parent_progress_rt) {
    engine::TweenAnchorPos(obj_parent_progress_rt, {0, 0}, 0.5f);
    engine::TweenScale(obj_parent_progress_rt, 1.f, 0.5f);
  }
  if (txt_desc) txt_desc->set_enabled(true);
  if (close) {
    engine::Ref<WinClothView> self(this);
    // 1.3 s cover the 0.5 s growth and leave about 0.8 s to look at the panel before it shrinks
    // again.
    BehaviourExtensions::WaitTo(this, 1.3f, [self] {
      if (self) self->OnClosePage();
    });
  }
}

void WinClothView::OnHide() {
  // A hide can come at any point of the stage, so the music volume and the input are restored here
  // too, even if OnClosePage has already done it.
  if (engine::AudioSource* music = Music()) EngineExtentionMethod::GraduallyIn(music, BackAudioVolumn, 0.5f);
  Block(false);
  engine::Ref<WinClothView> self(this);
  // Set before the animation starts, so the callback finds it true unless a new OnShow has cleared
  // it in between.
  closing_ = true;
  CloseAnim([self] {
    if (self && self->closing_) self->gameObject()->SetActive(false);
  });
}
