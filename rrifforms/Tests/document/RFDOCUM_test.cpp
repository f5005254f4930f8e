// The document: a new proposal's defaults, its life cycle in the store, reference numbers, list-row templates
// and the reports of the line.
#include <cstring>

#include "Clock.h"
#include "RFFixture.h"
#include "RefDigits.h"
#include "sharedforms/GTool.h"

using Document = RFFolder;
using DocumentFrench = RFFolderFrench;

namespace {

void SetCommonDefaults(GControlDocument* control, int use, int product, int jurisdiction) {
  control->PokeInt(rfid::UseCommonDefaults, use);
  control->PokeInt(rfid::CommonProduct, product);
  control->PokeInt(rfid::CommonJurisdiction, jurisdiction);
}


}  // namespace

TEST_F(Document, ANewProposalHasTheLineDefaults) {
  SetCommonDefaults(Control(), 0, 0, 0);
  GRFDocument& doc = NewProposal();
  EXPECT_EQ(doc.PeekString(rfid::OwnerFullName), "Client Valued");
  EXPECT_EQ(doc.PeekString(rfid::OwnerFullName2), "Client Valued");
  EXPECT_EQ(static_cast<LONG>(doc.PeekJulian(rfid::OwnerBirthDate)), Date(1966, 1, 1));
  EXPECT_EQ(static_cast<LONG>(doc.PeekJulian(rfid::VuvedezaviduDate)), Date(2026, 3, 16));
  EXPECT_EQ(static_cast<LONG>(doc.PeekJulian(rfid::Created)), Date(2026, 3, 16));
  EXPECT_EQ(doc.PeekInt(rfid::IncomeType), 1);
  EXPECT_EQ(doc.PeekInt(rfid::WithdrawalOrder), 1);
  EXPECT_EQ(doc.PeekInt(rfid::ReportLanguage), 0);
  EXPECT_EQ(doc.PeekString(rfid::Picture), "W.BMP");
  EXPECT_EQ(doc.PeekLong(rfid::ChosenColumns), 27);
  EXPECT_EQ(doc.PeekLong(rfid::ChosenReports), 188);
  EXPECT_EQ(doc.PeekInt(rfid::Product), 1);
  EXPECT_EQ(doc.PeekInt(rfid::Jurisdiction), 0);
  EXPECT_EQ(doc.PeekInt(rfid::SourceOfFunds), 2);
  EXPECT_EQ(doc.PeekInt(rfid::Province), 10);  // the producer's 1039
  // The sample profile offers rate classes 1 and 2.
  EXPECT_EQ(doc.PeekInt(rfid::RateClass1), 1);
  EXPECT_EQ(doc.PeekInt(rfid::RateClass2), 1);
  EXPECT_EQ(doc.PeekInt(rfid::RateClass3), 0);
  EXPECT_EQ(doc.PeekInt(rfid::RateClass), 1);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfid::MaxFunds), 7.0);
  // The stamps of the rates of the day.
  EXPECT_EQ(doc.PeekJulian(rfid::RateFileDate), Control()->PeekJulian(rfid::RateDate));
  EXPECT_EQ(doc.PeekString(rfid::RateFileStamp), Control()->PeekString(rfid::RateStamp));
  EXPECT_TRUE(doc.IsRateValid());
  // Its lists are published.
  EXPECT_EQ(doc.PeekDataManager(rfid::FundsList), doc.GetRF()->GetFunds());
  EXPECT_EQ(doc.PeekDataManager(rfid::PremiumsList), doc.GetRF()->GetPremiums());
  EXPECT_EQ(doc.PeekDataManager(rfid::IncomeDetailsList), doc.GetRF()->GetIncomeDetails());
}

TEST_F(DocumentFrench, ANewFrenchProposalNamesItsOwnerInFrench) {
  GRFDocument& doc = NewProposal();
  EXPECT_EQ(doc.PeekString(rfid::OwnerFullName), "Client \xC9ventuel");
  EXPECT_EQ(doc.PeekInt(rfid::ReportLanguage), 1);
}

