/*
 * Draws command lists through an SDL renderer and, when given a memory frame, rasterises rects
 * straight into that frame. BeginFrame only records the clear; the first Draw after it either
 * carries the clear out or drops it when something covers or restores every pixel. That Draw also
 * compares the list with the one recorded a frame earlier, to restart from saved pixels rather
 * than redraw. SDL may queue commands while the rasteriser writes at once, so the renderer is
 * flushed wherever the two meet. EndFrame closes the frame.
 */
#include "engine/render/render_device.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

// DrawCommand passes the vertex array to SDL_RenderGeometry through a reinterpret_cast, so size
// and field offsets must agree with SDL_Vertex.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

RenderDevice::RenderDevice(SDL_Renderer* renderer, const SoftTarget& frame) : renderer_(renderer), frame_(frame) {}

// Slots are shared with their textures, which may outlive the device. Emptying them makes a later
// Resolve by another device create its own texture instead of using a destroyed handle.
RenderDevice::~RenderDevice() {
  for (auto& s : slots_) {
    if (s->handle) SDL_DestroyTexture(static_cast<SDL_Texture*>(s->handle));
    s->handle = nullptr;
    s->owner = nullptr;
    s->uploadedVersion = 0;
  }
}

// Returns the SDL texture for a texture, creating it on first use and uploading pixels only when
// the version has moved on. Null comes back for a null texture or when SDL cannot create one.
SDL_Texture* RenderDevice::Resolve(Texture* texture) {
  if (!texture) return nullptr;
  TextureGpuSlot* slot = texture->gpu().get();
  SDL_Texture* tex = static_cast<SDL_Texture*>(slot->handle);
  // An SDL texture works only with the renderer that made it, so a slot filled by another device
  // counts as empty here.
  if (slot->owner != this || !tex) {
    tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width(),
                            texture->height());
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    slot->handle = tex;
    slot->owner = this;
    // Version 0 stands for nothing uploaded, which forces the full upload below even if a dirty
    // region is set.
    slot->uploadedVersion = 0;
    slots_.push_back(texture->gpu());
  }
  if (slot->uploadedVersion != texture->version()) {
    int x, y, w, h;
    if (slot->uploadedVersion != 0 && texture->DirtyRegion(&x, &y, &w, &h)) {
      SDL_Rect r{x, y, w, h};
      // The source pointer must start at the region's first texel: with a width of 16, x = 3 and y
      // = 2 give (2 * 16 + 3) * 4 = 140 bytes.
      SDL_UpdateTexture(tex, &r, texture->pixels() + (static_cast<size_t>(y) * texture->width() + x) * 4,
                        texture->pitch());
    } else {
      SDL_UpdateTexture(tex, nullptr, texture->pixels(), texture->pitch());
    }
    SDL_SetTextureScaleMode(tex, texture->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    slot->uploadedVersion = texture->version();
    texture->ClearDirtyRegion();
  }
  return tex;
}

bool RenderDevice::BeginFrame(Color32 clear) {
  if (!frame_.pixels) return false;
  // Packs to ARGB as the frame stores it: a = 255, r = 16, g = 32, b = 48 become 0xFF102030.
  clear_ = uint32_t{clear.a} << 24 | uint32_t{clear.r} << 16 | uint32_t{clear.g} << 8 | clear.b;
  clearPending_ = true;
  frameStart_ = true;
  return true;
}

void RenderDevice::FinishClear() {
  if (!clearPending_) return;
  clearPending_ = false;
  // Commands still queued in SDL would otherwise land on top of the cleared pixels.
  SDL_RenderFlush(renderer_);
  // The fill overwrites the whole frame, so the row spans no longer describe how it differs from
  // the kept copy.
  keptValid_ = false;
  for (int y = 0; y < frame_.height; ++y)
    std::fill_n(
        reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(frame_.pixels) + static_cast<size_t>(y) * frame_.pitch),
        frame_.width, clear_);
}

