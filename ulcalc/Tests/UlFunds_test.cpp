
/*
 * Checks how deposits and withdrawals are shared among three funds in slots 2 to 4, and how the
 * year's total in FundValue follows the balances. The funds earn nothing, so the expected figures
 * come from the sharing alone.
 */
#include <gtest/gtest.h>

#include "ProjectionFixture.h"

namespace projtest {
namespace {

struct Funds : ::testing::Test {
  Engine e;
  // Bound to the context inside e, so e must stay declared first.
  UlContext& cx = e.cx;
  void SetUp() override { e.Funds(0.0, {{0.333, 0.0}, {0.333, 0.0}, {0.334, 0.0}}); }
  void Balances(double a, double b, double c) {
    cx.FundBalance[2] = a;
    cx.FundBalance[3] = b;
    cx.FundBalance[4] = c;
    // Without this the total would still be that of the earlier balances.
    UpdateFundTotals(1, cx);
  }
};

TEST_F(Funds, DepositByAllocationTheLastTakesTheRest) {
  DepositToFunds(cx, 1, 100.0);
  EXPECT_DOUBLE_EQ(cx.FundBalance[2], 33.3);
  EXPECT_DOUBLE_EQ(cx.FundBalance[3], 33.3);
  // The rest, 100 - 66.6, equals this fund's own 0.334 share.
  EXPECT_DOUBLE_EQ(cx.FundBalance[4], 33.4);
  EXPECT_DOUBLE_EQ(cx.FundValue[1], 100.0);
}

TEST_F(Funds, TotalsWithinACentOfZero) {
  Balances(0.004, 0.0, 0.0);
  EXPECT_DOUBLE_EQ(cx.FundValue[1], 0.01);
  EXPECT_DOUBLE_EQ(cx.FundBalance[2], 0.0);
  Balances(-0.004, 0.0, 0.0);
  EXPECT_DOUBLE_EQ(cx.FundValue[1], 0.01);
  Balances(-0.01, 0.0, 0.0);
  // A full cent below zero is kept as it is; only smaller totals become 0.01.
  EXPECT_DOUBLE_EQ(cx.FundValue[1], -0.01);
}

TEST_F(Funds, WithdrawalProRataOrEvenlyFromEmptyFunds) {
  Balances(100.0, 300.0, 600.0);
  WithdrawFromFunds(cx, 1, 0, 100.0);
  // 100 is a tenth of the 1,000 held, so each fund gives a tenth of its balance.
  EXPECT_DOUBLE_EQ(cx.FundBalance[2], 90.0);
  EXPECT_DOUBLE_EQ(cx.FundBalance[3], 270.0);
  EXPECT_DOUBLE_EQ(cx.FundBalance[4], 540.0);
  Balances(0.0, 0.0, 0.0);
  WithdrawFromFunds(cx, 1, 0, 30.0);
  // With nothing to share by, each fund gives 30 / 3 and goes negative.
  EXPECT_DOUBLE_EQ(cx.FundBalance[2], -10.0);
  EXPECT_DOUBLE_EQ(cx.FundBalance[4], -10.0);
  Balances(100.0, 300.0, 600.0);
  cx.FundBalance[2] = 5.0;  // a negative amount changes nothing, not even the totals
  WithdrawFromFunds(cx, 1, 0, -1.0);
  // Refreshed totals would show 905 here.
  EXPECT_DOUBLE_EQ(cx.FundValue[1], 1000.0);
}

TEST_F(Funds, SourceFundsGiveTheAmountOnceInOrder) {
  cx.FundSlots[2]->WithdrawalSource = 1;
  cx.FundSlots[4]->WithdrawalSource = 1;
  cx.LastSourceFund = 4;
  cx.HasSourceFund = 1;
  Balances(20.0, 300.0, 50.0);
  WithdrawFromFunds(cx, 1, 1, 30.0);
  // Fund 2 gives its whole 20 and fund 4 the other 10; fund 3 is no source.
  EXPECT_DOUBLE_EQ(cx.FundBalance[2], 0.0);
  EXPECT_DOUBLE_EQ(cx.FundBalance[3], 300.0);
  EXPECT_DOUBLE_EQ(cx.FundBalance[4], 40.0);
  EXPECT_DOUBLE_EQ(cx.FundValue[1], 340.0);
  // More than the last source fund holds: pro rata instead.
  WithdrawFromFunds(cx, 1, 1, 68.0);
  // 68 exceeds the 40 left in fund 4, so each fund gives 68 / 340, a fifth.
  EXPECT_DOUBLE_EQ(cx.FundValue[1], 272.0);
  EXPECT_DOUBLE_EQ(cx.FundBalance[3], 240.0);
}

}  // namespace
}  // namespace projtest
