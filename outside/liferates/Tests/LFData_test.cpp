// The life product data over a data file of the test's own: the series it answers, and files it refuses.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "liferates/LFData.h"
#include "TempFolders.h"

namespace {

using NLF::CLFData;

class LFDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.path();
  }
  // A basis of flat death rates q = 0.01 (0.02 for smokers) to 119, 1 at 120.
  void Write(const std::string& extra = "", bool complete = true) {
    std::ofstream out(dir_ + "/LFDATA.DAT");
    out << "# test basis\ninterest 0.04\ngib-load 0.5\nbands 1.10 1.00 0.95 0.92 0.90\n";
    for (int sex = 1; sex <= 2; ++sex)
      for (int p = 1; p <= (complete ? 4 : 3); ++p) {
        out << "q " << sex << ' ' << p;
        for (int a = 0; a <= 120; ++a) out << ' ' << (a == 120 ? 1.0 : p >= 3 ? 0.02 : 0.01);
        out << '\n';
      }
    out << "coverage 7 pay-up 101 1.25 60 5 9 0.80 0.01\ncoverage 2 years 21 1.20 50 5 9 0.80 0.01\n" << extra;
  }
  pln::test::TempFolder folder_{"liferates"};
  std::string dir_;
};

TEST_F(LFDataTest, WithoutItsFileEveryAnswerIsEmpty) {
  CLFData data(dir_.c_str());
  EXPECT_FALSE(data.IsLoaded());
  EXPECT_EQ(data.GetWLPremiums(7, 1, 2, 1, 40).count, 0);
  EXPECT_EQ(data.GetWLGIB(1, 2, 40).count, 0);
  EXPECT_DOUBLE_EQ(data.GetWLADB(7, 40), 0.0);
  EXPECT_DOUBLE_EQ(data.GetWLAdjustedAge_PercExtra(200, 1, 2, 40), 0.0);
  CLFData none("");
  EXPECT_FALSE(none.IsLoaded());
}

TEST_F(LFDataTest, ADamagedFileIsRefusedWhole) {
  for (const std::string& extra : {std::string("coverage 9 pay-up 101 1 1 1 1 1 1\n"), std::string("nonsense\n"),
                                   std::string("interest x\n"), std::string("coverage 1 forever 3 1 1 1 1 1 1\n")}) {
    Write(extra);
    CLFData data((dir_ + "/").c_str());
    EXPECT_FALSE(data.IsLoaded()) << extra;
    EXPECT_EQ(data.GetWLPremiums(7, 1, 2, 1, 40).count, 0) << extra;
  }
  Write("", false);  // a profile without death rates
  EXPECT_FALSE(CLFData(dir_.c_str()).IsLoaded());
}

TEST_F(LFDataTest, PremiumsAreLevelForThePremiumYearsThenNothing) {
  Write();
  CLFData data(dir_.c_str());
  ASSERT_TRUE(data.IsLoaded());
  const NLF::Series life = data.GetWLPremiums(7, 1, 2, 1, 40);
  ASSERT_EQ(life.count, 80);  // ages 40 to 119
  const double premium = life.values[0];
  EXPECT_GT(premium, 0);
  EXPECT_DOUBLE_EQ(life.values[60], premium);  // premiums to 101
  // A series lasts until the next one of its kind.
  const NLF::Series twenty = data.GetWLPremiums(2, 1, 2, 1, 40);
  EXPECT_DOUBLE_EQ(twenty.values[20], twenty.values[0]);
  EXPECT_DOUBLE_EQ(twenty.values[21], 0);
  EXPECT_GT(twenty.values[0], premium);
  // Bands lower the premium, smokers raise it; an unknown coverage or key answers nothing.
  EXPECT_NEAR(data.GetWLPremiums(7, 1, 2, 0, 40).values[0] / premium, 1.10, 0.001);
  EXPECT_GT(data.GetWLPremiums(7, 1, 4, 1, 40).values[0], premium);
  EXPECT_EQ(data.GetWLPremiums(3, 1, 2, 1, 40).count, 0);
  EXPECT_EQ(data.GetWLPremiums(7, 3, 2, 1, 40).count, 0);
  EXPECT_EQ(data.GetWLPremiums(7, 1, 2, 5, 40).count, 0);
  EXPECT_EQ(data.GetWLPremiums(7, 1, 2, 1, 120).count, 0);
  // A series from age 0 is longer than 102 years.
  EXPECT_EQ(data.GetWLPremiums(7, 1, 2, 1, 0).count, 120);
}

