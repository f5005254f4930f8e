// The value tests of the coverage, rider, rating, premium, account, income, goal, report and head-office
// fields, and their messages, by table.
#include "DMemRecSet.h"
#include "ValidFixture.h"
#include "allsym.h"
#include "ulsym.h"

namespace {

// The age that the fake joint-equal-age calculation answers. It is a global because the call table
// below holds plain function pointers, so its lambdas cannot capture a fixture member. Tests
// assign it directly.
int g_eqa = 40;
// Stands in for the real calculation: the first entry hands out a non-null handle, the setters
// report success with 1, and the fourth answers g_eqa whatever it was given. A joint test
// therefore picks its age through g_eqa and not through the insureds' data.
const GULEqaCalls kEqa = {[](const char*, int, int) -> void* { return &g_eqa; }, [](void*, int) { return 1; },
                          [](void*, int, int, int, int, int) { return 1; },
                          [](void*, int, int, const void*) { return g_eqa; }, [](void*) {}};

// Fields the rules read, cleared before each test.
const int kCleared[] = {ulsym::FormOfTheProposal, ulsym::ProductCode, ulsym::ProductType, ulsym::Value4391, ulsym::MaximumDuration, ulsym::Rider4140, ulsym::Rider4141, ulsym::SwitchByAge, ulsym::MultipleCostOfInsurance5041, ulsym::DecreaseSetting6345, ulsym::ShelterElevraOption, ulsym::NoDecreaseBefore, ulsym::PremiumOption, ulsym::IncomeOption,
                        ulsym::PremiumFrequency, ulsym::FirstGoal, ulsym::SecondGoal, ulsym::ThirdGoal, ulsym::FourthGoal, ulsym::Program, ulsym::CustomRates, ulsym::RatedAgeAdjustmentChosen, ulsym::MultipleLumivest, ulsym::MultipleChildrenCIRider, ulsym::ReportDuration, ulsym::FirstReportYear};

// Inherits the real value rules and replaces only the availability answer, so a non-zero result in
// these tests comes from a value rule and not from a field being unavailable.
class AllAvailable : public GULValidator {
 public:
  using GULValidator::GULValidator;
  // 0 is the passing answer here, as it is for the value tests.
  int AvailabilityTest(DContext&) override { return 0; }
};

// One row of a message table: the values to put, then the text expected for a symbol and a result
// code. The code is handed over directly, so a row can ask for a message without a test having
// failed first.
struct MsgCase {
  int symbol;
  // Written in list order before the message is asked, and not undone afterwards. An empty list
  // means the message is built from whatever the earlier rows and steps left behind.
  std::vector<std::pair<int, double>> given;
  int code;
  // An empty string expects that the validator has no message for this symbol and code in the
  // current state.
  const char* text;
};

}  // namespace

// Fixture for the field tables. It swaps the base fixture's validator for AllAvailable, puts the
// document in a known state, and gives the tests helpers that write ages, funds and account rows
// before Check or CheckMessages runs a table. State builds up within one test and starts afresh in
// SetUp for the next.
class ULFields : public ULValid {
 protected:
  // The base SetUp has to run first, because it supplies the site and the validator that is
  // replaced here.
  void SetUp() override {
    ULValid::SetUp();
    GULDocument::SetEqaCalls(&kEqa);
    // The global outlives a test, so an age left by the previous one is put back to 40 here.
    g_eqa = 40;
    // The old validator is destroyed before the new one is built on the same site. Assigning
    // directly would construct the second while the first still existed.
    v_.reset();
    v_ = std::make_unique<AllAvailable>(site_.get());
    // Clearing comes before the defaults below: the form and the product code are in kCleared too,
    // so the reverse order would wipe the 3 and the 21.
    for (int s : kCleared) Put(s, 0);
    // Form 3 and product 21 are the starting point of every test; a test that needs a joint policy
    // or another form changes them itself and puts them back if later rows depend on it.
    Put(ulsym::FormOfTheProposal, 3);
    Put(ulsym::ProductCode, 21);
    Put(ulsym::SecondPersonsBirthDate, 0);
  }
  // The fake calls are withdrawn before the base fixture is torn down, so the static table pointer
  // does not carry over into tests of other fixtures.
  void TearDown() override {
    GULDocument::SetEqaCalls(nullptr);
    ULValid::TearDown();
  }
  // The insured of the line (symbol 4310) and the edited participant (symbol 4159) at an age.
  void Insured(int age) { PutDate(ulsym::FirstPersonsBirthDate, Aged(age)); }
  void Participant(int age) { PutDate(ulsym::BirthDate, Aged(age)); }
  // A joint express proposal whose two insureds are of that age, as is their joint equal age.
  void ExpressJoint(int age) {
    // Product 22 and form 2 stay in force after the call. A test that goes on with the single-life
    // cases has to put 21 and 3 back, as IncomeAmountsAndPeriods does.
    Put(ulsym::ProductCode, 22);
    Put(ulsym::FormOfTheProposal, 2);
    Put(ulsym::AgeEntry, 2);
    // Ages and birth dates are both written, so that a rule reading either one finds the same age.
    Put(ulsym::FirstPersonsAge, age);
    Put(ulsym::SecondPersonsAge, age);
    PutDate(ulsym::FirstPersonsBirthDate, Aged(age));
    PutDate(ulsym::SecondPersonsBirthDate, Aged(age));
    // The fake ignores its inputs, so the joint equal age must be set to match by hand.
    g_eqa = age;
  }
  // Writes the pairs in order and leaves them in the document. Whole-number fields travel as
  // doubles as well, which is why one table can mix options, amounts and rates.
  void Given(const std::vector<std::pair<int, double>>& given) {
    for (auto [s, x] : given) Put(s, x);
  }
  // Puts a row's values, tests its symbol and compares the result code, where 0 means accepted.
  // Values are not restored between rows, so a later row may lean on an earlier one and reordering
  // a table can change its meaning. A failed row is reported and the rest still run.
  void Check(const std::vector<RuleCase>& cases) {
    int row = 0;
    for (const RuleCase& c : cases) {
      Given(c.given);
      EXPECT_EQ(Test(c.symbol), c.expect) << "row " << row << " symbol " << c.symbol;
      ++row;
    }
  }
  // The message counterpart of Check, with the same carrying over of values from row to row. It
  // never runs the value test, so what it proves is how the text is built from the code and the
  // current document.
  void CheckMessages(const std::vector<MsgCase>& cases) {
    int row = 0;
    for (const MsgCase& c : cases) {
      Given(c.given);
      EXPECT_EQ(Message(c.symbol, c.code), c.text) << "row " << row << " symbol " << c.symbol;
      ++row;
    }
  }
  // A fund of the list with a kind and rates (in percent); answers its code.
  int FundOf(int n, int kind, double low = 1.0, double high = 5.0) {
    // Walks to the record at zero-based position n. The loop counts the successful skips, so it
    // ends with i equal to n + 1 when the record exists and with i at most n when the list ran
    // out.
    DRecSet* funds = doc_->GetFunds();
    funds->Rewind();
    int i = 0;
    while (i <= n && funds->Skip(1)) ++i;
    // Example: with one fund in the list and n = 1, the first skip succeeds, the second fails and
    // i stays at 1, so a fund with id 901 is appended. Only one record is added per call, so
    // higher positions have to be asked for in ascending order.
    if (i <= n) {
      funds->Append();
      funds->AssignId(900 + n);
    }
    // An existing fund is overwritten in place. Calling this again for the same n therefore
    // changes the fund under account rows that already refer to it, which the custom-rates case
    // uses on purpose.
    funds->PokeInt(allsym::FundKind, kind);
    // The bounds are in percent while the account rates are fractions: a row rate of 0.03 lies
    // between a low of 1.0 and a high of 5.0.
    funds->PokeDouble(allsym::LowestRate, low);
    funds->PokeDouble(allsym::HighestRate, high);
    funds->Flush();
    // The record index is what the account rows store as their fund code. The fund list is left
    // standing on this record.
    return static_cast<int>(funds->GetIndex());
  }
  // One account row in the units of the document: share and rate are fractions, and the defaults
  // are chosen to pass, so a test spells out only what it wants to fail.
  struct Row {
    int fund;
    double share;
    // 100 stands for maturity, which also means that the subsequent rate is not tested.
    double years = 100;
    double rate = 0.03;
  };
  // Replaces all account rows with the given ones and answers the live set, which belongs to the
  // document side and not to the caller. The next call empties it again, so row indexes taken
  // earlier should not be kept across calls.
  DRecSet* Accounts(std::initializer_list<Row> list) {
    auto* rows = dynamic_cast<DRecSet*>(v_->PeekDataManager(ulsym::FundRows));
    EXPECT_NE(rows, nullptr);
    // Without this the rows of the previous case would still count towards the total and the
    // duplicates.
    rows->Zap();
    for (const Row& r : list) {
      rows->Append();
      rows->PokeInt(ulsym::Fund, r.fund);
      rows->PokeDouble(ulsym::Allocation, r.share);
      rows->PokeDouble(ulsym::Value4364, r.years);
      // The same rate goes into both rate fields, so the one row can serve the tests of the
      // average and of the subsequent rate.
      rows->PokeDouble(ulsym::FirstRate, r.rate);
      rows->PokeDouble(ulsym::SecondRate, r.rate);
      rows->Flush();
    }
    // Leaves the set on its first row. Tests rely on this when they read the fund's name or
    // remember the index to see that a rule has put the set back.
    rows->Rewind();
    rows->Skip(1);
    return rows;
  }
};

// ---- Coverages, riders and ratings

TEST_F(ULFields, SumInsuredMinimumsByAgePolicyAndProductType) {
  const double min = v_->GetMinSumInsured();
  // The rows below use 50000 as an amount that fails the product minimum, which only works while
  // that minimum is higher.
  ASSERT_GT(min, 50000.0);
  // At 17 the participant is still under the lower, 50000 floor; the birth date is moved to 18
  // further down to cross the limit.
  const long base = Add(1, 0, 1, 17);
  Select(base);
  // Without the participant's coverage its amounts are not tested.
  Check({{ulsym::CostOfInsuranceAmount, {{ulsym::MultipleCoverage, 0}, {ulsym::CostOfInsuranceAmount, 0}}, 0}, {ulsym::CoverageSumInsured, {{ulsym::CoverageSumInsured, 0}}, 0}});
  // From here on the participant's amounts are tested. The accepted range is 50000 to 99000000
  // with both ends included: 49999 answers -3 and 99000001 answers -4.
  Put(ulsym::MultipleCoverage, 1);
  Check({{ulsym::SumInsured, {{ulsym::SumInsured, 50000}}, 0},
         {ulsym::SumInsured, {{ulsym::SumInsured, 49999}}, -3},
         {ulsym::SumInsured, {{ulsym::SumInsured, 99000001}}, -4},
         {ulsym::CostOfInsuranceAmount, {{ulsym::CostOfInsuranceAmount, 50000}}, 0},
         {ulsym::CostOfInsuranceAmount, {{ulsym::CostOfInsuranceAmount, 49999}}, -3},
         {ulsym::CoverageSumInsured, {{ulsym::CoverageSumInsured, 0}}, -3},
         {ulsym::CoverageSumInsured, {{ulsym::CoverageSumInsured, 99000001}}, -4}});
  // One year older and the floor becomes the product minimum, so 50000, accepted a moment ago, now
  // fails and min itself passes.
  Set(base, ulsym::BirthDate, Aged(18));
  Check({{ulsym::SumInsured, {{ulsym::SumInsured, 50000}}, -3}, {ulsym::SumInsured, {{ulsym::SumInsured, min}}, 0}, {ulsym::CostOfInsuranceAmount, {{ulsym::CostOfInsuranceAmount, min - 1}}, -3},
         {ulsym::CoverageSumInsured, {{ulsym::CoverageSumInsured, min - 1}}, -3}, {ulsym::CoverageSumInsured, {{ulsym::CoverageSumInsured, min}}, 0}});
  // With product type 12 the floor is back at 50000 for the same 18-year-old.
  Put(ulsym::ProductType, 12);
  Check({{ulsym::SumInsured, {{ulsym::SumInsured, 50000}}, 0}, {ulsym::CostOfInsuranceAmount, {{ulsym::CostOfInsuranceAmount, 50000}}, 0}});
  // Type 4 is tried at 60, where the lower floor applies as well.
  Put(ulsym::ProductType, 4);
  Set(base, ulsym::BirthDate, Aged(60));
  Check({{ulsym::SumInsured, {{ulsym::SumInsured, 50000}}, 0}, {ulsym::CostOfInsuranceAmount, {{ulsym::CostOfInsuranceAmount, 50000}}, 0}});
  // A joint policy needs the product minimum at any age; a participant's coverage still follows the age.
  Put(ulsym::ProductCode, 22);
  // The two amounts part ways here: with the type and age unchanged, the policy's sum insured is
  // held to the product minimum while the coverage amount still passes at 50000.
  Check({{ulsym::SumInsured, {{ulsym::SumInsured, 50000}}, -3}, {ulsym::CostOfInsuranceAmount, {{ulsym::CostOfInsuranceAmount, 50000}}, 0}});
  // The minimum is cut to whole dollars and followed by a fixed .00, so the expected text is built
  // the same way from min.
  EXPECT_EQ(Message(ulsym::SumInsured, -3), "UL0043 Sum Insured cannot be less than $" + std::to_string(static_cast<int>(min)) +
                                   ".00 or more than $99000000.00. Please review.");
  EXPECT_EQ(Message(ulsym::CostOfInsuranceAmount, -3), "UL0043 Sum Insured cannot be less than $50000.00 or more than $99000000.00. "
                               "Please review.");
  Put(ulsym::ProductCode, 21);
  // The same symbol and code now state 50000 because the product changed. The limit in the text is
  // worked out when the message is asked for, not kept from the last test.
  EXPECT_EQ(Message(ulsym::SumInsured, -3), "UL0043 Sum Insured cannot be less than $50000.00 or more than $99000000.00. "
                               "Please review.");
}

