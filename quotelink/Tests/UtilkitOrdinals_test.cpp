// The utilkit exports the quotation exchange binds keep the ordinals it binds them by.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "win32.h"

// Looks up each function of the loaded library twice, by name and by ordinal, and requires the
// same address, so a renumbered export fails here. The library must load first, or the test stops.
TEST(UtilkitExports, TheQuotationFunctionsStandAtTheirOrdinals) {
  HMODULE m = LoadLibraryA("utilkit.DLL");
  ASSERT_NE(m, nullptr);
  const std::map<std::string, unsigned> ordinals = {
      {"DateToJulian", 22},          {"GetSystemJulian", 9},        {"GetSystemTTime", 73},
      {"GetYearFromJulian", 4},      {"GetMonthNumFromJulian", 12}, {"GetDayFromJulian", 21},
      {"AdjustJulianByModPeriods", 29}, {"VecCreate", 159},         {"VecDestroy", 158},
      {"VecLLSetBaseDate", 178},     {"VecGetBaseDate", 150},       {"VecLLGetMode", 179},
      {"VecLLGetPhyCountUsed", 163}, {"VecLLGetValI", 174},         {"VecLLSetValI", 175},
      {"VecSetValD", 128}};
  for (const auto& [name, ordinal] : ordinals) {
    FARPROC byName = GetProcAddress(m, name.c_str());
    EXPECT_NE(byName, nullptr) << name;
    // The ordinal travels in place of the name pointer: 159 has to give the address found for
    // VecCreate.
    EXPECT_EQ(GetProcAddress(m, MAKEINTRESOURCEA(ordinal)), byName) << name << " at " << ordinal;
  }
  FreeLibrary(m);
}
