/*
 * Checks how a Sequence lays tweens, intervals and callbacks on one timeline and plays them,
 * including loops, kills, nested delays and destroyed targets. Tweens are built by Value or the
 * transform helpers, placed with Append, Join or Insert, and advanced by stepping a local Engine.
 * Timeline notes the frame number of each callback, so a test can compare the complete schedule
 * with a map of expected frames.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/loop/engine.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {
// With 10 ms frames a timeline position converts directly to a frame number: 0.25 s is frame 25.
// An event at 0 shows up in frame 1, the first one stepped.
constexpr double kStep = 0.01;

// Records at which frame (of 10 ms) each named event happened.
struct Timeline {
  Engine* eng;
  std::map<std::string, std::vector<int64_t>> at;
  // The callback holds a pointer to this Timeline, which must outlive the tweens using it; the
  // name is copied.
  TweenCallback Mark(std::string name) {
    return [this, name] { at[name].push_back(eng->time().frameCount); };
  }
};

// Works through the raw pointer, so the float must outlive the tween. Linear is set explicitly to
// make expected values simple fractions of the time.
Tween Value(float* v, float to, float duration) {
  return TweenTo([v] { return *v; }, [v](float x) { *v = x; }, to, duration).SetEase(Ease::Linear);
}
}  // namespace

TEST(Sequences, ItemsStartAndEndAtTheirPlaceOnTheTimeline) {
  Engine eng;
  Timeline tl{&eng, {}};
  float a = 0, b = 0, c = 0, d = 0;
  Sequence s = NewSequence();
  // Resulting layout: a at 0 to 0.5 s, b joined at 0, c at 0.5 to 1.0, d inserted at 0.2 to 0.3,
  // then an interval to 1.3. Insert leaves the append position alone, so the later items do not
  // shift.
  s.Append(Value(&a, 1, 0.5f).OnStart(tl.Mark("a+")).OnComplete(tl.Mark("a-")))
      .Join(Value(&b, 1, 0.25f).OnStart(tl.Mark("b+")).OnComplete(tl.Mark("b-")))
      .Append(Value(&c, 1, 0.5f).OnStart(tl.Mark("c+")).OnComplete(tl.Mark("c-")))
      .Insert(0.2f, Value(&d, 1, 0.1f).OnStart(tl.Mark("d+")).OnComplete(tl.Mark("d-")))
      .AppendInterval(0.3f)
      .AppendCallback(tl.Mark("cb"))
      .InsertCallback(0.4f, tl.Mark("cb2"))
      .InsertCallback(0.f, tl.Mark("cb0"))
      .OnComplete(tl.Mark("seq"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.3f);
  eng.StepFrames(45, kStep);
  // 0.45 s into a 0.5 s tween: 0.9.
  EXPECT_NEAR(a, 0.9f, 1e-3f);
  EXPECT_EQ(b, 1.f);
  EXPECT_EQ(c, 0.f);  // not started: untouched
  eng.StepFrames(100, kStep);
  const std::map<std::string, std::vector<int64_t>> expected = {
      {"a+", {1}},  {"a-", {50}}, {"b+", {1}},   {"b-", {25}},  {"c+", {50}}, {"c-", {100}},
      {"d+", {20}}, {"d-", {30}}, {"cb", {130}}, {"cb2", {40}}, {"cb0", {1}}, {"seq", {130}},
  };
  // Comparing the whole map also proves that nothing fired twice. a ends and c starts in the same
  // frame, 50.
  EXPECT_EQ(tl.at, expected);
  EXPECT_EQ(c, 1.f);
  EXPECT_FALSE(s.IsActive());
}

TEST(Sequences, NestedTweenDelaysCountInsideTheSequence) {
  Engine eng;
  Timeline tl{&eng, {}};
  float a = 0, b = 0;
  // The sequence waits 0.5 s and the child another 0.1 s, so a starts in frame 60 and ends at 80,
  // where b follows; the end comes at 100. The child's delay takes up room on the timeline.
  NewSequence()
      .Append(Value(&a, 1, 0.2f).SetDelay(0.1f).OnStart(tl.Mark("a+")))
      .Append(Value(&b, 1, 0.2f).OnStart(tl.Mark("b+")))
      .SetDelay(0.5f)
      .OnComplete(tl.Mark("end"));
  eng.StepFrames(120, kStep);
  const std::map<std::string, std::vector<int64_t>> expected = {{"a+", {60}}, {"b+", {80}}, {"end", {100}}};
  EXPECT_EQ(tl.at, expected);
}

TEST(Sequences, EmptySequenceWithAnIntervalIsADelayedCall) {
  Engine eng;
  int fired = 0;
  NewSequence().AppendInterval(0.25f).OnComplete([&] { ++fired; });
  eng.StepFrames(24, kStep);
  EXPECT_EQ(fired, 0);
  eng.StepFrames(1, kStep);
  EXPECT_EQ(fired, 1);
}

TEST(Sequences, KillCompletingRunsTheRestToTheEnd) {
  Engine eng;
  Timeline tl{&eng, {}};
  auto* go = GameObject::Create("circle");
  float alpha = 1;
  Sequence s = NewSequence();
  s.Append(TweenScale(go->transform(), 30.f, 0.5f))
      .Join(Value(&alpha, 0, 0.5f).OnComplete(tl.Mark("faded")))
      .Append(Value(&alpha, 1, 0.3f))
      .AppendCallback(tl.Mark("play"))
      .OnComplete(tl.Mark("done"))
      .OnKill(tl.Mark("killed"));
  eng.StepFrames(10, kStep);
  // Killed at 0.1 s with completion: the remaining items play out at once, so the marks all carry
  // frame 10.
  s.Kill(true);
  EXPECT_EQ(go->transform()->localScale().x, 30.f);
  // The fade to 0 and the tween back to 1 write the same variable; ending at 1 shows that they
  // were completed in timeline order.
  EXPECT_EQ(alpha, 1.f);
  const std::map<std::string, std::vector<int64_t>> expected = {
      {"faded", {10}}, {"play", {10}}, {"done", {10}}, {"killed", {10}}};
  EXPECT_EQ(tl.at, expected);
  EXPECT_FALSE(s.IsActive());
}

TEST(Sequences, KillWithoutCompleteLeavesValuesWhereTheyAre) {
  Engine eng;
  float v = 0;
  bool done = false;
  Sequence s = NewSequence().Append(Value(&v, 1, 1)).OnComplete([&] { done = true; });
  eng.StepFrames(50, kStep);
  s.Kill();
  eng.StepFrames(100, kStep);
  EXPECT_NEAR(v, 0.5f, 1e-3f);
  EXPECT_FALSE(done);
}

TEST(Sequences, RestartLoopsRewindAndYoyoLoopsPlayBackwards) {
  {
    Engine eng;
    float a = 0, b = 0;
    int steps = 0, zeroCalls = 0;
    NewSequence()
        .Append(Value(&a, 1, 0.2f))
        .Append(Value(&b, 1, 0.2f))
        .InsertCallback(0, [&] { ++zeroCalls; })
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete([&] { ++steps; });
    eng.StepFrames(50, kStep);  // 0.1 s into the second loop
    // One pass lasts 0.4 s, so 0.5 s is 0.1 s into the second and a is halfway through its 0.2 s.
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(b, 0.f);  // rewound at the loop start
    EXPECT_EQ(steps, 1);
    // A callback at position 0 fires again at the start of each restarted loop.
    EXPECT_EQ(zeroCalls, 2);
    eng.StepFrames(100, kStep);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(zeroCalls, 3);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 1.f);
  }
  {
    Engine eng;
    float a = 0, b = 0;
    Sequence s = NewSequence().Append(Value(&a, 1, 0.2f)).Append(Value(&b, 1, 0.2f)).SetLoops(2, LoopType::Yoyo);
    // 0.1 s into the backward pass is timeline position 0.3, the middle of b.
    eng.StepFrames(50, kStep);  // backwards: b is on its way back
    EXPECT_EQ(a, 1.f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    // Now at position 0.1, the middle of a, with b fully rewound.
    eng.StepFrames(20, kStep);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(b, 0.f);
    eng.StepFrames(10, kStep);
    EXPECT_EQ(a, 0.f);
    EXPECT_FALSE(s.IsActive());
  }
}

TEST(Sequences, InfiniteYoyoOfAShakeRepeatsUntilKilled) {
  Engine eng;
  auto* g = GameObject::Create("bell", nullptr, false);
  Sequence s =
      NewSequence().Append(TweenShakeRotation(g->transform(), 0.6f, 10.f, 10, 180)).SetLoops(-1, LoopType::Yoyo);
  int steps = 0;
  s.OnStepComplete([&] { ++steps; });
  eng.StepFrames(300, kStep);
  // 3 s hold five passes of 0.6 s.
  EXPECT_EQ(steps, 5);
  EXPECT_TRUE(s.IsPlaying());
  s.Kill();
  EXPECT_FALSE(s.IsActive());
}

TEST(Sequences, AChildWhoseTargetWasDestroyedIsSkippedAndTheRestRuns) {
  Engine eng;
  auto* gone = GameObject::Create("gone");
  auto* stays = GameObject::Create("stays");
  int goneCalls = 0;
  bool done = false;
  NewSequence()
      .Append(TweenLocalMoveX(gone->transform(), 100, 0.5f).OnComplete([&] { ++goneCalls; }))
      .Join(TweenLocalMoveX(stays->transform(), 100, 0.5f))
      .OnComplete([&] { done = true; });
  eng.StepFrames(10, kStep);
  // Destroyed 0.1 s in, while both tweens run. The sequence still completes, but the lost child's
  // own completion callback is never called.
  DestroyImmediate(gone);
  eng.StepFrames(60, kStep);
  EXPECT_EQ(goneCalls, 0);
  EXPECT_TRUE(done);
  EXPECT_EQ(stays->transform()->localPosition().x, 100.f);
}

TEST(Sequences, ATweenInsideASequenceIsControlledByItsSequence) {
  Engine eng;
  float v = 0;
  Tween child = Value(&v, 1, 0.5f);
  Sequence s = NewSequence().Append(child);
  child.Kill();  // refused: the sequence owns it
  EXPECT_TRUE(child.IsActive());
  Sequence other = NewSequence().Append(child);  // refused: it already belongs to a sequence
  EXPECT_EQ(other.Duration(), 0.f);
  EXPECT_EQ(s.Duration(), 0.5f);
  eng.StepFrames(60, kStep);
  EXPECT_EQ(v, 1.f);
  // The child's handle goes stale together with its sequence.
  EXPECT_FALSE(child.IsActive());
}
