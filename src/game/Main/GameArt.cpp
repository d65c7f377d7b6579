/*
 * Draws icons, avatars, flags and view art out of simple shapes and registers one factory per
 * sprite path. The factories create a canvas, lay shapes on it from back to front, so that later
 * ones cover earlier ones, and return the finished sprite; a few take a ready-made shape from the
 * engine instead. Register() fills the current registry once, and both lookup functions call it
 * first, so callers need no set-up step. Coordinates are canvas pixels with y growing downwards,
 * which is why shadows have the larger y. The flag factories refer to entries of a static table
 * instead of copying them.
 */
#include "Main/GameArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "Base/AssetManager.h"
#include "Main/GameArtPaint.h"
#include "engine/render/placeholder_art.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_registry.h"

using engine::Color;
using engine::Vector2;
using GameArtPaint::Paint;

namespace {

// Side of the square icon canvas. The painters below use fixed coordinates laid out for 128
// pixels, so another value would crop or misplace the drawings, not scale them.
constexpr int kIcon = 128;
// Its presence in a registry tells Register() that the work is done. It must stay one of the paths
// added there, or every lookup would walk the whole list again.
constexpr const char* kMarker = "Atlas/Item/1001";

// Here k is the share of each channel that is kept, so a smaller k gives a darker colour. Alpha is
// unchanged.
Color Darker(Color c, float k = 0.75f) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Lighter(Color c, float k = 0.35f) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

// A round badge with a rim and a white glyph.
std::shared_ptr<engine::Sprite> Badge(Color c, const std::string& glyph, float glyphSize = 0.55f) {
  Paint p(kIcon, kIcon);
  // The dark disc ends at y 124 and the coloured one at y 118, while at the top the coloured one
  // reaches higher (6 against 8). The rim therefore shows at the sides and bottom but not at the
  // top.
  p.Circle(64, 66, 58, Darker(c, 0.7f));
  p.Circle(64, 62, 56, c);
  p.Circle(64, 56, 44, Lighter(c, 0.18f));
  // The glyph is centred on the canvas, and the last argument moves it down by 2 pixels.
  p.Glyph(glyph, glyphSize, Color::white(), 2);
  return p.Done();
}

std::shared_ptr<engine::Sprite> Diamond() {
  Paint p(kIcon, kIcon);
  Color c = Color::Hex(0x34C6F4);
  std::vector<Vector2> gem = {{34, 30}, {94, 30}, {120, 56}, {64, 116}, {8, 56}};
  // The same outline as the gem, 4 pixels lower. It has to come first, so that only a strip along
  // the lower edges stays visible.
  p.Polygon({{34, 34}, {94, 34}, {120, 60}, {64, 120}, {8, 60}}, Darker(c, 0.6f));
  p.Polygon(gem, c);
  // The facets reuse the gem's own corner points, so a change to the outline has to be repeated
  // here and in the shadow.
  p.Polygon({{34, 30}, {94, 30}, {120, 56}, {8, 56}}, Lighter(c, 0.45f));
  p.Polygon({{44, 56}, {84, 56}, {64, 116}}, Lighter(c, 0.2f));
  p.Polygon({{40, 36}, {58, 36}, {50, 50}}, Color{1, 1, 1, 0.8f});
  return p.Done();
}

std::shared_ptr<engine::Sprite> Cash() {
  Paint p(kIcon, kIcon);
  Color g = Color::Hex(0x43A047);
  p.RoundRect(8, 30, 112, 72, 12, Darker(g, 0.65f));
  p.RoundRect(8, 26, 112, 72, 12, g);
  p.RoundRect(16, 34, 96, 56, 8, Lighter(g, 0.25f));
  p.Circle(64, 62, 22, g);
  // The glyph starts from the canvas centre at y 64; the offset of -2 brings it to y 62, the
  // centre of the disc behind it.
  p.Glyph("$", 0.36f, Color::white(), -2);
  return p.Done();
}

std::shared_ptr<engine::Sprite> Shirt(Color c) {
  Paint p(kIcon, kIcon);
  p.Circle(64, 64, 60, Color::Hex(0xFCE4EC));
  // The outline is mirrored about x 64: each point at x has a partner at 128 - x, as 14 has 114.
  // Move both when changing one.
  std::vector<Vector2> shirt = {{40, 26}, {54, 26},  {64, 36},  {74, 26}, {88, 26}, {114, 48}, {100, 64},
                                {92, 58}, {92, 106}, {36, 106}, {36, 58}, {28, 64}, {14, 48}};
  p.Polygon(shirt, c);
  // The collar starts from the three neckline points of the shirt, so the two polygons meet
  // without a gap.
  p.Polygon({{54, 26}, {64, 36}, {74, 26}, {64, 44}}, Lighter(c, 0.4f));
  return p.Done();
}

std::shared_ptr<engine::Sprite> Planks() {
  Paint p(kIcon, kIcon);
  Color w = Color::Hex(0xB07A4A);
  p.RoundRect(12, 24, 104, 84, 12, Darker(w, 0.7f));
  p.RoundRect(12, 20, 104, 84, 12, w);
  // The boards start at y 30, 54 and 78. Each is 16 high, which leaves 8 pixels of the darker body
  // between them, and the last ends at 94, above the body's end at 104.
  for (int i = 0; i < 3; ++i) p.RoundRect(20, 30 + i * 24.f, 88, 16, 6, Lighter(w, 0.22f));
  return p.Done();
}

// A square with four play-field lanes in the skin's colours.
std::shared_ptr<engine::Sprite> SkinIcon(Color back, Color tile) {
  Paint p(kIcon, kIcon);
  p.RoundRect(8, 8, 112, 112, 18, back);
  // The lanes are 28 pixels wide from x 8, so the separators belong at 36, 64 and 92. The -1
  // centres each 2-pixel line on its border.
  for (int i = 1; i < 4; ++i) p.RoundRect(8 + i * 28.f - 1, 14, 2, 100, 1, Color{1, 1, 1, 0.35f});
  // Each tile is 22 wide and stays inside one lane; this one covers x 12 to 34 in the lane from 8
  // to 36.
  p.RoundRect(12, 24, 22, 34, 4, tile);
  p.RoundRect(68, 56, 22, 34, 4, tile);
  p.RoundRect(40, 78, 22, 34, 4, tile);
  p.RoundRect(94, 18, 22, 56, 4, tile);
  return p.Done();
}

std::shared_ptr<engine::Sprite> Star(Color c) {
  Paint p(kIcon, kIcon);
  std::vector<Vector2> star;
  // Ten points 36 degrees apart, beginning straight up because -PI/2 points to smaller y. Even
  // ones lie on the outer radius and odd ones on the inner, which makes five tips.
  for (int i = 0; i < 10; ++i) {
    float a = -engine::Mathf::PI / 2 + i * engine::Mathf::PI / 5;
    float r = i % 2 == 0 ? 58.f : 26.f;
    star.push_back({64 + r * std::cos(a), 68 + r * std::sin(a)});
  }
  // A copy is shifted, so the shadow follows when the radii or the centre change.
  std::vector<Vector2> shadow = star;
  for (auto& v : shadow) v.y += 4;
  p.Polygon(shadow, Darker(c, 0.65f));
  p.Polygon(star, c);
  return p.Done();
}

std::shared_ptr<engine::Sprite> Gift(Color box, Color ribbon) {
  Paint p(kIcon, kIcon);
  p.RoundRect(18, 52, 92, 62, 8, box);
  p.RoundRect(12, 38, 104, 22, 6, Lighter(box, 0.2f));
  // The band runs from y 38 to 114, across both lid and box, so it must be drawn after them. The
  // bow discs then cover its top end.
  p.RoundRect(56, 38, 16, 76, 3, ribbon);
  p.Circle(48, 30, 14, ribbon);
  p.Circle(80, 30, 14, ribbon);
  p.Circle(64, 38, 8, Darker(ribbon, 0.8f));
  return p.Done();
}

std::shared_ptr<engine::Sprite> Energy() {
  Paint p(kIcon, kIcon);
  Color g = Color::Hex(0x26A69A);
  p.Circle(64, 66, 58, Darker(g, 0.7f));
  p.Circle(64, 62, 56, g);
  // One concave outline makes the whole bolt; it needs no splitting, since the polygon fill counts
  // edge crossings and does not rely on convexity.
  p.Polygon({{72, 14}, {34, 70}, {60, 70}, {52, 112}, {94, 52}, {68, 52}}, Color::Hex(0xFFEB3B));
  return p.Done();
}

std::shared_ptr<engine::Sprite> Shield() {
  Paint p(kIcon, kIcon);
  Color b = Color::Hex(0x3C8CE7);
  // This is a border, not a shadow: the second outline is smaller on every side (8 pixels at the
  // top, 10 at the tip), so the dark colour shows all round.
  p.Polygon({{64, 10}, {112, 28}, {106, 76}, {64, 120}, {22, 76}, {16, 28}}, Darker(b, 0.7f));
  p.Polygon({{64, 18}, {104, 33}, {99, 74}, {64, 110}, {29, 74}, {24, 33}}, b);
  p.Glyph("✔", 0.45f, Color::white(), 0);
  return p.Done();
}

std::shared_ptr<engine::Sprite> MedKit() {
  Paint p(kIcon, kIcon);
  Color r = Color::Hex(0xE5534B);
  p.RoundRect(14, 30, 100, 80, 14, Darker(r, 0.7f));
  p.RoundRect(14, 26, 100, 80, 14, r);
  p.RoundRect(46, 16, 36, 14, 5, Darker(r, 0.7f));
  // Both bars of the cross are centred on (64, 66), the middle of the case, whose face spans y 26
  // to 106.
  p.RoundRect(56, 40, 16, 52, 3, Color::white());
  p.RoundRect(38, 58, 52, 16, 3, Color::white());
  return p.Done();
}

std::shared_ptr<engine::Sprite> Bandage() {
  Paint p(kIcon, kIcon);
  Color t = Color::Hex(0xF2C08A);
  // The strip is laid out level and turned about the canvas centre as it is drawn. A negative
  // angle turns anticlockwise on screen, so the right end rises.
  p.Rotated(-35, [&](Paint& q) {
    q.RoundRect(10, 44, 108, 40, 20, Darker(t, 0.8f));
    q.RoundRect(10, 42, 108, 40, 20, t);
    q.RoundRect(44, 46, 40, 32, 6, Lighter(t, 0.4f));
    for (int i = 0; i < 3; ++i) q.Circle(54 + i * 10.f, 62, 2.5f, Darker(t, 0.7f));
  });
  return p.Done();
}

std::shared_ptr<engine::Sprite> NoAds() {
  Paint p(kIcon, kIcon);
  p.Circle(64, 64, 58, Color::Hex(0xE5534B));
  // The white disc leaves a red ring 12 pixels wide, from radius 46 to 58.
  p.Circle(64, 64, 46, Color::white());
  p.Glyph("AD", 0.34f, Color::Hex(0x333333), 0);
  // Drawn after the text so that it crosses it. The bar reaches 54 pixels from the centre on each
  // side, so both ends run into the red ring.
  p.Rotated(45, [](Paint& q) { q.RoundRect(10, 58, 108, 12, 6, Color::Hex(0xE5534B)); });
  return p.Done();
}

std::shared_ptr<engine::Sprite> Sofa() {
  Paint p(kIcon, kIcon);
  Color c = Color::Hex(0xE07A5F);
  p.RoundRect(24, 30, 80, 48, 14, Darker(c, 0.85f));
  p.RoundRect(10, 56, 30, 48, 12, c);
  p.RoundRect(88, 56, 30, 48, 12, c);
  // The seat spans x 30 to 98 and so overlaps each arm by 10 pixels. It comes after the arms and
  // the back, and no background shows at the joins.
  p.RoundRect(30, 68, 68, 30, 8, Lighter(c, 0.2f));
  p.RoundRect(18, 100, 10, 14, 3, Color::Hex(0x6D4C41));
  p.RoundRect(100, 100, 10, 14, 3, Color::Hex(0x6D4C41));
  return p.Done();
}

// A round animal face: ears of one kind, a muzzle and two eyes.
enum class Ears { Pointed, Round, Long, None, Tufts };
// The layers go background, ears, head, patches, muzzle, eyes, nose. All paired parts are mirrored
// about x 64, so a left part at x has its right twin at 128 - x.
std::shared_ptr<engine::Sprite> Animal(Color bg, Color fur, Ears ears, Color inner, bool eyePatches = false) {
  Paint p(kIcon, kIcon);
  p.Circle(64, 64, 62, bg);
  switch (ears) {
    case Ears::Pointed:
      p.Polygon({{22, 50}, {30, 14}, {56, 34}}, fur);
      p.Polygon({{106, 50}, {98, 14}, {72, 34}}, fur);
      p.Polygon({{30, 42}, {33, 24}, {46, 34}}, inner);
      p.Polygon({{98, 42}, {95, 24}, {82, 34}}, inner);
      break;
    case Ears::Round:
      // With eye patches the ears take the patches' dark colour in place of the fur colour.
      p.Circle(34, 34, 16, eyePatches ? Color::Hex(0x222222) : fur);
      p.Circle(94, 34, 16, eyePatches ? Color::Hex(0x222222) : fur);
      p.Circle(34, 34, 8, inner);
      p.Circle(94, 34, 8, inner);
      break;
    case Ears::Long:
      p.RoundRect(36, 2, 18, 54, 9, fur);
      p.RoundRect(74, 2, 18, 54, 9, fur);
      p.RoundRect(41, 10, 8, 38, 4, inner);
      p.RoundRect(79, 10, 8, 38, 4, inner);
      break;
    case Ears::Tufts:
      // Tufts are plain fur triangles; the inner colour is not used for them.
      p.Polygon({{28, 46}, {24, 20}, {50, 36}}, fur);
      p.Polygon({{100, 46}, {104, 20}, {78, 36}}, fur);
      break;
    case Ears::None:
      break;
  }
  // The head comes after the ears so that it covers the places where they join it.
  p.Circle(64, 72, 40, fur);
  // The patches share the eyes' centres but have radius 11 against 6, so they must be drawn before
  // the eyes.
  if (eyePatches) {
    p.Circle(48, 66, 11, Color::Hex(0x222222));
    p.Circle(80, 66, 11, Color::Hex(0x222222));
  }
  p.Circle(64, 86, 16, Lighter(fur, 0.55f));
  // On a patch a dark eye would vanish, so the eyes turn white there.
  p.Circle(48, 66, 6, eyePatches ? Color::white() : Color::Hex(0x222222));
  p.Circle(80, 66, 6, eyePatches ? Color::white() : Color::Hex(0x222222));
  p.Circle(64, 82, 5, Color::Hex(0x333333));
  return p.Done();
}

std::shared_ptr<engine::Sprite> Penguin() {
  Paint p(kIcon, kIcon);
  p.Circle(64, 64, 62, Color::Hex(0xB3E5FC));
  p.Circle(64, 70, 42, Color::Hex(0x263238));
  // Two overlapping discs merge into one white area because both are opaque and have the same
  // colour.
  p.Circle(52, 76, 20, Color::white());
  p.Circle(76, 76, 20, Color::white());
  p.Circle(52, 70, 5, Color::Hex(0x222222));
  p.Circle(76, 70, 5, Color::Hex(0x222222));
  p.Polygon({{56, 84}, {72, 84}, {64, 96}}, Color::Hex(0xFFA726));
  return p.Done();
}

std::shared_ptr<engine::Sprite> Owl() {
  Paint p(kIcon, kIcon);
  Color f = Color::Hex(0x8D6E63);
  p.Circle(64, 64, 62, Color::Hex(0xD7CCC8));
  p.Polygon({{24, 44}, {28, 14}, {52, 34}}, f);
  p.Polygon({{104, 44}, {100, 14}, {76, 34}}, f);
  p.Circle(64, 72, 42, f);
  // The white discs must lie over the head and under the pupils, which share their centres.
  p.Circle(46, 64, 16, Color::white());
  p.Circle(82, 64, 16, Color::white());
  p.Circle(46, 64, 7, Color::Hex(0x222222));
  p.Circle(82, 64, 7, Color::Hex(0x222222));
  p.Polygon({{58, 78}, {70, 78}, {64, 92}}, Color::Hex(0xFFB300));
  return p.Done();
}

// Flags: stripes (horizontal or vertical) with an optional emblem.
struct FlagSpec {
  // Becomes the last piece of the sprite path. The pointer is kept as it is, so it has to refer to
  // text that lives as long as the table, as the string literals do.
  const char* code;
  // True sets the stripes side by side from left to right, false stacks them from top to bottom.
  bool vertical;
  // Colours as 0xRRGGBB, all stripes equally wide. Repeating a colour widens its stripe: red,
  // yellow, yellow, red gives the proportions 1:2:1.
  std::vector<uint32_t> stripes;
  // Painted over the stripes; null for a flag that has stripes only.
  std::function<void(Paint&)> emblem;
};

std::shared_ptr<engine::Sprite> Flag(const FlagSpec& f) {
  constexpr int W = 120, H = 80;
  Paint p(W, H);
  // Set before anything is painted, because the clip acts only on later shapes. It rounds the
  // corners of stripes and emblem alike.
  p.Clip(0, 0, W, H, 10);
  int n = static_cast<int>(f.stripes.size());
  // Each stripe is half a pixel wider than its share, so neighbours overlap where a border falls
  // inside a pixel. Three rows of 80 pixels meet at 26.67: the first runs on to 27.17 and fills
  // pixel row 26 fully, so no see-through seam is left.
  for (int i = 0; i < n; ++i) {
    Color c = Color::Hex(f.stripes[static_cast<size_t>(i)]);
    if (f.vertical)
      p.Rect(W * i / float(n), 0, W / float(n) + 0.5f, H, c);
    else
      p.Rect(0, H * i / float(n), W, H / float(n) + 0.5f, c);
  }
  if (f.emblem) f.emblem(p);
  return p.Done();
}

// Outline of an upright five-pointed star around (cx, cy). The inner corners lie at 0.42 of the
// outer radius, so r 13 gives 5.46.
std::vector<Vector2> StarPoints(float cx, float cy, float r) {
  std::vector<Vector2> s;
  for (int i = 0; i < 10; ++i) {
    float a = -engine::Mathf::PI / 2 + i * engine::Mathf::PI / 5;
    float k = i % 2 == 0 ? r : r * 0.42f;
    s.push_back({cx + k * std::cos(a), cy + k * std::sin(a)});
  }
  return s;
}

// The table is built on the first call and then stays at one address. The registered flag
// factories hold references into it, so it must not become a temporary or be changed later.
const std::vector<FlagSpec>& Flags() {
  static const std::vector<FlagSpec> flags = {
      {"Aearth",
       false,
       {0x4FC3F7},
       [](Paint& p) {
         p.Circle(60, 40, 32, Color::Hex(0x1E88E5));
         p.Circle(48, 32, 12, Color::Hex(0x66BB6A));
         p.Circle(70, 50, 10, Color::Hex(0x66BB6A));
         p.Circle(74, 28, 6, Color::Hex(0x66BB6A));
       }},
      {"BR",
       false,
       {0x009B3A},
       [](Paint& p) {
         // The diamond's tips stay 8 pixels away from all four sides of the 120 by 80 canvas.
         p.Polygon({{60, 8}, {112, 40}, {60, 72}, {8, 40}}, Color::Hex(0xFEDF00));
         p.Circle(60, 40, 18, Color::Hex(0x002776));
       }},
      {"CN",
       false,
       {0xDE2910},
       [](Paint& p) {
         p.Polygon(StarPoints(24, 22, 13), Color::Hex(0xFFDE00));
         // The small stars sit on an arc to the right of the large one. All of them stand upright,
         // as StarPoints takes no angle.
         for (auto [x, y] : {std::pair{44, 10}, {52, 20}, {52, 32}, {44, 42}})
           p.Polygon(StarPoints(x, y, 4.5f), Color::Hex(0xFFDE00));
       }},
      {"DE", false, {0x000000, 0xDD0000, 0xFFCE00}, nullptr},
      {"ES", false, {0xAA151B, 0xF1BF00, 0xF1BF00, 0xAA151B}, nullptr},
      {"FR", true, {0x0055A4, 0xFFFFFF, 0xEF4135}, nullptr},
      {"GB",
       false,
       {0x012169},
       [](Paint& p) {
         // The diagonal bars are 160 long and centred on the canvas. The corners are about 72
         // pixels from the centre, so a half length of 80 still reaches them after the turn.
         p.Rotated(34, [](Paint& q) { q.Rect(-20, 35, 160, 10, Color::white()); });
         p.Rotated(-34, [](Paint& q) { q.Rect(-20, 35, 160, 10, Color::white()); });
         // The white cross covers the diagonals, and the red one inside it is 10 pixels narrower,
         // which leaves a white edge of 5 on each side.
         p.Rect(48, 0, 24, 80, Color::white());
         p.Rect(0, 28, 120, 24, Color::white());
         p.Rect(53, 0, 14, 80, Color::Hex(0xC8102E));
         p.Rect(0, 33, 120, 14, Color::Hex(0xC8102E));
       }},
      {"ID", false, {0xCE1126, 0xFFFFFF}, nullptr},
      {"IN",
       false,
       {0xFF9933, 0xFFFFFF, 0x138808},
       [](Paint& p) {
         // The wheel is made by covering: blue to radius 10, white to 7, then a blue hub. The
         // white matches the middle stripe, which contains the whole wheel.
         p.Circle(60, 40, 10, Color::Hex(0x000080));
         p.Circle(60, 40, 7, Color::white());
         p.Circle(60, 40, 2.5f, Color::Hex(0x000080));
       }},
      {"IT", true, {0x009246, 0xFFFFFF, 0xCE2B37}, nullptr},
      {"JP", false, {0xFFFFFF}, [](Paint& p) { p.Circle(60, 40, 22, Color::Hex(0xBC002D)); }},
      {"KR",
       false,
       {0xFFFFFF},
       [](Paint& p) {
         p.Circle(60, 40, 20, Color::Hex(0x003478));
         // The last argument keeps only the upper half, so the lower half of the disc underneath
         // stays visible.
         p.Circle(60, 40, 20, Color::Hex(0xCD2E3A), true);
       }},
      {"MX", true, {0x006847, 0xFFFFFF, 0xCE1126}, [](Paint& p) { p.Circle(60, 40, 10, Color::Hex(0x8D6E3B)); }},
      {"PH",
       false,
       {0x0038A8, 0xCE1126},
       [](Paint& p) {
         p.Polygon({{0, 0}, {56, 40}, {0, 80}}, Color::white());
         p.Circle(18, 40, 8, Color::Hex(0xFCD116));
       }},
      {"RU", false, {0xFFFFFF, 0x0039A6, 0xD52B1E}, nullptr},
      {"TH", false, {0xA51931, 0xF4F5F8, 0x2D2A4A, 0x2D2A4A, 0xF4F5F8, 0xA51931}, nullptr},
      {"TR",
       false,
       {0xE30A17},
       [](Paint& p) {
         p.Circle(48, 40, 20, Color::white());
         // This disc cuts the crescent out of the white one, so its colour must equal the stripe
         // colour. It ends at x 70, beyond the white disc's 68, which leaves the crescent open on
         // the right.
         p.Circle(54, 40, 16, Color::Hex(0xE30A17));
         p.Polygon(StarPoints(76, 40, 9), Color::white());
       }},
      {"US",
       false,
       {0xB22234, 0xFFFFFF, 0xB22234, 0xFFFFFF, 0xB22234, 0xFFFFFF, 0xB22234},
       [](Paint& p) {
         // A height of 46 covers the first four of the seven stripes, which end at 4 * 80 / 7 =
         // 45.7.
         p.Rect(0, 0, 52, 46, Color::Hex(0x3C3B6E));
         // Odd rows are shifted 4 pixels to the right. The last dot is centred at x 7 + 38 + 4 =
         // 49 with radius 2, so it still fits into the 52-pixel field.
         for (int y = 0; y < 4; ++y)
           for (int x = 0; x < 5; ++x) p.Circle(7 + x * 9.5f + (y % 2) * 4, 7 + y * 10.5f, 2, Color::white());
       }},
      {"VN", false, {0xDA251D}, [](Paint& p) { p.Polygon(StarPoints(60, 42, 24), Color::Hex(0xFFFF00)); }},
  };
  return flags;
}

// An entry already registered under the path wins, so art registered earlier is not replaced. The
// factory is only handed over here; nothing is drawn.
void Add(engine::SpriteRegistry& reg, const std::string& path, std::function<std::shared_ptr<engine::Sprite>()> f) {
  if (!reg.Has(path)) reg.RegisterFactory(path, std::move(f));
}

// Declared ahead because Register() calls it before its definition. The unnamed namespace further
// down is the same one, so both name one function.
void RegisterViewArt(engine::SpriteRegistry& reg);

}  // namespace