// Must err towards false: Draw skips everything beneath a covering command, so a wrong true would
// leave stale pixels showing.
bool RenderDevice::CoversFrame(const DrawCmd& cmd) const {
  if (!cmd.rect || cmd.a != 255) return false;
  const int W = frame_.width, H = frame_.height;
  // A clip only matters if it cuts into the frame; one that reaches or passes all four edges is as
  // good as none.
  if (cmd.clip.enabled &&
      (cmd.clip.x > 0 || cmd.clip.y > 0 || cmd.clip.x + cmd.clip.w < W || cmd.clip.y + cmd.clip.h < H))
    return false;
  // The destination as the rasteriser takes it (truncated; a fill at least one pixel).
  int x = static_cast<int>(cmd.dx), y = static_cast<int>(cmd.dy), w = static_cast<int>(cmd.dw),
      h = static_cast<int>(cmd.dh);
  if (!cmd.texture) w = std::max(w, 1), h = std::max(h, 1);
  if (x > 0 || y > 0 || x + w < W || y + h < H) return false;
  if (!cmd.texture) return true;
  const Texture& t = *cmd.texture;
  // Sampled wholly inside the texture, every texel opaque: any filtering stays opaque.
  return cmd.sx >= 0 && cmd.sy >= 0 && cmd.sw > 0 && cmd.sh > 0 && cmd.sx + cmd.sw <= t.width() &&
         cmd.sy + cmd.sh <= t.height() && t.opaque();
}

