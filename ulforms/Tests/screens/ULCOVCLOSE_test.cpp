// The coverage page's closing check, its layout by section and the choices of its lists, offscreen on the
// sheet's first tab: the $5 million warning's threshold and its once-only box, the accepted page passing again,
// the owner and base-insured messages, the header before a base insured exists, the multiple coverage's rules,
// the rider sections, and the type codes of the policy type, survivor's benefit, section and product selectors.
#include <gtest/gtest.h>

#include "CoverageFixture.h"
#include "GULCoverageAvailability.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"

namespace {

// Each test lays out a policy, opens the page and asks it about single symbols. The answers read
// throughout are 0 for usable, 1 for greyed and 2 for hidden. Asking is not always free of
// effects: several availability and type code questions also correct the document's value, so the
// tests ask first and read the value afterwards.
class Closing : public CoveragePage {
 protected:
  // Binds the symbol to the data manager that DeepLookup reports as its holder. The control handle
  // may be null when the page has no window yet, but the page itself must exist. The check is an
  // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  std::unique_ptr<DDialogContext> Ctx(int id) {
    DDataManager* holder = nullptr;
    DSym* sym = doc->DeepLookup(id, holder);
    EXPECT_TRUE(sym && holder) << id;
    DContext bound(holder, sym);
    return std::make_unique<DDialogContext>(page, page->HWindow ? GetDlgItem(page->HWindow, id) : nullptr, bound, 0);
  }
  // The temporary context lives until the end of the full expression, so it outlasts the call that
  // uses it.
  int Avail(int id) { return page->AvailabilityTest(*Ctx(id)); }
  // The answer of the layout tables over the document alone, with the view's validator.
  int AvailWithoutPage(int id) {
    GULCoverageFields fields(*doc, &view->GetULValidator());
    DDataManager* holder = nullptr;
    DSym* sym = doc->DeepLookup(id, holder);
    DContext bound(holder, sym);
    return GULCoverageAvailability(fields).Answer(bound);
  }
  // A refusal can change the document as well: where the refused code is the current value, some
  // selectors fall back to another one.
  bool Code(int id, int code) { return page->IsTypecodeValid(*Ctx(id), code); }
  int Warnings() {
    int n = 0;
    // Adds one for each box that holds the phrase, so boxes are counted and not occurrences. Clear
    // the list first, or earlier boxes count too.
    for (const auto& box : Boxes()) n += box.text.find("in excess of $5 million") != std::string::npos;
    return n;
  }
  // A single-life base insured who owns the policy, with the base sum insured.
  long SingleLife(double sumInsured) {
    Policy(21);
    // The third argument makes the person a base insured, the fifth the owner, and the last is the
    // age. The returned id is what Set, Edit and Goto take.
    const long id = Add("Anne", "Smith", 1, 0, 1, 45);
    doc->PokeDouble(ulsym::SumInsured, sumInsured);
    doc->PokeInt(ulsym::SumInsuredOption, 0);
    return id;
  }
  // The session is given this object's address, so a test that sets it must take it back before
  // the fixture goes.
  GProfileInfo profile_;
};

// The limit is strict and adds the term rider to the base sum: 4,000,000 + 1,000,000 is exactly
// 5,000,000 and passes, while one cent more warns.
TEST_F(Closing, TheLargeAmountWarningsThreshold) {
  const long id = SingleLife(4000000.0);
  Set(id, ulsym::Rider4140, 1);
  struct Case {
    double term;
    bool warned;
  };
  for (const Case& c : {Case{1000000.0, false}, Case{1000000.01, true}}) {
    Set(id, ulsym::Indi4181, c.term);
    Open();
    EXPECT_EQ(page->LargeAmountAtRisk(), c.warned) << c.term;
    Close();
  }
  // The walk keeps the set's position; a solved-for sum insured computes nothing.
  Open();
  // The last case left the total one cent over the limit. Bob is not a base insured, so a true
  // answer with the set standing on him shows that the whole set is walked, and the index check
  // that the position is restored.
  const long other = Add("Bob", "Smith", 0, 0, 0, 40);
  ASSERT_TRUE(p_->Goto(other));
  EXPECT_TRUE(page->LargeAmountAtRisk());
  EXPECT_EQ(p_->GetIndex(), other);
  doc->PokeInt(ulsym::SumInsuredOption, 2);
  EXPECT_FALSE(page->LargeAmountAtRisk());
}

