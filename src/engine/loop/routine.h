#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/object.h"

namespace engine {

class Component;
struct RoutineState;

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until, Child, Task };

// A routine: a C++20 coroutine started on a component with Component::StartCoroutine, or awaited
// from another routine (which then resumes when this one ends).
//   Coroutine Blink() { while (true) { co_await NextFrame{}; ... co_await WaitForSeconds{0.5f}; } }
class Coroutine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;  // parent routine awaiting this one
    std::exception_ptr error;
    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : h_(h) {}
  Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Coroutine() {
    if (h_) h_.destroy();
  }
  Handle handle() const { return h_; }
  Handle Release() { return std::exchange(h_, {}); }
  bool done() const { return !h_ || h_.done(); }

  // co_await child: runs the child at once, resumes when it ends.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const {}

 private:
  Handle h_;
};

// The bookkeeping of one started routine (shared with its handle).
struct RoutineState {
  Component* ownerPtr = nullptr;
  ObjectId owner;
  Coroutine::Handle root;
  std::coroutine_handle<> leaf;  // the frame to resume
  WaitKind wait = WaitKind::None;
  double until = 0;                    // for timed waits: the clock value to reach
  std::function<bool()> condition;     // for Until / Task
  bool stopped = false;
  bool finished = false;
  bool running = false;
  int64_t setFrame = 0;  // frame in which the current wait began
};

// Returned by StartCoroutine; lets the caller stop the routine or see whether it ended.
struct RoutineHandle {
  std::shared_ptr<RoutineState> state;
  bool IsRunning() const { return state && !state->stopped && !state->finished; }
  explicit operator bool() const { return IsRunning(); }
};

namespace detail {
RoutineState* CurrentState(std::coroutine_handle<Coroutine::promise_type> h);
void SetWait(RoutineState* s, WaitKind kind, double until = 0, std::function<bool()> cond = {});
double ScaledClock();
double RealClock();
}  // namespace detail

template <WaitKind K>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
    detail::SetWait(detail::CurrentState(h), K);
  }
  void await_resume() const noexcept {}
};
// Resume in the next frame's routine phase.
using NextFrame = SimpleWait<WaitKind::NextFrame>;
// Resume after rendering of this frame.
using WaitForEndOfFrame = SimpleWait<WaitKind::EndOfFrame>;

// Scaled seconds: does not advance while the time scale is 0.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
    detail::SetWait(detail::CurrentState(h), WaitKind::Seconds, detail::ScaledClock() + seconds);
  }
  void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
    detail::SetWait(detail::CurrentState(h), WaitKind::SecondsRealtime, detail::RealClock() + seconds);
  }
  void await_resume() const noexcept {}
};
// Checked each frame in the routine phase; resumes in the first frame it holds (not at once).
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
    detail::SetWait(detail::CurrentState(h), WaitKind::Until, 0, condition);
  }
  void await_resume() const noexcept {}
};
struct WaitWhile {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
    auto c = condition;
    detail::SetWait(detail::CurrentState(h), WaitKind::Until, 0, [c] { return !c(); });
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
