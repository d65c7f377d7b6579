/*
 * Queues tutorial chains in answer to game events. Init fills a table from event name to handler;
 * a handler turns the event's argument into a text key, HeadOf looks the key up in GuideManager's
 * trigger lists, and a head that is found goes to AddPrepareGuide, at the front or the back of the
 * queue. The guide_end handler may first wait for another event. CheckBreakGuide works apart from
 * the table: it reads the same lists, collects interrupted chains in breakGuides and marks others
 * complete.
 */
#include "View/Guide/GuideTrigger.h"

#include "Base/AppManager.h"
#include "Config/GuideConfig.h"
#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "InfoStructures/MusicModeInfo.h"
#include "Main/ViewType.h"
#include "View/Feature/FeatureManager.h"
#include "View/Guide/GuideManager.h"
#include "View/MainTask/MainTask.h"
#include "View/Music/MusicManager.h"
#include "View/Room/IRoomView.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/device/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"

namespace {

// An argument of another type gives an empty key here and in IntKey, and HeadOf finds no chain for
// an empty key.
std::string StringKey(const ArgPtr& arg) {
  auto* s = ArgAs<StringArg>(arg);
  return s ? s->value : std::string();
}
std::string IntKey(const ArgPtr& arg) {
  auto* i = ArgAs<IntArg>(arg);
  return i ? std::to_string(i->value) : std::string();
}

// Owner of the tutorial's one-shot listeners: the object-pool root, else the trigger listener object.
engine::GameObject* OneShotOwner() {
  if (AppManager::inst && AppManager::inst->objectPool) return AppManager::inst->objectPool->gameObject();
  return GuideManager::inst ? GuideManager::inst->guideListener.Get() : nullptr;
}

// Listens to `event` until `match` accepts an argument, then queues `head` at the front once.
void QueueOnceWhen(const std::string& event, std::function<bool(const ArgPtr&)> match, int head) {
  // The handler needs its own registration, which exists only once AddListener has returned, so
  // both share this holder, filled by the assignment. It holds a weak pointer so that the handler
  // does not keep its own registration alive.
  auto self = std::make_shared<std::weak_ptr<EventListener>>();
  *self = EventManager::AddListener(
      event,
      [self, match = std::move(match), head](ArgPtr arg) {
        if (!match(arg)) return;
        // The listener lets go of its owner before the head is queued, so that one accepted event
        // queues it once.
        if (auto reg = self->lock()) reg->obj = nullptr;
        if (GuideManager::inst) GuideManager::inst->AddPrepareGuide(head, true);
      },
      OneShotOwner());
}

// A level counts as won when its normal record has a score above zero.
bool LevelWon(int levelId) { return MusicManager::Instance().NormalRecord(levelId).score() > 0; }

}  // namespace

void GuideTrigger::Init() {
  actionTriggerDic.clear();
  auto add = [this](const char* name, void (GuideTrigger::*handler)(ArgPtr)) {
    // The stored lambda captures `this`, so the table works only while this GuideTrigger stays
    // alive at the same address. The empty braces are the unused checker.
    actionTriggerDic.Add(name, {[this, handler](ArgPtr arg) { (this->*handler)(std::move(arg)); }, {}});
  };
  add(EventName::game_start, &GuideTrigger::game_start);
  add(EventName::open_view, &GuideTrigger::open_view);
  add(EventName::guide_end, &GuideTrigger::guide_end);
  add(EventName::finish_main_task, &GuideTrigger::finish_main_task);
  add(EventName::finish_level, &GuideTrigger::finish_level);
  add(EventName::enter_new_room, &GuideTrigger::enter_new_room);
  add(EventName::enter_new_level, &GuideTrigger::enter_new_level);
  add(EventName::guide_break, &GuideTrigger::guide_break);
  add(EventName::finish_feature_unlock, &GuideTrigger::finish_feature_unlock);
  add(EventName::launch_order_init_before, &GuideTrigger::launch_order_init_before);
  add(EventName::hide_win_cloth_view, &GuideTrigger::hide_win_cloth_view);
}