TEST_F(Closing, TheWarningIsShownOnceAndTheAcceptedPagePassesAgain) {
  const long a = SingleLife(6000000.0);
  const long b = Add("Bob", "Smith", 1, 0, 0, 40);
  (void)a;
  (void)b;
  Open();
  // Drops whatever opening the page may have raised, so that the count covers the closing check
  // alone.
  pln::HeadlessBoxes().Clear();
  EXPECT_TRUE(page->CanClose());
  EXPECT_EQ(Warnings(), 1);
  for (const auto& box : Boxes())
    if (box.text.find("$5 million") != std::string::npos) {
      EXPECT_EQ(box.caption, "SH0016 Message");
      EXPECT_EQ(box.owner, nullptr);
    }
  EXPECT_TRUE(page->m_bCloseAccepted);
  // Accepted: no store, no message, no warning.
  pln::HeadlessBoxes().Clear();
  // The document is changed after the acceptance to show that the flag alone decides: the second
  // call neither checks nor warns again.
  doc->PokeInt(ulsym::CoverageSection, 2);
  EXPECT_TRUE(page->CanClose());
  EXPECT_TRUE(Boxes().empty());
  // A new set-up of the window clears the flag.
  page->SetupWindow();
  EXPECT_FALSE(page->m_bCloseAccepted);
}

