// Regional settings (WIN.INI [intl]) and number and currency text.
#pragma once

#include "win32.h"

extern "C" {

// [intl] iCountry (default 1), read once.
PLN_EXPORT INT GetWinIniCountryInt();
// The language number of the regional settings: 1.
PLN_EXPORT INT GetWinIniLanguageInt();
// The record's measurement system; -1 without a record.
PLN_EXPORT INT GetMeasurementSystem(INT country, INT language);
// The record's list separator (in the text ring); null without a record.
PLN_EXPORT LPSTR GetListSeparator(INT country, INT language);

// Number style bits: 0x001 no thousands characters; 0x002 cut instead of rounding; 0x008 (default) a cut digit
// of 5 or more rounds away from zero, 0x010 any cut digit rounds a positive number up, 0x020 a negative number
// away from zero; 0x080 the sign after the number; 0x100 "+" before numbers that are not negative; 0x200 padding
// between a leading sign and the digits; 0x400 no padding; 0x800 the record's (or [intl]) digits instead of the
// decimals argument; 0x2000 currency without decimals; 0x4000 currency without symbol (readers: no rounding).

// Number text read with the [intl] decimal and thousands characters; -1e32 for an empty or invalid text.
PLN_EXPORT double StringToDouble(LPCSTR text, INT decimals, UINT style);
PLN_EXPORT double* StringToDoubleRR(LPCSTR text, INT decimals, UINT style, double* out);
// The same after the [intl] currency symbol; "(...)" is a negative amount.
PLN_EXPORT double CurrencyToDouble(LPCSTR text, INT decimals, UINT style);
PLN_EXPORT double* CurrencyToDoubleRR(LPCSTR text, INT decimals, UINT style, double* out);
// The value as text in the width (0: no width) with the record's characters, in the text ring; the empty text
// for -1e32, width asterisks when it does not fit, null without a record or for a width above 127.
PLN_EXPORT LPSTR DoubleToString(INT country, INT language, double value, INT width, INT decimals, UINT style);
// The amount with the record's currency digits, symbol and patterns; null without a record.
PLN_EXPORT LPSTR DoubleToCurrency(INT country, INT language, double value, UINT style);
PLN_EXPORT LPSTR CreateNumberSample(INT country, INT language, INT width, INT decimals, UINT style);
// Rounds to places decimals (negative places: tens, hundreds ...) by the rule bits.
PLN_EXPORT double RoundReal(double value, INT rule, INT places);

}  // extern "C"

namespace pln {
// Forgets every cached record and once-read setting, as when the library is loaded (for tests that change
// WIN.INI).
PLN_EXPORT void ResetRegionalSettings();
// Counts the resets: what was read under one count (dates in the short form) reads the same under it.
PLN_EXPORT unsigned long RegionalSettingsSerial();
}  // namespace pln
