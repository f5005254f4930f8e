/*
 * Checks that the rates class takes either the whole data file or none of it. The fixture gives
 * each test a temporary folder for the log and for data files made by Write; the tests build a
 * Culrates on a folder and compare its getters with the file's values or the defaults.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Log.h"
#include "ulrates/Culrates.h"
#include "TempFolders.h"

namespace {

class Rates : public ::testing::Test {
 protected:
  Rates() {
    path_ = folder_.path() + "/";
    CLog::Init((path_ + "log.txt").c_str());
  }
  ~Rates() override {
    // Runs before folder_ is destroyed, so the log is pointed away from the folder first.
    CLog::Init("");
  }
  // A data file of one text section.
  void Write(const std::string& text) {
    // The header carries the text's length in bytes; the newline added after the text is not
    // counted. Binary mode keeps that count exact.
    std::ofstream(path_ + "ulrates.df", std::ios::binary)
        << "PLENORA DATA FILE 1\n#T " << text.size() << " ULRATES\n" << text << "\n#END 1\n";
  }
  std::string Log() const {
    std::ifstream in(path_ + "log.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  pln::test::TempFolder folder_{"plnur"};
  std::string path_;
};

TEST_F(Rates, TheSampleFileGivesTheLoanProgramLimits) {
  NUL::Culrates rates(std::string(PLN_SAMPLE_BUILD) + "/rates/");
  // The expected values below equal the built-in defaults, so this check is what shows that the
  // file was read.
  ASSERT_TRUE(rates.IsLoaded());
  EXPECT_DOUBLE_EQ(rates.GetILPInterestRateMin(), 0.03);
  EXPECT_DOUBLE_EQ(rates.GetILPInterestRateMax(), 0.12);
  EXPECT_DOUBLE_EQ(rates.GetILPInvInterestRateMax(), 0.14);
  EXPECT_EQ(rates.GetILPDurationMin(), 2);
  EXPECT_DOUBLE_EQ(rates.GetILPRepaymentAmountMin(), 1000.0);
  EXPECT_DOUBLE_EQ(rates.GetILPCustomLoanPercentageMax(false), 0.90);
  EXPECT_DOUBLE_EQ(rates.GetILPCustomLoanPercentageMax(true), 1.00);
  EXPECT_DOUBLE_EQ(rates.GetILPInterestRateDefault(), 0.06);
}

TEST_F(Rates, AFileThatDoesNotReadWholeLeavesEveryDefault) {
  // Every value differs from its default, so a partial load would show.
  const std::string good =
      "InterestRateDefault = 0.07\nCustomLoanAmountDefault = 5\nCustomLoanPercentageDefault = 0.4\n"
      "InterestRateMin = 0.01\nInterestRateMax = 0.2\nInvInterestRateMin = 0.01\nInvInterestRateMax = 0.3\n"
      "DurationMin = 3\nRepaymentAmountMin = 10\nCustomLoanPercentageMax = 0.5\nCustomLoanPercentageMaxHeadOffice = 0.8";
  Write(good);
  {
    NUL::Culrates rates(path_);
    ASSERT_TRUE(rates.IsLoaded());
    EXPECT_EQ(rates.GetILPDurationMin(), 3);
    EXPECT_DOUBLE_EQ(rates.GetILPCustomLoanPercentageMax(true), 0.8);
  }
  // Three cases: the last four keys cut off, a fractional duration, and a nan line ahead of the
  // valid one.
  for (const std::string& bad : {good.substr(0, good.find("DurationMin")), good + "\nDurationMin = 2.5",
                                 std::string("InterestRateDefault = nan\n") + good}) {
    std::string text = bad;
    if (bad.find("2.5") != std::string::npos) {
      text = good;
      // "DurationMin = 3" is 15 characters long; replacing it keeps the key single in the file.
      text.replace(text.find("DurationMin = 3"), 15, "DurationMin = 2.5");
    }
    Write(text);
    NUL::Culrates rates(path_);
    EXPECT_FALSE(rates.IsLoaded());
    EXPECT_DOUBLE_EQ(rates.GetILPInterestRateDefault(), 0.06);
    EXPECT_EQ(rates.GetILPDurationMin(), 2);
  }
  std::filesystem::remove(path_ + "ulrates.df");
  NUL::Culrates missing(path_);
  EXPECT_FALSE(missing.IsLoaded());
  EXPECT_DOUBLE_EQ(missing.GetILPRepaymentAmountMin(), 1000.0);
  EXPECT_NE(Log().find("ulrates.df"), std::string::npos);
}

}  // namespace
