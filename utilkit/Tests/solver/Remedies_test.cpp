// The remedy solves, the lapse test, the policy-year table and the duration search, against the test engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineCaseFixture.h"
#include "Remedies.h"

using namespace enginecase;

namespace {

constexpr int kYears = 20;
constexpr double kNone = -1e32;

// Twenty-year cases; a benefit of 500000 at 1 per mille makes the charge 550 a year.
class Remedies : public EngineCase {
 protected:
  HSCINSTANCE LapsingCase(const std::vector<double>& payments, const std::vector<int>& codes = {}) {
    HSCINSTANCE c = NewCase(kYears);
    schedule_ = Put(c, TE_KW_PREMIUM, Annual(payments, codes));
    benefit_ = Put(c, TE_KW_DEATH_BENEFIT, Annual(std::vector<double>(kYears, 500000)));
    Rates(4, kYears);
    Solver();
    PrepareCase(c);
    return c;
  }
  static std::vector<double> PaidFor(int years, double amount = 1000) {
    std::vector<double> p(kYears, 0);
    std::fill(p.begin(), p.begin() + years, amount);
    return p;
  }
  void ExpectRecord(const SolveRecord* r, INT kind, INT method, INT object, INT code, INT writeOption, INT slot,
                    double value, double start, INT own = 1) {
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->kind, kind);
    EXPECT_EQ(r->method, method);
    EXPECT_EQ(r->solveObject, object);
    EXPECT_EQ(r->code, code);
    EXPECT_EQ(r->writeOption, writeOption);
    EXPECT_EQ(r->slot, slot);
    EXPECT_EQ(r->value, value);
    EXPECT_EQ(r->startValue, start);
    EXPECT_EQ(r->valueTrial, kNone);
    EXPECT_EQ(r->spare1, kNone);
    EXPECT_EQ(r->spare2, kNone);
    EXPECT_EQ(r->spare3, own) << "the solver's own record";
    EXPECT_EQ(r->spare4, 0);
  }
  std::vector<INT> Codes(HVector v, int n) {
    std::vector<INT> c;
    for (int i = 0; i < n; ++i) c.push_back(VecLLGetCodeI(v, i));
    return c;
  }
  HVector schedule_ = nullptr;
  HVector benefit_ = nullptr;
};

TEST_F(Remedies, ALapsingScheduleGetsADurationSolve) {
  struct Case {
    INT option, method;
    std::vector<std::string> boxes;
  } cases[] = {
      {1, 4, {}},
      {2, 5, {}},
      {3, 4, {"ERROR : ZVAVEVI", "SchedPay Duration Remedy Opt Unknown"}},
  };
  for (const Case& k : cases) {
    engine_->Integer(205, k.option);
    LapsingCase(PaidFor(5));
    Boxes();
    AddDurationRemedy(h_);
    EXPECT_EQ(Boxes(), k.boxes) << k.option;
    // Year 5 is the first without payment: the duration starts at 6.
    ExpectRecord(h_->solveList, 1, k.method, 0, -1, 0, 5, 6, kNone);
    EXPECT_EQ(h_->solveList->next, nullptr);
    EXPECT_EQ(h_->ownsPayment, 1);
    EXPECT_NE(h_->caseBlock->object0, schedule_);
    EXPECT_EQ(h_->copyFlags[TRIAL_FLAG_SCHEDULED_PAYMENT], 1);
    Restart();
  }
}

TEST_F(Remedies, ADurationSolveNeedsALapseAndNoOtherPaymentSolve) {
  engine_->Integer(205, 1);
  LapsingCase(PaidFor(20));  // in force
  AddDurationRemedy(h_);
  EXPECT_EQ(h_->solveList, nullptr);
  Restart();

  // A premium solve (slot 1) is marked for a duration fill-in instead.
  engine_->Integer(205, 1);
  LapsingCase(PaidFor(5), std::vector<int>(kYears, 16));
  SolveRecord* premium = h_->solveList;
  AddDurationRemedy(h_);
  EXPECT_EQ(h_->solveList, premium);
  EXPECT_EQ(h_->durationMarking, 1);
  EXPECT_EQ(h_->copyFlags[TRIAL_FLAG_SCHEDULED_PAYMENT], 1);
  Restart();

  // A lump-sum solve (slot 4) takes none, and the schedule stays the trial's own copy for its fill-in.
  engine_->Integer(205, 1);
  engine_->Integer(176, 1);
  HSCINSTANCE c = LapsingCase(PaidFor(5), std::vector<int>(kYears, 11));
  Put(c, 165, Annual(std::vector<double>(kYears, 0), std::vector<int>(kYears, 3)));
  SolveListFree(h_->solveList);
  h_->solveList = nullptr;
  h_->caseBlock->object1 = SERFIO_GetVector(c, 165);
  BuildGoalRules(h_);
  BuildFillInRules(h_);
  h_->durationMarking = 1;
  AddDurationRemedy(h_);
  EXPECT_EQ(h_->durationMarking, 0);
  EXPECT_EQ(h_->copyFlags[TRIAL_FLAG_SCHEDULED_PAYMENT], 1);
  EXPECT_EQ(h_->ownsPayment, 0);
}

