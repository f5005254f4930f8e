// The rate selections of a contract on the sample product data: source of funds, product class and band, the
// mortality basis and its array loading, the joint blend, rate-ups, the ziruruvited return rates, and the
// calendar arithmetic.
#include "CaseBasis.h"
#include "EngineFixture.h"
#include "InputRecord.h"

using namespace antest;

namespace {

class CaseBasis : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine();
    Cx().shortTermLimit = 10;
    SetContract(1, Day(2025, 3, 1), Day(2025, 4, 1));
  }
  void SetContract(int kind, LONG premiumDate, LONG commencement) {
    CurrentContract& c = Cx().contract;
    c.kind = kind;
    c.paymentMode = 4;
    c.premiumDate = premiumDate;
    c.premiumYear = GetYearFromJulian(premiumDate);
    c.premiumMonth = GetMonthNumFromJulian(premiumDate);
    c.premiumDay = GetDayFromJulian(premiumDate);
    c.commencement = commencement;
    c.commencementYear = GetYearFromJulian(commencement);
    c.commencementMonth = GetMonthNumFromJulian(commencement);
    c.commencementDay = GetDayFromJulian(commencement);
  }
  void SetLife(int life, int birthYear, int sexCode, int rateUp = 0) {
    Life& l = Cx().lives[life];
    l = Life{};
    l.birthYear = birthYear;
    l.birthMonth = 1;
    l.birthDay = 15;
    l.sexCode = sexCode;
    l.rateUp = rateUp;
  }
};

}  // namespace

TEST_F(CaseBasis, SourceOfFundsOfTheCase) {
  struct Case {
    bool structured, registered, mtv;
    int planKind;
    ESource source;
  };
  const Case cases[] = {
      {true, true, true, 3, SST}, {false, false, true, 3, NRG}, {false, true, true, 3, MTV},
      {false, true, false, 3, GRP}, {false, true, false, 2, HBC}, {false, true, false, 5, RGI},
  };
  for (const Case& c : cases) {
    Cx().options.structured = c.structured;
    Cx().header.registeredFunds = c.registered;
    Cx().rates.commutedValue = c.mtv;
    Cx().options.registeredPlanKind = c.planKind;
    EXPECT_EQ(CaseSource(Cx()), c.source) << c.structured << c.registered << c.mtv << c.planKind;
  }
}

TEST_F(CaseBasis, ProductClassAndBand) {
  CANCalcContext& cx = Cx();
  cx.currentContractNumber = 2;
  cx.groupBands[0] = 3;
  cx.groupBands[1] = 2;
  EXPECT_EQ(ProductClass(cx), LTLife);
  EXPECT_EQ(ContractBand(cx), 2);  // the band of contract 2's group
  cx.extras.termYears = 5;         // a certain period of 5 years against a limit of 10
  EXPECT_EQ(ProductClass(cx), ST);
  EXPECT_EQ(ContractBand(cx), 1);
  cx.extras.termYears = 12;
  EXPECT_EQ(ProductClass(cx), LTTemp);
  cx.extras.termYears = 0;
  cx.header.registeredFunds = 1;  // a registered life annuity: band 1 whatever its group's band
  EXPECT_EQ(ContractBand(cx), 1);
  cx.header.registeredFunds = 0;
  SetContract(5, Day(2025, 3, 1), Day(2030, 3, 1));  // a lump sum keeps the band index of the contract before
  cx.currentContractNumber = 1;
  EXPECT_EQ(ContractBand(cx), 1);
  EXPECT_EQ(cx.caseRates.bandIndex, 1);
  EXPECT_EQ(ContractTermYears(cx), 5);  // deferral months / 12
}

