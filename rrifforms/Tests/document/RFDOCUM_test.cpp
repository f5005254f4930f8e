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

// The tests call this before NewProposal, because a proposal takes these values over when it is
// created. With use at 0 the other two settings have no effect: product 4 and jurisdiction 7 still
// give a proposal product 1 and jurisdiction 0.
void SetCommonDefaults(GControlDocument* control, int use, int product, int jurisdiction) {
  control->PokeInt(allsym::CommonDefaultsOfTheIncomeFundsUsed, use);
  control->PokeInt(allsym::CommonDefaultIncomeFundProduct, product);
  control->PokeInt(allsym::CommonDefaultJurisdiction, jurisdiction);
}


}  // namespace

// Pins the values a proposal starts with when the common defaults are switched off. The date
// fields are cast to LONG so that they compare with the day numbers that Date returns.
TEST_F(Document, ANewProposalHasTheLineDefaults) {
  SetCommonDefaults(Control(), 0, 0, 0);
  GRFDocument& doc = NewProposal();
  EXPECT_EQ(doc.PeekString(rfsym::ClientName), "Client Valued");
  EXPECT_EQ(doc.PeekString(rfsym::ProposalTitle), "Client Valued");
  EXPECT_EQ(static_cast<LONG>(doc.PeekJulian(rfsym::OwnersBirthDate)), Date(1966, 1, 1));
  EXPECT_EQ(static_cast<LONG>(doc.PeekJulian(rfsym::ZiruruvitionDate)), Date(2026, 3, 16));
  // The creation date equals the fixture's stopped day, so this holds on whatever day the test
  // runs.
  EXPECT_EQ(static_cast<LONG>(doc.PeekJulian(rfsym::CreatedOn)), Date(2026, 3, 16));
  EXPECT_EQ(doc.PeekInt(rfsym::IncomeType), 1);
  EXPECT_EQ(doc.PeekInt(rfsym::WithdrawalOrder), 1);
  EXPECT_EQ(doc.PeekInt(rfsym::ReportLanguage), 0);
  EXPECT_EQ(doc.PeekString(rfsym::Picture), "W.BMP");
  EXPECT_EQ(doc.PeekLong(rfsym::ChosenColumns), 27);
  EXPECT_EQ(doc.PeekLong(rfsym::ChosenReports), 188);
  EXPECT_EQ(doc.PeekInt(rfsym::Product), 1);
  EXPECT_EQ(doc.PeekInt(rfsym::Jurisdiction), 0);
  EXPECT_EQ(doc.PeekInt(rfsym::SourceOfFunds), 2);
  EXPECT_EQ(doc.PeekInt(rfsym::ProvinceOfResidence), 10);  // the producer's 1039
  // The sample profile offers rate classes 1 and 2.
  EXPECT_EQ(doc.PeekInt(rfsym::RateClass1Available), 1);
  EXPECT_EQ(doc.PeekInt(rfsym::RateClass2Available), 1);
  EXPECT_EQ(doc.PeekInt(rfsym::RateClass3Available), 0);
  EXPECT_EQ(doc.PeekInt(rfsym::RateClass), 1);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::MaximumNumberOfFunds), 7.0);
  // The stamps of the rates of the day.
  EXPECT_EQ(doc.PeekJulian(rfsym::DateOfTheProposalsRates), Control()->PeekJulian(allsym::DateOfTheCurrentRates));
  EXPECT_EQ(doc.PeekString(rfsym::StampOfTheProposalsRates), Control()->PeekString(allsym::StampOfTheCurrentRates));
  EXPECT_TRUE(doc.IsRateValid());
  // Its lists are published.
  EXPECT_EQ(doc.PeekDataManager(rfsym::Funds), doc.GetRF()->GetFunds());
  // What is compared is the list object itself and not its contents: the document must publish the
  // very managers that its record holds, so that both sides work on the same rows.
  EXPECT_EQ(doc.PeekDataManager(rfsym::Premiums), doc.GetRF()->GetPremiums());
  EXPECT_EQ(doc.PeekDataManager(rfsym::IncomeDetails), doc.GetRF()->GetIncomeDetails());
}

