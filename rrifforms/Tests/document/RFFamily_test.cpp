// propctl's retirement-income-fund family end to end on a copy of the sample installation: the sample
// proposals made and saved, listed, reopened and printed the same in English and French, a calculation and
// its failure.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "RFFixture.h"

namespace {

using Family = RFToolFolder;

const char kKeys[] = "print 1343 1192 19013 19015 19019 19450 19255 19258 19423 count.funds count.incomes "
                     "fund.1.19372 fund.1.19379 fund.2.19014 income.1.19381\n";

}  // namespace

TEST_F(Family, TheSampleRRIFIsMadeSavedListedAndReopenedTheSameInBothLanguages) {
  const ToolRun made = Propctl("new " + Sample("RFRRIF.rfq") + " " + Script("keys.rfq", kKeys));
  ASSERT_EQ(made.status, 0) << Err();
  const std::string id = Value(made.out, "saved");
  ASSERT_NE(id, "<none>") << made.out;
  EXPECT_EQ(Value(made.out, "count.funds"), "2");
  EXPECT_EQ(Value(made.out, "19013"), "1");
  EXPECT_EQ(Value(made.out, "19015"), "0");
  EXPECT_EQ(Value(made.out, "19019"), "2");
  EXPECT_EQ(Value(made.out, "19258"), "0");
  EXPECT_EQ(Value(made.out, "fund.2.19014"), "4");
  EXPECT_EQ(Value(made.out, "income.1.19381"), "2026-12-01");
  EXPECT_EQ(Value(made.out, "1192"), "Marc Tremblay");
  const ToolRun list = Propctl("list");
  ASSERT_EQ(list.status, 0) << Err();
  EXPECT_NE(list.out.find(id + "\tTremblay RRIF"), std::string::npos) << list.out;
  for (const char* language : {"0", "1"}) {
    const ToolRun again = Propctl(std::string("open ") + id + " --language " + language + " " + Script("keys.rfq", kKeys));
    ASSERT_EQ(again.status, 0) << Err();
    // The reopened proposal prints what the saved one printed (the script's own print line first).
    const std::string keysOnly = made.out.substr(made.out.find("1343=", made.out.find("saved=")));
    EXPECT_EQ(again.out, keysOnly) << language;
  }
}

TEST_F(Family, TheSampleLIFInACansimJurisdictionLoadsAndCalculates) {
  const ToolRun made = Propctl("new " + Sample("RFLIF.rfq"));
  ASSERT_EQ(made.status, 0) << Err();
  EXPECT_EQ(Value(made.out, "19013"), "5");
  EXPECT_EQ(Value(made.out, "19015"), "7");
  EXPECT_EQ(Value(made.out, "19019"), "5");
  EXPECT_DOUBLE_EQ(std::stod(Value(made.out, "19441")), 0.035);  // Ontario's CANSIM rate of the day
  const std::string id = Value(made.out, "saved");
  const ToolRun calculated = Propctl("open " + id + " " +
                                 Script("calc.rfq", "calculate\nprint rows.19894.19920 rows.19911.19942 "
                                                    "rows.19911.19948 rows.19894 rows.19912\n"));
  ASSERT_EQ(calculated.status, 0) << Err();
  EXPECT_EQ(Value(calculated.out, "calculated"), "1");
  EXPECT_NE(Value(calculated.out, "rows.19894.19920"), "0");
  EXPECT_EQ(Value(calculated.out, "rows.19911.19948"), "1");  // a segregated product
  // A set record by record: the table of values is one record of vectors; the segregated funds' guarantees
  // run past the projection, so the maturity table has no record.
  EXPECT_EQ(Value(calculated.out, "rows.19894"), "1");
  EXPECT_EQ(Value(calculated.out, "rows.19894.1.19920"), Value(calculated.out, "rows.19894.19920"));
  EXPECT_EQ(Value(calculated.out, "rows.19912"), "0");
}

