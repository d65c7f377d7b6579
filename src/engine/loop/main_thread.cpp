/*
 * Collects closures under a lock and runs them in posting order on the draining thread.
 */
#include "engine/loop/main_thread.h"

#include "engine/loop/engine.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(mutex_);
  items_.push_back(std::move(fn));
}

size_t MainThreadQueue::Drain() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the swap holds the lock, so a running closure can call Post without deadlocking.
    running_.swap(items_);
  }
  size_t n = running_.size();
  for (auto& fn : running_) fn();
  running_.clear();
  return n;
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return items_.size();
}

void PostToMainThread(std::function<void()> fn) { Engine::Current()->mainQueue().Post(std::move(fn)); }

}  // namespace engine
