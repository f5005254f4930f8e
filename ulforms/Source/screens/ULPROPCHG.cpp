// The express editor's field reactions, by the changed control's symbol: ages and dates of birth, the age and
// duration pairs, the coverage options, the account rows and their totals, the needs total, the paid-up age,
// the client pickers and the proposal type. The shared editor's reaction runs last for every symbol.
#include <algorithm>

#include "DRecGrid.h"
#include "DRecSet.h"
#include "Dates.h"
#include "GULProposalDialog.h"
#include "ULDOCUM.h"
#include "allsym.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// Serves as the ceiling for ages and for durations alike, so a value at the limit can show the
// same number on both sides of a pair.
constexpr int kMax = GULDocument::m_ciMAX_VUVEDEZAVIDU;

// The two fields of one pair and the two options that say which of them leads. The leading field
// is what the user typed; the other is worked out from it.
struct Pair {
  int age, duration, ageOption, durationOption;
};
// Goal 1 to 4, income from and to, premium pay-to.
constexpr Pair kPairs[] = {{ulsym::FirstGoalAge, ulsym::FirstGoalYear, ulsym::GoalByAge, ulsym::GoalByDuration}, {ulsym::SecondGoalAge, ulsym::SecondGoalYear, ulsym::Goal2ByAge, ulsym::Goal2ByDuration}, {ulsym::ThirdGoalAge, ulsym::ThirdGoalYear, ulsym::Goal3ByAge, ulsym::Goal3ByDuration},
                           {ulsym::FourthGoalAge, ulsym::FourthGoalYear, ulsym::Goal4ByAge, ulsym::Goal4ByDuration}, {ulsym::IncomeFromAge, ulsym::IncomeFromDuration, ulsym::IncomeStartByAge, ulsym::IncomeStartByDuration}, {ulsym::IncomeToAge, ulsym::IncomeToDuration, ulsym::IncomeEndByAge, ulsym::IncomeEndByDuration},
                           {ulsym::PayToAge, ulsym::PayToDuration, ulsym::AgeButton, ulsym::DurationButton}};
// Tied to the position of the pay-to row in kPairs, and compared by address later. Inserting or
// reordering rows means changing this index and those in kRecalculated.
constexpr const Pair& kPayTo = kPairs[6];
// The pairs a date of birth recalculates, in order: pay-to, income from, income to, goal 1.
constexpr const Pair* kRecalculated[] = {&kPairs[6], &kPairs[4], &kPairs[5], &kPairs[0]};

// Returns a pointer into kPairs, not to a copy, so a caller can test the result against &kPayTo. A
// symbol that belongs to no pair gives null.
const Pair* PairOf(int symbol) {
  for (const Pair& p : kPairs)
    if (p.age == symbol || p.duration == symbol) return &p;
  return nullptr;
}

// Both limits are inside the range: 18 and 55 pass, 17 and 56 do not. The age 0 that stands for a
// missing date of birth counts as outside.
bool OutsideWaiverAges(int age) { return age < 18 || age > 55; }

enum { kAnnual = ulsym::Annual, kMonthly = ulsym::Monthly, kFrequency = ulsym::PremiumFrequency, kFrequencyAnnual = 1, kFrequencyMonthly = 4 };
enum { kMale1 = ulsym::Male, kFemale1 = ulsym::Female, kMale2 = ulsym::JointClientMale, kFemale2 = ulsym::JointClientFemale, kSex1 = ulsym::FirstPersonsSex, kSex2 = ulsym::SecondPersonsSex, kMale = 1, kFemale = 2 };

}  // namespace

// Measured at the effective date, not today. Without a date of birth the result is 0, which looks
// the same as a newborn, so callers that must tell them apart test the date first.
int GULProposalDialog::NearestAge(int birthSymbol) const {
  const LONG birth = static_cast<LONG>(PeekJulian(birthSymbol));
  return birth > 0 ? CalcAgeNearestBirthday(birth, static_cast<LONG>(PeekJulian(ulsym::EffectiveDate))) : 0;
}

// The age from which joint durations are counted. PairReaction and RecalculatePairs skip it for a
// single life and pass 0 instead.
int GULProposalDialog::E() {
  GULDocument* doc = GetULDocument();
  return Advanced() ? doc->GetJointEqualAge() : doc->GetJointExpressEqualAge();
}

