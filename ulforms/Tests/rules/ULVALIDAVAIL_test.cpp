// Field availability over a document with fixture participants: each rule row of the six tables, its pokes
// and its fallbacks.
#include "ValidFixture.h"
#include "allsym.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// The fields that decide many rules, cleared before each table so that a row states all it relies on.
const int kCleared[] = {ulsym::FormOfTheProposal, ulsym::ProductCode, ulsym::PremiumOption, ulsym::SumInsuredOption, ulsym::IncomeOption, ulsym::PaidUpOnFirstDeath, ulsym::SolveForThePremium, ulsym::SolveForTheIncome, ulsym::DeathBenefitOption, ulsym::CostOfInsuranceType, ulsym::SumInsuredAdjustments, ulsym::NumberOfGoals, ulsym::FirstGoal, ulsym::SecondGoal, ulsym::ThirdGoal,
                        ulsym::FourthGoal, ulsym::ProductType, ulsym::Program, ulsym::MultipleLumivest, ulsym::Company, ulsym::Person, ulsym::BaseInsured, ulsym::OtherInsured, ulsym::PrimaryOwner, ulsym::OtherOwner, ulsym::AutomaticIncreases, ulsym::SwitchToLevel, ulsym::SwitchByAge, ulsym::CoverageSection, ulsym::Amount4431,
                        ulsym::PayToDuration, ulsym::IncreaseAndDecrease, ulsym::DecreaseOnly, ulsym::SharedOwnership, ulsym::NonSmokerAtAge18, ulsym::RiskClass, ulsym::IndividualType, ulsym::AgeByDateOfBirth, ulsym::AgeNearest, ulsym::GoalByAge, ulsym::GoalByDuration, ulsym::Goal2ByAge, ulsym::Goal2ByDuration, ulsym::Goal3ByAge, ulsym::Goal3ByDuration,
                        ulsym::Goal4ByAge, ulsym::Goal4ByDuration, ulsym::RatingCode, ulsym::PercentageExtraChosen, ulsym::RatedAgeAdjustmentChosen, ulsym::EarliestDecreaseAge, ulsym::EarliestDecreaseDuration, ulsym::EarliestDecreaseBasis, ulsym::FundPaymentAtFirstDeath};

}  // namespace

// Fixture for the table tests. A row or a test writes fields into the document, asks Avail for one
// symbol and compares the exact answer: 0 means the field is available, while 1 and 2 are two
// different refusals that a row must tell apart. Asking can also write, since some rules clear or
// replace a field as they answer. That is why the tests set a value again before they ask again,
// and why the order of the questions matters in the tests written out by hand.
class ULAvail : public ULValid {
 protected:
  // Runs after the base fixture has been set up, since Put and PutDate need its document. Dates
  // are cleared apart from the other fields because a missing date is TJulian::NoDate and not a
  // plain 0. A new table that relies on a field outside kCleared has to name it in its rows or set
  // it first.
  void SetUp() override {
    ULValid::SetUp();
    for (int s : kCleared) Put(s, 0);
    PutDate(ulsym::BirthDate, TJulian::NoDate);
    PutDate(ulsym::FirstPersonsBirthDate, TJulian::NoDate);
    PutDate(ulsym::SecondPersonsBirthDate, TJulian::NoDate);
  }
  // Runs the rows one after another on the same document. For each it writes the given values,
  // asks for the symbol, checks the answer and then checks the fields the rule should have poked.
  // The row number starts at 1 and counts braces, not source lines, as several rows share a line.
  // The checks are EXPECTs, so a failing row is still cleaned up and the later rows still run.
  void Run(const std::vector<RuleCase>& cases) {
    int row = 0;
    for (const RuleCase& c : cases) {
      ++row;
      // Written in the order listed, so the last one wins if a row names a symbol twice.
      for (auto [s, value] : c.given) Put(s, value);
      // This must come before the check of the after values, because asking is what makes the rule
      // poke. With SumInsuredOption 2 and SumInsuredAdjustments 1, for example, the answer is 1
      // and only then does the box read 0.
      EXPECT_EQ(Avail(c.symbol), c.expect) << "symbol " << c.symbol << ", row " << row;
      // An after value equal to the given one is a check too: it proves that the rule left the
      // field alone. An expected 0 only says something when the row put a nonzero value there
      // first.
      for (auto [s, value] : c.after) EXPECT_DOUBLE_EQ(Peek(s), value) << "symbol " << c.symbol << " sets " << s;
      // Fields go back to 0, not to what they held before Run. A value that a test sets ahead of
      // Run, such as the product code, is lost once a row names that symbol. Dates and stored
      // participants are not touched here and last through all the rows.
      for (auto [s, value] : c.given) Put(s, 0);
      // A rule can poke fields that the row did not give. The EarliestDecreaseAge row in table F
      // gives two fields, yet ends with EarliestDecreaseDuration at 1 and EarliestDecreaseBasis at
      // 2. Without this loop both would leak into the next row.
      for (auto [s, value] : c.after) Put(s, 0);
    }
  }
  // The participant being edited: a person of that age with those roles.
  void Person(int base, int other, int owner, int age) {
    // Sets the edited fields only and adds no stored participant. Company is left as it is, so a
    // test that has set it must clear it itself. IndividualType goes back to 1 on each call, so a
    // test that wants 2 has to put it after calling this.
    Put(ulsym::Person, 1);
    Put(ulsym::IndividualType, 1);
    Put(ulsym::BaseInsured, base);
    Put(ulsym::OtherInsured, other);
    Put(ulsym::PrimaryOwner, owner);
    // A negative age leaves the birth date as it was. Age 0 is a real age and does write a date.
    if (age >= 0) PutDate(ulsym::BirthDate, Aged(age));
  }
};

// Shows how the form of the proposal, the product code and the kind of participant pick between
// the answers. With form 3 and product 22, AgeEntry 2 makes the second person's age available (0)
// and refuses the birth date with 2, while AgeEntry 1 makes the birth date available. With product
// 21 the same age answers 1.
TEST_F(ULAvail, TableAParticipantKindAndExpressFields) {
  // The PaidUpOnFirstDeath rows start with the box at 1 so that clearing shows. Product 22 with
  // death benefit option 2 answers 0 and keeps the 1. Adding Program 4 turns that into 1 and
  // clears the box, as product 21 does, and product type 15 clears it with answer 2.
  Run({{ulsym::SecondPersonsSex, {{ulsym::FormOfTheProposal, 2}, {ulsym::ProductCode, 21}}, 1}, {ulsym::SecondPersonsFirstName, {{ulsym::FormOfTheProposal, 3}, {ulsym::ProductCode, 21}}, 0}, {ulsym::PERS4315JointClientPicker, {{ulsym::FormOfTheProposal, 2}, {ulsym::ProductCode, 22}}, 0},
       {ulsym::ClassLabel, {{ulsym::Company, 1}}, 2}, {ulsym::SexLabel, {}, 0},
       {ulsym::OtherInsured, {{ulsym::Company, 1}}, 1}, {ulsym::OtherInsured, {}, 0},
       {ulsym::BirthDate, {{ulsym::AgeByDateOfBirth, 0}}, 2}, {ulsym::BirthDate, {{ulsym::AgeByDateOfBirth, 1}, {ulsym::Person, 1}}, 0}, {ulsym::BirthDate, {{ulsym::AgeByDateOfBirth, 1}, {ulsym::FormOfTheProposal, 3}}, 2},
       {ulsym::BirthDate, {{ulsym::AgeByDateOfBirth, 1}, {ulsym::FormOfTheProposal, 2}}, 0}, {ulsym::FirstPersonsAge, {{ulsym::AgeNearest, 0}, {ulsym::Person, 1}}, 2}, {ulsym::FirstPersonsAge, {{ulsym::AgeNearest, 1}, {ulsym::Person, 1}}, 0},
       {ulsym::MarginalTaxRate_4168, {{ulsym::PrimaryOwner, 1}}, 0}, {ulsym::ParticipantLabel4547, {}, 1},
       {ulsym::CompanyName, {{ulsym::Company, 1}}, 0}, {ulsym::CompanyNameLabel, {}, 2},
       {ulsym::FirstName, {{ulsym::FormOfTheProposal, 3}, {ulsym::Company, 1}}, 2}, {ulsym::LastName, {{ulsym::Person, 1}}, 0}, {ulsym::AgeEntryShown, {{ulsym::FormOfTheProposal, 2}}, 0}, {ulsym::ULISILNameClientPickerShownOverTheLastName, {{ulsym::FormOfTheProposal, 3}}, 1},
       {ulsym::SecondPersonsAge, {{ulsym::FormOfTheProposal, 2}, {ulsym::ProductCode, 21}}, 1}, {ulsym::SecondPersonsAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::AgeEntry, 2}, {ulsym::ProductCode, 22}}, 0},
       {ulsym::SecondPersonsAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::ProductCode, 21}}, 1}, {ulsym::SecondPersonsAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::ProductCode, 22}}, 2},
       {ulsym::SecondPersonsBirthDate, {{ulsym::FormOfTheProposal, 3}, {ulsym::AgeEntry, 1}, {ulsym::ProductCode, 22}}, 0}, {ulsym::SecondPersonsBirthDate, {{ulsym::FormOfTheProposal, 3}, {ulsym::AgeEntry, 2}, {ulsym::ProductCode, 22}}, 2},
       {ulsym::FirstPersonsBirthDate, {{ulsym::FormOfTheProposal, 1}}, 0}, {ulsym::FirstPersonsBirthDate, {{ulsym::FormOfTheProposal, 3}, {ulsym::AgeByDateOfBirth, 1}}, 0}, {ulsym::FirstPersonsBirthDate, {{ulsym::FormOfTheProposal, 3}}, 2},
       {ulsym::ExpressField4076, {}, 1}, {ulsym::ExpressField4077, {}, 1},
       {ulsym::PaidUpOnFirstDeath, {{ulsym::ProductType, 15}, {ulsym::PaidUpOnFirstDeath, 1}}, 2, {{ulsym::PaidUpOnFirstDeath, 0}}}, {ulsym::PaidUpOnFirstDeath, {{ulsym::ProductCode, 22}, {ulsym::DeathBenefitOption, 2}, {ulsym::PaidUpOnFirstDeath, 1}}, 0, {{ulsym::PaidUpOnFirstDeath, 1}}},
       {ulsym::PaidUpOnFirstDeath, {{ulsym::ProductCode, 21}, {ulsym::PaidUpOnFirstDeath, 1}}, 1, {{ulsym::PaidUpOnFirstDeath, 0}}},
       {ulsym::PaidUpOnFirstDeath, {{ulsym::ProductCode, 22}, {ulsym::DeathBenefitOption, 2}, {ulsym::Program, 4}, {ulsym::PaidUpOnFirstDeath, 1}}, 1, {{ulsym::PaidUpOnFirstDeath, 0}}},
       {ulsym::RiderOption, {{ulsym::FormOfTheProposal, 3}}, 1}, {ulsym::RiderOption, {{ulsym::FormOfTheProposal, 3}, {ulsym::PrimaryOwner, 1}, {ulsym::RiderOptionMode, 2}}, 0}, {ulsym::RiderOption, {{ulsym::FormOfTheProposal, 3}, {ulsym::PrimaryOwner, 1}}, 1},
       {ulsym::RiderOption, {{ulsym::FormOfTheProposal, 2}, {ulsym::RiderOptionMode, 2}}, 0}, {ulsym::RiderOption, {{ulsym::FormOfTheProposal, 2}}, 1}});
}

