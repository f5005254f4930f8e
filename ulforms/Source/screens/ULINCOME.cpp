// The income page and the goal and income page.
#include <algorithm>
#include <cmath>

#include "DDialogContext.h"
#include "DEdits.h"
#include "GULGrids.h"
#include "GULIncome.h"
#include "GULValidator.h"
#include "ULDOCUM.h"
#include "ULOwner.h"
#include "base/Dates.h"
#include "owl/win/winuser.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// The ceiling serves both scales: YearOfAge returns it as a policy year and AgeAtYear as an age.
constexpr int kMaxAge = GULDocument::m_ciMAX_VUVEDEZAVIDU;

// An age and its policy-year twin, with the boxes that say which of the two is typed.
struct AgePair {
  // These are symbol ids, not values; ControlChange looks the values up in the document.
  int age, year, ageBox, yearBox;
};
constexpr AgePair kPairs[] = {{ulsym::FirstGoalAge, ulsym::FirstGoalYear, ulsym::GoalByAge, ulsym::GoalByDuration}, {ulsym::SecondGoalAge, ulsym::SecondGoalYear, ulsym::Goal2ByAge, ulsym::Goal2ByDuration}, {ulsym::ThirdGoalAge, ulsym::ThirdGoalYear, ulsym::Goal3ByAge, ulsym::Goal3ByDuration},
                              {ulsym::FourthGoalAge, ulsym::FourthGoalYear, ulsym::Goal4ByAge, ulsym::Goal4ByDuration}, {ulsym::IncomeFromAge, ulsym::IncomeFromDuration, ulsym::IncomeStartByAge, ulsym::IncomeStartByDuration}, {ulsym::IncomeToAge, ulsym::IncomeToDuration, ulsym::IncomeEndByAge, ulsym::IncomeEndByDuration}};
// This table and kGoalYears run in step: index k in both belongs to goal k + 1, so a new goal
// needs an entry at the same place in each.
constexpr int kGoalTypes[] = {ulsym::FirstGoal, ulsym::SecondGoal, ulsym::ThirdGoal, ulsym::FourthGoal};
constexpr int kGoalYears[] = {ulsym::FirstGoalYear, ulsym::SecondGoalYear, ulsym::ThirdGoalYear, ulsym::FourthGoalYear};

// The fields of goal k (2 to 4) that grey while fewer goals are kept: age, policy year, amount, the amount's
// second field and the type.
int GoalOfRowField(int id) {
  // The test relies on the symbols of the four goals being numbered one after another in every
  // group. FirstGoalYear + 2 gives 3, for example. Goal 1 is left out and gives 0, as does any
  // unrelated id.
  for (int k = 2; k <= 4; ++k) {
    const int i = k - 1;
    if (id == ulsym::FirstGoalAge + i || id == ulsym::FirstGoalYear + i || id == ulsym::Goal1Amount + i || id == ulsym::GoalValue4459 + i || id == ulsym::FirstGoal + i) return k;
  }
  return 0;
}

}  // namespace

// ---- GULIncomeDialog

GULIncomeDialog::GULIncomeDialog(GULView* view, const char* resourceName) : GULBaseDialog(view, resourceName) {}

GULIncomeDialog::~GULIncomeDialog() = default;

TWindow* GULIncomeDialog::MakeControl(DDialogContext& context) {
  if (TWindow* control = MakeTemplateControl(context)) return control;
  return GULBaseDialog::MakeControl(context);
}

void GULIncomeDialog::SetupControl(DDialogContext& context) {
  GULBaseDialog::SetupControl(context);
  switch (context.GetId()) {
    case ulsym::IncomeFromAge: case ulsym::IncomeFromDuration: case ulsym::IncomeToAge: case ulsym::IncomeToDuration:
      context.SetPattern(0x30000);
      break;
    case ulsym::Amount4396: case ulsym::Amount4431:
      context.SetPattern(0xA0003);
      break;
    case ulsym::Rate4432:
      context.SetPattern(0x30001);
      break;
    default:
      break;
  }
}

