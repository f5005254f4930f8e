#include <gtest/gtest.h>

#include <set>

#include "win32.h"

// Every export of utilkit has one ordinal and one name, and binds through the module functions.
TEST(Exports, OrdinalsAndNamesAreUnique) {
  HMODULE m = LoadLibraryA("utilkit.DLL");
  ASSERT_NE(m, nullptr);
  auto table = reinterpret_cast<PlnOrdinalTableFn>(GetProcAddress(m, PLN_ORDINAL_TABLE_SYMBOL));
  ASSERT_NE(table, nullptr);
  uint32_t count = 0;
  const PlnOrdinalEntry* t = table(&count);
  ASSERT_GT(count, 0u);
  std::set<uint32_t> ordinals;
  std::set<std::string> names;
  for (uint32_t i = 0; i < count; ++i) {
    EXPECT_TRUE(ordinals.insert(t[i].ordinal).second) << "ordinal " << t[i].ordinal << " twice";
    EXPECT_TRUE(names.insert(t[i].name).second) << t[i].name << " twice";
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(m, MAKEINTRESOURCEA(t[i].ordinal))), t[i].function);
  }
  FreeLibrary(m);
}
