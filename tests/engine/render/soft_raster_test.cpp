// The own rect rasteriser against the software renderer it stands in for: same pixels covered, same
// colours within rounding.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "engine/render/render_device.h"

using namespace engine;

namespace {

struct Frame {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<RenderDevice> device;
  Frame(int w, int h, bool own) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SoftTarget t;
    if (own) t = {static_cast<uint32_t*>(surface->pixels), w, h, surface->pitch};
    device = std::make_unique<RenderDevice>(renderer, t);
  }
  ~Frame() {
    device.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // Clears to (r, g, b) and draws `list` through the device.
  void ClearAndDraw(const DrawList& list, uint8_t r, uint8_t g, uint8_t b) {
    SDL_SetRenderDrawColor(renderer, r, g, b, 255);
    SDL_RenderClear(renderer);
    device->Draw(list);
    SDL_RenderFlush(renderer);
  }
  uint32_t At(int x, int y) const {
    return static_cast<const uint32_t*>(surface->pixels)[static_cast<size_t>(y) * surface->pitch / 4 + x];
  }
};

// Largest channel difference between two ARGB pixels.
int Diff(uint32_t p, uint32_t q) {
  int m = 0;
  for (int s = 0; s < 32; s += 8)
    m = std::max(m, std::abs(static_cast<int>(p >> s & 0xFF) - static_cast<int>(q >> s & 0xFF)));
  return m;
}

struct Case {
  const char* name;
  FilterMode filter;
  bool smooth;    // a gradient texture (bilinear weights then differ by rounding only)
  int tolerance;  // largest channel difference allowed (bilinear weights round differently)
};

class SoftRasterMatchesRenderer : public ::testing::TestWithParam<Case> {};

TEST_P(SoftRasterMatchesRenderer, RandomRectsCoverTheSamePixelsInTheSameColours) {
  const Case c = GetParam();
  const int W = 160, H = 120;
  std::mt19937 rng(1234);
  auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };

