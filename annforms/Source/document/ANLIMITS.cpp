// The shortest and longest guarantee an annuity may have (stored as years x 100 + months for the engine), and the
// shortest and longest term of a temporary annuity.
#include <algorithm>

#include "ANDOCUM.h"
#include "Dates.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"

namespace {

// Turns birth dates, commencement date and product fields into limits held as a count of years
// plus a count of months. CalcGuarLimit reads all its input from the document and stores its two
// results there, while CalcMinTerm and CalcMaxTerm hand theirs back through pointers that may be
// null and store nothing. The guarantee limits start wide open at 99 years and are narrowed by
// source, product and ages. The last two methods move a Julian date back in time and pull the day
// in where the target month is shorter.
constexpr long kNoDate = TJulian::NoDate;

struct Period {
  int years = 0, months = 0;
  // Months count only when the years are equal, so both sides must have months below 12: {1, 13}
  // would not rank above {2, 0}.
  bool operator>(const Period& o) const { return years != o.years ? years > o.years : months > o.months; }
};

// 12 months make one more year.
Period Normal(int years, int months) {
  if (months >= 12) return {years + months / 12, months % 12};
  return {years, months};
}

// Months rounded up to whole payment periods (12 months then count as one more year); a period of 0 months (a
// frequency outside 1 to 4) leaves them as they are.
Period RoundUp(Period p, int monthsPerPayment) {
  // With 3 months per payment, 4 months become 6, and 10 months become 12, which Normal then turns
  // into a further year.
  if (monthsPerPayment > 0 && p.months % monthsPerPayment != 0)
    p.months = (p.months / monthsPerPayment + 1) * monthsPerPayment;
  return Normal(p.years, p.months);
}

bool Valid(long d) { return d != kNoDate; }

// 15 years and 6 months give 1506. A negative period, such as 90 - 95 years for a life already
// past the end age, gives 0.
int Code(const Period& p) {
  const int code = p.years * 100 + p.months;
  return code > 0 ? code : 0;
}

}  // namespace

void GANDocument::CalcGuarLimit() {
  const long c = PeekJulian(ansym::AnnuityCommDate);
  const int product = PeekInt(allsym::ProductType), type = PeekInt(ansym::AnnuityType);
  const int source = PeekInt(ansym::Source);
  const bool jointType = type == antc::ANANNUITYTYPES::JointLife || type == antc::ANANNUITYTYPES::TemporaryJointLife;
  Period minimum, maximum{99, 0};
  const long prime = PeekJulian(ansym::PrimeBirthDate), joint = PeekJulian(ansym::JointBirthDate);
  // The rated birth date counts only towards the cap below; the other ages in this method use the
  // real birth dates.
  const long rp = PeekInt(ansym::PrimeImpairment) != 0 ? static_cast<long>(PeekJulian(ansym::PrimeRatedBirthDate)) : prime;
  long rj = kNoDate, younger = prime;
  if (PeekInt(ansym::Joint) != 0) {
    rj = PeekInt(ansym::JointImpairment) != 0 ? static_cast<long>(PeekJulian(ansym::JointRatedBirthDate)) : joint;
    // The larger Julian date is the later birth, so max picks the younger life and min, further
    // down, the older one.
    younger = Valid(joint) ? std::max(prime, joint) : prime;
  }
  if (type == antc::ANANNUITYTYPES::TermCertain) minimum = {1, 0};
  const Period start = minimum;
  const int capAge = product == 8 && PeekDouble(ansym::UnisexPortionAmt) > 0.0 ? 107 : 110;
  const long older = jointType && Valid(rj) ? std::min(rp, rj) : rp;
  Period cap{99, 0};
  // The cap holds only when CalcGuarPeriod reports success; otherwise capped stays false and the
  // maximum is not cut by it.
  bool capped = CalcGuarPeriod(capAge, older, c, cap.years, cap.months) != 0;
  int a = 0, m = 0;
  const bool primeAge = CalcAge(prime, c, &a, &m);
  if (product == 8 && PeekInt(ansym::LifeCashRefund) == 0) {
    if ((source >= 1 && source <= 6) || source == 9) {
      int y = 0, ym = 0;
      // Someone aged 65 gets 25 years. If no age can be worked out, the maximum stays at 99 years.
      if (CalcAge(younger, c, &y, &ym)) maximum = {90 - y, 0};
    } else if (source == 7) {
      if (type != antc::ANANNUITYTYPES::TermCertain && primeAge) {
        // Runs to the 86th birthday: at 75 years 4 months this gives 10 years 8 months. Normal is
        // needed because m = 0 yields 12 months.
        maximum = Normal(85 - a, 12 - m);
        if (maximum.years >= 15) maximum = {15, 0};
      }
    } else if (source == 8) {
      maximum = {15, 0};
    }
  } else {
    const bool prescribed = PeekInt(ansym::Prescribed) != 0;
    const int endAge = prescribed ? 91 : 100;
    Period p;
    if (CalcGuarPeriod(endAge, jointType ? younger : prime, c, p.years, p.months) != 0) {
      // Rounding comes before the 40-year ceiling, so 39 years 11 months paid quarterly becomes 40
      // years and the ceiling sees the rounded value.
      maximum = RoundUp(p, NumANPeriod(PeekInt(ansym::Frequency)));
      if (maximum.years >= 40 && !prescribed) maximum = {40, 0};
    }
  }
  if (source != 7 && source != 8 && SingleOlderThan85(prime) && primeAge) {
    // Reaches the 90th birthday: at 86 years 3 months the minimum is 3 years 9 months.
    minimum = Normal(89 - a, 12 - m);
    // The raised minimum gives way to a shorter maximum, unless that maximum lies below the
    // minimum the annuity type started with (1 year for a term certain, otherwise 0).
    if (minimum.years > maximum.years && !(maximum.years < start.years)) minimum = maximum;
  }
  if (maximum.years >= 99) maximum = {99, 0};
  if (capped && maximum > cap) maximum = cap;
  PokeInt(ansym::GuarLimitMin, Code(minimum));
  PokeInt(ansym::GuarLimitMax, Code(maximum));
}

