// A resource library for the loader tests: its module object at ordinal 3, a string table and a version.
#include "owl/resmodule.h"
#include "plnexport.h"

PLN_MODULE_POINTER("corekittestres");

static const PlnStringEntry kStrings[] = {{5825, "Lumivest"}, {6020, "Creation Date"}};
PLN_STRINGTABLE(kStrings);

PLN_VERSIONINFO(PLN_VERSION_STRING("040904E4", "ProductName", "Plenora")
                PLN_VERSION_STRING("040904E4", "ProductVersion", "34.00")
                PLN_VERSION_STRING("040904E4", "LegalCopyright", "Copyright Tallmere"));
