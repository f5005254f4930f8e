// Saving and deleting coverages on the coverage page offscreen: the base insureds by policy type, the
// selection refused as too small or too large, the critical-illness section and the joint rider, the saves
// during set-up, the deletes by list line, the base coverage's reset, the default base insureds, the riders a
// product does not allow, the rating type of each rating button.
#include <gtest/gtest.h>

#include "allsym.h"
#include "CoverageFixture.h"
#include "ulsym.h"

namespace {

// Tests drive the page and then read the stored records: Base and Insured go through Get, which
// can differ from what the page is editing until a save succeeds. Add's first two numbers set the
// base insured and other insured flags that these helpers read back.
class CoverageSave : public CoveragePage {
 protected:
  int Base(long id) { return static_cast<int>(Get(id, ulsym::BaseInsured)); }
  int Insured(long id) { return static_cast<int>(Get(id, ulsym::OtherInsured)); }
  // Fills the page's selection directly, without its participant list dialog. The list is cleared
  // first, or a shorter selection would leave old entries behind the new count. The numbers follow
  // the order of the Add calls, so 4 stands for ids[4].
  void Select(std::initializer_list<int> ids) {
    page->ClearParticipantList();
    int n = 0;
    for (int id : ids) page->m_aiParticipants[n++] = id;
    page->m_iParticipantCount = n;
  }
  // Searches the text of all boxes recorded so far, not just the last one, so a test clears the
  // record right before the call whose message it expects.
  bool Shown(const char* code) {
    for (const auto& box : Boxes())
      if (box.text.find(code) != std::string::npos) return true;
    return false;
  }
};

TEST_F(CoverageSave, SingleLifeBaseGoesToTheParticipantSaved) {
  Policy(21);
  const long one = Add("Anne", "Smith", 1, 0, 1, 45);
  const long two = Add("Bob", "Smith", 0, 1, 0, 47);
  // Neither base nor other insured; the save must not draw this participant into the policy.
  const long none = Add("Cy", "Smith", 0, 0, 0, 20);
  Open();
  Edit(two);
  // The argument is a section code, and 7 is the base coverage. The participant in edit becomes
  // the one base insured, and the former one drops back to other insured.
  EXPECT_TRUE(page->saveCoverageInfo(7));
  EXPECT_EQ(Base(two), 1);
  EXPECT_EQ(Insured(two), 0);
  EXPECT_EQ(Base(one), 0);
  EXPECT_EQ(Insured(one), 1);
  EXPECT_EQ(Base(none) + Insured(none), 0);
  EXPECT_EQ(Indiv()->GetId(), two);
}

TEST_F(CoverageSave, TooManyOrTooFewSelectedRefusesTheBaseAndChangesNothing) {
  Policy(23);
  std::vector<long> ids;
  // Participants 0 and 1 start as base insureds and 2 to 5 as other insureds, so a partial write
  // by the refused save would show in the flags.
  for (int i = 0; i < 6; ++i) ids.push_back(Add("P", "Person", i < 2, i >= 2, i == 0, 40 + i));
  Open();
  Edit(ids[0]);
  Select({0, 1, 2, 3, 4, 5});
  pln::HeadlessBoxes().Clear();
  EXPECT_FALSE(page->saveBaseCoverageInfo());
  EXPECT_TRUE(Shown("UL0134"));
  // The flags are still those given to Add: 1 for participants 0 and 1, 0 for the rest.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Base(ids[i]), i < 2 ? 1 : 0) << i;
  Close();
  // The same participants under another policy type, where a single selected participant is too
  // few. This time the refusal is reached through the section save instead of the direct call.
  Policy(22);
  Open();
  Select({2});
  pln::HeadlessBoxes().Clear();
  EXPECT_FALSE(page->saveCoverageInfo(7));
  EXPECT_TRUE(Shown("UL0101"));
  EXPECT_EQ(Base(ids[2]), 0);
}

TEST_F(CoverageSave, JointBaseInsuredsAreTheSelectedOnes) {
  Policy(22);
  std::vector<long> ids;
  // Participant 0 starts as base insured, 5 has neither flag, and the others are other insureds.
  for (int i = 0; i < 8; ++i) ids.push_back(Add("P", "Person", i == 0, i != 0 && i != 5, i == 0, 40));
  Open();
  Edit(ids[1]);
  Select({4, 7});
  EXPECT_TRUE(page->setJointBaseInsuredParticipants());
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Base(ids[i]), i == 4 || i == 7 ? 1 : 0) << i;
    // The selected 4 and 7 trade the insured flag for the base flag, and 0, no longer a base
    // insured, becomes an other insured. Participant 5 was not selected and had no flag, so it
    // stays without one.
    EXPECT_EQ(Insured(ids[i]), i == 4 || i == 7 || i == 5 ? 0 : 1) << i;
  }
}

