// The rate routines: interest tables and rates, the loaders over the product data and the rates of the day.
#include <cstring>

#include "ANFixture.h"
#include "CANData.h"
#include "sharedcore/DataFileReader.h"

namespace {

// Tables rise by 0.00025 from 0.01 at table 1: table 41 is 0.01 + 40 * 0.00025 = 0.02, and table 0
// falls one step below, at 0.00975. 32767 is outside the scale and comes back as the number
// itself, not as a rate.
TEST(GANRateCalcTables, InterestRateOfATable) {
  const std::pair<int, double> cases[] = {{1, 0.01}, {41, 0.02}, {161, 0.05}, {0, 0.00975}, {32767, 32767.0}};
  for (const auto& [table, rate] : cases) EXPECT_DOUBLE_EQ(GANRateCalc::CalcInterestRate(table), rate) << table;
}

TEST(GANRateCalcTables, TableOfARate) {
  const std::pair<double, int> cases[] = {{0.02, 41},           {0.020125, 32767}, {0.01, 1},      {0.00975, 0},
                                          {0.05, 161},          {0.0501, 32767},   {0.05 + 1e-12, 161},
                                          {0.05 - 1e-12, 161},  {-1.0, -4039},     {1e300, 32767}};
  for (const auto& [rate, table] : cases) EXPECT_EQ(GANRateCalc::CalcContractTableNumber(rate), table) << rate;
  // Guards the tolerance: the rate of a table carries rounding error, and must still lead back to
  // the same table.
  for (int table = 1; table < 400; ++table)
    EXPECT_EQ(GANRateCalc::CalcContractTableNumber(GANRateCalc::CalcInterestRate(table)), table);
}

class GANRateCalcTest : public ANFolder {
 protected:
  GANDocument* New(int product) {
    GANDocument* doc = Doc();
    EXPECT_TRUE(doc->CreateProposalRec(product));
    doc->PokeInt(allsym::ProductType, product);
    return doc;
  }
};

TEST_F(GANRateCalcTest, AnnuityChargeByFrequencyAndPolicyFees) {
  // A product whose NRG and RGI annuity charge is the pair (1, 12).
  const std::string rates = path_ + "/rates";
  std::filesystem::create_directories(rates);
  CDataFileWriter w;
  // The rows are numbered so that a fee tells its place: product 9 reads the second row, 21 to 36.
  w.AddText("PolicyFee", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36\n"
                         "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n");
  // The pair is the third and fourth number of AnnuityCharge; product 9 likewise takes the third
  // ExpenseMargin, 0.3.
  w.AddText("Param", "AnnuityCharge = 0, 0, 1.0, 12.0, 0, 0\nExpenseMargin = 0.1, 0.2, 0.3, 0.4, 0.5\n");
  w.Write(rates + "/AN.dat");
  NAN::CANData data(rates + "/");
  GANDocument* doc = New(9);
  GANRateCalc calc(&data);
  calc.LoadNewPolicyFees(9, doc);
  // The charge is the first number of the pair plus the second spread over the payments of a year:
  // monthly 1 + 12 / 12 = 2, quarterly 1 + 12 / 4 = 4, half-yearly 1 + 12 / 2 = 7, yearly 1 + 12 =
  // 13. Frequencies outside 1 to 4 cost 0.
  const double charges[] = {2.0, 4.0, 7.0, 13.0};
  for (int f = 1; f <= 4; ++f) EXPECT_DOUBLE_EQ(calc.AnnuityCharge(f), charges[f - 1]) << f;
  EXPECT_DOUBLE_EQ(calc.AnnuityCharge(0), 0.0);
  EXPECT_DOUBLE_EQ(calc.AnnuityCharge(5), 0.0);
  EXPECT_DOUBLE_EQ(calc.m_dPolicyFees[0], 21.0);
  EXPECT_DOUBLE_EQ(calc.m_dPolicyFees[15], 36.0);
  EXPECT_DOUBLE_EQ(calc.m_dExpenseMargin, 0.3);
  EXPECT_EQ(calc.m_iContractTableNumber, 0);
}

// The plan changes the rates of product 8 alone among these cases: plans 2 and 3 take rates 7 to
// 9, plan 1 takes 1, 3 and 5, and product 9 stays with 1, 3 and 5 even on plan 3. The LTC table
// goes by the product, whatever the plan.
TEST_F(GANRateCalcTest, NextRatesOfTheDayByProductAndSource) {
  struct Case {
    int product, plan;
    int next[3];
    int ltc;
  } cases[] = {{11, 1, {allsym::NextInterestRate2, allsym::NextInterestRate4, allsym::NextInterestRate6}, allsym::LTCTable4},
               {8, 3, {allsym::NextInterestRate7, allsym::NextInterestRate8, allsym::NextInterestRate9}, allsym::LTCTable1},
               {8, 2, {allsym::NextInterestRate7, allsym::NextInterestRate8, allsym::NextInterestRate9}, allsym::LTCTable1},
               {9, 3, {allsym::NextInterestRate1, allsym::NextInterestRate3, allsym::NextInterestRate5}, allsym::LTCTable2},
               {8, 1, {allsym::NextInterestRate1, allsym::NextInterestRate3, allsym::NextInterestRate5}, allsym::LTCTable1}};
  int k = 0;
  // Rate n becomes n hundredths, so no two fields hold the same value and a mix-up shows: product
  // 11 must load 0.02, 0.04 and 0.06.
  for (int id : {allsym::NextInterestRate1, allsym::NextInterestRate2, allsym::NextInterestRate3, allsym::NextInterestRate4, allsym::NextInterestRate5,
                 allsym::NextInterestRate6, allsym::NextInterestRate7, allsym::NextInterestRate8, allsym::NextInterestRate9})
    Control()->PokeDouble(id, 0.01 * ++k);
  Control()->PokeInt(allsym::LTCTable1, 86);
  Control()->PokeInt(allsym::LTCTable2, 87);
  Control()->PokeInt(allsym::LTCTable4, 89);
  for (const Case& c : cases) {
    GANDocument* doc = New(c.product);
    // The plan has to be in the document before LoadRates, which chooses the rates by it.
    doc->PokeInt(ansym::Plan, c.plan);
    GANRateCalc* calc = doc->GetRateRoutines();
    calc->LoadRates(c.product, 0, doc);
    for (int r = 0; r < 3; ++r) EXPECT_DOUBLE_EQ(calc->m_dNextInterestRates[r], Control()->PeekDouble(c.next[r])) << c.product;
    EXPECT_EQ(calc->m_iLtcTableNumber, Control()->PeekInt(c.ltc)) << c.product << " " << c.plan;
  }
}

TEST_F(GANRateCalcTest, TermCertainCommissionFollowsTheTermInMonths) {
  NAN::CANData data(std::string(PLN_SAMPLE_BUILD) + "/rates/");
  GANDocument* doc = New(9);
  doc->PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::TermCertain);
  doc->PokeJulian(ansym::PremiumDate, Date(2026, 3, 10));
  doc->PokeJulian(ansym::AnnuityCommDate, Date(2026, 3, 10));
  doc->PokeInt(ansym::Frequency, antc::ANFREQUENCIES::Monthly);
  doc->PokeInt(ansym::GuarPeriodYears1, 10);
  // Ten years and four months of monthly payments are 124 payments; the last falls 123 months
  // after the first, and that is the term the commission is looked up with.
  doc->PokeInt(ansym::GuarPeriodMonths1, 4);
  double rows[4][5], bands[4][5];
  struct Case {
    bool lumpSumsOnly;
    int term;
  } cases[] = {{false, 123}, {true, 1}};  // the last payment 10 years 3 months on; no lump sum: no end, term 1
  for (const Case& c : cases) {
    doc->PokeInt(ansym::LumpSumsOnly, c.lumpSumsOnly);
    GANRateCalc* calc = doc->GetRateRoutines();
    calc->LoadRates(9, 0, doc);
    data.GetCommission(NAN::NRG, false, true, true, c.term, rows, bands);
    // The bytes are compared, without tolerance: the document's commissions must be the very
    // numbers the product data gives for this term.
    EXPECT_EQ(std::memcmp(rows, calc->m_dCommissions, sizeof rows), 0) << c.term;
    // The rows for term 2 must differ, or the match above would prove nothing about the term.
    data.GetCommission(NAN::NRG, false, true, true, 2, rows, bands);
    EXPECT_NE(std::memcmp(rows, calc->m_dCommissions, sizeof rows), 0) << c.term;
  }
  EXPECT_EQ(doc->PeekInt(ansym::GuarResultYears1), 10);
  EXPECT_EQ(doc->PeekInt(ansym::GuarResultMonths1), 4);
}

