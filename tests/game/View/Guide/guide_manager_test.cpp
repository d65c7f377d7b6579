/*
 * Runs the tutorial manager against small hand-made row tables, without the full program or its
 * launch sequence. The fixture builds the few objects the manager needs, and a test stores
 * progress, installs its rows with Start, dispatches trigger events and moves the running chain on
 * with FinishStep. Stored progress has to be in place before Start, because initialisation reads
 * it to decide which chains are complete, registered or interrupted. Results are read at once from
 * the manager's state, the stored completion string and the list of chain ends, so no frames are
 * run between an event and its check.
 */
#include <gtest/gtest.h>

#include "Base/AppManager.h"
#include "Base/CoroutineManager.h"
#include "Config/GuideConfig.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "InfoStructures/MusicModeInfo.h"
#include "View/Feature/FeatureManager.h"
#include "View/Guide/GuideAction.h"
#include "View/Guide/GuideManager.h"
#include "View/Guide/GuideTrigger.h"
#include "View/MainTask/MainTask.h"
#include "View/Music/MusicManager.h"
#include "View/Room/IRoomView.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "support/temp_data_dir.h"

using engine::GameObject;
using engine::SecurePrefs;
using Ids = std::vector<int>;

namespace {

GuideConfig Row(int id, int sort, const std::string& type, const std::string& arg = "", bool finish = false,
                bool ignore = false) {
  GuideConfig r;
  r.id = id;
  r.sort = sort;
  r.eventType = type;
  r.eventArg = arg;
  r.finish = finish;
  r.ignore = ignore;
  r.desc = std::to_string(id);
  return r;
}

// A chain: start (head) with its trigger, one "hold" step that waits for the test, end.
std::vector<GuideConfig> Chain(int head, int sort, const std::string& trigger, bool finishOnHold = false,
                               bool ignore = false) {
  // The three rows take consecutive ids and sort values: head 10300 with sort 10 gives 10300,
  // 10301 and 10302 at sorts 10, 11 and 12. Callers therefore leave at least three sort values
  // between chains. The ignore flag goes on the start row and the finish flag on the hold row.
  return {Row(head, sort, "start", trigger, false, ignore), Row(head + 1, sort + 1, "hold", "", finishOnHold),
          Row(head + 2, sort + 2, "end")};
}

std::vector<GuideConfig> Rows(std::initializer_list<std::vector<GuideConfig>> chains) {
  std::vector<GuideConfig> all;
  for (const auto& c : chains) all.insert(all.end(), c.begin(), c.end());
  return all;
}

// Stands in for the room so that a test can count how often the character is told to stop. The
// other room calls do nothing.
struct FakeRoom : engine::Component, IRoomView {
  int pauses = 0;
  void SwitchFurniture(int, int, bool) override {}
  void ScaleFurniture(int, int) override {}
  void SwitchCloth(int, int) override {}
  void PlayFurnitureAnim(const std::vector<int>&) override {}
  void RolePauseMove() override { ++pauses; }
};

struct Guide : ::testing::Test {
  engine::Engine eng;
  TempDataDir data;
  AppManager* app = nullptr;
  // Head ids taken from guide_end events, in the order the chains ended.
  std::vector<int> ended;

  void SetUp() override {
    engine::Log::Clear();
    GameObject::Create("CoroutineManager", nullptr, false)->AddComponent<CoroutineManager>();
    auto* root = GameObject::Create("AppManager", nullptr, false);
    auto* pool = GameObject::Create("ObjectPool", root->transform(), false);
    // The root stays inactive while AppManager is added, so that the component is already disabled
    // and has its object pool by the time the root is activated.
    root->SetActive(false);
    app = root->AddComponent<AppManager>();
    app->set_enabled(false);  // no launch sequence
    app->objectPool = pool->transform();
    root->SetActive(true);
    app->useGuide = true;
    auto* owner = GameObject::Create("listener");
    EventManager::AddListener(
        EventName::guide_end, [this](ArgPtr a) { ended.push_back(ArgAs<IntArg>(a)->value); }, owner);
  }
  // The rows must be installed before Init, which builds the trigger tables from them.
  GuideManager& Start(std::vector<GuideConfig> rows) {
    GuideConfig::UseRows(std::move(rows));
    GuideManager::Init();
    // The empty action makes a chain stop at its hold row until FinishStep is called. Without an
    // entry for this type the chain would be ended as soon as it reached the row.
    GuideManager::inst->guideAction->guideAction["hold"] = [] {};
    return *GuideManager::inst;
  }
  // Completes the current step as its action would. From the last hold row this one call also
  // passes the end row, so the chain is over, and a follower may already be running, when it
  // returns.
  static void FinishStep() { GuideManager::inst->guideAction->execute_next_guide(); }
  // Gives the level a score on its normal record, which is enough for it to count as won. Call it
  // before FeatureManager::Init and Start, which judge unlocks and interrupted chains from these
  // wins.
  static void Won(int level) { MusicManager::Instance().NormalRecord(level).SetScore(100); }
};

}  // namespace

