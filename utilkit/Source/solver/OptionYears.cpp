// The switch-year marking, the fingerprints of the inputs that decide it, and its peak search.
#include "OptionYears.h"

#include <algorithm>
#include <cmath>

#include "Dates.h"

extern "C" {

void SetOptionYears(HVector vector, INT i, INT p, LONG base) {
  if (vector == nullptr) return;
  // The slots are written directly only if p of them are allocated, since the loop may raise
  // CountUsed up to p.
  if (vector->VectorType == VEC_PERIODIC && vector->Mode == 1 && vector->CountAvail >= p) {
    if (vector->Codes == nullptr) return;
    for (INT j = 1; j <= p; ++j) {
      // With i = 3 and p = 5 the codes become 2, 2, 2, 1, 1.
      vector->Codes[j - 1] = j <= i ? 2 : 1;
      vector->CountUsed = std::max(vector->CountUsed, j);
    }
    return;
  }
  for (INT j = 1; j <= p; ++j) VecSetValD(vector, AdjustJulianByModPeriods(base, j - 1, 1), 0.0, j <= i ? 2 : 1);
}

INT LeadingZeroYears(HVector vector, INT n, LONG base) {
  if (vector == nullptr) return n;
  for (INT i = 0; i < n; ++i) {
    double value = 0.0;
    INT code = 0;
    VecGetValForPeriod(i, vector, base, 1, &value, &code);
    if (value != 0.0 || code != 0) return i;
  }
  return n;
}

double YearsFingerprint(HVector vector, INT n, LONG base) {
  if (vector == nullptr) return 0.0;
  double sum = 0.0;
  for (INT i = 0; i < n; ++i) {
    double value = 0.0;
    INT code = 0;
    VecGetValForPeriod(i, vector, base, 1, &value, &code);
    sum += code;
    // The missing-value marker is a sentinel and must stay out of the sum; its code has still been
    // counted.
    if (value != VEC_NO_VALUE) sum += value;
  }
  return sum;
}

double SwitchYearSearch(double hint, INT k, INT n, INT full, SwitchYearValue value, void* context) {
  INT lo = 1;
  // hi is the exclusive end of the bisection and is never returned.
  INT hi = std::min(n + 1, full);
  if (hint > 0 && n >= hint) {
    if (value(context, k - 1) >= value(context, k)) {
      hi = k;
    } else {
      lo = k;
      // k == n is tested first, so the value past the horizon is not asked for. The hint is
      // returned with its fraction.
      if (k == n || value(context, k) >= value(context, k + 1)) return hint;
    }
  }
  // Relies on values that rise to one peak and then stop rising. With the peak at 4, lo = 1 and hi
  // = 9: mid 5 does not rise, so hi = 5; mid 3 rises, so lo = 3; mid 4 rises, so lo = 4, the
  // answer.
  while (hi > lo + 1) {
    const INT mid = static_cast<INT>(std::floor((lo + hi) * 0.5));
    if (value(context, mid - 1) < value(context, mid))
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

}  // extern "C"
