#include <gtest/gtest.h>

#include "Main/Currency.h"
#include "Tool/MonitoringTool.h"
#include "Tool/MyLogPanelCaller.h"
#include "engine/input/input.h"
#include "game/support/view_scene.h"

namespace {

struct DevOverlay : ::testing::Test {
  viewtest::ViewScene scene;
  MonitoringTool* tool = nullptr;
  void SetUp() override {
    Currency::Init();
    tool = engine::GameObject::Create("MonitoringTool", nullptr, false)->AddComponent<MonitoringTool>();
  }
  // A press and release at p, then `gap` seconds.
  void Press(engine::Vector2 p, float gap) {
    engine::Input::InjectPointerDown(0, p);
    scene.Step();
    engine::Input::InjectPointerUp(0, p);
    scene.Seconds(gap);
  }
};

constexpr engine::Vector2 kCorner{40, 1250};

TEST_F(DevOverlay, TenQuickCornerPressesAfterAFirstOpenIt) {
  scene.Seconds(1);
  for (int i = 0; i < 10; ++i) Press(kCorner, 0.3f);
  EXPECT_FALSE(tool->isshow);  // the first press only starts the count
  Press(kCorner, 0.3f);
  EXPECT_TRUE(tool->isshow);
  tool->Hide();
  EXPECT_EQ(tool->count, 0);
  // A press outside the corner, or a pause of 0.5 s, starts over.
  for (int i = 0; i < 6; ++i) Press(kCorner, 0.3f);
  Press({400, 600}, 0.3f);
  for (int i = 0; i < 9; ++i) Press(kCorner, 0.3f);
  EXPECT_FALSE(tool->isshow);
  scene.Seconds(0.6f);
  Press(kCorner, 0.3f);
  EXPECT_EQ(tool->count, 0);
}

TEST_F(DevOverlay, DeveloperActionsOnlyInDeveloperBuilds) {
  int before = Currency::GetAmount(1003);
  tool->AddMusicCoins();
  tool->WinSong();  // outside a song: nothing
  EXPECT_EQ(Currency::GetAmount(1003), before + (MonitoringTool::kDevActions ? 5000 : 0));
}

TEST_F(DevOverlay, LogButtonOpensTheViewerOnTheThirdPressWithinOneAndAHalfSeconds) {
  auto* caller = engine::GameObject::Create("Log", nullptr, false)->AddComponent<MyLogPanelCaller>();
  caller->Press(0);
  caller->Press(0.5);
  caller->Press(1.4);
  EXPECT_TRUE(caller->viewer->isShowing);
  caller->viewer->Hide();
  caller->Press(10);
  caller->Press(10.5);
  caller->Press(12);  // 2 s after the first: a new series
  EXPECT_FALSE(caller->viewer->isShowing);
  EXPECT_EQ(caller->hitCount, 1);
}

}  // namespace
