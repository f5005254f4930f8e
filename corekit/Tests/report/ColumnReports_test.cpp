// Row plans, their pages and the column texts.
#include <gtest/gtest.h>

#include "Dates.h"
#include "ReportFixtures.h"

namespace {

struct Plan {
  std::vector<int> rows;  // up to the last non-zero entry
  int pages;
  std::vector<int> starts;
  std::vector<std::string> calls;
  std::string text;
};

Plan RunPlan(DDataManager* dm, const std::string& text, int linesPerUnit = 0) {
  DMacroKernel kernel(dm);
  EXPECT_EQ(kernel.Compile(text.c_str(), static_cast<unsigned>(text.size())), 1) << text;
  RecordingReport report(dm);
  report.linesPerUnit = linesPerUnit;
  EXPECT_EQ(kernel.Run(report), 1) << text;
  Plan p;
  int last = -1;
  for (int i = 0; i < DMacroKernel::kRows; ++i)
    if (kernel.GetRows()[i] != 0) last = i;
  p.rows.assign(kernel.GetRows(), kernel.GetRows() + last + 1);
  p.pages = kernel.GetColumnPages();
  for (int i = 0; i < p.pages; ++i) p.starts.push_back(kernel.GetPageStarts()[i]);
  p.calls = report.calls;
  p.text = report.text;
  return p;
}

}  // namespace

TEST(ColumnReports, AnnualRowsThenEveryFifthYearUpToTheGreatestAge) {
  ReportDocument doc;
  Plan p = RunPlan(doc.record.get(), "{@colreportstart(20, 10, 45, 99, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0)}");
  std::vector<int> expected = {1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 10};
  for (int y = 15; y <= 55; y += 5) {
    expected.push_back(0);
    expected.push_back(y);
  }
  EXPECT_EQ(p.rows, expected);
  EXPECT_EQ(p.rows.size(), 29u);
  EXPECT_EQ(p.pages, 2);
  EXPECT_EQ(p.starts, (std::vector<int>{0, 20}));
}

TEST(ColumnReports, TotalsAndExtraRows) {
  ReportDocument doc;
  // A = 10, T2 = 10: year 10 is followed by its total and no blank row; the plan ends with that total.
  Plan p = RunPlan(doc.record.get(),
                   "{@colreporttotalsstart(0, 10, 45, 99, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0)}");
  EXPECT_EQ(p.rows, (std::vector<int>{1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 10, -1, -2}));
  EXPECT_EQ(p.pages, 1);
  // Without a total at its end the plan gets a closing one.
  p = RunPlan(doc.record.get(), "{@colreporttotalsstart(0, 3, 45, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0)}");
  EXPECT_EQ(p.rows, (std::vector<int>{1, 2, -1, -2, 0, 3, -1, -2}));
  // Extra end age 65 lists year 20 again; a second extra row is preceded by -3.
  p = RunPlan(doc.record.get(), "{@colreportstart(20, 2, 45, 99, 0, 0, 0, 7, 0, 0, 0, 65, 0, 0)}");
  EXPECT_EQ(p.rows, (std::vector<int>{1, 2, 0, 7, -3, 20}));
}

TEST(ColumnReports, PagesByRowsAndByHeight) {
  ReportDocument doc;
  Plan p = RunPlan(doc.record.get(), "{@colreportstart(20, 45, 0, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)}");
  EXPECT_EQ(p.rows.size(), 45u);
  EXPECT_EQ(p.starts, (std::vector<int>{0, 20, 40}));
  // Kept groups: a page ends after the last blank row it holds.
  p = RunPlan(doc.record.get(), "{@colreporttotalsstart(2, 60, 0, 99, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1)}", 10);
  EXPECT_EQ(p.starts, (std::vector<int>{0, 21, 42}));
  p = RunPlan(doc.record.get(), "{@colreporttotalsstart(2, 60, 0, 99, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1)}", 10);
  EXPECT_EQ(p.starts[1], 16);
  p = RunPlan(doc.record.get(), "{@colreporttotalsstart(2, 60, 0, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1)}", 10);
  EXPECT_EQ(p.starts, (std::vector<int>{0, 20, 40}));
  // Re-cut from page 2.
  p = RunPlan(doc.record.get(),
              "{@colreportstart(20, 45, 0, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)@colheightfrompage(1, 2)}", 10);
  EXPECT_EQ(p.starts, (std::vector<int>{0, 20, 30, 40}));
}

TEST(ColumnReports, GetColInfoAnswers) {
  ReportDocument doc;
  Plan p = RunPlan(doc.record.get(),
                   "{@colreportstart(20, 45, 44, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)}"
                   "~@getcolinfo(3, 1) ~@getcolinfo(5, 1) ~@getcolinfo(1, 1) ~@getcolinfo(3, 2) ~@getcolinfo(4, 2) "
                   "~@getcolinfo(2, 2) ~@getcolinfo(6, 3) ~@getcolinfo(3, 4) ~@getcolinfo(3, 40)");
  EXPECT_EQ(p.text, "1 20 45 21 40 84 5 0 0");
  ReportDocument again;
  DMacroKernel kernel(again.record.get());
  std::string t = "@getcolinfo(9, 1)";
  kernel.Compile(t.c_str(), static_cast<unsigned>(t.size()));
  RecordingReport r(again.record.get());
  kernel.Run(r);
  EXPECT_EQ(ReportDocument::Boxes(), std::vector<std::string>{"Kernel Exception: Bad Code of GetColInfo 9"});
}

