/*
 * Shows pooled bubbles over the room's furniture or beside its character, and hands the clicked
 * item to SkinSelectView. OnShow and the two mode buttons both go through OnClickTypeSelect, which
 * recolors the buttons and rebuilds the bubbles for the chosen mode. Each rebuild returns the old
 * bubbles to the pool before TakeBubble fetches new ones, and bubbleList records what has to go
 * back. A furniture click also leaves a resume callback in RoomManager, which SkinSelectView or
 * OnClickReturn later takes out and runs.
 */
#include "View/Room/TypeSelectView.h"

#include <algorithm>

#include "Base/AppManager.h"
#include "Base/CoroutineManager.h"
#include "Base/ObjectPool.h"
#include "Config/ClothingConfig.h"
#include "Config/FurnitureConfig.h"
#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "Extend/ImageExtensions.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/MotionWidgets.h"
#include "Tool/UIButton.h"
#include "Tool/UIScale.h"
#include "View/Main/RoomCalls.h"
#include "View/MainTask/MainTask.h"
#include "View/Room/RoomManager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {

// Returns the component of type T on the child at this path, or null when the root is null or the
// path is not found.
template <class T>
T* At(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Converts 0 to 255 channels to the engine's 0 to 1 range with full alpha; 46 becomes about 0.18.
engine::Color Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }

void NavigationClose(bool on) { EventManager::Dispatch("navigation_close_click", std::make_shared<BoolArg>(on)); }

// Press feedback of a mode button: 0.95 in 0.1 s on press, back to 1 on release.
void PressTween(UIButton* button, engine::Tween* tw) {
  // The tween lives in a field of the view and the handlers keep its address, so that field must
  // stay in place as long as the button can be pressed. A running tween is completed before the
  // next starts, so a quick press and release don't leave two tweens working on one scale.
  if (!button) return;
  engine::Ref<engine::Transform> t(button->transform());
  button->AddBtnDown([t, tw] {
    if (!t) return;
    if (tw->IsActive()) tw->Complete();
    *tw = engine::TweenScale(t.Get(), 0.95f, 0.1f);
  });
  button->AddBtnUp([t, tw] {
    if (!t) return;
    if (tw->IsActive()) tw->Complete();
    *tw = engine::TweenScale(t.Get(), 1.f, 0.1f);
  });
}

}  // namespace

void TypeSelectView::OnInit() {
  UIView::OnInit();
  LiveView<ITypeSelectView>::Set(this);
  engine::Transform* root = transform();
  BtnImg1 = At<engine::Image>(root, "Type/FurnitureButton");
  BtnBg1 = At<engine::Image>(root, "Type/FurnitureButton/bg_color");
  mid1 = At<engine::Image>(root, "Type/FurnitureButton/房子/扳手");
  BtnImg2 = At<engine::Image>(root, "Type/RoleButton");
  BtnBg2 = At<engine::Image>(root, "Type/RoleButton/bg_color");
  mid2 = At<engine::Image>(root, "Type/RoleButton/大掌/肉球");
  bubble_parent = root->Find("bubbleparent");
  bubble_parent_canvas = At<engine::CanvasGroup>(root, "bubbleparent");
  engine::Ref<TypeSelectView> self(this);
  UIButton* furniture = At<UIButton>(root, "Type/FurnitureButton");
  UIButton* role = At<UIButton>(root, "Type/RoleButton");
  if (furniture)
    furniture->AddClick([self] {
      if (self) self->OnClickTypeSelect(1);
    });
  if (role)
    role->AddClick([self] {
      if (self) self->OnClickTypeSelect(2);
    });
  PressTween(furniture, &twBtn1);
  PressTween(role, &twBtn2);
  if (auto* back = At<UIButton>(root, "btn_return")) {
    // With a UIScale on the button, the return waits for the callback passed to PointerUp; without
    // one it happens directly on the click.
    UIScale* slide = back->gameObject()->GetComponent<UIScale>();
    back->AddClick([self, slide] {
      if (!self) return;
      if (slide) {
        slide->PointerUp([self] {
          if (self) self->OnClickReturn();
        });
      } else {
        self->OnClickReturn();
      }
    });
  }
}

void TypeSelectView::OnShow(ArgPtr arg) {
  // A close fade still running from a hide just before must not deactivate the view it left.
  if (groupTweener.IsActive()) groupTweener.Kill(false);
  groupTweener = {};
  UIView::OnShow(arg);
  if (ViewManager::IsOpenView(ViewType::NavigationView)) ViewManager::HideView(ViewType::NavigationView);
  NavigationClose(false);
  auto* mode = ArgAs<IntArg>(arg);
  // Opening runs the same path as a click on a mode button, so bubbles are rebuilt each time the
  // view is shown. Without an IntArg the furniture mode is used.
  OnClickTypeSelect(mode ? mode->value : 1);
}

