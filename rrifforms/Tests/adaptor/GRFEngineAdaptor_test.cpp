// The engine adaptor: conversions, the field map, row selection, the three runs and the report sets.
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "FileNames.h"
#include "GRFEngineAdaptor.h"
#include "RFFixture.h"
#include "Vector.h"
#include "rftc.h"
#include "rrifcalc.h"

namespace {

using Adaptor = RFFolder;

// A fund with an initial term of some years, renewed every five years.
void AddTermFund(GRFRec* rec, int type, double amount, double rate, int years) {
  // One rate serves as both the initial and the subsequent rate, so a fund's renewal earns what
  // its first term did.
  AddFund(rec, type, amount, rate, rate);
  DRecSet* funds = rec->GetFunds();
  // The terms belong to the record AddFund has just appended and flushed, so the set is put on its
  // last record before they are poked; on another record they would change an earlier fund.
  funds->GoBottom();
  funds->PokeInt(rfsym::InitialTermKind, 1);
  funds->PokeInt(rfsym::InitialTermInYears, years);
  funds->PokeInt(rfsym::RenewalTermKind, 1);
  funds->PokeInt(rfsym::RenewalTermInYears, 5);
  funds->Flush();
}

// A term RRIF of two funds (a five-year deposit and a daily-interest account for two years), a monthly minimum
// income.
GRFDocument& TermRRIF(GRFDocument& doc) {
  // The codes poked here are the document's own, and the engine's may differ:
  // TheFieldMapFillsTheProjectionInput expects source of funds 2 to arrive as 1, and province 10
  // as the Quebec legislation.
  doc.PokeInt(rfsym::Product, 1);
  doc.PokeInt(rfsym::Jurisdiction, 0);
  doc.PokeInt(rfsym::SourceOfFunds, 2);
  doc.PokeInt(rfsym::ProvinceOfResidence, 10);
  // DateToJulian takes day, month, year. With the fixture's clock on 16 March 2026 this owner is
  // 71.
  doc.PokeJulian(rfsym::OwnersBirthDate, TJulian(DateToJulian(1, 1, 1955)));
  // Equals the sum of the two funds appended below, 60,000 + 40,000.
  doc.PokeDouble(rfsym::AmountInvested, 100000.0);
  doc.PokeDouble(rfsym::ClientsTaxRate, 0.3);
  GRFRec* rec = doc.GetRF();
  AddTermFund(rec, 1, 60000.0, 0.0385, 5);
  AddTermFund(rec, 4, 40000.0, 0.015, 2);
  DRecSet* incomes = rec->GetIncomeDetails();
  incomes->Append();
  incomes->PokeInt(rfsym::PaymentFrequency, 0);
  incomes->PokeInt(rfsym::IncomeType, 1);
  incomes->PokeInt(rfsym::WithdrawalOrder, 1);
  // A first payment in December leaves room for one monthly payment in 2026, so tests that need a
  // full year's income look past row 0.
  incomes->PokeJulian(rfsym::FirstPaymentDate, TJulian(DateToJulian(1, 12, 2026)));
  incomes->Flush();
  return doc;
}

// Reads one element of a set's column, counted from 0. The column must have been written: with
// eight funds, for example, the Fund1 vector is null and only Total can be read.
double At(DDataManager* set, int symbol, int i) { return VecLLGetValI(set->PeekVector(symbol), i); }

}  // namespace

// For 40 rows: 0 to 14, then 15, 20, 25 and 30, then 35 to 39, which makes 24. Row 35 is both a
// fifth row and one of the last five, yet is listed once. With 20 rows the first fifteen and the
// last five just meet, and with 16 they overlap, so every row appears once in both cases.
TEST(Rows, TheFirstFifteenEveryFifthAndTheLastFive) {
  const std::vector<int> forty = GRFEngineAdaptor::SelectRows(40);
  const std::vector<int> want = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 25, 30, 35, 36, 37, 38, 39};
  EXPECT_EQ(forty, want);
  EXPECT_EQ(GRFEngineAdaptor::SelectRows(20).size(), 20u);
  EXPECT_EQ(GRFEngineAdaptor::SelectRows(16).size(), 16u);
  EXPECT_TRUE(GRFEngineAdaptor::SelectRows(0).empty());
}