// Both ends of the range are lifted in head-office mode: an amount of 1 passes, and so does 1e9,
// far above the 99000000 ceiling.
TEST_F(ULFields, HeadOfficePassesTheAmounts) {
  info_.m_bHeadOffice = true;
  Check({{ulsym::SumInsured, {{ulsym::SumInsured, 1}}, 0},
         {ulsym::CostOfInsuranceAmount, {{ulsym::CostOfInsuranceAmount, 1}}, 0},
         {ulsym::Indi4181, {{ulsym::Indi4181, 1}}, 0},
         {ulsym::Indi4182, {{ulsym::Indi4182, 1}}, 0},
         {ulsym::SumInsured, {{ulsym::SumInsured, 1e9}}, 0}});
  // Back outside head office, the two term amounts have a floor each, GetMinTerm10 and
  // GetMinTerm20. The rows are derived from those getters, so a changed minimum does not break
  // them.
  info_.m_bHeadOffice = false;
  Check({{ulsym::Indi4181, {{ulsym::Indi4181, v_->GetMinTerm10() - 1}}, -3},
         {ulsym::Indi4181, {{ulsym::Indi4181, v_->GetMinTerm10()}}, 0},
         {ulsym::Indi4182, {{ulsym::Indi4182, v_->GetMinTerm20() - 1}}, -3}});
  EXPECT_EQ(Message(ulsym::Indi4181, -3), "UL0057 Ten Year R & C Term Amount must be at least $ " +
                                   std::to_string(static_cast<int>(v_->GetMinTerm10())) + ". Please review.");
}

// The longest duration is the years left to an end age: 85 for the two term riders and 75 for the
// CI rider. At 60 that gives 85 - 60 = 25 and 75 - 60 = 15. Too short and too long share the code
// -1.
TEST_F(ULFields, TermAndCIDurationsByAge) {
  // Each of the three durations is tested only while its own rider is chosen, so all three are
  // switched on before the bounds are tried.
  Put(ulsym::Rider4140, 1);
  Put(ulsym::Rider4141, 1);
  Put(ulsym::Rider5835, 1);
  Participant(60);
  Check({{ulsym::Indi4157, {{ulsym::Indi4157, 1}}, 0}, {ulsym::Indi4157, {{ulsym::Indi4157, 25}}, 0}, {ulsym::Indi4157, {{ulsym::Indi4157, 26}}, -1}, {ulsym::Indi4157, {{ulsym::Indi4157, 0}}, -1},
         {ulsym::Indi4158, {{ulsym::Indi4158, 25}}, 0}, {ulsym::Ci5904, {{ulsym::Ci5904, 15}}, 0}, {ulsym::Ci5904, {{ulsym::Ci5904, 16}}, -1}});
  EXPECT_EQ(Message(ulsym::Indi4157, -1), "UL0092 10 Year R & C Term duration must between 1 and 25 inclusive.Please review.");
  EXPECT_EQ(Message(ulsym::Ci5904, -1), "UL0128 CI 10 Year R&C duration must between 1 and 15 inclusive.Please review.");
  // The bounds meet at 84; past 85 the lower bound follows the upper one.
  Participant(84);
  // 85 - 84 = 1, so a single value is left: 1 passes and 2 fails.
  Check({{ulsym::Indi4157, {{ulsym::Indi4157, 1}}, 0}, {ulsym::Indi4157, {{ulsym::Indi4157, 2}}, -1}});
  EXPECT_EQ(Message(ulsym::Indi4158, -1), "UL0091 20 Year R & C Term duration must between 1 and 1 inclusive.Please review.");
  // 85 - 86 = -1, and the lower bound is pulled down to match, so the text reads -1 and -1 and not
  // an inverted range.
  Participant(86);
  EXPECT_EQ(Message(ulsym::Indi4157, -1), "UL0092 10 Year R & C Term duration must between -1 and -1 inclusive.Please review.");
  // Without a date of birth the age is 0.
  PutDate(ulsym::BirthDate, TJulian::NoDate);
  // With age 0 the full 85 and 75 years are open, which shows that a missing birth date does not
  // switch the test off.
  Check({{ulsym::Indi4157, {{ulsym::Indi4157, 85}}, 0}, {ulsym::Indi4157, {{ulsym::Indi4157, 86}}, -1}, {ulsym::Ci5904, {{ulsym::Ci5904, 75}}, 0}});
  // A rider that is not chosen passes.
  Put(ulsym::Rider4140, 0);
  // 500 is far outside any range above, so the pass can only come from the rider being off.
  Check({{ulsym::Indi4157, {{ulsym::Indi4157, 500}}, 0}});
}

// Amounts with fixed bounds, tried at or just past an edge: -3 is too low, -4 too high, and -5 an
// option that has not been selected.
TEST_F(ULFields, RiderAndBenefitAmounts) {
  // Child rider units count thousands of dollars. 2 to 20 units are accepted, which the messages
  // state as $2000 and $20000.
  Check({{ulsym::ChildRiderUnits, {{ulsym::ChildRiderUnits, 2}}, 0}, {ulsym::ChildRiderUnits, {{ulsym::ChildRiderUnits, 1}}, -3}, {ulsym::ChildRiderUnits, {{ulsym::ChildRiderUnits, 21}}, -4},
         {ulsym::CriticalIllnessAmount5836, {{ulsym::CriticalIllnessAmount5836, 25000}}, 0}, {ulsym::JointCIAmount, {{ulsym::JointCIAmount, 24999}}, -3}, {ulsym::CriticalIllnessAmount6001, {{ulsym::CriticalIllnessAmount6001, 2500001}}, -4},
         {ulsym::GuardonaCIChildAmount, {{ulsym::GuardonaCIChildAmount, 50000}}, 0}, {ulsym::GuardonaCIChildAmount, {{ulsym::GuardonaCIChildAmount, 250001}}, -4}, {ulsym::GuardonaCIChildAmount, {{ulsym::GuardonaCIChildAmount, 49999}}, -3},
         {ulsym::DeathBenefitOption, {{ulsym::DeathBenefitOption, 0}}, -5}, {ulsym::DeathBenefitOption, {{ulsym::DeathBenefitOption, 1}}, 0}, {ulsym::CoverageIndexFactor, {{ulsym::CoverageIndexFactor, 9}}, -4}, {ulsym::CoverageIndexFactor, {{ulsym::CoverageIndexFactor, 8}}, 0},
         {ulsym::CoverageIndexFactor, {{ulsym::CoverageIndexFactor, 0}}, -3}, {ulsym::MultipleLumivest, {{ulsym::MultipleLumivest, 1}}, -1}, {ulsym::MultipleLumivest, {{ulsym::MultipleLumivest, 0}}, 0}});
  // Most of these texts quote fixed limits, so their rows put no value and only name the code.
  CheckMessages({{ulsym::ChildRiderUnits, {{ulsym::ChildRiderUnits, 1}}, -3, "UL0024 The amount cannot be less than $2000."},
                 {ulsym::ChildRiderUnits, {{ulsym::ChildRiderUnits, 21}}, -4, "UL0025 The amount cannot exceed $20000."},
                 {ulsym::CriticalIllnessAmount5836, {}, -3, "UL0126 Value must be between 25000 and 2500000 inclusive. Please review."},
                 {ulsym::GuardonaCIChildAmount, {}, -3,
                  "Guardona Child Rider Amount must be between $50000.00 and $250000.00 inclusive. Please review."},
                 {ulsym::DeathBenefitOption, {}, -5, "UL0062 Death Benefit Option must be selected. Please review."},
                 {ulsym::CoverageIndexFactor, {}, -4, "UL0031 Valid values for Index Factor are 1 to 8. Please review."},
                 {ulsym::MultipleLumivest, {}, -1, "UL0111 There are no Multiple Lumivest Coverages entered. Please review."}});
  // Multiple children units: at most the participant's own limit, half its critical-illness cover in units of
  // 5000. Without such cover there are no units to enter: nothing to refuse.
  Put(ulsym::MultipleChildrenCIRider, 1);
  // With Rider6000 off there is no cover to take half of, and both 0 and 3 units pass.
  Check({{ulsym::Rider6103, {{ulsym::Rider6103, 0}}, 0}, {ulsym::Rider6103, {{ulsym::Rider6103, 3}}, 0}});
  Put(ulsym::Rider6000, 1);
  // Half of 40000 is 20000, and 20000 / 5000 = 4 units. So 4 passes, 5 is too many, and 0,
  // accepted before the cover existed, is now too few.
  Put(ulsym::CriticalIllnessAmount6001, 40000);
  Check({{ulsym::Rider6103, {{ulsym::Rider6103, 0}}, -3}, {ulsym::Rider6103, {{ulsym::Rider6103, 4}}, 0}, {ulsym::Rider6103, {{ulsym::Rider6103, 5}}, -4}});
  EXPECT_EQ(Message(ulsym::Rider6103, -3),
            "Guardona Multiple Children Rider units must be between 1 and 4 inclusive. Please review.");
}

