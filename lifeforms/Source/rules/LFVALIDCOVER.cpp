// The value tests and messages of the base coverage and of the riders that are not critical illness: plan, base
// sum insured, accidental death and guaranteed insurability benefits, child rider units and kind, the term riders
// with their durations. A message states the bounds its test applies.
#include "sharedforms/CProductValidation.h"
#include "win32.h"
#include "LFValid.h"

using namespace lfvalid;

namespace {

using V = GLFValidator;

// While tested is false, lo and hi mean nothing and Compare accepts any value. A function that
// returns real bounds must therefore set it to true.
struct Bounds {
  double lo = 0.0, hi = 0.0;
  bool tested = false;
};

int PartId(const V& v) { return static_cast<int>(L(v, lfsym::ParticipantBeingEdited)); }
std::string Text(V& v, int id) { return v.MessageText(id); }
std::string Formatted(V& v, int id, std::initializer_list<pln::FormatArg> args) { return V::Format(Text(v, id), args); }
// Both bounds are inclusive. The upper one is checked first, so if lo ever exceeds hi, a value
// between them gives -4.
int Compare(double value, const Bounds& b) {
  if (!b.tested) return 0;
  if (value > b.hi) return -4;
  if (value < b.lo) return -3;
  return 0;
}

// ---- Plan

bool PlanRefusedWithCAF(const V& v) { return P(v, lfsym::Plan) == 110 && P(v, lfsym::CAFDepositChosen) != 0; }
// Without a document there are no ratings to ask about, and the plan is not refused on this
// ground.
bool PlanRefusedWithPercent(const V& v) {
  return P(v, lfsym::Plan) == 110 && Doc(v) && Doc(v)->AnyPercentRatingOnBaseCov();
}

int TestPlan(V& v, DContext&, int) {
  // These refusals concern a combination of choices, not an age, hence -1 instead of -3 or -4.
  // They come before the whole life check and so hold for every kind of plan.
  if (PlanRefusedWithCAF(v) || PlanRefusedWithPercent(v)) return -1;
  if (!WholeLife(v)) return 0;
  int low = 0, high = 0;
  CProductValidation::getMinMax(P(v, lfsym::Plan), P(v, lfsym::ProvinceOfResidence), low, high);
  GLFDocument* doc = Doc(v);
  int age = doc ? doc->InsAge() : 0;
  // With insured children in a profile, the age is set to 0 under a lower bound of 18, so the test
  // answers -3 whenever high is 0 or more. PlanMessage states the same 18 for this case, unless
  // the coverage kind is 21.
  if (Profile(v) && doc && doc->getNbrChildInsured() > 0) {
    low = 18;
    age = 0;
  }
  if (age > high) return -4;
  if (age < low) return -3;
  return 0;
}

std::string PlanMessage(V& v, DContext&, int) {
  std::string text;
  // The three checks run in turn and the last one that holds wins: plan 110 with both a CAF
  // deposit and a percent rating gets text 18723, not 18724. The result is returned only for a
  // plan that is not whole life.
  if (PlanRefusedWithCAF(v)) text = Text(v, 18724);
  if (P(v, lfsym::Plan) == 104 && Doc(v) && Doc(v)->AnyRatedAge()) text = Text(v, 17136);
  if (PlanRefusedWithPercent(v)) text = Text(v, 18723);
  if (!WholeLife(v)) return text;
  int low = 0, high = 0;
  CProductValidation::getMinMax(P(v, lfsym::Plan), P(v, lfsym::ProvinceOfResidence), low, high);
  // Coverage kind 21 is looked at before the profile, so its text shows the product's own lower
  // age even when children are insured.
  if (P(v, lfsym::CoverageKind) == 21) return Formatted(v, 17069, {low, high});
  if (Profile(v) && Doc(v) && Doc(v)->getNbrChildInsured() > 0) return Formatted(v, 17069, {18, high});
  return Text(v, 17113);
}

// ---- Base sum insured

Bounds SumInsured(V& v) {
  GLFDocument* doc = Doc(v);
  Bounds b;
  // Without a document the bounds stay untested, so TestSumInsured accepts any amount and
  // SumInsuredMessage returns an empty text.
  if (!doc) return b;
  const int plan = P(v, lfsym::Plan), line = P(v, lfsym::ProductLine);
  if (line == 6) {
    if (plan == 125) {
      // Plan 125 takes its bounds from product 105, so a change to the limits of 105 also moves
      // those of 125.
      CProductValidation::getMinMaxAmount(105, b.lo, b.hi);
      b.tested = true;
    } else if (plan == 106 || plan == 107) {
      b = {doc->SIMinAmount(plan), 5000000.0, true};
    }
    return b;
  }
  if (HeadOffice(v)) return b;
  double cap = 0.0;
  if (line == 14)
    cap = 200000.0;
  else if (line == 16)
    cap = plan == 115 ? 250000.0 : 2500000.0;
  else
    cap = doc->SIMaxAmount(plan);
  return {doc->SIMinAmount(plan), cap, true};
}

int TestSumInsured(V& v, DContext& c, int) {
  const Bounds b = SumInsured(v);
  const double value = c.PeekDouble();
  // Under product line 6 the plans 125, 106 and 107 test their amounts; for 125 an amount above the product's
  // maximum is refused before its minimum, as for the others.
  return Compare(value, b);
}

std::string SumInsuredMessage(V& v, DContext& c, int) {
  const Bounds b = SumInsured(v);
  if (!b.tested) return std::string();
  const double value = c.PeekDouble();
  std::string text;
  // The upper check comes second and overwrites the first, so the text agrees with Compare, which
  // also puts the maximum first. A value within the bounds leaves the text empty.
  if (value < b.lo) text = Formatted(v, 17057, {b.lo});
  if (value > b.hi) text = Formatted(v, 17058, {b.hi});
  return text;
}

// ---- Benefits and riders

Bounds AccidentalDeath(V& v) {
  GLFDocument* doc = Doc(v);
  // The maximum depends on the date of birth. Without a document it is 0, so every positive amount
  // gives -4 and an amount of 0 gives -3.
  return {10000.0, doc ? doc->RiderMaxAmount(GLFDocument::kAccidentalDeath, J(v, lfsym::DateOfBirth)) : 0.0, true};
}
Bounds GuaranteedInsurability(V& v) {
  GLFDocument* doc = Doc(v);
  return {10000.0, doc ? doc->RiderMaxAmount(GLFDocument::kGuaranteedInsurability, 0) : 0.0, true};
}
Bounds LevelTerm(V&) { return {10000.0, 10000000.0, true}; }
// The product is 108 or 109, chosen by Term20. TestTermAmount and TermAmountMessage must make the
// same choice, or the text would state another product's bounds.
Bounds TermAmount(V& v, int product) {
  GLFDocument* doc = Doc(v);
  return {doc ? doc->SIMinAmount(product) : 0.0, doc ? doc->SIMaxAmount(product) : 0.0, true};
}
bool Term20(int s) { return s == lfsym::Term20Amount || s == lfsym::Joint20YearTermAmountShown; }

int TestAccidentalDeath(V& v, DContext& c, int) { return Compare(c.PeekDouble(), AccidentalDeath(v)); }
int TestGuaranteedInsurability(V& v, DContext& c, int) { return Compare(c.PeekDouble(), GuaranteedInsurability(v)); }
// The limits are counted in units, while ChildUnitsMessage states amounts at 1,000 a unit: 2 units
// are 2,000 and 20 units are 20,000.
int TestChildUnits(V&, DContext& c, int) {
  const int units = c.PeekInt();
  return units > 20 ? -4 : units < 2 ? -3 : 0;
}
int TestTermAmount(V& v, DContext& c, int s) {
  if (HeadOffice(v)) return 0;
  return Compare(c.PeekDouble(), TermAmount(v, Term20(s) ? 108 : 109));
}
int TestLevelTerm(V& v, DContext& c, int) { return HeadOffice(v) ? 0 : Compare(c.PeekDouble(), LevelTerm(v)); }

// The longest duration of a term rider: to age 85, at least 1 year.
int LastDuration(V& v, int s) {
  // A joint rider runs by the older age: a participant aged 40 with an older age of 52 gets 85 -
  // 52 = 33 years. From age 85 the result is 0 or negative, which TestDuration allows for.
  int age = PartAge(v);
  if (s == lfsym::Joint10YearTermDuration) age = std::max(age, P(v, lfsym::Joint10YearTermOlderAge));
  if (s == lfsym::Joint20YearTermDuration) age = std::max(age, P(v, lfsym::Joint20YearTermOlderAge));
  return 85 - age;
}
// Any symbol not named here falls through to the joint 20-year rider, so a new duration needs its
// own line before it is registered with TestDuration.
int FlagOf(int s) {
  if (s == lfsym::Term20Duration) return lfsym::Term20;
  if (s == lfsym::Term10Duration) return lfsym::Term10;
  if (s == lfsym::Joint10YearTermDuration) return lfsym::Joint10YearTermRider;
  return lfsym::Joint20YearTermRider;
}
int TestDuration(V& v, DContext& c, int s) {
  if (P(v, FlagOf(s)) == 0) return 0;
  // When the longest duration is under 1, the lower bound drops to it and the range shrinks to one
  // value: at age 85 only 0 passes. A duration of 100 is accepted at any age. A refusal is -1 on
  // either side.
  const int last = LastDuration(v, s), lo = last < 1 ? last : 1, years = c.PeekInt();
  return (years >= lo && years <= last) || years == 100 ? 0 : -1;
}

// The kind of the child riders: a participant with several of them converts them all, and is told so.
int TestChildKind(V& v, DContext&, int) {
  GLFDocument* doc = Doc(v);
  // Both values are read before the store at the end replaces the kept one, since the comparison
  // needs the earlier choice. The test always returns 0; its work is the notice and the store.
  const int chosen = P(v, lfsym::ChildRiderOption), kept = P(v, lfsym::ChildRiderOptionKept);
  if (doc && doc->CountRiders(GLFDocument::kChildRider, PartId(v)) > 1 && kept != chosen) {
    // The notice names the kept kind: kept 1 with 2 now chosen shows text 17150. If the kept value
    // is neither 1 nor 2, the change is stored without a notice. The box holds up the test until
    // the user closes it.
    if (kept == 2 || kept == 1)
      MessageBoxA(nullptr, Text(v, kept == 2 ? 17149 : 17150).c_str(), Text(v, 17053).c_str(), MB_OK);
  }
  if (doc) doc->PokeInt(lfsym::ChildRiderOptionKept, chosen);
  return 0;
}

std::string AccidentalDeathMessage(V& v, DContext&, int) {
  const Bounds b = AccidentalDeath(v);
  return Formatted(v, 17078, {b.lo, b.hi});
}
std::string GuaranteedInsurabilityMessage(V& v, DContext&, int) {
  const Bounds b = GuaranteedInsurability(v);
  return Formatted(v, 17079, {b.lo, b.hi});
}
std::string LevelTermMessage(V& v, DContext&, int) {
  const Bounds b = LevelTerm(v);
  return Formatted(v, 17073, {b.lo, b.hi});
}
std::string TermAmountMessage(V& v, DContext&, int s) {
  const Bounds b = TermAmount(v, Term20(s) ? 108 : 109);
  return Formatted(v, Term20(s) ? 17071 : 17072, {b.lo, b.hi});
}
std::string ChildUnitsMessage(V& v, DContext&, int) {
  return P(v, lfsym::ChildRiderUnits) < 2 ? Formatted(v, 17076, {2000.0}) : Formatted(v, 17077, {20000.0});
}
std::string DurationMessage(V& v, DContext&, int s) {
  // Asking for this text can change the document. With a longest duration of 33, a joint rider's
  // stored 40 becomes 33, while a stored 20 stays as it is.
  const int last = LastDuration(v, s);
  const bool tenYear = s == lfsym::Term10Duration || s == lfsym::Joint10YearTermDuration;
  // A joint rider's stored duration is lowered to its longest one as the message is built.
  if ((s == lfsym::Joint10YearTermDuration || s == lfsym::Joint20YearTermDuration) && Doc(v) && Doc(v)->PeekInt(s) > last) Doc(v)->PokeInt(s, last);
  return Formatted(v, tenYear ? 17081 : 17080, {1, last});
}

}  // namespace

