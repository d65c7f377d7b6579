/*
 * Checks the geometry that images generate and the sprites they can draw. The Meshes fixture keeps
 * one 200 by 100 image whose mesh is fetched directly after a property change, with no frame run
 * in between. Its tests judge the mesh by covered area, by vertex count and position, or by what
 * mesh effects did to it, while the last test looks sprites up by path and samples the pixels of a
 * generated icon.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/placeholder_art.h"
#include "engine/render/sprite_registry.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using namespace uitest;

namespace {

// Sums half the absolute cross product of each index triple, so winding does not matter but
// overlapping triangles count twice. An empty mesh gives 0.
float Area(const VertexHelper& vh) {
  float a = 0;
  const auto& v = vh.vertices();
  const auto& idx = vh.indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vector3 p = v[static_cast<size_t>(idx[i])].position, q = v[static_cast<size_t>(idx[i + 1])].position,
            r = v[static_cast<size_t>(idx[i + 2])].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
  }
  return a;
}

struct Meshes : ::testing::Test {
  Engine eng;
  GameObject* canvas = MakeCanvas("C");
  Image* img = Box(canvas->transform(), "I", 0, 0, 200, 100);
  const VertexHelper& Mesh() { return img->UpdateMesh(img->rectTransform()->rect()); }
};

TEST_F(Meshes, FilledTypesCoverTheirFraction) {
  img->set_sprite(PlaceholderArt::RoundedRect(16, 16, 0, Color::white()));
  img->set_type(Image::Type::Filled);
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
  };
  // Each case expects amount * 20000 square units, give or take 200: a quarter of Radial360 should
  // cover 5000.
  for (const Case& c : {Case{Image::FillMethod::Horizontal, 0, 0.3f}, Case{Image::FillMethod::Vertical, 1, 0.7f},
                        Case{Image::FillMethod::Radial360, 0, 0.25f}, Case{Image::FillMethod::Radial360, 2, 0.75f},
                        Case{Image::FillMethod::Radial180, 1, 0.5f}, Case{Image::FillMethod::Radial90, 3, 1.f},
                        Case{Image::FillMethod::Radial360, 0, 1.f}}) {
    img->set_fillMethod(c.method);
    img->set_fillOrigin(c.origin);
    img->set_fillAmount(c.amount);
    // Radial fills over a non-square rectangle are not linear in area except at these symmetric points;
    // the cases above are chosen where the covered area equals the fraction.
    EXPECT_NEAR(Area(Mesh()), 200 * 100 * c.amount, 200 * 100 * 0.01f) << static_cast<int>(c.method) << " " << c.amount;
  }
  // An amount of 0 must yield no vertices at all, not triangles of zero area, which Area could not
  // tell apart.
  img->set_fillAmount(0);
  EXPECT_EQ(Mesh().currentVertCount(), 0);
}

TEST_F(Meshes, SlicedKeepsBordersAndSimpleIsOneQuad) {
  img->set_sprite(PlaceholderArt::RoundedRect(64, 64, 20, Color::white()));
  EXPECT_EQ(Mesh().currentVertCount(), 4);
  img->set_type(Image::Type::Sliced);
  const auto& v = Mesh().vertices();
  // Nine patches of four unshared vertices make 36; dropping the centre patch later leaves 32.
  ASSERT_EQ(v.size(), 36u);
  // Column edges: 0, 20, 180, 200 (the 20-pixel border at one unit per pixel).
  std::vector<float> xs;
  for (auto& vert : v) xs.push_back(vert.position.x);
  std::sort(xs.begin(), xs.end());
  // std::unique removes only neighbouring repeats, hence the sort. The comparison is exact, so
  // patches that share an edge must agree on its x.
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{0, 20, 180, 200}));
  img->set_fillCenter(false);
  EXPECT_EQ(Mesh().currentVertCount(), 32);
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->size(), Vector2(64, 64));
}

// Rewrites the vertex stream: moves every vertex right by 5 units.
struct Nudge : BaseMeshEffect {
  int calls = 0;
  void ModifyMesh(VertexHelper& vh) override {
    ++calls;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
      UIVertex v;
      vh.PopulateUIVertex(v, i);
      v.position.x += 5;
      // The loop edits a local vertex, so the shift is lost unless it is written back.
      vh.SetUIVertex(v, i);
    }
  }
};

TEST_F(Meshes, MeshModifiersRewriteTheStreamOnlyWhenItIsRebuilt) {
  auto* nudge = img->gameObject()->AddComponent<Nudge>();
  EXPECT_EQ(Mesh().vertices()[0].position.x, 5.f);
  Mesh();
  EXPECT_EQ(nudge->calls, 1) << "an unchanged graphic keeps its mesh";
  img->set_color(Color{1, 0, 0, 1});
  EXPECT_EQ(Mesh().vertices()[0].color, Color32(255, 0, 0, 255));
  EXPECT_EQ(nudge->calls, 2);
  auto* shadow = img->gameObject()->AddComponent<Shadow>();
  // The quad becomes two triangles of three vertices each. The shadow copy fills 0 to 5 and the
  // original 6 to 11, and both carry the nudge.
  const auto& v = Mesh().vertices();
  ASSERT_EQ(v.size(), 12u) << "a triangle stream of six, shadowed";
  EXPECT_EQ(v[0].position.x, 5 + shadow->effectDistance.x);
  EXPECT_EQ(v[0].color.a, 128 * 255 / 255);
  EXPECT_EQ(v[6].color, Color32(255, 0, 0, 255)) << "the original is drawn after its shadow";
  // Switching an effect off must also cause a rebuild, which puts the original back at x 0.
  nudge->set_enabled(false);
  EXPECT_EQ(Mesh().vertices()[6].position.x, 0.f);
}

TEST(Sprites, RegistryServesPlaceholdersAndRegisteredSprites) {
  Engine eng;
  SpriteRegistry& reg = SpriteRegistry::Current();
  auto green = reg.Find("Atlas/Common/btn_green");
  ASSERT_NE(green, nullptr);
  EXPECT_EQ(green, reg.Find("Atlas/Common/btn_green")) << "drawn once";
  EXPECT_EQ(green->name, "btn_green");
  EXPECT_FALSE(green->border().IsZero());
  EXPECT_EQ(reg.Find("Atlas/Common/none"), nullptr);
  reg.Register("Main/icon", PlaceholderArt::TextIcon("胜", 64, Color::white(), Color{0.8f, 0.2f, 0.2f, 1}));
  auto icon = reg.Find("Main/icon");
  ASSERT_NE(icon, nullptr);
  // The character drew white pixels in the middle of the red disc.
  int white = 0;
  // The scan covers the middle 32 by 32 pixels. The disc's green of 0.2 is about 51, so a green
  // above 200 marks the character's strokes.
  for (int y = 16; y < 48; ++y)
    for (int x = 16; x < 48; ++x)
      if (icon->texture()->GetPixel(x, y).g > 200) ++white;
  EXPECT_GT(white, 40);
  EXPECT_EQ(icon->texture()->GetPixel(0, 0).a, 0) << "outside the disc";
}

}  // namespace
