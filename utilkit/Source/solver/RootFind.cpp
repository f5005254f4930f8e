// Root finding over a goal function: the interpolating root finder on a grid, and the bracketing of a solve by
// the candidate values the engine offers.
#include <cmath>

#include "GoalSeek.h"

namespace {

constexpr double kNone = GS_NO_VALUE;

// One set of hooks serves every handle. Until SetCandidateHooks is called the hooks are null, and
// HelpReal then answers -1e32.
CandidateHooks gHooks{};

// The value at which the straight line through two points reaches the target; none for a vertical or flat line.
double LineAt(double target, double x1, double y1, double x2, double y2) {
  if (x1 == x2) return kNone;
  const double m = (y1 - y2) / (x1 - x2);
  if (m == 0.0) return kNone;
  // The intercept is averaged over both points. Through (0, 10) and (10, 110) the slope is 10 and
  // the intercept 10, so target 60 gives 5.
  const double r = (target - ((y1 + y2) - (x1 + x2) * m) / 2.0) / m;
  return std::isfinite(r) ? r : kNone;
}

double OnGrid(double v, double step) {
  // The nudge of a thousandth of a step keeps rounding error from losing a grid point: 0.0299999
  // with step 0.01 becomes 0.03, not 0.02. Truncation goes toward zero, so -0.025 becomes -0.02.
  const double u = v / step + (v < 0 ? -0.001 : 0.001);
  return std::trunc(u) * step;
}

double HelpReal(ModChain* chain, WORD keyword) {
  return chain != nullptr && gHooks.helpReal != nullptr ? gHooks.helpReal(chain, keyword) : kNone;
}

}  // namespace

extern "C" {

void RootFind(GoalFunction goal, void* handle, INT adjust, double* result, double target, double lower, double upper,
              double tolerance, double step) {
  if (result == nullptr) return;
  *result = kNone;
  if (goal == nullptr) return;
  // The negated comparisons also replace a NaN step or tolerance.
  if (!(step > 0)) step = 0.01;
  if (!(tolerance >= 0.001)) tolerance = 0.001;
  // With target 0 and tolerance 0.01 the target becomes 0.01, so the closeness test accepts 0 to
  // 0.02 and nothing below the asked target.
  if (adjust && target < tolerance) target += tolerance;

  double yLow = 0.0;
  goal(handle, lower, &yLow);
  // The search takes the goal as rising with x, so a bound already past the target is the nearest
  // answer.
  if (yLow > target) {
    *result = lower;
    return;
  }
  double yHigh = 0.0;
  goal(handle, upper, &yHigh);
  if (yHigh < target) {
    *result = upper;
    return;
  }
  if (std::fabs(target - yLow) < tolerance) {
    *result = lower;
    return;
  }

  double lo = lower, yLo = yLow, hi = upper, yHi = yHigh;
  double xa = lower, ya = yLow, xb = lower, yb = yLow;  // the newest and the one before
  for (int k = 0; k <= 50; ++k) {
    double c;
    // At k = 4, 8, 12 and so on the line runs through the last two trials instead of the bracket
    // ends. It may point outside the bracket, hence the clamp.
    if (k >= 2 && k % 4 == 0 && xa != xb && ya != yb) {
      c = LineAt(target, xa, ya, xb, yb);
      if (c != kNone) c = c < lo ? lo : c > hi ? hi : c;
    } else {
      c = LineAt(target, lo, yLo, hi, yHi);
    }
    if (c == kNone) {
      *result = kNone;
      return;
    }
    c = OnGrid(c, step);
    // A trial on a bracket end would learn nothing new, so it moves one step inward.
    if (c == lo) c += step;
    if (c == hi) c -= step;
    double y = 0.0;
    goal(handle, c, &y);
    xb = xa;
    yb = ya;
    xa = c;
    ya = y;
    // A bracket under two steps wide leaves no further grid point to try, so c is taken even if it
    // is not close.
    if (std::fabs(y - target) <= tolerance || hi - lo < 2.0 * step) {
      *result = c;
      return;
    }
    if (y >= target) {
      hi = c;
      yHi = y;
    } else {
      lo = c;
      yLo = y;
    }
    // The upper end is returned because it is the side whose value reaches the target.
    if (!(hi > lo) || hi - lo <= step) {
      *result = hi;
      return;
    }
  }
  *result = hi;
}

// The walk expects candidates from high to low. Not increasing, with goal values -20, -5 and 3 at
// 500000, 250000 and 100000 and goal 0, it gives the bracket 100000 to 250000.
void CandidateBracket(ModChain* chain, void* handle, GoalFunction goal, WORD upperKeyword, WORD lowerKeyword,
                      INT list, INT increasing, double* lower, double* upper, double goalValue, double tolerance,
                      double step) {
  if (lower == nullptr || upper == nullptr) return;
  double up = HelpReal(chain, upperKeyword);
  double lo = HelpReal(chain, lowerKeyword);
  const double helpUpper = up;
  if (chain != nullptr && gHooks.enumReals != nullptr && goal != nullptr) {
    INT* fillIn = gHooks.paymentFillIn != nullptr ? gHooks.paymentFillIn(handle) : nullptr;
    for (INT i = 1;; ++i) {
      double c = kNone;
      if (!gHooks.enumReals(chain, list, i, &c)) break;
      if (c > up || c < lo) {
        up = helpUpper;
        break;
      }
      double g = 0.0;
      const INT saved = fillIn != nullptr ? *fillIn : 0;
      if (fillIn != nullptr) *fillIn = increasing;
      goal(handle, c, &g);
      if (fillIn != nullptr) *fillIn = saved;
      if (!increasing) {
        if (g >= goalValue - tolerance) {
          lo = c;
          break;
        }
        up = c;
      } else {
        if (g <= goalValue + tolerance) {
          lo = c;
          break;
        }
        up = c;
        if (c > lo) {
          double g2 = 0.0;
          // If the goal is met one step below c but not at c, c becomes both bounds. A further,
          // lower candidate then ends the walk and puts the upper bound back to the help value.
          goal(handle, c - step, &g2);
          if (g2 <= goalValue + tolerance) lo = c;
        }
      }
    }
  }
  *lower = lo;
  *upper = up;
}

void SetCandidateHooks(const CandidateHooks* hooks) { gHooks = hooks != nullptr ? *hooks : CandidateHooks{}; }

}  // extern "C"
