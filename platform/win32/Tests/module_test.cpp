/*
 * Checks loading plug-in libraries under their Windows names, finding functions and strings in
 * them, counting references, and answering message boxes without a screen. The module tests use a
 * small test plug-in whose tables give the expected ordinals, names and strings.
 */
#include <gtest/gtest.h>

#include "win32.h"
#include "win32/module.h"
#include "win32/msgbox.h"

TEST(Module, LoadsFromTheProgramFolderAndBindsByOrdinalAndName) {
  HMODULE m = LoadLibraryA("plntestplugin.DLL");
  ASSERT_NE(m, nullptr);
  // MAKEINTRESOURCEA puts a number where a name pointer is expected. The plug-in's table lists the
  // sum under 3 and the product under 47; 4 is not in it.
  auto add = reinterpret_cast<int (*)(int, int)>(GetProcAddress(m, MAKEINTRESOURCEA(3)));
  auto times = reinterpret_cast<int (*)(int, int)>(GetProcAddress(m, MAKEINTRESOURCEA(47)));
  ASSERT_NE(add, nullptr);
  ASSERT_NE(times, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  EXPECT_EQ(times(2, 3), 6);
  EXPECT_EQ(GetProcAddress(m, MAKEINTRESOURCEA(4)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  // By name: the table's export name, then the library's own symbols.
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(m, "PluginProduct")), reinterpret_cast<void*>(times));
  auto byName = reinterpret_cast<int (*)()>(GetProcAddress(m, "PluginByNameOnly"));
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName(), 42);

  char buf[16];
  EXPECT_EQ(LoadStringA(m, 1024, buf, sizeof buf), 7);
  EXPECT_STREQ(buf, "January");
  EXPECT_EQ(LoadStringA(m, 5, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  // With room for 4, "janvier" is cut to three letters and a terminator, and the result counts the
  // letters.
  EXPECT_EQ(LoadStringA(m, 2048, buf, 4), 3);
  EXPECT_STREQ(buf, "jan");
  EXPECT_TRUE(FreeLibrary(m));
}

TEST(Module, ReferenceCounted) {
  HMODULE a = LoadLibraryA("plntestplugin.dll");
  HMODULE b = LoadLibraryA("PLNTESTPLUGIN.DLL");
  // Case does not matter: both names give one module, which then needs two FreeLibrary calls to
  // go.
  ASSERT_EQ(a, b);
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_EQ(GetModuleHandleA("plntestplugin.dll"), b);  // still loaded
  EXPECT_TRUE(FreeLibrary(b));
  EXPECT_EQ(GetModuleHandleA("plntestplugin.dll"), nullptr);
  EXPECT_FALSE(FreeLibrary(b));
}

TEST(Module, NeverLoadsFromTheCurrentFolderOrByRelativePath) {
  EXPECT_EQ(LoadLibraryA("nosuchlibrary.DLL"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(LoadLibraryA("./libplntestplugin.so"), nullptr);
  EXPECT_EQ(LoadLibraryA("..\\bin\\plntestplugin.dll"), nullptr);
  EXPECT_EQ(LoadLibraryA(""), nullptr);
  char path[512];
  // The Windows name turns into the library's file name: ulcalc.DLL loses its ending and becomes
  // libulcalc.so in the program's folder.
  ASSERT_TRUE(pln::ResolveLibraryPath("ulcalc.DLL", path, sizeof path));
  EXPECT_EQ(std::string(path), std::string(pln::ProgramFolder()) + "/libulcalc.so");
  // A full path is taken as it stands.
  std::string full = std::string(pln::ProgramFolder()) + "/plntestplugin.dll";
  HMODULE m = LoadLibraryA(full.c_str());
  ASSERT_NE(m, nullptr);
  FreeLibrary(m);
}

TEST(MessageBoxes, HeadlessRecordsAndAnswersTheDefaultOrTheScript) {
  auto& boxes = pln::HeadlessBoxes();
  // The recorder is shared by the whole process, so it is emptied before boxes are counted.
  boxes.Clear();
  EXPECT_EQ(MessageBoxExA(nullptr, "text", "Debug Message", MB_OK | MB_ICONEXCLAMATION, 0), IDOK);
  // The second button of a Yes/No box is No, so the default answer is IDNO. The scripted answer
  // below replaces that default.
  EXPECT_EQ(MessageBoxA(nullptr, "q", "c", MB_YESNO | MB_DEFBUTTON2), IDNO);
  boxes.Script({IDYES});
  EXPECT_EQ(MessageBoxA(nullptr, "q", "c", MB_YESNO | MB_DEFBUTTON2), IDYES);
  ASSERT_EQ(boxes.Shown().size(), 3u);
  EXPECT_EQ(boxes.Shown()[0].caption, "Debug Message");
  // MB_OK is 0 and MB_ICONEXCLAMATION is 0x30, which together make 48.
  EXPECT_EQ(boxes.Shown()[0].style, 48u);
  EXPECT_EQ(boxes.Shown()[0].text, "text");
}
