// The payment schedule of a solved contract: payments by month and calendar year, the stepped discount factors
// and the prescribed annuity's level taxable amount.
#include <cmath>

#include "EngineFixture.h"
#include "Accumulation.h"
#include "CaseBasis.h"
#include "InputRecord.h"
#include "PaymentSchedule.h"

using namespace antest;

namespace {

class PaymentSchedule : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine();
  }
  // A contract bought on `bought` with its first payment on `first`, D months of deferral, `months` payment
  // months, no indexation.
  void Contract(LONG bought, LONG first, int D, int months, int mode) {
    CANCalcContext& cx = Cx();
    CurrentContract& c = cx.contract;
    c.premiumDate = bought;
    c.commencement = first;
    c.premiumMonth = GetMonthNumFromJulian(bought);
    c.premiumDay = GetDayFromJulian(bought);
    c.commencementMonth = GetMonthNumFromJulian(first);
    c.commencementDay = GetDayFromJulian(first);
    c.paymentMode = mode;
    CombinedColumns& k = *cx.combined;
    k.deferralMonths = D;
    k.paymentMonths = months;
    k.bridgeMonths = 0;
    for (int m = 1; m <= kMonthPlaces; ++m) k.indexFactor[m] = 1.0;
  }
};

}  // namespace

TEST_F(PaymentSchedule, AMonthlyAnnuityFromTheMonthAfterThePurchase) {
  // Bought on 15 March, paying from 15 April: nine payments in the purchase year, then twelve.
  Contract(Day(2025, 3, 15), Day(2025, 4, 15), 1, 240, 4);
  ScheduleColumns s{};
  MonthlySchedule(Cx(), 500.0, 0, s, nullptr);
  EXPECT_DOUBLE_EQ(s.yearTotals[0], 9 * 500.0);
  EXPECT_DOUBLE_EQ(s.yearTotals[1], 12 * 500.0);
  EXPECT_DOUBLE_EQ(s.cash[1], 0.0);  // the deferral month carries nothing
  EXPECT_DOUBLE_EQ(s.cash[2], 500.0);
  EXPECT_EQ(s.months, 241);
}

TEST_F(PaymentSchedule, SemiAnnualPaymentsInMonthsOneSevenAndThirteen) {
  Contract(Day(2025, 1, 1), Day(2025, 1, 1), 0, 36, 2);
  ScheduleColumns s{};
  MonthlySchedule(Cx(), 1000.0, 0, s, nullptr);
  for (int m = 1; m <= 36; ++m) EXPECT_DOUBLE_EQ(s.cash[m], (m - 1) % 6 == 0 ? 1000.0 : 0.0) << m;
}

TEST_F(PaymentSchedule, TwoContractsAddUpAndAgainTheSame) {
  double totals[kCalendarYears] = {}, again[kCalendarYears] = {};
  ScheduleColumns a{}, b{};
  for (double* into : {totals, again}) {
    Contract(Day(2025, 3, 15), Day(2025, 4, 15), 1, 120, 4);
    MonthlySchedule(Cx(), 300.0, 0, a, into);
    Contract(Day(2025, 3, 15), Day(2025, 6, 15), 3, 60, 3);
    MonthlySchedule(Cx(), 900.0, 0, b, into);
  }
  for (int y = 0; y < kCalendarYears; ++y) {
    EXPECT_DOUBLE_EQ(totals[y], a.yearTotals[y] + b.yearTotals[y]) << y;
    EXPECT_DOUBLE_EQ(again[y], totals[y]) << y;
  }
  EXPECT_GT(totals[0], 0.0);
}

TEST_F(PaymentSchedule, IndexedPaymentsAndIntegrationAmountsAreRoundedToCents) {
  Contract(Day(2025, 1, 1), Day(2025, 1, 1), 0, 24, 4);
  CANCalcContext& cx = Cx();
  for (int m = 1; m <= 24; ++m) cx.combined->indexFactor[m] = 1.0 + 0.001 * (m - 1);
  cx.options.integrationAmounts[0] = 100.0;
  cx.val.integrationMonths[0] = 12;
  ScheduleColumns s{};
  MonthlySchedule(cx, 333.33, 0, s, nullptr);
  EXPECT_DOUBLE_EQ(s.indexed[2], RoundAmount(333.33 * 1.001, 2));
  EXPECT_DOUBLE_EQ(s.cash[12], RoundAmount(333.33 * 1.011 + 100.0, 2));
  EXPECT_DOUBLE_EQ(s.cash[13], RoundAmount(333.33 * 1.012, 2));  // the integration amount has ended
  cx.options.integrationAmounts[0] = 0.0;
}

