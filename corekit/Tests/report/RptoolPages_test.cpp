// rptool's page commands: the layout as text, PDF files read back with poppler's tools, PNG pages at several
// zooms, and a template stopped by a kernel exception.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <sys/stat.h>

#include "DefinitionFixtures.h"

namespace {

const std::string kFixtures = std::string(PLN_TEST_FIXTURES) + "/report/";

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a command with its output sent to two files in the folder, which the next call overwrites,
// so the Outcome holds copies. In a pipeline the redirection and the status belong to the last
// command. The working directory is not changed.
Outcome Shell(const std::string& cmd, const std::string& folder) {
  const std::string out = folder + "/stdout.txt", err = folder + "/stderr.txt";
  int rc = std::system((cmd + " >'" + out + "' 2>'" + err + "'").c_str());
  // A shell that did not exit normally gives -1, which no exit code can equal.
  return Outcome{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, Slurp(out), Slurp(err)};
}

Outcome Rptool(const DefinitionFolder& folder, const std::string& args) {
  // The number and date formats are fixed here so that the results do not depend on the machine.
  // The temporary stream closes at the end of this statement, so the file is complete before
  // rptool starts.
  std::ofstream(folder.Path() + "/win.ini") << "[intl]\nsDecimal=.\nsThousand=,\nsShortDate=M/d/yyyy\n";
  // The offscreen platform lets Qt run without a display.
  return Shell("QT_QPA_PLATFORM=offscreen PLENORA_WINDIR='" + folder.Path() + "' '" + PLN_RPTOOL + "' " + args,
             folder.Path());
}

// Succeeds when the shell finds the tool on its path. Tests that cannot do without poppler assert
// this, so a missing tool fails them with a hint and does not skip them.
bool HaveTool(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null").c_str()) == 0; }

// Width and height of a PNG file from its header.
std::pair<int, int> PngSize(const std::string& path) {
  std::string d = Slurp(path);
  // A PNG file starts with an 8-byte signature and then the header chunk, with the width at byte
  // 16 and the height at byte 20, so 24 bytes are needed. A missing file reads as empty and gives
  // 0 by 0, which no expected size matches.
  if (d.size() < 24 || d.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be = [&](size_t at) {
    // Bytes are stored most significant first. Without the unsigned casts a byte of 0x80 or more
    // would be sign-extended and spoil the bits above it.
    return (static_cast<unsigned char>(d[at]) << 24) | (static_cast<unsigned char>(d[at + 1]) << 16) |
           (static_cast<unsigned char>(d[at + 2]) << 8) | static_cast<unsigned char>(d[at + 3]);
  };
  return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

class RptoolPages : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so each gets its own folder object with the basic
  // types already written.
  void SetUp() override { folder.WriteBasicTypes(); }
  DefinitionFolder folder;
};

TEST_F(RptoolPages, LayoutListsPagesAndItemsByKind) {
  Outcome o = Rptool(folder, "layout --run . '" + kFixtures + "pages.rpt'");
  ASSERT_EQ(o.status, 0) << o.err;
  std::istringstream lines(o.out);
  std::vector<std::string> all;
  for (std::string l; std::getline(lines, l);) all.push_back(l);
  // Three page lines and six items: four on page 1, one on page 2 and one on page 3.
  ASSERT_EQ(all.size(), 9u) << o.out;
  // Sizes are in twips, 1440 to the inch, so 12240 by 15840 is 8.5 by 11 inches.
  EXPECT_EQ(all[0], "page 1 12240 15840 0");
  // A bold Arial text of 14 points: its font index with the bold bit.
  EXPECT_EQ(all[1].rfind("  2 0 ", 0), 0u) << all[1];
  EXPECT_NE(all[1].find(" font=0x1000"), std::string::npos) << all[1];
  EXPECT_NE(all[1].find(" shadow=0 \"Plenora page one\""), std::string::npos) << all[1];
  EXPECT_EQ(all[3], "  5 1440 -4320 4320 -5760 0");
  EXPECT_EQ(all[4], "  7 5040 -3960 6480 -4680 0 corner=180,180");
  EXPECT_EQ(all[5], "page 2 12240 15840 0");
  EXPECT_EQ(all[6], "  2 720 -773 2026 -1013 0 font=0x1 shadow=0 \"Page two text\"");
  EXPECT_EQ(all[8].substr(all[8].size() - 18), "\"Page three, last\"");  // at the same height as page 2's
}

TEST_F(RptoolPages, LayoutShowsCellsOneLevelDeeperAndQuotesLikeDump) {
  folder.Write("cells.rpt",
               "{@goxy(1, 1)@cellbegin(2, 1, 0, 0, 0)@goxy(0.1, 0.1)}say \"hi\"\\{@cellend()@lineto(4, 4)}");
  Outcome o = Rptool(folder, "layout --run . cells.rpt");
  ASSERT_EQ(o.status, 0) << o.err;
  // The cell covers 2 by 1 inches from (1, 1). Its children are indented two spaces more and keep
  // page coordinates: the frame repeats the cell's rectangle, and goxy(0.1, 0.1) counts from the
  // cell's corner, 1440 + 144 = 1584.
  EXPECT_NE(o.out.find("\n  40 1440 -1440 4320 -2880 0\n    5 1440 -1440 4320 -2880 0\n    2 1584 "),
            std::string::npos)
      << o.out;
  // In the listing a quote gets a backslash before it and a backslash is doubled.
  EXPECT_NE(o.out.find("\"say \\\"hi\\\"\\\\\""), std::string::npos) << o.out;
  EXPECT_NE(o.out.find(" points=" ), std::string::npos) << o.out;
}

TEST_F(RptoolPages, PdfHasThePagesTheirSizeAndTextInReadingOrder) {
  ASSERT_TRUE(HaveTool("pdftotext") && HaveTool("pdfinfo")) << "poppler-utils missing (scripts/bootstrap installs it)";
  Outcome o = Rptool(folder, "pdf --run . '" + kFixtures + "pages.rpt' out.pdf");
  ASSERT_EQ(o.status, 0) << o.err;
  const std::string pdf = folder.Path() + "/out.pdf";
  Outcome info = Shell("pdfinfo '" + pdf + "'", folder.Path());
  EXPECT_NE(info.out.find("Pages:           3\n"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("612 x 792"), std::string::npos) << info.out;
  Outcome text = Shell("pdftotext '" + pdf + "' -", folder.Path());
  // Only the last position needs its own check. A text that is not found gives npos, the largest
  // size_t, which cannot be less than the position after it, so the chain of comparisons fails
  // too.
  const size_t a = text.out.find("Plenora page one"), b = text.out.find("Second line of page one"),
               c = text.out.find("Page two text"), d = text.out.find("Page three, last");
  ASSERT_NE(d, std::string::npos) << text.out;
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_LT(c, d);
  // No partial file may remain beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(pdf + ".part"));
}

TEST_F(RptoolPages, APageWiderThanThePaperIsCentredOnIt) {
  ASSERT_TRUE(HaveTool("pdftotext")) << "poppler-utils missing (scripts/bootstrap installs it)";
  folder.Write("wide.rpt", "{@pagesize(12, 9, 1)@goxy(2, 1)@text(\"Wide\")}");
  Outcome o = Rptool(folder, "pdf --run . wide.rpt wide.pdf");
  ASSERT_EQ(o.status, 0) << o.err;
  Outcome box = Shell("pdftotext -bbox '" + folder.Path() + "/wide.pdf' -", folder.Path());
  // Printed landscape on Letter: 12 inches on 11-inch paper cut half an inch on each side, so x = 2 inches lands
  // at 1.5 inches (108 points); 9 inches on 8.5 cut a quarter inch above, so the line's top is at 0.75 inch.
  const size_t at = box.out.find("xMin=\"");
  ASSERT_NE(at, std::string::npos) << box.out;
  // The first xMin belongs to the only word on the page. stod stops at the closing quote, so the
  // rest of the document does no harm.
  EXPECT_NEAR(std::stod(box.out.substr(at + 6)), 108.0, 0.5);
  const size_t y = box.out.find("yMin=\"");
  EXPECT_NEAR(std::stod(box.out.substr(y + 6)), 54.0, 4.0);
  const size_t w = box.out.find("<page width=\"");
  ASSERT_NE(w, std::string::npos) << box.out;
  EXPECT_NEAR(std::stod(box.out.substr(w + 13)), 792.0, 0.5);
}

TEST_F(RptoolPages, PngPagesHaveTheWindowSizeAtEachZoom) {
  struct Case {
    const char* zoom;
    // A pixel is a whole number of twips: 15 at 100 % and 30 at 50 %. At 33 % the exact 45.45 goes
    // up to 46, which gives 12240 / 46 = 266 and 15840 / 46 = 344, fractions dropped.
    int width, height;
  } cases[] = {{"100", 816, 1056}, {"50", 408, 528}, {"33", 266, 344}, {"200", 1530, 1980}};  // 8 units a pixel at 200 %: 12240 / 8
  for (const Case& c : cases) {
    // A folder for each zoom keeps pages of one size from being taken for those of another.
    const std::string dir = folder.Path() + "/z" + c.zoom;
    std::filesystem::create_directory(dir);
    Outcome o = Rptool(folder, std::string("png --zoom ") + c.zoom + " --run . '" + kFixtures + "pages.rpt' '" + dir + "'");
    ASSERT_EQ(o.status, 0) << o.err;
    for (int p = 1; p <= 3; ++p) {
      auto size = PngSize(dir + "/page-" + std::to_string(p) + ".png");
      EXPECT_EQ(size.first, c.width) << c.zoom;
      EXPECT_EQ(size.second, c.height) << c.zoom;
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/page-4.png"));
  }
}

TEST_F(RptoolPages, AKernelExceptionKeepsThePagesBuiltAndFails) {
  // The unknown name comes after the page break, so the exception strikes while page 2 is being
  // built and page 1 is already complete.
  folder.Write("stops.rpt", "First page{@page()}Second ~nosuchname more");
  Outcome o = Rptool(folder, "pdf --run . stops.rpt out.pdf");
  // Status 1 means the report stopped early but its pages were still written; arguments or outputs
  // that cannot be used give 2 in the tests below.
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("Kernel Exception: "), std::string::npos) << o.err;
  ASSERT_TRUE(std::filesystem::exists(folder.Path() + "/out.pdf"));
  // The page count is an extra check where poppler is installed; the rest of this test does not
  // need it.
  if (HaveTool("pdfinfo")) {
    Outcome info = Shell("pdfinfo '" + folder.Path() + "/out.pdf'", folder.Path());
    EXPECT_NE(info.out.find("Pages:           2\n"), std::string::npos) << info.out;
  }
  o = Rptool(folder, "layout --run . stops.rpt");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out.rfind("page 1 ", 0), 0u);
  EXPECT_NE(o.out.find("page 2 "), std::string::npos);
}

TEST_F(RptoolPages, AWidePagePrintsLandscapeAndALegalPageOnLegal) {
  folder.Write("wide.rpt",
               "{@pagesize(11, 8.5, 1)}Wide page{@page()}{@pagesize(8.5, 11, 0)}Tall page{@page()}"
               "{@pagesize(8.5, 14, 0)}Legal page");
  Outcome o = Rptool(folder, "pdf --run . wide.rpt out.pdf");
  ASSERT_EQ(o.status, 0) << o.err;
  ASSERT_TRUE(HaveTool("pdfinfo") && HaveTool("pdftotext")) << "poppler-utils missing (scripts/bootstrap installs it)";
  // pdfinfo lines with each run of spaces as one.
  std::string info;
  // Binding the loop to a member of the returned Outcome keeps that temporary alive until the loop
  // ends. A space is dropped when the text so far already ends in one.
  for (char c : Shell("pdfinfo -f 1 -l 3 '" + folder.Path() + "/out.pdf'", folder.Path()).out)
    if (c != ' ' || info.empty() || info.back() != ' ') info += c;
  EXPECT_NE(info.find("Page 1 size: 792 x 612 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page 2 size: 612 x 792 pts"), std::string::npos) << info;
  // The legal sheet is 14 inches long, 14 * 72 = 1008 points.
  EXPECT_NE(info.find("Page 3 size: 612 x 1008 pts"), std::string::npos) << info;
  // The wide page's text stays on its sheet.
  Outcome text = Shell("pdftotext -f 1 -l 1 '" + folder.Path() + "/out.pdf' -", folder.Path());
  EXPECT_NE(text.out.find("Wide page"), std::string::npos) << text.out;
}

TEST_F(RptoolPages, OutputsAreWrittenWholeOrNotAtAll) {
  Outcome o = Rptool(folder, "pdf --run . '" + kFixtures + "pages.rpt' no/such/folder/out.pdf");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("rptool: "), std::string::npos);
  o = Rptool(folder, "png --run . '" + kFixtures + "pages.rpt' no-such-folder");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("not a folder"), std::string::npos) << o.err;
  // A zoom of 0 is refused before any page is written.
  o = Rptool(folder, "png --zoom 0 --run . '" + kFixtures + "pages.rpt' .");
  EXPECT_EQ(o.status, 2);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/page-1.png"));
  // A page that cannot take its name takes the others back with it.
  const std::string out = folder.Path() + "/out";
  // A folder that is not empty holds the name of page 2, so no file can be moved there. Page 1 has
  // to be taken away again and page 3 must not stay.
  std::filesystem::create_directories(out + "/page-2.png/busy");
  o = Rptool(folder, "png --run . '" + kFixtures + "pages.rpt' out");
  EXPECT_EQ(o.status, 2);
  EXPECT_FALSE(std::filesystem::exists(out + "/page-1.png"));
  EXPECT_FALSE(std::filesystem::exists(out + "/page-3.png"));
  int left = 0;
  // Counts whatever lies beside the blocking folder, so leftover temporary files fail the test as
  // well as finished pages.
  for (const auto& e : std::filesystem::directory_iterator(out)) left += e.path().filename() != "page-2.png";
  EXPECT_EQ(left, 0);
}

}  // namespace

