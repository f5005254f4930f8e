// Ages, guarantee lengths and payment dates on Julian day numbers.
#include <algorithm>

#include "ANDOCUM.h"
#include "Dates.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"

namespace {

constexpr long kNoDate = TJulian::NoDate;

struct Ymd {
  int y, m, d;
};
Ymd Split(long date) { return {GetYearFromJulian(date), GetMonthNumFromJulian(date), GetDayFromJulian(date)}; }

// Whole years and months from one date to the other (no test of their order).
void YearsMonths(long from, long to, int& years, int& months) {
  // A day of the month not yet reached takes one month off, and a negative month count borrows a
  // year. From 15 March 1950 to 10 January 2000 the months are 1 - 3 - 1 = -3 and the years 50,
  // which become 49 years and 9 months.
  const Ymd a = Split(from), b = Split(to);
  months = b.m - a.m - (a.d > b.d ? 1 : 0);
  years = b.y - a.y;
  if (months < 0) {
    years -= 1;
    months += 12;
  }
}

// The month moved by a count of months within one year either way, with the year carried.
void Carry(int& month, int& year) {
  if (month > 12) {
    month -= 12;
    year += 1;
  } else if (month < 1) {
    month += 12;
    year -= 1;
  }
}

}  // namespace

bool GANDocument::CalcAge(long from, long to, int* years, int* months) {
  // A missing date or a reversed pair gives false and zeros, so the results are set on each path.
  // Either pointer may be null when the caller needs only one figure.
  if (from == kNoDate || to == kNoDate || from > to) {
    if (years) *years = 0;
    if (months) *months = 0;
    return false;
  }
  int y = 0, m = 0;
  YearsMonths(from, to, y, m);
  if (years) *years = y;
  if (months) *months = m;
  return true;
}

// The age is rounded up once a whole month has passed since the birthday: 60 years and 1 month
// gives 61, but 60 years and 20 days still gives 60. A missing date gives -1.
int GANDocument::CalcAgeHigh(long from, long to) {
  if (from == kNoDate || to == kNoDate) return -1;
  int y = 0, m = 0;
  YearsMonths(from, to, y, m);
  return m == 0 ? y : y + 1;
}

// Finds the time left from date until the person reaches age. The result is 1 when the time is
// zero or more, -1 when the age has passed, and 0 for unusable dates, in which case years and
// months keep the caller's values. At 65 years and 4 months, age 90 leaves 90 - 65 - 1 = 24 years
// and 12 - 4 = 8 months.
int GANDocument::CalcGuarPeriod(int age, long birth, long date, int& years, int& months) {
  if (birth == kNoDate || date == kNoDate || birth > date) return 0;
  int y = 0, m = 0;
  YearsMonths(birth, date, y, m);
  if (m == 0) {
    years = age - y;
    months = 0;
  } else if (age <= y) {
    // The age has already been passed by m months, so the months go negative and the result is -1:
    // age 65 at 65 years and 4 months gives 0 and -4.
    years = age - y;
    months = -m;
  } else {
    years = age - y - 1;
    months = 12 - m;
  }
  return years < 0 || months < 0 ? -1 : 1;
}

// Gives the age of B at the moment A reaches age, as A's remaining time plus B's present age. With
// 24 years 8 months left for A and B at 60 years 6 months, the sum of 84 years 14 months becomes
// 85 years 2 months.
bool GANDocument::CalcAttainedAge(int age, long birthA, long birthB, long date, int& years, int& months) {
  int gy = 0, gm = 0, by = 0, bm = 0;
  if (CalcGuarPeriod(age, birthA, date, gy, gm) != 1 || !CalcAge(birthB, date, &by, &bm)) return false;
  years = gy + by;
  months = gm + bm;
  // Both month counts are at most 11 here, so the sum is at most 22 and one carry is enough.
  if (months >= 12) {
    years += 1;
    months -= 12;
  }
  return true;
}

// A later birth date has the larger day number, so the maximum is the youngest person.
long GANDocument::Younger(long a, long b, long c) const { return std::max({a, b, c}); }

// The first date is required; an unknown b or c is passed over instead of being compared.
long GANDocument::Older(long a, long b, long c) const {
  if (a == kNoDate) return kNoDate;
  long oldest = a;
  for (long d : {b, c})
    if (d != kNoDate && d < oldest) oldest = d;
  return oldest;
}

