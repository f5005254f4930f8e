/*
 * Calendar dates from year 1 to 9999, kept both as year, month and day and as a running day
 * number. Changes go through setMonthIndex or setDayNumber, which keep the two forms in step or
 * turn the date into no date. CJulian29 also remembers the day of month asked for, so month steps
 * through short months do not lose it.
 */
#include "sharedcore/Julian.h"

#include <algorithm>

namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
// Day 1 is 1 January of year 1; the civil-day counts below start at 1 March of year 0.
constexpr long long kCivilToDayNumber = 305;

// Rounds down where plain division rounds toward zero: -1 by 12 gives -1, so the month left over
// stays within 0 to 11.
long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Days since 1 March of year 0 (the year counted from March, so that February ends it).
long long civilDays(int y, int m, int d) {
  long long yy = y - (m <= 2);
  long long era = floorDiv(yy, 400);
  long long yoe = yy - era * 400;
  // March to July have 153 days, and so do the next five months; the rounding spreads the 30s and
  // 31s. For 1 April it gives (153 * 1 + 2) / 5 = 31 days after 1 March.
  long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
}

const long long kLastDayNumber = civilDays(kLastYear, 12, 31) - kCivilToDayNumber;

}  // namespace

int CJulian::DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Zero days for a bad month makes DayNumber refuse every day in it.
  if (month < 1 || month > 12) return 0;
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

int CJulian::DayNumber(int year, int month, int day) {
  if (year < kFirstYear || year > kLastYear || day < 1 || day > DaysInMonth(year, month)) return kNoDate;
  return static_cast<int>(civilDays(year, month, day) - kCivilToDayNumber);
}

CJulian::CJulian() = default;
// Months outside 1 to 12 carry over: month 13 of 2023 is January 2024.
CJulian::CJulian(int year, int month, int day) { setMonthIndex(year * 12LL + month - 1, day); }
CJulian::~CJulian() = default;

void CJulian::setNoDate() {
  year_ = month_ = day_ = 0;
  julian_ = kNoDate;
}

void CJulian::setMonthIndex(long long monthIndex, int day) {
  long long y = floorDiv(monthIndex, 12);
  if (y < kFirstYear || y > kLastYear) return setNoDate();
  year_ = static_cast<int>(y);
  month_ = static_cast<int>(monthIndex - y * 12) + 1;
  day_ = std::clamp(day, 1, DaysInMonth(year_, month_));
  julian_ = DayNumber(year_, month_, day_);
}

// The inverse of civilDays. Day 1 gives z = 306, so yoe = 0, doy = 306 and mp = 10, which comes
// out as 1 January of year 1.
void CJulian::setDayNumber(long long n) {
  if (n < 1 || n > kLastDayNumber) return setNoDate();
  long long z = n + kCivilToDayNumber;
  long long era = floorDiv(z, 146097);
  long long doe = z - era * 146097;
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long long mp = (5 * doy + 2) / 153;
  day_ = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month_ = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year_ = static_cast<int>(yoe + era * 400 + (month_ <= 2));
  julian_ = static_cast<int>(n);
}

void CJulian::DeepCopy(const CJulian& other) {
  year_ = other.year_;
  month_ = other.month_;
  day_ = other.day_;
  julian_ = other.julian_;
}

// Months go first and the day is cut to fit, then days are added: 31 January 2023 plus one month
// and one day is 1 March.
void CJulian::AddYMD(int years, int months, int days) {
  if (!IsValid()) return;
  setMonthIndex(year_ * 12LL + month_ - 1 + years * 12LL + months, day_);
  if (IsValid() && days) setDayNumber(static_cast<long long>(julian_) + days);
}

int operator-(const CJulian& a, const CJulian& b) {
  if (!a.IsValid() || !b.IsValid()) return 0;
  return a.GetJulian() - b.GetJulian();
}

CJulian29::CJulian29(int year, int month, int day) : CJulian(year, month, day) {
  keptDay_ = IsValid() ? std::clamp(day, 1, 31) : 0;
}

CJulian29::~CJulian29() = default;

void CJulian29::DeepCopy(const CJulian& other) {
  CJulian::DeepCopy(other);
  // A plain date has no remembered day, so its visible one is taken.
  const CJulian29* kept = dynamic_cast<const CJulian29*>(&other);
  keptDay_ = kept ? kept->keptDay_ : day_;
}

void CJulian29::AddYMD(int years, int months, int days) {
  if (!IsValid()) return;
  // Starts from the kept day: 31 January 2023 goes to 28 February and then to 31 March. A step in
  // days makes the new day the kept one.
  setMonthIndex(year_ * 12LL + month_ - 1 + years * 12LL + months, keptDay_);
  if (IsValid() && days) {
    setDayNumber(static_cast<long long>(julian_) + days);
    keptDay_ = day_;
  }
  if (!IsValid()) keptDay_ = 0;
}
