/*
 * Compiles small resource scripts and checks the binary resources they give, mostly by decoding
 * them again with the reader's functions and comparing fields. Most tests use a map of files in
 * memory that the compiler reads through its readFile callback; the image test runs the
 * PLN_PIXMAKE tool and compiles from a real temporary folder. A resource is looked up by its Win32
 * type number (4 menu, 5 dialog, 6 string block, 9 accelerators, 10 raw data) and by its name or
 * id. Scripts that must fail are checked by the text and place of the message, and in several
 * tests by the script being left empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "PixelMap.h"
#include "ResourceReader.h"
#include "ResourceScript.h"
#include "TempFolders.h"

namespace {

using namespace pln::rc;

// Compiles scripts held in memory: "main.rc" and the files beside it.
struct Memory {
  // Keys are full paths as the compiler asks for them: a file beside the main script is "./" and
  // its name, matched exactly. Files must be put here before compile() is called.
  std::map<std::string, std::string> files;
  Script script;
  std::string error;
  bool compile(const std::string& main) {
    // The main script goes into the same map as the other files, so a script can include itself,
    // which the include tests use.
    files["./main.rc"] = main;
    Options o;
    // There is no fallback to the disk: a path that is not in the map counts as a file that cannot
    // be read, and the "cannot read" and "cannot find" messages are tested that way.
    o.readFile = [this](const std::string& path, std::string& content) {
      auto it = files.find(path);
      if (it == files.end()) return false;
      content = it->second;
      return true;
    };
    return Compile("./main.rc", o, script, error);
  }
  // Returns the first match in script order, or null. The id counts only when the name is empty,
  // and a negative lang accepts any language. Names must be given in upper case, as the compiler
  // stores them. The pointer leads into script.resources, so another compile() makes it invalid.
  const Resource* find(uint32_t type, const std::string& name, uint32_t id = 0, int lang = -1) const {
    for (const Resource& r : script.resources)
      if (r.typeId == type && r.name == name && (name.empty() ? r.nameId == id : true) && (lang < 0 || r.language == lang)) return &r;
    return nullptr;
  }
};

// String n lies in block n / 16 + 1 at slot n % 16: 1 is slot 1 of block 1, 17 slot 1 of block 2
// and 31 slot 15 of block 2. The same id may come again under another language, which has blocks
// of its own.
TEST(ResourceScript, StringTablesBecomeBlocksOfSixteenPerLanguage) {
  Memory m;
  // The second entry has no comma after its id, and writes a quote both as \" and as a doubled
  // quote; both forms must be accepted.
  ASSERT_TRUE(m.compile(
      "STRINGTABLE\nBEGIN\n  1, \"one\"\n  17 \"tab\\there\\nquote \\\"x\\\" \"\"y\"\" back\\\\slash\"\n  31, \"Caf\xE9 \x80\"\nEND\n"
      "LANGUAGE LANG_FRENCH, SUBLANG_FRENCH_CANADIAN\nSTRINGTABLE BEGIN 1, \"un\" END\n"))
      << m.error;
  // 1033 (US English) is the language of a table that stands before any LANGUAGE statement.
  const Resource* b1 = m.find(6, "", 1, 1033);
  const Resource* b2 = m.find(6, "", 2, 1033);
  // A language id is the sublanguage shifted left by ten bits plus the primary language: 3 << 10 |
  // 0x0C is 0x0C0C.
  const Resource* fr = m.find(6, "", 1, 0x0c0c);
  ASSERT_TRUE(b1 && b2 && fr);
  EXPECT_EQ(BlockString(b1->data.data(), b1->data.size(), 1), "one");
  // A block has sixteen slots whether used or not; an unused one is a zero length and reads as an
  // empty string.
  EXPECT_EQ(BlockString(b1->data.data(), b1->data.size(), 0), "");
  EXPECT_EQ(BlockString(b2->data.data(), b2->data.size(), 1), "tab\there\nquote \"x\" \"y\" back\\slash");
  EXPECT_EQ(BlockString(b2->data.data(), b2->data.size(), 15), "Caf\xE9 \x80");
  // Sixteen length words of two bytes, then two bytes a character with no terminators: 32 + 2 *
  // (33 + 6) is 110.
  EXPECT_EQ(b2->data.size(), 2u * 16 + 2 * (std::string("tab\there\nquote \"x\" \"y\" back\\slash").size() + 6));
  EXPECT_EQ(BlockString(fr->data.data(), fr->data.size(), 1), "un");
  // The euro sign is U+20AC in the block.
  EXPECT_EQ(b2->data[b2->data.size() - 2], 0xAC);
  // String 31 has the last slot, so its last character is the last two bytes of the block, low
  // byte first.
  EXPECT_EQ(b2->data[b2->data.size() - 1], 0x20);
}

TEST(ResourceScript, HeadersDefinesConditionsAndExpressions) {
  Memory m;
  // The C declaration among the defines must be passed over without an error, as ids headers may
  // be shared with C++ sources.
  m.files["./ids.h"] =
      "#ifndef IDS_H\n#define IDS_H\n#define IDS_BASE 100\n#define IDS_NEXT (IDS_BASE + 2)\n"
      "#define MASK 0x0F\nint ignored_declaration;\n#endif\n";
  // windows.h is not in the map, so this also checks that the compiler does without it. The #error
  // stands in a branch not taken and must stay silent, and the closing comment runs over a line
  // end.
  ASSERT_TRUE(m.compile(
      "#include \"ids.h\"\n#include <windows.h>\n#pragma code_page(1252)\n"
      "#if defined(IDS_BASE) && IDS_BASE > 50\nSTRINGTABLE BEGIN IDS_NEXT, \"a\" END\n#else\nSTRINGTABLE BEGIN 1, \"b\" END\n#endif\n"
      "#ifdef NOSUCH\n#error never\n#elif 1\nSTRINGTABLE BEGIN (0x30 | 3) & ~MASK + 1 - 1, \"c\" END\n#endif\n"
      "/* a comment\n over lines */ // and one to the end\n"))
      << m.error;
  // IDS_NEXT is 100 + 2, so the string is in block 7 at slot 6.
  const Resource* b = m.find(6, "", 102 / 16 + 1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(BlockString(b->data.data(), b->data.size(), 102 % 16), "a");
  const Resource* c = m.find(6, "", 0x30 / 16 + 1);  // (0x33) & ~0x0F = 0x30
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(BlockString(c->data.data(), c->data.size(), 0), "c");
  // Block 1 would exist only if the #else branch with string 1 had been compiled too.
  EXPECT_EQ(m.find(6, "", 1), nullptr);
}

