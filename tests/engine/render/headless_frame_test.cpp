#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/display.h"
#include "engine/render/headless_display.h"
#include "engine/render/imgui_overlay.h"
#include "engine/render/placeholder_art.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using namespace uitest;

namespace {

struct Headless : rendertest::HeadlessDisplay {
  static bool Near(Color32 got, Color32 want, int tol = 3) {
    return std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol;
  }
};

TEST_F(Headless, SmallTreeDrawsItsColoursWhereTheyBelong) {
  auto* canvas = MakeCanvas("C");
  Box(canvas->transform(), "Back", 0, 0, 720, 1280, Color::Hex(0x102030));
  Box(canvas->transform(), "Red", 100, 100, 200, 200, Color{1, 0, 0, 1});
  auto* top = MakeCanvas("Top", 10);
  Box(top->transform(), "Green", 250, 250, 100, 100, Color{0, 1, 0, 1});
  auto* faded = Box(canvas->transform(), "Faded", 400, 400, 100, 100, Color{1, 1, 1, 1});
  faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* view = Box(canvas->transform(), "View", 500, 100, 100, 100, Color{0, 0, 1, 1});
  view->gameObject()->AddComponent<RectMask2D>();
  Box(view->transform(), "Spill", 50, 50, 200, 200, Color{1, 1, 0, 1});  // half outside the mask
  Step(eng);
  struct Probe {
    int x, y;
    Color32 want;
  };
  for (const Probe& p :
       {Probe{10, 10, {0x10, 0x20, 0x30}}, Probe{150, 150, {255, 0, 0}}, Probe{290, 290, {0, 255, 0}},
        Probe{260, 200, {255, 0, 0}}, Probe{450, 450, {0x88, 0x90, 0x98}}, Probe{520, 120, {0, 0, 255}},
        Probe{580, 180, {255, 255, 0}}, Probe{620, 180, {0x10, 0x20, 0x30}}}) {
    Color32 got = display.GetPixel(p.x, p.y);
    EXPECT_TRUE(Near(got, p.want)) << "at " << p.x << "," << p.y << " got " << int(got.r) << "," << int(got.g) << ","
                                   << int(got.b);
  }
}

// A deferred texture is painted once, when it is first drawn; one that is not drawn stays unpainted.
TEST_F(Headless, DeferredTexturesArePaintedOnceWhenFirstDrawn) {
  auto* canvas = MakeCanvas("C");
  int paints = 0, hiddenPaints = 0;
  auto shownTex = Texture::Deferred(4, 4, [&](Texture& t) {
    ++paints;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) t.SetPixel(x, y, {0, 200, 0, 255});
  });
  auto hiddenTex = Texture::Deferred(4, 4, [&](Texture&) { ++hiddenPaints; });
  Image* shown = Box(canvas->transform(), "Shown", 100, 100, 200, 200, Color::white());
  shown->set_sprite(Sprite::Create(shownTex));
  Image* hidden = Box(canvas->transform(), "Hidden", 400, 100, 200, 200, Color::white());
  hidden->set_sprite(Sprite::Create(hiddenTex));
  hidden->gameObject()->SetActive(false);
  EXPECT_FALSE(shownTex->painted());
  Step(eng);
  Step(eng);
  EXPECT_EQ(paints, 1);
  EXPECT_TRUE(Near(display.GetPixel(200, 200), {0, 200, 0}));
  EXPECT_EQ(hiddenPaints, 0);
  EXPECT_FALSE(hiddenTex->painted());
  // Read before it is drawn, it is painted then, and only then.
  EXPECT_EQ(hiddenTex->GetPixel(0, 0).a, 0);
  EXPECT_EQ(hiddenPaints, 1);
  hidden->gameObject()->SetActive(true);
  Step(eng);
  EXPECT_EQ(hiddenPaints, 1);
}

