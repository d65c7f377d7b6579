/*
 * Rasterises discs, rings, round boxes, polygons and text straight into a texture's RGBA bytes,
 * with up to 16 samples per pixel for smooth edges. A shape supplies an inside test and, for a
 * pixel row, the x ranges where its edges can lie. The fill routines use these to sample only near
 * edges and to write inner runs in one go; with a turned shape or with edge runs off, they test
 * the pixels of the bounding box one by one. Clip and rotation are state of the canvas and act on
 * what is drawn after they are set. Done() comes last and hands the texture over as a sprite.
 */
#include "Main/GameArtPaint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/render/placeholder_art.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace GameArtPaint {

using engine::Color;
using engine::Vector2;

namespace {

// Blends c over the pixel with straight, not premultiplied, alpha. White at coverage 0.5 over
// opaque black gives 0.5 * 255 + 0.5 = 128. Over an empty pixel the colour is taken unmixed and
// only the alpha is lowered, so edges get no dark fringe.
void Over(uint8_t* p, Color c, float coverage) {
  float sa = engine::Mathf::Clamp01(c.a * coverage);
  // Also keeps oa above zero for the division in mix.
  if (sa <= 0) return;
  float da = p[3] / 255.f;
  float oa = sa + da * (1 - sa);
  auto mix = [&](uint8_t d, float s) {
    return static_cast<uint8_t>(engine::Mathf::Clamp01((s * sa + d / 255.f * da * (1 - sa)) / oa) * 255.f + 0.5f);
  };
  p[0] = mix(p[0], c.r);
  p[1] = mix(p[1], c.g);
  p[2] = mix(p[2], c.b);
  p[3] = static_cast<uint8_t>(oa * 255.f + 0.5f);
}

// Where the pixel colour is `c` at full coverage, whatever was there: an opaque colour.
bool OverIsCopy(Color c) { return engine::Mathf::Clamp01(c.a) >= 1; }
// Rounds as Over() does, so copying these bytes gives the same pixel as blending an opaque colour
// at full coverage.
void Opaque(Color c, uint8_t out[4]) {
  auto byte = [](float v) { return static_cast<uint8_t>(engine::Mathf::Clamp01(v) * 255.f + 0.5f); };
  out[0] = byte(c.r), out[1] = byte(c.g), out[2] = byte(c.b), out[3] = 255;
}

// The x range of a round box wholly inside it on every line between top and bottom.
bool RoundBoxSpan(float top, float bottom, float x, float y, float w, float h, float r, float* left, float* right) {
  if (top < y || bottom > y + h) return false;
  // The radius is limited to half the shorter side. All three round-box functions must do this
  // alike, or the runs would disagree with the inside test.
  r = std::min(r, std::min(w, h) / 2);
  float qy = std::max({y + r - top, bottom - (y + h - r), 0.f});
  // Without the check for r > 0 a box with square corners would be refused, as both values are 0
  // there.
  if (qy >= r && r > 0) return false;
  float half = r > 0 ? std::sqrt(r * r - qy * qy) : 0.f;
  *left = x + r - half;
  *right = x + w - r + half;
  return *right > *left;
}

// The x range outside which a round box has no point on any line between top and bottom; false when
// it has none there at all.
bool RoundBoxReach(float top, float bottom, float x, float y, float w, float h, float r, float* left, float* right) {
  if (bottom < y || top > y + h) return false;
  r = std::min(r, std::min(w, h) / 2);
  // Uses the line nearest the middle, and so the widest chord, where RoundBoxSpan uses the
  // farthest line and the narrowest chord.
  float qy = std::max({y + r - bottom, top - (y + h - r), 0.f});
  float half = r > 0 ? std::sqrt(std::max(0.f, r * r - qy * qy)) : 0.f;
  *left = x + r - half;
  *right = x + w - r + half;
  return true;
}

// The same for a disc.
bool DiscReach(float top, float bottom, float cx, float cy, float r, bool upperHalf, float* left, float* right) {
  if (upperHalf && top > cy) return false;
  // Distance of the nearest line from the centre, or 0 when the centre lies between top and
  // bottom. That line has the widest chord.
  float dy = top <= cy && cy <= bottom ? 0.f : std::min(std::abs(top - cy), std::abs(bottom - cy));
  if (dy > r) return false;
  float half = std::sqrt(r * r - dy * dy);
  *left = cx - half;
  *right = cx + half;
  return true;
}

// The x range of a disc wholly inside it on every line between top and bottom (upper half only:
// nothing below the centre).
bool DiscSpan(float top, float bottom, float cx, float cy, float r, bool upperHalf, float* left, float* right) {
  if (upperHalf && bottom > cy) return false;
  float dy = std::max(std::abs(top - cy), std::abs(bottom - cy));
  if (dy >= r) return false;
  float half = std::sqrt(r * r - dy * dy);
  *left = cx - half;
  *right = cx + half;
  return true;
}

// The x ranges where a circle's outline crosses the lines between top and bottom.
void CircleEdges(float top, float bottom, float cx, float cy, float r, std::vector<std::pair<float, float>>* out) {
  // A ring at least as thick as its radius has an inner radius of 0 and therefore no inner edge.
  if (r <= 0) return;
  float left = 0, right = 0;
  if (!DiscReach(top, bottom, cx, cy, r, false, &left, &right)) return;
  float reach = cx - left;  // half the widest chord on these lines
  float gap = DiscSpan(top, bottom, cx, cy, r, false, &left, &right) ? cx - left : 0.f;  // half the narrowest
  out->push_back({cx - reach, cx - gap});
  out->push_back({cx + gap, cx + reach});
}

// Points on the border count as inside. qx and qy are the distances past the corner circle's
// centre and are 0 between the corners, so only corner points can fail the last test.
bool InRoundBox(float px, float py, float x, float y, float w, float h, float r) {
  if (px < x || py < y || px > x + w || py > y + h) return false;
  r = std::min(r, std::min(w, h) / 2);
  float qx = std::max({x + r - px, px - (x + w - r), 0.f});
  float qy = std::max({y + r - py, py - (y + h - r), 0.f});
  return qx * qx + qy * qy <= r * r;
}

}  // namespace