// A single life is left to the document and e is ignored. For joint lives with e = 40, age 65
// gives 25, and 41 or anything lower gives 1, so a duration is at least one year.
int GULProposalDialog::AgeToDuration(int age, bool single, int e) {
  if (single) return GetULDocument()->GetDurationFromSingleAge(age, kMax, true);
  if (age <= e + 1) return 1;
  if (age >= kMax) return kMax;
  return age - e;
}

// The reverse of AgeToDuration. For joint lives with e = 40, duration 25 gives age 65, and a
// duration of 0 or 1 gives 41.
int GULProposalDialog::DurationToAge(int duration, bool single, int e) {
  int base = e, last = kMax;
  if (single) {
    // For a single life the passed e is replaced by an age from the document's date of birth and
    // the dialog's effective date.
    base = CalcAgeNearestBirthday(GetULDocument()->GetJulianFieldFromBase(ulsym::BirthDate), static_cast<LONG>(PeekJulian(ulsym::EffectiveDate)));
    // Lowers the point at which the result jumps to kMax, though the value returned there is still
    // kMax and not this smaller limit.
    last = kMax - PeekInt(ulsym::Value4391);
  }
  if (duration <= 1) return base + 1;
  if (base + duration >= last) return kMax;
  return base + duration;
}

// Adds up yearly amounts that grow by a fixed rate, given as a fraction. First 1000, rate 0.1 and
// 3 years make 1000 + 1100 + 1210 = 3310. The sum starts with the first amount, so 0 years gives
// the same as 1.
double GULProposalDialog::NeedsSeries(double first, double rate, int years) {
  years = std::min(years, GULView::kMaxNeedsYears);
  double term = first, sum = first;
  for (int year = 2; year <= years; ++year) {
    term *= 1.0 + rate;
    sum += term;
  }
  return sum;
}

// ---- reactions

