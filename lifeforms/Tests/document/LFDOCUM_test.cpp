/*
 * Checks the life cycle of a proposal: saving, loading, refusing damaged data, and the step from a
 * plan to its engine product. Most tests fill one document, save it and load the id into a second
 * document on the same session, so the values compared come from the store and not from memory.
 * Ratings and children travel as blocks inside a participant's record, and participants and
 * coverages as blocks of the line record, so a load has to unpack them level by level.
 */
#include "LFFixture.h"

namespace {

using LifeCycleTest = LFFolder;

// A participant's ratings and children, written into its blocks.
void GiveRatingsAndChildren(GLFDocument* doc, DRecSet* p, int ratings, int children) {
  // A working set in memory with the layout of a rating. It becomes part of the participant only
  // when WriteRatings packs it into the block below.
  DMemRecSet r(LoadSymTable("LFSUBSTD"), nullptr);
  for (int k = 0; k < ratings; ++k) {
    r.Append();
    // Codes run from 101 and years from 2, so the second rating is code 102 with 3 years.
    r.PokeLong(lfsym::RatedCoverageCode, 101 + k);
    r.PokeInt(lfsym::RatedAgeAdjustmentInYears, 2 + k);
    // Filled in so that the round-trip test can see loading clear these two fields.
    r.PokeDouble(lfsym::PercentageRating2Value, 1.5);
    r.PokeInt(lfsym::PercentageRating2Duration, 4);
    r.Flush();
  }
  DMemRecSet c(LoadSymTable("LFMULTIPLECHILD"), nullptr);
  for (int k = 0; k < children; ++k) {
    c.Append();
    std::string name = std::string("Kid") + char('A' + k);
    c.PokeString(lfsym::FirstNameOfTheChild, name);
    c.PokeInt(lfsym::AgeOfTheChild, 3 + k);
    c.Flush();
  }
  // Both blocks go into the record on which p stands, so the caller must have positioned it. The
  // Flush afterwards stores them. A failed ASSERT leaves this helper, not the test that called it.
  ASSERT_TRUE(doc->WriteRatings(p, r));
  ASSERT_TRUE(doc->WriteChildren(p, c));
  p->Flush();
}

long SaveNamed(GLFDocument* doc, const char* name) {
  doc->PokeString(lfsym::ProposalName, name);
  // An EXPECT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(doc->Save());
  return doc->GetLF()->GetId();
}

TEST_F(LifeCycleTest, AProposalWithRatingsChildrenAndCoveragesReadsBackWhole) {
  GLFDocument* doc = NewDoc(16);
  const long a = Add({.base = 1, .owner = 1, .age = 45});
  // Relies on the list still standing on the participant just added; the children are later
  // expected under that id.
  GiveRatingsAndChildren(doc, doc->GetLF()->GetIndivs(), 2, 3);
  const long b = Add({.other = 1, .age = 12});
  DRecSet* cov = doc->GetLF()->GetCoverages();
  cov->Append();
  cov->PokeInt(lfsym::Coverage, 124);
  cov->PokeDouble(lfsym::Amount, 75000.0);
  cov->Flush();
  const long id = SaveNamed(doc, "Round trip");
  ASSERT_GE(id, 0);

  // A second document, so nothing left in the memory of the first can make the comparisons pass.
  GLFDocument back(nullptr, Session());
  ASSERT_TRUE(back.LoadProposalRec(id));
  DRecSet* p = back.GetLF()->GetIndivs();
  ASSERT_EQ(p->GetRecordCount(), 2);
  ASSERT_TRUE(p->Goto(a));
  EXPECT_EQ(p->PeekInt(lfsym::BaseInsured), 1);
  DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
  ASSERT_TRUE(back.ReadRatings(p, ratings));
  ASSERT_EQ(ratings.GetRecordCount(), 2);
  ASSERT_TRUE(ratings.Goto(102));  // each rating under its coverage code
  // The second rating written: 2 + 1 years.
  EXPECT_EQ(ratings.PeekInt(lfsym::RatedAgeAdjustmentInYears), 3);
  // Loading clears the working fields of the second percentage rating.
  EXPECT_DOUBLE_EQ(ratings.PeekDouble(lfsym::PercentageRating2Value), 0.0);
  EXPECT_EQ(ratings.PeekInt(lfsym::PercentageRating2Duration), 0);
  ASSERT_TRUE(p->Goto(b));
  EXPECT_EQ(p->PeekInt(lfsym::OtherInsured), 1);
  DRecSet* cov2 = back.GetLF()->GetCoverages();
  ASSERT_EQ(cov2->GetRecordCount(), 1);
  cov2->GoTop();
  EXPECT_DOUBLE_EQ(cov2->PeekDouble(lfsym::Amount), 75000.0);
  // The children of every participant in one set, each naming its participant.
  DRecSet* kids = back.GetLF()->GetCIChildren();
  ASSERT_EQ(kids->GetRecordCount(), 3);
  kids->GoTop();
  EXPECT_EQ(kids->PeekLong(lfsym::ParticipantOfTheChild), a);
  EXPECT_EQ(kids->PeekString(lfsym::FirstNameOfTheChild), "KidA");
  // The pointers themselves are compared: the document's field must lead to the same set as the
  // record, not to a copy.
  EXPECT_EQ(back.PeekDataManager(lfsym::ChildrenOfTheCriticalIllnessRiders), kids);
  EXPECT_EQ(back.PeekDataManager(lfsym::ParticipantList), p);
  EXPECT_EQ(back.PeekString(lfsym::ProposalName), "Round trip");
  // Joined from the default first name "Valued" and last name "Client 1".
  EXPECT_EQ(back.PeekString(lfsym::ClientName), "Valued Client 1");
}

TEST_F(LifeCycleTest, EmptySetsStoreAndReadBackEmpty) {
  GLFDocument* doc = NewDoc(7);
  const long id = SaveNamed(doc, "Empty");
  GLFDocument back(nullptr, Session());
  ASSERT_TRUE(back.LoadProposalRec(id));
  EXPECT_EQ(back.GetLF()->GetIndivs()->GetRecordCount(), 0);
  EXPECT_EQ(back.GetLF()->GetCoverages()->GetRecordCount(), 0);
  EXPECT_EQ(back.GetLF()->GetCIChildren()->GetRecordCount(), 0);
  // Even without children the field leads to a set, an empty one, rather than to null.
  EXPECT_NE(back.PeekDataManager(lfsym::ChildrenOfTheCriticalIllnessRiders), nullptr);
}

TEST_F(LifeCycleTest, AnUnknownIdReadsNothing) {
  GLFDocument doc(nullptr, Session());
  EXPECT_FALSE(doc.LoadProposalRec(4242));
  // A failed load leaves the document without a record.
  EXPECT_EQ(doc.GetLF(), nullptr);
}

// A damaged block of each kind refuses the whole proposal, logged; a sound one reads.
TEST_F(LifeCycleTest, ADamagedBlockRefusesTheProposal) {
  struct Case {
    const char* what;
    int where;  // 0 the line record's participants, 1 its coverages, 2 a participant's ratings, 3 its children,
                // 4 a rating's variable extra; -1 nothing damaged
  };
  // The sound case comes first: its last check wants no refusal in the log, and one left there by
  // an earlier pass would fail it.
  for (const Case& c : {Case{"sound", -1}, Case{"participants", 0}, Case{"coverages", 1}, Case{"ratings", 2},
                        Case{"children", 3}, Case{"variable extra", 4}}) {
    SCOPED_TRACE(c.what);
    GLFDocument* doc = NewDoc(7);
    Add({.base = 1});
    GiveRatingsAndChildren(doc, doc->GetLF()->GetIndivs(), 1, 1);
    DRecSet* p = doc->GetLF()->GetIndivs();
    // Three bytes are no whole record image.
    char bytes[] = {1, 0, 0};
    DBlobClipBuffer junk(bytes, 3);
    // These two blocks belong to the participant, so they are damaged before the save and stored
    // along with it.
    if (c.where == 2 || c.where == 3) {
      p->GoTop();
      p->Poke(c.where == 2 ? lfsym::Ratings : lfsym::Children, junk);
      p->Flush();
    }
    // Damage one level deeper: the ratings block itself is whole, but one rating inside it carries
    // the bad bytes. Loading must look into the ratings to notice.
    if (c.where == 4) {
      DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
      p->GoTop();
      ASSERT_TRUE(doc->ReadRatings(p, ratings));
      ratings.GoTop();
      ratings.Poke(lfsym::PermanentVariableExtraRows, junk);
      ratings.Flush();
      doc->WriteRatings(p, ratings);
      p->Flush();
    }
    const long id = SaveNamed(doc, c.what);
    // Done after the save and written through the session, not with Save, so that the bad bytes
    // reach the store unchanged.
    if (c.where == 0 || c.where == 1) {
      // The stored line record's block itself is damaged: write it over and store the record as it stands.
      GLFRec* rec = doc->GetLF();
      rec->GetLineRec()->Poke(c.where == 0 ? lfsym::Participants : lfsym::Coverages, junk);
      ASSERT_NE(Session()->WriteProposal(rec, Session()->GetProposals(), lfsym::LineRecord), 0);
    }
    GLFDocument back(nullptr, Session());
    // A refusal shows in three ways at once: the load returns false, no record is left, and the
    // log says so.
    EXPECT_EQ(back.LoadProposalRec(id), c.where < 0);
    EXPECT_EQ(back.GetLF() != nullptr, c.where < 0);
    EXPECT_EQ(Log().find("refused") != std::string::npos, c.where >= 0);
  }
}

// Plans 106 and 107 come back with the deposit switched off and its amount 0. Plan 105 is the
// counterexample and keeps its 900.
TEST_F(LifeCycleTest, LoadingAJointKrvPlanResetsTheCafDeposit) {
  for (int plan : {106, 107, 105}) {
    SCOPED_TRACE(plan);
    GLFDocument* doc = NewDoc(6);
    doc->PokeInt(lfsym::Plan, plan);
    doc->PokeInt(lfsym::CAFDepositChosen, 1);
    doc->PokeDouble(lfsym::CAFDepositAmount, 900.0);
    const long id = SaveNamed(doc, "CAF");
    GLFDocument back(nullptr, Session());
    ASSERT_TRUE(back.LoadProposalRec(id));
    const bool reset = plan != 105;
    EXPECT_EQ(back.PeekInt(lfsym::CAFDepositChosen), reset ? 0 : 1);
    EXPECT_DOUBLE_EQ(back.PeekDouble(lfsym::CAFDepositAmount), reset ? 0.0 : 900.0);
    EXPECT_EQ(back.savedPlan, plan);
  }
}

TEST_F(LifeCycleTest, SetupProposalRecKeepsTheChildRiderOption) {
  GLFDocument* doc = NewDoc(7);
  doc->PokeInt(lfsym::ChildRiderOption, 2);
  EXPECT_TRUE(doc->SetupProposalRec());
  EXPECT_EQ(doc->PeekInt(lfsym::ChildRiderOptionKept), 2);
}

TEST_F(LifeCycleTest, EngineProductsOfThePlans) {
  // Up to plan 115 the product is the plan less 100, so 112 gives 12. From 124 on it is the plan
  // less 107, so 125 gives 18. Plan 113, the gap tested at 116 and 123, and numbers outside 105 to
  // 132 give -1.
  const struct {
    int plan, product;
  } table[] = {{105, 5}, {106, 6}, {112, 12}, {113, -1}, {114, 14}, {115, 15}, {116, -1}, {123, -1},
               {124, 17}, {125, 18}, {132, 25}, {104, -1}, {133, -1}, {0, -1}};
  for (const auto& row : table) EXPECT_EQ(GLFDocument::EngineProduct(row.plan), row.product) << row.plan;
}

// A product of -1 must stop the engine before an adaptor is made. The log line names the plan, so
// the cause can be found.
TEST_F(LifeCycleTest, LoadEngineRefusesAPlanWithoutEngineProduct) {
  GLFDocument* doc = NewDoc(7);
  doc->PokeInt(lfsym::Plan, 113);
  EXPECT_FALSE(doc->LoadEngine());
  EXPECT_EQ(doc->GetEngineAdaptor(), nullptr);
  EXPECT_NE(Log().find("plan 113 has no engine product"), std::string::npos);
}

TEST_F(LifeCycleTest, ADocumentWithoutProposalHasNoRecord) {
  GLFDocument doc(nullptr, Session());
  EXPECT_EQ(doc.GetLF(), nullptr);
  // With no record there is nothing to store, and Save reports that by returning false.
  EXPECT_FALSE(doc.Save());
}

}  // namespace
