/*
 * Turns a sprite or a texture into the vertices of a UI rectangle. Setters store a value and mark
 * the mesh dirty; at the next rebuild OnPopulateMesh picks the builder for the image type. Border
 * and tile sizes are converted from sprite pixels to canvas units through pixelsPerUnit(), which
 * also gives the preferred size reported to the layout code. RawImage skips all of this and
 * stretches one quad with its own uv rectangle.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

// Compares the pointer, so setting the same sprite object again does not rebuild the mesh, even if
// the sprite itself has changed.
void Image::set_sprite(std::shared_ptr<Sprite> s) {
  if (s == sprite_) return;
  sprite_ = std::move(s);
  SetVerticesDirty();
}
void Image::set_type(Type t) {
  if (t != type_) type_ = t, SetVerticesDirty();
}
void Image::set_fillMethod(FillMethod m) {
  if (m != fillMethod_) fillMethod_ = m, SetVerticesDirty();
}
void Image::set_fillAmount(float a) {
  // Clamped before the comparison, so setting 1.5 on an image that is already full causes no
  // rebuild.
  a = Mathf::Clamp01(a);
  if (a != fillAmount_) fillAmount_ = a, SetVerticesDirty();
}
void Image::set_fillOrigin(int o) {
  if (o != fillOrigin_) fillOrigin_ = o, SetVerticesDirty();
}
void Image::set_fillClockwise(bool c) {
  if (c != fillClockwise_) fillClockwise_ = c, SetVerticesDirty();
}
void Image::set_fillCenter(bool c) {
  if (c != fillCenter_) fillCenter_ = c, SetVerticesDirty();
}
void Image::set_preserveAspect(bool p) {
  if (p != preserveAspect_) preserveAspect_ = p, SetVerticesDirty();
}
void Image::set_pixelsPerUnitMultiplier(float m) {
  // The lower limit keeps the multiplier from making pixelsPerUnit() zero or negative, as sizes
  // are divided by it.
  m = std::max(0.01f, m);
  if (m != ppuMultiplier_) ppuMultiplier_ = m, SetVerticesDirty();
}

// A sprite with 200 pixels per unit on a canvas with a reference of 100 gives 2, so 64 sprite
// pixels cover 32 canvas units. A missing canvas or a reference of zero or less counts as 100.
float Image::pixelsPerUnit() const {
  float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : 100.f;
  Canvas* c = canvas();
  float ref = c ? c->referencePixelsPerUnit : 100.f;
  return spritePpu / (ref > 0 ? ref : 100.f) * ppuMultiplier_;
}

float Image::preferredWidth() const { return sprite_ ? sprite_->rect().width / pixelsPerUnit() : 0.f; }
float Image::preferredHeight() const { return sprite_ ? sprite_->rect().height / pixelsPerUnit() : 0.f; }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite_ || !rt) return;
  // With both anchors at the same point the rectangle no longer stretches with its parent, so
  // sizeDelta is its full size.
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta({preferredWidth(), preferredHeight()});
}

// Shrinks the rectangle on one axis to the sprite's ratio and shares out the freed space by the
// pivot. A square sprite in a 200 by 100 rectangle with pivot x 0.5 becomes 100 wide and moves 50
// to the right.
Rect Image::DrawingRect(Rect r) const {
  if (!preserveAspect_ || !sprite_ || sprite_->rect().height <= 0 || r.height <= 0) return r;
  float spriteRatio = sprite_->rect().width / sprite_->rect().height;
  float rectRatio = r.width / r.height;
  Vector2 pivot = rectTransform() ? rectTransform()->pivot() : Vector2{0.5f, 0.5f};
  if (spriteRatio > rectRatio) {
    float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    float w = r.height * spriteRatio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

namespace {
void Quad(VertexHelper& vh, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color32 c) {
  // Drops empty or inverted quads. Sliced and Tiled rely on this for borders of zero width and for
  // a centre that has no room left.
  if (x1 <= x0 || y1 <= y0) return;
  UIVertex q[4] = {{{x0, y0}, c, {u0, v0}}, {{x0, y1}, c, {u0, v1}}, {{x1, y1}, c, {u1, v1}}, {{x1, y0}, c, {u1, v0}}};
  vh.AddUIVertexQuad(q);
}
}  // namespace

void Image::OnPopulateMesh(VertexHelper& vh) {
  Rect r = GetPixelAdjustedRect();
  // Without a sprite the type and the fill amount have no effect: the result is one flat quad in
  // the graphic's colour.
  if (!sprite_) {
    Graphic::OnPopulateMesh(vh);
    return;
  }
  switch (type_) {
    case Type::Simple:
      Simple(vh, DrawingRect(r));
      break;
    case Type::Sliced:
      // Sliced and tiled images use the full rectangle, so preserveAspect does not apply to them.
      hasBorder() ? Sliced(vh, r) : Simple(vh, r);
      break;
    case Type::Tiled:
      Tiled(vh, r);
      break;
    case Type::Filled:
      Filled(vh, DrawingRect(r));
      break;
  }
}

void Image::Simple(VertexHelper& vh, Rect r) {
  UVRect uv = sprite_->outerUV();
  Quad(vh, r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv.uMin, uv.vMin, uv.uMax, uv.vMax, color_);
}

void Image::Sliced(VertexHelper& vh, Rect r) {
  UVRect o = sprite_->outerUV(), in = sprite_->innerUV();
  SpriteBorder b = sprite_->border();
  float ppu = pixelsPerUnit();
  float L = b.left / ppu, R = b.right / ppu, B = b.bottom / ppu, T = b.top / ppu;
  // Borders that do not fit are scaled down together. With 30 and 10 in a width of 20, k is 0.5
  // and they become 15 and 5, leaving the centre column no width.
  if (L + R > r.width && L + R > 0) {
    float k = r.width / (L + R);
    L *= k, R *= k;
  }
  if (B + T > r.height && B + T > 0) {
    float k = r.height / (B + T);
    B *= k, T *= k;
  }
  float xs[4] = {r.xMin(), r.xMin() + L, r.xMax() - R, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + B, r.yMax() - T, r.yMax()};
  float us[4] = {o.uMin, in.uMin, in.uMax, o.uMax};
  float vs[4] = {o.vMin, in.vMin, in.vMax, o.vMax};
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      if (!fillCenter_ && x == 1 && y == 1) continue;
      Quad(vh, xs[x], ys[y], xs[x + 1], ys[y + 1], us[x], vs[y], us[x + 1], vs[y + 1], color_);
    }
}

void Image::Tiled(VertexHelper& vh, Rect r) {
  UVRect o = sprite_->outerUV(), in = sprite_->innerUV();
  SpriteBorder b = sprite_->border();
  float ppu = pixelsPerUnit();
  float L = b.left / ppu, R = b.right / ppu, B = b.bottom / ppu, T = b.top / ppu;
  float tileW = (sprite_->rect().width - b.left - b.right) / ppu;
  float tileH = (sprite_->rect().height - b.bottom - b.top) / ppu;
  // A sprite whose borders leave no centre has nothing to repeat, and the tile counts below divide
  // by these sizes, so it is stretched instead.
  if (tileW <= 0 || tileH <= 0) {
    Simple(vh, r);
    return;
  }
  float x0 = r.xMin() + L, x1 = r.xMax() - R, y0 = r.yMin() + B, y1 = r.yMax() - T;
  // Centre tiles, cut at the far edges; at most 64 × 64 of them.
  int nx = std::min(64, static_cast<int>(std::ceil((x1 - x0) / tileW)));
  int ny = std::min(64, static_cast<int>(std::ceil((y1 - y0) / tileH)));
  if (fillCenter_)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        // The last tile is cut in position and uv alike. A centre 25 wide with tiles of 10 takes
        // three, the third 5 wide with fu 0.5, so it shows half of the pattern unsqueezed.
        float qx0 = x0 + i * tileW, qy0 = y0 + j * tileH;
        float qx1 = std::min(x1, qx0 + tileW), qy1 = std::min(y1, qy0 + tileH);
        float fu = (qx1 - qx0) / tileW, fv = (qy1 - qy0) / tileH;
        Quad(vh, qx0, qy0, qx1, qy1, in.uMin, in.vMin, in.uMin + (in.uMax - in.uMin) * fu,
             in.vMin + (in.vMax - in.vMin) * fv, color_);
      }
  if (b.IsZero()) return;
  // Borders stretch along their edge.
  float xs[4] = {r.xMin(), x0, x1, r.xMax()};
  float ys[4] = {r.yMin(), y0, y1, r.yMax()};
  float us[4] = {o.uMin, in.uMin, in.uMax, o.uMax};
  float vs[4] = {o.vMin, in.vMin, in.vMax, o.vMax};
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      // The middle cell already holds the tiles, or stays hollow when fillCenter_ is off.
      if (x == 1 && y == 1) continue;
      Quad(vh, xs[x], ys[y], xs[x + 1], ys[y + 1], us[x], vs[y], us[x + 1], vs[y + 1], color_);
    }
}

void Image::Filled(VertexHelper& vh, Rect r) {
  if (fillAmount_ <= 0.001f) return;
  UVRect uv = sprite_->outerUV();
  float f = fillAmount_;
  if (fillMethod_ == FillMethod::Horizontal) {
    // The uv range is cut by the same fraction as the width, so the sprite is uncovered rather
    // than squeezed. Origin 1 keeps the right edge; other values keep the left.
    float w = r.width * f, du = (uv.uMax - uv.uMin) * f;
    if (fillOrigin_ == 1)
      Quad(vh, r.xMax() - w, r.yMin(), r.xMax(), r.yMax(), uv.uMax - du, uv.vMin, uv.uMax, uv.vMax, color_);
    else
      Quad(vh, r.xMin(), r.yMin(), r.xMin() + w, r.yMax(), uv.uMin, uv.vMin, uv.uMin + du, uv.vMax, color_);
    return;
  }
  if (fillMethod_ == FillMethod::Vertical) {
    float h = r.height * f, dv = (uv.vMax - uv.vMin) * f;
    if (fillOrigin_ == 1)
      Quad(vh, r.xMin(), r.yMax() - h, r.xMax(), r.yMax(), uv.uMin, uv.vMax - dv, uv.uMax, uv.vMax, color_);
    else
      Quad(vh, r.xMin(), r.yMin(), r.xMax(), r.yMin() + h, uv.uMin, uv.vMin, uv.uMax, uv.vMin + dv, color_);
    return;
  }
  // Radial fills: a fan from the centre over the part of the rectangle inside the swept angle.
  Vector2 c;
  float total, startCw;
  // Brings any origin into 0 to 3 so that it can index the tables; -1 becomes 3.
  int o = ((fillOrigin_ % 4) + 4) % 4;
  if (fillMethod_ == FillMethod::Radial90) {
    static constexpr Vector2 kC[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr float kStart[4] = {90, 0, -90, 180};
    c = kC[o], total = 90, startCw = kStart[o];
  } else if (fillMethod_ == FillMethod::Radial180) {
    static constexpr Vector2 kC[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static constexpr float kStart[4] = {180, 90, 0, -90};
    c = kC[o], total = 180, startCw = kStart[o];
  } else {
    static constexpr float kStart[4] = {-90, 180, 90, 0};
    c = {0.5f, 0.5f}, total = 360, startCw = kStart[o];
  }
  // Angles are in degrees, counter-clockwise from the x axis, in a unit square that is stretched
  // to the rectangle later. Radial90 with origin 0 and half fill runs from 90 down to 45
  // clockwise, or from 0 up to 45 otherwise.
  float sweep = total * f;
  float a0 = fillClockwise_ ? startCw : startCw - total;
  float a1 = fillClockwise_ ? startCw - sweep : startCw - total + sweep;
  float lo = std::min(a0, a1), hi = std::max(a0, a1);
  // Follows a ray from the centre to the nearest side of the unit square. The small thresholds
  // matter when the centre lies on a side: at 180 degrees the sine can round to a tiny negative
  // number, which would otherwise give t = 0 and collapse the point onto the centre.
  auto boundary = [&](float deg) {
    float rad = deg * Mathf::PI / 180.f;
    Vector2 d{std::cos(rad), std::sin(rad)};
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    if (t > 1e8f) t = 0;
    return Vector2{c.x + d.x * t, c.y + d.y * t};
  };
  struct P {
    float angle;
    Vector2 p;
  };
  P pts[8];
  int n = 0;
  pts[n++] = {a0, boundary(a0)};
  static constexpr Vector2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (Vector2 k : kCorners) {
    Vector2 d = k - c;
    // In Radial90 the centre is itself a corner and has no direction.
    if (d.Length() < 1e-6f) continue;
    // The angle is shifted by whole turns towards the swept range. For Radial360 from the bottom,
    // clockwise and half full, the range is -270 to -90: the top left corner at 135 becomes -225
    // and is kept, while the top right at 45 becomes -315 and is dropped. Corners on either end
    // are left out because boundary() already supplies those points.
    float ang = std::atan2(d.y, d.x) * 180.f / Mathf::PI;
    while (ang < lo) ang += 360;
    while (ang > hi) ang -= 360;
    if (ang > lo + 1e-4f && ang < hi - 1e-4f) pts[n++] = {ang, k};
  }
  pts[n++] = {a1, boundary(a1)};
  // Order along the sweep (a0 towards a1).
  bool down = a1 < a0;
  for (int i = 1; i < n; ++i)  // insertion sort of at most six points
    for (int j = i; j > 0 && (down ? pts[j].angle > pts[j - 1].angle : pts[j].angle < pts[j - 1].angle); --j)
      std::swap(pts[j], pts[j - 1]);
  auto toLocal = [&](Vector2 q) {
    return UIVertex{{r.x + q.x * r.width, r.y + q.y * r.height},
                    color_,
                    {uv.uMin + (uv.uMax - uv.uMin) * q.x, uv.vMin + (uv.vMax - uv.vMin) * q.y}};
  };
  int centre = vh.currentVertCount();
  vh.AddVert(toLocal(c));
  for (int i = 0; i < n; ++i) vh.AddVert(toLocal(pts[i].p));
  // Neighbouring points share a triangle with the centre, so n points give n - 1 triangles; this
  // needs them sorted along the sweep.
  for (int i = 0; i + 1 < n; ++i) vh.AddTriangle(centre, centre + 1 + i, centre + 2 + i);
}

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!texture_ || !rt) return;
  rt->set_anchorMax(rt->anchorMin());
  // The size is that of the shown part in texture pixels, without any units conversion: a texture
  // 256 wide with a uv width of 0.5 gives 128.
  rt->set_sizeDelta({texture_->width() * uvRect_.width, texture_->height() * uvRect_.height});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  Rect r = GetPixelAdjustedRect();
  Color32 c = color_;
  UIVertex q[4] = {{{r.xMin(), r.yMin()}, c, {uvRect_.xMin(), uvRect_.yMin()}},
                   {{r.xMin(), r.yMax()}, c, {uvRect_.xMin(), uvRect_.yMax()}},
                   {{r.xMax(), r.yMax()}, c, {uvRect_.xMax(), uvRect_.yMax()}},
                   {{r.xMax(), r.yMin()}, c, {uvRect_.xMax(), uvRect_.yMin()}}};
  vh.AddUIVertexQuad(q);
}

}  // namespace engine
