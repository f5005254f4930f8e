// The help entry points an engine forwards to its help context (ordinals 29 to 44): each takes the engine's
// module handle, finds the engine's help context with ScrubOf and asks the help front with the other arguments
// unchanged. An engine that answers a key itself wraps the forward it overrides.
#pragma once

#include "Scrub.h"
#include "Vector.h"

template <HSCRUB (*ScrubOf)(void*)>
struct ScrubForwards {
  static INT HelpBoolean(void* h, INT key) { return Scrub_HelpBoolean(ScrubOf(h), key); }
  static LONG HelpDate(void* h, INT key) { return Scrub_HelpDate(ScrubOf(h), key); }
  static INT HelpInteger(void* h, INT key) { return Scrub_HelpInteger(ScrubOf(h), key); }
  static double HelpReal(void* h, INT key) { return Scrub_HelpRealNum(ScrubOf(h), key); }
  static LPCSTR HelpString(void* h, INT key) { return Scrub_HelpString(ScrubOf(h), key); }
  static HVector HelpVector(void* h, INT key) { return Scrub_HelpVector(ScrubOf(h), key); }
  static INT EnumInfo(void* h, INT key, INT index, INT* first, INT* second, LPSTR text) {
    return Scrub_EnumInfo(ScrubOf(h), key, index, first, second, text);
  }
  static INT EnumReals(void* h, INT list, INT index, double* value) {
    return Scrub_EnumReals(ScrubOf(h), list, index, value);
  }
  static INT DIDUHelpBoolean(void* h, LPVOID a, INT key) { return Scrub_DIDUHelpBoolean(ScrubOf(h), a, key); }
  static LONG DIDUHelpDate(void* h, LPVOID a, INT key) { return Scrub_DIDUHelpDate(ScrubOf(h), a, key); }
  static INT DIDUHelpInteger(void* h, LPVOID a, INT key) { return Scrub_DIDUHelpInteger(ScrubOf(h), a, key); }
  static double DIDUHelpReal(void* h, LPVOID a, INT key) { return Scrub_DIDUHelpRealNum(ScrubOf(h), a, key); }
  static LPCSTR DIDUHelpString(void* h, LPVOID a, INT key) { return Scrub_DIDUHelpString(ScrubOf(h), a, key); }
  static HVector DIDUHelpVector(void* h, LPVOID a, INT key) { return Scrub_DIDUHelpVector(ScrubOf(h), a, key); }
  static INT DIDUEnumInfo(void* h, LPVOID a, INT key, INT index, INT* first, INT* second, LPSTR text) {
    return Scrub_DIDUEnumInfo(ScrubOf(h), a, key, index, first, second, text);
  }
  static INT DIDUEnumReals(void* h, LPVOID a, INT list, INT index, double* value) {
    return Scrub_DIDUEnumReals(ScrubOf(h), a, list, index, value);
  }
};
