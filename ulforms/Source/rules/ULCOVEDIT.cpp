// The coverage rules of a universal-life proposal without a window: the base coverage's field rules, the
// sheet's coverage page's field rules, the switch-age arithmetic, the waivers' minimums and the closing rules.
#include "GULCoverageEditor.h"

#include <algorithm>
#include <unordered_map>

#include "ClipBuffer.h"
#include "DRecSet.h"
#include "Dates.h"
#include "GULValidator.h"
#include "ULDOCUM.h"
#include "allsym.h"
#include "sharedforms/CProductValidation.h"
#include "ulsym.h"

namespace {

constexpr int kMaxSwitchAge = GULDocument::m_ciMAXSWITCH_AGE;

}  // namespace

// ---- the fields

GULCoverageFields::~GULCoverageFields() = default;

int GULCoverageFields::PeekInt(int id) const { return m_document.PeekInt(id); }
double GULCoverageFields::PeekDouble(int id) const { return m_document.PeekDouble(id); }
TJulian GULCoverageFields::PeekJulian(int id) const { return m_document.PeekJulian(id); }
void GULCoverageFields::PokeInt(int id, int value) { m_document.PokeInt(id, value); }
void GULCoverageFields::PokeLong(int id, long value) { m_document.PokeLong(id, value); }
void GULCoverageFields::PokeDouble(int id, double value) { m_document.PokeDouble(id, value); }
// Messages are collected in the order they are raised and nothing is displayed here, so a rule can
// report a refusal and go on to correct the field.
void GULCoverageFields::Say(const std::string& text) { m_said.push_back(text); }
// This leads straight to the base rules, not to Change, so a page rule that calls it cannot start
// another page rule.
void GULCoverageFields::Follow(GULCoverageEditor& editor, int symbol) { editor.BaseChange(symbol); }

DRec* GULCoverageFields::Participant() const {
  GULRec* rec = m_document.GetUL();
  return rec ? rec->GetIndiv() : nullptr;
}

// Without a validator the answer is 0, the same value a validator may give, so a caller cannot
// tell the two cases apart.
int GULCoverageFields::ValidatorAvailability(DContext& field) {
  return m_validator ? m_validator->AvailabilityTest(field) : 0;
}

// ---- the editor

GULCoverageEditor::GULCoverageEditor(GULDocument& document)
    : m_owned(new GULCoverageFields(document)), m_fields(*m_owned), m_doc(document) {}

// The fields are borrowed here, while the constructor that takes a document makes its own and
// hands them to the destructor to delete. The caller must keep borrowed fields alive for as long
// as the editor is used.
GULCoverageEditor::GULCoverageEditor(GULCoverageFields& fields) : m_fields(fields), m_doc(fields.Document()) {}

GULCoverageEditor::~GULCoverageEditor() { delete m_owned; }

// The switch falls in the last year of the duration: joint age 45 with duration 10 gives 45 + 10 -
// 1 = 54. Durations of 1 or less count as 2 and give 46. From duration 2 on, the result stops at
// one year below the maximum switch age.
int GULCoverageEditor::JointSwitchAge(int duration, int jointAge) {
  if (duration <= 1) return jointAge + 1;
  return jointAge + duration < kMaxSwitchAge ? jointAge + duration - 1 : kMaxSwitchAge - 1;
}

// Inverse of JointSwitchAge: age 54 with joint age 45 gives 54 - 45 + 1 = 10. Ages at or past the
// last permitted one share a single duration, and the floor of 2 means that an age equal to or
// below the joint age still gives a valid switch: 45 with 45 gives 1, raised to 2.
int GULCoverageEditor::JointSwitchDuration(int age, int jointAge) {
  const int d = age >= kMaxSwitchAge - 1 ? kMaxSwitchAge - jointAge : age - jointAge + 1;
  return std::max(d, 2);
}

// Classes 3 to 5 give 1, classes 6 and 7 give 2, and every other class, including zero and
// negative numbers, gives 0.
int GULCoverageEditor::SmokerOfClass(int riskClass) {
  if (riskClass >= 3 && riskClass <= 5) return 1;
  if (riskClass == 6 || riskClass == 7) return 2;
  return 0;
}

// The choice is the index into the table, whose entry 0 only fills the place before choice 1.
// Choice 3 gives type 7, and a choice outside 1 to 7 gives 0. A new choice needs a table entry, a
// wider range here and a wider loop in ChoiceOfType.
int GULCoverageEditor::TypeOfChoice(int choice) {
  static constexpr int kTypes[] = {0, 4, 15, 7, 14, 6, 16, 17};
  return choice >= 1 && choice <= 7 ? kTypes[choice] : 0;
}

// The search runs through TypeOfChoice so that both directions share one table. The seven types
// differ, so at most one choice matches: type 14 gives 4. Type 0 or an unknown type gives 0.
int GULCoverageEditor::ChoiceOfType(int type) {
  for (int c = 1; c <= 7; ++c)
    if (TypeOfChoice(c) == type) return c;
  return 0;
}

// The four amounts are 1800 divided by 1, 2, 4 and 12, so they come to the same total over a year.
// The death and disability waiver takes ten times as much: frequency 4 gives 150, or 1500 for that
// waiver. A frequency outside 1 to 4 has a minimum of 0, which leaves a zero or positive amount
// alone.
double GULCoverageEditor::WaiverMinimum(int frequency, bool deathAndDisability) {
  static constexpr double kEnhanced[] = {0.0, 1800.0, 900.0, 450.0, 150.0};
  const double m = frequency >= 1 && frequency <= 4 ? kEnhanced[frequency] : 0.0;
  return deathAndDisability ? m * 10.0 : m;
}

// Type 1 gives 21, type 2 gives 23, and all other values fall to 22. PaidupMature and CloseRefusal
// test for 21, so the single-life code must stay the same in all three places.
int GULCoverageEditor::ProductCodeOfLivesType(int livesType) {
  return livesType == 1 ? 21 : livesType == 2 ? 23 : 22;
}

// This is the one working record that the participant loops below load and store through, so its
// content changes whenever such a loop runs. It is null while the document has no policy record.
DRec* GULCoverageEditor::Edited() const {
  GULRec* rec = m_doc.GetUL();
  return rec ? rec->GetIndiv() : nullptr;
}

// With no edited record the age counts as 0, so a rider term computed from it becomes the full
// limit, for example 85 - 0 = 85.
int GULCoverageEditor::EditedAge() const {
  DRec* indiv = Edited();
  return indiv ? indiv->PeekInt(ulsym::Age) : 0;
}

// Form 3 of the proposal takes the plain joint equal age, every other form the express one.
// BaseChange uses this age in both directions of the switch conversion, so that an age and its
// duration stay inverse to each other.
int GULCoverageEditor::ExpressAge() const {
  return m_fields.PeekInt(ulsym::FormOfTheProposal) != 3 ? m_doc.GetJointExpressEqualAge() : m_doc.GetJointEqualAge();
}

