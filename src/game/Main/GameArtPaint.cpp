#include "Main/GameArtPaint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "engine/render/placeholder_art.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace GameArtPaint {

using engine::Color;
using engine::Vector2;

namespace {

void Over(uint8_t* p, Color c, float coverage) {
  float sa = engine::Mathf::Clamp01(c.a * coverage);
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
void Opaque(Color c, uint8_t out[4]) {
  auto byte = [](float v) { return static_cast<uint8_t>(engine::Mathf::Clamp01(v) * 255.f + 0.5f); };
  out[0] = byte(c.r), out[1] = byte(c.g), out[2] = byte(c.b), out[3] = 255;
}

// The x range of a round box wholly inside it on every line between top and bottom.
bool RoundBoxSpan(float top, float bottom, float x, float y, float w, float h, float r, float* left, float* right) {
  if (top < y || bottom > y + h) return false;
  r = std::min(r, std::min(w, h) / 2);
  float qy = std::max({y + r - top, bottom - (y + h - r), 0.f});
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
  float qy = std::max({y + r - bottom, top - (y + h - r), 0.f});
  float half = r > 0 ? std::sqrt(std::max(0.f, r * r - qy * qy)) : 0.f;
  *left = x + r - half;
  *right = x + w - r + half;
  return true;
}

// The same for a disc.
bool DiscReach(float top, float bottom, float cx, float cy, float r, bool upperHalf, float* left, float* right) {
  if (upperHalf && top > cy) return false;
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
  if (!clip_) {
    *left = -1e9f, *right = 1e9f;
    return true;
  }
  return RoundBoxSpan(top, bottom, cx_, cy_, cw_, ch_, cr_, left, right);
}

template <class Inside>
void Paint::Fill(const Inside& inside, Color c, float x0, float y0, float x1, float y1) {
  auto none = [](float, float, float*, float*) { return false; };
  Fill(inside, none, nullptr, c, x0, y0, x1, y1);
}

template <class Inside, class Span, class Reach>
void Paint::Fill(const Inside& inside, const Span& span, const Reach& reach, Color c, float x0, float y0, float x1,
                 float y1) {
  if (angle_ != 0) x0 = 0, y0 = 0, x1 = static_cast<float>(w_), y1 = static_cast<float>(h_);
  int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1), iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1)) + 1),
      iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1)) + 1);
  float cs = std::cos(-angle_), sn = std::sin(-angle_), mx = w_ / 2.f, my = h_ / 2.f;
  auto test = [&](float px, float py) {
    if (Clipped(px, py)) return false;
    if (angle_ != 0) {
      float dx = px - mx, dy = py - my;
      px = mx + dx * cs - dy * sn;
      py = my + dx * sn + dy * cs;
    }
    return inside(px, py);
  };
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
    if (angle_ == 0 && span(top, bottom, &l, &r) && ClipSpan(top, bottom, &cl, &cr)) {
      l = std::max(l, cl) + kMargin, r = std::min(r, cr) - kMargin;
      if (r - l >= 1) {
        inner0 = std::max(ix0, static_cast<int>(std::ceil(l)));
        inner1 = std::min(ix1 + 1, static_cast<int>(std::floor(r)));
      }
    }
    // Pixels outside [first, last] are wholly outside the shape.
    int first = ix0, last = ix1;
    if constexpr (!std::is_same_v<Reach, std::nullptr_t>) {
      if (angle_ == 0) {
        float rl = 0, rr = 0;
        if (!reach(top, bottom, &rl, &rr)) continue;
        first = std::max(ix0, static_cast<int>(std::floor(rl - kMargin)) - 1);
        last = std::min(ix1, static_cast<int>(std::ceil(rr + kMargin)));
      }
    }
    uint8_t* row = tex_->pixels() + static_cast<size_t>(y) * w_ * 4;
    for (int x = first; x <= last; ++x) {
      if (x >= inner0 && x < inner1) {
        uint8_t* p = row + static_cast<size_t>(x) * 4;
        if (copy) {
          std::copy(solid, solid + 4, p);
        } else {
          Over(p, c, 1.f);
        }
        continue;
      }
      // The four corners and the centre agree away from edges: one sample decides the pixel.
      bool a = test(x + 0.02f, y + 0.02f), b = test(x + 0.98f, y + 0.02f), d = test(x + 0.02f, y + 0.98f),
           e = test(x + 0.98f, y + 0.98f), m = test(x + 0.5f, y + 0.5f);
      int hits;
      if (a == b && a == d && a == e && a == m) {
        hits = a ? 16 : 0;
      } else {
        hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) hits += test(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
      }
      if (hits == 16 && copy) {
        std::copy(solid, solid + 4, row + static_cast<size_t>(x) * 4);
      } else if (hits) {
        Over(row + static_cast<size_t>(x) * 4, c, hits / 16.f);
      }
    }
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
  float inner = std::max(0.f, r - thickness);
  Fill(
      [=](float x, float y) {
        float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 <= r * r && d2 >= inner * inner && (!upperHalf || y <= cy);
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
    bool set = false;
    std::vector<float> xs;
  };
  std::vector<Line> lines(8);
  size_t next = 0;
  auto crossings = [&](float y) -> const std::vector<float>& {
    for (const Line& l : lines)
      if (l.set && l.y == y) return l.xs;
    Line& l = lines[next];
    next = (next + 1) % lines.size();
    l.y = y, l.set = true;
    l.xs.clear();
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vector2 &a = pts[i], &b = pts[j];
      if ((a.y > y) != (b.y > y)) l.xs.push_back((b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x);
    }
    return l.xs;
  };
  Fill(
      [&](float x, float y) {
        bool in = false;
        if (angle_ != 0) {
          for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vector2 &a = pts[i], &b = pts[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
          }
          return in;
        }
        for (float cx : crossings(y))
          if (x < cx) in = !in;
        return in;
      },
      c, x0, y0, x1, y1);
}

void Paint::Glyph(const std::string& text, float sizeFraction, Color c, float dy) {
  int size = std::max(8, static_cast<int>(std::min(w_, h_) * sizeFraction / 0.45f));
  auto icon = engine::PlaceholderArt::TextIcon(text, size, Color::white(), Color::clear());
  engine::Texture* src = icon ? icon->texture() : nullptr;
  if (!src) return;
  int ox = (w_ - src->width()) / 2, oy = (h_ - src->height()) / 2 + static_cast<int>(dy);
  for (int y = 0; y < src->height(); ++y)
    for (int x = 0; x < src->width(); ++x) {
      int tx = ox + x, ty = oy + y;
      if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_ || Clipped(tx + 0.5f, ty + 0.5f)) continue;
      float a = src->pixels()[(static_cast<size_t>(y) * src->width() + x) * 4 + 3] / 255.f;
      if (a > 0) Over(tex_->pixels() + (static_cast<size_t>(ty) * w_ + tx) * 4, c, a);
    }
}

void Paint::Rotated(float degrees, const std::function<void(Paint&)>& draw) {
  float keep = angle_;
  angle_ = degrees * engine::Mathf::PI / 180.f;
  draw(*this);
  angle_ = keep;
}

void Paint::Clip(float x, float y, float w, float h, float r) {
  clip_ = true;
  cx_ = x, cy_ = y, cw_ = w, ch_ = h, cr_ = r;
}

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
  tex_->MarkDirty();
  return engine::Sprite::Create(tex_);
}

}  // namespace GameArtPaint
