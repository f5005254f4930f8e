// A resource library for the loader tests: its module object at ordinal 3, a string table and a version.
#include "owl/resmodule.h"
#include "win32/version.h"

PLN_MODULE_POINTER("corekittestres");

static const PlnStringEntry kStrings[] = {{5825, "Lumivest"}, {6020, "Creation Date"}};
PLN_STRINGTABLE(kStrings);

static const PlnVersionString kVersion[] = {
    {"ProductName", "Plenora"}, {"ProductVersion", "34.00"}, {"LegalCopyright", "Copyright Tallmere"}};
PLN_VERSIONINFO(0x0409, 0x04E4, kVersion);
