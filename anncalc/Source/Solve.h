// Commission bands and the solves of a contract: the income a premium buys, the premium an income needs, the
// lump sum, the premium split of the report tables, the life cash refund and the installment-refund guarantee.
#pragma once

#include "EngineContext.h"

namespace NAN {

constexpr int kRefundIterations = 100;  // the refund iteration converges within 0.001 long before
constexpr double kRefundTolerance = 0.001;

// Commission bands.
void RebaseBands(CANCalcContext& cx);  // from the presets of the case rates
void SaveBandWidths(CANCalcContext& cx);
void RestoreBandWidths(CANCalcContext& cx);
void ConsumeBandWidths(CANCalcContext& cx, double premium);
double NetPremium(const ContractValuation& v, double premium, double margin = 0.0);
// The premium whose net premium less e x premium is `required`; -1.0 when a band factor is not positive.
double BandInversion(const ContractValuation& v, double required, double deduction, double margin = 0.0);

// The life cash refund death benefit of an income.
void BuildRefundColumns(CANCalcContext& cx);
double LifeCashRefundValue(const CANCalcContext& cx, double partPremium, double income);

// The part of the contract being solved: 0 guaranteed, 1 guaranteed unisex, 2 variable, 3 variable unisex.
int SolvePart(int stageMode, bool variable);
void IncomeSolve(CANCalcContext& cx, int stageMode, bool joint, bool variable);
void PremiumSolve(CANCalcContext& cx, int stageMode, bool joint, bool variable);
void LumpSumSolve(CANCalcContext& cx);
// Chooses the solve of the current contract by its stage mode and premium-given flag.
void SolveContract(CANCalcContext& cx, int stageMode, bool joint, bool variable);
void PremiumSplit(CANCalcContext& cx, bool joint, bool variable);
// One step of the installment-refund guarantee search after a trial: false when the search ends here.
bool NextGuarantee(CANCalcContext& cx);

}  // namespace NAN