Paint::Paint(int width, int height) : tex_(engine::Texture::Create(width, height)), w_(width), h_(height) {}

bool Paint::Clipped(float x, float y) const { return clip_ && !InRoundBox(x, y, cx_, cy_, cw_, ch_, cr_); }

bool Paint::ClipSpan(float top, float bottom, float* left, float* right) const {
  // Without a clip the range is wider than any canvas, so intersecting with it leaves the shape's
  // own range.
  if (!clip_) {
    *left = -1e9f, *right = 1e9f;
    return true;
  }
  return RoundBoxSpan(top, bottom, cx_, cy_, cw_, ch_, cr_, left, right);
}

// For a shape that can name no ranges: no inner run is reported and the null reach turns off the
// row cut, so the whole pixel box is sampled.
template <class Inside>
void Paint::Fill(const Inside& inside, Color c, float x0, float y0, float x1, float y1) {
  auto none = [](float, float, float*, float*) { return false; };
  Fill(inside, none, nullptr, c, x0, y0, x1, y1);
}

// The inclusive pixel range a shape may touch, with a spare pixel on each side, cut to the canvas:
// 10.3 to 20.7 gives 9 to 22. A shape off the canvas gives a start beyond the end, and the loops
// do nothing.
Paint::Box Paint::PixelBox(float x0, float y0, float x1, float y1) const {
  // The bounds describe the shape before it is turned, so with a rotation the whole canvas is
  // searched.
  if (angle_ != 0) x0 = 0, y0 = 0, x1 = static_cast<float>(w_), y1 = static_cast<float>(h_);
  return {std::max(0, static_cast<int>(std::floor(x0)) - 1), std::max(0, static_cast<int>(std::floor(y0)) - 1),
          std::min(w_ - 1, static_cast<int>(std::ceil(x1)) + 1), std::min(h_ - 1, static_cast<int>(std::ceil(y1)) + 1)};
}

