/*
 * Registers sprite factories that draw the chapter-star rows and the street with shapes in code.
 * Register is the one entry point: it passes each path and its drawing function to Add, which
 * stores only paths the registry doesn't have yet. The drawing functions share no state, so their
 * sprites may be built in any order. They paint back to front on a Paint canvas whose y grows
 * downward, and Done turns it into a sprite.
 */
#include "View/Chapter/ChapterArt.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Main/GameArtPaint.h"
#include "engine/render/placeholder_art.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/texture.h"

using engine::Color;
using engine::Vector2;
using GameArtPaint::Paint;

namespace {

// The first factory under a path wins, so art registered earlier under the same path is kept.
void Add(engine::SpriteRegistry& reg, const std::string& path, std::function<std::shared_ptr<engine::Sprite>()> f) {
  if (!reg.Has(path)) reg.RegisterFactory(path, std::move(f));
}

// Ten corners, alternating between the outer radius r and 0.45 r, 36 degrees apart from straight
// up. For (48, 52, 44) the first is (48, 8) and the second, at radius 19.8, about (59.6, 36).
std::vector<Vector2> StarPoints(float cx, float cy, float r) {
  std::vector<Vector2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = -1.5707963f + i * 3.14159265f / 5;
    float rr = i % 2 ? r * 0.45f : r;
    pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
  }
  return pts;
}

// A sliced row frame: 96 × 96 with a 32-unit border.
std::shared_ptr<engine::Sprite> Frame(Color fill, Color rim) {
  auto s = engine::PlaceholderArt::RoundedRect(96, 96, 28, fill, rim, 5);
  return s;
}

std::shared_ptr<engine::Sprite> StarBadge() {
  Paint p(96, 96);
  // The dark star sits 4 units lower and is slightly larger, so it shows as an edge below the gold
  // one.
  p.Polygon(StarPoints(48, 52, 44), Color::Hex(0xC77800));
  p.Polygon(StarPoints(48, 48, 42), Color::Hex(0xFFC93C));
  p.Polygon(StarPoints(44, 42, 16), Color{1, 1, 1, 0.45f});
  return p.Done();
}

// A house of the street: walls, roof, door and lit windows in the chapter's colour.
std::shared_ptr<engine::Sprite> House(Color wall, Color roof, int floors) {
  // Each floor adds 70 units: two floors give a height of 300, walls from y 100 to 294 and window
  // rows at y 118 and 188.
  const int w = 260, h = 160 + floors * 70;
  Paint p(w, h);
  float top = 100;
  p.Polygon({{10, top}, {130, 8}, {250, top}}, roof);
  p.Polygon({{30, top}, {130, 26}, {230, top}}, Color{1, 1, 1, 0.12f});
  p.Rect(30, top, 200, h - top - 6, wall);
  p.Rect(30, h - 14.f, 200, 8, Color{0, 0, 0, 0.2f});
  for (int f = 0; f < floors; ++f)
    for (int i = 0; i < 3; ++i) {
      float x = 50 + i * 60.f, y = top + 18 + f * 70.f;
      // The last row is the ground floor, where the middle window would overlap the door.
      if (f == floors - 1 && i == 1) continue;
      p.RoundRect(x, y, 40, 42, 6, Color::Hex(0x5D4037));
      p.RoundRect(x + 4, y + 4, 32, 34, 4, Color::Hex(0xFFE082));
    }
  p.RoundRect(108, h - 78.f, 44, 72, 10, Color::Hex(0x6D4C41));
  p.Circle(142, h - 42.f, 4, Color::Hex(0xFFD54F));
  return p.Done();
}

std::shared_ptr<engine::Sprite> Sky() {
  return engine::PlaceholderArt::Gradient(64, 256, Color::Hex(0x8EC5FC), Color::Hex(0xE0F7FA));
}

std::shared_ptr<engine::Sprite> Road() {
  Paint p(128, 128);
  p.Rect(0, 0, 128, 128, Color::Hex(0x9E9E9E));
  // Dashes of 18 every 32 units leave gaps of 14, also across the edge between two tiles (122 to
  // 136), so the tiled road shows no seam.
  for (int i = 0; i < 4; ++i) p.RoundRect(58, 8 + i * 32.f, 12, 18, 4, Color::Hex(0xFFF9C4));
  return p.Done();
}

}  // namespace

namespace ChapterArt {

void Register() {
  engine::SpriteRegistry& reg = engine::SpriteRegistry::Current();
  // This one key stands for the whole set: once it is there, nothing below is registered.
  if (reg.Has("Atlas/ChapterStar/star")) return;
  Add(reg, "Atlas/ChapterStar/选项框_待领取", [] { return Frame(Color::Hex(0xFFF3C4), Color::Hex(0xFFB300)); });
  Add(reg, "Atlas/ChapterStar/选项框_已领取", [] { return Frame(Color::Hex(0xEDE3D2), Color::Hex(0xC9B79C)); });
  Add(reg, "Atlas/ChapterStar/选项框_不可领取", [] { return Frame(Color::Hex(0xFFFDF7), Color::Hex(0xE4D4BB)); });
  Add(reg, "Atlas/ChapterStar/star", StarBadge);
  Add(reg, "Atlas/ChapterStar/glow", [] {
    Paint p(128, 64);
    p.RoundRect(0, 0, 128, 64, 28, Color{1, 0.85f, 0.3f, 0.8f});
    return p.Done();
  });
  Add(reg, "Atlas/Street/house_0", [] { return House(Color::Hex(0xA5D6A7), Color::Hex(0x6CCF7D), 1); });
  Add(reg, "Atlas/Street/house_1", [] { return House(Color::Hex(0xFFCC80), Color::Hex(0xEE792B), 2); });
  Add(reg, "Atlas/Street/house_2", [] { return House(Color::Hex(0xC5CAE9), Color::Hex(0x7485EF), 3); });
  Add(reg, "Atlas/Street/sky", Sky);
  Add(reg, "Atlas/Street/road", Road);
  Add(reg, "Atlas/Street/card",
      [] { return engine::PlaceholderArt::RoundedRect(96, 96, 30, Color::Hex(0xFFFDF7), Color::Hex(0xE9DCC6), 4); });
  Add(reg, "Atlas/Street/lock", [] {
    Paint p(96, 96);
    // The ring comes first, so that the body hides its lower half and leaves the shackle.
    p.Ring(48, 40, 22, 9, Color::Hex(0x8D6E63), true);
    p.RoundRect(18, 40, 60, 48, 10, Color::Hex(0x8D6E63));
    p.Circle(48, 62, 7, Color::Hex(0xFFF3E0));
    return p.Done();
  });
}

}  // namespace ChapterArt
