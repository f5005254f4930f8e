// The value tests and messages of the deposit (CAF) and GIC options, the dividend options and the head-office
// rates. Rates are fractions and their texts show them as percentages; the bounds of the rates of the day are the
// control document's.
#include <algorithm>

#include "LFValid.h"
#include "allsym.h"

using namespace lfvalid;

namespace {

using V = GLFValidator;

// This overload takes a text already in hand, for CommissionMessage, which alters the text before
// filling it. The validator is not used; it only keeps the call in line with the overload by
// number.
std::string Formatted(V&, const std::string& text, std::initializer_list<pln::FormatArg> args) {
  return V::Format(text, args);
}
std::string Formatted(V& v, int id, std::initializer_list<pln::FormatArg> args) {
  return Formatted(v, v.MessageText(id), args);
}

// Without a document both bounds of a rate read as 0, so a range test on them accepts only a rate
// of 0.
double Control(const V& v, int id) { return Doc(v) ? Doc(v)->ControlValue(id) : 0.0; }
int Engine(const V& v) { return Doc(v) ? Doc(v)->InsAgeForCalcEngine() : 0; }
int Maturity(const V& v) { return Doc(v) ? Doc(v)->PlanMaturityAge() : 0; }
bool Single(const V& v) { return P(v, lfsym::CoverageKind) == 21; }
// The base age: the base insured's for a single life, the engine's insurance age otherwise.
int BaseAge(const V& v) { return Single(v) && Doc(v) ? Doc(v)->GetAgeBaseInsured() : Engine(v); }
// The maturity bound of the schedule points: the plan's maturity age less the engine's rating of the age.
int Bound(const V& v) { return Maturity(v) - (Engine(v) - BaseAge(v)); }
// Outside coverage kind 21 there is no adjustment. BaseAge is then already the engine's age, so
// nothing is left to take off.
int Rated(const V& v) { return Single(v) && Doc(v) ? Doc(v)->GetRatedAgeAdjBaseInsured() : 0; }
bool Deposit(const V& v) { return P(v, lfsym::CAFDepositChosen) != 0; }
bool Withdrawals(const V& v) { return Deposit(v) && P(v, lfsym::CAFDepositOption3) != 0; }
// The deposit end is left alone when there is no deposit, or when the deposit option is 3, 4 or 5.
// TestDepositEnd and DepositEndMessage both ask here, so neither acts without the other.
bool NoDepositEnd(const V& v) { return !Deposit(v) || In(P(v, lfsym::DepositOption), {3, 4, 5}); }

// Both bounds are inclusive and the upper one is checked first. If a range is empty because lo
// exceeds hi, a value above hi gives -4 and any other gives -3.
int Range(double value, double lo, double hi) { return value > hi ? -4 : value < lo ? -3 : 0; }

// Control value 1378 is the lower bound and 1376 the upper. CAFRateMessage reads the same pair and
// must keep the same order.
int TestCAFRate(V& v, DContext& c, int) {
  return Range(c.PeekDouble(), Control(v, allsym::CurrentInterestRate_1378), Control(v, allsym::CurrentInterestRate_1376));
}
int TestDividendRate(V& v, DContext& c, int) {
  return Range(c.PeekDouble(), Control(v, allsym::CurrentInterestRate_1372), Control(v, allsym::CurrentInterestRate_1370));
}
// Unlike the CAF and dividend rates, this range comes from two head office fields, so editing
// either of them moves what is accepted here.
int TestGICRate(V& v, DContext& c, int) { return Range(c.PeekDouble(), A(v, lfsym::HeadOfficeRate1), A(v, lfsym::HeadOfficeRate3)); }
int TestDepositYears(V& v, DContext& c, int) {
  const int years = c.PeekInt();
  // A value of 100 passes before the range is looked at, even where fewer years remain. With a
  // maturity age of 100 and an engine age of 43, the other values may run from 1 to 57.
  if (!Deposit(v) || years == 100) return 0;
  return Range(years, 1, Maturity(v) - Engine(v));
}
int TestDepositEnd(V& v, DContext& c, int) {
  if (NoDepositEnd(v)) return 0;
  // With a base age of 40, an engine age of 43 and a maturity age of 100, q is 100 - 3 = 97. An
  // end given as an age may then be 41 to 97, and one counted from issue 1 to 57. If neither
  // option is set, any value passes.
  const int a = BaseAge(v), q = Bound(v), value = c.PeekInt();
  if (P(v, lfsym::CAFDepositOption7) != 0) return Range(value, a + 1, q);
  if (P(v, lfsym::CAFDepositYearsCountedFromIssue) != 0) return Range(value, 1, q - a);
  return 0;
}
// The deposit end in years, and the withdrawal start as an age and in years.
int DepositEndYears(const V& v) { return P(v, lfsym::CAFDepositOption7) != 0 ? P(v, lfsym::CAFDepositYears) - BaseAge(v) : P(v, lfsym::CAFDepositYears); }
// CAFDepositOption8 tells whether the stored start is an age or a number of years. With a base age
// of 40, a stored age of 65 and a stored 25 years both give StartAge 65 and StartYears 25.
int StartAge(const V& v) { return P(v, lfsym::CAFDepositOption8) != 0 ? P(v, lfsym::CAFDepositOption5) : P(v, lfsym::CAFDepositOption5) + BaseAge(v); }
int StartYears(const V& v) { return P(v, lfsym::CAFDepositOption8) != 0 ? P(v, lfsym::CAFDepositOption5) - BaseAge(v) : P(v, lfsym::CAFDepositOption5); }
int TestWithdrawalStart(V& v, DContext& c, int) {
  if (!Withdrawals(v)) return 0;
  // Withdrawals may start no earlier than the deposits end, and the same point is accepted. With a
  // base age of 40 and deposits ending at age 60, x is 20, so the start is at least 60 as an age
  // or 20 in years.
  const int a = BaseAge(v), q = Bound(v), x = DepositEndYears(v), value = c.PeekInt();
  return P(v, lfsym::CAFDepositOption8) != 0 ? Range(value, x + a, q) : Range(value, x, q - a);
}
int TestWithdrawalEnd(V& v, DContext& c, int) {
  if (!Withdrawals(v)) return 0;
  const int a = BaseAge(v), q = Bound(v), value = c.PeekInt();
  // The end has its own choice of age or years, which may differ from that of the start. StartAge
  // and StartYears therefore convert the start to the unit of the end before comparing.
  return P(v, lfsym::CAFDepositOption9) != 0 ? Range(value, StartAge(v), q) : Range(value, StartYears(v), q - a);
}
bool Offset(const V& v) { return P(v, lfsym::CAFDepositEveryYear) != 0 && P(v, lfsym::ProposalField16265) != 1; }
int TestOffset(V& v, DContext& c, int) {
  if (!Offset(v)) return 0;
  const int value = c.PeekInt();
  // As an age the limit takes off only the rating, in years the whole engine age. With a base age
  // of 40, a rating of 3 and an engine age of 43, the ranges are 41 to 96 and 1 to 56, which end
  // at the same point.
  if (P(v, lfsym::ReportOption1) != 0) return Range(value, BaseAge(v) + 1, 99 - Rated(v));
  return Range(value, 1, 99 - Engine(v));
}
int TestDividendYears(V& v, DContext& c, int) {
  const int years = c.PeekInt();
  if (years == 100) return 0;
  return Range(years, 1, 100 - Engine(v));
}
int TestCommission(V&, DContext& c, int) { return Range(c.PeekDouble(), 0.0, 999.99); }
// The field holds a fraction and the limits are percentages, so it is scaled first: 1.5 becomes
// 150 and passes, 2.5 becomes 250 and gives -4. TestCommission compares its value unscaled.
int TestPercentOfFee(V&, DContext& c, int) { return Range(c.PeekDouble() * 100.0, 0.0, 200.0); }

std::string CAFRateMessage(V& v, DContext& c, int) {
  const double lo = Control(v, allsym::CurrentInterestRate_1378), hi = Control(v, allsym::CurrentInterestRate_1376);
  const double value = c.PeekDouble();
  // The value is compared as a fraction, like the bounds; only the displayed figures are
  // multiplied, so 0.05 shows as 5. A rate within the bounds gets no text.
  if (value >= lo && value <= hi) return std::string();
  return Formatted(v, 18520, {100.0 * lo, 100.0 * hi});
}
std::string DividendRateMessage(V& v, DContext& c, int) {
  const double lo = Control(v, allsym::CurrentInterestRate_1372), hi = Control(v, allsym::CurrentInterestRate_1370);
  const double value = c.PeekDouble();
  if (value >= lo && value <= hi) return std::string();
  return Formatted(v, 17060, {100.0 * lo, 100.0 * hi});
}
std::string GICRateMessage(V& v, DContext&, int) {
  return Formatted(v, 17147, {100.0 * A(v, lfsym::HeadOfficeRate1), 100.0 * A(v, lfsym::HeadOfficeRate3)});
}
std::string DepositYearsMessage(V& v, DContext&, int) { return Formatted(v, 17083, {1, Maturity(v) - Engine(v)}); }
std::string DividendYearsMessage(V& v, DContext& c, int) {
  const int last = 100 - Engine(v), years = c.PeekInt();
  if (years >= 1 && years <= last) return std::string();
  return Formatted(v, 17059, {1, last});
}
std::string DepositEndMessage(V& v, DContext&, int) {
  if (NoDepositEnd(v)) return std::string();
  // This bound takes off Rated, while the test's Bound takes off the engine's age less the base
  // age. The text and the test agree as long as those two are equal, so a change to either calls
  // for a look at the other.
  const int a = BaseAge(v), t = Maturity(v) - Rated(v);
  if (P(v, lfsym::CAFDepositOption7) != 0) return Formatted(v, 18716, {a + 1, t});
  return Formatted(v, 18717, {1, t - a});
}
std::string WithdrawalStartMessage(V& v, DContext&, int) {
  if (!Withdrawals(v)) return std::string();
  // The bounds are built from the same helpers as in TestWithdrawalStart. Here s is the deposit
  // end in years, and adding the base age turns it into an age for the first text.
  const int a = BaseAge(v), t = Bound(v), s = DepositEndYears(v);
  if (P(v, lfsym::CAFDepositOption8) != 0) return Formatted(v, 18718, {s + a, t});
  return Formatted(v, 18719, {s, t - a});
}
std::string WithdrawalEndMessage(V& v, DContext&, int) {
  if (!Withdrawals(v)) return std::string();
  const int a = BaseAge(v), t = Bound(v);
  if (P(v, lfsym::CAFDepositOption9) != 0) return Formatted(v, 18718, {StartAge(v), t});
  return Formatted(v, 18719, {StartYears(v), t - a});
}
std::string OffsetMessage(V& v, DContext& c, int) {
  if (!Offset(v)) return std::string();
  const int value = c.PeekInt();
  // These bounds repeat those of TestOffset and have to change with them; otherwise a refused
  // value could find itself in range here and get an empty text.
  const int lo = P(v, lfsym::ReportOption1) != 0 ? BaseAge(v) + 1 : 1;
  const int hi = P(v, lfsym::ReportOption1) != 0 ? 99 - Rated(v) : 99 - Engine(v);
  if (value >= lo && value <= hi) return std::string();
  return Formatted(v, 17061, {lo, hi});
}
std::string FeeMessage(V& v, DContext&, int s) { return Formatted(v, s == lfsym::CostOfInsuranceMultiplier ? 18615 : 18616, {0, 200}); }
// The commission texts hold whole-number placeholders while their maximum has decimals: the maximum's is written
// with its decimals.
std::string CommissionMessage(V& v, DContext&, int s) {
  std::string text = v.MessageText(s == lfsym::FirstYearCommissionRate ? 18617 : 18618);
  // Only the last placeholder changes, so a text such as "%d to %d" becomes "%d to %1.2f": the
  // minimum stays a whole number and the maximum shows as 999.99. A text without %d is left as it
  // is.
  if (const size_t last = text.rfind("%d"); last != std::string::npos) text.replace(last, 2, "%1.2f");
  return Formatted(v, text, {0, 999.99});
}

}  // namespace

