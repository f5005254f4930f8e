// The coverage page's reactions to changed controls, offscreen on the sheet's first tab: the term and CI
// durations by age, the waiver minimums, the multiple coverage's default amount, too many participants for a
// product, a life product handed to the desktop by 3706, the joint type, the switch conversions (the several-lives
// age mode by the inverse of the duration rule), the CI warning once per run, a refused base section kept, the
// death benefit option and the goals, and the guard's log line.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "allsym.h"
#include "CoverageFixture.h"
#include "GULCoverageEditor.h"
#include "Log.h"
#include "ulsym.h"

namespace {

// The tests poke a value into a control or the document and then send the change, so that the
// page's reaction runs as it would for a user. Single builds a proposal and opens the page on it,
// while Section and Check are the poke-and-change pair for a section and for a box. Results are
// read in three places: the page's fields, the edited participant's record through Get, and the
// document, because a reaction may fill one and has to reach the others.
class Changes : public CoveragePage {
 protected:
  // A single-life base insured and owner of the age; its record id, the individual record on it.
  long Single(int age) {
    // The policy, the participant and the base amounts are in place before Open, so the page opens
    // on complete data. Edit comes after Open because it puts the open page on the participant.
    Policy(21);
    const long id = Add("Anne", "Smith", 1, 0, 1, age);
    doc->PokeDouble(ulsym::SumInsured, 250000);
    doc->PokeInt(ulsym::DeathBenefitOption, 2);
    Open();
    Edit(id);
    // Boxes recorded while the page opened are dropped here, so Count and Boxes see what the
    // test's own changes raise.
    pln::HeadlessBoxes().Clear();
    return id;
  }
  // The poke alone moves nothing; the reaction to the change does, and it may refuse. With a base
  // sum insured that the validator rejects the page stays in section 7, so tests that need another
  // section set a valid sum first.
  void Section(int section) {
    page->PokeInt(ulsym::CoverageSection, section);
    Change(ulsym::CoverageSection);
  }
  // The value is poked before Change because the reaction works from the new value. The default 1
  // ticks a box; 0 unticks it, and other numbers select a choice.
  void Check(int symbol, int value = 1) {
    page->PokeInt(symbol, value);
    Change(symbol);
  }
  // Counts the boxes that contain the text, not its occurrences: each match adds a bool as 1, so a
  // box holding the text twice still counts once.
  int Count(const char* text) {
    int n = 0;
    for (const auto& box : Boxes()) n += box.text.find(text) != std::string::npos;
    return n;
  }
};

// Both rows fit 85 minus the age: 85 - 40 = 45, and 85 - 86 = -1. The negative result stays on the
// page as it is and is not raised to zero.
TEST_F(Changes, TermDurationsByAge) {
  struct Case {
    int age, duration;
  };
  for (const Case& c : {Case{40, 45}, Case{86, -1}}) {
    const long id = Single(c.age);
    Section(2);
    // Both amounts are entered before either box is ticked, so each rider already has an amount
    // when its reaction runs.
    page->PokeDouble(ulsym::Indi4181, 100000);
    page->PokeDouble(ulsym::Indi4182, 100000);
    Check(ulsym::Rider4140);
    EXPECT_EQ(page->PeekInt(ulsym::Indi4157), c.duration) << c.age;
    if (c.age == 40) {
      EXPECT_EQ(Get(id, ulsym::Rider4140), 1);  // stored into the participant (86 is refused)
    }
    Check(ulsym::Rider4141);
    EXPECT_EQ(page->PeekInt(ulsym::Indi4158), c.duration) << c.age;
    // The next pass adds Anne again as the base insured, so the participants of this pass have to
    // go. The page is closed first, so it is not open on records that are being removed.
    CoveragePage::Close();
    p_->Zap();
  }
}

// At age 50 both riders get 25 years, which ends them at 75. The first rider's duration is also
// read from the individual record, which shows that the reaction does not stop at the page's
// field.
TEST_F(Changes, CIDurationsOnThePageAndInTheRecord) {
  const long id = Single(50);
  Section(3);
  page->PokeDouble(ulsym::CriticalIllnessAmount6001, 50000);
  page->PokeDouble(ulsym::CriticalIllnessAmount5836, 50000);
  Check(ulsym::Rider6000);
  EXPECT_EQ(page->PeekInt(ulsym::Ci6003), 25);
  EXPECT_EQ(Indiv()->PeekInt(ulsym::Ci6003), 25);
  Check(ulsym::Rider5835);
  EXPECT_EQ(page->PeekInt(ulsym::Ci5904), 25);
  (void)id;
}

TEST_F(Changes, TheWaiverMinimumsByFrequency) {
  const long id = Single(45);
  // The enhanced waiver's band that fits the participant's age (the document clears a waiver out of its band).
  int band = 0;
  // Tries the bands in turn and stops at the first one whose waiver survives UpdateRiders. That
  // band stays set on the record; if none fits, band remains 0 and the assertion below ends the
  // test.
  for (int k = 1; k <= 4 && !band; ++k) {
    Set(id, ulsym::EnhancedWaiverAgeBand, k);
    Set(id, ulsym::EnhancedWaiver, 1);
    doc->UpdateRiders();
    if (Get(id, ulsym::EnhancedWaiver) == 1) band = k;
  }
  ASSERT_GT(band, 0);
  // The waiver goes off again but keeps its fitting band, so ticking it on the page later is
  // accepted. Edit follows the direct writes to the record, so the page works on them.
  Set(id, ulsym::EnhancedWaiver, 0);
  Edit(id);
  Section(6);
  doc->PokeInt(ulsym::PremiumFrequency, 2);
  struct Case {
    double before, after;
  };
  // At frequency 2 the minimum is 900: 500 is raised to it, while 1000 already lies above and is
  // kept. The page and the record must both show the result.
  for (const Case& c : {Case{500, 900}, Case{1000, 1000}}) {
    page->PokeDouble(ulsym::WaiverAmount1, c.before);
    Check(ulsym::EnhancedWaiver);
    EXPECT_DOUBLE_EQ(page->PeekDouble(ulsym::WaiverAmount1), c.after) << c.before;
    EXPECT_DOUBLE_EQ(Get(id, ulsym::WaiverAmount1), c.after) << c.before;
  }
}

// The default fills an amount of zero and nothing else: 0 becomes 100000, while the 300000 entered
// afterwards survives the same reaction.
TEST_F(Changes, TheMultipleCoveragesDefaultAmount) {
  Single(45);
  Section(1);
  page->PokeDouble(ulsym::CostOfInsuranceAmount, 0);
  Check(ulsym::MultipleCoverage);
  EXPECT_DOUBLE_EQ(page->PeekDouble(ulsym::CostOfInsuranceAmount), 100000.0);
  page->PokeDouble(ulsym::CostOfInsuranceAmount, 300000);
  Check(ulsym::MultipleCoverage);
  EXPECT_DOUBLE_EQ(page->PeekDouble(ulsym::CostOfInsuranceAmount), 300000.0);
}

TEST_F(Changes, TooManyParticipantsForAProduct) {
  Policy(23);
  // Six adults aged 30 to 35. The first two carry the first flag, the other four the second, and
  // the first adult alone carries the third.
  for (int i = 0; i < 6; ++i) Add("Adult", "Smith", i < 2, i >= 2, i == 0, 30 + i);
  Open();
  doc->PokeInt(ulsym::ProductType, 4);
  pln::HeadlessBoxes().Clear();
  page->PokeInt(ulsym::ProductChoice, 1);
  Change(ulsym::ProductChoice);
  ASSERT_EQ(Count("Maximum Number of Participant Exceed for a "), 1);
  // No box may still hold a raw %s, which shows that the placeholder in the message was filled in
  // before it was shown.
  EXPECT_EQ(Count("%s"), 0);
  EXPECT_EQ(Boxes().back().caption, "SH0016 Message");
  // The refused change leaves the two fields apart: the product type keeps its old 4, while the
  // choice keeps the 1 that was entered.
  EXPECT_EQ(doc->PeekInt(ulsym::ProductType), 4);
  EXPECT_EQ(doc->PeekInt(ulsym::ProductChoice), 1);
}

TEST_F(Changes, ALifeProductIsHandedToTheDesktop) {
  Single(45);
  // Called for its effect, with the result dropped: messages posted while the page opened are
  // taken away, so those found later come from the product changes.
  Posted(main->HWindow);
  for (int choice : {6, 3}) {
    // The type goes back to 4 in each pass, so the 16 or 7 expected below must come from this
    // change and not from the pass before.
    doc->PokeInt(ulsym::ProductType, 4);
    page->PokeInt(ulsym::ProductChoice, choice);
    pln::HeadlessBoxes().Clear();
    Change(ulsym::ProductChoice);
    const std::vector<int> posted = Posted(main->HWindow);
    // The hand-over is looked for anywhere among the posted messages, so other messages and their
    // order do not matter.
    const bool handed = std::find(posted.begin(), posted.end(), -3706) != posted.end();
    EXPECT_TRUE(handed) << choice;
    EXPECT_EQ(doc->PeekInt(ulsym::ProductType), choice == 6 ? 16 : 7) << choice;
    // Choice 6 is a CI product: its text whatever the once-per-run flag.
    EXPECT_EQ(Count("Guardona CI riders can be added"), choice == 6 ? 1 : 0) << choice;
  }
}

TEST_F(Changes, TheJointTypeCopiesTheProducersPaidUpDefault) {
  Policy(21);
  Add("Anne", "Smith", 1, 0, 1, 45);
  Add("Bob", "Smith", 1, 0, 0, 47);
  Open();
  // The preference is set before the lives type changes, since the reaction copies it at that
  // moment; a later preference would not show in the paid-up field.
  doc->SetPreference(allsym::COIPaidUpOnFirstDeathDefault, 1);
  doc->PokeInt(ulsym::DeathBenefitOption, 2);  // the paid-up option needs the level death benefit on a joint policy
  page->PokeInt(ulsym::LivesType, 3);
  Change(ulsym::LivesType);
  EXPECT_EQ(doc->PeekInt(ulsym::ProductCode), 22);
  EXPECT_EQ(doc->PeekInt(ulsym::PaidUpOnFirstDeath), 1);
  EXPECT_EQ(doc->PeekInt(ulsym::SwitchDuration), 2);
  // A switch duration of 2 goes with the joint equal age plus 1, because the first year counts as
  // duration 1: age = J + duration - 1.
  EXPECT_EQ(doc->PeekInt(ulsym::SwitchAge), doc->GetJointEqualAge() + 1);
  // Going back to one life undoes the joint settings: the product code returns from 22 to 21 and
  // the copied paid-up option is cleared.
  page->PokeInt(ulsym::LivesType, 1);
  Change(ulsym::LivesType);
  EXPECT_EQ(doc->PeekInt(ulsym::ProductCode), 21);
  EXPECT_EQ(doc->PeekInt(ulsym::PaidUpOnFirstDeath), 0);
}

TEST_F(Changes, TheSingleLifeSwitchFromAnAgeOfRatedUpAgePlusOne) {
  Single(45);
  // For a single life the conversion starts from the rated-up age R: a switch age of R + 1 gives
  // (R + 1) - R + 1 = 2 years.
  page->PokeInt(ulsym::SwitchAge, doc->GetRatedUpAgeBaseInsured() + 1);
  Check(ulsym::SwitchByAge, 1);
  EXPECT_EQ(doc->PeekInt(ulsym::SwitchDuration), 2);
}

TEST_F(Changes, TheSeveralLivesSwitchAgeModeIsTheInverseOfTheDurationMode) {
  Policy(22);
  Add("Anne", "Smith", 1, 0, 1, 40);
  Add("Bob", "Smith", 1, 0, 0, 40);
  Open();
  const int j = doc->GetJointEqualAge();
  ASSERT_GT(j, 0);
  // With J the joint equal age, J + 10 gives 10 + 1 = 11 years. Mode 2 then starts from those 11
  // years and must arrive at J + 10 again.
  page->PokeInt(ulsym::SwitchAge, j + 10);
  Check(ulsym::SwitchByAge, 1);
  EXPECT_EQ(doc->PeekInt(ulsym::SwitchDuration), 11);
  Check(ulsym::SwitchByAge, 2);
  EXPECT_EQ(doc->PeekInt(ulsym::SwitchAge), j + 10);
  // Past the highest switch age the duration stops at 84 - J; never below 2.
  page->PokeInt(ulsym::SwitchAge, 90);
  // The plain rule would turn 90 into 91 - J, so the expected 84 - J shows the upper limit at
  // work.
  Check(ulsym::SwitchByAge, 1);
  EXPECT_EQ(doc->PeekInt(ulsym::SwitchDuration), 84 - j);
  page->PokeInt(ulsym::SwitchAge, j);
  // An age equal to J would give a duration of 1 by the plain rule, which is raised to the lower
  // limit of 2.
  Check(ulsym::SwitchByAge, 1);
  EXPECT_EQ(doc->PeekInt(ulsym::SwitchDuration), 2);
}

TEST_F(Changes, TheCIWarningOnceOverTwoPagesOfTwoProposals) {
  // The flag is static, shared by every page in the process, so an earlier test may already have
  // used the warning up. It is set again here to make the first count independent of the order of
  // the tests.
  GULCoverageDialogEx::s_bCIWarning = true;
  Single(45);
  Section(3);
  EXPECT_EQ(Count("Guardona CI riders can be added"), 1);
  EXPECT_EQ(Boxes().back().caption, "Warning");
  // Leaving the section and entering it again must not raise a second box, so the count stays at
  // 1.
  Section(2);
  Section(3);
  EXPECT_EQ(Count("Guardona CI riders can be added"), 1);
  CoveragePage::Close();
  // Another proposal's page.
  MakeView(4);
  // The participants' table belongs to a document, so p_ is fetched again after the new view is
  // made; the old pointer still leads to the first proposal.
  p_ = doc->GetUL()->GetIndivs();
  doc->PokeInt(ulsym::FormOfTheProposal, 3);
  Policy(21);
  Add("Carl", "Jones", 1, 0, 1, 50);
  Open();
  Section(3);
  EXPECT_EQ(Count("Guardona CI riders can be added"), 0);
}

TEST_F(Changes, InvalidBaseDataKeepTheSection) {
  Single(45);
  doc->PokeDouble(ulsym::SumInsured, 1.0);
  // Makes sure that the validator really refuses a sum of 1, otherwise the kept section below
  // would prove nothing.
  ASSERT_FALSE(page->ValidateSection(7));
  pln::HeadlessBoxes().Clear();
  Section(2);
  EXPECT_EQ(doc->PeekInt(ulsym::CoverageSection), 7);
  EXPECT_EQ(page->m_iCurrentSection, 7);
  doc->PokeDouble(ulsym::SumInsured, 250000);
  // With a valid sum the same change goes through. The previous section is 7, so the refused
  // attempt left no trace of section 2 there.
  Section(2);
  EXPECT_EQ(doc->PeekInt(ulsym::CoverageSection), 2);
  EXPECT_EQ(page->m_iPreviousSection, 7);
}

TEST_F(Changes, TheDeathBenefitOptionAndTheGoals) {
  Single(45);
  // The goals all start at 4 and the third is then set to 2. Option 2 turns each 4 into 5 and
  // leaves the 2 alone, so the reaction replaces one particular goal and not whatever it finds.
  for (int s : {ulsym::FirstGoal, ulsym::SecondGoal, ulsym::ThirdGoal, ulsym::FourthGoal}) doc->PokeInt(s, 4);
  doc->PokeInt(ulsym::ThirdGoal, 2);
  Check(ulsym::DeathBenefitOption, 2);
  EXPECT_EQ(doc->PeekInt(ulsym::FirstGoal), 5);
  EXPECT_EQ(doc->PeekInt(ulsym::SecondGoal), 5);
  EXPECT_EQ(doc->PeekInt(ulsym::ThirdGoal), 2);
  EXPECT_EQ(doc->PeekInt(ulsym::FourthGoal), 5);
  // Both fields are set to 1 first, so the zeros after option 1 come from the reaction and not
  // from their starting state.
  doc->PokeInt(ulsym::CostOfInsuranceType, 1);
  doc->PokeInt(ulsym::PaidUpOnFirstDeath, 1);
  Check(ulsym::DeathBenefitOption, 1);
  EXPECT_EQ(doc->PeekInt(ulsym::CostOfInsuranceType), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::PaidUpOnFirstDeath), 0);
}

