#include "PremiumStages.h"

#include <gtest/gtest.h>

#include <cmath>

#include "LayerPremiums.h"
#include "TrialKit.h"

namespace {

using namespace NUL;

TEST(PremiumCodes, EachCodeNamesItsPremium) {
  projtest::Engine e;
  UlContext& cx = e.cx;
  e.Funds(0.02, {{1.0, 0.04}});
  cx.MinimumPremium = 1500.0;
  cx.ModalCharges = 300.0;
  cx.TargetTotal = 1000.0;
  cx.PremiumFactorTarget = 0.5;
  cx.PremiumFactorBlend = 0.8;
  cx.MaximumExemptPremium[3] = 5000.0;
  cx.FundBalance[0] = 200.0;
  cx.FundBalance[1] = 100.0;
  struct Case {
    double code, premium;
  };
  const Case cases[] = {{-1, 1500}, {-2, 800}, {-12, 4700}, {-13, 1100}, {-14, 1200}, {650, 650}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(PremiumOfCode(cx, c.code, 3), c.premium) << c.code;
  // Later years resolve their codes too; the minimum less the side funds is never negative.
  cx.PlannedPremium[3] = -14;
  ResolvePremiumCodes(cx, 3);
  EXPECT_EQ(cx.PlannedPremium[3], 1200.0);
  cx.FundBalance[1] = 2000.0;
  cx.PlannedPremium[3] = -14;
  ResolvePremiumCodes(cx, 3);
  EXPECT_EQ(cx.PlannedPremium[3], 0.0);
  cx.PlannedPremium[3] = -2;
  ResolvePremiumCodes(cx, 3);
  EXPECT_EQ(cx.PlannedPremium[3], 800.0);
}

TEST(PremiumCodes, FirstYearMinimumPremium) {
  kit::Trial t(5);
  t.block.object0 = t.Keep(kit::CodedVector(t.block.startDate, {0.0}, {5}));  // code 5: the minimum premium
  t.cx.TrialMode = kTrialPlain;
  t.Run();
  EXPECT_GT(t.cx.MinimumPremium, 0.0);
  EXPECT_EQ(t.cx.FirstYearCode, -1);
  EXPECT_EQ(t.cx.PlannedPremium[1], t.cx.MinimumPremium);
  EXPECT_NEAR(t.Result(1, 234, 1)[0], t.cx.MinimumPremium, 0.005);  // paid to the cent
  // The minimum premium is the target premium and the modal charges (fees and cost, grossed up).
  EXPECT_NEAR(t.cx.MinimumPremium, TargetPremiumTotal(t.cx) + t.cx.ModalCharges, 1e-9);
  EXPECT_GT(t.cx.MaximumExemptPremium[1], t.cx.MinimumPremium);
}

TEST(PremiumCodes, PremiumLimitByRule) {
  projtest::Engine e;
  UlContext& cx = e.cx;
  cx.MinimumPremium = 1000.0;
  cx.MaximumExemptPremium[1] = 1500.0;
  cx.MaximumExemptPremium[2] = 1400.0;
  cx.PlannedPremium[1] = 1200.0;
  struct Case {
    int rule;
    double amount, percent;
    int y;
    double limit;
  };
  const Case cases[] = {
      {1, 0, 0.5, 1, 1000.0},   // half the maximum, raised to the minimum
      {1, 0, 0.5, 2, 700.0},
      {2, 0, 0, 1, 1200.0},     // the first-year premium
      {3, 2000, 0, 1, 1500.0},  // cut to the maximum above the minimum
      {3, 2000, 0, 2, 1400.0},
      {3, 0, 0, 2, 1400.0},     // no fixed amount: the maximum
  };
  for (const Case& c : cases) {
    cx.PremiumLimitRule = c.rule;
    cx.PremiumLimitAmount = c.amount;
    cx.PremiumLimitPercent = c.percent;
    PremiumLimit(cx, c.y);
    EXPECT_EQ(cx.PremiumLimitOfYear[c.y], c.limit) << c.rule << " year " << c.y;
  }
}

// An account of 10,000 in one fund at year y, with the exempt amount that makes the face fit.
struct Exempt : projtest::Engine {
  explicit Exempt(int y) {
    Policy(20);
    Coverage(1, 40, 100000.0, 2, 3.6);
    cx.CoverageInForce[1] = 1;
    RebuildInForceList(cx);
    Funds(0.02, {{1.0, 0.04}});
    cx.CurrentYear = y;
    cx.FundBalance[2] = 10000.0;
    cx.FundTotalRaw[y] = cx.FundValue[y] = cx.AccountValue[y] = cx.GrossAccountValue[y] = 10000.0;
    cx.SurrenderValue[y] = 10000.0;
    cx.ExemptValue[y] = 10000.0;
    cx.AccumulatingLimit[y] = 3000.0;  // 2.5 times: 7,500
    // An exempt-test row whose amount (20,000) holds the account.
    LayerRow* row = TakeLayerRow(pool);
    row->units = 100.0;
    row->coverage = 1;
    row->rates[y] = 200.0;
    AppendRow(cx.CurrentRows[1], row);
  }
};

TEST(ExemptTest, AccumulationWithdrawal) {
  Exempt a(10);
  ApplyExemptTest(a.cx);
  EXPECT_DOUBLE_EQ(a.cx.ExemptWithdrawals[10], 2500.0);
  EXPECT_DOUBLE_EQ(a.cx.FundBalance[1], 2500.0);
  EXPECT_DOUBLE_EQ(a.cx.FundBalance[2], 7500.0);
  EXPECT_DOUBLE_EQ(a.cx.FundValue[10], 7500.0);
  // Year 9 is never tested.
  Exempt b(9);
  ApplyExemptTest(b.cx);
  EXPECT_EQ(b.cx.ExemptWithdrawals[9], 0.0);
  EXPECT_EQ(b.cx.FundBalance[1], 0.0);
}

TEST(ExemptTest, AccumulationEdges) {
  struct Case {
    double value, withdrawn, limitAfter;
  };
  const Case cases[] = {
      {7500.01001, 0.0, 3000.0},   // exactly 0.01 + 0.00001 above: kept
      {7500.005, 0.0, 3000.01},    // within the margin: the limit moves up a cent
      {7500.02, 0.02, 3000.0},
  };
  for (const Case& c : cases) {
    Exempt e(10);
    e.cx.ExemptValue[10] = c.value;
    ApplyExemptTest(e.cx);
    EXPECT_NEAR(e.cx.ExemptWithdrawals[10], c.withdrawn, 1e-9) << c.value;
    EXPECT_NEAR(e.cx.AccumulatingLimit[10], c.limitAfter, 1e-9) << c.value;
  }
  // An excess equal to the account value is withdrawn as the account value less a cent.
  Exempt f(10);
  f.cx.AccumulatingLimit[10] = 0.0;
  f.cx.AvailableIgnoresSurrenderCharge = 1;
  f.cx.ExemptValue[10] = 10000.0;
  ApplyExemptTest(f.cx);
  EXPECT_NEAR(f.cx.ExemptWithdrawals[10], 9999.99, 1e-9);
}

TEST(MaximumExemptPremium, ProjectedRateCountsEveryFund) {
  projtest::Engine e;
  UlContext& cx = e.cx;
  e.Policy(10);
  e.Coverage(1, 40, 100000.0, 2, 3.6);
  cx.CoverageInForce[1] = 1;
  RebuildInForceList(cx);
  e.Funds(0.02, {{0.5, 0.04}, {0.5, 0.08}});
  cx.FundBalance[2] = cx.FundBalance[3] = 100.0;
  cx.FundValue[1] = 200.0;
  // Both investment funds by their balances, and the tier-3 adjustment of a yearly-renewable policy.
  EXPECT_NEAR(ProjectedRate(cx, 2), 0.5 * 0.04 + 0.5 * 0.08 + 0.005 + 0.01, 1e-12);
  // Without a balance the allocations weigh the rates; year 1 is the bonus and 4 percent.
  cx.FundValue[1] = 0.0;
  EXPECT_NEAR(ProjectedRate(cx, 2), 0.06 + 0.005 + 0.01, 1e-12);
  EXPECT_NEAR(ProjectedRate(cx, 1), 0.005 + 0.04, 1e-12);
}

TEST(MaximumExemptPremium, PremiumFromTheExemptAmount) {
  projtest::Engine e;
  UlContext& cx = e.cx;
  cx.NetLoadFactor = 0.95;
  cx.TermRiderPremium[3] = 120.0;
  cx.ExemptTestValue[2] = 4000.0;
  cx.AccountValue[2] = 4500.0;
  cx.SurrenderValue[2] = 4200.0;
  const double a = AnnuityFactor(0.05);
  // w = q a + (L + s - r1) / (1 + i) - (previous value - r0 + the surrender charge carried in).
  const double q = 120.0 / 12.0 + 30.0 + 7.0;
  const double w = q * a + (9000.0 + 300.0 - 50.0) / 1.05 - (4000.0 - 40.0 + 300.0);
  EXPECT_DOUBLE_EQ(PremiumFromLimit(cx, 3, 9000.0, 300.0, 50.0, 0.05, a, 30.0, 7.0, 40.0, false),
                   std::floor((w / 0.95 + 0.005 + 1e-8) * 100) / 100);
  // From year 10 the amount is held to 2.5 times the accumulating limit, unless the trial went over it.
  cx.AccumulatingLimit[12] = 1000.0;
  cx.ExemptTestValue[11] = cx.AccountValue[11] = cx.SurrenderValue[11] = 0.0;
  EXPECT_DOUBLE_EQ(PremiumFromLimit(cx, 12, 9000.0, 0.0, 0.0, 0.0, 12.0, 0.0, 0.0, 0.0, false),
                   std::floor((2500.0 / 0.95 + 0.005 + 1e-8) * 100) / 100);
  EXPECT_DOUBLE_EQ(PremiumFromLimit(cx, 12, 9000.0, 0.0, 0.0, 0.0, 12.0, 0.0, 0.0, 0.0, true),
                   std::floor((9000.0 / 0.95 + 0.005 + 1e-8) * 100) / 100);
  // A negative premium is none.
  EXPECT_EQ(PremiumFromLimit(cx, 3, 0.0, 0.0, 0.0, 0.0, 12.0, 0.0, 0.0, 0.0, false), 0.0);
}

TEST(MaximumExemptPremium, NothingToPayMarksTheTarget) {
  for (int flag : {1, 2}) {
    kit::Trial t(5);
    t.cx.ExemptInput549 = flag;
    t.cx.TrialMode = kTrialPlain;
    t.Run();
    EXPECT_EQ(t.cx.SolveTargetReached, flag == 1);
    EXPECT_GT(t.cx.MaximumExemptPremium[2], 0.0);
    // A value far above what the year can reach: the premium would be negative.
    t.cx.ExemptTestValue[1] = 1e7;
    MaximumExemptPremium(t.cx, 2);
    EXPECT_EQ(t.cx.MaximumExemptPremium[2], 0.0);
    EXPECT_EQ(t.cx.OverLimitRun, flag == 1);
  }
}

}  // namespace
