#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GoalSeek.h"

namespace {

constexpr double kNone = GS_NO_VALUE;

struct Pt {
  double x, y;
};

// A point set holding the points, added in the given order.
struct Set {
  explicit Set(const std::vector<Pt>& pts) : s(PointSetCreate(20)) {
    for (const Pt& p : pts) {
      INT rejected = 0;
      PointSetAdd(s, 20, p.x, p.y, 0, &rejected);
      EXPECT_EQ(rejected, 0) << p.x;
    }
  }
  ~Set() { PointSetFree(s); }
  PointSet* s;
};

// x = 10 + 2y + 0.1y^2, rising for y > -10: inverse interpolations of degree two or more give 10 exactly.
double Curve(double y) { return 10 + 2 * y + 0.1 * y * y; }
Pt OnCurve(double y) { return {Curve(y), y}; }

TEST(Estimators, Lagrange) {
  // Points of x = 2y + 5 give 5; a quadratic in y through three points gives its value at 0.
  EXPECT_NEAR(EstimateLagrange(Set({{3, -1}, {7, 1}, {9, 2}}).s, 1, 3), 5.0, 1e-12);
  EXPECT_NEAR(EstimateLagrange(Set({OnCurve(-3), OnCurve(1), OnCurve(4)}).s, 1, 3), 10.0, 1e-12);
  EXPECT_NEAR(EstimateLagrange(Set({{3, -1}, {7, 1}, {100, 2}}).s, 1, 2), 5.0, 1e-12);
  EXPECT_EQ(EstimateLagrange(Set({{3, -1}, {7, 1}}).s, 2, 2), kNone);  // one point
  EXPECT_EQ(EstimateLagrange(Set({{3, -1}, {7, 1}}).s, 1, 3), kNone);  // beyond the points
  // A partial sum beyond 1e15.
  EXPECT_EQ(EstimateLagrange(Set({{4e15, -1}, {4e15, 1}}).s, 1, 2), kNone);
  EXPECT_NEAR(EstimateLagrange(Set({{4e14, -1}, {4e14, 1}}).s, 1, 2), 4e14, 1.0);
}

// x = y^3 + 10 at y = -2, -1, 1, 2; the last point added has y = 1, so the bracket index is 3: the points below
// it give the chord of the lower pair, those from it up the chord of the upper pair.
TEST(Estimators, BelowAndAboveTheBracketIndex) {
  Set s({{2, -2}, {9, -1}, {18, 2}, {11, 1}});
  ASSERT_EQ(s.s->bracket, 3);
  EXPECT_NEAR(EstimateBelow(s.s), 16.0, 1e-12);
  EXPECT_NEAR(EstimateAbove(s.s), 4.0, 1e-12);
  Set low({{2, -2}, {9, -1}, {18, 2}});  // last point high at the top: k = 3 = count
  EXPECT_EQ(EstimateAbove(low.s), kNone);
  Set first({{9, -1}, {18, 2}, {2, -2}});  // last point low at position 1: k = 2
  EXPECT_EQ(EstimateBelow(first.s), kNone);
}

TEST(Estimators, Spline) {
  EXPECT_NEAR(EstimateSpline(Set({{3, -1}, {7, 1}, {9, 2}, {13, 4}}).s), 5.0, 1e-12);  // a line gives its root
  // Natural spline through (y, x) = (-1, 0), (1, 2), (3, 6): second derivative 0.75 at the middle knot.
  EXPECT_NEAR(EstimateSpline(Set({{0, -1}, {2, 1}, {6, 3}}).s), 0.8125, 1e-12);
  EXPECT_EQ(EstimateSpline(Set({{3, 0.5}, {7, 1}, {9, 2}}).s), kNone);    // no point below zero
  EXPECT_EQ(EstimateSpline(Set({{3, -3}, {7, -2}, {9, -1}}).s), kNone);  // no point above zero
  EXPECT_EQ(EstimateSpline(Set({{3, -1}, {7, 1}}).s), kNone);
}

TEST(Estimators, QuadraticPicksItsWindow) {
  // The first point lies off the curve; the window must leave it out (or take it) as the rule says.
  EXPECT_NEAR(EstimateQuadratic(Set({{0, -5}, OnCurve(-3), OnCurve(-1), OnCurve(2)}).s), 10.0, 1e-9);
  EXPECT_NEAR(EstimateQuadratic(Set({OnCurve(-1), OnCurve(2), OnCurve(3), {30, 4}}).s), 10.0, 1e-9);
  EXPECT_NEAR(EstimateQuadratic(Set({OnCurve(-2), OnCurve(1), OnCurve(3)}).s), 10.0, 1e-9);
  EXPECT_NE(EstimateQuadratic(Set({{0, -5}, OnCurve(-3), OnCurve(-1)}).s), 10.0);
  EXPECT_EQ(EstimateQuadratic(Set({{3, -1}, {7, 1}}).s), kNone);
  EXPECT_NEAR(EstimateQuadratic(Set({{3, -1}, {5, 0}, {7, 1}}).s), 5.0, 1e-12);
  EXPECT_EQ(EstimateQuadratic(Set({{5, 0}, {7, 1}, {9, 2}}).s), kNone);  // a zero divisor: no finite estimate
}

TEST(Estimators, PowerLaw) {
  // y = x^2.6 - 32 through x = 1 and x = 4.
  const double e = 2.6;
  EXPECT_NEAR(EstimatePowerLaw(4, std::pow(4, e) - 32, 1, -31, e), std::pow(32, 1 / e), 1e-9);
  EXPECT_EQ(EstimatePowerLaw(4, 20, 0, -31, e), kNone);
  EXPECT_EQ(EstimatePowerLaw(-4, 20, 1, -31, e), kNone);
  EXPECT_EQ(EstimatePowerLaw(2, std::pow(2, e) + 5, 1, 6, e), kNone);  // no positive root
  EXPECT_EQ(EstimatePowerLaw(2, 3, 2, 1, e), kNone);                   // one decision value twice
}

TEST(Estimators, RoundToStep) {
  struct Case {
    double x, step, expect;
  } cases[] = {
      {0.4995, 1.0, 1.0}, {-2.5, 1.0, -3.0},   {0.0, 0.01, 0.0},      {2.4989, 1.0, 2.0},
      {2.4991, 1.0, 3.0}, {-7.26, 0.5, -7.5},  {1234.5678, 0.01, 1234.57}, {17.0, 5.0, 15.0},
      // no grid for a step of 0 or below
      {3.14159, 0.0, 3.14159}, {3.14159, -1.0, 3.14159},
  };
  for (const Case& c : cases) EXPECT_NEAR(RoundToStep(c.x, c.step), c.expect, 1e-9) << c.x << " / " << c.step;
  EXPECT_FALSE(std::signbit(RoundToStep(0.0, 0.01)));
}

TEST(Estimators, Negligible) {
  EXPECT_TRUE(IsNegligible(1e20, 1.0));
  EXPECT_TRUE(IsNegligible(5.0, 0.0));
  EXPECT_FALSE(IsNegligible(1.0, 1e-10));
  EXPECT_FALSE(IsNegligible(0.0, 1e-300));
}

}  // namespace
