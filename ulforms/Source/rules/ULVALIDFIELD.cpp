// The value tests of the coverage, rider, rating, premium, account, income, goal, report and head-office
// fields. 0 passes; a negative code fails, and (symbol id, code) selects the message.
#include <cmath>

#include "ULValidBounds.h"

using namespace ulvalid;

namespace {

using V = GULValidator;
constexpr int kMaxIll = GULDocument::m_ciMAX_VUVEDEZAVIDU;
constexpr int kMaxSwitch = GULDocument::m_ciMAXSWITCH_AGE;

double Val(DContext& c) { return c.PeekDouble(); }
int Iv(DContext& c) { return c.PeekInt(); }

// v > hi → -4; v < lo → -3.
int Between(double x, double lo, double hi) {
  if (x > hi) return -4;
  return x < lo ? -3 : 0;
}
template <int Lo, int Hi>
int Whole(V&, DContext& c, int) {
  return Between(Val(c), Lo, Hi);
}
// Bounds in thousandths.
template <int Lo, int Hi>
int Fraction(V&, DContext& c, int) {
  return Between(Val(c), Lo / 1000.0, Hi / 1000.0);
}
template <int Code>
int NotZero(V&, DContext& c, int) {
  return Val(c) == 0.0 ? Code : 0;
}
int Positive(V&, DContext& c, int) { return Val(c) <= 0.0 ? -5 : 0; }

// ---- Sum insured and base coverage

// A participant's coverage amount (5045, 5085) is tested only when the participant has that coverage.
int SumInsured(V& v, DContext& c, int s) {
  if (HO(v)) return 0;
  if (s != 4438 && P(v, 5050) == 0) return 0;
  const double x = Val(c);
  if (x > 99000000.0) return -4;
  return x < SumMinimum(v, s == 4438 ? Single(v) && OutsideMiddleAges(Doc(v) ? Doc(v)->GetAgeBaseInsured() : 0)
                                    : OutsideMiddleAges(Doc(v) ? Doc(v)->GetInsuredAge() : 0))
             ? -3
             : 0;
}
int IndexDuration(V& v, DContext& c, int) {
  const int x = Iv(c);
  if (x == 100) return 0;
  return Between(x, 1, LastYearTo(v, 100));
}
int MultiLumivest(V& v, DContext&, int) {
  return P(v, 5035) != 0 && Doc(v) && Doc(v)->GetNbrMultiLumivest() <= 0 ? -1 : 0;
}

// ---- Riders

// A term duration of at least 1 (the upper bound when it is 1 or less) to age m.
int TermDuration(V& v, DContext& c, int box, int m) {
  if (P(v, box) == 0) return 0;
  const int hi = m - Apart(v), lo = hi <= 1 ? hi : 1, x = Iv(c);
  return x < lo || x > hi ? -1 : 0;
}
int Term10(V& v, DContext& c, int) { return TermDuration(v, c, 4140, 85); }
int Term20(V& v, DContext& c, int) { return TermDuration(v, c, 4141, 85); }
int CI10(V& v, DContext& c, int s) { return TermDuration(v, c, s == 5904 ? 5835 : s == 6003 ? 6000 : 6013, 75); }
int TermAmount(V& v, DContext& c, int s) {
  if (HO(v)) return 0;
  return Val(c) < (s == 4181 ? v.GetMinTerm10() : v.GetMinTerm20()) ? -3 : 0;
}
int RiderAmount(V& v, DContext& c, int s) {
  GULDocument* doc = Doc(v);
  if (!doc) return 0;
  if (s == 4160 && !doc->IsParticipantEdit()) return 0;
  const double m = s == 4160 ? doc->RiderMaxAmount(GULDocument::kAccidentalDeath, J(v, 4310))
                             : doc->RiderMaxAmount(GULDocument::kGuaranteedInsurability, TJulian::NoDate);
  if (m == 0.0) return 0;
  return Between(Val(c), 10000.0, m);
}
int ChildUnits(V& v, DContext& c, int) {
  if (P(v, 6100) == 0 || !Doc(v) || !Doc(v)->GetUL()) return 0;
  const int hi = std::min(20, Doc(v)->GetMaxChildUnits(Doc(v)->GetUL()->GetIndiv()));
  // No cover to give units: there are no units to enter (the engine input holds the units to the limit).
  if (hi < 1) return 0;
  return Between(Val(c), 1, hi);
}
int ChildAmount(V&, DContext& c, int) { return Between(Iv(c), 50000, 250000); }

// ---- Cost-of-insurance switches and decreases

int SwitchAge(V& v, DContext& c, int) {
  if (P(v, 4477) != 1) return 0;
  return Between(Iv(c), SwitchBase(v) + 1, kMaxSwitch);
}
int SwitchYear(V& v, DContext& c, int) {
  if (P(v, 4477) != 2) return 0;
  return Between(Iv(c), 2, kMaxSwitch - SwitchBase(v) + 1);
}
int Rpart(V& v) { return static_cast<int>(ULValidRules::ParticipantRating(v)); }
int Aparticipant(V& v) { return AgeOf(v, ULValidRules::ParticipantBirth(v)); }
int LevelYear(V& v, DContext& c, int) {
  if (P(v, 5041) == 0) return 0;
  return Between(Iv(c), 2, kMaxSwitch - Rpart(v) - Aparticipant(v) + 1);
}
int LevelAge(V& v, DContext& c, int) {
  if (P(v, 5041) == 0) return 0;
  return Between(Iv(c), Rpart(v) + Aparticipant(v) + 1, kMaxSwitch);
}
int DecreaseAge(V& v, DContext& c, int) {
  if (P(v, 6345) != 1 || !Doc(v)) return 0;
  const int lo = 2 + (Single(v) ? Doc(v)->getBaseInsuredAge() : Mode(v) == 2 ? JEAx(v) : JEA(v));
  const int x = Iv(c);
  const int hi = x == 100 || Scenario(v) != 0 ? 100 : 100 - Doc(v)->GetRatedAgeAdjBaseInsured();
  return Between(x, lo, hi);
}
int DecreaseYear(V& v, DContext& c, int) {
  if (P(v, 6345) != 2) return 0;
  const int x = Iv(c);
  const int hi = x == 100 || P(v, 5309) < 0 ? 100 : P(v, 5309);
  return Between(x, 2, hi);
}
int DecreaseLimit(V& v, DContext& c, int) {
  if (P(v, 6343) != 1 || P(v, 6357) != 0) return 0;
  return Val(c) < 50000.0 ? -3 : 0;
}

// ---- Paid-up and fund-value options

int PaidUp(V& v, DContext& c, int) {
  if (Mode(v) == 2) return 0;
  const int lo = LastAdjustmentYear(v), x = Iv(c);
  if (x == 100) return 0;
  const int end = 100 - JEA(v);
  if (v.SolveForSelected() && x != end) return x > end ? -4 : -3;
  return Between(x, lo, end);
}
int OldestRated(V& v) { return Doc(v) ? Doc(v)->OldestInsuredAgeRated() : 0; }
int ExpectancyAge(V& v, DContext& c, int) { return Between(Iv(c), OldestRated(v) + 1, 105); }
int ExpectancyDuration(V& v, DContext& c, int) {
  const int x = Iv(c);
  return Between(x, 1, x == 100 ? 100 : 100 - OldestRated(v));
}

// ---- Ratings

int RatedAge(V& v, DContext& c, int) {
  if (P(v, 4508) == 0) return 0;
  const int x = Iv(c);
  if (const int r = Between(x, 1, 30)) return r;
  return x + Apart(v) > 80 ? -4 : 0;
}
int RatingDuration(V& v, DContext& c, int) { return Between(Iv(c), 1, RatingLimit(v)); }

// ---- Premiums

int Premium(V& v, DContext& c, int) {
  if (P(v, 4473) != 0) {
    if (Mode(v) != 1) return 0;
    if (P(v, 4100) == 0) return 0;
  }
  GULDocument* doc = Doc(v);
  if (doc && doc->isILP()) {
    double minimum = D(v, 6671) == 4 ? 150000.0 : 50000.0;
    if (HO(v)) minimum /= 2;
    return Val(c) < minimum ? -3 : 0;
  }
  return Val(c) < 1 ? -3 : 0;
}
int FromAge(V& v, DContext& c, int) {
  const int x = Iv(c);
  if (x == 100) return 0;
  const Range r = AgeFrom(v);
  return Between(x, r.lo, r.hi);
}
int PayToYear(V& v, DContext& c, int) {
  const int x = Iv(c);
  if (x == 100) return 0;
  return Between(x, 1, D(v, 6671) == 2 ? 20 : LastYearTo(v, kMaxIll));
}
int Waived(V& v, DContext& c, int s) {
  const double x = Val(c);
  if (s == 4184 && x <= 0.0) return -5;
  double low = 0.0, high = 0.0;
  if (!WaiverBounds(P(v, 4472), low, high)) return 0;
  if (s == 4184) return x >= high + 0.01 ? -5 : 0;
  if (s == 5774) return x < low || x > high ? -5 : 0;
  return x <= 0.0 || x > high ? -5 : 0;
}
int TransitYears(V& v, DContext&, int) {
  const int x = P(v, 4386);
  if (x == 100) return 0;
  return Between(x, 1, YearsTo(v, kMaxIll));
}
// A maximum transit rate of 0 is no rate set up: the rates are not tested.
int TransitRate(V& v, DContext& c, int) {
  const double high = A(v, 1159);
  return high > 0.0 ? Between(Val(c), A(v, 1161), high) : 0;
}

// ---- Accounts: the fund-allocation rows, each test puts the set back on its current row.

struct Fund {
  bool known = false;
  int kind = 0;
  double low = 0.0, high = 0.0;
};
// The fund of a code in the document's fund list; a code the list does not hold is a fund of no kind and no
// rates (it borrows nothing from the record the list was on).
Fund FundOf(V& v, int code) {
  Fund f;
  DRecSet* funds = Doc(v) ? Doc(v)->GetFunds() : nullptr;
  if (!funds || code <= 0 || !funds->Goto(code) || funds->GetIndex() != code) return f;
  f.known = true;
  f.kind = funds->PeekInt(36006);
  f.low = funds->PeekDouble(36011);
  f.high = funds->PeekDouble(36012);
  return f;
}

// Walks the rows from the first; stop answers nonzero to end the walk with that answer. The set returns to
// its row.
template <class Visit>
int Rows(V& v, Visit visit) {
  DRecSet* rows = ULValidRules::FundAlloc(v);
  if (!rows) return 0;
  const long keep = rows->GetIndex();
  const bool wasValid = rows->Valid();
  int answer = 0;
  rows->Rewind();
  while (answer == 0 && rows->Skip(1)) answer = visit(rows);
  if (wasValid)
    rows->Goto(keep);
  else
    rows->Rewind();
  return answer;
}

int Allocation(V& v, DContext&, int) {
  GULDocument* doc = Doc(v);
  const double premium = A(v, 4436);
  auto term = [&](DRecSet* r) {
    return r->PeekDouble(4399) != 0.0 && r->PeekInt(4451) != 999 && FundOf(v, r->PeekInt(4451)).kind == 2;
  };
  if (Mode(v) != 3 && doc && doc->PremiumAmountSpecified()) {
    int count = 0;
    Rows(v, [&](DRecSet* r) {
      count += term(r) && premium * r->PeekDouble(4399) >= 0.01;
      return 0;
    });
    if (count > 1)
      if (const int small = Rows(v, [&](DRecSet* r) {
            ULValidRules::SetRowID(v, r->GetIndex());
            return term(r) && premium * r->PeekDouble(4399) < 50.0 ? -2 : 0;
          }))
        return small;
  }
  double total = 0.0;
  const int r = Rows(v, [&](DRecSet* r) {
    const double share = r->PeekDouble(4399);
    ULValidRules::SetRowID(v, r->GetIndex());
    if (share > 0.0) {
      if (share > 1.0) return -4;
      if (share < 0.04995) return -3;
      if (r->PeekInt(4451) == 999) return -255;
    }
    total += share;
    return 0;
  });
  if (r) return r;
  return std::fabs(1.0 - total) > 0.0001 ? -5 : 0;
}

int FundCode(V& v, DContext&, int) {
  DRecSet* rows = ULValidRules::FundAlloc(v);
  int count = 0;
  return Rows(v, [&](DRecSet* r) {
    const long id = r->GetIndex();
    const int code = r->PeekInt(4451);
    ULValidRules::SetRowID(v, id);
    if (code == 0) return -6;
    if (r->PeekDouble(4399) == 0.0) return 0;
    bool duplicate = false;
    if (code != 999) {
      rows->Rewind();
      while (!duplicate && rows->Skip(1))
        duplicate = rows->GetIndex() != id && rows->PeekInt(4451) == code && rows->PeekDouble(4399) != 0.0;
      rows->Goto(id);
    }
    if (duplicate) return -1;
    if (code != 999 && FundOf(v, code).kind == 2 && ++count > kMaxTermAccounts) return -4;
    return 0;
  });
}

int AccountYears(V& v, DContext&, int) {
  return Rows(v, [&](DRecSet* r) {
    ULValidRules::SetRowID(v, r->GetIndex());
    if (r->PeekDouble(4399) == 0.0) return 0;
    const int years = r->PeekInt(4364);
    if (years == 100) return 0;
    return Between(years, 1, YearsTo(v, kMaxIll));
  });
}

int AccountRate(V& v, DContext&, int s) {
  return Rows(v, [&](DRecSet* r) {
    ULValidRules::SetRowID(v, r->GetIndex());
    const int code = r->PeekInt(4451);
    if (code == 999 || r->PeekDouble(4399) == 0.0) return 0;
    if (s == 4401 && r->PeekDouble(4364) >= 100.0) return 0;
    const Fund f = FundOf(v, code);
    // An unknown fund has no rates to test against.
    if (!f.known) return 0;
    if (P(v, 6210) != 0 && f.kind != 1 && f.kind != 2) return 0;
    const double rate = r->PeekDouble(s);
    if (rate > f.high / 100.0 + 0.0001) return -4;
    return rate < f.low / 100.0 ? -3 : 0;
  });
}

// ---- Report selection and income

int ReportDuration(V& v, DContext& c, int) {
  const int x = Iv(c);
  if (x < 20) return -1;
  if (x == 100) return 0;
  return x > kMaxIll - ReportAge(v) ? -1 : 0;
}
int StartingDuration(V& v, DContext& c, int) {
  const int x = Iv(c);
  if (P(v, 1263) == 100) {
    if (x == 100) return 0;
    return x > 100 - ReportAge(v) ? -1 : 0;
  }
  return Between(x, 1, P(v, 1263));
}
int Income(V& v, DContext& c, int) {
  if (P(v, 4467) != 0) return 0;
  const double x = Val(c);
  const int mode = Mode(v);
  if (mode == 1) return x < 500.0 ? -2 : 0;
  if (mode == 2 || mode == 3) return x != 0.0 && x < 500.0 ? -2 : 0;
  return 0;
}
int IncomeFromYear(V& v, DContext& c, int) {
  const int x = Iv(c);
  if (x == 100) return 0;
  return Between(x, 1, LastYearTo(v, kMaxIll));
}
int IncomeToAge(V& v, DContext& c, int) {
  const int x = Iv(c);
  if (x == 100) return 0;
  if (x < P(v, 4380)) return -3;
  return x > AgeFrom(v).hi ? -4 : 0;
}
int IncomeToYear(V& v, DContext& c, int) {
  const int x = Iv(c);
  if (x == 100) return 0;
  if (x < P(v, 4381)) return -3;
  return x > LastYearTo(v, kMaxIll) ? -4 : 0;
}
int RcaIncomeFrom(V& v, DContext& c, int) {
  if (P(v, 4473) != 9) return 0;
  return Between(Iv(c), SwitchBase(v) + 1, 80);
}
int RcaIncomeTo(V& v, DContext& c, int) {
  if (P(v, 4473) != 9) return 0;
  return Between(Iv(c), std::min(P(v, 6542), 99), 99);
}
int Retirement(V& v, DContext& c, int) { return Between(Iv(c), 1, 95 - RA(v) - Ains(v)); }

// ---- Goals

int GoalAgeTest(V& v, DContext& c, int s) {
  const int goal = s - 4368 + 1, x = Iv(c);
  if (!(goal == 1 && GoalType(v, 1) == 7) && x == 100) return 0;
  const Range r = GoalAge(v, goal);
  return Between(x, r.lo, r.hi);
}
int GoalYearTest(V& v, DContext& c, int s) {
  const int goal = s - 4376 + 1, x = Iv(c);
  if (!(goal == 1 && GoalType(v, 1) == 7) && x == 100) return 0;
  const Range r = GoalYear(v, goal);
  return Between(x, r.lo, r.hi);
}

// ---- Head office (percentages as fractions)

int HoPercent(V&, DContext& c, int) { return Between(Val(c) * 100.0, 0, 999); }
int HoFrom(V& v, DContext& c, int s) {
  const int lo = s == 5621 ? 1 : static_cast<int>(A(v, s == 5626 ? 5621 : 5626));
  return Between(Val(c), lo, 100);
}
int HoAmount(V&, DContext& c, int) { return Between(Val(c), 0.0, 999.99); }
int HoRate(V&, DContext& c, int) { return Between(Val(c), 0.0, 9.9999); }

}  // namespace

