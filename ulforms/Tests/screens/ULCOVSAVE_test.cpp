// Saving and deleting coverages on the coverage page offscreen: the base insureds by policy type, the
// selection refused as too small or too large, the critical-illness section and the joint rider, the saves
// during set-up, the deletes by list line, the base coverage's reset, the default base insureds, the riders a
// product does not allow, the rating type of each rating button.
#include <gtest/gtest.h>

#include "CoverageFixture.h"

namespace {

class CoverageSave : public CoveragePage {
 protected:
  int Base(long id) { return static_cast<int>(Get(id, 4124)); }
  int Insured(long id) { return static_cast<int>(Get(id, 4125)); }
  void Select(std::initializer_list<int> ids) {
    page->ClearParticipantList();
    int n = 0;
    for (int id : ids) page->m_aiParticipants[n++] = id;
    page->m_iParticipantCount = n;
  }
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
  const long none = Add("Cy", "Smith", 0, 0, 0, 20);
  Open();
  Edit(two);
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
  for (int i = 0; i < 6; ++i) ids.push_back(Add("P", "Person", i < 2, i >= 2, i == 0, 40 + i));
  Open();
  Edit(ids[0]);
  Select({0, 1, 2, 3, 4, 5});
  pln::HeadlessBoxes().Clear();
  EXPECT_FALSE(page->saveBaseCoverageInfo());
  EXPECT_TRUE(Shown("UL0134"));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Base(ids[i]), i < 2 ? 1 : 0) << i;
  Close();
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
  for (int i = 0; i < 8; ++i) ids.push_back(Add("P", "Person", i == 0, i != 0 && i != 5, i == 0, 40));
  Open();
  Edit(ids[1]);
  Select({4, 7});
  EXPECT_TRUE(page->setJointBaseInsuredParticipants());
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Base(ids[i]), i == 4 || i == 7 ? 1 : 0) << i;
    EXPECT_EQ(Insured(ids[i]), i == 4 || i == 7 || i == 5 ? 0 : 1) << i;
  }
}

TEST_F(CoverageSave, ARefusedCriticalIllnessSectionIsNotSaved) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45);
  Open();
  Edit(id);
  page->PokeInt(6000, 1);
  page->PokeDouble(6001, 1.0);  // below any minimum
  const bool saved = page->saveCoverageInfo(3);
  EXPECT_FALSE(saved);
  EXPECT_EQ(Get(id, 6000), 0);
  EXPECT_EQ(Indiv()->PeekInt(6000), 1);  // the user's values stay for correction
}

TEST_F(CoverageSave, ASavedCriticalIllnessSectionSpreadsTheJointRider) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  const long b = Add("Bob", "Smith", 0, 1, 0, 47);
  Set(a, 6710, 1);
  Set(b, 6722, 1);
  Open();
  Edit(a);
  doc->PokeInt(6700, 1);
  doc->PokeDouble(6704, 40000);
  doc->PokeInt(6706, 0);
  doc->PokeInt(6708, 1);
  ASSERT_TRUE(page->saveCoverageInfo(3));
  for (long id : {a, b}) {
    EXPECT_EQ(Get(id, 6710), 1);
    EXPECT_EQ(Get(id, 6722), 0);
    EXPECT_EQ(Get(id, 6711), 40000);
    EXPECT_EQ(Get(id, 6712), 105);
  }
  doc->PokeInt(6700, 0);
  ASSERT_TRUE(page->saveCoverageInfo(3));
  EXPECT_EQ(Get(a, 6710) + Get(b, 6710), 0);
  EXPECT_EQ(Get(a, 6712), 104);
}

TEST_F(CoverageSave, SavesDuringSetUpWriteNothing) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45);
  Open();
  Edit(id);
  page->PokeInt(4140, 1);
  page->PokeDouble(4181, 100000);
  page->PokeInt(4157, 10);
  GULCoverageDialogEx::s_bSetupInProgress = true;
  EXPECT_TRUE(page->saveCoverageInfo(2));
  GULCoverageDialogEx::s_bSetupInProgress = false;
  EXPECT_EQ(Get(id, 4140), 0);
  EXPECT_TRUE(page->saveCoverageInfo(2)) << (Boxes().empty() ? "" : Boxes().back().text);
  EXPECT_EQ(Get(id, 4140), 1);
  EXPECT_FALSE(page->saveCoverageInfo(9));
}

TEST_F(CoverageSave, DeletingTheSurvivorsBenefitLineAndNotTheBaseLine) {
  const long id = Add("Anne", "Smith", 1, 0, 1, 45);
  doc->PokeInt(4360, 1);
  doc->PokeInt(4475, 1);
  Open();
  ASSERT_EQ(Lines().size(), 2u);
  Caret(0);
  page->deleteCoverage();
  EXPECT_EQ(Base(id), 1);
  EXPECT_EQ(doc->PeekInt(4360), 1);
  Caret(1);
  page->deleteCoverage();
  EXPECT_EQ(doc->PeekInt(4360), 0);
  EXPECT_EQ(doc->PeekInt(6322), 0);
  EXPECT_EQ(doc->PeekInt(4475), 0);
}

TEST_F(CoverageSave, DeletingARiderLineAndAJointRiderLine) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  const long b = Add("Bob", "Smith", 0, 1, 0, 47);
  Set(a, 4140, 1);
  Set(b, 4140, 1);
  Set(a, 6710, 1);
  Set(b, 6710, 1);
  doc->PokeInt(6700, 1);
  Open();
  Edit(a);
  const auto& lines = page->GetLines();
  auto lineOf = [&](long who, int rider) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].participant == who && lines[i].rider == rider) return static_cast<int>(i);
    return -1;
  };
  Caret(lineOf(b, 4140));
  page->deleteCoverage();
  EXPECT_EQ(Get(b, 4140), 0);
  EXPECT_EQ(Get(a, 4140), 1);
  EXPECT_EQ(Indiv()->GetId(), a);
  page->refreshList();
  Caret(lineOf(a, 6710));
  page->deleteCoverage();
  EXPECT_EQ(Get(a, 6710), 0);
  EXPECT_EQ(Get(b, 6710), 0);
  EXPECT_EQ(doc->PeekInt(6700), 0);
}

