/*
 * Tests how much is paid, from which funds, and how much tax is held back. Most tests build the
 * first event, set paymentsInYear() or paymentPerPeriod() by hand, and call one step: CalcPayment
 * turns yearly limits into one payment, MakePayment spreads it over the event's fund details, and
 * CalcTax finds the tax on it. The others run the whole projection with Calc(0) and read results.
 * The steps share the current event, so fund values left by one MakePayment are the starting point
 * of the next.
 */
#include <gtest/gtest.h>

#include "RRIFFixture.h"

namespace {

class Pay : public ::testing::Test {
 protected:
  void Build(const NRRIF::CRRIF& plan) {
    // Must come before the new engine is made: the old access works on the old engine, which the
    // next line destroys. This lets a test call Build in a loop.
    if (access) access->Release();
    engine = std::make_unique<Crrifcalc>(plan, SampleRates());
    access = std::make_unique<CrrifcalcTestAccess>(CrrifcalcTestAccess{*engine});
    access->SetUp();
  }
  void TearDown() override {
    if (access) access->Release();
  }
  CEvent& event() { return *access->current(); }
  // The current event moved into a later year.
  void LaterYear() { event().date = CJulian29(2029, 4, 1); }
  std::unique_ptr<Crrifcalc> engine;
  std::unique_ptr<CrrifcalcTestAccess> access;
};

}  // namespace

TEST_F(Pay, MinimumMonthlyInALaterYear) {
  Build(MakePlan());
  LaterYear();
  access->paymentsInYear() = 12;
  // The arguments are the minimum and maximum for the whole year; the result is for one payment,
  // here 12000 / 12.
  EXPECT_DOUBLE_EQ(access->CalcPayment(12000, 9999999), 1000);
}

TEST_F(Pay, LevelIncomeIsHeldBetweenMinimumAndMaximum) {
  NRRIF::CRRIF plan = MakePlan();
  plan.revenu = 2;
  plan.levelAmount = 1500;
  Build(plan);
  access->paymentsInYear() = 12;
  // The limits are compared per payment: 12000 / 12 = 1000 is below the level amount of 1500, and
  // 24000 / 12 = 2000 is above it.
  EXPECT_DOUBLE_EQ(access->CalcPayment(0, 12000), 1000);      // cut to the maximum
  EXPECT_DOUBLE_EQ(access->CalcPayment(24000, 99999), 2000);  // raised to the minimum
  EXPECT_DOUBLE_EQ(access->CalcPayment(0, 99999), 1500);
}

TEST_F(Pay, FirstYearMinimumIncomeFromThePremium) {
  NRRIF::CRRIF plan = MakePlan();  // age 70 on 31 December 2025: 1/20 of 100,000 = 5000.04
  Build(plan);
  access->paymentsInYear() = 9;
  // The year minimum passed in is 0, yet minimum income still pays in the first year: the amount
  // comes from the premium and the age, spread over nine payments.
  EXPECT_DOUBLE_EQ(access->CalcPayment(0, 9999999), 555.56);  // 5000.04 / 9
  access->input().prorateMin = true;
  // Prorating gives each payment one month's share, so the number of payments no longer matters.
  EXPECT_DOUBLE_EQ(access->CalcPayment(0, 9999999), 416.67);  // 5000.04 x 1 / 12
  access->input().levelAmount = 321;
  // A level amount, when given, replaces the calculated first-year income.
  EXPECT_DOUBLE_EQ(access->CalcPayment(0, 9999999), 321);
}

TEST_F(Pay, MaximumIncome) {
  NRRIF::CRRIF plan = MakePlan();
  plan.revenu = 1;
  plan.levelAmount = 250;
  Build(plan);
  access->paymentsInYear() = 12;
  EXPECT_DOUBLE_EQ(access->CalcPayment(0, 9999999), 250);  // the level amount in the first year
  LaterYear();
  // In later years the level amount is ignored and the year's maximum is divided: 9999999 / 12.
  EXPECT_DOUBLE_EQ(access->CalcPayment(0, 9999999), 833333.25);
}