  auto tex = Texture::Create(24, 16);
  tex->filterMode = c.filter;
  for (int y = 0; y < tex->height(); ++y)
    for (int x = 0; x < tex->width(); ++x) {
      if (c.smooth)
        tex->SetPixel(x, y,
                      Color32(static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 15), 200,
                              static_cast<uint8_t>(x < 4 ? 255 : 120 + x * 5)));
      else
        tex->SetPixel(x, y,
                      Color32(static_cast<uint8_t>(uni(0, 255)), static_cast<uint8_t>(uni(0, 255)),
                              static_cast<uint8_t>(uni(0, 255)), static_cast<uint8_t>(uni(0, 3) * 85)));
    }
  tex->MarkDirty();

  DrawList list;
  for (int i = 0; i < 60; ++i) {
    ClipRect clip;
    if (uni(0, 2) == 0) clip = {uni(-10, 80), uni(-10, 60), uni(1, 120), uni(1, 90), true};
    bool filled = uni(0, 3) == 0;
    int sx = uni(0, 20), sy = uni(0, 12);
    int sw = uni(1, tex->width() - sx), sh = uni(1, tex->height() - sy);
    float dw = uni(0, 4) == 0 ? static_cast<float>(sw) + real(0, 0.9f) : real(0.5f, 150),
          dh = uni(0, 4) == 0 ? static_cast<float>(sh) : real(0.5f, 110);
    auto a = static_cast<uint8_t>(uni(0, 2) == 0 ? 255 : uni(0, 255));
    auto r = static_cast<uint8_t>(uni(0, 1) ? 255 : uni(0, 255));
    list.AddRect(filled ? nullptr : tex.get(), clip, real(-40, 150), real(-40, 110), dw, dh, sx, sy, sw, sh, r,
                 static_cast<uint8_t>(uni(0, 1) ? 255 : uni(0, 255)), static_cast<uint8_t>(uni(0, 255)), a);
  }
  // A triangle between rects goes to the renderer and must land in order.
  uint32_t base = list.Begin(nullptr, {});
  list.vertices.push_back({10, 10, 255, 0, 0, 200, 0, 0});
  list.vertices.push_back({150, 20, 0, 255, 0, 200, 0, 0});
  list.vertices.push_back({60, 110, 0, 0, 255, 200, 0, 0});
  for (uint32_t k = 0; k < 3; ++k) list.AddIndex(base + k);
  list.AddRect(tex.get(), {}, 30, 30, 70, 50, 0, 0, tex->width(), tex->height(), 255, 255, 255, 180);

  // Each rect alone names the first that differs; then the whole list, triangle included.
  auto compare = [&](const DrawList& l, const std::string& what) {
    Frame own(W, H, true), sdl(W, H, false);
    for (Frame* f : {&own, &sdl}) f->ClearAndDraw(l, 20, 40, 60);
    // Drawn again over itself: the kept stretches are reused.
    for (Frame* f : {&own, &sdl}) {
      f->device->Draw(l);
      SDL_RenderFlush(f->renderer);
    }
    int worst = 0, off = 0, fx = -1, fy = -1;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        int d = Diff(own.At(x, y), sdl.At(x, y));
        worst = std::max(worst, d);
        if (d > c.tolerance && off++ == 0) fx = x, fy = y;
      }
    EXPECT_EQ(off, 0) << c.name << ", " << what << ": " << off << " pixels differ by more than " << c.tolerance
                      << " (worst " << worst << "; first at " << fx << "," << fy << ": " << std::hex << own.At(fx, fy)
                      << " vs " << sdl.At(fx, fy) << std::dec << ")";
    return off == 0;
  };
  for (size_t i = 0; i + 1 < list.commands.size(); ++i) {
    const DrawCmd& k = list.commands[i];
    DrawList one;
    one.commands.push_back(k);
    if (!compare(one, "rect " + std::to_string(i) + " (" + (k.texture ? "copy" : "fill") + " dst " +
                          std::to_string(k.dx) + "," + std::to_string(k.dy) + " " + std::to_string(k.dw) + "x" +
                          std::to_string(k.dh) + " src " + std::to_string(k.sx) + "," + std::to_string(k.sy) + " " +
                          std::to_string(k.sw) + "x" + std::to_string(k.sh) + " clip " +
                          (k.clip.enabled ? std::to_string(k.clip.x) + "," + std::to_string(k.clip.y) + " " +
                                                std::to_string(k.clip.w) + "x" + std::to_string(k.clip.h)
                                          : std::string("none")) +
                          " tint " + std::to_string(k.r) + "," + std::to_string(k.g) + "," + std::to_string(k.b) + "," +
                          std::to_string(k.a) + ")"))
      break;
  }
  compare(list, "the whole list");
}

