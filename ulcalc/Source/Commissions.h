// Advisor commissions of the ziruruvited result set, posted once a year from the month loop, and the IRR of
// the ziruruvited values.
#pragma once

#include "Context.h"

namespace NUL {

enum class CommissionKind { TermRider = 1, CprCep = 2, CriticalIllness = 3 };

void RiderCommissionPremiums(int y, UlContext& cx);
void PostCommission(CommissionKind kind, int slot, UlContext& cx, int y, double premium);
// The year's commissions; lapseMonth is the month the policy lapsed in this year (0: it did not); yearCoi the
// month loop's cost-of-insurance total so far.
void PostYearCommissions(int y, UlContext& cx, int lapseMonth, double yearCoi);
// The commission rate (percent) of the newest layer of coverage c in year y.
double LayerCommissionRate(const UlContext& cx, int c, int y);

double IrrValue(const UlContext& cx, int y, bool withLoans);
void ComputeIrrSet(UlContext& cx, int lastYear, double* out, bool withLoans);
void CalcTrialIRR(UlContext& cx, int lastYear);

}  // namespace NUL
