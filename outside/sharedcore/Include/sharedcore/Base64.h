// Base64 text of bytes (the standard alphabet with "=" padding, no line breaks).
#pragma once

#include <cstddef>
#include <string>

#include "plnexport.h"

PLN_EXPORT std::string base64_encode(const void* bytes, size_t count);

// The bytes of a Base64 text. White space (line breaks included) is skipped and missing padding accepted. A
// text that is not Base64 (another character, data after the padding, a lone last character) gives false from
// the two-argument form, with out empty; the one-argument form then gives the empty string.
PLN_EXPORT bool base64_decode(const std::string& text, std::string& out);
PLN_EXPORT std::string base64_decode(const std::string& text);