TEST_F(Adaptor, TheFieldMapFillsTheProjectionInput) {
  GRFDocument& doc = TermRRIF(NewProposal());
  doc.PokeString(rfsym::ProposalTitle, "Marc Tremblay");
  GRFEngineAdaptor adaptor(&doc, CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES));
  // Only the mapping from document to engine input runs here; no projection is needed to check the
  // fields.
  ASSERT_TRUE(adaptor.DoPreCalcProcessing());
  const NRRIF::CRRIF& in = adaptor.GetInput();
  EXPECT_EQ(in.ownerName, "Marc Tremblay");
  EXPECT_EQ(in.ownerDOB.GetYear(), 1955);
  EXPECT_FALSE(in.isExistingPolicy);
  // A new plan has no contract date of its own, so the input carries 1 January 2000; the spouse's
  // birth date below, never poked, gets the same default. AnExistingPlanSetsTheIndicators shows a
  // real date replacing it.
  EXPECT_EQ(in.contractDate, CJulian29(2000, 1, 1));
  EXPECT_EQ(in.product, 1);
  EXPECT_EQ(in.plan, NRRIF::EPlan_RRIF);
  EXPECT_EQ(in.fundSource, 1);
  EXPECT_EQ(in.frequency, NRRIF::EFreq_Monthly);
  EXPECT_EQ(in.taxLegislation, NRRIF::ELeg_QC);
  EXPECT_EQ(in.firstPaymentDate, CJulian29(2026, 12, 1));
  EXPECT_EQ(in.spouseDOB, CJulian29(2000, 1, 1));
  ASSERT_EQ(in.funds.size(), 2u);
  // The clock's day, 16 March 2026, plus the initial term of five years.
  EXPECT_EQ(in.funds[0].initialMaturity, CJulian29(2031, 3, 16));
  EXPECT_EQ(in.funds[0].termYears, 5);  // a term deposit keeps its renewal term
  EXPECT_TRUE(in.funds[1].isDIA);
  EXPECT_EQ(in.funds[1].termYears, 99);  // the daily-interest account renews for 99 years
  EXPECT_DOUBLE_EQ(in.funds[0].initialValue, 60000.0);
  EXPECT_EQ(in.funds[1].depletionOrder, 1);  // the plan data's fixed order: the daily-interest account first
  // A second pass starts from an empty plan: the funds are not appended again.
  ASSERT_TRUE(adaptor.DoPreCalcProcessing());
  EXPECT_EQ(adaptor.GetInput().funds.size(), 2u);
}

