/*
 * Checks what the document works out from its participants: head counts by role and age, whether a
 * product has enough insured, limits on cover amounts, child units, joint critical illness fields
 * and the rated age. Tests add participants to the fixture's record set, change fields by record
 * id, call the document and read the records back. Participants pile up within a test, so a later
 * check sees all those added before it. Methods that work on the current participant need the
 * record set p_ placed on the right row first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "ULFixture.h"
#include "ulsym.h"
#include "win32/msgbox.h"
#include "ultc.h"

namespace {

class Counts : public ULProposal {
 protected:
  // A participant whose stored age is also set.
  long Person(int base, int other, int owner, int age) {
    const long id = Add(base, other, owner, age);
    // The age-based tests use this stored field; the range test adds its people without it and
    // moves their birth dates instead.
    Set(id, ulsym::Age, age);
    return id;
  }
};

TEST_F(Counts, ByRoleAndAge) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  Person(1, 0, 1, 40);
  Person(0, 1, 0, 10);
  Person(0, 0, 0, 30);
  // Marked as base insured, yet a company must not enter the insured counts. It does count as an
  // other owner once that flag is set.
  const long company = Person(1, 0, 0, 0);
  Set(company, ulsym::IndividualType, ultc::ULINDIVTYPES::Company);
  Set(Person(0, 0, 0, 50), ulsym::OtherOwner, 1);
  Set(company, ulsym::OtherOwner, 1);
  // Only the 40-year-old and the 10-year-old count as insured, one adult and one child. The
  // 30-year-old has no role and the 50-year-old is merely an other owner.
  EXPECT_EQ(doc_->getNbrInsured(), 2);
  EXPECT_EQ(doc_->getNbrBaseInsured(), 1);
  EXPECT_EQ(doc_->getNbrAdultInsured(), 1);
  EXPECT_EQ(doc_->getNbrChildInsured(), 1);
  EXPECT_EQ(doc_->getNbrOwnerOther(), 2);
  EXPECT_EQ(doc_->getBaseInsuredAge(), 40);
  // Two insured satisfy joint lives, but the single base insured does not satisfy the stricter
  // base check.
  EXPECT_TRUE(doc_->IsEnoughInsured());
  EXPECT_FALSE(doc_->IsEnoughBaseInsured());
}

TEST_F(Counts, EnoughInsuredByProduct) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  Person(1, 0, 1, 40);
  EXPECT_FALSE(doc_->IsEnoughInsured());
  // The product is looked up at each call, so the same lone participant is too few for joint lives
  // and enough for a single life.
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  EXPECT_TRUE(doc_->IsEnoughInsured());
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  EXPECT_EQ(doc_->getBaseInsuredAge(), 40);
}

TEST_F(Counts, ASingleOtherInsuredIsEnoughOnASingleLife) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  Person(0, 1, 1, 40);
  EXPECT_TRUE(doc_->IsEnoughInsured());
  EXPECT_FALSE(doc_->IsEnoughBaseInsured());
  // Without a base insured the age is 0 rather than that of the other insured.
  EXPECT_EQ(doc_->getBaseInsuredAge(), 0);
}

TEST_F(Counts, InsuredRange) {
  Add(1, 0, 1, 30);
  const long second = Add(0, 1, 0, 70);
  EXPECT_FALSE(doc_->verifyInsuredRange(18, 65));
  // The check follows the birth date: moving this person from 70 to 40 brings everyone within 18
  // to 65.
  Set(second, ulsym::BirthDate, Aged(40));
  EXPECT_TRUE(doc_->verifyInsuredRange(18, 65));
  Set(second, ulsym::BirthDate, Aged(70));
  const long company = Add(0, 0, 0, 50);
  Set(company, ulsym::IndividualType, ultc::ULINDIVTYPES::Company);
  EXPECT_TRUE(doc_->verifyInsuredRange(18, 65));
}

TEST_F(Counts, TheCriticalIllnessCap) {
  // At 17 the two riders total 300000 and the second is switched off, leaving 200000. The adult
  // below holds the same amounts and keeps both, so the cap depends on age.
  const long minor = Person(0, 1, 0, 17);
  Set(minor, ulsym::Rider6000, 1);
  Set(minor, ulsym::CriticalIllnessAmount6001, 200000);
  Set(minor, ulsym::Rider6007, 1);
  Set(minor, ulsym::CriticalIllnessAmount6008, 100000);
  const long adult = Person(1, 0, 1, 40);
  Set(adult, ulsym::Rider6000, 1);
  Set(adult, ulsym::CriticalIllnessAmount6001, 200000);
  Set(adult, ulsym::Rider6007, 1);
  Set(adult, ulsym::CriticalIllnessAmount6008, 100000);
  // The first two riders make 2500000 and stay. The child rider would bring the total to 2550000,
  // so it is removed together with its return of premium flag, which has no meaning without it.
  const long big = Person(0, 1, 0, 40);
  Set(big, ulsym::Rider6000, 1);
  Set(big, ulsym::CriticalIllnessAmount6001, 1500000);
  Set(big, ulsym::Rider5835, 1);
  Set(big, ulsym::CriticalIllnessAmount5836, 1000000);
  Set(big, ulsym::GuardonaCIChildRider, 1);
  Set(big, ulsym::ItsReturnOfPremiumOnDeath, 1);
  Set(big, ulsym::GuardonaCIChildAmount, 50000);
  doc_->ValidateCIMaxAmt();
  EXPECT_EQ(Get(minor, ulsym::Rider6000), 1);
  EXPECT_EQ(Get(minor, ulsym::Rider6007), 0);
  EXPECT_EQ(Get(minor, ulsym::CriticalIllnessAmount6008), 100000);  // the amount stays
  EXPECT_EQ(Get(adult, ulsym::Rider6000), 1);
  EXPECT_EQ(Get(adult, ulsym::Rider6007), 1);
  EXPECT_EQ(Get(big, ulsym::Rider6000), 1);
  EXPECT_EQ(Get(big, ulsym::Rider5835), 1);
  EXPECT_EQ(Get(big, ulsym::GuardonaCIChildRider), 0);
  EXPECT_EQ(Get(big, ulsym::ItsReturnOfPremiumOnDeath), 0);
}

TEST_F(Counts, ChildUnits) {
  // A free-standing record, built from the symbol table and belonging to no record set, is enough
  // because the method reads only the record it is given.
  DRec person(LoadSymTable("ULINDIV"), nullptr, 0);
  person.PokeInt(ulsym::Rider6000, 1);
  person.PokeDouble(ulsym::CriticalIllnessAmount6001, 25000);
  person.PokeInt(ulsym::Rider5839, 1);
  person.PokeDouble(ulsym::CriticalIllnessAmount5840, 30000);
  person.PokeInt(ulsym::Rider6007, 0);
  person.PokeDouble(ulsym::CriticalIllnessAmount6008, 900000);
  // Only riders that are switched on count, so the 900000 is ignored. 25000 and 30000 make 55000,
  // and at one unit per 10000 that gives 5.
  EXPECT_EQ(doc_->GetMaxChildUnits(&person), 5);
  person.PokeInt(ulsym::Rider5839, 0);
  // Just short of one unit: the count is cut down, not rounded to the nearest.
  person.PokeDouble(ulsym::CriticalIllnessAmount6001, 9999);
  EXPECT_EQ(doc_->GetMaxChildUnits(&person), 0);
  EXPECT_EQ(doc_->GetMaxChildUnits(nullptr), 0);
  // Amounts a stored proposal may hold, however large, give a count within an int.
  person.PokeInt(ulsym::Rider5839, 1);
  // Converting a double outside the range of int is undefined in C++, so huge amounts must be
  // clamped to the int limits and a NaN must give 0 before the conversion.
  const std::pair<double, int> amounts[] = {{1e300, INT_MAX}, {-1e300, INT_MIN}, {std::nan(""), 0}, {30000, 3}};
  for (const auto& [amount, units] : amounts) {
    person.PokeDouble(ulsym::CriticalIllnessAmount5840, amount);
    // Its rider is still on, so the amount is zeroed to let the tested one stand alone.
    person.PokeDouble(ulsym::CriticalIllnessAmount6001, 0);
    EXPECT_EQ(doc_->GetMaxChildUnits(&person), units) << amount;
  }
}

TEST_F(Counts, TheFaceAmountWarningIsShownOnce) {
  auto& boxes = pln::HeadlessBoxes();
  // The list of shown boxes is shared beyond this test, hence the clearing here and again at the
  // end.
  boxes.Clear();
  doc_->PokeDouble(ulsym::SumInsured, 4000000);
  const long first = Person(1, 0, 1, 40);
  doc_->ValidateMaxFAAmt();
  EXPECT_TRUE(boxes.Shown().empty());
  Set(first, ulsym::Rider4141, 1);
  Set(first, ulsym::Indi4182, 1500000);
  const long second = Person(1, 0, 0, 40);
  Set(second, ulsym::Rider4140, 1);
  Set(second, ulsym::Indi4181, 1500000);
  // Either rider added to the 4000000 sum insured makes 5500000, over the 5 million limit, yet one
  // box must cover both participants.
  doc_->ValidateMaxFAAmt();
  // Must be an ASSERT, since the next line reads the first box.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_NE(boxes.Shown()[0].text.find("in excess of $5 million"), std::string::npos);
  // The method only warns; the amount is not reduced.
  EXPECT_EQ(Get(first, ulsym::Indi4182), 1500000);
  boxes.Clear();
}

TEST_F(Counts, JointCriticalIllnessFieldsAndTheirLog) {
  const long id = Add(1, 0, 1, 40);
  ASSERT_TRUE(p_->Goto(id));
  p_->PokeString(ulsym::LastName, "Secretname");
  p_->Flush();
  // The third argument selects the first or the second joint rider, and the fourth selects the
  // plan: 1 gives 105 and 0 gives 104.
  doc_->saveCIRiderJointInfo(p_, 30000, 0, 1);
  EXPECT_EQ(Get(id, ulsym::JointCriticalIllnessRider), 1);
  EXPECT_EQ(Get(id, ulsym::JointCriticalIllnessAmount), 30000);
  EXPECT_EQ(Get(id, ulsym::JointCriticalIllnessPlan), 105);
  EXPECT_EQ(Get(id, ulsym::SecondJointCriticalIllnessRider), 0);
  EXPECT_EQ(Get(id, ulsym::SecondJointCriticalIllnessPlan), 104);
  // Switching to the second rider must reset the first: its flag and amount go to 0 and its plan
  // returns to 104, not to 0.
  doc_->saveCIRiderJointInfo(p_, 40000, 1, 0);
  EXPECT_EQ(Get(id, ulsym::JointCriticalIllnessRider), 0);
  EXPECT_EQ(Get(id, ulsym::JointCriticalIllnessAmount), 0);
  EXPECT_EQ(Get(id, ulsym::SecondJointCriticalIllnessAmount), 40000);
  EXPECT_EQ(Get(id, ulsym::SecondJointCriticalIllnessPlan), 104);
  EXPECT_EQ(Get(id, ulsym::JointCriticalIllnessPlan), 104);
  doc_->dumpIndivs();
  const std::string log = Log();
  // The log holds the record id, then flag and plan of the first and second rider. The last name
  // was stored above to prove that personal names stay out of it.
  EXPECT_NE(log.find(std::to_string(id) + ": (0 104) (1 104)"), std::string::npos) << log;
  EXPECT_EQ(log.find("Secretname"), std::string::npos);
  doc_->clearCIRiderJointInfo(p_);
  EXPECT_EQ(Get(id, ulsym::SecondJointCriticalIllnessRider), 0);
  EXPECT_EQ(Get(id, ulsym::SecondJointCriticalIllnessAmount), 0);
}

TEST_F(Counts, TheEditedParticipantsRatedAge) {
  const long id = Add(1, 0, 1, 40);
  ASSERT_TRUE(p_->Goto(id));
  EXPECT_EQ(doc_->getCurrentIndivRatedAge(), 0);
  Rate(id, 101, 0, 4);
  // Placed again after the rating is added, because the rated age is that of the row p_ stands on.
  ASSERT_TRUE(p_->Goto(id));
  EXPECT_EQ(doc_->getCurrentIndivRatedAge(), 4);
}

}  // namespace
