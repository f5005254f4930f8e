#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include "TempFolders.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  int status;
  std::string out;
};

// A fresh installation of the sample for each test: a Windows folder whose VOSK.INI names the sample's run and
// rates folders and a data folder of the test's own.
class Propctl : public ::testing::Test {
 protected:
  Propctl() {
    path_ = folder_.path();
    Install(path_);
  }

  static void Install(const std::string& at) {
    const std::string build = PLN_SAMPLE_BUILD, sample = PLN_SAMPLE_SOURCE;
    pln::test::CopySampleData(at, build);
    pln::test::WriteSampleVosk(at, build, build + "/rates/", sample + "/profile/");
  }

  // The program run on an installation: its output and status; its error output kept for Err().
  Result Run(const std::string& program, const std::string& arguments, const std::string& at = "") {
    const std::string where = at.empty() ? path_ : at;
    const std::string command = "cd " + where + " && PLENORA_WINDIR=" + where + "/windows timeout 120 " + program +
                                " " + arguments + " 2>" + path_ + "/err.txt";
    FILE* pipe = ::popen(command.c_str(), "r");
    Result r{-1, ""};
    if (!pipe) return r;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.out.append(buffer, n);
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  Result Fake(const std::string& arguments) { return Run(PLN_PROPCTL_FAKE, arguments); }
  std::string Err() const {
    std::ifstream in(path_ + "/err.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Script(const std::string& name, const std::string& text) {
    std::ofstream(path_ + "/" + name) << text;
    return path_ + "/" + name;
  }

  pln::test::TempFolder folder_{"plnpropctl"};
  std::string path_;
};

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
      {"-e 'say a'", 2, "no family: --family fake|ul or a first script line"},
      {"--family life -e 'say a'", 2, "no family life (fake|ul)"},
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

}  // namespace
