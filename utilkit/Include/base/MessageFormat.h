// A validation or rule message: its stored text with printf conversions, filled from typed arguments. Each
// conversion is checked against its argument (%d and %i an int; %f, %g and %e a double; %s a text) and the count
// must match; a text whose conversions do not fit is shown unformatted (its first 255 characters) and logged. A
// result longer than 255 characters shows the "Erreur longueur" box and keeps its first 255.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "plnexport.h"

namespace pln {

using MessageArg = std::variant<int, double, std::string>;

// The message formatted into out; false (out = the stored text) when the conversions do not fit the arguments.
PLN_EXPORT bool FormatRuleMessage(const std::string& format, const std::vector<MessageArg>& args, std::string& out);

// The conversion letters of a text in their order ("ddd" for "%d/%d/%d", "ff" for "%1.3f%% and %1.2f"), "%%"
// not counted; "?" for a conversion this formatter does not take.
PLN_EXPORT std::string MessageSignature(const std::string& text);

}  // namespace pln
