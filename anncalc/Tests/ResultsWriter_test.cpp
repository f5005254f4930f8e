// What a calculation leaves in the case results beside the solved amounts: the values filed per group and slot,
// the interest table numbers, the case summary, the mortality table name and the first increase month.
#include "Accumulation.h"
#include "CaseBasis.h"
#include "Discount.h"
#include "EngineFixture.h"
#include "InputRecord.h"

using namespace antest;

namespace {

class Results : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine();
  }
  void Calculate(Store& st) {
    ModModule& m = Chain().modules[0];
    ModEntry<22>(m)(m.handle, st.s);
  }
  void ReadSample(Store& st, const char* name) {
    DIDU_ReadDIDUFile(st.s, (std::string(PLN_SAMPLE_DATA) + "/" + name + ".SRF").c_str());
    ASSERT_GT(st.Count(kw::kCaseSC), 0);
  }
  static double Real(Store& st, INT keyword) {
    double v = 0.0;
    SERFIO_GetRealNum(st.At(kw::kCaseResultSC), keyword, &v);
    return v;
  }
  static INT Int(Store& st, INT keyword) { return SERFIO_GetInteger(st.At(kw::kCaseResultSC), keyword); }
  static bool Bool(Store& st, INT keyword) { return SERFIO_GetBoolType(st.At(kw::kCaseResultSC), keyword) != 0; }
  static double Element(Store& st, INT keyword, INT i) {
    return VecLLGetValI(SERFIO_GetVector(st.At(kw::kCaseResultSC), keyword), i);
  }
  std::string MortalityName(ESource source) {
    CANData& data = *Cx().data;
    return data.GetMort(data.GetMortAdj(source, Prime)->mortName, Prime)->name;
  }
  // A monthly life annuity of a woman of 65 bought for a premium, with a guarantee, from 1 April 2025.
  void PremiumCase(Store& st, double premium, INT guaranteeYears, bool registered = false) {
    AddCase(st, false, registered);
    for (int j = 0; j < 4; ++j) SERFIO_PutInteger(st.At(kw::kOptionsSC), kw::kGroupBand1 + j, 2);
    AddContract(st, 1, 4, 2, guaranteeYears, premium);
    SERFIO_PutRealNum(st.At(kw::kExtrasSC), kw::kPremiumAmount1, premium);
    AddPerson(st, 1, "Anne", 65, 2);
  }
};

}  // namespace

TEST_F(Results, CostOfIncomeAndPremiumPerThousand) {
  EXPECT_DOUBLE_EQ(CostOfIncome(500.0, 100000.0, 1000.0, 250.0), 100.0 / 500.0 * 98750.0);
  EXPECT_DOUBLE_EQ(CostOfIncome(0.0, 100000.0, 1000.0, 250.0), 0.0);  // no income: no cost
  EXPECT_DOUBLE_EQ(PremiumPer1000(25000.0, 20250.0, 250.0), 800.0);
  EXPECT_DOUBLE_EQ(PremiumPer1000(0.0, 20250.0, 250.0), 0.0);
}

TEST_F(Results, APremiumGivenLifeAnnuityFilesItsSlot) {
  Store st;
  PremiumCase(st, 100000.0, 10);
  Calculate(st);
  const double income = Real(st, 183);
  ASSERT_GT(income, 0.0);
  // Group 1, slot 1: the cost of income, the rate, the guarantee and its end dates.
  EXPECT_NEAR(Element(st, 208, 0), 100.0 / income * 100000.0, 1e-6);
  EXPECT_DOUBLE_EQ(Element(st, 213, 0), Real(st, 187));
  EXPECT_DOUBLE_EQ(Element(st, 336, 0), 10.0);
  EXPECT_DOUBLE_EQ(Element(st, 341, 0), 0.0);
  EXPECT_DOUBLE_EQ(Element(st, 351, 0), Day(2035, 3, 1));  // the last guaranteed payment
  EXPECT_DOUBLE_EQ(Element(st, 346, 0), Day(2035, 3, 2));  // and the day after it
  EXPECT_DOUBLE_EQ(Element(st, 208, 1), 0.0);              // one contract, one slot
  EXPECT_DOUBLE_EQ(Element(st, 398, 0), 0.0);              // not indexed by a table
  // The group's premium; no lump sums.
  EXPECT_DOUBLE_EQ(Real(st, 218), 100000.0);
  EXPECT_DOUBLE_EQ(Real(st, 203), 0.0);
  EXPECT_DOUBLE_EQ(Element(st, 193, 0), 0.0);
  // The case summary: one solve's annuity factor, first and last, and its income x annuity factor.
  const double a = Real(st, 224);
  EXPECT_GT(a, 0.0);
  EXPECT_DOUBLE_EQ(Real(st, 226), a);
  EXPECT_NEAR(Real(st, 230), income * a, 1e-6);
  EXPECT_DOUBLE_EQ(Real(st, 228), 100000.0);  // the grossed-up premium of a single life: the premium
  // A non-registered case's prime mortality table; no increase; the solve instance's contract table.
  char* name = SERFIO_GetString(st.At(kw::kCaseResultSC), 223);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::string(name), MortalityName(NRG));
  SERFIO_FreeString(st.At(kw::kCaseResultSC), name);
  EXPECT_DOUBLE_EQ(Real(st, 233), 0.0);
  EXPECT_EQ(Int(st, 238), 201);
  EXPECT_FALSE(Bool(st, 243));
  // The rate is off the table grid: no table number, none in the report.
  EXPECT_EQ(Int(st, 477), kNoTableNumber);
  EXPECT_EQ(Int(st, 308), kNoReportTable);
  EXPECT_EQ(Int(st, 313), kNoReportTable);
  EXPECT_TRUE(Bool(st, 318));  // a long-term life rate
  EXPECT_FALSE(Bool(st, 323));
  EXPECT_EQ(Int(st, 467), 1);  // deferred by a month
}

