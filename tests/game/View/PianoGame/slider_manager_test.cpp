#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/SliderManager.h"
#include "game/View/PianoGame/play_scene.h"

using playtest::Note;

namespace {

std::vector<Rhythm> Chart(const std::vector<Note>& notes) {
  std::vector<Rhythm> out;
  for (const Note& n : notes) out.emplace_back(static_cast<float>(n.time), n.key, 0, 0, engine::Vector3{});
  return out;
}

struct Lanes : ::testing::Test {
  playtest::PlayScene scene;
  SliderManager* f = nullptr;
  void SetUp() override {
    scene.Open(9901);  // a level no catalogue holds: nothing loads by itself
    f = SliderManager::Instance;
  }
  int LaneOf(engine::Vector3 p) { return scene.view->LaneOf(p.x); }
};

}  // namespace

TEST_F(Lanes, AnchorsAndDividersFollowTheViewSize) {
  PianoGameView* v = scene.view;
  EXPECT_FLOAT_EQ(v->width, 720);
  EXPECT_FLOAT_EQ(v->sliderWidth, 180);
  EXPECT_FLOAT_EQ(v->sliderHeight, 360);
  EXPECT_FLOAT_EQ(v->lightPerfectZone, 180);
  EXPECT_FLOAT_EQ(v->longPerfectZone, 270);
  EXPECT_FLOAT_EQ(v->decisionLinePosY, 0.29f * 1280);
  const float xs[] = {-270, -90, 90, 270};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v->raceLine[i].x, xs[i]);
    EXPECT_FLOAT_EQ(v->raceLine[i].y, 640 + 180);
  }
  ASSERT_EQ(v->raceLineRt.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(v->raceLineRt[i]->anchoredPosition().x, 180.f * (i + 1));
}

TEST_F(Lanes, SingleTilesNeverStepThreeTimesOneWay) {
  for (unsigned seed : {1u, 2u, 3u, 99u}) {
    f->random.seed(seed);
    f->raceLineIndex = 1;
    int prev = 1, run = 0, lastStep = 0, zeros = 0, ones = 0;
    for (int i = 0; i < 5000; ++i) {
      int from = f->raceLineIndex;
      int lane = LaneOf(f->CalculatePos(false, false));
      ASSERT_EQ(lane, from);  // the tile takes the lane the call began with
      int step = f->raceLineIndex - lane;
      ASSERT_TRUE(step == 1 || step == -1) << "from lane " << lane << " to " << f->raceLineIndex;
      run = step == lastStep ? run + 1 : 1;
      lastStep = step;
      ASSERT_LT(run, 3) << "three steps in one direction at draw " << i;
      if (lane == 1) (f->raceLineIndex == 0 ? zeros : ones)++;
      prev = lane;
    }
    (void)prev;
    // From lane 1 the next lane is 0 with probability 0.6 (before the run rule).
    EXPECT_GT(zeros, ones);
  }
}

TEST_F(Lanes, DoublesStandTwoLanesApart) {
  struct Case {
    int from, first, second;
  };
  for (Case c : {Case{3, 1, 3}, Case{2, 0, 2}, Case{1, 1, 3}, Case{0, 0, 2}}) {
    f->raceLineIndex = c.from;
    f->switchLessRL = 2;
    EXPECT_EQ(LaneOf(f->CalculatePos(true, false)), c.first);
    EXPECT_EQ(f->switchLessRL, 0);
    EXPECT_EQ(LaneOf(f->CalculatePos(false, false)), c.second);
  }
}

TEST_F(Lanes, CoinRowsTakeLanesTwoOneThreeZero) {
  f->raceLineIndex = 2;
  std::vector<int> lanes;
  for (int i = 0; i < 6; ++i) lanes.push_back(LaneOf(f->CalculatePos(false, true)));
  EXPECT_EQ(lanes, (std::vector<int>{2, 1, 3, 0, 2, 1}));
}

TEST_F(Lanes, CoinRowsLayEighteenRowsAndResetTheLane) {
  // Four frames after the opening: 36 to 72 coins in 18 rows above the coin layer's origin.
  scene.Step(4);
  int coins = 0;
  float top = 0;
  for (engine::Transform* t : scene.view->coinGroup->children())
    if (t->gameObject()->activeSelf()) {
      ++coins;
      top = std::max(top, static_cast<engine::RectTransform*>(t)->anchoredPosition().y);
    }
  EXPECT_GE(coins, 36);
  EXPECT_LE(coins, 72);
  EXPECT_FLOAT_EQ(top, 17 * 360.f);
  EXPECT_EQ(f->raceLineIndex, 2);
  EXPECT_EQ(f->lastIndex, 0);
}

TEST(ShortestGap, CountsOnlyTapsFollowedByCountedEvents) {
  struct Case {
    std::vector<Note> notes;
    float expected;
  };
  std::vector<Case> cases = {
      {{{0, "light"}, {300, "light"}, {450, "light"}, {1000, "light"}}, 150},
      // events that are not counted are stepped over: the gap runs to the next counted event
      {{{0, "light"}, {50, "startHigh"}, {120, "Inslight"}, {400, "heavy"}}, 400},
      // a hold start ends no gap of its own, but counts as the event after a tap
      {{{0, "tag01"}, {100, "tag02"}, {500, "light"}, {700, "tag01"}, {1400, "tag02"}}, 200},
      // gaps of 1 ms or less are doubled taps, not gaps
      {{{0, "light"}, {1, "light"}, {600, "light"}}, 599},
      {{{0, "light"}}, 100000},
      {{{0, "tag01"}, {200, "tag02"}, {300, "tag01"}}, 100000},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(SliderManager::CalculateMinTime(Chart(c.notes)), c.expected);
}

TEST_F(Lanes, PivotMovesWithoutMovingTheRectangle) {
  auto* go = engine::GameObject::Create("r", scene.view->sliderGroup.Get());
  engine::RectTransform* rt = go->rectTransform();
  rt->set_sizeDelta({180, 900});
  rt->set_anchoredPosition({0, 1000});
  engine::Vector3 corners[4], after[4];
  rt->GetWorldCorners(corners);
  SliderManager::SetPivot(rt, 0.2f);
  rt->GetWorldCorners(after);
  EXPECT_FLOAT_EQ(rt->pivot().y, 0.2f);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(after[i].y, corners[i].y, 1e-3f);
}
