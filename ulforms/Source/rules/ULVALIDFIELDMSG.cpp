// The messages of failed coverage, rider, rating, premium, account, income, goal, report and head-office
// fields: a user-interface text used as it stands or filled with the bounds its test applied.
#include "Log.h"
#include "ULValidBounds.h"
#include "allsym.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"
#include "ultc.h"

using namespace ulvalid;

namespace {

using V = GULValidator;
using Arg = GULValidator::Arg;
constexpr int kMaxIll = GULDocument::m_ciMAX_VUVEDEZAVIDU;
constexpr int kMaxSwitch = GULDocument::m_ciMAXSWITCH_AGE;

std::string Text(V& v, int id) { return v.MessageText(id); }
// The arguments must follow the order and the types that the stored text expects.
std::string Fill(V& v, int id, std::initializer_list<Arg> args) { return V::Format(v.MessageText(id), args); }

// The text number is a template argument so that each instance fits the plain function type the
// message table holds.
template <int Id>
std::string AsIs(V& v, DContext&, int) {
  return Text(v, Id);
}
// The bounds repeat those given to Whole or HoPercent in the table of tests, for example 1 and 8
// for the coverage index factor. Nothing ties the two together, so a changed bound must be changed
// in both places.
template <int Id, int Lo, int Hi>
std::string Ints(V& v, DContext&, int) {
  return Fill(v, Id, {Lo, Hi});
}

// ---- Coverages, riders and ratings

std::string Units(V& v, DContext& c, int) {
  // The test accepts 2 to 20 units, but the texts speak in amounts at 1000 a unit: under 2 states
  // the minimum of 2000, anything else the maximum of 20000.
  return c.PeekDouble() < 2 ? Fill(v, 4671, {2000.0}) : Fill(v, 4670, {20000.0});
}
std::string TermYears(V& v, int id, int m) {
  const int hi = m - Apart(v);
  // The lower bound drops with hi just as in TermDuration: for m = 85 and Apart(v) = 40 the text
  // gives 1 and 45.
  return Fill(v, id, {std::min(1, hi), hi});
}
std::string Term10(V& v, DContext&, int) { return TermYears(v, 4740, 85); }
std::string Term20(V& v, DContext&, int) { return TermYears(v, 4741, 85); }
std::string CI10(V& v, DContext&, int) { return TermYears(v, 5970, 75); }
std::string AccidentalDeath(V& v, DContext&, int) {
  // The maximum is asked for again with the same arguments as in the test; a different birth date
  // here could state a limit that was not applied.
  const double m = Doc(v) ? Doc(v)->RiderMaxAmount(GULDocument::kAccidentalDeath, J(v, ulsym::FirstPersonsBirthDate)) : 0.0;
  return Fill(v, 4686, {10000.0, m});
}
std::string Insurability(V& v, DContext&, int) {
  const double m = Doc(v) ? Doc(v)->RiderMaxAmount(GULDocument::kGuaranteedInsurability, TJulian::NoDate) : 0.0;
  return Fill(v, 4714, {10000.0, m});
}
// The minimum is read from the validator when the text is built, so it must not have changed since
// the test ran.
std::string Term10Amount(V& v, DContext&, int) { return Fill(v, 4711, {v.GetMinTerm10()}); }
std::string Term20Amount(V& v, DContext&, int) { return Fill(v, 4712, {v.GetMinTerm20()}); }
std::string Waived(V& v, DContext& c, int) {
  double low = 0.0, high = 0.0;
  if (!WaiverBounds(P(v, ulsym::PremiumFrequency), low, high)) return std::string();
  // The lower bound is shown only for the first waiver amount and is 0 for the others. Both
  // figures lose their decimals: a high of 512.75 is shown as 512.
  return Fill(v, 4767, {c.GetId() == ulsym::WaiverAmount1 ? static_cast<int>(low) : 0, static_cast<int>(high)});
}
std::string IndexDuration(V& v, DContext&, int) { return Fill(v, 4751, {1, LastYearTo(v, 100)}); }
std::string SwitchAge(V& v, DContext&, int) {
  // The field not in use cannot fail its test, so it gets an empty text.
  if (P(v, ulsym::SwitchByAge) != ultc::ULAGEORDURATION::Age) return std::string();
  return Fill(v, 4704, {SwitchBase(v) + 1, kMaxSwitch});
}
std::string SwitchYear(V& v, DContext&, int) {
  if (P(v, ulsym::SwitchByAge) != ultc::ULAGEORDURATION::Duration) return std::string();
  return Fill(v, 4705, {2, kMaxSwitch - SwitchBase(v) + 1});
}
std::string SumInsured(V& v, DContext& c, int) {
  GULDocument* doc = Doc(v);
  // Must stay the same condition as in the SumInsured test, otherwise the minimum shown is not the
  // one applied.
  const bool young = c.GetId() == ulsym::SumInsured ? Single(v) && OutsideMiddleAges(doc ? doc->GetAgeBaseInsured() : 0)
                                       : OutsideMiddleAges(doc ? doc->GetInsuredAge() : 0);
  return Fill(v, 4720, {SumMinimum(v, young), 99000000.0});
}
std::string ChildUnits(V& v, DContext&, int) {
  GULDocument* doc = Doc(v);
  DRec* indiv = doc && doc->GetUL() ? doc->GetUL()->GetIndiv() : nullptr;
  // Without an individual record the limit is shown as 0; otherwise it is capped at 20 as in the
  // test.
  return Fill(v, 6168, {1, std::min(indiv ? doc->GetMaxChildUnits(indiv) : 0, 20)});
}
std::string RatedAge(V& v, DContext& c, int) {
  const int x = c.PeekInt();
  // The code alone cannot tell the two failures apart, so the value is read again. With Apart(v) =
  // 60, an entry of 25 is within 30 but reaches 85, and the text gives 80 and the remaining 20. An
  // entry of 0 or above 30 gets the fixed range.
  if (x != 0 && x <= 30) return Fill(v, 4744, {80, 80 - Apart(v)});
  return Fill(v, 4735, {1, 30});
}
// Calls the same RatingLimit as the test, so the rating codes are worked out in one place.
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
  // Follows the upper bound of the test, including the full 100 for a nonzero scenario.
  const int hi = c.PeekInt() == 100 || Scenario(v) != 0 || !doc ? 100 : 100 - doc->GetRatedAgeAdjBaseInsured();
  // The third figure is the special value 100, accepted beside the range.
  return Fill(v, 5507, {lo, hi, 100});
}
std::string DecreaseYear(V& v, DContext& c, int) {
  return Fill(v, 5508, {2, c.PeekInt() == 100 ? 100 : P(v, ulsym::MaximumDuration), 100});
}
std::string PaidUp(V& v, DContext& c, int) {
  // While the paid-up year is being solved for there is no range to state, so a fixed text is
  // used.
  if (v.SolveForSelected() && c.PeekInt() != 100) return Text(v, 4953);
  return Fill(v, 4950, {LastAdjustmentYear(v), 100 - (Mode(v) == 2 ? JEAx(v) : JEA(v))});
}
int OldestRated(V& v) { return Doc(v) ? Doc(v)->OldestInsuredAgeRated() : 0; }
// The ulsym constants in these two functions serve as text numbers, not as fields to read.
std::string ExpectancyAge(V& v, DContext&, int) { return Fill(v, ulsym::MultipleLumivestPremiumCoveredLife4, {OldestRated(v) + 1, 105}); }
// The ordinary upper bound is shown, with 100 given separately because the test accepts it on its
// own.
std::string ExpectancyDuration(V& v, DContext&, int) { return Fill(v, ulsym::MultipleLumivestPremiumCoveredLife3, {1, 100 - OldestRated(v), 100}); }

