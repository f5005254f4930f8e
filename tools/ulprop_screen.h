// ulprop's screen lines: the proposal's GULView in an MDI frame of the tool, driven line by line offscreen (or
// on the display with --show). tools/README.md lists the lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

class GULDocument;
struct GSessionInfo;

struct UlpropLine {
  std::string file;
  int number = 0;
  std::string text;
};

// Whether the line (comment stripped) is a screen line.
bool UlpropIsScreenLine(const std::string& text);

// Runs every line in order: screen lines here, the others through other (which throws std::runtime_error with
// its message). A failing line prints "ulprop: FILE:LINE: message" and answers 1; otherwise 0.
int UlpropRunScreenLines(GULDocument& doc, GSessionInfo& info, const std::vector<UlpropLine>& lines, bool show,
                         bool isNew, const std::function<void(const UlpropLine&)>& other);
