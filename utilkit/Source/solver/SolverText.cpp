/*
 * Turns error codes, solve objects and trial values into text and sends progress texts to a
 * window. Numbers outside a table get a fallback text instead of being used as an index. Progress
 * goes out through a synchronous SendMessageA, so the text pointer has to hold only until the call
 * returns. Formatted trial values share one static buffer, so each formatting overwrites the text
 * before it.
 */
#include "SolverText.h"

#include <cstdio>
#include <limits>

#include "Log.h"

namespace {

// The position is the error code: kReq, kRec and kPure in the fill-in rules are 6, 7 and 8 here,
// so new texts belong at the end.
const char* const kErrorTexts[] = {
    "Unknown Solve Object",
    "Unknown Solve Type",
    "Invalid Handle",
    "Max Premiums - Not Implemented",
    "Unknown TypeCode",
    "Unknown Parameter Code",
    "Req Prem Help Fillin Unknown",
    "Rec Prem Help Fillin Unknown",
    "Pure Prem Help Fillin Unknown",
    "List Option Invalid",
    "Internal 1",
    "SchedPay Duration Remedy Opt Unknown",
    "Tax Favored Fillin Unknown",
};

const char* const kObjectNames[SOLVE_OBJECT_COUNT] = {
    "Scheduled Payment", "Lump Sum Payment", "Scheduled Withdrawal", "Lump Sum Withdrawal", "Scheduled Loan",
    "Lump Sum Loan",     "Scheduled Repayment", "Lump Sum Repayment", "Death Benefit",     "Term Rider",
    "Dividend Rate",     "Interest Rate",       "Base Mix",           "Term Mix",          "Death Benefit Option",
};

constexpr double kNoneBelow = -1e15;
// Values from kNoneBelow up: at most 309 integer digits (the largest double), the point and 255 decimals.
constexpr int kIntegerDigits = std::numeric_limits<double>::max_exponent10 + 1;
// That is 309 + 1 + 255 + 1 = 566 bytes. A minus sign fits too, because negative values printed
// have at most 16 integer digits.
char g_trialText[kIntegerDigits + 1 + std::numeric_limits<BYTE>::max() + 1];

void sendProgress(HWND window, WPARAM what, const char* text) {
  SendMessageA(window, VAVEVI_PROGRESS_MESSAGE, what, reinterpret_cast<LPARAM>(text));
}

}  // namespace

extern "C" {

LPCSTR SolverErrorText(INT code) {
  const INT count = static_cast<INT>(sizeof(kErrorTexts) / sizeof(kErrorTexts[0]));
  return code >= 0 && code < count ? kErrorTexts[code] : "Unknown Error Code";
}

INT ReportSolverError(INT code) {
  Debug("ERROR : ZVAVEVI");
  return Debug(SolverErrorText(code));
}

LPCSTR SolveObjectName(INT object) {
  return object >= 0 && object < SOLVE_OBJECT_COUNT ? kObjectNames[object] : kErrorTexts[0];
}

LPCSTR FormatTrialValue(BYTE decimals, double value) {
  // kNone, -1e32, falls below this limit and so never appears as a number.
  if (value < kNoneBelow) return "None";
  std::snprintf(g_trialText, sizeof g_trialText, "%*.*f", 12, static_cast<int>(decimals), value);
  return g_trialText;
}

void ShowResultClass(HWND progressWindow, BOOL low, BOOL high, BOOL unacceptable) {
  // The order of the tests matters: unacceptable overrides high and low.
  const char* text = unacceptable  ? "UNACCEPTABLE"
                     : high && low ? "HIGH/LOW"
                     : high        ? "HIGH"
                     : low         ? "LOW"
                                   : "None";
  sendProgress(progressWindow, VAVEVI_PROGRESS_RESULT_CLASS, text);
}

void ShowSolveObjects(const SolveRecord* list, HWND progressWindow, const SolveRecord* current) {
  // Both lines are reset first, so a null current record or an empty list leaves "None" showing.
  sendProgress(progressWindow, VAVEVI_PROGRESS_GOAL_OBJECT, "None");
  sendProgress(progressWindow, VAVEVI_PROGRESS_FILL_IN_OBJECT, "None");
  for (const SolveRecord* r = list; r; r = r->next) {
    switch (r->kind) {
      case 0:  // goal solves
      case 1:
        if (r == current) sendProgress(progressWindow, VAVEVI_PROGRESS_GOAL_OBJECT, SolveObjectName(r->solveObject));
        break;
      case 2:  // fill-ins
        sendProgress(progressWindow, VAVEVI_PROGRESS_FILL_IN_OBJECT, SolveObjectName(r->solveObject));
        break;
      default:
        ReportSolverError(1);
        break;
    }
  }
}

}  // extern "C"