// The risk class rules look at the age field only when a birth date is present, so the same rows
// are asked with and without a date.
TEST_F(ULAvail, TableAExpressBirthDatesAndWaiver) {
  // The date says 40 while the rows write ages 17 and 18. The answers follow the age field, 1 for
  // 17 and 0 for 18, so the date matters here by being present and not by its value.
  PutDate(ulsym::SecondPersonsBirthDate, Aged(40));
  Run({{ulsym::SecondPersonsRiskClass, {{ulsym::ProductCode, 22}, {ulsym::SecondPersonsAge, 17}}, 1}, {ulsym::SecondPersonsRiskClass, {{ulsym::ProductCode, 22}, {ulsym::SecondPersonsAge, 18}}, 0},
       {ulsym::SecondPersonsRiskClass, {{ulsym::FormOfTheProposal, 2}, {ulsym::ProductCode, 21}}, 1}, {ulsym::SecondPersonsRiskClass, {{ulsym::FormOfTheProposal, 3}, {ulsym::ProductCode, 21}}, 0}});
  // With the date gone, age 17 no longer refuses the class and the answer turns from 1 to 0.
  PutDate(ulsym::SecondPersonsBirthDate, TJulian::NoDate);
  Run({{ulsym::SecondPersonsRiskClass, {{ulsym::ProductCode, 22}, {ulsym::SecondPersonsAge, 17}}, 0}, {ulsym::FirstPersonsRiskClass, {{ulsym::FirstPersonsAge, 17}}, 0}});
  // Both edges of the waiver's band from each side: 18 and 55 are the first and last ages
  // accepted, 17 and 56 the nearest ones refused.
  for (auto [age, expect] : std::vector<std::pair<int, int>>{{17, 1}, {18, 0}, {55, 0}, {56, 1}}) {
    PutDate(ulsym::FirstPersonsBirthDate, Aged(age));
    EXPECT_EQ(Avail(ulsym::WaiverOfAllCosts), expect) << age;
  }
  // Relies on the birth date left by the last pass of the loop above. The same row with age 17
  // answered 0 while there was no date, and now answers 1. Moving this Run above the loop would
  // break it.
  Run({{ulsym::FirstPersonsRiskClass, {{ulsym::FirstPersonsAge, 17}}, 1}, {ulsym::FirstPersonsRiskClass, {{ulsym::FirstPersonsAge, 18}}, 0}});
}

// These rules count the participants already in the document, so the test builds the list step by
// step and asks between the steps. Each answer depends on the records added before it, and the
// blocks can't be reordered.
TEST_F(ULAvail, TableARoleBoxesCountTheStoredParticipants) {
  Put(ulsym::ProductCode, 22);
  // The arguments are base insured, other insured, primary owner and age. This one is both the
  // base insured and the owner, which the primary owner block below needs.
  const long first = Add(1, 0, 1, 40);
  EXPECT_EQ(Avail(ulsym::BaseInsured), 0);
  Add(1, 0, 0, 38);
  EXPECT_EQ(Avail(ulsym::BaseInsured), 1);  // two base insureds on a joint policy
  // The same two base insureds do not close the box for product 23, so the limit depends on the
  // product and not on the count alone.
  Put(ulsym::ProductCode, 23);
  EXPECT_EQ(Avail(ulsym::BaseInsured), 0);
  Put(ulsym::ProductCode, 22);
  // Editing one of them keeps its box available.
  Select(first);
  // The second flag is what this step adds to the selection. There are still two base insureds
  // stored, but the answer goes from 1 back to 0.
  doc_->SetEditState({false, true, false, false, 40});
  EXPECT_EQ(Avail(ulsym::BaseInsured), 0);
  // A company is refused the box even in the edit state that has just opened it.
  Put(ulsym::Company, 1);
  EXPECT_EQ(Avail(ulsym::BaseInsured), 1);
  // Put back by hand, because only Run resets the fields it writes. Left at 1, it could colour the
  // owner answers that follow.
  Put(ulsym::Company, 0);

  // The primary owner box: its own value, or no owner yet.
  Put(ulsym::PrimaryOwner, 1);
  // The stored first participant already owns, yet the box stays available while its own value is
  // 1, so that the user can still take the mark off.
  EXPECT_EQ(Avail(ulsym::PrimaryOwner), 0);
  Put(ulsym::PrimaryOwner, 0);
  EXPECT_EQ(Avail(ulsym::PrimaryOwner), 1);  // the first participant owns
  // PokeInt writes to the current record, so p_ has to be moved to the first participant before
  // its owner mark is taken off. With no owner left, the box opens although its own value is 0.
  p_->Goto(first);
  p_->PokeInt(ulsym::PrimaryOwner, 0);
  p_->Flush();
  EXPECT_EQ(Avail(ulsym::PrimaryOwner), 0);

  // Other owners: four at most; the one being edited keeps its box.
  rec_->SetId(-5);
  Put(ulsym::ParticipantEdited, -5);
  // Three stored owners leave room for a fourth, so the answer after the loop is still 0. There is
  // no Goto before the poke: it counts on Add leaving p_ on the record it has just added.
  for (int i = 0; i < 3; ++i) {
    Add(0, 0, 0, 50);
    p_->PokeInt(ulsym::OtherOwner, 1);
    p_->Flush();
  }
  EXPECT_EQ(Avail(ulsym::OtherOwner), 0);
  // The fourth owner fills the limit, and the box closes for a participant that is not among the
  // four. The id is kept for the next step.
  const long fourth = Add(0, 0, 0, 50);
  p_->PokeInt(ulsym::OtherOwner, 1);
  p_->Flush();
  EXPECT_EQ(Avail(ulsym::OtherOwner), 1);
  // Now the participant being edited is one of the four, and the box opens again with the count
  // unchanged.
  Put(ulsym::ParticipantEdited, static_cast<double>(fourth));
  EXPECT_EQ(Avail(ulsym::OtherOwner), 0);
  // Being a company outweighs that exception too.
  Put(ulsym::Company, 1);
  EXPECT_EQ(Avail(ulsym::OtherOwner), 1);
}

// Two rules that share the NonSmokerAtAge18 box: the first decides whether it may be ticked and
// clears it if not, and the second reads it to choose a risk class.
TEST_F(ULAvail, TableANonSmokerBoxAndClass) {
  // Each row ticks the box first, so the expected 0 proves that the rule cleared it. Asking for
  // the label clears the box as well, so a page that only refreshes the label changes the
  // document.
  Run({{ulsym::NonSmokerAtAge18, {{ulsym::FormOfTheProposal, 3}, {ulsym::Company, 1}, {ulsym::NonSmokerAtAge18, 1}}, 2, {{ulsym::NonSmokerAtAge18, 0}}},
       {ulsym::NonSmokerAtAge18Label, {{ulsym::Person, 1}, {ulsym::NonSmokerAtAge18, 1}}, 1, {{ulsym::NonSmokerAtAge18, 0}}},
       {ulsym::NonSmokerAtAge18, {{ulsym::FormOfTheProposal, 2}, {ulsym::NonSmokerAtAge18, 1}}, 1, {{ulsym::NonSmokerAtAge18, 0}}}});
  // An adult of 20 can't have the box: the answer is 1 and the tick is removed.
  Person(1, 0, 0, 20);
  Put(ulsym::NonSmokerAtAge18, 1);
  EXPECT_EQ(Avail(ulsym::NonSmokerAtAge18), 1);
  EXPECT_EQ(Peek(ulsym::NonSmokerAtAge18), 0);
  Person(1, 0, 0, 10);
  // Ticked again because the question at age 20 cleared it. At age 10 the box is available and the
  // tick must survive.
  Put(ulsym::NonSmokerAtAge18, 1);
  EXPECT_EQ(Avail(ulsym::NonSmokerAtAge18), 0);
  EXPECT_EQ(Peek(ulsym::NonSmokerAtAge18), 1);

  // The class of a participant that is only a primary owner.
  Person(0, 0, 1, 20);
  // Starts from 8 so that the poke shows: for an owner of 20 the class is available, but asking
  // replaces 8 with 5.
  Put(ulsym::RiskClass, 8);
  EXPECT_EQ(Avail(ulsym::RiskClass), 0);
  EXPECT_EQ(Peek(ulsym::RiskClass), 5);
  Person(0, 0, 1, 10);
  // At age 10 the class is refused and the rule sets it from the box: 8 when the box is 0, 5 when
  // it is 1. The class is put to 5 first so that the change to 8 can be seen.
  Put(ulsym::NonSmokerAtAge18, 0);
  Put(ulsym::RiskClass, 5);
  EXPECT_EQ(Avail(ulsym::RiskClass), 1);
  EXPECT_EQ(Peek(ulsym::RiskClass), 8);
  // The class still holds the 8 poked by the previous question, so the 5 read below comes from
  // this one.
  Put(ulsym::NonSmokerAtAge18, 1);
  EXPECT_EQ(Avail(ulsym::RiskClass), 1);
  EXPECT_EQ(Peek(ulsym::RiskClass), 5);
  // Any other participant.
  Person(1, 0, 0, 17);
  // A base insured of 17 can't choose a class and one of 18 can. No change of value is checked
  // here, unlike for the owner above.
  EXPECT_EQ(Avail(ulsym::RiskClass), 1);
  Person(1, 0, 0, 18);
  EXPECT_EQ(Avail(ulsym::RiskClass), 0);
  // A missing birth date does not count as being under age: the class stays available.
  PutDate(ulsym::BirthDate, TJulian::NoDate);
  EXPECT_EQ(Avail(ulsym::RiskClass), 0);
  // With neither a person nor a company the answer is 1. Marking it as a company turns that into
  // 2, so the two refusals are separate cases.
  Put(ulsym::Person, 0);
  EXPECT_EQ(Avail(ulsym::RiskClass), 1);
  Put(ulsym::Company, 1);
  EXPECT_EQ(Avail(ulsym::RiskClass), 2);
}

