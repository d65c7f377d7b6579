/*
 * Fills one row of the open-task list from the task chain and turns a tap on its button into
 * payment, completion and the room step that follows. SetData binds the row to an index of the
 * chain's list, but from the tap on the work goes by task id, because that list can shift while
 * coins fly. A paid task is stored before the coin animation starts; Complete then moves the chain
 * in memory, hides the list and branches by task type. Those later steps are static and use no
 * row, so they don't depend on the list staying open.
 */
#include "View/MainTask/MainTaskItem.h"

#include <algorithm>

#include "Config/ClothingConfig.h"
#include "Config/FurnitureConfig.h"
#include "Config/MainTaskConfig.h"
#include "Config/NumParse.h"
#include "Config/WordConfig.h"
#include "Effect/ViewCoinFlyEffect.h"
#include "Event/EventManager.h"
#include "Extend/ImageExtensions.h"
#include "Main/AudioManager.h"
#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Main/BalanceViewArg.h"
#include "View/Main/RoomCalls.h"
#include "View/MainTask/GuideHold.h"
#include "View/MainTask/MainTask.h"
#include "View/MainTask/MainTaskNextItem.h"
#include "View/MainTask/MainTaskView.h"
#include "View/Room/RoomManager.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/device/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// Gives null for a null root or a missing child, so a template may lack a part and the code that
// uses it skips that part.
template <class T>
T* At(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

constexpr const char* kShortfall = "Music Coin can play the new level to get, now you can click go to level.";

// A sprite long more than five times its height (or the other way) is drawn tiled.
void FitFurnitureIcon(engine::Image* img) {
  std::shared_ptr<engine::Sprite> s = img ? img->sprite() : nullptr;
  if (!s) return;
  float w = s->rect().width, h = s->rect().height;
  float lo = std::min(w, h), hi = std::max(w, h);
  // A 600 by 100 sprite is tiled, since 600 > 500, while 500 by 100 stays Simple, as does a sprite
  // with a zero side. The type is set both ways because the row can be bound to another task
  // later.
  img->set_type(lo > 0 && hi > 5 * lo ? engine::Image::Type::Tiled : engine::Image::Type::Simple);
}

}  // namespace

void MainTaskItem::OnInit() {
  engine::Transform* root = transform();
  taskName = At<engine::Text>(root, "name");
  taskCost = At<engine::Text>(root, "purchase/Text");
  taskIcon = At<engine::Image>(root, "iconBack/icon");
  btn = At<UIButton>(root, "purchase");
  btnImg = At<engine::Image>(root, "purchase");
  showText = At<engine::Text>(root, "purchase/showText");
  coinImg = At<engine::Image>(root, "purchase/Image");
  if (engine::Transform* light = root->Find("obj_light")) obj_light = light->gameObject();
  star = At<engine::ParticleSystem>(root, "obj_light/星星");
  // The click handler holds a Ref and tests it, so a tap that arrives after the row is destroyed
  // does nothing.
  engine::Ref<MainTaskItem> self(this);
  if (btn) {
    btn->AddBothBtnDownAndUp(false);
    btn->AddClick([self] {
      if (self) self->OnClickOther();
    });
  }
}

// The sparkle loops without end, so a disabled row would go on restarting its particles. SetData
// is what starts it again.
void MainTaskItem::OnDisable() { tweenerStar.Kill(); }

