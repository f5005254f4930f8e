// A plug-in for the module tests: two functions by ordinal, one by name only, and a string table.
#include "plnexport.h"

extern "C" PLN_EXPORT int PluginAdd(int a, int b) { return a + b; }
extern "C" PLN_EXPORT int PluginTimes(int a, int b) { return a * b; }
extern "C" PLN_EXPORT int PluginByNameOnly() { return 42; }

PLN_ORDINAL(3, PluginAdd);
PLN_ORDINAL_AS(47, "PluginProduct", PluginTimes);

static const PlnStringEntry kStrings[] = {{1, "one"}, {1024, "January"}, {2048, "janvier"}};
PLN_STRINGTABLE(kStrings);
