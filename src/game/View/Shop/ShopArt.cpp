/*
 * Paints the screens' sprites from simple shapes and registers each as a factory under its atlas
 * path. Register is the entry point: it lets GameArt register first, stops if the marker path is
 * already there, and otherwise passes each path to Add, which leaves existing entries alone. The
 * drawing functions share no state; each builds and returns a finished sprite when its factory is
 * called. Many of the icons are layered the same way, with a darker copy a few units lower as a
 * lip, then the body, then lighter parts and marks, so the drawing order matters.
 */
#include "View/Shop/ShopArt.h"

#include <functional>
#include <memory>
#include <string>

#include "Main/GameArt.h"
#include "Main/GameArtPaint.h"
#include "View/PianoGame/SkinArt.h"
#include "engine/render/placeholder_art.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_registry.h"

namespace {

using engine::Color;
using engine::Vector2;
using GameArtPaint::Paint;

// The first path Register adds; finding it in a registry is taken to mean that the set is already
// there.
constexpr const char* kMarker = "Atlas/Shop/按钮1";

// Scales the channels towards black and keeps alpha; a smaller k is darker. At k 0.7 a channel of
// 0.5 becomes 0.35.
Color Darker(Color c, float k = 0.72f) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Lighter(Color c, float k = 0.35f) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

// An entry that is already registered wins, and f is then dropped without being run.
void Add(engine::SpriteRegistry& reg, const std::string& path, std::function<std::shared_ptr<engine::Sprite>()> f) {
  if (!reg.Has(path)) reg.RegisterFactory(path, std::move(f));
}

// A pill button with a darker lip, nine-sliced.
std::shared_ptr<engine::Sprite> Button(Color c) {
  auto s = engine::PlaceholderArt::RoundedRect(96, 64, 26, c, Darker(c, 0.7f), 4);
  return s;
}

std::shared_ptr<engine::Sprite> Gem(Color c, float scale = 1) {
  Paint p(128, 128);
  // Scales a point about the canvas centre: at scale 0.5 an x of 34 becomes 64 - 30 * 0.5 = 49.
  auto at = [scale](float x, float y) { return Vector2{64 + (x - 64) * scale, 64 + (y - 64) * scale}; };
  p.Polygon({at(34, 34), at(94, 34), at(120, 60), at(64, 120), at(8, 60)}, Darker(c, 0.6f));
  // The same outline as the dark one but 4 units higher, which leaves the lip showing below; the
  // lighter crown and the glint then go on top.
  p.Polygon({at(34, 30), at(94, 30), at(120, 56), at(64, 116), at(8, 56)}, c);
  p.Polygon({at(34, 30), at(94, 30), at(120, 56), at(8, 56)}, Lighter(c, 0.45f));
  p.Polygon({at(40, 36), at(58, 36), at(50, 50)}, Color{1, 1, 1, 0.8f});
  return p.Done();
}

// A stack of notes, `sheets` high.
std::shared_ptr<engine::Sprite> CashStack(int sheets, const std::string& label) {
  Paint p(128, 128);
  Color g = Color::Hex(0x43A047);
  // Drawn from the lowest sheet to the top one, so that each covers the one beneath: three sheets
  // sit at y 64, 52 and 40.
  for (int i = sheets - 1; i >= 0; --i) {
    // Three sheets are the most that fit: the lowest lip then ends at 64 + 4 + 52 = 120, while a
    // fourth would reach 132 on a canvas of 128.
    float y = 40 + i * 12.f;
    p.RoundRect(12, y + 4, 104, 52, 10, Darker(g, 0.6f));
    p.RoundRect(12, y, 104, 52, 10, i == 0 ? g : Lighter(g, 0.1f));
  }
  p.Circle(64, 66, 16, Lighter(g, 0.3f));
  p.Glyph(label.empty() ? "$" : label, 0.26f, Color::white(), 2);
  return p.Done();
}

std::shared_ptr<engine::Sprite> Box(Color box, Color ribbon, const std::string& glyph) {
  Paint p(128, 128);
  p.RoundRect(14, 50, 100, 68, 10, Darker(box, 0.7f));
  p.RoundRect(14, 46, 100, 68, 10, box);
  p.RoundRect(8, 34, 112, 24, 8, Lighter(box, 0.2f));
  // Painted after the body and lid so that it crosses both, centred on x 64; the two bow circles
  // sit 14 to either side of that centre.
  p.Rect(56, 34, 16, 80, ribbon);
  p.Circle(50, 28, 12, ribbon);
  p.Circle(78, 28, 12, ribbon);
  if (!glyph.empty()) p.Glyph(glyph, 0.3f, Color::white(), 22);
  return p.Done();
}

std::shared_ptr<engine::Sprite> Chest(Color wood, Color gem) {
  Paint p(128, 128);
  p.RoundRect(12, 52, 104, 64, 10, Darker(wood, 0.6f));
  p.RoundRect(12, 48, 104, 64, 10, wood);
  p.RoundRect(12, 28, 104, 30, 14, Lighter(wood, 0.15f));
  // The band covers y 56 to 62 and so hides the lid's lower edge at 58; the clasp must come after
  // it to lie on top.
  p.Rect(12, 56, 104, 6, Color::Hex(0xFFC93C));
  p.RoundRect(54, 50, 20, 26, 4, Color::Hex(0xFFC93C));
  p.Polygon({{44, 28}, {64, 8}, {84, 28}, {64, 44}}, gem);
  return p.Done();
}

std::shared_ptr<engine::Sprite> Card() {
  Paint p(128, 128);
  Color c = Color::Hex(0x8E6CEF);
  p.RoundRect(10, 24, 108, 80, 14, Darker(c, 0.65f));
  p.RoundRect(10, 20, 108, 80, 14, c);
  p.Rect(10, 38, 108, 12, Color::Hex(0xFFC93C));
  // The number is part of the picture and matches the 30 days MonthlyPack adds for each purchase,
  // so the two must change together.
  p.Glyph("30", 0.3f, Color::white(), 14);
  return p.Done();
}

std::shared_ptr<engine::Sprite> Lucky() {
  Paint p(128, 128);
  Color c = Color::Hex(0xE5534B);
  // The dark disc is 2 units larger and 4 lower than the main one, so it shows as a thin rim that
  // is thickest at the bottom.
  p.Circle(64, 68, 56, Darker(c, 0.7f));
  p.Circle(64, 64, 54, c);
  p.Circle(64, 58, 42, Lighter(c, 0.2f));
  p.Glyph("?", 0.5f, Color::white(), 2);
  return p.Done();
}

std::shared_ptr<engine::Sprite> AdDiamond() {
  Paint p(128, 128);
  // These are Gem's body points at scale 1, repeated here without the lip and glint; a change to
  // the gem's outline has to be made in both places.
  p.Polygon({{34, 30}, {94, 30}, {120, 56}, {64, 116}, {8, 56}}, Color::Hex(0x34C6F4));
  p.Polygon({{34, 30}, {94, 30}, {120, 56}, {8, 56}}, Lighter(Color::Hex(0x34C6F4), 0.45f));
  p.Circle(98, 98, 26, Color::Hex(0xFF8A5B));
  p.Polygon({{90, 84}, {90, 112}, {112, 98}}, Color::white());
  return p.Done();
}

// The hot mark: a small flame.
std::shared_ptr<engine::Sprite> Flame() {
  Paint p(64, 64);
  p.Circle(32, 40, 20, Color::Hex(0xE5534B));
  // The triangle has the same red as the circle and overlaps it, so the two read as one drop
  // shape.
  p.Polygon({{14, 38}, {32, 2}, {50, 38}}, Color::Hex(0xE5534B));
  p.Circle(32, 44, 11, Color::Hex(0xFFC93C));
  return p.Done();
}

// A corner ribbon for badges.
std::shared_ptr<engine::Sprite> Ribbon() {
  return engine::PlaceholderArt::RoundedRect(64, 40, 14, Color::Hex(0xE5534B), Color::Hex(0xB23A33), 3);
}

std::shared_ptr<engine::Sprite> MailBox(bool open) {
  Paint p(96, 96);
  Color c = open ? Color::Hex(0xBDB5A6) : Color::Hex(0xFF8A5B);
  p.RoundRect(12, 40, 72, 46, 8, Darker(c, 0.7f));
  p.RoundRect(12, 36, 72, 46, 8, c);
  Color r = open ? Color::Hex(0xDDD6C8) : Color::Hex(0xFFC93C);
  p.Rect(42, 36, 12, 46, r);
  // Only the open lid is drawn inside Rotated, so the body and its ribbon stay upright. The closed
  // lid is a little wider and lies flat on the box.
  if (open)
    p.Rotated(-18, [&](Paint& q) { q.RoundRect(6, 16, 80, 18, 6, Lighter(c, 0.2f)); });
  else
    p.RoundRect(6, 24, 84, 18, 6, Lighter(c, 0.15f));
  return p.Done();
}

// A skin's tile picture: its background with a tap tile on it.
std::shared_ptr<engine::Sprite> SkinTile(int skinId) {
  const SkinArt::Palette& pal = SkinArt::Of(skinId);
  Paint p(96, 128);
  p.RoundRect(0, 0, 96, 128, 14, pal.bgBottom);
  // Painted over the full-height background, so the top colour fills the upper half and the bottom
  // colour remains below it.
  p.RoundRect(0, 0, 96, 64, 14, pal.bgTop);
  // The two lines, 2 wide and centred on x 32 and 64, split the 96 wide tile into three equal
  // lanes; the tap tile stands in the middle one.
  p.Rect(31, 0, 2, 128, pal.lane);
  p.Rect(63, 0, 2, 128, pal.lane);
  p.RoundRect(34, 30, 28, 60, 6, pal.tileEdge);
  // Inset by 2 on each side, so the edge colour beneath shows as a border.
  p.RoundRect(36, 32, 24, 56, 5, pal.tile);
  p.Rect(0, 100, 96, 4, pal.accent);
  return p.Done();
}

}  // namespace

