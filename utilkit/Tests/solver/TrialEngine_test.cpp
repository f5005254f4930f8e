// The trial callbacks driving a goal-seek object against the test engine plug-in through the chain.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Dates.h"
#include "ModChain.h"
#include "ResultReaders.h"
#include "SolverFixture.h"
#include "TrialCallbacks.h"
#include "Vavevi.h"
#include "VectorTestKit.h"
#include "plugins/TestEngine.h"
#include "win32/msgbox.h"

using vectest::J;

namespace {

const LONG kStart = J(1, 1, 2020);

// A ten-year case of the test engine: charges 50 + 100000 per mille, load 5%, interest 4%; the scheduled payment
// is solved (code 16, set) for an account value of 20000 after ten years (goal A, type 1 on the account values;
// goal B asks nothing).
class EngineSolve : public ::testing::Test {
 protected:
  void SetUp() override {
    pln::HeadlessBoxes().Clear();
    store_ = DIDU_Initialize(nullptr, kStart, PLN_CHAIN_FIXTURES "/TESTENG.KWF");
    ASSERT_NE(store_, nullptr);
    chain_ = Mod_Initialize(0, TE_LIBRARY, TE_PRODUCT_BASE, MOD_NO_PARENTS, 0, 0);
    ASSERT_NE(chain_, nullptr);

    HSCINSTANCE c = SERFIO_NewSCInstance(store_, TE_SC_CASE);
    SERFIO_PutInteger(c, TE_KW_CASE_NUMBER, 1);
    SERFIO_PutJulian(c, TE_KW_START, kStart);
    SERFIO_PutJulian(c, TE_KW_RUN_START, kStart);
    SERFIO_PutJulian(c, TE_KW_RUN_END, J(1, 1, 2030));
    SERFIO_PutJulian(c, TE_KW_GOAL_END, J(1, 1, 2030));
    SERFIO_PutVector(c, TE_KW_PREMIUM, Annual(std::vector<double>(10, 1000), std::vector<int>(10, 16)));
    SERFIO_PutVector(c, TE_KW_DEATH_BENEFIT, Annual(std::vector<double>(10, 100000)));
    // The goal is asked in the tenth year alone: code 5 asks nothing in the nine years before it.
    std::vector<int> goalCodes(10, 5);
    goalCodes[9] = 0;
    std::vector<double> goal(10, 0);
    goal[9] = 20000;
    SERFIO_PutVector(c, 108, Annual(goal, goalCodes));
    SERFIO_PutInteger(c, 109, 1);
    SERFIO_PutVector(c, 116, Annual(std::vector<double>(10, 0), std::vector<int>(10, 4)));
    SERFIO_PutInteger(c, 117, 2);
    SERFIO_PutRealNum(c, TE_KW_CHARGE, 50);
    SERFIO_PutRealNum(c, TE_KW_COST_PER_MILLE, 1);
    SERFIO_PutRealNum(c, TE_KW_LOAD, 5);
    // The interest belongs to a result set and not to the case, so it needs an instance of its own
    // before the calculation.
    HSCINSTANCE rates = SERFIO_NewSCInstance(store_, TE_SC_RESULTSET);
    SERFIO_PutVector(rates, TE_KW_INTEREST, Annual(std::vector<double>(10, 4)));
    Mod_CalculateValues(chain_, store_);  // the engine's own calculation, inside which it solves

    h_ = VAVEVI_Initialize(chain_, store_, nullptr);
    ASSERT_NE(h_, nullptr);
    // The engine leaves its results as keyword-store instances, so the solver must read them from
    // there.
    h_->resultMode = 1;
    solverfix::PrepareSlotSolve(h_, c, 1);
  }
  void TearDown() override {
    // The blocks and the solve list go before the handle, the engine's results before its chain,
    // and the vectors last, after the store that refers to them.
    TrialBlockFree(h_, h_->trialBlock);
    TrialBlockFree(h_, h_->caseBlock);
    SolveListFree(h_->solveList);
    VAVEVI_Terminate(h_);
    Mod_DestroyResults(chain_, nullptr);
    EXPECT_EQ(Mod_Deinitialize(chain_), 0);
    DIDU_Terminate(store_);
    for (HVector v : vectors_) VecDestroy(v);
  }
  // The values must not be empty, as the first one is used for the allocation, and there must be
  // no more codes than values. Without codes the vector is made without room for them. vectors_
  // owns the result, so callers do not destroy it.
  HVector Annual(const std::vector<double>& values, const std::vector<int>& codes = {}) {
    HVector v = VecLLAlloc(VEC_PERIODIC, 1, int(values.size()), values[0], kStart, 0, 0, 2, 0, 2, 0,
                           codes.empty() ? 0 : 1, nullptr, 0);
    for (size_t i = 0; i < values.size(); ++i) VecLLSetValI(v, int(i), values[i]);
    for (size_t i = 0; i < codes.size(); ++i) VecLLSetCodeI(v, int(i), codes[i]);
    vectors_.push_back(v);
    return v;
  }
  double Solve() {
    TARGET* t = TargetCreate(h_->pointCapacity, TrialSetInput, TrialRun, TrialResult, TrialUnused, TrialBegin,
                             TrialProgress, TrialTrace, TrialFinal, h_);
    const double x = TargetSolve(t, 1, 100000.0, 0.0, 1000.0, 0.01, 0.0);
    TargetDestroy(t);
    return x;
  }