TEST_F(PaymentSchedule, SteppedDiscountFactors) {
  double t[kMonthPlaces + 13] = {}, f[kMonthPlaces + 13] = {};
  for (int k = 1; k <= 40; ++k) t[k] = (k - 1) / 12.0;
  // Equal later steps once L1 has passed: r2 alone.
  const double equal[4] = {0.05, 0.03, 0.03, 0.03}, L[3] = {1.0, 5.0, 10.0};
  StepRest d = SteppedDiscount(equal, L, t, 24, 40, f);
  EXPECT_DOUBLE_EQ(d.d1, 0.0);
  EXPECT_DOUBLE_EQ(d.d2, 4.0);
  for (int k = 1; k <= 28; ++k) EXPECT_NEAR(f[k], std::pow(1.03, -t[k]), 1e-14) << k;
  // Four steps, none passed.
  const double four[4] = {0.05, 0.04, 0.03, 0.02};
  d = SteppedDiscount(four, L, t, 0, 40, f);
  EXPECT_DOUBLE_EQ(d.d1, 1.0);
  EXPECT_NEAR(f[25], std::pow(1.05, -1.0) * std::pow(1.04, -1.0), 1e-14);
  for (int k = 1; k <= 40; ++k) EXPECT_NEAR(f[k], SteppedFactor(four, d, t[k]), 1e-14) << k;
  // The first step alone, then the second.
  d = SteppedDiscount(equal, L, t, 6, 40, f);
  EXPECT_DOUBLE_EQ(d.d1, 0.5);
  EXPECT_NEAR(f[13], std::pow(1.05, -0.5) * std::pow(1.03, -0.5), 1e-14);
}

TEST_F(PaymentSchedule, ThePrescribedTaxableAmount) {
  // 1,000 a month bought for 150,000 with an expected term of 20 years.
  EXPECT_DOUBLE_EQ(PrescribedTaxable(12, 1000.0, 150000.0, 20.0), 4500.0);
  EXPECT_LT(PrescribedTaxable(12, 500.0, 150000.0, 20.0), 0.0);
}

TEST_F(PaymentSchedule, APrescribedQuotationReportsItsLevelTaxableAmount) {
  Store st;
  DIDU_ReadDIDUFile(st.s, (std::string(PLN_SAMPLE_DATA) + "/ANCERTAIN.SRF").c_str());
  ModModule& m = Chain().modules[0];
  ModEntry<22>(m)(m.handle, st.s);
  const CANCalcContext& cx = Cx();
  ASSERT_TRUE(cx.header.prescribed);
  EXPECT_EQ(cx.loop.schedules, 1);
  const double Q = cx.loop.prescribedTaxable;
  const double A = cx.val.income;
  EXPECT_NEAR(Q, cx.contract.paymentsPerYear * A - (cx.contract.premium - cx.options.reportableGain) / cx.val.expectedTerm,
              1e-6);
  EXPECT_DOUBLE_EQ(VecLLGetValI(SERFIO_GetVector(st.At(kw::kCaseResultSC), 359), 0), Q > 0.0 ? Q : 0.0);
  // The case's calendar-year payments: the first full year holds four quarterly payments.
  EXPECT_DOUBLE_EQ(cx.loop.yearTotals[1], 4 * A);
}

