/*
 * Exercises both forms of RiderAvailable, mostly at the ages where an answer flips. One form takes
 * a participant id and the base insured's age and reads the stored record; the other takes a kind
 * of person and birth dates. The id form is not a pure query: it leaves the cursor on the
 * participant asked about and, for the enhanced waiver, may rewrite that participant's fields.
 * Nearly every test sets the product code first, since several riders depend on it.
 */
#include <gtest/gtest.h>

#include "ULFixture.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

using R = GULDocument::WhichRider;

class Riders : public ULProposal {
 protected:
  // Takes the rider as an int so that loops and case tables can pass it, and returns an int to
  // compare with 0 or 1.
  int Ask(int rider, long id, int baseAge) { return doc_->RiderAvailable(static_cast<R>(rider), id, baseAge); }
};

TEST_F(Riders, ACompanyHasNoRiderInEitherForm) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  const long company = Add(1, 0, 1, 40);
  Set(company, ulsym::IndividualType, ultc::ULINDIVTYPES::Company);
  // The second form gets ages and flags under which other kinds are granted riders, so the refusal
  // has to come from the company itself.
  for (int rider = 0; rider <= 31; ++rider) {
    EXPECT_EQ(Ask(rider, company, 40), 0) << rider;
    EXPECT_FALSE(doc_->RiderAvailable(static_cast<R>(rider), GULDocument::kCompany, true, Aged(40), Aged(10), true, 0))
        << rider;
  }
}

TEST_F(Riders, TheOwnerAloneKeepsTheWaiverOfAllCostsInTheJuvenileCase) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  const long child = Add(1, 0, 0, 10);
  const long insured = Add(0, 1, 0, 30);
  const long owner = Add(0, 1, 1, 30);
  // A base age of 10 makes this the juvenile case. The insured and the owner are both 30 and
  // differ only in the owner role, which decides between 0 and 1.
  EXPECT_EQ(Ask(R::kWaiverAllCosts, insured, 10), 0);
  EXPECT_EQ(Ask(R::kWaiverAllCosts, owner, 10), 1);
  EXPECT_EQ(Ask(R::kWaiverAllCosts, child, 10), 0);  // under 18
  // An adult base insured is covered outside the juvenile case.
  const long adult = Add(1, 0, 0, 30);
  EXPECT_EQ(Ask(R::kWaiverAllCosts, adult, 30), 1);
  // Only the base age argument differs from the call before, so it, and not the ages stored on the
  // participants, selects the juvenile case.
  EXPECT_EQ(Ask(R::kWaiverAllCosts, adult, 10), 0);
  // A second life on the multiple-Lumivest coverage ends the juvenile case.
  doc_->PokeInt(ulsym::MultipleLumivest, 1);
  Set(insured, ulsym::MultipleCoverage, 1);
  EXPECT_EQ(Ask(R::kWaiverAllCosts, insured, 10), 1);
  EXPECT_EQ(p_->GetIndex(), insured);  // left on the participant asked about
  // Never together with the waiver of own costs.
  Set(insured, ulsym::WaiverOfOwnCosts, 1);
  EXPECT_EQ(Ask(R::kWaiverAllCosts, insured, 10), 0);
}

TEST_F(Riders, TheEnhancedWaiverMovesToTheLowestBandThatFits) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  const long owner = Add(0, 0, 1, 48);
  Set(owner, ulsym::EnhancedWaiver, 1);
  Set(owner, ulsym::WaiverAmount1, 20000);
  Set(owner, ulsym::EnhancedWaiverAgeBand, 1);
  // Age 48 doesn't fit band 1 but fits band 2. The rider is still available, yet moving the band
  // clears the choice and its amount, since both were made for the old band.
  EXPECT_EQ(Ask(R::kEnhancedWaiver, owner, 40), 1);
  EXPECT_EQ(Get(owner, ulsym::EnhancedWaiverAgeBand), 2);
  EXPECT_EQ(Get(owner, ulsym::EnhancedWaiver), 0);
  EXPECT_EQ(Get(owner, ulsym::WaiverAmount1), 0.0);
  // A band that fits is kept.
  Set(owner, ulsym::EnhancedWaiver, 1);
  // The first call left band 2 stored, so this one finds a fitting band and must not touch the
  // choice.
  EXPECT_EQ(Ask(R::kEnhancedWaiver, owner, 40), 1);
  EXPECT_EQ(Get(owner, ulsym::EnhancedWaiver), 1);
  // Reset but refused: neither owner nor covered.
  const long other = Add(0, 1, 0, 48);
  Set(other, ulsym::EnhancedWaiverAgeBand, 4);
  Set(other, ulsym::EnhancedWaiver, 1);
  EXPECT_EQ(Ask(R::kEnhancedWaiver, other, 40), 0);
  // From band 4 the result is again 2: the search takes the lowest fitting band and doesn't go
  // upwards from the stored one. The write happens even though the answer is 0.
  EXPECT_EQ(Get(other, ulsym::EnhancedWaiverAgeBand), 2);
}

