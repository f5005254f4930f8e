#include "LFFixture.h"

namespace {

using RiderDefaultsTest = LFFolder;

TEST_F(RiderDefaultsTest, DefaultRidersOnARecordAndOnTheSet) {
  GLFDocument* doc = NewDoc(16);
  const long id = Add({.base = 1});
  DRecSet* p = doc->GetLF()->GetIndivs();
  ASSERT_TRUE(p->Goto(id));
  for (int flag : {lfsym::Term10, lfsym::LevelTerm65, lfsym::CI75Enh, lfsym::CI100, lfsym::WaiverOfPremium,
                   lfsym::ChildCI, lfsym::MultipleChildrenCI, lfsym::ChildRider})
    p->PokeInt(flag, 1);
  p->PokeInt(lfsym::CI75EnhDuration, 9);
  p->PokeDouble(lfsym::LevelTerm65Amount, 77.0);
  p->Flush();
  doc->PokeInt(lfsym::ChildRiderOption, 2);
  doc->DefaultRiders(p);
  EXPECT_EQ(p->GetIndex(), id);
  ASSERT_TRUE(p->Goto(id));
  const struct {
    int field;
    double value;
  } want[] = {{lfsym::Term10, 0},           {lfsym::Term10Amount, 100000},   {lfsym::Term20Amount, 100000},
              {lfsym::LevelTerm65, 0},      {lfsym::LevelTerm65Amount, 10000}, {lfsym::CI75Enh, 0},
              {lfsym::CI75EnhAmount, 25000}, {lfsym::CI75EnhRop, 104},       {lfsym::CI75EnhDuration, 0},
              {lfsym::CI100, 0},            {lfsym::AccidentalDeathAmount, 10000}, {lfsym::WaiverOfPremium, 0},
              {lfsym::MultipleChildrenCI, 0}, {lfsym::MultipleChildrenUnits, 1}, {lfsym::MultipleChildrenTerm, 21},
              {lfsym::ChildCIAmount, 50000}, {lfsym::ChildCIRopCode, 104},   {lfsym::ChildRiderUnits, 2},
              {lfsym::ChildRiderAmount, 2000}, {lfsym::ParticipantOption, 1}};
  for (const auto& w : want) EXPECT_DOUBLE_EQ(p->PeekDouble(w.field), w.value) << w.field;
  EXPECT_EQ(doc->PeekInt(lfsym::ChildRiderOption), 1);  // the document's option, a side effect
  EXPECT_EQ(p->PeekInt(lfsym::BaseInsured), 1);         // roles are no riders
}

TEST_F(RiderDefaultsTest, GroupsOfRidersSwitchedOff) {
  GLFDocument* doc = NewDoc(16);
  DRec* r = doc->GetLF()->GetIndiv();
  for (int flag : {lfsym::CI10, lfsym::CI65Enh, lfsym::CI100Access, lfsym::CI100AccessEnh, lfsym::JointCI65,
                   lfsym::Term10, lfsym::Term20, lfsym::JointTerm10Member, lfsym::LevelTerm65, lfsym::ChildCI,
                   lfsym::MultipleChildrenCI})
    r->PokeInt(flag, 1);
  r->PokeInt(lfsym::CI10Rop, 106);
  r->PokeInt(lfsym::CI100AccessRop, 105);
  doc->PokeInt(lfsym::JointCIChoice, 1);
  doc->PokeInt(lfsym::JointTerm10, 1);
  doc->PokeInt(lfsym::JointCIRopDeath, 1);
  doc->deleteCIRider(r);
  EXPECT_EQ(r->PeekInt(lfsym::CI10), 0);
  EXPECT_EQ(r->PeekInt(lfsym::CI65Enh), 0);
  EXPECT_EQ(r->PeekInt(lfsym::JointCI65), 0);
  EXPECT_EQ(r->PeekInt(lfsym::CI100Access), 1);  // the access riders are kept
  EXPECT_EQ(r->PeekInt(lfsym::CI10Rop), 104);
  EXPECT_EQ(r->PeekInt(lfsym::CI100AccessRop), 105);
  EXPECT_EQ(doc->PeekInt(lfsym::JointCIChoice), 0);
  EXPECT_EQ(doc->PeekInt(lfsym::JointCIRopDeath), 0);
  doc->deleteCI100NGRider(r);
  EXPECT_EQ(r->PeekInt(lfsym::CI100Access), 0);
  EXPECT_EQ(r->PeekInt(lfsym::CI100AccessEnh), 0);
  EXPECT_EQ(r->PeekInt(lfsym::CI100AccessRop), 104);
  doc->deleteTermRider(r);
  EXPECT_EQ(r->PeekInt(lfsym::Term10) + r->PeekInt(lfsym::Term20) + r->PeekInt(lfsym::JointTerm10Member), 0);
  EXPECT_EQ(doc->PeekInt(lfsym::JointTerm10), 0);
  EXPECT_EQ(r->PeekInt(lfsym::LevelTerm65), 1);
  doc->deleteLevel65Rider(r);
  EXPECT_EQ(r->PeekInt(lfsym::LevelTerm65), 0);
  doc->deleteChildCIRider(r);
  EXPECT_EQ(r->PeekInt(lfsym::ChildCI) + r->PeekInt(lfsym::MultipleChildrenCI), 0);
  EXPECT_EQ(r->PeekInt(lfsym::ChildCIRopCode), 104);
}

TEST_F(RiderDefaultsTest, TheJointCriticalIllnessRecord) {
  const struct {
    int enhanced, death, surrender, code;
  } table[] = {{0, 1, 0, 105}, {0, 0, 0, 104}, {1, 1, 1, 106}, {1, 0, 1, 102}};
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.enhanced << row.death << row.surrender);
    GLFDocument* doc = NewDoc(16);
    const long id = Add({.base = 1});
    DRecSet* p = doc->GetLF()->GetIndivs();
    ASSERT_TRUE(p->Goto(id));
    doc->saveCIRiderJointInfo(p, 60000.0, row.enhanced, row.death, row.surrender);
    ASSERT_TRUE(p->Goto(id));
    const bool enh = row.enhanced != 0;
    EXPECT_EQ(p->PeekInt(lfsym::JointCI65Enh), enh ? 1 : 0);
    EXPECT_EQ(p->PeekInt(lfsym::JointCI65), enh ? 0 : 1);
    EXPECT_DOUBLE_EQ(p->PeekDouble(enh ? lfsym::JointCI65EnhAmount : lfsym::JointCI65Amount), 60000.0);
    EXPECT_DOUBLE_EQ(p->PeekDouble(enh ? lfsym::JointCI65Amount : lfsym::JointCI65EnhAmount), 0.0);
    EXPECT_EQ(p->PeekInt(enh ? lfsym::JointCI65EnhRop : lfsym::JointCI65Rop), row.code);
    doc->clearCIRiderJointInfo(p);
    ASSERT_TRUE(p->Goto(id));
    EXPECT_EQ(p->PeekInt(lfsym::JointCI65) + p->PeekInt(lfsym::JointCI65Enh), 0);
    EXPECT_EQ(p->PeekInt(lfsym::JointCI65Rop), 104);
    EXPECT_EQ(p->PeekInt(lfsym::JointCI65EnhRop), 104);
  }
}

