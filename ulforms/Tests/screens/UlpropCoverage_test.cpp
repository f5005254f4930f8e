// ulprop's coverage-page checks on the sample installation: a saved proposal opened, its coverage tab chosen,
// the closing check, availability and type codes by symbol and the children dialog's years to 21.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "ULFixture.h"

namespace {

class PageCheckLines : public ULToolFolder {
 protected:
  PageCheckLines() { launcher_ = "timeout 60 "; }
  // A saved single-life proposal: one base insured who owns it; its id.
  long Saved() {
    const std::string script = Script("make.txt",
                                      "[participant 1]\n4124 = 1\n4126 = 1\n4192 = 1\n4187 = \"Julie\"\n4188 = \"Tremblay\"\n"
                                      "4159 = 1975-04-02\n[proposal]\n4470 = 21\nsave\n");
    const ToolResult r = Run("new " + script);
    EXPECT_EQ(r.status, 0) << Err() << r.out;
    std::smatch m;
    if (!std::regex_search(r.out, m, std::regex("saved=([0-9]+)"))) return -1;
    return std::stol(m[1]);
  }
};

TEST_F(PageCheckLines, TheClosingCheckAvailabilityTypeCodesAndYearsTo21) {
  const long id = Saved();
  ASSERT_GE(id, 0);
  const std::string script =
      Script("page.txt",
             "select 1\nsheet\ntab 1\ncall page.AvailabilityTest 6320\ncall page.AvailabilityTest 4140\n"
             "call page.IsTypecodeValid 6343 2\ncall page.IsTypecodeValid 6343 3\ncall page.GetMaxYearsTo21 1\n"
             "call page.CanClose\ncall page.CanClose\ncancel\n");
  const ToolResult r = Run("open " + std::to_string(id) + " " + script);
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  // The base section: the term rider hidden; option 2 of Shelter Elevra refused; no children; accepted twice.
  EXPECT_NE(r.out.find("call=0\ncall=2\ncall=0\ncall=1\ncall=21\ncall=1\ncall=1\n"), std::string::npos) << r.out;
}

TEST_F(PageCheckLines, AMissingArgumentStops) {
  const long id = Saved();
  ASSERT_GE(id, 0);
  const std::string script = Script("bad.txt", "select 1\nsheet\ntab 1\ncall page.IsTypecodeValid 6343\n");
  const ToolResult r = Run("open " + std::to_string(id) + " " + script);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(Err().find("IsTypecodeValid needs 2 arguments"), std::string::npos) << Err();
}

}  // namespace
