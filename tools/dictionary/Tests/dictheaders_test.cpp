/*
 * Checks the generated headers against the dictionaries as the session's own loaders read them.
 * The header text is parsed line by line with regular expressions, and each symbol or code found
 * is looked up in the loaded tables and sets; lines that differ come back as a list, so a failure
 * prints them. The fixture loads the dictionaries before either test runs. A running count of
 * parsed lines shows that the patterns matched something, and a second test feeds in altered lines
 * to prove that differences are noticed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "DSymTable.h"
#include "allsym.h"
#include "alltc.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// The lines of generated symbols the session reads otherwise: not in the table the comment names, with another
// type or another English description.
std::vector<std::string> SymbolMismatches(const std::string& header, int& seen) {
  // A comment of "ULPERSON CODELIST: Premium choice" splits into table, type and description. The
  // type word is optional, and the description stops at the first semicolon, so text after that is
  // not compared.
  static const std::regex symbol(R"(inline constexpr int (\w+) = (\d+);  // (\w+)(?: (\w+))?: ([^;]*).*)");
  std::vector<std::string> wrong;
  std::istringstream in(header);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_match(line, m, symbol)) continue;
    ++seen;
    DSymTable* table = LoadSymTable(m[3].str().c_str());
    DSym* sym = table ? table->Lookup(std::stoi(m[2].str())) : nullptr;
    // A line without a type word is expected to carry kDefaultTypeCode.
    DSym* type = m[4].matched ? GetDSymTableFactory().LoadBasicTypes()->Lookup(m[4].str().c_str()) : nullptr;
    if (!sym || sym->GetCode() != (type ? type->GetId() : kDefaultTypeCode) || sym->GetDescription(0) != m[5].str())
      wrong.push_back(line);
  }
  return wrong;
}

// The lines of generated codes the session does not hold in the set of the namespace around them.
std::vector<std::string> CodeMismatches(const std::string& header, const std::string& outer, int& seen) {
  static const std::regex set(R"(namespace (\w+) \{)"), code(R"(inline constexpr int (\w+) = (-?\d+);  // (.*))");
  std::vector<std::string> wrong;
  std::istringstream in(header);
  DTypeCodeSet* current = nullptr;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    // The outer namespace is not a code set, so it is passed over. A closing brace does not clear
    // current: codes are checked against the namespace opened last.
    if (std::regex_match(line, m, set) && m[1] != outer) {
      current = LoadTypeCodeSet(m[1].str().c_str());
    } else if (std::regex_match(line, m, code)) {
      ++seen;
      // A set the session cannot find leaves current null, which reports each code under it.
      DSym* entry = current ? current->Lookup(std::stoi(m[2].str())) : nullptr;
      if (!entry || entry->GetDescription(0) != m[3].str()) wrong.push_back(line);
    }
  }
  return wrong;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The session reads the product dictionaries as the generator read them.
class ProductHeaders : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    // The directory has to change before the loads, since ALLTCC.TCC and ALLCTL.CTL are named
    // without a folder.
    ASSERT_EQ(::chdir(PLN_SAMPLE_SOURCE "/run"), 0);  // BASIC.TYP, the shared dictionaries
    ASSERT_GE(LoadTypeDataBase("ALLTCC.TCC"), 0);
    ASSERT_GE(LoadTypeDataBase(PLN_SAMPLE_SOURCE "/src/ULTCC.TCC"), 0);
    ASSERT_GE(LoadTypeDataBase(PLN_SAMPLE_SOURCE "/src/ULFUND.TCC"), 0);
    ASSERT_GE(LoadSymDataBase("ALLCTL.CTL"), 0);
    ASSERT_GE(LoadSymDataBase(PLN_SAMPLE_SOURCE "/src/ULCTL.CTL"), 0);
  }
  static std::string Header(const std::string& prefix, const char* kind) {
    return Slurp(std::string(PLN_DICTIONARY_HEADERS) + "/" + prefix + "/" + prefix + kind + ".h");
  }
};

TEST_P(ProductHeaders, AgreeWithTheSessionsReader) {
  const std::string prefix = GetParam();
  int symbols = 0, codes = 0;
  EXPECT_EQ(SymbolMismatches(Header(prefix, "sym"), symbols), std::vector<std::string>{});
  EXPECT_EQ(CodeMismatches(Header(prefix, "tc"), prefix + "tc", codes), std::vector<std::string>{});
  // A header that cannot be opened reads as empty text and yields no mismatches; these minimum
  // counts make that case fail.
  EXPECT_GT(symbols, 100);
  EXPECT_GT(codes, 20);
}

INSTANTIATE_TEST_SUITE_P(Dictionaries, ProductHeaders, ::testing::Values("ul", "all"));

// The comparison sees a header that says otherwise than the dictionary: another id, type, description or set.
TEST_F(ProductHeaders, SeeADoctoredHeader) {
  int seen = 0;
  const std::string symbols =
      "inline constexpr int PremiumOption = 4473;  // ULPERSON CODELIST: ULPREMIUMOPTIONS. Premium option\n"
      "inline constexpr int PremiumOption = 4474;  // ULPERSON CODELIST: ULPREMIUMOPTIONS. Premium option\n"
      "inline constexpr int PremiumOption = 4473;  // ULPERSON INTEGER: ULPREMIUMOPTIONS. Premium option\n"
      "inline constexpr int PremiumOption = 4473;  // ULPERSON CODELIST: Premium choice\n"
      "inline constexpr int PremiumOption = 4473;  // ULINDIV CODELIST: ULPREMIUMOPTIONS. Premium option\n";
  // The first line agrees; the other four differ in id, type, description and table, in that
  // order.
  EXPECT_EQ(SymbolMismatches(symbols, seen).size(), 4u);
  const std::string codes =
      "namespace ULFREQUENCIES {\ninline constexpr int Monthly = 4;  // Monthly\n"
      "inline constexpr int Monthly = 3;  // Monthly\n}\n"
      "namespace ULLIVES {\ninline constexpr int Monthly = 4;  // Monthly\n}\n";
  EXPECT_EQ(CodeMismatches(codes, "ultc", seen).size(), 2u);
  // Both calls add to the same counter: five symbol lines and three code lines.
  EXPECT_EQ(seen, 8);
}

// The names code writes compile to the dictionary's numbers.
static_assert(ulsym::PremiumOption == 4473 && ultc::ULPREMIUMOPTIONS::YearByYear == 5);
static_assert(allsym::ProposalName == 1196 && alltc::PROVINCES::Quebec == 10);

}  // namespace
