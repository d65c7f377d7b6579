// UI frames headless: layout, raycast and drawing of a 500-element tree, and a play-like frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/render/sprite_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "headless_display.h"

namespace {
using namespace engine;

// Four benchmarks time Engine::Step on UI trees built in code. Each constructs its Engine first,
// builds its objects, steps two or three frames outside the timed loop and then times one 1/60 s
// step per iteration. Three share the tree of ten panels, with or without a display; the fourth
// builds a layer of tiles and slides it. Tap gives the tree's buttons press and release handlers,
// so they take part in pointer handling.
struct Tap : Component, IPointerDownHandler, IPointerUpHandler {
  int n = 0;
  void OnPointerDown(PointerEventData&) override { ++n; }
  void OnPointerUp(PointerEventData&) override { ++n; }
};

// 10 panels with a grid of 40 sliced buttons and 9 labels each: 500 graphics.
GameObject* BuildTree(bool display) {
  if (display) benchsetup::OpenHeadlessDisplay();
  auto* root = GameObject::Create("Root");
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  auto sprite = SpriteRegistry::Current().Find("Atlas/Common/btn_blue");
  for (int p = 0; p < 10; ++p) {
    auto* panel = GameObject::Create("Panel", root->transform());
    panel->rectTransform()->set_sizeDelta({700, 120});
    panel->rectTransform()->set_anchoredPosition({0, -600.f + p * 125});
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    // Ten cells and their gaps take 10 * 60 + 9 * 8 = 672 of the panel's 700 units; an eleventh
    // would need 740.
    grid->cellSize = {60, 25};
    grid->spacing = {8, 4};
    // The background counts as a graphic too: 1 + 40 + 9 = 50 per panel, 500 over ten panels.
    panel->AddComponent<Image>()->set_color(Color{0.1f, 0.1f, 0.2f, 1});
    for (int i = 0; i < 40; ++i) {
      auto* b = GameObject::Create("B", panel->transform());
      auto* img = b->AddComponent<Image>();
      img->set_sprite(sprite);
      img->set_type(Image::Type::Sliced);
      b->AddComponent<Tap>();
    }
    for (int i = 0; i < 9; ++i) {
      auto* t = GameObject::Create("L", panel->transform());
      auto* txt = t->AddComponent<Text>();
      txt->set_fontSize(18);
      txt->set_text("Label " + std::to_string(i));
    }
  }
  return root;
}

void BM_UiFrame500Headless(benchmark::State& state) {
  Engine eng;
  BuildTree(true);
  // The first frames after building stay out of the measurement, so the loop times a tree that has
  // already been stepped.
  eng.StepFrames(3);
  for (auto _ : state) eng.Step(1 / 60.0);
}
BENCHMARK(BM_UiFrame500Headless)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutOnly500(benchmark::State& state) {
  Engine eng;
  BuildTree(false);  // no display: layout and the frame without drawing
  eng.StepFrames(3);
  for (auto _ : state) eng.Step(1 / 60.0);
}
BENCHMARK(BM_UiLayoutOnly500)->Unit(benchmark::kMicrosecond);

void BM_TapOn500(benchmark::State& state) {
  Engine eng;
  BuildTree(false);
  eng.StepFrames(3);
  for (auto _ : state) {
    // Press and release go in at the same point before the one step, so an iteration covers a
    // whole tap.
    Input::InjectPointerDown(0, {300, 700});
    Input::InjectPointerUp(0, {300, 700});
    eng.Step(1 / 60.0);
  }
}
BENCHMARK(BM_TapOn500)->Unit(benchmark::kMicrosecond);

// About a hundred tiles moving down a tile layer, drawn every frame.
void BM_PlayFrame100Tiles(benchmark::State& state) {
  Engine eng;
  benchsetup::OpenHeadlessDisplay();
  auto* root = GameObject::Create("Root");
  root->AddComponent<Canvas>();
  auto* layer = GameObject::Create("Tiles", root->transform());
  layer->rectTransform()->StretchToParent();
  auto sprite = SpriteRegistry::Current().Find("Atlas/Common/panel_dark");
  for (int i = 0; i < 100; ++i) {
    auto* t = GameObject::Create("Tile", layer->transform());
    t->rectTransform()->set_sizeDelta({180, 360});
    // Four columns at x = -270, -90, 90 and 270, edge to edge at 180 wide. Each tile sits 40 above
    // the one before, from y = -600 up to 3360.
    t->rectTransform()->set_anchoredPosition({-270.f + (i % 4) * 180, -600.f + i * 40});
    auto* img = t->AddComponent<Image>();
    img->set_sprite(sprite);
    img->set_type(Image::Type::Sliced);
  }
  eng.StepFrames(2);
  float y = 0;
  for (auto _ : state) {
    // Only the layer's rectangle changes, and its hundred children move with it: y is -5 on the
    // first pass and -300 after sixty.
    y -= 5;
    layer->rectTransform()->set_anchoredPosition({0, y});
    eng.Step(1 / 60.0);
  }
}
BENCHMARK(BM_PlayFrame100Tiles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
