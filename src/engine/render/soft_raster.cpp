#include "engine/render/soft_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/soft_blend.h"
#include "engine/render/soft_filter.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#define QUILL_RASTER_X86 1
#endif

namespace engine {

namespace {

// The `n` texels of `in` in reverse order into `out`.
void Reversed(const uint8_t* in, int n, uint8_t* out) {
  int x = 0;
#if QUILL_RASTER_X86
  for (; x + 4 <= n; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + static_cast<size_t>(x) * 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + static_cast<size_t>(n - 4 - x) * 4), _mm_shuffle_epi32(v, 0x1B));
  }
#endif
  for (; x < n; ++x) std::memcpy(out + static_cast<size_t>(n - 1 - x) * 4, in + static_cast<size_t>(x) * 4, 4);
}

struct IRect {
  int x, y, w, h;
};

IRect ClipOf(const SoftTarget& t, const DrawCmd& cmd) {
  IRect c{0, 0, t.width, t.height};
  if (cmd.clip.enabled) {
    int x0 = std::max(0, cmd.clip.x), y0 = std::max(0, cmd.clip.y);
    int x1 = std::min(t.width, cmd.clip.x + cmd.clip.w), y1 = std::min(t.height, cmd.clip.y + cmd.clip.h);
    c = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  return c;
}

bool Intersect(IRect a, const IRect& b, IRect* out) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  *out = {x0, y0, x1 - x0, y1 - y0};
  return x1 > x0 && y1 > y0;
}

inline uint32_t* Row(const SoftTarget& t, int y) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(t.pixels) + static_cast<size_t>(y) * t.pitch);
}

// Centre-aligned linear taps mapping `dst` pixels onto `src` pixels starting at `first`. Positions
// step by the 16.16 ratio truncated, as the software renderer's linear scaling does, so the weights
// (and their rounding) are the renderer's.
void LinearTaps(int first, int src, int dst, int* i0, int* i1, int* f, int i) {
  const int64_t step = (static_cast<int64_t>(src) << 16) / dst;
  int64_t pos = step / 2 + step * i - 32768;
  if (pos < 0) pos = 0;
  int a = static_cast<int>(pos >> 16);
  *f = static_cast<int>((pos & 0xFFFF) >> 9);
  if (a >= src - 1) {
    a = src - 1;
    *f = 0;
  }
  *i0 = first + a;
  *i1 = first + std::min(a + 1, src - 1);
}

}  // namespace

void SoftRaster::FillRect(const SoftTarget& target, const DrawCmd& cmd) {
  IRect r{static_cast<int>(cmd.dx), static_cast<int>(cmd.dy), std::max(static_cast<int>(cmd.dw), 1),
          std::max(static_cast<int>(cmd.dh), 1)};
  if (!Intersect(r, ClipOf(target, cmd), &r) || cmd.a == 0) return;
  uint32_t a = cmd.a;
  if (a == 255) {
    uint32_t c = 0xFF000000u | uint32_t{cmd.r} << 16 | uint32_t{cmd.g} << 8 | cmd.b;
    for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(Row(target, y) + r.x, r.w, c);
    return;
  }
  const uint8_t colour[4] = {cmd.r, cmd.g, cmd.b, cmd.a};
  for (int y = r.y; y < r.y + r.h; ++y) BlendFill(Row(target, y) + r.x, r.w, colour);
}

bool SoftRaster::Draws(const DrawCmd& cmd) {
  if (!cmd.texture || !(cmd.flipX || cmd.flipY)) return true;
  const Texture& t = *cmd.texture;
  const bool whole = cmd.dx == std::floor(cmd.dx) && cmd.dy == std::floor(cmd.dy) && cmd.dw == std::floor(cmd.dw) &&
                     cmd.dh == std::floor(cmd.dh) && std::abs(cmd.dx) < 1e6f && std::abs(cmd.dy) < 1e6f &&
                     cmd.dw < 1e6f && cmd.dh < 1e6f;
  const bool inside = cmd.sx >= 0 && cmd.sy >= 0 && cmd.sw > 0 && cmd.sh > 0 && cmd.sx + cmd.sw <= t.width() &&
                      cmd.sy + cmd.sh <= t.height();
  // The renderer blends a mirrored copy of part of a texture, or a stretched one, in a way of its own
  // where texels are translucent.
  const bool plain = cmd.sx == 0 && cmd.sy == 0 && cmd.sw == t.width() && cmd.sh == t.height() &&
                     cmd.sw == static_cast<int>(cmd.dw) && cmd.sh == static_cast<int>(cmd.dh);
  return whole && inside && (plain || t.opaque());
}