// Expansion has two separate limits: a name is not expanded again inside its own replacement, and
// the number of tokens a macro may grow to is bounded. The second is needed because a chain of
// different macros never meets the first.
TEST(ResourceScript, MacrosNamingThemselvesOrOneAnotherStayBounded) {
  {
    // As in C, the name inside its own replacement stays a name (0 in #if): A is (0 + 5), not nested 32 deep.
    Memory m;
    ASSERT_TRUE(m.compile("#define A (A + 5)\n#if A == 5\nSTRINGTABLE BEGIN 1, \"five\" END\n#else\n"
                          "STRINGTABLE BEGIN 17, \"nested\" END\n#endif\n"))
        << m.error;
    const Resource* b = m.find(6, "", 1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(BlockString(b->data.data(), b->data.size(), 1), "five");
  }
  // Each macro names the next four times: 4^12 tokens are refused, in a statement and in a condition alike.
  std::string chain = "#define M0 1\n";
  for (int i = 1; i <= 12; ++i) {
    const std::string prev = "M" + std::to_string(i - 1);
    chain += "#define M" + std::to_string(i) + " " + prev + " " + prev + " " + prev + " " + prev + "\n";
  }
  for (const std::string use : {"STRINGTABLE BEGIN M12, \"x\" END\n", "#if M12\n#endif\n"}) {
    Memory m;
    EXPECT_FALSE(m.compile(chain + use));
    EXPECT_EQ(m.error, "./main.rc:14: macro M12 expands too far") << use;
    EXPECT_TRUE(m.script.resources.empty());
  }
  // A macro naming itself three times gives three tokens, not 3^32.
  Memory m;
  // The compile still fails, as the names left over make no string id; what matters is that it
  // does not fail for the size of the expansion.
  EXPECT_FALSE(m.compile("#define L L L L\nSTRINGTABLE BEGIN L, \"x\" END\n"));
  EXPECT_EQ(m.error.find("expands"), std::string::npos) << m.error;
}

// The built-in constants are the same for every script: one that redefines or removes one changes it for
// itself only, and the next script compiled finds it as it was.
TEST(ResourceScript, BuiltInConstantsRedefinedOrRemovedByAScriptOnly) {
  // Stores "x" under whatever number IDOK has at that point, so the id of the string tells the
  // macro's value.
  const std::string kUse = "STRINGTABLE BEGIN IDOK, \"x\" END\n";
  // Tells through strings 2 and 3 whether the conditions see IDOK. Neither id meets 1, 40 or 50,
  // the values IDOK takes here, so there is no duplicate.
  const std::string kDefined = "#if defined(IDOK)\nSTRINGTABLE BEGIN 2, \"d\" END\n#endif\n"
                               "#ifndef IDOK\nSTRINGTABLE BEGIN 3, \"u\" END\n#endif\n";
  // The first and the last script are the same: the last one runs after the others have redefined
  // and removed IDOK, and must still find 1. Scripts that end with IDOK removed leave out kUse,
  // since the name would no longer give a number.
  const struct {
    std::string script;
    uint32_t id;   // of the string "x", 0 for none
    bool defined;  // IDOK in the conditions
  } cases[] = {
      {kUse + kDefined, 1, true},
      {"#define IDOK 40\n" + kUse + kDefined, 40, true},
      {"#undef IDOK\n" + kDefined, 0, false},
      {"#undef IDOK\n#define IDOK 50\n" + kUse + kDefined, 50, true},
      {"#define IDOK 40\n#undef IDOK\n" + kDefined, 0, false},
      {"#undef IDOK\n#define IDOK 50\n#undef IDOK\n" + kDefined, 0, false},
      {kUse + kDefined, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Memory m;
    ASSERT_TRUE(m.compile(c.script)) << m.error;
    // Block 1 is there in each case, because either string 2 or string 3 is made.
    const Resource* low = m.find(6, "", 1);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(BlockString(low->data.data(), low->data.size(), 2), c.defined ? "d" : "");
    EXPECT_EQ(BlockString(low->data.data(), low->data.size(), 3), c.defined ? "" : "u");
    if (c.id == 0) continue;
    // With 40 this is block 3, slot 8; with 50 it is block 4, slot 2.
    const Resource* b = m.find(6, "", c.id / 16 + 1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(BlockString(b->data.data(), b->data.size(), c.id % 16), "x");
  }
  // A macro's tokens stand where it is used: a fault in them is reported on that line.
  Memory m;
  EXPECT_FALSE(m.compile("#define TWO_COMMAS , ,\n\nSTRINGTABLE BEGIN 1 TWO_COMMAS \"x\" END\n"));
  EXPECT_EQ(m.error.rfind("./main.rc:3:", 0), 0u) << m.error;
}

// Checks the default style of each control statement and how the script's own style joins it, in
// the older template form. The LANGUAGE among the dialog's header statements belongs to that
// dialog.
TEST(ResourceScript, ClassicDialogWithEveryControl) {
  Memory m;
  ASSERT_TRUE(m.compile(
      "Test_Dlg DIALOG 10, 20, 200, 120\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
      "CAPTION \"Caption \"\"q\"\"\"\nFONT 8, \"Arial\"\nLANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_CAN\nBEGIN\n"
      "  LTEXT \"&Left\", -1, 1, 2, 30, 8\n  RTEXT \"Right\", 11, 1, 12, 30, 8\n  CTEXT \"Centre\", 12, 1, 22, 30, 8\n"
      "  EDITTEXT 13, 40, 2, 50, 12, ES_AUTOHSCROLL | NOT WS_BORDER\n  PUSHBUTTON \"Push\", 14, 1, 40, 40, 14\n"
      "  DEFPUSHBUTTON \"OK\", IDOK, 50, 40, 40, 14\n  CHECKBOX \"Check\", 16, 1, 60, 40, 10\n"
      "  AUTOCHECKBOX \"Auto\", 17, 50, 60, 40, 10\n  RADIOBUTTON \"Radio\", 18, 1, 72, 40, 10\n"
      "  AUTORADIOBUTTON \"AutoRadio\", 19, 50, 72, 40, 10, WS_GROUP\n  GROUPBOX \"Group\", -1, 0, 55, 100, 30\n"
      "  COMBOBOX 21, 100, 2, 60, 50, CBS_DROPDOWNLIST | WS_VSCROLL\n  LISTBOX 22, 100, 20, 60, 40\n"
      "  SCROLLBAR 23, 100, 70, 60, 10\n  ICON 1, 24, 170, 2\n  ICON \"APPICON\", 25, 170, 30, 20, 20\n"
      "  CONTROL \"Tree\", 26, \"SysTreeView32\", TVS_HASLINES | WS_BORDER, 100, 85, 60, 30\n"
      "  CONTROL \"\", 27, BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 1, 100, 10, 10, WS_EX_CLIENTEDGE\nEND\n"))
      << m.error;
  const Resource* r = m.find(5, "TEST_DLG");
  ASSERT_NE(r, nullptr);
  // SUBLANG_ENGLISH_CAN is 4 and LANG_ENGLISH 9: 4 << 10 | 9 is 4105.
  EXPECT_EQ(r->language, 4105);
  DialogTemplate d;
  ASSERT_TRUE(ParseDialog(r->data.data(), r->data.size(), d));
  EXPECT_FALSE(d.extended);
  EXPECT_EQ(d.caption, "Caption \"q\"");
  EXPECT_EQ(d.font, "Arial");
  EXPECT_EQ(d.pointSize, 8);
  // The STYLE line gives 0x80C80080; the FONT statement adds DS_SETFONT (0x40), which tells a
  // reader that the font block follows.
  EXPECT_EQ(d.style, 0x80C80080u | 0x40u);
  EXPECT_EQ(d.x, 10);
  EXPECT_EQ(d.cy, 120);
  // Must stop the test on a mismatch, as the loop and the checks below index the controls without
  // looking at the count.
  ASSERT_EQ(d.controls.size(), 18u);
  struct Expect {
    int id;
    const char* cls;
    uint32_t style;
    const char* title;
  };
  // WS_CHILD | WS_VISIBLE, which the compiler gives to each of these controls.
  const uint32_t base = 0x50000000;
  // The styles are the base, the statement's defaults and the script's flags together. EDITTEXT
  // has a border and a tab stop by default; NOT WS_BORDER takes the border away, leaving 0x10000
  // with ES_AUTOHSCROLL (0x80). An id of -1 must come back as -1 from its 16-bit field, and an
  // icon named by number reads as "#1".
  const Expect want[] = {
      {-1, "STATIC", base | 0x20000, "&Left"},    {11, "STATIC", base | 0x20002, "Right"},
      {12, "STATIC", base | 0x20001, "Centre"},   {13, "EDIT", (base | 0x10000 | 0x80), ""},
      {14, "BUTTON", base | 0x10000, "Push"},     {1, "BUTTON", base | 0x10001, "OK"},
      {16, "BUTTON", base | 0x10002, "Check"},    {17, "BUTTON", base | 0x10003, "Auto"},
      {18, "BUTTON", base | 0x4, "Radio"},        {19, "BUTTON", base | 0x20009, "AutoRadio"},
      {-1, "BUTTON", base | 0x7, "Group"},        {21, "COMBOBOX", base | 0x200003, ""},
      {22, "LISTBOX", base | 0x800001, ""},       {23, "SCROLLBAR", base, ""},
      {24, "STATIC", base | 0x3, "#1"},           {25, "STATIC", base | 0x3, "APPICON"},
      {26, "SysTreeView32", base | 0x800002, "Tree"}, {27, "BUTTON", base | 0x10003, ""},
  };
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.controls[i].id, want[i].id);
    EXPECT_EQ(d.controls[i].cls, want[i].cls);
    EXPECT_EQ(d.controls[i].style, want[i].style);
    EXPECT_EQ(d.controls[i].title, want[i].title);
  }
  // The second ICON gives a size, which must be kept; the first one leaves it out.
  EXPECT_EQ(d.controls[15].cx, 20);
  EXPECT_EQ(d.controls[17].exStyle, 0x200u);
  EXPECT_EQ(d.controls[3].x, 40);
  EXPECT_EQ(d.controls[3].cy, 12);
}

// The extended template keeps what the classic one has no room for: the help id (7 here), the
// font's weight, italic flag and character set, and wider control ids.
TEST(ResourceScript, ExtendedDialogMenuAndClass) {
  Memory m;
  ASSERT_TRUE(m.compile(
      "100 DIALOGEX 0, 0, 80, 40, 7\nSTYLE WS_CHILD\nEXSTYLE WS_EX_CONTROLPARENT\nFONT 10, \"Arial\", 700, 1, 0\n"
      "MENU MAINMENU\nCLASS \"MyClass\"\nBEGIN\n  CONTROL \"List\", 30000, \"SysListView32\", LVS_REPORT, 1, 1, 70, 30\n"
      "  LTEXT \"x\", 70000, 1, 32, 10, 8\nEND\n"))
      << m.error;
  const Resource* r = m.find(5, "", 100);
  ASSERT_NE(r, nullptr);
  DialogTemplate d;
  ASSERT_TRUE(ParseDialog(r->data.data(), r->data.size(), d));
  EXPECT_TRUE(d.extended);
  // WS_CHILD (0x40000000) from the script and DS_SETFONT (0x40) from the FONT statement.
  EXPECT_EQ(d.style, 0x40000040u);
  EXPECT_EQ(d.exStyle, 0x10000u);
  EXPECT_EQ(d.menu, "MAINMENU");
  EXPECT_EQ(d.cls, "MyClass");
  EXPECT_EQ(d.font, "Arial");
  EXPECT_EQ(d.pointSize, 10);
  ASSERT_EQ(d.controls.size(), 2u);
  EXPECT_EQ(d.controls[0].cls, "SysListView32");
  EXPECT_EQ(d.controls[1].id, 70000);  // extended templates keep 32-bit ids
}

// Nesting must survive the round trip through the binary form, where a menu is a flat run of items
// and the last one of each level is marked.
TEST(ResourceScript, MenusWithPopupsSeparatorsAndStates) {
  Memory m;
  // INACTIVE follows its id without a comma, which must be accepted like the form with commas.
  ASSERT_TRUE(m.compile(
      "MainMenu MENU\nBEGIN\n  POPUP \"&File\"\n  BEGIN\n    MENUITEM \"&New\\tCtrl+N\", 24331\n    MENUITEM SEPARATOR\n"
      "    POPUP \"&More\"\n    BEGIN\n      MENUITEM \"A\", 1, GRAYED, CHECKED\n      MENUITEM \"B\", 2 INACTIVE\n    END\n"
      "  END\n  MENUITEM \"&Edit!\", 303\n  POPUP \"&Help\", HELP\n  BEGIN\n    MENUITEM \"&About...\", 202\n  END\nEND\n"))
      << m.error;
  const Resource* r = m.find(4, "MAINMENU");
  ASSERT_NE(r, nullptr);
  std::vector<MenuItem> items;
  ASSERT_TRUE(ParseMenu(r->data.data(), r->data.size(), items));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].text, "&File");
  ASSERT_EQ(items[0].children.size(), 3u);
  EXPECT_EQ(items[0].children[0].text, "&New\tCtrl+N");
  EXPECT_EQ(items[0].children[0].id, 24331);
  EXPECT_TRUE(items[0].children[1].separator());
  ASSERT_EQ(items[0].children[2].children.size(), 2u);
  // GRAYED is 1 and CHECKED is 8, together 9; INACTIVE on the next item is 2.
  EXPECT_EQ(items[0].children[2].children[0].flags, 0x9u);
  EXPECT_EQ(items[0].children[2].children[1].flags, 0x2u);
  EXPECT_EQ(items[1].id, 303);
  // HELP (0x4000) and the popup flag (0x10). This is the last item of its level, but the end mark
  // 0x80 is not in the flags the reader gives.
  EXPECT_EQ(items[2].flags, 0x4010u);
}