// Nothing is recalculated while the policy has no participants. The two durations are needed only
// as output arguments of the call.
void GULCoverageEditor::RecalcLifeExpectancy() {
  GULRec* rec = m_doc.GetUL();
  DRecSet* indivs = rec ? rec->GetIndivs() : nullptr;
  if (!indivs || indivs->GetRecordCount() <= 0) return;
  int shortest = 0, longest = 0;
  m_doc.LEDurCalc(shortest, longest);
  m_doc.MakeTDVector();
}

// True also means that the test does not apply: no paid-up on first death, form 2 of the proposal,
// or product code 21. Otherwise the percentage must reach 100 less the joint equal age: at joint
// age 60, 40 passes and 39 does not.
bool GULCoverageEditor::PaidupMature() const {
  if (m_fields.PeekInt(ulsym::PaidUpOnFirstDeath) == 0 || m_fields.PeekInt(ulsym::FormOfTheProposal) == 2 ||
      m_fields.PeekInt(ulsym::ProductCode) == 21)
    return true;
  return m_fields.PeekInt(ulsym::Percentage4945) >= 100 - m_doc.GetJointEqualAge();
}

// Each case reads the field that has just changed and brings its dependants in step; a symbol
// without a case changes nothing. The new value must therefore already be stored when this is
// called. Where the page table says the base does not follow, Change does not get here for that
// symbol.
void GULCoverageEditor::BaseChange(int symbol) {
  GULCoverageFields& f = m_fields;
  GULDocument& doc = m_doc;
  const bool single = doc.GetScenarioType() == GULDocument::kSingleLife;
  switch (symbol) {
    case ulsym::SwitchDuration:
      // Mode 2 takes the duration as the source and the age as derived; mode 1, in the next case,
      // is the reverse. Testing the mode keeps the derived field from overwriting the one the user
      // entered.
      if (f.PeekInt(ulsym::SwitchByAge) != 2) break;
      if (single)
        f.PokeInt(ulsym::SwitchAge,
                  doc.GetSingleAgeFromDurationEx(f.PeekInt(ulsym::SwitchDuration), doc.GetRatedUpAgeBaseInsured()));
      else
        f.PokeInt(ulsym::SwitchAge, JointSwitchAge(f.PeekInt(ulsym::SwitchDuration), ExpressAge()));
      break;
    case ulsym::SwitchAge:
      if (f.PeekInt(ulsym::SwitchByAge) != 1) break;
      if (single)
        f.PokeInt(ulsym::SwitchDuration,
                  doc.GetDurationFromSingleAgeEx(f.PeekInt(ulsym::SwitchAge), doc.GetRatedUpAgeBaseInsured()));
      else
        f.PokeInt(ulsym::SwitchDuration, JointSwitchDuration(f.PeekInt(ulsym::SwitchAge), ExpressAge()));
      break;
    case ulsym::AutomaticIncreases:
      if (f.PeekInt(ulsym::AutomaticIncreases) == 0) break;
      RecalcLifeExpectancy();
      // Automatic increases are refused with sum insured option 2: the message is recorded and the
      // field goes back to 0.
      if (f.PeekInt(ulsym::SumInsuredOption) == 2) {
        f.Say(GULValidator::MessageText(&doc, 5535));
        f.PokeInt(ulsym::AutomaticIncreases, 0);
      }
      break;
    case ulsym::SumInsured:
      // A new sum makes the last check stale and invalidates the accidental death amount; the sum
      // insured option below does the same for that reason.
      f.PokeInt(ulsym::SumInsuredUnchangedSinceTheLastCheck, 0);
      doc.InvalidADBAmt();
      break;
    case ulsym::DeathBenefitOption:
      // Only death benefit option 2 may keep a cost of insurance type, paid-up on first death and
      // multiple Lumivest; any other value clears the three.
      if (f.PeekInt(ulsym::DeathBenefitOption) == 2) break;
      f.PokeInt(ulsym::CostOfInsuranceType, 0);
      f.PokeInt(ulsym::PaidUpOnFirstDeath, 0);
      f.PokeInt(ulsym::MultipleLumivest, 0);
      break;
    case ulsym::SumInsuredOption:
      // Paid-up on first death survives a change to option 2 only if PaidupMature holds. The kind
      // is then copied from the option, and it must be written before the first goal, which is
      // chosen from it: 7 for kind 2, otherwise 5.
      if (f.PeekInt(ulsym::SumInsuredOption) == 2 && !PaidupMature()) f.PokeInt(ulsym::PaidUpOnFirstDeath, 0);
      f.PokeInt(ulsym::SumInsuredKind, f.PeekInt(ulsym::SumInsuredOption));
      if (doc.isSingleDeposit()) f.PokeInt(ulsym::FirstGoal, f.PeekInt(ulsym::SumInsuredKind) == 2 ? 7 : 5);
      f.PokeInt(ulsym::SumInsuredUnchangedSinceTheLastCheck, 0);
      doc.InvalidADBAmt();
      break;
    case ulsym::PaidUpOnFirstDeath:
      if (f.PeekInt(ulsym::PaidUpOnFirstDeath) == 0) break;
      // Paid-up on first death fixes the percentage at 100 and the cost of insurance type at 1,
      // and excludes the switch to level, automatic increases and multiple Lumivest. Turning it
      // off restores none of these.
      f.PokeInt(ulsym::Percentage4945, 100);
      f.PokeInt(ulsym::CostOfInsuranceType, 1);
      f.PokeInt(ulsym::SwitchToLevel, 0);
      f.PokeInt(ulsym::AutomaticIncreases, 0);
      f.PokeInt(ulsym::MultipleLumivest, 0);
      break;
    case ulsym::MultipleLumivest:
      if (f.PeekInt(ulsym::MultipleLumivest) != 0) {
        // The earliest decrease is put on the duration basis: the age flag is off, the duration
        // flag on and the basis 2. The same three writes recur for the increase options below and
        // must stay consistent.
        f.PokeInt(ulsym::EarliestDecreaseAge, 0);
        f.PokeInt(ulsym::EarliestDecreaseDuration, 1);
        f.PokeInt(ulsym::EarliestDecreaseBasis, 2);
        f.Refresh();
        for (int s : {ulsym::PayingOption, ulsym::Value4468, ulsym::Value4469, ulsym::FirstGoalOption,
                      ulsym::SecondGoalOption, ulsym::ThirdGoalOption, ulsym::FourthGoalOption})
          f.PokeInt(s, 2);
      }
      RecalcLifeExpectancy();
      doc.UpdateRiders();
      break;
    case ulsym::MultipleCoverage:
      doc.UpdateRiders();
      break;
    case ulsym::EarliestDecreaseAge:
      // Basis 1 counts by age, so the stored age is the age nearest birthday on the effective date
      // plus the number of years, capped at 100: 45 + 10 gives 55, and 95 + 10 gives 100.
      if (f.PeekInt(ulsym::EarliestDecreaseBasis) == 1)
        f.PokeInt(ulsym::DecreaseSetting5056,
                  std::min(100, CalcAgeNearestBirthday(static_cast<LONG>(f.PeekJulian(ulsym::FirstPersonsBirthDate)),
                                                       static_cast<LONG>(f.PeekJulian(ulsym::EffectiveDate))) +
                                    f.PeekInt(ulsym::DecreaseValue)));
      break;
    case ulsym::DecreaseSetting5056: {
      const int v = f.PeekInt(ulsym::DecreaseSetting5056);
      // The value 100 stands for itself in both fields and is not converted. Any other age becomes
      // years from the base insured's age, held between 2 and 100: at age 45, 65 gives 20, and 46
      // gives 1, raised to 2.
      if (v == 100) {
        f.PokeInt(ulsym::DecreaseValue, 100);
      } else {
        const int d = v - doc.getBaseInsuredAge();
        f.PokeInt(ulsym::DecreaseValue, d > 100 ? 100 : std::max(d, 2));
      }
      break;
    }
    case ulsym::DecreaseValue: {
      const int v = f.PeekInt(ulsym::DecreaseValue);
      // The opposite direction, with 100 again passed through: at age 45, 20 years give age 65,
      // and 60 years give 105, cut to 100.
      f.PokeInt(ulsym::DecreaseSetting5056, v == 100 ? 100 : std::min(100, doc.getBaseInsuredAge() + v));
      break;
    }
    case ulsym::StatisticalLifeExpectancy:
      RecalcLifeExpectancy();
      break;
    case ulsym::IncreaseOnly:
    case ulsym::IncreaseAndDecrease:
      // A period shorter than 2 years is raised to 2, and the matching age is written with it so
      // that the pair stays in step: base age 45 gives 47 and 2.
      if (f.PeekInt(ulsym::DecreaseValue) < 2) {
        f.PokeInt(ulsym::DecreaseSetting5056, doc.getBaseInsuredAge() + 2);
        f.PokeInt(ulsym::DecreaseValue, 2);
      }
      // Shelter options 0 and 1 use the duration basis, so the age flag is dropped. Any other
      // stored option keeps the basis it has.
      if (f.PeekInt(ulsym::ShelterOptionStored) == 0 || f.PeekInt(ulsym::ShelterOptionStored) == 1) {
        f.PokeInt(ulsym::EarliestDecreaseAge, 0);
        f.PokeInt(ulsym::EarliestDecreaseDuration, 1);
        f.PokeInt(ulsym::EarliestDecreaseBasis, 2);
        f.Refresh();
      }
      break;
    case ulsym::DecreaseOnly:
      if (f.PeekInt(ulsym::EarliestDecreaseBasis) == 1)
        f.PokeInt(ulsym::DecreaseSetting5056,
                  CalcAgeNearestBirthday(static_cast<LONG>(f.PeekJulian(ulsym::FirstPersonsBirthDate)),
                                         static_cast<LONG>(f.PeekJulian(ulsym::EffectiveDate))) +
                      f.PeekInt(ulsym::DecreaseValue));
      if (f.PeekInt(ulsym::ShelterOptionStored) == 2) {
        // With stored option 2, limit choice 2 is not kept and becomes 1; other limit choices
        // stay. The two-year minimum then applies as it does for the increase options.
        if (f.PeekInt(ulsym::DecreaseLimitChoice) == 2) f.PokeInt(ulsym::DecreaseLimitChoice, 1);
        if (f.PeekInt(ulsym::DecreaseValue) < 2) {
          f.PokeInt(ulsym::DecreaseSetting5056, doc.getBaseInsuredAge() + 2);
          f.PokeInt(ulsym::DecreaseValue, 2);
        }
      }
      break;
    default:
      break;
  }
}

