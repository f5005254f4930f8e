// The investment-loan programme: the year's payment to the policy, the loan repayment and balance, the outlay
// and the programme's lapse, and the two-pass solve for the payment of each year.
#include <algorithm>
#include <cmath>

#include "ANNLOOP.h"
#include "Context.h"
#include "CoverageCharges.h"
#include "Log.h"
#include "PremiumStages.h"
#include "Rounding.h"

namespace NUL {
namespace {

constexpr double kNoPayment = 1e17;

void AddToBasis(UlContext& cx, int y, double amount) {
  cx.PolicyACB[y] += amount;
  ZT_LAWC_ACBAdd(cx.TaxLayers, amount, 0.0, 0.0, 0.0, 0.0);
}

int RepaymentYear(const UlContext& cx) { return cx.LoanRepaymentAge - cx.CoverageIssueAge[1]; }

}  // namespace

void LoanProgramYearStart(UlContext& cx, int y) {
  if (y < 1 || y >= kYears) return;
  // 1. the repayment of the year from last year's interest paid (halved in the first year of the loan)
  double paid = cx.ProgramInterest[y - 1];
  if (y == cx.LoanStartYear + 1) paid *= 0.5;
  cx.ProgramRepayment[y] = std::min(cx.ProgramLoanBalance[y - 1], paid);
  // 2. the programme's withdrawal less its gain joins the cost basis
  AddToBasis(cx, y, round2(cx.ProgramWithdrawal[y] - cx.ProgramGain));
  // 3. the interest of the outside loan is withdrawn from the funds; the surrender bases shrink with it
  const double interest = cx.ProgramInterestDue;
  const double account = cx.AccountValue[y];
  WithdrawFromFunds(cx, y, 0, interest);
  cx.ProgramInterest[y] = interest;
  if (interest > 0.0 && account > 0.0)
    for (int c = 1; c <= CoverageTotal(cx); ++c)
      for (int k = 1; k < y; ++k)
        cx.SurrenderChargeBase[c][k] = round2(cx.SurrenderChargeBase[c][k] - interest * cx.SurrenderChargeBase[c][k] / account);
  // 4.
  RecomputeSurrenderValue(cx, y);
  AddToBasis(cx, y, round2(interest));
  // 5. the tax deduction on the interest goes back into the programme
  const double deduction = interest * cx.TaxRate[y] / 100.0;
  cx.ProgramTaxDeduction[y] = deduction;
  cx.ProgramLoanBalance[y] += cx.ProgramWithdrawal[y] * cx.TaxRate[y] / 100.0 + cx.ProgramRepayment[y] + deduction;
  cx.ProgramInterestDue = 0.0;
  cx.ProgramGain = 0.0;
}

void ComputeProgramPremium(UlContext& cx) {
  const int t = cx.CurrentYear;
  double x = ChargedFee(cx, t, 0);
  for (int c : InForce(cx)) x += ChargedFee(cx, t, c);
  const ChargeSummaryValues s = ChargeSummary(cx, t);
  cx.ProgramPremium[t] = (x + s.U + s.C) * 12.0 / cx.NetLoadFactor;
}

void ComputeModalPayment(UlContext& cx, bool fullPayment) {
  const int t = cx.CurrentYear;
  const double sum = cx.PlannedPremium[t] + cx.LumpSumDeposit[t];
  if (cx.Lapsed)
    cx.ProgramModalPayment[t] = fullPayment ? sum : 0.0;
  else
    cx.ProgramModalPayment[t] =
        fullPayment ? sum
                    : round2(cx.PlannedPremium[t] / cx.PremiumModeCount) * cx.PremiumModeCount + cx.LumpSumDeposit[t];
}

void ComputeRepayment(UlContext& cx) {
  const int t = cx.CurrentYear;
  if (t < cx.LoanStartYear || t > cx.LoanEndYear) return;
  const double before = cx.ProgramLoanBalance[t - 1];
  const double half = before * 0.5;
  const double due = (cx.LoanRate / 100.0 + 1.0) * before - (cx.ProgramInterest[t] + cx.ProgramWithdrawal[t]);
  const double r = std::max(due, half);
  cx.ProgramRepayment[t] = cx.ProgramSchedule[t] <= r ? cx.ProgramSchedule[t] : r;
}

void UpdateProgramBalance(UlContext& cx) {
  const int t = cx.CurrentYear;
  double& balance = cx.ProgramLoanBalance[t];
  balance += cx.ProgramModalPayment[t];
  const double cap =
      std::max(0.0, cx.LoanAmount[t] - (cx.ProgramInterest[t] + cx.ProgramRepayment[t] + cx.ProgramWithdrawal[t]));
  const double left = balance - cx.ProgramRepayment[t];
  cx.ProgramInterestDue = left > cap && cap <= 0.0 ? 0.0 : std::min(left, cap);
  balance = std::max(0.0, left) + cx.ProgramCarry - cx.ProgramInterestDue;
}

double ScheduleProgramLoan(UlContext& cx, int y) {
  if (y < 1 || y >= kYears) return 0.0;
  const double scheduled = cx.LoanAmount[y];
  double payment = 0.0;
  if (cx.CoverageIssueAge[1] + y <= cx.LoanRepaymentAge && scheduled != 0.0) {
    if (y < cx.SolveYear) {
      payment = cx.SolvedPayment[y];
    } else if (y == cx.SolveYear && cx.SolveRestart) {
      payment = cx.MaximumExemptPremium[y];
      cx.PaymentAtMaximum = 1;
      cx.NextPayment = payment;
    } else if (y == cx.SolveYear) {
      cx.PaymentAtMaximum = 0;
      if (y == 1) {
        payment = std::max(cx.NextPayment, cx.MinimumPremium);
        cx.NextPayment = payment;
      } else if (cx.NextPayment > 0.0) {
        payment = cx.NextPayment;
      } else {
        cx.NextPayment = 0.0;
      }
    }
  } else if (cx.LoanProgramPremiumCovered) {
    payment = cx.ProgramPremium[y];
  }
  // The loan schedule from the repayment age on, from the solve year's payment, growing at the loan rate after
  // the repayment year.
  const int from = RepaymentYear(cx);
  if (from >= 1 && from < kYears) {
    double amount = cx.NextPayment;  // the payment being tried for the solve year
    double previous = 0.0;
    for (int k = from; k <= 100 && k < kYears; ++k) {
      if (k > from) amount *= 1.0 + cx.LoanRate / 100.0;
      cx.ProgramSchedule[k] = amount;
      const double half = k == from ? amount : amount - previous * 0.5;
      cx.ProgramHalfSchedule[k] = cx.ProgramHalfScheduleCopy[k] = half;
      previous = amount;
    }
  }
  cx.PlannedPremium[y] = payment;
  if (cx.LoanProgramPremiumCovered) cx.PlannedPremium[y] = std::max(0.0, cx.PlannedPremium[y] - cx.ProgramPremium[y]);
  cx.ProgramPayment[y] = cx.ProgramModalPayment[y] = cx.LumpSumDeposit[y] + cx.PlannedPremium[y];
  return payment;
}

void CheckProgramLapse(UlContext& cx) {
  const int t = cx.CurrentYear;
  if (cx.FundValue[t] < 0.01) {
    cx.Lapsed = 1;
    if (cx.ResultSet == 1) cx.ProgramLapseYear = cx.TwoPass ? t : std::min(cx.ProgramLapseYear, t);
    MarkLateYear(cx, t);
  }
  if (round2(cx.ProgramLoanBalance[t]) <= 0.0) {
    if (cx.LoanProgramPremiumCovered) {
      cx.ProgramLoanBalance[t] = 0.0;
    } else {
      cx.KeepProjecting = 0;
      if (cx.ResultSet == 1) cx.ProjectionEndYear = t;
    }
  }
}

void LoanProgramYearEnd(UlContext& cx, double payment) {
  const int t = cx.CurrentYear;
  // A policy that lapsed this year still pays the year's whole payment; one lapsed before pays nothing.
  ComputeModalPayment(cx, cx.Lapsed && payment != 0.0);
  ComputeRepayment(cx);
  UpdateProgramBalance(cx);
  // The year's outlay: what goes into the policy and the outside loan's interest paid this year.
  cx.ProgramOutlay[t] = payment + cx.ProgramInterest[t];
  CheckProgramLapse(cx);
}

int TestSolvedPayment(UlContext& cx) {
  const int s = std::clamp(cx.SolveYear, 1, kYears - 1);
  cx.NextPayment = cx.PaymentTried;
  cx.PaymentTried = cx.PlannedPremium[s] + cx.ProgramPremium[s];
  double S = 0.0;
  for (int k = 1; k <= 100; ++k) S += cx.ProgramOutlay[k];
  double D = 0.0, amount = cx.ProgramSchedule[std::clamp(RepaymentYear(cx), 1, kYears - 1)];
  const int years = cx.LoanTermEndAge - cx.LoanRepaymentAge + 1;
  for (int k = 1; k <= years; ++k) {
    if (k >= 2) amount *= 1.0 + cx.LoanRate / 100.0;
    D += amount;
  }
  cx.GapPrevious = cx.GapNow;
  cx.GapNow = D - S;
  if (std::fabs(cx.GapNow) < std::fabs(cx.BestGap)) {
    cx.BestGap = cx.GapNow;
    cx.BestPayment = cx.PaymentTried;
  }
  if (std::fabs(cx.GapNow) < 0.1 || std::fabs(cx.PaymentTried - cx.NextPayment) < 0.1) {
    cx.NextPayment = cx.PaymentTried;
    return 1;
  }
  if (cx.GapNow > 0.0 && cx.HighPayment == kNoPayment && cx.MaximumExemptPremium[s] >= cx.PaymentTried) {
    cx.NextPayment = 2.0 * cx.PaymentTried;
    cx.LowPayment = cx.PaymentTried;
    return 0;
  }
  if (cx.PaymentTried > cx.MinimumPremium) {
    if (cx.GapNow < 0.0) {
      cx.HighPayment = std::min(cx.HighPayment, cx.PaymentTried);
      cx.HighGap = std::min(cx.HighGap, cx.GapNow);
    } else {
      cx.LowPayment = std::max(cx.LowPayment, cx.PaymentTried);
      cx.LowGap = std::max(cx.LowGap, cx.GapNow);
    }
  } else if (cx.GapNow < 0.0) {
    cx.NextPayment = cx.PaymentTried;
    return 1;
  } else {
    cx.LowPayment = std::max(cx.LowPayment, cx.PaymentTried);
    cx.LowGap = std::max(cx.LowGap, cx.GapNow);
  }
  cx.NextPayment = cx.HighPayment - (cx.HighPayment - cx.LowPayment) * 0.5 + 0.03;
  return 0;
}

namespace {

// The search state of a new solve year.
void StartSolveYear(UlContext& cx) {
  cx.GapNow = cx.PaymentTried = 0.0;
  cx.HighPayment = cx.HighGap = kNoPayment;
  cx.LowPayment = cx.LowGap = 0.0;
  cx.SolveTries = 0;
  cx.BestGap = kNoPayment;
  cx.BestPayment = 0.0;
}

}  // namespace

void BeginPaymentSolve(UlContext& cx) {
  StartSolveYear(cx);
  cx.GapPrevious = 0.0;
  cx.NextPayment = 0.0;
}

void AdvanceSolve(UlContext& cx) {
  if (cx.SolveYear > cx.LastYear) {
    cx.SolveDone = 1;
    return;
  }
  cx.SolveConverged = TestSolvedPayment(cx);
  if (!cx.SolveConverged && ++cx.SolveTries >= kPaymentTryLimit) {
    // No payment settled the year within its tries: the closest one is kept.
    cx.NextPayment = cx.BestPayment;
    cx.SolveConverged = 1;
    ++cx.Trial.TrialsUnsettled;
    CLog::PrintHeader("LoanProgram", __LINE__);
    CLog::Printf("The loan-program payment of year %d did not settle; the closest payment (%.2f) is kept\n",
                 cx.SolveYear, cx.BestPayment);
  }
  if (!cx.SolveConverged) {
    cx.SolveRestart = 0;
    if (cx.NextPayment == 0.0 && cx.SolveYear == 1) cx.NextPayment = cx.FirstPaymentGuess;
    return;
  }
  cx.SolvedPayment[std::clamp(cx.SolveYear, 1, kYears - 1)] = cx.NextPayment;
  if (cx.SolveYear >= RepaymentYear(cx)) cx.SolveDone = 1;
  cx.ProgramLapseYear = cx.LapseYear;
  ++cx.SolveYear;
  StartSolveYear(cx);
  cx.SolveRestart = 1;
  cx.SolveConverged = 0;
}

}  // namespace NUL
