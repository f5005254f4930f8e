// Small helpers the formula evaluators share.
#pragma once

#include <string>
#include <string_view>

#include "DiduDesc.h"

namespace serf {

// The formula splits into an argument list whose name is the keyword.
inline bool Named(CDiduDesc& desc, std::string_view text, std::string_view keyword) {
  return desc.SplitArguments(text) && desc.ArgumentCount() != 0 && desc.Argument(0) == keyword;
}

// The text with every "(" and ")" made a blank.
inline std::string WithoutParens(std::string text) {
  for (char& c : text)
    if (c == '(' || c == ')') c = ' ';
  return text;
}

inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// "CLASS." + n + "." + keyword, n in decimal.
inline std::string InstancePath(const char* className, int n, const char* keyword) {
  std::string p = className;
  p += '.';
  p += std::to_string(n);
  p += '.';
  p += keyword;
  return p;
}

}  // namespace serf
