// A resource library loaded as the desktop loads it (LoadLibraryA and ordinal 3), with its resources read back
// in their Win32 form.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ResourceReader.h"
#include "owl/module.h"
#include "win32.h"
#include "win32/resource.h"

namespace uitext_test {

// Loads one resource library and reads its strings, dialogs, languages and resource names back
// through the module object it hands over. A Library owns the load: the constructor takes it, the
// destructor releases it, and module may be used only between the two. A failed load or a missing
// ordinal leaves module null, so check it before calling any reader that goes through it. The free
// functions supply what the texts are checked against: the expected ids, the printf conversions
// and the leading message code. The Libraries fixture keeps one English and one French Library for
// a whole suite and checks both modules before each test.
struct Library {
  explicit Library(const char* file) {
    handle = LoadLibraryA(file);
    if (!handle) return;
    // A library without ordinal 3 gives a null function here; module then stays null while handle
    // is still released by the destructor.
    auto get = reinterpret_cast<TModule* (*)()>(GetProcAddress(handle, MAKEINTRESOURCEA(3)));
    module = get ? get() : nullptr;
  }
  ~Library() {
    if (handle) FreeLibrary(handle);
  }
  // A copy would release the same load a second time in its destructor.
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  std::string Text(UINT id) const { return module->LoadString(id); }

  // Bytes of a resource (empty when missing).
  std::vector<uint8_t> Bytes(LPCSTR name, LPCSTR type) const {
    HRSRC r = module->FindResource(name, type);
    if (!r) return {};
    // The locked bytes lie in the library's own memory and need no release; copying them lets the
    // result outlive the library.
    const void* p = LockResource(module->LoadResource(r));
    std::vector<uint8_t> out(module->SizeofResource(r));
    if (p && !out.empty()) std::memcpy(out.data(), p, out.size());
    return out;
  }
  bool Dialog(const char* name, pln::rc::DialogTemplate& d) const {
    std::vector<uint8_t> b = Bytes(name, RT_DIALOG);
    // False stands for both a missing dialog and one that does not parse.
    return !b.empty() && pln::rc::ParseDialog(b.data(), b.size(), d);
  }
  WORD Language(LPCSTR name, LPCSTR type) const { return pln::ResourceLanguage(module->FindResource(name, type)); }

  // Every string id of the library and its text, read from its string blocks.
  std::map<int, std::string> AllStrings() const {
    std::map<int, std::string> out;
    // Win32 keeps strings in blocks of 16, and block n holds the ids from (n - 1) * 16 on. Id 1249
    // is slot 1 of block 79: 78 * 16 + 1.
    std::vector<int> blocks;
    // The callback is a plain function pointer and can capture nothing, so the vector's address
    // travels through the LONG_PTR argument.
    EnumResourceNamesA(handle, RT_STRING, [](HMODULE, LPCSTR, LPSTR name, LONG_PTR p) -> BOOL {
      reinterpret_cast<std::vector<int>*>(p)->push_back(IS_INTRESOURCE(name) ? LOWORD(name) : -1);
      return TRUE;
    }, reinterpret_cast<LONG_PTR>(&blocks));
    for (int block : blocks) {
      std::vector<uint8_t> b = Bytes(MAKEINTRESOURCEA(block), RT_STRING);
      for (int i = 0; i < 16; ++i) {
        std::string s = pln::rc::BlockString(b.data(), b.size(), i);
        // A block has all 16 slots even when few are used. An unused slot reads as empty, so an id
        // with an empty text counts as absent.
        if (!s.empty()) out[(block - 1) * 16 + i] = s;
      }
    }
    return out;
  }
  std::vector<std::string> Names(LPCSTR type) const {
    std::vector<std::string> names;
    EnumResourceNamesA(handle, type, [](HMODULE, LPCSTR, LPSTR name, LONG_PTR p) -> BOOL {
      // A numbered resource is listed as "#5", a named one by its name.
      reinterpret_cast<std::vector<std::string>*>(p)->push_back(IS_INTRESOURCE(name) ? "#" + std::to_string(LOWORD(name)) : std::string(name));
      return TRUE;
    }, reinterpret_cast<LONG_PTR>(&names));
    return names;
  }

