#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/loop/engine.h"
#include "engine/render/display.h"
#include "engine/render/headless_display.h"
#include "engine/render/sprite_registry.h"
#include "engine/skeleton/skeleton_fixture.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"

using namespace engine;

namespace {

bool Near(Color32 got, Color32 want, int tol = 3) {
  return std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol;
}

struct SkeletonDraw : rendertest::HeadlessDisplay {
  SkeletonGraphic* hero = nullptr;
  void SetUp() override {
    rendertest::HeadlessDisplay::SetUp();
    auto* canvas = GameObject::Create("C");
    canvas->AddComponent<Canvas>();
    auto* go = GameObject::Create("hero", canvas->transform());
    go->rectTransform()->set_anchorMin({0, 0});
    go->rectTransform()->set_anchorMax({0, 0});
    go->rectTransform()->set_anchoredPosition({360, 300});
    hero = go->AddComponent<SkeletonGraphic>();
    hero->Initialize(skeltest::Hero(), "idle", true);
  }
  Color32 At(int x, int y) { return display.GetPixel(x, y); }  // y up from the bottom
};

TEST_F(SkeletonDraw, PartsShowAsColouredShapesWhereTheirBonesAre) {
  eng.Step(1 / 60.0);
  // Body: 40 × 80 around (360, 340) in 0x4080c0; nothing beside it.
  EXPECT_TRUE(Near(At(360, 320), {0x40, 0x80, 0xc0}));
  EXPECT_TRUE(Near(At(330, 320), {0, 0, 0}));
  // The skeleton's colour fades every part.
  hero->set_color({1, 1, 1, 0});
  eng.Step(1 / 60.0);
  EXPECT_TRUE(Near(At(360, 320), {0, 0, 0}));
}

TEST_F(SkeletonDraw, OneSheetOfSpritesDrawsTextured) {
  // Every region of the sample names a sprite "hero.png/<region>"; give them one red sheet.
  auto sheet = Texture::Create(128, 128, {255, 0, 0, 255});
  for (const char* r : {"body", "head", "hand_a", "hand_b", "shadow", "hat"})
    SpriteRegistry::Current().Register(std::string("hero.png/") + r, Sprite::Create(sheet, Rect{0, 0, 128, 128}));
  eng.Step(1 / 60.0);
  EXPECT_EQ(hero->mainTexture(), sheet.get());
  // Red pixels tinted by the body's colour: only the red channel of 0x40 shows.
  EXPECT_TRUE(Near(At(360, 320), {0x40, 0, 0}));
}

}  // namespace
