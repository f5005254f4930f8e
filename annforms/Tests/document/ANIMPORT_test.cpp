// An exported annuity proposal imported again: its fields and rows as saved (both shapes), the central-database
// origin and the debug dumps cleared, the record a new proposal; a file that is not a proposal refused.
#include <fstream>

#include "ANFixture.h"

namespace {

// Round-trips proposals through an exported XML file and checks what the new record holds. A test
// fills one document, Exported names, saves and exports it, and a second document imports the
// file, so a value found there can only have come through the file. Plain fields, nested life and
// income rows, read-only status and quotation flags are compared, and files without a proposal
// must be refused.
class ANImport : public ANFolder {
 protected:
  // The proposal saved under a name and exported; the file's path.
  std::string Exported(GANDocument& doc, const char* name) {
    // The name goes in before the save, because the import is expected to bring it back, and the
    // structures are saved before the document itself.
    doc.PokeString(allsym::ProposalName, name);
    doc.GetAN()->SaveStructures(doc.PeekInt(allsym::ProductType));
    EXPECT_TRUE(doc.Save());
    const std::string file = path_ + "/" + name + ".xml";
    // The export finds the proposal by its id, so the save has to come first. EXPECT is used
    // because an ASSERT cannot return from a function that has a result.
    EXPECT_TRUE(Session()->ExportProposal(doc.GetAN()->GetId(), file));
    return file;
  }
};

TEST_F(ANImport, ANonStructuredProposalComesBackAsANewOne) {
  GANDocument* doc = NewProposal(9);
  doc->PokeJulian(ansym::PrimeBirthDate, Date(1960, 5, 1));
  doc->PokeString(ansym::PrimeLastName, "Tremblay");
  doc->PokeDouble(ansym::PremiumAmt, 123456.78);
  // Both flags are set to 1 here so that the zeros read after the import show a reset and not a
  // value that was never set.
  doc->PokeInt(ansym::ProposalCameCentralDatabase, 1);
  doc->PokeInt(ansym::DebugDumpsOfTheCalculation, 1);
  const std::string file = Exported(*doc, "Quote");
  const long saved = doc->GetAN()->GetId();

  GANDocument* again = Doc();
  GANRec* rec = again->ImportAN(nullptr, file.c_str(), 9);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec, again->GetAN());
  // A different id shows that the import made a new record instead of loading the saved one.
  EXPECT_NE(rec->GetId(), saved);
  rec->InitialiseStructures(9);
  EXPECT_EQ(again->PeekString(allsym::ProposalName), "Quote");
  EXPECT_EQ(static_cast<long>(again->PeekJulian(ansym::PrimeBirthDate)), Date(1960, 5, 1));
  EXPECT_EQ(again->PeekString(ansym::PrimeLastName), "Tremblay");
  EXPECT_DOUBLE_EQ(again->PeekDouble(ansym::PremiumAmt), 123456.78);
  // What a file cannot bring.
  EXPECT_EQ(again->PeekInt(ansym::ProposalCameCentralDatabase), 0);
  EXPECT_EQ(again->PeekInt(ansym::DebugDumpsOfTheCalculation), 0);
}

TEST_F(ANImport, AStructuredSettlementKeepsItsLivesAndIncomes) {
  GANDocument* doc = NewProposal(11);
  GANRec* rec = doc->GetAN();
  DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
  // The three incomes are 100, 200 and 300.
  for (int k = 0; k < 3; ++k) {
    incomes.Append();
    incomes.PokeDouble(ansym::AnnuityAmt, 100.0 * (k + 1));
    incomes.Flush();
  }
  DMemRecSet* lives = rec->GetLives();
  // Any rows the new proposal already has are removed, so the count of 2 after the import is
  // exact.
  lives->Zap();
  for (int k = 0; k < 2; ++k) {
    lives->Append();
    lives->PokeString(ansym::PrimeLastName, k ? "Roy" : "Gagnon");
    // The whole income set is stored in one field of the current life row, so it is written
    // between Append and Flush. Both lives get the same three incomes.
    GANRec::WriteSet(*lives, ansym::IncomeRows, incomes);
    lives->Flush();
  }
  const std::string file = Exported(*doc, "Settlement");

  GANDocument* again = Doc();
  GANRec* imported = again->ImportAN(nullptr, file.c_str(), 11);
  ASSERT_NE(imported, nullptr);
  imported->InitialiseStructures(11);
  DMemRecSet* back = imported->GetLives();
  ASSERT_EQ(back->GetRecordCount(), 2);
  // The first row is the one added with k = 0, which is Gagnon; the nested set read below is that
  // life's.
  ASSERT_TRUE(back->GoTop());
  EXPECT_EQ(back->PeekString(ansym::PrimeLastName), "Gagnon");
  DMemRecSet read(LoadSymTable("ANPAYMNT"), nullptr);
  ASSERT_TRUE(GANRec::ReadSet(*back, ansym::IncomeRows, read));
  EXPECT_EQ(read.GetRecordCount(), 3);
}

TEST_F(ANImport, AFileThatIsNoProposalIsRefused) {
  // The unnamed stream is destroyed at the end of the statement, which closes the file before the
  // import reads it.
  std::ofstream(path_ + "/not.xml") << "<Proposal><Nothing/></Proposal>";
  GANDocument* doc = Doc();
  EXPECT_EQ(doc->ImportAN(nullptr, (path_ + "/not.xml").c_str(), 9), nullptr);
  EXPECT_EQ(doc->ImportAN(nullptr, (path_ + "/missing.xml").c_str(), 9), nullptr);
}

TEST_F(ANImport, AnImportedProposalIsPricedAndFlaggedAsALoadedOne) {
  // Only status 1 outside head office gives a read-only proposal; the same status at head office
  // stays open, as do 0 and 4.
  const struct {
    int status;
    bool headOffice;
    int readOnly;
  } cases[] = {{0, false, 0}, {4, false, 0}, {1, false, 1}, {1, true, 0}};
  for (const auto& c : cases) {
    info_.m_bHeadOffice = c.headOffice;
    GANDocument* doc = NewProposal(9);
    doc->PokeInt(allsym::Submitted, c.status);
    doc->PokeInt(ansym::FinalQuotation, 1);
    const std::string file = Exported(*doc, "Held");
    GANDocument* again = Doc();
    ASSERT_TRUE(again->ImportProposalRec(file.c_str(), 9)) << c.status;
    EXPECT_EQ(again->PeekInt(allsym::ProductType), 9);
    EXPECT_EQ(again->PeekInt(ansym::ReadOnlyProposal), c.readOnly) << c.status << " " << c.headOffice;
    // An open proposal's status says whether its premium date is late; a held one keeps its own.
    EXPECT_EQ(again->PeekInt(allsym::Submitted), c.status == 1 ? 1 : again->PeekInt(ansym::PremiumDateLate) ? 4 : 0);
    EXPECT_EQ(again->PeekInt(ansym::FinalQuotationShown), 1);
    EXPECT_EQ(again->PeekInt(ansym::FinalQuotationAtLoad), 1);
  }
  GANDocument* doc = Doc();
  // ImportProposalRec answers a refused file with false, where ImportAN answers with a null
  // pointer.
  std::ofstream(path_ + "/not.xml") << "not a proposal";
  EXPECT_FALSE(doc->ImportProposalRec((path_ + "/not.xml").c_str(), 9));
}

}  // namespace
