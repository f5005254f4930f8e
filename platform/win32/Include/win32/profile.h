// The private-profile functions' parsed copies. A copy is trusted without reading the file again once the file's
// last change is older than the settle time (by default 100 ms, more than a tick of the file system's clock).
// A program that writes its profile files only through the profile functions, or forgets their copies itself
// (as the fuzz harnesses do between inputs), may shorten it.
#pragma once

#include <cstdint>

#include "plnexport.h"

namespace pln {

PLN_EXPORT void SetProfileSettleTime(int64_t nanoseconds);

}  // namespace pln
