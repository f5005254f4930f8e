/*
 * Checks how a TModule serves strings, resources and file details from a loaded library, how
 * modules enter and leave the list walked by NextModule, and how Error turns an exception into a
 * message box. Tests that need real resources load the plugin library through a small guard and
 * hand its handle to a TModule. Message boxes are recorded headlessly, so their captions, texts
 * and styles can be compared afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "owl/except.h"
#include "owl/module.h"
#include "win32/module.h"
#include "win32/msgbox.h"

namespace {

// Declared before the TModule in each test, so it is destroyed after it and the handle stays
// loaded for the module's whole life.
struct Plugin {
  HMODULE handle = LoadLibraryA("plntestplugin.DLL");
  ~Plugin() {
    if (handle) FreeLibrary(handle);
  }
};

}  // namespace

TEST(TModule, LoadsStringsFromItsLibrary) {
  Plugin lib;
  ASSERT_NE(lib.handle, nullptr);
  TModule module("plntestplugin", lib.handle, "", true);
  EXPECT_STREQ(module.GetName(), "plntestplugin");
  EXPECT_EQ(static_cast<HINSTANCE>(module), lib.handle);

  struct Case {
    UINT id;
    int size;
    int length;
    const char* text;
  };
  // The size counts the terminator: "janvier" into 4 bytes gives "jan" and a length of 3. Id 5 has
  // no text, so it gives length 0.
  const Case cases[] = {{1024, 64, 7, "January"}, {2048, 4, 3, "jan"}, {1, 2, 1, "o"}, {5, 64, 0, ""}};
  for (const Case& c : cases) {
    // Starts as "x" so that an empty result proves the buffer was written.
    char buf[64] = "x";
    EXPECT_EQ(module.LoadString(c.id, buf, c.size), c.length) << c.id;
    EXPECT_STREQ(buf, c.text) << c.id;
  }
  EXPECT_EQ(module.LoadString(2048), "janvier");
  EXPECT_EQ(module.LoadString(5), "");

  char path[300];
  ASSERT_GT(module.GetModuleFileName(path, sizeof path), 0);
  EXPECT_EQ(std::string(path), std::string(pln::ProgramFolder()) + "/libplntestplugin.so");
  EXPECT_NE(module.GetProcAddress(MAKEINTRESOURCEA(3)), nullptr);
}

TEST(TModule, JoinsAndLeavesTheModuleList) {
  auto listed = [] {
    std::vector<TModule*> modules;
    // No argument yields the head of the list, and null ends the walk.
    for (TModule* m = TModule::NextModule(); m; m = TModule::NextModule(m)) modules.push_back(m);
    return modules;
  };
  // The resource libraries other tests have loaded for the whole run stay in the list before these.
  const std::vector<TModule*> before = listed();
  // Held by pointer so it can be destroyed mid-test, while the later module stays listed.
  auto first = std::make_unique<TModule>("first", nullptr);
  TModule hidden("hidden", nullptr, false);
  auto second = std::make_unique<TModule>("second", nullptr, "", true);
  std::vector<TModule*> expected = before;
  expected.push_back(first.get());
  expected.push_back(second.get());
  EXPECT_EQ(listed(), expected);
  EXPECT_EQ(first->GetName(), std::string("first"));
  first.reset();
  expected = before;
  expected.push_back(second.get());
  EXPECT_EQ(listed(), expected);
  EXPECT_EQ(TModule::NextModule(second.get()), nullptr);
}

TEST(TModule, ErrorShowsTheExceptionUnderTheCaptionString) {
  Plugin lib;
  TModule module("plntestplugin", lib.handle);
  auto& boxes = pln::HeadlessBoxes();
  boxes.Clear();
  TXBase x("File Not Found: a.CTL");
  EXPECT_EQ(module.Error(x, 1024), IDOK);
  boxes.Script({IDNO});
  // Id 77 yields no caption, so the module's name stands in. String 1, "one", follows the message
  // after a blank line, and the buttons become Yes and No, answered by the scripted IDNO.
  EXPECT_EQ(module.Error(x, 77, 1), IDNO);
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].caption, "January");
  EXPECT_EQ(boxes.Shown()[0].text, "File Not Found: a.CTL");
  EXPECT_EQ(boxes.Shown()[0].style, MB_ICONSTOP | MB_OK);
  EXPECT_EQ(boxes.Shown()[1].caption, "plntestplugin");
  EXPECT_EQ(boxes.Shown()[1].text, "File Not Found: a.CTL\n\none");
  EXPECT_EQ(boxes.Shown()[1].style, MB_ICONSTOP | MB_YESNO);
}

TEST(TXBase, CarriesItsMessageThroughCloneAndThrow) {
  TXBase x("Parser exception");
  std::unique_ptr<TXBase> copy(x.Clone());
  EXPECT_STREQ(copy->what(), "Parser exception");
  try {
    copy->Throw();
    FAIL() << "Throw returned";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Parser exception");
    // Caught as the base class, the exception must still be a TXBase, not a sliced copy.
    EXPECT_NE(dynamic_cast<const TXBase*>(&e), nullptr);
  }
}

TEST(TModule, FindsAndLoadsItsResources) {
  Plugin lib;
  ASSERT_NE(lib.handle, nullptr);
  TModule module("plntestplugin", lib.handle, "", false);
  HRSRC r = module.FindResource("startdlg", RT_DIALOG);
  ASSERT_NE(r, nullptr);
  HGLOBAL g = module.LoadResource(r);
  ASSERT_NE(g, nullptr);
  // The resource's size bounds the text, so no terminator is relied on.
  EXPECT_EQ(std::string(static_cast<const char*>(LockResource(g)), module.SizeofResource(r)), "english");
  EXPECT_EQ(module.FindResource(MAKEINTRESOURCE(101), RT_DIALOG), nullptr);
  EXPECT_EQ(module.LoadString(17), "Caf\xE9 \x80");  // from the string blocks
}
