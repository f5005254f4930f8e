// The fixed tables of the proposal exchange file and of the product-family switch. They are project data
// (data/exchange.tables, data/switch.maps), compiled into the library and read once on first use.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace famswitch {

// How a value is taken from a data manager, written and given back.
enum class Kind { Int = 0, Long = 1, Double = 2, Text = 3, Percent = 4, Date = 5 };

struct Field {
  int id;
  Kind kind;
};
using Table = std::vector<Field>;

// One field copied by the switch: its life id, its universal-life id and how it is copied.
struct Mapped {
  int life;
  int ul;
  Kind kind;
};
using FieldMap = std::vector<Mapped>;

// The exchange tables: "header", "ul.person", "ul.proposal", "ul.individual", "ul.child", "ul.substandard",
// "ul.termrating", "ul.shortlist", "ul.fundrows", "ul.sidelist", "ul.coverage", "lf.proposal",
// "lf.individual", "lf.child", "lf.substandard", "lf.permrating". Throws std::out_of_range for another name.
const Table& ExchangeTable(std::string_view name);
// The switch's maps: "map.document", "map.proposal", "map.individual", "map.child", "map.substandard",
// "map.rating".
const FieldMap& SwitchMap(std::string_view name);
// The rating codes: {life code, universal-life code} in table order.
const std::vector<std::pair<int, int>>& RatingCodes();

// The text of the two data files as compiled in.
std::string_view ExchangeTablesText();
std::string_view SwitchMapsText();

// A data text read as name -> entries ("1359s", "17098>4333s", "101>101"), in order. Lines starting with '#'
// are comments; a line starting with a blank continues the table before it. Throws std::invalid_argument for
// a malformed text.
std::vector<std::pair<std::string, std::vector<std::string>>> ParseDataText(std::string_view text);
// The kind of a letter (i l d s p j); throws std::invalid_argument for another.
Kind KindOfLetter(char letter);
char LetterOf(Kind kind);

}  // namespace famswitch
