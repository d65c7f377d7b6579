#include "engine/render/render_device.h"

#include <SDL2/SDL.h>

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

void RenderDevice::Draw(const DrawList& list) {
  if (list.commands.empty()) return;
  const auto* verts = reinterpret_cast<const SDL_Vertex*>(list.vertices.data());
  bool queued = true;  // the renderer may hold commands not yet in the frame
  for (const DrawCmd& cmd : list.commands) {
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

void RenderDevice::EndFrame() { raster_.Trim(); }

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