  HMODULE handle = nullptr;
  TModule* module = nullptr;
};

// The table's ids: ranges of the list.
inline std::set<int> TableIds() {
  static const char* list =
      "44-45, 90-91, 202, 205-206, 301-303, 406, 501-502, 505, 507-508, 1220-1260, 1348-1352, 1399, 1416, 1454, "
      "1456-1457, 1471, 1485-1491, 1701, 1719-1727, 1747-1748, 1758-1761, 1804, 1809-1815, 1817-1825, 1827-1830, "
      "1832-1835, 1866-1868, 1875-1876, 3543-3544, 3546-3550, 3552-3553, 3555, 3559-3561, 3563-3568, 3570, "
      "3577-3579, 3588, 3590, 3594-3681, 3696, 3703-3705, 3710, 3721-3726, 3788, 4567-4714, 4716-4769, 4929-4930, "
      "4940-4943, 4950, 4953, 4964-4973, 5112-5114, 5120-5122, 5133-5134, 5136-5137, 5306-5307, 5390-5395, "
      "5505-5508, 5532, 5534-5535, 5537-5543, 5679-5682, 5687-5688, 5696-5707, 5711-5712, 5825-5830, 5970-5971, "
      "5973, 6020-6025, 6075-6077, 6167-6168, 6170-6171, 6215-6216, 6232-6238, 6246-6247, 6455-6459, 6462-6463, "
      "6501-6503, 6505-6510, 6514-6515, 6525, 6527-6532, 6534, 6555-6560, 6565-6566, 6570-6577, 6580, 6582, 6610, "
      "6644, 6821-6832, 6834, 6842-6867, 6869, 6872, 13218-13225, 13331-13332, 13353-13354, 13357, 13799, "
      "13945-13946, 14002-14055, 14058-14060, 14062-14085, 14087-14146, 14163-14165, 14167, 14307-14308, "
      "14310-14312, 14360, 14814, 14828, 14864, 14872, 14874-14875, 14889-14890, 14894, 15133-15134, 15301-15322, "
      "15328-15335, 15337-15341, 15350, 15352-15358, 15364-15379, 15390, 15400-15409, 15420-15421, 15423-15429, "
      "15603-15618, 15621-15649, 15654, 15656-15658, 15660-15664, 16599, 17050-17083, 17085-17093, 17110-17116, "
      "17136-17141, 17146-17150, 17152, 18000-18107, 18400-18401, 18437, 18520, 18602-18605, 18614-18618, "
      "18708-18709, 18711-18712, 18716-18719, 18721-18723, 18786, 19000-19003, 19427, 19489, 19501-19502, "
      "19504-19505, 19511-19513, 19515-19516, 19518-19521, 19524, 19529-19530, 19536-19537, 19564, 19568-19581, "
      "19601-19602, 19606-19611, 19622, 19624-19631, 19641-19643, 19645-19646, 19649-19651, 19685-19699, "
      "19701-19703, 19706, 19719-19725, 19751-19778, 20109, 20117-20118, 20148, 24310, 24330-24334, 24339, "
      "24360-24362, 24364-24365, 25013-25017, 29044-29046, 29048-29054, 29057-29058, 30083-30085, 30108-30112, "
      "30120-30124, 30162, 30195, 30200-30203, 30205-30207, 30210-30213, 30215-30218, 30220-30223, 30225-30228, "
      "30230-30232, 30235-30238, 35125-35133, 36127-36129, 49704, 49708-49709, 49712-49713, 49716-49717, "
      "49721-49722, 49725-49726, 49729-49730, 49733-49734, 50099, 50630-50631, 50723-50725, 50772-50776, 50800, "
      "52001-52002, 52005-52006, 52009-52010, 52013-52014, 52017-52018, 52530, 52552, 52622-52623, 52625-52628, "
      "52630-52631, 61440, 61456, 61472, 61488, 61504, 61536, 61728, 61744";
  std::set<int> ids;
  const char* p = list;
  while (*p) {
    char* end = nullptr;
    // For "44-45" strtol stops at the hyphen with a = 44, and the second call reads b = 45. A
    // single "202" keeps b = a, so the loop below adds just that id.
    long a = std::strtol(p, &end, 10), b = a;
    if (*end == '-') b = std::strtol(end + 1, &end, 10);
    for (long i = a; i <= b; ++i) ids.insert(static_cast<int>(i));
    // The list may hold only numbers, hyphens, commas and blanks. At a letter strtol would not
    // advance and the loop would not end.
    p = end;
    while (*p == ',' || *p == ' ') ++p;
  }
  return ids;
}

// The printf conversions of a text, in order ("%%" included).
inline std::vector<std::string> Conversions(const std::string& text) {
  // "%1.3f%%" gives "%1.3f" and then "%%". Length modifiers and the blank flag are not recognised,
  // so "%ld" gives nothing.
  static const std::regex conversion("%(%|[-+0#]*[0-9]*(\\.[0-9]+)?[dsfiuxXcegEG])");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

// The message code at the start of a text ("IMPORT FAILED\n" may come first), or empty.
inline std::string Code(const std::string& text, const std::string& importPrefix) {
  static const std::regex code("^((SH|UL)[0-9]{4}) ");
  // Only a prefix at the very start is cut off: "IMPORT FAILED\nSH0029 Source file" becomes
  // "SH0029 Source file" and gives "SH0029".
  std::string t = text.rfind(importPrefix, 0) == 0 ? text.substr(importPrefix.size()) : text;
  // The match points into t, so t has to be a named string that lives until the code is copied
  // out.
  std::smatch m;
  return std::regex_search(t, m, code) ? m[1].str() : std::string();
}


// Both libraries, loaded once for a suite.
class Libraries : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    en = new Library("uitext.DLL");
    fr = new Library("uitextfr.DLL");
  }
  static void TearDownTestSuite() {
    delete en;
    delete fr;
  }
  void SetUp() override {
    // A failed assertion here keeps the test body from running, which is why the tests use module
    // without checking it again.
    ASSERT_NE(en->module, nullptr);
    ASSERT_NE(fr->module, nullptr);
  }
  static inline Library* en = nullptr;
  static inline Library* fr = nullptr;
};

}  // namespace uitext_test