// The samples' first payments follow the clock: a sample made on any day calculates, its first payment the
// same months after that day.
TEST_F(Family, TheSamplesFirstPaymentsFollowTheClock) {
  struct Case {
    const char* today;
    const char* rrif;
    const char* lif;
  } cases[] = {{"2026-03-16T10:20:30", "2026-12-01", "2026-09-30"},
               {"2026-12-29T09:00:00", "2027-09-01", "2027-06-30"},
               {"2027-02-15T12:00:00", "2027-11-01", "2027-08-30"}};
  for (const Case& c : cases)
    for (const char* sample : {"RFRRIF.rfq", "RFLIF.rfq"}) {
      const ToolRun r = testkit::RunProgram(std::string("PLENORA_TODAY=") + c.today + " " + PLN_PROPCTL +
                                            " --family rrif new " + Sample(sample) + " " +
                                            Script("calc.rfq", "calculate\nprint income.1.19381\n") + " 2>" +
                                            path_ + "/err.txt");
      ASSERT_EQ(r.status, 0) << c.today << " " << sample << Err() << r.out;
      EXPECT_EQ(Value(r.out, "calculated"), "1") << c.today << " " << sample << Err() << r.out;
      EXPECT_EQ(Value(r.out, "income.1.19381"), std::strcmp(sample, "RFLIF.rfq") == 0 ? c.lif : c.rrif)
          << c.today << " " << sample;
    }
}

// The validator checks the proposal before the adaptor runs: a code outside its set (a stored or imported
// proposal's) stops the calculation with the field and its message, and nothing is saved.
TEST_F(Family, AFailedCalculationSaysWhyAndSavesNothing) {
  struct Case {
    const char* lines;
    const char* exception;
  };
  for (const Case& c : {Case{"[proposal]\n19019 = 3\n", "19019: The code 3 is not offered for this field."},
                        Case{"[income 1]\n19016 = 4\n", "income.1.19016: The code 4 is not offered for this field."},
                        Case{"[proposal]\n19011 = 13\n", "19011: The code 13 is not offered for this field."}}) {
    const ToolRun made =
        Propctl("new " + Sample("RFRRIF.rfq") + " " + Script("bad.rfq", std::string(c.lines) + "calculate\nsave Never\n"));
    EXPECT_EQ(made.status, 1) << c.lines;
    EXPECT_EQ(Value(made.out, "calculated"), "0") << c.lines;
    EXPECT_EQ(Value(made.out, "exception"), c.exception);
    EXPECT_EQ(made.out.find("saved=", made.out.find("calculated=")), std::string::npos) << made.out;
  }
  EXPECT_EQ(Propctl("list").out.find("Never"), std::string::npos);
}

TEST_F(Family, TheDocumentsOperationsAnswerByCall) {
  const ToolRun r = Propctl("new " + Script("calls.rfq",
                                        "[proposal]\n19448 = 1996-06-15\n19423 = 1940-03-01\n"
                                        "call DefaultPurchaseDate\ncall IsALIF 5\ncall GetMinRate 0.05\n"
                                        "call convertDateToYYMMDD 2026-05-20\ncall CalcAge 1960-06-20 2025-06-19\n"
                                        "call IsReportAvailable 192\nprint 1417\ncall SetExternalRefNo\nprint 1417\n"));
  ASSERT_EQ(r.status, 0) << Err();
  EXPECT_EQ(Value(r.out, "DefaultPurchaseDate"), "2003-06-15");
  EXPECT_EQ(Value(r.out, "IsALIF"), "1");
  EXPECT_EQ(Value(r.out, "GetMinRate"), "0.02");
  EXPECT_EQ(Value(r.out, "convertDateToYYMMDD"), "0 2 4");
  EXPECT_EQ(Value(r.out, "CalcAge"), "64");
  EXPECT_NE(r.out.find("1417=100245-0000000"), std::string::npos);
  EXPECT_NE(r.out.find("1417=100245-1"), std::string::npos);
}