TEST_F(Results, ARegisteredCaseNamesItsOwnTable) {
  Store st;
  PremiumCase(st, 100000.0, 10, true);
  Calculate(st);
  char* name = SERFIO_GetString(st.At(kw::kCaseResultSC), 223);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::string(name), MortalityName(RGI));
  SERFIO_FreeString(st.At(kw::kCaseResultSC), name);
}

TEST_F(Results, AnIncreasingIncomeReportsItsFirstIncreaseMonth) {
  // Increases from the first anniversary of a deferred annuity: month 13 of the payments.
  Store st;
  PremiumCase(st, 100000.0, 10);
  HSCINSTANCE x = st.At(kw::kExtrasSC);
  SERFIO_PutInteger(x, kw::kIndexationKind, 2);
  SERFIO_PutInteger(x, kw::kIndexationStart, 2);
  SERFIO_PutRealNum(x, kw::kIncreaseRate, 2.0);
  Calculate(st);
  EXPECT_DOUBLE_EQ(Real(st, 233), 13.0);
}

TEST_F(Results, AStructuredSettlementFilesItsLumpSumsAndTables) {
  Store st;
  ReadSample(st, "ANSTRUCT");
  Calculate(st);
  // Two certain lump sums of group 1: the later one costs less per 1,000, at the same rate.
  const double first = Element(st, 193, 0), second = Element(st, 193, 1);
  EXPECT_GT(first, second);
  EXPECT_GT(second, 0.0);
  EXPECT_DOUBLE_EQ(Element(st, 193, 2), 0.0);
  EXPECT_DOUBLE_EQ(Element(st, 198, 0), Element(st, 198, 1));
  EXPECT_GT(Real(st, 203), 0.0);
  // The life annuity takes what the lump-sum amounts leave of the case premium.
  EXPECT_DOUBLE_EQ(Real(st, 218), 400000.0 - 25000.0 - 50000.0);
  // The slots' interest table numbers in filing order; the life's 4.6 % is table 145.
  EXPECT_DOUBLE_EQ(Element(st, 520, 2), 145.0);
  EXPECT_DOUBLE_EQ(Element(st, 520, 3), 0.0);
  EXPECT_EQ(Int(st, 477), static_cast<INT>(Element(st, 520, 0)));  // the first met
  EXPECT_TRUE(Bool(st, 472));                                     // and a later other one
  EXPECT_EQ(Int(st, 238), Int(st, 477));                          // a structured group reports it
  EXPECT_EQ(Int(st, 308), 145);
  // The deferral of the latest lump sum, 2025 to 2035.
  EXPECT_DOUBLE_EQ(Real(st, 328), 120.0);
  char* name = SERFIO_GetString(st.At(kw::kCaseResultSC), 223);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::string(name), MortalityName(SST));
  SERFIO_FreeString(st.At(kw::kCaseResultSC), name);
}

TEST_F(Results, TheReportRowsOfTheVariableIncome) {
  int years[kIllustrationRows] = {};
  EXPECT_EQ(IllustrationRows(300, years), 17);  // years 1 to 15, 20 and 25
  EXPECT_EQ(years[14], 14);
  EXPECT_EQ(years[15], 19);
  EXPECT_EQ(years[16], 24);
  EXPECT_EQ(IllustrationRows(600, years), 20);  // 20 to 40 in steps of 5
  EXPECT_EQ(years[19], 39);
  EXPECT_EQ(IllustrationRows(900, years), 20);
  EXPECT_EQ(IllustrationRows(240, years), 20);  // every year
  EXPECT_EQ(years[20], 20);
  EXPECT_EQ(IllustrationRows(120, years), 10);
}

