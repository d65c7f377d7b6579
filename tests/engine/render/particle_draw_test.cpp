#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/anim/particle_system.h"
#include "engine/render/display.h"
#include "engine/render/headless_display.h"
#include "engine/render/placeholder_art.h"
#include "engine/render/sprite_registry.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using namespace uitest;

namespace {

struct ParticleDraw : rendertest::HeadlessDisplay {
  // A system at (x, y) of `parent` (screen pixels under a root canvas), built inactive so the settings
  // are in place before it plays: `count` particles at once, flying out at `speed` in every direction.
  static ParticleSystem* Burst(Transform* parent, float x, float y, int count, float speed, Color color,
                               float size = 12) {
    auto* go = GameObject::Create("fx", parent);
    go->SetActive(false);
    if (parent) {
      RectTransform* rt = go->rectTransform();
      rt->set_anchorMin({0, 0});
      rt->set_anchorMax({0, 0});
      rt->set_anchoredPosition({x, y});
    } else {
      go->transform()->set_localPosition({x, y, 0});
    }
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->useAutoRandomSeed = false;
    ps->randomSeed = 3;
    ps->main.loop = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = 0.5f;
    ps->main.startSpeed = speed;
    ps->main.startSize = size;
    ps->main.startColor = color;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, count}};
    ps->shape.angle = 180;
    go->SetActive(true);  // plays on awake
    return ps;
  }

  Color32 At(Vector3 p) { return display.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
  static bool Near(Color32 got, Color32 want, int tol = 3) {
    return std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol;
  }
  static std::string Str(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
  }
};

TEST_F(ParticleDraw, BurstDrawsEachParticleWhereItIsInItsColourUntilItDies) {
  auto* canvas = MakeCanvas("C");
  Box(canvas->transform(), "Back", 0, 0, 720, 1280, Color{0, 0, 0, 1});
  ParticleSystem* ps = Burst(canvas->transform(), 360, 640, 6, 300, Color{1, 0, 0, 1});
  Step(eng, 12);  // 0.2 s: the particles have flown apart
  ASSERT_EQ(ps->particleCount(), 6);
  for (const Particle& p : ps->particles()) {
    Vector3 w = ps->WorldPosition(p);
    EXPECT_GT(std::hypot(w.x - 360, w.y - 640), 40.f);
    EXPECT_TRUE(Near(At(w), {255, 0, 0})) << "particle at " << w.x << "," << w.y << ": " << Str(At(w));
    // A particle is a 12-pixel square around its position.
    EXPECT_TRUE(Near(display.GetPixel(static_cast<int>(w.x) + 4, static_cast<int>(w.y) - 4), {255, 0, 0}));
  }
  EXPECT_TRUE(Near(display.GetPixel(360, 640), {0, 0, 0})) << "the start point is empty once they fly";

  Step(eng, 24);  // past their lifetime
  EXPECT_EQ(ps->particleCount(), 0);
  int lit = 0;
  for (int y = 340; y < 940; y += 2)
    for (int x = 60; x < 660; x += 2) lit += !Near(display.GetPixel(x, y), {0, 0, 0});
  EXPECT_EQ(lit, 0) << "dead particles leave nothing behind";
}

