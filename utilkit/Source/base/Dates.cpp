// Julian dates: calendar core, payment-mode periods, durations and ages.
#include "Dates.h"

#include <ctime>
#include <utility>

#include "Calendar.h"
#include "Clock.h"
#include "Log.h"

using namespace pln::cal;

namespace {

bool isNull(const tagTDate& t) { return t.day == 0 && t.month == 0 && t.year == 0; }

// The date moved by whole months, the day clamped to the new month's last day; false when the year leaves
// 1-9999.
bool addMonths(Ymd& d, int64_t months) {
  // Months are counted from 0 here, and the year step rounds down for negative counts too. January
  // minus one month gives m = -1, so the year drops by (11 + 1) / 12 = 1 and m becomes 11,
  // December.
  int64_t m = d.m - 1 + months;
  int64_t y = d.y + (m >= 0 ? m / 12 : -((11 - m) / 12));
  m -= (y - d.y) * 12;
  // The date is still unchanged at this point, so a failed move leaves the caller's value as it
  // was.
  if (y < 1 || y > 9999) return false;
  d.y = static_cast<int>(y);
  d.m = static_cast<int>(m + 1);
  const int last = DaysInMonth(d.m, d.y);
  if (d.d > last) d.d = last;
  return true;
}

// 1 January 1600 and 31 December 3000: the day numbers whose year lies in 1600-3000.
constexpr LONG kFirstInRange = 584023;
constexpr LONG kLastInRange = 1095727;

// A moved date: its day number when its year lies in 1600-3000, else 0.
LONG inRangeOrZero(int64_t j) { return j >= kFirstInRange && j <= kLastInRange ? static_cast<LONG>(j) : 0; }

// j moved by n periods of mode (1-8); d is j's calendar date, needed for modes 1-5 only; j in range.
LONG adjustFrom(LONG j, Ymd d, LONG n, int mode) {
  // Modes 6 to 8 are plain steps of 14, 7 and 1 days. The product is taken in 64 bits, so a large
  // n cannot wrap around into the accepted range.
  switch (mode) {
    case 6: return inRangeOrZero(j + 14 * static_cast<int64_t>(n));
    case 7: return inRangeOrZero(j + 7 * static_cast<int64_t>(n));
    case 8: return inRangeOrZero(j + static_cast<int64_t>(n));
    default: break;
  }
  if (mode == 1) {
    const int64_t y = d.y + static_cast<int64_t>(n);
    if (y < kFirstYear || y > kLastYear) return 0;
    d.y = static_cast<int>(y);
    if (d.m == 2 && d.d == 29 && !Leap(d.y)) d.d = 28;
    return inRangeOrZero(Number(d.y, d.m, d.d));
  }
  // Both tables are indexed by mode, and only entries 2-5 are reached, since mode 1 has returned
  // above. Mode 5 has no whole number of months per period and is handled separately.
  static constexpr int kPerYear[6] = {0, 0, 2, 4, 12, 24};
  static constexpr int kMonths[6] = {0, 0, 6, 3, 1, 0};
  const int per = kPerYear[mode];
  const int64_t years = n / per;
  const int64_t rest = n - years * per;  // carries n's sign
  // Mode 5 takes two periods as one month and a leftover one as 15 days. For n = 27, years is 1
  // and rest 3, which gives 13 months and then 15 days; for n = -3 it is one month and 15 days
  // back.
  const int64_t months = mode == 5 ? 12 * years + rest / 2 : 12 * years + rest * kMonths[mode];
  if (years > 9999 || years < -9999 || !addMonths(d, months)) return 0;
  int64_t r = Number(d.y, d.m, d.d);
  if (mode == 5 && rest % 2 != 0) r += rest > 0 ? 15 : -15;
  return inRangeOrZero(r);
}

LONG adjust(LONG j, LONG n, int mode) {
  if (!InRange(j)) return 0;
  return adjustFrom(j, mode <= 5 ? Split(j) : Ymd{}, n, mode);
}

// lo <= hi, both in range.
void duration(LONG lo, LONG hi, int& years, int& days, Ymd& anniversary) {
  const Ymd a = Split(lo), b = Split(hi);
  years = b.y - a.y;
  // The last year is not complete while the later date lies before the birthday in its own year.
  // From 29 February 2000 to 28 February 2001 this leaves 0 years and 365 days; one day later it
  // is 1 year and 1 day, counted from the clamped 28 February.
  if (b.m < a.m || (b.m == a.m && b.d < a.d)) --years;
  anniversary = {a.y + years, a.m, a.d};
  const int last = DaysInMonth(anniversary.m, anniversary.y);
  if (anniversary.d > last) anniversary.d = last;
  days = hi - Number(anniversary.y, anniversary.m, anniversary.d);
}

// 29 February days on or before j (j >= 0).
int64_t leapDaysThrough(LONG j) {
  if (j <= 0) return 0;
  const Ymd d = Split(j);
  const int64_t Y = d.y - 1;
  // Years before this one are counted by the leap rule, and this year's leap day is added once it
  // is reached. For 1 March 2000: 499 - 19 + 4 + 1 = 485.
  return Y / 4 - Y / 100 + Y / 400 + (Leap(d.y) && (d.m > 2 || (d.m == 2 && d.d == 29)) ? 1 : 0);
}

bool today(Ymd& d) {
  std::tm tm{};
  if (!pln::LocalNow(tm)) return false;
  d = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
  return ValidYmd(d.y, d.m, d.d);
}

}  // namespace