// The rows that only set dependent fields: the values poked first, the changed field and its value, and what the
// page's fields hold after the reaction (a field's other state is left as it was).
TEST_F(Changes, TheDependentFieldsOfEachRow) {
  struct Field {
    int symbol;
    double value;
  };
  struct Case {
    const char* what;
    std::vector<Field> before;
    Field changed;
    std::vector<Field> after;
  };
  const Case cases[] = {
      {"survivor benefit on", {{ulsym::MultiLifeCoverageChoice, 0}}, {ulsym::SurvivorsInsuranceBenefitOption, 2}, {{ulsym::MultiLifeCoverageOption, 1}, {ulsym::MultiLifeCoverageChoice, 2}}},
      {"survivor benefit off", {{ulsym::MultiLifeCoverageOption, 1}, {ulsym::MultiLifeCoverageChoice, 2}}, {ulsym::SurvivorsInsuranceBenefitOption, 0}, {{ulsym::MultiLifeCoverageOption, 0}, {ulsym::MultiLifeCoverageChoice, 2}}},
      {"shelter amount option 1", {{ulsym::EarliestDecreaseDuration, 1}}, {ulsym::DecreaseSetting6345, 1}, {{ulsym::EarliestDecreaseBasis, 1}, {ulsym::EarliestDecreaseAge, 1}, {ulsym::EarliestDecreaseDuration, 0}}},
      {"shelter amount option 2", {{ulsym::EarliestDecreaseDuration, 1}}, {ulsym::DecreaseSetting6345, 2}, {{ulsym::EarliestDecreaseBasis, 2}, {ulsym::EarliestDecreaseAge, 1}, {ulsym::EarliestDecreaseDuration, 0}}},
      {"switch pattern", {}, {ulsym::SumInsuredKind, 2}, {{ulsym::SumInsuredOption, 2}}},
      {"Shelter Elevra option", {}, {ulsym::NoDecreaseBefore, 2}, {{ulsym::DecreaseLimitChoice, 2}}},
      {"RCA waiver outside the RCA product", {{ulsym::ProductChoice, 1}, {ulsym::ShelterOptionStored, 0}, {ulsym::Value5946, 0}}, {ulsym::SharedOwnership, 1}, {{ulsym::ShelterOptionStored, 0}, {ulsym::Value5946, 0}}},
      {"RCA waiver on the RCA product",
       {{ulsym::ProductChoice, 2}, {ulsym::ShelterOptionStored, 0}, {ulsym::DecreaseLimitChoice, 1}},
       {ulsym::SharedOwnership, 1},
       {{ulsym::ShelterOptionStored, 1}, {ulsym::DecreaseLimitChoice, 2}, {ulsym::Value5946, 998}}},
      {"multiple coverage kind 1", {{ulsym::MultipleCostOfInsurance5041, 1}}, {ulsym::MultipleCostOfInsurance6353, 1}, {{ulsym::CostOfInsuranceValue, 1}, {ulsym::MultipleCostOfInsurance5041, 0}}},
      {"multiple coverage kind 2", {{ulsym::CostOfInsuranceValue, 3}, {ulsym::MultipleCostOfInsurance5041, 1}}, {ulsym::MultipleCostOfInsurance6353, 2}, {{ulsym::CostOfInsuranceValue, 0}, {ulsym::MultipleCostOfInsurance5041, 1}}},
      {"multiple coverage kind 3", {}, {ulsym::MultipleCostOfInsurance6353, 3}, {{ulsym::CostOfInsuranceValue, 3}}},
      {"multiple pay-to by age", {}, {ulsym::MultipleCoverageSwitchMode, 1}, {{ulsym::MultipleCoverageSwitchByAge, 1}, {ulsym::EarliestDecreaseAge, 1}, {ulsym::EarliestDecreaseDuration, 0}}},
      {"multiple pay-to by duration", {}, {ulsym::MultipleCoverageSwitchMode, 2}, {{ulsym::MultipleCoverageSwitchByAge, 2}, {ulsym::EarliestDecreaseAge, 0}, {ulsym::EarliestDecreaseDuration, 1}}},
  };
  // One page serves all the rows, and what a row leaves behind is still there for the next. A new
  // row must therefore set in its before list everything its result depends on.
  Single(45);
  for (const Case& c : cases) {
    for (const Field& f : c.before) page->PokeDouble(f.symbol, f.value);
    page->PokeDouble(c.changed.symbol, c.changed.value);
    Change(c.changed.symbol);
    // A field with the same value in before and after checks that the reaction leaves it alone,
    // such as the coverage choice of 2 that stays when the survivor benefit is switched off.
    for (const Field& f : c.after) EXPECT_DOUBLE_EQ(page->PeekDouble(f.symbol), f.value) << c.what << ": " << f.symbol;
  }
}

