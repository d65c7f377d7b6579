#pragma once
#include "engine/core/transform.h"

// One-line operations on transforms: one coordinate set while the others stay.
class TransformExtension {
 public:
  using Transform = engine::Transform;
  static void SetActive(Transform* t, bool active);
  static void InitScaleAndPos(Transform* t);  // local scale 1, local position 0
  static void SetLocalPositionX(Transform* t, float v);
  static void SetLocalPositionY(Transform* t, float v);
  static void SetLocalPositionZ(Transform* t, float v);
  static void SetPositionX(Transform* t, float v);
  static void SetPositionY(Transform* t, float v);
  static void SetPositionZ(Transform* t, float v);
  static void SetAnchoredPosition3DZ(engine::RectTransform* rect, float z);
  static void AddAnchoredPosition3DZ(engine::RectTransform* rect, float z);
};
