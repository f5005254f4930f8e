/*
 * Checks day numbers and the periods counted on them. The first group converts between numbers and
 * calendar dates, with fixed values and a walk over every day of the range. The second moves a
 * date by a number of periods and counts the periods between two dates; it compares the results
 * with a plain calculation and checks moving and counting against each other. The modes run from 1
 * for yearly through half-yearly, quarterly, monthly, half-monthly, two-weekly and weekly to 8 for
 * daily.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Dates.h"
#include "win32/msgbox.h"

namespace {

// A missing date is a value of its own, apart from failures: DateToJulian gives it for 0, 0, 0 but
// -1 for a wrong date, and moving a date gives 0 when there is no result.
constexpr LONG kNoDate = INT32_MIN;

// Takes day, month, year in that order. It converts only 1600 to 3000, so days outside that range
// are written as plain numbers in the tests.
LONG J(int d, int m, int y) { return DateToJulian(d, m, y); }

TEST(Dates, FixedDayNumbersAndWeekdays) {
  EXPECT_EQ(J(1, 1, 1900), 693596);
  EXPECT_EQ(J(1, 1, 2000), 730120);
  EXPECT_EQ(GetWeekdayNumFromJulian(693596), 2);  // Monday
  EXPECT_EQ(GetWeekdayNumFromJulian(730120), 7);  // Saturday
  tagTDate t{};
  // Day 1 is 1 January of year 1 and 3652059 is 31 December 9999. This direction covers far more
  // years than DateToJulian does.
  ASSERT_EQ(JulianToTDate(1, &t), 0);
  EXPECT_EQ((std::vector<int>{t.day, t.month, t.year, t.weekday}), (std::vector<int>{1, 1, 1, 2}));
  ASSERT_EQ(JulianToTDate(3652059, &t), 0);
  EXPECT_EQ((std::vector<int>{t.day, t.month, t.year}), (std::vector<int>{31, 12, 9999}));
  EXPECT_EQ(JulianToTDate(3652060, &t), 1);
  EXPECT_EQ(JulianToTDate(0, &t), 1);
  // The no-date value clears day, month and year but not the weekday, so a caller must not rely on
  // the weekday then.
  t.weekday = 5;
  ASSERT_EQ(JulianToTDate(kNoDate, &t), 0);
  EXPECT_TRUE(IsTDateNull(&t));
  EXPECT_EQ(t.weekday, 5);  // untouched
}

// Every day of 1600-3000 numbers one more than the day before, and converts back with its weekday.
TEST(Dates, EveryDayOf1600To3000RoundTrips) {
  LONG expected = J(1, 1, 1600);
  int weekday = 7;  // 1 January 1600 was a Saturday, as was 1 January 2000 (400 years are whole weeks)
  int failures = 0;
  // The walk ends after the year in which the fifth failure turns up, which keeps a broken
  // conversion from flooding the output.
  for (int y = 1600; y <= 3000 && failures < 5; ++y) {
    for (int m = 1; m <= 12; ++m) {
      // The leap rule and month lengths are worked out here, not taken from the functions under
      // test, so an error there cannot hide itself.
      const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
      const int days = m == 2 ? (leap ? 29 : 28) : (m == 4 || m == 6 || m == 9 || m == 11) ? 30 : 31;
      for (int d = 1; d <= days; ++d) {
        tagTDate t{};
        LONG viaTDate = 0;
        const tagTDate in{d, m, y, 0};
        if (J(d, m, y) != expected || JulianToTDate(expected, &t) != 0 || t.day != d || t.month != m || t.year != y ||
            t.weekday != weekday || TDateToJulian(&in, &viaTDate) != 0 || viaTDate != expected) {
          ADD_FAILURE() << d << "." << m << "." << y << " expected " << expected;
          ++failures;
        }
        ++expected;
        // Saturday, 7, is followed by Sunday: 7 % 7 + 1 is 1.
        weekday = weekday % 7 + 1;
      }
    }
  }
  // The counter stands one past the last day when the loop is done.
  EXPECT_EQ(expected - 1, J(31, 12, 3000));
}

TEST(Dates, ConversionFailures) {
  EXPECT_EQ(J(0, 0, 0), kNoDate);
  EXPECT_EQ(J(29, 2, 2001), -1);
  EXPECT_EQ(J(1, 13, 2000), -1);
  EXPECT_EQ(J(31, 12, 1599), -1);
  EXPECT_EQ(J(1, 1, 3001), -1);
  EXPECT_EQ(J(29, 2, 2000), J(28, 2, 2000) + 1);

  // A wrong month gives -1 and a wrong day -2, and both set the output to no date. A year outside
  // 1600 to 3000 gives -3 and leaves the output at 12345. An all-zero date is no failure.
  struct Case {
    tagTDate date;
    INT result;
    LONG out;
  } cases[] = {
      {{0, 0, 0, 0}, 0, kNoDate},  {{1, 13, 2000, 0}, -1, kNoDate}, {{30, 2, 2000, 0}, -2, kNoDate},
      {{0, 1, 2000, 0}, -2, kNoDate}, {{1, 1, 1599, 0}, -3, 12345}, {{1, 1, 3001, 0}, -3, 12345},
  };
  for (const Case& c : cases) {
    LONG out = 12345;
    EXPECT_EQ(TDateToJulian(&c.date, &out), c.result) << c.date.day << "." << c.date.month << "." << c.date.year;
    EXPECT_EQ(out, c.out);
  }

  // IsValidTDate accepts the years 1 to 9999, so a date can be valid here and still be refused by
  // TDateToJulian: 1 January of year 1 is one.
  struct Valid {
    tagTDate date;
    INT result;
  } valid[] = {{{0, 0, 0, 0}, 0},   {{1, 1, 1, 0}, 0},     {{31, 12, 9999, 0}, 0}, {{1, 0, 2000, 0}, -1},
               {{29, 2, 1900, 0}, -2}, {{32, 1, 2000, 0}, -2}, {{1, 1, 0, 0}, -3},    {{1, 1, 10000, 0}, -3}};
  for (const Valid& v : valid) EXPECT_EQ(IsValidTDate(&v.date), v.result) << v.date.day << "." << v.date.month;

  // For no date the day and month are 0 but the year and weekday are -1. For a number outside the
  // range all four are -1.
  EXPECT_EQ(GetDayFromJulian(kNoDate), 0);
  EXPECT_EQ(GetMonthNumFromJulian(kNoDate), 0);
  EXPECT_EQ(GetYearFromJulian(kNoDate), -1);
  EXPECT_EQ(GetWeekdayNumFromJulian(kNoDate), -1);
  for (LONG bad : {0, -5, 3652060}) {
    EXPECT_EQ(GetDayFromJulian(bad), -1);
    EXPECT_EQ(GetMonthNumFromJulian(bad), -1);
    EXPECT_EQ(GetYearFromJulian(bad), -1);
    EXPECT_EQ(GetWeekdayNumFromJulian(bad), -1);
  }
  const LONG j = J(25, 1, 1993);
  EXPECT_EQ(GetDayFromJulian(j), 25);
  EXPECT_EQ(GetMonthNumFromJulian(j), 1);
  EXPECT_EQ(GetYearFromJulian(j), 1993);
  EXPECT_EQ(GetWeekdayNumFromJulian(j), 2);
}

TEST(Dates, MonthsYearsAndLeapDays) {
  EXPECT_EQ(GetDaysInYear(2000), 366);
  EXPECT_EQ(GetDaysInYear(1900), 365);
  EXPECT_EQ(GetDaysInYear(2999), 365);
  EXPECT_EQ(GetDaysInYear(3000), 0);  // its next year does not convert
  EXPECT_EQ(GetDaysInYear(1599), 0);
  EXPECT_EQ(GetDaysInMonth(2, 2000), 29);
  EXPECT_EQ(GetDaysInMonth(2, 2100), 28);
  EXPECT_EQ(GetDaysInMonth(12, 1999), 31);
  EXPECT_EQ(GetDaysInMonth(4, 2000), 30);
  EXPECT_EQ(GetDaysInMonth(13, 2000), 0);
  // December 3000 fails like the year 3000 does: its length needs 1 January 3001, which does not
  // convert.
  EXPECT_EQ(GetDaysInMonth(12, 3000), 0);
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(1996));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2001));
  EXPECT_TRUE(IsLeapDay(J(29, 2, 2000)));
  EXPECT_FALSE(IsLeapDay(J(28, 2, 2000)));
  EXPECT_FALSE(IsLeapDay(kNoDate));
  // Both end days are counted and the order of the dates does not matter, so 29 February to the
  // same day gives 1.
  EXPECT_EQ(NumLeapDaysBetweenJulians(J(29, 2, 2000), J(29, 2, 2004)), 2);
  EXPECT_EQ(NumLeapDaysBetweenJulians(J(29, 2, 2004), J(29, 2, 2000)), 2);
  EXPECT_EQ(NumLeapDaysBetweenJulians(J(29, 2, 2000), J(29, 2, 2000)), 1);
  EXPECT_EQ(NumLeapDaysBetweenJulians(J(1, 3, 2000), J(28, 2, 2004)), 0);
  EXPECT_EQ(NumLeapDaysBetweenJulians(J(1, 1, 1896), J(31, 12, 1904)), 2);  // 1900 has none
  // The 400 years from 1600 to 1999 hold 97 leap days, as 1700, 1800 and 1900 have none; 29
  // February 2000 is the one added.
  EXPECT_EQ(NumLeapDaysBetweenJulians(J(1, 1, 1600), J(31, 12, 2000)), 97 + 1);
}

TEST(Dates, Today) {
  const LONG today = GetSystemJulian();
  tagTDate t{};
  ASSERT_EQ(GetSystemTDate(&t), 0);
  LONG again = 0;
  ASSERT_EQ(TDateToJulian(&t, &again), 0);
  EXPECT_LE(again - today, 1);  // midnight may pass between the calls
  EXPECT_EQ(t.weekday, GetWeekdayNumFromJulian(again));
  EXPECT_GT(today, J(1, 1, 2020));
}

TEST(Periods, PeriodsPerMode) {
  // The index is the mode. Modes 0 and 9 and negative modes are not refused here but give 1.
  const int expected[] = {1, 1, 2, 4, 12, 24, 26, 52, 365, 1};
  for (int mode = 0; mode <= 9; ++mode) EXPECT_EQ(PeriodsPerMode(mode), expected[mode]) << mode;
  EXPECT_EQ(PeriodsPerMode(-3), 1);
}

TEST(Periods, AdjustByPeriods) {
  // Months move on the calendar and the day is cut to the last of the month: 31 January plus one
  // month is 29 February 2000. In mode 5 two periods make a month and an odd one is 15 days: three
  // from 10 January go to 10 February and then to 25 February, and three back go to 10 December
  // and then to 25 November. A result outside 1600 to 3000, or a missing start, gives 0.
  struct Case {
    LONG from;
    LONG n;
    INT mode;
    LONG to;
  } cases[] = {
      {J(29, 2, 2000), 1, 1, J(28, 2, 2001)},   {J(29, 2, 2000), 4, 1, J(29, 2, 2004)},
      {J(29, 2, 2000), -100, 1, J(28, 2, 1900)}, {J(31, 1, 2000), 1, 4, J(29, 2, 2000)},
      {J(31, 3, 2000), -1, 3, J(31, 12, 1999)},  {J(10, 1, 2000), 3, 5, J(25, 2, 2000)},
      {J(10, 1, 2000), -3, 5, J(25, 11, 1999)},  {J(10, 1, 2000), 48, 5, J(10, 1, 2002)},
      {J(31, 8, 2000), 1, 2, J(28, 2, 2001)},    {J(31, 8, 2000), -3, 2, J(28, 2, 1999)},
      {J(15, 1, 2000), 13, 4, J(15, 2, 2001)},   {J(15, 1, 2000), -13, 4, J(15, 12, 1998)},
      {J(15, 11, 2000), 2, 4, J(15, 1, 2001)},   {J(15, 2, 2000), 7, 3, J(15, 11, 2001)},
      {J(1, 1, 2000), 2, 6, J(29, 1, 2000)},     {J(1, 1, 2000), -1, 7, J(25, 12, 1999)},
      {J(1, 1, 2000), 366, 8, J(1, 1, 2001)},    {J(1, 1, 2000), 0, 4, J(1, 1, 2000)},
      {J(1, 1, 2999), 2, 1, 0},                  {J(31, 12, 3000), 1, 8, 0},
      {J(1, 1, 1600), -1, 4, 0},                 {kNoDate, 1, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AdjustJulianByModPeriods(c.from, c.n, c.mode), c.to) << c.from << " " << c.n << " mode " << c.mode;
}

// The dates of a start moved by n periods, worked out plainly: whole months on the calendar date, the day cut to
// the month's last; half a month is 15 days; a year outside 1600-3000 gives 0.
LONG PlainlyMoved(LONG from, LONG n, INT mode) {
  const LONG days[9] = {0, 0, 0, 0, 0, 0, 14, 7, 1};
  // A number that is no date at all has the year -1 and so becomes 0 as well.
  const auto inRange = [](LONG j) {
    const INT y = GetYearFromJulian(j);
    return y >= 1600 && y <= 3000 ? j : 0;
  };
  // Two-weekly, weekly and daily periods are fixed numbers of days and need no calendar.
  if (mode >= 6) return inRange(from + days[mode] * n);
  tagTDate t{};
  JulianToTDate(from, &t);
  const LONG perYear[6] = {0, 1, 2, 4, 12, 24};
  const LONG step[6] = {0, 12, 6, 3, 1, 0};
  // Division cuts toward zero, so the rest keeps the sign of n. For n = -3 in mode 5 the years are
  // 0 and the rest is -3, which is one month back and, being odd, 15 days more.
  const LONG years = n / perYear[mode], rest = n % perYear[mode];
  const LONG months = 12 * years + (mode == 5 ? rest / 2 : rest * step[mode]);
  const LONG m = t.month - 1 + months;
  // Months before January need rounding down, not toward zero. With m = -1 the quotient is -12 /
  // 12 = -1, the year before, and the month below becomes -1 + 12 + 1 = 12, December.
  const LONG y = t.year + (m >= 0 ? m / 12 : (m - 11) / 12);
  if (y < 1600 || y > 3000) return 0;
  const INT month = static_cast<INT>(m - (y - t.year) * 12 + 1);
  const INT monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const INT last = month == 2 && IsLeapYear(static_cast<INT>(y)) ? 29 : monthDays[month - 1];
  // The cut always starts from the day of the original date, so a short month on the way does not
  // shorten later results: 31 January plus two months is 31 March.
  const INT day = std::min<INT>(t.day, last);
  LONG j = DateToJulian(day, month, static_cast<INT>(y));
  // The 15 days come after the cut and may leave the range, so the year is checked once more: 20
  // December 3000 plus one half-month falls in January 3001 and gives 0.
  if (mode == 5 && rest % 2 != 0) j += rest > 0 ? 15 : -15;
  return inRange(j);
}

TEST(Periods, DatesOfOneStartAreTheMovedDates) {
  // Month ends and both edges of the range are among the starts. From 16 December 1600, 23
  // half-months back are eleven months to 16 January less 15 days, which is 1 January 1600, the
  // first day allowed.
  const LONG starts[] = {J(31, 1, 2000), J(29, 2, 2000), J(29, 2, 1904), J(30, 4, 2001), J(31, 8, 1999),
                         J(31, 12, 2003), J(15, 6, 2010), J(1, 1, 1600), J(31, 12, 3000), J(28, 2, 2100),
                         J(16, 12, 1600), J(20, 12, 3000)};
  for (const LONG start : starts)
    for (INT mode = 1; mode <= 8; ++mode) {
      // One object answers all 1531 counts for its start and mode, and each answer must equal both
      // the single call and the plain calculation.
      const pln::ModPeriodDates dates(start, mode);
      for (LONG n = -30; n <= 1500; ++n) {
        const LONG expected = PlainlyMoved(start, n, mode);
        ASSERT_EQ(AdjustJulianByModPeriods(start, n, mode), expected) << start << " " << n << " mode " << mode;
        ASSERT_EQ(dates.At(n), expected) << start << " " << n << " mode " << mode;
      }
    }
  EXPECT_EQ(pln::ModPeriodDates(J(31, 12, 3000), 8).At(0), J(31, 12, 3000));
  EXPECT_EQ(pln::ModPeriodDates(J(1, 1, 1600), 4).At(0), J(1, 1, 1600));
}

TEST(Periods, DatesOfAMissingStartOrUnknownModeAreNone) {
  // The recorded boxes outlive a test, so they are cleared before the count at the end.
  pln::HeadlessBoxes().Clear();
  EXPECT_EQ(pln::ModPeriodDates(kNoDate, 4).At(3), 0);
  EXPECT_EQ(pln::ModPeriodDates(0, 4).At(3), 0);
  // Building the object shows no box; only the two readings do. The missing starts above have a
  // known mode and add none.
  const pln::ModPeriodDates unknown(J(1, 1, 2000), 9);
  EXPECT_EQ(unknown.At(1), 0);
  EXPECT_EQ(unknown.At(2), 0);
  // Each reading with an unknown mode shows the box, as each AdjustJulianByModPeriods does.
  EXPECT_EQ(pln::HeadlessBoxes().Shown().size(), 2u);
}

TEST(Periods, PeriodsBetween) {
  // A period counts once its end date is reached: 31 January to 30 April is three months because
  // the third ends on the cut day, while 29 April gives two. In mode 5 the periods from 1 January
  // end on 16 January, 1 February and 16 February, so 15 February gives 2 and the 16th gives 3.
  // Dates in reverse order give the same count, and a missing date gives -1.
  struct Case {
    LONG a, b;
    INT mode;
    LONG periods;
  } cases[] = {
      {J(15, 1, 2000), J(14, 1, 2001), 1, 0},  {J(15, 1, 2001), J(15, 1, 2000), 1, 1},
      {J(29, 2, 2000), J(28, 2, 2001), 1, 1},  {J(29, 2, 2000), J(1, 3, 2001), 1, 1},
      {J(29, 2, 2000), J(27, 2, 2001), 1, 0},
      {J(15, 1, 2000), J(15, 7, 2001), 2, 3},  {J(15, 1, 2000), J(14, 7, 2001), 2, 2},
      {J(15, 1, 2000), J(14, 1, 2001), 3, 3},  {J(31, 1, 2000), J(30, 4, 2000), 4, 3},
      {J(31, 1, 2000), J(29, 4, 2000), 4, 2},  {J(30, 4, 2000), J(31, 1, 2000), 4, 3},
      {J(1, 1, 2000), J(15, 2, 2000), 5, 2},   {J(1, 1, 2000), J(16, 2, 2000), 5, 3},
      {J(1, 1, 2000), J(20, 1, 2000), 5, 1},   {J(1, 1, 2000), J(11, 1, 2001), 5, 24},
      {J(1, 1, 2000), J(28, 1, 2000), 6, 1},   {J(1, 1, 2000), J(28, 1, 2000), 7, 3},
      {J(28, 1, 2000), J(1, 1, 2000), 8, 27},  {J(1, 1, 2000), J(1, 1, 2000), 4, 0},
      {kNoDate, J(1, 1, 2000), 1, -1},         {J(1, 1, 2000), kNoDate, 4, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CalcModPeriodsBetweenJulians(c.a, c.b, c.mode), c.periods) << c.a << " " << c.b << " mode " << c.mode;
}

// Whole periods between two dates never overshoot: the start moved by the periods counted is never past the
// end, for every mode, starts at the ends of months (31 January, 29 February) among them, and every end day of
// a century.
TEST(Periods, WholePeriodsBetweenNeverOvershoot) {
  // 29 February 1996 to 28 May 2039: 518 whole months, since 519 months after the start is 29 May 2039.
  EXPECT_EQ(CalcModPeriodsBetweenJulians(J(29, 2, 1996), J(28, 5, 2039), 4), 518);
  EXPECT_EQ(AdjustJulianByModPeriods(J(29, 2, 1996), 519, 4), J(29, 5, 2039));
  EXPECT_EQ(CalcModPeriodsBetweenJulians(J(29, 2, 1996), J(29, 5, 2039), 4), 519);
  // From 29 February a year ends on 28 February where the year has no 29th: the date one year on is a year on.
  EXPECT_EQ(AdjustJulianByModPeriods(J(29, 2, 2028), 1, 1), J(28, 2, 2029));
  EXPECT_EQ(CalcModPeriodsBetweenJulians(J(29, 2, 2028), J(28, 2, 2029), 1), 1);
  EXPECT_EQ(CalcModPeriodsBetweenJulians(J(29, 2, 2028), J(27, 2, 2029), 1), 0);
  EXPECT_EQ(CalcModPeriodsBetweenJulians(J(29, 2, 2028), J(28, 2, 2038), 1), 10);
  const LONG starts[] = {J(1, 1, 1996),  J(31, 1, 1996), J(29, 2, 1996), J(28, 2, 1997), J(30, 4, 1996),
                         J(31, 5, 1996), J(15, 6, 1996), J(31, 8, 1996), J(31, 12, 1996)};
  long checked = 0, counted = 0;
  for (const LONG start : starts) {
    for (INT mode = 1; mode <= 8; ++mode) {
      long overshoots = 0, backwards = 0, short_ = 0;
      LONG previous = 0;
      // 36525 days are a hundred years of 365.25 days; with both ends included that makes 36526
      // end days.
      for (LONG end = start; end <= start + 36525; ++end) {
        const LONG n = CalcModPeriodsBetweenJulians(start, end, mode);
        ASSERT_GE(n, 0);
        const LONG moved = AdjustJulianByModPeriods(start, n, mode);
        // A moved date of 0 has left the range, so it counts as a failure too.
        if (moved == 0 || moved > end) ++overshoots;
        // Nor short: one period more ends after the later date (semi-monthly keeps its half-month rule).
        if (mode != 5) {
          const LONG next = AdjustJulianByModPeriods(start, n + 1, mode);
          if (next != 0 && next <= end) ++short_;
        }
        // The count of a later end is never smaller, and the order of the dates does not matter.
        if (n < previous) ++backwards;
        // Only end days divisible by 97 are also tried in reverse order, so this part is a sample.
        if (end % 97 == 0 && CalcModPeriodsBetweenJulians(end, start, mode) != n) ++backwards;
        previous = n;
        ++checked;
        counted += n;
      }
      EXPECT_EQ(overshoots, 0) << "start " << start << " mode " << mode;
      EXPECT_EQ(short_, 0) << "start " << start << " mode " << mode;
      EXPECT_EQ(backwards, 0) << "start " << start << " mode " << mode;
    }
  }
  // Nine starts, eight modes and 36526 ends show that no loop was cut short, since the zero
  // failure counts alone would also hold for loops that never ran.
  EXPECT_EQ(checked, 9L * 8 * 36526);
  EXPECT_GT(counted, 0);
}

TEST(Periods, DurationsAndAges) {
  INT years = -9, days = -9;
  // The later date comes first here: the function orders the dates itself.
  ASSERT_EQ(CalcDurBetweenJulians(J(1, 3, 2001), J(29, 2, 2000), &years, &days), 0);
  EXPECT_EQ(years, 1);
  EXPECT_EQ(days, 1);  // the anniversary of 29 February in 2001 is 28 February
  // This pair is one whole yearly period for CalcModPeriodsBetweenJulians, but as a duration it is
  // 0 years and 365 days. The two functions are not interchangeable for a start on 29 February.
  ASSERT_EQ(CalcDurBetweenJulians(J(29, 2, 2000), J(28, 2, 2001), &years, &days), 0);
  EXPECT_EQ(years, 0);
  EXPECT_EQ(days, 365);
  EXPECT_EQ(CalcDurBetweenJulians(kNoDate, J(1, 1, 2000), &years, &days), 1);
  EXPECT_EQ(CalcDurBetweenJulians(J(1, 1, 2000), 0, &years, &days), 1);

  const LONG birth = J(1, 1, 1960);
  // From 1 January 2000 to 2 July are 183 days, and 183 more lead to the next birthday; such a tie
  // keeps the lower age, 40. On 3 July the next birthday is nearer, so the nearest age is 41. A
  // date before the birth, or a missing one, gives 0.
  struct Age {
    LONG date;
    INT last, nearest;
  } ages[] = {{J(3, 7, 2000), 40, 41}, {J(2, 7, 2000), 40, 40}, {J(31, 12, 1999), 39, 40},
              {J(1, 1, 2000), 40, 40}, {birth, 0, 0},           {J(31, 12, 1959), 0, 0},
              {kNoDate, 0, 0}};
  for (const Age& a : ages) {
    EXPECT_EQ(CalcAgeLastBirthday(birth, a.date), a.last) << a.date;
    EXPECT_EQ(CalcAgeNearestBirthday(birth, a.date), a.nearest) << a.date;
  }
  EXPECT_EQ(CalcAgeLastBirthday(kNoDate, J(1, 1, 2000)), 0);

  // The result is the first day of the month before the given date, moved back by the age: 15
  // March 2000 leads to 1 February 1960, and 10 January 2000 crosses the year to 1 December 1959.
  // Age 500 would land before 1600 and gives 0.
  EXPECT_EQ(CalcBirthdayNearestAge(40, J(15, 3, 2000)), J(1, 2, 1960));
  EXPECT_EQ(CalcBirthdayNearestAge(40, J(10, 1, 2000)), J(1, 12, 1959));
  EXPECT_EQ(CalcBirthdayNearestAge(500, J(10, 6, 2000)), 0);
  EXPECT_EQ(CalcBirthdayNearestAge(40, kNoDate), 0);
}

TEST(Periods, UnknownModeShowsTheDebugBox) {
  pln::HeadlessBoxes().Clear();
  EXPECT_EQ(AdjustJulianByModPeriods(J(1, 1, 2000), 9, 9), 0);
  // Mode 0 is unknown here, although PeriodsPerMode answers 1 for it. The failure value is -1,
  // because 0 is a real count of periods.
  EXPECT_EQ(CalcModPeriodsBetweenJulians(J(1, 1, 2000), J(1, 1, 2001), 0), -1);
  const auto& shown = pln::HeadlessBoxes().Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Unknown 'Period' passed to 'AdjustJulianByModPeriods'.");
  EXPECT_EQ(shown[1].text, "Unknown 'Period' passed to 'CalcModPeriodsBetweenJulian'.");
  for (const auto& box : shown) {
    EXPECT_EQ(box.caption, "Debug Message");
    EXPECT_EQ(box.style, 48u);
  }
  // The no-date value is refused before the mode is looked at.
  EXPECT_EQ(AdjustJulianByModPeriods(kNoDate, 1, 9), 0);
  EXPECT_EQ(shown.size(), 2u);
}

}  // namespace