// emplace keeps an entry that is already there, so for a symbol registered twice in the same table
// the first registration wins.
void lfvalid::AddCoverageTests(std::unordered_map<int, FieldTestFn>& t) {
  t.emplace(lfsym::Plan, TestPlan);
  t.emplace(lfsym::BasicSumInsured, TestSumInsured);
  t.emplace(lfsym::AccidentalDeathAmount, TestAccidentalDeath);
  t.emplace(lfsym::GuaranteedInsurabilityAmount, TestGuaranteedInsurability);
  t.emplace(lfsym::ChildRiderUnits, TestChildUnits);
  // The two participant fields share one test, which never refuses, so AddCoverageMessages has no
  // text for them.
  t.emplace(lfsym::ParticipantField16121, TestChildKind);
  t.emplace(lfsym::ParticipantField16122, TestChildKind);
  for (int s : {lfsym::Term20Amount, lfsym::Joint20YearTermAmountShown, lfsym::Term10Amount, lfsym::Joint10YearTermAmountShown}) t.emplace(s, TestTermAmount);
  t.emplace(lfsym::LevelTermTo65Amount, TestLevelTerm);
  for (int s : {lfsym::Term20Duration, lfsym::Term10Duration, lfsym::Joint10YearTermDuration, lfsym::Joint20YearTermDuration}) t.emplace(s, TestDuration);
}

void lfvalid::AddCoverageMessages(std::unordered_map<int, MessageFn>& t) {
  t.emplace(lfsym::Plan, PlanMessage);
  t.emplace(lfsym::BasicSumInsured, SumInsuredMessage);
  t.emplace(lfsym::AccidentalDeathAmount, AccidentalDeathMessage);
  t.emplace(lfsym::GuaranteedInsurabilityAmount, GuaranteedInsurabilityMessage);
  t.emplace(lfsym::ChildRiderUnits, ChildUnitsMessage);
  for (int s : {lfsym::Term20Amount, lfsym::Joint20YearTermAmountShown, lfsym::Term10Amount, lfsym::Joint10YearTermAmountShown}) t.emplace(s, TermAmountMessage);
  t.emplace(lfsym::LevelTermTo65Amount, LevelTermMessage);
  for (int s : {lfsym::Term20Duration, lfsym::Term10Duration, lfsym::Joint10YearTermDuration, lfsym::Joint20YearTermDuration}) t.emplace(s, DurationMessage);
}