void GULProposalDialog::ControlChange(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  const int id = context.GetId();
  // Without a document the whole switch is skipped, but the shared reaction below still runs.
  if (doc) switch (id) {
      case ulsym::FirstPersonsAge: AgeChanged(ulsym::FirstPersonsAge, ulsym::FirstPersonsBirthDate, true); break;
      case ulsym::SecondPersonsAge: AgeChanged(ulsym::SecondPersonsAge, ulsym::SecondPersonsBirthDate, false); break;
      case ulsym::FirstPersonsBirthDate: BirthChanged(true); break;
      case ulsym::SecondPersonsBirthDate: BirthChanged(false); break;
      case ulsym::EffectiveDate: {
        const LONG date = static_cast<LONG>(PeekJulian(ulsym::EffectiveDate));
        // The date depends on both the effective date and Value4931, so the case for Value4931
        // repeats this formula. The two must stay the same.
        PokeJulian(ulsym::Date4932, TJulian(AdjustJulianByModPeriods(date, PeekInt(ulsym::Value4931), 1)));
        // The test on the date keeps a life without a date of birth from having its age
        // overwritten by the 0 that NearestAge returns.
        if (PeekJulian(ulsym::FirstPersonsBirthDate) > 0) PokeInt(ulsym::FirstPersonsAgeNearestBirthday, NearestAge(ulsym::FirstPersonsBirthDate));
        if (PeekJulian(ulsym::SecondPersonsBirthDate) > 0) PokeInt(ulsym::SecondPersonsAgeNearestBirthday, NearestAge(ulsym::SecondPersonsBirthDate));
        InsuredRefresh();
        break;
      }
      case ulsym::Value4931:
        PokeJulian(ulsym::Date4932, TJulian(AdjustJulianByModPeriods(static_cast<LONG>(PeekJulian(ulsym::EffectiveDate)), PeekInt(ulsym::Value4931), 1)));
        break;
      case ulsym::FirstPersonsLastName:
        // The second surname follows the first until someone edits the second. That edit raises
        // the counter in the next case, and from then on the copy stops.
        if (!Advanced() && doc->iGetSecondPersLMDirectectlyModfied() == 0) PokeString(ulsym::SecondPersonsLastName, PeekString(ulsym::FirstPersonsLastName));
        break;
      case ulsym::SecondPersonsLastName: doc->vIncreaseSecondPersLMDirectectlyModfied(); break;
      case ulsym::DeathBenefitChoice1: case ulsym::DeathBenefitChoice2: case ulsym::DeathBenefitOption:
        // Three symbols share this case, so the stored option is read rather than the value of the
        // control that changed.
        if (PeekInt(ulsym::DeathBenefitOption) != ultc::ULDEATHOPTIONS::PlusFund) {
          PokeInt(ulsym::CostOfInsuranceType, ultc::ULCOITYPES::YearlyRenewable);
          PokeInt(ulsym::PaidUpOnFirstDeath, 0);
          PokeInt(ulsym::MultipleLumivest, 0);
        }
        break;
      case ulsym::CostOfInsuranceType: {
        const int type = PeekInt(ulsym::CostOfInsuranceType);
        // Types 0, 1 and 3 drop the switch to level. Any other type leaves it as it was.
        if (type == 0 || type == 1 || type == 3) PokeInt(ulsym::SwitchToLevel, 0);
        const int age = doc->GetScenarioType() == GULDocument::kSingleLife ? doc->GetRatedUpAgeBaseInsured()
                                                                           : doc->GetJointEqualAge();
        // Counts the years left until age 85: an age of 45 gives 40.
        PokeInt(ulsym::SwitchDuration, 85 - age);
        break;
      }
      case ulsym::PaidUpOnFirstDeath: {
        const int type = PeekInt(ulsym::CostOfInsuranceType);
        // Turning the option on moves types 0 and 3 to Level; other types are kept. The line after
        // clears the switch to level whether the option was turned on or off.
        if (context.PeekInt() != 0 && (type == 0 || type == 3)) PokeInt(ulsym::CostOfInsuranceType, ultc::ULCOITYPES::Level);
        if (PeekInt(ulsym::SwitchToLevel) != 0) PokeInt(ulsym::SwitchToLevel, 0);
        break;
      }
      case ulsym::SolveForTheIncome: case ulsym::SolveForThePremium:
        if (!PaidupMature()) PokeInt(ulsym::PaidUpOnFirstDeath, 0);
        break;
      case ulsym::IncomeOption:
        // The same rule as for the two solve buttons above, but the option field also changes for
        // other choices, so its value has to be checked first.
        if (PeekInt(ulsym::IncomeOption) == ultc::ULINCOMEOPTIONS::SolveFor && !PaidupMature()) PokeInt(ulsym::PaidUpOnFirstDeath, 0);
        break;
      case ulsym::PremiumOption:
        if (PeekInt(ulsym::PremiumOption) == ultc::ULPREMIUMOPTIONS::SolveFor) PokeInt(ulsym::FirstGoal, 5);
        break;
      // The frequency pair is the premium mode the engine is given: a premium typed under "Annual" is paid
      // once a year, under "Monthly" twelve times.
      case kAnnual: case kMonthly:
        // In a button group one button goes off as another goes on. Ignoring the zero means the
        // button going off cannot overwrite the code written by the one going on.
        if (context.PeekInt() != 0) PokeInt(kFrequency, id == kAnnual ? kFrequencyAnnual : kFrequencyMonthly);
        break;
      // The client editors' sex buttons are the life's sex code.
      case kMale1: case kFemale1: case kMale2: case kFemale2:
        if (context.PeekInt() != 0)
          PokeInt(id == kMale1 || id == kFemale1 ? kSex1 : kSex2, id == kMale1 || id == kMale2 ? kMale : kFemale);
        break;
      case ulsym::FirstGoalAge: case ulsym::SecondGoalAge: case ulsym::ThirdGoalAge: case ulsym::FourthGoalAge: case ulsym::FirstGoalYear: case ulsym::SecondGoalYear: case ulsym::ThirdGoalYear: case ulsym::FourthGoalYear: case ulsym::IncomeFromAge:
      case ulsym::IncomeFromDuration: case ulsym::IncomeToAge: case ulsym::IncomeToDuration: case ulsym::PayToAge: case ulsym::PayToDuration:
        PairReaction(id);
        break;
      case ulsym::Value4364: case ulsym::FirstRate: case ulsym::SecondRate: case ulsym::Allocation: case ulsym::AmountAllocated: AccountRowChanged(id); break;
      case ulsym::Fund: FundChanged(); break;
      case ulsym::SumInsuredUnchangedSinceTheLastCheck:
        // Turning this on takes the needs analysis over into the proposal: the needs total becomes
        // the specified sum, the premium is solved for, and payment runs for the needs years.
        // Turning it off changes nothing here.
        if (PeekInt(ulsym::SumInsuredUnchangedSinceTheLastCheck) != 0) {
          PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::SolveFor);
          PokeInt(ulsym::SumInsuredOption, ultc::ULSUMOPTIONS::Specified);
          PokeDouble(ulsym::SumInsured, PeekDouble(ulsym::NeedsTotal));
          PokeInt(ulsym::PayToDuration, PeekInt(ulsym::NeedsYears));
          PokeInt(ulsym::PayingOption, 2);
          // Age and duration are written together so that they agree: age 40 with 20 needs years
          // pays to 60.
          PokeInt(ulsym::PayToAge, NearestAge(ulsym::FirstPersonsBirthDate) + PeekInt(ulsym::NeedsYears));
        }
        break;
      case ulsym::NeedsYears: case ulsym::Needs4488: case ulsym::Needs4489: case ulsym::Needs4490: case ulsym::Needs4491: case ulsym::IncomeShare: case ulsym::GrowthRate: case ulsym::Needs4494: case ulsym::Needs4495:
      case ulsym::YearlyIncome:
        // The totals are worked out on every needs edit. They reach the sum insured and the pay-to
        // fields only while the option above is on.
        NeedsChanged(PeekInt(ulsym::SumInsuredUnchangedSinceTheLastCheck) != 0);
        break;
      case ulsym::EarliestDecreaseAge:
        // Applies when the basis is 1, and stops at 100: age 85 with a value of 20 gives 100, not
        // 105.
        if (PeekInt(ulsym::EarliestDecreaseBasis) == 1) PokeInt(ulsym::DecreaseSetting5056, std::min(NearestAge(ulsym::FirstPersonsBirthDate) + PeekInt(ulsym::DecreaseValue), 100));
        break;
      case ulsym::IncreaseOnly: case ulsym::IncreaseAndDecrease:
        PokeInt(ulsym::DecreaseSetting5056, NearestAge(ulsym::FirstPersonsBirthDate) + PeekInt(ulsym::DecreaseValue));
        if (PeekInt(ulsym::ShelterOptionStored) == ultc::ULSHELTER::IncreaseOnly || PeekInt(ulsym::ShelterOptionStored) == ultc::ULSHELTER::IncreaseAndDecrease) {
          PokeInt(ulsym::EarliestDecreaseAge, 0);
          PokeInt(ulsym::EarliestDecreaseDuration, 1);
          PokeInt(ulsym::EarliestDecreaseBasis, 2);
          TransferAllToControls();
        }
        break;
      case ulsym::DecreaseOnly:
        if (PeekInt(ulsym::EarliestDecreaseBasis) == 1) PokeInt(ulsym::DecreaseSetting5056, NearestAge(ulsym::FirstPersonsBirthDate) + PeekInt(ulsym::DecreaseValue));
        if (PeekInt(ulsym::ShelterOptionStored) == ultc::ULSHELTER::DecreaseOnly) {
          if (PeekInt(ulsym::DecreaseLimitChoice) == 2) PokeInt(ulsym::DecreaseLimitChoice, 1);
          // Keeps the value at 2 or more for this option, writing the setting and the value
          // together.
          if (PeekInt(ulsym::DecreaseValue) < 2) {
            PokeInt(ulsym::DecreaseSetting5056, 2);
            PokeInt(ulsym::DecreaseValue, 2);
          }
        }
        break;
      case ulsym::LifeExpectancyAge: PaidUpAgeChanged(context, true); break;
      case ulsym::LifeExpectancyDuration: PaidUpAgeChanged(context, false); break;
      case ulsym::StatisticalLifeExpectancy: InsuredRefresh(); break;
      case ulsym::PERS4313ClientPicker: PickClient(true, context); break;
      case ulsym::PERS4315JointClientPicker: PickClient(false, context); break;
      case ulsym::SharedOwnership:
        if (PeekInt(ulsym::SharedOwnership) != 0 && PeekInt(ulsym::ProductChoice) == ultc::ULPRODUCTCHOICES::LumivestRCA) {
          PokeInt(ulsym::ShelterOptionStored, ultc::ULSHELTER::IncreaseAndDecrease);
          PokeInt(ulsym::DecreaseLimitChoice, 2);
          TransferAllToControls();
        }
        break;
      case ulsym::LivesType: ProposalTypeChanged(); break;
      default: break;
    }
  GCommonProposalDialog::ControlChange(context);
}

