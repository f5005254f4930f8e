// The four NCPI mortality tables of the tax layers.
#pragma once

#include "win32.h"

namespace pln::ncpi {

constexpr int kEntries = 1466;      // entry 0 unused
constexpr int kSelectYears = 15;
constexpr int kMaxSelectAge = 89;   // issue ages with select rates: 0-89, entries 1-1350
constexpr int kUltimateEntry = 1351;
constexpr int kMaxAge = 114;        // ultimate rates by attained age 0-114, entries 1351-1465

// The table of a sex and class (1 or 2), each kEntries probabilities of death within a year.
PLN_EXPORT const double* Table(bool male, bool class1);

}  // namespace pln::ncpi
