#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Position, rotation (degrees about z; x and y kept for flips) and scale in the parent's space,
// with y up. Children are ordered; the order is the sibling index used for drawing and hits.
class Transform : public Component {
 public:
  bool IsBehaviour() const override { return false; }
  virtual bool IsRect() const { return false; }

  Transform* parent() const { return parent_; }
  // Re-parents; keeps the world position when `worldPositionStays`.
  void SetParent(Transform* parent, bool worldPositionStays = false);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Room for `n` children, so parenting up to that many allocates nothing.
  void ReserveChildren(size_t n) { children_.reserve(n); }
  // Direct child by name, or a "a/b/c" path of names; null when absent.
  Transform* Find(const std::string& path) const;
  Transform* root() const;
  bool IsChildOf(const Transform* other) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void set_localPosition(Vector3 p);
  Vector3 position() const;
  void set_position(Vector3 p);
  Vector3 localEulerAngles() const { return localEuler_; }
  void set_localEulerAngles(Vector3 e);
  float rotationZ() const;  // world z rotation in degrees
  void set_rotationZ(float degrees);
  Vector3 localScale() const { return localScale_; }
  void set_localScale(Vector3 s);
  Vector3 lossyScale() const;

  // Maps between this transform's local space and world space.
  Affine2 LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;

  // Bumped on every change of this transform or an ancestor; lets caches notice.
  uint64_t version() const;

 protected:
  void Touch() { ++ownVersion_; }
  Vector3 localPosition_;
  Vector3 localEuler_;
  Vector3 localScale_{1, 1, 1};

 private:
  friend class GameObject;
  friend class Scene;
  void DetachFromParent();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t ownVersion_ = 1;
};

// Transform of UI elements: a rectangle laid out against the parent's rectangle by anchors,
// pivot, anchored position and size delta.
class RectTransform : public Transform {
 public:
  bool IsRect() const override { return true; }

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void set_anchorMin(Vector2 v) { anchorMin_ = v; Touch(); }
  void set_anchorMax(Vector2 v) { anchorMax_ = v; Touch(); }
  void set_pivot(Vector2 v) { pivot_ = v; Touch(); }
  void set_anchoredPosition(Vector2 v) { anchoredPosition_ = v; Touch(); }
  void set_sizeDelta(Vector2 v) { sizeDelta_ = v; Touch(); }
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void set_offsetMin(Vector2 v);
  void set_offsetMax(Vector2 v);
  // Stretch to fill the parent.
  void StretchToParent();
  void SetSizeWithCurrentAnchors(int axis, float size);  // axis 0 horizontal, 1 vertical

  // The rectangle in local space (pivot at the origin).
  Rect rect() const;
  Vector2 size() const;

  Vector3 localPosition() const override;
  void set_localPosition(Vector3 p) override;
  // Four world corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;

 private:
  Vector2 ParentSize() const;
  Vector2 AnchorReference() const;  // in parent local space
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
