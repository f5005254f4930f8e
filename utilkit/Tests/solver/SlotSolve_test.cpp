// The slot solve: brackets, starts, steps and directions by solve object, the given start and the duration
// marking, against the test engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EngineCaseFixture.h"
#include "SlotSolve.h"

using namespace enginecase;

namespace {

constexpr int kYears = 10;

class SlotSolve : public EngineCase {
 protected:
  // A ten-year case prepared as the driver prepares it, with the first record of the slot current.
  HSCINSTANCE Case(const std::function<void(HSCINSTANCE)>& fill, INT slot, INT resultMode = 1) {
    HSCINSTANCE c = NewCase(kYears);
    Put(c, TE_KW_PREMIUM, Annual(std::vector<double>(kYears, 1000)));
    fill(c);
    if (SERFPEEK_NumSubClasses(store_, TE_SC_RESULTSET) == 0) Rates(4);
    Solver(resultMode);
    PrepareCase(c);
    if (slot >= 0) {
      FindRecordBySlot(h_->solveList, slot, &h_->currentSolve);
      EXPECT_NE(h_->currentSolve, nullptr);
    }
    h_->goalTrial = 1;
    return c;
  }
  SlotBracket Bracket() {
    SlotBracket b{};
    EXPECT_EQ(ChooseSlotBracket(h_, &b), 1);
    return b;
  }
  // A premium to solve (code 16) in every year.
  void SolvedPremium(HSCINSTANCE c) {
    Put(c, TE_KW_PREMIUM, Annual(std::vector<double>(kYears, 0), std::vector<int>(kYears, 16)));
  }
  static void ExpectBracket(const SlotBracket& b, double lower, double upper, double start, double step,
                            INT increasing) {
    EXPECT_EQ(b.lower, lower);
    EXPECT_EQ(b.upper, upper);
    EXPECT_EQ(b.start, start);
    EXPECT_EQ(b.step, step);
    EXPECT_EQ(b.increasing, increasing);
  }
};

TEST_F(SlotSolve, ADurationSolveCountsPolicyYears) {
  // Ten years and 40 days: eleven policy years.
  Case([](HSCINSTANCE c) {
    SERFIO_PutInteger(c, 101, 2);
    SERFIO_PutJulian(c, TE_KW_RUN_END, J(10, 2, 2030));
  }, 5);
  ASSERT_EQ(h_->currentSolve->method, 4);
  ExpectBracket(Bracket(), 0, 11, 7, 1.0, 1);
  EXPECT_EQ(h_->displayDecimals, 2);
  h_->upperOverride = 5;
  ExpectBracket(Bracket(), 0, 5, 2, 1.0, 1);  // 7 lies above: the floor of 2.5
  h_->lowerOverride = 3;
  ExpectBracket(Bracket(), 3, 5, 4, 1.0, 1);
  h_->startOverride = 4.5;
  ExpectBracket(Bracket(), 3, 5, 4.5, 1.0, 1);
  h_->upperOverride = 11;  // not below the year count: ignored
  h_->lowerOverride = 12;  // not below the upper bound: ignored
  ExpectBracket(Bracket(), 0, 11, 4.5, 1.0, 1);
}

TEST_F(SlotSolve, ARateSolveOfAPaymentStepsFinely) {
  Case([](HSCINSTANCE c) { SERFIO_PutInteger(c, 101, 3); }, 5);
  ASSERT_EQ(h_->currentSolve->method, 5);
  ExpectBracket(Bracket(), 0, 10, 7, 0.00005, 1);
  EXPECT_EQ(h_->displayDecimals, 5);
  h_->upperOverride = 4;
  ExpectBracket(Bracket(), 0, 4, 2, 0.00005, 1);  // no floor for method 5
  h_->stepOverride = 0.01;
  EXPECT_EQ(Bracket().step, 0.01);
}

TEST_F(SlotSolve, APaymentSolveOpensWide) {
  Case([this](HSCINSTANCE c) { SolvedPremium(c); }, 1);
  ExpectBracket(Bracket(), 0, 100000000.0, 1000, 0.01, 1);
  h_->currentSolve->startValue = 1234;
  EXPECT_EQ(Bracket().start, 1234);
}

TEST_F(SlotSolve, APaymentSolveCanStartFromAOneDayTrial) {
  // With the engine's leave, the first premium and total premiums of a one-day trial at 1000 bound the solve.
  engine_->Boolean(152, 1);
  Case([this](HSCINSTANCE c) { SolvedPremium(c); }, 1);
  // Item 5 (first premium) 1000 is the upper bound; a record of kind 1 starts at item 6 (total premiums,
  // 1000 over the one day) less the step.
  ExpectBracket(Bracket(), 0, 1000, 1000 - 0.01, 0.01, 1);
  h_->deathBenefitFillIn = 1;
  EXPECT_EQ(Bracket().upper, 750000) << "three quarters of the engine's upper benefit";
}

TEST_F(SlotSolve, AWithdrawalSolveIsBoundedByTheValues) {
  // Two runs of withdrawals to solve: nothing for five years, then 100.
  HSCINSTANCE c = Case([this](HSCINSTANCE c) {
    Put(c, TE_KW_WITHDRAWAL, Annual({0, 0, 0, 0, 0, 100, 100, 100, 100, 100}, std::vector<int>(kYears, 3)));
  }, 6);
  // Every goal period without a goal: the bracket stays open.
  ExpectBracket(Bracket(), 0, 100000000000.0, 5000, 0.1, 0);
  GoalAtEnd(c, kYears, 20000);
  // The largest account value of the case's results (of the evaluation at no withdrawal) over the withdrawal
  // schedule's ten yearly runs of code 3.
  const SlotBracket b = Bracket();
  HVector values = SERFIO_GetVector(SERFIO_OrdinaltoSCInstance(store_, TE_SC_RESULT, 1), 102);
  double most = 0;
  for (INT i = 0; i < VecLen(values); ++i) most = std::max(most, VecLLGetValI(values, i));
  EXPECT_GT(most, 5000);
  ExpectBracket(b, 0, most / 10, 5000, 0.1, 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SlotSolve, ADeathBenefitSolveOfKindZeroStepsByTen) {
  engine_->Candidates(1, {});
  Case([this](HSCINSTANCE c) {
    Put(c, TE_KW_DEATH_BENEFIT, Annual(std::vector<double>(kYears, 0), std::vector<int>(kYears, 6)));
  }, 1);
  ASSERT_EQ(h_->currentSolve->solveObject, 8);
  ExpectBracket(Bracket(), 0, 1000000, 200000, 1.0, 0);
  EXPECT_EQ(h_->displayDecimals, 0);
  h_->currentSolve->kind = 0;
  h_->parameters[VAVEVI_PARAM_BENEFIT_STEP] = 3.0;
  EXPECT_EQ(Bracket().step, 10.0);
  h_->currentSolve->kind = 1;
  EXPECT_EQ(Bracket().step, 3.0);
  h_->currentSolve->startValue = 2000000;  // outside: the midpoint
  EXPECT_EQ(Bracket().start, 500000);
}

TEST_F(SlotSolve, ABaseMixStartsAtTheTermRider) {
  engine_->Candidates(1, {});
  Case([this](HSCINSTANCE c) {
    Put(c, TE_KW_DEATH_BENEFIT, Annual(std::vector<double>(kYears, 100000), std::vector<int>(kYears, 1)));
    Put(c, 208, Annual(std::vector<double>(kYears, 300000), std::vector<int>(kYears, 6)));
  }, 1);
  ASSERT_EQ(h_->currentSolve->solveObject, 12);
  ExpectBracket(Bracket(), 0, 300000, 300000, 1.0, 0);
}

TEST_F(SlotSolve, TermRiderAndTermMixClampTheirStart) {
  engine_->Candidates(2, {});
  Case([this](HSCINSTANCE c) { Put(c, 208, Annual(std::vector<double>(kYears, 0), std::vector<int>(kYears, 4))); }, 2);
  ASSERT_EQ(h_->currentSolve->solveObject, 9);
  ExpectBracket(Bracket(), 0, 100, 100, 1.0, 0);
  Restart();
  engine_->Candidates(2, {});
  engine_->Real(197, 20);
  engine_->Real(198, 500000);
  Case([this](HSCINSTANCE c) {
    Put(c, 208, Annual(std::vector<double>(kYears, 0), std::vector<int>(kYears, 1)));
    Put(c, TE_KW_DEATH_BENEFIT, Annual(std::vector<double>(kYears, 100000), std::vector<int>(kYears, 2)));
  }, 2);
  ASSERT_EQ(h_->currentSolve->solveObject, 13);
  // The engine's lower bound becomes 0; the first benefit caps the bracket.
  ExpectBracket(Bracket(), 0, 100000, 100000, 1.0, 1);
}

TEST_F(SlotSolve, RateSolvesUseTheEnginesRange) {
  engine_->Real(190, 2);
  engine_->Real(186, 8);
  Case([this](HSCINSTANCE) {
    HSCINSTANCE r = SERFIO_NewSCInstance(store_, TE_SC_RESULTSET);
    Put(r, TE_KW_INTEREST, Annual(std::vector<double>(kYears, 4), std::vector<int>(kYears, 3)));
  }, 3);
  ASSERT_EQ(h_->currentSolve->solveObject, 11);
  ExpectBracket(Bracket(), 2, 8, 5, 0.001, 1);
  EXPECT_EQ(h_->displayDecimals, 3);
}

TEST_F(SlotSolve, AnUnknownObjectIsReportedAndSolvedAsZero) {
  Case([](HSCINSTANCE) {}, -1);
  SolveRecord r{};
  r.kind = 1;
  r.solveObject = 14;
  h_->currentSolve = &r;
  Boxes();
  EXPECT_EQ(SolveSlot(h_, -1e32), 0.0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"ERROR : ZVAVEVI", "Unknown Solve Object"}));
  EXPECT_EQ(h_->target, nullptr);
  h_->currentSolve = nullptr;
}

