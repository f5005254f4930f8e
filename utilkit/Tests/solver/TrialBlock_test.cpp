/*
 * Checks how a trial block is filled from the keyword store, copied for a trial, refilled, trimmed
 * to its goals and freed. A block built from a case holds the store's own vector handles. A copy
 * of it gets private vectors where the handle's copyFlags say so and shares the rest, so a trial
 * can write to its schedules without touching the case. The copy records what it owns, and
 * TrialBlockFree goes by that record. Blocks are freed through the handle, so each test frees its
 * blocks before the fixture terminates the handle and then the store.
 */
#include <gtest/gtest.h>

#include "SolverFixture.h"
#include "SolverTrialBlock.h"
#include "Vavevi.h"

using namespace solverfix;

namespace {

// The handle is made over the fixture's store with a null module chain, so these tests exercise
// blocks and vectors without an engine. Setup builds the store first and teardown goes in reverse,
// because the handle was given that store.
class TrialBlockTest : public SolverStore {
 protected:
  void SetUp() override {
    SolverStore::SetUp();
    handle_ = VAVEVI_Initialize(nullptr, store_, nullptr);
    ASSERT_NE(handle_, nullptr);
  }
  void TearDown() override {
    VAVEVI_Terminate(handle_);
    SolverStore::TearDown();
  }
  // A result set whose seven vectors hold the instance number n times the keyword.
  void NewResultSet(int n) {
    HSCINSTANCE s = New(kResultSet);
    // The product makes both a wrong result set and a wrong keyword visible: keyword 149 holds 149
    // in set 1 and 447 in set 3.
    for (int kw : {148, 149, 121, 122, 136, 137, 170}) Put(s, kw, Annual(J(1, 1, 2020), {double(n * kw)}));
  }
  HVAVEVI handle_ = nullptr;
};

TEST_F(TrialBlockTest, OneCaseGivesEveryFieldFromItsInstance) {
  HSCINSTANCE c = NewCase();
  // The integers differ from one another, so two fields filled from swapped keywords would fail
  // below.
  SERFIO_PutInteger(c, 131, 31);
  SERFIO_PutInteger(c, 189, 89);
  SERFIO_PutInteger(c, 190, 90);
  SERFIO_PutInteger(c, 103, 3);
  SERFIO_PutInteger(c, 218, 18);
  SERFIO_PutJulian(c, 126, J(5, 5, 2025));
  SERFIO_PutJulian(c, 206, J(6, 6, 2026));
  SERFIO_PutRealNum(c, 158, 1.58);
  const int vectorKeywords[] = {183, 165, 185, 167, 182, 164, 184, 166, 113, 114, 208, 197};
  std::map<int, HVector> put;
  // The handles are kept because the fields are compared by identity: a built block must hold the
  // store's own vectors, not equal copies.
  for (int kw : vectorKeywords) put[kw] = Put(c, kw, Annual(J(1, 1, 2020), {double(kw)}));
  NewResultSet(1);

  TrialBlock* b = TrialBlockBuild(store_, 1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->startDate, J(1, 1, 2020));
  EXPECT_EQ(b->fromDate, J(1, 1, 2020));
  EXPECT_EQ(b->endDate, J(1, 1, 2030)) << "goalMode clear: the end is keyword 133";
  EXPECT_EQ(b->runStart, J(1, 1, 2021));
  EXPECT_EQ(b->runEnd, J(1, 1, 2030));
  EXPECT_EQ(b->reserved, 0);
  EXPECT_EQ(b->goalMode, 0);
  EXPECT_EQ(b->solving, 0);
  EXPECT_EQ(b->resultSet, 1);
  // The start is 1 January 2020, so one day less falls in the previous year.
  EXPECT_EQ(b->dayBeforeStart, J(31, 12, 2019));
  EXPECT_EQ(b->kw131, 31);
  EXPECT_EQ(b->kw189, 89);
  EXPECT_EQ(b->kw190, 90);
  EXPECT_EQ(b->kw103, 3);
  EXPECT_EQ(b->kw218, 18);
  EXPECT_EQ(b->date126, J(5, 5, 2025));
  EXPECT_EQ(b->date206, J(6, 6, 2026));
  EXPECT_DOUBLE_EQ(b->kw158, 1.58);
  // This list must stay in step with vectorKeywords. The order is not plain numbering: index 9 is
  // keyword 114 in object14, and index 10 is keyword 208 in object9.
  const HVector fields[] = {b->object0, b->object1,     b->object2, b->object3,
                            b->object4,    b->object5,        b->object6,  b->object7,
                            b->object8,     b->object14, b->object9,           b->vector197};
  for (size_t i = 0; i < std::size(fields); ++i) EXPECT_EQ(fields[i], put[vectorKeywords[i]]) << vectorKeywords[i];
  const std::pair<HVector, int> scenario[] = {{b->scenario148, 148}, {b->object11, 149}, {b->scenario121, 121},
                                              {b->object10, 122}, {b->scenario136, 136}, {b->scenario137, 137},
                                              {b->scenario170, 170}};
  for (auto [v, kw] : scenario) {
    ASSERT_NE(v, nullptr) << kw;
    EXPECT_EQ(VecLLGetValI(v, 0), kw);
  }
  // A built block owns none of its vectors, so freeing it leaves the store's vectors alone.
  for (int f = 0; f < TRIAL_COPY_FLAG_COUNT; ++f) EXPECT_EQ(TrialBlockOwned(b)[f], 0);
  TrialBlockFree(handle_, b);
  EXPECT_TRUE(fixture::Boxes().empty());
}

TEST_F(TrialBlockTest, ASecondCaseTakesItsValuesButTheFirstCasesDates) {
  NewCase();
  // This instance is given its own dates, 30 years away from those of the first case, so it shows
  // at once which case a date was read from.
  HSCINSTANCE second = New(kCase);
  SERFIO_PutJulian(second, 180, J(1, 1, 2050));
  SERFIO_PutJulian(second, 133, J(1, 1, 2060));
  SERFIO_PutInteger(second, 131, 2);
  HVector pay = Put(second, 183, Annual(J(1, 1, 2050), {500}));
  // The second argument is the ordinal of the case, counted from 1. Numbers and vectors follow it,
  // while the start and end still come from case 1.
  TrialBlock* b = TrialBlockBuild(store_, 2);
  EXPECT_EQ(b->startDate, J(1, 1, 2020));
  EXPECT_EQ(b->endDate, J(1, 1, 2030));
  EXPECT_EQ(b->kw131, 2);
  EXPECT_EQ(b->object0, pay);
  EXPECT_EQ(b->object11, nullptr) << "no result set: no scenario vectors";
  TrialBlockFree(handle_, b);
}

TEST_F(TrialBlockTest, ACaseWithoutDatesKeepsNoDate) {
  // A bare instance, without the dates that NewCase puts in. The missing start must carry through
  // to dayBeforeStart as DIDU_NODATE, rather than become one day less than that marker.
  New(kCase);
  TrialBlock* b = TrialBlockBuild(store_, 1);
  EXPECT_EQ(b->startDate, DIDU_NODATE);
  EXPECT_EQ(b->dayBeforeStart, DIDU_NODATE);
  TrialBlockFree(handle_, b);
}

// In goal A code 5 asks nothing and in goal B code 4 asks nothing; code 0 asks in both. The end is
// the first day of the year after the last one asked: codes 0, 0, 0, 5 ask for 2020 to 2022 and
// give 1 January 2023. When both goals are present, the later end wins.
TEST_F(TrialBlockTest, TheEndIsTrimmedToTheLastGoalStillAsked) {
  const LONG from = J(1, 1, 2020);
  struct Case {
    const char* what;
    std::vector<int> goalA, goalB;  // codes per year, the last one repeated to 2040; empty: no vector
    LONG expected;
  } cases[] = {
      {"no goal vectors", {}, {}, J(1, 1, 2040)},
      {"goal A asks nothing from year 3, goal B nothing at all", {0, 0, 0, 5}, {4}, J(1, 1, 2023)},
      {"the later of the two", {0, 0, 0, 5}, {0, 0, 0, 0, 0, 4}, J(1, 1, 2025)},
      {"the later of the two, other way round", {0, 0, 0, 0, 0, 5}, {0, 0, 0, 4}, J(1, 1, 2025)},
      {"without goal A the end stays open", {}, {0, 0, 0, 4}, J(1, 1, 2040)},
      {"goal B read as its default vector asks everywhere", {0, 0, 0, 5}, {}, J(1, 1, 2040)},
      {"goals up to the loaded end", {0}, {0}, J(1, 1, 2040)},
      {"no year with a goal: the day after the start", {5}, {4}, from + 1},
  };
  // Takes the codes by value, so stretching them leaves the table row as it was. 21 entries cover
  // 2020 to 2040 inclusive, which reaches the loaded end.
  auto goal = [&](std::vector<int> codes) {
    codes.resize(21, codes.back());
    return Annual(from, std::vector<double>(codes.size(), 100.0), codes);
  };
  for (const Case& c : cases) {
    HSCINSTANCE first = NewCase();
    // An empty list means the case gets no such vector. The test is also needed because goal calls
    // back() on the list, which is undefined for an empty one.
    if (!c.goalA.empty()) Put(first, 108, goal(c.goalA));
    if (!c.goalB.empty()) Put(first, 116, goal(c.goalB));
    TrialBlock b{};
    // Nothing but the goal mode is set; the start and end dates expected below have to come from
    // the store.
    b.goalMode = 1;
    TrialBlockTrimEnd(store_, &b);
    EXPECT_EQ(b.endDate, c.expected) << c.what;
    EXPECT_EQ(b.runEnd, b.endDate) << c.what;
    EXPECT_EQ(b.runStart, J(1, 1, 2021)) << c.what;
    // Kept for the case, as the solve driver keeps it: the first walk and every later trial alike.
    TrialEndMemo memo{};
    // Trial 0 starts with an empty memo and the next two find it valid, so a kept end that differs
    // from the walked one would show up here.
    for (int trial = 0; trial < 3; ++trial) {
      TrialBlock k{};
      k.goalMode = 1;
      k.endDate = k.runEnd = 12345;  // a trial's own end, replaced
      TrialBlockTrimEndKept(store_, &k, &memo);
      EXPECT_EQ(k.endDate, c.expected) << c.what << ", trial " << trial;
      EXPECT_EQ(k.runEnd, k.endDate) << c.what;
      EXPECT_TRUE(memo.valid);
    }
    // TrialBlockTrimEnd is given no case ordinal. The case is removed so that the next row's case
    // is again the first in the store.
    SERFIO_DisposeSCInstance(first);
  }
}

// Another loaded span, another goal vector: walked again.
TEST_F(TrialBlockTest, AKeptEndFollowsTheSpanAndTheGoalVectors) {
  const LONG from = J(1, 1, 2020);
  HSCINSTANCE first = NewCase();
  // Builds 21 yearly codes of which the first asked ones are 0 and the rest 5. codes(3) therefore
  // asks for 2020 to 2022 and ends on 1 January 2023; codes(6) ends in 2026.
  auto codes = [](int asked) {
    std::vector<int> c(21, 5);
    std::fill(c.begin(), c.begin() + asked, 0);
    return c;
  };
  Put(first, 108, Annual(from, std::vector<double>(21, 1.0), codes(3)));
  // Goal B is present but asks nothing, which leaves the end to goal A. Without the vector its
  // default would ask everywhere and hold the end at 2040.
  Put(first, 116, Annual(from, std::vector<double>(21, 1.0), std::vector<int>(21, 4)));
  // One memo serves all three calls, so the second and third must notice that what it was worked
  // out from has changed.
  TrialEndMemo memo{};
  TrialBlock b{};
  b.goalMode = 1;
  TrialBlockTrimEndKept(store_, &b, &memo);
  EXPECT_EQ(b.endDate, J(1, 1, 2023));
  // The goal asked over a shorter loaded span: the walk stops at its end.
  SERFIO_PutJulian(first, 181, J(1, 1, 2022));
  TrialBlockTrimEndKept(store_, &b, &memo);
  EXPECT_EQ(b.endDate, J(1, 1, 2022));
  // A new goal-A vector: walked again.
  SERFIO_PutJulian(first, 181, J(1, 1, 2040));
  Put(first, 108, Annual(from, std::vector<double>(21, 1.0), codes(6)));
  TrialBlockTrimEndKept(store_, &b, &memo);
  EXPECT_EQ(b.endDate, J(1, 1, 2026));
}

TEST_F(TrialBlockTest, ACopyOwnsExactlyTheFlaggedVectors) {
  HSCINSTANCE c = NewCase();
  HVector pay = Put(c, 183, Annual(J(1, 1, 2020), {100, 200}, {9, 0}));
  HVector lump = Put(c, 165, Annual(J(1, 1, 2020), {5}));
  NewResultSet(1);
  TrialBlock* caseBlock = TrialBlockBuild(store_, 1);
  // The flags are read when the copy is made, so this has to come before TrialBlockCopy. The case
  // block built above is not affected.
  handle_->copyFlags[TRIAL_FLAG_SCHEDULED_PAYMENT] = 1;
  TrialBlock* t = TrialBlockCopy(caseBlock, handle_);
  ASSERT_NE(t, nullptr);
  // A different handle with equal contents shows a private copy. The unflagged fields below must
  // be the very same handles.
  EXPECT_NE(t->object0, pay);
  EXPECT_TRUE(VecEqual(t->object0, pay));
  EXPECT_EQ(t->object1, lump);
  EXPECT_EQ(t->object11, caseBlock->object11);
  EXPECT_EQ(t->startDate, caseBlock->startDate);
  VecLLSetValI(t->object0, 0, 999);
  EXPECT_EQ(VecLLGetValI(pay, 0), 100) << "a trial never alters the store's vector";

  // The flags change before the block is freed: it still frees what it owns and nothing else.
  handle_->copyFlags[TRIAL_FLAG_SCHEDULED_PAYMENT] = 0;
  handle_->copyFlags[TRIAL_FLAG_LUMP_SUM_PAYMENT] = 1;
  // Ownership is what the block recorded when it was copied. If freeing went by the handle's
  // current flags, it would destroy the store's lump vector and leak the private payment copy.
  EXPECT_EQ(TrialBlockOwned(t)[TRIAL_FLAG_SCHEDULED_PAYMENT], 1);
  EXPECT_EQ(TrialBlockOwned(t)[TRIAL_FLAG_LUMP_SUM_PAYMENT], 0);
  TrialBlockFree(handle_, t);
  EXPECT_EQ(VecLLGetValI(lump, 0), 5);
  EXPECT_EQ(SERFIO_GetVector(c, 165), lump);
  TrialBlockFree(handle_, caseBlock);
  EXPECT_EQ(VecLLGetValI(pay, 1), 200);
}

// A trial block refilled for the next trial: the same block and the same private copies, holding the case's
// values again; a vector no longer flagged is the store's own again, a newly flagged one gets its copy.
TEST_F(TrialBlockTest, ARecopyRefillsTheBlockAndItsCopiesInPlace) {
  HSCINSTANCE c = NewCase();
  HVector pay = Put(c, 183, Annual(J(1, 1, 2020), {100, 200}, {16, 16}));
  HVector lump = Put(c, 165, Annual(J(1, 1, 2020), {5}));
  NewResultSet(1);
  TrialBlock* caseBlock = TrialBlockBuild(store_, 1);
  handle_->copyFlags[TRIAL_FLAG_SCHEDULED_PAYMENT] = 1;
  handle_->copyFlags[TRIAL_FLAG_INTEREST_RATE] = 1;
  TrialBlock* t = TrialBlockCopy(caseBlock, handle_);
  ASSERT_NE(t, nullptr);
  // Remembering both handles lets the test tell a refill in place from a new allocation with equal
  // contents.
  HVector copy = t->object0, rate = t->object11;
  // The value, the code and the used count are all altered, so a refill that restored just the
  // numbers would not be enough.
  VecLLSetValI(copy, 0, 999);
  VecLLSetCodeI(copy, 1, 0);
  VecLLSetPhyCountUsed(copy, 5);
  // Plain fields are altered too, since the refill must bring back the whole case state and not
  // just the vectors.
  t->endDate = J(1, 1, 2024);
  t->goalMode = 1;

  EXPECT_EQ(TrialBlockRecopy(t, caseBlock, handle_), t);
  EXPECT_EQ(t->object0, copy) << "the copy is refilled, not made again";
  EXPECT_EQ(t->object11, rate);
  EXPECT_TRUE(VecEqual(copy, pay));
  EXPECT_EQ(VecLLGetCodeI(copy, 1), 16);
  EXPECT_EQ(t->endDate, caseBlock->endDate);
  EXPECT_EQ(t->goalMode, 0);
  EXPECT_EQ(t->object1, lump);
  EXPECT_EQ(VecLLGetValI(pay, 0), 100);

  // Swapping the two flags covers both transitions in one refill: object0 goes from private copy
  // to the store's handle, and object1 from the store's handle to a private copy.
  handle_->copyFlags[TRIAL_FLAG_SCHEDULED_PAYMENT] = 0;
  handle_->copyFlags[TRIAL_FLAG_LUMP_SUM_PAYMENT] = 1;
  EXPECT_EQ(TrialBlockRecopy(t, caseBlock, handle_), t);
  EXPECT_EQ(t->object0, pay);
  EXPECT_NE(t->object1, lump);
  EXPECT_TRUE(VecEqual(t->object1, lump));
  EXPECT_EQ(TrialBlockOwned(t)[TRIAL_FLAG_SCHEDULED_PAYMENT], 0);
  EXPECT_EQ(TrialBlockOwned(t)[TRIAL_FLAG_LUMP_SUM_PAYMENT], 1);

  // The case block itself is never refilled: it gets a trial block of its own.
  TrialBlock* other = TrialBlockRecopy(caseBlock, caseBlock, handle_);
  ASSERT_NE(other, caseBlock);
  EXPECT_EQ(caseBlock->object1, lump);
  // This block is separate from caseBlock and owns its lump copy, so it is freed by itself.
  TrialBlockFree(handle_, other);
  EXPECT_EQ(TrialBlockRecopy(t, nullptr, handle_), nullptr);
  TrialBlockFree(handle_, caseBlock);
  EXPECT_EQ(VecLLGetValI(lump, 0), 5);
  EXPECT_EQ(SERFIO_GetVector(c, 183), pay);
}

TEST_F(TrialBlockTest, AFurtherResultSetBringsItsScenarioVectors) {
  NewCase();
  for (int n = 1; n <= 3; ++n) NewResultSet(n);
  TrialBlock* caseBlock = TrialBlockBuild(store_, 1);
  handle_->copyFlags[TRIAL_FLAG_INTEREST_RATE] = 1;
  handle_->copyFlags[TRIAL_FLAG_SCENARIO_170] = 1;
  TrialBlock* t = TrialBlockCopy(caseBlock, handle_);
  EXPECT_NE(t->object11, caseBlock->object11);
  // Moves the trial block from result set 1 to 3. The copy flags still apply: keywords 149 and 170
  // must hold set 3's numbers in private vectors, while the other five point straight at set 3's
  // own.
  TrialBlockRerun(handle_, store_, t, 3);
  EXPECT_EQ(t->resultSet, 3);
  HSCINSTANCE third = At(kResultSet, 3);
  const std::pair<HVector, int> scenario[] = {{t->scenario148, 148}, {t->object11, 149}, {t->scenario121, 121},
                                              {t->object10, 122}, {t->scenario136, 136}, {t->scenario137, 137},
                                              {t->scenario170, 170}};
  for (auto [v, kw] : scenario) {
    ASSERT_NE(v, nullptr) << kw;
    EXPECT_EQ(VecLLGetValI(v, 0), 3 * kw) << kw;
    const bool flagged = kw == 149 || kw == 170;
    EXPECT_EQ(v != SERFIO_GetVector(third, kw), flagged) << kw;
  }
  TrialBlockFree(handle_, t);
  TrialBlockFree(handle_, caseBlock);
  // Freeing the trial block must have destroyed its private copy and not the store's vector, which
  // still holds 447.
  EXPECT_EQ(VecLLGetValI(SERFIO_GetVector(third, 149), 0), 3 * 149);
}

TEST_F(TrialBlockTest, SolveObjectsMapToTheirVectors) {
  TrialBlock b{};
  // The position in this list is the solve object number. Each field gets a vector of its own, so
  // a wrong mapping returns a handle that does not match.
  HVector* expected[] = {&b.object0,   &b.object1, &b.object2, &b.object3,
                         &b.object4,      &b.object5,    &b.object6,  &b.object7,
                         &b.object8,       &b.object9,      &b.object10,        &b.object11};
  std::vector<HVector> marks;
  for (size_t object = 0; object < std::size(expected); ++object) {
    marks.push_back(Keep(Annual(J(1, 1, 2020), {double(object)})));
    *expected[object] = marks.back();
  }
  for (INT object = 0; object < 12; ++object) EXPECT_EQ(ObjectVector(&b, object), marks[object]) << object;
  EXPECT_TRUE(fixture::Boxes().empty());
  // One past the range, the number of an existing field outside it, and a negative number. Each
  // gives null and one box of caption and text. Reading the boxes also empties them, since each
  // pass expects just its own pair.
  for (INT object : {12, 14, -1}) {
    EXPECT_EQ(ObjectVector(&b, object), nullptr);
    EXPECT_EQ(fixture::Boxes(), (std::vector<std::string>{"ERROR : ZVAVEVI", "Unknown Solve Object"})) << object;
  }
  // The row lookup accepts 14 although ObjectVector refuses it, and it returns the address of the
  // field rather than the vector in it.
  EXPECT_EQ(TrialBlockObjectRow(&b, 14), &b.object14);
}

}  // namespace
