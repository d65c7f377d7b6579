#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The engine's own I/O workers (web, file writes, decoding). Jobs never touch game state: they
// hand their results to the main thread through MainThreadQueue.
class WorkerPool {
 public:
  using Job = std::function<void()>;

  explicit WorkerPool(unsigned threads = 4);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  void Run(Job job);
  // Queues a job built once and posted again and again (a stream's read-ahead, every few frames):
  // the queue keeps a reference to it, and grows only when more jobs wait than ever before, so a
  // steady repost makes no heap allocation.
  void Post(std::shared_ptr<const Job> job);
  // Blocks until every queued job has finished (tests, shutdown).
  void WaitIdle();

 private:
  // One queued job: its own function, or a reference to one built once.
  struct Entry {
    Job own;
    std::shared_ptr<const Job> shared;
  };
  void PushLocked(Entry&& e);
  void Loop();
  std::mutex mutex_;
  std::condition_variable cv_;
  std::condition_variable idle_;
  // A ring of jobs_.size() entries, count_ of them queued from head_ on; doubles when full.
  std::vector<Entry> jobs_;
  std::size_t head_ = 0, count_ = 0;
  std::vector<std::thread> threads_;
  unsigned busy_ = 0;
  bool stop_ = false;
};

}  // namespace engine