TEST_F(Results, AVariableIncomeAtTheAssumedRateStaysLevel) {
  // 40 % of the premium in the variable portion at an assumed rate of 4 %: at that rate the scenario is the
  // variable income plus the guaranteed income in every year; a higher return grows it.
  Store st;
  PremiumCase(st, 100000.0, 10);
  HSCINSTANCE x = st.At(kw::kExtrasSC);
  SERFIO_PutBoolType(x, kw::kVariable, 1);
  SERFIO_PutRealNum(x, kw::kVariablePortion, 0.4);
  SERFIO_PutRealNum(x, kw::kAssumedInterest, 0.04);
  Calculate(st);
  const double variable = Real(st, 378), guaranteed = Real(st, 379);
  ASSERT_GT(variable, 0.0);
  ASSERT_GT(guaranteed, 0.0);
  EXPECT_TRUE(Bool(st, 358));
  // The premium splits into its guaranteed and variable parts, 40 % variable.
  EXPECT_NEAR(Real(st, 380) + Real(st, 381), 100000.0, 0.02);
  EXPECT_NEAR(Real(st, 380), 40000.0, 0.02);
  const INT rows = Int(st, 371);
  int years[kIllustrationRows] = {};
  EXPECT_EQ(rows, IllustrationRows(Cx().contracts.paymentMonthCount[0], years));
  ASSERT_GT(rows, 15);
  for (INT r = 0; r < rows; ++r) {
    EXPECT_NEAR(Element(st, 375, r), RoundAmount(variable, 2) + RoundAmount(guaranteed, 2), 1e-9) << r;
    EXPECT_DOUBLE_EQ(Element(st, 372, r), years[r] + 1.0) << r;
    EXPECT_DOUBLE_EQ(Element(st, 373, r), 2025.0 + years[r]) << r;
  }
  // Without a return history (every year 0 %) the variable income falls by 1 / 1.04 a year from the second year.
  const VariableIllustration& w = Cx().loop.variable;
  EXPECT_DOUBLE_EQ(w.history[0], RoundAmount(variable, 2));
  for (int i = 3; i < w.years; ++i) EXPECT_NEAR(w.history[i] / w.history[i - 1], 1.0 / 1.04, 1e-12) << i;
  // 15 % a year against 4 %: growing after the first year.
  EXPECT_GT(Element(st, 377, 2), Element(st, 377, 1));
  EXPECT_GT(Element(st, 377, 1), Element(st, 375, 1));
}

TEST_F(Results, AnIncreasingIncomeFilesItsYearlySchedule) {
  // 2 % compound increases from month 13 over a 10-year guarantee: 11 schedule years, each payment the last
  // one increased and rounded to cents.
  Store st;
  PremiumCase(st, 100000.0, 10);
  SERFIO_PutBoolType(st.At(kw::kOptionsSC), kw::kHeadOffice, 1);
  HSCINSTANCE x = st.At(kw::kExtrasSC);
  SERFIO_PutInteger(x, kw::kIndexationKind, 2);
  SERFIO_PutInteger(x, kw::kIndexationStart, 2);
  SERFIO_PutRealNum(x, kw::kIncreaseRate, 2.0);
  SERFIO_PutInteger(x, kw::kCompoundIndexation, 1);
  Calculate(st);
  double payment = Real(st, 183);
  ASSERT_GT(payment, 0.0);
  const int n = 11;
  for (int y = 0; y < n; ++y) {
    EXPECT_DOUBLE_EQ(Element(st, 249, y), payment) << y;
    EXPECT_NEAR(Element(st, 249, n + y), RoundAmount(12 * payment, 2), 1e-9) << y;
    payment = RoundAmount(payment * 1.02, 2);
  }
  EXPECT_DOUBLE_EQ(Element(st, 250, 0), 0.0);  // one contract: sequence 1 only
}

TEST_F(Results, ARateTableIndexedContractReportsItsIndexedRate) {
  // Indexed by the partial CPI table (2.68 %, less the sample's indexed-rate adjustment of 0.18 %: 2.5 %): the
  // indexed rate x 100 beside the cost of income, and its table number in place of the solve instance's.
  Store st;
  PremiumCase(st, 100000.0, 10);
  SERFIO_PutInteger(st.At(kw::kExtrasSC), kw::kIndexationKind, 3);
  HSCINSTANCE r = st.At(kw::kRatesSC);
  SERFUTIL_AllocDefaultVector(r, kw::kPartialCpi, kCpiYears + 1);
  for (int y = 1; y <= kCpiYears; ++y) VecLLSetValI(SERFIO_GetVector(r, kw::kPartialCpi), y, 0.0268);
  Calculate(st);
  const double rate = Cx().val.pricingRates[0];
  EXPECT_NEAR(rate, 0.025, 1e-12);
  EXPECT_NEAR(Element(st, 398, 0), 2.5, 1e-9);
  EXPECT_EQ(Int(st, 238), 61);  // (2.5 - 1) x 40 + 1
}

