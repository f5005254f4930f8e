// propctl's screen lines: the family's view of the proposal in an MDI frame of the tool, driven line by line
// offscreen (or on the display with --show). tools/README.md lists the lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Family.h"

struct GSessionInfo;

namespace propctl {

// Whether the line (comment stripped) is a screen line of the family.
bool IsScreenLine(const Family& family, const std::string& text);

// Whether the script must run under the screens: a screen line, or a family line that may open a dialog.
bool NeedsScreens(const Family& family, const std::string& text);

// Runs every line in order: screen lines here, the others through other (which throws std::runtime_error with
// its message). A failing line prints "TOOL: FILE:LINE: message" and answers 1; otherwise 0.
int RunScreenLines(const Family& family, Proposal& proposal, GSessionInfo& info, const std::vector<Line>& lines,
                   bool show, bool isNew, const std::function<void(const Line&)>& other);

// The tool's name in its messages ("propctl", or the shorthand's).
const char* Tool();
void SetTool(const char* tool);

}  // namespace propctl
