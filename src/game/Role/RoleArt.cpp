// The characters and robots of the rooms, drawn on one sheet each and described in our skeleton JSON.
#include "Role/RoleArt.h"

#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "Main/GameArtPaint.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"

namespace RoleArt {

namespace {

using engine::Color;
using GameArtPaint::Paint;
using Json = nlohmann::ordered_json;

// Scales the colour and keeps the alpha. A factor above 1 lightens, as for the trouser seam (1.3),
// and the result is not clamped here.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Hex(uint32_t v) { return Color::Hex(v); }

// One sheet of parts packed in shelves; every part is drawn by a function given its cell's top-left
// corner and size, kept inside the cell.
class Sheet {
 public:
  using Draw = std::function<void(Paint&, float x, float y, float w, float h)>;
  explicit Sheet(int size) : size_(size), paint_(size, size) {}
  int size() const { return size_; }

  void Add(const std::string& name, int w, int h, const Draw& draw) {
    // Starts a new shelf below the tallest part of the current one when the width runs out. On the
    // 256 sheet of robot 2 the first three parts bring x_ to 223; the last wing needs 223 + 44 + 2
    // = 269, so it moves to x 1, y 1 + 60 + 2 = 63. row_ must be added to y_ before it is reset.
    if (x_ + w + 2 > size_) x_ = 1, y_ += row_ + 2, row_ = 0;
    // A part that doesn't fit below is logged and left unpainted, and gets no region in the atlas.
    if (y_ + h + 1 > size_) {
      engine::Log::Error("character sheet is full at " + name);
      return;
    }
    // The clip keeps a drawing that strays past its cell from painting over a neighbour. The gap
    // of two pixels between cells keeps neighbouring parts apart when the texture is sampled.
    paint_.Clip(static_cast<float>(x_), static_cast<float>(y_), static_cast<float>(w), static_cast<float>(h), 0);
    draw(paint_, static_cast<float>(x_), static_cast<float>(y_), static_cast<float>(w), static_cast<float>(h));
    cells_.push_back({name, x_, y_, w, h});
    x_ += w + 2;
    row_ = std::max(row_, h);
  }

  // The atlas of the parts over the painted texture (texture coordinates with v upwards).
  std::shared_ptr<engine::Atlas> Finish(const std::string& page) {
    // Opens the clip to the whole sheet again, since it still covers the last part's cell.
    paint_.Clip(0, 0, static_cast<float>(size_), static_cast<float>(size_), 0);
    std::shared_ptr<engine::Texture> tex = paint_.Done()->textureRef();
    tex->name = page;
    auto atlas = std::make_shared<engine::Atlas>();
    atlas->AddPage({page, size_, size_});
    float s = static_cast<float>(size_);
    for (const Cell& c : cells_) {
      engine::AtlasRegion r;
      r.name = c.name;
      r.page = page;
      r.x = c.x, r.y = c.y, r.width = c.w, r.height = c.h;
      r.u = c.x / s;
      r.u2 = (c.x + c.w) / s;
      // Cells are measured from the top but v runs upwards, so v is the cell's lower edge and v2
      // its upper one. A cell at y 63, 50 high, on a 256 sheet gets v = 143/256 and v2 = 193/256.
      r.v = (s - c.y - c.h) / s;
      r.v2 = (s - c.y) / s;
      r.texture = tex;
      atlas->AddRegion(std::move(r));
    }
    return atlas;
  }