void RenderDevice::DrawCommand(const DrawList& list, const DrawCmd& cmd, bool* queued) {
  if (cmd.indexCount == 0 && !cmd.rect) return;
  // Every command drawn over a valid kept frame has to widen the spans, or RestoreKept would leave
  // its pixels behind.
  if (keptValid_) {
    int x0, y0, x1, y1;
    if (Bounds(list, cmd, &x0, &y0, &x1, &y1)) MarkDrawn(x0, y0, x1, y1);
  }
  if (cmd.rect && frame_.pixels && SoftRaster::Draws(cmd)) {
    if (cmd.clip.enabled && (cmd.clip.w <= 0 || cmd.clip.h <= 0)) return;
    // The rasteriser writes immediately, so earlier commands waiting in SDL must reach the frame
    // first to keep the list's order. A run of rasterised rects flushes at most once.
    if (*queued) SDL_RenderFlush(renderer_);
    *queued = false;
    if (cmd.texture)
      raster_.CopyRect(frame_, cmd);
    else
      raster_.FillRect(frame_, cmd);
    return;
  }
  *queued = true;
  if (cmd.clip.enabled) {
    if (cmd.clip.w <= 0 || cmd.clip.h <= 0) return;
    SDL_Rect r{cmd.clip.x, cmd.clip.y, cmd.clip.w, cmd.clip.h};
    SDL_RenderSetClipRect(renderer_, &r);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  if (cmd.rect) {
    SDL_FRect dst{cmd.dx, cmd.dy, cmd.dw, cmd.dh};
    if (!cmd.texture) {
      SDL_SetRenderDrawColor(renderer_, cmd.r, cmd.g, cmd.b, cmd.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    SDL_Texture* tex = Resolve(cmd.texture);
    if (!tex) return;
    SDL_Rect src{cmd.sx, cmd.sy, cmd.sw, cmd.sh};
    // The tint is state on the cached texture, so it is set for this copy and put back to neutral
    // afterwards for the next command using the same texture.
    SDL_SetTextureColorMod(tex, cmd.r, cmd.g, cmd.b);
    SDL_SetTextureAlphaMod(tex, cmd.a);
    if (cmd.flipX || cmd.flipY)
      SDL_RenderCopyExF(
          renderer_, tex, &src, &dst, 0, nullptr,
          static_cast<SDL_RendererFlip>((cmd.flipX ? SDL_FLIP_HORIZONTAL : 0) | (cmd.flipY ? SDL_FLIP_VERTICAL : 0)));
    else
      SDL_RenderCopyF(renderer_, tex, &src, &dst);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return;
  }
  // The whole vertex array is passed because indices count from its start; only the index range is
  // the command's own.
  SDL_RenderGeometry(renderer_, Resolve(cmd.texture), reinterpret_cast<const SDL_Vertex*>(list.vertices.data()),
                     static_cast<int>(list.vertices.size()), list.indices.data() + cmd.indexStart,
                     static_cast<int>(cmd.indexCount));
}

// Compares by value everything that affects the command's pixels. Triangle indices may differ
// between frames as long as they lead to equal vertices in the same order.
bool RenderDevice::SameAsSeen(const DrawList& list, const DrawCmd& c, const Seen& s) const {
  const DrawCmd& k = s.cmd;
  if (c.rect != k.rect || c.texture != k.texture || !(c.clip == k.clip) || c.indexCount != k.indexCount) return false;
  // An equal texture pointer is not enough, since a new texture can reuse a freed one's address.
  // The weak slot shows whether it is still the same texture, and the version whether its pixels
  // changed.
  if (c.texture &&
      (s.slot.expired() || s.slot.lock().get() != c.texture->gpu().get() || s.version != c.texture->version()))
    return false;
  if (c.rect)
    return c.dx == k.dx && c.dy == k.dy && c.dw == k.dw && c.dh == k.dh && c.sx == k.sx && c.sy == k.sy &&
           c.sw == k.sw && c.sh == k.sh && c.r == k.r && c.g == k.g && c.b == k.b && c.a == k.a && c.flipX == k.flipX &&
           c.flipY == k.flipY;
  for (uint32_t i = 0; i < c.indexCount; ++i) {
    const DrawVertex& v = list.vertices[static_cast<size_t>(list.indices[c.indexStart + i])];
    const DrawVertex& w = seenVertices_[s.vertexStart + i];
    if (v.x != w.x || v.y != w.y || v.u != w.u || v.v != w.v || v.r != w.r || v.g != w.g || v.b != w.b || v.a != w.a)
      return false;
  }
  return true;
}

// Copies the command and its vertices, because the list may be gone or refilled by the next frame.
// Triangles are stored unindexed, one vertex per index, which is the layout SameAsSeen walks.
void RenderDevice::See(const DrawList& list, const DrawCmd& cmd) {
  Seen& s = seeing_.emplace_back();
  s.cmd = cmd;
  if (cmd.texture) {
    s.slot = cmd.texture->gpu();
    s.version = cmd.texture->version();
  }
  s.vertexStart = static_cast<uint32_t>(seeingVertices_.size());
  for (uint32_t i = 0; i < cmd.indexCount && !cmd.rect; ++i)
    seeingVertices_.push_back(list.vertices[static_cast<size_t>(list.indices[cmd.indexStart + i])]);
}

// An estimate from bounding boxes cut to the frame, ignoring clips. A 100 x 100 area counts 2500
// as an opaque fill, 10000 as any other visible rect and 40000 as triangles.
double RenderDevice::Cost(const DrawList& list, size_t from, size_t to) const {
  double cost = 0;
  for (size_t i = from; i < to; ++i) {
    const DrawCmd& c = list.commands[i];
    float x0, y0, x1, y1;
    if (c.rect) {
      if (c.a == 0) continue;
      x0 = c.dx, y0 = c.dy, x1 = c.dx + c.dw, y1 = c.dy + c.dh;
    } else {
      // Inverted start values let the first vertex set all four edges; with no indices the box
      // stays inverted and adds nothing.
      x0 = y0 = 1e30f, x1 = y1 = -1e30f;
      for (uint32_t k = 0; k < c.indexCount; ++k) {
        const DrawVertex& v = list.vertices[static_cast<size_t>(list.indices[c.indexStart + k])];
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
      }
    }
    const double w = std::min<double>(x1, frame_.width) - std::max<double>(x0, 0),
                 h = std::min<double>(y1, frame_.height) - std::max<double>(y0, 0);
    if (w > 0 && h > 0) cost += w * h * (c.rect ? (!c.texture && c.a == 255 ? 0.25 : 1.0) : 4.0);
  }
  return cost;
}

// Has to be generous, as a pixel drawn outside the box would not be restored. Edges from 10.3 to
// 20.2 give 9 to 22 before clipping.
bool RenderDevice::Bounds(const DrawList& list, const DrawCmd& c, int* x0, int* y0, int* x1, int* y1) const {
  float fx0, fy0, fx1, fy1;
  if (c.rect) {
    // A fill covers at least a pixel from where it starts.
    fx0 = std::min(c.dx, c.dx + c.dw), fy0 = std::min(c.dy, c.dy + c.dh);
    fx1 = std::max(c.dx + 1, c.dx + c.dw), fy1 = std::max(c.dy + 1, c.dy + c.dh);
  } else {
    if (c.indexCount == 0) return false;
    fx0 = fy0 = 1e30f, fx1 = fy1 = -1e30f;
    for (uint32_t k = 0; k < c.indexCount; ++k) {
      const DrawVertex& v = list.vertices[static_cast<size_t>(list.indices[c.indexStart + k])];
      fx0 = std::min(fx0, v.x), fy0 = std::min(fy0, v.y), fx1 = std::max(fx1, v.x), fy1 = std::max(fy1, v.y);
    }
  }
  // A pixel more on each side: the rasterisers truncate and round.
  double l = std::floor(static_cast<double>(fx0)) - 1, t = std::floor(static_cast<double>(fy0)) - 1,
         r = std::ceil(static_cast<double>(fx1)) + 1, b = std::ceil(static_cast<double>(fy1)) + 1;
  double cl = 0, ct = 0, cr = frame_.width, cb = frame_.height;
  if (c.clip.enabled) {
    cl = std::max(cl, static_cast<double>(c.clip.x)), ct = std::max(ct, static_cast<double>(c.clip.y));
    cr = std::min(cr, static_cast<double>(c.clip.x) + c.clip.w),
    cb = std::min(cb, static_cast<double>(c.clip.y) + c.clip.h);
  }
  // Clamping while still in double keeps huge coordinates from overflowing the int conversions,
  // and guarantees rows that MarkDrawn can index.
  l = std::max(l, cl), t = std::max(t, ct), r = std::min(r, cr), b = std::min(b, cb);
  // Written as a negation so that a NaN edge also counts as nothing to draw.
  if (!(r > l && b > t)) return false;
  *x0 = static_cast<int>(l), *y0 = static_cast<int>(t), *x1 = static_cast<int>(r), *y1 = static_cast<int>(b);
  return true;
}

// The box must already lie within the frame. Each row keeps a single span, so drawing [10, 20) and
// then [50, 60) records [10, 60), gap included.
void RenderDevice::MarkDrawn(int x0, int y0, int x1, int y1) {
  drawnY0_ = std::min(drawnY0_, y0), drawnY1_ = std::max(drawnY1_, y1);
  for (int y = y0; y < y1; ++y) {
    int& a = drawnX0_[static_cast<size_t>(y)];
    int& b = drawnX1_[static_cast<size_t>(y)];
    a = std::min(a, x0), b = std::max(b, x1);
  }
}

void RenderDevice::Touched(int x, int y, int w, int h) {
  // Without a valid kept state the next restore copies the whole frame, so there is nothing to
  // record.
  if (!keptValid_) return;
  const int x0 = std::max(0, x), y0 = std::max(0, y), x1 = std::min(frame_.width, x + w),
            y1 = std::min(frame_.height, y + h);
  if (x1 > x0 && y1 > y0) MarkDrawn(x0, y0, x1, y1);
}

void RenderDevice::RestoreKept() {
  // Anything SDL still holds must be drawn before the copy, not over it.
  SDL_RenderFlush(renderer_);
  auto copy = [&](int y, int x0, int x1) {
    std::memcpy(
        reinterpret_cast<uint8_t*>(frame_.pixels) + static_cast<size_t>(y) * frame_.pitch + static_cast<size_t>(x0) * 4,
        kept_.data() + keptShift_ + static_cast<size_t>(y) * frame_.width + x0, static_cast<size_t>(x1 - x0) * 4);
  };
  if (keptValid_) {
    for (int y = drawnY0_; y < drawnY1_; ++y)
      if (drawnX1_[static_cast<size_t>(y)] > drawnX0_[static_cast<size_t>(y)])
        copy(y, drawnX0_[static_cast<size_t>(y)], drawnX1_[static_cast<size_t>(y)]);
  } else {
    for (int y = 0; y < frame_.height; ++y) copy(y, 0, frame_.width);
  }
  HoldsKept();
}

double RenderDevice::DrawnArea(const DrawList& list, size_t from) {
  // Rows start with an inverted span (width to 0), so an untouched row comes out negative and the
  // max below counts it as 0.
  spanX0_.assign(static_cast<size_t>(frame_.height), frame_.width);
  spanX1_.assign(static_cast<size_t>(frame_.height), 0);
  for (size_t i = from; i < list.commands.size(); ++i) {
    int x0, y0, x1, y1;
    if (!Bounds(list, list.commands[i], &x0, &y0, &x1, &y1)) continue;
    for (int y = y0; y < y1; ++y) {
      int& a = spanX0_[static_cast<size_t>(y)];
      int& b = spanX1_[static_cast<size_t>(y)];
      a = std::min(a, x0), b = std::max(b, x1);
    }
  }
  double area = 0;
  for (int y = 0; y < frame_.height; ++y)
    area += std::max(0, spanX1_[static_cast<size_t>(y)] - spanX0_[static_cast<size_t>(y)]);
  return area;
}

double RenderDevice::RestoreArea() const {
  if (!keptValid_) return static_cast<double>(frame_.width) * frame_.height;
  double area = 0;
  for (int y = drawnY0_; y < drawnY1_; ++y)
    area += std::max(0, drawnX1_[static_cast<size_t>(y)] - drawnX0_[static_cast<size_t>(y)]);
  return area;
}

void RenderDevice::HoldsKept() {
  if (drawnX0_.size() != static_cast<size_t>(frame_.height)) {
    drawnX0_.assign(static_cast<size_t>(frame_.height), frame_.width);
    drawnX1_.assign(static_cast<size_t>(frame_.height), 0);
  } else {
    // Only rows inside the drawn range can have a span, so resetting those is enough.
    for (int y = drawnY0_; y < drawnY1_; ++y)
      drawnX0_[static_cast<size_t>(y)] = frame_.width, drawnX1_[static_cast<size_t>(y)] = 0;
  }
  drawnY0_ = frame_.height, drawnY1_ = 0;
  keptValid_ = true;
}

void RenderDevice::Draw(const DrawList& list) {
  size_t first = 0;
  bool covered = false;
  // Searching from the back finds the last covering command; everything before it is hidden and
  // skipped.
  if (frame_.pixels)
    for (size_t i = list.commands.size(); i-- > 0;)
      if (CoversFrame(list.commands[i])) {
        first = i;
        covered = true;
        break;
      }
  size_t start = first, keepAt = SIZE_MAX;
  // Only BeginFrame on a memory frame sets this. Later lists of the same frame draw over unknown
  // content, so they are neither compared nor started from kept pixels.
  if (frameStart_) {
    frameStart_ = false;
    // How many leading commands are the previous frame's.
    seeing_.clear();
    seeingVertices_.clear();
    size_t same = 0;
    bool matching = true;
    for (const DrawCmd& cmd : list.commands) {
      if (matching && same < seen_.size() && SameAsSeen(list, cmd, seen_[same]))
        ++same;
      else
        matching = false;
      // All commands are recorded even after a mismatch, since the next frame compares against
      // this complete list.
      See(list, cmd);
    }
    std::swap(seen_, seeing_);
    std::swap(seenVertices_, seeingVertices_);
    // The kept pixels are usable only if every command in them is repeated. The clear colour
    // matters as well, unless a cover hides it.
    if (keptCount_ > same || (!covered && keptClear_ != clear_)) {
      keptCount_ = 0;  // what the kept frame shows has changed
      keptValid_ = false;
      raster_.Unpin();
    }
    if (keptCount_ > first && Cost(list, first, keptCount_) < 1.5 * RestoreArea()) {
      keptCount_ = 0;  // putting the kept pixels back now costs more than drawing them
      keptValid_ = false;
      raster_.Unpin();
    }
    if (keptCount_ > first) {
      RestoreKept();
      // The kept pixels already include the clear or the cover, so clearing now would wipe them.
      clearPending_ = false;
      start = keptCount_;
    }
    // Keep the frame after the common commands when drawing what it adds costs more than putting
    // back what the commands after them draw over (next frame, if it draws the same).
    if (same > start && Cost(list, start, same) >= 1.5 * DrawnArea(list, same)) {
      keepAt = same;
      // Drawing from the beginning replaces the earlier pins; continuing from kept pixels retains
      // them, as those commands remain part of the kept frame.
      if (start == first) raster_.Unpin();
      raster_.SetPinning(true);  // the kept commands' stretches stay while the frame is kept
    }
  }
  if (start == first) {
    if (covered)
      clearPending_ = false;  // the cover paints every pixel: neither the clear nor what it hides shows
    else
      FinishClear();
  }
  bool queued = true;  // the renderer may hold commands not yet in the frame
  // Runs one step past the last command so that a keep point at the very end of the list is still
  // reached.
  for (size_t i = start; i <= list.commands.size(); ++i) {
    if (i == keepAt) {
      raster_.SetPinning(false);
      // The copy reads the frame directly, so SDL's queued commands have to be in it first.
      SDL_RenderFlush(renderer_);
      queued = false;
      if (kept_.empty()) {
        // Copies between the frame and a kept copy at (nearly) the same offset within 4 KiB pages run
        // at a fraction of their speed (each load waits on the store it seems to alias): the copy
        // starts half a page off the frame.
        kept_.resize(static_cast<size_t>(frame_.width) * frame_.height + 1024);
        const uintptr_t d =
            (reinterpret_cast<uintptr_t>(kept_.data()) - reinterpret_cast<uintptr_t>(frame_.pixels)) % 4096;
        // The result is in pixels and below 1024, the slack allocated above. For d = 3072 it is
        // 768 pixels, or 3072 bytes, and 3072 + 3072 is 2048 modulo 4096.
        keptShift_ = ((2048 + 4096 - d) % 4096) / 4;
      }
      // Copied row by row because the frame has its own pitch while kept rows are packed at the
      // frame's width.
      for (int y = 0; y < frame_.height; ++y)
        std::memcpy(kept_.data() + keptShift_ + static_cast<size_t>(y) * frame_.width,
                    reinterpret_cast<const uint8_t*>(frame_.pixels) + static_cast<size_t>(y) * frame_.pitch,
                    static_cast<size_t>(frame_.width) * 4);
      keptCount_ = keepAt;
      keptClear_ = clear_;
      HoldsKept();
    }
    if (i < list.commands.size()) DrawCommand(list, list.commands[i], &queued);
  }
  // Leaves no clip behind for whoever draws through sdl() next.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void RenderDevice::EndFrame() {
  // Covers a frame in which nothing was drawn, whose clear would otherwise never happen.
  FinishClear();
  raster_.Trim();
}

void RenderDevice::Collect() {
  for (size_t i = 0; i < slots_.size();) {
    // A count of 1 means only this list still holds the slot. A slot taken over by another device
    // is dropped without destroying the handle, which is no longer ours.
    if (slots_[i].use_count() == 1 || slots_[i]->owner != this) {
      if (slots_[i]->owner == this && slots_[i]->handle)
        SDL_DestroyTexture(static_cast<SDL_Texture*>(slots_[i]->handle));
      // Fills the gap with the last entry, so the index stays put to examine the moved one.
      slots_[i] = slots_.back();
      slots_.pop_back();
    } else {
      ++i;
    }
  }
}

}  // namespace engine
