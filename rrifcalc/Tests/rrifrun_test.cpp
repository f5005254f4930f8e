// The runner: command line, exit statuses and the byte-for-byte round trip of a plan.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "RRIFFixture.h"
#include "RRIFPlanXML.h"

namespace {

// Runs the real program as a child process in a temporary folder. SetUp must come before Run,
// since the program finds its rates through the ini file written there.
class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(t.file("windows"));
    // The rates path ends in a backslash and the lines in CR LF, and the runner has to cope with
    // both.
    std::ofstream(t.file("windows/vosk.ini")) << "[V34.00]\r\nRATES=" << SampleRates() << "\\\r\n";
    // The child process inherits this variable. The 1 overwrites the value left by an earlier
    // test, whose folder was a different one.
    setenv("PLENORA_WINDIR", t.file("windows").c_str(), 1);
  }
  // The arguments go through the shell unquoted, so paths must not hold spaces or shell
  // characters. Both output streams go to files that the tests can read. The result is the exit
  // status, or -1 when the program didn't end by itself, for example after a signal.
  int Run(const std::string& args) {
    std::string command = std::string(PLN_RRIFRUN) + " " + args + " >" + t.file("stdout") + " 2>" + t.file("stderr");
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Plan(const NRRIF::CRRIF& plan, const std::string& name = "plan.xml") {
    std::string path = t.file(name);
    EXPECT_TRUE(plan.ExportXML(path));
    return path;
  }
  TempFolder t;
};

}  // namespace

// The names hold markup characters and an accent, and one fund is worth 50 cents, so faulty
// escaping or rounding would change the second file.
TEST_F(Runner, RoundTripsAPlanByteForByte) {
  NRRIF::CRRIF plan = MakePlan();
  plan.ownerName = "Tremblay & Fils <Ltée>";
  plan.funds[0].name = "<GIC> & more";
  plan.funds.push_back(MakeFund(2, 0.5, CJulian29(2027, 2, 28), 0.01, 0.01, 0, true));
  std::string path = Plan(plan);
  ASSERT_EQ(Run("-x " + t.file("again.xml") + " " + path + " " + t.file("out.csv")), 0) << ReadText(t.file("stderr"));
  EXPECT_EQ(ReadText(t.file("again.xml")), ReadText(path));
  NRRIF::CRRIF back;
  std::string error;
  ASSERT_TRUE(ReadPlanXML(ReadText(path), back, error)) << error;
  EXPECT_EQ(back.ownerName, plan.ownerName);
  EXPECT_EQ(back.funds[0].name, plan.funds[0].name);
  Crrifcalc engine(plan, SampleRates());
  engine.Calc(0);
  // The CSV is compared with that of an engine run on the plan in memory, which shows that nothing
  // affecting the result was lost on the way through the XML.
  EXPECT_EQ(ReadText(t.file("out.csv")), engine.CSVText());
  EXPECT_NE(ReadText(t.file("stdout")).find("Tremblay & Fils <Ltée>: "), std::string::npos);
}

// The value after -s starts with a minus sign and must be read as the shift, not as another
// option.
TEST_F(Runner, RunsWithAShift) {
  NRRIF::CRRIF plan = MakePlan();
  std::string path = Plan(plan);
  ASSERT_EQ(Run("-s -0.01 " + path + " " + t.file("out.csv")), 0);
  Crrifcalc engine(plan, SampleRates());
  engine.Calc(-0.01);
  EXPECT_EQ(ReadText(t.file("out.csv")), engine.CSVText());
}

// Status 1 stands for a plan that can't be read: a bad value, a missing field or a missing file.
// The message on stderr names the field, and no CSV is made.
TEST_F(Runner, APlanItCannotReadNamesTheField) {
  NRRIF::CRRIF plan = MakePlan();
  std::string text = plan.XMLText();
  text.replace(text.find("<frequency>3<"), 13, "<frequency>x<");
  std::ofstream(t.file("bad.xml")) << text;
  EXPECT_EQ(Run(t.file("bad.xml") + " " + t.file("out.csv")), 1);
  EXPECT_NE(ReadText(t.file("stderr")).find("field frequency is not a whole number"), std::string::npos);
  text = plan.XMLText();
  text.erase(text.find("      <termDays>"), std::string("      <termDays>0</termDays>\n").size());
  std::ofstream(t.file("bad.xml"), std::ios::trunc) << text;
  EXPECT_EQ(Run(t.file("bad.xml") + " " + t.file("out.csv")), 1);
  EXPECT_NE(ReadText(t.file("stderr")).find("field termDays of fund 1 is missing"), std::string::npos);
  EXPECT_EQ(Run(t.file("none.xml") + " " + t.file("out.csv")), 1);
  EXPECT_FALSE(std::filesystem::exists(t.file("out.csv")));
}