// The symbols here are the same as in AddDepositMessages, so each tested field also has a text. A
// field added to one function belongs in the other as well.
void lfvalid::AddDepositTests(std::unordered_map<int, FieldTestFn>& t) {
  for (int s : {lfsym::ProposalField16174, lfsym::ProposalField16176}) t.emplace(s, TestCAFRate);
  for (int s : {lfsym::ProposalField16284, lfsym::ProposalField16286}) t.emplace(s, TestDividendRate);
  for (int s : {lfsym::ProposalField17142, lfsym::ProposalField17144}) t.emplace(s, TestGICRate);
  for (int s : {lfsym::ProposalField16175, lfsym::ProposalField17143}) t.emplace(s, TestDepositYears);
  t.emplace(lfsym::CAFDepositYears, TestDepositEnd);
  t.emplace(lfsym::CAFDepositOption5, TestWithdrawalStart);
  t.emplace(lfsym::CAFDepositOption6, TestWithdrawalEnd);
  t.emplace(lfsym::ProposalField16269, TestOffset);
  t.emplace(lfsym::ProposalField16287, TestDividendYears);
  for (int s : {lfsym::ProposalField18610, lfsym::FirstYearCommissionRate}) t.emplace(s, TestCommission);
  for (int s : {lfsym::HeadOfficeFactor, lfsym::CostOfInsuranceMultiplier}) t.emplace(s, TestPercentOfFee);
}

