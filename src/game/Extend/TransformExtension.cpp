/*
 * Each coordinate setter reads the whole vector, replaces one component and writes all three back.
 * The local and world variants differ only in which pair of accessors they use. Both
 * anchored-position calls go through SetLocalPositionZ, so they change the same stored z. None of
 * the functions checks its pointer, so the caller must pass an existing transform.
 */
#include "Extend/TransformExtension.h"

#include "engine/core/game_object.h"

using engine::Transform;

void TransformExtension::SetActive(Transform* t, bool active) { t->gameObject()->SetActive(active); }

void TransformExtension::InitScaleAndPos(Transform* t) {
  t->set_localScale({1, 1, 1});
  t->set_localPosition({0, 0, 0});
}

void TransformExtension::SetLocalPositionX(Transform* t, float v) {
  auto p = t->localPosition();
  t->set_localPosition({v, p.y, p.z});
}
void TransformExtension::SetLocalPositionY(Transform* t, float v) {
  auto p = t->localPosition();
  t->set_localPosition({p.x, v, p.z});
}
void TransformExtension::SetLocalPositionZ(Transform* t, float v) {
  auto p = t->localPosition();
  t->set_localPosition({p.x, p.y, v});
}
void TransformExtension::SetPositionX(Transform* t, float v) {
  auto p = t->position();
  t->set_position({v, p.y, p.z});
}
void TransformExtension::SetPositionY(Transform* t, float v) {
  auto p = t->position();
  t->set_position({p.x, v, p.z});
}
void TransformExtension::SetPositionZ(Transform* t, float v) {
  auto p = t->position();
  t->set_position({p.x, p.y, v});
}
void TransformExtension::SetAnchoredPosition3DZ(engine::RectTransform* rect, float z) { SetLocalPositionZ(rect, z); }
// Relative to the current value: with a local z of 5, adding -2 gives 3, and a second call gives
// 1.
void TransformExtension::AddAnchoredPosition3DZ(engine::RectTransform* rect, float z) {
  SetLocalPositionZ(rect, rect->localPosition().z + z);
}
