// The value tests and messages of a rating: flat extras, percentage extras, the rated-age adjustment and the two
// rating durations, whose longest value depends on the coverage rated. A message states the bound its test applies.
#include <algorithm>

#include "LFValid.h"
#include "sharedforms/CProductValidation.h"

using namespace lfvalid;

namespace {

using V = GLFValidator;

std::string Formatted(V& v, int id, std::initializer_list<pln::FormatArg> args) {
  return V::Format(v.MessageText(id), args);
}

// The longest rating duration of the coverage rated: none when the coverage has none, and whether 100 (to
// maturity) is taken; the message's text id.
struct Cap {
  // While this is false, TestDuration accepts any value and DurationMessage returns an empty text,
  // so hi is not read.
  bool tested = false;
  int hi = 0;
  // Lets exactly 100 pass even when it lies above hi.
  bool to100 = false;
  int text = 17083;
};

int Age(const V& v) { return PartAge(v); }
int Engine(const V& v) { return Doc(v) ? Doc(v)->InsAgeForCalcEngine() : 0; }
int Maturity(const V& v) { return Doc(v) ? Doc(v)->PlanMaturityAge() : 0; }
// The maturity span: the plan's maturity age less the base insured's age.
int Span(const V& v) { return Doc(v) ? Doc(v)->PlanMaturityAge() - Doc(v)->nBaseInsuredAge() : 0; }
// Gives 100 no special meaning: it passes only if hi itself reaches 100.
Cap Upto(int hi) { return {true, hi, false, 17083}; }

// A term rider's duration: 100 takes 100 or its own span, else the rider's duration is the bound.
Cap TermCap(const V& v, int duration, int span, int textTo100) {
  // With a rider duration of 100 at age 40, coverage 107 has a span of 85 - 40 = 45, so 45 and 100
  // pass and 46 does not. With a rider duration of 20 the bound is 20, and 100 is refused.
  if (P(v, duration) == 100) return {true, span, true, textTo100};
  return Upto(P(v, duration));
}

// Shared by the temporary and the percentage durations. Each coverage has its own end age, and a
// code not listed here has no bound.
Cap CoverageCap(V& v, long c) {
  const int a = Age(v);
  switch (c) {
    case 107: return TermCap(v, lfsym::Term20Duration, 85 - a, 18709);
    case 108: return TermCap(v, lfsym::Term10Duration, 85 - a, 18708);
    case 151: return TermCap(v, lfsym::Joint10YearTermDuration, 64 - a, 17081);
    case 152: return TermCap(v, lfsym::Joint20YearTermDuration, 65 - a, 17080);
    default: return Cap{};
  }
}

// The bound follows the coverage selected for rating. Where several limits apply, the smallest
// wins.
Cap TemporaryCap(V& v) {
  const long c = L(v, lfsym::CoverageSelectedForRating);
  const int a = Age(v), span = Span(v);
  switch (c) {
    // Plan 106 has a fixed bound of 20; other plans run to maturity, counted from the engine's
    // insurance age and not from the participant's.
    case 101: return Upto(P(v, lfsym::Plan) == 106 ? 20 : Maturity(v) - Engine(v));
    case 107: case 108: case 151: case 152: return CoverageCap(v, c);
    // Takes 100 without looking at a stored rider duration, unlike the coverages that go through
    // TermCap.
    case 109: return {true, 65 - a, true, 18708};
    // For example, a rider duration of 10 at age 68 with a maturity span of 30 gives min(10, 7,
    // 30) = 7.
    case 112: return Upto(std::min({P(v, lfsym::CI10EnhancedDuration), 75 - a, span}));
    case 121: return Upto(std::min({P(v, lfsym::CI10Duration), 75 - a, span}));
    case 127: return Upto(std::min({P(v, lfsym::CI10WithoutASeriesDuration), 75 - a, span}));
    case 113: case 114: case 122: case 128: return Upto(std::min(75 - a, span));
    case 115: case 123: case 129: case 144: case 145: return Upto(std::min(100 - a, span));
    case 138: case 139: return Upto(std::min(65 - a, span));
    // The joint coverages count to 65 from the joint age, not from the age of the participant
    // being edited.
    case 148: case 149: return Upto(std::min(65 - P(v, lfsym::JointCriticalIllnessAge), span));
    default: return Cap{};
  }
}

// For coverage 101 the plan decides the bound. Any other coverage goes to CoverageCap, where only
// the term riders have one.
Cap PercentageCap(V& v) {
  const long c = L(v, lfsym::CoverageSelectedForRating);
  const int a = Age(v), span = Span(v);
  if (c == 101) {
    switch (P(v, lfsym::Plan)) {
      case 108: case 109: return Upto(85 - Engine(v));
      case 111: case 112: return Upto(std::min(75 - a, span));
      case 114: return Upto(std::min(100 - a, span));
      default: {
        GLFDocument* doc = Doc(v);
        DRec* part = doc && doc->GetLF() ? doc->GetLF()->GetIndiv() : nullptr;
        // Plans not listed above are bounded only if the individual has one of the two joint
        // riders. Without a record, or with neither rider, any duration passes.
        if (!part || (part->PeekInt(lfsym::JointCI65) == 0 && part->PeekInt(lfsym::JointCI65Enhanced) == 0)) return Cap{};
        return Upto(65 - doc->PeekInt(lfsym::JointCriticalIllnessAge));
      }
    }
  }
  return CoverageCap(v, c);
}

// The upper bound is tested first, so a bound that has fallen below 1 yields -4: with hi at -2, a
// duration of 0 is too high, not too low.
int TestDuration(const Cap& cap, int years) {
  if (!cap.tested || (cap.to100 && years == 100)) return 0;
  return years > cap.hi ? -4 : years < 1 ? -3 : 0;
}
std::string DurationMessage(V& v, const Cap& cap, bool base) {
  if (!cap.tested) return std::string();
  // For coverage 101 of the temporary duration a negative bound is shown as 0; elsewhere the
  // computed figure is shown as it is.
  return Formatted(v, cap.text, {1, base ? std::max(cap.hi, 0) : cap.hi});
}

// The oldest age the rated-age adjustment may reach, by plan.
int RatedMost(V& v) {
  // The result is an age, not a number of years; callers subtract the participant's age to get the
  // longest adjustment.
  const int plan = P(v, lfsym::Plan);
  switch (plan) {
    case 106: return 65;
    case 107: return 44;
    case 108: case 109: return 85;
    case 110: return 55;
    case 114: return Maturity(v);
    default: break;
  }
  if (plan >= 125 && plan <= 132) {
    int low = 0, high = 0;
    // Coverage kind 21 is looked up under its own plan, any other kind under 125, and only the
    // upper age is used.
    CProductValidation::getMinMax(P(v, lfsym::CoverageKind) == 21 ? plan : 125, P(v, lfsym::ProvinceOfResidence), low, high);
    return high;
  }
  return 75;
}

// A flat extra must be above zero; there is no upper bound.
int TestFlatExtra(V&, DContext& c, int) { return c.PeekDouble() <= 0.0 ? -5 : 0; }
int TestPercent(V&, DContext& c, int) {
  const double value = c.PeekDouble();
  // Both ends are accepted: 0.01 and 10.0 pass.
  return value > 10.0 ? -4 : value < 0.01 ? -3 : 0;
}
// For plan 107 the limit is 44, so at age 40 an adjustment of 4 passes and 5 gives -4.
int TestRatedAge(V& v, DContext& c, int) {
  const int years = c.PeekInt();
  return years > RatedMost(v) - Age(v) ? -4 : years < 1 ? -3 : 0;
}
int TestTemporaryDuration(V& v, DContext& c, int) { return TestDuration(TemporaryCap(v), c.PeekInt()); }
int TestPercentageDuration(V& v, DContext& c, int) { return TestDuration(PercentageCap(v), c.PeekInt()); }

std::string PermanentMessage(V& v, DContext&, int) { return v.MessageText(17074); }
std::string TemporaryMessage(V& v, DContext&, int) { return v.MessageText(17075); }
std::string PercentMessage(V& v, DContext&, int) { return v.MessageText(17085); }
std::string RatedAgeMessage(V& v, DContext& c, int) {
  const int most = RatedMost(v) - Age(v), years = c.PeekInt();
  // A value in range has nothing to report here, and the empty text leads to the base message.
  if (years >= 1 && years <= most) return std::string();
  // Keeps the lower figure from exceeding the upper: plan 107 at age 50 leaves -6, and the message
  // shows -6 twice instead of 1 to -6.
  return Formatted(v, 17082, {most < 1 ? most : 1, most});
}
std::string TemporaryDurationMessage(V& v, DContext&, int) {
  return DurationMessage(v, TemporaryCap(v), L(v, lfsym::CoverageSelectedForRating) == 101);
}
std::string PercentageDurationMessage(V& v, DContext&, int) { return DurationMessage(v, PercentageCap(v), false); }

}  // namespace