void SoftRaster::CopyMirrored(const SoftTarget& target, const DrawCmd& cmd) {
  const Texture& tex = *cmd.texture;
  const int sx = cmd.sx, sy = cmd.sy, sw = cmd.sw, sh = cmd.sh;
  const IRect dst{static_cast<int>(cmd.dx), static_cast<int>(cmd.dy), static_cast<int>(cmd.dw),
                  static_cast<int>(cmd.dh)};
  IRect view;
  if (dst.w <= 0 || dst.h <= 0 || !Intersect(dst, ClipOf(target, cmd), &view)) return;
  // The drawn block within the stretch as it is before mirroring.
  const int bx = cmd.flipX ? dst.x + dst.w - view.x - view.w : view.x - dst.x;
  const int by = cmd.flipY ? dst.y + dst.h - view.y - view.h : view.y - dst.y;
  const BlendTint tint{cmd.r, cmd.g, cmd.b, cmd.a};
  const bool plain = (cmd.r & cmd.g & cmd.b & cmd.a) == 255;
  mirrored_.resize(static_cast<size_t>(view.w) * 4);
  // Row y of the block (view.w texels from `row`) onto its row of the frame.
  auto draw = [&](int y, const uint8_t* row) {
    if (cmd.flipX) {
      Reversed(row, view.w, mirrored_.data());
      row = mirrored_.data();
    }
    uint32_t* d = Row(target, view.y + (cmd.flipY ? view.h - 1 - y : y)) + view.x;
    if (plain)
      BlendRowBy256(d, row, view.w);
    else
      BlendRow(d, row, view.w, tint);
  };
  const uint8_t* pix = tex.pixels();
  const size_t pitch = static_cast<size_t>(tex.pitch());
  if (sw == dst.w && sh == dst.h) {
    for (int y = 0; y < view.h; ++y)
      draw(y, pix + static_cast<size_t>(sy + by + y) * pitch + static_cast<size_t>(sx + bx) * 4);
    return;
  }
  if (tex.filterMode == FilterMode::Point) {
    const uint64_t incx = (static_cast<uint64_t>(sw) << 16) / static_cast<uint64_t>(dst.w);
    const uint64_t incy = (static_cast<uint64_t>(sh) << 16) / static_cast<uint64_t>(dst.h);
    row_.resize(static_cast<size_t>(view.w) * 4);
    for (int y = 0; y < view.h; ++y) {
      const int ty = sy + static_cast<int>((incy / 2 + incy * static_cast<uint64_t>(y + by)) >> 16);
      const uint8_t* srow = pix + static_cast<size_t>(ty) * pitch;
      for (int x = 0; x < view.w; ++x) {
        const int tx = sx + static_cast<int>((incx / 2 + incx * static_cast<uint64_t>(x + bx)) >> 16);
        std::memcpy(row_.data() + static_cast<size_t>(x) * 4, srow + static_cast<size_t>(tx) * 4, 4);
      }
      draw(y, row_.data());
    }
    return;
  }
  StretchKey key{sx, sy, sw, sh, dst.w, dst.h, 0, 0, dst.w, dst.h};
  if (static_cast<size_t>(dst.w) * static_cast<size_t>(dst.h) * 4 > kMaxStretchBytes)
    key.ox = bx, key.oy = by, key.w = view.w, key.h = view.h;
  if (const uint8_t* st = Stretched(tex, key)) {
    const int kx = bx - key.ox, ky = by - key.oy;
    for (int y = 0; y < view.h; ++y)
      draw(y, st + (static_cast<size_t>(y + ky) * static_cast<size_t>(key.w) + static_cast<size_t>(kx)) * 4);
    return;
  }
  row_.resize(static_cast<size_t>(view.w) * 4);
  Filter(tex, sx, sy, sw, sh, dst.w, dst.h, bx, by, view.w, view.h, row_.data(), 0, draw);
}

