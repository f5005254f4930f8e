// Fund accounts: their set-up for a trial's result set, their credited rates, deposits, withdrawals and totals.
#include <cmath>
#include <memory>

#include "EngineFixture.h"
#include "TrialBlock.h"

namespace {

using namespace ultest;

// One fund row as the store takes it: allocation and rates in percent (60 is 0.6 in the engine),
// with `rate` credited for `years` years and `laterRate` after that. A `source` of 1 marks a fund
// that withdrawals from the source funds may draw on.
struct Fund {
  INT code;
  INT source;
  double allocation, rate, years, laterRate;
};

// The account rate holds for three years and then halves, so 2.0 gives 2 % in years 1 to 3 and 1 %
// from year 4.
void PutFunds(HSCINSTANCE instance, double accountRate, const std::vector<Fund>& funds) {
  SERFIO_PutRealNum(instance, kw::kAccountRate, accountRate);
  SERFIO_PutInteger(instance, kw::kAccountYears, 3);
  SERFIO_PutRealNum(instance, kw::kAccountLaterRate, accountRate / 2);
  for (size_t j = 0; j < funds.size(); ++j) {
    const int f = kw::kFundStride * static_cast<int>(j);
    SERFIO_PutInteger(instance, kw::kFundCode + f, funds[j].code);
    SERFIO_PutInteger(instance, kw::kFundSource + f, funds[j].source);
    SERFIO_PutRealNum(instance, kw::kFundAllocation + f, funds[j].allocation);
    SERFIO_PutRealNum(instance, kw::kFundRate + f, funds[j].rate);
    SERFIO_PutInteger(instance, kw::kFundYears + f, static_cast<INT>(funds[j].years));
    SERFIO_PutRealNum(instance, kw::kFundLaterRate + f, funds[j].laterRate);
  }
}

class FundTest : public EngineTest {
 protected:
  // A calculation's input with three fund scenarios, and a trial of a result set on it.
  UlContext& Prepare(Store& st) {
    SingleLifePolicy(st, 45, 3);
    // The second fund's 200 years exceed the 30 years of the trial on purpose, to show the limit.
    PutFunds(st.At(kw::kFundsSC, 1), 2.0, {{12, 0, 60, 5.0, 10, 4.0}, {30, 1, 40, 3.0, 200, 3.5}});
    PutFunds(st.Add(kw::kFundsSC), 2.2, {{12, 0, 100, 6.0, 5, 6.5}});
    // The row with code 0 takes no slot: this set is expected to have two side accounts and two
    // funds, four slots in all.
    PutFunds(st.Add(kw::kFundsSC), 2.4, {{14, 0, 50, 7.0, 5, 7.5}, {15, 0, 50, 1.0, 5, 1.5}, {0, 0, 0, 9, 9, 9}});
    Engine();
    BeginCalculation(Cx(), st.s);
    return Cx();
  }
  // Runs the trial entry on a calculation already begun; the tests then read the slots from the
  // context. The end date 30 policy years on is what makes LastYear 30.
  void Trial(INT resultSet, INT allowNegative = 0) {
    TrialBlock block{};
    block.startDate = PolicyDate();
    block.endDate = Day(kPolicyYear + 30, 3, 1);
    block.resultSet = resultSet;
    block.goalMode = allowNegative;
    ModEntry<24>(Chain().modules[0])(Chain().modules[0].handle, &block);
  }
};

// Slots 0 and 1 are the side accounts and the funds follow from slot 2, so set 1 with two funds
// has four slots and set 2 with one fund has three. Set 7, beyond the three scenarios given, gets
// the funds of the last one.
TEST_F(FundTest, ATrialSetsUpTheFundsOfItsResultSet) {
  Store st;
  UlContext& cx = Prepare(st);
  struct Case {
    INT resultSet;
    INT slots;
    double accountRate, firstFundRate;
  } const cases[] = {{1, 4, 0.020, 0.05}, {2, 3, 0.022, 0.06}, {3, 4, 0.024, 0.07}, {7, 4, 0.024, 0.07},
                     {0, 4, 0.020, 0.05}};  // an intermediate trial: the ziruruvited set's funds
  for (const Case& c : cases) {
    // Emptied for each case, so that a message found below belongs to this result set.
    pln::HeadlessBoxes().Clear();
    Trial(c.resultSet);
    EXPECT_EQ(cx.ResultSet, c.resultSet);
    EXPECT_EQ(cx.LastYear, 30);
    ASSERT_EQ(cx.FundSlotCount, c.slots) << c.resultSet;
    EXPECT_DOUBLE_EQ(cx.FundSlots[0]->FundRate1, c.accountRate) << c.resultSet;
    EXPECT_DOUBLE_EQ(cx.FundSlots[1]->FundRate2, c.accountRate / 2) << c.resultSet;
    EXPECT_EQ(cx.FundSlots[0]->FundCode, 0);
    EXPECT_EQ(cx.FundSlots[1]->FundAllocation, 0.0);
    EXPECT_DOUBLE_EQ(cx.FundSlots[2]->FundRate1, c.firstFundRate) << c.resultSet;
    EXPECT_TRUE(Boxes().empty()) << c.resultSet << ": " << Boxes().front();
  }
  Trial(1);
  EXPECT_EQ(cx.FundSlots[2]->FundCode, 12);
  EXPECT_DOUBLE_EQ(cx.FundSlots[2]->FundAllocation, 0.6);
  EXPECT_EQ(cx.FundSlots[2]->FundYears, 10);
  EXPECT_EQ(cx.FundSlots[3]->FundYears, 30) << "limited to the trial's years";
  EXPECT_EQ(cx.FundSlots[3]->WithdrawalSource, 1);
  EXPECT_EQ(cx.LastSourceFund, 3);
  EXPECT_TRUE(cx.HasSourceFund);
  // Year 10 is the last at the first rate of 5 %; the later rate of 4 % starts in year 11.
  EXPECT_DOUBLE_EQ(cx.FundSlots[2]->FundYearRate[10], 0.05);
  EXPECT_DOUBLE_EQ(cx.FundSlots[2]->FundYearRate[11], 0.04);
  // The monthly rate compounds to the yearly one: the twelfth root of 1.05 less 1 is about
  // 0.00407, where 0.05 / 12 would be 0.00417.
  EXPECT_NEAR(cx.FundSlots[2]->FundMonthRate[1], std::pow(1.05, 1.0 / 12) - 1, 1e-15);
  EXPECT_DOUBLE_EQ(cx.FundSlots[0]->FundYearRate[4], 0.01);
  // From four slots down to three, so anything left over from set 1 would show in slot 3 or in the
  // source fund fields.
  Trial(2);
  EXPECT_FALSE(cx.HasSourceFund);
  EXPECT_EQ(cx.LastSourceFund, -1);
  EXPECT_EQ(cx.FundSlots[3], nullptr) << "the previous trial's slots are given back";
}

TEST_F(FundTest, WithoutFundSettingsTheSideAccountsStartEmptyAndQuietly) {
  Store st;
  SingleLifePolicy(st);
  // The store already holds a funds instance after the policy is set up; it has to go before the
  // calculation begins.
  SERFIO_DisposeSCInstance(st.At(kw::kFundsSC, 1));
  Engine();
  BeginCalculation(Cx(), st.s);
  pln::HeadlessBoxes().Clear();
  for (INT set : {0, 1, 2}) {
    Trial(set);
    EXPECT_EQ(Cx().FundSlotCount, 2);
    EXPECT_EQ(Cx().FundSlots[0]->FundRate1, 0.0);
    EXPECT_EQ(Cx().FundSlots[0]->FundYears, 1);
  }
  EXPECT_TRUE(Boxes().empty()) << Boxes().front();
}

// Scenario rates are given for sets 1 and 3 only, so year 2 credits 7 % and 1.5 % there, while set
// 2 falls back on the fund's own 5 %.
TEST_F(FundTest, ScenarioRatesReplaceTheRatesOfScenarioFunds) {
  Store st;
  SingleLifePolicy(st);
  PutFunds(st.At(kw::kFundsSC, 1), 2.0, {{9, 0, 50, 5.0, 5, 4.0}, {21, 0, 50, 3.0, 5, 2.0}});
  SERFIO_PutBoolType(st.Proposal(), kw::kScenarioRatesOn, 1);
  Store::Yearly(st.Proposal(), kw::kScenarioRates1, PolicyDate(), {8.0, 7.0, 6.0});
  Store::Yearly(st.Proposal(), kw::kScenarioRates3, PolicyDate(), {1.0, 1.5, 2.0});
  Engine();
  BeginCalculation(Cx(), st.s);
  UlContext& cx = Cx();
  struct Case {
    INT resultSet;
    double year2;
  } const cases[] = {{1, 0.07}, {2, 0.05}, {3, 0.015}};
  for (const Case& c : cases) {
    Trial(c.resultSet);
    EXPECT_DOUBLE_EQ(cx.FundSlots[2]->FundYearRate[2], c.year2) << c.resultSet;
    EXPECT_NEAR(cx.FundSlots[2]->FundMonthRate[2], std::pow(1 + c.year2, 1.0 / 12) - 1, 1e-15);
    EXPECT_DOUBLE_EQ(cx.FundSlots[3]->FundYearRate[2], 0.03) << "code 21 credits its own rates";
    EXPECT_DOUBLE_EQ(cx.FundSlots[3]->FundYearRate[6], 0.02);
  }
}

class FundMovesTest : public FundTest {
 protected:
  // Leaves the engine with the slots of result set 1 in place, so a test can write balances
  // straight into the context and call one fund routine at a time.
  UlContext& Funds(const std::vector<Fund>& funds, INT conceptCode = 0) {
    store_ = std::make_unique<Store>();
    Store& st = *store_;
    SingleLifePolicy(st);
    PutFunds(st.At(kw::kFundsSC, 1), 2.0, funds);
    SERFIO_PutInteger(st.Proposal(), kw::kConcept, conceptCode);
    Engine();
    BeginCalculation(Cx(), st.s);
    Trial(1);
    return Cx();
  }
  // A member, so that the store outlives Funds() while the test goes on with the context.
  std::unique_ptr<Store> store_;
};

// A raw total less than a cent from zero, on either side, empties the funds yet leaves a value of
// 0.01: 0.002 + 0.002 and -0.002 - 0.002 both do. At -0.01 the balances stay.
TEST_F(FundMovesTest, TotalsRoundAndAFundOfLessThanACentIsEmptied) {
  UlContext& cx = Funds({{12, 0, 50, 5, 5, 5}, {13, 0, 50, 5, 5, 5}});
  struct Case {
    double a, b, value;
    bool emptied;
  } const cases[] = {{0.002, 0.002, 0.01, true}, {-0.002, -0.002, 0.01, true}, {-0.005, -0.005, -0.01, false},
                     {100.004, 0.002, 100.01, false}};
  for (const Case& c : cases) {
    cx.FundBalance[2] = c.a;
    cx.FundBalance[3] = c.b;
    cx.LoanAccount[4] = 50;
    cx.LoanBalance[4] = 20;
    UpdateFundTotals(4, cx);
    EXPECT_DOUBLE_EQ(cx.FundValue[4], c.value) << c.a;
    // The raw total keeps the sum from before the funds were emptied.
    EXPECT_DOUBLE_EQ(cx.FundTotalRaw[4], c.a + c.b);
    EXPECT_EQ(cx.FundBalance[2] == 0.0, c.emptied) << c.a;
    EXPECT_DOUBLE_EQ(cx.GrossAccountValue[4], Round2(50 + c.a + c.b));
    EXPECT_DOUBLE_EQ(cx.AccountValue[4], Round2(50 + c.a + c.b - 20));
  }
}

// The allocations add up to 99.9 %, so the last fund gets 100 - 2 x 33.30 = 33.40 and no cent is
// lost. The second deposit has shares of 0.01665, no whole cents, and must still add exactly 0.05.
TEST_F(FundMovesTest, ADepositIsSpreadByAllocationAndTheLastFundTakesTheRest) {
  UlContext& cx = Funds({{12, 0, 33.3, 5, 5, 5}, {13, 0, 33.3, 5, 5, 5}, {14, 0, 33.3, 5, 5, 5}});
  DepositToFunds(cx, 1, 100);
  EXPECT_DOUBLE_EQ(cx.FundBalance[2], 33.30);
  EXPECT_DOUBLE_EQ(cx.FundBalance[3], 33.30);
  EXPECT_DOUBLE_EQ(cx.FundBalance[4], 33.40);
  EXPECT_DOUBLE_EQ(cx.FundValue[1], 100.0);
  DepositToFunds(cx, 1, 0.05);
  EXPECT_DOUBLE_EQ(cx.FundBalance[2] + cx.FundBalance[3] + cx.FundBalance[4], 100.05);
}

TEST_F(FundMovesTest, AWithdrawalComesFromTheSourceFundsWhenTheyHoldIt) {
  for (double x : {50.0, 60.0, 40.0}) {
    UlContext& cx = Funds({{12, 1, 50, 5, 5, 5}, {13, 0, 25, 5, 5, 5}, {14, 1, 25, 5, 5, 5}});
    cx.FundBalance[2] = 100;
    cx.FundBalance[3] = 100;
    cx.FundBalance[4] = 40;  // the last source fund
    UpdateFundTotals(2, cx);
    // The third argument of 1 asks for the source funds, slots 2 and 4. They hold 140 together,
    // yet 50 and 60 are spread over all three funds; 40, the balance of slot 4, is taken from slot
    // 2 alone.
    WithdrawFromFunds(cx, 2, 1, x);
    if (x <= 40) {
      // Taken once, from the source funds in slot order: the first source fund holds it all.
      EXPECT_DOUBLE_EQ(cx.FundBalance[2], 100 - x);
      EXPECT_DOUBLE_EQ(cx.FundBalance[3], 100);
      EXPECT_DOUBLE_EQ(cx.FundBalance[4], 40);
    } else {
      // Pro rata on the raw total of 240.
      const double first = std::floor((x * 100 / 240 + 0.00500001) * 100) / 100;
      // For 50 the first share is 20.83, which leaves 79.17 in slots 2 and 3; slot 4 gives the
      // remaining 8.34 and keeps 31.66.
      EXPECT_DOUBLE_EQ(cx.FundBalance[2], Round2(100 - first)) << x;
      EXPECT_DOUBLE_EQ(cx.FundBalance[3], Round2(100 - first)) << x;
      EXPECT_DOUBLE_EQ(cx.FundBalance[4], Round2(40 - (x - 2 * first))) << x;
    }
    EXPECT_DOUBLE_EQ(cx.FundValue[2], 240 - x);
  }
}

TEST_F(FundMovesTest, APartialWithdrawalFromEmptyFundsSplitsEvenlyAndANegativeOneDoesNothing) {
  UlContext& cx = Funds({{12, 0, 50, 5, 5, 5}, {13, 0, 30, 5, 5, 5}, {14, 0, 20, 5, 5, 5}});
  // With a raw total of zero there is no proportion to divide by, so 10 is split evenly whatever
  // the allocations, and the balances go below zero.
  cx.FundTotalRaw[3] = 0;
  WithdrawFromFunds(cx, 3, 0, 10);
  EXPECT_DOUBLE_EQ(cx.FundBalance[2], -3.33);
  EXPECT_DOUBLE_EQ(cx.FundBalance[3], -3.33);
  EXPECT_DOUBLE_EQ(cx.FundBalance[4], -3.34);
  // Marker values that do not agree with each other: updating the totals of year 5 would overwrite
  // the 123.
  cx.FundValue[5] = 123;
  cx.FundBalance[2] = 7;
  WithdrawFromFunds(cx, 5, 0, -1);
  EXPECT_EQ(cx.FundBalance[2], 7.0);
  EXPECT_EQ(cx.FundValue[5], 123.0) << "not even the totals";
}

TEST_F(FundMovesTest, UnderConceptEightACentShortIsNoDebt) {
  // The last argument is the concept code, put into the proposal before the calculation begins.
  UlContext& cx = Funds({{12, 0, 50, 5, 5, 5}, {13, 0, 50, 5, 5, 5}}, 8);
  cx.FundBalance[2] = 10.0;
  cx.FundBalance[3] = 0.0;
  UpdateFundTotals(1, cx);
  WithdrawFromFunds(cx, 1, 0, 10.01);
  EXPECT_EQ(cx.FundBalance[2], 0.0) << "-0.01 becomes 0";
  EXPECT_EQ(cx.FundBalance[3], 0.0);
}

}  // namespace
