// The coverage tab's clean-up offscreen: a joint rider's line deleted from every member, a critical-illness
// rider's return of premium reset, the benefits kept by role, age and amount, the base insureds chosen again by
// policy type and product, a product's riders taken away, and the ratings reset, the rated ages on the record
// that is stored.
#include <gtest/gtest.h>

#include "LFCoverageTab.h"

using namespace lfsym;

namespace {

// The clean-up methods work on stored participants, so a test stores its riders first, opens the
// page, calls one method and reads the records back. WriteRating and RatingField do the same for
// the ratings kept inside a participant's record.
class CoverageDelete : public LFCoverageTab {
 protected:
  // The present ratings are read first so that the new one is added to them. The rating's id is
  // its coverage code, which lets RatingField find it with Goto(code). Both flushes are needed:
  // one ends the append, the other stores the participant.
  void WriteRating(long id, int code, std::initializer_list<std::pair<int, int>> values) {
    DRecSet* set = doc->GetLF()->GetIndivs();
    set->Rewind();
    ASSERT_TRUE(set->Goto(id));
    DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
    doc->ReadRatings(set, ratings);
    ratings.Append();
    ratings.AssignId(code);
    ratings.PokeLong(RatedCoverageCode, code);
    for (auto [field, value] : values) ratings.PokeInt(field, value);
    ratings.Flush();
    DRec* scratch = set;
    doc->WriteRatings(static_cast<DRec*>(scratch), ratings);
    set->Flush();
  }
  int RatingField(long id, int code, int field) {
    DRecSet* set = doc->GetLF()->GetIndivs();
    set->Rewind();
    set->Goto(id);
    DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
    // -99 stands for no ratings or no rating of that code, a value that cannot match an expected
    // 0, 1 or 3.
    if (!doc->ReadRatings(set, ratings) || !ratings.Goto(code)) return -99;
    return ratings.PeekInt(field);
  }
};

}  // namespace

TEST_F(CoverageDelete, AJointTermLineGoesFromEveryMember) {
  Proposal(7);
  const long a = Person({.base = 1, .owner = 1, .age = 40}), b = Person({.other = 1, .age = 38}),
             c = Person({.other = 1, .age = 36});
  SetStored(a, TakesTheJoint10YearTermRider, 1);
  SetStored(b, TakesTheJoint10YearTermRider, 1);
  SetStored(c, TakesTheJoint20YearTermRider, 1);
  auto d = Page();
  d->PokeInt(Joint10YearTermRider, 1);
  // The call names participant a alone. The same line must go from b too, c keeps the 20-year
  // line, and the rider's tick on the page is cleared.
  d->deleteOtherCoverage(a, TakesTheJoint10YearTermRider);
  EXPECT_EQ(Stored(a, TakesTheJoint10YearTermRider), 0);
  EXPECT_EQ(Stored(b, TakesTheJoint10YearTermRider), 0);
  EXPECT_EQ(Stored(c, TakesTheJoint20YearTermRider), 1);
  EXPECT_EQ(d->PeekInt(Joint10YearTermRider), 0);
}

TEST_F(CoverageDelete, ACriticalIllnessRiderLosesItsReturnOfPremiumATermRiderNot) {
  Proposal(7);
  const long a = Person({.base = 1, .owner = 1, .age = 40});
  for (auto [rider, rop] : {std::pair{Ci10, CI10ReturnOfPremium}, std::pair{Term10, CI10EnhancedReturnOfPremium}}) {
    SetStored(a, rider, 1);
    SetStored(a, rop, 106);
    auto d = Page();
    d->deleteOtherCoverage(a, rider);
    EXPECT_EQ(Stored(a, rider), 0) << rider;
    // For Ci10 the code drops from 106, both options, to 104, neither. Term10 leaves the 106 of
    // the enhanced field alone.
    EXPECT_EQ(Stored(a, rop), rider == Ci10 ? 104 : 106) << rider;
  }
}

TEST_F(CoverageDelete, BenefitsStayByRoleAgeAndAmount) {
  struct Case {
    int age, company;
    double sum;
    int adb, gib;
  } cases[] = {{65, 0, 10000, 1, 0}, {65, 0, 9999.99, 0, 0}, {40, 0, 10000, 1, 1}, {41, 0, 10000, 1, 0},
               {40, 1, 10000, 0, 0}};
  // The rows sit on the limits: accidental death stays at 10000 and goes at 9999.99, insurability
  // stays at 40 and goes at 41. A participant of client kind 2 loses both, although age and amount
  // would do.
  for (const Case& k : cases) {
    Proposal(7);
    Person({.base = 1, .owner = 1, .age = 45});
    const long b = Person({.other = 1, .age = k.age});
    if (k.company) SetStored(b, ClientKind, 2);
    doc->PokeDouble(BasicSumInsured, k.sum);
    // Term10 is not deleted, so b still has a rider when the benefits are judged after Term20
    // goes.
    SetStored(b, Term10, 1);
    SetStored(b, Term20, 1);
    SetStored(b, AccidentalDeathBenefit, 1);
    SetStored(b, GuaranteedInsurabilityBenefit, 1);
    auto d = Page();
    d->deleteOtherCoverage(b, Term20);
    EXPECT_EQ(Stored(b, AccidentalDeathBenefit), k.adb) << k.age << " " << k.sum << " " << k.company;
    EXPECT_EQ(Stored(b, GuaranteedInsurabilityBenefit), k.gib) << k.age << " " << k.sum << " " << k.company;
  }
}