void MainTaskItem::SetData(int idx) {
  index = idx;
  MainTask* chain = MainTask::inst;
  // GetTaskIDByIndex reads the list with at(), which throws when out of range, so a stale index
  // has to stop here.
  if (!chain || idx < 0 || idx >= chain->GetTaskCount()) return;
  gameObject()->set_name("item" + std::to_string(idx));
  config = MainTaskConfig::GetConfig(chain->GetTaskIDByIndex(idx));
  if (!config) {
    engine::Log::Error("task list: no task row " + std::to_string(chain->GetTaskIDByIndex(idx)));
    return;
  }
  // A free task shows a word in place of the price and coin; both sides are set each time, as the
  // row may have shown the other kind before.
  bool paid = config->cost != 0;
  if (taskCost) taskCost->gameObject()->SetActive(paid);
  if (coinImg) coinImg->gameObject()->SetActive(paid);
  OnRefresh();
  if (showText) {
    showText->gameObject()->SetActive(!paid);
    if (!paid) showText->set_text(WordConfig::GetValue("TaskDesc_C103_33"));
  } else if (auto* cg = gameObject()->GetComponent<engine::CanvasGroup>()) {
    // Reached only when the template has no showText child.
    cg->alpha = 1;
  }
  if (obj_light) {
    // With 120 coins a cost of 100 lights the row and 150 leaves it dark. This is judged only when
    // the row is bound, so a later change of the balance needs another SetData to show.
    bool affordable = Currency::GetAmount(CurrencyID::MusicCoin) >= config->cost;
    obj_light->SetActive(affordable);
    // The old loop goes first; otherwise a rebound row would have two loops restarting the same
    // particles.
    tweenerStar.Kill();
    if (affordable) StartSparkle();
  }
}

void MainTaskItem::StartSparkle() { tweenerStar = StartTaskSparkle(star); }

// The row's own icon_path wins; failing that, the type decides between the furniture table, the
// clothing table and a fixed picture. An unknown target or a type without a picture gives an empty
// path.
std::string MainTaskItem::IconPath(const MainTaskConfig& row, int chapter) {
  if (!NumParse::IsBlank(row.icon_path)) return row.icon_path;
  const std::string c = std::to_string(chapter);
  switch (row.taskType) {
    case 1: {
      const FurnitureConfig* f = FurnitureConfig::GetConfig(row.target);
      if (!f) return {};
      auto paths = NumParse::Split(f->icon_path, ';', false);
      // Only the first of the ';' separated paths counts, and "--" there falls through to the icon
      // name.
      if (!NumParse::IsBlank(f->icon_path) && !paths.empty() && paths[0] != "--") return paths[0];
      auto icons = NumParse::Split(f->icon, ';', false);
      std::string n = icons.empty() ? std::string() : icons[0];
      if (chapter == 101) {
        // With a blank icon_path, 墙纸 becomes "Furniture101/墙纸2"; other names, or a path of "--",
        // get the suffix 1.
        int v = NumParse::IsBlank(f->icon_path) && n == "墙纸" ? 2 : 1;
        return "Furniture101/" + n + std::to_string(v);
      }
      // In chapter 102 an icon field of "a;b" gives
      // "Chapter102/Atlas/Furniture102.spriteatlas[a1]".
      return "Chapter" + c + "/Atlas/Furniture" + c + ".spriteatlas[" + n + "1]";
    }
    case 2: {
      const ClothingConfig* cl = ClothingConfig::GetConfig(row.target);
      if (!cl) return {};
      if (chapter == 101) return "Cloth101/" + cl->icon + "1";
      return "Chapter" + c + "/Atlas/Cloth" + c + ".spriteatlas[" + cl->icon + "1]";
    }
    case 3:
      return "Room/扫把";
    case 4:
      return "Main/clean_role";
    default:
      return {};
  }
}

void MainTaskItem::OnRefresh() {
  if (!config) return;
  if (taskName) taskName->set_text(WordConfig::GetValue(config->name));
  if (taskCost) taskCost->set_text(std::to_string(config->cost));
  int chapter = MainTask::inst ? MainTask::inst->chapter : 101;
  std::string path = IconPath(*config, chapter);
  if (taskIcon && !path.empty()) {
    ImageExtensions::LoadSprite(taskIcon, path);
    // The fit measures the image's current sprite, so it comes after the load. Only icons derived
    // from the furniture table go through it.
    if (config->taskType == 1 && NumParse::IsBlank(config->icon_path)) FitFurnitureIcon(taskIcon);
  }
}

