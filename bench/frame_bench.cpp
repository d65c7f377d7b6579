// One frame of the loop with many live components.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/loop/engine.h"

namespace {
struct Spinner : engine::Component {
  float angle = 0;
  void Update() override { angle += engine::Time::deltaTime() * 90.f; }
};

void BM_FrameWithComponents(benchmark::State& state) {
  engine::Engine eng;
  auto* root = engine::GameObject::Create("root");
  for (int i = 0; i < state.range(0); ++i)
    engine::GameObject::Create("c", root->transform())->AddComponent<Spinner>();
  // One untimed frame, so whatever the new components need on their first frame stays out of the
  // measurement.
  eng.Step(1 / 60.0);
  for (auto _ : state) eng.Step(1 / 60.0);
  // Counts component updates, not frames: with 1000 spinners each iteration adds 1000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(1000);
}  // namespace

BENCHMARK_MAIN();