TEST_F(Family, TheValidatorAnswersAvailableAndTypecode) {
  const ToolRun r = Propctl("new " + Script("valid.rfq", "[proposal]\n19013 = 5\n19461 = 1\n"
                                                          "typecode 19014 1 2 4\navailable 1263 19013 19152\n"));
  ASSERT_EQ(r.status, 0) << Err();
  EXPECT_EQ(Value(r.out, "typecode.19014.1"), "0");
  EXPECT_EQ(Value(r.out, "typecode.19014.2"), "1");
  EXPECT_EQ(Value(r.out, "typecode.19014.4"), "0");
  EXPECT_EQ(Value(r.out, "available.1263"), "1");
  EXPECT_EQ(Value(r.out, "available.19013"), "1");  // the proposal is locked
  EXPECT_EQ(Value(r.out, "available.19152"), "0");
}

TEST_F(Family, TheRuleSetAnswersInTheRunsLanguage) {
  const std::string script = Script("rules.rfq", "[proposal]\n19450 = 500\n19442 = 1\nrules 19607 19564\n");
  const ToolRun english = Propctl("new " + script);
  EXPECT_EQ(english.status, 0) << Err();
  EXPECT_EQ(Value(english.out, "rule.19607"), "2");
  EXPECT_EQ(Value(english.out, "rule.19564"), "<none>");  // it passes: not printed
  EXPECT_NE(Value(english.out, "message.19607").find("deposit is $10000.00"), std::string::npos) << english.out;
  const ToolRun french = Propctl("new --language 1 " + script);
  EXPECT_EQ(Value(french.out, "rule.19607"), "2");
  EXPECT_NE(Value(french.out, "message.19607"), Value(english.out, "message.19607"));
  EXPECT_EQ(Propctl("new " + Script("bad.rfq", "rules 12345\n")).status, 1);
}

namespace {

// The text of a PDF as pdftotext reads it back.
std::string PdfText(const std::string& pdf) {
  return testkit::RunProgram("pdftotext -layout " + pdf + " - 2>/dev/null").out;
}

// An amount as the report's currency format shows it: 5,000.04 in English, 5 000,04 in French.
std::string Shown(double amount, bool french) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.2f", amount);
  std::string whole(digits, std::strchr(digits, '.'));
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<size_t>(at), french ? " " : ",");
  return whole + (french ? "," : ".") + (std::strchr(digits, '.') + 1);
}

}  // namespace

