/*
 * Reads the life control source and two code-set headers as text and looks for a #define matching
 * each code set the control source names.
 */
#include <fstream>
#include <regex>
#include <sstream>

#include "LFFixture.h"

namespace {

std::string Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every code set a life symbol names is in the life or shared code sets.
TEST(LFDictionary, TheCodeSetsOfTheSymbolsExist) {
  const std::string life = Read(std::string(PLN_SAMPLE_SOURCE) + "/src/LFCTL.CTL");
  const std::string codes = Read(std::string(PLN_SAMPLE_SOURCE) + "/src/LFTCC.TCC") +
                            Read(std::string(PLN_SAMPLE_SOURCE) + "/run/ALLTCC.TCC");
  // Captures the capitals between a quote and a period: in ` AB "XYZ. ` that is XYZ.
  const std::regex set(R"( [A-Z]+ "([A-Z]+)\. )");
  int found = 0;
  for (auto it = std::sregex_iterator(life.begin(), life.end(), set); it != std::sregex_iterator(); ++it, ++found)
    EXPECT_NE(codes.find("#define " + (*it)[1].str()), std::string::npos) << (*it)[1].str();
  // An unreadable file comes back as an empty string, which would otherwise pass with nothing
  // compared.
  EXPECT_GT(found, 10);
}

}  // namespace
