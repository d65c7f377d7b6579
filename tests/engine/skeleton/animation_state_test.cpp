/*
 * Drives an AnimationState over the sample hero skeleton in steps of 1/60 s and checks which
 * callbacks fire, in what order, and how bones and slots end up posed. The fixture's listeners
 * append to one shared log. A test sets or queues animations, advances them with Run, which
 * updates and then applies for each frame, and then reads the log, the current entry or the
 * skeleton. The log is not cleared between steps, so a count covers the whole test so far.
 */
#include "engine/skeleton/animation_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_fixture.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

// Records every callback of the state as "kind:animation@trackTime".
struct StateFixture : ::testing::Test {
  // Must stay the first member: skeleton and state are built from it, and members are initialised
  // in the order they are declared.
  std::shared_ptr<SkeletonData> data = skeltest::Hero();
  Skeleton skeleton{data};
  AnimationState state{data};
  std::vector<std::string> log;
  std::vector<float> times;

  void SetUp() override {
    state.Start.Add([this](TrackEntry& e) { log.push_back("start:" + e.name()); });
    state.End.Add([this](TrackEntry& e) { log.push_back("end:" + e.name()); });
    state.Complete.Add([this](TrackEntry& e) {
      log.push_back("complete:" + e.name());
      times.push_back(e.trackTime());
    });
    state.Event.Add([this](TrackEntry& e, const SkeletonEvent& ev) {
      log.push_back("event:" + ev.name() + ":" + std::to_string(ev.intValue));
    });
  }
  void Run(float seconds) {
    // Rounds to whole frames, so a quotient just below an integer does not lose one: 0.35 s gives
    // 21 frames.
    int frames = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < frames; ++i) {
      // Update comes first, so that Apply poses the time just reached.
      state.Update(kDt);
      state.Apply(skeleton);
    }
  }
  int Count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }
};

TEST_F(StateFixture, LoopCompletesOncePerPassForItsEntry) {
  auto walk = state.SetAnimation(0, "walk", true);
  int own = 0;
  walk->Complete.Add([&](TrackEntry& e) {
    EXPECT_EQ(&e, walk.get());
    ++own;
  });
  Run(1.6f);  // 3.2 passes of 0.5 s
  EXPECT_EQ(own, 3);
  EXPECT_EQ(Count("complete:walk"), 3);
  ASSERT_EQ(times.size(), 3u);
  // trackTime keeps growing over the passes instead of wrapping, so completions are seen at about
  // 0.5, 1.0 and 1.5 s.
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.5f * (i + 1), kDt) << i;
  // Two steps per pass, the one at time 0 included: 7 by 1.6 s (0, .25, .5, .75, 1, 1.25, 1.5).
  EXPECT_EQ(Count("event:step:1"), 4);
  EXPECT_EQ(Count("event:step:2"), 3);
}

TEST_F(StateFixture, OneShotCompletesOnceAndStays) {
  auto wave = state.SetAnimation(0, "wave", false);
  Run(1.0f);
  EXPECT_EQ(Count("complete:wave"), 1);
  EXPECT_EQ(state.GetCurrent(0), wave);
  EXPECT_TRUE(wave->IsComplete());
  // After 1.0 s of running, the animation time is held at the clip's end.
  EXPECT_FLOAT_EQ(wave->AnimationTime(), 0.4f);
  EXPECT_EQ(Count("event:cheer:0"), 1);
  // The event comes before the completion, in time order.
  EXPECT_LT(std::find(log.begin(), log.end(), "event:cheer:0"), std::find(log.begin(), log.end(), "complete:wave"));
}

TEST_F(StateFixture, QueuedEntryStartsWhenThePreviousEnds) {
  state.SetAnimation(0, "wave", false);
  auto idle = state.AddAnimation(0, "idle", true, 0);
  EXPECT_EQ(state.GetCurrent(0)->name(), "wave");
  Run(0.35f);
  EXPECT_EQ(state.GetCurrent(0)->name(), "wave");
  Run(0.1f);
  // 0.45 s have run and wave ends at 0.4 s, so idle took over with about 0.05 s on its track.
  EXPECT_EQ(state.GetCurrent(0), idle);
  EXPECT_NEAR(idle->trackTime(), 0.05f, kDt);  // the rest of the frame carries over
  std::vector<std::string> expected = {"start:wave", "event:cheer:0", "complete:wave", "end:wave", "start:idle"};
  // The full log is compared, so this also fixes the order: the old entry ends before the queued
  // one starts.
  EXPECT_EQ(log, expected);
}

TEST_F(StateFixture, QueueAfterALoopWaitsForTheEndOfItsPass) {
  state.SetAnimation(0, "walk", true);
  Run(0.6f);  // into the second pass
  auto wave = state.AddAnimation(0, "wave", false, 0);
  Run(0.35f);  // 0.95 s: still walking
  EXPECT_EQ(state.GetCurrent(0)->name(), "walk");
  Run(0.1f);
  EXPECT_EQ(state.GetCurrent(0), wave);
  EXPECT_EQ(Count("complete:walk"), 2);

  // A positive delay counts from the previous entry's start.
  state.SetAnimation(0, "walk", true);
  // Walk's pass would last until 0.5 s, but the delay of 0.2 s cuts in: still walking at 0.15 s,
  // idle at 0.25 s.
  auto idle = state.AddAnimation(0, "idle", true, 0.2f);
  Run(0.15f);
  EXPECT_EQ(state.GetCurrent(0)->name(), "walk");
  Run(0.1f);
  EXPECT_EQ(state.GetCurrent(0), idle);
}

