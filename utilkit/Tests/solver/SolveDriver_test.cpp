// The solver's calculation over the cases of a keyword store, against the test engine.
#include <stdexcept>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineCaseFixture.h"
#include "SolveDriver.h"

using namespace enginecase;

namespace {

constexpr int kYears = 10;

// (0.95 P - charge) grown at 4% over ten years is the goal.
double PremiumFor(double goal, double charge) {
  // Each yearly deposit is credited before interest, so ten equal ones end at the deposit times
  // the sum of 1.04^k for k = 1 to 10, about 12.486. Setting that equal to the goal and solving
  // 0.95 P - charge for P gives the return line. For a goal of 20000 and a charge of 50: 20000 /
  // 12.486 is about 1601.75, plus 50, over 0.95, is about 1738.68.
  double growth = 0;
  for (int k = 1; k <= kYears; ++k) growth += std::pow(1.04, k);
  return (goal / growth + charge) / 0.95;
}
double PremiumForTheGoal() { return PremiumFor(20000, 50); }

// Runs each TEST_P once per result mode, with GetParam() handed to Solver(). The EngineCase tests
// in between set no death benefit of zeros, so they reckon with a yearly charge of 150 instead of
// 50.
class SolveDriver : public EngineCase, public ::testing::WithParamInterface<INT> {
 protected:
  // A ten-year case whose scheduled payment (code 16: set) is solved for a death benefit paid of 20000 at the
  // end (goal type 2, which both result modes read from item 25): without a benefit of its own, that is the
  // account value, and the charge is 50.
  HSCINSTANCE PremiumCase() {
    HSCINSTANCE c = NewCase(kYears);
    schedule_ = Put(c, TE_KW_PREMIUM, Annual(std::vector<double>(kYears, 1000), std::vector<int>(kYears, 16)));
    Put(c, TE_KW_DEATH_BENEFIT, Annual(std::vector<double>(kYears, 0)));
    GoalAtEnd(c, kYears, 20000);
    SERFIO_PutInteger(c, 109, 2);
    return c;
  }
  // The results of the calculation in the order made: their result sets and final account values.
  std::vector<INT> ResultSets() {
    std::vector<INT> sets;
    for (INT i = 1; i <= SERFPEEK_NumSubClasses(store_, TE_SC_RESULT); ++i)
      sets.push_back(SERFIO_GetInteger(SERFIO_OrdinaltoSCInstance(store_, TE_SC_RESULT, i), TE_KW_RESULT_SET));
    return sets;
  }
  // The vector the store holds for the case. Solved amounts are read back through it, while trials
  // must be handed a different vector.
  HVector schedule_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(BothResultModes, SolveDriver, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "KeywordStore" : "RecordSet"; });

TEST_P(SolveDriver, SolvesThePremiumThatMeetsTheGoal) {
  PremiumCase();
  Rates(4);
  // A trial never changes the store's own schedule.
  engine_->observer = [&](const TrialBlock* block) {
    EXPECT_NE(block->object0, schedule_);
    EXPECT_EQ(VecLLGetValI(schedule_, 0), 1000);
    EXPECT_EQ(VecLLGetCodeI(schedule_, 0), 16);
  };
  HVAVEVI h = Solver(GetParam());
  VAVEVI_Calculate(h);
  // The observer captures by reference and engine_ belongs to the fixture, so it is cleared before
  // the test body's locals go.
  engine_->observer = nullptr;
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(SERFIO_GetInteger(h->progressInstance, 271), 100);
  // The solved premium is in the case's schedule, as plain amounts.
  const double premium = VecLLGetValI(schedule_, 0);
  EXPECT_NEAR(premium, PremiumForTheGoal(), 0.05);
  for (int y = 0; y < kYears; ++y) {
    EXPECT_EQ(VecLLGetValI(schedule_, y), premium) << y;
    EXPECT_EQ(VecLLGetCodeI(schedule_, y), 0) << y;
  }
  // Result set 1 ran with it and meets the goal within the tolerance of goal measure A.
  HSCINSTANCE last = LastResult();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(SERFIO_GetInteger(last, TE_KW_RESULT_SET), 1);
  // Overshoot may reach 0.5 plus one search step: a cent more premium adds 0.01 * 0.95 * 12.486,
  // about 0.119, to the final value, and 0.01 * 12.5 = 0.125 covers that. The next check is
  // tighter, as a shortfall may use only the 0.5.
  EXPECT_NEAR(VecLLGetValI(SERFIO_GetVector(last, 102), kYears - 1), 20000, 0.5 + 0.01 * 12.5);
  EXPECT_GE(VecLLGetValI(SERFIO_GetVector(last, 102), kYears - 1), 20000 - 0.5);
  EXPECT_LE(engine_->Trials(), 60);
  // The two blocks and the solve list serve one case at a time; none may stay attached to the
  // handle once the calculation returns.
  EXPECT_EQ(h->caseBlock, nullptr);
  EXPECT_EQ(h->trialBlock, nullptr);
  EXPECT_EQ(h->solveList, nullptr);
}

TEST_P(SolveDriver, FurtherResultSetsRunOnlyWhenTheGoalPassIsClear) {
  PremiumCase();
  Rates(4);
  Rates(5);
  Rates(6);
  VAVEVI_Calculate(Solver(GetParam()));
  std::vector<INT> sets = ResultSets();
  ASSERT_GE(sets.size(), 3u);
  // Only the last three entries are compared, because results that trials leave in front of them
  // vary with the course of the search.
  EXPECT_EQ(std::vector<INT>(sets.end() - 3, sets.end()), (std::vector<INT>{1, 2, 3}));
  // Set 3 projects the same premium at 6%.
  const double premium = VecLLGetValI(schedule_, 0);
  double value = 0;
  // The premium was solved at 4% and is only projected here, not solved again: at 6% the same
  // deposits of about 1601.75 end near 22379, well above the goal.
  for (int y = 0; y < kYears; ++y) value = (value + 0.95 * premium - 50) * 1.06;
  EXPECT_NEAR(VecLLGetValI(SERFIO_GetVector(LastResult(), 102), kYears - 1), value, 1e-6);
  EXPECT_TRUE(Boxes().empty());
}

TEST_P(SolveDriver, AGoalPassProducesResultSetOneAlone) {
  PremiumCase();
  Rates(4);
  Rates(5);
  Rates(6);
  // With keyword 224 answered 1, sets 2 and 3 do not run although the store holds three rate sets,
  // yet the premium is still solved and written back.
  engine_->Boolean(224, 1);
  std::vector<INT> goalModes;
  engine_->observer = [&](const TrialBlock* block) { goalModes.push_back(block->goalMode); };
  VAVEVI_Calculate(Solver(GetParam()));
  engine_->observer = nullptr;
  std::vector<INT> sets = ResultSets();
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(sets.back(), 1);
  for (INT s : sets) EXPECT_LE(s, 1);
  ASSERT_FALSE(goalModes.empty());
  for (INT m : goalModes) EXPECT_EQ(m, 1) << "every trial is a goal trial";
  EXPECT_NEAR(VecLLGetValI(schedule_, 0), PremiumForTheGoal(), 0.05);
}

TEST_F(EngineCase, ACaseWithoutSolvesRunsItsScheduleOnce) {
  HSCINSTANCE c = NewCase(kYears);
  HVector schedule = Put(c, TE_KW_PREMIUM, Annual(std::vector<double>(kYears, 1000)));
  Rates(4);
  HVAVEVI h = Solver();
  VAVEVI_Calculate(h);
  // No element carries a solve code, so there is nothing to search and the one trial is the final
  // run. Its deposits of 950 - 150 = 800 end at about 9989.08.
  EXPECT_EQ(engine_->Trials(), 1);
  EXPECT_EQ(SERFIO_GetInteger(h->progressInstance, 271), 100);
  EXPECT_EQ(VecLLGetValI(schedule, 0), 1000);
  double value = 0;
  for (int y = 0; y < kYears; ++y) value = (value + 950 - 150) * 1.04;
  EXPECT_NEAR(VecLLGetValI(SERFIO_GetVector(LastResult(), 102), kYears - 1), value, 1e-6);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(EngineCase, AStoreWithoutCasesOnlyAsks) {
  Rates(4);
  VAVEVI_Calculate(Solver());
  EXPECT_EQ(engine_->Trials(), 0);
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, TE_SC_RESULT), 0);
}

