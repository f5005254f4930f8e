/*
 * Covers how riders are put back to their defaults, switched off by group, and saved for joint
 * cover. Rider flags, amounts and codes live on a participant's record, while some joint choices
 * and options live on the document, and the methods under test often change both. The tests first
 * write values that differ from the defaults, call one method, and then read both places. Where a
 * method works on the record set, the set has to stand on the right participant before the call.
 */
#include "LFFixture.h"

namespace {

using RiderDefaultsTest = LFFolder;

TEST_F(RiderDefaultsTest, DefaultRidersOnARecordAndOnTheSet) {
  GLFDocument* doc = NewDoc(16);
  const long id = Add({.base = 1});
  DRecSet* p = doc->GetLF()->GetIndivs();
  ASSERT_TRUE(p->Goto(id));
  // Riders are switched on and given odd values first, because a field that already held its
  // default could not show that it was reset.
  for (int flag : {lfsym::Term10, lfsym::LevelTermTo65Rider, lfsym::CI75Enhanced, lfsym::Ci100, lfsym::WaiverOfPremium,
                   lfsym::GuardonaCriticalIllnessChildRider, lfsym::MultipleChildrenCriticalIllnessRider, lfsym::ChildRider})
    p->PokeInt(flag, 1);
  p->PokeInt(lfsym::CI75EnhancedDuration, 9);
  p->PokeDouble(lfsym::LevelTermTo65Amount, 77.0);
  p->Flush();
  doc->PokeInt(lfsym::ChildRiderOption, 2);
  doc->DefaultRiders(p);
  // The set stays on the same participant, so a caller walking through the set can go on from
  // there.
  EXPECT_EQ(p->GetIndex(), id);
  ASSERT_TRUE(p->Goto(id));
  // Switching a rider off does not zero its amount: Term10 becomes 0 while its amount becomes
  // 100000, and the 77 written above becomes 10000. Whole-number fields are read as doubles too,
  // so one table serves both.
  const struct {
    int field;
    double value;
  } want[] = {{lfsym::Term10, 0},           {lfsym::Term10Amount, 100000},   {lfsym::Term20Amount, 100000},
              {lfsym::LevelTermTo65Rider, 0},      {lfsym::LevelTermTo65Amount, 10000}, {lfsym::CI75Enhanced, 0},
              {lfsym::CI75EnhancedAmount, 25000}, {lfsym::CI75EnhancedReturnOfPremium, 104},       {lfsym::CI75EnhancedDuration, 0},
              {lfsym::Ci100, 0},            {lfsym::AccidentalDeathAmount, 10000}, {lfsym::WaiverOfPremium, 0},
              {lfsym::MultipleChildrenCriticalIllnessRider, 0}, {lfsym::MultipleChildrenUnits, 1}, {lfsym::MultipleChildrenTerm, 21},
              {lfsym::ChildCIAmount, 50000}, {lfsym::ChildCIReturnOfPremiumCode, 104},   {lfsym::ChildRiderUnits, 2},
              {lfsym::ChildRiderAmount, 2000}, {lfsym::ParticipantOption, 1}};
  for (const auto& w : want) EXPECT_DOUBLE_EQ(p->PeekDouble(w.field), w.value) << w.field;
  EXPECT_EQ(doc->PeekInt(lfsym::ChildRiderOption), 1);  // the document's option, a side effect
  EXPECT_EQ(p->PeekInt(lfsym::BaseInsured), 1);         // roles are no riders
}

TEST_F(RiderDefaultsTest, GroupsOfRidersSwitchedOff) {
  GLFDocument* doc = NewDoc(16);
  // A single record, not the set, so the writes below need no Goto or Flush.
  DRec* r = doc->GetLF()->GetIndiv();
  for (int flag : {lfsym::Ci10, lfsym::CI65Enhanced, lfsym::CI100AccessRider, lfsym::CI100AccessRiderEnhanced, lfsym::JointCI65,
                   lfsym::Term10, lfsym::Term20, lfsym::TakesTheJoint10YearTermRider, lfsym::LevelTermTo65Rider, lfsym::GuardonaCriticalIllnessChildRider,
                   lfsym::MultipleChildrenCriticalIllnessRider})
    r->PokeInt(flag, 1);
  r->PokeInt(lfsym::CI10ReturnOfPremium, 106);
  r->PokeInt(lfsym::CI100AccessRiderReturnOfPremium, 105);
  doc->PokeInt(lfsym::JointCI65Chosen, 1);
  doc->PokeInt(lfsym::Joint10YearTermRider, 1);
  doc->PokeInt(lfsym::JointCIReturnOfPremiumOnDeath, 1);
  // Clears flags and return-of-premium codes on the record, and the joint choices on the document.
  // The code 106 goes back to the default 104, while the access rider keeps its 105 until its own
  // method runs.
  doc->deleteCIRider(r);
  EXPECT_EQ(r->PeekInt(lfsym::Ci10), 0);
  EXPECT_EQ(r->PeekInt(lfsym::CI65Enhanced), 0);
  EXPECT_EQ(r->PeekInt(lfsym::JointCI65), 0);
  EXPECT_EQ(r->PeekInt(lfsym::CI100AccessRider), 1);  // the access riders are kept
  EXPECT_EQ(r->PeekInt(lfsym::CI10ReturnOfPremium), 104);
  EXPECT_EQ(r->PeekInt(lfsym::CI100AccessRiderReturnOfPremium), 105);
  EXPECT_EQ(doc->PeekInt(lfsym::JointCI65Chosen), 0);
  EXPECT_EQ(doc->PeekInt(lfsym::JointCIReturnOfPremiumOnDeath), 0);
  doc->deleteCI100NGRider(r);
  EXPECT_EQ(r->PeekInt(lfsym::CI100AccessRider), 0);
  EXPECT_EQ(r->PeekInt(lfsym::CI100AccessRiderEnhanced), 0);
  EXPECT_EQ(r->PeekInt(lfsym::CI100AccessRiderReturnOfPremium), 104);
  doc->deleteTermRider(r);
  // The flags are 0 or 1, so a sum of 0 proves that each of them is off.
  EXPECT_EQ(r->PeekInt(lfsym::Term10) + r->PeekInt(lfsym::Term20) + r->PeekInt(lfsym::TakesTheJoint10YearTermRider), 0);
  EXPECT_EQ(doc->PeekInt(lfsym::Joint10YearTermRider), 0);
  // The level term rider is no part of the term group and needs its own call.
  EXPECT_EQ(r->PeekInt(lfsym::LevelTermTo65Rider), 1);
  doc->deleteLevel65Rider(r);
  EXPECT_EQ(r->PeekInt(lfsym::LevelTermTo65Rider), 0);
  doc->deleteChildCIRider(r);
  EXPECT_EQ(r->PeekInt(lfsym::GuardonaCriticalIllnessChildRider) + r->PeekInt(lfsym::MultipleChildrenCriticalIllnessRider), 0);
  EXPECT_EQ(r->PeekInt(lfsym::ChildCIReturnOfPremiumCode), 104);
}

TEST_F(RiderDefaultsTest, TheJointCriticalIllnessRecord) {
  // The code follows from the two return choices: neither gives 104, death alone 105, surrender
  // alone 102, and both 106.
  const struct {
    int enhanced, death, surrender, code;
  } table[] = {{0, 1, 0, 105}, {0, 0, 0, 104}, {1, 1, 1, 106}, {1, 0, 1, 102}};
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.enhanced << row.death << row.surrender);
    GLFDocument* doc = NewDoc(16);
    const long id = Add({.base = 1});
    DRecSet* p = doc->GetLF()->GetIndivs();
    ASSERT_TRUE(p->Goto(id));
    // Saves one of two forms, standard or enhanced. The form not chosen ends with its flag off and
    // its amount at 0, so a participant never holds both after a save.
    doc->saveCIRiderJointInfo(p, 60000.0, row.enhanced, row.death, row.surrender);
    ASSERT_TRUE(p->Goto(id));
    const bool enh = row.enhanced != 0;
    EXPECT_EQ(p->PeekInt(lfsym::JointCI65Enhanced), enh ? 1 : 0);
    EXPECT_EQ(p->PeekInt(lfsym::JointCI65), enh ? 0 : 1);
    EXPECT_DOUBLE_EQ(p->PeekDouble(enh ? lfsym::JointCI65EnhancedAmount : lfsym::JointCI65Amount), 60000.0);
    EXPECT_DOUBLE_EQ(p->PeekDouble(enh ? lfsym::JointCI65Amount : lfsym::JointCI65EnhancedAmount), 0.0);
    EXPECT_EQ(p->PeekInt(enh ? lfsym::JointCI65EnhancedReturnOfPremium : lfsym::JointCI65ReturnOfPremium), row.code);
    // Acts on the record the set stands on, hence the Goto after the save. Both forms return to
    // code 104, whichever was saved.
    doc->clearCIRiderJointInfo(p);
    ASSERT_TRUE(p->Goto(id));
    EXPECT_EQ(p->PeekInt(lfsym::JointCI65) + p->PeekInt(lfsym::JointCI65Enhanced), 0);
    EXPECT_EQ(p->PeekInt(lfsym::JointCI65ReturnOfPremium), 104);
    EXPECT_EQ(p->PeekInt(lfsym::JointCI65EnhancedReturnOfPremium), 104);
  }
}

