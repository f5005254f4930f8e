// The goal-seek solver's error boxes and the texts it sends to its progress window.
//
// Progress texts travel as SendMessage(window, VAVEVI_PROGRESS_MESSAGE, what, text address); the text is
// valid during the call only.
#pragma once

#include "SolveRecord.h"
#include "win32.h"

#define VAVEVI_PROGRESS_MESSAGE (WM_USER + 234)  // 1258
// The wParam of a progress message.
#define VAVEVI_PROGRESS_HANDSHAKE 0u         // at initialisation; lParam addresses a window-handle variable
#define VAVEVI_PROGRESS_GOAL_OBJECT 1u       // name of the goal solve's object in progress, or "None"
#define VAVEVI_PROGRESS_FILL_IN_OBJECT 2u    // name of a fill-in's object, or "None"
#define VAVEVI_PROGRESS_TRIAL_VALUE 3u       // the trial value just applied
#define VAVEVI_PROGRESS_LOWER_BOUND 4u
#define VAVEVI_PROGRESS_UPPER_BOUND 5u
#define VAVEVI_PROGRESS_GOAL_VALUE 6u        // the goal value of the last trial, 2 decimals
#define VAVEVI_PROGRESS_RESULT_CLASS 7u      // the result class of the last trial
#define VAVEVI_PROGRESS_DONE (static_cast<WPARAM>(-1))  // at termination, lParam 0

extern "C" {

// The text of a solver error code (0 "Unknown Solve Object" ... 12 "Tax Favored Fillin Unknown").
PLN_EXPORT LPCSTR SolverErrorText(INT code);
// "ERROR : ZVAVEVI", then the code's text, each in the "Debug Message" box; the answer of the second box.
PLN_EXPORT INT ReportSolverError(INT code);
// The progress name of a solve object ("Scheduled Payment" ... "Death Benefit Option").
PLN_EXPORT LPCSTR SolveObjectName(INT object);
// "None" below -1e15, else the value right-aligned in 12 characters with the decimals (longer when it needs
// more). One buffer of the library, valid until the next call; it holds every value at every precision.
PLN_EXPORT LPCSTR FormatTrialValue(BYTE decimals, double value);
// Sends the result class: "UNACCEPTABLE", "HIGH/LOW", "HIGH", "LOW" or "None".
PLN_EXPORT void ShowResultClass(HWND progressWindow, BOOL low, BOOL high, BOOL unacceptable);
// Sends "None" as goal and fill-in object, then the object of each fill-in and of the current goal solve, in
// list order; a record of another kind is reported as "Unknown Solve Type".
PLN_EXPORT void ShowSolveObjects(const SolveRecord* list, HWND progressWindow, const SolveRecord* current);

}  // extern "C"
