/*
 * Checks how durations are cut back to what the plan and the participants' ages allow: critical
 * illness riders, the temporary extras of ratings, and the premium and deposit periods. Each test
 * enters durations that are too long, or fit, runs an update method and reads the stored result.
 * The limits are differences of ages, such as a rider's end age less the participant's age, or the
 * plan's maturity age less the base insured's age. The helpers work on the document that NewDoc
 * made last.
 */
#include <string>

#include "LFFixture.h"

namespace {

// The helpers look the participant up by id on every call, so a test need not care where an update
// method left the list.
class DurationTest : public LFFolder {
 protected:
  void SetField(long id, int field, int value) {
    DRecSet* set = doc_->GetLF()->GetIndivs();
    ASSERT_TRUE(set->Goto(id));
    set->PokeInt(field, value);
    // Without this the poked value would not be stored in the participant's record.
    set->Flush();
  }
  int Field(long id, int field) {
    DRecSet* set = doc_->GetLF()->GetIndivs();
    EXPECT_TRUE(set->Goto(id));
    return set->PeekInt(field);
  }
  // Unpacks the ratings block afresh on each call, so it shows what an update stored. The answer
  // is -1 when there is no rating for the code, which differs from a rating whose field is 0.
  int Rating(long id, long code, int field) {
    DRecSet* set = doc_->GetLF()->GetIndivs();
    EXPECT_TRUE(set->Goto(id));
    DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
    EXPECT_TRUE(doc_->ReadRatings(set, ratings));
    return ratings.Goto(code) ? ratings.PeekInt(field) : -1;
  }
};

TEST_F(DurationTest, CriticalIllnessRidersEndWithinTheirAgeAndTheBaseTerm) {
  // Plan 105 matures at 100, so a base insured of 50 leaves a base term of 50 and the rider's own
  // end age decides: at 70, 75 - 70 = 5. Plan 111 matures at 75, so there the base term of 25
  // beats 100 - 30 = 70.
  const struct {
    int plan, baseAge, age, flag, duration, entered, want;
  } table[] = {
      // Kept when positive and within the limit (75 less the age, and the base term).
      {105, 50, 60, lfsym::Ci10, lfsym::CI10Duration, 10, 10},
      {105, 50, 70, lfsym::Ci10, lfsym::CI10Duration, 10, 5},
      {105, 50, 60, lfsym::Ci10, lfsym::CI10Duration, 0, 15},
      {105, 50, 60, lfsym::CI10Enhanced, lfsym::CI10EnhancedDuration, 20, 15},
      // Always the limit.
      {105, 50, 40, lfsym::Ci65, lfsym::CI65Duration, 10, 25},
      {105, 50, 40, lfsym::CI75Enhanced, lfsym::CI75EnhancedDuration, 10, 35},
      // The base term wins: plan maturity 75, a base insured of 50.
      {111, 50, 30, lfsym::Ci100, lfsym::CI100Duration, 10, 25},
      // A participant past the rider's end age gets no duration, never a negative one.
      {105, 50, 66, lfsym::Ci65, lfsym::CI65Duration, 10, 0},
  };
  for (const auto& row : table) {
    // A new document for each row, as participants added for one row would change the base term of
    // the next.
    NewDoc(7);
    doc_->PokeInt(lfsym::Plan, row.plan);
    Add({.base = 1, .owner = 1, .age = row.baseAge});
    const long id = Add({.other = 1, .age = row.age});
    // The rider has to be marked as taken, or the update would leave its duration alone.
    SetField(id, row.flag, 1);
    SetField(id, row.duration, row.entered);
    doc_->UpdateCIDurations();
    EXPECT_EQ(Field(id, row.duration), row.want) << row.plan << " " << row.age << " " << row.flag;
  }
}

TEST_F(DurationTest, WithoutABaseInsuredTheRidersKeepTheirOwnLimit) {
  NewDoc(7);
  doc_->PokeInt(lfsym::Plan, 111);
  const long id = Add({.other = 1, .owner = 1, .age = 30});
  SetField(id, lfsym::Ci100, 1);
  doc_->UpdateCIDurations();
  // 100 - 30. Plan 111 matures at 75, but without a base insured there is no base term to cut the
  // rider.
  EXPECT_EQ(Field(id, lfsym::CI100Duration), 70);
}

TEST_F(DurationTest, TheJointRiderCountsFromTheJointAge) {
  NewDoc(7);
  doc_->PokeInt(lfsym::Plan, 105);
  Add({.base = 1, .owner = 1, .age = 40});
  const long id = Add({.base = 1, .age = 35});
  doc_->PokeInt(lfsym::JointCriticalIllnessAge, 45);
  SetField(id, lfsym::JointCI65, 1);
  doc_->UpdateCIDurations();
  // 65 - 45 = 20, from the joint age held by the document. The participants' own ages of 40 and 35
  // would give 25 or 30.
  EXPECT_EQ(Field(id, lfsym::JointCI65Duration), 20);
}

TEST_F(DurationTest, ARidersTemporaryExtraEndsWithTheRider) {
  NewDoc(7);
  doc_->PokeInt(lfsym::Plan, 105);
  const long id = Add({.base = 1, .owner = 1, .age = 40});
  SetField(id, lfsym::Ci65, 1);
  // Code 139 is the rating that goes with this rider. The rider lasts 65 - 40 = 25 years, so the
  // extra of 30 is cut to 25.
  SetRating(id, 139, lfsym::TemporaryFlatExtraDuration, 30);
  SetRating(id, 121, lfsym::TemporaryFlatExtraDuration, 30);  // a rider not taken: left alone
  doc_->UpdateCIDurations();
  EXPECT_EQ(Rating(id, 139, lfsym::TemporaryFlatExtraDuration), 25);
  EXPECT_EQ(Rating(id, 121, lfsym::TemporaryFlatExtraDuration), 30);
}

TEST_F(DurationTest, BaseAndTermRatingsEndWithTheirCoverage) {
  NewDoc(7);
  doc_->PokeInt(lfsym::Plan, 108);  // matures at 85
  const long id = Add({.base = 1, .owner = 1, .age = 70});
  const long other = Add({.base = 1, .age = 50});
  SetRating(id, 101, lfsym::TemporaryFlatExtraDuration, 20);
  SetRating(id, 101, lfsym::PercentageRating2Duration, 10);
  SetField(id, lfsym::Term10, 1);
  SetField(id, lfsym::Term10Duration, 10);
  // 108 is the coverage code of the ten-year term rating here and has nothing to do with plan 108
  // above. Its limit is the rider's duration of 10, so 12 and 14 both become 10.
  SetRating(id, 108, lfsym::TemporaryFlatExtraDuration, 12);
  SetRating(id, 108, lfsym::PercentageRating2Duration, 14);
  SetRating(other, 101, lfsym::TemporaryFlatExtraDuration, 40);
  SetField(other, lfsym::LevelTermTo65Rider, 1);
  SetRating(other, 109, lfsym::TemporaryFlatExtraDuration, 30);
  doc_->UpdateRatingDuration(id);
  // The base coverage has 85 - 70 = 15 years left, so 20 becomes 15, while the percentage rating's
  // 10 fits and stays.
  EXPECT_EQ(Rating(id, 101, lfsym::TemporaryFlatExtraDuration), 15);
  EXPECT_EQ(Rating(id, 101, lfsym::PercentageRating2Duration), 10);
  EXPECT_EQ(Rating(id, 108, lfsym::TemporaryFlatExtraDuration), 10);
  EXPECT_EQ(Rating(id, 108, lfsym::PercentageRating2Duration), 10);
  // Only the participant given has its base and term ratings capped.
  EXPECT_EQ(Rating(other, 101, lfsym::TemporaryFlatExtraDuration), 40);
  EXPECT_EQ(Rating(other, 109, lfsym::TemporaryFlatExtraDuration), 30);
  doc_->UpdateRatingDuration(other);
  // The level term rider ends at 65, so 65 - 50 = 15. The base rating on the next line is held to
  // 85 - 50 = 35.
  EXPECT_EQ(Rating(other, 109, lfsym::TemporaryFlatExtraDuration), 15);
  EXPECT_EQ(Rating(other, 101, lfsym::TemporaryFlatExtraDuration), 35);
}

TEST_F(DurationTest, AMinorLosesItsRatedAge) {
  NewDoc(7);
  doc_->PokeInt(lfsym::Plan, 105);
  Add({.base = 1, .owner = 1, .age = 40});
  const long child = Add({.base = 1, .age = 17});
  Rate(child, 101, 3);
  doc_->UpdateRatingDuration(child);
  // The flag and the years are cleared, but the rating itself remains: a removed rating would read
  // as -1.
  EXPECT_EQ(Rating(child, 101, lfsym::RatedAgeAdjustment), 0);
  EXPECT_EQ(Rating(child, 101, lfsym::RatedAgeAdjustmentInYears), 0);
}

TEST_F(DurationTest, ThePremiumAndDepositPeriodsStayInsideThePlan) {
  NewDoc(7);
  doc_->PokeInt(lfsym::Plan, 108);  // matures at 85
  doc_->PokeInt(lfsym::CoverageKind, 21);
  const long id = Add({.base = 1, .owner = 1, .age = 60});
  // The update works from the participant under edit, so the form has to be loaded first.
  Edit(id);
  // 85 - 60, the years from issue to the plan's end.
  const int term = 25;
  // In the first two fields 40 is cut to the term, while 100 is left as it is. The deposit years
  // count here as attained ages and are held between 61, one year past the age of 60, and the
  // plan's end at 85.
  const struct {
    int field, value, want;
  } table[] = {{lfsym::ProposalField16287, 40, term}, {lfsym::ProposalField16287, 100, 100},
               {lfsym::ProposalField16175, 40, term}, {lfsym::ProposalField16175, 100, 100},
               {lfsym::CAFDepositYears, 90, 85},      {lfsym::CAFDepositYears, 50, 61}};
  for (const auto& row : table) {
    // All the inputs are set again for each row, because UpdateDuration may have changed them in
    // the row before.
    doc_->PokeInt(lfsym::PlanOption, 103);
    doc_->PokeInt(lfsym::CAFDepositChosen, 1);
    doc_->PokeInt(lfsym::DepositOption, 1);
    doc_->PokeInt(lfsym::CAFDepositYearsCountedFromIssue, 0);
    doc_->PokeInt(row.field, row.value);
    doc_->UpdateDuration();
    EXPECT_EQ(doc_->PeekInt(row.field), row.want) << row.field << " " << row.value;
  }
  // The deposit's start and end: each kept between the one before it, in its own mode, and the plan.
  doc_->PokeInt(lfsym::CAFDepositChosen, 0);
  doc_->PokeInt(lfsym::CAFDepositOption3, 1);
  doc_->PokeInt(lfsym::CAFDepositYearsCountedFromIssue, 1);
  // Ten years from issue, so the deposit may not start before year 10. The second row below enters
  // 5 and gets 10.
  doc_->PokeInt(lfsym::CAFDepositYears, 10);
  const struct {
    int startFromIssue, start, endFromIssue, endAttained, end, wantStart, wantEnd;
  } deposits[] = {
      {1, 50, 0, 0, 70, term, 60 + term},  // the start cut to the term; the end raised to the start's age
      {1, 5, 1, 0, 2, 10, 10},             // the start raised to the payments' end; the end to the start
      {0, 90, 0, 1, 95, 85, 85},           // attained ages: cut to the plan's end (85 less no rated age)
  };
  // Each row sets both modes and both values, so a start or end corrected in one row has no effect
  // on the next.
  for (const auto& row : deposits) {
    doc_->PokeInt(lfsym::CAFDepositStartCountedFromIssue, row.startFromIssue);
    doc_->PokeInt(lfsym::CAFDepositOption5, row.start);
    doc_->PokeInt(lfsym::CAFDepositEndCountedFromIssue, row.endFromIssue);
    doc_->PokeInt(lfsym::CAFDepositOption8, row.endAttained);
    doc_->PokeInt(lfsym::CAFDepositOption6, row.end);
    doc_->UpdateDuration();
    EXPECT_EQ(doc_->PeekInt(lfsym::CAFDepositOption5), row.wantStart) << row.start;
    EXPECT_EQ(doc_->PeekInt(lfsym::CAFDepositOption6), row.wantEnd) << row.end;
  }
  // Not while the participant being edited is not a base insured.
  doc_->PokeInt(lfsym::ProposalField16287, 40);
  doc_->PokeInt(lfsym::BaseInsured, 0);
  doc_->UpdateDuration();
  EXPECT_EQ(doc_->PeekInt(lfsym::ProposalField16287), 40);
}

TEST_F(DurationTest, TheBaseRatingOfEveryBaseInsuredIsRemoved) {
  NewDoc(7);
  const long a = Add({.base = 1, .owner = 1, .age = 40});
  const long b = Add({.other = 1, .age = 30});
  Rate(a, 101, 3);
  Rate(a, 107, 2);
  Rate(b, 101, 4);
  doc_->DeletePercentExtraRating();
  // The whole rating is gone, not just set to 0. The same participant's rating under code 107
  // stays, and so does the 101 rating of a participant who is not a base insured.
  EXPECT_EQ(Rating(a, 101, lfsym::RatedAgeAdjustmentInYears), -1);
  EXPECT_EQ(Rating(a, 107, lfsym::RatedAgeAdjustmentInYears), 2);
  EXPECT_EQ(Rating(b, 101, lfsym::RatedAgeAdjustmentInYears), 4);
}

}  // namespace