void lfvalid::AddDepositMessages(std::unordered_map<int, MessageFn>& t) {
  for (int s : {lfsym::ProposalField16174, lfsym::ProposalField16176}) t.emplace(s, CAFRateMessage);
  for (int s : {lfsym::ProposalField16284, lfsym::ProposalField16286}) t.emplace(s, DividendRateMessage);
  for (int s : {lfsym::ProposalField17142, lfsym::ProposalField17144}) t.emplace(s, GICRateMessage);
  for (int s : {lfsym::ProposalField16175, lfsym::ProposalField17143}) t.emplace(s, DepositYearsMessage);
  t.emplace(lfsym::CAFDepositYears, DepositEndMessage);
  t.emplace(lfsym::CAFDepositOption5, WithdrawalStartMessage);
  t.emplace(lfsym::CAFDepositOption6, WithdrawalEndMessage);
  t.emplace(lfsym::ProposalField16269, OffsetMessage);
  t.emplace(lfsym::ProposalField16287, DividendYearsMessage);
  // Both fields share one function, which picks text 18617 for the first-year rate and 18618 for
  // the other. FeeMessage chooses between its two texts in the same way.
  for (int s : {lfsym::ProposalField18610, lfsym::FirstYearCommissionRate}) t.emplace(s, CommissionMessage);
  for (int s : {lfsym::HeadOfficeFactor, lfsym::CostOfInsuranceMultiplier}) t.emplace(s, FeeMessage);
}
