// A keyword store of the test engine with cases to solve, the scripted engine behind it and a solver handle on
// both; vectors the test makes are freed after the store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Dates.h"
#include "SolveDriver.h"
#include "SolverHandle.h"
#include "ScriptedEngine.h"
#include "SolverTrialBlock.h"
#include "Vavevi.h"
#include "plugins/TestEngine.h"
#include "win32/msgbox.h"

namespace enginecase {

inline LONG J(int d, int m, int y) { return DateToJulian(d, m, y); }
const LONG kStart = J(1, 1, 2020);

class EngineCase : public ::testing::Test {
 protected:
  void SetUp() override {
    pln::HeadlessBoxes().Clear();
    store_ = DIDU_Initialize(nullptr, kStart, PLN_CHAIN_FIXTURES "/TESTENG.KWF");
    ASSERT_NE(store_, nullptr);
    engine_ = std::make_unique<ScriptedEngine>();
    ASSERT_NE(engine_->chain(), nullptr);
  }
  void TearDown() override {
    if (h_ != nullptr) {
      if (h_->trialBlock != nullptr) TrialBlockFree(h_, h_->trialBlock);
      h_->trialBlock = nullptr;
      ReleaseCase(h_);
      VAVEVI_Terminate(h_);
    }
    h_ = nullptr;
    engine_.reset();
    DIDU_Terminate(store_);
    store_ = nullptr;
    for (HVector v : vectors_) VecDestroy(v);
    vectors_.clear();
  }
  // A fresh store, engine and script for the next case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }

  // An annual vector from the start with one element per value, codes when given; freed after the store.
  HVector Annual(const std::vector<double>& values, const std::vector<int>& codes = {}) {
    const int n = static_cast<int>(values.size());
    HVector v = VecLLAlloc(VEC_PERIODIC, 1, n > 0 ? n : 1, n > 0 ? values[0] : 0.0, kStart, 0, 0, 2, 0, 2, 0,
                           codes.empty() ? 0 : 1, nullptr, 0);
    for (int i = 0; i < n; ++i) VecLLSetValI(v, i, values[i]);
    for (int i = 0; i < static_cast<int>(codes.size()); ++i) VecLLSetCodeI(v, i, codes[i]);
    vectors_.push_back(v);
    return v;
  }
  HVector Put(HSCINSTANCE instance, int kw, HVector v) {
    SERFIO_PutVector(instance, kw, v);
    return v;
  }

  // A case of the test engine over the given years from 1 January 2020: no goal B, goal A (type 1, the account
  // values) asking nothing unless the test sets it, flat charge 150 (50 plus a benefit of 100000 at 1 per mille),
  // load 5%.
  HSCINSTANCE NewCase(int years = 10) {
    const LONG end = J(1, 1, 2020 + years);
    HSCINSTANCE c = SERFIO_NewSCInstance(store_, TE_SC_CASE);
    SERFIO_PutInteger(c, TE_KW_CASE_NUMBER, SERFPEEK_NumSubClasses(store_, TE_SC_CASE));
    SERFIO_PutJulian(c, TE_KW_START, kStart);
    SERFIO_PutJulian(c, TE_KW_RUN_START, kStart);
    SERFIO_PutJulian(c, TE_KW_RUN_END, end);
    SERFIO_PutJulian(c, TE_KW_GOAL_END, end);
    Put(c, TE_KW_DEATH_BENEFIT, Annual(std::vector<double>(years, 100000)));
    Put(c, 108, Annual(std::vector<double>(years, 0), std::vector<int>(years, 5)));
    SERFIO_PutInteger(c, 109, 1);
    Put(c, 116, Annual(std::vector<double>(years, 0), std::vector<int>(years, 4)));
    SERFIO_PutInteger(c, 117, 2);
    SERFIO_PutRealNum(c, TE_KW_CHARGE, 50);
    SERFIO_PutRealNum(c, TE_KW_COST_PER_MILLE, 1);
    SERFIO_PutRealNum(c, TE_KW_LOAD, 5);
    return c;
  }
  // Goal A: the account value asked for at the end of the last year.
  void GoalAtEnd(HSCINSTANCE c, int years, double value) {
    std::vector<int> codes(years, 5);
    codes[years - 1] = 0;
    std::vector<double> goal(years, 0);
    goal[years - 1] = value;
    Put(c, 108, Annual(goal, codes));
  }
  // A result set at a flat interest rate.
  HSCINSTANCE Rates(double rate, int years = 10) {
    HSCINSTANCE r = SERFIO_NewSCInstance(store_, TE_SC_RESULTSET);
    Put(r, TE_KW_INTEREST, Annual(std::vector<double>(years, rate)));
    return r;
  }
  // The engine's own calculation, inside which the solver runs, then a solver on it.
  HVAVEVI Solver(INT resultMode = 1) {
    Mod_CalculateValues(engine_->chain(), store_);
    h_ = VAVEVI_Initialize(engine_->chain(), store_, nullptr);
    EXPECT_NE(h_, nullptr);
    if (h_ != nullptr) {
      h_->resultMode = resultMode;
      InstallSolveParts(h_);
    }
    return h_;
  }
  // The handle as the driver leaves it after building the case's solve list (case 1).
  void PrepareCase(HSCINSTANCE c) {
    h_->caseInstance = c;
    h_->caseOrdinal = 1;
    h_->caseBlock = TrialBlockBuild(store_, 1);
    BuildGoalRules(h_);
    BuildFillInRules(h_);
    h_->currentSolve = nullptr;
  }
  // A trial block for the fill-ins and short trials, as a trial's set input makes it.
  void FreshTrialBlock() {
    if (h_->trialBlock != nullptr) TrialBlockFree(h_, h_->trialBlock);
    h_->trialBlock = TrialBlockCopy(h_->caseBlock, h_);
  }
  HSCINSTANCE LastResult() {
    const INT n = SERFPEEK_NumSubClasses(store_, TE_SC_RESULT);
    return n > 0 ? SERFIO_OrdinaltoSCInstance(store_, TE_SC_RESULT, n) : nullptr;
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : pln::HeadlessBoxes().Shown()) texts.push_back(box.text);
    pln::HeadlessBoxes().Clear();
    return texts;
  }

  HDIDU store_ = nullptr;
  std::unique_ptr<ScriptedEngine> engine_;
  HVAVEVI h_ = nullptr;
  std::vector<HVector> vectors_;
};

}  // namespace enginecase
