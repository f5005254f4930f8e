/*
 * Turns free text into a single file name by filtering characters, trimming the ends, cutting the
 * length and then replacing an empty result or marking a device name, in that order.
 */
#include "FileNames.h"

#include <cctype>
#include <cstring>

namespace pln {

namespace {

void TrimEnds(std::string& s) {
  size_t from = 0;
  while (from < s.size() && (s[from] == '.' || s[from] == ' ')) ++from;
  s.erase(0, from);
  while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.pop_back();
}

}  // namespace

std::string PlainFileName(std::string_view name, std::size_t maxLength) {
  if (maxLength < 1) maxLength = 1;
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127 || std::strchr("\\/:*?\"<>|", c)) continue;
    // The test looks at what was kept, so dots parted only by a dropped character merge too:
    // "a.?.b" becomes "a.b".
    if (c == '.' && !out.empty() && out.back() == '.') continue;
    out += c;
  }
  TrimEnds(out);
  if (out.size() > maxLength) {
    out.resize(maxLength);
    // The cut can leave a dot or blank at the new end: "ab. cd" cut to 4 is "ab. ", then "ab".
    TrimEnds(out);
  }
  if (out.empty()) return "Proposal";
  // The device names of Windows are no file names there, whatever the extension.
  std::string stem = out.substr(0, out.find('.'));
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const char* const kDevices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                         "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                         "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
  for (const char* device : kDevices)
    if (stem == device) return "_" + out;
  return out;
}

}  // namespace pln