 private:
  struct Cell {
    std::string name;
    int x, y, w, h;
  };
  int size_;
  Paint paint_;
  std::vector<Cell> cells_;
  // The packing cursor: the next free corner, and the height of the tallest part on the current
  // shelf. It starts at 1 to leave a margin at the sheet's edge.
  int x_ = 1, y_ = 1, row_ = 0;
};

// ---- how each character looks ----

struct Look {
  Color skin, hair, eye, cheek;
  int hairStyle;                                  // 0 short and messy, 1 long, 2 bun
  // For chapter 101 `hats` holds four hair colours, because that character changes hair instead of
  // wearing a hat. The other two list only three, so index 3 must not be read for them.
  std::vector<Color> tops, bottoms, shoes, hats;  // four outfits (the fourth is the starting one)
  bool trousers;                                  // legs in trousers (else a skirt)
  bool gown;                                      // the top runs down as a long dress
};

// The values follow the field order of Look by position, so moving a field there means moving it
// in the three lists here too.
Look LookOf(int chapter) {
  switch (chapter) {
    case 101:
      return {Hex(0xF6C9A4),
              Hex(0x6B4226),
              Hex(0x2B1D14),
              Hex(0xF29C9C),
              0,
              {Hex(0x3C8CE7), Hex(0xE5534B), Hex(0x4CBB5E), Hex(0x9E9E9E)},
              {Hex(0x2F3E63), Hex(0x8D6E63), Hex(0x37474F), Hex(0x7D6B58)},
              {Hex(0xFF8A5B), Hex(0xFAFAFA), Hex(0x5D4037), Hex(0x6D6D6D)},
              {Hex(0x6B4226), Hex(0xE0A458), Hex(0x2B2B2B), Hex(0x6B4226)},
              true,
              false};
    case 102:
      return {Hex(0xFFDDC1),
              Hex(0x2D1B12),
              Hex(0x2B1D14),
              Hex(0xF48FB1),
              1,
              {Hex(0xEC407A), Hex(0x7E57C2), Hex(0xFFB300), Hex(0xB0A899)},
              {Hex(0x5C6BC0), Hex(0xF06292), Hex(0x26A69A), Hex(0x8D8377)},
              {Hex(0x8D4A2F), Hex(0x8D4A2F), Hex(0x8D4A2F), Hex(0x8D4A2F)},
              {Hex(0xFFC93C), Hex(0xE91E63), Hex(0x3949AB)},
              false,
              false};
    case 103:
      // Tops and bottoms repeat the same colours, so the long top and the skirt behind it look
      // like one dress.
      return {Hex(0xE8B48E),
              Hex(0xF2D16B),
              Hex(0x1E3A5F),
              Hex(0xF7A1A1),
              2,
              {Hex(0xAB47BC), Hex(0x26C6DA), Hex(0xEF5350), Hex(0xA1887F)},
              {Hex(0xAB47BC), Hex(0x26C6DA), Hex(0xEF5350), Hex(0xA1887F)},
              {Hex(0x4E342E), Hex(0xFAFAFA), Hex(0xC62828), Hex(0x795548)},
              {Hex(0xFFD54F), Hex(0xB0BEC5), Hex(0xF48FB1)},
              false,
              true};
    default:
      // The colour lists are empty here and BuildCharacter indexes them without a check, so the
      // range check in Character must admit only chapters that have a case above.
      return {};
  }
}

// Paints from back to front: ears, then the face over their inner halves, then the features.
// Positions are mostly fractions of the cell while small radii are fixed pixels, so a much larger
// cell would need new radii.
void Head(Paint& p, float x, float y, float w, float h, const Look& l) {
  p.Circle(x + 6, y + h * 0.52f, 9, Shade(l.skin, 0.92f));  // ears
  p.Circle(x + w - 6, y + h * 0.52f, 9, Shade(l.skin, 0.92f));
  p.RoundRect(x + 6, y + 4, w - 12, h - 8, (w - 12) * 0.46f, l.skin);
  p.Circle(x + w * 0.33f, y + h * 0.55f, 6.5f, l.eye);
  p.Circle(x + w * 0.67f, y + h * 0.55f, 6.5f, l.eye);
  // Both highlights move the same way from the eye's centre, right and up by 0.02 of the cell, as
  // if lit from one side; mirroring them would make the eyes look apart.
  p.Circle(x + w * 0.35f, y + h * 0.53f, 2.2f, Color::white());
  p.Circle(x + w * 0.69f, y + h * 0.53f, 2.2f, Color::white());
  // The cheek colour gets its own alpha of 0.55 so that the skin shows through.
  p.Circle(x + w * 0.22f, y + h * 0.68f, 7, Color(l.cheek.r, l.cheek.g, l.cheek.b, 0.55f));
  p.Circle(x + w * 0.78f, y + h * 0.68f, 7, Color(l.cheek.r, l.cheek.g, l.cheek.b, 0.55f));
  p.RoundRect(x + w * 0.4f, y + h * 0.74f, w * 0.2f, 7, 3.5f, Hex(0xC0504D));
  p.RoundRect(x + w * 0.25f, y + h * 0.42f, w * 0.18f, 4, 2, Shade(l.hair, 0.9f));
  p.RoundRect(x + w * 0.57f, y + h * 0.42f, w * 0.18f, 4, 2, Shade(l.hair, 0.9f));
}

void Hair(Paint& p, float x, float y, float w, float h, Color c, int style, int variant) {
  Color dark = Shade(c, 0.8f);
  // Only style 0 changes its cut with the variant: outfits 0 to 3 give spiky, long, bun and spiky
  // again (3 % 3 = 0). For the other styles the variant has no effect.
  switch (style == 0 ? variant % 3 : style) {
    case 0:  // short and spiky
      p.RoundRect(x + 4, y + h * 0.25f, w - 8, h * 0.55f, 20, c);
      // Five triangles side by side share the width less 8 pixels at both ends. In a cell 104 wide
      // each is 17.6 wide, so the middle one runs from 43.2 to 60.8 with its tip at 52, the
      // centre.
      for (int i = 0; i < 5; ++i)
        p.Polygon({{x + 8 + i * (w - 16) / 5, y + h * 0.4f},
                   {x + 8 + (i + 0.5f) * (w - 16) / 5, y + 2},
                   {x + 8 + (i + 1) * (w - 16) / 5, y + h * 0.4f}},
                  c);
      p.RoundRect(x + 12, y + h * 0.62f, w - 24, h * 0.14f, 6, dark);
      break;
    case 1:  // long hair falling to the shoulders
      p.RoundRect(x + 2, y + 2, w - 4, h * 0.62f, w * 0.4f, c);
      p.RoundRect(x + 2, y + h * 0.3f, 18, h * 0.68f, 9, c);
      p.RoundRect(x + w - 20, y + h * 0.3f, 18, h * 0.68f, 9, c);
      p.RoundRect(x + w * 0.3f, y + h * 0.46f, w * 0.4f, h * 0.1f, 5, dark);
      break;
    default:  // a bun on top
      p.Circle(x + w / 2, y + h * 0.2f, h * 0.19f, c);
      p.RoundRect(x + 4, y + h * 0.3f, w - 8, h * 0.48f, 22, c);
      p.RoundRect(x + 8, y + h * 0.62f, 16, h * 0.3f, 8, c);
      p.RoundRect(x + w - 24, y + h * 0.62f, 16, h * 0.3f, 8, c);
      break;
  }
  // Painted after the switch so that it lies over the hair. It appears only on the long cut of
  // style 0.
  if (style == 0 && variant == 1) p.Circle(x + w * 0.7f, y + h * 0.3f, 6, Hex(0xFFC93C));  // a clip
}

void Top(Paint& p, float x, float y, float w, float h, Color c, int variant, bool gown) {
  // A gown uses the full height of its cell; a short top stops a little above the end. The cloth
  // and the hem band below both follow this value.
  float bottom = gown ? h : h * 0.96f;
  p.RoundRect(x + 4, y + 4, w - 8, bottom - 6, 16, c);
  p.Polygon({{x + w * 0.36f, y + 4}, {x + w / 2, y + 20}, {x + w * 0.64f, y + 4}}, Shade(c, 0.7f));
  switch (variant) {
    case 0:  // stripes
      for (int i = 0; i < 4; ++i) p.Rect(x + 6, y + 30 + i * 18, w - 12, 7, Color(1, 1, 1, 0.55f));
      break;
    case 1:  // dots
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) p.Circle(x + w * (0.3f + 0.4f * j), y + 34 + i * 22, 5, Color(1, 1, 1, 0.7f));
      break;
    case 2:  // a star on the chest
      p.Circle(x + w / 2, y + h * 0.42f, 12, Hex(0xFFC93C));
      p.Circle(x + w / 2, y + h * 0.42f, 6, Shade(c, 0.8f));
      break;
    default:  // worn and patched
      p.Rect(x + w * 0.62f, y + h * 0.55f, 14, 12, Shade(c, 0.8f));
      p.Rect(x + w * 0.2f, y + h * 0.3f, 10, 9, Shade(c, 1.15f));
      break;
  }
  // The hem comes after the pattern and covers it. On a top 100 high, `bottom` is 96 and the band
  // runs from 84 to 90, where the fourth stripe also starts.
  p.Rect(x + 4, y + bottom - 12, w - 8, 6, Shade(c, 0.8f));
}

void Limb(Paint& p, float x, float y, float w, float h, Color c, bool hand, Color handColor) {
  // With a hand the limb stops 8 pixels short, so that the hand rounds off the end. For an arm of
  // 20 by 76 the limb ends at 68 and the hand, centred at 66 with radius 9.5, reaches 75.5 and
  // stays inside the cell.
  p.RoundRect(x + 2, y, w - 4, h - (hand ? 8 : 0), (w - 4) / 2, c);
  if (hand) p.Circle(x + w / 2, y + h - 10, w / 2 - 0.5f, handColor);
}

void Sleeve(Paint& p, float x, float y, float w, float h, Color c) {
  p.RoundRect(x + 1, y, w - 2, h, 10, c);
  p.Rect(x + 1, y + h - 8, w - 2, 6, Shade(c, 0.8f));
}

// Variant 0 is plain cloth and the others add one detail over it. Both legs use the same
// unmirrored drawing, so a patch sits on the same side of each leg.
void Trouser(Paint& p, float x, float y, float w, float h, Color c, int variant) {
  p.RoundRect(x + 1, y, w - 2, h, 8, c);
  if (variant == 1) p.Rect(x + 1, y + h * 0.55f, w - 2, h * 0.45f, Shade(c, 0.75f));  // rolled up
  if (variant == 2) p.Rect(x + w / 2 - 1.5f, y, 3, h, Shade(c, 1.3f));                // a seam
  if (variant == 3) p.Rect(x + 4, y + h * 0.6f, 10, 10, Shade(c, 0.8f));              // a patch
}

void Skirt(Paint& p, float x, float y, float w, float h, Color c, int variant) {
  // The waist takes the middle 64 percent of the width and the hem nearly all of it: 18 to 82 and
  // 2 to 98 in a cell 100 wide. Variant 3 gets no decoration.
  p.Polygon({{x + w * 0.18f, y}, {x + w * 0.82f, y}, {x + w - 2, y + h - 2}, {x + 2, y + h - 2}}, c);
  if (variant == 0) p.Rect(x + 6, y + h - 14, w - 12, 6, Color(1, 1, 1, 0.6f));
  if (variant == 1)
    for (int i = 0; i < 4; ++i) p.Circle(x + w * (0.2f + 0.2f * i), y + h * 0.6f, 4.5f, Color(1, 1, 1, 0.7f));
  if (variant == 2)
    for (int i = 0; i < 5; ++i) p.Rect(x + w * (0.12f + 0.17f * i), y + 4, 4, h - 10, Shade(c, 0.8f));
}

void Shoe(Paint& p, float x, float y, float w, float h, Color c, bool left, bool boot) {
  // The shaft leans 2 pixels towards the other foot: in a cell 40 wide it covers 10 to 32 on the
  // left boot and 8 to 30 on the right. The foot painted next hides its lower end.
  if (boot) p.RoundRect(x + (left ? 10 : 8), y, w - 18, h * 0.7f, 6, c);
  p.RoundRect(x + 1, y + h * 0.35f, w - 2, h * 0.62f, h * 0.3f, c);
  p.Rect(x + 2, y + h - 5, w - 4, 4, Shade(c, 0.6f));
}

void Hat(Paint& p, float x, float y, float w, float h, Color c, int chapter, int variant) {
  if (chapter == 103) {  // tiaras
    std::vector<engine::Vector2> pts = {{x + 8, y + h - 6}};
    // Even points are peaks and odd ones notches, which makes three peaks between the two lower
    // corners. In a cell of 100 by 56 they stand at x 8, 50 and 92 with notches at 29 and 71. A
    // higher variant has lower peaks: y 6, 10 or 14.
    for (int i = 0; i <= 4; ++i) {
      pts.push_back({x + 8 + i * (w - 16) / 4, y + (i % 2 ? h * 0.45f : 6 + variant * 4)});
    }
    pts.push_back({x + w - 8, y + h - 6});
    p.Polygon(pts, c);
    p.Circle(x + w / 2, y + h * 0.55f, 6, variant == 1 ? Hex(0x4FC3F7) : Hex(0xE91E63));
    return;
  }
  // Reached only for chapter 102, as chapter 101 gets no hat part.
  switch (variant) {
    case 0:  // straw hat
      p.RoundRect(x + 2, y + h * 0.62f, w - 4, h * 0.3f, 8, c);
      p.RoundRect(x + w * 0.22f, y + 8, w * 0.56f, h * 0.66f, 16, c);
      p.Rect(x + w * 0.22f, y + h * 0.5f, w * 0.56f, 7, Hex(0xE5534B));
      break;
    case 1:  // beret
      p.RoundRect(x + 6, y + h * 0.25f, w - 12, h * 0.55f, h * 0.27f, c);
      p.Circle(x + w / 2, y + h * 0.22f, 6, Shade(c, 0.8f));
      break;
    default:  // cap
      p.RoundRect(x + w * 0.14f, y + 10, w * 0.72f, h * 0.7f, 22, c);
      p.RoundRect(x + w * 0.5f, y + h * 0.66f, w * 0.48f, h * 0.2f, 6, Shade(c, 0.8f));
      break;
  }
}

// ---- skeleton description ----

struct Part {
  // `slot` is the place on the skeleton and `name` the picture put there; several parts may share
  // a slot, as the four tops do. The name must equal the one given to the sheet, since it links
  // the attachment to its atlas region.
  std::string slot, name;
  float x, y, w, h;
};

// The JSON library reads a braced list of pairs that start with a string as an object, so this
// gives {"time": t, "angle": v}.
Json Key(float t, float v) { return {{"time", t}, {"angle", v}}; }
Json Move(float t, float x, float y) { return {{"time", t}, {"x", x}, {"y", y}}; }

// Rotation keys for a bone: (time, angle) pairs.
Json Rot(std::initializer_list<std::pair<float, float>> keys) {
  // Made an array explicitly, so that an empty list of keys would still give [] and not null.
  Json a = Json::array();
  for (auto [t, v] : keys) a.push_back(Key(t, v));
  return a;
}
// Keys of (time, x, y). The robots' flame also uses them for scale, where x and y are factors and
// not distances.
Json Tr(std::initializer_list<std::array<float, 3>> keys) {
  Json a = Json::array();
  for (auto& k : keys) a.push_back(Move(k[0], k[1], k[2]));
  return a;
}

// The character animations: every name the chapter's state table plays.
Json CharacterAnimations(int chapter) {
  Json anims = Json::object();
  // The duration is given apart from the keys and nothing here compares the two, so moving the
  // last key means changing the duration as well.
  auto add = [&](const std::string& name, float duration, Json bones) {
    anims[name] = {{"duration", duration}, {"bones", std::move(bones)}};
  };
  // The last key of each bone repeats its first, so the loop joins without a jump.
  add("idle", 2.0f,
      {{"hip", {{"translate", Tr({{0, 0, 0}, {1.0f, 0, -3}, {2.0f, 0, 0}})}}},
       {"head", {{"rotate", Rot({{0, 0}, {1.0f, 2}, {2.0f, 0}})}}},
       {"arm_l", {{"rotate", Rot({{0, -4}, {1.0f, -7}, {2.0f, -4}})}}},
       {"arm_r", {{"rotate", Rot({{0, 4}, {1.0f, 7}, {2.0f, 4}})}}}});
  // Each arm swings against the leg on its side: at time 0 the left leg is at 24 and the left arm
  // at -22. The hip rises at 0.2 and 0.6, halfway between the legs' extremes, which gives one
  // bounce for each step.
  add("walk", 0.8f,
      {{"hip", {{"translate", Tr({{0, 0, 0}, {0.2f, 0, 5}, {0.4f, 0, 0}, {0.6f, 0, 5}, {0.8f, 0, 0}})}}},
       {"leg_l", {{"rotate", Rot({{0, 24}, {0.4f, -24}, {0.8f, 24}})}}},
       {"leg_r", {{"rotate", Rot({{0, -24}, {0.4f, 24}, {0.8f, -24}})}}},
       {"arm_l", {{"rotate", Rot({{0, -22}, {0.4f, 18}, {0.8f, -22}})}}},
       {"arm_r", {{"rotate", Rot({{0, -18}, {0.4f, 22}, {0.8f, -18}})}}},
       {"head", {{"rotate", Rot({{0, 2}, {0.4f, -2}, {0.8f, 2}})}}}});
  // The three happy pieces must meet in pose, because the state machine changes without mixing.
  // happy_start ends with the arms at -150 and 150, this loop begins and ends there, and happy_end
  // lowers them from there to -5 and 5.
  Json cheerArms = {{"arm_l", {{"rotate", Rot({{0, -150}, {0.2f, -165}, {0.4f, -150}})}}},
                    {"arm_r", {{"rotate", Rot({{0, 150}, {0.2f, 165}, {0.4f, 150}})}}},
                    {"hip", {{"translate", Tr({{0, 0, 0}, {0.2f, 0, 22}, {0.4f, 0, 0}})}}}};
  add("happy_start", 0.5f,
      {{"arm_l", {{"rotate", Rot({{0, -5}, {0.5f, -150}})}}},
       {"arm_r", {{"rotate", Rot({{0, 5}, {0.5f, 150}})}}},
       {"hip", {{"translate", Tr({{0, 0, 0}, {0.25f, 0, -8}, {0.5f, 0, 0}})}}}});
  add("happy_loop", 0.4f, cheerArms);
  add("happy_end", 0.4f,
      {{"arm_l", {{"rotate", Rot({{0, -150}, {0.4f, -5}})}}}, {"arm_r", {{"rotate", Rot({{0, 150}, {0.4f, 5}})}}}});
  // Adds the same data as `add`. The JSON has no loop flag: whether an animation repeats is
  // decided by the state that plays it.
  auto gesture = [&](const std::string& name, float d, Json bones) { add(name, d, std::move(bones)); };
  gesture("lookClothing", 2.0f,
          {{"head", {{"rotate", Rot({{0, 0}, {0.4f, -14}, {1.6f, -14}, {2.0f, 0}})}}},
           {"arm_r", {{"rotate", Rot({{0, 0}, {0.4f, 70}, {1.0f, 55}, {1.6f, 70}, {2.0f, 0}})}}},
           {"arm_l", {{"rotate", Rot({{0, 0}, {0.4f, -30}, {1.6f, -30}, {2.0f, 0}})}}}});
  gesture("lookPlants", 2.0f,
          {{"body", {{"rotate", Rot({{0, 0}, {0.5f, -10}, {1.5f, -10}, {2.0f, 0}})}}},
           {"head", {{"rotate", Rot({{0, 0}, {0.5f, -12}, {1.0f, -4}, {1.5f, -12}, {2.0f, 0}})}}},
           {"arm_r", {{"rotate", Rot({{0, 0}, {0.5f, -80}, {1.5f, -80}, {2.0f, 0}})}}}});
  gesture("lookShoes", 1.8f,
          {{"head", {{"rotate", Rot({{0, 0}, {0.4f, 18}, {1.4f, 18}, {1.8f, 0}})}}},
           {"leg_r", {{"rotate", Rot({{0, 0}, {0.4f, 20}, {0.9f, 10}, {1.4f, 20}, {1.8f, 0}})}}}});
  gesture("sad", 2.0f,
          {{"head", {{"rotate", Rot({{0, 0}, {0.6f, 14}, {1.6f, 14}, {2.0f, 0}})}}},
           {"hip", {{"translate", Tr({{0, 0, 0}, {0.6f, 0, -8}, {1.6f, 0, -8}, {2.0f, 0, 0}})}}},
           {"arm_l", {{"rotate", Rot({{0, 0}, {0.6f, 6}, {2.0f, 0}})}}},
           {"arm_r", {{"rotate", Rot({{0, 0}, {0.6f, -6}, {2.0f, 0}})}}}});
  gesture("speak", 1.6f,
          {{"arm_r", {{"rotate", Rot({{0, 0}, {0.3f, 60}, {0.6f, 40}, {0.9f, 70}, {1.2f, 45}, {1.6f, 0}})}}},
           {"head", {{"rotate", Rot({{0, 0}, {0.4f, 5}, {0.8f, -5}, {1.2f, 5}, {1.6f, 0}})}}}});
  // The names from here on exist only for the chapter tested, so a state table that plays one of
  // them must belong to that chapter.
  if (chapter == 101) {
    gesture("angry", 1.5f,
            {{"arm_l", {{"rotate", Rot({{0, 0}, {0.3f, -45}, {1.2f, -45}, {1.5f, 0}})}}},
             {"arm_r", {{"rotate", Rot({{0, 0}, {0.3f, 45}, {1.2f, 45}, {1.5f, 0}})}}},
             {"head", {{"rotate", Rot({{0, 0}, {0.4f, 10}, {0.6f, -10}, {0.8f, 10}, {1.0f, -10}, {1.5f, 0}})}}},
             {"hip", {{"translate", Tr({{0, 0, 0}, {0.5f, 0, 6}, {0.6f, 0, 0}, {0.9f, 0, 6}, {1.0f, 0, 0}})}}}});
    gesture("happy", 1.6f,
            {{"arm_l", {{"rotate", Rot({{0, 0}, {0.3f, -150}, {1.3f, -150}, {1.6f, 0}})}}},
             {"arm_r", {{"rotate", Rot({{0, 0}, {0.3f, 150}, {1.3f, 150}, {1.6f, 0}})}}},
             {"hip", {{"translate", Tr({{0, 0, 0}, {0.5f, 0, 24}, {0.7f, 0, 0}, {0.9f, 0, 24}, {1.1f, 0, 0}})}}}});
    gesture("lookHand", 1.6f,
            {{"arm_r", {{"rotate", Rot({{0, 0}, {0.4f, 100}, {1.2f, 100}, {1.6f, 0}})}}},
             {"head", {{"rotate", Rot({{0, 0}, {0.4f, -10}, {1.2f, -10}, {1.6f, 0}})}}}});
  }
  if (chapter == 102) {
    gesture("surprise", 1.2f,
            {{"arm_l", {{"rotate", Rot({{0, 0}, {0.15f, -120}, {0.9f, -120}, {1.2f, 0}})}}},
             {"arm_r", {{"rotate", Rot({{0, 0}, {0.15f, 120}, {0.9f, 120}, {1.2f, 0}})}}},
             {"hip", {{"translate", Tr({{0, 0, 0}, {0.15f, 0, 16}, {0.35f, 0, 0}})}}}});
    gesture("think", 2.0f,
            {{"arm_r", {{"rotate", Rot({{0, 0}, {0.4f, 150}, {1.6f, 150}, {2.0f, 0}})}}},
             {"head", {{"rotate", Rot({{0, 0}, {0.4f, 10}, {1.0f, 14}, {1.6f, 10}, {2.0f, 0}})}}}});
    gesture("weak", 2.0f,
            {{"body", {{"rotate", Rot({{0, 0}, {0.5f, 6}, {1.0f, -6}, {1.5f, 6}, {2.0f, 0}})}}},
             {"hip", {{"translate", Tr({{0, 0, 0}, {0.5f, 0, -10}, {1.5f, 0, -10}, {2.0f, 0, 0}})}}}});
    // Ends with the arm at 150 and the head at -8, the pose in which drink_loop starts and from
    // which the last piece returns to 0. Changing one of these angles means changing it in all
    // three.
    gesture("drink_start", 0.8f,
            {{"arm_r", {{"rotate", Rot({{0, 0}, {0.8f, 150}})}}}, {"head", {{"rotate", Rot({{0, 0}, {0.8f, -8}})}}}});
    add("drink_loop", 1.2f,
        {{"arm_r", {{"rotate", Rot({{0, 150}, {0.6f, 158}, {1.2f, 150}})}}},
         {"head", {{"rotate", Rot({{0, -8}, {0.6f, -14}, {1.2f, -8}})}}}});
    // The spelling matches RoleAnim::dring_end, whose name is what a state plays by default.
    // Correcting it in one place only would break the lookup.
    gesture("dring_end", 0.6f,
            {{"arm_r", {{"rotate", Rot({{0, 150}, {0.6f, 0}})}}}, {"head", {{"rotate", Rot({{0, -8}, {0.6f, 0}})}}}});
  }
  if (chapter == 103) {
    gesture("happy", 1.6f,
            {{"arm_l", {{"rotate", Rot({{0, 0}, {0.3f, -150}, {1.3f, -150}, {1.6f, 0}})}}},
             {"arm_r", {{"rotate", Rot({{0, 0}, {0.3f, 150}, {1.3f, 150}, {1.6f, 0}})}}},
             {"hip", {{"translate", Tr({{0, 0, 0}, {0.5f, 0, 24}, {0.7f, 0, 0}})}}}});
    gesture("good", 1.4f,
            {{"arm_r", {{"rotate", Rot({{0, 0}, {0.3f, 120}, {1.1f, 120}, {1.4f, 0}})}}},
             {"head", {{"rotate", Rot({{0, 0}, {0.3f, -6}, {1.1f, -6}, {1.4f, 0}})}}}});
    gesture("openArms", 1.6f,
            {{"arm_l", {{"rotate", Rot({{0, 0}, {0.4f, -95}, {1.2f, -95}, {1.6f, 0}})}}},
             {"arm_r", {{"rotate", Rot({{0, 0}, {0.4f, 95}, {1.2f, 95}, {1.6f, 0}})}}}});
    gesture("palmUp", 1.4f,
            {{"arm_r", {{"rotate", Rot({{0, 0}, {0.35f, 75}, {1.05f, 75}, {1.4f, 0}})}}},
             {"arm_l", {{"rotate", Rot({{0, 0}, {0.35f, -75}, {1.05f, -75}, {1.4f, 0}})}}}});
  }
  return anims;
}

// The parsed skeleton together with the JSON text it came from, so the text can be handed out
// later without building again.
struct Built {
  std::shared_ptr<const engine::SkeletonData> data;
  std::string json;
};

// Paints the parts on a sheet, turns the sheet into an atlas, describes bones, slots and
// animations as JSON, and parses that text against the atlas. The part list filled on the way
// supplies the attachments, so all parts must be added before the atlas is finished.
Built BuildCharacter(int chapter) {
  const Look l = LookOf(chapter);
  Sheet sheet(768);
  std::vector<Part> parts;
  auto part = [&](const std::string& slot, const std::string& name, float x, float y, int w, int h,
                  const Sheet::Draw& draw) {
    // The drawing runs before Add returns, which is why the lambdas below may capture locals by
    // reference. The same width and height go to the cell and to the attachment, so a picture
    // keeps its painted size.
    sheet.Add(name, w, h, draw);
    parts.push_back({slot, name, x, y, static_cast<float>(w), static_cast<float>(h)});
  };
  part("shadow", "shadow", 0, 2, 100, 24,
       [](Paint& p, float x, float y, float w, float h) { p.RoundRect(x, y, w, h, h / 2, Color(0, 0, 0, 0.22f)); });
  part("head", "head", 0, 50, 92, 100, [&](Paint& p, float x, float y, float w, float h) { Head(p, x, y, w, h, l); });
  part("body", "body", 0, 46, 66, 96,
       [&](Paint& p, float x, float y, float w, float h) { p.RoundRect(x + 2, y, w - 4, h, 18, l.skin); });
  // Bare limbs in skin colour, which sleeves and trousers later cover. The offset is about half of
  // the height (-50 for a leg of 100), so a limb hangs from its bone and swings about the joint.
  for (const char* side : {"l", "r"}) {
    part(std::string("arm_") + side, std::string("arm_") + side, 0, -36, 20, 76,
         [&](Paint& p, float x, float y, float w, float h) { Limb(p, x, y, w, h, l.skin, true, l.skin); });
    part(std::string("leg_") + side, std::string("leg_") + side, 0, -50, 24, 100,
         [&](Paint& p, float x, float y, float w, float h) { Limb(p, x, y, w, h, l.skin, false, l.skin); });
  }
  // Outfits: four of each item (the fourth is the one worn before any choice).
  for (int v = 0; v < 4; ++v) {
    std::string n = std::to_string(v);
    Color top = l.tops[static_cast<size_t>(v)];
    // A gown is 34 taller and placed 18 lower, about half the difference, so it grows downwards
    // while the neckline stays almost where it was.
    part("top", "top_" + n, 0, l.gown ? 30 : 48, 78, l.gown ? 134 : 100,
         [&, v, top](Paint& p, float x, float y, float w, float h) { Top(p, x, y, w, h, top, v, l.gown); });
    // Sleeves are separate parts in the top's colour because they move with the arm bones while
    // the top follows the body. An outfit change therefore has to switch three slots together.
    part("sleeve_l", "sleeve_l_" + n, 0, -22, 26, 52,
         [top](Paint& p, float x, float y, float w, float h) { Sleeve(p, x, y, w, h, top); });
    part("sleeve_r", "sleeve_r_" + n, 0, -22, 26, 52,
         [top](Paint& p, float x, float y, float w, float h) { Sleeve(p, x, y, w, h, top); });
    Color bottom = l.bottoms[static_cast<size_t>(v)];
    // Trousers are one part per leg so they follow the stride; a skirt is a single part on the
    // body.
    if (l.trousers) {
      part("trousers_l", "trousers_l_" + n, 0, -44, 28, 92,
           [bottom, v](Paint& p, float x, float y, float w, float h) { Trouser(p, x, y, w, h, bottom, v); });
      part("trousers_r", "trousers_r_" + n, 0, -44, 28, 92,
           [bottom, v](Paint& p, float x, float y, float w, float h) { Trouser(p, x, y, w, h, bottom, v); });
    } else {
      part("skirt", "skirt_" + n, 0, -16, 100, l.gown ? 86 : 64,
           [bottom, v](Paint& p, float x, float y, float w, float h) { Skirt(p, x, y, w, h, bottom, v); });
    }
    Color shoe = l.shoes[static_cast<size_t>(v)];
    bool boots = chapter == 103;
    // Chapter 102 has one pair of shoes for all outfits, so it is painted once under the name
    // "base" and not with a number. `setup` below must return the same name.
    if (chapter != 102 || v == 0) {
      std::string sn = chapter == 102 ? std::string("base") : n;
      part("shoes_l", "shoes_l_" + sn, -5, -98, 40, boots ? 30 : 20,
           [shoe, boots](Paint& p, float x, float y, float w, float h) { Shoe(p, x, y, w, h, shoe, true, boots); });
      part("shoes_r", "shoes_r_" + sn, 5, -98, 40, boots ? 30 : 20,
           [shoe, boots](Paint& p, float x, float y, float w, float h) { Shoe(p, x, y, w, h, shoe, false, boots); });
    }
    if (chapter == 101 || v == 0) {
      std::string hn = chapter == 101 ? n : std::string("base");
      // Long hair needs a taller cell, placed lower, to reach the shoulders.
      part("hair", "hair_" + hn, 0, l.hairStyle == 1 ? 58 : 78, 104, l.hairStyle == 1 ? 112 : 84,
           [&, v](Paint& p, float x, float y, float w, float h) {
             // `v` is the outfit number, and for chapter 101 it selects both the colour and the
             // cut. The other chapters come here once, with v at 0 and their own hair colour.
             Hair(p, x, y, w, h, chapter == 101 ? l.hats[static_cast<size_t>(v)] : l.hair, l.hairStyle, v);
           });
    }
    // Stops at three because the hat list has three entries; the starting outfit goes without a
    // hat.
    if (chapter != 101 && v < 3) {
      Color hat = l.hats[static_cast<size_t>(v)];
      part("hat", "hat_" + n, 0, 108, 100, 56,
           [hat, chapter, v](Paint& p, float x, float y, float w, float h) { Hat(p, x, y, w, h, hat, chapter, v); });
    }
  }
  // The dirt the tasks clean.
  if (chapter == 101) {
    // Slot and picture have different names here, and so do face_dirt and face_dirt_1 below. Code
    // that shows this part needs the slot for the place and the part's name for the picture.
    part("huzi_01_2", "huzi_01", 0, 20, 70, 40, [](Paint& p, float x, float y, float w, float h) {
      p.RoundRect(x + 4, y + 8, w - 8, h - 10, 16, Color::Hex(0x5A3A22));
      p.RoundRect(x + w * 0.35f, y + h * 0.3f, w * 0.3f, 8, 4, Color::Hex(0xC0504D));
    });
    part("face_dirt", "face_dirt_1", 22, 40, 40, 24, [](Paint& p, float x, float y, float w, float h) {
      p.Circle(x + 12, y + 12, 9, Color(0.35f, 0.3f, 0.25f, 0.6f));
      p.Circle(x + 26, y + 14, 7, Color(0.35f, 0.3f, 0.25f, 0.5f));
    });
  } else {
    part("dust_01", "dust_01", 0, 52, 72, 84, [](Paint& p, float x, float y, float w, float h) {
      // The remainders scatter the spots without random numbers, so the dust is the same in every
      // run. Spot 3 lies at 12 + 69 % 50 = 31 across and 12 + 93 % 60 = 45 down, and the radii go
      // through 8, 10 and 12.
      for (int i = 0; i < 6; ++i)
        p.Circle(x + 12 + (i * 23) % 50, y + 12 + (i * 31) % 60, 8 + i % 3 * 2, Color(0.4f, 0.38f, 0.35f, 0.55f));
    });
  }
  auto atlas = sheet.Finish("role" + std::to_string(chapter) + ".png");

  Json j;
  j["name"] = "role" + std::to_string(chapter);
  // Parents come before their children, and positions are relative to the parent. With the hip at
  // 104 above the root, legs 100 long end just above the root's height, where the shadow lies.
  j["bones"] = Json::array({{{"name", "root"}},
                            {{"name", "hip"}, {"parent", "root"}, {"y", 104}},
                            {{"name", "leg_l"}, {"parent", "hip"}, {"x", -13}},
                            {{"name", "leg_r"}, {"parent", "hip"}, {"x", 13}},
                            {{"name", "body"}, {"parent", "hip"}},
                            {{"name", "head"}, {"parent", "body"}, {"y", 94}},
                            {{"name", "arm_l"}, {"parent", "body"}, {"x", -36}, {"y", 86}},
                            {{"name", "arm_r"}, {"parent", "body"}, {"x", 36}, {"y", 86}}});
  // Clothes hang on the bone of the limb they cover, so the animations need no keys for them. A
  // slot missing from this table would get an empty bone name from the lookup below.
  std::map<std::string, std::string> boneOf = {
      {"shadow", "root"},      {"leg_l", "leg_l"},    {"leg_r", "leg_r"},    {"trousers_l", "leg_l"},
      {"trousers_r", "leg_r"}, {"shoes_l", "leg_l"},  {"shoes_r", "leg_r"},  {"body", "body"},
      {"skirt", "body"},       {"top", "body"},       {"dust_01", "body"},   {"arm_l", "arm_l"},
      {"sleeve_l", "arm_l"},   {"arm_r", "arm_r"},    {"sleeve_r", "arm_r"}, {"head", "head"},
      {"face_dirt", "head"},   {"huzi_01_2", "head"}, {"hair", "head"},      {"hat", "head"}};
  // Slots are drawn in this order, from back to front. A part whose slot is not listed never
  // reaches the JSON, so a new slot needs an entry both here and in boneOf.
  const char* order[] = {"shadow",   "leg_l", "leg_r",     "trousers_l", "trousers_r", "shoes_l",  "shoes_r",
                         "body",     "skirt", "top",       "dust_01",    "arm_l",      "sleeve_l", "arm_r",
                         "sleeve_r", "head",  "face_dirt", "huzi_01_2",  "hair",       "hat"};
  // Gives the picture a slot shows at the start, or "" for a slot that starts empty. The result
  // must be the name of a painted part: in chapter 101 trousers_l falls through to the last line
  // and gives "trousers_l_3", the starting outfit.
  auto setup = [&](const std::string& slot) -> std::string {
    if (slot == "shadow" || slot == "head" || slot == "body" || slot.rfind("arm_", 0) == 0 ||
        slot.rfind("leg_", 0) == 0)
      return slot;
    // The dirt and the hat exist as attachments but stay hidden until something shows them.
    if (slot == "huzi_01_2" || slot == "face_dirt" || slot == "dust_01" || slot == "hat") return "";
    if (chapter == 102 && (slot == "shoes_l" || slot == "shoes_r" || slot == "hair")) return slot + "_base";
    if (chapter == 103 && slot == "hair") return "hair_base";
    return slot + "_3";
  };
  Json slots = Json::array();
  Json attachments = Json::object();
  for (const char* s : order) {
    bool used = false;
    for (const Part& p : parts)
      if (p.slot == s) {
        used = true;
        attachments[s][p.name] = {{"x", p.x}, {"y", p.y}, {"width", p.w}, {"height", p.h}};
      }
    // Leaves out slots this chapter has no parts for, such as trousers in chapters 102 and 103.
    if (!used) continue;
    Json slot = {{"name", s}, {"bone", boneOf[s]}};
    std::string a = setup(s);
    // Without this key the slot starts with nothing in it, though its attachments can still be set
    // later.
    if (!a.empty()) slot["attachment"] = a;
    slots.push_back(slot);
  }
  j["slots"] = slots;
  // All outfits live in one skin, so clothes change slot by slot and can be combined freely.
  j["skins"] = Json::array({{{"name", "default"}, {"attachments", attachments}}});
  j["animations"] = CharacterAnimations(chapter);
  Built b;
  b.json = j.dump();
  std::string err;
  b.data = engine::SkeletonData::FromJson(b.json, &err, atlas);
  // On failure the log is the only sign: the result still goes back with null data, and Character
  // stores it, so later calls return null without trying again.
  if (!b.data) engine::Log::Error("character " + std::to_string(chapter) + ": " + err);
  return b;
}

// ---- robots ----

Built BuildRobot(int order) {
  Sheet sheet(256);
  Json slots = Json::array(), attachments = Json::object(), anims = Json::object();
  // For robots the slot, its picture and its attachment share one name, because nothing is
  // exchanged. Slots are listed as they are added, so the calls below must go from the rearmost
  // part to the front one.
  auto part = [&](const std::string& slot, const std::string& bone, float x, float y, int w, int h,
                  const Sheet::Draw& draw) {
    sheet.Add(slot, w, h, draw);
    slots.push_back({{"name", slot}, {"bone", bone}, {"attachment", slot}});
    attachments[slot][slot] = {{"x", x}, {"y", y}, {"width", w}, {"height", h}};
  };
  Json bones = Json::array({{{"name", "root"}}, {{"name", "body"}, {"parent", "root"}, {"y", 20}}});
  if (order == 1) {  // a little tank with a spinning brush
    // The brush hangs on the root and not on the body, so it turns in place while the body bobs.
    bones.push_back({{"name", "brush"}, {"parent", "root"}, {"x", 46}, {"y", 10}});
    part("tread", "root", 0, 12, 96, 26, [](Paint& p, float x, float y, float w, float h) {
      p.RoundRect(x, y, w, h, h / 2, Hex(0x455A64));
      for (int i = 0; i < 4; ++i) p.Circle(x + 14 + i * 22, y + h / 2, 8, Hex(0x90A4AE));
    });
    part("body", "body", 0, 22, 80, 44, [](Paint& p, float x, float y, float w, float h) {
      p.RoundRect(x, y + 8, w, h - 8, 10, Hex(0x66BB6A));
      p.Circle(x + w / 2, y + 14, 14, Hex(0x43A047));
      p.Circle(x + w * 0.3f, y + h * 0.6f, 5, Color::white());
      p.Circle(x + w * 0.7f, y + h * 0.6f, 5, Color::white());
    });
    part("brush", "brush", 0, 0, 34, 34, [](Paint& p, float x, float y, float w, float h) {
      p.Circle(x + w / 2, y + h / 2, w / 2 - 1, Hex(0xFFCA28));
      p.Rect(x + w / 2 - 1.5f, y + 2, 3, h - 4, Hex(0x8D6E63));
      p.Rect(x + 2, y + h / 2 - 1.5f, w - 4, 3, Hex(0x8D6E63));
    });
    // The brush makes one full turn, so it ends looking as it began and the loop shows no break.
    anims["坦克扫地"] = {{"duration", 0.6f},
                         {"bones",
                          {{"brush", {{"rotate", Rot({{0, 0}, {0.3f, -180}, {0.6f, -360}})}}},
                           {"body", {{"translate", Tr({{0, 0, 0}, {0.3f, 0, 3}, {0.6f, 0, 0}})}}}}}};
  } else if (order == 2) {  // a ladybug with fluttering wings
    // The wings are children of the body and rise with it; their own keys only spread them in
    // opposite directions.
    bones.push_back({{"name", "wing_l"}, {"parent", "body"}, {"x", -4}, {"y", 12}});
    bones.push_back({{"name", "wing_r"}, {"parent", "body"}, {"x", 4}, {"y", 12}});
    part("legs", "root", 0, 8, 84, 20, [](Paint& p, float x, float y, float w, float h) {
      for (int i = 0; i < 3; ++i) p.RoundRect(x + 8 + i * 26, y, 8, h, 4, Hex(0x212121));
    });
    part("body", "body", 0, 14, 88, 60, [](Paint& p, float x, float y, float w, float h) {
      p.RoundRect(x + 4, y + 8, w - 8, h - 8, 26, Hex(0x212121));
      p.Circle(x + 16, y + h * 0.55f, 14, Hex(0x212121));
    });
    // Both wings use this drawing as it is, so the spots are not mirrored. The parts are told
    // apart by their offsets of -20 and 20.
    auto wing = [](Paint& p, float x, float y, float w, float h) {
      p.RoundRect(x, y, w, h, h * 0.45f, Hex(0xE53935));
      p.Circle(x + w * 0.35f, y + h * 0.35f, 6, Hex(0x212121));
      p.Circle(x + w * 0.65f, y + h * 0.65f, 7, Hex(0x212121));
    };
    part("wing_l", "wing_l", -20, 6, 44, 50, wing);
    part("wing_r", "wing_r", 20, 6, 44, 50, wing);
    anims["瓢虫扫地"] = {{"duration", 0.5f},
                         {"bones",
                          {{"wing_l", {{"rotate", Rot({{0, 0}, {0.25f, 14}, {0.5f, 0}})}}},
                           {"wing_r", {{"rotate", Rot({{0, 0}, {0.25f, -14}, {0.5f, 0}})}}},
                           {"body", {{"translate", Tr({{0, 0, 0}, {0.25f, 0, 2}, {0.5f, 0, 0}})}}}}}};
  } else if (order == 3) {  // a small ship that takes off and hovers
    bones.push_back({{"name", "flame"}, {"parent", "body"}, {"y", -8}});
    // Added before the body so that the hull covers the upper end of the flame.
    part("flame", "flame", 0, -10, 30, 34, [](Paint& p, float x, float y, float w, float h) {
      p.Polygon({{x + 2, y}, {x + w - 2, y}, {x + w / 2, y + h}}, Hex(0xFF9800));
      p.Polygon({{x + 8, y}, {x + w - 8, y}, {x + w / 2, y + h * 0.6f}}, Hex(0xFFEB3B));
    });
    part("body", "body", 0, 24, 100, 56, [](Paint& p, float x, float y, float w, float h) {
      p.RoundRect(x, y + h * 0.4f, w, h * 0.5f, h * 0.25f, Hex(0x78909C));
      p.Circle(x + w / 2, y + h * 0.42f, h * 0.36f, Hex(0x81D4FA));
      for (int i = 0; i < 3; ++i) p.Circle(x + 22 + i * 28, y + h * 0.66f, 5, Hex(0xFFEB3B));
    });
    // Take-off lifts the root from 0 to 56 and grows the flame to 1.1. The hover animation starts
    // from exactly these values, so it can follow without a jump.
    anims["qifei飞船01"] = {{"duration", 1.2f},
                            {"bones",
                             {{"root", {{"translate", Tr({{0, 0, 0}, {1.2f, 0, 56}})}}},
                              {"flame", {{"scale", Tr({{0, 0.3f, 0.3f}, {1.2f, 1.1f, 1.1f}})}}}}}};
    anims["xunhuan飞船02"] = {
        {"duration", 1.0f},
        {"bones",
         {{"root", {{"translate", Tr({{0, 0, 56}, {0.5f, 0, 64}, {1.0f, 0, 56}})}}},
          {"flame", {{"scale", Tr({{0, 1.1f, 1.1f}, {0.5f, 0.8f, 0.9f}, {1.0f, 1.1f, 1.1f}})}}}}}};
  } else {
    // An unknown number gives an empty result before the atlas is made or anything is parsed.
    return {};
  }
  auto atlas = sheet.Finish("robot" + std::to_string(order) + ".png");
  Json j = {{"name", "robot" + std::to_string(order)},
            {"bones", bones},
            {"slots", slots},
            {"skins", Json::array({{{"name", "default"}, {"attachments", attachments}}})},
            {"animations", anims}};
  Built b;
  b.json = j.dump();
  std::string err;
  b.data = engine::SkeletonData::FromJson(b.json, &err, atlas);
  if (!b.data) engine::Log::Error("robot " + std::to_string(order) + ": " + err);
  return b;
}

// Finished skeletons by chapter and by robot number, kept as a service of the current engine, so
// callers share one skeleton and one painted sheet for each.
struct Cache {
  std::map<int, Built> characters, robots;
};

}  // namespace

