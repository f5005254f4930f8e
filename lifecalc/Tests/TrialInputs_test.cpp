// The solver's trial inputs read into the engine state, and the two passes of a trial.
#include "LifeFixture.h"

namespace lftest {
namespace {

class TrialInputs : public LifeTest {
 protected:
  // An engine of the product with a calculation of 30 years ahead.
  EngineState& Ready(int code = 9, int years = 30) {
    EngineState& s = Engine(code);
    s.didu = st_.s;
    s.startDate = PolicyDate();
    s.yearCount = years;
    s.issueAge = s.ratedAge = 40;
    s.paymentModeCode = 1;
    s.premiumYears = years;
    return s;
  }
  void TearDown() override {
    if (chain_.modules[0].handle) S().didu = nullptr;
    LifeTest::TearDown();
  }
  Store st_;
};

TEST_F(TrialInputs, OneFaceValueServesEveryYearCappedByTheFirstYearsFace) {
  EngineState& s = Ready();
  Trial t(20, {250000});
  ReadTrialInputs(s, t.block);
  EXPECT_EQ(s.lastTrialYear, 20);
  for (int y = 1; y <= 20; ++y) EXPECT_DOUBLE_EQ(s.face[y], 250000) << y;
  EXPECT_DOUBLE_EQ(s.levelFace[0], 250000);
  EXPECT_TRUE(st_.Errors().empty());
}

TEST_F(TrialInputs, LaterFacesAreHeldToTheFirstYearsFaceUnlessTheSolverPassIsFree) {
  EngineState& s = Ready();
  Trial t(5, {100000, 150000, 90000});
  ReadTrialInputs(s, t.block);
  EXPECT_DOUBLE_EQ(s.face[1], 100000);
  EXPECT_DOUBLE_EQ(s.face[2], 100000);
  EXPECT_DOUBLE_EQ(s.face[3], 90000);
  t.block.goalMode = 1;  // a free pass
  ReadTrialInputs(s, t.block);
  EXPECT_DOUBLE_EQ(s.face[2], 150000);
}

TEST_F(TrialInputs, FirstYearFacesAreLimitedByTheProduct) {
  struct Case {
    int code;
    double face, expected;
    const char* error;
  } const cases[] = {
      {9, 20000, 50000, "2112 20000 50000"},            // below the minimum
      {9, 2e7, 1e7, "2113 2e+07 1e+07"},                // above the maximum
      {18, 5000, 5000, ""},                             // code 18 is not raised
      {19, 5000, 10000, "2112 5000 10000"},
      {20, 2e7, 2e7, ""},                               // whole life is not lowered
  };
  for (const Case& c : cases) {
    DIDU_ErrorDestroyList(st_.s);
    EngineState& s = Ready(c.code);
    Trial t(10, {c.face});
    ReadTrialInputs(s, t.block);
    EXPECT_DOUBLE_EQ(s.rawFirstFace, c.expected) << c.code;
    const auto errors = st_.Errors();
    EXPECT_EQ(errors.empty() ? "" : errors[0], c.error) << c.code;
  }
  // Under special terms neither limit applies.
  DIDU_ErrorDestroyList(st_.s);
  EngineState& s = Ready(9);
  s.specialTerms = 1;
  Trial t(10, {20000});
  ReadTrialInputs(s, t.block);
  EXPECT_DOUBLE_EQ(s.rawFirstFace, 20000);
  EXPECT_TRUE(st_.Errors().empty());
}

TEST_F(TrialInputs, AMissingFaceIsOneHundredThousandWithItsErrorDatedAYearOn) {
  EngineState& s = Ready();
  Trial t(10, {-1e32}, {5});
  ReadTrialInputs(s, t.block);
  EXPECT_DOUBLE_EQ(s.face[1], 100000);
  EXPECT_DOUBLE_EQ(s.rawFirstFace, 100000);
  ASSERT_FALSE(st_.Errors().empty());
  EXPECT_EQ(st_.Errors()[0], "2109 - 100000");
  DIDU_ErrorListCount(st_.s);
  DIDU_ErrorListReset(st_.s);
  LONG date = 0;
  double a, b;
  DIDU_ErrorListGetNext(st_.s, &date, &a, &b);
  EXPECT_EQ(date, AdjustJulianByModPeriods(PolicyDate(), 1, 1));
  // No error on a free pass, the values all the same.
  DIDU_ErrorDestroyList(st_.s);
  t.block.goalMode = 1;
  ReadTrialInputs(s, t.block);
  EXPECT_DOUBLE_EQ(s.face[1], 100000);
  EXPECT_TRUE(st_.Errors().empty());
}

TEST_F(TrialInputs, PremiumIndicatorsByCode) {
  EngineState& s = Ready();
  Trial t(4, {100000}, {}, {1, 2, 3, 4}, {0, 10, 5, 0});
  ReadTrialInputs(s, t.block);
  EXPECT_DOUBLE_EQ(s.premiumIndicator[1], 1);
  EXPECT_DOUBLE_EQ(s.premiumIndicator[2], 0);  // code 10: 0 without an error
  EXPECT_DOUBLE_EQ(s.premiumIndicator[3], 0);  // another code: 0 with error 2108
  EXPECT_DOUBLE_EQ(s.premiumIndicator[4], 4);
  EXPECT_EQ(st_.Errors(), std::vector<std::string>{"2108 - -"});
}

TEST_F(TrialInputs, TheLastTrialYearLiesWithinTheProjection) {
  struct Case {
    int years, yearCount, last;
  } const cases[] = {{1, 30, 1}, {0, 30, 1}, {40, 30, 29}, {10, 2, 1}, {10, 30, 10}};
  for (const Case& c : cases) {
    EngineState& s = Ready(9, c.yearCount);
    Trial t(c.years, {100000});
    ReadTrialInputs(s, t.block);
    EXPECT_EQ(s.lastTrialYear, c.last) << c.years << " " << c.yearCount;
  }
}

TEST_F(TrialInputs, DepositsAndInterestAreReadOnlyWithASolve) {
  EngineState& s = Ready();
  s.paymentsPerYear = 12;
  s.paymentModeCode = 3;
  s.solveRequested = 1;
  s.trialBlock->depositKind = 1;
  Trial t(6, {100000});
  t.block.object1 = t.Make({100, 100, 100, 0.0, 100}, {});
  t.block.object11 = t.Make({5, 5, 5, 4, 4, 4}, {});
  ReadTrialInputs(s, t.block);
  EXPECT_EQ(s.paymentsPerYear, 12);
  EXPECT_EQ(s.lastDepositYear, 3);
  EXPECT_DOUBLE_EQ(s.grossDeposit[1], 1200);
  EXPECT_DOUBLE_EQ(s.grossDeposit[3], 1200);
  EXPECT_DOUBLE_EQ(s.grossDeposit[5], 0);
  EXPECT_DOUBLE_EQ(s.trialBlock->interest[2], 0.05);
  EXPECT_DOUBLE_EQ(s.trialBlock->interest[4], 0.04);
}

// A projection model for the trial's passes: every year counted.
int g_years = 0;
void CountYears(EngineState& s, int year) {
  ++g_years;
  s.trialBlock->drawnFromCAF[year] = 100;
  s.trialBlock->interest[year] = 0.0;
}

TEST_F(TrialInputs, ATrialProjectsOncePlusASecondPassForWithdrawals) {
  EngineState& s = Ready(9, 12);
  SetTrialProjection(&CountYears);
  Trial t(30, {100000});
  g_years = 0;
  CalcTrial(s, t.block);
  EXPECT_EQ(g_years, 11);  // years 1 to N - 1
  EXPECT_EQ(s.trialEndDate, AdjustJulianByModPeriods(PolicyDate(), 11, 1));
  // Withdrawals on a free pass of scenario 2: a second pass with the draws' present value.
  s.trialBlock->withdrawalsPresent = 1;
  s.trialBlock->firstWithdrawalYear = 5;
  t.block.goalMode = 1;
  t.block.resultSet = 2;
  g_years = 0;
  CalcTrial(s, t.block);
  EXPECT_EQ(g_years, 22);
  EXPECT_DOUBLE_EQ(s.trialBlock->pvFutureDraws, 100.0 * 6);  // years 6 to 11, no interest
  // Scenario 1 runs one pass.
  t.block.resultSet = 1;
  g_years = 0;
  CalcTrial(s, t.block);
  EXPECT_EQ(g_years, 11);
  EXPECT_EQ(s.resultsBuilt, 0);  // a trial claims no result until the projection writes one
}

}  // namespace
}  // namespace lftest