// Turns an age into a policy year by taking off the starting age, and is the counterpart of
// AgeAtYear. From a starting age of 40, age 65 gives year 25, and anything up to 41 gives year 1.
// With no document the answer is 1.
int GULIncomeDialog::YearOfAge(int age) {
  GULDocument* doc = GetULDocument();
  if (!doc) return 1;
  if (doc->GetScenarioType() == GULDocument::kSingleLife) {
    const LONG effective = static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate));
    // The starting age is taken at the effective date of the policy, so changing that date shifts
    // the conversion.
    const int a = CalcAgeNearestBirthday(doc->GetJulianFieldFromBase(ulsym::BirthDate), effective);
    const int rated = doc->PeekInt(ulsym::Value4391);
    if (age <= a + 1) return 1;
    // The rating lowers the age at which the ceiling is reached, but the year returned is the full
    // kMaxAge. With a rating of 5, any age from kMaxAge - 5 upwards gives kMaxAge.
    if (age >= kMaxAge - rated) return kMaxAge;
    return age - a;
  }
  // A joint case has no rating step; the form of the proposal decides which of the two equal ages
  // is the start.
  const int e = doc->PeekInt(ulsym::FormOfTheProposal) == 3 ? doc->GetJointEqualAge() : doc->GetJointExpressEqualAge();
  if (age <= e + 1) return 1;
  if (age >= kMaxAge) return kMaxAge;
  return age - e;
}

// Turns a policy year into an age: from a starting age of 40, year 25 gives 65 and year 1 or less
// gives 41. An age at or below the starting age therefore does not survive a round trip, since 40
// becomes year 1 and comes back as 41. With no document the answer is 0.
int GULIncomeDialog::AgeAtYear(int year) {
  GULDocument* doc = GetULDocument();
  if (!doc) return 0;
  if (doc->GetScenarioType() == GULDocument::kSingleLife) {
    const LONG effective = static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate));
    const int a = CalcAgeNearestBirthday(doc->GetJulianFieldFromBase(ulsym::BirthDate), effective);
    const int rated = doc->PeekInt(ulsym::Value4391);
    if (year <= 1) return a + 1;
    const int s = a + year;
    // A sum that reaches the lowered limit jumps to kMaxAge instead of stopping at the limit,
    // which matches the test in YearOfAge.
    return s < kMaxAge - rated ? s : kMaxAge;
  }
  const int e = doc->PeekInt(ulsym::FormOfTheProposal) == 3 ? doc->GetJointEqualAge() : doc->GetJointExpressEqualAge();
  if (year <= 1) return e + 1;
  return std::min(e + year, kMaxAge);
}

// Keeps dependent fields in step with the one just changed, reading the new value from the
// document, and then lets the framework handle the change.
void GULIncomeDialog::ControlChange(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  const int id = context.GetId();
  if (doc) {
    for (const AgePair& p : kPairs) {
      // A field drives its twin while its own box is set. A change to a side whose box is clear
      // leaves the pair as it is, so the conversion does not overwrite the side being typed.
      if (id == p.age && doc->PeekInt(p.ageBox) != 0) PokeInt(p.year, YearOfAge(doc->PeekInt(p.age)));
      if (id == p.year && doc->PeekInt(p.yearBox) != 0) PokeInt(p.age, AgeAtYear(doc->PeekInt(p.year)));
    }
    // Choosing a goal type replaces the year of that goal, whatever was typed there: type 6 sets
    // 10 and every other type sets 100.
    for (int k = 0; k < 4; ++k)
      if (id == kGoalTypes[k]) PokeInt(kGoalYears[k], doc->PeekInt(kGoalTypes[k]) == 6 ? 10 : 100);
    if (id == ulsym::IncomeOption && context.PeekInt() != 3) doc->ResetIncomeType();
  }
  DDialog::ControlChange(context);
}

