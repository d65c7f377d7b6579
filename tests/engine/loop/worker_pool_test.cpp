#include "engine/loop/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "support/alloc_count.h"

using engine::WorkerPool;

TEST(WorkerPools, OneWorkerRunsOwnAndPostedJobsInTheirOrderAsTheQueueGrowsPastItsRing) {
  WorkerPool pool(1);
  std::vector<int> ran;  // written by the one worker only
  auto mark = [&ran](int i) { return [&ran, i] { ran.push_back(i); }; };
  // Move the ring's start off its first entry, so the growth below copies a wrapped ring.
  for (int i = 0; i < 10; ++i) pool.Run(mark(i));
  pool.WaitIdle();

  std::mutex m;
  std::condition_variable cv;
  bool go = false;
  pool.Run([&] {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return go; });
  });
  // Far more than the ring holds at first, half of them prebuilt jobs posted again and again.
  auto posted = std::make_shared<const WorkerPool::Job>([&ran] { ran.push_back(-1); });
  for (int i = 10; i < 300; ++i) {
    if (i % 2)
      pool.Post(posted);
    else
      pool.Run(mark(i));
  }
  pool.Post(nullptr);  // nothing to run: ignored
  {
    std::lock_guard<std::mutex> lock(m);
    go = true;
  }
  cv.notify_all();
  pool.WaitIdle();

  std::vector<int> want;
  for (int i = 0; i < 300; ++i) want.push_back(i < 10 || i % 2 == 0 ? i : -1);
  EXPECT_EQ(ran, want);
  EXPECT_EQ(posted.use_count(), 1);  // the queue let go of every repost
}

TEST(WorkerPools, RepostingAPrebuiltJobMakesNoHeapAllocation) {
  WorkerPool pool(2);
  std::atomic<int> runs{0};
  auto job = std::make_shared<const WorkerPool::Job>([&runs] { ++runs; });
  long long made = 0;
  for (int i = 0; i < 500; ++i) {
    {
      AllocationCount count;
      pool.Post(job);
      if (i % 5 == 0) pool.Post(job);  // now and then two wait at once
      made += count.made();
    }
    if (i % 3 == 0) pool.WaitIdle();
  }
  pool.WaitIdle();
  EXPECT_EQ(made, 0);
  EXPECT_EQ(runs.load(), 600);
}
