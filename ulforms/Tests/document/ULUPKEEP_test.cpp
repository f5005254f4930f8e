/*
 * Tests the upkeep that brings stored choices back in line with the rules. UpdateRiders is the
 * main entry: it goes through the participants, switches off riders they no longer qualify for,
 * resets or caps amounts and years, and clears ratings of coverages that are not chosen. The tests
 * store values that break a rule, run the update and read the fields back. The last tests call the
 * limit and correction methods directly, some of which work on the document's own fields instead
 * of a participant's.
 */
#include <gtest/gtest.h>

#include "ULFixture.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

using R = GULDocument::WhichRider;

class Upkeep : public ULProposal {
 protected:
  // The base SetUp has to run first, because doc_ is used right after it. Tests for another
  // product overwrite the code themselves.
  void SetUp() override {
    ULProposal::SetUp();
    doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  }
  // The participant's rating row of a coverage: field values, or -1 without the row.
  double RatingOf(long id, int coverage, int symbol) {
    EXPECT_TRUE(p_->Goto(id));
    DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
    DBlobClipBuffer block(1, 1);
    if (!p_->Request(ulsym::Ratings, block)) return -1;
    block.Reset();
    if (!ratings.GetAllFromClipBuffer(block)) return -1;
    for (bool more = ratings.GoTop(); more && ratings.Valid(); more = ratings.Skip(1))
      if (ratings.PeekInt(ulsym::CoverageRated) == coverage) return ratings.PeekDouble(symbol);
    return -1;
  }
};

TEST_F(Upkeep, RidersNoLongerAvailableAreSwitchedOffWithTheirAmountsReset) {
  // At 56 only one of the four riders set below is past its limit, which shows that the update
  // judges each rider separately.
  const long base = Add(1, 0, 1, 56);
  for (int flag : {ulsym::WaiverOfAllCosts_5769, ulsym::Rider4140, ulsym::Rider5835, ulsym::AccidentalDeathBenefit}) Set(base, flag, 1);
  Set(base, ulsym::Indi4181, 250000);
  Set(base, ulsym::CriticalIllnessAmount5836, 90000);
  Set(base, ulsym::AccidentalDeathAmount, 50000);
  doc_->PokeDouble(ulsym::SumInsured, 500000);
  const long young = Add(0, 1, 0, 30);
  Set(young, ulsym::Rider5835, 1);
  Set(young, ulsym::CriticalIllnessAmount5836, 90000);
  // The update visits the participants one after another and must still end on the one that was
  // current.
  ASSERT_TRUE(p_->Goto(young));
  doc_->UpdateRiders();
  EXPECT_EQ(p_->GetIndex(), young);
  EXPECT_EQ(Get(base, ulsym::WaiverOfAllCosts_5769), 0);  // 56: past the waiver's 55
  EXPECT_EQ(Get(base, ulsym::Rider4140), 1);  // the 10-year term runs to 70
  EXPECT_EQ(Get(base, ulsym::Indi4181), 250000);
  EXPECT_EQ(Get(base, ulsym::Rider5835), 1);
  EXPECT_EQ(Get(base, ulsym::AccidentalDeathBenefit), 1);
  EXPECT_EQ(Get(young, ulsym::Rider5835), 1);
  EXPECT_EQ(Get(young, ulsym::CriticalIllnessAmount5836), 90000);
  // Older still: the term and the critical illness go, with their reset amounts.
  const long old = Add(1, 0, 0, 71);
  for (int flag : {ulsym::Rider4140, ulsym::Rider5835}) Set(old, flag, 1);
  Set(old, ulsym::Indi4181, 250000);
  Set(old, ulsym::CriticalIllnessAmount5836, 90000);
  doc_->UpdateRiders();
  EXPECT_EQ(Get(old, ulsym::Rider4140), 0);
  EXPECT_EQ(Get(old, ulsym::Indi4181), 100000);
  EXPECT_EQ(Get(old, ulsym::Rider5835), 0);
  EXPECT_EQ(Get(old, ulsym::CriticalIllnessAmount5836), 25000);
}

