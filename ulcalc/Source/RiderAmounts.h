// Annual rider amounts: the term-rider premium, the other riders' and benefits' charges, the premium bases of
// the waiver riders, the critical-illness amounts, the rider reserve and amounts in force, the target amount.
#pragma once

#include "Context.h"
#include "CoverageCharges.h"

namespace NUL {

constexpr int kWholePolicy = 0;

double TermRiderPremiumOf(UlContext& cx, int y);
// Charges of the kind-20 sub-kinds 2 ... 6 (annual form), kind-1 and critical-illness records; rateSum gets,
// in year 1, the fixed rates of the waiver sub-kinds 2 ... 6 (x 0.01 x units).
double RiderBenefitChargesOf(UlContext& cx, int y, bool annual, double& rateSum);
// The kind-20 sub-kind 0 and 1 charges on the premium base; month -1 marks the issue call. shared, when given,
// holds the year's fees and the waivers' rider parts (the month loop's).
double AnnualBenefitChargesOf(UlContext& cx, int y, bool monthly, int month, const YearCharges* shared = nullptr);
// The base of the waiver charges: of the whole policy (person kWholePolicy) or of one person.
double PremiumBase(UlContext& cx, int y, int person, bool monthly);
// The waivers charged in year y, their rates and the riders' and benefits' part of their premium bases.
void WaiversOfYear(const UlContext& cx, int y, YearCharges& shared);
void StoreCriticalIllnessCharges(UlContext& cx, int y);
double CriticalIllnessAmountOf(UlContext& cx, int y);
double RiderReserveOf(const UlContext& cx, int y);
double RiderAmountsInForce(const UlContext& cx, int y);
double TargetPremiumAmountOf(const UlContext& cx, int y, bool alternate);
bool FeeCoverage(const UlContext& cx, int c);
// Charge of a critical-illness benefit in year y, and its rated, flat and return-of-premium parts.
struct BenefitChargeParts {
  double rated = 0.0, flat = 0.0, ret = 0.0;
};
BenefitChargeParts BenefitChargePartsOf(const CriticalIllnessBenefit& r, int y);
double BenefitCharge(const CriticalIllnessBenefit& r, int y);

}  // namespace NUL