TEST_F(Changes, EachCIReturnOfPremiumBoxSetsItsRidersCode) {
  Single(45);
  Section(3);
  // Each pair is the box and then the code field it drives. A ticked box gives 105 and an unticked
  // one 104; testing 1 before 0 makes the code change in both steps.
  const int codes[][2] = {{ulsym::ReturnOfPremiumOnDeathRider6000, ulsym::Rider6002}, {ulsym::ReturnOfPremiumOnDeathRider6658, ulsym::Rider6660}, {ulsym::ReturnOfPremiumOnDeathRider6004, ulsym::Rider6006}, {ulsym::ReturnOfPremiumOnDeathRider6007, ulsym::Rider6009},
                          {ulsym::ReturnOfPremiumOnDeathRider5835, ulsym::Rider5853}, {ulsym::ReturnOfPremiumOnDeathRider6651, ulsym::Rider6653}, {ulsym::ReturnOfPremiumOnDeathRider5837, ulsym::Rider5854}, {ulsym::ReturnOfPremiumOnDeathRider5841, ulsym::Rider5856}};
  for (const auto& [box, code] : codes) {
    Check(box, 1);
    EXPECT_EQ(page->PeekInt(code), 105) << box;
    Check(box, 0);
    EXPECT_EQ(page->PeekInt(code), 104) << box;
  }
}