void MainTaskItem::OnClickOther() {
  MainTaskView* view = MainTaskView::inst;
  // The paying flag sits on the view, so while one row's coins fly, taps on the other rows are
  // ignored too.
  if (!config || !MainTask::inst || (view && view->paying)) return;
  int taskId = config->id;
  int cost = config->cost;
  if (cost != 0 && Currency::GetAmount(CurrencyID::MusicCoin) < cost) {
    ViewManager::OpenView(
        ViewType::CoinBalanceView,
        std::make_shared<BalanceViewArg>(CurrencyID::MusicCoin, WordConfig::GetValue("TastDesc3"), kShortfall));
    return;
  }
  if (cost == 0) {
    Complete(taskId);
    return;
  }
  // The coins are taken and the completion stored here, before the flight, so leaving the game
  // during the animation costs the player nothing.
  if (!MainTask::inst->PayTask(taskId, cost)) return;
  if (AudioManager::inst) AudioManager::inst->PlayOneShot(SoundEffectName::音乐币移动对换版, 1);
  ViewCoinFlyEffect* fly = view ? view->coinFly : nullptr;
  // Without the parts for the animation the task completes at once, and paying is never set.
  if (!fly || !view->coinImage || !btn) {
    Complete(taskId);
    return;
  }
  view->paying = true;
  // The view may be gone when the coins land: the flag is then left alone, but the task is still
  // completed.
  engine::Ref<MainTaskView> owner(view);
  fly->Show(view->coinImage->position(), btn->transform(), 5, nullptr, nullptr, [owner, taskId] {
    if (owner) owner->paying = false;
    Complete(taskId);
  });
}

// The completion of a paid task, by id: the list may have changed while its coins flew.
void MainTaskItem::Complete(int taskId) {
  MainTask* chain = MainTask::inst;
  const MainTaskConfig* row = MainTaskConfig::GetConfig(taskId);
  if (!chain || !row) return;
  const std::vector<int>& open = chain->taskList;
  // Turns the id into its present index: 7 in {5, 7} gives 1. Both open and it refer to the
  // chain's live list, so don't use them after CompleteTaskByIndex.
  auto it = std::find(open.begin(), open.end(), taskId);
  if (it == open.end()) return;  // completed already
  chain->CompleteTaskByIndex(static_cast<int>(it - open.begin()));
  if (ViewManager::IsOpenView(MainTaskView::kPath)) ViewManager::HideView(MainTaskView::kPath);
  switch (row->taskType) {
    case 1:
    case 2:
    case 3:
      ViewManager::OpenView(ViewType::NavigationView, std::make_shared<StringArg>("Room"));
      OpenSkinSelectView(taskId);
      break;
    case 4:
      ViewManager::OpenView(ViewType::NavigationView, std::make_shared<StringArg>("Room"));
      CleanRoleDirty(taskId);
      break;
    default:
      ViewManager::OpenView(ViewType::NavigationView, std::make_shared<StringArg>("Room"));
      // The chapter event goes out before finish_main_task, so listeners of the latter run with
      // the chapter event already dispatched.
      if (row->taskType == 6) EventManager::Dispatch("chapter_end");
      if (row->taskType == 5) EventManager::Dispatch("chapter_start");
      EventManager::Dispatch("finish_main_task", std::make_shared<IntArg>(taskId));
      break;
  }
}

void MainTaskItem::OpenSkinSelectView(int taskId) {
  const MainTaskConfig* row = MainTaskConfig::GetConfig(taskId);
  if (!row) return;
  // Type 3 offers no choice, so it finishes here; for types 1 and 2 this method sends no finish
  // event and only opens the selection with the task id.
  if (row->taskType == 3) {
    RefreshNavigationUnlessHeld("finish_main_task", taskId);
    EventManager::Dispatch("finish_main_task", std::make_shared<IntArg>(taskId));
    return;
  }
  engine::RectTransform* focus = nullptr;
  if (row->taskType == 2) {
    RoomManager* rooms = RoomManager::inst;
    if (rooms && rooms->NoteRoleAndRoomPos && RoomCalls::RoleTarget()) {
      // The positions are noted before the pause and the drag below, so that they are the ones
      // from before the focus.
      rooms->NoteRoleAndRoomPos();
      rooms->canResume = true;
      RoomCalls::PauseRole();
    }
    focus = RoomCalls::RoleTarget();
  } else if (row->taskType == 1) {
    focus = RoomCalls::FurnitureTarget(row->target);
  }
  if (focus) RoomCalls::DragToCenter(focus);
  // The values go by position: target 12 of type 1 in task 7 is sent as {12, 1, 1, 7}. Without a
  // focus target the view opens all the same, just without the drag.
  ViewManager::OpenView(ViewType::SkinSelectView,
                        std::make_shared<IntArrayArg>(std::vector<int>{row->target, row->taskType, 1, taskId}));
}

