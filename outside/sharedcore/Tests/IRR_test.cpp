#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sharedcore/IRR.h"

namespace {

struct Result {
  int solved;
  std::vector<double> rates;  // by year, entry 0 unused
};

Result calc(const CIRR& irr, const std::vector<double>& valuesByYear, int iterations = 20) {
  std::vector<double> values{0.0};
  values.insert(values.end(), valuesByYear.begin(), valuesByYear.end());
  std::vector<double> rates(values.size(), -7.0);
  int n = static_cast<int>(valuesByYear.size());
  Result r{irr.CalcIRR(n, rates.data(), values.data(), 0.0001, iterations, 0.1), rates};
  EXPECT_EQ(rates[0], -7.0);  // entry 0 is not written
  return r;
}

}  // namespace

TEST(IRR, AnnualPaymentsAgainstKnownValues) {
  // 100 at the start of years 1 and 2 at 10 %: 110 after a year, 100 * 1.1^2 + 100 * 1.1 = 231 after two.
  CIRR irr;
  irr.AddContrib(100, 1, 1);
  irr.AddContrib(100, 2, 1);
  for (int iterations : {20, 0}) {  // Newton, and bisection alone
    Result r = calc(irr, {110, 231}, iterations);
    EXPECT_EQ(r.solved, 2);
    EXPECT_NEAR(r.rates[1], 0.10, 1e-4) << iterations;
    EXPECT_NEAR(r.rates[2], 0.10, 1e-4) << iterations;
  }
}

TEST(IRR, MonthlyPaymentsAndEdges) {
  // Twelve payments of 10 at 1 % a month: 10 * (1.01 + 1.01^2 + ... + 1.01^12), a yearly rate of 1.01^12 - 1.
  double grown = 0;
  for (int k = 1; k <= 12; ++k) grown += 10 * std::pow(1.01, k);
  struct Case {
    const char* what;
    double value;
    double rate;
    int solved;
  } cases[] = {
      {"one per cent a month", grown, std::pow(1.01, 12) - 1, 1},
      {"value equal to the payments", 120, 0.0, 1},
      {"nothing left", 0, -1.0, 1},
      {"a death benefit far above the payments", 120 * 1000, 0, 1},
      {"a negative value", -5, 0.0, 0},
  };
  for (const Case& c : cases) {
    CIRR irr;
    for (int m = 1; m <= 12; ++m) irr.AddContrib(10, 1, m);
    Result r = calc(irr, {c.value});
    EXPECT_EQ(r.solved, c.solved) << c.what;
    if (c.value == 120 * 1000) {
      // The rate must grow the payments to the value: check by growing them at it.
      double v = std::pow(1 + r.rates[1], 1.0 / 12), sum = 0;
      for (int k = 1; k <= 12; ++k) sum += 10 * std::pow(v, k);
      EXPECT_NEAR(sum / c.value, 1.0, 1e-4) << c.what;
      EXPECT_GT(r.rates[1], 100) << c.what;
    } else {
      EXPECT_NEAR(r.rates[1], c.rate, 1e-4) << c.what;
    }
  }
}

TEST(IRR, YearsWithoutPaymentsAndReplacedPayments) {
  CIRR irr;
  irr.AddContrib(50, 2, 1);
  irr.AddContrib(100, 2, 1);  // replaces the 50
  irr.AddContrib(0, 3, 1);
  irr.AddContrib(100, 0, 1);   // no such year
  irr.AddContrib(100, 2, 13);  // no such month
  // Year 1 has no payment; the 100 of year 2 grows at 10 % to 110 and 121 by the ends of years 2 and 3.
  Result r = calc(irr, {0, 110, 121});
  EXPECT_EQ(r.solved, 2);
  EXPECT_EQ(r.rates[1], 0.0);
  EXPECT_NEAR(r.rates[2], 0.10, 1e-4);
  EXPECT_NEAR(r.rates[3], 0.10, 1e-4);

  irr.Reset();
  r = calc(irr, {0, 110, 121});
  EXPECT_EQ(r.solved, 0);
  EXPECT_EQ(r.rates, (std::vector<double>{-7.0, 0, 0, 0}));
}