TEST_F(Results, AJointContractsExplicitRateGivesItsTableNumbers) {
  Store st;
  ReadSample(st, "ANJOINT");
  Calculate(st);
  CANCalcContext& cx = Cx();
  ClearFilings(cx.loop);
  cx.val.jointRateOverride = 0.045;
  FileGroupReport(cx);
  const GroupFiling& f = cx.loop.groups[cx.loop.group];
  EXPECT_EQ(f.firstTable, 141);  // (4.5 - 1) x 40 + 1
  EXPECT_EQ(f.reportTables[cx.val.shortTerm ? 1 : 0], 141);
}

TEST_F(Results, APurchaseOnTheFirstOfJanuaryIsNotShifted) {
  // Bought on 1 January its first tax year is the purchase year and the pass is not counted; on 2 January the
  // first tax year is the next one and the pass counts.
  for (int day : {1, 2}) {
    SCOPED_TRACE(day);
    Store st;
    PremiumCase(st, 100000.0, 10);
    HSCINSTANCE k = st.At(kw::kContractSC);
    VecLLSetBaseDate(SERFIO_GetVector(k, kw::kPayments), Day(2025, 1, day));
    SERFIO_PutJulian(st.At(kw::kExtrasSC), kw::kPremiumDate1, Day(2025, 1, day));
    SERFIO_PutJulian(k, kw::kCommencement, Day(2025, 2, day));
    for (int j = 0; j < 4; ++j) SERFIO_PutRealNum(st.At(kw::kRatesSC), kw::kInterestRate1 + j, 0.05);
    Calculate(st);
    EXPECT_EQ(Int(st, 300), day == 1 ? 0 : 1);
    EXPECT_DOUBLE_EQ(Element(st, 191, 0), day == 1 ? 2025.0 : 2026.0);
    EXPECT_GT(Element(st, 192, 0), 0.0);
  }
}

TEST_F(Results, TheUnisexPartHasItsOwnVariablePortion) {
  // 20,000 of the 100,000 in the unisex part, 40 % of each part variable: four part premiums.
  Store st;
  PremiumCase(st, 100000.0, 10);
  HSCINSTANCE x = st.At(kw::kExtrasSC);
  SERFIO_PutRealNum(x, kw::kUnisexPortion1, 20000.0);
  SERFIO_PutBoolType(x, kw::kVariable, 1);
  SERFIO_PutRealNum(x, kw::kVariablePortion, 0.4);
  SERFIO_PutRealNum(x, kw::kAssumedInterest, 0.04);
  Calculate(st);
  const LoopState& s = Cx().loop;
  EXPECT_NEAR(s.summary.partPremiums[0], 48000.0, 0.01);
  EXPECT_NEAR(s.summary.partPremiums[1], 12000.0, 0.01);
  EXPECT_NEAR(s.summary.partPremiums[2], 32000.0, 0.01);
  EXPECT_NEAR(s.summary.partPremiums[3], 8000.0, 0.01);
  EXPECT_NEAR(Real(st, 380), 40000.0, 0.02);  // the variable premium of both parts
  EXPECT_NEAR(Real(st, 381), 60000.0, 0.02);
  EXPECT_NEAR(Real(st, 515), 20000.0, 0.02);  // the unisex part, guaranteed and variable
  EXPECT_GT(Cx().val.incomeAccumulator[3], 0.0);
  EXPECT_NEAR(Real(st, 378), Cx().val.incomeAccumulator[2] + Cx().val.incomeAccumulator[3], 1e-9);
}

TEST_F(Results, AReturnHistoryAtTheAssumedRateKeepsTheVariableIncome) {
  Store st;
  PremiumCase(st, 100000.0, 10);
  HSCINSTANCE x = st.At(kw::kExtrasSC);
  SERFIO_PutBoolType(x, kw::kVariable, 1);
  SERFIO_PutRealNum(x, kw::kVariablePortion, 0.4);
  SERFIO_PutRealNum(x, kw::kAssumedInterest, 0.04);
  SERFUTIL_AllocDefaultVector(x, kw::kZiruruvitedReturns, 100);
  for (int i = 0; i < 100; ++i) VecLLSetValI(SERFIO_GetVector(x, kw::kZiruruvitedReturns), i, 0.04);
  Calculate(st);
  const VariableIllustration& w = Cx().loop.variable;
  ASSERT_GT(w.years, 20);
  for (int i = 0; i < w.years; ++i) EXPECT_NEAR(w.history[i], RoundAmount(Real(st, 378), 2), 1e-9) << i;
}
