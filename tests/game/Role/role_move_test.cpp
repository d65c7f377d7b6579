#include <gtest/gtest.h>

#include <set>

#include "Role/AnimController.h"
#include "Role/RoleMove.h"
#include "View/Guide/GuideManager.h"
#include "engine/prefs/player_prefs.h"
#include "game/View/Room/room_scene.h"

using roomtest::RoomScene;

namespace {

struct Walk : ::testing::Test {
  RoomScene s;
  RoleMove* walk = nullptr;
  engine::RectTransform* anchor = nullptr;

  // Opens the first room, swept or not, optionally on a path of our own.
  void Open(bool swept, std::vector<PathValue> path = {}) {
    engine::PlayerPrefs::SetBool("CleanRoom_101", swept);
    if (!path.empty()) MovePath::Get()->paths[0].path = path;
    s.Open();
    anchor = s.view->rolerigParent.Get();
    walk = anchor->gameObject()->GetComponent<RoleMove>();
    ASSERT_NE(walk, nullptr);
    walk->Seed(7);
  }
  std::string State() const {
    auto* c = s.view->animTest.Get();
    return c && c->CurrentRigAnimState() ? c->CurrentRigAnimState()->Name() : "";
  }
  engine::Vector2 Pos() const { return anchor->anchoredPosition(); }
};

// A point relative to where the first room places its character (the walk starts there).
PathValue P(float x, float y) {
  PathValue v;
  v.pos = {59 + x, 99 + y};
  return v;
}

}  // namespace

TEST_F(Walk, TheCharacterStandsStillInARoomNotYetSwept) {
  Open(false);
  s.Seconds(3);
  EXPECT_EQ(Pos(), (engine::Vector2{59, 99}));
  EXPECT_EQ(State(), "idle");
}

TEST_F(Walk, InASweptRoomItWalksTheLoopAtThePaceOfItsDirection) {
  // 0 → 1 is straight to the right (pace 5.5: 55 units a second), 1 → 2 down and to the left (7.5).
  Open(true, {P(0, 0), P(110, 0), P(35, -75)});
  EXPECT_EQ(State(), "walk");
  s.Seconds(1);
  EXPECT_NEAR(Pos().x, 59 + 55, 1.5);
  s.Seconds(1.05f);
  EXPECT_NEAR(Pos().x, 59 + 110, 4);
  // 1 → 2 is 106 units at 75 a second; then back to 1, not to the starting point 0.
  std::vector<int> targets{walk->idx};
  for (int i = 0; i < 60 * 8; ++i) {
    s.Step();
    if (targets.back() != walk->idx) targets.push_back(walk->idx);
  }
  EXPECT_EQ((std::vector<int>(targets.begin(), targets.begin() + 4)), (std::vector<int>{2, 1, 2, 1}));
}

TEST_F(Walk, PacesFollowTheAngleOfTheWay) {
  Open(false);
  struct Case {
    engine::Vector2 d;
    float pace;
  };
  for (const Case& c : {Case{{1, 0}, 5.5f}, Case{{-1, -1}, 7.5f}, Case{{1, 1}, 6.5f}, Case{{-1, 1}, 5.5f},
                        Case{{0, -1}, 5.5f}, Case{{0, 0}, 5.5f}, Case{{-3, -0.1f}, 7.5f}})
    EXPECT_FLOAT_EQ(walk->PaceFor(c.d), c.pace) << c.d.x << "," << c.d.y;
}

TEST_F(Walk, APausePointIdlesForItsTimeAndGesturesOnceInsideItsWindow) {
  PathValue stop = P(55, 0);
  stop.pause = true;
  stop.time = 4;
  PathValue shortStop = P(0, 0);
  shortStop.pause = true;
  shortStop.time = 2;  // not above 2: passed without stopping
  Open(true, {P(0, 0), stop, shortStop});
  s.Seconds(1.05f);  // arrived
  EXPECT_EQ(State(), "idle");
  auto gestures = RoleMove::IdleGestures(101);
  std::set<std::string> names(gestures.begin(), gestures.end());
  float gestured = -1;
  for (int i = 0; i < 60 * 4; ++i) {
    s.Step();
    if (gestured < 0 && names.count(State())) gestured = (i + 1) / 60.f;
    if (State() == "walk") break;
  }
  EXPECT_GE(gestured, 1.2f - 0.05f);
  EXPECT_LE(gestured, 2.4f + 0.05f);
  s.Seconds(1);
  EXPECT_NEAR(Pos().x, 59, 3) << "back at the short stop";
  s.Seconds(0.2f);
  EXPECT_GT(Pos().x, 59 + 5) << "and on without a pause";
}

TEST_F(Walk, PausedTheCharacterStopsAndResumedItGoesOnTowardsTheSamePoint) {
  Open(true, {P(0, 0), P(110, 0), P(0, -100)});
  s.Seconds(0.5f);
  s.view->RolePauseMove();
  EXPECT_EQ(State(), "idle");
  engine::Vector2 held = Pos();
  s.Seconds(2);
  EXPECT_EQ(Pos(), held);
  // While a tutorial chain runs, Play leaves it standing.
  GuideManager::Init();
  GuideManager::inst->Guiding = true;
  walk->Play();
  s.Seconds(1);
  EXPECT_EQ(Pos(), held);
  GuideManager::inst->Guiding = false;
  walk->Play();
  EXPECT_EQ(State(), "walk");
  EXPECT_EQ(walk->idx, 1);
  s.Seconds(1);
  EXPECT_NEAR(Pos().x, held.x + 55, 2);
  EXPECT_NEAR(Pos().y, 99, 0.01);
}

TEST_F(Walk, ResumingOnItsTargetNeitherTurnsNorChangesStateAndWalksOn) {
  PathValue flip = P(55, 0);
  flip.start_flip = true;
  Open(true, {P(0, 0), flip, P(55, -110)});
  s.Seconds(1.5f);  // arrived at point 1 and left for point 2
  walk->Pause();
  float scale = anchor->localScale().x;
  walk->idx = 1;
  anchor->set_anchoredPosition(P(55, 0).pos);
  walk->Play();  // resumes towards point 1, where it stands
  EXPECT_EQ(anchor->localScale().x, scale) << "no mirror";
  EXPECT_EQ(State(), "idle");
  s.Seconds(0.4f);
  EXPECT_EQ(State(), "walk") << "then on to the next point";
  EXPECT_LT(Pos().y, 99);
}