// With drawing paused the frames run (layout included) but the finished frame is the last one drawn;
// drawing on again, the next frame shows the scene as it is.
TEST_F(Headless, PausedDrawingKeepsTheLastFrameAndTheNextDrawnFrameCatchesUp) {
  auto* canvas = MakeCanvas("C");
  Box(canvas->transform(), "Back", 0, 0, 720, 1280, Color{0, 0, 0, 1});
  Image* box = Box(canvas->transform(), "Box", 100, 100, 200, 200, Color{1, 0, 0, 1});
  Step(eng);
  ASSERT_TRUE(Near(display.GetPixel(150, 150), {255, 0, 0}));
  display.SetDrawing(false);
  EXPECT_FALSE(display.Draws());
  box->set_color(Color{0, 1, 0, 1});
  box->rectTransform()->set_sizeDelta({400, 200});
  for (int i = 0; i < 3; ++i) Step(eng);
  EXPECT_TRUE(Near(display.GetPixel(150, 150), {255, 0, 0}));
  EXPECT_TRUE(Near(display.GetPixel(450, 150), {0, 0, 0}));
  EXPECT_FLOAT_EQ(box->rectTransform()->rect().width, 400);  // laid out all the same
  display.SetDrawing(true);
  Step(eng);
  EXPECT_TRUE(Near(display.GetPixel(150, 150), {0, 255, 0}));
  EXPECT_TRUE(Near(display.GetPixel(450, 150), {0, 255, 0}));
}

// A sliced image is nine rects; at scales and offsets that put their edges between pixels they still
// meet with neither a gap (the background showing through) nor a doubled line.
TEST_F(Headless, SlicedImagePiecesMeetAtFractionalScales) {
  auto* canvas = MakeCanvas("C");
  Box(canvas->transform(), "Back", 0, 0, 720, 1280, Color{0, 0, 0, 1});
  Image* button = Box(canvas->transform(), "Button", 100.37f, 200.61f, 300, 110);
  button->set_sprite(PlaceholderArt::RoundedRect(96, 96, 28, Color{1, 0.5f, 0, 1}));
  button->set_type(Image::Type::Sliced);
  for (float scale : {1.f, 1.013f, 1.0456f, 1.0731f, 0.9617f}) {
    button->transform()->set_localScale({scale, scale, 1});
    Step(eng);
    // Inside the rounded corners: every pixel is the face's colour.
    const int x0 = 100 + 40, x1 = 100 + static_cast<int>(300 * scale) - 40;
    const int y0 = 201 + 12, y1 = 200 + static_cast<int>(110 * scale) - 12;
    int gaps = 0, fx = -1, fy = -1;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (!Near(display.GetPixel(x, y), {255, 128, 0}, 2) && gaps++ == 0) fx = x, fy = y;
    EXPECT_EQ(gaps, 0) << "scale " << scale << ": first seam pixel at " << fx << "," << fy;
  }
}

TEST_F(Headless, ScreenshotIsAPngOfTheScreen) {
  auto* canvas = MakeCanvas("C");
  Box(canvas->transform(), "Back", 0, 0, 720, 1280, Color{0.2f, 0.4f, 0.6f, 1});
  auto* label = GameObject::Create("Label", canvas->transform());
  label->rectTransform()->set_sizeDelta({400, 100});
  auto* t = label->AddComponent<Text>();
  t->set_text("胜利 Perfect x12");
  t->set_fontSize(40);
  t->set_alignment(TextAnchor::MiddleCenter);
  Step(eng, 2);
  auto dir = std::filesystem::temp_directory_path() / ("ui-shot-" + std::to_string(::getpid()));
  std::string path = (dir / "frame.png").string();
  std::string err;
  ASSERT_TRUE(display.SaveScreenshot(path, &err)) << err;
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 720);
  EXPECT_EQ(s->h, 1280);
  SDL_FreeSurface(s);
  int files = 0;  // the PNG alone: its temporary went into it
  for (const auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  // The text drew white pixels around the centre of the screen.
  int white = 0;
  for (int y = 620; y < 660; ++y)
    for (int x = 160; x < 560; ++x)
      if (display.GetPixel(x, y).r > 200 && display.GetPixel(x, y).b > 200) ++white;
  EXPECT_GT(white, 200);
  std::filesystem::remove_all(dir);
}

