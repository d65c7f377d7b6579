/*
 * Checks CoroutineManager's callbacks: per-second, per-minute and on-the-hour lists, timed update
 * events, and delays by time, frame or tween. Each case registers callbacks through the static
 * functions, steps the engine by exact frame times and compares call counts with the manager's own
 * lists. Game time, unscaled time, frame count and wall clock advance separately here, and which
 * of them drives a callback decides when it fires.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/CoroutineManager.h"
#include "engine/core/game_object.h"
#include "engine/device/date_time.h"
#include "engine/loop/engine.h"
#include "engine/loop/time.h"
#include "game/support/scoped_time_zone.h"

using engine::GameObject;

namespace {

struct Scheduler : ::testing::Test {
  // Declared before the engine, so the zone is set when the engine is built and is restored only
  // after the engine is gone.
  ScopedTimeZone tz{"UTC"};
  engine::Engine eng;
  CoroutineManager* cm = nullptr;
  void SetUp() override {
    // Away from the top of the hour, so the on-the-hour list stays quiet unless a test wants it.
    engine::WallClock::Fix(engine::DateTime(2024, 3, 4, 10, 30, 0, engine::DateTimeKind::Utc));
    cm = GameObject::Create("CoroutineManager", nullptr, false)->AddComponent<CoroutineManager>();
  }
  void Frames(int n) { eng.StepFrames(n, 1.0 / 60.0); }
};

}  // namespace

TEST_F(Scheduler, TimeScaleZeroFreezesScaledTimeOnly) {
  auto* owner = GameObject::Create("owner");
  int seconds = 0, hourly = 0, scaledUpdates = 0, scaledEnds = 0, endless = 0, unscaledEnds = 0;
  int zeroUpdates = 0, zeroEnds = 0;
  bool delayed = false, framed = false, tweened = false;
  CoroutineManager::AddSecondUpdate([&] { ++seconds; }, owner);
  CoroutineManager::AddEachHourUpdate([&] { ++hourly; }, owner);
  auto scaled = CoroutineManager::AddUpdateEvent([&] { ++scaledUpdates; }, [&] { ++scaledEnds; }, 0.5f);
  // A duration of -1 never ends. The zero duration below ends at once, without a single update
  // call.
  CoroutineManager::AddUpdateEvent([&] { ++endless; }, nullptr, -1);
  CoroutineManager::AddUpdateEvent([&] { ++zeroUpdates; }, [&] { ++zeroEnds; }, 0);
  CoroutineManager::AddUnscaledUpdateEvent(
      nullptr, [&] { ++unscaledEnds; }, 0.5f);
  CoroutineManager::DelayInvoke([&] { delayed = true; }, 0.5f);
  CoroutineManager::DelayFrameInvoke([&] { framed = true; }, 3);
  CoroutineManager::TweenDelayInvoke([&] { tweened = true; }, 0.5f);
  // With the scale at zero, scaled callbacks are still called every frame but their elapsed time
  // stands still, so they cannot reach their end.
  engine::Time::set_timeScale(0);
  engine::WallClock::Fix(engine::DateTime(2024, 3, 4, 11, 0, 10, engine::DateTimeKind::Utc));

  Frames(120);  // two seconds of real time
  EXPECT_EQ(seconds, 0);
  EXPECT_EQ(hourly, 120);  // follows the wall clock, every frame of minute 0
  EXPECT_EQ(scaledUpdates, 120);
  EXPECT_EQ(scaledEnds, 0);
  EXPECT_FALSE(scaled->end());
  EXPECT_EQ(endless, 120);
  EXPECT_EQ(zeroEnds, 1);
  EXPECT_EQ(zeroUpdates, 0);
  EXPECT_EQ(unscaledEnds, 1);
  EXPECT_TRUE(cm->unscaledUpdateEvent.empty());  // ended unscaled callbacks leave the list
  EXPECT_FALSE(delayed);
  EXPECT_FALSE(tweened);
  EXPECT_TRUE(framed);

  engine::Time::set_timeScale(1);
  // One frame more than a second: the tick needs the sum to be above 1, and 60 frames only reach
  // about 1.
  Frames(61);
  EXPECT_EQ(scaledEnds, 1);
  EXPECT_TRUE(delayed);
  EXPECT_TRUE(tweened);
  EXPECT_EQ(seconds, 1);
  EXPECT_EQ(cm->updateEvent.size(), 3u);  // ended scaled callbacks stay and are skipped
}

TEST_F(Scheduler, LongFrameGivesOneTickPerFrameAndMinuteAfterSixtySeconds) {
  // Raises the cap on a frame's delta time, so that the 2.5 s step below counts in full.
  eng.time().maximumDeltaTime = 10;
  auto* owner = GameObject::Create("owner");
  int seconds = 0, minutes = 0;
  CoroutineManager::AddSecondUpdate([&] { ++seconds; }, owner);
  CoroutineManager::AddMinuteUpdate([&] { ++minutes; }, owner);
  // A frame gives one tick at most and takes 1 s off the sum, leaving 1.5. The next frame brings
  // it to 1.6, ticks again and leaves 0.6, so a backlog is worked off frame by frame.
  eng.Step(2.5);
  EXPECT_EQ(seconds, 1);
  EXPECT_FLOAT_EQ(cm->secondTempTime, 1.5f);
  eng.Step(0.1);
  EXPECT_EQ(seconds, 2);
  EXPECT_NEAR(cm->secondTempTime, 0.6f, 1e-5);
  eng.Step(0.1);
  EXPECT_EQ(seconds, 2);  // 0.7 is not above 1
  for (int i = 0; i < 57; ++i) eng.Step(1.0);
  EXPECT_EQ(minutes, 0);  // 59.7 s so far
  // The total is now 60.2 s, the first time it is above a minute.
  eng.Step(0.5);
  EXPECT_EQ(minutes, 1);
}

TEST_F(Scheduler, InactiveOwnerSkipsAndDestroyedOwnerIsDroppedWithoutCall) {
  auto* sleepy = GameObject::Create("sleepy");
  auto* doomed = GameObject::Create("doomed");
  int sleepyCalls = 0, doomedCalls = 0;
  CoroutineManager::AddSecondUpdate([&] { ++sleepyCalls; }, sleepy);
  CoroutineManager::AddSecondUpdate([&] { ++doomedCalls; }, doomed);
  // The cast picks the overload that takes an owner object; a bare nullptr could also match the
  // one that takes a name.
  CoroutineManager::AddSecondUpdate([] {}, static_cast<GameObject*>(nullptr));  // logged, dropped later
  EXPECT_EQ(cm->secondUpdateList.size(), 3u);
  sleepy->SetActive(false);
  engine::DestroyImmediate(doomed);
  Frames(61);
  EXPECT_EQ(sleepyCalls, 0);
  EXPECT_EQ(doomedCalls, 0);
  // Only the inactive owner's entry survives: inactivity skips a call, while a destroyed or null
  // owner loses its entry.
  EXPECT_EQ(cm->secondUpdateList.size(), 1u);
  sleepy->SetActive(true);
  // The first 61 frames left 1/60 s over, so 60 more are enough to pass 1 s. One call in all shows
  // that the ticks missed while inactive are not made up.
  Frames(60);
  EXPECT_EQ(sleepyCalls, 1);
}

TEST_F(Scheduler, RemoveByNameMatchesTheHolderPrefix) {
  int calls = 0;
  auto* holder = CoroutineManager::AddSecondUpdate([&] { ++calls; }, "ShopTime3day");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->name(), "SecondUpdate_ShopTime3day");
  CoroutineManager::AddMinuteUpdate([&] { ++calls; }, "ShopTime3day");
  // The plain name is enough to remove the entries from both lists, and they are gone at once,
  // without waiting for a frame.
  CoroutineManager::RemoveUpdate("ShopTime3day");
  EXPECT_TRUE(cm->secondUpdateList.empty());
  EXPECT_TRUE(cm->minuteUpdateList.empty());
  Frames(61);
  EXPECT_EQ(calls, 0);
}

TEST_F(Scheduler, FrameDelays) {
  std::vector<std::string> log;
  // A delay of zero frames runs inside the call itself, before any frame is stepped.
  CoroutineManager::DelayFrameInvoke([&] { log.push_back("now"); }, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"now"}));
  CoroutineManager::DelayFrameInvoke([&] { log.push_back("one"); }, 1);
  CoroutineManager::DelayFrameInvoke([&] { log.push_back("two"); }, 2);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"now", "one"}));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"now", "one", "two"}));
}

TEST_F(Scheduler, RewritingEndRestartsAScaledCallback) {
  int ends = 0;
  auto e = CoroutineManager::AddUpdateEvent(
      nullptr, [&] { ++ends; }, 0.1f);
  // Seven frames are about 0.117 s, just past the 0.1 s duration. Six would land on the limit,
  // where rounding decides.
  Frames(7);
  EXPECT_EQ(ends, 1);
  e->set_end(false);
  Frames(7);
  EXPECT_EQ(ends, 2);
  // Restarts the same event with a new duration: 13 frames are about 0.217 s, past 0.2. The list
  // still holds one entry, so a restart adds none.
  CoroutineManager::ReInvoke(e, 0.2f);
  Frames(13);
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(cm->updateEvent.size(), 1u);
}

TEST_F(Scheduler, KillingTheDelayTweenCancelsTheCall) {
  int calls = 0;
  CoroutineManager::TweenDelayInvoke([&] { ++calls; }, 0.2f);
  auto killed = CoroutineManager::TweenDelayInvoke([&] { calls += 100; }, 0.2f);
  CoroutineManager::DelayInvokeByTween([&] { calls += 10; }, 0.2f);
  killed.Kill();
  Frames(20);
  // Each callback adds its own amount, so 11 means that the first and third ran once and the
  // killed one, worth 100, never did.
  EXPECT_EQ(calls, 11);
}
