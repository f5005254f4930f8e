// The Qt back ends behind platform/win32's message boxes and clipboard. Programs that show windows install
// them; programs without a display keep the headless ones. The printer list and the print dialog become Qt's too.
#pragma once

#include "owl/win/winuser.h"

namespace pln::win {

// Message boxes as Qt message boxes (the owner disabled while one shows, button captions in the box's
// language) and the clipboard as Qt's (CF_TEXT as Windows-1252 text; other formats stay in the process).
PLN_EXPORT void InstallQtBackends();

}  // namespace pln::win
