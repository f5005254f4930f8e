// ulprop's operations on the sheet's participant page: `call part.OP ...` lines.
#pragma once

#include <string>
#include <vector>

class GULAdvancedProperty;

// Runs the words of a call line ("call", "part.OP", arguments...) on the participant page of the open sheet and
// prints its answer; false when the operation is no participant operation. Throws std::runtime_error when the
// sheet or its participant page is not open or an argument is missing.
bool UlpropPartCall(GULAdvancedProperty* sheet, const std::vector<std::string>& words);
