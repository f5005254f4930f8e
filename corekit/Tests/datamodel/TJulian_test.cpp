/*
 * Checks the day-number date: built from parts, moved by periods, measured against another date,
 * and turned into and out of records and texts. A date is one LONG, which the tests compare with
 * the number that date() gives for a day, month and year. The smallest LONG means no date, while
 * an impossible day or a failed move leaves a different number. The text tests depend on the
 * regional settings that the test environment puts in place.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "Clock.h"
#include "TJulian.h"

namespace {
LONG date(int d, int m, int y) { return DateToJulian(d, m, y); }
}  // namespace

TEST(TJulian, DefaultIsNoDateAndPartsFollowTheNumber) {
  TJulian none;
  EXPECT_EQ(static_cast<LONG>(none), static_cast<LONG>(0x80000000u));
  EXPECT_EQ(none.Year(), -1);
  EXPECT_EQ(none.Day(), 0);
  EXPECT_EQ(none.Month(), 0);

  TJulian t;
  t.SetJulian(1, 1, 2000);
  EXPECT_EQ(static_cast<LONG>(t), 730120);
  EXPECT_EQ(t.Day(), 1);
  EXPECT_EQ(t.Month(), 1);
  EXPECT_EQ(t.Year(), 2000);
  // Weekdays count from Sunday as 1, so this Saturday is 7.
  EXPECT_EQ(t.Weekday(), 7);
  // 30 February gives -1, which is not the no-date number.
  t.SetJulian(30, 2, 2001);
  EXPECT_EQ(static_cast<LONG>(t), -1);
  TJulian copy(730120);
  t = copy;
  EXPECT_EQ(static_cast<LONG>(t), 730120);
}

TEST(TJulian, AdjustByPeriods) {
  struct Case {
    LONG from;
    LONG n;
    int mode;
    int ok;
    LONG to;
  };
  // Mode 1 moves by years, 3 by quarters, 4 by months and 5 by half months: 10 January goes to the
  // 25th, 10 February and 25 February. A day the target month lacks becomes its last day. A
  // refused move returns 0 and leaves the number 0, even when it started from no date.
  const Case cases[] = {{date(29, 2, 2000), 1, 1, 1, date(28, 2, 2001)},
                        {static_cast<LONG>(0x80000000u), 1, 1, 0, 0},
                        {date(31, 1, 2000), 1, 4, 1, date(29, 2, 2000)},
                        {date(31, 3, 2000), -1, 3, 1, date(31, 12, 1999)},
                        {date(10, 1, 2000), 3, 5, 1, date(25, 2, 2000)},
                        {date(1, 1, 2999), 2, 1, 0, 0}};
  for (const Case& c : cases) {
    TJulian t(c.from);
    EXPECT_EQ(t.AdjustByPeriods(c.n, c.mode), c.ok) << c.from;
    EXPECT_EQ(static_cast<LONG>(t), c.to) << c.from;
  }
}

TEST(TJulian, AgesDurationsAndPeriods) {
  const TJulian birth(date(1, 1, 1960));
  EXPECT_EQ(birth.AgeLastBirthday(date(3, 7, 2000)), 40);
  // 3 July is 184 days after the 40th birthday and 182 before the next, so the age rounds up. On 2
  // July both distances are 183, and the tie keeps the lower age.
  EXPECT_EQ(birth.AgeNearestBirthday(date(3, 7, 2000)), 41);
  EXPECT_EQ(birth.AgeNearestBirthday(date(2, 7, 2000)), 40);
  EXPECT_EQ(birth.AgeLastBirthday(date(1, 1, 1950)), 0);

  const TJulian start(date(1, 1, 2000));
  int years = -1, days = -1;
  // Here 0 means success and 1 a missing date. The 73 days run from 1 January 2003: 31 + 28 + 14.
  EXPECT_EQ(start.DurBetween(date(15, 3, 2003), years, days), 0);
  EXPECT_EQ(years, 3);
  EXPECT_EQ(days, 73);
  EXPECT_EQ(TJulian().DurBetween(date(15, 3, 2003), years, days), 1);
  EXPECT_EQ(start.CalcPeriodsBetween(date(15, 3, 2003), 4), 38);
  EXPECT_EQ(start.CalcPeriodsBetween(date(15, 3, 2003), 1), 3);
  EXPECT_EQ(start.CalcPeriodsBetween(date(15, 1, 2000), 7), 2);
  EXPECT_EQ(TJulian().CalcPeriodsBetween(date(15, 3, 2003), 4), -1);
}

TEST(TJulian, CalendarRecords) {
  tagTDate d{};
  EXPECT_EQ(TJulian(date(15, 7, 1999)).PeekTDate(&d), 0);
  EXPECT_EQ(d.day, 15);
  EXPECT_EQ(d.month, 7);
  EXPECT_EQ(d.year, 1999);
  EXPECT_EQ(d.weekday, 5);  // a Thursday

  TJulian t;
  tagTDate in{29, 2, 2004, 0};
  EXPECT_EQ(t.PokeTDate(&in), 1);
  EXPECT_EQ(static_cast<LONG>(t), date(29, 2, 2004));
  tagTDate null{0, 0, 0, 0};
  EXPECT_EQ(t.PokeTDate(&null), 1);
  EXPECT_EQ(static_cast<LONG>(t), static_cast<LONG>(0x80000000u));
}

// Today is the system clock's day: at midnight, during the day and in its last second, across a leap day.
TEST(TSystemJulian, IsTheClocksDay) {
  struct Case {
    int day, month, year, hour, minute, second;
  };
  for (const Case& c : {Case{28, 12, 2026, 0, 0, 0}, Case{29, 2, 2028, 12, 30, 0}, Case{31, 12, 2030, 23, 59, 59}}) {
    pln::SetClock(pln::LocalInstant(c.year, c.month, c.day, c.hour, c.minute, c.second), false);
    TSystemJulian today;
    EXPECT_EQ(static_cast<LONG>(today), date(c.day, c.month, c.year)) << c.year << "-" << c.month << "-" << c.day;
  }
  // The clock is shared by the process and the listener that restores state at each test's start
  // leaves it alone, so it is given back here.
  pln::ResetClock();
}

TEST(TJulian, DateTextsOfTheRegionalSettings) {
  // Short dates of the tests' WIN.INI: year, month, day joined by '-'.
  const TJulian july15(date(15, 7, 1999));
  EXPECT_EQ(july15.PeekShortDate(1, 1, 0), "1999-07-15");
  EXPECT_EQ(july15.PeekShortDate(1, 1, 16), "1999-07-15");
  EXPECT_EQ(july15.PeekLongDate(1, 1, 0), "Thursday, July 15, 1999");
  EXPECT_EQ(july15.PeekLongDate(1, 4, 128), "juillet 15, 1999");
  EXPECT_EQ(TJulian().PeekShortDate(1, 1, 0), "");
  EXPECT_EQ(TJulian(0).PeekShortDate(1, 1, 0), "");  // no such day

  EXPECT_EQ(static_cast<LONG>(TJulian("1999-07-15")), date(15, 7, 1999));
  EXPECT_EQ(static_cast<LONG>(TJulian("07/15/1999")), static_cast<LONG>(0x80000000u));

  struct Poke {
    bool isLong;
    const char* text;
    LONG after;  // from 1 January 2000
  };
  const Poke pokes[] = {{false, "2000-02-29", date(29, 2, 2000)},
                        {false, "2001-02-29", date(1, 1, 2000)},
                        {false, "", static_cast<LONG>(0x80000000u)},
                        {true, "July 15, 1999", date(15, 7, 1999)},
                        {true, "Julember 15, 1999", date(1, 1, 2000)}};
  for (const Poke& p : pokes) {
    TJulian t(date(1, 1, 2000));
    // The return value is 1 even for a text that is refused, so only the date shows what happened:
    // a bad text keeps the old date, an empty one clears it.
    EXPECT_EQ(p.isLong ? t.PokeLongDate(p.text, 0) : t.PokeShortDate(p.text, 0), 1);
    EXPECT_EQ(static_cast<LONG>(t), p.after) << p.text;
  }
}
