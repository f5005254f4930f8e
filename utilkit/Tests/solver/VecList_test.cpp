/*
 * Covers lists of vectors and the routines that walk a vector's runs between two dates. A list
 * holds pointers without owning the vectors and answers with the earliest run end among them. The
 * run routines go from run to run and search by code, count or take the largest value; ApplyAtCode
 * records the date such a search finds and rewrites the coded elements. Schedule supplies a
 * five-year vector that can be read either in steps or as daily interpolated runs.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "VecList.h"
#include "VectorTestKit.h"
#include "win32/msgbox.h"

using namespace vectest;

namespace {

// A dated vector of day elements from 1 June 2000, the given days apart.
Vec DailyFromJune(std::vector<LONG> days) {
  std::vector<std::pair<LONG, double>> elements;
  // The value of an element is its day offset, so a value read back tells which element it came
  // from: 10 belongs to 11 June.
  for (LONG d : days) elements.push_back({J(1, 6, 2000) + d, static_cast<double>(d)});
  return Dated(8, J(1, 6, 2000), elements);
}

TEST(VecList, NextChangeIsTheEarliestRunEndOverTheList) {
  // The record of boxes outlives a single test, so it is cleared before the check at the end.
  pln::HeadlessBoxes().Clear();
  // The second element lies on 11 June (1 June plus 10 days), and a run ends on the day before the
  // next element.
  Vec tenth = DailyFromJune({0, 10});       // the run holding 5 June ends on 10 June
  Vec twentieth = DailyFromJune({0, 20});   // ... on 20 June
  Vec empty = Own(VecCreate(2, 0, 0));      // one open run
  struct Case {
    const char* what;
    std::vector<HVector> vectors;
    LONG expected;
  } cases[] = {
      {"empty list", {}, VEC_OPEN_END},
      {"two vectors", {tenth.get(), twentieth.get()}, J(10, 6, 2000)},
      {"two vectors, other order", {twentieth.get(), tenth.get()}, J(10, 6, 2000)},
      {"one vector", {twentieth.get()}, J(20, 6, 2000)},
      {"a vector answering no date is skipped", {nullptr, twentieth.get(), nullptr}, J(20, 6, 2000)},
      {"open runs only", {empty.get(), nullptr}, VEC_OPEN_END},
  };
  for (const Case& c : cases) {
    HVecList list = VecListCreate();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->tag, VECLIST_TAG);
    // Null vectors are appended like the others and keep their place in the list; it is
    // VecListNextChange that passes them over.
    for (HVector v : c.vectors) VecListAppend(list, v);
    std::vector<HVector> order;
    for (const VecListNode* n = list->first; n; n = n->next) order.push_back(n->vector);
    EXPECT_EQ(order, c.vectors) << c.what;
    EXPECT_EQ(VecListNextChange(list, J(5, 6, 2000)), c.expected) << c.what;
    VecListFree(list);
  }
  EXPECT_TRUE(pln::HeadlessBoxes().Shown().empty());
}

TEST(VecList, FreeingLeavesTheVectorsAlive) {
  Vec a = DailyFromJune({0, 10});
  HVecList list = VecListCreate();
  VecListAppend(list, a.get());
  // The same vector is in the list twice, so a list that destroyed its vectors would do so twice
  // here.
  VecListAppend(list, a.get());
  VecListFree(list);
  EXPECT_EQ(VecGetValD(a.get(), J(11, 6, 2000)), 10);
  // Writing as well as reading shows that the vector still works after the list is gone.
  EXPECT_EQ(VecSetValD(a.get(), J(20, 6, 2000), 7, 0), 1);
  EXPECT_EQ(VecGetValD(a.get(), J(20, 6, 2000)), 7);
}

TEST(VecList, WrongTagIsReportedAndTheListLeftAlone) {
  pln::HeadlessBoxes().Clear();
  Vec a = DailyFromJune({0, 10});
  // A tag of 0 is not VECLIST_TAG. This list lies on the stack, so VecListFree must stop at the
  // tag and not free it.
  VECLIST stale{nullptr, 0, nullptr};
  for (HVecList bad : {static_cast<HVecList>(nullptr), &stale}) {
    VecListAppend(bad, a.get());
    // A refused handle gives the same answer as an empty list, so the return value alone does not
    // tell the two apart; the box does.
    EXPECT_EQ(VecListNextChange(bad, J(5, 6, 2000)), VEC_OPEN_END);
    VecListFree(bad);
  }
  EXPECT_EQ(stale.first, nullptr);
  const auto& shown = pln::HeadlessBoxes().Shown();
  // Two bad handles times three calls, each reported once.
  ASSERT_EQ(shown.size(), 6u);
  for (const auto& box : shown) {
    EXPECT_EQ(box.text, "ERROR: VECLIST - Invalid Handle");
    EXPECT_EQ(box.caption, "Debug Message");
    EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(box.owner, GetActiveWindow());
  }
}

// Annual from 2000: 100 (code 0), 200 (9), 200 (9), 300 (0), 400 (9), the last carried forward.
Vec Schedule(int propagation) {
  Vec v = Periodic(1, J(1, 1, 2000), {100, 200, 200, 300, 400}, 0, 1);
  const INT codes[] = {0, 9, 9, 0, 9};
  for (int i = 0; i < 5; ++i) VecLLSetCodeI(v.get(), i, codes[i]);
  // Prospection 2 carries the last value on. Propagation 2 holds each value until the next
  // element, while 4 interpolates and so makes each day a run.
  VecSetProspectionOpt(v.get(), 2);
  VecSetPropagationOpt(v.get(), propagation);
  return v;
}

enum Routine { First, Count, Max, Last };

// One row of the run table. expected is a double so that it can hold a date, a count or a value
// alike. The Max rows do not use code.
struct RunCase {
  const char* what;
  int propagation;
  Routine routine;
  LONG from, to;
  INT code;
  double expected;
};

// CountRunsWithCode takes the vector before the code, while the two date searches take the code
// before the vector; the switch keeps this difference out of the table.
double RunRoutine(const RunCase& c, HVector v) {
  switch (c.routine) {
    case First: return FirstDateWithCode(c.from, c.to, c.code, v);
    case Count: return CountRunsWithCode(c.from, c.to, v, c.code);
    case Max: return MaxRunValue(c.from, c.to, v);
    case Last: return LastDateWithoutCode(c.from, c.to, c.code, v);
  }
  return 0;
}

TEST(DateRuns, StepRunsAndDailyRuns) {
  const LONG y2000 = J(1, 1, 2000), y2001 = J(1, 1, 2001), y2003 = J(1, 1, 2003), y2004 = J(1, 1, 2004);
  const LONG end2004 = J(31, 12, 2004);
  // Runs follow the elements, not the values: 2001 and 2002 both hold 200 with code 9 yet count as
  // two, which with 2004 makes three. A search that starts inside a matching run answers the start
  // day itself, not the day the run began. The answer may lie after the range: searching for code
  // 9 up to 30 June 2000 gives 1 January 2001, the day after the run that holds the end of the
  // range.
  const RunCase cases[] = {
      {"first coded run", 2, First, y2000, end2004, 9, double(y2001)},
      {"the run holding from", 2, First, J(1, 6, 2000), end2004, 0, double(J(1, 6, 2000))},
      {"next uncoded run", 2, First, J(1, 6, 2002), end2004, 0, double(y2003)},
      {"coded run after to", 2, First, y2000, J(30, 6, 2000), 9, double(y2001)},
      {"from after to", 2, First, J(1, 6, 2002), y2000, 9, double(J(1, 6, 2002))},
      {"coded runs", 2, Count, y2000, end2004, 9, 3},
      {"uncoded runs", 2, Count, y2000, end2004, 0, 2},
      {"with the run before the first element", 2, Count, J(1, 1, 1999), end2004, 0, 3},
      {"count with from after to", 2, Count, end2004, y2000, 9, 0},
      {"largest value", 2, Max, J(1, 6, 2000), J(1, 6, 2003), 0, 300},
      {"one run", 2, Max, y2000, J(31, 12, 2000), 0, 100},
      {"from the last element on", 2, Max, y2004, end2004, 0, 400},
      {"from before the first element", 2, Max, J(1, 6, 1999), J(1, 6, 2000), 0, 100},
      {"max with from after to", 2, Max, end2004, y2000, 0, 0},
      {"end of the last uncoded run", 2, Last, y2000, y2004, 9, double(J(31, 12, 2003))},
      {"within the range", 2, Last, J(1, 3, 2000), J(1, 6, 2001), 9, double(J(31, 12, 2000))},
      {"every run coded", 2, Last, y2001, J(31, 12, 2002), 9, double(y2001)},
      {"empty range", 2, Last, y2000, y2000, 0, double(y2000)},
      // Interpolated values: every day is a run of its own.
      {"daily: first coded run", 4, First, y2000, end2004, 9, double(y2001)},
      {"daily: coded days of a year", 4, Count, y2001, J(31, 12, 2001), 9, 365},
      {"daily: coded days", 4, Count, y2000, J(31, 12, 2003), 9, 730},
      {"daily: uncoded days", 4, Count, y2000, J(31, 12, 2003), 0, 366 + 365},
      {"daily: largest value", 4, Max, y2000, y2003, 0, 300},
      {"daily: largest value inside a year", 4, Max, y2000, J(31, 12, 2000), 0, 100 + 100.0 * 365 / 366},
      {"daily: end of the last uncoded day", 4, Last, y2000, y2004, 9, double(J(31, 12, 2003))},
  };
  // The daily rows rest on counted days: 2001 and 2002 have 365 coded days each, together 730,
  // while the uncoded ones are the 366 of the leap year 2000 and the 365 of 2003.
  for (const RunCase& c : cases) {
    Vec v = Schedule(c.propagation);
    EXPECT_NEAR(RunRoutine(c, v.get()), c.expected, 1e-9) << c.what;
  }
}

// Walks reach days past the open end, where a vector tells the open end, a day before the day asked: such a
// run lasts to the end of the walk.
TEST(DateRuns, WalksPastTheOpenEndFinish) {
  // far leaves room for far + 1, but last does not: LONG cannot hold the day after it, so a search
  // that finds nothing answers last itself.
  const LONG y2000 = J(1, 1, 2000), far = 0x7FFFFFF0, last = std::numeric_limits<LONG>::max();
  for (int propagation : {2, 4}) {
    Vec v = Schedule(propagation);
    EXPECT_EQ(FirstDateWithCode(y2000, far, 9, v.get()), J(1, 1, 2001)) << propagation;
    EXPECT_EQ(FirstDateWithCode(J(1, 6, 2004), far, 9, v.get()), J(1, 6, 2004)) << propagation;
    EXPECT_EQ(FirstDateWithCode(y2000, far, 5, v.get()), far + 1) << propagation;
    EXPECT_EQ(FirstDateWithCode(y2000, last, 5, v.get()), last) << propagation;
    EXPECT_EQ(MaxRunValue(y2000, last, v.get()), 400) << propagation;
  }
  // A vector without elements is one open run, told as ending at the open end from any day.
  Vec empty = Own(VecCreate(2, 0, 0));
  // Both days lie past the open end, so the run is told as ending before the day asked. A walk
  // that went on from that end would not move forward.
  const LONG from = VEC_OPEN_END + 1, to = VEC_OPEN_END + 100;
  EXPECT_EQ(CountRunsWithCode(from, to, empty.get(), 0), 1);
  EXPECT_EQ(FirstDateWithCode(from, to, 0, empty.get()), from);
  EXPECT_EQ(FirstDateWithCode(from, to, 5, empty.get()), to + 1);
  EXPECT_EQ(LastDateWithoutCode(from, to, 5, empty.get()), to);
  // The vector itself reads as VEC_NO_VALUE here, and the maximum stays at 0.
  EXPECT_EQ(MaxRunValue(from, last, empty.get()), 0.0);
}

TEST(DateRuns, NullVectorHasNoRuns) {
  const LONG a = J(1, 1, 2000), b = J(31, 12, 2000);
  // With no vector the searches fall back on the range: b + 1 when nothing is found, the start
  // when the range is empty. LastDateWithoutCode also answers the start.
  EXPECT_EQ(FirstDateWithCode(a, b, 0, nullptr), b + 1);
  EXPECT_EQ(FirstDateWithCode(b, a, 0, nullptr), b);
  EXPECT_EQ(CountRunsWithCode(a, b, nullptr, 0), 0);
  EXPECT_EQ(MaxRunValue(a, b, nullptr), 0.0);
  EXPECT_EQ(LastDateWithoutCode(a, b, 9, nullptr), a);
  LONG earliest = VEC_OPEN_END;
  ApplyAtCode(a, b, 0, &earliest, nullptr, 0, 5);
  // The day after the range is recorded although there was no element to write.
  EXPECT_EQ(earliest, b + 1);
}

TEST(DateRuns, ApplyAtCodeWritesTheCodedElementsAndKeepsTheEarliestDate) {
  const LONG y2000 = J(1, 1, 2000), end2004 = J(31, 12, 2004);
  struct Case {
    const char* what;
    INT option;
    double value;
    LONG earliest, from, to;
    LONG expectedEarliest;
    std::vector<double> expectedValues;
  } cases[] = {
      {"set, nothing recorded yet", 0, 50, VEC_OPEN_END, y2000, end2004, J(1, 1, 2001), {100, 50, 50, 300, 50}},
      {"add, an earlier date kept", 1, 5, J(1, 6, 2000), y2000, end2004, J(1, 6, 2000), {100, 205, 205, 300, 405}},
      {"multiply, a later date replaced", 2, 2, J(1, 6, 2002), y2000, end2004, J(1, 1, 2001),
       {100, 400, 400, 300, 800}},
      {"found after to, nothing recorded yet", 3, 10, VEC_OPEN_END, y2000, J(30, 6, 2000), J(1, 1, 2001),
       {100, 20, 20, 300, 40}},
      {"found after to, earlier date kept", 4, 10, J(1, 6, 2000), y2000, J(30, 6, 2000), J(1, 6, 2000),
       {100, 200, 200, 300, 400}},
  };
  // Options 0 to 3 set, add, multiply and divide (200 / 10 = 20); option 4 leaves the values as
  // they are. The range bounds the date search, not the writing: with 30 June 2000 as its end, the
  // elements of 2001, 2002 and 2004 still change. earliest moves only to an earlier date, so 1
  // June 2000 stays, while 1 June 2002 gives way to 1 January 2001.
  for (const Case& c : cases) {
    Vec v = Schedule(2);
    LONG earliest = c.earliest;
    ApplyAtCode(c.from, c.to, 9, &earliest, v.get(), c.option, c.value);
    EXPECT_EQ(earliest, c.expectedEarliest) << c.what;
    EXPECT_EQ(Values(v.get()), c.expectedValues) << c.what;
    // The codes are 0 afterwards under every option, option 4 included, so a second call for code
    // 9 would find no coded element.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(VecLLGetCodeI(v.get(), i), 0) << c.what << ", element " << i;
  }
}

}  // namespace
