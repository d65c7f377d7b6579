/*
 * Links transforms into a tree and works out world values on demand by walking up the parent
 * chain; no world matrix is stored. Setters change local fields and call Touch(), and version()
 * adds up those counters along the chain. World setters first convert into the parent's space,
 * then go through the virtual set_localPosition, so RectTransform can store an anchored position
 * instead. RectTransform derives its size and anchor point from the parent's rectangle on each
 * call. A transform without a parent is listed in the current engine's scene roots, so detaching
 * it needs a current Engine.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/loop/engine.h"

namespace engine {

Transform* Transform::GetChild(int i) const {
  return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

// Takes one name per round: "a/b" finds "a" among the direct children, then "b" among the children
// of that one. The first match at each level is final, with no return to a later sibling of the
// same name.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  // The bound includes path.size() so that an empty path, or the end of "a/", still looks up an
  // empty name.
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// A transform counts as its own child here, and SetParent relies on that to refuse itself as
// parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (parent_) {
    auto& sib = parent_->children_;
    // Closes the gap without changing the order of the remaining siblings.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
  } else {
    Engine::Current()->scene().RemoveRoot(gameObject());
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // A parent at or below this transform would close a loop, and the walks up parent_ would not
  // end.
  if (parent == parent_ || (parent && parent->IsChildOf(this))) return;
  // Read before detaching, since position() depends on the old parent chain.
  Vector3 world = position();
  DetachFromParent();
  parent_ = parent;
  if (parent)
    parent->children_.push_back(this);
  else
    Engine::Current()->scene().AddRoot(gameObject());
  Touch();
  if (worldPositionStays) set_position(world);
  // A root has no parent to inherit from, so it counts as being under an active one.
  gameObject()->RefreshActivity(parent ? parent->gameObject()->activeInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    auto& roots = Engine::Current()->scene().roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
  }
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// Roots are left where they are. The index is clamped after the removal: moving A to 3 in A, B, C
// leaves B, C, clamps to 2 and appends A, which is why SetAsLastSibling can pass the full child
// count.
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
  parent_->Touch();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

void Transform::set_localPosition(Vector3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::set_localEulerAngles(Vector3 e) {
  localEuler_ = e;
  Touch();
}
void Transform::set_localScale(Vector3 s) {
  localScale_ = s;
  Touch();
}

// A point passes through the local matrix first, then through the parent's. With y rotation 180
// and x scale 2, sx is -2, a mirror image.
Affine2 Transform::LocalToWorld() const {
  Vector3 lp = localPosition();
  // x/y rotations of 180 flip an axis; other values are treated as their cosine squash.
  float sx = localScale_.x * std::cos(localEuler_.y * Mathf::PI / 180.f);
  float sy = localScale_.y * std::cos(localEuler_.x * Mathf::PI / 180.f);
  Affine2 local = Affine2::TRS({lp.x, lp.y}, localEuler_.z, {sx, sy});
  return parent_ ? parent_->LocalToWorld() * local : local;
}

Vector3 Transform::position() const {
  Vector2 p = LocalToWorld().Apply({0, 0});
  // z takes no part in the 2D matrix; it is the plain sum of the local z values.
  float z = localPosition().z;
  for (const Transform* t = parent_; t; t = t->parent_) z += t->localPosition().z;
  return {p.x, p.y, z};
}

void Transform::set_position(Vector3 p) {
  Vector2 local = parent_ ? parent_->WorldToLocal().Apply({p.x, p.y}) : Vector2{p.x, p.y};
  set_localPosition({local.x, local.y, localPosition().z});
}

// The sum is not wrapped: 270 under a parent at 180 gives 450.
float Transform::rotationZ() const {
  float r = localEuler_.z;
  for (const Transform* t = parent_; t; t = t->parent_) r += t->localEuler_.z;
  return r;
}
void Transform::set_rotationZ(float degrees) {
  // Under a parent at 30, asking for 90 stores 60.
  float parentRot = parent_ ? parent_->rotationZ() : 0.f;
  set_localEulerAngles({localEuler_.x, localEuler_.y, degrees - parentRot});
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
  return s;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  Vector2 w = LocalToWorld().Apply({p.x, p.y});
  return {w.x, w.y, p.z};
}
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  Vector2 l = WorldToLocal().Apply({p.x, p.y});
  return {l.x, l.y, p.z};
}

// Summing lets a change to a parent show in its children without visiting them: counters 3 and 2
// give 5, and touching the parent gives 6.
uint64_t Transform::version() const {
  uint64_t v = 0;
  for (const Transform* t = this; t; t = t->parent_) v += t->ownVersion_;
  return v;
}

// ---- RectTransform ----

Vector2 RectTransform::ParentSize() const {
  Transform* p = parent();
  if (p && p->IsRect()) return static_cast<RectTransform*>(p)->size();
  return {0, 0};
}

// Across a parent 400 wide, anchors 0 and 1 with a delta of -20 give 380. Without a rectangle as
// parent, the size is just sizeDelta_.
Vector2 RectTransform::size() const {
  Vector2 ps = ParentSize();
  return {(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
  Transform* p = parent();
  if (!p || !p->IsRect()) return {0, 0};
  Rect pr = static_cast<RectTransform*>(p)->rect();
  // The pivot picks the point between the two anchors: anchors 0 and 1 with pivot 0.5 give the
  // middle of the parent.
  float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  return {pr.x + ax * pr.width, pr.y + ay * pr.height};
}

Vector3 RectTransform::localPosition() const {
  Vector2 ref = AnchorReference();
  return {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition_.z};
}

// Inverse of localPosition(): x and y are kept relative to the anchor point, and only z goes to
// the base field.
void RectTransform::set_localPosition(Vector3 p) {
  Vector2 ref = AnchorReference();
  anchoredPosition_ = {p.x - ref.x, p.y - ref.y};
  localPosition_.z = p.z;
  Touch();
}

// With size delta 100, pivot 0.5 and anchored x 10, the offsets are -40 and 60.
Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}
void RectTransform::set_offsetMin(Vector2 v) {
  // The opposite corner is read before sizeDelta_ changes, so it stays put. From offsets -40 and
  // 60, a new minimum of 0 gives size delta 60 and anchored x 30.
  Vector2 mx = offsetMax();
  sizeDelta_ = {mx.x - v.x, mx.y - v.y};
  anchoredPosition_ = {v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y};
  Touch();
}
void RectTransform::set_offsetMax(Vector2 v) {
  Vector2 mn = offsetMin();
  sizeDelta_ = {v.x - mn.x, v.y - mn.y};
  anchoredPosition_ = {mn.x + sizeDelta_.x * pivot_.x, mn.y + sizeDelta_.y * pivot_.y};
  Touch();
}

void RectTransform::StretchToParent() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
  Touch();
}

// Solves size() for the delta: 300 wanted across a full stretch of 400 stores -100. Any axis other
// than 0 is taken as vertical.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float sz) {
  Vector2 ps = ParentSize();
  if (axis == 0)
    sizeDelta_.x = sz - (anchorMax_.x - anchorMin_.x) * ps.x;
  else
    sizeDelta_.y = sz - (anchorMax_.y - anchorMin_.y) * ps.y;
  Touch();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  Affine2 m = LocalToWorld();
  Vector2 c[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (int i = 0; i < 4; ++i) {
    Vector2 w = m.Apply(c[i]);
    out[i] = {w.x, w.y, 0};
  }
}

}  // namespace engine
