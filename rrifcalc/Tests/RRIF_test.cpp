/*
 * Checks the plan structure itself, without running the engine: copies share nothing with their
 * source, and XMLText and ExportXML give an exact text. The XML is compared with its spaces and
 * line breaks, because plans are expected to survive being written and read back byte for byte.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "RRIFFixture.h"

// Covers both the copy constructor and assignment. Changes to a copy's funds, including an added
// one, must not reach the source plan.
TEST(RRIFInput, CopyIsIndependentOfItsSource) {
  NRRIF::CRRIF plan = MakePlan();
  NRRIF::CRRIF copy(plan);
  copy.funds[0].initialValue = 5;
  copy.funds[0].name = "Changed";
  copy.funds.push_back(MakeFund(2, 10, CJulian29(2030, 1, 1), 0.01, 0.01));
  EXPECT_EQ(plan.funds.size(), 1u);
  EXPECT_EQ(plan.funds[0].initialValue, 100000);
  EXPECT_EQ(plan.funds[0].name, "Term deposit");
  NRRIF::CRRIF assigned;
  assigned = plan;
  assigned.funds[0].initialRate = 0.09;
  EXPECT_EQ(plan.funds[0].initialRate, 0.04);
  EXPECT_EQ(assigned.funds[0].initialValue, 100000);
}

// An empty line follows the funds. Without funds, the line break of the empty fund list remains as
// well, which makes two.
TEST(RRIFInput, XMLOfAPlanWithoutFundsHasTwoEmptyLinesBeforeTheMinimum) {
  NRRIF::CRRIF plan = MakePlan();
  plan.funds.clear();
  std::string xml = plan.XMLText();
  EXPECT_NE(xml.find("    <totalPremium>100000.00</totalPremium>\n\n\n    <annualMin>0.000000</annualMin>\n"),
            std::string::npos);
  EXPECT_EQ(xml.find("<fund>"), std::string::npos);
  EXPECT_NE(xml.find("    <spouseDOB>2000/01/01</spouseDOB>\n"), std::string::npos);
  // The opening two lines are 24 characters long and the closing two 26, line breaks included.
  EXPECT_EQ(xml.substr(0, 24), "<Vuvedezavidu>\n  <RRIF>\n");
  EXPECT_EQ(xml.substr(xml.size() - 26), "  </RRIF>\n</Vuvedezavidu>\n");
}

// Amounts have two decimals, rates six, dates are year/month/day with slashes, and flags are the
// words true and false.
TEST(RRIFInput, XMLWritesEveryFieldInItsFormat) {
  NRRIF::CRRIF plan = MakePlan();
  plan.levelAmount = 1234.5;
  plan.annualIndex = 0.02;
  plan.useSpouseAge = true;
  std::string xml = plan.XMLText();
  for (const char* line :
       {"    <ownerDOB>1955/06/15</ownerDOB>\n", "    <useSpouseAge>true</useSpouseAge>\n",
        "    <levelAmount>1234.50</levelAmount>\n", "    <annualIndex>0.020000</annualIndex>\n",
        "    <fund>\n      <id>1</id>\n      <name>Term deposit</name>\n      <initialValue>100000.00</initialValue>\n"
        "      <initialMaturity>2031/03/01</initialMaturity>\n      <initialRate>0.040000</initialRate>\n",
        "      <depletionOrder>2</depletionOrder>\n    </fund>\n\n    <annualMin>"})
    EXPECT_NE(xml.find(line), std::string::npos) << line;
}

// The ampersand, "<" and ">" are replaced, each once; quotes stay as they are, which is valid in
// element text.
TEST(RRIFInput, NamesAreEscaped) {
  NRRIF::CRRIF plan = MakePlan();
  plan.ownerName = "Smith & <Sons> \"Ltd\"";
  plan.funds[0].name = "A<B&C";
  std::string xml = plan.XMLText();
  EXPECT_NE(xml.find("<ownerName>Smith &amp; &lt;Sons&gt; \"Ltd\"</ownerName>"), std::string::npos);
  EXPECT_NE(xml.find("<name>A&lt;B&amp;C</name>"), std::string::npos);
}

TEST(RRIFInput, ExportXMLReplacesTheFileOrLeavesNothing) {
  TempFolder t;
  NRRIF::CRRIF plan = MakePlan();
  std::string path = t.file("plan.xml");
  {
    // The stream is a temporary, so the file is closed and written out before the export replaces
    // it.
    std::ofstream(path) << "old and much longer text than nothing at all";
  }
  ASSERT_TRUE(plan.ExportXML(path));
  EXPECT_EQ(ReadText(path), plan.XMLText());
  std::string missing = t.file("no/such/folder/plan.xml");
  EXPECT_FALSE(plan.ExportXML(missing));
  EXPECT_FALSE(std::filesystem::exists(missing));
  // One entry in the folder means that neither the successful export nor the failed one left a
  // working file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.path()), std::filesystem::directory_iterator()), 1);
}
