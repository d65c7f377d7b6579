#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

// Border widths of a nine-slice sprite, in sprite pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// Texture coordinates of a rectangle: u to the right, v upwards (v 0 is the texture's bottom row).
struct UVRect {
  float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
};

// A named rectangle of a texture. `rect` is in texture pixels with its origin at the texture's
// bottom-left corner (y up), like every rectangle in the engine.
class Sprite {
 public:
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.f, SpriteBorder border = {});
  // The whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.f,
                                        SpriteBorder border = {});

  std::string name;
  Texture* texture() const { return texture_.get(); }
  const std::shared_ptr<Texture>& textureRef() const { return texture_; }
  Rect rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  SpriteBorder border() const { return border_; }
  void set_border(SpriteBorder b) { border_ = b; }
  // The sprite's whole rectangle and the rectangle inside its border, as texture coordinates.
  UVRect outerUV() const;
  UVRect innerUV() const;

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_ = 100.f;
  SpriteBorder border_;
};

}  // namespace engine
