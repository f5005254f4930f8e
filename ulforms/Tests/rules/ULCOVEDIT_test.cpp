// The coverage editor over a proposal without a window: what a change of one coverage field does to the others,
// the waivers' minimums, the large amount at risk and the closing refusals.
#include <utility>
#include <vector>

#include "GULCoverageEditor.h"
#include "ULDOCUM.h"
#include "sharedforms/CProductValidation.h"
#include "ValidFixture.h"
#include "allsym.h"
#include "ulsym.h"

namespace {

using Fields = std::vector<std::pair<int, double>>;

// Every test starts from a single-life proposal with one base insured aged 40. Put and Peek work
// on a proposal field by symbol, Set and Get on one participant by id, so a rule that writes to a
// participant has to be checked with the second pair.
class CoverageEditor : public ULValid {
 protected:
  void SetUp() override {
    ULValid::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the lines below would run on a fixture that was not built.
    if (HasFatalFailure()) return;
    doc_->PokeInt(ulsym::ProductCode, 21);
    doc_->SetLivesKind(1);
    // The three flags are base insured, other insured and owner, followed by the age. The id is
    // kept because later tests add more participants and still need this one.
    base_ = Add(1, 0, 1, 40);
    Set(base_, ulsym::Age, 40);  // its stored age
    // The age is written to the participant and to the edited record alike. The expected durations
    // and ages below are worked out from 40, so changing one of the two alone would upset them.
    rec_->PokeInt(ulsym::Age, 40);  // the participant being edited
  }
  // Writes the values in list order and runs no editor rule; a test has to call the editor itself
  // afterwards.
  void PutAll(const Fields& fields) {
    for (const auto& [symbol, value] : fields) Put(symbol, value);
  }
  // The fields that differ from the expected values, as "symbol=value".
  std::vector<std::string> Differing(const Fields& expected) {
    std::vector<std::string> out;
    // Values are compared exactly, and the string carries the value found, not the one expected.
    // An empty result means that every listed field matches; fields not listed are not looked at.
    for (const auto& [symbol, value] : expected)
      if (Peek(symbol) != value) out.push_back(std::to_string(symbol) + "=" + std::to_string(Peek(symbol)));
    return out;
  }
  // Id of the base insured that SetUp adds.
  long base_ = 0;
};

// One run of a rule: the fields in before are written, changed is the symbol handed to Change, and
// after lists the fields to check. A side effect on a field missing from after goes unnoticed.
struct ChangeCase {
  const char* name;
  Fields before;
  int changed;
  Fields after;
};

// The cases run on one proposal without a reset, so what one leaves behind is still there for the
// next. A case must therefore put every field its rule reads, and a new case in the middle can
// affect those after it.
TEST_F(CoverageEditor, AChangeOfOneFieldSetsTheOthers) {
  // With an insured of 40, a duration of 10 gives age 50, and 100 gives age 100, not 140.
  // Backwards, age 45 gives 5 years, while age 41 would give 1 and is raised to 2. A rider to 85
  // runs 85 - 40 = 45 years, one to 75 runs 35. At premium frequency 2 the first waiver is raised
  // from 500 to 900 but stays at 1000; at frequency 4 the second goes from 100 to 1500.
  const ChangeCase cases[] = {
      {"level death benefit clears its options",
       {{ulsym::CostOfInsuranceType, 1},
        {ulsym::SwitchToLevel, 1},
        {ulsym::PaidUpOnFirstDeath, 1},
        {ulsym::ShelterOptionStored, 1},
        {ulsym::AutomaticIncreases, 1},
        {ulsym::SharedOwnership, 1},
        {ulsym::MultipleLumivest, 1},
        {ulsym::DeathBenefitOption, 1}},
       ulsym::DeathBenefitOption,
       {{ulsym::CostOfInsuranceType, 0},
        {ulsym::SwitchToLevel, 0},
        {ulsym::PaidUpOnFirstDeath, 0},
        {ulsym::ShelterOptionStored, 0},
        {ulsym::AutomaticIncreases, 0},
        {ulsym::SharedOwnership, 0},
        {ulsym::MultipleLumivest, 0}}},
      {"another death benefit moves the goals off 4",
       {{ulsym::FirstGoal, 4},
        {ulsym::SecondGoal, 3},
        {ulsym::CostOfInsuranceType, 1},
        {ulsym::PaidUpOnFirstDeath, 1},
        {ulsym::MultipleLumivest, 1},
        {ulsym::DeathBenefitOption, 3}},
       ulsym::DeathBenefitOption,
       {{ulsym::FirstGoal, 5},
        {ulsym::SecondGoal, 3},
        {ulsym::CostOfInsuranceType, 0},
        {ulsym::PaidUpOnFirstDeath, 0},
        {ulsym::MultipleLumivest, 0}}},
      {"paid-up takes a level cost to 100",
       {{ulsym::Percentage4945, 20},
        {ulsym::CostOfInsuranceType, 0},
        {ulsym::SwitchToLevel, 1},
        {ulsym::AutomaticIncreases, 1},
        {ulsym::MultipleLumivest, 1},
        {ulsym::PaidUpOnFirstDeath, 1}},
       ulsym::PaidUpOnFirstDeath,
       {{ulsym::Percentage4945, 100},
        {ulsym::CostOfInsuranceType, 1},
        {ulsym::SwitchToLevel, 0},
        {ulsym::AutomaticIncreases, 0},
        {ulsym::MultipleLumivest, 0}}},
      {"a no-decrease duration gives its age",
       {{ulsym::DecreaseValue, 10}},
       ulsym::DecreaseValue,
       {{ulsym::DecreaseSetting5056, 50}}},
      {"a no-decrease duration of 100",
       {{ulsym::DecreaseValue, 100}},
       ulsym::DecreaseValue,
       {{ulsym::DecreaseSetting5056, 100}}},
      {"a no-decrease age gives its duration",
       {{ulsym::DecreaseSetting5056, 45}},
       ulsym::DecreaseSetting5056,
       {{ulsym::DecreaseValue, 5}}},
      {"a no-decrease age next year is two years",
       {{ulsym::DecreaseSetting5056, 41}},
       ulsym::DecreaseSetting5056,
       {{ulsym::DecreaseValue, 2}}},
      {"no decrease by age",
       {{ulsym::DecreaseSetting6345, 1}},
       ulsym::DecreaseSetting6345,
       {{ulsym::EarliestDecreaseBasis, 1}, {ulsym::EarliestDecreaseAge, 1}, {ulsym::EarliestDecreaseDuration, 0}}},
      {"no decrease by duration",
       {{ulsym::DecreaseSetting6345, 2}},
       ulsym::DecreaseSetting6345,
       {{ulsym::EarliestDecreaseBasis, 2}, {ulsym::EarliestDecreaseAge, 1}, {ulsym::EarliestDecreaseDuration, 0}}},
      {"the page's sum-insured option",
       {{ulsym::SumInsuredKind, 2}},
       ulsym::SumInsuredKind,
       {{ulsym::SumInsuredOption, 2}}},
      {"a multi-life count",
       {{ulsym::SurvivorsInsuranceBenefitOption, 3}},
       ulsym::SurvivorsInsuranceBenefitOption,
       {{ulsym::MultiLifeCoverageOption, 1}, {ulsym::MultiLifeCoverageChoice, 3}}},
      {"the multiple coverage's switch by duration",
       {{ulsym::MultipleCoverageSwitchMode, 2}},
       ulsym::MultipleCoverageSwitchMode,
       {{ulsym::MultipleCoverageSwitchByAge, 2},
        {ulsym::EarliestDecreaseAge, 0},
        {ulsym::EarliestDecreaseDuration, 1}}},
      {"the multiple coverage's switch by age",
       {{ulsym::MultipleCoverageSwitchMode, 1}},
       ulsym::MultipleCoverageSwitchMode,
       {{ulsym::MultipleCoverageSwitchByAge, 1},
        {ulsym::EarliestDecreaseAge, 1},
        {ulsym::EarliestDecreaseDuration, 0}}},
      {"a return of premium",
       {{ulsym::ReturnOfPremiumOnDeathRider6000, 1}},
       ulsym::ReturnOfPremiumOnDeathRider6000,
       {{ulsym::Rider6002, 105}}},
      {"no return of premium",
       {{ulsym::ReturnOfPremiumOnDeathRider5841, 0}},
       ulsym::ReturnOfPremiumOnDeathRider5841,
       {{ulsym::Rider5856, 104}}},
      {"a term rider runs to 85", {{ulsym::Indi4157, 0}}, ulsym::Rider4140, {{ulsym::Indi4157, 45}}},
      {"a critical-illness rider runs to 75", {{ulsym::Ci5904, 0}}, ulsym::Rider5835, {{ulsym::Ci5904, 35}}},
      {"child units",
       {{ulsym::ChildRiderUnits, 3}},
       ulsym::ChildRiderUnits,
       {{ulsym::ChildRiderAmount, 3 * GULCoverageEditor::kChildUnitAmount}}},
      {"a waiver below its minimum",
       {{ulsym::PremiumFrequency, 2}, {ulsym::WaiverAmount1, 500}},
       ulsym::EnhancedWaiver,
       {{ulsym::WaiverAmount1, 900}}},
      {"a waiver above its minimum",
       {{ulsym::PremiumFrequency, 2}, {ulsym::WaiverAmount1, 1000}},
       ulsym::EnhancedWaiver,
       {{ulsym::WaiverAmount1, 1000}}},
      {"the death-and-disability waiver",
       {{ulsym::PremiumFrequency, 4}, {ulsym::WaiverAmount2, 100}},
       ulsym::WaiverOnDeathAndDisability,
       {{ulsym::WaiverAmount2, 1500}}},
      {"multiple Lumivest takes paid-up on first death away",
       {{ulsym::PaidUpOnFirstDeath, 1}, {ulsym::MultipleLumivest, 1}},
       ulsym::MultipleLumivest,
       {{ulsym::PaidUpOnFirstDeath, 0}}},
      {"without multiple Lumivest paid-up stays",
       {{ulsym::PaidUpOnFirstDeath, 1}, {ulsym::MultipleLumivest, 0}},
       ulsym::MultipleLumivest,
       {{ulsym::PaidUpOnFirstDeath, 1}}},
      {"a multiple coverage starts at 100,000",
       {{ulsym::CostOfInsuranceAmount, 0}, {ulsym::MultipleCoverage, 1}},
       ulsym::MultipleCoverage,
       {{ulsym::CostOfInsuranceAmount, 100000}}},
      {"a multiple coverage keeps its amount",
       {{ulsym::CostOfInsuranceAmount, 250000}, {ulsym::MultipleCoverage, 1}},
       ulsym::MultipleCoverage,
       {{ulsym::CostOfInsuranceAmount, 250000}}},
  };
  for (const ChangeCase& c : cases) {
    PutAll(c.before);
    // A new editor is made for each case, so nothing can carry over inside the editor; only the
    // document keeps its state.
    GULCoverageEditor(*doc_).Change(c.changed);
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // fields that are wrong and their values.
    EXPECT_EQ(Differing(c.after), std::vector<std::string>{}) << c.name;
  }
}

// The rule for this rider has to reach the record being edited as well as the field that Peek
// reads. Both get 75 - 40 = 35.
TEST_F(CoverageEditor, TheCriticalIllnessYearsGoIntoTheEditedRecord) {
  // Starting from 0 makes sure that the 35 comes from the rule.
  Put(ulsym::Ci6003, 0);
  GULCoverageEditor(*doc_).Change(ulsym::Rider6000);
  EXPECT_EQ(rec_->PeekInt(ulsym::Ci6003), 35);
  EXPECT_EQ(Peek(ulsym::Ci6003), 35);
}

// With sum-insured option 2 the switch just set to 1 goes back to 0 and one message is left; with
// option 1 it stays at 1 and nothing is said.
TEST_F(CoverageEditor, ShelterElevraWithASolvedSumInsuredIsRefusedWithAMessage) {
  struct Case {
    int sumOption;
    int shelter;
    size_t messages;
  };
  for (const Case& c : {Case{2, 0, 1}, Case{1, 1, 0}}) {
    Put(ulsym::SumInsuredOption, c.sumOption);
    Put(ulsym::AutomaticIncreases, 1);
    // The test makes the fields object itself because the editor leaves its messages there, and
    // they must be readable after the temporary editor is gone. A new object for each case starts
    // the count at zero.
    GULCoverageFields fields(*doc_);
    GULCoverageEditor(fields).Change(ulsym::AutomaticIncreases);
    EXPECT_EQ(Peek(ulsym::AutomaticIncreases), c.shelter) << c.sumOption;
    EXPECT_EQ(fields.Said().size(), c.messages) << c.sumOption;
    if (c.messages) {
      // The text is fetched from the validator by its number, so a change of wording does not
      // break the test.
      EXPECT_EQ(fields.Said()[0], v_->MessageText(5535));
    }
  }
}

// The first name stands for a symbol that no rule handles. The three watched fields are ones that
// other symbols' rules write, so a rule run by mistake would be likely to show here.
TEST_F(CoverageEditor, AFieldWithoutARuleChangesNothing) {
  PutAll({{ulsym::Indi4157, 7}, {ulsym::DecreaseSetting5056, 60}, {ulsym::SumInsuredOption, 1}});
  GULCoverageEditor(*doc_).Change(ulsym::FirstName);
  EXPECT_EQ(Differing({{ulsym::Indi4157, 7}, {ulsym::DecreaseSetting5056, 60}, {ulsym::SumInsuredOption, 1}}),
            std::vector<std::string>{});
  // PageChange reports by its result whether it had something to do for the symbol; here it
  // answers false.
  EXPECT_FALSE(GULCoverageEditor(*doc_).PageChange(ulsym::FirstName));
}

// Tests the helper, not the editor: if Differing came back empty whatever the values, the table of
// changes above would pass without proving anything.
TEST_F(CoverageEditor, TheCheckFindsADoctoredField) {
  Put(ulsym::DecreaseValue, 10);
  GULCoverageEditor(*doc_).Change(ulsym::DecreaseValue);
  Put(ulsym::DecreaseSetting5056, 51);  // not what the rule gives
  // The text begins with the symbol's number, 5056, and std::to_string writes a double with six
  // decimals, hence 51.000000.
  EXPECT_EQ(Differing({{ulsym::DecreaseSetting5056, 50}}), std::vector<std::string>{"5056=51.000000"});
}

// The two conversions must be each other's inverse for choices 1 to 7. Outside the table both
// answer 0, as for choice 8 and for type 12.
TEST_F(CoverageEditor, ProductChoicesAndTypes) {
  // The round trip alone would pass with any one-to-one table, so the line after the loop pins one
  // real pair, choice 2 and type 15.
  for (int choice = 1; choice <= 7; ++choice)
    EXPECT_EQ(GULCoverageEditor::ChoiceOfType(GULCoverageEditor::TypeOfChoice(choice)), choice);
  EXPECT_EQ(GULCoverageEditor::TypeOfChoice(2), 15);
  EXPECT_EQ(GULCoverageEditor::TypeOfChoice(8), 0);
  EXPECT_EQ(GULCoverageEditor::ChoiceOfType(12), 0);
}

// Lives types 1, 2 and 3 give product codes 21, 23 and 22; the codes do not follow the order of
// the types.
TEST_F(CoverageEditor, TheLivesTypeSetsTheProductCodeAndPaidUp) {
  // The preference is switched on for all three types, yet only type 3 takes paid-up from it;
  // types 1 and 2 must end at 0 in spite of it.
  doc_->SetPreference(allsym::COIPaidUpOnFirstDeathDefault, 1);
  struct Case {
    int type, code, paidUp;
  };
  for (const Case& c : {Case{1, 21, 0}, Case{2, 23, 0}, Case{3, 22, 1}}) {
    // The field starts at the opposite of the expected answer, so a change that leaves it alone
    // fails: for type 3 it starts at 0 and must become 1.
    Put(ulsym::PaidUpOnFirstDeath, 1 - c.paidUp);
    Put(ulsym::LivesType, c.type);
    GULCoverageEditor(*doc_).LivesTypeChange();
    EXPECT_EQ(Differing({{ulsym::ProductCode, c.code}, {ulsym::PaidUpOnFirstDeath, c.paidUp}}),
              std::vector<std::string>{})
        << c.type;
  }
}

TEST_F(CoverageEditor, TheSwitchStartsAgainAtTheSecondYear) {
  // Both values differ from the expected ones, so the reset has to write the duration and the age,
  // not just one of them.
  PutAll({{ulsym::SwitchDuration, 9}, {ulsym::SwitchAge, 70}});
  GULCoverageEditor(*doc_).SwitchReset();
  // The base insured is 40: the second policy year is at 41.
  EXPECT_EQ(Differing({{ulsym::SwitchDuration, 2}, {ulsym::SwitchAge, 41}}), std::vector<std::string>{});
}

TEST_F(CoverageEditor, AProductChoiceSetsItsReportsAndSection) {
  struct Case {
    const char* name;
    int choice;
    Fields before, after;
  };
  // Choice 1 replaces premium option 9 by 2 but leaves 3 as it is, so the option is corrected only
  // where needed. Choices 1 and 2 also set the reports and the section, and each clears a field of
  // its own; choice 5 touches neither reports nor section.
  const Case cases[] = {
      {"choice 1",
       1,
       {{ulsym::SharedOwnership, 1}, {ulsym::PremiumOption, 9}, {ulsym::CoverageSection, 1}},
       {{ulsym::ChosenReports, 1}, {ulsym::CoverageSection, 7}, {ulsym::SharedOwnership, 0}, {ulsym::PremiumOption, 2}}},
      {"choice 1 keeps another premium option", 1, {{ulsym::PremiumOption, 3}}, {{ulsym::PremiumOption, 3}}},
      {"choice 2",
       2,
       {{ulsym::IncomeOption, 1}, {ulsym::ClientVuvedezavidu, 0}},
       {{ulsym::ChosenReports, 284}, {ulsym::CoverageSection, 8}, {ulsym::IncomeOption, 0},
        {ulsym::ClientVuvedezavidu, 3}}},
      {"another choice leaves them",
       5,
       {{ulsym::ChosenReports, 7}, {ulsym::CoverageSection, 2}},
       {{ulsym::ChosenReports, 7}, {ulsym::CoverageSection, 2}}},
  };
  for (const Case& c : cases) {
    PutAll(c.before);
    GULCoverageEditor(*doc_).ProductChosen(c.choice);
    EXPECT_EQ(Differing(c.after), std::vector<std::string>{}) << c.name;
  }
  // SectionOfChoice reads the stored product choice, where ProductChosen above is given it as an
  // argument. Choices 1 and 2 lead to sections 7 and 8, the same as there.
  for (const auto& [choice, section] : {std::pair{1, 7}, std::pair{2, 8}, std::pair{4, 3}}) {
    // Put back to 3 each time, since the round before has moved it. For choice 4 the expected
    // section is this same 3.
    Put(ulsym::CoverageSection, 3);
    Put(ulsym::ProductChoice, choice);
    GULCoverageEditor(*doc_).SectionOfChoice();
    EXPECT_EQ(Peek(ulsym::CoverageSection), section) << choice;
  }
}

// The default may not overwrite an amount once a base insured exists, so the same call is made
// twice, with and without one.
TEST_F(CoverageEditor, TheDefaultSumInsuredOnlyWithoutABaseInsured) {
  Put(ulsym::SumInsured, 123456);
  GULCoverageEditor(*doc_).DefaultSumInsured(1);
  EXPECT_EQ(Peek(ulsym::SumInsured), 123456) << "the base insured is established";
  // Emptying the participants removes the base insured, which is the one condition that changes
  // between the two calls.
  p_->Zap();
  GULCoverageEditor(*doc_).DefaultSumInsured(1);
  EXPECT_EQ(Peek(ulsym::SumInsured), CProductValidation::getDefaultSumInsured(1));
  // Guards the line above: if the default happened to be 123456, that line would pass without
  // anything being written.
  EXPECT_NE(Peek(ulsym::SumInsured), 123456);
}

// ConceptChange does two things at once: it returns the page's next step and it may set the chosen
// reports back to 1.
TEST_F(CoverageEditor, AConceptSaysWhatThePageDoesNext) {
  using Next = GULCoverageEditor::ConceptNext;
  struct Case {
    int program;
    Next next;
    double reports;
  };
  // Programs 0 to 3 set the reports to 1, while 4, 5 and 6 leave the 9. The next step is a
  // separate matter: 3 and 6 both ask for nothing, but only 3 resets the reports.
  for (const Case& c : {Case{0, Next::Nothing, 1}, Case{3, Next::Nothing, 1}, Case{1, Next::EditConcept, 1},
                        Case{2, Next::EditConcept, 1}, Case{4, Next::EditConceptThenReports, 9},
                        Case{5, Next::EditConceptThenReports, 9}, Case{6, Next::Nothing, 9}}) {
    // The reports start from 9 every time, so a kept value can be told from a reset one.
    Put(ulsym::ChosenReports, 9);
    Put(ulsym::Program, c.program);
    EXPECT_EQ(GULCoverageEditor(*doc_).ConceptChange(), c.next) << c.program;
    EXPECT_EQ(Peek(ulsym::ChosenReports), c.reports) << c.program;
  }
}

// Each choice has its own list of riders it takes away, and choice 1 takes none. The case loop
// checks the base insured; the second insured matters for choice 4 at the end.
TEST_F(CoverageEditor, AProductChoiceTakesTheRidersItDoesNotAllow) {
  const long other = Add(0, 1, 0, 30);
  struct Case {
    int choice;
    std::vector<int> kept, taken;  // of the base insured
  };
  const int riders[] = {ulsym::Rider4140, ulsym::Rider6000, ulsym::WaiverOfOwnCosts, ulsym::AccidentalDeathBenefit};
  const Case cases[] = {
      {2, {ulsym::AccidentalDeathBenefit}, {ulsym::Rider4140, ulsym::Rider6000, ulsym::WaiverOfOwnCosts}},
      {3, {ulsym::Rider4140, ulsym::Rider6000, ulsym::AccidentalDeathBenefit}, {ulsym::WaiverOfOwnCosts}},
      {6, {ulsym::Rider6000}, {ulsym::Rider4140, ulsym::WaiverOfOwnCosts, ulsym::AccidentalDeathBenefit}},
      {1, {ulsym::Rider4140, ulsym::Rider6000, ulsym::WaiverOfOwnCosts, ulsym::AccidentalDeathBenefit}, {}},
  };
  for (const Case& c : cases) {
    // The riders are set again on both insureds before each case, because the case before has
    // cleared some of them.
    for (int r : riders) {
      Set(base_, r, 1);
      Set(other, r, 1);
    }
    Set(other, ulsym::MultipleCoverage, 1);
    GULCoverageEditor(*doc_).RemoveRidersOfChoice(c.choice);
    for (int r : c.kept) EXPECT_EQ(Get(base_, r), 1) << "choice " << c.choice << " keeps " << r;
    for (int r : c.taken) EXPECT_EQ(Get(base_, r), 0) << "choice " << c.choice << " takes " << r;
  }
  // Choice 4 also takes the benefits of another insured with a multiple coverage.
  Set(other, ulsym::AccidentalDeathBenefit, 1);
  // The last case was choice 1, which takes nothing, so the base insured still has its accidental
  // death benefit here. The other insured loses the benefit and the base insured keeps it.
  GULCoverageEditor(*doc_).RemoveRidersOfChoice(4);
  EXPECT_EQ(Get(other, ulsym::AccidentalDeathBenefit), 0);
  EXPECT_EQ(Get(base_, ulsym::AccidentalDeathBenefit), 1);
}

// The steps build on each other: the default marking comes first, then the refusals, then an
// accepted choice, and the unmarking starts from what that choice left.
TEST_F(CoverageEditor, TheBaseInsuredsAPolicyTypeAllows) {
  // The order of adding matters. The default marking goes through 40, 85, 30 and 50, passes over
  // the 85 and has its two at 30, so the insured of 50 is never needed although the age fits.
  const long old = Add(0, 1, 0, 85);
  const long young = Add(0, 1, 0, 30);
  const long third = Add(0, 1, 0, 50);
  const long owner = Add(0, 0, 1, 60);  // not insured
  for (const auto& [id, age] : {std::pair{old, 85}, std::pair{young, 30}, std::pair{third, 50}, std::pair{owner, 60}})
    Set(id, ulsym::Age, age);
  Put(ulsym::LivesType, 3);  // joint: two of 18 to 80
  // The result holds the ids of the insureds that were marked, in the order of the participants.
  EXPECT_EQ(GULCoverageEditor(*doc_).MarkDefaultBaseInsureds(), (std::vector<int>{static_cast<int>(base_),
                                                                                  static_cast<int>(young)}));
  EXPECT_EQ(Get(old, ulsym::BaseInsured), 0) << "over 80: left as it was";
  EXPECT_EQ(Get(third, ulsym::BaseInsured), 0);
  EXPECT_EQ(Get(third, ulsym::OtherInsured), 1);
  EXPECT_EQ(Get(owner, ulsym::BaseInsured), 0);
  EXPECT_EQ(Get(owner, ulsym::OtherInsured), 0) << "an owner only stays so";

  struct Refused {
    int type;
    std::vector<int> chosen;
    int text;
  };
  // Joint lives need exactly two. One chosen insured is refused with text 4725 and three with
  // 6514, both under caption 1250.
  for (const Refused& r : {Refused{3, {static_cast<int>(base_)}, 4725},
                           Refused{3, {static_cast<int>(base_), static_cast<int>(young), static_cast<int>(third)}, 6514}}) {
    Put(ulsym::LivesType, r.type);
    const GULCoverageEditor::Refusal refusal = GULCoverageEditor(*doc_).MarkChosenBaseInsureds(r.chosen);
    EXPECT_EQ(refusal.text, r.text);
    EXPECT_EQ(refusal.caption, 1250);
  }
  // A refusal converts to bool, and false means that the choice was accepted. The lives type is
  // still 3 from the loop above, so two insureds are right.
  EXPECT_FALSE(GULCoverageEditor(*doc_).MarkChosenBaseInsureds({static_cast<int>(young), static_cast<int>(third)}));
  // A new choice replaces the earlier marking: the former base insured is not dropped from the
  // policy but becomes an other insured.
  EXPECT_EQ(Get(base_, ulsym::BaseInsured), 0);
  EXPECT_EQ(Get(base_, ulsym::OtherInsured), 1);
  EXPECT_EQ(Get(third, ulsym::BaseInsured), 1);

  // Unmarking moves the base insureds to other insureds in the same way, so nobody loses their
  // place as an insured.
  GULCoverageEditor(*doc_).UnmarkBaseInsureds();
  for (long id : {young, third}) {
    EXPECT_EQ(Get(id, ulsym::BaseInsured), 0) << id;
    EXPECT_EQ(Get(id, ulsym::OtherInsured), 1) << id;
  }
}

// Besides clearing the rider, the multiple coverage and paid-up on first death, the call sets the
// tax rate to 0.5.
TEST_F(CoverageEditor, TheRCAProductKeepsOnlyTheBaseCoverage) {
  Set(base_, ulsym::Rider4140, 1);
  Set(base_, ulsym::MultipleCoverage, 1);
  // A rate other than 0.5, so that the check below proves it was written.
  Set(base_, ulsym::MarginalTaxRate_4168, 0.3);
  Put(ulsym::PaidUpOnFirstDeath, 1);
  GULCoverageEditor(*doc_).RemoveOtherCoverages();
  EXPECT_EQ(Get(base_, ulsym::Rider4140), 0);
  EXPECT_EQ(Get(base_, ulsym::MultipleCoverage), 0);
  EXPECT_DOUBLE_EQ(Get(base_, ulsym::MarginalTaxRate_4168), 0.5);
  EXPECT_EQ(Peek(ulsym::PaidUpOnFirstDeath), 0);
}

TEST_F(CoverageEditor, TheLargeAmountAtRisk) {
  struct Case {
    double base, term;
    int solve;
    bool large;
  };
  // The term rider counts together with the base amount: 3,000,000 + 2,500,000 = 5,500,000 is
  // large, 3,000,000 + 1,000,000 = 4,000,000 is not. With sum-insured option 1 even 6,000,000 does
  // not count as large.
  for (const Case& c : {Case{6000000, 0, 0, true}, Case{3000000, 2500000, 0, true}, Case{3000000, 1000000, 0, false},
                        Case{6000000, 0, 1, false}}) {
    Put(ulsym::SumInsured, c.base);
    Put(ulsym::SumInsuredOption, c.solve);
    // The rider is switched on only when the case has a term amount, so its flag and its amount
    // agree.
    Set(base_, ulsym::Rider4140, c.term > 0);
    Set(base_, ulsym::Indi4181, c.term);
    EXPECT_EQ(GULCoverageEditor(*doc_).LargeAmountAtRisk(), c.large) << c.base << " " << c.term;
  }
}

// The same proposal is stripped and refilled step by step, so the order of the steps decides which
// refusal comes.
TEST_F(CoverageEditor, ClosingNeedsEnoughInsureds) {
  EXPECT_FALSE(GULCoverageEditor(*doc_).CloseRefusal());
  p_->Zap();
  const GULCoverageEditor::Refusal none = GULCoverageEditor(*doc_).CloseRefusal();
  EXPECT_FALSE(none) << "a single-life policy closes without insureds";
  // Code 23 belongs to lives type 2, as the lives-type test shows. The same empty list of
  // participants that was accepted under 21 is now refused.
  doc_->PokeInt(ulsym::ProductCode, 23);
  const GULCoverageEditor::Refusal noOwner = GULCoverageEditor(*doc_).CloseRefusal();
  EXPECT_EQ(noOwner.text, 4727);
  EXPECT_EQ(noOwner.caption, 4728);
  // An owner who is not insured gets past the first refusal, 4727, and brings up the next one,
  // 4725: the missing insureds are reported only once somebody is there.
  Add(0, 0, 1, 40);
  const GULCoverageEditor::Refusal noInsured = GULCoverageEditor(*doc_).CloseRefusal();
  EXPECT_EQ(noInsured.text, 4725);
  EXPECT_EQ(noInsured.caption, 1250);
}

}  // namespace