// The clip is checked before the point is turned back, so it stays fixed on the canvas while
// shapes rotate. The shape itself is never turned; the sample goes the opposite way about the
// canvas centre.
template <class Inside>
bool Paint::Test(const Inside& inside, float px, float py) const {
  if (Clipped(px, py)) return false;
  if (angle_ != 0) {
    float mx = w_ / 2.f, my = h_ / 2.f;
    float dx = px - mx, dy = py - my;
    px = mx + dx * cos_ - dy * sin_;
    py = my + dx * sin_ + dy * cos_;
  }
  return inside(px, py);
}

template <class Inside>
void Paint::Sample(const Inside& inside, uint8_t* p, int x, int y, Color c, bool copy, const uint8_t* solid) const {
  auto test = [&](float px, float py) { return Test(inside, px, py); };
  // The four corners and the centre agree away from edges: one sample decides the pixel.
  bool a = test(x + 0.02f, y + 0.02f), b = test(x + 0.98f, y + 0.02f), d = test(x + 0.02f, y + 0.98f),
       e = test(x + 0.98f, y + 0.98f), m = test(x + 0.5f, y + 0.5f);
  int hits;
  if (a == b && a == d && a == e && a == m) {
    hits = a ? 16 : 0;
  } else {
    hits = 0;
    // Samples lie at 0.125, 0.375, 0.625 and 0.875 in both directions. A pixel whose left half is
    // covered gets 8 hits, so coverage 0.5.
    for (int sy = 0; sy < 4; ++sy)
      for (int sx = 0; sx < 4; ++sx) hits += test(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
  }
  if (hits == 16 && copy) {
    std::copy(solid, solid + 4, p);
  } else if (hits) {
    Over(p, c, hits / 16.f);
  }
}

// Suits shapes with at most one inner run per row. Reach cuts the row to what the shape can touch,
// span gives the run that needs no test, and the pixels between are sampled.
template <class Inside, class Span, class Reach>
void Paint::Fill(const Inside& inside, const Span& span, const Reach& reach, Color c, float x0, float y0, float x1,
                 float y1) {
  Box box = PixelBox(x0, y0, x1, y1);
  int ix0 = box.x0, iy0 = box.y0, ix1 = box.x1, iy1 = box.y1;
  bool copy = OverIsCopy(c);
  uint8_t solid[4];
  Opaque(c, solid);
  // A pixel this far inside the exact span has every sample inside: float error is far smaller.
  constexpr float kMargin = 0.05f;
  for (int y = iy0; y <= iy1; ++y) {
    // Pixels [inner0, inner1) are wholly inside the shape and the clip.
    int inner0 = 0, inner1 = 0;
    float l = 0, r = 0, cl = 0, cr = 0;
    float top = static_cast<float>(y) - kMargin, bottom = static_cast<float>(y + 1) + kMargin;
    if (edgeRuns_ && angle_ == 0 && span(top, bottom, &l, &r) && ClipSpan(top, bottom, &cl, &cr)) {
      l = std::max(l, cl) + kMargin, r = std::min(r, cr) - kMargin;
      if (r - l >= 1) {
        // Rounds inwards so that only whole pixels count: a range from 10.3 to 20.7 gives pixels
        // 11 to 19.
        inner0 = std::max(ix0, static_cast<int>(std::ceil(l)));
        inner1 = std::min(ix1 + 1, static_cast<int>(std::floor(r)));
      }
    }
    // Pixels outside [first, last] are wholly outside the shape.
    int first = ix0, last = ix1;
    // Decided at compile time, because a null reach cannot be called and the call must not be
    // compiled for it.
    if constexpr (!std::is_same_v<Reach, std::nullptr_t>) {
      if (edgeRuns_ && angle_ == 0) {
        float rl = 0, rr = 0;
        if (!reach(top, bottom, &rl, &rr)) continue;
        first = std::max(ix0, static_cast<int>(std::floor(rl - kMargin)) - 1);
        last = std::min(ix1, static_cast<int>(std::ceil(rr + kMargin)));
      }
    }
    uint8_t* row = tex_->pixels() + static_cast<size_t>(y) * w_ * 4;
    for (int x = first; x <= last; ++x) {
      uint8_t* p = row + static_cast<size_t>(x) * 4;
      if (x >= inner0 && x < inner1) {
        if (copy) {
          std::copy(solid, solid + 4, p);
        } else {
          Over(p, c, 1.f);
        }
        continue;
      }
      Sample(inside, p, x, y, c, copy, solid);
    }
  }
}

// For hollow or concave shapes, which can have several inner runs in a row. The edges callback
// must report every crossing of the row: a missed one would fall into a run that a single sample
// decides.
template <class Inside, class Edges>
void Paint::FillBetweenEdges(const Inside& inside, const Edges& edges, Color c, float x0, float y0, float x1,
                             float y1) {
  if (!edgeRuns_ || angle_ != 0) {
    auto none = [](float, float, float*, float*) { return false; };
    Fill(inside, none, nullptr, c, x0, y0, x1, y1);
    return;
  }
  Box box = PixelBox(x0, y0, x1, y1);
  bool copy = OverIsCopy(c);
  uint8_t solid[4];
  Opaque(c, solid);
  // Lines a little beyond the pixel's and ranges a little wider: float error is far smaller.
  constexpr float kMargin = 0.05f;
  for (int y = box.y0; y <= box.y1; ++y) {
    // The list is a member, so its storage is reused from row to row.
    ranges_.clear();
    float top = static_cast<float>(y) - kMargin, bottom = static_cast<float>(y + 1) + kMargin;
    if (clip_) {  // the clip's outline is an edge too
      float l = 0, r = 0, il = 0, ir = 0;
      if (!RoundBoxReach(top, bottom, cx_, cy_, cw_, ch_, cr_, &l, &r)) continue;
      if (RoundBoxSpan(top, bottom, cx_, cy_, cw_, ch_, cr_, &il, &ir)) {
        ranges_.push_back({l, il});
        ranges_.push_back({ir, r});
      } else {
        ranges_.push_back({l, r});
      }
    }
    edges(top, bottom, &ranges_);
    // The pixels each range touches, in order and merged.
    for (Range& r : ranges_) r = {std::floor(r.first - kMargin) - 1, std::ceil(r.second + kMargin)};
    // Sorted by start, so the walk below only moves to the right.
    std::sort(ranges_.begin(), ranges_.end());
    uint8_t* row = tex_->pixels() + static_cast<size_t>(y) * w_ * 4;
    // The next pixel not yet decided; everything left of it in the box is done.
    int x = box.x0;
    auto run = [&](int end) {  // pixels [x, end) meet no edge: all inside or all outside
      if (x >= end || !Test(inside, x + 0.5f, y + 0.5f)) return;
      for (int i = x; i < end; ++i) {
        uint8_t* p = row + static_cast<size_t>(i) * 4;
        if (copy) {
          std::copy(solid, solid + 4, p);
        } else {
          Over(p, c, 1.f);
        }
      }
    };
    for (const Range& r : ranges_) {
      int a = std::max(box.x0, static_cast<int>(r.first)), b = std::min(box.x1, static_cast<int>(r.second));
      if (b < x) continue;
      // A range may begin right of the box, so the run before it is cut at the box's end.
      run(std::min(a, box.x1 + 1));
      // Starts after pixels already sampled and leaves x one past the range: with ranges 10 to 14
      // and 12 to 18, the second begins at 15.
      for (x = std::max(x, a); x <= b; ++x) Sample(inside, row + static_cast<size_t>(x) * 4, x, y, c, copy, solid);
    }
    run(box.x1 + 1);
  }
}

void Paint::Circle(float cx, float cy, float r, Color c, bool upperHalf) {
  Fill(
      [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r && (!upperHalf || y <= cy); },
      [=](float top, float bottom, float* l, float* rt) { return DiscSpan(top, bottom, cx, cy, r, upperHalf, l, rt); },
      [=](float top, float bottom, float* l, float* rt) { return DiscReach(top, bottom, cx, cy, r, upperHalf, l, rt); },
      c, cx - r, cy - r, cx + r, cy + r);
}

void Paint::Ring(float cx, float cy, float r, float thickness, Color c, bool upperHalf) {
  // A thickness above the radius gives 0 here, and the ring becomes a full disc.
  float inner = std::max(0.f, r - thickness);
  FillBetweenEdges(
      [=](float x, float y) {
        float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 <= r * r && d2 >= inner * inner && (!upperHalf || y <= cy);
      },
      [=](float top, float bottom, std::vector<Range>* out) {
        CircleEdges(top, bottom, cx, cy, r, out);
        CircleEdges(top, bottom, cx, cy, inner, out);
        // The flat cut of a half ring is an edge as well. Without it, rows at the centre line
        // would be decided by one sample per run.
        if (upperHalf && top <= cy && cy <= bottom) out->push_back({cx - r, cx + r});
      },
      c, cx - r, cy - r, cx + r, cy + r);
}

void Paint::RoundRect(float x, float y, float w, float h, float r, Color c) {
  Fill([=](float px, float py) { return InRoundBox(px, py, x, y, w, h, r); },
       [=](float top, float bottom, float* l, float* rt) { return RoundBoxSpan(top, bottom, x, y, w, h, r, l, rt); },
       [=](float top, float bottom, float* l, float* rt) { return RoundBoxReach(top, bottom, x, y, w, h, r, l, rt); },
       c, x, y, x + w, y + h);
}

void Paint::Polygon(const std::vector<Vector2>& pts, Color c) {
  if (pts.size() < 3) return;
  float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
  for (const Vector2& p : pts)
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  // Where the edges cross a sample line, kept for the last few lines: every pixel of a row samples the
  // same few lines, so each edge is cut once per line instead of once per sample.
  struct Line {
    float y = 0;
    // Keeps an unused entry, whose y is 0, from passing for the line at y 0.
    bool set = false;
    std::vector<float> xs;
  };
  // A pixel row samples seven different lines, three in the corner and centre check and four in
  // the grid, so eight entries hold a whole row.
  std::vector<Line> lines(8);
  size_t next = 0;
  auto crossings = [&](float y) -> const std::vector<float>& {
    // Exact comparison is enough, because samples on the same line of a row compute y in the same
    // way.
    for (const Line& l : lines)
      if (l.set && l.y == y) return l.xs;
    Line& l = lines[next];
    next = (next + 1) % lines.size();
    l.y = y, l.set = true;
    l.xs.clear();
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vector2 &a = pts[i], &b = pts[j];
      // One end must lie strictly beyond the line and the other not. A corner on the line is thus
      // not counted twice by edges passing through it, and a level edge never gets here to divide
      // by zero.
      if ((a.y > y) != (b.y > y)) l.xs.push_back((b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x);
    }
    return l.xs;
  };
  FillBetweenEdges(
      [&](float x, float y) {
        bool in = false;
        // With a rotation the samples of a row no longer share their y, so the edges are cut
        // directly, without the kept lines.
        if (angle_ != 0) {
          for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vector2 &a = pts[i], &b = pts[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
          }
          return in;
        }
        // An odd number of crossings to the right means inside, so parts of a polygon that overlap
        // itself cancel out.
        for (float cx : crossings(y))
          if (x < cx) in = !in;
        return in;
      },
      [&](float top, float bottom, std::vector<Range>* out) {
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          const Vector2 &a = pts[i], &b = pts[j];
          if (std::max(a.y, b.y) < top || std::min(a.y, b.y) > bottom) continue;
          // The edge's x where it enters and leaves the band.
          auto at = [&](float y) { return a.y == b.y ? a.x : a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y); };
          // Keeps the band's ends within the edge. An edge from (0, 0) to (10, 20) with a band
          // from 4.95 to 6.05 covers x 2.475 to 3.025.
          float ya = std::clamp(top, std::min(a.y, b.y), std::max(a.y, b.y));
          float yb = std::clamp(bottom, std::min(a.y, b.y), std::max(a.y, b.y));
          float xa = a.y == b.y ? std::min(a.x, b.x) : at(ya), xb = a.y == b.y ? std::max(a.x, b.x) : at(yb);
          out->push_back({std::min(xa, xb), std::max(xa, xb)});
        }
      },
      c, x0, y0, x1, y1);
}

