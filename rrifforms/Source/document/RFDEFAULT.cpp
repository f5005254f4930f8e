// The line's product knowledge: screen, product, source-of-funds and jurisdiction defaults, the default purchase
// date, date differences and the control-state rules of the existing-plan and first-year income fields.
#include "Dates.h"
#include "RFDOCUM.h"
#include "allsym.h"
#include "rfsym.h"
#include "sharedforms/GRates.h"

namespace {

// Fills in the defaults that follow from the product and answers which income and existing-plan
// fields apply. SetProductDefaults runs the chain in a fixed order: rates, screen defaults, source
// of funds, jurisdiction. Values that a dialog may show go through Write, which picks the dialog
// or the document. Most control-state methods take a fresh PlanState from the document on each
// call, and the fund queries walk the proposal's list and then restore its position.
constexpr LONG kNoDate = TJulian::NoDate;

bool IsDate(LONG date) { return date != kNoDate; }
// A missing date gives -1, so two missing dates would look like the same year; callers check for a
// negative year first.
int YearOf(LONG date) { return IsDate(date) ? GetYearFromJulian(date) : -1; }

// The jurisdictions a plan type accepts.
bool AcceptsJurisdiction(int product, int j) {
  // A LIF takes 1 to 11 except 8. A product that is none of the three plans tested here accepts
  // only 0.
  if (GRFDocument::IsALIF(product)) return (j >= 1 && j <= 7) || j == 9 || j == 10 || j == 11;
  if (GRFDocument::IsALRIF(product)) return j == 5 || j == 7;
  if (GRFDocument::IsAPRRIF(product)) return j == 10;
  return j == 0;
}

}  // namespace

// The type of the value picks the overload, so 0 writes an integer and 0.0 a double; the literal
// has to suit the field.
void GRFDocument::Write(IRFDialog* dlg, int id, int value) { dlg ? dlg->PokeInt(id, value) : PokeInt(id, value); }
void GRFDocument::Write(IRFDialog* dlg, int id, double value) {
  dlg ? dlg->PokeDouble(id, value) : PokeDouble(id, value);
}
void GRFDocument::Write(IRFDialog* dlg, int id, TJulian value) {
  dlg ? dlg->PokeJulian(id, value) : PokeJulian(id, value);
}

void GRFDocument::SetGUIDefaults(IRFDialog* dlg) {
  PokeInt(rfsym::ProductAccepted, PeekInt(rfsym::Product));
  PokeInt(rfsym::LIFProduct, IsALIF(PeekInt(rfsym::Product)) ? 1 : 0);
  // With no product chosen the document falls back to product 1 and jurisdiction 0. The withdrawal
  // order below reads the product again and so sees the fallback.
  if (PeekInt(rfsym::Product) == 0) {
    PokeInt(rfsym::Product, 1);
    PokeInt(rfsym::Jurisdiction, 0);
  }
  PokeInt(rfsym::IncomeType, 1);
  PokeInt(rfsym::WithdrawalOrder, IsATermFund(PeekInt(rfsym::Product)) ? 1 : 4);
  ResetMaxNbOfFunds();
  // One percentage point above the last rate read: 0.035 gives 0.045. SetProductDefaults therefore
  // stores that rate before it calls this method.
  PokeDouble(rfsym::LIFReferenceRate, PeekInt(rfsym::LIFProduct) != 0 ? PeekDouble(rfsym::CANSIMRateLastRead) + 0.01 : 0.0);
  if (GRFRec* rec = GetRF()) rec->UpdateFundInfo(dlg);
  Init_Low_High_Rates(dlg, PeekDouble(rfsym::InitialRate), PeekDouble(rfsym::SubsequentRate));
}

void GRFDocument::ResetMaxNbOfFunds() { PokeDouble(rfsym::MaximumNumberOfFunds, 7.0); }

