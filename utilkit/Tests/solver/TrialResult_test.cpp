/*
 * Checks how TrialResult turns one trial's result instance into a signed number, a kind and a tag.
 * The fixture sets up a handle by hand with a case instance, a result instance and a three-year
 * block; a test then stores goal and achieved vectors and calls Result(). Each yearly difference
 * is drawn towards zero by a tolerance, a shortfall outranks a surplus, and the smaller of the two
 * measures wins. Further tests cover the flags that change the kind, payment solves judged by
 * their deficiency, and MeasureARequired called directly.
 */
#include <gtest/gtest.h>

#include "ResultReaders.h"
#include "SolverFixture.h"
#include "TrialCallbacks.h"
#include "Vavevi.h"

using namespace solverfix;

namespace {

// Results read from keyword-store instances: the case, its result instance and a trial block over 2020-2022.
class TrialResultTest : public SolverStore {
 protected:
  void SetUp() override {
    // The base set-up comes first because the handle is opened on store_.
    SolverStore::SetUp();
    h_ = VAVEVI_Initialize(nullptr, store_, nullptr);
    h_->resultMode = 1;
    h_->caseInstance = NewCase();
    h_->resultInstance = New(kResult);
    SERFIO_PutJulian(h_->resultInstance, 105, J(1, 1, 2020));
    SERFIO_PutJulian(h_->resultInstance, 106, J(31, 12, 2022));
    block_.startDate = block_.fromDate = J(1, 1, 2020);
    block_.endDate = J(31, 12, 2022);
    h_->trialBlock = &block_;
    h_->caseBlock = &block_;
    // Years before the marker are left out of the comparison; placing it on the first year brings
    // all three in.
    h_->periodMarker = J(1, 1, 2020);
  }
  void TearDown() override {
    // block_ belongs to the fixture, so the handle lets go of it before VAVEVI_Terminate. The
    // store goes last because the handle still refers to it.
    h_->trialBlock = h_->caseBlock = nullptr;
    VAVEVI_Terminate(h_);
    SolverStore::TearDown();
  }
  HVector Yearly(std::vector<double> values, std::vector<int> codes = {}) {
    return Annual(J(1, 1, 2020), values, codes);
  }
  // Goal A: the achieved vector (keyword 194) against a goal of 1000 a year (code 0: the goal value itself).
  void GoalOf1000(std::vector<double> achieved) {
    Put(h_->caseInstance, 108, Yearly({1000, 1000, 1000}, {0, 0, 0}));
    SERFIO_PutInteger(h_->caseInstance, 109, 2);
    Put(h_->resultInstance, 194, Yearly(achieved));
  }
  double Result(INT* kind = nullptr, INT* tag = nullptr) {
    // Starting from -1 makes a kind or tag that TrialResult leaves unset show up in the
    // expectations.
    INT k = -1, t = -1;
    const double r = TrialResult(h_, &k, &t);
    if (kind) *kind = k;
    if (tag) *tag = t;
    return r;
  }
  HVAVEVI h_ = nullptr;
  TrialBlock block_{};
};

TEST_F(TrialResultTest, GoalComparisonKeepsTheDecidingDifference) {
  struct Case {
    const char* what;
    std::vector<double> achieved;
    double expected;
    LONG tag;
  } cases[] = {
      {"within the tolerance, one surplus: the first D (0) is replaced only by a smaller one",
       {1000.3, 1002, 999.8}, 0.0, SOLVER_NO_PERIOD},
      {"surplus everywhere: the largest", {1003, 1007, 1005}, 6.5, J(1, 1, 2022)},
      {"short everywhere: the deepest", {997, 993, 995}, -6.5, J(1, 1, 2021)},
      {"a shortfall replaces a surplus", {1003, 998, 1005}, -1.5, J(1, 1, 2021)},
  };
  // With a goal of 1000 and a tolerance of 0.5, 1007 gives 6.5 and 993 gives -6.5. For a surplus
  // the tag is not the year of the deciding value: 6.5 arises in 2021, yet the tag is 1 January
  // 2022. For a shortfall it is the deciding year itself.
  for (const Case& c : cases) {
    GoalOf1000(c.achieved);
    INT kind = -1, tag = -1;
    EXPECT_DOUBLE_EQ(Result(&kind, &tag), c.expected) << c.what;
    EXPECT_EQ(kind, TARGET_EVALUATED) << c.what;
    EXPECT_EQ(tag, c.tag) << c.what;
  }
}

TEST_F(TrialResultTest, APolicyYearTableTakesThePlaceOfTheGoalRuns) {
  GoalOf1000({1003, 990, 1007});  // the goal vector itself would see the shortfall of year 2
  double values[] = {1000, 1000, 1000};
  INT codes[] = {0, 5, 0};
  LONG anniversaries[] = {J(1, 1, 2020), J(1, 1, 2021), J(1, 1, 2022)};
  YearTable table{3, values, codes, nullptr, nullptr, anniversaries, 3, 3, 0, 0};
  h_->yearTable = &table;
  INT kind = -1, tag = -1;
  // Code 5 takes year 2 out, so its 990 is not seen; 2.5 and 6.5 remain and the larger counts.
  EXPECT_DOUBLE_EQ(Result(&kind, &tag), 6.5) << "year 2 has no goal";
  EXPECT_EQ(tag, J(1, 1, 2022)) << "no shortfall: the table's last date";
  table.goalAExtent = 1;
  EXPECT_DOUBLE_EQ(Result(&kind, &tag), 2.5) << "years beyond the extent are not compared";
  table.goalAExtent = 3;
  values[0] = -1e32;
  // 1003 against 0, less 0.5, is 1002.5, which is larger than the 6.5 of year 3.
  EXPECT_DOUBLE_EQ(Result(&kind, &tag), 1002.5) << "a goal of no value counts 0";
  values[0] = 1000;
  codes[1] = 0;
  // With code 0 back in place year 2 counts again: 990 - 1000 + 0.5 = -9.5.
  EXPECT_DOUBLE_EQ(Result(&kind, &tag), -9.5);
  EXPECT_EQ(tag, J(1, 1, 2021));
  // The marker falls inside 2021, so the 990 of year 1 is passed over although it would give -9.5.
  // The year holding the marker is still compared.
  h_->periodMarker = J(1, 6, 2021);
  GoalOf1000({990, 1003, 1007});
  EXPECT_DOUBLE_EQ(Result(&kind, &tag), 6.5) << "from the year holding the period marker";
  table.goalAValues = nullptr;
  EXPECT_EQ(Result(&kind, &tag), 0.0) << "no entries: both measures absent";
  // The table and its arrays are locals of this test, so the handle must drop the pointer before
  // TearDown ends it.
  h_->yearTable = nullptr;
}

TEST_F(TrialResultTest, BothGoalsAbsentGiveZero) {
  INT kind = -1;
  EXPECT_EQ(Result(&kind), 0.0);
  EXPECT_EQ(kind, TARGET_EVALUATED);
}

TEST_F(TrialResultTest, TheSmallerMeasureDecides) {
  GoalOf1000({1003, 1007, 1005});  // measure A: 6.5
  Put(h_->caseInstance, 116, Yearly({50, 50, 50}, {0, 0, 0}));
  SERFIO_PutInteger(h_->caseInstance, 117, 1);
  Put(h_->resultInstance, 209, Yearly({70, 80, 90}));  // measure B: 20 to 40 less the tolerance of 10
  // Measure B keeps its largest surplus, 90 - 50 - 10 = 30, so the 6.5 of measure A is the
  // smaller.
  EXPECT_DOUBLE_EQ(Result(), 6.5);
  VAVEVI_ModParameter(h_, VAVEVI_PARAM_TOLERANCE_B, 15.0);
  Put(h_->resultInstance, 209, Yearly({53, 80, 90}));  // 3 within 15: 0
  // The 0 of year 1 is not replaced by the later surpluses of 15 and 25, so measure B gives 0 and
  // wins over 6.5.
  EXPECT_DOUBLE_EQ(Result(), 0.0);
}

TEST_F(TrialResultTest, ViolationsOverridesAndNegativesClassifyTheResult) {
  struct Case {
    const char* what;
    bool violation, slotFlag, negative;
    std::vector<double> deficiency;
    std::vector<double> achieved;
    INT kind;
    double result;
  } cases[] = {
      {"a violation without override", true, false, false, {}, {1003, 1003, 1003}, TARGET_LOW, -1.0},
      {"a positive override beats a violation", true, true, false, {0, 12, 3}, {995.5, 995.5, 995.5},
       TARGET_FLAGGED_HIGH, 0.0},
      {"an override keeps a surplus", false, true, false, {0, 12, 3}, {1003, 1003, 1003}, TARGET_FLAGGED_HIGH, 2.5},
      {"negative values below the goal", false, false, true, {}, {997, 997, 997}, TARGET_FLAGGED_LOW, -2.5},
      {"negative values at the goal", false, false, true, {}, {1003, 1003, 1003}, TARGET_LOW, 2.5},
      {"plain", false, false, false, {}, {997, 997, 997}, TARGET_EVALUATED, -2.5},
  };
  // Every row writes all of its inputs, because the instances are reused and a flag left from the
  // row before would change the kind. In the second row the shortfall is 995.5 - 1000 + 0.5 = -4,
  // yet the override lifts the result to 0; in the third the surplus of 2.5 stands.
  for (const Case& c : cases) {
    GoalOf1000(c.achieved);
    SERFIO_PutBoolType(h_->resultInstance, 248, c.violation);
    h_->slotFlag = c.slotFlag;
    // A row without deficiencies stores a single 0, which replaces the positive values of an
    // earlier row.
    Put(h_->resultInstance, 214, Yearly(c.deficiency.empty() ? std::vector<double>{0} : c.deficiency));
    Put(h_->resultInstance, 102, Yearly({100, c.negative ? -1.0 : 5.0, 7}));
    INT kind = -1;
    EXPECT_DOUBLE_EQ(Result(&kind), c.result) << c.what;
    EXPECT_EQ(kind, c.kind) << c.what;
  }
}

// A shortfall decided where nothing was achieved (a policy lapsed before the date) is the same whatever the
// decision: the trial only bounds the answer from below. A shortfall with something achieved stays evaluated.
TEST_F(TrialResultTest, AShortfallWhereNothingWasAchievedOnlyBoundsTheAnswer) {
  struct Case {
    const char* what;
    std::vector<double> achieved;
    INT kind;
    double result;
  } cases[] = {
      {"nothing left in the last year", {1003, 1007, 0}, TARGET_LOW, -999.5},
      {"nothing left in year 2, above the goal after it", {1003, 0, 1007}, TARGET_LOW, -999.5},
      {"a cent left in year 2", {1003, 0.01, 1007}, TARGET_EVALUATED, -999.49},
      {"nothing in year 1, a deeper shortfall later", {0, 1003, -1500}, TARGET_EVALUATED, -2499.5},
      {"nothing achieved in any year", {0, 0, 0}, TARGET_LOW, -999.5},
  };
  // The kind follows the deciding year alone. In the fourth row year 1 achieved nothing (-999.5),
  // but year 3 decides with -1500 - 1000 + 0.5 = -2499.5, and what was achieved there is not 0, so
  // the result stays evaluated.
  for (const Case& c : cases) {
    GoalOf1000(c.achieved);
    INT kind = -1;
    EXPECT_DOUBLE_EQ(Result(&kind), c.result) << c.what;
    EXPECT_EQ(kind, c.kind) << c.what;
  }
  // Nothing achieved where the goal is nothing: no shortfall at all.
  Put(h_->caseInstance, 108, Yearly({0, 0, 1000}, {0, 0, 0}));
  // Unlike a first year that lies within the tolerance of a goal of 1000, the two zero years do
  // not hold the result at 0: year 3 gives 1003 - 1000 - 0.5 = 2.5.
  Put(h_->resultInstance, 194, Yearly({0, 0, 1003}));
  INT kind = -1;
  EXPECT_DOUBLE_EQ(Result(&kind), 2.5);
  EXPECT_EQ(kind, TARGET_EVALUATED);
}

TEST_F(TrialResultTest, AShortfallWithTheRiderEndingLateCountsHigh) {
  GoalOf1000({997, 997, 997});
  h_->slot1 = 1;
  block_.date206 = J(1, 6, 2030);
  SERFIO_PutBoolType(h_->resultInstance, 207, 1);
  // The date in keyword 201 is held against date206, 1 June 2030. 1 January 2030 lies before it
  // and gives TARGET_HIGH; 1 January 2031 lies after it and leaves the kind evaluated.
  SERFIO_PutJulian(h_->resultInstance, 201, J(1, 1, 2030));
  INT kind = -1;
  EXPECT_DOUBLE_EQ(Result(&kind), -2.5);
  EXPECT_EQ(kind, TARGET_HIGH);
  SERFIO_PutJulian(h_->resultInstance, 201, J(1, 1, 2031));
  Result(&kind);
  EXPECT_EQ(kind, TARGET_EVALUATED);
}

TEST_F(TrialResultTest, PaymentSolvesAreJudgedByTheirDeficiency) {
  SolveRecord payment{};
  payment.kind = 0;
  h_->currentSolve = &payment;
  HSCINSTANCE last = New(kResult);  // the last result instance, not the result instance
  struct Case {
    const char* what;
    std::vector<double> deficiency;
    INT kind;
    double value;
  } cases[] = {
      {"all negative", {-5, -3, -4}, TARGET_EVALUATED, -3},
      {"first element negative counts", {-3}, TARGET_EVALUATED, -3},
      {"small positives", {0.003, -1, 0.001}, TARGET_LOW, -1.0},
      {"positives", {4, -1, 6}, TARGET_FLAGGED_HIGH, 10},
      {"no elements", {}, TARGET_LOW, -1.0},
  };
  // Without positives the value is the largest element, -3 out of -5, -3 and -4. Positives are
  // added up, 4 + 6 = 10, with the -1 left out. Positives as small as 0.003 and 0.001 give
  // TARGET_LOW and -1 instead.
  for (const Case& c : cases) {
    HVector v = Keep(Yearly(c.deficiency.empty() ? std::vector<double>{0} : c.deficiency));
    // Setting the used count to 0 turns the one-element vector into one without elements.
    if (c.deficiency.empty()) VecLLSetPhyCountUsed(v, 0);
    SERFIO_PutVector(last, 214, v);
    INT kind = -1, tag = -1;
    EXPECT_DOUBLE_EQ(Result(&kind, &tag), c.value) << c.what;
    EXPECT_EQ(kind, c.kind) << c.what;
    EXPECT_EQ(tag, block_.endDate) << c.what;
  }
  // payment is a local, so the handle must not keep its address into TearDown.
  h_->currentSolve = nullptr;
}

TEST_F(TrialResultTest, RequiredValuesOfMeasureA) {
  const LONG d = J(1, 6, 2021);
  Put(h_->resultInstance, 246, Yearly({100, 100, 100}));
  Put(h_->resultInstance, 239, Yearly({300, 300, 300}));
  struct Case {
    INT type;
    double goal, expected;
  } cases[] = {{3, 0.0, 400}, {3, 0.5, 200}, {4, 0.0, 300}, {4, 2.0, 600}, {2, 9.0, 0.0}, {5, 9.0, -1e32}, {0, 9.0, 9.0}};
  // Types 3 and 4 use the goal as a factor, with 0 read as 1. Type 3 applies it to 100 + 300, so
  // 0.5 gives 200; type 4 applies it to the 300 of keyword 239, so 2.0 gives 600. Type 0 returns
  // the goal as it is.
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(MeasureARequired(h_, c.type, d, c.goal), c.expected) << c.type << " " << c.goal;
}

TEST_F(TrialResultTest, GoalPaymentsAccumulateAtTheCaseRate) {
  // 100 paid at the start of each of two years at 10%: 100 * 1.1^2 + 100 * 1.1, plus the goal.
  Put(h_->resultInstance, 234, Yearly({100, 100, 0}));
  SERFIO_PutRealNum(h_->caseInstance, 178, 10.0);
  const double grown = MeasureARequired(h_, 1, J(31, 12, 2021), 5.0);
  // The sum is 121 + 110 + 5 = 236. The date asked is one day short of two full years, so the
  // result is held to it within 0.5.
  EXPECT_NEAR(grown, 100 * 1.1 * 1.1 + 100 * 1.1 + 5.0, 0.5);
  SERFIO_PutRealNum(h_->caseInstance, 285, 2.0);
  // Keyword 285 multiplies the whole sum, the goal included, so 2.0 gives twice the earlier
  // result.
  EXPECT_NEAR(MeasureARequired(h_, 1, J(31, 12, 2021), 5.0), 2 * grown, 1e-9);
  EXPECT_EQ(MeasureARequired(h_, 1, J(31, 12, 2021), -1e6), 0.0) << "never below zero";
}

}  // namespace
