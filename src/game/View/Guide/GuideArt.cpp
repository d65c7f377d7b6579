/*
 * Paints the tutorial's sprites from simple shapes and hands them to the engine's sprite registry
 * as factories, so Register itself draws nothing. Each factory builds its own Paint canvas, and
 * later shapes cover earlier ones, so the order of the drawing calls is part of the picture. The
 * player's portraits share one routine: FaceOf turns a sprite name into a Face, and Portrait draws
 * the bust from it.
 */
#include "View/Guide/GuideArt.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Main/GameArtPaint.h"
#include "View/Guide/PlayerAnimName.h"
#include "engine/render/placeholder_art.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_registry.h"

using engine::Color;
using engine::Vector2;
using GameArtPaint::Paint;

namespace {

// Also the sign that registration has run: Register looks for this path first and adds nothing if
// it is taken.
constexpr const char* kMarker = "Atlas/Guide/circle";

// A path that already has a sprite keeps it, so art registered earlier wins over the drawing here.
void Add(engine::SpriteRegistry& reg, const std::string& path, std::function<std::shared_ptr<engine::Sprite>()> f) {
  if (!reg.Has(path)) reg.RegisterFactory(path, std::move(f));
}

// The highlight: a bright ring with a soft halo inside and out.
std::shared_ptr<engine::Sprite> Circle() {
  // The wide translucent ring goes down first; the two narrower ones are painted over it and would
  // be dulled if the order were turned round.
  Paint p(192, 192);
  p.Ring(96, 96, 88, 14, Color{1, 0.85f, 0.3f, 0.35f});
  p.Ring(96, 96, 80, 8, Color::Hex(0xFFD54F));
  p.Ring(96, 96, 72, 3, Color{1, 1, 1, 0.9f});
  return p.Done();
}

// The pointer: an arrow pointing up (the overlay turns its up direction to the target).
std::shared_ptr<engine::Sprite> Arrow() {
  Paint p(72, 104);
  Color rim = Color::Hex(0xC77800), fill = Color::Hex(0xFFC93C);
  // The same outline twice: the smaller fill leaves the darker rim showing around it, and the last
  // polygon lightens the tip.
  p.Polygon({{36, 2}, {70, 44}, {50, 44}, {50, 102}, {22, 102}, {22, 44}, {2, 44}}, rim);
  p.Polygon({{36, 10}, {62, 40}, {45, 40}, {45, 97}, {27, 97}, {27, 40}, {10, 40}}, fill);
  p.Polygon({{36, 10}, {44, 20}, {28, 20}}, Color{1, 1, 1, 0.6f});
  return p.Done();
}

// The guide character: a round cat head with ears and a smile.
std::shared_ptr<engine::Sprite> Head() {
  Paint p(160, 160);
  Color fur = Color::Hex(0xFFB74D), dark = Color::Hex(0xE08A1E), cream = Color::Hex(0xFFF3E0);
  // Ears come before the head, whose circle then hides their lower ends.
  p.Polygon({{22, 70}, {34, 8}, {72, 40}}, dark);
  p.Polygon({{138, 70}, {126, 8}, {88, 40}}, dark);
  p.Polygon({{32, 58}, {38, 22}, {62, 42}}, Color::Hex(0xFFCCBC));
  p.Polygon({{128, 58}, {122, 22}, {98, 42}}, Color::Hex(0xFFCCBC));
  p.Circle(80, 90, 64, fur);
  p.Circle(80, 112, 34, cream);
  p.Circle(56, 84, 9, Color::Hex(0x3E2723));
  p.Circle(104, 84, 9, Color::Hex(0x3E2723));
  p.Circle(59, 81, 3, Color::white());
  p.Circle(107, 81, 3, Color::white());
  p.Circle(80, 102, 6, Color::Hex(0xE57373));
  p.Ring(72, 112, 9, 3, Color::Hex(0x5D4037));
  p.Ring(88, 112, 9, 3, Color::Hex(0x5D4037));
  return p.Done();
}

// The player's portrait: a bust whose eyes, brows, mouth and arms follow the expression.
enum class Mouth { Smile, Grin, Flat, Open, Frown };
// What differs between the portraits; head, hair and skin are the same for all of them.
struct Face {
  Mouth mouth;
  bool closedEyes;  // happy arcs instead of dots
  bool tears;
  bool blush;
  bool angryBrows;
  float armsUp;  // 0 arms down … 1 raised
  Color shirt;
};

std::shared_ptr<engine::Sprite> Portrait(const Face& f) {
  Paint p(256, 320);
  Color skin = Color::Hex(0xFFE0BD), hair = Color::Hex(0x5D4037), ink = Color::Hex(0x3E2723);
  // Body and arms.
  p.RoundRect(48, 200, 160, 140, 60, f.shirt);
  // Top edge of the arms: 250 when down, 160 when fully raised, 196 at 0.6. Above 0.5 the hands
  // sit at that edge, otherwise 96 lower, so 0.4 puts them at 214 + 96 = 310. With arms fully down
  // they fall below the 320-high canvas and do not show.
  float ay = 250 - f.armsUp * 90;
  p.RoundRect(14, ay, 48, 96, 24, f.shirt);
  p.RoundRect(194, ay, 48, 96, 24, f.shirt);
  p.Circle(38, ay + (f.armsUp > 0.5f ? 0 : 96), 20, skin);
  p.Circle(218, ay + (f.armsUp > 0.5f ? 0 : 96), 20, skin);
  // Head and hair.
  p.Circle(128, 120, 78, hair);
  // Smaller than the hair circle and 12 lower, so a band of hair stays visible on top. The fringe
  // is painted afterwards, over the skin.
  p.Circle(128, 132, 70, skin);
  p.RoundRect(58, 52, 140, 46, 22, hair);
  // Eyes.
  for (float x : {100.f, 156.f}) {
    if (f.closedEyes) {
      p.Ring(x, 134, 11, 4, ink, true);
    } else {
      p.Circle(x, 132, 9, ink);
      p.Circle(x + 3, 129, 3, Color::white());
    }
  }
  if (f.angryBrows) {
    p.Polygon({{84, 106}, {116, 116}, {114, 122}, {82, 112}}, ink);
    p.Polygon({{172, 106}, {140, 116}, {142, 122}, {174, 112}}, ink);
  }
  if (f.blush) {
    p.Circle(88, 156, 11, Color{1, 0.5f, 0.5f, 0.45f});
    p.Circle(168, 156, 11, Color{1, 0.5f, 0.5f, 0.45f});
  }
  if (f.tears) {
    p.Polygon({{92, 146}, {100, 166}, {84, 166}}, Color::Hex(0x64B5F6));
    p.Polygon({{164, 146}, {172, 166}, {156, 166}}, Color::Hex(0x64B5F6));
  }
  // Smile and Grin draw a whole ring or disc and then cover its upper part with skin colour, so
  // the rectangle must come second. For Smile it spans y 140 to 162 over a ring centred at 160,
  // leaving the lower curve. It spans x 108 to 148, clear of the blush and tears already drawn at
  // either side.
  switch (f.mouth) {
    case Mouth::Smile:
      p.Ring(128, 160, 16, 4, ink);
      p.Rect(108, 140, 40, 22, skin);
      break;
    case Mouth::Grin:
      p.Circle(128, 164, 16, ink);
      p.Rect(108, 144, 40, 20, skin);
      break;
    case Mouth::Flat:
      p.RoundRect(112, 166, 32, 5, 2, ink);
      break;
    case Mouth::Open:
      p.Circle(128, 170, 11, ink);
      break;
    case Mouth::Frown:
      p.Ring(128, 184, 16, 4, ink, true);
      break;
  }
  return p.Done();
}

// Names are compared whole and must match the sprite names in PlayerAnimName. One that matches no
// line gets the surprised face at the end, so a new portrait needs its own line here.
Face FaceOf(const std::string& sprite) {
  Color blue = Color::Hex(0x4495EF), green = Color::Hex(0x66BB6A), red = Color::Hex(0xE57373);
  if (sprite == "01待机") return {Mouth::Smile, false, false, false, false, 0, blue};
  if (sprite == "02笑哭") return {Mouth::Grin, true, true, false, false, 0, blue};
  if (sprite == "03欣慰") return {Mouth::Smile, true, false, true, false, 0, green};
  if (sprite == "04思考") return {Mouth::Flat, false, false, false, false, 0.6f, blue};
  if (sprite == "05抱胸") return {Mouth::Flat, false, false, false, false, 0.4f, Color::Hex(0x7E57C2)};
  if (sprite == "06摊手") return {Mouth::Open, false, false, false, false, 0.8f, blue};
  if (sprite == "07捂脸") return {Mouth::Frown, true, false, true, false, 1, red};
  if (sprite == "08点赞") return {Mouth::Grin, false, false, true, false, 1, green};
  if (sprite == "09生气") return {Mouth::Frown, false, false, false, true, 0, red};
  return {Mouth::Open, false, false, false, false, 1, Color::Hex(0xFFA726)};  // 10惊讶
}

}  // namespace