TEST_F(Pay, IndexedIncomeRisesOnceAYearAfterTheFirstPaymentYear) {
  NRRIF::CRRIF plan = MakePlan();
  plan.revenu = 3;
  plan.levelAmount = 100;
  plan.annualIndex = 0.02;
  // At 71 the minimum is 7.38 %, about 62 a month on 10,000. With the usual 100,000 it would
  // exceed 100 and hide the indexing.
  plan.funds[0].initialValue = 10000;  // a minimum well below the income
  Crrifcalc c(plan, SampleRates());
  c.Calc(0);
  int seen = 0;
  for (const CEvent* e : c.results) {
    // Stops after 2027, the first year with the 2 % rise; a later year would rise again.
    if (!e->isPayment || e->date.GetYear() > 2027) continue;
    EXPECT_DOUBLE_EQ(e->paymentGross, e->date.GetYear() == 2026 ? 100 : 102) << e->date.GetYear();
    ++seen;
  }
  // Nine payments in 2026 and twelve in 2027. The count also keeps the test from passing when the
  // loop matches no event.
  EXPECT_EQ(seen, 9 + 12);
}

TEST_F(Pay, NoPaymentInAYearBeforeTheFirst) {
  NRRIF::CRRIF plan = MakePlan();
  plan.firstPaymentDate = CJulian29(2027, 6, 1);
  plan.revenu = 2;
  plan.levelAmount = 100;
  Build(plan);
  EXPECT_EQ(access->CalcNumberOfPayments(), 0);
  // With no payments in the year there is nothing to divide by, so the result is 0 in spite of the
  // level amount of 100.
  EXPECT_EQ(access->CalcPayment(0, 9999999), 0);
  Crrifcalc c(plan, SampleRates());
  c.Calc(0);
  for (const CEvent* e : c.results) {
    if (e->date.GetYear() == 2026) {
      EXPECT_FALSE(e->isPayment);
    }
  }
}

TEST_F(Pay, AnEventWithNothingToPayStillCounts) {
  NRRIF::CRRIF plan = MakePlan();
  plan.plan = NRRIF::EPlan_LIF;
  plan.fundSource = 5;  // no maximum in the first year
  plan.legislation = NRRIF::ELeg_NB;
  plan.revenu = 1;
  Crrifcalc c(plan, SampleRates());
  c.Calc(0);
  // results[0] is the start of the plan; the first payment date follows it.
  const CEvent* first = c.results[1];
  EXPECT_TRUE(first->isPayment);
  // The maximum of 0 makes the payment 0, but the event still counts as one of the year's
  // payments.
  EXPECT_EQ(first->nbPayments, 1);
  EXPECT_EQ(first->paymentGross, 0);
  EXPECT_EQ(first->paymentNet, 0);
  EXPECT_EQ(first->annualTax, 0);
}

TEST_F(Pay, EqualSharesOverThreeFunds) {
  NRRIF::CRRIF plan = MakePlan();
  plan.depletion = 2;
  plan.funds.clear();
  for (int id = 1; id <= 3; ++id) plan.funds.push_back(MakeFund(id, 5000, CJulian29(2030, 1, 1), 0.0, 0.0, 5));
  Build(plan);
  access->paymentPerPeriod() = 1000;
  access->MakePayment();
  // 1000 / 3 is 333.33 each, which leaves one cent; the first fund takes it so that the shares add
  // up to exactly 1000.
  EXPECT_DOUBLE_EQ(event().fundDetails[0]->payment, 333.34);
  EXPECT_DOUBLE_EQ(event().fundDetails[1]->payment, 333.33);
  EXPECT_DOUBLE_EQ(event().fundDetails[2]->payment, 333.33);
  EXPECT_DOUBLE_EQ(event().paymentGross, 1000);
}

TEST_F(Pay, EqualSharesLeaveTheDailyInterestAccountForLast) {
  NRRIF::CRRIF plan = MakePlan();
  plan.depletion = 2;
  plan.funds.clear();
  plan.funds.push_back(MakeFund(1, 300, CJulian29(2030, 1, 1), 0.0, 0.0, 5));
  // The last argument makes this fund the daily interest account, which equal shares pass over
  // while another fund has money.
  plan.funds.push_back(MakeFund(2, 5000, CJulian29(2030, 1, 1), 0.0, 0.0, 0, true));
  plan.funds.push_back(MakeFund(3, 5000, CJulian29(2030, 1, 1), 0.0, 0.0, 5));
  Build(plan);
  access->paymentPerPeriod() = 1000;
  access->MakePayment();  // 500 each from the two term funds; fund 1 has only 300, so a second round
  // The first round takes 300 and 500; the missing 200 comes from fund 3 in the second round,
  // which makes 700.
  EXPECT_DOUBLE_EQ(event().fundDetails[0]->payment, 300);
  EXPECT_EQ(event().fundDetails[1]->payment, 0);
  EXPECT_DOUBLE_EQ(event().fundDetails[2]->payment, 700);
  // Clears the payments so that the next call can be checked by itself. The values after payment
  // stay, so fund 1 remains empty.
  for (CFundDetail* d : event().fundDetails) d->payment = 0;
  access->MakePayment();  // only fund 3 (4300) and the account left: k = 1 without the account
  EXPECT_EQ(event().fundDetails[1]->payment, 0);
  EXPECT_DOUBLE_EQ(event().fundDetails[2]->payment, 1000);
  event().fundDetails[2]->valAftPay = 0;
  // nbFunds is set along with the emptied fund because the account may pay only when it is the
  // last fund with money.
  event().nbFunds = 1;
  for (CFundDetail* d : event().fundDetails) d->payment = 0;
  access->MakePayment();  // the account is the last fund with money
  EXPECT_DOUBLE_EQ(event().fundDetails[1]->payment, 1000);
}

