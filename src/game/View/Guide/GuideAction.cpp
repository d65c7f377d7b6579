/*
 * Carries out tutorial steps through a table from event type to method. ExecuteGuide copies the
 * row into `config`, raises `serial_` and runs the handler, which moves on with
 * execute_next_guide, at once or from a callback, or gives up through Break. Delayed callbacks
 * capture the serial of their step and test it with Current, so one that fires after the chain has
 * moved on does nothing. Abandon undoes what a running step has changed when the chain is given
 * up.
 */
#include "View/Guide/GuideAction.h"

#include "Base/AppManager.h"
#include "Base/CoroutineManager.h"
#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Guide/DialogueView.h"
#include "View/Guide/GuideManager.h"
#include "View/Guide/GuideStepArgs.h"
#include "View/Guide/ReplyView.h"
#include "View/MainTask/MainTask.h"
#include "View/Room/RoomManager.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"

void GuideAction::Init() {
  guideAction.clear();
  auto add = [this](const char* type, void (GuideAction::*action)()) {
    // The stored closures hold a raw `this`, so the table is valid only as long as this object
    // stays where it is.
    guideAction[type] = [this, action] { (this->*action)(); };
  };
  add("start", &GuideAction::start);
  add("force_click_button", &GuideAction::force_click_button);
  add("open_view", &GuideAction::open_view);
  add("hide_view", &GuideAction::hide_view);
  add("wait", &GuideAction::wait);
  add("wait_event", &GuideAction::wait_event);
  add("dispatch_event", &GuideAction::dispatch_event);
  add("dialogue", &GuideAction::dialogue);
  add("select_reply", &GuideAction::select_reply);
  add("role_anim", &GuideAction::role_anim);
  add("focusing_role", &GuideAction::focusing_role);
  add("change_chapter_room", &GuideAction::change_chapter_room);
  add("feature_unlock", &GuideAction::feature_unlock);
}

void GuideAction::ExecuteGuide(const GuideConfig& row) {
  // Handlers read this copy, and starting another step overwrites it; whatever a callback needs
  // from the row must be captured or read while its serial is current.
  config = row;
  ++serial_;
  auto it = guideAction.find(row.eventType);
  if (it == guideAction.end() || !it->second) {
    engine::Log::Error("not find guide eventType:" + row.eventType + ",id=" + std::to_string(row.id));
    if (GuideManager::inst) GuideManager::inst->BreakChain("step type " + row.eventType + " is unknown");
    return;
  }
  // The argument is checked before the handler touches any view. Handlers such as wait parse it
  // again because they need the values.
  if (std::string why = GuideStepArgs::Problem(row.eventType, row.eventArg); !why.empty()) {
    Break("row " + std::to_string(row.id) + " (" + row.eventType + ") refused: " + why);
    return;
  }
  it->second();
}

void GuideAction::execute_next_guide() {
  ++serial_;  // callbacks of the finished step no longer act
  if (holdBack_) holdBack_->set_end(true);
  holdBack_ = nullptr;
  if (maskClick) {
    maskClick = false;
    ViewManager::SetViewBackSorting(0, false, true);
  }
  GuideManager* guide = GuideManager::inst;
  if (!guide) return;
  // Saved before moving on: the next step replaces `config`, and progress is then kept even if
  // that step breaks the chain.
  if (config.finish) guide->PublicSave();
  guide->ExecuteNextGuideBySort(config.sort + 1);
}

// The serial is raised first, so callbacks set off by the clean-up below, such as a view's
// closedAction, no longer count as belonging to the running step.
void GuideAction::Abandon() {
  ++serial_;
  if (clickHold_) clickHold_->set_end(true);
  clickHold_ = nullptr;
  if (click_.active) PutClickBack(false);
  if (engine::GameObject* owner = waitOwner_.Get()) engine::Destroy(owner);
  waitOwner_ = {};
  if (holdBack_) holdBack_->set_end(true);
  holdBack_ = nullptr;
  if (maskClick) {
    // The chain is gone: the back layer goes back to what the open views ask of it.
    maskClick = false;
    ViewManager::SetViewBackSorting(0, false, false);
    ViewManager::ResetBackView();
  }
  // Cleared before the views are hidden, because DialogueView::OnHide would otherwise report an
  // early close of a chain that is already being given up.
  if (DialogueView::inst) {
    DialogueView::inst->finishAction = nullptr;
    DialogueView::inst->closedAction = nullptr;
  }
  if (ReplyView::inst) {
    ReplyView::inst->selectAction = nullptr;
    ReplyView::inst->closedAction = nullptr;
  }
  for (const char* path : {ViewType::GuideView, ViewType::DialogueView, ViewType::ReplyView})
    if (ViewManager::IsOpenView(path)) ViewManager::HideView(path, false, false);
}

