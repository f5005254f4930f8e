// The coverage page's list offscreen over a real proposal: its lines and data in English and French, the
// presence flags, the child class, the multiple-coverage mark, the participant kept through the walk, the item
// data both ways, the return-of-premium reset, and lines of participants whose ids pass 255.
#include <gtest/gtest.h>

#include "CoverageFixture.h"

namespace {

using CoverageList = CoveragePage;
using FrenchCoverageList = FrenchCoveragePage;

unsigned long Packed(int section, long id, int rider) {
  return (static_cast<unsigned long>(section) << 24) | (static_cast<unsigned long>(id) << 16) |
         static_cast<unsigned long>(rider);
}

TEST_F(CoverageList, OneBaseInsuredWithATermRiderAndAnAccidentalDeathBenefit) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  Set(id, 4140, 1);
  Set(id, 4181, 100000);
  Set(id, 4115, 1);
  Set(id, 4160, 50000);
  doc->PokeDouble(4438, 1250000);
  doc->PokeInt(4449, 2);
  doc->PokeInt(4448, 1);
  for (int flag : GULCoverageDialogEx::PresenceFlags()) doc->PokeInt(flag, 1);
  Open();
  const std::string who = "\t*\tP\tA. Smith\t45\tFemale\tNon-smoker, class 3";
  EXPECT_EQ(Lines(), (std::vector<std::string>{who + "\tLumivest\t$1,250,000\tLevel",
                                               who + "\t10 Year R & C Term\t$100,000",
                                               who + "\tAccidental Death Benefit\t$50,000"}));
  EXPECT_EQ(Datum(0), Packed(7, id, 0));
  EXPECT_EQ(Datum(1), Packed(2, id, 4140));
  EXPECT_EQ(Datum(2), Packed(6, id, 4115));
  for (int flag : GULCoverageDialogEx::PresenceFlags())
    EXPECT_EQ(doc->PeekInt(flag), flag == 4213 || flag == 4221 || flag == 4212 ? 1 : 0) << flag;
}

TEST_F(FrenchCoverageList, AmountsLabelsAndTheOtherOwnerInFrench) {
  const long owner = Add("Luc", "Roy", 1, 0, 1, 40, 1, 5);
  const long other = Add("Marie", "Roy", 0, 1, 0, 38, 2, 6);
  Set(other, 4127, 1);
  Set(other, 4140, 1);
  Set(other, 4181, 100000);
  doc->PokeDouble(4438, 250000);
  doc->PokeInt(4449, 2);
  doc->PokeInt(4448, 1);
  Open();
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "\t*\tP\tL. Roy\t40\tHomme\tNon-fumeur, classe 3\tLumivest\t250 000 $\tNivel\xE9" "e",
                         "\t*\tA\tM. Roy\t38\tFemme\tFumeur, classe 4\tTemporaire 10 ans renouvelable et "
                         "transformable\t100 000 $"}));
  EXPECT_EQ(Datum(0), Packed(7, owner, 0));
  EXPECT_EQ(Datum(1), Packed(2, other, 4140));
}

TEST_F(CoverageList, AChildOfClassFiveShowsTheChildClass) {
  Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  const long child = Add("Tom", "Smith", 0, 1, 0, 12, 1, 5);
  Set(child, 6106, 1);
  Set(child, 6107, 20000);
  Open();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "\t*\t \tT. Smith\t12\tMale\tChild, NS-18\tGuardona CI Child Rider\t$20,000");
  EXPECT_EQ(Datum(1), Packed(4, child, 6106));
  EXPECT_EQ(doc->PeekInt(6165), 1);
}

TEST_F(CoverageList, AMultipleCoverageNotZiruruvitedHasNoMark) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  Set(id, 5050, 1);
  Set(id, 5045, 200000);
  Set(id, 5046, 0);
  doc->PokeInt(4448, 3);
  doc->PokeInt(5035, 0);
  Open();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 3), "\t*\t");
  EXPECT_EQ(lines[0].substr(lines[0].size() - 8), "\tY-85/20");
  EXPECT_EQ(lines[1], "\t\tP\tA. Smith\t45\tFemale\tNon-smoker, class 3\tMultiple Lumivest\t$200,000\tY-100");
  EXPECT_EQ(Datum(1), Packed(1, id, 5050));
}

TEST_F(CoverageList, TwoBaseInsuredsEachHaveTheirBaseLine) {
  Policy(22);
  const long a = Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  const long b = Add("Bob", "Smith", 1, 0, 0, 47, 1, 5);
  doc->PokeDouble(4438, 300000);
  Open();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("A. Smith"), std::string::npos);
  EXPECT_NE(lines[1].find("B. Smith\t47\tMale"), std::string::npos);
  EXPECT_NE(lines[1].find("\t$300,000\t"), std::string::npos);
  EXPECT_EQ(Datum(0), Packed(7, a, 0));
  EXPECT_EQ(Datum(1), Packed(7, b, 0));
}