TEST_F(Headless, SpritesSlicedAndFilledDrawTheirShapes) {
  auto* canvas = MakeCanvas("C");
  Box(canvas->transform(), "Back", 0, 0, 720, 1280, Color::black());
  Image* button = Box(canvas->transform(), "Button", 100, 100, 300, 100);
  button->set_sprite(SpriteRegistry::Current().Find("Atlas/Common/btn_green"));
  button->set_type(Image::Type::Sliced);
  Image* bar = Box(canvas->transform(), "Bar", 100, 300, 400, 50, Color{1, 1, 1, 1});
  bar->set_sprite(SpriteRegistry::Current().Find("Atlas/Common/white"));
  bar->set_type(Image::Type::Filled);
  bar->set_fillMethod(Image::FillMethod::Horizontal);
  bar->set_fillAmount(0.25f);
  Step(eng);
  Color32 mid = display.GetPixel(250, 150);
  EXPECT_TRUE(Near(mid, Color32(Color::Hex(0x4CBB5E)), 6)) << int(mid.r) << "," << int(mid.g) << "," << int(mid.b);
  EXPECT_TRUE(Near(display.GetPixel(101, 101), {0, 0, 0}, 40)) << "rounded corner stays round when sliced";
  EXPECT_TRUE(Near(display.GetPixel(190, 325), {255, 255, 255}));
  EXPECT_TRUE(Near(display.GetPixel(210, 325), {0, 0, 0})) << "a quarter of 400 is filled";
}

TEST_F(Headless, ImGuiOverlayDrawsAboveTheUiAndTakesThePointer) {
  auto* canvas = MakeCanvas("C");
  Image* back = Box(canvas->transform(), "Back", 0, 0, 720, 1280, Color::black());
  std::vector<std::string> log;
  Watch(back->gameObject(), log, "Back");
  int id = ImGuiOverlay::Current().AddDrawCallback([] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(300, 200));
    ImGui::Begin("Overlay");
    ImGui::Text("log 胜利");
    ImGui::End();
  });
  Input::InjectHover({100, 1180});
  Step(eng, 2);
  Color32 px = display.GetPixel(150, 1180);  // inside the window (ImGui's y runs down from the top)
  EXPECT_FALSE(Near(px, {0, 0, 0}, 4));
  EXPECT_TRUE(ImGuiOverlay::Current().WantCaptureMouse());
  Input::InjectPointerDown(0, {100, 1180});
  Input::InjectPointerUp(0, {100, 1180});
  Step(eng);
  EXPECT_TRUE(log.empty()) << "the press went to the overlay";
  ImGuiOverlay::Current().RemoveDrawCallback(id);
  Step(eng, 2);
  EXPECT_TRUE(Near(display.GetPixel(150, 1180), {0, 0, 0}, 4));
  Input::InjectPointerDown(0, {100, 1180});
  Step(eng);
  EXPECT_FALSE(log.empty());
}

