// The layout checks of a dialog template made over a parent window: the labels whose text does not fit
// (a check box's text beside its box, a static text on as many lines as its height holds), and the "Name:"
// labels that run up to the control after them on their line. Each answers one line per fault.
#pragma once

#include <string>
#include <vector>

class TModule;
class TWindow;

namespace pln::test {

std::vector<std::string> OverflowingLabels(TWindow* parent, TModule* module, const char* name);
std::vector<std::string> TouchingLabels(TWindow* parent, TModule* module, const char* name);

}  // namespace pln::test
