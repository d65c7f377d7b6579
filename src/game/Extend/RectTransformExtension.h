#pragma once
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

// One-line operations on a UI rectangle: one coordinate set or moved while the others stay.
class RectTransformExtension {
 public:
  using RectTransform = engine::RectTransform;
  // Tweens the size delta's width (or height) to x (y) over duration seconds.
  static engine::Tween DOSizeDeltaX(RectTransform* rect, float x, float duration);
  static engine::Tween DOSizeDeltaY(RectTransform* rect, float y, float duration);
  static void SetActive(RectTransform* rect, bool active);
  static void SetAnchoredPositionX(RectTransform* rect, float x);
  static void SetAnchoredPositionY(RectTransform* rect, float y);
  static void AddAnchoredPositionX(RectTransform* rect, float x);
  static void AddAnchoredPositionY(RectTransform* rect, float y);
  static void SetSizeDeltaX(RectTransform* rect, float x);
  static void SetSizeDeltaY(RectTransform* rect, float y);
  static void AddSizeDeltaX(RectTransform* rect, float x);
  static void AddSizeDeltaY(RectTransform* rect, float y);
  // Scale 1 and anchored 3-D position 0; the flags zero the x (leftRight), y (topBottom) or all of
  // both offsets.
  static void InitScaleAndPos(RectTransform* rect, bool leftRight, bool topBottom, bool all);
  static void SetOffsetMaxX(RectTransform* rect, float right);
  static void SetOffsetMinX(RectTransform* rect, float left);
  static void SetOffsetMaxY(RectTransform* rect, float top);
  static void SetOffsetMinY(RectTransform* rect, float bottom);
  static void InitOffsetMaxMin(RectTransform* rect);
  static void SetAnchor(RectTransform* rect, float minX, float minY, float maxX, float maxY);
};
