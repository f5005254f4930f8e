// The coverage tab's saving: a rider section into its own participant or not at all, the joint riders copied
// into their members, the base insureds chosen with the benefits that depend on them, the joint checks and
// their messages, and the removal of the base coverage.
#include <gtest/gtest.h>

#include "LFCoverageTab.h"

using namespace lfsym;

namespace {

class CoverageSave : public LFCoverageTab {
 protected:
  // The participant the page shows, as the combo box's change does it.
  void Show(GLFCoverageDialogEx& d, long id) {
    // Poking the value does not run the page's reaction; Changed() does, and the assertion makes
    // sure the page has really moved to that participant.
    d.GetContext(CoverageParticipant)->PokeLong(id);
    d.Changed(CoverageParticipant);
    ASSERT_EQ(d.GetParticipantRec()->GetId(), id);
  }
  // Looks for a fragment in all the boxes gathered so far, so a test that expects a message to be
  // absent must clear the older ones first.
  bool Said(const char* text) const {
    for (const auto& box : Boxes())
      if (box.text.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

TEST_F(CoverageSave, ARiderGoesIntoItsOwnParticipantOrNowhere) {
  Proposal(7);
  const long a = Person({.base = 1, .owner = 1, .age = 40}), b = Person({.other = 1, .age = 35});
  auto d = Page();
  // Written straight into the document, the coverage type changes without the reaction that a
  // Changed() call would run.
  doc->PokeInt(CoverageType, 2);
  Show(*d, b);
  d->PokeInt(Term10, 1);
  d->PokeDouble(Term10Amount, 100000);
  d->PokeInt(Term10Duration, 10);
  EXPECT_TRUE(d->saveCoverageInfo(2));
  EXPECT_EQ(Stored(b, Term10), 1);
  EXPECT_EQ(Stored(a, Term10), 0);
  EXPECT_EQ(d->GetParticipantRec()->GetId(), b);
  // An amount the validator refuses: nothing stored, the page shows the stored values again.
  d->PokeDouble(Term10Amount, 1);
  // Term20 is valid by itself, but it belongs to the same section as the refused amount, so it
  // must be dropped with it: a section is stored whole or not at all.
  d->PokeInt(Term20, 1);
  EXPECT_FALSE(d->saveTermRiderInfo());
  EXPECT_FALSE(Boxes().empty());
  EXPECT_EQ(Stored(b, Term20), 0);
  EXPECT_EQ(d->GetParticipantRec()->PeekInt(Term20), 0);
  EXPECT_EQ(d->GetParticipantRec()->PeekDouble(Term10Amount), 100000);
  // No section: nothing stored.
  for (int choice : {0, 1, 5, 7, 9, 23}) EXPECT_FALSE(d->saveCoverageInfo(choice)) << choice;
}

TEST_F(CoverageSave, ARiderSwitchedOnIsStoredAndListed) {
  Proposal(7);
  const long a = Person({.base = 1, .owner = 1, .age = 40});
  auto d = Page();
  d->PokeInt(CoverageType, 2);
  d->Changed(CoverageType);
  EXPECT_EQ(d->CurrentChoice(), 2);
  // The amount and duration are filled in before the rider is switched on, because Changed(Term20)
  // saves the section at once and needs valid values by then.
  d->PokeDouble(Term20Amount, 150000);
  d->PokeInt(Term20Duration, 20);
  d->PokeInt(Term20, 1);
  EXPECT_EQ(Stored(a, Term20), 0);
  d->Changed(Term20);
  EXPECT_EQ(Stored(a, Term20), 1);
  d->PokeInt(CoverageType, 6);
  // A change of coverage type moves the current choice to the previous one, here 2, and makes 6
  // current.
  d->Changed(CoverageType);
  EXPECT_EQ(d->PreviousChoice(), 2);
  EXPECT_EQ(d->CurrentChoice(), 6);
  // The base line and the new 20-year term, which comes last.
  ASSERT_EQ(d->Lines().size(), 2u);
  EXPECT_EQ(d->Values().back(), GLFCoverageDialogEx::PackItem(2, a, Term20));
}

TEST_F(CoverageSave, JointTermMembersTakeTheProposalsRider) {
  Proposal(7);
  const long a = Person({.base = 1, .owner = 1, .age = 40}), b = Person({.other = 1, .age = 38}),
             c = Person({.other = 1, .age = 36});
  // Holding either joint rider makes a participant a member. So a, with the 20-year one, and b,
  // with the 10-year one, both count, and c does not.
  SetStored(a, TakesTheJoint20YearTermRider, 1);
  SetStored(b, TakesTheJoint10YearTermRider, 1);
  auto d = Page();
  // With just the 10-year rider on the proposal, both members end up with it, and a loses the
  // 20-year one it had.
  doc->PokeInt(Joint10YearTermRider, 1);
  doc->PokeDouble(Joint10YearTermAmountShown, 80000);
  doc->PokeInt(Joint10YearTermDuration, 15);
  EXPECT_TRUE(d->saveTermRiderJointInfo());
  for (long member : {a, b}) {
    EXPECT_EQ(Stored(member, TakesTheJoint10YearTermRider), 1);
    EXPECT_EQ(Stored(member, TakesTheJoint20YearTermRider), 0);
    EXPECT_EQ(Stored(member, Joint10YearTermAmount), 80000);
    EXPECT_EQ(Stored(member, Joint10YearTermOfTheParticipant), 15);
  }
  EXPECT_EQ(Stored(c, TakesTheJoint10YearTermRider), 0);
  EXPECT_EQ(Stored(c, Joint10YearTermAmount), 0);
  // Neither rider on the proposal: the members are members no more.
  doc->PokeInt(Joint10YearTermRider, 0);
  d->saveTermRiderJointInfo();
  for (long member : {a, b}) {
    EXPECT_EQ(Stored(member, TakesTheJoint10YearTermRider), 0);
    EXPECT_EQ(Stored(member, TakesTheJoint20YearTermRider), 0);
  }
}

TEST_F(CoverageSave, JointCriticalIllnessMembersTakeTheChosenForm) {
  Proposal(16, 23, 124);
  const long a = Person({.base = 1, .owner = 1, .age = 40}), b = Person({.base = 1, .age = 38});
  // The first participant is a member through its plain rider. The second has no rider, just a
  // leftover return-of-premium code, which the save must reset.
  SetStored(a, JointCI65, 1);
  SetStored(b, JointCI65ReturnOfPremium, 106);
  auto d = Page();
  doc->PokeInt(CoverageType, 3);
  d->PokeInt(JointCI65Chosen, 1);
  // The enhanced form is chosen, so the member's plain rider and its amount are cleared as the
  // enhanced ones are filled: the two forms are not held together.
  d->PokeInt(JointCIEnhanced, 1);
  d->PokeInt(JointCIReturnOfPremiumOnDeath, 1);
  d->PokeInt(JointCIReturnOfPremiumOnSurrender, 0);
  d->PokeDouble(JointCriticalIllnessAmount, 60000);
  EXPECT_TRUE(d->saveCIRiderJointInfo());
  EXPECT_EQ(Stored(a, JointCI65Enhanced), 1);
  EXPECT_EQ(Stored(a, JointCI65), 0);
  EXPECT_EQ(Stored(a, JointCI65EnhancedAmount), 60000);
  EXPECT_EQ(Stored(a, JointCI65Amount), 0);
  // Return of premium on death without surrender is stored as 105; 104 is the code with neither
  // option.
  EXPECT_EQ(Stored(a, JointCI65EnhancedReturnOfPremium), 105);
  EXPECT_EQ(Stored(b, JointCI65ReturnOfPremium), 104);
  // The page shows the first member's options; off, every participant is cleared.
  d->loadRiderJoint();
  // The load turns the member's 105 back into the two options, death on and surrender off.
  EXPECT_EQ(doc->PeekInt(JointCIReturnOfPremiumOnDeath), 1);
  EXPECT_EQ(doc->PeekInt(JointCIReturnOfPremiumOnSurrender), 0);
  d->PokeInt(JointCI65Chosen, 0);
  // With the joint rider off, the save clears the membership and puts the option code back to 104.
  d->saveCIRiderJointInfo();
  EXPECT_EQ(Stored(a, JointCI65Enhanced), 0);
  EXPECT_EQ(Stored(a, JointCI65EnhancedReturnOfPremium), 104);
}

TEST_F(CoverageSave, ASingleLifeTakesTheParticipantShownAsItsBaseInsured) {
  Proposal(7, 21, 109);
  const long a = Person({.other = 1, .owner = 1, .age = 40}), b = Person({.base = 1, .age = 38}),
             c = Person({.other = 1, .age = 36}), owner = Person({.otherOwner = 1, .age = 60});
  auto d = Page();
  doc->PokeInt(CoverageType, 12);
  Show(*d, a);
  // Choice 12 leads to the base coverage. The participant shown becomes the one base insured, and
  // b, who was it before, is turned into an other insured.
  EXPECT_TRUE(d->saveCoverageInfo(12));
  EXPECT_EQ(Stored(a, BaseInsured), 1);
  EXPECT_EQ(Stored(a, OtherInsured), 0);
  for (long other : {b, c}) {
    EXPECT_EQ(Stored(other, BaseInsured), 0);
    EXPECT_EQ(Stored(other, OtherInsured), 1);
  }
  // An owner who is not insured is passed over and does not become an other insured.
  EXPECT_EQ(Stored(owner, BaseInsured), 0);
  EXPECT_EQ(Stored(owner, OtherInsured), 0);
  EXPECT_EQ(Stored(owner, OtherOwner), 1);
  // A participant shown that is not insured changes nothing.
  Show(*d, owner);
  // The save still returns true: having nothing to change is not a failure.
  EXPECT_TRUE(d->saveBaseCoverageInfo());
  EXPECT_EQ(Stored(a, BaseInsured), 1);
}

namespace {

// The page with its benefit rules at hand.
class BenefitRules : public GLFCoverageDialogEx {
 public:
  using GLFCoverageDialogEx::CheckADB;
  using GLFCoverageDialogEx::CheckGIB;
  using GLFCoverageDialogEx::GLFCoverageDialogEx;
};

}  // namespace

// BenefitRules opens the two checks to the test and inherits the constructors, so that MakeDialog
// can build it in place of the usual page.
TEST_F(CoverageSave, BenefitsTheBaseCoverageNoLongerAllows) {
  struct Case {
    double sum;
    int kind, age, term, rated;
    bool adb, gib;
  };
  constexpr int kBase = GLFDocument::kBaseInsured, kOther = GLFDocument::kOtherInsured;
  // Both benefits need a sum of 10,000 and either a base insured or an other insured with a term
  // rider. Accidental death then lasts to age 65, guaranteed insurability to 40 and without a
  // rating: at 41 the first is kept and the second lost. The company gets neither.
  const Case cases[] = {{9999, kBase, 30, 0, 0, false, false},   {10000, kBase, 65, 0, 0, true, false},
                        {10000, kBase, 66, 0, 0, false, false},  {10000, kBase, 40, 0, 0, true, true},
                        {10000, kBase, 41, 0, 0, true, false},   {10000, kBase, 30, 0, 2, true, false},
                        {10000, kOther, 40, 0, 0, false, false}, {10000, kOther, 40, 1, 0, true, true},
                        {10000, kOther, 41, 1, 0, true, false},  {10000, GLFDocument::kCompany, 30, 1, 0, false, false}};
  Proposal(7, 21, 109);
  const long a = Person({.base = 1, .owner = 1, .age = 30});
  auto d = MakeDialog<BenefitRules>("LF_TAB_COVERAGE");
  for (const Case& c : cases) {
    doc->PokeDouble(BasicSumInsured, c.sum);
    DRec* p = d->GetParticipantRec();
    // The checks only take benefits away, so both are switched on again for each case.
    p->PokeInt(AccidentalDeathBenefit, 1);
    p->PokeInt(GuaranteedInsurabilityBenefit, 1);
    p->PokeInt(Term20, c.term);
    if (c.rated) {
      // The document is lent to the fixture's owning pointer while the rating is added, then
      // released, since otherwise that pointer would delete it. The loop never removes the rating,
      // which is why the rated case is the last one with a base insured.
      doc_.reset(doc);
      Rate(a, 101, c.rated);
      (void)doc_.release();
    }
    d->CheckADB(c.kind, c.age);
    d->CheckGIB(c.kind, c.age);
    EXPECT_EQ(p->PeekInt(AccidentalDeathBenefit), c.adb ? 1 : 0) << c.sum << " " << c.kind << " " << c.age;
    EXPECT_EQ(p->PeekInt(GuaranteedInsurabilityBenefit), c.gib ? 1 : 0) << c.sum << " " << c.kind << " " << c.age;
  }
  // A save applies them to every insured: a base insured of 66 loses the accidental death benefit.
  d.reset();
  // The page goes before the view it was opened on, and the pointer is cleared so that the fixture
  // does not keep a destroyed view.
  view->Destroy();
  view = nullptr;
  Proposal(7, 21, 109);
  const long old = Person({.base = 1, .owner = 1, .age = 66});
  SetStored(old, AccidentalDeathBenefit, 1);
  auto page = Page();
  doc->PokeInt(CoverageType, 12);
  EXPECT_TRUE(page->saveBaseCoverageInfo());
  EXPECT_EQ(Stored(old, AccidentalDeathBenefit), 0);
}

TEST_F(CoverageSave, TheWaiverOnDeathAndDisabilityByTheOwnersAge) {
  // The single participant is the owner as well as the insured, so its age decides: the waiver is
  // kept at 50 and lost at 51 and at 17.
  for (int age : {50, 51, 17}) {
    Proposal(16, 21, 115);
    const long a = Person({.base = 1, .owner = 1, .age = age});
    SetStored(a, WaiverOnDeathAndDisability, 1);
    auto d = Page();
    doc->PokeInt(CoverageType, 18);
    d->saveBaseCoverageInfo();
    EXPECT_EQ(Stored(a, WaiverOnDeathAndDisability), age == 50 ? 1 : 0) << age;
    d.reset();
    view->Destroy();
    view = nullptr;
  }
}

TEST_F(CoverageSave, AJointPolicyTakesTheListsParticipantsUpToTheProductsCap) {
  Proposal(17, 24, 125);
  const long a = Person({.base = 1, .owner = 1, .age = 40}), b = Person({.other = 1, .age = 38}),
             c = Person({.other = 1, .age = 36});
  auto d = Page();
  doc->PokeInt(PolicyType, 3);
  doc->PokeInt(Product, 7);
  doc->PokeInt(CoverageType, 24);
  // The list is the full choice of base insureds: a is left out of it and so becomes an other
  // insured on saving.
  ASSERT_TRUE(d->SetParticipantList({b, c}));
  EXPECT_TRUE(d->saveBaseCoverageInfo());
  EXPECT_EQ(Stored(a, BaseInsured), 0);
  EXPECT_EQ(Stored(a, OtherInsured), 1);
  EXPECT_EQ(Stored(b, BaseInsured), 1);
  EXPECT_EQ(Stored(c, BaseInsured), 1);
  // Three for a product that takes two: told with the product's name, nothing stored.
  ASSERT_TRUE(d->SetParticipantList({a, b, c}));
  EXPECT_FALSE(d->saveBaseCoverageInfo());
  EXPECT_TRUE(Said("Maximum Number of Participant Exceed for a Whole life Product."));
  EXPECT_EQ(Stored(a, BaseInsured), 0);
  // One is too few.
  pln::HeadlessBoxes().Clear();
  ASSERT_TRUE(d->SetParticipantList({a}));
  EXPECT_FALSE(d->saveBaseCoverageInfo());
  EXPECT_TRUE(Said("minimum number of Base Insured"));
  // The list never takes more than it holds.
  pln::HeadlessBoxes().Clear();
  // 256 is one too many. The call fails with a message and the earlier list of one stays, while
  // 255 is accepted even though it repeats the same id.
  EXPECT_FALSE(d->SetParticipantList(std::vector<long>(256, a)));
  EXPECT_EQ(d->ParticipantCount(), 1);
  EXPECT_FALSE(Boxes().empty());
  EXPECT_TRUE(d->SetParticipantList(std::vector<long>(255, a)));
  EXPECT_EQ(d->ParticipantCount(), 255);
}

TEST_F(CoverageSave, AJointEquivalentAgeAbove80RemovesTheBaseCoverage) {
  struct Case {
    int age;
    bool kept, told;
  };
  // At 80 the coverage is kept. At 81 it is removed with a message, and at 101 it is removed
  // without one.
  const Case cases[] = {{80, true, false}, {81, false, true}, {101, false, false}};
  for (const Case& c : cases) {
    Proposal(17, 24, 125);
    const long a = Person({.base = 1, .owner = 1, .age = 70}), b = Person({.other = 1, .age = 72});
    auto d = Page();
    doc->PokeInt(PolicyType, 3);
    doc->PokeInt(Product, 7);
    doc->PokeInt(CoverageType, 24);
    // Sets the joint age the checks will get, whatever the ages of the participants, so it has to
    // come before the save.
    JointAge() = c.age;
    ASSERT_TRUE(d->SetParticipantList({a, b}));
    EXPECT_EQ(d->saveBaseCoverageInfo(), c.kept) << c.age;
    EXPECT_EQ(Stored(a, BaseInsured), c.kept ? 1 : 0) << c.age;
    EXPECT_EQ(Stored(b, BaseInsured), c.kept ? 1 : 0) << c.age;
    // On removal the base insureds are not dropped from the proposal: they go back to being other
    // insureds.
    EXPECT_EQ(Stored(b, OtherInsured), c.kept ? 0 : 1) << c.age;
    EXPECT_EQ(Said("Joint Equivalent Age Maximum Exceeded."), c.told) << c.age;
    EXPECT_EQ(d->convertBaseCoverageInfo(), c.kept) << c.age;
    d.reset();
    view->Destroy();
    view = nullptr;
    // Without this the message of the case at 81 would still be found in the case at 101, which
    // expects none.
    pln::HeadlessBoxes().Clear();
  }
  // The value outlives the loop, so the last case's 101 must not be left for what runs next.
  JointAge() = 60;
}

TEST_F(CoverageSave, RemovingTheBaseCoverageOfASingleLife) {
  Proposal(7, 21, 109);
  const long a = Person({.base = 1, .owner = 1, .age = 40}), b = Person({.base = 1, .age = 38}),
             c = Person({.other = 1, .age = 30});
  // All three hold the benefit, so what is left afterwards depends on the role each had before the
  // removal.
  for (long id : {a, b, c}) SetStored(id, AccidentalDeathBenefit, 1);
  auto d = Page();
  d->deleteBaseCoverage();
  for (long id : {a, b, c}) {
    EXPECT_EQ(Stored(id, BaseInsured), 0);
    EXPECT_EQ(Stored(id, OtherInsured), 1);
  }
  // The first base insured keeps its benefits; the next loses what only a base insured may hold.
  EXPECT_EQ(Stored(a, AccidentalDeathBenefit), 1);
  EXPECT_EQ(Stored(b, AccidentalDeathBenefit), 0);
  // This one was an other insured from the start, so the removal leaves its benefit alone.
  EXPECT_EQ(Stored(c, AccidentalDeathBenefit), 1);
}

TEST_F(CoverageSave, AMinorsChildCoverageTakesGuardonaEnhanced) {
  Proposal(16, 21, 115);
  Person({.base = 1, .owner = 1, .age = 17});
  auto d = Page();
  doc->PokeInt(CoverageType, 18);
  // Starts at 0, so the 1 found afterwards can come only from the save, for an insured aged 17.
  doc->PokeInt(GuardonaEnhanced, 0);
  d->saveCoverageInfo(18);
  EXPECT_EQ(doc->PeekInt(GuardonaEnhanced), 1);
  // A page that is closing converts nothing.
  d->CanClose();
  // True here means that nothing stands in the way of closing, not that a conversion took place.
  EXPECT_TRUE(d->convertBaseCoverageInfo());
}
