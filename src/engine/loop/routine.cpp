/*
 * Links nested routines: awaiting a child transfers control into it, and its end transfers back to
 * the parent.
 */
#include "engine/loop/routine.h"

#include "engine/loop/engine.h"

namespace engine {

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    // The parent becomes the frame to resume next; only a routine without a parent marks the state
    // finished.
    if (p.state) p.state->leaf = p.continuation;
    return p.continuation;
  }
  if (p.state) p.state->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Coroutine::await_suspend(std::coroutine_handle<promise_type> parent) {
  RoutineState* s = parent.promise().state;
  // Parent and child share one state, so a wait set inside the child suspends the whole chain.
  h_.promise().state = s;
  h_.promise().continuation = parent;
  if (s) {
    s->leaf = h_;
    s->wait = WaitKind::None;
  }
  return h_;
}

namespace detail {
RoutineState* CurrentState(std::coroutine_handle<Coroutine::promise_type> h) { return h.promise().state; }

void SetWait(RoutineState* s, WaitKind kind, double until, std::function<bool()> cond) {
  // Without a state no wait is recorded.
  if (!s) return;
  s->wait = kind;
  s->until = until;
  s->condition = std::move(cond);
  s->setFrame = Engine::Current()->time().frameCount;
}

double ScaledClock() { return Engine::Current()->time().time; }
double RealClock() { return Engine::Current()->time().realtimeSinceStartup; }
}  // namespace detail

}  // namespace engine
