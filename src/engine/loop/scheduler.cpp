/*
 * Keeps the list of live coroutine routines and decides when each one runs again. Start runs a
 * routine up to its first wait. After that the two frame-phase methods walk a copy of the list,
 * resume the routines whose wait is over and drop ended ones through Compact. Stopping only marks
 * the state and frees the coroutine if it is not executing; a running one is freed by Resume once
 * control comes back.
 */
#include "engine/loop/scheduler.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/component.h"
#include "engine/loop/engine.h"

namespace engine {

Scheduler::~Scheduler() {
  for (auto& s : routines_) {
    s->stopped = true;
    Reap(s);
  }
}

RoutineHandle Scheduler::Start(Component* owner, Coroutine routine) {
  auto s = std::make_shared<RoutineState>();
  s->ownerPtr = owner;
  s->owner = owner ? owner->Id() : ObjectId{};
  s->root = routine.Release();
  if (!s->root) return {};
  s->root.promise().state = s.get();
  s->leaf = s->root;
  // Listed before its first run, so a StopAllOf called from inside the routine already finds it.
  routines_.push_back(s);
  Resume(s);  // runs at once up to its first wait
  return RoutineHandle{s};
}

void Scheduler::Reap(const std::shared_ptr<RoutineState>& s) {
  // Destroying a coroutine that is executing is undefined behaviour, so a running one is left for
  // the end of Resume.
  if (s->running || !s->root) return;
  s->root.destroy();
  s->root = {};
  s->leaf = {};
  s->condition = nullptr;
}

void Scheduler::Stop(const std::shared_ptr<RoutineState>& s) {
  if (s->stopped || s->finished) return;
  s->stopped = true;
  Reap(s);
}

// Pointer and id must both match, so a component with another id at a reused address does not stop
// the old owner's routines.
void Scheduler::StopAllOf(const Component* owner) {
  for (auto& s : routines_)
    if (s->ownerPtr == owner && s->owner == owner->Id()) Stop(s);
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& s) {
  if (s->stopped || s->finished || !s->leaf) return;
  s->wait = WaitKind::None;
  s->condition = nullptr;
  s->running = true;
  s->leaf.resume();
  s->running = false;
  if (s->root && s->root.promise().error) {
    try {
      std::rethrow_exception(s->root.promise().error);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "routine failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "routine failed\n");
    }
    s->finished = true;
  }
  if (s->finished || s->stopped) Reap(s);
}

void Scheduler::Compact() {
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const auto& s) { return s->stopped || s->finished; }),
                  routines_.end());
}

void Scheduler::ResumeFrameWaits() {
  const TimeState& t = Engine::Current()->time();
  // Resumed code may call Start, which can reallocate routines_, so the loop walks a copy;
  // routines added meanwhile wait for the next pass.
  snapshot_ = routines_;
  for (auto& s : snapshot_) {
    if (s->stopped || s->finished || s->running) continue;
    // A wait with setFrame 10 is passed over while frameCount is 10 and first considered at 11.
    if (s->setFrame >= t.frameCount) continue;  // began waiting this frame
    bool ready = false;
    switch (s->wait) {
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::Seconds: ready = t.time >= s->until; break;
      case WaitKind::SecondsRealtime: ready = t.realtimeSinceStartup >= s->until; break;
      case WaitKind::Until:
      case WaitKind::Task: ready = s->condition && s->condition(); break;
      default: break;
    }
    if (ready) Resume(s);
  }
  snapshot_.clear();
  Compact();
}

void Scheduler::ResumeEndOfFrame() {
  snapshot_ = routines_;
  for (auto& s : snapshot_)
    if (!s->stopped && !s->finished && !s->running && s->wait == WaitKind::EndOfFrame) Resume(s);
  snapshot_.clear();
  Compact();
}

}  // namespace engine