namespace {

// "1234.5" as the report prints it: two decimals with thousands separators.
std::string Amount(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.2f", v);
  std::string s = b;
  size_t dot = s.find('.');
  // Works leftward from the point in threes: "1234567.50" gets a comma at 4, then at 1. The limit
  // is 1 for negative numbers, so "-123.00" does not become "-,123.00".
  for (int i = static_cast<int>(dot) - 3; i > (s[0] == '-' ? 1 : 0); i -= 3) s.insert(static_cast<size_t>(i), ",");
  return s;
}

TEST(RptoolSample, TheZiruruvitionShowsTheCalculatedYears) {
  ASSERT_TRUE(HaveTool("pdftotext") && HaveTool("pdfinfo")) << "poppler-utils missing (scripts/bootstrap installs it)";
  DefinitionFolder folder;
  const std::string sample = PLN_SAMPLE_BUILD;
  const std::string env = folder.WriteSampleWindows(sample);
  const std::string pdf = folder.Path() + "/ul.pdf";
  // The title is itself a template filled from the case's data, which is why the PDF's title below
  // shows the insured's name.
  Outcome o = Shell(env + "'" + PLN_RPTOOL + "' pdf --run '" + sample + "/run' --engine ulcalc --case '" + sample +
                        "/data/ULSOLVE.SRF' --title '{@text(PERSON.LifeName)} - Universal Life Ziruruvition' 101.RPT '" +
                        pdf + "'",
                    folder.Path());
  ASSERT_EQ(o.status, 0) << o.err;
  Outcome info = Shell("pdfinfo '" + pdf + "'", folder.Path());
  // The client's page, then the years on two pages of thirty.
  EXPECT_NE(info.out.find("Pages:           3\n"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Title:           Sample Solved Insured - Universal Life Ziruruvition"), std::string::npos)
      << info.out;

  // The engine's own figures: premiums, account, cash surrender value and death benefit of result set 1.
  const std::string bin = std::filesystem::path(PLN_RPTOOL).parent_path().string();
  Outcome calc = Shell(env + "'" + bin + "/calcrun' ulcalc -k 5:1:234 -k 5:1:102 -k 5:1:194 -k 5:1:209 '" + sample +
                           "/data/ULSOLVE.SRF' '" + folder.Path() + "/ul.srx'",
                       folder.Path());
  ASSERT_EQ(calc.status, 0) << calc.out;
  std::vector<std::vector<double>> series;
  std::istringstream lines(calc.out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("5:1:", 0) == 0) {
      std::istringstream values(line.substr(line.find(' ')));
      series.emplace_back();
      for (double v; values >> v;) series.back().push_back(v);
    }
  // Checked before the rows are built, since a missing series would only shorten the pattern and
  // let it match with fewer columns.
  ASSERT_EQ(series.size(), 4u);

  Outcome text = Shell("pdftotext -layout '" + pdf + "' -", folder.Path());
  EXPECT_NE(text.out.find("Sample Solved Insured"), std::string::npos);
  EXPECT_NE(text.out.find("Page 3 of 3"), std::string::npos);
  EXPECT_NE(text.out.find("The policy stays in force to age 99"), std::string::npos);
  // Every year, each on its row in order: year, age, premium, account, cash value, death benefit.
  size_t at = 0;
  std::vector<int> years;
  // Age is 40 plus the year, so year 59 is age 99, the last one listed.
  for (int y = 1; y <= 59; ++y) years.push_back(y);
  for (int y : years) {
    std::string row = std::to_string(y) + " +" + std::to_string(40 + y) + " +";
    for (const auto& s : series) row += Amount(s[static_cast<size_t>(y - 1)]) + " +";
    // Drops the final " +" so that the last amount may end its line.
    row.resize(row.size() - 2);
    std::smatch m;
    // Searching only what follows the previous match enforces the order of the rows. The match
    // position counts from the start of this rest, so it is added to the running offset.
    std::string rest = text.out.substr(at);
    ASSERT_TRUE(std::regex_search(rest, m, std::regex(row))) << "year " << y << ": " << row << "\n" << rest;
    at += static_cast<size_t>(m.position(0) + m.length(0));
  }
  EXPECT_EQ(text.out.find(" 60 ", at), std::string::npos);  // year 60 is past the greatest age listed
}

}  // namespace

namespace {

TEST(RptoolTotals, ColumnsWithTotalsUnderABannerOnTheirPage) {
  DefinitionFolder folder;
  folder.WriteBasicTypes();
  // Twelve values are given but ten appear, in two groups of five.
  folder.Write("v.data", "values = [100 200 300 400 500 600 700 800 900 1000 1100 1200]\n");
  folder.Write("t.rpt",
               "{@colreporttotalsstart(0, 10, 45, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0)"
               "@home()@banner(\"Values\")@eol()@settabr(2)@settabr(4)"
               "@tab()@colhead(\"Year|end\", 1, 1)@tab()@colhead(\"Value\", 1, 1)@eol()"
               "@tab()@numcoltotal(values, 0, 1, 1, 1, \")\")@tab()@numcoltotal(values, 2, 1, 1, 1, \"Total\")@eol()"
               "@placebanners()}");
  Outcome o = Rptool(folder, "layout --run . --data v.data t.rpt");
  ASSERT_EQ(o.status, 0) << o.err;
  std::vector<std::string> all;
  std::istringstream lines(o.out);
  for (std::string l; std::getline(lines, l);) all.push_back(l);
  // The page, the banner, two headings and two columns, in that order; the indices below rely on
  // it.
  ASSERT_EQ(all.size(), 6u) << o.out;
  // The second column: years 1-5, the total's label and sum, a blank row, years 6-10 and the closing total.
  EXPECT_NE(all[5].find(" format=2 \"100.00\\x0A200.00\\x0A300.00\\x0A400.00\\x0A500.00\\x0ATotal\\x0A1,500.00\\x0A "
                        "\\x0A600.00\\x0A700.00\\x0A800.00\\x0A900.00\\x0A1,000.00\\x0ATotal\\x0A5,500.00\""),
            std::string::npos)
      << all[5];
  // A ")" label goes on the value row of each total.
  EXPECT_NE(all[4].find("\"100\\x0A200\\x0A300\\x0A400\\x0A500\\x0A \\x0A)\\x0A "), std::string::npos) << all[4];
  // Both columns end at their right tab stops, and the banner spans from the first heading to the last column.
  auto field = [](const std::string& line, int n) {
    std::istringstream in(line);
    std::string w;
    for (int i = 0; i <= n; ++i) in >> w;
    return std::stoi(w);
  };
  // The right tab stops at 2 and 4 inches are 2880 and 5760 twips.
  EXPECT_EQ(field(all[4], 3), 2880);
  EXPECT_EQ(field(all[5], 3), 5760);
  EXPECT_EQ(field(all[1], 1), field(all[2], 1));
  EXPECT_EQ(field(all[1], 3), 5760);
}

}  // namespace

namespace {

// The preview prints the sample ziruruvition through its frame's SavePDF exactly as rptool pdf writes it, and
// grabs the report window at the zoom and page asked for.
TEST(RptoolPreview, SavePdfWritesThePagesAndTextOfPdfAndGrabShowsTheWindow) {
  ASSERT_TRUE(HaveTool("pdftotext") && HaveTool("pdfinfo")) << "poppler-utils missing (scripts/bootstrap installs it)";
  DefinitionFolder folder;
  const std::string sample = PLN_SAMPLE_BUILD;
  const std::string env = folder.WriteSampleWindows(sample);
  const std::string data = " --run '" + sample + "/run' --engine ulcalc --case '" + sample + "/data/ULSOLVE.SRF' ";
  Outcome pdf = Shell(env + "'" + PLN_RPTOOL + "' pdf" + data + "101.RPT '" + folder.Path() + "/direct.pdf'", folder.Path());
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  Outcome preview = Shell(env + "'" + PLN_RPTOOL + "' preview --savepdf '" + folder.Path() + "/framed.pdf'" + data + "101.RPT",
                          folder.Path());
  ASSERT_EQ(preview.status, 0) << preview.err;
  // Only the page count and size are compared, since pdfinfo also prints details such as creation
  // times that differ between two runs.
  Outcome a = Shell("pdfinfo '" + folder.Path() + "/direct.pdf' | grep -E '^(Pages|Page size)'", folder.Path());
  Outcome b = Shell("pdfinfo '" + folder.Path() + "/framed.pdf' | grep -E '^(Pages|Page size)'", folder.Path());
  // Without this, two failed commands would compare equal as empty texts. The search for the title
  // below does the same for the page text.
  EXPECT_NE(a.out.find("Pages:           3"), std::string::npos) << a.out;
  EXPECT_EQ(a.out, b.out);
  Outcome ta = Shell("pdftotext -layout '" + folder.Path() + "/direct.pdf' -", folder.Path());
  Outcome tb = Shell("pdftotext -layout '" + folder.Path() + "/framed.pdf' -", folder.Path());
  EXPECT_NE(ta.out.find("Universal Life Ziruruvition"), std::string::npos);
  EXPECT_EQ(ta.out, tb.out);

  // The window at 50 % is half the page (and its one-pixel border); a page past the end is refused.
  const std::string shot = folder.Path() + "/half.png";
  Outcome grab = Shell(env + "'" + PLN_RPTOOL + "' preview --zoom 50 --page 2 --grab '" + shot + "'" + data + "101.RPT",
                       folder.Path());
  ASSERT_EQ(grab.status, 0) << grab.err;
  auto size = PngSize(shot);
  // Half of the 816 by 1056 pixels that a page takes at 100 %.
  EXPECT_EQ(size.first, 408);
  EXPECT_EQ(size.second, 528);
  // The report has three pages, so page 4 must be refused with a message that names the real
  // count.
  Outcome past = Shell(env + "'" + PLN_RPTOOL + "' preview --page 4 --grab '" + shot + "'" + data + "101.RPT", folder.Path());
  EXPECT_NE(past.status, 0);
  EXPECT_NE(past.err.find("3 pages"), std::string::npos) << past.err;
}

}  // namespace

namespace {

// A line drawn and clicked on in the preview shows its tracker in the grab: black handles outside the line's
// rectangle, a hatched border between them.
TEST(RptoolPreview, ALineDrawnAndClickedOnShowsItsTrackerInTheGrab) {
  DefinitionFolder folder;
  const std::string sample = PLN_SAMPLE_BUILD;
  std::ofstream(folder.Path() + "/t.RPT") << "{@text(\"Page\")}";
  const std::string env = "QT_QPA_PLATFORM=offscreen PLENORA_WINDIR='" + folder.Path() + "' ";
  const std::string run = " --run '" + sample + "/run' ";
  const std::string shot = folder.Path() + "/tracked.png", plain = folder.Path() + "/plain.png";
  Outcome a = Shell(env + "'" + PLN_RPTOOL + "' preview --line 1,1.5,4,3 --grab '" + shot + "'" + run + "t.RPT",
                    folder.Path());
  ASSERT_EQ(a.status, 0) << a.err;
  // The same page without the line shows that the black pixel tested below comes from the tracker
  // and not from the page.
  Outcome b = Shell(env + "'" + PLN_RPTOOL + "' preview --grab '" + plain + "'" + run + "t.RPT", folder.Path());
  ASSERT_EQ(b.status, 0) << b.err;
  QImage tracked(QString::fromStdString(shot)), page(QString::fromStdString(plain));
  ASSERT_FALSE(tracked.isNull());
  // The top-right handle: the tracker's corner (5758, -2162) twips, 15 a pixel, past the window's border.
  EXPECT_EQ(tracked.pixel(386, 143) & 0xFFFFFF, 0u);
  EXPECT_EQ(page.pixel(386, 143) & 0xFFFFFF, 0xFFFFFFu);
  int black = 0, white = 0;
  // This stretch of the top border lies between the line's ends at pixels 96 and 384. A solid
  // border would leave no white and a missing one no black, so both counts are needed to show the
  // hatching.
  for (int x = 150; x < 250; ++x) (tracked.pixel(x, 143) & 0xFFFFFF ? white : black) += 1;
  EXPECT_GT(black, 10);
  EXPECT_GT(white, 10);
  // A line takes four numbers; three are refused as bad arguments.
  Outcome bad = Shell(env + "'" + PLN_RPTOOL + "' preview --line 1,2,3 --grab '" + shot + "'" + run + "t.RPT",
                      folder.Path());
  EXPECT_EQ(bad.status, 2);
}

}  // namespace
