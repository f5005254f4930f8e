/*
 * Checks the symbol ids written in a C++ header against the dictionary text files they come from.
 * The header is read as plain text and cut into name and id pairs, which are then looked up in the
 * life and shared dictionaries. A made-up list of pairs shows that the lookup does report a
 * mismatch. The last test goes from the life dictionary to the code-set files.
 */
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "LFFixture.h"

namespace {

std::string Read(const std::string& file) {
  // A file that cannot be opened gives an empty string, not an error; the minimum counts in the
  // tests keep an empty header or life dictionary from passing.
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each "Name = id" of the header.
std::vector<std::pair<std::string, int>> Names(const std::string& header) {
  std::vector<std::pair<std::string, int>> out;
  const std::regex pair(R"(([A-Za-z]\w*) = (\d+))");
  for (auto it = std::sregex_iterator(header.begin(), header.end(), pair); it != std::sregex_iterator(); ++it)
    out.emplace_back((*it)[1].str(), std::stoi((*it)[2].str()));
  return out;
}

// The names that do not stand in the dictionaries: a life name must be its entry's name, a shared name only an id
// the shared dictionary holds.
std::vector<std::string> Mismatches(const std::vector<std::pair<std::string, int>>& names) {
  const std::string life = Read(std::string(PLN_SAMPLE_SOURCE) + "/src/LFCTL.CTL");
  const std::string shared = Read(std::string(PLN_SAMPLE_SOURCE) + "/run/ALLCTL.CTL");
  std::vector<std::string> bad;
  for (const auto& [name, id] : names) {
    // The newline before and the space after pin both ends, so id 1600 does not match an entry
    // with id 16001.
    const bool inLife = life.find("\n" + name + " " + std::to_string(id) + " ") != std::string::npos;
    const bool inShared = std::regex_search(shared, std::regex("\n\\w+ " + std::to_string(id) + " "));
    if (!inLife && !inShared) bad.push_back(name);
  }
  return bad;
}

TEST(LFIds, EveryNamedSymbolIsTheDictionarysEntry) {
  const auto names = Names(Read(std::string(PLN_SAMPLE_SOURCE) + "/../lifeforms/Include/document/LFIds.h"));
  ASSERT_GT(names.size(), 200u);
  EXPECT_EQ(Mismatches(names), std::vector<std::string>{});
  // Only names must be unique; two names with the same id pass.
  std::set<std::string> seen;
  for (const auto& n : names) EXPECT_TRUE(seen.insert(n.first).second) << n.first << " named twice";
}

TEST(LFIds, ADoctoredNameIsFound) {
  EXPECT_EQ(Mismatches({{"BaseInsured", 16001}}), std::vector<std::string>{});
  EXPECT_EQ(Mismatches({{"BaseInsured", 16003}, {"Nothing", 99999}}),
            (std::vector<std::string>{"BaseInsured", "Nothing"}));
}

// Every code set a life symbol names is in the life or shared code sets.
TEST(LFIds, TheCodeSetsOfTheSymbolsExist) {
  const std::string life = Read(std::string(PLN_SAMPLE_SOURCE) + "/src/LFCTL.CTL");
  const std::string codes = Read(std::string(PLN_SAMPLE_SOURCE) + "/src/LFTCC.TCC") +
                            Read(std::string(PLN_SAMPLE_SOURCE) + "/run/ALLTCC.TCC");
  // Captures the capitals between the quote and the dot: ` AB "XYZ. ` gives XYZ.
  const std::regex set(R"( [A-Z]+ "([A-Z]+)\. )");
  int found = 0;
  for (auto it = std::sregex_iterator(life.begin(), life.end(), set); it != std::sregex_iterator(); ++it, ++found)
    EXPECT_NE(codes.find("#define " + (*it)[1].str()), std::string::npos) << (*it)[1].str();
  EXPECT_GT(found, 10);
}

}  // namespace
