// ulprop's "call page.OP" lines of the coverage page and its children dialog (tools/README.md).
#pragma once

#include <string>
#include <vector>

class GULView;

// Runs the operation of a "call page.OP ..." line on a coverage page made for the call over the view and prints
// "call=VALUE"; false when the operation is not one of these. Throws std::runtime_error on missing arguments.
bool UlpropCoverageCall(GULView* view, const std::vector<std::string>& words);
