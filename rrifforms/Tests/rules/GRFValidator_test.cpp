// The validator: the codes each field accepts by the proposal, the fields never offered, a locked proposal.
#include "GRFValidator.h"
#include "RFFixture.h"

namespace {

class Validator : public RFFolder, public IRFValidatorView {
 protected:
  GRFDocument* GetRFDocument() override { return doc_.get(); }
  // The codes of 0 to 13 the field accepts, as a text ("1 2 4").
  std::string Accepted(GRFValidator& v, int field) {
    DContext context(doc_.get(), field);
    std::string out;
    for (int code = 0; code <= 13; ++code)
      if (v.IsTypecodeValid(context, code)) out += (out.empty() ? "" : " ") + std::to_string(code);
    return out;
  }
};

}  // namespace

TEST_F(Validator, EachCodedFieldAcceptsTheCodesOfTheProposal) {
  struct Case {
    int field, product, jurisdiction, existing;
    const char* accepted;
  };
  const Case cases[] = {
      {rfsym::Product, 1, 0, 0, "1 2 4 5 7 8 10 11"},  // the mutual-fund products are refused
      {rfsym::TypeOfFund, 5, 1, 0, "0 2 3 5 6 7 8 9 10 11 12 13"},
      {rfsym::TypeOfFund, 4, 1, 0, "1 4"},
      {rfsym::TypeOfFund, 3, 0, 0, ""},
      {rfsym::Jurisdiction, 1, 0, 0, "0"},
      {rfsym::Jurisdiction, 11, 10, 0, "10"},
      {rfsym::Jurisdiction, 7, 7, 0, "5 7"},
      {rfsym::Jurisdiction, 4, 1, 0, "1 2 3 4 5 6 7 9 10 11"},
      {rfsym::SourceOfFunds, 4, 12, 0, ""},           // a new LIF in jurisdiction 12: none
      {rfsym::SourceOfFunds, 4, 1, 0, "4 5 6 7 10"},  // in jurisdiction 1 also 10
      {rfsym::SourceOfFunds, 4, 3, 1, "4"},
      {rfsym::SourceOfFunds, 8, 5, 0, "4 5 6 7 10"},
      {rfsym::SourceOfFunds, 7, 2, 0, "4 5 6 7 10 11"},
      {rfsym::SourceOfFunds, 10, 10, 1, "11"},
      {rfsym::SourceOfFunds, 1, 0, 0, "1 2"},
      {rfsym::IncomeType, 1, 0, 0, "0 1 2 3 4 5 6 7 9 10 11 12 13"},
      {rfsym::IncomeType, 7, 7, 0, "0 1 2 3 4 5 6 7 8 9 10 11 12 13"},
      {rfsym::WithdrawalOrder, 1, 0, 0, "1"},
      {rfsym::WithdrawalOrder, 2, 0, 0, "4 5"},
  };
  NewProposal();
  GRFValidator v(this);
  for (const Case& c : cases) {
    doc_->PokeInt(rfsym::Product, c.product);
    doc_->PokeInt(rfsym::Jurisdiction, c.jurisdiction);
    doc_->PokeInt(rfsym::ExistingPlan, c.existing);
    EXPECT_EQ(Accepted(v, c.field), c.accepted) << c.field << " " << c.product << " " << c.jurisdiction;
  }
}

// A stored or imported proposal's code that its set lacks, or that the proposal's filter refuses, fails the
// field; 0 is a choice not made yet, except for the province of the tax.
TEST_F(Validator, ACodeOutsideItsSetFailsItsField) {
  struct Case {
    int field, value;
    bool refused;
  };
  const Case cases[] = {
      {rfsym::ProvinceOfResidence, 13, true}, {rfsym::ProvinceOfResidence, 0, true},
      {rfsym::ProvinceOfResidence, 14, false}, {rfsym::IncomeType, 2, true},
      {rfsym::IncomeType, 4, false},         {rfsym::IncomeType, 0, false},
      {rfsym::PaymentFrequency, 4, true},    {rfsym::PaymentFrequency, 0, false},
      {rfsym::SourceOfFunds, 3, true},       {rfsym::SourceOfFunds, 2, false},
      {rfsym::Product, 13, true},            {rfsym::Product, 3, true},  // in the set, refused by the filter
      {rfsym::RateClass, 9, false},          // left to its rule
  };
  NewProposal();
  doc_->PokeInt(rfsym::Product, 1);  // a new RRIF of term deposits
  doc_->PokeInt(rfsym::ExistingPlan, 0);
  GRFValidator v(this);
  for (const Case& c : cases) {
    const int kept = doc_->PeekInt(c.field);
    ASSERT_TRUE(doc_->PokeInt(c.field, c.value)) << c.field;
    DContext context(doc_.get(), c.field);
    EXPECT_EQ(v.ValidationTest(context) < 0, c.refused) << c.field << " " << c.value;
    doc_->PokeInt(c.field, kept);
  }
}

TEST_F(Validator, PremiumCodesFollowTheLIFFlagAndTheSessionsHeadOffice) {
  NewProposal();
  GRFValidator v(this);
  doc_->PokeInt(rfsym::LIFProduct, 0);
  EXPECT_EQ(Accepted(v, rfsym::PremiumCode), "1 2 3 8");
  profile_.m_iUserKind = GProfileInfo::KindHeadOffice;
  EXPECT_EQ(Accepted(v, rfsym::PremiumCode), "1 2 3 8 9");
  doc_->PokeInt(rfsym::LIFProduct, 1);
  EXPECT_EQ(Accepted(v, rfsym::PremiumCode), "4 5 6 7");  // never 9 for a LIF
}

TEST_F(Validator, RateClassesFollowTheirAvailability) {
  NewProposal();
  GRFValidator v(this);
  doc_->PokeInt(rfsym::RateClass1Available, 1);
  doc_->PokeInt(rfsym::RateClass2Available, 0);
  doc_->PokeInt(rfsym::RateClass3Available, 1);
  EXPECT_EQ(Accepted(v, rfsym::RateClass), "1 3");
}

TEST_F(Validator, TheCommonReportFieldsAreNeverOfferedAndALockedProposalKeepsAFew) {
  NewProposal();
  GRFValidator v(this);
  auto level = [&](int id, bool readOnly) {
    DContext context(doc_.get(), id);
    return readOnly ? v.ReadOnlyMinAvailability(context) : v.AvailabilityCheck(context);
  };
  for (int id : {rfsym::SummaryYearsOrAges, rfsym::SummaryItem1ShownByAge, rfsym::ReportDuration, rfsym::SummaryYear3})
    EXPECT_EQ(level(id, false), 1) << id;
  EXPECT_EQ(level(rfsym::Product, false), 0);
  EXPECT_EQ(level(rfsym::FundsShown, true), 0);  // not locked: no floor
  EXPECT_EQ(level(rfsym::Product, true), 0);
  doc_->PokeInt(rfsym::ProposalLocked, 1);
  EXPECT_EQ(level(rfsym::FundsShown, true), 0);
  EXPECT_EQ(level(rfsym::ChosenReports, true), 0);
  EXPECT_EQ(level(rfsym::ClientTab, true), 0);  // a field of the static record
  EXPECT_EQ(level(rfsym::Product, true), 1);
  EXPECT_EQ(level(rfsym::FundAmount, true), 1);
  EXPECT_TRUE(v.GetMessageTitle().empty());
}