void GRFDocument::SetProductDefaults(IRFDialog* dlg) {
  // With a dialog that has its own data the product comes from there, since that is where the
  // current choice is held.
  const int product = (dlg && dlg->GetDialogData() ? dlg->GetDialogData() : this)->PeekInt(rfsym::Product);
  GRatesTableList* rates = RatesTables();
  // The table's figure is a percentage and is kept as a fraction, 3.5 becoming 0.035. It is 0 for
  // products other than a LIF, or without rate tables.
  const double cansim =
      IsALIF(product) && rates ? rates->GetCansim(PeekInt(rfsym::Jurisdiction)) * 0.01 : 0.0;
  PokeDouble(rfsym::CANSIMRate, cansim);
  PokeDouble(rfsym::CANSIMRateLastRead, cansim);
  const bool reportByProduct = IsATermFund(product) || IsASegregatedFund(product);
  SetGUIDefaults(dlg);
  // Without a dialog the reports are chosen here; with one, only after the controls have been
  // refreshed below.
  if (!dlg && reportByProduct) PokeLong(rfsym::ChosenReports, 188);
  SetSourceOfFundsDefaults(dlg);
  SetJurisdictionDefaults(dlg);
  // Reads the jurisdiction after SetJurisdictionDefaults, which may just have changed it.
  if (PeekInt(rfsym::LIFProduct) != 0 && PeekInt(rfsym::Jurisdiction) == 4) {
    Write(dlg, rfsym::SpousesAgeUsed, 0);
    Write(dlg, rfsym::SpousesBirthDate, TJulian());
    Write(dlg, rfsym::IncomeField19446, 0);
  }
  if (dlg) {
    dlg->TransferAllToControls();
    if (reportByProduct) PokeLong(rfsym::ChosenReports, 188);
  }
}

void GRFDocument::SetSourceOfFundsDefaults(IRFDialog* dlg) {
  const int product = (dlg && dlg->GetDialogData() ? dlg->GetDialogData() : this)->PeekInt(rfsym::Product);
  const bool existing = PeekInt(rfsym::ExistingPlan) != 0;
  int source = 0;
  if (IsARRIF(product)) source = existing ? 1 : 2;
  else if (IsALIF(product)) source = existing ? 4 : 5;
  else if (IsALRIF(product)) source = existing ? 10 : 5;
  else if (IsAPRRIF(product)) source = existing ? 11 : 5;
  else return;  // a product outside the code set keeps its source of funds
  Write(dlg, rfsym::SourceOfFunds, source);
}

void GRFDocument::SetJurisdictionDefaults(IRFDialog* dlg) {
  DDataManager* data = dlg && dlg->GetDialogData() ? dlg->GetDialogData() : this;
  const int product = data->PeekInt(rfsym::Product);
  const int jurisdiction = data->PeekInt(rfsym::Jurisdiction);
  // An accepted jurisdiction is kept as it is; only one that does not fit the plan is replaced.
  if (!AcceptsJurisdiction(product, jurisdiction)) {
    int to = jurisdiction;
    // The common default applies when it was set for this very product; otherwise the plan type
    // decides, so a LIF in 8 moves to 1. A product of no known plan keeps its value.
    if (product == PeekInt(allsym::CommonDefaultIncomeFundProduct)) to = PeekInt(allsym::CommonDefaultJurisdiction);
    else if (IsARRIF(product)) to = 0;
    else if (IsALRIF(product)) to = 7;
    else if (IsALIF(product)) to = 1;
    else if (IsAPRRIF(product)) to = 10;
    if (to != jurisdiction) Write(dlg, rfsym::Jurisdiction, to);
  }
  // The jurisdiction is read again because the write above may have changed it. An LRIF in 7 is
  // marked as an existing plan.
  if (IsALRIF(product) && data->PeekInt(rfsym::Jurisdiction) == 7) Write(dlg, rfsym::ExistingPlan, 1);
}

long GRFDocument::DefaultPurchaseDate() {
  const LONG existing = PeekJulian(rfsym::DateOfTheExistingPlan);
  const LONG birth = PeekJulian(rfsym::OwnersBirthDate);
  if (!IsDate(existing)) return kNoDate;
  const int d = GetDayFromJulian(existing), m = GetMonthNumFromJulian(existing), y = GetYearFromJulian(existing);
  // The last year allowed is the one in which the owner turns 69, or 71 for plans dated before
  // 1997. Without a birth date, 9999 works as no limit.
  const int limit = IsDate(birth) ? GetYearFromJulian(birth) + (y < 1997 ? 71 : 69) : 9999;
  // For a plan of 15 March 2000 and an owner born in 1940 the limit is 2009, so the date is 15
  // March 2007. Born in 1935, the limit is 2004 and the date becomes 31 December 2004.
  if (y + 7 <= limit) {
    const LONG date = DateToJulian(d, m, y + 7);
    // 29 February seven years on is in a year without one: the last day of February.
    return date >= 0 ? date : DateToJulian(28, m, y + 7);
  }
  return DateToJulian(31, 12, limit);
}