TEST_F(DocumentFrench, ANewFrenchProposalNamesItsOwnerInFrench) {
  GRFDocument& doc = NewProposal();
  // The name is held in a single-byte encoding, where \xC9 is the capital E with an acute accent.
  // The escape ends by itself, since the v after it is no hexadecimal digit.
  EXPECT_EQ(doc.PeekString(rfsym::ClientName), "Client \xC9ventuel");
  EXPECT_EQ(doc.PeekInt(rfsym::ReportLanguage), 1);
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
  // Each pass sets the control first and then makes a new proposal, so no case inherits fields
  // from the one before. Traced for {1, 7, 7}: product 7 is taken over, jurisdiction 7 is kept,
  // the plan counts as existing and the source of funds becomes 10.
  for (const Case& c : cases) {
    SetCommonDefaults(Control(), c.use, c.product, c.jurisdiction);
    GRFDocument& doc = NewProposal();
    EXPECT_EQ(doc.PeekInt(rfsym::Product), c.wantProduct) << c.product;
    EXPECT_EQ(doc.PeekInt(rfsym::Jurisdiction), c.wantJurisdiction) << c.product;
    EXPECT_EQ(doc.PeekInt(rfsym::ExistingPlan), c.wantExisting) << c.product;
    EXPECT_EQ(doc.PeekInt(rfsym::SourceOfFunds), c.wantSource) << c.product;
  }
}

// Follows one proposal through three documents: the one that stores it, one that reopens it by id
// and one that copies it. Reopening must keep its identity, while copying must give a new one.
TEST_F(Document, AProposalIsSavedReopenedAndCopied) {
  GRFDocument& doc = NewProposal();
  AddFund(doc.GetRF(), 1, 60000.0);
  AddFund(doc.GetRF(), 4, 40000.0);
  doc.PokeString(rfsym::ProposalName, "Tremblay RRIF");
  doc.PokeDouble(rfsym::AmountInvested, 100000.0);
  doc.GetRF()->SaveProposalRec();
  ASSERT_TRUE(doc.Save());
  const long id = doc.GetRF()->GetId();
  // An id of 0 or more marks a stored record; the copy further down has a negative id until its
  // own save.
  ASSERT_GE(id, 0);
  EXPECT_EQ(static_cast<LONG>(doc.PeekJulian(rfsym::LastSavedOn)), Date(2026, 3, 16));
  // A successful save fills in both last names. AFailedSaveLeavesTheStampsAsTheyWere shows the
  // other side, where they stay empty.
  EXPECT_EQ(doc.PeekString(rfsym::ClientsLastName), "Valued");
  EXPECT_EQ(doc.PeekString(rfsym::ProducersLastName), "Gagnon");

  // A separate document object is used so that the values checked are those read back from the
  // store, not those still in memory in doc.
  auto again = Another();
  ASSERT_TRUE(again->LoadProposalRec(id));
  EXPECT_EQ(again->PeekString(rfsym::ProposalName), "Tremblay RRIF");
  EXPECT_DOUBLE_EQ(again->PeekDouble(rfsym::AmountInvested), 100000.0);
  EXPECT_EQ(again->GetRF()->GetFunds()->GetRecordCount(), 2);
  EXPECT_DOUBLE_EQ(again->PeekDouble(rfsym::FundAmount), 60000.0);  // the first fund is the working one
  EXPECT_EQ(again->PeekString(rfsym::ReferenceNumber), doc.PeekString(rfsym::ReferenceNumber));
  EXPECT_EQ(again->PeekString(rfsym::ClientName), "Client Valued");

  auto copy = Another();
  ASSERT_TRUE(copy->CopyProposalRec(id));
  EXPECT_LT(copy->GetRF()->GetId(), 0);  // a new proposal until it is stored
  EXPECT_EQ(copy->GetRF()->GetFunds()->GetRecordCount(), 2);
  // A copy does not take every field from its source or from the defaults: a new proposal starts
  // with 27 in this field, a copy with 8.
  EXPECT_EQ(copy->PeekLong(rfsym::ChosenColumns), 8);
  EXPECT_EQ(copy->PeekInt(rfsym::QuotationStatus), 4);
  EXPECT_NE(copy->PeekString(rfsym::ReferenceNumber), doc.PeekString(rfsym::ReferenceNumber));
  // The source already received a counted external number from its save. The copy goes back to the
  // all-zero form and waits for its own first save.
  EXPECT_EQ(copy->PeekString(rfsym::ExternalReferenceNumber), "100245-0000000");
  ASSERT_TRUE(copy->Save());
  // The copy must be stored beside its source under another id, never over it.
  EXPECT_NE(copy->GetRF()->GetId(), id);
}