TEST_F(Guide, StartReadsCompletedChainsAndRegistersEachTriggerOnce) {
  // The doubled comma leaves an empty entry, which must not stop the ids on either side from being
  // read. 10200 has no row in this table and still counts as complete.
  SecurePrefs::SetString("completeGuideData", "10100,,10200,");
  // A trigger argument is an event name and a key separated by a semicolon. 10300 and 10400 share
  // the key 103, so the first one keeps it and the second is only logged.
  auto rows = Rows({Chain(10100, 1, "finish_level;101"), Chain(10300, 10, "finish_level;103"),
                    Chain(10400, 20, "finish_level;103"), Chain(10500, 30, "no_such_event;1"),
                    Chain(10600, 40, "open_view;MainView", false, true), Chain(10700, 50, "game_start")});
  GuideManager& g = Start(rows);
  EXPECT_TRUE(GuideManager::IsGuideComplete(10100));
  EXPECT_TRUE(GuideManager::IsGuideComplete(10200));
  EXPECT_FALSE(GuideManager::IsGuideComplete(10300));
  const auto* levels = g.GetTriggerDic("finish_level");
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->entries(), (std::vector<std::pair<std::string, int>>{{"103", 10300}}));  // 10100 is done
  EXPECT_TRUE(engine::Log::Contains("guide repeat,eventArg=finish_level;103 id=10400"));
  EXPECT_TRUE(engine::Log::Contains("not find guide triggerType, eventArg = no_such_event;1 id = 10500"));
  // An ignored start row is not registered, but its trigger is listened to.
  ASSERT_NE(g.GetTriggerDic("open_view"), nullptr);
  EXPECT_TRUE(g.GetTriggerDic("open_view")->empty());
  // A trigger without a key is registered under "0".
  EXPECT_EQ(g.GetTriggerDic("game_start")->entries(), (std::vector<std::pair<std::string, int>>{{"0", 10700}}));
  // Sort 11 belongs to the hold row of the chain whose head has sort 10. A sort past the last row
  // gives 0, meaning no row.
  EXPECT_EQ(g.GetNextGuideIDBySort(11), 10301);
  EXPECT_EQ(g.GetNextGuideIDBySort(99), 0);
}

TEST_F(Guide, ATriggerWithItsKeyRunsTheChainToItsEnd) {
  GuideManager& g = Start(Rows({Chain(10300, 1, "finish_level;103")}));
  // The event type is registered but the key 102 is not, so nothing starts.
  EventManager::Dispatch(EventName::finish_level, std::make_shared<StringArg>("102"));
  EXPECT_FALSE(g.Guiding);
  EventManager::Dispatch(EventName::finish_level, std::make_shared<StringArg>("103"));
  EXPECT_TRUE(g.Guiding);
  EXPECT_EQ(g.curGuideHeadID, 10300);
  // The start row does not wait: the chain is already at its hold row when Dispatch returns.
  EXPECT_EQ(g.currentID, 10301);
  FinishStep();
  EXPECT_FALSE(g.Guiding);
  EXPECT_EQ(g.curGuideHeadID, 0);
  EXPECT_EQ(ended, (Ids{10300}));
  EXPECT_EQ(SecurePrefs::GetString("completeGuideData"), "10300,");
  // A completed chain never runs again.
  EventManager::Dispatch(EventName::finish_level, std::make_shared<StringArg>("103"));
  EXPECT_FALSE(g.Guiding);
}