namespace ulvalid {

int LastAdjustmentYear(GULValidator& v) {
  auto* grid = dynamic_cast<DRecSet*>(v.PeekDataManager(4482));
  int last = 1;
  if (!grid) return last;
  grid->Rewind();
  for (int year = 2; grid->Skip(1); ++year)
    if (grid->PeekDouble(4917) != 0.0) last = year;
  return last;
}

int RatingLimit(GULValidator& v) {
  GULDocument* doc = Doc(v);
  DRec* indiv = doc && doc->GetUL() ? doc->GetUL()->GetIndiv() : nullptr;
  auto I = [&](int s) { return indiv ? indiv->PeekInt(s) : 0; };
  int m = 85, c = 100;
  switch (v.PeekLong(4445)) {
    case 107: c = I(4158); break;
    case 108: c = I(4157); break;
    case 118: m = 75; c = I(5904); break;
    case 119: case 120: case 123: case 126: m = 75; break;
    case 121: case 124: case 127: m = 100; break;
    case 122: m = 75; c = I(6003); break;
    case 125: m = 75; c = I(6016); break;
    case 130: case 131: m = 65; break;
    default:
      if (I(6710) != 0 || I(6722) != 0) {
        m = 65;
        c = 65 - I(6709);
      }
  }
  return std::min(c, m - Apart(v));
}

int GoalType(const GULValidator& v, int goal) { return P(v, 4463 + goal - 1); }

Range GoalAge(const GULValidator& v, int goal) {
  const int type = GoalType(v, goal);
  if (goal == 1 && type == 7) return {Ains(v) + 3, Ains(v) + 10};
  return {type == 4 ? 85 : Ains(v) + 1, GULDocument::m_ciMAX_VUVEDEZAVIDU - RA(v)};
}

Range GoalYear(const GULValidator& v, int goal) {
  const int type = GoalType(v, goal);
  if (goal == 1 && type == 7) return {3, 10};
  const int lo = type != 4 ? 1 : Mode(v) == 2 ? YearsTo(v, 85) : P(v, 5309) - 20;
  return {lo, LastYearTo(v, GULDocument::m_ciMAX_VUVEDEZAVIDU)};
}

const std::unordered_map<int, ValueTest>& FieldTests() {
  static const std::unordered_map<int, ValueTest> tests = [] {
    std::unordered_map<int, ValueTest> t = {
        {4438, SumInsured},      {5045, SumInsured},         {5085, SumInsured},     {4449, NotZero<-5>},
        {4384, IndexDuration},   {4385, Whole<1, 8>},        {4149, Whole<2, 20>},   {5035, MultiLumivest},
        {4157, Term10},          {4158, Term20},             {4181, TermAmount},     {4182, TermAmount},
        {4160, RiderAmount},     {4167, RiderAmount},        {5904, CI10},           {6003, CI10},
        {6016, CI10},            {6103, ChildUnits},         {6107, ChildAmount},    {4392, SwitchAge},
        {4393, SwitchYear},      {5044, LevelYear},          {5088, LevelYear},      {5084, LevelAge},
        {5089, LevelAge},        {5056, DecreaseAge},        {5095, DecreaseYear},   {5097, DecreaseLimit},
        {4945, PaidUp},          {5096, Fraction<10, 1000>}, {5103, Fraction<10, 1000>},
        {5104, ExpectancyAge},   {5105, ExpectancyDuration}, {4511, RatedAge},       {4512, RatingDuration},
        {4513, RatingDuration},  {4514, Positive},           {4516, Positive},       {4515, Fraction<10, 10000>},
        {4517, Fraction<10, 10000>},
        {4436, Premium},         {4389, FromAge},            {4390, PayToYear},      {4184, Waived},
        {5774, Waived},          {5777, Waived},             {4386, TransitYears},   {4433, TransitRate},
        {4441, TransitRate},     {4399, Allocation},         {4451, FundCode},       {4364, AccountYears},
        {4400, AccountRate},     {4401, AccountRate},
        {1263, ReportDuration},  {1340, StartingDuration},   {6271, Whole<1, 5>},    {4431, Income},
        {4432, Fraction<1, 1000>}, {4380, FromAge},          {4381, IncomeFromYear}, {4382, IncomeToAge},
        {4383, IncomeToYear},    {6542, RcaIncomeFrom},      {6550, RcaIncomeTo},    {4487, Retirement},
        {4493, Fraction<0, 200>}, {4492, Fraction<0, 2000>}, {4463, NotZero<-5>},
        {5613, HoPercent},       {5615, HoPercent},          {5617, HoPercent},      {5621, HoFrom},
        {5626, HoFrom},          {5631, HoFrom},             {5644, Whole<1, 2>},    {5646, Whole<1, 2>},
        {5654, Whole<0, 10>}};
    for (int s = 4368; s <= 4371; ++s) t[s] = GoalAgeTest;
    for (int s = 4376; s <= 4379; ++s) t[s] = GoalYearTest;
    for (int s : {5836, 5838, 5840, 5842, 6001, 6005, 6008, 6014, 6018, 6021, 6647, 6659, 6704})
      t[s] = Whole<25000, 2500000>;
    for (int s : {5619, 5624, 5629, 5634, 5639}) t[s] = HoRate;
    for (int s : {5648, 5650, 5652, 5676, 5678}) t[s] = HoAmount;
    for (int s = 5656; s <= 5674; s += 2) t[s] = HoAmount;
    return t;
  }();
  return tests;
}

}  // namespace ulvalid