// Goes through the three ways of filling a document from outside: by id, as a copy and from a
// file. After a failure GetRF returns null, so a caller has to look at the result before using the
// record.
TEST_F(Document, LoadAndCopyOfAProposalTheStoreLacksLeaveNoRecord) {
  auto doc = Another();
  EXPECT_FALSE(doc->LoadProposalRec(4711));
  EXPECT_EQ(doc->GetRF(), nullptr);
  // The same document is used again after the failed load, so one failure must not leave anything
  // behind that the next attempt could show.
  EXPECT_FALSE(doc->CopyProposalRec(4711));
  EXPECT_EQ(doc->GetRF(), nullptr);
  EXPECT_FALSE(doc->ImportProposalRec((path_ + "/missing.xml").c_str(), 13));
  EXPECT_EQ(doc->GetRF(), nullptr);
}

TEST_F(Document, AnExportedProposalIsImportedWithItsLists) {
  GRFDocument& doc = NewProposal();
  AddFund(doc.GetRF(), 2, 25000.0);
  doc.PokeInt(rfsym::Product, 5);
  doc.PokeString(rfsym::ProposalName, "Export");
  doc.GetRF()->SaveProposalRec();
  // The export is asked of the session by id, not of the document, so the proposal must be in the
  // store before the file can be written.
  ASSERT_TRUE(doc.Save());
  const std::string file = path_ + "/export.xml";
  ASSERT_TRUE(Session()->ExportProposal(doc.GetRF()->GetId(), file));
  auto imported = Another();
  ASSERT_TRUE(imported->ImportProposalRec(file.c_str(), 13));
  EXPECT_EQ(imported->PeekInt(rfsym::Product), 5);
  EXPECT_EQ(imported->PeekString(rfsym::ProposalName), "Export");
  // Stops the test here if the fund list did not arrive, because the amount checked next comes
  // from that list's fund.
  ASSERT_EQ(imported->GetRF()->GetFunds()->GetRecordCount(), 1);
  EXPECT_DOUBLE_EQ(imported->PeekDouble(rfsym::FundAmount), 25000.0);
}

TEST_F(Document, TheReferenceNumberIsTheProducerAndASequence) {
  GRFDocument& doc = NewProposal();
  const std::string ref = doc.PeekString(rfsym::ReferenceNumber);
  // The producer's six digits and the hyphen take seven characters, so the sequence begins at
  // offset 7.
  ASSERT_EQ(ref.substr(0, 7), "100245-");
  const std::string sequence = ref.substr(7);
  EXPECT_EQ(sequence.size(), 6u);
  for (char c : sequence) EXPECT_NE(std::strchr(pln::kReferenceDigits, c), nullptr) << c;
  // The sequence is today's day number and the second of the day, written in the 80 digits.
  const long seconds = 10 * 3600 + 20 * 60 + 30;
  char digits[32];
  // The day takes seven digits and the second five, which is enough for the last second of a day,
  // 86399. For 10:20:30 the second is 36000 + 1200 + 30 = 37230. The leading zeros keep the two
  // parts at fixed places before the twelve digits are converted as one number.
  std::snprintf(digits, sizeof digits, "%07ld%05ld", static_cast<long>(GetSystemJulian()), seconds);
  const std::string expected = GTool::ConvertValue(digits, "0123456789", pln::kReferenceDigits);
  // Earlier tests of this process may have drawn sequences of the same stopped second.
  EXPECT_GE(sequence, expected.substr(0, 5));
  EXPECT_EQ(doc.PeekString(rfsym::ExternalReferenceNumber), "100245-0000000");
}