namespace {

// FNV-1a over the bits of rates 1 ... n: a change in the last bit of any year's rate changes it.
uint64_t Fingerprint(const std::vector<double>& rates) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 1; i < rates.size(); ++i) {
    uint64_t u;
    std::memcpy(&u, &rates[i], sizeof u);
    for (int b = 0; b < 8; ++b) {
      h ^= (u >> (8 * b)) & 0xff;
      h *= 1099511628211ull;
    }
  }
  return h;
}

}  // namespace

TEST(IRR, RatesStayTheSameToTheBit) {
  // Stored results depend on the last bits of these rates: each case pins the exact iterates of its path.
  struct Case {
    const char* what;
    int years;
    int iterations;
    void (*pay)(CIRR&, int years);
    double (*value)(int y);
    int solved;
    double last;        // the rate of the last year, to the bit
    uint64_t allYears;  // fingerprint of every year's rate
  } cases[] = {
      {"monthly payments over 40 years", 40, 20,
       [](CIRR& c, int n) {
         for (int y = 1; y <= n; ++y)
           for (int m = 1; m <= 12; ++m) c.AddContrib(100.0 + y, y, m);
       },
       [](int y) { return 1300.0 * y * std::pow(1.045, y) - 17.0 * y; },
       40, 0x1.2b08821d82122p-4, 0x5d88535a0f54a8e9ull},
      {"a yearly payment, eleven months without", 25, 20,
       [](CIRR& c, int n) {
         for (int y = 1; y <= n; ++y) {
           c.AddContrib(2500.0, y, 1);
           for (int m = 2; m <= 12; ++m) c.AddContrib(0.0, y, m);
         }
       },
       [](int y) { return 2500.0 * y * std::pow(1.03, y) + 11.0; },
       25, 0x1.b1c88ef76a223p-5, 0x7811ffa5688a50a5ull},
      {"payments for six years, values for thirty", 30, 20,
       [](CIRR& c, int) {
         for (int y = 1; y <= 6; ++y)
           for (int m = 1; m <= 12; m += 3) c.AddContrib(m == 1 ? -0.0 : 750.0, y, m);
       },
       [](int y) { return 13500.0 * std::pow(1.06, y) - 900.0 * std::min(y, 6); },
       30, 0x1.056171c6f858cp-4, 0x2038e13c4758e376ull},
      {"bisection alone, values falling to nothing", 20, 0,
       [](CIRR& c, int n) {
         for (int y = 1; y <= n; ++y)
           for (int m = 1; m <= 12; ++m) c.AddContrib(y % 3 == 0 ? 0.0 : 50.0, y, m);
       },
       [](int y) { return y >= 18 ? (y == 19 ? -1.0 : 0.0) : 600.0 * y * (1.0 - 0.04 * y); },
       19, -0x1p+0, 0x13a6f38873f130aaull},
      {"a lapse: Newton fails, the scale is bisected", 15, 3,
       [](CIRR& c, int n) {
         for (int y = 1; y <= n; ++y) c.AddContrib(1000.0, y, 1 + y % 12);
       },
       [](int y) { return y < 10 ? 900.0 * y : 50.0 * (15 - y); },
       15, -0x1p+0, 0x53af9a7085abf840ull},
      {"yearly payments, some taken back", 30, 20,
       [](CIRR& c, int n) {
         for (int y = 1; y <= n; ++y) c.AddContrib(y % 4 == 0 ? -1500.0 : 2000.0, y, 1 + y % 3);
       },
       [](int y) { return 1800.0 * y * std::pow(1.02, y) - 500.0 * (y / 4); },
       30, 0x1.ca96c61164efep-5, 0x1aaef122000be642ull},
      {"the same by bisection alone", 30, 0,
       [](CIRR& c, int n) {
         for (int y = 1; y <= n; ++y) c.AddContrib(y % 4 == 0 ? -1500.0 : 2000.0, y, 1 + y % 3);
       },
       [](int y) { return 1800.0 * y * std::pow(1.02, y) - 500.0 * (y / 4); },
       30, 0x1.cacp-5, 0x4ada96292e87b445ull},
  };
  for (const Case& c : cases) {
    CIRR irr;
    c.pay(irr, c.years);
    std::vector<double> values;
    for (int y = 1; y <= c.years; ++y) values.push_back(c.value(y));
    Result r = calc(irr, values, c.iterations);
    EXPECT_EQ(r.solved, c.solved) << c.what;
    EXPECT_EQ(r.rates.back(), c.last) << c.what;
    EXPECT_EQ(Fingerprint(r.rates), c.allYears) << c.what;
  }
}