namespace {

class TaxFile : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine();
  }
  void Calculate(Store& st, const char* name, bool write = true, INT indexation = 0) {
    DIDU_ReadDIDUFile(st.s, (std::string(PLN_SAMPLE_DATA) + "/" + name + ".SRF").c_str());
    SERFIO_PutBoolType(st.At(kw::kOptionsSC), kw::kWriteTaxFile, write);
    if (indexation) SERFIO_PutInteger(st.At(kw::kExtrasSC), kw::kIndexationKind, indexation);
    ModModule& m = Chain().modules[0];
    ModEntry<22>(m)(m.handle, st.s);
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::ifstream in(Path("$TaxFile.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

}  // namespace

TEST_F(TaxFile, APrescribedTermCertainWritesItsRowsInTheDataFolder) {
  Store st;
  Calculate(st, "ANCERTAIN");
  const CANCalcContext& cx = Cx();
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 110u);
  const double Q = cx.loop.prescribedTaxable;
  const double A = cx.val.income;
  // Bought in 2025 and paying quarterly from its commencement: the first row holds the payments of 2025.
  char first[96];
  const int inFirstYear = (13 - cx.contract.commencementMonth + 2) / 3;
  std::snprintf(first, sizeof first, "2025\t%.2lf\t%.2lf", RoundAmount(std::max(inFirstYear * Q / 4, 0.0), 2),
                cx.loop.yearTotals[0]);
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[105], "0\t0.00\t" + std::string(lines[105].substr(lines[105].rfind('\t') + 1)));
  EXPECT_EQ(lines[105].substr(0, 7), "0\t0.00\t");
  // Fifteen certain years: the tax years end with the certain period.
  EXPECT_GE(cx.taxYearCount, 15);
  EXPECT_LE(cx.taxYearCount, 17);
  EXPECT_EQ(SERFIO_GetInteger(st.At(kw::kCaseResultSC), 301), cx.taxYearCount);
  EXPECT_DOUBLE_EQ(VecLLGetValI(SERFIO_GetVector(st.At(kw::kCaseResultSC), 191), 0), 2025.0);
  (void)A;
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TaxFile, AnIndexedCaseWritesZeros) {
  Store st;
  Calculate(st, "ANCERTAIN", true, 3);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 110u);
  for (const std::string& line : lines) EXPECT_EQ(line, "0\t0.00\t0.00");
}