int GuideTrigger::HeadOf(const std::string& trigger, const std::string& key) {
  GuideManager* g = GuideManager::inst;
  if (!g || key.empty()) return 0;
  const auto* heads = g->GetTriggerDic(trigger);
  const int* head = heads ? heads->find(key) : nullptr;
  // 0 stands for "no chain", so a head id can never be 0.
  return head ? *head : 0;
}

void GuideTrigger::Queue(const std::string& trigger, const std::string& key, bool front) {
  // HeadOf gives 0 when there is no GuideManager, so a head that is not 0 also proves that `inst`
  // can be used here.
  if (int head = HeadOf(trigger, key)) GuideManager::inst->AddPrepareGuide(head, front);
}

void GuideTrigger::game_start(ArgPtr) { Queue(EventName::game_start, "0", false); }

void GuideTrigger::open_view(ArgPtr arg) {
  std::string path = StringKey(arg);
  size_t slash = path.find_last_of('/');
  // Only the last part of the path is the key: "Prefab/View/Guide/GuideView" is looked up as
  // "GuideView". A path without a slash is used whole.
  Queue(EventName::open_view, slash == std::string::npos ? path : path.substr(slash + 1), false);
}

void GuideTrigger::guide_end(ArgPtr arg) {
  int head = HeadOf(EventName::guide_end, IntKey(arg));
  if (!head) return;
  // Every other follower goes straight to the front of the queue.
  if (head != 10300) {
    GuideManager::inst->AddPrepareGuide(head, true);
    return;
  }
  // 10300 waits for the street's unlock animation, or for the sign-in view to close.
  bool daily = FeatureManager::GetFeatureUnlock(FeatureName::daily_bonus, false);
  bool mail = FeatureManager::GetFeatureUnlock(FeatureName::mail, false);
  bool street = FeatureManager::GetFeatureUnlock(FeatureName::street, false);
  // Three cases: with all three features unlocked the head waits for the street's
  // finish_feature_unlock; with daily_bonus but not mail it waits until DailyBonusView is hidden;
  // otherwise, as with daily_bonus and mail but no street, it is queued at once.
  if (daily && mail && street) {
    QueueOnceWhen(
        EventName::finish_feature_unlock, [](const ArgPtr& a) { return StringKey(a) == FeatureName::street; }, head);
  } else if (!mail && daily) {
    QueueOnceWhen(
        EventName::hide_view, [](const ArgPtr& a) { return StringKey(a) == ViewType::DailyBonusView; }, head);
  } else {
    GuideManager::inst->AddPrepareGuide(head, true);
  }
}

void GuideTrigger::finish_main_task(ArgPtr arg) {
  int head = HeadOf(EventName::finish_main_task, IntKey(arg));
  // Returning before the pause matters: a task without a chain must not stop the character's walk.
  if (!head) return;
  // The room is optional; without a live one the chain is queued all the same.
  if (IRoomView* room = LiveRoomView()) room->RolePauseMove();
  GuideManager::inst->AddPrepareGuide(head, true);
}

// The handlers from here on differ in the type of their key and in their place in the queue:
// enter_new_level goes to the back, the others to the front.
void GuideTrigger::finish_level(ArgPtr arg) { Queue(EventName::finish_level, StringKey(arg), true); }
void GuideTrigger::enter_new_room(ArgPtr arg) { Queue(EventName::enter_new_room, IntKey(arg), true); }
void GuideTrigger::enter_new_level(ArgPtr arg) { Queue(EventName::enter_new_level, StringKey(arg), false); }
void GuideTrigger::guide_break(ArgPtr arg) { Queue(EventName::guide_break, IntKey(arg), true); }
void GuideTrigger::finish_feature_unlock(ArgPtr arg) { Queue(EventName::finish_feature_unlock, StringKey(arg), true); }
void GuideTrigger::launch_order_init_before(ArgPtr arg) {
  Queue(EventName::launch_order_init_before, StringKey(arg), true);
}
void GuideTrigger::hide_win_cloth_view(ArgPtr arg) { Queue(EventName::hide_win_cloth_view, IntKey(arg), true); }

