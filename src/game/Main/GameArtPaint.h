#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

// A small anti-aliased painter for the placeholder art: shapes in texture pixels (origin top left,
// y down), drawn "over" what is there, each sample 4 × 4 times.
namespace GameArtPaint {

class Paint {
 public:
  Paint(int width, int height);
  // `upperHalf`: only the half above the centre.
  void Circle(float cx, float cy, float r, engine::Color c, bool upperHalf = false);
  void Ring(float cx, float cy, float r, float thickness, engine::Color c, bool upperHalf = false);
  void RoundRect(float x, float y, float w, float h, float r, engine::Color c);
  void Rect(float x, float y, float w, float h, engine::Color c) { RoundRect(x, y, w, h, 0, c); }
  void Polygon(const std::vector<engine::Vector2>& points, engine::Color c);
  // Text centred (moved down by dy), about `sizeFraction` of the smaller side high.
  void Glyph(const std::string& text, float sizeFraction, engine::Color c, float dy);
  // Shapes drawn by `draw` are turned by `degrees` about the centre.
  void Rotated(float degrees, const std::function<void(Paint&)>& draw);
  // Later shapes are kept inside this rounded rectangle.
  void Clip(float x, float y, float w, float h, float r);
  // Fades the alpha from the centre (cx, cy) to 0 at radius r.
  void RadialFade(float cx, float cy, float r);
  std::shared_ptr<engine::Sprite> Done();

 private:
  // Fills what `inside` holds within the box. `span(top, bottom, &left, &right)`, where given, gives
  // an x range wholly inside the shape on every line between top and bottom (false: none), and
  // `reach` (or null) the range outside which the shape has nothing on those lines (false: nothing
  // at all); pixels within the one or beyond the other skip the sampling.
  template <class Inside, class Span, class Reach>
  void Fill(const Inside& inside, const Span& span, const Reach& reach, engine::Color c, float x0, float y0, float x1,
            float y1);
  template <class Inside>
  void Fill(const Inside& inside, engine::Color c, float x0, float y0, float x1, float y1);
  // The same for the clip, where one is set.
  bool ClipSpan(float top, float bottom, float* left, float* right) const;
  bool Clipped(float x, float y) const;
  std::shared_ptr<engine::Texture> tex_;
  int w_, h_;
  float angle_ = 0;  // radians
  bool clip_ = false;
  float cx_ = 0, cy_ = 0, cw_ = 0, ch_ = 0, cr_ = 0;
};

}  // namespace GameArtPaint
