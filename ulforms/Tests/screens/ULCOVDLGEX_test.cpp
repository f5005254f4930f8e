// The coverage page's list offscreen over a real proposal: its lines and data in English and French, the
// presence flags, the child class, the multiple-coverage mark, the participant kept through the walk, the item
// data both ways, the return-of-premium reset, and lines of participants whose ids pass 255.
#include <gtest/gtest.h>

#include "CoverageFixture.h"
#include "ulsym.h"

namespace {

using CoverageList = CoveragePage;
using FrenchCoverageList = FrenchCoveragePage;

// Mirrors the 32-bit item data the list is expected to hold: section in the top byte, participant
// id in the next, rider in the low 16 bits. Packed(2, 3, 5) is 0x02030005. The id must stay within
// 0 to 255, since a larger one spills into the section byte.
unsigned long Packed(int section, long id, int rider) {
  return (static_cast<unsigned long>(section) << 24) | (static_cast<unsigned long>(id) << 16) |
         static_cast<unsigned long>(rider);
}

// Each coverage gets its own line that repeats the participant's columns. The class argument 5
// comes out as "Non-smoker, class 3", so the number stored and the number shown differ.
TEST_F(CoverageList, OneBaseInsuredWithATermRiderAndAnAccidentalDeathBenefit) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  Set(id, ulsym::Rider4140, 1);
  Set(id, ulsym::Indi4181, 100000);
  Set(id, ulsym::AccidentalDeathBenefit, 1);
  Set(id, ulsym::AccidentalDeathAmount, 50000);
  doc->PokeDouble(ulsym::SumInsured, 1250000);
  doc->PokeInt(ulsym::DeathBenefitOption, 2);
  doc->PokeInt(ulsym::CostOfInsuranceType, 1);
  // All flags start at 1 so that the zeros expected below prove that filling the list clears stale
  // ones, not merely that it sets those it needs.
  for (int flag : GULCoverageDialogEx::PresenceFlags()) doc->PokeInt(flag, 1);
  Open();
  const std::string who = "\t*\tP\tA. Smith\t45\tFemale\tNon-smoker, class 3";
  EXPECT_EQ(Lines(), (std::vector<std::string>{who + "\tLumivest\t$1,250,000\tLevel",
                                               who + "\t10 Year R & C Term\t$100,000",
                                               who + "\tAccidental Death Benefit\t$50,000"}));
  // The base line carries rider 0, while a rider's line carries the symbol of its check box. That
  // symbol tells apart lines of the same participant.
  EXPECT_EQ(Datum(0), Packed(7, id, 0));
  EXPECT_EQ(Datum(1), Packed(2, id, ulsym::Rider4140));
  EXPECT_EQ(Datum(2), Packed(6, id, ulsym::AccidentalDeathBenefit));
  // Of the flags raised above, those of the report, the term rider and the accidental death
  // benefit stay at 1, because lines for them were written. Since || binds tighter than ?:, the
  // whole chain chooses between 1 and 0.
  for (int flag : GULCoverageDialogEx::PresenceFlags())
    EXPECT_EQ(doc->PeekInt(flag), flag == ulsym::Report235Chosen || flag == ulsym::Pers4221 || flag == ulsym::AccidentalDeathBenefitPresent ? 1 : 0) << flag;
}