void GULProposalDialog::AgeChanged(int ageId, int birthId, bool waiver) {
  const int age = PeekInt(ageId);
  // The date is replaced only when it no longer gives the typed age. An exact date of birth
  // therefore survives an age that already agrees with it, such as the one BirthChanged writes.
  if (NearestAge(birthId) != age)
    PokeJulian(birthId, TJulian(CalcBirthdayNearestAge(age, static_cast<LONG>(PeekJulian(ulsym::EffectiveDate)))));
  // The waiver depends on the first life's age alone here; the call for the second life passes
  // false.
  if (waiver && OutsideWaiverAges(age) && !Advanced()) {
    PokeInt(ulsym::WaiverOfAllCosts, 0);
    TransferAllToControls();
  }
}

void GULProposalDialog::BirthChanged(bool first) {
  const int birth = first ? ulsym::FirstPersonsBirthDate : ulsym::SecondPersonsBirthDate;
  // An empty date of birth leaves the ages, the pairs and the waiver as they are.
  if (HWND control = GetDlgItem(birth)) {
    // While the control exists, its text decides whether the date is empty. The stored date is
    // consulted only when there is no control.
    if (::GetWindowTextLengthA(control) == 0) return;
  } else if (PeekJulian(birth) <= 0) {
    return;
  }
  const int age = NearestAge(birth);
  PokeInt(first ? ulsym::FirstPersonsAge : ulsym::SecondPersonsAge, age);
  PokeInt(first ? ulsym::FirstPersonsAgeNearestBirthday : ulsym::SecondPersonsAgeNearestBirthday, age);
  // Runs for either life and before the Advanced test, so both editors clear the waiver at 17 or
  // 56.
  if (OutsideWaiverAges(PeekInt(first ? ulsym::FirstPersonsAgeNearestBirthday : ulsym::SecondPersonsAgeNearestBirthday))) PokeInt(ulsym::WaiverOfAllCosts, 0);
  if (Advanced()) return;
  // The second life's date affects the pairs only when the scenario is joint, since single-life
  // durations do not depend on it.
  if (first) RecalculatePairs(true);
  else if (GetULDocument()->GetScenarioType() != GULDocument::kSingleLife) RecalculatePairs(false);
}