void GULIncomeDialog::RunDisabled(const std::function<void()>& run) {
  // The guard lives for the whole of run() and ends with it, also when run() leaves by an
  // exception.
  ulowner::Disabled behind(this);
  run();
}

// Runs ControlChange as if the user had edited the symbol, for values that were changed elsewhere,
// such as in a grid. When no control is bound to the symbol, a context is made from the document's
// data so that the handler can still run.
void GULIncomeDialog::ChangeOf(int symbol) {
  if (DDialogContext* bound = GetContext(symbol)) {
    DDialogContext copy = *bound;
    ControlChange(copy);
    return;
  }
  DContext data(GetDocument(), symbol);
  DDialogContext made(this, GetDlgItem(symbol), data, 0);
  ControlChange(made);
}

bool GULIncomeDialog::BnClicked(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  if (context.GetId() != ulsym::EditAnnualIncomes || !doc) return false;
  // Declared outside the lambda, so the record is there before the grid opens and outlasts both
  // the grid and the ChangeOf call below.
  ULGridRecord record(doc);
  RunDisabled([&] {
    GAnnIncomeGrid grid(doc, this, GetModule());
    grid.Execute();
  });
  // Runs after the grid closes however it was closed, because the result of Execute is not
  // examined.
  ChangeOf(ulsym::SolveForTheIncome);
  return false;
}

bool GULIncomeDialog::CanClose() { return DDialog::CanClose(); }

// ---- GULIncomeGoalDialogEx

GULIncomeGoalDialogEx::GULIncomeGoalDialogEx(GULView* view, const char* resourceName)
    : GULIncomeDialog(view, resourceName) {}

GULIncomeGoalDialogEx::~GULIncomeGoalDialogEx() = default;

void GULIncomeGoalDialogEx::SetupWindow() {
  GULIncomeDialog::SetupWindow();
  mapFrom();
}

// Carries the solve flag over to the choice list: a set flag selects choice 3, a clear one leaves
// the list alone. ControlChange does the reverse. It runs both when the list's control is set up
// and once the window is complete.
void GULIncomeGoalDialogEx::mapFrom() {
  GULDocument* doc = GetULDocument();
  if (doc && doc->PeekInt(ulsym::SolveForTheIncome) != 0) PokeInt(ulsym::Value4469, 3);
}

void GULIncomeGoalDialogEx::SetupControl(DDialogContext& context) {
  GULIncomeDialog::SetupControl(context);
  const int id = context.GetId();
  // The two range tests need the age symbols and the year symbols of the four goals to be
  // consecutive.
  if ((id >= ulsym::FirstGoalAge && id <= ulsym::FourthGoalAge) || (id >= ulsym::FirstGoalYear && id <= ulsym::FourthGoalYear)) context.SetPattern(0x30000);
  if (id >= ulsym::Goal1Amount && id <= ulsym::Goal4Amount) context.SetPattern(editwidth::CurrencyAmount());
  if (id == ulsym::GoalsScrollBar) context.SetPattern(0x40001);
  if (id == ulsym::Value4469) mapFrom();
}

void GULIncomeGoalDialogEx::ControlChange(DDialogContext& context) {
  const int id = context.GetId();
  if (id == ulsym::GoalValue4352 || id == ulsym::FirstGoalOption || id == ulsym::Value4468 || id == ulsym::Value4469 || id == ulsym::FurtherIncomeChoice) {
    GULDocument* doc = GetULDocument();
    // Choice 3 of the one list decides the flag, whichever of these five lists changed; any other
    // choice, or no document, clears it. All controls are then refreshed before the inherited
    // handler runs.
    PokeInt(ulsym::SolveForTheIncome, doc && doc->PeekInt(ulsym::Value4469) == 3 ? 1 : 0);
    TransferAllToControls();
  }
  GULIncomeDialog::ControlChange(context);
}

