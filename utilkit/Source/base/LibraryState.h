// State that utilkit's entry point sets up when the library is loaded and releases when it is unloaded.
#pragma once

#include "win32.h"

namespace pln::utilkit {

// The library's own module (its string table and version strings).
PLN_HIDDEN HINSTANCE Instance();
PLN_HIDDEN void SetInstance(HINSTANCE instance);

// The text ring: one zero-filled global-memory block of 16 x 256 bytes, locked while the library is loaded.
PLN_HIDDEN void AttachRing();
PLN_HIDDEN void DetachRing();

}  // namespace pln::utilkit

extern "C" PLN_HIDDEN BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