TEST_F(Changes, TheMultipleCoveragesPayToPairConvertsBothWays) {
  Single(45);
  Section(1);
  page->PokeInt(ulsym::MultipleCoverageSwitchMode, 2);
  // The age is cleared first, so that an old value cannot pass for the converted one. The result
  // is read back and reused below instead of being fixed as a number.
  page->PokeInt(ulsym::SwitchAgeShown, 0);
  page->PokeInt(ulsym::SwitchDurationShown, 10);
  Change(ulsym::SwitchDurationShown);
  const int age = page->PeekInt(ulsym::SwitchAgeShown);
  EXPECT_GT(age, 10);
  // The age mode ignores a duration change, and back from the age the duration comes again.
  page->PokeInt(ulsym::MultipleCoverageSwitchMode, 1);
  // In the age mode the duration of 3 is not converted, so the age stays. Sending the unchanged
  // age afterwards works the duration out again and replaces the 3 with the original 10.
  page->PokeInt(ulsym::SwitchDurationShown, 3);
  Change(ulsym::SwitchDurationShown);
  EXPECT_EQ(page->PeekInt(ulsym::SwitchAgeShown), age);
  page->PokeInt(ulsym::SwitchAgeShown, age);
  Change(ulsym::SwitchAgeShown);
  EXPECT_EQ(page->PeekInt(ulsym::SwitchDurationShown), 10);
}

TEST_F(Changes, TheChildUnitsGiveTheChildRidersAmount) {
  Single(45);
  Section(4);
  doc->PokeInt(ulsym::ChildRiderUnits, 3);
  Change(ulsym::ChildRiderUnits);
  // The expected amount uses the page's own unit amount, so the test follows that value if it
  // changes. No units give an amount of zero, not the last one shown.
  EXPECT_DOUBLE_EQ(page->PeekDouble(ulsym::ChildRiderAmount), 3 * page->m_dChildUnitAmount);
  doc->PokeInt(ulsym::ChildRiderUnits, 0);
  Change(ulsym::ChildRiderUnits);
  EXPECT_DOUBLE_EQ(page->PeekDouble(ulsym::ChildRiderAmount), 0.0);
}