TEST_F(TaxFile, NothingIsWrittenWithoutTheFlag) {
  Store st;
  Calculate(st, "ANCERTAIN", false);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(TaxFile, AFileThatCannotBeWrittenShowsItsBoxOncePerCalculation) {
  std::filesystem::create_directory(Path("$TaxFile.txt"));  // a folder in its place: the file cannot be made
  for (int run = 1; run <= 2; ++run) {
    Store st;
    Calculate(st, "ANCERTAIN");
    ASSERT_EQ(Boxes().size(), static_cast<size_t>(run));
    FileColumnEnd(Cx(), 1);  // another pass or trial of the same calculation: no second box
    ASSERT_EQ(Boxes().size(), static_cast<size_t>(run));
    EXPECT_EQ(pln::HeadlessBoxes().Shown().back().caption, "Error/Erreur");
    EXPECT_NE(Boxes().back().find("Unable to create $TaxFile."), std::string::npos);
    // The calculation went on.
    double solved = 0.0;
    SERFIO_GetRealNum(st.At(kw::kCaseResultSC), 183, &solved);
    EXPECT_GT(solved, 0.0);
  }
}

TEST_F(TaxFile, PrescribedRowsOfALifeAnnuity) {
  // 1,000 a month with Q = 4,500: a first year of six payments shows 6,000 paid and 2,250 taxable, then full
  // years of 12,000 and 4,500.
  CANCalcContext& cx = Cx();
  cx.contract.kind = 1;
  cx.contract.paymentsPerYear = 12;
  cx.contract.premiumYear = 2025, cx.contract.premiumMonth = 6, cx.contract.premiumDay = 15;
  cx.contract.commencementYear = 2025, cx.contract.commencementMonth = 7, cx.contract.commencementDay = 15;
  cx.contract.guaranteeYears = cx.contract.guaranteeMonths = 0;
  cx.extras.termYears = cx.extras.termMonths = 0;
  cx.lives[0].birthYear = 1960;
  cx.combined->deferralMonths = 1;
  cx.combined->paymentMonths = 600;
  TaxRows rows;
  INT last = 0;
  ASSERT_TRUE(PrescribedRows(cx, 1000.0, 4500.0, rows, &last));
  EXPECT_EQ(rows.firstYear, 2025);
  EXPECT_DOUBLE_EQ(rows.payments[0], 6000.0);
  EXPECT_DOUBLE_EQ(rows.taxable[0], 2250.0);
  EXPECT_DOUBLE_EQ(rows.payments[1], 12000.0);
  EXPECT_DOUBLE_EQ(rows.taxable[1], 4500.0);
  EXPECT_EQ(last, 1960 + 105);
  EXPECT_EQ(rows.firstYear + rows.count - 1, 2065);
  // A negative Q reports 0 taxable.
  ASSERT_TRUE(PrescribedRows(cx, 1000.0, -300.0, rows, &last));
  for (int i = 0; i < rows.count; ++i) EXPECT_DOUBLE_EQ(rows.taxable[i], 0.0) << i;
}

TEST_F(TaxFile, PrescribedTermCertainEndsInOrAtTheEndOfACalendarYear) {
  CANCalcContext& cx = Cx();
  cx.contract.kind = 3;
  cx.contract.paymentsPerYear = 12;
  cx.contract.premiumYear = 2025, cx.contract.premiumMonth = 1, cx.contract.premiumDay = 15;
  cx.contract.commencementYear = 2025, cx.contract.commencementMonth = 2, cx.contract.commencementDay = 15;
  for (int m = 1; m <= 12; ++m) cx.contract.paymentMonths[m] = 1;
  cx.combined->deferralMonths = 1;
  cx.combined->paymentMonths = 120;
  TaxRows rows;
  INT last = 0;
  // Ten years from February: the last year holds the January payment only.
  cx.extras.termYears = 10, cx.extras.termMonths = 0;
  ASSERT_TRUE(PrescribedRows(cx, 100.0, 600.0, rows, &last));
  EXPECT_EQ(last, 2035);
  EXPECT_DOUBLE_EQ(rows.payments[rows.count - 1], 100.0);
  EXPECT_DOUBLE_EQ(rows.taxable[rows.count - 1], 50.0);
  // From January, ten years end with a calendar year: a full last year.
  cx.contract.commencementMonth = 1, cx.contract.commencementDay = 15, cx.combined->deferralMonths = 0;
  ASSERT_TRUE(PrescribedRows(cx, 100.0, 600.0, rows, &last));
  EXPECT_EQ(last, 2034);
  EXPECT_DOUBLE_EQ(rows.payments[rows.count - 1], 1200.0);
  EXPECT_DOUBLE_EQ(rows.taxable[rows.count - 1], 600.0);
}

TEST_F(TaxFile, ACertainLumpSumAccruesItsInterestToThePayment) {
  // 10,000 due five years after the purchase, bought for its value at 4 %: five rows of accrued interest, then
  // the row of the payment.
  CANCalcContext& cx = Cx();
  cx.contract.kind = 5;
  cx.contract.premiumDate = Day(2025, 3, 1), cx.contract.commencement = Day(2030, 3, 1);
  cx.contract.premiumYear = 2025, cx.contract.premiumMonth = 3, cx.contract.premiumDay = 1;
  cx.contract.commencementYear = 2030, cx.contract.commencementMonth = 3, cx.contract.commencementDay = 1;
  cx.combined->deferralMonths = 60;
  ContractValuation& v = cx.val;
  for (double& r : v.r) r = 0.04;
  v.L[0] = 0.0, v.L[1] = 10.0, v.L[2] = 10.0;  // a single interest step
  const double premium = RoundAmount(10000.0 * std::pow(1.04, -5.0), 2);
  TaxRows rows;
  double totals[kCalendarYears] = {};
  const INT years = SinglePaymentRows(cx, 10000.0, premium, rows, totals);
  EXPECT_EQ(years, 6);
  ASSERT_EQ(rows.count, 6);
  EXPECT_EQ(rows.firstYear, 2026);
  double accrued = 0.0;
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(rows.payments[i], 0.0) << i;
    EXPECT_GT(rows.taxable[i], 0.0) << i;
    accrued += rows.taxable[i];
  }
  // The interest of each year is the value's growth: year i holds premium x 1.04^i x 0.04.
  EXPECT_NEAR(rows.taxable[0], premium * 0.04, 0.011);
  EXPECT_NEAR(accrued, 10000.0 - premium, 0.06);
  EXPECT_DOUBLE_EQ(rows.payments[5], 10000.0);
  EXPECT_DOUBLE_EQ(totals[5], 10000.0);
}

