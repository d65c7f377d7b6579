/*
 * Paints the home screen's pictures in code and registers them by atlas path, so that a sprite
 * lookup finds a factory to run. The helpers at the top lay shapes on a Paint canvas from back to
 * front and return the finished sprite; Register ties them to paths through Add, which keeps
 * whatever entry a path already has. Fixed pictures come first, then Register walks the clothing
 * and furniture configs to derive further paths, so those configs must be readable when it runs.
 * The first path it registers also serves as the mark that the registry has been filled.
 */
#include "View/Main/HomeArt.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Config/ClothingConfig.h"
#include "Config/FurnitureConfig.h"
#include "Main/GameArt.h"
#include "Main/GameArtPaint.h"
#include "engine/render/placeholder_art.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_registry.h"

using engine::Color;
using GameArtPaint::Paint;

namespace {

// The bar background doubles as the "already registered" mark. If other code put a sprite at this
// path first, Register would return before adding anything of its own, so keep the path unique to
// this art.
constexpr const char* kMarker = "Atlas/Main/bar_bg";

// Scales the three colour channels and leaves alpha alone, so a translucent colour stays equally
// translucent. With the default factor a channel of 0.8 becomes 0.6.
Color Darker(Color c, float k = 0.75f) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The first registration of a path wins. Art that is already there is kept, and config rows that
// lead to the same path twice do no harm.
void Add(engine::SpriteRegistry& reg, const std::string& path, std::function<std::shared_ptr<engine::Sprite>()> f) {
  if (!reg.Has(path)) reg.RegisterFactory(path, std::move(f));
}

// A round button face with a glyph, or with shapes drawn by `draw`.
std::shared_ptr<engine::Sprite> RoundIcon(Color face, const std::string& glyph, float size = 0.42f,
                                          const std::function<void(Paint&)>& draw = nullptr) {
  // The y axis runs downwards. The darker disc reaches y 111 and the face y 106, so a shaded rim
  // shows below the button, while at the top the face (y 4) covers the disc (y 7).
  Paint p(112, 112);
  p.Circle(56, 59, 52, Darker(face, 0.7f));
  p.Circle(56, 55, 51, face);
  p.Circle(56, 46, 38, Color{1, 1, 1, 0.12f}, true);
  // Callers that draw their own shapes pass an empty glyph with size 0, which skips this step. The
  // callback runs last, so its shapes lie over the face and the highlight.
  if (!glyph.empty()) p.Glyph(glyph, size, Color::white(), 0);
  if (draw) draw(p);
  return p.Done();
}

// A square icon tile with a glyph (task types, variants).
std::shared_ptr<engine::Sprite> Tile(Color face, const std::string& glyph, float size = 0.5f) {
  // The shade and the face have the same size, but the shade sits 4 units lower, which leaves a
  // 4-unit dark edge along the bottom.
  Paint p(128, 128);
  p.RoundRect(6, 10, 116, 112, 26, Darker(face, 0.75f));
  p.RoundRect(6, 6, 116, 112, 26, face);
  p.RoundRect(16, 14, 96, 40, 18, Color{1, 1, 1, 0.14f});
  p.Glyph(glyph, size, Color::white(), 0);
  return p.Done();
}

// A picture of one clothing variant: a garment-ish shape in the variant's colour.
std::shared_ptr<engine::Sprite> Garment(const std::string& kind, int variant) {
  const Color colours[] = {Color::Hex(0xE5534B), Color::Hex(0x3C8CE7), Color::Hex(0x4CBB5E)};
  // Adding 2 before the modulo keeps the index in range for variant 0. Variants 1, 2 and 3 take
  // red, blue and green; variant 0 gives index 2 and is green like variant 3, so the number drawn
  // at the end is what tells those two apart.
  Color c = colours[(variant + 2) % 3];
  Paint p(128, 128);
  // Kinds are matched by their exact text. An unknown or empty kind ends in the last branch and is
  // drawn as a top, so a new kind in the config still gets a picture.
  if (kind == "trousers" || kind == "skirt" || kind == "boots") {
    p.RoundRect(34, 20, 60, 24, 6, Darker(c));
    p.Polygon({{34, 40}, {62, 40}, {56, 112}, {30, 112}}, c);
    p.Polygon({{66, 40}, {94, 40}, {98, 112}, {72, 112}}, c);
  } else if (kind == "hair" || kind == "hat" || kind == "tiara") {
    p.Circle(64, 72, 42, c, true);
    p.RoundRect(18, 68, 92, 14, 7, Darker(c));
    p.Circle(64, 40, 8, Color{1, 1, 1, 0.6f});
  } else if (kind == "shoes") {
    p.RoundRect(14, 70, 46, 30, 12, c);
    p.RoundRect(68, 70, 46, 30, 12, c);
    p.Rect(14, 96, 100, 6, Darker(c));
  } else {
    // One outline covers the body and both short sleeves; the darker triangle laid over its upper
    // edge forms the neckline.
    p.Polygon({{40, 18}, {88, 18}, {118, 46}, {100, 60}, {94, 54}, {94, 112}, {34, 112}, {34, 54}, {28, 60}, {10, 46}},
              c);
    p.Polygon({{52, 18}, {76, 18}, {64, 34}}, Darker(c, 0.6f));
  }
  // Drawn after the garment so that the shape cannot cover the number.
  p.Glyph(std::to_string(variant), 0.2f, Color::white(), 26);
  return p.Done();
}

// A speech-bubble frame around a small picture of an item.
std::shared_ptr<engine::Sprite> Bubble(const std::string& glyph) {
  Paint p(120, 132);
  // The tail goes first and starts at y 104, inside the circle that reaches y 114, so the circles
  // painted over it hide the joint.
  p.Polygon({{46, 104}, {74, 104}, {60, 128}}, Color::white());
  p.Circle(60, 58, 56, Color::Hex(0xE8D9C4));
  p.Circle(60, 56, 54, Color::white());
  // The canvas is 132 high with its middle at y 66, but the round part is centred near y 56, so
  // the glyph is offset by -8 to sit in the bubble and not in the middle of the whole picture.
  p.Glyph(glyph, 0.34f, Color::Hex(0x7A5A3A), -8);
  return p.Done();
}

// A character's head, worn out (the next chapter's resident before the player helps them).
std::shared_ptr<engine::Sprite> Head(Color skin, bool fin) {
  Paint p(160, 160);
  p.Circle(80, 84, 64, Darker(skin, 0.8f));
  p.Circle(80, 80, 62, skin);
  // The base of the fin, at y 22, lies inside the head, whose outline there is at about y 20, so
  // no gap shows between the two. The tip at y -6 is above the canvas.
  if (fin) p.Polygon({{64, 22}, {96, 22}, {80, -6}}, Darker(skin, 0.7f));
  p.Circle(58, 72, 9, Color::Hex(0x2B2D42));
  p.Circle(102, 72, 9, Color::Hex(0x2B2D42));
  p.RoundRect(60, 108, 40, 8, 4, Color::Hex(0x6B3A2A));
  // Two half-transparent brown patches, painted last over the face, give the worn-out look.
  p.Circle(50, 50, 10, Color{0.5f, 0.4f, 0.3f, 0.5f});
  p.Circle(112, 104, 8, Color{0.5f, 0.4f, 0.3f, 0.5f});
  return p.Done();
}

std::shared_ptr<engine::Sprite> Disc() {
  Paint p(200, 200);
  p.Circle(100, 100, 98, Color::Hex(0x1E1B24));
  // Four faint rings, 10 units apart from radius 88 to 58, read as the grooves of a record; the
  // middle stays plain.
  for (float r : {88.f, 78.f, 68.f, 58.f}) p.Ring(100, 100, r, 1.8f, Color{1, 1, 1, 0.1f});
  p.Ring(100, 100, 96, 4, Color::Hex(0xFFC93C));
  p.Polygon({{50, 40}, {90, 22}, {76, 54}}, Color{1, 1, 1, 0.12f});
  return p.Done();
}

// The short glyph that stands for an item picture.
std::string ItemGlyph(const std::string& icon) {
  if (icon.empty()) return "?";
  // UTF-8 continuation bytes have the form 10xxxxxx, so the loop runs to the next byte that starts
  // a character. An ASCII name stops at 1, while "扫" takes 3 bytes; cutting at a fixed length
  // would split such a character.
  size_t n = 1;  // the bytes of the first UTF-8 character
  while (n < icon.size() && (static_cast<unsigned char>(icon[n]) & 0xC0) == 0x80) ++n;
  return icon.substr(0, n);
}

}  // namespace