TEST_F(Remedies, APaymentRemedySolvesTheFillInCodes) {
  engine_->Integer(183, 1);
  std::vector<int> codes(kYears, 0);
  codes[0] = 11;
  codes[1] = codes[2] = 6;
  LapsingCase(PaidFor(3, 100), codes);
  EXPECT_EQ(h_->paymentFillIn, 1);
  AddRemedySolves(h_);
  EXPECT_TRUE(Boxes().empty());
  // Code 6 (add) came last and stands first; both are solved in slot 1 from the premium the lapse test paid.
  ExpectRecord(h_->solveList, 1, 0, 0, 9, 1, 1, 0.0, 100);
  ExpectRecord(h_->solveList->next, 1, 1, 0, 16, 0, 1, 0.0, 100);
  EXPECT_EQ(h_->solveList->next->next, nullptr);
  HVector recoded = h_->caseBlock->object0;
  EXPECT_NE(recoded, schedule_);
  EXPECT_EQ(Codes(recoded, 4), (std::vector<INT>{16, 9, 9, 0}));
  EXPECT_EQ(VecLLGetValI(recoded, 1), 0);
  EXPECT_EQ(Codes(schedule_, 4), (std::vector<INT>{11, 6, 6, 0})) << "the store's schedule is left alone";
  EXPECT_EQ(h_->paymentFillIn, 0);
  EXPECT_EQ(h_->copyFlags[TRIAL_FLAG_SCHEDULED_PAYMENT], 1);
}

TEST_F(Remedies, APaymentRemedyConvertsTheFillInsTheRulesMade) {
  engine_->Integer(183, 1);
  engine_->Integer(176, 1);
  std::vector<int> codes(kYears, 0);
  codes[0] = 11;
  codes[1] = 6;
  LapsingCase(PaidFor(2, 100), codes);
  AddRemedySolves(h_);
  EXPECT_TRUE(Boxes().empty());
  // The fill-ins of codes 11 (set) and 6 (add) became the two solves, keeping their write options and the
  // value of the lapse test, where both were the first charge, 550 (50 plus 500000 at 1 per mille); the start is
  // the first premium that trial paid.
  ExpectRecord(h_->solveList, 1, 1, 0, 16, 0, 1, 550, 550, 0);
  ExpectRecord(h_->solveList->next, 1, 0, 0, 9, 1, 1, 550, 550, 0);
}

TEST_F(Remedies, AConversionWithoutFillInsIsReportedAndStillRecodes) {
  engine_->Integer(183, 1);
  engine_->Integer(176, 2);  // answered by neither 0 nor 1: the rules make no fill-in
  std::vector<int> codes(kYears, 0);
  codes[0] = 11;
  LapsingCase(PaidFor(1, 100), codes);
  Boxes();
  AddRemedySolves(h_);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"ERROR : ZVAVEVI", "Internal 1"}));
  EXPECT_EQ(h_->solveList, nullptr);
  EXPECT_EQ(VecLLGetCodeI(h_->caseBlock->object0, 0), 16);
}

TEST_F(Remedies, ADeathBenefitRemedyComesFirst) {
  engine_->Integer(183, 3);
  std::vector<int> codes(kYears, 0);
  codes[0] = 11;
  HSCINSTANCE c = LapsingCase(PaidFor(1, 0), codes);
  // A benefit schedule of code 8 throughout.
  HVector benefit =
      Put(c, TE_KW_DEATH_BENEFIT, Annual(std::vector<double>(kYears, 100000), std::vector<int>(kYears, 8)));
  h_->caseBlock->object8 = benefit;
  AddRemedySolves(h_);
  ExpectRecord(h_->solveList, 1, 1, 8, 12, 0, 1, 0.0, 100000);
  EXPECT_EQ(VecLLGetCodeI(h_->caseBlock->object8, 0), 12);
  EXPECT_EQ(VecLLGetValI(h_->caseBlock->object8, 0), 0);
  EXPECT_EQ(VecLLGetCodeI(benefit, 0), 8);
  EXPECT_EQ(h_->caseBlock->object0, schedule_) << "no payment remedy";
  EXPECT_EQ(h_->ownsDeathBenefit, 1);
  EXPECT_EQ(h_->copyFlags[TRIAL_FLAG_DEATH_BENEFIT], 1);
  EXPECT_EQ(h_->deathBenefitFillIn, 0);
}

TEST_F(Remedies, NoRemedyForAPolicyInForce) {
  engine_->Integer(183, 1);
  std::vector<int> codes(kYears, 0);
  codes[0] = 11;
  LapsingCase(PaidFor(20, 5000), codes);
  AddRemedySolves(h_);
  EXPECT_EQ(h_->solveList, nullptr);
  EXPECT_EQ(h_->ownsPayment, 0);
  EXPECT_EQ(h_->paymentFillIn, 1);
}