extern "C" {

LONG DateToJulian(INT day, INT month, INT year) {
  if (day == 0 && month == 0 && year == 0) return kNoDate;
  return NumberInRange(year, month, day);
}

INT TDateToJulian(const tagTDate* date, LONG* out) {
  if (!date || !out) return 1;
  if (isNull(*date)) {
    *out = kNoDate;
    return 0;
  }
  // The month must be checked before the day, because DaysInMonth uses it as a table index.
  if (date->month < 1 || date->month > 12) {
    *out = kNoDate;
    return -1;
  }
  if (date->day < 1 || date->day > DaysInMonth(date->month, date->year)) {
    *out = kNoDate;
    return -2;
  }
  if (date->year < kFirstYear || date->year > kLastYear) return -3;
  *out = Number(date->year, date->month, date->day);
  return 0;
}

INT JulianToTDate(LONG julian, tagTDate* date) {
  if (!date) return 1;
  if (julian == kNoDate) {
    SetTDateToNull(date);
    return 0;
  }
  if (!InRange(julian)) return 1;
  const Ymd d = Split(julian);
  date->day = d.d;
  date->month = d.m;
  date->year = d.y;
  date->weekday = Weekday(julian);
  return 0;
}

INT IsValidTDate(const tagTDate* date) {
  // Both a null pointer and the null date count as valid, so a caller that needs a real date must
  // test for these itself, as writeDate does.
  if (!date || isNull(*date)) return 0;
  if (date->month < 1 || date->month > 12) return -1;
  if (date->day < 1 || date->day > DaysInMonth(date->month, date->year)) return -2;
  if (date->year < 1 || date->year > 9999) return -3;
  return 0;
}

BOOL IsTDateNull(const tagTDate* date) { return date && isNull(*date); }

// The weekday keeps its former value; isNull does not look at it either.
void SetTDateToNull(tagTDate* date) {
  if (!date) return;
  date->day = 0;
  date->month = 0;
  date->year = 0;
}

INT GetDayFromJulian(LONG julian) {
  if (julian == kNoDate) return 0;
  return InRange(julian) ? Split(julian).d : -1;
}

INT GetMonthNumFromJulian(LONG julian) {
  if (julian == kNoDate) return 0;
  return InRange(julian) ? Split(julian).m : -1;
}

// kNoDate is below day 1, so it gives -1 here, where the day and month lookups give 0.
INT GetYearFromJulian(LONG julian) { return InRange(julian) ? Split(julian).y : -1; }

INT GetWeekdayNumFromJulian(LONG julian) { return InRange(julian) ? Weekday(julian) : -1; }

INT GetDaysInMonth(INT month, INT year) {
  // The length is the distance between the first days of two neighbouring months, with January of
  // the next year following December. If either day does not convert, the result is 0.
  const LONG first = NumberInRange(year, month, 1);
  const LONG next = month == 12 ? NumberInRange(static_cast<int64_t>(year) + 1, 1, 1) : NumberInRange(year, month + 1, 1);
  return first > 0 && next > 0 ? next - first : 0;
}

INT GetDaysInYear(INT year) {
  const LONG first = NumberInRange(year, 1, 1);
  const LONG next = NumberInRange(static_cast<int64_t>(year) + 1, 1, 1);
  return first > 0 && next > 0 ? next - first : 0;
}

BOOL IsLeapYear(INT year) { return Leap(year); }

BOOL IsLeapDay(LONG julian) {
  if (!InRange(julian)) return FALSE;
  const Ymd d = Split(julian);
  return d.m == 2 && d.d == 29;
}

LONG NumLeapDaysBetweenJulians(LONG a, LONG b) {
  if (!InRange(a) || !InRange(b)) return 0;
  if (a > b) std::swap(a, b);
  // Subtracting the count up to the day before a makes both ends inclusive: if a and b are the
  // same 29 February, the result is 1.
  return static_cast<LONG>(leapDaysThrough(b) - leapDaysThrough(a - 1));
}

LONG GetSystemJulian() {
  Ymd d;
  if (!today(d)) return 0;
  const LONG j = NumberInRange(d.y, d.m, d.d);
  return j > 0 ? j : 0;
}

INT GetSystemTDate(tagTDate* date) {
  if (!date) return 1;
  Ymd d;
  if (!today(d)) return 1;
  date->day = d.d;
  date->month = d.m;
  date->year = d.y;
  date->weekday = Weekday(Number(d.y, d.m, d.d));
  return 0;
}

INT PeriodsPerMode(INT mode) {
  static constexpr int kPeriods[9] = {1, 1, 2, 4, 12, 24, 26, 52, 365};
  return mode >= 1 && mode <= 8 ? kPeriods[mode] : 1;
}

// Every failure returns 0, which cannot be mistaken for a date because day numbers start at 1.
LONG AdjustJulianByModPeriods(LONG julian, LONG n, INT mode) {
  if (julian == kNoDate) return 0;
  if (mode < 1 || mode > 8) {
    Debug("Unknown 'Period' passed to 'AdjustJulianByModPeriods'.");
    return 0;
  }
  return adjust(julian, n, mode);
}

LONG CalcModPeriodsBetweenJulians(LONG a, LONG b, INT mode) {
  if (a == kNoDate || b == kNoDate) return -1;
  if (mode < 1 || mode > 8) {
    Debug("Unknown 'Period' passed to 'CalcModPeriodsBetweenJulian'.");
    return -1;
  }
  if (!InRange(a) || !InRange(b)) return -1;
  // The order of the two dates does not matter; the count is never negative, which leaves -1 free
  // to signal an error.
  LONG lo = a < b ? a : b, hi = a < b ? b : a;
  switch (mode) {
    case 6: return (hi - lo) / 14;
    case 7: return (hi - lo) / 7;
    case 8: return hi - lo;
    default: break;
  }
  int years = 0, days = 0;
  Ymd anniversary{};
  duration(lo, hi, years, days, anniversary);
  static constexpr int kPerYear[6] = {0, 1, 2, 4, 12, 12};
  static constexpr int kStep[6] = {0, 0, 6, 3, 1, 1};
  LONG count = years * (mode == 5 ? 24 : kPerYear[mode]);
  LONG left = days;  // semi-monthly: the days from the last whole month to hi
  // Each step starts again from the anniversary, so clamping does not build up: 31 January goes to
  // 28 February and then to 31 March. Twelve steps suffice, since less than a year or so is left.
  for (int i = 1; mode > 1 && i <= 12; ++i) {
    Ymd d = anniversary;
    if (!addMonths(d, static_cast<int64_t>(i) * kStep[mode])) break;
    const LONG j = Number(d.y, d.m, d.d);
    if (j > hi) break;
    count += mode == 5 ? 2 : 1;
    left = hi - j;
  }
  // The half month is 15 days, as in adjustFrom. From 1 January to 20 February 2001 one month
  // counts 2, and the 19 days left add 1, which makes 3.
  if (mode == 5 && left >= 15) ++count;
  // Counted from the anniversary, whose day may be clamped (29 February, 31 January): the start moved by the
  // count is never past the later date.
  const Ymd start = Split(lo);
  // From 29 February 2000 to 28 March 2001 the monthly steps from the clamped 28 February 2001
  // give 13. Moving the real start by 13 months lands on 29 March, past the end, so the count
  // falls to 12.
  while (count > 0) {
    const LONG moved = adjustFrom(lo, start, count, mode);
    if (moved != 0 && moved <= hi) break;
    --count;
  }
  // Nor short of it: a period that ends, by AdjustJulianByModPeriods, on or before the later date is whole (from
  // 29 February a year ends on 28 February in a year without one). So a date moved by n periods is n periods on,
  // and a vector written by periods reads back by periods.
  if (mode <= 4)
    for (LONG moved = adjustFrom(lo, start, count + 1, mode); moved != 0 && moved <= hi;
         moved = adjustFrom(lo, start, count + 1, mode))
      ++count;
  return count;
}

INT CalcDurBetweenJulians(LONG a, LONG b, INT* years, INT* days) {
  if (!InRange(a) || !InRange(b)) return 1;
  int y = 0, d = 0;
  Ymd anniversary{};
  duration(a < b ? a : b, a < b ? b : a, y, d, anniversary);
  if (years) *years = y;
  if (days) *days = d;
  return 0;
}

INT CalcAgeLastBirthday(LONG birth, LONG date) {
  // A date before the birth gives age 0; without this test CalcDurBetweenJulians would swap the
  // two and return a positive age.
  if (birth == kNoDate || date == kNoDate || birth > date) return 0;
  int years = 0;
  return CalcDurBetweenJulians(birth, date, &years, nullptr) == 0 ? years : 0;
}

INT CalcAgeNearestBirthday(LONG birth, LONG date) {
  if (birth == kNoDate || date == kNoDate || birth > date) return 0;
  int years = 0, days = 0;
  if (CalcDurBetweenJulians(birth, date, &years, &days) != 0) return 0;
  // The age rounds up from day 184 after the last birthday: 40 years and 183 days stay 40, one day
  // more gives 41.
  return days > 183 ? years + 1 : years;
}

LONG CalcBirthdayNearestAge(INT age, LONG date) {
  if (date == kNoDate || !InRange(date)) return 0;
  const Ymd d = Split(date);
  // The result is the first day of the month before the date's month, age years earlier. Age 40 on
  // 15 January 2001 gives 1961, and stepping back from January makes it 1 December 1960.
  int64_t y = static_cast<int64_t>(d.y) - age;
  int m = d.m - 1;
  if (m == 0) {
    m = 12;
    --y;
  }
  const LONG r = NumberInRange(y, m, 1);
  return r > 0 ? r : 0;
}

}  // extern "C"

namespace pln {

ModPeriodDates::ModPeriodDates(LONG julian, INT mode) : julian_(julian), mode_(mode) {
  // The checks and the split into year, month and day are done once here, so that At can be called
  // for many n without repeating them.
  direct_ = julian != kNoDate && mode >= 1 && mode <= 8 && InRange(julian);
  if (direct_ && mode <= 5) {
    const Ymd d = Split(julian);
    y_ = d.y;
    m_ = d.m;
    d_ = d.d;
  }
}

LONG ModPeriodDates::At(LONG n) const {
  // Input that failed the checks takes the public route, which returns 0 and also logs an unknown
  // mode.
  if (!direct_) return AdjustJulianByModPeriods(julian_, n, mode_);
  return adjustFrom(julian_, Ymd{y_, m_, d_}, n, mode_);
}

}  // namespace pln