  HDIDU store_ = nullptr;
  ModChain* chain_ = nullptr;
  HVAVEVI h_ = nullptr;
  std::vector<HVector> vectors_;
};

TEST_F(EngineSolve, TheTrialsFindThePaymentForTheGoal) {
  const double x = Solve();
  // (0.95 P - 150) times the ten years' growth at 4% is 20000.
  double growth = 0;
  // The last payment grows for one year and the first for ten, which gives about 12.486. The 150
  // is the charge of 50 plus 1 per mille of 100000, so the payment sought is about 1843.95.
  for (int k = 1; k <= 10; ++k) growth += std::pow(1.04, k);
  const double expected = (20000 / growth + 150) / 0.95;
  // An account value off by 0.5 means a payment off by 0.5 / (0.95 * 12.486), about 0.042; the
  // 0.01 on top allows for the step passed to TargetSolve.
  EXPECT_NEAR(x, expected, 0.5 / (0.95 * growth) + 0.01);
  const INT trials = Mod_HelpInteger(chain_, TE_HELP_TRIALS);
  EXPECT_GT(trials, 2);
  EXPECT_LE(trials, 49);
  // The engine's own count and the one reported through the progress callback must agree.
  EXPECT_EQ(SERFIO_GetInteger(h_->progressInstance, 267), trials);
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, TE_SC_RESULT), 1) << "each trial replaced the one before";
  HVector values = SERFIO_GetVector(h_->resultInstance, 102);
  EXPECT_NEAR(VecLLGetValI(values, 9), 20000, 0.5);
  EXPECT_EQ(h_->trialBlock->goalMode, 1);
  EXPECT_EQ(h_->trialBlock->endDate, J(1, 1, 2030));
  EXPECT_EQ(VecLLGetValI(h_->caseBlock->object0, 0), 1000) << "the case's schedule is untouched";
  // A box raised during the solve would otherwise pass unnoticed, so each one fails the test with
  // its text.
  for (const auto& box : pln::HeadlessBoxes().Shown()) ADD_FAILURE() << "box: " << box.text;
}

TEST_F(EngineSolve, TheEnginesStopEndsTheSolve) {
  // Here the engine itself asks for the stop, after its third trial, and the run callback has to
  // pass that on to the goal seek.
  SERFIO_PutInteger(h_->caseInstance, TE_KW_STOP_AFTER, 3);
  EXPECT_EQ(Solve(), GS_STOPPED);
  EXPECT_EQ(Mod_HelpInteger(chain_, TE_HELP_TRIALS), 3);
  EXPECT_EQ(h_->stop, 1);
}

}  // namespace
