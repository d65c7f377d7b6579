/*
 * Runs one tutorial step at a time in an open room of chapter 101. Each test hands its step to
 * Start, which wraps it in a three-row chain and sets it off with an event. The test then lets
 * scene time pass where the step needs it and reads the result from GuideManager, the room view or
 * the dialogue view.
 */
#include <gtest/gtest.h>

#include "Config/GuideConfig.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "View/Guide/DialogueView.h"
#include "View/Guide/GuideManager.h"
#include "engine/ui/text.h"
#include "game/View/Room/room_scene.h"

namespace {

GuideConfig Row(int id, int sort, const std::string& type, const std::string& arg = "") {
  GuideConfig r;
  r.id = id;
  r.sort = sort;
  r.eventType = type;
  r.eventArg = arg;
  return r;
}

struct GuideRoom : ::testing::Test {
  roomtest::RoomScene scene;
  void SetUp() override {
    scene.app->useGuide = true;
    scene.Open(101);
  }
  // The step sits between a start row and an end row with consecutive sort values. The event's 101
  // matches the start row's argument, and it is sent only after Init has taken up the new rows.
  GuideManager& Start(const std::string& type, const std::string& arg) {
    GuideConfig::UseRows({Row(22000, 1, "start", "finish_level;101"), Row(22001, 2, type, arg), Row(22002, 3, "end")});
    GuideManager::Init();
    EventManager::Dispatch(EventName::finish_level, std::make_shared<StringArg>("101"));
    return *GuideManager::inst;
  }
};

TEST_F(GuideRoom, TheCharacterPlaysItsAnimationAndTheChainGoesOnWhenItEnds) {
  GuideManager& g = Start("role_anim", "happy");
  EXPECT_TRUE(g.Guiding);
  ASSERT_TRUE(scene.view->animTest->CurrentRigAnimState());
  const std::string state = scene.view->animTest->CurrentRigAnimState()->Name();
  // Either state passes, since the animation may still be in its lead-in when the test looks.
  EXPECT_TRUE(state == "happy" || state == "happy_start_tonoloop") << state;
  scene.Seconds(6);
  EXPECT_TRUE(GuideManager::IsGuideComplete(22000));
  EXPECT_FALSE(g.Guiding);
}

TEST_F(GuideRoom, TheCameraCentresOnTheCharacterAndTheRoomResumesAtTheEnd) {
  GuideManager& g = Start("focusing_role", "");
  EXPECT_TRUE(g.Guiding);
  EXPECT_TRUE(static_cast<bool>(g.FocusingAction));
  scene.Seconds(3);
  EXPECT_TRUE(GuideManager::IsGuideComplete(22000));
  EXPECT_FALSE(g.FocusingAction);
  EXPECT_FALSE(g.Guiding);
}

TEST_F(GuideRoom, TheChapterCharacterSpeaksUnderItsName) {
  Start("dialogue", "Animal;talk;GuideTalk_10100_1");
  DialogueView* view = DialogueView::inst;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->txt_name->text(), "Milo");
  EXPECT_FALSE(view->img_role->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(view->nameBG->anchoredPosition().x, 133.6f);
}

// Guiding also turns false when a chain is given up, so only the completion flag tells this from a
// normal end.
TEST_F(GuideRoom, AStateTheCharacterDoesNotHaveEndsTheChain) {
  GuideManager& g = Start("role_anim", "no_such_state");
  scene.Step(2);
  EXPECT_FALSE(g.Guiding);
  EXPECT_FALSE(GuideManager::IsGuideComplete(22000));
}

}  // namespace