TEST_F(FrenchCoverageList, AmountsLabelsAndTheOtherOwnerInFrench) {
  const long owner = Add("Luc", "Roy", 1, 0, 1, 40, 1, 5);
  const long other = Add("Marie", "Roy", 0, 1, 0, 38, 2, 6);
  // This flag gives the role letter A. The child in the next test is added with the same three
  // role arguments but without the flag, and its role column holds a space.
  Set(other, ulsym::OtherOwner, 1);
  Set(other, ulsym::Rider4140, 1);
  Set(other, ulsym::Indi4181, 100000);
  doc->PokeDouble(ulsym::SumInsured, 250000);
  doc->PokeInt(ulsym::DeathBenefitOption, 2);
  doc->PokeInt(ulsym::CostOfInsuranceType, 1);
  Open();
  // The literal is split after \xE9 because a hex escape takes every hex digit that follows, and
  // the letter e is one. French amounts group with spaces and put the dollar sign last.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "\t*\tP\tL. Roy\t40\tHomme\tNon-fumeur, classe 3\tLumivest\t250 000 $\tNivel\xE9" "e",
                         "\t*\tA\tM. Roy\t38\tFemme\tFumeur, classe 4\tTemporaire 10 ans renouvelable et "
                         "transformable\t100 000 $"}));
  EXPECT_EQ(Datum(0), Packed(7, owner, 0));
  EXPECT_EQ(Datum(1), Packed(2, other, ulsym::Rider4140));
}

// Class 5 reads "Non-smoker, class 3" for the adult of 45 but "Child, NS-18" for this participant
// of 12, who holds the child rider.
TEST_F(CoverageList, AChildOfClassFiveShowsTheChildClass) {
  Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  const long child = Add("Tom", "Smith", 0, 1, 0, 12, 1, 5);
  Set(child, ulsym::GuardonaCIChildRider, 1);
  Set(child, ulsym::GuardonaCIChildAmount, 20000);
  Open();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "\t*\t \tT. Smith\t12\tMale\tChild, NS-18\tGuardona CI Child Rider\t$20,000");
  EXPECT_EQ(Datum(1), Packed(4, child, ulsym::GuardonaCIChildRider));
  EXPECT_EQ(doc->PeekInt(ulsym::ReportFlag6165), 1);
}

// The mark is the second column. The base line has "*", while the multiple coverage's line has
// nothing between its first two tabs because MultipleLumivest is 0 in the document.
TEST_F(CoverageList, AMultipleCoverageNotZiruruvitedHasNoMark) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  Set(id, ulsym::MultipleCoverage, 1);
  Set(id, ulsym::CostOfInsuranceAmount, 200000);
  Set(id, ulsym::CostOfInsuranceValue, 0);
  doc->PokeInt(ulsym::CostOfInsuranceType, 3);
  doc->PokeInt(ulsym::MultipleLumivest, 0);
  Open();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 3), "\t*\t");
  // The last eight characters are the tab plus "Y-85/20", the base line's cost type from the
  // document's value 3. The added coverage takes "Y-100" from the participant's own
  // CostOfInsuranceValue of 0.
  EXPECT_EQ(lines[0].substr(lines[0].size() - 8), "\tY-85/20");
  EXPECT_EQ(lines[1], "\t\tP\tA. Smith\t45\tFemale\tNon-smoker, class 3\tMultiple Lumivest\t$200,000\tY-100");
  EXPECT_EQ(Datum(1), Packed(1, id, ulsym::MultipleCoverage));
}

// Both participants are added with the base flag set, so each gets a section 7 line with rider 0,
// and the second line also shows the document's sum insured.
TEST_F(CoverageList, TwoBaseInsuredsEachHaveTheirBaseLine) {
  Policy(22);
  const long a = Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  const long b = Add("Bob", "Smith", 1, 0, 0, 47, 1, 5);
  doc->PokeDouble(ulsym::SumInsured, 300000);
  Open();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("A. Smith"), std::string::npos);
  EXPECT_NE(lines[1].find("B. Smith\t47\tMale"), std::string::npos);
  EXPECT_NE(lines[1].find("\t$300,000\t"), std::string::npos);
  EXPECT_EQ(Datum(0), Packed(7, a, 0));
  EXPECT_EQ(Datum(1), Packed(7, b, 0));
}

