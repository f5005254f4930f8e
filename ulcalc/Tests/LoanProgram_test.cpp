/*
 * Checks the loan program on a small 30-year policy, mostly one routine at a time on context
 * fields set by hand, and at the end as a whole two-pass trial. The lapse check judges the current
 * year's fund value and loan balance, and the year start takes the repayment from the previous
 * year's interest and balance. In the payment solve, BeginPaymentSolve comes first; each
 * AdvanceSolve then judges the planned premium of SolveYear and, once settled, stores it and moves
 * on a year.
 */
#include <gtest/gtest.h>

#include "PremiumStages.h"
#include "TrialKit.h"

namespace {

using namespace NUL;

struct Program : projtest::Engine {
  Program() {
    Policy(30);
    Coverage(1, 40, 100000.0, 2, 3.6);
    cx.LoanProgram = 1;
    cx.CurrentYear = 6;
    cx.KeepProjecting = 1;
    cx.ProjectionEndYear = 100;
  }
};

TEST(LoanProgram, FundBelowACentLapsesTheProgram) {
  struct Case {
    double fund;
    int lapsed;
  };
  for (const Case& c : {Case{0.01, 0}, Case{0.0099, 1}}) {
    Program p;
    p.cx.FundValue[6] = c.fund;
    p.cx.ProgramLoanBalance[6] = 500.0;
    CheckProgramLapse(p.cx);
    EXPECT_EQ(p.cx.Lapsed, c.lapsed) << c.fund;
    // Without a lapse the year stays at 31, one past the policy's 30 years.
    EXPECT_EQ(p.cx.ProgramLapseYear, c.lapsed ? 6 : 31) << c.fund;
  }
}

TEST(LoanProgram, PaidOffLoanEndsTheProgram) {
  Program p;
  p.cx.FundValue[6] = 100.0;
  // Less than half a cent counts as paid off. That ends the projection in year 6, unless the
  // premium is covered, as for q below: then the balance is only cleared.
  p.cx.ProgramLoanBalance[6] = 0.004;
  CheckProgramLapse(p.cx);
  EXPECT_EQ(p.cx.KeepProjecting, 0);
  EXPECT_EQ(p.cx.ProjectionEndYear, 6);
  Program q;
  q.cx.FundValue[6] = 100.0;
  q.cx.LoanProgramPremiumCovered = 1;
  q.cx.ProgramLoanBalance[6] = 0.004;
  CheckProgramLapse(q.cx);
  EXPECT_EQ(q.cx.KeepProjecting, 1);
  EXPECT_EQ(q.cx.ProgramLoanBalance[6], 0.0);
}

TEST(LoanProgram, FirstRepaymentIsHalfTheInterest) {
  Program p;
  p.Funds(0.02, {{1.0, 0.04}});
  p.cx.LoanStartYear = 5;
  p.cx.ProgramInterest[5] = 800.0;
  p.cx.ProgramLoanBalance[5] = 10000.0;
  LoanProgramYearStart(p.cx, 6);
  EXPECT_EQ(p.cx.ProgramRepayment[6], 400.0);
  p.cx.ProgramInterest[6] = 800.0;
  p.cx.ProgramLoanBalance[6] = 300.0;
  LoanProgramYearStart(p.cx, 7);
  EXPECT_EQ(p.cx.ProgramRepayment[7], 300.0);  // never more than the balance
}

// A solve year whose payment settles on neither test: the tries are bounded and the closest payment is kept.
TEST(LoanProgram, PaymentSolveEndsWithinItsTries) {
  Program p;
  p.cx.CoverageIssueAge[1] = 40;
  p.cx.LoanRepaymentAge = 60;
  p.cx.LoanTermEndAge = 70;
  p.cx.LoanRate = 5.0;
  // Index 20 is the repayment age of 60 less the issue age of 40.
  p.cx.ProgramSchedule[20] = 1000.0;
  p.cx.SolveYear = 1;
  p.cx.LastYear = 30;
  BeginPaymentSolve(p.cx);
  int calls = 0;
  while (p.cx.SolveYear == 1 && calls < 1000) {
    ++calls;
    // Payments run through 0 to 600 in steps of 100, so two in a row never agree; the fifth try
    // alone reaches 500 + 9000.
    p.cx.PlannedPremium[1] = 100.0 * (calls % 7) + (calls == 5 ? 9000.0 : 0.0);
    for (int k = 1; k <= 100; ++k) p.cx.ProgramOutlay[k] = k == 1 ? p.cx.PlannedPremium[1] : 0.0;
    AdvanceSolve(p.cx);
  }
  EXPECT_EQ(calls, kPaymentTryLimit);
  EXPECT_EQ(p.cx.Trial.TrialsUnsettled, 1);
  EXPECT_EQ(p.cx.SolveYear, 2);
  // The payment whose outlay came closest to the schedule (the largest one tried).
  EXPECT_EQ(p.cx.SolvedPayment[1], 9000.0 + 500.0);
}

TEST(LoanProgram, SettlesWhenThePaymentStopsMoving) {
  Program p;
  p.cx.SolveYear = 3;
  p.cx.LastYear = 30;
  p.cx.LoanRepaymentAge = 70;
  p.cx.CoverageIssueAge[1] = 40;
  BeginPaymentSolve(p.cx);
  p.cx.PlannedPremium[3] = 1000.0;
  p.cx.ProgramOutlay[1] = -1e6;  // a gap that never closes
  AdvanceSolve(p.cx);
  EXPECT_EQ(p.cx.SolveYear, 3);
  // A move of 0.05 from the last payment settles the year although the gap stays open.
  p.cx.PlannedPremium[3] = 1000.05;
  AdvanceSolve(p.cx);
  EXPECT_EQ(p.cx.SolveYear, 4);
  EXPECT_EQ(p.cx.SolvedPayment[3], 1000.05);
}

TEST(LoanProgram, TwoPassTrialEnds) {
  kit::Trial t(12, 5000.0);
  UlContext& cx = t.cx;
  cx.LoanProgram = cx.TwoPass = 1;
  cx.ConceptCode = 9;
  cx.LoanRepaymentAge = 45;
  cx.LoanTermEndAge = 50;
  cx.LoanStartYear = 5;
  cx.LoanEndYear = 100;
  cx.LoanRate = 5.0;
  for (int y = 1; y <= 5; ++y) cx.LoanAmount[y] = 5000.0;
  cx.TrialMode = kTrialTwoPass;
  t.Run();
  EXPECT_EQ(cx.SolveDone, 1);
  EXPECT_GE(cx.SolveYear, 5);
  EXPECT_GT(cx.SolvedPayment[1], 0.0);
}

}  // namespace