// The switch fields show the pattern. With SwitchToLevel at 1, SwitchByAge 0 opens SwitchAge and
// SwitchByAge 2 opens SwitchDuration. The field of the other choice answers 2, and with
// SwitchToLevel at 0 the chosen one answers 1.
TEST_F(ULAvail, TableBCoverageAndPaidUpOptions) {
  // Two conditions clear AutomaticIncreases, PaidUpOnFirstDeath 1 and SumInsuredOption 2.
  // SumInsuredAdjustments 1 does not, and its row expects the box to keep its 1.
  Run({{ulsym::AutomaticIncreases, {{ulsym::AutomaticIncreases, 1}}, 0, {{ulsym::AutomaticIncreases, 1}}}, {ulsym::AutomaticIncreases, {{ulsym::PaidUpOnFirstDeath, 1}, {ulsym::AutomaticIncreases, 1}}, 1, {{ulsym::AutomaticIncreases, 0}}},
       {ulsym::AutomaticIncreases, {{ulsym::SumInsuredOption, 2}, {ulsym::AutomaticIncreases, 1}}, 1, {{ulsym::AutomaticIncreases, 0}}}, {ulsym::AutomaticIncreases, {{ulsym::SumInsuredAdjustments, 1}, {ulsym::AutomaticIncreases, 1}}, 0, {{ulsym::AutomaticIncreases, 1}}},
       {ulsym::IndexDuration, {{ulsym::DeathBenefitOption, 4}}, 2}, {ulsym::IndexFactorOfTheCoverage, {{ulsym::DeathBenefitOption, 3}}, 0},
       {ulsym::Percentage4945, {{ulsym::ProductCode, 21}}, 2}, {ulsym::PaidUpOnFirstDeathOption4947, {{ulsym::ProductCode, 22}, {ulsym::PaidUpOnFirstDeath, 1}}, 0}, {ulsym::PaidUpOnFirstDeathOption4949, {{ulsym::ProductCode, 22}}, 1},
       {ulsym::ShelterOptionText, {{ulsym::PaidUpOnFirstDeath, 1}}, 1}, {ulsym::ShelterOptionText, {{ulsym::SumInsuredOption, 2}}, 1}, {ulsym::ShelterOptionText, {}, 0},
       {ulsym::SharedOwnership, {{ulsym::CostOfInsuranceType, 0}}, 1}, {ulsym::SharedOwnership, {{ulsym::CostOfInsuranceType, 3}}, 1}, {ulsym::SharedOwnership, {{ulsym::CostOfInsuranceType, 1}}, 0},
       {ulsym::DecreaseOnly, {{ulsym::SharedOwnership, 1}, {ulsym::AutomaticIncreases, 1}}, 1}, {ulsym::DecreaseOnly, {}, 1}, {ulsym::DecreaseOnly, {{ulsym::AutomaticIncreases, 1}}, 0},
       {ulsym::SwitchByAge, {{ulsym::CoverageSection, 2}}, 2}, {ulsym::SwitchByAge, {{ulsym::CoverageSection, 7}, {ulsym::SwitchToLevel, 1}}, 0}, {ulsym::SwitchByAge, {{ulsym::CoverageSection, 8}}, 1},
       {ulsym::SwitchDuration, {{ulsym::SwitchByAge, 1}}, 2}, {ulsym::SwitchDuration, {{ulsym::SwitchByAge, 2}, {ulsym::SwitchToLevel, 1}}, 0}, {ulsym::SwitchDuration, {{ulsym::SwitchByAge, 2}}, 1},
       {ulsym::SwitchAge, {{ulsym::SwitchByAge, 2}}, 2}, {ulsym::SwitchAge, {{ulsym::SwitchToLevel, 1}}, 0}, {ulsym::SwitchAge, {}, 1},
       {ulsym::YRTOptionField, {{ulsym::YearlyRenewableCost, 1}}, 1}, {ulsym::EditSumInsuredAdjustments_5080, {}, 1}, {ulsym::YRTAge, {{ulsym::SwitchAgeButton, 1}}, 1}, {ulsym::YRTDuration, {{ulsym::SwitchDurationButton, 0}}, 2},
       {ulsym::Guardona65, {{ulsym::CoverageSection, 2}}, 2}, {ulsym::Guardona65, {{ulsym::CoverageSection, 3}, {ulsym::Guardona65, 1}}, 1, {{ulsym::Guardona65, 0}}},
       {ulsym::SelectTheJointRidersParticipants, {{ulsym::CoverageSection, 2}}, 2}, {ulsym::ReturnOfPremiumOnDeath, {{ulsym::CoverageSection, 3}, {ulsym::Guardona65, 1}}, 0}, {ulsym::JointCIAmount, {{ulsym::CoverageSection, 3}}, 1},
       {ulsym::JointRider, {{ulsym::CoverageSection, 4}}, 2}, {ulsym::JointRider, {{ulsym::CoverageSection, 3}}, 0}});
  // Two insureds of 18 to 54 make the Guardona 65 box available.
  Add(1, 0, 1, 30);
  // 54 is the last age the band allows, so this also tests its upper edge. The two are added after
  // the big Run because stored participants stay for the rest of the test.
  Add(0, 1, 0, 54);
  // The same section 3 answered 1 and cleared the box above, when nobody was stored. Only the
  // participants have changed.
  Run({{ulsym::Guardona65, {{ulsym::CoverageSection, 3}}, 0}});
}

// The first half covers fields that depend on the edit state as well as on the document. The
// second half covers SwitchToLevel, which depends on the age of the stored base insured and the
// cost of insurance type.
TEST_F(ULAvail, TableBEditFlagsAndTheSwitchAge) {
  // The first flag opens the YRT fields. YRTOptionField with YearlyRenewableCost 1 answered 1 in
  // the table before this one, where no state was set, and answers 0 here. YRTAge needs more: the
  // box, the yearly cost and button 3 together give 0, button 3 alone gives 1, and no button gives
  // 2.
  doc_->SetEditState({true, false, false, false, 0});
  Run({{ulsym::YRTOptionField, {{ulsym::YearlyRenewableCost, 1}}, 0}, {ulsym::YRTAgeBox, {}, 1}, {ulsym::EditSumInsuredAdjustments_5080, {{ulsym::SecondYRTBox, 1}}, 0}, {ulsym::EditSumInsuredAdjustments_5080, {}, 1},
       {ulsym::YRTAge, {{ulsym::YRTAgeBox, 1}, {ulsym::YearlyRenewableCost, 1}, {ulsym::SwitchAgeButton, 3}}, 0}, {ulsym::YRTAge, {{ulsym::SwitchAgeButton, 3}}, 1}, {ulsym::YRTAge, {}, 2},
       {ulsym::YRTDuration, {{ulsym::YRTAgeBox, 1}, {ulsym::YearlyRenewableCost, 1}, {ulsym::SwitchDurationButton, 3}}, 0}});
  // Set after Run on purpose, so that the row resets can't affect it.
  Put(ulsym::ProductCode, 21);
  const long base = Add(1, 0, 1, 82);
  Put(ulsym::CostOfInsuranceType, 0);
  EXPECT_EQ(Avail(ulsym::SwitchToLevel), 1);
  // Changes the age of the one base insured instead of adding another. With cost type 0 the answer
  // is 1 at 82 and 0 at 81, so 81 is the last age accepted.
  p_->Goto(base);
  p_->PokeJulian(ulsym::BirthDate, TJulian(Aged(81)));
  p_->Flush();
  EXPECT_EQ(Avail(ulsym::SwitchToLevel), 0);
  // At the same age, cost type 1 refuses the switch and type 3 allows it, so type 3 sides with
  // type 0 here.
  Put(ulsym::CostOfInsuranceType, 1);
  EXPECT_EQ(Avail(ulsym::SwitchToLevel), 1);
  Put(ulsym::CostOfInsuranceType, 3);
  EXPECT_EQ(Avail(ulsym::SwitchToLevel), 0);
}

