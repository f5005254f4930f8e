// The universal-life family's screens: the proposal's GULView for the screen lines, and the `call view.OP |
// sheet.OP | page.OP | part.OP` operations the family's files add. tools/README.md lists the lines.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Family.h"

class GULAdvancedProperty;
class GULDocument;
class GULView;
class TModule;
class TWindow;

// The family's windows over the document (Family::screens).
std::unique_ptr<propctl::Screens> MakeULScreens(GULDocument& doc, TModule& module, bool isNew);

// A `call` line as its operation sees it: the view, its document, the open sheet and the topmost page or
// dialog, and the line's words ("call", "OP", ARG...). An operation prints its answer with Answer
// ("call=ANSWER") and throws std::runtime_error for a line it cannot do.
struct ULCall {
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
using ULCallTable = std::map<std::string, std::function<void(ULCall&)>>;

// Adds operations to the table of `call`; answers true so that a file of operations can add its own from a
// static initializer (a name given twice stops the program at start):
//   static const bool kAdded = ULAddCalls({{"page.Save", [](ULCall& c) { ... }}});
bool ULAddCalls(const ULCallTable& entries);
