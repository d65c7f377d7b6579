/*
 * Checks the point lists built for quadratic and cubic Bezier curves: a list of n points holds t =
 * 1/n up to t = 1, so the start is left out and the end is the last entry.
 */
#include <gtest/gtest.h>

#include "Tool/BezierUtils.h"

using engine::Vector3;

namespace {
void Near(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5);
  EXPECT_NEAR(a.y, b.y, 1e-5);
  EXPECT_NEAR(a.z, b.z, 1e-5);
}
}  // namespace

TEST(Bezier, QuadraticListLeavesOutTheStartAndEndsOnTheEnd) {
  Vector3 p0{0, 0, 0}, p1{2, 4, 0}, p2{4, 0, 2};
  auto one = BezierUtils::GetBeizerList(1, p0, p1, p2);
  ASSERT_EQ(one.size(), 1u);
  Near(one[0], p2);
  auto four = BezierUtils::GetBeizerList(4, p0, p1, p2);
  ASSERT_EQ(four.size(), 4u);
  for (int i = 0; i < 4; ++i) Near(four[i], BezierUtils::CalculateCubicBezierPoint((i + 1) / 4.f, p0, p1, p2));
  // The weights are 0.25, 0.5 and 0.25, so x = 0.5 * 2 + 0.25 * 4 = 2.
  Near(four[1], {2, 2, 0.5f});  // t = 0.5
  auto approx = BezierUtils::GetApproximateBezierList(4, p0, p1, p2);
  for (int i = 0; i < 4; ++i) Near(approx[i], four[i]);
  EXPECT_TRUE(BezierUtils::GetBeizerList(0, p0, p1, p2).empty());
}

TEST(Bezier, CubicListEndsOnP3) {
  Vector3 p0{0, 0, 0}, p1{0, 3, 0}, p2{3, 3, 0}, p3{3, 0, 0};
  auto one = BezierUtils::GetBeizerList(1, p0, p1, p2, p3);
  ASSERT_EQ(one.size(), 1u);
  Near(one[0], p3);
  auto two = BezierUtils::GetBeizerList(2, p0, p1, p2, p3);
  ASSERT_EQ(two.size(), 2u);
  // At t = 0.5 the inner points weigh 0.375 each, so y = 2 * 0.375 * 3 = 2.25.
  Near(two[0], {1.5f, 2.25f, 0});
  Near(two[1], p3);
}
