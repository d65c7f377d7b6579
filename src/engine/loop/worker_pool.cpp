/*
 * Runs jobs on a fixed set of threads fed from one ring queue, oldest first. Run and Post add an
 * entry under mutex_ and wake one thread; Loop takes it under the lock but executes it outside, so
 * jobs can queue more jobs. The free functions at the end connect Task to the current engine's
 * pool and main-thread queue.
 */
#include "engine/loop/worker_pool.h"

#include "engine/loop/engine.h"
#include "engine/loop/task.h"

namespace engine {

WorkerPool::WorkerPool(unsigned threads) : jobs_(64) {
  if (threads == 0) threads = 1;
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  cv_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkerPool::PushLocked(Entry&& e) {
  if (count_ == jobs_.size()) {
    std::vector<Entry> bigger(jobs_.size() * 2);
    // Unrolls the ring so the oldest job lands at 0: with 64 slots and head_ 60, slot 60 moves to
    // 0 and slot 0 to 4.
    for (std::size_t i = 0; i < count_; ++i) bigger[i] = std::move(jobs_[(head_ + i) % jobs_.size()]);
    jobs_ = std::move(bigger);
    head_ = 0;
  }
  jobs_[(head_ + count_) % jobs_.size()] = std::move(e);
  ++count_;
}

void WorkerPool::Run(Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    PushLocked(Entry{std::move(job), nullptr});
  }
  cv_.notify_one();
}

void WorkerPool::Post(std::shared_ptr<const Job> job) {
  if (!job) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    PushLocked(Entry{nullptr, std::move(job)});
  }
  cv_.notify_one();
}

void WorkerPool::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return count_ == 0 && busy_ == 0; });
}

void WorkerPool::Loop() {
  for (;;) {
    Entry job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      cv_.wait(lock, [this] { return stop_ || count_ > 0; });
      // Reached only when stop_ is set and the queue is empty, so jobs still queued at destruction
      // run first.
      if (count_ == 0) return;  // stopping
      job = std::move(jobs_[head_]);
      jobs_[head_] = Entry{};
      head_ = (head_ + 1) % jobs_.size();
      --count_;
      // Changes under the same lock as count_, so WaitIdle cannot see both at zero while a job is
      // in hand.
      ++busy_;
    }
    if (job.shared)
      (*job.shared)();
    else if (job.own)
      job.own();
    job = Entry{};  // what the job holds goes before the pool counts it done
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --busy_;
    }
    idle_.notify_all();
  }
}

void RunOnWorker(std::function<void()> job) {
  Engine* e = Engine::Current();
  // The job posts back to the engine that started it, not whatever engine is current later.
  e->workers().Run(std::move(job));
}

}  // namespace engine

namespace engine {
MainThreadQueue& MainQueue() { return Engine::Current()->mainQueue(); }
}  // namespace engine
