#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/loop/main_thread.h"
#include "engine/loop/routine.h"

namespace engine {

void RunOnWorker(std::function<void()> job);  // the current engine's pool
MainThreadQueue& MainQueue();                  // the current engine's queue

// The result of asynchronous work. The value is set on the main thread, so IsCompleted, Result
// and the continuations are main-thread only. Awaitable from a routine.
template <class T>
class Task {
 public:
  struct State {
    std::optional<T> value;
    std::vector<std::function<void(const T&)>> continuations;
  };
  Task() : state_(std::make_shared<State>()) {}
  explicit Task(std::shared_ptr<State> s) : state_(std::move(s)) {}

  bool IsCompleted() const { return state_->value.has_value(); }
  const T& Result() const { return *state_->value; }
  // Runs `fn` with the result on the main thread (at once when already complete).
  void ContinueWith(std::function<void(const T&)> fn) const {
    if (IsCompleted())
      fn(*state_->value);
    else
      state_->continuations.push_back(std::move(fn));
  }
  // Main thread: completes the task and runs its continuations.
  void SetResult(T v) const {
    if (IsCompleted()) return;
    state_->value = std::move(v);
    auto conts = std::move(state_->continuations);
    for (auto& c : conts) c(*state_->value);
  }

  bool await_ready() const noexcept { return IsCompleted(); }
  void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
    auto s = state_;
    detail::SetWait(detail::CurrentState(h), WaitKind::Task, 0, [s] { return s->value.has_value(); });
  }
  const T& await_resume() const { return *state_->value; }

  // Runs `work` on a worker; its result completes the task on the main thread.
  static Task Run(std::function<T()> work) {
    Task t;
    auto s = t.state_;
    MainThreadQueue* queue = &MainQueue();
    RunOnWorker([s, queue, work = std::move(work)]() mutable {
      auto result = std::make_shared<T>(work());
      queue->Post([s, result] { Task(s).SetResult(std::move(*result)); });
    });
    return t;
  }
  static Task FromResult(T v) {
    Task t;
    t.SetResult(std::move(v));
    return t;
  }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine
