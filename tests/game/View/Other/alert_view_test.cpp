/*
 * Plays the toast view against simulated time and checks its fade, its rise and its closing.
 * Messages go in through ViewManager, and a listener counts the hide events that come back out.
 * The toast lasts one second, and a new message starts that second again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Event/EventManager.h"
#include "Main/ViewManager.h"
#include "View/Other/AlertView.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/support/view_scene.h"

namespace {

struct Toast : ::testing::Test {
  viewtest::ViewScene scene;
  int hides = 0;
  void SetUp() override {
    // Hide events carry the path of the view concerned, so those of other views are left out of
    // the count.
    EventManager::AddListener(
        "hide_view",
        [this](ArgPtr a) {
          if (ArgAs<StringArg>(a)->value == AlertView::kPath) ++hides;
        },
        engine::GameObject::Create("l"));
  }
  static AlertView* View() { return dynamic_cast<AlertView*>(ViewManager::GetView(AlertView::kPath)); }
  static void Say(const std::string& s) { ViewManager::OpenView(AlertView::kPath, std::make_shared<StringArg>(s)); }
};

TEST_F(Toast, RisesFadesAndClosesAfterOneSecond) {
  Say("Hello");
  AlertView* v = View();
  EXPECT_EQ(v->text->text(), "Hello");
  EXPECT_FLOAT_EQ(v->rt->anchoredPosition().y, -200);
  scene.Seconds(0.25f);
  EXPECT_FLOAT_EQ(v->group->alpha, 1);  // fully visible from 0.2 s ...
  scene.Seconds(0.5f);
  EXPECT_FLOAT_EQ(v->group->alpha, 1);  // ... to 0.8 s
  EXPECT_GT(v->rt->anchoredPosition().y, -200);
  // 1.05 s in total, just past the end.
  scene.Seconds(0.3f);
  EXPECT_FALSE(ViewManager::IsOpenView(AlertView::kPath));
  EXPECT_EQ(hides, 1);
  EXPECT_FLOAT_EQ(v->rt->anchoredPosition().y, -200);
}

TEST_F(Toast, ASecondMessageRestartsAndClosesOnce) {
  Say("first");
  scene.Seconds(0.6f);
  Say("second");
  AlertView* v = View();
  EXPECT_EQ(v->text->text(), "second");
  EXPECT_FLOAT_EQ(v->rt->anchoredPosition().y, -200);
  // The first message would have ended at 1.0 s. This is 1.5 s, and the second, begun at 0.6 s,
  // ends at 1.6 s.
  scene.Seconds(0.9f);  // past the first message's end
  EXPECT_TRUE(ViewManager::IsOpenView(AlertView::kPath));
  EXPECT_EQ(hides, 0);
  scene.Seconds(0.2f);
  EXPECT_EQ(hides, 1);
}

}  // namespace
