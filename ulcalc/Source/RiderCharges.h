// Rider charges for the month loop's charge base, the processing of a ziruruvited insured death, and the
// rider totals of the year end.
#pragma once

#include "Context.h"

namespace NUL {

struct DeathReductionTerms {
  int method = 0;            // 1 proportional, 2 none, other: by rate over n years
  int n = 1;                 // years of the reduction
  double payout = 0.0;       // the payout made
  double base = 0.0;         // the amount being reduced
  double whole = 0.0;        // b: the whole of which share is the reduced part
  double share = 0.0;        // c
  double rate = 0.0;         // yearly reduction rate (other methods)
  bool exactShare = false;   // share given as a fixed factor
  double fixedFactor = 0.0;
};

double RiderCharges(UlContext& cx, int y, bool everyYear);
double BenefitCharges(UlContext& cx, int y, bool everyYear);
double DeceasedAdjustedBase(const UlContext& cx, int y);
double MonthlyChargeBase(UlContext& cx, int y);
double DeathBenefitReduction(const DeathReductionTerms& t);
// The net amount at risk of coverage c in year y under the year's option.
double CoverageNetAmountAtRisk(const UlContext& cx, int c, int y);
void ProcessInsuredDeaths(UlContext& cx);
void StoreRiderPayouts(UlContext& cx);
void StoreRidersInForce(UlContext& cx);
void StoreBenefitTotals(UlContext& cx);

}  // namespace NUL