TEST_F(Upkeep, SpecialResets) {
  // At 30 the participant is too old for a child rider, so the rider goes together with its return
  // of premium, and its amount returns from 80000 to 50000.
  const long adult = Add(0, 1, 0, 30);
  Set(adult, ulsym::GuardonaCIChildRider, 1);
  Set(adult, ulsym::ItsReturnOfPremiumOnDeath, 1);
  Set(adult, ulsym::GuardonaCIChildAmount, 80000);
  Set(adult, ulsym::MultipleChildrenCIRider, 1);
  // This field works the other way round: it starts at 0 and the update switches it on, with its
  // amount going from 9000 to 5000.
  Set(adult, ulsym::Rider6103, 0);
  Set(adult, ulsym::Amount6104, 9000);
  // Set on the document, not on a participant, so the update has to tidy the document's own fields
  // as well.
  doc_->PokeInt(ulsym::Guardona65, 1);
  const long owner = Add(0, 0, 1, 40);
  Set(owner, ulsym::JointCriticalIllnessRider, 1);
  doc_->UpdateRiders();
  EXPECT_EQ(Get(adult, ulsym::GuardonaCIChildRider), 0);
  EXPECT_EQ(Get(adult, ulsym::ItsReturnOfPremiumOnDeath), 0);
  EXPECT_EQ(Get(adult, ulsym::GuardonaCIChildAmount), 50000);
  EXPECT_EQ(Get(adult, ulsym::MultipleChildrenCIRider), 0);  // no critical illness on the participant
  EXPECT_EQ(Get(adult, ulsym::Rider6103), 1);
  EXPECT_EQ(Get(adult, ulsym::Amount6104), 5000);
  EXPECT_EQ(Get(owner, ulsym::JointCriticalIllnessRider), 0);
  EXPECT_EQ(doc_->PeekInt(ulsym::Guardona65), 0);
}

TEST_F(Upkeep, YearsAreCapped) {
  // At 60, the 30 years are cut to 25, which ends at 85, and the critical illness is cut from 20
  // to 15, which ends at 75. The 20 years in Indi4158 are within their limit and stay as they are.
  const long base = Add(1, 0, 1, 60);
  Set(base, ulsym::Rider4140, 1);
  Set(base, ulsym::Indi4157, 30);
  Set(base, ulsym::Rider4141, 1);
  Set(base, ulsym::Indi4158, 20);
  Set(base, ulsym::Rider5835, 1);
  Set(base, ulsym::Ci5904, 20);
  doc_->UpdateRiders();
  EXPECT_EQ(Get(base, ulsym::Indi4157), 25);
  EXPECT_EQ(Get(base, ulsym::Indi4158), 20);
  EXPECT_EQ(Get(base, ulsym::Ci5904), 15);
}

TEST_F(Upkeep, TheAccidentalDeathAmountIsCapped) {
  const long base = Add(1, 0, 1, 30);
  Set(base, ulsym::AccidentalDeathBenefit, 1);
  Set(base, ulsym::AccidentalDeathAmount, 250000);
  doc_->PokeDouble(ulsym::SumInsured, 200000);
  doc_->PokeInt(ulsym::SumInsuredOption, ultc::ULSUMOPTIONS::Specified);
  doc_->UpdateRiders();
  EXPECT_EQ(Get(base, ulsym::AccidentalDeathAmount), 200000);
  // The cap is the sum insured, but never less than 10000: the first pass cut 250000 to 200000,
  // and a sum of 5000 now gives 10000, not 5000.
  doc_->PokeDouble(ulsym::SumInsured, 5000);
  doc_->UpdateRiders();
  EXPECT_EQ(Get(base, ulsym::AccidentalDeathAmount), 10000);
}