TEST_F(Changes, TheRegularConceptResetsTheProgram) {
  Single(45);
  // A value other than the expected 1, so the result shows that program 0 really reset the
  // reports.
  page->PokeLong(ulsym::ChosenReports, 7);
  page->PokeInt(ulsym::Program, 0);
  Change(ulsym::Program);
  EXPECT_EQ(page->PeekLong(ulsym::ChosenReports), 1);
}

TEST_F(Changes, TheJointCIRidersAmountGoesToEachOfItsParticipants) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  const long b = Add("Bob", "Smith", 0, 1, 0, 47);
  Set(a, ulsym::JointCriticalIllnessRider, 1);
  Set(b, ulsym::JointCriticalIllnessRider, 1);
  Open();
  Edit(a);
  doc->PokeInt(ulsym::Guardona65, 1);
  // With the enhanced box off the amount belongs to the first of the two joint riders, which is
  // the field checked below; with it on, the second rider's amount would be filled.
  doc->PokeInt(ulsym::JointCIEnhanced, 0);
  doc->PokeInt(ulsym::ReturnOfPremiumOnDeath, 1);
  doc->PokeDouble(ulsym::JointCIAmount, 40000);
  Change(ulsym::JointCIAmount);
  for (long id : {a, b}) EXPECT_EQ(Get(id, ulsym::JointCriticalIllnessAmount), 40000) << id;
  // The second amount shows that later changes overwrite what the participants already hold, and
  // not just fill empty records.
  doc->PokeDouble(ulsym::JointCIAmount, 60000);
  Change(ulsym::JointCIAmount);
  for (long id : {a, b}) EXPECT_EQ(Get(id, ulsym::JointCriticalIllnessAmount), 60000) << id;
}

// A rider stored for a participant after the first keeps the page on that participant: the next change is
// stored into it too, and the first participant is left as it was.
TEST_F(Changes, StoringARiderStaysOnTheEditedParticipant) {
  Policy(21);
  const long first = Add("Anne", "Smith", 1, 0, 1, 45);
  const long second = Add("Bob", "Smith", 0, 1, 0, 40);
  doc->PokeDouble(ulsym::SumInsured, 250000);
  doc->PokeInt(ulsym::DeathBenefitOption, 2);
  Open();
  Edit(second);
  Section(2);
  page->PokeDouble(ulsym::Indi4181, 100000);
  page->PokeDouble(ulsym::Indi4182, 100000);
  Check(ulsym::Rider4140);
  // The edited participant is checked after each rider, because a page that had slipped back to
  // Anne would put the second rider into her record.
  EXPECT_EQ(Indiv()->GetId(), second);
  Check(ulsym::Rider4141);
  EXPECT_EQ(Indiv()->GetId(), second);
  EXPECT_EQ(Get(second, ulsym::Rider4140), 1);
  EXPECT_EQ(Get(second, ulsym::Rider4141), 1);
  // The duration follows Bob's own age: 85 - 40 = 45. Anne's age of 45 would have given 40.
  EXPECT_EQ(Get(second, ulsym::Indi4158), 45);
  EXPECT_EQ(Get(first, ulsym::Rider4140), 0);
  EXPECT_EQ(Get(first, ulsym::Rider4141), 0);
}

// The RCA leveraged box renames the base coverage's line and gives the sheet its title again.
TEST_F(Changes, TheRCALeveragedBoxRenamesTheBaseLine) {
  Policy(21);
  doc->PokeInt(ulsym::ProductType, 15);
  Add("Anne", "Smith", 1, 0, 1, 45);
  doc->PokeDouble(ulsym::SumInsured, 250000);
  Open();
  // Reads the list afresh on each call, so it can be used before and after the box changes. It
  // counts the lines that carry the leveraged name.
  auto leveraged = [this] {
    int n = 0;
    for (const auto& line : Lines()) n += line.find("Lumivest-RCA Leveraged") != std::string::npos;
    return n;
  };
  ASSERT_EQ(leveraged(), 0);
  // The title is emptied so that the text found later must have been written by the reaction.
  SetWindowTextA(sheet->HWindow, "");
  SetActiveWindow(sheet->HWindow);
  Check(ulsym::RCALeveraged, 1);
  EXPECT_EQ(leveraged(), 1);
  char title[256] = {};
  GetWindowTextA(sheet->HWindow, title, sizeof title);
  // An rfind from position 0 that returns 0 means the title starts with this prefix; a match
  // further along does not count.
  EXPECT_EQ(std::string(title).rfind("Lumivest-RCA ", 0), 0u) << title;
  EXPECT_NE(std::string(title).find("Creation Date ["), std::string::npos) << title;
  Check(ulsym::RCALeveraged, 0);
  EXPECT_EQ(leveraged(), 0);
}

// The child's CI rider's return of premium on death gives the rider its code (104 without, 105 with), stored
// into the participant.
TEST_F(Changes, TheChildCIRidersReturnOfPremiumGivesItsCode) {
  Policy(21);
  Add("Anne", "Smith", 1, 0, 1, 40);
  const long child = Add("Tom", "Smith", 0, 1, 0, 10);
  doc->PokeDouble(ulsym::SumInsured, 250000);
  doc->PokeInt(ulsym::DeathBenefitOption, 2);
  Open();
  Edit(child);
  Section(4);
  page->PokeDouble(ulsym::GuardonaCIChildAmount, 50000);
  Check(ulsym::GuardonaCIChildRider);
  // The return of premium hangs on this rider, so the test stops here if the rider itself was not
  // stored for the child.
  ASSERT_EQ(Get(child, ulsym::GuardonaCIChildRider), 1);
  Check(ulsym::ItsReturnOfPremiumOnDeath, 1);
  EXPECT_EQ(page->PeekInt(ulsym::GuardonaCIChildRiderReturnOfPremiumCode), 105);
  EXPECT_EQ(Get(child, ulsym::ItsReturnOfPremiumOnDeath), 1);
  EXPECT_EQ(Get(child, ulsym::GuardonaCIChildRiderReturnOfPremiumCode), 105);
  Check(ulsym::ItsReturnOfPremiumOnDeath, 0);
  EXPECT_EQ(Get(child, ulsym::ItsReturnOfPremiumOnDeath), 0);
  EXPECT_EQ(Get(child, ulsym::GuardonaCIChildRiderReturnOfPremiumCode), 104);
}

