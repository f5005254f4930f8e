// The permanent variable extra grid offscreen: its rows per coverage code, the stored amounts kept by
// position, Clear, Cancel, and a coverage without a table.
#include <gtest/gtest.h>

#include "ClipBuffer.h"
#include "DSymTable.h"
#include "LFScreens.h"
#include "lfsym.h"

namespace {

using Rows = std::vector<std::pair<int, int>>;

// Keeps each row's duration and age in their given order, so a whole table compares with a literal
// list and a misplaced row fails too.
Rows Pairs(const std::vector<GLFVariableRatingGrid::Row>& rows) {
  Rows out;
  for (const auto& r : rows) out.emplace_back(r.duration, r.age);
  return out;
}

// The fixture owns the rating set that each grid holds by pointer, so a grid made in a test is
// gone before the set is.
class LFGrid : public LFScreens {
 protected:
  LFGrid() : ratings(LoadSymTable("LFSUBSTD"), nullptr) {}
  // A rating whose stored rows hold these amounts.
  void Store(const std::vector<double>& amounts) {
    // Emptied first, so the set holds one rating, numbered 108, however often a test stores.
    ratings.Zap();
    ratings.Append();
    ratings.AssignId(108);
    DMemRecSet rows(LoadSymTable("LFPERMVARIABLERATING"), nullptr);
    for (double a : amounts) {
      rows.Append();
      rows.PokeDouble(lfsym::ExtraPer1000, a);
      rows.Flush();
    }
    // The rows write into the block and Poke then reads from it, which is why Reset stands between
    // the two.
    DBlobClipBuffer block(1, 1);
    rows.Rewind();
    ASSERT_TRUE(rows.PutAllInClipBuffer(block));
    block.Reset();
    ASSERT_TRUE(ratings.Poke(LoadSymTable("LFSUBSTD")->Lookup(lfsym::PermanentVariableExtraRows), block));
    ratings.Flush();
    ASSERT_TRUE(ratings.Goto(108));
  }
  // Pass false for made when Create is expected to fail. The grid is returned in either case, so a
  // test can look at what a refused one holds.
  std::unique_ptr<GLFVariableRatingGrid> Open(int age, int code, bool made = true) {
    auto grid = std::make_unique<GLFVariableRatingGrid>(doc, main, "LF_DLG_GRID_RATING", module.get(), age, code, &ratings);
    EXPECT_EQ(grid->Create(), made);
    return grid;
  }
  static std::vector<double> Amounts(DRecSet* rows) {
    std::vector<double> out;
    // Rewind stops ahead of the first row, so the first Skip(1) reaches it. An empty set gives an
    // empty list.
    for (bool more = rows->Rewind() && rows->Skip(1); more; more = rows->Skip(1)) out.push_back(rows->PeekDouble(lfsym::ExtraPer1000));
    return out;
  }
  DMemRecSet ratings;
};

}  // namespace

TEST(LFGridRows, EachCoverageCodeHasItsSteps) {
  struct Case {
    int code, age;
    Rows rows;
  };
  // The attained age is mostly age + duration + 1: code 108 at 40 gives 40 + 10 + 1 = 51 in its
  // second row. Code 114 leaves out the one, so 50 starts at 50. An empty list means the code has
  // no rows at that age.
  const Case cases[] = {
      {108, 40, {{0, 41}, {10, 51}, {20, 61}, {30, 71}, {40, 81}}},
      {107, 70, {{0, 71}}},
      {107, 40, {{0, 41}, {20, 61}, {40, 81}}},
      {112, 70, {{0, 71}}},
      {121, 75, {}},
      {127, 60, {{0, 61}, {10, 71}}},
      {114, 50, {{0, 50}, {1, 51}, {2, 52}}},
      {101, 40, {}},
      {113, 40, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Pairs(GLFVariableRatingGrid::RowsOf(c.code, c.age)), c.rows) << c.code << " " << c.age;
}

TEST_F(LFGrid, StoredAmountsGoByPositionClearZeroesThemAndCancelBringsThemBack) {
  MakeView();
  Store({2.5, 3.5});
  auto grid = Open(40, 108);
  DRecSet* rows = grid->GetRowSet();
  ASSERT_NE(rows, nullptr);
  // Code 108 at age 40 has five rows; the two stored amounts fill the first two and the others
  // start at zero.
  EXPECT_EQ(Amounts(rows), (std::vector<double>{2.5, 3.5, 0.0, 0.0, 0.0}));
  rows->Rewind();
  rows->Skip(1);
  EXPECT_EQ(rows->PeekInt(lfsym::AttainedAge), 41);
  grid->Fill(true);
  EXPECT_EQ(Amounts(grid->GetRowSet()), (std::vector<double>(5, 0.0)));
  // The ages and durations stay.
  rows = grid->GetRowSet();
  rows->Rewind();
  // Two steps from the rewound position is the second row: duration 10, age 40 + 10 + 1 = 51.
  rows->Skip(2);
  EXPECT_EQ(rows->PeekInt(lfsym::Duration), 10);
  EXPECT_EQ(rows->PeekInt(lfsym::AttainedAge), 51);
  grid->CmCancelGrid();
  EXPECT_EQ(Amounts(grid->GetRowSet()), (std::vector<double>{2.5, 3.5, 0.0, 0.0, 0.0}));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LFGrid, ACoverageWithoutATableSaysSoAndLeavesNoRows) {
  MakeView();
  Store({1.0});
  // The dialog is cancelled while it is set up.
  auto grid = Open(40, 104, false);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Permanent variable rating not implemented for this rider or benefit");
  EXPECT_EQ(Boxes()[0].caption, "Error");
  // The result is a null pointer and not an empty set, so users of GetRowSet have to test it.
  EXPECT_EQ(grid->GetRowSet(), nullptr);
}
