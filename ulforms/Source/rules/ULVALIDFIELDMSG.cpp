// The messages of failed coverage, rider, rating, premium, account, income, goal, report and head-office
// fields: a user-interface text used as it stands or filled with the bounds its test applied.
#include "Log.h"
#include "ULValidBounds.h"
#include "sharedforms/GSession.h"

using namespace ulvalid;

namespace {

using V = GULValidator;
using Arg = GULValidator::Arg;
constexpr int kMaxIll = GULDocument::m_ciMAX_VUVEDEZAVIDU;
constexpr int kMaxSwitch = GULDocument::m_ciMAXSWITCH_AGE;

std::string Text(V& v, int id) { return v.MessageText(id); }
std::string Fill(V& v, int id, std::initializer_list<Arg> args) { return V::Format(v.MessageText(id), args); }

template <int Id>
std::string AsIs(V& v, DContext&, int) {
  return Text(v, Id);
}
template <int Id, int Lo, int Hi>
std::string Ints(V& v, DContext&, int) {
  return Fill(v, Id, {Lo, Hi});
}

// ---- Coverages, riders and ratings

std::string Units(V& v, DContext& c, int) {
  return c.PeekDouble() < 2 ? Fill(v, 4671, {2000.0}) : Fill(v, 4670, {20000.0});
}
std::string TermYears(V& v, int id, int m) {
  const int hi = m - Apart(v);
  return Fill(v, id, {std::min(1, hi), hi});
}
std::string Term10(V& v, DContext&, int) { return TermYears(v, 4740, 85); }
std::string Term20(V& v, DContext&, int) { return TermYears(v, 4741, 85); }
std::string CI10(V& v, DContext&, int) { return TermYears(v, 5970, 75); }
std::string AccidentalDeath(V& v, DContext&, int) {
  const double m = Doc(v) ? Doc(v)->RiderMaxAmount(GULDocument::kAccidentalDeath, J(v, 4310)) : 0.0;
  return Fill(v, 4686, {10000.0, m});
}
std::string Insurability(V& v, DContext&, int) {
  const double m = Doc(v) ? Doc(v)->RiderMaxAmount(GULDocument::kGuaranteedInsurability, TJulian::NoDate) : 0.0;
  return Fill(v, 4714, {10000.0, m});
}
std::string Term10Amount(V& v, DContext&, int) { return Fill(v, 4711, {v.GetMinTerm10()}); }
std::string Term20Amount(V& v, DContext&, int) { return Fill(v, 4712, {v.GetMinTerm20()}); }
std::string Waived(V& v, DContext& c, int) {
  double low = 0.0, high = 0.0;
  if (!WaiverBounds(P(v, 4472), low, high)) return std::string();
  return Fill(v, 4767, {c.GetId() == 5774 ? static_cast<int>(low) : 0, static_cast<int>(high)});
}
std::string IndexDuration(V& v, DContext&, int) { return Fill(v, 4751, {1, LastYearTo(v, 100)}); }
std::string SwitchAge(V& v, DContext&, int) {
  if (P(v, 4477) != 1) return std::string();
  return Fill(v, 4704, {SwitchBase(v) + 1, kMaxSwitch});
}
std::string SwitchYear(V& v, DContext&, int) {
  if (P(v, 4477) != 2) return std::string();
  return Fill(v, 4705, {2, kMaxSwitch - SwitchBase(v) + 1});
}
std::string SumInsured(V& v, DContext& c, int) {
  GULDocument* doc = Doc(v);
  const bool young = c.GetId() == 4438 ? Single(v) && OutsideMiddleAges(doc ? doc->GetAgeBaseInsured() : 0)
                                       : OutsideMiddleAges(doc ? doc->GetInsuredAge() : 0);
  return Fill(v, 4720, {SumMinimum(v, young), 99000000.0});
}
std::string ChildUnits(V& v, DContext&, int) {
  GULDocument* doc = Doc(v);
  DRec* indiv = doc && doc->GetUL() ? doc->GetUL()->GetIndiv() : nullptr;
  return Fill(v, 6168, {1, std::min(indiv ? doc->GetMaxChildUnits(indiv) : 0, 20)});
}
std::string RatedAge(V& v, DContext& c, int) {
  const int x = c.PeekInt();
  if (x != 0 && x <= 30) return Fill(v, 4744, {80, 80 - Apart(v)});
  return Fill(v, 4735, {1, 30});
}
std::string RatingDuration(V& v, DContext&, int) { return Fill(v, 4678, {1, RatingLimit(v)}); }
int Rpart(V& v) { return static_cast<int>(ULValidRules::ParticipantRating(v)); }
int Aparticipant(V& v) { return AgeOf(v, ULValidRules::ParticipantBirth(v)); }
// The switch-to-level year of the participant's coverage: the bound its test applies, from the participant's
// own rated age on every policy type.
std::string LevelYear(V& v, DContext&, int) {
  return Fill(v, 4705, {2, kMaxSwitch - Rpart(v) - Aparticipant(v) + 1});
}
std::string LevelAge(V& v, DContext&, int) { return Fill(v, 4704, {Rpart(v) + Aparticipant(v) + 1, kMaxSwitch}); }
std::string DecreaseAge(V& v, DContext& c, int) {
  GULDocument* doc = Doc(v);
  const int lo = 2 + (Single(v) ? (doc ? doc->getBaseInsuredAge() : 0) : Mode(v) == 2 ? JEAx(v) : JEA(v));
  const int hi = c.PeekInt() == 100 || Scenario(v) != 0 || !doc ? 100 : 100 - doc->GetRatedAgeAdjBaseInsured();
  return Fill(v, 5507, {lo, hi, 100});
}
std::string DecreaseYear(V& v, DContext& c, int) {
  return Fill(v, 5508, {2, c.PeekInt() == 100 ? 100 : P(v, 5309), 100});
}
std::string PaidUp(V& v, DContext& c, int) {
  if (v.SolveForSelected() && c.PeekInt() != 100) return Text(v, 4953);
  return Fill(v, 4950, {LastAdjustmentYear(v), 100 - (Mode(v) == 2 ? JEAx(v) : JEA(v))});
}
int OldestRated(V& v) { return Doc(v) ? Doc(v)->OldestInsuredAgeRated() : 0; }
std::string ExpectancyAge(V& v, DContext&, int) { return Fill(v, 5506, {OldestRated(v) + 1, 105}); }
std::string ExpectancyDuration(V& v, DContext&, int) { return Fill(v, 5505, {1, 100 - OldestRated(v), 100}); }

// ---- Premiums and accounts

std::string Premium(V& v, DContext&, int) {
  GULDocument* doc = Doc(v);
  if (!doc || !doc->isILP()) return Text(v, 4732);
  const bool ho = HO(v);
  const double minimum = D(v, 6671) == 4 ? (ho ? 75000.0 : 150000.0) : (ho ? 25000.0 : 50000.0);
  return Fill(v, 6821, {minimum});
}
std::string FromAge(V& v, DContext&, int) {
  const Range r = AgeFrom(v);
  return Fill(v, 4704, {r.lo, r.hi});
}
std::string PayToYear(V& v, DContext&, int) {
  return Fill(v, 4705, {1, D(v, 6671) == 2 ? 20 : LastYearTo(v, kMaxIll)});
}
std::string AccountYears(V& v, DContext&, int) { return Fill(v, 4694, {1, YearsTo(v, kMaxIll)}); }
std::string TransitYears(V& v, DContext&, int) { return Fill(v, 4929, {1, YearsTo(v, kMaxIll)}); }
std::string TransitRate(V& v, DContext&, int) { return Fill(v, 4763, {100.0 * A(v, 1161), 100.0 * A(v, 1159)}); }
std::string Allocated(V& v, DContext&, int code) {
  if (code == -1) return Fill(v, 4742, {A(v, 4436)});
  if (code == -2) return Fill(v, 4746, {50.0});
  return std::string();
}

// The message of an account row: built on the row the failed test named (the current row, logged, when it
// named none); the set returns to its row.
template <class Build>
std::string OnRow(V& v, Build build) {
  DRecSet* rows = ULValidRules::FundAlloc(v);
  if (!rows) return build(std::string());
  const long keep = rows->GetIndex();
  if (v.GetRowID() == -1) {
    CLog::PrintHeader("ULVALID", __LINE__);
    CLog::Printf("GetValidationError missing valid m_iRowID\n");
  } else {
    rows->Goto(v.GetRowID());
  }
  const std::string account = v.PeekString(4451);
  std::string text = build(account);
  rows->Goto(keep);
  return text;
}

std::string Mix(V& v, DContext&, int code) {
  return OnRow(v, [&](const std::string& account) {
    switch (code) {
      case -255: return Text(v, 4684);
      case -5: return Text(v, 4753);
      case -4:
      case -3: return Fill(v, 4687, {account.c_str(), 5, 100});
      case -2: return Fill(v, 4746, {50.0});
      default: return std::string();
    }
  });
}

std::string AccountRate(V& v, DContext& c, int) {
  const int symbol = c.GetId();
  GULDocument* doc = Doc(v);
  GSession* session = doc ? doc->GetSession() : nullptr;
  const bool english = !session || session->GetLanguage() == 0;
  const char* word = symbol == 4400 ? (english ? "Average" : "moyen") : (english ? "Subseq." : "ult\xe9rieur");
  return OnRow(v, [&](const std::string& account) {
    DRecSet* rows = ULValidRules::FundAlloc(v);
    DRecSet* funds = doc ? doc->GetFunds() : nullptr;
    const int code = rows->PeekInt(4451);
    if (!funds || code == 999 || rows->PeekDouble(4399) == 0.0) return std::string();
    // A fund the list does not hold has no rates to state.
    if (!funds->Goto(code) || funds->GetIndex() != code) return std::string();
    return Fill(v, 4754, {account.c_str(), word, funds->PeekDouble(36011), funds->PeekDouble(36012)});
  });
}

std::string Account(V& v, DContext&, int code) {
  switch (code) {
    case -6: return Text(v, 4684);
    case -4: return Fill(v, 4770, {kMaxTermAccounts});
    case -1: return Text(v, 4726);
    default: return std::string();
  }
}

// ---- Goals, income and reports

std::string MsgGoalAge(V& v, DContext& c, int) {
  const Range r = GoalAge(v, c.GetId() - 4368 + 1);
  return Fill(v, 4704, {r.lo, r.hi});
}
std::string MsgGoalYear(V& v, DContext& c, int) {
  const int goal = c.GetId() - 4376 + 1;
  const Range r = GoalYear(v, goal);
  return Fill(v, goal == 1 && GoalType(v, 1) == 7 ? 4678 : 4705, {r.lo, r.hi});
}
std::string IncomeFromYear(V& v, DContext&, int) { return Fill(v, 4705, {1, LastYearTo(v, kMaxIll)}); }
std::string IncomeToAge(V& v, DContext& c, int) {
  if (c.PeekInt() < P(v, 4380)) return Text(v, 4709);
  return Fill(v, 4704, {P(v, 4381) + Ains(v), AgeFrom(v).hi});
}
std::string IncomeToYear(V& v, DContext& c, int) {
  if (c.PeekInt() < P(v, 4381)) return Text(v, 4709);
  return Fill(v, 4705, {P(v, 4381), LastYearTo(v, kMaxIll)});
}
std::string Income(V& v, DContext&, int) {
  const int mode = Mode(v);
  if (mode == 1) return Fill(v, 4769, {500.0});
  if (mode == 2 || mode == 3) return Fill(v, 4762, {0.0, 500.0});
  return std::string();
}
std::string Retirement(V& v, DContext&, int) { return Fill(v, 4708, {1, 95 - RA(v) - Ains(v)}); }
std::string RcaIncomeFrom(V& v, DContext&, int) { return Fill(v, 4704, {SwitchBase(v) + 1, 80}); }
std::string RcaIncomeTo(V& v, DContext&, int) { return Fill(v, 4704, {std::min(P(v, 6542), 99), 99}); }
std::string ReportDuration(V& v, DContext&, int) {
  if (!Single(v) && Mode(v) != 2 && Mode(v) != 3) return std::string();
  return Fill(v, 4692, {std::max(20, P(v, 1340)), kMaxIll - ReportAge(v)});
}
std::string StartingDuration(V& v, DContext&, int) {
  const int duration = P(v, 1263);
  return Fill(v, 4930, {1, duration == 100 ? 100 - ReportAge(v) : duration});
}
std::string IndexPercent(V& v, DContext&, int) { return Fill(v, 4716, {0.1, 99.9}); }
std::string Inflation(V& v, DContext&, int) { return Fill(v, 4717, {0.0, 20.0}); }
std::string Rate(V& v, DContext&, int) { return Fill(v, 4715, {0.0, 200.0}); }

// ---- Head office

std::string HoAmount(V& v, DContext&, int) { return Fill(v, 5688, {0, 999.99}); }
std::string HoRate(V& v, DContext&, int) { return Fill(v, 5688, {0, 9.9999}); }
std::string HoFrom(V& v, DContext& c, int) {
  const int s = c.GetId();
  const int lo = s == 5621 ? 1 : static_cast<int>(A(v, s == 5626 ? 5621 : 5626));
  return Fill(v, 5687, {lo, 100});
}

}  // namespace