void SoftRaster::CopyRect(const SoftTarget& target, const DrawCmd& cmd) {
  const Texture* tex = cmd.texture;
  if (!tex || cmd.a == 0) return;
  if (cmd.flipX || cmd.flipY) {
    CopyMirrored(target, cmd);
    return;
  }
  IRect clip = ClipOf(target, cmd);
  IRect src{cmd.sx, cmd.sy, cmd.sw, cmd.sh};
  IRect dst{static_cast<int>(cmd.dx), static_cast<int>(cmd.dy), static_cast<int>(cmd.dw), static_cast<int>(cmd.dh)};
  if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0 || clip.w <= 0 || clip.h <= 0) return;
  const int tw = tex->width(), th = tex->height();
  if (src.w == dst.w && src.h == dst.h) {
    // Unscaled: clip the source to the texture and the destination to the clip, moving both.
    if (src.x < 0) src.w += src.x, dst.x -= src.x, src.x = 0;
    if (src.y < 0) src.h += src.y, dst.y -= src.y, src.y = 0;
    src.w = std::min(src.w, tw - src.x);
    src.h = std::min(src.h, th - src.y);
    int d = clip.x - dst.x;
    if (d > 0) src.w -= d, dst.x += d, src.x += d;
    d = dst.x + src.w - clip.x - clip.w;
    if (d > 0) src.w -= d;
    d = clip.y - dst.y;
    if (d > 0) src.h -= d, dst.y += d, src.y += d;
    d = dst.y + src.h - clip.y - clip.h;
    if (d > 0) src.h -= d;
    if (src.w <= 0 || src.h <= 0) return;
    dst.w = src.w, dst.h = src.h;
  }
  // `dst` is sampled as a whole from `src`; only its part inside `view` is drawn.
  IRect view = dst;
  if (src.w != dst.w || src.h != dst.h) {
    const double sw = dst.w / static_cast<double>(src.w), sh = dst.h / static_cast<double>(src.h);
    if (dst.x < 0 || dst.y < 0 || dst.x + dst.w > target.width || dst.y + dst.h > target.height) {
      // Reaching past the frame: the whole rect is scaled, then clipped without resampling.
      IRect fs;
      if (!Intersect(src, IRect{0, 0, tw, th}, &fs)) return;
      if (fs.w != src.w || fs.h != src.h) {
        dst = {dst.x + static_cast<int>(std::round((fs.x - src.x) * sw)),
               dst.y + static_cast<int>(std::round((fs.y - src.y) * sh)), static_cast<int>(std::round(fs.w * sw)),
               static_cast<int>(std::round(fs.h * sh))};
        src = fs;
      }
      if (!Intersect(dst, clip, &view)) return;
    } else {
      // Inside the frame: clip in real numbers, then round both rects and resample.
      double sx0 = src.x, sy0 = src.y, sx1 = sx0 + src.w, sy1 = sy0 + src.h;
      double dx0 = dst.x, dy0 = dst.y, dx1 = dx0 + dst.w, dy1 = dy0 + dst.h;
      if (sx0 < 0) dx0 -= sx0 * sw, sx0 = 0;
      if (sx1 > tw) dx1 -= (sx1 - tw) * sw, sx1 = tw;
      if (sy0 < 0) dy0 -= sy0 * sh, sy0 = 0;
      if (sy1 > th) dy1 -= (sy1 - th) * sh, sy1 = th;
      dx0 -= clip.x, dx1 -= clip.x, dy0 -= clip.y, dy1 -= clip.y;
      if (dx0 < 0) sx0 -= dx0 / sw, dx0 = 0;
      if (dx1 > clip.w) sx1 -= (dx1 - clip.w) / sw, dx1 = clip.w;
      if (dy0 < 0) sy0 -= dy0 / sh, dy0 = 0;
      if (dy1 > clip.h) sy1 -= (dy1 - clip.h) / sh, dy1 = clip.h;
      dx0 += clip.x, dx1 += clip.x, dy0 += clip.y, dy1 += clip.y;
      IRect fs{static_cast<int>(std::round(sx0)), static_cast<int>(std::round(sy0)),
               static_cast<int>(std::round(sx1 - sx0)), static_cast<int>(std::round(sy1 - sy0))};
      IRect fd{static_cast<int>(std::round(dx0)), static_cast<int>(std::round(dy0)),
               static_cast<int>(std::round(dx1 - dx0)), static_cast<int>(std::round(dy1 - dy0))};
      if (!Intersect(fs, IRect{0, 0, tw, th}, &src) || !Intersect(fd, clip, &dst)) return;
      view = dst;
    }
  }
  if (dst.w <= 0 || dst.h <= 0 || view.w <= 0 || view.h <= 0) return;

  const BlendTint tint{cmd.r, cmd.g, cmd.b, cmd.a};
  const uint8_t* pix = tex->pixels();
  const size_t pitch = static_cast<size_t>(tex->pitch());
  const int ox = view.x - dst.x, oy = view.y - dst.y;  // first drawn pixel within dst
  if (src.w == dst.w && src.h == dst.h) {
    for (int y = 0; y < view.h; ++y)
      BlendRow(Row(target, view.y + y) + view.x,
               pix + static_cast<size_t>(src.y + oy + y) * pitch + static_cast<size_t>(src.x + ox) * 4, view.w, tint);
    return;
  }
  if (tex->filterMode == FilterMode::Point) {
    // Nearest: the source pixel under each destination pixel's centre, in 16.16 steps; a source row
    // is gathered once for the destination rows it covers.
    const uint64_t incx = (static_cast<uint64_t>(src.w) << 16) / static_cast<uint64_t>(dst.w);
    const uint64_t incy = (static_cast<uint64_t>(src.h) << 16) / static_cast<uint64_t>(dst.h);
    row_.resize(static_cast<size_t>(view.w) * 4);
    int gathered = -1;
    for (int y = 0; y < view.h; ++y) {
      const int sy = src.y + static_cast<int>((incy / 2 + incy * static_cast<uint64_t>(y + oy)) >> 16);
      if (sy != gathered) {
        const uint8_t* srow = pix + static_cast<size_t>(sy) * pitch;
        for (int x = 0; x < view.w; ++x) {
          const int sx = src.x + static_cast<int>((incx / 2 + incx * static_cast<uint64_t>(x + ox)) >> 16);
          std::memcpy(row_.data() + static_cast<size_t>(x) * 4, srow + static_cast<size_t>(sx) * 4, 4);
        }
        gathered = sy;
      }
      BlendRow(Row(target, view.y + y) + view.x, row_.data(), view.w, tint);
    }
    return;
  }
  // Bilinear: from the kept stretch, of the whole rect or, when that is too large to keep, of the
  // part drawn; filtered row by row when even that is too large.
  StretchKey key{src.x, src.y, src.w, src.h, dst.w, dst.h, 0, 0, dst.w, dst.h};
  if (static_cast<size_t>(dst.w) * static_cast<size_t>(dst.h) * 4 > kMaxStretchBytes)
    key.ox = ox, key.oy = oy, key.w = view.w, key.h = view.h;
  if (const uint8_t* st = Stretched(*tex, key)) {
    const int kx = ox - key.ox, ky = oy - key.oy;
    for (int y = 0; y < view.h; ++y)
      BlendRow(Row(target, view.y + y) + view.x,
               st + (static_cast<size_t>(y + ky) * static_cast<size_t>(key.w) + static_cast<size_t>(kx)) * 4, view.w,
               tint);
    return;
  }
  row_.resize(static_cast<size_t>(view.w) * 4);
  Filter(*tex, src.x, src.y, src.w, src.h, dst.w, dst.h, ox, oy, view.w, view.h, row_.data(), 0,
         [&](int y, const uint8_t* row) { BlendRow(Row(target, view.y + y) + view.x, row, view.w, tint); });
}