// The waiver on death and disability (a single-life juvenile proposal's adult owner) is raised to its minimum
// by premium frequency; an amount at the minimum is kept.
TEST_F(Changes, TheDeathAndDisabilityWaiverMinimum) {
  Policy(21);
  Add("Tom", "Smith", 1, 0, 0, 10);
  const long owner = Add("Anne", "Smith", 0, 0, 1, 40);
  doc->PokeDouble(ulsym::SumInsured, 250000);
  doc->PokeInt(ulsym::DeathBenefitOption, 2);
  Open();
  // The waiver belongs to the adult owner and not to the insured child of 10, so the page is put
  // on the owner and the results are read from that record.
  Edit(owner);
  Section(6);
  struct Case {
    int frequency;
    double before, after;
  };
  // Frequency 1 raises 500 to 18000 and frequency 4 raises it to 1500, a twelfth of that. The
  // third row has the same number before and after, so it covers an amount that is kept.
  for (const Case& c : {Case{1, 500, 18000}, Case{4, 500, 1500}, Case{3, ulsym::GoalsScrollBar, ulsym::GoalsScrollBar}}) {
    doc->PokeInt(ulsym::PremiumFrequency, c.frequency);
    page->PokeDouble(ulsym::WaiverAmount2, c.before);
    // The previous pass leaves the box ticked, so it is unticked first and each frequency is
    // tested on a change from off to on.
    Check(ulsym::WaiverOnDeathAndDisability, 0);
    Check(ulsym::WaiverOnDeathAndDisability);
    EXPECT_DOUBLE_EQ(page->PeekDouble(ulsym::WaiverAmount2), c.after) << c.frequency << " " << c.before;
    EXPECT_EQ(Get(owner, ulsym::WaiverOnDeathAndDisability), 1) << c.frequency;
    EXPECT_DOUBLE_EQ(Get(owner, ulsym::WaiverAmount2), c.after) << c.frequency << " " << c.before;
  }
}

// The concept programs: each loads its defaults and opens its dialog (the solve-for dialog for the Account
// Elevra concepts, the loan program's for the investment loan program).
TEST_F(Changes, EachConceptLoadsItsDefaultsAndOpensItsDialog) {
  struct Case {
    int program;
    const char* dialog;
    double premium;
    int goal;
  };
  const Case cases[] = {{1, "UL_DLG_ZIVSOLVEFOR", 100000.0, 7},
                        {2, "UL_DLG_ZIVSOLVEFOR", 10000.0, 6},
                        {4, "UL_DLG_INVESTMENT_LOAN_PROGRAM", 75000.0, 7},
                        {5, "UL_DLG_INVESTMENT_LOAN_PROGRAM", 25000.0, 6}};
  Single(45);
  for (const Case& c : cases) {
    page->PokeLong(ulsym::ChosenReports, 7);
    page->PokeInt(ulsym::Program, c.program);
    std::string shown;
    // The action is registered before the change because the dialog opens inside Change, which has
    // to be answered from within. The comparison with the page's window keeps the action from
    // cancelling the page itself.
    WhenShown([&shown, this] {
      HWND w = GetActiveWindow();
      if (auto* dlg = dynamic_cast<DDialog*>(TWindow::GetWindowPtr(w)); dlg && w != page->HWindow) {
        shown = dlg->GetDialogName();
        SendMessageA(w, WM_COMMAND, IDCANCEL, 0);
      }
    });
    Change(ulsym::Program);
    // Removes an action that found no dialog, so it cannot fire during the next program and hide
    // the failure.
    DropActions();
    EXPECT_EQ(shown, c.dialog) << c.program;
    // The dialog was cancelled, yet the premium and goal are there: the defaults are loaded by the
    // reaction and do not depend on the dialog's answer.
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::PremiumAmount), c.premium) << c.program;
    EXPECT_EQ(doc->PeekInt(ulsym::FirstGoal), c.goal) << c.program;
    if (c.program <= 2) {
      EXPECT_EQ(doc->PeekLong(ulsym::ChosenReports), 1) << c.program;
    } else {
      EXPECT_EQ(doc->PeekInt(ulsym::LoanAmountKind), 2) << c.program;
      EXPECT_EQ(doc->PeekInt(ulsym::NumberOfCapitalRepayments), 0) << c.program;
      // The investment rate is set two points above the loan rate, for example 0.06 gives 0.08.
      // The small tolerance allows for rounding in the addition.
      EXPECT_NEAR(doc->PeekDouble(ulsym::InvestmentRate), doc->PeekDouble(ulsym::LoanInterestRate) + 0.02, 1e-12) << c.program;
    }
  }
}