namespace ulvalid {

const std::unordered_map<int, ValueMessage>& FieldMessages() {
  static const std::unordered_map<int, ValueMessage> messages = [] {
    std::unordered_map<int, ValueMessage> m = {
        {4149, Units},           {4157, Term10},          {4158, Term20},          {5904, CI10},
        {6003, CI10},            {6016, CI10},            {4160, AccidentalDeath}, {4167, Insurability},
        {4181, Term10Amount},    {4182, Term20Amount},    {4184, Waived},          {5777, Waived},
        {5774, Waived},          {4384, IndexDuration},   {4385, Ints<4691, 1, 8>}, {4392, SwitchAge},
        {4393, SwitchYear},      {4438, SumInsured},      {5045, SumInsured},      {5085, SumInsured},
        {4449, AsIs<4677>},      {6103, ChildUnits},      {4511, RatedAge},        {4512, RatingDuration},
        {4513, RatingDuration},  {4514, AsIs<4743>},      {4515, AsIs<4731>},
        {4516, AsIs<4745>},      {5035, AsIs<5113>},      {5044, LevelYear},       {5088, LevelYear},
        {5084, LevelAge},        {5089, LevelAge},        {5056, DecreaseAge},     {5095, DecreaseYear},
        {4945, PaidUp},          {5104, ExpectancyAge},   {5105, ExpectancyDuration},
        {4364, AccountYears},    {4386, TransitYears},    {4433, TransitRate},     {4441, TransitRate},
        {4436, Premium},         {4389, FromAge},         {4390, PayToYear},       {4398, Allocated},
        {4399, Mix},             {4400, AccountRate},     {4401, AccountRate},     {4451, Account},
        {4380, FromAge},         {4381, IncomeFromYear},  {4382, IncomeToAge},     {4383, IncomeToYear},
        {4431, Income},          {4432, IndexPercent},    {4493, Inflation},       {4492, Rate},
        {4487, Retirement},      {5987, AsIs<6247>},      {5988, AsIs<6247>},      {6542, RcaIncomeFrom},
        {6550, RcaIncomeTo},     {1263, ReportDuration},  {1340, StartingDuration}, {6271, Ints<5687, 1, 5>},
        {5613, Ints<5680, 0, 999>}, {5615, Ints<5680, 0, 999>}, {5617, Ints<5682, 0, 999>},
        {5621, HoFrom},          {5626, HoFrom},          {5631, HoFrom},          {5644, Ints<5687, 1, 2>},
        {5646, Ints<5687, 1, 2>}, {5654, Ints<5687, 0, 10>}};
    m[5096] = [](V& v, DContext&, int) { return Fill(v, 5114, {1.0, 100.0}); };
    m[5103] = [](V& v, DContext&, int) { return Fill(v, 5306, {1.0, 100.0}); };
    m[5097] = [](V& v, DContext&, int) { return Fill(v, 5112, {50000.0}); };
    m[6107] = [](V& v, DContext&, int) { return Fill(v, 6167, {50000.0, 250000.0}); };
    for (int s = 4368; s <= 4371; ++s) m[s] = MsgGoalAge;
    for (int s = 4376; s <= 4379; ++s) m[s] = MsgGoalYear;
    for (int s : {5836, 5838, 5840, 5842, 6001, 6005, 6008, 6014, 6018, 6021, 6647, 6659, 6704})
      m[s] = Ints<5687, 25000, 2500000>;
    for (int s : {5619, 5624, 5629, 5634, 5639}) m[s] = HoRate;
    for (int s : {5648, 5650, 5652, 5676, 5678}) m[s] = HoAmount;
    for (int s = 5656; s <= 5674; s += 2) m[s] = HoAmount;
    return m;
  }();
  return messages;
}

}  // namespace ulvalid
