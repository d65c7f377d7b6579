/*
 * Keeps the progress of the main tasks: which are open, which are done and which batch opens next.
 * Init loads the stored chapter and builds the lists from the task table. Completing a task marks
 * it in allTask, takes it off taskList, saves, and then tests the unlock rule of the next batch,
 * in that order, because the rule reads what saving put in saveHash. Once taskList is empty and a
 * later chapter exists, the task view is asked to offer it, and InitNextTask moves on.
 */
#include "View/MainTask/MainTask.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AssetManager.h"
#include "Config/ClothingConfig.h"
#include "Config/ConstConfig.h"
#include "Config/FurnitureConfig.h"
#include "Config/MainTaskConfig.h"
#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "View/MainTask/IMainTaskView.h"
#include "View/Room/IRoomView.h"
#include "View/Room/RoomManager.h"
#include "engine/device/log.h"
#include "engine/loop/engine_owned.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_group.h"
#include "engine/prefs/secure_prefs.h"

using engine::PlayerPrefs;
using engine::SecurePrefs;

MainTask* MainTask::inst = nullptr;

namespace {

// Counts straight from the table, so it works before the task lists are built.
int TableTaskCount(int chapter) {
  int n = 0;
  for (const auto& row : MainTaskConfig::GetAllConfigs())
    if (row.chapter == chapter) ++n;
  return n;
}

}  // namespace

void MainTask::Init() {
  engine::EngineOwned<MainTask, &MainTask::inst>::Make();
  inst->chapter = SecurePrefs::GetInt("taskChapter", 101);
  inst->nextBatchID = SecurePrefs::GetInt("taskNextBatchID", 2);
  inst->maxChapter = 0;
  // Must be filled before InitCurrentChapterTask, which takes each task's complete flag from
  // saveHash.
  for (int id : ParseProgress(SecurePrefs::GetString(ProgressKey(inst->chapter)))) inst->saveHash.insert(id);
  inst->InitCurrentChapterTask();
  // A task stored complete without the batch it unlocks (a run that ended while its coins flew): the
  // unlock it would have made is made now.
  if (!inst->saveHash.empty()) inst->CheckNextBatchUnlock();
  // A run that ended after the trigger task still fetches the next chapter's content.
  int trigger = inst->GetDownLoadAAListenerID();
  if (inst->chapter <= 102 && inst->saveHash.count(trigger)) AssetManager::DownloadList(trigger, trigger);
}

std::vector<int> MainTask::ParseProgress(const std::string& text) {
  std::vector<int> ids;
  for (const std::string& part : NumParse::Split(text, ',', true)) {
    // SaveData ends each id with a comma, as in "101001,101002,", so a blank last part is normal
    // and is not logged.
    if (NumParse::IsBlank(part)) continue;
    if (auto id = NumParse::TryInt(part))
      ids.push_back(*id);
    else
      engine::Log::Error("task progress entry is not a task id: " + part);
  }
  return ids;
}

MainTask::Rule MainTask::ParseRule(const std::string& text) { return NumParse::IntList2(text); }

// Rebuilds everything derived from the table for the current chapter, relying on chapter,
// nextBatchID and saveHash being set already.
void MainTask::InitCurrentChapterTask() {
  taskList.clear();
  taskList.reserve(16);
  allTask.clear();
  allTask.reserve(128);
  nextUnlock.reset();
  bigBtach_count_dic.clear();
  bigBtach_MainBubblePath_dic.clear();
  clothID_taskID.clear();
  furnitureID_taskID.clear();
  for (const auto& row : MainTaskConfig::GetAllConfigs()) {
    // The two target maps cover all chapters, unlike the lists below, which hold the current one.
    if (row.taskType == 1) furnitureID_taskID[row.target] = row.id;
    if (row.taskType == 2) clothID_taskID[row.target] = row.id;
    if (row.chapter == chapter) {
      bool complete = saveHash.count(row.id) != 0;
      allTask.push_back({row.id, row.batch, complete});
      // nextBatchID is the first batch still closed. With the starting value 2, only tasks of
      // batch 1 are open.
      if (row.batch < nextBatchID && !complete) taskList.push_back(row.id);
      // The first row of the next batch with a non-empty rule supplies the rule for the whole
      // batch.
      if (!nextUnlock && row.batch == nextBatchID) {
        Rule rule = ParseRule(row.unlock);
        if (!rule.empty()) nextUnlock = std::move(rule);
      }
      if (row.main.empty()) {
        engine::Log::Error("main task " + std::to_string(row.id) + " has no big batch");
      } else {
        ++bigBtach_count_dic[row.main[0]];
        // A row with two or more entries in main supplies the bubble of its big batch. If several
        // do, the last one in the table wins.
        if (row.main.size() >= 2) {
          const std::string* bubble = nullptr;
          if (row.taskType == 2) {
            if (const ClothingConfig* c = ClothingConfig::GetConfig(row.target)) bubble = &c->bubble;
          } else if (row.taskType == 1) {
            if (const FurnitureConfig* f = FurnitureConfig::GetConfig(row.target)) bubble = &f->bubble;
          }
          if (bubble)
            bigBtach_MainBubblePath_dic[row.main[0]] = *bubble;
          else
            engine::Log::Error("main task " + std::to_string(row.id) + " marks a big batch without a target bubble");
        }
      }
    }
    maxChapter = std::max(maxChapter, row.chapter);
  }
  // Gives the open tasks a fixed order by id. Batches unlocked later are appended behind them.
  std::sort(taskList.begin(), taskList.end());
  built_ = true;
}

