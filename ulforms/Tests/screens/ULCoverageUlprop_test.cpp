// ulprop's coverage-page operations on the sample installation: a saved proposal opened, its coverage tab
// chosen, the list's lines read by their item data, operations of the page called by name; an unknown
// operation or a page not yet shown stops the run with its file and line.
#include <gtest/gtest.h>

#include <regex>

#include "ULFixture.h"

namespace {

class CoverageLines : public ULToolFolder {
 protected:
  CoverageLines() { launcher_ = "timeout 60 "; }
  // A saved proposal: one base insured holding a 10-year term rider; its id.
  long Saved() {
    const std::string script = Script("make.txt",
                                      "[participant 1]\n4124 = 1\n4126 = 1\n4192 = 1\n4187 = \"Julie\"\n4188 = \"Tremblay\"\n"
                                      "4159 = 1975-04-02\n4140 = 1\n4181 = 100000\n4157 = 10\n[proposal]\n4470 = 21\nsave\n");
    const ToolResult r = Run("new " + script);
    EXPECT_EQ(r.status, 0) << Err() << r.out;
    std::smatch m;
    if (!std::regex_search(r.out, m, std::regex("saved=([0-9]+)"))) return -1;
    return std::stol(m[1]);
  }
};

TEST_F(CoverageLines, ThePageOperationsRunByName) {
  const long id = Saved();
  ASSERT_GE(id, 0);
  const std::string script = Script("page.txt",
                                    "select 1\nsheet\ntab 1\ncall page.refreshList\ncall page.caret 1\ncall page.getItemData\n"
                                    "call page.getSubsType 6431\ncall page.IsMaxParticipantSelected\n"
                                    "call page.ValidateSection 2\ncall page.deleteCoverage\ncall page.refreshList\ncancel\n");
  const ToolResult r = Run("open " + std::to_string(id) + " " + script);
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  EXPECT_NE(r.out.find("call=2\ncall=done\ncall=2 0 4140\ncall=107\ncall=0\ncall=1\ncall=done\ncall=1\n"),
            std::string::npos)
      << r.out;
}

TEST_F(CoverageLines, AnUnknownOperationOrAnUnseenPageStops) {
  const long id = Saved();
  ASSERT_GE(id, 0);
  const std::string unseen = Script("unseen.txt", "sheet\ncall page.refreshList\n");
  ToolResult r = Run("open " + std::to_string(id) + " " + unseen);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(Err().find("ulprop: " + unseen + ":2: the coverage page is not open"), std::string::npos) << Err();
  const std::string unknown = Script("unknown.txt", "sheet\ntab 1\ncall page.noSuchThing\n");
  r = Run("open " + std::to_string(id) + " " + unknown);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(Err().find("ulprop: " + unknown + ":3: no operation page.noSuchThing"), std::string::npos) << Err();
}

}  // namespace