// The participant holds the joint rider from the start, but its line depends on the document's
// Guardona65. With 0 there are two lines, and after setting 1 and refilling there are three.
TEST_F(CoverageList, TheSurvivorsBenefitAndTheJointRiderFollowTheDocument) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  Set(id, ulsym::JointCriticalIllnessRider, 1);
  Set(id, ulsym::JointCriticalIllnessAmount, 30000);
  doc->PokeInt(ulsym::MultiLifeCoverageOption, 1);
  doc->PokeInt(ulsym::MultiLifeCoverageChoice, 2);
  doc->PokeInt(ulsym::Guardona65, 0);
  Open();
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("\tSurvivor's Insurance Benefit, option 2"), std::string::npos);
  // The survivor's benefit shares section 7 with the base line, so the rider part is what
  // separates the two.
  EXPECT_EQ(Datum(1), Packed(7, id, ulsym::MultiLifeCoverageOption));
  doc->PokeInt(ulsym::Guardona65, 1);
  page->refreshList();
  lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].find("\tGuardona 65 Joint Rider\t$30,000"), std::string::npos);
  EXPECT_EQ(doc->PeekInt(ulsym::JointRiderWritten), 1);
}

// refreshList moves the page's participant record through the set while it writes lines, so it has
// to put the edited participant back. Bob has a rider line and comes after Anne, so a walk that
// did not restore would not end on her.
TEST_F(CoverageList, TheParticipantBeforeTheWalkIsTheOneAfterIt) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  const long b = Add("Bob", "Jones", 0, 1, 0, 47, 1, 5);
  Set(b, ulsym::Rider4140, 1);
  Open();
  Edit(a);
  page->refreshList();
  EXPECT_EQ(Indiv()->GetId(), a);
  EXPECT_EQ(Indiv()->PeekString(ulsym::FirstName), "Anne");
  // With nothing to return to, the record must end on the invalid id with blank fields, not on the
  // last participant walked.
  Indiv()->SetId(99);  // a participant no longer in the set
  page->refreshList();
  EXPECT_EQ(Indiv()->GetId(), p_->GetInvalidRecId());
  EXPECT_EQ(Indiv()->PeekString(ulsym::FirstName), "");
}

TEST_F(CoverageList, ItemDataOfTheCaretLine) {
  Open();
  // The value -5 is a sentinel: if it is still there after the call, getItemData did not write to
  // that argument.
  int section = -5, who = -5, rider = -5;
  EXPECT_FALSE(page->getItemData(&section, &who, &rider));  // an empty list
  EXPECT_EQ(section, -5);
  const long id = Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  Set(id, ulsym::Rider4141, 1);
  page->refreshList();
  Caret(1);
  ASSERT_TRUE(page->getItemData(&section, &who, &rider));
  EXPECT_EQ(section, 2);
  EXPECT_EQ(who, id);
  EXPECT_EQ(rider, ulsym::Rider4141);
}

// This dialog has no list to fill, yet opening it must still reset the flags. Here getItemData
// returns true without writing its arguments, so a true result does not by itself mean that they
// were filled.
TEST_F(CoverageList, TheHitEditorHasNoListAndClearsThePresenceFlags) {
  Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  for (int flag : GULCoverageDialogEx::PresenceFlags()) doc->PokeInt(flag, 1);
  OpenAlone("Hit_UL_FaceAmtAdv");
  for (int flag : GULCoverageDialogEx::PresenceFlags()) EXPECT_EQ(doc->PeekInt(flag), 0) << flag;
  int section = -5, who = -5, rider = -5;
  EXPECT_TRUE(page->getItemData(&section, &who, &rider));
  EXPECT_EQ(section, -5);
  EXPECT_EQ(who, -5);
  EXPECT_EQ(rider, -5);
  page->Destroy();
}