namespace HomeArt {

void Register() {
  // Runs before the marker check, so it is called on each Register. Paths it has filled by then
  // keep their art, since Add does not replace entries.
  GameArt::Register();
  engine::SpriteRegistry& reg = engine::SpriteRegistry::Current();
  // Asking the registry, and not a static flag, means that a different current registry is filled
  // in its turn.
  if (reg.Has(kMarker)) return;
  using engine::PlaceholderArt::Circle;
  using engine::PlaceholderArt::Gradient;
  using engine::PlaceholderArt::RoundedRect;
  // The factories capture these colours by value because they can run long after Register has
  // returned, when references to its locals would dangle.
  const Color cream = Color::Hex(0xFFF3DF), brown = Color::Hex(0x7A5A3A), orange = Color::Hex(0xFF8A5B);

  // Navigation bar.
  Add(reg, kMarker, [] { return Gradient(8, 64, Color::Hex(0x4B3E8C), Color::Hex(0x2E2558)); });
  // Alpha 0 makes an unselected tab's plate invisible while the path still yields a sprite; the
  // selected plate below is white at 16 percent.
  Add(reg, "Atlas/Main/tab_bg", [] { return RoundedRect(64, 64, 18, Color{1, 1, 1, 0.0f}); });
  Add(reg, "Atlas/Main/tab_selected", [] { return RoundedRect(64, 64, 22, Color{1, 1, 1, 0.16f}); });
  Add(reg, "Atlas/Main/strip", [] { return RoundedRect(32, 12, 5, Color::Hex(0xFFC93C)); });
  Add(reg, "Atlas/Main/point", [] {
    Paint p(48, 24);
    p.Polygon({{12, 0}, {36, 0}, {24, 18}}, Color::Hex(0xFFC93C));
    return p.Done();
  });
  Add(reg, "Atlas/Main/line", [] { return RoundedRect(4, 32, 1, Color{1, 1, 1, 0.25f}); });
  Add(reg, "Atlas/Main/shop", [] {
    Paint p(112, 112);
    p.RoundRect(18, 40, 76, 62, 12, Color::Hex(0xFF8A5B));
    p.Ring(56, 42, 22, 7, Color::Hex(0xFFD9A0), true);
    p.RoundRect(30, 58, 52, 10, 5, Color{1, 1, 1, 0.5f});
    return p.Done();
  });
  Add(reg, "Atlas/Main/album", [] {
    Paint p(112, 112);
    p.Circle(56, 56, 50, Color::Hex(0x8E6CEF));
    p.Glyph("♪", 0.5f, Color::white(), 0);
    return p.Done();
  });
  Add(reg, "Atlas/Main/cd", [] { return engine::PlaceholderArt::Ring(48, 8, Color{1, 1, 1, 0.8f}); });
  Add(reg, "Atlas/Main/cloud", [] { return Circle(64, Color{1, 1, 1, 0.85f}); });
  Add(reg, "Atlas/Main/lock", [] {
    Paint p(64, 64);
    // The ring is drawn before the body, which starts at y 26, the ring's centre, so the body
    // hides the lower half and a shackle remains.
    p.Ring(32, 26, 14, 6, Color::Hex(0xD0C6B8), true);
    p.RoundRect(12, 26, 40, 30, 7, Color::Hex(0xB7A99A));
    p.Circle(32, 40, 5, Color::Hex(0x5A4A3A));
    return p.Done();
  });
  Add(reg, "Atlas/Main/home", [orange] {
    Paint p(112, 112);
    p.Circle(56, 59, 52, Darker(orange, 0.7f));
    p.Circle(56, 55, 51, orange);
    p.Polygon({{56, 22}, {90, 52}, {22, 52}}, Color::white());
    p.Rect(32, 50, 48, 34, Color::white());
    // The door is painted in the face colour, so it looks like a hole in the white house. Change
    // both together.
    p.Rect(50, 62, 12, 22, orange);
    return p.Done();
  });
  Add(reg, "Atlas/Main/disc", [] { return Disc(); });
  Add(reg, "Atlas/Main/disc_inner", [] { return Circle(64, Color::Hex(0xFF8A5B), Color::white(), 4); });
  Add(reg, "Atlas/Main/play_icon", [] {
    Paint p(64, 64);
    p.Polygon({{20, 12}, {52, 32}, {20, 52}}, Color::white());
    return p.Done();
  });
  Add(reg, "Atlas/Main/pause_icon", [] {
    Paint p(64, 64);
    p.RoundRect(16, 12, 12, 40, 3, Color::white());
    p.RoundRect(36, 12, 12, 40, 3, Color::white());
    return p.Done();
  });
  Add(reg, "Atlas/Main/panel_play", [] {
    return RoundedRect(96, 96, 30, Color{1, 1, 1, 0.95f}, Color::Hex(0xD9CCF5), 4);
  });
  Add(reg, "Atlas/Main/spark", [] { return Circle(16, Color::Hex(0xFFE08A)); });

  // Home overlay.
  Add(reg, "Atlas/Main/top_bar", [] { return Gradient(8, 64, Color{0, 0, 0, 0.35f}, Color{0, 0, 0, 0}); });
  Add(reg, "Atlas/Main/counter", [] {
    return RoundedRect(64, 48, 22, Color{0, 0, 0, 0.45f}, Color{1, 1, 1, 0.3f}, 2);
  });
  Add(reg, "Atlas/Main/add", [] { return RoundIcon(Color::Hex(0x4CBB5E), "+", 0.6f); });
  Add(reg, "Atlas/Main/avatar_frame", [] { return engine::PlaceholderArt::Ring(112, 8, Color::Hex(0xFFC93C)); });
  Add(reg, "Atlas/Main/mail", [] {
    return RoundIcon(Color::Hex(0x3C8CE7), "", 0, [](Paint& p) {
      p.RoundRect(28, 36, 56, 40, 5, Color::white());
      p.Polygon({{30, 40}, {82, 40}, {56, 60}}, Color::Hex(0xBFD9F7));
    });
  });
  Add(reg, "Atlas/Main/daily", [] { return RoundIcon(Color::Hex(0xE5534B), "7"); });
  Add(reg, "Atlas/Main/street", [] {
    return RoundIcon(Color::Hex(0x8E6CEF), "", 0, [](Paint& p) {
      p.Polygon({{56, 26}, {86, 52}, {26, 52}}, Color::white());
      p.Rect(34, 50, 44, 30, Color::white());
      p.Rect(50, 60, 12, 20, Color::Hex(0x8E6CEF));
    });
  });
  Add(reg, "Atlas/Main/energy", [] {
    return RoundIcon(Color::Hex(0xFFB020), "", 0, [](Paint& p) {
      p.Polygon({{62, 22}, {36, 60}, {54, 60}, {48, 90}, {78, 48}, {60, 48}}, Color::white());
    });
  });
  Add(reg, "Atlas/Main/task", [] { return RoundIcon(Color::Hex(0xFF8A5B), "✓", 0.5f); });
  Add(reg, "Atlas/Main/play", [] {
    return RoundIcon(Color::Hex(0x4CBB5E), "", 0, [](Paint& p) {
      p.Polygon({{44, 30}, {82, 55}, {44, 80}}, Color::white());
    });
  });
  Add(reg, "Atlas/Main/red_point", [] { return Circle(28, Color::Hex(0xF0413A), Color::white(), 3); });
  Add(reg, "Atlas/Main/clean_role", [] { return Tile(Color::Hex(0x5BB8E0), "洗"); });

  // Task list.
  Add(reg, "Atlas/MainTask/panel", [cream, brown] { return RoundedRect(96, 96, 34, cream, Darker(brown), 4); });
  Add(reg, "Atlas/MainTask/header", [orange] { return RoundedRect(96, 64, 26, orange); });
  Add(reg, "Atlas/MainTask/item_bg", [] { return RoundedRect(96, 96, 24, Color::white(), Color::Hex(0xEBDCC6), 3); });
  Add(reg, "Atlas/MainTask/slider_bg", [] { return RoundedRect(32, 24, 11, Color{0, 0, 0, 0.2f}); });
  Add(reg, "Atlas/MainTask/slider", [] { return RoundedRect(32, 24, 11, Color::Hex(0x4CBB5E)); });
  Add(reg, "Atlas/MainTask/handle", [brown] { return RoundedRect(8, 32, 3, brown); });
  Add(reg, "Atlas/MainTask/light", [] {
    Paint p(128, 128);
    p.Circle(64, 64, 62, Color::Hex(0xFFE08A));
    // Follows the circle and uses the same centre and radius, so the fade covers the whole disc up
    // to its edge.
    p.RadialFade(64, 64, 62);
    return p.Done();
  });
  Add(reg, "Atlas/MainTask/dirt", [] { return Tile(Color::Hex(0x9A7B5A), "~"); });
  Add(reg, "Atlas/MainTask/start", [] { return Tile(Color::Hex(0x4CBB5E), "▶"); });
  Add(reg, "Atlas/MainTask/end", [] { return Tile(Color::Hex(0xFFB020), "★"); });
  Add(reg, "Atlas/Room/扫把", [] { return Tile(Color::Hex(0x6FA86B), "扫"); });
  Add(reg, "Atlas/Main/coin", [] { return Circle(48, Color::Hex(0xFFC93C), Color::Hex(0xE59A12), 4); });

  // Choice views.
  Add(reg, "Atlas/Room/variant_bg", [] { return RoundedRect(96, 96, 22, Color::white(), Color::Hex(0xE3D3BC), 4); });
  Add(reg, "Atlas/Room/select", [] {
    Paint p(96, 96);
    Color c = Color::Hex(0x4CBB5E);
    // Four bars, 7 units wide, follow the edges (89 + 7 = 96) and leave the middle clear, so the
    // picture under the mark stays visible.
    p.Rect(0, 0, 96, 7, c);
    p.Rect(0, 89, 96, 7, c);
    p.Rect(0, 0, 7, 96, c);
    p.Rect(89, 0, 7, 96, c);
    p.Circle(82, 14, 12, c);
    return p.Done();
  });
  Add(reg, "Atlas/Room/mode_bg", [] { return RoundedRect(96, 96, 30, Color::white()); });
  Add(reg, "Atlas/Room/furniture_mode", [] {
    return RoundIcon(Color::Hex(0xEAAD55), "", 0, [](Paint& p) {
      p.RoundRect(26, 50, 60, 26, 8, Color::white());
      p.RoundRect(30, 36, 52, 20, 8, Color::white());
      p.Rect(30, 74, 8, 12, Color::white());
      p.Rect(74, 74, 8, 12, Color::white());
    });
  });
  Add(reg, "Atlas/Room/role_mode", [] {
    return RoundIcon(Color::Hex(0xEAAD55), "", 0, [](Paint& p) {
      p.Circle(56, 42, 16, Color::white());
      p.RoundRect(32, 60, 48, 28, 12, Color::white());
    });
  });
  // The same frame as the item bubbles, with no picture in it.
  Add(reg, "Atlas/Room/bubble_bg", [] { return Bubble(""); });

  // Clothing variants and bubbles, furniture bubbles.
  for (const ClothingConfig& row : ClothingConfig::GetAllConfigs()) {
    // The chapter is the id without its last three digits: 101003 gives 101.
    int chapter = row.id / 1000;
    // Copies, so that each factory owns its strings and does not depend on the config row.
    std::string kind = row.kind, icon = row.icon;
    for (int v = 0; v <= 3; ++v)
      Add(reg, "Atlas/Cloth" + std::to_string(chapter) + "/" + icon + std::to_string(v),
          [kind, v] { return Garment(kind, v); });
    // Chapters other than 101 are also reached through a bracketed atlas path, so each variant
    // gets a second entry with the same drawing. For chapter 102, icon "X" and variant 1 it is
    // "Chapter102/Atlas/Cloth102.spriteatlas[X1]".
    if (chapter != 101)
      for (int v = 0; v <= 3; ++v) {
        std::string c = std::to_string(chapter);
        Add(reg, "Chapter" + c + "/Atlas/Cloth" + c + ".spriteatlas[" + icon + std::to_string(v) + "]",
            [kind, v] { return Garment(kind, v); });
      }
    // Only a plain bubble name gets the "Atlas/" prefix; an empty one or one with a bracket is
    // passed over. When rows share a bubble, the first row's icon supplies the glyph.
    if (row.bubble.find('[') == std::string::npos && !row.bubble.empty())
      Add(reg, "Atlas/" + row.bubble, [icon] { return Bubble(ItemGlyph(icon)); });
  }
  for (const FurnitureConfig& row : FurnitureConfig::GetAllConfigs()) {
    // The icon field can list several names separated by semicolons, and the first one is used.
    // Without a semicolon find returns npos and substr keeps the whole text.
    std::string name = row.icon.substr(0, row.icon.find(';'));
    if (row.bubble.find('[') == std::string::npos && !row.bubble.empty())
      Add(reg, "Atlas/" + row.bubble, [name] { return Bubble(ItemGlyph(name)); });
  }
  // The head paths are fixed names, not derived from config; the flag gives the second head its
  // fin.
  Add(reg, "Chapter102/Atlas/Cloth102.spriteatlas[鳄鱼落魄头像]", [] { return Head(Color::Hex(0x7DBA6A), false); });
  Add(reg, "Chapter103/Atlas/Cloth103.spriteatlas[落魄鲨鱼]", [] { return Head(Color::Hex(0x7A9CC6), true); });

  // Shortfall and purchase popups.
  Add(reg, "Atlas/Main/popup", [cream, brown] { return RoundedRect(96, 96, 34, cream, Darker(brown), 4); });
  Add(reg, "Atlas/Main/close", [] { return RoundIcon(Color::Hex(0xE5534B), "×", 0.6f); });
  Add(reg, "Atlas/Main/level_block", [] { return RoundedRect(64, 64, 20, Color::Hex(0xFFE7C2)); });
}

}  // namespace HomeArt