// The clock stands still, so day and second are equal for both proposals. Neither is saved, which
// means the difference has to be made when the record is created.
TEST_F(Document, TwoProposalsOfOneSecondHaveDifferentSequences) {
  GRFDocument& doc = NewProposal();
  auto other = Another();
  ASSERT_TRUE(other->CreateProposalRec());
  EXPECT_NE(doc.PeekString(rfsym::ReferenceNumber), other->PeekString(rfsym::ReferenceNumber));
}

TEST_F(Document, AnotherProducerKeepsTheSequenceWhateverItsNumberLength) {
  GRFDocument& doc = NewProposal();
  // Offset 7 fits here because the fixture's producer has a six-digit number; the numbers tried
  // below need not have that length.
  const std::string sequence = doc.PeekString(rfsym::ReferenceNumber).substr(7);
  for (const char* code : {"4512", "7654321"}) {
    doc.GetRF()->GetAgentRec()->PokeString(allsym::ProducerNumber, code);
    // The order matters: the agent's record changes first, then the proposal takes the agent over,
    // and then the reference is rebuilt from it.
    doc.GetRF()->UpdatePropAgent();
    doc.UpdateReferenceNumber();
    char head[16];
    // The width of 6 is a minimum: 4512 becomes "004512-", while 7654321 keeps its seven digits
    // and makes the head one character longer.
    std::snprintf(head, sizeof head, "%06ld-", std::atol(code));
    EXPECT_EQ(doc.PeekString(rfsym::ReferenceNumber), head + sequence) << code;
  }
}

TEST_F(Document, TheFirstSaveGivesTheExternalReferenceAndASecondKeepsIt) {
  GRFDocument& doc = NewProposal();
  // Read before the save, because the save itself moves the counter on by one.
  const long before = Session()->GetAgentRefNo(doc.GetRF()->GetAgentId(), allsym::ReferenceCounter);
  ASSERT_TRUE(doc.Save());
  char want[32];
  // The external number is a 1 followed by the raised counter in six digits: with a counter of 41
  // before the save, the result is "100245-1000042".
  std::snprintf(want, sizeof want, "100245-1%06ld", before + 1);
  EXPECT_EQ(doc.PeekString(rfsym::ExternalReferenceNumber), want);
  ASSERT_TRUE(doc.Save());
  EXPECT_EQ(doc.PeekString(rfsym::ExternalReferenceNumber), want);
  // Two saves have used up one number, so the second save must not draw on the counter.
  EXPECT_EQ(Session()->GetAgentRefNo(doc.GetRF()->GetAgentId(), allsym::ReferenceCounter), before + 1);
}

TEST_F(Document, AFailedSaveLeavesTheStampsAsTheyWere) {
  GRFDocument& doc = NewProposal();
  // The family set cannot be written: its file is a folder.
  std::filesystem::create_directories(path_ + "/data/RFPROP.db");
  Session();
  auto fresh = std::make_unique<GRFDocument>(nullptr, session_.get());
  ASSERT_TRUE(fresh->CreateProposalRec());
  fresh->PokeString(rfsym::OwnersLastName, "Tremblay");
  // Kept from before the attempt, so that a number assigned during the failing save would show up
  // as a difference.
  const std::string external = fresh->PeekString(rfsym::ExternalReferenceNumber);
  EXPECT_FALSE(fresh->Save());
  // Still the value of a proposal that was never saved: the date may not remain stamped when the
  // write fails.
  EXPECT_EQ(static_cast<LONG>(fresh->PeekJulian(rfsym::LastSavedOn)), TJulian::NoDate);
  // Empty even though the owner's last name was set above, so a failed save leaves no trace in the
  // list's name fields.
  EXPECT_EQ(fresh->PeekString(rfsym::ClientsLastName), "");
  EXPECT_EQ(fresh->PeekString(rfsym::ProducersLastName), "");
  EXPECT_EQ(fresh->PeekString(rfsym::ExternalReferenceNumber), external);
  (void)doc;
}

