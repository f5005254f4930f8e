#include <gtest/gtest.h>

#include "ULFixture.h"
#include "ULIds.h"

namespace {

using R = GULDocument::WhichRider;

class Upkeep : public ULProposal {
 protected:
  void SetUp() override {
    ULProposal::SetUp();
    doc_->PokeInt(ulid::ProductCode, 21);
  }
  // The participant's rating row of a coverage: field values, or -1 without the row.
  double RatingOf(long id, int coverage, int symbol) {
    EXPECT_TRUE(p_->Goto(id));
    DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
    DBlobClipBuffer block(1, 1);
    if (!p_->Request(ulid::Ratings, block)) return -1;
    block.Reset();
    if (!ratings.GetAllFromClipBuffer(block)) return -1;
    for (bool more = ratings.GoTop(); more && ratings.Valid(); more = ratings.Skip(1))
      if (ratings.PeekInt(ulid::RatedCoverage) == coverage) return ratings.PeekDouble(symbol);
    return -1;
  }
};

TEST_F(Upkeep, RidersNoLongerAvailableAreSwitchedOffWithTheirAmountsReset) {
  const long base = Add(1, 0, 1, 56);
  for (int flag : {5769, 4140, 5835, 4115}) Set(base, flag, 1);
  Set(base, 4181, 250000);
  Set(base, 5836, 90000);
  Set(base, 4160, 50000);
  doc_->PokeDouble(ulid::SumInsured, 500000);
  const long young = Add(0, 1, 0, 30);
  Set(young, 5835, 1);
  Set(young, 5836, 90000);
  ASSERT_TRUE(p_->Goto(young));
  doc_->UpdateRiders();
  EXPECT_EQ(p_->GetIndex(), young);
  EXPECT_EQ(Get(base, 5769), 0);  // 56: past the waiver's 55
  EXPECT_EQ(Get(base, 4140), 1);  // the 10-year term runs to 70
  EXPECT_EQ(Get(base, 4181), 250000);
  EXPECT_EQ(Get(base, 5835), 1);
  EXPECT_EQ(Get(base, 4115), 1);
  EXPECT_EQ(Get(young, 5835), 1);
  EXPECT_EQ(Get(young, 5836), 90000);
  // Older still: the term and the critical illness go, with their reset amounts.
  const long old = Add(1, 0, 0, 71);
  for (int flag : {4140, 5835}) Set(old, flag, 1);
  Set(old, 4181, 250000);
  Set(old, 5836, 90000);
  doc_->UpdateRiders();
  EXPECT_EQ(Get(old, 4140), 0);
  EXPECT_EQ(Get(old, 4181), 100000);
  EXPECT_EQ(Get(old, 5835), 0);
  EXPECT_EQ(Get(old, 5836), 25000);
}

TEST_F(Upkeep, SpecialResets) {
  const long adult = Add(0, 1, 0, 30);
  Set(adult, 6106, 1);
  Set(adult, 6763, 1);
  Set(adult, 6107, 80000);
  Set(adult, 6100, 1);
  Set(adult, 6103, 0);
  Set(adult, 6104, 9000);
  doc_->PokeInt(6700, 1);
  const long owner = Add(0, 0, 1, 40);
  Set(owner, 6710, 1);
  doc_->UpdateRiders();
  EXPECT_EQ(Get(adult, 6106), 0);
  EXPECT_EQ(Get(adult, 6763), 0);
  EXPECT_EQ(Get(adult, 6107), 50000);
  EXPECT_EQ(Get(adult, 6100), 0);  // no critical illness on the participant
  EXPECT_EQ(Get(adult, 6103), 1);
  EXPECT_EQ(Get(adult, 6104), 5000);
  EXPECT_EQ(Get(owner, 6710), 0);
  EXPECT_EQ(doc_->PeekInt(6700), 0);
}

TEST_F(Upkeep, YearsAreCapped) {
  const long base = Add(1, 0, 1, 60);
  Set(base, 4140, 1);
  Set(base, ulid::Term10Years, 30);
  Set(base, 4141, 1);
  Set(base, ulid::Term20Years, 20);
  Set(base, 5835, 1);
  Set(base, 5904, 20);
  doc_->UpdateRiders();
  EXPECT_EQ(Get(base, ulid::Term10Years), 25);
  EXPECT_EQ(Get(base, ulid::Term20Years), 20);
  EXPECT_EQ(Get(base, 5904), 15);
}

TEST_F(Upkeep, TheAccidentalDeathAmountIsCapped) {
  const long base = Add(1, 0, 1, 30);
  Set(base, 4115, 1);
  Set(base, 4160, 250000);
  doc_->PokeDouble(ulid::SumInsured, 200000);
  doc_->PokeInt(ulid::AmountOption, 0);
  doc_->UpdateRiders();
  EXPECT_EQ(Get(base, 4160), 200000);
  doc_->PokeDouble(ulid::SumInsured, 5000);
  doc_->UpdateRiders();
  EXPECT_EQ(Get(base, 4160), 10000);
}

TEST_F(Upkeep, RatingsOfRidersNotChosenAreCleared) {
  const long minor = Add(1, 0, 1, 17);
  Rate(minor, 101, 1, 5);
  const long adult = Add(1, 0, 0, 40);
  Rate(adult, 101, 1, 5);
  {
    ASSERT_TRUE(p_->Goto(adult));
    DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
    doc_->AssignID(&ratings, 101);
    ratings.PokeInt(4508, 1);
    ratings.PokeInt(4511, 5);
    ratings.Flush();
    doc_->AssignID(&ratings, 108);
    ratings.PokeInt(4506, 1);
    ratings.PokeDouble(4514, 3.5);
    ratings.PokeDouble(5844, 7);
    doc_->CopyTo(&ratings, p_, ulid::Ratings);
  }
  doc_->UpdateRiders();
  EXPECT_EQ(RatingOf(minor, 101, 4508), 0);
  EXPECT_EQ(RatingOf(minor, 101, 4511), 0);
  EXPECT_EQ(RatingOf(adult, 101, 4508), 1);
  EXPECT_EQ(RatingOf(adult, 101, 4511), 5);
  EXPECT_EQ(RatingOf(adult, 108, 4506), 0);  // no 10-year term chosen
  EXPECT_EQ(RatingOf(adult, 108, 4514), 0);
  EXPECT_EQ(RatingOf(adult, 108, 5844), 2);
  EXPECT_EQ(RatingOf(adult, 108, 6621), 1);
}

TEST_F(Upkeep, TheJointEqualAgeLimitsTheMultiLifeOptions) {
  doc_->PokeInt(ulid::ProductCode, 23);
  static int answer;
  static const GULEqaCalls calls = {[](const char*, int, int) -> void* { return &answer; },
                                    [](void*, int) { return 1; }, [](void*, int, int, int, int, int) { return 1; },
                                    [](void*, int, int, const void*) { return answer; }, [](void*) {}};
  GULDocument::SetEqaCalls(&calls);
  Add(1, 0, 1, 60);
  for (int joint : {70, 68, 71}) {
    answer = joint;
    doc_->PokeInt(4360, 1);
    doc_->PokeInt(4475, 1);
    doc_->UpdateRiders();
    EXPECT_EQ(doc_->PeekInt(4360), joint > 70 ? 0 : 1) << joint;
    EXPECT_EQ(doc_->PeekInt(4475), joint == 68 ? 2 : 1) << joint;
  }
  GULDocument::SetEqaCalls(nullptr);
}

TEST_F(Upkeep, AmountLimits) {
  const long base = Add(1, 0, 1, 30);
  doc_->PokeLong(ulid::EditedParticipant, base);
  doc_->PokeJulian(ulid::Birth, TJulian(Aged(30)));
  doc_->PokeDouble(ulid::SumInsured, 5000);
  doc_->PokeInt(ulid::AmountOption, 0);
  EXPECT_EQ(doc_->PersonSumInsured(base), 5000);
  EXPECT_EQ(doc_->RiderMaxAmount(R::kAccidentalDeath, 0), 5000);
  EXPECT_EQ(doc_->RiderMaxAmountEx(base, R::kAccidentalDeath, 0), 10000);
  doc_->PokeDouble(ulid::SumInsured, 40000);
  EXPECT_EQ(doc_->RiderMaxAmount(R::kGuaranteedInsurability, 0), 80000);
  doc_->PokeDouble(ulid::SumInsured, 60000);
  EXPECT_EQ(doc_->RiderMaxAmount(R::kGuaranteedInsurability, 0), 100000);
  doc_->PokeInt(ulid::AmountOption, 1);
  EXPECT_EQ(doc_->RiderMaxAmount(R::kGuaranteedInsurability, 0), 100000);
  EXPECT_EQ(doc_->RiderMaxAmount(R::kAccidentalDeath, 0), 300000);
  EXPECT_EQ(doc_->RiderMaxAmount(R::kTerm10, 0), 1e9);
  EXPECT_EQ(doc_->RiderMaxAmount(R::kChildRider, 0), 20);
  EXPECT_EQ(doc_->RiderMaxAmount(R::kPayorWaiverRider, 0), 0);
  EXPECT_EQ(doc_->RiderMinAmount(R::kTerm20), 100000);
  EXPECT_EQ(doc_->RiderMinAmount(R::kChildBenefit), 2);
  EXPECT_EQ(doc_->RiderMinAmount(R::kGuaranteedInsurability), 10000);
  EXPECT_EQ(doc_->RiderMinAmount(R::kCI10First), 0);
  const long owner = Add(0, 0, 1, 30);
  EXPECT_EQ(doc_->PersonSumInsured(owner), 0);
  EXPECT_EQ(doc_->PersonSumInsured(999), 0);
}

TEST_F(Upkeep, InvalidADBAmtBothWays) {
  const long base = Add(1, 0, 1, 20);
  doc_->PokeDouble(ulid::SumInsured, 50000);
  Set(base, 4115, 1);
  Set(base, 4160, 80000);
  EXPECT_TRUE(doc_->InvalidADBAmt());
  EXPECT_EQ(Get(base, 4160), 50000);
  EXPECT_FALSE(doc_->InvalidADBAmt());
  Set(base, 4167, 150000);
  EXPECT_TRUE(doc_->InvalidADBAmt());
  EXPECT_EQ(Get(base, 4167), 100000);
}

TEST_F(Upkeep, CorrectTermYears) {
  doc_->PokeJulian(ulid::Birth, TJulian(Aged(60)));
  doc_->PokeInt(4140, 1);
  doc_->PokeInt(ulid::Term10Years, 30);
  EXPECT_TRUE(doc_->CorrectTermYears());
  EXPECT_EQ(doc_->PeekInt(ulid::Term10Years), 25);
  EXPECT_FALSE(doc_->CorrectTermYears());
}

}  // namespace
