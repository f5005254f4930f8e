// The inner goal seeks of the method-13 fill-ins against the test engine: where a search starts, what it leaves
// in the trial block, and a death-benefit search that never starts again inside itself.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "EngineCaseFixture.h"
#include "FillIns.h"
#include "SolveDriver.h"
#include "SolverText.h"
#include "win32/window.h"

using namespace enginecase;

namespace {

constexpr int kYears = 10;

// The premium that grows to 20000 after ten years at 4% under a charge of 150.
double Premium() {
  double growth = 0;
  for (int k = 1; k <= kYears; ++k) growth += std::pow(1.04, k);
  return (20000 / growth + 150) / 0.95;
}

class InnerSearch : public EngineCase {
 protected:
  // A case whose scheduled payment is a method-13 fill-in (code 13) of 5000 a year, for an account value of 20000;
  // the first premium of a one-day trial, limit A, is 5000.
  void SetUpCase() {
    case_ = NewCase(kYears);
    Put(case_, TE_KW_PREMIUM, Annual(std::vector<double>(kYears, 5000), std::vector<int>(kYears, 13)));
    GoalAtEnd(case_, kYears, 20000);
    Rates(4);
    Solver();
    PrepareCase(case_);
    record_ = h_->solveList;
    ASSERT_NE(record_, nullptr);
    ASSERT_EQ(record_->method, 13);
    FreshTrialBlock();
    h_->currentSolve = record_;
    // The levels the search tries: the first payment of every trial longer than a day.
    engine_->observer = [this](const TrialBlock* block) {
      if (block->endDate > block->fromDate + 1) levels_.push_back(VecLLGetValI(block->object0, 0));
    };
  }
  // One stored image of the fill-in (the store keeps the caller's bytes).
  void Stored(double value) {
    const INT kind = 2, object = 0, code = 13;
    std::memcpy(image_ + 0, &kind, 4);
    std::memcpy(image_ + 8, &object, 4);
    std::memcpy(image_ + 12, &code, 4);
    std::memcpy(image_ + 24, &value, 8);
    SERFNAME_BLOB_Create(case_, "ZTBRSDP", image_, sizeof image_);
  }
  double Search(const SolveRecord* driver = nullptr) {
    levels_.clear();
    const double x = FillInSolve(h_, record_, driver);
    engine_->observer = nullptr;
    return x;
  }

