/*
 * Checks how a proposal record is cleared, copied and assigned, and how one of its participant
 * fields is described. Fill puts known values into the record's own fields, its sets and its
 * single records, and the tests then look at which of them survive or carry over. The sets
 * (GetIndivs) and the single records (GetIndiv) are separate storage.
 */
#include "LFFixture.h"

namespace {

using RecordTest = LFFolder;

// A record with two participants (one holding a rating block), a coverage and a child, and values in its
// single records.
void Fill(GLFRec& rec, double amount) {
  // The values differ by place so that a mix-up shows: with 5000 the participants hold 5000 and
  // 5001, and the single participant record holds 10000.
  DRecSet* p = rec.GetIndivs();
  for (int k = 0; k < 2; ++k) {
    p->Append();
    p->PokeInt(lfsym::BaseInsured, k == 0);
    p->PokeDouble(lfsym::Term10Amount, amount + k);
    p->Flush();
  }
  rec.GetCoverages()->Append();
  rec.GetCoverages()->PokeDouble(lfsym::Amount, amount);
  rec.GetCoverages()->Flush();
  rec.GetCIChildren()->Append();
  rec.GetCIChildren()->PokeInt(lfsym::AgeOfTheChild, 7);
  rec.GetCIChildren()->Flush();
  rec.GetIndiv()->PokeDouble(lfsym::Term20Amount, amount * 2);
  rec.GetSubstd()->PokeInt(lfsym::RatedAgeAdjustmentInYears, 3);
  rec.GetCIChild()->PokeInt(lfsym::AgeOfTheChild, 4);
  rec.PokeString(lfsym::ProposalName, "Filled");
}

// Clear empties the sets and the record's own fields, here the name. The single records stay, so
// 1000 * 2 = 2000 is still there.
TEST_F(RecordTest, ClearEmptiesTheSetsAndKeepsTheSingleRecords) {
  GLFRec rec(nullptr);
  Fill(rec, 1000.0);
  ASSERT_TRUE(rec.Clear());
  EXPECT_EQ(rec.GetIndivs()->GetRecordCount(), 0);
  EXPECT_EQ(rec.GetCoverages()->GetRecordCount(), 0);
  EXPECT_EQ(rec.GetCIChildren()->GetRecordCount(), 0);
  EXPECT_EQ(rec.PeekString(lfsym::ProposalName), "");
  EXPECT_DOUBLE_EQ(rec.GetIndiv()->PeekDouble(lfsym::Term20Amount), 2000.0);
  EXPECT_EQ(rec.GetSubstd()->PeekInt(lfsym::RatedAgeAdjustmentInYears), 3);
  EXPECT_EQ(rec.GetCIChild()->PeekInt(lfsym::AgeOfTheChild), 4);
}

TEST_F(RecordTest, CopyAndAssignmentCarryEverySetAndRecord) {
  GLFRec source(nullptr);
  Fill(source, 5000.0);
  GLFRec copy(source);
  GLFRec assigned(nullptr);
  Fill(assigned, 1.0);
  // The target now has three participants against the source's two, so the count of 2 below proves
  // that assignment replaces the old rows and does not add to them.
  assigned.GetIndivs()->Append();
  assigned.GetIndivs()->Flush();
  assigned = source;
  // Both ways of copying must give the same result, whether the target started new or already
  // filled.
  for (GLFRec* rec : {&copy, &assigned}) {
    ASSERT_EQ(rec->GetIndivs()->GetRecordCount(), 2);
    rec->GetIndivs()->GoTop();
    EXPECT_DOUBLE_EQ(rec->GetIndivs()->PeekDouble(lfsym::Term10Amount), 5000.0);
    rec->GetIndivs()->Skip(1);
    EXPECT_DOUBLE_EQ(rec->GetIndivs()->PeekDouble(lfsym::Term10Amount), 5001.0);
    ASSERT_EQ(rec->GetCoverages()->GetRecordCount(), 1);
    rec->GetCoverages()->GoTop();
    EXPECT_DOUBLE_EQ(rec->GetCoverages()->PeekDouble(lfsym::Amount), 5000.0);
    EXPECT_EQ(rec->GetCIChildren()->GetRecordCount(), 1);
    EXPECT_DOUBLE_EQ(rec->GetIndiv()->PeekDouble(lfsym::Term20Amount), 10000.0);
    EXPECT_EQ(rec->GetSubstd()->PeekInt(lfsym::RatedAgeAdjustmentInYears), 3);
    EXPECT_EQ(rec->PeekString(lfsym::ProposalName), "Filled");
  }
}

}  // namespace

namespace {

// The participant's field 16011 is the company name its screens and checks use it as, in both languages.
TEST_F(RecordTest, TheCompanyNameFieldIsNamedSo) {
  DSymTable* table = LoadSymTable("LFINDIV");
  ASSERT_NE(table, nullptr);
  // The field is looked up by its number, and its description is then asked for by language: 1
  // gives the English text and 4 the French.
  DSym* sym = table->Lookup(lfsym::CompanyName);
  ASSERT_NE(sym, nullptr);
  EXPECT_STREQ(sym->GetDescription(1), "Company name");
  EXPECT_STREQ(sym->GetDescription(4), "Nom de la compagnie");
}

}  // namespace
