// msgkit's small exported helpers: the system version, the task stubs, the procedure loader, C-string functions
// that work in place, a fixed-width field splitter and a date-and-time formatter with a template of its own.
#pragma once

#include "plnexport.h"
#include "win32.h"

extern "C" {
PLN_EXPORT BOOL Os_NT();
PLN_EXPORT BOOL Os_95();
PLN_EXPORT int IsTaskActive(int ignored);
PLN_EXPORT int numberTaskActive(int ignored);
// msgkit's own module instance.
PLN_EXPORT HINSTANCE getmsgkitInstance();
// The named procedure of a library loaded from the program's folder only (a folder in the name is ignored); null
// when either is missing. The library stays loaded until freeProcLibrary.
PLN_EXPORT FARPROC getProcLibrary(int ignored, const char* library, const char* procedure);
PLN_EXPORT void freeProcLibrary();

// In place (a null argument is answered null): strNew and space answer new heap strings (delete[] by the caller).
PLN_EXPORT char* strNew(const char* s);
PLN_EXPORT char* space(int n);
PLN_EXPORT char* strReplace(char* s, char from, char to);
PLN_EXPORT char* lTrim(char* s);
PLN_EXPORT char* rTrim(char* s);
PLN_EXPORT char* allTrim(char* s);
PLN_EXPORT char* lTrimZero(char* s);
PLN_EXPORT char* rTrimZero(char* s);
// Folds the accented Windows-1252 letters to plain ones, then upper-cases.
PLN_EXPORT char* strToupper(char* s);
// Splits a text into fields of the widths asked in turn: a text starts a split, null goes on after the last cut.
PLN_EXPORT char* strToField(int n, char* s);
// The system clock's local date and time by the template (%AAAA %AA %MMM %MM %JJ %hh %mm %ss) into buffer, at most
// size - 1 characters and a NUL: 1 when the whole template was written, 0 when it was cut.
PLN_EXPORT int dToc(const char* tmpl, char* buffer, int size, int ignored);
}
