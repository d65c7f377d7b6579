/*
 * Draws the music screens' placeholder sprites from simple shapes and registers them by path. The
 * helpers at the top each paint one picture, later shapes covering earlier ones, and Register ties
 * them to paths through factories instead of painting at once. Add leaves an existing path alone,
 * so art registered earlier under the same path wins. The presence of kMarker tells Register that
 * the current registry already has this set.
 */
#include "View/Music/MusicArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "Main/GameArt.h"
#include "Main/GameArtPaint.h"
#include "engine/render/placeholder_art.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_registry.h"

using engine::Color;
using GameArtPaint::Paint;

namespace {

constexpr const char* kMarker = "Atlas/MusicList/disc";

// Scales the colour towards black and keeps alpha: a red of 0.8 becomes 0.6 with the default
// factor.
Color Darker(Color c, float k = 0.75f) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Moves each channel the fraction k of its way to 1: 0.5 with k = 0.12 becomes 0.56. Alpha is
// kept.
Color Lighter(Color c, float k = 0.35f) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

void Add(engine::SpriteRegistry& reg, const std::string& path, std::function<std::shared_ptr<engine::Sprite>()> f) {
  if (!reg.Has(path)) reg.RegisterFactory(path, std::move(f));
}

// A record: grooves around a coloured label.
std::shared_ptr<engine::Sprite> Disc(Color label, const std::string& glyph) {
  Paint p(160, 160);
  p.Circle(80, 80, 78, Color::Hex(0x1E1B24));
  // The faint grooves lie between the label's radius of 34 and the record's edge at 78.
  for (float r : {70.f, 62.f, 54.f, 46.f}) p.Ring(80, 80, r, 1.5f, Color{1, 1, 1, 0.08f});
  p.Circle(80, 80, 34, label);
  p.Circle(80, 80, 6, Color::Hex(0x1E1B24));
  if (!glyph.empty()) p.Glyph(glyph, 0.22f, Color::white(), -22);
  p.Polygon({{40, 30}, {70, 18}, {60, 40}}, Color{1, 1, 1, 0.12f});
  return p.Done();
}

// A treasure chest in the album's metal colour.
std::shared_ptr<engine::Sprite> Chest(Color metal) {
  Paint p(128, 128);
  Color wood = Color::Hex(0xB86B3A);
  // The darker body sits 4 units further down than the wooden one painted over it, so a strip from
  // y = 110 to 114 stays visible as its edge.
  p.RoundRect(14, 52, 100, 62, 10, Darker(wood, 0.7f));
  p.RoundRect(14, 48, 100, 62, 10, wood);
  p.RoundRect(14, 22, 100, 36, 16, Lighter(wood, 0.12f));
  // The band spans y = 50 to 58 and ends exactly where the lid (22 + 36 = 58) does, which covers
  // the seam between lid and body.
  p.Rect(14, 50, 100, 8, metal);
  p.Rect(30, 22, 10, 88, metal);
  p.Rect(88, 22, 10, 88, metal);
  p.RoundRect(54, 42, 20, 26, 5, Darker(metal, 0.8f));
  p.Circle(64, 56, 4, Color::Hex(0x3A2A1A));
  p.RoundRect(22, 28, 30, 6, 3, Color{1, 1, 1, 0.25f});
  return p.Done();
}

std::shared_ptr<engine::Sprite> Arrow(bool right) {
  Paint p(64, 96);
  // Six points make a chevron: three along the outer edge, then three back along the inner one.
  // The left arrow mirrors the right one with x' = 64 - x, so 14 becomes 50 and 56 becomes 8;
  // change both lists together.
  std::vector<engine::Vector2> pts =
      right ? std::vector<engine::Vector2>{{14, 10}, {56, 48}, {14, 86}, {6, 76}, {38, 48}, {6, 20}}
            : std::vector<engine::Vector2>{{50, 10}, {8, 48}, {50, 86}, {58, 76}, {26, 48}, {58, 20}};
  p.Polygon(pts, Color::white());
  return p.Done();
}

std::shared_ptr<engine::Sprite> Star(Color fill, Color rim) {
  Paint p(96, 96);
  std::vector<engine::Vector2> outer, inner;
  // Ten points, 36 degrees apart, alternate between tip and notch, starting at -90 degrees. For i
  // = 0 the outer point is (48, 50 - 44) = (48, 6) and the inner one (48, 14), which leaves a rim
  // of 8 at that tip.
  for (int i = 0; i < 10; ++i) {
    float a = -engine::Mathf::PI / 2 + i * engine::Mathf::PI / 5;
    float r = i % 2 == 0 ? 44.f : 20.f;
    outer.push_back({48 + r * std::cos(a), 50 + r * std::sin(a)});
    float ri = i % 2 == 0 ? 36.f : 16.f;
    inner.push_back({48 + ri * std::cos(a), 50 + ri * std::sin(a)});
  }
  // The rim goes first; the smaller fill then covers all but its border.
  p.Polygon(outer, rim);
  p.Polygon(inner, fill);
  return p.Done();
}

}  // namespace