TEST_F(Upkeep, RatingsOfRidersNotChosenAreCleared) {
  // Both participants carry the same age adjustment on coverage 101; at 17 it is cleared and at 40
  // it is kept.
  const long minor = Add(1, 0, 1, 17);
  Rate(minor, 101, 1, 5);
  const long adult = Add(1, 0, 0, 40);
  Rate(adult, 101, 1, 5);
  {
    ASSERT_TRUE(p_->Goto(adult));
    // The table starts out fresh, so row 101 is written again next to row 108 before both are
    // copied into the record p_ stands on. That is why the Goto comes first.
    DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
    doc_->AssignID(&ratings, 101);
    ratings.PokeInt(ulsym::RatedAgeAdjustmentChosen, 1);
    ratings.PokeInt(ulsym::RatedAgeAdjustment, 5);
    ratings.Flush();
    doc_->AssignID(&ratings, 108);
    ratings.PokeInt(ulsym::PermanentFlatExtraChosen, 1);
    ratings.PokeDouble(ulsym::PermanentFlatExtra, 3.5);
    ratings.PokeDouble(ulsym::Multiplier, 7);
    doc_->CopyTo(&ratings, p_, ulsym::Ratings);
  }
  doc_->UpdateRiders();
  EXPECT_EQ(RatingOf(minor, 101, ulsym::RatedAgeAdjustmentChosen), 0);
  EXPECT_EQ(RatingOf(minor, 101, ulsym::RatedAgeAdjustment), 0);
  EXPECT_EQ(RatingOf(adult, 101, ulsym::RatedAgeAdjustmentChosen), 1);
  EXPECT_EQ(RatingOf(adult, 101, ulsym::RatedAgeAdjustment), 5);
  EXPECT_EQ(RatingOf(adult, 108, ulsym::PermanentFlatExtraChosen), 0);  // no 10-year term chosen
  EXPECT_EQ(RatingOf(adult, 108, ulsym::PermanentFlatExtra), 0);
  // A cleared rating row holds its starting values, which are not all zero: the multiplier returns
  // from 7 to 2 and the percentage choice becomes 1.
  EXPECT_EQ(RatingOf(adult, 108, ulsym::Multiplier), 2);
  EXPECT_EQ(RatingOf(adult, 108, ulsym::PercentageExtraChoice), 1);
}

TEST_F(Upkeep, TheJointEqualAgeLimitsTheMultiLifeOptions) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::MultiLife);
  // Lambdas without captures convert to the plain function pointers the call table needs, and they
  // can reach this variable only because it is static. Each round changes the joint age by
  // assigning to it.
  static int answer;
  static const GULEqaCalls calls = {[](const char*, int, int) -> void* { return &answer; },
                                    [](void*, int) { return 1; }, [](void*, int, int, int, int, int) { return 1; },
                                    [](void*, int, int, const void*) { return answer; }, [](void*) {}};
  GULDocument::SetEqaCalls(&calls);
  Add(1, 0, 1, 60);
  for (int joint : {70, 68, 71}) {
    answer = joint;
    // Both fields are set again in each round, because the update before may have changed them. At
    // 70 both stay 1, at 68 the choice becomes 2, and at 71 the option drops to 0.
    doc_->PokeInt(ulsym::MultiLifeCoverageOption, 1);
    doc_->PokeInt(ulsym::MultiLifeCoverageChoice, 1);
    doc_->UpdateRiders();
    EXPECT_EQ(doc_->PeekInt(ulsym::MultiLifeCoverageOption), joint > 70 ? 0 : 1) << joint;
    EXPECT_EQ(doc_->PeekInt(ulsym::MultiLifeCoverageChoice), joint == 68 ? 2 : 1) << joint;
  }
  // The table is installed for the whole class, not for one document, so it has to be removed or
  // later tests would get the fake joint age.
  GULDocument::SetEqaCalls(nullptr);
}