// SwitchByAge picks which of two fields is live: 1 tests the switch age, 2 the switch duration.
// The field that is not live accepts its value and has no message. The same pairing of age and
// year returns for the decreases.
TEST_F(ULFields, CostOfInsuranceSwitchesAndDecreases) {
  const long base = Add(1, 0, 1, 40);
  Set(base, ulsym::Age, 40);
  Select(base);
  Put(ulsym::SwitchByAge, 1);
  // At 40 the switch can come at 41 at the earliest and 84 at the latest. The duration of 1 passes
  // here although it is refused in duration mode below.
  Check({{ulsym::SwitchAge, {{ulsym::SwitchAge, 41}}, 0}, {ulsym::SwitchAge, {{ulsym::SwitchAge, 40}}, -3}, {ulsym::SwitchAge, {{ulsym::SwitchAge, 85}}, -4}, {ulsym::SwitchDuration, {{ulsym::SwitchDuration, 1}}, 0}});
  EXPECT_EQ(Message(ulsym::SwitchAge, -3), "UL0060 Age must be between 41 and 84 inclusive. Please review.");
  EXPECT_EQ(Message(ulsym::SwitchDuration, -3), "");
  Put(ulsym::SwitchByAge, 2);
  // The last year is 85 - 40 = 45 and the first is 2, with 100 accepted on top as maturity
  // according to the message.
  Check({{ulsym::SwitchDuration, {{ulsym::SwitchDuration, 45}}, 0}, {ulsym::SwitchDuration, {{ulsym::SwitchDuration, 46}}, -4}, {ulsym::SwitchDuration, {{ulsym::SwitchDuration, 1}}, -3}});
  EXPECT_EQ(Message(ulsym::SwitchDuration, -4), "UL0059 Year must be between 2 and 45 inclusive, or 100 to signify maturity. Please "
                               "review.");
  // The mirror of the earlier check: in duration mode it is the age that has no text.
  EXPECT_EQ(Message(ulsym::SwitchAge, -4), "");
  // Joint: from the joint equal age.
  Put(ulsym::ProductCode, 22);
  // A joint equal age of 50 replaces the participant's 40, so the last year drops to 85 - 50 = 35.
  g_eqa = 50;
  Check({{ulsym::SwitchDuration, {{ulsym::SwitchDuration, 35}}, 0}, {ulsym::SwitchDuration, {{ulsym::SwitchDuration, 36}}, -4}});
  // Shelter decreases.
  Put(ulsym::ProductCode, 21);
  // Setting 1 states the first decrease as an age. The earliest is 40 + 2 = 42, one year later
  // than the earliest switch age.
  Put(ulsym::DecreaseSetting6345, 1);
  Check({{ulsym::DecreaseSetting5056, {{ulsym::DecreaseSetting5056, 42}}, 0}, {ulsym::DecreaseSetting5056, {{ulsym::DecreaseSetting5056, 41}}, -3}, {ulsym::DecreaseSetting5056, {{ulsym::DecreaseSetting5056, 100}}, 0}});
  EXPECT_EQ(Message(ulsym::DecreaseSetting5056, -3), "UL0119 The age at which the first decrease is allowed must be between 42 and 100 "
                               "inclusive or 100 to signify maturity. Please review.");
  // Setting 2 states it as a year, from 2 to 45 or 100. The field tested changes with the setting,
  // from DecreaseSetting5056 to DecreaseValue.
  Put(ulsym::DecreaseSetting6345, 2);
  Put(ulsym::MaximumDuration, 45);
  Check({{ulsym::DecreaseValue, {{ulsym::DecreaseValue, 45}}, 0}, {ulsym::DecreaseValue, {{ulsym::DecreaseValue, 46}}, -4}, {ulsym::DecreaseValue, {{ulsym::DecreaseValue, 1}}, -3}, {ulsym::DecreaseValue, {{ulsym::DecreaseValue, 100}}, 0}});
  // The last row left 100 in the field, which is a valid value, so a failing 46 is put back before
  // the message is asked for.
  Put(ulsym::DecreaseValue, 46);
  EXPECT_EQ(Message(ulsym::DecreaseValue, -4), "UL0118 The year at which the first decrease is allowed must be between 2 and 45 "
                               "inclusive, or 100 to signify maturity. Please review.");
  Put(ulsym::ShelterElevraOption, 1);
  // The third row keeps a limit of 1 but sets NoDecreaseBefore, and the floor of 50000 is no
  // longer applied. That flag stays set for the message below, which is still given.
  Check({{ulsym::DecreaseLimit, {{ulsym::DecreaseLimit, 49999}}, -3}, {ulsym::DecreaseLimit, {{ulsym::DecreaseLimit, 50000}}, 0}, {ulsym::DecreaseLimit, {{ulsym::DecreaseLimit, 1}, {ulsym::NoDecreaseBefore, 1}}, 0}});
  EXPECT_EQ(Message(ulsym::DecreaseLimit, -3), "UL0112 Decrease Limit cannot be less than $50000.00. Please review.");
}

// The switch-to-level bounds of a participant's coverage come from its own age and rating on every policy
// type, and the message states them.
TEST_F(ULFields, SwitchToLevelFromTheParticipantsOwnAgeAndRating) {
  const long id = Add(1, 0, 1, 50);
  // The rating adds 4 years to the age of 50, so the bounds below count from a rated age of 54.
  Rate(id, 101, 1, 4);
  Select(id);
  Put(ulsym::MultipleCostOfInsurance5041, 1);
  for (int product : {21, 22, 23}) {
    Put(ulsym::ProductCode, product);
    // A joint equal age of 60 is planted as a decoy. If a joint product used it, the last year
    // would be 85 - 60 = 25 and not the expected 31.
    g_eqa = 60;
    // From 54 the last year is 85 - 54 = 31 and the ages run from 55 to 84. The same numbers are
    // expected for all three products.
    Check({{ulsym::SwitchDurationShown, {{ulsym::SwitchDurationShown, 31}}, 0}, {ulsym::SwitchDurationShown, {{ulsym::SwitchDurationShown, 32}}, -4}, {ulsym::YRTDuration, {{ulsym::YRTDuration, 1}}, -3},
           {ulsym::YRTAge, {{ulsym::YRTAge, 55}}, 0}, {ulsym::YRTAge, {{ulsym::YRTAge, 54}}, -3}, {ulsym::SwitchAgeShown, {{ulsym::SwitchAgeShown, 85}}, -4}});
    EXPECT_EQ(Message(ulsym::SwitchDurationShown, -4), "UL0059 Year must be between 2 and 31 inclusive, or 100 to signify maturity. "
                                 "Please review.")
        << product;
    EXPECT_EQ(Message(ulsym::YRTAge, -3), "UL0060 Age must be between 55 and 84 inclusive. Please review.");
  }
}

TEST_F(ULFields, PaidUpDurationAgainstTheGridsLastAdjustment) {
  // The grid is a memory set built by the test. The document is given its address, so it has to
  // stay alive for as long as the rules may read it.
  DMemRecSet rows(LoadSymTable("ULLIST"), nullptr);
  ASSERT_TRUE(doc_->PokeDataManager(ulsym::SumInsuredAdjustments_4482, &rows));
  auto* grid = dynamic_cast<DRecSet*>(v_->PeekDataManager(ulsym::SumInsuredAdjustments_4482));
  // Checks that the validator hands back this very object; only then do the rows written through
  // grid reach the rule.
  ASSERT_EQ(grid, &rows);
  // Refills the grid with one row per amount. The position of a row counts as its year, and an
  // amount of 0 means no adjustment in that year.
  auto adjust = [&](std::initializer_list<double> amounts) {
    grid->Zap();
    for (double a : amounts) {
      grid->Append();
      grid->PokeDouble(ulsym::Amount, a);
      grid->Flush();
    }
  };
  g_eqa = 40;
  adjust({});
  // With an empty grid the range starts at year 1. The upper end is 100 - 40 = 60, and 100 itself
  // is accepted as maturity.
  Check({{ulsym::Percentage4945, {{ulsym::Percentage4945, 1}}, 0}, {ulsym::Percentage4945, {{ulsym::Percentage4945, 0}}, -3}, {ulsym::Percentage4945, {{ulsym::Percentage4945, 61}}, -4}, {ulsym::Percentage4945, {{ulsym::Percentage4945, 100}}, 0}});
  EXPECT_EQ(Message(ulsym::Percentage4945, -3), "UL0109 Paid Up On First Death Duration must be between the last Sum Insured "
                               "Adjustment year 1 and 60 inclusive, or 100 to signify maturity.");
  // The only adjustment is in year 7, so the earliest paid-up year is 8.
  adjust({0, 0, 0, 0, 0, 0, 5000});
  Check({{ulsym::Percentage4945, {{ulsym::Percentage4945, 8}}, 0}, {ulsym::Percentage4945, {{ulsym::Percentage4945, 7}}, -3}});
  // Two adjustments, in years 1 and 3. The last one counts, which makes the lower bound 4.
  adjust({5000, 0, 5000});
  EXPECT_EQ(Message(ulsym::Percentage4945, -3), "UL0109 Paid Up On First Death Duration must be between the last Sum Insured "
                               "Adjustment year 4 and 60 inclusive, or 100 to signify maturity.");
  // A solve-for leaves only maturity and 100 − JEA, the latter not below the grid's lower bound.
  Put(ulsym::SumInsuredOption, 2);
  // Makes sure the option really switched the solve-for on; otherwise the next rows would be
  // judged by the ordinary range.
  ASSERT_TRUE(v_->SolveForSelected());
  // Only 60, which is 100 - 40, and 100 are left. Neighbours are still told apart by side: 59
  // answers -3 and 61 answers -4.
  Check({{ulsym::Percentage4945, {{ulsym::Percentage4945, 60}}, 0}, {ulsym::Percentage4945, {{ulsym::Percentage4945, 59}}, -3}, {ulsym::Percentage4945, {{ulsym::Percentage4945, 61}}, -4}, {ulsym::Percentage4945, {{ulsym::Percentage4945, 100}}, 0}});
  // Replaces the valid 100 left by the last row, so that the solve-for text is asked for with a
  // refused value in the field.
  Put(ulsym::Percentage4945, 59);
  EXPECT_EQ(Message(ulsym::Percentage4945, -3), "UL0110 Due to solve for, Paid Up On First Death Duration must be 100 to signify "
                               "maturity.");
  // Now 100 - 98 = 2, but the grid still has its adjustment in year 3 and so a lower bound of 4.
  // The solve-for value is refused as too low.
  g_eqa = 98;
  Check({{ulsym::Percentage4945, {{ulsym::Percentage4945, 2}}, -3}});
  // With form 2 the field is not tested at all: even 0 passes.
  Put(ulsym::FormOfTheProposal, 2);
  Check({{ulsym::Percentage4945, {{ulsym::Percentage4945, 0}}, 0}});
}

TEST_F(ULFields, FundValueAndLifeExpectancyOptions) {
  const long id = Add(1, 0, 1, 60);
  // 60 plus a rating of 5 gives a rated age of 65. The life expectancy age therefore runs from 66
  // to 105 and the duration from 1 to 100 - 65 = 35.
  Rate(id, 101, 1, 5);
  // The two percentages are stored as fractions, so 1 is the full 100% and 0.009 is just under the
  // 1% minimum.
  Check({{ulsym::Value5096, {{ulsym::Value5096, 1}}, 0}, {ulsym::Value5096, {{ulsym::Value5096, 1.01}}, -4}, {ulsym::Value5103, {{ulsym::Value5103, 0.009}}, -3},
         {ulsym::LifeExpectancyAge, {{ulsym::LifeExpectancyAge, 66}}, 0}, {ulsym::LifeExpectancyAge, {{ulsym::LifeExpectancyAge, 65}}, -3}, {ulsym::LifeExpectancyAge, {{ulsym::LifeExpectancyAge, 106}}, -4},
         {ulsym::LifeExpectancyDuration, {{ulsym::LifeExpectancyDuration, 35}}, 0}, {ulsym::LifeExpectancyDuration, {{ulsym::LifeExpectancyDuration, 36}}, -4}, {ulsym::LifeExpectancyDuration, {{ulsym::LifeExpectancyDuration, 100}}, 0}, {ulsym::LifeExpectancyDuration, {{ulsym::LifeExpectancyDuration, 0}}, -3}});
  CheckMessages(
      {{ulsym::Value5096, {}, -4,
        "UL0113 The Fund Value Assignment percentage On Death Terminating Each Lumivest must be between 1% and 100% "
        "inclusive. Please review."},
       {ulsym::Value5103, {}, -3, "UL0114 The Fund Payment at First Death percentage must be between 1% and 100% inclusive. "
                      "Please review."},
       {ulsym::LifeExpectancyAge, {}, -3, "UL0117 Assumed Life Expectancy Age must be between 66 and 105 inclusive. Please review."},
       {ulsym::LifeExpectancyDuration, {}, -4, "UL0116 Assumed Life Expectancy Duration must be between 1 and 35 inclusive, or 100 to "
                      "signify maturity. Please review."}});
}