// Returns whether the amount was changed. Any symbol other than the death and disability waiver is
// treated as the enhanced one. With frequency 2, an enhanced amount of 500 becomes 900, while 900
// or more is left alone.
bool GULCoverageEditor::RaiseWaiver(int waiver) {
  const bool deathAndDisability = waiver == ulsym::WaiverOnDeathAndDisability;
  const int amount = deathAndDisability ? ulsym::WaiverAmount2 : ulsym::WaiverAmount1;
  const double minimum = WaiverMinimum(m_fields.PeekInt(ulsym::PremiumFrequency), deathAndDisability);
  if (!(m_fields.PeekDouble(amount) < minimum)) return false;
  m_fields.PokeDouble(amount, minimum);
  return true;
}

namespace {

// A rule of the sheet's coverage page over the fields, and whether the base rules follow it.
struct PageRule {
  // A plain function pointer, so the lambdas in the table cannot capture anything: all they need
  // comes in as arguments. The edited record may be null, and the symbol lets one function serve
  // several entries.
  void (*apply)(GULCoverageEditor&, GULCoverageFields&, GULDocument&, DRec* edited, int symbol);
  // False makes the page rule replace the base rule for that symbol under Change; true makes it
  // run first, with the base rule after it on the values it has written.
  bool thenBase;
};

void SwitchConversion(GULCoverageEditor&, GULCoverageFields& f, GULDocument& d, DRec*, int) {
  const bool single = d.GetScenarioType() == GULDocument::kSingleLife;
  const bool express = d.PeekInt(ulsym::FormOfTheProposal) != 3;
  // The joint ages are read only when the scenario is not single-life; a single life converts from
  // the base insured's rated-up age instead.
  const int joint = single ? 0 : d.GetJointEqualAge();
  const int e = single ? 0 : express ? d.GetJointExpressEqualAge() : joint;
  switch (d.PeekInt(ulsym::SwitchByAge)) {
    case 1:
      // The duration is the inverse of the mode-2 rule (an age, not a duration bound, is compared).
      if (single)
        f.PokeInt(ulsym::SwitchDuration,
                  d.GetDurationFromSingleAgeEx(d.PeekInt(ulsym::SwitchAge), d.GetRatedUpAgeBaseInsured()));
      else f.PokeInt(ulsym::SwitchDuration, GULCoverageEditor::JointSwitchDuration(d.PeekInt(ulsym::SwitchAge), e));
      break;
    case 2:
      if (single)
        f.PokeInt(ulsym::SwitchAge,
                  d.GetSingleAgeFromDurationEx(d.PeekInt(ulsym::SwitchDuration), d.GetRatedUpAgeBaseInsured()));
      else f.PokeInt(ulsym::SwitchAge, GULCoverageEditor::JointSwitchAge(d.PeekInt(ulsym::SwitchDuration), e));
      break;
    default: break;
  }
}

// The switch duration kept below the age limit; a level cost of insurance takes no switch.
void CoiType(GULCoverageEditor&, GULCoverageFields& f, GULDocument& d, DRec*, int) {
  const int rated = d.GetRatedUpAgeBaseInsured();
  if (d.PeekInt(ulsym::SwitchDuration) > GULCoverageEditor::kSwitchAgeLimit - rated) {
    const bool single = d.GetScenarioType() == GULDocument::kSingleLife;
    // The replacement is the number of years left up to the limit, counted from the rated-up age
    // for a single life and from the joint equal age otherwise. If that age is already past the
    // limit, the duration becomes 0 rather than negative.
    const int limit = GULCoverageEditor::kSwitchAgeLimit - (single ? rated : d.GetJointEqualAge());
    d.PokeInt(ulsym::SwitchDuration, limit < 0 ? 0 : limit);
  }
  if (d.PeekInt(ulsym::CostOfInsuranceType) == 1) f.PokeInt(ulsym::SwitchToLevel, 0);
}

void DeathBenefit(GULCoverageEditor&, GULCoverageFields& f, GULDocument&, DRec*, int) {
  // The base rule follows this one and clears multiple Lumivest as well for option 1. For the
  // other options a goal of 4 is not kept and becomes 5, in each of the four goals.
  if (f.PeekInt(ulsym::DeathBenefitOption) == 1) {
    for (int s : {ulsym::CostOfInsuranceType, ulsym::SwitchToLevel, ulsym::PaidUpOnFirstDeath,
                  ulsym::ShelterOptionStored, ulsym::AutomaticIncreases, ulsym::SharedOwnership})
      f.PokeInt(s, 0);
  } else {
    for (int s : {ulsym::FirstGoal, ulsym::SecondGoal, ulsym::ThirdGoal, ulsym::FourthGoal})
      if (f.PeekInt(s) == 4) f.PokeInt(s, 5);
  }
}

// The table is built once, on first use, and afterwards only read. A symbol that is absent has no
// page rule and goes directly to the base rules.
const std::unordered_map<int, PageRule>& PageRules() {
  static const std::unordered_map<int, PageRule> t = [] {
    using E = GULCoverageEditor;
    using F = GULCoverageFields;
    using D = GULDocument;
    std::unordered_map<int, PageRule> m = {
        {ulsym::SwitchByAge, {SwitchConversion, true}},
        {ulsym::CostOfInsuranceType, {CoiType, true}},
        {ulsym::DeathBenefitOption, {DeathBenefit, true}},
        // The survivor's insurance benefit option: the multi-life coverage option and its choice.
        {ulsym::SurvivorsInsuranceBenefitOption,
         {[](E&, F& f, D&, DRec*, int) {
            const int v = f.PeekInt(ulsym::SurvivorsInsuranceBenefitOption);
            // The choice is written only for a non-zero option, so turning the benefit off clears
            // the flag but leaves the last choice stored.
            f.PokeInt(ulsym::MultiLifeCoverageOption, v != 0 ? 1 : 0);
            if (v != 0) f.PokeInt(ulsym::MultiLifeCoverageChoice, v);
          },
          false}},
        // No decrease by age or by duration, then the age and duration of the period in step.
        {ulsym::DecreaseSetting6345,
         {[](E& e, F& f, D&, DRec*, int) {
            f.PokeInt(ulsym::EarliestDecreaseBasis, f.PeekInt(ulsym::DecreaseSetting6345) == 1 ? 1 : 2);
            f.PokeInt(ulsym::EarliestDecreaseAge, 1);
            f.PokeInt(ulsym::EarliestDecreaseDuration, 0);
            // The order matters: the years are first derived from the age and held to at least 2,
            // then the age is derived back from those years. At base age 45, an age of 46 gives 2
            // years, and the second step moves the age to 47.
            f.Follow(e, ulsym::DecreaseSetting5056);
            f.Follow(e, ulsym::DecreaseValue);
          },
          false}},
        {ulsym::SumInsuredKind,
         {[](E&, F& f, D& d, DRec*, int) {
            const int v = f.PeekInt(ulsym::SumInsuredKind);
            // The mirror of the base rule for the sum insured option, which copies the option into
            // the kind. Both pick the first goal in the same way, so the two must change together.
            f.PokeInt(ulsym::SumInsuredOption, v);
            if (d.isSingleDeposit()) f.PokeInt(ulsym::FirstGoal, v == 2 ? 7 : 5);
          },
          true}},
        {ulsym::NoDecreaseBefore,
         {[](E&, F& f, D&, DRec*, int) { f.PokeInt(ulsym::DecreaseLimitChoice, f.PeekInt(ulsym::NoDecreaseBefore)); },
          false}},
        // Shared ownership on the RCA product.
        {ulsym::SharedOwnership,
         {[](E&, F& f, D&, DRec*, int) {
            // The three settings are forced only when shared ownership is on and the product
            // choice is 2; turning it off leaves them as they are.
            if (f.PeekInt(ulsym::SharedOwnership) != 0 && f.PeekInt(ulsym::ProductChoice) == 2) {
              f.PokeInt(ulsym::ShelterOptionStored, 1);
              f.PokeInt(ulsym::DecreaseLimitChoice, 2);
              f.PokeInt(ulsym::Value5946, 998);
            }
          },
          false}},
        // Multiple Lumivest takes paid-up on first death away; the page then updates the riders.
        {ulsym::MultipleLumivest,
         {[](E&, F& f, D& d, DRec*, int) {
            if (f.PeekInt(ulsym::MultipleLumivest) != 0) f.PokeInt(ulsym::PaidUpOnFirstDeath, 0);
            d.UpdateRiders();
          },
          false}},
        // A multiple coverage starts at an amount of 100,000.
        {ulsym::MultipleCoverage,
         {[](E&, F& f, D&, DRec*, int) {
            // The negated comparison keeps any positive amount already entered; only a zero or
            // negative one is replaced.
            if (f.PeekInt(ulsym::MultipleCoverage) != 0 && !(f.PeekDouble(ulsym::CostOfInsuranceAmount) > 0.0))
              f.PokeDouble(ulsym::CostOfInsuranceAmount, 100000.0);
          },
          false}},
        // The multiple coverage's cost of insurance, and its switch by age or by duration.
        {ulsym::MultipleCostOfInsurance6353,
         {[](E&, F& f, D&, DRec*, int) {
            const int v = f.PeekInt(ulsym::MultipleCostOfInsurance6353);
            // Value 1 also clears the companion field, value 3 is passed on as 3, and every other
            // value is stored as 0.
            if (v == 1) {
              f.PokeInt(ulsym::CostOfInsuranceValue, 1);
              f.PokeInt(ulsym::MultipleCostOfInsurance5041, 0);
            } else {
              f.PokeInt(ulsym::CostOfInsuranceValue, v == 3 ? 3 : 0);
            }
          },
          false}},
        {ulsym::MultipleCoverageSwitchMode,
         {[](E&, F& f, D&, DRec*, int) {
            const bool age = f.PeekInt(ulsym::MultipleCoverageSwitchMode) == 1;
            // The mode is stored as 1 for age or 2 for duration, and exactly one of the two flags
            // is set to match.
            f.PokeInt(ulsym::MultipleCoverageSwitchByAge, age ? 1 : 2);
            f.PokeInt(ulsym::EarliestDecreaseAge, age ? 1 : 0);
            f.PokeInt(ulsym::EarliestDecreaseDuration, age ? 0 : 1);
          },
          false}},
        {ulsym::ItsReturnOfPremiumOnDeath,
         {[](E&, F& f, D&, DRec*, int) {
            f.PokeInt(ulsym::GuardonaCIChildRiderReturnOfPremiumCode,
                      f.PeekInt(ulsym::ItsReturnOfPremiumOnDeath) ? 105 : 104);
          },
          false}},
        // The term riders run to 85.
        {ulsym::Rider4140, {[](E& e, F& f, D&, DRec*, int) { f.PokeInt(ulsym::Indi4157, 85 - e.EditedAge()); }, false}},
        {ulsym::Rider4141, {[](E& e, F& f, D&, DRec*, int) { f.PokeInt(ulsym::Indi4158, 85 - e.EditedAge()); }, false}},
        // The critical-illness riders run to 75.
        {ulsym::Rider6000,
         {[](E& e, F& f, D&, DRec* edited, int) {
            // At age 40 the rider runs 35 years. The term goes to the fields and, when there is an
            // edited record, to that record as well.
            const int years = 75 - e.EditedAge();
            f.PokeInt(ulsym::Ci6003, years);
            if (edited) edited->PokeInt(ulsym::Ci6003, years);
          },
          false}},
        {ulsym::Rider5835, {[](E& e, F& f, D&, DRec*, int) { f.PokeInt(ulsym::Ci5904, 75 - e.EditedAge()); }, false}},
    };
    auto childUnits = [](E&, F& f, D& d, DRec*, int) {
      // The amount is derived from the number of units, never the reverse. Both child rider
      // symbols share this rule, so a change of either recomputes it.
      f.PokeDouble(ulsym::ChildRiderAmount, d.PeekInt(ulsym::ChildRiderUnits) * GULCoverageEditor::kChildUnitAmount);
    };
    for (int s : {ulsym::ChildRiderUnits, ulsym::ChildRiderField}) m[s] = {childUnits, false};
    auto waiver = [](E& e, F&, D&, DRec*, int symbol) { e.RaiseWaiver(symbol); };
    for (int s : {ulsym::EnhancedWaiver, ulsym::WaiverOnDeathAndDisability}) m[s] = {waiver, false};
    // The return-of-premium options of the riders: the rider's premium code 105 with it, 104 without.
    auto rop = [](E&, F& f, D&, DRec*, int symbol) {
      // Each return-of-premium option is paired with the field that holds its rider's premium
      // code. The lookup throws for a symbol without a pair.
      static const std::unordered_map<int, int> codes = {{ulsym::ReturnOfPremiumOnDeathRider6000, ulsym::Rider6002},
                                                         {ulsym::ReturnOfPremiumOnDeathRider6658, ulsym::Rider6660},
                                                         {ulsym::ReturnOfPremiumOnDeathRider6004, ulsym::Rider6006},
                                                         {ulsym::ReturnOfPremiumOnDeathRider6007, ulsym::Rider6009},
                                                         {ulsym::ReturnOfPremiumOnDeathRider5835, ulsym::Rider5853},
                                                         {ulsym::ReturnOfPremiumOnDeathRider6651, ulsym::Rider6653},
                                                         {ulsym::ReturnOfPremiumOnDeathRider5837, ulsym::Rider5854},
                                                         {ulsym::ReturnOfPremiumOnDeathRider5841, ulsym::Rider5856}};
      f.PokeInt(codes.at(symbol), f.PeekInt(symbol) ? 105 : 104);
    };
    // The loop takes in every symbol number from the first to the last, so it depends on their
    // numeric order. A symbol added inside this range gets the rule too and needs a pair in the
    // list above.
    for (int s = ulsym::ReturnOfPremiumOnDeathRider6000; s <= ulsym::ReturnOfPremiumOnDeathRider5841; ++s)
      m[s] = {rop, false};
    return m;
  }();
  return t;
}

}  // namespace

