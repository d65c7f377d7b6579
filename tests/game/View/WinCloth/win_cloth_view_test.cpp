/*
 * Drives the win popup through simulated seconds and checks what it shows, when it reports its
 * collapse and when it closes. The fixture registers listeners before a view is opened; each test
 * opens the popup, advances the scene clock, then reads the view's fields, the collected events
 * and the stored count. That stored count decides how a showing ends: a first one stays as a small
 * badge, a third one closes by itself. The spotlight table needs no scene, because it calls a
 * static function.
 */
#include <gtest/gtest.h>

#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/WinCloth/WinClothView.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/View/view_shots.h"

namespace {

struct WinCloth : ::testing::Test {
  viewtest::ShotScene scene;
  std::vector<int> collapsed;
  int countChanges = 0;
  void SetUp() override {
    auto* owner = engine::GameObject::Create("l");
    // Both listeners must be in place before Show(): the count-change event is dispatched while
    // the view opens, and the first test expects it with no frame run in between.
    EventManager::AddListener(
        EventName::hide_win_cloth_view, [this](ArgPtr a) { collapsed.push_back(ArgAs<IntArg>(a)->value); }, owner);
    EventManager::AddListener(
        "save_win_cloth_countChange", [this](ArgPtr) { ++countChanges; }, owner);
  }
  // Runs no frames, so the caller still sees the starting state, such as a slider fill of 0,
  // before the animation moves it.
  WinClothView* Show() {
    ViewManager::OpenView(WinClothView::kPath);
    return WinClothView::Inst;
  }
};

TEST_F(WinCloth, TheFirstShowingFillsAThirdAndEndsAsABadge) {
  WinClothView* view = Show();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(engine::SecurePrefs::GetInt(WinClothView::kCountKey), 1);
  EXPECT_EQ(countChanges, 1);
  EXPECT_FLOAT_EQ(view->img_room_slider->fillAmount(), 0);
  EXPECT_FLOAT_EQ(view->img_progress_finish[0]->rectTransform()->sizeDelta().x, 23);
  EXPECT_FALSE(view->img_progress_finish[1]->gameObject()->activeSelf());
  scene.Seconds(1.2f);
  scene.Save("win_progress");
  EXPECT_NEAR(view->img_room_slider->fillAmount(), 0.33f, 0.01f);
  EXPECT_NEAR(view->img_progress_finish[0]->rectTransform()->sizeDelta().x, 100, 0.5f);
  // TextPixels steps the scene itself, so a few frames pass here on top of the 1.2 s; the collapse
  // at 1.8 s is still well ahead.
  EXPECT_GT(scene.TextPixels(view->txt_desc), 100);
  EXPECT_TRUE(collapsed.empty());
  scene.Seconds(1.3f);  // collapsed at 1.8 s
  EXPECT_EQ(collapsed, (std::vector<int>{101001}));
  EXPECT_NEAR(view->obj_parent_progress_rt->anchoredPosition().x, -255, 0.5f);
  EXPECT_NEAR(view->obj_parent_progress_rt->localScale().x, 0.3f, 0.01f);
  EXPECT_TRUE(ViewManager::IsOpenView(WinClothView::kPath));
  EXPECT_TRUE(scene.input->activeSelf());

  // The badge expands on a tap and collapses again 1.3 s later.
  view->ResetObj(true);
  scene.Seconds(0.6f);
  EXPECT_NEAR(view->obj_parent_progress_rt->localScale().x, 1, 0.01f);
  // Had this second call restarted the 1.3 s wait, only 0.8 s of it would have run at the size
  // check below. Counted from the first tap, 0.6 + 0.8 = 1.4 s have passed, so the second collapse
  // is in.
  view->ResetObj(true);  // already expanded: nothing
  scene.Seconds(0.8f);
  EXPECT_EQ(collapsed.size(), 2u);
}

TEST_F(WinCloth, TheThirdShowingFliesAwayAndHides) {
  // Opening the view adds one to the stored count, so a stored 2 makes this the third showing and
  // 3 is read back at the end.
  engine::SecurePrefs::SetInt(WinClothView::kCountKey, 2);
  WinClothView* view = Show();
  scene.Seconds(0.7f);
  EXPECT_NEAR(view->img_room_slider->fillAmount(), 0.66f, 0.3f);
  scene.Seconds(1.2f);
  EXPECT_EQ(collapsed.size(), 1u);
  EXPECT_TRUE(ViewManager::IsOpenView(WinClothView::kPath));
  // Brings the total to 2.5 s: the popup is still open at 1.9 s, after its collapse event, and
  // closed by now.
  scene.Seconds(0.6f);
  EXPECT_FALSE(ViewManager::IsOpenView(WinClothView::kPath));
  EXPECT_EQ(engine::SecurePrefs::GetInt(WinClothView::kCountKey), 3);
  EXPECT_NEAR(view->img_room_slider->fillAmount(), 0.99f, 0.01f);
}

TEST(WinClothSpot, TheSpotlightRotationFollowsTheSidesOfTheCharacter) {
  struct Case {
    float dx, dy, offset, rotation;
  };
  // With dx 0 the offset drops out, leaving 0 or 180. On the diagonals it shifts the angle: (-1,
  // 1) with -67 gives -67 - 45 = -112, and (1, 1) with -75 gives 45 + 75 = 120.
  const Case cases[] = {{-1, 1, -67, -67 - 45}, {-1, 0, -67, 67},     {-1, -1, -67, 45 - 67}, {0, 1, -67, 0},
                        {0, -1, -67, 180},      {1, 1, -75, 45 + 75}, {1, 0, -75, 0},         {1, -1, -75, -45 + 75}};
  for (const Case& c : cases)
    EXPECT_NEAR(WinClothView::SpotRotation(c.dx, c.dy, c.offset), c.rotation, 0.01f) << c.dx << "," << c.dy;
}

}  // namespace

