// The library entry: run when the library is loaded and unloaded, before and after every other static object of
// utilkit.
#include "LibraryState.h"
#include "Log.h"
#include "win32/module.h"
#include "win32/msgbox.h"

PLN_VERSIONINFO(PLN_VERSION_STRING("040904E4", "CompanyName", "Tallmere")
                PLN_VERSION_STRING("040904E4", "FileDescription", "Plenora foundation utilities")
                PLN_VERSION_STRING("040904E4", "FileVersion", "34.00")
                PLN_VERSION_STRING("040904E4", "InternalName", "utilkit")
                PLN_VERSION_STRING("040904E4", "LegalCopyright", "Copyright Tallmere")
                PLN_VERSION_STRING("040904E4", "LegalTrademarks", "")
                PLN_VERSION_STRING("040904E4", "OriginalFilename", "utilkit.DLL")
                PLN_VERSION_STRING("040904E4", "ProductName", "Plenora")
                PLN_VERSION_STRING("040904E4", "ProductVersion", "34.00"));

namespace {

HINSTANCE g_instance = nullptr;

// What the platform has to say (message boxes without a display, failed loads) goes to the log.
void logSink(const char* source, long line, const char* text) {
  CLog::PrintHeader(source, static_cast<LONG>(line));
  CLog::Printf("%s", text);
}

__attribute__((constructor(101))) void onLoad() { DllMain(pln::ThisModule(), DLL_PROCESS_ATTACH, nullptr); }
__attribute__((destructor(101))) void onUnload() { DllMain(pln::ThisModule(), DLL_PROCESS_DETACH, nullptr); }

}  // namespace

namespace pln::utilkit {
HINSTANCE Instance() { return g_instance; }
void SetInstance(HINSTANCE instance) { g_instance = instance; }
}  // namespace pln::utilkit

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      pln::utilkit::SetInstance(instance);
      pln::utilkit::AttachRing();
      pln::SetLogSink(logSink);
      break;
    case DLL_PROCESS_DETACH:
      pln::SetLogSink(nullptr);
      pln::utilkit::DetachRing();
      break;
    default:
      break;
  }
  return TRUE;
}
