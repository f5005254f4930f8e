// The survivorship columns and the payment schedule of a contract over a small fixture table: rates with their
// improvement and fractional age, the modification and its cap, survivors by year and month, payable survivors
// with the guarantee as certain, payment-month counts and the schedule, and the joint columns.
#include <cmath>

#include "CaseBasis.h"
#include "Columns.h"
#include "EngineFixture.h"

using namespace antest;

namespace {

// A table of 10 ages: l(1) ... l(10), a zero at age 6; the improvement scales and the modification below.
const char kMort[] = "T,ALL,100000,99000,97000,94000,90000,0,70000,60000,40000,20000\n";
const char kScale[] = "S1,ALL,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1\nS2,ALL,0.05,0.05,0.05,0.05,0.05,0.05,0.05,0.05,0.05,0.05\n";
const char kAqx[] = "M,1,ALL,0-120,2.0,50,1,1,0.5\n";
const char kMortAdj[] = "NRG RGI SST GRP HBC MTV,ALL,T,2020,S1,S2,M,0,0\n";

class ColumnsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine();
    folder.WriteAnData({{"Mort", kMort}, {"Scale", kScale}, {"AQXMod", kAqx}, {"MortAdj", kMortAdj},
                        {"Param", "AnnuityCharge = 0, 0, 0, 0, 0, 0\n"}});
    CANDataTestAccess::Forget();
    Cx().data = std::make_unique<CANData>(folder.path());
    SetContract(1, Day(2022, 3, 1), Day(2023, 3, 1));
    for (INT& band : Cx().groupBands) band = 1;
    SetLife(0, 2020, 1, 15);  // 2 years and a month at the premium date: the columns start at age 2
  }
  void SetContract(int kind, LONG premium, LONG commencement) {
    CurrentContract& c = Cx().contract;
    c.kind = kind;
    c.paymentMode = 4;
    c.premiumDate = premium;
    c.premiumYear = GetYearFromJulian(premium);
    c.premiumMonth = GetMonthNumFromJulian(premium);
    c.premiumDay = GetDayFromJulian(premium);
    c.commencement = commencement;
    c.commencementYear = GetYearFromJulian(commencement);
    c.commencementMonth = GetMonthNumFromJulian(commencement);
    c.commencementDay = GetDayFromJulian(commencement);
  }
  void SetLife(int life, int birthYear, int birthMonth, int birthDay) {
    Life& l = Cx().lives[life];
    l = Life{};
    l.birthYear = birthYear;
    l.birthMonth = birthMonth;
    l.birthDay = birthDay;
    l.sexCode = 1;
  }
  void Build(int life = 0) {
    LoadMortalityBasis(Cx(), kRegularBasis);
    ContractAges(Cx(), kRegularBasis);
    ContractMonths(Cx());
    BuildLifeColumns(Cx(), life, kContractStage);
  }
  anfix::RatesFolder folder;
};

}  // namespace