// Switches to furniture for mode 1 and to the character for other values. It does not skip a mode
// that is already active, so clicking the same button again rebuilds its bubbles.
void TypeSelectView::OnClickTypeSelect(int mode) {
  engine::Ref<engine::GameObject> input = AppManager::inst ? AppManager::inst->eventObj : nullptr;
  if (input) {
    // The event object is off for 0.3 s, so further clicks can't land during the switch. The
    // delayed call holds a reference to that object and not to this view, so it is switched on
    // again even if the view closes meanwhile.
    input->SetActive(false);
    CoroutineManager::DelayInvoke(
        [input] {
          if (input) input->SetActive(true);
        },
        0.3f);
  }
  skinType = mode;
  engine::Color on = Rgb(46, 46, 75), onMid = Rgb(234, 173, 85);
  engine::Color off = Rgb(49, 49, 53), offBg = Rgb(90, 90, 91), offMid = Rgb(100, 79, 51);
  bool furniture = mode == 1;
  auto paint = [](engine::Image* img, engine::Color c) {
    if (img) img->set_color(c);
  };
  paint(BtnImg1, furniture ? on : off);
  paint(BtnBg1, furniture ? onMid : offBg);
  paint(mid1, furniture ? onMid : offMid);
  paint(BtnImg2, furniture ? off : on);
  paint(BtnBg2, furniture ? offBg : onMid);
  paint(mid2, furniture ? offMid : onMid);
  if (furniture) {
    RoomCalls::SetInputDrag(true);
    ShowFurnitureBubble();
  } else {
    // The bubbles hang on anchors of the character, so the role is paused before they are placed.
    RoomCalls::PauseRole();
    RoomCalls::RestartRobot();
    ShowClothBubble();
  }
}

void TypeSelectView::FadeBubbles() {
  // The previous fade is stopped first, or it would keep changing alpha after the reset to 0 and
  // compete with the new 0.5 s fade.
  tweener.Kill();
  if (!bubble_parent_canvas) return;
  bubble_parent_canvas->alpha = 0;
  tweener = engine::TweenFade(bubble_parent_canvas, 1, 0.5f);
}

void TypeSelectView::RecycleBubble() {
  // Bubbles go back to the pool, last taken first. Both containers are then emptied, because the
  // pool may hand the same objects out again.
  for (auto it = bubbleList.rbegin(); it != bubbleList.rend(); ++it) ObjectPool::Recycle(*it);
  bubbleList.clear();
  bubblesDic.clear();
}

// Takes a bubble from the pool, dresses it with the picture and ties it to follow. Returns null
// when the pool gives none. With a null follow the bubble is still made and listed, but it gets no
// starting position.
engine::GameObject* TypeSelectView::TakeBubble(const std::string& picture, engine::Transform* follow) {
  engine::GameObject* bubble = ObjectPool::GetObject(kBubblePath);
  if (!bubble) return nullptr;
  bubble->transform()->SetParent(bubble_parent ? bubble_parent : transform(), false);
  // A pooled bubble may come back with a scale from earlier use, so it is set to 1 again.
  bubble->transform()->set_localScale({1, 1, 1});
  if (auto* icon = At<engine::Image>(bubble->transform(), "icon")) {
    ImageExtensions::LoadSprite(icon, picture);
    icon->SetNativeSize();
  }
  if (auto* button = bubble->GetComponent<UIButton>()) button->AddBothBtnDownAndUp(true);
  auto* following = bubble->GetOrAddComponent<PositionFollowing>();
  following->set_Target(follow);
  // Placed at once as well, so the bubble doesn't depend on the following component for its first
  // position.
  if (follow) bubble->transform()->set_position(follow->position());
  bubbleList.push_back(bubble);
  return bubble;
}

// Makes one bubble for each furniture piece of the shown chapter whose state flag is set. A piece
// can have several position keys, but only the first is tested; a piece without keys is skipped.
void TypeSelectView::ShowFurnitureBubble() {
  bubbleFuenitureDic.clear();
  FadeBubbles();
  RecycleBubble();
  RoomManager* rooms = RoomManager::inst;
  if (!rooms) return;
  std::string chapter = std::to_string(rooms->shownChapter);
  engine::Ref<TypeSelectView> self(this);
  for (const FurnitureConfig* f : rooms->GetChapterFurniture()) {
    std::vector<std::string> keys = NumParse::Split(f->skin_pos, ';', true);
    if (keys.empty()) continue;
    if (!engine::PlayerPrefs::GetBool(std::string(RoomManager::FurnitureState) + chapter + "_" + keys[0], false))
      continue;
    engine::RectTransform* target = RoomCalls::FurnitureTarget(f->id);
    engine::GameObject* bubble = TakeBubble(f->bubble, target);
    if (!bubble) continue;
    int id = f->id;
    if (auto* button = bubble->GetComponent<UIButton>())
      button->AddClick([self, id] {
        if (self) self->OnClickFurnitureBubble(id);
      });
    bubblesDic[id] = bubble;
    bubbleFuenitureDic[id] = bubble;
  }
}