// When no band fits, the refusal comes before anything is written, so choice, amount and band all
// keep their values, unlike the refusal for a missing role above.
TEST_F(Riders, NoBandHoldsFiftySixAndNothingIsStored) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  const long owner = Add(0, 0, 1, 56);
  Set(owner, ulsym::EnhancedWaiver, 1);
  Set(owner, ulsym::WaiverAmount1, 20000);
  Set(owner, ulsym::EnhancedWaiverAgeBand, 1);
  EXPECT_EQ(Ask(R::kEnhancedWaiver, owner, 40), 0);
  EXPECT_EQ(Get(owner, ulsym::EnhancedWaiver), 1);
  EXPECT_EQ(Get(owner, ulsym::WaiverAmount1), 20000);
  EXPECT_EQ(Get(owner, ulsym::EnhancedWaiverAgeBand), 1);
}

TEST_F(Riders, TheWaiverOnDeathAndDisabilityNeedsASingleLifeJuvenileOwner) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  Add(1, 0, 0, 10);
  const long owner = Add(0, 0, 1, 35);
  EXPECT_EQ(Ask(R::kWaiverDeathDisability, owner, 10), 1);
  // Each refusal changes one condition: here the base insured is no longer a minor, and below the
  // base age is back at 10 but the product covers joint lives.
  EXPECT_EQ(Ask(R::kWaiverDeathDisability, owner, 30), 0);
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  EXPECT_EQ(Ask(R::kWaiverDeathDisability, owner, 10), 0);
}

TEST_F(Riders, ARatedBaseRowTakesTheGuaranteedInsurabilityAway) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  const long base = Add(1, 0, 1, 35);
  EXPECT_EQ(Ask(R::kGuaranteedInsurability, base, 35), 1);
  Rate(base, 101, 1, 5);
  EXPECT_EQ(Ask(R::kGuaranteedInsurability, base, 35), 0);
  // Clearing the rating values brings the rider back, so the answer follows the current rating and
  // not the fact that one was once entered.
  Rate(base, 101, 0, 0);
  EXPECT_EQ(Ask(R::kGuaranteedInsurability, base, 35), 1);
  // Unrated, so age is what refuses here: 35 was accepted and 41 is not.
  const long older = Add(1, 0, 0, 41);
  EXPECT_EQ(Ask(R::kGuaranteedInsurability, older, 41), 0);
}

TEST_F(Riders, AgeAndRoleRulesForAParticipant) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  // The role flags stand in the order Add takes them: base, other, owner.
  struct Case {
    int rider, base, other, owner, age, answer;
  };
  // Pairs of rows mark the limits: an owner gets the 20-year term at 65 but not at 66, and another
  // insured gets the child critical illness at 17 but not at 18. Rows with a fitting age and a
  // wrong role show that the role counts too.
  const Case cases[] = {
      {R::kTerm20, 0, 0, 1, 65, 1},      {R::kTerm20, 0, 0, 1, 66, 0},       {R::kTerm10, 0, 0, 0, 70, 1},
      {R::kTerm10, 0, 0, 0, 17, 0},      {R::kAccidentalDeath, 1, 0, 0, 65, 1}, {R::kAccidentalDeath, 0, 1, 0, 40, 0},
      {R::kCI10Second, 0, 1, 0, 64, 1},  {R::kCI10Second, 0, 1, 0, 65, 0},   {R::kCI75First, 0, 1, 0, 65, 1},
      {R::kCI75First, 0, 0, 1, 40, 0},   {R::kCIChild, 0, 1, 0, 17, 1},      {R::kCIChild, 0, 1, 0, 18, 0},
      {R::kCI65Second, 1, 0, 0, 54, 1},  {R::kJointCI, 1, 0, 0, 55, 0},      {R::kBaseCoverage, 1, 0, 0, 40, 1},
      {R::kBaseCoverage, 0, 1, 0, 40, 0}, {R::kPayorWaiverRider, 0, 0, 1, 90, 1}, {R::kCIChildren, 0, 1, 0, 40, 0},
  };
  // Participants pile up over the loop, so later cases run in a proposal with many lives; each
  // question goes to the id just added.
  for (const Case& c : cases) {
    const long id = Add(c.base, c.other, c.owner, c.age);
    EXPECT_EQ(Ask(c.rider, id, 40), c.answer) << c.rider << " at " << c.age;
  }
  const long withCI = Add(0, 1, 0, 40);
  // Same role and age as the last table row, which was refused; this field alone turns the answer
  // to 1.
  Set(withCI, ulsym::Rider6000, 1);
  EXPECT_EQ(Ask(R::kCIChildren, withCI, 40), 1);
}

