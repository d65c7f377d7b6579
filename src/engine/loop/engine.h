#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/loop/main_thread.h"
#include "engine/loop/scheduler.h"
#include "engine/loop/time.h"
#include "engine/loop/worker_pool.h"

namespace engine {

class Scene;

// The fixed order of one frame. Layers (input, tweens, UI, render, audio) hook into their phase.
enum class FramePhase {
  Input,       // 1. input events of the frame
  MainThread,  //    posted results of async work (web, files, decoding)
  Start,       // 2. Start of new components
  Update,      // 3. Update
  Routines,    // 4. routines resumed by next frame, timed waits, conditions, tasks
  Tweens,      // 5. tweens
  LateUpdate,  // 6. LateUpdate
  Render,      // 7. layout and render
  EndOfFrame,  // 8. routines waiting for the end of the frame
  Destroy,     // 9. deferred destroys
  Count
};

struct EngineOptions {
  unsigned workerThreads = 4;
};

// One engine instance owns the scene, the clock, the routines, the main-thread queue, the worker
// pool and the per-engine services of the layers. Exactly one is current at a time.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  // Runs one frame; `realDt` is the real time since the last frame (tests pass a fixed value).
  void Step(double realDt);
  // Runs `frames` frames of `dt` each.
  void StepFrames(int frames, double dt = 1.0 / 60.0);

  Scene& scene() { return *scene_; }
  TimeState& time() { return time_; }
  Scheduler& scheduler() { return *scheduler_; }
  MainThreadQueue& mainQueue() { return mainQueue_; }
  WorkerPool& workers() { return *workers_; }

  using HookId = int;
  HookId AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
  void RemoveHook(HookId id);

  // Per-engine services of the layers (input state, mixer, tween manager ...), created on first use.
  template <class T>
  T& Service() {
    auto it = services_.find(typeid(T));
    if (it == services_.end()) {
      auto p = std::make_shared<T>();
      it = services_.emplace(typeid(T), p).first;
      serviceOrder_.push_back(typeid(T));
    }
    return *static_cast<T*>(it->second.get());
  }
  template <class T>
  T* FindService() {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Called once before the engine goes away (application quit notification).
  void AddQuitListener(std::function<void()> fn) { quitListeners_.push_back(std::move(fn)); }
  void NotifyQuit();

 private:
  struct Hook {
    HookId id;
    int order;
    std::function<void()> fn;
  };
  void RunHooks(FramePhase phase);

  std::unique_ptr<Scene> scene_;
  TimeState time_;
  std::unique_ptr<Scheduler> scheduler_;
  MainThreadQueue mainQueue_;
  std::unique_ptr<WorkerPool> workers_;
  std::vector<Hook> hooks_[static_cast<int>(FramePhase::Count)];
  HookId nextHook_ = 1;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::type_index> serviceOrder_;  // creation order; torn down in reverse
  std::vector<std::function<void()>> quitListeners_;
  bool quitRequested_ = false;
  bool quitNotified_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