  HSCINSTANCE case_ = nullptr;
  SolveRecord* record_ = nullptr;
  std::vector<double> levels_;
  unsigned char image_[80] = {};
};

TEST_F(InnerSearch, AFirstSearchStartsHalfWayToLimitA) {
  SetUpCase();
  HVector base = h_->trialBlock->object0;
  const double x = Search();
  ASSERT_FALSE(levels_.empty());
  EXPECT_EQ(levels_[0], 2500);
  EXPECT_NEAR(x, Premium(), 0.5 / 12.5 + 0.01);
  // The trial block's row holds the vector it held, still coded; the caller writes the level.
  EXPECT_EQ(h_->trialBlock->object0, base);
  EXPECT_EQ(VecLLGetCodeI(base, 0), 13);
  EXPECT_EQ(h_->trialBlock->solving, 0);
  EXPECT_EQ(h_->trialBlock->goalMode, 0);
  EXPECT_EQ(record_->valueTrial, 0.0) << "found outside a goal trial";
  EXPECT_LE(levels_.size(), 49u);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InnerSearch, AStoredValueWithinTheLimitIsTheStartAndIsRepeated) {
  SetUpCase();
  Stored(120);
  Search();
  ASSERT_GE(levels_.size(), 2u);
  EXPECT_EQ(levels_[0], 120);
  // The repeat moves one step into the open side of the bracket.
  EXPECT_NEAR(levels_[1], 120, 0.01 + 1e-9);
}

TEST_F(InnerSearch, AStoredValueOutsideTheLimitIsIgnored) {
  SetUpCase();
  Stored(-5);
  Search();
  ASSERT_FALSE(levels_.empty());
  EXPECT_EQ(levels_[0], 2500);
}

TEST_F(InnerSearch, ALaterSearchScalesItsLastLevelByTheTrialValue) {
  SetUpCase();
  record_->value = 200;
  record_->valueTrial = 50;
  SERFIO_PutRealNum(h_->progressInstance, 260, 60);
  h_->trialBlock->goalMode = 1;
  Search();
  ASSERT_FALSE(levels_.empty());
  EXPECT_EQ(levels_[0], 240);
  EXPECT_EQ(record_->valueTrial, 60) << "found in a goal trial at trial value 60";
}

TEST_F(InnerSearch, IsNotRepeatedWhileALaterSlotIsSolved) {
  SetUpCase();
  record_->value = 321;
  record_->valueTrial = 10;
  SolveRecord driver{};
  driver.slot = 4;
  EXPECT_EQ(Search(&driver), 321);
  EXPECT_TRUE(levels_.empty());
  driver.slot = 3;
  engine_->observer = [this](const TrialBlock* block) {
    if (block->endDate > block->fromDate + 1) levels_.push_back(VecLLGetValI(block->object0, 0));
  };
  Search(&driver);
  EXPECT_FALSE(levels_.empty());
}

TEST_F(InnerSearch, AProgressWindowSeesEveryLevelBracketAndResult) {
  SetUpCase();
  std::map<WPARAM, int> received;
  HWND window = pln::InProcessWindows().Register([&](HWND, UINT message, WPARAM what, LPARAM) -> LRESULT {
    if (message == VAVEVI_PROGRESS_MESSAGE) ++received[what];
    return 0;
  });
  h_->progressWindow = window;
  Search();
  h_->progressWindow = nullptr;
  pln::InProcessWindows().Unregister(window);
  const int trials = static_cast<int>(levels_.size());
  ASSERT_GT(trials, 1);
  // Every level tried, and the answer applied at the end.
  EXPECT_EQ(received[3], trials + 1);
  for (WPARAM what : {4u, 5u, 6u, 7u}) EXPECT_EQ(received[what], trials) << what;
  EXPECT_EQ(received.size(), 5u);
}

// A death-benefit fill-in searched while a premium is solved: its bracket evaluates the slot's goal, whose trial
// evaluates the fill-ins again. Inside its own search the fill-in takes the level being evaluated.
TEST_F(EngineCase, ADeathBenefitSearchNeverStartsAgainInsideItself) {
  HSCINSTANCE c = NewCase(kYears);
  HVector premium = Put(c, TE_KW_PREMIUM, Annual(std::vector<double>(kYears, 1000), std::vector<int>(kYears, 16)));
  HVector benefit =
      Put(c, TE_KW_DEATH_BENEFIT, Annual(std::vector<double>(kYears, 50000), std::vector<int>(kYears, 10)));
  GoalAtEnd(c, kYears, 20000);
  Rates(4);
  engine_->Candidates(1, {10000, 50000, 150000});
  std::vector<double> benefits;
  engine_->observer = [&](const TrialBlock* block) { benefits.push_back(VecLLGetValI(block->object8, 0)); };
  HVAVEVI h = Solver();
  VAVEVI_Calculate(h);
  engine_->observer = nullptr;
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(h->stop, 0);
  EXPECT_LT(engine_->Trials(), 20000);
  // The candidates of the bracket were projected as the benefit.
  // The first candidate was projected as the benefit, at the slot's own payment (0.0 before it is solved).
  EXPECT_NE(std::find(benefits.begin(), benefits.end(), 10000.0), benefits.end());
  // The premium rises until the benefit that meets the goal with it is (nearly) none; together they meet it.
  EXPECT_LT(VecLLGetValI(benefit, 0), 50);
  const double p = VecLLGetValI(premium, 0), d = VecLLGetValI(benefit, 0);
  EXPECT_EQ(VecLLGetCodeI(benefit, 0), 0);
  double value = 0;
  for (int y = 0; y < kYears; ++y) value = (value + 0.95 * p - 50 - d / 1000) * 1.04;
  EXPECT_NEAR(value, 20000, 25);
}

TEST_F(EngineCase, TheBracketGoalKeepsTheTrialOfTheEvaluationToItself) {
  HSCINSTANCE c = NewCase(kYears);
  Put(c, TE_KW_PREMIUM, Annual(std::vector<double>(kYears, 1000), std::vector<int>(kYears, 16)));
  GoalAtEnd(c, kYears, 20000);
  Rates(4);
  Solver();
  PrepareCase(c);
  h_->currentSolve = h_->solveList;
  h_->goalTrial = 1;
  FreshTrialBlock();
  TrialBlock* outer = h_->trialBlock;
  SERFIO_PutRealNum(h_->progressInstance, 260, 7);
  h_->periodMarker = 12345;
  // Evaluated goals of the premium 3000 (13712.6 beyond the goal) and 500 (short of it): the bracketing of a
  // decreasing goal (flag clear) keeps shortfalls and counts a surplus as met; of an increasing one, the reverse.
  struct Case {
    INT paymentFillIn;
    double premium;
    int sign;  // of the adjusted goal; 0 for 0.0
  } cases[] = {{0, 3000, 0}, {0, 500, -1}, {1, 500, 0}, {1, 3000, 1}};
  for (const Case& k : cases) {
    h_->paymentFillIn = k.paymentFillIn;
    double y = 1;
    TargetEvaluateAt(h_, k.premium, &y);
    if (k.sign < 0) {
      EXPECT_LT(y, 0) << k.premium;
    } else if (k.sign > 0) {
      EXPECT_NEAR(y, (0.95 * 3000 - 150) * 12.4863514 - 20000 - 0.5, 0.01) << k.premium;
    } else {
      EXPECT_EQ(y, 0.0) << k.premium << " " << k.paymentFillIn;
    }
    EXPECT_EQ(h_->trialBlock, outer);
    double trial = 0;
    SERFIO_GetRealNum(h_->progressInstance, 260, &trial);
    EXPECT_EQ(trial, 7);
    EXPECT_EQ(h_->periodMarker, 12345);
  }
}

}  // namespace
