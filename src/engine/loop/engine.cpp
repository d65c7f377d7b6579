#include "engine/loop/engine.h"

#include <algorithm>
#include <mutex>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/scene.h"

namespace engine {

namespace {
Engine* g_current = nullptr;  // the engine of the main thread
}

namespace {
// Buffers of 256 KB and more (textures, frames, stretches, asset contents) are mapped on their own and
// handed back to the system when freed. By default glibc raises that bar to the largest buffer freed
// so far; after that such buffers are carved from the heap, and the holes they leave behind keep the
// process's resident size near its highest point.
void KeepLargeBuffersMapped() {
#ifdef __GLIBC__
  static std::once_flag once;
  std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, 256 * 1024); });
#endif
}
}  // namespace

Engine::Engine(EngineOptions options)
    : scene_(nullptr),
      scheduler_(std::make_unique<Scheduler>()),
      workers_(std::make_unique<WorkerPool>(options.workerThreads)),
      previous_(g_current) {
  KeepLargeBuffersMapped();
  g_current = this;
  scene_ = std::make_unique<Scene>();
}

Engine::~Engine() {
  NotifyQuit();
  workers_->WaitIdle();
  mainQueue_.Drain();
  scene_->DestroyAll();
  scheduler_ = std::make_unique<Scheduler>();
  // Services go in reverse order of creation; they may still use the engine.
  // Reverse order of creation; a service being torn down can still find the ones made before it.
  while (!serviceOrder_.empty()) {
    auto it = services_.find(serviceOrder_.back());
    serviceOrder_.pop_back();
    if (it == services_.end()) continue;
    std::shared_ptr<void> last = std::move(it->second);
    services_.erase(it);
    last.reset();
  }
  services_.clear();
  scene_.reset();
  workers_.reset();
  g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

void Engine::NotifyQuit() {
  if (quitNotified_) return;
  quitNotified_ = true;
  auto listeners = std::move(quitListeners_);
  for (auto& l : listeners) l();
}

Engine::HookId Engine::AddHook(FramePhase phase, std::function<void()> fn, int order) {
  auto& list = hooks_[static_cast<int>(phase)];
  HookId id = nextHook_++;
  list.push_back({id, order, std::move(fn)});
  std::stable_sort(list.begin(), list.end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
  return id;
}

void Engine::RemoveHook(HookId id) {
  for (auto& list : hooks_) {
    for (auto& h : list)
      if (h.id == id) h.fn = nullptr;  // removed lazily; safe while the phase runs
  }
}

void Engine::RunHooks(FramePhase phase) {
  auto& list = hooks_[static_cast<int>(phase)];
  bool dead = false;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].fn)
      list[i].fn();
    else
      dead = true;
  }
  if (dead) list.erase(std::remove_if(list.begin(), list.end(), [](const Hook& h) { return !h.fn; }), list.end());
}

void Engine::Step(double realDt) {
  if (realDt < 0) realDt = 0;
  time_.frameCount += 1;
  time_.realtimeSinceStartup += realDt;
  float capped = static_cast<float>(std::min(realDt, static_cast<double>(time_.maximumDeltaTime)));
  time_.unscaledDeltaTime = capped;
  time_.unscaledTime += capped;
  time_.deltaTime = capped * time_.timeScale;
  time_.time += time_.deltaTime;

  RunHooks(FramePhase::Input);
  mainQueue_.Drain();
  RunHooks(FramePhase::MainThread);
  scene_->RunStarts();
  RunHooks(FramePhase::Start);
  scene_->RunUpdates();
  RunHooks(FramePhase::Update);
  scheduler_->ResumeFrameWaits();
  RunHooks(FramePhase::Routines);
  RunHooks(FramePhase::Tweens);
  scene_->RunLateUpdates();
  RunHooks(FramePhase::LateUpdate);
  RunHooks(FramePhase::Render);
  scheduler_->ResumeEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
  scene_->FlushDestroys();
  RunHooks(FramePhase::Destroy);
}

void Engine::StepFrames(int frames, double dt) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

}  // namespace engine