// Covers the two solve-for boxes, which shut each other out, and the pay-to fields, where the
// choice of age or duration opens one field and refuses the other with 2. For form 1, PayToByAge
// gives PayToAge 0 and PayToDuration 2, PayToByDuration gives the reverse, and with neither both
// answer 1.
TEST_F(ULAvail, TableCPremiumAndPayTo) {
  // Being refused and being cleared are separate. PremiumOption 4 refuses SolveForThePremium and
  // clears it, while PremiumOption 1 refuses it but leaves the 1 in place. SolveForTheIncome with
  // no income option is refused until Amount4431 holds something, such as the 500 in its row.
  Run({{ulsym::SolveForThePremium, {{ulsym::PremiumOption, 4}, {ulsym::SolveForThePremium, 1}}, 1, {{ulsym::SolveForThePremium, 0}}}, {ulsym::SolveForThePremium, {{ulsym::PremiumOption, 1}, {ulsym::SolveForThePremium, 1}}, 1, {{ulsym::SolveForThePremium, 1}}},
       {ulsym::SolveForThePremium, {{ulsym::SolveForThePremium, 1}}, 0, {{ulsym::SolveForThePremium, 1}}}, {ulsym::SolveForThePremium, {{ulsym::SolveForTheIncome, 1}, {ulsym::SolveForThePremium, 1}}, 1, {{ulsym::SolveForThePremium, 0}}},
       {ulsym::SolveForThePremium, {{ulsym::PaidUpOnFirstDeath, 1}}, 1}, {ulsym::SolveForThePremium, {{ulsym::PremiumOption, 5}}, 0},
       {ulsym::SolveForTheIncome, {{ulsym::IncomeOption, 2}}, 1}, {ulsym::SolveForTheIncome, {{ulsym::SolveForThePremium, 1}}, 1}, {ulsym::SolveForTheIncome, {{ulsym::IncomeOption, 1}}, 0}, {ulsym::SolveForTheIncome, {}, 1},
       {ulsym::SolveForTheIncome, {{ulsym::Amount4431, 500}}, 0},
       {ulsym::IncomeIndexChosen, {}, 0}, {ulsym::IncomeIndexFactorLabel, {{ulsym::IncomeOption, 3}}, 0}, {ulsym::IncomeIndexChosen, {{ulsym::IncomeOption, 1}}, 1},
       {ulsym::Rate4432, {{ulsym::IncomeOption, 2}}, 1}, {ulsym::IncomeIndexPercentageLabel, {}, 1}, {ulsym::Rate4432, {{ulsym::IncomeIndexChosen, 1}}, 0},
       {ulsym::AgeButton, {{ulsym::PremiumOption, 1}}, 1}, {ulsym::AgeButton, {{ulsym::SolveForThePremium, 1}}, 1}, {ulsym::AgeButton, {{ulsym::ProductCode, 22}}, 1},
       {ulsym::AgeButton, {{ulsym::ProductCode, 21}, {ulsym::MultipleLumivest, 1}}, 1}, {ulsym::AgeButton, {{ulsym::ProductCode, 21}}, 0},
       {ulsym::DurationButton, {{ulsym::PremiumOption, 5}}, 1}, {ulsym::DurationButton, {{ulsym::SolveForThePremium, 1}}, 1}, {ulsym::DurationButton, {}, 0},
       {ulsym::PayToAge, {{ulsym::PremiumOption, 8}}, 1}, {ulsym::PayToAge, {{ulsym::Program, 4}}, 2}, {ulsym::PayToAge, {{ulsym::Program, 1}}, 2},
       {ulsym::PayToAge, {{ulsym::FormOfTheProposal, 1}, {ulsym::PayToByDuration, 1}}, 2}, {ulsym::PayToAge, {{ulsym::FormOfTheProposal, 1}, {ulsym::PayToByAge, 1}}, 0}, {ulsym::PayToAge, {{ulsym::FormOfTheProposal, 1}}, 1},
       {ulsym::PayToAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::DurationButton, 1}}, 2}, {ulsym::PayToAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::SolveForThePremium, 1}}, 1}, {ulsym::PayToAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::PremiumOption, 5}}, 1},
       {ulsym::PayToAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::AgeButton, 1}}, 0}, {ulsym::PayToAge, {{ulsym::FormOfTheProposal, 3}}, 0}, {ulsym::PayToAge, {{ulsym::FormOfTheProposal, 4}}, 0},
       {ulsym::PayToDuration, {{ulsym::PremiumOption, 11}}, 1}, {ulsym::PayToDuration, {{ulsym::Program, 1}}, 1}, {ulsym::PayToDuration, {{ulsym::FormOfTheProposal, 1}, {ulsym::PayToByAge, 1}}, 2},
       {ulsym::PayToDuration, {{ulsym::FormOfTheProposal, 1}, {ulsym::PayToByDuration, 1}}, 0}, {ulsym::PayToDuration, {{ulsym::FormOfTheProposal, 1}}, 1}, {ulsym::PayToDuration, {{ulsym::FormOfTheProposal, 3}, {ulsym::AgeButton, 1}}, 2},
       {ulsym::PayToDuration, {{ulsym::FormOfTheProposal, 3}, {ulsym::SolveForThePremium, 1}}, 1}, {ulsym::PayToDuration, {{ulsym::FormOfTheProposal, 3}, {ulsym::DurationButton, 1}}, 0}, {ulsym::PayToDuration, {{ulsym::FormOfTheProposal, 3}, {ulsym::Program, 2}}, 2},
       {ulsym::PayToDuration, {{ulsym::FormOfTheProposal, 4}}, 0},
       {ulsym::PayingOption, {{ulsym::PremiumOption, 8}}, 1}, {ulsym::PayingOption, {{ulsym::Program, 5}}, 1}, {ulsym::PayingOption, {{ulsym::Program, 2}}, 1}, {ulsym::PayingOption, {}, 0},
       {ulsym::PremiumAmount, {{ulsym::PremiumOption, 1}}, 1}, {ulsym::PremiumAmount, {}, 0}, {ulsym::TotalAmountAllocated, {{ulsym::FormOfTheProposal, 2}}, 0}, {ulsym::TotalAmountAllocated, {{ulsym::FormOfTheProposal, 3}}, 0},
       {ulsym::TotalAmountAllocated, {{ulsym::FormOfTheProposal, 3}, {ulsym::PremiumOption, 2}}, 1},
       {ulsym::Factor4397, {}, 1}, {ulsym::Value4474, {}, 1}, {ulsym::PremiumField4025, {}, 1}, {ulsym::PremiumField4559, {}, 1}, {ulsym::AmountAllocated, {}, 0}, {ulsym::Fund, {}, 0},
       {ulsym::Amount4431, {{ulsym::FormOfTheProposal, 3}}, 0}, {ulsym::Amount4431, {{ulsym::FormOfTheProposal, 1}}, 1}, {ulsym::TransitAccountSubsequentRate, {{ulsym::Value4386, 100}}, 1}, {ulsym::TransitAccountSubsequentRate, {{ulsym::Value4386, 10}}, 0},
       {ulsym::EditCustomRates, {{ulsym::CustomRates, 1}}, 0}, {ulsym::EditCustomRates, {}, 1}});
}

// Covers the start and end of the income and the fields of the four goals. A goal's fields need
// both SolveForThePremium and a high enough NumberOfGoals: SecondGoal answers 0 with two goals and
// solving on, and 1 with two goals alone, while the fourth goal's fields stay at 1 with three
// goals.
TEST_F(ULAvail, TableCIncomePeriodAndGoals) {
  // The goals do not share one rule. Type 7 refuses the tax and amount fields of the first goal,
  // but the second goal's stay available with the same type. On the income side, solving for the
  // income refuses the end of the period even when Amount4431 is 1000, which would otherwise open
  // it.
  Run({{ulsym::IncomeFromAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::IncomeStartByDuration, 1}}, 2}, {ulsym::IncomeFromAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::IncomeOption, 2}}, 1}, {ulsym::IncomeFromAge, {{ulsym::FormOfTheProposal, 3}}, 1},
       {ulsym::IncomeFromAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::Amount4431, 1000}}, 0}, {ulsym::IncomeFromAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::IncomeOption, 3}}, 0}, {ulsym::IncomeFromAge, {{ulsym::FormOfTheProposal, 4}}, 0},
       {ulsym::IncomeFromAge, {{ulsym::FormOfTheProposal, 1}, {ulsym::IncomeStartByDuration, 1}}, 2}, {ulsym::IncomeFromAge, {{ulsym::FormOfTheProposal, 1}, {ulsym::IncomeFromByAge, 1}}, 1}, {ulsym::IncomeFromAge, {{ulsym::FormOfTheProposal, 1}}, 1},
       {ulsym::IncomeFromAge, {{ulsym::FormOfTheProposal, 1}, {ulsym::WizardIncomeAnswer, 1}, {ulsym::IncomeStartByAge, 1}}, 0},
       {ulsym::IncomeFromDuration, {{ulsym::FormOfTheProposal, 3}, {ulsym::IncomeStartByAge, 1}}, 2}, {ulsym::IncomeToAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::IncomeEndByDuration, 1}}, 2},
       {ulsym::IncomeToAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::Amount4431, 1000}, {ulsym::SolveForTheIncome, 1}}, 1}, {ulsym::IncomeToDuration, {{ulsym::FormOfTheProposal, 3}, {ulsym::IncomeEndByAge, 1}}, 2},
       {ulsym::IncomeToDuration, {{ulsym::FormOfTheProposal, 3}, {ulsym::Amount4431, 1000}}, 0},
       {ulsym::IncomeStartByDuration, {{ulsym::FormOfTheProposal, 3}, {ulsym::IncomeOption, 2}}, 1}, {ulsym::IncomeStartByDuration, {{ulsym::FormOfTheProposal, 3}, {ulsym::Amount4431, 100}}, 0}, {ulsym::IncomeFromLabel, {{ulsym::FormOfTheProposal, 3}}, 1},
       {ulsym::IncomeStartByDuration, {{ulsym::FormOfTheProposal, 3}, {ulsym::IncomeOption, 3}}, 0}, {ulsym::IncomeStartByDuration, {{ulsym::FormOfTheProposal, 1}, {ulsym::IncomeFromByAge, 1}}, 1}, {ulsym::IncomeStartByDuration, {{ulsym::FormOfTheProposal, 1}, {ulsym::WizardIncomeAnswer, 1}}, 0},
       {ulsym::IncomeStartByDuration, {{ulsym::FormOfTheProposal, 1}}, 1},
       {ulsym::IncomeEndByDuration, {{ulsym::FormOfTheProposal, 3}, {ulsym::SolveForTheIncome, 1}, {ulsym::Amount4431, 100}}, 1}, {ulsym::IncomeToLabel, {{ulsym::FormOfTheProposal, 3}, {ulsym::Amount4431, 100}}, 0},
       {ulsym::IncomeStartByAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::IncomeOption, 2}}, 1}, {ulsym::IncomeStartByAge, {{ulsym::FormOfTheProposal, 3}}, 1}, {ulsym::IncomeStartByAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::Amount4431, 100}, {ulsym::ProductCode, 22}}, 1},
       {ulsym::IncomeStartByAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::Amount4431, 100}, {ulsym::ProductCode, 21}}, 0},
       {ulsym::IncomeFromOption, {{ulsym::FormOfTheProposal, 3}, {ulsym::Amount4431, 100}, {ulsym::ProductCode, 21}, {ulsym::MultipleLumivest, 1}}, 1},
       {ulsym::IncomeFromLabel4520, {{ulsym::FormOfTheProposal, 1}, {ulsym::IncomeFromByAge, 1}}, 1}, {ulsym::IncomeFromLabel4521, {{ulsym::FormOfTheProposal, 1}, {ulsym::Amount4431, 100}}, 0}, {ulsym::IncomeStartByAge, {{ulsym::FormOfTheProposal, 1}}, 1},
       {ulsym::IncomeEndByAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::Amount4431, 100}, {ulsym::ProductCode, 21}, {ulsym::SolveForTheIncome, 1}}, 1}, {ulsym::IncomeEndByAge, {{ulsym::FormOfTheProposal, 3}, {ulsym::Amount4431, 100}, {ulsym::ProductCode, 21}}, 0},
       {ulsym::IncomeAfterTax, {{ulsym::FormOfTheProposal, 3}}, 0}, {ulsym::IncomeBeforeTax, {{ulsym::FormOfTheProposal, 1}, {ulsym::IncomeFromByAge, 1}}, 1}, {ulsym::TaxLabel, {{ulsym::FormOfTheProposal, 1}}, 0},
       {ulsym::GoalChoice4089, {{ulsym::GoalChoice4093, 1}}, 1}, {ulsym::GoalChoice4097, {}, 0}, {ulsym::GoalChoice4091, {{ulsym::GoalChoice4089, 1}}, 1}, {ulsym::GoalChoice4098, {}, 0}, {ulsym::GoalChoice4093, {{ulsym::GoalChoice4091, 1}}, 1},
       {ulsym::GoalLabel4566, {}, 0},
       {ulsym::NumberOfGoals, {}, 1}, {ulsym::NumberOfGoals, {{ulsym::SolveForThePremium, 1}}, 0}, {ulsym::FirstGoal, {{ulsym::PremiumOption, 3}}, 1}, {ulsym::GoalsScrollBar, {{ulsym::SolveForThePremium, 1}}, 0},
       {ulsym::SecondGoal, {{ulsym::NumberOfGoals, 1}}, 1}, {ulsym::SecondGoal, {{ulsym::NumberOfGoals, 2}, {ulsym::SolveForThePremium, 1}}, 0}, {ulsym::SecondGoal, {{ulsym::NumberOfGoals, 2}}, 1},
       {ulsym::FourthGoal, {{ulsym::NumberOfGoals, 4}, {ulsym::PremiumOption, 5}}, 1},
       {ulsym::Goal1AfterTax, {}, 1}, {ulsym::Goal1AfterTax, {{ulsym::NumberOfGoals, 1}}, 1}, {ulsym::Goal1AfterTax, {{ulsym::NumberOfGoals, 1}, {ulsym::SolveForThePremium, 1}, {ulsym::FirstGoal, 3}}, 1},
       {ulsym::Goal1BeforeTax, {{ulsym::NumberOfGoals, 1}, {ulsym::SolveForThePremium, 1}, {ulsym::FirstGoal, 7}}, 1}, {ulsym::Goal1AfterTax, {{ulsym::NumberOfGoals, 1}, {ulsym::SolveForThePremium, 1}, {ulsym::FirstGoal, 2}}, 0},
       {ulsym::Goal2AfterTax, {{ulsym::NumberOfGoals, 2}, {ulsym::SolveForThePremium, 1}, {ulsym::SecondGoal, 7}}, 0}, {ulsym::Goal4BeforeTax, {{ulsym::NumberOfGoals, 3}, {ulsym::SolveForThePremium, 1}}, 1},
       {ulsym::GoalByAge, {{ulsym::NumberOfGoals, 1}, {ulsym::SolveForThePremium, 1}, {ulsym::ProductCode, 21}}, 0}, {ulsym::GoalByAge, {{ulsym::NumberOfGoals, 1}, {ulsym::SolveForThePremium, 1}, {ulsym::ProductCode, 22}}, 1},
       {ulsym::Goal2ByAge, {{ulsym::NumberOfGoals, 2}, {ulsym::SolveForThePremium, 1}, {ulsym::ProductCode, 21}, {ulsym::SecondGoal, 4}}, 1},
       {ulsym::Goal4ByAge, {{ulsym::NumberOfGoals, 4}, {ulsym::SolveForThePremium, 1}, {ulsym::ProductCode, 21}, {ulsym::MultipleLumivest, 1}}, 1},
       {ulsym::GoalByDuration, {{ulsym::NumberOfGoals, 1}, {ulsym::SolveForThePremium, 1}, {ulsym::FirstGoal, 5}}, 1}, {ulsym::GoalByDuration, {{ulsym::NumberOfGoals, 1}, {ulsym::SolveForThePremium, 1}}, 0},
       {ulsym::GoalDuration, {{ulsym::NumberOfGoals, 1}, {ulsym::SolveForThePremium, 1}}, 0}, {ulsym::Goal4SecondDuration, {{ulsym::NumberOfGoals, 3}, {ulsym::SolveForThePremium, 1}}, 1},
       {ulsym::Goal1Amount, {{ulsym::NumberOfGoals, 1}, {ulsym::SolveForThePremium, 1}, {ulsym::FirstGoal, 7}}, 1}, {ulsym::GoalValue4459, {{ulsym::NumberOfGoals, 1}, {ulsym::SolveForThePremium, 1}, {ulsym::FirstGoal, 2}}, 0},
       {ulsym::Goal2Amount, {{ulsym::NumberOfGoals, 2}, {ulsym::SolveForThePremium, 1}, {ulsym::SecondGoal, 7}}, 0}, {ulsym::Goal4SecondAmount, {{ulsym::NumberOfGoals, 4}, {ulsym::SolveForThePremium, 1}, {ulsym::FourthGoal, 1}}, 1}});
}

