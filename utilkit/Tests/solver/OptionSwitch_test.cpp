// The switch-year search of the death-benefit option over trials, and the one-year measure of the level searches.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EngineCaseFixture.h"
#include "FillIns.h"
#include "OptionYears.h"

using namespace enginecase;

namespace {

constexpr int kYears = 20;

// Trials whose value after the horizon rises with the number of leading code-2 years of the option up to the
// peak and falls after it.
class SwitchYears : public EngineCase {
 protected:
  void SetUpCase(HVector withdrawals = nullptr) {
    case_ = NewCase(kYears);
    Put(case_, TE_KW_PREMIUM, Annual(std::vector<double>(kYears, 1000)));
    option_ = Put(case_, 114, Annual(std::vector<double>(kYears, 0), std::vector<int>(kYears, 4)));
    if (withdrawals != nullptr) Put(case_, 185, withdrawals);
    Rates(4, kYears);
    Solver();
    PrepareCase(case_);
    FreshTrialBlock();
    for (SolveRecord* r = h_->solveList; r; r = r->next)
      if (r->solveObject == 14) record_ = r;
    ASSERT_NE(record_, nullptr);
    engine_->trial = [this](TrialBlock* block) {
      INT leading = 0;
      while (leading < kYears && VecGetCodeP(block->object14, block->startDate, 1, leading) == 2) ++leading;
      asked_.push_back(leading);
      ends_.push_back(block->endDate);
      HSCINSTANCE r = SERFIO_NewSCInstance(store_, TE_SC_RESULT);
      const double value = leading <= peak_ ? 100.0 * leading : 100.0 * peak_ - 30.0 * (leading - peak_);
      SERFIO_PutVector(r, 102, Annual(std::vector<double>(kYears, value)));
      SERFIO_PutJulian(r, 106, resultsEnd_);
      made_.push_back(r);
    };
    engine_->destroyed = [this] {
      if (made_.empty()) return;
      SERFIO_DisposeSCInstance(made_.back());
      made_.pop_back();
    };
  }
  std::vector<INT> OptionCodes() {
    std::vector<INT> codes;
    for (INT i = 0; i < kYears; ++i) codes.push_back(VecGetCodeP(h_->trialBlock->object14, kStart, 1, i));
    return codes;
  }
  static std::vector<INT> Marked(INT years, INT of = kYears) {
    std::vector<INT> codes(of, 1);
    std::fill(codes.begin(), codes.begin() + years, 2);
    return codes;
  }

