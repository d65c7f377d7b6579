/*
 * Registers ten icon factories under "Atlas/Feature/", each of which paints a 160 by 160 sprite
 * when it is called. Every factory goes through Icon, which draws the shared tile and then lets
 * the emblem lambda paint on top. Shapes are painted back to front, so the order of calls inside
 * an emblem decides what stays visible.
 */
#include "View/Feature/FeatureArt.h"

#include <functional>
#include <memory>
#include <string>

#include "Main/GameArtPaint.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_registry.h"

using engine::Color;
using GameArtPaint::Paint;

namespace {

// Darker scales the channels towards 0 and Lighter moves them towards 1, leaving alpha alone: with
// the default factors 0.5 becomes 0.35 or 0.65.
Color Darker(Color c, float k = 0.7f) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Lighter(Color c, float k = 0.3f) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

// A rounded tile in the feature's colour with a white emblem drawn by `emblem`.
std::shared_ptr<engine::Sprite> Icon(Color c, const std::function<void(Paint&)>& emblem) {
  Paint p(160, 160);
  // The dark copy sits 6 units lower than the tile painted over it, so a strip of it stays visible
  // as a bottom edge.
  p.RoundRect(8, 14, 144, 140, 34, Darker(c, 0.6f));
  p.RoundRect(8, 8, 144, 140, 34, c);
  p.RoundRect(20, 18, 120, 56, 26, Lighter(c, 0.25f));
  emblem(p);
  return p.Done();
}

const Color kWhite = Color::white();

}  // namespace

namespace FeatureArt {

void Register() {
  engine::SpriteRegistry& reg = engine::SpriteRegistry::Current();
  // main_task stands for the whole set: once it is present nothing else is added. The check inside
  // add protects single entries that were registered earlier under the same path.
  if (reg.Has("Atlas/Feature/main_task")) return;
  // Only the factory is stored here. The drawing lambdas capture nothing, so they can be called
  // long after Register has returned.
  auto add = [&reg](const std::string& name, std::function<std::shared_ptr<engine::Sprite>()> f) {
    std::string path = "Atlas/Feature/" + name;
    if (!reg.Has(path)) reg.RegisterFactory(path, std::move(f));
  };
  add("main_task", [] {  // a clipboard with ticks
    return Icon(Color::Hex(0x4CBB5E), [](Paint& p) {
      p.RoundRect(44, 34, 72, 96, 10, kWhite);
      p.RoundRect(62, 26, 36, 18, 6, Color::Hex(0x2E7D32));
      for (int i = 0; i < 3; ++i) p.RoundRect(56, 56 + i * 22.f, 48, 8, 4, Color::Hex(0x81C784));
    });
  });
  add("daily_bonus", [] {  // a calendar page
    return Icon(Color::Hex(0xFF8A5B), [](Paint& p) {
      p.RoundRect(36, 40, 88, 84, 12, kWhite);
      p.RoundRect(36, 40, 88, 24, 12, Color::Hex(0xE64A19));
      p.Glyph("7", 0.32f, Color::Hex(0xE64A19), 12);
    });
  });
  add("skin_shop", [] {  // a palette
    return Icon(Color::Hex(0xAB47BC), [](Paint& p) {
      p.Circle(80, 82, 46, kWhite);
      p.Circle(62, 66, 9, Color::Hex(0xE53935));
      p.Circle(88, 60, 9, Color::Hex(0xFDD835));
      p.Circle(104, 84, 9, Color::Hex(0x1E88E5));
      // This circle has the tile's own colour, so it reads as a hole through the palette.
      p.Circle(70, 104, 12, Color::Hex(0xAB47BC));
    });
  });
  add("shop", [] {  // a shopping bag
    return Icon(Color::Hex(0x3C8CE7), [](Paint& p) {
      // The ring goes first so that the bag, which starts at y 60, covers its lower part and
      // leaves a handle.
      p.Ring(80, 62, 20, 7, kWhite, true);
      p.RoundRect(42, 60, 76, 66, 12, kWhite);
      p.Circle(80, 92, 8, Color::Hex(0x3C8CE7));
    });
  });
  add("game_pause", [] {  // two bars
    return Icon(Color::Hex(0x5C6BC0), [](Paint& p) {
      p.RoundRect(52, 44, 20, 76, 8, kWhite);
      p.RoundRect(88, 44, 20, 76, 8, kWhite);
    });
  });
  add("challenge_level", [] {  // a flame
    return Icon(Color::Hex(0xE53935), [](Paint& p) {
      p.Polygon({{80, 26}, {116, 84}, {104, 124}, {56, 124}, {44, 84}}, kWhite);
      p.Polygon({{80, 70}, {98, 104}, {80, 124}, {62, 104}}, Color::Hex(0xFFB300));
    });
  });
  add("mail", [] {  // an envelope
    return Icon(Color::Hex(0x26A69A), [](Paint& p) {
      p.RoundRect(34, 48, 92, 66, 10, kWhite);
      p.Polygon({{36, 52}, {124, 52}, {80, 90}}, Color::Hex(0xB2DFDB));
    });
  });
  add("street", [] {  // three houses
    return Icon(Color::Hex(0xFFB300), [](Paint& p) {
      for (int i = 0; i < 3; ++i) {
        // The middle house is 16 units taller. The wall height makes up for it: 48 + 20 + 64 and
        // 64 + 20 + 48 both end at y 132, so the houses share one ground line.
        float x = 30 + i * 36.f, y = i == 1 ? 48.f : 64.f;
        p.Polygon({{x, y + 20}, {x + 18, y}, {x + 36, y + 20}}, kWhite);
        p.Rect(x + 4, y + 20, 28, 116 - y - 4, kWhite);
        p.Rect(x + 13, y + 36, 10, 14, Color::Hex(0xFF8F00));
      }
    });
  });
  add("single_rank", [] {  // a trophy
    return Icon(Color::Hex(0xFFC93C), [](Paint& p) {
      p.Circle(80, 60, 30, kWhite);
      p.Rect(50, 36, 60, 26, kWhite);
      // The stem runs from y 86 to 106 and overlaps both the cup above and the base below, so no
      // gap shows between them.
      p.Rect(72, 86, 16, 20, kWhite);
      p.RoundRect(56, 104, 48, 16, 6, kWhite);
      p.Glyph("1", 0.22f, Color::Hex(0xF9A825), -18);
    });
  });
  add("album_rank", [] {  // a podium
    return Icon(Color::Hex(0x8D6E63), [](Paint& p) {
      // Each block's top and height add up to 124, which keeps the three steps on one floor;
      // change them together.
      p.Rect(36, 80, 28, 44, kWhite);
      p.Rect(66, 52, 28, 72, kWhite);
      p.Rect(96, 92, 28, 32, kWhite);
    });
  });
}

}  // namespace FeatureArt
