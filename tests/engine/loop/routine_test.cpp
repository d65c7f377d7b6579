/*
 * Checks when coroutines and task continuations resume relative to Engine::Step. The tests start
 * coroutines on a component, step the engine and inspect variables the coroutines write through
 * pointers, so those variables must outlive the waits.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/loop/engine.h"
#include "engine/loop/task.h"

using namespace engine;

namespace {
struct Host : Component {};

// Has no exit of its own and runs until it is stopped from outside. *n counts how often it was
// resumed.
Coroutine Count(int* n) {
  for (;;) {
    co_await NextFrame{};
    ++*n;
  }
}
Coroutine AfterScaled(bool* done, float s) {
  co_await WaitForSeconds{s};
  *done = true;
}
Coroutine AfterReal(bool* done, float s) {
  co_await WaitForSecondsRealtime{s};
  *done = true;
}
Coroutine Child(std::vector<int>* log) {
  log->push_back(1);
  co_await NextFrame{};
  log->push_back(2);
}
Coroutine Parent(std::vector<int>* log) {
  log->push_back(0);
  co_await Child(log);
  log->push_back(3);
}
}  // namespace

TEST(Routines, TimeScaleZeroStopsScaledWaitsOnly) {
  Engine eng;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  bool scaled = false, real = false;
  int frames = 0;
  host->StartCoroutine(AfterScaled(&scaled, 0.5f));
  host->StartCoroutine(AfterReal(&real, 0.5f));
  host->StartCoroutine(Count(&frames));
  Time::set_timeScale(0);
  eng.StepFrames(60);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  EXPECT_EQ(frames, 60);
  Time::set_timeScale(1);
  // The scaled wait made no progress towards finishing at scale 0, so its half second has to pass
  // in these frames.
  eng.StepFrames(31);
  EXPECT_TRUE(scaled);
}

TEST(Routines, NextFrameStartedInUpdateWaitsAFrameAndChildRunsInline) {
  Engine eng;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  std::vector<int> log;
  host->StartCoroutine(Parent(&log));
  // StartCoroutine runs at once up to the first wait, through the parent and into the child. One
  // step then finishes the child and resumes the parent in the same frame.
  EXPECT_EQ(log, (std::vector<int>{0, 1}));
  eng.Step(1 / 60.0);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Routines, StopWhenObjectDeactivatedOrDestroyed) {
  Engine eng;
  auto* go = GameObject::Create("h");
  auto* host = go->AddComponent<Host>();
  int n = 0;
  auto h = host->StartCoroutine(Count(&n));
  eng.StepFrames(3);
  EXPECT_EQ(n, 3);
  go->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  go->SetActive(true);
  eng.StepFrames(3);
  EXPECT_EQ(n, 3);  // not resumed by reactivation
  int m = 0;
  host->StartCoroutine(Count(&m));
  Destroy(go);
  eng.StepFrames(3);
  EXPECT_EQ(m, 1);  // ran in the frame of the destroy, then gone
  // Zero also shows that the coroutine stopped by deactivation has left the scheduler.
  EXPECT_EQ(eng.scheduler().Count(), 0u);
}

TEST(Routines, TaskContinuationRunsOnMainThreadAtItsPoint) {
  Engine eng;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  std::thread::id mainId = std::this_thread::get_id();
  std::atomic<bool> workerRan{false};
  auto task = Task<int>::Run([&] {
    workerRan = true;
    return 42;
  });
  std::thread::id contThread;
  int got = 0;
  task.ContinueWith([&](const int& v) {
    contThread = std::this_thread::get_id();
    got = v;
  });
  int awaited = 0;
  struct Waiter {
    // Taking the task by value keeps a copy in the coroutine's own frame while it is suspended.
    static Coroutine Run(Task<int> t, int* out) { *out = co_await t; }
  };
  host->StartCoroutine(Waiter::Run(task, &awaited));
  // Lets the worker finish first, so that got still being 0 proves a completed task holds its
  // continuation back until a step.
  eng.workers().WaitIdle();
  EXPECT_TRUE(workerRan);
  EXPECT_EQ(got, 0);  // nothing runs until the frame's main-thread point
  eng.Step(1 / 60.0);
  EXPECT_EQ(got, 42);
  EXPECT_EQ(contThread, mainId);
  EXPECT_EQ(awaited, 42);
}

TEST(Routines, DeltaIsCappedAtAThirdOfASecond) {
  Engine eng;
  eng.Step(5.0);
  // The 5 s step is cut to 1/3 s for game time, while real time advances by the full amount.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 3.f);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 5.0);
}
