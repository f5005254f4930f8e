// The fill-ins of a trial against the test engine: the dispatch, the level search against a target with its
// term-rider cap, the accumulated payments and the death-benefit floor.
#include <gtest/gtest.h>

#include <vector>

#include "EngineCaseFixture.h"
#include "FillIns.h"

using namespace enginecase;

namespace {

constexpr int kYears = 10;

class FillIns : public EngineCase {
 protected:
  // The first fill-in of the list, or a new one appended when the rules made none.
  SolveRecord* FillIn(INT object, INT method, INT code, INT writeOption = 0) {
    for (SolveRecord* r = h_->solveList; r; r = r->next)
      if (r->kind == 2 && r->solveObject == object && r->method == method) return r;
    SolveRecord* r = SolveRecordCreate(2, method, object, code, writeOption, 8);
    SolveListAppend(&h_->solveList, r);
    return r;
  }
  std::vector<double> TrialValues(INT object) {
    HVector v = ObjectVector(h_->trialBlock, object);
    std::vector<double> values;
    for (INT i = 0; i < VecLen(v); ++i) values.push_back(VecLLGetValI(v, i));
    return values;
  }
};

TEST_F(FillIns, APaymentFillInTakesTheEnginesResultInResultSetOneOnly) {
  engine_->Integer(176, 1);  // the recommended-premium fill-in of code 11
  HSCINSTANCE c = NewCase(kYears);
  HVector schedule = Put(c, TE_KW_PREMIUM, Annual(std::vector<double>(kYears, 0), std::vector<int>(kYears, 11)));
  Rates(4);
  Solver();
  PrepareCase(c);
  SolveRecord* r = FillIn(0, 0, 11);
  ASSERT_EQ(r, h_->solveList) << "made by the rules";
  FreshTrialBlock();
  const INT results = SERFPEEK_NumSubClasses(store_, TE_SC_RESULT);
  h_->trialBlock->resultSet = 2;
  EvaluateFillIn(h_, r);
  EXPECT_EQ(r->value, 0.0);
  EXPECT_EQ(VecLLGetCodeI(h_->trialBlock->object0, 0), 11);
  h_->trialBlock->resultSet = 1;
  EvaluateFillIn(h_, r);
  // Item 20, the first charge: 50 plus 100000 at 1 per mille.
  EXPECT_EQ(r->value, 150);
  EXPECT_EQ(TrialValues(0), std::vector<double>(kYears, 150));
  EXPECT_EQ(VecLLGetCodeI(h_->trialBlock->object0, 3), 0);
  EXPECT_EQ(VecLLGetValI(schedule, 0), 0) << "the store's schedule is the trial's to copy, not to change";
  EXPECT_EQ(VecLLGetCodeI(schedule, 0), 11);
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, TE_SC_RESULT), results) << "the one-day trial left no result";
  EXPECT_EQ(h_->currentSolve, nullptr);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(FillIns, UnknownMethodsAndObjectsAreReported) {
  HSCINSTANCE c = NewCase(kYears);
  Put(c, TE_KW_PREMIUM, Annual(std::vector<double>(kYears, 77), std::vector<int>(kYears, 12)));
  Put(c, 164, Annual(std::vector<double>(kYears, 5), std::vector<int>(kYears, 3)));
  Rates(4);
  Solver();
  PrepareCase(c);
  h_->copyFlags[TRIAL_FLAG_SCHEDULED_PAYMENT] = 1;
  h_->copyFlags[TRIAL_FLAG_LUMP_SUM_LOAN] = 1;
  FreshTrialBlock();
  Boxes();
  // A payment fill-in of method 12 writes 0.0 onto its periods after the report.
  SolveRecord* r = FillIn(0, 12, 12);
  r->value = 9;
  EvaluateFillIn(h_, r);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"ERROR : ZVAVEVI", "Unknown Solve Type"}));
  EXPECT_EQ(r->value, 0.0);
  EXPECT_EQ(TrialValues(0), std::vector<double>(kYears, 0.0));
  // A lump-sum loan has no fill-in: nothing is written.
  SolveRecord* loan = FillIn(5, 0, 3);
  EvaluateFillIn(h_, loan);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"ERROR : ZVAVEVI", "Unknown Solve Object"}));
  EXPECT_EQ(TrialValues(5), std::vector<double>(kYears, 5));
}