// Returns whether the page has a rule for the symbol, not whether any field changed. The edited
// record is fetched at each call because the document may have none.
bool GULCoverageEditor::PageChange(int symbol) {
  const auto& rules = PageRules();
  const auto it = rules.find(symbol);
  if (it == rules.end()) return false;
  it->second.apply(*this, m_fields, m_doc, Edited(), symbol);
  return true;
}

// Symbols without a page rule answer true, so that Change still gives them their base rule.
bool GULCoverageEditor::BaseFollows(int symbol) {
  const auto& rules = PageRules();
  const auto it = rules.find(symbol);
  return it == rules.end() || it->second.thenBase;
}

// The page rule runs before the base rule, so the base works on what the page has already
// adjusted. The new value of the symbol must be in the fields before this call.
void GULCoverageEditor::Change(int symbol) {
  PageChange(symbol);
  if (BaseFollows(symbol)) BaseChange(symbol);
}

// ---- the header

void GULCoverageEditor::LivesTypeChange() {
  const int t = m_fields.PeekInt(ulsym::LivesType);
  m_doc.SetLivesKind(t);
  m_fields.PokeInt(ulsym::ProductCode, ProductCodeOfLivesType(t));
  // Only lives type 3 takes the stored preference for paid-up on first death; the other types
  // clear it.
  m_fields.PokeInt(ulsym::PaidUpOnFirstDeath, t == 3 ? m_doc.Preference(allsym::COIPaidUpOnFirstDeathDefault) : 0);
}

