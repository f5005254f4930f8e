// The message authentication code of the back-office messages (keyed, built on MD5 of RFC 1321) and its key
// helper, exported with C linkage as the callers bind them.
#pragma once

#include "plnexport.h"

// What the quotation's message MAC is made of on both sides of the exchange: the key's length (taken from the
// reference number) and the application version that follows the reference in the hashed text.
inline constexpr int kXovMacKeyLength = 6;
inline constexpr const char kXovMacVersion[] = "1.08";

extern "C" {
// Writes the last `length` characters of `text`, last first, and a NUL into `destination`; `length`, or 0 (nothing
// written) when `text` is null or shorter than `length`.
PLN_EXPORT int XOVgetKeyMAC(char* text, char* destination, int length);
// The code of `size` bytes of data under the key: 16 lower-case hexadecimal digits and a NUL into `out` (17 bytes
// at least). 1, or 5 when memory runs out (`out` unchanged).
PLN_EXPORT int XOVHashMac(char* data, unsigned size, char* key, int keyLength, char* out);
}
