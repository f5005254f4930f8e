/*
 * Exercises the document's questions about the participants of a proposal: who holds which role,
 * how many there are, what cover and waivers they carry. Participants are added to the record set
 * behind the document, and one of them can be opened with Edit, after which its values are read
 * and written through the document itself. The tests therefore write either to the set, followed
 * by Flush, or to the document. Many checks also pin where a query leaves the set, because callers
 * share that one position.
 */
#include "LFFixture.h"

namespace {

using ParticipantsTest = LFFolder;

TEST_F(ParticipantsTest, ACompanyOwnerIsNoOwnerByRecordButIsById) {
  GLFDocument* doc = NewDoc(7);
  const long company = Add({.owner = 1, .kind = 2});
  DRecSet* p = doc->GetLF()->GetIndivs();
  ASSERT_TRUE(p->Goto(company));
  // The two overloads differ: the one taking a record refuses an owner of kind 2, a company, while
  // the one taking an id accepts it.
  EXPECT_FALSE(doc->IsPersonAnOwner(static_cast<DRec*>(p)));
  EXPECT_TRUE(doc->IsPersonAnOwner(company));
  EXPECT_EQ(p->GetIndex(), company);  // left on the record found
  EXPECT_FALSE(doc->IsPersonAnOwner(99));
  // A search by id that finds nothing runs off the end, so the set must be positioned again before
  // a record is read.
  EXPECT_FALSE(p->Valid());  // after its last record
}

TEST_F(ParticipantsTest, LookupsByIdAndThePositionTheyLeave) {
  GLFDocument* doc = NewDoc(7);
  const long a = Add({.base = 1, .age = 44, .cls = 6});
  const long b = Add({.owner = 1, .age = 52, .cls = 3});
  DRecSet* p = doc->GetLF()->GetIndivs();
  ASSERT_TRUE(p->Goto(a));
  // The set stands on a while b is asked for, so a right answer shows that the lookup goes by id
  // and not by the current record.
  EXPECT_EQ(doc->GetRiskClass(b), 3);
  EXPECT_EQ(doc->GetAge(b), 52);
  EXPECT_EQ(doc->GetOwnerAge(), 52);
  EXPECT_EQ(p->GetIndex(), a);  // these put the set back
  // -1 marks an id that no participant has; it cannot be confused with an age of 0.
  EXPECT_EQ(doc->GetRiskClass(77), -1);
  EXPECT_EQ(doc->GetAge(77), -1);
  EXPECT_TRUE(doc->IsPersonABaseInsured(a));
  EXPECT_FALSE(doc->IsPersonABaseInsured(b));
  EXPECT_FALSE(doc->IsPersonAnOwnerOther(b));
}

TEST_F(ParticipantsTest, CountsOfAnEmptySet) {
  GLFDocument* doc = NewDoc(7);
  EXPECT_EQ(doc->getNbrInsured(), 0);
  EXPECT_EQ(doc->getNbrBaseInsured(), 0);
  // With no owner the age is -1, and id 0 is treated like any other id that is not found.
  EXPECT_EQ(doc->GetOwnerAge(), -1);
  EXPECT_EQ(doc->GetAge(0), -1);
  EXPECT_FALSE(doc->BaseInsuredHasBeenEstablished());
  EXPECT_FALSE(doc->OwnerIsAnInsured());
}

TEST_F(ParticipantsTest, CountsByRoleAndAge) {
  GLFDocument* doc = NewDoc(7);
  // Insured means base or other insured, here the ages 40, 17, 18 and 70, which gives 4. Adults
  // start at 18, so 40, 18 and 70 make 3 and the 17-year-old is the one child.
  Add({.base = 1, .owner = 1, .age = 40});
  Add({.other = 1, .age = 17});
  Add({.other = 1, .age = 18});
  // A company in the role of other owner adds to the owner count and to the total of 5, but to no
  // insured count.
  Add({.otherOwner = 1, .kind = 2});
  Add({.base = 1, .age = 70});
  EXPECT_EQ(doc->getNbrBaseInsured(), 2);
  EXPECT_EQ(doc->getNbrInsured(), 4);
  EXPECT_EQ(doc->getNbrAdultInsured(), 3);
  EXPECT_EQ(doc->getNbrChildInsured(), 1);
  EXPECT_EQ(doc->getNbrOwnerOther(), 1);
  EXPECT_TRUE(doc->AnyBaseInsuredOver65());
  // With both age flags off or both on there is no age filter, so the other insureds count 2
  // either way; one flag alone leaves 1. A participant is counted under a single kind: the base
  // insured who also owns the policy gives kOwner 0, and the company that is an other owner gives
  // kCompany 0.
  const struct {
    GLFDocument::WhichKind kind;
    bool minors, adults;
    int count;
  } table[] = {{GLFDocument::kAnyone, false, false, 5},      {GLFDocument::kBaseInsured, false, false, 2},
               {GLFDocument::kAnyInsured, false, false, 4},  {GLFDocument::kOtherOwner, false, false, 1},
               {GLFDocument::kOtherInsured, true, false, 1}, {GLFDocument::kOtherInsured, false, true, 1},
               {GLFDocument::kOtherInsured, false, false, 2}, {GLFDocument::kOtherInsured, true, true, 2},
               {GLFDocument::kOwner, false, false, 0},       {GLFDocument::kCompany, false, false, 0}};
  for (const auto& row : table)
    EXPECT_EQ(doc->CountPersons(row.kind, row.minors, row.adults), row.count) << row.kind << row.minors << row.adults;
}

TEST_F(ParticipantsTest, EnoughInsuredsByPolicyType) {
  GLFDocument* doc = NewDoc(7);
  Add({.base = 1});
  Add({.other = 1});
  for (int kind : {21, 23, 24, 0}) {
    doc->PokeInt(lfsym::CoverageKind, kind);
    // Kinds 23 and 24 are the joint ones. They ask for two base insureds, so the single one here
    // is not enough, although the two insureds together meet the overall minimum of 2.
    const bool joint = kind == 23 || kind == 24;
    EXPECT_TRUE(doc->IsEnoughInsured()) << kind;
    EXPECT_EQ(doc->IsEnoughBaseInsured(), !joint) << kind;
    EXPECT_EQ(doc->GetMinNumberOfInsureds(), joint ? 2 : 1);
    // The totals are the base limit plus the 8 others: 1 + 8 = 9 for kind 21 and 5 + 8 = 13 for
    // the joint kinds. Kind 0 stays at 1 in total even though the limit for others still answers
    // 8.
    EXPECT_EQ(doc->GetMaxNumberOfInsureds(), kind == 21 ? 9 : joint ? 13 : 1);
    EXPECT_EQ(doc->GetMaxNumberOfBaseInsureds(), joint ? 5 : 1);
    EXPECT_EQ(doc->GetMaxNumberOfOtherInsureds(), 8);
  }
}

TEST_F(ParticipantsTest, InsuredRangeCountsOwnersToo) {
  GLFDocument* doc = NewDoc(7);
  Add({.base = 1, .age = 40});
  Add({.owner = 1, .age = 50});
  EXPECT_TRUE(doc->verifyInsuredRange(18, 65));
  // The base insured of 40 falls below 45, and one participant outside the range is enough to
  // fail, even though the owner of 50 fits.
  EXPECT_FALSE(doc->verifyInsuredRange(45, 65));
}

TEST_F(ParticipantsTest, ZapIndivsTwoDeletesTheSecondRecord) {
  GLFDocument* doc = NewDoc(7);
  const long owner = Add({.owner = 1});
  const long first = Add({.base = 1});
  const long second = Add({.other = 1});
  // Second means second in the order of the set, whatever the role: the owner stands first, so the
  // base insured is deleted. The ids of the remaining records stay valid.
  doc->ZapIndivsTwo();
  DRecSet* p = doc->GetLF()->GetIndivs();
  EXPECT_EQ(p->GetRecordCount(), 2);
  EXPECT_TRUE(p->Goto(owner));
  EXPECT_TRUE(p->Goto(second));
  EXPECT_FALSE(p->ValidRecId(first));
}

TEST_F(ParticipantsTest, ProductKinds) {
  GLFDocument* doc = NewDoc(7);
  // Type 16 is none of the three kinds, so all three questions must answer false for it.
  for (int type : {7, 17, 6, 16}) {
    doc->PokeInt(lfsym::ProductType, type);
    EXPECT_EQ(doc->isTerm(), type == 7);
    EXPECT_EQ(doc->isWholeLife(), type == 17);
    EXPECT_EQ(doc->isWholeLifeConversion(), type == 6);
  }
}

TEST_F(ParticipantsTest, EstablishedRolesAndBaseInsuredCounts) {
  GLFDocument* doc = NewDoc(7);
  const long a = Add({.base = 1, .owner = 1});
  const long b = Add({.base = 1});
  EXPECT_TRUE(doc->BaseInsuredHasBeenEstablished());
  // Passing an id leaves that participant out. Without a there is still b as base insured, but no
  // other owner, hence true here and false for OwnerHasBeenEstablished(a).
  EXPECT_TRUE(doc->BaseInsuredOtherThanUsEstablished(a));
  EXPECT_TRUE(doc->OwnerHasBeenEstablished());
  EXPECT_FALSE(doc->OwnerHasBeenEstablished(a));
  EXPECT_TRUE(doc->OwnerIsAnInsured());
  EXPECT_FALSE(doc->OwnerIsACompany());
  Edit(b);
  EXPECT_EQ(doc->HowManyBaseInsureds(), 2);
  EXPECT_EQ(doc->HowManyBaseInsureds(b), 2);
  // This changes the document's values for b, not the set directly. Asked with b's id, the count
  // follows the edit and drops from 2 to 1.
  doc->PokeInt(lfsym::BaseInsured, 0);  // the edit takes the role away
  EXPECT_EQ(doc->HowManyBaseInsureds(b), 1);
  DRec target(LoadSymTable("LFINDIV"), nullptr, 0);
  doc->GetBaseInsured(doc->GetLF()->GetIndivs(), &target);
  // Only a was added as owner, so this flag shows that the first base insured was the one copied
  // into target.
  EXPECT_EQ(target.PeekInt(lfsym::PrimaryOwner), 1);
}

TEST_F(ParticipantsTest, PersonSumInsured) {
  GLFDocument* doc = NewDoc(7);
  doc->PokeDouble(lfsym::BasicSumInsured, 250000.0);
  const long base = Add({.base = 1});
  const long owner = Add({.owner = 1});
  DRecSet* p = doc->GetLF()->GetIndivs();
  ASSERT_TRUE(p->Goto(base));
  // The joint rider is written to the record and flushed before Edit opens it; the term riders
  // below go to the document after Edit.
  p->PokeInt(lfsym::TakesTheJoint10YearTermRider, 1);
  p->PokeDouble(lfsym::Joint10YearTermAmount, 40000.0);
  p->Flush();
  Edit(base);
  doc->PokeInt(lfsym::Term20, 1);
  doc->PokeDouble(lfsym::Term20Amount, 100000.0);
  // An amount counts only while its rider is switched on, so these 70000 stay out and the sum is
  // 250000 + 100000 + 40000 = 390000.
  doc->PokeInt(lfsym::Term10, 0);
  doc->PokeDouble(lfsym::Term10Amount, 70000.0);
  EXPECT_DOUBLE_EQ(doc->PersonSumInsured(base), 250000.0 + 100000.0 + 40000.0);
  // The basic sum belongs to insureds: a mere owner has 0, as does an id that is not found.
  EXPECT_DOUBLE_EQ(doc->PersonSumInsured(owner), 0.0);
  EXPECT_DOUBLE_EQ(doc->PersonSumInsured(123), 0.0);
}

TEST_F(ParticipantsTest, Waivers) {
  GLFDocument* doc = NewDoc(7);
  std::vector<long> ids;
  for (int k = 0; k < 6; ++k) ids.push_back(Add({.base = 1}));
  DRecSet* p = doc->GetLF()->GetIndivs();
  // Five of the six get the waiver. That is still below the limit, which the sixth participant
  // reaches further down.
  for (int k = 0; k < 5; ++k) {
    ASSERT_TRUE(p->Goto(ids[k]));
    p->PokeInt(lfsym::WaiverOfPremium, 1);
    p->Flush();
  }
  EXPECT_TRUE(doc->IsPersonHasWP());
  EXPECT_TRUE(doc->IsPersonHasOWP(ids[0]));
  EXPECT_FALSE(doc->IsPersonHasOWP(ids[5]));
  // The sixth participant has no waiver yet, so the answer must come from the other five.
  EXPECT_TRUE(doc->SomebodyElseHasOWP(ids[5]));
  EXPECT_FALSE(doc->isMaxNumberOfWP());
  ASSERT_TRUE(p->Goto(ids[5]));
  p->PokeInt(lfsym::WaiverOfPremium, 1);
  p->PokeInt(lfsym::WaiverOnDeathAndDisability, 1);
  p->Flush();
  EXPECT_TRUE(doc->isMaxNumberOfWP());
  EXPECT_TRUE(doc->IsPersonHasWDD());
  doc->DeleteAllWDD();
  EXPECT_FALSE(doc->IsPersonHasWDD());
}

TEST_F(ParticipantsTest, TheWaiverOnDeathAndDisabilityNeedsItsPayorAndMinor) {
  // Only a payor of 40 with an insured of 10 gives false. The other rows each change one age, to
  // 51 or 17 for the payor or 18 for the insured, and give true, so read the result from this
  // table and not from the method's name.
  const struct {
    int payorAge, minorAge;
    bool valid;
  } table[] = {{40, 10, false}, {51, 10, true}, {40, 18, true}, {17, 10, true}};
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.payorAge << " " << row.minorAge);
    GLFDocument* doc = NewDoc(17);
    const long payor = Add({.owner = 1, .age = row.payorAge});
    Add({.base = 1, .age = row.minorAge});
    DRecSet* p = doc->GetLF()->GetIndivs();
    ASSERT_TRUE(p->Goto(payor));
    p->PokeInt(lfsym::WaiverOnDeathAndDisability, 1);
    p->Flush();
    Edit(payor);
    EXPECT_EQ(doc->IsValidPersonHasWDD(), row.valid);
  }
}

