#pragma once
#include <memory>
#include <vector>

#include "engine/render/color32.h"
#include "engine/render/draw_list.h"
#include "engine/render/soft_raster.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws draw lists with one SDL renderer (a window's or a software one on a surface), keeping a GPU
// copy of each texture in use and uploading only what changed. Given the memory frame a software
// renderer draws into, it rasterises rect commands itself and leaves only triangles to the renderer.
class RenderDevice {
 public:
  explicit RenderDevice(SDL_Renderer* renderer, const SoftTarget& frame = {});
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  SDL_Renderer* sdl() const { return renderer_; }
  SDL_Texture* Resolve(Texture* texture);
  // Starts a frame cleared to `clear`. Drawing into a memory frame, the device clears it itself and
  // only where the frame's first draw does not cover it all (true); otherwise the caller clears.
  bool BeginFrame(Color32 clear);
  // Carries out a clear still waiting for the frame's first draw.
  void FinishClear();
  // Draws the list. Into a memory frame, what a later opaque rect covering the whole frame hides is
  // not drawn, and a frame's first list that starts with the commands of the frame before starts from
  // the pixels those left (kept when drawing them costs more than copying a frame).
  void Draw(const DrawList& list);
  // Ends a frame: forgets the kept stretches the frame did not draw.
  void EndFrame();
  // Frees the device copies of textures nobody holds any more.
  void Collect();

 private:
  // True when the command paints every pixel of the memory frame with opaque colour.
  bool CoversFrame(const DrawCmd& cmd) const;
  void DrawCommand(const DrawList& list, const DrawCmd& cmd, bool* queued);
  // A command as a frame drew it, to tell it when the next frame draws it again.
  struct Seen {
    DrawCmd cmd;
    std::weak_ptr<TextureGpuSlot> slot;  // the texture while it lives
    uint64_t version = 0;
    uint32_t vertexStart = 0;  // triangles: their vertices in index order, in seenVertices_
  };
  bool SameAsSeen(const DrawList& list, const DrawCmd& cmd, const Seen& seen) const;
  void See(const DrawList& list, const DrawCmd& cmd);
  // Pixels worth of work drawing commands [from, to) takes (triangles weigh more: the renderer draws them).
  double Cost(const DrawList& list, size_t from, size_t to) const;

  SDL_Renderer* renderer_;
  SoftTarget frame_;
  bool clearPending_ = false;
  bool frameStart_ = false;  // the next Draw is the frame's first
  uint32_t clear_ = 0;       // ARGB
  // The frame's leading commands that stay the same from frame to frame are drawn once: the frame as
  // they left it is kept and copied back while they stay the same.
  std::vector<Seen> seen_, seeing_;
  std::vector<DrawVertex> seenVertices_, seeingVertices_;
  std::vector<uint32_t> kept_;  // the frame after its first keptCount_ commands
  size_t keptCount_ = 0;
  uint32_t keptClear_ = 0;
  SoftRaster raster_;
  std::vector<std::shared_ptr<TextureGpuSlot>> slots_;
};

}  // namespace engine
