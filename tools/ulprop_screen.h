// ulprop's screen lines: the proposal's GULView in an MDI frame of the tool, driven line by line offscreen (or
// on the display with --show). tools/README.md lists the lines.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class GULAdvancedProperty;
class GULDocument;
class GULView;
class TWindow;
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

// A `call view.OP | sheet.OP | page.OP ARG...` line as its operation sees it: the view, its document, the open
// sheet and the topmost page or dialog, and the line's words ("call", "OP", ARG...). An operation prints its
// answer with Answer ("call=ANSWER") and throws std::runtime_error for a line it cannot do.
struct UlpropCall {
  GULView& view;
  GULDocument& doc;
  GULAdvancedProperty* sheet;  // null when no sheet is open
  TWindow* page;               // the sheet's current page or the topmost dialog; null when none is open
  const std::vector<std::string>& words;

  // Word i after the operation's name (from 1); throws when the line has fewer.
  const std::string& Word(size_t i) const;
  // Word i as a number.
  long Arg(size_t i) const;
  GULAdvancedProperty& Sheet() const;
  TWindow& Page() const;
  static void Answer(const std::string& answer);
};
using UlpropCallTable = std::map<std::string, std::function<void(UlpropCall&)>>;

// Adds operations to the table of `call` (an entry replaces one of the same name); answers true so that a file
// of operations can add its own from a static initializer:
//   static const bool kAdded = UlpropAddCalls({{"page.Save", [](UlpropCall& c) { ... }}});
bool UlpropAddCalls(const UlpropCallTable& entries);
