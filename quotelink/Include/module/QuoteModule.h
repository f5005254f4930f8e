// The quotation library's module: its module object (the class library's TModule over this library's file) and
// its instance handle.
#pragma once

#include "plnexport.h"
#include "win32.h"

class TModule;

extern "C" {
// The module object, or null before the library is loaded and after it is unloaded (ordinal 3).
PLN_EXPORT TModule* GetModulePointer();
// The module's instance handle; null without the module object.
PLN_EXPORT HINSTANCE getQuoteHinstance();
}