TEST_F(CoverageList, TheSurvivorsBenefitAndTheJointRiderFollowTheDocument) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  Set(id, 6710, 1);
  Set(id, 6711, 30000);
  doc->PokeInt(4360, 1);
  doc->PokeInt(4475, 2);
  doc->PokeInt(6700, 0);
  Open();
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("\tSurvivor's Insurance Benefit, option 2"), std::string::npos);
  EXPECT_EQ(Datum(1), Packed(7, id, 4360));
  doc->PokeInt(6700, 1);
  page->refreshList();
  lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].find("\tGuardona 65 Joint Rider\t$30,000"), std::string::npos);
  EXPECT_EQ(doc->PeekInt(6714), 1);
}

TEST_F(CoverageList, TheParticipantBeforeTheWalkIsTheOneAfterIt) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  const long b = Add("Bob", "Jones", 0, 1, 0, 47, 1, 5);
  Set(b, 4140, 1);
  Open();
  Edit(a);
  page->refreshList();
  EXPECT_EQ(Indiv()->GetId(), a);
  EXPECT_EQ(Indiv()->PeekString(4187), "Anne");
  Indiv()->SetId(99);  // a participant no longer in the set
  page->refreshList();
  EXPECT_EQ(Indiv()->GetId(), p_->GetInvalidRecId());
  EXPECT_EQ(Indiv()->PeekString(4187), "");
}

TEST_F(CoverageList, ItemDataOfTheCaretLine) {
  Open();
  int section = -5, who = -5, rider = -5;
  EXPECT_FALSE(page->getItemData(&section, &who, &rider));  // an empty list
  EXPECT_EQ(section, -5);
  const long id = Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  Set(id, 4141, 1);
  page->refreshList();
  Caret(1);
  ASSERT_TRUE(page->getItemData(&section, &who, &rider));
  EXPECT_EQ(section, 2);
  EXPECT_EQ(who, id);
  EXPECT_EQ(rider, 4141);
}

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
  for (int i = 0; i < 300; ++i) Add("P", "Person", i == 0, 0, i == 0, 40);
  const long last = Add("Zoe", "Last", 0, 1, 0, 30, 2, 5);
  ASSERT_GT(last, 255);
  Set(last, 4140, 1);
  Set(last, 4181, 100000);
  Open();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Datum(1), 0xFFFFFFFFul);  // the packed form cannot hold it
  Caret(1);
  int section = 0, who = 0, rider = 0;
  ASSERT_TRUE(page->getItemData(&section, &who, &rider));
  EXPECT_EQ(section, 2);
  EXPECT_EQ(who, last);
  EXPECT_EQ(rider, 4140);
  EXPECT_EQ(GULCoverageDialogEx::PackItem(2, 255, 4140), Packed(2, 255, 4140));
  EXPECT_EQ(GULCoverageDialogEx::PackItem(2, 256, 4140), 0xFFFFFFFFul);
}

TEST_F(CoverageList, AHugeAmountIsWrittenWholeAndBounded) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  Set(id, 4140, 1);
  Set(id, 4181, 1e300);
  Set(id, 4141, 1);
  Set(id, 4182, -2500.4);
  Open();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  const std::string huge = lines[1].substr(lines[1].rfind('\t') + 1);
  EXPECT_GT(huge.size(), 300u);
  EXPECT_LT(huge.size(), 320u);
  EXPECT_EQ(huge.find_first_not_of("$0123456789"), std::string::npos) << huge;
  EXPECT_EQ(lines[2].substr(lines[2].rfind('\t') + 1), "-$2,500");  // negative order 1
}

TEST_F(CoverageList, TheReturnOfPremiumResetsOnlyForARiderNotHeld) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
  Set(id, 6000, 1);
  Set(id, 6751, 1);
  Set(id, 6002, 105);
  Open();
  Edit(id);
  page->resetROPControl(6000);
  EXPECT_EQ(page->PeekInt(6751), 1);
  EXPECT_EQ(page->PeekInt(6002), 105);
  page->PokeInt(6000, 0);
  page->resetROPControl(6000);
  EXPECT_EQ(page->PeekInt(6751), 0);
  EXPECT_EQ(page->PeekInt(6002), 104);
  page->PokeInt(6106, 0);
  page->PokeInt(6763, 1);
  page->resetROPControl(6106);
  EXPECT_EQ(page->PeekInt(6763), 0);
  page->PokeInt(4140, 0);
  page->resetROPControl(4140);  // no return-of-premium controls
}

}  // namespace
