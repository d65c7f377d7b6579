#include "View/WinCloth/WinClothArt.h"

#include <functional>
#include <memory>
#include <string>

#include "Main/GameArtPaint.h"
#include "engine/render/placeholder_art.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_registry.h"

using engine::Color;
using GameArtPaint::Paint;

namespace {

void Add(engine::SpriteRegistry& reg, const std::string& path, std::function<std::shared_ptr<engine::Sprite>()> f) {
  if (!reg.Has(path)) reg.RegisterFactory(path, std::move(f));
}

// A velvet curtain with vertical folds.
std::shared_ptr<engine::Sprite> Curtain(Color c) {
  // The six folds are 21 pixels apart. Dark bands start at 6 to 111 and light ones at 16 to 121,
  // so the last light band ends at 125, inside the 128 pixel width.
  Paint p(128, 256);
  p.Rect(0, 0, 128, 256, c);
  for (int i = 0; i < 6; ++i) p.Rect(6 + i * 21.f, 0, 8, 256, Color{0, 0, 0, 0.22f});
  for (int i = 0; i < 6; ++i) p.Rect(16 + i * 21.f, 0, 4, 256, Color{1, 1, 1, 0.12f});
  p.Rect(0, 0, 128, 18, Color::Hex(0xFFC93C));
  return p.Done();
}

// A spotlight cone, pointing down from its top.
std::shared_ptr<engine::Sprite> Spot() {
  Paint p(128, 512);
  // Two see-through cones overlap, so the beam is brighter in the middle: the outer one widens
  // from 20 to 128 pixels, the inner one from 12 to 72.
  p.Polygon({{54, 0}, {74, 0}, {128, 512}, {0, 512}}, Color{1, 0.97f, 0.8f, 0.35f});
  p.Polygon({{58, 0}, {70, 0}, {100, 512}, {28, 512}}, Color{1, 1, 0.9f, 0.3f});
  return p.Done();
}

// Shapes are painted back to front: the wall and floor come first because later shapes cover
// earlier ones.
std::shared_ptr<engine::Sprite> Room() {
  Paint p(256, 192);
  p.RoundRect(0, 0, 256, 192, 22, Color::Hex(0xFFE0B2));
  p.Rect(0, 120, 256, 72, Color::Hex(0xC9A27E));
  p.RoundRect(26, 70, 90, 60, 12, Color::Hex(0x81C784));  // sofa
  p.RoundRect(150, 40, 70, 50, 6, Color::Hex(0x90CAF9));  // window
  p.Rect(184, 40, 4, 50, Color::white());
  p.RoundRect(150, 100, 70, 30, 8, Color::Hex(0x8D6E63));  // table
  return p.Done();
}

}  // namespace

namespace WinClothArt {

void Register() {
  engine::SpriteRegistry& reg = engine::SpriteRegistry::Current();
  // The first path stands for the whole set, so a repeated call ends here. It has to stay among
  // the paths registered below for this check to work.
  if (reg.Has("Atlas/WinCloth/curtain")) return;
  using engine::PlaceholderArt::RoundedRect;
  Add(reg, "Atlas/WinCloth/curtain", [] { return Curtain(Color::Hex(0xB71C1C)); });
  Add(reg, "Atlas/WinCloth/curtain_back", [] { return Curtain(Color::Hex(0x4A148C)); });
  Add(reg, "Atlas/WinCloth/spot", Spot);
  Add(reg, "Atlas/WinCloth/room", Room);
  Add(reg, "Atlas/WinCloth/slider_back", [] { return RoundedRect(64, 32, 15, Color{0, 0, 0, 0.35f}); });
  Add(reg, "Atlas/WinCloth/slider_fill", [] { return RoundedRect(64, 32, 15, Color::Hex(0x66BB6A)); });
  Add(reg, "Atlas/WinCloth/step",
      [] { return engine::PlaceholderArt::Circle(64, Color::Hex(0xFFC93C), Color::white(), 4); });
  Add(reg, "Atlas/WinCloth/step_bar", [] { return RoundedRect(48, 48, 10, Color::Hex(0xFF8A5B)); });
  Add(reg, "Atlas/WinCloth/arrow", [] {
    Paint p(64, 64);
    p.Polygon({{32, 62}, {62, 28}, {44, 28}, {44, 2}, {20, 2}, {20, 28}, {2, 28}}, Color::Hex(0xFFC93C));
    return p.Done();
  });
}

}  // namespace WinClothArt