// Centre-aligned, edges clamped to the source rect, 7-bit weights; the w × h block at (ox, oy) of the
// source rect stretched to dw × dh.
template <class RowDone>
void SoftRaster::Filter(const Texture& tex, int sx, int sy, int sw, int sh, int dw, int dh, int ox, int oy, int w,
                        int h, uint8_t* out, size_t outPitch, RowDone&& done) {
  const uint8_t* pix = tex.pixels();
  const size_t pitch = static_cast<size_t>(tex.pitch());
  columns_.resize(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) {
    FilterTap& t = columns_[static_cast<size_t>(x)];
    LinearTaps(sx, sw, dw, &t.i0, &t.i1, &t.f, x + ox);
  }
  // Each source row is mixed across once and kept while output rows still fall on it, so an
  // upscale mixes once per output pixel; the result is the same as mixing all four taps per pixel.
  mixed_.resize(2 * 4 * static_cast<size_t>(w));
  int mixedRow[2] = {-1, -1};
  auto across = [&](int row, int keep) -> const uint16_t* {
    for (int k = 0; k < 2; ++k)
      if (mixedRow[k] == row) return mixed_.data() + static_cast<size_t>(k) * 4 * w;
    const int k = mixedRow[0] == keep ? 1 : 0;
    uint16_t* m = mixed_.data() + static_cast<size_t>(k) * 4 * w;
    FilterAcross(pix + static_cast<size_t>(row) * pitch, columns_.data(), w, m);
    mixedRow[k] = row;
    return m;
  };
  for (int y = 0; y < h; ++y, out += outPitch) {
    int y0, y1, fy;
    LinearTaps(sy, sh, dh, &y0, &y1, &fy, y + oy);
    const uint16_t* m0 = across(y0, -1);
    const uint16_t* m1 = across(y1, y0);
    FilterDown(m0, m1, fy, w, out);
    done(y, out);
  }
}

