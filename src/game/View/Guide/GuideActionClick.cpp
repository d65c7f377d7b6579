// The forced click: the guide overlay over one control, the only one the player can tap.
#include "Base/AppManager.h"
#include "Base/CoroutineManager.h"
#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Guide/GuideAction.h"
#include "View/Guide/GuideManager.h"
#include "View/Guide/GuideStepArgs.h"
#include "View/Guide/GuideView.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/device/log.h"
#include "engine/loop/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

constexpr int kLiftedSorting = 996;
constexpr int kBackSorting = 995;

engine::Transform* UnderCanvas(const std::string& path) {
  AppManager* app = AppManager::inst;
  engine::RectTransform* canvas = app ? app->mainCanvas.Get() : nullptr;
  return canvas ? canvas->Find(path) : nullptr;
}

// The root of a forced click once the player can see where it is: the root itself may be hidden
// (the step shows it), but not the view or panel it lies in, so a closed view's controls are waited
// for until the view opens again.
engine::Transform* ShownRoot(const std::string& path) {
  engine::Transform* root = UnderCanvas(path);
  if (!root) return nullptr;
  engine::Transform* parent = root->parent();
  return !parent || parent->gameObject()->activeInHierarchy() ? root : nullptr;
}

// Whether `button` or one of its parents bears the root's name.
bool InsideRoot(engine::Transform* button, const std::string& rootName) {
  for (engine::Transform* t = button; t; t = t->parent())
    if (t->gameObject()->name() == rootName) return true;
  return false;
}

}  // namespace

void GuideAction::Lift::Raise(engine::GameObject* go) {
  engine::Canvas* c = go->GetComponent<engine::Canvas>();
  if (c && !c->enabled()) c = nullptr;  // one we gave up, waiting for the end of the frame
  addedCanvas = c == nullptr;
  if (!c) c = go->AddComponent<engine::Canvas>();
  hadOverride = c->overrideSorting;
  sorting = addedCanvas ? 0 : c->sortingOrder;
  canvas = c;
  engine::Ref<engine::Canvas> ref(c);
  // Lifted one frame later, over the back layer, with its texts rebuilt.
  CoroutineManager::DelayFrameInvoke(
      [ref] {
        engine::Canvas* lifted = ref.Get();
        if (!lifted || !lifted->enabled()) return;
        lifted->overrideSorting = true;
        lifted->sortingOrder = kLiftedSorting;
        for (engine::Text* t : lifted->gameObject()->GetComponentsInChildren<engine::Text>(true)) t->SetVerticesDirty();
      },
      1);
}

void GuideAction::Lift::Lower(bool keepCanvas) {
  engine::Canvas* c = canvas.Get();
  canvas = {};
  if (!c) return;
  if (keepCanvas) {
    c->sortingOrder = sorting;
    return;
  }
  if (addedCanvas) {
    c->overrideSorting = false;
    c->set_enabled(false);
    engine::Destroy(c);
  } else {
    // A canvas the control had before keeps drawing as it did.
    c->overrideSorting = hadOverride;
    c->sortingOrder = sorting;
  }
}

void GuideAction::force_click_button() {
  std::string why;
  if (!GuideStepArgs::ReadForcedClick(config.eventArg, &why)) {
    Break(why);
    return;
  }
  auto pieces = NumParse::Split(config.eventArg, ';', true);
  if (engine::Transform* root = ShownRoot(pieces[0])) {
    ForceClick(root, pieces);
    return;
  }
  const std::string path = pieces[0];
  // The overlay kept from the step before points at nothing until this root appears.
  if (GuideView* guide = GuideView::Inst; guide && ViewManager::IsOpenView(ViewType::GuideView))
    guide->ShowPointer(false);
  myDelegate.push_back([path] { return ShownRoot(path) != nullptr; });
  int serial = serial_;
  if (!CoroutineManager::inst) {
    Break("no scheduler to wait for " + path);
    return;
  }
  CoroutineManager::inst->StartCoroutine(WaitRoot(
      [this, serial, pieces] {
        if (!Current(serial)) return;
        if (engine::Transform* root = ShownRoot(pieces[0])) ForceClick(root, pieces);
      },
      serial));
}

engine::Coroutine GuideAction::WaitRoot(std::function<void()> endAction, int serial) {
  float waited = 0;
  while (Current(serial)) {
    if (!myDelegate.empty() && myDelegate.back()()) {
      endAction();
      co_return;
    }
    if (waited >= kRootWaitSeconds) {
      Break("the root of step " + std::to_string(config.id) + " did not appear");
      co_return;
    }
    co_await engine::NextFrame{};
    waited += engine::Time::unscaledDeltaTime();
  }
}