bool GANDocument::SingleOlderThan85(long birth) const {
  const int type = PeekInt(ansym::AnnuityType);
  if (type != antc::ANANNUITYTYPES::SingleLife && type != antc::ANANNUITYTYPES::TemporarySingleLife) return false;
  const long last = GetLastPremiumDate();
  if (birth == kNoDate || last == kNoDate || birth > last) return false;
  const Ymd b = Split(birth), l = Split(last);
  int years = l.y - b.y;
  // Month and day are compared as one number to see whether the birthday has come: born on 15 June
  // and tested on 3 March gives 303 - 615, which is negative, so one year comes off.
  if (l.m * 100 + l.d - (b.m * 100 + b.d) < 0) years -= 1;
  return years >= 85;
}

// The months between two payments. An unknown frequency gives 0, which makes the date methods
// below shift by no period at all.
int GANDocument::NumANPeriod(int frequency) const {
  switch (frequency) {
    case kMonthly: return 1;
    case kQuarterly: return 3;
    case kHalfYearly: return 6;
    case kYearly: return 12;
    default: return 0;
  }
}

// The last payment falls one payment period before the term ends. Monthly payments from 15 January
// 2020 for 10 years give month 1 - 1 = 0 of 2030, carried to December, so the date is 15 December
// 2029.
long GANDocument::CalcEndDate(long date, int frequency, int years, int months) const {
  if (date == kNoDate) return kNoDate;
  const Ymd s = Split(date);
  // Carry corrects by one year only, so the shifted month must lie between -11 and 24. A longer
  // term belongs in years, not in months.
  int month = s.m + (months - NumANPeriod(frequency)), year = s.y + years;
  Carry(month, year);
  return CheckEndOfMonth(DateToJulian(s.d, month, year), s.d, month, year);
}

long GANDocument::SubFreqFromDate(long date, int frequency) const {
  if (date == kNoDate) return kNoDate;
  const Ymd s = Split(date);
  int month = s.m - NumANPeriod(frequency), year = s.y;
  Carry(month, year);
  return CheckEndOfMonth(DateToJulian(s.d, month, year), s.d, month, year);
}

long GANDocument::CheckEndOfMonth(long date, int day, int month, int year) const {
  // A usable date passes through unless it is 29 February, which becomes the 28th even in a leap
  // year. When DateToJulian yields no date, the last day of the month is used, so day 31 in April
  // becomes 30 April.
  if (date != -1 && date != kNoDate && !(month == 2 && day == 29)) return date;
  static constexpr int kLast[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes kLast, so one outside 1 to 12 must be turned away first.
  if (month < 1 || month > 12) return kNoDate;
  return DateToJulian(kLast[month - 1], month, year);
}

// Unlike CalcEndDate, this takes off no payment period, and its loops accept any number of months.
long GANDocument::AddTermToDate(long date, int years, int months) const {
  if (date == -1 || date == 0 || date == kNoDate) return kNoDate;
  const int day = GetDayFromJulian(date);
  int year = GetYearFromJulian(date) + years, month = GetMonthNumFromJulian(date) + months;
  while (month > 12) month -= 12, ++year;
  while (month < 1) month += 12, --year;
  return CheckEndOfMonth(DateToJulian(day, month, year), day, month, year);
}

void GANDocument::GuaranteeDates(DRecSet& income) const {
  const long start = income.PeekJulian(ansym::AnnuityCommDate);
  const int years = income.PeekInt(ansym::GuarPeriodYears1), months = income.PeekInt(ansym::GuarPeriodMonths1);
  auto absent = [&income](int id) {
    const long date = income.PeekJulian(id);
    return date == -1 || date == kNoDate || date == 0;
  };
  // A date already present is kept; only an absent one is worked out. Quarterly payments from 1
  // March 2020 with 10 years guaranteed give a last guaranteed payment on 1 December 2029, while
  // the anniversary below is 1 March 2030.
  if (absent(ansym::LastGuaranteedPaymentDate))
    income.PokeJulian(ansym::LastGuaranteedPaymentDate,
                      CalcEndDate(start, income.PeekInt(ansym::Frequency), years, months));
  if (absent(ansym::GuaranteeEndAnniversary))
    income.PokeJulian(ansym::GuaranteeEndAnniversary, AddTermToDate(start, years, months));
}

long GANDocument::GetLastPremiumDate() const {
  long last = PeekJulian(ansym::PremiumDate);
  GANRec* rec = GetAN();
  // The document's own premium date stands unless multiple premiums are switched on and recorded.
  if (!rec || PeekInt(ansym::MultiplePremiums) == 0) return last;
  DMemRecSet* premiums = rec->GetPremiums();
  if (premiums->GetRecordCount() == 0) return last;
  // The caller's position in the premium set is restored after the read. The date comes from the
  // last record in the set's order; the dates are not compared.
  const long keep = premiums->GetIndex();
  if (premiums->GoBottom()) last = premiums->PeekJulian(ansym::PremiumDate);
  premiums->Goto(keep);
  return last;
}