TEST_F(SlotSolve, AGivenStartOnTheBracketIsTriedTwice) {
  struct Case {
    double given;
    std::vector<double> first;
  } cases[] = {{11, {11, 10}}, {0, {0, 1}}, {12, {7}}, {-1, {7}}};
  for (const auto& k : cases) {
    // Years of 1000 to pay for a value of 5000 at the end.
    this->Case([this](HSCINSTANCE c) {
      SERFIO_PutInteger(c, 101, 2);
      SERFIO_PutJulian(c, TE_KW_RUN_END, J(10, 2, 2030));
      GoalAtEnd(c, kYears, 5000);
    }, 5);
    std::vector<double> trials;
    engine_->observer = [&](const TrialBlock*) {
      double x = 0;
      SERFIO_GetRealNum(h_->progressInstance, 260, &x);
      trials.push_back(x);
    };
    const double x = SolveSlot(h_, k.given);
    engine_->observer = nullptr;
    // Six years of 1000 grow to 5794 by the end, five to 4638: the nearer of the two is the answer.
    EXPECT_EQ(x, 5) << k.given;
    ASSERT_GE(trials.size(), k.first.size()) << k.given;
    EXPECT_EQ(std::vector<double>(trials.begin(), trials.begin() + k.first.size()), k.first) << k.given;
    if (k.first.size() == 1) {
      EXPECT_NE(trials[1], trials[0]) << k.given;
    }
    Restart();
  }
}