void TypeSelectView::ShowClothBubble() {
  bubbleClothDic.clear();
  FadeBubbles();
  RecycleBubble();
  if (engine::RectTransform* role = RoomCalls::RoleTarget()) RoomCalls::DragToCenter(role);
  RoomManager* rooms = RoomManager::inst;
  if (!rooms) return;
  std::vector<const ClothingConfig*> cloth = rooms->GetChapterCloth();
  // Sorting by order fixes which anchor an item gets; the stable sort keeps items of equal order
  // in the sequence RoomManager returned.
  std::stable_sort(cloth.begin(), cloth.end(), [](const auto* a, const auto* b) { return a->order < b->order; });
  int n = static_cast<int>(cloth.size());
  engine::RectTransform* role = RoomCalls::RoleTarget();
  engine::Transform* left = role ? role->Find("left") : nullptr;
  engine::Transform* right = role ? role->Find("right") : nullptr;
  engine::Ref<TypeSelectView> self(this);
  for (int k = 0; k < n; ++k) {
    const ClothingConfig* c = cloth[static_cast<size_t>(k)];
    // A locked item is skipped but still uses up its k, so the other bubbles keep their places
    // when it is unlocked later.
    if (!engine::PlayerPrefs::GetBool("ClothBubbleUnlock_" + std::to_string(c->id), false)) continue;
    // The first n / 2 items go left and the rest right, each side counting its anchors from 0.
    // With n = 5, items 0 and 1 take left 0 and 1, and items 2, 3 and 4 take right 0, 1 and 2. An
    // item beyond the side's last child gets no anchor.
    engine::Transform* side = k < n / 2 ? left : right;
    int anchor = k < n / 2 ? k : k - n / 2;
    engine::Transform* follow = side && anchor < side->childCount() ? side->GetChild(anchor) : nullptr;
    engine::GameObject* bubble = TakeBubble(c->bubble, follow);
    if (!bubble) continue;
    int id = c->id;
    bubbleClothDic[id] = bubble;
    if (auto* button = bubble->GetComponent<UIButton>())
      button->AddClick([self, id] {
        if (self) self->OnClickClothBubble(id);
      });
  }
}

void TypeSelectView::OnClickFurnitureBubble(int id) {
  RoomManager* rooms = RoomManager::inst;
  if (engine::RectTransform* target = RoomCalls::FurnitureTarget(id)) {
    RoomCalls::DragToCenter(target);
    // Kept in RoomManager because this view closes next; OK or cancel in SkinSelectView runs it.
    if (rooms) rooms->ResumePosBySelectBubble = RoomCalls::ResumeFromBubble();
    // The robot is paused only while item 103013 is being chosen; OK and cancel in SkinSelectView
    // restart it for the same id.
    if (id == 103013)
      RoomCalls::PauseRobot();
    else
      RoomCalls::RestartRobot();
  }
  ViewManager::HideView(kPath, false, false);
  // The final 0 marks the opening as coming from a bubble, so SkinSelectView shows its cancel
  // button.
  ViewManager::OpenView(ViewType::SkinSelectView, std::make_shared<IntArrayArg>(std::vector<int>{id, 1, 0}));
}

void TypeSelectView::OnClickClothBubble(int id) {
  ViewManager::HideView(kPath, false, false);
  ViewManager::OpenView(ViewType::SkinSelectView, std::make_shared<IntArrayArg>(std::vector<int>{id, 2, 0}));
}

// Leaves the edit mode: runs a pending resume callback, brings back the navigation and main views,
// hides this view and lets the role play again.
void TypeSelectView::OnClickReturn() {
  RoomManager* rooms = RoomManager::inst;
  if (rooms && rooms->ResumePosBySelectBubble) {
    auto resume = std::move(rooms->ResumePosBySelectBubble);
    rooms->ResumePosBySelectBubble = nullptr;
    resume();
  }
  NavigationClose(true);
  ViewManager::OpenView(ViewType::NavigationView, std::make_shared<StringArg>("Room"));
  ViewManager::OpenView(ViewType::MainView);
  if (ViewManager::IsOpenView(kPath)) ViewManager::HideView(kPath);
  RoomCalls::PlayRole();
  if (MainTask::inst && MainTask::inst->chapter == 103) RoomCalls::RestartRobot();
  if (rooms && rooms->canResume) {
    // canResume is cleared before the callback runs, so one request leads to one resume.
    rooms->canResume = false;
    if (rooms->ResumeRoleAndRoomPos) rooms->ResumeRoleAndRoomPos();
  }
}

void TypeSelectView::OnHide() {
  engine::Ref<TypeSelectView> self(this);
  CloseAnim([self] {
    // The view may have been opened again by the time the closing animation ends, so it is
    // deactivated only if it is still closed.
    if (self && !ViewManager::IsOpenView(kPath)) self->gameObject()->SetActive(false);
  });
}
