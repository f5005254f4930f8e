// ulprop's screen lines on the sample installation: the sheet opened, its tabs and caption printed, a tab
// chosen, the exchange signal posted and the sheet closed, hit answers printed, a picture grabbed; pages,
// dialogs and grids opened by class and driven by clicks, keys, typed cells and chosen files; an editor opened
// by a posted command driven by the lines that follow; a line naming a control the window lacks, a class or an
// operation that does not exist, or a line not done in time stops the run with its file and line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <QImage>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

#include "ULFixture.h"

namespace {

using Result = ToolResult;

struct Case {
  const char* name;
  std::string script;      // after the insured
  int status;
  std::vector<std::string> out;  // in this order in the output
  std::string err;         // in the error output
};

class ScreenLines : public ULToolFolder {
 protected:
  ScreenLines() { launcher_ = "timeout 60 "; }
  // A case's run of `script`: its status, its output lines in their order, and its message at its line.
  void Expect(const Case& c, const std::string& script, const Result& r) {
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << Err() << r.out;
    size_t at = 0;
    for (const std::string& want : c.out) {
      const size_t found = r.out.find(want, at);
      EXPECT_NE(found, std::string::npos) << c.name << ": " << want << " in\n" << r.out.substr(at);
      if (found != std::string::npos) at = found + want.size();
    }
    if (!c.err.empty()) {
      EXPECT_NE(Err().find(script + c.err), std::string::npos) << c.name << "\n" << Err();
    }
  }
};

TEST_F(ScreenLines, TheSheetOpensSwitchesTabsAndClosesOnTheExchangeSignal) {
  const std::string shot = path_ + "/sheet.png";
  const std::string script = Script("sheet.txt",
                                    "[participant 1]\n4124 = 1\n4126 = 1\n4192 = 1\n4187 = \"Julie\"\n4188 = \"Tremblay\"\n"
                                    "4159 = 1975-04-02\n[proposal]\n4470 = 21\n"
                                    "select 1\nsheet\ntabs\ncaption\ntab 0\ngrab " + shot + "\ncall part.Editing\n"
                                    "call part.Press 4010\ncall part.Editing\ncall part.Select 1\ncall sheet.CanClose\n"
                                    "post 3709\nclose\nmessages\n"
                                    "call view.CanHit 4308\ncall view.CanHit 4341\ncall view.SetReportSections 999\n"
                                    "call view.WhatIsNextPage rep28.rpt 25\ncall view.Hit 4920\ncall view.Hit 4021\n"
                                    "messages\n");
  const Result r = Run("new --head-office " + script);
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  EXPECT_NE(r.out.find("tab.0=Policy && Participant\t1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("tab.1=Coverage && Riders\t0\n"), std::string::npos) << r.out;  // a new proposal
  EXPECT_NE(r.out.find("tab.5=&Head Office Special Fields\t0\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("caption=Lumivest "), std::string::npos) << r.out;
  // A new proposal opens its participant page adding a participant; once that is given up the sheet's check
  // passes and it closes.
  EXPECT_NE(r.out.find("call=1\ncall=done\ncall=0\ncall=done\ncall=1\nsheet="), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("=main 3708 0 0\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("call=1\ncall=0\ncall=done\ncall=2\nredraw.4920=chkbtn.bmp\ncall=done\ncall=done\n"
                       "posted.0=view 273 3531 0\n"), std::string::npos) << r.out;
  QImage picture(QString::fromStdString(shot));
  EXPECT_GT(picture.width(), 400);
  EXPECT_GT(picture.height(), 300);
}

// A single-life proposal dated 2026-01-01 whose base insured is 45.
const char kInsured[] =
    "[proposal]\n4341 = 2026-01-01\n4470 = 21\n[participant 1]\n4124 = 1\n4126 = 1\n4192 = 1\n4159 = 1981-01-01\n"
    "4187 = \"Julie\"\n4188 = \"Tremblay\"\n4194 = 2\n4195 = 5\n";

TEST_F(ScreenLines, ClassesOpenAndTakeTheLinesThatFollow) {
  std::ofstream(path_ + "/benefits.txt") << "1000\n2500.5\nnot a number\n\n";
  const std::string benefits = path_ + "/benefits.txt";
  const Case cases[] = {
      // An editor that a posted command opens is driven by the next lines; OK stores the typed age (the age
      // field shows when the age is given nearest for a person).
      {"posted editor", "[proposal]\n5117 = 1\n4031 = 1\ncall view.Hit 4308\ncaption\nset 4308 52\nok\nprint 4308\n", 0,
       {"call=done\n", "caption=Age\n", "4308=52\n"}, ""},
      // A grid's cells as the grid shows them; a cell typed and left with Enter, the grid's OK.
      {"grid cell", "[proposal]\n5309 = 4\nopen GAddDepGrid\ngrid 4479\ncell 4479 2 4917 1500\nprint rows.4479\n", 0,
       {"grid.4479.2.4917=$0.00\n", "grid.4479.4.4916=4\n", "GAddDepGrid=1\n", "rows.4479.2.4917=1500\n"}, ""},
      // The import button of the accrued benefits grid opens its chooser, which takes a typed name.
      {"import", "[proposal]\n6542 = 50\nopen GRetirementGrid\nclick 6547\ncaption\nset 1194 " + benefits +
                     "\nok\ngrid 6546\ncancel\n",
       0, {"caption=Import From ...\n", "grid.6546.1.6545=$1,000.00\n", "grid.6546.2.6545=$2,500.50\n",
           "grid.6546.3.6545=$2,500.50\n", "grid.6546.4.6545=$0.00\n", "GRetirementGrid=2\n"}, ""},
      // Keys typed into a head-office field (a page runs as the only tab of a sheet), then Tab; a check box
      // clicked until it shows 1 (its rate follows it), then already showing it.
      {"keys and boxes", "open GULHeadOffDialog UL_13_HeadOffice\nclick 5613\nkey Ctrl+A\ntype 1.25\nkey Tab\n"
                         "text 5613 5645\nshow 5646\nset 5645 1\nshow 5646\nset 5645 1\nok\nprint 5613 5645\n",
       0, {"text.5613=1.25\ntext.5645=Surrender\nshow.5646=1\nshow.5646=0\n", "GULHeadOffDialog=1\n",
           "5613=1.25\n5645=1\n"}, ""},
      // A change through the control's context, whatever the control's state.
      {"change", "open GULHeadOffDialog UL_13_HeadOffice\nchange 5617 3\ntext 5617\nok\nprint 5617\n", 0,
       {"text.5617=3.00\n", "GULHeadOffDialog=1\n", "5617=3\n"}, ""},
      // The insureds list of the ratings dialog (a drawn line: the texts its template writes), a line clicked.
      {"lines", "open GULRatingDialog UL_DLG_RATINGS\nlines 4339\nclick 4339 1\nset 4339 0\ncancel\n", 0,
       {"lines.4339.1=>*Julie Tremblay\ndata.4339.1=0\n", "GULRatingDialog=2\n"}, ""},
      {"no entry", "open GULRatingDialog UL_DLG_RATINGS\nset 4339 99\n", 1, {"GULRatingDialog=2\n"},
       ":14: list 4339 has no entry 99"},
      {"no line", "open GULRatingDialog UL_DLG_RATINGS\nclick 4339 2\n", 1, {}, ":14: the list has no line 2"},
      // A dialog over the topmost one (a grid over the open sheet); the grids of an insured and of a rating row.
      {"over the sheet", "[rating 1 101]\n4508 = 1\nsheet\nopen GSelecPremGrid\ncaption\ncancel\ncaption\n"
                         "open GMultiSumInsuredGrid p1\ngrid 5107\ncancel\nopen GVariableRatingGrid 40 108 r1.101\n"
                         "grid 5846\ncancel\ncancel\n",
       0, {"caption=Selected Premium\n", "GSelecPremGrid=2\ncaption=Lumivest ", "grid.5107.1.4916=2\n",
           "GMultiSumInsuredGrid=2\n", "grid.5846.2.5850=10\ngrid.5846.2.5851=51\n", "grid.5846.5.5851=81\n",
           "GVariableRatingGrid=2\nsheet=2\n"}, ""},
      {"no rating row", "open GVariableRatingGrid 40 108 r1.77\n", 1, {}, ":13: participant 1 has no rating row 77"},
      // #N names the N-th tab stop (a comment's # is followed by no digit).
      {"tab stops", "open GULHeadOffDialog UL_13_HeadOffice\nshow #1 #2 # the first two\nset #1 2.5\nok\nprint 5613\n",
       0, {"show.#1=0\nshow.#2=1\n", "GULHeadOffDialog=1\n5613=2.5\n"}, ""},
      // The custom rates grid and the RCA participant page are opened by name too.
      {"custom rates", "open GCustomRatesGrid\ncaption\ncancel\n", 0, {"GCustomRatesGrid=2\n"}, ""},
      {"rca participant", "open GULRCAIndivDialog UL_DLG_PARTICIPANT\ncancel\n", 0, {"GULRCAIndivDialog=2\n"}, ""},
      // A window the lines leave open is cancelled at the end.
      {"left open", "open GSelecPremGrid\n", 0, {"GSelecPremGrid=2\n"}, ""},
      {"no class", "open GNoSuchDialog\ncaption\n", 1, {}, ":13: no class GNoSuchDialog"},
      {"no operation", "call page.Nothing\n", 1, {}, ":13: no operation page.Nothing"},
      {"no key", "open GSelecPremGrid\nkey Hyper+Q\n", 1, {"GSelecPremGrid=2\n"}, ":14: no key Hyper+Q"},
  };
  for (const Case& c : cases) {
    const std::string script = Script("case.txt", kInsured + c.script);
    const Result r = Run("new " + script);
    Expect(c, script, r);
  }
}

TEST_F(ScreenLines, AGreyedTabOrAMissingControlStopsTheRunAtItsLine) {
  const std::string greyed = Script("greyed.txt", "sheet\ntab 2\n");
  Result r = Run("new " + greyed);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(Err().find("ulprop: " + greyed + ":2: tab 2 is greyed"), std::string::npos) << Err();
  const std::string missing = Script("missing.txt", "sheet\n\ntext 99999\ncaption\n");
  r = Run("new " + missing);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(Err().find("ulprop: " + missing + ":3: the window has no control 99999"), std::string::npos) << Err();
  EXPECT_EQ(r.out.find("caption="), std::string::npos) << r.out;  // nothing after it runs
}

// The screen mode registers the dialog control factory's classes, so a page's fields show the proposal.
TEST_F(ScreenLines, APagesControlsAreBoundToTheProposal) {
  const std::string script = Script("bound.txt", "[participant 1]\n4124 = 1\n4126 = 1\n4192 = 1\n4187 = \"Julie\"\n"
                                                 "4188 = \"Tremblay\"\n4159 = 1975-04-02\nselect 1\nsheet\ntab 0\n"
                                                 "call part.Press 4010\ncall part.Listed\ncall part.Selected\ncall part.Select 1\n"
                                                 "call part.Selected\n"
                                                 "text 4341 4187 4188\ncancel\n");
  const Result r = Run("new " + script);
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  // The participant added on opening is given up: the list holds the one participant, which shows once picked.
  EXPECT_NE(r.out.find("call=done\ncall=1\ncall=-1\ncall=done\ncall=0\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("text.4187=Julie\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("text.4188=Tremblay\n"), std::string::npos) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("text\\.4341=[0-9]+[/-][0-9]+[/-][0-9]+\n"))) << r.out;
}

// A line not handled within the limit (60 seconds; shortened here) stops the run with status 3.
TEST_F(ScreenLines, ALineNotDoneInTimeStopsTheRun) {
  launcher_ = "ULPROP_LINE_LIMIT_MS=1 timeout 60 ";
  const std::string script = Script("slow.txt", "sheet\ncancel\n");
  const Result r = Run("new " + script);
  EXPECT_EQ(r.status, 3) << r.out << Err();
  EXPECT_NE(Err().find("ulprop: " + script + ":1: not done within"), std::string::npos) << Err();
}

}  // namespace

namespace {

TEST_F(ScreenLines, TheExpressDialogAndTheEditorsRunFromTheirLines) {
  const std::string script = Script("express.txt",
                                    "call view.ExecExpressDialog\ncaption\nset 4313 Lavoie\ntext 4313\nok\n"
                                    "call view.CMEditULHGoal\ncall view.CMEditFamily\n"
                                    "call view.CMEditULHTax\ncaption\ncancel\n");
  const Result r = Run("new " + script);
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  EXPECT_NE(r.out.find("caption=Lumivest Express\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("text.4313=Lavoie\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("call=1\ncall=done\ncall=done\n"), std::string::npos) << r.out;  // OK; goal and family open nothing
  EXPECT_NE(r.out.find("caption=Tax \ncall=done\n"), std::string::npos) << r.out;
}

// A combo box of the coverage page (the cost of insurance: line 1 "Yearly renewable" keeps 0, line 2 "Renewable
// to 85" keeps 3) driven by its lines and its kept values on a saved proposal; what it shows and what the
// coverage holds after each line; an entry or a line it lacks stops the run at that line.
TEST_F(ScreenLines, ACoverageComboBoxTakesLinesAndValues) {
  const std::string make = Script("make.txt",
                                  "[participant 1]\n4124 = 1\n4126 = 1\n4192 = 1\n4187 = \"Julie\"\n4188 = \"Tremblay\"\n"
                                  "4159 = 1975-04-02\n4140 = 1\n4181 = 100000\n4157 = 10\n[proposal]\n4470 = 21\nsave\n");
  const Result made = Run("new " + make);
  std::smatch saved;
  ASSERT_TRUE(std::regex_search(made.out, saved, std::regex("saved=([0-9]+)"))) << Err() << made.out;
  const std::string id = saved[1];
  const std::string renewable = "text.4448=Renewable to 85\n4448=3\n", yearly = "text.4448=Yearly renewable\n4448=0\n";
  const Case cases[] = {
      {"click", "click 4448 2\n", 0, {renewable}, ""},
      {"pick", "click 4448 2\npick 4448 1\n", 0, {renewable, yearly}, ""},
      {"dblclick", "dblclick 4448 2\npick 4448 1\n", 0, {renewable, yearly}, ""},
      {"set", "set 4448 3\nset 4448 0\nset 4448 3\n", 0, {renewable, yearly, renewable}, ""},
      {"no entry", "set 4448 7\n", 1, {"sheet=2\n"}, ":4: combo box 4448 has no entry 7"},
      {"no line", "click 4448 3\n", 1, {"sheet=2\n"}, ":4: the combo box has no line 3"},
  };
  for (const Case& c : cases) {
    // Each line is followed by what the box shows and what the coverage holds.
    std::string lines;
    for (size_t at = 0, end; (end = c.script.find('\n', at)) != std::string::npos; at = end + 1)
      lines += c.script.substr(at, end - at) + "\ntext 4448\nprint 4448\n";
    const std::string script = Script("combo.txt", "select 1\nsheet\ntab 1\n" + lines + "cancel\n");
    const Result r = Run("open " + id + " " + script);
    Expect(c, script, r);
  }
}

}  // namespace

namespace {

// The premium and accounts page's operations on the page run as the only tab of a sheet: the rate refresh
// stopping at account 999 (998 is no account: no rates, 100 years), the account choices, availability by the
// monthly deduction flag, the paid-up rule and the totals; the premium editor answers the paid-up rule too;
// an accounts operation on a window that is not such a page stops the run.
TEST_F(ScreenLines, ThePremiumAndAccountsPagesOperations) {
  const std::string fields =
      "[proposal]\n4336 = 3\n4944 = 1\n4945 = 1\n5686 = 1\n"
      "[rows 5749]\n4451=998 4399=1 4400=0.5 4364=5\n4451=999 4399=0 4364=5\n4451=998 4399=0 4400=0.5 4364=5\n";
  const Case cases[] = {
      {"page",
       fields + "open GULPremFundDialogEx UL_DLG_PREMIUM\ncall page.RefreshFundRates\ncall page.IsTypecodeValid 4451 998\n"
                "call page.IsTypecodeValid 4451 999\ncall page.AvailabilityTest 5946\ncall page.PaidupMature\n"
                "call page.UpdateTotalAlloc_Pct_Amt\ncall page.CanClose\ncancel\nprint rows.5749\n"
                "open GULPremiumDialog Hit_UL_PremAdv\ncaption\ncall page.PaidupMature\ncancel\n",
       0,
       {"call=done\ncall=0\ncall=1\ncall=1\ncall=0\ncall=1 0\ncall=1\n", "GULPremFundDialogEx=2\n",
        "rows.5749.1.4400=0\n", "rows.5749.1.4364=100\n", "rows.5749.3.4400=0.5\n", "rows.5749.3.4364=5\n",
        "caption=Premium\ncall=0\n", "GULPremiumDialog=2\n"},
       ""},
      {"not the page", "open GULPremiumDialog Hit_UL_PremAdv\ncall page.RefreshFundRates\n", 1, {},
       ":14: page.RefreshFundRates: the window is no premium and accounts page"},
  };
  for (const Case& c : cases) {
    const std::string script = Script("premium.txt", kInsured + c.script);
    const Result r = Run("new " + script);
    Expect(c, script, r);
  }
}

}  // namespace

// ---- the income and goal pages' operations

namespace {

// On a saved proposal whose base insured is 45: the goal tab's conversions, a type code, availability and the
// closing check; then an income editor the view opens takes the same lines; a line without its argument stops.
TEST_F(ScreenLines, TheIncomePagesOperationsRunOnTheTabAndOnTheEditor) {
  const Result made = Run("new " + Script("make.txt", std::string(kInsured) + "save\n"));
  std::smatch saved;
  ASSERT_TRUE(std::regex_search(made.out, saved, std::regex("saved=([0-9]+)"))) << Err() << made.out;
  const std::string id = saved[1];
  const std::string script = Script("income.txt",
                                    "[proposal]\n4476 = 2\nselect 1\nsheet\ntab 3\ncall page.YearOfAge 50\n"
                                    "call page.AgeAtYear 1\ncall page.AgeAtYear 70\ncall page.IsTypecodeValid 4469 3\n"
                                    "call page.IsTypecodeValid 4469 2\ncall page.AvailabilityTest 6541\n"
                                    "call page.CanClose\ncancel\n"
                                    "call view.CMEditULHInc\ncaption\ncall page.YearOfAge 46\ncall page.AgeAtYear 10\n"
                                    "cancel\n");
  Result r = Run("open " + id + " " + script);
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  // Year 5 at 50, age 46 in year 1, 105 past the end; "Solve For" refused while the sum insured is solved for;
  // the retirement group hidden for this product; the page closes.
  EXPECT_NE(r.out.find("call=5\ncall=46\ncall=105\ncall=0\ncall=1\ncall=2\ncall=1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("caption=Income\ncall=1\ncall=55\n"), std::string::npos) << r.out;
  const std::string bad = Script("bad.txt", "select 1\nsheet\ntab 3\ncall page.AgeAtYear\n");
  r = Run("open " + id + " " + bad);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(Err().find("page.AgeAtYear needs 1 arguments"), std::string::npos) << Err();
  const std::string none = Script("none.txt", "call page.YearOfAge 50\n");
  r = Run("open " + id + " " + none);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(Err().find("no income page is open"), std::string::npos) << Err();
}

}  // namespace
