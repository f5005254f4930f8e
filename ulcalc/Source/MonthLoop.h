// The month loop of a policy year: premiums within the limit and the side funds, charges, interest, the lapse
// test, policy loans and the year-end bonus.
#pragma once

#include "Context.h"
#include "CoverageCharges.h"

namespace NUL {

struct MonthPremium {
  double deposit = 0.0;  // into the investment funds
  double counted = 0.0;  // counted against the premium limit
};

// The twelve months of year y; shared holds the year's charges (YearChargesOf at the start of the year's months).
void RunPolicyMonths(UlContext& cx, int y, double monthlyCharge, double& coiOut, const YearCharges& shared);
double ModalPremium(const UlContext& cx, int y);
MonthPremium MonthlyPremium(UlContext& cx, int y, int m, double modal);
// The charges the months of year y share; without charged, the surrender charge only (no month is charged).
YearCharges YearChargesOf(const UlContext& cx, int y, bool charged);
// The month's cost of insurance of every coverage in force; flat extras into flatOut, the total into coiOut.
double ChargeCoverages(UlContext& cx, int y, const YearCharges& shared, double& flatOut, double& coiOut);
void MonthEndCheck(UlContext& cx, int m, double modal, int y);
// The same with the year's surrender charge already worked out.
void MonthEndCheck(UlContext& cx, int m, double modal, int y, double surrenderCharge);
// monthRates, when given, holds each fund slot's monthly rate of year y.
void CreditMonthlyInterest(UlContext& cx, int y, double& interestOut, const double* monthRates = nullptr);
void PolicyYearEnd(UlContext& cx, double flatExtraTotal, int y);
double YearBonusAmount(UlContext& cx, int y);
void PolicyLoanStep(UlContext& cx, double base, int y);
void LoanYearTotals(UlContext& cx, int y);
// The new loan of year y by its option, before it is taken.
double NewLoanAmount(const UlContext& cx, double base, int y);

}  // namespace NUL
