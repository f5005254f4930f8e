// The engines' help front: product limits, defaults, enumerations and real lists read from a product file (a
// DIDU text file) through a keyword store on the general keyword file, with an optional user keyword file
// whose keywords are numbered from 1000 on.
#pragma once

#include "Didu.h"

typedef struct ScrubContext* HSCRUB;

#define SCRUB_TAG 45649

extern "C" {
PLN_EXPORT HSCRUB Scrub_Initialize(LPCSTR kwFile);
PLN_EXPORT INT Scrub_LoadUserKWF(HSCRUB context, LPCSTR kwFile);
PLN_EXPORT INT Scrub_LoadProduct(HSCRUB context, LPCSTR productFile, LONG localCode);
PLN_EXPORT INT Scrub_Deinitialize(HSCRUB context);
PLN_EXPORT INT Scrub_HelpBoolean(HSCRUB context, INT kw);
PLN_EXPORT LONG Scrub_HelpDate(HSCRUB context, INT kw);
PLN_EXPORT INT Scrub_HelpInteger(HSCRUB context, INT kw);
PLN_EXPORT double Scrub_HelpRealNum(HSCRUB context, INT kw);
PLN_EXPORT LPSTR Scrub_HelpString(HSCRUB context, INT kw);
PLN_EXPORT HVector Scrub_HelpVector(HSCRUB context, INT kw);
PLN_EXPORT INT Scrub_DIDUHelpInteger(HSCRUB context, LPVOID unused, INT kw);
PLN_EXPORT double Scrub_DIDUHelpRealNum(HSCRUB context, LPVOID unused, INT kw);
PLN_EXPORT LPSTR Scrub_DIDUHelpString(HSCRUB context, LPVOID unused, INT kw);
PLN_EXPORT HVector Scrub_DIDUHelpVector(HSCRUB context, LPVOID unused, INT kw);
PLN_EXPORT INT Scrub_DIDUHelpBoolean(LPVOID a, LPVOID b, INT c);
PLN_EXPORT LONG Scrub_DIDUHelpDate(LPVOID a, LPVOID b, INT c);
PLN_EXPORT INT Scrub_DIDUEnumInfo(LPVOID a, LPVOID b, INT c, INT d, LPVOID e, LPVOID f, LPVOID g);
PLN_EXPORT INT Scrub_DIDUEnumReals(LPVOID a, LPVOID b, INT c, INT d, LPVOID e);
PLN_EXPORT INT Scrub_EnumInfo(HSCRUB context, INT kw, INT index, INT* first, INT* second, LPSTR text);
PLN_EXPORT INT Scrub_EnumReals(HSCRUB context, INT kw, INT index, double* out);
PLN_EXPORT HSCINSTANCE Scrub_GetInsuredTypeSCInstance(HDIDU store, INT insuredType, INT choice);
// The instance that holds user keyword kw (1000 and above), or null.
PLN_EXPORT HSCINSTANCE Scrub_GetUserKWInstance(HSCRUB context, INT kw);
}
