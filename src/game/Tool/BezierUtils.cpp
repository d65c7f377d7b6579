/*
 * Evaluates Bezier curves and samples them at even steps of t. The number of points selects the
 * overload: three give a quadratic curve, four a cubic one. The lists leave out the start point,
 * so a caller that needs it adds it.
 */
#include "Tool/BezierUtils.h"

#include <algorithm>

using engine::Vector3;

Vector3 BezierUtils::CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
  float u = 1 - t;
  return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

Vector3 BezierUtils::CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
  float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// Lists of n <= 0 points are empty.
std::vector<Vector3> BezierUtils::GetBeizerList(int n, Vector3 p0, Vector3 p1, Vector3 p2) {
  std::vector<Vector3> out;
  for (int i = 1; i <= n; ++i) out.push_back(CalculateCubicBezierPoint(static_cast<float>(i) / n, p0, p1, p2));
  return out;
}

std::vector<Vector3> BezierUtils::GetBeizerList(int n, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
  std::vector<Vector3> out;
  // Without this exit the closing push of p3 would return one point for n = 0.
  if (n <= 0) return out;
  for (int i = 1; i < n; ++i) out.push_back(CalculateCubicBezierPoint(static_cast<float>(i) / n, p0, p1, p2, p3));
  out.push_back(p3);
  return out;
}

std::vector<Vector3> BezierUtils::GetApproximateBezierList(int n, Vector3 start, Vector3 control, Vector3 end) {
  std::vector<Vector3> out;
  for (int i = 1; i <= n; ++i) {
    float t = std::clamp(static_cast<float>(i) / n, 0.f, 1.f);
    // Interpolating along both legs and then between the results equals the quadratic formula: for
    // 0, 10, 0 at t = 0.5, a and b are both 5, and so is the point.
    Vector3 a = start + (control - start) * t;
    Vector3 b = control + (end - control) * t;
    out.push_back(a + (b - a) * t);
  }
  return out;
}
