// The report language's built-in keyword table: every name that may follow '@' in a template.
#pragma once

#include "plnexport.h"

// One keyword: its text, its opcode (negative) and its kind. `args` is the argument count the interpreter
// requires of a function or report command; -1 for statements and for keywords the interpreter has no case for.
struct DReportKeyword {
  const char* keyword;
  int opcode;
  int kind;
  int args;
};

// Kinds of keywords (the type codes of their symbols in the command set "REPORT.TYP").
enum : int {
  kKeywordFunction = 110,   // value-yielding call; embedded text prints its result
  kKeywordStatement = 112,  // compiled into built-in opcodes
  kKeywordCommand = 115,    // page-description command
};

// The table in its fixed order; *count receives the number of rows.
PLN_EXPORT const DReportKeyword* GetReportKeywords(unsigned* count);
