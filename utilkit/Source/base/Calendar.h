// The proleptic Gregorian calendar on day numbers (day 1 = Monday 1 January 0001), shared by the date and
// time sources.
#pragma once

#include <cstdint>

#include "win32.h"

namespace pln::cal {

constexpr LONG kNoDate = INT32_MIN;  // 0x80000000: no date
constexpr LONG kLastDay = 3652059;   // 31 December 9999
constexpr int kFirstYear = 1600;     // conversions from a calendar date accept these years only
constexpr int kLastYear = 3000;

inline bool Leap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

inline int DaysInMonth(int m, int64_t y) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && Leap(y) ? 29 : kDays[m - 1];
}

inline int DaysBefore(int m, int64_t y) {
  static constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  return kBefore[m - 1] + (m > 2 && Leap(y) ? 1 : 0);
}

// Year 1-9999, month 1-12, day within the month.
inline bool ValidYmd(int64_t y, int64_t m, int64_t d) {
  return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(static_cast<int>(m), y);
}

// The day number of a valid date.
inline LONG Number(int y, int m, int d) {
  const int64_t Y = y - 1;
  return static_cast<LONG>(146097 * (Y / 400) + 36524 * ((Y % 400) / 100) + 1461 * ((Y % 100) / 4) + 365 * (Y % 4) +
                           DaysBefore(m, y) + d);
}

// The day number of a date of the years 1600-3000; -1 for any other.
inline LONG NumberInRange(int64_t y, int64_t m, int64_t d) {
  if (y < kFirstYear || y > kLastYear || !ValidYmd(y, m, d)) return -1;
  return Number(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
}

struct Ymd {
  int y, m, d;
};

inline bool InRange(LONG j) { return j >= 1 && j <= kLastDay; }

// The date of a day number of 1-3652059 (checked by the caller).
inline Ymd Split(LONG j) {
  int64_t n = j - 1;
  const int64_t q400 = n / 146097;
  n %= 146097;
  int64_t q100 = n / 36524;
  if (q100 == 4) q100 = 3;  // 31 December of a year divisible by 400
  n -= q100 * 36524;
  const int64_t q4 = n / 1461;
  n %= 1461;
  int64_t q1 = n / 365;
  if (q1 == 4) q1 = 3;  // 31 December of a leap year
  n -= q1 * 365;
  Ymd r;
  r.y = static_cast<int>(400 * q400 + 100 * q100 + 4 * q4 + q1 + 1);
  r.m = 1;
  while (r.m < 12 && n >= DaysBefore(r.m + 1, r.y)) ++r.m;
  r.d = static_cast<int>(n - DaysBefore(r.m, r.y) + 1);
  return r;
}

// 1 = Sunday ... 7 = Saturday.
inline int Weekday(LONG j) { return static_cast<int>(j % 7) + 1; }

}  // namespace pln::cal