// The death-benefit level whose first charge (50 + the benefit at 1000 per mille) reaches the first scheduled
// payment, 750: 700, capped by a term rider of code 6.
TEST_F(FillIns, ALevelSearchIsCappedByATermRiderOfCodeSix) {
  struct Case {
    const char* what;
    int riderCode;
    double help195;
    double expected;
  } cases[] = {
      {"no rider", -1, 0, 700},
      {"a rider of code 6 caps the level", 6, 0, 500},
      {"unless the engine's lower bound is above the rider", 6, 600, 600},
      {"a rider of another code leaves it", 0, 0, 700},
  };
  for (const Case& k : cases) {
    if (k.help195 != 0) engine_->Real(195, k.help195);
    HSCINSTANCE c = NewCase(kYears);
    SERFIO_PutRealNum(c, TE_KW_COST_PER_MILLE, 1000);
    Put(c, TE_KW_PREMIUM, Annual(std::vector<double>(kYears, 750)));
    Put(c, TE_KW_DEATH_BENEFIT, Annual(std::vector<double>(kYears, 100), std::vector<int>(kYears, 8)));
    if (k.riderCode >= 0) Put(c, 208, Annual(std::vector<double>(kYears, 500), std::vector<int>(kYears, k.riderCode)));
    Rates(4);
    Solver();
    PrepareCase(c);
    h_->copyFlags[TRIAL_FLAG_DEATH_BENEFIT] = 1;
    FreshTrialBlock();
    SolveRecord* r = FillIn(8, 0, 8);
    EvaluateFillIn(h_, r);
    EXPECT_NEAR(r->value, k.expected, 1e-9) << k.what;
    EXPECT_EQ(TrialValues(8), std::vector<double>(kYears, r->value)) << k.what;
    EXPECT_TRUE(Boxes().empty()) << k.what;
    Restart();
  }
}

TEST_F(FillIns, AccumulatedPaymentsGrowAtTheCaseRateWithinTheBounds) {
  struct Case {
    int years;
    double rate, upper, expected;
  } cases[] = {
      {3, 0, 1000000, 3000},
      {3, 10, 1000000, 1100 + 1210 + 1331},  // each year's payment grown to the end
      {3, 10, 3000, 3000},
      {0, 10, 1000000, 0},
  };
  for (const Case& k : cases) {
    engine_->Real(196, k.upper);
    HSCINSTANCE c = NewCase(kYears);
    Put(c, TE_KW_PREMIUM, Annual(std::vector<double>(kYears, 1000)));
    Put(c, TE_KW_DEATH_BENEFIT, Annual(std::vector<double>(kYears, 100000), std::vector<int>(kYears, 13)));
    SERFIO_PutInteger(c, 288, k.years);
    SERFIO_PutRealNum(c, 178, k.rate);
    Rates(4);
    Solver();
    PrepareCase(c);
    SolveRecord* r = FillIn(8, 17, 13, 1);
    ASSERT_EQ(r, h_->solveList) << "made by the rules";
    FreshTrialBlock();
    EvaluateFillIn(h_, r);
    EXPECT_NEAR(r->value, k.expected, 1e-6) << k.years << " " << k.rate;
    // Written by adding (write option 1).
    EXPECT_NEAR(TrialValues(8)[0], 100000 + k.expected, 1e-6);
    Restart();
  }
}

TEST_F(FillIns, TheDeathBenefitFloorRaisesTheLeadingBenefits) {
  // The first premium (item 5) does not depend on the benefit: the level is the engine's lower bound, 60.
  engine_->Boolean(156, 1);
  engine_->Real(195, 60);
  HSCINSTANCE c = NewCase(3);
  Put(c, TE_KW_PREMIUM, Annual({1000, 1000, 1000}));
  HVector benefit = Put(c, TE_KW_DEATH_BENEFIT, Annual({50, 50, 80}));
  SERFIO_PutRealNum(SERFIO_NewSCInstance(store_, TE_SC_AMOUNT), 274, 100);
  Rates(4, 3);
  std::vector<std::vector<double>> seen;
  engine_->observer = [&](const TrialBlock* block) {
    EXPECT_NE(block->object8, benefit) << "the floor writes into the trial's own copy";
    EXPECT_EQ(VecLLGetValI(benefit, 0), 50);
  };
  VAVEVI_Calculate(Solver());
  engine_->observer = nullptr;
  EXPECT_EQ(VecLLGetValI(benefit, 0), 60);
  EXPECT_EQ(VecLLGetValI(benefit, 1), 60);
  EXPECT_EQ(VecLLGetValI(benefit, 2), 80);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