// A start age at the top of the int range: the plan ends where the ages pass the greatest one, and the ages
// asked for stop at the largest int.
TEST(ColumnReports, StartAgeNearTheIntBoundEndsThePlan) {
  ReportDocument doc;
  struct Case {
    const char* start;
    std::vector<int> rows;
    const char* text;  // first row's age, last row's age, year rows
  } cases[] = {
      {"2147483647", {1}, "2147483647 2147483647 1"},
      {"2147483645", {1, 2, 3}, "2147483646 2147483647 3"},
      {"2147483640", {1, 2, 3, 4, 5}, "2147483641 2147483645 5"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("{@colreportstart(20, 5, ") + c.start +
                             ", 2147483647, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)}~@getcolinfo(1, 1) ~@getcolinfo(2, 1) "
                             "~@getcolinfo(6, 1)";
    Plan p = RunPlan(doc.record.get(), text);
    EXPECT_EQ(p.rows, c.rows) << c.start;
    EXPECT_EQ(p.text, c.text) << c.start;
  }
}

TEST(ColumnReports, TotalsLabelsCodedYearsAndGroups) {
  ReportDocument doc;
  const std::string plan = "{@colreporttotalsstart(0, 10, 45, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0)";
  Plan p = RunPlan(doc.record.get(), plan + "@numcoltotal(values, 0, 1, 3, 1, 'Total')}");
  ASSERT_EQ(p.calls.size(), 2u);
  EXPECT_EQ(p.calls[0], "Column(100\n200\n300\n400\n500\nTotal\n1,500\n \n600\n700\n800\n900\n1,000\nTotal\n5,500,104,2,3)");
  p = RunPlan(doc.record.get(), plan + "@numcoltotal(values, 1, 1, 0, 1, ')sum')}");
  EXPECT_EQ(p.calls[0],
            "Column(100.0\n200.0\n300.0\n400.0\n500.0\n \n)sum\n \n600.0\n700.0\n800.0\n900.0\n1,000.0\n \n)sum,104,2,0)");
  p = RunPlan(doc.record.get(), plan + "@numcoltotalstyle(values, 0, 0, 1, 0, 1, 'T')}");
  EXPECT_NE(p.calls[0].find("\n1500\n"), std::string::npos) << p.calls[0];
  // Coded years: "!!" is a blank line, another code its description.
  p = RunPlan(doc.record.get(), "{@numcol(coded, 0, 1, 4, 1)}");
  EXPECT_EQ(p.calls[0], "Column(10\n20\n \nPaid up,106,2,0)");
  // Text values and the '|' line breaks.
  p = RunPlan(doc.record.get(), "{@numcol('a|b', 0, 1, 2, 1)@numcol('', 0, 1, 2, 1)}");
  EXPECT_EQ(p.calls[0], "Column(a\nb,0,1,0)");
  EXPECT_EQ(p.calls[1], "Column(  ,0,1,0)");
  // A column outside the plan, an empty line after every fifth year; a group of 0 adds none.
  p = RunPlan(doc.record.get(), "{@column(values, 1, 1, 12, 5, 0, 1)@column(values, 1, 1, 3, 0, 0, 1)}");
  EXPECT_EQ(p.calls[0], "Column(100\n200\n300\n400\n500\n\n600\n700\n800\n900\n1,000\n\n1,100\n1,200,104,1,0)");
  EXPECT_EQ(p.calls[1], "Column(100\n200\n300,104,1,0)");
}

TEST(ColumnReports, ShowZeroAndRowsOutsideThePlanDrawNothing) {
  ReportDocument doc;
  Plan p = RunPlan(doc.record.get(),
                   "{@colreportstart(20, 45, 0, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"
                   "@numcol(values, 0, 1, 2, 0)@numcoltotal(values, 0, 0, 0, 1, 'T')"
                   "@numcoltotal(values, 0, 0 - 3, 0, 1, 'T')@numcoltotal(values, 0, 9, 0, 1, 'T')"
                   "@numcoltotal(values, 0, 40, 0, 1, 'T')@numcol(values, 0, 0 - 1, 5, 1)"
                   "@column(values, 1, 1, 3, 5, 0, 0)}~1");
  EXPECT_EQ(p.calls, (std::vector<std::string>{"Text(1.00,0,0)", "Eol"}));
  // Rows past the plan's end are not read.
  p = RunPlan(doc.record.get(), "{@numcol(values, 0, 298, 5000, 1)}");
  EXPECT_EQ(p.calls[0], "Column(0\n0,104,2,0)");
}

TEST(ColumnReports, DateColumnsWriteTheVectorsDates) {
  ReportDocument doc;
  // datecol takes no decimals: value, page, banner, show, label.
  Plan p = RunPlan(doc.record.get(), "{@colreportstart(20, 2, 45, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"
                                     "@datecol(values, 1, 4, 1, 'x')}");
  HVector v = doc.record->PeekVector(doc.Sym("values"));
  const std::string first = GetDLocale()->JulianToString(VecLLGetDateI(v, 0), nullptr);
  const std::string second = GetDLocale()->JulianToString(VecLLGetDateI(v, 1), nullptr);
  ASSERT_EQ(p.calls.size(), 2u);
  EXPECT_EQ(p.calls[0], "Column(" + first + "\n" + second + ",104,2,4)");
}