// The box for the other way of giving the goal is looked at first: GoalByAge 1 makes the year
// answer 2 even when nothing is being solved. When no goal settles the matter, the last answer
// agrees with the SwitchAge rows of table B: 0 with SwitchToLevel, 2 with SwitchByAge 2 and 1 with
// neither.
TEST_F(ULAvail, TheAtChain) {
  // Solve for the premium, four goals of type 0, no Age or Duration boxes: 4376 runs through segments 1 to 8
  // and segment 9 answers.
  Run({{ulsym::FirstGoalYear, {{ulsym::SolveForThePremium, 1}, {ulsym::NumberOfGoals, 4}, {ulsym::SwitchToLevel, 1}}, 0}, {ulsym::FirstGoalYear, {{ulsym::SolveForThePremium, 1}, {ulsym::NumberOfGoals, 4}}, 1},
       {ulsym::FirstGoalYear, {{ulsym::NumberOfGoals, 4}}, 1},  // the solve-for guard at segment 1
       {ulsym::FirstGoalYear, {{ulsym::SolveForThePremium, 1}, {ulsym::NumberOfGoals, 4}, {ulsym::SwitchByAge, 2}}, 2},
       {ulsym::FirstGoalYear, {{ulsym::GoalByAge, 1}}, 2}, {ulsym::FirstGoalYear, {{ulsym::SolveForThePremium, 1}, {ulsym::FirstGoal, 5}}, 1}, {ulsym::FirstGoalYear, {{ulsym::SolveForThePremium, 1}, {ulsym::GoalByDuration, 1}}, 0},
       {ulsym::SecondGoalAge, {{ulsym::Goal2ByDuration, 1}}, 2}, {ulsym::SecondGoalAge, {{ulsym::SolveForThePremium, 1}, {ulsym::NumberOfGoals, 1}}, 1}, {ulsym::SecondGoalAge, {{ulsym::SolveForThePremium, 1}, {ulsym::NumberOfGoals, 2}, {ulsym::SecondGoal, 6}}, 1},
       {ulsym::SecondGoalAge, {{ulsym::SolveForThePremium, 1}, {ulsym::NumberOfGoals, 2}, {ulsym::Goal2ByAge, 1}}, 0},
       {ulsym::SecondGoalYear, {{ulsym::Goal2ByAge, 1}}, 2}, {ulsym::SecondGoalYear, {{ulsym::SolveForThePremium, 1}, {ulsym::NumberOfGoals, 2}, {ulsym::Goal2ByDuration, 1}}, 0},
       {ulsym::ThirdGoalAge, {{ulsym::Goal3ByDuration, 1}}, 2}, {ulsym::ThirdGoalAge, {{ulsym::SolveForThePremium, 1}, {ulsym::NumberOfGoals, 3}, {ulsym::Goal3ByAge, 1}}, 0},
       {ulsym::ThirdGoalYear, {{ulsym::Goal3ByAge, 1}}, 2}, {ulsym::ThirdGoalYear, {{ulsym::SolveForThePremium, 1}, {ulsym::NumberOfGoals, 3}, {ulsym::ThirdGoal, 5}}, 1},
       {ulsym::FourthGoalAge, {{ulsym::Goal4ByDuration, 1}}, 2}, {ulsym::FourthGoalAge, {{ulsym::SolveForThePremium, 1}, {ulsym::NumberOfGoals, 4}, {ulsym::Goal4ByAge, 1}}, 0},
       {ulsym::FourthGoalYear, {{ulsym::Goal4ByAge, 1}}, 2}, {ulsym::FourthGoalYear, {{ulsym::SolveForThePremium, 1}, {ulsym::NumberOfGoals, 4}, {ulsym::Goal4ByDuration, 1}}, 0},
       {ulsym::FourthGoalYear, {{ulsym::SolveForThePremium, 1}, {ulsym::NumberOfGoals, 3}}, 1},
       {ulsym::FirstGoalAge, {{ulsym::GoalByDuration, 1}}, 2}, {ulsym::FirstGoalAge, {{ulsym::SolveForThePremium, 1}, {ulsym::FirstGoal, 6}}, 1}, {ulsym::FirstGoalAge, {{ulsym::SolveForThePremium, 1}, {ulsym::GoalByAge, 1}}, 0},
       {ulsym::FirstGoalAge, {{ulsym::SolveForThePremium, 1}, {ulsym::NumberOfGoals, 4}, {ulsym::SwitchToLevel, 1}}, 0}});
}

// Each edit button follows the box beside it: EditSumInsuredAdjustments answers 0 when
// SumInsuredAdjustments is 1, and 1 when it is 0. EditPremiums follows the premium option instead
// and opens for option 5.
TEST_F(ULAvail, TableDButtons) {
  // The first two rows differ only in SumInsuredOption. With 2 the box is refused and cleared, and
  // with 0 it is available and keeps its 1.
  Run({{ulsym::SumInsuredAdjustments, {{ulsym::SumInsuredOption, 2}, {ulsym::SumInsuredAdjustments, 1}}, 1, {{ulsym::SumInsuredAdjustments, 0}}}, {ulsym::SumInsuredAdjustments, {{ulsym::SumInsuredAdjustments, 1}}, 0, {{ulsym::SumInsuredAdjustments, 1}}},
       {ulsym::EditSumInsuredAdjustments, {{ulsym::SumInsuredAdjustments, 1}}, 0}, {ulsym::EditSumInsuredAdjustments, {}, 1}, {ulsym::AdditionalDeposits, {{ulsym::PremiumOption, 9}}, 1}, {ulsym::AdditionalDeposits, {}, 0}, {ulsym::EditAdditionalDeposits, {{ulsym::AdditionalDeposits, 1}}, 0},
       {ulsym::EditAdditionalDeposits, {}, 1}, {ulsym::EditPremiums, {{ulsym::PremiumOption, 5}}, 0}, {ulsym::EditPremiums, {}, 1}, {ulsym::PremiumAmountSpecified, {{ulsym::PremiumOption, 0}}, 0}, {ulsym::PremiumAmountSpecified, {{ulsym::PremiumOption, 2}}, 1}});
}

