#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <vector>

#include "PropctlFixture.h"

namespace {

using propctltest::Propctl;
using propctltest::Result;
namespace fs = std::filesystem;

// The family comes from --family, or from the first line of the first script; one the run does not have, or
// none, is a usage error; a family line elsewhere, or naming another family, stops the run.
TEST_F(Propctl, TheFamilyComesFromTheOptionOrTheScriptsFirstLine) {
  EXPECT_EQ(Fake("--family fake -e 'say a'").out, "said=a\n");
  EXPECT_EQ(Fake("new --family fake -e 'say a'").out, "said=a\n");
  const std::string named = Script("named.txt", "family fake\nsay b\n");
  EXPECT_EQ(Fake(named).out, "said=b\n");
  EXPECT_EQ(Fake("--family fake " + named).out, "said=b\n");
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  } cases[] = {
      {"-e 'say a'", 2, "no family: --family "},
      {"--family nosuch -e 'say a'", 2, "no family nosuch ("},
      {"--family ul " + named, 1, named + ":1: the run is of the ul family, not fake"},
      {"--family fake -e 'say a' " + Script("late.txt", "say c\nfamily fake\n"), 1,
       "late.txt:2: a family line comes first in its script"},
      {"--family", 2, "--family needs a value"},
  };
  for (const Case& c : cases) {
    const Result r = Fake(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments;
    EXPECT_NE(Err().find(c.message), std::string::npos) << c.arguments << ": " << Err();
  }
}

// An exception prints exception=TEXT: after a call line the run goes on, after another it stops with status 1
// and nothing after it runs; a line's failure stops it with its place.
TEST_F(Propctl, AnExceptionGoesOnAfterACallAndStopsAfterAnyOtherLine) {
  const Result call = Fake("--family fake -e 'call boom' -e 'say after'");
  EXPECT_EQ(call.status, 0) << Err();
  EXPECT_EQ(call.out, "exception=the line went boom\nsaid=after\n");
  const std::string script = Script("boom.txt", "say before\nboom\nsay after\n");
  const Result other = Fake("--family fake " + script);
  EXPECT_EQ(other.status, 1);
  EXPECT_EQ(other.out, "said=before\nexception=the line went boom\n");
  EXPECT_NE(Err().find("boom.txt:2: stopped by the exception the line went boom"), std::string::npos) << Err();
  const Result failed = Fake("--family fake -e fail -e 'say after'");
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_NE(Err().find("-e:1: a failing line"), std::string::npos) << Err();
  EXPECT_EQ(Fake("--family fake -e flag -e 'say after'").status, 4);
}

// The rule set's answers: rule.ID=STATUS, with .K where a rule answers more than once, and the message of an
// answer that has one.
TEST_F(Propctl, RulesPrintEachAnswerWithItsCountWhereARuleAnswersMoreThanOnce) {
  const Result all = Fake("--family fake -e rules");
  EXPECT_EQ(all.status, 0) << Err();
  EXPECT_EQ(all.out, "rule.A.1=0\nrule.A.2=2\nmessage.A.2=row 2 is short\nrule.B=1\nmessage.B=B warns\n");
  EXPECT_EQ(Fake("--family fake -e 'rule B'").out, "rule.B=1\nmessage.B=B warns\n");
  EXPECT_EQ(Fake("--family fake -e 'rule C' -e 'say after'").status, 1);
  EXPECT_NE(Err().find("-e:1: no rule C"), std::string::npos) << Err();
  // The universal-life family has none, and says so.
  EXPECT_EQ(Run(PLN_PROPCTL, "--family ul -e rules").status, 1);
  EXPECT_NE(Err().find("the universal-life family has no rule set"), std::string::npos) << Err();
}

// A run of many reports in one process: each pdf line calculates, lays out and writes its report after the one
// before has returned, so neither the stack nor the memory grows with their number. The runs have a stack of
// 1 MiB, which lines run inside the report build before them would use up within two hundred reports.
TEST_F(Propctl, ThousandsOfReportsInOneProcessNeedNoMoreStackOrMemoryThanAHundred) {
  const std::string pdf = path_ + "/report.pdf";
  struct Run {
    int status;
    long peakKiB;
    std::string out;
  };
  auto reports = [&](int n) {
    std::string lines = "family ul\ncall ExpressToAdvanced\n";
    for (int i = 0; i < n; ++i) lines += "pdf 1 " + pdf + "\n";
    const std::string script = Script("reports.txt", lines), out = path_ + "/out.txt";
    const std::string command = "cd " + path_ + " && PLENORA_WINDIR=" + path_ + "/windows exec timeout 240 " PLN_PROPCTL " " +
                                script + " >" + out + " 2>" + path_ + "/err.txt";
    Run r{-1, 0, ""};
    const pid_t child = ::fork();
    if (child == 0) {
      const rlimit stack{1 << 20, 1 << 20};
      ::setrlimit(RLIMIT_STACK, &stack);
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    rusage used{};
    if (child < 0 || ::wait4(child, &status, 0, &used) != child) return r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.peakKiB = used.ru_maxrss;
    std::ifstream in(out);
    r.out.assign(std::istreambuf_iterator<char>(in), {});
    return r;
  };
  auto written = [](const std::string& out) {
    size_t n = 0;
    for (size_t at = out.find("pdf=3\n"); at != std::string::npos; at = out.find("pdf=3\n", at + 1)) ++n;
    return n;
  };
  const Run few = reports(200);
  ASSERT_EQ(few.status, 0) << Err();
  EXPECT_EQ(written(few.out), 200u);
  const Run many = reports(2000);
  ASSERT_EQ(many.status, 0) << Err();
  EXPECT_EQ(written(many.out), 2000u);
  // 1,800 reports more add less than a kilobyte each to the peak.
  EXPECT_LT(many.peakKiB - few.peakKiB, 1800) << few.peakKiB << " KiB for 200, " << many.peakKiB << " KiB for 2,000";
}

// A pdf line writes the report of the proposal, calculated in its view, through the PDF printer.
TEST_F(Propctl, APdfLineWritesTheProposalsReport) {
  const Result r = Run(PLN_PROPCTL, "--family ul -e 'call ExpressToAdvanced' -e 'pdf 1 " + path_ + "/report.pdf'");
  ASSERT_EQ(r.status, 0) << Err();
  EXPECT_EQ(r.out, "ExpressToAdvanced=1\npdf=3\n");
  std::ifstream pdf(path_ + "/report.pdf", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(pdf)), {});
  EXPECT_EQ(text.rfind("%PDF-", 0), 0u);
  const std::string unwritable = "-e 'call ExpressToAdvanced' -e 'pdf 1 /nonexistent/folder/report.pdf'";
  EXPECT_EQ(Run(PLN_PROPCTL, "--family ul " + unwritable).status, 1);
  EXPECT_NE(Err().find("cannot write /nonexistent/folder/report.pdf"), std::string::npos) << Err();
}

// The output with the calculation's time stamp (4444, the clock's time of day) taken out.
std::string Timeless(std::string out) {
  const size_t at = out.find("4444=");
  if (at != std::string::npos) out.erase(at, out.find('\n', at) - at);
  return out;
}

// The tools' script (the demo's proposal) prints the same through ulprop and propctl --family ul, each on an
// installation of its own; a script changed by one line prints otherwise, so the comparison can see a change.
TEST_F(Propctl, TheDemoScriptPrintsTheSameThroughUlpropAndPropctl) {
  const std::string demo = std::string(PLN_SAMPLE_SOURCE) + "/src/ULDEMO.ulp";
  const std::string other = path_ + "/other";
  Install(other);
  const Result ulprop = Run(PLN_ULPROP, "new " + demo);
  const Result propctl = Run(PLN_PROPCTL, "--family ul new " + demo, other);
  ASSERT_EQ(ulprop.status, 0) << Err();
  EXPECT_EQ(propctl.status, 0) << Err();
  EXPECT_EQ(Timeless(propctl.out), Timeless(ulprop.out));
  EXPECT_NE(ulprop.out.find("4444="), std::string::npos) << ulprop.out;
  EXPECT_NE(ulprop.out.find("saved="), std::string::npos) << ulprop.out;
  std::ifstream in(demo);
  std::string doctored((std::istreambuf_iterator<char>(in)), {});
  doctored.replace(doctored.find("1017 = 1"), 8, "1017 = 0\n4438 = 250000");
  const Result changed = Run(PLN_PROPCTL, "--family ul new " + Script("doctored.ulp", doctored), other);
  EXPECT_EQ(changed.status, 0) << Err();
  EXPECT_NE(Timeless(changed.out), Timeless(ulprop.out));
}

// The printed tables of values stand in the middle of the page: from the first column's heading to the last
// column's figures, the table's left and right ends are as far from the page's edges, within a hundredth of an
// inch (letter paper, 612 points wide), in both languages, universal life and life.
TEST_F(Propctl, ThePrintedTablesStandInTheMiddleOfThePage) {
  const struct {
    const char* family;
    const char* language;
    const char* command;
    const char* make;
    int report, page;
    const char* head;  // the first column heading's first word: the table's top
  } cases[] = {
      {"ul", "0", "", "-e 'call ExpressToAdvanced'", 1, 2, "Policy"},
      {"ul", "1", "", "-e 'call ExpressToAdvanced'", 1, 2, "Ann\xC3\xA9" "e"},
      {"life", "0", "new --type 7", "-e 'call ExpressToAdvanced' -e calculate", 146, 2, "Policy"},
      {"life", "1", "new --type 7", "-e 'call ExpressToAdvanced' -e calculate", 146, 2, "Ann\xC3\xA9" "e"},
  };
  const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " " + c.language);
    const std::string pdf = path_ + "/table.pdf", words = path_ + "/table.html";
    const Result r = Run(PLN_PROPCTL, std::string("--family ") + c.family + " " + c.command + " --language " + c.language + " " + c.make +
                                          " -e 'pdf " + std::to_string(c.report) + " " + pdf + "'");
    ASSERT_EQ(r.status, 0) << Err();
    const std::string page = std::to_string(c.page);
    ASSERT_EQ(std::system(("pdftotext -bbox -f " + page + " -l " + page + " " + pdf + " " + words).c_str()), 0);
    std::ifstream in(words);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    struct Box {
      double l, t, r, b;
      std::string w;
    };
    std::vector<Box> boxes;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
      boxes.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
    double top = -1;
    for (const Box& b : boxes)
      if (b.w == c.head && top < 0) top = b.t;
    ASSERT_GE(top, 0) << "no heading " << c.head << " on page " << page << "\n" << text;
    // The table's lines below its heading: words in columns, three wide gaps or more (a sentence has none).
    std::map<long, std::vector<Box>> lines;
    for (const Box& b : boxes)
      if (b.t >= top - 0.5) lines[std::lround(b.b)].push_back(b);
    double left = 1e9, right = -1;
    int rows = 0;
    for (auto& [y, line] : lines) {
      std::sort(line.begin(), line.end(), [](const Box& a, const Box& b) { return a.l < b.l; });
      int gaps = 0;
      for (size_t k = 1; k < line.size(); ++k) gaps += line[k].l - line[k - 1].r > 18 ? 1 : 0;
      if (gaps < 3) continue;
      ++rows;
      left = std::min(left, line.front().l);
      right = std::max(right, line.back().r);
    }
    EXPECT_GT(rows, 10);
    EXPECT_NEAR((left + right) / 2, 306.0, 0.72) << "from " << left / 72 << " in to " << right / 72 << " in";
  }
}

}  // namespace