TEST_F(GANRateCalcTest, SampleRatesFillTheWholeBlock) {
  GANDocument* doc = New(8);
  // LoadRates is not called here: creating the proposal is enough to have the block filled.
  GANRateCalc* calc = doc->GetRateRoutines();
  EXPECT_GT(calc->m_dPolicyFees[0], 0.0);
  for (int k = 0; k < 5; ++k) {
    EXPECT_GT(calc->m_dPerformanceRates[k], 0.0) << k;
    EXPECT_GT(calc->m_dPerformanceAIRs[k], 0.0) << k;
    double row = 0.0;
    for (double a : calc->m_dPerformanceAllocation[k]) row += a;
    EXPECT_NEAR(row, 1.0, 1e-9) << k;
  }
  for (double m : calc->m_dPensionPlanMultipliers) EXPECT_GT(m, 0.0);
  for (double r : calc->m_dShortTermRates) EXPECT_GT(r, 0.0);
}
}  // namespace

namespace {

// The product data's failure reaches the caller of the document's operation as its own text.
TEST_F(GANRateCalcTest, AMissingProductDataFailsWithItsOwnText) {
  std::filesystem::create_directories(path_ + "/empty");
  // The temporary stream closes at the end of this statement, so Init reads a complete file that
  // points the rates at an empty directory.
  std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nRATES=" << path_ << "/empty/\nDATAPATH=" << path_ << "/data/\n";
  CAppConfig::Init("");
  GANDocument doc(nullptr, Session());
  // The document is constructed outside the try: the failure has to come from creating the
  // proposal. It is thrown as plain text, so a handler for std::exception would not catch it.
  try {
    doc.CreateProposalRec(9);
    ADD_FAILURE() << "no exception";
  } catch (const char* text) {
    EXPECT_NE(std::string(text).find("CANData::"), std::string::npos) << text;
  }
}
}  // namespace
