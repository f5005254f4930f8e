#include <gtest/gtest.h>

#include "RRIFFixture.h"

namespace {

// Text after the last newline is dropped, so a final row that lacks its newline makes the line
// count one short.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    out.push_back(text.substr(start, nl - start));
  return out;
}

size_t Commas(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), ',')); }

}  // namespace

TEST(ExportCSV, HeaderAndColumnsPerFund) {
  NRRIF::CRRIF plan = MakePlan();
  plan.funds.push_back(MakeFund(2, 1234.56789, CJulian29(2029, 1, 5), 0.0525, 0.05, 3));
  Crrifcalc c(plan, SampleRates());
  c.Calc(0);
  std::vector<std::string> lines = Lines(c.CSVText());
  ASSERT_EQ(lines.size(), c.results.size() + 1);
  // Lines end in a comma, so commas count columns: 20 fixed ones and 6 for each of the two funds.
  EXPECT_EQ(Commas(lines[0]), 20u + 12u);
  for (const std::string& l : lines) {
    EXPECT_EQ(Commas(l), 32u);
    EXPECT_EQ(l.back(), ',');
  }
  // Amounts come out cut, not rounded: 1234.56789 gives 1234.5678, and the total 101234.56789
  // gives 101234.56.
  EXPECT_EQ(lines[1],
            "2026/03/01,0,0,0,70,101234.56,101234.56,0.00,0.00,0.00,9999999.00,70,0.00,0.00,0.00,0.00,0.00,0.00,0,"
            "2,2031/03/01,0.040000,100000.0000,100000.0000,0.00,0,2029/01/05,0.052500,1234.5678,1234.5678,0.00,0,");
  // A year end that is no payment date writes 0.00 for the payment even though the event carries the last one.
  for (size_t i = 0; i < c.results.size(); ++i) {
    const CEvent* e = c.results[i];
    if (e->isEOY && !e->isPayment) {
      EXPECT_GT(e->paymentGross, 0);
      EXPECT_NE(lines[i + 1].find(",0.00,0.00,0.00,"), std::string::npos);
      break;
    }
  }
}

TEST(ExportCSV, WithoutEventsOnlyTheHeaderWithoutFundColumns) {
  Crrifcalc c(MakePlan(), SampleRates());
  EXPECT_EQ(c.CSVText(),
            "date,EOY,Payment,Maturity,Age,valBefPay,valAftPay,gain,annualGain,Min,Max,ageMinMax,annualGross,"
            "annualNet,annualTax,paymentGross,paymentNet,paymentTax,#payments,#funds,\n");
}

TEST(ExportCSV, WritesTheFileWholeOrNothing) {
  TempFolder t;
  Crrifcalc c(MakePlan(), SampleRates());
  c.Calc(0);
  ASSERT_TRUE(c.ExportCSV(t.file("out.csv")));
  EXPECT_EQ(ReadText(t.file("out.csv")), c.CSVText());
  EXPECT_FALSE(c.ExportCSV(t.file("missing/out.csv")));
  EXPECT_FALSE(std::filesystem::exists(t.file("missing")));
  // The one entry is out.csv, so the failed export left nothing behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.path()), std::filesystem::directory_iterator()), 1);
}
