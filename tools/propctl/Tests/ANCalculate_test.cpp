// The annuity calculation end to end through propctl: quotations of each kind calculated by anncalc through the
// annuity engine adaptor with their results read back, the single life against the engine run alone on the input
// the adaptor wrote, the debug dumps, the same proposal calculated again after another, the messages in French, and
// the ziruruvition's PDF.
#include <cstdlib>
#include <regex>

#include "PropctlFixture.h"

namespace {

using propctltest::Propctl;
using propctltest::Result;
namespace fs = std::filesystem;

const char* kAnnuitant =
    "[proposal]\n13116 = \"Paul\"\n13114 = \"Tremblay\"\n13120 = 1961-06-15\n13118 = 2\n13019 = 2026-04-16\n";
const char* kJoint = "13500 = 1\n13023 = 2\n13117 = \"Louise\"\n13115 = \"Tremblay\"\n13121 = 1963-02-01\n13119 = 1\n";
// A structured settlement of two sets of lives: the first with a single-life and a term-certain income and a lump
// sum, the second with one income; the premium is solved.
const char* kStructured =
    "[proposal]\n13120 = 1970-05-01\n13017 = 2\n13021 = 0\n"
    "[life 1]\n13116 = \"Ann\"\n13114 = \"Roy\"\n13118 = 1\n"
    "[income 1.1]\n13020 = 1500\n13021 = 0\n13019 = 2026-05-01\n13022 = 1\n13023 = 1\n13038 = 10\n"
    "[income 1.2]\n13020 = 750\n13021 = 0\n13019 = 2027-05-01\n13022 = 1\n13023 = 3\n13038 = 5\n"
    "[lumpsum 1.1]\n13049 = 20000\n13047 = 2030-06-01\n13290 = 2\n"
    "[life 2]\n13116 = \"Bob\"\n13114 = \"Lee\"\n13118 = 2\n"
    "[income 2.1]\n13020 = 300\n13021 = 0\n13019 = 2026-06-01\n13022 = 1\n13023 = 1\n[proposal]\n";

class ANCalculate : public Propctl {
 protected:
  Result An(const std::string& options, const std::string& script) {
    return Run(std::string("env PLENORA_TODAY=2026-03-16T10:20:30 PLENORA_CLOCK=standing QT_QPA_PLATFORM=offscreen ") +
                   PLN_PROPCTL,
               "--family annuity new " + options + " " + Script("calc.anq", script));
  }
  // KEY=VALUE of the output, empty when it has none.
  static std::string Value(const std::string& out, const std::string& key) {
    const size_t at = out.find("\n" + key + "=") != std::string::npos ? out.find("\n" + key + "=") + 1
                      : out.rfind(key + "=", 0) == 0                  ? 0
                                                                      : std::string::npos;
    if (at == std::string::npos) return std::string();
    const size_t from = at + key.size() + 1;
    return out.substr(from, out.find('\n', from) - from);
  }
  static double Number(const std::string& out, const std::string& key) { return std::atof(Value(out, key).c_str()); }
  // The file of that name anywhere in the installation, empty when there is none.
  std::string Find(const std::string& name) const {
    for (const auto& e : fs::recursive_directory_iterator(path_))
      if (e.path().filename() == name) return e.path().string();
    return std::string();
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// Each kind of quotation is calculated and its solved values read back; the joint life, priced on two lives,
// pays less than the single life of the same premium; the structured settlement solves its premium.
TEST_F(ANCalculate, EachKindOfQuotationIsCalculatedWithItsResults) {
  const std::string print = "calculate\nprint 13393 13394 13385 13386 13387 14851\n";
  const Result single = An("--type 9", std::string(kAnnuitant) + print);
  const Result joint = An("--type 9", std::string(kAnnuitant) + kJoint + print);
  const Result certain = An("--type 9", std::string(kAnnuitant) + "13023 = 3\n" + print);
  const Result structured = An("--type 11", std::string(kStructured) + print);
  for (const Result* r : {&single, &joint, &certain, &structured}) {
    ASSERT_EQ(r->status, 0) << Err();
    EXPECT_EQ(Value(r->out, "calculated"), "1") << r->out;
    EXPECT_EQ(r->out.find("engine-error="), std::string::npos) << r->out;
    EXPECT_GT(Number(r->out, "13393"), 0.0) << r->out;
  }
  // The producer's two guarantee columns, 10 and 15 years: the longer guarantee pays less.
  for (const Result* r : {&single, &joint, &certain}) {
    EXPECT_EQ(Value(r->out, "13385"), "10");
    EXPECT_EQ(Value(r->out, "13387"), "15");
    EXPECT_GT(Number(r->out, "13393"), Number(r->out, "13394")) << r->out;
    EXPECT_GT(Number(r->out, "14851"), 0.0);
  }
  EXPECT_LT(Number(joint.out, "13393"), Number(single.out, "13393"));
  // A term certain of 10 years pays back at least the premium over its term.
  EXPECT_GE(Number(certain.out, "13393") * 120.0, 100000.0);
}

// The single life's solved income is the engine's own answer on the input the adaptor wrote (the head office's
// debug dump ANNUITY1.SRF), run alone by calcrun.
TEST_F(ANCalculate, TheSolvedIncomeIsTheEnginesOnTheWrittenInput) {
  const Result r = An("--type 9 --head-office", std::string(kAnnuitant) + "1017 = 1\ncalculate\nprint 13393\n");
  ASSERT_EQ(r.status, 0) << Err();
  const std::string input = Find("ANNUITY1.SRF");
  ASSERT_FALSE(input.empty());
  EXPECT_FALSE(Find("ANNUITY1.SRX").empty());
  const Result engine = Run(PLN_CALCRUN, "anncalc " + input + " " + path_ + "/alone.SRX");
  ASSERT_EQ(engine.status, 0) << Err();
  const std::string alone = Read(path_ + "/alone.SRX");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(alone, m, std::regex("SolvedAmount1 = ([-0-9.]+)"))) << alone.substr(0, 400);
  EXPECT_NEAR(std::atof(m[1].str().c_str()), Number(r.out, "13393"), 0.005);
}

// The debug dumps are the head office's: a proposal carrying 1017 writes none for an advisor.
TEST_F(ANCalculate, DebugDumpsOnlyForTheHeadOffice) {
  const Result r = An("--type 9", std::string(kAnnuitant) + "1017 = 1\ncalculate\n");
  ASSERT_EQ(r.status, 0) << Err();
  EXPECT_EQ(Value(r.out, "calculated"), "1");
  EXPECT_TRUE(Find("ANNUITY1.SRF").empty());
  EXPECT_TRUE(Find("Custom.dmp").empty());
}

// A structured settlement's contracts are numbered over its sets of lives, each with the life written under its
// number; each set of lives takes the policy fee.
TEST_F(ANCalculate, StructuredSettlementNumbersItsContractsAndLives) {
  const Result r = An("--type 11 --head-office", std::string(kStructured) + "1017 = 1\ncalculate\nprint 13302 13303 13142\n");
  ASSERT_EQ(r.status, 0) << Err();
  EXPECT_EQ(Value(r.out, "13302"), Value(r.out, "13142"));
  EXPECT_EQ(Value(r.out, "13303"), Value(r.out, "13142"));
  const std::string input = Read(Find("ANNUITY1.SRF"));
  std::vector<std::string> lives;
  const std::regex person("LifeName = \"([^\"]*)\"\\s+ContractNumber = (\\d+)");
  for (auto it = std::sregex_iterator(input.begin(), input.end(), person); it != std::sregex_iterator(); ++it)
    lives.push_back((*it)[2].str() + ":" + (*it)[1].str());
  EXPECT_EQ(lives, (std::vector<std::string>{"1:Mesuring Life 1", "2:Mesuring Life 1", "3:Mesuring Life 1",
                                             "4:Mesuring Life 2"}));
}

// A, then B, then A again: every stored value of the second A is the first's; B's differ (the comparison can fail).
TEST_F(ANCalculate, TheSameProposalCalculatedAgainAfterAnotherIsTheSame) {
  const Result r = An("--type 9", std::string(kAnnuitant) + "calculate\ndump " + path_ + "/a1.txt\n"
                                      "13016 = 150000\n13023 = 3\ncalculate\ndump " + path_ + "/b.txt\n"
                                      "13016 = 100000\n13023 = 1\ncalculate\ndump " + path_ + "/a2.txt\n");
  ASSERT_EQ(r.status, 0) << Err();
  EXPECT_EQ(r.out, "calculated=1\ncalculated=1\ncalculated=1\n");
  // Under the standing clock the time stamps are compared with the rest.
  const std::string a1 = Read(path_ + "/a1.txt"), b = Read(path_ + "/b.txt"), a2 = Read(path_ + "/a2.txt");
  ASSERT_FALSE(a1.empty());
  EXPECT_EQ(a1, a2);
  EXPECT_NE(a1, b);
  // A dump whose calculation time is a second off differs.
  const std::regex stamp("= 10:20:30\n");
  ASSERT_TRUE(std::regex_search(a2, stamp));
  EXPECT_NE(a1, std::regex_replace(a2, stamp, "= 10:20:31\n", std::regex_constants::format_first_only));
}

// The results are stored with the proposal: opened again, it shows the solved values it was saved with.
TEST_F(ANCalculate, TheResultsAreStoredWithTheProposal) {
  const Result made = An("--type 9", std::string(kAnnuitant) + "calculate\nsave\nprint 13393 13394\n");
  ASSERT_EQ(made.status, 0) << Err();
  const std::string id = Value(made.out, "saved");
  ASSERT_FALSE(id.empty()) << made.out;
  const Result opened = Run(std::string("env PLENORA_TODAY=2026-03-16T10:20:30 ") + PLN_PROPCTL,
                            "--family annuity open " + id + " " + Script("open.anq", "print 13393 13394\n"));
  ASSERT_EQ(opened.status, 0) << Err();
  EXPECT_GT(Number(made.out, "13393"), 0.0);
  EXPECT_EQ(opened.out, made.out.substr(made.out.find("13393=")));
}

// The calculation road's operations as calls: the joint road by annuity and increase type, the rate predicates on
// the rates of the day, a limit, and the completeness check's solve count.
TEST_F(ANCalculate, TheRoadsOperationsThroughCalls) {
  const Result r = An("--type 9", std::string(kAnnuitant) + kJoint +
                                      "call IsJointRoad\n13135 = 2\ncall IsJointRoad\n13135 = 1\n"
                                      "call IsRateValid\ncall IsCommonRateNewer\n13767 = 2026-01-01\ncall IsCommonRateNewer\n"
                                      "call UpdateRates 9\ncall IsRateValid\n"
                                      "call CheckNonStruct\ncall GetInitialDate 2026-03-31 0 1 0\n");
  ASSERT_EQ(r.status, 0) << Err();
  EXPECT_EQ(r.out,
            "IsJointRoad=1\nIsJointRoad=0\nIsRateValid=1\nIsCommonRateNewer=0\nIsCommonRateNewer=1\n"
            "UpdateRates 9=1\nIsRateValid=1\nCheckNonStruct=1\nGetInitialDate 2026-03-31 0 1 0=2026-02-28\n");
}

// A proposal the engine would price on an undefined input is refused before it, with the message in the run's
// language.
TEST_F(ANCalculate, ARefusedInputIsSaidInTheRunsLanguage) {
  const struct {
    const char* options;
    const char* field;
    const char* words;
  } cases[] = {{"--type 9", "13016 = 0\n", "The premium is 0"},
               {"--type 9 --language 1", "13016 = 0\n", "La prime est 0"},
               {"--type 9", "13022 = 7\n", "The payment frequency 7"},
               {"--type 9 --language 1", "13022 = 7\n", "La fr\351quence de paiement 7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.options) + " " + c.field);
    const Result r = An(c.options, std::string(kAnnuitant) + c.field + "calculate\n");
    ASSERT_EQ(r.status, 0) << Err();
    EXPECT_EQ(Value(r.out, "calculated"), "0");
    EXPECT_NE(Value(r.out, "failure").find(c.words), std::string::npos) << r.out;
  }
}

// The ziruruvition's PDF, in English and in French: its text holds the solved income and its pages are inked.
TEST_F(ANCalculate, TheZiruruvitionPdfShowsTheSolvedIncome) {
  const struct {
    const char* options;
    const char* language;
    const char* title;
    const char* amount;  // the format of the solved income in the report's language
  } cases[] = {{"--type 9", "0", "Annuity Quotation", "%.2f"}, {"--type 9 --language 1", "1", "Soumission de rente", "%.2f"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const std::string pdf = path_ + "/quote" + c.language + ".pdf";
    const Result r = An(c.options, std::string(kAnnuitant) + "1262 = " + c.language +
                                       "\ncalculate\nprint 13393\npdf 172 " + pdf + "\n");
    ASSERT_EQ(r.status, 0) << Err();
    ASSERT_GE(Number(r.out, "pdf"), 1.0) << r.out;
    const Result text = Run("pdftotext", pdf + " -");
    ASSERT_EQ(text.status, 0);
    char amount[32];
    std::snprintf(amount, sizeof amount, c.amount, Number(r.out, "13393"));
    std::string shown = amount;
    if (std::string(c.language) == "1") shown.replace(shown.find('.'), 1, ",");
    EXPECT_NE(text.out.find(shown), std::string::npos) << shown << "\n" << text.out.substr(0, 800);
    EXPECT_NE(text.out.find(c.title), std::string::npos);
    // The first page in gray: some pixel is dark.
    const Result gray = Run("pdftoppm", "-gray -r 30 -f 1 -l 1 " + pdf + " " + path_ + "/page" + c.language);
    ASSERT_EQ(gray.status, 0);
    const std::string page = Read(Find("page" + std::string(c.language) + "-1.pgm"));
    ASSERT_GT(page.size(), 100u);
    size_t dark = 0;
    for (size_t i = 20; i < page.size(); ++i) dark += static_cast<unsigned char>(page[i]) < 0x80 ? 1 : 0;
    EXPECT_GT(dark, 100u);
  }
}

// A joint quotation names the joint annuitant with her date of birth and sex, and says what the survivor
// receives: the whole income without a reduction, the income's remaining share with one.
TEST_F(ANCalculate, AJointQuotationNamesTheJointAnnuitantAndWhatTheSurvivorReceives) {
  const struct {
    const char* language;
    const char* reduction;  // the proposal's reduction on death
    const char* lines[3];   // the joint annuitant's lines, in the quotation's order
  } cases[] = {
      {"0", "", {"Louise Tremblay", "1963-02-01, Female", "100 % of the income"}},
      {"0", "13139 = 2\n13324 = 1\n13036 = 0.4\n", {"Louise Tremblay", "Either annuitant", "60 % of the income"}},
      {"1", "13139 = 4\n13324 = 1\n13036 = 0.3333\n", {"1963-02-01, Femme", "Rentier principal", "66,67 % du revenu"}},
      {"1", "13139 = 2\n13324 = 2\n13037 = 250\n", {"Louise Tremblay", "L'un ou l'autre rentier", "le revenu moins 250,00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.reduction);
    const std::string pdf = path_ + "/joint.pdf";
    const Result r = An(std::string("--type 9 --language ") + c.language,
                        std::string(kAnnuitant) + kJoint + c.reduction + "1262 = " + c.language + "\npdf 172 " + pdf + "\n");
    ASSERT_EQ(r.status, 0) << Err();
    const std::string text = Run("pdftotext", "-layout " + pdf + " -").out;
    size_t at = 0;
    for (const char* line : c.lines) {
      at = text.find(line, at);
      EXPECT_NE(at, std::string::npos) << line << "\n" << text.substr(0, 1200);
      if (at == std::string::npos) break;
    }
  }
}

// The quotation and its summary, the view's two tabs, print different pages: the summary under its own title on
// one page without the guarantee's payment schedule and the taxable portions.
TEST_F(ANCalculate, TheQuotationAndItsSummaryPrintDifferentPages) {
  for (const char* language : {"0", "1"}) {
    SCOPED_TRACE(language);
    const std::string quotation = path_ + "/quotation.pdf", summary = path_ + "/summary.pdf";
    const Result r = An(std::string("--type 9 --language ") + language,
                        std::string(kAnnuitant) + "1262 = " + language + "\ncalculate\npdf 172 " + quotation +
                            "\npdf 175 " + summary + "\n");
    ASSERT_EQ(r.status, 0) << Err();
    const std::string full = Run("pdftotext", "-layout " + quotation + " -").out;
    const std::string brief = Run("pdftotext", "-layout " + summary + " -").out;
    const bool french = std::string(language) == "1";
    EXPECT_NE(brief.find(french ? "Sommaire de la soumission" : "Quotation Summary"), std::string::npos) << brief;
    EXPECT_EQ(full.find(french ? "Sommaire de la soumission" : "Quotation Summary"), std::string::npos) << full;
    EXPECT_GT(std::atoi(Run("sh", "-c 'pdfinfo " + quotation + " | sed -n \"s/^Pages: *//p\"'").out.c_str()), 1);
    EXPECT_EQ(std::atoi(Run("sh", "-c 'pdfinfo " + summary + " | sed -n \"s/^Pages: *//p\"'").out.c_str()), 1);
    // The first page of each is not the other's.
    EXPECT_NE(full.substr(0, full.find('\f')), brief.substr(0, brief.find('\f')));
  }
}

// A structured settlement of two sets of lives prints its two section-choice reports, in English and in French:
// every life with its own incomes and lump sum, each income's two guarantee dates, the choice page's buttons as
// the hit areas the view answers, and each section starting on the page the view's page order jumps to.
TEST_F(ANCalculate, AStructuredSettlementPrintsItsSectionReportsLifeByLife) {
  const struct {
    const char* report;
    const char* language;
    const char* name;  // the template, as the view's page order knows it
    int pages;
    std::vector<std::pair<int, const char*>> sections;  // button and the title its section starts with
    std::vector<const char*> shown;                     // texts of the report's pages
  } cases[] = {
      {"177", "0", "REP70.RPT", 40,
       {{14300, "The settlement at a glance"}, {14301, "Lives and incomes"}, {14302, "Lump sums"}, {14303, "Guarantees"}},
       {"Set of lives 1: Ann Roy", "Set of lives 2: Bob Lee", "1,500.00", "750.00", "300.00", "20,000.00", "2030-06-01",
        "2036-04-01", "2036-05-01", "2032-04-01", "2032-05-01"}},
      {"178", "1", "REP71.FRC", 36,
       {{14300, "Le règlement en bref"}, {14304, "Rentes par groupe de vies"}, {14305, "Dates de garantie"},
        {14306, "Montants forfaitaires"}},
       {"Groupe de vies 1: Ann Roy", "Groupe de vies 2: Bob Lee", "1 500,00", "2 250,00", "20 000,00", "2036-04-01",
        "2036-05-01", "2032-04-01", "2032-05-01"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pdf = path_ + "/settlement" + c.language + ".pdf", layout = path_ + "/layout" + c.language;
    std::string script = std::string(kStructured) + "1262 = " + c.language + "\ncalculate\n";
    for (const auto& [button, title] : c.sections)
      script += "call view.CanHit " + std::to_string(button) + "\ncall view.Hit " + std::to_string(button) +
                "\ncall view.WhatIsNextPage " + c.name + " 2\n";
    script += std::string("layout ") + c.report + " " + layout + "\npdf " + c.report + " " + pdf + "\n";
    const Result r = An(std::string("--type 11 --language ") + c.language, script);
    ASSERT_EQ(r.status, 0) << Err() << r.out;
    EXPECT_EQ(Value(r.out, "pdf"), std::to_string(c.pages)) << r.out;
    // Each button can be hit; its page follows the choice page.
    std::vector<int> starts;
    const std::regex jump("call=1\n(?:redraw[^\n]*\n)*call=done\ncall=([0-9]+)\n");
    for (std::sregex_iterator m(r.out.begin(), r.out.end(), jump), end; m != end; ++m)
      starts.push_back(std::stoi((*m)[1]));
    ASSERT_EQ(starts.size(), c.sections.size()) << r.out;
    for (size_t k = 0; k < starts.size(); ++k) {
      const auto& [button, title] = c.sections[k];
      SCOPED_TRACE(button);
      ASSERT_GT(starts[k], 2);
      ASSERT_LE(starts[k], c.pages);
      auto page = [&](int n) {
        return Run("pdftotext", "-f " + std::to_string(n) + " -l " + std::to_string(n) + " " + pdf + " -").out;
      };
      EXPECT_NE(page(starts[k]).find(title), std::string::npos) << page(starts[k]);
      EXPECT_EQ(page(starts[k] - 1).find(title), std::string::npos) << page(starts[k] - 1);
    }
    // The choice page's buttons are items of their symbols, the one hit last drawn checked.
    const std::string items = Read(layout);
    const std::string choice = items.substr(items.find("page 2 "), items.find("page 3 ") - items.find("page 2 "));
    for (const auto& [button, title] : c.sections) {
      const bool last = button == c.sections.back().first;
      const std::string item = " " + std::to_string(button) + " image=13x13 \"" + (last ? "chkbtn" : "yellbtn") + ".bmp\"";
      EXPECT_NE(choice.find(item), std::string::npos) << item << "\n" << choice;
    }
    const std::string text = Run("pdftotext", "-layout " + pdf + " -").out;
    for (const char* shown : c.shown) EXPECT_NE(text.find(shown), std::string::npos) << shown;
    EXPECT_EQ(text.find("1999-00-00"), std::string::npos);
  }
}

}  // namespace

// A structured settlement whose premium is solved costs its parts together: more than either part alone, and no
// more than the two priced apart (each of which carries the fee the settlement charges once).
TEST_F(ANCalculate, ASettlementsSolvedPremiumIsTheSumOfItsParts) {
  const std::string head =
      "[proposal]\n13120 = 1970-05-01\n13017 = 2\n13021 = 0\n[life 1]\n13116 = \"Ann\"\n13114 = \"Roy\"\n13118 = 1\n";
  const std::string income = "[income 1.1]\n13020 = 1500\n13021 = 0\n13019 = 2026-05-01\n13022 = 1\n13023 = 1\n13038 = 10\n";
  const std::string lump = "[lumpsum 1.1]\n13049 = 20000\n13047 = 2030-06-01\n13290 = 2\n";
  const std::string tail = "[proposal]\ncalculate\nprint 13393\n";
  double premium[3];
  const std::string scripts[3] = {head + income + lump + tail, head + income + tail, head + lump + tail};
  for (int k = 0; k < 3; ++k) {
    const Result r = An("--type 11", scripts[k]);
    ASSERT_EQ(r.status, 0) << Err();
    ASSERT_EQ(Value(r.out, "calculated"), "1") << r.out;
    premium[k] = Number(r.out, "13393");
  }
  const double both = premium[0], incomeAlone = premium[1], lumpAlone = premium[2];
  EXPECT_GT(both, incomeAlone);
  EXPECT_GT(both, lumpAlone);
  EXPECT_LE(both, incomeAlone + lumpAlone);
  EXPECT_GT(both, incomeAlone + lumpAlone - 1000.0);
}

// Every word of the quotation stands inside the paper's half-inch margins, in both languages, the taxable
// portions' headings too (their tabs count from the paper's edge).
TEST_F(ANCalculate, EveryWordOfTheQuotationStandsInsideTheMargins) {
  const std::regex word("<word xMin=\"(-?[0-9.]+)\" yMin=\"-?[0-9.]+\" xMax=\"(-?[0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>");
  for (const char* language : {"0", "1"}) {
    SCOPED_TRACE(language);
    const std::string quotation = path_ + "/margins.pdf";
    const Result r = An(std::string("--type 9 --language ") + language,
                        std::string(kAnnuitant) + "1262 = " + language + "\ncalculate\npdf 172 " + quotation + "\n");
    ASSERT_EQ(r.status, 0) << Err();
    const std::string text = Run("pdftotext", "-bbox " + quotation + " -").out;
    int words = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it, ++words) {
      EXPECT_GE(std::stod((*it)[1]), 36.0) << (*it)[3];
      EXPECT_LE(std::stod((*it)[2]), 612.0 - 36.0) << (*it)[3];
    }
    EXPECT_GT(words, 100);
  }
}
