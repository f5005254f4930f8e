// ulprop's income and goal page operations: the closing check, availability and type codes by symbol on the
// topmost page or dialog (the goal and income tab of the sheet, or an income or goal editor the view opened),
// and the page's age and policy-year conversions.
#include "ulprop_screen.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "DDialogContext.h"
#include "DSymTable.h"
#include "GULIncome.h"

namespace {

// The topmost page or dialog as a dialog of the framework.
DDialog& Dialog(UlpropCall& call) {
  auto* dialog = dynamic_cast<DDialog*>(call.page);
  if (!dialog || !dialog->HWindow) throw std::runtime_error("no page or dialog is open");
  return *dialog;
}

// The income page the line is for: the topmost dialog when it is one, else the sheet's goal and income tab
// once it was shown.
GULIncomeDialog& Income(UlpropCall& call) {
  if (auto* page = dynamic_cast<GULIncomeDialog*>(call.page); page && page->HWindow) return *page;
  if (call.sheet)
    if (auto* page = dynamic_cast<GULIncomeDialog*>(call.sheet->FirstPageThat(
            [](TPropertyPage& p) { return dynamic_cast<GULIncomeDialog*>(&p) && p.HWindow; })))
      return *page;
  throw std::runtime_error("no income page is open (select the goal and income tab or open an income editor)");
}

long Number(UlpropCall& call, size_t i, size_t needed) {
  if (call.words.size() < 2 + needed)
    throw std::runtime_error(call.words[1] + " needs " + std::to_string(needed) + " arguments");
  const std::string& w = call.words[1 + i];
  char* end = nullptr;
  const long v = std::strtol(w.c_str(), &end, 0);
  if (w.empty() || *end) throw std::runtime_error("not a number: " + w);
  return v;
}

// The context of a symbol as the dialog binds its control (one made on the document when it has none).
DDialogContext Bound(DDialog& dialog, int symbol) {
  if (DDialogContext* c = dialog.GetContext(symbol)) return *c;
  DDataManager* holder = nullptr;
  DSym* sym = dialog.GetDocument() ? dialog.GetDocument()->DeepLookup(symbol, holder) : nullptr;
  if (!sym || !holder) throw std::runtime_error("no symbol " + std::to_string(symbol));
  DContext bound(holder, sym);
  return DDialogContext(&dialog, nullptr, bound, 0);
}

const bool kAdded = UlpropAddCalls({
    // Any page or dialog of the framework: the closing check, a symbol's availability (0 enabled, 1 greyed,
    // 2 hidden) and whether a code is offered in a symbol's list.
    {"page.CanClose", [](UlpropCall& call) { UlpropCall::Answer(Dialog(call).CanClose() ? "1" : "0"); }},
    {"page.AvailabilityTest",
     [](UlpropCall& call) {
       DDialog& dialog = Dialog(call);
       DDialogContext c = Bound(dialog, static_cast<int>(Number(call, 1, 1)));
       UlpropCall::Answer(std::to_string(dialog.AvailabilityTest(c)));
     }},
    {"page.IsTypecodeValid",
     [](UlpropCall& call) {
       DDialog& dialog = Dialog(call);
       const long code = Number(call, 2, 2);
       DDialogContext c = Bound(dialog, static_cast<int>(Number(call, 1, 2)));
       UlpropCall::Answer(dialog.IsTypecodeValid(c, static_cast<int>(code)) ? "1" : "0");
     }},
    // The income page's conversions by the proposal's lives: the policy year of an age, the age at a year.
    {"page.YearOfAge",
     [](UlpropCall& call) {
       const int age = static_cast<int>(Number(call, 1, 1));
       UlpropCall::Answer(std::to_string(Income(call).YearOfAge(age)));
     }},
    {"page.AgeAtYear",
     [](UlpropCall& call) {
       const int year = static_cast<int>(Number(call, 1, 1));
       UlpropCall::Answer(std::to_string(Income(call).AgeAtYear(year)));
     }},
});

}  // namespace