// Mirrored copies at whole pixels, as a mirrored image emits them: the rasteriser draws those of
// opaque textures and unscaled ones of whole textures, and they match the renderer's mirrored copies (nearest
// exactly, bilinear within its rounding), under a tint or none, clipped, reaching past the frame and
// too large to keep.
TEST_P(SoftRasterMatchesRenderer, MirroredCopiesMatchTheRenderer) {
  const Case c = GetParam();
  const int W = 160, H = 120;
  std::mt19937 rng(99);
  auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto tex = Texture::Create(24, 16);
  tex->filterMode = c.filter;
  for (int y = 0; y < tex->height(); ++y)
    for (int x = 0; x < tex->width(); ++x)
      tex->SetPixel(x, y,
                    c.smooth ? Color32(static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 15), 200,
                                       static_cast<uint8_t>(x < 4 ? 255 : 120 + x * 5))
                             : Color32(static_cast<uint8_t>(uni(0, 255)), static_cast<uint8_t>(uni(0, 255)),
                                       static_cast<uint8_t>(uni(0, 255)), static_cast<uint8_t>(uni(0, 4) * 255 / 4)));
  tex->MarkDirty();
  auto opaque = Texture::Create(tex->width(), tex->height());
  opaque->filterMode = c.filter;
  for (int y = 0; y < tex->height(); ++y)
    for (int x = 0; x < tex->width(); ++x) {
      Color32 p = tex->GetPixel(x, y);
      p.a = 255;
      opaque->SetPixel(x, y, p);
    }
  opaque->MarkDirty();
  DrawList list;
  for (int i = 0; i < 80; ++i) {
    ClipRect clip;
    if (uni(0, 2) == 0) clip = {uni(-10, 80), uni(-10, 60), uni(1, 120), uni(1, 90), true};
    int sx = uni(0, 20), sy = uni(0, 12);
    int sw = uni(1, tex->width() - sx), sh = uni(1, tex->height() - sy);
    int dw = uni(0, 4) == 0 ? sw : uni(1, 200), dh = uni(0, 4) == 0 ? sh : uni(1, 150);
    const bool plain = uni(0, 1) == 0;
    auto tint = [&] { return static_cast<uint8_t>(plain || uni(0, 1) ? 255 : uni(0, 255)); };
    const uint8_t r = tint(), g = tint(), b = tint(), a = tint();
    const bool flipX = uni(0, 1) == 0;
    list.AddRect(uni(0, 1) ? opaque.get() : tex.get(), clip, static_cast<float>(uni(-60, 150)),
                 static_cast<float>(uni(-60, 110)), static_cast<float>(dw), static_cast<float>(dh), sx, sy, sw, sh, r,
                 g, b, a, flipX, !flipX);
  }
  // The whole translucent texture unscaled, across and down, inside the frame, past it and clipped.
  for (const float x : {5.f, -7.f, 150.f})
    for (const bool flipX : {true, false})
      list.AddRect(tex.get(), x == 5.f ? ClipRect{10, 0, 12, 100, true} : ClipRect{}, x, x == 150.f ? 110.f : 3.f, 24,
                   16, 0, 0, 24, 16, 255, 255, 255, flipX ? 255 : 140, flipX, !flipX);
  // Too large to keep as one stretch: drawn from a stretch of the part that shows.
  list.AddRect(opaque.get(), {}, -1000, -700, 1500, 1500, 2, 1, 20, 14, 255, 255, 255, 255, true, false);
  list.AddRect(opaque.get(), {}, -300, -1100, 1200, 1900, 0, 0, 24, 16, 255, 200, 255, 255, false, true);
  int drawn = 0;
  for (size_t i = 0; i < list.commands.size(); ++i) {
    DrawList one;
    one.commands.push_back(list.commands[i]);
    const DrawCmd& k = one.commands[0];
    const bool ours = k.texture == opaque.get() || (k.sx == 0 && k.sy == 0 && k.sw == tex->width() &&
                                                    k.sh == tex->height() && k.dw == k.sw && k.dh == k.sh);
    ASSERT_EQ(SoftRaster::Draws(k), ours) << "rect " << i;
    drawn += ours;
    Frame own(W, H, true), sdl(W, H, false);
    for (Frame* f : {&own, &sdl}) f->ClearAndDraw(one, 20, 40, 60);
    // Again over itself: from the kept stretch.
    for (Frame* f : {&own, &sdl}) {
      f->device->Draw(one);
      SDL_RenderFlush(f->renderer);
    }
    int worst = 0, off = 0, fx = -1, fy = -1;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const int d = Diff(own.At(x, y), sdl.At(x, y));
        worst = std::max(worst, d);
        if (d > c.tolerance && off++ == 0) fx = x, fy = y;
      }
    EXPECT_EQ(off, 0) << c.name << ", rect " << i << " (dst " << k.dx << "," << k.dy << " " << k.dw << "x" << k.dh
                      << " src " << k.sx << "," << k.sy << " " << k.sw << "x" << k.sh << " flip "
                      << (k.flipX ? "x" : "y") << " tint " << int{k.r} << "," << int{k.g} << "," << int{k.b} << ","
                      << int{k.a} << " clip " << k.clip.enabled << "): " << off << " pixels differ by more than "
                      << c.tolerance << " (worst " << worst << "; first at " << fx << "," << fy << ": " << std::hex
                      << own.At(std::max(fx, 0), std::max(fy, 0)) << " vs " << sdl.At(std::max(fx, 0), std::max(fy, 0))
                      << std::dec << ")";
    if (off) break;
  }
  EXPECT_GE(drawn, 30);
}

