// The private-profile functions' parsed copies. A copy is trusted without reading the file again once the file's
// last change is older than the settle time (by default 100 ms, more than a tick of the file system's clock).
// A program that writes its profile files only through the profile functions, or forgets their copies itself
// (as the fuzz harnesses do between inputs), may shorten it.
#pragma once

#include <cstdint>

#include "plnexport.h"

namespace pln {

PLN_EXPORT void SetProfileSettleTime(int64_t nanoseconds);

// While one lives, a file's parsed copy is used without looking at the file again (no status of it at each
// read): for a program whose files change in that time only through the profile functions, whose writes forget
// the copy. Its end (the last one's, when they nest) forgets every copy.
class PLN_EXPORT TrustedProfileCopies {
 public:
  TrustedProfileCopies();
  ~TrustedProfileCopies();
  TrustedProfileCopies(const TrustedProfileCopies&) = delete;
  TrustedProfileCopies& operator=(const TrustedProfileCopies&) = delete;
};

}  // namespace pln
