#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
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
  // Off: every pixel of a shape's box is sampled, as without the runs between its edges (the pixels
  // are the same either way; for checking that).
  void SetEdgeRuns(bool on) { edgeRuns_ = on; }

 private:
  // An x range [first, second] of a band of lines that an edge of the shape crosses.
  using Range = std::pair<float, float>;
  // Fills what `inside` holds within the box. `span(top, bottom, &left, &right)`, where given, gives
  // an x range wholly inside the shape on every line between top and bottom (false: none), and
  // `reach` (or null) the range outside which the shape has nothing on those lines (false: nothing
  // at all); pixels within the one or beyond the other skip the sampling.
  template <class Inside, class Span, class Reach>
  void Fill(const Inside& inside, const Span& span, const Reach& reach, engine::Color c, float x0, float y0, float x1,
            float y1);
  template <class Inside>
  void Fill(const Inside& inside, engine::Color c, float x0, float y0, float x1, float y1);
  // Fills what `inside` holds within the box, sampling only the pixels near the x ranges where
  // `edges(top, bottom, &ranges)` says the shape's outline (or the clip's) crosses the lines between
  // top and bottom: a run of pixels between them is wholly inside or outside, which one test tells.
  // Turned shapes are sampled everywhere.
  template <class Inside, class Edges>
  void FillBetweenEdges(const Inside& inside, const Edges& edges, engine::Color c, float x0, float y0, float x1,
                        float y1);
  // The shared part: the box in pixels, the test of a point (turned and clipped) and the writes.
  struct Box {
    int x0, y0, x1, y1;
  };
  Box PixelBox(float x0, float y0, float x1, float y1) const;
  template <class Inside>
  bool Test(const Inside& inside, float px, float py) const;
  // A pixel whose coverage is sampled; `solid` is c as an opaque pixel, used when `copy`.
  template <class Inside>
  void Sample(const Inside& inside, uint8_t* p, int x, int y, engine::Color c, bool copy, const uint8_t* solid) const;
  // The same for the clip, where one is set.
  bool ClipSpan(float top, float bottom, float* left, float* right) const;
  bool Clipped(float x, float y) const;
  std::shared_ptr<engine::Texture> tex_;
  int w_, h_;
  float angle_ = 0;          // radians
  float cos_ = 1, sin_ = 0;  // of -angle_
  bool clip_ = false;
  float cx_ = 0, cy_ = 0, cw_ = 0, ch_ = 0, cr_ = 0;
  bool edgeRuns_ = true;
  std::vector<Range> ranges_;  // FillBetweenEdges' ranges of a band
};

}  // namespace GameArtPaint