TEST_F(EngineCase, RecordsOfOneSlotShareItsValue) {
  // Codes 16 (set) and 9 (add) are two records of slot 1 solved together.
  HSCINSTANCE c = NewCase(kYears);
  HVector schedule =
      Put(c, TE_KW_PREMIUM, Annual(std::vector<double>(kYears, 200), {16, 16, 16, 16, 16, 9, 9, 9, 9, 9}));
  GoalAtEnd(c, kYears, 20000);
  Rates(4);
  VAVEVI_Calculate(Solver());
  const double x = VecLLGetValI(schedule, 0);
  EXPECT_GT(x, 0);
  for (int y = 0; y < 5; ++y) EXPECT_EQ(VecLLGetValI(schedule, y), x) << y;
  // The records share x but write it differently: code 16 replaces the 200, code 9 adds to it. At
  // 4% with a charge of 150, x is about 1753.72, so the first five years hold 1753.72 and the last
  // five 1953.72.
  for (int y = 5; y < kYears; ++y) EXPECT_NEAR(VecLLGetValI(schedule, y), 200 + x, 1e-9) << y;
  EXPECT_NEAR(VecLLGetValI(SERFIO_GetVector(LastResult(), 102), kYears - 1), 20000, 1.0);
}

TEST_F(EngineCase, EachCaseIsSolvedAndWrittenOnItsOwn) {
  HSCINSTANCE first = NewCase(kYears);
  HVector one = Put(first, TE_KW_PREMIUM, Annual(std::vector<double>(kYears, 1000), std::vector<int>(kYears, 16)));
  GoalAtEnd(first, kYears, 20000);
  HSCINSTANCE second = NewCase(kYears);
  HVector two = Put(second, TE_KW_PREMIUM, Annual(std::vector<double>(kYears, 1000), std::vector<int>(kYears, 16)));
  GoalAtEnd(second, kYears, 40000);
  Rates(4);
  HVAVEVI h = Solver();
  VAVEVI_Calculate(h);
  EXPECT_EQ(h->caseOrdinal, 2);
  // The expected premiums are about 1843.95 and 3530.00. Different goals show that neither the
  // value nor the records of the first case carry over into the second.
  EXPECT_NEAR(VecLLGetValI(one, 0), PremiumFor(20000, 150), 0.05);
  EXPECT_NEAR(VecLLGetValI(two, 0), PremiumFor(40000, 150), 0.05);
  HSCINSTANCE last = LastResult();
  EXPECT_EQ(SERFIO_GetInteger(last, TE_KW_RESULT_CASE), 2);
}