TEST_F(Guide, WhileAChainRunsTriggersOnlyQueueAndTheBackSortsTheQueue) {
  GuideManager& g = Start(Rows({Chain(10100, 1, "finish_level;101"), Chain(10500, 10, "finish_level;105"),
                                Chain(10200, 20, "enter_new_level;102_0")}));
  EventManager::Dispatch(EventName::finish_level, std::make_shared<StringArg>("101"));
  EventManager::Dispatch(EventName::finish_level, std::make_shared<StringArg>("105"));       // front
  EventManager::Dispatch(EventName::enter_new_level, std::make_shared<StringArg>("102_0"));  // back: sorts
  EventManager::Dispatch(EventName::finish_level, std::make_shared<StringArg>("105"));       // already queued
  EXPECT_EQ(g.curGuideHeadID, 10100);
  // 10500 was queued first, and its sort value 10 is below the 20 of 10200, yet 10200 leads: the
  // queue is ordered by chain id, not by the sort column. The repeated 105 trigger neither adds a
  // second entry nor moves the first.
  EXPECT_EQ(g.prepareGuide, (Ids{10200, 10500}));
  // The chain ends with no home screen in front: the queue waits for the next queueing.
  FinishStep();
  EXPECT_FALSE(g.Guiding);
  EXPECT_EQ(g.prepareGuide, (Ids{10200, 10500}));
  g.AddPrepareGuide(10100, true);  // complete: changes nothing, starts nothing
  EXPECT_FALSE(g.Guiding);
  // An explicit start takes the front of the queue, so 10200 runs before 10500.
  g.StartPrepareGuide();
  EXPECT_EQ(g.curGuideHeadID, 10200);
}

TEST_F(Guide, AFollowUpChainStartsAtOnceWhenItsPredecessorEnds) {
  GuideManager& g = Start(Rows({Chain(10100, 1, "finish_level;101"), Chain(10200, 10, "guide_end;10100")}));
  EventManager::Dispatch(EventName::finish_level, std::make_shared<StringArg>("101"));
  // Ending 10100 sends guide_end with its head id, which is the key 10200 is registered under, so
  // the follower starts inside this same call.
  FinishStep();
  EXPECT_EQ(ended, (Ids{10100}));
  EXPECT_TRUE(g.Guiding);
  EXPECT_EQ(g.curGuideHeadID, 10200);
}

TEST_F(Guide, WithTheTutorialSwitchedOffNoChainStarts) {
  // The switch stops the chain from starting but does not mark it complete.
  app->useGuide = false;
  GuideManager& g = Start(Rows({Chain(10100, 1, "finish_level;101")}));
  EventManager::Dispatch(EventName::finish_level, std::make_shared<StringArg>("101"));
  EXPECT_FALSE(g.Guiding);
  EXPECT_EQ(g.curGuideHeadID, 0);
  EXPECT_FALSE(GuideManager::IsGuideComplete(10100));
}

TEST_F(Guide, AStepWithFinishStoresTheChainBeforeItsEnd) {
  // The finish flag sits on the first of two hold steps, so completion is stored while 10102 still
  // has to be played.
  auto rows = Rows({{Row(10100, 1, "start", "finish_level;101"), Row(10101, 2, "hold", "", true), Row(10102, 3, "hold"),
                     Row(10103, 4, "end")},
                    Chain(10800, 10, "finish_main_task;101004")});
  GuideManager& g = Start(rows);
  EventManager::Dispatch(EventName::finish_level, std::make_shared<StringArg>("101"));
  FinishStep();  // the step with finish
  EXPECT_EQ(SecurePrefs::GetString("completeGuideData"), "10100,");
  EXPECT_TRUE(g.Guiding);
  EXPECT_EQ(g.currentID, 10102);
  FinishStep();
  EXPECT_FALSE(g.Guiding);
  // The end is announced once, when the chain reaches its end row, although completion was stored
  // a step earlier.
  EXPECT_EQ(ended, (Ids{10100}));

  // A step type without an action ends the chain, incomplete, instead of holding the tutorial.
  g.guideAction->guideAction.erase("hold");
  auto* room = GameObject::Create("RoomView")->AddComponent<FakeRoom>();
  LiveView<IRoomView>::Set(room);
  // This event carries the task as an integer, which still matches the textual key 101004 of the
  // start row.
  EventManager::Dispatch(EventName::finish_main_task, std::make_shared<IntArg>(101004));
  EXPECT_EQ(room->pauses, 1);  // the character stops before the chain is queued
  EXPECT_TRUE(engine::Log::Contains("not find guide eventType:hold,id=10801"));
  EXPECT_FALSE(g.Guiding);
  EXPECT_EQ(g.curGuideHeadID, 0);
  EXPECT_FALSE(GuideManager::IsGuideComplete(10800));
}

