// propctl's retirement-income-fund screen lines on a copy of the sample installation: the sheet opened with its
// four tabs and its caption in both languages, its check asked and the sheet cancelled; the section buttons hit
// (their redraws printed) and the page a jump answers following the button hit; the funds page opened by class
// and a fund added through its buttons and fields; the express page's fund kept after OK (the focused field
// taken) and not after Cancel; a class or an operation the family lacks stops the run at
// its line.
#include <gtest/gtest.h>

#include <string>

#include "RFFixture.h"

namespace {

class ScreenLines : public RFToolFolder {
 protected:
  // The sample RRIF made, then the script's lines.
  ToolRun RunLines(const std::string& lines, const std::string& options = "") {
    return Propctl("new " + options + " " + Sample("RFRRIF.rfq") + " " + Script("lines.rfq", lines));
  }
};

TEST_F(ScreenLines, TheSheetShowsItsFourTabsAndItsCaptionInTheRunsLanguage) {
  const char* captions[] = {"caption=Retirement Income Plans\n", "caption=R\xE9gimes de revenu de retraite\n"};
  for (int language : {0, 1}) {
    const ToolRun r = RunLines("sheet\ntabs\ncaption\ntab 2\ncall sheet.CanClose\ncancel\n",
                               "--language " + std::to_string(language));
    ASSERT_EQ(r.status, 0) << Err() << r.out;
    for (const char* tab : {"tab.0=", "tab.1=", "tab.2=", "tab.3="})
      EXPECT_NE(r.out.find(tab), std::string::npos) << language << r.out;
    EXPECT_EQ(r.out.find("tab.4="), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(captions[language]), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(captions[1 - language]), std::string::npos) << r.out;
    // The sheet's check answers while it is open; Cancel closes it.
    EXPECT_NE(r.out.find("call=1\nsheet=2\n"), std::string::npos) << r.out;
  }
}

TEST_F(ScreenLines, ASectionButtonHitRedrawsTheGroupAndSetsTheChoicePagesJump) {
  const ToolRun r = RunLines(
      "call view.CanHit 20128\ncall view.CanHit 19014\n"
      "call view.Hit 20128\ncall view.WhatIsNextPage rep111.rpt 2\n"
      "call view.Hit 20129\ncall view.WhatIsNextPage REP111.RPT 2\ncall view.CreateDocList\n");
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  EXPECT_NE(r.out.find("call=1\ncall=0\n"), std::string::npos) << r.out;
  // Every button of the group is redrawn, the hit one checked.
  EXPECT_NE(r.out.find("redraw.20128=chkbtn.bmp\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("redraw.20129=yellbtn.bmp\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("redraw.20129=chkbtn.bmp\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("redraw.20128=yellbtn.bmp\n"), std::string::npos) << r.out;
  const size_t first = r.out.find("call=done\ncall="), second = r.out.find("call=done\ncall=", first + 1);
  ASSERT_NE(second, std::string::npos) << r.out;
  const std::string one = r.out.substr(first + 15, r.out.find('\n', first + 15) - first - 15);
  const std::string two = r.out.substr(second + 15, r.out.find('\n', second + 15) - second - 15);
  EXPECT_NE(one, "0");
  EXPECT_NE(one, two) << r.out;  // the jump follows the button hit
  EXPECT_EQ(r.out.find("call=-\n"), std::string::npos) << r.out;  // the line's reports are listed
}

TEST_F(ScreenLines, AFundIsAddedOnTheFundsPageByItsButtonsAndFields) {
  const ToolRun r = RunLines("[proposal]\n19450 = 125000\nprint count.funds\nopen GRFFundsDialog\nclick 19058\nset 19014 1\nset 19372 25000\n"
                             "set 19375 3\nclick 19061\nok\nprint count.funds fund.3.19372 fund.3.19375\n");
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  const size_t before = r.out.find("count.funds=");
  ASSERT_NE(before, std::string::npos) << r.out;
  const int count = std::stoi(r.out.substr(before + 12));
  EXPECT_EQ(count, 2);
  EXPECT_NE(r.out.find("GRFFundsDialog=1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("count.funds=3\n", before + 1), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("fund.3.19372=25000\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("fund.3.19375=3\n"), std::string::npos) << r.out;
}

TEST_F(ScreenLines, TheExpressPageKeepsItsFundOnlyAfterOKWithTheFocusedFieldTaken) {
  struct Case {
    const char* end;
    bool kept;
  } cases[] = {{"key Enter\n", true}, {"cancel\n", false}};
  for (const Case& c : cases) {
    // The amount is typed and left focused: Enter presses OK with it still in its control.
    const ToolRun r = RunLines(std::string("print count.funds fund.1.19375 fund.1.19372\ncall view.ExecExpressDialog\n"
                                           "tabs\nset 19375 7\nclick 19450\nkey Ctrl+A\ntype 80000\n") +
                               c.end + "print count.funds fund.1.19375 fund.1.19372\n");
    ASSERT_EQ(r.status, 0) << c.end << Err() << r.out;
    EXPECT_NE(r.out.find("tab.0=&Express Proposal\t1\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("tab.1="), std::string::npos) << r.out;
    const size_t after = r.out.find("tab.0=");
    ASSERT_NE(after, std::string::npos) << r.out;
    const std::string before = r.out.substr(0, after), then = r.out.substr(after);
    EXPECT_NE(before.find("count.funds=2\n"), std::string::npos) << r.out;
    if (c.kept) {
      EXPECT_NE(then.find("call=1\n"), std::string::npos) << r.out;
      EXPECT_NE(then.find("count.funds=1\nfund.1.19375=7\nfund.1.19372=80000\n"), std::string::npos) << r.out;
    } else {
      // The list is as it was: the first fund's term and amount printed before.
      const std::string first = before.substr(before.rfind("count.funds="));
      EXPECT_NE(then.find(first), std::string::npos) << r.out;
    }
  }
}

// An amount of 10^12 is typed whole in the express page's amount invested and in a fund's amount, not cut to
// its first digits.
TEST_F(ScreenLines, AnOverLargeAmountIsTypedWhole) {
  const char* const scripts[] = {"call view.ExecExpressDialog\nclick 19450\nkey Ctrl+A\ntype 1000000000000\nkey Tab\n"
                                 "text 19450\ncancel\n",
                                 "[proposal]\n19450 = 125000\nopen GRFFundsDialog\nclick 19058\nset 19014 1\nclick 19372\nkey Ctrl+A\n"
                                 "type 1000000000000\nkey Tab\ntext 19372\ncancel\n"};
  const char* const fields[] = {"text.19450=", "text.19372="};
  for (int k = 0; k < 2; ++k) {
    const ToolRun r = RunLines(scripts[k]);
    ASSERT_EQ(r.status, 0) << Err() << r.out;
    const size_t at = r.out.find(fields[k]);
    ASSERT_NE(at, std::string::npos) << r.out;
    const std::string shown = r.out.substr(at, r.out.find('\n', at) - at);
    EXPECT_NE(shown.find("1,000,000,000,000"), std::string::npos) << shown;
  }
}

TEST_F(ScreenLines, AClassOrOperationTheFamilyLacksStopsTheRunAtItsLine) {
  struct Case {
    const char* lines;
    const char* at;
  } cases[] = {{"caption\nopen GULBaseDialog UL_QQ\n", "lines.rfq:2: "}, {"call view.GetFundAlloc 1\n", "lines.rfq:1: "}};
  for (const Case& c : cases) {
    const ToolRun r = RunLines(c.lines);
    EXPECT_EQ(r.status, 1) << c.lines << r.out;
    EXPECT_NE(Err().find(c.at), std::string::npos) << c.lines << Err();
  }
}

}  // namespace