TEST_F(Riders, ChildRidersNeedTheirFlagAndAMinor) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  const long child = Add(0, 1, 0, 12);
  EXPECT_EQ(Ask(R::kChildRider, child, 40), 0);
  Set(child, ulsym::ChildRider, 1);
  EXPECT_EQ(Ask(R::kChildRider, child, 40), 1);
  EXPECT_EQ(Ask(R::kChildBenefit, child, 40), 1);
}

TEST_F(Riders, TheEditedParticipantIsAskedThroughTheDocument) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  Add(1, 0, 0, 30);
  const long owner = Add(0, 0, 1, 30);
  doc_->PokeLong(ulsym::ParticipantEdited, owner);
  // An id of -1 stands for the participant named in ParticipantEdited, and the cursor ends up
  // there as it would with an explicit id.
  EXPECT_EQ(Ask(R::kTerm10, -1, 30), 1);
  EXPECT_EQ(p_->GetIndex(), owner);
}

TEST_F(Riders, ByKind) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  using K = GULDocument::WhichKind;
  struct Case {
    int rider;
    K kind;
    bool first;
    int age, secondAge;
    bool answer;
  };
  // No participant exists yet, so these answers rest on the arguments and the product. For the
  // payor waiver a base insured passes at 55 and fails at 56, while a primary owner also needs the
  // first flag and a second life under 18: 17 passes, 18 fails.
  const Case cases[] = {
      {R::kChildRider, K::kOtherInsured, false, 17, 0, true},     {R::kChildRider, K::kBaseInsured, false, 10, 0, false},
      {R::kPayorWaiverRider, K::kBaseInsured, false, 55, 0, true}, {R::kPayorWaiverRider, K::kBaseInsured, false, 56, 0, false},
      {R::kPayorWaiverRider, K::kPrimaryOwner, true, 40, 17, true}, {R::kPayorWaiverRider, K::kPrimaryOwner, true, 40, 18, false},
      {R::kPayorWaiverRider, K::kPrimaryOwner, false, 40, 10, false}, {R::kPayorBenefit, K::kOtherOwner, true, 30, 0, true},
      {R::kPayorBenefit, K::kOtherOwner, false, 30, 0, false},    {R::kMultiLifeBenefit, K::kBaseInsured, false, 30, 0, false},
      {R::kAdultBenefit, K::kPrimaryOwner, false, 18, 0, true},   {R::kCI10Third, K::kOtherInsured, false, 64, 0, true},
      {R::kCI10Third, K::kPrimaryOwner, false, 40, 0, false},     {R::kCI100Third, K::kBaseInsured, false, 65, 0, true},
      {R::kCIChild, K::kOtherOwner, false, 5, 0, true},           {R::kCIChild, K::kPrimaryOwner, false, 5, 0, false},
      {R::kCIChildren, K::kBaseInsured, false, 40, 0, false},     {R::kJointCISecond, K::kBaseInsured, false, 54, 0, true},
      {R::kWaiverAllCosts, K::kBaseInsured, false, 40, 0, false}, {R::kAccidentalDeath, K::kBaseInsured, false, 40, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(doc_->RiderAvailable(static_cast<R>(c.rider), c.kind, c.first, Aged(c.age), Aged(c.secondAge), false, 0),
              c.answer)
        << c.rider << " kind " << c.kind << " age " << c.age;
  // A payor waiver already chosen needs the second flag.
  const long insured = Add(0, 1, 0, 10);
  Set(insured, ulsym::PayorWaiver, 1);
  // A primary owner of 40 with a minor second life was accepted in the table. The refusal now
  // comes from the waiver stored on the insured, so this form also looks at the participants.
  EXPECT_FALSE(doc_->RiderAvailable(R::kPayorWaiverRider, K::kPrimaryOwner, true, Aged(40), Aged(10), false, 0));
  EXPECT_TRUE(doc_->RiderAvailable(R::kPayorWaiverRider, K::kPrimaryOwner, true, Aged(40), Aged(10), true, 0));
  // The table refused this same rider, kind and age under the single-life product.
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::MultiLife);
  EXPECT_TRUE(doc_->RiderAvailable(R::kMultiLifeBenefit, K::kBaseInsured, false, Aged(30), 0, false, 0));
}

TEST_F(Riders, ThePayorWaiverByKindIsSingleLifeOnly) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  // These ages lie within the payor waiver's limit of 55, and the other arguments favour it too,
  // so the joint-lives product is what refuses.
  for (int age : {20, 40, 55})
    for (auto kind : {GULDocument::kBaseInsured, GULDocument::kPrimaryOwner})
      EXPECT_FALSE(doc_->RiderAvailable(R::kPayorWaiverRider, kind, true, Aged(age), Aged(10), true, 0));
}

}  // namespace