// Works out the other half of a pair from the half just changed. With joint lives and an equal age
// of 40, a goal age of 65 writes 25 to the goal's duration.
void GULProposalDialog::PairReaction(int symbol) {
  const Pair* pair = PairOf(symbol);
  if (!pair) return;
  GULDocument* doc = GetULDocument();
  const bool single = doc->GetScenarioType() == GULDocument::kSingleLife;
  const bool payTo = pair == &kPayTo;
  // In wizard mode the pay-to pair may be led by PayToByAge or PayToByDuration instead of its own
  // options, so either one is accepted.
  const bool switched = payTo && PeekInt(allsym::WizardMode) != 0;
  if (symbol == pair->age) {
    // A field whose option is off is the calculated one. Returning here keeps a change to it from
    // overwriting the field that leads.
    if (PeekInt(pair->ageOption) == 0 && !(switched && PeekInt(ulsym::PayToByAge) != 0)) return;
    PokeInt(pair->duration, AgeToDuration(PeekInt(pair->age), single, single ? 0 : E()));
  } else {
    if (PeekInt(pair->durationOption) == 0 && !(switched && PeekInt(ulsym::PayToByDuration) != 0)) return;
    PokeInt(pair->age, DurationToAge(PeekInt(pair->duration), single, single ? 0 : E()));
    // A pay-to duration that leads no longer follows the needs years, so the link to the needs
    // total is released.
    if (payTo) PokeInt(ulsym::SumInsuredUnchangedSinceTheLastCheck, 0);
  }
}

// Repeats the pair calculation after a date of birth changes: the leading field stays and the
// other moves. Passing false forces the joint calculation with the express equal age, whatever the
// scenario.
void GULProposalDialog::RecalculatePairs(bool firstLife) {
  GULDocument* doc = GetULDocument();
  const bool single = firstLife && doc->GetScenarioType() == GULDocument::kSingleLife;
  const int e = single ? 0 : firstLife ? E() : doc->GetJointExpressEqualAge();
  for (const Pair* pair : kRecalculated) {
    // Here the wizard's own pay-to options count for a single life only, unlike in PairReaction.
    const bool switched = pair == &kPayTo && single && PeekInt(allsym::WizardMode) != 0;
    if (PeekInt(pair->ageOption) != 0 || (switched && PeekInt(ulsym::PayToByAge) != 0))
      PokeInt(pair->duration, AgeToDuration(PeekInt(pair->age), single, e));
    if (PeekInt(pair->durationOption) != 0 || (switched && PeekInt(ulsym::PayToByDuration) != 0))
      PokeInt(pair->age, DurationToAge(PeekInt(pair->duration), single, e));
  }
}

