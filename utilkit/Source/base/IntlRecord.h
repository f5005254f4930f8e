// The regional record: the [intl] settings of WIN.INI for one (country, language) pair, with the month and
// weekday names of the language, prepared once and kept in a small process-wide cache.
#pragma once

#include "Regional.h"
#include "win32.h"

namespace pln::intl {

struct Record {
  INT currDigits;
  INT currency;   // positive currency pattern
  INT digits;
  INT lzero;
  INT measure;
  INT negCurr;    // negative currency pattern
  INT tlzero;     // time leading zero
  INT time24;
  INT language;
  INT country;
  char suffixes[6];
  char s1159[7];  // morning text
  char s2359[7];  // afternoon text
  char currencySymbol[7];
  char decimal[2];
  char list[2];
  char longDate[33];
  char shortDate[11];
  char thousand[2];
  char timeSep[2];
  INT longStyle;
  INT longOrder;
  char longSep[3][20];
  char months[12][49];
  char shortMonths[12][49];
  char weekdays[7][49];
  char shortWeekdays[7][49];
  INT shortStyle;
  INT shortOrder;
  char dateSep;
};

// The record of a pair, built on first use; null when WIN.INI's pictures cannot be read. The pointer stays
// valid until four other pairs have been asked for.
const Record* Get(int country, int language);
// The record of the WIN.INI country and language.
const Record* WinIni();

// Process-wide [intl] values of the number readers, read once.
struct Readers {
  char decimal;   // 0 when the setting is empty
  char thousand;
  INT digits;
  char currencySymbol[7];
};
const Readers& ReaderSettings();

// The decimal point, thousands character, time separator of a record (the defaults when a setting is empty).
inline char DecimalOf(const Record& r) { return r.decimal[0] ? r.decimal[0] : '.'; }
inline char TimeSepOf(const Record& r) { return r.timeSep[0] ? r.timeSep[0] : ':'; }

// Windows-1252 letters without regard to case.
int CompareNoCase(const char* a, const char* b);

}  // namespace pln::intl
