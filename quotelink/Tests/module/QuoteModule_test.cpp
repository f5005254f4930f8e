// The library's module object: made when it is loaded, named after it, over its own handle, in the module list,
// handed out by name and at ordinal 3.
#include <gtest/gtest.h>

#include "QuoteModule.h"
#include "owl/module.h"

TEST(QuoteModule, TheLoadedLibraryHandsOverItsModule) {
  HMODULE library = LoadLibraryA("quotelink.DLL");
  ASSERT_NE(library, nullptr);
  auto byOrdinal = reinterpret_cast<TModule* (*)()>(GetProcAddress(library, MAKEINTRESOURCEA(3)));
  ASSERT_NE(byOrdinal, nullptr);
  TModule* module = byOrdinal();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module, GetModulePointer());
  EXPECT_STREQ(module->GetName(), "quotelink");
  EXPECT_STREQ(module->GetCmdLine(), "");
  EXPECT_EQ(module->GetHandle(), library);
  EXPECT_EQ(getQuoteHinstance(), library);
  bool listed = false;
  for (TModule* m = TModule::NextModule(); m; m = TModule::NextModule(m)) listed |= m == module;
  EXPECT_TRUE(listed);
  FreeLibrary(library);
  // Still linked to this program: the module stays.
  EXPECT_EQ(GetModulePointer(), module);
}
