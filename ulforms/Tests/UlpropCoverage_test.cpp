// ulprop's coverage page lines on the sample installation: the closing check, availability and type codes by
// symbol, and the children dialog's years to 21, each printed as "call=VALUE".
#include <gtest/gtest.h>

#include <string>

#include "ULFixture.h"

namespace {

class CoverageLines : public ULToolFolder {
 protected:
  CoverageLines() { launcher_ = "timeout 30 "; }
};

TEST_F(CoverageLines, ThePagesAnswersBySymbol) {
  const std::string script =
      Script("page.txt",
             "[participant 1]\n4124 = 0\n4126 = 1\n4159 = 1975-04-02\n[proposal]\n4470 = 21\n6320 = 1\n6323 = 7\n"
             "call page.AvailabilityTest 6320\ncall page.AvailabilityTest 4438\ncall page.AvailabilityTest 5035\n"
             "call page.IsTypecodeValid 6343 2\ncall page.IsTypecodeValid 6343 3\ncall page.GetMaxYearsTo21 1\n");
  const ToolResult r = Run("new " + script);
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  // No base insured yet: the header shows, the base fields hide, the multiple coverage greys.
  EXPECT_NE(r.out.find("call=0\ncall=2\ncall=1\ncall=0\ncall=1\ncall=21\n"), std::string::npos) << r.out;
}

TEST_F(CoverageLines, TheClosingCheckAndAnUnknownOperation) {
  const std::string ok = Script("ok.txt",
                                "[participant 1]\n4124 = 1\n4126 = 1\n4159 = 1975-04-02\n[proposal]\n4470 = 21\n"
                                "6320 = 1\n6323 = 7\ncall page.CanClose\ncall page.AvailabilityTest 4438\n");
  const ToolResult r = Run("new " + ok);
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  EXPECT_NE(r.out.find("call=1\ncall=0\n"), std::string::npos) << r.out;
  const std::string bad = Script("bad.txt", "call page.NoSuchThing\n");
  const ToolResult b = Run("new " + bad);
  EXPECT_NE(b.status, 0);
  EXPECT_NE(Err().find("no operation page.NoSuchThing"), std::string::npos) << Err();
}

}  // namespace
