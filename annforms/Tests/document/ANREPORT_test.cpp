// The report variables: the commission on the premium by its kind, the guarantee's end and last payment, the
// integration end dates, the solve of a structured settlement.
#include "ANFixture.h"

namespace {

class ANReport : public ANFolder {
 protected:
  // With a guarantee of 10 years in its first column.
  GANDocument* Quote() {
    GANDocument* doc = MonthlyQuote();
    doc->PokeInt(ansym::GuarResultYears1, 10);
    doc->PokeInt(ansym::GuarResultMonths1, 0);
    return doc;
  }
};

TEST_F(ANReport, CommissionOnThePremiumByItsKind) {
  GANDocument* doc = Quote();
  doc->PokeInt(ansym::PremiumAmtType, antc::ANAMOUNTKINDS::Entered);
  doc->PokeDouble(ansym::PremiumAmt, 100000.0);
  doc->DoReportVariables();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::CommissionAmt), doc->CalculateCommission(100000.0));
  EXPECT_GT(doc->PeekDouble(ansym::CommissionAmt), 0.0);
  doc->PokeInt(ansym::PremiumAmtType, 1);
  doc->DoReportVariables();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::CommissionAmt), 0.0);
  EXPECT_EQ(doc->PeekInt(ansym::SolveKind), antc::ANSOLVEKINDS::AnnuityAmount);
}

TEST_F(ANReport, GuaranteeAndIntegrationDates) {
  GANDocument* doc = Quote();
  doc->PokeInt(ansym::CqppAge, 65);
  doc->PokeDouble(ansym::CqppAmt, 0.0);
  doc->PokeInt(ansym::OasAge, 65);
  doc->PokeDouble(ansym::OasAmt, 700.0);
  doc->DoReportVariables();
  EXPECT_EQ(doc->PeekJulian(ansym::GuaranteeEndDate), Date(2036, 1, 31));
  EXPECT_EQ(doc->PeekJulian(ansym::LastGuaranteedPayment), Date(2035, 12, 31));
  EXPECT_EQ(doc->PeekJulian(ansym::CqppEndDate), TJulian::NoDate);
  // The day of the commencement, the prime's birth month, the year he is 65.
  EXPECT_EQ(doc->PeekJulian(ansym::OasEndDate), Date(2026, 6, 30));
}

// A structured settlement whose two sets of lives each solve an income reports the second one's frequency.
TEST_F(ANReport, TheLastSolvedIncomeGivesTheFrequency) {
  GANDocument* doc = NewProposal(11);
  GANRec* rec = doc->GetAN();
  DMemRecSet* lives = rec->GetLives();
  lives->Zap();
  for (int frequency : {antc::ANFREQUENCIES::Quarterly, antc::ANFREQUENCIES::Yearly}) {
    lives->Append();
    rec->SetupLifeDefaults(*lives);
    DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
    incomes.Append();
    rec->SetupAnnuityIncomeDefaults(incomes, *lives);
    incomes.PokeInt(ansym::AnnuityAmtKind, antc::ANAMOUNTKINDS::SolveFor);
    incomes.PokeInt(ansym::Frequency, frequency);
    incomes.Flush();
    GANRec::WriteSet(*lives, ansym::IncomeRows, incomes);
    lives->Flush();
  }
  doc->PokeInt(ansym::PremiumAmtType, antc::ANAMOUNTKINDS::Entered);
  doc->DoReportVariables();
  EXPECT_EQ(doc->PeekInt(ansym::SolveKind), antc::ANSOLVEKINDS::AnnuityAmount);
  EXPECT_EQ(doc->PeekInt(ansym::ReportFrequency), antc::ANFREQUENCIES::Yearly);
}

}  // namespace
