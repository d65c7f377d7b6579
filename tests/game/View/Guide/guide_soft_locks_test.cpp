// Steps that the screen around them can leave stranded: a dialogue or reply closed by another view,
// a forced click whose root lies in a closed view or whose view closes before its tap, a view opening
// while the player is to tap, and a chain queued behind another that ends on the home screen under its
// navigation bar.
#include <gtest/gtest.h>

#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Guide/DialogueView.h"
#include "View/Guide/GuideView.h"
#include "View/Guide/ReplyView.h"
#include "engine/device/log.h"
#include "engine/ui/canvas.h"
#include "game/View/Guide/guide_scene.h"

using guidetest::Chain;

namespace {

struct GuideSoftLocks : ::testing::Test {
  guidetest::GuideScene scene;
};

TEST_F(GuideSoftLocks, ADialogueOrReplyClosedByAnotherViewEndsItsChainAsInterrupted) {
  struct Case {
    const char* type;
    const char* arg;
    const char* view;
  };
  const Case cases[] = {{"dialogue", "Animal;talk;GuideTalk_10100_1", ViewType::DialogueView},
                        {"select_reply", "GuideReply_10201_1;21602/GuideReply_10201_2;21602", ViewType::ReplyView}};
  int head = 21600;
  for (const Case& c : cases) {
    engine::Log::Clear();
    GuideManager& g = scene.Start(Chain(head, 101, {{c.type, c.arg}}));
    scene.Trigger(101);
    scene.Step(2);
    ASSERT_TRUE(ViewManager::IsOpenView(c.view)) << c.type;
    // A combined opening (the home screen) hides every view, the tutorial's too.
    ViewManager::HideAllView(false);
    EXPECT_FALSE(g.Guiding) << c.type;
    EXPECT_EQ(g.curGuideHeadID, 0) << c.type;
    EXPECT_FALSE(GuideManager::IsGuideComplete(head)) << c.type;  // registered again at the next start
    EXPECT_TRUE(engine::Log::Contains("stays incomplete")) << c.type;
    head += 100;
  }
}

TEST_F(GuideSoftLocks, ADialogueThatEndsItselfStillMovesTheChainOn) {
  GuideManager& g = scene.Start(Chain(21800, 101, {{"dialogue", "Animal;talk"}}));
  scene.Trigger(101);
  scene.Seconds(0.3f);    // past the input block of the opening
  scene.Tap({360, 900});  // no lines: the first tap finishes it
  EXPECT_TRUE(GuideManager::IsGuideComplete(21800));
  EXPECT_FALSE(g.Guiding);
  EXPECT_FALSE(engine::Log::Contains("stays incomplete"));
}

TEST_F(GuideSoftLocks, AForcedClickInAClosedViewWaitsUntilTheViewIsShown) {
  scene.panel->SetActive(false);  // the control's screen is closed
  GuideManager& g =
      scene.Start(Chain(21900, 101, {{"force_click_button", "TaskPanel/btn_buy;TaskPanel/btn_buy;1;BL;--"}}));
  scene.Trigger(101);
  scene.Seconds(0.5f);
  EXPECT_TRUE(g.Guiding);
  EXPECT_FALSE(scene.panel->activeSelf());  // not opened behind the player's back
  EXPECT_FALSE(ViewManager::IsOpenView(ViewType::GuideView));
  scene.panel->SetActive(true);
  scene.Step(2);
  ASSERT_TRUE(ViewManager::IsOpenView(ViewType::GuideView));
  scene.Seconds(0.3f);
  scene.Tap(scene.At("TaskPanel/btn_buy"));
  EXPECT_EQ(scene.buyClicks, 1);
  EXPECT_TRUE(GuideManager::IsGuideComplete(21900));
}

// The control's screen closed by something else while the player is to tap it (the task list closed
// by the end of a task's room step): the step waits for it again and gives up in time, never leaving
// the player under a dark layer with a circle around nothing.
TEST_F(GuideSoftLocks, AForcedClickWhoseViewClosesBeforeItsTapWaitsForItAgainThenGivesUp) {
  for (bool reopened : {true, false}) {
    SCOPED_TRACE(reopened ? "the screen opens again" : "the screen stays closed");
    engine::Log::Clear();
    scene.panel->SetActive(true);
    const int head = reopened ? 22200 : 22300;
    GuideManager& g =
        scene.Start(Chain(head, 101, {{"force_click_button", "TaskPanel/btn_buy;TaskPanel/btn_buy;1;BL;--"}}));
    scene.Trigger(101);
    scene.Seconds(0.3f);
    ASSERT_TRUE(GuideView::Inst);
    ASSERT_TRUE(GuideView::Inst->t_riggui_circle->gameObject()->activeSelf());
    scene.panel->SetActive(false);
    scene.Step(2);
    EXPECT_TRUE(g.Guiding);
    EXPECT_FALSE(GuideView::Inst->t_riggui_circle->gameObject()->activeSelf());
    engine::Canvas* back = ViewManager::backCanvas();
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->gameObject()->activeSelf() && back->sortingOrder == 995);  // the screen is the player's
    scene.Tap(scene.At("btn_other"));
    EXPECT_EQ(scene.otherClicks, reopened ? 1 : 2);
    if (reopened) {
      scene.panel->SetActive(true);
      scene.Step(3);
      EXPECT_TRUE(GuideView::Inst->t_riggui_circle->gameObject()->activeSelf());
      scene.Seconds(0.3f);
      scene.Tap(scene.At("TaskPanel/btn_buy"));
      EXPECT_EQ(scene.buyClicks, 1);
      EXPECT_TRUE(GuideManager::IsGuideComplete(head));
      EXPECT_FALSE(engine::Log::Contains("stays incomplete"));
    } else {
      scene.Seconds(GuideAction::kRootWaitSeconds + 0.5f);
      EXPECT_FALSE(g.Guiding);
      EXPECT_EQ(g.curGuideHeadID, 0);
      EXPECT_FALSE(GuideManager::IsGuideComplete(head));
      EXPECT_TRUE(engine::Log::Contains("stays incomplete"));
      EXPECT_FALSE(ViewManager::IsOpenView(ViewType::GuideView));
    }
  }
}

