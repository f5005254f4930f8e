// The rate file and product-rule database that tools/erfmake and tools/ruledbmake make from
// fixtures/rates/TEST.rates and TEST.rules read back through the readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Dates.h"
#include "ProductRules.h"
#include "TempFolder.h"
#include "ZT1RATE.h"
#include "win32/msgbox.h"

namespace {

const std::string kFixtures = std::string(PLN_RATE_FIXTURES) + "/";

std::vector<double> Read(HRATEFILE f, const char* table, int age, int sex, int risk, int count) {
  std::vector<double> out(static_cast<size_t>(count), -1.0);
  EXPECT_EQ(RATEIO_Read_Table(f, RATEIO_OUT_DOUBLE, table, age, sex, risk, 1, 1, 1, 1, 1, 1, count, out.data()), 0)
      << table;
  return out;
}

}  // namespace

TEST(ToolMadeFiles, RateFileReadsBack) {
  pln::HeadlessBoxes().Clear();
  TempFolder windows;  // the password comes from the setting
  windows.write("vosk.ini", "[V34.00]\nRatesPassword=tallmere\n");
  HRATEFILE f = RATEIO_Initialize(kFixtures.c_str(), "TEST.ERF", "", 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Read(f, "NCPI", 1, 2, 1, 3), (std::vector<double>{0.0009, 0.0006, 0.0005}));
  EXPECT_EQ(Read(f, "NCPI", 0, 1, 1, 1), std::vector<double>{0.00227});
  EXPECT_EQ(Read(f, "SURRENDER", 61, 1, 1, 3), (std::vector<double>{8.5, 8.0, 7.5}));
  EXPECT_EQ(Read(f, "SURRENDER", 62, 1, 1, 2), (std::vector<double>{7.0, -6.5}));
  EXPECT_EQ(Read(f, "SURRENDER", 63, 1, 1, 1), std::vector<double>{0.0});  // missing
  EXPECT_EQ(Read(f, "Life_Expectancy", 31, 2, 1, 1), std::vector<double>{51.75});
  EXPECT_EQ(Read(f, "Life_Expectancy", 30, 1, 2, 2), (std::vector<double>{51.25, 50.25}));
  EXPECT_EQ(Read(f, "COI_MULTIPLIER", 0, 1, 1, 1), std::vector<double>{12.5});
  EXPECT_TRUE(pln::HeadlessBoxes().Shown().empty());
  RATEIO_Terminate(f);
}

TEST(ToolMadeFiles, ProductRulesReadBack) {
  TempFolder work;  // the database is opened for writing: use a copy
  std::filesystem::copy_file(kFixtures + "RULES.DAT", work.file("RULES.DAT"));
  HRULEDB db = RULE_Initialize(work.file("RULES.DAT").c_str());
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(RULE_PlanIDToRecID(db, "term10"), 1);
  EXPECT_EQ(RULE_CoverageIDToRecID(db, "ADB"), 2);
  EXPECT_EQ(RULE_JurisdictionToRecID(db, 1, 35), 0);
  EXPECT_EQ(RULE_FundIDToRecID(db, "DAILY"), 0);
  EXPECT_EQ(RULE_BenefitIDToRecID(db, "ADB1"), 0);
  EXPECT_EQ(RULE_EngineDLLNameToRecID(db, "LifeCalc.dll"), 1);

  HRULECURSOR plans = RULE_PMOpen(db, RULE_PM_PLANS);
  ASSERT_EQ(RULE_PMGoto(db, plans, 10), 1);
  EXPECT_STREQ(RULE_PMRenderString(db, plans, 5412), "Universal Life 100");
  EXPECT_EQ(RULE_PMRenderBoolean(db, plans, 5352), 1);
  EXPECT_EQ(RULE_PMRenderDate(db, plans, 5466), DateToJulian(15, 1, 2024));
  EXPECT_EQ(RULE_PMRenderReal(db, plans, 5467), 0.045);
  HRULECURSOR coverages = RULE_PMOpen(db, RULE_PM_COVERAGES);
  EXPECT_EQ(RULE_PMGetRecordCount(db, coverages), 2);
  ASSERT_EQ(RULE_PMSkip(db, coverages, 1), 1);
  EXPECT_STREQ(RULE_PMRenderString(db, coverages, 5114), "Base coverage");
  HRULECURSOR engines = RULE_PMOpen(db, RULE_PM_ENGINES);
  EXPECT_EQ(RULE_PMGetFirstRecordID(db, engines), 1);
  EXPECT_EQ(RULE_PMGetRecordCount(db, engines), 1);
  ASSERT_EQ(RULE_PMGoto(db, plans, 11), 1);
  EXPECT_STREQ(RULE_PMRenderString(db, plans, 5412), "Term 10");
  HRULECURSOR funds = RULE_PMOpen(db, RULE_PM_FUNDS);
  EXPECT_EQ(RULE_PMGetRecordCount(db, funds), 0);
  for (HRULECURSOR c : {plans, coverages, engines, funds}) RULE_PMClose(db, c);
  RULE_Deinitialize(db);
}
