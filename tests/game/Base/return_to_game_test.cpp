#include <gtest/gtest.h>

#include "AdditionalFunctions/StaticUtlis.h"
#include "Base/AppManager.h"
#include "View/PianoGame/PausePanel.h"
#include "View/Shop/ShopManager.h"
#include "game/View/services_scene.h"

namespace {
struct ReturnToGame : ::testing::Test {
  svctest::ServicesScene scene;
  PausePanel* Panel() { return PausePanel::Get(); }
  bool PanelOpen() { return Panel() && Panel()->gameObject()->activeSelf(); }
};
}  // namespace

TEST_F(ReturnToGame, NativeAdThenResumeAndNothingAgainWithinThreeSeconds) {
  ASSERT_NE(Panel(), nullptr);
  scene.app()->OnReturnToGame("");
  EXPECT_TRUE(PanelOpen());
  EXPECT_FALSE(Panel()->canClick);  // held while the ad shows
  scene.Step(60);                   // the ad comes after 0.3 s of real time and closes at once
  EXPECT_TRUE(Panel()->canClick);
  EXPECT_FALSE(PanelOpen());  // the ad's close resumed the game
  engine::DateTime closed = scene.app()->showNativeTime;
  EXPECT_GT(closed, engine::DateTime(2000, 1, 1));

  scene.Step(60);  // under 3 s after the ad closed: nothing
  scene.app()->OnReturnToGame("");
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(scene.app()->showNativeTime, closed);

  scene.Step(150);  // past 3 s: the pause menu and another ad
  scene.app()->OnReturnToGame("");
  EXPECT_TRUE(PanelOpen());
  EXPECT_FALSE(Panel()->canClick);
  scene.Step(60);
  EXPECT_GT(scene.app()->showNativeTime, closed);
}

TEST_F(ReturnToGame, MonthlyCardResumesAtOnceWithoutAnAd) {
  ShopManager::Init();
  ShopManager::inst->MonthlyDays = 5;
  engine::DateTime before = scene.app()->showNativeTime;
  scene.app()->OnReturnToGame("");
  EXPECT_TRUE(Panel()->canClick);
  scene.Step(240);
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(scene.app()->showNativeTime, before);  // unchanged without an ad
}