TEST_F(Pay, EqualSharesWithOnlyTwoDailyInterestAccountsEnd) {
  NRRIF::CRRIF plan = MakePlan();
  plan.depletion = 2;
  plan.funds.clear();
  plan.funds.push_back(MakeFund(1, 5000, CJulian29(2030, 1, 1), 0.0, 0.0, 0, true));
  plan.funds.push_back(MakeFund(2, 5000, CJulian29(2030, 1, 1), 0.0, 0.0, 0, true));
  Build(plan);
  access->paymentPerPeriod() = 1000;
  // Both accounts are passed over, and with two funds left neither is the last, so a round takes
  // nothing. MakePayment has to notice this and stop.
  access->MakePayment();  // would repeat an empty round for ever
  EXPECT_EQ(event().paymentGross, 0);
}

TEST_F(Pay, PercentagesUnder100PercentThenFundOrder) {
  NRRIF::CRRIF plan = MakePlan();
  plan.depletion = 4;
  plan.funds.clear();
  plan.funds.push_back(MakeFund(1, 5000, CJulian29(2030, 1, 1), 0.0, 0.0, 5));
  plan.funds.push_back(MakeFund(2, 5000, CJulian29(2030, 1, 1), 0.0, 0.0, 5));
  plan.funds.push_back(MakeFund(3, 100, CJulian29(2030, 1, 1), 0.0, 0.0, 5));
  // Fund 3 gets no percentage here. Its depletion order of 1 would put it first if the rest were
  // taken by that order.
  plan.funds[0].depletionRate = 0.3;
  plan.funds[1].depletionRate = 0.2;
  plan.funds[0].depletionOrder = 3;
  plan.funds[1].depletionOrder = 2;
  plan.funds[2].depletionOrder = 1;
  Build(plan);
  access->paymentPerPeriod() = 1000;
  access->MakePayment();
  // 300 and 200 by percentage; the other 500 from the first percentage fund in order.
  EXPECT_DOUBLE_EQ(event().fundDetails[0]->payment, 800);
  // Fund 2 has the lower depletion order, yet the rest went to fund 1: while the percentage funds
  // have money, the list order decides, not depletionOrder.
  EXPECT_DOUBLE_EQ(event().fundDetails[1]->payment, 200);
  EXPECT_EQ(event().fundDetails[2]->payment, 0);
  // When a percentage fund empties, the rest comes from every fund in the fund order.
  event().fundDetails[1]->valAftPay = 150;
  for (CFundDetail* d : event().fundDetails) d->payment = 0;
  access->MakePayment();
  // Fund 1 gives 300 and fund 2 only 150 of its 200, so 550 is missing. Fund 3 gives its 100, fund
  // 2 is empty, and fund 1 gives the other 450.
  EXPECT_DOUBLE_EQ(event().fundDetails[1]->payment, 150);
  EXPECT_DOUBLE_EQ(event().fundDetails[2]->payment, 100);  // depletion order 1 first
  EXPECT_DOUBLE_EQ(event().fundDetails[0]->payment, 750);
  // Taking money by depletion order must not leave the details rearranged, since the checks here
  // find a fund by its position.
  EXPECT_EQ(event().fundDetails[0]->fund->id, 1);  // back in fund id order
}

