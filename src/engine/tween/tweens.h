#pragma once
// Creating tweens. Every constructor returns a playing tween of the current engine; it starts in the
// frame's tween phase (after its delay) by reading the property's current value as its start.
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace engine {

class Object;
class Transform;
class RectTransform;

namespace tween_detail {
template <class T>
struct ValueTraits;
template <>
struct ValueTraits<float> {
  static constexpr int dims = 1;
  static constexpr Value kind = Value::Float;
  static void Put(float v, float* o) { o[0] = v; }
  static float Take(const float* v) { return v[0]; }
};
template <>
struct ValueTraits<int> {
  static constexpr int dims = 1;
  static constexpr Value kind = Value::Int;
  static void Put(int v, float* o) { o[0] = float(v); }
  static int Take(const float* v) { return int(v[0]); }
};
template <>
struct ValueTraits<Vector2> {
  static constexpr int dims = 2;
  static constexpr Value kind = Value::Float;
  static void Put(Vector2 v, float* o) { o[0] = v.x, o[1] = v.y; }
  static Vector2 Take(const float* v) { return {v[0], v[1]}; }
};
template <>
struct ValueTraits<Vector3> {
  static constexpr int dims = 3;
  static constexpr Value kind = Value::Float;
  static void Put(Vector3 v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z; }
  static Vector3 Take(const float* v) { return {v[0], v[1], v[2]}; }
};
template <>
struct ValueTraits<Color> {
  static constexpr int dims = 4;
  static constexpr Value kind = Value::Float;
  static void Put(Color v, float* o) { o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a; }
  static Color Take(const float* v) { return {v[0], v[1], v[2], v[3]}; }
};
// Shortcut constructor for a property reached through an accessor.
Tween Make(const Accessor& accessor, const Object* target, Value kind, const float* end, int dims, float duration);
}  // namespace tween_detail

// Any property through a getter and a setter: T is float, int, Vector2, Vector3 or Color. Bind the
// tween to the object owning the property with SetTarget, so it stops when that object goes.
template <class T, class Getter, class Setter>
Tween TweenTo(Getter getter, Setter setter, T end, float duration) {
  using Traits = tween_detail::ValueTraits<T>;
  TweenManager* m = TweenManager::Current();
  if (!m) return {};
  float e[4] = {0, 0, 0, 0};
  Traits::Put(end, e);
  return Tween(m->CreateFunction([g = std::move(getter)](float* out) { Traits::Put(T(g()), out); },
                                 [s = std::move(setter)](const float* v) { s(Traits::Take(v)); }, Traits::kind, e,
                                 Traits::dims, duration));
}

// An empty sequence to fill with Append, Join, Insert and callbacks.
Sequence NewSequence();
// Runs `fn` once after `seconds` (scaled time unless SetUpdate(true)); kill the tween to cancel.
Tween DelayedCall(float seconds, TweenCallback fn);
// Kills the top-level tweens bound to `target` (completing them first when `complete`); returns how many.
int KillTweensOf(const Object* target, bool complete = false);
int KillAllTweens(bool complete = false);

// Transforms. World position, local position, one coordinate of either.
Tween TweenMove(Transform* t, Vector3 to, float duration);
Tween TweenMoveX(Transform* t, float to, float duration);
Tween TweenMoveY(Transform* t, float to, float duration);
Tween TweenLocalMove(Transform* t, Vector3 to, float duration);
Tween TweenLocalMoveX(Transform* t, float to, float duration);
Tween TweenLocalMoveY(Transform* t, float to, float duration);
// UI rectangles: anchored position and size delta, whole or one axis.
Tween TweenAnchorPos(RectTransform* t, Vector2 to, float duration);
Tween TweenAnchorPosX(RectTransform* t, float to, float duration);
Tween TweenAnchorPosY(RectTransform* t, float to, float duration);
Tween TweenSizeDelta(RectTransform* t, Vector2 to, float duration);
Tween TweenSizeDeltaX(RectTransform* t, float to, float duration);
Tween TweenSizeDeltaY(RectTransform* t, float to, float duration);
// Local scale: all axes, one number for all three, or one axis.
Tween TweenScale(Transform* t, Vector3 to, float duration);
Tween TweenScale(Transform* t, float to, float duration);
Tween TweenScaleX(Transform* t, float to, float duration);
Tween TweenScaleY(Transform* t, float to, float duration);
Tween TweenScaleZ(Transform* t, float to, float duration);
// Rotation in degrees: world z, local z, or local Euler angles (interpolated as plain numbers).
Tween TweenRotateZ(Transform* t, float degrees, float duration);
Tween TweenLocalRotateZ(Transform* t, float degrees, float duration);
Tween TweenLocalRotate(Transform* t, Vector3 euler, float duration);
// Along waypoints from the current position (world or local): straight segments, or a Catmull-Rom
// spline with `resolution` samples per segment; the motion keeps an even speed along the path.
Tween TweenPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                int resolution = 10);
Tween TweenLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                     int resolution = 10);
// Shakes the local rotation around its start: `strength` degrees per axis fading to 0 over the
// duration (at full strength throughout without `fadeOut`), `vibrato` swings per second, each turned
// at random by up to `randomness` degrees (0..180). Ends where it began.
Tween TweenShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);
// The same about the z axis (the view axis of the 2D scene).
Tween TweenShakeRotation(Transform* t, float duration, float strength, int vibrato = 10, float randomness = 90);

}  // namespace engine