int MainTask::GetDownLoadAAListenerID() const {
  int k = ConstConfig::GetInt("113");
  // Picks the k-th task from the end, given ids numbered from 1 within the chapter. With chapter
  // 101, 20 tasks and k = 3 this is 101000 + 20 - 3 + 1 = 101018.
  if (built_) return chapter * 1000 + static_cast<int>(allTask.size()) - k + 1;
  int stored = SecurePrefs::GetInt("taskChapter", 101);
  return stored * 1000 + TableTaskCount(stored) - k + 1;
}

int MainTask::DownloadTriggerId() {
  // Static, so it can also be asked before Init. It then works from the stored chapter and the
  // table.
  if (inst) return inst->GetDownLoadAAListenerID();
  int stored = SecurePrefs::GetInt("taskChapter", 101);
  return stored * 1000 + TableTaskCount(stored) - ConstConfig::GetInt("113") + 1;
}

bool MainTask::AlreadyEnterMainView() {
  // Only a true answer is kept. While it is false, the stored flag is read again on each call.
  if (already_enter_mainView) return true;
  already_enter_mainView = PlayerPrefs::GetBool("already_enter_mainView", false);
  return already_enter_mainView;
}

bool MainTask::IsAllComplete() const { return chapter == maxChapter && saveHash.size() == allTask.size(); }

bool MainTask::IsTaskComplete(int id) const {
  // The chapter is the id without its last three digits: 101005 / 1000 is 101. Earlier chapters
  // count as done because saveHash covers only the current one.
  if (id / 1000 < chapter) return true;
  return saveHash.count(id) != 0;
}

// Sets the flag alone. The id reaches saveHash, and so the progress figures, in SaveData.
void MainTask::MarkComplete(int id) {
  for (auto& t : allTask)
    if (t.id == id) t.complete = true;
}

void MainTask::Track(int id) const {
  const MainTaskConfig* row = MainTaskConfig::GetConfig(id);
  using Kovrin::SdkValue;
  // The reported chapter is the last digit of the chapter number: 102007 / 1000 is 102, and 102 %
  // 10 is 2.
  SdkHelper::Track(
      "task", std::vector<SdkValue>{SdkValue(std::string("task_id")), SdkValue(int32_t(id)),
                                    SdkValue(std::string("chapter_id")), SdkValue(int32_t(id / 1000 % 10)),
                                    SdkValue(std::string("task_desc")), SdkValue(row ? row->desc : std::string())});
}

void MainTask::CompleteTaskByIndex(int index) {
  if (index < 0 || index >= static_cast<int>(taskList.size())) {
    engine::Log::Error("no open task at index " + std::to_string(index));
    return;
  }
  // The index is a position in taskList and shifts as tasks are completed, so the id is taken
  // before the entry is erased.
  int id = taskList[static_cast<size_t>(index)];
  engine::PrefsGroup group;  // the completion and the batch it unlocks are stored together
  MarkComplete(id);
  Track(id);
  taskList.erase(taskList.begin() + index);
  SaveData();
  CheckNextBatchUnlock();
}

void MainTask::CompleteTaskById(int id) {
  // The task need not be open. One from a batch still closed is marked and saved too, and is then
  // left out when its batch unlocks.
  auto open = std::find(taskList.begin(), taskList.end(), id);
  engine::PrefsGroup group;
  MarkComplete(id);
  Track(id);
  if (open != taskList.end()) taskList.erase(open);
  SaveData();
  CheckNextBatchUnlock();
}

