#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/color32.h"

namespace engine {

// The render device's copy of a texture; owned by the device, referenced here to notice changes.
struct TextureGpuSlot {
  void* handle = nullptr;       // SDL_Texture*
  const void* owner = nullptr;  // the device that made it
  uint64_t uploadedVersion = 0;
};

enum class FilterMode { Point, Bilinear };

// An image in memory: RGBA bytes (r, g, b, a; straight alpha), rows from the top. Any thread may
// create and fill one; only the main thread draws it. Edits become visible after MarkDirty.
class Texture {
 public:
  static std::shared_ptr<Texture> Create(int width, int height, Color32 fill = {0, 0, 0, 0});
  static std::shared_ptr<Texture> FromRGBA(int width, int height, const uint8_t* rgba);
  // PNG or JPEG through SDL2_image. Null with `error` set when the file is missing or unreadable.
  static std::shared_ptr<Texture> LoadFile(const std::string& path, std::string* error = nullptr);
  static std::shared_ptr<Texture> LoadMemory(const void* data, size_t size, std::string* error = nullptr);
  // A texture painted when its pixels are first read or written (as a rule, when it is first drawn):
  // `paint` gets it cleared and runs once. Until then it holds no pixels. Main thread only.
  static std::shared_ptr<Texture> Deferred(int width, int height, std::function<void(Texture&)> paint);

  Texture(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  uint8_t* pixels() {
    Realise();
    return pixels_.data();
  }
  const uint8_t* pixels() const {
    Realise();
    return pixels_.data();
  }
  // False while a deferred texture waits to be painted.
  bool painted() const { return !paint_; }
  int pitch() const { return width_ * 4; }
  // (x, y) from the top-left pixel.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  // Marks all, or a region, changed so the next draw uploads it.
  void MarkDirty();
  void MarkDirty(int x, int y, int w, int h);

  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;

  // True when every texel is opaque (alpha 255); worked out once per version (main thread).
  bool opaque() const;

  // For the render device.
  uint64_t version() const { return version_; }
  bool DirtyRegion(int* x, int* y, int* w, int* h) const;
  void ClearDirtyRegion() { dirtyW_ = 0; }
  const std::shared_ptr<TextureGpuSlot>& gpu() const { return gpu_; }

 private:
  struct Unpainted {};
  Texture(int width, int height, Unpainted);
  void Realise() const {
    if (paint_) PaintNow();
  }
  void PaintNow() const;
  int width_, height_;
  mutable std::vector<uint8_t> pixels_;
  mutable std::function<void(Texture&)> paint_;  // a deferred texture's painter, until it has run
  uint64_t version_ = 1;
  mutable uint64_t opaqueVersion_ = 0;  // the version `opaque_` was worked out for
  mutable bool opaque_ = false;
  int dirtyX_ = 0, dirtyY_ = 0, dirtyW_ = -1, dirtyH_ = 0;  // -1: everything
  std::shared_ptr<TextureGpuSlot> gpu_ = std::make_shared<TextureGpuSlot>();
};

}  // namespace engine
