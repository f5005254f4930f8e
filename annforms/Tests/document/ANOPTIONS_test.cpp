// Options switched off and the guarantee slots, by the edge cases of each.
#include "ANFixture.h"

namespace {

// Switches options off and checks that their fields return to a neutral state, then fills, packs
// and empties the four guarantee slots. A slot is spread over parallel fields for use, summary,
// years and age, which have to move together. Tests set values that differ from the neutral ones,
// call the routine and compare field by field.
class ANOptions : public ANFolder {};

// The four arrays run in parallel: index k is slot k + 1 in each, so a loop can check a whole
// slot.
constexpr int kInUse[] = {ansym::GuarInUse1, ansym::GuarInUse2, ansym::GuarInUse3, ansym::GuarInUse4};
constexpr int kSummary[] = {ansym::Guarantee1, ansym::Guarantee2, ansym::Guarantee3, ansym::Guarantee4};
constexpr int kYears[] = {ansym::GuarPeriodYears1, ansym::GuarPeriodYears2, ansym::GuarPeriodYears3, ansym::GuarPeriodYears4};
constexpr int kAge[] = {ansym::GuarAge1, ansym::GuarAge2, ansym::GuarAge3, ansym::GuarAge4};

TEST_F(ANOptions, DeletingTheJointOfATemporaryJointAnnuity) {
  GANDocument* doc = NewProposal(9);
  // The type has to change along with the joint's data: a temporary joint annuity becomes a
  // temporary single one, and below a joint life becomes a single life.
  doc->PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::TemporaryJointLife);
  doc->PokeString(ansym::JointFirstName, "Julie");
  doc->PokeJulian(ansym::JointBirthDate, Date(1962, 8, 22));
  doc->PokeInt(ansym::JointImpairment, 2);
  doc->PokeInt(ansym::NewRed, antc::ANREDUCTIONS::PrimeAnnuitant);
  doc->PokeDouble(ansym::ReductionPct, 0.4);
  doc->DeleteJoint();
  EXPECT_EQ(doc->PeekInt(ansym::AnnuityType), antc::ANANNUITYTYPES::TemporarySingleLife);
  EXPECT_EQ(doc->PeekString(ansym::JointFirstName), "");
  EXPECT_EQ(doc->PeekJulian(ansym::JointBirthDate), TJulian::NoDate);
  EXPECT_EQ(doc->PeekInt(ansym::JointImpairment), 0);
  EXPECT_EQ(doc->PeekInt(ansym::NewRed), antc::ANREDUCTIONS::None);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::ReductionPct), 0.0);
  // Removing the joint also removes the reduction, and the group goes to 1 to agree with the type
  // None.
  EXPECT_EQ(doc->PeekInt(ansym::ReductionGroup), 1);
  doc->PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::JointLife);
  // The second call finds the joint's fields already empty and still has to convert the annuity
  // type.
  doc->DeleteJoint();
  EXPECT_EQ(doc->PeekInt(ansym::AnnuityType), antc::ANANNUITYTYPES::SingleLife);
}

TEST_F(ANOptions, ResetsOfTheOtherOptions) {
  GANDocument* doc = NewProposal(8);
  doc->PokeInt(ansym::IntegrationType, antc::ANINTEGRATION::CQPPOASAndOther);
  doc->PokeDouble(ansym::OasAmt, 600.0);
  doc->PokeInt(ansym::OtherAge, 65);
  doc->PokeDouble(ansym::BridgeAmt, 900.0);
  doc->PokeJulian(ansym::BridgeStartDate, Date(2027, 1, 1));
  doc->PokeInt(ansym::PolicyholderKind, antc::ANPOLICYHOLDERS::Company);
  doc->PokeString(ansym::CompanyName, "Acme");
  doc->PokeInt(ansym::TermAnnuityTermYears, 12);
  doc->PokeInt(ansym::TermType, antc::ANTERMTYPES::ToAge);
  doc->PokeInt(ansym::NewInc, antc::ANINCREASES::AmountFromADate);
  doc->PokeDouble(ansym::IncreasingAmt, 50.0);
  // All five resets run before the first check, so the test also shows that none of them undoes
  // another.
  doc->DeleteIntegration();
  doc->DeleteBridge();
  doc->DeleteOwner();
  doc->DeleteTemporaryAnnuity();
  doc->DeleteIncreasing();
  EXPECT_EQ(doc->PeekInt(ansym::IntegrationType), antc::ANINTEGRATION::None);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::OasAmt), 0.0);
  EXPECT_EQ(doc->PeekInt(ansym::OtherAge), 0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::BridgeAmt), 0.0);
  EXPECT_EQ(doc->PeekJulian(ansym::BridgeStartDate), TJulian::NoDate);
  EXPECT_EQ(doc->PeekInt(ansym::PolicyholderKind), antc::ANPOLICYHOLDERS::Individual);
  EXPECT_EQ(doc->PeekString(ansym::CompanyName), "");
  EXPECT_EQ(doc->PeekInt(ansym::TermAnnuityTermYears), 0);
  // The neutral term type is years and months, not an empty value, and its companion flag is set
  // to 1 to match.
  EXPECT_EQ(doc->PeekInt(ansym::TermType), antc::ANTERMTYPES::YearsAndMonths);
  EXPECT_EQ(doc->PeekInt(ansym::TermGivenYearsMonths), 1);
  EXPECT_EQ(doc->PeekInt(ansym::NewInc), antc::ANINCREASES::Level);
  // A level annuity belongs to increase group 3, so this field is not reset to 0 as the amount is.
  EXPECT_EQ(doc->PeekInt(ansym::IncreaseGroup), 3);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::IncreasingAmt), 0.0);
}

