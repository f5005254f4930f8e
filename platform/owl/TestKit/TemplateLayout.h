// The layout checks of a dialog template made over a parent window: the labels whose text does not fit
// (a check box's text beside its box, a static text on as many lines as its height holds), and the "Name:"
// labels that run up to the control after them on their line. Each answers one line per fault.
#pragma once

#include <string>
#include <vector>

#include "owl/win/winuser.h"

class TModule;
class TWindow;

namespace pln::test {

std::vector<std::string> OverflowingLabels(TWindow* parent, TModule* module, const char* name);
std::vector<std::string> TouchingLabels(TWindow* parent, TModule* module, const char* name);
// The shown texts of a live window and its shown descendants, as its screen filled them, that do not fit where
// they show: a label's or a check box's text, an edit's text, and every choice of a drop-down list (the list's field shows
// the one chosen beside its button). One line per fault: "ID: "text" width > room".
std::vector<std::string> CutTexts(HWND window);
// The width an edit has for its text: its box less the frame and the text's margins, as its face draws it; -1 for
// an edit without a face.
int EditTextRoom(HWND edit);

}  // namespace pln::test
