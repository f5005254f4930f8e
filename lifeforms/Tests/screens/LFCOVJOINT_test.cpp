// The coverage tab's joint checks offscreen: the joint critical-illness amount bounded by its members' room and
// never above the ceiling, left alone without members, the rider switched off when a member has no room; the
// participant list's tests; the rating buttons' coverage codes.
#include <gtest/gtest.h>

#include "LFCoverageTab.h"

using namespace lfsym;

namespace {

class CoverageJoint : public LFCoverageTab {
 protected:
  // A member of the joint critical-illness rider holding that much critical-illness cover of its own.
  long Member(int age, double cover) {
    const long id = Person({.other = 1, .age = age});
    SetStored(id, JointCI65, 1);
    SetStored(id, Ci10, 1);
    SetStored(id, CI10Amount, cover);
    return id;
  }
  double StoredAmount(long id, int field) {
    DRecSet* set = doc->GetLF()->GetIndivs();
    set->Rewind();
    set->Goto(id);
    return set->PeekDouble(field);
  }
};

}  // namespace

TEST_F(CoverageJoint, TheJointAmountIsBoundedByTheMembersRoom) {
  struct Case {
    double first, second, amount, expected;
    int on;
  } cases[] = {{2000000, 2400000, 300000, 100000, 1},
               {0, 0, 3000000, 2500000, 1},
               {100000, 2480000, 300000, 25000, 0}};
  for (const Case& k : cases) {
    Proposal(7);
    Person({.base = 1, .owner = 1, .age = 45});
    const long a = Member(40, k.first), b = Member(42, k.second);
    auto d = Page();
    d->PokeInt(JointCI65Chosen, 1);
    d->PokeDouble(JointCriticalIllnessAmount, k.amount);
    pln::HeadlessBoxes().Clear();
    d->ValidateCIJoint();
    EXPECT_DOUBLE_EQ(d->PeekDouble(JointCriticalIllnessAmount), k.expected) << k.second;
    EXPECT_EQ(d->PeekInt(JointCI65Chosen), k.on) << k.second;
    for (long id : {a, b}) {
      EXPECT_DOUBLE_EQ(StoredAmount(id, JointCI65Amount), k.expected) << k.second;
      EXPECT_EQ(Stored(id, JointCI65), k.on) << k.second;
    }
    ASSERT_EQ(Boxes().size(), k.on ? 0u : 1u);
    if (!k.on) {
      EXPECT_EQ(Boxes()[0].text, "Cannot allocate the minimum sum insured.");
    }
  }
}

TEST_F(CoverageJoint, WithoutMembersTheAmountIsLeftAlone) {
  Proposal(7);
  Person({.base = 1, .owner = 1, .age = 45});
  auto d = Page();
  d->PokeInt(JointCI65Chosen, 1);
  d->PokeDouble(JointCriticalIllnessAmount, 150000);
  d->ValidateCIJoint();
  EXPECT_DOUBLE_EQ(d->PeekDouble(JointCriticalIllnessAmount), 150000);
  // Below the minimum it is raised, with its message.
  d->PokeDouble(JointCriticalIllnessAmount, 1000);
  pln::HeadlessBoxes().Clear();
  d->ValidateCIJoint();
  EXPECT_DOUBLE_EQ(d->PeekDouble(JointCriticalIllnessAmount), 25000);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "The minimum amount of coverage is $25,000.");
}

TEST_F(CoverageJoint, AnEmptiedListHoldsNobodyAndCountsAsTooMany) {
  Proposal(7);
  const long a = Person({.base = 1, .owner = 1, .age = 45});
  auto d = Page();
  d->ClearParticipantList();
  EXPECT_TRUE(d->IsParticipantListEmpty());
  EXPECT_TRUE(d->IsMaxParticipantSelected());
  EXPECT_FALSE(d->IsFoundInParticipantList(a));
}

TEST_F(CoverageJoint, RatingButtonsGiveTheirCoverageCodes) {
  Proposal(7);
  Person({.base = 1, .owner = 1, .age = 45});
  auto d = Page();
  const std::pair<int, int> cases[] = {{Rating, 101}, {RateThe10YearTerm, 108}, {RateTheCI65, 139},
                                       {RateTheJoint20YearTerm, 152}, {DeleteParticipant, DeleteParticipant}};
  for (auto [button, code] : cases) EXPECT_EQ(d->getSubsType(button), code) << button;
  for (int enhanced : {0, 1}) {
    d->PokeInt(JointCIEnhanced, enhanced);
    EXPECT_EQ(d->getSubsType(ProposalField51362), enhanced ? 148 : 149);
  }
}
