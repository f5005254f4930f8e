// The stage run of a contract: its columns in their fixed order, every present value at the premium date (the
// annuity factor, the joint components, the deferral death benefit, the trailer factors, the integration amounts,
// the bridge and the charges) and the solve that ends it.
#pragma once

#include "EngineContext.h"

namespace NAN {

constexpr int kUnisexPartStage = 1;
constexpr int kInstallmentTrialMonths = 84;

// Values a monthly place of a column, 0 outside the places a column holds.
inline double At(const double* column, int i) { return i >= 1 && i <= kMonthPlaces + 12 ? column[i] : 0.0; }

void IntegrationMonths(CANCalcContext& cx);
double SingleLifeAnnuityFactor(CANCalcContext& cx);
double JointAnnuityFactor(CANCalcContext& cx);
double DeferralDeathBenefit(CANCalcContext& cx, bool joint, bool variable);
void TrailerFactors(CANCalcContext& cx, bool joint);
void IntegrationValues(CANCalcContext& cx);
double BridgeValue(CANCalcContext& cx);
void ChargeValues(CANCalcContext& cx, bool joint);
double LumpSumChargeValue(CANCalcContext& cx);
void PricingWeights(CANCalcContext& cx);
// The death-benefit growth h(k) of month k at the rate b against the interest steps of the contract.
double DeathBenefitGrowth(const CANCalcContext& cx, int k, double b);

// Builds the columns and values of the current contract (or its part) without solving it.
void ValueContract(CANCalcContext& cx, int stageMode, bool joint, bool variable);
// The whole stage run: the values and the solve of the current contract, with the guarantee search of the
// installment refund.
void RunStage(CANCalcContext& cx, int stageMode, bool groupFlag, bool joint, bool variable);

}  // namespace NAN
