// plnrc against the reference compilers of the resource language. Each script (the project's and a corpus of
// small ones) is run through the C preprocessor with the compiler's constants and compiled by llvm-rc, or by
// windres where llvm-rc refuses it; the .res file is read and compared resource by resource (type, name,
// language, memory flags, bytes) with what plnrc makes of the script. The resource libraries are also loaded
// as the desktop loads them, and what the window layer finds in them must be what plnrc made. Only the
// allow-list may differ, and every entry of it must still be needed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ResourceReader.h"
#include "ResourceScript.h"
#include "win32.h"
#include "win32/module.h"
#include "TempFolders.h"

namespace {

namespace fs = std::filesystem;
using namespace pln::rc;

// ---- The scripts ----------------------------------------------------------------------------------------

struct Case {
  std::string name;    // as the allow-list names it
  std::string script;  // path
  std::vector<std::string> includes;
  std::string library;  // the resource library built from it, for LoadLibraryA; empty for the others
};

std::vector<Case> Cases() {
  const std::string src = PLN_SOURCE_DIR, bin = PLN_BINARY_DIR;
  const std::string images = bin + "/uitext/uitext_images";
  std::vector<Case> cases = {
      {"uitext", src + "/uitext/Source/uitext.rc", {src + "/uitext/Include", images}, "uitext.DLL"},
      {"uitextfr", src + "/uitextfr/Source/uitextfr.rc", {src + "/uitext/Include", images, bin + "/uitextfr/uitextfr_images"},
       "uitextfr.DLL"},
      {"framework", src + "/corekit/Source/framework/resource/framework.rc", {bin + "/corekit/corekit_framework_images"},
       ""},
      {"preview", src + "/corekit/Source/preview/resource/preview.rc", {bin + "/corekit/corekit_preview_images"}, ""},
      {"frameworkres", src + "/corekit/Tests/framework/resource/frameworkres.rc", {}, ""},
      {"screensres", src + "/outside/sharedforms/Tests/resource/screensres.rc", {}, ""},
  };
  std::vector<fs::path> corpus;
  for (const auto& e : fs::directory_iterator(PLN_CORPUS))
    if (e.path().extension() == ".rc") corpus.push_back(e.path());
  std::sort(corpus.begin(), corpus.end());
  for (const fs::path& p : corpus) cases.push_back({"corpus/" + p.filename().string(), p.string(), {images}, ""});
  return cases;
}

// ---- .res files -----------------------------------------------------------------------------------------

struct Entry {
  std::string key;  // "type/name/language", names in upper case, numbers in decimal
  uint16_t flags = 0;
  std::vector<uint8_t> data;
};

std::string KeyOf(uint32_t typeId, const std::string& typeName, uint32_t nameId, const std::string& name, uint16_t lang) {
  return (typeName.empty() ? std::to_string(typeId) : typeName) + "/" + (name.empty() ? std::to_string(nameId) : name) + "/" +
         std::to_string(lang);
}

bool ReadRes(const std::string& path, std::vector<Entry>& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = 0;
  while (at + 8 <= d.size()) {
    ByteReader r{d.data(), d.size(), at};
    uint32_t dataSize = r.u32(), headerSize = r.u32();
    std::string type = r.nameOrOrd(), name = r.nameOrOrd();
    r.align4();
    r.u32();
    uint16_t flags = static_cast<uint16_t>(r.u16()), lang = static_cast<uint16_t>(r.u16());
    if (!r.ok || at + headerSize + dataSize > d.size()) return error = path + ": truncated", false;
    if (!(dataSize == 0 && type == "#0")) {  // the empty first entry marks a 32-bit file
      auto part = [](const std::string& s, uint32_t& id, std::string& text) {
        if (!s.empty() && s[0] == '#') id = static_cast<uint32_t>(std::stoul(s.substr(1)));
        else text = s;
      };
      uint32_t typeId = 0, nameId = 0;
      std::string typeName, nameText;
      part(type, typeId, typeName);
      part(name, nameId, nameText);
      Entry e;
      e.key = KeyOf(typeId, typeName, nameId, nameText, lang);
      e.flags = flags;
      e.data.assign(d.begin() + static_cast<long>(at + headerSize), d.begin() + static_cast<long>(at + headerSize + dataSize));
      out.push_back(std::move(e));
    }
    at = (at + headerSize + dataSize + 3) & ~size_t(3);
  }
  return true;
}

// ---- The references -------------------------------------------------------------------------------------

std::string Run(const std::string& command, const fs::path& log) {
  int status = std::system((command + " >" + log.string() + " 2>&1").c_str());
  std::ifstream in(log);
  std::stringstream s;
  s << in.rdbuf();
  return status == 0 ? std::string() : "failed: " + command + "\n" + s.str();
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Rewrites that only work round the references' own defects, keeping what the script means:
// - a quoted resource name loses its quotes (llvm-rc 14 refuses quoted names, and windres joins a quoted name
//   to the file name of the statement before it); rc takes names in upper case either way;
// - in a classic DIALOG a negative control id below -1 is written as its 16-bit value (llvm-rc 14 refuses
//   them: it checks the 32-bit value against 16 bits);
// - a predefined class named without quotes in CONTROL (BUTTON) gets them: llvm-rc 14 and windres want a string
//   there (their output is then read with the class's atom for its name, see Normalized).
std::string ForReference(const std::string& text) {
  static const std::regex quotedName(R"re(^"([A-Za-z0-9_.]+)"(\s+[A-Za-z0-9_]+))re");
  static const std::regex dialogHead(R"re(^\S+\s+(DIALOG|DIALOGEX)\b)re", std::regex::icase);
  static const std::regex bareClass(
      R"re(^(\s*CONTROL\s+(?:L?"(?:[^"]|"")*"|[^,"]+)\s*,\s*[^,]+,\s*)(button|edit|static|listbox|scrollbar|combobox)\b)re",
      std::regex::icase);
  static const std::regex negativeId(R"re(^(\s*[A-Z0-9]+\s+(?:L?"(?:[^"]|"")*"\s*,\s*)?)-(\d+)(\s*,))re");
  std::istringstream in(text);
  std::string line, out;
  bool classic = false;
  std::smatch m;
  while (std::getline(in, line)) {
    line = std::regex_replace(line, quotedName, "$1$2");
    if (std::regex_search(line, m, bareClass)) line = m[1].str() + "\"" + m[2].str() + "\"" + m.suffix().str();
    if (std::regex_search(line, m, dialogHead)) classic = m[1].str().size() == 6;
    if (classic && std::regex_search(line, m, negativeId)) {
      long v = std::stol(m[2].str());
      if (v > 1 && v <= 32768) line = m[1].str() + std::to_string(65536 - v) + m[3].str() + m.suffix().str();
    }
    out += line + "\n";
  }
  return out;
}

struct Reference {
  std::string tool;  // "llvm-rc" or "windres"
  std::vector<Entry> entries;
};

// Empty in place of the platform's headers: the compiler's constants stand for them.
const char* kPlatformHeaders[] = {"windows.h", "winres.h", "winuser.h", "commctrl.h", "winver.h", "afxres.h"};

bool Compile(const Case& c, const fs::path& dir, Reference& ref, std::string& error) {
  fs::create_directories(dir / "platform");
  for (const char* h : kPlatformHeaders) std::ofstream(dir / "platform" / h);
  {
    std::ofstream constants(dir / "constants.h");
    for (const auto& [name, value] : BuiltinConstants()) constants << "#define " << name << " " << value << "\n";
  }
  std::string includes = " -I " + Quote(fs::path(c.script).parent_path().string());
  for (const std::string& i : c.includes) includes += " -I " + Quote(i);
  fs::path pre = dir / "pre.rc", input = dir / "input.rc";
  error = Run("cpp -P -x c -DRC_INVOKED -include " + Quote((dir / "constants.h").string()) + " -I " +
                  Quote((dir / "platform").string()) + includes + " " + Quote(c.script) + " -o " + Quote(pre.string()),
              dir / "cpp.log");
  if (!error.empty()) return false;
  {
    std::ifstream in(pre, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::ofstream(input, std::ios::binary) << ForReference(s.str());
  }
  std::string llvm = Run("llvm-rc -no-preprocess -c 1252" + includes + " -fo " + Quote((dir / "llvm.res").string()) + " " +
                             Quote(input.string()),
                         dir / "llvm.log");
  if (llvm.empty()) {
    ref.tool = "llvm-rc";
    return ReadRes((dir / "llvm.res").string(), ref.entries, error);
  }
  std::string windres = Run("x86_64-w64-mingw32-windres --preprocessor=cpp --preprocessor-arg=-P -c 1252" + includes +
                                " -O res -i " + Quote(input.string()) + " -o " + Quote((dir / "windres.res").string()),
                            dir / "windres.log");
  if (!windres.empty()) return error = llvm + windres, false;
  ref.tool = "windres";
  return ReadRes((dir / "windres.res").string(), ref.entries, error);
}

// ---- The comparison -------------------------------------------------------------------------------------

struct Difference {
  std::string key, what, detail;  // what: missing (from plnrc), extra (only in plnrc), flags, bytes
};

std::string Hex(const std::vector<uint8_t>& d, size_t from, size_t n) {
  std::string s;
  char b[4];
  for (size_t i = from; i < d.size() && i < from + n; ++i) std::snprintf(b, sizeof b, "%02x", d[i]), s += b;
  return s;
}

// Where two dialog templates differ, as the window layer reads them.
std::string DialogDetail(const std::vector<uint8_t>& want, const std::vector<uint8_t>& got) {
  DialogTemplate a, b;
  if (!ParseDialog(want.data(), want.size(), a) || !ParseDialog(got.data(), got.size(), b)) return "";
  std::ostringstream s;
  s << std::hex;
  if (a.style != b.style) s << " dialog style " << a.style << " / " << b.style;
  for (size_t i = 0; i < a.controls.size() && i < b.controls.size(); ++i) {
    const DialogControl &x = a.controls[i], &y = b.controls[i];
    if (x.style != y.style || x.exStyle != y.exStyle || x.id != y.id || x.cls != y.cls || x.title != y.title)
      s << " control " << std::dec << x.id << std::hex << ": style " << x.style << " / " << y.style << ", class " << x.cls
        << " / " << y.cls << ", title \"" << x.title << "\" / \"" << y.title << "\"";
  }
  return s.str();
}

// A dialog template of the references with the predefined classes they wrote as texts ("BUTTON") written as
// the atoms plnrc writes, as Windows' rc does: the window layer reads both alike.
std::vector<uint8_t> Normalized(const std::vector<uint8_t>& d) {
  ByteReader r{d.data(), d.size()};
  std::vector<uint8_t> out;
  auto copyTo = [&](size_t end) {
    while (r.at < end && r.at < d.size()) out.push_back(d[r.at++]);
  };
  auto copyName = [&] {  // a name or an ordinal
    size_t start = r.at;
    uint32_t first = r.u16();
    if (first == 0xFFFF) r.u16();
    else if (first != 0) r.text();
    size_t end = r.at;
    r.at = start;
    copyTo(end);
  };
  uint32_t first = r.u16(), second = r.u16();
  bool ex = first == 1 && second == 0xFFFF;
  r.at = 0;
  copyTo(ex ? 16 : 8);
  uint32_t style = ex ? (d.size() >= 16 ? ByteReader{d.data(), d.size(), 12}.u32() : 0) : ByteReader{d.data(), d.size(), 0}.u32();
  size_t countAt = r.at;
  uint32_t count = r.u16();
  r.at = countAt;
  copyTo(countAt + 10);
  copyName();  // menu
  copyName();  // class
  size_t captionStart = r.at;
  r.text();
  size_t captionEnd = r.at;
  r.at = captionStart;
  copyTo(captionEnd);
  if (style & 0x40) {
    copyTo(r.at + (ex ? 6 : 2));
    size_t fontStart = r.at;
    r.text();
    size_t fontEnd = r.at;
    r.at = fontStart;
    copyTo(fontEnd);
  }
  static const char* atoms[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
  for (uint32_t i = 0; i < count && r.ok && r.at < d.size(); ++i) {
    r.align4();
    while (out.size() % 4) out.push_back(0);
    copyTo(r.at + (ex ? 24 : 18));
    size_t clsStart = r.at;
    std::string cls = r.nameOrOrd();
    int atom = -1;
    for (int a = 0; a < 6; ++a)
      if (upper(cls) == atoms[a]) atom = 0x80 + a;
    if (atom >= 0) {
      out.insert(out.end(), {0xFF, 0xFF, static_cast<uint8_t>(atom), 0});
    } else {
      size_t clsEnd = r.at;
      r.at = clsStart;
      copyTo(clsEnd);
    }
    copyName();  // title
    size_t extraAt = r.at;
    uint32_t extra = r.u16();
    r.at = extraAt;
    copyTo(extraAt + 2 + extra);
  }
  return r.ok ? out : d;
}

std::vector<Difference> Compare(const std::vector<Entry>& reference, const Script& mine) {
  std::map<std::string, const Resource*> ours;
  for (const Resource& r : mine.resources) ours[KeyOf(r.typeId, r.typeName, r.nameId, r.name, r.language)] = &r;
  std::vector<Difference> out;
  std::set<std::string> seen;
  for (const Entry& e : reference) {
    seen.insert(e.key);
    auto it = ours.find(e.key);
    if (it == ours.end()) {
      out.push_back({e.key, "missing", ""});
      continue;
    }
    const Resource& r = *it->second;
    std::vector<uint8_t> want = r.typeId == 5 ? Normalized(e.data) : e.data;
    if (r.flags != e.flags) {
      char b[64];
      std::snprintf(b, sizeof b, "reference %#x, plnrc %#x", e.flags, r.flags);
      out.push_back({e.key, "flags", b});
    }
    if (r.data != want) {
      size_t at = 0;
      while (at < r.data.size() && at < want.size() && r.data[at] == want[at]) ++at;
      std::string detail = "sizes " + std::to_string(want.size()) + " / " + std::to_string(r.data.size()) + ", first difference at " +
                           std::to_string(at) + ": " + Hex(want, at, 16) + " / " + Hex(r.data, at, 16);
      if (r.typeId == 5) detail += DialogDetail(want, r.data);
      out.push_back({e.key, "bytes", detail});
    }
  }
  for (const auto& [key, r] : ours)
    if (!seen.count(key)) out.push_back({key, "extra", ""});
  return out;
}

// ---- The allow-list -------------------------------------------------------------------------------------

// The references' own refusals, which send a script to windres (each kept in a small script of the corpus, so
// that llvm-rc still compares the rest). Every other script must be taken by llvm-rc.
struct WindresCase {
  const char* script;
  const char* why;
};
const WindresCase kWindres[] = {
    {"corpus/menuex.rc", "llvm-rc 14 refuses MENUEX"},
    {"corpus/ctldata.rc", "llvm-rc 14 refuses control creation data, and ICON controls without a size"},
    {"corpus/negative.rc", "llvm-rc 14 refuses negative values in RCDATA"},
    {"corpus/dialogmenu.rc", "llvm-rc 14 refuses MENU in a dialog"},
};
// Left out of the corpus: forms both references read otherwise than plnrc by their own defects, each covered
// by plnrc's unit tests instead: llvm-rc refuses unary +, ALT on ASCII accelerators and unquoted resource names
// in ICON controls; windres uppercases CLASS names, adds no WS_GROUP to a styled LTEXT, keeps DS_SETFONT
// without FONT, and gives operators C's precedence (1 | 2 & 0 is 1; llvm-rc, like rc, goes left to right).

struct Allowed {
  const char* tool;    // the reference, or "*"
  const char* script;  // a case's name, or "*"
  const char* key;     // a resource key, or its start ending in '*'
  const char* what;
  const char* why;
};

const Allowed kAllowed[] = {
    // The project's choice: version strings go into the library's version section, not into an RT_VERSION
    // resource (the window layer asks the section for them).
    {"*", "uitext", "16/1/*", "missing", "version strings are kept in the version section"},
    {"*", "uitextfr", "16/1/*", "missing", "version strings are kept in the version section"},
    // windres marks raw data, user types and accelerator tables DISCARDABLE where llvm-rc (and rc) do not.
    {"windres", "corpus/negative.rc", "10/*", "flags", "windres's own default flags"},
};

bool Matches(const Allowed& a, const std::string& tool, const std::string& script, const Difference& d) {
  std::string key = a.key;
  bool prefix = !key.empty() && key.back() == '*';
  if (prefix) key.pop_back();
  return (std::string(a.tool) == "*" || a.tool == tool) && (std::string(a.script) == "*" || a.script == script) &&
         a.what == d.what && (prefix ? d.key.rfind(key, 0) == 0 : d.key == key);
}

// plnrc's resources of a case, with a planted change for the test of the test.
bool CompileMine(const Case& c, Script& s, std::string& error) {
  Options o;
  o.includeDirs = c.includes;
  return pln::rc::Compile(c.script, o, s, error);
}

// The library loaded as the desktop loads it: the resources the window layer finds in it are those plnrc made
// (type, name, language and bytes; the library keeps no memory flags).
std::string LibraryAgrees(const std::string& file, const Script& mine) {
  HMODULE h = LoadLibraryA(file.c_str());
  if (!h) return "cannot load " + file;
  uint32_t count = 0;
  const PlnResourceEntry* e = pln::ModuleResources(h, &count);
  std::map<std::string, std::vector<uint8_t>> found;
  for (uint32_t i = 0; e && i < count; ++i)
    found[KeyOf(e[i].typeId, e[i].typeName ? e[i].typeName : "", e[i].nameId, e[i].name ? e[i].name : "", e[i].language)] =
        std::vector<uint8_t>(e[i].data, e[i].data + e[i].size);
  FreeLibrary(h);
  std::string out;
  if (found.size() != mine.resources.size())
    out += file + " holds " + std::to_string(found.size()) + " resources, plnrc made " + std::to_string(mine.resources.size()) + "\n";
  for (const Resource& r : mine.resources) {
    std::string key = KeyOf(r.typeId, r.typeName, r.nameId, r.name, r.language);
    auto it = found.find(key);
    if (it == found.end()) out += file + " lacks " + key + "\n";
    else if (it->second != r.data) out += file + " holds other bytes for " + key + "\n";
  }
  return out;
}

struct Outcome {
  std::string tool;
  size_t compared = 0;
  std::vector<Difference> differences;  // not allowed
  std::vector<size_t> allowedUsed;
};

Outcome Check(const Case& c, const fs::path& dir, const std::function<void(Script&)>& plant = {}) {
  Outcome o;
  Reference ref;
  std::string error;
  if (!Compile(c, dir, ref, error)) {
    o.differences.push_back({"", "reference", error});
    return o;
  }
  o.tool = ref.tool;
  Script mine;
  if (!CompileMine(c, mine, error)) {
    o.differences.push_back({"", "plnrc", error});
    return o;
  }
  if (!c.library.empty()) {
    std::string inLibrary = LibraryAgrees(c.library, mine);
    if (!inLibrary.empty()) o.differences.push_back({"", "library", inLibrary});
  }
  if (plant) plant(mine);
  o.compared = ref.entries.size();
  for (const Difference& d : Compare(ref.entries, mine)) {
    bool allowed = false;
    for (size_t i = 0; i < std::size(kAllowed); ++i)
      if (Matches(kAllowed[i], ref.tool, c.name, d)) allowed = true, o.allowedUsed.push_back(i);
    if (!allowed) o.differences.push_back(d);
  }
  return o;
}

fs::path WorkDir(const std::string& name) {
  std::string n = name;
  std::replace(n.begin(), n.end(), '/', '_');
  static const pln::test::TempFolder root("plnrc_conformance_");  // removed at exit
  fs::path dir = fs::path(root.path()) / n;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(Conformance, EveryScriptAgreesWithTheReference) {
  std::set<size_t> used;
  std::map<std::string, int> tools;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Outcome o = Check(c, WorkDir(c.name));
    ++tools[o.tool];
    bool windres = false;
    for (const WindresCase& w : kWindres) windres = windres || c.name == w.script;
    EXPECT_EQ(o.tool, windres ? "windres" : "llvm-rc") << c.name;
    std::printf("%-26s %-8s %4zu resources\n", c.name.c_str(), o.tool.c_str(), o.compared);
    used.insert(o.allowedUsed.begin(), o.allowedUsed.end());
    for (const Difference& d : o.differences) ADD_FAILURE() << c.name << " (" << o.tool << "): " << d.key << " " << d.what << " " << d.detail;
  }
  for (size_t i = 0; i < std::size(kAllowed); ++i)
    EXPECT_TRUE(used.count(i)) << "allow-list entry no longer needed: " << kAllowed[i].script << " " << kAllowed[i].key << " "
                               << kAllowed[i].what;
}

// The test of the test: a difference planted in plnrc's output is found, whatever it touches.
TEST(Conformance, APlantedDifferenceIsFound) {
  Case dialogs;
  for (const Case& c : Cases())
    if (c.name == "corpus/dialogs.rc") dialogs = c;
  ASSERT_FALSE(dialogs.script.empty());
  ASSERT_TRUE(Check(dialogs, WorkDir("plant_none")).differences.empty());
  struct Plant {
    const char* what;
    std::function<void(Script&)> change;
  };
  auto firstDialog = [](Script& s) -> Resource& {
    for (Resource& r : s.resources)
      if (r.typeId == 5) return r;
    return s.resources.front();
  };
  const Plant plants[] = {
      {"bytes", [&](Script& s) { firstDialog(s).data[20] ^= 1; }},
      {"bytes", [&](Script& s) { firstDialog(s).data.push_back(0); }},
      {"flags", [&](Script& s) { firstDialog(s).flags ^= 0x40; }},
      {"missing", [&](Script& s) { firstDialog(s).language = 0x40c; }},
      {"missing", [](Script& s) { s.resources.pop_back(); }},
      {"extra", [](Script& s) {
         Resource r = s.resources.front();
         r.nameId = 999, r.name.clear();
         s.resources.push_back(r);
       }},
  };
  int i = 0;
  for (const Plant& p : plants) {
    SCOPED_TRACE(i);
    Outcome o = Check(dialogs, WorkDir("plant_" + std::to_string(i++)), p.change);
    ASSERT_FALSE(o.differences.empty());
    bool found = false;
    for (const Difference& d : o.differences) found = found || d.what == p.what;
    EXPECT_TRUE(found) << p.what;
  }
}

}  // namespace