// The joint CI rider: checked, it opens the list of its participants; unchecked, it leaves every participant;
// its enhanced and return-of-premium boxes move the amount and code between the two joint riders.
TEST_F(Changes, TheJointCIRiderBoxAndItsOptions) {
  const long a = Add("Anne", "Smith", 1, 0, 1, 45);
  const long b = Add("Bob", "Smith", 0, 1, 0, 47);
  Set(a, ulsym::JointCriticalIllnessRider, 1);
  Set(b, ulsym::JointCriticalIllnessRider, 1);
  Open();
  Edit(a);
  Section(3);
  // The amount is entered once, and the cases below run in sequence on it: 40000 moves to the
  // second rider when enhanced is ticked and back to the first when it is unticked.
  doc->PokeDouble(ulsym::JointCIAmount, 40000);
  struct Case {
    int enhanced, rop;
    int held, heldEnhanced;
    double amount, amountEnhanced;
    int code, codeEnhanced;
  };
  // The return-of-premium code 105 follows the rider that is held, while the other rider has 104.
  // In the last case the move back to the first rider takes the 105 along and leaves 104 behind.
  for (const Case& c : {Case{1, 0, 0, 1, 0, 40000, 104, 104}, Case{1, 1, 0, 1, 0, 40000, 104, 105},
                        Case{0, 1, 1, 0, 40000, 0, 105, 104}}) {
    // Poked into the document without a Change, so the rider counts as chosen but its list of
    // participants does not open here.
    doc->PokeInt(ulsym::Guardona65, 1);
    doc->PokeInt(ulsym::JointCIEnhanced, c.enhanced);
    Change(ulsym::JointCIEnhanced);
    doc->PokeInt(ulsym::ReturnOfPremiumOnDeath, c.rop);
    Change(ulsym::ReturnOfPremiumOnDeath);
    for (long id : {a, b}) {
      EXPECT_EQ(Get(id, ulsym::JointCriticalIllnessRider), c.held) << id;
      EXPECT_EQ(Get(id, ulsym::SecondJointCriticalIllnessRider), c.heldEnhanced) << id;
      EXPECT_EQ(Get(id, ulsym::JointCriticalIllnessAmount), c.amount) << id;
      EXPECT_EQ(Get(id, ulsym::SecondJointCriticalIllnessAmount), c.amountEnhanced) << id;
      EXPECT_EQ(Get(id, ulsym::JointCriticalIllnessPlan), c.code) << id;
      EXPECT_EQ(Get(id, ulsym::SecondJointCriticalIllnessPlan), c.codeEnhanced) << id;
    }
  }
  std::string shown;
  WhenShown([&shown, this] {
    HWND w = GetActiveWindow();
    if (auto* dlg = dynamic_cast<DDialog*>(TWindow::GetWindowPtr(w)); dlg && w != page->HWindow) {
      shown = dlg->GetDialogName();
      SendMessageA(w, WM_COMMAND, IDCANCEL, 0);
    }
  });
  Check(ulsym::Guardona65, 1);
  DropActions();
  EXPECT_EQ(shown, "UL_DLG_PARTICIPANTLIST");
  // Unticking clears the rider's return-of-premium box and takes both joint riders, plain and
  // enhanced, from both participants, not just from the edited one.
  Check(ulsym::Guardona65, 0);
  EXPECT_EQ(page->PeekInt(ulsym::ReturnOfPremiumOnDeath), 0);
  for (long id : {a, b}) {
    EXPECT_EQ(Get(id, ulsym::JointCriticalIllnessRider), 0) << id;
    EXPECT_EQ(Get(id, ulsym::SecondJointCriticalIllnessRider), 0) << id;
  }
}

// A page whose adjustments button throws, to see the guard.
class ThrowingPage : public GULCoverageDialogEx {
 public:
  using GULCoverageDialogEx::GULCoverageDialogEx;
  // Throws for the adjustments button alone and passes other controls to the real page. A text
  // gives a standard exception; a null text gives an int, which a handler for std::exception does
  // not catch.
  bool BnClicked(DDialogContext& context) override {
    if (context.GetId() == ulsym::EditSumInsuredAdjustments) {
      if (what) throw std::runtime_error(what);
      throw 42;
    }
    return GULCoverageDialogEx::BnClicked(context);
  }
  // Text of the exception to throw; null selects the int instead.
  const char* what = "grid failed";
};

TEST_F(Changes, TheGuardLogsWhatAReactionThrowsAndThrowsItOn) {
  Policy(21);
  Add("Anne", "Smith", 1, 0, 1, 45);
  ThrowingPage throwing(view, "UL_DLG_COVERAGE");
  DDataManager* holder = nullptr;
  // DeepLookup returns the symbol and sets holder to the data manager that has it. The context
  // needs both, so the test stops if either is null.
  DSym* sym = doc->DeepLookup(ulsym::SumInsuredAdjustments, holder);
  ASSERT_TRUE(sym && holder);
  DContext bound(holder, sym);
  DDialogContext c(&throwing, nullptr, bound, 0);
  doc->PokeInt(ulsym::SumInsuredAdjustments, 1);
  // Setting the adjustments field to 1 leads the page on to its adjustments button, where the
  // exception starts. The guard must log it and let it out with its type unchanged.
  EXPECT_THROW(throwing.ControlChange(c), std::runtime_error);
  EXPECT_NE(Log().find("Caught exception (grid failed)\n"), std::string::npos) << Log();
  EXPECT_NE(Log().find("UlCoveragedgEx"), std::string::npos) << Log();
  throwing.what = nullptr;
  EXPECT_THROW(throwing.ControlChange(c), int);
  EXPECT_NE(Log().find("Caught unknown exception\n"), std::string::npos) << Log();
}


// The editor's rules over the document alone against the page's reactions to the same change: the same fields.
using Fields = std::vector<std::pair<int, double>>;

// One change to compare. The before list has to hold the changed field with its new value too,
// since neither path sets that field separately: both just announce that it changed.
struct EditorCase {
  const char* name;
  Fields before;
  int changed;
  std::vector<int> watched;
  int section = 7;  // the page's section while the field changes
};

// The watched fields whose values differ between the two paths, as "symbol: a b".
std::vector<std::string> Apart(const std::vector<int>& watched, const std::vector<double>& a,
                               const std::vector<double>& b) {
  // The three lists run in parallel, with one value in a and b for each watched symbol. The
  // comparison is exact, as both paths should arrive at the same number.
  std::vector<std::string> out;
  for (size_t i = 0; i < watched.size(); ++i)
    if (a[i] != b[i])
      out.push_back(std::to_string(watched[i]) + ": " + std::to_string(a[i]) + " " + std::to_string(b[i]));
  return out;
}

class EditorAndPage : public Changes {
 protected:
  void Put(int symbol, double value) {
    DContext c(doc, symbol);
    // A failed assertion leaves Put but not its caller: the test is marked as failed and names the
    // symbol, while the remaining fields are still set.
    ASSERT_TRUE(c.Valid()) << symbol;
    c.PokeDouble(value);
  }
  std::vector<double> Values(const std::vector<int>& watched) {
    std::vector<double> v;
    for (int s : watched) v.push_back(doc->PeekDouble(s));
    return v;
  }
  void Restore(const std::vector<int>& watched, const std::vector<double>& values) {
    for (size_t i = 0; i < watched.size(); ++i) Put(watched[i], values[i]);
  }
  // The watched fields after the change by the editor alone, and after the page's reaction, from one state.
  std::pair<std::vector<double>, std::vector<double>> BothWays(const EditorCase& c) {
    // The section changes before the start values are taken, so effects of entering it belong to
    // the common starting state and not to either path.
    Section(c.section);
    const std::vector<double> start = Values(c.watched);
    for (const auto& [symbol, value] : c.before) Put(symbol, value);
    GULCoverageEditor(*doc).Change(c.changed);
    // The validator's availability of the watched fields, as the page asks it of its controls after a change (a
    // rule may reset the field it hides).
    for (int s : c.watched) {
      DContext field(&view->GetULValidator(), s);
      view->GetULValidator().AvailabilityTest(field);
      view->GetULValidator().IsTypecodeValid(field, field.PeekInt());
    }
    const std::vector<double> editor = Values(c.watched);
    // Puts the watched fields back so the page starts where the editor did. Fields that are not
    // watched keep what the editor's path left in them, so a case should watch each field that its
    // rule reads back and changes.
    Restore(c.watched, start);
    for (const auto& [symbol, value] : c.before) page->PokeDouble(symbol, value);
    Change(c.changed);
    // Read from the document, as for the editor, so a value that the page merely displays without
    // storing counts as a difference.
    const std::vector<double> dialog = Values(c.watched);
    Restore(c.watched, start);
    return {editor, dialog};
  }
};

