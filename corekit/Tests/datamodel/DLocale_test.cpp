/*
 * Checks how a locale writes and reads numbers, amounts and dates, and how locales are kept in a
 * list shared by the process. A DLocale is a copy of a list entry: Load fetches another entry,
 * Save writes the copy back and CreateNew adds one. Entry 0 comes from the Windows settings in
 * win.ini. Tests that change the list or that file put the changed entry or text back, but the
 * current locale stays as the last Load left it, so the order of the tests matters. The last test
 * compares number text with a printf-based reference over a million values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "DLocale.h"
#include "Dates.h"

namespace {

// The Gregorian day count in which 1 January of year 1 is day 1.
const LONG k1Jan2000 = 730120;
// The lowest 32-bit value marks a missing date. It differs from -1, which reading gives for a date
// that does not exist.
const LONG kNoDate = static_cast<LONG>(0x80000000u);

}  // namespace

TEST(DLocale, FixedLocalesAndTheWindowsSettings) {
  struct Case {
    int number;
    const char* language;
    const char* picture;
    char decimal;
    char thousands;
    const char* currency;
    // 0 writes the symbol before the amount and 1 after it, as the amounts of the next test show.
    int format;
  };
  // Row 0 depends on the win.ini the tests run with. 7 has no entry in the list: the object keeps
  // the number asked for and takes default values.
  const Case cases[] = {{0, "ENC", "yyyy-MM-dd", ',', '.', "EUR", 3}, {1, "ENU", "MM/dd/yyyy", '.', ',', "$", 0},
                        {4, "FRC", "MM/dd/yyyy", ',', ' ', "$", 1},    {40, "OTH", "MM/dd/yyyy", '.', ',', "$", 0},
                        {7, "DEF", "MM/dd/yyyy", '.', ',', "Dt", 1},   {-1, "INV", "MM/dd/yyyy", '.', ',', "Dt", 1}};
  for (const Case& c : cases) {
    DLocale l(c.number);
    EXPECT_EQ(l.GetLanguage(), c.number);
    EXPECT_STREQ(l.GetLanguageStr(), c.language) << c.number;
    EXPECT_STREQ(l.GetDateFormatStr(), c.picture) << c.number;
    EXPECT_EQ(l.GetDecimal(), c.decimal) << c.number;
    EXPECT_EQ(l.GetThousand(), c.thousands) << c.number;
    EXPECT_STREQ(l.GetCurrencyStr(), c.currency) << c.number;
    EXPECT_EQ(l.GetCurrencyFormat(), c.format) << c.number;
  }
  DLocale* current = GetDLocale();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current, GetDLocale());
  // Holds only while nothing has loaded another locale into this shared object, as
  // LoadSaveCreateAndCopies does at its end.
  EXPECT_EQ(current->GetLanguage(), 0);
  EXPECT_STREQ(current->GetCurrencyStr(), "EUR");
}

TEST(DLocale, DoubleAndCurrencyText) {
  struct Case {
    int locale;
    double value;
    int decimals;
    int thousands;
    const char* text;
  };
  // Halves go away from zero, where printf alone rounds an exact tie to even: 1234.5 gives 1,235
  // and 0.125 gives 0,13. The value -1e32 stands for no value and gives empty text. Negative
  // decimals count as none, so 12.5 with -1 gives 13.
  const Case numbers[] = {
      {1, 1234.5, 0, 1, "1,235"},      {1, -1234.5, 0, 1, "-1,235"},         {1, 2.345, 2, 0, "2.35"},
      {4, 1234567.891, 2, 1, "1 234 567,89"}, {1, -1e32, 2, 1, ""},         {1, 999.5, 0, 1, "1,000"},
      {1, -123456, 0, 1, "-123,456"},  {4, -1234.25, 1, 1, "-1 234,3"},      {1, 1234.5, 2, 0, "1234.50"},
      {1, 12.5, -1, 0, "13"},          {4, 0.125, 2, 1, "0,13"},            {1, 100, 0, 1, "100"}};
  for (const Case& c : numbers)
    EXPECT_EQ(DLocale(c.locale).DoubleToString(c.value, c.decimals, c.thousands), c.text) << c.value;

  struct Money {
    int locale;
    double value;
    // All three are switches. Unlike in DoubleToString, decimals is no count: 1 writes two
    // decimals, so 5 becomes 5,00.
    int symbol, decimals, thousands;
    const char* text;
  };
  const Money amounts[] = {{4, 5, 1, 1, 0, "5,00$"},          {1, 1234.5, 1, 1, 1, "$1,234.50"},
                           {1, 1234.5, 0, 0, 1, "1,235"},     {4, 1234.5, 1, 0, 1, "1 235$"},
                           {-1, 7.5, 1, 1, 0, "7.50Dt"}};
  for (const Money& c : amounts)
    EXPECT_EQ(DLocale(c.locale).CurrencyToString(c.value, c.symbol, c.decimals, c.thousands), c.text) << c.value;
}

TEST(DLocale, DatesByPicture) {
  const LONG july15 = DateToJulian(15, 7, 1999);
  const LONG feb3 = DateToJulian(3, 2, 2003);
  const LONG dec9 = DateToJulian(9, 12, 2010);
  struct Case {
    int locale;
    LONG julian;
    // Null, empty or too long a picture falls back to the locale's own.
    const char* picture;
    const char* text;
  };
  // The case of the M's picks the case of the name: MMM gives JAN, Mmm gives Jan, and MMMM gives
  // the full name as the language writes it, January but janvier. A run of y's keeps that many
  // last digits of the year, four at most: yyy gives 999 for 1999. A backslash writes the next
  // character as it is, and one at the end writes nothing.
  const Case cases[] = {
      {1, k1Jan2000, "dd MMMM yyyy", "01 January 2000"},
      {4, k1Jan2000, "dd MMMM yyyy", "01 janvier 2000"},
      {1, k1Jan2000, "MMM", "JAN"},
      {1, k1Jan2000, "Mmm", "Jan"},
      {4, feb3, "MMM", "F\xC9V"},
      {4, dec9, "Mmm dd", "D\xE9" "c 09"},
      {4, dec9, "MMMM", "d\xE9" "cembre"},
      {1, feb3, "Mmmm dd, yyyy", "February 03, 2003"},
      {1, k1Jan2000, "DDMMMYYYY", "01JAN2000"},
      {1, july15, "YYYYMMDD", "19990715"},
      {1, july15, "M/d/yy", "7/15/99"},
      {1, july15, "yyy|y|yyyyyy", "999|9|1999"},
      {1, july15, nullptr, "07/15/1999"},
      // French writes the month first as well, as the desktop's regional setting does.
      {4, july15, nullptr, "07/15/1999"},
      {4, july15, "", "07/15/1999"},
      {1, july15, "dd/MM/yyyy and then some more text", "07/15/1999"},
      {1, k1Jan2000, "\\d\\a\\y d\\", "day 1"},
      {1, kNoDate, "dd/MM/yyyy MMM", "00/00/1999 ERR"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DLocale(c.locale).JulianToString(c.julian, c.picture), c.text) << (c.picture ? c.picture : "null");
}

TEST(DLocale, ReadsDatesByPicture) {
  struct Case {
    int locale;
    const char* text;
    const char* picture;
    // 1 means that the text does not fit the picture. 0 does not promise a date: empty text and
    // impossible dates give 0 too, so a caller has to look at the day number as well.
    int result;
    // kNoDate for empty or unfitting text, -1 for digits that fit but name no day, such as
    // 02/30/2001.
    LONG julian;
  };
  // Digits must fill the picture, so 7/15/99 fails against MM/dd/yy, and a picture without a year
  // cannot give a date. Without a picture both locales read the month first, which makes
  // 15/07/1999 a date in month 15.
  const Case cases[] = {
      {1, "07/15/99", "MM/dd/yy", 0, DateToJulian(15, 7, 1999)},
      {1, "7/15/99", "MM/dd/yy", 1, kNoDate},
      {1, "", "MM/dd/yy", 0, kNoDate},
      {1, "02/30/2001", "MM/dd/yyyy", 0, -1},
      {1, "00/15/1999", "MM/dd/yyyy", 1, kNoDate},
      {1, "07/15", "MM/dd", 1, kNoDate},
      {1, "1999-07-15", "yyyy-MM-dd", 0, DateToJulian(15, 7, 1999)},
      {1, "07/15/0099", "MM/dd/yyyy", 0, -1},  // four digits: no century added
      // Two digits read in 1950-2049.
      {1, "12/19/26", "MM/dd/yy", 0, DateToJulian(19, 12, 2026)},
      {1, "01/01/49", "MM/dd/yy", 0, DateToJulian(1, 1, 2049)},
      {1, "01/01/50", "MM/dd/yy", 0, DateToJulian(1, 1, 1950)},
      {1, "01/01/00", "MM/dd/yy", 0, DateToJulian(1, 1, 2000)},
      {4, "07/15/1999", nullptr, 0, DateToJulian(15, 7, 1999)},
      {4, "15/07/1999", nullptr, 0, -1},
      {1, "15/07/1999", nullptr, 0, -1},
  };
  for (const Case& c : cases) {
    // No case expects this value, so a call that left the result unwritten would show.
    LONG out = 12345;
    EXPECT_EQ(DLocale(c.locale).StringToJulian(c.text, &out, c.picture), c.result) << c.text;
    EXPECT_EQ(out, c.julian) << c.text;
  }
}

TEST(DLocale, LoadSaveCreateAndCopies) {
  DLocale l(1);
  l.SetLeading(1);
  // Six signs go in and four are kept: the picture is cut to its room without an error.
  l.SetDollarFormat("$$$$$$");
  EXPECT_STREQ(l.GetDollarFormat(), "$$$$");
  EXPECT_EQ(l.Load(4), 1);
  EXPECT_EQ(l.GetLanguage(), 4);
  EXPECT_EQ(l.GetDecimal(), ',');
  EXPECT_EQ(l.GetLeading(), 1);  // assignment keeps the leading flag and the dollar picture
  EXPECT_STREQ(l.GetDollarFormat(), "$$$$");
  // A number without an entry is refused, and the object keeps the locale it had.
  EXPECT_EQ(l.Load(9), 0);
  EXPECT_EQ(l.GetLanguage(), 4);
  DLocale copy(l);  // copying takes every field
  EXPECT_EQ(copy.GetLeading(), 1);
  EXPECT_STREQ(copy.GetDollarFormat(), "$$$$");
  EXPECT_TRUE(copy == l);
  EXPECT_FALSE(copy == DLocale(1));
  l.Init();
  EXPECT_EQ(l.GetLanguage(), 0);
  EXPECT_STREQ(l.GetLanguageStr(), "ENC");

  DLocale other(40);
  const DLocale entry40(40);  // the list is the process's: its entry is given back below
  other.SetDateFormatStr("yyyy.MM.dd");
  // Save overwrites the list entry with the object's own number, so a DLocale(40) built afterwards
  // gets the new picture.
  EXPECT_EQ(other.Save(), 1);
  EXPECT_STREQ(DLocale(40).GetDateFormatStr(), "yyyy.MM.dd");
  // Save only updates. A number that is not in the list has to be added with CreateNew.
  EXPECT_EQ(DLocale(7).Save(), 0);

  EXPECT_EQ(other.CreateNew(4), 0);
  // The new entry is a copy of other under the number 77, which is why the language code and the
  // changed picture turn up in it below. An existing number is refused, so a second call gives 0.
  EXPECT_EQ(other.CreateNew(77), 1);
  EXPECT_EQ(other.CreateNew(77), 0);
  DLocale added(77);
  EXPECT_EQ(added.GetLanguage(), 77);
  EXPECT_STREQ(added.GetLanguageStr(), "OTH");
  EXPECT_STREQ(added.GetDateFormatStr(), "yyyy.MM.dd");
  EXPECT_EQ(added.JulianToString(k1Jan2000, nullptr), "2000.01.01");
  DLocale restore(entry40);
  EXPECT_EQ(restore.Save(), 1);
  EXPECT_STREQ(DLocale(40).GetDateFormatStr(), "MM/dd/yyyy");

  // Loads into the object that GetDLocale hands to everyone, so the change outlives this test.
  GetDLocale()->Load(4);
  EXPECT_EQ(GetDLocale()->DoubleToString(1234.5, 1, 1), "1 234,5");
}

TEST(DLocale, YearPicturesAndTheWindowsShortDateKeepTheCentury) {
  struct Case {
    const char* picture;
    const char* four;
    const char* two;
  };
  // Each run of y's is widened or cut to the wanted length, but a y behind a backslash is plain
  // text and stays. In the fourth picture the first run is therefore the single y after the
  // escaped one, and it becomes four.
  const Case cases[] = {{"mm/dd/yy", "mm/dd/yyyy", "mm/dd/yy"},
                        {"M/d/y", "M/d/yyyy", "M/d/yy"},
                        {"yyyy-MM-dd", "yyyy-MM-dd", "yy-MM-dd"},
                        {"dd\\yy MMM yyyyy", "dd\\yyyyy MMM yyyy", "dd\\yyy MMM yy"},
                        {"dd.MM", "dd.MM", "dd.MM"}};
  for (const Case& c : cases) {
    EXPECT_EQ(FourDigitYearPicture(c.picture), c.four) << c.picture;
    EXPECT_EQ(TwoDigitYearPicture(c.picture), c.two) << c.picture;
  }
  // Every locale of the list shows and reads back the same date, across both centuries.
  DIntlManager& list = DIntlManager::Instance();
  for (int number : {0, 1, 4, 40}) {
    const DLocale* l = list.Find(number);
    ASSERT_NE(l, nullptr) << number;
    // The round trip below needs four year digits. With two, 1926 would be written as 26 and read
    // back as 2026, as two digits are read in 1950-2049.
    EXPECT_NE(std::string(l->GetDateFormatStr()).find("yyyy"), std::string::npos) << number;
    for (LONG day : {DateToJulian(19, 12, 2026), DateToJulian(31, 1, 1926), DateToJulian(29, 2, 2000),
                     DateToJulian(1, 7, 1949), DateToJulian(31, 12, 2099)}) {
      const std::string text = l->JulianToString(day, nullptr);
      LONG back = 0;
      EXPECT_EQ(l->StringToJulian(text.c_str(), &back, nullptr), 0) << text;
      EXPECT_EQ(back, day) << number << " " << text;
    }
  }
}

TEST(DLocale, ATwoDigitWindowsShortDateIsWidened) {
  // The environment variable must be set, since a string cannot be built from a null pointer.
  const std::string ini = std::string(std::getenv("PLENORA_WINDIR")) + "/win.ini";
  std::stringstream saved;
  // Keeps the whole file, so that the settings can be written back after the cases.
  saved << std::ifstream(ini).rdbuf();
  struct Case {
    const char* settings;
    const char* picture;
  };
  const Case cases[] = {{"[intl]\nsShortDate=M/d/yy\n", "M/d/yyyy"},
                        {"[intl]\nsLanguage=FRC\n", "mm/dd/yyyy"},  // the default, widened
                        {"[intl]\nsShortDate=yyyy-MM-dd\n", "yyyy-MM-dd"}};
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Init
    // reads it.
    std::ofstream(ini) << c.settings;
    // A list of its own, so the one shared by the process keeps its entries.
    DIntlManager list;
    list.Init();
    ASSERT_NE(list.Find(0), nullptr);
    EXPECT_STREQ(list.Find(0)->GetDateFormatStr(), c.picture) << c.settings;
  }
  std::ofstream(ini) << saved.str();
}

namespace {

// The number text as printf made it: a printf of eight more decimals finds a 5 right after the kept ones,
// which pushes the value past the half; a printf of the kept decimals; the decimal mark; thousands marks in
// the digits before the point.
std::string PrintfNumberText(double value, int decimals, int withThousands, char decimal, char thousands) {
  if (value == -1e32) return std::string();
  auto fixed = [](double x, int d) {
    // The first snprintf writes nothing and only returns the length. One more byte holds the
    // terminator.
    std::vector<char> buf(static_cast<size_t>(std::snprintf(nullptr, 0, "%.*f", d, x)) + 1);
    std::snprintf(buf.data(), buf.size(), "%.*f", d, x);
    return std::string(buf.data());
  };
  const int kept = decimals > 0 ? decimals : 0;
  std::string wide = fixed(value, kept + 8);
  size_t point = wide.find('.');
  // 0.125 with two decimals is 0.1250000000 in the wide form. The digit after the kept ones is 5,
  // so 0.00001 is added and 0.12501 prints as 0.13. Infinities and NaNs have no point and pass
  // unchanged.
  if (point != std::string::npos && point + kept + 1 < wide.size() && wide[point + kept + 1] == '5')
    value += (value < 0 ? -0.001 : 0.001) * std::pow(10.0, -kept);
  std::string text = fixed(value, kept);
  point = text.find('.');
  if (kept > 0 && point != std::string::npos && decimal) text[point] = decimal;
  if (withThousands && thousands) {
    // The minus sign is stepped over so that no mark can follow it directly. For inf or nan the
    // digit run is empty, and no mark is set.
    size_t first = text[0] == '-' ? 1 : 0;
    size_t end = first;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    std::string grouped = text.substr(0, first);
    for (size_t k = first; k < end; ++k) {
      // A mark goes in where the digits left are a multiple of three: 1234567 gets one before 2
      // and one before 5. The first digit is left out, or 123456 would begin with a mark.
      if (k > first && (end - k) % 3 == 0) grouped.push_back(thousands);
      grouped.push_back(text[k]);
    }
    grouped.append(text, end, std::string::npos);
    text.swap(grouped);
  }
  return text;
}

}  // namespace

// A million values of every magnitude, with every decimals count a report asks for (0-40, and negative),
// with and without thousands marks, in the English, French and a dotted-thousands locale: the text is the
// printf form's, character for character.
TEST(DLocale, NumberTextIsThePrintfForm) {
  DLocale english(1), french(4), dotted(1);
  // Changes this object alone. Without a Save, entry 1 of the list stays as it is.
  dotted.SetDecimal(',');
  dotted.SetThousand('.');
  DLocale* const locales[] = {&english, &french, &dotted};
  // Decimal and thousands mark of each locale, in the order of the array above, as one index
  // serves both.
  const char marks[3][2] = {{'.', ','}, {',', ' '}, {',', '.'}};
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 rng(42);
  int failures = 0;
  for (int i = 0; i < 1000000; ++i) {
    const uint64_t bits = rng();
    double x;
    switch (i % 6) {
      case 0:
        // Raw bits reach the whole range of a double, with infinities, NaNs and denormals.
        std::memcpy(&x, &bits, sizeof x);
        break;
      case 1:  // amounts in cents, mills and tenths of mills: ties in the last kept decimal
        x = static_cast<double>(static_cast<int64_t>(bits % 200000000001ULL) - 100000000000LL) /
            std::pow(10.0, static_cast<int>(bits >> 61) + 1);
        break;
      case 2:
        // A half divided by a power of two up to 2^15 is exact in binary, so these are true ties:
        // 0.5 / 4 is 0.125.
        x = std::ldexp(static_cast<double>(static_cast<int64_t>(bits % 20001) - 10000) + 0.5,
                       -static_cast<int>(bits >> 60));
        break;
      case 3:
        // The top 53 bits make a fraction from -0.5 up to 0.5, scaled by 10^-20 to 10^39.
        x = (static_cast<double>(bits >> 11) / 9007199254740992.0 - 0.5) * std::pow(10.0, static_cast<int>(bits % 60) - 20);
        break;
      case 4:
        x = static_cast<double>(static_cast<int64_t>(bits % 100000000) - 50000000) * 1.05;
        break;
      default:
        x = static_cast<double>(static_cast<int64_t>(bits % 2000001) - 1000000) / 8.0;
        break;
    }
    // Each 47th value gets a count from -4 to 0, the others run through 0 to 40.
    const int decimals = i % 47 == 46 ? -static_cast<int>(bits % 5) : i % 41;
    const int thousands = (i / 41) % 2;
    // Thousands marks switch after each run of 41 counts and the locale after two such runs, so
    // 246 values go once round all the settings.
    const int l = (i / 82) % 3;
    const std::string text = locales[l]->DoubleToString(x, decimals, thousands);
    const std::string expect = PrintfNumberText(x, decimals, thousands, marks[l][0], marks[l][1]);
    // Mismatches are all counted, but only the first five are printed, so that a broad failure
    // does not flood the log.
    if (text != expect && ++failures <= 5)
      ADD_FAILURE() << x << " decimals " << decimals << " thousands " << thousands << ": " << text << " != " << expect;
  }
  EXPECT_EQ(failures, 0);
  // The no-value mark writes nothing; the infinities and NaNs are printf's words.
  EXPECT_EQ(english.DoubleToString(-1e32, 2, 1), "");
  EXPECT_EQ(english.DoubleToString(std::numeric_limits<double>::infinity(), 2, 1), "inf");
  EXPECT_EQ(english.DoubleToString(-std::numeric_limits<double>::quiet_NaN(), 0, 1), "-nan");
}