TEST_F(ULFields, RatedAgeAndRatingDurationsByCoverageCode) {
  // 61 is chosen so that the cap on the rated-up age bites before the cap on the adjustment: 80 -
  // 61 = 19, below the general limit of 30.
  const long id = Add(1, 0, 1, 61);
  Select(id);
  Put(ulsym::RatedAgeAdjustmentChosen, 1);
  Check({{ulsym::RatedAgeAdjustment, {{ulsym::RatedAgeAdjustment, 19}}, 0}, {ulsym::RatedAgeAdjustment, {{ulsym::RatedAgeAdjustment, 20}}, -4}, {ulsym::RatedAgeAdjustment, {{ulsym::RatedAgeAdjustment, 0}}, -3}, {ulsym::RatedAgeAdjustment, {{ulsym::RatedAgeAdjustment, 31}}, -4}});
  // The code -4 has two texts, and the value in the field decides between them. 20 is inside 1 to
  // 30 but makes the rated age 81, so UL0094 is given; 31 breaks the general range and gets
  // UL0093. These rows must therefore put their value.
  CheckMessages({{ulsym::RatedAgeAdjustment, {{ulsym::RatedAgeAdjustment, 20}}, -4,
                  "UL0094 The Rated-up Age cannot be greater than 80. Rated Age Adjustment cannot be greater than 19. "
                  "Please review."},
                 {ulsym::RatedAgeAdjustment, {{ulsym::RatedAgeAdjustment, 0}}, -3,
                  "UL0093 Rated Age Adjustment must be between 1 and 30 inclusive . Please review."},
                 {ulsym::RatedAgeAdjustment, {{ulsym::RatedAgeAdjustment, 31}}, -4,
                  "UL0093 Rated Age Adjustment must be between 1 and 30 inclusive . Please review."}});
  // With the adjustment not chosen, 99 passes.
  Put(ulsym::RatedAgeAdjustmentChosen, 0);
  Check({{ulsym::RatedAgeAdjustment, {{ulsym::RatedAgeAdjustment, 99}}, 0}});
  // Coverage 118 at 50 with a CI 10 duration of 10: 10; at 70: 5.
  Participant(50);
  // The duration of the CI rider itself is the limit at 50. At 70 only 75 - 70 = 5 years are left,
  // and the smaller number wins.
  Put(ulsym::Ci5904, 10);
  Put(ulsym::RatingCode, 118);
  Check({{ulsym::RatingValue4512, {{ulsym::RatingValue4512, 10}}, 0}, {ulsym::RatingValue4512, {{ulsym::RatingValue4512, 11}}, -4}, {ulsym::TemporaryDuration, {{ulsym::TemporaryDuration, 0}}, -3}});
  Participant(70);
  Check({{ulsym::RatingValue4512, {{ulsym::RatingValue4512, 5}}, 0}, {ulsym::RatingValue4512, {{ulsym::RatingValue4512, 6}}, -4}});
  EXPECT_EQ(Message(ulsym::RatingValue4512, -4), "UL0095 Year must be between 1 and 5 inclusive. Please review.");
  Participant(40);
  // Rating codes and their longest durations at age 40. The limits equal the years left to ages
  // 100, 75, 65 and 85 in that order.
  const std::vector<std::pair<int, int>> limits = {{121, 60}, {119, 35}, {130, 25}, {999, 45}};
  for (auto [code, limit] : limits) {
    Put(ulsym::RatingCode, code);
    // The value just over the limit is tried first, then the limit itself. The message is asked
    // for while the accepted value is in the field, so its number must come from the rating code
    // and not from the entry.
    Put(ulsym::RatingValue4512, limit + 1);
    EXPECT_EQ(Test(ulsym::RatingValue4512), -4) << code;
    Put(ulsym::RatingValue4512, limit);
    EXPECT_EQ(Test(ulsym::RatingValue4512), 0) << code;
    EXPECT_EQ(Message(ulsym::RatingValue4512, -4), "UL0095 Year must be between 1 and " + std::to_string(limit) +
                                     " inclusive. Please review.")
        << code;
  }
  // For code 107 the 20 years entered in Indi4158 become the limit.
  Put(ulsym::Indi4158, 20);
  Put(ulsym::RatingCode, 107);
  EXPECT_EQ(Message(ulsym::RatingValue4512, -4), "UL0095 Year must be between 1 and 20 inclusive. Please review.");
  Put(ulsym::RatingCode, 999);
  // With the joint critical-illness rider and its 65-year option set, TemporaryDuration is limited
  // to 25 under code 999, where RatingValue4512 was given 45 above.
  Put(ulsym::JointCriticalIllnessRider, 1);
  Put(ulsym::Guardona65YearsToAge65, 10);
  EXPECT_EQ(Message(ulsym::TemporaryDuration, -4), "UL0095 Year must be between 1 and 25 inclusive. Please review.");
  // The flat extras only have to be above zero, and a zero answers -5. The percentages are
  // fractions: 10.01 is 1001%, over the 999% limit, and 0.001 is 0.1%, under 1%.
  Check({{ulsym::PermanentFlatExtra, {{ulsym::PermanentFlatExtra, 0}}, -5}, {ulsym::TemporaryFlatExtra, {{ulsym::TemporaryFlatExtra, 0.5}}, 0}, {ulsym::RatingAmount4515, {{ulsym::RatingAmount4515, 10.01}}, -4}, {ulsym::RatingAmount4517, {{ulsym::RatingAmount4517, 0.001}}, -3}});
  CheckMessages({{ulsym::PermanentFlatExtra, {}, -5, "UL0087 Permanent Flat Extra per $1000 must be greater than zero. Please review."},
                 {ulsym::RatingAmount4515, {}, -4, "UL0069 Percentage Extra must be between 1% and 999% inclusive. Please review."},
                 {ulsym::TemporaryFlatExtra, {}, -5, "UL0088 Temporary Flat Extra per $1000 must be greater than zero. Please review."}});
}

// ---- Premiums and accounts

TEST_F(ULFields, PremiumAmountsAndTheLoanProgramMinimums) {
  // An ordinary premium needs at least 1. The loan programs tried next bring minimums of their
  // own.
  Check({{ulsym::PremiumAmount, {{ulsym::PremiumAmount, 1}}, 0}, {ulsym::PremiumAmount, {{ulsym::PremiumAmount, 0.5}}, -3}});
  EXPECT_EQ(Message(ulsym::PremiumAmount, -3), "UL0064 Premium Amount must be greater than zero. Please review.");
  // Program 4 asks for 150000 and program 5 for 50000. The limit itself is accepted, although the
  // text says greater than.
  Put(ulsym::Program, 4);
  Check({{ulsym::PremiumAmount, {{ulsym::PremiumAmount, 149999}}, -3}, {ulsym::PremiumAmount, {{ulsym::PremiumAmount, 150000}}, 0}});
  EXPECT_EQ(Message(ulsym::PremiumAmount, -3), "Premium Amount must be greater than $150000. Please Review.");
  Put(ulsym::Program, 5);
  Check({{ulsym::PremiumAmount, {{ulsym::PremiumAmount, 49999}}, -3}});
  EXPECT_EQ(Message(ulsym::PremiumAmount, -3), "Premium Amount must be greater than $50000. Please Review.");
  // Head office halves both program minimums, to 25000 for program 5 and 75000 for program 4.
  info_.m_bHeadOffice = true;
  Check({{ulsym::PremiumAmount, {{ulsym::PremiumAmount, 25000}}, 0}});
  EXPECT_EQ(Message(ulsym::PremiumAmount, -3), "Premium Amount must be greater than $25000. Please Review.");
  Put(ulsym::Program, 4);
  EXPECT_EQ(Message(ulsym::PremiumAmount, -3), "Premium Amount must be greater than $75000. Please Review.");
  // A premium option outside mode 1 is not tested; in mode 1 only once a premium amount is entered.
  Put(ulsym::PremiumOption, 1);
  // Program 4 is still set here, so the zero would fail if the premium option did not switch the
  // test off.
  Check({{ulsym::PremiumAmount, {{ulsym::PremiumAmount, 0}}, 0}});
  info_.m_bHeadOffice = false;
  Put(ulsym::Program, 3);
  Put(ulsym::FormOfTheProposal, 1);
  // The three rows build on each other: nothing entered passes with a zero, an entered zero fails,
  // and the entry flag is still on when 25000 passes.
  Check({{ulsym::PremiumAmount, {{ulsym::PremiumAmountEntered, 0}, {ulsym::PremiumAmount, 0}}, 0}, {ulsym::PremiumAmount, {{ulsym::PremiumAmountEntered, 1}, {ulsym::PremiumAmount, 0}}, -3}, {ulsym::PremiumAmount, {{ulsym::PremiumAmount, 25000}}, 0}});
}

// The pay-to age starts one year above the relevant age, and the pay-to year has a last year that
// depends on product and form. Two account fields share that last year, so their messages are
// checked beside it.
TEST_F(ULFields, PayToAgeAndYear) {
  Insured(40);
  Put(ulsym::Value4391, 5);
  // For a single insured of 40 the range is 41 to 100, both included.
  Check({{ulsym::PayToAge, {{ulsym::PayToAge, 41}}, 0}, {ulsym::PayToAge, {{ulsym::PayToAge, 40}}, -3}, {ulsym::PayToAge, {{ulsym::PayToAge, 99}}, 0}, {ulsym::PayToAge, {{ulsym::PayToAge, 100}}, 0},
         {ulsym::PayToAge, {{ulsym::PayToAge, 101}}, -4}});
  EXPECT_EQ(Message(ulsym::PayToAge, -4), "UL0060 Age must be between 41 and 100 inclusive. Please review.");
  // Joint or multi-life outside comprehensive mode: an age above the express joint equal age, to 105.
  ExpressJoint(50);
  // The joint equal age of 50 now sets the start at 51, and the upper end moves from 100 to 105.
  Check({{ulsym::PayToAge, {{ulsym::PayToAge, 51}}, 0}, {ulsym::PayToAge, {{ulsym::PayToAge, 50}}, -3}, {ulsym::PayToAge, {{ulsym::PayToAge, 105}}, 0}, {ulsym::PayToAge, {{ulsym::PayToAge, 106}}, -4}});
  EXPECT_EQ(Message(ulsym::PayToAge, -3), "UL0060 Age must be between 51 and 105 inclusive. Please review.");
  // Express joint: the pay-to year and the account years run to 55.
  Check({{ulsym::PayToDuration, {{ulsym::PayToDuration, 55}}, 0}, {ulsym::PayToDuration, {{ulsym::PayToDuration, 56}}, -4}, {ulsym::PayToDuration, {{ulsym::PayToDuration, 0}}, -3}});
  EXPECT_EQ(Message(ulsym::PayToDuration, -4), "UL0059 Year must be between 1 and 55 inclusive, or 100 to signify maturity. Please "
                               "review.");
  // Neither account field is given a value: the 55, which is 105 - 50, has to show up in their
  // texts from the joint state alone.
  EXPECT_EQ(Message(ulsym::Value4364, -4), "UL0039 Years must be between 1 and 55 inclusive, or 100 to signify maturity. Please "
                               "review.");
  EXPECT_EQ(Message(ulsym::Value4386, -4), "UL0103 Transit Account Years must be between 1 and 55 inclusive, or 100 to signify "
                               "maturity. Please review.");
  // Program 2 with form 3 caps the pay-to year at 20, while the joint product code is still in
  // place.
  Put(ulsym::Program, 2);
  Put(ulsym::FormOfTheProposal, 3);
  Check({{ulsym::PayToDuration, {{ulsym::PayToDuration, 20}}, 0}, {ulsym::PayToDuration, {{ulsym::PayToDuration, 21}}, -4}});
  EXPECT_EQ(Message(ulsym::PayToDuration, -4), "UL0059 Year must be between 1 and 20 inclusive, or 100 to signify maturity. Please "
                               "review.");
}