TEST_F(CoverageList, AParticipantPastId255IsNamedByItsLine) {
  // The fillers hold no riders, and only the first is a base insured, so 301 participants still
  // give two lines: that base line and the last participant's rider.
  for (int i = 0; i < 300; ++i) Add("P", "Person", i == 0, 0, i == 0, 40);
  const long last = Add("Zoe", "Last", 0, 1, 0, 30, 2, 5);
  ASSERT_GT(last, 255);
  Set(last, ulsym::Rider4140, 1);
  Set(last, ulsym::Indi4181, 100000);
  Open();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Datum(1), 0xFFFFFFFFul);  // the packed form cannot hold it
  // The participant is still found although the item data holds only the overflow mark, so
  // getItemData must learn the id from the line and not by unpacking.
  Caret(1);
  int section = 0, who = 0, rider = 0;
  ASSERT_TRUE(page->getItemData(&section, &who, &rider));
  EXPECT_EQ(section, 2);
  EXPECT_EQ(who, last);
  EXPECT_EQ(rider, ulsym::Rider4140);
  // These two calls are the boundary. Without the check, id 256 in section 2 would pack to
  // 0x03000000 plus the rider, which reads as section 3 and id 0.
  EXPECT_EQ(GULCoverageDialogEx::PackItem(2, 255, ulsym::Rider4140), Packed(2, 255, ulsym::Rider4140));
  EXPECT_EQ(GULCoverageDialogEx::PackItem(2, 256, ulsym::Rider4140), 0xFFFFFFFFul);
}

// 1e300 has 301 digits before the decimal point, so with the dollar sign it falls between the two
// size bounds. The character check also shows that an amount this long is written without commas.
TEST_F(CoverageList, AHugeAmountIsWrittenWholeAndBounded) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  Set(id, ulsym::Rider4140, 1);
  Set(id, ulsym::Indi4181, 1e300);
  Set(id, ulsym::Rider4141, 1);
  // The cents are dropped from -2500.4, and the minus sign goes before the dollar sign.
  Set(id, ulsym::Indi4182, -2500.4);
  Open();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  const std::string huge = lines[1].substr(lines[1].rfind('\t') + 1);
  EXPECT_GT(huge.size(), 300u);
  EXPECT_LT(huge.size(), 320u);
  EXPECT_EQ(huge.find_first_not_of("$0123456789"), std::string::npos) << huge;
  EXPECT_EQ(lines[2].substr(lines[2].rfind('\t') + 1), "-$2,500");  // negative order 1
}

// resetROPControl works on the page's values. While Rider6000 is checked it leaves them alone.
// Once the box is 0, it clears the return-of-premium box and puts Rider6002 back from 105 to 104.
TEST_F(CoverageList, TheReturnOfPremiumResetsOnlyForARiderNotHeld) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  Set(id, ulsym::Rider6000, 1);
  Set(id, ulsym::ReturnOfPremiumOnDeathRider6000, 1);
  Set(id, ulsym::Rider6002, 105);
  Open();
  Edit(id);
  page->resetROPControl(ulsym::Rider6000);
  EXPECT_EQ(page->PeekInt(ulsym::ReturnOfPremiumOnDeathRider6000), 1);
  EXPECT_EQ(page->PeekInt(ulsym::Rider6002), 105);
  page->PokeInt(ulsym::Rider6000, 0);
  page->resetROPControl(ulsym::Rider6000);
  EXPECT_EQ(page->PeekInt(ulsym::ReturnOfPremiumOnDeathRider6000), 0);
  EXPECT_EQ(page->PeekInt(ulsym::Rider6002), 104);
  page->PokeInt(ulsym::GuardonaCIChildRider, 0);
  page->PokeInt(ulsym::ItsReturnOfPremiumOnDeath, 1);
  page->resetROPControl(ulsym::GuardonaCIChildRider);
  EXPECT_EQ(page->PeekInt(ulsym::ItsReturnOfPremiumOnDeath), 0);
  page->PokeInt(ulsym::Rider4140, 0);
  page->resetROPControl(ulsym::Rider4140);  // no return-of-premium controls
}

}  // namespace