TEST_F(Guide, ChainTenThreeHundredWaitsForTheStreetAnimation) {
  // daily_bonus (1;102), mail (1;105) and street (2;101;101012) unlocked.
  Won(102);
  Won(105);
  SecurePrefs::SetString("taskProgress101", "101012,");
  // Follows the wins and the task progress so that the unlock state reflects them.
  FeatureManager::Init();
  GuideManager& g = Start(Rows({Chain(10200, 1, "finish_level;101"), Chain(10300, 10, "guide_end;10200")}));
  EventManager::Dispatch(EventName::finish_level, std::make_shared<StringArg>("101"));
  FinishStep();
  // 10200 has ended, yet its follower is held back, unlike an ordinary follow-up chain, which
  // starts at once. The mail unlock does not release it either; the street unlock does.
  EXPECT_FALSE(g.Guiding);
  EventManager::Dispatch(EventName::finish_feature_unlock, std::make_shared<StringArg>("mail"));
  EXPECT_FALSE(g.Guiding);
  EventManager::Dispatch(EventName::finish_feature_unlock, std::make_shared<StringArg>("street"));
  EXPECT_EQ(g.curGuideHeadID, 10300);
}

TEST_F(Guide, ChainTenThreeHundredWaitsForTheSignInViewWhileTheMailboxIsLocked) {
  Won(102);
  FeatureManager::Init();
  GuideManager& g = Start(Rows({Chain(10200, 1, "finish_level;101"), Chain(10300, 10, "guide_end;10200")}));
  EventManager::Dispatch(EventName::finish_level, std::make_shared<StringArg>("101"));
  FinishStep();
  // Hidden views are told apart by their prefab path, so closing the mailbox does not release the
  // chain and closing the sign-in view does.
  EventManager::Dispatch(EventName::hide_view, std::make_shared<StringArg>("Prefab/View/Mail/MailView"));
  EXPECT_FALSE(g.Guiding);
  EventManager::Dispatch(EventName::hide_view, std::make_shared<StringArg>("Prefab/View/DailyBonus/DailyBonusView"));
  EXPECT_EQ(g.curGuideHeadID, 10300);
}

TEST_F(Guide, AtStartTheFollowerOfACompletedChainIsStoredCompleteWithoutRunning) {
  SecurePrefs::SetString("completeGuideData", "10100,");
  GuideManager& g = Start(Rows({Chain(10100, 1, "finish_level;101"), Chain(10200, 10, "guide_end;10100")}));
  // The predecessor is complete and will not run again, so its guide_end would never arrive to
  // start 10200. Start therefore stores the follower as complete and leaves its trigger
  // unregistered.
  EXPECT_TRUE(GuideManager::IsGuideComplete(10200));
  EXPECT_EQ(SecurePrefs::GetString("completeGuideData"), "10100,10200,");
  EXPECT_TRUE(g.GetTriggerDic("guide_end")->empty());
}

TEST_F(Guide, InterruptedLevelChainsAreRepairedAtStart) {
  auto rows = Rows({Chain(16200, 1, "finish_level;103"), Chain(16000, 10, "guide_break;16200"),
                    Chain(15700, 20, "finish_level;104"), Chain(15900, 30, "guide_break;15700"),
                    Chain(10400, 40, "finish_level;101"), Chain(10450, 50, "guide_break;10400"),
                    Chain(10500, 60, "finish_level;102"), Chain(10550, 70, "guide_break;10500")});
  Won(101);  // 10400 was interrupted: its repair runs at the next start
  Won(103);
  Won(104);
  // 10500's level was never won, so it never started.
  GuideManager& g = Start(rows);
  // A chain is listed when its level is won but its completion is not stored. The list follows the
  // order of the rows, not of the ids, and 10500 is absent because level 102 has no win.
  EXPECT_EQ(g.guideTrigger->breakGuides, (Ids{16200, 15700, 10400}));

  // With the sign-in date stored, 15700 and its repair are complete; with 101004 done, 16200 too.
  engine::PlayerPrefs::SetString("DailyBonusDate", "01/01/2025 00:00:00");
  SecurePrefs::SetString("taskProgress101", "101001,101004,");
  // Starting again on the same stored data plays the part of the next launch.
  GuideManager& again = Start(rows);
  EXPECT_EQ(again.guideTrigger->breakGuides, (Ids{10400}));
  // 10100 is marked complete as well, although this table has no row for it.
  for (int id : {15700, 15900, 16000, 16200, 10100}) EXPECT_TRUE(GuideManager::IsGuideComplete(id)) << id;

  // The launch-order queue sends the interrupted chain; its repair runs and completes both.
  EventManager::Dispatch(EventName::guide_break, std::make_shared<IntArg>(10400));
  EXPECT_EQ(again.curGuideHeadID, 10450);
  FinishStep();
  EXPECT_TRUE(GuideManager::IsGuideComplete(10450));
  EXPECT_TRUE(GuideManager::IsGuideComplete(10400));
}