bool MainTask::PayTask(int id, int cost) {
  if (std::find(taskList.begin(), taskList.end(), id) == taskList.end()) return false;
  engine::PrefsGroup group;  // the coins and the task's stored completion go together
  if (cost > 0 && !Currency::SubAmount(CurrencyID::MusicCoin, cost)) return false;
  // Must come before SaveData, which writes paid ids next to the completed ones. The task stays
  // open in this run, but a restart before its completion loads it as done.
  paid_.insert(id);
  SaveData();
  return true;
}

void MainTask::SaveData() {
  engine::PrefsGroup group;
  SecurePrefs::SetInt("taskChapter", chapter);
  SecurePrefs::SetInt("taskNextBatchID", nextBatchID);
  std::string text;
  for (const auto& t : allTask) {
    // Only completed tasks enter saveHash. A paid one is written to the text but does not yet
    // count towards progress or unlock rules.
    if (t.complete)
      saveHash.insert(t.id);
    else if (!paid_.count(t.id))
      continue;
    text += std::to_string(t.id) + ",";
  }
  SecurePrefs::SetString(ProgressKey(chapter), text);
}

void MainTask::CheckNextBatchUnlock() {
  // Without a rule the next batch is not opened here. Only the end of the chapter is checked.
  if (!nextUnlock) {
    RefreshNext();
    return;
  }
  bool verdict = true;
  for (const auto& row : *nextUnlock) {
    // A rule row is a type and a value. Types 1 and 2 end the check at once when unmet, while 4
    // and 5 set verdict, which is read after the last row.
    int type = row.empty() ? 0 : row[0];
    int value = row.size() > 1 ? row[1] : 0;
    if (type == 1) {
      int done = 0;
      // Counts finished tasks of the batch before the closed one: with nextBatchID 4, the row {1,
      // 3} needs three done in batch 3.
      for (const auto& t : allTask)
        if (t.batch == nextBatchID - 1 && t.complete) ++done;
      if (done < value) {
        RefreshNext();
        return;
      }
    } else if (type == 2) {
      // Needs one particular task, whose id is the value.
      if (!saveHash.count(value)) {
        RefreshNext();
        return;
      }
    } else if (type == 4) {
      // Needs every task of the batches already open.
      verdict = std::all_of(allTask.begin(), allTask.end(),
                            [this](const TaskInfo& t) { return t.batch >= nextBatchID || t.complete; });
    } else if (type == 5) {
      verdict = false;
    }
  }
  if (!verdict) {
    RefreshNext();
    return;
  }
  NextBatchSprites.clear();
  // Cleared before the loop, which opens the current batch and at the same time picks up the rule
  // of the batch after it.
  nextUnlock.reset();
  for (const auto& t : allTask) {
    // A task completed out of turn is not listed again.
    if (t.batch == nextBatchID && !t.complete) {
      taskList.push_back(t.id);
      GetTaskSprites(t.id);
    }
    if (!nextUnlock && t.batch == nextBatchID + 1) {
      if (const MainTaskConfig* row = MainTaskConfig::GetConfig(t.id)) {
        Rule rule = ParseRule(row->unlock);
        if (!rule.empty()) nextUnlock = std::move(rule);
      }
    }
  }
  NewTask = true;
  // Raised only after the loop, whose comparisons use the old number. One call opens at most one
  // batch.
  ++nextBatchID;
  SecurePrefs::SetInt("taskNextBatchID", nextBatchID);
  RefreshNext();
}

void MainTask::RefreshNext() {
  if (!taskList.empty() || chapter >= maxChapter) return;
  if (IMainTaskView* view = LiveMainTaskView()) view->OpenNextItem();
}

void MainTask::InitNextTask() {
  if (chapter >= maxChapter) {
    engine::Log::Error("main tasks: chapter " + std::to_string(chapter) + " is the last chapter");
    return;
  }
  // INT_MAX stands for a next chapter without rows. nextBatchID is then just raised by one.
  int firstBatch = INT_MAX;
  for (const auto& row : MainTaskConfig::GetAllConfigs())
    if (row.chapter == chapter + 1) firstBatch = std::min(firstBatch, row.batch);
  chapter += 1;
  EventManager::Dispatch(EventName::unlock_new_chapter, std::make_shared<IntArg>(chapter));
  // The new chapter's first batch is open even when the old chapter ended before its last batch
  // unlocked (a batch without a rule).
  nextBatchID += 1;
  // If nextBatchID was 6 and the new chapter starts at batch 8, the step to 7 would leave it
  // closed. max(7, 9) gives 9, and batch 8 is open.
  if (firstBatch != INT_MAX) nextBatchID = std::max(nextBatchID, firstBatch + 1);
  // Emptied before the rebuild so that the old chapter's ids do not count in the new one's
  // progress.
  saveHash.clear();
  InitCurrentChapterTask();
  SaveData();
}