// The waiver limits are yearly amounts divided by the payments in a year. A maximum of 18000
// becomes 9000 at frequency 2 and 1500 at frequency 4. WaiverAmount1 also has a minimum, 900 at
// frequency 2 and 150 at frequency 4.
TEST_F(ULFields, WaivedAmountsByFrequency) {
  Put(ulsym::PremiumFrequency, 4);
  // The single code -5 covers both ends. For WaiverAmount1 the minimum itself passes, so 150 is
  // accepted and 149 is not.
  Check({{ulsym::AmountToBeWaivedSpecifiedAmount, {{ulsym::AmountToBeWaivedSpecifiedAmount, 1500}}, 0}, {ulsym::AmountToBeWaivedSpecifiedAmount, {{ulsym::AmountToBeWaivedSpecifiedAmount, 1501}}, -5}, {ulsym::AmountToBeWaivedSpecifiedAmount, {{ulsym::AmountToBeWaivedSpecifiedAmount, 0}}, -5},
         {ulsym::WaiverAmount1, {{ulsym::WaiverAmount1, 149}}, -5}, {ulsym::WaiverAmount1, {{ulsym::WaiverAmount1, 150}}, 0}, {ulsym::WaiverAmount1, {{ulsym::WaiverAmount1, 1501}}, -5},
         {ulsym::WaiverAmount2, {{ulsym::WaiverAmount2, 0}}, -5}, {ulsym::WaiverAmount2, {{ulsym::WaiverAmount2, 1500}}, 0}});
  // Rows that set a frequency leave it for those after them. The final one leaves 7, which has no
  // limit and therefore no text.
  CheckMessages({{ulsym::AmountToBeWaivedSpecifiedAmount, {}, -5, "UL0089 The Amount to be Waived: Specified Amount must be greater than 0 and cannot "
                                "exceed 1500. Please review."},
                 {ulsym::WaiverAmount1, {}, -5, "UL0089 The Amount to be Waived: Specified Amount must be greater than 150 and cannot "
                                "exceed 1500. Please review."},
                 {ulsym::WaiverAmount2, {{ulsym::PremiumFrequency, 1}}, -5, "UL0089 The Amount to be Waived: Specified Amount must be greater than 0 and "
                                         "cannot exceed 18000. Please review."},
                 {ulsym::WaiverAmount1, {{ulsym::PremiumFrequency, 2}}, -5, "UL0089 The Amount to be Waived: Specified Amount must be greater than 900 "
                                         "and cannot exceed 9000. Please review."},
                 {ulsym::AmountToBeWaivedSpecifiedAmount, {{ulsym::PremiumFrequency, 7}}, -5, ""}});
  // With frequency 7 neither a million nor an amount below the former minimum is refused. The
  // second row relies on the frequency put by the first.
  Check({{ulsym::AmountToBeWaivedSpecifiedAmount, {{ulsym::AmountToBeWaivedSpecifiedAmount, 1e6}, {ulsym::PremiumFrequency, 7}}, 0}, {ulsym::WaiverAmount1, {{ulsym::WaiverAmount1, 1}}, 0}});
}

// Each row's share must lie between 5% and 100%, and the shares together must make 100% within a
// small tolerance. The tests also pin down that the rule walks the rows without moving the
// caller's position.
TEST_F(ULFields, AllocationPercentages) {
  const int a = FundOf(0, 1), b = FundOf(1, 1), c = FundOf(2, 1);
  Accounts({{a, 0.6}, {b, 0.4}});
  EXPECT_EQ(Test(ulsym::Allocation), 0);
  // The total of 0.99995 is close enough to 1 to pass; the 0.9998 tried next is not and answers
  // -5.
  Accounts({{a, 0.6}, {b, 0.39995}});
  EXPECT_EQ(Test(ulsym::Allocation), 0);
  Accounts({{a, 0.6}, {b, 0.3998}});
  EXPECT_EQ(Test(ulsym::Allocation), -5);
  // Exactly 5% is accepted, so the lower bound is inclusive.
  Accounts({{a, 0.6}, {b, 0.35}, {c, 0.05}});
  EXPECT_EQ(Test(ulsym::Allocation), 0);
  // The total is right, so the refusal can only be for the 3% in the second row. The set stands on
  // the first row meanwhile.
  DRecSet* rows = Accounts({{a, 0.97}, {b, 0.03}});
  const long first = rows->GetIndex();
  EXPECT_EQ(Test(ulsym::Allocation), -3);
  EXPECT_EQ(rows->GetIndex(), first);  // the set is put back
  // Reads the fund name of the second row, the one that failed, and returns to the first. Without
  // the return the position checks below would compare against the wrong row.
  const std::string name = [&] {
    rows->Rewind();
    rows->Skip(2);
    std::string s = v_->PeekString(ulsym::Fund);
    rows->Goto(first);
    return s;
  }();
  // The set stands on the first row, yet the text must name the second: the validator remembers
  // which row it refused.
  EXPECT_EQ(Message(ulsym::Allocation, -3), "UL0035 For account " + name +
                                   " the allocation Mix Percentage must be between 5% and 100% inclusive. "
                                   "Please review.");
  // Too low and too high share one text, since it states both ends of the range.
  EXPECT_EQ(Message(ulsym::Allocation, -4), Message(ulsym::Allocation, -3));
  EXPECT_EQ(rows->GetIndex(), first);
  // The total is wrong here as well, but the answer is -4 and not -5, so the limit of the single
  // row is reported ahead of the total.
  Accounts({{a, 1.2}});
  EXPECT_EQ(Test(ulsym::Allocation), -4);
  // The share is a passing 100%, which leaves the fund code as the thing refused.
  Accounts({{999, 1.0}});
  EXPECT_EQ(Test(ulsym::Allocation), -255);
  // Each code of the allocation has its own text, and a code without one gives an empty string.
  // The AmountAllocated text quotes the premium put by its own row.
  CheckMessages({{ulsym::Allocation, {}, -255, "UL0063 Account must be selected. Please review."},
                 {ulsym::Allocation, {}, -5, "UL0009 Accounts Mix percentages must total 100%."},
                 {ulsym::Allocation, {}, -2, "UL0084 If more than one Term Investment Account is selected, the amount for each "
                                "must be greater than $50.00. Please review."},
                 {ulsym::Allocation, {}, -1, ""},
                 {ulsym::AmountAllocated, {{ulsym::PremiumAmount, 1000}}, -1, "UL0083 The total of the Allocated Account Amounts must equal the "
                                            "specified Premium Amount of $1000.00. Please review."},
                 {ulsym::AmountAllocated, {}, -3, ""}});
}

// Applies when more than one account is of kind 2: each must then receive at least 50 dollars of
// the premium, on top of the percentage rule.
TEST_F(ULFields, TermAccountAmounts) {
  const int t1 = FundOf(0, 2), t2 = FundOf(1, 2);
  Put(ulsym::FormOfTheProposal, 2);
  Put(ulsym::PremiumOption, 0);
  Put(ulsym::PremiumAmount, 1000);
  // 5% of 1000 is exactly 50.00, which is still accepted.
  Accounts({{t1, 0.05}, {t2, 0.95}});
  EXPECT_EQ(Test(ulsym::Allocation), 0);
  // 40.00 and 960.00: the percentage alone would pass at 0.05; below 50 dollars fails first.
  Put(ulsym::PremiumAmount, 800);
  EXPECT_EQ(Test(ulsym::Allocation), -2);
  // The 40.00 remains, but the other fund is now of kind 1. With a single term account the dollar
  // rule does not apply.
  Accounts({{t1, 0.05}, {FundOf(2, 1), 0.95}});
  EXPECT_EQ(Test(ulsym::Allocation), 0);
  // The premium is still 800 and both funds are term accounts again, so the pass comes from form 3
  // alone.
  Put(ulsym::FormOfTheProposal, 3);
  Accounts({{t1, 0.05}, {t2, 0.95}});
  EXPECT_EQ(Test(ulsym::Allocation), 0);
}

// Fund codes are checked across the rows: repeated, left empty, or too many of the term kind.
// Shares matter too, because a row without an allocation is not counted as a duplicate.
TEST_F(ULFields, FundCodesDuplicateMissingAndTheEleventhTermAccount) {
  const int a = FundOf(0, 1), b = FundOf(1, 1);
  Accounts({{a, 0.5}, {a, 0.5}});
  EXPECT_EQ(Test(ulsym::Fund), -1);
  // The same fund twice, but the second row has no share, so this is accepted.
  Accounts({{a, 1.0}, {a, 0.0}});
  EXPECT_EQ(Test(ulsym::Fund), 0);
  // A code of 0 is refused even though its row has no share, unlike the duplicate above.
  Accounts({{a, 1.0}, {0, 0.0}});
  EXPECT_EQ(Test(ulsym::Fund), -6);
  Accounts({{a, 0.5}, {b, 0.5}});
  EXPECT_EQ(Test(ulsym::Fund), 0);
  std::vector<int> terms;
  // Asking for positions 0 to 10 in order makes FundOf append whatever the list lacks. It also
  // turns the first two funds, used above as kind 1, into term accounts.
  for (int i = 0; i < 11; ++i) terms.push_back(FundOf(i, 2));
  auto* rows = dynamic_cast<DRecSet*>(v_->PeekDataManager(ulsym::FundRows));
  // Writes n rows with different term funds and equal shares. The number of rows is then the only
  // thing that differs between the two cases below.
  auto fill = [&](int n) {
    rows->Zap();
    for (int i = 0; i < n; ++i) {
      rows->Append();
      rows->PokeInt(ulsym::Fund, terms[i]);
      rows->PokeDouble(ulsym::Allocation, 1.0 / n);
      rows->Flush();
    }
  };
  // Ten is the last accepted number and eleven answers -4.
  fill(10);
  EXPECT_EQ(Test(ulsym::Fund), 0);
  fill(11);
  EXPECT_EQ(Test(ulsym::Fund), -4);
  CheckMessages({{ulsym::Fund, {}, -4, "UL0086 No more than 10 Term Investment Accounts are allowed. Please review."},
                 {ulsym::Fund, {}, -1, "UL0085 Duplicate selections are not allowed for accounts. Please review."},
                 {ulsym::Fund, {}, -6, "UL0063 Account must be selected. Please review."},
                 {ulsym::Fund, {}, -3, ""}});
}

