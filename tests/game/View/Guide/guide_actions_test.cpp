/*
 * Feeds short tutorial chains to the guide manager and checks how their steps wait, go on or give
 * up. A test builds a chain, starts it, fires trigger 101 and then reads the manager's state along
 * with the views, events or log lines the steps left behind. Two endings must be told apart: a
 * chain that ran through is recorded as complete under its head id, while one stopped by a step
 * that cannot run frees the guide without that record. Loops use a new head id per case, so an
 * earlier result cannot answer for a later one.
 */
#include <gtest/gtest.h>

#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Feature/FeatureUnlockView.h"
#include "View/MainTask/MainTask.h"
#include "View/Room/RoomManager.h"
#include "engine/device/log.h"
#include "engine/loop/time.h"
#include "game/View/Guide/guide_scene.h"

using guidetest::Chain;
using guidetest::Row;

namespace {

struct GuideActions : ::testing::Test {
  guidetest::GuideScene scene;
};

TEST_F(GuideActions, WaitEventMatchesItsValue) {
  struct Case {
    const char* wait;
    const char* event;
    ArgPtr arg;
    bool done;
  };
  // A full view path satisfies its short name, and the number 101 satisfies "101" where 102 does
  // not. An event with no argument, or with a BoolArg, completes the step whatever value the row
  // asks for: false passes against "1".
  const Case cases[] = {
      {"hide_view;DailyBonusView", "hide_view", std::make_shared<StringArg>("Prefab/View/DailyBonus/DailyBonusView"),
       true},
      {"hide_view;DailyBonusView", "hide_view", std::make_shared<StringArg>("Prefab/View/Mail/MailView"), false},
      {"finish_main_task;101", "finish_main_task", std::make_shared<IntArg>(101), true},
      {"finish_main_task;101", "finish_main_task", std::make_shared<IntArg>(102), false},
      {"clean_room;x", "clean_room", nullptr, true},
      {"some_event;1", "some_event", std::make_shared<BoolArg>(false), true},
  };
  int head = 21000;
  for (const Case& c : cases) {
    GuideManager& g = scene.Start(Chain(head, 101, {{"wait_event", c.wait}}));
    scene.Trigger(101);
    // The chain must already stand on its waiting step, row 21001 in the first case, or the event
    // below would prove nothing.
    ASSERT_EQ(g.currentID, head + 1);
    EventManager::Dispatch(c.event, c.arg);
    EXPECT_EQ(GuideManager::IsGuideComplete(head), c.done) << c.wait;
    head += 100;
  }
}

TEST_F(GuideActions, AnOpenedViewIsHeardByTheWaitingStep) {
  // The step that opens the view comes before the one that waits for it, yet the chain must
  // complete without a second opening; otherwise it would wait for an event that has already gone
  // by.
  GuideManager& g = scene.Start(
      Chain(21100, 101, {{"open_view", "Prefab/View/Other/AlertView"}, {"wait_event", "open_view;AlertView"}}));
  scene.Trigger(101);
  EXPECT_TRUE(ViewManager::IsOpenView(ViewType::AlertView));
  EXPECT_TRUE(GuideManager::IsGuideComplete(21100));
  EXPECT_FALSE(g.Guiding);
}

TEST_F(GuideActions, WaitCountsScaledSeconds) {
  GuideManager& g = scene.Start(Chain(21200, 101, {{"wait", "0.5"}}));
  // With the time scale at 0, the two seconds below add nothing to the wait, so the full 0.5 s is
  // still to come afterwards.
  engine::Time::set_timeScale(0);
  scene.Trigger(101);
  scene.Seconds(2);
  EXPECT_TRUE(g.Guiding);
  engine::Time::set_timeScale(1);
  // 0.4 s falls short of the 0.5 s wait; the further 0.2 s makes 0.6 s and passes it.
  scene.Seconds(0.4f);
  EXPECT_TRUE(g.Guiding);
  scene.Seconds(0.2f);
  EXPECT_FALSE(g.Guiding);
}

TEST_F(GuideActions, DispatchHideAndFeatureStepsGoOnAtOnce) {
  std::string sent;
  EventManager::AddListener(
      "clean_room", [&sent](ArgPtr a) { sent = ArgAs<StringArg>(a)->value; }, engine::GameObject::Create("l"));
  // None of the three steps holds the chain. The text after the semicolon travels as the event's
  // string argument, and hiding a view that is not open logs a message but does not stop the steps
  // after it.
  GuideManager& g = scene.Start(Chain(
      21300, 101,
      {{"dispatch_event", "clean_room;101"}, {"hide_view", "Prefab/View/Mail/MailView"}, {"feature_unlock", "shop"}}));
  scene.Trigger(101);
  EXPECT_EQ(sent, "101");
  EXPECT_TRUE(engine::Log::Contains("openViewList not find Prefab/View/Mail/MailView"));
  EXPECT_TRUE(ViewManager::IsOpenView(FeatureUnlockView::kPath));  // not waited for
  EXPECT_TRUE(GuideManager::IsGuideComplete(21300));
  EXPECT_FALSE(g.Guiding);
}

TEST_F(GuideActions, StepsThatCannotRunEndTheirChainInsteadOfHoldingIt) {
  struct Case {
    const char* type;
    const char* arg;
    const char* log;
  };
  // The last column is a piece of the expected log message. The first force_click_button row has
  // three fields where five are needed; the second has all five but names a button that does not
  // exist.
  const Case cases[] = {
      {"no_such_step", "", "not find guide eventType:no_such_step"},
      {"force_click_button", "TaskPanel;TaskPanel/btn_buy;1", "needs five fields"},
      {"force_click_button", "TaskPanel;TaskPanel/nothing;1;B;--", "is missing"},
      {"wait", "soon", "wait needs seconds"},
      // An endless or backward wait held the chain, and every chain queued behind it.
      {"wait", "inf", "wait needs seconds from 0 to 60, not \"inf\""},
      {"wait", "nan", "wait needs seconds"},
      {"wait", "-1", "wait needs seconds"},
      {"wait", "1e30", "wait needs seconds"},
      // A reply with a stray field led to the next reply's word as a row.
      {"select_reply", "GuideReply_10201_1;x;21401/GuideReply_10201_2;21401",
       "(select_reply) refused: a reply needs a word and a row id, not \"GuideReply_10201_1;x;21401\""},
      {"select_reply", "GuideReply_10201_1", "a reply needs a word and a row id"},
      {"dialogue", "Player;待机;GuideTalk_10100_1; ", "a dialogue line is empty"},
      {"wait_event", ";101", "the step needs an event name"},
      {"open_view", " ", "the step needs a view or feature name"},
      {"role_anim", "happy", "no room for the character's animation"},
      {"focusing_role", "", "no room for the camera"}};
  int head = 21400;
  for (const Case& c : cases) {
    // Several cases expect the same text, such as "wait needs seconds", so a line left over from
    // an earlier case would let a silent one pass.
    engine::Log::Clear();
    GuideManager& g = scene.Start(Chain(head, 101, {{c.type, c.arg}}));
    scene.Trigger(101);
    scene.Seconds(0.3f);  // past the input block of an opened overlay
    EXPECT_TRUE(engine::Log::Contains(c.log)) << c.type;
    EXPECT_FALSE(g.Guiding) << c.type;
    EXPECT_EQ(g.curGuideHeadID, 0);
    // The chain is dropped, not finished: no head is running, yet this one is not recorded as
    // complete.
    EXPECT_FALSE(GuideManager::IsGuideComplete(head));
    EXPECT_FALSE(ViewManager::IsOpenView(ViewType::GuideView));
    // The buttons work again.
    int before = scene.buyClicks;
    // A real tap shows that neither an overlay nor an input block was left over the panel.
    scene.Tap(scene.At("TaskPanel/btn_buy"));
    EXPECT_EQ(scene.buyClicks, before + 1) << c.type;
    head += 100;
  }
}

TEST_F(GuideActions, TheNextChapterRoomKeepsTheTaskChainWhileTasksAreOpen) {
  MainTask::Init();
  RoomManager::Init();
  RoomManager::inst->SetChapter(101);
  // The test depends on open tasks in chapter 101: they are why the room shown moves on to 102
  // while the task chain stays at 101.
  ASSERT_GT(MainTask::inst->GetTaskCount(), 0);
  GuideManager& g = scene.Start(Chain(21500, 101, {{"change_chapter_room", ""}}));
  scene.Trigger(101);
  EXPECT_EQ(RoomManager::inst->shownChapter, 102);
  EXPECT_EQ(MainTask::inst->chapter, 101);
  // The step takes time: it still runs at 0.25 s and is over by 0.35 s.
  scene.Seconds(0.25f);
  EXPECT_TRUE(g.Guiding);
  scene.Seconds(0.1f);
  EXPECT_TRUE(GuideManager::IsGuideComplete(21500));
}

}  // namespace
