/*
 * Checks what a withdrawal does to a policy: the gross-up for the surrender charge, the order in
 * which funds pay, and the effects on account value, face, cost basis and tax. Further tests cover
 * the yearly NCPI, from coverage factors or from the tax layers, and the average credited rate.
 * ApplyWithdrawal reads its request from the context and writes the results back there.
 */
#include "PolicyMonths.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CoverageCharges.h"
#include "CoverageLayers.h"
#include "ProjectionFixture.h"

namespace projtest {
namespace {

struct Withdrawals : ::testing::Test {
  Engine e;
  UlContext& cx = e.cx;
  void SetUp() override {
    e.Policy(30);
    e.Coverage(1, 40, 100000.0, 1, 1.2);
    e.Funds(0.0, {{0.5, 0.0}, {0.5, 0.0}});
    cx.CurrentYear = 1;
    ResetProjection(cx);
    cx.CurrentYear = 3;
    cx.FundBalance[2] = cx.FundBalance[3] = 2500.0;
    // Turns the two slot balances into the year's value of 5,000, on which the expected numbers
    // below rest.
    UpdateFundTotals(3, cx);
  }
};

TEST_F(Withdrawals, GrossUpHelpers) {
  EXPECT_DOUBLE_EQ(ProportionalPart(1000.0, 100.0, 500.0), 50.0);
  EXPECT_DOUBLE_EQ(NetOfCharge(1000.0, 0.0, 0.0, 0.1, 500.0), 450.0);
  EXPECT_DOUBLE_EQ(NetOfCharge(1000.0, 0.0, 0.0, 0.1, 0.0), 0.0);
  // The inverse of NetOfCharge: 450 / (1 - 0.1) = 500.
  EXPECT_DOUBLE_EQ(GrossUpForCharge(cx, 3, 500.0, 0.0, 0.0, 0.1, 450.0), 500.0);
  EXPECT_DOUBLE_EQ(GrossUpForCharge(cx, 3, 6000.0, 0.0, 0.0, 0.1, 450.0), 450.0);  // no value above the charge
  EXPECT_DOUBLE_EQ(MaxWithdrawal(cx, 3, 0.0, 100.0), 5000.0);
  EXPECT_DOUBLE_EQ(MaxWithdrawal(cx, 3, 1000.0, 100.0), 500.0);
  // option 1, face 1,000: a payout of 300 from an account of 800 puts 300 more at risk
  EXPECT_DOUBLE_EQ(AtRiskChange(1000.0, 800.0, 300.0, 0.0, 1), 300.0);
  EXPECT_DOUBLE_EQ(AtRiskChange(1000.0, 800.0, 300.0, 0.0, 2), 0.0);
}

TEST_F(Withdrawals, SideAccountsPayFirst) {
  cx.FundBalance[0] = 100.0;
  cx.FundBalance[1] = 50.0;
  // The split itself empties the side slots, so it is more than a calculation; 400 - 150 = 250 is
  // left for the investment funds.
  const WithdrawalSplit s = SplitWithdrawal(cx, 3, 400.0, 0.0);
  EXPECT_DOUBLE_EQ(s.side, 150.0);
  EXPECT_DOUBLE_EQ(s.gross, 250.0);
  EXPECT_DOUBLE_EQ(cx.FundBalance[0], 0.0);
  EXPECT_DOUBLE_EQ(cx.FundBalance[1], 0.0);
}

TEST_F(Withdrawals, NeverBelowACentOfAccountValue) {
  cx.WithdrawalsZiruruvited = 1;
  cx.RequestedWithdrawal[3] = 5000.0;
  ApplyWithdrawal(cx, 3);
  EXPECT_DOUBLE_EQ(cx.WithdrawalNet[3], 4999.99);
  EXPECT_DOUBLE_EQ(cx.RequestedWithdrawal[3], 4999.99);
  EXPECT_DOUBLE_EQ(cx.AccountValue[3], 0.01);
}

TEST_F(Withdrawals, SurrenderChargeGoesWithTheShareWithdrawn) {
  cx.SurrenderChargeYears = 9;
  cx.SurrenderChargePercent[3] = 100.0;
  cx.SurrenderChargeBase[1][1] = 1000.0;  // a fifth of the account
  cx.RequestedWithdrawal[3] = 800.0;
  ApplyWithdrawal(cx, 3);
  // Taking a fifth of the account costs a fifth of the charge: 1,000 - 200 = 800 net. What stays
  // is 4,000 with a charge of 800, so 3,200 on surrender.
  EXPECT_DOUBLE_EQ(cx.WithdrawalGross[3], 1000.0);
  EXPECT_DOUBLE_EQ(cx.WithdrawalNet[3], 800.0);
  EXPECT_DOUBLE_EQ(cx.AccountValue[3], 4000.0);
  EXPECT_DOUBLE_EQ(cx.SurrenderChargeBase[1][1], 800.0);  // the charge shrinks with the account
  EXPECT_DOUBLE_EQ(cx.SurrenderValue[3], 3200.0);
}

TEST_F(Withdrawals, CostBasisAndOptionOneFace) {
  cx.PolicyACB[3] = 3000.0;
  cx.CoverageFace[1][3] = 100000.0;
  cx.DeathBenefitOption[3] = 1;
  cx.RequestedWithdrawal[3] = 1000.0;
  ApplyWithdrawal(cx, 3);
  // gain = 1,000 x (1 - 3,000 / 5,000); the cost basis loses the proceeds and gains the gain
  EXPECT_DOUBLE_EQ(cx.WithdrawalGain[3], 400.0);
  EXPECT_DOUBLE_EQ(cx.PolicyACB[3], 2400.0);
  EXPECT_DOUBLE_EQ(cx.CoverageFace[1][3], 99000.0);
  EXPECT_DOUBLE_EQ(cx.LayerUnits[1][1], 99.0);
  EXPECT_DOUBLE_EQ(cx.NetPremiumsPaid, -1000.0);
}

TEST_F(Withdrawals, TaxWithheldFromFiftyCents) {
  cx.TaxWithholdingOn = 1;
  cx.PolicyACB[3] = 5000.0 - 49.0 * 5.0;  // gain 49 on 1,000
  // The rate is in percent: 1 percent of 49 is 0.49, below the 0.50 from which tax is withheld.
  cx.TaxRate[3] = 1.0;
  cx.RequestedWithdrawal[3] = 1000.0;
  ApplyWithdrawal(cx, 3);
  EXPECT_DOUBLE_EQ(cx.WithdrawalGain[3], 49.0);
  EXPECT_DOUBLE_EQ(cx.TaxWithheld, 0.0);  // 0.49
  cx.PolicyACB[4] = 4000.0 - 50.0 * 4.0;  // gain 50 on 1,000 of 4,000
  cx.RequestedWithdrawal[4] = 1000.0;
  cx.TaxRate[4] = 1.0;
  StartPolicyYear(cx, 4);
  // Set again after the year start, so the gain is 1,000 x (1 - 3,800 / 4,000) = 50 whatever
  // StartPolicyYear put there.
  cx.PolicyACB[4] = 4000.0 - 50.0 * 4.0;
  ApplyWithdrawal(cx, 4);
  EXPECT_DOUBLE_EQ(cx.WithdrawalGain[4], 50.0);
  EXPECT_DOUBLE_EQ(cx.TaxWithheld, 0.5);
}

TEST_F(Withdrawals, UnpaidPartKeptWhenNegativesAreAllowed) {
  cx.AllowNegativeValues = 1;
  cx.RequestedWithdrawal[3] = 7000.0;
  ApplyWithdrawal(cx, 3);
  EXPECT_DOUBLE_EQ(cx.UnpaidWithdrawals[3], 2000.01);
}

TEST_F(Withdrawals, NoNcpiInALapsedYearOrWhenTheBenefitIsTheValue) {
  for (int d = 0; d < 16; ++d) cx.NcpiFactors[1][d] = 200.0;
  cx.PolicyACB[3] = 1000.0;
  cx.Lapsed = 1;
  // A lapsed year must leave the cost basis at 1,000, from which the next call takes 190.
  ComputeYearNCPI(cx, 3);
  EXPECT_DOUBLE_EQ(cx.YearNCPI[3], 0.0);
  EXPECT_DOUBLE_EQ(cx.PolicyACB[3], 1000.0);
  cx.Lapsed = 0;
  ComputeYearNCPI(cx, 3);  // (100,000 - 5,000) x 0.002
  EXPECT_DOUBLE_EQ(cx.YearNCPI[3], 190.0);
  EXPECT_DOUBLE_EQ(cx.PolicyACB[3], 810.0);
  cx.FundBalance[2] = cx.FundBalance[3] = 60000.0;  // the benefit is the account, which is the value
  UpdateFundTotals(3, cx);
  ComputeYearNCPI(cx, 3);
  EXPECT_DOUBLE_EQ(cx.YearNCPI[3], 0.0);
  // The cumulative amount is rebuilt from year 2, not added to, so the 190 of the previous call is
  // gone.
  EXPECT_DOUBLE_EQ(cx.CumulativeNCPI[3], cx.CumulativeNCPI[2]);
}

TEST_F(Withdrawals, NewLayerNcpiFromTheTaxLayersAtItsOwnAge) {
  cx.ACBFromTaxLayers = 1;
  cx.CoverageTaxRecord[1] = cx.LayerTaxRecord[1][1] = ZT_LAWC_AddCoverage(cx.TaxLayers, 40, 1, 1);
  ZT_LAWC_SetNCPIFactors(cx.TaxLayers, cx.LayerTaxRecord[1][1], 40, 0, 1, 0, 3);
  cx.CoverageFace[1][3] = 100000.0;
  ChangeCoverageFace(cx, 3, false, 1, 50000.0, 0.0);
  ASSERT_EQ(cx.LayerCount[1], 2);
  const int second = cx.LayerTaxRecord[1][2];
  ASSERT_GT(second, cx.LayerTaxRecord[1][1]);
  const double f1 = ZT_LAWC_GrabNCPI(cx.TaxLayers, cx.LayerTaxRecord[1][1], 40, 42);
  const double f2 = ZT_LAWC_GrabNCPI(cx.TaxLayers, second, 42, 42);
  ASSERT_GT(f2, 0.0);
  // Clears the cost basis so that afterwards it shows this year's NCPI alone, with a minus sign.
  ZT_LAWC_FlushACB(cx.TaxLayers);
  ComputeYearNCPI(cx, 3);
  // V / W is the average factor weighted by face, applied to 150,000 less the account of 5,000;
  // the floor rounds to the cent, with 1e-8 to absorb binary error.
  const double W = 150000.0, V = 100000.0 * f1 + 50000.0 * f2;
  EXPECT_DOUBLE_EQ(cx.YearNCPI[3], std::floor(((W - 5000.0) * V / W + 0.005 + 1e-8) * 100.0) / 100.0);
  EXPECT_DOUBLE_EQ(ZT_LAWC_GrabACB(cx.TaxLayers), -cx.YearNCPI[3]);
}

TEST_F(Withdrawals, AverageRateByAllocationThenByBalances) {
  // Year 1 weighs by the equal allocations: (6 + 2) / 2 = 4 percent. Year 3 weighs by balances:
  // (1,000 x 6 + 3,000 x 2) / 4,000 = 3 percent.
  cx.FundSlots[2]->FundYearRate[1] = cx.FundSlots[2]->FundYearRate[3] = 0.06;
  cx.FundSlots[3]->FundYearRate[1] = cx.FundSlots[3]->FundYearRate[3] = 0.02;
  cx.FundBalance[2] = 1000.0;
  cx.FundBalance[3] = 3000.0;
  AverageFundRate(1, cx);
  EXPECT_DOUBLE_EQ(cx.AverageCreditedRate[1], 4.0);
  AverageFundRate(3, cx);
  EXPECT_DOUBLE_EQ(cx.AverageCreditedRate[3], 3.0);
}

}  // namespace
}  // namespace projtest