TEST_F(Document, TheCommonDefaultsChooseProductAndJurisdiction) {
  struct Case {
    int use, product, jurisdiction;
    int wantProduct, wantJurisdiction, wantExisting, wantSource;
  };
  const Case cases[] = {
      {1, 2, 7, 2, 0, 0, 2},     // a RRIF product: jurisdiction 0 whatever the default
      {1, 4, 7, 4, 7, 0, 5},     // a LIF in Ontario
      {1, 7, 7, 7, 7, 1, 10},    // an LRIF in Ontario continues an existing plan
      {0, 4, 7, 1, 0, 0, 2},     // defaults not used: a term RRIF
      {1, 13, 3, 13, 3, 0, 2},   // a product outside the code set is kept for the validator; no source derived
  };
  for (const Case& c : cases) {
    SetCommonDefaults(Control(), c.use, c.product, c.jurisdiction);
    GRFDocument& doc = NewProposal();
    EXPECT_EQ(doc.PeekInt(rfid::Product), c.wantProduct) << c.product;
    EXPECT_EQ(doc.PeekInt(rfid::Jurisdiction), c.wantJurisdiction) << c.product;
    EXPECT_EQ(doc.PeekInt(rfid::ExistingPlan), c.wantExisting) << c.product;
    EXPECT_EQ(doc.PeekInt(rfid::SourceOfFunds), c.wantSource) << c.product;
  }
}

TEST_F(Document, AProposalIsSavedReopenedAndCopied) {
  GRFDocument& doc = NewProposal();
  AddFund(doc.GetRF(), 1, 60000.0);
  AddFund(doc.GetRF(), 4, 40000.0);
  doc.PokeString(rfid::Name, "Tremblay RRIF");
  doc.PokeDouble(rfid::AmountInvested, 100000.0);
  doc.GetRF()->SaveProposalRec();
  ASSERT_TRUE(doc.Save());
  const long id = doc.GetRF()->GetId();
  ASSERT_GE(id, 0);
  EXPECT_EQ(static_cast<LONG>(doc.PeekJulian(rfid::LastSaved)), Date(2026, 3, 16));
  EXPECT_EQ(doc.PeekString(rfid::OwnerLastNameSaved), "Valued");
  EXPECT_EQ(doc.PeekString(rfid::ProducerLastName), "Gagnon");

  auto again = Another();
  ASSERT_TRUE(again->LoadProposalRec(id));
  EXPECT_EQ(again->PeekString(rfid::Name), "Tremblay RRIF");
  EXPECT_DOUBLE_EQ(again->PeekDouble(rfid::AmountInvested), 100000.0);
  EXPECT_EQ(again->GetRF()->GetFunds()->GetRecordCount(), 2);
  EXPECT_DOUBLE_EQ(again->PeekDouble(rfid::FundAmount), 60000.0);  // the first fund is the working one
  EXPECT_EQ(again->PeekString(rfid::RefNo), doc.PeekString(rfid::RefNo));
  EXPECT_EQ(again->PeekString(rfid::OwnerFullName), "Client Valued");

  auto copy = Another();
  ASSERT_TRUE(copy->CopyProposalRec(id));
  EXPECT_LT(copy->GetRF()->GetId(), 0);  // a new proposal until it is stored
  EXPECT_EQ(copy->GetRF()->GetFunds()->GetRecordCount(), 2);
  EXPECT_EQ(copy->PeekLong(rfid::ChosenColumns), 8);
  EXPECT_EQ(copy->PeekInt(rfid::QuotationStatus), 4);
  EXPECT_NE(copy->PeekString(rfid::RefNo), doc.PeekString(rfid::RefNo));
  EXPECT_EQ(copy->PeekString(rfid::ExternalRefNo), "100245-0000000");
  ASSERT_TRUE(copy->Save());
  EXPECT_NE(copy->GetRF()->GetId(), id);
}

TEST_F(Document, LoadAndCopyOfAProposalTheStoreLacksLeaveNoRecord) {
  auto doc = Another();
  EXPECT_FALSE(doc->LoadProposalRec(4711));
  EXPECT_EQ(doc->GetRF(), nullptr);
  EXPECT_FALSE(doc->CopyProposalRec(4711));
  EXPECT_EQ(doc->GetRF(), nullptr);
  EXPECT_FALSE(doc->ImportProposalRec((path_ + "/missing.xml").c_str(), 13));
  EXPECT_EQ(doc->GetRF(), nullptr);
}