TEST_F(TaxFile, ANonPrescribedAnnuityIsTaxedOnTheInterestItAccrues) {
  // The sample term certain taxed by accrual: never below 0, and over the term the taxed amounts add up to the
  // interest, the payments less the premium (to the cents rounded each year).
  Store st;
  DIDU_ReadDIDUFile(st.s, (std::string(PLN_SAMPLE_DATA) + "/ANCERTAIN.SRF").c_str());
  SERFIO_PutBoolType(st.At(kw::kCaseSC), kw::kPrescribed, 0);
  SERFIO_PutBoolType(st.At(kw::kOptionsSC), kw::kWriteTaxFile, 1);
  ModModule& m = Chain().modules[0];
  ModEntry<22>(m)(m.handle, st.s);
  const CANCalcContext& cx = Cx();
  ASSERT_FALSE(cx.header.prescribed);
  double taxed = 0.0, paid = 0.0;
  for (int i = 0; i < kTaxRows; ++i) {
    EXPECT_GE(cx.loop.columnTaxable[1][i], 0.0) << i;
    taxed += cx.loop.columnTaxable[1][i];
  }
  for (double y : cx.loop.yearTotals) paid += y;
  EXPECT_GT(taxed, 0.0);
  EXPECT_NEAR(taxed, paid - cx.contract.premium, 0.01 * 20);
  EXPECT_EQ(Lines().size(), 110u);
  EXPECT_GE(cx.taxYearCount, 15);
}

TEST_F(TaxFile, APrescribedJointAnnuityKeepsItsNegativeTaxableAmounts) {
  CANCalcContext& cx = Cx();
  cx.contract.kind = 8;
  cx.contract.paymentsPerYear = 12;
  cx.contract.premiumYear = 2025, cx.contract.premiumMonth = 6, cx.contract.premiumDay = 15;
  cx.contract.commencementYear = 2025, cx.contract.commencementMonth = 7, cx.contract.commencementDay = 15;
  cx.contract.guaranteeYears = cx.contract.guaranteeMonths = 0;
  cx.extras.termYears = cx.extras.termMonths = 0;
  cx.lives[0].birthYear = 1960;
  cx.lives[1].birthYear = 1955;
  cx.combined->deferralMonths = 1;
  cx.combined->paymentMonths = 600;
  TaxRows rows;
  INT last = 0;
  ASSERT_TRUE(PrescribedRows(cx, 1000.0, -1200.0, rows, &last));
  EXPECT_EQ(last, 1955 + 105);  // the earlier of the two birth years
  EXPECT_DOUBLE_EQ(rows.taxable[0], -600.0);  // six payments of -100
  EXPECT_DOUBLE_EQ(rows.taxable[1], -1200.0);
  EXPECT_EQ(rows.firstYear + rows.count - 1, 2060);
}

