// The guaranteed age and guaranteed period rules: the hard and soft ranges of each guarantee slot, from the
// mortality table's end age, the registered-plan limits of product type 8, the prescribed end age and the
// single-life-over-85 rule.
#include <algorithm>
#include <climits>

#include "ANDOCUM.h"
#include "ANRuleHelpers.h"
#include "Dates.h"
#include "GANRuleSet.h"
#include "allsym.h"
#include "ansym.h"

using namespace anrules;

namespace {

using Period = GANRuleFcts::Period;
// Stands for "no mortality cap". As the largest int it drops out of every std::min, and a value
// can never exceed it. Test against it rather than computing with it, because adding to it would
// overflow.
constexpr int kNoCap = INT_MAX;

// Tells the later slots by their field id. Product type 11 is checked only on a slot that is not
// one of these.
bool LaterSlot(int yearsField) { return yearsField == ansym::GuarPeriodYears2 || yearsField == ansym::GuarPeriodYears3 || yearsField == ansym::GuarPeriodYears4; }

}  // namespace

// A rated birth date replaces the real one when it is set. The joint life counts only for types 2
// and 5 and only when its real birth date is set, so a joint rated date alone is ignored. The
// smaller Julian number is the older life. The result may be no date, so callers have to allow for
// that.
long GANRuleFcts::OlderRatedBirthDate() const {
  const long rated = PeekJulian(ansym::PrimeRatedBirthDate);
  const long prime = IsDate(rated) ? rated : static_cast<long>(PeekJulian(ansym::PrimeBirthDate));
  const int type = PeekInt(ansym::AnnuityType);
  const long joint = PeekJulian(ansym::JointBirthDate);
  if ((type == 2 || type == 5) && IsDate(joint)) {
    const long jointRated = PeekJulian(ansym::JointRatedBirthDate);
    const long j = IsDate(jointRated) ? jointRated : joint;
    return IsDate(prime) ? std::min(prime, j) : j;
  }
  return prime;
}

