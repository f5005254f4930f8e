// The framing of data files, shared by the reader and the writer.
#pragma once

#include <string_view>

namespace sharedcore {

inline constexpr std::string_view kSignature = "PLENORA DATA FILE 1\n";
inline constexpr std::string_view kTextTag = "#T ";
inline constexpr std::string_view kBytesTag = "#B ";
inline constexpr std::string_view kEndTag = "#END ";
inline constexpr size_t kMaxNameLength = 255;
inline constexpr size_t kMaxSectionLength = 0x7fffffff;

// A name may be used for a section: 1 to 255 characters, no control characters, no blank at either end.
inline bool ValidSectionName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength || name.front() == ' ' || name.back() == ' ') return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace sharedcore