TEST_F(RiderDefaultsTest, TheJointTermRecords) {
  GLFDocument* doc = NewDoc(7);
  doc->PokeInt(lfsym::Joint10YearTermRider, 1);
  doc->PokeInt(lfsym::Joint20YearTermRider, 1);
  const long a = Add({.base = 1});
  const long b = Add({.base = 1});
  const long c = Add({.base = 1});
  DRecSet* p = doc->GetLF()->GetIndivs();
  ASSERT_TRUE(p->Goto(a));
  // The last argument selects the joint rider: 52374 marks the 10-year one and 52375 the 20-year
  // one. Only the current record is changed, so a and b can differ.
  doc->saveTermRiderJointInfo(p, 300000.0, 52374);
  ASSERT_TRUE(p->Goto(b));
  doc->saveTermRiderJointInfo(p, 400000.0, 52375);
  ASSERT_TRUE(p->Goto(a));
  EXPECT_EQ(p->PeekInt(lfsym::TakesTheJoint10YearTermRider), 1);
  EXPECT_DOUBLE_EQ(p->PeekDouble(lfsym::Joint10YearTermAmount), 300000.0);
  ASSERT_TRUE(p->Goto(b));
  EXPECT_EQ(p->PeekInt(lfsym::TakesTheJoint20YearTermRider), 1);
  EXPECT_EQ(p->PeekInt(lfsym::TakesTheJoint10YearTermRider), 0);
  // Walking every participant: one holding both is a 10-year member; the amounts are the edited participant's.
  p->PokeInt(lfsym::TakesTheJoint10YearTermRider, 1);
  // b now holds both joint riders; without the flush the change would still be pending when the
  // set moves on to c.
  p->Flush();
  ASSERT_TRUE(p->Goto(c));
  Edit(a);
  // Written after Edit, so it belongs to the edited participant a. The call without arguments
  // takes the amount from here, and b ends with 350000 too.
  doc->PokeDouble(lfsym::Joint10YearTermAmount, 350000.0);
  doc->PokeInt(lfsym::Joint20YearTermRider, 0);
  doc->saveTermRiderJointInfo();
  EXPECT_EQ(p->GetIndex(), a);  // back where it stood (the edit put it on a)
  ASSERT_TRUE(p->Goto(b));
  EXPECT_EQ(p->PeekInt(lfsym::TakesTheJoint10YearTermRider), 1);
  EXPECT_EQ(p->PeekInt(lfsym::TakesTheJoint20YearTermRider), 0);
  EXPECT_DOUBLE_EQ(p->PeekDouble(lfsym::Joint10YearTermAmount), 350000.0);
  ASSERT_TRUE(p->Goto(c));
  // c held neither rider, and the walk does not enrol it.
  EXPECT_EQ(p->PeekInt(lfsym::TakesTheJoint10YearTermRider) + p->PeekInt(lfsym::TakesTheJoint20YearTermRider), 0);
}

}  // namespace