// Decides which codes the choice lists offer. Codes without a rule here stay offered, code 2 among
// them, which is why a list holding a withdrawn code 1 can be moved to 2. The question therefore
// can change the document's value as well as answer.
bool GULIncomeGoalDialogEx::IsTypecodeValid(DDialogContext& context, int code) {
  GULDocument* doc = GetULDocument();
  const int id = context.GetId();
  if (!doc || id < ulsym::FirstGoalOption || id > ulsym::FurtherIncomeChoice) return DDialog::IsTypecodeValid(context, code);
  const bool single = doc->PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife;
  const bool singleCoverage = single && doc->PeekInt(ulsym::MultipleLumivest) == 0;
  bool offered = true;
  bool ageList = false;
  if (id >= ulsym::FirstGoalOption && id <= ulsym::FourthGoalOption) {
    ageList = true;
    if (code == 1) offered = single;
  } else if (id == ulsym::Value4468) {
    ageList = true;
    if (code == 1) offered = singleCoverage;
  } else if (id == ulsym::Value4469) {
    ageList = true;
    if (code == 1) offered = singleCoverage;
    // Choice 3 solves for the income, so it is withheld while the sum insured, the income option,
    // the premium or the amount arrays already ask for a solve, and under premium options 3 and 4.
    if (code == 3) {
      const int premium = doc->PeekInt(ulsym::PremiumOption);
      offered = !(doc->PeekInt(ulsym::SumInsuredOption) == ultc::ULSUMOPTIONS::SolveFor || premium == 4 || premium == 3 || doc->PeekInt(ulsym::IncomeOption) == ultc::ULINCOMEOPTIONS::SolveFor ||
                  doc->PeekInt(ulsym::SolveForThePremium) != 0 || GetULView()->GetULValidator().CheckAmountArrayForSolveFor());
    }
  } else if (id == ulsym::FurtherIncomeChoice) {
    ageList = true;
    if (code == 1) offered = doc->PeekInt(ulsym::ProductType) != 15;
  } else {
    return DDialog::IsTypecodeValid(context, code);
  }
  // A list never keeps a choice that is no longer offered.
  if (ageList && code == 1 && !offered && context.PeekInt() == 1) context.PokeInt(2);
  return offered;
}

bool GULIncomeGoalDialogEx::NoSolveFor() {
  GULDocument* doc = GetULDocument();
  if (!doc) return true;
  // Year-by-year premiums can carry a solve of their own, so they are counted apart from the
  // validator's selection. One such entry is enough to make the answer false.
  return !GetULView()->GetULValidator().SolveForSelected() &&
         (doc->PeekInt(ulsym::PremiumOption) != ultc::ULPREMIUMOPTIONS::YearByYear || doc->GetVarPremSolveForCount() < 1);
}