TEST_F(CaseBasis, MortalityBasisInItsModes) {
  CANCalcContext& cx = Cx();
  SetLife(0, 1960, 2);
  LoadMortalityBasis(cx, kRegularBasis);
  const CMort* female = cx.data->GetMort("IAM83", Female);
  EXPECT_EQ(cx.caseRates.tableLength, 121);
  EXPECT_DOUBLE_EQ(cx.basis[0].baseSurvivors[1], female->values[0]);
  EXPECT_DOUBLE_EQ(cx.basis[0].baseSurvivors[121], female->values[120]);
  EXPECT_DOUBLE_EQ(cx.basis[0].baseSurvivors[0], 0.0);
  EXPECT_EQ(cx.basis[0].referenceYear, 1983);
  LoadMortalityBasis(cx, kUnisexBasis);
  EXPECT_DOUBLE_EQ(cx.basis[0].baseSurvivors[70], cx.data->GetMort("UIAM83", Prime)->values[69]);
  LoadMortalityBasis(cx, kTaxationBasis);  // the taxation scale serves as both scales
  const CScale* aa = cx.data->GetScale("AA", Female);
  EXPECT_EQ(cx.basis[0].referenceYear, 1971);
  EXPECT_DOUBLE_EQ(cx.basis[0].scale1[30], aa->values[29]);
  EXPECT_DOUBLE_EQ(cx.basis[0].scale2[30], aa->values[29]);
  EXPECT_DOUBLE_EQ(cx.basis[0].baseSurvivors[40], cx.data->GetMort("IAM71", Female)->values[39]);
  // NRG's annuity charge: 0.0030 + 0.0012 / 12.
  EXPECT_DOUBLE_EQ(cx.caseRates.productAnnuityCharge, 0.0030 + 0.0012 / 12.0);
}

TEST(CaseBasisArrays, ATableOf130ValuesUsesItsFirst121) {
  std::vector<double> values(130);
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i + 1);
  double places[kTablePlaces];
  LoadArray(values, places);
  EXPECT_DOUBLE_EQ(places[0], 0.0);
  EXPECT_DOUBLE_EQ(places[121], 121.0);
  LoadArray({5.0, 6.0}, places);
  EXPECT_DOUBLE_EQ(places[2], 6.0);
  EXPECT_DOUBLE_EQ(places[3], 0.0);
}

TEST_F(CaseBasis, JointBlendWeighsTheOlderLife) {
  CANCalcContext& cx = Cx();
  SetContract(8, Day(2025, 3, 1), Day(2025, 4, 1));
  cx.extras.reductionKind = 1;
  // Ages 70 and 60, both male: w = 0.7 for the older life; with R = 0 the blend is a + b - v.
  SetLife(0, 1954, 1);
  SetLife(1, 1964, 1);
  cx.extras.reductionOnDeath = 0.0;
  const double v = 0.7 * 10 + 0.3 * 20;
  EXPECT_DOUBLE_EQ(JointBlend(cx, 0, 10, 20), 10 + 20 - v);
  // Ages 66 female and 63 male count as equal outside the unisex stage: the average.
  SetLife(0, 1959, 2);
  SetLife(1, 1962, 1);
  EXPECT_DOUBLE_EQ(JointBlend(cx, 0, 10, 20), 30 - 15.0);
  EXPECT_DOUBLE_EQ(JointBlend(cx, kUnisexStage, 10, 20), 30 - (0.56 * 10 + 0.44 * 20));
  // With R = 1: v for reduction kind 1, a for any other kind.
  cx.extras.reductionOnDeath = 1.0;
  EXPECT_DOUBLE_EQ(JointBlend(cx, 0, 10, 20), 15.0);
  cx.extras.reductionKind = 2;
  EXPECT_DOUBLE_EQ(JointBlend(cx, 0, 10, 20), 10.0);
}

TEST_F(CaseBasis, ZiruruvitedReturnRatesByTheAssumedInterest) {
  struct Case {
    double air, first, second;
  };
  for (const Case& c : {Case{0.0, 0.03, 0.05}, Case{0.03, 0.00, 0.05}, Case{0.0304, 0.00, 0.05},
                        Case{0.05, 0.03, 0.07}, Case{0.06, 0.03, 0.08}, Case{0.04, 0.03, 0.07}}) {
    Cx().extras.assumedInterest = c.air;
    SetLife(0, 1960, 1);
    LoadMortalityBasis(Cx(), kRegularBasis);
    EXPECT_DOUBLE_EQ(Cx().caseRates.returnRates[0], c.first) << c.air;
    EXPECT_DOUBLE_EQ(Cx().caseRates.returnRates[1], c.second) << c.air;
  }
}