TEST_F(WinCloth, TheBadgeGoesWithTheSettlement) {
  // As ViewManager announces the settlement's hide (the next song, a replay, the way home).
  auto settlementHidden = [] {
    EventManager::Dispatch(EventName::hide_view, std::make_shared<StringArg>(ViewType::SettlementView));
  };
  WinClothView* view = Show();
  scene.Seconds(1.9f);
  ASSERT_TRUE(ViewManager::IsOpenView(WinClothView::kPath));  // the badge
  settlementHidden();
  EXPECT_FALSE(ViewManager::IsOpenView(WinClothView::kPath));
  // The view counts as closed at once, but its object is only required to be inactive after this
  // short wait.
  scene.Seconds(0.4f);
  EXPECT_FALSE(view->gameObject()->activeSelf()) << "the badge is still drawn over the next song";
  EXPECT_EQ(collapsed.size(), 1u);

  // Hidden while the stage still plays: the stage ends (the tutorial waits for its collapse), then the
  // popup goes.
  Show();
  // 1.0 s falls before the collapse at 1.8 s, so the hide must wait; the next 1.0 s passes that
  // point, and both the event and the close follow.
  scene.Seconds(1.0f);
  settlementHidden();
  EXPECT_TRUE(ViewManager::IsOpenView(WinClothView::kPath));
  scene.Seconds(1.0f);
  EXPECT_EQ(collapsed.size(), 2u);
  EXPECT_FALSE(ViewManager::IsOpenView(WinClothView::kPath));

  // Another view's hide leaves the badge.
  Show();
  // This is the third Show() in the test, and a third showing closes by itself somewhere between
  // 1.9 s and 2.5 s. A longer wait would close the popup without any settlement event.
  scene.Seconds(1.9f);
  EventManager::Dispatch(EventName::hide_view, std::make_shared<StringArg>(ViewType::DailyBonusView));
  EXPECT_TRUE(ViewManager::IsOpenView(WinClothView::kPath));
}