// A shadow repeats the mesh as a triangle stream; its quads still go to the rasteriser as rectangle
// copies (triangles cost several times as much), the shadow under the image, in its colour.
TEST_F(Headless, ShadowedImagesAndTextsAreDrawnAsRectangles) {
  auto* canvas = MakeCanvas("C");
  Box(canvas->transform(), "Back", 0, 0, 720, 1280, Color::white());
  Image* img = Box(canvas->transform(), "Card", 100, 100, 200, 100, Color{1, 0, 0, 1});
  auto* shadow = img->gameObject()->AddComponent<Shadow>();
  shadow->effectColor = Color{0, 0, 1, 1};
  shadow->effectDistance = {20, -20};
  auto* label = GameObject::Create("Label", canvas->transform());
  label->rectTransform()->set_sizeDelta({300, 80});
  Text* text = label->AddComponent<Text>();
  text->set_text("Shadowed");
  text->set_fontSize(40);
  label->AddComponent<Shadow>();
  Step(eng);
  const DrawList& list = eng.Service<UISystem>().drawList();
  int rects = 0;
  for (const DrawCmd& c : list.commands) {
    EXPECT_TRUE(c.rect) << "a command of " << c.indexCount << " triangle indices";
    rects += c.rect;
  }
  EXPECT_GE(rects, 3 + 2 * 8) << "the back, the card, its shadow and both copies of every letter";
  // The shadow lies 20 right of and 20 below the card.
  EXPECT_TRUE(Near(display.GetPixel(150, 130), {255, 0, 0}));
  EXPECT_TRUE(Near(display.GetPixel(310, 90), {0, 0, 255})) << "the shadow shows beside the card";
  EXPECT_TRUE(Near(display.GetPixel(290, 110), {255, 0, 0})) << "the card is drawn over its shadow";
}

// An image mirrored across or down by its scale is one mirrored rect copy, drawn mirrored; mirrored
// both ways it is half a turn, drawn as triangles.
TEST_F(Headless, MirroredImagesAreRectCopiesDrawnMirrored) {
  auto tex = Texture::Create(4, 4);
  tex->filterMode = FilterMode::Point;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, Color32(x < 2 ? 255 : 0, y < 2 ? 255 : 0, x < 2 ? 0 : 255, 255));
  tex->MarkDirty();
  auto sprite = Sprite::Create(tex);
  auto* canvas = MakeCanvas("C");
  Box(canvas->transform(), "Back", 0, 0, 720, 1280, Color::black());
  const struct {
    const char* name;
    float x, y, sx, sy;
  } boxes[] = {
      {"Plain", 100, 100, 1, 1}, {"Across", 600, 100, -1, 1}, {"Down", 100, 700, 1, -1}, {"Both", 600, 700, -1, -1}};
  for (const auto& b : boxes) {
    Image* img = Box(canvas->transform(), b.name, b.x, b.y, 200, 200);
    img->set_sprite(sprite);
    img->transform()->set_localScale({b.sx, b.sy, 1});
  }
  Step(eng);
  int across = 0, down = 0, triangles = 0;
  for (const DrawCmd& c : eng.Service<UISystem>().drawList().commands) {
    if (c.texture != tex.get()) continue;
    across += c.rect && c.flipX && !c.flipY;
    down += c.rect && c.flipY && !c.flipX;
    triangles += !c.rect;
  }
  EXPECT_EQ(across, 1);
  EXPECT_EQ(down, 1);
  EXPECT_EQ(triangles, 1) << "mirrored both ways";
  // In screen pixels the plain image covers x and y 100-300; the one mirrored across sits 300 right
  // of it, the one mirrored down 400 up, the half turn both. Each quarter is the plain one's mirrored.
  auto at = [&](int left, int bottom, int qx, int qy) {
    return display.GetPixel(left + 50 + 100 * qx, bottom + 50 + 100 * qy);
  };
  ASSERT_FALSE(Near(at(100, 100, 0, 0), at(100, 100, 1, 0), 0));
  ASSERT_FALSE(Near(at(100, 100, 0, 0), at(100, 100, 0, 1), 0));
  for (int qy : {0, 1})
    for (int qx : {0, 1}) {
      EXPECT_TRUE(Near(at(400, 100, qx, qy), at(100, 100, 1 - qx, qy), 0)) << "across, quarter " << qx << "," << qy;
      EXPECT_TRUE(Near(at(100, 500, qx, qy), at(100, 100, qx, 1 - qy), 0)) << "down, quarter " << qx << "," << qy;
      EXPECT_TRUE(Near(at(400, 500, qx, qy), at(100, 100, 1 - qx, 1 - qy), 0)) << "both, quarter " << qx << "," << qy;
    }
}

}  // namespace
