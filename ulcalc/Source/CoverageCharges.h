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
double CoverageAverageRate(const UlContext& cx, int c, int y, double& units);
double ReturnOfPremiumRate(const UlContext& cx, int c, int y, double& units);
void AverageYrtRate(UlContext& cx, int y);
double CoverageShare(const UlContext& cx, int c, double x);
DeathBenefitSplit DeathBenefitParts(double H, double G, double paid, int option, DeathBenefitSplit parts = {});
double DeathBenefitByOption(double H, double G, double paid, int option);
double CoverageCoiCharge(UlContext& cx, int c, int y, double* flatOut, double* chargeOut, bool forLoanProgram);
double TotalCoiCharge(UlContext& cx, int y);
double SurrenderCharge(const UlContext& cx, int y);
ChargeSummaryValues ChargeSummary(const UlContext& cx, int y);

}  // namespace NUL
