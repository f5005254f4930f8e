/*
 * Checks the CALCERRS list through its C calls: entries are appended, read back through one cursor
 * held by the list, and returned to an earlier state from snapshots. The fixture gives a test a
 * new list and an empty record of message boxes, so a refusal can be checked by its text. Of the
 * two reading helpers, one resets the cursor first and the other goes on from where it stands;
 * comparing them shows where the cursor was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CalcErrs.h"
#include "win32/msgbox.h"

namespace {

struct Entry {
  WORD code, period;
  double a, b;
  // Doubles are compared exactly, which holds here because values such as i + 0.5 have an exact
  // binary form.
  bool operator==(const Entry&) const = default;
};

// Reads from the cursor to the end.
std::vector<Entry> ReadRest(HCALCERRS list) {
  std::vector<Entry> out;
  Entry e{};
  while (CALCERRS_GetNext(list, &e.code, &e.period, &e.a, &e.b)) out.push_back(e);
  return out;
}

std::vector<Entry> ReadAll(HCALCERRS list) {
  CALCERRS_Reset(list);
  return ReadRest(list);
}

class CalcErrs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record outlives a single test, so boxes left by an earlier one would spoil the counts
    // below.
    pln::HeadlessBoxes().Clear();
    list_ = CALCERRS_Create();
    ASSERT_NE(list_, nullptr);
  }
  void TearDown() override { CALCERRS_Destroy(list_); }
  // Entry i gets code first + i and period 10 + i, so Add(2, 20) appends codes 20 and 21.
  void Add(int n, WORD first = 1) {
    for (int i = 0; i < n; ++i) ASSERT_EQ(CALCERRS_Add(list_, first + i, 10 + i, i + 0.5, -i), 1);
  }
  HCALCERRS list_ = nullptr;
};

TEST_F(CalcErrs, ReadsInOrderThenZeroes) {
  Add(3);
  CALCERRS_Reset(list_);
  for (int i = 0; i < 3; ++i) {
    Entry e{};
    ASSERT_EQ(CALCERRS_GetNext(list_, &e.code, &e.period, &e.a, &e.b), 1);
    EXPECT_EQ(e, (Entry{WORD(1 + i), WORD(10 + i), i + 0.5, double(-i)}));
  }
  for (int k = 0; k < 2; ++k) {
    // Nonzero start values show that the failing read itself writes the zeroes; the second pass
    // shows that the end state lasts.
    Entry e{9, 9, 9, 9};
    EXPECT_EQ(CALCERRS_GetNext(list_, &e.code, &e.period, &e.a, &e.b), 0);
    EXPECT_EQ(e, (Entry{0, 0, 0.0, 0.0}));
  }
  EXPECT_EQ(CALCERRS_Count(list_), 3u);
}

TEST_F(CalcErrs, AnEntryAddedAtTheEndIsReadOnlyAfterReset) {
  Add(2);
  EXPECT_EQ(ReadAll(list_).size(), 2u);
  Add(1, 7);
  EXPECT_TRUE(ReadRest(list_).empty());
  EXPECT_EQ(ReadAll(list_).size(), 3u);
}

TEST_F(CalcErrs, RewindRestoresEntriesAndCursorAgainAndAgain) {
  Add(3);
  CALCERRS_Reset(list_);
  WORD c, p;
  double a, b;
  CALCERRS_GetNext(list_, &c, &p, &a, &b);  // the cursor is on the second entry
  HCALCSNAP s = CALCERRS_Snapshot(list_);
  ASSERT_NE(s, nullptr);
  for (int round = 0; round < 2; ++round) {
    // Both the entry count and the cursor are moved, so the rewind has two things to undo.
    Add(2, 50);
    ReadAll(list_);
    CALCERRS_Rewind(list_, s);
    EXPECT_EQ(CALCERRS_Count(list_), 3u);
    std::vector<Entry> rest = ReadRest(list_);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].code, 2);
  }
  CALCERRS_DestroySnapshot(list_, s);
  EXPECT_TRUE(pln::HeadlessBoxes().Shown().empty());
}

TEST_F(CalcErrs, SnapshotsAreIndependent) {
  Add(1);
  HCALCSNAP s1 = CALCERRS_Snapshot(list_);
  Add(2, 20);
  HCALCSNAP s2 = CALCERRS_Snapshot(list_);
  Add(4, 40);
  CALCERRS_Rewind(list_, s1);
  EXPECT_EQ(ReadAll(list_).size(), 1u);
  // Going back to s1 did not spoil the later s2, which brings back codes 1, 20 and 21.
  CALCERRS_Rewind(list_, s2);
  std::vector<Entry> all = ReadAll(list_);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].code, 21);
}

TEST_F(CalcErrs, SnapshotOfAnEmptyListEmptiesItAndLeavesNoCursor) {
  HCALCSNAP s = CALCERRS_Snapshot(list_);
  Add(3);
  CALCERRS_Reset(list_);
  CALCERRS_Rewind(list_, s);
  EXPECT_EQ(CALCERRS_Count(list_), 0u);
  EXPECT_TRUE(ReadRest(list_).empty());
  Add(1);
  EXPECT_TRUE(ReadRest(list_).empty());  // no cursor until reset
  EXPECT_EQ(ReadAll(list_).size(), 1u);
}

TEST_F(CalcErrs, ForeignOrDestroyedSnapshotsAreRefused) {
  HCALCERRS other = CALCERRS_Create();
  HCALCSNAP foreign = CALCERRS_Snapshot(other);
  Add(2);
  CALCERRS_Rewind(list_, foreign);
  CALCERRS_DestroySnapshot(list_, foreign);
  HCALCSNAP own = CALCERRS_Snapshot(list_);
  CALCERRS_DestroySnapshot(list_, own);
  CALCERRS_DestroySnapshot(list_, own);
  const auto& shown = pln::HeadlessBoxes().Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "CALCERRS_Rewind - snapshot not exposed!");
  EXPECT_EQ(shown[1].text, "CALCERRS_DestroySnapshot - snapshot not exposed!");
  EXPECT_EQ(shown[2].text, "CALCERRS_DestroySnapshot - snapshot not exposed!");
  EXPECT_EQ(shown[0].caption, "Debug Message");
  EXPECT_EQ(CALCERRS_Count(list_), 2u);
  CALCERRS_Destroy(other);  // frees its snapshot too
}

TEST(CalcErrsHandles, NullListDoesNothing) {
  EXPECT_EQ(CALCERRS_Add(nullptr, 1, 1, 1, 1), 0);
  WORD c = 5;
  EXPECT_EQ(CALCERRS_GetNext(nullptr, &c, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(CALCERRS_Snapshot(nullptr), nullptr);
  CALCERRS_Destroy(nullptr);
}

}  // namespace