TEST_F(CoverageSave, ARefusedCriticalIllnessSectionIsNotSaved) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45);
  Open();
  Edit(id);
  page->PokeInt(ulsym::Rider6000, 1);
  page->PokeDouble(ulsym::CriticalIllnessAmount6001, 1.0);  // below any minimum
  const bool saved = page->saveCoverageInfo(3);
  EXPECT_FALSE(saved);
  // The stored record is untouched, while the record in edit, read through Indiv below, keeps the
  // entry.
  EXPECT_EQ(Get(id, ulsym::Rider6000), 0);
  EXPECT_EQ(Indiv()->PeekInt(ulsym::Rider6000), 1);  // the user's values stay for correction
}

TEST_F(CoverageSave, ASavedCriticalIllnessSectionSpreadsTheJointRider) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  const long b = Add("Bob", "Smith", 0, 1, 0, 47);
  // The two participants start with different joint flags. The save must leave both with the first
  // flag and neither with the second.
  Set(a, ulsym::JointCriticalIllnessRider, 1);
  Set(b, ulsym::SecondJointCriticalIllnessRider, 1);
  Open();
  Edit(a);
  // The joint rider's settings belong to the proposal, so they are set on the document and the
  // save copies them to both participants.
  doc->PokeInt(ulsym::Guardona65, 1);
  doc->PokeDouble(ulsym::JointCIAmount, 40000);
  doc->PokeInt(ulsym::JointCIEnhanced, 0);
  doc->PokeInt(ulsym::ReturnOfPremiumOnDeath, 1);
  ASSERT_TRUE(page->saveCoverageInfo(3));
  for (long id : {a, b}) {
    EXPECT_EQ(Get(id, ulsym::JointCriticalIllnessRider), 1);
    EXPECT_EQ(Get(id, ulsym::SecondJointCriticalIllnessRider), 0);
    EXPECT_EQ(Get(id, ulsym::JointCriticalIllnessAmount), 40000);
    EXPECT_EQ(Get(id, ulsym::JointCriticalIllnessPlan), 105);
  }
  // With the switch off, the same save takes the rider from both participants, and the stored plan
  // goes from 105 to 104 although the other joint settings are unchanged.
  doc->PokeInt(ulsym::Guardona65, 0);
  ASSERT_TRUE(page->saveCoverageInfo(3));
  EXPECT_EQ(Get(a, ulsym::JointCriticalIllnessRider) + Get(b, ulsym::JointCriticalIllnessRider), 0);
  EXPECT_EQ(Get(a, ulsym::JointCriticalIllnessPlan), 104);
}

TEST_F(CoverageSave, SavesDuringSetUpWriteNothing) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45);
  Open();
  Edit(id);
  page->PokeInt(ulsym::Rider4140, 1);
  page->PokeDouble(ulsym::Indi4181, 100000);
  page->PokeInt(ulsym::Indi4157, 10);
  // While this flag is set, a save reports success but stores nothing, so a true result alone does
  // not prove a write.
  GULCoverageDialogEx::s_bSetupInProgress = true;
  EXPECT_TRUE(page->saveCoverageInfo(2));
  // The flag is static and outlives this page; left on, it would also silence the saves of later
  // tests.
  GULCoverageDialogEx::s_bSetupInProgress = false;
  EXPECT_EQ(Get(id, ulsym::Rider4140), 0);
  // The same call with the same entries now stores the rider, which shows that the flag alone held
  // it back. On failure the last box's text is printed.
  EXPECT_TRUE(page->saveCoverageInfo(2)) << (Boxes().empty() ? "" : Boxes().back().text);
  EXPECT_EQ(Get(id, ulsym::Rider4140), 1);
  // 9 is not a section the page can save, so the call returns false.
  EXPECT_FALSE(page->saveCoverageInfo(9));
}

