// Cost of one frame's tween pass with 5,000 running tweens, and the heap allocations it makes.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/loop/engine.h"
#include "engine/tween/tweens.h"
#include "support/alloc_count.h"

using namespace engine;

namespace {
constexpr int kTweens = 5000;
constexpr float kFrame = 1.f / 60;

void Report(benchmark::State& state, long long allocations) {
  state.SetItemsProcessed(state.iterations() * kTweens);
  state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}

// Moves, scales and fades of UI rectangles looping forever, as the views run them.
void BM_TransformTweens(benchmark::State& state) {
  Engine eng;
  std::vector<GameObject*> objs;
  for (int i = 0; i < kTweens; ++i) {
    GameObject* g = GameObject::Create("t");
    objs.push_back(g);
    switch (i % 3) {
      case 0:
        TweenAnchorPosY(g->rectTransform(), 100, 0.5f + i % 7 * 0.1f).SetLoops(-1, LoopType::Yoyo);
        break;
      case 1:
        TweenScale(g->transform(), 0.9f, 0.3f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        break;
      default:
        TweenLocalRotateZ(g->transform(), 360, 2).SetLoops(-1, LoopType::Incremental);
        break;
    }
  }
  TweenManager& m = *TweenManager::Current();
  m.Update(kFrame, kFrame);  // start them all
  const AllocationCount count;
  for (auto _ : state) m.Update(kFrame, kFrame);
  Report(state, count.made());
}
BENCHMARK(BM_TransformTweens)->Unit(benchmark::kMicrosecond);

// Generic getter/setter tweens on plain floats with a per-step callback.
void BM_GenericFloatTweens(benchmark::State& state) {
  Engine eng;
  std::vector<float> values(kTweens);
  long steps = 0;
  for (auto& v : values)
    TweenTo([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 0.25f)
        .SetLoops(-1, LoopType::Restart)
        .OnStepComplete([&steps] { ++steps; });
  TweenManager& m = *TweenManager::Current();
  m.Update(kFrame, kFrame);
  const AllocationCount count;
  for (auto _ : state) m.Update(kFrame, kFrame);
  Report(state, count.made());
  benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_GenericFloatTweens)->Unit(benchmark::kMicrosecond);

// Short tweens ending and being replaced: the pool hands back the same records.
void BM_TweenChurn(benchmark::State& state) {
  Engine eng;
  std::vector<GameObject*> objs;
  for (int i = 0; i < kTweens; ++i) objs.push_back(GameObject::Create("t"));
  TweenManager& m = *TweenManager::Current();
  auto startAll = [&] {
    for (GameObject* g : objs) TweenAnchorPosX(g->rectTransform(), 50, kFrame);
  };
  startAll();
  m.Update(kFrame, kFrame);
  startAll();
  m.Update(kFrame, kFrame);
  const AllocationCount count;
  for (auto _ : state) {
    startAll();
    m.Update(kFrame, kFrame);
  }
  Report(state, count.made());
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