TEST_F(ANOptions, GuaranteeSlotsFromTheirSummaries) {
  GANDocument* doc = NewProposal(9);
  // One summary number holds either kind of guarantee: 10 and 15 are read as years, 90 as an age,
  // and 0 leaves the slot unused.
  const int summaries[] = {10, 0, 90, 15};
  for (int k = 0; k < 4; ++k) doc->PokeInt(kSummary[k], summaries[k]);
  doc->UpdateGuarantees();
  const int inUse[] = {1, 0, 1, 1}, years[] = {10, 0, 0, 15}, ages[] = {0, 0, 90, 0};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(doc->PeekInt(kInUse[k]), inUse[k]) << k;
    EXPECT_EQ(doc->PeekInt(kYears[k]), years[k]) << k;
    EXPECT_EQ(doc->PeekInt(kAge[k]), ages[k]) << k;
  }
  EXPECT_EQ(doc->GuaranteeCount(), 3);
  // The result is the field id of the first unused slot, not its index; 0 means that all four are
  // taken.
  EXPECT_EQ(doc->FindFreeGuarId(), ansym::GuarInUse2);
  // Slots 1, 3 and 4 in use: 3 moves up to 2, 4 to 3.
  doc->CompressGuarantees();
  // Years and ages travel with their slot: the age 90 goes from slot 3 to 2 and the 15 years from
  // 4 to 3, which leaves slot 4 empty.
  const int after[] = {1, 1, 1, 0}, afterYears[] = {10, 0, 15, 0}, afterAges[] = {0, 90, 0, 0};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(doc->PeekInt(kInUse[k]), after[k]) << k;
    EXPECT_EQ(doc->PeekInt(kYears[k]), afterYears[k]) << k;
    EXPECT_EQ(doc->PeekInt(kAge[k]), afterAges[k]) << k;
  }
  EXPECT_EQ(doc->PeekInt(kSummary[1]), 90);
  // Slot 4 is marked by hand to fill the last gap, so that the search has nothing to find.
  doc->PokeInt(kInUse[3], 1);
  EXPECT_EQ(doc->FindFreeGuarId(), 0);
  doc->DeleteGuarantees();
  EXPECT_EQ(doc->PeekInt(kInUse[0]), 1);  // slot 1 stays in use, with an empty period
  EXPECT_EQ(doc->GuaranteeCount(), 1);
  EXPECT_EQ(doc->PeekInt(kYears[0]), 0);
}

TEST_F(ANOptions, CompressionOrder) {
  // A slot may have to pass several gaps: in the first case slot 4 goes straight to slot 2. A full
  // set must stay as it is.
  struct Case {
    int inUse[4];
    int after[4];
  } cases[] = {{{1, 0, 0, 1}, {1, 1, 0, 0}}, {{1, 1, 0, 1}, {1, 1, 1, 0}}, {{1, 0, 1, 0}, {1, 1, 0, 0}},
               {{1, 1, 1, 1}, {1, 1, 1, 1}}};
  for (const Case& c : cases) {
    GANDocument* doc = NewProposal(9);
    for (int k = 0; k < 4; ++k) {
      doc->PokeInt(kInUse[k], c.inUse[k]);
      doc->PokeInt(kYears[k], c.inUse[k] ? k + 5 : 0);
    }
    doc->CompressGuarantees();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(doc->PeekInt(kInUse[k]), c.after[k]) << k;
  }
}
}  // namespace
