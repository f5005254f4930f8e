/*
 * Runs whole projections on small plans and checks the events that Calc leaves in results. The
 * tests start from MakePlan, change the fields that matter, build a Crrifcalc on the sample rates
 * and call Calc with a rate shift. They then read events by position or, through At, by date. One
 * event can be a year end, a payment and a maturity at once, and its figures build on the events
 * before it. Engine faults arrive as thrown const char* texts, which RunFails turns into strings
 * for comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "RRIFFixture.h"

namespace {

// Runs the plan on an engine of its own and returns the text it throws. The copy into a
// std::string makes EXPECT_EQ compare characters, not pointers. A run that succeeds gives a marker
// text, so a missing fault shows up as a readable mismatch.
std::string RunFails(NRRIF::CRRIF plan, double shift = 0) {
  Crrifcalc engine(plan, SampleRates());
  try {
    engine.Calc(shift);
  } catch (const char* text) {
    return text;
  }
  return "(nothing thrown)";
}

// Finds the first event on the date, or nullptr when there is none. The pointer is the one held in
// results, so it is for use before ClearResults or another run.
const CEvent* At(const Crrifcalc& c, int y, int m, int d) {
  for (const CEvent* e : c.results)
    if (e->date == CJulian29(y, m, d)) return e;
  return nullptr;
}

}  // namespace

// With a start on 31 December the first event is itself the year end, so the minimum for 2026 is
// set before any payment. The next event carries it.
TEST(Projection, StartOnDecember31IsAYearEnd) {
  NRRIF::CRRIF plan = MakePlan();
  plan.vuvedezaviduDate = CJulian29(2025, 12, 31);
  plan.firstPaymentDate = CJulian29(2026, 1, 31);
  Crrifcalc c(plan, SampleRates());
  c.Calc(0);
  ASSERT_GE(c.results.size(), 3u);
  const CEvent* first = c.results[0];
  EXPECT_TRUE(first->isEOY);
  EXPECT_FALSE(first->isPayment);
  EXPECT_EQ(first->minimum, 0);  // the ending year's
  // The age is the one on 1 January of the event's year: born 15 June 1955, the owner was still 69
  // on 1 January 2025, though 70 on the event's own date.
  EXPECT_EQ(first->age, 69);
  const CEvent* second = c.results[1];
  EXPECT_EQ(second->date, CJulian29(2026, 1, 31));
  EXPECT_EQ(second->age, 70);
  EXPECT_EQ(second->ageMinMax, 70);
  // The coming year's minimum at the age reached in 2025, 70: 1/20 of 100,000 is 5000, r12 5000.04.
  EXPECT_DOUBLE_EQ(second->minimum, 5000.04);
  EXPECT_DOUBLE_EQ(second->paymentGross, 416.67);  // 5000.04 / 12 rounded down
}

// When the first payment falls on the start date, the start event makes it and no second event is
// added for that day. The value goes from 100,000 to 99,500 and the next event is a month later.
TEST(Projection, FirstPaymentOnTheStartDate) {
  NRRIF::CRRIF plan = MakePlan();
  plan.revenu = 2;
  plan.levelAmount = 500;
  plan.firstPaymentDate = plan.vuvedezaviduDate;
  Crrifcalc c(plan, SampleRates());
  c.Calc(0);
  const CEvent* first = c.results[0];
  EXPECT_TRUE(first->isPayment);
  EXPECT_EQ(first->nbPayments, 1);
  EXPECT_DOUBLE_EQ(first->paymentGross, 500);
  EXPECT_DOUBLE_EQ(first->valAftPay, 99500);
  EXPECT_EQ(c.results[1]->date, CJulian29(2026, 4, 1));
}

// Year end, payment and maturity meet on 31 December 2026 and must give one event with all three
// flags, not three events.
TEST(Projection, MaturityOnADecember31PaymentDate) {
  NRRIF::CRRIF plan = MakePlan();
  plan.vuvedezaviduDate = CJulian29(2026, 9, 30);
  plan.firstPaymentDate = CJulian29(2026, 10, 31);
  plan.revenu = 2;
  plan.levelAmount = 100;
  plan.funds[0].initialMaturity = CJulian29(2026, 12, 31);
  plan.funds[0].termYears = 1;
  plan.funds[0].ultimateRate = 0.06;
  Crrifcalc c(plan, SampleRates());
  c.Calc(0);
  const CEvent* e = At(c, 2026, 12, 31);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->isEOY && e->isPayment && e->isMaturity);
  // Monthly dates from 31 October go to 30 November and back to 31 December. Stepping from the
  // shortened November date would give 30 December and lose the month end.
  EXPECT_EQ(At(c, 2026, 11, 30)->date.GetJulian() + 31, e->date.GetJulian());
  const CFundDetail* d = e->fundDetails[0];
  // The event shows the fund after its renewal: the maturity just reached moves to
  // previousMaturity, the new one is a year later, and the rate is already the ultimate rate.
  EXPECT_EQ(d->previousMaturity, CJulian29(2026, 12, 31));
  EXPECT_EQ(d->maturity, CJulian29(2027, 12, 31));
  EXPECT_DOUBLE_EQ(d->rate, 0.06);
  // The year-end minimum is taken on the value before the payment, at the age reached in 2026 (71).
  const CEvent* next = c.results[std::find(c.results.begin(), c.results.end(), e) - c.results.begin() + 1];
  // Adding 0.06 before the floor rounds to the nearest multiple of 0.12, so that a twelfth is a
  // whole number of cents: 5000 / 0.12 is 41666.67, which goes to 41667 and gives 5000.04. The
  // 1e-8 keeps a value lying on the half from falling below it through floating-point error.
  EXPECT_DOUBLE_EQ(next->minimum, std::floor((0.0738 * e->valBefPay + 0.06 + 1e-8) / 0.12) * 0.12);
  EXPECT_DOUBLE_EQ(e->valAftPay, e->valBefPay - 100);
}

// The maturity lies one day beyond the last date. Annual payments of 10 are far below the interest
// on 100,000, so the fund lasts and the run ends by age, at a year end.
TEST(Projection, MaturityAfterTheLastDateMakesNoEvent) {
  NRRIF::CRRIF plan = MakePlan();
  plan.funds[0].initialMaturity = CJulian29(2056, 1, 1);  // after 31 December 2055 (born 1955, last age 100)
  plan.revenu = 2;
  plan.levelAmount = 10;
  plan.frequency = NRRIF::EFreq_Annual;
  Crrifcalc c(plan, SampleRates());
  c.Calc(0);
  const CEvent* last = c.results.back();
  EXPECT_EQ(last->date, CJulian29(2055, 12, 31));
  EXPECT_TRUE(last->isEOY);
  for (const CEvent* e : c.results) EXPECT_FALSE(e->isMaturity);
}

// At 4 % the fund holds about 100,334 at the first payment, then 73,147, 44,873 and 15,468. The
// fourth payment, in 2029, can't reach 30,000, so it pays what is left and closes the run long
// before the last age.
TEST(Projection, RunEndsWhenTheLastFundEmpties) {
  NRRIF::CRRIF plan = MakePlan();
  plan.revenu = 2;
  plan.levelAmount = 30000;
  plan.frequency = NRRIF::EFreq_Annual;
  Crrifcalc c(plan, SampleRates());
  c.Calc(0);
  const CEvent* last = c.results.back();
  EXPECT_EQ(last->nbFunds, 0);
  EXPECT_EQ(last->valAftPay, 0);
  EXPECT_EQ(last->date, CJulian29(2029, 4, 1));
  EXPECT_TRUE(last->isPayment);
  EXPECT_LT(last->paymentGross, 30000);
  EXPECT_TRUE(last->fundDetails[0]->isEarlyDepletion);  // before 2031/03/01 + 5 years
}

// A shift of -0.01 would turn 0.005 and 0.008 into negative rates. Both the initial rate and the
// renewal rate stop at 0, so the fund earns nothing and the gain stays 0.
TEST(Projection, RatesBelowTheShiftBecomeZero) {
  NRRIF::CRRIF plan = MakePlan();
  plan.funds[0].initialRate = 0.005;
  plan.funds[0].ultimateRate = 0.008;
  plan.funds[0].initialMaturity = CJulian29(2027, 3, 1);
  Crrifcalc c(plan, SampleRates());
  c.Calc(-0.01);
  EXPECT_EQ(c.results[0]->fundDetails[0]->rate, 0);
  const CEvent* renewal = At(c, 2027, 3, 1);
  ASSERT_NE(renewal, nullptr);
  EXPECT_TRUE(renewal->isMaturity);
  EXPECT_EQ(renewal->fundDetails[0]->rate, 0);
  EXPECT_EQ(renewal->gain, 0);
  // The second run on the same engine must start from the plan's own rates: 0.005 + 0.01 is 0.015
  // and 0.008 + 0.01 is 0.018. Shifted or zeroed rates written back into the plan would give other
  // figures here.
  c.ClearResults();
  EXPECT_TRUE(c.results.empty());
  c.Calc(0.01);
  EXPECT_DOUBLE_EQ(c.results[0]->fundDetails[0]->rate, 0.015);
  EXPECT_DOUBLE_EQ(At(c, 2027, 3, 1)->fundDetails[0]->rate, 0.018);
}

// The first payment is put off to 2030, so in 2027 the values change through interest alone. Over
// 182 days at 2 %, simple interest takes 10,000 to 10,099.73, while compounding would give
// 10,098.74, a gap the check can see.
TEST(Projection, GrowthSimpleForDailyInterestCompoundOtherwise) {
  NRRIF::CRRIF plan = MakePlan();
  plan.vuvedezaviduDate = CJulian29(2027, 1, 1);
  plan.firstPaymentDate = CJulian29(2030, 1, 1);
  plan.funds.clear();
  plan.funds.push_back(MakeFund(1, 10000, CJulian29(2030, 1, 1), 0.02, 0.02, 3));
  plan.funds.push_back(MakeFund(2, 10000, CJulian29(2027, 7, 2), 0.02, 0.02, 0, true));  // 182 days
  Crrifcalc c(plan, SampleRates());
  c.Calc(0);
  const CEvent* mid = At(c, 2027, 7, 2);
  ASSERT_NE(mid, nullptr);
  EXPECT_DOUBLE_EQ(mid->fundDetails[1]->valBefPay, 10000 * (1 + 182 * 0.02 / 365));
  const CEvent* year = At(c, 2027, 12, 31);
  // 31 December is 364 days after the start. The July event lies in between, so the growth may be
  // multiplied in two steps, hence a tolerance instead of exact equality.
  double termAt364 = 10000 * std::pow(1.02, 364.0 / 365);
  EXPECT_NEAR(year->fundDetails[0]->valBefPay, termAt364, 1e-7);
  const CEvent* next = At(c, 2028, 1, 1);  // none: nothing happens then
  EXPECT_EQ(next, nullptr);
}

// The first calendar year has both gains equal. On 1 January the total gain runs on, while the
// annual gain, the payment count and the annual gross start again with that day's payment.
TEST(Projection, GainCarriesAcrossYearsAnnualGainRestarts) {
  NRRIF::CRRIF plan = MakePlan();
  Crrifcalc c(plan, SampleRates());
  c.Calc(0);
  const CEvent* dec = At(c, 2026, 12, 31);
  const CEvent* jan = At(c, 2027, 1, 1);
  ASSERT_TRUE(dec && jan);
  EXPECT_DOUBLE_EQ(dec->gain, dec->annualGain);
  EXPECT_GT(jan->gain, dec->gain);
  EXPECT_NEAR(jan->annualGain, jan->gain - dec->gain, 1e-9);
  EXPECT_EQ(jan->nbPayments, 1);
  EXPECT_DOUBLE_EQ(jan->annualGross, jan->paymentGross);
  EXPECT_EQ(jan->age, 71);
  EXPECT_EQ(dec->age, 70);
}

// Three ages with different reference days: age on 1 January of the event's year, ageAtYearStart
// on the day before, and ageMinMax, also on the day before but taken from the spouse when
// useSpouseAge is set. Birthdays on 1 January and 31 December show a shift of one day in any of
// them.
TEST(Projection, AgesOnJanuary1AndTheYearBefore) {
  NRRIF::CRRIF plan = MakePlan();
  plan.ownerDOB = CJulian29(1956, 1, 1);
  plan.useSpouseAge = true;
  plan.spouseDOB = CJulian29(1960, 12, 31);
  Crrifcalc c(plan, SampleRates());
  c.Calc(0);
  EXPECT_EQ(c.results[0]->age, 70);  // the birthday on 1 January counts
  EXPECT_EQ(c.results[0]->ageAtYearStart, 69);
  EXPECT_EQ(c.results[0]->ageMinMax, 65);  // the spouse on 31 December 2025
}

// The plan is built afresh before each fault, so every expected text comes from a single wrong
// field.
TEST(Projection, FaultsAreThrown) {
  NRRIF::CRRIF plan = MakePlan();
  plan.frequency = 4;
  EXPECT_EQ(RunFails(plan), "Crrifcalc::Calc() failed, unknown frequency");
  plan = MakePlan();
  plan.plan = 7;
  EXPECT_EQ(RunFails(plan), "Crrifcalc::Calc() failed, unknown plan");
  plan = MakePlan();
  plan.legislation = NRRIF::ELeg_YT;
  EXPECT_EQ(RunFails(plan), "CRRIFData::GetPlanInfo() failed");
  plan = MakePlan();
  plan.taxLegislation = 14;
  EXPECT_EQ(RunFails(plan), "CRRIFData::GetTaxInfo() failed");
  // A renewal term of nothing would repeat the maturity forever.
  plan = MakePlan();
  plan.funds[0].termYears = 0;
  plan.funds[0].initialMaturity = CJulian29(2026, 5, 1);
  EXPECT_EQ(RunFails(plan), "Crrifcalc::Calc() failed, an event date before the previous event");
  plan = MakePlan();
  // This date lies before the projection's start on 1 March 2026, so the order check refuses it
  // with the same text as the endless renewal.
  plan.firstPaymentDate = CJulian29(2026, 1, 1);
  EXPECT_EQ(RunFails(plan), "Crrifcalc::Calc() failed, an event date before the previous event");
}

// Needs an engine that outlives the exception, so RunFails won't do. The maturity event of 1 May
// is complete and kept; the fault comes with the next event.
TEST(Projection, EventsBeforeAFailureStay) {
  NRRIF::CRRIF plan = MakePlan();
  plan.funds[0].termYears = 0;
  plan.funds[0].initialMaturity = CJulian29(2026, 5, 1);
  Crrifcalc c(plan, SampleRates());
  EXPECT_THROW(c.Calc(0), const char*);
  ASSERT_FALSE(c.results.empty());
  EXPECT_EQ(c.results.back()->date, CJulian29(2026, 5, 1));
}

// Client-designed shares are fractions of each payment: shares given as percents (60 and 40), or adding up to
// more than the payment, are refused; shares adding up to the payment or less are run.
TEST(Projection, ClientDesignedSharesBeyondThePaymentAreRefused) {
  // A null refusal means that the plan must run.
  struct Case {
    double first, second;
    const char* refusal;
  };
  const Case cases[] = {{60, 40, "Crrifcalc::Calc() failed, a withdrawal share outside 0 to 100 %"},
                        {0.6, 0.5, "Crrifcalc::Calc() failed, withdrawal shares above 100 %"},
                        {-0.1, 0.5, "Crrifcalc::Calc() failed, a withdrawal share outside 0 to 100 %"},
                        {0.6, 0.4, nullptr},
                        {0.3333, 0.6667, nullptr},
                        {0.3, 0.2, nullptr}};
  for (const Case& c : cases) {
    NRRIF::CRRIF plan = MakePlan();
    // With this depletion value each fund's depletionRate is its share of a payment.
    plan.depletion = 4;
    plan.funds.push_back(MakeFund(2, 50000, CJulian29(2031, 3, 1), 0.04, 0.035, 5));
    plan.funds[0].depletionRate = c.first;
    plan.funds[1].depletionRate = c.second;
    if (c.refusal) {
      EXPECT_EQ(RunFails(plan), c.refusal) << c.first << " " << c.second;
      continue;
    }
    Crrifcalc engine(plan, SampleRates());
    ASSERT_NO_THROW(engine.Calc(0)) << c.first << " " << c.second;
    // Shares adding up to the payment split the first payment between the funds by their shares.
    if (std::fabs(c.first + c.second - 1) > 1e-9) continue;
    // The start event of 1 March pays nothing, so the first event with a positive gross is looked
    // for. A payment of 500 with shares 0.6 and 0.4 would take 300 and 200 from the funds; the
    // tolerance of a cent leaves room for rounding.
    const CEvent* paid = nullptr;
    for (const CEvent* e : engine.results)
      if (!paid && e->paymentGross > 0) paid = e;
    ASSERT_NE(paid, nullptr);
    for (const CFundDetail* d : paid->fundDetails)
      EXPECT_NEAR(d->payment, paid->paymentGross * d->fund->depletionRate, 0.01) << c.first;
  }
}