TEST_F(CaseBasis, RateUpsOfTheUnisexBasisReplaceOnlyDefaults) {
  CANCalcContext& cx = Cx();
  SetLife(0, 1960, 1, 0);  // the sex-distinct default of NRG is 0
  EXPECT_EQ(RateUpYears(cx, kRegularBasis, 0), 0);
  EXPECT_EQ(RateUpYears(cx, kUnisexBasis, 0), 1);  // the prime default
  SetLife(0, 1960, 1, 2);  // changed by the user: kept
  EXPECT_EQ(RateUpYears(cx, kUnisexBasis, 0), 2);
  SetContract(8, Day(2025, 3, 1), Day(2025, 4, 1));
  SetLife(0, 1960, 1, 0);
  SetLife(1, 1962, 2, 0);
  EXPECT_EQ(RateUpYears(cx, kUnisexBasis, 1), 2);  // the joint default
  SetLife(1, 1962, 2, 4);
  EXPECT_EQ(RateUpYears(cx, kUnisexBasis, 0), 0);
}

TEST_F(CaseBasis, CaseRatesFillTheStepsAndBands) {
  CANCalcContext& cx = Cx();
  SetLife(0, 1960, 1);
  for (int j = 0; j < 4; ++j) cx.rates.interestRates[j] = 0.04 + j * 0.001;
  cx.rates.interestYears[0] = 5;
  cx.rates.interestYears[1] = 5;
  cx.rates.interestYears[2] = 10;
  for (int j = 0; j < 5; ++j) cx.rates.commissionRates[j] = 0.01 * (j + 1);
  for (int j = 0; j < 4; ++j) cx.rates.commissionYears[j] = 1000.0 * (j + 1);
  LoadCaseRates(cx);
  EXPECT_DOUBLE_EQ(cx.caseRates.r[3], 0.043);
  EXPECT_DOUBLE_EQ(cx.caseRates.L[2], 10.0);
  EXPECT_DOUBLE_EQ(cx.caseRates.interestBaseRate, 1.0);
  EXPECT_DOUBLE_EQ(cx.caseRates.inflationFactor, 0.02);
  EXPECT_DOUBLE_EQ(cx.presets.commissionRates[4], 0.05);
  EXPECT_DOUBLE_EQ(cx.presets.commissionRates[6], 0.0);
  EXPECT_DOUBLE_EQ(cx.presets.commissionWidths[3], 4000.0);
  EXPECT_DOUBLE_EQ(cx.presets.commissionWidths[6], 999999999.0);
  EXPECT_DOUBLE_EQ(cx.presets.overrideWidths[2], 0.0);
}

TEST(AnnuityDates, CalendarDifferenceAndTermEnds) {
  struct Diff {
    int ay, am, ad, by, bm, bd, years, months, days;
  };
  for (const Diff& d : {Diff{2020, 3, 15, 2020, 1, 20, 0, 1, 23}, Diff{2020, 1, 20, 2020, 3, 15, 0, -1, -23},
                        Diff{2020, 4, 30, 2020, 1, 31, 0, 3, 0}, Diff{2025, 3, 1, 1960, 1, 15, 65, 1, 14}}) {
    int y, m, dd;
    DateDifference(d.ay, d.am, d.ad, d.by, d.bm, d.bd, &y, &m, &dd);
    EXPECT_EQ(y, d.years);
    EXPECT_EQ(m, d.months);
    EXPECT_EQ(dd, d.days);
  }
  // Monthly for 10 years from 31 January 2020 ends 31 December 2029; quarterly 31 October 2029; monthly for a
  // year from 31 March 2020 ends 28 February 2021.
  EXPECT_EQ(MonthsToTermEnd(4, Day(2020, 1, 31), 10, 0, Day(2020, 1, 31)),
            CalcModPeriodsBetweenJulians(Day(2020, 1, 31), Day(2029, 12, 31), 4));
  EXPECT_EQ(MonthsToTermEnd(3, Day(2020, 1, 31), 10, 0, Day(2020, 1, 31)),
            CalcModPeriodsBetweenJulians(Day(2020, 1, 31), Day(2029, 10, 31), 4));
  EXPECT_EQ(MonthsToTermEnd(4, Day(2020, 3, 31), 1, 0, Day(2020, 3, 31)),
            CalcModPeriodsBetweenJulians(Day(2020, 3, 31), Day(2021, 2, 28), 4));
}