namespace MusicArt {

void Register() {
  GameArt::Register();
  engine::SpriteRegistry& reg = engine::SpriteRegistry::Current();
  // The test is made per registry, so a new current registry without the marker receives the whole
  // set.
  if (reg.Has(kMarker)) return;
  using engine::PlaceholderArt::Gradient;
  using engine::PlaceholderArt::RoundedRect;
  Add(reg, kMarker, [] { return Disc(Color::Hex(0xFF8A5B), ""); });
  Add(reg, "Atlas/MusicList/bg", [] { return Gradient(8, 256, Color::Hex(0x5B4BB7), Color::Hex(0xF3B9C7)); });
  Add(reg, "Atlas/MusicList/item_bg", [] { return RoundedRect(96, 96, 28, Color::white(), Color::Hex(0xE3DAF2), 3); });
  Add(reg, "Atlas/MusicList/tab_bg", [] {
    return RoundedRect(96, 96, 34, Color{1, 1, 1, 0.94f}, Color::Hex(0xD9CCF5), 4);
  });
  Add(reg, "Atlas/MusicList/cover_frame", [] { return RoundedRect(64, 64, 16, Color::Hex(0xEDE7F6)); });
  Add(reg, "Atlas/MusicList/mask", [] { return RoundedRect(64, 64, 28, Color::white()); });
  const Color albumColours[] = {Color::Hex(0xFF8A5B), Color::Hex(0x3C8CE7), Color::Hex(0x8E6CEF), Color::Hex(0x4CBB5E),
                                Color::Hex(0xE5534B)};
  // Album i takes colour i - 1, so the loop's limit must match the length of albumColours. The
  // factory captures c and i by value because it can run after this loop has ended.
  for (int i = 1; i <= 5; ++i) {
    Color c = albumColours[i - 1];
    Add(reg, "Atlas/MusicList/专辑" + std::to_string(i), [c, i] { return Disc(c, std::to_string(i)); });
  }
  Add(reg, "Atlas/MusicList/arrow_left", [] { return Arrow(false); });
  Add(reg, "Atlas/MusicList/arrow_right", [] { return Arrow(true); });
  Add(reg, "Atlas/MusicList/play", [] {
    Paint p(96, 96);
    // The darker circle reaches down to y = 94 and the bright one to 90, which leaves a shaded
    // lower edge.
    p.Circle(48, 50, 44, Darker(Color::Hex(0x8E6CEF), 0.7f));
    p.Circle(48, 47, 43, Color::Hex(0x8E6CEF));
    p.Polygon({{38, 28}, {70, 47}, {38, 66}}, Color::white());
    return p.Done();
  });
  Add(reg, "Atlas/MusicList/playing", [] {
    Paint p(96, 96);
    p.Circle(48, 48, 44, Color::Hex(0xFF8A5B));
    for (int i = 0; i < 4; ++i) {
      // (i * 7) % 3 gives 0, 1, 2, 0, so the bars are 18, 28, 38 and 18 high; starting at 70 - h,
      // they share one base line at y = 70.
      float h = 18.f + 10.f * ((i * 7) % 3);
      p.RoundRect(24 + i * 13.f, 70 - h, 8, h, 3, Color::white());
    }
    return p.Done();
  });
  Add(reg, "Atlas/MusicList/bar", [] { return RoundedRect(12, 48, 4, Color::white()); });
  Add(reg, "Atlas/MusicList/light", [] { return Gradient(64, 8, Color{1, 1, 1, 0}, Color{1, 1, 1, 0.55f}); });
  Add(reg, "Atlas/MusicList/rank", [] {
    Paint p(96, 96);
    p.Circle(48, 50, 44, Darker(Color::Hex(0xFFC93C), 0.7f));
    p.Circle(48, 47, 43, Color::Hex(0xFFC93C));
    // Cup, stem and foot are all centred on x = 48, and the stem starts 2 units inside the cup so
    // that no gap shows.
    p.RoundRect(30, 24, 36, 30, 10, Color::white());
    p.Rect(44, 52, 8, 12, Color::white());
    p.RoundRect(34, 64, 28, 8, 3, Color::white());
    return p.Done();
  });
  Add(reg, "Atlas/MusicList/chest1", [] { return Chest(Color::Hex(0xC98B5A)); });
  Add(reg, "Atlas/MusicList/chest2", [] { return Chest(Color::Hex(0xC9D3DE)); });
  Add(reg, "Atlas/MusicList/chest3", [] { return Chest(Color::Hex(0xFFC93C)); });
  Add(reg, "Atlas/MusicList/dot",
      [] { return engine::PlaceholderArt::Circle(32, Color::Hex(0xF0413A), Color::white(), 3); });
  // Back and fill have the same size and corner radius, so a full bar covers its back exactly.
  Add(reg, "Atlas/MusicList/progress_back", [] { return RoundedRect(32, 24, 11, Color{0, 0, 0, 0.25f}); });
  Add(reg, "Atlas/MusicList/progress_fill", [] { return RoundedRect(32, 24, 11, Color::Hex(0xFFC93C)); });
  Add(reg, "Atlas/Settlement/星星_有色", [] { return Star(Color::Hex(0xFFD23F), Color::Hex(0xE59A12)); });
  Add(reg, "Atlas/Settlement/星星_无色", [] { return Star(Color::Hex(0xD8D2E3), Color::Hex(0xB9B0C9)); });
}

}  // namespace MusicArt