TEST_F(CoverageSave, DeletingTheSurvivorsBenefitLineAndNotTheBaseLine) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45);
  doc->PokeInt(ulsym::MultiLifeCoverageOption, 1);
  doc->PokeInt(ulsym::MultiLifeCoverageChoice, 1);
  Open();
  ASSERT_EQ(Lines().size(), 2u);
  // Deleting on the base line changes nothing here; removing the base coverage is the work of
  // deleteBaseCoverage.
  Caret(0);
  page->deleteCoverage();
  EXPECT_EQ(Base(id), 1);
  EXPECT_EQ(doc->PeekInt(ulsym::MultiLifeCoverageOption), 1);
  Caret(1);
  page->deleteCoverage();
  EXPECT_EQ(doc->PeekInt(ulsym::MultiLifeCoverageOption), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::SurvivorsInsuranceBenefitOption), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::MultiLifeCoverageChoice), 0);
}

TEST_F(CoverageSave, DeletingARiderLineAndAJointRiderLine) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  const long b = Add("Bob", "Smith", 0, 1, 0, 47);
  Set(a, ulsym::Rider4140, 1);
  Set(b, ulsym::Rider4140, 1);
  Set(a, ulsym::JointCriticalIllnessRider, 1);
  Set(b, ulsym::JointCriticalIllnessRider, 1);
  doc->PokeInt(ulsym::Guardona65, 1);
  Open();
  // Participant a is in edit while b's line is deleted below. The delete must reach b's record and
  // still leave the page on a.
  Edit(a);
  const auto& lines = page->GetLines();
  // Finds a line by participant and rider, so the test does not depend on the order of the list;
  // -1 when there is none.
  auto lineOf = [&](long who, int rider) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].participant == who && lines[i].rider == rider) return static_cast<int>(i);
    return -1;
  };
  Caret(lineOf(b, ulsym::Rider4140));
  page->deleteCoverage();
  EXPECT_EQ(Get(b, ulsym::Rider4140), 0);
  EXPECT_EQ(Get(a, ulsym::Rider4140), 1);
  EXPECT_EQ(Indiv()->GetId(), a);
  // The list is refreshed before the next lookup, so the position found fits the list without b's
  // deleted rider.
  page->refreshList();
  // A joint rider is shared: deleting a's line also clears b's flag and the proposal's switch.
  Caret(lineOf(a, ulsym::JointCriticalIllnessRider));
  page->deleteCoverage();
  EXPECT_EQ(Get(a, ulsym::JointCriticalIllnessRider), 0);
  EXPECT_EQ(Get(b, ulsym::JointCriticalIllnessRider), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::Guardona65), 0);
}

TEST_F(CoverageSave, DeletingTheBaseCoverageResetsItsFields) {
  Policy(21);
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  // The starting values differ from the defaults, so the checks below see a real reset: 750000
  // becomes 100000 and both options go from 1 to 0.
  doc->PokeDouble(ulsym::SumInsured, 750000);
  doc->PokeInt(ulsym::MultiLifeCoverageOption, 1);
  doc->PokeInt(ulsym::FundPaymentAtFirstDeath, 1);
  Open();
  page->deleteBaseCoverage();
  EXPECT_EQ(doc->PeekDouble(ulsym::SumInsured), 100000.0);
  EXPECT_EQ(doc->PeekInt(ulsym::CoverageIndexFactor), 5);
  EXPECT_EQ(doc->PeekInt(ulsym::IndexDuration), 100);
  EXPECT_EQ(doc->PeekInt(ulsym::MaximumDuration), 100);
  EXPECT_EQ(doc->PeekInt(ulsym::FundPaymentAtFirstDeath), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::MultiLifeCoverageOption), 0);
  EXPECT_EQ(Base(a), 0);
  EXPECT_EQ(Insured(a), 1);
  // These defaults are checked only when this setting is off.
  if (doc->PeekInt(allsym::ShelterElevraOn) == 0) {
    EXPECT_EQ(doc->PeekInt(ulsym::ShelterOptionStored), 1);
    EXPECT_EQ(doc->PeekInt(ulsym::DecreaseLimitChoice), 2);
    EXPECT_EQ(doc->PeekInt(ulsym::DecreaseValue), 2);
    EXPECT_EQ(doc->PeekDouble(ulsym::DecreaseLimit), 50000.0);
    // 45 + 2 = 47, using a's age even though the reset also takes away a's base flag.
    EXPECT_EQ(doc->PeekInt(ulsym::DecreaseSetting5056), 47);  // the base insured's age and the duration
  }
}