std::shared_ptr<const engine::SkeletonData> Character(int chapter) {
  // Keeps out chapters that LookOf has no colours for.
  if (chapter < 101 || chapter > 103) return nullptr;
  auto& c = engine::Engine::Current()->Service<Cache>().characters;
  auto it = c.find(chapter);
  // The search comes first because the argument of emplace is evaluated in any case; without it
  // each call would paint and parse the character again.
  if (it == c.end()) it = c.emplace(chapter, BuildCharacter(chapter)).first;
  return it->second.data;
}

std::string CharacterJson(int chapter) {
  // This call also fills the cache, so the lookup below finds a finished entry and doesn't create
  // an empty one. A character whose skeleton failed to parse gives "" too.
  if (!Character(chapter)) return "";
  return engine::Engine::Current()->Service<Cache>().characters[chapter].json;
}

std::shared_ptr<const engine::SkeletonData> Robot(int order) {
  // The bounds match the three branches of BuildRobot, so a further robot needs both changed.
  if (order < 1 || order > 3) return nullptr;
  auto& c = engine::Engine::Current()->Service<Cache>().robots;
  auto it = c.find(order);
  if (it == c.end()) it = c.emplace(order, BuildRobot(order)).first;
  return it->second.data;
}

std::string CharacterTemplate(int chapter) {
  std::string c = std::to_string(chapter);
  // Chapter 101 gives "101/role101" and 102 gives "Chapter102/Prefabs/role102.prefab". The number
  // isn't checked, so an unknown chapter also gets a path of the second form.
  return chapter == 101 ? "101/role" + c : "Chapter" + c + "/Prefabs/role" + c + ".prefab";
}

}  // namespace RoleArt