// Account years are limited by the insured's age and the two rates by the bounds of the fund in
// the row. Each case rewrites the rows, so the fund is the only thing carried from one to the
// next.
TEST_F(ULFields, AccountYearsAndRatesAgainstTheFundsMaximum) {
  Insured(40);
  const int a = FundOf(0, 1, 1.0, 5.0);
  // 105 - 40 = 65 is the last year accepted apart from 100.
  Accounts({{a, 1.0, 65}});
  EXPECT_EQ(Test(ulsym::Value4364), 0);
  Accounts({{a, 1.0, 66}});
  EXPECT_EQ(Test(ulsym::Value4364), -4);
  EXPECT_EQ(Message(ulsym::Value4364, -4), "UL0039 Years must be between 1 and 65 inclusive, or 100 to signify maturity. Please "
                               "review.");
  // The first row has 0 years, which would be too few, but also no share. A row without an
  // allocation is not held to the year limits.
  Accounts({{a, 0.0, 0}, {a, 1.0, 100}});
  EXPECT_EQ(Test(ulsym::Value4364), 0);
  // A small tolerance applies to the fund's maximum of 5%: 5.005% passes and 5.02% does not.
  Accounts({{a, 1.0, 100, 0.05005}});
  EXPECT_EQ(Test(ulsym::FirstRate), 0);
  Accounts({{a, 1.0, 100, 0.0502}});
  EXPECT_EQ(Test(ulsym::FirstRate), -4);
  EXPECT_EQ(Test(ulsym::SecondRate), 0);  // years to maturity: the subsequent rate is not used
  // With 10 years instead of 100 the subsequent rate comes into use, and the same 5.02% is
  // refused.
  Accounts({{a, 1.0, 10, 0.0502}});
  EXPECT_EQ(Test(ulsym::SecondRate), -4);
  Accounts({{a, 1.0, 10, 0.009}});
  EXPECT_EQ(Test(ulsym::FirstRate), -3);
  // Read while the set stands on the only row, so this is the name both messages must quote. They
  // differ just in the word for the rate.
  const std::string name = v_->PeekString(ulsym::Fund);
  EXPECT_EQ(Message(ulsym::FirstRate, -3), "UL0013 For Acounts " + name + ", the Average Rate must be between 1.000% and 5.000% "
                                                               "inclusive.");
  EXPECT_EQ(Message(ulsym::SecondRate, -3), "UL0013 For Acounts " + name + ", the Subseq. Rate must be between 1.000% and 5.000% "
                                                               "inclusive.");
  // Custom rates limit the test to funds of kinds 1 and 2.
  FundOf(0, 3, 1.0, 5.0);
  // The call above has turned the row's own fund into kind 3, while the row still carries the
  // failing 0.9%. The flag alone makes the difference: set, the rate passes; cleared, it fails
  // again.
  Put(ulsym::CustomRates, 1);
  EXPECT_EQ(Test(ulsym::FirstRate), 0);
  Put(ulsym::CustomRates, 0);
  EXPECT_EQ(Test(ulsym::FirstRate), -3);
  // 9.0 is 900%, yet it passes: for a code not in the fund list there are no bounds to compare
  // with, and so no message either.
  Accounts({{999, 1.0, 10, 9.0}});
  EXPECT_EQ(Test(ulsym::FirstRate), 0);
  EXPECT_EQ(Message(ulsym::FirstRate, -4), "");
}

// A fund code the fund list does not hold borrows neither the kind nor the rates of another fund.
TEST_F(ULFields, AnUnknownFundBorrowsNothing) {
  const int known = FundOf(0, 2, 1.0, 2.0);
  DRecSet* funds = doc_->GetFunds();
  ASSERT_TRUE(funds->Goto(known));
  const int unknown = 98765;
  // Goto may answer true and still stand on another record, so the index is compared too. The test
  // only means something if the code is really absent.
  ASSERT_FALSE(funds->Goto(unknown) && funds->GetIndex() == unknown);
  // The failed search may have moved the list. It is put back on the known fund, so a rule that
  // reads the current record after a failed search would pick up that fund's kind and rates and be
  // caught.
  ASSERT_TRUE(funds->Goto(known));
  Put(ulsym::FormOfTheProposal, 2);
  Put(ulsym::PremiumAmount, 800);
  // Each value of the second row is a trap: 5% of 800 is 40 dollars, which would answer -2 if the
  // row counted as a term account, and 50% is far above the known fund's 2%.
  Accounts({{known, 0.95, 10, 0.015}, {unknown, 0.05, 10, 0.5}});
  EXPECT_EQ(Test(ulsym::Allocation), 0);  // one term account only
  EXPECT_EQ(Test(ulsym::FirstRate), 0);  // no rates to test
  // A code that is unknown but not 0 still counts as a selection.
  EXPECT_EQ(Test(ulsym::Fund), 0);
  EXPECT_EQ(Message(ulsym::FirstRate, -4), "");
}

// The account-row message is built on the row the test named; without one it logs and uses the current row.
TEST_F(ULFields, AccountRowMessagesGoToTheFailedRowAndPutTheSetBack) {
  const int a = FundOf(0, 1, 1.0, 5.0), b = FundOf(1, 1, 2.0, 3.0);
  {
    // A validator of its own is needed, because v_ may already remember a refused row. This one
    // has run no test yet, and it works on the same site as v_.
    AllAvailable fresh(site_.get());
    // The first row passes with 3% in a range of 1 to 5, the second fails with 1% in a range of 2
    // to 3. The differing bounds show which row a text was built from.
    DRecSet* rows = Accounts({{a, 0.5, 10, 0.03}, {b, 0.5, 10, 0.01}});
    const long first = rows->GetIndex();
    const std::string nameA = fresh.PeekString(ulsym::Fund);
    DContext c = fresh.GetContext(ulsym::FirstRate);
    // Asked before any test has run: there is no remembered row, so the text is that of the
    // current, first row, and the log notes it. After the ValidationTest below this case could no
    // longer be reached.
    EXPECT_EQ(fresh.GetValidationError(c, -3),
              "UL0013 For Acounts " + nameA + ", the Average Rate must be between 1.000% and 5.000% inclusive.");
    EXPECT_NE(Log().find("GetValidationError missing valid m_iRowID\n"), std::string::npos);
    // The test stops at the second row and remembers it, while the set itself goes back to the
    // first.
    EXPECT_EQ(fresh.ValidationTest(c), -3);
    EXPECT_EQ(rows->GetIndex(), first);
    // The remembered row is the refused one, not the one the set stands on.
    EXPECT_NE(fresh.GetRowID(), first);
    // The same call as before now states 2% to 3%, the bounds of the second row's fund.
    EXPECT_NE(fresh.GetValidationError(c, -3).find("between 2.000% and 3.000%"), std::string::npos);
    EXPECT_EQ(rows->GetIndex(), first);
  }
}

TEST_F(ULFields, TransitAccount) {
  Insured(40);
  // The transit account has the same limits as the account years: 1 to 105 - 40 = 65, or 100.
  Check({{ulsym::Value4386, {{ulsym::Value4386, 65}}, 0}, {ulsym::Value4386, {{ulsym::Value4386, 66}}, -4}, {ulsym::Value4386, {{ulsym::Value4386, 0}}, -3}, {ulsym::Value4386, {{ulsym::Value4386, 100}}, 0}});
}

// ---- Income, goals, reports and head office

TEST_F(ULFields, ReportDurations) {
  Insured(40);
  // The length must be 20 to 65 years or 100. One code, -1, covers both ends, unlike the separate
  // -3 and -4 of the other fields.
  Check({{ulsym::ReportDuration, {{ulsym::ReportDuration, 19}}, -1}, {ulsym::ReportDuration, {{ulsym::ReportDuration, 20}}, 0}, {ulsym::ReportDuration, {{ulsym::ReportDuration, 65}}, 0}, {ulsym::ReportDuration, {{ulsym::ReportDuration, 66}}, -1},
         {ulsym::ReportDuration, {{ulsym::ReportDuration, 100}}, 0}, {ulsym::NewProposal, {{ulsym::NewProposal, 6}}, -4}, {ulsym::NewProposal, {{ulsym::NewProposal, 0}}, -3}, {ulsym::NewProposal, {{ulsym::NewProposal, 5}}, 0}});
  // The lower end is the larger of 20 and the first report year: 30 gives 30, and the 10 tried
  // next leaves it at 20.
  Put(ulsym::FirstReportYear, 30);
  EXPECT_EQ(Message(ulsym::ReportDuration, -1), "UL0068 Vuvedezavidu Duration Report must be between 30 and 65 inclusive, or 100 to "
                               "signify maturity. Please review.");
  Put(ulsym::FirstReportYear, 10);
  EXPECT_EQ(Message(ulsym::ReportDuration, -1), "UL0068 Vuvedezavidu Duration Report must be between 20 and 65 inclusive, or 100 to "
                               "signify maturity. Please review.");
  // Now the other way round: a length of 30 is the last allowed first year, and exceeding it
  // answers -4.
  Put(ulsym::ReportDuration, 30);
  Check({{ulsym::FirstReportYear, {{ulsym::FirstReportYear, 31}}, -4}, {ulsym::FirstReportYear, {{ulsym::FirstReportYear, 0}}, -3}, {ulsym::FirstReportYear, {{ulsym::FirstReportYear, 30}}, 0}});
  EXPECT_EQ(Message(ulsym::FirstReportYear, -4), "UL0104 Vuvedezavidu Starting Duration must be between 1 and 30 inclusive. Please "
                               "review.");
  // A length of 100 sets no usable year, so the first year is limited by age instead: 100 - 40 =
  // 60. Exceeding that answers -1, and 100 is accepted.
  Put(ulsym::ReportDuration, 100);
  Check({{ulsym::FirstReportYear, {{ulsym::FirstReportYear, 60}}, 0}, {ulsym::FirstReportYear, {{ulsym::FirstReportYear, 61}}, -1}, {ulsym::FirstReportYear, {{ulsym::FirstReportYear, 100}}, 0}});
  EXPECT_EQ(Message(ulsym::FirstReportYear, -1), "UL0104 Vuvedezavidu Starting Duration must be between 1 and 60 inclusive. Please "
                               "review.");
  Put(ulsym::ProductCode, 22);
  // For the joint product the count starts from the joint equal age, 100 - 50 = 50.
  g_eqa = 50;
  EXPECT_EQ(Message(ulsym::FirstReportYear, -1), "UL0104 Vuvedezavidu Starting Duration must be between 1 and 50 inclusive. Please "
                               "review.");
  // Form 1 has no text for the report length, while the message of NewProposal does not depend on
  // the form.
  Put(ulsym::FormOfTheProposal, 1);
  EXPECT_EQ(Message(ulsym::ReportDuration, -1), "");
  EXPECT_EQ(Message(ulsym::NewProposal, -4), "UL0126 Value must be between 1 and 5 inclusive. Please review.");
}

