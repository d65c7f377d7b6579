/*
 * Draws the overlays' sprites in code instead of loading image files. Register hands the current
 * registry one factory per path, and a factory paints its sprite when it is called. Most shapes go
 * through Paint or RoundedRect; stamps also get lettering, which RenderLetter turns into alpha
 * masks and Word blends into the finished texture. Frame computes its pixels directly from a
 * distance function. Paths that are already registered keep their existing sprite.
 */
#include "View/PianoGame/OverlayArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Main/GameArtPaint.h"
#include "engine/core/math.h"
#include "engine/render/placeholder_art.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/texture.h"

using engine::Color;
using GameArtPaint::Paint;

namespace {

// Register takes this path as the sign that the whole set is present, so it has to stay one of the
// paths RegisterAll adds.
constexpr const char* kMarker = "Atlas/Overlay/glass";

// Scales the colour channels towards black and leaves alpha alone.
Color Darker(Color c, float k = 0.75f) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Moves each channel the fraction k of the way to white: 0.6 with k 0.35 becomes 0.74. Alpha is
// kept.
Color Lighter(Color c, float k = 0.35f) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

// Blends `c` with coverage `a` over the pixel at `p`.
void Over(uint8_t* p, Color c, float a) {
  // Source-over blending on straight, not premultiplied, alpha, hence the division by the
  // resulting alpha. White at coverage 0.5 over opaque black gives 0.5 per channel, stored as 128,
  // and alpha stays 255.
  float sa = c.a * a, da = p[3] / 255.f;
  float oa = sa + da * (1 - sa);
  // Both layers are fully transparent here; leaving early avoids dividing by zero.
  if (oa <= 0) return;
  auto mix = [&](int i, float s) {
    p[i] = uint8_t(std::clamp((s * sa + p[i] / 255.f * da * (1 - sa)) / oa, 0.f, 1.f) * 255.f + 0.5f);
  };
  mix(0, c.r), mix(1, c.g), mix(2, c.b);
  p[3] = uint8_t(std::clamp(oa, 0.f, 1.f) * 255.f + 0.5f);
}

// One rendered letter: its alpha mask cropped to the inked columns.
struct Letter {
  std::vector<float> alpha;
  int w = 0, h = 0;
  bool space = false;
};

// Crops the columns but keeps the full height, so letters placed at the same top stay aligned with
// each other.
Letter RenderLetter(const std::string& cp, int size) {
  Letter l;
  if (cp == " ") {
    l.space = true;
    // A space has no ink to measure, so its width is set to three tenths of the size: 15 pixels at
    // size 50.
    l.w = size * 3 / 10;
    return l;
  }
  auto icon = engine::PlaceholderArt::TextIcon(cp, size, Color::white(), Color::clear());
  engine::Texture* t = icon ? icon->texture() : nullptr;
  // Without a texture the letter has zero width and height; Word then draws nothing for it but
  // still advances by the gap.
  if (!t) return l;
  // The bounds start crossed over, so a glyph with no ink leaves x1 below x0 and is treated as a
  // space below. Alpha of 8 or less does not count as ink, which keeps faint fringes from widening
  // the letter.
  int x0 = t->width(), x1 = -1;
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x)
      if (t->pixels()[(size_t(y) * t->width() + x) * 4 + 3] > 8) x0 = std::min(x0, x), x1 = std::max(x1, x);
  if (x1 < x0) {
    l.space = true;
    l.w = size * 3 / 10;
    return l;
  }
  l.w = x1 - x0 + 1;
  l.h = t->height();
  l.alpha.resize(size_t(l.w) * l.h);
  for (int y = 0; y < l.h; ++y)
    for (int x = 0; x < l.w; ++x)
      l.alpha[size_t(y) * l.w + x] = t->pixels()[(size_t(y) * t->width() + x0 + x) * 4 + 3] / 255.f;
  return l;
}

