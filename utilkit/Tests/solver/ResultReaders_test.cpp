/*
 * Checks the readers that take solver results from a scripted engine module, either out of its
 * record set or out of result instances in the keyword store. The short-trial tests run on a trial
 * block copied from a case block, and the scripted trial answers from the payment it finds there,
 * so one reader can feed each answer into the next trial. They run once per result mode and expect
 * the same numbers both ways. The chain tests script the module themselves and cover opening and
 * closing the record set, the progress window and the candidate bracketing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ResultReaders.h"
#include "ScriptedModule.h"
#include "SolverFixture.h"
#include "SolverText.h"
#include "Vavevi.h"
#include "win32/window.h"

using namespace solverfix;

namespace {

// Short trials on a trial block over 2020-2030 whose engine answers the item 21 of a function of the first
// scheduled payment.
class ShortTrialTest : public SolverStore, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    SolverStore::SetUp();
    h_ = VAVEVI_Initialize(&module_.chain, store_, nullptr);
    h_->resultMode = GetParam();
    h_->caseInstance = NewCase();
    pay_ = Put(h_->caseInstance, 183, Annual(J(1, 1, 2020), {5, 6}, {11, 0}));
    h_->caseBlock = TrialBlockBuild(store_, 1);
    // Must be set before the block is copied: it gives the trial block its own schedule, so trials
    // can write payments without changing the store's vector.
    h_->copyFlags[TRIAL_FLAG_SCHEDULED_PAYMENT] = 1;
    h_->trialBlock = TrialBlockCopy(h_->caseBlock, h_);
    // Start and end differ from the case block's on purpose. Afterwards the start must equal the
    // case block's, while the end must be this 2035 date again.
    h_->trialBlock->runStart = J(1, 3, 2021);
    h_->trialBlock->endDate = J(1, 1, 2035);
    module_.trial = [this](TrialBlock* b) {
      // Kept by value because the same block is changed again once the trial is over; a pointer
      // would show only its final dates and goal mode.
      seen_.push_back(*b);
      const double x = VecLLGetValI(b->object0, 0);
      const double y = item21(x);
      if (h_->resultMode) {
        // Each trial in this mode adds a result instance to the store, which the reader has to
        // remove again. Keywords 202, 168 and 169 carry what items 21, 5 and 7 carry in the other
        // mode.
        HSCINSTANCE r = New(kResult);
        SERFIO_PutRealNum(r, 202, y);
        SERFIO_PutRealNum(r, 168, 1680);
        SERFIO_PutRealNum(r, 169, 1690);
      } else {
        module_.realItems[21] = y;
        module_.realItems[5] = 1680;
        module_.realItems[7] = 1690;
      }
    };
  }
  // The blocks go first because freeing them still takes the handle; the store they were built
  // from goes last.
  void TearDown() override {
    TrialBlockFree(h_, h_->trialBlock);
    TrialBlockFree(h_, h_->caseBlock);
    VAVEVI_Terminate(h_);
    SolverStore::TearDown();
  }
  ScriptedModule module_;
  HVAVEVI h_ = nullptr;
  HVector pay_ = nullptr;
  // Each test sets this before its first trial, since calling an empty std::function throws.
  std::function<double(double)> item21;
  std::vector<TrialBlock> seen_;
};

// The expected results show the iteration starting from a payment of 0, not the scheduled 5, and
// feeding each answer into the next trial. Halving gives 100, 150, 175 and so on, 200 - 200/2^n
// after n trials; it goes on after a rise of about 0.024 and ends at trial 14, where the rise is
// about 0.012. The falling case answers 100 and then 0, and that lower second answer is the
// result.
TEST_P(ShortTrialTest, TheFirstPeriodAmountIsAFixedPoint) {
  struct Case {
    const char* what;
    std::function<double(double)> f;
    int trials;
    double result;
  } cases[] = {
      {"barely above 0: one trial", [](double) { return 0.015; }, 1, 0.015},
      {"halving steps towards 200", [](double x) { return x / 2 + 100; }, 14, 200 - 100.0 / 8192},
      {"always rising: at most 15", [](double x) { return x + 10; }, 15, 150},
      {"falling: stops", [](double x) { return 100 - x; }, 2, 0},
  };
  for (const Case& c : cases) {
    item21 = c.f;
    module_.trials = 0;
    seen_.clear();
    // Compared after the call, so a result instance left behind by even one of up to 15 trials
    // fails the case.
    const INT before = SERFPEEK_NumSubClasses(store_, kResult);
    EXPECT_NEAR(FirstPeriodAmount(h_), c.result, 1e-9) << c.what;
    EXPECT_EQ(module_.trials, c.trials) << c.what;
    EXPECT_EQ(SERFPEEK_NumSubClasses(store_, kResult), before) << c.what;
    const TrialBlock* t = h_->trialBlock;
    EXPECT_EQ(VecLLGetValI(t->object0, 0), 5) << c.what;
    EXPECT_EQ(VecLLGetCodeI(t->object0, 0), 11) << c.what;
    ASSERT_FALSE(seen_.empty());
    // Not only the last trial counts: every one has to run in goal mode over the single day from
    // the block's first date.
    for (const TrialBlock& b : seen_) {
      EXPECT_EQ(b.goalMode, 1);
      EXPECT_EQ(b.runStart, t->fromDate);
      EXPECT_EQ(b.runEnd, t->fromDate + 1);
      EXPECT_EQ(b.endDate, t->fromDate + 1);
    }
    EXPECT_EQ(t->runStart, h_->caseBlock->runStart) << "the span is the case block's again";
    EXPECT_EQ(t->runEnd, h_->caseBlock->runEnd);
    EXPECT_EQ(t->endDate, J(1, 1, 2035)) << "the end is put back";
    EXPECT_EQ(t->goalMode, 0);
  }
  EXPECT_EQ(VecLLGetValI(pay_, 0), 5) << "the store's schedule is untouched";
}

TEST_P(ShortTrialTest, OneDayResultsLeaveNoResultInstance) {
  item21 = [](double) { return 0.0; };
  double a = 0, b = 0;
  OneDayItems5And7(h_, &a, &b);
  EXPECT_EQ(a, 1680);
  EXPECT_EQ(b, 1690);
  EXPECT_EQ(OneDayItem5(h_), 1680);
  EXPECT_EQ(OneDayItem7(h_), 1690);
  // One trial per call: the paired reader gets both items from a single trial, while the two
  // single readers run one each.
  EXPECT_EQ(module_.trials, 3);
  EXPECT_EQ(SERFPEEK_NumSubClasses(store_, kResult), 0);
}

INSTANTIATE_TEST_SUITE_P(ResultModes, ShortTrialTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "KeywordStore" : "RecordSet"; });

// Has no set-up of its own, so each test can change the module before VAVEVI_Initialize looks at
// it.
class ChainReadersTest : public SolverStore {
 protected:
  ScriptedModule module_;
};

TEST_F(ChainReadersTest, RecordSetResultsComeFromTheRecordSetOpenedAtInitialisation) {
  HVAVEVI h = VAVEVI_Initialize(&module_.chain, store_, nullptr);
  EXPECT_EQ(module_.opened, 1);
  EXPECT_EQ(module_.openedKind, 1);
  EXPECT_EQ(h->resultRecordSet, reinterpret_cast<LONG_PTR>(module_.cursor()));
  HVector v = Keep(Annual(J(1, 1, 2020), {1}));
  module_.realItems[13] = 13.5;
  module_.vectorItems[10] = v;
  module_.dateItems[1] = J(1, 1, 2020);
  module_.booleanItems[16] = 1;
  module_.booleanItems[17] = 0;
  module_.recordCount = 4;
  EXPECT_EQ(ResultReal(h, 13, 141, RESULT_INSTANCE), 13.5);
  EXPECT_EQ(ResultVector(h, 10, 209, RESULT_INSTANCE), v);
  EXPECT_EQ(ResultsFirstDate(h), J(1, 1, 2020));
  // Only date item 1 was scripted, so the last date comes back as the no-date value.
  EXPECT_EQ(ResultsLastDate(h), MOD_NO_DATE);
  EXPECT_EQ(ResultBoolean(h, 16, 248, RESULT_INSTANCE), 1);
  EXPECT_EQ(ResultBoolean(h, 17, 138, RESULT_INSTANCE), 0);
  EXPECT_EQ(ResultBoolean(h, 18, 207, RESULT_INSTANCE), 0) << "not rendered (2) is not set";
  EXPECT_EQ(ResultCount(h), 4);
  EXPECT_DOUBLE_EQ(MeasureBRequired(h, 2, J(1, 1, 2021), 1.5, 1), 15.0);
  VAVEVI_Terminate(h);
  EXPECT_EQ(module_.closed, 1);
  EXPECT_EQ(module_.closedCursor, module_.cursor());
}

TEST_F(ChainReadersTest, WithoutTheEntryPointsNothingIsOpenedOrClosed) {
  // Has to come before initialisation, which is when the record set would be opened. Real results
  // then read as -1e32, and terminating must not close a cursor that was never opened.
  module_.Remove<61>();
  HVAVEVI h = VAVEVI_Initialize(&module_.chain, store_, nullptr);
  EXPECT_EQ(h->resultRecordSet, 0);
  EXPECT_EQ(ResultReal(h, 13, 141, RESULT_INSTANCE), -1e32);
  VAVEVI_Terminate(h);
  EXPECT_EQ(module_.closed, 0);
}

TEST_F(ChainReadersTest, TheEngineCanSuppressTheProgressWindow) {
  HWND owner = pln::InProcessWindows().Register(
      [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return VAVEVI_PROGRESS_ACCEPT; });
  dir_.Write("RAREVED.KWF", fixture::Image(SolverBank()));
  HDIDU owned = DIDU_Initialize(owner, J(1, 1, 2020), (dir_.path() + "/").c_str());
  HVAVEVI shown = VAVEVI_Initialize(&module_.chain, owned, nullptr);
  EXPECT_EQ(shown->progressWindow, owner);
  // Set between the two initialisations, so the same owner window is taken by the first handle and
  // ignored by the second.
  module_.booleans[226] = 1;
  HVAVEVI hidden = VAVEVI_Initialize(&module_.chain, owned, nullptr);
  EXPECT_EQ(hidden->progressWindow, nullptr);
  VAVEVI_Terminate(shown);
  VAVEVI_Terminate(hidden);
  DIDU_Terminate(owned);
  pln::InProcessWindows().Unregister(owner);
}

// A falling goal function of the candidate-list bracketing, noting the handle's payment fill-in flag.
std::vector<INT> fillInSeen;
// Crosses zero at 150000, between the listed 200000 and 100000.
void Room(void* handle, double value, double* goal) {
  fillInSeen.push_back(static_cast<HVAVEVI>(handle)->paymentFillIn);
  *goal = 150000 - value;
}

TEST_F(ChainReadersTest, TheCandidateBracketingReachesModule0AndTheHandle) {
  HVAVEVI h = VAVEVI_Initialize(&module_.chain, store_, nullptr);
  module_.reals[196] = 1e6;
  module_.reals[195] = 0;
  // Scanned from the top: 300000 gives -150000 and 200000 gives -50000, each lowering the upper
  // bound; 100000 gives 50000, becomes the lower bound and ends the scan. 50000 is never tried,
  // hence three calls.
  module_.lists[1] = {300000, 200000, 100000, 50000};
  // Starts opposite to the increasing argument of 0, so the zeros seen during the calls and the 1
  // afterwards prove that the flag is both switched and restored.
  h->paymentFillIn = 1;
  fillInSeen.clear();
  double lower = 0, upper = 0;
  CandidateBracket(&module_.chain, h, Room, 196, 195, 1, 0, &lower, &upper, 0.0, 0.01, 1.0);
  EXPECT_EQ(lower, 100000);
  EXPECT_EQ(upper, 200000);
  EXPECT_EQ(fillInSeen, (std::vector<INT>{0, 0, 0})) << "the flag follows the increasing flag during the calls";
  EXPECT_EQ(h->paymentFillIn, 1);
  VAVEVI_Terminate(h);
}

}  // namespace
