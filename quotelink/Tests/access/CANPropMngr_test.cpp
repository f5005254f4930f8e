// The record access over a structured settlement: walking the sets, a life's payments following it, adding and
// saving rows back into their blobs, the poke modes, the stored proposals of the session.
#include "QLFixture.h"

namespace {

using qltest::QLFolder;

class PropMngr : public QLFolder {
 protected:
  // Two lives: Roy with payments 1500 and 750 and a lump sum, Lee with one payment of 300.
  void TwoLives() {
    NewProposal(11);
    AddLife([](DRecSet& l) { l.PokeString(ansym::PrimeLastName, "Roy"); },
            {[](DRecSet& p) { p.PokeDouble(ansym::AnnuityAmt, 1500); },
             [](DRecSet& p) { p.PokeDouble(ansym::AnnuityAmt, 750); }},
            {[](DRecSet& s) { s.PokeDouble(ansym::LumpSumAmt, 20000); }});
    AddLife([](DRecSet& l) { l.PokeString(ansym::PrimeLastName, "Lee"); },
            {[](DRecSet& p) { p.PokeDouble(ansym::AnnuityAmt, 300); }});
    Pack();
  }
  // The values of a symbol over the kind's set, walked by the access.
  static std::string Walk(CANPropMngr& access, int kind, int symbol) {
    std::string seen;
    for (bool on = access.firstRecord(kind); on; on = access.nextRecord(kind))
      seen += peekRefString(access.getFieldRef(symbol)) + ";";
    return seen;
  }
  static std::string Amounts(CANPropMngr& access, int kind, int symbol) {
    std::string seen;
    for (bool on = access.firstRecord(kind); on; on = access.nextRecord(kind))
      seen += std::to_string(static_cast<long>(peekRefDouble(access.getFieldRef(symbol)))) + ";";
    return seen;
  }
};

TEST_F(PropMngr, BindingRereadsTheSetsFromTheBlobsAtKindZero) {
  TwoLives();
  // Rows in memory that were never packed are not the proposal's.
  AddRow(*Rec().GetLives(), [](DRecSet& l) { l.PokeString(ansym::PrimeLastName, "Unsaved"); });
  CANPropMngr access(doc_.get());
  EXPECT_EQ(access.getCurrentKind(), CANPropMngr::kDocument);
  EXPECT_EQ(access.getFieldRef(ansym::ProductType).document, doc_.get());
  EXPECT_EQ(Walk(access, CANPropMngr::kLives, ansym::PrimeLastName), "Roy;Lee;");
}

TEST_F(PropMngr, ALifesPaymentsAndLumpSumsFollowIt) {
  TwoLives();
  CANPropMngr access(doc_.get());
  ASSERT_TRUE(access.firstRecord(CANPropMngr::kLives));
  EXPECT_EQ(Amounts(access, CANPropMngr::kPayments, ansym::AnnuityAmt), "1500;750;");
  EXPECT_EQ(Amounts(access, CANPropMngr::kLumpSums, ansym::LumpSumAmt), "20000;");
  ASSERT_TRUE(access.nextRecord(CANPropMngr::kLives));
  EXPECT_EQ(Amounts(access, CANPropMngr::kPayments, ansym::AnnuityAmt), "300;");
  EXPECT_EQ(Amounts(access, CANPropMngr::kLumpSums, ansym::LumpSumAmt), "");
  EXPECT_FALSE(access.nextRecord(CANPropMngr::kLives));
}

TEST_F(PropMngr, KindsWithoutASetOrRecordRefuseEveryMove) {
  TwoLives();
  CANPropMngr access(doc_.get());
  for (int kind : {CANPropMngr::kStored, CANPropMngr::kUnbound7, CANPropMngr::kNone, CANPropMngr::kUnbound9}) {
    EXPECT_FALSE(access.firstRecord(kind)) << kind;
    EXPECT_FALSE(access.nextRecord(kind)) << kind;
    EXPECT_FALSE(access.addRecord(kind)) << kind;
    EXPECT_FALSE(access.saveRecord(kind)) << kind;
    EXPECT_EQ(access.getCurrentKind(), kind);
  }
  EXPECT_EQ(access.getRecord(CANPropMngr::kStored), nullptr);
  EXPECT_NE(access.getRecordSet(CANPropMngr::kResults), nullptr);
}

TEST_F(PropMngr, AnAddedLifeHasTheDefaultsAndNoRows) {
  TwoLives();
  CANPropMngr access(doc_.get());
  access.firstRecord(CANPropMngr::kLives);
  access.getRecord(CANPropMngr::kLives)->PokeString(ansym::PrimeLastName, "Left over");
  ASSERT_TRUE(access.addRecord(CANPropMngr::kLives));
  EXPECT_EQ(access.getRecordSet(CANPropMngr::kLives)->GetRecordCount(), 3);
  EXPECT_EQ(peekRefString(access.getFieldRef(ansym::PrimeLastName)), "");
  EXPECT_EQ(Amounts(access, CANPropMngr::kPayments, ansym::AnnuityAmt), "");
  EXPECT_EQ(Amounts(access, CANPropMngr::kLumpSums, ansym::LumpSumAmt), "");
}

TEST_F(PropMngr, ASavedPaymentRewritesItsLifeButNotTheProposalsLives) {
  TwoLives();
  CANPropMngr access(doc_.get());
  access.firstRecord(CANPropMngr::kLives);
  access.nextRecord(CANPropMngr::kLives);  // Lee
  ASSERT_TRUE(access.addRecord(CANPropMngr::kPayments));
  access.pokeDouble(ansym::AnnuityAmt, CANPropMngr::kCurrent, 425);
  ASSERT_TRUE(access.saveRecord(CANPropMngr::kPayments));
  // The life's blob holds both payments: walking back to it reads them again from the blob.
  access.firstRecord(CANPropMngr::kLives);
  access.nextRecord(CANPropMngr::kLives);
  EXPECT_EQ(Amounts(access, CANPropMngr::kPayments, ansym::AnnuityAmt), "300;425;");
  // A new binding reads the proposal record's lives blob: unchanged until the life itself is saved.
  {
    CANPropMngr again(doc_.get());
    again.firstRecord(CANPropMngr::kLives);
    again.nextRecord(CANPropMngr::kLives);
    EXPECT_EQ(Amounts(again, CANPropMngr::kPayments, ansym::AnnuityAmt), "300;");
  }
  CANPropMngr saver(doc_.get());
  saver.firstRecord(CANPropMngr::kLives);
  saver.nextRecord(CANPropMngr::kLives);
  saver.addRecord(CANPropMngr::kPayments);
  saver.pokeDouble(ansym::AnnuityAmt, CANPropMngr::kPayments, 425);
  saver.saveRecord(CANPropMngr::kPayments);
  GANRec::CopyCurrent(*saver.getRecordSet(CANPropMngr::kLives), *saver.getRecord(CANPropMngr::kLives));
  ASSERT_TRUE(saver.saveRecord(CANPropMngr::kLives));
  CANPropMngr after(doc_.get());
  after.firstRecord(CANPropMngr::kLives);
  after.nextRecord(CANPropMngr::kLives);
  EXPECT_EQ(Amounts(after, CANPropMngr::kPayments, ansym::AnnuityAmt), "300;425;");
}

TEST_F(PropMngr, PokeModesChooseTheirTarget) {
  TwoLives();
  CANPropMngr access(doc_.get());
  DRec* life = access.getRecord(CANPropMngr::kLives);
  DRecSet* lives = access.getRecordSet(CANPropMngr::kLives);
  DRec* payment = access.getRecord(CANPropMngr::kPayments);
  const struct {
    int kind, mode;
    DDataManager *record, *document;
  } cases[] = {{CANPropMngr::kDocument, CANPropMngr::kDocument, nullptr, doc_.get()},
               {CANPropMngr::kDocument, CANPropMngr::kCurrent, nullptr, doc_.get()},
               {CANPropMngr::kLives, CANPropMngr::kCurrent, life, nullptr},
               {CANPropMngr::kLives, CANPropMngr::kPayments, payment, nullptr},
               {CANPropMngr::kLives, CANPropMngr::kDocument, nullptr, doc_.get()}};
  for (const auto& c : cases) {
    access.setCurrentKind(c.kind);
    const FieldRefStruct ref = access.pokeInt(ansym::ProductType, c.mode, 11);
    EXPECT_EQ(ref.record, c.record) << c.kind << " " << c.mode;
    EXPECT_EQ(ref.document, c.document) << c.kind << " " << c.mode;
    EXPECT_EQ(ref.recordSet, nullptr);
  }
  // Mode 5 goes into the sets themselves; a kind with nothing bound names nothing and writes nothing.
  access.setCurrentKind(CANPropMngr::kLives);
  EXPECT_EQ(access.pokeString(ansym::PrimeLastName, CANPropMngr::kStored, "x").recordSet, nullptr);
  const FieldRefStruct none = access.pokeInt(ansym::ProductType, CANPropMngr::kUnbound9, 1);
  EXPECT_EQ(none.record, nullptr);
  EXPECT_EQ(none.document, nullptr);
  EXPECT_NE(Log().find("refused"), std::string::npos);
  // A poke into the current life's working record reaches the set by saveRecord only.
  access.firstRecord(CANPropMngr::kLives);
  GANRec::CopyCurrent(*lives, *life);
  access.pokeString(ansym::PrimeLastName, CANPropMngr::kCurrent, "Roy-Martin");
  EXPECT_EQ(lives->PeekString(ansym::PrimeLastName), "Roy");
  access.saveRecord(CANPropMngr::kLives);
  EXPECT_EQ(lives->PeekString(ansym::PrimeLastName), "Roy-Martin");
}

TEST_F(PropMngr, TheSessionsStoredProposalsAreFoundByReference) {
  std::vector<std::string> references;
  for (int k = 0; k < 2; ++k) {
    NewProposal(9);
    doc_->CreateReferenceNumber();
    references.push_back(doc_->PeekString(ansym::ReferenceNumber));
    ASSERT_TRUE(doc_->Save());
  }
  ASSERT_NE(references[0], references[1]);
  CANPropMngr stored(Session());
  EXPECT_EQ(stored.getCurrentKind(), CANPropMngr::kStored);
  EXPECT_FALSE(stored.firstRecord(CANPropMngr::kStored));
  ASSERT_TRUE(stored.findProposal(references[1]));
  EXPECT_EQ(peekRefString(stored.getFieldRef(ansym::ReferenceNumber)), references[1]);
  // Any mode while the stored proposals are current writes into the table's current record.
  const FieldRefStruct ref = stored.pokeInt(ansym::QuotationStatus, CANPropMngr::kCurrent, 1);
  EXPECT_EQ(ref.recordSet, Session()->GetProposals());
  EXPECT_FALSE(stored.findProposal(references[1].substr(1)));
  EXPECT_FALSE(stored.findProposal(""));
}

}  // namespace
