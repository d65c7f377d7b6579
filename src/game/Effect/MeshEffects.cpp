/*
 * Rewrites UI vertices to slant an image, draw a fill bar, colour text or images with gradients,
 * and outline text. The two image classes run the base mesh build first and then adjust or replace
 * its result. The effects change a mesh that is already built: the image gradient recolours
 * vertices in place, while the text gradient and the outline extract a vertex stream, edit it and
 * put it back. Outlines also share a per-frame budget and one scratch buffer.
 */
#include "Effect/MeshEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/engine.h"
#include "engine/loop/time.h"
#include "engine/render/sprite.h"

using engine::Color;
using engine::Color32;
using engine::UIVertex;
using engine::Vector2;

// ---- ShapeImage ----

void ShapeImage::OnPopulateMesh(engine::VertexHelper& vh) {
  engine::Image::OnPopulateMesh(vh);
  if (vh.currentVertCount() < 2) return;
  float y0 = vh.vertices()[0].position.y;
  float h = GetPixelAdjustedRect().height;
  // A flat rect would divide by zero below. With offset 20 and height 100, a vertex 50 above the
  // first one moves right by 10, and one 100 above it by 20.
  if (h == 0) return;
  for (UIVertex& v : vh.mutableVertices()) v.position.x += offset * (v.position.y - y0) / h;
}

// ---- SliderImage ----

void SliderImage::OnPopulateMesh(engine::VertexHelper& vh) {
  engine::Image::OnPopulateMesh(vh);
  // Without a sprite or outside Sliced mode, the mesh built by the base class stays as it is.
  if (!sprite() || type() != Type::Sliced) return;
  engine::Rect r = GetPixelAdjustedRect();
  float W = r.width, H = r.height;
  float ppu = pixelsPerUnit() > 0 ? pixelsPerUnit() : 1;
  engine::SpriteBorder b = sprite()->border();
  float L = b.left / ppu, R = b.right / ppu, T = b.top / ppu, B = b.bottom / ppu;
  // Caps wider than the whole rect shrink in proportion: L = R = 30 in a width of 40 gives k =
  // 2/3, so both become 20.
  if (L + R > W && L + R > 0) {
    float k = W / (L + R);
    L *= k;
    R *= k;
  }
  if (T + B > H && T + B > 0) {
    float k = H / (T + B);
    T *= k;
    B *= k;
  }
  float f = fillAmount();
  engine::UVRect outer = sprite()->outerUV(), inner = sprite()->innerUV();
  float xs[4], us[4];
  // The fill is shorter than both caps, so each takes half of it and the middle quad has no width.
  // With W = 200, L = R = 20 and f = 0.1, the filled 20 splits into 10 and 10; a sprite 100 wide
  // then shows u 0 to 0.1 on the left.
  if (W > 0 && f < (L + R) / W) {
    float spriteW = sprite()->rect().width;
    float u = spriteW > 0 ? (W * f / 2) / spriteW : 0;
    xs[0] = 0, xs[1] = W * f / 2, xs[2] = W * f / 2, xs[3] = W * f;
    us[0] = 0, us[1] = u, us[2] = 1 - u, us[3] = outer.uMax;
  } else {
    // The caps keep their width and the middle takes the rest: with the same sizes and f = 0.5,
    // the edges lie at 0, 20, 80 and 100.
    xs[0] = 0, xs[1] = L, xs[2] = W * f - R, xs[3] = W * f;
    us[0] = 0, us[1] = inner.uMin, us[2] = inner.uMax, us[3] = outer.uMax;
  }
  vh.Clear();
  Color32 c = color();
  for (int q = 0; q < 3; ++q) {
    float xa = r.x + xs[q], xb = r.x + xs[q + 1];
    UIVertex quad[4] = {
        {{xa, r.y, 0}, c, {us[q], 0}},
        {{xa, r.y + H, 0}, c, {us[q], 1}},
        {{xb, r.y + H, 0}, c, {us[q + 1], 1}},
        {{xb, r.y, 0}, c, {us[q + 1], 0}},
    };
    vh.AddUIVertexQuad(quad);
  }
}

// ---- TextGradient ----

