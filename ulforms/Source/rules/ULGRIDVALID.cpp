// The grid validator: availability of the grids' age box, the type codes of their list columns, the rules of
// the sum-insured, selected-premium, retirement and custom-rate grids, and their messages.
#include "GULGridValidator.h"

#include <algorithm>

#include "DRecSet.h"
#include "Dates.h"
#include "GULValidator.h"
#include "TJulian.h"
#include "ULDOCUM.h"
#include "ULWalk.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"
#include "ultc.h"

// Accepts a null document: it is registered only when there is one, and later methods test the
// pointer again before using it. The pointer is kept but not deleted here, so the document has to
// outlive the validator.
GULGridValidator::GULGridValidator(GULDocument* document) : m_pDocument(document) {
  if (m_pDocument) RegisterDataManager(m_pDocument);
}

GULGridValidator::~GULGridValidator() {
  if (m_pDocument) UnRegisterDataManager(m_pDocument);
}

// Without a document or session the answer is false, so the stricter rule on early reductions
// applies.
bool GULGridValidator::HeadOffice() const {
  GSession* session = m_pDocument ? m_pDocument->GetSession() : nullptr;
  return session && session->IsHeadOffice();
}

// The cast gives null when the symbol does not lead to a record set, so callers test the result
// before walking it.
DRecSet* GULGridValidator::Grid(int symbol) { return dynamic_cast<DRecSet*>(PeekDataManager(symbol)); }

int GULGridValidator::AvailabilityTest(DContext& context) {
  if (context.GetId() != ulsym::Age_4305) return avail::Shown;
  if (PeekInt(ulsym::ProductCode) != ultc::ULPRODUCTS::SingleLife) return avail::Greyed;
  return m_pDocument && m_pDocument->PeekInt(ulsym::MultipleLumivest) != 0 ? avail::Greyed : avail::Shown;
}

// Code 1 is the solve-for choice in both type columns. It is refused once something else is
// already being solved for, while code 4 is refused whatever the other settings are.
bool GULGridValidator::IsTypecodeValid(DContext& context, int code) {
  if (PeekInt(ulsym::ProductType) == 15 && !IsTypecodeValidForRCA(context, code)) return false;
  switch (context.GetId()) {
    case ulsym::PremiumType:
      if (code == 1) return !SolveForSelected();
      return code != 4;
    case ulsym::Type:
      return code != 1 || !SolveForSelected();
    case ulsym::AmountKind:
      return code != 4;
    default:
      return true;
  }
}

bool GULGridValidator::IsTypecodeValidForRCA(DContext& context, int code) {
  return !(context.GetId() == ulsym::Type && code == 1);
}

// Single fields are tested before the grids, so rows are walked only when no option or flag has
// already settled the answer.
bool GULGridValidator::SolveForSelected() {
  if (PeekInt(ulsym::SumInsuredOption) == ultc::ULSUMOPTIONS::SolveFor) return true;
  const int premium = PeekInt(ulsym::PremiumOption);
  if (premium == 4 || premium == 3) return true;
  if (PeekInt(ulsym::IncomeOption) == ultc::ULINCOMEOPTIONS::SolveFor) return true;
  if (PeekInt(ulsym::SolveForThePremium) != 0 || PeekInt(ulsym::SolveForTheIncome) != 0 || PeekInt(ulsym::AutomaticIncreases) != 0) return true;
  return CheckAmountArrayForSolveFor();
}

bool GULGridValidator::CheckAmountArrayForSolveFor() {
  struct Search {
    int table, field;
  };
  static const Search kPremium{ulsym::SelectedPremiums, ulsym::PremiumType}, kSum{ulsym::SumInsuredAdjustments_4482, ulsym::Type}, kIncome{ulsym::AnnualIncomes, ulsym::Type}, kDeposit{ulsym::AdditionalDeposits_4479, ulsym::Type};
  // Indexed by m_GridType. Each row leaves out a different one of the four tables: row 0 omits the
  // deposits, row 1 the sum insured, row 2 the premiums and row 3 the incomes. A new grid type
  // needs its own row here and a wider range check below.
  static const Search kByType[4][3] = {{kPremium, kSum, kIncome},
                                       {kPremium, kIncome, kDeposit},
                                       {kSum, kIncome, kDeposit},
                                       {kPremium, kSum, kDeposit}};
  const int type = static_cast<int>(m_GridType);
  if (type < 0 || type > 3) return false;
  for (const Search& s : kByType[type])
    if (LoopUpTableForSolveFor(s.table, s.field, 1)) return true;
  return false;
}

