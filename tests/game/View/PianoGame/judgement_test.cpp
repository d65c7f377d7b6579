// The judgement of a press: bands, points, holds held over time and released early.
#include <gtest/gtest.h>

#include <cmath>

#include "View/PianoGame/SliderClick.h"
#include "game/View/PianoGame/play_scene.h"

using playtest::Note;

TEST(JudgementBands, TapsAndHoldHeads) {
  const float sW = 180, sH = 360;
  struct Case {
    bool hold;
    float d, c;
    const char* result;
    int points;
  };
  const Case cases[] = {
      {false, 0.5f * sH, 0, "perfect", 10},
      {false, 0.5f * sH + 0.01f, 0, "great", 8},
      {false, 0.75f * sH, 0, "great", 8},
      {false, 0.75f * sH + 0.01f, 0, "good", 5},
      {false, 5 * sH, 0, "good", 5},  // a touch on a tile is never a miss
      {true, 0.75f * sH, 0.75f * sW, "perfect", 5},
      {true, 0.75f * sH, 0.8f * sW, "great", 3},
      {true, 0.2f * sH, -0.8f * sW, "great", 3},
      {true, 1.75f * sH, 0, "great", 3},
      {true, 1.75f * sH + 0.01f, 0, "good", 1},
  };
  for (const Case& k : cases) {
    SliderClick::Judgement j =
        k.hold ? SliderClick::JudgeHoldHead(k.d, k.c, sW, sH, 0, false) : SliderClick::JudgeTap(k.d, sH, 0, false);
    EXPECT_STREQ(j.result, k.result) << "d=" << k.d << " c=" << k.c;
    EXPECT_EQ(j.points, k.points) << "d=" << k.d << " c=" << k.c;
    EXPECT_FALSE(j.boosterUsed);
  }
  // Booster 102 makes any hit perfect; a bonus tile adds 10.
  SliderClick::Judgement j = SliderClick::JudgeTap(sH, sH, 10, true);
  EXPECT_STREQ(j.result, "perfect");
  EXPECT_EQ(j.points, 20);
  EXPECT_TRUE(j.boosterUsed);
  EXPECT_EQ(SliderClick::JudgeHoldHead(0, 0, sW, sH, 10, false).points, 15);
}

namespace {
struct Presses : ::testing::Test {
  playtest::PlayScene scene;
  PianoGameView* v = nullptr;
  void SetUp() override { v = scene.Open(9901); }

  // Steps until a tile of this chart time is in play, then until the press at its ideal moment.
  SliderClick* Await(float chartSeconds) {
    SliderClick* tile = nullptr;
    for (int i = 0; i < 60 * 20 && !tile; ++i) {
      scene.Step();
      for (SliderClick* s : scene.Tiles())
        if (std::fabs(s->startTime - chartSeconds) < 1e-4f) tile = s;
    }
    EXPECT_NE(tile, nullptr);
    float travel = v->min_speed / 60;
    for (int i = 0; tile && i < 60 * 20; ++i) {
      float d = scene.Distance(tile);
      float next = std::fabs(scene.Pos(tile) - travel - v->decisionLinePosY - 0.25f * v->sliderHeight);
      if (d <= next && scene.Pos(tile) < v->height) break;
      scene.Step();
    }
    return tile;
  }
};
}  // namespace

TEST_F(Presses, ATapAtItsMomentIsPerfect) {
  scene.Load({{1000, "light"}, {1500, "light"}, {2000, "light"}}, 6);
  scene.Start();
  SliderClick* tile = Await(1.5f);
  ASSERT_NE(tile, nullptr);
  int id = scene.Press(tile);
  scene.Step();
  scene.Release(id, scene.Screen(tile));
  scene.Step();
  EXPECT_TRUE(tile->clicked);
  EXPECT_EQ(scene.Bar().perfectCount, 1);
  EXPECT_EQ(scene.Bar().point, 10);
  EXPECT_EQ(scene.Bar().PerfectCombo(), 1);
  EXPECT_EQ(scene.Bar().lastStr, "perfect");
  // Touching it again does nothing.
  int again = scene.Press(tile);
  scene.Step();
  scene.Release(again, scene.Screen(tile));
  scene.Step();
  EXPECT_EQ(scene.Bar().point, 10);
}

TEST_F(Presses, AHoldEarnsAPointEveryTenthOfASecond) {
  // A 2 s hold, then two taps a second apart (which set the speed).
  scene.Load({{1000, "tag01"}, {3000, "tag02"}, {4000, "light"}, {5000, "light"}}, 8);
  scene.Start();
  SliderClick* hold = Await(1.0f);
  ASSERT_NE(hold, nullptr);
  ASSERT_TRUE(hold->IsHold());
  int id = scene.Press(hold);
  scene.Step();
  ASSERT_TRUE(hold->press);
  int head = scene.Bar().point;
  EXPECT_EQ(head, 5);
  scene.Seconds(1.0f);
  int gained = scene.Bar().point - head;
  EXPECT_GE(gained, 9);
  EXPECT_LE(gained, 10);
  // Held to its end it stops on its own and keeps the perfect combo.
  for (int i = 0; i < 180 && hold->press; ++i) scene.Step();
  EXPECT_FALSE(hold->press);
  scene.Release(id, scene.Screen(hold));
  scene.Step();
  EXPECT_EQ(scene.Bar().PerfectCombo(), 1);
  EXPECT_NEAR(scene.Bar().point, hold->point, 0);
}

TEST_F(Presses, ReleasingAHoldEarlyBreaksThePerfectCombo) {
  scene.Load({{1000, "tag01"}, {3000, "tag02"}, {4000, "light"}, {5000, "light"}}, 8);
  scene.Start();
  SliderClick* hold = Await(1.0f);
  ASSERT_NE(hold, nullptr);
  int id = scene.Press(hold);
  scene.Step();
  EXPECT_EQ(scene.Bar().PerfectCombo(), 1);
  scene.Seconds(0.3f);
  scene.Release(id, scene.Screen(hold));
  scene.Step();
  EXPECT_FALSE(hold->press);
  EXPECT_EQ(scene.Bar().PerfectCombo(), 0);
  EXPECT_EQ(scene.Bar().perfectCount, 1);  // no judgement is counted for the release
  EXPECT_EQ(scene.Bar().missCount, 0);
}

TEST_F(Presses, AKeyPressOnAHoldPassesTheTouchTestAndStartsAheadOfTheLane) {
  scene.Load({{1000, "tag01"}, {3000, "tag02"}, {4000, "light"}, {5000, "light"}}, 8);
  scene.Start();
  SliderClick* hold = Await(1.0f);
  ASSERT_NE(hold, nullptr);
  hold->HandleSliderClick(nullptr);
  EXPECT_EQ(scene.Bar().lastStr, "perfect");
  EXPECT_FLOAT_EQ(hold->addlength, 1.5f * v->sliderWidth);
}