// Each income field is tried against the state that the tables build up, above all the To fields,
// whose lower bound is the From value left by an earlier row.
TEST_F(ULFields, IncomeAmountsAndPeriods) {
  Insured(40);
  // The amount is either 0 or at least 500, so 499 is refused and nothing at all is fine.
  Check({{ulsym::Amount4431, {{ulsym::Amount4431, 0}}, 0}, {ulsym::Amount4431, {{ulsym::Amount4431, 499}}, -2}, {ulsym::Amount4431, {{ulsym::Amount4431, 500}}, 0}});
  EXPECT_EQ(Message(ulsym::Amount4431, -2), "UL0012 Annual Income Amount must be either $0.00 or at least $500.00.");
  // Form 1 demands an income: the same 0 is now refused, with the same code but another text.
  Put(ulsym::FormOfTheProposal, 1);
  Check({{ulsym::Amount4431, {{ulsym::Amount4431, 0}}, -2}});
  EXPECT_EQ(Message(ulsym::Amount4431, -2), "UL0075 Annual Income must be at least $500.00. Please review.");
  Put(ulsym::FormOfTheProposal, 4);
  EXPECT_EQ(Message(ulsym::Amount4431, -2), "");
  Put(ulsym::FormOfTheProposal, 3);
  Put(ulsym::Value4391, 5);
  // Caps the From and To durations at 60, with 100 still accepted as maturity.
  Put(ulsym::MaximumDuration, 60);
  // The rows setting IncomeFromAge to 50 and IncomeFromDuration to 10 supply the lower bound for
  // the To rows after them. Rates are fractions: 0.0009 is below 0.10%, 0.21 above 20% and 2.01
  // above 200%.
  Check({{ulsym::IncomeFromAge, {{ulsym::IncomeFromAge, 41}}, 0}, {ulsym::IncomeFromAge, {{ulsym::IncomeFromAge, 40}}, -3}, {ulsym::IncomeFromAge, {{ulsym::IncomeFromAge, 101}}, -4},
         {ulsym::IncomeFromDuration, {{ulsym::IncomeFromDuration, 60}}, 0}, {ulsym::IncomeFromDuration, {{ulsym::IncomeFromDuration, 61}}, -4}, {ulsym::IncomeFromDuration, {{ulsym::IncomeFromDuration, 100}}, 0},
         {ulsym::IncomeToAge, {{ulsym::IncomeFromAge, 50}, {ulsym::IncomeToAge, 49}}, -3}, {ulsym::IncomeToAge, {{ulsym::IncomeToAge, 100}}, 0}, {ulsym::IncomeToAge, {{ulsym::IncomeToAge, 101}}, -4},
         {ulsym::IncomeToDuration, {{ulsym::IncomeFromDuration, 10}, {ulsym::IncomeToDuration, 9}}, -3}, {ulsym::IncomeToDuration, {{ulsym::IncomeToDuration, 61}}, -4}, {ulsym::IncomeToDuration, {{ulsym::IncomeToDuration, 60}}, 0},
         {ulsym::Rate4432, {{ulsym::Rate4432, 0.0009}}, -3}, {ulsym::Rate4432, {{ulsym::Rate4432, 1.01}}, -4}, {ulsym::GrowthRate, {{ulsym::GrowthRate, 0.21}}, -4},
         {ulsym::GrowthRate, {{ulsym::GrowthRate, -0.01}}, -3}, {ulsym::IncomeShare, {{ulsym::IncomeShare, 2.01}}, -4}, {ulsym::IncomeShare, {{ulsym::IncomeShare, 0}}, 0},
         {ulsym::NeedsYears, {{ulsym::NeedsYears, 50}}, 0}, {ulsym::NeedsYears, {{ulsym::NeedsYears, 51}}, -4}, {ulsym::NeedsYears, {{ulsym::NeedsYears, 0}}, -3}});
  // The To fields have a text per side: ending before the start gets UL0046, and ending too late
  // gets the range, which begins at the From value of 50 or 10.
  CheckMessages({{ulsym::IncomeFromAge, {}, -3, "UL0060 Age must be between 41 and 100 inclusive. Please review."},
                 {ulsym::IncomeFromDuration, {}, -4, "UL0059 Year must be between 1 and 60 inclusive, or 100 to signify maturity. Please "
                                "review."},
                 {ulsym::IncomeToAge, {{ulsym::IncomeFromAge, 50}, {ulsym::IncomeToAge, 49}}, -3,
                  "UL0046 The Income To Age/Duration must be greater than or equal to the From Age/Duration. Please "
                  "review."},
                 {ulsym::IncomeToAge, {{ulsym::IncomeToAge, 101}}, -4, "UL0060 Age must be between 50 and 100 inclusive. Please review."},
                 {ulsym::IncomeToDuration, {{ulsym::IncomeToDuration, 9}}, -3,
                  "UL0046 The Income To Age/Duration must be greater than or equal to the From Age/Duration. Please "
                  "review."},
                 {ulsym::IncomeToDuration, {{ulsym::IncomeToDuration, 61}}, -4, "UL0059 Year must be between 10 and 60 inclusive, or 100 to signify "
                                          "maturity. Please review."},
                 {ulsym::Rate4432, {}, -3, "UL0065 Income Index Percentage must be between 0.10% and 99.90% inclusive. Please "
                                "review."},
                 {ulsym::GrowthRate, {}, -4, "UL0027 Inflation Rate must be between 0.00% and 20.00% inclusive. Please review."},
                 {ulsym::IncomeShare, {}, -4, "Rate must be between 0.00% and 200.00% inclusive. Please review."},
                 {ulsym::NeedsYears, {}, -4, "UL0061 Years to retirement must be between 1 and 50 inclusive. Please review."},
                 {ulsym::RedateContract, {}, -5, "UL0132 250% Rule Strategy for Income must be specified. Please review."}});
  // Joint outside comprehensive mode: the from age counts from the express joint equal age.
  ExpressJoint(50);
  // The From age now starts at 51 and may reach 105, although Value4391 and the maximum duration
  // are unchanged.
  Check({{ulsym::IncomeFromAge, {{ulsym::IncomeFromAge, 51}}, 0}, {ulsym::IncomeFromAge, {{ulsym::IncomeFromAge, 50}}, -3}, {ulsym::IncomeFromAge, {{ulsym::IncomeFromAge, 105}}, 0}, {ulsym::IncomeFromAge, {{ulsym::IncomeFromAge, 106}}, -4}});
  EXPECT_EQ(Message(ulsym::IncomeFromAge, -4), "UL0060 Age must be between 51 and 105 inclusive. Please review.");
  // The RCA product's income ages (premium option 9).
  Put(ulsym::ProductCode, 21);
  Put(ulsym::FormOfTheProposal, 3);
  // Without premium option 9 the retirement age is not tested, so even 10 passes.
  Check({{ulsym::RetirementAge, {{ulsym::RetirementAge, 10}}, 0}});
  Put(ulsym::PremiumOption, 9);
  // Supplies the age of 60 that the next rows count from; the insured's birth date is not what
  // they use.
  const long base = Add(1, 0, 1, 60);
  (void)base;
  // The retirement age runs from 60 + 1 to 80. Its end may equal the start, 70 here, and goes no
  // further than 99, so 100 is refused as a number and not read as maturity.
  Check({{ulsym::RetirementAge, {{ulsym::RetirementAge, 61}}, 0}, {ulsym::RetirementAge, {{ulsym::RetirementAge, 60}}, -3}, {ulsym::RetirementAge, {{ulsym::RetirementAge, 81}}, -4},
         {ulsym::RetirementEnd, {{ulsym::RetirementAge, 70}, {ulsym::RetirementEnd, 70}}, 0}, {ulsym::RetirementEnd, {{ulsym::RetirementEnd, 69}}, -3}, {ulsym::RetirementEnd, {{ulsym::RetirementEnd, 100}}, -4}});
  CheckMessages({{ulsym::RetirementAge, {}, -3, "UL0060 Age must be between 61 and 80 inclusive. Please review."},
                 {ulsym::RetirementEnd, {}, -3, "UL0060 Age must be between 70 and 99 inclusive. Please review."}});
}

// The goal's type picks its range, and the first goal has a special one that the others do not
// share.
TEST_F(ULFields, GoalBoundsByTypeAndMode) {
  Insured(40);
  Put(ulsym::FirstGoal, 7);
  // Type 7 allows 3 to 10 years, and so ages 40 + 3 = 43 to 40 + 10 = 50. The 100 that other
  // fields accept is refused.
  Check({{ulsym::FirstGoalAge, {{ulsym::FirstGoalAge, 43}}, 0}, {ulsym::FirstGoalAge, {{ulsym::FirstGoalAge, 50}}, 0}, {ulsym::FirstGoalAge, {{ulsym::FirstGoalAge, 42}}, -3}, {ulsym::FirstGoalAge, {{ulsym::FirstGoalAge, 51}}, -4},
         {ulsym::FirstGoalAge, {{ulsym::FirstGoalAge, 100}}, -4}, {ulsym::FirstGoalYear, {{ulsym::FirstGoalYear, 3}}, 0}, {ulsym::FirstGoalYear, {{ulsym::FirstGoalYear, 10}}, 0}, {ulsym::FirstGoalYear, {{ulsym::FirstGoalYear, 11}}, -4},
         {ulsym::FirstGoalYear, {{ulsym::FirstGoalYear, 2}}, -3}, {ulsym::FirstGoal, {{ulsym::FirstGoal, 0}}, -5}});
  // The last row cleared the goal to show the -5, and without its type the messages would state
  // other bounds.
  Put(ulsym::FirstGoal, 7);
  CheckMessages({{ulsym::FirstGoalAge, {}, -3, "UL0060 Age must be between 43 and 50 inclusive. Please review."},
                 {ulsym::FirstGoalYear, {}, -3, "UL0095 Year must be between 3 and 10 inclusive. Please review."}});
  // Goals 2 to 4 never take the type-7 bounds.
  Put(ulsym::SecondGoal, 7);
  Put(ulsym::MaximumDuration, 60);
  // The same type 7 on the second goal leaves the ordinary range: 41, 100 and year 1 pass.
  Check({{ulsym::SecondGoalAge, {{ulsym::SecondGoalAge, 41}}, 0}, {ulsym::SecondGoalAge, {{ulsym::SecondGoalAge, 100}}, 0}, {ulsym::SecondGoalYear, {{ulsym::SecondGoalYear, 1}}, 0}});
  EXPECT_EQ(Message(ulsym::SecondGoalYear, -3), "UL0059 Year must be between 1 and 60 inclusive, or 100 to signify maturity. Please "
                               "review.");
  // Type 4 in comprehensive mode with a maximum duration of 60: years 40 to 60 and 100; ages from 85.
  Put(ulsym::ThirdGoal, 4);
  Check({{ulsym::ThirdGoalYear, {{ulsym::ThirdGoalYear, 40}}, 0}, {ulsym::ThirdGoalYear, {{ulsym::ThirdGoalYear, 60}}, 0}, {ulsym::ThirdGoalYear, {{ulsym::ThirdGoalYear, 100}}, 0}, {ulsym::ThirdGoalYear, {{ulsym::ThirdGoalYear, 39}}, -3},
         {ulsym::ThirdGoalYear, {{ulsym::ThirdGoalYear, 61}}, -4}, {ulsym::ThirdGoalAge, {{ulsym::ThirdGoalAge, 84}}, -3}, {ulsym::ThirdGoalAge, {{ulsym::ThirdGoalAge, 85}}, 0}, {ulsym::ThirdGoalAge, {{ulsym::ThirdGoalAge, 106}}, -4}});
  CheckMessages({{ulsym::ThirdGoalYear, {}, -3, "UL0059 Year must be between 40 and 60 inclusive, or 100 to signify maturity. Please "
                                "review."},
                 {ulsym::ThirdGoalAge, {}, -3, "UL0060 Age must be between 85 and 105 inclusive. Please review."}});
  // Express: the years to age 85.
  Put(ulsym::FormOfTheProposal, 2);
  // With form 2 the first year is 85 - 40 = 45, and the range in the text ends at 105 - 40 = 65
  // where form 3 had 40 to 60.
  Check({{ulsym::ThirdGoalYear, {{ulsym::ThirdGoalYear, 45}}, 0}, {ulsym::ThirdGoalYear, {{ulsym::ThirdGoalYear, 44}}, -3}});
  EXPECT_EQ(Message(ulsym::ThirdGoalYear, -3), "UL0059 Year must be between 45 and 65 inclusive, or 100 to signify maturity. Please "
                               "review.");
}

