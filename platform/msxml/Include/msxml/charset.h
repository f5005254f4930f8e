// Windows-1252, the system's text, and the UTF-8 that XML files and the XML library hold.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "plnexport.h"

namespace pln {

// The Unicode character of a Windows-1252 byte (the five bytes the code page leaves undefined stand for the
// control characters of the same number).
PLN_EXPORT char32_t CodePointOf1252(unsigned char byte);
PLN_EXPORT std::string Utf8From1252(std::string_view text);
// Characters that Windows-1252 lacks become '?'; a byte that does not belong to a UTF-8 sequence is taken as
// a Windows-1252 character, so text that never was UTF-8 reads as it was written.
PLN_EXPORT std::string Cp1252FromUtf8(std::string_view text);

}  // namespace pln