// A mirrored copy off whole pixels, or reaching outside its texture, is left to the renderer.
TEST(SoftRasterMirrored, CopiesOffWholePixelsOrOutsideTheTextureAreTheRenderers) {
  auto tex = Texture::Create(8, 8, {10, 20, 30, 255});
  DrawList list;
  list.AddRect(tex.get(), {}, 1.5f, 2, 10, 10, 0, 0, 8, 8, 255, 255, 255, 255, true, false);
  list.AddRect(tex.get(), {}, 1, 2, 10.25f, 10, 0, 0, 8, 8, 255, 255, 255, 255, false, true);
  list.AddRect(tex.get(), {}, 1, 2, 10, 10, 1, 0, 8, 8, 255, 255, 255, 255, true, false);
  list.AddRect(tex.get(), {}, 1, 2, 10, 10, -1, 0, 4, 8, 255, 255, 255, 255, true, false);
  for (const DrawCmd& k : list.commands) EXPECT_FALSE(SoftRaster::Draws(k));
  list.AddRect(tex.get(), {}, 1, 2, 10, 10, 0, 0, 8, 8, 255, 255, 255, 255, true, false);
  list.AddRect(tex.get(), {}, 1.5f, 2, 10, 10, 0, 0, 8, 8, 255, 255, 255, 255);
  list.AddRect(nullptr, {}, 1.5f, 2, 10, 10, 0, 0, 1, 1, 255, 255, 255, 255, true, false);
  for (size_t i = 4; i < list.commands.size(); ++i) EXPECT_TRUE(SoftRaster::Draws(list.commands[i])) << i;
}

// A kept stretch is dropped when its texture changes.
TEST(SoftRasterStretch, EditedTextureIsStretchedAnew) {
  auto tex = Texture::Create(4, 4, Color32(200, 10, 10, 255));
  tex->filterMode = FilterMode::Bilinear;
  Frame own(64, 64, true);
  DrawList list;
  list.AddRect(tex.get(), {}, 0, 0, 64, 64, 0, 0, 4, 4, 255, 255, 255, 255);
  own.device->Draw(list);
  EXPECT_EQ(own.At(30, 30), 0xFFC80A0Au);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, Color32(10, 200, 10, 255));
  tex->MarkDirty();
  own.device->Draw(list);
  EXPECT_EQ(own.At(30, 30), 0xFF0AC80Au);
  // Another texture of the same size and rect is not mistaken for it.
  auto other = Texture::Create(4, 4, Color32(10, 10, 200, 255));
  list.commands[0].texture = other.get();
  own.device->Draw(list);
  EXPECT_EQ(own.At(30, 30), 0xFF0A0AC8u);
}

// A stretch too large to keep whole keeps the part drawn, and only for that part.
TEST(SoftRasterStretch, HugeStretchMatchesTheRendererAsItMoves) {
  auto tex = Texture::Create(16, 16);
  tex->filterMode = FilterMode::Bilinear;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      tex->SetPixel(
          x, y,
          Color32(static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 90, static_cast<uint8_t>(60 + x * 12)));
  tex->MarkDirty();
  const int W = 160, H = 120;
  Frame own(W, H, true), sdl(W, H, false);
  for (float shift : {0.f, 0.f, 37.f, -12.f}) {
    DrawList list;
    // 1800 × 1500 texels of 4 bytes: past what is kept whole.
    list.AddRect(tex.get(), {}, -800 + shift, -700 + shift / 2, 1800, 1500, 0, 0, 16, 16, 255, 200, 255, 160);
    int worst = 0;
    for (Frame* f : {&own, &sdl}) f->ClearAndDraw(list, 20, 40, 60);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) worst = std::max(worst, Diff(own.At(x, y), sdl.At(x, y)));
    EXPECT_LE(worst, 2) << "shift " << shift;
  }
}