// The flags are VIRTKEY 1, NOINVERT 2, SHIFT 4, CONTROL 8 and ALT 0x10, so the fourth entry,
// VIRTKEY with SHIFT and NOINVERT, is 7.
TEST(ResourceScript, AcceleratorsOfEveryForm) {
  Memory m;
  ASSERT_TRUE(m.compile(
      "5 ACCELERATORS\nBEGIN\n  VK_F9, 304, VIRTKEY\n  VK_F10, 305, VIRTKEY, ALT\n  \"N\", 24331, VIRTKEY, CONTROL\n"
      "  VK_RIGHT, 3546, VIRTKEY, SHIFT, NOINVERT\n  \"^X\", 7, ASCII\n  \"a\", 8\n  \"b\", 9, VIRTKEY\nEND\n"))
      << m.error;
  const Resource* r = m.find(9, "", 5);
  ASSERT_NE(r, nullptr);
  std::vector<Accel> a;
  ASSERT_TRUE(ParseAccelerators(r->data.data(), r->data.size(), a));
  ASSERT_EQ(a.size(), 7u);
  EXPECT_EQ(a[0].flags, 1u);
  EXPECT_EQ(a[0].key, 0x78u);
  EXPECT_EQ(a[1].flags, 0x11u);
  EXPECT_EQ(a[2].flags, 0x9u);
  EXPECT_EQ(a[2].key, 'N');
  EXPECT_EQ(a[3].flags, 0x7u);
  // ^X is the control character: 'X' (88) less 64 is 24.
  EXPECT_EQ(a[4].key, 24u);
  EXPECT_EQ(a[4].flags, 0u);
  // A plain character key keeps its case, while a letter with VIRTKEY becomes upper case, because
  // virtual key codes of letters are those of the capitals.
  EXPECT_EQ(a[5].key, 'a');
  EXPECT_EQ(a[6].key, 'B');
  // An entry takes eight bytes and begins with its flags, so the last entry's flags are eight
  // bytes before the end.
  EXPECT_EQ(r->data[r->data.size() - 8] & 0x80, 0x80);  // the last entry is marked
}

