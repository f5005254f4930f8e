/*
 * Checks how the document and its helpers read, fill, copy and print record sets, on a new
 * proposal for each test. Rows are poked into memory sets and then queried through the document,
 * or packed into one field of another row and unpacked again through a clip buffer. The dump tests
 * run GULDump over the same document and its calculation record and look for the sections in the
 * text. The last test copies a whole calculation record and asks a set for a field by its symbol.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ClipBuffer.h"
#include "ULFixture.h"
#include "Values.h"
#include "allsym.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// A new document for each test matters because some tests count rows or expect a proposal without
// participants.
class Rows : public ULFolder {
 protected:
  void SetUp() override {
    doc_ = std::make_unique<GULDocument>(nullptr, Session());
    ASSERT_TRUE(doc_->CreateProposalRec());
  }
  // Rows of the premium grid: type and amount.
  void Grid(std::initializer_list<std::pair<int, double>> rows) {
    DMemRecSet* grid = doc_->GetGrid(ulsym::SelectedPremiums);
    // Each call replaces the grid's rows, so the cases of a loop don't add up.
    grid->Zap();
    for (const auto& [type, amount] : rows) {
      grid->Append();
      grid->PokeInt(ulsym::PremiumType, type);
      grid->PokeDouble(ulsym::Amount, amount);
      grid->Flush();
    }
  }
  std::unique_ptr<GULDocument> doc_;
};

TEST_F(Rows, PremiumGridQueries) {
  struct Case {
    int option, type;
    double amount;
    bool specified;
  };
  // With option 5 the row decides: type 0 needs an amount, so 0.0 fails and 1.0 passes, while type
  // 2 fails even with 500. Option 3 fails despite an amount, and option 0 passes without one.
  for (const Case& c : {Case{5, 0, 0.0, false}, Case{5, 0, 1.0, true}, Case{5, 2, 500.0, false},
                        Case{3, 0, 500.0, false}, Case{0, 2, 0.0, true}}) {
    Grid({{c.type, c.amount}});
    doc_->PokeInt(ulsym::PremiumOption, c.option);
    EXPECT_EQ(doc_->PremiumAmountSpecified(), c.specified) << c.option << " " << c.type << " " << c.amount;
  }
  Grid({{2, 1.0}, {0, 1.0}, {2, 1.0}});
  doc_->CountVariablePremiumsType(2, 3);
  EXPECT_EQ(doc_->GetVarPremSolveForCount(), 2);
  // One row of type 0 plus the two steps past the end give 3. The new count replaces the earlier 2
  // and isn't added to it.
  doc_->CountVariablePremiumsType(0, 5);  // two steps past the last row read type 0
  EXPECT_EQ(doc_->GetVarPremSolveForCount(), 3);
  doc_->ResetPremiumsType();
  EXPECT_EQ(doc_->GetVarPremSolveForCount(), 0);
  // Counting again finds no type 2, so the reset changed what the grid yields and not just the
  // stored count.
  doc_->CountVariablePremiumsType(2, 3);
  EXPECT_EQ(doc_->GetVarPremSolveForCount(), 0);
  // On empty grids the resets only zero the count.
  doc_->CountVariablePremiumsType(0, 3);
  doc_->ResetAddDepositType();
  EXPECT_EQ(doc_->GetVarPremSolveForCount(), 0);
  EXPECT_EQ(doc_->GetGrid(ulsym::AdditionalDeposits_4479)->GetRecordCount(), 0);
}

TEST_F(Rows, TheDefaultRateIsTheSmallerOfTheFundsTwoRates) {
  DMemRecSet* funds = doc_->GetFunds();
  funds->Append();
  funds->AssignId(77);
  // Fund rates are kept in percent and returned as fractions: the smaller of 6.0 and 4.0 comes
  // back as 4 / 100 = 0.04.
  funds->PokeDouble(allsym::RateOfScenario2, 6.0);
  funds->PokeDouble(allsym::HighestRate, 4.0);
  funds->Flush();
  // Neither start value is a possible result here, so both outputs must have been written, and
  // both get the same rate.
  double first = -1, second = -1;
  doc_->GetDefaultRate(77, &first, &second);
  EXPECT_DOUBLE_EQ(first, 0.04);
  EXPECT_DOUBLE_EQ(second, 0.04);
}

TEST_F(Rows, AssignIdMakesAClearedRowOfTheCoverage) {
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  doc_->AssignID(&ratings, 101);
  // A second coverage adds its own row and leaves the first in place; the coverage number is also
  // the row's id, which Goto looks up.
  doc_->AssignID(&ratings, 113);
  ASSERT_TRUE(ratings.Goto(101));
  EXPECT_EQ(ratings.PeekInt(ulsym::CoverageRated), 101);
  // The percentage extra choice starts at 1, unlike the fields below, which start at 0.
  EXPECT_EQ(ratings.PeekInt(ulsym::PercentageExtraChoice), 1);
  for (int s : {ulsym::PermanentFlatExtraChosen, ulsym::SecondPermanentValueChosen, ulsym::RatedAgeAdjustmentChosen, ulsym::TemporaryFlatExtraChosen, ulsym::RatingFlag4510, ulsym::VariableExtraChosen, ulsym::MultiplierChosen, ulsym::PercentageExtraChosen, ulsym::PercentageAgeAdjustment, ulsym::PercentageExtraValue}) EXPECT_EQ(ratings.PeekInt(s), 0) << s;
  EXPECT_TRUE(ratings.Goto(113));
  EXPECT_EQ(ratings.GetRecordCount(), 2);
}

TEST_F(Rows, CopyToStoresTheWholeSetInOneBlockOfTheTargetRow) {
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  doc_->AssignID(&ratings, 101);
  ratings.PokeInt(ulsym::RatedAgeAdjustment, 6);
  ratings.Flush();
  DRecSet* p = doc_->GetUL()->GetIndivs();
  AddPerson(p, 1, 0, 1, 0);
  AddPerson(p, 1, 0, 0, 0);
  // The copy goes into the target's current row, so the first of the two participants is selected
  // before it.
  p->GoTop();
  doc_->CopyTo(&ratings, p, ulsym::Ratings);
  DBlobClipBuffer block(1, 1);
  ASSERT_TRUE(p->Request(ulsym::Ratings, block));
  block.Reset();
  DMemRecSet back(LoadSymTable("ULSUBSTD"), nullptr);
  ASSERT_TRUE(back.GetAllFromClipBuffer(block));
  ASSERT_EQ(back.GetRecordCount(), 1);
  back.GoTop();
  EXPECT_EQ(back.PeekInt(ulsym::RatedAgeAdjustment), 6);
  // An empty set empties the block.
  DMemRecSet none(LoadSymTable("ULSUBSTD"), nullptr);
  // The target is still on the first participant, so this replaces the block stored above, and the
  // document's query then finds 0 where the copied set held 6.
  doc_->CopyToEx(&none, p, ulsym::Ratings);
  EXPECT_EQ(doc_->GetRatedAgeAdjBaseInsured(), 0);
}

TEST_F(Rows, BlockNamesOfTheDump) {
  GULDump dump("", doc_.get(), doc_->GetUL());
  struct Case {
    int symbol;
    const char* name;
    int flag;
  };
  // Only Ratings changes the flag, to 1; the next three change just the name. Children has no name
  // of its own here, so both arguments come back as passed.
  for (const Case& c : {Case{ulsym::Ratings, "ULSUBSTD", 1}, Case{ulsym::Coverages, "ULCOVRAG", 7}, Case{ulsym::Participants, "ULINDIV", 7},
                        Case{ulsym::LineRecord, "ULPERSON", 7}, Case{ulsym::Children, "as passed", 7}}) {
    // Both are set again for each case, so that an untouched argument can be told from a written
    // one.
    std::string name = "as passed";
    int flag = 7;
    dump.GetBlobName(c.symbol, name, flag);
    EXPECT_EQ(name, c.name) << c.symbol;
    EXPECT_EQ(flag, c.flag) << c.symbol;
  }
}

TEST_F(Rows, TheDumpWritesTheLineRecordTheSetsAndTheCalculationRecord) {
  DRecSet* p = doc_->GetUL()->GetIndivs();
  AddPerson(p, 1, 0, 1, 0);
  p->GoTop();
  p->PokeString(ulsym::LastName, "Bouchard");
  p->Flush();
  const std::string file = path_ + "/dump.txt";
  GULDump dump(file.c_str(), doc_.get(), doc_->GetUL());
  ASSERT_TRUE(dump.Dump());
  // The file is read while the dump object still exists, so Dump itself must have finished writing
  // it and can't leave that to the destructor.
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  const size_t line = all.find("== ULPERSON"), indivs = all.find("ULINDIV"), calc = all.find("ULICALC");
  ASSERT_NE(line, std::string::npos);
  EXPECT_LT(line, all.find("Bouchard", line));
  EXPECT_NE(indivs, std::string::npos);
  EXPECT_NE(calc, std::string::npos);
  // The text shows a field's symbol number in parentheses.
  EXPECT_NE(all.find("(4470)"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(Rows, AProposalWithoutParticipantsDumpsTheLineRecordTwoEmptySetsAndTheCalculationRecord) {
  GULDump dump("", doc_.get(), doc_->GetUL());
  ASSERT_TRUE(dump.Dump());
  const std::string& all = dump.GetText();
  const size_t line = all.find("== ULPERSON"), indivs = all.find("== ULINDIV"), coverages = all.find("== ULCOVRAG"),
               calc = all.find("ULICALC");
  // The four sections must be found before their order is compared: npos is the largest size_t, so
  // a missing last section would otherwise count as coming after the others.
  ASSERT_NE(line, std::string::npos) << all;
  ASSERT_NE(indivs, std::string::npos) << all;
  ASSERT_NE(coverages, std::string::npos) << all;
  ASSERT_NE(calc, std::string::npos) << all;
  EXPECT_LT(line, indivs);
  EXPECT_LT(indivs, coverages);
  EXPECT_LT(coverages, calc);
}

TEST_F(Rows, ARecordCopiesMemberByMemberAndTheIndividualsSetAnswersRequests) {
  GULRec* rec = doc_->GetUL();
  AddPerson(rec->GetIndivs(), 1, 0, 1, 0);
  rec->GetCIChildren()->Append();
  rec->GetCIChildren()->Flush();
  rec->GetIndiv()->PokeInt(ulsym::RiskClass, ultc::ULRISKCLASSES::SmokerClass4);
  rec->GetLineRec()->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::MultiLife);
  GULRec copy(nullptr);
  // The assignment has to carry the two row sets as well as the individual and line records, which
  // are filled above with different values to tell them apart.
  copy = *rec;
  EXPECT_EQ(copy.GetIndivs()->GetRecordCount(), 1);
  EXPECT_EQ(copy.GetCIChildren()->GetRecordCount(), 1);
  // 6 and 23 are the stored codes of SmokerClass4 and MultiLife.
  EXPECT_EQ(copy.GetIndiv()->PeekInt(ulsym::RiskClass), 6);
  EXPECT_EQ(copy.GetLineRec()->PeekInt(ulsym::ProductCode), 23);

  CMemRecSetIndiv set(LoadSymTable("ULINDIV"), nullptr);
  set.Append();
  set.PokeInt(ulsym::Age, 44);
  set.Flush();
  set.GoTop();
  DInt age;
  DDataManager* holder = nullptr;
  // DeepLookup turns the symbol number into the field that Request needs; the value arrives in a
  // DInt and is taken out with Get.
  ASSERT_TRUE(set.Request(set.DeepLookup(ulsym::Age, holder), age));
  int value = 0;
  age.Get(value);
  EXPECT_EQ(value, 44);
}

}  // namespace
