// A plug-in for the module tests: two functions by ordinal, one by name only, a string table and version strings.
#include "plnexport.h"

extern "C" PLN_EXPORT int PluginAdd(int a, int b) { return a + b; }
extern "C" PLN_EXPORT int PluginTimes(int a, int b) { return a * b; }
extern "C" PLN_EXPORT int PluginByNameOnly() { return 42; }

PLN_ORDINAL(3, PluginAdd);
PLN_ORDINAL_AS(47, "PluginProduct", PluginTimes);

static const PlnStringEntry kStrings[] = {{1, "one"}, {1024, "January"}, {2048, "janvier"}};
PLN_STRINGTABLE(kStrings);

PLN_VERSIONINFO(PLN_VERSION_STRING("040904E4", "CompanyName", "Plenora tests")
                PLN_VERSION_STRING("040904E4", "FileVersion", "1.2.3")
                PLN_VERSION_STRING("040904E4", "LegalTrademarks", "")
                PLN_VERSION_STRING("040C04E4", "FileVersion", "1,2,3"));