namespace ShopArt {

void Register() {
  // Comes before the additions below: as Add keeps what it finds, any path GameArt has already
  // registered stays as GameArt made it.
  GameArt::Register();
  engine::SpriteRegistry& reg = engine::SpriteRegistry::Current();
  // Asked of the current registry rather than of a static flag, so a registry that replaces it
  // still gets its own set.
  if (reg.Has(kMarker)) return;
  using engine::PlaceholderArt::RoundedRect;
  Add(reg, kMarker, [] { return Button(Color::Hex(0x4CBB5E)); });
  Add(reg, "Atlas/Shop/按钮(置灰)", [] { return Button(Color::Hex(0xB8B8B8)); });
  Add(reg, "Atlas/Shop/white_button", [] { return Button(Color::white()); });
  Add(reg, "Atlas/Shop/select", [] { return RoundedRect(64, 64, 16, Color::Hex(0xFFC93C), Color::Hex(0xE09B00), 4); });
  Add(reg, "Atlas/Shop/cell", [] { return RoundedRect(96, 96, 20, Color::white(), Color::Hex(0xE8DCC8), 3); });
  Add(reg, "Atlas/Shop/big_cell",
      [] { return RoundedRect(96, 96, 26, Color::Hex(0xFFF2C4), Color::Hex(0xE0B860), 4); });
  Add(reg, "Atlas/Shop/header", [] { return RoundedRect(96, 96, 0, Color::Hex(0x5B4BB7)); });
  Add(reg, "Atlas/Shop/bg",
      [] { return engine::PlaceholderArt::Gradient(8, 256, Color::Hex(0xFCE9D6), Color::Hex(0xF4C9A5)); });
  Add(reg, "Atlas/Shop/mask", [] { return RoundedRect(96, 96, 20, Color{0.1f, 0.08f, 0.12f, 0.62f}); });
  Add(reg, "Atlas/Shop/pill", [] { return RoundedRect(64, 40, 18, Color{0, 0, 0, 0.28f}); });
  Add(reg, "Atlas/Shop/badge", Ribbon);
  Add(reg, "Atlas/Shop/hand", Flame);
  Add(reg, "Atlas/Shop/ad", [] {
    Paint p(64, 64);
    p.RoundRect(4, 12, 56, 40, 10, Color::Hex(0xFF8A5B));
    p.Polygon({{26, 22}, {26, 42}, {42, 32}}, Color::white());
    return p.Done();
  });
  Add(reg, "Atlas/Shop/strike", [] { return RoundedRect(16, 6, 2, Color::Hex(0xE5534B)); });
  Add(reg, "Atlas/Shop/line", [] { return RoundedRect(16, 6, 2, Color::Hex(0xC99A6B)); });
  Add(reg, "Atlas/Shop/time_bg", [] { return RoundedRect(64, 40, 18, Color::Hex(0x5B4BB7)); });
  Add(reg, "Atlas/Shop/monthly_card", Card);
  Add(reg, "Atlas/Shop/pack_starter", [] { return Box(Color::Hex(0x3C8CE7), Color::Hex(0xFFC93C), ""); });
  Add(reg, "Atlas/Shop/pack_booster", [] { return Box(Color::Hex(0x8E6CEF), Color::Hex(0x4CBB5E), ""); });
  Add(reg, "Atlas/Shop/cash_free", [] { return CashStack(2, "$"); });
  Add(reg, "Atlas/Shop/cash", [] { return CashStack(3, "$"); });
  Add(reg, "Atlas/Shop/diamond_ad", AdDiamond);
  Add(reg, "Atlas/Shop/diamond", [] { return Gem(Color::Hex(0x34C6F4)); });
  Add(reg, "Atlas/Shop/lucky", Lucky);
  Add(reg, "Atlas/Shop/diamond_chest", [] { return Chest(Color::Hex(0xA0522D), Color::Hex(0x34C6F4)); });
  Add(reg, "Atlas/Shop/diamond_vault", [] { return Chest(Color::Hex(0x5D6D7E), Color::Hex(0xE5534B)); });
  // The closed box is for mail not yet claimed, the open grey one for claimed mail.
  Add(reg, "Atlas/Mail/未领取", [] { return MailBox(false); });
  Add(reg, "Atlas/Mail/已领取", [] { return MailBox(true); });
  Add(reg, "Atlas/Mail/row", [] { return RoundedRect(96, 96, 20, Color::white(), Color::Hex(0xE3D5C0), 3); });
  Add(reg, "Atlas/Mail/row_unread",
      [] { return RoundedRect(96, 96, 20, Color::Hex(0xFFF4DC), Color::Hex(0xF0C27B), 3); });
  Add(reg, "Atlas/Mail/new",
      [] { return engine::PlaceholderArt::Circle(32, Color::Hex(0xE5534B), Color::white(), 3); });
  Add(reg, "Atlas/DailyBonus/day", [] { return RoundedRect(96, 96, 22, Color::white(), Color::Hex(0xE0D2BC), 3); });
  Add(reg, "Atlas/DailyBonus/band", [] { return RoundedRect(64, 40, 12, Color::white()); });
  for (int id = 2001; id <= 2004; ++id) {
    SkinArt::Register(id);
    // The id is captured by value because the factory can run long after the loop variable is
    // gone.
    Add(reg, "Atlas/Skin/" + std::to_string(id) + "短块", [id] { return SkinTile(id); });
  }
}

}  // namespace ShopArt
