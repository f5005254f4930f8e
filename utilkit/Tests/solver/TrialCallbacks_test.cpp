/*
 * Runs the goal-seek callbacks in two ways: through a target object with a scripted engine whose
 * results follow a known formula, and one by one against a prepared handle. TrialSetInput makes
 * the trial block from the case block and writes the solve records into it, TrialRun has the
 * engine calculate it, and TrialResult reads back the goal value. The handle is passed to every
 * callback and carries the state between them, such as the trial block, the stop flag and the
 * period marker. Progress goes to keywords of an instance and to a window, and both are checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "ResultReaders.h"
#include "ScriptedModule.h"
#include "SolverFixture.h"
#include "SolverText.h"
#include "TrialCallbacks.h"
#include "Vavevi.h"
#include "win32/window.h"

using namespace solverfix;

namespace {

using Sent = std::vector<std::pair<WPARAM, std::string>>;

// A progress window that keeps the texts it receives.
class ProgressWindow {
 public:
  // The handler captures this, so the object must stay where it is until the destructor
  // unregisters it. sent is declared before handle_ and therefore exists before a message can
  // arrive.
  ProgressWindow()
      : handle_(pln::InProcessWindows().Register([this](HWND, UINT message, WPARAM what, LPARAM text) -> LRESULT {
          // The text is copied into a string during the call, so it does not depend on how long
          // the sender keeps its buffer. A null text is kept as an empty one.
          if (message == VAVEVI_PROGRESS_MESSAGE) sent.push_back({what, text ? reinterpret_cast<const char*>(text) : ""});
          return 0;
        })) {}
  ~ProgressWindow() { pln::InProcessWindows().Unregister(handle_); }
  HWND handle() const { return handle_; }
  Sent sent;

 private:
  HWND handle_;
};

// A case whose cash value at every year end is the square of the first scheduled payment over 50, less 7200; its
// goal is a cash value of 0, so the payment sought is 600. Results come from keyword-store instances or from module 0's
// result record set.
class TrialCallbacksTest : public SolverStore, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    SolverStore::SetUp();
    h_ = VAVEVI_Initialize(&module_.chain, store_, nullptr);
    ASSERT_NE(h_, nullptr);
    // 0 has results read from the module's record set and 1 from keyword-store instances; Project
    // writes to the matching place.
    h_->resultMode = GetParam();
    module_.trial = [this](TrialBlock* b) { Project(b); };
    // Clears both kinds of result whichever mode runs. Disposing an instance moves the later ones
    // down, so the loop removes number 1 until none is left.
    module_.destroy = [this] {
      while (SERFPEEK_NumSubClasses(store_, kResult) > 0) SERFIO_DisposeSCInstance(At(kResult, 1));
      module_.recordCount = 0;
    };
  }
  void TearDown() override {
    // The blocks are released through the handle and so must go before it is terminated.
    if (h_->trialBlock) TrialBlockFree(h_, h_->trialBlock);
    if (h_->caseBlock) TrialBlockFree(h_, h_->caseBlock);
    SolveListFree(h_->solveList);
    VAVEVI_Terminate(h_);
    SolverStore::TearDown();
  }

  // The case: payments coded 16 (solved, set), a goal A of 0 on the cash value (goal type 2).
  void SolvePaymentCase() {
    HSCINSTANCE c = NewCase();
    Put(c, 183, Annual(J(1, 1, 2020), {100, 100, 100}, {16, 16, 16}));
    // Code 0 asks for the goal in all three years, and every projected year end has the same cash
    // value, so one payment can meet them all.
    Put(c, 108, Annual(J(1, 1, 2020), {0, 0, 0}, {0, 0, 0}));
    SERFIO_PutInteger(c, 109, 2);
    SERFIO_PutInteger(c, 117, 2);
    PrepareSlotSolve(h_, c, 1);
  }

  // Stands in for the engine's calculation. A payment of 1000 gives 20000 - 7200 = 12800 and one
  // of 600 gives 0. The first entry of the trial's own schedule is read, so the result depends on
  // what TrialSetInput wrote.
  void Project(TrialBlock* b) {
    const double pay = VecLLGetValI(b->object0, 0);
    const int years = PolicyYearsOf(b);
    HVector cash = Annual(b->startDate, std::vector<double>(years, pay * pay / 50 - 7200));
    if (h_->resultMode) {
      HSCINSTANCE r = New(kResult);
      SERFIO_PutJulian(r, 105, b->startDate);
      SERFIO_PutJulian(r, 106, b->endDate);
      Put(r, 194, cash);
    } else {
      module_.dateItems[1] = b->startDate;
      module_.dateItems[2] = b->endDate;
      module_.vectorItems[25] = Keep(cash);
      // The count is what makes the record visible as a result; in the other mode the new instance
      // is itself the result.
      ++module_.recordCount;
    }
    paid_.push_back(pay);
  }
  // A started year counts as a whole one: 3 years and 1 day give 4, exactly 3 years give 3. An end
  // one day after the start still gives one year, so the cash vector is not empty.
  static int PolicyYearsOf(const TrialBlock* b) {
    INT years = 0, days = 0;
    CalcDurBetweenJulians(b->startDate, b->endDate, &years, &days);
    return years + (days > 0 ? 1 : 0);
  }
  TARGET* Target() {
    // The last argument is handed back to each callback as its handle. The caller must destroy the
    // target.
    return TargetCreate(h_->pointCapacity, TrialSetInput, TrialRun, TrialResult, TrialUnused, TrialBegin,
                        TrialProgress, TrialTrace, TrialFinal, h_);
  }

  ScriptedModule module_;
  HVAVEVI h_ = nullptr;
  std::vector<double> paid_;  // the first payment of every trial the engine ran
};

TEST_P(TrialCallbacksTest, ATargetFindsThePaymentThroughTheEngine) {
  SolvePaymentCase();
  TARGET* t = Target();
  const double x = TargetSolve(t, 1, 100000.0, 0.0, 1000.0, 0.01, 0.0);
  TargetDestroy(t);
  // Near 600 the cash value changes by 2 * 600 / 50 = 24 for each unit of payment, so a tolerance
  // of 0.5 allows the payment to be off by about 0.02.
  EXPECT_NEAR(x * x / 50 - 7200, 0.0, 0.5) << x << ": within the tolerance of goal measure A";
  ASSERT_GT(paid_.size(), 2u);
  EXPECT_EQ(paid_.front(), 1000.0) << "the first trial is the start";
  EXPECT_LE(module_.trials, 49);
  EXPECT_NEAR(h_->achieved, 0.0, 1e-9);
  double v = 0;
  // 266 holds the final value and 267 the trial count, written by the final and progress
  // callbacks.
  EXPECT_EQ(*SERFIO_GetRealNum(h_->progressInstance, 266, &v), x);
  EXPECT_EQ(SERFIO_GetInteger(h_->progressInstance, 267), module_.trials);
  // Every trial ran on a fresh copy: the case's own schedule still holds its coded 100s.
  EXPECT_EQ(VecLLGetValI(h_->caseBlock->object0, 0), 100);
  EXPECT_EQ(VecLLGetCodeI(h_->caseBlock->object0, 0), 16);
  EXPECT_EQ(h_->periodMarker, J(1, 1, 2020));
  EXPECT_TRUE(fixture::Boxes().empty());
}

TEST_P(TrialCallbacksTest, Keyword257StopsBeforeTheEngineRuns) {
  SolvePaymentCase();
  // The stop is set before the first trial, so the run callback must see it before calling the
  // engine, and no trial is counted.
  SERFIO_PutBoolType(h_->caseInstance, 257, 1);
  TARGET* t = Target();
  EXPECT_EQ(TargetSolve(t, 1, 100000.0, 0.0, 1000.0, 0.01, 0.0), GS_STOPPED);
  TargetDestroy(t);
  EXPECT_EQ(module_.trials, 0);
  EXPECT_EQ(h_->stop, 1);
}

TEST_P(TrialCallbacksTest, Keyword257SetByATrialStopsAfterIt) {
  SolvePaymentCase();
  // Still projects a result before asking for the stop, as a real trial would. The module counts a
  // trial before calling this hook, so 1 means the first trial.
  module_.trial = [this](TrialBlock* b) {
    Project(b);
    if (module_.trials == 1) SERFIO_PutBoolType(h_->caseInstance, 257, 1);
  };
  TARGET* t = Target();
  EXPECT_EQ(TargetSolve(t, 1, 100000.0, 0.0, 1000.0, 0.01, 0.0), GS_STOPPED);
  TargetDestroy(t);
  EXPECT_EQ(module_.trials, 1);
}

TEST_P(TrialCallbacksTest, EarlierResultsOfTheCaseAreDiscardedFirst) {
  SolvePaymentCase();
  // The block is copied by hand because TrialRun is called directly here, without the
  // TrialSetInput that would normally make it.
  h_->trialBlock = TrialBlockCopy(h_->caseBlock, h_);
  h_->caseOrdinal = 2;
  Project(h_->trialBlock);  // one result: fewer than the case ordinal
  TrialRun(h_);
  EXPECT_EQ(module_.destroys, 0);
  // Results are discarded once there are as many as the case ordinal, here 2. The first run found
  // one and added another; this one finds two, discards them and leaves just its own.
  TrialRun(h_);  // now two
  EXPECT_EQ(module_.destroys, 1);
  h_->firstResultSet = 0;
  TrialRun(h_);
  EXPECT_EQ(module_.destroys, 1) << "further result sets keep them";
  if (h_->resultMode) {
    // A new result is added at the end, so its ordinal equals the number of results.
    EXPECT_EQ(h_->resultInstance, At(kResult, SERFPEEK_NumSubClasses(store_, kResult)));
  }
}

// Runs each of the parameterised tests once per result mode.
INSTANTIATE_TEST_SUITE_P(ResultModes, TrialCallbacksTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "KeywordStore" : "RecordSet"; });

// Prepares a handle without a chain for calling the callbacks singly. Payments and lump sums are
// both flagged for copying, so the tests can check that the trial changed while pay_ and lump_ did
// not.
class SetInputTest : public SolverStore {
 protected:
  void SetUp() override {
    SolverStore::SetUp();
    h_ = VAVEVI_Initialize(nullptr, store_, nullptr);
    h_->caseInstance = NewCase();
    SERFIO_PutJulian(h_->caseInstance, 153, J(15, 3, 2020));
    pay_ = Put(h_->caseInstance, 183, Annual(J(1, 1, 2020), {1, 2, 3, 4}, {0, 9, 9, 0}));
    lump_ = Put(h_->caseInstance, 165, Annual(J(1, 1, 2020), {10, 20}, {3, 0}));
    // The block takes the vector handles present at this moment, so the vectors have to be in the
    // store first.
    h_->caseBlock = TrialBlockBuild(store_, 1);
    h_->copyFlags[TRIAL_FLAG_SCHEDULED_PAYMENT] = h_->copyFlags[TRIAL_FLAG_LUMP_SUM_PAYMENT] = 1;
    h_->progressWindow = window_.handle();
    // The counter is static because the captureless lambda cannot reach a fixture member. It
    // outlives a test and is reset here.
    evaluations = 0;
    h_->evaluateFillIn = [](HVAVEVI, SolveRecord* r) {
      r->value = 77;
      ++evaluations;
    };
  }
  void TearDown() override {
    TrialBlockFree(h_, h_->trialBlock);
    TrialBlockFree(h_, h_->caseBlock);
    SolveListFree(h_->solveList);
    VAVEVI_Terminate(h_);
    SolverStore::TearDown();
  }
  // The record belongs to the handle's list once appended and is freed with it in teardown. The
  // returned pointer is for later checks.
  SolveRecord* Add(INT kind, INT method, INT object, INT code, INT option, INT slot, double value = 0.0) {
    SolveRecord* r = SolveRecordCreate(kind, method, object, code, option, slot);
    r->value = value;
    SolveListAppend(&h_->solveList, r);
    return r;
  }
  HVAVEVI h_ = nullptr;
  HVector pay_ = nullptr, lump_ = nullptr;
  ProgressWindow window_;
  static inline int evaluations = 0;
};

TEST_F(SetInputTest, EachRecordOfTheListTakesItsValue) {
  SolveRecord* solved = Add(0, 1, 0, 9, 0, 1);
  // No payment is coded 11, so the evaluated 77 ends up in the record but in no entry of the
  // schedule.
  SolveRecord* fill = Add(2, 0, 0, 11, 0, 8);
  // Kind 5 is not known. It raises a box, and the record after it must still be applied.
  Add(5, 0, 0, 9, 0, 1);
  // Option 1 adds to the entry instead of replacing it: the lump coded 3 goes from 10 to 17.
  Add(1, 0, 1, 3, 1, 2, 7.0);  // another slot: its own value, added
  h_->currentSolve = solved;
  h_->goalTrial = 1;
  TrialSetInput(h_, 42.5);
  TrialBlock* t = h_->trialBlock;
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(VecLLGetValI(t->object0, 1), 42.5);
  EXPECT_EQ(VecLLGetValI(t->object0, 2), 42.5);
  // Writing an entry also resets its code from 9 to 0.
  EXPECT_EQ(VecLLGetCodeI(t->object0, 1), 0);
  EXPECT_EQ(VecLLGetValI(t->object0, 3), 4);
  EXPECT_EQ(VecLLGetValI(t->object1, 0), 17);
  EXPECT_EQ(fill->value, 77);
  EXPECT_EQ(evaluations, 1);
  EXPECT_EQ(fixture::Boxes(), (std::vector<std::string>{"ERROR : ZVAVEVI", "Unknown Solve Type"}));
  EXPECT_EQ(h_->periodMarker, J(1, 1, 2021)) << "the first date coded 9, marked by the current slot's record";
  EXPECT_EQ(window_.sent, (Sent{{VAVEVI_PROGRESS_TRIAL_VALUE, "       42.50"}}));
  double v = 0;
  EXPECT_EQ(*SERFIO_GetRealNum(h_->progressInstance, 260, &v), 42.5);
  EXPECT_EQ(t->goalMode, 1);
  EXPECT_EQ(t->endDate, J(1, 1, 2040)) << "a goal trial ends at keyword 181";
  EXPECT_EQ(VecLLGetValI(pay_, 1), 2) << "the store's schedule is untouched";
  EXPECT_EQ(VecLLGetValI(lump_, 0), 10);
}

TEST_F(SetInputTest, AnOrdinaryTrialRunsToTheCasesEnd) {
  Add(1, 0, 1, 3, 1, 4, 7.0);
  h_->goalTrial = 0;
  // This huge negative number stands for no value and is shown to the user as None.
  TrialSetInput(h_, -1e32);
  TrialBlock* t = h_->trialBlock;
  EXPECT_EQ(t->goalMode, 0);
  // The date comes from keyword 153 of the case, in place of the day before the start.
  EXPECT_EQ(t->dayBeforeStart, J(15, 3, 2020));
  EXPECT_EQ(t->endDate, h_->caseBlock->runEnd);
  EXPECT_EQ(VecLLGetValI(t->object1, 0), 17);
  EXPECT_EQ(h_->periodMarker, h_->caseBlock->startDate) << "no current record marks a period";
  EXPECT_EQ(window_.sent, (Sent{{VAVEVI_PROGRESS_TRIAL_VALUE, "None"}}));
}

TEST_F(SetInputTest, AKeptTrialBlockIsReusedAndTrialTextsAreWhole) {
  h_->goalTrial = 1;
  TrialSetInput(h_, 1.0);
  TrialBlock* first = h_->trialBlock;
  // With this cleared, the next call refills the block it finds instead of making a new one, so
  // the pointer must not change.
  h_->freshTrialBlock = 0;
  h_->displayDecimals = 255;
  TrialSetInput(h_, 1e300);
  EXPECT_EQ(h_->trialBlock, first);
  ASSERT_EQ(window_.sent.size(), 2u);
  const std::string& text = window_.sent[1].second;
  // 1e300 has 301 digits before the point, then come the point and 255 decimals, 557 characters in
  // all. The text must arrive uncut although it is far wider than the usual 12.
  EXPECT_EQ(text.size(), 301u + 1 + 255);
  EXPECT_EQ(text.substr(text.size() - 255), std::string(255, '0'));
}

// A duration writer that keeps its calls.
struct Writer {
  static inline std::vector<std::tuple<double, LONG, LONG, HVector>> calls;
  static void Duration(HVAVEVI, double x, LONG start, LONG end, HVector schedule) {
    calls.push_back({x, start, end, schedule});
  }
};

TEST_F(SetInputTest, ApplyWritesTheRecordsVector) {
  HVector db = Keep(Annual(J(1, 1, 2020), {5, 6}, {0, 4}));
  HVector term = Keep(Annual(J(1, 1, 2020), {8, 9}, {4, 0}));
  TrialBlock* t = TrialBlockCopy(h_->caseBlock, h_);
  t->object8 = db;
  t->object9 = term;
  // The list is static and keeps its entries from one test to the next.
  Writer::calls.clear();
  h_->durationWriter = Writer::Duration;
  LONG marker = 0;
  SolveRecord rate{};
  rate.solveObject = 0;
  // Method 5 goes to the duration writer, which gets the case's start and end and the payment
  // schedule, rather than writing entries by their code.
  rate.method = 5;
  TrialApply(h_->caseBlock, &rate, t, h_, &marker, 1, 3.5);
  using Call = std::tuple<double, LONG, LONG, HVector>;
  EXPECT_EQ(Writer::calls, (std::vector<Call>{{3.5, h_->caseBlock->startDate, h_->caseBlock->endDate, t->object0}}));
  EXPECT_EQ(marker, h_->caseBlock->startDate);
  marker = 0;
  TrialApply(h_->caseBlock, &rate, t, h_, &marker, 1, -1.0);
  EXPECT_EQ(Writer::calls.size(), 1u) << "a negative duration is not applied";
  EXPECT_EQ(marker, 0);

  SolveRecord mix{};
  // Object 12 writes to object8 and object 13 to object9, here to the entry coded 4. Option 2
  // multiplies: 6 becomes 18 and 8 becomes 24.
  mix.solveObject = 12;
  mix.code = 4;
  mix.writeOption = 2;
  TrialApply(h_->caseBlock, &mix, t, h_, &marker, 0, 3.0);
  EXPECT_EQ(VecLLGetValI(db, 1), 18);
  EXPECT_EQ(marker, 0) << "mark 0 leaves the marker";
  mix.solveObject = 13;
  TrialApply(h_->caseBlock, &mix, t, h_, &marker, 1, 3.0);
  EXPECT_EQ(VecLLGetValI(term, 0), 24);
  EXPECT_EQ(marker, J(1, 1, 2020));
  mix.solveObject = 14;
  TrialApply(h_->caseBlock, &mix, t, h_, &marker, 1, 3.0);
  EXPECT_EQ(fixture::Boxes(), (std::vector<std::string>{"ERROR : ZVAVEVI", "Unknown Solve Object"}));
  // These vectors were put into the block by hand, so they are taken out again before it is freed.
  t->object8 = t->object9 = nullptr;
  TrialBlockFree(h_, t);
}

TEST_F(SetInputTest, ProgressTraceAndFinalReachTheProgressInstanceAndWindow) {
  TrialProgress(h_, 7, 1.0);
  // The second and third numbers are the upper and lower bound, stored under 261 and 262. The
  // window gets the lower one first.
  TrialTrace(h_, 1.0, 250.5, 120.25, 1, 0, -3.5);
  TrialFinal(h_, 200.0, 9, 0.25, 3);
  HSCINSTANCE p = h_->progressInstance;
  double v = 0;
  EXPECT_EQ(SERFIO_GetInteger(p, 267), 7);
  EXPECT_EQ(*SERFIO_GetRealNum(p, 261, &v), 250.5);
  EXPECT_EQ(*SERFIO_GetRealNum(p, 262, &v), 120.25);
  EXPECT_EQ(SERFIO_GetBoolType(p, 263), 1);
  EXPECT_EQ(SERFIO_GetBoolType(p, 264), 0);
  EXPECT_EQ(*SERFIO_GetRealNum(p, 265, &v), -3.5);
  EXPECT_EQ(*SERFIO_GetRealNum(p, 266, &v), 200.0);
  EXPECT_EQ(h_->achieved, 0.25);
  EXPECT_EQ(h_->finalKind, 3);
  // Just the two bounds reach the window; the trial count and the final value go to the progress
  // instance alone.
  EXPECT_EQ(window_.sent,
            (Sent{{VAVEVI_PROGRESS_LOWER_BOUND, "      120.25"}, {VAVEVI_PROGRESS_UPPER_BOUND, "      250.50"}}));
}

TEST_F(SetInputTest, CallbacksRefuseAHandleThatIsNotOne) {
  // A zeroed structure that never went through VAVEVI_Initialize, which the callbacks must
  // recognise before using its fields.
  VAVEVI stranger{};
  INT kind = -1, tag = -1;
  TrialSetInput(&stranger, 1.0);
  EXPECT_EQ(TrialRun(&stranger), 1) << "an invalid handle stops the solve";
  EXPECT_EQ(TrialResult(&stranger, &kind, &tag), 0.0);
  TrialBegin(&stranger);
  TrialProgress(&stranger, 1, 1.0);
  TrialTrace(&stranger, 1, 1, 1, 0, 0, 1);
  TrialFinal(&stranger, 1, 1, 1, 0);
  const std::vector<std::string> boxes = fixture::Boxes();
  // Seven callbacks, each with one box of caption and text.
  ASSERT_EQ(boxes.size(), 14u);
  for (size_t i = 0; i < boxes.size(); i += 2) {
    EXPECT_EQ(boxes[i], "ERROR : ZVAVEVI");
    EXPECT_EQ(boxes[i + 1], "Invalid Handle");
  }
  EXPECT_TRUE(window_.sent.empty());
}

}  // namespace