// The parameters are the slot's switch, the guaranteed age, and the kind that picks the life the
// age is counted on. Two ranges are built: outside hardMin..limit is a RuleError, while inside it
// a miss of the softer min..max goes to Fail(). The message shows min and max, so some branches
// reset these to the hard values before it is formatted.
EnRuleStatus GANRuleFcts::GuaranteedAgeRange(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kGuaranteedAgeRange);
  const int product = PeekInt(ansym::ProductType);
  if (product == 11 || !PeekInt(At(p, 0))) return RuleNotApplicable;
  const int g = PeekInt(At(p, 1)), kind = PeekInt(At(p, 2));
  if (g == 0 && kind == 1) return RuleNotApplicable;
  const long base = AgeOfDate(kind), commencement = PeekJulian(ansym::AnnuityCommDate);
  int age = 0, months = 0;
  if (!GANDocument::CalcAge(base, commencement, &age, &months)) return RuleNotApplicable;
  const int type = PeekInt(ansym::AnnuityType);
  int hardMin = GANDocument::CalcAgeHigh(base, commencement);
  // Negative results fold to -1, so the extra year of type 3 brings the minimum to 0.
  if (hardMin < 0) hardMin = -1;
  if (type == 3) ++hardMin;
  int min = hardMin;
  int mortMax = kNoCap;
  if (IsDate(PeekJulian(ansym::PrimeBirthDate))) {
    int a = 0, m = 0;
    // Turns the table's end age, which applies to the older life, into an age of the base life.
    // With an end age of 115, and the older life 70 years and 3 months old when the base life is
    // 65, the cap is 115 - 70 + 65 - 1 = 109. The started year is taken off so that the table is
    // not overrun.
    if (GANDocument::CalcAttainedAge(min, base, OlderRatedBirthDate(), commencement, a, m))
      mortMax = UnisexMaximum() - a + min - (m > 0 ? 1 : 0);
  }
  const bool headOffice = IsHeadOffice();
  const bool single85 = m_pAN->SingleOlderThan85(PeekJulian(ansym::PrimeBirthDate));
  // Asks five more years of a single life over 85, but not beyond max. With hardMin 86 and max 90,
  // 86 + 5 = 91 is brought back to 90. The pull-back is skipped when max is below hardMin or
  // equals the current age.
  auto raiseForOld = [&](int max) {
    if (!single85) return;
    min += 5;
    if (min > max && max >= hardMin && max != age) min = max;
  };
  int max = 100, limit = 0;
  bool upper = false;  // the soft range has an upper bound too
  if (product == 8) {
    const int source = PeekInt(ansym::Source);
    if (In(source, {1, 2, 3, 4, 5, 6, 9}) && type == 3) {
      if ((source == 1 || source == 6) && !headOffice) return RuleNotApplicable;
    } else if (In(source, {1, 2, 3, 4, 5, 6, 9})) {
      long ref = PeekJulian(ansym::PrimeBirthDate);
      const long other = kind == 2 ? static_cast<long>(PeekJulian(ansym::SpouseBirthDate)) : static_cast<long>(PeekJulian(ansym::JointBirthDate));
      // The later birth date is the younger life, whose age sets the limit.
      if (IsDate(other) && (!IsDate(ref) || other > ref)) ref = other;
      int r = 0, rm = 0;
      if (!GANDocument::CalcAge(ref, commencement, &r, &rm)) return RuleNotApplicable;
      // Expresses the younger life's age 90 as an age of the base life: at 64 and 70 years, 90 -
      // 64 + 70 = 96.
      max = 90 - r + age;
      raiseForOld(max);
    } else if (source == 7 && type != 3) {
      if (!IsDate(base) || !IsDate(commencement) || base > commencement) return RuleNotApplicable;
      // Counts calendar years, not completed ages, and gives one more year to a December birth.
      // Born in December 1950 and commencing in 2020, the maximum is 70 + 14 + 1 = 85.
      max = GetYearFromJulian(commencement) - GetYearFromJulian(base) + 14 + (GetMonthNumFromJulian(base) == 12 ? 1 : 0);
      max = std::min(max, 110);
    } else if (source == 8) {
      max = age + 15;
    } else if (source != 7) {
      if (single85) min += 5;
    }
    max = std::min(max, mortMax);
    // At head office a value outside the hard range is reported with the hard minimum, not the
    // raised one.
    if (headOffice && (g < hardMin || g > max)) min = hardMin;
    // For product type 8 the maximum is itself the hard limit, which is why upper stays false
    // here.
    limit = max;
  } else if (product == 9 || product == 10) {
    int end = PeekInt(ansym::Prescribed) ? 91 : 100;
    const bool joint = type == 2 || type == 5;
    // The joint life takes part only for types 2 and 5, and the spouse only for kind 2; otherwise
    // NoDate is passed in their place.
    const long younger = m_pAN->Younger(PeekJulian(ansym::PrimeBirthDate), joint ? static_cast<long>(PeekJulian(ansym::JointBirthDate)) : TJulian::NoDate,
                                        kind == 2 ? static_cast<long>(PeekJulian(ansym::SpouseBirthDate)) : TJulian::NoDate);
    int a = 0, m = 0;
    // Same conversion as for the mortality cap, but on the younger life. Prescribed, with that
    // life 61 years and 2 months old when the base life is 65: 91 - 61 + 65 - 1 = 94.
    if (GANDocument::CalcAttainedAge(min, base, younger, commencement, a, m)) end = end - a + min - (m > 0 ? 1 : 0);
    max = std::min(end, age + 40);
    raiseForOld(max);
    max = std::min(max, mortMax);
    if (headOffice && (g < hardMin || g > mortMax)) {
      min = hardMin;
      if (mortMax != kNoCap) max = mortMax;
    }
    // Between max and the mortality cap the age is only a soft miss. Without a cap there is no
    // hard upper limit.
    limit = mortMax;
    upper = true;
  } else {
    return RuleNotApplicable;
  }
  message = Format(GANRuleSet::kGuaranteedAgeRange, {min, max});
  if (g < hardMin || g > limit) return RuleError;
  // Added after the hard check, so a RuleError from that check never carries the suffix.
  if (!headOffice) message += MessageText(kContactSuffixText);
  return g >= min && (!upper || g <= max) ? RuleOk : Fail();
}

GANRuleFcts::Period GANRuleFcts::NotBelowZero(Period p) {
  if (p.months < 0) {
    // Borrows whole years for negative months, relying on division truncating toward zero: 2 years
    // and -3 months become 1 year and 9 months.
    p.years += (p.months - 11) / 12;
    p.months = ((p.months % 12) + 12) % 12;
  }
  if (p.years < 0) return {};
  return p;
}

