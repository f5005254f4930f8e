#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "NumberChars.h"

namespace {

// A million doubles of every magnitude: raw bit patterns (every exponent, subnormals, NaNs with either
// sign), money amounts with few decimals (so with halves in the last decimals), exact binary halves and
// quarters (ties printf rounds to even), integers, powers of ten and their neighbours, and the edges.
const std::vector<double>& Values() {
  static const std::vector<double> values = [] {
    std::vector<double> v = {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 1e-320, -4.9e-324,
                             std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN(), 999.995, 0.045, 1.005, 1e15, 1e16, 1e21,
                             1e22, 123456789.125, -1e32};
    std::mt19937_64 rng(20261228);
    while (v.size() < 1000000) {
      const uint64_t bits = rng();
      double x;
      switch (v.size() % 8) {
        case 0:
        case 1:
          std::memcpy(&x, &bits, sizeof x);
          break;
        case 2:  // cents and mills of amounts up to ten million
          x = static_cast<double>(static_cast<int64_t>(bits % 2000000000001ULL) - 1000000000000LL) / 100000.0;
          break;
        case 3:
          x = static_cast<double>(static_cast<int64_t>(bits % 20000001) - 10000000) / 1000.0;
          break;
        case 4:  // exact ties at some binary place
          x = std::ldexp(static_cast<double>(static_cast<int64_t>(bits % 2000001) - 1000000) + 0.5,
                         -static_cast<int>(bits >> 59));
          break;
        case 5:
          x = static_cast<double>(static_cast<int64_t>(bits >> 11)) * ((bits & 1) ? -1.0 : 1.0);
          break;
        case 6:  // powers of ten and the doubles beside them
          x = std::pow(10.0, static_cast<int>(bits % 61) - 30);
          x = (bits & 2) ? std::nextafter(x, 0.0) : (bits & 4) ? std::nextafter(x, 1e300) : x;
          break;
        default:  // every decimal magnitude with a random mantissa
          x = (static_cast<double>(bits >> 11) / 9007199254740992.0) * std::pow(10.0, static_cast<int>(bits % 80) - 40);
          break;
      }
      v.push_back(x);
    }
    return v;
  }();
  return values;
}

std::string Printed(const char* format, double x, const int* star) {
  char buf[2048];
  if (!star) std::snprintf(buf, sizeof buf, format, x);
  else if (std::strstr(format, "*.*")) std::snprintf(buf, sizeof buf, format, star[0], star[1], x);
  else std::snprintf(buf, sizeof buf, format, star[0], x);
  return buf;
}

struct Form {
  const char* format;
  int stars;  // starred values the format takes: drawn per value from the ranges below
  int lowA, highA, lowB, highB;
};

class PrintfForm : public ::testing::TestWithParam<Form> {};

// The formats the dumps, record texts and number texts use, and their neighbours.
const Form kForms[] = {
    {"%.20f", 0, 0, 0, 0, 0},      {"%15.5f", 0, 0, 0, 0, 0},     {"%g", 0, 0, 0, 0, 0},
    {"%.2lf%%", 0, 0, 0, 0, 0},    {"%0.15f", 0, 0, 0, 0, 0},     {"%0.*f", 1, 0, 15, 0, 0},
    {"%*.*f", 2, 3, 23, 1, 21},    {"%.*f", 1, 0, 48, 0, 0},      {"%-12.3f", 0, 0, 0, 0, 0},
    {"%+08.2f", 0, 0, 0, 0, 0},    {"% .4e", 0, 0, 0, 0, 0},      {"%.10G", 0, 0, 0, 0, 0},
    {"%.0g", 0, 0, 0, 0, 0},       {"x=%010.1f;", 0, 0, 0, 0, 0},
};

// Every value's text is printf's, character for character.
TEST_P(PrintfForm, WritesWhatPrintfWrites) {
  const Form f = GetParam();
  std::mt19937 rng(7);
  int failures = 0;
  std::string out;
  for (double x : Values()) {
    int star[2] = {0, 0};
    if (f.stars == 1) star[0] = f.lowA + static_cast<int>(rng() % (f.highA - f.lowA + 1));
    if (f.stars == 2) {
      star[1] = f.lowB + static_cast<int>(rng() % (f.highB - f.lowB + 1));
      star[0] = star[1] + 2;
    }
    out.clear();
    pln::AppendPrintf(out, f.format, x, f.stars ? star : nullptr);
    const std::string expect = Printed(f.format, x, f.stars ? star : nullptr);
    if (out != expect && ++failures <= 5) ADD_FAILURE() << f.format << " of " << x << ": " << out << " != " << expect;
  }
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, PrintfForm, ::testing::ValuesIn(kForms), [](const auto& info) {
  return "Form" + std::to_string(info.index);
});

// The fixed text alone, for every decimals count the number texts ask for.
TEST(NumberChars, FixedCharsIsPrintfFixed) {
  int failures = 0;
  char buf[pln::FixedRoom(23)];
  char expect[pln::FixedRoom(23)];
  int k = 0;
  for (double x : Values()) {
    const int decimals = k++ % 24;
    const size_t n = pln::FixedChars(buf, sizeof buf, x, decimals);
    const int m = std::snprintf(expect, sizeof expect, "%.*f", decimals, x);
    if ((static_cast<int>(n) != m || std::memcmp(buf, expect, n) != 0) && ++failures <= 5)
      ADD_FAILURE() << x << " with " << decimals << ": " << std::string(buf, n) << " != " << expect;
  }
  EXPECT_EQ(failures, 0);
}

// Forms outside the plain one are printf's own.
TEST(NumberChars, OtherFormsArePrintfs) {
  const double values[] = {0.0, 1.5, -2.25, 1e300, std::nan("")};
  for (const char* format : {"%#.0f", "%a", "%'.2f", "%#g", "[%-+#9.3e]"}) {
    for (double x : values) {
      char expect[2048];
      std::snprintf(expect, sizeof expect, format, x);
      EXPECT_EQ(pln::PrintfText(format, x), expect) << format << " of " << x;
    }
  }
  // A format with no conversion is copied, "%%" as one percent sign.
  EXPECT_EQ(pln::PrintfText("100%% sure", 1.0), "100% sure");
}

}  // namespace