TEST_F(EngineCase, AStopEndsTheCalculationWithoutWriting) {
  HSCINSTANCE c = NewCase(kYears);
  HVector schedule = Put(c, TE_KW_PREMIUM, Annual(std::vector<double>(kYears, 1000), std::vector<int>(kYears, 16)));
  GoalAtEnd(c, kYears, 20000);
  SERFIO_PutInteger(c, TE_KW_STOP_AFTER, 3);
  Rates(4);
  Rates(5);
  HVAVEVI h = Solver();
  VAVEVI_Calculate(h);
  EXPECT_EQ(h->stop, 1);
  // The stop falls within the search, so neither rate set gets a final run and the schedule keeps
  // both its amounts and its solve codes.
  EXPECT_EQ(engine_->Trials(), 3);
  EXPECT_EQ(VecLLGetValI(schedule, 0), 1000);
  EXPECT_EQ(VecLLGetCodeI(schedule, 0), 16);
}

}  // namespace

TEST_P(SolveDriver, AnEngineFailureInATrialGivesTheCaseBackAndGoesOn) {
  PremiumCase();
  Rates(4);
  int trials = 0;
  engine_->observer = [&](const TrialBlock*) {
    // The observer runs inside the chain's trial entry, before the engine projects, so the third
    // trial throws through the search and out of VAVEVI_Calculate. The caller must receive that
    // exception, and the handle must have let go of the case's blocks and list on the way.
    if (++trials == 3) throw std::runtime_error("rate table missing");
  };
  HVAVEVI h = Solver(GetParam());
  EXPECT_THROW(VAVEVI_Calculate(h), std::runtime_error);
  engine_->observer = nullptr;
  EXPECT_EQ(h->caseBlock, nullptr);
  EXPECT_EQ(h->trialBlock, nullptr);
  EXPECT_EQ(h->solveList, nullptr);
}