// Splits UTF-8 by the lead byte: below 0x80 is one byte, 110xxxxx two, 1110xxxx three, and the
// rest are taken as four. For example 0xE6 shifted right by 4 is 14, so three bytes are taken. The
// step is at least 1, so the loop ends, and substr shortens a sequence cut off at the end of the
// string.
std::vector<std::string> CodePoints(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// Writes `text` centred on (cx, cy) into the texture, letters `size` pixels high, with a soft shadow.
void Word(engine::Texture* tex, const std::string& text, int size, Color color, float cx, float cy,
          Color shadow = {0, 0, 0, 0.35f}) {
  if (!tex) return;
  std::vector<Letter> letters;
  // The gap grows with the letters but is at least one pixel; at size 50 it is 3.
  int gap = std::max(1, size / 16), total = 0;
  for (const std::string& cp : CodePoints(text)) {
    letters.push_back(RenderLetter(cp, size));
    total += letters.back().w + gap;
  }
  // Drops the gap counted after the last letter, which would otherwise push the word off centre to
  // the left.
  total -= gap;
  int x = int(cx - total / 2.f), top = int(cy - size / 2.f);
  for (const Letter& l : letters) {
    if (!l.space) {
      // The shadow goes first so the letter covers it. At size 50 it is shifted 2 pixels right and
      // 3 down.
      for (int pass = 0; pass < 2; ++pass) {
        int dx = pass == 0 ? std::max(1, size / 20) : 0, dy = pass == 0 ? std::max(2, size / 14) : 0;
        Color c = pass == 0 ? shadow : color;
        for (int y = 0; y < l.h; ++y)
          for (int i = 0; i < l.w; ++i) {
            float a = l.alpha[size_t(y) * l.w + i];
            int tx = x + i + dx, ty = top + y + dy;
            // Skips empty pixels and clips to the texture, so a word that is too long is cut off
            // rather than written outside the buffer.
            if (a <= 0 || tx < 0 || ty < 0 || tx >= tex->width() || ty >= tex->height()) continue;
            Over(tex->pixels() + (size_t(ty) * tex->width() + tx) * 4, c, a);
          }
      }
    }
    x += l.w + gap;
  }
  // The pixels were changed directly, so the texture has to be told once the word is complete.
  tex->MarkDirty();
}

// Keeps an entry that is already there, so art registered earlier under the same path wins.
void Add(engine::SpriteRegistry& reg, const std::string& path, std::function<std::shared_ptr<engine::Sprite>()> f) {
  if (!reg.Has(path)) reg.RegisterFactory(path, std::move(f));
}

// A stamp: a tilted ribbon with a word on it.
std::shared_ptr<engine::Sprite> Stamp(const std::string& text, Color fill, Color ink) {
  const int w = 420, h = 120;
  Paint p(w, h);
  // The notched tails are painted before the body, which then covers their inner ends from x 34
  // inwards.
  p.Polygon({{6, 34}, {60, 34}, {60, 104}, {6, 104}, {26, 69}}, Darker(fill, 0.7f));
  p.Polygon({{w - 6.f, 34}, {w - 60.f, 34}, {w - 60.f, 104}, {w - 6.f, 104}, {w - 26.f, 69}}, Darker(fill, 0.7f));
  p.RoundRect(34, 14, w - 68, 84, 18, fill);
  p.RoundRect(44, 22, w - 88, 14, 7, Lighter(fill, 0.35f));
  p.RoundRect(34, 86, w - 68, 12, 6, Darker(fill, 0.85f));
  auto sprite = p.Done();
  // The lettering is added after Done because it writes into the sprite's texture. The y of 56 is
  // the middle of the body, which spans 14 to 98.
  Word(sprite->texture(), text, 50, ink, w / 2.f, 56);
  return sprite;
}

// The draw function is called before this returns, so taking it by reference is enough. The
// drawings below use coordinates for the default 128 × 128 area.
std::shared_ptr<engine::Sprite> Icon(const std::function<void(Paint&)>& draw, int size = 128) {
  Paint p(size, size);
  draw(p);
  return p.Done();
}

// A revive tile: the advert half on top, the diamond half below (or one advert tile when `single`).
std::shared_ptr<engine::Sprite> ReviveTile(bool single) {
  // Both variants share one size, so one can replace the other without a layout change.
  const int w = 180, h = 360;
  Paint p(w, h);
  Color ad = Color::Hex(0x35C76B), gem = Color::Hex(0x3C8CE7);
  if (single) {
    p.RoundRect(4, 4, w - 8, h - 8, 22, Darker(ad, 0.8f));
    p.RoundRect(10, 10, w - 20, h - 20, 18, ad);
    p.RoundRect(18, 16, w - 36, 24, 12, Lighter(ad, 0.35f));
  } else {
    // The upper half covers y 4 to 182 and the lower one 182 to 356, leaving a 4 pixel margin at
    // the top and bottom. In each half the darker shape comes first and shows as a 6 pixel rim.
    p.RoundRect(4, 4, w - 8, h / 2 - 2, 22, Darker(ad, 0.8f));
    p.RoundRect(10, 10, w - 20, h / 2 - 14, 18, ad);
    p.RoundRect(18, 16, w - 36, 20, 10, Lighter(ad, 0.35f));
    p.RoundRect(4, h / 2 + 2, w - 8, h / 2 - 6, 22, Darker(gem, 0.8f));
    p.RoundRect(10, h / 2 + 8, w - 20, h / 2 - 18, 18, gem);
    p.RoundRect(18, h / 2 + 14, w - 36, 20, 10, Lighter(gem, 0.35f));
  }
  return p.Done();
}

// Signed distance to a rounded box centred in a w × h area, inset by `inset`.
float RoundBoxDistance(float x, float y, float w, float h, float inset, float r) {
  // Negative inside, zero on the edge, positive outside. In a 100 × 100 box with radius 10 and no
  // inset, the point (100, 50) gives qx 10 and qy -40, so 10 + 0 - 10 = 0; the centre gives -50.
  float qx = std::fabs(x - w / 2) - (w / 2 - inset - r), qy = std::fabs(y - h / 2) - (h / 2 - inset - r);
  float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// A white rounded frame `thick` pixels wide.
std::shared_ptr<engine::Sprite> Frame(int w, int h, float thick, float r) {
  auto tex = engine::Texture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Samples at the pixel's centre. Turning the distance into 0.5 - d, clamped, smooths the
      // edge over one pixel: a centre exactly on the edge is half covered.
      float px = x + 0.5f, py = y + 0.5f;
      float outer = std::clamp(0.5f - RoundBoxDistance(px, py, float(w), float(h), 0, r), 0.f, 1.f);
      // The inner radius shrinks with the inset so the band keeps its width around the corners: 30
      // with a thickness of 12 gives 18. It is held at 1 or more for thick frames.
      float inner =
          std::clamp(0.5f - RoundBoxDistance(px, py, float(w), float(h), thick, std::max(1.f, r - thick)), 0.f, 1.f);
      uint8_t* p = tex->pixels() + (size_t(y) * w + x) * 4;
      // Transparent pixels are white too, so filtering at the edge does not blend in a dark
      // colour.
      p[0] = p[1] = p[2] = 255;
      p[3] = uint8_t(std::clamp(outer - inner, 0.f, 1.f) * 255.f + 0.5f);
    }
  tex->MarkDirty();
  return engine::Sprite::Create(tex);
}

// Changes the given sprite itself and returns the same pointer. The border b applies to all four
// sides and should cover the corner radius, or the corners would stretch.
std::shared_ptr<engine::Sprite> Sliced(std::shared_ptr<engine::Sprite> s, float b) {
  s->set_border({b, b, b, b});
  return s;
}

// Nothing is painted here; each entry stores a function, so the cost of a sprite falls on whoever
// asks for it.
void RegisterAll(engine::SpriteRegistry& reg) {
  using engine::PlaceholderArt::RoundedRect;
  // The stamp lambdas capture this by copy, since they outlive the function.
  const Color white = Color::white();
  // Settlement stamps.
  Add(reg, "Atlas/Settlement/AllPerfect", [=] { return Stamp("ALL PERFECT", Color::Hex(0x19B8E8), white); });
  Add(reg, "Atlas/Settlement/AllCombo", [=] { return Stamp("ALL COMBO", Color::Hex(0xFF7A3D), white); });
  Add(reg, "Atlas/Settlement/NewBest", [=] { return Stamp("NEW BEST!", Color::Hex(0xF2B33D), white); });
  Add(reg, "Atlas/Settlement/Fail", [=] { return Stamp("FAILED", Color::Hex(0x6E7BC4), white); });
  Add(reg, "Atlas/Settlement/HpExhausted", [=] { return Stamp("OUT OF LIVES", Color::Hex(0xE5534B), white); });
  Add(reg, "Atlas/Settlement/EnergyExhausted", [=] { return Stamp("OUT OF ENERGY", Color::Hex(0x8E6CEF), white); });
  // Revive tiles.
  Add(reg, "Atlas/InGame/按钮", [] { return ReviveTile(false); });
  Add(reg, "Atlas/InGame/按钮2", [] { return ReviveTile(true); });
  // Booster frames.
  Add(reg, "Atlas/GamePrepare/道具底",
      [] { return Sliced(RoundedRect(96, 96, 24, Color::Hex(0xF3E7D3), Color::Hex(0xD9C6A5), 4), 28); });
  Add(reg, "Atlas/GamePrepare/道具底_蓝",
      [] { return Sliced(RoundedRect(96, 96, 24, Color::Hex(0x8FD3FF), Color::Hex(0x3C8CE7), 5), 28); });
  // Panels.
  Add(reg, "Atlas/Overlay/glass", [] {
    // The border of 34 exceeds the radius of 32, which keeps the rounded corners out of the
    // stretched middle.
    return Sliced(RoundedRect(96, 96, 32, Color{0.07f, 0.08f, 0.16f, 0.78f}, Color{1, 1, 1, 0.22f}, 3), 34);
  });
  Add(reg, "Atlas/Overlay/pill", [] {
    // With borders of 30 on a 96 × 64 sprite, a middle of 36 × 4 pixels is left to stretch.
    return Sliced(RoundedRect(96, 64, 30, Color{1, 1, 1, 0.16f}, Color{1, 1, 1, 0.28f}, 2), 30);
  });
  Add(reg, "Atlas/Overlay/tab",
      [] { return Sliced(RoundedRect(96, 64, 30, Color::Hex(0xFF8A5B), Color::Hex(0xD9663A), 3), 30); });
  Add(reg, "Atlas/Overlay/tab_hard",
      [] { return Sliced(RoundedRect(96, 64, 30, Color::Hex(0xE2533A), Color::Hex(0xA8321F), 3), 30); });
  Add(reg, "Atlas/Overlay/result",
      [] { return Sliced(RoundedRect(128, 128, 40, Color::Hex(0xFFF8EE), Color::Hex(0xF0D9B5), 5), 44); });
  Add(reg, "Atlas/Overlay/row", [] { return Sliced(RoundedRect(64, 64, 18, Color::Hex(0xF6EAD6)), 20); });
  Add(reg, "Atlas/Overlay/backdrop", [] {
    Paint p(16, 256);
    // Thirty-two bands of 8 pixels fill the 256 rows. Dividing by 31 makes the last band reach the
    // end colour exactly.
    for (int i = 0; i < 32; ++i) {
      float t = i / 31.f;
      p.Rect(0, i * 8.f, 16, 8, Color::Lerp(Color::Hex(0x3B2F6B), Color::Hex(0x141A33), t));
    }
    return p.Done();
  });
  // The start tile: a key-like tile with a play mark and a soft glow.
  Add(reg, "Atlas/Overlay/start", [] {
    const int w = 180, h = 360;
    Paint p(w, h);
    p.RoundRect(4, 4, w - 8, h - 8, 26, Color{1, 1, 1, 0.25f});
    p.RoundRect(12, 12, w - 24, h - 24, 22, Color::Hex(0x1E1F3A));
    p.RoundRect(12, 12, w - 24, 60, 22, Color::Hex(0x34365E));
    // The triangle's tip is at y 180, the middle of the 360 pixel tile.
    p.Polygon({{70, 140}, {70, 220}, {132, 180}}, Color::Hex(0xFFD166));
    return p.Done();
  });
  // The revive count-down: a rounded frame around a tile (filled radially as time runs).
  Add(reg, "Atlas/Overlay/countdown", [] { return Frame(210, 390, 12, 30); });
  // The wide retry button (drawn at its size: no slicing, so a breathing scale shows no seams).
  Add(reg, "Atlas/Overlay/btn_retry", [] {
    Color c = Color::Hex(0xF2B33D);
    return engine::PlaceholderArt::RoundedRect(300, 110, 30, c, Darker(c, 0.75f), 4);
  });
  Add(reg, "Atlas/Overlay/burst", [] {
    Paint p(128, 128);
    p.Ring(64, 64, 56, 10, Color::white());
    p.Circle(64, 64, 40, Color{1, 1, 1, 0.35f});
    return p.Done();
  });
  // Icons.
  Add(reg, "Atlas/Overlay/back", [] {
    return Icon([](Paint& p) {
      p.Circle(64, 64, 58, Color{0, 0, 0, 0.35f});
      p.Polygon({{36, 64}, {70, 34}, {70, 52}, {96, 52}, {96, 76}, {70, 76}, {70, 94}}, Color::white());
    });
  });
  Add(reg, "Atlas/Overlay/skin", [] {
    return Icon([](Paint& p) {
      p.Circle(64, 64, 56, Color::Hex(0xFFF1DC));
      p.Circle(44, 48, 11, Color::Hex(0xE5534B));
      p.Circle(70, 36, 11, Color::Hex(0xF2B33D));
      p.Circle(92, 56, 11, Color::Hex(0x4CBB5E));
      p.Circle(84, 84, 11, Color::Hex(0x3C8CE7));
      p.Circle(50, 84, 14, Color::Hex(0xD9C6A5));
    });
  });
  Add(reg, "Atlas/Overlay/ad", [] {
    return Icon([](Paint& p) {
      p.RoundRect(14, 26, 100, 76, 16, Color::white());
      p.Polygon({{52, 44}, {52, 84}, {84, 64}}, Color::Hex(0x35C76B));
    });
  });
  Add(reg, "Atlas/Overlay/home", [] {
    return Icon([](Paint& p) {
      p.Polygon({{64, 18}, {116, 62}, {100, 62}, {100, 108}, {28, 108}, {28, 62}, {12, 62}}, Color::white());
      // The door is painted over the white house in a contrasting colour, so tinting this sprite
      // changes both.
      p.RoundRect(54, 74, 20, 34, 4, Color::Hex(0xFF8A5B));
    });
  });
  Add(reg, "Atlas/Overlay/list", [] {
    return Icon([](Paint& p) {
      for (int i = 0; i < 3; ++i) {
        // Rows are 28 pixels apart, with dots centred at 36, 64 and 92. Each bar starts 6 higher
        // and is 12 high, so it lines up with its dot.
        p.Circle(30, 36.f + i * 28, 8, Color::white());
        p.RoundRect(46, 30.f + i * 28, 62, 12, 6, Color::white());
      }
    });
  });
  Add(reg, "Atlas/Overlay/rank", [] {
    return Icon([](Paint& p) {
      p.RoundRect(36, 22, 56, 50, 18, Color::white());
      p.Ring(30, 44, 14, 6, Color::white());
      p.Ring(98, 44, 14, 6, Color::white());
      p.RoundRect(56, 70, 16, 22, 3, Color::white());
      p.RoundRect(38, 92, 52, 14, 5, Color::white());
    });
  });
  Add(reg, "Atlas/Overlay/retry", [] {
    return Icon([](Paint& p) {
      p.Ring(64, 64, 40, 13, Color::white());
      p.Rect(64, 14, 44, 44, Color::clear());
      p.Polygon({{70, 10}, {70, 46}, {100, 28}}, Color::white());
    });
  });
  Add(reg, "Atlas/Overlay/next", [] {
    return Icon([](Paint& p) {
      p.Polygon({{36, 26}, {36, 102}, {88, 64}}, Color::white());
      p.RoundRect(88, 26, 14, 76, 5, Color::white());
    });
  });
  Add(reg, "Atlas/Overlay/note", [] {
    return Icon([](Paint& p) {
      p.Circle(64, 64, 56, Color::white());
      p.Circle(52, 84, 16, Color::Hex(0x8E6CEF));
      p.RoundRect(62, 30, 10, 56, 4, Color::Hex(0x8E6CEF));
      p.Polygon({{68, 30}, {96, 40}, {96, 54}, {68, 44}}, Color::Hex(0x8E6CEF));
    });
  });
  Add(reg, "Atlas/Overlay/ring", [] { return Icon([](Paint& p) { p.Ring(64, 64, 58, 10, Color::white()); }); });
  Add(reg, "Atlas/Overlay/disc", [] { return Icon([](Paint& p) { p.Circle(64, 64, 60, Color::white()); }); });
  Add(reg, "Atlas/Overlay/pause", [] {
    return Icon([](Paint& p) {
      p.RoundRect(34, 26, 20, 76, 7, Color::white());
      p.RoundRect(74, 26, 20, 76, 7, Color::white());
    });
  });
  Add(reg, "Atlas/Overlay/heart", [] {
    return Icon([](Paint& p) {
      Color c = Color::Hex(0xFF5A6E);
      // Two circles and a triangle in one colour merge into the heart; the highlight comes last so
      // that it stays on top.
      p.Circle(44, 50, 26, c);
      p.Circle(84, 50, 26, c);
      p.Polygon({{20, 60}, {108, 60}, {64, 110}}, c);
      p.Circle(40, 42, 8, Color{1, 1, 1, 0.6f});
    });
  });
}

}  // namespace

namespace OverlayArt {

// The check is made against the current registry, so repeated calls return early while a new
// registry gets its own full set.
void Register() {
  engine::SpriteRegistry& reg = engine::SpriteRegistry::Current();
  if (reg.Has(kMarker)) return;
  RegisterAll(reg);
}

}  // namespace OverlayArt