TEST_F(Remedies, TheLapseTestPutsTheGoalsBack) {
  HSCINSTANCE c = LapsingCase(PaidFor(5));
  HVector goalA = SERFIO_GetVector(c, 108);
  HVector goalB = SERFIO_GetVector(c, 116);
  HVector keepA = VecCopy(goalA), keepB = VecCopy(goalB);
  EXPECT_LT(LapseTest(h_), 0);
  EXPECT_EQ(VecEqual(goalA, keepA), 1);
  EXPECT_EQ(Codes(goalA, kYears), Codes(keepA, kYears));
  EXPECT_EQ(Codes(goalB, kYears), Codes(keepB, kYears));
  EXPECT_EQ(h_->goalTrial, 0);
  VecDestroy(keepA);
  VecDestroy(keepB);
  Restart();
  LapsingCase(PaidFor(20));
  EXPECT_GE(LapseTest(h_), 0);
  Restart();
  // Without goal A the test asks for zero values all the same, and the case has no goal A afterwards.
  HSCINSTANCE none = LapsingCase(PaidFor(5));
  SERFIO_PutVector(none, 108, nullptr);
  EXPECT_LT(LapseTest(h_), 0);
  HVector after = nullptr;
  SERFUTIL_NilVector(none, 108, &after);
  EXPECT_EQ(after, nullptr);
}

TEST_F(Remedies, TheYearTableHoldsTheGoalsByPolicyYear) {
  HSCINSTANCE c = LapsingCase(PaidFor(5), std::vector<int>(kYears, 16));
  std::vector<int> codes(kYears, 5);
  codes[3] = 0;
  codes[9] = 1;
  std::vector<double> goal(kYears, 0);
  goal[3] = 300;
  goal[9] = 900;
  Put(c, 108, Annual(goal, codes));
  BuildYearTable(h_);
  EXPECT_EQ(h_->yearTable, nullptr) << "only when the engine asks for it";
  engine_->Boolean(101, 1);
  BuildYearTable(h_);
  const YearTable* t = h_->yearTable;
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->years, kYears);
  EXPECT_EQ(t->anniversaries[0], kStart);
  EXPECT_EQ(t->anniversaries[19], J(1, 1, 2039));
  ASSERT_NE(t->goalAValues, nullptr);
  EXPECT_EQ(t->goalAValues[3], 300);
  EXPECT_EQ(t->goalACodes[9], 1);
  EXPECT_EQ(t->goalAExtent, 10);
  EXPECT_EQ(t->goalAHasCode1, 1);
  // Every year as the goal vector reads it over that policy year.
  HVector goalA = nullptr;
  SERFUTIL_NilVector(c, 108, &goalA);
  ASSERT_NE(goalA, nullptr);
  for (int i = 0; i < kYears; ++i) {
    double x = -1;
    INT code = -1;
    VecGetValForPeriod(i, goalA, kStart, 1, &x, &code);
    EXPECT_EQ(t->goalAValues[i], x) << i;
    EXPECT_EQ(t->goalACodes[i], code) << i;
    EXPECT_EQ(t->anniversaries[i], AdjustJulianByModPeriods(kStart, i, 1)) << i;
  }
  // Goal B asks nothing in any year.
  EXPECT_EQ(t->goalBValues, nullptr);
  EXPECT_EQ(t->goalBCodes, nullptr);
  EXPECT_EQ(t->goalBExtent, kYears);
  EXPECT_EQ(t->goalBHasCode1, 0);
  FreeYearTable(h_->yearTable);
  h_->yearTable = nullptr;
}

// The shortest number of paying years that keeps the policy in force, by the engine's formula.
int ShortestDuration() {
  for (int n = 1; n <= kYears; ++n) {
    double value = 0;
    bool lapsed = false;
    for (int y = 0; y < kYears; ++y) {
      value = (value + (y < n ? 950 : 0) - 550) * 1.04;
      lapsed = lapsed || value < 0;
    }
    if (!lapsed) return n;
  }
  return -1;
}

TEST_F(Remedies, TheDurationFillInFindsTheShortestSufficientDuration) {
  const int expected = ShortestDuration();
  ASSERT_GT(expected, 1);
  ASSERT_LT(expected, kYears);
  for (double current : {0.0, double(expected), expected + 3.0, 40.0}) {
    LapsingCase(PaidFor(20));
    h_->copyFlags[TRIAL_FLAG_SCHEDULED_PAYMENT] = 1;
    FreshTrialBlock();
    SolveRecord* r = SolveRecordCreate(2, 14, 0, 0, 0, 8);
    r->value = current;
    SolveListAppend(&h_->solveList, r);
    h_->currentSolve = r;
    double result = 0;
    const INT before = engine_->Trials();
    DurationFillIn(h_, &result, 1.0);
    EXPECT_EQ(result, expected) << current;
    if (current == expected) {
      EXPECT_EQ(engine_->Trials() - before, 2) << "the duration and one year less";
    }
    HVector paid = h_->trialBlock->object0;
    EXPECT_EQ(VecLLGetValI(paid, expected - 1), 1000) << current;
    EXPECT_EQ(VecLLGetValI(paid, expected), 0) << current;
    EXPECT_EQ(h_->trialBlock->goalMode, 0);
    EXPECT_EQ(VecLLGetValI(schedule_, expected), 1000);
    Restart();
  }
}

}  // namespace
