/*
 * Checks the calendar arithmetic of CJulian and of CJulian29, which remembers a day of the month
 * across moves. Dates are built from year, month and day, moved with AddYMD and compared as day
 * numbers or as text from ymd. The two classes agree on a single move and part on repeated ones,
 * once a short month has cut the day back. The last test checks that this remembered day travels
 * with copies.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "sharedcore/Julian.h"

namespace {

// A date that is not valid prints as "0000-00-00", which the tables below use as the expected text
// for a move out of range.
std::string ymd(const CJulian& d) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.GetYear(), d.GetMonth(), d.GetDay());
  return text;
}

}  // namespace

TEST(Julian, DayNumbers) {
  struct Case {
    // Day 1 is 1 January of year 1. The two dates in 2000 lie 60 days apart, 31 + 29, so that
    // century year has its leap day.
    int y, m, d, julian;
  } cases[] = {
      {1, 1, 1, 1},          {1970, 1, 1, 719163},  {1900, 3, 1, 693655},    {1600, 2, 29, 584082},
      {2000, 1, 1, 730120},  {2000, 3, 1, 730180},  {2024, 2, 29, 738945},   {9999, 12, 31, 3652059},
  };
  for (const Case& c : cases) {
    CJulian d(c.y, c.m, c.d);
    EXPECT_EQ(d.GetJulian(), c.julian) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(CJulian::DayNumber(c.y, c.m, c.d), c.julian);
  }
  // Day by day over four centuries the day number and the calendar move together.
  CJulian day(1899, 12, 31);
  // 146097 days are 400 Gregorian years, one full cycle of leap years, so the walk ends on 31
  // December again. ASSERT stops it at the first wrong day.
  for (int n = 0; n < 146097; ++n) {
    CJulian next(day);
    next.AddYMD(0, 0, 1);
    ASSERT_EQ(next.GetJulian(), day.GetJulian() + 1) << ymd(day);
    ASSERT_EQ(CJulian::DayNumber(next.GetYear(), next.GetMonth(), next.GetDay()), next.GetJulian()) << ymd(next);
    day = next;
  }
  EXPECT_EQ(ymd(day), "2299-12-31");
}

TEST(Julian, ConstructionHoldsTheDayToTheMonth) {
  struct Case {
    // A month outside 1 to 12 carries into the year, so month 0 of 2024 is December 2023; a day
    // outside the month is held to its first or last day.
    int y, m, d;
    const char* date;
  } cases[] = {
      {2023, 2, 29, "2023-02-28"}, {2024, 2, 30, "2024-02-29"}, {2024, 4, 31, "2024-04-30"},
      {2024, 13, 1, "2025-01-01"}, {2024, 0, 15, "2023-12-15"}, {2024, 5, 0, "2024-05-01"},
  };
  for (const Case& c : cases) EXPECT_EQ(ymd(CJulian(c.y, c.m, c.d)), c.date);
  for (const CJulian& none : {CJulian(), CJulian(0, 12, 31), CJulian(10000, 1, 1)}) {
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.GetJulian(), CJulian::kNoDate);
    EXPECT_EQ(ymd(none), "0000-00-00");
  }
  CJulian none;
  none.AddYMD(1, 1, 1);
  EXPECT_FALSE(none.IsValid());
  EXPECT_EQ(CJulian(2024, 3, 1) - CJulian(2023, 3, 1), 366);
  // A difference with no date is 0, the same answer as for two equal dates, so callers must check
  // IsValid first.
  EXPECT_EQ(CJulian(2024, 3, 1) - none, 0);
  EXPECT_LT(CJulian(2024, 2, 29), CJulian(2024, 3, 1));
}

TEST(Julian, AddYMDMonthEndsAndLeapDays) {
  // One move from the start date: the two classes agree.
  struct Move {
    // Years and months move first, then the day is cut to the month's length, and days are added
    // last: 2024-01-31 plus 1, 1, 1 goes to February 2025, is held to the 28th and ends on 1
    // March. A result outside years 1 to 9999 is no date.
    int y, m, d, years, months, days;
    const char* date;
  } moves[] = {
      {2024, 1, 31, 0, 1, 0, "2024-02-29"},  {2023, 1, 31, 0, 1, 0, "2023-02-28"},
      {2024, 2, 29, 1, 0, 0, "2025-02-28"},  {2024, 2, 29, 4, 0, 0, "2028-02-29"},
      {2024, 3, 31, 0, -1, 0, "2024-02-29"}, {2024, 1, 15, 0, 14, 0, "2025-03-15"},
      {2024, 12, 31, 0, 0, 1, "2025-01-01"}, {2024, 3, 1, 0, 0, -1, "2024-02-29"},
      {2024, 1, 31, 1, 1, 1, "2025-03-01"},  {2024, 5, 10, -1, -5, -10, "2022-11-30"},
      {9999, 12, 1, 0, 1, 0, "0000-00-00"},  {1, 1, 1, 0, 0, -1, "0000-00-00"},
  };
  for (const Move& c : moves) {
    CJulian a(c.y, c.m, c.d);
    CJulian29 b(c.y, c.m, c.d);
    a.AddYMD(c.years, c.months, c.days);
    b.AddYMD(c.years, c.months, c.days);
    EXPECT_EQ(ymd(a), c.date) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(ymd(b), c.date) << c.y << "-" << c.m << "-" << c.d;
  }
  // Repeated moves: CJulian starts each from where it is, CJulian29 aims at the day it was made with.
  struct Schedule {
    // From 31 January by three single months, plain goes 29 February, 29 March, 29 April, while
    // kept goes 29 February, 31 March, 30 April.
    int y, m, d, years, months, steps;
    const char* plain;
    const char* kept;
  } schedules[] = {
      {2024, 1, 31, 0, 1, 3, "2024-04-29", "2024-04-30"},
      {2024, 1, 31, 0, 1, 2, "2024-03-29", "2024-03-31"},
      {2024, 2, 29, 1, 0, 4, "2028-02-28", "2028-02-29"},
      {2023, 2, 29, 0, 12, 1, "2024-02-28", "2024-02-29"},  // made in a year without one
      {2024, 1, 15, 0, 3, 4, "2025-01-15", "2025-01-15"},
  };
  for (const Schedule& c : schedules) {
    CJulian a(c.y, c.m, c.d);
    CJulian29 b(c.y, c.m, c.d);
    CJulian& moved = b;  // through the base: AddYMD is virtual
    for (int i = 0; i < c.steps; ++i) {
      a.AddYMD(c.years, c.months, 0);
      moved.AddYMD(c.years, c.months, 0);
    }
    EXPECT_EQ(ymd(a), c.plain) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(ymd(b), c.kept) << c.y << "-" << c.m << "-" << c.d;
  }
  CJulian29 days(2024, 1, 31);
  days.AddYMD(0, 1, 1);  // 29 February + 1 day: the 1st is kept from now on
  // Were the 31 still kept, this move would end on 2024-04-30.
  days.AddYMD(0, 1, 0);
  EXPECT_EQ(ymd(days), "2024-04-01");
}

TEST(Julian, CopiesKeepTheKeptDay) {
  CJulian29 end(2024, 1, 31);
  end.AddYMD(0, 1, 0);
  CJulian29 assigned;
  assigned = end;
  CJulian29 deep;
  std::unique_ptr<CJulian> base = std::make_unique<CJulian29>();
  base->DeepCopy(end);
  deep.DeepCopy(end);
  CJulian29 fromPlain;
  fromPlain.DeepCopy(CJulian(2024, 2, 29));
  // The four dates look alike at first; the next month's move shows which day each one keeps. The
  // copy from a plain CJulian has just its own 29.
  struct Case {
    CJulian* date;
    const char* then;
  } cases[] = {{&assigned, "2024-03-31"}, {&deep, "2024-03-31"}, {base.get(), "2024-03-31"},
               {&fromPlain, "2024-03-29"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ymd(*c.date), "2024-02-29");
    c.date->AddYMD(0, 1, 0);
    EXPECT_EQ(ymd(*c.date), c.then);
  }
  CJulian plain;
  plain.DeepCopy(end);
  EXPECT_EQ(plain.GetJulian(), end.GetJulian());
}