TEST_F(CoverageSave, DefaultBaseInsuredsOfAMultiLifeProposalAreAdultsUnder81) {
  Policy(23);
  // All three start as other insureds, so a base flag found later can only come from the call
  // under test. Ages 17 and 85 fall outside the range on either side, and 30 falls inside.
  const long young = Add("A", "Young", 0, 1, 0, 17);
  const long adult = Add("B", "Adult", 0, 1, 1, 30);
  const long old = Add("C", "Old", 0, 1, 0, 85);
  Open();
  page->setDefaultBaseInsured();
  EXPECT_EQ(Base(adult), 1);
  EXPECT_EQ(Base(young), 0);
  EXPECT_EQ(Insured(young), 1);
  EXPECT_EQ(Base(old), 0);
  EXPECT_EQ(Insured(old), 1);
  // The page's selection is filled along with the records: one entry, then -1 in the unused slot.
  EXPECT_EQ(page->m_iParticipantCount, 1);
  EXPECT_EQ(page->m_aiParticipants[0], adult);
  EXPECT_EQ(page->m_aiParticipants[1], -1);
}

TEST_F(CoverageSave, RidersAProductDoesNotAllow) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  const long b = Add("Bob", "Smith", 0, 1, 0, 47);
  const int riders[] = {ulsym::Rider4140, ulsym::Rider6000, ulsym::WaiverOfOwnCosts, ulsym::AccidentalDeathBenefit};
  for (int rider : riders) {
    Set(a, rider, 1);
    // The waiver is given to a alone, so its total over both participants is 1 where the other
    // riders total 2.
    if (rider != ulsym::WaiverOfOwnCosts) Set(b, rider, 1);
  }
  // Participant b is not a base insured and holds a multiple coverage, which sets b apart from a
  // when the accidental death benefit is removed.
  Set(b, ulsym::MultipleCoverage, 1);
  Open();
  // Confirms that opening the page kept the riders; otherwise the later zeros would prove nothing.
  for (int rider : riders) ASSERT_EQ(Get(a, rider), 1) << rider;
  // The calls build on each other. Code 1 removes none of these riders, 3 removes the waiver, 4
  // removes the term and critical illness riders, and 6 removes the accidental death benefit that
  // a still has.
  page->deleteRiderAndBenefit(1);
  for (int rider : riders) EXPECT_EQ(Get(a, rider) + Get(b, rider), rider == ulsym::WaiverOfOwnCosts ? 1 : 2) << rider;
  page->deleteRiderAndBenefit(3);
  EXPECT_EQ(Get(a, ulsym::WaiverOfOwnCosts), 0);
  EXPECT_EQ(Get(a, ulsym::AccidentalDeathBenefit), 1);
  EXPECT_EQ(Get(b, ulsym::AccidentalDeathBenefit), 1);  // b still holds a term rider
  page->deleteRiderAndBenefit(4);
  EXPECT_EQ(Get(a, ulsym::Rider4140) + Get(a, ulsym::Rider6000) + Get(b, ulsym::Rider4140), 0);
  EXPECT_EQ(Get(a, ulsym::AccidentalDeathBenefit), 1);
  EXPECT_EQ(Get(b, ulsym::AccidentalDeathBenefit), 0);  // no base, a multiple coverage
  page->deleteRiderAndBenefit(6);
  EXPECT_EQ(Get(a, ulsym::AccidentalDeathBenefit), 0);
}

