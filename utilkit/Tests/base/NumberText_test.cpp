/*
 * Checks how numbers and amounts become text, how text is read back, and how RoundReal rounds. The
 * characters, digits and currency patterns come from the [intl] section of win.ini, so several
 * tests write that section before they format or read. The value -1e32 stands for no value
 * throughout: it formats as empty text, and unreadable text is read as it. The last test compares
 * RoundReal with a reference that works through 32-bit integers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "Regional.h"
#include "win_ini.h"

namespace {

constexpr double kNoValue = -1e32;

class NumberText : public WinIniTest {};

// One call of DoubleToString and its text. Width 0 means neither padding nor a limit.
struct Format {
  double value;
  INT width, decimals;
  UINT style;
  const char* text;
};

void ExpectFormats(INT country, INT language, const Format* begin, const Format* end) {
  for (const Format* f = begin; f != end; ++f)
    EXPECT_EQ(Text(DoubleToString(country, language, f->value, f->width, f->decimals, f->style)), f->text)
        << f->value << " width " << f->width << " decimals " << f->decimals << " style " << f->style;
}

// Default settings (no win.ini): decimal point, thousands comma, size suffixes KMGT.
TEST_F(NumberText, DoubleToStringDefaults) {
  // The style bits add up to one behaviour each: 0x001 drops the thousands character, 0x080 puts
  // the minus last, 0x100 shows a plus, 0x200 puts the sign at the left edge and 0x400 leaves out
  // the padding. 0x002 cuts, 0x010 rounds up and 0x020 rounds down, so -2.341 gives -2.34 with
  // 0x010 and -2.35 with 0x020. Decimals of 16 or -1 are refused, with stars filling the width.
  const Format cases[] = {
      {kNoValue, 6, 0, 0, ""},
      {1.5, 5, 16, 0, "*****"},
      {1.5, 0, 16, 0, ""},
      {1.5, 4, -1, 0, "****"},
      {1234567, 6, 0, 0, "1.235M"},
      {999999.7, 6, 0, 0, "1.000M"},  // 1000.0K carries into the next suffix
      {123456, 6, 0, 0, "123456"},
      {1234567890123456.0, 6, 0, 0, "******"},
      {-1234567, 7, 0, 0, "-1.235M"},
      {12345, 4, 0, 0, " 12K"},
      {1500000, 3, 0, 0, " 2M"},      // no room for decimals
      {1999999, 2, 0, 0, "1M"},       // no room for a point: the leading digits as they stand
      {-12345, 2, 0, 0, "**"},
      {1234.5, 0, 2, 0, "1,234.50"},
      {1234.5, 10, 2, 0, "  1,234.50"},
      {1234.5, 10, 2, 0x400, "1,234.50"},
      {1234.5, 10, 2, 0x001, "   1234.50"},
      {1234.5, 7, 2, 0, "1234.50"},   // fills the width: no thousands character
      {1234.5, 6, 2, 0, "1234.5"},    // one decimal fewer to fit
      {-1234.5, 10, 2, 0x080, " 1,234.50-"},
      {-1234.5, 7, 1, 0x080, "1234.5-"},
      {1234.5, 10, 2, 0x100, " +1,234.50"},
      {1234.5, 8, 2, 0x100, "1,234.50"},  // no room for the plus
      {-1234.5, 10, 2, 0x200, "- 1,234.50"},
      {1234567.891, 0, 2, 0, "1,234,567.89"},
      {2.345, 0, 2, 0, "2.35"},
      {99.999, 0, 2, 0, "100.00"},
      {-0.001, 0, 2, 0, "0.00"},
      {0.5, 0, 0, 0, "1"},
      {2.349, 0, 2, 0x002, "2.34"},
      {2.341, 0, 2, 0x010, "2.35"},
      {-2.341, 0, 2, 0x010, "-2.34"},
      {-2.341, 0, 2, 0x020, "-2.35"},
      {2.349, 0, 2, 0x020, "2.34"},
      {3.14159, 0, 5, 0x800, "3.14"},  // the [intl] digits (2)
  };
  ExpectFormats(1, 1, std::begin(cases), std::end(cases));
  // Widths of 128 and -1 give a null pointer, unlike refused decimals, which still give a text.
  EXPECT_EQ(Text(DoubleToString(1, 1, 1.5, 128, 0, 0)), "<null>");
  EXPECT_EQ(Text(DoubleToString(1, 1, 1.5, -1, 0, 0)), "<null>");
}

TEST_F(NumberText, DoubleToStringWithOtherCharacters) {
  WriteWinIni("[intl]\nsDecimal=,\nsThousand=.\niDigits=3\n");
  // The decimal character also applies to shortened sizes such as 1,235M. Style 0x800 takes three
  // digits from iDigits although the call asks for none.
  const Format cases[] = {
      {1234.5, 0, 2, 0, "1.234,50"},
      {1234.5, 7, 2, 0, "1234,50"},
      {1234567, 6, 0, 0, "1,235M"},
      {3.14159, 0, 0, 0x800, "3,142"},
  };
  ExpectFormats(1, 1, std::begin(cases), std::end(cases));
}

TEST_F(NumberText, FrenchNumbersAndCurrency) {
  WriteWinIni(kFrenchIntl);
  const Format cases[] = {
      {1234567.891, 0, 2, 0, "1 234 567,89"},
      {-1234.5, 0, 2, 0, "-1 234,50"},
  };
  ExpectFormats(2, 4, std::begin(cases), std::end(cases));
  EXPECT_EQ(Text(DoubleToCurrency(2, 4, 5, 0)), "5,00 $");
  EXPECT_EQ(Text(DoubleToCurrency(2, 4, -1234.5, 0)), "-1 234,50 $");
  EXPECT_DOUBLE_EQ(StringToDouble("1 234,5", 2, 0), 1234.5);
  EXPECT_DOUBLE_EQ(CurrencyToDouble("1 234,50 $", 2, 0), 1234.5);
  EXPECT_EQ(StringToDouble("1.5", 2, 0), kNoValue);  // the point is no decimal character here
}

TEST_F(NumberText, DoubleToCurrencyPatterns) {
  EXPECT_EQ(Text(DoubleToCurrency(1, 1, -1234.5, 0)), "($1,234.50)");
  EXPECT_EQ(Text(DoubleToCurrency(1, 1, 1234.5, 0)), "$1,234.50");
  // 0x2000 rounds to whole units, so 1234.5 becomes $1,235. 0x4000 drops the symbol but keeps the
  // parentheses of a negative amount.
  EXPECT_EQ(Text(DoubleToCurrency(1, 1, 1234.5, 0x2000)), "$1,235");
  EXPECT_EQ(Text(DoubleToCurrency(1, 1, 1234.5, 0x4000)), "1,234.50");
  EXPECT_EQ(Text(DoubleToCurrency(1, 1, -1234.5, 0x4000)), "(1,234.50)");
  EXPECT_EQ(Text(DoubleToCurrency(1, 1, kNoValue, 0)), "");

  // The index is the iCurrency value here and the iNegCurr value in the array below, so the order
  // of the texts must not change.
  const char* positive[] = {"$1.5", "1.5$", "$ 1.5", "1.5 $", "1.5"};
  const char* negative[] = {"($1.5)", "-$1.5", "$-1.5", "$1.5-", "(1.5$)", "-1.5$", "1.5-$",
                            "1.5$-", "-1.5 $", "-$ 1.5", "1.5 $-", "$ 1.5-", "-1.5"};
  for (int p = 0; p <= 12; ++p) {
    // iCurrency has patterns 0 to 4 only, so it stays at 0 while iNegCurr runs on to 12.
    WriteWinIni("[intl]\niCurrDigits=1\niCurrency=" + std::to_string(p < 5 ? p : 0) + "\niNegCurr=" +
                std::to_string(p) + "\n");
    // Makes the pattern just written count in this round instead of the settings of the round
    // before.
    pln::ResetRegionalSettings();
    if (p < 5) {
      EXPECT_EQ(Text(DoubleToCurrency(1, 1, 1.5, 0)), positive[p]) << "pattern " << p;
    }
    EXPECT_EQ(Text(DoubleToCurrency(1, 1, -1.5, 0)), negative[p]) << "pattern " << p;
    // Without the symbol only the parentheses stay; a sign-last pattern keeps the sign last.
    const bool last = p == 3 || p == 6 || p == 7 || p == 10 || p == 11;
    const char* bare = p == 0 || p == 4 ? "(1.5)" : last ? "1.5-" : "-1.5";
    EXPECT_EQ(Text(DoubleToCurrency(1, 1, -1.5, 0x4000)), bare) << "pattern " << p;
  }
}

TEST_F(NumberText, Readers) {
  // Reading rounds to the given decimals, so 12.345 becomes 12.35, while 0x4000 keeps every digit
  // and 0x800 takes the [intl] digits instead. A sign may be followed by blanks but must come
  // first and only once, and exponents are not read.
  struct Case {
    const char* text;
    INT decimals;
    UINT style;
    double value;
  } cases[] = {
      {"1,234.5", 2, 0, 1234.5},  {" - 12", 2, 0, -12},   {"+3", 2, 0, 3},       {"5.", 2, 0, 5},
      {".5", 2, 0, 0.5},          {"12.345", 2, 0, 12.35}, {"12.345", 2, 0x4000, 12.345},
      {"12.349", 2, 0x002, 12.34}, {"-12.341", 2, 0x020, -12.35}, {"1.2345", 3, 0x800, 1.23},
      {"", 2, 0, kNoValue},       {"abc", 2, 0, kNoValue}, {"1.2.3", 2, 0, kNoValue}, {"-", 2, 0, kNoValue},
      {"12-", 2, 0, kNoValue},    {"--1", 2, 0, kNoValue}, {"1e5", 2, 0, kNoValue},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(StringToDouble(c.text, c.decimals, c.style), c.value) << c.text;
    double out = 0;
    EXPECT_EQ(StringToDoubleRR(c.text, c.decimals, c.style, &out), &out);
    EXPECT_DOUBLE_EQ(out, c.value) << c.text;
  }
  // Parentheses make the amount negative. They must be closed with nothing but blanks after them,
  // and a symbol without digits is no value.
  struct Currency {
    const char* text;
    double value;
  } amounts[] = {{"($12.50)", -12.5},  {"($12.50)x", kNoValue}, {" ( $12.50 ) ", -12.5}, {"$1,234.56", 1234.56},
                 {"-$5", -5},          {"(12", kNoValue},       {"$", kNoValue},         {"12.50$", 12.5}};
  for (const Currency& a : amounts) {
    EXPECT_DOUBLE_EQ(CurrencyToDouble(a.text, 2, 0), a.value) << a.text;
    double out = 0;
    EXPECT_EQ(CurrencyToDoubleRR(a.text, 2, 0, &out), &out);
    EXPECT_DOUBLE_EQ(out, a.value) << a.text;
  }
}

TEST_F(NumberText, NumberSamples) {
  // A sample fills its width with nines. Where grouping would put a comma first, as at width 7
  // with two decimals, the thousands characters are left out: 9999.99. Width 3 has no room for a
  // digit, the point and two decimals, so it gives stars.
  struct Case {
    INT width, decimals;
    UINT style;
    const char* text;
  } cases[] = {
      {8, 2, 0, "9,999.99"},   {7, 2, 0, "9999.99"},    {9, 2, 0x002, "-9,999.99"}, {9, 2, 0x082, "9,999.99-"},
      {9, 2, 0x100, "+9,999.99"}, {8, 2, 0x001, "99999.99"}, {3, 2, 0, "***"},      {9, 0, 0, "9,999,999"},
      {12, 0, 0, "999999999999"}, {5, 0, 0x800, "99.99"}, {4, 0, 0, "9999"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Text(CreateNumberSample(1, 1, c.width, c.decimals, c.style)), c.text)
        << c.width << " " << c.decimals << " " << c.style;
  // Width 0 with style 4 gives a sample amount with the currency symbol.
  EXPECT_EQ(Text(CreateNumberSample(1, 1, 0, 0, 4)), "$9,999.99");
}

TEST_F(NumberText, RoundReal) {
  // The value is first cut one place beyond the wanted one, and only then does the rule apply. So
  // 2.301 rounded up at one place becomes 2.30 and stays 2.3, and rule 0 leaves that extra digit
  // in 2.345. Bit 0x40 changes how negative values round: -2.35 gives -2.4 with 0x08 but -2.3 with
  // 0x48.
  struct Case {
    double value;
    INT rule, places;
    double result;
  } cases[] = {
      {2.35, 0x08, 1, 2.4},    {2.34, 0x08, 1, 2.3},    {-2.35, 0x08, 1, -2.4},  {-2.35, 0x48, 1, -2.3},
      {2.37, 0x10, 1, 2.3},    {2.31, 0x20, 1, 2.4},    {2.301, 0x20, 1, 2.3},   {-2.37, 0x10, 1, -2.4},
      {-2.37, 0x50, 1, -2.3},  {-2.31, 0x60, 1, -2.4},  {2.35, 0x04, 1, 2.3},    {2.36, 0x04, 1, 2.4},
      {-2.36, 0x44, 1, -2.4},  {-2.35, 0x44, 1, -2.4},  {2.39, 2, 1, 2.3},       {-2.39, 2, 1, -2.3},
      {2.3456, 0, 2, 2.345},   {1234.5, 0x08, -2, 1200}, {1250, 0x08, -2, 1300}, {123456, 0x08, -5, 100000},
      {1.234567, 0x08, 5, 1.23457},
      // Amounts past the old 32-bit limit (2,147,483.648 at 2 places) round as those below it.
      {2147483.645, 0x08, 2, 2147483.65}, {2147483.65, 0x08, 2, 2147483.65}, {3000000.125, 0x08, 2, 3000000.13},
      {3000000.125, 0x10, 2, 3000000.12}, {-3000000.125, 0x08, 2, -3000000.13},
      {-3000000.125, 0x48, 2, -3000000.12}, {123456789012.375, 0x20, 2, 123456789012.38},
      {kNoValue, 0x08, 2, kNoValue},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(RoundReal(c.value, c.rule, c.places), c.result) << c.value << " rule " << c.rule << " places "
                                                                    << c.places;
  // The comparison above allows a few units in the last place, but callers that test for the
  // no-value mark with == need the same bits.
  EXPECT_EQ(RoundReal(kNoValue, 0x08, 2), kNoValue);  // exactly
}

// Inside the 32-bit range the results are those of rounding through 32-bit integers, bit for bit.
TEST_F(NumberText, RoundRealMatchesThe32BitRuleInsideItsRange) {
  // The last bits of the reference depend on how powers are formed: repeated multiplication by
  // ten, and the reciprocal for negative exponents.
  auto pow10 = [](int e) {
    double r = 1;
    for (int i = 0; i < (e < 0 ? -e : e); ++i) r *= 10;
    return e < 0 ? 1 / r : r;
  };
  // 1250 with rule 0x08 and places -2 runs like this: 1250 / 10 = 125, cut to an integer, gives y
  // = 12.5, adding 0.5 gives 13, and 13 * 100 = 1300.
  auto reference = [&](double value, int rule, int places) {
    const int p1 = places + 1;
    const double v = p1 < -3 ? value / pow10(-p1) : value * pow10(p1);
    const double y = static_cast<int32_t>(v) / 10.0;
    // y has one decimal at most, so adding 0.5 lifts a half to the next integer, while 0.4 lifts
    // only six tenths and more. For negatives with 0x40 the two offsets change places, so -12.5
    // under 0x08 becomes -12.9 and is cut to -12.
    double r;
    if (rule == 2) r = static_cast<int32_t>(y);
    else if (y >= 0 || !(rule & 0x40))
      r = (rule & 0x10)   ? std::floor(y)
          : (rule & 0x20) ? std::ceil(y)
          : (rule & 0x08) ? static_cast<int32_t>(y > 0 ? y + 0.5 : y - 0.5)
          : (rule & 0x04) ? static_cast<int32_t>(y > 0 ? y + 0.4 : y - 0.4)
                          : y;
    else
      r = (rule & 0x10)   ? std::ceil(y)
          : (rule & 0x20) ? std::floor(y)
          : (rule & 0x08) ? static_cast<int32_t>(y - 0.4)
          : (rule & 0x04) ? static_cast<int32_t>(y - 0.5)
                          : y;
    // Multiplying and dividing by a power can differ in the last bit, so the switch at 4 places
    // matters for the exact comparison.
    return places > 4 ? r / pow10(places) : r * pow10(-places);
  };
  int compared = 0;
  for (int places = -3; places <= 6; ++places) {
    const double limit = 2147483647.0 / pow10(places + 1);
    for (int rule : {0, 2, 0x04, 0x08, 0x10, 0x20, 0x44, 0x48, 0x50, 0x60}) {
      for (int i = -500; i <= 500; ++i) {
        // The steps cover both signs almost up to the limit, and the small second term moves the
        // values off a regular grid.
        const double value = limit * i / 500.0 * 0.999 + i * 0.000731;
        // Beyond this range the reference's cast to int32_t would be undefined. At 6 places the
        // limit is about 214.7, and the second term, up to 0.37, can carry a value past it.
        if (std::fabs(value * pow10(places + 1)) >= 2147483647.0) continue;
        ASSERT_EQ(RoundReal(value, rule, places), reference(value, rule, places))
            << value << " rule " << rule << " places " << places;
        ++compared;
      }
    }
  }
  // Ten places, ten rules and 1001 steps make 100100 candidates, so this shows that the skip above
  // leaves nearly all of them compared.
  EXPECT_GT(compared, 90000);
}

}  // namespace
