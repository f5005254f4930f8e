// Instances of the calculation's keyword store by subclass and ordinal.
#pragma once

#include "Didu.h"

namespace NUL {

// The instance of that ordinal, or null (without the store's box) when the store has none.
inline HSCINSTANCE ExistingInstance(HDIDU store, INT subclass, INT ordinal) {
  if (!store || ordinal < 1 || SERFPEEK_NumSubClasses(store, subclass) < ordinal) return nullptr;
  return SERFIO_OrdinaltoSCInstance(store, subclass, ordinal);
}

}  // namespace NUL