EnRuleStatus GANRuleFcts::GuaranteedPeriodRange(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kGuaranteedPeriodRange);
  const int product = PeekInt(ansym::ProductType), type = PeekInt(ansym::AnnuityType), source = PeekInt(ansym::Source);
  if (product == 11 && LaterSlot(At(p, 0))) return RuleNotApplicable;
  if (product != 11 && !PeekInt(At(p, 2))) return RuleNotApplicable;
  const Period asked{PeekInt(At(p, 0)), PeekInt(At(p, 1))};
  const bool single85 = m_pAN->SingleOlderThan85(PeekJulian(ansym::PrimeBirthDate));
  // An empty period is still checked for type 3, which needs at least one year, and for a single
  // life over 85, who needs a minimum guarantee.
  if (asked.years == 0 && asked.months == 0) {
    if (type != 3) {
      if (!single85) return RuleNotApplicable;
      if (product == 8 && (source == 7 || source == 8)) return RuleNotApplicable;
    }
    if (product != 11 && PeekInt(At(p, 3)) != 0) return RuleNotApplicable;
  }
  const int hardMinY = type == 3 ? 1 : 0;
  Period min{hardMinY, 0}, max{99, 0}, mort{kNoCap, 0};
  const long commencement = PeekJulian(ansym::AnnuityCommDate), prime = PeekJulian(ansym::PrimeBirthDate), joint = PeekJulian(ansym::JointBirthDate);
  const bool jointType = type == 2 || type == 5;
  // A joint type without its joint birth date gets no mortality cap, since the older life is not
  // yet known.
  if (IsDate(prime) && !(jointType && !IsDate(joint))) {
    int y = 0, m = 0;
    if (GANDocument::CalcGuarPeriod(UnisexMaximum(), OlderRatedBirthDate(), commencement, y, m) != 0) mort = {y, m};
  }
  const bool headOffice = IsHeadOffice(), prescribed = PeekInt(ansym::Prescribed) != 0;
  // The steps after the product's own: the 40-year cap, the 99-year bound, the months dropped.
  enum Next { kCheck40, kCap40, kBound99, kDropMonths } next = kCheck40;
  if (product == 8) {
    const long ref = IsDate(joint) && joint > prime ? joint : prime;
    if (In(source, {1, 2, 3, 4, 5, 6, 9}) && type == 3) {
      if ((source == 1 || source == 6) && !headOffice) return RuleNotApplicable;
      next = kCap40;
    } else if (In(source, {1, 2, 3, 4, 5, 6, 9})) {
      int r = 0, rm = 0;
      if (!GANDocument::CalcAge(ref, commencement, &r, &rm)) return RuleNotApplicable;
      max = {90 - r, 0};
      if (single85) {
        min = {5, 0};
        if (max.years < 5 && max.years >= hardMinY && max.years != 0) min = {max.years, 0};
      }
    } else if (source == 7 && type == 3) {
      next = kCap40;
    } else if (source == 7) {
      if (!IsDate(prime) || !IsDate(commencement) || prime > commencement) return RuleNotApplicable;
      // The period runs to the end of the year in which the prime turns 110. Born in 1920 and
      // commencing in April 2020, that is 10 years and 13 - 4 = 9 months. A January start gives
      // full years.
      const int years = 110 - (GetYearFromJulian(commencement) - GetYearFromJulian(prime));
      const int month = GetMonthNumFromJulian(commencement);
      max = month == 1 ? Period{years + 1, 0} : Period{years, 13 - month};
      if (max.years >= 15) {
        max = {15, 0};
        next = kDropMonths;
      }
    } else if (source == 8) {
      max = {15, 0};
      next = kDropMonths;
    } else {
      if (single85) min.years = 5;
      next = kCap40;
    }
  } else {
    const long ref = jointType && IsDate(joint) && joint > prime ? joint : prime;
    int y = 0, m = 0;
    if (GANDocument::CalcGuarPeriod(prescribed ? 91 : 100, ref, commencement, y, m) == 0) return RuleNotApplicable;
    max = RoundedToFrequency(y, m);
    if (single85) {
      min = {5, 0};
      if (max.years < 5 && max.years >= hardMinY && max.years != 0) min = max;
    }
  }
  // The steps run downward, each able to hand on to a later one, so their order matters. A maximum
  // of 45 years and 3 months becomes 40 years, but head office keeps it when the annuity is
  // prescribed or of product type 8.
  if (next == kCheck40) next = max.years < 40 ? kBound99 : kCap40;
  if (next == kCap40) {
    if (headOffice && (prescribed || product == 8)) {
      next = kBound99;
    } else {
      max = {40, 0};
      next = kDropMonths;
    }
  }
  if (next == kBound99) {
    if (max.years >= 99) {
      max = {99, 0};
      next = kDropMonths;
    }
  }
  if (next == kDropMonths) max.months = 0;
  bool beyond = false, isShort = false;
  if (headOffice && product != 8 && asked.years == 99 && asked.months != 0) {
    max = {99, 0};
    beyond = true;
  }
  const bool capped = mort.years != kNoCap;
  // Comes after the capping steps, so a shorter mortality period keeps its months.
  if (capped && mort < max) max = mort;
  if (headOffice) {
    isShort = asked < Period{hardMinY, 0};
    beyond = beyond || (capped && mort < asked);
    // Once head office breaks a hard limit, the message should give the hard limits, so the soft
    // ones are replaced here before formatting.
    if (isShort || beyond || (product == 8 && max < asked)) min = {hardMinY, 0};
    if ((isShort || beyond) && product != 8 && !(asked.years >= 99 && asked.months != 0) && capped) max = mort;
  }
  // A prime past the age a guarantee may run to leaves no period: the limits are said as none, never negative
  // (the checks below keep the periods as they are).
  const Period shownMin = NotBelowZero(min), shownMax = NotBelowZero(max);
  message = Format(GANRuleSet::kGuaranteedPeriodRange, {shownMin.years, shownMin.months, shownMax.years, shownMax.months});
  if (!headOffice && product != 8) message += MessageText(kContactSuffixText);
  if (max < asked) {
    if (prescribed) return RuleError;
    // Only head office, outside product type 8 and within the mortality cap, may exceed the
    // maximum with a warning.
    return headOffice && !beyond && product != 8 ? RuleWarning : RuleError;
  }
  if (asked < min) return headOffice && !isShort ? RuleWarning : RuleError;
  return RuleOk;
}
