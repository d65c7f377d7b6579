// Quick re-presses of one lane: a release and a new press within one frame are a new press, for the
// lane keys and for a finger alike, so fast repeated notes can be played.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "View/PianoGame/ControlByKeyboard.h"
#include "game/View/PianoGame/overlay_scene.h"
#include "game/View/PianoGame/play_bot.h"

namespace {

constexpr engine::KeyCode kLaneKeys[4] = {engine::KeyCode::A, engine::KeyCode::S, engine::KeyCode::D,
                                          engine::KeyCode::F};

struct QuickPresses : ::testing::Test {
  overlaytest::OverlayScene scene;
  playtest::PlayBot bot;
  PianoGameView* v = nullptr;

  void SetUp() override {
    scene.EnterGame(104);  // keyboard play is on while the prepare overlay is there
    v = scene.view;
    ASSERT_TRUE(ControlByKeyboard::Active());
    // Taps a quarter of a second apart: each lane soon holds several.
    std::vector<playtest::Note> notes;
    for (int t = 1000; t <= 6000; t += 250) notes.push_back({t, "light"});
    scene.Load(notes, 9);
    scene.Start();
  }
  int Judged() {
    const StarLinePanel& bar = scene.Bar();
    return bar.perfectCount + bar.greatCount + bar.goodCount;
  }
  // Steps, with a player touching every other tile at its moment, until the first tile of some lane
  // is at its moment with the next tile of that lane on screen behind it.
  int LaneReadyForTwo() {
    for (int i = 0; i < 60 * 20; ++i) {
      for (int lane = 0; lane < 4; ++lane) {
        auto& queue = v->SlidersDictionary[static_cast<size_t>(lane)];
        if (queue.size() < 2 || !queue[0].Get() || !queue[1].Get() || queue[0]->clicked) continue;
        if (scene.Distance(queue[0].Get()) < 0.5f * v->sliderHeight && scene.Pos(queue[1].Get()) < v->height)
          return lane;
      }
      bot.BeforeFrame();
      scene.Step();
    }
    ADD_FAILURE() << "no lane with two tiles came";
    return 0;
  }
  std::vector<SliderClick*> FirstTwo(int lane) {
    auto& queue = v->SlidersDictionary[static_cast<size_t>(lane)];
    return {queue[0].Get(), queue[1].Get()};
  }
};

}  // namespace

TEST_F(QuickPresses, KeyPressReleasePressWithinOneFrameTakesTwoTiles) {
  int lane = LaneReadyForTwo();
  std::vector<SliderClick*> tiles = FirstTwo(lane);
  int before = Judged();
  engine::Input::InjectKeyDown(kLaneKeys[lane]);
  engine::Input::InjectKeyUp(kLaneKeys[lane]);
  engine::Input::InjectKeyDown(kLaneKeys[lane]);
  scene.Step();
  EXPECT_TRUE(tiles[0]->clicked);
  EXPECT_TRUE(tiles[1]->clicked);
  EXPECT_EQ(Judged() - before, 2);
  EXPECT_EQ(scene.Bar().missCount, 0);
}

TEST_F(QuickPresses, AHeldKeyReleasedAndPressedAgainWithinOneFrameTakesTheNextTile) {
  int lane = LaneReadyForTwo();
  std::vector<SliderClick*> tiles = FirstTwo(lane);
  int before = Judged();
  engine::Input::InjectKeyDown(kLaneKeys[lane]);
  scene.Step();
  ASSERT_TRUE(tiles[0]->clicked);
  engine::Input::InjectKeyUp(kLaneKeys[lane]);
  engine::Input::InjectKeyDown(kLaneKeys[lane]);
  scene.Step();
  EXPECT_TRUE(tiles[1]->clicked);
  EXPECT_EQ(Judged() - before, 2);
}

namespace {
// A finger on the first of the two tiles, then lifted and put on the second within one frame.
void FingerTwice(QuickPresses& t, bool downInAnEarlierFrame) {
  int lane = t.LaneReadyForTwo();
  std::vector<SliderClick*> tiles = t.FirstTwo(lane);
  int before = t.Judged();
  engine::Input::InjectPointerDown(1, t.scene.Screen(tiles[0]));
  if (downInAnEarlierFrame) {
    t.scene.Step();
    ASSERT_TRUE(tiles[0]->clicked);
  }
  engine::Input::InjectPointerUp(1, t.scene.Screen(tiles[0]));
  engine::Input::InjectPointerDown(1, t.scene.Screen(tiles[1]));
  t.scene.Step();
  EXPECT_TRUE(tiles[0]->clicked);
  EXPECT_TRUE(tiles[1]->clicked);
  EXPECT_EQ(t.Judged() - before, 2);
  EXPECT_EQ(t.scene.Bar().missCount, 0);
}
}  // namespace

TEST_F(QuickPresses, AFingerLiftedAndPressedAgainWithinOneFrameTakesTheNextTile) { FingerTwice(*this, true); }

TEST_F(QuickPresses, AFingerPressedReleasedAndPressedWithinOneFrameTakesTwoTiles) { FingerTwice(*this, false); }
