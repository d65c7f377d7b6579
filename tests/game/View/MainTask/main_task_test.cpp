/*
 * Runs the task chain against stored preferences and task rows, and checks both the open task list
 * and what is written back. A test seeds SecurePrefs or replaces the rows first, because Start()
 * calls MainTask::Init, which builds the chain from that state. Completing a task by index or id
 * saves the progress and can open one further batch. The fixture meanwhile records announced
 * chapters and requests for a next-chapter row. Tests that don't replace the rows depend on the
 * shipped tables, such as the twelve tasks of chapter 101.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Config/MainTaskConfig.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "View/MainTask/IMainTaskView.h"
#include "View/MainTask/MainTask.h"
#include "engine/assets/addressables.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/device/settings.h"
#include "engine/loop/engine.h"
#include "engine/prefs/secure_prefs.h"
#include "support/temp_data_dir.h"

namespace fs = std::filesystem;
using engine::SecurePrefs;
using Ids = std::vector<int>;

namespace {

// A task list view that counts the next-chapter rows it was asked to show.
struct FakeTaskList : engine::Component, IMainTaskView {
  int nextRows = 0;
  void OpenNextItem() override { ++nextRows; }
};

// Derives the chapter from the id by integer division, so 101003 gives 101. Ids have to keep this
// form or the row lands in another chapter. The default unlock text leaves a batch without a rule.
MainTaskConfig Task(int id, int batch, const std::string& unlock = "", int type = 3) {
  MainTaskConfig row;
  row.id = id;
  row.taskType = type;
  row.chapter = id / 1000;
  row.batch = batch;
  row.unlock = unlock;
  row.main = {1};
  row.desc = "task " + std::to_string(id);
  return row;
}

struct Chain : ::testing::Test {
  engine::Engine eng;
  TempDataDir data;
  std::vector<int> newChapters;
  FakeTaskList* list = nullptr;

  void SetUp() override {
    engine::Log::Clear();
    // The listener captures the fixture, so it must not be called once the test object is gone.
    auto* owner = engine::GameObject::Create("listener");
    EventManager::AddListener(
        EventName::unlock_new_chapter, [this](ArgPtr a) { newChapters.push_back(ArgAs<IntArg>(a)->value); }, owner);
    list = engine::GameObject::Create("MainTaskView")->AddComponent<FakeTaskList>();
    // The fake has no code to register itself, so it is made the live view by hand before a test
    // starts the chain.
    LiveView<IMainTaskView>::Set(list);
  }
  // Can be called more than once in a test to play a new start of the game. Tests take the
  // returned reference again after each call.
  MainTask& Start() {
    MainTask::Init();
    return *MainTask::inst;
  }
  // Turns an id into its current index, since positions shift as tasks leave and batches are
  // appended. A failed assertion leaves only this helper, not the calling test.
  static void Complete(MainTask& m, int id) {
    auto it = std::find(m.taskList.begin(), m.taskList.end(), id);
    ASSERT_NE(it, m.taskList.end()) << id << " is not open";
    m.CompleteTaskByIndex(static_cast<int>(it - m.taskList.begin()));
  }
  // Index 0 is used each time because a completed task leaves the list. Batches opened along the
  // way are appended to the same list and completed too, so this runs until nothing more unlocks.
  static void CompleteAllOpen(MainTask& m) {
    while (m.GetTaskCount() > 0) m.CompleteTaskByIndex(0);
  }
};

}  // namespace

TEST_F(Chain, FreshInstallOpensTheFirstBatchInOrderAndStoresTheFirstCompletion) {
  MainTask& m = Start();
  EXPECT_EQ(m.chapter, 101);
  // This is the batch still waiting to open, not the last one opened.
  EXPECT_EQ(m.nextBatchID, 2);
  EXPECT_EQ(m.taskList, (Ids{101001, 101002, 101003, 101004}));
  EXPECT_EQ(m.GetAllTaskCount(), 12);
  EXPECT_EQ(m.maxChapter, 103);
  Complete(m, 101003);
  EXPECT_EQ(SecurePrefs::GetString("taskProgress101"), "101003,");
  EXPECT_EQ(SecurePrefs::GetInt("taskChapter"), 101);
  EXPECT_EQ(m.taskList, (Ids{101001, 101002, 101004}));
}

TEST_F(Chain, StoredProgressWithItsTrailingCommaMarksThoseTasksComplete) {
  // The doubled comma leaves an empty piece between the ids, which must not count as a task or
  // stop the reading.
  SecurePrefs::SetString("taskProgress101", "101001,,101002,");
  MainTask& m = Start();
  EXPECT_TRUE(m.IsTaskComplete(101001));
  EXPECT_TRUE(m.IsTaskComplete(101002));
  EXPECT_EQ(m.taskList, (Ids{101003, 101004}));
  // 2 / 12 is 0.1667, which this comparison would reject, so the progress has to be rounded to two
  // decimals.
  EXPECT_FLOAT_EQ(m.GetProgress(), 0.17f);  // 2 of 12
}

// The shipped chapter 101: batch 2 waits for task 101004 (2;101004), batch 3 for three tasks of
// batch 2 (1;3), batch 4 for every task of the open batches (4;0).
TEST_F(Chain, BatchesUnlockByTheirRulesAndAppendAfterTheOpenTasks) {
  MainTask& m = Start();
  Complete(m, 101001);
  EXPECT_EQ(m.nextBatchID, 2);
  Complete(m, 101004);  // 2;101004 holds: batch 2 opens behind the open tasks
  EXPECT_EQ(m.taskList, (Ids{101002, 101003, 101005, 101006, 101007}));
  EXPECT_EQ(m.nextBatchID, 3);
  EXPECT_EQ(SecurePrefs::GetInt("taskNextBatchID"), 3);
  EXPECT_TRUE(m.NewTask);

  Complete(m, 101005);
  Complete(m, 101006);
  // Four tasks of the chapter are complete by now, yet 1;3 doesn't hold, so the count is taken
  // within batch 2 and not over the chapter.
  EXPECT_EQ(m.nextBatchID, 3);  // 1;3: two of batch 2 are not enough
  Complete(m, 101007);
  EXPECT_EQ(m.nextBatchID, 4);
  EXPECT_EQ(m.taskList, (Ids{101002, 101003, 101008, 101009, 101010, 101011}));
  // One entry for each of the four tasks, 101008 to 101011, that the latest batch added.
  EXPECT_EQ(m.NextBatchSprites.size(), 4u);

  // 4;0: every task of batches 1 to 3 must be done.
  for (int id : {101002, 101003, 101008, 101009, 101010}) Complete(m, id);
  EXPECT_EQ(m.nextBatchID, 4);
  // The last open task completes the 4;0 condition, and batch 4 brings a single task.
  Complete(m, 101011);
  EXPECT_EQ(m.nextBatchID, 5);
  EXPECT_EQ(m.taskList, (Ids{101012}));
}

TEST_F(Chain, APaidTaskIsStoredWithItsCoinsAndTheNextStartMakesTheUnlockItMissed) {
  // The coins are stored before Currency::Init so that it starts with an amount of 5.
  SecurePrefs::SetInt("CurrencyMusicCoin", 5);
  Currency::Init();
  MainTask& m = Start();
  EXPECT_FALSE(m.PayTask(101004, 9));  // too few coins: nothing taken or stored
  EXPECT_FALSE(m.PayTask(101008, 1));  // not open
  EXPECT_EQ(Currency::GetAmount(CurrencyID::MusicCoin), 5);
  EXPECT_EQ(SecurePrefs::GetString("taskProgress101"), "");
  // Payment takes 5 - 2 = 3 coins and stores the task in one go, while the running chain still
  // treats it as open. A lost run can therefore cost neither coins nor progress.
  ASSERT_TRUE(m.PayTask(101004, 2));
  EXPECT_EQ(Currency::GetAmount(CurrencyID::MusicCoin), 3);
  EXPECT_EQ(SecurePrefs::GetString("taskProgress101"), "101004,");
  EXPECT_FALSE(m.IsTaskComplete(101004));  // the chain completes it when the coins land
  EXPECT_EQ(m.nextBatchID, 2);

  // The run ends while the coins fly: the next start has the task done and batch 2 open (2;101004).
  data.ReopenStores();
  // Both currency and chain are initialised again from the reopened stores, so the checks below
  // see only what was saved.
  Currency::Init();
  MainTask& again = Start();
  EXPECT_EQ(Currency::GetAmount(CurrencyID::MusicCoin), 3);
  EXPECT_TRUE(again.IsTaskComplete(101004));
  EXPECT_EQ(again.nextBatchID, 3);
  EXPECT_EQ(SecurePrefs::GetInt("taskNextBatchID"), 3);
  EXPECT_EQ(again.taskList, (Ids{101001, 101002, 101003, 101005, 101006, 101007}));
}

// Rules are separated by a slash. With 4;0/5;0 the last row of type 4 or 5 is a 5, so the batch
// stays shut; with 5;0/4;0 it is a 4, and completing batch 1 opens it. Rule 1;3 fails here because
// batch 1 has only two tasks to count.
TEST_F(Chain, TheLastTypeFourOrFiveRowDecidesAndTypeFiveAloneNeverUnlocks) {
  struct Case {
    std::string rule;
    bool unlocks;
  };
  for (const Case& c : {Case{"5;0", false}, Case{"4;0/5;0", false}, Case{"5;0/4;0", true}, Case{"3;0", true},
                        Case{"2;101002/4;0", true}, Case{"1;3", false}}) {
    MainTaskConfig::UseRows({Task(101001, 1), Task(101002, 1), Task(101003, 2, c.rule), Task(102001, 3)});
    // Progress of the previous case would otherwise carry over and change which tasks are open.
    SecurePrefs::DeleteAll();
    MainTask& m = Start();
    CompleteAllOpen(m);
    // A rule that holds moves the waiting batch from 2 to 3; otherwise the chain runs dry with
    // batch 2 still waiting.
    EXPECT_EQ(m.nextBatchID == 3, c.unlocks) << c.rule;
  }
}

TEST_F(Chain, OneBatchUnlocksPerCompletionEvenWhenTheNextRuleAlreadyHolds) {
  MainTaskConfig::UseRows(
      {Task(101001, 1), Task(101002, 1), Task(101003, 2, "3;0"), Task(101004, 3, "3;0"), Task(102001, 4)});
  MainTask& m = Start();
  // The rule 3;0 holds for batches 2 and 3 alike, but this completion opens only batch 2. Batch 3
  // has to wait for the next one.
  Complete(m, 101001);
  EXPECT_EQ(m.nextBatchID, 3);
  EXPECT_EQ(m.taskList, (Ids{101002, 101003}));
  Complete(m, 101002);
  EXPECT_EQ(m.nextBatchID, 4);
  EXPECT_EQ(m.taskList, (Ids{101003, 101004}));
}

TEST_F(Chain, TheEndOfAChapterOffersTheNextAndMovingOnOpensItsFirstBatch) {
  MainTask& m = Start();
  CompleteAllOpen(m);
  EXPECT_EQ(m.GetTaskCount(), 0);
  EXPECT_GE(list->nextRows, 1);
  // An empty list ends the chapter only; later chapters still have tasks.
  EXPECT_FALSE(m.IsAllComplete());
  m.InitNextTask();
  EXPECT_EQ(m.chapter, 102);
  EXPECT_EQ(newChapters, (Ids{102}));
  EXPECT_EQ(SecurePrefs::GetInt("taskChapter"), 102);
  EXPECT_TRUE(SecurePrefs::HasKey("taskProgress102"));
  EXPECT_EQ(SecurePrefs::GetString("taskProgress102"), "");
  EXPECT_EQ(SecurePrefs::GetString("taskProgress101"),
            "101001,101002,101003,101004,101005,101006,101007,101008,101009,101010,101011,101012,");
  EXPECT_EQ(m.taskList, (Ids{102001, 102002, 102003}));
  EXPECT_TRUE(m.IsTaskComplete(101005));   // an earlier chapter
  EXPECT_FALSE(m.IsTaskComplete(103001));  // a later chapter
  EXPECT_FLOAT_EQ(m.GetProgress(101), 1);
  EXPECT_FLOAT_EQ(m.GetProgress(103), 0);
}

TEST_F(Chain, ThereIsNoChapterAfterTheLastOne) {
  SecurePrefs::SetInt("taskChapter", 103);
  SecurePrefs::SetInt("taskNextBatchID", 15);
  std::string all;
  // Builds the stored form with a comma after each id, from 103001 to 103012, so the whole last
  // chapter is done before the start.
  for (int i = 1; i <= 12; ++i) all += std::to_string(103000 + i) + ",";
  SecurePrefs::SetString("taskProgress103", all);
  MainTask& m = Start();
  EXPECT_TRUE(m.IsAllComplete());
  EXPECT_EQ(m.GetTaskCount(), 0);
  m.RefreshNext();
  EXPECT_EQ(list->nextRows, 0);
  // Asking for a next chapter here must leave the chapter, the stored value and the listeners
  // untouched, and only log.
  m.InitNextTask();
  EXPECT_EQ(m.chapter, 103);
  EXPECT_TRUE(newChapters.empty());
  EXPECT_EQ(SecurePrefs::GetInt("taskChapter"), 103);
  EXPECT_TRUE(engine::Log::Contains("is the last chapter"));
}

TEST_F(Chain, AChapterThatEndsWithoutItsLastBatchStillOpensTheNextChapter) {
  // Batch 2 has no rule, so it never unlocks; the chapter ends with batch 1.
  MainTaskConfig::UseRows(
      {Task(101001, 1), Task(101002, 1), Task(101003, 2), Task(102001, 3), Task(102002, 3), Task(102003, 4, "3;0")});
  MainTask& m = Start();
  CompleteAllOpen(m);
  EXPECT_EQ(m.nextBatchID, 2);
  EXPECT_EQ(list->nextRows, 1);
  m.InitNextTask();
  EXPECT_EQ(m.chapter, 102);
  // The waiting batch was still 2, so moving on has to jump to batch 3, the first of the new
  // chapter, instead of continuing the count.
  EXPECT_EQ(m.taskList, (Ids{102001, 102002}));
  Complete(m, 102001);
  EXPECT_EQ(m.taskList, (Ids{102002, 102003}));
}

TEST_F(Chain, CompletingATaskThatIsNotOpenMarksAndSavesItAndLeavesTheList) {
  MainTask& m = Start();
  // Task 101009 belongs to batch 3, which is not open yet.
  m.CompleteTaskById(101009);
  EXPECT_TRUE(m.IsTaskComplete(101009));
  EXPECT_EQ(SecurePrefs::GetString("taskProgress101"), "101009,");
  EXPECT_EQ(m.taskList, (Ids{101001, 101002, 101003, 101004}));
  m.CompleteTaskById(101002);
  EXPECT_EQ(m.taskList, (Ids{101001, 101003, 101004}));
  // The stored ids are not in order of completion: 101009 was completed first but comes after
  // 101002.
  EXPECT_EQ(SecurePrefs::GetString("taskProgress101"), "101002,101009,");
}

TEST_F(Chain, TheDownloadTriggerIsTheKthTaskFromTheChapterEnd) {
  // Constant "113" is 5: 12 tasks give 101008, before and after the chain is built.
  EXPECT_EQ(MainTask::DownloadTriggerId(), 101008);
  // The static call follows the stored chapter without a chain being started for it.
  SecurePrefs::SetInt("taskChapter", 102);
  EXPECT_EQ(MainTask::DownloadTriggerId(), 102008);
  SecurePrefs::DeleteKey("taskChapter");
  EXPECT_EQ(Start().GetDownLoadAAListenerID(), 101008);

  std::vector<MainTaskConfig> forty;
  for (int i = 1; i <= 40; ++i) forty.push_back(Task(101000 + i, 1));
  forty.push_back(Task(102001, 2));
  MainTaskConfig::UseRows(forty);
  // Counting the fifth from the end of forty tasks gives 40 - 5 + 1 = 36. The row of chapter 102
  // is not counted.
  EXPECT_EQ(Start().GetDownLoadAAListenerID(), 101036);
}

TEST_F(Chain, AStartAfterTheTriggerTaskFetchesTheNextChapterAgain) {
  fs::path source = data.path() / "content";
  fs::create_directories(source / "c102");
  std::ofstream(source / "c102" / "room.txt") << "room 102";
  std::ofstream(source / "catalog.json")
      << R"({"entries": {"Chapter102/room.txt": {"file": "c102/room.txt", "labels": ["Chapter102"]}}})";
  engine::Settings::SetString("RemoteContentBase", source.string());
  // The download keeps the relative path given as "file" in the catalog.
  fs::path downloaded = engine::Addressables::Current().DownloadFolder() / "c102" / "room.txt";

  // Alternates waiting for the workers with a frame, so that work which a finished job leads to
  // also gets its turn. The check that nothing was downloaded needs this as much as the one that
  // something was.
  auto settle = [this] {
    for (int i = 0; i < 4; ++i) {
      eng.workers().WaitIdle();
      eng.Step(1 / 60.0);
    }
  };
  // Task 101007 comes just before the trigger 101008, so this start must not fetch anything.
  SecurePrefs::SetString("taskProgress101", "101007,");
  Start();
  settle();
  EXPECT_FALSE(fs::exists(downloaded));
  SecurePrefs::SetString("taskProgress101", "101007,101008,");
  Start();
  settle();
  EXPECT_TRUE(fs::exists(downloaded));
}

TEST_F(Chain, TaskIconsFollowTheTaskType) {
  MainTask& m = Start();
  EXPECT_EQ(m.TaskSpritePath(101005), "Room/扫把");
  EXPECT_EQ(m.TaskSpritePath(101004), "MainTask/dirt");
  EXPECT_EQ(m.TaskSpritePath(101012), "MainTask/end");
  EXPECT_EQ(m.TaskSpritePath(999999), "");
}