TEST_F(Adaptor, ACalculationWritesTheReportSetsAndASecondGivesTheSame) {
  GRFDocument& doc = TermRRIF(NewProposal());
  ASSERT_TRUE(doc.Calculate());
  GRFRec* rec = doc.GetRF();
  DDataManager* base = doc.PeekDataManager(rfsym::TableOfValues);
  // The document's symbol and the record's getter lead to the same object. The test relies on this
  // object surviving a second calculation, since it reads base again afterwards without fetching
  // it anew.
  ASSERT_EQ(base, rec->GetRF_TableOfValuesClientSelectedReports());
  const int rows = base->PeekInt(rfsym::RowsWritten);
  EXPECT_GT(rows, 15);
  EXPECT_DOUBLE_EQ(At(base, rfsym::Year, 0), 2026);
  EXPECT_GT(At(base, rfsym::Minimum, 1), 0.0);
  DDataManager* minus = doc.PeekDataManager(rfsym::TableOfValuesAtOnePointLess);
  DDataManager* plus = doc.PeekDataManager(rfsym::TableOfValuesAtOnePointMore);
  ASSERT_NE(minus, nullptr);
  ASSERT_NE(plus, nullptr);
  // The runs at lower and higher rates are compared a few rows in, where the difference in
  // interest has had time to build up.
  EXPECT_LT(At(minus, rfsym::ValueAfterPayment, 5), At(base, rfsym::ValueAfterPayment, 5));
  EXPECT_GT(At(plus, rfsym::ValueAfterPayment, 5), At(base, rfsym::ValueAfterPayment, 5));
  DDataManager* funds = doc.PeekDataManager(rfsym::FundValuesAtDecember31);
  // One flag for each fund column: two funds switch on the first two and leave the third off.
  EXPECT_EQ(funds->PeekInt(rfsym::Column19959Shown), 1);
  EXPECT_EQ(funds->PeekInt(rfsym::Column19960Shown), 1);
  EXPECT_EQ(funds->PeekInt(rfsym::Column19961Shown), 0);
  EXPECT_NEAR(At(funds, rfsym::Fund1, 0) + At(funds, rfsym::Fund2, 0), At(funds, rfsym::Total, 0), 1e-6);
  DDataManager* variables = doc.PeekDataManager(rfsym::ReportVariables);
  EXPECT_EQ(variables->PeekInt(rfsym::TermProduct), 1);
  EXPECT_EQ(doc.PeekDataManager(rfsym::ReportIndicators)->PeekInt(rfsym::ExistingPlan_19967), 0);
  // The maturity table: at the account's maturity the deposit, which does not renew then, shows -1.
  DRecSet* maturities = rec->GetRF_TOVMaturityValuesForEachFund();
  // Stops the test on an empty table, as the reads after GoTop need a current record.
  ASSERT_GT(maturities->GetRecordCount(), 0);
  maturities->GoTop();
  // The first maturity is the two-year account's, 16 March 2026 plus two years; the five-year
  // deposit matures only in 2031.
  EXPECT_EQ(maturities->PeekLong(rfsym::MaturityDate), DateToJulian(16, 3, 2028));
  EXPECT_DOUBLE_EQ(maturities->PeekDouble(rfsym::Fund1_19978), -1.0);
  EXPECT_GT(maturities->PeekDouble(rfsym::Fund2_19979), 0.0);
  // The -1 is a marker and not an amount: the total equals the second fund alone, so the marker
  // must stay out of the sum.
  EXPECT_DOUBLE_EQ(maturities->PeekDouble(rfsym::Total_19985), maturities->PeekDouble(rfsym::Fund2_19979));
  // Kept as a plain number because the next Calculate writes its results into the same set.
  const double first = At(base, rfsym::ValueAfterPayment, rows - 1);
  ASSERT_TRUE(doc.Calculate());
  EXPECT_EQ(base->PeekInt(rfsym::RowsWritten), rows);
  EXPECT_DOUBLE_EQ(At(base, rfsym::ValueAfterPayment, rows - 1), first);
}

TEST_F(Adaptor, EightFundsShowOnlyTheTotals) {
  GRFDocument& doc = TermRRIF(NewProposal());
  // Six more funds join the two of TermRRIF, which makes eight.
  for (int i = 0; i < 6; ++i) AddTermFund(doc.GetRF(), 1, 1000.0, 0.03, 3);
  ASSERT_TRUE(doc.Calculate());
  DDataManager* funds = doc.PeekDataManager(rfsym::FundValuesAtDecember31);
  // The first, fourth and seventh flags stand for the row of fund columns.
  for (int flag : {rfsym::Column19959Shown, rfsym::Column19962Shown, rfsym::Column19965Shown})
    EXPECT_EQ(funds->PeekInt(flag), 0);
  EXPECT_EQ(funds->PeekVector(rfsym::Fund1), nullptr);
  EXPECT_GT(At(funds, rfsym::Total, 0), 0.0);
}