TEST_F(CoverageSave, AllOtherCoveragesButTheBase) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  for (int rider : {ulsym::MultipleCoverage, ulsym::Rider4140, ulsym::Rider6000, ulsym::AccidentalDeathBenefit, ulsym::GuardonaCIChildRider}) Set(a, rider, 1);
  Set(a, ulsym::JointCriticalIllnessRider, 1);
  doc->PokeInt(ulsym::MultipleLumivest, 1);
  doc->PokeInt(ulsym::PaidUpOnFirstDeath, 1);
  Open();
  page->deleteAllOtherCoverage();
  for (int rider : {ulsym::MultipleCoverage, ulsym::Rider4140, ulsym::Rider6000, ulsym::AccidentalDeathBenefit, ulsym::GuardonaCIChildRider}) EXPECT_EQ(Get(a, rider), 0) << rider;
  // The joint rider and the base flag survive, unlike the participant's own riders above.
  EXPECT_EQ(Get(a, ulsym::JointCriticalIllnessRider), 1);
  EXPECT_EQ(Get(a, ulsym::BaseInsured), 1);
  EXPECT_EQ(Get(a, ulsym::MarginalTaxRate_4168), 0.5);
  EXPECT_EQ(doc->PeekInt(ulsym::MultipleLumivest), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::PaidUpOnFirstDeath), 0);
}

TEST_F(CoverageSave, TheRatingTypeOfEachButton) {
  Open();
  // The general rating button depends on the section: in section 2 its own id comes back, in
  // section 7 the type is 101.
  doc->PokeInt(ulsym::CoverageSection, 2);
  EXPECT_EQ(page->getSubsType(ulsym::Rating), ulsym::Rating);
  doc->PokeInt(ulsym::CoverageSection, 7);
  EXPECT_EQ(page->getSubsType(ulsym::Rating), 101);
  doc->PokeInt(ulsym::CoverageSection, 1);
  EXPECT_EQ(page->getSubsType(ulsym::RatingOfTheMultipleLumivest), 113);
  // The same button gives 148 with the enhanced option on and 149 with it off.
  doc->PokeInt(ulsym::JointCIEnhanced, 1);
  EXPECT_EQ(page->getSubsType(ulsym::RatingOfGuardona65), 148);
  doc->PokeInt(ulsym::JointCIEnhanced, 0);
  EXPECT_EQ(page->getSubsType(ulsym::RatingOfGuardona65), 149);
  // Each row pairs a button with its rating type. The types do not always rise with the button:
  // 6371 gives 129 but 6372 gives 128. The last row shows that an id without a mapping comes back
  // unchanged.
  const int table[][2] = {{ulsym::RatingOfBenefit6450, 102}, {ulsym::RatingOfBenefit6451, 103}, {ulsym::RatingOfChildRider6371, 129}, {ulsym::RatingOfChildRider6372, 128}, {ulsym::RatingOfTermRider6431, 107}, {ulsym::RatingOfTermRider6430, 108},
                          {ulsym::RatingOfBenefit6440, 114}, {ulsym::RatingOfBenefit6443, 117}, {ulsym::RatingOfCriticalIllnessRider6409, 118}, {ulsym::RatingOfCriticalIllnessRider6412, 121}, {ulsym::RatingOfCriticalIllnessRider6403, 122}, {ulsym::RatingOfCriticalIllnessRider6408, 127},
                          {ulsym::RatingOfCriticalIllnessRider6665, 130}, {ulsym::RatingOfCriticalIllnessRider6664, 131}, {4000, 4000}};
  for (const auto& row : table) EXPECT_EQ(page->getSubsType(row[0]), row[1]) << row[0];
  doc->PokeInt(ulsym::ChildrensProtection, 0);
  doc->PokeInt(ulsym::ChildrensEnhancedProtection, 1);
  EXPECT_EQ(page->getSubsType(ulsym::RatingOfChildRider6373), 111);
  // With both protections on, the plain one decides: the type changes from 111 to 106 although the
  // enhanced option is still 1.
  doc->PokeInt(ulsym::ChildrensProtection, 1);
  EXPECT_EQ(page->getSubsType(ulsym::RatingOfChildRider6373), 106);
}

}  // namespace