void GuideAction::Break(const std::string& reason) {
  if (GuideManager::inst) GuideManager::inst->BreakChain(reason);
}

// Only looks ahead and starts nothing. An id of 0 means there is no following row, and so does a
// missing manager.
const GuideConfig* GuideAction::NextRow() const {
  GuideManager* guide = GuideManager::inst;
  int id = guide ? guide->GetNextGuideIDBySort(config.sort + 1) : 0;
  return id ? GuideConfig::GetConfig(id) : nullptr;
}

void GuideAction::start() { execute_next_guide(); }

void GuideAction::open_view() {
  // Copied because execute_next_guide may replace `config` before the view is opened.
  const std::string path = config.eventArg;
  const GuideConfig* next = NextRow();
  if (next && next->eventType == "wait_event") {
    // The waiting step must already listen when the view opens.
    execute_next_guide();
    ViewManager::OpenView(path, nullptr, true);
    return;
  }
  ViewManager::OpenView(path, nullptr, true);
  execute_next_guide();
}

void GuideAction::hide_view() {
  ViewManager::HideView(config.eventArg, false, false);
  execute_next_guide();
}

void GuideAction::wait() {
  std::string why;
  auto seconds = GuideStepArgs::ReadWait(config.eventArg, &why);
  if (!seconds) {
    Break(why);
    return;
  }
  // If this step runs as serial 7 and the chain is abandoned during the wait, `serial_` becomes 8
  // and the callback does nothing.
  int serial = serial_;
  CoroutineManager::DelayInvoke(
      [this, serial] {
        if (Current(serial)) execute_next_guide();
      },
      *seconds);
}

void GuideAction::wait_event() {
  std::string why;
  auto step = GuideStepArgs::ReadEvent(config.eventArg, &why);
  if (!step) {
    Break(why);
    return;
  }
  const std::string event = step->name;
  const std::string value = step->value;
  // A view that is already open has sent its event earlier; listening for it now could leave the
  // chain waiting forever.
  if ((event == "OpenView" || event == "finish_openview_anim") && ViewManager::IsOpenView(value)) {
    execute_next_guide();
    return;
  }
  // Removes the owner of an earlier wait, so at most one is kept.
  if (engine::GameObject* old = waitOwner_.Get()) engine::Destroy(old);
  engine::GameObject* owner = engine::GameObject::Create("GuideWaitEvent", nullptr, false);
  waitOwner_ = owner;
  int serial = serial_;
  engine::Ref<engine::GameObject> ownerRef(owner);
  auto self = std::make_shared<std::weak_ptr<EventListener>>();
  *self = EventManager::AddListener(
      event,
      [this, serial, value, self, ownerRef](ArgPtr arg) {
        // An event without an argument is accepted, as is one of another argument type. A string
        // must contain the value, so "Main" accepts "MainView" and an empty value accepts any
        // string. An integer must equal it: "3" accepts 3, and a value that is no number accepts
        // none.
        bool done = true;
        if (!arg) {
          done = true;
        } else if (auto* s = ArgAs<StringArg>(arg)) {
          done = s->value.find(value) != std::string::npos;
        } else if (auto* i = ArgAs<IntArg>(arg)) {
          auto want = NumParse::TryInt(value);
          done = want && *want == i->value;
        }
        if (!done) return;
        // The listener and its owner are released before the chain moves on, since the next step
        // may wait for the same event.
        if (auto reg = self->lock()) reg->obj = nullptr;
        if (engine::GameObject* o = ownerRef.Get()) engine::Destroy(o);
        if (Current(serial)) execute_next_guide();
      },
      owner);
}

