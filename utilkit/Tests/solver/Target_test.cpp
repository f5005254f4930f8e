/*
 * Tests the building blocks of the goal seeker one at a time, without running a whole search. Most
 * tests create a TARGET on a TargetProbe, feed it evaluation records through Add, and then read
 * the bracket fields directly or call one stop or choice function. The bracket is a high and a low
 * decision, each with its result and kind, and it depends on the order in which the records
 * arrive. Each created target is destroyed by the test itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GoalSeek.h"
#include "TargetProbe.h"
#include "win32/msgbox.h"

namespace {

// Returned for an invalid handle, and also stored as the result of a bracket side that was set by
// a marker.
constexpr double kNone = GS_NO_VALUE;

// Feeds the records as one chain.
void Add(TARGET* t, std::vector<EvalRecord> records) {
  // Written as i + 1 < size because size - 1 would wrap around for an empty vector. The links
  // point into this function's own copy of the records, so the chain lives only until the call
  // returns.
  for (size_t i = 0; i + 1 < records.size(); ++i) records[i].next = &records[i + 1];
  TargetAddRecords(t, records.empty() ? nullptr : &records[0]);
}

// The capacity is held between 3 and 100, so 0 and 2 become 3 and 250 becomes 100. A step percent
// must lie strictly between 0 and 100; other values leave the old one in place, which is the
// default 50 here.
TEST(Target, CreateClampsCapacityAndGuardsTheStepPercent) {
  TargetProbe probe;
  struct Case {
    WORD count, capacity;
  } capacities[] = {{0, 3}, {2, 3}, {3, 3}, {10, 10}, {100, 100}, {250, 100}};
  for (const Case& c : capacities) {
    TARGET* t = probe.Create(c.count);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pointCapacity, c.capacity);
    EXPECT_EQ(t->tag, TARGET_TAG);
    EXPECT_EQ(t->stepPercent, 50.0);
    TargetDestroy(t);
  }
  TARGET* t = probe.Create();
  for (double v : {100.0, 0.0, -5.0, 150.0}) TargetSetStepPercent(t, v);
  EXPECT_EQ(t->stepPercent, 50.0);
  TargetSetStepPercent(t, 2.0);
  EXPECT_EQ(t->stepPercent, 2.0);
  TargetDestroy(t);
  // The set-input callback is null here, and creation answers null.
  EXPECT_EQ(TargetCreate(10, nullptr, TargetProbe::Run, TargetProbe::Result, nullptr, nullptr, nullptr, nullptr,
                         nullptr, &probe),
            nullptr);
}

TEST(Target, InvalidHandleIsReportedAndDoesNothing) {
  pln::HeadlessBoxes().Clear();
  TargetProbe probe;
  TARGET* t = probe.Create();
  t->tag = 0;
  EXPECT_EQ(TargetSolve(t, 1, 100, 0, 50, 1, 0), kNone);
  EXPECT_EQ(TargetEvaluate(nullptr, 1.0, nullptr), kNone);
  // For an invalid handle this stop test answers true, whereas the functions that return a number
  // answer kNone.
  EXPECT_TRUE(TargetClose(t, 1.0));
  EXPECT_EQ(probe.runs, 0);
  const auto& shown = pln::HeadlessBoxes().Shown();
  ASSERT_EQ(shown.size(), 3u);
  for (const auto& box : shown) {
    EXPECT_EQ(box.caption, "Debug Message");
    EXPECT_EQ(box.text, "Error : TARGET : Handle Invalid");
    EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
  }
  // Puts the tag back so that TargetDestroy gets a valid handle.
  t->tag = TARGET_TAG;
  TargetDestroy(t);
}

// A record reads x, result, kind, tag, next. Positive results belong to the high side and negative
// ones to the low side: 10 with 2.0 sets the high decision, 9 with 0.5 then brings it down, and 8
// with -1.0 becomes the low one.
TEST(Target, RecordsSetTheBrackets) {
  TargetProbe probe;
  TARGET* t = probe.Create();
  Add(t, {{10, 2.0, 0, 1, nullptr}, {8, -1.0, 0, 2, nullptr}, {9, 0.5, 0, 3, nullptr}});
  EXPECT_EQ(t->highDecision, 9);
  EXPECT_EQ(t->highResult, 0.5);
  EXPECT_EQ(t->lowDecision, 8);
  EXPECT_EQ(t->lowResult, -1.0);
  EXPECT_EQ(t->points->count, 3);
  EXPECT_EQ(t->lastClass, 0);
  EXPECT_EQ(t->noNews, 0);
  Add(t, {{7.5, 0.5, 0, 4, nullptr}});  // a result seen before brings no news
  EXPECT_EQ(t->noNews, 1);
  Add(t, {{7, 0.0, TARGET_HIGH, 5, nullptr}});  // a high marker below the high decision
  EXPECT_EQ(t->highDecision, 7);
  // A marker has a side but no usable result, so the 0.0 in its record is not taken over.
  EXPECT_EQ(t->highResult, kNone);
  EXPECT_EQ(t->highKind, TARGET_HIGH);
  EXPECT_EQ(t->lastClass, 1);
  // The count also shows that the repeated result at 7.5 did not enlarge the set.
  EXPECT_EQ(t->points->count, 3);  // markers never enter the point set
  Add(t, {{8.5, 0.0, TARGET_LOW, 6, nullptr}});
  EXPECT_EQ(t->lowDecision, 8.5);
  EXPECT_EQ(t->lowResult, kNone);
  EXPECT_EQ(t->lastClass, 2);
  // Taken as an evaluated point, 8.7 with -0.1 would have raised the low decision from 8.5.
  Add(t, {{8.7, -0.1, 9, 7, nullptr}});  // an unknown kind takes no side
  EXPECT_EQ(t->lowDecision, 8.5);
  EXPECT_EQ(t->lastClass, 2);
  TargetDestroy(t);
}

TEST(Target, StopTests) {
  TargetProbe probe;
  TARGET* t = probe.Create();
  // The limits are set by hand because no solve runs here to set them; TargetPinned measures from
  // them.
  t->minimum = 0;
  t->maximum = 100;
  Add(t, {{50, 0.4, 0, 0, nullptr}});
  EXPECT_TRUE(TargetClose(t, 0.5));
  EXPECT_FALSE(TargetClose(t, 0.3));
  Add(t, {{60, 0.0, TARGET_HIGH, 0, nullptr}});  // a marker above: the high point stays, but came last
  EXPECT_EQ(t->highDecision, 50);
  EXPECT_FALSE(TargetClose(t, 0.5));
  Add(t, {{40, -0.2, 0, 0, nullptr}});
  EXPECT_TRUE(TargetClose(t, 0.5));
  t->HighSideOnly = 1;  // a low point is never close enough
  // The marker is again the latest record, as in the earlier check where the high point at 50 did
  // not count.
  Add(t, {{60, 0.0, TARGET_HIGH, 0, nullptr}});
  EXPECT_FALSE(TargetClose(t, 0.5));
  // The bracket is 10 wide and the limit is 1.5 steps: 9 for a step of 6.0, 10.05 for 6.7.
  EXPECT_FALSE(TargetNarrow(t, 6.0));
  EXPECT_TRUE(TargetNarrow(t, 6.7));  // 50 - 40 < 1.5 * 6.7
  EXPECT_FALSE(TargetPinned(t, 1.0));
  EXPECT_TRUE(TargetPinned(t, 46.0));  // 50 < 0 + 1.1 * 46
  TargetDestroy(t);
}

// Between two evaluated points the result nearer to zero wins and a tie goes low, unless only the
// high side counts. A flagged high point loses to an evaluated low one but beats a flagged low
// one, and with FlaggedHighRejected it loses to that too. In the last row the point at 20 carries
// the low flag, so the rejection does not apply to it.
TEST(Target, FinalPointChoice) {
  struct Case {
    const char* name;
    double highY;
    INT highKind;
    double lowY;
    INT lowKind;
    INT highSideOnly, flaggedHighRejected;
    bool high;
  } cases[] = {
      {"tie goes low", 3.0, 0, -3.0, 0, 0, 0, false},
      {"nearer low", 3.0, 0, -2.0, 0, 0, 0, false},
      {"nearer high", 2.0, 0, -3.0, 0, 0, 0, true},
      {"high side only", 3.0, 0, -1.0, 0, 1, 0, true},
      {"low marker", 3.0, 0, 0.0, TARGET_LOW, 0, 0, true},
      {"flagged high, low flagged", 3.0, TARGET_FLAGGED_HIGH, -1.0, TARGET_FLAGGED_LOW, 0, 0, true},
      {"flagged high, low evaluated", 3.0, TARGET_FLAGGED_HIGH, -1.0, 0, 0, 0, false},
      {"flagged high rejected", 3.0, TARGET_FLAGGED_HIGH, -1.0, TARGET_FLAGGED_LOW, 0, 1, false},
      {"high marker rejected", 0.0, TARGET_HIGH, 0.0, TARGET_LOW, 0, 1, false},
      {"flagged low high", 3.0, TARGET_FLAGGED_LOW, -1.0, 0, 0, 1, true},
  };
  TargetProbe probe;
  for (const Case& c : cases) {
    TARGET* t = probe.Create();
    t->HighSideOnly = c.highSideOnly;
    t->FlaggedHighRejected = c.flaggedHighRejected;
    Add(t, {{20, c.highY, c.highKind, 0, nullptr}, {10, c.lowY, c.lowKind, 0, nullptr}});
    double x = 0, y = 0;
    INT kind = -1;
    TargetFinalPoint(t, &x, &y, &kind);
    EXPECT_EQ(x, c.high ? 20 : 10) << c.name;
    EXPECT_EQ(kind, c.high ? t->highKind : t->lowKind) << c.name;
    TargetDestroy(t);
  }
}

// The first run answers "stop", yet its result 5 - 3 = 2 is still returned and stored. Evaluations
// are kept oldest first, and the tag is the probe's run number, hence 1 for the first.
TEST(Target, EvaluationsAreKeptEvenWhenTheRunFails) {
  TargetProbe probe;
  probe.f = [](double x) { return x - 3; };
  probe.stopOnRun = 1;
  TARGET* t = probe.Create();
  INT kind = -1;
  EXPECT_EQ(TargetEvaluate(t, 5.0, &kind), 2.0);
  EXPECT_EQ(kind, TARGET_EVALUATED);
  EXPECT_EQ(TargetEvaluate(t, 1.0, &kind), -2.0);
  ASSERT_NE(t->evaluations, nullptr);
  EXPECT_EQ(t->evaluations->x, 5.0);
  EXPECT_EQ(t->evaluations->tag, 1);
  ASSERT_NE(t->evaluations->next, nullptr);
  EXPECT_EQ(t->evaluations->next->y, -2.0);
  EXPECT_EQ(t->evaluations->next->next, nullptr);
  EXPECT_EQ(probe.inputs, (std::vector<double>{5.0, 1.0}));
  TargetForget(t);
  EXPECT_EQ(t->evaluations, nullptr);
  TargetDestroy(t);
}

}  // namespace
