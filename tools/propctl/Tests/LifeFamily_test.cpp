#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

#include "PropctlFixture.h"

namespace {

using propctltest::Propctl;
using propctltest::Result;

class LifeFamily : public Propctl {
 protected:
  // A fixed day: the participants' ages the lines give by birth date do not move with the clock; no display
  // (the PDF printer builds its pages on one).
  Result Life(const std::string& arguments) {
    return Run(std::string("env QT_QPA_PLATFORM=offscreen PLENORA_TODAY=2026-03-15 ") + PLN_PROPCTL,
               "--family life " + arguments);
  }
  // A program run without a display.
  static std::string Offscreen(const char* program) { return std::string("env QT_QPA_PLATFORM=offscreen ") + program; }
  static std::string SampleScript(const std::string& name) { return std::string(PLN_SAMPLE_SOURCE) + "/src/" + name; }
  // The text of the life ziruruvition (report 146) of a sample script made as product line TYPE and calculated in
  // LANGUAGE; empty when it is not printed.
  std::string Ziruruvition(const std::string& script, int type, int language) {
    return ZiruruvitionOf(SampleScript(script), type, language);
  }
  std::string ZiruruvitionOf(const std::string& file, int type, int language) {
    const std::string pdf = path_ + "/z.pdf";
    std::filesystem::remove(pdf);
    const Result r = Life("new --type " + std::to_string(type) + " --language " + std::to_string(language) + " " +
                          file + " -e calculate -e 'pdf 146 " + pdf + "'");
    return r.status == 0 ? Run("pdftotext", "-layout " + pdf + " -").out : std::string();
  }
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

// Each sample proposal names its own product, line and plan, so it calculates however it is made, and every rate
// table its calculation reads is in the sample's rate files.
TEST_F(LifeFamily, EverySampleNamesItsProductAndReadsOnlyTablesTheRatesHold) {
  const struct {
    const char* script;
    int type, plan;
  } table[] = {{"LFTERM.lfp", 7, 109}, {"LFKRV.lfp", 6, 125}, {"LFLEVEL65.lfp", 14, 110}, {"LFCI.lfp", 16, 124},
               {"LFWL.lfp", 17, 125}, {"LFDEMO.lfp", 7, 109}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.script);
    const Result r = Life("new " + SampleScript(row.script) + " -e calculate -e 'print 1197 18707 16250'");
    EXPECT_EQ(r.status, 0) << Err();
    EXPECT_NE(r.out.find("calculated=1"), std::string::npos) << r.out;
    const std::string type = std::to_string(row.type);
    EXPECT_NE(r.out.find("1197=" + type + "\n18707=" + type + "\n16250=" + std::to_string(row.plan) + "\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(Err().find("FILE ERROR"), std::string::npos) << Err();
  }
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

// A new proposal of each product line, its express page's lives carried into the comprehensive form, calculates with
// no input error and fills its result set.
TEST_F(LifeFamily, EachProductLineAfterExpressToAdvancedCalculates) {
  // Each line's default report, the life ziruruvition over the results.
  const struct {
    int type, report;
  } table[] = {{6, 123}, {7, 146}, {14, 253}, {16, 312}, {17, 336}};
  for (const auto& [type, report] : table) {
    SCOPED_TRACE(type);
    const Result r = Life("new --type " + std::to_string(type) +
                          " -e 'call ExpressToAdvanced' -e calculate -e 'print count.participants participant.1.16001'"
                          " -e 'pdf " + std::to_string(report) + " " + path_ + "/z.pdf'");
    EXPECT_EQ(r.status, 0) << Err();
    EXPECT_NE(r.out.find("calculated=1"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("engine-error="), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("participant.1.16001=1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("pdf="), std::string::npos) << r.out;
  }
}

// A proposal whose lives were entered by age prints their ages and no birth date (the one the system derived
// for the engine); one entered by date of birth prints the date, in both languages.
TEST_F(LifeFamily, AnAgeOnlyProposalPrintsTheAgeAndNoBirthDate) {
  const struct {
    int entry;
    const char* language;
    const char* birthLine;
    bool printed;
  } cases[] = {{2, "0", "Date of birth", false}, {2, "1", "Date de naissance", false},
               {1, "0", "Date of birth", true}, {1, "1", "Date de naissance", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.entry) + " " + c.language);
    const std::string pdf = path_ + "/entry.pdf";
    const Result r = Life(std::string("new --type 7 --language ") + c.language + " -e '18599 = " +
                          std::to_string(c.entry) + "' -e 'call ExpressToAdvanced' -e calculate -e 'pdf 146 " + pdf + "'");
    ASSERT_EQ(r.status, 0) << Err();
    ASSERT_NE(r.out.find("pdf="), std::string::npos) << r.out;
    const std::string text = Run("pdftotext", "-layout " + pdf + " -").out;
    EXPECT_EQ(text.find(c.birthLine) != std::string::npos, c.printed) << text;
    EXPECT_NE(text.find(" 30\n"), std::string::npos) << text;  // the age at issue
  }
}

// The express, rated-age and duration operations by call, their effect read back.
TEST_F(LifeFamily, TheExpressRatedAgeAndDurationCalls) {
  const Result r = Life(
      "new --type 7 -e '6030 = 2' -e '17133 = 45' -e '17117 = 1981-01-01' -e '52538 = 16' -e '52539 = 2010-01-01' "
      "-e 'call ExpressToAdvanced' "
      "-e 'print count.participants participant.1.16001 participant.2.16003' "
      "-e '16250 = 106' -e '[rating 1 101]' -e '6100 = 1' -e '6101 = 8' -e 'call UpdateRatedAgeAdjBaseInsured' "
      "-e 'print rating.1.101.16145' -e 'call GetRatedAgeAdjustment 50 9 1 5' "
      "-e '[participant 1]' -e '50786 = 1' -e 'call UpdateCIDurations' -e 'print participant.1.50789' "
      "-e 'call DeletePercentExtraRating' -e 'print count.ratings.1'");
  ASSERT_EQ(r.status, 0) << Err();
  for (const char* line : {"count.participants=2\n", "participant.1.16001=1\n", "participant.2.16003=1\n",
                           "ExpressToAdvanced=1\n", "rating.1.101.16145=1\n", "GetRatedAgeAdjustment 50 9 1 5=0\n",
                           "participant.1.50789=20\n", "count.ratings.1=0\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
}

// Each sample import file becomes a proposal; its keys print in both languages.
TEST_F(LifeFamily, ImportDiduOfEachSampleFile) {
  const struct {
    const char *file, *expected;
  } table[] = {
      {"LFIMPORTTERM.SRF", "16250=109\n18707=7\ncount.participants=2\nparticipant.2.16106=1\nparticipant.1.16009=Arthur\n"},
      {"LFIMPORTKRV.SRF", "16250=105\n18707=6\ncount.participants=2\nparticipant.2.16106=0\nparticipant.1.16009=Carl\n"},
      {"LFIMPORTGUARDONA.SRF", "16250=111\n18707=16\ncount.participants=3\nparticipant.2.16106=0\nparticipant.1.16009=Erin\n"},
      {"LFIMPORTWHOLE.SRF", "16250=127\n18707=17\ncount.participants=2\nparticipant.2.16106=0\nparticipant.1.16009=Hugo\n"},
  };
  for (const auto& row : table)
    for (int language : {0, 1}) {
      SCOPED_TRACE(testing::Message() << row.file << " " << language);
      const Result r = Life("import-didu " + std::string(PLN_SAMPLE_BUILD) + "/data/" + row.file + " --language " +
                            std::to_string(language) +
                            " -e 'print 16250 18707 count.participants participant.2.16106 participant.1.16009'");
      EXPECT_EQ(r.status, 0) << Err();
      EXPECT_EQ(r.out, row.expected);
    }
}

TEST_F(LifeFamily, ARefusedImportSaysWhyWithStatus1) {
  const std::string copy = Script("plain.srf", "BEGIN VUDOZARE\nEND VUDOZARE\n");
  const Result r = Life("import-didu " + copy + " -e 'print 16250'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(Err().find("announces no life product"), std::string::npos) << Err();
  const Result bad = Life("import-didu " + Script("bad_term.srf", "BEGIN VUDOZARE\nEngineProduct = 13\nEND VUDOZARE\n"));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(Err().find("not imported"), std::string::npos) << Err();
  // A proposal exchange file that does not read.
  const Result exchange = Life("import " + Script("bad.xml", "<nothing/>") + " -e 'print 16250'");
  EXPECT_EQ(exchange.status, 1);
  EXPECT_EQ(exchange.out, "");
  EXPECT_NE(Err().find("bad.xml: not imported"), std::string::npos) << Err();
}

// The validator's questions on the selected participant, and the document's rule operations.
TEST_F(LifeFamily, AvailableTypecodeAndRuleCalls) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    const Result r = Life(
        "new --type 7 --language " + std::to_string(language) +
        " -e '16250 = 108' -e '[participant 1]' -e '16001 = 1' -e '16024 = 1' -e '16010 = 1960-01-01' "
        "-e '16105 = 1' -e '16102 = 1' -e '[participant 2]' -e '16003 = 1' -e '16024 = 1' -e '16010 = 1990-01-01' "
        "-e 'select 1' -e 'available 16102 16106 16113 6102' -e 'typecode 6033 9 10' -e 'typecode 16250 108 109 110' "
        "-e 'call AnyInvalidRidersBenefit' -e 'call DeleteInvalidRidersBenefit' -e 'print 16105' "
        "-e 'select 2' -e 'available 16106' -e 'call IsColAvailable 18003' -e 'call IsReportAvailable 400' "
        "-e 'call SetColumnbool 18026' -e 'print 18557 18720' -e 'call NoRiders'");
    EXPECT_EQ(r.status, 0) << Err();
    EXPECT_EQ(r.out,
              "available.16102=1\navailable.16106=0\navailable.16113=1\navailable.6102=2\n"
              "typecode.6033.9=1\ntypecode.6033.10=0\n"
              "typecode.16250.108=0\ntypecode.16250.109=1\ntypecode.16250.110=0\n"
              "AnyInvalidRidersBenefit=1 0,9\nDeleteInvalidRidersBenefit=0\n16105=0\n"
              "available.16106=0\nIsColAvailable 18003=1\nIsReportAvailable 400=1\nSetColumnbool 18026=1\n"
              "18557=1\n18720=1\nNoRiders=1\n");
  }
}

// Each sample proposal passes; crafted failing ones list exactly their failing fields with the messages of the
// run's language, and the run's status is 4.
TEST_F(LifeFamily, ValidateSampleAndFailingProposals) {
  const struct {
    const char* script;
    int type;
  } samples[] = {{"LFTERM.lfp", 7}, {"LFKRV.lfp", 6}, {"LFLEVEL65.lfp", 14}, {"LFCI.lfp", 16}, {"LFWL.lfp", 17}};
  for (const auto& row : samples) {
    SCOPED_TRACE(row.script);
    const Result r = Life("new --type " + std::to_string(row.type) + " " + SampleScript(row.script) + " -e validate");
    EXPECT_EQ(r.status, 0) << Err() << r.out;
    EXPECT_EQ(r.out, "");
  }
  const std::string failing =
      "-e '[participant 2]' -e '16003 = 1' -e '16024 = 1' -e '16008 = \"\"' -e '16009 = \"Eve\"' "
      "-e '16010 = 1930-01-01' -e 'validate'";
  const struct {
    int language;
    std::string expected;
  } runs[] = {
      {0, "participant.2.valid.16010=-4\nparticipant.2.message.16010=Participant Age must be between 0 and 80 "
          "inclusive. Please review.\nparticipant.2.valid.16008=-5\nparticipant.2.message.16008=Participant Last "
          "Name cannot be blank. Please review.\n"},
      {1, "participant.2.valid.16010=-4\nparticipant.2.message.16010=L'\xe2ge du participant doit \xeatre entre 0 "
          "et 80 inclusivement. Veuillez v\xe9rifier.\nparticipant.2.valid.16008=-5\nparticipant.2.message.16008=Le "
          "nom du participant ne peut \xeatre vide. Veuillez v\xe9rifier.\n"},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.language);
    const Result r = Life("new --type 7 --language " + std::to_string(run.language) + " " +
                          SampleScript("LFTERM.lfp") + " " + failing);
    EXPECT_EQ(r.status, 4) << Err();
    EXPECT_EQ(r.out, run.expected);
  }
  const Result named = Life("new --type 7 " + SampleScript("LFTERM.lfp") + " -e 'validate 17102 1263'");
  EXPECT_EQ(named.status, 0) << Err();
  EXPECT_EQ(named.out, "valid.17102=0\nvalid.1263=0\n");
}

}  // namespace

namespace {

// A sum as the ziruruvition prints it: thousands separated by commas, two decimals.
std::string Dollars(double x) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.2f", x);
  std::string whole = digits, cents = whole.substr(whole.size() - 3);
  whole.resize(whole.size() - 3);
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<size_t>(i), ",");
  return whole + cents;
}

// The first values of the line "SC:POS:KW v1 v2 ..." of calcrun's output.
std::vector<double> Values(const std::string& out, const std::string& key, size_t count) {
  std::vector<double> v;
  const size_t at = out.find(key + " ");
  if (at == std::string::npos) return v;
  std::istringstream line(out.substr(at + key.size(), out.find('\n', at) - at - key.size()));
  double x = 0;
  while (v.size() < count && line >> x) v.push_back(x);
  return v;
}

// Whether every year's premium and death benefit stands on its own line of the table, in year order.
bool ShowsTheYears(const std::string& text, const std::vector<double>& premiums, const std::vector<double>& deaths) {
  size_t from = 0;
  for (size_t y = 0; y < premiums.size(); ++y) {
    const std::regex row("\n *" + std::to_string(y + 1) + " +[0-9]+ +" + std::regex_replace(Dollars(premiums[y]), std::regex("[.]"), "\\.") +
                         " +\\S+ +" + std::regex_replace(Dollars(deaths[y]), std::regex("[.]"), "\\.") + " *\n");
    std::smatch m;
    const std::string rest = text.substr(from);
    if (!std::regex_search(rest, m, row)) return false;
    from += static_cast<size_t>(m.position(0)) + 1;
  }
  return true;
}

}  // namespace

// The demo's proposal: its ziruruvition, by propctl over the calculated proposal and by rptool over the input
// the adaptor wrote, shows the year values that lifecalc gives for that input; a doctored input does not.
TEST_F(LifeFamily, TheZiruruvitionShowsTheEnginesYearValues) {
  const std::string pdf = path_ + "/LFDEMO.pdf";
  const Result made = Run(Offscreen(PLN_PROPCTL), "new --type 7 " + SampleScript("LFDEMO.lfp") + " -e calculate -e 'pdf 146 " +
                                           pdf + "'");
  ASSERT_EQ(made.status, 0) << Err();
  ASSERT_NE(made.out.find("calculated=1"), std::string::npos) << made.out;
  ASSERT_NE(made.out.find("pdf="), std::string::npos) << made.out;
  const std::string input = path_ + "/data/LIFE.SRF";
  ASSERT_TRUE(std::filesystem::exists(input));
  const auto engineYears = [&](const std::string& srf) {
    const Result calc = Run(PLN_CALCRUN, "lifecalc -p 9 -k 5:1:234 -k 5:1:209 " + srf + " " + path_ + "/out.SRX");
    EXPECT_EQ(calc.status, 0) << calc.out;
    return std::make_pair(Values(calc.out, "5:1:234", 10), Values(calc.out, "5:1:209", 10));
  };
  const auto [premiums, deaths] = engineYears(input);
  ASSERT_EQ(premiums.size(), 10u);
  EXPECT_GT(premiums[0], 0.0);
  EXPECT_DOUBLE_EQ(deaths[0], 450000.0);
  const auto text = [&](const std::string& file) { return Run("pdftotext", "-layout " + file + " -").out; };
  const std::string byPropctl = text(pdf);
  EXPECT_NE(byPropctl.find("Sophie Gagnon"), std::string::npos) << byPropctl;
  EXPECT_NE(byPropctl.find("Term 10"), std::string::npos);
  EXPECT_TRUE(ShowsTheYears(byPropctl, premiums, deaths)) << byPropctl;
  // rptool over the same input, as the demo writes it.
  const std::string byRptool = path_ + "/rptool.pdf";
  const auto rptool = [&](const std::string& srf) {
    return Run(Offscreen(PLN_RPTOOL), "pdf --run " + std::string(PLN_SAMPLE_BUILD) + "/run --engine lifecalc --case " + srf +
                               " REP146.RPT " + byRptool);
  };
  ASSERT_EQ(rptool(input).status, 0) << Err();
  EXPECT_TRUE(ShowsTheYears(text(byRptool), premiums, deaths)) << text(byRptool);
  // A doctored input (another face amount) gives other values: the check fails on them.
  std::ifstream in(input);
  std::string srf((std::istreambuf_iterator<char>(in)), {});
  const std::regex face("300000(\\.0+)?");
  ASSERT_TRUE(std::regex_search(srf, face));
  std::ofstream(path_ + "/doctored.SRF") << std::regex_replace(srf, face, "200000");
  ASSERT_EQ(rptool(path_ + "/doctored.SRF").status, 0) << Err();
  EXPECT_FALSE(ShowsTheYears(text(byRptool), premiums, deaths));
}

// The life ziruruvition names the insured's class, the premium mode and whether the proposal is rated, in each
// language, and its table ends with the last year of cover that has a premium, saying so.
TEST_F(LifeFamily, TheZiruruvitionPrintsClassModeRatingAndWhereTheCoverEnds) {
  const struct {
    const char* script;
    int type, language;
    std::vector<std::string> shown;
  } cases[] = {
      {"LFTERM.lfp", 7, 0, {"Term 10", "Preferred non-smoker", "Annual", "Standard (not rated)",
                            "The coverage runs to the end of policy year 38, at age 84."}},
      {"LFTERM.lfp", 7, 1, {"Temporaire 10", "Non-fumeur privil\xC3\xA9gi\xC3\xA9", "Annuelle",
                            "Standard (sans surprime)", "La couverture se poursuit jusqu'\xC3\xA0 la fin de l'ann\xC3\xA9" "e de police 38"}},
      {"LFKRV.lfp", 6, 0, {"Whole life 1", "Rated: the premiums include the insured's extra ratings"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " " + std::to_string(c.language));
    const std::string text = Ziruruvition(c.script, c.type, c.language);
    ASSERT_FALSE(text.empty()) << Err();
    for (const std::string& s : c.shown) EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    // No row of the table shows a year of cover without its premium.
    EXPECT_FALSE(std::regex_search(text, std::regex("\n *[0-9]+ +[0-9]+ +0[.,]00 "))) << text;
  }
}

// The life ziruruvition lists each rider and benefit the calculation held, by name with its amount, on the lines
// under the base coverage's face amount, in each language; a proposal without one lists none.
TEST_F(LifeFamily, TheZiruruvitionNamesEachRiderWithItsAmountUnderTheBaseCoverage) {
  const struct {
    const char* script;
    int type, language;
    std::vector<std::string> lines;  // the cover lines from the face amount on, in order
  } cases[] = {
      {"LFTERM.lfp", 7, 0, {"Face amount 250,000.00", "Accidental death 100,000.00", "10 Year R & C Term 100,000.00",
                            "First year's premium"}},
      {"LFTERM.lfp", 7, 1, {"Capital assur\xC3\xA9 250 000,00", "D\xC3\xA9" "c\xC3\xA8s accidentel 100 000,00",
                            "Temporaire 10 ans R et T 100 000,00", "Prime de la premi\xC3\xA8re ann\xC3\xA9" "e"}},
      {"LFDEMO.lfp", 7, 0, {"Face amount 300,000.00", "20 Year R & C Term 150,000.00", "First year's premium"}},
      {"LFLEVEL65.lfp", 14, 1, {"Capital assur\xC3\xA9 200 000,00", "Exon\xC3\xA9ration des primes Inclus",
                                "Prime de la premi\xC3\xA8re ann\xC3\xA9" "e"}},
      {"LFCI.lfp", 16, 0, {"Face amount 100,000.00", "CI 10 50,000.00", "First year's premium"}},
      {"LFKRV.lfp", 6, 0, {"Face amount 100,000.00", "First year's premium"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " " + std::to_string(c.language));
    const std::string printed = Ziruruvition(c.script, c.type, c.language);
    ASSERT_FALSE(printed.empty()) << Err();
    // The lines, their runs of spaces made one.
    const std::string text = std::regex_replace(printed, std::regex("[ \t]+"), " ");
    std::string expected;
    for (const std::string& line : c.lines) expected += "\n *" + std::regex_replace(line, std::regex("[.&()]"), "\\$&") + "[^\n]*";
    EXPECT_TRUE(std::regex_search(text, std::regex(expected.substr(0, expected.size() - 5)))) << text;
  }
}

// The policy years of the table's rows, in the order printed (the summary years' rows after the table's).
std::vector<int> TableYears(const std::string& text) {
  std::vector<int> years;
  const std::regex row("\n *([0-9]+) +[0-9]+ +[0-9][0-9,. ]*[0-9] +[0-9][0-9,. ]*[0-9] +[0-9][0-9,. ]*[0-9] *(?=\n)");
  for (std::sregex_iterator i(text.begin(), text.end(), row), end; i != end; ++i) years.push_back(std::stoi((*i)[1]));
  return years;
}

// The ziruruvition lists the years the reports tab asks for: its duration (100 to the end of the cover), every
// year or every fifth or tenth with the last year of the duration, then the summary years of the cover; it
// says where the table stops and where the cover ends.
TEST_F(LifeFamily, TheZiruruvitionListsTheYearsOfItsDurationPrintChoiceAndSummaryYears) {
  std::ifstream in(SampleScript("LFTERM.lfp"));
  const std::string term((std::istreambuf_iterator<char>(in)), {});
  const auto upTo = [](int last, int step) {
    std::vector<int> v;
    for (int y = 1; y <= last; ++y)
      if (step == 1 || y == 1 || y % step == 0 || y == last) v.push_back(y);
    return v;
  };
  const auto with = [](std::vector<int> v, const std::vector<int>& more) {
    v.insert(v.end(), more.begin(), more.end());
    return v;
  };
  const struct {
    const char* choices;  // proposal lines after the sample's own (the installation's duration is 20)
    int language;
    std::vector<int> years;
    std::vector<std::string> shown;
  } cases[] = {
      {"", 0, upTo(20, 1), {"Years shown 1 to 20", "The table ends with policy year 20, the duration of the ziruruvition.",
                            "The coverage runs to the end of policy year 38, at age 84."}},
      {"1263 = 100\n", 0, upTo(38, 1), {"Years shown 1 to 38", "The coverage ends at the end of policy year 38, at age 84."}},
      {"1263 = 50\n", 0, upTo(38, 1), {"The coverage ends at the end of policy year 38"}},
      {"1263 = 32\n36111 = 5\n", 0, upTo(32, 5), {"Years shown 1 to 32, every 5 years"}},
      {"1263 = 30\n36111 = 10\n", 1, upTo(30, 10), {"Ann\xC3\xA9" "es montr\xC3\xA9" "es 1 \xC3\xA0 30, toutes les 10 ann\xC3\xA9" "es"}},
      {"1267 = 25\n1268 = 60\n1269 = 3\n", 0, with(upTo(20, 1), {25, 3}), {"Summary years"}},
      {"1263 = 100\n1267 = 38\n", 1, with(upTo(38, 1), {38}), {"Ann\xC3\xA9" "es sommaires"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choices);
    const std::string file = Script("choices" + std::to_string(++n) + ".lfp", term.substr(0, term.find("[participant")) +
                                                                                 c.choices + term.substr(term.find("[participant")));
    const std::string printed = ZiruruvitionOf(file, 7, c.language);
    ASSERT_FALSE(printed.empty()) << Err();
    EXPECT_EQ(TableYears(printed), c.years) << printed;
    const std::string text = std::regex_replace(printed, std::regex("[ \t]+"), " ");
    for (const std::string& s : c.shown) EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  }
}

// With several lives each rider line names the life it covers after its amount, in each language; a proposal of
// one life names none.
TEST_F(LifeFamily, WithSeveralLivesEachRiderLineNamesItsLife) {
  std::ifstream in(SampleScript("LFTERM.lfp"));
  const std::string term((std::istreambuf_iterator<char>(in)), {});
  const std::string two = Script("two.lfp", term + "[participant 2]\n16003 = 1\n16009 = \"Julie\"\n16008 = \"Tremblay\"\n"
                                                   "16010 = 1982-04-02\n16029 = 2\n16035 = 4\n16106 = 1\n16113 = 50000\n");
  const struct {
    std::string file;
    int language;
    std::vector<std::string> lines;
  } cases[] = {
      {two, 0, {"\nAccidental death 100,000.00 Marc Tremblay\n", "\n10 Year R & C Term 100,000.00 Marc Tremblay\n",
                "\n10 Year R & C Term 50,000.00 Julie Tremblay\n"}},
      {two, 1, {"\nD\xC3\xA9" "c\xC3\xA8s accidentel 100 000,00 Marc Tremblay\n",
                "\nTemporaire 10 ans R et T 50 000,00 Julie Tremblay\n"}},
      {SampleScript("LFTERM.lfp"), 0, {"\nAccidental death 100,000.00\n", "\n10 Year R & C Term 100,000.00\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + " " + std::to_string(c.language));
    const std::string printed = ZiruruvitionOf(c.file, 7, c.language);
    ASSERT_FALSE(printed.empty()) << Err();
    const std::string text = std::regex_replace(std::regex_replace(printed, std::regex("[ \t]+"), " "),
                                                std::regex(" \n"), "\n");
    for (const std::string& line : c.lines) EXPECT_NE(text.find(line), std::string::npos) << line << text;
    // Walking the lives prints nothing of its own (a stray result before the title).
    EXPECT_FALSE(std::regex_search(text, std::regex("(^|\n) *[0-9]+ (Life Insurance|Ziruruvition d)"))) << text;
  }
}
