/*
 * Draws simple sprites pixel by pixel into new textures. `Shade` visits the pixels, the shape code
 * turns a distance to the edge into coverage from 0 to 1, and `Over` blends the colour in by that
 * coverage, which gives smooth edges. Text icons take their coverage from SDL_ttf instead, through
 * the shared font library. `RegisterDefaults` hands the sprite registry factories that call these
 * functions.
 */
#include "engine/render/placeholder_art.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>

#include "engine/render/font.h"
#include "engine/render/sprite_registry.h"

namespace engine::PlaceholderArt {

namespace {

// Signed distance from p to a rounded box centred at the origin with half size `half` and corner r.
float RoundBoxDistance(float px, float py, float hx, float hy, float r) {
  // The box is shrunk by the corner radius, the distance to that smaller box is measured, and the
  // radius is taken off again. The result is negative inside: with half sizes 10 and r 4, the
  // point (10, 0) gives 4 - 4 = 0, the centre -6 - 4 = -10.
  float qx = std::fabs(px) - (hx - r), qy = std::fabs(py) - (hy - r);
  float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// Straight-alpha "over" of `src` onto the pixel.
void Over(uint8_t* p, Color c, float coverage) {
  float sa = Mathf::Clamp01(c.a * coverage);
  // Besides saving work, this keeps `oa` above zero for the division in `mix`.
  if (sa <= 0) return;
  float da = p[3] / 255.f;
  float oa = sa + da * (1 - sa);
  // Colours are weighted by alpha and divided by the result's alpha, so an edge does not darken
  // over an empty pixel: white at half coverage stays 255 with alpha 128.
  auto mix = [&](uint8_t d, float s) {
    return static_cast<uint8_t>(Mathf::Clamp01((s * sa + d / 255.f * da * (1 - sa)) / oa) * 255.f + 0.5f);
  };
  p[0] = mix(p[0], c.r);
  p[1] = mix(p[1], c.g);
  p[2] = mix(p[2], c.b);
  p[3] = static_cast<uint8_t>(oa * 255.f + 0.5f);
}

// Calls `colourAt` with the column, the row and a pointer to the pixel's four bytes, starting at
// the first row in memory.
template <class F>
void Shade(Texture& t, F&& colourAt) {
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) colourAt(x, y, t.pixels() + (static_cast<size_t>(y) * t.width() + x) * 4);
}

void FillRoundBox(Texture& t, int radius, Color fill, Color outline, int outlineWidth) {
  float hx = t.width() / 2.f, hy = t.height() / 2.f;
  // A radius above half the shorter side is cut to that half, where the corners meet.
  float r = std::min<float>(radius, std::min(hx, hy));
  Shade(t, [&](int x, int y, uint8_t* p) {
    // Measured at the pixel's centre, hence the added half.
    float d = RoundBoxDistance(x + 0.5f - hx, y + 0.5f - hy, hx, hy, r);
    // The edge fades over one pixel: a distance of -0.5 or less is fully covered, 0 is half
    // covered, 0.5 or more is empty.
    float outer = Mathf::Clamp01(0.5f - d);
    if (outlineWidth > 0 && outline.a > 0) {
      Over(p, outline, outer);
      // Adding the width moves the edge inwards. With width 4, a pixel 2 inside has -2 + 4 = 2 and
      // gets no fill, while one 6 inside has -2 and is filled.
      float inner = Mathf::Clamp01(0.5f - (d + outlineWidth));
      Over(p, fill, inner);
    } else {
      Over(p, fill, outer);
    }
  });
}

}  // namespace

std::shared_ptr<Sprite> RoundedRect(int width, int height, int radius, Color fill, Color outline, int outlineWidth) {
  auto t = Texture::Create(width, height);
  FillRoundBox(*t, radius, fill, outline, outlineWidth);
  // The stretch border takes in corner and outline, so neither is distorted: radius 28 plus
  // outline 4 gives 32 on a 96 pixel button. The half-size limit leaves at least two pixels in the
  // middle to stretch.
  float b = static_cast<float>(std::min({radius + outlineWidth, width / 2 - 1, height / 2 - 1}));
  // Sides below two pixels would give a negative border.
  b = std::max(b, 0.f);
  return Sprite::Create(t, 100.f, SpriteBorder{b, b, b, b});
}

std::shared_ptr<Sprite> Circle(int diameter, Color fill, Color outline, int outlineWidth) {
  auto t = Texture::Create(diameter, diameter);
  FillRoundBox(*t, diameter / 2, fill, outline, outlineWidth);
  return Sprite::Create(t);
}

std::shared_ptr<Sprite> Ring(int diameter, int thickness, Color color) {
  auto t = Texture::Create(diameter, diameter);
  float c = diameter / 2.f;
  Shade(*t, [&](int x, int y, uint8_t* p) {
    float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
    // The first factor fades the outer edge and the second the inner one. For diameter 128 and
    // thickness 10 these lie at 64 and 54: a pixel 60 from the centre is full, one at 50 is empty.
    float cover = Mathf::Clamp01(0.5f - (d - c)) * Mathf::Clamp01(0.5f + (d - (c - thickness)));
    Over(p, color, cover);
  });
  return Sprite::Create(t);
}

std::shared_ptr<Sprite> Gradient(int width, int height, Color top, Color bottom, int radius) {
  auto t = Texture::Create(width, height);
  float hx = width / 2.f, hy = height / 2.f;
  float r = std::min<float>(radius, std::min(hx, hy));
  Shade(*t, [&](int x, int y, uint8_t* p) {
    // Dividing by `height - 1` makes the last row exactly `bottom`; a single row takes `top` and
    // avoids dividing by zero.
    float k = height > 1 ? static_cast<float>(y) / (height - 1) : 0.f;  // rows from the top
    float cover = radius > 0 ? Mathf::Clamp01(0.5f - RoundBoxDistance(x + 0.5f - hx, y + 0.5f - hy, hx, hy, r)) : 1.f;
    Over(p, Color::Lerp(top, bottom, k), cover);
  });
  return Sprite::Create(t);
}

std::shared_ptr<Sprite> TextIcon(const std::string& label, int size, Color fg, Color bg) {
  auto t = Texture::Create(size, size);
  if (bg.a > 0) FillRoundBox(*t, size / 2, bg, Color::clear(), 0);
  FontLibrary& lib = FontLibrary::Current();
  auto font = lib.DefaultFont();
  // Text height is 45 percent of the icon, in whole pixels and at least 4: size 64 gives 28.
  FontFace* face = lib.Face(*font, std::max(4, size * 45 / 100), FontStyle::Bold);
  // Only the font's first file is used here, with no fallback per character. If it did not open,
  // the icon keeps its background and has no text.
  if (TTF_Font* f = lib.Select(face, 0)) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, label.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) {
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      if (argb) {
        // Text larger than the icon gives negative offsets and is cropped evenly: 80 wide on 64
        // gives -8, so 8 columns are lost on each side.
        int ox = (size - argb->w) / 2, oy = (size - argb->h) / 2;
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y)
          for (int x = 0; x < argb->w; ++x) {
            int tx = ox + x, ty = oy + y;
            if (tx < 0 || ty < 0 || tx >= size || ty >= size) continue;
            uint32_t px = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(y) * argb->pitch)[x];
            // The text was rendered white, so only its alpha is used, as coverage for `fg`.
            Over(t->pixels() + (static_cast<size_t>(ty) * size + tx) * 4, fg, (px >> 24) / 255.f);
          }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
      }
      SDL_FreeSurface(s);
    }
  }
  return Sprite::Create(t);
}