TEST_F(Adaptor, AFailingRunEmptiesTheReportSetsAndSaysWhy) {
  GRFDocument& doc = TermRRIF(NewProposal());
  // A good run first fills the report sets, so the zero record counts below show that the failing
  // run emptied them.
  ASSERT_TRUE(doc.Calculate());
  // This source has no engine equivalent here, so the conversion throws its message as a plain C
  // string, the type caught below.
  doc.PokeInt(rfsym::SourceOfFunds, 3);
  try {
    doc.Calculate();
    // Reached only if Calculate returns, which would otherwise let the test pass without any
    // exception.
    ADD_FAILURE() << "calculated";
  } catch (const char* text) {
    EXPECT_STREQ(text, "Failed to convert fund source");
  }
  EXPECT_EQ(doc.GetRF()->GetRF_TableOfValuesClientSelectedReports()->GetRecordCount(), 0);
  EXPECT_EQ(doc.GetRF()->GetRF_VariablesForReportsReports()->GetRecordCount(), 0);
  EXPECT_NE(Log().find("Caught exception (Failed to convert fund source)"), std::string::npos);
}

TEST_F(Adaptor, AnUnattendedRunWritesTheQualityFilesUnderAPlainName) {
  GRFDocument& doc = TermRRIF(NewProposal());
  // The name holds a folder step, a colon and a space, so it can't serve as a file name as it
  // stands; PlainFileName gives the name the files are expected under.
  doc.PokeString(rfsym::ProposalName, "../Tremblay: RRIF");
  Control()->PokeInt(allsym::UnattendedMode, 1);
  ASSERT_TRUE(doc.Calculate());
  const std::string qa = path_ + "/data/qa/";
  const std::string name = pln::PlainFileName("../Tremblay: RRIF");
  EXPECT_TRUE(std::filesystem::is_regular_file(qa + name + ".xml")) << name;
  EXPECT_TRUE(std::filesystem::is_regular_file(qa + name + ".csv"));
  // The plan written, projected by rrifrun at shift 0, gives the adaptor's CSV byte for byte, and its yearly
  // values are those of the table of values.
  const std::string again = path_ + "/again.csv";
  // The single quotes keep each path one argument for the shell even if the name contains spaces.
  const std::string command = std::string(PLN_RRIFRUN) + " '" + qa + name + ".xml' '" + again + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto read = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string written = read(qa + name + ".csv");
  // Two unreadable files would both read as empty strings and compare equal, so the content is
  // checked first.
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(read(again), written);
  std::string doctored = written;
  // Flipping the lowest bit of one middle byte always changes it, which shows that the comparison
  // notices a single differing byte.
  doctored[doctored.size() / 2] ^= 1;
  EXPECT_NE(read(again), doctored);
}

TEST_F(Adaptor, AFundEmptiedBeforeItsFirstRenewalIsReported) {
  GRFDocument& doc = NewProposal();
  doc.PokeInt(rfsym::Product, 1);
  doc.PokeInt(rfsym::Jurisdiction, 0);
  doc.PokeInt(rfsym::SourceOfFunds, 2);
  doc.PokeInt(rfsym::ProvinceOfResidence, 10);
  doc.PokeJulian(rfsym::OwnersBirthDate, TJulian(DateToJulian(1, 1, 1955)));
  doc.PokeDouble(rfsym::AmountInvested, 55000.0);
  GRFRec* rec = doc.GetRF();
  AddTermFund(rec, 9, 50000.0, 0.03, 5);
  AddTermFund(rec, 1, 5000.0, 0.03, 5);  // first in the plan's fixed order, it pays first
  DRecSet* incomes = rec->GetIncomeDetails();
  incomes->Append();
  incomes->PokeInt(rfsym::PaymentFrequency, 0);
  incomes->PokeInt(rfsym::IncomeType, 5);
  // At 1,000 a month the 5,000 deposit lasts roughly five payments, far short of its five-year
  // term, while the 50,000 fund carries on.
  incomes->PokeDouble(rfsym::FirstIncomeAmount, 1000.0);
  incomes->PokeInt(rfsym::WithdrawalOrder, 1);
  incomes->PokeJulian(rfsym::FirstPaymentDate, TJulian(DateToJulian(1, 4, 2026)));
  incomes->Flush();
  ASSERT_TRUE(doc.Calculate());
  EXPECT_EQ(doc.PeekDataManager(rfsym::ReportIndicators)->PeekInt(rfsym::EarlyDepletionFound), 1);
  DDataManager* variables = doc.PeekDataManager(rfsym::ReportVariables);
  // The deposit, paid first, is the first fund of the events and is emptied before its first renewal ends.
  EXPECT_EQ(variables->PeekInt(rfsym::FundDepletedEarly), 1);
  const LONG when = variables->PeekLong(rfsym::DateOfTheEarlyDepletion);
  EXPECT_GT(when, DateToJulian(1, 4, 2026));
  // The upper bound is the end of the first renewal: 2026 plus the initial five years plus five
  // more.
  EXPECT_LT(when, DateToJulian(16, 3, 2036));
}

