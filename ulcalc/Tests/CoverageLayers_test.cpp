/*
 * Checks how the face of a coverage is held as layers of units, 1,000 of face to a unit, and as
 * linked rows taken from a pool. Every test begins with the same issued coverage of 100,000,
 * already reset, and then calls the change, reduction, year-start or row functions on the shared
 * context. Results land mostly in the context's arrays, indexed by coverage and then by layer or
 * policy year, so the assertions read those more than return values. Order matters: increases add
 * units at the end of the list, and decreases take them back from there.
 */
#include "CoverageLayers.h"

#include <gtest/gtest.h>

#include <vector>

#include "ProjectionFixture.h"

namespace projtest {
namespace {

struct Layers : ::testing::Test {
  Engine e;
  UlContext& cx = e.cx;
  // The policy, coverage and minimum face must be in place before ResetProjection, which derives
  // the issue layer from them. Tests that change such inputs later work on the layers already
  // built.
  void SetUp() override {
    e.Policy(30);
    e.Coverage(1, 40, 100000.0, 1, 1.0);
    cx.FaceMinimum18To59 = 25000.0;
    cx.CurrentYear = 1;
    ResetProjection(cx);
  }
};

TEST_F(Layers, IssueLayerFromTheReset) {
  EXPECT_EQ(cx.LayerCount[1], 1);
  EXPECT_DOUBLE_EQ(cx.LayerUnits[1][1], 100.0);
  EXPECT_EQ(cx.LayerBand[1][1], 2);
  EXPECT_EQ(cx.LayerIssueAge[1][1], 40);
  EXPECT_EQ(cx.CoverageEndYear[1], 60);
  EXPECT_DOUBLE_EQ(cx.CoverageFace[1][1], 100000.0);
  EXPECT_DOUBLE_EQ(cx.CoverageFaceLimit[1], 400000.0);
  ASSERT_NE(cx.CurrentRow[1], nullptr);
  EXPECT_DOUBLE_EQ(cx.CurrentRow[1]->units, 100.0);
  EXPECT_EQ(cx.InForceNext[0], 1);
  EXPECT_EQ(cx.InForceNext[1], 2);
}

// Both increases fall in year 3, so they add up in layer 2: 20 + 5 = 25 units. The first change in
// year 4 opens layer 3.
TEST_F(Layers, IncreasesOfOneYearShareTheirNewLayer) {
  FaceChange a = ChangeCoverageFace(cx, 3, false, 1, 20000.0, cx.CoverageFace[1][3]);
  FaceChange b = ChangeCoverageFace(cx, 3, false, 1, 5000.0, cx.CoverageFace[1][3]);
  EXPECT_DOUBLE_EQ(a.absorbed, 20000.0);
  EXPECT_DOUBLE_EQ(b.absorbed, 5000.0);
  EXPECT_EQ(cx.LayerCount[1], 2);
  EXPECT_DOUBLE_EQ(cx.LayerUnits[1][2], 25.0);
  EXPECT_EQ(cx.LayerStartYear[1][2], 3);
  EXPECT_EQ(cx.LayerIssueAge[1][2], 42);
  // This is 60, the same policy year as CoverageEndYear of the issue layer: a later layer starts
  // at a higher age but ends with its coverage.
  EXPECT_EQ(cx.LayerYearsLeft[1][2], 3 - 42 - 1 + 100);
  ChangeCoverageFace(cx, 4, false, 1, 1000.0, 0.0);
  EXPECT_EQ(cx.LayerCount[1], 3);
}

// Each trial starts from the input's tax records: the layers an earlier trial opened are dropped, so the
// list does not grow from trial to trial and the next trial's layers get the same ids.
TEST_F(Layers, ATrialStartsFromTheInputsTaxRecords) {
  cx.CoverageTaxRecord[1] = cx.TaxInputRecords = ZT_LAWC_AddCoverage(cx.TaxLayers, 40, 1, 1);
  std::vector<int> ids;
  for (int trial = 0; trial < 3; ++trial) {
    ResetProjection(cx);
    ChangeCoverageFace(cx, 3, false, 1, 20000.0, cx.CoverageFace[1][3]);
    ChangeCoverageFace(cx, 5, false, 1, 20000.0, cx.CoverageFace[1][5]);
    ASSERT_EQ(cx.LayerCount[1], 3);
    EXPECT_EQ(cx.LayerTaxRecord[1][1], cx.TaxInputRecords);
    ids.push_back(cx.LayerTaxRecord[1][3]);
    // Two increases in different years open two records after the input's one. Without the drop at
    // the reset, the second trial would end at four.
    EXPECT_EQ(ZT_LAWC_LastCoverage(cx.TaxLayers), cx.TaxInputRecords + 2);
  }
  EXPECT_EQ(ids, (std::vector<int>{ids[0], ids[0], ids[0]}));
}

// The layers hold 100, 30 and 20 units. Taking 25 empties layer 3 and takes the other 5 from layer
// 2, leaving 25 there and a count of 2.
TEST_F(Layers, DecreaseTakesTheNewestUnitsAndStopsAtLayerOne) {
  ChangeCoverageFace(cx, 2, false, 1, 30000.0, 0.0);
  ChangeCoverageFace(cx, 3, false, 1, 20000.0, 0.0);
  ASSERT_EQ(cx.LayerCount[1], 3);
  FaceChange d = ChangeCoverageFace(cx, 4, false, 1, -25000.0, 100000.0);
  EXPECT_DOUBLE_EQ(d.absorbed, -25000.0);
  EXPECT_DOUBLE_EQ(d.left, 0.0);
  EXPECT_EQ(cx.LayerCount[1], 2);
  EXPECT_DOUBLE_EQ(cx.LayerUnits[1][3], 0.0);
  EXPECT_DOUBLE_EQ(cx.LayerUnits[1][2], 25.0);
  ReduceLayers(cx, 1, 1000.0);  // more than every layer holds
  // Layer 1 stays in the count even with no units left, so the count does not fall to 0; only its
  // units and band go to 0.
  EXPECT_EQ(cx.LayerCount[1], 1);
  EXPECT_DOUBLE_EQ(cx.LayerUnits[1][1], 0.0);
  EXPECT_EQ(cx.LayerBand[1][1], 0);
}

// 100 - 0.123456 = 99.876544 is kept as 99.87654. That is just under the 100 units which gave band
// 2 at issue, so the band drops to 1.
TEST_F(Layers, PartialDecreaseKeepsFiveDecimalsAndRederivesTheBand) {
  ReduceLayers(cx, 1, 0.123456);
  EXPECT_DOUBLE_EQ(cx.LayerUnits[1][1], 99.87654);
  EXPECT_EQ(cx.LayerBand[1][1], 1);
}

TEST_F(Layers, DecreaseLimitedByTheMinimumFaceAndTheMinimumChange) {
  struct Case {
    double delta, minimumChange, want;
  };
  cx.CoverageFace[1][2] = 100000.0;
  // With a minimum face of 25,000, a cut of 80,000 is limited to 75,000. A cut of 900 is under the
  // minimum change and becomes 0, while one of exactly 1,000 passes. An increase comes back
  // unchanged.
  for (Case c : {Case{-50000.0, 0.0, -50000.0}, {-80000.0, 0.0, -75000.0}, {-900.0, 1000.0, 0.0},
                 {-1000.0, 1000.0, -1000.0}, {5000.0, 1000.0, 5000.0}})
    EXPECT_DOUBLE_EQ(CheckFaceDecrease(cx, 1, 2, c.delta, c.minimumChange), c.want) << c.delta;
  cx.CoverageFace[1][2] = 20000.0;  // already below the minimum
  // A face under its minimum gives 0, not a positive change that would lift it back to 25,000.
  EXPECT_DOUBLE_EQ(CheckFaceDecrease(cx, 1, 2, -1000.0, 0.0), 0.0);
  // Without the single-life flag the joint minimum applies: 20,000 - 10,000 leaves 10,000 to take.
  cx.SingleLife = 0;
  cx.JointMinimumFace = 10000.0;
  EXPECT_DOUBLE_EQ(CheckFaceDecrease(cx, 1, 2, -15000.0, 0.0), -10000.0);
}

TEST_F(Layers, FaceChangeSpreadsOverTheLayersAmounts) {
  ChangeCoverageFace(cx, 2, false, 1, 100000.0, 0.0);  // layers of 100 and 100 units
  cx.CoverageFace[1][2] = 100000.0;
  ApplyFaceChange(cx, 2, 1, 1000.0);
  EXPECT_DOUBLE_EQ(cx.LayerAmount[1][1][2], 500.0);
  EXPECT_DOUBLE_EQ(cx.LayerAmount[1][2][2], 500.0);
  EXPECT_DOUBLE_EQ(cx.CoverageFace[1][2], 101000.0);
  ApplyFaceChange(cx, 2, 1, -700.0);  // newest first, each at most its amount
  // The cut of 700 takes all 500 of layer 2 and the other 200 from layer 1, whose 500 becomes 300.
  EXPECT_DOUBLE_EQ(cx.LayerAmount[1][2][2], 0.0);
  EXPECT_DOUBLE_EQ(cx.LayerAmount[1][1][2], 300.0);
  EXPECT_DOUBLE_EQ(cx.CoverageFace[1][2], 100300.0);
}

TEST_F(Layers, ScheduledChangesCarryTheAdditionAndCapTheFaceLimit) {
  cx.ScheduledFace[1][2] = 6000000.0;
  cx.ScheduledFace[1][4] = -40000.0;
  // The years run in order because each builds on the one before: the 6,000,000 of year 2 still
  // stands in year 3, and the cut of year 4 makes it 5,960,000 in year 5.
  for (int y = 1; y <= 5; ++y) {
    cx.CurrentYear = y;
    StartPolicyYear(cx, y);
    if (y > 1) ScheduledFaceChanges(cx, y);
  }
  EXPECT_DOUBLE_EQ(cx.CoverageFaceLimit[1], kNoLimitFace);  // 4 x 6,000,000 + 400,000 is above it
  EXPECT_DOUBLE_EQ(cx.CoverageFaceAddition[1][3], 6000000.0);
  EXPECT_DOUBLE_EQ(cx.CoverageFaceAddition[1][5], 5960000.0);
  EXPECT_DOUBLE_EQ(InsuredAmount(cx, 1, 5), 6060000.0);
  EXPECT_DOUBLE_EQ(cx.LayerUnits[1][2], 5960.0);  // the layers follow the insured amount
}

TEST_F(Layers, IndexedIncreaseStopsAtTheMaximumFace) {
  for (int y = 0; y < kYears; ++y) cx.DeathBenefitOption[y] = 3;
  cx.IndexingRate = 5.0;
  cx.IndexingEndYear = 10;
  cx.MaximumFace = 108000.0;
  cx.CurrentYear = 2;
  StartPolicyYear(cx, 2);
  IndexedFaceIncrease(cx, 2);
  EXPECT_DOUBLE_EQ(cx.IndexedIncrease, 5000.0);
  EXPECT_DOUBLE_EQ(cx.LayerUnits[1][1], 105.0);
  // Cleared so that the amount checked below can only come from the year 3 call. Five percent of
  // 105,000 would be 5,250, more than the maximum face leaves room for.
  cx.IndexedIncrease = 0.0;
  cx.CurrentYear = 3;
  StartPolicyYear(cx, 3);
  IndexedFaceIncrease(cx, 3);
  EXPECT_NEAR(cx.IndexedIncrease, 3000.0, 1e-6);  // capped: 108,000 - 105,000
  EXPECT_NEAR(InsuredAmount(cx, 1, 3), 108000.0, 1e-6);
}

TEST_F(Layers, RowsAreRecycledThroughThePool) {
  const size_t owned = e.pool.owned.size();
  LayerRow* issue = cx.CurrentRow[1];
  ReturnCurrentLayerRows(cx);
  EXPECT_EQ(cx.CurrentRows[1].head, nullptr);
  EXPECT_EQ(TakeLayerRow(e.pool), issue);  // the freed row comes back first
  EXPECT_EQ(e.pool.owned.size(), owned);
  // The only free row has just been taken, so this call has to add one to the pool.
  LayerRow* fresh = TakeLayerRow(e.pool);
  EXPECT_NE(fresh, issue);
  EXPECT_EQ(e.pool.owned.size(), owned + 1);
}

// The newest row gives its 10 units and goes back to the pool; the older one gives the other 5.
// The row where the reduction stopped is returned and becomes the tail.
TEST_F(Layers, ReducingRowsEmptiesTheNewestFirst) {
  LayerRow* second = TakeLayerRow(e.pool);
  second->units = 10.0;
  second->coverage = 1;
  AppendRow(cx.CurrentRows[1], second);
  cx.CurrentRow[1] = second;
  LayerRow* stop = ReduceLayerRows(cx, 15000.0, second);  // 15 units
  EXPECT_EQ(stop, cx.CurrentRows[1].head);
  EXPECT_DOUBLE_EQ(stop->units, 95.0);
  EXPECT_EQ(cx.CurrentRows[1].tail, stop);
  EXPECT_EQ(e.pool.freeHead, second);
}

TEST_F(Layers, SavedRowsComeBackAsCopies) {
  SaveLayerRows(cx);
  cx.CurrentRow[1]->units = 1.0;
  RestoreLayerRows(cx);
  ASSERT_NE(cx.CurrentRows[1].head, nullptr);
  EXPECT_DOUBLE_EQ(cx.CurrentRows[1].head->units, 100.0);
  EXPECT_EQ(cx.CurrentRows[1].head->next, nullptr);
}

// A save writes over the rows an earlier save kept: the saved list is the current one of the last save, never
// a mix with an older one, and a save of as many rows takes none from the pool.
TEST_F(Layers, ASaveReplacesWhatAnEarlierSaveKept) {
  // Units and rate are added into one number, so a row with new units but an old rate shows up: 7
  // units with the rate 1.0 of the earlier 100 would give 8, not 7.07.
  const auto units = [](const RowList& list) {
    std::vector<double> out;
    for (const LayerRow* r = list.head; r; r = r->next) out.push_back(r->units + r->rates[4]);
    return out;
  };
  // The current rows of coverage 1: one per unit count, each with its rate of year 4 a hundredth of it.
  const auto rows = [&](std::vector<double> of) {
    // The old rows go back first, so a list of the same length can be built again without growing
    // the pool.
    ReturnRows(*cx.Rows, cx.CurrentRows[1]);
    for (double u : of) {
      LayerRow* row = TakeLayerRow(*cx.Rows);
      ASSERT_NE(row, nullptr);
      row->units = u;
      row->rates[4] = u / 100.0;
      row->coverage = 1;
      AppendRow(cx.CurrentRows[1], row);
    }
    cx.CurrentRow[1] = cx.CurrentRows[1].tail;
  };
  rows({100.0, 20.0, 10.0});
  SaveLayerRows(cx);
  const size_t owned = e.pool.owned.size();
  rows({7.0, 20.0, 10.0});
  SaveLayerRows(cx);
  EXPECT_EQ(e.pool.owned.size(), owned);
  EXPECT_EQ(units(cx.SavedRows[1]), (std::vector<double>{7.07, 20.2, 10.1}));
  // Fewer rows: the saved list shrinks to them.
  rows({3.0});
  SaveLayerRows(cx);
  cx.CurrentRows[1].head->units = 1.0;
  RestoreLayerRows(cx);
  EXPECT_EQ(units(cx.CurrentRows[1]), std::vector<double>{3.03});
  EXPECT_EQ(cx.CurrentRow[1], cx.CurrentRows[1].tail);
  EXPECT_EQ(units(cx.SavedRows[1]), std::vector<double>{3.03});
  // More rows again: every one is saved, each with its own values.
  rows({5.0, 4.0, 2.0, 1.0});
  SaveLayerRows(cx);
  rows({});
  // Restoring into an empty list has to build all four rows again, and the saved list must stay
  // intact beside them.
  RestoreLayerRows(cx);
  EXPECT_EQ(units(cx.CurrentRows[1]), (std::vector<double>{5.05, 4.04, 2.02, 1.01}));
  EXPECT_EQ(units(cx.SavedRows[1]), (std::vector<double>{5.05, 4.04, 2.02, 1.01}));
}

}  // namespace
}  // namespace projtest
