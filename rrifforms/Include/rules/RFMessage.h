// A rule's message: its stored text with printf conversions, filled from typed arguments. A conversion that
// does not fit its argument (or a count that differs) leaves the text unformatted and is logged; a text longer
// than 255 characters shows the "Erreur longueur" box and keeps its first 255.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "plnexport.h"

namespace rfrules {

using MessageArg = std::variant<int, double, std::string>;

// The message formatted into out; false (out = the stored text) when the conversions do not fit the arguments.
PLN_EXPORT bool FormatMessage(const std::string& format, const std::vector<MessageArg>& args, std::string& out);

}  // namespace rfrules
