// Instances of the calculation's keyword store by subclass and ordinal.
#pragma once

#include "ModCursor.h"

namespace NUL {

// The instance of that ordinal, or null (without the store's box) when the store has none.
inline HSCINSTANCE ExistingInstance(HDIDU store, INT subclass, INT ordinal) {
  return pln::InstanceAt(store, subclass, ordinal);
}

}  // namespace NUL
