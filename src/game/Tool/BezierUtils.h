#pragma once
#include <vector>

#include "engine/core/math.h"

// Points of quadratic and cubic Bezier curves and lists of points along them.
class BezierUtils {
 public:
  using Vector3 = engine::Vector3;
  // The quadratic point (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2.
  static Vector3 CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2);
  // The cubic point.
  static Vector3 CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
  // n quadratic points at t = 1/n .. 1 (the start is left out, the last point is p2).
  static std::vector<Vector3> GetBeizerList(int n, Vector3 p0, Vector3 p1, Vector3 p2);
  // n cubic points at t = 1/n .. (n - 1)/n, then p3 itself.
  static std::vector<Vector3> GetBeizerList(int n, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
  // The quadratic points again, by repeated interpolation, t clamped to [0, 1].
  static std::vector<Vector3> GetApproximateBezierList(int n, Vector3 start, Vector3 control, Vector3 end);
};