const uint8_t* SoftRaster::Stretched(const Texture& tex, const StretchKey& key) {
  constexpr size_t kMaxBytes = 48u << 20;
  const size_t bytes = static_cast<size_t>(key.w) * static_cast<size_t>(key.h) * 4;
  if (bytes > kMaxStretchBytes) return nullptr;
  const TextureGpuSlot* slot = tex.gpu().get();
  ++uses_;
  for (Stretch& s : stretches_)
    if (s.slot == slot && !s.texture.expired() && s.version == tex.version() && s.key == key) {
      s.used = uses_;
      s.pinned = s.pinned || pinning_;
      if (!sizes_.empty()) NoteDrawn(slot, key);
      return s.pixels.data();
    }
  if (Resizing(tex, key)) return nullptr;
  while (stretchBytes_ + bytes > kMaxBytes && !stretches_.empty()) {
    auto lru = std::min_element(stretches_.begin(), stretches_.end(),
                                [](const Stretch& a, const Stretch& b) { return a.used < b.used; });
    stretchBytes_ -= lru->pixels.size();
    *lru = std::move(stretches_.back());
    stretches_.pop_back();
  }
  Stretch s;
  s.texture = tex.gpu();
  s.slot = slot;
  s.version = tex.version();
  s.key = key;
  s.used = uses_;
  s.pinned = pinning_;
  s.pixels = SpareBuffer(bytes);
  s.pixels.resize(bytes);
  Filter(tex, key.sx, key.sy, key.sw, key.sh, key.dw, key.dh, key.ox, key.oy, key.w, key.h, s.pixels.data(),
         static_cast<size_t>(key.w) * 4, [](int, const uint8_t*) {});
  stretchBytes_ += bytes;
  stretches_.push_back(std::move(s));
  return stretches_.back().pixels.data();
}

