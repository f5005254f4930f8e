// The annuity document's life cycle against a session in a fresh data folder: create, copy, load and save, the
// read-only rule, the structured settlement, the report's record sets and the refusal of a damaged proposal.
#include "ClipBuffer.h"
#include "ANFixture.h"

namespace {

class ANDocument : public ANFolder {
 protected:
  // A stored proposal of the product type; its id.
  long Stored(int product, int status = 0) {
    GANDocument* doc = Doc();
    EXPECT_TRUE(doc->CreateProposalRec(product));
    doc->PokeInt(allsym::ProductType, product);
    doc->PokeString(allsym::ProposalName, "Stored");
    doc->PokeInt(allsym::Submitted, status);
    doc->ExpressToAdvanced();
    EXPECT_TRUE(doc->Save());
    // The id is taken after the save and is what a test uses to open the proposal in another
    // document.
    return doc->GetAN()->GetId();
  }
  // A life of a structured settlement with its incomes and lump sums packed in its blobs.
  static void AddLife(GANRec* rec, const char* last, int incomes, int lumpSums) {
    // Incomes and lump sums are built in sets of their own and then packed into the life's row.
    // Amounts rise by step, 100, 200 and so on for incomes and 1000, 2000 for lump sums, so rows
    // can be told apart.
    DMemRecSet pay(LoadSymTable("ANPAYMNT"), nullptr), lumps(LoadSymTable("ANLUMPSM"), nullptr);
    for (int k = 0; k < incomes; ++k) {
      pay.Append();
      pay.PokeDouble(ansym::AnnuityAmt, 100.0 * (k + 1));
      pay.Flush();
    }
    for (int k = 0; k < lumpSums; ++k) {
      lumps.Append();
      lumps.PokeDouble(ansym::LumpSumAmt, 1000.0 * (k + 1));
      lumps.Flush();
    }
    DMemRecSet* lives = rec->GetLives();
    lives->Append();
    lives->PokeString(ansym::PrimeLastName, last);
    lives->PokeString(ansym::PrimeFirstName, "Ann");
    // The packing comes between Append and Flush, while the new life is the current row; outside
    // that span the blobs would not belong to it.
    GANRec::WriteSet(*lives, ansym::IncomeRows, pay);
    GANRec::WriteSet(*lives, ansym::LumpSumRows, lumps);
    lives->Flush();
  }
};

TEST_F(ANDocument, StructuredSettlementFromTheNewProposalChoice) {
  // CreateProposalRec is called below without a product, so it takes the type from this choice in
  // the control record.
  Control()->PokeInt(allsym::ProductTypeOfANewProposal, 11);
  GANDocument* doc = Doc();
  ASSERT_TRUE(doc->CreateProposalRec());
  doc->PokeInt(allsym::ProductType, 11);
  GANRec* rec = doc->GetAN();
  EXPECT_EQ(rec->GetLives()->GetRecordCount(), 0);
  AddLife(rec, "Roy", 2, 3);
  AddLife(rec, "Lee", 1, 0);
  doc->ExpressToAdvanced();
  ASSERT_TRUE(doc->Save());
  const long id = rec->GetId();
  GANDocument* opened = Doc();
  ASSERT_TRUE(opened->LoadProposalRec(id));
  GANRec* back = opened->GetAN();
  EXPECT_EQ(back->GetLives()->GetRecordCount(), 2);
  // After loading, the rows of the lives are gathered into one set per kind: 2 + 1 incomes and 3 +
  // 0 lump sums.
  EXPECT_EQ(back->GetPayments()->GetRecordCount(), 3);
  EXPECT_EQ(back->GetLumpSums()->GetRecordCount(), 3);
  // The count is 4 here with two lives and 4 in the next test with one, so it does not grow with
  // the lives.
  EXPECT_EQ(opened->GetQueryCount(), 4u);
  // No policyholder: the list names the first life's prime annuitant.
  opened->PokeString(allsym::ClientName, "");
  ASSERT_TRUE(opened->Save());
  EXPECT_EQ(opened->PeekString(allsym::ClientName), "Ann Roy");
  // The life's row must still carry its set of incomes after the save, since the report reads
  // through it.
  EXPECT_NE(back->GetLives()->PeekDataManager(ansym::QueryIncomes), nullptr);
}

TEST_F(ANDocument, SetupQueriesTwiceHoldsFourSetsPerLifeUntilUnloaded) {
  GANDocument* doc = Doc();
  ASSERT_TRUE(doc->CreateProposalRec(11));
  AddLife(doc->GetAN(), "Roy", 1, 1);
  EXPECT_TRUE(doc->SetupQueries());
  // The second call must replace what the first built. If it added to it, the count would be 8 and
  // the one income would be gathered twice.
  EXPECT_TRUE(doc->SetupQueries());
  EXPECT_EQ(doc->GetQueryCount(), 4u);
  EXPECT_EQ(doc->GetAN()->GetPayments()->GetRecordCount(), 1);
  doc->UnloadEngine();
  EXPECT_EQ(doc->GetQueryCount(), 0u);
}

TEST_F(ANDocument, ReadOnlyByStatusAndHeadOffice) {
  // Status 1 makes a proposal read-only outside the head office but not inside it, while the
  // control setting makes any proposal read-only, even an open one inside or outside. Status 3
  // comes back from the load as 0.
  struct Case {
    int status;
    bool headOffice;
    int control, readOnly, statusAfter;
  } cases[] = {{1, false, 0, 1, 1}, {1, true, 0, 0, 1}, {1, true, 1, 1, 1}, {3, false, 0, 0, 0}, {0, false, 1, 1, 0}};
  for (const Case& c : cases) {
    // The proposal is stored before the head office flag is raised, so each case is saved under
    // the same conditions and only the load differs.
    const long id = Stored(9, c.status);
    Control()->PokeInt(allsym::OpenProposalsReadOnly, c.control);
    info_.m_bHeadOffice = c.headOffice;
    GANDocument* doc = Doc();
    ASSERT_TRUE(doc->LoadProposalRec(id));
    EXPECT_EQ(doc->PeekInt(ansym::ReadOnlyProposal), c.readOnly) << c.status << " " << c.headOffice;
    EXPECT_EQ(doc->PeekInt(allsym::Submitted), c.statusAfter);
    // Lowered again so the next round's Stored call runs outside the head office.
    info_.m_bHeadOffice = false;
  }
}

TEST_F(ANDocument, OpenProposalWithALatePremiumDateLoadsWithStatus4) {
  GANDocument* doc = Doc();
  ASSERT_TRUE(doc->CreateProposalRec(9));
  doc->PokeInt(allsym::ProductType, 9);
  // The flag is saved on a proposal of status 0; it is the load that turns this into status 4.
  doc->PokeInt(ansym::PremiumDateLate, 1);
  doc->PokeInt(ansym::FinalQuotation, 1);
  ASSERT_TRUE(doc->Save());
  const long id = doc->GetAN()->GetId();
  GANDocument* opened = Doc();
  ASSERT_TRUE(opened->LoadProposalRec(id));
  EXPECT_EQ(opened->PeekInt(allsym::Submitted), 4);
  EXPECT_EQ(opened->PeekInt(ansym::FinalQuotationShown), 1);
  // The stored quotation flag is copied to two fields at load, one to show and one that records
  // how the proposal was opened.
  EXPECT_EQ(opened->PeekInt(ansym::FinalQuotationAtLoad), 1);
}

TEST_F(ANDocument, CopyIsANewUnsubmittedProposal) {
  // The source has status 1 and would itself open read-only here, so the zeros below show that the
  // copy drops the status, its text and the read-only mark.
  const long id = Stored(10, 1);
  GANDocument* doc = Doc();
  ASSERT_TRUE(doc->CopyProposalRec(id));
  EXPECT_EQ(doc->PeekInt(allsym::Submitted), 0);
  EXPECT_EQ(doc->PeekString(allsym::Status), "");
  EXPECT_EQ(doc->PeekInt(ansym::ReadOnlyProposal), 0);
  ASSERT_TRUE(doc->Save());
  EXPECT_NE(doc->GetAN()->GetId(), id);
  EXPECT_FALSE(Doc()->CopyProposalRec(9999));
  // doc_ is the document of the failed copy just above: an unknown id leaves it with no record,
  // not a half-filled one.
  EXPECT_EQ(doc_->GetAN(), nullptr);
}

TEST_F(ANDocument, SaveStampsTheDayAndListsThePrimeWhenThereIsNoPolicyholder) {
  // The clock is set before the save, because the stamp takes the day from it; 29 February also
  // checks that a leap day is stored whole.
  At(2028, 2, 29);
  GANDocument* doc = Doc();
  ASSERT_TRUE(doc->CreateProposalRec(9));
  doc->PokeInt(allsym::ProductType, 9);
  doc->PokeString(ansym::PrimeFirstName, "Marc");
  doc->PokeString(ansym::PrimeLastName, "Tremblay");
  ASSERT_TRUE(doc->Save());
  EXPECT_EQ(doc->PeekJulian(allsym::LastSavedOn), Date(2028, 2, 29));
  EXPECT_EQ(doc->PeekString(allsym::ClientName), "Marc Tremblay");
  // Once owner names exist they take the place of the annuitant's in the list, so the second save
  // must change Marc Tremblay to Luc Gagnon.
  doc->PokeString(ansym::OwnerFirstName, "Luc");
  doc->PokeString(ansym::OwnerLastName, "Gagnon");
  ASSERT_TRUE(doc->Save());
  EXPECT_EQ(doc->PeekString(allsym::ClientName), "Luc Gagnon");
  EXPECT_EQ(doc->PeekString(ansym::ClientsLastName), "Gagnon");
}

TEST_F(ANDocument, StoredTableNumbersComeBackToTheRateRoutines) {
  GANDocument* doc = Doc();
  ASSERT_TRUE(doc->CreateProposalRec(9));
  doc->PokeInt(allsym::ProductType, 9);
  // The number is set on the rate routines, not on the record, so the save has to carry it into
  // the record and the load has to hand it back to another document's routines.
  doc->GetRateRoutines()->m_iContractTableNumber = 161;
  doc->GetRateRoutines()->m_iLtcTableNumber = 41;
  ASSERT_TRUE(doc->Save());
  const long id = doc->GetAN()->GetId();
  GANDocument* opened = Doc();
  ASSERT_TRUE(opened->LoadProposalRec(id));
  EXPECT_EQ(opened->GetRateRoutines()->m_iContractTableNumber, 161);
  EXPECT_DOUBLE_EQ(opened->GetRateRoutines()->m_dInterestRate, 0.05);
}

// A structured settlement whose lives blob holds more than the screens make is refused, never cut.
TEST_F(ANDocument, OversizedOrDamagedSetsAreRefused) {
  // The limits are 5 lives, 10 incomes and 20 lump sums per life. The first three cases each pass
  // one limit by one, the fourth has a damaged blob, and the last sits exactly on all three and
  // must load.
  struct Case {
    int lives, incomes, lumps;
    bool damaged;
  } cases[] = {{6, 1, 0, false}, {1, 11, 0, false}, {1, 1, 21, false}, {1, 1, 1, true}, {5, 10, 20, false}};
  for (const Case& c : cases) {
    GANDocument* doc = Doc();
    ASSERT_TRUE(doc->CreateProposalRec(11));
    doc->PokeInt(allsym::ProductType, 11);
    for (int k = 0; k < c.lives; ++k) AddLife(doc->GetAN(), "Roy", c.incomes, c.lumps);
    // This packs the lives into their blob. It has to come before the damaged blob is put in,
    // since packing afterwards would overwrite the damage.
    doc->GetAN()->SaveStructuredSet();
    if (c.damaged) {
      DBlobClipBuffer cut(1, 1);
      cut.Put(5L);  // five records announced, none follows
      doc->GetAN()->Poke(ansym::LivesRows, cut);
    }
    ASSERT_TRUE(doc->StoreAN(doc->GetAN()));
    const long id = doc->GetAN()->GetId();
    GANDocument* opened = Doc();
    const bool whole = !c.damaged && c.lives <= 5 && c.incomes <= 10 && c.lumps <= 20;
    EXPECT_EQ(opened->LoadProposalRec(id), whole) << c.lives << " " << c.incomes << " " << c.lumps;
    // A refusal leaves three signs together: false from the load, no record in the document and a
    // reason in GetLoadFailure. A whole proposal shows the opposite of each.
    EXPECT_EQ(opened->GetAN() != nullptr, whole);
    EXPECT_EQ(opened->GetLoadFailure().empty(), whole);
    if (whole) {
      EXPECT_EQ(opened->GetAN()->GetLives()->GetRecordCount(), c.lives);
    }
  }
  EXPECT_NE(Log().find("refused"), std::string::npos);
}
}  // namespace