TEST_F(RiderDefaultsTest, TheJointTermRecords) {
  GLFDocument* doc = NewDoc(7);
  doc->PokeInt(lfsym::JointTerm10, 1);
  doc->PokeInt(lfsym::JointTerm20, 1);
  const long a = Add({.base = 1});
  const long b = Add({.base = 1});
  const long c = Add({.base = 1});
  DRecSet* p = doc->GetLF()->GetIndivs();
  ASSERT_TRUE(p->Goto(a));
  doc->saveTermRiderJointInfo(p, 300000.0, 52374);
  ASSERT_TRUE(p->Goto(b));
  doc->saveTermRiderJointInfo(p, 400000.0, 52375);
  ASSERT_TRUE(p->Goto(a));
  EXPECT_EQ(p->PeekInt(lfsym::JointTerm10Member), 1);
  EXPECT_DOUBLE_EQ(p->PeekDouble(lfsym::JointTerm10Amount), 300000.0);
  ASSERT_TRUE(p->Goto(b));
  EXPECT_EQ(p->PeekInt(lfsym::JointTerm20Member), 1);
  EXPECT_EQ(p->PeekInt(lfsym::JointTerm10Member), 0);
  // Walking every participant: one holding both is a 10-year member; the amounts are the edited participant's.
  p->PokeInt(lfsym::JointTerm10Member, 1);
  p->Flush();
  ASSERT_TRUE(p->Goto(c));
  Edit(a);
  doc->PokeDouble(lfsym::JointTerm10Amount, 350000.0);
  doc->PokeInt(lfsym::JointTerm20, 0);
  doc->saveTermRiderJointInfo();
  EXPECT_EQ(p->GetIndex(), a);  // back where it stood (the edit put it on a)
  ASSERT_TRUE(p->Goto(b));
  EXPECT_EQ(p->PeekInt(lfsym::JointTerm10Member), 1);
  EXPECT_EQ(p->PeekInt(lfsym::JointTerm20Member), 0);
  EXPECT_DOUBLE_EQ(p->PeekDouble(lfsym::JointTerm10Amount), 350000.0);
  ASSERT_TRUE(p->Goto(c));
  EXPECT_EQ(p->PeekInt(lfsym::JointTerm10Member) + p->PeekInt(lfsym::JointTerm20Member), 0);
}

}  // namespace