void GULCoverageEditor::SwitchReset() {
  // The duration is written first and read back from the document, so the age is derived from the
  // value it now holds. With two joint lives of equal age 45, duration 2 gives age 46.
  m_fields.PokeInt(ulsym::SwitchDuration, 2);
  const int duration = m_doc.PeekInt(ulsym::SwitchDuration);
  m_fields.PokeInt(ulsym::SwitchAge, m_doc.GetScenarioType() == GULDocument::kSingleLife
                                         ? m_doc.GetSingleAgeFromDurationEx(duration, m_doc.GetRatedUpAgeBaseInsured())
                                         : JointSwitchAge(duration, m_doc.GetJointEqualAge()));
}

void GULCoverageEditor::SectionOfChoice() {
  // Choices other than 1 and 2 leave the section unchanged.
  const int choice = m_fields.PeekInt(ulsym::ProductChoice);
  if (choice == 1) m_fields.PokeInt(ulsym::CoverageSection, 7);
  if (choice == 2) m_fields.PokeInt(ulsym::CoverageSection, 8);
}

// Adults and children are counted separately: 5 adults with 4 children are still accepted, a sixth
// adult or a fifth child is not.
bool GULCoverageEditor::TooManyInsureds() const {
  return m_doc.getNbrAdultInsured() > 5 || m_doc.getNbrChildInsured() > 4;
}

