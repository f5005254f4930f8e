// Cost of insurance, fees, surrender charges and the charge of a critical-illness benefit.
#pragma once

#include "Context.h"

namespace NUL {

struct DeathBenefitSplit {
  double d0 = 0.0;
  double d1 = 0.0;
};

struct ChargeSummaryValues {
  double U = 0.0, C = 0.0, F = 0.0, D = 0.0, A = 0.0, E = 0.0;
};

// The monthly rate per thousand of layer j of coverage c in year y; 0 from attained age 100.
double MonthlyCoiRate(const UlContext& cx, int c, int y, int j);
// The monthly fee of coverage c (c = 0: the policy fee) when some layer is charged in year y, else 0.
double ChargedFee(const UlContext& cx, int y, int c);
// ChargedFee of year y for the policy (fee[0]) and each coverage 1 ... CoverageTotal, each layer's rate read once.
void ChargedFees(const UlContext& cx, int y, double (&fee)[kProjectedCoverages + 1]);
double CoverageAverageRate(const UlContext& cx, int c, int y, double& units);
double ReturnOfPremiumRate(const UlContext& cx, int c, int y, double& units);
void AverageYrtRate(UlContext& cx, int y);
double CoverageShare(const UlContext& cx, int c, double x);
DeathBenefitSplit DeathBenefitParts(double H, double G, double paid, int option, DeathBenefitSplit parts = {});
double DeathBenefitByOption(double H, double G, double paid, int option);
double CoverageCoiCharge(UlContext& cx, int c, int y, double* flatOut, double* chargeOut, bool forLoanProgram);

// The rates of coverage c in year y that its monthly cost of insurance reads. They depend on the year's layers
// and options only, so the months of a year share them.
struct CoverageYearRates {
  double average = 0.0;           // CoverageAverageRate
  double units = 0.0;             // the units it counts
  double returnOfPremium = 0.0;   // ReturnOfPremiumRate, under death-benefit option 4
  double ownUnits = 0.0;          // the unit sums CoverageShare divides by: the coverage's
  double allUnits = 0.0;          // and those of every coverage in force
  double flatExtra = 0.0;         // the year's flat extra per thousand
  double firstRate = 0.0;         // flat extra / 12 + average: the rate of the first death-benefit part
  double secondRate = 0.0;        // flat extra / 12 + returnOfPremium: that of the second
};
CoverageYearRates CoverageRatesOfYear(const UlContext& cx, int c, int y);
// CoverageCoiCharge with the coverage's rates of year y already worked out.
double CoverageCoiChargeOf(UlContext& cx, int y, const CoverageYearRates& rates, double* flatOut, double* chargeOut,
                           bool forLoanProgram);

// What the twelve months of a policy year share: the charges that depend on its layers, rates, options and
// riders, none of which a step of the month loop changes. Worked out once at the start of the loop by the
// operations each month made.
struct YearCharges {
  double fee[kProjectedCoverages + 1] = {};                 // ChargedFee: the policy (0), then each coverage
  CoverageYearRates coverage[kProjectedCoverages + 1] = {};  // of the coverages in force
  double surrenderCharge = 0.0;                             // SurrenderCharge
  double waiverRiderPart[kWaiverSlots] = {};                // the rider part of each waiver's premium base
  double fundMonthRate[kFundSlots] = {};                    // each fund slot's monthly rate
  // The waivers charged in the year, in rider order: slot, person of the premium base, rate x 0.01.
  int waiverCount = 0;
  int waiverSlot[kWaiverSlots] = {};
  int waiverPerson[kWaiverSlots] = {};
  double waiverRate[kWaiverSlots] = {};
};
double TotalCoiCharge(UlContext& cx, int y);
double SurrenderCharge(const UlContext& cx, int y);
ChargeSummaryValues ChargeSummary(const UlContext& cx, int y);

}  // namespace NUL