namespace {

Color32 Mix(Color32 a, Color32 b, float t) {
  auto l = [t](uint8_t p, uint8_t q) {
    // Adding 0.5 before the cast rounds to nearest, since the cast truncates: halfway from 0 to
    // 255 gives 128.
    return static_cast<uint8_t>(std::clamp(p + (static_cast<float>(q) - p) * t + 0.5f, 0.f, 255.f));
  };
  return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

}  // namespace

// Measures the bounds of the whole text first, so the gradient spans all of it instead of
// restarting at each glyph. The new colour replaces the vertex colour, alpha included.
void TextGradient::ModifyMesh(engine::VertexHelper& vh) {
  if (!isActiveAndEnabled() || vh.currentVertCount() == 0) return;
  vh.GetUIVertexStream(verts_);
  if (verts_.empty()) return;
  float minX = verts_[0].position.x, maxX = minX, minY = verts_[0].position.y, maxY = minY;
  for (const UIVertex& v : verts_) {
    minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
  }
  float sx = maxX - minX, sy = maxY - minY;
  Color32 top = ifVip ? Color32(vipTopColor) : topColor;
  Color32 bottom = ifVip ? Color32(vipBotColor) : bottomColor;
  for (UIVertex& v : verts_) {
    float tx = sx > 0 ? (v.position.x - minX) / sx : 0, ty = sy > 0 ? (v.position.y - minY) / sy : 0;
    float t;
    switch (gradientDirection) {
      case GradientDirection::Horizontal:
        t = tx;
        break;
      case GradientDirection::Vertical:
        t = ty;
        break;
      default:
        // The height term outweighs the horizontal one: the top left corner gives 0 and the top
        // right 0.7, while points in the lowest third reach 1 or more and are clamped.
        t = 0.7f * tx + 1.5f * (1 - ty);
        break;
    }
    v.color = Mix(top, bottom, std::clamp(t, 0.f, 1.f));
  }
  if (useEffect) {
    size_t n = verts_.size();
    verts_.reserve(n * static_cast<size_t>(std::max(1, EffectTimes)) * 2);
    Color32 shade = effectColor;
    // The original slot becomes the shadow and an untouched copy goes to the end, so the shadows
    // come first in the stream and are drawn beneath the text. n is fixed beforehand, which keeps
    // the appended copies out of the loop.
    for (size_t i = 0; i < n; ++i) {
      UIVertex v = verts_[i];
      verts_.push_back(v);
      verts_[i].position.x += effectDistance.x;
      verts_[i].position.y += effectDistance.y;
      verts_[i].color = shade;
    }
  }
  vh.Clear();
  vh.AddUIVertexTriangleStream(verts_);
}

// ---- ImageGradient ----

void ImageGradient::ModifyMesh(engine::VertexHelper& vh) {
  if (!enabled()) return;
  engine::Graphic* g = graphic();
  if (!g) return;
  engine::Rect r = g->GetPixelAdjustedRect();
  float th = Angle * engine::Mathf::PI / 180.f;
  float s = std::sin(th), c = std::cos(th);
  for (UIVertex& v : vh.mutableVertices()) {
    float nx = r.width != 0 ? (v.position.x - r.x) / r.width : 0;
    float ny = r.height != 0 ? (v.position.y - r.y) / r.height : 0;
    // Projects the position, measured from the rect's centre, onto the gradient direction. At the
    // default -90 degrees this is 1 - nx, so the left edge gets Color1 and the right edge Color2.
    float t = std::clamp(s * (nx - 0.5f) + c * (ny - 0.5f) + 0.5f, 0.f, 1.f);
    Color mix = Color::Lerp(Color2, Color1, t);
    // Multiplying keeps the tint and alpha the vertex already had.
    v.color = Color32(mix * Color(v.color));
  }
}

// ---- BoldOutline ----

namespace {

struct OutlineBudget {
  int64_t frame = -1;
  int count = 0;
  std::vector<UIVertex> verts;  // shared by every outline
};

OutlineBudget& Budget() { return engine::Engine::Current()->Service<OutlineBudget>(); }

}  // namespace

bool BoldOutline::TakeBudget() {
  OutlineBudget& b = Budget();
  int64_t frame = engine::Time::frameCount();
  if (frame != b.frame) {
    // The first call of a frame resets the count without adding to it, so 51 calls succeed in one
    // frame: this one and 50 counted ones.
    b.frame = frame;
    b.count = 0;
    return true;
  }
  if (b.count < OUTLINE_BUDGET) {
    ++b.count;
    return true;
  }
  return false;
}

void BoldOutline::ModifyMesh(engine::VertexHelper& vh) {
  // Taken before the active check, so a disabled outline that gets here still uses up a place.
  bool within = TakeBudget();
  if (!isActiveAndEnabled()) return;
  std::vector<UIVertex>& verts = Budget().verts;
  vh.GetUIVertexStream(verts);
  float dx = effectDistance.x, dy = effectDistance.y;
  std::vector<Vector2> offsets = {{dx, dy}, {-dx, -dy}};
  if (within) offsets.insert(offsets.end(), {{dx, -dy}, {-dx, dy}});
  if (!IsEcoMode) offsets.insert(offsets.end(), {{dx, 0}, {-dx, 0}, {0, dy}, {0, -dy}});
  int start = 0, end = static_cast<int>(verts.size());
  for (const Vector2& o : offsets) {
    // The range begins where the previous pass's range ended, so a pass works on the vertices
    // appended by the one before it, and not on finished shadows.
    ApplyShadow(verts, effectColor, start, static_cast<int>(verts.size()), o.x, o.y);
    start = end;
    end = static_cast<int>(verts.size());
  }
  vh.Clear();
  vh.AddUIVertexTriangleStream(verts);
  // The buffer belongs to all outlines, so it is emptied here for the next one; clear() keeps its
  // capacity.
  verts.clear();
}
