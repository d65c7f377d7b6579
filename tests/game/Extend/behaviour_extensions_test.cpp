/*
 * Checks the delayed and repeated actions that run as routines on a host component. The fixture
 * steps the engine in frames of 0.1 seconds and counts them, so an action can record the frame in
 * which it ran. Some calls act at once, inside the starting call, and others wait for engine time.
 * The returned handle tells whether the routine is still running.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Extend/BehaviourExtensions.h"
#include "engine/core/game_object.h"
#include "engine/loop/engine.h"
#include "engine/loop/time.h"

namespace {
struct Host : engine::Component {};

struct Waits : ::testing::Test {
  engine::Engine eng;
  // Members are initialised in declaration order, so eng must stay above this line for the object
  // to be created in a running engine.
  Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
  int frame = 0;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      eng.Step(0.1);
      // Raised after the step, so an action that runs in the first step still sees 0.
      ++frame;
    }
  }
};
}  // namespace

TEST_F(Waits, WaitBoolThatAlreadyHoldsRunsInsideTheCall) {
  int calls = 0;
  auto h = BehaviourExtensions::WaitBool(
      host, [] { return true; }, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(Waits, WaitBoolPollsEveryFifthOfASecond) {
  bool ready = false;
  int at = -1;
  BehaviourExtensions::WaitBool(
      host, [&] { return ready; }, [&] { at = frame; });
  Frames(3);
  ready = true;  // seen at the next 0.2 s test (0.4 s)
  Frames(3);
  EXPECT_EQ(at, 3);  // frames are numbered from 0: frame 3 ends at 0.4 s
}

TEST_F(Waits, WhileCountWithAndWithoutBefore) {
  std::vector<int> withBefore, without;
  auto a = BehaviourExtensions::WhileCount(
      host, 0.5f, 3, [&] { withBefore.push_back(frame); }, true);
  auto b = BehaviourExtensions::WhileCount(
      host, 0.5f, 3, [&] { without.push_back(frame); }, false);
  // 16 frames reach 1.6 seconds, just past the last expected call at 1.5.
  Frames(16);
  EXPECT_EQ(withBefore, (std::vector<int>{0, 4, 9}));  // 0 s (in the call), 0.5 s, 1.0 s
  EXPECT_EQ(without, (std::vector<int>{4, 9, 14}));    // 0.5 s, 1.0 s, 1.5 s
  EXPECT_FALSE(a.IsRunning());
  EXPECT_FALSE(b.IsRunning());
  // A count of zero runs nothing, even with the call before the first wait switched on.
  EXPECT_FALSE(BehaviourExtensions::WhileCount(
                   host, 0.5f, 0, [] { FAIL(); }, true)
                   .IsRunning());
}

TEST_F(Waits, WhileTimeMakesTwoCallsForOneSecondByHalves) {
  int before = 0, after = 0;
  BehaviourExtensions::WhileTime(
      host, 0.5f, 1.f, [&] { ++before; }, true);
  BehaviourExtensions::WhileTime(
      host, 0.5f, 1.f, [&] { ++after; }, false);
  // Two seconds is twice the requested span, so a call too many would be counted.
  Frames(20);
  EXPECT_EQ(before, 2);
  EXPECT_EQ(after, 2);
}

TEST_F(Waits, DeactivationOrTimeScaleZeroHoldTheAction) {
  bool fired = false, frozen = false;
  // A second host separates the two causes: host is deactivated, while other only feels the
  // stopped time.
  auto* other = engine::GameObject::Create("other")->AddComponent<Host>();
  BehaviourExtensions::WaitTo(host, 0.3f, [&] { fired = true; });
  BehaviourExtensions::WaitTo(other, 0.3f, [&] { frozen = true; });
  host->gameObject()->SetActive(false);
  engine::Time::set_timeScale(0);
  Frames(10);
  EXPECT_FALSE(frozen);
  // The wait on other continues from where it stopped: 4 frames give 0.4 seconds, more than the
  // 0.3 it needs.
  engine::Time::set_timeScale(1);
  host->gameObject()->SetActive(true);
  Frames(4);
  EXPECT_TRUE(frozen);
  EXPECT_FALSE(fired);  // its routine ended with the deactivation
}