// ---- Premiums and accounts

std::string Premium(V& v, DContext&, int) {
  GULDocument* doc = Doc(v);
  // Without an ILP document the minimum is 1, and a fixed text is enough.
  if (!doc || !doc->isILP()) return Text(v, 4732);
  const bool ho = HO(v);
  // These are the four results of the test's halving: 150000 or 75000 for program 4, 50000 or
  // 25000 for the rest.
  const double minimum = D(v, ulsym::Program) == 4 ? (ho ? 75000.0 : 150000.0) : (ho ? 25000.0 : 50000.0);
  return Fill(v, 6821, {minimum});
}
std::string FromAge(V& v, DContext&, int) {
  const Range r = AgeFrom(v);
  return Fill(v, 4704, {r.lo, r.hi});
}
std::string PayToYear(V& v, DContext&, int) {
  // The upper bound is 20 for program 2, as in the test; 100 also passes there but is not part of
  // the range shown.
  return Fill(v, 4705, {1, D(v, ulsym::Program) == 2 ? 20 : LastYearTo(v, kMaxIll)});
}
std::string AccountYears(V& v, DContext&, int) { return Fill(v, 4694, {1, YearsTo(v, kMaxIll)}); }
std::string TransitYears(V& v, DContext&, int) { return Fill(v, 4929, {1, YearsTo(v, kMaxIll)}); }
// The stored rates are fractions, so 0.035 is shown as 3.5.
std::string TransitRate(V& v, DContext&, int) { return Fill(v, 4763, {100.0 * A(v, allsym::MinimumTransitAccountRate), 100.0 * A(v, allsym::HighestTransitAccountRate)}); }
std::string Allocated(V& v, DContext&, int code) {
  // The code decides which figure is quoted: the whole premium for -1, the 50.0 minimum for -2.
  // Other codes get an empty text.
  if (code == -1) return Fill(v, 4742, {A(v, ulsym::PremiumAmount)});
  if (code == -2) return Fill(v, 4746, {50.0});
  return std::string();
}

