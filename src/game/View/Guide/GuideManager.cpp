/*
 * Runs tutorial chains one at a time. Init loads the finished heads and maps each trigger event
 * and key to a head, with listeners supplied by GuideTrigger. AddPrepareGuide queues a head,
 * StartPrepareGuide takes the front one, and ExecuteGuide passes its rows to GuideAction until an
 * "end" row leads to EndChain, which saves the completion. BreakChain is the other way out and
 * saves nothing. Guiding and curGuideHeadID together keep a second chain from starting, so both
 * exits must clear them.
 */
#include "View/Guide/GuideManager.h"

#include <algorithm>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Config/FeatureConfig.h"
#include "Config/GuideConfig.h"
#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "InfoStructures/MusicModeInfo.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Guide/GuideAction.h"
#include "View/Guide/GuideStepArgs.h"
#include "View/Guide/GuideTrigger.h"
#include "View/Music/MusicManager.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/engine_owned.h"
#include "engine/prefs/secure_prefs.h"

GuideManager* GuideManager::inst = nullptr;

namespace {

// Changing this key would lose the stored progress, and finished chains would run again.
constexpr const char* kSaveKey = "completeGuideData";

}  // namespace

GuideManager::GuideManager() = default;
// Defined here because the header only declares GuideAction and GuideTrigger, and unique_ptr needs
// the full types to destroy them.
GuideManager::~GuideManager() = default;

void GuideManager::Init() {
  using Owned = engine::EngineOwned<GuideManager, &GuideManager::inst>;
  // A second start in the same engine drops the listeners of the first.
  if (GuideManager* before = Owned::Current(); before && before->guideListener)
    engine::DestroyImmediate(before->guideListener.Get());
  Owned::Make();
  GuideManager& g = *inst;
  g.curGuideHeadID = 0;
  g.guideAction = std::make_unique<GuideAction>();
  g.guideAction->Init();
  g.prepareGuide.clear();

  // Must be read before the table loop below, which uses IsGuideComplete to leave out finished
  // chains. An entry that is not a number is logged and skipped.
  for (const std::string& piece : NumParse::Split(engine::SecurePrefs::GetString(kSaveKey), ',', true)) {
    if (auto id = NumParse::TryInt(piece))
      g.completeGuide.insert(*id);
    else
      engine::Log::Error("completed tutorial entry is not an id: " + piece);
  }

  g.guideTrigger = std::make_unique<GuideTrigger>();
  g.guideTrigger->Init();
  g.guideListener = engine::GameObject::Create("GuideListener", nullptr, false);

  for (const GuideConfig& row : GuideConfig::GetAllConfigs()) {
    // Filled before the skip below, since steps and finished heads must be found by sort too. If
    // two rows share a sort, the later one wins.
    g.guideSort[row.sort] = row.id;
    if (IsGuideComplete(row.id) || row.eventType != "start") continue;
    auto start = GuideStepArgs::ReadTrigger(row.eventArg, nullptr);
    const std::string trigger = start ? start->event : std::string();
    const GuideTrigger::TriggerPair* pair = g.guideTrigger->actionTriggerDic.find(trigger);
    if (!pair) {
      engine::Log::Error("not find guide triggerType, eventArg = " + row.eventArg + " id = " + std::to_string(row.id));
      continue;
    }
    // One listener per event, however many heads wait on it.
    if (!g.triggerList.contains(trigger)) {
      g.triggerList[trigger];
      EventManager::AddListener(trigger, pair->listener, g.guideListener.Get());
    }
    const std::string key = start->key;
    auto& heads = g.triggerList[trigger];
    // The first head under a key keeps it; a later one is logged and never starts from this
    // trigger.
    if (heads.contains(key)) {
      engine::Log::Error("guide repeat,eventArg=" + row.eventArg + " id=" + std::to_string(row.id));
      continue;
    }
    // An ignored head leaves its key free for a later row, though its event is already being
    // listened to.
    if (!row.ignore) heads.Add(key, row.id);
  }
  g.guideTrigger->CheckBreakGuide();
}

// Also false before Init, when there is no manager yet.
bool GuideManager::IsGuideComplete(int id) { return inst && inst->completeGuide.contains(id); }