void GULCoverageEditor::ProductChosen(int choice) {
  if (choice == 1) {
    m_fields.PokeLong(ulsym::ChosenReports, 1);
    m_fields.PokeInt(ulsym::CoverageSection, 7);
    m_fields.PokeInt(ulsym::SharedOwnership, 0);
    // Premium option 9 is not kept under choice 1 and falls back to 2; other premium options stay
    // as they are.
    if (m_fields.PeekInt(ulsym::PremiumOption) == 9) m_fields.PokeInt(ulsym::PremiumOption, 2);
  } else if (choice == 2) {
    m_fields.PokeLong(ulsym::ChosenReports, 284);
    m_fields.PokeInt(ulsym::CoverageSection, 8);
    m_fields.PokeInt(ulsym::IncomeOption, 0);
    m_fields.PokeInt(ulsym::ClientVuvedezavidu, 3);
  }
}

void GULCoverageEditor::DefaultSumInsured(int choice) {
  // The default is written only until a base insured has been established, so a sum already in use
  // for one is not overwritten.
  if (!m_doc.BaseInsuredHasBeenEstablished())
    m_fields.PokeDouble(ulsym::SumInsured, CProductValidation::getDefaultSumInsured(choice));
}

// Sets the defaults of the chosen program and tells the caller what to do next; it opens nothing
// itself. Programs 4 and 5 leave the chosen reports alone and return the step that ends with
// reports. An unknown program changes nothing.
GULCoverageEditor::ConceptNext GULCoverageEditor::ConceptChange() {
  switch (m_fields.PeekInt(ulsym::Program)) {
    case 0: case 3:
      m_fields.PokeLong(ulsym::ChosenReports, 1);
      m_doc.DefaultIllustConcept_RegIllust();
      return ConceptNext::Nothing;
    case 1:
      m_doc.DefaultIllustConcept_FundMaximizer();
      m_fields.PokeLong(ulsym::ChosenReports, 1);
      return ConceptNext::EditConcept;
    case 2:
      m_doc.DefaultIllustConcept_QuickPay();
      m_fields.PokeLong(ulsym::ChosenReports, 1);
      return ConceptNext::EditConcept;
    case 4:
      m_doc.DefaultInvestmentLoanProgram_SingleDeposit();
      return ConceptNext::EditConceptThenReports;
    case 5:
      m_doc.DefaultInvestmentLoanProgram_QuickDeposit();
      return ConceptNext::EditConceptThenReports;
    default:
      return ConceptNext::Nothing;
  }
}

void GULCoverageEditor::ConceptReportsAndRiders() {
  m_doc.GetReports(m_fields.PeekInt(ulsym::ProductType));
  m_doc.UpdateRiders();
}

// ---- the participants' coverages

namespace {

// The current record of one manager into another through a blob image.
void CopyRecord(DDataManager& from, DDataManager& to) {
  DBlobClipBuffer image(1, 1);
  // If the source cannot be written to the image, the target keeps its present content. The image
  // is reset between the writing and the reading.
  if (!from.PutInClipBuffer(image)) return;
  image.Reset();
  to.GetFromClipBuffer(image);
}

// The riders and benefits the RCA product (choices 2 and 4) does not allow.
constexpr int kNotOnRca[] = {ulsym::Rider4140,
                             ulsym::Rider4141,
                             ulsym::Rider6000,
                             ulsym::Rider6658,
                             ulsym::Rider6004,
                             ulsym::Rider6007,
                             ulsym::Rider6013,
                             ulsym::Rider6017,
                             ulsym::Rider6020,
                             ulsym::Rider5835,
                             ulsym::Rider6651,
                             ulsym::Rider5837,
                             ulsym::Rider5839,
                             ulsym::Rider5841,
                             ulsym::SecondJointCriticalIllnessRider,
                             ulsym::JointCriticalIllnessRider,
                             ulsym::WaiverOfOwnCosts,
                             ulsym::EnhancedWaiver,
                             ulsym::MultipleChildrenCIRider,
                             ulsym::GuardonaCIChildRider};
// Apart from the two joint critical-illness riders, this list holds everything in the one above
// and adds the multiple coverage, the child rider, further waivers and the accidental death and
// insurability benefits. A new rider may have to go into both.
constexpr int kOtherCoverages[] = {ulsym::MultipleCoverage,
                                   ulsym::Rider4140,
                                   ulsym::Rider4141,
                                   ulsym::WaiverOfAllCosts_5769,
                                   ulsym::WaiverOfOwnCosts,
                                   ulsym::EnhancedWaiver,
                                   ulsym::WaiverOnDeathAndDisability,
                                   ulsym::MultipleChildrenCIRider,
                                   ulsym::GuardonaCIChildRider,
                                   ulsym::ChildRider,
                                   ulsym::Rider6000,
                                   ulsym::Rider6658,
                                   ulsym::Rider6004,
                                   ulsym::Rider6007,
                                   ulsym::Rider6013,
                                   ulsym::Rider6017,
                                   ulsym::Rider6020,
                                   ulsym::Rider5835,
                                   ulsym::Rider6651,
                                   ulsym::Rider5837,
                                   ulsym::Rider5839,
                                   ulsym::Rider5841,
                                   ulsym::AccidentalDeathBenefit,
                                   ulsym::GuaranteedInsurability};

// The base insureds a policy type allows (1 single life, 2 multi-life, 3 joint).
int Quota(int policyType) {
  switch (policyType) {
    case 1: return 1;
    case 2: return 5;
    case 3: return 2;
    default: return 0;
  }
}

// A participant with neither role is not an insured, and the marking loops use this to pass over
// it.
bool Insured(DRecSet& participants) {
  return participants.PeekInt(ulsym::BaseInsured) != 0 || participants.PeekInt(ulsym::OtherInsured) != 0;
}

// Writes both flags together so that a participant never ends up with the two roles at once.
void Role(DRec& edited, bool base) {
  edited.PokeInt(ulsym::BaseInsured, base ? 1 : 0);
  edited.PokeInt(ulsym::OtherInsured, base ? 0 : 1);
}

}  // namespace

// The id is set to the record's index in the set, which is what lets MarkChosenBaseInsureds
// compare GetId with the chosen indexes.
void GULCoverageEditor::LoadParticipant(DRecSet& participants, DRec& edited) {
  CopyRecord(participants, edited);
  edited.AssignId(participants.GetIndex());
}

