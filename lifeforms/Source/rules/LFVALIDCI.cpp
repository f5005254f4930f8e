// The value tests and messages of the critical-illness riders: amounts, durations, the Guardona child rider's
// amount and the units of the multiple-children rider.
#include <algorithm>

#include "LFValid.h"

using namespace lfvalid;

namespace {

using V = GLFValidator;

// AmountMessage and ChildAmountMessage print these same constants, so changing a limit here
// changes both the test and its text. kChildMost is the ceiling before ChildMost takes off a base
// sum insured.
constexpr double kLeast = 25000.0, kMost = 2500000.0, kChildLeast = 50000.0, kChildMost = 250000.0;
// Both registration functions walk this list, so an amount added here gets TestAmount and
// AmountMessage together.
constexpr int kAmounts[] = {lfsym::CI10EnhancedAmount, lfsym::CI75EnhancedAmount, lfsym::CriticalIllnessRider17Amount, lfsym::CI100EnhancedAmount, lfsym::CI10Amount, lfsym::CI75Amount, lfsym::CI100Amount, lfsym::CI10WithoutASeriesAmount, lfsym::CI75WithoutASeriesAmount,
                            lfsym::CI100WithoutASeriesAmount, lfsym::CriticalIllnessRider21Amount, lfsym::CI65Amount, lfsym::CriticalIllnessRider13Amount, lfsym::CI65EnhancedAmount, lfsym::JointCriticalIllnessAmount, lfsym::CI100AccessRiderAmount, lfsym::CI100AccessRiderEnhancedAmount};
constexpr int kDurations[] = {lfsym::CI10EnhancedDuration, lfsym::CI10Duration, lfsym::CI10WithoutASeriesDuration, lfsym::CriticalIllnessRider21Duration, lfsym::CriticalIllnessRider13Duration};

std::string Formatted(V& v, int id, std::initializer_list<pln::FormatArg> args) {
  return V::Format(v.MessageText(id), args);
}

// The limits themselves pass: 25,000 gives 0, 24,999 gives -3 and 2,500,001 gives -4. Head office
// is exempt from both limits.
int TestAmount(V& v, DContext& c, int) {
  if (HeadOffice(v)) return 0;
  const double amount = c.PeekDouble();
  return amount > kMost ? -4 : amount < kLeast ? -3 : 0;
}
// A participant aged 40 may take 35 years. From age 75 the result is 0 or less, and TestDuration
// then refuses every value.
int LastDuration(V& v) { return 75 - PartAge(v); }
int TestDuration(V& v, DContext& c, int) {
  const int years = c.PeekInt();
  return years > LastDuration(v) ? -4 : years < 1 ? -3 : 0;
}
// The most of the child rider: what a base insured's base sum insured leaves of 250,000, but under line 17.
double ChildMost(V& v) {
  // A base sum insured of 100,000 leaves 150,000 for the child. Above 200,000 less than
  // kChildLeast is left, so no amount can pass.
  return P(v, lfsym::BaseInsured) != 0 && P(v, lfsym::ProductLine) != 17 ? kChildMost - A(v, lfsym::BasicSumInsured) : kChildMost;
}
// Without the rider the amount is not looked at. The upper limit comes first, so when little is
// left an amount over it gives -4 even if it is also under 50,000.
int TestChildAmount(V& v, DContext& c, int) {
  if (P(v, lfsym::GuardonaCriticalIllnessChildRider) == 0) return 0;
  const double amount = c.PeekDouble();
  return amount > ChildMost(v) ? -4 : amount < kChildLeast ? -3 : 0;
}
// Without a document or its LF the limit is 0, and TestUnits then refuses any count. Otherwise the
// document's own limit applies, up to 20.
int MostUnits(V& v) {
  GLFDocument* doc = Doc(v);
  const int units = doc && doc->GetLF() ? doc->GetMaxChildUnits(doc->GetLF()->GetIndiv()) : 0;
  return std::min(units, 20);
}
int TestUnits(V& v, DContext& c, int) {
  if (P(v, lfsym::MultipleChildrenCriticalIllnessRider) == 0) return 0;
  const int units = c.PeekInt();
  return units > MostUnits(v) ? -4 : units < 1 ? -3 : 0;
}

std::string AmountMessage(V& v, DContext&, int) { return Formatted(v, 49704, {kLeast, kMost}); }
std::string DurationMessage(V& v, DContext&, int s) {
  GLFDocument* doc = Doc(v);
  const int toMaturity = doc ? doc->PlanMaturityAge() - doc->nBaseInsuredAge() : 0;
  int last = LastDuration(v);
  // With a participant aged 40, a maturity age of 85 and a base insured aged 55, this group gets
  // min(35, 30) = 30. The next group starts again from 100 and gets min(60, 30) = 30, while other
  // durations keep 35.
  if (In(s, {lfsym::CI75EnhancedDuration, lfsym::CriticalIllnessRider17Duration, lfsym::CI75Duration, lfsym::CI75WithoutASeriesDuration})) last = std::min(last, toMaturity);
  if (In(s, {lfsym::CI100EnhancedDuration, lfsym::CI100Duration, lfsym::CI100WithoutASeriesDuration})) last = std::min(100 - PartAge(v), toMaturity);
  return Formatted(v, 17083, {1, last});
}
std::string ChildAmountMessage(V& v, DContext&, int) {
  if (P(v, lfsym::GuardonaCriticalIllnessChildRider) == 0) return std::string();
  return Formatted(v, 50724, {kChildLeast, ChildMost(v)});
}
std::string UnitsMessage(V& v, DContext&, int) { return Formatted(v, 50725, {1, MostUnits(v)}); }

}  // namespace

void lfvalid::AddCriticalIllnessTests(std::unordered_map<int, FieldTestFn>& t) {
  for (int s : kAmounts) t.emplace(s, TestAmount);
  for (int s : kDurations) t.emplace(s, TestDuration);
  t.emplace(lfsym::ChildCIAmount, TestChildAmount);
  t.emplace(lfsym::MultipleChildrenUnits, TestUnits);
}

void lfvalid::AddCriticalIllnessMessages(std::unordered_map<int, MessageFn>& t) {
  for (int s : kAmounts) t.emplace(s, AmountMessage);
  for (int s : kDurations) t.emplace(s, DurationMessage);
  // These seven durations get a text but no test from AddCriticalIllnessTests. They are also the
  // ones DurationMessage limits by the plan's maturity.
  for (int s : {lfsym::CI75EnhancedDuration, lfsym::CriticalIllnessRider17Duration, lfsym::CI75Duration, lfsym::CI75WithoutASeriesDuration, lfsym::CI100EnhancedDuration, lfsym::CI100Duration, lfsym::CI100WithoutASeriesDuration}) t.emplace(s, DurationMessage);
  t.emplace(lfsym::ChildCIAmount, ChildAmountMessage);
  t.emplace(lfsym::MultipleChildrenUnits, UnitsMessage);
}