TEST_F(Family, TheSampleZiruruvitionsPrintTheOwnerAndTheFirstYearsPaymentInTheirLanguage) {
  struct Case {
    const char* sample;
    bool french;
    const char* owner;
  };
  // The first number above 0 of a vector as print shows it: "[N] FIRST ...".
  auto first = [](const std::string& shown) {
    std::istringstream in(shown);
    std::string count;
    double value = 0;
    in >> count;
    while (in >> value)
      if (value > 0) return value;
    return 0.0;
  };
  for (const Case& c : {Case{"RFRRIF.rfq", false, "Marc Tremblay"}, Case{"RFLIF.rfq", true, "Margaret Lefebvre"}}) {
    const std::string pdf = path_ + "/" + c.sample + ".pdf";
    const ToolRun r = Propctl(std::string("new --language ") + (c.french ? "1 " : "0 ") + Sample(c.sample) + " " +
                              Script("pdf.rfq", "calculate\nprint rows.19894.19926 rows.19908.19958 rows.19909.19951 "
                                                "rows.19913.19993 rows.19912\npdf 111 " + pdf + "\n"));
    ASSERT_EQ(r.status, 0) << c.sample << Err();
    // Cover, contents, the plan at a glance, one page for each section's table and the acknowledgement.
    EXPECT_EQ(Value(r.out, "pdf"), "8") << r.out;
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find(c.owner), std::string::npos) << text;
    // The first year's gross payment, the funds' total at its first December 31 and the first fund's first
    // withdrawal, as the adaptor wrote them.
    for (const char* key : {"rows.19894.19926", "rows.19908.19958", "rows.19909.19951"}) {
      const double amount = first(Value(r.out, key));
      ASSERT_GT(amount, 0) << key << "\n" << r.out;
      EXPECT_NE(text.find(Shown(amount, c.french)), std::string::npos) << key << " " << Shown(amount, c.french) << "\n" << text;
    }
    // Each maturity's total; a sample without maturities says so.
    const int maturities = std::atoi(Value(r.out, "rows.19913.19993").c_str());
    EXPECT_EQ(Value(r.out, "rows.19912"), std::to_string(maturities));
    for (int k = 1; k <= maturities; ++k) {
      const double total = std::stod(Value(r.out, "rows.19912." + std::to_string(k) + ".19985"));
      EXPECT_NE(text.find(Shown(total, c.french)), std::string::npos) << total;
    }
    const char* none = c.french ? "Aucun fonds n'arrive" : "No fund reaches the end of a term";
    EXPECT_EQ(text.find(none) != std::string::npos, maturities == 0) << text;
    for (const char* heading : {"Ziruruvition du fonds de revenu de retraite", "Tableau des valeurs", "Titulaire",
                                "Valeurs des fonds au 31 d\xC3\xA9" "cembre", "Retraits annuels de chaque fonds",
                                "Valeurs \xC3\xA0 l'\xC3\xA9" "ch\xC3\xA9" "ance"})
      EXPECT_EQ(text.find(heading) != std::string::npos, c.french) << heading;
    for (const char* heading : {"Retirement Income Fund Ziruruvition", "Table of values", "Fund values at December 31",
                                "Yearly withdrawals from each fund", "Values at maturity"})
      EXPECT_EQ(text.find(heading) != std::string::npos, !c.french) << heading;
  }
  // A report the installation does not hold writes nothing.
  const std::string missing = path_ + "/missing.pdf";
  EXPECT_EQ(Propctl("new " + Script("none.rfq", "pdf 999 " + missing + "\n")).status, 1);
  EXPECT_NE(Err().find("no report REP999.RPT"), std::string::npos) << Err();
  EXPECT_FALSE(std::ifstream(missing).good());
}

// A new LIF made in December pays nothing in its first year, which has no minimum and yet a maximum (the plan's
// rules count it from the ziruruvition's month): the ziruruvition prints that maximum and says why, in its
// language.
TEST_F(Family, ANewLIFsFirstYearHasNoMinimumAndAMaximumOfItsMonthsWhichTheZiruruvitionExplains) {
  for (bool french : {false, true}) {
    const std::string pdf = path_ + "/first" + (french ? "fr" : "en") + ".pdf";
    const ToolRun r = testkit::RunProgram(
        std::string("PLENORA_TODAY=2026-12-29T09:00:00 ") + PLN_PROPCTL + " --family rrif new --language " +
        (french ? "1 " : "0 ") + Sample("RFLIF.rfq") + " " +
        Script("first.rfq", "calculate\nprint rows.19894.19921 rows.19894.19924 rows.19894.19925 rows.19894.19926\npdf 111 " +
                                pdf + "\n") +
        " 2>" + path_ + "/err.txt");
    ASSERT_EQ(r.status, 0) << Err() << r.out;
    auto at = [&](const char* key, int k) {
      std::istringstream in(Value(r.out, key));
      std::string count;
      in >> count;
      double value = 0;
      for (int i = 0; i <= k && in >> value;) ++i;
      return value;
    };
    ASSERT_EQ(at("rows.19894.19921", 0), 2026.0) << r.out;
    EXPECT_EQ(at("rows.19894.19924", 0), 0.0) << r.out;
    EXPECT_EQ(at("rows.19894.19926", 0), 0.0) << r.out;
    const double first = at("rows.19894.19925", 0);
    EXPECT_GT(first, 0.0) << r.out;
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find(Shown(first, french)), std::string::npos) << text;
    const char* note = french ? "Un nouveau r\xC3\xA9gime n'a pas de minimum la premi\xC3\xA8re ann\xC3\xA9" "e"
                              : "A new plan has no minimum in its first year";
    EXPECT_NE(text.find(note), std::string::npos) << text;
  }
}