int GRFDocument::AdjustDay(int* day, int month) {
  static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // February counts 28 days, as no year is passed in. Day 31 in month 4 becomes 30 and 1 is
  // returned; a month outside 1 to 12 leaves the day alone and returns 0.
  if (month < 1 || month > 12 || *day <= lengths[month - 1]) return 0;
  const int excess = *day - lengths[month - 1];
  *day = lengths[month - 1];
  return excess;
}

namespace {

// Years, months and days from start to end; zeros when either is no date.
CYearMonthDay DateDifference(LONG start, LONG end) {
  CYearMonthDay r;
  if (!IsDate(start) || !IsDate(end)) return r;
  r.year = GetYearFromJulian(end) - GetYearFromJulian(start);
  r.month = GetMonthNumFromJulian(end) - GetMonthNumFromJulian(start);
  r.day = GetDayFromJulian(end) - GetDayFromJulian(start);
  // Days are borrowed from the month before the end. From 31 January to 1 March 2001, February has
  // no 31st, so counting starts at the 28th: 1 month and 1 day.
  if (r.day < 0) {
    --r.month;
    int month = GetMonthNumFromJulian(end) - 1, year = GetYearFromJulian(end);
    if (month == 0) {
      month = 12;
      --year;
    }
    // The start's day in the month before the end; a day that month lacks counts from its last day.
    int day = GetDayFromJulian(start);
    LONG from = DateToJulian(day, month, year);
    while (from < 0 && day > 28) from = DateToJulian(--day, month, year);
    r.day = static_cast<int>(end - from);
  }
  // Must follow the day step, which can push the months below zero. From 20 December 2000 to 5
  // January 2001 the raw 1 year, -11 months, -15 days ends as 16 days.
  if (r.month < 0) {
    --r.year;
    r.month += 12;
  }
  return r;
}

}  // namespace

CYearMonthDay GRFDocument::convertDateToYYMMDD(long date) const {
  return DateDifference(PeekJulian(rfsym::ZiruruvitionDate), static_cast<LONG>(date));
}

// The initial term is the time from the existing plan's date to the maturity; if either date is
// missing, all three parts are written as 0.
void GRFDocument::InitializeYYMMDD(IRFDialog* dlg) {
  const CYearMonthDay r = DateDifference(PeekJulian(rfsym::DateOfTheExistingPlan), PeekJulian(rfsym::MaturityOfTheInitialTerm));
  Write(dlg, rfsym::InitialTermInYears, r.year);
  Write(dlg, rfsym::InitialTermInMonths, r.month);
  Write(dlg, rfsym::InitialTermInDays, r.day);
}

int GRFDocument::CalcAge(long from, long to) {
  if (!IsDate(from) || !IsDate(to) || to < from) return 0;
  int age = GetYearFromJulian(to) - GetYearFromJulian(from);
  const int mf = GetMonthNumFromJulian(from), mt = GetMonthNumFromJulian(to);
  // Takes a year off until the birthday is reached: from 20 June 1950 to 19 June 2020 gives 69.
  // Someone born on 29 February gains the year on 1 March in common years.
  if (mf > mt || (mf == mt && GetDayFromJulian(from) > GetDayFromJulian(to))) --age;
  return age;
}

// ---- Control states