TEST_F(GuideSoftLocks, TheNextForcedClickHidesThePointerUntilItsRootAppears) {
  GuideManager& g = scene.Start(Chain(22000, 101,
                                      {{"force_click_button", "TaskPanel;TaskPanel/btn_buy;1;BL;--"},
                                       {"force_click_button", "LatePanel;LatePanel/btn_late;1;BL;--"}}));
  scene.Trigger(101);
  scene.Seconds(0.3f);
  ASSERT_TRUE(GuideView::Inst);
  EXPECT_TRUE(GuideView::Inst->t_riggui_circle->gameObject()->activeSelf());
  scene.Tap(scene.At("TaskPanel/btn_buy"));
  EXPECT_EQ(g.currentID, 22002);
  // The overlay stays for the next click but circles nothing while its root is missing.
  EXPECT_TRUE(ViewManager::IsOpenView(ViewType::GuideView));
  EXPECT_FALSE(GuideView::Inst->t_riggui_circle->gameObject()->activeSelf());
  EXPECT_FALSE(GuideView::Inst->t_arrowParent->gameObject()->activeSelf());
  using namespace ViewKit;
  engine::GameObject* late = Node(scene.canvas->transform(), "LatePanel", {0.5f, 0.5f}, {0, -200}, {300, 200});
  int lateClicks = 0;
  ButtonNode(late->transform(), "btn_late", "Atlas/Common/btn_green", "", {0.5f, 0.5f}, {0, 0}, {180, 90})
      ->AddClick([&lateClicks] { ++lateClicks; });
  scene.Step(3);
  EXPECT_TRUE(GuideView::Inst->t_riggui_circle->gameObject()->activeSelf());
  engine::Vector3 circle = GuideView::Inst->t_riggui_circle->position();
  engine::Vector2 button = scene.At("LatePanel/btn_late");
  EXPECT_NEAR(circle.x, button.x, 1);
  EXPECT_NEAR(circle.y, button.y, 1);
  scene.Seconds(0.3f);
  scene.Tap(button);
  EXPECT_EQ(lateClicks, 1);
  EXPECT_TRUE(GuideManager::IsGuideComplete(22000));
}

TEST_F(GuideSoftLocks, AViewOpeningDuringAForcedClickDoesNotTakeTheDarkLayerAway) {
  GuideManager& g = scene.Start(Chain(22100, 101, {{"force_click_button", "TaskPanel;TaskPanel/btn_buy;1;BL;--"}}));
  scene.Trigger(101);
  scene.Seconds(0.3f);
  engine::Canvas* back = ViewManager::backCanvas();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->sortingOrder, 995);
  // The views put the shared layer where they want it (here: nowhere).
  ViewManager::ResetBackView();
  EXPECT_FALSE(back->gameObject()->activeSelf());
  scene.Step(2);
  EXPECT_TRUE(back->gameObject()->activeSelf());
  EXPECT_EQ(back->sortingOrder, 995);
  EXPECT_GT(ViewManager::backImage()->color().a, 0.5f);
  // Only the circled control answers.
  scene.Tap(scene.At("btn_other"));
  EXPECT_EQ(scene.otherClicks, 0);
  EXPECT_TRUE(g.Guiding);
  scene.Tap(scene.At("TaskPanel/btn_buy"));
  EXPECT_EQ(scene.buyClicks, 1);
  EXPECT_TRUE(GuideManager::IsGuideComplete(22100));
  // Afterwards the layer is the views' again.
  ViewManager::ResetBackView();
  scene.Step(2);
  EXPECT_FALSE(back->gameObject()->activeSelf());
}

}  // namespace
