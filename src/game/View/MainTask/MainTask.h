#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "AdditionalFunctions/OrderedMap.h"

namespace engine {
class Sprite;
}

// The main task chain: the current chapter, its tasks from the main-task table with their completion,
// the batch that unlocks next and its rule, the persisted progress and the lookups from furniture and
// clothing items to their tasks. One per engine, made by Init in the launch sequence.
//
// Stored (encrypted): "taskChapter" (101), "taskNextBatchID" (2), "taskProgress" + chapter (the
// completed ids of that chapter, each followed by ","); plain: "already_enter_mainView".
class MainTask {
 public:
  struct TaskInfo {
    int id = 0;
    int batch = 0;
    bool complete = false;
    bool operator<(const TaskInfo& o) const { return id < o.id; }
  };
  using Rule = std::vector<std::vector<int>>;  // rule rows of two values each

  static MainTask* inst;

  int chapter = 101;
  std::vector<TaskInfo> allTask;     // the current chapter's tasks, in table order
  std::vector<int> taskList;         // open tasks: batch unlocked, not complete
  int nextBatchID = 2;               // lowest batch not yet unlocked
  std::optional<Rule> nextUnlock;    // the unlock rule of nextBatchID
  std::unordered_set<int> saveHash;  // completed tasks of the current chapter
  int maxChapter = 0;
  bool NewTask = false;
  bool HasNewTask = false;
  std::vector<std::shared_ptr<engine::Sprite>> NextBatchSprites;
  OrderedMap<int, int> bigBtach_count_dic;                           // big batch -> tasks in it
  std::unordered_map<int, std::string> bigBtach_MainBubblePath_dic;  // big batch -> bubble sprite path
  std::unordered_map<int, int> clothID_taskID;                       // over all chapters
  std::unordered_map<int, int> furnitureID_taskID;                   // over all chapters
  bool already_enter_mainView = false;
  bool CompleteChapter = false;

  static void Init();
  void InitCurrentChapterTask();
  // The task whose completion starts the download of the next chapter's content.
  int GetDownLoadAAListenerID() const;
  // The id GetDownLoadAAListenerID gives: with the chain built, from its task count; before, from
  // the stored chapter and the table.
  static int DownloadTriggerId();
  bool AlreadyEnterMainView();
  void SetChapter(int id) { chapter = id; }
  int GetChapter() const { return chapter; }
  int GetAllTaskCount() const { return static_cast<int>(allTask.size()); }
  int GetTaskCount() const { return static_cast<int>(taskList.size()); }
  int GetTaskIDByIndex(int index) const { return taskList.at(static_cast<size_t>(index)); }
  bool IsAllComplete() const;
  bool IsTaskComplete(int id) const;
  void CompleteTaskByIndex(int index);
  void CompleteTaskById(int id);
  // Pays cost music coins (none for 0) for the open task id and stores it as complete, both at once;
  // the chain completes it in memory when CompleteTaskBy* is called for it (after the coins' flight).
  // False, with nothing taken, when the task is not open or the coins do not cover the cost.
  bool PayTask(int id, int cost);
  void SaveData();
  void CheckNextBatchUnlock();
  // Moves on to the next chapter; there is none after the table's last chapter.
  void InitNextTask();
  void GetTaskSprites(int id);
  // The icon path of a task (see GetTaskSprites).
  std::string TaskSpritePath(int id) const;
  void RefreshNext();
  float GetProgress() const;
  float GetProgress(int chapterFind) const;
  // What the shown chapter's completed tasks built, in completion order: the furniture id for a
  // furniture task, 0 for tasks of types 3 to 6.
  std::vector<int> ChapterHistory() const;
  void ShowChapterHistory();

  static std::string ProgressKey(int chapter) { return "taskProgress" + std::to_string(chapter); }
  // The ids of a stored progress text (blank pieces skipped).
  static std::vector<int> ParseProgress(const std::string& text);

 private:
  static Rule ParseRule(const std::string& text);
  void MarkComplete(int id);
  void Track(int id) const;
  bool built_ = false;
  std::unordered_set<int> paid_;  // paid tasks, stored as complete before the chain completes them
};