// An engine fault has its own status, 4, and its text goes to stdout. The CSV must not exist, not
// even as an empty file.
TEST_F(Runner, AnEngineFailureWritesNoCSV) {
  NRRIF::CRRIF plan = MakePlan();
  plan.legislation = NRRIF::ELeg_YT;
  std::string path = Plan(plan);
  EXPECT_EQ(Run(path + " " + t.file("out.csv")), 4);
  EXPECT_EQ(ReadText(t.file("stdout")), "exception CRRIFData::GetPlanInfo() failed\n");
  EXPECT_FALSE(std::filesystem::exists(t.file("out.csv")));
}

// Status 2 is for wrong usage. In "-s plan out.csv" the plan's path is taken as the shift and
// isn't a number; "1x" is refused for its trailing letter; the last case has one argument too
// many.
TEST_F(Runner, BadCommandLines) {
  std::string path = Plan(MakePlan());
  for (std::string args : {std::string(""), path, "-s " + path + " out.csv", "-s 1x " + path + " o.csv",
                           "-q " + path + " o.csv", path + " a.csv b.csv"})
    EXPECT_EQ(Run(args), 2) << args;
}

TEST_F(Runner, AnOutputItCannotWrite) {
  std::string path = Plan(MakePlan());
  // The folder "no" doesn't exist, so neither the CSV here nor the XML copy below can be created;
  // both give status 3.
  EXPECT_EQ(Run(path + " " + t.file("no/out.csv")), 3);
  EXPECT_EQ(Run("-x " + t.file("no/plan.xml") + " " + path + " " + t.file("out.csv")), 3);
}

TEST(PlanXML, RefusesWhatIsNotAPlan) {
  std::string error;
  NRRIF::CRRIF plan;
  // A marker: reading fails in each case below, and the plan passed in must still hold this name
  // at the end.
  plan.ownerName = "kept";
  EXPECT_FALSE(ReadPlanXML("<Vuvedezavidu><RRIF>", plan, error));
  EXPECT_EQ(error.rfind("not an XML file", 0), 0u);
  EXPECT_FALSE(ReadPlanXML("<Other/>", plan, error));
  EXPECT_EQ(error, "field Vuvedezavidu is missing");
  std::string text = MakePlan().XMLText();
  struct Case {
    const char* from;
    const char* to;
    const char* error;
  } cases[] = {
      {"<ownerDOB>1955/06/15<", "<ownerDOB>1955/02/30<", "field ownerDOB is not a date"},
      {"<useSpouseAge>false<", "<useSpouseAge>FALSE<", "field useSpouseAge is not true or false"},
      {"<cansimRate>0.000000<", "<cansimRate>nan<", "field cansimRate is not a number"},
      {"<product>1<", "<product>99999999999<", "field product is not a whole number"},
      {"<initialRate>0.040000<", "<initialRate> 0.04<", "field initialRate of fund 1 is not a number"},
  };
  // Each case replaces one value in a valid text, so the error can come from that value alone. The
  // cases cover a day that February doesn't have, wrong case, "nan", a number too large for an int
  // and a leading space.
  for (const Case& c : cases) {
    std::string bad = text;
    bad.replace(bad.find(c.from), std::strlen(c.from), c.to);
    EXPECT_FALSE(ReadPlanXML(bad, plan, error)) << c.to;
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(plan.ownerName, "kept");  // nothing half read
}

// These names are easily changed by an XML reader: blanks alone may be trimmed, a raw carriage
// return is turned into a line feed under XML's line-end rule, and the byte e9 isn't valid UTF-8
// here. An empty name must come back empty too.
TEST(PlanXML, NamesComeBackAsTheyWere) {
  for (std::string name : {std::string("   "), std::string("a\rb\r\nc"), std::string("Caf\xe9 & <co>"), std::string()}) {
    NRRIF::CRRIF plan = MakePlan();
    plan.ownerName = name;
    plan.funds[0].name = name;
    NRRIF::CRRIF back;
    std::string error;
    ASSERT_TRUE(ReadPlanXML(plan.XMLText(), back, error)) << error;
    EXPECT_EQ(back.ownerName, name);
    EXPECT_EQ(back.funds[0].name, name);
    EXPECT_EQ(back.XMLText(), plan.XMLText());
  }
}
