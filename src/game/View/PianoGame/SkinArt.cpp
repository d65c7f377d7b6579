/*
 * Paints the game's skin and shared sprites in code and offers them to the sprite registry under
 * atlas paths. Register and RegisterShared add one factory per path; a factory runs a small
 * function that draws shapes with Painter and wraps the texture as a sprite. The skin id selects a
 * palette through Of and, for backgrounds and decorations, a motif as well. What has been
 * registered is remembered per engine, so repeated calls are cheap, and a path that already has a
 * sprite keeps it.
 */
#include "View/PianoGame/SkinArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/render/placeholder_art.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/texture.h"

using engine::Color;

namespace {

// ---- a small painter: shapes with anti-aliased edges, drawn "over" the texture ----

class Painter {
 public:
  Painter(int w, int h) : tex_(engine::Texture::Create(w, h)), w_(w), h_(h) {}
  int w() const { return w_; }
  int h() const { return h_; }

  // Vertical gradient over the whole texture (y down: top first).
  void Gradient(Color top, Color bottom) {
    for (int y = 0; y < h_; ++y) {
      // Dividing by h_ - 1 makes the last row exactly `bottom`. A texture one pixel high would
      // divide by zero, so it just takes `top`.
      Color c = Color::Lerp(top, bottom, h_ > 1 ? float(y) / float(h_ - 1) : 0.f);
      for (int x = 0; x < w_; ++x) Put(x, y, c, 1);
    }
  }
  // A shape given by its signed distance (negative inside), antialiased over one pixel.
  void Shape(const std::function<float(float, float)>& sdf, Color c, float x0, float y0, float x1, float y1) {
    // The box is widened by a pixel for the soft edge and then clamped to the texture. The clamp
    // is required: Put does no bounds check of its own, so a shape reaching over the edge relies
    // on it.
    int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
    int ix1 = std::min(w_ - 1, int(std::ceil(x1)) + 1), iy1 = std::min(h_ - 1, int(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
      for (int x = ix0; x <= ix1; ++x) {
        float d = sdf(float(x) + 0.5f, float(y) + 0.5f);
        // The distance is measured at the pixel's centre and turned into coverage: -0.5 or less
        // gives 1, 0 on the outline gives 0.5, and 0.5 or more gives 0.
        float cover = std::clamp(0.5f - d, 0.f, 1.f);
        if (cover > 0) Put(x, y, c, cover);
      }
  }
  // Measures the distance to a core rectangle shrunk by r and then subtracts r, which rounds the
  // corners. For a 64 × 64 tile with r 14 the core's half size is 18; the corner pixel at (0.5,
  // 0.5) lies 13.5 beyond it on both axes, so the distance is 19.1 - 14 = 5.1 and it stays
  // unpainted. r must not exceed half the shorter side; at exactly half, as in Ribbon, the ends
  // become semicircles.
  void RoundRect(float x, float y, float w, float h, float r, Color c) {
    float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - r, hy = h / 2 - r;
    Shape(
        [=](float px, float py) {
          float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
          float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
          return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
        },
        c, x, y, x + w, y + h);
  }
  void Circle(float cx, float cy, float r, Color c) {
    Shape([=](float px, float py) { return std::hypot(px - cx, py - cy) - r; }, c, cx - r, cy - r, cx + r, cy + r);
  }
  // The band straddles r by half the thickness on each side: r 29 with thickness 2.5 covers radii
  // from 27.75 to 30.25.
  void Ring(float cx, float cy, float r, float thickness, Color c) {
    Shape([=](float px, float py) { return std::fabs(std::hypot(px - cx, py - cy) - r) - thickness / 2; }, c,
          cx - r - thickness, cy - r - thickness, cx + r + thickness, cy + r + thickness);
  }
  // A soft glow: alpha falls from `c.a` at the centre to 0 at radius r.
  void Glow(float cx, float cy, float rx, float ry, Color c) {
    for (int y = std::max(0, int(cy - ry)); y < std::min(h_, int(cy + ry) + 1); ++y)
      for (int x = std::max(0, int(cx - rx)); x < std::min(w_, int(cx + rx) + 1); ++x) {
        // Scales the offset by the two radii, so the glow can be an ellipse and its rim lies at
        // distance 1. Both radii must be above zero.
        float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
        float d = std::sqrt(dx * dx + dy * dy);
        if (d >= 1) continue;
        // The fall-off is squared, which fades softly into the rim: halfway out only a quarter of
        // the colour's alpha is left.
        float a = (1 - d) * (1 - d);
        Put(x, y, c, a);
      }
  }
  // A filled polygon (points in pixels), antialiased by 4 × 4 samples.
  void Polygon(const std::vector<engine::Vector2>& pts, Color c) {
    // Bounds start inverted, so an empty point list leaves both loops below without a single step
    // and nothing is drawn.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto p : pts) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    // Even-odd test: a point is inside when a ray towards larger x crosses an odd number of edges,
    // so concave outlines such as stars and ticks work. Comparing both ends with the same `>`
    // counts a shared vertex once and skips horizontal edges, which also keeps the division from
    // hitting zero.
    auto inside = [&](float px, float py) {
      bool in = false;
      for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        if ((pts[i].y > py) != (pts[j].y > py) &&
            px < (pts[j].x - pts[i].x) * (py - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
          in = !in;
      }
      return in;
    };
    for (int y = std::max(0, int(y0)); y <= std::min(h_ - 1, int(y1)); ++y)
      for (int x = std::max(0, int(x0)); x <= std::min(w_ - 1, int(x1)); ++x) {
        int n = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) n += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
        if (n) Put(x, y, c, n / 16.f);
      }
  }
  // Ends the painting: marks the texture as changed and wraps it as a sprite. The sprite uses the
  // painter's own texture, so drawing afterwards would alter the finished sprite. `border` is the
  // part kept unstretched when the sprite is sliced.
  std::shared_ptr<engine::Sprite> Done(engine::SpriteBorder border = {}) {
    tex_->MarkDirty();
    return engine::Sprite::Create(tex_, 100.f, border);
  }

 private:
  // Blends one pixel "over" the texture with colours not multiplied by alpha. Dividing by the
  // resulting alpha keeps soft edges clean: over an empty pixel the stored colour is the source
  // colour itself and only the alpha is low. The coordinates must lie inside the texture.
  void Put(int x, int y, Color c, float cover) {
    uint8_t* p = tex_->pixels() + (size_t(y) * size_t(w_) + size_t(x)) * 4;
    float a = c.a * cover;
    float da = p[3] / 255.f;
    float oa = a + da * (1 - a);
    // Nothing visible in either layer; returning here also avoids the division by zero in `mix`.
    if (oa <= 0) return;
    auto mix = [&](float src, uint8_t dst) {
      return uint8_t(std::clamp((src * a + dst / 255.f * da * (1 - a)) / oa, 0.f, 1.f) * 255.f + 0.5f);
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = uint8_t(std::clamp(oa, 0.f, 1.f) * 255.f + 0.5f);
  }
  std::shared_ptr<engine::Texture> tex_;
  int w_, h_;
};

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// Ten corners 36 degrees apart, alternating between the outer and inner radius. As y points down,
// starting at -90 degrees puts the first tip at the top: for centre (32, 33) and radii 28 and 12
// the list begins with (32, 5) and (39.1, 23.3).
std::vector<engine::Vector2> StarPoints(float cx, float cy, float outer, float inner) {
  std::vector<engine::Vector2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = -engine::Mathf::PI / 2 + float(i) * engine::Mathf::PI / 5;
    float r = i % 2 ? inner : outer;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

std::vector<engine::Vector2> HeartPoints(float cx, float cy, float s) {
  std::vector<engine::Vector2> pts;
  for (int i = 0; i < 64; ++i) {
    float t = float(i) / 64.f * 2 * engine::Mathf::PI;
    float x = 16 * std::pow(std::sin(t), 3.f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    pts.push_back({cx + x * s, cy - y * s});
  }
  return pts;
}

// ---- the skins ----

const SkinArt::Palette kClassic{Color::Hex(0x0B1026),
                                Color::Hex(0x23346E),
                                Color::Hex(0x12141C),
                                Color::Hex(0x5B6B9A),
                                Color::Hex(0x151A2C),
                                Color::Hex(0x39D5FF),
                                Color::Hex(0x6FE3FF),
                                Color{1, 1, 1, 0.10f},
                                true,
                                false,
                                false};
// The values are positional, so they must follow the field order of SkinArt::Palette, and a field
// inserted there has to be added to each palette here. The palettes must also live as long as the
// program, because registered factories keep references to them.
const SkinArt::Palette kStarlight{Color::Hex(0x120A36),
                                  Color::Hex(0x3C2285),
                                  Color::Hex(0x2C1A66),
                                  Color::Hex(0xFFD166),
                                  Color::Hex(0x24154F),
                                  Color::Hex(0xFFD166),
                                  Color::Hex(0xFFE29A),
                                  Color{1, 0.9f, 0.6f, 0.12f},
                                  false,
                                  true,
                                  false};
const SkinArt::Palette kCandy{Color::Hex(0xFFC8E1),
                              Color::Hex(0xFFF0D2),
                              Color::Hex(0xFF5FA2),
                              Color::Hex(0xFFFFFF),
                              Color::Hex(0xF0488E),
                              Color::Hex(0x7CF2C9),
                              Color::Hex(0xFF9CC9),
                              Color{0.85f, 0.3f, 0.55f, 0.18f},
                              true,
                              false,
                              true};
const SkinArt::Palette kNeon{Color::Hex(0x05020C),
                             Color::Hex(0x1B0B35),
                             Color::Hex(0x12082A),
                             Color::Hex(0xFF2BD6),
                             Color::Hex(0x0E0620),
                             Color::Hex(0x00E5FF),
                             Color::Hex(0x00E5FF),
                             Color{0, 0.9f, 1, 0.16f},
                             false,
                             false,
                             false};

// Paints at 360 × 640, half the size of the 720 × 1280 layout. The generator is seeded with the
// skin id, so a build draws the same picture on each run; adding or reordering random calls moves
// everything drawn after them.
std::shared_ptr<engine::Sprite> Background(int skin) {
  const SkinArt::Palette& p = SkinArt::Of(skin);
  Painter pt(360, 640);
  pt.Gradient(p.bgTop, p.bgBottom);
  std::mt19937 rnd(static_cast<unsigned>(skin));
  std::uniform_real_distribution<float> u(0.f, 1.f);
  switch (skin) {
    case 2002:  // a field of stars
      for (int i = 0; i < 90; ++i) {
        float x = u(rnd) * 360, y = u(rnd) * 640, r = 0.6f + u(rnd) * 1.4f;
        pt.Circle(x, y, r, WithAlpha(Color::white(), 0.5f + u(rnd) * 0.5f));
      }
      for (int i = 0; i < 6; ++i) pt.Glow(u(rnd) * 360, u(rnd) * 640, 10, 10, WithAlpha(p.accent, 0.5f));
      pt.Glow(180, 560, 260, 120, WithAlpha(Color::Hex(0x8E6CEF), 0.35f));
      break;
    case 2003:  // candy bubbles
      for (int i = 0; i < 18; ++i) {
        float x = u(rnd) * 360, y = u(rnd) * 640, r = 8 + u(rnd) * 26;
        Color c = i % 3 == 0 ? Color::Hex(0xFFFFFF) : (i % 3 == 1 ? Color::Hex(0xFF9CC9) : Color::Hex(0xB9F6E4));
        pt.Circle(x, y, r, WithAlpha(c, 0.35f));
      }
      break;
    case 2004:  // a neon grid in perspective towards the bottom
      for (int i = 0; i <= 12; ++i) {
        float y = 380 + 260 * std::pow(float(i) / 12.f, 1.8f);
        pt.RoundRect(0, y, 360, 1.5f, 0, WithAlpha(Color::Hex(0xFF2BD6), 0.35f));
      }
      for (int i = -8; i <= 8; ++i) {
        // The lines stand 14 apart at the horizon and 70 apart at the bottom, so they fan out from
        // the middle. The outer ones end beyond the picture (i = 8 reaches x 740), where Polygon
        // clips them.
        float x0 = 180 + float(i) * 14, x1 = 180 + float(i) * 70;
        pt.Polygon({{x0 - 0.7f, 380}, {x0 + 0.7f, 380}, {x1 + 1.2f, 640}, {x1 - 1.2f, 640}},
                   WithAlpha(Color::Hex(0x00E5FF), 0.25f));
      }
      pt.Glow(180, 380, 300, 40, WithAlpha(Color::Hex(0xFF2BD6), 0.45f));
      break;
    default:  // Classic: soft lights low on the horizon
      // Also reached by an id without a case of its own. Such a skin gets the classic palette from
      // Of, but its own scatter of lights, as the id is the seed.
      for (int i = 0; i < 40; ++i)
        pt.Circle(u(rnd) * 360, u(rnd) * 400, 0.5f + u(rnd), WithAlpha(Color::white(), 0.4f));
      pt.Glow(180, 600, 300, 140, WithAlpha(Color::Hex(0x3C6CE7), 0.45f));
      break;
  }
  return pt.Done();
}

// A tap tile: a rounded face with an outline (nine-sliced).
std::shared_ptr<engine::Sprite> TileFace(const SkinArt::Palette& p, bool hold) {
  // The full-size edge colour is painted first and the face 3 pixels smaller on each side, which
  // leaves the outline. The slicing border of 16 is larger than the corner radius of 14, so
  // stretching a tile does not distort its corners.
  Painter pt(64, 64);
  Color face = hold ? p.hold : p.tile;
  pt.RoundRect(0, 0, 64, 64, 14, p.tileEdge);
  pt.RoundRect(3, 3, 58, 58, 12, face);
  pt.RoundRect(6, 6, 52, 20, 10, WithAlpha(Mix(face, Color::white(), 0.25f), 0.6f));  // a soft gloss on top
  return pt.Done({16, 16, 16, 16});
}

std::shared_ptr<engine::Sprite> Glow(Color c) {
  Painter pt(64, 64);
  pt.Glow(32, 32, 32, 32, c);
  return pt.Done();
}

// The border equals the radius, so just the straight part stretches. On a 32 pixel square the
// radius can be at most 16; the callers use 3, 8 and 12.
std::shared_ptr<engine::Sprite> Bar(Color c, int radius) {
  Painter pt(32, 32);
  pt.RoundRect(0, 0, 32, 32, float(radius), c);
  return pt.Done({float(radius), float(radius), float(radius), float(radius)});
}

std::shared_ptr<engine::Sprite> Deco(int skin, const SkinArt::Palette& p) {
  Painter pt(64, 64);
  switch (skin) {
    case 2002:
      pt.Polygon(StarPoints(32, 33, 28, 12), p.accent);
      break;
    case 2003:  // a candy swirl
      pt.Circle(32, 32, 28, Color::white());
      for (int i = 0; i < 6; ++i) {
        // Six wedges start 60 degrees apart, but each is only 0.5 radians (about 29 degrees) wide,
        // so white gaps of similar width remain between them.
        float a = float(i) * engine::Mathf::PI / 3;
        pt.Polygon({{32, 32},
                    {32 + 28 * std::cos(a), 32 + 28 * std::sin(a)},
                    {32 + 28 * std::cos(a + 0.5f), 32 + 28 * std::sin(a + 0.5f)}},
                   p.tile);
      }
      break;
    case 2004:
      pt.Ring(32, 32, 24, 5, p.tileEdge);
      pt.Circle(32, 32, 8, p.accent);
      break;
    default:
      pt.Circle(32, 32, 14, WithAlpha(p.accent, 0.9f));
      pt.Ring(32, 32, 24, 3, WithAlpha(p.accent, 0.6f));
      break;
  }
  return pt.Done();
}

// Uses the same size, corner radius and border as TileFace, so it keeps the same outline when it
// is stretched to the size of a tile.
std::shared_ptr<engine::Sprite> MissTile() {
  Painter pt(64, 64);
  pt.RoundRect(0, 0, 64, 64, 14, Color::Hex(0xFF3B3B));
  pt.RoundRect(4, 4, 56, 56, 11, Color::Hex(0xE5222B));
  return pt.Done({16, 16, 16, 16});
}

// A word ribbon behind the judgement word.
std::shared_ptr<engine::Sprite> Ribbon(Color c) {
  Painter pt(280, 84);
  // The glow's radii are a little larger than half the texture (150 against 140, 46 against 42).
  // At the edge its strength is already below 0.01, so the cut does not show.
  pt.Glow(140, 42, 150, 46, WithAlpha(c, 0.55f));
  pt.RoundRect(30, 22, 220, 40, 20, WithAlpha(Mix(c, Color::black(), 0.25f), 0.85f));
  pt.RoundRect(34, 25, 212, 34, 17, c);
  return pt.Done();
}

std::shared_ptr<engine::Sprite> Heart(Color c) {
  Painter pt(64, 64);
  // A darker, larger heart first, then the main one slightly smaller and one pixel higher, which
  // leaves a rim that is heavier towards the tip.
  pt.Polygon(HeartPoints(32, 34, 1.75f), Mix(c, Color::black(), 0.2f));
  pt.Polygon(HeartPoints(32, 33, 1.55f), c);
  pt.Circle(22, 24, 5, WithAlpha(Color::white(), 0.45f));
  return pt.Done();
}

std::shared_ptr<engine::Sprite> StarSprite(Color fill, Color edge) {
  Painter pt(64, 64);
  // The centre lies 2 pixels below the middle because a star with its tip up is not symmetrical:
  // it reaches 30 pixels upwards but only about 24 downwards.
  pt.Polygon(StarPoints(32, 34, 30, 13), edge);
  pt.Polygon(StarPoints(32, 34, 25, 11), fill);
  return pt.Done();
}

std::shared_ptr<engine::Sprite> Coin() {
  Painter pt(64, 64);
  pt.Circle(32, 32, 30, Color::Hex(0xD99A1E));
  // Raised by one pixel against the rim, so the rim shows 3 pixels at the top and 5 at the bottom
  // and the coin looks thick.
  pt.Circle(32, 31, 26, Color::Hex(0xFFC93C));
  pt.Ring(32, 31, 18, 4, Color::Hex(0xF2A81D));
  pt.Circle(24, 22, 5, WithAlpha(Color::white(), 0.6f));
  return pt.Done();
}

std::shared_ptr<engine::Sprite> Pause() {
  Painter pt(64, 64);
  pt.Circle(32, 32, 30, WithAlpha(Color::black(), 0.35f));
  pt.Ring(32, 32, 29, 2.5f, WithAlpha(Color::white(), 0.8f));
  pt.RoundRect(21, 18, 8, 28, 3, Color::white());
  pt.RoundRect(35, 18, 8, 28, 3, Color::white());
  return pt.Done();
}

std::shared_ptr<engine::Sprite> Hand() {
  Painter pt(64, 64);
  pt.RoundRect(26, 6, 13, 34, 6, Color::white());       // the finger
  pt.RoundRect(18, 28, 32, 30, 10, Color::white());     // the palm
  pt.RoundRect(28, 9, 9, 10, 4, Color::Hex(0xFFD7C2));  // the nail
  return pt.Done();
}

// Draws a white plus or tick on a disc. The plus is two bars crossing at the centre (24, 24); the
// tick is a single concave outline, which Polygon's even-odd test fills correctly.
std::shared_ptr<engine::Sprite> Mark(Color c, bool plus) {
  Painter pt(48, 48);
  pt.Circle(24, 24, 22, c);
  if (plus) {
    pt.RoundRect(21, 11, 6, 26, 3, Color::white());
    pt.RoundRect(11, 21, 26, 6, 3, Color::white());
  } else {
    pt.Polygon({{12, 25}, {17, 20}, {22, 26}, {34, 13}, {39, 18}, {22, 35}}, Color::white());
  }
  return pt.Done();
}

// Kept as a service of the current engine instead of in static variables, so the record of what
// was registered belongs to that engine.
struct Registered {
  std::set<int> skins;
  bool shared = false;
  engine::Vector2 tileSize{180, 360};
};
Registered& R() { return engine::Engine::Current()->Service<Registered>(); }

// The first registration of a path wins: a sprite that is already there is kept and `f` is
// dropped.
void Add(engine::SpriteRegistry& reg, const std::string& path, std::function<std::shared_ptr<engine::Sprite>()> f) {
  if (!reg.Has(path)) reg.RegisterFactory(path, std::move(f));
}

}  // namespace

namespace SkinArt {

// Returns a reference to one of the constants above, so callers may hold on to it. An id without a
// case gets the classic palette.
const Palette& Of(int skinId) {
  switch (skinId) {
    case 2002:
      return kStarlight;
    case 2003:
      return kCandy;
    case 2004:
      return kNeon;
    default:
      return kClassic;
  }
}

// Builds the registry key of a skin's sprite: 2003 with "tap" gives
// "Skin2003/2003.spriteatlas[tap]". Lookups have to use exactly this form.
std::string AtlasSprite(int skinId, const std::string& name) {
  std::string id = std::to_string(skinId);
  return "Skin" + id + "/" + id + ".spriteatlas[" + name + "]";
}

// Gives a path for every id, but Register supplies a sprite for it only when the palette has
// hasMissSprite set, so that flag should be checked before the path is used.
std::string MissSpritePath(int skinId) { return AtlasSprite(skinId, "错过"); }

void SetTileSize(float width, float height) { R().tileSize = {width, height}; }
engine::Vector2 TileSize() { return R().tileSize; }

void Register(int skinId) {
  RegisterShared();
  // insert reports false for an id that is already in the set, so a second call for a skin stops
  // here.
  if (!R().skins.insert(skinId).second) return;
  engine::SpriteRegistry& reg = engine::SpriteRegistry::Current();
  // The factories outlive this call. Capturing `p` by reference works because it refers to a
  // lasting palette constant; if Of returned a copy, the lambdas would be left with a dangling
  // reference. `skinId` is a local and is therefore captured by value.
  const Palette& p = Of(skinId);
  Add(reg, "Atlas/Skin/" + std::to_string(skinId) + "bg", [skinId] { return Background(skinId); });
  Add(reg, AtlasSprite(skinId, "tap"), [&p] { return TileFace(p, false); });
  Add(reg, AtlasSprite(skinId, "hold"), [&p] { return TileFace(p, true); });
  Add(reg, AtlasSprite(skinId, "fill"), [&p] { return Bar(p.holdFill, 12); });
  Add(reg, AtlasSprite(skinId, "glow"), [&p] { return Glow(WithAlpha(p.accent, 0.9f)); });
  Add(reg, AtlasSprite(skinId, "deco"), [skinId, &p] { return Deco(skinId, p); });
  Add(reg, AtlasSprite(skinId, "line"), [&p] { return Bar(p.accent, 3); });
  if (p.hasMissSprite) Add(reg, MissSpritePath(skinId), [] { return MissTile(); });
}

// Called by Register, and directly by screens that need only the shared sprites. The flag makes
// later calls return at once.
void RegisterShared() {
  if (R().shared) return;
  R().shared = true;
  engine::SpriteRegistry& reg = engine::SpriteRegistry::Current();
  Add(reg, "Atlas/InGame/PERFECT", [] { return Ribbon(Color::Hex(0xFFB23F)); });
  Add(reg, "Atlas/InGame/PERFECT道具", [] { return Ribbon(Color::Hex(0xB46CFF)); });
  Add(reg, "Atlas/InGame/GREAT", [] { return Ribbon(Color::Hex(0x3CA8FF)); });
  Add(reg, "Atlas/InGame/GOOD", [] { return Ribbon(Color::Hex(0x46C46E)); });
  Add(reg, "Atlas/InGame/MISS", [] { return Ribbon(Color::Hex(0xE5534B)); });
  Add(reg, "Atlas/Main/生命爱心", [] { return Heart(Color::Hex(0xFF4D6D)); });
  Add(reg, "Atlas/InGame/灰色爱心", [] { return Heart(Color::Hex(0x6B6F7B)); });
  // The coloured and the grey star differ only in their colours, so swapping one for the other
  // leaves the outline in place. The paths are matched as plain text and must be spelled exactly
  // as the templates spell them.
  Add(reg, "Atlas/Settlement/星星_有色", [] { return StarSprite(Color::Hex(0xFFD23F), Color::Hex(0xE59A12)); });
  Add(reg, "Atlas/Settlement/星星_无色", [] { return StarSprite(Color::Hex(0x555A6E), Color::Hex(0x3A3E4E)); });
  Add(reg, "Atlas/InGame/coin", [] { return Coin(); });
  Add(reg, "Atlas/InGame/pause", [] { return Pause(); });
  Add(reg, "Atlas/InGame/hand", [] { return Hand(); });
  Add(reg, "Atlas/InGame/ring", [] { return engine::PlaceholderArt::Ring(96, 6, Color::white()); });
  Add(reg, "Atlas/InGame/glow", [] { return Glow(Color::white()); });
  Add(reg, "Atlas/InGame/bar", [] { return Bar(Color::white(), 8); });
  Add(reg, "Atlas/InGame/dot", [] { return engine::PlaceholderArt::Circle(32, Color::white()); });
  Add(reg, "Atlas/GamePrepare/绿勾", [] { return Mark(Color::Hex(0x35C46A), false); });
  Add(reg, "Atlas/GamePrepare/红勾", [] { return Mark(Color::Hex(0xE5534B), false); });
  Add(reg, "Atlas/GamePrepare/加号", [] { return Mark(Color::Hex(0x3C8CE7), true); });
}

}  // namespace SkinArt