// ---- account rows

void GULProposalDialog::UpdateTotals(bool byIndex) {
  DRecSet* rows = m_pAccounts;
  if (!rows) return;
  // Adding up moves the record set's cursor. The position is saved here and restored after the
  // loops, because the row edits act on the current row. A negative index means no current row and
  // is not restored.
  const long at = rows->GetIndex();
  double mix = 0.0, amount = 0.0;
  if (byIndex) {
    const long count = rows->GetRecordCount();
    for (long i = 0; i < count; ++i) {
      // Each row is reached from the start: for i = 2 the set is rewound and skipped by 3, landing
      // on the third row. The other branch gets the same sums in one pass.
      rows->Rewind();
      if (!rows->Skip(i + 1)) break;
      mix += rows->PeekDouble(ulsym::Allocation);
      amount += rows->PeekDouble(ulsym::AmountAllocated);
    }
  } else {
    for (bool more = rows->Rewind() && rows->Skip(1); more; more = rows->Skip(1)) {
      mix += rows->PeekDouble(ulsym::Allocation);
      amount += rows->PeekDouble(ulsym::AmountAllocated);
    }
  }
  if (at >= 0) rows->Goto(at);
  PokeDouble(ulsym::TotalAllocation, mix);
  PokeDouble(ulsym::TotalAmountAllocated, amount);
}

// Copies the edited control into the current row and keeps allocation and amount in step through
// the premium. With no current row nothing happens.
void GULProposalDialog::AccountRowChanged(int symbol) {
  DRecSet* rows = m_pAccounts;
  if (!rows || rows->GetIndex() < 0) return;
  GULDocument* doc = GetULDocument();
  switch (symbol) {
    case ulsym::Value4364: rows->PokeInt(ulsym::Value4364, PeekInt(ulsym::Value4364)); break;
    case ulsym::FirstRate: case ulsym::SecondRate: rows->PokeDouble(symbol, PeekDouble(symbol)); break;
    case ulsym::Allocation: {
      const double mix = PeekDouble(ulsym::Allocation);
      rows->PokeDouble(ulsym::Allocation, mix);
      // The allocation is a fraction of the premium: 0.25 of 200 gives 50. Typing the amount 50
      // goes the other way and gives 0.25.
      rows->PokeDouble(ulsym::AmountAllocated, mix * PeekDouble(ulsym::PremiumAmount));
      break;
    }
    case ulsym::AmountAllocated: {
      // An amount has no meaning without a specified premium, so it is set back to 0 and the
      // allocation is kept. The totals are refreshed here because this path returns early.
      if (!doc->PremiumAmountSpecified()) {
        const long at = rows->GetIndex();
        rows->PokeDouble(ulsym::AmountAllocated, 0.0);
        rows->Flush();
        rows->Goto(at);
        UpdateTotals(false);
        return;
      }
      const double amount = PeekDouble(ulsym::AmountAllocated), premium = PeekDouble(ulsym::PremiumAmount);
      rows->PokeDouble(ulsym::AmountAllocated, amount);
      // A zero premium would mean dividing by zero, so the row then keeps its former allocation.
      if (premium != 0.0) rows->PokeDouble(ulsym::Allocation, amount / premium);
      break;
    }
    default: return;
  }
  // The row is flushed before the totals are added up, since UpdateTotals moves to other rows and
  // reads this one back.
  rows->Flush();
  if (symbol == ulsym::Allocation) UpdateTotals(true);
  if (symbol == ulsym::AmountAllocated) UpdateTotals(false);
}