TEST(ResourceScript, VersionStringsManifestAndRawData) {
  Memory m;
  m.files["./app.manifest"] = "<assembly/>";
  ASSERT_TRUE(m.compile(
      "1 VERSIONINFO\nFILEVERSION 34,0,0,0\nPRODUCTVERSION 34,0,0,0\nFILEOS VOS__WINDOWS32\nFILETYPE VFT_DLL\nBEGIN\n"
      "  BLOCK \"StringFileInfo\"\n  BEGIN\n    BLOCK \"040904E4\"\n    BEGIN\n      VALUE \"CompanyName\", \"Tallmere\\0\"\n"
      "      VALUE \"FileVersion\", \"34.00\"\n    END\n  END\n  BLOCK \"VarFileInfo\"\n  BEGIN\n"
      "    VALUE \"Translation\", 0x409, 1252\n  END\nEND\n"
      "2 RT_MANIFEST \"app.manifest\"\nMYDATA PLNDATA BEGIN \"ab\", 0x4443 END\n"))
      << m.error;
  // Only the strings of StringFileInfo are listed; the Translation pair is not one of them.
  ASSERT_EQ(m.script.version.size(), 2u);
  // The \0 written at the end of the value in the script is not part of the string.
  EXPECT_EQ(m.script.version[0].value, "Tallmere");
  EXPECT_EQ(m.script.version[1].key, "FileVersion");
  const Resource* man = m.find(24, "", 2);
  ASSERT_NE(man, nullptr);
  EXPECT_EQ(std::string(man->data.begin(), man->data.end()), "<assembly/>");
  const Resource* raw = nullptr;
  // A type given by name has no type number, so find() cannot tell it apart and the search goes by
  // typeName.
  for (const Resource& r : m.script.resources)
    if (r.typeName == "PLNDATA") raw = &r;
  ASSERT_NE(raw, nullptr);
  // A number without L takes two bytes, low byte first: 0x4443 is 'C', 'D'. The text before it has
  // no terminator.
  EXPECT_EQ(std::string(raw->data.begin(), raw->data.end()), "abCD");
  std::string source = WriteSource(m.script, "main.rc");
  EXPECT_NE(source.find("PLN_RESOURCES(kResources);"), std::string::npos);
  EXPECT_NE(source.find("PLN_VERSION_STRING(\"040904E4\", \"CompanyName\", \"Tallmere\")"), std::string::npos);
}