TEST_F(Document, AnExportedProposalIsImportedWithItsLists) {
  GRFDocument& doc = NewProposal();
  AddFund(doc.GetRF(), 2, 25000.0);
  doc.PokeInt(rfid::Product, 5);
  doc.PokeString(rfid::Name, "Export");
  doc.GetRF()->SaveProposalRec();
  ASSERT_TRUE(doc.Save());
  const std::string file = path_ + "/export.xml";
  ASSERT_TRUE(Session()->ExportProposal(doc.GetRF()->GetId(), file));
  auto imported = Another();
  ASSERT_TRUE(imported->ImportProposalRec(file.c_str(), 13));
  EXPECT_EQ(imported->PeekInt(rfid::Product), 5);
  EXPECT_EQ(imported->PeekString(rfid::Name), "Export");
  ASSERT_EQ(imported->GetRF()->GetFunds()->GetRecordCount(), 1);
  EXPECT_DOUBLE_EQ(imported->PeekDouble(rfid::FundAmount), 25000.0);
}

TEST_F(Document, TheReferenceNumberIsTheProducerAndASequence) {
  GRFDocument& doc = NewProposal();
  const std::string ref = doc.PeekString(rfid::RefNo);
  ASSERT_EQ(ref.substr(0, 7), "100245-");
  const std::string sequence = ref.substr(7);
  EXPECT_EQ(sequence.size(), 6u);
  for (char c : sequence) EXPECT_NE(std::strchr(pln::kReferenceDigits, c), nullptr) << c;
  // The sequence is today's day number and the second of the day, written in the 80 digits.
  const long seconds = 10 * 3600 + 20 * 60 + 30;
  char digits[32];
  std::snprintf(digits, sizeof digits, "%07ld%05ld", static_cast<long>(GetSystemJulian()), seconds);
  const std::string expected = GTool::ConvertValue(digits, "0123456789", pln::kReferenceDigits);
  // Earlier tests of this process may have drawn sequences of the same stopped second.
  EXPECT_GE(sequence, expected.substr(0, 5));
  EXPECT_EQ(doc.PeekString(rfid::ExternalRefNo), "100245-0000000");
}

TEST_F(Document, TwoProposalsOfOneSecondHaveDifferentSequences) {
  GRFDocument& doc = NewProposal();
  auto other = Another();
  ASSERT_TRUE(other->CreateProposalRec());
  EXPECT_NE(doc.PeekString(rfid::RefNo), other->PeekString(rfid::RefNo));
}

TEST_F(Document, AnotherProducerKeepsTheSequenceWhateverItsNumberLength) {
  GRFDocument& doc = NewProposal();
  const std::string sequence = doc.PeekString(rfid::RefNo).substr(7);
  for (const char* code : {"4512", "7654321"}) {
    doc.GetRF()->GetAgentRec()->PokeString(rfid::ProducerCode, code);
    doc.GetRF()->UpdatePropAgent();
    doc.UpdateReferenceNumber();
    char head[16];
    std::snprintf(head, sizeof head, "%06ld-", std::atol(code));
    EXPECT_EQ(doc.PeekString(rfid::RefNo), head + sequence) << code;
  }
}

TEST_F(Document, TheFirstSaveGivesTheExternalReferenceAndASecondKeepsIt) {
  GRFDocument& doc = NewProposal();
  const long before = Session()->GetAgentRefNo(doc.GetRF()->GetAgentId(), rfid::ProducerCounter);
  ASSERT_TRUE(doc.Save());
  char want[32];
  std::snprintf(want, sizeof want, "100245-1%06ld", before + 1);
  EXPECT_EQ(doc.PeekString(rfid::ExternalRefNo), want);
  ASSERT_TRUE(doc.Save());
  EXPECT_EQ(doc.PeekString(rfid::ExternalRefNo), want);
  EXPECT_EQ(Session()->GetAgentRefNo(doc.GetRF()->GetAgentId(), rfid::ProducerCounter), before + 1);
}

