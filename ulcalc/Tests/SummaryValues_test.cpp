#include <gtest/gtest.h>

#include "ProjectionFixture.h"
#include "ResultStore.h"
#include "ResultStoreKit.h"

namespace {

using namespace NUL;

struct Summary : kit::ResultContext<projtest::Engine> {
  explicit Summary(int lastYear) : ResultContext(lastYear) {
    for (int y = 1; y <= lastYear; ++y) {
      cx.AccountValue[y] = 1000.0;
      cx.SurrenderValue[y] = 900.0;
      cx.FundValue[y] = 1000.0;
      cx.PremiumsPaid[y] = 1200.0;
      cx.CoverageDeathBenefit[1][y] = 50000.0;
      cx.CoverageFace[1][y] = 50000.0;
      cx.CumulativeLoan[y] = 7.0;
      cx.TaxRate[y] = 40.0;
    }
  }
  void Run(int upTo) {
    for (int y = 1; y <= upTo; ++y) {
      cx.CurrentYear = y;
      StoreYearResults(cx);
    }
  }
  std::vector<double> Vec(int field, int n) { return kit::ResultStore::Values(SERFIO_GetVector(store.summary(), field), n); }
  double Real(int field) {
    double x = 0;
    return *SERFIO_GetRealNum(store.summary(), field, &x);
  }
};

TEST(SummaryValues, NegativeRunsWriteOnlyTheirValues) {
  Summary s(3);
  s.cx.AllowNegativeValues = 1;
  s.engine.AddIllness().options = 0x10;  // a child benefit: its commission rate is reported
  s.cx.CriticalIllnessBenefits[1]->commissionRates[1] = 12.5;
  s.cx.SurrenderValue[2] = 0.004;
  s.cx.SideFundValue[2] = 1.0;
  s.Run(3);
  EXPECT_EQ(s.Vec(816, 3), (std::vector<double>(3, 7.0)));
  EXPECT_EQ(s.Vec(599, 1)[0], 50000.0);
  EXPECT_EQ(s.Real(840), 12.5);
  // A positive account keeps at least a cent of surrender value, in the context too.
  EXPECT_EQ(s.cx.SurrenderValue[2], 0.01);
  EXPECT_DOUBLE_EQ(s.Vec(408, 2)[1], 1.01);
  EXPECT_DOUBLE_EQ(s.Vec(407, 1)[0], 900.0);
  // Nothing else of the summary is written.
  for (int f : {199, 291, 494, 564, 792}) EXPECT_EQ(s.Vec(f, 2)[1], VEC_NO_VALUE) << f;
}

TEST(SummaryValues, ExhaustedAccountShowsZerosAfterwards) {
  Summary s(20);
  for (int y = 1; y <= 20; ++y) s.cx.DeductedCharges[y] = 100.0;
  for (int y = 7; y <= 20; ++y) s.cx.AccountValue[y] = 0.0;
  // An earlier trial's values in the later years.
  for (int f : {199, 342, 564, 792})
    kit::ResultStore::Fill(SERFIO_GetVector(s.store.summary(), f), std::vector<double>(20, 55.0));
  s.Run(7);
  for (int f : {199, 342, 564}) {
    const std::vector<double> v = s.Vec(f, 20);
    SCOPED_TRACE(f);
    EXPECT_NE(v[5], 0.0);
    for (int i = 7; i < 20; ++i) EXPECT_EQ(v[i], 0.0) << i;
  }
  // The year counter is not among the cleared vectors.
  EXPECT_EQ(s.Vec(792, 8)[7], 55.0);
}

TEST(SummaryValues, FundsOfOneNumberAddUp) {
  Summary s(2);
  s.engine.Funds(0.02, {{0.25, 0.05}, {0.75, 0.05}});
  s.cx.FundSlots[2]->FundCode = 9;
  s.cx.FundSlots[3]->FundCode = 9;
  s.cx.FundBalance[2] = 300.0;
  s.cx.FundBalance[3] = 700.0;
  s.cx.PremiumsTowardLimit[1] = 1000.0;
  s.Run(1);
  EXPECT_EQ(SERFIO_GetInteger(s.store.summary(), 213), 9);
  EXPECT_EQ(s.Vec(214, 1)[0], 250.0);
  EXPECT_EQ(s.Vec(218, 1)[0], 700.0);
  EXPECT_EQ(s.Vec(293 + 9, 1)[0], 1000.0);  // premiums of fund 9
  EXPECT_EQ(s.Vec(312 + 9, 1)[0], 1000.0);  // its balance
}

TEST(SummaryValues, IssueValuesAndModalPremiums) {
  Summary s(2);
  s.cx.MinimumPremium = 100.005;
  s.cx.FirstYearMaximumPremium = 1200.0;
  s.cx.PremiumMode = 4;
  s.cx.PremiumModeCount = 1;
  s.cx.Commission.uptoMaximum[1] = 40.0;
  s.cx.Commission.uptoMaximum[2] = 40.0;
  s.cx.Commission.overMaximum[1] = s.cx.Commission.overMaximum[2] = 3.0;
  s.cx.SolveTargetReached = 1;
  s.Run(1);
  EXPECT_EQ(s.Real(255), 100.01);
  EXPECT_EQ(s.Vec(496, 1)[0], 3.0);  // year 1 leaves out the commission up to the maximum
  EXPECT_EQ(SERFIO_GetBoolType(s.store.summary(), 700), 1);
  EXPECT_EQ(SERFIO_GetInteger(s.store.summary(), 259), 4);
  s.cx.PremiumModeCount = 12;
  s.Run(2);
  EXPECT_EQ(s.Real(256), 100.0);
  EXPECT_EQ(s.Vec(496, 2)[1], 43.0);
  EXPECT_EQ(s.Vec(356, 2), (std::vector<double>{35.0, 36.0}));
}

}  // namespace

namespace {

// Scalars written every year hold the last year's value: one that changes or changes back is written again, and
// a pass does not take what an earlier pass wrote as written.
TEST(SummaryValues, YearlyScalarsHoldTheLastYearsValue) {
  Summary s(5);
  auto year = [&](int y, double payout) {
    s.cx.DeathPayoutSlot[0] = payout;
    s.cx.CurrentYear = y;
    StoreYearResults(s.cx);
    return s.Real(585);
  };
  EXPECT_EQ(year(1, 5.0), 5.0);
  EXPECT_EQ(year(2, 5.0), 5.0);
  EXPECT_EQ(year(3, 7.0), 7.0);
  EXPECT_EQ(year(4, 5.0), 5.0);
  ReleaseResultTables(s.cx);
  SERFIO_PutRealNum(s.store.summary(), 585, -1.0);
  EXPECT_EQ(year(5, 5.0), 5.0);
}

}  // namespace

namespace {

// Each pass reads the face schedule it runs on.
TEST(SummaryValues, AFaceChangeIsReadForEachPass) {
  Summary s(4);
  s.Run(4);
  EXPECT_EQ(SERFIO_GetBoolType(s.store.summary(), 691), 0);
  ReleaseResultTables(s.cx);
  s.cx.RequestedFace[1][3] = 5000.0;
  s.Run(4);
  EXPECT_EQ(SERFIO_GetBoolType(s.store.summary(), 691), 1);
  ReleaseResultTables(s.cx);
  s.cx.RequestedFace[1][3] = 0.0;
  s.Run(2);
  EXPECT_EQ(SERFIO_GetBoolType(s.store.summary(), 691), 0);
}

}  // namespace