// Under a canvas a system draws in hierarchy order (over what comes before it, under what comes
// after) and inside the masks above it; outside every canvas it sorts by its renderer's order.
TEST_F(ParticleDraw, SortsByHierarchyUnderACanvasAndByOrderOutsideOne) {
  auto* canvas = MakeCanvas("C");
  Box(canvas->transform(), "Back", 0, 0, 720, 1280, Color{0, 0, 0, 1});
  Box(canvas->transform(), "Under", 80, 80, 80, 80, Color{0, 0, 1, 1});
  Burst(canvas->transform(), 120, 120, 1, 0, Color{1, 0, 0, 1}, 40);
  Burst(canvas->transform(), 240, 120, 1, 0, Color{1, 0, 0, 1}, 40);
  Box(canvas->transform(), "Over", 200, 80, 80, 80, Color{0, 0, 1, 1});
  Image* view = Box(canvas->transform(), "View", 400, 80, 80, 80, Color{0, 1, 0, 1});
  view->gameObject()->AddComponent<RectMask2D>();
  Burst(view->transform(), 80, 40, 1, 0, Color{1, 0, 0, 1}, 40);  // on the mask's right edge

  auto* top = MakeCanvas("Top", 10);
  Box(top->transform(), "Cover", 560, 560, 120, 120, Color{0, 0, 1, 1});
  ParticleSystem* front = Burst(nullptr, 600, 620, 1, 0, Color{1, 1, 0, 1}, 40);
  front->renderer.sortingOrder = 11;
  ParticleSystem* back = Burst(nullptr, 640, 570, 1, 0, Color{1, 0, 1, 1}, 40);
  back->renderer.sortingOrder = 9;
  Step(eng, 2);

  struct Probe {
    int x, y;
    Color32 want;
    const char* what;
  };
  for (const Probe& p :
       {Probe{120, 120, {255, 0, 0}, "over the image before it"},
        Probe{240, 120, {0, 0, 255}, "under the image after it"}, Probe{470, 120, {255, 0, 0}, "inside the mask"},
        Probe{490, 120, {0, 0, 0}, "clipped at the mask's edge"},
        Probe{590, 620, {255, 255, 0}, "order 11 over a canvas of 10"},
        Probe{650, 580, {0, 0, 255}, "order 9 under a canvas of 10"},
        Probe{650, 553, {255, 0, 255}, "order 9 where the canvas leaves room"}}) {
    Color32 got = display.GetPixel(p.x, p.y);
    EXPECT_TRUE(Near(got, p.want)) << p.what << ": got " << Str(got);
  }
  // Particles are drawn, never hit: a tap on one reaches the image below.
  EXPECT_EQ(TopHit({120, 120}), canvas->transform()->GetChild(1)->gameObject());
}

TEST_F(ParticleDraw, SpriteIsTintedByTheParticleAndFadedByItsGroup) {
  SpriteRegistry::Current().Register("test/dot", PlaceholderArt::Circle(64, Color::white()));
  auto* canvas = MakeCanvas("C");
  Box(canvas->transform(), "Back", 0, 0, 720, 1280, Color{0, 0, 0, 1});
  ParticleSystem* ps = Burst(canvas->transform(), 200, 200, 1, 0, Color{1, 0.5f, 0, 1}, 60);
  ps->renderer.sprite = "test/dot";
  Image* group = Box(canvas->transform(), "Group", 0, 0, 720, 1280, Color::clear());
  group->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  ParticleSystem* faded = Burst(group->transform(), 500, 200, 1, 0, Color{0, 1, 0, 1}, 60);
  faded->renderer.sprite = "test/dot";
  Step(eng, 2);
  EXPECT_TRUE(Near(display.GetPixel(200, 200), {255, 128, 0})) << Str(display.GetPixel(200, 200));
  EXPECT_TRUE(Near(display.GetPixel(174, 174), {0, 0, 0})) << "the circle's corner stays clear";
  EXPECT_TRUE(Near(display.GetPixel(500, 200), {0, 128, 0})) << Str(display.GetPixel(500, 200));
}

// A particle is one rectangle copy (the cheap path of both back ends), not two triangles.
TEST_F(ParticleDraw, EachLiveParticleIsOneRectangleCopy) {
  auto* canvas = MakeCanvas("C");
  ParticleSystem* ps = Burst(canvas->transform(), 360, 640, 50, 100, Color{1, 1, 1, 1});
  ps->main.loop = true;
  ps->main.startLifetime = 2;
  Step(eng, 3);
  const DrawList& list = UISystem::Current().drawList();
  size_t rects = 0;
  for (const DrawCmd& c : list.commands) rects += c.rect && !c.texture;
  EXPECT_EQ(rects, static_cast<size_t>(ps->particleCount()));
  EXPECT_GE(rects, 50u);
}

}  // namespace