// Each symbol added here has its counterpart in AddRatingMessages. A test without one would fall
// back to the base message.
void lfvalid::AddRatingTests(std::unordered_map<int, FieldTestFn>& t) {
  t.emplace(lfsym::PermanentFlatExtraPer1000, TestFlatExtra);
  t.emplace(lfsym::TemporaryFlatExtraPer1000, TestFlatExtra);
  t.emplace(lfsym::RatingField16149, TestPercent);
  t.emplace(lfsym::PercentageRating2Value, TestPercent);
  t.emplace(lfsym::RatedAgeAdjustmentInYears, TestRatedAge);
  t.emplace(lfsym::TemporaryFlatExtraDuration, TestTemporaryDuration);
  t.emplace(lfsym::PercentageRating2Duration, TestPercentageDuration);
}

void lfvalid::AddRatingMessages(std::unordered_map<int, MessageFn>& t) {
  t.emplace(lfsym::PermanentFlatExtraPer1000, PermanentMessage);
  t.emplace(lfsym::TemporaryFlatExtraPer1000, TemporaryMessage);
  t.emplace(lfsym::RatingField16149, PercentMessage);
  t.emplace(lfsym::PercentageRating2Value, PercentMessage);
  t.emplace(lfsym::RatedAgeAdjustmentInYears, RatedAgeMessage);
  t.emplace(lfsym::TemporaryFlatExtraDuration, TemporaryDurationMessage);
  t.emplace(lfsym::PercentageRating2Duration, PercentageDurationMessage);
}
