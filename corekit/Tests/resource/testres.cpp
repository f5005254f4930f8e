// A resource library for the loader tests: its module object at ordinal 3, a string table and a version.
#include <new>

#include "owl/module.h"
#include "plnexport.h"
#include "win32/dllmain.h"

namespace {
TModule* gModule = nullptr;
}

extern "C" PLN_EXPORT TModule* GetModulePointer() { return gModule; }

static BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    gModule = new (std::nothrow) TModule("corekittestres", instance, "", true);
  } else if (reason == DLL_PROCESS_DETACH) {
    delete gModule;
    gModule = nullptr;
  }
  return TRUE;
}
PLN_DLLMAIN(DllMain);

PLN_ORDINAL(3, GetModulePointer);

static const PlnStringEntry kStrings[] = {{5825, "Lumivest"}, {6020, "Creation Date"}};
PLN_STRINGTABLE(kStrings);

PLN_VERSIONINFO(PLN_VERSION_STRING("040904E4", "ProductName", "Plenora")
                PLN_VERSION_STRING("040904E4", "ProductVersion", "34.00")
                PLN_VERSION_STRING("040904E4", "LegalCopyright", "Copyright Tallmere"));