std::string MainTask::TaskSpritePath(int id) const {
  const MainTaskConfig* row = MainTaskConfig::GetConfig(id);
  if (!row) return {};
  const std::string c = std::to_string(chapter);
  // For a base of "sofa", chapter 101 gives "Furniture101/sofa1" and chapter 102 gives
  // "Chapter102/Atlas/Furniture102.spriteatlas[sofa1]".
  auto inChapter = [&](const std::string& kind, const std::string& base) {
    if (chapter == 101) return kind + c + "/" + base + "1";
    return "Chapter" + c + "/Atlas/" + kind + c + ".spriteatlas[" + base + "1]";
  };
  switch (row->taskType) {
    case 1: {
      const FurnitureConfig* f = FurnitureConfig::GetConfig(row->target);
      if (!f) return {};
      auto paths = NumParse::Split(f->icon_path, ';', false);
      // A blank path or "--" means the piece has no path of its own, so one is built from its
      // first icon name.
      if (NumParse::IsBlank(f->icon_path) || paths.empty() || paths[0] == "--") {
        auto icons = NumParse::Split(f->icon, ';', false);
        return inChapter("Furniture", icons.empty() ? std::string() : icons[0]);
      }
      return paths[0];
    }
    case 2: {
      const ClothingConfig* cl = ClothingConfig::GetConfig(row->target);
      return cl ? inChapter("Cloth", cl->icon) : std::string();
    }
    case 3:
      return "Room/扫把";
    case 4:
    case 5:
    case 6:
      return row->icon_path;
    default:
      return {};
  }
}

void MainTask::GetTaskSprites(int id) {
  std::string path = TaskSpritePath(id);
  std::shared_ptr<engine::Sprite> sprite;
  // A bracket marks a sprite inside a chapter atlas, which goes through a different loader than a
  // plain path.
  if (path.find('[') != std::string::npos)
    sprite = AssetManager::LoadSprite(path);
  else if (!path.empty())
    sprite = AssetManager::LoadSpriteResourcesByAtlas(path);
  // Added even when no sprite was found, so that the entries stay in step with the tasks just
  // opened.
  NextBatchSprites.push_back(sprite);
}

float MainTask::GetProgress() const {
  if (allTask.empty()) return 0;
  float share = static_cast<float>(saveHash.size()) / static_cast<float>(allTask.size());
  // Rounds to whole hundredths: 7 of 12 tasks is 0.5833, which becomes 0.58. The overload taking a
  // chapter does not round.
  return static_cast<float>(std::nearbyint(static_cast<double>(share) * 100.0) / 100.0);
}

float MainTask::GetProgress(int chapterFind) const {
  // Chapters before the current one are finished and later ones not begun, so only the current one
  // needs counting.
  if (chapterFind < chapter) return 1;
  if (chapterFind > chapter) return 0;
  if (allTask.empty()) return 0;
  return static_cast<float>(saveHash.size()) / static_cast<float>(allTask.size());
}

std::vector<int> MainTask::ChapterHistory() const {
  // A shownChapter of 0 means none is set, and the current chapter is used.
  int shown = RoomManager::inst && RoomManager::inst->shownChapter ? RoomManager::inst->shownChapter : chapter;
  std::vector<int> history;
  for (int id : ParseProgress(SecurePrefs::GetString(ProgressKey(shown)))) {
    const MainTaskConfig* row = MainTaskConfig::GetConfig(id);
    if (!row) {
      engine::Log::Error("stored task " + std::to_string(id) + " is not in the task table");
      continue;
    }
    if (row->taskType == 1)
      history.push_back(row->target);
    else if (row->taskType >= 3 && row->taskType <= 6)
      history.push_back(0);
  }
  return history;
}

void MainTask::ShowChapterHistory() {
  if (IRoomView* view = LiveRoomView()) view->PlayFurnitureAnim(ChapterHistory());
}
