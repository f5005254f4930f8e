/*
 * Checks how a projection's yearly values are written to a keyword store. Results fills a context
 * with values that differ by year, Year stores one of them, and the tests read the fields back by
 * number. The context's ResultSet chooses the target: 1 gets the main fields, 2 and 3 also bring
 * summary fields of their own, and 0 writes nothing. Some tests run several trials through one
 * store to see what an earlier trial leaves for the next.
 */
#include "ResultStore.h"

#include <gtest/gtest.h>

#include "ProjectionFixture.h"
#include "ResultStoreKit.h"

namespace {

using namespace NUL;

// A context over a test store with one coverage and year values that tell the years apart.
struct Results : kit::ResultContext<projtest::Engine> {
  explicit Results(int lastYear, int resultSet = 1) : ResultContext(lastYear) {
    cx.ResultSet = resultSet;
    for (int y = 1; y <= lastYear; ++y) {
      cx.FundValue[y] = 1000.0 * y;
      cx.LoanAccount[y] = 10.0 * y;
      cx.AccountValue[y] = 900.0 * y;
      cx.SurrenderValue[y] = 800.0 * y;
      cx.SideFundValue[y] = 5.0;
      cx.CoverageDeathBenefit[1][y] = 100000.0 + y;
      cx.LoanBalance[y] = 20.0 * y;
      cx.RiderDeathBenefit[y] = 3.0;
      cx.CriticalIllnessAmount[y] = 2.0;
      cx.PremiumsPaid[y] = 1200.0;
      cx.LumpSumDeposit[y] = 200.0;
      cx.WithdrawalACBPortion[y] = 40.0;
      cx.WithdrawalGain[y] = 4.0;
      cx.TaxRate[y] = 50.0;
      cx.ProgramTaxDeduction[y] = 6.0;
      cx.ProgramWithdrawal[y] = 8.0;
      cx.CoverageFace[1][y] = 100000.0;
      cx.CoverageFaceAddition[1][y] = 500.0;
      cx.MaximumExemptPremium[y] = 3000.0 + y;
      cx.PremiumsTowardLimit[y] = 1100.0;
    }
  }

