/*
 * Drives whole trials through CalcTrial on the shared fixture and checks what the run leaves in
 * the context (premiums, faces, withdrawals, search state) and in the result store. A test sets
 * TrialMode, the block's vectors and the limits first, since Run reads them, and changes them
 * between two runs where it compares behaviours. Mode 5 fills the schedules but projects nothing,
 * so the tests of schedule reading use it to look at the yearly arrays alone.
 */
#include "Trials.h"

#include <gtest/gtest.h>

#include "TrialKit.h"

namespace {

using namespace NUL;

TEST(Trials, PlainTrialStoresEveryYear) {
  kit::Trial t(10);
  t.cx.TrialMode = kTrialPlain;
  t.Run();
  EXPECT_EQ(t.cx.LastYear, 10);
  const std::vector<double> account = t.Result(1, 102, 10);
  for (int i = 0; i < 10; ++i) EXPECT_GT(account[i], 0.0) << i;
  EXPECT_GT(account[9], account[0]);
  EXPECT_EQ(t.Result(1, 234, 1)[0], 2400.0);
  EXPECT_EQ(t.cx.Trial.PolicyEndDate, AdjustJulianByModPeriods(t.policy, 10, 1));
  EXPECT_EQ(SERFIO_GetBoolType(t.store.result(1), 154), 0);
  // A message box shown during the run fails the test and puts its text in the report.
  for (auto& b : pln::HeadlessBoxes().Shown()) ADD_FAILURE() << b.text;
}

// A solve's search trial leaves the rate of return alone: the closing trial, which is not a search, stores it
// with the same values a search trial's own would have had.
TEST(Trials, OnlyTheClosingTrialOfASolveWorksOutTheRateOfReturn) {
  kit::Trial t(10);
  t.cx.TrialMode = kTrialPlain;
  t.block.solving = 1;
  // 123 is a marker: if it is still there after the run, the search trial did not write this
  // element.
  t.cx.IrrVector[0][5] = 123.0;
  t.Run();
  EXPECT_EQ(t.cx.IrrVector[0][5], 123.0);
  const std::vector<double> searched = t.Result(1, 102, 10);
  t.block.solving = 0;
  t.Run();
  EXPECT_NE(t.cx.IrrVector[0][5], 123.0);
  EXPECT_EQ(t.Result(1, 102, 10), searched) << "the projection is the same either way";
  const std::vector<double> stored = kit::ResultStore::Values(SERFIO_GetVector(t.store.summary(), 777), 10);
  for (int i = 1; i < 10; ++i) EXPECT_EQ(stored[i], t.cx.IrrVector[0][i]) << i;
}

// The insured is 40 at issue, so year 61 begins at age 100. The trial covers 60 years, which
// leaves entries 61 and 70 to be set by hand. A goalMode of 1 keeps them.
TEST(Trials, ModeNinetyNineDropsThePremiumsAfterAge100) {
  for (int negatives = 0; negatives <= 1; ++negatives) {
    kit::Trial t(60);
    t.cx.TrialMode = kTrialPlainTo100;
    t.block.goalMode = negatives;
    t.cx.PlannedPremium[61] = t.cx.PlannedPremium[70] = 2400.0;
    t.Run();
    EXPECT_EQ(t.cx.PlannedPremium[61], negatives ? 2400.0 : 0.0);
    EXPECT_EQ(t.cx.PlannedPremium[70], negatives ? 2400.0 : 0.0);
    EXPECT_GT(t.Result(1, 102, 60)[59], 0.0);
  }
}

TEST(Trials, UnknownModeProjectsNothing) {
  kit::Trial t(10);
  t.cx.TrialMode = 5;
  t.Run();
  EXPECT_EQ(SERFPEEK_NumSubClasses(t.store.store, 5), 0);
  // The last year is set even though no result instance is stored.
  EXPECT_EQ(t.cx.LastYear, 10);
}

TEST(Trials, TwoPassWithoutTheProgramIsOnePass) {
  kit::Trial t(8);
  t.cx.TrialMode = kTrialTwoPass;
  t.Run();
  EXPECT_EQ(t.cx.SolveDone, 1);
  EXPECT_EQ(t.cx.SolveYear, 100);
  EXPECT_GT(t.Result(1, 102, 8)[7], 0.0);
}

TEST(Trials, PremiumCodesOfTheTrialBlock) {
  kit::Trial t(5);
  // Years 1, 3 and 5 carry codes that replace their amounts with negative markers. Codes 16 and 0
  // let 200 and 400 through.
  t.block.object0 = t.Keep(kit::CodedVector(t.policy, {100, 200, 300, 400, 500}, {22, 16, 5, 0, 1}));
  t.cx.TrialMode = 5;  // the schedules alone
  t.Run();
  EXPECT_EQ(t.cx.PlannedPremium[1], -13.0);
  EXPECT_EQ(t.cx.PlannedPremium[2], 200.0);
  EXPECT_EQ(t.cx.PlannedPremium[3], -1.0);
  EXPECT_EQ(t.cx.PlannedPremium[4], 400.0);
  EXPECT_EQ(t.cx.PlannedPremium[5], -12.0);
  // Element 0 repeats the marker of year 1.
  EXPECT_EQ(t.cx.PlannedPremium[0], -13.0);
  // Result set 2 takes every value whatever its code, from result set 1's premiums less lump sums.
  HVector paid = VecLLSetBaseDate(SERFIO_GetVector(SERFIO_NewSCInstance(t.store.store, 5), 245), t.policy);
  kit::ResultStore::Fill(paid, {900, 800, 700});
  t.block.resultSet = 2;
  t.Run();
  // No lump sums are set in this test, so nothing is taken off the 900 and 700.
  EXPECT_EQ(t.cx.PlannedPremium[1], 900.0);
  EXPECT_EQ(t.cx.PlannedPremium[3], 700.0);
}

TEST(Trials, LumpSumsAndFaceChangesOfTheBlock) {
  kit::Trial t(4);
  t.cx.MinimumLumpSum = 100.0;
  t.cx.MinimumFaceIncrease = 1000.0;
  t.cx.MinimumFaceDecrease = 500.0;
  // 99 is under the minimum of 100 and is dropped, 100 just meets it, and 250 is dropped for its
  // code 3.
  t.block.object1 = t.Keep(kit::CodedVector(t.policy, {99, 100, 250, 300}, {0, 0, 3, 0}));
  // Each change is measured from the previous scheduled face, even when that step was itself
  // dropped: year 3 is 100,400 - 100,900 = -500, not +400 from 100,000. Year 4 is 130,000 -
  // 100,400 = 29,600.
  t.block.object8 = t.Keep(kit::CodedVector(t.policy, {100000, 100900, 100400, 130000}));
  t.cx.TrialMode = 5;
  t.Run();
  EXPECT_EQ(t.cx.LumpSumDeposit[1], 0.0);
  EXPECT_EQ(t.cx.LumpSumDeposit[2], 100.0);
  EXPECT_EQ(t.cx.LumpSumDeposit[3], 0.0);
  EXPECT_EQ(t.cx.Trial.LumpSumsPresent, 1);
  EXPECT_EQ(t.cx.RequestedFace[1][1], 100000.0);
  EXPECT_EQ(t.cx.RequestedFace[1][2], 0.0);    // an increase of 900 is below the minimum
  EXPECT_EQ(t.cx.RequestedFace[1][3], -500.0);  // a decrease of the minimum is kept
  EXPECT_EQ(t.cx.RequestedFace[1][4], 29600.0);
  EXPECT_EQ(t.cx.ScheduledFace[1][4], 29600.0);
}

TEST(Trials, ScheduledWithdrawals) {
  kit::Trial t(10);
  t.cx.ScheduledWithdrawalOn = 1;
  t.cx.ScheduledWithdrawalAmount = 3000.0;
  // The 10,000 stands at period 2, which is year 3, and is paid out from there in steps of 3,000
  // with a rest of 1,000.
  t.block.object2 = t.Keep(kit::CodedVector(t.policy, {0, 0, 10000}));
  t.cx.TrialMode = 5;
  t.Run();
  EXPECT_EQ(t.cx.WithdrawalsZiruruvited, 1);
  // Indexed by year, so the first entry is only a filler and is not compared.
  const double expected[] = {0, 0, 0, 3000, 3000, 3000, 1000, 0};
  for (int y = 1; y <= 7; ++y) EXPECT_EQ(t.cx.RequestedWithdrawal[y], expected[y]) << y;
}

// The fund of side account 0 at the end of year 3 of a plain trial with the given face.
double SideFundAtYear3(double face) {
  // The years and the premium must stay equal to those of the bisection test below, or the two
  // would disagree on which face passes.
  kit::Trial t(6, 30000.0);
  t.block.object8 = t.Keep(kit::CodedVector(t.policy, {face}));
  t.cx.TrialMode = kTrialPlain;
  t.Run();
  return t.cx.FundHistory[0][3];
}

TEST(Trials, BisectionFindsTheLargestFace) {
  kit::Trial t(6, 30000.0);
  t.cx.TrialMode = kTrialBisection;
  t.cx.BisectionYear = 3;
  t.Run();
  EXPECT_TRUE(t.cx.Trial.Search.finished);
  EXPECT_TRUE(t.cx.Trial.Search.settled);
  const double face = t.cx.RequestedFace[1][1];
  EXPECT_GT(face, 100000.0);
  EXPECT_GT(SideFundAtYear3(face), 0.0);
  // One more unit of face already exhausts the fund, so the search ended on the largest whole
  // passing face.
  EXPECT_LE(SideFundAtYear3(face + 1.0), 0.0);
  // The stored results are those of the face found.
  double x = 0;
  EXPECT_EQ(*SERFIO_GetRealNum(t.store.result(1), 141, &x), face);
  EXPECT_EQ(t.Result(1, 239, 1)[0], face);
}

TEST(Trials, BisectionOfOtherResultSetsIsOnePass) {
  kit::Trial t(6, 30000.0);
  t.cx.TrialMode = kTrialBisection;
  t.cx.BisectionYear = 0;
  t.block.resultSet = 0;
  t.cx.RequestedFace[1][1] = 150000.0;
  t.Run();
  // The preset face survives although the block's own schedule holds 100,000.
  EXPECT_EQ(t.cx.RequestedFace[1][1], 150000.0);
  EXPECT_EQ(t.cx.Trial.Search.steps, 0);
  EXPECT_EQ(SERFPEEK_NumSubClasses(t.store.store, 5), 0);
}

}  // namespace