TEST_F(Pay, FixedOrderAndLowestRateAndEarliestMaturity) {
  NRRIF::CRRIF plan = MakePlan();
  plan.funds.clear();
  plan.funds.push_back(MakeFund(1, 500, CJulian29(2029, 1, 1), 0.03, 0.03, 5));
  plan.funds.push_back(MakeFund(2, 500, CJulian29(2028, 1, 1), 0.04, 0.03, 5));
  plan.funds.push_back(MakeFund(3, 500, CJulian29(2027, 1, 1), 0.02, 0.03, 0, true));
  plan.funds[0].depletionOrder = 2;
  plan.funds[1].depletionOrder = 3;
  // Pairs a depletion code with the fund that must be emptied first. Under 0 that is fund 2,
  // although the account, fund 3, has the earlier date. Under 1 it is fund 1, ahead of fund 2 by
  // depletionOrder. Under 3 it is fund 3, which has the lowest rate.
  struct Case {
    int depletion;
    int first;
  } cases[] = {{0, 2}, {1, 1}, {3, 3}};
  for (const Case& c : cases) {
    plan.depletion = c.depletion;
    Build(plan);
    // 600 is more than one fund holds, so the first fund is emptied and a second one must give
    // 100.
    access->paymentPerPeriod() = 600;
    access->MakePayment();
    for (const CFundDetail* d : event().fundDetails)
      EXPECT_DOUBLE_EQ(d->payment, d->fund->id == c.first ? 500 : (d->payment > 0 ? 100 : 0)) << c.depletion;
    // The emptied fund no longer counts, and the one that gave 100 still does.
    EXPECT_EQ(event().nbFunds, 2);
  }
}

TEST_F(Pay, TaxOnThePartAboveTheMinimum) {
  NRRIF::CRRIF plan = MakePlan();
  plan.taxLegislation = NRRIF::ELeg_ON;
  Build(plan);
  LaterYear();
  access->paymentsInYear() = 12;
  event().minimum = 6000;
  // CalcTax picks the bracket from this amount times the payments in the year; its argument is the
  // amount that is taxed.
  access->paymentPerPeriod() = 1000;
  // 500 above the minimum's 500 a month; the year's excess 6000 is in the 20 % bracket.
  EXPECT_DOUBLE_EQ(access->CalcTax(1000), 100);
  access->input().taxMin = true;  // the whole payment, bracket by the whole 12000
  EXPECT_DOUBLE_EQ(access->CalcTax(1000), 200);
}

TEST_F(Pay, QuebecTaxesAtBothRatesUnlessTheClientsRateIsHigher) {
  NRRIF::CRRIF plan = MakePlan();
  plan.taxLegislation = NRRIF::ELeg_QC;
  plan.taxMin = true;
  Build(plan);
  access->paymentsInYear() = 1;
  access->paymentPerPeriod() = 1000;
  // Outside Quebec one bracket rate applies; here the two are added, so 1000 is taxed at 20 %.
  EXPECT_DOUBLE_EQ(access->CalcTax(1000), 200);  // 5 % + 15 %
  access->input().taxClient = 0.40;
  // The client's rate replaces the sum of the two and is not added to it, which would give 600.
  EXPECT_DOUBLE_EQ(access->CalcTax(1000), 400);
  // Brackets of 0.10 and 0.20 against a client rate of 0.40: 0.40 alone.
  access->taxInfo().brackets = {{0, 1e9, 0.10, 0.20}};
  EXPECT_DOUBLE_EQ(access->CalcTax(1000), 400);
}

TEST_F(Pay, AnAmountBetweenBracketsTakesTheUpperOneAndAboveTheLastTheLast) {
  NRRIF::CRRIF plan = MakePlan();
  // Taxing the whole payment keeps the minimum out of the numbers, so the tax shows the bracket's
  // rate directly.
  plan.taxMin = true;
  Build(plan);
  access->taxInfo().brackets = {{0, 5000, 0.10, 0}, {5000.01, 15000, 0.20, 0}};
  // With one payment a year, paymentPerPeriod() is itself the yearly amount that is looked up.
  access->paymentsInYear() = 1;
  access->paymentPerPeriod() = 5000.005;  // in the cent between the brackets
  EXPECT_DOUBLE_EQ(access->CalcTax(100), 20);
  access->paymentPerPeriod() = 5000;
  // The upper end belongs to its bracket: exactly 5000 is still taxed at 10 %.
  EXPECT_DOUBLE_EQ(access->CalcTax(100), 10);
  access->paymentPerPeriod() = 90000;  // above the last
  EXPECT_DOUBLE_EQ(access->CalcTax(100), 20);
  access->taxInfo().brackets.clear();
  // Without brackets there is no last one to fall back on, so CalcTax throws.
  EXPECT_THROW(access->CalcTax(100), const char*);
}
