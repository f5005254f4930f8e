/*
 * Turns the two compiled-in data texts into lookup tables. ParseDataText splits a text into names
 * and raw entries, and the constructor of Data decodes those entries into ids and kinds. The
 * lookups go through TheData, which builds everything on first use, so a malformed text throws
 * from whichever lookup comes first. The references handed out stay valid until the program ends.
 */
#include "famswitch/ExchangeTables.h"

#include <map>
#include <stdexcept>

namespace famswitch {

extern const char kExchangeTablesText[];
extern const char kSwitchMapsText[];

std::string_view ExchangeTablesText() { return kExchangeTablesText; }
std::string_view SwitchMapsText() { return kSwitchMapsText; }

Kind KindOfLetter(char letter) {
  switch (letter) {
    case 'i': return Kind::Int;
    case 'l': return Kind::Long;
    case 'd': return Kind::Double;
    case 's': return Kind::Text;
    case 'p': return Kind::Percent;
    case 'j': return Kind::Date;
    default: throw std::invalid_argument(std::string("no value kind '") + letter + "'");
  }
}

// Indexed by the enum's numeric value: Percent is 4 and gives 'p'. The string must keep the order
// of Kind and agree with KindOfLetter.
char LetterOf(Kind kind) { return "ildspj"[static_cast<int>(kind)]; }

std::vector<std::pair<std::string, std::vector<std::string>>> ParseDataText(std::string_view text) {
  std::vector<std::pair<std::string, std::vector<std::string>>> tables;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // For a last line without a line break this is one past the size, which ends the loop.
    at = end + 1;
    if (line.empty() || line[0] == '#') continue;
    if (line[0] != ' ') {
      const size_t colon = line.find(':');
      if (colon == std::string_view::npos || colon == 0) throw std::invalid_argument("a table line without its name");
      tables.emplace_back(std::string(line.substr(0, colon)), std::vector<std::string>{});
      // What follows the colon is split like a continuation line, so entries may start on the
      // name's line.
      line.remove_prefix(colon + 1);
    } else if (tables.empty()) {
      throw std::invalid_argument("a continuation line before any table");
    }
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && line[i] == ' ') ++i;
      const size_t start = i;
      while (i < line.size() && line[i] != ' ') ++i;
      if (i > start) tables.back().second.emplace_back(line.substr(start, i - start));
    }
  }
  return tables;
}

namespace {

int Number(const std::string& text, size_t& at) {
  const size_t start = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  // At most six digits, so std::stoi cannot overflow an int.
  if (at == start || at - start > 6) throw std::invalid_argument("a bad entry \"" + text + "\"");
  return std::stoi(text.substr(start, at - start));
}

struct Data {
  std::map<std::string, Table, std::less<>> tables;
  std::map<std::string, FieldMap, std::less<>> maps;
  std::vector<std::pair<int, int>> codes;

  Data() {
    for (const auto& [name, entries] : ParseDataText(ExchangeTablesText())) {
      Table& table = tables[name];
      for (const std::string& e : entries) {
        size_t at = 0;
        const int id = Number(e, at);
        // Exactly one character, the kind letter, must be left: in "1359s" at is 4 and the size 5.
        if (at + 1 != e.size()) throw std::invalid_argument("a bad entry \"" + e + "\"");
        table.push_back({id, KindOfLetter(e[at])});
      }
    }
    for (const auto& [name, entries] : ParseDataText(SwitchMapsText())) {
      const bool isCodes = name == "codes";
      FieldMap& map = maps[name];
      for (const std::string& e : entries) {
        size_t at = 0;
        const int life = Number(e, at);
        int ul = life;
        // In "17098>4333s" the first number stops at 5, the second runs from 6 to 10, and the
        // letter is left. Without '>' both families share the id.
        if (at < e.size() && e[at] == '>') ul = Number(e, ++at);
        if (isCodes) {
          if (at != e.size()) throw std::invalid_argument("a bad code pair \"" + e + "\"");
          codes.emplace_back(life, ul);
          continue;
        }
        if (at + 1 != e.size()) throw std::invalid_argument("a bad entry \"" + e + "\"");
        map.push_back({life, ul, KindOfLetter(e[at])});
      }
    }
    // The loop made an empty map under this name; without the erase, SwitchMap("codes") would
    // return it instead of throwing.
    maps.erase("codes");
  }
};

const Data& TheData() {
  // Built once, even with several threads; if the constructor throws, the next call tries again.
  static const Data data;
  return data;
}

}  // namespace

const Table& ExchangeTable(std::string_view name) {
  const auto& t = TheData().tables;
  auto it = t.find(name);
  if (it == t.end()) throw std::out_of_range("no exchange table " + std::string(name));
  return it->second;
}

const FieldMap& SwitchMap(std::string_view name) {
  const auto& m = TheData().maps;
  auto it = m.find(name);
  if (it == m.end()) throw std::out_of_range("no field map " + std::string(name));
  return it->second;
}

const std::vector<std::pair<int, int>>& RatingCodes() { return TheData().codes; }

}  // namespace famswitch
