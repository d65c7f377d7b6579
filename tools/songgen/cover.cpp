/*
 * Paints a square cover in float colours, then converts it to bytes and saves it as a JPEG.
 * WriteCover lays down the gradient first and blends the record, notes and keyboard over it
 * through Canvas, so later shapes cover earlier ones. The title goes on last, straight onto the
 * SDL surface, because SDL_ttf renders to surfaces. The random layout is seeded from the song's
 * number, so a song gets the same layout on each run.
 */
#include "cover.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>

#include "output.h"

namespace songgen {
namespace {

struct Rgb {
  float r, g, b;
};

// Takes 0xRRGGBB: 0xFF8000 becomes 1, about 0.5, 0.
Rgb FromHex(unsigned c) { return {((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f}; }
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

class Canvas {
 public:
  Canvas() : pixels_(kCoverSize * kCoverSize) {}
  // Pixels off the canvas are ignored, so shapes may hang over the edges.
  void Blend(int x, int y, Rgb c, float alpha) {
    if (x < 0 || y < 0 || x >= kCoverSize || y >= kCoverSize || alpha <= 0) return;
    Rgb& p = pixels_[y * kCoverSize + x];
    p = Mix(p, c, std::min(alpha, 1.0f));
  }
  // Has no bounds check, unlike Blend; x and y must be within the canvas.
  Rgb& At(int x, int y) { return pixels_[y * kCoverSize + x]; }
  // Anti-aliased filled disc.
  void Disc(float cx, float cy, float radius, Rgb c, float alpha) {
    for (int y = static_cast<int>(cy - radius - 1); y <= cy + radius + 1; ++y)
      for (int x = static_cast<int>(cx - radius - 1); x <= cx + radius + 1; ++x) {
        // Measured from the pixel's centre. Coverage falls from 1 to 0 over one pixel across the
        // edge: for radius 22 it is 1 at 21.5, 0.5 at 22 and 0 at 22.5.
        float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        Blend(x, y, c, alpha * std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
      }
  }
  // Anti-aliased ring of the given width.
  void Ring(float cx, float cy, float radius, float width, Rgb c, float alpha) {
    for (int y = 0; y < kCoverSize; ++y)
      for (int x = 0; x < kCoverSize; ++x) {
        float d = std::fabs(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius);
        Blend(x, y, c, alpha * std::clamp(width / 2 - d + 0.5f, 0.0f, 1.0f));
      }
  }
  // x1 and y1 are exclusive, so boxes that share an edge do not overlap.
  void Box(int x0, int y0, int x1, int y1, Rgb c, float alpha) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Blend(x, y, c, alpha);
  }

 private:
  std::vector<Rgb> pixels_;
};

// Needs TTF_Init to have run. The next font is tried only if one cannot be opened; with none, the
// cover simply has no title.
void DrawTitle(const std::string& title, SDL_Surface* target) {
  static const char* kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                 "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
  for (const char* path : kFonts) {
    std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> font(TTF_OpenFont(path, 26), TTF_CloseFont);
    if (!font) continue;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> text(
        TTF_RenderUTF8_Blended_Wrapped(font.get(), title.c_str(), SDL_Color{255, 255, 255, 255}, kCoverSize - 40),
        SDL_FreeSurface);
    if (!text) return;
    SDL_Rect shadow{(kCoverSize - text->w) / 2 + 2, 28 + 2, text->w, text->h};
    // The text is rendered white once and tinted black for the shadow, so both modulations must be
    // reset before the second blit.
    SDL_SetSurfaceColorMod(text.get(), 0, 0, 0);
    SDL_SetSurfaceAlphaMod(text.get(), 140);
    SDL_BlitSurface(text.get(), nullptr, target, &shadow);
    SDL_SetSurfaceColorMod(text.get(), 255, 255, 255);
    SDL_SetSurfaceAlphaMod(text.get(), 255);
    SDL_Rect at{(kCoverSize - text->w) / 2, 28, text->w, text->h};
    SDL_BlitSurface(text.get(), nullptr, target, &at);
    return;
  }
}

}  // namespace

void WriteCover(const SongDef& song, const std::string& title, const std::filesystem::path& file) {
  const Rgb a = FromHex(song.hueA), b = FromHex(song.hueB);
  Canvas canvas;
  for (int y = 0; y < kCoverSize; ++y)
    for (int x = 0; x < kCoverSize; ++x) {
      float t = (0.65f * y + 0.35f * x) / kCoverSize;
      // Squaring t keeps the first colour dominant: halfway along, only about 21% of the second is
      // mixed in.
      canvas.At(x, y) = Mix(a, b, t * t * 0.85f);
    }
  // Every later u(rng) call draws from this one sequence, so adding or reordering a draw moves
  // everything placed after it.
  std::mt19937 rng(static_cast<unsigned>(song.number) * 7919u);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  const float cx = kCoverSize * (0.35f + 0.3f * u(rng)), cy = kCoverSize * 0.55f;
  const Rgb white{1, 1, 1};
  canvas.Disc(cx, cy, 92, Mix(a, {0, 0, 0}, 0.45f), 0.85f);
  // Radii run from 30 to 85, inside the disc of 92 and outside the label of 22.
  for (int i = 0; i < 6; ++i) canvas.Ring(cx, cy, 30.0f + i * 11.0f, 1.6f, b, 0.35f);
  canvas.Disc(cx, cy, 22, b, 0.95f);
  canvas.Disc(cx, cy, 4, Mix(a, {0, 0, 0}, 0.5f), 1.0f);
  // Five to eight notes: song 7 gets 5 + 3 = 8.
  for (int i = 0; i < 5 + song.number % 4; ++i) {
    float x = kCoverSize * (0.08f + 0.84f * u(rng)), y = kCoverSize * (0.18f + 0.55f * u(rng));
    float r = 5.0f + 5.0f * u(rng);
    canvas.Disc(x, y, r, white, 0.8f);
    canvas.Box(static_cast<int>(x + r - 2), static_cast<int>(y - 4 * r), static_cast<int>(x + r), static_cast<int>(y),
               white, 0.8f);
  }
  // Keyboard strip along the bottom.
  const int top = kCoverSize - 46, keyW = kCoverSize / 14;
  canvas.Box(0, top, kCoverSize, kCoverSize, white, 0.92f);
  for (int k = 1; k < 15; ++k) canvas.Box(k * keyW - 1, top, k * keyW + 1, kCoverSize, {0.2f, 0.2f, 0.2f}, 0.9f);
  for (int k = 0; k < 14; ++k) {
    int n = k % 7;
    // No black key follows the third and seventh white keys of an octave.
    if (n == 2 || n == 6) continue;
    // Straddles the line between two white keys: for k = 0 it spans 14 to 29 around 22.
    canvas.Box(k * keyW + keyW * 2 / 3, top, k * keyW + keyW * 4 / 3, top + 28, {0.08f, 0.08f, 0.1f}, 1.0f);
  }

  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, kCoverSize, kCoverSize, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  if (!surface) throw std::runtime_error(std::string("cover surface: ") + SDL_GetError());
  auto* px = static_cast<uint8_t*>(surface->pixels);
  for (int y = 0; y < kCoverSize; ++y)
    for (int x = 0; x < kCoverSize; ++x) {
      const Rgb& c = canvas.At(x, y);
      // Rows are stepped by pitch, which may be larger than 4 * width. RGBA32 fixes the byte order
      // as R, G, B, A on any endianness.
      uint8_t* p = px + y * surface->pitch + 4 * x;
      p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
      p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
      p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
      p[3] = 255;
    }
  DrawTitle(title, surface.get());
  // The JPEG goes to a temporary name and is committed only once saving succeeds, so a failed save
  // never reaches CommitTemp.
  std::filesystem::path tmp = TempNameFor(file);
  if (IMG_SaveJPG(surface.get(), tmp.c_str(), 88) != 0)
    throw std::runtime_error("cannot write " + tmp.string() + ": " + IMG_GetError());
  CommitTemp(tmp, file);
}

}  // namespace songgen
