/*
 * Checks the steps of a policy month one at a time: premium, month-end lapse check, interest and
 * policy loan, then the bonus of a year. The tests write context fields directly, call a step and
 * read back what it left in the same context. Fund slots 0 and 1 are the side funds, slot 2 the
 * one investment fund. The last test runs the charges and the interest with and without values
 * computed once for the year, and compares the results bit by bit.
 */
#include "MonthLoop.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "ANNLOOP.h"
#include "CoverageCharges.h"
#include "ProjectionFixture.h"
#include "RiderAmounts.h"

namespace projtest {
namespace {

// cx refers into e, so e must be declared first. GoogleTest builds a new fixture for each test,
// but state carries over between the calls inside one.
struct Months : ::testing::Test {
  Engine e;
  UlContext& cx = e.cx;
  void SetUp() override {
    e.Policy(30);
    e.Coverage(1, 40, 100000.0, 2, 1.2);
    e.Funds(0.0, {{1.0, 0.0}});
    cx.CurrentYear = 2;
  }
};

TEST_F(Months, PremiumSplitBetweenTheSideFundsAndTheLimit) {
  struct Case {
    double limit, slot0, slot1, payment;
    double deposit, counted, slot0After, slot1After;
  };
  cx.NetLoadFactor = 0.9;
  // Money is conserved in each row: slot 0, slot 1 and the payment add up to counted plus slot 0
  // afterwards. Row two fills its limit of 100 with 30 from slot 1 and 70 loaded, so the deposit
  // is 30 + 63 = 93 and slot 0 ends at 50 + 100 - 70 = 80.
  for (Case c : {Case{50, 0, 30, 100, 30 + 20 * 0.9, 50, 80, 0},      // slot 1 unloaded, 20 of the premium
                 Case{100, 50, 30, 100, 30 + 70 * 0.9, 100, 80, 0},    // then slot 0, loaded
                 Case{0, 10, 0, 100, 0, 0, 110, 0},                     // no room: all to slot 0
                 Case{1000, 0, 0, 100, 90, 100, 0, 0}}) {
    cx.PremiumLimitOfYear[2] = c.limit;
    // The step adds what it counts to this field, so without the reset a later case would find
    // less room under its limit.
    cx.PremiumsTowardLimit[2] = 0.0;
    cx.FundBalance[0] = c.slot0;
    cx.FundBalance[1] = c.slot1;
    cx.LumpSumDeposit[2] = 0.0;
    cx.PlannedPremium[2] = c.payment;
    const MonthPremium p = MonthlyPremium(cx, 2, 1, ModalPremium(cx, 2));
    EXPECT_NEAR(p.deposit, c.deposit, 1e-9) << c.limit;
    EXPECT_DOUBLE_EQ(p.counted, c.counted) << c.limit;
    EXPECT_DOUBLE_EQ(cx.FundBalance[0], c.slot0After) << c.limit;
    EXPECT_DOUBLE_EQ(cx.FundBalance[1], c.slot1After) << c.limit;
    EXPECT_DOUBLE_EQ(cx.PremiumsTowardLimit[2], c.counted);
  }
  // Not cleared in the loop, so it sums the four payments of 100; the part parked in slot 0 is
  // paid even though it does not count toward the limit.
  EXPECT_DOUBLE_EQ(cx.PremiumsPaid[2], 400.0);
}

TEST_F(Months, ModalPremiumsOnlyInPaymentMonths) {
  cx.PremiumModeCount = 4;
  for (int m : {1, 4, 7, 10}) cx.PaymentMonth[m] = 1;
  cx.PremiumLimitOfYear[2] = 1e9;
  cx.PlannedPremium[2] = 1200.0;
  cx.LumpSumDeposit[2] = 500.0;
  double paid[13] = {};
  for (int m = 1; m <= 12; ++m) paid[m] = MonthlyPremium(cx, 2, m, ModalPremium(cx, 2)).counted;
  EXPECT_DOUBLE_EQ(paid[1], 800.0);  // the lump sum with the first modal premium
  EXPECT_DOUBLE_EQ(paid[2], 0.0);
  EXPECT_DOUBLE_EQ(paid[4], 300.0);
  EXPECT_DOUBLE_EQ(paid[12], 0.0);
  EXPECT_DOUBLE_EQ(cx.PremiumsPaid[2], 1700.0);
  cx.Lapsed = 1;  // a lapsed policy pays nothing more
  EXPECT_DOUBLE_EQ(MonthlyPremium(cx, 2, 7, 300.0).counted, 0.0);
}

TEST_F(Months, ConceptSixTruncatesTheModalPremium) {
  cx.PremiumModeCount = 12;
  cx.PlannedPremium[2] = 1200.06;  // 100.005 a month
  EXPECT_DOUBLE_EQ(ModalPremium(cx, 2), 100.01);
  // The amount sits on half a cent: rounding gives 100.01, while this code drops the fraction and
  // gives 100.00.
  cx.ConceptCode = 6;
  EXPECT_DOUBLE_EQ(ModalPremium(cx, 2), 100.0);
}

TEST_F(Months, LapseKeepsThePremiumsPaidUpToTheMonth) {
  cx.PremiumModeCount = 4;
  cx.PlannedPremium[2] = 1200.0;
  cx.AccountValue[2] = -5.0;
  cx.FundBalance[2] = -5.0;
  MonthEndCheck(cx, 4, 300.0, 2);
  EXPECT_TRUE(cx.Lapsed);
  // Quarterly payments are 12 / 4 = 3 months apart, so by month 4 two of 300 are due, and 600
  // replaces the planned 1,200.
  EXPECT_DOUBLE_EQ(cx.PlannedPremium[2], 600.0);  // ceil(4 / 3) modal premiums
  EXPECT_EQ(cx.LapseYear, 2);
  EXPECT_EQ(cx.FirstLapseYear, 2);
  EXPECT_DOUBLE_EQ(cx.AccountValue[2], 0.0);
  EXPECT_DOUBLE_EQ(cx.FundBalance[2], 0.0);
  EXPECT_DOUBLE_EQ(cx.SurrenderValue[2], 0.0);
}

TEST_F(Months, YearOneDoesNotLapse) {
  cx.AccountValue[1] = -5.0;
  MonthEndCheck(cx, 3, 100.0, 1);
  EXPECT_FALSE(cx.Lapsed);
  EXPECT_DOUBLE_EQ(cx.AccountValue[1], 0.0);
  cx.AccountValue[1] = -5.0;  // unless a loan exceeds the value
  cx.LoanBalance[1] = 100.0;
  MonthEndCheck(cx, 3, 100.0, 1);
  EXPECT_TRUE(cx.Lapsed);
}

TEST_F(Months, InterestOnTheSideFundsAndTheInvestmentAccounts) {
  cx.FundSlots[0]->FundMonthRate[2] = 0.01;
  cx.FundSlots[1]->FundMonthRate[2] = 0.02;
  cx.FundSlots[2]->FundMonthRate[2] = 0.005;
  cx.FundBalance[0] = 100.0;
  cx.FundBalance[1] = 50.0;
  cx.FundBalance[2] = 1001.0;
  double interest = 0.0;
  CreditMonthlyInterest(cx, 2, interest);
  EXPECT_DOUBLE_EQ(cx.FundBalance[0], 101.0);
  EXPECT_DOUBLE_EQ(cx.FundBalance[1], 51.0);
  EXPECT_DOUBLE_EQ(cx.FundBalance[2], 1006.01);  // round2(5.005)
  // The caller's sum gets the investment fund's rounded 5.01; the side funds' 1.00 + 1.00 goes to
  // SideFundInterest instead.
  EXPECT_DOUBLE_EQ(interest, 5.01);
  EXPECT_DOUBLE_EQ(cx.SideFundInterest, 2.0);
  EXPECT_DOUBLE_EQ(cx.AccountValue[2], 1006.01);
  cx.Lapsed = 1;
  CreditMonthlyInterest(cx, 2, interest);
  EXPECT_DOUBLE_EQ(cx.FundBalance[2], 1006.01);
}

TEST_F(Months, LoanByItsOption) {
  struct Case {
    int option;
    double request, base, want;
  };
  cx.FundValue[2] = 9000.0;
  cx.LoanBalance[2] = 1000.0;  // v = 10,000
  // Option 1 asks for an amount, cut to 0.9 v less the debt: 9,000 - 1,000 = 8,000. Option 2 asks
  // for a share of v, debt included: 2,500 - 1,000 = 1,500. Option 3 with a base of 4,900 gives
  // 5,100 / 1.02 = 5,000, less the debt 4,000. Option 0 lends nothing.
  for (Case c : {Case{1, 5000.0, 0.0, 5000.0}, {1, 9000.0, 0.0, 8000.0}, {2, 0.25, 0.0, 1500.0},
                 {3, 0.0, 310.0, 8000.0},  // (v - base) / 1.02 v = 0.95: 0.9 v less the debt
                 {3, 0.0, 4900.0, 4000.0}, {0, 5000.0, 0.0, 0.0}}) {
    cx.LoanCode[2] = c.option;
    cx.LoanRequest[2] = c.request;
    EXPECT_DOUBLE_EQ(NewLoanAmount(cx, c.base, 2), c.want) << c.option << " " << c.request;
  }
}

TEST_F(Months, ARepaymentAboveTheDebtRepaysTheDebt) {
  cx.LoansZiruruvited = 1;
  cx.LoanBalance[1] = cx.LoanAccount[1] = 500.0;
  cx.FundBalance[2] = 2000.0;
  cx.LoanTier[0].integer = 2;
  cx.LoanTier[0].amount = 800.0;
  PolicyLoanStep(cx, 0.0, 2);
  // The 800 asked for is cut to the debt of 500, which goes back to the fund and is added to the
  // cost basis.
  EXPECT_DOUBLE_EQ(cx.LoanRepayment[2], 500.0);
  EXPECT_DOUBLE_EQ(cx.LoanBalance[2], 0.0);
  EXPECT_DOUBLE_EQ(cx.LoanAccount[2], 0.0);
  EXPECT_DOUBLE_EQ(cx.FundBalance[2], 2500.0);
  EXPECT_DOUBLE_EQ(cx.NetLoan[2], -500.0);
  EXPECT_DOUBLE_EQ(ZT_LAWC_GrabACB(cx.TaxLayers), 500.0);
}

TEST_F(Months, NewLoanMovesValueIntoTheLoanAccount) {
  cx.LoansZiruruvited = 1;
  cx.FundBalance[2] = 10000.0;
  // The loan limit is taken from FundValue, so the totals must follow the slot balance before the
  // step; a value of zero would leave nothing to lend.
  UpdateFundTotals(2, cx);
  cx.LoanCode[2] = 1;
  cx.LoanRequest[2] = 3000.0;
  PolicyLoanStep(cx, 0.0, 2);
  EXPECT_DOUBLE_EQ(cx.LoanBalance[2], 3000.0);
  EXPECT_DOUBLE_EQ(cx.LoanAccount[2], 3000.0);
  EXPECT_DOUBLE_EQ(cx.FundBalance[2], 7000.0);
  EXPECT_DOUBLE_EQ(cx.AccountValue[2], 7000.0);
  EXPECT_DOUBLE_EQ(cx.NetPremiumsPaid, -3000.0);
  LoanYearTotals(cx, 2);
  EXPECT_DOUBLE_EQ(cx.LoanProceeds[2], 3000.0);
  EXPECT_DOUBLE_EQ(cx.CumulativeLoan[2], 3000.0);
}

struct Bonus : Months {
  void SetUp() override {
    Months::SetUp();
    // Tier t pays t percent: tiers 1 and 2 from year 2, tier 3 from year 5. Tiers 2 and 3 also
    // require net premiums of the charge sum plus 5 times the target sum; tier 1 has no such
    // multiple.
    for (int t = 1; t <= 3; ++t) cx.BonusPercent[t] = t;  // percent
    cx.BonusYear[1] = 2;
    cx.BonusYear[2] = 2;
    cx.BonusYear[3] = 5;
    cx.BonusQualifierAnnual[2] = cx.BonusQualifierAnnual[3] = 5.0;
    cx.BonusForfeitCount = 4;
    cx.CoverageCount = 1;
    cx.CoverageInForce[1] = 1;
    RebuildInForceList(cx);
    for (int y = 0; y < kYears; ++y) {
      cx.AccountValue[y] = 10000.0;
      cx.BonusChargeSum[y] = 2000.0;
      cx.BonusTargetSum[y] = 1000.0;
    }
    cx.NetPremiumsPaid = 7000.0;
  }
  double At(int y) {
    cx.CurrentYear = y;
    return YearBonusAmount(cx, y);
  }
};

TEST_F(Bonus, TiersByYearAndQualification) {
  EXPECT_DOUBLE_EQ(At(1), 0.0);    // before the first tier's year
  EXPECT_DOUBLE_EQ(At(3), 300.0);  // tiers 1 and 2: 7,000 + 0.015 against 2,000 + 5 x 1,000
  // One below the 7,000 needed, more than the 0.015 margin can cover, so tier 1's 1 percent of
  // 10,000 remains.
  cx.NetPremiumsPaid = 6999.0;     // tier 2 not qualified
  EXPECT_DOUBLE_EQ(At(3), 100.0);
  EXPECT_DOUBLE_EQ(At(6), 100.0);  // tier 3 unqualified too
  cx.NetPremiumsPaid = 7000.0;
  EXPECT_DOUBLE_EQ(At(6), 600.0);
  EXPECT_DOUBLE_EQ(cx.BonusRateOfYear, 0.06);
}

TEST_F(Bonus, QualifiedTiersStayDueFromTheTenthYear) {
  EXPECT_DOUBLE_EQ(At(10), 600.0);
  // In year 6 a shortfall costs tiers 2 and 3 their percents, as the test above shows; in year 11
  // the full 6 percent is still paid.
  cx.NetPremiumsPaid = 0.0;
  EXPECT_DOUBLE_EQ(At(11), 600.0);
}

TEST_F(Bonus, LevelCoverageEarnsNoTierPercentsAndForfeits) {
  cx.CoverageRateKind[1] = 1;
  EXPECT_DOUBLE_EQ(At(3), 0.0);
  EXPECT_FALSE(cx.BonusForfeited);  // not before the forfeiture count
  EXPECT_DOUBLE_EQ(At(4), 0.0);
  EXPECT_TRUE(cx.BonusForfeited);
  cx.LoanProgram = 1;  // the program's percents are paid whatever the kind
  EXPECT_DOUBLE_EQ(At(3), 300.0);
}

TEST_F(Bonus, ConvertedTermCoverageStopsTheTierPercents) {
  cx.CoverageTermYears[1] = 5;
  EXPECT_DOUBLE_EQ(At(4), 300.0);
  // Tier 3 starts this year, so 6 percent would be due; reaching the 5 term years stops all tiers.
  EXPECT_DOUBLE_EQ(At(5), 0.0);
}


// Equal bits are stricter than EXPECT_DOUBLE_EQ, which allows 4 units in the last place and takes
// +0 and -0 as equal.
uint64_t Bits(double x) { return std::bit_cast<uint64_t>(x); }

// The charges the months of a year share give every month what its own walks gave, to the bit: each coverage's
// cost of insurance under each death-benefit option, the waiver charges on the premium base, the surrender
// charge and the fund interest (an empty side account included).
TEST_F(Months, TheYearsSharedChargesAreThoseOfEachMonth) {
  e.Coverage(2, 35, 50000.0, 2, 0.8);
  cx.CoverageFee[0] = 5.0;
  cx.CoverageFee[1] = 2.0;
  cx.CoverageFee[2] = 1.25;
  ResetProjection(cx);
  cx.CoverageFlatExtra[1][2] = 2.5;
  cx.SurrenderChargeYears = 10;
  cx.SurrenderChargePercent[2] = 80.0;
  cx.SurrenderChargeBase[1][1] = 1234.0;
  auto waiver = [&](int subKind, int person, double percentage, double rate) {
    WaiverRider& w = e.AddWaiver();
    w.subKind = subKind;
    w.person = person;
    w.years = 10;
    w.percentage = percentage;
    for (double& r : w.rates) r = rate;
  };
  waiver(0, 1, 1.5, 4.0);  // on the whole policy
  waiver(1, 2, 1.0, 3.0);  // on the second insured's coverage
  waiver(3, 1, 1.0, 9.0);  // not on the premium base
  for (int option : {1, 2, 4}) {
    cx.DeathBenefitOption[2] = option;
    const YearCharges shared = YearChargesOf(cx, 2, true);
    EXPECT_EQ(shared.waiverCount, 2);
    EXPECT_EQ(Bits(shared.surrenderCharge), Bits(SurrenderCharge(cx, 2)));
    for (double gross : {0.0, 20000.0, 180000.0}) {
      SCOPED_TRACE(testing::Message() << "option " << option << ", account " << gross);
      cx.GrossAccountValue[2] = gross;
      cx.NetPremiumsPaid = 30000.0;
      for (int c : {1, 2}) {
        double flat = 0.0, coi = 0.0, sharedFlat = 0.0, sharedCoi = 0.0;
        const double own = CoverageCoiCharge(cx, c, 2, &flat, &coi, true);
        EXPECT_EQ(Bits(CoverageCoiChargeOf(cx, 2, shared.coverage[c], &sharedFlat, &sharedCoi, true)), Bits(own));
        EXPECT_EQ(Bits(sharedFlat), Bits(flat));
        EXPECT_EQ(Bits(sharedCoi), Bits(coi));
        cx.YearCoiCharges[c][2] = own;
        if (option == 4 && gross == 20000.0 && c == 1) {
          // 100 units at 0.1 a month with the flat extra, and the premiums above the account's share (100 of
          // the 150 units in force) at the flat extra alone.
          const double share = 20000.0 * 100.0 / 150.0;
          // The share is 13,333.33, so 16,666.67 of premiums lie above it: 30.83 + 3.47 is about
          // 34.31.
          EXPECT_NEAR(own, 100.0 * (2.5 / 12.0 + 0.1) + (30000.0 - share) * 0.001 * (2.5 / 12.0), 1e-9);
        }
      }
      cx.YearChargeTotal = 10.0;
      const double charges = AnnualBenefitChargesOf(cx, 2, true, 3);
      const double total = cx.YearChargeTotal;
      // The call adds to this total, so both runs must start from the same 10 to match to the bit.
      cx.YearChargeTotal = 10.0;
      EXPECT_EQ(Bits(AnnualBenefitChargesOf(cx, 2, true, 3, &shared)), Bits(charges));
      EXPECT_EQ(Bits(cx.YearChargeTotal), Bits(total));
      EXPECT_GT(charges, 0.0);
    }
  }
  // The interest, with the year's rates and with each slot's own.
  for (int f = 0; f < 3; ++f) cx.FundSlots[f]->FundMonthRate[2] = 0.004 + 0.001 * f;
  const YearCharges shared = YearChargesOf(cx, 2, true);
  // -0.0 compares equal to 0.0, so the sign check below also runs for it and requires the month to
  // turn -0 into +0.
  for (double side : {0.0, -0.0, 123.45}) {
    const double start[3] = {side, 0.0, 5000.0};
    double interest = 0.0, sharedInterest = 0.0, own[3], fromShared[3];
    std::memcpy(cx.FundBalance, start, sizeof start);
    CreditMonthlyInterest(cx, 2, interest);
    std::memcpy(own, cx.FundBalance, sizeof own);
    const double sideInterest = cx.SideFundInterest;
    std::memcpy(cx.FundBalance, start, sizeof start);
    cx.SideFundInterest = 0.0;
    CreditMonthlyInterest(cx, 2, sharedInterest, shared.fundMonthRate);
    std::memcpy(fromShared, cx.FundBalance, sizeof fromShared);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(Bits(fromShared[f]), Bits(own[f])) << side << " slot " << f;
    if (side == 0.0) {
      EXPECT_EQ(Bits(fromShared[0]), Bits(0.0)) << "an empty account is +0 after its month";
    }
    EXPECT_EQ(Bits(sharedInterest), Bits(interest));
    EXPECT_EQ(Bits(cx.SideFundInterest), Bits(sideInterest));
    cx.SideFundInterest = 0.0;
  }
}

}  // namespace
}  // namespace projtest