// An image scaling frame by frame is filtered straight into the frame rather than kept, once or
// twice drawn a frame, beside a still copy of the same texture: every frame has the pixels a
// rasteriser without history draws.
TEST(SoftRasterStretch, ScalingImageDrawsAsAFreshStretchEveryFrame) {
  auto tex = Texture::Create(8, 8);
  tex->filterMode = FilterMode::Bilinear;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      tex->SetPixel(x, y,
                    Color32(static_cast<uint8_t>(x * 30), 120, static_cast<uint8_t>(y * 30),
                            static_cast<uint8_t>(255 - (std::abs(x - 4) + std::abs(y - 4)) * 28)));
  tex->MarkDirty();
  const int W = 120, H = 100;
  Frame own(W, H, true);
  for (int twice = 0; twice < 2; ++twice)
    for (int f = 0; f < 12; ++f) {
      const float size = 30.f + 9.f * f;  // the last ones reach past the frame
      DrawList list;
      list.AddRect(tex.get(), {}, 5, 5, 40, 40, 0, 0, 8, 8, 255, 255, 255, 255);  // still, same texture
      list.AddRect(tex.get(), {}, 60 - size / 2, 50 - size / 2, size, size, 0, 0, 8, 8, 255, 255, 255, 200);
      if (twice) list.AddRect(tex.get(), {}, 60 - size / 2, 50 - size / 2, size, size, 0, 0, 8, 8, 255, 255, 255, 60);
      if (f == 11) list.AddRect(tex.get(), {}, 60 - size / 2, 50 - size / 2, size, size, 0, 0, 8, 8, 255, 255, 255, 90);
      Frame fresh(W, H, true);
      int worst = 0;
      for (Frame* fr : {&own, &fresh}) {
        fr->device->BeginFrame(Color32(20, 40, 60, 255));
        fr->device->Draw(list);
        fr->device->EndFrame();
      }
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) worst = std::max(worst, Diff(own.At(x, y), fresh.At(x, y)));
      EXPECT_EQ(worst, 0) << "frame " << f << (twice ? ", drawn twice" : "");
    }
}

// Smooth stretches stacked over each other (a background and overlapping tinted glows, as a play
// frame draws them) stay within the few levels one stretch may differ by: each stretch weighs and
// rounds its taps as the renderer does, so the blends' differences do not add up.
TEST(SoftRasterStretch, StackedSmoothStretchesStayCloseToTheRenderer) {
  auto back = Texture::Create(9, 16);
  back->filterMode = FilterMode::Bilinear;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 9; ++x)
      back->SetPixel(x, y, Color32(static_cast<uint8_t>(20 + y * 9), static_cast<uint8_t>(40 + x * 13), 150, 255));
  back->MarkDirty();
  auto glow = Texture::Create(32, 32);
  glow->filterMode = FilterMode::Bilinear;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float dx = (x - 15.5f) / 16.f, dy = (y - 15.5f) / 16.f, d = std::sqrt(dx * dx + dy * dy);
      const float a = std::max(0.f, 1.f - d);
      glow->SetPixel(x, y, Color32(255, 250, 240, static_cast<uint8_t>(a * a * 255.f)));
    }
  glow->MarkDirty();
  const int W = 180, H = 320;
  DrawList list;
  list.AddRect(back.get(), {}, 0, 0, W, H, 0, 0, 9, 16, 255, 255, 255, 255);
  const struct {
    float x, y, size;
    uint8_t r, g, b, a;
  } glows[] = {{10, 60, 150, 255, 120, 200, 242}, {30, 90, 130, 120, 200, 255, 230}, {-20, 40, 190, 255, 220, 120, 56},
               {50, 70, 111, 200, 255, 160, 242}, {5, 80, 157, 255, 255, 255, 200},  {25, 55, 141, 180, 140, 255, 250},
               {40, 100, 97, 255, 180, 90, 220}};
  for (const auto& g : glows) list.AddRect(glow.get(), {}, g.x, g.y, g.size, g.size, 0, 0, 32, 32, g.r, g.g, g.b, g.a);
  Frame own(W, H, true), sdl(W, H, false);
  for (Frame* f : {&own, &sdl}) f->ClearAndDraw(list, 0, 0, 0);
  int worst = 0, off = 0, fx = -1, fy = -1;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int d = Diff(own.At(x, y), sdl.At(x, y));
      worst = std::max(worst, d);
      if (d > 3 && off++ == 0) fx = x, fy = y;
    }
  EXPECT_EQ(off, 0) << off << " pixels differ by more than 3 levels (worst " << worst << ", first at " << fx << ","
                    << fy << ")";
}