TEST_F(ParticipantsTest, BenefitAmountsAreLoweredToTheirLimits) {
  // The accidental death amount is capped by the basic sum and by 300000, or 100000 up to age 25.
  // The insurability amount is capped by 100000 and by twice the basic sum: a sum of 30000 gives
  // limits of 30000 and 60000. The second row lies within its limits and stays unchanged.
  const struct {
    int age;
    double sum, adb, gib, wantAdb, wantGib;
  } table[] = {{25, 500000.0, 200000.0, 150000.0, 100000.0, 100000.0},
               {26, 500000.0, 200000.0, 50000.0, 200000.0, 50000.0},
               {26, 500000.0, 400000.0, 50000.0, 300000.0, 50000.0},
               {40, 30000.0, 50000.0, 90000.0, 30000.0, 60000.0}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.age);
    GLFDocument* doc = NewDoc(7);
    doc->PokeDouble(lfsym::BasicSumInsured, row.sum);
    const long id = Add({.base = 1, .age = row.age});
    DRecSet* p = doc->GetLF()->GetIndivs();
    ASSERT_TRUE(p->Goto(id));
    p->PokeInt(lfsym::AccidentalDeathBenefit, 1);
    p->PokeDouble(lfsym::AccidentalDeathAmount, row.adb);
    p->PokeInt(lfsym::GuaranteedInsurabilityBenefit, 1);
    p->PokeDouble(lfsym::GuaranteedInsurabilityAmount, row.gib);
    p->Flush();
    // The call both reports and repairs: it is true when at least one amount was lowered, and the
    // lowered amount is already in the record. Goto follows because the position after the call is
    // not relied on.
    EXPECT_EQ(doc->InvalidADBAmt(), row.adb != row.wantAdb || row.gib != row.wantGib);
    ASSERT_TRUE(p->Goto(id));
    EXPECT_DOUBLE_EQ(p->PeekDouble(lfsym::AccidentalDeathAmount), row.wantAdb);
    EXPECT_DOUBLE_EQ(p->PeekDouble(lfsym::GuaranteedInsurabilityAmount), row.wantGib);
  }
}

TEST_F(ParticipantsTest, AnOtherInsuredsTermCoverLimitsItsBenefitUnderValidOnly) {
  GLFDocument* doc = NewDoc(7);
  doc->PokeDouble(lfsym::BasicSumInsured, 500000.0);
  const long id = Add({.other = 1, .age = 40});
  DRecSet* p = doc->GetLF()->GetIndivs();
  ASSERT_TRUE(p->Goto(id));
  p->PokeInt(lfsym::Term10, 1);
  p->PokeDouble(lfsym::Term10Amount, 40000.0);
  p->PokeInt(lfsym::AccidentalDeathBenefit, 1);
  p->PokeDouble(lfsym::AccidentalDeathAmount, 90000.0);
  p->Flush();
  // This check comes first to show that it leaves the other insured's 90000 alone; validADBAmt
  // then lowers it to the 40000 of the term rider, well below the basic sum of 500000.
  EXPECT_FALSE(doc->InvalidADBAmt());
  EXPECT_TRUE(doc->validADBAmt());
  ASSERT_TRUE(p->Goto(id));
  EXPECT_DOUBLE_EQ(p->PeekDouble(lfsym::AccidentalDeathAmount), 40000.0);
}

}  // namespace