// The write goes to the set's current record, so the set must still stand on the participant that
// was loaded.
void GULCoverageEditor::StoreParticipant(DRec& edited, DRecSet& participants) {
  CopyRecord(edited, participants);
  participants.Flush();
}

void GULCoverageEditor::ForEachParticipant(const std::function<void(DRec& edited)>& change) {
  GULRec* rec = m_doc.GetUL();
  DRecSet* participants = rec ? rec->GetIndivs() : nullptr;
  DRec* edited = rec ? rec->GetIndiv() : nullptr;
  if (!participants || !edited) return;
  // Rewind stands before the first record, so one Skip is needed to reach it. The callback must
  // not move the set, or the store would land on another participant. After the loop the edited
  // record holds the last participant visited, not the one it held before.
  for (bool more = participants->Rewind() && participants->Skip(1); more; more = participants->Skip(1)) {
    LoadParticipant(*participants, *edited);
    change(*edited);
    StoreParticipant(*edited, *participants);
  }
}

void GULCoverageEditor::RemoveRidersOfChoice(int productChoice) {
  if (productChoice == 2 || productChoice == 4) m_fields.PokeInt(ulsym::Guardona65, 0);
  ForEachParticipant([productChoice](DRec& p) {
    auto clear = [&p](std::initializer_list<int> ids) {
      for (int id : ids) p.PokeInt(id, 0);
    };
    auto clearRca = [&p] {
      for (int id : kNotOnRca) p.PokeInt(id, 0);
    };
    // Both roles are read before anything is cleared, as the cases below decide on the
    // participant's original state.
    const bool base = p.PeekInt(ulsym::BaseInsured) != 0;
    const bool multiple = p.PeekInt(ulsym::MultipleCoverage) == 1;
    switch (productChoice) {
      case 2: clearRca(); break;
      case 3: case 5: case 7:
        clear({ulsym::WaiverOfOwnCosts, ulsym::EnhancedWaiver});
        // Someone who is not a base insured and has only a multiple coverage loses the accidental
        // death and insurability benefits; a term rider is enough to keep them. Choice 4 needs no
        // such test because it has just cleared both term riders.
        if (!base && multiple && p.PeekInt(ulsym::Rider4140) == 0 && p.PeekInt(ulsym::Rider4141) == 0)
          clear({ulsym::AccidentalDeathBenefit, ulsym::GuaranteedInsurability});
        break;
      case 4:
        clearRca();
        if (!base && multiple) clear({ulsym::AccidentalDeathBenefit, ulsym::GuaranteedInsurability});
        break;
      case 6:
        clear({ulsym::Rider4140, ulsym::Rider4141, ulsym::WaiverOfOwnCosts, ulsym::EnhancedWaiver, ulsym::ChildRider,
               ulsym::AccidentalDeathBenefit, ulsym::GuaranteedInsurability});
        break;
      default: break;
    }
  });
  // The riders are updated once, after every participant has been stored, so that the update sees
  // the final state of all of them.
  m_doc.UpdateRiders();
}

void GULCoverageEditor::RemoveOtherCoverages() {
  m_fields.PokeInt(ulsym::PaidUpOnFirstDeath, 0);
  m_fields.PokeDouble(ulsym::TaxRateShown, 0.5);
  m_fields.PokeInt(ulsym::MultipleLumivest, 0);
  // The rate is read back after the write and copied to each primary owner, so the owners' rate
  // agrees with the one shown.
  const double rate = m_fields.PeekDouble(ulsym::TaxRateShown);
  ForEachParticipant([rate](DRec& p) {
    for (int id : kOtherCoverages) p.PokeInt(id, 0);
    if (p.PeekInt(ulsym::PrimaryOwner) != 0) p.PokeDouble(ulsym::MarginalTaxRate_4168, rate);
  });
}

void GULCoverageEditor::RemoveCoverage(int participant, int symbol) {
  GULRec* rec = m_doc.GetUL();
  DRecSet* participants = rec ? rec->GetIndivs() : nullptr;
  DRec* edited = rec ? rec->GetIndiv() : nullptr;
  if (!participants || !edited) return;
  const bool joint = symbol == ulsym::JointCriticalIllnessRider || symbol == ulsym::SecondJointCriticalIllnessRider;
  for (bool more = participants->Rewind() && participants->Skip(1); more; more = participants->Skip(1)) {
    bool match;
    // A joint rider is taken from everyone who has it, whatever participant was passed, since it
    // cannot remain on one life alone. Any other symbol is cleared only on the participant whose
    // index matches.
    if (joint) {
      m_fields.PokeInt(ulsym::Guardona65, 0);
      match = participants->PeekInt(symbol) != 0;
    } else {
      match = participants->GetIndex() == participant;
    }
    if (!match) continue;
    LoadParticipant(*participants, *edited);
    edited->PokeInt(symbol, 0);
    StoreParticipant(*edited, *participants);
  }
  m_doc.UpdateRiders();
}

void GULCoverageEditor::BaseCoverageDefaults() {
  GULCoverageFields& f = m_fields;
  f.PokeDouble(ulsym::SumInsured, 100000.0);
  f.PokeInt(ulsym::CoverageIndexFactor, 5);
  f.PokeInt(ulsym::IndexDuration, 100);
  f.PokeInt(ulsym::WaiverOfAllCosts, 0);
  f.PokeInt(ulsym::MaximumDuration, 100);
  // When the preference is on, its non-zero value also becomes the automatic increases setting and
  // the decrease settings come from the preferences. Otherwise fixed defaults apply and automatic
  // increases are not written.
  if (f.PeekInt(allsym::ShelterElevraOn) != 0) {
    f.PokeInt(ulsym::AutomaticIncreases, f.PeekInt(allsym::ShelterElevraOn));
    f.PokeInt(ulsym::ShelterOptionStored, f.PeekInt(allsym::ShelterElevraIncreaseOption));
    f.PokeInt(ulsym::DecreaseLimitChoice, f.PeekInt(allsym::ShelterElevraDecreaseLimit));
    f.PokeInt(ulsym::EarliestDecreaseBasis, f.PeekInt(allsym::EarliestDecreaseBasis));
    f.PokeInt(ulsym::DecreaseValue, f.PeekInt(allsym::DecreaseValue));
    f.PokeDouble(ulsym::DecreaseLimit, f.PeekDouble(allsym::DecreaseAmount));
  } else {
    f.PokeInt(ulsym::ShelterOptionStored, 1);
    f.PokeInt(ulsym::DecreaseLimitChoice, 2);
    f.PokeInt(ulsym::EarliestDecreaseBasis, 2);
    f.PokeInt(ulsym::DecreaseValue, 2);
    f.PokeDouble(ulsym::DecreaseLimit, 50000.0);
  }
}

