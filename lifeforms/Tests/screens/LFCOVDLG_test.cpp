// The coverage tab's choice translations both ways, the return-of-premium boxes, the set-up of the page over a
// proposal and its answer on leaving by coverage choice.
#include <gtest/gtest.h>

#include "LFCoverageTab.h"

using namespace lfsym;

// Plan to choice is tried for each row, and the way back for rows whose choice belongs to one
// plan: 106 gives 10, and 10 gives 106.
TEST(LFCoverageChoices, PlansAndChoicesBothWays) {
  struct Case {
    int plan, choice;
  };
  // Choice 0 means that the plan has no choice of its own. Three plans, 125, 128 and 132, share
  // choice 24.
  const Case cases[] = {{106, 10}, {107, 11}, {109, 12}, {108, 13}, {111, 14}, {112, 15}, {114, 17}, {115, 18},
                        {110, 19}, {124, 21}, {125, 24}, {128, 24}, {132, 24}, {113, 0},  {116, 0},  {123, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(GLFCoverageDialogEx::ChoiceOfPlan(c.plan), c.choice) << c.plan;
    // Choice 0 names no plan and 24 names several, so neither can be turned back by the table
    // alone.
    if (c.choice && c.choice != 24) {
      // The present plan is passed as 999, which is in no row, so a matching result must come from
      // the choice.
      EXPECT_EQ(GLFCoverageDialogEx::PlanOfChoice(c.choice, 7, 999), c.plan) << c.plan;
    }
  }
  // The whole-life choice writes plan 125 only for a whole-life conversion; other choices leave the plan.
  EXPECT_EQ(GLFCoverageDialogEx::PlanOfChoice(24, 6, 128), 125);
  EXPECT_EQ(GLFCoverageDialogEx::PlanOfChoice(24, 17, 128), 128);
  // A result of 0 means there is no plan to write, even with 128 passed as the present one.
  for (int choice : {2, 3, 4, 6, 16, 20, 22, 23}) EXPECT_EQ(GLFCoverageDialogEx::PlanOfChoice(choice, 6, 128), 0);
}

TEST(LFCoverageChoices, PolicyTypesAndProductsBothWays) {
  const int kinds[][2] = {{1, 21}, {2, 23}, {3, 24}};
  for (const auto& k : kinds) {
    EXPECT_EQ(GLFCoverageDialogEx::KindOfPolicyType(k[0]), k[1]);
    EXPECT_EQ(GLFCoverageDialogEx::PolicyTypeOfKind(k[1]), k[0]);
  }
  // Kind 22 is read as policy type 3, but type 3 is written as 24, so this pair does not survive a
  // round trip. Unknown values give 0 in both directions.
  EXPECT_EQ(GLFCoverageDialogEx::PolicyTypeOfKind(22), 3);
  EXPECT_EQ(GLFCoverageDialogEx::PolicyTypeOfKind(25), 0);
  EXPECT_EQ(GLFCoverageDialogEx::KindOfPolicyType(4), 0);
  const int products[][2] = {{1, 4}, {2, 15}, {3, 7}, {4, 14}, {5, 6}, {6, 16}, {7, 17}};
  for (const auto& p : products) {
    EXPECT_EQ(GLFCoverageDialogEx::LineOfProduct(p[0]), p[1]);
    EXPECT_EQ(GLFCoverageDialogEx::ProductOfLine(p[1]), p[0]);
  }
  EXPECT_EQ(GLFCoverageDialogEx::LineOfProduct(8), 0);
}

TEST(LFCoverageChoices, RopCodesBothWays) {
  // Each row is surrender, death, code. Neither option has a code of its own, 104, so 0 is not a
  // valid stored value.
  const int rows[][3] = {{0, 0, 104}, {1, 0, 102}, {0, 1, 105}, {1, 1, 106}};
  for (const auto& r : rows) {
    EXPECT_EQ(GLFCoverageDialogEx::RopCode(r[0], r[1]), r[2]);
    EXPECT_EQ(GLFCoverageDialogEx::RopSurrender(r[2]), r[0] != 0);
    EXPECT_EQ(GLFCoverageDialogEx::RopDeath(r[2]), r[1] != 0);
  }
}

TEST_F(LFCoverageTab, ThePageShowsTheProposalsChoicesAndWritesThemBack) {
  Proposal(17, 22, 128);
  Person({.base = 1, .owner = 1, .age = 45});
  Person({.base = 1, .age = 43});
  auto d = Page();
  EXPECT_EQ(doc->PeekInt(PolicyType), 3);
  EXPECT_EQ(doc->PeekInt(Product), 7);
  EXPECT_EQ(doc->PeekInt(CoverageType), 24);
  EXPECT_EQ(d->CurrentChoice(), 24);
  EXPECT_EQ(doc->savedPlan, 128);
  d->mapTo();
  // The proposal came with kind 22 and leaves with 24, since both are policy type 3. Plan 128 is
  // kept because product 7 is not a whole-life conversion.
  EXPECT_EQ(doc->PeekInt(CoverageKind), 24);
  EXPECT_EQ(doc->PeekInt(Plan), 128);
  d->PokeInt(Product, 5);
  d->mapTo();
  EXPECT_EQ(doc->PeekInt(ProductType), 6);
  EXPECT_EQ(doc->PeekInt(ProductLine), 6);
  EXPECT_EQ(doc->PeekInt(Plan), 125);
}

TEST_F(LFCoverageTab, APlanWithoutChoiceLeavesTheChoice) {
  Proposal(7, 21, 113);
  doc->PokeInt(CoverageType, 3);
  auto d = Page();
  // Plan 113 translates to choice 0, and the page then keeps the 3 that was there before it
  // opened.
  EXPECT_EQ(doc->PeekInt(CoverageType), 3);
  EXPECT_EQ(doc->PeekInt(SurvivorsInsuranceBenefit), 0);
}

TEST_F(LFCoverageTab, TheParticipantComboHoldsThePersonsOnly) {
  Proposal(7);
  // The company is the owner and is added first, so it would head the list if the combo let it in.
  const long company = Person({.owner = 1, .kind = 2, .age = 30});
  const long a = Person({.base = 1, .age = 40}), b = Person({.other = 1, .age = 35});
  auto d = Page();
  std::vector<long> ids;
  // Rewind puts the cursor before the first record, so the first Skip(1) lands on it. The loop
  // ends when Skip finds no further record.
  for (bool more = d->Persons().Rewind() && d->Persons().Skip(1); more; more = d->Persons().Skip(1))
    ids.push_back(d->Persons().GetIndex());
  EXPECT_EQ(ids, (std::vector<long>{a, b}));
  EXPECT_NE(ids.front(), company);
  // The first person in the combo is also the participant the page opens with.
  EXPECT_EQ(d->GetParticipantRec()->GetId(), a);
  EXPECT_EQ(d->GetContext(CoverageParticipant)->PeekLong(), a);
}

TEST_F(LFCoverageTab, RopFieldsShowAsTwoBoxesAndAnUnknownCodeIsRepaired) {
  Proposal(7);
  const long a = Person({.base = 1, .age = 40});
  SetStored(a, CI10ReturnOfPremium, 102);
  SetStored(a, CI65ReturnOfPremium, 105);
  SetStored(a, CI75ReturnOfPremium, 106);
  // Neither 0 nor the 999 below is one of the four codes; both must come out as 104 with both
  // boxes off.
  SetStored(a, CI100ReturnOfPremium, 0);
  SetStored(a, CI75EnhancedReturnOfPremium, 999);
  auto d = Page();
  struct Row {
    int field, surrender, death, code;
  };
  const Row rows[] = {{CI10ReturnOfPremium, CI10ReturnOfPremiumOnSurrenderShown, CI10ReturnOfPremiumOnDeathShown, 102},
                      {CI65ReturnOfPremium, CI65ReturnOfPremiumOnSurrenderShown, CI65ReturnOfPremiumOnDeathShown, 105},
                      {CI75ReturnOfPremium, CI75ReturnOfPremiumOnSurrenderShown, CI75ReturnOfPremiumOnDeathShown, 106},
                      {CI100ReturnOfPremium, CI100ReturnOfPremiumOnSurrenderShown, CI100ReturnOfPremiumOnDeathShown, 104},
                      {CI75EnhancedReturnOfPremium, EnhancedCI75ReturnOfPremiumOnSurrenderShown,
                       EnhancedCI75ReturnOfPremiumOnDeathShown, 104}};
  d->indivmapFrom();
  for (const Row& r : rows) {
    EXPECT_EQ(d->GetParticipantRec()->PeekInt(r.field), r.code) << r.field;
    EXPECT_EQ(doc->PeekInt(r.surrender), GLFCoverageDialogEx::RopSurrender(r.code) ? 1 : 0) << r.field;
    EXPECT_EQ(doc->PeekInt(r.death), GLFCoverageDialogEx::RopDeath(r.code) ? 1 : 0) << r.field;
  }
  // The repair leaves a trace in the log with the value it replaced.
  EXPECT_NE(Log().find("held 999"), std::string::npos);
  // Both boxes of the second series' CI 75 on: 106 stored; without the surrender option it is 105 and the box off.
  d->PokeInt(EnhancedCI75ReturnOfPremiumOnSurrenderShown, 1);
  d->PokeInt(EnhancedCI75ReturnOfPremiumOnDeathShown, 1);
  // The boxes become a code in the page's own record here; it reaches the participant set only
  // with saveCIRiderInfo.
  d->indivmapTo();
  EXPECT_EQ(d->GetParticipantRec()->PeekInt(CI75EnhancedReturnOfPremium), 106);
  ASSERT_TRUE(d->saveCIRiderInfo());
  EXPECT_EQ(Stored(a, CI75EnhancedReturnOfPremium), 106);
  // The conversion drops the surrender option and keeps the death option: 106 becomes 105, 102
  // becomes 104, and 105 stays.
  d->convertROP();
  EXPECT_EQ(Stored(a, CI75EnhancedReturnOfPremium), 105);
  EXPECT_EQ(Stored(a, CI10ReturnOfPremium), 104);
  EXPECT_EQ(Stored(a, CI65ReturnOfPremium), 105);
  EXPECT_EQ(doc->PeekInt(EnhancedCI75ReturnOfPremiumOnSurrenderShown), 0);
}

TEST_F(LFCoverageTab, ConvertingRopsTakesTheJointRiderOfAMember) {
  Proposal(17);
  // Both hold code 106, but only a has the joint rider. The conversion changes a to 105 and leaves
  // b alone.
  const long a = Person({.base = 1, .age = 40}), b = Person({.other = 1, .age = 38});
  SetStored(a, JointCI65, 1);
  SetStored(a, JointCI65ReturnOfPremium, 106);
  SetStored(b, JointCI65ReturnOfPremium, 106);
  auto d = Page();
  d->PokeInt(JointCIReturnOfPremiumOnSurrender, 1);
  d->convertROP();
  EXPECT_EQ(Stored(a, JointCI65ReturnOfPremium), 105);
  EXPECT_EQ(Stored(b, JointCI65ReturnOfPremium), 106);
  EXPECT_EQ(doc->PeekInt(JointCIReturnOfPremiumOnSurrender), 0);
}

TEST_F(LFCoverageTab, LeavingThePageByCoverageChoice) {
  Proposal(17, 23, 125);
  // Both insureds are stored as other insureds, so the joint policy has no base insured at all.
  Person({.other = 1, .owner = 1, .age = 40});
  Person({.other = 1, .age = 42});
  auto d = Page();
  // A joint policy without a base insured is refused whatever the choice.
  EXPECT_FALSE(d->CanClose());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes().back().text.find("minimum number of Base Insured"), std::string::npos);
  // Refused, the page stays open and its list is rebuilt again.
  EXPECT_FALSE(d->IsClosing());
  SetStored(0, Term10, 1);
  d->refreshList();
  // The rider just stored gives the list its one line, which shows that the refused close did not
  // stop refreshing.
  EXPECT_EQ(d->Lines().size(), 1u);
  doc->PokeInt(CoverageKind, 21);
  doc->PokeInt(CoverageType, 3);
  pln::HeadlessBoxes().Clear();
  // A single life with coverage type 3 may leave even though there is still no base insured.
  EXPECT_TRUE(d->CanClose());
  EXPECT_TRUE(d->IsClosing());
  EXPECT_TRUE(Boxes().empty());
  // A base plan clears the add/edit cycle and asks the participant base (the page being edited, its checks).
  doc->PokeInt(CoverageType, 24);
  doc->editingParticipant = true;
  EXPECT_TRUE(d->CanClose());
  // With a base plan, leaving also ends the edit flag, which the test has set by hand just before.
  EXPECT_FALSE(doc->editingParticipant);
  EXPECT_TRUE(Boxes().empty());
}