// A frame whose last rect paints every pixel opaquely: what it hides (the clear, rects, a triangle)
// is not drawn, and the frame is the renderer's pixel for pixel; a cover that is not opaque, or does
// not reach every edge, hides nothing.
TEST(SoftRasterCover, AnOpaqueRectOverTheWholeFrameHidesWhatIsUnderIt) {
  const int W = 64, H = 48;
  auto opaque = Texture::Create(8, 8, Color32(30, 60, 90, 255));
  opaque->SetPixel(3, 4, Color32(250, 10, 10, 255));
  opaque->MarkDirty();
  auto holed = Texture::Create(8, 8, Color32(30, 60, 90, 255));
  holed->SetPixel(2, 2, Color32(0, 0, 0, 100));
  holed->MarkDirty();
  struct Cover {
    const char* what;
    Texture* tex;
    float x, y, w, h;
    uint8_t a;
    bool hides;
  };
  const Cover covers[] = {
      {"opaque texture stretched past the frame", opaque.get(), -5, -3, 80, 60, 255, true},
      {"opaque texture exactly over the frame", opaque.get(), 0, 0, 64, 48, 255, true},
      {"opaque fill", nullptr, 0, 0, 64, 48, 255, true},
      {"texture with a clear texel", holed.get(), -5, -3, 80, 60, 255, false},
      {"opaque texture at alpha 254", opaque.get(), -5, -3, 80, 60, 254, false},
      {"opaque texture a pixel short", opaque.get(), 1, 0, 64, 48, 255, false},
  };
  for (const Cover& c : covers) {
    SCOPED_TRACE(c.what);
    DrawList list;
    list.AddRect(nullptr, {}, 5, 5, 30, 20, 0, 0, 0, 0, 200, 100, 50, 160);
    uint32_t base = list.Begin(nullptr, {});
    list.vertices.push_back({0, 0, 255, 0, 0, 200, 0, 0});
    list.vertices.push_back({60, 5, 0, 255, 0, 200, 0, 0});
    list.vertices.push_back({20, 45, 0, 0, 255, 200, 0, 0});
    for (uint32_t k = 0; k < 3; ++k) list.AddIndex(base + k);
    list.AddRect(c.tex, {}, c.x, c.y, c.w, c.h, 0, 0, 8, 8, 255, 255, 255, c.a);
    list.AddRect(opaque.get(), {}, 10, 10, 8, 8, 0, 0, 8, 8, 255, 255, 255, 120);  // over the cover: drawn
    Frame own(W, H, true), sdl(W, H, false);
    ASSERT_TRUE(own.device->BeginFrame(Color32(20, 40, 60, 255)));
    ASSERT_FALSE(sdl.device->BeginFrame(Color32(20, 40, 60, 255)));  // the renderer's own frame: the caller clears
    SDL_SetRenderDrawColor(sdl.renderer, 20, 40, 60, 255);
    SDL_RenderClear(sdl.renderer);
    for (Frame* f : {&own, &sdl}) {
      f->device->Draw(list);
      SDL_RenderFlush(f->renderer);
      f->device->EndFrame();
    }
    int differ = 0, worst = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        int d = Diff(own.At(x, y), sdl.At(x, y));
        worst = std::max(worst, d);
        differ += d > 3;  // bilinear stretches round within 3 levels
      }
    EXPECT_EQ(differ, 0) << "worst " << worst;
    // Where nothing covers it, the clear shows.
    if (!c.hides && c.x > 0) {
      EXPECT_EQ(own.At(0, H - 1), 0xFF14283Cu);
    }
  }
}