TEST_F(ColumnsTest, RatesImproveFromTheBaseYearAndStopAtAZeroSurvivor) {
  Build();
  const LifeColumns& c = *Cx().lifeColumns[0];
  EXPECT_EQ(c.age, 2);
  EXPECT_EQ(c.ageMonths, 1);  // 15 Jan 2020 to 1 Mar 2022: 2 years, 1 month
  // Age 2, k = 0: (1 - 97000 / 99000) x 0.9^(2022 - 2020) x 0.95^0.
  EXPECT_DOUBLE_EQ(c.rate[1], (1 - 97000.0 / 99000.0) * std::pow(0.9, 2) * 1.0);
  // Age 4, k = 2: the second scale by the year's count.
  EXPECT_DOUBLE_EQ(c.rate[3], (1 - 90000.0 / 94000.0) * std::pow(0.9, 2) * 0.95 * 0.95);
  EXPECT_DOUBLE_EQ(c.rate[5], 1.0);   // l(6) = 0
  EXPECT_DOUBLE_EQ(c.rate[9], 1.0);   // age 10: the last age of the table
  EXPECT_DOUBLE_EQ(c.rate[10], 0.0);
  // The zero survivor's rate stays 1.0 at the fractional age and under the modification (its factor 1 anyway);
  // the modification of year 2 (50) is capped at 1.0; year 1 doubles.
  const double f = 1.0 / 12.0;
  EXPECT_DOUBLE_EQ(c.fractionalRate[1], std::min(((1 - f) * c.rate[1] + f * c.rate[2]) * 2.0, 1.0));
  EXPECT_DOUBLE_EQ(c.fractionalRate[2], 1.0);
  EXPECT_DOUBLE_EQ(c.fractionalRate[5], 1.0);
  // Survivors by year end with exactly one zero after the last age.
  EXPECT_DOUBLE_EQ(c.survivorsByYear[1], 1000000.0);
  EXPECT_DOUBLE_EQ(c.survivorsByYear[3], 0.0);  // year 2's rate is 1.0
  EXPECT_DOUBLE_EQ(c.survivorsByYear[10], 0.0);
  // Survivors by month: month 1 of each year is the year's value, months between go in a straight line.
  EXPECT_DOUBLE_EQ(c.survivors[1], 1000000.0);
  EXPECT_DOUBLE_EQ(c.survivors[7], 1000000.0 - 0.5 * (1000000.0 - c.survivorsByYear[2]));
  EXPECT_DOUBLE_EQ(c.survivors[13], c.survivorsByYear[2]);
  EXPECT_DOUBLE_EQ(c.survivors[9 * 12 + 1], 0.0);
}

TEST_F(ColumnsTest, ACalendarYearBeforeTheBaseYearHasNoImprovement) {
  SetContract(1, Day(2018, 3, 1), Day(2019, 3, 1));
  SetLife(0, 2016, 1, 15);
  Build();
  EXPECT_DOUBLE_EQ(Cx().lifeColumns[0]->rate[1], 1 - 97000.0 / 99000.0);
}

TEST_F(ColumnsTest, TheGuaranteeIsCountedAsCertain) {
  CANCalcContext& cx = Cx();
  cx.contract.guaranteeYears = 0;
  Build();
  const LifeColumns& c = *cx.lifeColumns[0];
  for (int m = 1; m <= 40; ++m) EXPECT_DOUBLE_EQ(c.payable[m], c.survivors[m]) << m;  // G = 0: plain survivors
  cx.contract.guaranteeYears = 1;  // D = 12, G = 12: survival frozen at the first payment
  Build();
  for (int m = 14; m <= 24; ++m) EXPECT_DOUBLE_EQ(c.payable[m], c.survivors[13]) << m;
  EXPECT_DOUBLE_EQ(c.payable[25], c.survivors[25]);
  EXPECT_DOUBLE_EQ(c.payable[13], c.survivors[13]);
  cx.options.structured = 1;  // a structured settlement: certain from the premium date
  Build();
  for (int m = 1; m <= 24; ++m) EXPECT_DOUBLE_EQ(c.payable[m], c.survivors[1]) << m;
  cx.extras.guaranteeDG = 1;
  Build();
  EXPECT_DOUBLE_EQ(c.payable[20], 2 * c.survivors[1] - c.survivors[20]);
}

TEST_F(ColumnsTest, PaymentCountsAndTheSchedule) {
  CANCalcContext& cx = Cx();
  cx.extras.annuityCharge = 7.5;  // the basis takes the working copy from the contract options
  Build();
  PaymentMonthCounts(cx);
  // (n - a) x 12 + 25 - D = (10 - 2) x 12 + 25 - 12.
  EXPECT_EQ(cx.combined->paymentMonths, 8 * 12 + 25 - 12);
  cx.extras.termYears = 5;  // a certain period caps it
  PaymentMonthCounts(cx);
  EXPECT_EQ(cx.combined->paymentMonths, 60);
  cx.contract.paymentMode = 3;
  PaymentSchedule(cx);
  for (int m = 1; m <= 60; ++m) {
    EXPECT_DOUBLE_EQ(cx.combined->paymentIndicator[m], (m - 1) % 3 == 0 ? 1.0 : 0.0) << m;
    EXPECT_DOUBLE_EQ(cx.combined->annuityCharge[m], (m - 1) % 3 == 0 ? 7.5 : 0.0) << m;
  }
  EXPECT_DOUBLE_EQ(cx.combined->paymentIndicator[61], 0.0);
  cx.contract.paymentMode = 7;  // outside 1 to 4: no payment month
  PaymentSchedule(cx);
  for (int m = 1; m <= 60; ++m) EXPECT_DOUBLE_EQ(cx.combined->paymentIndicator[m], 0.0);
  SetContract(3, Day(2022, 3, 1), Day(2022, 4, 1));  // term certain: its guarantee months
  cx.contract.guaranteeYears = 3;
  Build();
  PaymentMonthCounts(cx);
  EXPECT_EQ(cx.combined->paymentMonths, 36);
}