// Asking for the annual-income button while the income option is not the grid's empties the grid: the
// screens rely on it to drop rows of an option the advisor left.
TEST_F(ULAvail, IncomeGridButtonEmptiesTheGridWhenTheOptionIsNotTheGrids) {
  auto* grid = dynamic_cast<DRecSet*>(v_->PeekDataManager(ulsym::AnnualIncomes));
  // Has to stop the test, since the lines below use the pointer and the cast gives null for a
  // manager of another type.
  ASSERT_NE(grid, nullptr);
  // One row is stored so that the emptying can be seen. The count of 1 below also needs the grid
  // to be empty at the start.
  grid->Append();
  grid->PokeDouble(ulsym::Amount, 1000.0);
  grid->Flush();
  // The option that keeps the rows is asked first. The other question deletes them, and in the
  // reverse order there would be nothing left to show that option 2 spares them.
  Put(ulsym::IncomeOption, 2);
  EXPECT_EQ(Avail(ulsym::EditAnnualIncomes), 0);
  EXPECT_EQ(grid->GetRecordCount(), 1);
  // A single availability question both answers 1 and removes the row, so asking for this button
  // is not a read-only act.
  Put(ulsym::IncomeOption, 1);
  EXPECT_EQ(Avail(ulsym::EditAnnualIncomes), 1);
  EXPECT_EQ(grid->GetRecordCount(), 0);
}

// The main rider boxes are compared with what the document itself answers, so this checks that the
// two agree and not a fixed list of riders. The rows after the loop cover the detail fields, which
// open with the box of their own rider.
TEST_F(ULAvail, TableERidersFollowTheDocumentsRiderRules) {
  // Holds for the whole test, as no row below names the product code. One that did would set it
  // back to 0 for the rows after it.
  Put(ulsym::ProductCode, 21);
  Add(1, 0, 1, 40);
  // Pairs each field with the number of its kind in the document's rider list. The numbers are
  // cast to WhichRider below, so they must keep in step with that enum.
  for (auto [symbol, kind] : std::vector<std::pair<int, int>>{{ulsym::AccidentalDeathBenefit, 10}, {ulsym::GuaranteedInsurability, 11}, {ulsym::Rider4140, 5}, {ulsym::Rider4141, 4},
                                                             {ulsym::WaiverOfAllCosts_5769, 0}, {ulsym::WaiverOfOwnCosts, 1}, {ulsym::EnhancedWaiver, 2}, {ulsym::WaiverOnDeathAndDisability, 3}}) {
    // This form of the call gives a number, and anything above 0 counts as available. The expected
    // answer is then turned round, since Avail uses 0 for available.
    const bool available =
        doc_->RiderAvailable(static_cast<GULDocument::WhichRider>(kind), -1, doc_->GetAgeBaseInsured()) > 0;
    EXPECT_EQ(Avail(symbol), available ? 0 : 1) << symbol;
  }
  // The extras shut each other out here as well: RatedAgeField opens with RatedAgeAdjustmentChosen
  // alone, but RatedAgeAdjustment is refused once PercentageExtraChosen is also 1. The rating code
  // can decide by itself, as 101 gives FlatExtraField1 a 2.
  Run({{ulsym::AccidentalDeathAmount, {{ulsym::AccidentalDeathBenefit, 1}}, 0}, {ulsym::AccidentalDeathAmount, {}, 1}, {ulsym::GuaranteedInsurabilityAmount, {{ulsym::GuaranteedInsurability, 1}}, 0}, {ulsym::Indi4157, {{ulsym::Rider4140, 1}}, 0}, {ulsym::Indi4548, {}, 1},
       {ulsym::Indi4158, {{ulsym::Rider4141, 1}}, 0}, {ulsym::Indi4558, {}, 1}, {ulsym::WaiverAmount1, {{ulsym::EnhancedWaiver, 1}}, 0}, {ulsym::EnhancedWaiverAgeBand, {}, 1}, {ulsym::WaiverAmount2, {{ulsym::WaiverOnDeathAndDisability, 1}}, 0},
       {ulsym::ChildRiderUnits, {{ulsym::ChildRider, 1}}, 0}, {ulsym::ChildRiderField2, {}, 1}, {ulsym::WaiverOption4042, {{ulsym::Rider4121, 1}}, 0}, {ulsym::RiderField3, {}, 1}, {ulsym::AmountToBeWaived4165, {}, 1},
       {ulsym::AmountToBeWaived4166, {}, 1}, {ulsym::PayorWaiverOption4086, {{ulsym::PayorWaiver, 1}}, 0}, {ulsym::PayorWaiverSpecifiedAmount, {}, 1}, {ulsym::AmountToBeWaivedSpecifiedAmount, {}, 1},
       {ulsym::CriticalIllnessAmount5836, {{ulsym::Rider5835, 1}}, 0}, {ulsym::ReturnOfPremiumOnDeathRider5835, {}, 1}, {ulsym::CriticalIllnessAmount5838, {{ulsym::Rider5837, 1}}, 0}, {ulsym::CriticalIllnessAmount5840, {{ulsym::Rider5839, 1}}, 0},
       {ulsym::CriticalIllnessAmount5842, {{ulsym::Rider5841, 1}}, 0}, {ulsym::CriticalIllnessAmount6001, {{ulsym::Rider6000, 1}}, 0}, {ulsym::CriticalIllnessAmount6005, {{ulsym::Rider6004, 1}}, 0}, {ulsym::CriticalIllnessAmount6008, {{ulsym::Rider6007, 1}}, 0},
       {ulsym::CriticalIllnessAmount6014, {{ulsym::Rider6013, 1}}, 0}, {ulsym::CriticalIllnessAmount6018, {{ulsym::Rider6017, 1}}, 0}, {ulsym::CriticalIllnessAmount6021, {{ulsym::Rider6020, 1}}, 0}, {ulsym::CriticalIllnessAmount6647, {{ulsym::Rider6651, 1}}, 0},
       {ulsym::CriticalIllnessAmount6659, {{ulsym::Rider6658, 1}}, 0}, {ulsym::ReturnOfPremiumOnDeathRider6658, {}, 1},
       {ulsym::Rider6002, {}, 2}, {ulsym::Rider5856, {}, 2}, {ulsym::ChildCIField1, {{ulsym::MultipleChildrenCIRider, 1}}, 0}, {ulsym::ChildCIField5, {}, 1}, {ulsym::GuardonaCIChildAmount, {{ulsym::GuardonaCIChildRider, 1}}, 0},
       {ulsym::GuardonaCIChildRiderReturnOfPremiumCode, {}, 1}, {ulsym::PercentageExtraChoice, {{ulsym::PercentageExtraChosen, 1}}, 0}, {ulsym::PercentageExtraChoice, {}, 1}, {ulsym::TemporaryDuration, {{ulsym::TemporaryFlatExtraChosen, 1}}, 0}, {ulsym::PermanentFlatExtra, {{ulsym::PermanentFlatExtraChosen, 1}}, 0},
       {ulsym::Multiplier, {{ulsym::MultiplierChosen, 1}}, 0}, {ulsym::VariableExtraButton, {{ulsym::VariableExtraChosen, 1}}, 0},
       {ulsym::RatedAgeAdjustment, {{ulsym::RatedAgeAdjustmentChosen, 0}}, 1}, {ulsym::RatedAgeField, {{ulsym::RatedAgeAdjustmentChosen, 1}}, 0}, {ulsym::RatedAgeAdjustment, {{ulsym::RatedAgeAdjustmentChosen, 1}, {ulsym::PercentageExtraChosen, 1}}, 1},
       {ulsym::FlatExtraField1, {{ulsym::RatingCode, 101}}, 2}, {ulsym::ExtraOfTheYear, {{ulsym::RatingCode, 108}}, 1}, {ulsym::FlatExtraField4, {{ulsym::RatingCode, 107}, {ulsym::PermanentFlatExtraChosen, 1}}, 0}});
}

// The stored base insured of 40 stays the same throughout, while Person changes the participant
// being edited. The riders depend on one or both, and a refused rider also loses its tick.
TEST_F(ULAvail, TableEChildAndPayorRidersByAge) {
  Put(ulsym::ProductCode, 21);
  Add(1, 0, 1, 40);
  // The child rider goes when either child benefit is unavailable.
  Person(1, 0, 1, 40);
  // Ticked before asking, so that the value read afterwards shows whether the rule cleared it.
  Put(ulsym::ChildRider, 1);
  // Asks the document about each of the two benefits, with the birth date of the edited person and
  // that of the stored base insured. The test then expects the box to be available and still
  // ticked only if both are allowed.
  const bool six = doc_->RiderAvailable(GULDocument::kChildRider, GULDocument::kBaseInsured, true, Aged(40),
                                        doc_->GetJulianFieldFromBase(ulsym::BirthDate), false, 0);
  const bool seven = doc_->RiderAvailable(GULDocument::kChildBenefit, GULDocument::kBaseInsured, true, Aged(40),
                                          doc_->GetJulianFieldFromBase(ulsym::BirthDate), false, 0);
  EXPECT_EQ(Avail(ulsym::ChildRider), six && seven ? 0 : 1);
  EXPECT_EQ(Peek(ulsym::ChildRider), six && seven ? 1 : 0);

  // Each entry holds an age, the expected answer and the value left in the box. The band runs from
  // 18 to 55, and the ages just outside it both refuse the rider and clear it.
  for (auto [age, expect, kept] : std::vector<std::tuple<int, int, int>>{{17, 1, 0}, {18, 0, 1}, {55, 0, 1},
                                                                         {56, 1, 0}}) {
    Person(1, 0, 1, age);
    // Has to be set on each pass, because the pass at 17 clears it and the one at 18 would then
    // find nothing to keep.
    Put(ulsym::Rider4121, 1);
    EXPECT_EQ(Avail(ulsym::Rider4121), expect) << age;
    EXPECT_EQ(Peek(ulsym::Rider4121), kept) << age;
  }
  // The payor waiver beside an adult base insured: by kind and the age band.
  Person(1, 0, 1, 30);
  Put(ulsym::PayorWaiver, 1);
  EXPECT_EQ(Avail(ulsym::PayorWaiver), 0);
  EXPECT_EQ(Peek(ulsym::PayorWaiver), 1);
  // The tick is still there from the question at age 30, so the 0 below is the work of this one.
  // Only the age has changed.
  Person(1, 0, 1, 60);
  EXPECT_EQ(Avail(ulsym::PayorWaiver), 1);
  EXPECT_EQ(Peek(ulsym::PayorWaiver), 0);
  // 30 was an accepted age for the base insured, so here it is the role of other insured that
  // refuses the rider.
  Person(0, 1, 0, 30);
  Put(ulsym::PayorWaiver, 1);
  EXPECT_EQ(Avail(ulsym::PayorWaiver), 1);
  EXPECT_EQ(Peek(ulsym::PayorWaiver), 0);
  Person(0, 0, 1, 30);
  // Comes after Person, which would set the type back to 1. With type 2 the owner of 30 is refused
  // and the tick removed.
  Put(ulsym::IndividualType, 2);
  Put(ulsym::PayorWaiver, 1);
  EXPECT_EQ(Avail(ulsym::PayorWaiver), 1);
  EXPECT_EQ(Peek(ulsym::PayorWaiver), 0);
}