bool GULGridValidator::LoopUpTableForSolveFor(int table, int field, int value) {
  DRecSet* set = Grid(table);
  if (!set) return false;
  const long keep = set->GetIndex();
  const bool wasValid = set->Valid();
  set->Rewind();
  while (set->SkipStored())
    if (set->PeekStoredInt(field) == value) return set->GetState() != DRecSet::StateNew || set->Goto(set->GetIndex());
  // After a search without a match, the grid returns to the row it stood on, or to the start if it
  // stood on none.
  if (wasValid)
    set->Goto(keep);
  else
    set->Rewind();
  return false;
}

// Age nearest birthday at the effective date, for the participant being edited. It is 0 when there
// is no document, record or matching person, which makes D1 81.
int GULGridValidator::GetCurrentPersonAge() {
  GULRec* rec = m_pDocument ? m_pDocument->GetUL() : nullptr;
  DRecSet* p = rec ? rec->GetIndivs() : nullptr;
  if (!p) return 0;
  const long person = m_pDocument->PeekLong(ulsym::ParticipantEditedShown);
  const long effective = static_cast<LONG>(PeekJulian(ulsym::EffectiveDate));
  int age = 0;
  ulwalk::Scan(p, [&] {
    if (p->GetIndex() != person) return false;
    age = CalcAgeNearestBirthday(static_cast<LONG>(p->PeekJulian(ulsym::BirthDate)), effective);
    return true;
  });
  return age;
}

// First row number from which increases are refused; at age 45 this is row 36.
int GULGridValidator::D1() { return 81 - GetCurrentPersonAge(); }

// First row number from which reductions are refused. It is never below D1, as every branch yields
// at least 81 - age. For type 3 at age 45 it is 40; at age 70 the floor of 20 replaces 15.
int GULGridValidator::D2() {
  const int age = GetCurrentPersonAge();
  switch (m_pDocument ? m_pDocument->PeekInt(ulsym::CostOfInsuranceType) : 0) {
    case 0:
    case 1: return 100 - age;
    case 3: return std::max(85 - age, 20);
    default: return 81 - age;
  }
}

