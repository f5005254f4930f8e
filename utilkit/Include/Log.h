// The log writer and utilkit's failure reporting.
#pragma once

#include "win32.h"

// Shows utilkit's own errors: title "Debug Message", OK with the exclamation icon, over the active window.
extern "C" PLN_EXPORT INT Debug(LPCSTR text);