bool SoftRaster::Resizing(const Texture& tex, const StretchKey& key) {
  const TextureGpuSlot* slot = tex.gpu().get();
  bool otherSize = false, drawnTwice = false;
  for (SizeSeen& s : sizes_) {
    if (s.slot != slot || s.sx != key.sx || s.sy != key.sy || s.sw != key.sw || s.sh != key.sh) continue;
    if (s.dw == key.dw && s.dh == key.dh) {
      // This size again (drawn again this frame, or held since the last): worth keeping.
      s.draws = s.frame == frame_ ? s.draws + 1 : 1;
      s.frame = frame_;
      return false;
    }
    otherSize = true;
    drawnTwice = drawnTwice || s.draws >= 2;
  }
  sizes_.push_back({slot, key.sx, key.sy, key.sw, key.sh, key.dw, key.dh, frame_, 1});
  // A new size where another was stretched anew this frame or the last: filtered straight into the
  // frame, unless that one was drawn twice (two draws of one stretch are cheaper from a kept one).
  return otherSize && !drawnTwice;
}

void SoftRaster::NoteDrawn(const TextureGpuSlot* slot, const StretchKey& key) {
  for (SizeSeen& s : sizes_)
    if (s.slot == slot && s.frame == frame_ && s.sx == key.sx && s.sy == key.sy && s.sw == key.sw && s.sh == key.sh &&
        s.dw == key.dw && s.dh == key.dh)
      ++s.draws;
}

std::vector<uint8_t> SoftRaster::SpareBuffer(size_t bytes) {
  // The smallest spare that holds `bytes`, so stretches that change size every frame stop allocating.
  auto best = spares_.end();
  for (auto it = spares_.begin(); it != spares_.end(); ++it)
    if (it->pixels.capacity() >= bytes && (best == spares_.end() || it->pixels.capacity() < best->pixels.capacity()))
      best = it;
  if (best == spares_.end()) {
    // A new buffer with room to grow into, for a stretch that grows frame by frame.
    std::vector<uint8_t> out;
    out.reserve(bytes + bytes / 4);
    return out;
  }
  std::vector<uint8_t> out = std::move(best->pixels);
  spareBytes_ -= out.capacity();
  *best = std::move(spares_.back());
  spares_.pop_back();
  return out;
}

void SoftRaster::KeepSpare(std::vector<uint8_t> buffer) {
  constexpr size_t kMaxSpareBytes = 12u << 20, kMaxSpares = 16;
  if (spares_.size() >= kMaxSpares || spareBytes_ + buffer.capacity() > kMaxSpareBytes) return;
  spareBytes_ += buffer.capacity();
  spares_.push_back({std::move(buffer), frame_});
}

void SoftRaster::Trim() {
  for (size_t i = 0; i < stretches_.size();) {
    if ((stretches_[i].used <= trimmedAt_ && !stretches_[i].pinned) || stretches_[i].texture.expired()) {
      stretchBytes_ -= stretches_[i].pixels.size();
      KeepSpare(std::move(stretches_[i].pixels));
      stretches_[i] = std::move(stretches_.back());
      stretches_.pop_back();
    } else {
      ++i;
    }
  }
  trimmedAt_ = uses_;
  // Spares not taken within a frame of being put by are let go.
  for (size_t i = 0; i < spares_.size();) {
    if (spares_[i].frame + 1 < frame_) {
      spareBytes_ -= spares_[i].pixels.capacity();
      spares_[i] = std::move(spares_.back());
      spares_.pop_back();
    } else {
      ++i;
    }
  }
  // Sizes noted before the last frame can no longer tell a resizing image.
  std::erase_if(sizes_, [this](const SizeSeen& s) { return s.frame + 1 < frame_; });
  ++frame_;
}

void SoftRaster::Unpin() {
  for (Stretch& s : stretches_) s.pinned = false;
}

}  // namespace engine
