/*
 * Checks effects that change a graphic's generated vertices: two colour gradients, a text outline
 * and a sliced bar. Make puts a graphic on the shared canvas, a test adds or sets up the effect,
 * and Build forces a new mesh whose positions, colours or vertex counts are compared. The graphics
 * are centred on their origin, so the sign of a coordinate tells the side. The outline test also
 * depends on the engine's frame, because the number of copies is limited per frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Effect/MeshEffects.h"
#include "engine/core/game_object.h"
#include "engine/loop/engine.h"
#include "engine/render/placeholder_art.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace {

using engine::GameObject;

struct MeshEffects : ::testing::Test {
  engine::Engine eng;
  GameObject* canvas = nullptr;
  void SetUp() override {
    canvas = GameObject::Create("C");
    canvas->AddComponent<engine::Canvas>();
  }
  template <class G>
  G* Make(engine::Vector2 size) {
    auto* go = GameObject::Create("G", canvas->transform());
    go->rectTransform()->set_sizeDelta(size);
    return go->AddComponent<G>();
  }
  static const engine::VertexHelper& Build(engine::Graphic* g) {
    // Marked dirty first so that properties changed since the last build show up in the mesh.
    g->SetVerticesDirty();
    return g->UpdateMesh(g->GetPixelAdjustedRect());
  }
};

TEST_F(MeshEffects, TextGradientDirections) {
  auto* img = Make<engine::Image>({100, 100});
  auto* tg = img->gameObject()->AddComponent<TextGradient>();
  tg->topColor = {255, 0, 0, 255};
  tg->bottomColor = {0, 0, 255, 255};
  tg->gradientDirection = GradientDirection::Vertical;
  for (const auto& v : Build(img).vertices())
    if (v.position.y < 0) {
      EXPECT_EQ(v.color, (engine::Color32{255, 0, 0, 255}));  // lowest: topColor
    }
  tg->gradientDirection = GradientDirection::LeftUpToRightDown;
  // Build returns a reference, so the vertices are copied here to be compared after the next
  // build.
  auto a = Build(img).vertices();
  tg->gradientDirection = GradientDirection::LeftDownToRightUp;
  auto b = Build(img).vertices();
  ASSERT_EQ(a.size(), b.size());
  // Both diagonal settings are expected to give the same colours, vertex by vertex.
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].color, b[i].color);
  tg->useEffect = true;
  EXPECT_EQ(Build(img).vertices().size(), 12u);  // 6 stream vertices, each once more
}

TEST_F(MeshEffects, ImageGradientAngles) {
  auto* img = Make<engine::Image>({100, 100});
  auto* ig = img->gameObject()->AddComponent<ImageGradient>();
  ig->Color1 = engine::Color{1, 0, 0, 1};
  ig->Color2 = engine::Color{0, 0, 1, 1};
  ig->Angle = 0;
  for (const auto& v : Build(img).vertices()) {
    if (v.position.y > 0) {
      EXPECT_EQ(v.color.r, 255);  // Color1 at the top
    }
    if (v.position.y < 0) {
      EXPECT_EQ(v.color.b, 255);  // Color2 at the bottom
    }
  }
  // Turning from 0 to -90 moves Color1 from the top edge to the left edge.
  ig->Angle = -90;
  for (const auto& v : Build(img).vertices())
    if (v.position.x < 0) {
      EXPECT_EQ(v.color.r, 255);  // Color1 at the left
    }
}

TEST_F(MeshEffects, BoldOutlineBudgetPerFrame) {
  std::vector<engine::Text*> texts;
  // 53 texts are two more than the 51 that get a full outline in one frame. No frame is stepped
  // while they are built, so they share one budget.
  for (int i = 0; i < 53; ++i) {
    auto* t = Make<engine::Text>({200, 40});
    t->set_text("A");
    t->gameObject()->AddComponent<BoldOutline>();
    texts.push_back(t);
  }
  std::vector<size_t> counts;
  for (auto* t : texts) counts.push_back(Build(t).vertices().size());
  size_t base = counts[0] / 5;  // 4 copies plus the text
  for (int i = 0; i < 51; ++i) EXPECT_EQ(counts[static_cast<size_t>(i)], base * 5) << i;
  // Past the budget a text still gets 2 copies: 2 + 1 = 3 times the base.
  EXPECT_EQ(counts[51], base * 3);
  EXPECT_EQ(counts[52], base * 3);
  eng.Step(1 / 60.0);  // a new frame: a new budget
  EXPECT_EQ(Build(texts[52]).vertices().size(), base * 5);
}

TEST_F(MeshEffects, SliderImageKeepsItsCaps) {
  auto sprite = engine::PlaceholderArt::RoundedRect(40, 20, 10, engine::Color::white());
  // The caps take up the sprite's whole width of 40, which leaves no middle part in the source.
  sprite->set_border({20, 0, 20, 0});  // caps of 20 + 20 units
  auto* bar = Make<SliderImage>({200, 20});
  bar->set_sprite(sprite);
  bar->set_type(engine::Image::Type::Sliced);
  bar->set_fillAmount(1);
  auto full = Build(bar).vertices();
  // Three quads of 4 vertices: left cap from index 0, middle from 4, right cap from 8.
  ASSERT_EQ(full.size(), 12u);
  EXPECT_FLOAT_EQ(full[0].position.x, -100);
  EXPECT_FLOAT_EQ(full[8].position.x, 100 - 20);  // the right cap starts 20 from the end
  bar->set_fillAmount(0.1f);                      // 20 units: both caps squeezed into them
  // 0.1 * 200 = 20 units must hold caps of 40, so each shrinks to 10: the left ends at -90 and the
  // right at -80.
  auto shortBar = Build(bar).vertices();
  EXPECT_FLOAT_EQ(shortBar[4].position.x, -100 + 10);
  EXPECT_FLOAT_EQ(shortBar[11].position.x, -100 + 20);
  bar->set_fillAmount(0);
  // With nothing filled the vertices collapse onto the left edge.
  for (const auto& v : Build(bar).vertices()) EXPECT_FLOAT_EQ(v.position.x, -100);
}

}  // namespace
