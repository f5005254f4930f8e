// The returns grid's arithmetic: rounding, the funds' returns refused when they cannot fill the grid, read
// from the reference year and wrapped, the fund mix, the bands and the averages.
#include <gtest/gtest.h>

#include <cmath>

#include "ANScreens.h"
#include "CANData.h"
#include "GANReturns.h"

namespace {

GANReturns::Table Funds(size_t n) {
  GANReturns::Table t(5, std::vector<double>(n));
  for (size_t k = 0; k < 5; ++k)
    for (size_t i = 0; i < n; ++i) t[k][i] = static_cast<double>(10 * (k + 1) + i);
  return t;
}

}  // namespace

TEST(Returns, RoundDecimals) {
  struct Case {
    int d;
    double x, expected;
  };
  const Case cases[] = {{2, 1.005, 1.01}, {2, -1.005, -1.01}, {4, 0.123449, 0.1234}, {0, 2.5, 3.0},
                        {2, -0.004, 0.0}, {4, 0.00004, 0.0},  {3, 12.3456, 12.346}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(GANReturns::RoundDecimals(c.d, c.x), c.expected) << c.x;
  EXPECT_FALSE(std::signbit(GANReturns::RoundDecimals(2, -0.004)));
}

TEST(Returns, FundRatesThatCannotFillTheGridAreRefused) {
  GANReturns::Table tooLong = Funds(101), none = Funds(0), unequal = Funds(20), four = Funds(20);
  unequal[3].pop_back();
  four.pop_back();
  for (const auto* t : {&tooLong, &none, &unequal, &four}) {
    GANReturns r;
    EXPECT_FALSE(GANReturns::CheckFundRates(*t).empty());
    EXPECT_FALSE(r.LoadFundRates(*t));
    EXPECT_EQ(r.RateCount(), 0);
  }
  GANReturns r;
  EXPECT_TRUE(r.LoadFundRates(Funds(100)));
  EXPECT_EQ(r.RateCount(), 100);
}

TEST(Returns, TheReferenceYearStartsTheFundsAndTheyWrap) {
  GANReturns r;
  ASSERT_TRUE(r.LoadFundRates(Funds(20)));
  r.BuildFundTable(3, {1, 2, 3, 4, 5});
  // Reference year 3 starts at the sixth rate; after the twentieth the first comes again.
  EXPECT_DOUBLE_EQ(r.Working(0, 0), 15.0);
  EXPECT_DOUBLE_EQ(r.Working(4, 14), 69.0);
  EXPECT_DOUBLE_EQ(r.Working(4, 15), 50.0);
  r.BuildFundTable(1, {1, 2, 3, 4, 5});
  EXPECT_DOUBLE_EQ(r.Working(2, 0), 30.0);
  // Half money market, half global equity: 0.5 * 10 + 0.5 * 50 percent.
  EXPECT_DOUBLE_EQ(r.Mix2(0, {0.5, 0, 0, 0, 0.5}), 0.30);
  EXPECT_DOUBLE_EQ(r.Mix4(1, {0.5, 0, 0, 0, 0.5}), 0.31);
}

TEST(Returns, BandsAndAverages) {
  double up = 0, low = 0;
  GANReturns::Band(0.04, up, low);
  EXPECT_DOUBLE_EQ(up, 0.2);
  EXPECT_DOUBLE_EQ(low, -0.2);
  GANReturns::Band(0.35, up, low);
  EXPECT_DOUBLE_EQ(up, 0.35);
  std::vector<double> rows(100, 0.045);
  rows[0] = 0.10;
  rows[1] = -0.10;
  // After year 0: the ultimate rate.
  EXPECT_DOUBLE_EQ(GANReturns::Average(rows, 0, 0.045), 0.045);
  EXPECT_DOUBLE_EQ(GANReturns::Average(rows, 2, 0.045), GANReturns::RoundDecimals(4, std::sqrt(1.1 * 0.9) - 1));
  // Twenty rows rescaled to an average of 6 % against their own average.
  for (int y = 0; y < 20; ++y) rows[static_cast<size_t>(y)] = 0.01 * (y % 7) - 0.01;
  const double g = GANReturns::Average(rows, 20, 0.045);
  GANReturns::Rescale(rows, 20, 0.06, g);
  EXPECT_NEAR(GANReturns::Average(rows, 20, 0.045), 0.06, 0.0002);
  EXPECT_DOUBLE_EQ(rows[20], 0.045);
}

namespace {
class SampleReturns : public ANScreens {};
}  // namespace

TEST_F(SampleReturns, TheSampleFundsFillTheGrid) {
  MakeView(9);
  auto* data = static_cast<NAN::CANData*>(doc->GetData());
  ASSERT_NE(data, nullptr);
  const GANReturns::Table& rates = data->GetFundRates();
  EXPECT_EQ(GANReturns::CheckFundRates(rates), "");
  ASSERT_EQ(rates.size(), 5u);
  GANReturns r;
  ASSERT_TRUE(r.LoadFundRates(rates));
  EXPECT_EQ(r.RateCount(), 20);
}