TEST_F(CoverageSave, DeletingTheBaseCoverageResetsItsFields) {
  Policy(21);
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  doc->PokeDouble(4438, 750000);
  doc->PokeInt(4360, 1);
  doc->PokeInt(5102, 1);
  Open();
  page->deleteBaseCoverage();
  EXPECT_EQ(doc->PeekDouble(4438), 100000.0);
  EXPECT_EQ(doc->PeekInt(4385), 5);
  EXPECT_EQ(doc->PeekInt(4384), 100);
  EXPECT_EQ(doc->PeekInt(5309), 100);
  EXPECT_EQ(doc->PeekInt(5102), 0);
  EXPECT_EQ(doc->PeekInt(4360), 0);
  EXPECT_EQ(Base(a), 0);
  EXPECT_EQ(Insured(a), 1);
  if (doc->PeekInt(1900) == 0) {
    EXPECT_EQ(doc->PeekInt(5098), 1);
    EXPECT_EQ(doc->PeekInt(5055), 2);
    EXPECT_EQ(doc->PeekInt(5095), 2);
    EXPECT_EQ(doc->PeekDouble(5097), 50000.0);
    EXPECT_EQ(doc->PeekInt(5056), 47);  // the base insured's age and the duration
  }
}

TEST_F(CoverageSave, DefaultBaseInsuredsOfAMultiLifeProposalAreAdultsUnder81) {
  Policy(23);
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
  EXPECT_EQ(page->m_iParticipantCount, 1);
  EXPECT_EQ(page->m_aiParticipants[0], adult);
  EXPECT_EQ(page->m_aiParticipants[1], -1);
}

TEST_F(CoverageSave, RidersAProductDoesNotAllow) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  const long b = Add("Bob", "Smith", 0, 1, 0, 47);
  const int riders[] = {4140, 6000, 5770, 4115};
  for (int rider : riders) {
    Set(a, rider, 1);
    if (rider != 5770) Set(b, rider, 1);
  }
  Set(b, 5050, 1);
  Open();
  for (int rider : riders) ASSERT_EQ(Get(a, rider), 1) << rider;
  page->deleteRiderAndBenefit(1);
  for (int rider : riders) EXPECT_EQ(Get(a, rider) + Get(b, rider), rider == 5770 ? 1 : 2) << rider;
  page->deleteRiderAndBenefit(3);
  EXPECT_EQ(Get(a, 5770), 0);
  EXPECT_EQ(Get(a, 4115), 1);
  EXPECT_EQ(Get(b, 4115), 1);  // b still holds a term rider
  page->deleteRiderAndBenefit(4);
  EXPECT_EQ(Get(a, 4140) + Get(a, 6000) + Get(b, 4140), 0);
  EXPECT_EQ(Get(a, 4115), 1);
  EXPECT_EQ(Get(b, 4115), 0);  // no base, a multiple coverage
  page->deleteRiderAndBenefit(6);
  EXPECT_EQ(Get(a, 4115), 0);
}

TEST_F(CoverageSave, AllOtherCoveragesButTheBase) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  for (int rider : {5050, 4140, 6000, 4115, 6106}) Set(a, rider, 1);
  Set(a, 6710, 1);
  doc->PokeInt(5035, 1);
  doc->PokeInt(4944, 1);
  Open();
  page->deleteAllOtherCoverage();
  for (int rider : {5050, 4140, 6000, 4115, 6106}) EXPECT_EQ(Get(a, rider), 0) << rider;
  EXPECT_EQ(Get(a, 6710), 1);
  EXPECT_EQ(Get(a, 4124), 1);
  EXPECT_EQ(Get(a, 4168), 0.5);
  EXPECT_EQ(doc->PeekInt(5035), 0);
  EXPECT_EQ(doc->PeekInt(4944), 0);
}

TEST_F(CoverageSave, TheRatingTypeOfEachButton) {
  Open();
  doc->PokeInt(6323, 2);
  EXPECT_EQ(page->getSubsType(6326), 6326);
  doc->PokeInt(6323, 7);
  EXPECT_EQ(page->getSubsType(6326), 101);
  doc->PokeInt(6323, 1);
  EXPECT_EQ(page->getSubsType(6358), 113);
  doc->PokeInt(6706, 1);
  EXPECT_EQ(page->getSubsType(6702), 148);
  doc->PokeInt(6706, 0);
  EXPECT_EQ(page->getSubsType(6702), 149);
  const int table[][2] = {{6450, 102}, {6451, 103}, {6371, 129}, {6372, 128}, {6431, 107}, {6430, 108},
                          {6440, 114}, {6443, 117}, {6409, 118}, {6412, 121}, {6403, 122}, {6408, 127},
                          {6665, 130}, {6664, 131}, {4000, 4000}};
  for (const auto& row : table) EXPECT_EQ(page->getSubsType(row[0]), row[1]) << row[0];
  doc->PokeInt(4040, 0);
  doc->PokeInt(4039, 1);
  EXPECT_EQ(page->getSubsType(6373), 111);
  doc->PokeInt(4040, 1);
  EXPECT_EQ(page->getSubsType(6373), 106);
}

}  // namespace
