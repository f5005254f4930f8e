// The income page and the goal and income page.
#include <algorithm>
#include <cmath>

#include "DDialogContext.h"
#include "GULGrids.h"
#include "GULIncome.h"
#include "GULValidator.h"
#include "ULDOCUM.h"
#include "ULOwner.h"
#include "base/Dates.h"
#include "owl/win/winuser.h"

namespace {

constexpr int kMaxAge = GULDocument::m_ciMAX_VUVEDEZAVIDU;
constexpr int kAmountOption = 4467, kIncome = 4431, kEdit = 4017, kIndex = 4359, kIndexRate = 4432;
constexpr int kSolveFor = 4358, kAccrued = 6543;
constexpr int kFromChoice = 4468, kToChoice = 4469, kFurther = 4478;
constexpr int kGoalCount = 4388, kGoalSpin = 4500;
constexpr int kPremiumOption = 4473, kProductType = 1197, kProductCode = 4470, kMultiCoverage = 5035;
constexpr int kSumOption = 4476, kPremiumSolveFor = 4363;

// An age and its policy-year twin, with the boxes that say which of the two is typed.
struct AgePair {
  int age, year, ageBox, yearBox;
};
constexpr AgePair kPairs[] = {{4368, 4376, 4052, 4061}, {4369, 4377, 4054, 4063}, {4370, 4378, 4055, 4064},
                              {4371, 4379, 4056, 4065}, {4380, 4381, 4034, 4102}, {4382, 4383, 4036, 4104}};
constexpr int kGoalTypes[] = {4463, 4464, 4465, 4466};
constexpr int kGoalYears[] = {4376, 4377, 4378, 4379};

// The fields of goal k (2 to 4) that grey while fewer goals are kept: age, policy year, amount, the amount's
// second field and the type.
int GoalOfRowField(int id) {
  for (int k = 2; k <= 4; ++k) {
    const int i = k - 1;
    if (id == 4368 + i || id == 4376 + i || id == 4426 + i || id == 4459 + i || id == 4463 + i) return k;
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
    case 4380: case 4381: case 4382: case 4383:
      context.SetPattern(0x30000);
      break;
    case 4396: case kIncome:
      context.SetPattern(0xA0003);
      break;
    case kIndexRate:
      context.SetPattern(0x30001);
      break;
    default:
      break;
  }
}

int GULIncomeDialog::YearOfAge(int age) {
  GULDocument* doc = GetULDocument();
  if (!doc) return 1;
  if (doc->GetScenarioType() == GULDocument::kSingleLife) {
    const LONG effective = static_cast<LONG>(doc->PeekJulian(ulid::EffectiveDate));
    const int a = CalcAgeNearestBirthday(doc->GetJulianFieldFromBase(ulid::Birth), effective);
    const int rated = doc->PeekInt(4391);
    if (age <= a + 1) return 1;
    if (age >= kMaxAge - rated) return kMaxAge;
    return age - a;
  }
  const int e = doc->PeekInt(4336) == 3 ? doc->GetJointEqualAge() : doc->GetJointExpressEqualAge();
  if (age <= e + 1) return 1;
  if (age >= kMaxAge) return kMaxAge;
  return age - e;
}

int GULIncomeDialog::AgeAtYear(int year) {
  GULDocument* doc = GetULDocument();
  if (!doc) return 0;
  if (doc->GetScenarioType() == GULDocument::kSingleLife) {
    const LONG effective = static_cast<LONG>(doc->PeekJulian(ulid::EffectiveDate));
    const int a = CalcAgeNearestBirthday(doc->GetJulianFieldFromBase(ulid::Birth), effective);
    const int rated = doc->PeekInt(4391);
    if (year <= 1) return a + 1;
    const int s = a + year;
    return s < kMaxAge - rated ? s : kMaxAge;
  }
  const int e = doc->PeekInt(4336) == 3 ? doc->GetJointEqualAge() : doc->GetJointExpressEqualAge();
  if (year <= 1) return e + 1;
  return std::min(e + year, kMaxAge);
}

void GULIncomeDialog::ControlChange(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  const int id = context.GetId();
  if (doc) {
    for (const AgePair& p : kPairs) {
      if (id == p.age && doc->PeekInt(p.ageBox) != 0) PokeInt(p.year, YearOfAge(doc->PeekInt(p.age)));
      if (id == p.year && doc->PeekInt(p.yearBox) != 0) PokeInt(p.age, AgeAtYear(doc->PeekInt(p.year)));
    }
    for (int k = 0; k < 4; ++k)
      if (id == kGoalTypes[k]) PokeInt(kGoalYears[k], doc->PeekInt(kGoalTypes[k]) == 6 ? 10 : 100);
    if (id == kAmountOption && context.PeekInt() != 3) doc->ResetIncomeType();
  }
  DDialog::ControlChange(context);
}

void GULIncomeDialog::RunDisabled(const std::function<void()>& run) {
  ulowner::Disabled behind(this);
  run();
}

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
  if (context.GetId() != kEdit || !doc) return false;
  ULGridRecord record(doc);
  RunDisabled([&] {
    GAnnIncomeGrid grid(doc, this, GetModule());
    grid.Execute();
  });
  ChangeOf(kSolveFor);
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

void GULIncomeGoalDialogEx::mapFrom() {
  GULDocument* doc = GetULDocument();
  if (doc && doc->PeekInt(kSolveFor) != 0) PokeInt(kToChoice, 3);
}

void GULIncomeGoalDialogEx::SetupControl(DDialogContext& context) {
  GULIncomeDialog::SetupControl(context);
  const int id = context.GetId();
  if ((id >= 4368 && id <= 4371) || (id >= 4376 && id <= 4379)) context.SetPattern(0x30000);
  if (id >= 4426 && id <= 4429) context.SetPattern(0x80001);
  if (id == kGoalSpin) context.SetPattern(0x40001);
  if (id == kToChoice) mapFrom();
}

void GULIncomeGoalDialogEx::ControlChange(DDialogContext& context) {
  const int id = context.GetId();
  if (id == 4352 || id == 4455 || id == kFromChoice || id == kToChoice || id == kFurther) {
    GULDocument* doc = GetULDocument();
    PokeInt(kSolveFor, doc && doc->PeekInt(kToChoice) == 3 ? 1 : 0);
    TransferAllToControls();
  }
  GULIncomeDialog::ControlChange(context);
}

bool GULIncomeGoalDialogEx::IsTypecodeValid(DDialogContext& context, int code) {
  GULDocument* doc = GetULDocument();
  const int id = context.GetId();
  if (!doc || id < 4455 || id > kFurther) return DDialog::IsTypecodeValid(context, code);
  const bool single = doc->PeekInt(kProductCode) == 21;
  const bool singleCoverage = single && doc->PeekInt(kMultiCoverage) == 0;
  bool offered = true;
  bool ageList = false;
  if (id >= 4455 && id <= 4458) {
    ageList = true;
    if (code == 1) offered = single;
  } else if (id == kFromChoice) {
    ageList = true;
    if (code == 1) offered = singleCoverage;
  } else if (id == kToChoice) {
    ageList = true;
    if (code == 1) offered = singleCoverage;
    if (code == 3) {
      const int premium = doc->PeekInt(kPremiumOption);
      offered = !(doc->PeekInt(kSumOption) == 2 || premium == 4 || premium == 3 || doc->PeekInt(kAmountOption) == 3 ||
                  doc->PeekInt(kPremiumSolveFor) != 0 || GetULView()->GetULValidator().CheckAmountArrayForSolveFor());
    }
  } else if (id == kFurther) {
    ageList = true;
    if (code == 1) offered = doc->PeekInt(kProductType) != 15;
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
  return !GetULView()->GetULValidator().SolveForSelected() &&
         (doc->PeekInt(kPremiumOption) != 5 || doc->GetVarPremSolveForCount() < 1);
}

int GULIncomeGoalDialogEx::AvailabilityTest(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  if (!doc) return DDialog::AvailabilityTest(context);
  const int id = context.GetId();
  const bool option9 = doc->PeekInt(kPremiumOption) == 9;
  const bool rca = doc->PeekInt(kProductType) == 15;
  const int goals = doc->PeekInt(kGoalCount);
  const int amountOption = doc->PeekInt(kAmountOption);
  const bool noIncome = static_cast<long>(doc->PeekDouble(kIncome)) == 0 && amountOption != 3;
  switch (id) {
    case 6541: case 6542: case 6543: case 6550: case 6551: case 6552:
      return !rca ? 2 : option9 ? 0 : 1;
    case 4380: case 4381: case kIncome: case kAmountOption: case kFurther:
      if (option9) return 1;
      return DDialog::AvailabilityTest(context);
    case 4382: case 4383:
      if (option9 || rca) return 1;
      return DDialog::AvailabilityTest(context);
    case kIndex:
      if (option9 || rca) {
        if (context.PeekInt() != 0) {
          context.PokeInt(0);
          TransferToControl(context);
        }
        return 1;
      }
      return DDialog::AvailabilityTest(context);
    case kFromChoice:
      if (option9 || amountOption == 2 || noIncome) return 1;
      if (doc->PeekInt(4102) != 0) return 0;
      return DDialog::AvailabilityTest(context);
    case kToChoice:
      if (option9 || rca || amountOption == 2 || noIncome) return 1;
      if (doc->PeekInt(4104) != 0) return 0;
      return DDialog::AvailabilityTest(context);
    case kGoalCount: case 4463: case kGoalSpin:
      if (doc->isILP() || doc->isAccountElevra()) return 1;
      return DDialog::AvailabilityTest(context);
    case 4352: {
      const int t = doc->PeekInt(4463);
      if (goals < 1 || NoSolveFor()) return 1;
      if (t == 1 || (t >= 3 && t <= 7)) return 1;
      return doc->isILP() || doc->isAccountElevra() ? 1 : 0;
    }
    case 4353: case 4354: case 4355: {
      const int k = id - 4352 + 1;
      const int t = doc->PeekInt(kGoalTypes[k - 1]);
      if (goals < k || NoSolveFor()) return 1;
      return t == 1 || (t >= 3 && t <= 6) ? 1 : 0;
    }
    case 4455: {
      const int t = doc->PeekInt(4463);
      if (goals < 1 || NoSolveFor()) return 1;
      if (t == 5 || t == 6) return 1;
      return doc->isILP() || doc->isAccountElevra() ? 1 : 0;
    }
    case 4456: case 4457: case 4458: {
      const int k = id - 4455 + 1;
      const int t = doc->PeekInt(kGoalTypes[k - 1]);
      if (goals < k || NoSolveFor()) return 1;
      return t == 5 || t == 6 ? 1 : 0;
    }
    default:
      if (const int k = GoalOfRowField(id); k && goals < k) return 1;
      return DDialog::AvailabilityTest(context);
  }
}

bool GULIncomeGoalDialogEx::BnClicked(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  if (context.GetId() == kAccrued && doc) {
    ULGridRecord record(doc, "ULRETIREMENT");
    RunDisabled([&] {
      GRetirementGrid grid(doc, this, GetModule());
      grid.Execute();
    });
  }
  return GULIncomeDialog::BnClicked(context);
}
