// Payment durations over a schedule by policy year: the first unpaid year and the writing of a duration.
#include <algorithm>
#include <cmath>

#include "Dates.h"
#include "GoalSeek.h"
#include "Remedies.h"

namespace {

// The schedule by policy year: slot by slot for a yearly plain vector that holds every year, else through the
// year's value and the anniversaries.
struct YearView {
  HVector v;
  LONG start;
  // Decided once by ApplyDurationWith, so reads and writes of one call take the same path.
  bool slots;

  void Get(INT year, double* value, INT* code) const {
    if (slots) {
      *value = VecLLGetValI(v, year);
      *code = VecLLGetCodeI(v, year);
    } else {
      VecGetValForPeriod(year, v, start, 1, value, code);
    }
  }
  void Set(INT year, double value, INT code) const {
    if (slots) {
      VecLLSetValI(v, year, value);
      // In slot mode the code is dropped when the vector has no code array.
      if (v->Codes != nullptr) VecLLSetCodeI(v, year, code);
    } else {
      VecSetValD(v, AdjustJulianByModPeriods(start, year, 1), value, code);
    }
  }
};

}  // namespace

extern "C" {

INT PolicyYearCount(LONG from, LONG to) {
  INT years = 0, days = 0;
  // A failed date calculation counts as no years; 10 years and 3 days count as 11.
  if (CalcDurBetweenJulians(from, to, &years, &days) != 0) return 0;
  return years + (days > 0 ? 1 : 0);
}

INT FirstUnpaidYear(HVector schedule, LONG start, LONG end) {
  if (schedule == nullptr) return 0;
  const INT years = PolicyYearCount(start, end);
  // Year 0 is never examined. The result is a count of years, not an index: a first empty year at
  // index 5 gives 6.
  for (INT i = 1; i < years; ++i) {
    double value = 0.0;
    INT code = 0;
    VecGetValForPeriod(i, schedule, start, 1, &value, &code);
    if (value == 0.0 && code == 0) return i + 1;
  }
  return 0;
}

void ApplyDurationWith(const DurationWriting* writing, double x, LONG start, LONG end, HVector schedule) {
  if (writing == nullptr || schedule == nullptr) return;
  const INT years = PolicyYearCount(start, end);
  // NaN has to be replaced first because clamp would let it through, and the clamp must precede
  // the conversion to INT, which is undefined for values out of range.
  x = std::clamp(std::isnan(x) ? 0.0 : x, 0.0, 65536.0);
  INT n = static_cast<INT>(std::floor(x));
  const double fraction = x - n;
  n = std::min(n, years);
  const YearView view{schedule, start,
                      schedule->VectorType == VEC_PERIODIC && schedule->Mode == 1 && schedule->CountUsed >= years};
  // Year 0 is never cleared by the loop below. For x = 7.25 over 20 years, years 0 to 6 stay, year
  // 7 gets a quarter and clearing starts at 8.
  INT cleared = std::max(n, 1);
  if (fraction > 0 && writing->method != 4) {
    double value = 0.0;
    INT code = 0;
    view.Get(n, &value, &code);
    double amount = value * fraction;
    INT newCode = code;
    // The callback may replace both amount and code; without one the scaled value keeps its code.
    if (writing->resolve != nullptr) writing->resolve(writing->context, value, code, fraction, &amount, &newCode);
    // Only a plain amount (code 0) is rounded. Outside slot mode it is rounded as it is; in slot
    // mode half a unit is added first, and with a goal flag other than 0 it is not rounded at all.
    if (newCode == 0) {
      if (!view.slots)
        amount = RoundToStep(amount, writing->unit);
      else if (writing->goalMode == 0)
        amount = RoundToStep(amount + writing->unit / 2, writing->unit);
    }
    view.Set(n, amount, newCode);
    cleared = n + 1;
  }
  for (INT i = cleared; i <= years; ++i) view.Set(i, 0.0, 0);
}

}  // extern "C"