// Checks the age limits of the critical illness riders, which differ from rider to rider, and the
// roles that may have them. Rider5835 ends at 64 and Rider5837 still accepts 65, so a shared limit
// would fail one of the rows.
TEST_F(ULAvail, TableECriticalIllnessByAgeAndKind) {
  // Three role marks, then the age and the expected answer. A row with only the owner mark stands
  // for someone who is not insured.
  struct Row {
    int symbol, base, other, owner, age, expect;
  };
  const Row rows[] = {{ulsym::Rider5835, 1, 0, 0, 64, 0}, {ulsym::Rider5835, 1, 0, 0, 65, 1}, {ulsym::Rider6000, 0, 1, 0, 17, 1},
                      {ulsym::Rider5837, 1, 0, 0, 65, 0}, {ulsym::Rider6020, 1, 0, 0, 66, 1}, {ulsym::Rider6651, 1, 0, 0, 54, 0},
                      {ulsym::Rider6658, 1, 0, 0, 55, 1}, {ulsym::Rider5835, 0, 0, 1, 40, 1}, {ulsym::GuardonaCIChildRider, 0, 1, 0, 17, 0},
                      {ulsym::GuardonaCIChildRider, 0, 1, 0, 18, 1}, {ulsym::GuardonaCIChildRider, 0, 0, 1, 10, 1}, {ulsym::MultipleChildrenCIRider, 1, 0, 0, 17, 1}};
  for (const Row& r : rows) {
    // Sets all three roles and the age afresh, so nothing carries over from one row to the next.
    // The child rider is the reverse of the adult ones: another insured of 17 may have it and one
    // of 18 may not.
    Person(r.base, r.other, r.owner, r.age);
    EXPECT_EQ(Avail(r.symbol), r.expect) << r.symbol << " at " << r.age;
  }
  Person(1, 0, 0, 30);
  EXPECT_EQ(Avail(ulsym::MultipleChildrenCIRider), 1);
  // The rider for several children needs a critical illness rider on the person. The base insured
  // of 30 is refused without one and accepted once Rider5835 is 1.
  Put(ulsym::Rider5835, 1);
  EXPECT_EQ(Avail(ulsym::MultipleChildrenCIRider), 0);
  // Rider5835 is still 1 here, so the refusal comes from the role: someone who is only the owner
  // can't have the children's rider.
  Person(0, 0, 1, 30);
  EXPECT_EQ(Avail(ulsym::MultipleChildrenCIRider), 1);
  Put(ulsym::IndividualType, 2);
  EXPECT_EQ(Avail(ulsym::Rider5837), 1);
  EXPECT_EQ(Avail(ulsym::GuardonaCIChildRider), 1);
}

// Whether an extra may be chosen depends on the rating code, the age, the risk class and, for some
// codes, whether the person is the base insured. Code 113 refuses the rated age for the base
// insured and allows it for anyone else in these rows.
TEST_F(ULAvail, TableERatingsByCodeAgeAndClass) {
  // The class and birth date are read from this stored record, so it is selected once and then
  // rewritten for each row.
  const long id = Add(1, 0, 1, 30, 1, 5);
  Select(id);
  // The code is a long because it is written with PokeLong. The risk and age go to the stored
  // participant, while the code and base go to the document's own fields.
  struct Row {
    int symbol;
    long code;
    int base, risk, age, expect;
  };
  const Row rows[] = {{ulsym::PercentageExtraChosen, 118, 1, 5, 30, 0}, {ulsym::PercentageExtraChosen, 113, 1, 5, 30, 1}, {ulsym::PercentageExtraChosen, 106, 0, 5, 30, 1},
                      {ulsym::PercentageExtraChosen, 0, 0, 5, 17, 1},   {ulsym::PercentageExtraChosen, 0, 0, 7, 30, 0},   {ulsym::PercentageExtraChosen, 0, 0, 8, 30, 0},
                      {ulsym::PercentageExtraChosen, 0, 0, 3, 30, 1},   {ulsym::PermanentFlatExtraChosen, 130, 0, 3, 30, 0}, {ulsym::TemporaryFlatExtraChosen, 129, 0, 5, 30, 1},
                      {ulsym::PermanentFlatExtraChosen, 0, 0, 5, 30, 0},   {ulsym::TemporaryFlatExtraChosen, 0, 0, 4, 30, 1},   {ulsym::RatedAgeAdjustmentChosen, 113, 1, 5, 30, 1},
                      {ulsym::RatedAgeAdjustmentChosen, 117, 0, 5, 30, 1}, {ulsym::RatedAgeAdjustmentChosen, 128, 0, 5, 30, 1}, {ulsym::RatedAgeAdjustmentChosen, 0, 0, 5, 17, 1},
                      {ulsym::RatedAgeAdjustmentChosen, 0, 0, 6, 30, 1},   {ulsym::RatedAgeAdjustmentChosen, 0, 0, 5, 30, 0},   {ulsym::RatedAgeAdjustmentChosen, 113, 0, 5, 30, 0},
                      {ulsym::MultiplierChosen, 102, 0, 5, 30, 0}, {ulsym::MultiplierChosen, 101, 0, 5, 30, 1}, {ulsym::MultiplierChosen, 114, 0, 4, 30, 1},
                      {ulsym::VariableExtraChosen, 108, 0, 5, 30, 0}, {ulsym::VariableExtraChosen, 125, 0, 8, 30, 1}, {ulsym::VariableExtraChosen, 101, 0, 5, 30, 1}};
  for (const Row& r : rows) {
    // The pokes below write to the current record, so the position is set again in each pass
    // instead of trusting where the last question left it.
    p_->Goto(id);
    p_->PokeInt(ulsym::RiskClass, r.risk);
    p_->PokeJulian(ulsym::BirthDate, TJulian(Aged(r.age)));
    p_->Flush();
    v_->PokeLong(ulsym::RatingCode, r.code);
    Put(ulsym::BaseInsured, r.base);
    // Cleared in each pass, because this box being 1 refuses the rated age and would hide what the
    // code, age and class decide.
    Put(ulsym::PercentageExtraChosen, 0);
    EXPECT_EQ(Avail(r.symbol), r.expect) << r.symbol << " code " << r.code << " class " << r.risk;
  }
  // Puts back the state of the row with code 0, class 5 and age 30, which allowed the rated age.
  // The last row has left that class and age in place, so the box set next is the only difference
  // and must be what turns 0 into 1.
  Put(ulsym::RatingCode, 0);
  Put(ulsym::PercentageExtraChosen, 1);
  EXPECT_EQ(Avail(ulsym::RatedAgeAdjustmentChosen), 1);
}

