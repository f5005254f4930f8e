/*
 * Checks the table that GetReportKeywords returns. The first test walks all rows to show that
 * names and opcodes are unique and that the kinds add up to the total; the second looks up chosen
 * rows by name and compares their opcode, kind and argument count. Both fold names to upper case
 * first, so spellings that differ in case are one keyword.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "ReportKeywords.h"

namespace {
std::string Upper(const char* s) {
  std::string u(s);
  // toupper is undefined for negative values other than EOF, hence the cast through unsigned char.
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}
}  // namespace

TEST(ReportKeywords, OneRowPerKeywordAndOpcode) {
  unsigned count = 0;
  const DReportKeyword* k = GetReportKeywords(&count);
  ASSERT_EQ(count, 190u);
  std::set<std::string> names;
  std::set<int> opcodes;
  std::map<int, int> kinds;
  for (unsigned i = 0; i < count; ++i) {
    EXPECT_TRUE(names.insert(Upper(k[i].keyword)).second) << k[i].keyword << " twice";
    EXPECT_TRUE(opcodes.insert(k[i].opcode).second) << k[i].opcode << " twice";
    EXPECT_LT(k[i].opcode, 0);
    ++kinds[k[i].kind];
    // The reverse does not hold: commands such as legend and functions such as DDEDEBUG have -1
    // too.
    if (k[i].kind == kKeywordStatement) {
      EXPECT_EQ(k[i].args, -1) << k[i].keyword;
    }
  }
  // 136 + 40 + 14 = 190, so a new row changes its kind's count and the total above.
  EXPECT_EQ(kinds[kKeywordCommand], 136);
  EXPECT_EQ(kinds[kKeywordFunction], 40);
  EXPECT_EQ(kinds[kKeywordStatement], 14);
}

TEST(ReportKeywords, RowsCarryTheirOpcodeKindAndArgumentCount) {
  unsigned count = 0;
  const DReportKeyword* k = GetReportKeywords(&count);
  std::map<std::string, DReportKeyword> byName;
  for (unsigned i = 0; i < count; ++i) byName[Upper(k[i].keyword)] = k[i];
  struct Case {
    const char* name;
    int opcode, kind, args;
  } cases[] = {
      {"al", -6800, kKeywordCommand, 0},          {"colreporttotalsstartx", -6959, kKeywordCommand, 18},
      {"text", -6841, kKeywordCommand, 1},        {"legend", -6834, kKeywordCommand, -1},
      {"gssetnthyear", -6939, kKeywordCommand, -1}, {"bitmapHO", -9106, kKeywordCommand, 3},
      {"min", -9041, kKeywordFunction, 2},        {"DDEDEBUG", -9053, kKeywordFunction, -1},
      {"printcurrency", -9105, kKeywordFunction, 1}, {"DEFINIT", -9013, kKeywordStatement, -1},
  };
  for (const Case& c : cases) {
    auto it = byName.find(Upper(c.name));
    ASSERT_NE(it, byName.end()) << c.name;
    EXPECT_EQ(it->second.opcode, c.opcode) << c.name;
    EXPECT_EQ(it->second.kind, c.kind) << c.name;
    EXPECT_EQ(it->second.args, c.args) << c.name;
  }
  // The first and last rows pin the table's ends.
  EXPECT_STREQ(k[0].keyword, "al");
  EXPECT_STREQ(k[count - 1].keyword, "printcurrency");
}