TEST_F(Adaptor, NoFundEmptiedEarlyLeavesTheScanAtItsStart) {
  GRFDocument& doc = TermRRIF(NewProposal());
  ASSERT_TRUE(doc.Calculate());
  EXPECT_EQ(doc.PeekDataManager(rfsym::ReportIndicators)->PeekInt(rfsym::EarlyDepletionFound), 0);
  EXPECT_EQ(doc.PeekDataManager(rfsym::ReportVariables)->PeekInt(rfsym::FundDepletedEarly), 0);
  // With nothing found the date keeps this starting value, so it has a meaning only when
  // EarlyDepletionFound is 1.
  EXPECT_EQ(doc.PeekDataManager(rfsym::ReportVariables)->PeekLong(rfsym::DateOfTheEarlyDepletion),
            DateToJulian(1, 1, 2000));
}

TEST_F(Adaptor, UnderThePensionActTheSourceOfFundsIsShownByItsEngineCode) {
  struct Case {
    int jurisdiction, source, shown;
  };
  // Only sources 4 and 6 under jurisdiction 11 are recoded, to 100 and 101. Source 5 there, and
  // source 4 under jurisdiction 7, come through unchanged.
  for (const Case c : {Case{11, 4, 100}, Case{11, 6, 101}, Case{11, 5, 5}, Case{7, 4, 4}}) {
    // NewProposal destroys the previous document, so each case starts from fresh values and the
    // reference must be taken again in every pass.
    GRFDocument& doc = TermRRIF(NewProposal());
    doc.PokeInt(rfsym::Product, 4);
    doc.PokeInt(rfsym::Jurisdiction, c.jurisdiction);
    doc.PokeInt(rfsym::SourceOfFunds, c.source);
    doc.PokeJulian(rfsym::OwnersBirthDate, TJulian(DateToJulian(1, 1, 1964)));
    doc.PokeDouble(rfsym::CANSIMRate, 0.035);
    ASSERT_TRUE(doc.Calculate()) << c.jurisdiction;
    DDataManager* variables = doc.PeekDataManager(rfsym::ReportVariables);
    EXPECT_EQ(variables->PeekInt(rfsym::SourceOfFunds_19946), c.shown) << c.jurisdiction << " " << c.source;
    EXPECT_EQ(variables->PeekInt(rfsym::Jurisdiction_19945), c.jurisdiction);
    EXPECT_EQ(variables->PeekInt(rfsym::CANSIMUsed), 1);  // a LIF's maximum follows a CANSIM rule
  }
}

