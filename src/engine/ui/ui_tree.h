#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Canvas;
class Graphic;
class ParticleSystem;
class Transform;

// Screen rectangle (origin bottom left) that clips an element; `enabled` false means none.
struct ScreenClip {
  Rect rect;
  bool enabled = false;
  bool Contains(Vector2 p) const { return !enabled || rect.Contains(p); }
};

// One graphic (or particle system) in drawing order, with everything the renderer and the raycaster
// need.
struct UIElement {
  Graphic* graphic = nullptr;
  ParticleSystem* particles = nullptr;  // set instead of `graphic`: drawn, never hit
  Affine2 world;                        // local (rectangle) space -> screen pixels, y up
  Rect rect;                            // the graphic's rectangle in local space
  ScreenClip clip;
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
  bool visible = true;  // false for a mask's hidden graphic
  int layer = 0;        // index of the canvas layer in drawing order
};

// Walks the active canvases into a flat list in drawing order: canvas layers by sorting order (ties
// in hierarchy order), and each layer in hierarchy order. A particle system under a canvas draws in
// that order like a graphic; one outside every canvas is a layer of its own, by its renderer's order. Root canvases are
// sized to the screen on the way. Buffers are kept between calls.
class UITree {
 public:
  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  // Fills `out` (cleared first). `screenW`/`screenH` in pixels.
  void Build(std::vector<UIElement>& out, float screenW, float screenH);

  // Sizes every active root canvas to the screen (every frame, before layout).
  void FitRoots(float screenW, float screenH);
  // Sizes a root canvas to the screen; true when it changed.
  static bool FitRootCanvas(Canvas* c, float screenW, float screenH);

 private:
  struct Layer {
    Canvas* canvas;             // null for a particle system outside every canvas
    ParticleSystem* particles;  // that system
    int order;
    int16_t path[24];
    int pathLen;
  };
  // What a node hands down to its children; kept for the layer's walk, shared by all of them.
  struct Inherited {
    Affine2 world;
    Vector2 size, pivot;
    float alpha;
    bool blocks, interactable;
    ScreenClip clip;
  };
  struct Pending {
    Transform* t;
    uint32_t from;  // index of the parent's Inherited
  };
  void WalkLayer(const Layer& layer, int layerIndex, std::vector<UIElement>& out);
  static void MakePath(Transform* t, Layer& l);

  std::vector<Canvas*> canvases_;
  std::vector<Layer> layers_;
  std::vector<Inherited> inherited_;
  std::vector<Pending> stack_;
  std::vector<Transform*> chain_;
};

// Local matrix of a transform inside a parent rectangle of `parentSize` and `parentPivot`; also gives
// the transform's own size and pivot (zero for plain transforms).
Affine2 LocalMatrixIn(const Transform* t, Vector2 parentSize, Vector2 parentPivot, Vector2* size, Vector2* pivot);

}  // namespace engine
