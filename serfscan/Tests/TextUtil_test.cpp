/*
 * Checks the number, text and date helpers of TextUtil.h against literal results, with most weight
 * on ties, refused precisions, overflow and malformed text. The number and text tests need no
 * setup, while the date tests share a fixture because splitting, year counts and ages follow a
 * date form set for the whole process. Expected ages rest on day numbers within the year, and one
 * test switches the time zone to show that neither times nor ages depend on it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "TextUtil.h"

using namespace serf;

// Ties go up, not away from zero: -2.5 gives -2 and -1.25 gives -1.2. The nudge lifts values just
// under a tie, so 1.005, stored slightly low in binary, still gives 1.01. At precision 0 a
// shortfall of 0.00000001 is lifted to 1, but one of 0.0000002 is not.
TEST(RoundValue, HalfUpWithTheNudge) {
  struct Case {
    double x;
    int p;
    double want;
  } cases[] = {
      {2.345, 2, 2.35}, {2.5, 0, 3.0},   {-2.5, 0, -2.0},     {0.1234567, 10, 0.12345671}, {1.005, 2, 1.01},
      {-1.25, 1, -1.2}, {12.0, 3, 12.0}, {0.49999999, 0, 1.0}, {0.4999998, 0, 0.0},
  };
  for (const Case& c : cases) {
    double r = 0;
    ASSERT_TRUE(RoundValue(c.x, c.p, &r)) << c.x;
    EXPECT_DOUBLE_EQ(r, c.want) << c.x << " p=" << c.p;
  }
}

TEST(RoundValue, PrecisionOutsideZeroToTenIsRefused) {
  // The preset 7 shows that a refused precision leaves the output as it was, so callers must look
  // at the return value.
  double r = 7;
  EXPECT_FALSE(RoundValue(1.5, -1, &r));
  EXPECT_FALSE(RoundValue(1.5, 11, &r));
  EXPECT_EQ(r, 7);
}

// In ".5" the dot is the first character, so the text is rounded as a whole number and becomes "1"
// despite n = 2. A text with no number gives "0". With n outside 0 to 10 the text comes back
// unchanged.
TEST(RoundText, DecimalsOnlyWithADotAfterTheFirstCharacter) {
  struct Case {
    const char* text;
    int n;
    const char* want;
  } cases[] = {
      {"12", 2, "12"},         {"12.345", 2, "12.35"},   {".5", 2, "1"},          {"abc", 2, "0"},
      {"", 2, "0"},            {"1.23456", 3, "1.235"},  {"-2.5", 0, "-2"},       {"  5.250000000000", 2, "5.25"},
      {"12.345", 11, "12.345"}, {"12.345", -1, "12.345"}, {"12", 11, "12"},
  };
  for (const Case& c : cases) {
    std::string t = c.text;
    EXPECT_EQ(RoundText(t, c.n), c.want) << c.text << " n=" << c.n;
  }
}

TEST(RoundText, LongNumbersAreWrittenWhole) {
  // The 301 digits gain a dot and two decimals, hence 301 + 3. A double carries about 17
  // significant digits, so the later ones need not be zeros and just the first two are compared.
  std::string t = "1" + std::string(300, '0') + ".5";
  RoundText(t, 2);
  EXPECT_EQ(t.size(), 301u + 3u);
  EXPECT_EQ(t.substr(0, 2), "10");
}

TEST(FormatDecimals, RoundsAndWritesTheDecimals) {
  EXPECT_EQ(FormatDecimals(100.0, 2), "100.00");
  EXPECT_EQ(FormatDecimals(2.345, 2), "2.35");
  EXPECT_EQ(FormatDecimals(2.5, 0), "3");
  // A refused precision gives an empty text instead of an unrounded number.
  EXPECT_EQ(FormatDecimals(2.5, 12), "");
}

TEST(NumberTexts, ConversionsOfTheLeadingNumber) {
  EXPECT_EQ(IntToText(-12), "-12");
  // The number is right-aligned in 35 characters with 12 decimals: 5.25 takes 14 of them, leaving
  // 21 blanks.
  EXPECT_EQ(RealToText(5.25), "                     5.250000000000");
  EXPECT_EQ(RealToText(5.25).size(), 35u);
  // 41 digits and 12 decimals exceed the 35 characters, so the text starts at position 0 with
  // nothing cut off.
  EXPECT_EQ(RealToText(1e40).find("10000000000000000303786028427003666890752.000000000000"), 0u);
  EXPECT_EQ(ToInt("  42abc"), 42);
  EXPECT_EQ(ToInt("-7"), -7);
  EXPECT_EQ(ToInt("x1"), 0);
  // Overflow stops at the largest int instead of wrapping.
  EXPECT_EQ(ToInt("99999999999"), 2147483647);
  EXPECT_DOUBLE_EQ(ToReal(" 0.0525"), 0.0525);
  EXPECT_DOUBLE_EQ(ToReal("-1.5e2x"), -150.0);
  // Unlike strtod, ToReal takes neither the words for infinity and not-a-number nor hexadecimal:
  // "0x10" ends at the x and gives 0.
  EXPECT_DOUBLE_EQ(ToReal("NAN"), 0.0);
  EXPECT_DOUBLE_EQ(ToReal("inf"), 0.0);
  EXPECT_DOUBLE_EQ(ToReal("0x10"), 0.0);
  EXPECT_DOUBLE_EQ(ToReal(".5"), 0.5);
  EXPECT_DOUBLE_EQ(ToReal("."), 0.0);
}

TEST(TextHelpers, TrimCutsBlanksAtBothEndsOnly) {
  const std::string long_inner = "a " + std::string(40, 'z') + " b";  // past the short-text size
  struct Row {
    std::string text, trimmed;
  } rows[] = {
      {"", ""},         {"   ", ""},    {"abc", "abc"}, {" x", "x"}, {"x ", "x"}, {"  a  b  ", "a  b"},
      {"\ta\t", "\ta\t"}, {"   " + long_inner + "    ", long_inner}, {long_inner, long_inner},
  };
  for (const Row& r : rows) {
    std::string t = r.text;
    // Trim works in place and returns its own argument, whereas Trimmed gives the same text from
    // an argument it leaves alone.
    EXPECT_EQ(&Trim(t), &t);
    EXPECT_EQ(t, r.trimmed) << '"' << r.text << '"';
    EXPECT_EQ(Trimmed(r.text), r.trimmed) << '"' << r.text << '"';
  }
}

TEST(TextHelpers, TrimLineKeyAndParts) {
  // The final blank goes, but the tab stops the cut, so the blank before it stays.
  std::string t = "  a b \t ";
  EXPECT_EQ(Trim(t), "a b \t");
  EXPECT_EQ(Trimmed("   "), "");
  EXPECT_EQ(LineKey(12), "LINE12");
  EXPECT_EQ(Left("abcdef", 2), "ab");
  EXPECT_EQ(Right("abcdef", 2), "ef");
  EXPECT_EQ(Right("ab", 5), "ab");
  // Positions count from 0, and a start past the end gives an empty text.
  EXPECT_EQ(Mid("abcdef", 2, 3), "cde");
  EXPECT_EQ(Mid("ab", 5, 3), "");
  EXPECT_TRUE(IsNoValueWord("NA"));
  EXPECT_TRUE(IsNoValueWord("NAN"));
  EXPECT_FALSE(IsNoValueWord("NULL"));
  // Conversion to int drops the fraction towards zero and stops at the ends of int.
  EXPECT_EQ(CIntHolder(-5.9).Get(), -5);
  EXPECT_EQ(CIntHolder(1e20).Get(), 2147483647);
  EXPECT_TRUE(CRealHolder("1.5").Greater(CRealHolder(2.0)));
  EXPECT_FALSE(CRealHolder(2.0).Greater(CRealHolder(2.0)));
  std::pair<int, int> a{1, 9}, b{2, 0};
  EXPECT_TRUE(ByFirstNumber(a, b));
  EXPECT_FALSE(ByFirstNumber(b, a));
}

class Dates : public ::testing::Test {
 protected:
  // The date form outlives a test, so it is reset on both sides; otherwise a month-first test
  // would change how later dates are read.
  void SetUp() override { SetDateForm(DateForm{}); }
  void TearDown() override { SetDateForm(DateForm{}); }
};

TEST_F(Dates, SplitDateReadsTwoTwoAndFourCharacters) {
  std::string d, m, y;
  EXPECT_TRUE(SplitDate("01/07/2010", d, m, y));
  EXPECT_EQ(d + "|" + m + "|" + y, "01|07|2010");
  // The strings still hold the first date here, so the empty month and year show that SplitDate
  // clears what it cannot read.
  SplitDate("1/7/2010", d, m, y);  // "%2s" takes "1/", then the separator is missing
  EXPECT_EQ(d + "|" + m + "|" + y, "1/||");
  SplitDate("NULL", d, m, y);
  EXPECT_EQ(d + "|" + m + "|" + y, "NU||");
  // No calendar check is made: the open-end date passes through as its digits.
  SplitDate("99/99/9999", d, m, y);
  EXPECT_EQ(y, "9999");
}

TEST_F(Dates, TheRegionalShortDateFormDecidesTheOrder) {
  EXPECT_EQ(DateFormOfPicture("M/d/yyyy").order, DateForm::MonthDayYear);
  EXPECT_EQ(DateFormOfPicture("yyyy-MM-dd").order, DateForm::YearMonthDay);
  EXPECT_EQ(DateFormOfPicture("yyyy-MM-dd").separator, '-');
  EXPECT_EQ(DateFormOfPicture("dd.MM.yyyy").separator, '.');
  EXPECT_EQ(DateFormOfPicture("").order, DateForm::DayMonthYear);
  EXPECT_EQ(DateFormOfPicture("?x").order, DateForm::DayMonthYear);

  std::string d, m, y;
  SetDateForm(DateFormOfPicture("M/d/yyyy"));
  // Whatever the order in the text, the parts come back as day, month, year.
  SplitDate("07/01/2010", d, m, y);
  EXPECT_EQ(d + "|" + m + "|" + y, "01|07|2010");
  EXPECT_EQ(AgeBetween("07/01/2010", "03/15/1970"), "40");
  SetDateForm(DateFormOfPicture("yyyy-MM-dd"));
  SplitDate("2010-07-01", d, m, y);
  EXPECT_EQ(d + "|" + m + "|" + y, "01|07|2010");
  EXPECT_EQ(YearDifference("2010-12-31", "2008-01-01"), "2");
  int dd = 0, mm = 0, yy = 0;
  ScanDate("2010-7-1", &dd, &mm, &yy);
  // Packs the three numbers into one: 1 * 10000 + 7 * 100 + 10 = 10710. ScanDate accepts the
  // one-digit month and day that SplitDate cannot read.
  EXPECT_EQ(dd * 10000 + mm * 100 + yy % 100, 10710);
}

TEST_F(Dates, ScanDateGivesDayMonthYear) {
  int d = -1, m = -1, y = -1;
  ScanDate("5/12/2020", &d, &m, &y);
  EXPECT_EQ(d, 5);
  EXPECT_EQ(m, 12);
  EXPECT_EQ(y, 2020);
}

TEST_F(Dates, YearDifferenceCountsYearsOnly) {
  EXPECT_EQ(YearDifference("31/12/2010", "01/01/2010"), "0");
  // One day apart, yet 2021 - 2020 = 1, because day and month play no part.
  EXPECT_EQ(YearDifference("01/01/2021", "31/12/2020"), "1");
  EXPECT_EQ(YearDifference("01/01/2019", "31/12/2020"), "-1");
  EXPECT_EQ(YearDifference("99/99/9999", "01/01/2020"), "7979");
}

// The 01/01/1960 case turns on the leap year: 2 July is day 183 counted in 1960, so d = -183 and
// 60 becomes 59. Counted in 1900 it would be day 182 and the age would stay 60.
TEST_F(Dates, AgeNearestBirthday) {
  struct Case {
    const char *at, *birth, *want;
  } cases[] = {
      {"01/07/2010", "15/03/1970", "40"}, {"01/12/2010", "15/03/1970", "41"}, {"01/02/2010", "15/03/1970", "40"},
      {"01/01/2020", "15/06/1980", "40"}, {"01/12/2020", "15/06/1980", "40"}, {"31/12/2020", "15/06/1980", "41"},
      {"15/03/2010", "15/03/1970", "40"}, {"01/01/1960", "02/07/1900", "59"}, {"01/01/1930", "15/06/1890", "40"},
  };
  for (const Case& c : cases) EXPECT_EQ(AgeBetween(c.at, c.birth), c.want) << c.at << " " << c.birth;
}

// The year difference is 40 in each case. It rises by one from d = 184 but already falls by one at
// d = -183, so the two limits are not symmetrical.
TEST_F(Dates, ExactlyHalfAYearDoesNotAddAYear) {
  // 2010 is not a leap year: 01/01 is day 0, 03/07 day 183.
  EXPECT_EQ(AgeBetween("03/07/2010", "01/01/1970"), "40");  // d = 183
  EXPECT_EQ(AgeBetween("04/07/2010", "01/01/1970"), "41");  // d = 184
  EXPECT_EQ(AgeBetween("01/01/2010", "03/07/1970"), "39");  // d = -183
  EXPECT_EQ(AgeBetween("01/01/2010", "02/07/1970"), "40");  // d = -182: the next birthday is nearer
  EXPECT_EQ(AgeBetween("02/01/2010", "03/07/1970"), "40");
}

TEST_F(Dates, DateToTimeIsTheSameInEveryTimeZone) {
  int64_t t = DateToTime("01012020");
  EXPECT_EQ(t, 1577876400);  // 2020-01-01 11:00:00
  EXPECT_EQ(DateToTime(nullptr), -1);
  EXPECT_EQ(DateToTime("31122020") - DateToTime("01012020"), 365 * 86400);
  EXPECT_EQ(DateToTime("01011950"), -631152000 + 11 * 3600);  // before 1970
  EXPECT_EQ(DateToTime("01010099"), DateToTime("01011999"));   // years below 1901 count from 1900
  EXPECT_EQ(DateToTime("32012020"), DateToTime("01022020"));   // days carry over
  const char* old = std::getenv("TZ");
  // Copied before the loop, since setenv may invalidate the text getenv returned; afterwards the
  // old pointer serves just as a was-it-set flag.
  std::string saved = old ? old : "";
  std::string ages[2];
  const char* zones[2] = {"Pacific/Kiritimati", "America/Adak"};
  for (int i = 0; i < 2; ++i) {
    setenv("TZ", zones[i], 1);
    // The C library takes up the changed TZ through tzset. The two zones lie a full day apart in
    // January, so any use of local time would show.
    tzset();
    ages[i] = AgeBetween("01/01/1950", "03/07/1910") + AgeBetween("31/12/2020", "15/06/1980");
    EXPECT_EQ(DateToTime("01012020"), t);
  }
  // The checks in the loop are EXPECTs, which do not leave the test, so the zone is restored even
  // after a mismatch.
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  EXPECT_EQ(ages[0], ages[1]);
  // The two ages joined: 39 from d = -183, then 41 from d = 199.
  EXPECT_EQ(ages[0], "3941");
}