TEST_F(Upkeep, AmountLimits) {
  const long base = Add(1, 0, 1, 30);
  doc_->PokeLong(ulsym::ParticipantEdited, base);
  doc_->PokeJulian(ulsym::BirthDate, TJulian(Aged(30)));
  doc_->PokeDouble(ulsym::SumInsured, 5000);
  doc_->PokeInt(ulsym::SumInsuredOption, ultc::ULSUMOPTIONS::Specified);
  EXPECT_EQ(doc_->PersonSumInsured(base), 5000);
  // The two forms differ for a small sum: this one returns the 5000 itself, while the form with an
  // id raises it to 10000.
  EXPECT_EQ(doc_->RiderMaxAmount(R::kAccidentalDeath, 0), 5000);
  EXPECT_EQ(doc_->RiderMaxAmountEx(base, R::kAccidentalDeath, 0), 10000);
  doc_->PokeDouble(ulsym::SumInsured, 40000);
  // Twice the sum insured, up to 100000: 40000 gives 80000, and 60000 would give 120000 but stops
  // at the limit.
  EXPECT_EQ(doc_->RiderMaxAmount(R::kGuaranteedInsurability, 0), 80000);
  doc_->PokeDouble(ulsym::SumInsured, 60000);
  EXPECT_EQ(doc_->RiderMaxAmount(R::kGuaranteedInsurability, 0), 100000);
  // With this option the sum of 60000 no longer sets the limit, and accidental death goes up to
  // 300000.
  doc_->PokeInt(ulsym::SumInsuredOption, 1);
  EXPECT_EQ(doc_->RiderMaxAmount(R::kGuaranteedInsurability, 0), 100000);
  EXPECT_EQ(doc_->RiderMaxAmount(R::kAccidentalDeath, 0), 300000);
  EXPECT_EQ(doc_->RiderMaxAmount(R::kTerm10, 0), 1e9);
  EXPECT_EQ(doc_->RiderMaxAmount(R::kChildRider, 0), 20);
  EXPECT_EQ(doc_->RiderMaxAmount(R::kPayorWaiverRider, 0), 0);
  EXPECT_EQ(doc_->RiderMinAmount(R::kTerm20), 100000);
  EXPECT_EQ(doc_->RiderMinAmount(R::kChildBenefit), 2);
  EXPECT_EQ(doc_->RiderMinAmount(R::kGuaranteedInsurability), 10000);
  EXPECT_EQ(doc_->RiderMinAmount(R::kCI10First), 0);
  // An owner who is not insured has a sum of 0, and so has an id that no participant carries.
  const long owner = Add(0, 0, 1, 30);
  EXPECT_EQ(doc_->PersonSumInsured(owner), 0);
  EXPECT_EQ(doc_->PersonSumInsured(999), 0);
}

TEST_F(Upkeep, InvalidADBAmtBothWays) {
  const long base = Add(1, 0, 1, 20);
  doc_->PokeDouble(ulsym::SumInsured, 50000);
  Set(base, ulsym::AccidentalDeathBenefit, 1);
  Set(base, ulsym::AccidentalDeathAmount, 80000);
  // True means that an amount was found too high and has been corrected in place, here from 80000
  // to the sum of 50000. The second call finds nothing left to change and answers false.
  EXPECT_TRUE(doc_->InvalidADBAmt());
  EXPECT_EQ(Get(base, ulsym::AccidentalDeathAmount), 50000);
  EXPECT_FALSE(doc_->InvalidADBAmt());
  Set(base, ulsym::GuaranteedInsurabilityAmount, 150000);
  EXPECT_TRUE(doc_->InvalidADBAmt());
  EXPECT_EQ(Get(base, ulsym::GuaranteedInsurabilityAmount), 100000);
}

// Works on the document's own birth date and rider fields, so no participant is needed. As above,
// true reports a correction, 30 years to 25 at age 60, and a repeat call answers false.
TEST_F(Upkeep, CorrectTermYears) {
  doc_->PokeJulian(ulsym::BirthDate, TJulian(Aged(60)));
  doc_->PokeInt(ulsym::Rider4140, 1);
  doc_->PokeInt(ulsym::Indi4157, 30);
  EXPECT_TRUE(doc_->CorrectTermYears());
  EXPECT_EQ(doc_->PeekInt(ulsym::Indi4157), 25);
  EXPECT_FALSE(doc_->CorrectTermYears());
}

}  // namespace
