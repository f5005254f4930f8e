// The universal-life family's income and goal page operations: the page's age and policy-year conversions, on
// the income or goal editor the view opened or on the sheet's goal and income tab (the closing check,
// availability and type codes are the driver's page checks).
#include "ULScreenCalls.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "GULIncome.h"

namespace {

// The income page the line is for: the topmost dialog when it is one, else the sheet's goal and income tab
// once it was shown.
GULIncomeDialog& Income(ULCall& call) {
  if (auto* page = dynamic_cast<GULIncomeDialog*>(call.page); page && page->HWindow) return *page;
  if (call.sheet)
    if (auto* page = dynamic_cast<GULIncomeDialog*>(call.sheet->FirstPageThat(
            [](TPropertyPage& p) { return dynamic_cast<GULIncomeDialog*>(&p) && p.HWindow; })))
      return *page;
  throw std::runtime_error("no income page is open (select the goal and income tab or open an income editor)");
}

long Number(ULCall& call, size_t i, size_t needed) {
  if (call.words.size() < 2 + needed)
    throw std::runtime_error(call.words[1] + " needs " + std::to_string(needed) + " arguments");
  const std::string& w = call.words[1 + i];
  char* end = nullptr;
  const long v = std::strtol(w.c_str(), &end, 0);
  if (w.empty() || *end) throw std::runtime_error("not a number: " + w);
  return v;
}

const bool kAdded = ULAddCalls({
    // The income page's conversions by the proposal's lives: the policy year of an age, the age at a year.
    {"page.YearOfAge",
     [](ULCall& call) {
       const int age = static_cast<int>(Number(call, 1, 1));
       ULCall::Answer(std::to_string(Income(call).YearOfAge(age)));
     }},
    {"page.AgeAtYear",
     [](ULCall& call) {
       const int year = static_cast<int>(Number(call, 1, 1));
       ULCall::Answer(std::to_string(Income(call).AgeAtYear(year)));
     }},
});

}  // namespace
