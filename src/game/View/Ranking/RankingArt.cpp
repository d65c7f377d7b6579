/*
 * Paints the leaderboard sprites in code and registers them by path. Register hands the registry
 * one factory per path through Add, and the factories call Medal, Plate or State, or draw the star
 * themselves, with fixed sizes and colours. Shapes painted later lie over earlier ones, so the
 * order of the calls within a sprite matters.
 */
#include "View/Ranking/RankingArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "Main/GameArtPaint.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_registry.h"

using engine::Color;
using GameArtPaint::Paint;

namespace {

// A path that already has a sprite keeps it, so art registered earlier under the same path wins.
void Add(engine::SpriteRegistry& reg, const std::string& path, std::function<std::shared_ptr<engine::Sprite>()> f) {
  if (!reg.Has(path)) reg.RegisterFactory(path, std::move(f));
}

// A medal: a ribbon and a disc in the metal's colour with the place on it.
std::shared_ptr<engine::Sprite> Medal(Color metal, const std::string& place) {
  Paint p(96, 112);
  p.Polygon({{26, 112}, {44, 112}, {56, 62}, {38, 62}}, Color::Hex(0xE2574C));
  p.Polygon({{70, 112}, {52, 112}, {40, 62}, {58, 62}}, Color::Hex(0x3C8CE7));
  // The rim is the metal colour darkened to 72 percent; the disc of radius 34 on top leaves 6 of
  // it showing.
  p.Circle(48, 44, 40, Color{metal.r * 0.72f, metal.g * 0.72f, metal.b * 0.72f, 1});
  p.Circle(48, 44, 34, metal);
  p.Ring(48, 44, 28, 2, Color{1, 1, 1, 0.45f});
  p.Glyph(place, 0.42f, Color::Hex(0x5A3E14), -8);
  return p.Done();
}

// The whole area is painted in the rim colour and the fill is laid over it, 3 in from each side. A
// plate of 84 by 64 with radius 18 gets a fill of 78 by 58 with radius 15, so the radius has to be
// above 3.
std::shared_ptr<engine::Sprite> Plate(Color fill, Color rim, int w, int h, float r) {
  Paint p(w, h);
  p.RoundRect(0, 0, static_cast<float>(w), static_cast<float>(h), r, rim);
  p.RoundRect(3, 3, static_cast<float>(w - 6), static_cast<float>(h - 6), r - 3, fill);
  return p.Done();
}

// A tier state: a stamp with a tick, a circle of the reached colour, or an empty ring.
std::shared_ptr<engine::Sprite> State(int kind) {
  Paint p(96, 96);
  if (kind == 0) {
    p.Circle(48, 48, 44, Color::Hex(0x4CBB5E));
    p.Polygon({{20, 50}, {30, 40}, {42, 52}, {68, 26}, {78, 36}, {42, 72}}, Color::white());
  } else if (kind == 1) {
    p.Circle(48, 48, 44, Color::Hex(0xFFC93C));
    p.Glyph("!", 0.6f, Color::white(), -6);
  } else {
    p.Ring(48, 48, 40, 6, Color::Hex(0xC9BBA8));
  }
  return p.Done();
}

}  // namespace

void RankingArt::Register() {
  auto& reg = engine::SpriteRegistry::Current();
  // The first path stands for the whole set, so a repeated call ends here.
  if (reg.Has("Atlas/Ranking/金牌")) return;
  Add(reg, "Atlas/Ranking/金牌", [] { return Medal(Color::Hex(0xFFC93C), "1"); });
  Add(reg, "Atlas/Ranking/银牌", [] { return Medal(Color::Hex(0xD5DCE4), "2"); });
  Add(reg, "Atlas/Ranking/铜牌", [] { return Medal(Color::Hex(0xE0935A), "3"); });
  Add(reg, "Atlas/Ranking/名次底", [] { return Plate(Color::Hex(0xFFE9C7), Color::Hex(0xE7B46A), 84, 64, 18); });
  Add(reg, "Atlas/Ranking/row", [] { return Plate(Color::white(), Color::Hex(0xEADFCF), 120, 60, 20); });
  Add(reg, "Atlas/Ranking/panel", [] { return Plate(Color::Hex(0xFFF8EE), Color::Hex(0xE9D6B8), 120, 120, 36); });
  Add(reg, "Atlas/Ranking/info", [] { return Plate(Color::Hex(0x6C5BD4), Color::Hex(0x4E3FB0), 120, 120, 32); });
  Add(reg, "Atlas/Ranking/tab", [] { return Plate(Color::Hex(0xFF8A5B), Color::Hex(0xE56A3A), 120, 70, 30); });
  Add(reg, "Atlas/Ranking/tab_off", [] { return Plate(Color::Hex(0xE9DFD2), Color::Hex(0xD6C8B6), 120, 70, 30); });
  Add(reg, "Atlas/Ranking/star", [] {
    Paint p(64, 64);
    std::vector<engine::Vector2> pts;
    // Ten corners, 36 degrees apart, alternate between radius 30 and 13, starting at -90 degrees:
    // i = 0 gives (32, 3), i = 1 about (39.6, 22.5).
    for (int i = 0; i < 10; ++i) {
      float a = -engine::Mathf::PI / 2 + i * engine::Mathf::PI / 5;
      float r = i % 2 == 0 ? 30.f : 13.f;
      pts.push_back({32 + r * std::cos(a), 33 + r * std::sin(a)});
    }
    p.Polygon(pts, Color::white());
    return p.Done();
  });
  Add(reg, "Atlas/Ranking/prop", [] { return Plate(Color::Hex(0xF1E6D6), Color::Hex(0xDCCBB4), 48, 48, 12); });
  Add(reg, "Atlas/RankSettlement/已获得", [] { return State(0); });
  Add(reg, "Atlas/RankSettlement/达标", [] { return State(1); });
  Add(reg, "Atlas/RankSettlement/未达标", [] { return State(2); });
}