TEST_F(Document, OnlyTheLinesReportsAreAvailable) {
  struct Case {
    int report;
    std::vector<int> products;
  };
  // An empty list means that the report is offered for no product. Reports 188 and 191 leave out
  // products 3, 6, 9 and 12, and 192 is offered for every third product from 1.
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
      // The same document is used throughout and its product changed in place, so availability
      // must follow the current product and not the one at creation.
      doc.PokeInt(rfsym::Product, product);
      const bool want = std::find(c.products.begin(), c.products.end(), product) != c.products.end();
      EXPECT_EQ(doc.IsReportAvailable(c.report), want) << c.report << " " << product;
    }
  }
  EXPECT_TRUE(doc.IsColAvailable(12));
}

TEST_F(Document, TheFundRowTemplateFollowsProductAndLanguage) {
  GRFDocument& doc = NewProposal();
  doc.PokeInt(rfsym::Product, 1);
  // The English text is checked before the next call, since that call overwrites the buffer this
  // pointer refers to.
  const char* first = doc.GetFundTemplate();
  EXPECT_NE(std::strstr(first, "~RF_TermYY Year(s)"), nullptr);
  EXPECT_NE(std::strstr(first, "~RF_ReNew_DD Day(s)"), nullptr);
  EXPECT_NE(std::strstr(first, "@fcolor(255)"), nullptr);
  info_.m_iLanguage = 1;
  const char* second = doc.GetFundTemplate();
  EXPECT_EQ(first, second);  // one buffer: the last call's language stands
  EXPECT_NE(std::strstr(second, "~RF_TermMM mois"), nullptr);
  EXPECT_EQ(std::strstr(second, "Year(s)"), nullptr);
  // The language is still French here; the test looks for a field name, which does not depend on
  // it.
  doc.PokeInt(rfsym::Product, 5);
  EXPECT_NE(std::strstr(doc.GetFundTemplate(), "RF_SEG_InitialRate"), nullptr);
  // The premium and client-design rows by the layout flag.
  info_.m_iLayoutFlags = 0;
  EXPECT_NE(std::strstr(doc.GetPremiumsTemplate(), "@goxy(0.79, @ypos())~RF_SourceOfFund"), nullptr);
  EXPECT_NE(std::strstr(doc.GetCLDesignTemplate(), "@goxy(1.0, @ypos())"), nullptr);
  // The flag is read at each call, so the same document moves its columns without being made anew:
  // from 0.79 to 0.83 for the premiums and from 1.0 to 1.2 for the client design.
  info_.m_iLayoutFlags = 1;
  EXPECT_NE(std::strstr(doc.GetPremiumsTemplate(), "@goxy(0.83, @ypos())~RF_SourceOfFund"), nullptr);
  EXPECT_NE(std::strstr(doc.GetCLDesignTemplate(), "@goxy(1.2, @ypos())"), nullptr);
}

// Saving and loading do not check codes against their sets, so what reads a stored proposal must
// cope with values such as product 13.
TEST_F(Document, AStoredProposalWithCodesOutsideTheSetsLoads) {
  GRFDocument& doc = NewProposal();
  doc.PokeInt(rfsym::Product, 13);
  doc.PokeInt(rfsym::Jurisdiction, 12);
  ASSERT_TRUE(doc.Save());
  auto again = Another();
  ASSERT_TRUE(again->LoadProposalRec(doc.GetRF()->GetId()));
  EXPECT_EQ(again->PeekInt(rfsym::Product), 13);
  EXPECT_EQ(again->PeekInt(rfsym::Jurisdiction), 12);
  // The defaults trust neither: no source of funds is derived from the unknown product.
  again->PokeInt(rfsym::SourceOfFunds, 3);
  // The 3 set just before differs from the 2 a new proposal starts with, so a source derived here
  // by mistake would be noticed.
  again->SetSourceOfFundsDefaults(nullptr);
  EXPECT_EQ(again->PeekInt(rfsym::SourceOfFunds), 3);
}