// The life expectancy fields follow the age or duration pattern: PaidUpByDuration gives the age a
// 2, PaidUpByAge gives the duration a 2, and the chosen one opens only with PaidUpOnFirstDeath.
// The surrender charge of a year opens once SurrenderChargeYears reaches it, so year 1 is refused
// at 0.5 and open at 1, and year 10 is refused at 9 and open at 10.
TEST_F(ULAvail, TableFShelterPaidUpHeadOfficeAndReports) {
  // One EarliestDecreaseAge row expects three pokes: with MultipleLumivest on, the age choice goes
  // to 0, the duration choice to 1 and the basis to 2, which moves the user over to the duration.
  // In the other direction, MultipleLumivest is refused only when AutomaticIncreases,
  // IncreaseAndDecrease and EarliestDecreaseAge are all set; without the last it stays available.
  Run({{ulsym::MultipleLumivestOption, {}, 1}, {ulsym::MultipleLumivestOption, {{ulsym::MultipleLumivest, 1}, {ulsym::DeathBenefitOption, 2}}, 0},
       {ulsym::MultipleLumivest, {{ulsym::DeathBenefitOption, 1}}, 1}, {ulsym::MultipleLumivest, {{ulsym::DeathBenefitOption, 2}, {ulsym::PaidUpOnFirstDeath, 1}}, 1}, {ulsym::MultipleLumivest, {{ulsym::DeathBenefitOption, 2}}, 0},
       {ulsym::MultipleLumivest, {{ulsym::DeathBenefitOption, 2}, {ulsym::AutomaticIncreases, 1}}, 0}, {ulsym::MultipleLumivest, {{ulsym::DeathBenefitOption, 2}, {ulsym::AutomaticIncreases, 1}, {ulsym::IncreaseAndDecrease, 1}, {ulsym::EarliestDecreaseAge, 1}}, 1},
       {ulsym::MultipleLumivest, {{ulsym::DeathBenefitOption, 2}, {ulsym::AutomaticIncreases, 1}, {ulsym::IncreaseAndDecrease, 1}}, 0},
       {ulsym::EarliestDecreaseAge, {{ulsym::MultipleLumivest, 1}, {ulsym::EarliestDecreaseAge, 1}}, 1, {{ulsym::EarliestDecreaseAge, 0}, {ulsym::EarliestDecreaseDuration, 1}, {ulsym::EarliestDecreaseBasis, 2}}},
       {ulsym::EarliestDecreaseAge, {{ulsym::DecreaseOnly, 1}, {ulsym::AutomaticIncreases, 1}, {ulsym::ProductCode, 21}}, 0}, {ulsym::EarliestDecreaseAge, {{ulsym::DecreaseOnly, 1}, {ulsym::AutomaticIncreases, 1}, {ulsym::ProductCode, 22}}, 1},
       {ulsym::EarliestDecreaseAge, {{ulsym::DecreaseOnly, 1}, {ulsym::ProductCode, 21}}, 1}, {ulsym::EarliestDecreaseAge, {{ulsym::AutomaticIncreases, 1}, {ulsym::ProductCode, 21}}, 1},
       {ulsym::EarliestDecreaseDuration, {{ulsym::DecreaseOnly, 1}}, 1}, {ulsym::Label5090, {{ulsym::DecreaseOnly, 1}, {ulsym::AutomaticIncreases, 1}}, 0}, {ulsym::EarliestDecreaseDuration, {{ulsym::IncreaseAndDecrease, 1}, {ulsym::AutomaticIncreases, 1}}, 0}, {ulsym::EarliestDecreaseDuration, {}, 1},
       {ulsym::DecreaseLimitChoice, {{ulsym::IncreaseAndDecrease, 1}, {ulsym::AutomaticIncreases, 1}}, 0}, {ulsym::ShelterElevraDecreaseOption, {{ulsym::DecreaseOnly, 1}, {ulsym::AutomaticIncreases, 1}}, 0}, {ulsym::DecreaseLimit, {{ulsym::IncreaseAndDecrease, 1}}, 1},
       {ulsym::DecreaseSetting5056, {}, 2}, {ulsym::DecreaseSetting5056, {{ulsym::EarliestDecreaseAge, 1}}, 1}, {ulsym::DecreaseSetting5056, {{ulsym::DecreaseOnly, 1}, {ulsym::AutomaticIncreases, 1}}, 0},
       {ulsym::DecreaseSetting5056, {{ulsym::ShelterOptionStored, 1}, {ulsym::AutomaticIncreases, 1}}, 0}, {ulsym::DecreaseValue, {{ulsym::EarliestDecreaseDuration, 1}}, 1}, {ulsym::DecreaseValue, {{ulsym::IncreaseAndDecrease, 1}}, 2},
       {ulsym::PaidUpByAge, {{ulsym::PaidUpOnFirstDeath, 1}}, 0}, {ulsym::PaidUpByDuration, {{ulsym::FundPaymentAtFirstDeath, 1}}, 0}, {ulsym::StatisticalLifeExpectancy, {}, 1}, {ulsym::AssumedLifeExpectancy, {{ulsym::MultipleLumivest, 1}}, 0},
       {ulsym::AccountValueAssignedByCoverageSumInsured, {{ulsym::MultipleLumivest, 1}}, 0}, {ulsym::AccountValueAssignmentOption, {}, 1}, {ulsym::Value5096, {{ulsym::MultipleLumivest, 1}}, 1},
       {ulsym::IncreaseOnly, {{ulsym::AutomaticIncreases, 1}}, 0}, {ulsym::IncreaseAndDecrease, {}, 1}, {ulsym::FundPaymentAtFirstDeath, {{ulsym::ProductCode, 22}}, 0}, {ulsym::FundPaymentAtFirstDeath, {{ulsym::ProductCode, 21}}, 1},
       {ulsym::Value5103, {{ulsym::FundPaymentAtFirstDeath, 1}}, 0}, {ulsym::Value5103, {}, 1},
       {ulsym::LifeExpectancyAge, {}, 1}, {ulsym::LifeExpectancyAge, {{ulsym::PaidUpByDuration, 1}}, 2}, {ulsym::LifeExpectancyAge, {{ulsym::PaidUpOnFirstDeath, 1}, {ulsym::PaidUpByAge, 1}}, 0}, {ulsym::LifeExpectancyAge, {{ulsym::PaidUpOnFirstDeath, 1}}, 1},
       {ulsym::LifeExpectancyDuration, {{ulsym::PaidUpOnFirstDeath, 1}, {ulsym::PaidUpByDuration, 1}}, 0}, {ulsym::LifeExpectancyDuration, {{ulsym::PaidUpByAge, 1}}, 2},
       {ulsym::BTFactor, {}, 1}, {ulsym::BTFactor, {{ulsym::HeadOfficeBonus, 10}}, 0}, {ulsym::STFactor, {{ulsym::HeadOfficeSurrender, 1}}, 0}, {ulsym::FirstYearCommissionValue, {}, 1}, {ulsym::Commission1, {{ulsym::FirstYearCommission, 2}}, 0},
       {ulsym::SurrenderChargeYear1Label, {{ulsym::SurrenderChargeYears, 0.5}}, 1}, {ulsym::SurrenderCharge1, {{ulsym::SurrenderChargeYears, 1}}, 0}, {ulsym::SurrenderChargeYear10Label, {{ulsym::SurrenderChargeYears, 9}}, 1}, {ulsym::SurrenderCharge10, {{ulsym::SurrenderChargeYears, 10}}, 0},
       {ulsym::HeadOfficeFigure1, {}, 1}, {ulsym::HeadOfficeValue5678, {}, 1},
       {ulsym::SummaryYearsOrAges, {{ulsym::ProductType, 12}}, 0}, {ulsym::SummaryYear3, {{ulsym::ProductType, 5}}, 1}, {ulsym::SummaryAge1, {{ulsym::ProductType, 12}, {ulsym::ProductCode, 21}}, 0},
       {ulsym::SummaryAge3, {{ulsym::ProductType, 12}, {ulsym::ProductCode, 22}}, 1}, {ulsym::SummaryAge2, {{ulsym::ProductType, 6}, {ulsym::ProductCode, 21}}, 1},
       {ulsym::StartingDurationOfTheReport, {{ulsym::ProductType, 12}}, 0}, {ulsym::ReportOption4938, {{ulsym::ProductType, 4}}, 2}});
}

// The rate fields depend on three things together: the row's allocation, the CustomRates box, and
// whether the row's fund follows the custom rates. The test changes one at a time, and each step
// builds on the one before.
TEST_F(ULAvail, AccountRowsAndCustomRates) {
  auto* rows = dynamic_cast<DRecSet*>(v_->PeekDataManager(ulsym::FundRows));
  ASSERT_NE(rows, nullptr);
  DRecSet* funds = doc_->GetFunds();
  // Takes a fund that is really in the document. The test stops if there is none to step to, as
  // its index is needed for the row.
  funds->Rewind();
  ASSERT_TRUE(funds->Skip(1));
  const int fund = static_cast<int>(funds->GetIndex());
  // Leaves exactly one row, so the rules have no other fund or allocation to look at.
  rows->Zap();
  rows->Append();
  rows->PokeInt(ulsym::Fund, fund);
  // With nothing allocated the rate is refused. Half the money in the fund, the 0.5 below, opens
  // it.
  rows->PokeDouble(ulsym::Allocation, 0.0);
  rows->Flush();
  EXPECT_EQ(Avail(ulsym::HighRateOfAnAllocation), 1);
  rows->PokeDouble(ulsym::Allocation, 0.5);
  rows->Flush();
  EXPECT_EQ(Avail(ulsym::CurrentRateOfAnAllocation), 0);
  Put(ulsym::CustomRates, 1);
  // Asked before CustomRates itself, because that question clears the box when no fund follows the
  // rates and this one would then see 0.
  EXPECT_EQ(Avail(ulsym::Value4364), 0);  // the fund does not follow the custom rates
  EXPECT_EQ(Avail(ulsym::CustomRates), 1);
  EXPECT_EQ(Peek(ulsym::CustomRates), 0);
  // Changes the same fund as above: funds has not been moved by the test since its index was
  // taken.
  funds->PokeInt(allsym::FollowsTheCustomRates, 1);
  funds->Flush();
  // Ticked again after the rule cleared it. Now that the fund follows the rates, the box stays
  // available and the fund's own rate field is refused.
  Put(ulsym::CustomRates, 1);
  EXPECT_EQ(Avail(ulsym::CustomRates), 0);
  EXPECT_EQ(Avail(ulsym::FirstRate), 1);
  // With the box off the rate field opens again, although the fund still follows the custom rates.
  Put(ulsym::CustomRates, 0);
  EXPECT_EQ(Avail(ulsym::SecondRate), 0);
  // A row without an account has no fund that could follow the rates, so its field stays available
  // even with the box on.
  rows->PokeInt(ulsym::Fund, ultc::ULFUNDS::NoAccount);
  rows->Flush();
  Put(ulsym::CustomRates, 1);
  EXPECT_EQ(Avail(ulsym::Value4364), 0);
}

// A field that has no rule must not be blocked, so the default answer is 0. The empty context
// shows that the test also copes with having no symbol at all.
TEST_F(ULAvail, UnknownSymbolsAreAvailable) {
  EXPECT_EQ(Avail(ulsym::FirstPersonsFirstName), 0);
  EXPECT_EQ(Avail(ulsym::CreatedOn), 0);
  DContext none;
  EXPECT_EQ(v_->AvailabilityTest(none), 0);
}

// A page that routes a rule's poke through its control, which asks the field again: the rule is not re-entered.
TEST_F(ULAvail, APokeDoesNotReenterTheRuleThatMadeIt) {
  // Stands in for a real page. PokeField stores the value and at once asks the same validator
  // about the same field, which is how a control refreshing itself would call back into the rule
  // that is still running.
  struct Page : GULViewSite {
    GULDocument* doc;
    GULValidator* v = nullptr;
    int asked = 0;
    GULDocument* GetULDocument() override { return doc; }
    bool PokeField(int symbol, int value) override {
      // Stored before asking, so the inner question already sees the new value.
      doc->PokeInt(symbol, value);
      DContext c(v, symbol);
      // Counts the pokes that arrive here. If the rule ran again inside the inner question it
      // could poke again, and the count would pass 1 or the calls would not end.
      asked += 1;
      v->AvailabilityTest(c);
      // Tells the validator that the page has dealt with the poke.
      return true;
    }
  } page;
  page.doc = doc_.get();
  // Page and validator need each other. The validator takes the page's address when it is built,
  // so the page gets its pointer back only afterwards, and both must be set before the first
  // question.
  GULValidator v(&page);
  page.v = &v;
  // Chosen because this pair makes the rule poke: table D shows it clearing the box. The page
  // writes to doc_, so Put and Peek see the same document as the second validator.
  Put(ulsym::SumInsuredOption, 2);
  Put(ulsym::SumInsuredAdjustments, 1);
  DContext c(&v, ulsym::SumInsuredAdjustments);
  EXPECT_EQ(v.AvailabilityTest(c), 1);
  // Exactly one call proves two things: the poke did go through the page, and the question asked
  // from inside it made no further one.
  EXPECT_EQ(page.asked, 1);
  EXPECT_EQ(Peek(ulsym::SumInsuredAdjustments), 0);
}

// Every field the rules answer is a dictionary symbol, so that a page can ask for it by its control's id.
TEST_F(ULAvail, EveryRuleSymbolIsInTheDictionary) {
  // Collects all the missing symbols, so that one failure lists them together instead of stopping
  // at the first.
  std::vector<int> missing;
  for (int s : ulvalid::AvailabilitySymbols())
    if (!v_->GetContext(s).GetSym()) missing.push_back(s);
  for (int s : ulvalid::TypecodeSymbols())
    if (!v_->GetContext(s).GetSym()) missing.push_back(s);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
  // Guards the check above, which an empty list of symbols would pass without testing anything.
  EXPECT_GT(ulvalid::AvailabilitySymbols().size(), 370u);
}
