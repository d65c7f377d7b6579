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
  // the pixels those left (kept when drawing them costs more than putting back what the frame before
  // drew over them).
  void Draw(const DrawList& list);
  // Pixels of the memory frame drawn into other than by Draw (through sdl()), so that they are put
  // back when the next frame starts from the kept pixels.
  void Touched(int x, int y, int w, int h);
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
  // The pixels a command may draw (clipped to the frame and its clip); false when none.
  bool Bounds(const DrawList& list, const DrawCmd& cmd, int* x0, int* y0, int* x1, int* y1) const;
  // Records pixels [x0, x1) × [y0, y1) as drawn over the kept frame.
  void MarkDrawn(int x0, int y0, int x1, int y1);
  // Copies the kept frame back: only the rows' drawn spans when the frame holds the kept pixels
  // elsewhere, or all of it.
  void RestoreKept();
  // The pixels RestoreKept would copy after commands [from, end) of the list were drawn over the kept
  // frame (each row's span from the leftmost to the rightmost pixel drawn).
  double DrawnArea(const DrawList& list, size_t from);
  // The pixels RestoreKept copies.
  double RestoreArea() const;
  // The frame holds the kept pixels: no span drawn yet.
  void HoldsKept();

  SDL_Renderer* renderer_;
  SoftTarget frame_;
  bool clearPending_ = false;
  bool frameStart_ = false;  // the next Draw is the frame's first
  uint32_t clear_ = 0;       // ARGB
  // The frame's leading commands that stay the same from frame to frame are drawn once: the frame as
  // they left it is kept and copied back while they stay the same.
  std::vector<Seen> seen_, seeing_;
  std::vector<DrawVertex> seenVertices_, seeingVertices_;
  std::vector<uint32_t> kept_;  // the frame after its first keptCount_ commands, from keptShift_ on
  size_t keptShift_ = 0;
  size_t keptCount_ = 0;
  uint32_t keptClear_ = 0;
  // While keptValid_, the frame holds the kept pixels but for each row's span [drawnX0_, drawnX1_)
  // of the rows [drawnY0_, drawnY1_): what was drawn since it last held them all.
  bool keptValid_ = false;
  std::vector<int> drawnX0_, drawnX1_;
  int drawnY0_ = 0, drawnY1_ = 0;
  std::vector<int> spanX0_, spanX1_;  // DrawnArea's rows
  SoftRaster raster_;
  std::vector<std::shared_ptr<TextureGpuSlot>> slots_;
};

}  // namespace engine