namespace {

// The pages of a PDF as pdftotext reads them, page by page.
std::vector<std::string> PdfPages(const std::string& pdf) {
  std::vector<std::string> pages;
  std::string text = PdfText(pdf);
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\f', at), text.size());
    pages.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  while (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos) pages.pop_back();
  return pages;
}

// The page without its footer line (the only line that names the page number).
std::string WithoutFooter(const std::string& page) {
  std::istringstream in(page);
  std::string line, kept;
  while (std::getline(in, line))
    if (line.find(" - Page ") == std::string::npos) kept += line + "\n";
  return kept;
}

// The years that begin the lines of the page's tables, in their order.
std::vector<int> TableYears(const std::string& page) {
  std::istringstream in(page);
  std::string line;
  std::vector<int> years;
  while (std::getline(in, line)) {
    const size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos || line.size() < at + 5 || line[at + 4] != ' ') continue;
    bool digits = true;
    for (size_t i = at; i < at + 4; ++i) digits = digits && std::isdigit(static_cast<unsigned char>(line[i]));
    if (digits && line.compare(at, 2, "20") == 0) years.push_back(std::atoi(line.c_str() + at));
  }
  return years;
}

// The lines of the page's tables: a year, then an amount.
size_t TableRows(const std::string& page) {
  static const std::regex row(R"((^|\s)20\d\d\s.*\d[.,]\d\d)");
  std::istringstream in(page);
  std::string line;
  size_t rows = 0;
  while (std::getline(in, line)) rows += std::regex_search(line, row) ? 1 : 0;
  return rows;
}

}  // namespace