// Bounds of the head-office fields, which are the same for any insured. Only the bonus years
// depend on each other.
TEST_F(ULFields, HeadOfficePercentagesRatesAndYears) {
  // The multipliers are fractions of their texts: 9.98 is 998% and passes, 9.995 is over 999%.
  // BonusYear1 at 12.7 is cut to 12 as the lower bound of BonusYear2, so 12 passes and 11 fails;
  // BonusYear3 then starts from the 20 in BonusYear2. These rows depend on their order.
  Check({{ulsym::COIMultiplier2, {{ulsym::COIMultiplier2, 9.98}}, 0}, {ulsym::COIMultiplier2, {{ulsym::COIMultiplier2, 9.995}}, -4}, {ulsym::COIMultiplier1, {{ulsym::COIMultiplier1, -0.01}}, -3},
         {ulsym::Multiplier5617, {{ulsym::Multiplier5617, 0}}, 0}, {ulsym::BonusPercent1, {{ulsym::BonusPercent1, 10}}, -4}, {ulsym::BonusPercent3, {{ulsym::BonusPercent3, 9.9999}}, 0},
         {ulsym::HeadOfficeRate4, {{ulsym::HeadOfficeRate4, 10}}, -4}, {ulsym::HeadOfficeRate4, {{ulsym::HeadOfficeRate4, 0}}, 0}, {ulsym::HeadOfficeRate5, {{ulsym::HeadOfficeRate5, -0.01}}, -3}, {ulsym::HeadOfficeRate5, {{ulsym::HeadOfficeRate5, 9.9999}}, 0},
         {ulsym::BonusYear1, {{ulsym::BonusYear1, 0}}, -3}, {ulsym::BonusYear1, {{ulsym::BonusYear1, 12.7}}, 0}, {ulsym::BonusYear2, {{ulsym::BonusYear2, 12}}, 0}, {ulsym::BonusYear2, {{ulsym::BonusYear2, 11}}, -3},
         {ulsym::BonusYear3, {{ulsym::BonusYear2, 20}, {ulsym::BonusYear3, 19}}, -3}, {ulsym::BonusYear3, {{ulsym::BonusYear3, 101}}, -4}, {ulsym::BTFactor, {{ulsym::BTFactor, 3}}, -4},
         {ulsym::STFactor, {{ulsym::STFactor, 0}}, -3}, {ulsym::Value5648, {{ulsym::Value5648, 1000}}, -4}, {ulsym::SurrenderChargeYears, {{ulsym::SurrenderChargeYears, 11}}, -4}, {ulsym::SurrenderChargeYears, {{ulsym::SurrenderChargeYears, 0}}, 0},
         {ulsym::SurrenderCharge1, {{ulsym::SurrenderCharge1, -1}}, -3}, {ulsym::SurrenderCharge10, {{ulsym::SurrenderCharge10, 999.99}}, 0}, {ulsym::HeadOfficeValue5676, {{ulsym::HeadOfficeValue5676, 1000}}, -4}, {ulsym::HeadOfficeValue5678, {{ulsym::HeadOfficeValue5678, 0}}, 0}});
  // The two years that the texts for BonusYear2 and BonusYear3 quote as their lower ends, 12 after
  // cutting and 20.
  Put(ulsym::BonusYear1, 12.7);
  Put(ulsym::BonusYear2, 20);
  CheckMessages({{ulsym::COIMultiplier2, {}, -4, "UL0123 Level COI or YRT COI must be between 0 and 999 inclusive. Please review."},
                 {ulsym::Multiplier5617, {}, -4, "UL0125 Policy Fee Percentage must be between 0 and 999 inclusive. Please review."},
                 {ulsym::BonusPercent1, {}, -4, "UL0128 Value must be between 0 and 9.9999 inclusive. Please review."},
                 {ulsym::BonusYear1, {}, -3, "UL0126 Value must be between 1 and 100 inclusive. Please review."},
                 {ulsym::BonusYear2, {}, -3, "UL0126 Value must be between 12 and 100 inclusive. Please review."},
                 {ulsym::BonusYear3, {}, -3, "UL0126 Value must be between 20 and 100 inclusive. Please review."},
                 {ulsym::BTFactor, {}, -4, "UL0126 Value must be between 1 and 2 inclusive. Please review."},
                 {ulsym::SurrenderChargeYears, {}, -4, "UL0126 Value must be between 0 and 10 inclusive. Please review."},
                 {ulsym::SurrenderCharge3, {}, -4, "UL0128 Value must be between 0 and 999.9900 inclusive. Please review."}});
}

// The French text module fills the same values; the rate word is the session's language's.
TEST_F(ULFields, FrenchMessages) {
  // Loaded once and kept. The check that follows comes before the switch, so a missing library
  // ends the test with the English texts still in place.
  static HMODULE fr = LoadLibraryA("uitextfr.DLL");
  ASSERT_NE(fr, nullptr);
  GULValidator::SetMessageModule(fr);
  // The module supplies the sentence, but the words for the average and subsequent rate follow
  // this setting, so both have to be French.
  info_.m_iLanguage = 1;
  Insured(40);
  const int a = FundOf(0, 1, 1.0, 5.0);
  Accounts({{a, 1.0, 10, 0.009}});
  const std::string name = v_->PeekString(ulsym::Fund);
  EXPECT_EQ(Test(ulsym::SecondRate), -3);
  // The accented letters are written as single bytes. An escape takes in every hex digit after it,
  // so \xea followed by tre works because t is not one; take care with words where a letter from a
  // to f follows.
  EXPECT_EQ(Message(ulsym::SecondRate, -3), "UL0013 Pour les comptes " + name +
                                   ", le taux ult\xe9rieur doit \xeatre entre 1.000% et 5.000% inclusivement.");
  EXPECT_NE(Message(ulsym::FirstRate, -3).find("le taux moyen doit"), std::string::npos);
  EXPECT_EQ(Message(ulsym::IncomeShare, -4), "Le taux doit \xeatre entre 0.00% et 200.00% inclusivement. Veuillez v\xe9rifier.");
  // The upper age is 105 and not the 100 of IncomeAmountsAndPeriods, because neither Value4391 nor
  // the maximum duration is set here.
  EXPECT_EQ(Message(ulsym::IncomeFromAge, -3), "UL0060 L'\xe2ge doit \xeatre entre 41 et 105 inclusivement. Veuillez v\xe9rifier.");
  EXPECT_EQ(Message(ulsym::Fund, -4),
            "UL0086 Un maximum de 10 comptes de placement \xe0 terme est permis. Veuillez v\xe9rifier.");
  // The module is set for the class and not for one validator, so it would stay French for the
  // tests that run next.
  GULValidator::SetMessageModule(LoadLibraryA("uitext.DLL"));
}

// Every message states the same values in both languages.
TEST_F(ULFields, EveryMessageStatesTheSameValuesInFrench) {
  Insured(40);
  const long id = Add(1, 0, 1, 50);
  Select(id);
  // Several messages are empty unless their option is on: the waiver texts need a frequency with
  // limits, and SwitchAge needs the switch by age. These settings make sure that each listed pair
  // has a text.
  Put(ulsym::PremiumFrequency, 2);
  Put(ulsym::SwitchByAge, 1);
  Put(ulsym::MaximumDuration, 60);
  Put(ulsym::MultipleChildrenCIRider, 1);
  Put(ulsym::FirstGoal, 7);
  Put(ulsym::SecondGoal, 4);
  Put(ulsym::ReportDuration, 30);
  Put(ulsym::BonusYear1, 12.7);
  const int fund = FundOf(0, 1, 1.0, 5.0);
  Accounts({{fund, 1.0, 10, 0.009}});
  // Pairs of symbol and result code. A new message can be added here, together with any setting
  // above that it needs in order not to be empty.
  const std::vector<std::pair<int, int>> messages = {
      {ulsym::ChildRiderUnits, -3}, {ulsym::Indi4157, -1}, {ulsym::Indi4158, -1}, {ulsym::Ci5904, -1}, {ulsym::AccidentalDeathAmount, -4}, {ulsym::GuaranteedInsurabilityAmount, -4}, {ulsym::Indi4181, -3}, {ulsym::Indi4182, -3},
      {ulsym::AmountToBeWaivedSpecifiedAmount, -5}, {ulsym::WaiverAmount1, -5}, {ulsym::WaiverAmount2, -5}, {ulsym::IndexDuration, -4}, {ulsym::CoverageIndexFactor, -4}, {ulsym::SwitchAge, -4}, {ulsym::SumInsured, -3}, {ulsym::CostOfInsuranceAmount, -3},
      {ulsym::DeathBenefitOption, -5}, {ulsym::CriticalIllnessAmount5836, -3}, {ulsym::Rider6103, -4}, {ulsym::GuardonaCIChildAmount, -3}, {ulsym::RatedAgeAdjustment, -4}, {ulsym::RatingValue4512, -4}, {ulsym::PermanentFlatExtra, -5}, {ulsym::RatingAmount4515, -4},
      {ulsym::TemporaryFlatExtra, -5}, {ulsym::MultipleLumivest, -1}, {ulsym::SwitchDurationShown, -4}, {ulsym::YRTAge, -3}, {ulsym::DecreaseSetting5056, -3}, {ulsym::DecreaseValue, -4}, {ulsym::DecreaseLimit, -3}, {ulsym::Percentage4945, -3},
      {ulsym::Value5096, -4}, {ulsym::Value5103, -4}, {ulsym::LifeExpectancyAge, -3}, {ulsym::LifeExpectancyDuration, -4}, {ulsym::Value4364, -4}, {ulsym::Value4386, -4}, {ulsym::TransitAccountInitialRate, -4}, {ulsym::PremiumAmount, -3},
      {ulsym::PayToAge, -4}, {ulsym::PayToDuration, -4}, {ulsym::AmountAllocated, -1}, {ulsym::AmountAllocated, -2}, {ulsym::Allocation, -3}, {ulsym::Allocation, -255}, {ulsym::Allocation, -5}, {ulsym::FirstRate, -3},
      {ulsym::Fund, -6}, {ulsym::Fund, -4}, {ulsym::Fund, -1}, {ulsym::FirstGoalAge, -3}, {ulsym::SecondGoalAge, -3}, {ulsym::FirstGoalYear, -3}, {ulsym::SecondGoalYear, -3}, {ulsym::IncomeFromAge, -3},
      {ulsym::IncomeFromDuration, -4}, {ulsym::IncomeToAge, -4}, {ulsym::IncomeToDuration, -4}, {ulsym::Amount4431, -2}, {ulsym::Rate4432, -3}, {ulsym::GrowthRate, -4}, {ulsym::IncomeShare, -4}, {ulsym::NeedsYears, -4},
      {ulsym::RedateContract, -5}, {ulsym::RetirementAge, -3}, {ulsym::RetirementEnd, -3}, {ulsym::ReportDuration, -1}, {ulsym::FirstReportYear, -4}, {ulsym::NewProposal, -4}, {ulsym::COIMultiplier2, -4}, {ulsym::Multiplier5617, -4},
      {ulsym::BonusPercent1, -4}, {ulsym::BonusYear2, -3}, {ulsym::BTFactor, -4}, {ulsym::Value5648, -4}, {ulsym::SurrenderChargeYears, -4}, {ulsym::SurrenderCharge1, -4}, {ulsym::HeadOfficeValue5676, -4}};
  // Collects the numbers of a text as strings, so that 50000 and 50000.00 count as different. The
  // message number is included, since UL0043 yields 0043; a minus sign is not.
  auto numbers = [](const std::string& text) {
    std::vector<std::string> found;
    std::string run;
    // The added space ends a number that stands at the very end of the text.
    for (char ch : text + ' ') {
      // A full stop is taken in only once a number has begun. One that ends the sentence is
      // removed again afterwards, so "99000000.00." yields 99000000.00.
      if ((ch >= '0' && ch <= '9') || (!run.empty() && ch == '.')) {
        run += ch;
      } else if (!run.empty()) {
        while (!run.empty() && run.back() == '.') run.pop_back();
        found.push_back(run);
        run.clear();
      }
    }
    return found;
  };
  std::vector<std::string> english;
  // All the English texts are gathered first, because the switch of module below affects every
  // later message.
  for (auto [symbol, code] : messages) english.push_back(Message(symbol, code));
  static HMODULE fr = LoadLibraryA("uitextfr.DLL");
  ASSERT_NE(fr, nullptr);
  // Only the module changes and the document is left alone, so a difference in the numbers comes
  // from the texts and not from the state.
  GULValidator::SetMessageModule(fr);
  for (size_t i = 0; i < messages.size(); ++i) {
    const auto [symbol, code] = messages[i];
    const std::string french = Message(symbol, code);
    // An empty English text has no numbers, and the comparison below would pass without having
    // shown anything.
    EXPECT_FALSE(english[i].empty()) << symbol << " " << code;
    // Equal texts would mean that the French module did not supply this message.
    EXPECT_NE(french, english[i]) << symbol << " " << code;
    // The English values in their order among the French text's numbers (which may spell a few more, such as
    // the "10" of "10 ans").
    const std::vector<std::string> want = numbers(english[i]), got = numbers(french);
    // Counts how many of the wanted numbers have been met in order; extra ones are skipped.
    // Wanting 1, 5 and finding 10, 1, 5 moves k to 2, which passes, while 5, 1 stops at 1 and
    // fails.
    size_t k = 0;
    for (const std::string& n : got)
      if (k < want.size() && n == want[k]) ++k;
    EXPECT_EQ(k, want.size()) << symbol << " " << code << "\n" << english[i] << "\n" << french;
  }
  // Puts the English texts back for the tests that follow.
  GULValidator::SetMessageModule(LoadLibraryA("uitext.DLL"));
}
