// Chains of the shipped tutorial table, each fed its trigger over the views it runs on.
#include <gtest/gtest.h>

#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Guide/DialogueView.h"
#include "View/Guide/GuideManager.h"
#include "View/WinCloth/WinClothView.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/Guide/guide_scene.h"
#include "game/View/Room/room_scene.h"

namespace {

TEST(GuideChains, AfterTheFirstWinThePopupShowsAndThenTheNextSongIsPointedAt) {
  guidetest::GuideScene scene;
  // The nodes recreate the path SettlementView/BottomBtn/nextlevel, which the tutorial's pointing
  // step needs to find under the canvas.
  auto* bottom = ViewKit::Node(
      ViewKit::Node(scene.canvas->transform(), "SettlementView", {0.5f, 0.5f}, {0, 0}, {720, 1280})->transform(),
      "BottomBtn", {0.5f, 0.5f}, {0, -540}, {720, 120});
  int next = 0;
  ViewKit::ButtonNode(bottom->transform(), "nextlevel", "Atlas/Common/btn_green", "", {0.5f, 0.5f}, {0, 0}, {300, 110})
      ->AddClick([&next] { ++next; });
  GuideManager::Init();  // the shipped table
  // The guide is initialised before this event, since the event is what sets off chain 10400.
  EventManager::Dispatch(EventName::finish_level, std::make_shared<StringArg>("101"));
  EXPECT_EQ(GuideManager::inst->curGuideHeadID, 10400);
  EXPECT_TRUE(ViewManager::IsOpenView(ViewType::WinClothView));
  EXPECT_EQ(engine::SecurePrefs::GetInt(WinClothView::kCountKey), 1);
  scene.Seconds(2.2f);  // the popup collapses into its badge
  EXPECT_EQ(GuideManager::inst->currentID, 10401);
  // Gives the newly opened overlay time to settle before the tap, which must both press the button
  // and finish the chain.
  scene.Seconds(0.3f);
  scene.Tap(scene.At("SettlementView/BottomBtn/nextlevel"));
  EXPECT_EQ(next, 1);
  EXPECT_TRUE(GuideManager::IsGuideComplete(10400));
  EXPECT_FALSE(GuideManager::inst->Guiding);
}

TEST(GuideChains, TheCleaningTaskSweepsTheRoomAndTheCharacterThanks) {
  roomtest::RoomScene scene;
  scene.app->useGuide = true;
  scene.Open(101);
  GuideManager::Init();
  // The finished task's id, 101005, selects chain 10900, whose cleaning step reaches the room at
  // once: the broom is already active before any time passes.
  EventManager::Dispatch(EventName::finish_main_task, std::make_shared<IntArg>(101005));
  EXPECT_EQ(GuideManager::inst->curGuideHeadID, 10900);
  EXPECT_TRUE(scene.view->Broom->gameObject()->activeSelf());  // "clean_room" reached the room
  // The dialogue is expected after the sweep, so the test lets 3.6 s go by first.
  scene.Seconds(3.6f);
  ASSERT_TRUE(ViewManager::IsOpenView(ViewType::DialogueView));
  EXPECT_EQ(DialogueView::inst->txt_name->text(), "Milo");
  scene.Seconds(3);
  // It takes two taps, a few frames apart, to get through the dialogue and complete the chain.
  scene.Tap({360, 900});
  scene.Step(3);
  scene.Tap({360, 900});
  EXPECT_TRUE(GuideManager::IsGuideComplete(10900));
  // Another chain may start as soon as this one ends, so the test asks that 10900 is no longer
  // running, not that the guide is idle.
  EXPECT_NE(GuideManager::inst->curGuideHeadID, 10900);
}

}  // namespace