void GuideAction::ForceClick(engine::Transform* root, const std::vector<std::string>& pieces) {
  const std::string& rootPath = pieces[0];
  const std::string& buttonPath = pieces[1];
  const bool dark = pieces[2] == "1";
  // Opened by the step, not by a tap: without the opening's input block, so the player's first tap
  // on the circled control is taken.
  ViewManager::OpenView(
      ViewType::GuideView,
      std::make_shared<StringArrayArg>(std::vector<std::string>{rootPath, buttonPath, pieces[3], pieces[4]}), false);
  GuideView* guide = GuideView::Inst;
  if (!guide) {
    Break("the guide overlay could not be opened");
    return;
  }
  click_ = Click{};
  click_.active = true;
  click_.buttonIsRoot = rootPath == buttonPath;
  click_.fullScreen = buttonPath == "--";
  const bool letThrough = config.id == 10301;
  if (config.id != 10401) {
    ViewManager::SetViewBackSorting(kBackSorting, dark, true);
    // The back layer takes every tap but the control's: an opening's input block (the control's own
    // view, opened by the tap before, or a view the tap before opens after this step began) would
    // only swallow the player's tap on it.
    if (!letThrough) ViewManager::EndInputBlock();
    // A view that opens or closes while the player is to tap (the control's own screen still
    // settling) puts the shared back layer where the views want it: it is raised again.
    int serial = serial_;
    if (clickHold_) clickHold_->set_end(true);
    clickHold_ = CoroutineManager::AddUnscaledUpdateEvent(
        [this, serial, dark, letThrough, rootPath] {
          if (!Current(serial) || !click_.active) return;
          if (!ShownRoot(rootPath)) {
            // The control's view was closed under the step (the player cannot reach it any more):
            // the step waits for its root again, as when it first came, and gives up in time.
            engine::Log::Info("tutorial step " + std::to_string(config.id) + ": the view of " + rootPath +
                              " closed before its tap");
            PutClickBack(false);
            force_click_button();
            return;
          }
          if (!letThrough) ViewManager::EndInputBlock();
          engine::Canvas* back = ViewManager::backCanvas();
          engine::Image* image = ViewManager::backImage();
          if (!back) return;
          const bool held = back->sortingOrder == kBackSorting && back->gameObject()->activeSelf() &&
                            (!image || (image->color().a > 0.5f) == dark);
          if (held) return;
          ViewManager::SetViewBackSorting(kBackSorting, dark, true);
          if (letThrough) ViewManager::SetBackCanPass(false);
        },
        nullptr, 24 * 3600.f);
  }

  if (letThrough) {
    // Any other button press completes the quick-level tap.
    ViewManager::SetBackCanPass(false);
    engine::GameObject* owner = AppManager::inst && AppManager::inst->objectPool
                                    ? AppManager::inst->objectPool->gameObject()
                                    : GuideManager::inst->guideListener.Get();
    auto self = std::make_shared<std::weak_ptr<EventListener>>();
    *self = EventManager::AddListener(
        "button_click",
        [self](ArgPtr arg) {
          auto* s = ArgAs<StringArg>(arg);
          GuideManager* g = GuideManager::inst;
          if (s && s->value != "btn_quick_level_bg" && g && g->Guiding && g->currentID == 10301) {
            if (engine::Transform* b = UnderCanvas("NavigationView/rect_play/btn_quick_level_bg"))
              if (auto* button = b->gameObject()->GetComponent<UIButton>()) {
                if (auto msg = button->GetGuideMsg()) {
                  button->RemoveGuideMsg();
                  msg->Invoke();
                }
              }
          }
          if (auto reg = self->lock()) reg->obj = nullptr;
        },
        owner);
  }

  engine::GameObject* lifted = root->gameObject();
  if ((rootPath == "SettlementView/Text/btn" || rootPath == "GetRewardView/Text/guide_area") && root->parent())
    lifted = root->parent()->gameObject();
  click_.root.Raise(lifted);
  if (lifted != root->gameObject()) click_.root.sorting = 0;
  click_.rootObj = root->gameObject();
  click_.rootWasActive = root->gameObject()->activeSelf();
  root->gameObject()->SetActive(true);

  int serial = serial_;
  auto tap = [this, serial] {
    if (Current(serial)) OnForcedTap(serial);
  };
  if (click_.fullScreen) {
    if (UIButton* full = guide->btn_force_click_ui) {
      full->gameObject()->SetActive(true);
      full->AddClickGuide(tap);
    }
    return;
  }
  if (guide->btn_force_click_ui) guide->btn_force_click_ui->gameObject()->SetActive(false);
  engine::Transform* button = UnderCanvas(buttonPath);
  UIButton* ui = button ? button->gameObject()->GetComponent<UIButton>() : nullptr;
  if (!ui) {
    Break("the button " + buttonPath + " of step " + std::to_string(config.id) + " is missing");
    return;
  }
  click_.buttonObj = button->gameObject();
  click_.buttonWasActive = click_.buttonIsRoot ? click_.rootWasActive : button->gameObject()->activeSelf();
  button->gameObject()->SetActive(true);
  if (!click_.buttonIsRoot && !InsideRoot(button, root->gameObject()->name()))
    click_.button.Raise(button->gameObject());
  ui->AddClickGuide(tap);
}

void GuideAction::PutClickBack(bool keepRootCanvas) {
  if (clickHold_) clickHold_->set_end(true);
  clickHold_ = nullptr;
  if (!click_.active) return;
  click_.active = false;
  click_.root.Lower(keepRootCanvas);
  click_.button.Lower(false);
  ViewManager::SetViewBackSorting(ViewManager::backSorting(), true, false);
  if (engine::GameObject* b = click_.buttonObj.Get()) {
    if (auto* ui = b->GetComponent<UIButton>()) ui->RemoveGuideMsg();
  }
  if (GuideView* guide = GuideView::Inst; guide && guide->btn_force_click_ui) {
    guide->btn_force_click_ui->RemoveGuideMsg();
    guide->btn_force_click_ui->gameObject()->SetActive(false);
  }
  if (engine::GameObject* r = click_.rootObj.Get()) r->SetActive(click_.rootWasActive);
  if (engine::GameObject* b = click_.buttonObj.Get(); b && !click_.buttonIsRoot) b->SetActive(click_.buttonWasActive);
}

void GuideAction::OnForcedTap(int) {
  int head = GuideManager::inst ? GuideManager::inst->curGuideHeadID : 0;
  PutClickBack(head == 10300 || head == 16400);
  const GuideConfig* next = NextRow();
  if (!next || next->eventType != "force_click_button") ViewManager::HideView(ViewType::GuideView, false, false);
  execute_next_guide();
}