// The message of an account row: built on the row the failed test named (the current row, logged, when it
// named none); the set returns to its row.
template <class Build>
std::string OnRow(V& v, Build build) {
  DRecSet* rows = ULValidRules::FundAlloc(v);
  if (!rows) return build(std::string());
  // The position is noted before the move and restored only after the text is built, because build
  // may read the current row.
  const long keep = rows->GetIndex();
  // A row number of -1 means no test recorded one; the text is then built on the row the set is
  // already on.
  if (v.GetRowID() == -1) {
    CLog::PrintHeader("ULVALID", __LINE__);
    CLog::Printf("GetValidationError missing valid m_iRowID\n");
  } else {
    rows->Goto(v.GetRowID());
  }
  // The account is read after the move so that it names the failed row. The local string also
  // outlives the call to build, which hands its c_str() on to Fill.
  const std::string account = v.PeekString(ulsym::Fund);
  std::string text = build(account);
  rows->Goto(keep);
  return text;
}

// Turns the codes of the Allocation test into texts. Too high and too low share one text giving 5
// and 100 percent. The sum failure, -5, concerns all the rows, so its text names no account.
std::string Mix(V& v, DContext&, int code) {
  return OnRow(v, [&](const std::string& account) {
    switch (code) {
      // The same text as a row without a fund gets in Account.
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
  // Without a session the English word is used.
  const bool english = !session || session->GetLanguage() == 0;
  // The word is put into the text as an argument, so it is translated here. The e acute is a
  // single Latin-1 byte; the hex escape ends at the r that follows, since r is not a hex digit.
  const char* word = symbol == ulsym::FirstRate ? (english ? "Average" : "moyen") : (english ? "Subseq." : "ult\xe9rieur");
  return OnRow(v, [&](const std::string& account) {
    // OnRow has already placed the set on the failed row, so these reads concern that row.
    DRecSet* rows = ULValidRules::FundAlloc(v);
    DRecSet* funds = doc ? doc->GetFunds() : nullptr;
    const int code = rows->PeekInt(ulsym::Fund);
    // The same rows that the rate test skips have no range to state.
    if (!funds || code == 999 || rows->PeekDouble(ulsym::Allocation) == 0.0) return std::string();
    // A fund the list does not hold has no rates to state.
    if (!funds->Goto(code) || funds->GetIndex() != code) return std::string();
    // The list already holds percentages, so they are shown as they are; the test divides them by
    // 100 to compare with the row.
    return Fill(v, 4754, {account.c_str(), word, funds->PeekDouble(allsym::LowestRate), funds->PeekDouble(allsym::HighestRate)});
  });
}

// Answers the codes of FundCode: -6 for a row without a fund, -4 for too many term accounts, -1
// for a fund used twice. The fixed limit is the one figure needed, so the failed row is not
// visited.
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
  // The last parameter is the failure code, not the symbol as in the tests, so the field is found
  // through the context.
  const Range r = GoalAge(v, c.GetId() - ulsym::FirstGoalAge + 1);
  return Fill(v, 4704, {r.lo, r.hi});
}
std::string MsgGoalYear(V& v, DContext& c, int) {
  const int goal = c.GetId() - ulsym::FirstGoalYear + 1;
  const Range r = GoalYear(v, goal);
  // A first goal of type 7 has its own range of 3 to 10 and uses the text of the rating duration;
  // other goals use the general year text.
  return Fill(v, goal == 1 && GoalType(v, 1) == 7 ? 4678 : 4705, {r.lo, r.hi});
}
std::string IncomeFromYear(V& v, DContext&, int) { return Fill(v, 4705, {1, LastYearTo(v, kMaxIll)}); }
std::string IncomeToAge(V& v, DContext& c, int) {
  // An end before the start gets a fixed text without figures, so the range below is for ends that
  // are too late.
  if (c.PeekInt() < P(v, ulsym::IncomeFromAge)) return Text(v, 4709);
  return Fill(v, 4704, {P(v, ulsym::IncomeFromDuration) + Ains(v), AgeFrom(v).hi});
}
std::string IncomeToYear(V& v, DContext& c, int) {
  // Checked in the same order as the test, where coming before the start also takes precedence.
  if (c.PeekInt() < P(v, ulsym::IncomeFromDuration)) return Text(v, 4709);
  return Fill(v, 4705, {P(v, ulsym::IncomeFromDuration), LastYearTo(v, kMaxIll)});
}
std::string Income(V& v, DContext&, int) {
  const int mode = Mode(v);
  if (mode == 1) return Fill(v, 4769, {500.0});
  // Modes 2 and 3 also accept no income, so their text mentions 0 beside the minimum of 500.
  if (mode == 2 || mode == 3) return Fill(v, 4762, {0.0, 500.0});
  return std::string();
}
std::string Retirement(V& v, DContext&, int) { return Fill(v, 4708, {1, 95 - RA(v) - Ains(v)}); }
std::string RcaIncomeFrom(V& v, DContext&, int) { return Fill(v, 4704, {SwitchBase(v) + 1, 80}); }
// The cap of 99 matches the test, so the lower figure cannot exceed the upper.
std::string RcaIncomeTo(V& v, DContext&, int) { return Fill(v, 4704, {std::min(P(v, ulsym::RetirementAge), 99), 99}); }
std::string ReportDuration(V& v, DContext&, int) {
  if (!Single(v) && Mode(v) != 2 && Mode(v) != 3) return std::string();
  // The lower figure rises above 20 when the first report year is later: a first year of 25 gives
  // 25.
  return Fill(v, 4692, {std::max(20, P(v, ulsym::FirstReportYear)), kMaxIll - ReportAge(v)});
}
std::string StartingDuration(V& v, DContext&, int) {
  const int duration = P(v, ulsym::ReportDuration);
  // A report duration of 100 is replaced by the years left from the report age, as in the test:
  // with a report age of 45 the text gives 1 to 55.
  return Fill(v, 4930, {1, duration == 100 ? 100 - ReportAge(v) : duration});
}
std::string IndexPercent(V& v, DContext&, int) { return Fill(v, 4716, {0.1, 99.9}); }
// The test works on fractions and the text on percentages: its limits of 0 and 0.2 are shown as 0
// and 20, and those of Rate, 0 and 2, as 0 and 200.
std::string Inflation(V& v, DContext&, int) { return Fill(v, 4717, {0.0, 20.0}); }
std::string Rate(V& v, DContext&, int) { return Fill(v, 4715, {0.0, 200.0}); }

// ---- Head office

std::string HoAmount(V& v, DContext&, int) { return Fill(v, 5688, {0, 999.99}); }
std::string HoRate(V& v, DContext&, int) { return Fill(v, 5688, {0, 9.9999}); }
std::string HoFrom(V& v, DContext& c, int) {
  const int s = c.GetId();
  // The lower figure is the preceding bonus year, so the text changes with that field.
  const int lo = s == ulsym::BonusYear1 ? 1 : static_cast<int>(A(v, s == ulsym::BonusYear2 ? ulsym::BonusYear1 : ulsym::BonusYear2));
  return Fill(v, 5687, {lo, 100});
}

}  // namespace

namespace ulvalid {

const std::unordered_map<int, ValueMessage>& FieldMessages() {
  // Built once, on the first call, like the table of tests. An entry added there usually needs one
  // here under the same symbol, with a text for each code its test can return.
  static const std::unordered_map<int, ValueMessage> messages = [] {
    std::unordered_map<int, ValueMessage> m = {
        {ulsym::ChildRiderUnits, Units},           {ulsym::Indi4157, Term10},          {ulsym::Indi4158, Term20},          {ulsym::Ci5904, CI10},
        {ulsym::Ci6003, CI10},            {ulsym::Ci6016, CI10},            {ulsym::AccidentalDeathAmount, AccidentalDeath}, {ulsym::GuaranteedInsurabilityAmount, Insurability},
        {ulsym::Indi4181, Term10Amount},    {ulsym::Indi4182, Term20Amount},    {ulsym::AmountToBeWaivedSpecifiedAmount, Waived},          {ulsym::WaiverAmount2, Waived},
        {ulsym::WaiverAmount1, Waived},          {ulsym::IndexDuration, IndexDuration},   {ulsym::CoverageIndexFactor, Ints<4691, 1, 8>}, {ulsym::SwitchAge, SwitchAge},
        {ulsym::SwitchDuration, SwitchYear},      {ulsym::SumInsured, SumInsured},      {ulsym::CostOfInsuranceAmount, SumInsured},      {ulsym::CoverageSumInsured, SumInsured},
        {ulsym::DeathBenefitOption, AsIs<4677>},      {ulsym::Rider6103, ChildUnits},      {ulsym::RatedAgeAdjustment, RatedAge},        {ulsym::RatingValue4512, RatingDuration},
        {ulsym::TemporaryDuration, RatingDuration},  {ulsym::PermanentFlatExtra, AsIs<4743>},      {ulsym::RatingAmount4515, AsIs<4731>},
        {ulsym::TemporaryFlatExtra, AsIs<4745>},      {ulsym::MultipleLumivest, AsIs<5113>},      {ulsym::SwitchDurationShown, LevelYear},       {ulsym::YRTDuration, LevelYear},
        {ulsym::YRTAge, LevelAge},        {ulsym::SwitchAgeShown, LevelAge},        {ulsym::DecreaseSetting5056, DecreaseAge},     {ulsym::DecreaseValue, DecreaseYear},
        {ulsym::Percentage4945, PaidUp},          {ulsym::LifeExpectancyAge, ExpectancyAge},   {ulsym::LifeExpectancyDuration, ExpectancyDuration},
        {ulsym::Value4364, AccountYears},    {ulsym::Value4386, TransitYears},    {ulsym::TransitAccountInitialRate, TransitRate},     {ulsym::TransitAccountSubsequentRate, TransitRate},
        {ulsym::PremiumAmount, Premium},         {ulsym::PayToAge, FromAge},         {ulsym::PayToDuration, PayToYear},       {ulsym::AmountAllocated, Allocated},
        {ulsym::Allocation, Mix},             {ulsym::FirstRate, AccountRate},     {ulsym::SecondRate, AccountRate},     {ulsym::Fund, Account},
        {ulsym::IncomeFromAge, FromAge},         {ulsym::IncomeFromDuration, IncomeFromYear},  {ulsym::IncomeToAge, IncomeToAge},     {ulsym::IncomeToDuration, IncomeToYear},
        {ulsym::Amount4431, Income},          {ulsym::Rate4432, IndexPercent},    {ulsym::GrowthRate, Inflation},       {ulsym::IncomeShare, Rate},
        {ulsym::NeedsYears, Retirement},      {ulsym::RedateContract, AsIs<6247>},      {ulsym::TransferExcessOut, AsIs<6247>},      {ulsym::RetirementAge, RcaIncomeFrom},
        {ulsym::RetirementEnd, RcaIncomeTo},     {ulsym::ReportDuration, ReportDuration},  {ulsym::FirstReportYear, StartingDuration}, {ulsym::NewProposal, Ints<5687, 1, 5>},
        {ulsym::COIMultiplier2, Ints<5680, 0, 999>}, {ulsym::COIMultiplier1, Ints<5680, 0, 999>}, {ulsym::Multiplier5617, Ints<5682, 0, 999>},
        {ulsym::BonusYear1, HoFrom},          {ulsym::BonusYear2, HoFrom},          {ulsym::BonusYear3, HoFrom},          {ulsym::BTFactor, Ints<5687, 1, 2>},
        {ulsym::STFactor, Ints<5687, 1, 2>}, {ulsym::SurrenderChargeYears, Ints<5687, 0, 10>}};
    // These four texts have fixed decimal bounds, which Ints cannot carry, so each gets a small
    // function of its own.
    m[ulsym::Value5096] = [](V& v, DContext&, int) { return Fill(v, 5114, {1.0, 100.0}); };
    m[ulsym::Value5103] = [](V& v, DContext&, int) { return Fill(v, 5306, {1.0, 100.0}); };
    m[ulsym::DecreaseLimit] = [](V& v, DContext&, int) { return Fill(v, 5112, {50000.0}); };
    m[ulsym::GuardonaCIChildAmount] = [](V& v, DContext&, int) { return Fill(v, 6167, {50000.0, 250000.0}); };
    for (int s = ulsym::FirstGoalAge; s <= ulsym::FourthGoalAge; ++s) m[s] = MsgGoalAge;
    for (int s = ulsym::FirstGoalYear; s <= ulsym::FourthGoalYear; ++s) m[s] = MsgGoalYear;
    // The same symbols as in the table of tests, with the same bounds; a new amount field belongs
    // in both lists.
    for (int s : {ulsym::CriticalIllnessAmount5836, ulsym::CriticalIllnessAmount5838, ulsym::CriticalIllnessAmount5840, ulsym::CriticalIllnessAmount5842, ulsym::CriticalIllnessAmount6001, ulsym::CriticalIllnessAmount6005, ulsym::CriticalIllnessAmount6008, ulsym::CriticalIllnessAmount6014, ulsym::CriticalIllnessAmount6018, ulsym::CriticalIllnessAmount6021, ulsym::CriticalIllnessAmount6647, ulsym::CriticalIllnessAmount6659, ulsym::JointCIAmount})
      m[s] = Ints<5687, 25000, 2500000>;
    for (int s : {ulsym::BonusPercent1, ulsym::BonusPercent2, ulsym::BonusPercent3, ulsym::HeadOfficeRate4, ulsym::HeadOfficeRate5}) m[s] = HoRate;
    for (int s : {ulsym::Value5648, ulsym::Commission1, ulsym::Commission2, ulsym::HeadOfficeValue5676, ulsym::HeadOfficeValue5678}) m[s] = HoAmount;
    // Must keep the same start, end and step as the loop that registers the tests, so that each
    // tested surrender charge has its text.
    for (int s = ulsym::SurrenderCharge1; s <= ulsym::SurrenderCharge10; s += 2) m[s] = HoAmount;
    return m;
  }();
  return messages;
}

}  // namespace ulvalid