TEST_F(StateFixture, DelayOnAnEmptyTrackHoldsTheStart) {
  auto idle = state.AddAnimation(0, "idle", true, 0.5f);
  // The start callback fires inside AddAnimation, before any update; the delay holds back just the
  // track time.
  EXPECT_EQ(Count("start:idle"), 1);
  Run(0.4f);
  EXPECT_FLOAT_EQ(idle->trackTime(), 0.f);
  Run(0.2f);
  EXPECT_NEAR(idle->trackTime(), 0.1f, kDt);
}

TEST_F(StateFixture, CompletionHandlerThatUnregistersItselfRunsOnce) {
  // The pattern of playing an animation with a completion: a state listener that removes itself.
  state.SetAnimation(0, "wave", false);
  int runs = 0;
  int id = 0;
  // id is captured by reference because it gets its value only after Add has returned.
  id = state.Complete.Add([&](TrackEntry&) {
    ++runs;
    state.Complete.Remove(id);
    state.SetAnimation(0, "walk", true);  // changing the track inside the callback is safe
  });
  Run(2.0f);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(state.GetCurrent(0)->name(), "walk");
  EXPECT_EQ(Count("end:wave"), 1);
  EXPECT_EQ(Count("complete:walk"), 3);  // walk starts around 0.4 s: passes end near 0.9, 1.4, 1.9
}

TEST_F(StateFixture, ReplacingEndsTheOldEntryAndDropsItsQueue) {
  state.SetAnimation(0, "walk", true);
  state.AddAnimation(0, "wave", false, 0);
  state.SetAnimation(0, "idle", true);
  Run(1.2f);
  EXPECT_EQ(Count("start:wave"), 0);
  EXPECT_EQ(Count("end:walk"), 1);
  // Walk was replaced before any time passed, so it ends without completing.
  EXPECT_EQ(Count("complete:walk"), 0);
  EXPECT_EQ(Count("complete:idle"), 1);
}

TEST_F(StateFixture, TimeScalesMultiply) {
  auto walk = state.SetAnimation(0, "walk", true);
  state.timeScale = 2;
  walk->timeScale = 1.5f;
  // The scales give 3 s of track time per second: 31 frames reach 1.55 s, clear of the third
  // pass's end at 1.5 s, where 30 frames would land right on it.
  Run(31 * kDt);
  EXPECT_NEAR(walk->trackTime(), 31 * kDt * 3, 1e-4);
  EXPECT_EQ(Count("complete:walk"), 3);
  state.timeScale = 0;
  Run(0.5f);
  EXPECT_NEAR(walk->trackTime(), 31 * kDt * 3, 1e-4);
}

TEST_F(StateFixture, EmptyAnimationAndClearTrack) {
  state.SetAnimation(0, "idle", true);
  Run(0.25f);
  state.SetEmptyAnimation(0, 0.2f);
  Run(kDt);
  EXPECT_EQ(Count("end:idle"), 1);
  // The empty entry completes within one frame yet stays current until ClearTrack ends it.
  EXPECT_EQ(Count("complete:<empty>"), 1);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.FindBone("head")->rotation, 0.f);  // the track no longer poses the head

  state.ClearTrack(0);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_EQ(Count("end:<empty>"), 1);
  EXPECT_FALSE(state.Apply(skeleton));
}

TEST_F(StateFixture, UnknownAnimationIsLoggedAndIgnored) {
  state.SetAnimation(0, "idle", true);
  EXPECT_EQ(state.SetAnimation(0, "nope", true), nullptr);
  EXPECT_EQ(state.AddAnimation(0, "nope", true, 0), nullptr);
  EXPECT_EQ(state.GetCurrent(0)->name(), "idle");
}

TEST_F(StateFixture, ApplyPosesBonesAndSlots) {
  state.SetAnimation(0, "idle", true);
  Run(0.25f);
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.FindBone("head")->rotation, 5.f, 0.2f);

  state.SetAnimation(0, "wave", false);
  // Applied without an update, so this shows wave at time 0.
  state.Apply(skeleton);
  EXPECT_EQ(skeleton.FindSlot("hand")->attachment()->name(), "hand_a");
  Run(0.25f);
  EXPECT_EQ(skeleton.FindSlot("hand")->attachment()->name(), "hand_b");
  EXPECT_FLOAT_EQ(skeleton.FindBone("head")->rotation, 0.f);  // back to setup: wave keys no bones

  state.SetAnimation(0, "happy", false);
  // Half of happy's 0.8 s.
  Run(0.4f);
  EXPECT_NEAR(skeleton.FindBone("body")->scaleX, 1.5f, 0.03f);
  EXPECT_NEAR(skeleton.FindSlot("body")->color().r, 0.5f, 0.03f);
  // A second track poses over the first.
  state.SetAnimation(1, "walk", true);
  Run(0.25f);
  EXPECT_NEAR(skeleton.FindBone("body")->y, 44.f, 0.3f);
}

}  // namespace
