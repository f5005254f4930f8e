// The module object of a resource library and its one export: PLN_MODULE_POINTER("name") in one source of the
// library makes a TModule (the name, the library's instance, an empty command line, in the module list) when
// the library is loaded and deletes it when it is unloaded, and exports GetModulePointer (C linkage, by name
// and by ordinal 3), which gives that module, or null before the load and after the unload.
#pragma once

#include <new>

#include "owl/module.h"
#include "plnexport.h"
#include "win32/dllmain.h"

#define PLN_MODULE_POINTER(moduleName)                                                       \
  namespace {                                                                                \
  TModule* plnModulePointer = nullptr;                                                       \
  BOOL plnModuleDllMain(HINSTANCE instance, DWORD reason, LPVOID) {                          \
    if (reason == DLL_PROCESS_ATTACH) {                                                      \
      plnModulePointer = new (std::nothrow) TModule((moduleName), instance, "", true);       \
    } else if (reason == DLL_PROCESS_DETACH) {                                               \
      delete plnModulePointer;                                                               \
      plnModulePointer = nullptr;                                                            \
    }                                                                                        \
    return TRUE;                                                                             \
  }                                                                                          \
  /* The table takes the library's own function: the exported name may be bound to another       \
     library's definition when several resource libraries are loaded into one program. */           \
  TModule* plnOwnModulePointer() { return plnModulePointer; }                                \
  }                                                                                          \
  extern "C" PLN_EXPORT TModule* GetModulePointer() { return plnOwnModulePointer(); }        \
  PLN_DLLMAIN(plnModuleDllMain);                                                             \
  PLN_ORDINAL_AS(3, "GetModulePointer", plnOwnModulePointer)
