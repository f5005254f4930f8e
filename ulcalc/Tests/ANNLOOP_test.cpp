/*
 * Exercises the projection of single policy years: what a reset clears, which years get marked,
 * when a policy lapses and how an exception leaves the year. The Year fixture prepares a small
 * one-fund policy that the tests adjust before projecting it. Guard adds a log file in a temporary
 * folder and makes a stage of the year throw, so that both the log entry and the exception
 * reaching the caller can be checked.
 */
#include "ANNLOOP.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ProjectionFixture.h"
#include "Log.h"
#include "TempFolders.h"

namespace projtest {
namespace {

struct Year : ::testing::Test {
  Engine e;
  UlContext& cx = e.cx;
  void SetUp() override {
    e.Policy(40);
    e.Coverage(1, 40, 100000.0, 1, 3.6);
    cx.CoverageFee[0] = 5.0;
    e.Funds(0.0, {{1.0, 0.04}});
    for (int y = 0; y < kYears; ++y) cx.PlannedPremium[y] = 1500.0;
    cx.Stages.PremiumLimit = NoPremiumLimit;
  }
};

// The value next to the balances acts as a sentinel: a reset running one element too far would
// turn its 7.0 into 0.
TEST_F(Year, ResetClearsTheFundSlotsAndNothingPastThem) {
  for (double& b : cx.FundBalance) b = 7.0;
  cx.FundTotalRaw[0] = 7.0;  // the member after the balances
  ResetProjection(cx);
  for (double b : cx.FundBalance) EXPECT_DOUBLE_EQ(b, 0.0);
  EXPECT_DOUBLE_EQ(cx.FundTotalRaw[0], 7.0);
}

// A trial clears the year values of every row an earlier trial of the engine may have written: a shorter
// projection after a longer one leaves none of the longer one's rows behind, and a context written by anything
// else is cleared whole.
TEST_F(Year, AShorterProjectionLeavesNoRowOfALongerOne) {
  // Makes no reset call of its own, so the clearing this test looks for has to happen inside
  // CalcPolicyYear. The lapse years start one past the last year, meaning no lapse yet.
  const auto project = [](UlContext& c, int years) {
    c.LastYear = years;
    c.LapseYear = c.ProgramLapseYear = years + 1;
    for (int y = 1; y <= years; ++y) {
      c.CurrentYear = y;
      CalcPolicyYear(c, y);
    }
  };
  for (int y = 0; y < kYears; ++y) cx.Work->AssCommissionRate[y] = 0.25;
  // Both rows lie beyond the 40-year policy, so a reset that stopped at the policy's last year
  // would miss them.
  cx.AccountValue[100] = cx.PremiumsPaid[kYears - 1] = 5.0;
  ResetProjection(cx);
  EXPECT_EQ(cx.AccountValue[100], 0.0);
  EXPECT_EQ(cx.PremiumsPaid[kYears - 1], 0.0);
  project(cx, 40);
  ASSERT_GT(cx.AccountValue[40], 0.0);
  ASSERT_GT(cx.FundHistory[2][40], 0.0);
  ASSERT_NE(cx.Commission.total[40], 0.0);
  // A trial of another result set clears neither the commissions nor the investment funds' history.
  cx.ResultSet = 2;
  // This run leaves commission and fund history rows up to year 40 in place. The next run must
  // still clear them, although the trial just before it had only 10 years; remembering the length
  // of the latest trial alone would not be enough.
  project(cx, 10);
  cx.ResultSet = 1;
  project(cx, 10);

  // A new engine that has never run a longer projection supplies the expected rows.
  Engine fresh;
  UlContext& f = fresh.cx;
  fresh.Policy(10);
  fresh.Coverage(1, 40, 100000.0, 1, 3.6);
  f.CoverageFee[0] = 5.0;
  fresh.Funds(0.0, {{1.0, 0.04}});
  for (int y = 0; y < kYears; ++y) f.PlannedPremium[y] = 1500.0;
  f.Stages.PremiumLimit = NoPremiumLimit;
  for (int y = 0; y < kYears; ++y) f.Work->AssCommissionRate[y] = 0.25;
  project(f, 10);
  // Taking the arrays by reference keeps their length, so whole rows are compared, with exact
  // equality and not only for the ten projected years.
  const auto same = [](const double (&a)[kYears], const double (&b)[kYears]) {
    return std::equal(std::begin(a), std::end(a), std::begin(b));
  };
  EXPECT_TRUE(same(cx.AccountValue, f.AccountValue));
  EXPECT_TRUE(same(cx.FundValue, f.FundValue));
  EXPECT_TRUE(same(cx.SurrenderValue, f.SurrenderValue));
  EXPECT_TRUE(same(cx.PremiumsPaid, f.PremiumsPaid));
  EXPECT_TRUE(same(cx.MonthlyFeeTotal, f.MonthlyFeeTotal));
  EXPECT_TRUE(same(cx.DeductedCharges, f.DeductedCharges));
  EXPECT_TRUE(same(cx.FundHistory[2], f.FundHistory[2]));
  EXPECT_TRUE(same(cx.Commission.total, f.Commission.total));
  EXPECT_TRUE(same(cx.Commission.cumulative, f.Commission.cumulative));
  EXPECT_TRUE(same(cx.Commission.premium[1], f.Commission.premium[1]));
  EXPECT_EQ(cx.AccountValue[11], 0.0);
  EXPECT_EQ(cx.FundHistory[2][40], 0.0);
  EXPECT_EQ(cx.Commission.total[40], 0.0);
}

TEST_F(Year, ATrialStartsWithEveryCoverageInForce) {
  e.Coverage(2, 30, 50000.0, 1, 1.0);
  ResetProjection(cx);
  cx.CoverageInForce[2] = 0;
  RebuildInForceList(cx);
  // Entry 0 is the head of the list and each entry names the next coverage in force. With coverage
  // 2 out, 1 leads straight to 3, which is one past the two coverages and ends the list.
  ASSERT_EQ(cx.InForceNext[1], 3);
  ResetProjection(cx);
  EXPECT_EQ(cx.InForceNext[0], 1);
  EXPECT_EQ(cx.InForceNext[1], 2);
  EXPECT_EQ(cx.InForceNext[2], 3);
}

TEST_F(Year, LateYearsFromTheTwentyFirst) {
  MarkLateYear(cx, 20);
  EXPECT_FALSE(cx.YearMarked[20]);
  MarkLateYear(cx, 23);
  MarkLateYear(cx, 21);
  // Marking 21 twice counts once, and marking it after 23 does not pull the last marked year back.
  MarkLateYear(cx, 21);
  EXPECT_TRUE(cx.YearMarked[21]);
  EXPECT_EQ(cx.MarkedYearCount, 2);
  EXPECT_EQ(cx.LastMarkedLateYear, 23);
  cx.ResultSet = 2;
  MarkLateYear(cx, 25);
  cx.ResultSet = 1;
  cx.AllowNegativeValues = 1;
  MarkLateYear(cx, 26);
  EXPECT_FALSE(cx.YearMarked[25]);
  EXPECT_FALSE(cx.YearMarked[26]);
}

TEST_F(Year, YearValuesCarriedAndMarked) {
  e.Project(3);
  EXPECT_FALSE(cx.Lapsed);
  EXPECT_DOUBLE_EQ(cx.CoverageDeathBenefit[1][3], 100000.0);
  EXPECT_DOUBLE_EQ(cx.TotalDeathBenefit, 100000.0);
  EXPECT_DOUBLE_EQ(cx.FundHistory[2][3], cx.FundBalance[2]);
  // With a single fund and no loan, the fund's history and the account value are the same amount.
  EXPECT_DOUBLE_EQ(cx.FundHistory[2][2], cx.AccountValue[2]);
  EXPECT_EQ(cx.MarkedYearCount, 3);  // every year projected without a lapse
  EXPECT_GT(cx.AccountValue[3], cx.AccountValue[2]);
  EXPECT_DOUBLE_EQ(cx.PremiumsPaid[3], 1500.0);
  EXPECT_DOUBLE_EQ(cx.FaceLimitExceeded[3], 0.0);
}

// Without premiums the charges leave nothing to surrender. Year 1 is still carried through with
// its surrender value held at 0; the lapse comes in year 2, and the lapsed year is not marked.
TEST_F(Year, YearOneKeepsGoingWhateverItsValue) {
  for (int y = 0; y < kYears; ++y) cx.PlannedPremium[y] = 0.0;
  e.Project(1);
  EXPECT_FALSE(cx.Lapsed);
  EXPECT_DOUBLE_EQ(cx.SurrenderValue[1], 0.0);
  e.Project(2);
  EXPECT_TRUE(cx.Lapsed);
  EXPECT_EQ(cx.LapseYear, 2);
  EXPECT_EQ(cx.ProjectionEndYear, 2);
  EXPECT_FALSE(cx.YearMarked[2]);
}

TEST_F(Year, NegativeValuesAllowedRunToTheLastYear) {
  for (int y = 0; y < kYears; ++y) cx.PlannedPremium[y] = 0.0;
  // The same unpaid policy that lapses in year 2 under the normal rule now runs on, and its
  // surrender value is no longer held at 0.
  cx.AllowNegativeValues = 1;
  e.Project(5);
  EXPECT_EQ(cx.CurrentYear, 5);
  EXPECT_LT(cx.SurrenderValue[5], 0.0);
  EXPECT_LT(cx.AccountValue[5], cx.AccountValue[4]);
}

TEST_F(Year, OptionFourPaysThePremiumsAboveTheAccount) {
  for (int y = 0; y < kYears; ++y) cx.DeathBenefitOption[y] = 4;
  e.Project(2);
  // Option 4 adds the larger of the account and the premiums paid to the face: face 100, account
  // 30 and paid 50 give 150. The assertion makes sure the premiums are the larger side here.
  ASSERT_GT(cx.NetPremiumsPaid, cx.GrossAccountValue[2]);
  EXPECT_DOUBLE_EQ(cx.CoverageDeathBenefit[1][2], 100000.0 + cx.NetPremiumsPaid);
}

// The year's exceptions reach the caller after one log entry of the guard.
struct Guard : Year {
  pln::test::TempFolder folder_{"annloop"};
  std::string log;
  void SetUp() override {
    Year::SetUp();
    log = folder_.file("log.txt");
    CLog::Init(log.c_str());
  }
  // Runs before folder_ is destroyed, so the log is initialised again while the folder of its file
  // still exists.
  void TearDown() override {
    CLog::Init("");
  }
  std::string Logged() const {
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(Guard, TextException) {
  cx.Stages.ApplyExemptTest = [](UlContext&) { throw "no rates"; };
  cx.CurrentYear = 1;
  // The literal is thrown as a const char*, and the caller must receive that same type after the
  // guard has logged its text.
  EXPECT_THROW(CalcPolicyYear(cx, 1), const char*);
  const std::string text = Logged();
  EXPECT_NE(text.find("[ANNLOOP:5171] Caught exception (no rates)\n"), std::string::npos) << text;
}

TEST_F(Guard, SystemException) {
  cx.Stages.ApplyExemptTest = [](UlContext&) {
    CException x;
    std::snprintf(x.data, sizeof x.data, "%s", "Access violation");
    throw x;
  };
  cx.CurrentYear = 1;
  EXPECT_THROW(CalcPolicyYear(cx, 1), CException);
  EXPECT_NE(Logged().find("[ANNLOOP:5171] Caught exception (Access violation)\n"), std::string::npos);
}

TEST_F(Guard, UnknownException) {
  // An int is neither a text nor a CException, so the guard has no message to quote, yet the
  // caller still gets the int.
  cx.Stages.ApplyExemptTest = [](UlContext&) { throw 42; };
  cx.CurrentYear = 1;
  EXPECT_THROW(CalcPolicyYear(cx, 1), int);
  const std::string text = Logged();
  EXPECT_NE(text.find("[ANNLOOP:5171] Caught unknown exception\n"), std::string::npos);
  EXPECT_EQ(text.find("Caught", text.find("Caught") + 1), std::string::npos);  // one entry
}

}  // namespace
}  // namespace projtest