// An image source names its size once: a later size line would leave the rows read before it of another size.
TEST(ImageSource, SizeNamedOnce) {
  const std::string rows = "bitmap 3 2 4\npalette\nr ff0000\nrows\nrrr\nrrr\n";
  struct Case {
    std::string source;
    std::string error;  // empty: the image is made
  };
  const Case cases[] = {
      {rows, ""},
      {rows + "bitmap 40 2 4\n", "line 7: a second bitmap, icon or cursor line"},
      {rows + "icon 16 / 4\n", "line 7: a second bitmap, icon or cursor line"},
      {"cursor 1 1\nbitmap 3 2 4\nfill 000000\n", "line 2: a second bitmap, icon or cursor line"},
  };
  for (const Case& c : cases) {
    std::string image, error;
    EXPECT_EQ(pln::pix::MakeImage(c.source, image, error), c.error.empty()) << c.source;
    EXPECT_EQ(error, c.error) << c.source;
    EXPECT_EQ(image.empty(), !c.error.empty()) << c.source;
  }
}

// Takes the whole path from text source to resource: the tool makes the image files, and the
// compiler splits them into resources.
TEST(ResourceScript, ImagesFromTheirTextSources) {
  namespace fs = std::filesystem;
  const pln::test::TempFolder folder("plnrc_");
  const fs::path dir = folder.path();
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the tool or the compiler opens it.
  auto write = [&](const char* name, const std::string& text) { std::ofstream(dir / name) << text; };
  write("b.pix", "bitmap 3 2 4\npalette\nr ff0000\nw ffffff\nrows\nrwr\nwrw\n");
  write("i.pix", "icon 16 32 / 4 24 32\ngrid 64\nellipse 8 8 56 56 0000ff\n");
  write("c.pix", "cursor 16 16\nline 0 16 32 16 2 000000\nline 16 0 16 32 2 000000\n");
  for (auto [src, out] : {std::pair{"b.pix", "b.bmp"}, {"i.pix", "i.ico"}, {"c.pix", "c.cur"}}) {
    std::string cmd = std::string(PLN_PIXMAKE) + " " + (dir / src).string() + " " + (dir / out).string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  write("main.rc", "201 BITMAP \"b.bmp\"\n1 ICON \"i.ico\"\n2 CURSOR \"c.cur\"\n");
  Script s;
  std::string error;
  ASSERT_TRUE(Compile((dir / "main.rc").string(), Options{}, s, error)) << error;
  // The resources hold their own bytes by now, so the folder can go before they are checked.
  fs::remove_all(dir);
  int icons = 0;
  for (const Resource& r : s.resources) {
    if (r.typeId == 2) {
      DibInfo info;
      ASSERT_TRUE(ParseDib(r.data.data(), r.data.size(), info));
      EXPECT_EQ(info.width, 3);
      EXPECT_EQ(info.height, 2);
      EXPECT_EQ(info.bitCount, 4);
      // Header of 40 bytes, sixteen palette entries of 4 and two rows. Three pixels of 4 bits are
      // 12 bits, padded to 4 bytes: 40 + 64 + 8 is 112. The BMP file header is not kept.
      EXPECT_EQ(r.data.size(), 40u + 16 * 4 + 2 * 4);
    }
    if (r.typeId == 3) ++icons;
    if (r.typeId == 14) {
      std::vector<GroupEntry> g;
      ASSERT_TRUE(ParseGroup(r.data.data(), r.data.size(), false, g));
      // Two sizes by three depths make six images in one group; the first is the smallest at 4
      // bits, the last the largest at 32.
      ASSERT_EQ(g.size(), 6u);
      EXPECT_EQ(g[0].width, 16);
      EXPECT_EQ(g[0].bitCount, 4);
      EXPECT_EQ(g[0].colours, 16);
      EXPECT_EQ(g[5].width, 32);
      EXPECT_EQ(g[5].bitCount, 32);
    }
    if (r.typeId == 12) {
      std::vector<GroupEntry> g;
      ASSERT_TRUE(ParseGroup(r.data.data(), r.data.size(), true, g));
      ASSERT_EQ(g.size(), 1u);
      EXPECT_EQ(g[0].width, 32);
      // A cursor group counts the colour rows and the mask rows together, so a cursor 32 high is
      // entered as 64.
      EXPECT_EQ(g[0].height, 64);
      EXPECT_EQ(g[0].bitCount, 1);
    }
    if (r.typeId == 1) {
      // Cursor data begins with the hot spot as two 16-bit numbers, before the image itself.
      EXPECT_EQ(r.data[0] | (r.data[1] << 8), 16);  // hot spot
      EXPECT_EQ(r.data[2] | (r.data[3] << 8), 16);
    }
  }
  EXPECT_EQ(icons, 6);
}

// What the reference compilers write for the forms other compilers of the language read differently.
TEST(ResourceScript, FormsAsTheReferenceCompilerWritesThem) {
  Memory m;
  ASSERT_TRUE(m.compile(
      "D DIALOG 0, 0, 10, 10\nBEGIN\n  COMBOBOX 14, 1, 1, 10, 10, CBS_DROPDOWN\n  COMBOBOX 15, 1, 1, 10, 10\n"
      "  PUSHBOX \"Box\", 16, 1, 1, 10, 10\n  LTEXT \"e\", 1 | 2 & 0, 1 + 2 | 4, 8 - 2 - 1, 2 * 3 + 1, 10\nEND\n"
      "E DIALOGEX 0, 0, 10, 10\nSTYLE WS_POPUP | DS_SETFONT\nBEGIN\nEND\n"
      "1 RCDATA BEGIN 1L, 2, -1, -1L, \"ab\", L\"x\\x263Ay\", \"\\x81\" END\n"
      "STRINGTABLE BEGIN 1, L\"x\\x263Ay\" 2, \"\\x81\\T\\A\" 3, L\"\\x81\\101\\1012\\1777777\" END\n"))
      << m.error;
  const Resource* d = m.find(5, "D");
  ASSERT_NE(d, nullptr);
  DialogTemplate t;
  ASSERT_TRUE(ParseDialog(d->data.data(), d->data.size(), t));
  ASSERT_EQ(t.controls.size(), 4u);
  EXPECT_EQ(t.controls[0].style, 0x50000002u);  // an editable drop-down, no tab stop added
  EXPECT_EQ(t.controls[1].style, 0x50000000u);
  EXPECT_EQ(t.controls[2].style, 0x5001000Au);
  EXPECT_EQ(t.controls[2].cls, "BUTTON");
  // Left to right, * before the others: 1 | 2 & 0 is 0, 1 + 2 | 4 is 7, 8 - 2 - 1 is 5, 2 * 3 + 1 is 7.
  EXPECT_EQ(t.controls[3].id, 0);
  // Of these four, only the id tells this order from that of C, where & binds before | and 1 | 2 &
  // 0 would be 1.
  EXPECT_EQ(t.controls[3].x, 7);
  EXPECT_EQ(t.controls[3].y, 5);
  EXPECT_EQ(t.controls[3].cx, 7);
  const Resource* e = m.find(5, "E");
  ASSERT_NE(e, nullptr);
  DialogTemplate te;
  ASSERT_TRUE(ParseDialog(e->data.data(), e->data.size(), te));
  EXPECT_EQ(te.style, 0x80000000u);  // no FONT, so no DS_SETFONT and no font block
  // The fixed part of an extended template is 26 bytes; the menu, class and caption, all empty,
  // take two bytes each.
  EXPECT_EQ(e->data.size(), 26u + 6);
  const Resource* raw = m.find(10, "", 1);
  ASSERT_NE(raw, nullptr);
  // The L suffix makes a number four bytes instead of two, and an L string two bytes a character
  // instead of one: 0x263A is stored as 0x3A, 0x26.
  const std::vector<uint8_t> want = {1, 0, 0, 0, 2, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b',
                                     'x', 0, 0x3A, 0x26, 'y', 0, 0x81};
  EXPECT_EQ(raw->data, want);
  // Raw data is MOVEABLE and PURE; string blocks are DISCARDABLE as well, which makes 0x1030.
  EXPECT_EQ(raw->flags, 0x30);
  const Resource* b = m.find(6, "", 1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->flags, 0x1030);
  // Gives the raw 16-bit characters of one string, since a character such as 0x263A has no place
  // in Windows-1252 text. It walks from the block's start: each string is a length n in two bytes
  // and n characters, so the next begins 2 + 2 * n further.
  auto units = [&](int index) {
    std::vector<uint16_t> u;
    size_t at = 0;
    for (int i = 0; i <= index; ++i) {
      size_t n = b->data[at] | (b->data[at + 1] << 8);
      if (i == index)
        for (size_t k = 0; k < n; ++k) u.push_back(static_cast<uint16_t>(b->data[at + 2 + 2 * k] | (b->data[at + 3 + 2 * k] << 8)));
      at += 2 + 2 * n;
    }
    return u;
  };
  EXPECT_EQ(units(1), (std::vector<uint16_t>{'x', 0x263A, 'y'}));
  // The escapes are taken in capitals too: \T is a tab and \A is 8.
  EXPECT_EQ(units(2), (std::vector<uint16_t>{0x81, '\t', 0x08}));
  // \101 is 65, 'A'; \1012 is 522, 0x20A; \1777777 is 0x7FFFF, of which the low 16 bits remain.
  EXPECT_EQ(units(3), (std::vector<uint16_t>{0x81, 'A', 0x20A, 0xFFFF}));  // wide octal: seven digits, 16 bits kept
}

TEST(ResourceScript, ExtendedMenusAndControlData) {
  Memory m;
  // The numbers after an extended item's text are id, type, state and, for a popup, help id. A
  // separator appears both as type 0x800 and as SEPARATOR, and both must give the same type.
  ASSERT_TRUE(m.compile(
      "1 MENUEX\nBEGIN\n  POPUP \"&File\", 10, 0, 0, 5\n  BEGIN\n    MENUITEM \"&New\", 100\n    MENUITEM \"\", 0, 0x800\n"
      "    MENUITEM SEPARATOR\n    MENUITEM \"Gray\", 70000, 0, 3\n  END\n  MENUITEM \"Last\", 200, 0x4000\nEND\n"
      "5 DIALOGEX 0, 0, 10, 10\nBEGIN\n  CONTROL \"a\", 2, BUTTON, 0, 1, 1, 1, 1, 0, 0 BEGIN 1, 2L, \"ab\" END\n"
      "  LTEXT \"c\", 4, 1, 1, 1, 1\nEND\n"))
      << m.error;
  const Resource* r = m.find(4, "", 1);
  ASSERT_NE(r, nullptr);
  std::vector<MenuExItem> items;
  ASSERT_TRUE(ParseMenuEx(r->data.data(), r->data.size(), items));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(items[0].popup);
  EXPECT_EQ(items[0].id, 10u);
  EXPECT_EQ(items[0].helpId, 5u);
  ASSERT_EQ(items[0].children.size(), 4u);
  EXPECT_EQ(items[0].children[1].type, 0x800u);
  EXPECT_EQ(items[0].children[2].type, 0x800u);
  EXPECT_EQ(items[0].children[3].id, 70000u);
  EXPECT_EQ(items[0].children[3].state, 3u);
  EXPECT_EQ(items[1].type, 0x4000u);
  EXPECT_EQ(items[1].text, "Last");
  const Resource* d = m.find(5, "", 5);
  ASSERT_NE(d, nullptr);
  DialogTemplate t;
  ASSERT_TRUE(ParseDialog(d->data.data(), d->data.size(), t));
  ASSERT_EQ(t.controls.size(), 2u);
  // The second control is read rightly only if the first one's data is stepped over by its exact
  // size and alignment.
  EXPECT_EQ(t.controls[1].title, "c");
  // The first control's data: its size, then 1 in two bytes, 2L in four and "ab".
  const std::vector<uint8_t> data = {8, 0, 1, 0, 2, 0, 0, 0, 'a', 'b'};
  EXPECT_NE(std::search(d->data.begin(), d->data.end(), data.begin(), data.end()), d->data.end());
}

// Guarded includes naming one another several times stop at the bound on what is read, with the place.
TEST(ResourceScript, IncludesFanningOutStop) {
  // Each reading enters the first branch whose name is not yet defined and includes the script
  // eight times, so six levels would give 8^6 innermost readings while staying shallow. The #undef
  // opens the branch again for the next include. The script is over 1 KiB, so the bound on text is
  // met before the one on files.
  std::string s = "#ifndef L1\n#define L1\n";
  std::string includes;
  for (int i = 0; i < 8; ++i) includes += "#include \"main.rc\"\n";
  s += includes + "#undef L1\n";
  for (int k = 2; k <= 6; ++k) s += "#elif !defined(L" + std::to_string(k) + ")\n#define L" + std::to_string(k) + "\n" + includes + "#undef L" + std::to_string(k) + "\n";
  s += "#endif\n";
  Memory m;
  EXPECT_FALSE(m.compile(s));
  EXPECT_EQ(m.error.rfind("./main.rc:", 0), 0u);
  EXPECT_NE(m.error.find(": too much text: more than 2 MiB read with the includes"), std::string::npos) << m.error;
  // Many small ones: 4,096 files in all, the script counted.
  Memory many;
  many.files["./e.h"] = "";
  std::string lines;
  for (int i = 0; i < 5000; ++i) lines += "#include \"e.h\"\n";
  EXPECT_FALSE(many.compile(lines));
  EXPECT_EQ(many.error, "./main.rc:4096: too many includes: more than 4096 files read");
  // Few but large: 2 MiB of text in all, the script and every inclusion counted.
  Memory big;
  // Two inclusions make about 1.6 MiB and pass; the third would make about 2.3 MiB.
  big.files["./big.h"] = std::string(800 << 10, ' ') + "\n";
  EXPECT_FALSE(big.compile("#include \"big.h\"\n#include \"big.h\"\n#include \"big.h\"\n"));
  EXPECT_EQ(big.error, "./main.rc:3: too much text: more than 2 MiB read with the includes");
  Memory two;
  two.files["./big.h"] = big.files["./big.h"];
  EXPECT_TRUE(two.compile("#include \"big.h\"\n#include \"big.h\"\n")) << two.error;
}

// A menu of popups nested twenty deep.
std::string nestedMenu(const std::string& kind) {
  std::string s = "1 " + kind + " BEGIN ";
  for (int i = 0; i < 20; ++i) s += "POPUP \"p\" BEGIN ";
  s += "MENUITEM \"x\", 1 ";
  for (int i = 0; i < 20; ++i) s += "END ";
  return s + "END\n";
}

// Each message is compared as a prefix, so a case may leave out the end of the text.
TEST(ResourceScript, BadScriptsSayWhereAndWhat) {
  struct Case {
    std::string script;
    std::string message;
  };
  const Case cases[] = {
      {"FOO\n", "./main.rc:1: unknown statement 'FOO'"},
      {"\n\nSTRINGTABLES BEGIN END\n", "./main.rc:3: unknown statement"},
      {"STRINGTABLE BEGIN 1, \"open\nEND\n", "./main.rc:1: unterminated string"},
      {"STRINGTABLE BEGIN 1, \"bad \\q\" END\n", "./main.rc:1: bad escape \\q"},
      {"STRINGTABLE BEGIN 1, \"\x81\" END\n", "./main.rc:1: character outside Windows-1252"},
      {"STRINGTABLE BEGIN 1, \"caf\xC3\xA9\" END\n", "./main.rc:1: text is UTF-8"},
      {"STRINGTABLE BEGIN 1, \"a\"\n 1, \"b\" END\n", "./main.rc:2: duplicate string id 1"},
      {"A MENU BEGIN MENUITEM \"x\", 1 END\na menu BEGIN MENUITEM \"y\", 2 END\n", "./main.rc:2: duplicate resource A"},
      {"1 BITMAP \"missing.bmp\"\n", "./main.rc:1: cannot read missing.bmp"},
      {"1 BITMAP \"bad.bmp\"\n", "./main.rc:1: bad.bmp is not a BMP file"},
      {"1 ICON \"bad.ico\"\n", "./main.rc:1: bad.ico is a malformed ICO file"},
      {"STRINGTABLE BEGIN (1 + , \"x\" END\n", "./main.rc:1: expression expected"},
      {"STRINGTABLE BEGIN (1 + 2, \"x\" END\n", "./main.rc:1: expected ) in expression"},
      {"STRINGTABLE BEGIN 4 / 0, \"x\" END\n", "./main.rc:1: division by zero"},
      {"STRINGTABLE BEGIN 70000, \"x\" END\n", "./main.rc:1: string id out of range"},
      {"#include \"none.h\"\n", "./main.rc:1: cannot find include file none.h"},
      {"#if 1\n", "./main.rc:1: #if without #endif"},
      {"#endif\n", "./main.rc:1: #endif without #if"},
      {"#frobnicate\n", "./main.rc:1: unknown directive #frobnicate"},
      {"D DIALOG 0, 0, 10, 10\nBEGIN\n  SLIDER 1, 0, 0, 1, 1\nEND\n", "./main.rc:3: unknown control SLIDER"},
      {"D DIALOG 0, 0, 10\nBEGIN\nEND\n", "./main.rc:2: ',' expected, found 'BEGIN'"},
      {"M MENU BEGIN POPUP \"x\" BEGIN END END\n", "./main.rc:1: empty POPUP"},
      {"5 ACCELERATORS BEGIN \"^X\", 1, VIRTKEY END\n", "./main.rc:1: ^X keys are ASCII"},
      {"5 ACCELERATORS BEGIN \"x\", 1, SHIFT END\n", "./main.rc:1: SHIFT and CONTROL need VIRTKEY"},
      {"/* open\n", "./main.rc:1: unterminated comment"},
      {"STRINGTABLE BEGIN 1, \"a\"\n", "./main.rc:1: STRINGTABLE without END"},
      {"STRINGTABLE BEGIN " + std::string(300, '-') + "1, \"x\" END\n", "./main.rc:1: expression nested too deeply"},
      {"#if " + std::string(300, '(') + "1\n#endif\n", "./main.rc:1: expression nested too deeply"},
      {"D DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 1, 1 BEGIN 1 END\nEND\n", "./main.rc:3: control data needs DIALOGEX"},
      {"1 RCDATA BEGIN 1,\n 70000 END\n", "./main.rc:2: data value out of range"},
      {"1 MENUEX BEGIN POPUP \"x\" BEGIN END END\n", "./main.rc:1: empty POPUP"},
      {"#include \"main.rc\"\n", "./main.rc:1: includes nested too deeply"},
      {nestedMenu("MENU"), "./main.rc:1: menus nested too deeply"},
      {nestedMenu("MENUEX"), "./main.rc:1: menus nested too deeply"},
  };
  for (const Case& c : cases) {
    Memory m;
    // Long enough that the missing BMP signature, not the length, is what fails.
    m.files["./bad.bmp"] = "XX not a bitmap at all, just some text that is long enough to pass the size check ....";
    // An icon header announcing five images with no entries after it. The length is given because
    // the text holds zero bytes, at which a plain literal would end.
    m.files["./bad.ico"] = std::string("\0\0\1\0\5\0", 6);
    EXPECT_FALSE(m.compile(c.script)) << c.script;
    EXPECT_EQ(m.error.rfind(c.message, 0), 0u) << c.script << " gave: " << m.error;
    EXPECT_TRUE(m.script.resources.empty());
  }
}

}  // namespace
