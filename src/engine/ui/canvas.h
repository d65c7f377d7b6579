#pragma once
#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

// A UI root or a nested layer. A root canvas (no canvas above it) covers the screen: its rectangle is
// the screen divided by its scale factor (see CanvasScaler). A nested canvas with `overrideSorting`
// draws as its own layer at `sortingOrder`; otherwise it belongs to the canvas above it.
// Layers draw by sorting order (ties: hierarchy order), and inside a layer in hierarchy order.
class Canvas : public UIBehaviour {
 public:
  unsigned UIKinds() const override { return kCanvas; }

  bool overrideSorting = false;
  int sortingOrder = 0;
  float referencePixelsPerUnit = 100.f;

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Screen pixels per canvas unit (root canvases; nested ones report their root's).
  float scaleFactor() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

// Sizes a root canvas to the screen. ScaleWithScreenSize keeps `referenceResolution` units across the
// screen, matching the width (0), the height (1) or a log-blend of both.
class CanvasScaler : public UIBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{720, 1280};
  float matchWidthOrHeight = 0.f;
  float scaleFactor = 1.f;  // ConstantPixelSize
  float referencePixelsPerUnit = 100.f;

  float ComputeScale(float screenW, float screenH) const;
};

// Alpha, interactivity and raycast blocking for a subtree. Alphas multiply down the tree unless a
// group ignores its parents' groups.
class CanvasGroup : public UIBehaviour {
 public:
  unsigned UIKinds() const override { return kCanvasGroup; }
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether the groups above (and on) `go` let it be interacted with.
  static bool IsInteractableInHierarchy(const class GameObject* go);
};

// Clips the children to its rectangle (the screen-aligned box around it); its own graphic is drawn
// only with `showMaskGraphic` but still takes raycasts.
class Mask : public UIBehaviour {
 public:
  unsigned UIKinds() const override { return kMask; }
  bool showMaskGraphic = true;
};

// Clips the children to its rectangle (the screen-aligned box around it).
class RectMask2D : public UIBehaviour {
 public:
  unsigned UIKinds() const override { return kRectMask; }
};

}  // namespace engine