void GuideManager::AddPrepareGuide(int id, bool immediately) {
  // Finished heads and those already waiting are dropped, so a trigger that fires twice queues its
  // chain once.
  if (IsGuideComplete(id) || std::find(prepareGuide.begin(), prepareGuide.end(), id) != prepareGuide.end()) return;
  if (immediately) {
    prepareGuide.insert(prepareGuide.begin(), id);
  } else {
    prepareGuide.push_back(id);
    // Lower ids run first: adding 8 to 12, 5 gives 5, 8, 12. This also reorders a head that was
    // put in front earlier.
    std::sort(prepareGuide.begin(), prepareGuide.end());
    // Goes backwards so that an erase does not shift the entries still to be checked.
    for (int i = static_cast<int>(prepareGuide.size()) - 1; i >= 0; --i)
      if (IsGuideComplete(prepareGuide[static_cast<size_t>(i)])) prepareGuide.erase(prepareGuide.begin() + i);
  }
  StartPrepareGuide();
}

void GuideManager::StartPrepareGuide() {
  // The queue is left as it is when a chain runs or the app does not allow one, so a later call
  // can still start it.
  if (prepareGuide.empty() || curGuideHeadID != 0 || Guiding) return;
  AppManager* app = AppManager::inst;
  if (!app || !app->useGuide || !app->CouldPlayFeatureUnlock) return;
  Guiding = true;
  int id = prepareGuide.front();
  prepareGuide.erase(prepareGuide.begin());
  // The head may have been completed while it waited. It is dropped, and the next one waits for
  // another call.
  if (IsGuideComplete(id)) {
    Guiding = false;
    return;
  }
  curGuideHeadID = id;
  ExecuteGuide(id);
}

void GuideManager::ExecuteGuide(int id) {
  // Set before the lookup so that the log of a broken chain names the row that was missing.
  currentID = id;
  const GuideConfig* row = GuideConfig::GetConfig(id);
  if (!row) {
    engine::Log::Error("not find guide id:" + std::to_string(id));
    BreakChain("row " + std::to_string(id) + " is not in the table");
    return;
  }
  if (row->ifReport) {
    using Kovrin::SdkValue;
    SdkHelper::Track("guide", std::vector<SdkValue>{SdkValue(std::string("guide_id")), SdkValue(int32_t(id)),
                                                    SdkValue(std::string("guide_desc")), SdkValue(row->desc)});
  }
  if (row->eventType != "end") {
    guideAction->ExecuteGuide(*row);
    return;
  }
  EndChain(*row);
}

void GuideManager::EndChain(const GuideConfig& endRow) {
  const GuideConfig* head = GuideConfig::GetConfig(curGuideHeadID);
  Guiding = false;
  if (EndAction) {
    // Moved out and cleared before the call, so an action that sets a new EndAction does not have
    // it wiped. curGuideHeadID is still set here, which keeps StartPrepareGuide from starting a
    // chain in the middle of this one's ending.
    auto action = std::move(EndAction);
    EndAction = nullptr;
    action();
  }
  if (FocusingAction) FocusingAction();
  if (endRow.id == 14803) ViewManager::OpenView(ViewType::MainView, nullptr, true);
  FocusingAction = nullptr;
  completeGuide.insert(curGuideHeadID);
  // A repair chain also completes the chain it repaired.
  if (head && head->eventArg.find("guide_break") != std::string::npos) {
    // The last piece is the repaired head: an argument ending in ";120" marks 120 complete as
    // well.
    auto pieces = NumParse::Split(head->eventArg, ';', true);
    if (auto repaired = pieces.empty() ? std::nullopt : NumParse::TryInt(pieces.back()))
      completeGuide.insert(*repaired);
  }
  // Saved before guide_end goes out, so its listeners already find the chain complete.
  SaveData();
  // Copied because the running head is cleared before the event, which lets a listener start
  // another chain while still learning which one ended.
  int ended = curGuideHeadID;
  curGuideHeadID = 0;
  EventManager::Dispatch(EventName::guide_end, std::make_shared<IntArg>(ended));
  // Away from the home screen the queue waits. If a listener has already started a chain, the call
  // returns without effect.
  if (HomeInFront() && !prepareGuide.empty()) StartPrepareGuide();
}

bool GuideManager::HomeInFront() {
  if (ViewManager::IsMainViewFront()) return true;
  // The home screen keeps its navigation bar in front of it; the tutorial's own views come and go.
  const std::vector<std::string>& open = ViewManager::openList();
  auto home = std::find(open.begin(), open.end(), std::string(ViewType::MainView));
  if (home == open.end()) return false;
  // Looks at what was opened after the home screen: with only NavigationView and GuideView there
  // the answer is true, and one other view makes it false.
  for (auto it = home + 1; it != open.end(); ++it)
    if (*it != ViewType::NavigationView && *it != ViewType::GuideView && *it != ViewType::DialogueView &&
        *it != ViewType::ReplyView)
      return false;
  return true;
}