void RegisterDefaults(SpriteRegistry& reg) {
  struct Btn {
    const char* name;
    uint32_t rgb;
  };
  static constexpr Btn kButtons[] = {{"btn_green", 0x4CBB5E}, {"btn_blue", 0x3C8CE7}, {"btn_yellow", 0xF2B33D},
                                     {"btn_red", 0xE5534B},   {"btn_grey", 0x9AA0A6}, {"btn_purple", 0x8E6CEF}};
  for (const Btn& b : kButtons) {
    Color c = Color::Hex(b.rgb);
    // The colour is captured by value, so the factory does not depend on this loop when it is
    // called.
    reg.RegisterFactory(std::string("Atlas/Common/") + b.name, [c] {
      Color edge = {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, 1};
      return RoundedRect(96, 96, 28, c, edge, 4);
    });
  }
  reg.RegisterFactory("Atlas/Common/white", [] { return RoundedRect(8, 8, 0, Color::white()); });
  reg.RegisterFactory("Atlas/Common/panel",
                      [] { return RoundedRect(96, 96, 32, Color::Hex(0xFFF8EE), Color::Hex(0xE2D3BC), 3); });
  reg.RegisterFactory("Atlas/Common/panel_dark",
                      [] { return RoundedRect(96, 96, 32, Color::Hex(0x2B2D42), Color::Hex(0x1B1C2B), 3); });
  reg.RegisterFactory("Atlas/Common/frame", [] { return RoundedRect(64, 64, 16, Color::clear(), Color::white(), 4); });
  reg.RegisterFactory("Atlas/Common/circle", [] { return Circle(128, Color::white()); });
  reg.RegisterFactory("Atlas/Common/ring", [] { return Ring(128, 10, Color::white()); });
  // Black fading from clear at the top to 0.6 alpha at the bottom. All columns are alike, so a
  // narrow texture is enough.
  reg.RegisterFactory("Atlas/Common/shade", [] { return Gradient(8, 128, Color{0, 0, 0, 0}, Color{0, 0, 0, 0.6f}); });
}

}  // namespace engine::PlaceholderArt