void Paint::Glyph(const std::string& text, float sizeFraction, Color c, float dy) {
  // A fraction of 0.45 asks for an icon as large as the shorter canvas side; 0.55 on 128 pixels
  // asks for 156. The parts that stick out are skipped below.
  int size = std::max(8, static_cast<int>(std::min(w_, h_) * sizeFraction / 0.45f));
  // Only the alpha of this white text is used, as the coverage for colour c.
  auto icon = engine::PlaceholderArt::TextIcon(text, size, Color::white(), Color::clear());
  engine::Texture* src = icon ? icon->texture() : nullptr;
  if (!src) return;
  int ox = (w_ - src->width()) / 2, oy = (h_ - src->height()) / 2 + static_cast<int>(dy);
  for (int y = 0; y < src->height(); ++y)
    for (int x = 0; x < src->width(); ++x) {
      int tx = ox + x, ty = oy + y;
      // The clip is tested at the pixel's centre only. The rotation is not applied, so text stays
      // upright even inside Rotated().
      if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_ || Clipped(tx + 0.5f, ty + 0.5f)) continue;
      float a = src->pixels()[(static_cast<size_t>(y) * src->width() + x) * 4 + 3] / 255.f;
      if (a > 0) Over(tex_->pixels() + (static_cast<size_t>(ty) * w_ + tx) * 4, c, a);
    }
}