void GuideManager::BreakChain(const std::string& reason) {
  // Does nothing when no chain runs, so a second report of the same failure is harmless.
  if (!Guiding && curGuideHeadID == 0) return;
  engine::Log::Error("tutorial chain " + std::to_string(curGuideHeadID) + " stopped at row " +
                     std::to_string(currentID) + ": " + reason + "; it stays incomplete");
  // The step is undone first, while the chain still counts as running, so nothing queued can start
  // over its leftovers.
  if (guideAction) guideAction->Abandon();
  Guiding = false;
  curGuideHeadID = 0;
  EndAction = nullptr;
  if (FocusingAction) {
    auto resume = std::move(FocusingAction);
    FocusingAction = nullptr;
    resume();  // the room takes its character and camera back
  }
  // Unlike EndChain, this does not ask for the home screen. The broken head has already left the
  // queue, so it is not retried here.
  StartPrepareGuide();
}

void GuideManager::ExecuteNextGuideBySort(int sort) {
  int id = GetNextGuideIDBySort(sort);
  if (id == 0) {
    engine::Log::Error("not find next guide by sort:" + std::to_string(sort));
    BreakChain("no row has sort " + std::to_string(sort));
    return;
  }
  ExecuteGuide(id);
}

// Returns 0 when no row has this sort, which ExecuteNextGuideBySort takes as a broken chain.
int GuideManager::GetNextGuideIDBySort(int sort) const {
  auto it = guideSort.find(sort);
  return it == guideSort.end() ? 0 : it->second;
}

const OrderedMap<std::string, int>* GuideManager::GetTriggerDic(const std::string& triggerType) const {
  return triggerList.find(triggerType);
}

// Marks the running chain complete ahead of its end row, so a restart does not repeat it; the
// chain itself goes on.
void GuideManager::PublicSave() {
  completeGuide.insert(curGuideHeadID);
  SaveData();
}

void GuideManager::SaveGuideComplete(int guideID) {
  completeGuide.insert(guideID);
  SaveData();
}

void GuideManager::SaveData() {
  std::string text;
  text.reserve(1024);
  // Heads 12 and 15 are written as "12,15,", the form Init splits again.
  for (int id : completeGuide.members()) text += std::to_string(id) + ",";
  engine::SecurePrefs::SetString(kSaveKey, text);
}

void GuideManager::TestGuide(int id) {
  prepareGuide.push_back(id);
  std::sort(prepareGuide.begin(), prepareGuide.end());
  Guiding = true;
  prepareGuide.erase(prepareGuide.begin());
  curGuideHeadID = id;
  ExecuteGuide(id);
}

bool GuideManager::MainViewHasGuide() {
  return HasMainGuide("launch_order_init_before", "main_task", 1001) ||
         HasMainGuide("finish_feature_unlock", "daily_bonus", 1002);
}

// True while the chain is registered and unfinished and the player has scored on the level that
// unlocks the feature.
bool GuideManager::HasMainGuide(const std::string& triggerName, const std::string& trigger, int featureId) {
  const auto* heads = triggerList.find(triggerName);
  if (!heads) {
    engine::Log::Error("no tutorial chain is registered under " + triggerName);
    return false;
  }
  const int* head = heads->find(trigger);
  if (!head || IsGuideComplete(*head)) return false;
  const FeatureConfig* feature = FeatureConfig::GetConfig(featureId);
  if (!feature) {
    engine::Log::Error("feature row " + std::to_string(featureId) + " is not in the feature table");
    return false;
  }
  // Splits at ";" and then at "_" into one flat list, whose second piece is the level: "a_12;b_3"
  // gives a, 12, b, 3 and so level 12.
  std::vector<std::string> pieces;
  for (const std::string& part : NumParse::Split(feature->unlock_condition, ';', true))
    for (const std::string& sub : NumParse::Split(part, '_', true)) pieces.push_back(sub);
  auto level = pieces.size() > 1 ? NumParse::TryInt(pieces[1]) : std::nullopt;
  if (!level) return false;
  // With need_pass the record of that level itself counts, otherwise the one before it: for 12,
  // level 12 or level 11.
  return MusicManager::Instance().NormalRecord(feature->need_pass ? *level : *level - 1).score() > 0;
}