TEST_F(Family, TheZiruruvitionPrintsEachSectionOncePageAfterFilledPageUnderItsPrintedNumbers) {
  // A one-fund plan of a young owner whose one-year term renews every year: its maturities take two pages.
  const std::string oneFund = Script("one.rfq",
      "[proposal]\n19421 = \"Roy\"\n19422 = \"Anne\"\n19423 = 1975-05-02\n19013 = 1\ncall SetProductDefaults\n"
      "19011 = 10\n19450 = 100000\n19425 = 0.3\ncall LoadFullOwnerName\n1196 = \"Roy RRIF\"\n"
      "[fund 1]\n19014 = 1\n19372 = 100000\n19485 = 1\n19375 = 1\n19486 = 1\n19392 = 1\ncall InitializeRates 1\n"
      "[income 1]\n19016 = 0\n19017 = 1\n19381 = month+9\n[proposal]\ncall UpdateFundInfo\n");
  struct Case {
    std::string script;
    bool french;
    const char* frequency;  // the payment columns' heading
    size_t pages;
  };
  const Case cases[] = {{Sample("RFRRIF.rfq"), false, "Monthly", 8},
                        {Sample("RFLIF.rfq"), true, "trimestriel,", 8},
                        {Sample("RFRRIF.rfq"), true, "mensuel,", 8},
                        {oneFund, false, "Monthly", 9}};
  for (const Case& c : cases) {
    const std::string pdf = path_ + "/plan.pdf";
    std::remove(pdf.c_str());
    const ToolRun r = Propctl(std::string("new --language ") + (c.french ? "1 " : "0 ") + c.script + " " +
                              Script("pdf.rfq", "calculate\nprint rows.19894.19920 rows.19913.19993\npdf 111 " + pdf + "\n"));
    ASSERT_EQ(r.status, 0) << c.script << Err();
    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), c.pages) << c.script << " " << c.french;
    EXPECT_EQ(Value(r.out, "pdf"), std::to_string(pages.size()));
    const char* of = c.french ? " de " : " of ";
    std::vector<int> years;
    for (size_t i = 0; i < pages.size(); ++i) {
      // Each page prints its own number of the count printed.
      const std::string number = "Page " + std::to_string(i + 1) + of + std::to_string(pages.size());
      EXPECT_NE(pages[i].find(number), std::string::npos) << c.script << " page " << i + 1 << "\n" << pages[i];
      for (size_t j = 0; j < i; ++j)
        EXPECT_NE(WithoutFooter(pages[i]), WithoutFooter(pages[j])) << c.script << " pages " << j + 1 << ", " << i + 1;
      // A page that its section continues on the next is at least half as full as a full page of rows.
      const bool continued = i + 1 < pages.size() && pages[i + 1].find(c.french ? "(suite)" : "(continued)") != std::string::npos;
      if (continued) {
        EXPECT_GE(TableRows(pages[i]), 22u) << c.script << " page " << i + 1 << "\n" << pages[i];
      }
    }
    // On paper page 2 is the contents, with the sections' pages and no instruction to click.
    EXPECT_NE(pages[1].find(c.french ? "Table des mati\xC3\xA8res" : "Contents"), std::string::npos) << pages[1];
    EXPECT_EQ(pages[1].find(c.french ? "Cliquez" : "Click"), std::string::npos) << pages[1];
    // The table of values runs yearly from page 4 over its pages, each year once, as many as the projection.
    for (size_t i = 3; i < pages.size(); ++i) {
      if (i > 3 && pages[i].find(c.french ? "(suite)" : "(continued)") == std::string::npos) break;
      for (int year : TableYears(pages[i])) years.push_back(year);
    }
    ASSERT_FALSE(years.empty()) << pages[3];
    EXPECT_EQ(std::to_string(years.size()), Value(r.out, "rows.19894.19920")) << c.script;
    // Each year once, in order; where years are left out between the first fifteen and the last five the
    // table says so.
    bool gaps = false;
    for (size_t k = 1; k < years.size(); ++k) {
      EXPECT_GT(years[k], years[k - 1]) << c.script << " row " << k;
      gaps = gaps || years[k] > years[k - 1] + 1;
    }
    const char* note = c.french ? "puis une ann\xC3\xA9" "e sur cinq" : "then every fifth year";
    EXPECT_EQ(pages[3].find(note) != std::string::npos, gaps) << pages[3];
    // The payment columns say how often the payment is made.
    EXPECT_NE(pages[3].find(c.frequency), std::string::npos) << pages[3];
  }
}

TEST_F(Family, ValidateAnswersEachFieldAndFailsTheRunOnACodeOutsideItsSet) {
  // The sample passes whole (nothing printed); a fund source outside the set fails in the run's language.
  const ToolRun good = Propctl("new " + Sample("RFRRIF.rfq") + " " + Script("v.rfq", "validate\nvalidate 19013 19019\n"));
  EXPECT_EQ(good.status, 0) << Err();
  EXPECT_EQ(good.out.find("message."), std::string::npos) << good.out;
  EXPECT_EQ(Value(good.out, "valid.19013"), "0");
  EXPECT_EQ(Value(good.out, "valid.19019"), "0");
  struct Case {
    const char* language;
    const char* message;
  };
  for (const Case& c : {Case{"0", "The code 3 is not offered for this field."},
                        Case{"1", "Le code 3 n'est pas offert pour ce champ."}}) {
    const ToolRun bad = Propctl(std::string("new --language ") + c.language + " " + Sample("RFRRIF.rfq") + " " +
                                Script("b.rfq", "19019 = 3\nvalidate\n"));
    EXPECT_EQ(bad.status, 4) << Err();
    EXPECT_EQ(Value(bad.out, "valid.19019"), "-1") << bad.out;
    EXPECT_EQ(Value(bad.out, "message.19019"), c.message);
  }
}
