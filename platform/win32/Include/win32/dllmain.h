// A library's entry point. PLN_DLLMAIN(fn) has fn(instance, DLL_PROCESS_ATTACH, nullptr) called while the
// library is loaded (before LoadLibraryA returns) and fn(instance, DLL_PROCESS_DETACH, nullptr) while it is
// unloaded (the last FreeLibrary, or the end of the process). The instance is the handle LoadLibraryA gives.
#pragma once

#include "win32.h"
#include "win32/module.h"

#define PLN_DLLMAIN(fn)                                                                        \
  namespace {                                                                                  \
  struct PlnDllMainCaller {                                                                    \
    PlnDllMainCaller() { (fn)(::pln::ThisModule(), DLL_PROCESS_ATTACH, nullptr); }             \
    ~PlnDllMainCaller() { (fn)(::pln::ThisModule(), DLL_PROCESS_DETACH, nullptr); }            \
    PlnDllMainCaller(const PlnDllMainCaller&) = delete;                                        \
    PlnDllMainCaller& operator=(const PlnDllMainCaller&) = delete;                             \
  };                                                                                           \
  const PlnDllMainCaller plnDllMainCaller;                                                     \
  }