TEST_F(LFDataTest, CashAndPaidUpValuesGrowFromTheThirdYear) {
  Write();
  CLFData data(dir_.c_str());
  const NLF::Series csv = data.GetWLCsv(7, 2, 2, 1, 40);
  ASSERT_EQ(csv.count, 80);
  EXPECT_DOUBLE_EQ(csv.values[0], 0);
  EXPECT_DOUBLE_EQ(csv.values[1], 0);
  EXPECT_GT(csv.values[2], 0);
  EXPECT_GT(csv.values[30], csv.values[10]);
  const double cash30 = csv.values[30], cash5 = csv.values[5];
  const NLF::Series rpu = data.GetWLRpu(7, 2, 2, 1, 40);
  ASSERT_EQ(rpu.count, 80);
  EXPECT_GT(rpu.values[30], cash30);  // per 1000 of face: more paid-up cover than cash
  const NLF::Series mtar = data.GetWLMtar(7, 2, 2, 1, 40);
  EXPECT_GE(mtar.values[5], cash5);
}

TEST_F(LFDataTest, CommissionsGibAdbAndCodes) {
  Write();
  CLFData data(dir_.c_str());
  const NLF::Series c = data.GetWLComission(2, 40);
  ASSERT_EQ(c.count, 21);
  EXPECT_DOUBLE_EQ(c.values[0], 50);
  EXPECT_DOUBLE_EQ(c.values[9], 5);
  EXPECT_DOUBLE_EQ(c.values[10], 0);
  EXPECT_DOUBLE_EQ(data.GetWLComission(2, 85).values[0], 25);  // halved by 85
  const NLF::Series gib = data.GetWLGIB(1, 4, 30);
  ASSERT_EQ(gib.count, 90);
  EXPECT_DOUBLE_EQ(gib.values[0], 10);  // 1000 x 0.02 x 0.5
  EXPECT_DOUBLE_EQ(data.GetWLADB(7, 30), 0.80);
  EXPECT_DOUBLE_EQ(data.GetWLADB(7, 50), 1.00);
  EXPECT_EQ(data.GetSex(2), CLFData::Female);
  EXPECT_EQ(data.GetSex(1), CLFData::Male);
  EXPECT_EQ(data.GetProfile(1), CLFData::PreferredNonSmoker);
  EXPECT_EQ(data.GetProfile(2), CLFData::PreferredNonSmoker);
  EXPECT_EQ(data.GetProfile(3), CLFData::StandardNonSmoker);
  EXPECT_EQ(data.GetProfile(5), CLFData::StandardSmoker);
  EXPECT_EQ(data.GetProfile(9), CLFData::StandardNonSmoker);
}

TEST_F(LFDataTest, PercentageExtrasBecomeRatedYears) {
  Write();
  CLFData data(dir_.c_str());
  EXPECT_DOUBLE_EQ(data.GetWLAdjustedAge_PercExtra(100, 1, 2, 40), 0);
  EXPECT_DOUBLE_EQ(data.GetWLAdjustedAge_PercExtra(50, 1, 2, 40), 0);
  // Flat death rates: no older age has twice the rate until the table's end.
  EXPECT_DOUBLE_EQ(data.GetWLAdjustedAge_PercExtra(200, 1, 2, 40), 80);
}

}  // namespace