// Writes to the row that is current in the given set and leaves the flush to the caller. Fund 999
// gets zero rates without a lookup.
void GULProposalDialog::SetFundRates(DRecSet& rows, int fund, bool) {
  if (fund == 999) {
    for (int s : {ulsym::LowRateOfAnAllocation, ulsym::CurrentRateOfAnAllocation, ulsym::HighRateOfAnAllocation, ulsym::FirstRate, ulsym::SecondRate}) rows.PokeDouble(s, 0.0);
    return;
  }
  DMemRecSet* funds = GetULDocument()->GetFunds();
  // A fund that cannot be found leaves the row's rates untouched.
  if (!funds->Goto(fund) || !funds->Valid()) return;
  const double initial = funds->PeekDouble(allsym::RateOfScenario2), highest = funds->PeekDouble(allsym::HighestRate);
  // The fund list holds percentages and the rows hold fractions: 6.5 becomes 0.065.
  rows.PokeDouble(ulsym::LowRateOfAnAllocation, funds->PeekDouble(allsym::LowestRate) / 100.0);
  rows.PokeDouble(ulsym::CurrentRateOfAnAllocation, initial / 100.0);
  rows.PokeDouble(ulsym::HighRateOfAnAllocation, highest / 100.0);
  // The starting rates may not exceed the fund's highest: an initial 8 with a highest of 7 gives
  // 0.07.
  rows.PokeDouble(ulsym::FirstRate, std::min(initial, highest) / 100.0);
  rows.PokeDouble(ulsym::SecondRate, std::min(initial, highest) / 100.0);
}

void GULProposalDialog::FundChanged() {
  DRecSet* rows = m_pAccounts;
  if (!rows || rows->GetIndex() < 0) return;
  const long at = rows->GetIndex();
  const int fund = rows->PeekInt(ulsym::Fund);
  const int chosen = PeekInt(ulsym::Fund);
  rows->PokeInt(ulsym::Fund, chosen);
  rows->PokeInt(ulsym::FundShown, chosen);
  rows->Flush();
  for (bool more = rows->Rewind() && rows->Skip(1); more; more = rows->Skip(1)) {
    if (rows->PeekInt(ulsym::Fund) != fund) continue;
    SetFundRates(*rows, fund, true);
    rows->Flush();
  }
  // Puts the cursor back on the edited row, so that the next edit does not land on the last row
  // scanned.
  rows->Goto(at);
  if (m_pGrid) m_pGrid->Repaint();
}

// ---- needs, paid-up age, insureds

void GULProposalDialog::NeedsChanged(bool useTotal) {
  double capital = 0.0;
  for (int s : {ulsym::Needs4491, ulsym::Needs4490, ulsym::Needs4494, ulsym::Needs4488, ulsym::Needs4489, ulsym::Needs4495}) capital += PeekDouble(s);
  PokeDouble(ulsym::CapitalNeeds, capital);
  const int years = PeekInt(ulsym::NeedsYears);
  // With capital needs of 50000, an income of 40000, a share of 0.5, no growth and 10 years, the
  // total is 0.5 * 400000 + 50000 = 250000.
  PokeDouble(ulsym::NeedsTotal, PeekDouble(ulsym::IncomeShare) * NeedsSeries(PeekDouble(ulsym::YearlyIncome), PeekDouble(ulsym::GrowthRate), years) + capital);
  if (!useTotal) return;
  PokeDouble(ulsym::SumInsured, PeekDouble(ulsym::NeedsTotal));
  PokeInt(ulsym::PayToDuration, years);
  PokeInt(ulsym::PayingOption, 2);
  PokeInt(ulsym::PayToAge, NearestAge(ulsym::FirstPersonsBirthDate) + years);
}

// Does nothing without a document, its UL object or at least one individual, so callers need not
// check these first.
void GULProposalDialog::InsuredRefresh() {
  GULDocument* doc = GetULDocument();
  DRecSet* indivs = doc && doc->GetUL() ? doc->GetUL()->GetIndivs() : nullptr;
  if (!indivs || indivs->GetRecordCount() <= 0) return;
  int shortest = 0, longest = 0;
  doc->LEDurCalc(shortest, longest);
  doc->MakeTDVector();
}

