// Numeric and string helpers and the shared text ring.
#pragma once

#include "win32.h"

extern "C" {
// The next buffer of the text ring (16 buffers of 256 bytes; a result stays valid for 16 further ring uses).
PLN_EXPORT LPSTR vsGetOne();
// Removes leading and trailing blanks in place.
PLN_EXPORT LPSTR Strip(LPSTR text);
}
