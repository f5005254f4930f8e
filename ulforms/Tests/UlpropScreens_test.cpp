// ulprop's screen lines on the sample installation: the sheet opened, its tabs and caption printed, a tab
// chosen, the exchange signal posted and the sheet closed, hit answers printed, a picture grabbed; a line naming
// a control the window lacks stops the run with its file and line.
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

class ScreenLines : public ULToolFolder {
 protected:
  ScreenLines() { launcher_ = "timeout 30 "; }
};

TEST_F(ScreenLines, TheSheetOpensSwitchesTabsAndClosesOnTheExchangeSignal) {
  const std::string shot = path_ + "/sheet.png";
  const std::string script = Script("sheet.txt",
                                    "[participant 1]\n4124 = 1\n4126 = 1\n4159 = 1975-04-02\n[proposal]\n4470 = 21\n"
                                    "select 1\nsheet\ntabs\ncaption\ntab 0\ngrab " + shot + "\ncall sheet.CanClose\n"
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
  EXPECT_NE(r.out.find("call=1\nsheet="), std::string::npos) << r.out;  // the check passes, then it closes
  EXPECT_NE(r.out.find("=main 3708 0 0\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("call=1\ncall=0\ncall=done\ncall=2\nredraw.4920=chkbtn.bmp\ncall=done\ncall=done\n"
                       "posted.0=view 273 3531 0\n"), std::string::npos) << r.out;
  QImage picture(QString::fromStdString(shot));
  EXPECT_GT(picture.width(), 400);
  EXPECT_GT(picture.height(), 300);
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
  const std::string script = Script("bound.txt", "[participant 1]\n4124 = 1\n4126 = 1\n4187 = \"Julie\"\n"
                                                 "4188 = \"Tremblay\"\n4159 = 1975-04-02\nselect 1\nsheet\ntab 0\ntext 4341 4187 4188\ncancel\n");
  const Result r = Run("new " + script);
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  EXPECT_NE(r.out.find("text.4187=Julie\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("text.4188=Tremblay\n"), std::string::npos) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("text\\.4341=[0-9]+[/-][0-9]+[/-][0-9]+\n"))) << r.out;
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

}  // namespace