// Keeps the age and the duration in step, measured from the oldest insured's rated age. The option
// that leads decides whether the other field is written.
void GULProposalDialog::PaidUpAgeChanged(DDialogContext& context, bool age) {
  GULDocument* doc = GetULDocument();
  DRecSet* indivs = doc->GetUL() ? doc->GetUL()->GetIndivs() : nullptr;
  const bool insureds = indivs && indivs->GetRecordCount() > 0;
  if (age) {
    const int oldest = insureds ? doc->OldestInsuredAgeRated() : 0;
    // An age below the oldest insured's is raised before the refresh and before the duration is
    // derived from it.
    if (context.PeekInt() < oldest) context.PokeInt(oldest);
    InsuredRefresh();
    const int value = context.PeekInt();
    // With an oldest age of 60, 95 gives 35. The value 100 is a special case and stays 100 on both
    // sides, rather than giving 40.
    if (PeekInt(ulsym::PaidUpByAge) != 0) PokeInt(ulsym::LifeExpectancyDuration, value == 100 ? 100 : std::min(value - oldest, 100));
  } else {
    if (insureds) InsuredRefresh();
    const int value = context.PeekInt();
    // With an oldest age of 60, 30 gives 90 and 50 stops at 100.
    if (PeekInt(ulsym::PaidUpByDuration) != 0) PokeInt(ulsym::LifeExpectancyAge, value == 100 ? 100 : std::min(doc->OldestInsuredAgeRated() + value, 100));
  }
}

// ---- client pickers

void GULProposalDialog::PickClient(bool first, DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  GSession* session = doc->GetSession();
  DRecSet* clients = session ? session->GetClients() : nullptr;
  const int cls = first ? ulsym::FirstPersonsRiskClass : ulsym::SecondPersonsRiskClass, given = first ? ulsym::FirstPersonsFirstName : ulsym::SecondPersonsFirstName, last = first ? ulsym::FirstPersonsLastName : ulsym::SecondPersonsLastName,
            sex = first ? ulsym::FirstPersonsSex : ulsym::SecondPersonsSex, birth = first ? ulsym::FirstPersonsBirthDate : ulsym::SecondPersonsBirthDate, age = first ? ulsym::FirstPersonsAge : ulsym::SecondPersonsAge;
  bool found = false;
  if (clients) {
    clients->Rewind();
    const long id = context.PeekLong();
    // A client the session no longer holds changes no field.
    found = id >= 0 && clients->Goto(id) && clients->Valid();
  }
  if (found) {
    const int stored = clients->PeekInt(allsym::Class);
    // A stored class of 0 means none was recorded. The user is told, and the smoker status picks
    // class 5 or 7; any other status leaves the class field alone.
    if (stored == 0) {
      Say(HWindow, 29052, "Client information incomplete, Defaults will be assumed.", "");
      const int smoker = clients->PeekInt(allsym::SmokerStatus);
      if (smoker == 1) PokeDouble(cls, 5);
      else if (smoker == 2) PokeDouble(cls, 7);
    } else {
      PokeDouble(cls, stored);
    }
    PokeString(given, clients->PeekString(allsym::FirstName_29001));
    PokeString(last, clients->PeekString(allsym::LastName_29002));
    PokeInt(sex, clients->PeekInt(allsym::Sex));
    PokeJulian(birth, clients->PeekJulian(allsym::BirthDate));
  }
  // Runs even when no client was found, so the age matches whatever date is in the field, or
  // becomes 0 when there is none.
  PokeInt(age, NearestAge(birth));
  ClearSaveClient();
  // Fund choice and investor profile follow the first life; picking the joint client ends here.
  if (!first) return;
  // The test on found comes first because clients may be null. When it holds, the session is known
  // to exist too, as the clients came from it.
  if (found && clients->PeekInt(allsym::HasAnInvestorProfile) > 0) {
    UseClientFund(clients);
    session->LoadInvestorProfileFromClient(doc->GetUL()->GetInvest(), clients);
  } else {
    UseProducerFund();
    doc->GetUL()->GetInvest()->PokeInt(allsym::ProfileToBeAsked, 0);
  }
}

// ---- proposal type

void GULProposalDialog::ProposalTypeChanged() {
  if (Advanced()) return;
  GULDocument* doc = GetULDocument();
  const int type = PeekInt(ulsym::LivesType);
  doc->SetLivesKind(type);
  // Type 1 gives 21, type 2 gives 23, and every other type is treated as joint and gives 22.
  const int product = type == 1 ? 21 : type == 2 ? 23 : 22;
  PokeInt(ulsym::ProductCode, product);
  // Exactly one of the three flags ends up as 1. Type 3, for example, clears the first two and
  // sets the joint one.
  PokeInt(allsym::SingleLifeRemembered, type == 1 ? 1 : 0);
  PokeInt(allsym::MultiLifeRemembered, type == 2 ? 1 : 0);
  PokeInt(allsym::JointLivesRemembered, type != 1 && type != 2 ? 1 : 0);
}
