/*
 * Keeps a cached mesh for a UI element and rebuilds it on demand. UpdateMesh lets OnPopulateMesh
 * fill mesh_, then runs the enabled mesh modifiers of the same object over it, so a Shadow sees
 * the graphic's finished vertices. Setters and effects just raise the dirty flag; the work waits
 * for the next UpdateMesh call.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

void Graphic::set_color(Color c) {
  if (c == color_) return;
  color_ = c;
  SetVerticesDirty();
}

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Rect Graphic::GetPixelAdjustedRect() const {
  // During a build this is the rectangle handed to UpdateMesh, so the vertices match the rectangle
  // the cached mesh is compared by.
  if (building_) return meshRect_;
  RectTransform* rt = rectTransform();
  return rt ? rt->rect() : Rect{};
}

const VertexHelper& Graphic::UpdateMesh(const Rect& rect) {
  if (!meshDirty_ && rect == meshRect_ && !NeedsRebuild()) return mesh_;
  meshRect_ = rect;
  // Cleared before the build, so a SetVerticesDirty call made while building still causes another
  // rebuild next time.
  meshDirty_ = false;
  mesh_.Clear();
  building_ = true;
  OnPopulateMesh(mesh_);
  const UIRegistry& reg = UIRegistry::Current();
  for (auto& c : gameObject()->components()) {
    UIBehaviour* ub = From(c.get(), reg);
    if (!ub || !(ub->UIKinds() & kMeshModifier) || !ub->isActiveAndEnabled()) continue;
    if (IMeshModifier* mod = ub->AsMeshModifier()) mod->ModifyMesh(mesh_);
  }
  building_ = false;
  return mesh_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  Rect r = GetPixelAdjustedRect();
  Color32 c = color_;
  UIVertex q[4] = {{{r.xMin(), r.yMin()}, c, {0, 0}},
                   {{r.xMin(), r.yMax()}, c, {0, 1}},
                   {{r.xMax(), r.yMax()}, c, {1, 1}},
                   {{r.xMax(), r.yMin()}, c, {1, 0}}};
  vh.AddUIVertexQuad(q);
}

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::OnEnable() {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}
void BaseMeshEffect::OnDisable() {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x, float y) const {
  verts.reserve(verts.size() + static_cast<size_t>(end - start));
  for (int i = start; i < end; ++i) {
    UIVertex v = verts[static_cast<size_t>(i)];
    verts.push_back(v);
    v.position.x += x;
    v.position.y += y;
    Color32 c = color;
    // The vertex alpha is read before this slot is overwritten below; 128 * 128 / 255 gives 64.
    if (useGraphicAlpha) c.a = static_cast<uint8_t>(c.a * verts[static_cast<size_t>(i)].color.a / 255);
    v.color = c;
    verts[static_cast<size_t>(i)] = v;
  }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  vh.GetUIVertexStream(scratch_);
  ApplyShadow(scratch_, effectColor, 0, static_cast<int>(scratch_.size()), effectDistance.x, effectDistance.y);
  vh.Clear();
  vh.AddUIVertexTriangleStream(scratch_);
}

}  // namespace engine