  // StoreYearResults takes the year from the context, so CurrentYear is set first. Whatever the
  // year's outcome depends on, such as Lapsed, must also be set before this call.
  void Year(int y) {
    cx.CurrentYear = y;
    StoreYearResults(cx);
  }
  HSCINSTANCE result(int n) const { return store.result(n); }
  HSCINSTANCE summary() { return store.summary(); }
  std::vector<double> Values(int n, int field, int count) const {
    return kit::ResultStore::Values(SERFIO_GetVector(result(n), field), count);
  }
};

// The store starts with no instances; storing the first year makes the result set and the summary,
// and the later years reuse them.
TEST(ResultStore, CoreValuesOfAYear) {
  Results r(5);
  r.cx.MinimumPremium = 1500.0;
  r.cx.RequestedFace[1][1] = 100000.0;
  for (int y = 1; y <= 5; ++y) r.Year(y);
  EXPECT_EQ(SERFPEEK_NumSubClasses(r.store.store, 5), 1);
  EXPECT_EQ(SERFPEEK_NumSubClasses(r.store.store, 258), 1);
  HSCINSTANCE set = r.result(1);
  // Several fields are sums of context values: 102 is fund value plus loan account, 1000 + 10 =
  // 1010 in year 1; 194 is 800 + 5 = 805; 245 is 1200 - 200 = 1000.
  EXPECT_EQ(r.Values(1, 102, 2), (std::vector<double>{1010.0, 2020.0}));
  EXPECT_EQ(r.Values(1, 194, 1), (std::vector<double>{805.0}));
  EXPECT_EQ(r.Values(1, 209, 1), (std::vector<double>{100001.0 - 20.0 + 3.0 + 5.0 + 2.0}));
  EXPECT_EQ(r.Values(1, 233, 1), (std::vector<double>{50.0 * 0.01 * (6.0 + 8.0 + 0.0)}));
  EXPECT_EQ(r.Values(1, 245, 1), (std::vector<double>{1000.0}));
  EXPECT_EQ(r.Values(1, 235, 1), (std::vector<double>{44.0}));
  EXPECT_EQ(r.Values(1, 239, 1), (std::vector<double>{100500.0}));
  EXPECT_EQ(VecGetBaseDate(SERFIO_GetVector(set, 102)), r.policy);
  double x;
  EXPECT_EQ(*SERFIO_GetRealNum(set, 177, &x), 1500.0);
  EXPECT_EQ(*SERFIO_GetRealNum(set, 202, &x), 3005.0);  // the latest year's maximum
  EXPECT_EQ(*SERFIO_GetRealNum(set, 179, &x), 3001.0);  // the first year's maximum
  EXPECT_EQ(*SERFIO_GetRealNum(set, 141, &x), 100000.0);
  EXPECT_EQ(*SERFIO_GetRealNum(set, 139, &x), 1000.0);
  EXPECT_EQ(SERFIO_GetJulian(set, 105), r.policy);
  // Both dates count from the policy date: 106 by the 5 years of the run, 155 by 6, one past the
  // last year, because nothing lapsed.
  EXPECT_EQ(SERFIO_GetJulian(set, 106), AdjustJulianByModPeriods(r.policy, 5, 1));
  EXPECT_EQ(SERFIO_GetJulian(set, 155), AdjustJulianByModPeriods(r.policy, 6, 1));
  EXPECT_EQ(SERFIO_GetBoolType(set, 154), 0);
  EXPECT_EQ(SERFIO_GetInteger(r.summary(), 781), 0);
}

TEST(ResultStore, LapseZeroesTheLaterYears) {
  Results r(10);
  // An earlier trial left values in every year.
  HSCINSTANCE set = SERFIO_NewSCInstance(r.store.store, 5);
  for (int f : {102, 194, 209, 234, 244})
    kit::ResultStore::Fill(SERFIO_GetVector(set, f), std::vector<double>(10, 77.0));
  // The loop ends at the lapse year, so storing year 7 must itself clear years 8 to 10, where the
  // earlier 77s would otherwise stay.
  for (int y = 1; y <= 7; ++y) {
    if (y == 7) {
      r.cx.Lapsed = 1;
      r.cx.LapseYear = 7;
    }
    r.Year(y);
  }
  for (int f : {102, 194, 209, 234, 244}) {
    // Entry 5 is year 6, the last before the lapse; entries 6 to 9 are years 7 to 10.
    const std::vector<double> v = r.Values(1, f, 10);
    SCOPED_TRACE(f);
    EXPECT_NE(v[5], 0.0);
    for (int i = 6; i < 10; ++i) EXPECT_EQ(v[i], 0.0) << i;
  }
  EXPECT_EQ(SERFIO_GetBoolType(set, 154), 1);
  EXPECT_EQ(SERFIO_GetJulian(set, 155), AdjustJulianByModPeriods(r.policy, 7, 1));
  EXPECT_EQ(SERFIO_GetInteger(r.summary(), 781), 7);
  // From the lapse year on nothing shows a loan.
  EXPECT_EQ(r.cx.LoanBalance[7], 0.0);
  EXPECT_EQ(r.cx.LoanAccount[7], 0.0);
  EXPECT_EQ(r.cx.LoanBalance[6], 120.0);

  // The next trial of the same result set does not lapse: the lapse flag of the earlier one is gone.
  r.cx.Lapsed = 0;
  r.cx.LapseYear = 11;
  for (int y = 1; y <= 10; ++y) r.Year(y);
  EXPECT_EQ(SERFIO_GetBoolType(set, 154), 0);
  EXPECT_EQ(SERFIO_GetJulian(set, 155), AdjustJulianByModPeriods(r.policy, 11, 1));
  // 10000 of fund value plus 100 of loan account: the lapsed trial cleared the context's loan only
  // for the year it stored, 7, so year 10 still has its own.
  EXPECT_EQ(r.Values(1, 102, 10)[9], 10100.0);
}

TEST(ResultStore, NegativeValuesAreKept) {
  Results r(4);
  r.cx.AllowNegativeValues = 1;
  r.cx.SurrenderValue[2] = -300.0;
  r.cx.CoverageDeathBenefit[1][2] = -1000.0;
  r.cx.Lapsed = 1;
  r.cx.LapseYear = 2;
  for (int y = 1; y <= 4; ++y) r.Year(y);
  // Nothing is raised to 0: field 194 is -300 + 5 = -295, and 209 is -1000 - 40 + 3 + 5 + 2 =
  // -1030.
  EXPECT_EQ(r.Values(1, 194, 2)[1], -295.0);
  EXPECT_LT(r.Values(1, 209, 2)[1], 0.0);
  // Never cleared after the lapse (only the loan account is, from the lapse year on).
  EXPECT_EQ(r.Values(1, 102, 4)[3], 4000.0);
  double x = -1;
  EXPECT_EQ(*SERFIO_GetRealNum(r.result(1), 139, &x), 0.0);  // written only without negative values
}

// The same context runs as set 1, then as sets 2 and 3. Summary fields 600 and 601 take the death
// benefit less the loan balance, 100001 - 20 = 99981 in year 1.
TEST(ResultStore, FieldsOfTheFurtherResultSets) {
  Results r(3);
  for (int y = 1; y <= 3; ++y) r.Year(y);
  for (int set = 2; set <= 3; ++set) {
    r.cx.ResultSet = set;
    r.cx.AccountValue[2] = 0.0;  // an exhausted account shows no death benefit
    // Only set 2 has a withdrawal, in year 3, and field 785 gives that year; 784 stays 0.
    r.cx.ExemptWithdrawals[3] = set == 2 ? 12.0 : 0.0;
    for (int y = 1; y <= 3; ++y) r.Year(y);
  }
  EXPECT_EQ(SERFPEEK_NumSubClasses(r.store.store, 5), 3);
  HSCINSTANCE sum = r.summary();
  EXPECT_EQ(kit::ResultStore::Values(SERFIO_GetVector(sum, 600), 3),
            (std::vector<double>{100001.0 - 20.0, 0.0, 100003.0 - 60.0}));
  EXPECT_EQ(kit::ResultStore::Values(SERFIO_GetVector(sum, 601), 1)[0], 100001.0 - 20.0);
  EXPECT_EQ(SERFIO_GetInteger(sum, 785), 3);
  EXPECT_EQ(SERFIO_GetInteger(sum, 784), 0);
  // The set-1 fields are not written by the other sets.
  double x = -1;
  EXPECT_EQ(*SERFIO_GetRealNum(r.result(2), 177, &x), 0.0);
  EXPECT_EQ(SERFIO_GetJulian(r.result(2), 105), VEC_NO_DATE);
}

// Storing set 1 makes the summary, but the fields of the further sets keep the zeros they begin
// with.
TEST(ResultStore, OneSolveWritesNoFurtherSetFields) {
  Results r(3);
  for (int y = 1; y <= 3; ++y) r.Year(y);
  HSCINSTANCE sum = r.summary();
  for (int f : {600, 601}) EXPECT_EQ(VecLLGetValI(SERFIO_GetVector(sum, f), 0), 0.0) << f;  // else 99,981
  for (int f : {782, 783, 785}) EXPECT_EQ(SERFIO_GetInteger(sum, f), 0) << f;
}

// The instances are counted in the store directly, because r.summary() would make the very
// instance whose absence is tested.
TEST(ResultStore, IntermediateTrialsWriteNothing) {
  Results r(3, 0);
  for (int y = 1; y <= 3; ++y) r.Year(y);
  EXPECT_EQ(SERFPEEK_NumSubClasses(r.store.store, 5), 0);
  EXPECT_EQ(SERFPEEK_NumSubClasses(r.store.store, 258), 0);
  for (auto& b : pln::HeadlessBoxes().Shown()) ADD_FAILURE() << b.text;
}

TEST(ResultStore, IrrTail) {
  Results r(6);
  for (int y = 1; y <= 6; ++y) r.Year(y);
  // The tables are filled beyond the count of 4 passed below, so the no-value mark at entry 4,
  // instead of 0.05, shows that the count ends the writing.
  for (int i = 0; i < kYears; ++i) {
    r.cx.IrrVector[0][i] = 0.01 * (i + 1);
    r.cx.IrrVector[1][i] = 0.02 * (i + 1);
  }
  StoreIRRResults(r.cx, 4);
  HSCINSTANCE sum = r.summary();
  EXPECT_EQ(kit::ResultStore::Values(SERFIO_GetVector(sum, 777), 5), (std::vector<double>{0.01, 0.02, 0.03, 0.04, VEC_NO_VALUE}));
  EXPECT_EQ(kit::ResultStore::Values(SERFIO_GetVector(sum, 831), 4), (std::vector<double>{0.02, 0.04, 0.06, 0.08}));
  // The release has to follow the checks above. A count of 6 would otherwise put 0.05 at entry 4,
  // so the mark still found there shows that the second call wrote nothing.
  ReleaseResultTables(r.cx);
  StoreIRRResults(r.cx, 6);  // after the tables are released nothing is written
  EXPECT_EQ(VecLLGetValI(SERFIO_GetVector(sum, 777), 4), VEC_NO_VALUE);
}

}  // namespace