namespace {

struct PlanState {
  bool existing;
  int product, source, jurisdiction, income, prorated;
  bool a, b, c;  // existing plan in the ziruruvition's year; first payment in it; first payment in the plan's year
};

PlanState ReadState(const GRFDocument& doc) {
  PlanState s{};
  s.existing = doc.PeekInt(rfsym::ExistingPlan) != 0;
  s.product = doc.PeekInt(rfsym::Product);
  s.source = doc.PeekInt(rfsym::SourceOfFunds);
  s.jurisdiction = doc.PeekInt(rfsym::Jurisdiction);
  s.income = doc.PeekInt(rfsym::IncomeType);
  s.prorated = doc.PeekInt(rfsym::ProratedMinimum);
  const int year = YearOf(doc.PeekJulian(rfsym::ZiruruvitionDate));
  const int plan = YearOf(doc.PeekJulian(rfsym::DateOfTheExistingPlan));
  const int first = YearOf(doc.PeekJulian(rfsym::FirstPaymentDate));
  // Each comparison first checks that the year exists, so missing dates leave the flag false.
  s.a = plan >= 0 && plan == year;
  s.b = first >= 0 && first == year;
  s.c = first >= 0 && first == plan;
  return s;
}

bool LifOrLrif(int p) { return GRFDocument::IsALIF(p) || GRFDocument::IsALRIF(p); }
bool RrifOrPrrif(int p) { return GRFDocument::IsARRIF(p) || GRFDocument::IsAPRRIF(p); }

}  // namespace

EControl_State GRFDocument::isMinYearClientStatement() {
  const PlanState s = ReadState(*this);
  return s.existing && IsAPayout(s.source) ? ECS_Checked : ECS_NotApplicable;
}

EControl_State GRFDocument::isMinAnnualUsedYear() {
  return PeekInt(rfsym::ExistingPlan) != 0 ? ECS_Applicable : ECS_NotApplicable;
}

EControl_State GRFDocument::isMaxYearClientStatement() {
  const PlanState s = ReadState(*this);
  return !s.existing || RrifOrPrrif(s.product) ? ECS_NotApplicable : ECS_Checked;
}

EControl_State GRFDocument::isSumOfTransfersInIssueDate() {
  const PlanState s = ReadState(*this);
  return s.existing && IsALRIF(s.product) ? ECS_Applicable : ECS_NotApplicable;
}

EControl_State GRFDocument::isInvestementIncomeDuringYear() {
  const PlanState s = ReadState(*this);
  const int j = s.jurisdiction;
  const bool payoutSource = s.source == 4 || s.source == 10;
  // This rule and the next don't look at the existing-plan flag; the source of funds, 4 or 10,
  // decides instead.
  if (IsALIF(s.product) && (j == 1 || j == 2 || j == 3 || j == 7) && payoutSource) return ECS_Applicable;
  if (IsALRIF(s.product) && j == 5 && payoutSource) return ECS_Applicable;
  if (s.existing && IsALIF(s.product) && (j == 1 || j == 2)) return ECS_Applicable;
  // An existing LRIF qualifies in any jurisdiction and with any source.
  if (s.existing && IsALRIF(s.product)) return ECS_Applicable;
  if (!s.existing && IsALRIF(s.product) && IsAPayout(s.source) && (j == 3 || j == 7)) return ECS_Applicable;
  return ECS_NotApplicable;
}

// Four groups, existing or new plan by LIF/LRIF or RRIF/PRRIF, each decided by income type. Types
// 4 and 5 give ECS_Checked where the source allows it, types 1 and 8 at most ECS_Applicable.
EControl_State GRFDocument::enableFirstIncomeIncome() {
  const PlanState s = ReadState(*this);
  const bool payout = IsAPayout(s.source), savings = IsASavings(s.source);
  const bool levelOrIndexed = s.income == 4 || s.income == 5;
  if (s.existing && LifOrLrif(s.product)) {
    if (s.income == 1 && payout && s.a && s.b && s.prorated == 0) return ECS_Applicable;
    if (s.income == 8) return payout && s.a && s.b ? ECS_Applicable : ECS_NotApplicable;
    if (levelOrIndexed) return payout ? ECS_Checked : ECS_NotApplicable;
    return ECS_NotApplicable;
  }
  if (s.existing && RrifOrPrrif(s.product)) {
    // Type 1 that fails here falls through to ECS_NotApplicable, since it is neither 4 nor 5.
    if (s.income == 1 && payout && s.a && s.b && s.prorated == 0) return ECS_Applicable;
    if (!payout) return ECS_NotApplicable;
    return levelOrIndexed ? ECS_Checked : ECS_NotApplicable;
  }
  if (!s.existing && LifOrLrif(s.product)) {
    // A new plan is tested only for a first payment in the ziruruvition's year; the existing
    // plan's date plays no part.
    if (s.income == 1 && savings && s.b && s.prorated == 0) return ECS_Applicable;
    if (s.income == 8) return savings && s.b ? ECS_Applicable : ECS_NotApplicable;
    if (levelOrIndexed) return savings || payout ? ECS_Checked : ECS_NotApplicable;
    return ECS_NotApplicable;
  }
  if (!s.existing && RrifOrPrrif(s.product)) {
    if (s.income == 1) return (savings || payout) && s.b && s.prorated == 0 ? ECS_Applicable : ECS_NotApplicable;
    return levelOrIndexed ? ECS_Checked : ECS_NotApplicable;
  }
  return ECS_NotApplicable;
}

