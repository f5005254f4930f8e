// A rule's message: its stored text with printf conversions, filled from typed arguments (utilkit's formatter of
// validation messages: conversions checked against their arguments, the result bounded to 255 characters).
#pragma once

#include <string>
#include <vector>

#include "MessageFormat.h"

namespace rfrules {

using MessageArg = pln::MessageArg;

inline bool FormatMessage(const std::string& format, const std::vector<MessageArg>& args, std::string& out) {
  return pln::FormatRuleMessage(format, args, out);
}

}  // namespace rfrules
