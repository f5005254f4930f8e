// The cursors of the report window, its frame and the annotation tracker: corekit's own cursor resources.
#pragma once

#include "owl/win/winuser.h"
#include "win32/module.h"

namespace pln::report {

// The cursor resource of that id in corekit's own module; without it, the system's cursor named by fallback
// (none when fallback is null). Destroying either is safe: the system's cursors are shared and stay.
inline HCURSOR OwnCursor(int id, LPCSTR fallback = nullptr) {
  HINSTANCE own = pln::ThisModule();
  HCURSOR c = own ? ::LoadCursorA(own, MAKEINTRESOURCEA(id)) : nullptr;
  return c || !fallback ? c : ::LoadCursorA(nullptr, fallback);
}

}  // namespace pln::report
