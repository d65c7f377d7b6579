/*
 * Runs the home overlay: it finds its widgets by path, wires the buttons to the views they open,
 * and keeps the cash text, avatar and mail dot up to date. OnInit does the wiring once and
 * publishes the view through Instance, the mail red-point slot and the cash flight. OnShow and the
 * guide_end event go through OnRefresh, while a currency change rewrites just the cash text.
 * Event, delayed and flight callbacks hold a Ref and test it first, because they may run after the
 * view is gone.
 */
#include "View/Main/MainView.h"

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Base/AssetManager.h"
#include "Base/CoroutineManager.h"
#include "Base/LaunchOrderManager.h"
#include "Effect/ViewCoinFlyEffect.h"
#include "Event/EventManager.h"
#include "Extend/RectTransformExtension.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "Tool/UIScale.h"
#include "View/Feature/FeatureManager.h"
#include "View/Mail/MailManager.h"
#include "View/MainTask/MainTask.h"
#include "View/Music/MusicNeighbours.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/display.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

MainView* MainView::Instance = nullptr;

namespace {

// Gives null both when the path is missing and when the object lacks the component, so results
// must be tested before use. The root itself must not be null.
template <class T>
T* At(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

constexpr int kCash = 1002;

}  // namespace

void MainView::OnDestroy() {
  // Another MainView may have taken over Instance by now; its pointer must survive this one's end.
  if (Instance == this) Instance = nullptr;
  MusicNeighbours::SetCashFlight(nullptr);
}

void MainView::OnInit() {
  UIView::OnInit();
  engine::Transform* root = transform();
  cash = At<engine::Text>(root, "cash/Text");
  cash_btn = At<UIButton>(root, "cash/add");
  // The dot is found by position, as the third child of the mail button, so reordering that
  // button's children would pick the wrong object. With fewer than three children the field stays
  // null and the dot is skipped.
  if (engine::Transform* mail = root->Find("mail_button"); mail && mail->childCount() > 2)
    mail_redpoint = mail->GetChild(2)->gameObject()->GetComponent<engine::Image>();
  chapter_red_point = At<engine::Image>(root, "chapter/chapter_red_point");
  roleHead = At<engine::Image>(root, "role_background/role_head");
  cashFlyEffect = At<ViewCoinFlyEffect>(root, "FlyEffectGroup/cashFlyEffect");

  engine::Ref<MainView> self(this);
  // A button missing from the template is passed over silently, so a misspelt path shows up as a
  // dead button and not as an error.
  auto bind = [self](const char* path, void (MainView::*handler)()) {
    if (!self) return;
    if (auto* b = At<UIButton>(self->transform(), path))
      b->AddClick([self, handler] {
        if (self) (self.Get()->*handler)();
      });
  };
  bind("cash/add", &MainView::OnClickCash);
  bind("mail_button", &MainView::OnClickMail);
  bind("dailybonus_button", &MainView::OnClickDailyBonus);
  if (auto* avatar = At<UIButton>(root, "role_background"))
    avatar->AddClick([] { ViewManager::OpenView(ViewType::SettingView); });
  // The template binds the street, task and energy buttons.
  bind("chapter", &MainView::OnClickChapter);
  bind("rect_task/btn_task_par", &MainView::OnClickTask);
  bind("hp_button", &MainView::OnClickHp);
  if (cash_btn) {
    if (auto* scale = cash_btn->gameObject()->GetComponent<UIScale>()) {
      cash_btn->AddBtnDown([scale] { scale->OnPointerDown(); });
      cash_btn->AddBtnUp([scale] { scale->OnPointerUp(); });
    }
  }

  if (roleHead)
    roleHead->set_sprite(
        AssetManager::LoadSpriteResourcesByAtlas("Avatars/" + std::to_string(AppManager::UserAvatar())));
  EventManager::AddListener(
      "change_currency",
      [self](ArgPtr a) {
        if (self) self->OnChangeCurrency(a);
      },
      gameObject());
  CoroutineManager::DelayFrameInvoke(
      [self] {
        if (!self) return;
        float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        // Screens taller than about 16:9 move the overlay by -55. 1080 x 1920 gives 1.7778 and
        // stays put, while 1080 x 2400 gives 2.22 and moves. The width test avoids dividing by
        // zero.
        if (w > 0 && h / w > 1.778f)
          RectTransformExtension::AddAnchoredPositionY(self->gameObject()->rectTransform(), -55);
      },
      0);
  Instance = this;
  LiveView<IMailRedPoint>::Set(this);
  // Whoever starts a flight waits for landed, so it is called at once when the view, effect, icon
  // or target is missing. Returning without it would leave the caller waiting for coins that never
  // fly.
  MusicNeighbours::SetCashFlight([self](engine::Transform* target, std::function<void()> landed) {
    MainView* view = self.Get();
    engine::Transform* from = view ? view->CashIcon() : nullptr;
    if (!view || !view->cashFlyEffect || !from || !target) {
      if (landed) landed();
      return;
    }
    view->cashFlyEffect->Show(from->position(), target, 5, nullptr, nullptr, std::move(landed));
  });

  // Dispatched ahead of Init so that listeners can prepare before the launch order starts. The
  // guide_end listener below is added after Init, so an event sent during Init does not trigger
  // its refresh.
  EventManager::Dispatch("launch_order_init_before", std::make_shared<StringArg>("main_task"));
  LaunchOrderManager::Init();
  EventManager::AddListener(
      "guide_end",
      [self](ArgPtr) {
        if (self) self->OnRefresh();
      },
      gameObject());
}

void MainView::OnShow(ArgPtr arg) {
  // A close fade still running from a hide just before must not deactivate the view it left.
  if (groupTweener.IsActive()) groupTweener.Kill(false);
  // Drops the handle of the old fade, so later checks do not look at a finished tween.
  groupTweener = {};
  UIView::OnShow(arg);
  SdkHelper::Track("UE", "view_show", "首页");
  // Until the shop is unlocked the add button is hidden, while the cash amount itself stays
  // visible. This is checked again on each show.
  if (cash_btn) cash_btn->gameObject()->SetActive(FeatureManager::GetFeatureUnlock(FeatureName::shop, false));
  OnRefresh();
  // Without a MainTask the flag is left unset, so a later show can still record the first entry.
  if (MainTask::inst && !MainTask::inst->AlreadyEnterMainView())
    engine::PlayerPrefs::SetBool("already_enter_mainView", true);
}

void MainView::OnRefresh() {
  SetCashText();
  if (roleHead)
    roleHead->set_sprite(
        AssetManager::LoadSpriteResourcesByAtlas("Avatars/" + std::to_string(AppManager::UserAvatar())));
  SetMailRedPoint(MailManager::mailUnchecked() > 0);
  FeatureManager::GetFeatureUnlock(FeatureName::street, false);
}

void MainView::OnHide() {
  engine::Ref<MainView> self(this);
  CloseAnim([self] {
    // The fade ends some time after OnHide, and the view may have been reopened meanwhile. Without
    // this check the old fade would switch off a view that is in use again.
    if (self && !ViewManager::IsOpenView(kPath)) self->gameObject()->SetActive(false);
  });
}

void MainView::SetCashText() {
  if (cash) cash->set_text(std::to_string(Currency::GetAmount(kCash)));
}

void MainView::OnChangeCurrency(ArgPtr) { SetCashText(); }

void MainView::SetMailRedPoint(bool show) {
  if (mail_redpoint) mail_redpoint->set_enabled(show);
}

engine::Transform* MainView::CashIcon() const {
  // The icon is taken to be the first child of the node that holds the cash text, so keep it first
  // in the template. A null result makes the cash flight finish at once.
  if (!cash) return nullptr;
  engine::Transform* parent = cash->transform()->parent();
  return parent && parent->childCount() > 0 ? parent->GetChild(0) : nullptr;
}

void MainView::OnClickCash() { ViewManager::OpenView(ViewType::ShopView, std::make_shared<IntArg>(103)); }

void MainView::OnClickMail() { ViewManager::OpenView(ViewType::MailView); }

void MainView::OnClickDailyBonus() { ViewManager::OpenView(ViewType::DailyBonusView); }

void MainView::OnClickChapter() {
  // While the street is locked, the tap explains the lock and leaves the open views as they are.
  if (!FeatureManager::GetFeatureUnlock(FeatureName::street, false)) {
    ViewManager::OpenView(ViewType::FeatureUnlockInfoView, std::make_shared<StringArg>("street"));
    return;
  }
  ViewManager::OpenView(ViewType::StreetView);
  if (!ViewManager::IsOpenView(ViewType::StreetView)) return;  // no street in this build: the home screen stays
  // Each home view is tested before it is hidden, because the overlay and the bar can be open
  // without a room.
  if (ViewManager::IsOpenView(kPath)) ViewManager::HideView(kPath, false, true);
  if (ViewManager::IsOpenView(ViewType::RoomView)) ViewManager::HideView(ViewType::RoomView);
  if (ViewManager::IsOpenView(ViewType::NavigationView)) ViewManager::HideView(ViewType::NavigationView);
}

void MainView::OnClickTask() {
  SdkHelper::Track("UE", "button", "任务");
  ViewManager::OpenView(ViewType::MainTaskView);
}

void MainView::OnClickHp() { ViewManager::OpenView(ViewType::PurchaseView); }

void MainView::ShowAnim() {
  // Stops a show animation that is still running, so two sequences do not drive the same scale and
  // alpha.
  showSequence.Kill();
  transform()->set_localScale({1.1f, 1.1f, 1});
  if (group) group->alpha = 0;
  showSequence = engine::NewSequence();
  showSequence.Append(engine::TweenScale(transform(), 1.f, 0.1f));
  // Joined, so the fade starts together with the scaling: the size settles after 0.1 seconds and
  // the fade goes on to 0.3. Without a group the view just scales.
  if (group) showSequence.Join(engine::TweenFade(group, 1, 0.3f));
}

void MainView::FeatureUnlockTest() {
  ViewManager::OpenView(ViewType::FeatureUnlockInfoView, std::make_shared<StringArg>("main_task"));
}