TEST(JointValue, TheReductionOnTheFirstDeath) {
  const double V1 = 100.0, V2 = 80.0, Vj = 60.0, W1 = 150.0, Wj = 70.0;
  struct Case {
    int kind, form;
    double R, value;
  } cases[] = {
      {1, 1, 0.0, V1 + V2 - Vj},                     // no reduction: a last-survivor annuity
      {1, 1, 1.0, Vj},                               // all of it on the first death: while both live
      {1, 1, 0.4, 0.6 * (V1 + V2) - 0.2 * Vj},
      {1, 2, 0.4, 0.4 * Wj + 0.6 * (V1 + V2 - Vj)},
      {2, 1, 1.0, V1},                               // reduced on the prime life's death only
      {2, 1, 0.4, V1 + 0.6 * V2 - 0.6 * Vj},
      {2, 2, 0.4, 0.4 * W1 + 0.6 * (V1 + V2 - Vj)},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(JointContractValue(c.kind, c.form, c.R, V1, V2, Vj, W1, Wj), c.value) << c.kind << c.form << c.R;
}

TEST_F(TaxFile, AJointLifeAnnuityAccruesUntilEitherLifeRunsOut) {
  Store st;
  Calculate(st, "ANJOINT", false);
  const CANCalcContext& cx = Cx();
  const LoopState& s = cx.loop;
  ASSERT_EQ(s.firstTaxYear, 2026);
  EXPECT_GT(cx.taxYearCount, 30);
  // The first year's growth is about a year's interest on the premium less its payments; it falls as the
  // payments run the value down, never below 0.
  EXPECT_GT(s.columnTaxable[1][0], 0.0);
  EXPECT_LT(s.columnTaxable[1][0], 250000.0 * 0.045);
  for (int i = 1; i < 30; ++i) EXPECT_LE(s.columnTaxable[1][i], s.columnTaxable[1][i - 1]) << i;
  // The rows end with the year after which a life has less than one survivor: nothing is taxed afterwards.
  const double* l1 = cx.lifeColumns[0]->survivors;
  const double* l2 = cx.lifeColumns[1]->survivors;
  int cycles = 1;
  while (l1[13 + 12 * cycles] >= 1.0 && l2[13 + 12 * cycles] >= 1.0) ++cycles;
  for (int i = cycles; i < kTaxRows; ++i) EXPECT_DOUBLE_EQ(s.columnTaxable[1][i], 0.0) << i;
  double taxed = 0.0;
  for (int i = 0; i < kTaxRows; ++i) {
    EXPECT_GE(s.columnTaxable[1][i], 0.0) << i;
    taxed += s.columnTaxable[1][i];
  }
  EXPECT_GT(taxed, 0.0);
}

namespace {

// A lump sum of 10,000 of kind `kind` due on `due`, bought on 1 March 2025, at 4 % in a single step; life 1's
// survivors fall by `decrement` a month.
void LumpSum(CANCalcContext& cx, int kind, LONG due, double decrement) {
  CurrentContract& c = cx.contract;
  c.kind = kind;
  c.premiumDate = Day(2025, 3, 1), c.commencement = due;
  c.premiumYear = 2025, c.premiumMonth = 3, c.premiumDay = 1;
  c.commencementYear = GetYearFromJulian(due), c.commencementMonth = GetMonthNumFromJulian(due);
  c.commencementDay = GetDayFromJulian(due);
  int years = 0, months = 0, days = 0;
  DateDifference(c.commencementYear, c.commencementMonth, c.commencementDay, 2025, 3, 1, &years, &months, &days);
  cx.combined->deferralMonths = years * 12 + months;
  for (double& r : cx.val.r) r = 0.04;
  cx.val.L[0] = 0.0, cx.val.L[1] = 10.0, cx.val.L[2] = 10.0;
  double* l = cx.lifeColumns[0]->survivors;
  for (int k = 1; k <= kMonthPlaces + 12; ++k) l[k] = 1000000.0 * std::pow(1.0 - decrement, k - 1);
}

}  // namespace

TEST_F(TaxFile, ALifeContingentLumpSumCarriesSurvivalAndAMortalityGain) {
  // Without deaths a life-contingent lump sum is taxed as a certain one; with deaths its value carries the
  // survival and the mortality gains raise its cost, so less is taxed over the years than the certain interest.
  CANCalcContext& cx = Cx();
  const double premium = RoundAmount(10000.0 * std::pow(1.04, -3.0), 2);
  TaxRows certain, alive, mortal;
  LumpSum(cx, 5, Day(2028, 3, 1), 0.0);
  SinglePaymentRows(cx, 10000.0, premium, certain, nullptr);
  LumpSum(cx, 6, Day(2028, 3, 1), 0.0);
  SinglePaymentRows(cx, 10000.0, premium, alive, nullptr);
  ASSERT_EQ(alive.count, certain.count);
  for (int i = 0; i < alive.count; ++i) EXPECT_DOUBLE_EQ(alive.taxable[i], certain.taxable[i]) << i;
  LumpSum(cx, 6, Day(2028, 3, 1), 0.001);
  const double survival = std::pow(0.999, 36);
  SinglePaymentRows(cx, 10000.0, RoundAmount(premium * survival, 2), mortal, nullptr);
  double taxed = 0.0;
  for (int i = 0; i < mortal.count; ++i) {
    EXPECT_GE(mortal.taxable[i], 0.0) << i;
    taxed += mortal.taxable[i];
  }
  EXPECT_GT(taxed, 0.0);
  EXPECT_LT(taxed, 10000.0 - RoundAmount(premium * survival, 2) - 100.0);  // the gains: about 3.6 % of it
}

TEST_F(TaxFile, ALumpSumDueBeforeThePurchaseReportsOnlyItsPayment) {
  CANCalcContext& cx = Cx();
  LumpSum(cx, 5, Day(2024, 12, 1), 0.0);
  TaxRows rows;
  double totals[kCalendarYears] = {};
  const INT years = SinglePaymentRows(cx, 10000.0, 9900.0, rows, totals);
  EXPECT_EQ(years, 1);
  ASSERT_EQ(rows.count, 1);
  EXPECT_DOUBLE_EQ(rows.payments[0], 10000.0);  // paid in the first month
  EXPECT_DOUBLE_EQ(rows.taxable[0], 100.0);     // no value left: the payment less its cost
  double paid = 0.0;
  for (double t : totals) paid += t;
  EXPECT_DOUBLE_EQ(paid, 0.0);  // its calendar year is before the purchase year
}

TEST_F(TaxFile, AChildsInheritanceStartsItsCostAtZero) {
  // The sample single life taxed by accrual: with the inheritance flag the whole value is taxable in the first
  // year, less the year's payments; without it only the year's growth.
  double first[2] = {};
  for (int inherited = 0; inherited < 2; ++inherited) {
    Store st;
    Calculate(st, "ANLIFE", false);
    SERFIO_PutBoolType(st.At(kw::kExtrasSC), kw::kChildInheritance, inherited);
    ModModule& m = Chain().modules[0];
    ModEntry<22>(m)(m.handle, st.s);
    ASSERT_FALSE(Cx().header.prescribed);
    first[inherited] = Cx().loop.columnTaxable[1][0];
  }
  EXPECT_GT(first[0], 0.0);
  EXPECT_LT(first[0], 100000.0 * 0.06);
  EXPECT_GT(first[1], 100000.0 * 0.8);
}

TEST_F(TaxFile, AThirtyMonthDeferralValuesItsDeathBenefitInTwoCyclesOnly) {
  // Bought on 1 March 2025, paying from 1 September 2027 (D = 30): the accumulated premium's death benefit is
  // in the value of the first two cycles (18 and 6 months of deferral ahead) and in none after. Another rate
  // for it changes the first two years' taxable amounts, the third gives the difference back, and from the
  // fourth year on the rows are the same.
  Store st;
  Calculate(st, "ANLIFE", false);
  SERFIO_PutJulian(st.At(kw::kContractSC), kw::kCommencement, Day(2027, 9, 1));
  ModModule& m = Chain().modules[0];
  ModEntry<22>(m)(m.handle, st.s);
  CANCalcContext& cx = Cx();
  ASSERT_EQ(cx.combined->deferralMonths, 30);
  const double Pm = RoundAmount(cx.contract.premium, 2);
  TaxRows low, high;
  AccrualRows(cx, *cx.schedule, Pm, 0, 0.02, low);
  AccrualRows(cx, *cx.schedule, Pm, 0, 0.08, high);
  ASSERT_EQ(low.count, high.count);
  ASSERT_GT(low.count, 10);
  EXPECT_GT(high.taxable[0], low.taxable[0]);
  EXPECT_NE(high.taxable[1], low.taxable[1]);
  EXPECT_NEAR(high.taxable[2] - low.taxable[2], -(high.taxable[0] - low.taxable[0] + high.taxable[1] - low.taxable[1]),
              0.011);
  for (int i = 3; i < low.count; ++i) EXPECT_NEAR(high.taxable[i], low.taxable[i], 0.011) << i;
}

TEST_F(TaxFile, APaymentDayOfTheThirtyFirstMovedIntoAprilCountsAsTheThirtieth) {
  // Bought on 15 April 2025, paying on the 31st from 31 May: at each anniversary the payment date moves into
  // April, counted as 30 April (15 days after the anniversary), and keeps its 31st for the next cycle.
  Store st;
  Calculate(st, "ANLIFE", false);
  HSCINSTANCE k = st.At(kw::kContractSC);
  VecLLSetBaseDate(SERFIO_GetVector(k, kw::kPayments), Day(2025, 4, 15));
  SERFIO_PutJulian(st.At(kw::kExtrasSC), kw::kPremiumDate1, Day(2025, 4, 15));
  SERFIO_PutJulian(k, kw::kCommencement, Day(2025, 5, 31));
  ModModule& m = Chain().modules[0];
  ModEntry<22>(m)(m.handle, st.s);
  CANCalcContext& cx = Cx();
  ASSERT_EQ(cx.contract.commencementDay, 31);
  TaxRows rows;
  AccrualRows(cx, *cx.schedule, RoundAmount(cx.contract.premium, 2), 0, 0.03, rows);
  ASSERT_GT(rows.count, 10);
  // The last cycle's first payment times, decades of anniversaries on.
  EXPECT_NEAR(cx.schedule->time[1], 15.0 / 365.0, 1e-12);
  EXPECT_NEAR(cx.schedule->time[2], 15.0 / 365.0 + 1.0 / 12.0, 1e-12);
  for (int i = 0; i < rows.count; ++i) EXPECT_GE(rows.taxable[i], 0.0) << i;
}