// The shortest term is fixed at 1 year 0 months and the four unnamed arguments are ignored; only
// the age takes work. It is h, or one more when the rounded period up to age h comes to less than
// a full year.
void GANDocument::CalcMinTerm(int, int, int, int, int* years, int* months, int* age) {
  const long c = PeekJulian(ansym::AnnuityCommDate), prime = PeekJulian(ansym::PrimeBirthDate);
  const int frequency = PeekInt(ansym::Frequency);
  const long e = CalcEndDate(c, frequency, 1, 0);
  const int h = CalcAgeHigh(prime, e);
  Period p;
  CalcGuarPeriod(h, prime, c, p.years, p.months);
  p = RoundUp(p, NumANPeriod(frequency));
  if (years) *years = 1;
  if (months) *months = 0;
  if (age) *age = p.years == 0 ? h + 1 : h;
}

void GANDocument::CalcMaxTerm(int* years, int* months, int* age) {
  const long c = PeekJulian(ansym::AnnuityCommDate);
  const int primeImpairment = PeekInt(ansym::PrimeImpairment);
  // The term ends when the rated age reaches 100, so an impairment of 5 years lowers the real end
  // age to 95.
  int A = 100 - primeImpairment, e = 0;
  int a = 0, m = 0;
  CalcAge(PeekJulian(ansym::PrimeBirthDate), c, &a, &m);
  if (PeekInt(ansym::AnnuityType) == antc::ANANNUITYTYPES::TemporaryJointLife) {
    int ja = 0, jm = 0;
    CalcAge(PeekJulian(ansym::JointBirthDate), c, &ja, &jm);
    const int pa = a + primeImpairment, jra = ja + PeekInt(ansym::JointImpairment);
    // Rated ages are compared in months, and the joint life shortens the term only when it is at
    // least as old. Prime 60 years 4 months and joint 65 years 2 months, both unimpaired, give A =
    // 95 and e = 2, hence 34 years 10 months, when the joint life turns 100.
    if (jra * 12 + jm >= pa * 12 + m) {
      int dy = jra - pa, dm = jm - m;
      if (dm < 0) {
        dy -= 1;
        dm += 12;
      }
      A -= dy;
      e = -dm;
      if (e < 0) {
        e += 12;
        A -= 1;
      }
    }
  }
  int y = A - a, mo = e - m;
  if (mo < 0) {
    y -= 1;
    mo += 12;
  }
  // Months go down to a payment step strictly below them, with 0 staying 0: quarterly, 7 becomes 6
  // and 6 becomes 3. Other frequencies keep their months.
  switch (PeekInt(ansym::Frequency)) {
    case kYearly: mo = 0; break;
    case kHalfYearly: mo = mo <= 6 ? 0 : 6; break;
    case kQuarterly: mo = mo <= 3 ? 0 : mo <= 6 ? 3 : mo <= 9 ? 6 : 9; break;
    default: break;
  }
  if (years) *years = y;
  if (months) *months = mo;
  if (age) *age = A;
}

long GANDocument::GetInitialDate(long date, int years, int months, int day) {
  if (date == kNoDate) return kNoDate;
  int y = GetYearFromJulian(date), m = GetMonthNumFromJulian(date) - months;
  y -= years;
  // A loop, because months may exceed 12: February less 14 months starts at -12 and needs two
  // passes to land on December two years earlier.
  while (m < 1) {
    m += 12;
    y -= 1;
  }
  // A day of 0 keeps the day of the given date. The result is then cut to the month's length, with
  // February ending at 28 even in a leap year.
  int d = day == 0 ? GetDayFromJulian(date) : day;
  if (d == 31 && (m == 4 || m == 6 || m == 9 || m == 11)) d = 30;
  if (m == 2 && d > 28) d = 28;
  return DateToJulian(d, m, y);
}

long GANDocument::SubYearsToJulian(long date, int years) {
  if (date == kNoDate) return kNoDate;
  const int y = GetYearFromJulian(date) - years, m = GetMonthNumFromJulian(date);
  int d = GetDayFromJulian(date);
  // 29 February 2020 less 4 years stays on the 29th, less 1 year it moves to the 28th.
  if (m == 2 && d == 29 && !IsLeapYear(y)) d = 28;
  return DateToJulian(d, m, y);
}
