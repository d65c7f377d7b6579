/*
 * Creates tweens, timers and sequences in the TweenManager. Each property has a constant Accessor,
 * a pair of stateless functions that copy it to and from up to four floats. The property functions
 * pair an accessor with an end value of the same width through Float1, Vec2 or Vec3, which all go
 * through Make; paths, shakes, timers and sequences call the manager directly. The start value is
 * not read here, since the manager fetches it through the accessor when the tween starts. Without
 * a manager, creation returns an empty handle and killing returns 0.
 */
#include "engine/tween/tweens.h"

#include "engine/core/transform.h"

namespace engine {

using tween_detail::Accessor;
using tween_detail::Value;

namespace tween_detail {
// The record stores the accessor as a plain pointer, so an accessor passed here must outlive the
// tweens made with it, as the namespace-scope constants below do. `dims` is the number of floats
// in `end` and must equal the number the accessor reads and writes. A null target yields an empty
// handle instead of a tween.
Tween Make(const Accessor& accessor, const Object* target, Value kind, const float* end, int dims, float duration) {
  TweenManager* m = TweenManager::Current();
  if (!m || !target) return {};
  return Tween(m->CreateAccessor(&accessor, target, kind, end, dims, duration));
}
}  // namespace tween_detail

namespace {
// The cast is unchecked. It holds because each accessor is paired only with public functions
// taking the matching pointer type, and because the object a tween writes is fixed at creation:
// SetTarget does not change it.
Transform* T(Object* o) { return static_cast<Transform*>(o); }
RectTransform* RT(Object* o) { return static_cast<RectTransform*>(o); }

// Put3, Take3 and Vec3 share the order x, y, z; changing it in one of them alone would mix up the
// axes of start and end.
void Put3(Vector3 v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z; }
Vector3 Take3(const float* v) { return {v[0], v[1], v[2]}; }

// Captureless lambdas convert to the plain function pointers of Accessor, so one constant serves
// any number of objects. This one writes all three coordinates, so it overwrites what a
// single-axis tween of the same transform wrote just before it.
const Accessor kPosition{[](Object* o, float* v) { Put3(T(o)->position(), v); },
                         [](Object* o, const float* v) { T(o)->set_position(Take3(v)); }};
const Accessor kPositionX{[](Object* o, float* v) { v[0] = T(o)->position().x; },
                          [](Object* o, const float* v) {
                            // The position is read again at each write so that only x changes: at
                            // (1, 2, 3) a value of 5 stores (5, 2, 3). An x tween and a y tween
                            // can therefore run together; a position remembered from the start
                            // would undo the other's motion.
                            Vector3 p = T(o)->position();
                            p.x = v[0];
                            T(o)->set_position(p);
                          }};
const Accessor kPositionY{[](Object* o, float* v) { v[0] = T(o)->position().y; },
                          [](Object* o, const float* v) {
                            Vector3 p = T(o)->position();
                            p.y = v[0];
                            T(o)->set_position(p);
                          }};
const Accessor kLocalPosition{[](Object* o, float* v) { Put3(T(o)->localPosition(), v); },
                              [](Object* o, const float* v) { T(o)->set_localPosition(Take3(v)); }};
const Accessor kLocalPositionX{[](Object* o, float* v) { v[0] = T(o)->localPosition().x; },
                               [](Object* o, const float* v) {
                                 // The same read, change and write relative to the parent, so a y
                                 // or z set elsewhere since the last write survives.
                                 Vector3 p = T(o)->localPosition();
                                 p.x = v[0];
                                 T(o)->set_localPosition(p);
                               }};
const Accessor kLocalPositionY{[](Object* o, float* v) { v[0] = T(o)->localPosition().y; },
                               [](Object* o, const float* v) {
                                 Vector3 p = T(o)->localPosition();
                                 p.y = v[0];
                                 T(o)->set_localPosition(p);
                               }};
// Fills two floats, so it has to be used through Vec2, whose end array has the same x, y order.
const Accessor kAnchorPos{[](Object* o, float* v) {
                            Vector2 p = RT(o)->anchoredPosition();
                            v[0] = p.x, v[1] = p.y;
                          },
                          [](Object* o, const float* v) {
                            RT(o)->set_anchoredPosition({v[0], v[1]});
                          }};
const Accessor kAnchorPosX{[](Object* o, float* v) { v[0] = RT(o)->anchoredPosition().x; },
                           [](Object* o, const float* v) {
                             // The current y is fetched at write time, which lets separate tweens
                             // drive the two anchor axes.
                             Vector2 p = RT(o)->anchoredPosition();
                             RT(o)->set_anchoredPosition({v[0], p.y});
                           }};
const Accessor kAnchorPosY{[](Object* o, float* v) { v[0] = RT(o)->anchoredPosition().y; },
                           [](Object* o, const float* v) {
                             Vector2 p = RT(o)->anchoredPosition();
                             RT(o)->set_anchoredPosition({p.x, v[0]});
                           }};
const Accessor kSizeDelta{[](Object* o, float* v) {
                            Vector2 p = RT(o)->sizeDelta();
                            v[0] = p.x, v[1] = p.y;
                          },
                          [](Object* o, const float* v) {
                            RT(o)->set_sizeDelta({v[0], v[1]});
                          }};
const Accessor kSizeDeltaX{[](Object* o, float* v) { v[0] = RT(o)->sizeDelta().x; },
                           [](Object* o, const float* v) {
                             // Only x is replaced: at (200, 80) a value of 300 stores (300, 80).
                             Vector2 p = RT(o)->sizeDelta();
                             RT(o)->set_sizeDelta({v[0], p.y});
                           }};
const Accessor kSizeDeltaY{[](Object* o, float* v) { v[0] = RT(o)->sizeDelta().y; },
                           [](Object* o, const float* v) {
                             Vector2 p = RT(o)->sizeDelta();
                             RT(o)->set_sizeDelta({p.x, v[0]});
                           }};
const Accessor kScale{[](Object* o, float* v) { Put3(T(o)->localScale(), v); },
                      [](Object* o, const float* v) { T(o)->set_localScale(Take3(v)); }};
// One definition covers the three axes: index 0 is x, 1 is y and any other value is z. Each
// instantiation is a separate constant with its own address, so a record can point to it as to the
// others.
template <int Axis>
const Accessor kScaleAxis{[](Object* o, float* v) {
                            Vector3 s = T(o)->localScale();
                            v[0] = Axis == 0 ? s.x : Axis == 1 ? s.y : s.z;
                          },
                          [](Object* o, const float* v) {
                            // The conditional below yields the chosen member itself, not a copy,
                            // because all three have the same type. With Axis 1 and a value of 2,
                            // (1, 1, 1) becomes (1, 2, 1).
                            Vector3 s = T(o)->localScale();
                            (Axis == 0 ? s.x : Axis == 1 ? s.y : s.z) = v[0];
                            T(o)->set_localScale(s);
                          }};
// Degrees pass through as a plain float with no search for the shorter way round: a start that
// reads 350 and an end of 10 turn back through 180 instead of forward by 20.
const Accessor kRotationZ{[](Object* o, float* v) { v[0] = T(o)->rotationZ(); },
                          [](Object* o, const float* v) { T(o)->set_rotationZ(v[0]); }};
// Shared by TweenLocalRotate and the shakes, so both write all three angles and override a z-only
// tween running on the same transform.
const Accessor kLocalEuler{[](Object* o, float* v) { Put3(T(o)->localEulerAngles(), v); },
                           [](Object* o, const float* v) { T(o)->set_localEulerAngles(Take3(v)); }};
const Accessor kLocalEulerZ{[](Object* o, float* v) { v[0] = T(o)->localEulerAngles().z; },
                            [](Object* o, const float* v) {
                              Vector3 e = T(o)->localEulerAngles();
                              e.z = v[0];
                              T(o)->set_localEulerAngles(e);
                            }};

// The parameter's address serves as an end array of one element, so the accessor must be one that
// handles a single float.
Tween Float1(const Accessor& a, Object* t, float to, float duration) {
  return tween_detail::Make(a, t, Value::Float, &to, 1, duration);
}
Tween Vec2(const Accessor& a, Object* t, Vector2 to, float duration) {
  float e[2] = {to.x, to.y};
  return tween_detail::Make(a, t, Value::Float, e, 2, duration);
}
Tween Vec3(const Accessor& a, Object* t, Vector3 to, float duration) {
  float e[3] = {to.x, to.y, to.z};
  return tween_detail::Make(a, t, Value::Float, e, 3, duration);
}
}  // namespace

Sequence NewSequence() {
  TweenManager* m = TweenManager::Current();
  return m ? Sequence(m->CreateSequence()) : Sequence();
}

// The delay is a tween without a value, and `fn` is its completion callback. The returned handle
// refers to that same timer, so killing it before the end cancels the call.
Tween DelayedCall(float seconds, TweenCallback fn) {
  TweenManager* m = TweenManager::Current();
  if (!m) return {};
  Tween t(m->CreateTimer(seconds));
  t.SetEase(Ease::Linear).OnComplete(std::move(fn));
  return t;
}

// Matching goes by the tween's target, which SetTarget can change, and not by the object whose
// property it writes.
int KillTweensOf(const Object* target, bool complete) {
  TweenManager* m = TweenManager::Find();
  return m ? m->KillTweensOf(target, complete) : 0;
}

int KillAllTweens(bool complete) {
  TweenManager* m = TweenManager::Find();
  return m ? m->KillAll(complete) : 0;
}

Tween TweenMove(Transform* t, Vector3 to, float d) { return Vec3(kPosition, t, to, d); }
Tween TweenMoveX(Transform* t, float to, float d) { return Float1(kPositionX, t, to, d); }
Tween TweenMoveY(Transform* t, float to, float d) { return Float1(kPositionY, t, to, d); }
Tween TweenLocalMove(Transform* t, Vector3 to, float d) { return Vec3(kLocalPosition, t, to, d); }
Tween TweenLocalMoveX(Transform* t, float to, float d) { return Float1(kLocalPositionX, t, to, d); }
Tween TweenLocalMoveY(Transform* t, float to, float d) { return Float1(kLocalPositionY, t, to, d); }
Tween TweenAnchorPos(RectTransform* t, Vector2 to, float d) { return Vec2(kAnchorPos, t, to, d); }
Tween TweenAnchorPosX(RectTransform* t, float to, float d) { return Float1(kAnchorPosX, t, to, d); }
Tween TweenAnchorPosY(RectTransform* t, float to, float d) { return Float1(kAnchorPosY, t, to, d); }
Tween TweenSizeDelta(RectTransform* t, Vector2 to, float d) { return Vec2(kSizeDelta, t, to, d); }
Tween TweenSizeDeltaX(RectTransform* t, float to, float d) { return Float1(kSizeDeltaX, t, to, d); }
Tween TweenSizeDeltaY(RectTransform* t, float to, float d) { return Float1(kSizeDeltaY, t, to, d); }
Tween TweenScale(Transform* t, Vector3 to, float d) { return Vec3(kScale, t, to, d); }
// The single number becomes the end of every axis while each axis keeps its own start: from (1, 2,
// 1) to 2, x and z grow and y stays at 2.
Tween TweenScale(Transform* t, float to, float d) { return Vec3(kScale, t, {to, to, to}, d); }
Tween TweenScaleX(Transform* t, float to, float d) { return Float1(kScaleAxis<0>, t, to, d); }
Tween TweenScaleY(Transform* t, float to, float d) { return Float1(kScaleAxis<1>, t, to, d); }
Tween TweenScaleZ(Transform* t, float to, float d) { return Float1(kScaleAxis<2>, t, to, d); }
Tween TweenRotateZ(Transform* t, float deg, float d) { return Float1(kRotationZ, t, deg, d); }
Tween TweenLocalRotateZ(Transform* t, float deg, float d) { return Float1(kLocalEulerZ, t, deg, d); }
Tween TweenLocalRotate(Transform* t, Vector3 euler, float d) { return Vec3(kLocalEuler, t, euler, d); }

// Does its own null check because it bypasses Make. The waypoints are handed over by move, and the
// current position is not among them: it is read through kPosition at the start.
Tween TweenPath(Transform* t, std::vector<Vector3> waypoints, float d, PathType type, int resolution) {
  TweenManager* m = TweenManager::Current();
  if (!m || !t) return {};
  return Tween(m->CreatePath(&kPosition, t, std::move(waypoints), d, type, resolution));
}

Tween TweenLocalPath(Transform* t, std::vector<Vector3> waypoints, float d, PathType type, int resolution) {
  TweenManager* m = TweenManager::Current();
  if (!m || !t) return {};
  return Tween(m->CreatePath(&kLocalPosition, t, std::move(waypoints), d, type, resolution));
}

// Takes the whole Euler triple even when only one axis has a strength, because the offsets are
// applied around all three starting angles.
Tween TweenShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  TweenManager* m = TweenManager::Current();
  if (!m || !t) return {};
  return Tween(m->CreateShake(&kLocalEuler, t, d, strength, vibrato, randomness, fadeOut));
}

// The Vector3 argument selects the overload above rather than this one. `fadeOut` is not passed,
// so its declared default of true applies.
Tween TweenShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness) {
  return TweenShakeRotation(t, d, Vector3(0, 0, strength), vibrato, randomness);
}

}  // namespace engine