TEST_F(ColumnsTest, JointSurvivorsAndTheirProbabilities) {
  CANCalcContext& cx = Cx();
  SetContract(8, Day(2022, 3, 1), Day(2023, 3, 1));
  SetLife(1, 2019, 3, 1);  // 3 years
  cx.contract.guaranteeYears = 1;
  LoadMortalityBasis(cx, kRegularBasis);
  ContractAges(cx, kRegularBasis);
  ContractMonths(cx);
  BuildLifeColumns(cx, 0, kContractStage);
  BuildLifeColumns(cx, 1, kContractStage);
  PaymentMonthCounts(cx);
  JointColumns(cx);
  SurvivorProbabilities(cx);
  const CombinedColumns& k = *cx.combined;
  const double* l1 = cx.lifeColumns[0]->survivors;
  const double* l2 = cx.lifeColumns[1]->survivors;
  EXPECT_DOUBLE_EQ(k.jointSurvivors[5], l1[5] * l2[5]);
  EXPECT_DOUBLE_EQ(k.jointPayable[20], k.jointSurvivors[13]);  // the guarantee: both alive at commencement
  // Before commencement: at least one alive; in the guarantee: both alive at commencement.
  EXPECT_DOUBLE_EQ(k.survivorProbability[6], l1[6] / l1[1] + l2[6] / l2[1] - k.jointSurvivors[6] / k.jointSurvivors[1]);
  const double both = k.jointSurvivors[13] / k.jointSurvivors[1];
  EXPECT_DOUBLE_EQ(k.survivorProbability[20], both);
  EXPECT_DOUBLE_EQ(k.survivorProbability[26],
                   both * (l1[26] / l1[13] + l2[26] / l2[13] - k.jointSurvivors[26] / k.jointSurvivors[13]));
  cx.extras.reductionOnDeath = 1.0;  // a full reduction: the joint life alone
  SurvivorProbabilities(cx);
  EXPECT_DOUBLE_EQ(k.survivorProbability[26], both * (k.jointSurvivors[26] / k.jointSurvivors[13]));
}

TEST_F(ColumnsTest, ALongTableIsCutAtTheLastPlaceOfTheColumns) {
  // 130 ages: the mortality basis and the columns stop at age 121, the last place the arrays hold.
  std::string mort = "T,ALL";
  for (int x = 1; x <= 130; ++x) mort += "," + std::to_string(1000000 - 7000 * x);
  folder.WriteAnData({{"Mort", mort + "\n"}, {"Scale", kScale}, {"AQXMod", kAqx}, {"MortAdj", kMortAdj},
                      {"Param", "AnnuityCharge = 0, 0, 0, 0, 0, 0\n"}});
  CANDataTestAccess::Forget();
  Cx().data = std::make_unique<CANData>(folder.path());
  SetLife(0, 1905, 1, 15);  // 117 at the premium date
  Build();
  EXPECT_EQ(Cx().caseRates.tableLength, 121);
  const LifeColumns& c = *Cx().lifeColumns[0];
  EXPECT_DOUBLE_EQ(c.rate[5], 1.0);  // age 121 is the table's last
  EXPECT_DOUBLE_EQ(c.survivorsByYear[6], 0.0);
  EXPECT_DOUBLE_EQ(c.survivors[5 * 12 + 1], 0.0);
}
