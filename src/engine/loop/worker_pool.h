#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The engine's own I/O workers (web, file writes, decoding). Jobs never touch game state: they
// hand their results to the main thread through MainThreadQueue.
class WorkerPool {
 public:
  explicit WorkerPool(unsigned threads = 4);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  void Run(std::function<void()> job);
  // Blocks until every queued job has finished (tests, shutdown).
  void WaitIdle();

 private:
  void Loop();
  std::mutex mutex_;
  std::condition_variable cv_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  unsigned busy_ = 0;
  bool stop_ = false;
};

}  // namespace engine
