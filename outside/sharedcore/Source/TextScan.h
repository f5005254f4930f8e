// Scanning the text of data-file sections.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sharedcore {

// The name with ASCII letters upper-cased: the key by which names are compared.
std::string UpperKey(std::string_view name);
// Without blanks, tabs and carriage returns at either end.
std::string_view Trim(std::string_view s);
// Calls f(line) for each line of text that is neither empty nor a "//" comment, trimmed; stops and answers
// false when f does.
template <class F> bool ForEachLine(std::string_view text, F f) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.substr(0, 2) == "//") continue;
    if (!f(line)) return false;
  }
  return true;
}
// Appends the numbers of text, separated by commas or white space (empty entries skipped); false when an
// entry is not a finite decimal number.
bool AppendNumbers(std::string_view text, std::vector<double>& out);

}  // namespace sharedcore
