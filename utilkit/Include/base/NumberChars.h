// Number text without printf: the characters printf writes for a double under the simple conversions the
// dumps and reports use, made by std::to_chars, which rounds the exact binary value as printf does.
#pragma once

#include <cstddef>
#include <string>

#include "win32.h"

namespace pln {

// Bytes that hold the "%.*f" text of any double with the given decimals: 309 digits, a sign, a point.
constexpr size_t FixedRoom(int decimals) { return 320 + static_cast<size_t>(decimals > 0 ? decimals : 0); }

// The "%.*f" text of value (a negative decimals count is printf's default of 6) into out, which holds at least
// FixedRoom(decimals) bytes; the length written (no terminator).
PLN_EXPORT size_t FixedChars(char* out, size_t room, double value, int decimals);

// Appends the text snprintf writes for format and value, where format is one conversion of a double:
// '%', the flags '0' '-' '+' ' ', a width (digits or '*'), a precision ('.' then digits or '*'), an optional
// 'l', then 'f', 'F', 'e', 'E', 'g' or 'G', with plain characters (and "%%") before and after it. The starred
// width and precision are taken from star[0] and star[1] in that order. A format outside that form is handed
// to snprintf itself, so the text is always printf's.
PLN_EXPORT void AppendPrintf(std::string& out, const char* format, double value, const int* star = nullptr);
PLN_EXPORT std::string PrintfText(const char* format, double value, const int* star = nullptr);

}  // namespace pln