TEST_F(CoverageDelete, BaseInsuredsAreChosenAgainByPolicyTypeAndProduct) {
  struct Case {
    int policyType, product;
    std::vector<int> bases;
  } cases[] = {{1, 7, {1, 0, 0}}, {2, 6, {1, 1, 0}}, {2, 4, {1, 1, 1}}};
  for (const Case& k : cases) {
    Proposal(7, k.policyType == 1 ? 21 : 23);
    // All three start as other insureds, so a base insured found later was chosen by the call. A
    // braced list is evaluated from left to right, so ids[0] is the first person added.
    const long ids[] = {Person({.other = 1, .owner = 1, .age = 40}), Person({.other = 1, .age = 38}),
                        Person({.other = 1, .age = 36})};
    auto d = Page();
    doc->PokeInt(PolicyType, k.policyType);
    doc->PokeInt(Product, k.product);
    doc->PokeInt(ProductType, 17);
    // Policy type 1 takes the first person only, type 2 with product 6 takes two, and type 2 with
    // product 4 takes all three.
    d->setDefaultBaseInsured();
    int count = 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Stored(ids[i], BaseInsured), k.bases[i]) << k.policyType << "/" << k.product << " #" << i;
      // The two roles exclude each other: whoever is not chosen must be an other insured again.
      EXPECT_EQ(Stored(ids[i], OtherInsured), 1 - k.bases[i]);
      count += k.bases[i];
    }
    EXPECT_EQ(d->ParticipantCount(), count);
  }
}

TEST_F(CoverageDelete, AProductTakesAwayTheRidersItDoesNotAllow) {
  // Product 7 keeps all three riders, product 6 loses the level term and the child rider, product
  // 1 the level term and the access rider.
  for (int product : {1, 6, 7}) {
    Proposal(7);
    const long a = Person({.base = 1, .owner = 1, .age = 40});
    SetStored(a, LevelTermTo65Rider, 1);
    SetStored(a, ChildRider, 1);
    SetStored(a, CI100AccessRider, 1);
    auto d = Page();
    d->deleteRiderAndBenefit(product);
    EXPECT_EQ(Stored(a, LevelTermTo65Rider), product == 7 ? 1 : 0) << product;
    EXPECT_EQ(Stored(a, ChildRider), product == 6 ? 0 : 1) << product;
    EXPECT_EQ(Stored(a, CI100AccessRider), product == 1 ? 0 : 1) << product;
  }
}

TEST_F(CoverageDelete, RatedAgesAreClearedOnTheStoredRecord) {
  Proposal(7);
  const long a = Person({.base = 1, .owner = 1, .age = 40});
  WriteRating(a, 101, {{RatedAgeAdjustment, 1}, {RatedAgeAdjustmentInYears, 5}});
  auto d = Page();
  // The case depends on the page showing this very participant, whose own copy of the record is
  // stored last. If that copy still held the old ratings, they would overwrite the cleared ones.
  ASSERT_EQ(d->GetParticipantRec()->GetId(), a);
  // The single participant is the one the page shows: the product's clean-up stores it last.
  d->deleteRiderAndBenefit(3);
  // Both the mark and its 5 years have to return to 0.
  EXPECT_EQ(RatingField(a, 101, RatedAgeAdjustment), 0);
  EXPECT_EQ(RatingField(a, 101, RatedAgeAdjustmentInYears), 0);
}

TEST_F(CoverageDelete, APercentageExtraGoesOnlyWhenAsked) {
  for (bool percentage : {false, true}) {
    Proposal(7);
    const long a = Person({.base = 1, .owner = 1, .age = 40});
    WriteRating(a, 101, {{PercentageExtraRating, 1}, {PercentageExtraChoice, 3}});
    auto d = Page();
    // The product is written after the page is set up, so deleteRating sees 3 and not the product
    // the page started with.
    doc->PokeInt(Product, 3);
    d->deleteRating(percentage);
    EXPECT_EQ(RatingField(a, 101, PercentageExtraRating), percentage ? 0 : 1) << percentage;
    // Clearing sets the choice to 1, not 0, while the mark itself goes to 0. Without the request
    // the rating stays at 1 and 3.
    EXPECT_EQ(RatingField(a, 101, PercentageExtraChoice), percentage ? 1 : 3) << percentage;
  }
}