// Returns 0 for acceptable input and a negative code otherwise. The sum-insured branch also leaves
// the row counter, solve-for count and early-reduction flag behind for GetValidationError, so that
// call must follow this one before another validation runs.
int GULGridValidator::ValidationTest(DContext& context) {
  m_bEarlyReduction = 0;
  const bool office = HeadOffice();
  if (AvailabilityTest(context) != 0) return 0;
  const int symbol = context.GetId();
  if (symbol == ulsym::SumInsuredAdjustments_4482 || symbol == ulsym::MultipleCoverageSumInsuredAdjustments) {
    DRecSet* set = Grid(symbol);
    if (!set) return 0;
    const int d1 = D1(), d2 = D2();
    const long keep = set->GetIndex();
    const bool wasValid = set->Valid();
    set->Rewind();
    m_iRowCounter = 0;
    m_iSolveForCount = 0;
    int error = 0;
    // Stops at the first bad row, so m_iRowCounter still holds that row's number when the message
    // is built.
    while (error == 0 && set->SkipStored()) {
      const int n = ++m_iRowCounter;
      const double amount = set->PeekStoredDouble(ulsym::Amount);
      if (!office && n <= 8 && amount < 0.0) {
        error = -1;
        m_bEarlyReduction = 1;
      }
      if (set->PeekStoredInt(ulsym::Type) == 1 && ++m_iSolveForCount > 1) error = -1;
      if (n == 1 && amount < 25000.0 && amount != 0.0) error = -1;
      // Between row 2 and D1, a change must be zero, at least 25000, or a reduction of at least
      // 10000: -10000 passes, -9999 and 24999 fail.
      if (n > 1 && n < d1 && amount < 25000.0 && amount != 0.0 && amount > -10000.0) error = -1;
      if (n >= d1 && amount > -10000.0 && amount != 0.0) error = -1;
      // Comes last so that its code replaces a -1 set for the same row. At age 45 with type 3,
      // -10000 passes in rows 36 to 39 but gives -99999 in row 40.
      if (n >= d2 && amount < 0.0) error = -99999;
    }
    if (wasValid)
      set->Goto(keep);
    else
      set->Rewind();
    return error;
  }
  if (symbol == ulsym::SelectedPremiums) {
    DRecSet* set = Grid(ulsym::SelectedPremiums);
    if (!set) return 0;
    set->Rewind();
    // Only the first row is judged, and an empty grid passes.
    if (!set->Skip(1)) return 0;
    return set->PeekDouble(ulsym::Amount) == 0.0 && set->PeekInt(ulsym::PremiumType) == 0 ? -1 : 0;
  }
  if (symbol == ulsym::RetirementAmount) {
    const double factor = context.PeekDouble();
    // Both limits are themselves allowed. The two codes differ, but GetValidationError gives one
    // message for both.
    if (factor > 4.0) return -4;
    return factor < 0.0 ? -3 : 0;
  }
  if (symbol == ulsym::CustomRateRows) {
    if (!m_pDocument || m_pDocument->PeekInt(ulsym::TSXReturnsInUse) != 0 || m_pDocument->PeekInt(ulsym::SPReturnsInUse) != 0) return 0;
    DRecSet* set = Grid(ulsym::CustomRateRows);
    if (!set) return 0;
    const long keep = set->GetIndex();
    const bool wasValid = set->Valid();
    int answer = 0;
    set->Rewind();
    while (answer == 0 && set->SkipStored()) {
      const double rate = set->PeekStoredDouble(ulsym::RowReturn);
      // Rates are fractions, so the limits match the -99.99 and 30 in the message. The extra
      // 0.000001 lets a 30 percent rate pass despite floating-point rounding.
      if (rate < -0.9999 || rate > 0.300001) answer = -1;
    }
    if (wasValid)
      set->Goto(keep);
    else
      set->Rewind();
    return answer;
  }
  return 0;
}

std::string GULGridValidator::GetValidationError(DContext& context, int code) {
  auto text = [&](int id) { return GULValidator::MessageText(m_pDocument, id); };
  const int symbol = context.GetId();
  if (symbol == ulsym::SumInsuredAdjustments_4482 || symbol == ulsym::MultipleCoverageSumInsuredAdjustments) {
    // Tested first because an early reduction also returns -1, and the row tests below would
    // otherwise choose a different text.
    if (m_bEarlyReduction) return GULValidator::Format(text(6171), {9});
    if (m_iSolveForCount > 1) return text(6170);
    // Row n is shown as n + 1, with age and calendar year moved on by n: age 45 and effective year
    // 2020 make row 3 appear as 4, 48 and 2023.
    const int n = m_iRowCounter, age = GetCurrentPersonAge(), d1 = D1(), d2 = D2();
    const int year = GetYearFromJulian(static_cast<LONG>(PeekJulian(ulsym::EffectiveDate)));
    std::string message;
    if (n == 1)
      message = GULValidator::Format(text(4680), {n + 1, age + n, year + n, 25000.0, HeadOffice() ? 3 : 10});
    if (n > 1 && n < d1)
      message = GULValidator::Format(text(4681), {n + 1, age + n, year + n, 25000.0, 10000.0});
    // From D2 onward a row meets both this row test and the next, so the code decides which text
    // applies.
    if (n >= d1 && code == -1)
      message = GULValidator::Format(text(4679), {n + 1, age + n, year + n, d1, 10000.0});
    if (n >= d2 && code == -99999) message = GULValidator::Format(text(6644), {n + 1, age + n, year + n, d2});
    return message;
  }
  if (symbol == ulsym::SelectedPremiums) return text(4733);
  if (symbol == ulsym::RetirementAmount) return GULValidator::Format(text(4691), {0, 4});
  if (symbol == ulsym::CustomRateRows) return GULValidator::Format(text(6215), {-99.99, 30.0});
  return DValidator::GetValidationError(context, code);
}
