// The year stages of the premium set-up, the premium codes, the premium limit, the exempt test, the maximum
// exempt premium and the investment-loan programme, as the policy-year projection calls them, and the state
// they keep in the engine context.
#pragma once

#include "SolveState.h"

namespace NUL {

struct UlContext;


// Installs the stages into the context's stage table.
void InstallPremiumStages(UlContext& cx);

// 4.111
void SetUpFirstYearPremium(UlContext& cx);
void ResolvePremiumCodes(UlContext& cx, int y);
void ConceptEightPremium(UlContext& cx);
void PremiumLimit(UlContext& cx, int y);
void ApplyExemptTest(UlContext& cx);
void ExemptTestWithdrawal(UlContext& cx, int option);
void AdjustFaceForPremium(UlContext& cx, bool fromExempt, bool useGiven, double given);
// The exempt rate per thousand in year y of coverage c's newest exempt-test row (0 without one).
double NewestRowRate(const UlContext& cx, int c, int y);
// The premium a code stands for in year y (an amount that is not a code stands for itself).
double PremiumOfCode(const UlContext& cx, double planned, int y);

// 4.119
double MaximumExemptPremium(UlContext& cx, int y);
// The exempt amount year y can reach (at most the amount the trial requires); over is set when the unlimited trial
// passes the 250 percent limit. The exempt-test rates are read as such, so no rate set is swapped.
double ExemptTrialRun(UlContext& cx, int y, bool unlimited, bool& over);
double ProjectedRate(UlContext& cx, int y);
double PremiumFromLimit(const UlContext& cx, int y, double L, double s, double r1, double i, double a, double c,
                        double f, double r0, bool over);
void RerateOldLayers(UlContext& cx);

// 4.109
void LoanProgramYearStart(UlContext& cx, int y);
void ComputeProgramPremium(UlContext& cx);
void LoanProgramYearEnd(UlContext& cx, double payment);
void ComputeModalPayment(UlContext& cx, bool fullPayment);
void ComputeRepayment(UlContext& cx);
void UpdateProgramBalance(UlContext& cx);
double ScheduleProgramLoan(UlContext& cx, int y);
void CheckProgramLapse(UlContext& cx);
int TestSolvedPayment(UlContext& cx);
void BeginPaymentSolve(UlContext& cx);
void AdvanceSolve(UlContext& cx);
constexpr int kPaymentTryLimit = 60;  // tries of one solve year before its closest payment is taken

}  // namespace NUL
