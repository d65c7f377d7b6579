#include "engine/render/render_device.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>

namespace engine {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

RenderDevice::RenderDevice(SDL_Renderer* renderer, const SoftTarget& frame) : renderer_(renderer), frame_(frame) {}

RenderDevice::~RenderDevice() {
  for (auto& s : slots_) {
    if (s->handle) SDL_DestroyTexture(static_cast<SDL_Texture*>(s->handle));
    s->handle = nullptr;
    s->owner = nullptr;
    s->uploadedVersion = 0;
  }
}

SDL_Texture* RenderDevice::Resolve(Texture* texture) {
  if (!texture) return nullptr;
  TextureGpuSlot* slot = texture->gpu().get();
  SDL_Texture* tex = static_cast<SDL_Texture*>(slot->handle);
  if (slot->owner != this || !tex) {
    tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width(),
                            texture->height());
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    slot->handle = tex;
    slot->owner = this;
    slot->uploadedVersion = 0;
    slots_.push_back(texture->gpu());
  }
  if (slot->uploadedVersion != texture->version()) {
    int x, y, w, h;
    if (slot->uploadedVersion != 0 && texture->DirtyRegion(&x, &y, &w, &h)) {
      SDL_Rect r{x, y, w, h};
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
  clear_ = uint32_t{clear.a} << 24 | uint32_t{clear.r} << 16 | uint32_t{clear.g} << 8 | clear.b;
  clearPending_ = true;
  return true;
}

void RenderDevice::FinishClear() {
  if (!clearPending_) return;
  clearPending_ = false;
  SDL_RenderFlush(renderer_);
  for (int y = 0; y < frame_.height; ++y)
    std::fill_n(
        reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(frame_.pixels) + static_cast<size_t>(y) * frame_.pitch),
        frame_.width, clear_);
}

bool RenderDevice::CoversFrame(const DrawCmd& cmd) const {
  if (!cmd.rect || cmd.a != 255) return false;
  const int W = frame_.width, H = frame_.height;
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

void RenderDevice::Draw(const DrawList& list) {
  size_t first = 0;
  bool covered = false;
  if (frame_.pixels)
    for (size_t i = list.commands.size(); i-- > 0;)
      if (CoversFrame(list.commands[i])) {
        first = i;
        covered = true;
        break;
      }
  if (covered)
    clearPending_ = false;  // the cover paints every pixel: neither the clear nor what it hides shows
  else
    FinishClear();
  if (list.commands.empty()) return;
  const auto* verts = reinterpret_cast<const SDL_Vertex*>(list.vertices.data());
  bool queued = true;  // the renderer may hold commands not yet in the frame
  for (size_t i = first; i < list.commands.size(); ++i) {
    const DrawCmd& cmd = list.commands[i];
    if (cmd.indexCount == 0 && !cmd.rect) continue;
    if (cmd.rect && frame_.pixels) {
      if (cmd.clip.enabled && (cmd.clip.w <= 0 || cmd.clip.h <= 0)) continue;
      if (queued) SDL_RenderFlush(renderer_);
      queued = false;
      if (cmd.texture)
        raster_.CopyRect(frame_, cmd);
      else
        raster_.FillRect(frame_, cmd);
      continue;
    }
    queued = true;
    if (cmd.clip.enabled) {
      if (cmd.clip.w <= 0 || cmd.clip.h <= 0) continue;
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
        continue;
      }
      SDL_Texture* tex = Resolve(cmd.texture);
      if (!tex) continue;
      SDL_Rect src{cmd.sx, cmd.sy, cmd.sw, cmd.sh};
      SDL_SetTextureColorMod(tex, cmd.r, cmd.g, cmd.b);
      SDL_SetTextureAlphaMod(tex, cmd.a);
      SDL_RenderCopyF(renderer_, tex, &src, &dst);
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
      continue;
    }
    SDL_RenderGeometry(renderer_, Resolve(cmd.texture), verts, static_cast<int>(list.vertices.size()),
                       list.indices.data() + cmd.indexStart, static_cast<int>(cmd.indexCount));
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void RenderDevice::EndFrame() {
  FinishClear();
  raster_.Trim();
}

void RenderDevice::Collect() {
  for (size_t i = 0; i < slots_.size();) {
    if (slots_[i].use_count() == 1 || slots_[i]->owner != this) {
      if (slots_[i]->owner == this && slots_[i]->handle)
        SDL_DestroyTexture(static_cast<SDL_Texture*>(slots_[i]->handle));
      slots_[i] = slots_.back();
      slots_.pop_back();
    } else {
      ++i;
    }
  }
}

}  // namespace engine
