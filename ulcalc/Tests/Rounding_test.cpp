/*
 * Checks the rounding helpers at their ties and just beside them, and the layer bands that depend
 * on rounded units.
 */
#include "Rounding.h"

#include <gtest/gtest.h>

namespace NUL {
namespace {

struct Case {
  double in, out;
};

// Halves go toward positive infinity, so -2.675 gives -2.67. A value a billionth under the half
// still goes up, one a ten-millionth under does not.
TEST(Rounding, CentsTakeTheHalfUpEvenJustBelowIt) {
  for (Case c : {Case{2.675, 2.68}, {-0.005, 0.0}, {1.004999, 1.0}, {-1.006, -1.01}, {0.015, 0.02},
                 {1234.5649999, 1234.56}, {1234.564999999, 1234.57}, {-2.675, -2.67}})
    EXPECT_DOUBLE_EQ(round2(c.in), c.out) << c.in;
}

TEST(Rounding, RatesToFiveDecimalsAndCommissionsToDollars) {
  EXPECT_DOUBLE_EQ(round5(1.234567), 1.23457);
  EXPECT_DOUBLE_EQ(round5(0.000004), 0.0);
  EXPECT_DOUBLE_EQ(round5(0.000005), 0.00001);
  EXPECT_DOUBLE_EQ(roundW(12.50), 13.0);
  EXPECT_DOUBLE_EQ(roundW(12.49), 12.0);
  EXPECT_DOUBLE_EQ(roundW(-0.5), 0.0);
  EXPECT_DOUBLE_EQ(round4(0.12345), 0.1235);
  EXPECT_DOUBLE_EQ(truncate2(100.005), 100.0);
  EXPECT_DOUBLE_EQ(truncate2(100.019999), 100.01);
}

// 99.999996 rounds to 100.00000 and so reaches band 2; 99.999994 rounds to 99.99999 and stays in
// band 1.
TEST(Rounding, LayerBandsByUnitsToFiveDecimals) {
  struct Band {
    double units;
    int band;
  };
  for (Band b : {Band{0.0, 1}, {99.99, 1}, {99.999994, 1}, {99.999996, 2}, {100.0, 2}, {999.99999, 2}, {1000.0, 3},
                 {25000.0, 3}})
    EXPECT_EQ(LayerBandOf(b.units), b.band) << b.units;
}

}  // namespace
}  // namespace NUL