TEST_F(Document, AFailedSaveLeavesTheStampsAsTheyWere) {
  GRFDocument& doc = NewProposal();
  // The family set cannot be written: its file is a folder.
  std::filesystem::create_directories(path_ + "/data/RFPROP.db");
  Session();
  auto fresh = std::make_unique<GRFDocument>(nullptr, session_.get());
  ASSERT_TRUE(fresh->CreateProposalRec());
  fresh->PokeString(rfid::OwnerLastName, "Tremblay");
  const std::string external = fresh->PeekString(rfid::ExternalRefNo);
  EXPECT_FALSE(fresh->Save());
  EXPECT_EQ(static_cast<LONG>(fresh->PeekJulian(rfid::LastSaved)), TJulian::NoDate);
  EXPECT_EQ(fresh->PeekString(rfid::OwnerLastNameSaved), "");
  EXPECT_EQ(fresh->PeekString(rfid::ProducerLastName), "");
  EXPECT_EQ(fresh->PeekString(rfid::ExternalRefNo), external);
  (void)doc;
}

TEST_F(Document, OnlyTheLinesReportsAreAvailable) {
  struct Case {
    int report;
    std::vector<int> products;
  };
  const Case cases[] = {{187, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                        {188, {1, 2, 4, 5, 7, 8, 10, 11}},
                        {191, {1, 2, 4, 5, 7, 8, 10, 11}},
                        {192, {1, 4, 7, 10}},
                        {189, {}},
                        {190, {}},
                        {186, {}}};
  GRFDocument& doc = NewProposal();
  for (const Case& c : cases) {
    for (int product = 1; product <= 12; ++product) {
      doc.PokeInt(rfid::Product, product);
      const bool want = std::find(c.products.begin(), c.products.end(), product) != c.products.end();
      EXPECT_EQ(doc.IsReportAvailable(c.report), want) << c.report << " " << product;
    }
  }
  EXPECT_TRUE(doc.IsColAvailable(12));
}

TEST_F(Document, TheFundRowTemplateFollowsProductAndLanguage) {
  GRFDocument& doc = NewProposal();
  doc.PokeInt(rfid::Product, 1);
  const char* first = doc.GetFundTemplate();
  EXPECT_NE(std::strstr(first, "~RF_TermYY Year(s)"), nullptr);
  EXPECT_NE(std::strstr(first, "~RF_ReNew_DD Day(s)"), nullptr);
  EXPECT_NE(std::strstr(first, "@fcolor(255)"), nullptr);
  info_.m_iLanguage = 1;
  const char* second = doc.GetFundTemplate();
  EXPECT_EQ(first, second);  // one buffer: the last call's language stands
  EXPECT_NE(std::strstr(second, "~RF_TermMM mois"), nullptr);
  EXPECT_EQ(std::strstr(second, "Year(s)"), nullptr);
  doc.PokeInt(rfid::Product, 5);
  EXPECT_NE(std::strstr(doc.GetFundTemplate(), "RF_SEG_InitialRate"), nullptr);
  // The premium and client-design rows by the layout flag.
  info_.m_iLayoutFlags = 0;
  EXPECT_NE(std::strstr(doc.GetPremiumsTemplate(), "@goxy(0.79, @ypos())~RF_SourceOfFund"), nullptr);
  EXPECT_NE(std::strstr(doc.GetCLDesignTemplate(), "@goxy(1.0, @ypos())"), nullptr);
  info_.m_iLayoutFlags = 1;
  EXPECT_NE(std::strstr(doc.GetPremiumsTemplate(), "@goxy(0.83, @ypos())~RF_SourceOfFund"), nullptr);
  EXPECT_NE(std::strstr(doc.GetCLDesignTemplate(), "@goxy(1.2, @ypos())"), nullptr);
}

TEST_F(Document, AStoredProposalWithCodesOutsideTheSetsLoads) {
  GRFDocument& doc = NewProposal();
  doc.PokeInt(rfid::Product, 13);
  doc.PokeInt(rfid::Jurisdiction, 12);
  ASSERT_TRUE(doc.Save());
  auto again = Another();
  ASSERT_TRUE(again->LoadProposalRec(doc.GetRF()->GetId()));
  EXPECT_EQ(again->PeekInt(rfid::Product), 13);
  EXPECT_EQ(again->PeekInt(rfid::Jurisdiction), 12);
  // The defaults trust neither: no source of funds is derived from the unknown product.
  again->PokeInt(rfid::SourceOfFunds, 3);
  again->SetSourceOfFundsDefaults(nullptr);
  EXPECT_EQ(again->PeekInt(rfid::SourceOfFunds), 3);
}
