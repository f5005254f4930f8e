#include <gtest/gtest.h>

#include <cmath>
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
