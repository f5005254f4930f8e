/*
 * Checks dates written as text and read back, following the pictures in the [intl] section of
 * WIN.INI. A test writes the settings first; the first call for a pair of numbers then builds a
 * record from them, and later calls for that pair use the kept record. The second number of a pair
 * picks the language of the names, 1 for English and 4 for French. The readers take no pair and
 * use the record of the settings with English names. Style bits passed to a call override parts of
 * the picture.
 */
#include <gtest/gtest.h>

#include "Dates.h"
#include "Regional.h"
#include "win32/msgbox.h"
#include "win_ini.h"

namespace {

// Stands for "no date": it is written as an empty text, and an empty text is read as it. Day
// number 0 is different and is written as "<null>".
constexpr LONG kNoDate = INT32_MIN;
const LONG kSample = 727588;  // Monday 25 January 1993

class DateText : public WinIniTest {};

TEST_F(DateText, SampleDayIsMonday25January1993) {
  EXPECT_EQ(DateToJulian(25, 1, 1993), kSample);
  // Weekdays count from Sunday as 1, so Monday is 2.
  EXPECT_EQ(GetWeekdayNumFromJulian(kSample), 2);
}

TEST_F(DateText, EnglishRecordFromWinIni) {
  WriteWinIni(kEnglishIntl);
  // Order 0 is month first, 1 is day first and 2 is year first.
  EXPECT_EQ(GetShortDateOrder(1, 1), 0);
  // Here 1 is a month without a leading zero, 32 a day without one, and 16 a two-digit year. Their
  // counterparts are 2, 64 and 8.
  EXPECT_EQ(GetShortDateStyle(1, 1), 1 | 32 | 16);
  EXPECT_EQ(GetLongDateOrder(1, 1), 0);
  // The bits stand for the full weekday name (256), the full month name (1024), a two-digit day
  // (64) and a four-digit year (8).
  EXPECT_EQ(GetLongDateStyle(1, 1), 256 | 1024 | 64 | 8);
  // Ten characters leave room for a date such as 12/31/1993, because the year is written in four
  // digits even where the picture has two.
  EXPECT_EQ(GetMaxShortDateLength(), 10);
  EXPECT_EQ(GetMaxMonthLength(1, 1), 9);    // September
  EXPECT_EQ(GetMaxWeekdayLength(1, 1), 9);  // Wednesday
  // The longest weekday and month names take 9 each, the day and year digits 6, and the separators
  // ", ", " " and ", " take 2, 1 and 2, which makes 29.
  EXPECT_EQ(GetMaxLongDateLength(1, 1), 9 + 9 + 6 + 2 + 1 + 2);
  EXPECT_EQ(GetMeasurementSystem(1, 1), 1);
  EXPECT_EQ(Text(GetListSeparator(1, 1)), ",");
  // The unquoted long-date picture is written back with quotes around its separators.
  EXPECT_NE(ReadWinIni().find("sLongDate=dddd', 'MMMM' 'dd', 'yyyy"), std::string::npos) << ReadWinIni();
}

TEST_F(DateText, QuotedPictureIsNotWrittenBack) {
  const std::string ini = "[intl]\nsLongDate=d' de 'MMMM' de 'yyyy\n";
  WriteWinIni(ini);
  EXPECT_EQ(GetLongDateOrder(1, 1), 1);
  // Bit 128 says that the picture has no weekday.
  EXPECT_EQ(GetLongDateStyle(1, 1), 32 | 1024 | 8 | 128);
  EXPECT_EQ(Text(JulianToLongDate(1, 1, kSample, 0)), "25 de January de 1993");
  EXPECT_EQ(ReadWinIni(), ini);
}

TEST_F(DateText, DefaultsWithoutWinIni) {
  EXPECT_EQ(Text(JulianToShortDate(1, 1, kSample, 0)), "1/25/1993");  // two-digit pictures write four
  EXPECT_EQ(Text(JulianToLongDate(1, 1, kSample, 0)), "Monday, January 25, 1993");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/win.ini"));  // the default picture is already quoted
}

TEST_F(DateText, EnglishShortAndLongDates) {
  WriteWinIni(kEnglishIntl);
  // Style 74 is 64 + 8 + 2 and 41 is 32 + 8 + 1. Both ask for the month as a number, so the long
  // date loses the month name but keeps the weekday and the separators. Style 4 drops the year
  // together with the separator before it, 128 drops the weekday, and 512 and 2048 shorten the
  // weekday and month names, which leaves the short date as it was.
  struct Case {
    UINT style;
    const char* shortText;
    const char* longText;
  } cases[] = {
      {0, "1/25/1993", "Monday, January 25, 1993"},
      {74, "01/25/1993", "Monday, 01 25, 1993"},
      {41, "1/25/1993", "Monday, 1 25, 1993"},
      {4, "1/25", "Monday, January 25"},
      {128, "1/25/1993", "January 25, 1993"},
      {512 | 2048, "1/25/1993", "Mon, Jan 25, 1993"},
      {2 | 16, "01/25/1993", "Monday, 01 25, 1993"},  // a year is never written in two digits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(JulianToShortDate(1, 1, kSample, c.style)), c.shortText) << c.style;
    EXPECT_EQ(Text(JulianToLongDate(1, 1, kSample, c.style)), c.longText) << c.style;
  }
  // An all-zero date is a missing one and gives an empty text; 30 February is a wrong one and
  // gives "<null>".
  const tagTDate null{0, 0, 0, 0}, bad{30, 2, 1993, 0};
  EXPECT_EQ(Text(TDateToShortDate(1, 1, &null, 0)), "");
  EXPECT_EQ(Text(TDateToLongDate(1, 1, &null, 0)), "");
  EXPECT_EQ(Text(TDateToShortDate(1, 1, &bad, 0)), "<null>");
  EXPECT_EQ(Text(TDateToLongDate(1, 1, &bad, 0)), "<null>");
  EXPECT_EQ(Text(JulianToShortDate(1, 1, kNoDate, 0)), "");
  EXPECT_EQ(Text(JulianToShortDate(1, 1, 0, 0)), "<null>");
  // Names of another language, the picture of the settings.
  EXPECT_EQ(Text(JulianToLongDate(1, 4, kSample, 0)), "lundi, janvier 25, 1993");
  EXPECT_EQ(Text(CreateLongDateSample(1, 1, 0)), "Monday, January 25, 1993");
  // The sample shows the two-digit year of the picture, although the writer puts out four digits
  // for the same style.
  EXPECT_EQ(Text(CreateShortDateSample(1, 1, 0)), "MM/DD/YY");
  EXPECT_EQ(Text(CreateShortDateSample(1, 1, 8)), "MM/DD/CCYY");
}

TEST_F(DateText, EnglishShortDateReader) {
  WriteWinIni(kEnglishIntl);
  // With the two-digit picture, years 00 to 49 fall in the 2000s and 50 to 99 in the 1900s: 49
  // gives 2049 and 50 gives 1950. Style 8 takes the year as written, so 00 is refused. Style 4
  // expects no year and fills in 1992, a leap year, which lets "2/29" through. Blanks around the
  // numbers are skipped, but a letter, a missing part or a fourth part gives -7.
  struct Case {
    const char* text;
    UINT style;
    INT result;
    int day, month, year;
  } cases[] = {
      {"1/25/93", 0, 0, 25, 1, 1993},   {" 1/ 25 /93 ", 0, 0, 25, 1, 1993}, {"3/4/05", 0, 0, 4, 3, 2005},
      {"1/25/1993", 0, 0, 25, 1, 1993},  {"3/4/49", 0, 0, 4, 3, 2049},   {"3/4/50", 0, 0, 4, 3, 1950},
      {"3/4/00", 0, 0, 4, 3, 2000},     {"3/4/00", 8, -7, 0, 0, 0},    {"1/25/1993", 8, 0, 25, 1, 1993},   {"2/29", 4, 0, 29, 2, 1992},
      {"1/0/93", 0, -7, 0, 0, 0},       {"a/1/93", 0, -7, 0, 0, 0},         {"1x/2/93", 0, -7, 0, 0, 0},
      {"1/25", 0, -7, 0, 0, 0},         {"1/2/3/4", 0, -7, 0, 0, 0},        {"2/30/93", 0, -7, 0, 0, 0},
      {"13/1/93", 0, -7, 0, 0, 0},      {"1/25/1599", 8, -7, 0, 0, 0},
  };
  for (const Case& c : cases) {
    tagTDate t{-1, -1, -1, -1};
    EXPECT_EQ(ShortDateToTDate(c.text, &t, c.style), c.result) << c.text;
    if (c.result == 0) {
      EXPECT_EQ(t.day, c.day) << c.text;
      EXPECT_EQ(t.month, c.month) << c.text;
      EXPECT_EQ(t.year, c.year) << c.text;
      // The text carries no weekday, so the reader has to work it out from the date.
      EXPECT_EQ(t.weekday, GetWeekdayNumFromJulian(DateToJulian(c.day, c.month, c.year))) << c.text;
    }
  }
  // The output starts as a real date to show that an empty text succeeds and clears it.
  tagTDate t{1, 1, 2000, 3};
  EXPECT_EQ(ShortDateToTDate("", &t, 0), 0);
  EXPECT_TRUE(IsTDateNull(&t));
  LONG j = 0;
  EXPECT_EQ(ShortDateToJulian("1/25/93", &j, 0), 0);
  EXPECT_EQ(j, kSample);
  EXPECT_EQ(ShortDateToJulian("", &j, 0), 0);
  EXPECT_EQ(j, kNoDate);
  // A failed reading leaves the number as it was, unlike an empty text, which sets it to no date.
  j = 5;
  EXPECT_EQ(ShortDateToJulian("1/32/93", &j, 0), -7);
  EXPECT_EQ(j, 5);
  // What the writer writes, the reader reads.
  for (UINT style : {0u, 74u, 41u, 2u | 16u}) {
    EXPECT_EQ(ShortDateToJulian(JulianToShortDate(1, 1, kSample, style), &j, style), 0) << style;
    EXPECT_EQ(j, kSample) << style;
  }
}

TEST_F(DateText, EnglishLongDateReaderAndMonths) {
  WriteWinIni(kEnglishIntl);
  // The picture starts with a weekday, yet the texts are read without one. Upper case and leading
  // blanks do not matter. With this month-first picture an unknown month gives -1, day 0 gives -2
  // and year 0 gives -3. A text that does not follow the separators, or a day that the month
  // lacks, gives -7. Style 16 applies the same split of two-digit years as the short reader.
  struct Case {
    const char* text;
    UINT style;
    INT result;
    LONG julian;
  } cases[] = {
      {"January 25, 1993", 0, 0, kSample},   {"   JANUARY 25, 1993", 0, 0, kSample},
      {"Jan 25, 1993", 2048, 0, kSample},    {"1 25, 1993", 1, 0, kSample},
      {"January 25", 4, 0, DateToJulian(25, 1, 1992)},
      {"January 25, 93", 16, 0, kSample},    {"January 25, 1993", 16, 0, kSample},
      {"January 25, 49", 16, 0, DateToJulian(25, 1, 2049)}, {"January 25, 00", 16, 0, DateToJulian(25, 1, 2000)},
      {"Janvier 25, 1993", 0, -1, 0},        {"January 0, 1993", 0, -2, 0},
      {"January 25, 0", 0, -3, 0},           {"January 25 1993", 0, -7, 0},
      {"January", 0, -7, 0},                 {"February 30, 1993", 0, -7, 0},
  };
  for (const Case& c : cases) {
    LONG j = 1;
    EXPECT_EQ(LongDateToJulian(c.text, &j, c.style), c.result) << c.text;
    if (c.result == 0) {
      EXPECT_EQ(j, c.julian) << c.text;
    }
  }
  tagTDate t{1, 1, 2000, 3};
  EXPECT_EQ(LongDateToTDate("", &t, 0), 0);
  EXPECT_TRUE(IsTDateNull(&t));
  ASSERT_EQ(LongDateToTDate("January 25, 1993", &t, 0), 0);
  EXPECT_EQ(t.weekday, 2);

  EXPECT_EQ(MonthToMonthNum("march", 0), 3);
  EXPECT_EQ(MonthToMonthNum("Mar", 0), 0);  // the record's full names
  EXPECT_EQ(MonthToMonthNum("Mar", 2048), 3);
  // Under styles 1 and 2 the month is read as a number, and 0 is the answer for anything that is
  // no month.
  EXPECT_EQ(MonthToMonthNum("03", 2), 3);
  EXPECT_EQ(MonthToMonthNum("12", 1), 12);
  EXPECT_EQ(MonthToMonthNum("13", 1), 0);
  EXPECT_EQ(MonthToMonthNum("xyz", 0), 0);
  EXPECT_EQ(Text(MonthNumToMonth(1, 1, 2, 0)), "February");
  EXPECT_EQ(Text(MonthNumToMonth(1, 1, 2, 2048)), "Feb");
  EXPECT_EQ(Text(MonthNumToMonth(1, 1, 2, 2)), "02");
  EXPECT_EQ(Text(MonthNumToMonth(1, 1, 2, 1)), "2");
  EXPECT_EQ(Text(MonthNumToMonth(1, 4, 2, 0)), "f\xe9vrier");
  // The literal is in two pieces because the c is a hex digit and would otherwise be taken into
  // the \xe9 escape.
  EXPECT_EQ(Text(MonthNumToMonth(1, 4, 12, 2048)), "d\xe9" "c");
  EXPECT_EQ(Text(MonthNumToMonth(1, 1, 13, 0)), "<null>");
  EXPECT_EQ(Text(WeekdayNumToWeekday(1, 1, 1, 0)), "Sunday");
  EXPECT_EQ(Text(WeekdayNumToWeekday(1, 1, 7, 512)), "Sat");
  // Style 128 leaves the weekday out, so even a valid weekday gives an empty text rather than
  // "<null>".
  EXPECT_EQ(Text(WeekdayNumToWeekday(1, 1, 1, 128)), "");
  EXPECT_EQ(Text(WeekdayNumToWeekday(1, 4, 2, 0)), "lundi");
  EXPECT_EQ(Text(WeekdayNumToWeekday(1, 1, 8, 0)), "<null>");
}

TEST_F(DateText, FrenchShortAndLongDates) {
  WriteWinIni(kFrenchIntl);
  EXPECT_EQ(GetWinIniCountryInt(), 2);
  EXPECT_EQ(GetShortDateOrder(2, 4), 1);
  EXPECT_EQ(GetShortDateStyle(2, 4), 2 | 64 | 8);
  EXPECT_EQ(GetLongDateOrder(2, 4), 1);
  EXPECT_EQ(GetLongDateStyle(2, 4), 256 | 32 | 1024 | 8);
  // The sum is 8 for the weekday, 9 for the month, 6 for the digits and 3 for the single spaces,
  // 26 in all.
  EXPECT_EQ(GetMaxLongDateLength(2, 4), 8 + 9 + 6 + 3);  // mercredi, septembre
  EXPECT_NE(ReadWinIni().find("sLongDate=dddd' 'd' 'MMMM' 'yyyy"), std::string::npos) << ReadWinIni();

  EXPECT_EQ(Text(JulianToShortDate(2, 4, kSample, 0)), "25/01/1993");
  // Bit 16 asks for a two-digit year, but the writer still gives four digits; only the sample
  // below shows YY.
  EXPECT_EQ(Text(JulianToShortDate(2, 4, kSample, 32 | 1 | 16)), "25/1/1993");
  EXPECT_EQ(Text(JulianToLongDate(2, 4, kSample, 0)), "lundi 25 janvier 1993");
  EXPECT_EQ(Text(JulianToLongDate(2, 4, DateToJulian(3, 2, 2004), 128)), "3 f\xe9vrier 2004");
  EXPECT_EQ(Text(JulianToLongDate(2, 4, DateToJulian(15, 8, 2004), 512 | 2048)), "dim 15 ao\xfbt 2004");
  EXPECT_EQ(Text(CreateShortDateSample(2, 4, 0)), "DD/MM/CCYY");
  EXPECT_EQ(Text(CreateShortDateSample(2, 4, 16)), "DD/MM/YY");

  // The readers use the WIN.INI record (language 1): day first, English names.
  LONG j = 0;
  EXPECT_EQ(ShortDateToJulian("25/01/1993", &j, 0), 0);
  EXPECT_EQ(j, kSample);
  EXPECT_EQ(ShortDateToJulian("25/1/93", &j, 16), 0);
  EXPECT_EQ(j, kSample);
  // This picture has a four-digit year, so 93 is taken as the year 93 and refused. Style 16 in the
  // call before turns it into 1993.
  EXPECT_EQ(ShortDateToJulian("25/1/93", &j, 0), -7);  // year 93
  EXPECT_EQ(ShortDateToJulian("1/25/1993", &j, 0), -7);
  EXPECT_EQ(LongDateToJulian("25 January 1993", &j, 0), 0);
  EXPECT_EQ(j, kSample);
  EXPECT_EQ(LongDateToJulian("25 1 1993", &j, 1), 0);
  EXPECT_EQ(j, kSample);
  // In a day-first picture an unknown month gives -2, the same as day 0, and not the -1 of the
  // other two orders.
  EXPECT_EQ(LongDateToJulian("25 Foo 1993", &j, 0), -2);
  EXPECT_EQ(LongDateToJulian("0 January 1993", &j, 0), -2);
  EXPECT_EQ(LongDateToJulian("25 January", &j, 4), 0);
  EXPECT_EQ(j, DateToJulian(25, 1, 1992));
}

TEST_F(DateText, YearFirstPictures) {
  WriteWinIni("[intl]\nsShortDate=yyyy-MM-dd\nsLongDate=yyyy'. 'MMMM' 'd'.'\n");
  EXPECT_EQ(GetShortDateOrder(1, 1), 2);
  EXPECT_EQ(GetLongDateOrder(1, 1), 2);
  EXPECT_EQ(Text(JulianToShortDate(1, 1, kSample, 0)), "1993-01-25");
  EXPECT_EQ(Text(JulianToShortDate(1, 1, kSample, 4)), "01-25");
  EXPECT_EQ(Text(CreateShortDateSample(1, 1, 0)), "CCYY-MM-DD");
  // The full stop that closes the picture after the day is not written, and the reader below does
  // not ask for it.
  EXPECT_EQ(Text(JulianToLongDate(1, 1, kSample, 0)), "1993. January 25");
  // Without the year, the separator that follows it goes as well.
  EXPECT_EQ(Text(JulianToLongDate(1, 1, kSample, 4)), "January 25");
  LONG j = 0;
  EXPECT_EQ(ShortDateToJulian("1993-1-25", &j, 0), 0);
  EXPECT_EQ(j, kSample);
  EXPECT_EQ(LongDateToJulian("1993. January 25", &j, 0), 0);
  EXPECT_EQ(j, kSample);
  EXPECT_EQ(LongDateToJulian("0. January 25", &j, 0), -3);
  EXPECT_EQ(LongDateToJulian("1993. Foo 25", &j, 0), -1);
  EXPECT_EQ(LongDateToJulian("1993. January 0", &j, 0), -2);
}

TEST_F(DateText, PicturesThatMakeNoRecord) {
  // One bad picture, short or long, spoils the whole record. The short date, the month length and
  // even the number formatting then fail together, each with its own failure value.
  for (const char* ini : {"[intl]\nsShortDate=X/d/yy\n", "[intl]\nsLongDate=dddd'12345678901234567890'MMMM\n",
                          "[intl]\nsLongDate='a'dddd'b'd'c'MMMM'd'yyyy\n"}) {
    WriteWinIni(ini);
    // Every round asks for the pair (1, 1) again, so the kept records are dropped to have the new
    // settings read.
    pln::ResetRegionalSettings();
    EXPECT_EQ(GetShortDateOrder(1, 1), -1) << ini;
    EXPECT_EQ(GetLongDateStyle(1, 1), 0) << ini;
    EXPECT_EQ(GetMaxMonthLength(1, 1), -1) << ini;
    EXPECT_EQ(Text(JulianToShortDate(1, 1, kSample, 0)), "<null>") << ini;
    EXPECT_EQ(Text(DoubleToString(1, 1, 1.5, 0, 1, 0)), "<null>") << ini;
    LONG j = 0;
    EXPECT_EQ(ShortDateToJulian("1/25/93", &j, 0), -7) << ini;
  }
}

// Records are built once per pair and kept; the least recently used of four is rebuilt for a fifth pair.
TEST_F(DateText, CacheKeepsFourRecords) {
  WriteWinIni(kEnglishIntl);
  EXPECT_EQ(GetShortDateOrder(1, 1), 0);
  // The changed order serves as a marker: 0 means a kept record answered, 1 means the record was
  // built after this write.
  WriteWinIni("[intl]\nsShortDate=d/M/yy\n");
  EXPECT_EQ(GetShortDateOrder(1, 1), 0);  // not re-read
  EXPECT_EQ(GetShortDateOrder(5, 1), 1);
  EXPECT_EQ(GetShortDateOrder(6, 1), 1);
  EXPECT_EQ(GetShortDateOrder(1, 1), 0);  // used again: (5, 1) is now the oldest
  EXPECT_EQ(GetShortDateOrder(7, 1), 1);
  EXPECT_EQ(GetShortDateOrder(8, 1), 1);  // a fifth pair replaces (5, 1)
  // This call counts as a use, so (1, 1) becomes the newest again and outlasts the pairs (6, 1),
  // (7, 1) and (8, 1).
  EXPECT_EQ(GetShortDateOrder(1, 1), 0);
  EXPECT_EQ(GetShortDateOrder(9, 1), 1);  // replaces (6, 1)
  EXPECT_EQ(GetShortDateOrder(10, 1), 1);  // replaces (7, 1)
  EXPECT_EQ(GetShortDateOrder(11, 1), 1);  // replaces (8, 1)
  EXPECT_EQ(GetShortDateOrder(12, 1), 1);  // replaces (1, 1)
  EXPECT_EQ(GetShortDateOrder(1, 1), 1);  // rebuilt from the new settings
}

}  // namespace