// Shares its name with the event handler but only answers a question and queues nothing.
bool GuideTrigger::guide_end(const std::string& arg) { return GuideManager::IsGuideComplete(NumParse::Int(arg)); }

bool GuideTrigger::finish_main_task(const std::string& arg) {
  int id = NumParse::Int(arg);
  // Without a MainTask instance the task counts as not complete.
  bool complete = MainTask::inst && MainTask::inst->IsTaskComplete(id);
  engine::Log::Info(std::to_string(id) + " :" + (complete ? "True" : "False"));
  return complete;
}

void GuideTrigger::CheckBreakGuide() {
  breakGuides.clear();
  GuideManager* g = GuideManager::inst;
  if (!g) return;
  // In this list the key is the id of the chain that may have been interrupted, and the value is
  // the chain that repairs it.
  if (auto* repairs = g->triggerList.find(EventName::guide_break)) {
    const auto entries = repairs->entries();  // entries are removed while walking
    for (const auto& [key, repair] : entries) {
      auto chain = NumParse::TryInt(key);
      // Keys that are not numbers and chains already complete need no repair.
      if (!chain || GuideManager::IsGuideComplete(*chain)) continue;
      const GuideConfig* row = GuideConfig::GetConfig(*chain);
      if (!row) {
        engine::Log::Error("repair chain " + std::to_string(repair) + " names a missing chain " + key);
        continue;
      }
      auto pieces = NumParse::Split(row->eventArg, ';', false);
      // Only chains started by finishing a level are repaired: the first piece of the row's
      // argument must be that event and the second the level's id.
      if (pieces.size() < 2 || pieces[0] != EventName::finish_level) continue;
      auto level = NumParse::TryInt(pieces[1]);
      if (!level || !LevelWon(*level)) continue;  // never won: the chain never started
      // If DailyBonusDate is already stored, nothing is replayed: the entry is dropped and 15700
      // and 15900 are saved as complete. Otherwise the chain goes on to breakGuides.
      if (repair == 15900) {
        if (engine::PlayerPrefs::HasKey("DailyBonusDate")) {
          g->triggerList.find(EventName::guide_break)->erase(key);
          g->SaveGuideComplete(15700);
          g->SaveGuideComplete(15900);
          continue;
        }
      } else if (key == "16200") {
        // This branch is chosen by the interrupted chain's key, while the one above goes by the
        // repair chain's id. When the text is found, three chains are saved as complete and the
        // replay is skipped.
        if (engine::SecurePrefs::GetString("taskProgress101").find("101004") != std::string::npos) {
          g->triggerList.find(EventName::guide_break)->erase(key);
          g->SaveGuideComplete(16000);
          g->SaveGuideComplete(16200);
          g->SaveGuideComplete(10100);
          continue;
        }
      }
      // Stores the interrupted chain's id, not that of its repair.
      breakGuides.push_back(*chain);
    }
  }
  // A follower still listed under a completed chain is saved as complete instead of being started
  // late, and its entry is erased so that a later guide_end finds no head for it. This runs after
  // the repairs, which may have just completed chains that are keys here.
  if (auto* follows = g->triggerList.find(EventName::guide_end)) {
    const auto entries = follows->entries();
    for (const auto& [key, follower] : entries) {
      auto before = NumParse::TryInt(key);
      if (!before || !GuideManager::IsGuideComplete(*before)) continue;
      g->triggerList.find(EventName::guide_end)->erase(key);
      g->SaveGuideComplete(follower);
    }
  }
}