// With nothing drawn the frame still ends cleared.
TEST(SoftRasterCover, AFrameWithoutDrawingEndsCleared) {
  Frame own(16, 16, true);
  ASSERT_TRUE(own.device->BeginFrame(Color32(1, 2, 3, 255)));
  own.device->EndFrame();
  EXPECT_EQ(own.At(7, 7), 0xFF010203u);
}

// Frames whose first commands stay the same start from the kept pixels those left; each frame is
// the one drawn from scratch, pixel for pixel, as the moving part moves and as the kept part changes
// (a tint, the texture's pixels, the clear colour, a triangle's colour).
TEST(SoftRasterKeptFrame, FramesStartingWithTheSameCommandsMatchFramesDrawnAnew) {
  const int W = 64, H = 48;
  auto glow = Texture::Create(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      glow->SetPixel(
          x, y,
          Color32(static_cast<uint8_t>(x * 16), 90, static_cast<uint8_t>(y * 16), static_cast<uint8_t>((x + y) * 8)));
  glow->MarkDirty();
  Frame kept(W, H, true), fresh(W, H, true);
  Color32 clear(20, 40, 60, 255);
  uint8_t tint = 200, red = 255;
  for (int f = 0; f < 12; ++f) {
    SCOPED_TRACE(f);
    if (f == 5) tint = 150;  // a kept command changes
    if (f == 7) {
      glow->SetPixel(3, 3, Color32(255, 255, 255, 255));
      glow->MarkDirty();
    }
    if (f == 9) clear = Color32(5, 5, 5, 255);
    if (f == 10) red = 10;
    DrawList list;
    // The costly part that stays: three stretches over the whole frame and a triangle.
    for (int k = 0; k < 3; ++k) list.AddRect(glow.get(), {}, -4, -4, 72, 56, 0, 0, 16, 16, 255, tint, 255, 140);
    uint32_t base = list.Begin(nullptr, {});
    list.vertices.push_back({0, 0, red, 0, 0, 200, 0, 0});
    list.vertices.push_back({60, 5, 0, 255, 0, 200, 0, 0});
    list.vertices.push_back({20, 45, 0, 0, 255, 200, 0, 0});
    for (uint32_t k = 0; k < 3; ++k) list.AddIndex(base + k);
    // The part that moves.
    list.AddRect(nullptr, {}, static_cast<float>(2 * f), 10, 12, 8, 0, 0, 0, 0, 250, 250, 0, 180);
    ASSERT_TRUE(kept.device->BeginFrame(clear));
    kept.device->Draw(list);
    SDL_RenderFlush(kept.renderer);
    kept.device->EndFrame();
    // Drawn from scratch: the renderer's clear, no frame start, so nothing kept.
    SDL_SetRenderDrawColor(fresh.renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(fresh.renderer);
    fresh.device->Draw(list);
    SDL_RenderFlush(fresh.renderer);
    fresh.device->EndFrame();
    int differ = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) differ += kept.At(x, y) != fresh.At(x, y);
    ASSERT_EQ(differ, 0);
  }
}

// A cheap kept part (one opaque backdrop) under small moving parts: each frame puts back only what
// the one before drew over the backdrop, and is still the frame drawn from scratch, pixel for pixel,
// as parts grow, shrink, move off the frame, turn into triangles, are clipped, or are drawn past the
// draw list straight through the renderer.
TEST(SoftRasterKeptFrame, PuttingBackWhatTheFrameBeforeDrewOverMatchesFramesDrawnAnew) {
  const int W = 96, H = 80;
  auto backdrop = Texture::Create(4, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 4; ++x)
      backdrop->SetPixel(x, y, Color32(static_cast<uint8_t>(y * 8), 40, static_cast<uint8_t>(250 - y * 7), 255));
  backdrop->MarkDirty();
  auto sprite = Texture::Create(12, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      sprite->SetPixel(x, y,
                       Color32(200, static_cast<uint8_t>(x * 20), 30, static_cast<uint8_t>(x < 2 ? 0 : 90 + y * 12)));
  sprite->MarkDirty();
  Frame kept(W, H, true), fresh(W, H, true);
  const Color32 clear(20, 40, 60, 255);
  for (int f = 0; f < 16; ++f) {
    SCOPED_TRACE(f);
    DrawList list;
    list.AddRect(backdrop.get(), {}, 0, 0, W, H, 0, 0, 4, 32, 255, 255, 255, 255);
    // A sprite that pops in and bobs (its size changes every frame), one sliding off the right edge.
    const float s = 10 + static_cast<float>(f % 5) * 7.3f;
    list.AddRect(sprite.get(), {}, 40 - s / 2, 30 - s / 2 + static_cast<float>(f % 3), s, s * 0.9f, 0, 0, 12, 12, 255,
                 255, 255, 255);
    list.AddRect(sprite.get(), {}, 60 + static_cast<float>(f) * 3.5f, 50, 30, 20, 0, 0, 12, 12, 255, 180, 255, 200);
    // A fill under a clip that moves.
    list.AddRect(nullptr, {static_cast<int>(f) * 2, 60, 20, 10, true}, 0, 58, 60, 14, 0, 0, 0, 0, 250, 250, 0, 180);
    if (f % 4 != 3) {  // a triangle on most frames, somewhere else each time
      uint32_t base = list.Begin(nullptr, {});
      const float x = static_cast<float>(f * 5 % 70);
      list.vertices.push_back({x, 5, 255, 0, 0, 200, 0, 0});
      list.vertices.push_back({x + 20.5f, 8, 0, 255, 0, 200, 0, 0});
      list.vertices.push_back({x + 7, 26.3f, 0, 0, 255, 200, 0, 0});
      for (uint32_t k = 0; k < 3; ++k) list.AddIndex(base + k);
    }
    for (Frame* fr : {&kept, &fresh}) {
      if (fr == &kept) {
        ASSERT_TRUE(kept.device->BeginFrame(clear));
      } else {
        SDL_SetRenderDrawColor(fresh.renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(fresh.renderer);
      }
      fr->device->Draw(list);
      if (f % 5 == 1) {  // drawn through the renderer past the list, as the debug overlay draws
        SDL_Rect r{5 + f, 40, 14, 9};
        SDL_SetRenderDrawColor(fr->renderer, 0, 255, 120, 255);
        SDL_RenderFillRect(fr->renderer, &r);
        fr->device->Touched(r.x, r.y, r.w, r.h);
      }
      SDL_RenderFlush(fr->renderer);
      fr->device->EndFrame();
    }
    int differ = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) differ += kept.At(x, y) != fresh.At(x, y);
    ASSERT_EQ(differ, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Filters, SoftRasterMatchesRenderer,
                         ::testing::Values(Case{"point, noise", FilterMode::Point, false, 0},
                                           Case{"bilinear, gradient", FilterMode::Bilinear, true, 2},
                                           Case{"bilinear, noise", FilterMode::Bilinear, false, 4}),
                         [](const auto& info) {
                           return std::string(info.param.filter == FilterMode::Point ? "Point" : "Bilinear") +
                                  (info.param.smooth ? "Gradient" : "Noise");
                         });

}  // namespace
