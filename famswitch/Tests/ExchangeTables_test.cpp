// The committed tables: each table's size, and the reader refusing a malformed data text.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "famswitch/ExchangeTables.h"

using namespace famswitch;

namespace {

// name -> number of entries of a data text.
std::map<std::string, size_t> Sizes(std::string_view text) {
  // Keying by name drops the order of the tables, so the comparison covers names and counts alone.
  std::map<std::string, size_t> out;
  for (const auto& [name, entries] : ParseDataText(text)) out[name] = entries.size();
  return out;
}

const std::map<std::string, size_t> kExchangeSizes = {
    {"header", 21},          {"ul.person", 10},   {"ul.proposal", 240},   {"ul.individual", 369},
    {"ul.child", 5},         {"ul.substandard", 19}, {"ul.termrating", 3}, {"ul.shortlist", 4},
    {"ul.fundrows", 9},      {"ul.sidelist", 2},  {"lf.proposal", 87},    {"lf.individual", 362},
    {"lf.child", 5},         {"lf.substandard", 20}, {"lf.permrating", 3}, {"ul.coverage", 1}};
const std::map<std::string, size_t> kMapSizes = {{"map.document", 21}, {"map.proposal", 31},
                                                 {"map.individual", 268}, {"map.child", 5},
                                                 {"map.substandard", 20}, {"map.rating", 3}, {"codes", 26}};

}  // namespace

// Comparing whole maps catches a missing or an extra table as well as a wrong count. The loops
// then go through the lookups by name, which the parse in Sizes does not use.
TEST(ExchangeTables, EachTableHasItsEntries) {
  EXPECT_EQ(Sizes(ExchangeTablesText()), kExchangeSizes);
  EXPECT_EQ(Sizes(SwitchMapsText()), kMapSizes);
  for (const auto& [name, size] : kExchangeSizes) EXPECT_EQ(ExchangeTable(name).size(), size) << name;
  for (const auto& [name, size] : kMapSizes) {
    // The codes are pairs with an accessor of their own, so they are counted after the loop
    // instead.
    if (name == "codes") continue;
    EXPECT_EQ(SwitchMap(name).size(), size) << name;
  }
  EXPECT_EQ(RatingCodes().size(), 26u);
}

TEST(ExchangeTables, TheSizeCheckSeesADoctoredText) {
  std::string doctored(ExchangeTablesText());
  // Six characters are the blank, four digits and the kind letter, which takes the header from 21
  // entries to 20. If the entry were not found, erase would throw on npos and the test would fail
  // instead of passing unnoticed.
  doctored.erase(doctored.find(" 1360s"), 6);  // one header entry gone
  EXPECT_NE(Sizes(doctored), kExchangeSizes);
}

TEST(ExchangeTables, EntriesKeepTheirOrderKindAndRepeats) {
  const Table& header = ExchangeTable("header");
  EXPECT_EQ(header.front().id, 1359);
  EXPECT_EQ(header.front().kind, Kind::Text);
  EXPECT_EQ(header.back().id, 30193);
  EXPECT_EQ(header.back().kind, Kind::Int);
  // 4374 and 4375 are written twice in the universal-life proposal table.
  int twice = 0;
  // Each match adds 1, as the comparison converts to an int.
  for (const Field& f : ExchangeTable("ul.proposal")) twice += f.id == 4374;
  EXPECT_EQ(twice, 2);
  // A copy stays valid whether SwitchMap returns a reference or a temporary.
  const Mapped first = SwitchMap("map.individual").front();
  EXPECT_EQ(first.life, 16001);
  EXPECT_EQ(first.ul, 4124);
  // The life code comes first and the universal-life code second, so this pair turns 114 into 104
  // towards life.
  EXPECT_EQ(RatingCodes()[3], std::make_pair(104, 114));
  // The product version is text in both copies of the document maps.
  EXPECT_EQ(SwitchMap("map.proposal").front().kind, Kind::Text);
}

TEST(ExchangeTables, AMalformedDataTextIsRefused) {
  // The entry 12i is well formed each time, so the refusal comes from the line's shape: a
  // continuation with no table before it, no colon, or an empty name.
  for (const char* bad : {" 12i continuation first\n", "nocolon 12i\n", ":12i\n"})
    EXPECT_THROW(ParseDataText(bad), std::invalid_argument) << bad;
  EXPECT_THROW(KindOfLetter('x'), std::invalid_argument);
  EXPECT_THROW(ExchangeTable("none"), std::out_of_range);
}
