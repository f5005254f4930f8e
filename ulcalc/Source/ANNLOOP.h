// The policy-year projection: the ordered stages of one year, the year-1 reset and the lapse bookkeeping.
#pragma once

#include "Context.h"

namespace NUL {

// Computes policy year y (1 ... 120) in the context. Any exception is logged and passed on.
void CalcPolicyYear(UlContext& cx, int y);
void StartPolicyYear(UlContext& cx, int y);
void ResetProjection(UlContext& cx);
void CarryLayerAmounts(UlContext& cx, int toYear, int fromYear, int c);

// Marks year y as a late year (years after 20 of the ziruruvited result set only).
void MarkLateYear(UlContext& cx, int y);
// The policy lapses in year y: the flag is set; for result set 1 the lapse years, the investment accounts and
// the year's values follow; the year is marked.
void RecordLapse(UlContext& cx, int& flag, int y);
// SurrenderValue[y] = AccountValue[y] - surrender charge, floored at 0 unless negative values are allowed.
void RecomputeSurrenderValue(UlContext& cx, int y);
// The surrender value of year y from its account value and the given surrender charge.
inline void SetSurrenderValue(UlContext& cx, int y, double surrenderCharge) {
  const double value = cx.AccountValue[y] - surrenderCharge;
  cx.SurrenderValue[y] = cx.AllowNegativeValues ? value : std::max(0.0, value);
}
// FundValue + LoanAccount - surrender charge, floored at 0 (the charge kept out with the input byte).
double AvailableValue(const UlContext& cx, int y);
double NetValueAvailable(const UlContext& cx, int y);
// The insured amount of coverage c in year y.
inline double InsuredAmount(const UlContext& cx, int c, int y) {
  return cx.CoverageFace[c][y] + cx.CoverageFaceAddition[c][y];
}

}  // namespace NUL
