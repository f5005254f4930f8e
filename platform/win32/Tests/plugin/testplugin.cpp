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

// Compiled resources as the resource compiler writes them: an RT_STRING block (ids 16 to 31), a named dialog in
// two languages, a numbered one, and a resource of a named type.
static const unsigned char kBlock2[] = {0, 0, 6, 0, 'C', 0, 'a', 0, 'f', 0, 0xE9, 0, ' ', 0, 0xAC, 0x20,
                                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 3, 0, 'e', 0, 'n', 0, 'd', 0};
static const unsigned char kDialogEn[] = "english";
static const unsigned char kDialogFr[] = "french";
static const unsigned char kNumbered[] = "numbered";
static const unsigned char kCustom[] = "custom";
static const PlnResourceEntry kResources[] = {
    {6, nullptr, 2, nullptr, 1033, kBlock2, sizeof kBlock2},
    {5, nullptr, 0, "STARTDLG", 4105, kDialogEn, 7},
    {5, nullptr, 0, "STARTDLG", 3084, kDialogFr, 6},
    {5, nullptr, 100, nullptr, 1033, kNumbered, 8},
    {0, "PLNDATA", 7, nullptr, 1033, kCustom, 6},
};
PLN_RESOURCES(kResources);
