#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/soft_filter.h"

namespace engine {

// An ARGB8888 frame in memory (0xAARRGGBB words), rows from the top.
struct SoftTarget {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int pitch = 0;  // bytes per row
};

// Draws screen-aligned rectangle commands straight into a memory frame, covering the same pixels as
// the software renderer does (integer destination, clipping, centre sampling) and blending the same
// way (colour and alpha tint, straight-alpha "over"). Anything else stays with the renderer.
class SoftRaster {
 public:
  // Whether the rasteriser draws the command: every rect but a mirrored copy off whole pixels,
  // reaching outside its texture, or of a texture that is not opaque stretched or in part; those stay
  // with the renderer.
  static bool Draws(const DrawCmd& cmd);
  // A rect without texture, blended over the frame.
  void FillRect(const SoftTarget& target, const DrawCmd& cmd);
  // The command's source rect of its texture stretched over the destination, tinted and blended.
  // Bilinear stretches are kept between frames while texture, source rect and size stay the same;
  // an image whose size changes from frame to frame (a scale tween, a growing bar) is filtered row by
  // row straight into the frame instead, until its size holds for a frame.
  // A mirrored copy is drawn as the renderer mirrors one: the whole source rect stretched over the
  // destination, mirrored, then clipped; under no tint, blended as the renderer blends a surface
  // over another (BlendRowBy256).
  void CopyRect(const SoftTarget& target, const DrawCmd& cmd);
  // Forgets the stretches not drawn since the last call, but for pinned ones.
  void Trim();
  // While on, the stretches drawn are pinned: kept though not drawn, until Unpin (their texture lives).
  void SetPinning(bool on) { pinning_ = on; }
  void Unpin();

 private:
  static constexpr size_t kMaxStretchBytes = 8u << 20;  // the largest stretch kept
  // A texture's source rect stretched to dw × dh, of which the w × h block at (ox, oy) is kept.
  struct StretchKey {
    int sx, sy, sw, sh, dw, dh;
    int ox, oy, w, h;
    bool operator==(const StretchKey&) const = default;
  };
  // A kept bilinear stretch (RGBA, rows from the top).
  struct Stretch {
    std::weak_ptr<TextureGpuSlot> texture;  // identifies the texture while it lives
    const TextureGpuSlot* slot = nullptr;
    uint64_t version = 0;
    StretchKey key{};
    uint64_t used = 0;
    bool pinned = false;
    std::vector<uint8_t> pixels;
  };
  void CopyMirrored(const SoftTarget& target, const DrawCmd& cmd);
  const uint8_t* Stretched(const Texture& tex, const StretchKey& key);
  // On a stretch not kept: whether the texture's source rect was newly stretched to other sizes (and
  // drawn once at each) in this frame or the last but never to this one; notes this size either way.
  bool Resizing(const Texture& tex, const StretchKey& key);
  // Counts a draw of a kept stretch toward its size noted this frame.
  void NoteDrawn(const TextureGpuSlot* slot, const StretchKey& key);
  // Buffers of forgotten stretches, kept (up to a bound, for a frame) for the next ones.
  std::vector<uint8_t> SpareBuffer(size_t bytes);
  void KeepSpare(std::vector<uint8_t> buffer);
  // Rows y of the block filtered into out + y * outPitch, each handed to done(y, row) once made.
  template <class RowDone>
  void Filter(const Texture& tex, int sx, int sy, int sw, int sh, int dw, int dh, int ox, int oy, int w, int h,
              uint8_t* out, size_t outPitch, RowDone&& done);
  // A size a texture's source rect was stretched to anew, the last frame it was and how often drawn then.
  struct SizeSeen {
    const TextureGpuSlot* slot;
    int sx, sy, sw, sh, dw, dh;
    uint64_t frame;
    int draws;
  };

  std::vector<FilterTap> columns_;
  std::vector<uint8_t> row_;       // one row of texels to blend (RGBA): filtered, gathered or a fill colour
  std::vector<uint8_t> mirrored_;  // a row of texels reversed (CopyMirrored)
  std::vector<uint16_t> mixed_;    // two source rows mixed across (Filter)
  std::vector<Stretch> stretches_;
  size_t stretchBytes_ = 0;
  struct Spare {
    std::vector<uint8_t> pixels;
    uint64_t frame;  // when put by
  };
  std::vector<Spare> spares_;
  size_t spareBytes_ = 0;
  std::vector<SizeSeen> sizes_;
  uint64_t uses_ = 0, trimmedAt_ = 0, frame_ = 0;
  bool pinning_ = false;
};

}  // namespace engine
