// The exchange and switch lines: a universal-life proposal carried into a life one and back, the later lines on
// the new proposal, no exchange file left in the export folder; the exchange text written as the file holds it.
#include <filesystem>
#include <fstream>

#include "PropctlFixture.h"

namespace {

using propctltest::Propctl;
using propctltest::Result;

class Switch : public Propctl {
 protected:
  Result Of(const std::string& family, const std::string& arguments) {
    return Run(std::string("env QT_QPA_PLATFORM=offscreen PLENORA_TODAY=2026-03-15 ") + PLN_PROPCTL,
               "--family " + family + " " + arguments);
  }
  // Files of the installation's folders whose names start as the exchange files' do.
  size_t ExchangeFiles() const {
    size_t n = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(path_))
      n += e.path().filename().string().rfind("nyxel-", 0) == 0;
    return n;
  }
};

TEST_F(Switch, AUniversalLifeProposalBecomesLifeAndBack) {
  const std::string script = Script("ul.txt",
                                    "[proposal]\n1196 = \"Julie // Tremblay\"\n4470 = 22\n"
                                    "[participant 1]\n4124 = 1\n4146 = 30\n"
                                    "[participant 2]\n4124 = 1\n4146 = 30\n"
                                    "switch 6\n"
                                    "print 1197 1196 17106 count.participants participant.2.16001\n"
                                    "switch 4\n"
                                    "print 1197 1196 4470 count.participants\n");
  const Result r = Of("ul", "new --type 4 " + script);
  ASSERT_EQ(r.status, 0) << r.out << Err();
  EXPECT_EQ(r.out,
            "1197=6\n1196=Julie // Tremblay\n17106=24\ncount.participants=2\nparticipant.2.16001=1\n"
            "1197=4\n1196=Julie // Tremblay\n4470=22\ncount.participants=2\n");
  EXPECT_EQ(ExchangeFiles(), 0u);
}

TEST_F(Switch, ExchangeWritesTheFamilysTextAndBadSwitchesStop) {
  const std::string file = path_ + "/out.txt";
  ASSERT_EQ(Of("life", "new --type 7 -e 'exchange " + file + "'").status, 0) << Err();
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.rfind("LF // 33.00   // 1\rSTART OF PROP HEADER   // 1\r", 0), 0u) << text.substr(0, 80);
  // A type of the proposal's own family, and a type of none.
  for (const char* type : {"7", "99", "x"}) {
    const Result r = Of("life", std::string("new --type 7 -e 'switch ") + type + "'");
    EXPECT_EQ(r.status, 1) << type;
    EXPECT_NE(Err().find("switch"), std::string::npos) << Err();
  }
}

}  // namespace