TEST_F(Adaptor, AnExistingPlanSetsTheIndicators) {
  GRFDocument& doc = TermRRIF(NewProposal());
  doc.PokeInt(rfsym::Product, 7);
  doc.PokeInt(rfsym::Jurisdiction, 7);
  doc.PokeInt(rfsym::ExistingPlan, 1);
  doc.PokeInt(rfsym::SourceOfFunds, 10);
  doc.PokeJulian(rfsym::OwnersBirthDate, TJulian(DateToJulian(1, 1, 1964)));
  doc.PokeJulian(rfsym::DateOfTheExistingPlan, TJulian(DateToJulian(1, 6, 2024)));
  doc.PokeDouble(rfsym::CANSIMRate, 0.035);
  ASSERT_TRUE(doc.Calculate());
  DDataManager* indicators = doc.PeekDataManager(rfsym::ReportIndicators);
  EXPECT_EQ(indicators->PeekInt(rfsym::ExistingPlanPaidOut), 2);
  EXPECT_EQ(indicators->PeekInt(rfsym::ExistingPlan_19967), 1);
  EXPECT_EQ(indicators->PeekInt(rfsym::ExistingLRIF), 1);
  EXPECT_EQ(indicators->PeekInt(rfsym::MaximumOfTheYearsStatement), 2);
  EXPECT_EQ(indicators->PeekInt(rfsym::InvestmentIncomeOfTheYear_19973), 1);
  // The engine's input can still be read after the run, and its contract date is now the existing
  // plan's, 1 June 2024.
  EXPECT_EQ(doc.GetRFEngine()->GetInput().contractDate, CJulian29(2024, 6, 1));
}

// Client-designed shares of 60 % and 40 %: each year's payments come 60/40 from the two funds while both hold
// money; the shares travel to the projection as the funds' fractions. Each of the twelve monthly payments is split
// to the cent, so a year's part may stand up to a cent a payment from its share of the year's total.
TEST_F(Adaptor, ClientDesignedSharesSplitEveryYearsPaymentsByTheirShares) {
  GRFDocument& doc = TermRRIF(NewProposal());
  doc.PokeInt(rfsym::Product, 2);
  GRFRec* rec = doc.GetRF();
  DRecSet* funds = rec->GetFunds();
  const double shares[] = {0.6, 0.4};
  int k = 0;
  for (bool more = funds->GoTop(); more && funds->Valid(); more = funds->Skip(1)) {
    // The shares go to the funds in record order. The array has two entries, so the set must hold
    // exactly the two funds of TermRRIF.
    funds->PokeDouble(rfsym::ClientDesignedWithdrawalShare, shares[k++]);
    funds->Flush();
  }
  DRecSet* incomes = rec->GetIncomeDetails();
  incomes->GoTop();
  // Replaces the withdrawal order TermRRIF set, so that the payments follow the shares poked
  // above.
  incomes->PokeInt(rfsym::WithdrawalOrder, rftc::RFWITHDRAWALORDERS::ClientDesigned);
  incomes->Flush();
  ASSERT_TRUE(doc.Calculate());
  DDataManager* paid = doc.PeekDataManager(rfsym::FundWithdrawalsOfTheYear);
  ASSERT_NE(paid, nullptr);
  DDataManager* values = doc.PeekDataManager(rfsym::FundValuesAtDecember31);
  const int rows = doc.PeekDataManager(rfsym::TableOfValues)->PeekInt(rfsym::RowsWritten);
  int split = 0;
  // The loop ends at the first row where either fund closes the year empty, since from then on one
  // fund alone has to pay and the 60/40 split can't hold.
  for (int i = 0; i < rows && At(values, rfsym::Fund1, i) > 0.0 && At(values, rfsym::Fund2, i) > 0.0; ++i) {
    const double total = At(paid, rfsym::Total, i);
    if (total <= 0.0) continue;
    EXPECT_NEAR(At(paid, rfsym::Fund1, i), 0.6 * total, 0.12) << i;
    EXPECT_NEAR(At(paid, rfsym::Fund2, i), 0.4 * total, 0.12) << i;
    ++split;
  }
  // Without this count the test would pass even if the loop ended at once and compared nothing.
  EXPECT_GE(split, 10);
}