void GULCoverageEditor::UnmarkBaseInsureds() {
  m_fields.PokeInt(ulsym::FundPaymentAtFirstDeath, 0);
  GULRec* rec = m_doc.GetUL();
  DRecSet* participants = rec ? rec->GetIndivs() : nullptr;
  DRec* edited = rec ? rec->GetIndiv() : nullptr;
  if (!participants || !edited) return;
  for (bool more = participants->Rewind() && participants->Skip(1); more; more = participants->Skip(1)) {
    // The first pass sets the option to 0, so this block takes effect at most once, and not at all
    // when there are no participants.
    if (m_fields.PeekInt(ulsym::MultiLifeCoverageOption) == 1) {
      m_fields.PokeInt(ulsym::SurvivorsInsuranceBenefitOption, 0);
      m_fields.PokeInt(ulsym::MultiLifeCoverageOption, 0);
    }
    // Only base insureds are rewritten; they become other insureds and so remain insured.
    if (participants->PeekInt(ulsym::BaseInsured) == 0) continue;
    LoadParticipant(*participants, *edited);
    Role(*edited, false);
    StoreParticipant(*edited, *participants);
  }
  m_doc.UpdateRiders();
}

std::vector<int> GULCoverageEditor::MarkDefaultBaseInsureds() {
  std::vector<int> marked;
  GULRec* rec = m_doc.GetUL();
  DRecSet* participants = rec ? rec->GetIndivs() : nullptr;
  DRec* edited = rec ? rec->GetIndiv() : nullptr;
  if (!participants || !edited) return marked;
  const int type = m_fields.PeekInt(ulsym::LivesType);
  const int quota = Quota(type);
  for (bool more = participants->Rewind() && participants->Skip(1); more; more = participants->Skip(1)) {
    if (!Insured(*participants)) continue;
    LoadParticipant(*participants, *edited);
    // Places are filled in record order. With type 3 and insureds aged 16, 40, 42 and 50, the
    // 16-year-old takes no place, 40 and 42 become base insureds, and 50 becomes an other insured
    // because the two places are taken. A single life has no age test. The returned list holds
    // record indexes.
    if (static_cast<int>(marked.size()) < quota) {
      const int age = edited->PeekInt(ulsym::Age);
      if (type == 1 || (age >= 18 && age <= 80)) {
        Role(*edited, true);
        marked.push_back(static_cast<int>(participants->GetIndex()));
      }
    } else {
      Role(*edited, false);
    }
    StoreParticipant(*edited, *participants);
  }
  return marked;
}

GULCoverageEditor::Refusal GULCoverageEditor::MarkChosenBaseInsureds(const std::vector<int>& chosen) {
  const int type = m_fields.PeekInt(ulsym::LivesType);
  const int n = static_cast<int>(chosen.size());
  // Both refusals come before any record is touched, so a refused choice leaves the roles as they
  // were. An empty refusal means the roles have been written.
  if (n < 2) return {4725, 1250};
  if (n > (type == 2 ? 5 : 2)) return {6514, 1250};
  const int quota = type == 2 ? 5 : type == 3 ? 2 : 0;
  int made = 0;
  ForEachParticipant([&](DRec& p) {
    const int id = static_cast<int>(p.GetId());
    // A chosen participant becomes a base insured whatever role it had. One that was not chosen
    // becomes an other insured only if it already had a role; a participant with no role stays
    // without one.
    if (std::find(chosen.begin(), chosen.end(), id) != chosen.end() && made < quota) {
      Role(p, true);
      ++made;
    } else if (p.PeekInt(ulsym::BaseInsured) != 0 || p.PeekInt(ulsym::OtherInsured) != 0) {
      Role(p, false);
    }
  });
  return {};
}

void GULCoverageEditor::MarkSingleBaseInsured(int edited) {
  DRec* current = Edited();
  // The argument is a record index, not a record. Nothing happens unless the participant now being
  // edited is an insured. The test comes before the loop because the loop reuses that same record
  // as its workspace.
  if (!current || (current->PeekInt(ulsym::BaseInsured) == 0 && current->PeekInt(ulsym::OtherInsured) == 0)) return;
  GULRec* rec = m_doc.GetUL();
  DRecSet* participants = rec ? rec->GetIndivs() : nullptr;
  if (!participants) return;
  for (bool more = participants->Rewind() && participants->Skip(1); more; more = participants->Skip(1)) {
    if (!Insured(*participants)) continue;
    LoadParticipant(*participants, *current);
    Role(*current, participants->GetIndex() == edited);
    StoreParticipant(*current, *participants);
  }
}

// ---- closing

bool GULCoverageEditor::LargeAmountAtRisk() const {
  GULRec* rec = m_doc.GetUL();
  DRecSet* indivs = rec ? rec->GetIndivs() : nullptr;
  if (m_fields.PeekInt(ulsym::SumInsuredOption) != 0 || !indivs) return false;
  // The position is remembered and restored at the end, since the loop moves the participants' set
  // that other code also reads.
  const long kept = indivs->GetIndex();
  const double base = m_fields.PeekDouble(ulsym::SumInsured);
  const bool multiple = m_fields.PeekInt(ulsym::MultipleLumivest) != 0;
  bool large = false;
  for (bool more = indivs->Rewind() && indivs->Skip(1); more && indivs->Valid(); more = indivs->Skip(1)) {
    double total = 0.0;
    if (indivs->PeekInt(ulsym::BaseInsured) != 0) total += base;
    // The total is taken per participant, not for the whole policy: a base sum of 1,000,000 and a
    // term rider of 500,000 on one life count as 1,500,000. A multiple coverage counts only while
    // multiple Lumivest is on. The total must exceed the limit; equalling it is not enough.
    if (multiple && indivs->PeekInt(ulsym::MultipleCoverage) != 0)
      total += indivs->PeekDouble(ulsym::CostOfInsuranceAmount);
    if (indivs->PeekInt(ulsym::Rider4140) != 0) total += indivs->PeekDouble(ulsym::Indi4181);
    if (indivs->PeekInt(ulsym::Rider4141) != 0) total += indivs->PeekDouble(ulsym::Indi4182);
    if (total > kLargeAmount) large = true;
  }
  indivs->Rewind();
  indivs->Goto(kept);
  return large;
}

GULCoverageEditor::Refusal GULCoverageEditor::CloseRefusal() {
  // An empty refusal lets the proposal close, and only this path rebuilds the vector. Product code
  // 21 is accepted even when the insureds do not suffice. For the other codes a missing owner is
  // reported before missing insureds, whose messages match those for choosing fewer than two base
  // insureds.
  if (m_doc.SufficientInsuredsEntered()) {
    m_doc.MakeTDVector();
    return {};
  }
  if (m_fields.PeekInt(ulsym::ProductCode) == 21) return {};
  if (!m_doc.OwnerHasBeenEstablished()) return {4727, 4728};
  return {4725, 1250};
}
