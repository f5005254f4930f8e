#include "TrialSchedules.h"

#include <algorithm>
#include <cmath>

namespace NUL {

double PlannedPremiumOf(double value, int code) {
  switch (code) {
    case 0:
    case 16:
      return value;
    case 1:
      return kPremiumMaximumExempt;
    case 2:
      return kPremiumModalTarget;
    case 22:
      return kPremiumBlend;
    case 23:
      return kPremiumMinimumLessSide;
    default:
      return kPremiumMinimum;
  }
}

void SpreadScheduledWithdrawal(double x, double p, double ratePercent, int first, int lastYear, double* out) {
  lastYear = std::min(lastYear, 120);
  if (!(p > 0.0) || first < 1 || first > lastYear) return;
  const double r = ratePercent * 0.01;
  if (r > 0.0) {
    const double q = std::log(1.0 + r * x / p) / std::log(1.0 + r);
    const double n = std::floor(q);
    double pay = p;
    int y = first;
    for (; y <= lastYear && y < first + n; ++y, pay *= 1.0 + r) out[y] = pay;
    if (q > n && first + n <= lastYear) {
      const double rest = x - (std::pow(1.0 + r, n) - 1.0) * p / r;
      if (rest > 0.0) out[first + static_cast<int>(n)] = rest;
    }
  } else {
    const double q = x / p;
    const double n = std::floor(q);
    for (int y = first; y <= lastYear && y < first + n; ++y) out[y] = p;
    const double rest = x - n * p;  // (q - n) p, without the rounding of the division
    if (rest > 25.0 && first + n < lastYear) out[first + static_cast<int>(n)] = rest;
  }
}

double BisectionStep(Bisection& b, double v) {
  ++b.steps;
  if (b.guess != 0.0) {
    if (v > 0.0)
      b.low = b.guess;
    else
      b.high = b.guess;
  }
  if (b.high - b.low <= 1.0 || b.steps >= kBisectionStepLimit) {
    b.settled = b.high - b.low <= 1.0;
    b.finished = true;
    return b.low;
  }
  b.guess = std::ceil(b.low + (b.high - b.low) * 0.5);
  return b.guess;
}

double AnnuityFactor(double i) {
  if (i == 0.0) return 12.0;
  return (1.0 - 1.0 / (1.0 + i)) / (1.0 - std::pow(1.0 + i, -1.0 / 12.0));
}

}  // namespace NUL