namespace GuideArt {

void Register() {
  engine::SpriteRegistry& reg = engine::SpriteRegistry::Current();
  if (reg.Has(kMarker)) return;
  using engine::PlaceholderArt::RoundedRect;
  Add(reg, kMarker, Circle);
  Add(reg, "Atlas/Guide/arrow", Arrow);
  Add(reg, "Atlas/Guide/head", Head);
  Add(reg, "Atlas/Guide/text_frame",
      [] { return RoundedRect(96, 96, 30, Color::Hex(0xFFFDF7), Color::Hex(0xFFB74D), 5); });
  Add(reg, "Atlas/Guide/panel", [] { return RoundedRect(96, 96, 34, Color::Hex(0xFFFDF7), Color::Hex(0xE9DCC6), 5); });
  Add(reg, "Atlas/Guide/plate", [] { return RoundedRect(64, 64, 26, Color::white()); });
  // The tip is at x 20 of 64, left of the middle, so the shape is not symmetrical.
  Add(reg, "Atlas/Guide/pointer", [] {
    Paint p(64, 48);
    p.Polygon({{20, 0}, {64, 48}, {0, 48}}, Color::Hex(0xFFFDF7));
    return p.Done();
  });
  Add(reg, "Atlas/Guide/tip", [] {
    Paint p(48, 40);
    p.Polygon({{2, 4}, {46, 4}, {24, 38}}, Color::Hex(0xFF8A5B));
    return p.Done();
  });
  Add(reg, "Atlas/Guide/reply", [] { return RoundedRect(96, 96, 40, Color::Hex(0x4495EF), Color::Hex(0x2A6FC0), 4); });
  // The sprite name is copied into the factory, which may run long after this loop. Names that
  // share a sprite register it once, as Add skips the second.
  for (const auto& [name, sprite] : PlayerAnimName::Anim())
    Add(reg, "Atlas/Player/" + sprite, [s = sprite] { return Portrait(FaceOf(s)); });
}

}  // namespace GuideArt
