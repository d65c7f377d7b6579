#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work posted from any thread, run on the main thread at one fixed point of the frame
// (after input, before Start; see Engine::Step).
class MainThreadQueue {
 public:
  void Post(std::function<void()> fn);
  // Runs what was posted before the call; work posted while draining waits for the next drain.
  size_t Drain();
  size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> items_;
  std::vector<std::function<void()>> running_;
};

// Posts to the current engine's queue. Safe from any thread while the engine lives.
void PostToMainThread(std::function<void()> fn);

}  // namespace engine