TEST_F(EditorAndPage, TheEditorWithoutADialogGetsWhatThePageGets) {
  Single(45);
  // A wide list shared by the death benefit, paid-up and sum-insured rows, so that a side effect
  // which just one of the two paths has on another of these fields shows up too.
  const std::vector<int> coverage = {
      ulsym::PaidUpOnFirstDeath, ulsym::Percentage4945,      ulsym::CostOfInsuranceType,
      ulsym::SwitchToLevel,      ulsym::ShelterOptionStored, ulsym::AutomaticIncreases,
      ulsym::SharedOwnership,    ulsym::MultipleLumivest,    ulsym::FirstGoal,
      ulsym::SecondGoal,         ulsym::SumInsuredOption,    ulsym::SumInsuredUnchangedSinceTheLastCheck};
  const EditorCase cases[] = {
      {"level death benefit",
       {{ulsym::CostOfInsuranceType, 1},
        {ulsym::PaidUpOnFirstDeath, 1},
        {ulsym::MultipleLumivest, 1},
        {ulsym::DeathBenefitOption, 1}},
       ulsym::DeathBenefitOption,
       coverage},
      {"another death benefit",
       {{ulsym::FirstGoal, 4}, {ulsym::CostOfInsuranceType, 1}, {ulsym::DeathBenefitOption, 3}},
       ulsym::DeathBenefitOption,
       coverage},
      {"paid-up",
       {{ulsym::Percentage4945, 20}, {ulsym::SwitchToLevel, 1}, {ulsym::PaidUpOnFirstDeath, 1}},
       ulsym::PaidUpOnFirstDeath,
       coverage},
      {"sum-insured option", {{ulsym::SumInsuredKind, 1}}, ulsym::SumInsuredKind, coverage},
      {"no-decrease duration",
       {{ulsym::DecreaseValue, 12}},
       ulsym::DecreaseValue,
       {ulsym::DecreaseSetting5056, ulsym::DecreaseValue}},
      {"no-decrease age",
       {{ulsym::DecreaseSetting5056, 60}},
       ulsym::DecreaseSetting5056,
       {ulsym::DecreaseSetting5056, ulsym::DecreaseValue}},
      {"no decrease by age",
       {{ulsym::DecreaseSetting6345, 1}},
       ulsym::DecreaseSetting6345,
       {ulsym::EarliestDecreaseBasis, ulsym::EarliestDecreaseAge, ulsym::EarliestDecreaseDuration,
        ulsym::DecreaseSetting5056, ulsym::DecreaseValue}},
      {"multiple coverage switch",
       {{ulsym::MultipleCoverageSwitchMode, 2}},
       ulsym::MultipleCoverageSwitchMode,
       {ulsym::MultipleCoverageSwitchByAge, ulsym::EarliestDecreaseAge, ulsym::EarliestDecreaseDuration}},
      {"return of premium",
       {{ulsym::Rider6000, 1}, {ulsym::CriticalIllnessAmount6001, 50000}, {ulsym::ReturnOfPremiumOnDeathRider6000, 1}},
       ulsym::ReturnOfPremiumOnDeathRider6000,
       {ulsym::Rider6002},
       3},
      {"term rider", {{ulsym::Indi4181, 100000}, {ulsym::Rider4140, 1}}, ulsym::Rider4140, {ulsym::Indi4157}},
      {"child units", {{ulsym::ChildRiderUnits, 2}}, ulsym::ChildRiderUnits, {ulsym::ChildRiderAmount}},
      {"a waiver's minimum",
       {{ulsym::PremiumFrequency, 2}, {ulsym::WaiverAmount1, 400}, {ulsym::EnhancedWaiver, 1}},
       ulsym::EnhancedWaiver,
       {ulsym::WaiverAmount1}},
      {"multiple Lumivest",
       {{ulsym::PaidUpOnFirstDeath, 1}, {ulsym::MultipleLumivest, 1}},
       ulsym::MultipleLumivest,
       {ulsym::PaidUpOnFirstDeath}},
      {"a multiple coverage's first amount",
       {{ulsym::CostOfInsuranceAmount, 0}, {ulsym::MultipleCoverage, 1}},
       ulsym::MultipleCoverage,
       {ulsym::CostOfInsuranceAmount}},
  };
  for (const EditorCase& c : cases) {
    const auto [editor, dialog] = BothWays(c);
    // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
    // fields that differ with both of their values.
    EXPECT_EQ(Apart(c.watched, editor, dialog), std::vector<std::string>{}) << c.name;
  }
}

// Guards the comparison itself: the two paths agree at first, then 1 is added to the page's value
// and exactly one difference must be reported. A comparison that found nothing would fail here.
TEST_F(EditorAndPage, TheComparisonFindsADoctoredPage) {
  Single(45);
  const EditorCase c{
      "no-decrease duration", {{ulsym::DecreaseValue, 12}}, ulsym::DecreaseValue, {ulsym::DecreaseSetting5056}};
  auto [editor, dialog] = BothWays(c);
  ASSERT_EQ(Apart(c.watched, editor, dialog), std::vector<std::string>{});
  dialog[0] += 1;
  EXPECT_EQ(Apart(c.watched, editor, dialog).size(), 1u);
}

}  // namespace