// Answers 1 for a field to be greyed and 0 for one opened without asking the framework; what has
// no rule here goes to the framework's own test. The order of the tests matters, as the first one
// that applies wins.
int GULIncomeGoalDialogEx::AvailabilityTest(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  if (!doc) return DDialog::AvailabilityTest(context);
  const int id = context.GetId();
  const bool option9 = doc->PeekInt(ulsym::PremiumOption) == 9;
  const bool rca = doc->PeekInt(ulsym::ProductType) == 15;
  const int goals = doc->PeekInt(ulsym::NumberOfGoals);
  const int amountOption = doc->PeekInt(ulsym::IncomeOption);
  // The cast drops the cents, so an amount of 0.75 counts as no income. Under income option 3 the
  // amount is not what decides.
  const bool noIncome = static_cast<long>(doc->PeekDouble(ulsym::Amount4431)) == 0 && amountOption != 3;
  switch (id) {
    case ulsym::RetirementInformation: case ulsym::RetirementAge: case ulsym::AccruedBenefits: case ulsym::RetirementEnd: case ulsym::FromLabel: case ulsym::ToLabel:
      // The product type is tested first: anything but type 15 gives 2, and premium option 9
      // matters within type 15 alone.
      return !rca ? 2 : option9 ? 0 : 1;
    case ulsym::IncomeFromAge: case ulsym::IncomeFromDuration: case ulsym::Amount4431: case ulsym::IncomeOption: case ulsym::FurtherIncomeChoice:
      if (option9) return 1;
      return DDialog::AvailabilityTest(context);
    case ulsym::IncomeToAge: case ulsym::IncomeToDuration:
      if (option9 || rca) return 1;
      return DDialog::AvailabilityTest(context);
    case ulsym::IncomeIndexChosen:
      if (option9 || rca) {
        // A greyed index must not keep a choice, so it is cleared and shown again. The test for a
        // set value spares the rewrite on later calls.
        if (context.PeekInt() != 0) {
          context.PokeInt(0);
          TransferToControl(context);
        }
        return 1;
      }
      return DDialog::AvailabilityTest(context);
    case ulsym::Value4468:
      if (option9 || amountOption == 2 || noIncome) return 1;
      if (doc->PeekInt(ulsym::IncomeStartByDuration) != 0) return 0;
      return DDialog::AvailabilityTest(context);
    case ulsym::Value4469:
      // Product type 15 greys the end of the income here, while the matching test for Value4468
      // ignores it.
      if (option9 || rca || amountOption == 2 || noIncome) return 1;
      if (doc->PeekInt(ulsym::IncomeEndByDuration) != 0) return 0;
      return DDialog::AvailabilityTest(context);
    case ulsym::NumberOfGoals: case ulsym::FirstGoal: case ulsym::GoalsScrollBar:
      if (doc->isILP() || doc->isAccountElevra()) return 1;
      return DDialog::AvailabilityTest(context);
    case ulsym::GoalValue4352: {
      const int t = doc->PeekInt(ulsym::FirstGoal);
      if (goals < 1 || NoSolveFor()) return 1;
      // Goal 1 is also greyed for type 7; goals 2 to 4 below stop at type 6.
      if (t == 1 || (t >= 3 && t <= 7)) return 1;
      return doc->isILP() || doc->isAccountElevra() ? 1 : 0;
    }
    case ulsym::TaxChoiceOfGoal2: case ulsym::TaxChoiceOfGoal3: case ulsym::TaxChoiceOfGoal4: {
      // The goal number comes from the distance to GoalValue4352, so the tax choices of goals 2 to
      // 4 must follow it directly in the numbering.
      const int k = id - ulsym::GoalValue4352 + 1;
      const int t = doc->PeekInt(kGoalTypes[k - 1]);
      if (goals < k || NoSolveFor()) return 1;
      return t == 1 || (t >= 3 && t <= 6) ? 1 : 0;
    }
    case ulsym::FirstGoalOption: {
      const int t = doc->PeekInt(ulsym::FirstGoal);
      if (goals < 1 || NoSolveFor()) return 1;
      if (t == 5 || t == 6) return 1;
      return doc->isILP() || doc->isAccountElevra() ? 1 : 0;
    }
    case ulsym::SecondGoalOption: case ulsym::ThirdGoalOption: case ulsym::FourthGoalOption: {
      const int k = id - ulsym::FirstGoalOption + 1;
      const int t = doc->PeekInt(kGoalTypes[k - 1]);
      if (goals < k || NoSolveFor()) return 1;
      return t == 5 || t == 6 ? 1 : 0;
    }
    default:
      // With 2 goals kept, the fields of goals 3 and 4 answer 1, and those of goal 2 go on to the
      // framework's test.
      if (const int k = GoalOfRowField(id); k && goals < k) return 1;
      return DDialog::AvailabilityTest(context);
  }
}

bool GULIncomeGoalDialogEx::BnClicked(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  if (context.GetId() == ulsym::AccruedBenefits && doc) {
    ULGridRecord record(doc, "ULRETIREMENT");
    RunDisabled([&] {
      GRetirementGrid grid(doc, this, GetModule());
      grid.Execute();
    });
  }
  // The inherited handler runs after the retirement grid too; it knows only the annual income
  // button and gives false for this one.
  return GULIncomeDialog::BnClicked(context);
}