// Turns what draw paints about the canvas centre, clockwise for positive degrees. The angle
// replaces an outer one and does not add to it; the outer one is put back afterwards.
void Paint::Rotated(float degrees, const std::function<void(Paint&)>& draw) {
  float keep = angle_;
  angle_ = degrees * engine::Mathf::PI / 180.f;
  // The sine and cosine are those of the opposite angle, because Test() turns samples back and not
  // shapes forward.
  cos_ = std::cos(-angle_), sin_ = std::sin(-angle_);
  draw(*this);
  angle_ = keep;
  cos_ = std::cos(-angle_), sin_ = std::sin(-angle_);
}

void Paint::Clip(float x, float y, float w, float h, float r) {
  clip_ = true;
  cx_ = x, cy_ = y, cw_ = w, ch_ = h, cr_ = r;
}

// Multiplies the alpha present so far by the square of 1 - d, so it must follow the shapes it
// should soften. At distance r and beyond nothing is left, and the clip plays no part.
void Paint::RadialFade(float cx, float cy, float r) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
      float k = engine::Mathf::Clamp01(1 - d);
      uint8_t* p = tex_->pixels() + (static_cast<size_t>(y) * w_ + x) * 4;
      p[3] = static_cast<uint8_t>(p[3] * k * k + 0.5f);
    }
}

std::shared_ptr<engine::Sprite> Paint::Done() {
  // The shapes write directly into the texture's bytes, so the change is reported once here, after
  // the last of them.
  tex_->MarkDirty();
  return engine::Sprite::Create(tex_);
}

}  // namespace GameArtPaint