void GuideAction::dispatch_event() {
  std::string why;
  auto step = GuideStepArgs::ReadEvent(config.eventArg, &why);
  if (!step) {
    Break(why);
    return;
  }
  // The value goes out as a StringArg even when it looks like a number.
  EventManager::Dispatch(step->name, std::make_shared<StringArg>(step->value));
  execute_next_guide();
}

void GuideAction::dialogue() {
  ViewManager::OpenView(ViewType::DialogueView, std::make_shared<StringArg>(config.eventArg), true);
  // The callbacks below must be set after OpenView, because the view's OnShow clears them.
  DialogueView* view = DialogueView::inst;
  if (!view) {
    Break("the dialogue view could not be opened");
    return;
  }
  const GuideConfig* next = NextRow();
  // Decided now and captured. When another dialogue follows, the box stays open between the two,
  // which also avoids the main view being reopened by OnHide.
  bool nextIsDialogue = next && next->eventType == "dialogue";
  int serial = serial_;
  view->finishAction = [this, serial, nextIsDialogue] {
    if (!Current(serial)) return;
    // ShowNextWord has already emptied the callbacks, so this hide is not reported as an early
    // close.
    if (!nextIsDialogue) ViewManager::HideView(ViewType::DialogueView, false, false);
    execute_next_guide();
  };
  view->closedAction = [this, serial] {
    if (Current(serial))
      Break("the dialogue of step " + std::to_string(config.id) + " was closed before its last line");
  };
}

void GuideAction::select_reply() {
  ViewManager::OpenView(ViewType::ReplyView, std::make_shared<StringArg>(config.eventArg), true);
  ReplyView* view = ReplyView::inst;
  if (!view) {
    Break("the reply view could not be opened");
    return;
  }
  std::string why;
  auto replies = GuideStepArgs::ReadReplies(config.eventArg, &why);
  if (!replies) {
    Break(why);
    return;
  }
  int serial = serial_;
  view->selectAction = [this, serial, replies = *replies](int i) {
    if (!Current(serial)) return;
    // With two replies, 0 and 1 pick their rows; -1 or 2 gives no row and breaks the chain, as
    // does a row id missing from the table.
    auto row = i >= 0 && static_cast<size_t>(i) < replies.size()
                   ? std::optional<int>(replies[static_cast<size_t>(i)].row)
                   : std::nullopt;
    if (!row || !GuideConfig::GetConfig(*row)) {
      Break("reply " + std::to_string(i) + " leads to no row");
      return;
    }
    // A reply jumps to its own row instead of going through execute_next_guide, so the serial is
    // raised here to silence a second choice or a late close.
    ++serial_;
    GuideManager::inst->ExecuteGuide(*row);
  };
  view->closedAction = [this, serial] {
    if (Current(serial)) Break("the reply choice of step " + std::to_string(config.id) + " was closed unanswered");
  };
}

void GuideAction::change_chapter_room() {
  MainTask* task = MainTask::inst;
  if (!task) {
    Break("the main task chain is not set up");
    return;
  }
  int next = task->chapter + 1;
  if (RoomManager::inst) RoomManager::inst->SetChapter(next);
  // New tasks are set up only for chapters up to 103, and only when the task list is empty, so
  // tasks already present are kept.
  if (next <= 103 && task->GetTaskCount() == 0) task->InitNextTask();
  ViewManager::HideView(ViewType::MainTaskView, false, false);
  ViewManager::OpenView(ViewType::NavigationView, nullptr, true);
  // The next step starts 0.31 seconds after the views were switched, unless the chain has been
  // given up by then.
  int serial = serial_;
  CoroutineManager::DelayInvoke(
      [this, serial] {
        if (Current(serial)) execute_next_guide();
      },
      0.31f);
}

// Moves on without waiting for the animation. A chain that needs its end can follow with a
// wait_event step for the event the view dispatches on hiding.
void GuideAction::feature_unlock() {
  ViewManager::OpenView(ViewType::FeatureUnlockView, std::make_shared<StringArg>(config.eventArg), true);
  execute_next_guide();
}
