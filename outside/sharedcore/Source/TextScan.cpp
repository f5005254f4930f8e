/*
 * Text helpers for data-file sections: comparison keys, trimming and number lists.
 */
#include "TextScan.h"

#include <charconv>
#include <cmath>

namespace sharedcore {

std::string UpperKey(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Numbers before a bad entry stay in out, so callers clear it on false.
bool AppendNumbers(std::string_view text, std::vector<double>& out) {
  auto separator = [](char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  size_t pos = 0;
  while (pos < text.size()) {
    if (separator(text[pos])) {
      ++pos;
      continue;
    }
    size_t end = pos;
    while (end < text.size() && !separator(text[end])) ++end;
    std::string_view token = text.substr(pos, end - pos);
    pos = end;
    // from_chars takes no leading plus, so it is dropped here; a second sign is refused, or "+-5"
    // would read as -5.
    if (token.front() == '+') {
      token.remove_prefix(1);
      if (token.empty() || token.front() == '-' || token.front() == '+') return false;
    }
    double v = 0;
    auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
    // The end check refuses "12x"; isfinite refuses "inf" and "nan", which from_chars accepts.
    if (ec != std::errc() || ptr != token.data() + token.size() || !std::isfinite(v))
      return false;
    out.push_back(v);
  }
  return true;
}

}  // namespace sharedcore
