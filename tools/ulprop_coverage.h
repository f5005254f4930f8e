// ulprop's coverage-page operations: "call page.OP ARGS" runs one operation of the open sheet's coverage page.
#pragma once

#include <string>
#include <vector>

class GULView;

// Whether the words name a coverage-page operation ("page." and a name of the table).
bool UlpropIsCoverageCall(const std::vector<std::string>& words);
// Runs it and answers its result as text; throws std::runtime_error when the sheet, the page or an argument is
// missing.
std::string UlpropCoverageCall(GULView* view, const std::vector<std::string>& words);
