// The annuity proposal record: both shapes packed and unpacked, the defaults of new rows and their edge cases.
#include "ClipBuffer.h"
#include "ANFixture.h"
#include "DSymTable.h"
#include "sharedforms/GTool.h"

namespace {

class GANRecTest : public ANFolder {
 protected:
  // A new proposal of the product type, its producer the sample's.
  GANRec* New(int product) {
    GANDocument* doc = NewProposal(product);
    WithProducer(doc);
    return doc->GetAN();
  }
  // Saves the document and opens the stored proposal in a new one.
  GANRec* SavedAndOpened() {
    // The stored id is the one thing handed from the first document to the second, so what the
    // returned record holds was read back from storage.
    EXPECT_TRUE(doc_->Save());
    const long id = doc_->GetAN()->GetId();
    GANDocument* doc = Doc();
    EXPECT_TRUE(doc->LoadProposalRec(id)) << doc->GetLoadFailure();
    return doc->GetAN();
  }
  static void AddPremium(GANRec* rec, long date, double amount) {
    // Rows keep the order of the calls, not that of their dates; the test of multiple premiums
    // depends on this.
    DMemRecSet* set = rec->GetPremiums();
    set->Append();
    set->PokeJulian(ansym::PremiumDate, date);
    set->PokeDouble(ansym::PremiumAmt, amount);
    set->Flush();
  }
};

// Lives as a proposal stored them before each life kept its persons' own fields: every field of a life record up
// to its first date of birth, one record after another.
DBlobClipBuffer FormerLives(const std::vector<std::string>& lastNames) {
  DSymTable* table = LoadSymTable("ANLIVE");
  // The position of the first birth date marks where the older shape ends; the fields before it
  // are written, the date itself is not. Moving that field in ANLIVE would change the image built
  // here.
  const int former = table->Lookup(ansym::PrimeBirthDate)->GetPosition();
  DBlobClipBuffer rows(1, 1);
  // The image opens with the number of lives, which the reader needs before the first record.
  rows.Put(static_cast<long>(lastNames.size()));
  for (const std::string& name : lastNames) {
    DRec life(table, nullptr, 0);
    GTool::ResetFlatStructure(&life, "ANLIVE", "ANCTL.CTL");
    std::string last = name;
    life.PokeString(ansym::PrimeLastName, last);
    life.PokeInt(ansym::PrimeSex, antc::ANSEXES::Male);
    // Empty slots and fields of style 5 add nothing to the image, so the reading side has to pass
    // over the same fields for the rest to line up.
    for (int i = 0; i < former; ++i)
      if (DDataObject* f = life.GetAt(i); f && f->Style() != 5) f->PutInClipBuffer(rows);
  }
  return rows;
}

TEST_F(GANRecTest, LivesStoredBeforeTheyKeptTheirOwnPersonsReadWithTheProposals) {
  GANRec* rec = New(11);
  // The older lives lack a birth date and an impairment. Both lives are expected to take these
  // from the proposal, while name and sex come from their own records.
  rec->PokeJulian(ansym::PrimeBirthDate, Date(1958, 4, 2));
  rec->PokeInt(ansym::PrimeImpairment, 3);
  DBlobClipBuffer former = FormerLives({"Roy", "Lee"});
  ASSERT_TRUE(rec->Poke(ansym::LivesRows, former));
  // An empty text means that the check found nothing wrong, so the older shape is accepted before
  // it is unpacked.
  EXPECT_EQ(rec->CheckBlobs(), "");
  rec->InitialiseStructuredSet();
  DMemRecSet* lives = rec->GetLives();
  std::vector<std::string> names;
  std::vector<long> births;
  std::vector<int> impairments, sexes;
  lives->Rewind();
  // Rewind stands before the first row, so the first Skip(1) lands on it; past the last row Skip
  // fails and ends the loop.
  while (lives->Skip(1)) {
    names.push_back(lives->PeekString(ansym::PrimeLastName));
    births.push_back(lives->PeekJulian(ansym::PrimeBirthDate));
    impairments.push_back(lives->PeekInt(ansym::PrimeImpairment));
    sexes.push_back(lives->PeekInt(ansym::PrimeSex));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Roy", "Lee"}));
  EXPECT_EQ(births, (std::vector<long>{Date(1958, 4, 2), Date(1958, 4, 2)}));
  EXPECT_EQ(impairments, (std::vector<int>{3, 3}));
  EXPECT_EQ(sexes, (std::vector<int>{antc::ANSEXES::Male, antc::ANSEXES::Male}));
  // Stored again, the lives keep their own fields from then on.
  rec->SaveStructuredSet();
  // The proposal's date is changed after the lives were stored in the newer shape. Had they still
  // borrowed it, they would now read 1971 instead of 1958.
  rec->PokeJulian(ansym::PrimeBirthDate, Date(1971, 1, 1));
  rec->InitialiseStructuredSet();
  lives->Rewind();
  ASSERT_TRUE(lives->Skip(1));
  EXPECT_EQ(long(lives->PeekJulian(ansym::PrimeBirthDate)), Date(1958, 4, 2));
  // An image cut short reads in neither shape.
  DBlobClipBuffer cut = FormerLives({"Roy", "Lee"});
  DBlobClipBuffer shorter(cut.GetHead(), static_cast<long>(cut.GetBytesUsed() - 1));
  ASSERT_TRUE(rec->Poke(ansym::LivesRows, shorter));
  EXPECT_NE(rec->CheckBlobs(), "");
}

TEST_F(GANRecTest, NewNonStructuredProposalUnpacksToDefaultRows) {
  // The clock is set before the proposal is made, because the premium date is that day and the
  // income's start is counted from it.
  At(2028, 1, 29);
  GANRec* rec = New(9);
  EXPECT_EQ(rec->GetTmpLife()->PeekInt(ansym::PrimeSex), antc::ANSEXES::Female);
  EXPECT_EQ(rec->GetTmpLife()->PeekInt(ansym::JointSex), antc::ANSEXES::Male);
  EXPECT_EQ(rec->GetTmpLife()->PeekInt(ansym::Joint), 0);
  // One month after 29 January 2028 is 29 February, kept as 28 February.
  EXPECT_EQ(rec->GetTmpPaymnt()->PeekJulian(ansym::AnnuityCommDate), Date(2028, 2, 28));
  EXPECT_EQ(rec->GetLumpSums()->GetRecordCount(), 0);
  EXPECT_EQ(rec->GetTmpPrem()->PeekJulian(ansym::PremiumDate), Date(2028, 1, 29));
  EXPECT_EQ(rec->PeekInt(ansym::TermType), antc::ANTERMTYPES::YearsAndMonths);
  EXPECT_EQ(rec->PeekInt(ansym::IntegrationType), antc::ANINTEGRATION::None);
  EXPECT_EQ(rec->GetTmpPaymnt()->PeekString(ansym::AnnuityTimingText), "Immediate");
}

TEST_F(GANRecTest, IncomeDefaultsFollowTheProducersPreferences) {
  GANRec* rec = New(9);
  DRec* income = rec->GetTmpPaymnt();
  DRec* life = rec->GetTmpLife();
  // Preference 2 needs a joint life: with one the type is 2, without one it becomes 3. The
  // preferred reduction 4, with its 0.4, is kept for resulting types 2 and 5; for types 1 and 3 it
  // falls back to 1 with 0 percent.
  struct Case {
    int preferredType, joint, type, reduction;
  } cases[] = {{2, 0, 3, 1}, {2, 1, 2, 4}, {1, 1, 1, 1}, {5, 0, 5, 4}};
  for (const Case& c : cases) {
    // The preferences are changed on the proposal's producer record, and the same income row is
    // set up again for each case, so no value of the case before may linger.
    rec->GetAgentRec()->PokeInt(allsym::PreferredAnnuityType, c.preferredType);
    rec->GetAgentRec()->PokeInt(allsym::PreferredReductionType, 4);
    life->PokeInt(ansym::Joint, c.joint);
    rec->SetupAnnuityIncomeDefaults(*income, *life);
    EXPECT_EQ(income->PeekInt(ansym::AnnuityType), c.type) << c.preferredType << " " << c.joint;
    EXPECT_EQ(income->PeekInt(ansym::NewRed), c.reduction);
    EXPECT_DOUBLE_EQ(income->PeekDouble(ansym::ReductionPct), c.reduction == 1 ? 0.0 : 0.4);
  }
  EXPECT_DOUBLE_EQ(income->PeekDouble(ansym::AnnuityAmt), 500.0);
  EXPECT_EQ(income->PeekInt(ansym::Frequency), antc::ANFREQUENCIES::Monthly);
  // The charge belongs to the default monthly frequency, code 1; the two defaults have to change
  // together.
  EXPECT_DOUBLE_EQ(income->PeekDouble(ansym::AnnuityCharge), rec->GetRateRoutines()->AnnuityCharge(1));
  DRec lump(LoadSymTable("ANLUMPSM"), nullptr, 0);
  rec->SetupLumpSumDefaults(lump);
  EXPECT_DOUBLE_EQ(lump.PeekDouble(ansym::LumpSumAmt), 10000.0);
  EXPECT_EQ(lump.PeekInt(ansym::LifeContingency), antc::ANCONTINGENCIES::Certain);
  // A new lump sum has an amount but no date; none is assumed for it.
  EXPECT_EQ(lump.PeekJulian(ansym::LumpSumDate), TJulian::NoDate);
}

TEST_F(GANRecTest, LumpSumsOnlyStoresNoIncome) {
  GANRec* rec = New(9);
  // An amount unlike the default is left in the working record on purpose, to show further down
  // that it is neither stored nor brought back.
  rec->GetTmpPaymnt()->PokeDouble(ansym::AnnuityAmt, 1234.0);
  rec->GetTmpLife()->PokeInt(ansym::LumpSumsOnly, 1);
  rec->SaveNonStructuredSet();
  DMemRecSet lives(LoadSymTable("ANLIVE"), nullptr), incomes(LoadSymTable("ANPAYMNT"), nullptr);
  ASSERT_TRUE(GANRec::ReadSet(*rec, ansym::LivesRows, lives));
  // The life itself is still stored; what stays empty is the set of incomes nested inside it.
  EXPECT_EQ(lives.GetRecordCount(), 1);
  lives.Rewind();
  // The incomes are packed in a field of the life's row, so the set has to stand on that row
  // before they can be read.
  ASSERT_TRUE(lives.Skip(1));
  ASSERT_TRUE(GANRec::ReadSet(lives, ansym::IncomeRows, incomes));
  EXPECT_EQ(incomes.GetRecordCount(), 0);
  rec->InitialiseNonStructuredSet();
  // A default income in the working record: the producer's preferred amount, not the one left behind.
  EXPECT_DOUBLE_EQ(rec->GetTmpPaymnt()->PeekDouble(ansym::AnnuityAmt), 500.0);
  EXPECT_EQ(rec->GetTmpPaymnt()->PeekJulian(ansym::AnnuityCommDate), Date(2026, 4, 10));
}

TEST_F(GANRecTest, TheStoredIncomeCarriesTheProposalsRefundOptions) {
  GANRec* rec = New(9);
  const std::pair<int, int> options[] = {{1, 0}, {0, 1}, {0, 0}};
  for (const auto& [ir, lcr] : options) {
    rec->PokeInt(ansym::InstallmentRefund, ir);
    rec->PokeInt(ansym::LifeCashRefund, lcr);
    rec->SaveNonStructuredSet();
    // The sets are unpacked from the proposal's stored rows instead of read from the working
    // record, which shows that SaveNonStructuredSet carried both options into the income.
    DMemRecSet lives(LoadSymTable("ANLIVE"), nullptr), incomes(LoadSymTable("ANPAYMNT"), nullptr);
    ASSERT_TRUE(GANRec::ReadSet(*rec, ansym::LivesRows, lives));
    lives.Rewind();
    ASSERT_TRUE(lives.Skip(1));
    ASSERT_TRUE(GANRec::ReadSet(lives, ansym::IncomeRows, incomes));
    incomes.Rewind();
    ASSERT_TRUE(incomes.Skip(1));
    EXPECT_EQ(incomes.PeekInt(ansym::InstallmentRefund), ir);
    EXPECT_EQ(incomes.PeekInt(ansym::LifeCashRefund), lcr);
    // The proposal's own fields keep answering the document.
    EXPECT_EQ(doc_->PeekInt(ansym::InstallmentRefund), ir);
  }
}

TEST_F(GANRecTest, AReopenedProposalWithoutReturnRowsHasItsGridFilledAgain) {
  GANRec* rec = New(9);
  // The flag says the grid is filled although it has no rows. Opening the stored proposal has to
  // lower it, or the grid would stay empty.
  rec->PokeInt(ansym::GridInitialised, 1);
  EXPECT_EQ(SavedAndOpened()->PeekInt(ansym::GridInitialised), 0);
  // Rows in memory keep the grid as it is.
  GANRec* kept = New(9);
  kept->PokeInt(ansym::GridInitialised, 1);
  // A single row in memory is enough for InitialiseStructures to leave the flag alone.
  kept->GetVariableRates()->Append();
  kept->GetVariableRates()->Flush();
  kept->InitialiseStructures(9);
  EXPECT_EQ(kept->PeekInt(ansym::GridInitialised), 1);
}

namespace {

// The rows of a returns grid: year and return of each.
std::vector<std::pair<int, double>> GridRows(DRecSet& rows) {
  std::vector<std::pair<int, double>> out;
  rows.Rewind();
  while (rows.Skip(1))
    out.emplace_back(rows.PeekInt(ansym::YearOfTheVariableRate), rows.PeekDouble(ansym::ZiruruvitedReturnYear));
  rows.Rewind();
  return out;
}

// The list is emptied first, so it ends with exactly the asked number of rows. Each return
// differs, 0.0001 for 2026 and 0.0005 for 2030, so a lost or swapped row shows in a comparison.
void FillGrid(GANRec* rec, int years) {
  DMemRecSet* rows = rec->GetVariableRates();
  rows->Zap();
  for (int y = 0; y < years; ++y) {
    rows->Append();
    rows->PokeInt(ansym::YearOfTheVariableRate, 2026 + y);
    rows->PokeDouble(ansym::ZiruruvitedReturnYear, 0.0001 * (y + 1));
    rows->Flush();
  }
}

}  // namespace

TEST_F(GANRecTest, TheReturnsGridsRowsAreStoredWithTheProposal) {
  // Both shapes are tried: 9 packs its sets as a non-structured proposal, 11 as a structured one.
  for (int product : {9, 11}) {
    GANRec* rec = New(product);
    rec->PokeInt(ansym::GridInitialised, 1);
    FillGrid(rec, GANRec::kGridYears);
    // A cell typed after the sets were last packed is stored too.
    rec->SaveStructures(product);
    DMemRecSet* rows = rec->GetVariableRates();
    rows->Rewind();
    // From before the first row, five steps lead to the fifth, index 4 in the list GridRows
    // returns; its 0.0005 becomes 0.0731.
    rows->Skip(5);
    rows->PokeDouble(ansym::ZiruruvitedReturnYear, 0.0731);
    rows->Flush();
    const auto typed = GridRows(*rows);
    // SaveStructures is not called again after the edit, so Save itself has to pack the rows.
    GANRec* opened = SavedAndOpened();
    EXPECT_EQ(GridRows(*opened->GetVariableRates()), typed) << product;
    EXPECT_DOUBLE_EQ(GridRows(*opened->GetVariableRates())[4].second, 0.0731) << product;
    EXPECT_EQ(opened->PeekInt(ansym::GridInitialised), 1) << product;
  }
}

// A proposal stored before the grid's rows were kept: its line record ends before their block. It reads every
// field it holds and opens as before, its grid to be filled again.
TEST_F(GANRecTest, AProposalStoredBeforeItsGridRowsWereKeptOpensAsBefore) {
  GANRec* rec = New(9);
  rec->PokeInt(ansym::GridInitialised, 1);
  // This name is the witness that the fields ahead of the missing block are still read from the
  // shorter record.
  rec->GetPersonRec()->PokeString(ansym::PayeeLastName, "Tremblay");
  ASSERT_TRUE(doc_->Save());
  const long id = rec->GetId();
  DRecSet* list = Session()->GetProposals();
  ASSERT_TRUE(list->Goto(id));
  DRecSet* family = Session()->GetFamilySet(9);
  // The way to the stored record has two steps: the list of proposals, found by id, holds the row
  // number in the set of the product's family, and that row holds the line record.
  ASSERT_TRUE(family->Goto(list->PeekLong(allsym::RecordInTheFamilySet)));
  DBlobClipBuffer line(1, 1);
  ASSERT_TRUE(family->Request(ansym::LineRecord, line));
  // An empty grid still takes up some bytes in the line record. The same block is built here from
  // an empty set, wrapped as a blob inside a binary buffer, just to learn its length.
  DMemRecSet none(LoadSymTable("ANVARRATE"), nullptr);
  DBlobClipBuffer noRows(1, 1);
  ASSERT_TRUE(none.PutAllInClipBuffer(noRows));
  DBinaryClipBuffer emptyBlock(1, 1);
  ASSERT_TRUE(noRows.PutInClipBuffer(emptyBlock));
  ASSERT_GT(line.GetBytesUsed(), emptyBlock.GetBytesUsed());
  DBlobClipBuffer older(1, 1);
  // Cutting that length off the end gives the older image. This holds while the grid's block is
  // the last one in the line record and the proposal has no grid rows; a field stored after it
  // would make the cut fall in the wrong place.
  ASSERT_TRUE(older.PutBytes(line.SeeData(), line.GetBytesUsed() - emptyBlock.GetBytesUsed()));
  ASSERT_TRUE(family->Poke(ansym::LineRecord, older));
  // The shortened record must be stored before another document loads the proposal by its id.
  ASSERT_TRUE(family->Flush());
  GANDocument* doc = Doc();
  ASSERT_TRUE(doc->LoadProposalRec(id)) << doc->GetLoadFailure() << Log();
  EXPECT_EQ(doc->GetAN()->GetPersonRec()->PeekString(ansym::PayeeLastName), "Tremblay");
  EXPECT_EQ(doc->GetAN()->GetVariableRates()->GetRecordCount(), 0);
  EXPECT_EQ(doc->PeekInt(ansym::GridInitialised), 0);
}

// Kept rows that do not read whole, or more years than the grid has, refuse the proposal as a damaged set does.
TEST_F(GANRecTest, KeptGridRowsThatDoNotReadOrRunPastAHundredYearsAreRefused) {
  // The limit is inclusive: 100 years pass and 101 are refused. The texts are compared whole, so a
  // change of wording in CheckBlobs has to be made here as well.
  struct Case {
    const char* name;
    int years;
    bool cut;
    const char* why;
  } cases[] = {{"a hundred years", 100, false, ""},
               {"a hundred and one", 101, false, "its returns grid holds more than 100 years"},
               {"cut inside a row", 3, true, "its returns grid does not read whole"}};
  for (const Case& c : cases) {
    GANRec* rec = New(9);
    FillGrid(rec, c.years);
    // Keeping packs the rows into a field of the person record and accepts even 101 of them; the
    // limit is applied when they are checked or taken back.
    ASSERT_TRUE(rec->KeepVariableRates());
    if (c.cut) {
      DBlobClipBuffer kept(1, 1), cut(1, 1);
      ASSERT_TRUE(rec->GetPersonRec()->Request(ansym::VariableRateRowsKept, kept));
      // Three bytes less leave the last of the three rows incomplete.
      ASSERT_TRUE(cut.PutBytes(kept.SeeData(), kept.GetBytesUsed() - 3));
      ASSERT_TRUE(rec->GetPersonRec()->Poke(ansym::VariableRateRowsKept, cut));
    }
    EXPECT_EQ(rec->CheckBlobs(), c.why) << c.name;
    // Taking the rows back must succeed in exactly the cases where the check has no complaint.
    EXPECT_EQ(rec->TakeKeptVariableRates(), std::string(c.why).empty()) << c.name;
  }
}

TEST_F(GANRecTest, SinglePremiumKeepsOneRowAndEditingStartsTheListEmpty) {
  GANRec* rec = New(8);
  // A single premium is typed into the working record, not into the list; the saved and reopened
  // proposal has it in both, as one row and as the working premium.
  rec->GetTmpPrem()->PokeDouble(ansym::PremiumAmt, 75000.0);
  doc_->ExpressToAdvanced();
  GANRec* opened = SavedAndOpened();
  EXPECT_EQ(opened->GetPremiums()->GetRecordCount(), 1);
  EXPECT_DOUBLE_EQ(opened->GetTmpPrem()->PeekDouble(ansym::PremiumAmt), 75000.0);
  // Opening for edit empties that list again, so the stored row is not there beside the premiums
  // then entered.
  opened->InitialiseStructuresForEdit(8);
  EXPECT_EQ(opened->GetPremiums()->GetRecordCount(), 0);
}

TEST_F(GANRecTest, MultiplePremiumsAreSummedWithTheLastRowsDate) {
  GANRec* rec = New(9);
  rec->PokeInt(ansym::MultiplePremiums, 1);
  // The list is emptied so that the three rows below are all that is summed: 3 * 1000 = 3000.
  rec->GetPremiums()->Zap();
  AddPremium(rec, Date(2026, 3, 2), 1000.0);
  AddPremium(rec, Date(2026, 1, 1), 1000.0);
  AddPremium(rec, Date(2026, 2, 5), 1000.0);
  rec->SaveNonStructuredSet();
  rec->InitialiseNonStructuredSet();
  EXPECT_DOUBLE_EQ(rec->GetTmpPrem()->PeekDouble(ansym::PremiumAmt), 3000.0);
  // The last row in the list decides, not the latest date: 5 February is taken although the first
  // row is dated 2 March. GetLastPremiumDate follows the same rule.
  EXPECT_EQ(rec->GetTmpPrem()->PeekJulian(ansym::PremiumDate), Date(2026, 2, 5));
  EXPECT_DOUBLE_EQ(rec->GetTmpPremiumSum(), 3000.0);
  EXPECT_EQ(doc_->GetLastPremiumDate(), Date(2026, 2, 5));
  rec->GetPremiums()->Zap();
  // Without rows there is no date to take, and the one from the earlier summing must not remain.
  rec->MapPremiumValuesToMultiplePremiums();
  EXPECT_EQ(rec->GetTmpPrem()->PeekJulian(ansym::PremiumDate), TJulian::NoDate);
}

// Only the leap day moves. Its neighbours, 28 February and 1 March, pass through unchanged.
TEST_F(GANRecTest, Feb29BecomesFeb28) {
  EXPECT_EQ(GANRec::AdjustIfFeb29(Date(2008, 2, 29)), Date(2008, 2, 28));
  EXPECT_EQ(GANRec::AdjustIfFeb29(Date(2008, 2, 28)), Date(2008, 2, 28));
  EXPECT_EQ(GANRec::AdjustIfFeb29(Date(2008, 3, 1)), Date(2008, 3, 1));
}

TEST_F(GANRecTest, UnisexPortionsByProvinceAndSource) {
  GANRec* rec = New(8);
  rec->GetTmpPrem()->PokeDouble(ansym::PremiumAmt, 50000.0);
  rec->GetTmpPaymnt()->PokeDouble(ansym::AnnuityAmt, 300.0);
  // With a LIRA, British Columbia makes the whole premium and income unisex, Quebec makes neither
  // so, and Ontario leaves the entered portions as they are. The RRSP in Manitoba has no unisex
  // portion.
  struct Case {
    int province, source;
    double premium, income;
  } cases[] = {{antc::ANPROVINCES::BritishColumbia, antc::ANSOURCES::Lira, 50000.0, 300.0},
               {antc::ANPROVINCES::Quebec, antc::ANSOURCES::Lira, 0.0, 0.0},
               {antc::ANPROVINCES::Ontario, antc::ANSOURCES::Lira, 7.0, 7.0},
               {antc::ANPROVINCES::Manitoba, antc::ANSOURCES::Rrsp, 0.0, 0.0}};
  for (const Case& c : cases) {
    // 7 is neither 0 nor one of the full amounts, so finding it afterwards proves that an entered
    // portion was left alone. It is given again for each case because the call before may have
    // replaced it.
    rec->PokeDouble(ansym::UnisexPortionAmt, 7.0);
    rec->PokeDouble(ansym::AnnuityUnisexPortion, 7.0);
    rec->PokeInt(ansym::Province, c.province);
    rec->PokeInt(ansym::Source, c.source);
    rec->InitializeUnisexPortion();
    EXPECT_DOUBLE_EQ(rec->GetTmpPrem()->PeekDouble(ansym::UnisexPortionAmt), c.premium) << c.province;
    EXPECT_DOUBLE_EQ(rec->GetTmpPaymnt()->PeekDouble(ansym::AnnuityUnisexPortion), c.income) << c.province;
  }
}

TEST_F(GANRecTest, ProducerCopiedIntoTheProposal) {
  GANRec* rec = New(9);
  rec->UpdatePropAgent();
  EXPECT_EQ(rec->PeekString(ansym::ProducerFirstNameProposal), "Sophie");
  EXPECT_EQ(rec->PeekString(ansym::ProducerLastNameProposal), "Gagnon");
  EXPECT_EQ(rec->PeekString(ansym::AgentBranch), "210");
  EXPECT_EQ(rec->PeekLong(ansym::ProducerNumberProposal), 100245);
  // The producer number is text in the producer's record and a number in the proposal. Text that
  // is not a number gives 0, and the 100245 copied earlier must not survive.
  rec->GetAgentRec()->PokeString(allsym::ProducerNumber, "AB12");
  rec->UpdatePropAgent();
  EXPECT_EQ(rec->PeekLong(ansym::ProducerNumberProposal), 0);
}

TEST_F(GANRecTest, AgentReferenceCounterRisesAndIsStored) {
  GANRec* rec = New(9);
  const long first = rec->IncrementAgentRefNo();
  // The number returned is the counter after the rise, and it is stored at once: the session
  // already shows first + 1 although the document was not saved.
  EXPECT_EQ(rec->IncrementAgentRefNo(), first + 1);
  EXPECT_EQ(Session()->GetAgentRefNo(0, allsym::ProposalCounter), first + 1);
}
}  // namespace
