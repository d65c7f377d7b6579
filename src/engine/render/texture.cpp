/*
 * Holds images as tightly packed RGBA bytes that are blank, filled, copied, decoded through
 * SDL2_image or painted on first access. Writing pixels announces nothing: callers edit, then call
 * MarkDirty, which raises the version and widens the dirty region until that is cleared. The
 * cached opacity answer is tied to the same version.
 */
#include "engine/render/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

// Sizes below 1 become 1, so the buffer is never empty and dividing by the size stays defined.
Texture::Texture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

Texture::Texture(int width, int height, Unpainted) : width_(std::max(1, width)), height_(std::max(1, height)) {}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::function<void(Texture&)> paint) {
  // make_shared cannot reach the private constructor, hence the plain new.
  std::shared_ptr<Texture> t(new Texture(width, height, Unpainted{}));
  if (paint)
    t->paint_ = std::move(paint);
  else
    t->pixels_.assign(static_cast<size_t>(t->width_) * t->height_ * 4, 0);
  return t;
}

void Texture::PaintNow() const {
  // Moved out and cleared before it runs, because the painter's own call to pixels() would
  // otherwise start it again without end.
  std::function<void(Texture&)> paint = std::move(paint_);
  paint_ = nullptr;
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  paint(const_cast<Texture&>(*this));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color32 fill) {
  auto t = std::make_shared<Texture>(width, height);
  if (fill.r || fill.g || fill.b || fill.a) {
    uint8_t* p = t->pixels();
    for (size_t i = 0, n = static_cast<size_t>(t->width_) * t->height_; i < n; ++i) {
      p[i * 4] = fill.r;
      p[i * 4 + 1] = fill.g;
      p[i * 4 + 2] = fill.b;
      p[i * 4 + 3] = fill.a;
    }
  }
  return t;
}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, const uint8_t* rgba) {
  auto t = std::make_shared<Texture>(width, height);
  // `rgba` must hold unpadded rows of 4 bytes a pixel for the whole clamped size.
  std::memcpy(t->pixels(), rgba, t->pixels_.size());
  return t;
}

namespace {
// Takes ownership of `loaded` and frees it whether or not the conversion works.
std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, std::string* error, const std::string& what) {
  if (!loaded) {
    if (error) *error = what + ": " + IMG_GetError();
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  }
  auto t = std::make_shared<Texture>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copied row by row, since an SDL surface's pitch may include padding that pixels() does not
  // have.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(t->pixels() + static_cast<size_t>(y) * t->pitch(),
                static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(t->pitch()));
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return t;
}
}  // namespace

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, std::string* error) {
  auto t = FromSurface(IMG_Load(path.c_str()), error, "cannot load image " + path);
  if (t) t->name = path;
  return t;
}

std::shared_ptr<Texture> Texture::LoadMemory(const void* data, size_t size, std::string* error) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  // The 1 makes SDL_image close `rw`, even when decoding fails.
  return FromSurface(rw ? IMG_Load_RW(rw, 1) : nullptr, error, "cannot decode image");
}

Color32 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const uint8_t* p = &pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

bool Texture::opaque() const {
  if (opaqueVersion_ != version_) {
    // Recorded before painting, so a painter that calls MarkDirty raises version_ past it and the
    // next call scans again.
    opaqueVersion_ = version_;
    opaque_ = true;
    Realise();
    for (size_t i = 3; i < pixels_.size() && opaque_; i += 4) opaque_ = pixels_[i] == 255;
  }
  return opaque_;
}

void Texture::MarkDirty() {
  ++version_;
  dirtyW_ = -1;
}

void Texture::MarkDirty(int x, int y, int w, int h) {
  ++version_;
  if (dirtyW_ < 0) return;  // already all
  if (dirtyW_ == 0) {
    dirtyX_ = x, dirtyY_ = y, dirtyW_ = w, dirtyH_ = h;
    return;
  }
  // The region grows to the box around both: (0, 0, 4, 4) joined with (10, 2, 2, 2) gives (0, 0,
  // 12, 4).
  int x0 = std::min(dirtyX_, x), y0 = std::min(dirtyY_, y);
  int x1 = std::max(dirtyX_ + dirtyW_, x + w), y1 = std::max(dirtyY_ + dirtyH_, y + h);
  dirtyX_ = x0, dirtyY_ = y0, dirtyW_ = x1 - x0, dirtyH_ = y1 - y0;
}

bool Texture::DirtyRegion(int* x, int* y, int* w, int* h) const {
  // False both when nothing is dirty (0) and when everything is (-1), so the caller needs the
  // version to tell them apart.
  if (dirtyW_ <= 0) return false;
  *x = dirtyX_, *y = dirtyY_, *w = dirtyW_, *h = dirtyH_;
  return true;
}

}  // namespace engine
