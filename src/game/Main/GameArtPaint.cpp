#include "Main/GameArtPaint.h"

#include <algorithm>
#include <cmath>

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

template <class Inside>
void Paint::Fill(const Inside& inside, Color c, float x0, float y0, float x1, float y1) {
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
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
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
      if (hits) Over(tex_->pixels() + (static_cast<size_t>(y) * w_ + x) * 4, c, hits / 16.f);
    }
}

void Paint::Circle(float cx, float cy, float r, Color c, bool upperHalf) {
  Fill([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r && (!upperHalf || y <= cy); },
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
  Fill([=](float px, float py) { return InRoundBox(px, py, x, y, w, h, r); }, c, x, y, x + w, y + h);
}

void Paint::Polygon(const std::vector<Vector2>& pts, Color c) {
  if (pts.size() < 3) return;
  float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
  for (const Vector2& p : pts)
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  Fill(
      [&pts](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          const Vector2 &a = pts[i], &b = pts[j];
          if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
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
