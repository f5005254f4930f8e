// Julian dates (day numbers of the proleptic Gregorian calendar, day 1 = Monday 1 January 0001, 0x80000000 =
// no date), calendar dates, ages, payment-mode periods and date texts.
#pragma once

#include "win32.h"

extern "C" {

// A calendar date. Day, month and year all 0 is the null date (no date). Weekday 1 = Sunday ... 7 = Saturday:
// filled by the conversions from a day number and by the text readers, ignored on the way in.
typedef struct tagTDate {
  INT day;
  INT month;
  INT year;
  INT weekday;
} TDate;

// ---- Calendar core
// Day number of a date of 1600-3000; -1 when invalid; 0x80000000 for day, month and year all 0.
PLN_EXPORT LONG DateToJulian(INT day, INT month, INT year);
// 0 ok (null date: 0x80000000); -3 year outside 1600-3000 (out untouched); -1 bad month, -2 bad day
// (out 0x80000000).
PLN_EXPORT INT TDateToJulian(const tagTDate* date, LONG* out);
// 0 ok (0x80000000 gives the null date, weekday untouched); 1 for a number outside 1-3652059.
PLN_EXPORT INT JulianToTDate(LONG julian, tagTDate* date);
// 0 when valid or null; -1 bad month, -2 bad day, -3 year outside 1-9999.
PLN_EXPORT INT IsValidTDate(const tagTDate* date);
PLN_EXPORT BOOL IsTDateNull(const tagTDate* date);
PLN_EXPORT void SetTDateToNull(tagTDate* date);
// -1 out of range; the no-date value gives 0.
PLN_EXPORT INT GetDayFromJulian(LONG julian);
PLN_EXPORT INT GetMonthNumFromJulian(LONG julian);
// -1 for the no-date value or out of range.
PLN_EXPORT INT GetYearFromJulian(LONG julian);
PLN_EXPORT INT GetWeekdayNumFromJulian(LONG julian);
// Days of the month (the year) by the day numbers of its first day and of the next; 0 when invalid.
PLN_EXPORT INT GetDaysInMonth(INT month, INT year);
PLN_EXPORT INT GetDaysInYear(INT year);
PLN_EXPORT BOOL IsLeapYear(INT year);
PLN_EXPORT BOOL IsLeapDay(LONG julian);
// 29 February days from the earlier to the later date, both included.
PLN_EXPORT LONG NumLeapDaysBetweenJulians(LONG a, LONG b);
// Today by the local clock; 0 on failure.
PLN_EXPORT LONG GetSystemJulian();
PLN_EXPORT INT GetSystemTDate(tagTDate* date);

// ---- Payment-mode periods (mode 1 annual, 2 semi-annual, 3 quarterly, 4 monthly, 5 semi-monthly, 6 bi-weekly,
// 7 weekly, 8 daily), durations and ages
PLN_EXPORT INT PeriodsPerMode(INT mode);
// The day number n periods later (earlier for negative n); 0 on failure.
PLN_EXPORT LONG AdjustJulianByModPeriods(LONG julian, LONG n, INT mode);
// Whole periods between the dates (order free); -1 on failure.
PLN_EXPORT LONG CalcModPeriodsBetweenJulians(LONG a, LONG b, INT mode);
// Whole years and the days after the last anniversary; 0 ok, 1 when a date is missing or invalid.
PLN_EXPORT INT CalcDurBetweenJulians(LONG a, LONG b, INT* years, INT* days);
// 0 when either date is missing or the birth comes after the date.
PLN_EXPORT INT CalcAgeLastBirthday(LONG birth, LONG date);
PLN_EXPORT INT CalcAgeNearestBirthday(LONG birth, LONG date);
// The first day of the month before the date's month, age years earlier; 0 on failure.
PLN_EXPORT LONG CalcBirthdayNearestAge(INT age, LONG date);

// ---- Date texts, by the regional record of (country, language) (WIN.INI numbers; the readers use the WIN.INI
// country and language). Style bits: month 1 numeric, 2 two digits, 1024 full name, 2048 short name; year
// 4 none, 8 four digits, 16 two digits (read only: a year is always written with four digits); day 32 no leading zero, 64 two digits; weekday 128 none, 256 full name,
// 512 short name. A style replaces each group of the record's style in which it has a bit. Texts are in the
// text ring.
// The null date gives the empty text; an invalid date or a missing record null.
PLN_EXPORT LPSTR TDateToShortDate(INT country, INT language, const tagTDate* date, UINT style);
PLN_EXPORT LPSTR JulianToShortDate(INT country, INT language, LONG julian, UINT style);
PLN_EXPORT LPSTR TDateToLongDate(INT country, INT language, const tagTDate* date, UINT style);
PLN_EXPORT LPSTR JulianToLongDate(INT country, INT language, LONG julian, UINT style);
// 0 ok (the empty text gives the null date); -3 bad two-digit year; -7 the text is not a date.
PLN_EXPORT INT ShortDateToTDate(LPCSTR text, tagTDate* date, UINT style);
PLN_EXPORT INT ShortDateToJulian(LPCSTR text, LONG* out, UINT style);
// 0 ok; -1, -2, -3 bad month, day, year part; -7 the text is not a date.
PLN_EXPORT INT LongDateToTDate(LPCSTR text, tagTDate* date, UINT style);
PLN_EXPORT INT LongDateToJulian(LPCSTR text, LONG* out, UINT style);
PLN_EXPORT LPSTR MonthNumToMonth(INT country, INT language, INT month, UINT style);
// Month 1-12 of a name or number; 0 when it is none.
PLN_EXPORT INT MonthToMonthNum(LPCSTR text, UINT style);
// The year of a two-digit year read from outside input: 00-49 are 2000-2049, 50-99 are 1950-1999 (the window
// ending 2049); any other value is returned as it is. Every reader of a two-digit year goes through it.
PLN_EXPORT INT ExpandTwoDigitYear(INT year);
PLN_EXPORT LPSTR WeekdayNumToWeekday(INT country, INT language, INT weekday, UINT style);
// "MM", "DD" and "YY" or "CCYY" in the short-date order, joined by the date separator.
PLN_EXPORT LPSTR CreateShortDateSample(INT country, INT language, UINT style);
// 25 January 1993 as a long date.
PLN_EXPORT LPSTR CreateLongDateSample(INT country, INT language, UINT style);
// The record's fields; -1 (GetLongDateStyle: 0) without a record.
PLN_EXPORT INT GetShortDateOrder(INT country, INT language);
PLN_EXPORT INT GetShortDateStyle(INT country, INT language);
PLN_EXPORT INT GetLongDateOrder(INT country, INT language);
PLN_EXPORT INT GetLongDateStyle(INT country, INT language);
PLN_EXPORT INT GetMaxShortDateLength();
PLN_EXPORT INT GetMaxMonthLength(INT country, INT language);
PLN_EXPORT INT GetMaxWeekdayLength(INT country, INT language);
PLN_EXPORT INT GetMaxLongDateLength(INT country, INT language);

}  // extern "C"

namespace pln {

// One start's dates n periods of one mode later, for many n: At(n) is AdjustJulianByModPeriods(julian, n, mode),
// with the start's calendar date worked out once.
class PLN_EXPORT ModPeriodDates {
 public:
  ModPeriodDates(LONG julian, INT mode);
  LONG At(LONG n) const;

 private:
  LONG julian_;
  INT mode_;
  bool direct_;  // a start in range and a known mode: no message, the start's date below
  int y_ = 0, m_ = 0, d_ = 0;
};

}  // namespace pln
