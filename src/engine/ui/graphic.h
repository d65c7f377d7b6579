#pragma once
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class Canvas;

// Something drawn by the UI: it builds a mesh in its rectangle's local space (OnPopulateMesh), which
// the mesh modifiers on the same object may rewrite (IMeshModifier), and the UI draws it every frame.
// The mesh is built again only when it is marked dirty or the rectangle changed.
class Graphic : public UIBehaviour {
 public:
  unsigned UIKinds() const override { return kGraphic; }

  Color color() const { return color_; }
  virtual void set_color(Color c);
  // Takes part in raycasts (pointer events).
  bool raycastTarget = true;
  // Clipped by masks above it.
  bool maskable() const { return maskable_; }
  void set_maskable(bool m) { maskable_ = m; }

  virtual Texture* mainTexture() const { return nullptr; }
  Canvas* canvas() const;
  // The rectangle the mesh is built in (the rect transform's local rectangle).
  Rect GetPixelAdjustedRect() const;

  void SetVerticesDirty() { meshDirty_ = true; }
  void SetLayoutDirty() {}
  void SetAllDirty() { SetVerticesDirty(); }
  bool meshDirty() const { return meshDirty_; }

  // Extra hit filter after the rectangle test (screen point, origin bottom left).
  virtual bool Raycast(Vector2 screenPoint) const { return true; }

  // The mesh for `rect`, rebuilt when needed (OnPopulateMesh, then the modifiers in component order).
  const VertexHelper& UpdateMesh(const Rect& rect);
  // Texts snap their origin to whole pixels.
  virtual bool pixelSnap() const { return false; }

 protected:
  void OnEnable() override { SetVerticesDirty(); }
  void OnDisable() override { SetVerticesDirty(); }
  // Default mesh: one quad over the rectangle in the graphic's colour.
  virtual void OnPopulateMesh(VertexHelper& vh);
  // True when something outside the usual setters asks for a new mesh (a text's glyph atlas moved).
  virtual bool NeedsRebuild() const { return false; }

  Color color_ = Color::white();
  bool maskable_ = true;
  bool meshDirty_ = true;
  bool building_ = false;
  Rect meshRect_{0, 0, -1, -1};
  VertexHelper mesh_;
};

// Implemented by components that rewrite the mesh of the graphic on their object.
struct IMeshModifier {
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// A mesh modifier component: marks its graphic dirty as it is enabled or disabled.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
 public:
  unsigned UIKinds() const override { return kMeshModifier; }
  IMeshModifier* AsMeshModifier() override { return this; }
  Graphic* graphic() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Drop shadow under the graphic's mesh: every vertex is appended again (drawn on top) and its first
// place takes the offset copy in the effect colour.
class Shadow : public BaseMeshEffect {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};
  bool useGraphicAlpha = true;
  void ModifyMesh(VertexHelper& vh) override;

 protected:
  // Shadows the vertices [start, end) of `verts` by (x, y) in `color`, growing the list by end - start.
  void ApplyShadow(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x, float y) const;
  std::vector<UIVertex> scratch_;
};

}  // namespace engine