// Fades the dirt slot of the character to nothing in half a second, then empties it, stores that
// and reports the task finished. Each early way out still reports the finish once the task row is
// found, so the chain's listeners are not left waiting.
void MainTaskItem::CleanRoleDirty(int taskId) {
  const MainTaskConfig* row = MainTaskConfig::GetConfig(taskId);
  if (!row) return;
  std::vector<std::string> parts = NumParse::Split(row->anim_node, ';', false);
  std::string slot = parts.empty() ? std::string("--") : parts[0];
  auto finish = [taskId] {
    RefreshNavigationUnlessHeld("finish_main_task", taskId);
    EventManager::Dispatch("finish_main_task", std::make_shared<IntArg>(taskId));
  };
  engine::SkeletonGraphic* graphic = RoomCalls::RoleSkeleton();
  if (slot == "--" || !graphic || !graphic->skeleton()) {
    // No character to clean: the task is done all the same.
    finish();
    return;
  }
  engine::Slot* s = graphic->skeleton()->FindSlot(slot);
  int chapter = RoomManager::inst ? RoomManager::inst->shownChapter : (MainTask::inst ? MainTask::inst->chapter : 101);
  std::string roleName = graphic->gameObject()->name();
  engine::Ref<engine::SkeletonGraphic> ref(graphic);
  // Runs after this method has returned, so it captures by value and reaches the skeleton through
  // a Ref. If the character is gone, the stored state and the finish event still follow.
  auto clean = [ref, slot, chapter, roleName, finish] {
    if (engine::SkeletonGraphic* g = ref.Get(); g && g->skeleton()) {
      g->skeleton()->SetAttachment(slot, "");
      if (engine::Slot* sl = g->skeleton()->FindSlot(slot)) {
        // Alpha returns to 1 only once the attachment is removed, so the dirt doesn't flash back
        // and a later attachment in this slot is visible.
        engine::Color c = sl->color();
        c.a = 1;
        sl->set_color(c);
      }
    }
    engine::PlayerPrefs::SetBool(roleName + "_role_body_" + slot, false);
    std::string key = std::to_string(chapter) + "CleanRoleDirty";
    // Appends to the chapter's list: "a;" becomes "a;b;" when slot b is cleaned.
    engine::SecurePrefs::SetString(key, engine::SecurePrefs::GetString(key, "") + slot + ";");
    finish();
  };
  if (!s) {
    clean();
    return;
  }
  float from = s->color().a;
  RoomCalls::FocusingRole([ref, slot, from, clean] {
    engine::TweenTo(
        [ref, slot, from]() -> float {
          engine::SkeletonGraphic* g = ref.Get();
          engine::Slot* sl = g && g->skeleton() ? g->skeleton()->FindSlot(slot) : nullptr;
          // The slot is looked up anew at each step; if it has vanished, the alpha read before the
          // focus stands in.
          return sl ? sl->color().a : from;
        },
        [ref, slot](float a) {
          engine::SkeletonGraphic* g = ref.Get();
          if (engine::Slot* sl = g && g->skeleton() ? g->skeleton()->FindSlot(slot) : nullptr) {
            engine::Color c = sl->color();
            c.a = a;
            sl->set_color(c);
          }
        },
        0.f, 0.5f)
        .OnComplete(clean);
  });
}
