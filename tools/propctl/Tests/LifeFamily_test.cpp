#include <algorithm>
#include <regex>

#include "PropctlFixture.h"

namespace {

using propctltest::Propctl;
using propctltest::Result;

class LifeFamily : public Propctl {
 protected:
  Result Life(const std::string& arguments) { return Run(PLN_PROPCTL, "--family life " + arguments); }
  static std::string SampleScript(const std::string& name) { return std::string(PLN_SAMPLE_SOURCE) + "/src/" + name; }
};

// What a new proposal prints, in the session's language.
const char kKeys[] =
    "print 18707 1197 16250 16252 1273 1270 17106 16007 16006 52537 52536 17117 52539 16026 18613 18611 "
    "count.participants";

TEST_F(LifeFamily, ANewProposalIsMadeSavedAndReopenedTheSameInBothLanguages) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    const std::string lang = " --language " + std::to_string(language);
    const Result made = Life("new --type 17" + lang + " -e '" + kKeys + "' -e 'save Whole life " +
                             std::to_string(language) + "'");
    ASSERT_EQ(made.status, 0) << Err();
    const std::smatch id = [&] {
      std::smatch m;
      std::regex_search(made.out, m, std::regex("saved=([0-9]+)"));
      return m;
    }();
    ASSERT_FALSE(id.empty()) << made.out;
    const Result opened = Life("open " + id[1].str() + lang + " -e '" + kKeys + "'");
    ASSERT_EQ(opened.status, 0) << Err();
    EXPECT_EQ(made.out.substr(0, made.out.find("saved=")), opened.out);
    EXPECT_NE(opened.out.find(language ? "16006=Eventuel 1\n" : "16006=Client 1\n"), std::string::npos)
        << opened.out;
    EXPECT_NE(opened.out.find("16250=125"), std::string::npos);
  }
}

TEST_F(LifeFamily, EverySampleScriptRunsAndCalculates) {
  const struct {
    const char* script;
    int type;
  } table[] = {{"LFTERM.lfp", 7}, {"LFKRV.lfp", 6}, {"LFLEVEL65.lfp", 14}, {"LFCI.lfp", 16}, {"LFWL.lfp", 17}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.script);
    const Result r = Run(PLN_PROPCTL, "new --type " + std::to_string(row.type) + " " + SampleScript(row.script) +
                                          " -e calculate -e 'save " + row.script + "'");
    EXPECT_EQ(r.status, 0) << Err();
    EXPECT_NE(r.out.find("calculated=1"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("engine-error="), std::string::npos) << r.out;
  }
  const std::string list = Life("list").out;
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 5) << list;
}

TEST_F(LifeFamily, ABadLineStopsTheRunAndNothingIsSaved) {
  const std::string script = Script("bad.lfp", "family life\n[participant 1]\n16001 = 1\n[nothing here]\nsave x\n");
  const Result r = Life("new --type 7 " + script);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(Err().find(script + ":4:"), std::string::npos) << Err();
  EXPECT_EQ(Life("list").out, "");
}

TEST_F(LifeFamily, SectionsCallsAndPrintKeys) {
  const Result r = Life(
      "new --type 16 -e '[participant 1]' -e '16001 = 1' -e '16010 = 1990-01-01' -e '[rating 1 124]' "
      "-e '16145 = 1' -e '16152 = 3' -e '[child 1]' -e '50623 = 2020-01-01' -e '[participant 2]' -e '16002 = 1' "
      "-e 'print count.participants count.ratings.1 count.children.1 rating.1.124.16152 child.1.1.50623 "
      "participant.2.16002 participant.1.16113' -e 'call IsPersonAnOwner p2' -e 'call CountRiders 5 p1' "
      "-e 'call adaptor.AbbreviateName Jo Tremblay' -e 'call NoSuchThing'");
  EXPECT_EQ(r.status, 1);
  for (const char* line : {"count.participants=2\n", "count.ratings.1=1\n", "count.children.1=1\n",
                           "rating.1.124.16152=3\n", "child.1.1.50623=2020-01-01\n", "participant.2.16002=1\n",
                           "participant.1.16113=100000\n", "IsPersonAnOwner p2=1\n", "CountRiders 5 p1=1\n",
                           "adaptor.AbbreviateName Jo Tremblay=Jo Tremblay\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
  EXPECT_NE(Err().find("no operation NoSuchThing"), std::string::npos) << Err();
}

}  // namespace