// Not a pure query: when the option does not apply, the stored ProratedMinimum is cleared.
// enableFirstIncomeIncome reads that field, so its answer can depend on whether this method ran
// before it.
EControl_State GRFDocument::UseProratedMinimum() {
  const PlanState s = ReadState(*this);
  bool may = false;
  // An existing plan also needs its first payment in the plan's own year; a new one only in the
  // ziruruvition's year.
  if (s.existing && RrifOrPrrif(s.product)) may = s.income == 1 && s.b && s.c;
  else if (s.existing && LifOrLrif(s.product)) may = s.income == 1 && IsASavings(s.source) && s.b && s.c;
  else if (!s.existing && LifOrLrif(s.product)) may = s.income == 1 && IsASavings(s.source) && s.b;
  else if (!s.existing && RrifOrPrrif(s.product)) may = s.income == 1 && s.b;
  if (may) return ECS_Applicable;
  PokeInt(rfsym::ProratedMinimum, 0);
  return ECS_NotApplicable;
}

bool GRFDocument::isPreviousCalenderYear() {
  const int plan = YearOf(PeekJulian(rfsym::DateOfTheExistingPlan)), year = YearOf(PeekJulian(rfsym::ZiruruvitionDate));
  // False when either date is missing.
  return plan >= 0 && year >= 0 && plan < year;
}

// ---- The funds list

namespace {

// Visits every fund, then puts the list back on the record it was on.
template <class Visit> void EachFund(DRecSet* funds, Visit visit) {
  // The position is restored by index, so a visitor must not add or remove records. A list that
  // stood on no record ends rewound.
  const bool wasValid = funds->Valid();
  const long keep = funds->GetIndex();
  funds->Rewind();
  while (funds->Skip(1) && funds->Valid()) visit(*funds);
  if (wasValid) funds->Goto(keep);
  else funds->Rewind();
}

}  // namespace

bool GRFDocument::IsAllSameFundType(int fundType) {
  GRFRec* rec = GetRF();
  if (!rec) return false;
  int count = 0;
  bool same = true;
  EachFund(rec->GetFunds(), [&](DRecSet& f) {
    ++count;
    same = same && f.PeekInt(rfsym::TypeOfFund) == fundType;
  });
  // An empty list answers false, not true.
  return count > 0 && same;
}

bool GRFDocument::IsUniqueAFund(int fundType, long) {
  // For term fund products only type 4 is restricted; any other type passes without a look at the
  // list.
  if (IsATermFund(PeekInt(rfsym::Product)) && fundType != 4) return true;
  GRFRec* rec = GetRF();
  if (!rec) return true;
  DRecSet* funds = rec->GetFunds();
  // Taken before the walk, which moves the position; -1 matches no record, so any fund found then
  // counts as another one.
  const long current = funds->Valid() ? funds->GetIndex() : -1;
  int count = 0;
  bool other = false;
  EachFund(funds, [&](DRecSet& f) {
    if (f.PeekInt(rfsym::TypeOfFund) != fundType) return;
    ++count;
    if (f.GetIndex() != current) other = true;
  });
  if (count == 0) return true;
  // A single match passes if it is the current record itself. If it is another record, it passes
  // only while FundsPageEditState is 0; two or more matches always fail.
  if (count == 1) return !other || PeekInt(rfsym::FundsPageEditState) == 0;
  return false;
}
