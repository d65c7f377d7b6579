/*
 * Multiplies each vertex colour by a four-corner gradient, blended across the rectangle first and
 * then upwards; Set marks the vertices dirty so that the mesh is rebuilt with the new colours.
 */
#include "View/PianoGame/LabelGradient.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/ui/vertex_helper.h"

void LabelGradient::Set(const ColorGradient& gradient) {
  gradient_ = gradient;
  if (engine::Graphic* g = graphic()) g->SetVerticesDirty();
}

void LabelGradient::ModifyMesh(engine::VertexHelper& vh) {
  auto& verts = vh.mutableVertices();
  if (verts.empty()) return;
  engine::Rect r = rectTransform() ? rectTransform()->rect() : engine::Rect{};
  if (r.width <= 0 || r.height <= 0) return;
  for (engine::UIVertex& v : verts) {
    // A quarter across on the top edge gives u 0.25 and t 1: 75% topLeft, 25% topRight. Vertices
    // outside take the edge's colour.
    float u = std::clamp((v.position.x - r.x) / r.width, 0.f, 1.f);
    float t = std::clamp((v.position.y - r.y) / r.height, 0.f, 1.f);
    engine::Color top = engine::Color::Lerp(gradient_.topLeft, gradient_.topRight, u);
    engine::Color bottom = engine::Color::Lerp(gradient_.bottomLeft, gradient_.bottomRight, u);
    engine::Color tint = engine::Color::Lerp(bottom, top, t);
    engine::Color c = static_cast<engine::Color>(v.color) * tint;
    v.color = engine::Color32(c);
  }
}