namespace GameArt {

void Register() {
  // Whether the art is registered is asked of the current registry and not kept in a static flag,
  // so a new registry is filled as well.
  engine::SpriteRegistry& reg = engine::SpriteRegistry::Current();
  if (reg.Has(kMarker)) return;
  Add(reg, "Atlas/Item/1001", Diamond);
  Add(reg, "Atlas/Item/1002", Cash);
  Add(reg, "Atlas/Item/1003", [] { return Badge(Color::Hex(0xF5A623), "♪", 0.6f); });
  Add(reg, "Atlas/Item/1004", [] { return Badge(Color::Hex(0x8E6CEF), "♬", 0.55f); });
  Add(reg, "Atlas/Item/1005", [] { return Shirt(Color::Hex(0xEC407A)); });
  Add(reg, "Atlas/Item/1006", Planks);
  Add(reg, "Atlas/Item/4001", [] { return Gift(Color::Hex(0x3C8CE7), Color::Hex(0xFFC93C)); });
  Add(reg, "Atlas/Item/5001", [] {
    Paint p(kIcon, kIcon);
    p.RoundRect(16, 22, 96, 90, 14, Color::Hex(0x6A4BC4));
    p.RoundRect(16, 18, 96, 90, 14, Color::Hex(0x8E6CEF));
    p.Glyph("?", 0.5f, Color::white(), 0);
    return p.Done();
  });
  Add(reg, "Atlas/Item/6001", NoAds);
  Add(reg, "Atlas/Item/7001", Energy);
  Add(reg, "Atlas/Item/9001", Sofa);
  Add(reg, "Atlas/Item/10001", [] { return Shirt(Color::Hex(0x7E57C2)); });
  Add(reg, "Atlas/Item/11001", [] { return Badge(Color::Hex(0xE5534B), "♫", 0.6f); });
  Add(reg, "Atlas/Skin/2001", [] { return SkinIcon(Color::Hex(0x2B2D42), Color::Hex(0x111111)); });
  Add(reg, "Atlas/Skin/2002", [] { return SkinIcon(Color::Hex(0x1A237E), Color::Hex(0x80DEEA)); });
  Add(reg, "Atlas/Skin/2003", [] { return SkinIcon(Color::Hex(0xF8BBD0), Color::Hex(0xEC407A)); });
  Add(reg, "Atlas/Skin/2004", [] { return SkinIcon(Color::Hex(0x12002B), Color::Hex(0x00E5FF)); });
  Add(reg, "Atlas/Booster/101", MedKit);
  Add(reg, "Atlas/Booster/102", Bandage);
  Add(reg, "Atlas/Booster/103", Shield);
  Add(reg, "Atlas/Booster/104", [] { return Star(Color::Hex(0xFFC93C)); });
  Add(reg, "Atlas/Avatars/8001",
      [] { return Animal(Color::Hex(0xFFE0B2), Color::Hex(0xFFA04D), Ears::Pointed, Color::Hex(0xFFCCBC)); });
  Add(reg, "Atlas/Avatars/8002",
      [] { return Animal(Color::Hex(0xD7CCC8), Color::Hex(0xA1887F), Ears::Round, Color::Hex(0x6D4C41)); });
  Add(reg, "Atlas/Avatars/8003",
      [] { return Animal(Color::Hex(0xF8BBD0), Color::Hex(0xFAFAFA), Ears::Long, Color::Hex(0xF48FB1)); });
  Add(reg, "Atlas/Avatars/8004",
      [] { return Animal(Color::Hex(0xFFF3E0), Color::Hex(0xF4511E), Ears::Pointed, Color::Hex(0x3E2723)); });
  Add(reg, "Atlas/Avatars/8005",
      [] { return Animal(Color::Hex(0xDCEDC8), Color::Hex(0x8D6E63), Ears::Round, Color::Hex(0xBCAAA4)); });
  Add(reg, "Atlas/Avatars/8006", Owl);
  // The final argument switches on the dark ears, the eye patches and the white eyes.
  Add(reg, "Atlas/Avatars/8007",
      [] { return Animal(Color::Hex(0xC8E6C9), Color::Hex(0xFAFAFA), Ears::Round, Color::Hex(0x555555), true); });
  Add(reg, "Atlas/Avatars/8008", Penguin);
  // The factory outlives this loop. Capturing by reference works because f names an element of the
  // static table and not a loop copy.
  for (const FlagSpec& f : Flags()) Add(reg, std::string("Atlas/NationalFlag/") + f.code, [&f] { return Flag(f); });
  RegisterViewArt(reg);
}

// Takes the path without the leading "Atlas/". "Item/1001/x" has slashes at 4 and 9 and yields
// atlas "Item" and sprite "1001", whereas "Atlas/Item/1001" would be read as sprite "Item" of
// atlas "Atlas".
std::shared_ptr<engine::Sprite> AtlasSprite(const std::string& path) {
  size_t slash = path.find('/');
  if (slash == std::string::npos || slash == 0) return nullptr;
  size_t end = path.find('/', slash + 1);
  std::string atlas = path.substr(0, slash);
  std::string name = path.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
  // Catches paths such as "Item/" and "Item//x", where nothing stands after the first slash.
  if (name.empty()) return nullptr;
  // Has to run before the lookup, which may be the first use of the art.
  Register();
  return AssetManager::LoadSpriteResourcesByAtlas(atlas + "/" + name);
}

std::vector<std::string> AtlasSpriteNames(const std::string& atlas) {
  Register();
  // The closing slash keeps an atlas from matching another whose name merely begins the same way.
  std::string prefix = "Atlas/" + atlas + "/";
  std::vector<std::string> out;
  // Keeps paths that start with the prefix and have no further slash after it, so deeper entries
  // are left out.
  for (const std::string& p : engine::SpriteRegistry::Current().Paths())
    if (p.rfind(prefix, 0) == 0 && p.find('/', prefix.size()) == std::string::npos)
      out.push_back(p.substr(prefix.size()));
  // Names are compared as text, not as numbers: "10001" comes before "1001".
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace GameArt

namespace {

// Unlike the icons, these sprites each choose their own canvas size, and the coordinates in a
// factory belong to that size.
void RegisterViewArt(engine::SpriteRegistry& reg) {
  using engine::PlaceholderArt::RoundedRect;
  // Panels and buttons of the shared views.
  Add(reg, "Atlas/ViewArt/panel",
      [] { return RoundedRect(96, 96, 36, Color::Hex(0xFFF8EE), Color::Hex(0xF0DFC4), 4); });
  Add(reg, "Atlas/ViewArt/panel_inner", [] { return RoundedRect(64, 64, 20, Color::Hex(0xF6EAD6)); });
  Add(reg, "Atlas/ViewArt/header",
      [] { return RoundedRect(96, 96, 36, Color::Hex(0xFF8A5B), Color::Hex(0xE0673A), 4); });
  Add(reg, "Atlas/ViewArt/pill", [] { return RoundedRect(64, 64, 31, Color::white()); });
  Add(reg, "Atlas/ViewArt/card", [] { return RoundedRect(64, 64, 18, Color::white(), Color::Hex(0xE9DCC6), 3); });
  Add(reg, "Atlas/ViewArt/toast", [] { return RoundedRect(64, 64, 30, Color{0.1f, 0.1f, 0.14f, 0.86f}); });
  Add(reg, "Atlas/ViewArt/ribbon", [] {
    Paint p(320, 96);
    Color r = Color::Hex(0xE5534B);
    // The tails are drawn first and run under the band, which starts at x 24 while the tail ends
    // at 40. They hang down to y 90, below the band's end at 76.
    p.Polygon({{0, 30}, {40, 30}, {40, 90}, {0, 90}, {16, 60}}, Darker(r, 0.75f));
    p.Polygon({{320, 30}, {280, 30}, {280, 90}, {320, 90}, {304, 60}}, Darker(r, 0.75f));
    p.RoundRect(24, 10, 272, 66, 14, r);
    p.RoundRect(34, 18, 252, 10, 5, Lighter(r, 0.3f));
    return p.Done();
  });
  Add(reg, "Atlas/ViewArt/rays", [] {
    Paint p(256, 256);
    for (int i = 0; i < 12; ++i) {
      // A ray starts every 30 degrees and is about 13 degrees wide, which leaves gaps of about 17.
      // Its straight outer end lies beyond radius 128, where the fade below has removed
      // everything.
      float a0 = i * engine::Mathf::PI / 6, a1 = a0 + engine::Mathf::PI / 14;
      p.Polygon({{128, 128},
                 {128 + 180 * std::cos(a0), 128 + 180 * std::sin(a0)},
                 {128 + 180 * std::cos(a1), 128 + 180 * std::sin(a1)}},
                Color{1, 0.93f, 0.6f, 0.35f});
    }
    // Works on the alpha already in the canvas, so it must follow the rays. Halfway out a quarter
    // of the alpha is left, and at the edge none.
    p.RadialFade(128, 128, 128);
    return p.Done();
  });
  Add(reg, "Atlas/ViewArt/glow", [] {
    Paint p(128, 128);
    p.Circle(64, 64, 64, Color{1, 0.95f, 0.7f, 1});
    p.RadialFade(64, 64, 64);
    return p.Done();
  });
  Add(reg, "Atlas/ViewArt/paw", [] {
    Paint p(96, 96);
    // The colour is half transparent, so overlapping discs would show a denser patch. The five
    // discs are placed so that they at most touch.
    Color c{1, 1, 1, 0.5f};
    p.Circle(48, 60, 20, c);
    p.Circle(24, 36, 9, c);
    p.Circle(40, 24, 9, c);
    p.Circle(58, 24, 9, c);
    p.Circle(74, 36, 9, c);
    return p.Done();
  });
  Add(reg, "Atlas/ViewArt/close", [] {
    Paint p(96, 96);
    p.Circle(48, 50, 44, Darker(Color::Hex(0xE5534B), 0.7f));
    p.Circle(48, 46, 42, Color::Hex(0xE5534B));
    p.Glyph("✕", 0.5f, Color::white(), 0);
    return p.Done();
  });
  Add(reg, "Atlas/ViewArt/back", [] {
    Paint p(96, 96);
    p.Circle(48, 50, 44, Darker(Color::Hex(0x3C8CE7), 0.7f));
    p.Circle(48, 46, 42, Color::Hex(0x3C8CE7));
    // A single concave outline: the outer tip is at x 30 and the inner corner at x 44.
    p.Polygon({{58, 24}, {30, 46}, {58, 68}, {58, 56}, {44, 46}, {58, 36}}, Color::white());
    return p.Done();
  });
  Add(reg, "Atlas/ViewArt/tick", [] {
    Paint p(64, 64);
    p.Circle(32, 32, 30, Color::Hex(0x4CBB5E));
    p.Glyph("✔", 0.55f, Color::white(), 0);
    return p.Done();
  });
  Add(reg, "Atlas/ViewArt/lock", [] {
    Paint p(64, 64);
    p.Circle(32, 32, 30, Color{0, 0, 0, 0.55f});
    // The ring reaches down to y 34, and the body, which starts at y 26, covers its lower part, so
    // only the bow remains visible.
    p.Ring(32, 24, 10, 3.5f, Color::white());
    p.RoundRect(18, 26, 28, 22, 5, Color::white());
    return p.Done();
  });
  Add(reg, "Atlas/ViewArt/loading_bg",
      [] { return engine::PlaceholderArt::Gradient(8, 256, Color::Hex(0x3B2A7A), Color::Hex(0xE07A9F)); });
  Add(reg, "Atlas/ViewArt/dim_bg", [] {
    return engine::PlaceholderArt::Gradient(8, 256, Color{0.1f, 0.08f, 0.2f, 0.85f}, Color{0.1f, 0.08f, 0.2f, 0.95f});
  });
  Add(reg, "Atlas/ViewArt/icon_vibrate", [] {
    Paint p(96, 96);
    p.Circle(48, 48, 46, Color::Hex(0xFF8A5B));
    p.RoundRect(34, 20, 28, 56, 6, Color::white());
    p.RoundRect(38, 26, 20, 40, 3, Color::Hex(0xFF8A5B));
    // The two marks stand at equal distances from the centre at x 48, since 22 + 74 = 96.
    for (float x : {22.f, 74.f}) p.RoundRect(x - 2, 32, 4, 32, 2, Color::white());
    return p.Done();
  });
  Add(reg, "Atlas/ViewArt/icon_sound", [] {
    Paint p(96, 96);
    p.Circle(48, 48, 46, Color::Hex(0x3C8CE7));
    p.Polygon({{22, 38}, {34, 38}, {50, 24}, {50, 72}, {34, 58}, {22, 58}}, Color::white());
    p.Ring(50, 48, 22, 5, Color::white());
    // Erases the left half of the ring with the background colour, leaving the sound wave on the
    // right. The rectangle must match the disc colour.
    p.Rect(28, 20, 22, 56, Color::Hex(0x3C8CE7));
    // The rectangle above also covers most of the speaker, so the speaker is drawn again on top.
    p.Polygon({{22, 38}, {34, 38}, {50, 24}, {50, 72}, {34, 58}, {22, 58}}, Color::white());
    return p.Done();
  });
  Add(reg, "Atlas/ViewArt/icon_language", [] {
    Paint p(96, 96);
    p.Circle(48, 48, 46, Color::Hex(0x4CBB5E));
    p.Ring(48, 48, 30, 5, Color::white());
    p.RoundRect(46, 18, 5, 60, 2, Color::white());
    p.RoundRect(18, 46, 60, 5, 2, Color::white());
    p.Ring(48, 48, 16, 4, Color::white());
    return p.Done();
  });
  Add(reg, "Atlas/ViewArt/pencil", [] {
    Paint p(64, 64);
    p.Circle(32, 32, 30, Color::Hex(0xFFC93C));
    // The pencil is drawn level, pointing right, and turned clockwise about (32, 32). Its tip at
    // (52, 32) ends up near (46, 46), at the lower right.
    p.Rotated(45, [](Paint& q) {
      q.RoundRect(14, 27, 30, 10, 2, Color::white());
      q.Polygon({{44, 27}, {52, 32}, {44, 37}}, Color::white());
    });
    return p.Done();
  });
  Add(reg, "Atlas/ViewArt/knob", [] {
    return engine::PlaceholderArt::Circle(64, Color::white(), Color{0, 0, 0, 0.12f}, 3);
  });
  Add(reg, "Atlas/ViewArt/bar_back", [] { return RoundedRect(64, 40, 19, Color{0, 0, 0, 0.35f}); });
  Add(reg, "Atlas/ViewArt/bar_fill", [] {
    Paint p(256, 40);
    p.RoundRect(0, 0, 256, 40, 19, Color::Hex(0xFFC93C));
    p.RoundRect(8, 6, 240, 10, 5, Color{1, 1, 1, 0.45f});
    return p.Done();
  });
  Add(reg, "Atlas/ViewArt/logo", [] {
    Paint p(360, 360);
    p.Circle(180, 190, 160, Color::Hex(0x5B3FA8));
    p.Circle(180, 180, 160, Color::Hex(0x8E6CEF));
    // The keys start at x 70, 126, 182 and 238. Each is 44 wide, which leaves gaps of 12, and the
    // colours alternate beginning with white.
    for (int i = 0; i < 4; ++i)
      p.RoundRect(70 + i * 56.f, 110, 44, 150, 10, i % 2 ? Color::Hex(0x222233) : Color::white());
    // The offset lifts the glyph's centre from y 180 to 60, above the keys, which begin at y 110.
    p.Glyph("♪", 0.45f, Color::Hex(0xFFC93C), -120);
    return p.Done();
  });
  Add(reg, "Atlas/ViewArt/choice_mark", [] {
    Paint p(96, 96);
    p.Circle(48, 48, 44, Color::Hex(0x4CBB5E));
    p.Glyph("✔", 0.55f, Color::white(), 0);
    return p.Done();
  });
  // Shown only when the network check fails.
  Add(reg, "Atlas/ViewArt/wifi", [] {
    return GameArtPaint::Later(160, 160, [](Paint& p) {
      Color c = Color::Hex(0xFF8A5B);
      // The last argument keeps the part at or above y 120, which turns the rings into arcs. Each
      // is 12 thick with 18 between them (90 - 12 - 60), and the widest is cut off by the canvas
      // sides.
      p.Ring(80, 120, 90, 12, c, true);
      p.Ring(80, 120, 60, 12, c, true);
      p.Ring(80, 120, 30, 12, c, true);
      p.Circle(80, 120, 10, c);
      p.Rotated(45, [](Paint& q) { q.RoundRect(10, 74, 140, 12, 6, Color::Hex(0xE5534B)); });
    });
  });
}

}  // namespace
