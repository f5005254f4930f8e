// Root estimators over the point set: inverse interpolations that treat x as a function of y and evaluate it
// at y = 0. Every quotient is guarded: one whose divisor is negligible against its dividend is not formed.
// A non-finite estimate counts as none.
#include <cmath>

#include "GoalSeek.h"

namespace {

constexpr double kNone = GS_NO_VALUE;

double FiniteOrNone(double v) { return std::isfinite(v) ? v : kNone; }

}  // namespace

extern "C" {

// Sums Lagrange terms over the 1-based inclusive range first to last, which must hold at least two
// points. For (10, -2) and (20, 3) the weights are -3 / -5 = 0.6 and 2 / 5 = 0.4, so the estimate
// is 6 + 8 = 14.
double EstimateLagrange(const PointSet* set, INT first, INT last) {
  if (set == nullptr || first < 1 || last > set->count || last - first < 1) return kNone;
  const double* X = set->decisions->elements;
  const double* Y = set->results->elements;
  double sum = 0.0;
  for (INT i = first; i <= last; ++i) {
    double product = 1.0;
    for (INT j = first; j <= last; ++j) {
      if (j == i) continue;
      // The running product is part of the dividend, so the guard tests exactly the quotient about
      // to be formed. Two points with equal y give a divisor of zero.
      const double numerator = (0.0 - Y[j]) * product;
      const double divisor = Y[i] - Y[j];
      if (IsNegligible(numerator, divisor)) return kNone;
      product = numerator / divisor;
    }
    sum += X[i] * product;
    // Written as a negated range test so that NaN fails it too. It applies to each partial sum,
    // even if later terms would cancel.
    if (!(sum >= -1e15 && sum <= 1e15)) return kNone;
  }
  return sum;
}

double EstimateBelow(const PointSet* set) {
  // The points before index bracket form the lower side, and two of them are needed, hence a
  // bracket of at least 3.
  if (set == nullptr || set->bracket <= 2) return kNone;
  return EstimateLagrange(set, 1, set->bracket - 1);
}

double EstimateAbove(const PointSet* set) {
  if (set == nullptr || set->bracket > set->count - 1) return kNone;
  return EstimateLagrange(set, set->bracket, set->count);
}

double EstimateSpline(const PointSet* set) {
  if (set == nullptr) return kNone;
  const int n = set->count;
  const double* X = set->decisions->elements;
  const double* Y = set->results->elements;
  // Zero must lie between the first and last y, ends included, since the spline is only
  // interpolated.
  if (n < 3 || Y[1] > 0 || Y[n] < 0) return kNone;
  // Work arrays on the stack: a point set never holds more than TARGET_MAX_POINTS points.
  double h[TARGET_MAX_POINTS + 2], d[TARGET_MAX_POINTS + 2], r[TARGET_MAX_POINTS + 2], M[TARGET_MAX_POINTS + 2];
  for (int i = 1; i <= n - 1; ++i) h[i] = Y[i + 1] - Y[i];
  for (int i = 2; i <= n - 1; ++i) {
    // One row of the tridiagonal system for a cubic spline x(y). M holds a sixth of the second
    // derivative, which is why no factor 6 appears here or in the final formula.
    d[i] = 2.0 * (Y[i + 1] - Y[i - 1]);
    const double up = X[i + 1] - X[i];
    const double down = X[i] - X[i - 1];
    if (IsNegligible(up, h[i]) || IsNegligible(down, h[i - 1])) return kNone;
    r[i] = up / h[i] - down / h[i - 1];
  }
  // Forward elimination. With three points it does not run, and M[2] is simply r[2] / d[2].
  for (int i = 2; i <= n - 2; ++i) {
    const double rh = r[i] * h[i];
    const double hh = h[i] * h[i];
    if (IsNegligible(rh, d[i]) || IsNegligible(hh, d[i])) return kNone;
    r[i + 1] = r[i + 1] - rh / d[i];
    d[i + 1] = d[i + 1] - hh / d[i];
  }
  // Natural ends: no curvature at the outer points. The back substitution below reads M[n] first,
  // so it must be set before.
  M[1] = 0.0;
  M[n] = 0.0;
  for (int i = n - 1; i >= 2; --i) {
    const double numerator = r[i] - h[i] * M[i + 1];
    if (IsNegligible(numerator, d[i])) return kNone;
    M[i] = numerator / d[i];
  }
  // Finds the first interval whose upper y is not negative. The bound n - 1 keeps lo + 1 a valid
  // index.
  int lo = 1;
  while (lo < n - 1 && !(Y[lo + 1] >= 0)) ++lo;
  const double hl = h[lo];
  if (IsNegligible(Y[lo], hl)) return kNone;
  // The share of the interval up to y = 0: y values -2 and 3 give B = 0.4 and A = 0.6.
  const double B = -Y[lo] / hl;
  const double A = 1.0 - B;
  const double x = A * X[lo] + B * X[lo + 1] + hl * hl * (M[lo] * (A * A * A - A) + M[lo + 1] * (B * B * B - B));
  return FiniteOrNone(x);
}

double EstimateQuadratic(const PointSet* set) {
  if (set == nullptr) return kNone;
  const int n = set->count;
  if (n < 3) return kNone;
  const double* X = set->decisions->elements;
  const double* Y = set->results->elements;
  int i = 1;
  if (n > 3) {
    // Takes the last three points unless an earlier window starts above zero or starts nearer zero
    // than it ends. For y of -5, -1, 2, 9 the first window fails (5 is not below 2), so -1, 2, 9
    // are used.
    i = n - 2;
    for (int j = 1; j <= n - 3; ++j) {
      if (Y[j] > 0 || -Y[j] < Y[j + 2]) {
        i = j;
        break;
      }
    }
  }
  const double x1 = X[i], y1 = Y[i];
  const double x2 = X[i + 1], y2 = Y[i + 1];
  const double x3 = X[i + 2], y3 = Y[i + 2];
  const double R = y2 / y3;
  const double S = y2 / y1;
  const double T = y1 / y3;
  const double P = T * (R - T) * (x3 - x2);
  const double Q = (1.0 - R) * (x2 - x1);
  const double D = (T - 1.0) * (R - 1.0) * (S - 1.0);
  // Inverse quadratic interpolation written as a correction to x2. Equal y values, or a zero y1 or
  // y3, make the expression non-finite, which becomes no estimate; a zero y2 gives x2 itself.
  return FiniteOrNone(x2 + S * (P - Q) / D);
}

// Fits y = a * x^e + b through both points and solves for y = 0. With e = 2, (1, -3) and (3, 5)
// give K = 4 and G = 1, so the root is 2.
double EstimatePowerLaw(double x1, double y1, double x0, double y0, double e) {
  if (!(x0 > 0) || !(x1 > 0)) return kNone;
  const double p0 = std::exp(std::log(x0) * e);
  const double p1 = std::exp(std::log(x1) * e);
  if (IsNegligible(y0, p0) || IsNegligible(y1, p1) || IsNegligible(1.0, p1) || IsNegligible(1.0, p0)) return kNone;
  const double delta = y0 / p0 - y1 / p1;
  const double w = 1.0 / p1 - 1.0 / p0;
  if (IsNegligible(delta, w)) return kNone;
  const double K = delta / w;  // -b
  if (IsNegligible(K + y1, p1)) return kNone;
  const double G = (K + y1) / p1;  // a
  if (IsNegligible(K, G) || IsNegligible(1.0, e)) return kNone;
  // Opposite signs make K / G negative, which has no logarithm and so no positive root.
  if ((K > 0) != (G > 0)) return kNone;
  return FiniteOrNone(std::exp(std::log(K / G) / e));
}

double RoundToStep(double x, double step) {
  if (!(step > 0)) return x;
  const double s = x < 0 ? -1.0 : 1.0;
  // The 0.001 lifts quotients just short of a half: -2.4995 at step 1 becomes 2.5005, rounds to 3
  // and returns -3. Working on the absolute value rounds halves away from zero.
  const double q = std::fabs(x) / step + 0.001;
  double n = std::floor(q);
  if (q - n >= 0.5) n += 1.0;
  return s * n * step;
}

}  // extern "C"
