/*
 * Caches schedule reads and does the arithmetic that a trial's set-up and face search rest on.
 * ReadScheduleYears copies a schedule from its memo when Holds finds vector and grid unchanged;
 * otherwise it reads the grid and Keep records the answer for the next call. BisectionStep holds
 * nothing itself: the caller owns the search state and passes the same one to each step.
 * AnnuityFactor remembers one rate between calls.
 */
#include "TrialSchedules.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
    // q is the number of growing payments that add up to x. With x = 2500, p = 1000 and 10
    // percent, q is about 2.34, so two years get 1000 and 1100 and the third gets the remaining
    // 400.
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
    // At a level 1000 a year, x = 2500 leaves 500 after two payments; a remainder of 25 or less is
    // dropped.
    if (rest > 25.0 && first + n < lastYear) out[first + static_cast<int>(n)] = rest;
  }
}

double BisectionStep(Bisection& b, double v) {
  ++b.steps;
  // The first call ignores v, because low already holds the face that pass tested.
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
  // Rounding up keeps the guess whole. Between whole bounds more than 1 apart it falls strictly
  // inside, so either outcome narrows the interval: 10 and 13 give 12.
  b.guess = std::ceil(b.low + (b.high - b.low) * 0.5);
  return b.guess;
}

namespace {

ScheduleMemo::Shape ShapeOf(HVector v) {
  ScheduleMemo::Shape shape{v->VectorType, v->Mode, v->TimingOpt, v->QuantizationOpt, v->RetrospectionOpt,
                            v->PropagationOpt, v->ProspectionOpt, v->InitialCode, v->CountUsed, v->BaseDate, 0,
                            v->Dates != nullptr, v->Codes != nullptr};
  // Copying the bits makes the comparison exact: 0.0 and -0.0 count as different, and a NaN
  // matches itself.
  std::memcpy(&shape.initial, &v->InitialValue, sizeof shape.initial);
  return shape;
}

size_t UsedSlots(const ScheduleMemo::Shape& shape) { return shape.used > 0 ? static_cast<size_t>(shape.used) : 0; }

// The memo describes v's content and the grid exactly (bit for bit).
bool Holds(const ScheduleMemo& m, HVector v, const LONG* starts, int count) {
  // The shapes are compared first, since equal shapes mean equal slot counts and the same arrays
  // present, which the memcmp calls below rely on. The grid has count + 1 days, the last one
  // closing the final period.
  if (!m.valid || m.count != count || !(m.shape == ShapeOf(v))) return false;
  const size_t n = UsedSlots(m.shape);
  return std::memcmp(m.starts, starts, sizeof(LONG) * (count + 1)) == 0 &&
         std::memcmp(m.slotValues, v->Values, sizeof(double) * n) == 0 &&
         (!m.shape.dates || std::memcmp(m.slotDates, v->Dates, sizeof(LONG) * n) == 0) &&
         (!m.shape.codes || std::memcmp(m.slotCodes, v->Codes, sizeof(INT) * n) == 0);
}

void Keep(ScheduleMemo& m, HVector v, const LONG* starts, int count, const double* values, const INT* codes) {
  m.shape = ShapeOf(v);
  const size_t n = UsedSlots(m.shape);
  if (n > 0) std::memcpy(m.slotValues, v->Values, sizeof(double) * n);
  if (m.shape.dates && n > 0) std::memcpy(m.slotDates, v->Dates, sizeof(LONG) * n);
  if (m.shape.codes && n > 0) std::memcpy(m.slotCodes, v->Codes, sizeof(INT) * n);
  m.count = count;
  std::memcpy(m.starts, starts, sizeof(LONG) * (count + 1));
  std::copy(values, values + count, m.values);
  std::copy(codes, codes + count, m.periodCodes);
  m.valid = true;
}

}  // namespace

void ReadScheduleYears(ScheduleMemo& memo, HVector v, const LONG* starts, int count, double* values, INT* codes) {
  // This test must come before Holds and Keep: both dereference v, and Keep copies into arrays of
  // fixed size.
  const bool keepable = v && count > 0 && count <= ScheduleMemo::kPeriods && v->CountUsed <= ScheduleMemo::kSlots &&
                        (v->CountUsed <= 0 || v->Values);
  if (keepable && Holds(memo, v, starts, count)) {
    std::copy(memo.values, memo.values + count, values);
    std::copy(memo.periodCodes, memo.periodCodes + count, codes);
    return;
  }
  VecGetValCodeGrid(v, starts, 1, count, values, codes);
  if (keepable) Keep(memo, v, starts, count, values, codes);
  else memo.valid = false;
}

// The factor is the sum of twelve monthly payments of 1, each made at the start of its month and
// discounted at i; at 6 percent it is about 11.685. Zero is answered apart because the formula
// would divide 0 by 0.
double AnnuityFactor(double i) {
  if (i == 0.0) return 12.0;
  // The years of a projection mostly ask for the rate of the year before: its factor is kept. Equal rates
  // other than zero have the same bits, so the kept factor is the one the formula gives. A plain static: the
  // engine runs on the one thread, and a plug-in's thread-local storage outlives its unloading in the leak check.
  static double lastRate = 0.0, lastFactor = 12.0;
  if (i == lastRate) return lastFactor;
  const double a = (1.0 - 1.0 / (1.0 + i)) / (1.0 - std::pow(1.0 + i, -1.0 / 12.0));
  lastRate = i;
  lastFactor = a;
  return a;
}

}  // namespace NUL