  HSCINSTANCE case_ = nullptr;
  HVector option_ = nullptr;
  SolveRecord* record_ = nullptr;
  INT peak_ = 8;
  LONG resultsEnd_ = J(1, 1, 2040);
  std::vector<INT> asked_;
  std::vector<LONG> ends_;
  std::vector<HSCINSTANCE> made_;
};

TEST_F(SwitchYears, TheBisectionFindsThePeakWithOneTrialPerCount) {
  SetUpCase();
  EvaluateFillIn(h_, record_);
  EXPECT_EQ(record_->value, 8);
  EXPECT_EQ(asked_.front(), 10) << "the first count is the middle of the horizon";
  std::vector<INT> sorted = asked_;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "each count is projected once";
  EXPECT_LE(asked_.size(), 8u);
  EXPECT_TRUE(made_.empty()) << "every trial's results are destroyed";
  // The trial block is left marked with the answer; the store's option vector keeps its codes.
  EXPECT_EQ(OptionCodes(), Marked(8));
  EXPECT_EQ(VecLLGetCodeI(option_, 0), 4);
  EXPECT_EQ(h_->trialBlock->endDate, h_->caseBlock->endDate);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SwitchYears, UnchangedInputsAndAHintWithinTheHorizonRunNoTrial) {
  SetUpCase();
  EvaluateFillIn(h_, record_);
  asked_.clear();
  FreshTrialBlock();
  EvaluateFillIn(h_, record_);
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(record_->value, 8);
  EXPECT_EQ(OptionCodes(), Marked(8));
  record_->value = 12;
  EvaluateFillIn(h_, record_);
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(record_->value, 12);
  // A changed payment schedule searches again, from the hint.
  VecLLSetValI(h_->trialBlock->object0, 3, 999);
  peak_ = 5;
  EvaluateFillIn(h_, record_);
  ASSERT_FALSE(asked_.empty());
  EXPECT_EQ(asked_.front(), 12);
  EXPECT_EQ(record_->value, 5);
}

TEST_F(SwitchYears, AWithdrawalEndsTheHorizonBeforeIt) {
  std::vector<double> years(kYears, 0);
  std::fill(years.begin() + 6, years.end(), 500);  // from year 7
  SetUpCase(Annual(years));
  EvaluateFillIn(h_, record_);
  // Six years at most before the withdrawals, of a value still rising there.
  EXPECT_EQ(record_->value, 6);
  EXPECT_EQ(OptionCodes(), Marked(6));
}

TEST_F(SwitchYears, ResultsEndingEarlyShortenTheHorizonAndTheTrials) {
  resultsEnd_ = J(1, 1, 2025);
  SetUpCase();
  EvaluateFillIn(h_, record_);
  EXPECT_EQ(record_->value, 5);
  ASSERT_GE(ends_.size(), 2u);
  for (size_t i = 1; i < ends_.size(); ++i) EXPECT_EQ(ends_[i], J(1, 1, 2026)) << i;
  EXPECT_EQ(h_->trialBlock->endDate, h_->caseBlock->endDate);
}

class OneYear : public EngineCase {
 protected:
  // A term-rider level fill-in (method 12) beside a payment schedule of the given first code.
  void SetUpCase(int paymentCode) {
    engine_->Integer(229, 1);
    HSCINSTANCE c = NewCase(kYears);
    std::vector<int> codes(kYears, 0);
    codes[0] = paymentCode;
    Put(c, TE_KW_PREMIUM, Annual(std::vector<double>(kYears, 1000), codes));
    Put(c, 208, Annual(std::vector<double>(kYears, 300), std::vector<int>(kYears, 5)));
    Rates(4, kYears);
    Solver();
    PrepareCase(c);
    h_->copyFlags[TRIAL_FLAG_SCHEDULED_PAYMENT] = 1;
    FreshTrialBlock();
    for (SolveRecord* r = h_->solveList; r; r = r->next)
      if (r->solveObject == 9) h_->currentSolve = r;
    ASSERT_NE(h_->currentSolve, nullptr);
    ASSERT_EQ(h_->currentSolve->method, 12);
  }
};

TEST_F(OneYear, TheFirstYearValueMarksAPlainFirstPaymentForItsTrial) {
  for (int paymentCode : {0, 3}) {
    SetUpCase(paymentCode);
    std::vector<INT> seen;
    std::vector<double> riders;
    engine_->observer = [&](const TrialBlock* block) {
      seen.push_back(VecGetCodeD(block->object0, kStart));
      riders.push_back(VecGetValD(block->object9, kStart));
    };
    double result = -1;
    OneYearMeasure(h_, 4321, &result);
    engine_->observer = nullptr;
    // The value after one year: (0.95 P - 150) x 1.04, where a marked first payment is 0.0 for the trial.
    EXPECT_NEAR(result, paymentCode == 0 ? -156 : 832, 1e-9) << paymentCode;
    EXPECT_EQ(seen, std::vector<INT>{paymentCode == 0 ? 11 : paymentCode}) << paymentCode;
    EXPECT_EQ(riders, std::vector<double>{4321});
    // Both vectors hold at the start what they held before.
    EXPECT_EQ(VecGetCodeD(h_->trialBlock->object0, kStart), paymentCode);
    EXPECT_EQ(VecGetValD(h_->trialBlock->object0, kStart), 1000);
    EXPECT_EQ(VecGetCodeD(h_->trialBlock->object9, kStart), 5);
    EXPECT_EQ(VecGetValD(h_->trialBlock->object9, kStart), 300);
    EXPECT_TRUE(Boxes().empty());
    Restart();
  }
}

TEST_F(OneYear, AMethodWithoutAMeasureIsReportedAndLeavesTheResult) {
  SetUpCase(0);
  h_->currentSolve->method = 11;
  double result = -1;
  OneYearMeasure(h_, 4321, &result);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"ERROR : ZVAVEVI", "Unknown Solve Type"}));
  EXPECT_EQ(VecGetValD(h_->trialBlock->object9, kStart), 300);
}

}  // namespace