TEST_F(SlotSolve, AnUnreachableGoalMarksTheScheduleForADurationFillIn) {
  engine_->Integer(205, 2);
  HSCINSTANCE c = Case([this](HSCINSTANCE c) { SolvedPremium(c); }, 1);
  GoalAtEnd(c, kYears, 1e13);
  h_->durationMarking = 1;
  const double x = SolveSlot(h_, -1e32);
  EXPECT_EQ(x, 100000000.0);
  EXPECT_EQ(h_->durationMarking, 0);
  SolveRecord* last = h_->solveList;
  while (last->next) last = last->next;
  EXPECT_EQ(last->kind, 2);
  EXPECT_EQ(last->method, 15);
  EXPECT_EQ(last->solveObject, 0);
  EXPECT_EQ(last->slot, 8);
  EXPECT_EQ(last->spare3, 1);
  EXPECT_EQ(last->code, 0);
  EXPECT_EQ(h_->target, nullptr);
}

// Below a premium of 3796.855 the account is nearly empty at the end (10) or empty (0); above it holds the
// goal of 1000 and more. A shortfall that never moves keeps the search at one-cent steps until it has used all
// its trials, and the solve is counted as unsettled; an empty account only bounds the answer and the search
// settles on it.
TEST_F(SlotSolve, ASolveThatUsesAllItsTrialsIsCountedUnsettled) {
  struct Case {
    double below;
    int unsettled;
    int mostTrials;
  } cases[] = {{10.0, 1, 49}, {0.0, 0, 30}};
  for (const auto& k : cases) {
    this->Case([this](HSCINSTANCE c) {
      SolvedPremium(c);
      GoalAtEnd(c, kYears, 1000);
    }, 1);
    int trials = 0;
    engine_->destroyed = [] {};
    engine_->trial = [&](TrialBlock*) {
      ++trials;
      double x = 0;
      SERFIO_GetRealNum(h_->progressInstance, 260, &x);
      HSCINSTANCE r = SERFPEEK_NumSubClasses(store_, 5) > 0 ? SERFIO_OrdinaltoSCInstance(store_, 5, 1)
                                                            : SERFIO_NewSCInstance(store_, 5);
      SERFIO_PutJulian(r, 105, kStart);
      SERFIO_PutJulian(r, 106, J(1, 1, 2030));
      SERFIO_PutBoolType(r, 248, 0);
      SERFIO_PutBoolType(r, 154, 0);
      std::vector<double> values(kYears, 100.0);
      values[kYears - 1] = x < 3796.855 ? k.below : 1067 + 855 * (x - 3796.855);
      Put(r, 102, Annual(values));
    };
    const double x = SolveSlot(h_, -1e32);
    engine_->trial = nullptr;
    EXPECT_EQ(VAVEVI_UnsettledSolves(h_), k.unsettled) << k.below;
    EXPECT_LE(trials, k.mostTrials) << k.below;
    if (k.unsettled == 0) {
      EXPECT_DOUBLE_EQ(x, 3796.86);
    }
    Restart();
  }
}

TEST_F(SlotSolve, MarkingNeverHappensAboveSlotTwo) {
  engine_->Real(190, 2);
  engine_->Real(186, 8);
  Case([this](HSCINSTANCE c) {
    HSCINSTANCE r = SERFIO_NewSCInstance(store_, TE_SC_RESULTSET);
    Put(r, TE_KW_INTEREST, Annual(std::vector<double>(kYears, 4), std::vector<int>(kYears, 3)));
    GoalAtEnd(c, kYears, 1e13);
  }, 3);
  h_->durationMarking = 1;
  SolveSlot(h_, -1e32);
  EXPECT_EQ(h_->durationMarking, 0);
  for (SolveRecord* r = h_->solveList; r; r = r->next) EXPECT_NE(r->kind, 2);
}

}  // namespace