// The sum is far above the limit, yet the warning depends on option 0, so option 1 silences it.
TEST_F(Closing, NoWarningWithoutOptionZero) {
  SingleLife(9000000.0);
  doc->PokeInt(ulsym::SumInsuredOption, 1);
  Open();
  pln::HeadlessBoxes().Clear();
  // The result is ignored on purpose, since only the absence of the warning matters here.
  page->CanClose();
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(Closing, TheOwnerAndBaseInsuredMessagesOfAMultiLifePolicy) {
  Policy(23);
  // Neither person is the owner, so the owner check fails although there are two base insureds.
  Add("Anne", "Smith", 1, 0, 0, 45);
  Add("Bob", "Smith", 1, 0, 0, 47);
  Open();
  pln::HeadlessBoxes().Clear();
  EXPECT_FALSE(page->CanClose());
  // Guards the calls to back(), which are undefined on an empty list.
  ASSERT_FALSE(Boxes().empty());
  EXPECT_NE(Boxes().back().text.find("UL0003"), std::string::npos) << Boxes().back().text;
  EXPECT_EQ(Boxes().back().caption, "UL0002 Owner must be specified.");
  EXPECT_FALSE(page->m_bCloseAccepted);
  Close();
  // An owner, but one base insured only.
  p_->Rewind();
  // After Rewind the first Skip(1) stands on the first person, Anne, and the next one on Bob. Each
  // poke is flushed before the set moves on or the page reopens.
  p_->Skip(1);
  p_->PokeInt(ulsym::PrimaryOwner, 1);
  p_->Flush();
  p_->Skip(1);
  p_->PokeInt(ulsym::BaseInsured, 0);
  p_->Flush();
  Open();
  pln::HeadlessBoxes().Clear();
  EXPECT_FALSE(page->CanClose());
  ASSERT_FALSE(Boxes().empty());
  EXPECT_NE(Boxes().back().text.find("UL0101"), std::string::npos) << Boxes().back().text;
  EXPECT_EQ(Boxes().back().caption, "SH0016 Message");
}

TEST_F(Closing, BeforeABaseInsuredOnlyTheHeaderIsUsable) {
  Policy(21);
  Add("Anne", "Smith", 0, 0, 1, 45);
  Open();
  ASSERT_FALSE(doc->BaseInsuredHasBeenEstablished());
  // Section 7 would normally show the sum insured, so its answer of 2 below comes from the missing
  // base insured and not from the section.
  doc->PokeInt(ulsym::CoverageSection, 7);
  struct Case {
    int symbol, expected;
  };
  for (const Case& c : {Case{ulsym::LivesType, 0}, Case{ulsym::CoverageSection, 0}, Case{ulsym::BaseInsuredLabel, 0}, Case{ulsym::MultipleLumivest, 1}, Case{ulsym::Rating, 1}, Case{ulsym::CoverageList, 1},
                        Case{ulsym::ParticipantSelector, 0}, Case{ulsym::Choose, 0}, Case{ulsym::SelectParticipants, 2}, Case{ulsym::ProductChoice, 0}, Case{ulsym::SumInsured, 2}, Case{ulsym::Rider4140, 2},
                        Case{ulsym::EditCoverage, 2}})
    EXPECT_EQ(Avail(c.symbol), c.expected) << c.symbol;
  // Lives type 3 swaps the two ways of choosing people: the selector disappears and the button
  // takes its place, while the product choice turns grey.
  doc->PokeInt(ulsym::LivesType, 3);
  EXPECT_EQ(Avail(ulsym::ParticipantSelector), 2);
  EXPECT_EQ(Avail(ulsym::SelectParticipants), 0);
  EXPECT_EQ(Avail(ulsym::ProductChoice), 1);
}

TEST_F(Closing, TheBaseSectionsLayout) {
  SingleLife(100000.0);
  Open();
  doc->PokeInt(ulsym::CoverageSection, 7);
  doc->PokeInt(ulsym::SumInsuredKind, 0);
  EXPECT_EQ(Avail(ulsym::SumInsured), 0);
  // With kind 2 the sum is solved for, so there is no amount to enter and the field goes from
  // usable to hidden.
  doc->PokeInt(ulsym::SumInsuredKind, 2);
  doc->PokeInt(ulsym::SumInsuredAdjustments, 1);
  EXPECT_EQ(Avail(ulsym::SumInsured), 2);
  EXPECT_EQ(Avail(ulsym::SumInsuredAdjustments), 1);
  // The availability question itself cleared the 1 poked above; read before it, the value would
  // still be 1.
  EXPECT_EQ(doc->PeekInt(ulsym::SumInsuredAdjustments), 0);
  doc->PokeInt(ulsym::PaidUpOnFirstDeath, 1);
  // Paid-up on first death forces this option: asking about it greys the field and moves the value
  // from 1 to 3.
  doc->PokeInt(ulsym::ShelterElevraOption, 1);
  EXPECT_EQ(Avail(ulsym::ShelterElevraOption), 1);
  EXPECT_EQ(doc->PeekInt(ulsym::ShelterElevraOption), 3);
  EXPECT_EQ(Avail(ulsym::Label5090), 1);
  doc->PokeInt(ulsym::PaidUpOnFirstDeath, 0);
  doc->PokeInt(ulsym::ShelterElevraOption, 2);
  doc->PokeInt(ulsym::DecreaseSetting6345, 1);
  EXPECT_EQ(Avail(ulsym::DecreaseSetting5056), 0);
  EXPECT_EQ(Avail(ulsym::DecreaseValue), 2);
  doc->PokeInt(ulsym::NoDecreaseBefore, 1);
  EXPECT_EQ(Avail(ulsym::DecreaseLimit), 1);
  // Outside the base sections the base fields are hidden.
  doc->PokeInt(ulsym::CoverageSection, 2);
  for (int s : {ulsym::SumInsured, ulsym::SumInsuredAdjustments, ulsym::ShelterElevraOption, ulsym::DecreaseSetting5056, ulsym::Label6346}) EXPECT_EQ(Avail(s), 2) << s;
  // The rating gives way to the edit button in a rider section, the button being hidden in section
  // 7 before a base insured exists.
  EXPECT_EQ(Avail(ulsym::Rating), 2);
  EXPECT_EQ(Avail(ulsym::EditCoverage), 0);
}

TEST_F(Closing, TheMultipleCoverageByAgeAndHolders) {
  const long id = SingleLife(100000.0);
  Open();
  doc->PokeInt(ulsym::CoverageSection, 1);
  // At 84 the coverage is greyed and a value already set is cleared, while at 82 it stays usable.
  // Edit follows the changes to the person before the page is asked again.
  Set(id, ulsym::Age, 84);
  Set(id, ulsym::MultipleCoverage, 1);
  Edit(id);
  EXPECT_EQ(Avail(ulsym::MultipleCoverage), 1);
  EXPECT_EQ(doc->PeekInt(ulsym::MultipleCoverage), 0);
  Set(id, ulsym::Age, 82);
  Set(id, ulsym::MultipleCoverage, 1);
  Edit(id);
  EXPECT_EQ(Avail(ulsym::MultipleCoverage), 0);
  // The coverage can be usable while its cost field is still greyed; that opens below at age 60
  // with the 6353 setting at 0.
  EXPECT_EQ(Avail(ulsym::MultipleCostOfInsurance5041), 1);
  Set(id, ulsym::Age, 60);
  Edit(id);
  doc->PokeInt(ulsym::MultipleCostOfInsurance6353, 0);
  EXPECT_EQ(Avail(ulsym::MultipleCostOfInsurance5041), 0);
  // Four holders already: greyed for one who holds none.
  Set(id, ulsym::MultipleCoverage, 0);
  Edit(id);
  // Four holders is the limit for newcomers: with 4 a person without the coverage cannot take it,
  // with 3 there is room for one more.
  doc->PokeInt(ulsym::MultipleCoverageHolders, 4);
  EXPECT_EQ(Avail(ulsym::MultipleCoverage), 1);
  doc->PokeInt(ulsym::MultipleCoverageHolders, 3);
  EXPECT_EQ(Avail(ulsym::MultipleCoverage), 0);
  // Outside its section the multiple coverage is hidden.
  doc->PokeInt(ulsym::CoverageSection, 7);
  EXPECT_EQ(Avail(ulsym::MultipleCoverage), 2);
}

TEST_F(Closing, RiderSectionsAndTheirRatingButtons) {
  const long id = SingleLife(100000.0);
  Open();
  Set(id, ulsym::Rider4140, 1);
  Edit(id);
  doc->PokeInt(ulsym::CoverageSection, 2);
  // A rating button follows its own rider: only Rider4140 is held, so 6430 is usable and 6431
  // stays grey.
  EXPECT_EQ(Avail(ulsym::RatingOfTermRider6430), 0);
  EXPECT_EQ(Avail(ulsym::RatingOfTermRider6431), 1);
  doc->PokeInt(ulsym::CoverageSection, 3);
  EXPECT_EQ(Avail(ulsym::RatingOfTermRider6430), 2);
  EXPECT_EQ(Avail(ulsym::Rider4140), 2);
  EXPECT_EQ(Avail(ulsym::RatingOfCriticalIllnessRider6403), 1);
  Set(id, ulsym::Rider6000, 1);
  Edit(id);
  EXPECT_EQ(Avail(ulsym::RatingOfCriticalIllnessRider6403), 0);
  doc->PokeInt(ulsym::CoverageSection, 6);
  EXPECT_EQ(Avail(ulsym::RatingOfCriticalIllnessRider6403), 2);
}

TEST_F(Closing, SurvivorsBenefitByScenarioAndAge) {
  Policy(23);
  Add("Anne", "Smith", 1, 0, 1, 70);
  Add("Bob", "Smith", 1, 0, 0, 70);
  Open();
  // The benefit is judged by the joint equal age, not by either person's own. The asserts pin it
  // to 66 through 70, where code 1 is refused and code 2 still allowed.
  const int age = doc->GetJointEqualAge();
  ASSERT_EQ(doc->GetScenarioType(), GULDocument::kMultiLife);
  ASSERT_GT(age, 65);
  ASSERT_LE(age, 70);
  doc->PokeInt(ulsym::SurvivorsInsuranceBenefitOption, 1);
  EXPECT_FALSE(Code(ulsym::SurvivorsInsuranceBenefitOption, 1));
  EXPECT_EQ(doc->PeekInt(ulsym::SurvivorsInsuranceBenefitOption), 0);
  EXPECT_TRUE(Code(ulsym::SurvivorsInsuranceBenefitOption, 2));
  EXPECT_TRUE(Code(ulsym::SurvivorsInsuranceBenefitOption, 0));
  EXPECT_FALSE(Code(ulsym::SurvivorsInsuranceBenefitOption, 3));
  Close();
  // Single life: refused, the value kept.
  Policy(21);
  Open();
  doc->PokeInt(ulsym::SurvivorsInsuranceBenefitOption, 1);
  // Unlike the refusal by age, which resets the option to 0, the refusal for a single life leaves
  // the 1 in place.
  EXPECT_FALSE(Code(ulsym::SurvivorsInsuranceBenefitOption, 1));
  EXPECT_FALSE(Code(ulsym::SurvivorsInsuranceBenefitOption, 2));
  EXPECT_EQ(doc->PeekInt(ulsym::SurvivorsInsuranceBenefitOption), 1);
}

TEST_F(Closing, SectionCodesByProductChoice) {
  SingleLife(100000.0);
  Open();
  ASSERT_TRUE(doc->SufficientInsuredsEntered());
  doc->PokeInt(ulsym::ProductChoice, 1);
  for (int code : {1, 2, 3, 4, 6, 7}) EXPECT_TRUE(Code(ulsym::CoverageSection, code)) << code;
  for (int code : {0, 5, 8, 9, 24}) EXPECT_FALSE(Code(ulsym::CoverageSection, code)) << code;
  doc->PokeInt(ulsym::ProductChoice, 2);
  for (int code : {2, 3, 4, 6}) {
    // Put back on each pass because the refusal moves the section to 8; without it, later passes
    // would find 8 already there and prove nothing.
    doc->PokeInt(ulsym::CoverageSection, 1);
    EXPECT_FALSE(Code(ulsym::CoverageSection, code)) << code;
    EXPECT_EQ(doc->PeekInt(ulsym::CoverageSection), 8) << code;
  }
  EXPECT_TRUE(Code(ulsym::CoverageSection, 8));
  EXPECT_FALSE(Code(ulsym::CoverageSection, 1));
  doc->PokeInt(ulsym::ProductChoice, 7);
  EXPECT_TRUE(Code(ulsym::CoverageSection, 24));
}

TEST_F(Closing, TheSolveForSumInsuredRefusedFallsToZero) {
  SingleLife(100000.0);
  Open();
  doc->PokeInt(ulsym::ProductChoice, 1);
  doc->PokeInt(ulsym::PremiumOption, 1);
  // Kind 2 is made the current value first, so that the fall to 0 under premium option 4 can be
  // seen.
  doc->PokeInt(ulsym::SumInsuredKind, 2);
  EXPECT_TRUE(Code(ulsym::SumInsuredKind, 2));
  doc->PokeInt(ulsym::PremiumOption, 4);
  EXPECT_FALSE(Code(ulsym::SumInsuredKind, 2));
  EXPECT_EQ(doc->PeekInt(ulsym::SumInsuredKind), 0);
  EXPECT_TRUE(Code(ulsym::SumInsuredKind, 1));
}

TEST_F(Closing, ProductChoicesFollowTheProfileAndTheRCAFit) {
  SingleLife(100000.0);
  session_->m_pProfile = &profile_;
  Open();
  // The profile as constructed offers none of these products; with every choice switched on, code
  // 4 is still refused.
  for (int code : {1, 2, 3, 5, 6, 7}) EXPECT_FALSE(Code(ulsym::ProductChoice, code)) << code;
  for (int& v : profile_.m_iChoices) v = 1;
  for (int code : {1, 3, 5, 6, 7}) EXPECT_TRUE(Code(ulsym::ProductChoice, code)) << code;
  EXPECT_FALSE(Code(ulsym::ProductChoice, 4));
  // The RCA product asks a company owner and one adult insured: a person owns this policy.
  EXPECT_FALSE(Code(ulsym::ProductChoice, 2));
  const long company = Add("", "Acme", 0, 0, 1, 30);
  Set(company, ulsym::IndividualType, 2);
  // Takes the ownership from Anne, the first person, which leaves the company as the only owner
  // and Anne as the one adult insured.
  p_->Rewind();
  p_->Skip(1);
  p_->PokeInt(ulsym::PrimaryOwner, 0);
  p_->Flush();
  EXPECT_TRUE(doc->OwnerIsACompany());
  EXPECT_TRUE(Code(ulsym::ProductChoice, 2));
  // The fit alone is not enough: the profile's entry at the product's own code must be on as well.
  profile_.m_iChoices[2] = 0;
  EXPECT_FALSE(Code(ulsym::ProductChoice, 2));
  // The profile is a member of this fixture and is destroyed before the base class's members, so
  // the session must not keep its address.
  session_->m_pProfile = nullptr;
}

TEST_F(Closing, WithoutThePageTheLayoutAnswersAsThePage) {
  const long id = SingleLife(100000.0);
  Open();
  const int symbols[] = {ulsym::LivesType, ulsym::CoverageSection, ulsym::ProductChoice, ulsym::ParticipantSelector,
                         ulsym::SelectParticipants, ulsym::Choose, ulsym::Program, ulsym::EditTheZiruruvitionConcept,
                         ulsym::SharedOwnership, ulsym::SumInsured, ulsym::SwitchByAge, ulsym::ShelterElevraOption,
                         ulsym::DecreaseValue, ulsym::DecreaseSetting5056, ulsym::CostOfInsuranceAmount,
                         ulsym::MultipleCostOfInsurance6353, ulsym::SwitchAgeShown, ulsym::Rider4140,
                         ulsym::RatingOfTermRider6430, ulsym::Rider6000, ulsym::ChildRider, ulsym::EnhancedWaiver,
                         ulsym::RatingOfBenefit6442, ulsym::PremiumFrequency};
  struct State {
    int section, sumKind, decrease;
  };
  // Covers the base section with the sum specified and solved for, then the multiple coverage
  // section and three rider sections, so that both paths are compared in each layout.
  for (const State& st : {State{7, 0, 1}, State{7, 2, 2}, State{1, 0, 1}, State{2, 0, 1}, State{3, 0, 1},
                          State{6, 0, 1}}) {
    doc->PokeInt(ulsym::CoverageSection, st.section);
    doc->PokeInt(ulsym::SumInsuredKind, st.sumKind);
    doc->PokeInt(ulsym::DecreaseSetting6345, st.decrease);
    Set(id, ulsym::Rider4140, 1);
    for (int s : symbols) EXPECT_EQ(AvailWithoutPage(s), Avail(s)) << "section " << st.section << ", symbol " << s;
  }
}

TEST_F(Closing, TheSumInsuredKindShowsTheDocumentsOption) {
  SingleLife(100000.0);
  struct Case {
    int option;
    const char* shown;
  };
  for (const Case& c : {Case{0, "Specified"}, Case{2, "Solve For"}}) {
    // Only the option is set, and before the page opens: the kind shown in the list has to be
    // derived from it.
    doc->PokeInt(ulsym::SumInsuredOption, c.option);
    Open();
    doc->PokeInt(ulsym::CoverageSection, 7);
    page->TransferAllToControls();
    HWND list = GetDlgItem(page->HWindow, ulsym::SumInsuredKind);
    ASSERT_NE(list, nullptr);
    const int at = static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives -1 when nothing is selected, which must not be passed on as an index.
    ASSERT_GE(at, 0) << c.option;
    // CB_GETLBTEXT takes no buffer size, so the array must hold the longest entry and its
    // terminator. Zero-filled, it reads as an empty string if nothing is copied.
    char text[64] = {};
    SendMessageA(list, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, c.shown);
    Close();
  }
}

}  // namespace
