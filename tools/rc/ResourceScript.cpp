// The resource-script compiler. Three stages: the preprocessor (comments, #include, #define, conditionals) turns
// the script and its headers into lines; the tokenizer turns them into tokens, with macros replaced; the
// parser makes each resource in its Win32 binary form. Any fault ends the run with its place and its cause.
#include "ResourceScript.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace pln::rc {
namespace {

// ---- Windows-1252 -----------------------------------------------------------------------------------------

const uint16_t kHigh1252[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// The UTF-16 unit of a byte of the code page; the five bytes the code page leaves undefined stand for
// themselves (U+0081 …), as Windows converts them.
uint16_t unicodeOf(unsigned char c) { return c >= 0x80 && c < 0xA0 && kHigh1252[c - 0x80] ? kHigh1252[c - 0x80] : c; }

std::u16string widen(const std::string& s) {
  std::u16string w;
  w.reserve(s.size());
  for (unsigned char c : s) w += static_cast<char16_t>(unicodeOf(c));
  return w;
}

// A UTF-16 text in the code page, '?' for what it lacks.
std::string narrowOf(const std::u16string& w) {
  std::string s;
  s.reserve(w.size());
  for (char16_t u : w) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      s += static_cast<char>(u);
      continue;
    }
    char c = '?';
    for (int i = 0; i < 32; ++i)
      if (unicodeOf(static_cast<unsigned char>(0x80 + i)) == u) c = static_cast<char>(0x80 + i);
    s += c;
  }
  return s;
}

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A place in a script; the file's name is kept once per file by the preprocessor (every token holds a place).
struct Place {
  std::string_view file;
  int line = 0;
};

[[noreturn]] void fail(const Place& at, const std::string& what) {
  throw Failure(std::string(at.file) + ":" + std::to_string(at.line) + ": " + what);
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool readDisk(const std::string& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return false;
  content = s.str();
  return true;
}

// ---- Tokens ---------------------------------------------------------------------------------------------

enum class Tok : uint8_t { Ident, Number, String, Punct, End };

// Kept small: a script's every token is held until the parser is done.
struct Token {
  Tok kind = Tok::End;
  bool wide = false;    // L"…": its units are UTF-16 in the binary forms, also in RCDATA
  bool isLong = false;  // a number with the L suffix: four bytes in RCDATA
  uint32_t value = 0;   // number
  std::string text;     // identifier, punctuation, or the string's bytes (escapes done; a wide string in the code page)
  std::shared_ptr<const std::u16string> wideUnits;  // a wide string's units
  Place at;
  // A string as UTF-16.
  std::u16string units() const { return wide ? *wideUnits : widen(text); }
};

// A script's tokens after macro replacement: a deque, which grows without copying what it holds.
using Tokens = std::deque<Token>;

bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Tokenizes one line (comments are already blanks). Strings end on their line.
void tokenizeLine(const std::string& s, const Place& at, std::vector<Token>& out) {
  size_t i = 0, n = s.size();
  while (i < n) {
    char c = s[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++i;
      continue;
    }
    Token t;
    t.at = at;
    if ((c == 'L' || c == 'l') && i + 1 < n && s[i + 1] == '"') {
      t.wide = true;
      c = s[++i];
    }
    if (c == '"') {
      t.kind = Tok::String;
      ++i;
      bool closed = false;
      std::u16string wideText;
      // Escapes give a byte of the code page in a narrow string and a UTF-16 unit in a wide one: \x takes two
      // hexadecimal digits or four, an octal escape up to three digits or seven.
      auto unit = [&](uint32_t u) {
        if (t.wide) wideText += static_cast<char16_t>(u & 0xFFFF);
        else t.text += static_cast<char>(u);
      };
      while (i < n) {
        char d = s[i++];
        if (d == '"') {
          if (i < n && s[i] == '"') {  // "" is one quote
            unit('"');
            ++i;
            continue;
          }
          closed = true;
          break;
        }
        if (d != '\\') {
          unit(t.wide ? unicodeOf(static_cast<unsigned char>(d)) : static_cast<unsigned char>(d));
          continue;
        }
        if (i >= n) fail(at, "unterminated string");
        char e = s[i++];
        switch (e) {
          case 't': case 'T': unit('\t'); break;
          case 'n': unit('\n'); break;
          case 'r': unit('\r'); break;
          case 'a': case 'A': unit('\b'); break;  // rc's \a is the right-alignment mark of menus (0x08)
          case '\\': unit('\\'); break;
          case '"': unit('"'); break;
          case 'x': case 'X': {
            unsigned v = 0;
            int digits = 0;
            while (i < n && digits < (t.wide ? 4 : 2) && std::isxdigit(static_cast<unsigned char>(s[i]))) {
              v = v * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0' : (std::tolower(s[i]) - 'a' + 10));
              ++i;
              ++digits;
            }
            if (!digits) fail(at, "bad escape \\x in string");
            unit(v);
            break;
          }
          default:
            if (e >= '0' && e <= '7') {
              unsigned v = static_cast<unsigned>(e - '0');
              int digits = 1;
              while (i < n && digits < (t.wide ? 7 : 3) && s[i] >= '0' && s[i] <= '7') v = v * 8 + static_cast<unsigned>(s[i++] - '0'), ++digits;
              if (!t.wide && v > 255) fail(at, "bad escape: octal value above 255");
              unit(v);  // a wide one keeps its low 16 bits
              break;
            }
            fail(at, std::string("bad escape \\") + (std::isprint(static_cast<unsigned char>(e)) ? std::string(1, e) : "?") + " in string");
        }
      }
      if (!closed) fail(at, "unterminated string");
      if (t.wide) {
        t.text = narrowOf(wideText);
        t.wideUnits = std::make_shared<const std::u16string>(std::move(wideText));
      }
      out.push_back(std::move(t));
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      t.kind = Tok::Number;
      uint64_t v = 0;
      if (c == '0' && i + 1 < n && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        i += 2;
        size_t start = i;
        while (i < n && std::isxdigit(static_cast<unsigned char>(s[i]))) {
          v = v * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0' : (std::tolower(s[i]) - 'a' + 10));
          if (v > 0xffffffffull) fail(at, "number too large");
          ++i;
        }
        if (i == start) fail(at, "malformed number");
      } else {
        while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) {
          v = v * 10 + static_cast<unsigned>(s[i] - '0');
          if (v > 0xffffffffull) fail(at, "number too large");
          ++i;
        }
      }
      for (; i < n && (s[i] == 'L' || s[i] == 'l' || s[i] == 'U' || s[i] == 'u'); ++i)
        if (s[i] == 'L' || s[i] == 'l') t.isLong = true;
      if (i < n && isIdentChar(s[i])) fail(at, "malformed number");
      t.value = static_cast<uint32_t>(v);
      out.push_back(std::move(t));
      continue;
    }
    if (isIdentStart(c)) {
      t.kind = Tok::Ident;
      size_t start = i;
      while (i < n && isIdentChar(s[i])) ++i;
      t.text = s.substr(start, i - start);
      out.push_back(std::move(t));
      continue;
    }
    static const char* twoChar[] = {"||", "&&", "==", "!=", "<=", ">=", "<<", ">>"};
    t.kind = Tok::Punct;
    for (const char* op : twoChar)
      if (i + 1 < n && s[i] == op[0] && s[i + 1] == op[1]) t.text = op;
    if (t.text.empty()) {
      if (!std::strchr(",|&~+-*/%()!<>^{}", c)) {
        fail(at, std::string("unexpected character '") + (std::isprint(static_cast<unsigned char>(c)) ? std::string(1, c) : "?") + "'");
      }
      t.text = std::string(1, c);
    }
    i += t.text.size();
    out.push_back(std::move(t));
  }
}

// ---- Preprocessor -------------------------------------------------------------------------------------------

struct Macro {
  std::vector<Token> body;
};

// Values the scripts take from the platform's headers: window, control and key constants.
const std::pair<const char*, uint32_t> kBuiltins[] = {
    {"WS_OVERLAPPED", 0x00000000}, {"WS_POPUP", 0x80000000}, {"WS_CHILD", 0x40000000}, {"WS_MINIMIZE", 0x20000000},
    {"WS_VISIBLE", 0x10000000}, {"WS_DISABLED", 0x08000000}, {"WS_CLIPSIBLINGS", 0x04000000},
    {"WS_CLIPCHILDREN", 0x02000000}, {"WS_MAXIMIZE", 0x01000000}, {"WS_CAPTION", 0x00C00000},
    {"WS_BORDER", 0x00800000}, {"WS_DLGFRAME", 0x00400000}, {"WS_VSCROLL", 0x00200000}, {"WS_HSCROLL", 0x00100000},
    {"WS_SYSMENU", 0x00080000}, {"WS_THICKFRAME", 0x00040000}, {"WS_GROUP", 0x00020000}, {"WS_TABSTOP", 0x00010000},
    {"WS_MINIMIZEBOX", 0x00020000}, {"WS_MAXIMIZEBOX", 0x00010000}, {"WS_OVERLAPPEDWINDOW", 0x00CF0000},
    {"WS_POPUPWINDOW", 0x80880000}, {"WS_EX_DLGMODALFRAME", 0x1}, {"WS_EX_TOPMOST", 0x8}, {"WS_EX_TRANSPARENT", 0x20},
    {"WS_EX_TOOLWINDOW", 0x80}, {"WS_EX_WINDOWEDGE", 0x100}, {"WS_EX_CLIENTEDGE", 0x200}, {"WS_EX_CONTEXTHELP", 0x400},
    {"WS_EX_RIGHT", 0x1000}, {"WS_EX_STATICEDGE", 0x20000}, {"WS_EX_CONTROLPARENT", 0x10000},
    {"WS_EX_NOPARENTNOTIFY", 0x4}, {"WS_EX_ACCEPTFILES", 0x10}, {"WS_EX_APPWINDOW", 0x40000},
    {"DS_ABSALIGN", 0x01}, {"DS_SYSMODAL", 0x02}, {"DS_LOCALEDIT", 0x20}, {"DS_SETFONT", 0x40},
    {"DS_MODALFRAME", 0x80}, {"DS_NOIDLEMSG", 0x100}, {"DS_SETFOREGROUND", 0x200}, {"DS_3DLOOK", 0x4},
    {"DS_FIXEDSYS", 0x8}, {"DS_NOFAILCREATE", 0x10}, {"DS_CONTROL", 0x400}, {"DS_CENTER", 0x800},
    {"DS_CENTERMOUSE", 0x1000}, {"DS_CONTEXTHELP", 0x2000}, {"DS_SHELLFONT", 0x48},
    {"ES_LEFT", 0x0}, {"ES_CENTER", 0x1}, {"ES_RIGHT", 0x2}, {"ES_MULTILINE", 0x4}, {"ES_UPPERCASE", 0x8},
    {"ES_LOWERCASE", 0x10}, {"ES_PASSWORD", 0x20}, {"ES_AUTOVSCROLL", 0x40}, {"ES_AUTOHSCROLL", 0x80},
    {"ES_NOHIDESEL", 0x100}, {"ES_OEMCONVERT", 0x400}, {"ES_READONLY", 0x800}, {"ES_WANTRETURN", 0x1000},
    {"ES_NUMBER", 0x2000}, {"BS_PUSHBUTTON", 0x0}, {"BS_DEFPUSHBUTTON", 0x1}, {"BS_CHECKBOX", 0x2},
    {"BS_AUTOCHECKBOX", 0x3}, {"BS_RADIOBUTTON", 0x4}, {"BS_3STATE", 0x5}, {"BS_AUTO3STATE", 0x6},
    {"BS_GROUPBOX", 0x7}, {"BS_USERBUTTON", 0x8}, {"BS_AUTORADIOBUTTON", 0x9}, {"BS_PUSHBOX", 0xA},
    {"BS_OWNERDRAW", 0xB}, {"BS_LEFTTEXT", 0x20}, {"BS_RIGHTBUTTON", 0x20}, {"BS_TEXT", 0x0}, {"BS_ICON", 0x40},
    {"BS_BITMAP", 0x80}, {"BS_LEFT", 0x100}, {"BS_RIGHT", 0x200}, {"BS_CENTER", 0x300}, {"BS_TOP", 0x400},
    {"BS_BOTTOM", 0x800}, {"BS_VCENTER", 0xC00}, {"BS_PUSHLIKE", 0x1000}, {"BS_MULTILINE", 0x2000},
    {"BS_NOTIFY", 0x4000}, {"BS_FLAT", 0x8000}, {"SS_LEFT", 0x0}, {"SS_CENTER", 0x1}, {"SS_RIGHT", 0x2},
    {"SS_ICON", 0x3}, {"SS_BLACKRECT", 0x4}, {"SS_GRAYRECT", 0x5}, {"SS_WHITERECT", 0x6}, {"SS_BLACKFRAME", 0x7},
    {"SS_GRAYFRAME", 0x8}, {"SS_WHITEFRAME", 0x9}, {"SS_SIMPLE", 0xB}, {"SS_LEFTNOWORDWRAP", 0xC},
    {"SS_OWNERDRAW", 0xD}, {"SS_BITMAP", 0xE}, {"SS_ETCHEDHORZ", 0x10}, {"SS_ETCHEDVERT", 0x11},
    {"SS_ETCHEDFRAME", 0x12}, {"SS_NOPREFIX", 0x80}, {"SS_NOTIFY", 0x100}, {"SS_CENTERIMAGE", 0x200},
    {"SS_RIGHTJUST", 0x400}, {"SS_SUNKEN", 0x1000}, {"CBS_SIMPLE", 0x1}, {"CBS_DROPDOWN", 0x2},
    {"CBS_DROPDOWNLIST", 0x3}, {"CBS_OWNERDRAWFIXED", 0x10}, {"CBS_OWNERDRAWVARIABLE", 0x20},
    {"CBS_AUTOHSCROLL", 0x40}, {"CBS_OEMCONVERT", 0x80}, {"CBS_SORT", 0x100}, {"CBS_HASSTRINGS", 0x200},
    {"CBS_NOINTEGRALHEIGHT", 0x400}, {"CBS_DISABLENOSCROLL", 0x800}, {"CBS_UPPERCASE", 0x2000},
    {"LBS_NOTIFY", 0x1}, {"LBS_SORT", 0x2}, {"LBS_NOREDRAW", 0x4}, {"LBS_MULTIPLESEL", 0x8},
    {"LBS_OWNERDRAWFIXED", 0x10}, {"LBS_HASSTRINGS", 0x40}, {"LBS_USETABSTOPS", 0x80},
    {"LBS_NOINTEGRALHEIGHT", 0x100}, {"LBS_MULTICOLUMN", 0x200}, {"LBS_WANTKEYBOARDINPUT", 0x400},
    {"LBS_EXTENDEDSEL", 0x800}, {"LBS_DISABLENOSCROLL", 0x1000}, {"LBS_NOSEL", 0x4000}, {"LBS_STANDARD", 0xA00003},
    {"SBS_HORZ", 0x0}, {"SBS_VERT", 0x1}, {"TVS_HASBUTTONS", 0x1}, {"TVS_HASLINES", 0x2}, {"TVS_LINESATROOT", 0x4},
    {"TVS_SHOWSELALWAYS", 0x20}, {"TVS_CHECKBOXES", 0x100}, {"LVS_ICON", 0x0}, {"LVS_REPORT", 0x1},
    {"LVS_SMALLICON", 0x2}, {"LVS_LIST", 0x3}, {"LVS_SINGLESEL", 0x4}, {"LVS_SHOWSELALWAYS", 0x8},
    {"LVS_SORTASCENDING", 0x10}, {"LVS_NOSORTHEADER", 0x8000},
    {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5}, {"IDYES", 6}, {"IDNO", 7},
    {"IDHELP", 9}, {"IDC_STATIC", 0xFFFFFFFF},
    {"LANG_NEUTRAL", 0x00}, {"LANG_ENGLISH", 0x09}, {"LANG_FRENCH", 0x0C}, {"SUBLANG_NEUTRAL", 0x00},
    {"SUBLANG_DEFAULT", 0x01}, {"SUBLANG_ENGLISH_US", 0x01}, {"SUBLANG_ENGLISH_CAN", 0x04},
    {"SUBLANG_FRENCH", 0x01}, {"SUBLANG_FRENCH_CANADIAN", 0x03},
    {"VK_BACK", 0x08}, {"VK_TAB", 0x09}, {"VK_RETURN", 0x0D}, {"VK_SHIFT", 0x10}, {"VK_CONTROL", 0x11},
    {"VK_MENU", 0x12}, {"VK_ESCAPE", 0x1B}, {"VK_SPACE", 0x20}, {"VK_PRIOR", 0x21}, {"VK_NEXT", 0x22},
    {"VK_END", 0x23}, {"VK_HOME", 0x24}, {"VK_LEFT", 0x25}, {"VK_UP", 0x26}, {"VK_RIGHT", 0x27}, {"VK_DOWN", 0x28},
    {"VK_INSERT", 0x2D}, {"VK_DELETE", 0x2E}, {"VK_F1", 0x70}, {"VK_F2", 0x71}, {"VK_F3", 0x72}, {"VK_F4", 0x73},
    {"VK_F5", 0x74}, {"VK_F6", 0x75}, {"VK_F7", 0x76}, {"VK_F8", 0x77}, {"VK_F9", 0x78}, {"VK_F10", 0x79},
    {"VK_F11", 0x7A}, {"VK_F12", 0x7B}, {"VS_VERSION_INFO", 1}, {"VS_FFI_FILEFLAGSMASK", 0x3F},
    {"VOS_NT_WINDOWS32", 0x40004}, {"VOS__WINDOWS32", 0x4}, {"VFT_APP", 1}, {"VFT_DLL", 2}, {"VFT2_UNKNOWN", 0},
    {"RT_MANIFEST", 24}, {"CREATEPROCESS_MANIFEST_RESOURCE_ID", 1}, {"ISOLATIONAWARE_MANIFEST_RESOURCE_ID", 2},
};

struct Line {
  std::string text;
  Place at;
};

using Macros = std::map<std::string, Macro>;

// The built-in constants as macros, made once: every compile looks them up, none changes them.
const Macros& BuiltinMacros() {
  static const Macros builtins = [] {
    Macros m;
    for (auto& [name, value] : kBuiltins) {
      Token t;
      t.kind = Tok::Number;
      t.value = value;
      m[name].body.push_back(t);
    }
    return m;
  }();
  return builtins;
}

class Preprocessor {
 public:
  Preprocessor(const Options& options, std::vector<std::string>* deps) : options_(options), deps_(deps) {
    for (const std::string& d : options.defines) {
      size_t eq = d.find('=');
      Place cmd{"<command line>", 0};
      std::vector<Token> body;
      if (eq != std::string::npos) tokenizeLine(d.substr(eq + 1), cmd, body);
      macros_[d.substr(0, eq)].body = body;
    }
  }

  bool read(const std::string& path, std::string& content) {
    bool ok = options_.readFile ? options_.readFile(path, content) : readDisk(path, content);
    if (ok && deps_) deps_->push_back(path);
    return ok;
  }

  // The path of an included or named file: beside the including file, then in the include folders.
  std::string locate(const std::string& name, const std::string& from, bool local) {
    std::string n = name;
    std::replace(n.begin(), n.end(), '\\', '/');
    if (!n.empty() && n[0] == '/') return n;
    std::vector<std::string> dirs;
    if (local) dirs.push_back(folderOf(from));
    dirs.insert(dirs.end(), options_.includeDirs.begin(), options_.includeDirs.end());
    for (const std::string& d : dirs) {
      std::string p = d + "/" + n;
      std::string probe;
      if (options_.readFile ? options_.readFile(p, probe) : std::ifstream(p).good()) return p;
    }
    return std::string();
  }

  // Reads a script or a header it includes. Includes nest at most 16 deep, and a run reads at most
  // kMaxIncludedText bytes in at most kMaxIncludes files (each inclusion counted, also of a file read before):
  // guarded headers that include one another several times cannot multiply the work without end.
  void run(const std::string& file, const Place& from, int depth) {
    const std::string& path = *paths_.insert(file).first;
    if (depth > 16) fail(from, "includes nested too deeply");
    if (++filesRead_ > kMaxIncludes) fail(from, "too many includes: more than " + std::to_string(kMaxIncludes) + " files read");
    std::string content;
    if (!read(path, content)) fail(from, "cannot read " + path);
    textRead_ += content.size();
    if (textRead_ > kMaxIncludedText) fail(from, "too much text: more than 2 MiB read with the includes");
    bool header = path.size() > 2 && (upper(path.substr(path.size() - 2)) == ".H");
    std::string text = stripComments(content, path);
    std::vector<int> conds;        // per open conditional: 1 active, 0 waiting for a true branch, -1 done
    std::vector<bool> parentOn;    // whether the enclosing region is active
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto active = [&] { return conds.empty() || (conds.back() == 1 && parentOn.back()); };
    while (std::getline(lines, line)) {
      ++number;
      Place at{path, number};
      checkBytes(line, at);
      size_t p = line.find_first_not_of(" \t");
      if (p != std::string::npos && line[p] == '#') {
        std::string rest = line.substr(p + 1);
        size_t q = rest.find_first_not_of(" \t");
        rest = q == std::string::npos ? "" : rest.substr(q);
        size_t e = 0;
        while (e < rest.size() && isIdentChar(rest[e])) ++e;
        std::string word = rest.substr(0, e);
        std::string arg = rest.substr(e);
        if (word == "ifdef" || word == "ifndef" || word == "if") {
          bool on = active();
          bool value = false;
          if (on) value = word == "if" ? evalCondition(arg, at) : ((lookup(identArg(arg, at)) != nullptr) == (word == "ifdef"));
          parentOn.push_back(on);
          conds.push_back(value ? 1 : 0);
        } else if (word == "elif") {
          if (conds.empty()) fail(at, "#elif without #if");
          if (conds.back() == 1) conds.back() = -1;
          else if (conds.back() == 0 && parentOn.back() && evalCondition(arg, at)) conds.back() = 1;
        } else if (word == "else") {
          if (conds.empty()) fail(at, "#else without #if");
          conds.back() = conds.back() == 0 ? 1 : -1;
        } else if (word == "endif") {
          if (conds.empty()) fail(at, "#endif without #if");
          conds.pop_back();
          parentOn.pop_back();
        } else if (!active()) {
          continue;
        } else if (word == "define") {
          define(arg, at);
        } else if (word == "undef") {
          std::string name = identArg(arg, at);
          macros_.erase(name);
          if (BuiltinMacros().count(name)) undefinedBuiltins_.insert(std::move(name));
        } else if (word == "include") {
          size_t a = arg.find_first_not_of(" \t");
          if (a == std::string::npos || (arg[a] != '"' && arg[a] != '<')) fail(at, "malformed #include");
          char close = arg[a] == '"' ? '"' : '>';
          size_t b = arg.find(close, a + 1);
          if (b == std::string::npos) fail(at, "malformed #include");
          std::string name = arg.substr(a + 1, b - a - 1);
          std::string found = locate(name, path, close == '"');
          if (found.empty()) {
            if (close == '>') continue;  // the platform's own headers: their constants are built in
            fail(at, "cannot find include file " + name);
          }
          run(found, at, depth + 1);
        } else if (word == "pragma") {
          continue;
        } else if (word == "error") {
          fail(at, "#error" + arg);
        } else {
          fail(at, "unknown directive #" + word);
        }
        continue;
      }
      if (!active() || header) continue;
      out.push_back({line, at});
    }
    if (!conds.empty()) fail(Place{path, number}, "#if without #endif");
  }

  // Replaces macros in a token list. As in C, a macro's name inside its own replacement stays a name; nesting
  // goes at most 32 deep, and one use of a macro may give at most kMaxExpansion tokens, so that macros naming
  // one another several times cannot multiply without end.
  void expand(const std::vector<Token>& in, Tokens& result) {
    std::vector<const std::string*> open;
    expand(in, result, open, 0, nullptr);
  }

  // The macro a name stands for: one the script or the command line defined, else a built-in constant that no
  // #undef removed; null when none.
  const Macros::value_type* lookup(const std::string& name) const {
    auto it = macros_.find(name);
    if (it != macros_.end()) return &*it;
    if (!undefinedBuiltins_.empty() && undefinedBuiltins_.count(name)) return nullptr;
    auto b = BuiltinMacros().find(name);
    return b != BuiltinMacros().end() ? &*b : nullptr;
  }

  std::vector<Line> out;

 private:
  static constexpr size_t kMaxExpansion = size_t{1} << 16;

  // A macro's tokens take the place of its use (use: that place, null for the line's own tokens).
  void expand(const std::vector<Token>& in, Tokens& result, std::vector<const std::string*>& open,
              size_t first, const Place* use) {
    for (const Token& t : in) {
      const Place& at = use ? *use : t.at;
      if (t.kind == Tok::Ident && open.size() < 32) {
        const Macros::value_type* m = lookup(t.text);
        if (m && std::find(open.begin(), open.end(), &m->first) == open.end()) {
          if (open.empty()) first = result.size();
          open.push_back(&m->first);
          expand(m->second.body, result, open, first, &at);
          open.pop_back();
          continue;
        }
      }
      if (!open.empty() && result.size() - first >= kMaxExpansion)
        fail(at, "macro " + *open.front() + " expands too far");
      result.push_back(t);
      if (use) result.back().at = *use;
    }
  }

  static std::string identArg(const std::string& arg, const Place& at) {
    size_t a = arg.find_first_not_of(" \t");
    if (a == std::string::npos || !isIdentStart(arg[a])) fail(at, "expected a name");
    size_t b = a;
    while (b < arg.size() && isIdentChar(arg[b])) ++b;
    return arg.substr(a, b - a);
  }

  void define(const std::string& arg, const Place& at) {
    std::string name = identArg(arg, at);
    size_t a = arg.find(name) + name.size();
    if (a < arg.size() && arg[a] == '(') return;  // function-like macros give no resource values
    Macro m;
    tokenizeLine(arg.substr(a), at, m.body);
    macros_[name] = std::move(m);
  }

  bool evalCondition(const std::string& arg, const Place& at);

  // Bytes the code page lacks, control characters, and text that is plainly UTF-8.
  static void checkBytes(const std::string& line, const Place& at) {
    for (size_t i = 0; i < line.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(line[i]);
      if ((c < 0x20 && c != '\t' && c != '\r' && c != '\f') || c == 0x7F)
        fail(at, "control character in script");
      if (c >= 0x80 && c < 0xA0 && kHigh1252[c - 0x80] == 0) fail(at, "character outside Windows-1252");
      if (c >= 0xC2 && c <= 0xF4) {
        size_t need = c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        bool utf8 = i + need < line.size() + 1;
        for (size_t k = 1; utf8 && k <= need; ++k) {
          unsigned char e = i + k < line.size() ? static_cast<unsigned char>(line[i + k]) : 0;
          utf8 = e >= 0x80 && e < 0xC0;
        }
        if (utf8) fail(at, "text is UTF-8, scripts are Windows-1252");
      }
    }
  }

  // Blanks out comments, keeping line breaks and string literals.
  static std::string stripComments(const std::string& s, const std::string& path) {
    std::string r = s;
    size_t i = 0, n = s.size();
    int line = 1;
    bool inString = false;
    while (i < n) {
      char c = s[i];
      if (c == '\n') {
        ++line;
        inString = false;
        ++i;
        continue;
      }
      if (inString) {
        if (c == '\\' && i + 1 < n && s[i + 1] != '\n') i += 2;
        else {
          if (c == '"') inString = false;
          ++i;
        }
        continue;
      }
      if (c == '"') {
        inString = true;
        ++i;
        continue;
      }
      if (c == '/' && i + 1 < n && s[i + 1] == '/') {
        while (i < n && s[i] != '\n') r[i++] = ' ';
        continue;
      }
      if (c == '/' && i + 1 < n && s[i + 1] == '*') {
        int startLine = line;
        r[i] = r[i + 1] = ' ';
        i += 2;
        while (i < n && !(s[i] == '*' && i + 1 < n && s[i + 1] == '/')) {
          if (s[i] == '\n') ++line;
          else r[i] = ' ';
          ++i;
        }
        if (i >= n) fail(Place{path, startLine}, "unterminated comment");
        r[i] = r[i + 1] = ' ';
        i += 2;
        continue;
      }
      ++i;
    }
    return r;
  }

  static constexpr size_t kMaxIncludedText = size_t{2} << 20;  // seven times the largest script with its headers
  static constexpr size_t kMaxIncludes = 4096;
  const Options& options_;
  std::vector<std::string>* deps_;
  Macros macros_;                          // defined by the script and the command line
  std::set<std::string> undefinedBuiltins_;  // built-in constants an #undef removed
  size_t textRead_ = 0, filesRead_ = 0;
  std::set<std::string> paths_;  // the files read, named by the places of their tokens
};

// ---- Expressions ------------------------------------------------------------------------------------------

// A value with the bits that NOT asks to clear (styles: the defaults minus those bits).
struct Value {
  uint32_t set = 0;
  uint32_t clear = 0;
  bool isLong = false;  // an operand had the L suffix
};

class Expr {
 public:
  Expr(const Tokens& t, size_t& pos, bool condition) : t_(t), pos_(pos), condition_(condition) {}

  // In #if the C operators with their precedence; in statements, as rc reads them, every binary operator but
  // * / % binds alike and goes left to right (1 | 2 & 0 is 0).
  Value parse() { return condition_ ? orExpr() : flatExpr(); }

 private:
  const Token& peek() const {
    static const Token end;
    return pos_ < t_.size() ? t_[pos_] : end;
  }
  bool isPunct(const char* p) const { return peek().kind == Tok::Punct && peek().text == p; }
  Place here() const { return pos_ < t_.size() ? t_[pos_].at : (t_.empty() ? Place{} : t_.back().at); }

  Value flatExpr() {
    Value v = product();
    for (;;) {
      static const char* ops[] = {"|", "&", "+", "-", "^", "<<", ">>"};
      const char* op = nullptr;
      for (const char* o : ops)
        if (isPunct(o)) op = o;
      if (!op) return v;
      ++pos_;
      Value r = product();
      std::string o = op;
      if (o == "|") v.set |= r.set;
      else if (o == "&") v.set &= r.set;
      else if (o == "+") v.set += r.set;
      else if (o == "-") v.set -= r.set;
      else if (o == "^") v.set ^= r.set;
      else {
        if (r.set > 31) fail(here(), "shift out of range");
        v.set = o == "<<" ? v.set << r.set : v.set >> r.set;
      }
      v.clear |= r.clear;
      v.isLong = v.isLong || r.isLong;
    }
  }
  Value orExpr() {
    Value v = xorExpr();
    while (isPunct("|") || (condition_ && isPunct("||"))) {
      bool logical = peek().text == "||";
      ++pos_;
      Value r = xorExpr();
      v = logical ? Value{(v.set || r.set) ? 1u : 0u, 0} : Value{v.set | r.set, v.clear | r.clear};
    }
    return v;
  }
  Value xorExpr() {
    Value v = andExpr();
    while (isPunct("^")) {
      ++pos_;
      v.set ^= andExpr().set;
    }
    return v;
  }
  Value andExpr() {
    Value v = compare();
    while (isPunct("&") || (condition_ && isPunct("&&"))) {
      bool logical = peek().text == "&&";
      ++pos_;
      Value r = compare();
      v.set = logical ? ((v.set && r.set) ? 1u : 0u) : (v.set & r.set);
      v.clear |= r.clear;
    }
    return v;
  }
  Value compare() {
    Value v = shift();
    while (condition_ && (isPunct("==") || isPunct("!=") || isPunct("<") || isPunct(">") || isPunct("<=") || isPunct(">="))) {
      std::string op = peek().text;
      ++pos_;
      int32_t a = static_cast<int32_t>(v.set), b = static_cast<int32_t>(shift().set);
      bool r = op == "==" ? a == b : op == "!=" ? a != b : op == "<" ? a < b : op == ">" ? a > b : op == "<=" ? a <= b : a >= b;
      v = Value{r ? 1u : 0u, 0};
    }
    return v;
  }
  Value shift() {
    Value v = sum();
    while (isPunct("<<") || isPunct(">>")) {
      bool left = peek().text == "<<";
      ++pos_;
      uint32_t b = sum().set;
      if (b > 31) fail(here(), "shift out of range");
      v.set = left ? v.set << b : v.set >> b;
    }
    return v;
  }
  Value sum() {
    Value v = product();
    while (isPunct("+") || isPunct("-")) {
      bool plus = peek().text == "+";
      ++pos_;
      Value r = product();
      v.set = plus ? v.set + r.set : v.set - r.set;
      v.clear |= r.clear;
    }
    return v;
  }
  Value product() {
    Value v = unary();
    while (isPunct("*") || isPunct("/") || isPunct("%")) {
      std::string op = peek().text;
      ++pos_;
      Value r = unary();
      if (op != "*" && r.set == 0) fail(here(), "division by zero in expression");
      int32_t a = static_cast<int32_t>(v.set), b = static_cast<int32_t>(r.set);
      if (op != "*" && a == INT32_MIN && b == -1) fail(here(), "overflow in expression");
      v.set = op == "*" ? v.set * r.set : static_cast<uint32_t>(op == "/" ? a / b : a % b);
      v.isLong = v.isLong || r.isLong;
    }
    return v;
  }
  // Every operator and parenthesis goes through here: a bound on the nesting keeps the stack bounded.
  Value unary() {
    if (++depth_ > kMaxDepth) fail(here(), "expression nested too deeply");
    Value v = unaryOperand();
    --depth_;
    return v;
  }
  Value unaryOperand() {
    const Token& t = peek();
    if (t.kind == Tok::Punct && (t.text == "-" || t.text == "~" || t.text == "+" || t.text == "!")) {
      std::string op = t.text;
      ++pos_;
      Value v = unary();
      if (op == "-") v.set = 0u - v.set;
      else if (op == "~") v.set = ~v.set;
      else if (op == "!") v.set = v.set ? 0 : 1;
      return v;
    }
    if (t.kind == Tok::Ident && upper(t.text) == "NOT") {
      ++pos_;
      Value v = unary();
      return Value{0, v.set | v.clear};
    }
    return primary();
  }
  Value primary() {
    const Token& t = peek();
    if (t.kind == Tok::Number) {
      ++pos_;
      return Value{t.value, 0, t.isLong};
    }
    if (isPunct("(")) {
      ++pos_;
      Value v = parse();
      if (!isPunct(")")) fail(here(), "expected ) in expression");
      ++pos_;
      return v;
    }
    if (condition_ && t.kind == Tok::Ident) {  // an unknown name in #if is 0
      ++pos_;
      return Value{};
    }
    if (t.kind == Tok::End) fail(here(), "expression expected, found the end of the script");
    fail(t.at, "expression expected, found '" + (t.kind == Tok::String ? "\"" + t.text + "\"" : t.text) + "'");
  }

  static constexpr int kMaxDepth = 256;
  const Tokens& t_;
  size_t& pos_;
  bool condition_;
  int depth_ = 0;
};

bool Preprocessor::evalCondition(const std::string& arg, const Place& at) {
  std::vector<Token> raw, withDefined;
  Tokens expanded;
  tokenizeLine(arg, at, raw);
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i].kind == Tok::Ident && raw[i].text == "defined") {
      size_t j = i + 1;
      bool paren = j < raw.size() && raw[j].kind == Tok::Punct && raw[j].text == "(";
      if (paren) ++j;
      if (j >= raw.size() || raw[j].kind != Tok::Ident) fail(at, "malformed defined()");
      Token v;
      v.kind = Tok::Number;
      v.value = lookup(raw[j].text) ? 1 : 0;
      v.at = at;
      if (paren && (j + 1 >= raw.size() || raw[j + 1].text != ")")) fail(at, "malformed defined()");
      i = paren ? j + 1 : j;
      withDefined.push_back(v);
      continue;
    }
    withDefined.push_back(raw[i]);
  }
  expand(withDefined, expanded);
  if (expanded.empty()) fail(at, "#if without a condition");
  size_t pos = 0;
  Value v = Expr(expanded, pos, true).parse();
  if (pos != expanded.size()) fail(at, "malformed #if condition");
  return v.set != 0;
}

// ---- Binary writers ---------------------------------------------------------------------------------------

struct Bytes {
  std::vector<uint8_t>& d;
  void u8(uint32_t v) { d.push_back(static_cast<uint8_t>(v)); }
  void u16(uint32_t v) {
    u8(v & 0xff);
    u8((v >> 8) & 0xff);
  }
  void u32(uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  }
  void align4() {
    while (d.size() % 4) u8(0);
  }
  // A Windows-1252 text as zero-terminated UTF-16.
  void text(const std::string& s) {
    for (unsigned char c : s) u16(unicodeOf(c));
    u16(0);
  }
  // A zero-terminated UTF-16 text.
  void text(const std::u16string& s) {
    for (char16_t c : s) u16(c);
    u16(0);
  }
};

// A name or an ordinal of a template: empty, a number, or a text.
struct NameOrOrd {
  bool present = false;
  bool isOrd = false;
  uint32_t ord = 0;
  std::u16string text;
  void write(Bytes& b) const {
    if (!present) b.u16(0);
    else if (isOrd) {
      b.u16(0xFFFF);
      b.u16(ord);
    } else
      b.text(text);
  }
};

// ---- Parser -----------------------------------------------------------------------------------------------

constexpr uint32_t RT_CURSOR = 1, RT_BITMAP = 2, RT_ICON = 3, RT_MENU = 4, RT_DIALOG = 5, RT_STRING = 6,
                   RT_ACCELERATOR = 9, RT_RCDATA = 10, RT_GROUP_CURSOR = 12, RT_GROUP_ICON = 14;
constexpr uint32_t WS_POPUP = 0x80000000, WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000, WS_CAPTION = 0x00C00000,
                   WS_BORDER = 0x00800000, WS_SYSMENU = 0x00080000, WS_GROUP = 0x00020000, WS_TABSTOP = 0x00010000,
                   DS_SETFONT = 0x40;

class Parser {
 public:
  Parser(Preprocessor& pp, Tokens& tokens, Script& out, const std::string& scriptPath)
      : pp_(pp), t_(tokens), out_(out), scriptPath_(scriptPath) {}

  void run() {
    while (peek().kind != Tok::End) statement();
    flushStrings();
  }

 private:
  const Token& peek(size_t ahead = 0) const {
    static Token end;
    if (pos_ + ahead < t_.size()) return t_[pos_ + ahead];
    end.at = t_.empty() ? Place{scriptPath_, 1} : t_.back().at;
    return end;
  }
  const Token& next() {
    const Token& t = peek();
    if (pos_ < t_.size()) ++pos_;
    return t;
  }
  bool isWord(const char* w, size_t ahead = 0) const {
    return peek(ahead).kind == Tok::Ident && upper(peek(ahead).text) == w;
  }
  bool isPunct(const char* p) const { return peek().kind == Tok::Punct && peek().text == p; }
  bool isBegin() const { return isWord("BEGIN") || isPunct("{"); }
  bool isEnd() const { return isWord("END") || isPunct("}"); }
  std::string describe(const Token& t) const {
    switch (t.kind) {
      case Tok::End: return "the end of the script";
      case Tok::String: return "\"" + t.text + "\"";
      case Tok::Number: return std::to_string(t.value);
      default: return "'" + t.text + "'";
    }
  }
  [[noreturn]] void expected(const std::string& what) { fail(peek().at, what + " expected, found " + describe(peek())); }
  void expectBegin() {
    if (!isBegin()) expected("BEGIN");
    next();
  }
  void comma() {
    if (!isPunct(",")) expected("','");
    next();
  }
  bool optComma() {
    if (!isPunct(",")) return false;
    next();
    return true;
  }
  Value expr() { return Expr(t_, pos_, false).parse(); }
  uint32_t number() { return expr().set; }
  int16_t coord() {
    int32_t v = static_cast<int32_t>(number());
    if (v < -32768 || v > 32767) fail(peek().at, "coordinate out of range");
    return static_cast<int16_t>(v);
  }
  uint32_t word16(const char* what) {
    Place at = peek().at;
    uint32_t v = number();
    if (v > 0xffff) fail(at, std::string(what) + " out of range");
    return v;
  }
  std::string string() {
    if (peek().kind != Tok::String) expected("string");
    return next().text;
  }
  // A text written as UTF-16 (captions, titles, menu items, string tables).
  std::u16string text() {
    if (peek().kind != Tok::String) expected("string");
    return next().units();
  }
  bool startsExpr() const {
    const Token& t = peek();
    return t.kind == Tok::Number || (t.kind == Tok::Punct && (t.text == "(" || t.text == "-" || t.text == "~" || t.text == "+")) ||
           (t.kind == Tok::Ident && upper(t.text) == "NOT");
  }
  // Styles: the defaults with the given bits, less those after NOT.
  uint32_t style(uint32_t defaults) {
    Value v = expr();
    return (defaults | v.set) & ~v.clear;
  }

  // The memory options after a resource's type, applied to its flags (MOVEABLE 0x10, PURE 0x20, PRELOAD 0x40,
  // DISCARDABLE 0x1000). Win32 ignores them; they are kept for the comparison with other compilers' output.
  uint16_t memoryOptions(uint16_t flags) {
    for (;; next()) {
      if (isWord("PRELOAD")) flags |= 0x40;
      else if (isWord("LOADONCALL")) flags &= ~0x40;
      else if (isWord("FIXED")) flags &= ~0x1010;
      else if (isWord("MOVEABLE")) flags |= 0x10;
      else if (isWord("DISCARDABLE")) flags |= 0x1030;
      else if (isWord("PURE") || isWord("SHARED")) flags |= 0x20;
      else if (isWord("IMPURE") || isWord("NONSHARED")) flags &= ~0x1020;
      else return flags;
    }
  }

  uint16_t languageArgs() {
    uint32_t primary = number();
    comma();
    uint32_t sub = number();
    if (primary > 0x3ff || sub > 0x3f) fail(peek().at, "language out of range");
    return static_cast<uint16_t>((sub << 10) | primary);
  }

  void add(Resource r, const Place& at) {
    r.file = std::string(at.file);
    r.line = at.line;
    for (const Resource& e : out_.resources)
      if (e.typeId == r.typeId && e.typeName == r.typeName && e.nameId == r.nameId && e.name == r.name && e.language == r.language)
        fail(at, "duplicate resource " + (r.name.empty() ? std::to_string(r.nameId) : r.name));
    out_.resources.push_back(std::move(r));
  }

  void statement() {
    const Token& t = peek();
    Place at = t.at;
    if (isWord("LANGUAGE")) {
      next();
      language_ = languageArgs();
      return;
    }
    if (isWord("STRINGTABLE")) {
      next();
      stringTable(at);
      return;
    }
    // name TYPE ...
    Resource r;
    r.language = language_;
    if (t.kind == Tok::Ident) {
      const Token& after = peek(1);
      bool typeNext = (after.kind == Tok::Ident && upper(after.text) != "BEGIN" && upper(after.text) != "END") ||
                      after.kind == Tok::Number;
      if (!typeNext) fail(at, "unknown statement '" + t.text + "'");
      r.name = upper(next().text);
    } else if (t.kind == Tok::String) {
      r.name = upper(next().text);
    } else if (startsExpr()) {
      uint32_t v = number();
      if (v > 0xffff) fail(at, "resource number out of range");
      r.nameId = v;
    } else {
      fail(at, "unknown statement " + describe(t));
    }
    if (r.name.empty() && r.nameId == 0) fail(at, "resource number 0");
    const Token& type = peek();
    if (type.kind == Tok::Ident) {
      std::string k = upper(type.text);
      if (k == "BEGIN" || k == "END") fail(at, "unknown statement: resource type expected after the name");
      if (k == "DIALOG" || k == "DIALOGEX") return next(), dialog(std::move(r), k == "DIALOGEX", at);
      if (k == "MENU") return next(), menu(std::move(r), at);
      if (k == "ACCELERATORS") return next(), accelerators(std::move(r), at);
      if (k == "BITMAP") return next(), bitmap(std::move(r), at);
      if (k == "ICON") return next(), iconOrCursor(std::move(r), false, at);
      if (k == "CURSOR") return next(), iconOrCursor(std::move(r), true, at);
      if (k == "VERSIONINFO") return next(), versionInfo(at);
      if (k == "RCDATA") {
        next();
        r.typeId = RT_RCDATA;
        return userData(std::move(r), at);
      }
      if (k == "MENUEX") return next(), menuEx(std::move(r), at);
      if (k == "TEXTINCLUDE" || k == "DLGINIT" || k == "TOOLBAR" || k == "MESSAGETABLE" || k == "FONT" || k == "HTML")
        fail(type.at, "unsupported resource type " + k);
      r.typeName = upper(next().text);
      return userData(std::move(r), at);
    }
    if (type.kind == Tok::Number) {
      uint32_t v = next().value;
      if (v == 0 || v > 0xffff) fail(type.at, "resource type out of range");
      r.typeId = v;
      return userData(std::move(r), at);
    }
    fail(at, "unknown statement: resource type expected after the name, found " + describe(type));
  }

  // ---- Strings: kept by language, written as blocks of sixteen when the script ends.
  void stringTable(const Place& at) {
    uint16_t flags = memoryOptions(0x1030);
    uint16_t lang = language_;
    while (!isBegin()) {
      if (isWord("LANGUAGE")) {
        next();
        lang = languageArgs();
      } else if (isWord("CHARACTERISTICS") || isWord("VERSION")) {
        next();
        number();
      } else {
        expected("BEGIN");
      }
    }
    next();
    auto& table = strings_[lang];
    while (!isEnd()) {
      if (peek().kind == Tok::End) fail(at, "STRINGTABLE without END");
      Place idAt = peek().at;
      uint32_t id = number();
      if (id > 0xffff) fail(idAt, "string id out of range");
      optComma();
      std::u16string text = this->text();
      if (text.size() > 4097) fail(idAt, "string too long");
      if (!table.emplace(id, std::make_pair(text, idAt)).second) fail(idAt, "duplicate string id " + std::to_string(id));
      blockFlags_[lang].emplace(id >> 4, flags);  // a block takes the options of its first string's table
    }
    next();
  }

  void flushStrings() {
    for (auto& [lang, table] : strings_) {
      auto it = table.begin();
      while (it != table.end()) {
        uint32_t block = it->first >> 4;
        Resource r;
        r.typeId = RT_STRING;
        r.nameId = block + 1;
        r.language = lang;
        r.flags = blockFlags_[lang][block];
        Bytes b{r.data};
        Place at = it->second.second;
        for (uint32_t i = 0; i < 16; ++i) {
          auto e = table.find(block * 16 + i);
          if (e == table.end()) {
            b.u16(0);
            continue;
          }
          const std::u16string& s = e->second.first;
          b.u16(static_cast<uint32_t>(s.size()));
          for (char16_t c : s) b.u16(c);
        }
        while (it != table.end() && (it->first >> 4) == block) ++it;
        add(std::move(r), at);
      }
    }
  }

  // ---- Dialogs
  struct Control {
    uint32_t style = 0, exStyle = 0, helpId = 0, id = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrd cls, title;
    std::vector<uint8_t> data;  // creation data (extended templates)
  };

  NameOrOrd classOf(const std::string& name) {
    static const std::pair<const char*, uint32_t> atoms[] = {{"BUTTON", 0x80}, {"EDIT", 0x81}, {"STATIC", 0x82},
                                                             {"LISTBOX", 0x83}, {"SCROLLBAR", 0x84}, {"COMBOBOX", 0x85}};
    NameOrOrd c;
    c.present = true;
    for (auto& [n, atom] : atoms)
      if (upper(name) == n) {
        c.isOrd = true;
        c.ord = atom;
        return c;
      }
    c.text = widen(name);
    return c;
  }

  NameOrOrd textOrOrd() {
    NameOrOrd n;
    n.present = true;
    if (peek().kind == Tok::String) {
      n.text = next().units();
    } else if (peek().kind == Tok::Ident && !startsExpr()) {
      n.text = widen(upper(next().text));  // a resource name (ICON controls)
    } else {
      n.isOrd = true;
      n.ord = word16("resource number");
    }
    return n;
  }

  void dialog(Resource r, bool ex, const Place& at) {
    r.typeId = RT_DIALOG;
    r.flags = memoryOptions(0x1030);
    int16_t x = coord();
    comma();
    int16_t y = coord();
    comma();
    int16_t cx = coord();
    comma();
    int16_t cy = coord();
    uint32_t helpId = 0;
    if (ex && optComma()) helpId = number();
    bool haveStyle = false, haveFont = false, haveCaption = false;
    uint32_t style = 0, exStyle = 0, fontSize = 0, fontWeight = 0, italic = 0, charset = 1;
    std::u16string caption, fontName;
    NameOrOrd menuName, className;
    Value styleValue;
    while (!isBegin()) {
      if (peek().kind == Tok::End) expected("BEGIN");
      Place sAt = peek().at;
      std::string w = peek().kind == Tok::Ident ? upper(peek().text) : std::string();
      next();
      if (w == "STYLE") {
        styleValue = expr();
        haveStyle = true;
      } else if (w == "EXSTYLE") {
        exStyle = number();
      } else if (w == "CAPTION") {
        caption = text();
        haveCaption = true;
      } else if (w == "FONT") {
        fontSize = word16("font size");
        comma();
        fontName = text();
        haveFont = true;
        if (ex && optComma()) {
          fontWeight = word16("font weight");
          if (optComma()) {
            italic = number() & 0xff;
            if (optComma()) charset = number() & 0xff;
          }
        }
      } else if (w == "CLASS") {
        className = textOrOrd();
      } else if (w == "MENU") {
        menuName = textOrOrd();
      } else if (w == "LANGUAGE") {
        r.language = languageArgs();
      } else if (w == "CHARACTERISTICS" || w == "VERSION") {
        number();
      } else {
        fail(sAt, "unknown dialog statement " + describe(t_[pos_ - 1]));
      }
    }
    next();
    style = haveStyle ? styleValue.set & ~styleValue.clear : (WS_POPUP | WS_BORDER | WS_SYSMENU);
    // The font block is there exactly when FONT is: DS_SETFONT follows it.
    if (haveFont) style |= DS_SETFONT;
    else style &= ~DS_SETFONT;
    if (haveCaption) style |= WS_CAPTION;
    std::vector<Control> controls;
    while (!isEnd()) {
      if (peek().kind == Tok::End) fail(at, "dialog without END");
      controls.push_back(control(ex));
    }
    next();
    if (controls.size() > 0xffff) fail(at, "too many controls");
    Bytes b{r.data};
    if (ex) {
      b.u16(1);
      b.u16(0xFFFF);
      b.u32(helpId);
      b.u32(exStyle);
      b.u32(style);
    } else {
      b.u32(style);
      b.u32(exStyle);
    }
    b.u16(static_cast<uint32_t>(controls.size()));
    b.u16(static_cast<uint16_t>(x));
    b.u16(static_cast<uint16_t>(y));
    b.u16(static_cast<uint16_t>(cx));
    b.u16(static_cast<uint16_t>(cy));
    menuName.write(b);
    className.write(b);
    b.text(caption);
    if (style & DS_SETFONT) {
      b.u16(fontSize);
      if (ex) {
        b.u16(fontWeight);
        b.u8(italic);
        b.u8(charset);
      }
      b.text(fontName);
    }
    for (const Control& c : controls) {
      b.align4();
      if (ex) {
        b.u32(c.helpId);
        b.u32(c.exStyle);
        b.u32(c.style);
      } else {
        b.u32(c.style);
        b.u32(c.exStyle);
      }
      b.u16(static_cast<uint16_t>(c.x));
      b.u16(static_cast<uint16_t>(c.y));
      b.u16(static_cast<uint16_t>(c.cx));
      b.u16(static_cast<uint16_t>(c.cy));
      if (ex) b.u32(c.id);
      else b.u16(c.id & 0xffff);
      c.cls.write(b);
      c.title.write(b);
      b.u16(static_cast<uint32_t>(c.data.size()));
      r.data.insert(r.data.end(), c.data.begin(), c.data.end());
    }
    add(std::move(r), at);
  }

  // A control's creation data: BEGIN, values and strings as in RCDATA, END.
  Control control(bool ex) {
    Control c = controlStatement(ex);
    if (isBegin()) {
      Place at = peek().at;
      if (!ex) fail(at, "control data needs DIALOGEX");
      next();
      Bytes b{c.data};
      dataItems(b, at);
      if (c.data.size() > 0xFFFF) fail(at, "control data too long");
    }
    return c;
  }

  Control controlStatement(bool ex) {
    Place at = peek().at;
    if (peek().kind != Tok::Ident) fail(at, "control expected, found " + describe(peek()));
    std::string k = upper(next().text);
    Control c;
    struct Kind {
      const char* word;
      const char* cls;
      uint32_t defaults;
      bool hasText;
    };
    static const Kind kinds[] = {
        {"LTEXT", "STATIC", 0x0 | WS_GROUP, true},         {"RTEXT", "STATIC", 0x2 | WS_GROUP, true},
        {"CTEXT", "STATIC", 0x1 | WS_GROUP, true},         {"PUSHBUTTON", "BUTTON", 0x0 | WS_TABSTOP, true},
        {"DEFPUSHBUTTON", "BUTTON", 0x1 | WS_TABSTOP, true}, {"CHECKBOX", "BUTTON", 0x2 | WS_TABSTOP, true},
        {"AUTOCHECKBOX", "BUTTON", 0x3 | WS_TABSTOP, true}, {"RADIOBUTTON", "BUTTON", 0x4, true},
        {"AUTORADIOBUTTON", "BUTTON", 0x9, true},          {"STATE3", "BUTTON", 0x5 | WS_TABSTOP, true},
        {"AUTO3STATE", "BUTTON", 0x6 | WS_TABSTOP, true},  {"GROUPBOX", "BUTTON", 0x7, true},
        {"PUSHBOX", "BUTTON", 0xA | WS_TABSTOP, true},
        {"EDITTEXT", "EDIT", WS_BORDER | WS_TABSTOP, false}, {"COMBOBOX", "COMBOBOX", 0x0, false},
        {"LISTBOX", "LISTBOX", 0x1 | WS_BORDER, false},    {"SCROLLBAR", "SCROLLBAR", 0x0, false},
    };
    if (k == "CONTROL") {
      c.title = textOrOrd();
      comma();
      c.id = number();
      comma();
      if (peek().kind == Tok::String || peek().kind == Tok::Ident) c.cls = classOf(next().text);
      else expected("control class");
      comma();
      c.style = style(WS_CHILD | WS_VISIBLE);
      comma();
      c.x = coord(), comma(), c.y = coord(), comma(), c.cx = coord(), comma(), c.cy = coord();
      if (optComma()) {
        c.exStyle = number();
        if (ex && optComma()) c.helpId = number();
      }
      return c;
    }
    if (k == "ICON") {
      c.title = textOrOrd();
      comma();
      c.id = number();
      comma();
      c.x = coord(), comma(), c.y = coord();
      c.cls = classOf("STATIC");
      uint32_t defaults = WS_CHILD | WS_VISIBLE | 0x3;
      c.style = defaults;
      if (optComma()) {
        c.cx = coord(), comma(), c.cy = coord();
        if (optComma()) {
          c.style = style(defaults);
          if (optComma()) c.exStyle = number();
        }
      }
      return c;
    }
    for (const Kind& kind : kinds) {
      if (k != kind.word) continue;
      if (kind.hasText) {
        c.title = textOrOrd();
        comma();
      } else {
        c.title.present = false;
      }
      c.id = number();
      comma();
      c.x = coord(), comma(), c.y = coord(), comma(), c.cx = coord(), comma(), c.cy = coord();
      uint32_t defaults = WS_CHILD | WS_VISIBLE | kind.defaults;
      c.style = defaults;
      if (optComma()) {
        c.style = style(defaults);
        if (optComma()) {
          c.exStyle = number();
          if (ex && optComma()) c.helpId = number();
        }
      }
      c.cls = classOf(kind.cls);
      // An empty text of a text control is written as the empty string, as the system's tools do.
      if (!kind.hasText) {
        c.title.present = true;
        c.title.isOrd = false;
        c.title.text.clear();
      }
      return c;
    }
    fail(at, "unknown control " + k);
  }

  // ---- Menus
  struct Item {
    bool popup = false;
    uint32_t flags = 0, id = 0;
    std::u16string text;
    std::vector<Item> children;
  };

  uint32_t menuOptions() {
    uint32_t flags = 0;
    for (;;) {
      optComma();
      if (isWord("GRAYED")) flags |= 0x1;
      else if (isWord("INACTIVE")) flags |= 0x2;
      else if (isWord("CHECKED")) flags |= 0x8;
      else if (isWord("MENUBARBREAK")) flags |= 0x20;
      else if (isWord("MENUBREAK")) flags |= 0x40;
      else if (isWord("HELP")) flags |= 0x4000;
      else return flags;
      next();
    }
  }

  std::vector<Item> menuItems(const Place& at, int depth) {
    if (depth > 16) fail(at, "menus nested too deeply");
    expectBegin();
    std::vector<Item> items;
    while (!isEnd()) {
      Place iAt = peek().at;
      Item item;
      if (isWord("MENUITEM")) {
        next();
        if (isWord("SEPARATOR")) {
          next();
        } else {
          item.text = text();
          comma();
          item.id = word16("menu command id");
          item.flags = menuOptions();
        }
      } else if (isWord("POPUP")) {
        next();
        item.popup = true;
        item.text = text();
        item.flags = menuOptions() | 0x10;
        item.children = menuItems(iAt, depth + 1);
        if (item.children.empty()) fail(iAt, "empty POPUP");
      } else {
        fail(iAt, "MENUITEM or POPUP expected, found " + describe(peek()));
      }
      items.push_back(std::move(item));
    }
    next();
    return items;
  }

  void writeItems(Bytes& b, const std::vector<Item>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
      const Item& it = items[i];
      uint32_t flags = it.flags | (i + 1 == items.size() ? 0x80 : 0);
      b.u16(flags);
      if (!it.popup) b.u16(it.id);
      b.text(it.text);
      if (it.popup) writeItems(b, it.children);
    }
  }

  void menu(Resource r, const Place& at) {
    r.typeId = RT_MENU;
    r.flags = memoryOptions(0x1030);
    if (isWord("LANGUAGE")) next(), r.language = languageArgs();
    std::vector<Item> items = menuItems(at, 0);
    if (items.empty()) fail(at, "empty MENU");
    Bytes b{r.data};
    b.u16(0);
    b.u16(0);
    writeItems(b, items);
    add(std::move(r), at);
  }

  // ---- Extended menus: items of type, state and 32-bit id; popups with a help id.
  struct ExItem {
    bool popup = false;
    uint32_t type = 0, state = 0, id = 0, helpId = 0;
    std::u16string text;
    std::vector<ExItem> children;
  };

  // Up to max optional values after commas; an empty place keeps 0.
  std::vector<uint32_t> exArgs(size_t max) {
    std::vector<uint32_t> v(max, 0);
    for (size_t i = 0; i < max && optComma(); ++i)
      if (startsExpr()) v[i] = number();
    return v;
  }

  std::vector<ExItem> menuExItems(const Place& at, int depth) {
    if (depth > 16) fail(at, "menus nested too deeply");
    expectBegin();
    std::vector<ExItem> items;
    while (!isEnd()) {
      Place iAt = peek().at;
      if (peek().kind == Tok::End) fail(at, "MENUEX without END");
      ExItem item;
      if (isWord("MENUITEM")) {
        next();
        if (isWord("SEPARATOR")) {
          next();
          item.type = 0x800;  // MFT_SEPARATOR
        } else {
          item.text = text();
          std::vector<uint32_t> a = exArgs(3);
          item.id = a[0], item.type = a[1], item.state = a[2];
        }
      } else if (isWord("POPUP")) {
        next();
        item.popup = true;
        item.text = text();
        std::vector<uint32_t> a = exArgs(4);
        item.id = a[0], item.type = a[1], item.state = a[2], item.helpId = a[3];
        item.children = menuExItems(iAt, depth + 1);
        if (item.children.empty()) fail(iAt, "empty POPUP");
      } else {
        fail(iAt, "MENUITEM or POPUP expected, found " + describe(peek()));
      }
      items.push_back(std::move(item));
    }
    next();
    return items;
  }

  void writeExItems(Bytes& b, const std::vector<ExItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
      const ExItem& it = items[i];
      b.align4();
      b.u32(it.type);
      b.u32(it.state);
      b.u32(it.id);
      b.u16((it.popup ? 0x01 : 0) | (i + 1 == items.size() ? 0x80 : 0));
      b.text(it.text);
      b.align4();
      if (it.popup) {
        b.u32(it.helpId);
        writeExItems(b, it.children);
      }
    }
  }

  void menuEx(Resource r, const Place& at) {
    r.typeId = RT_MENU;
    r.flags = memoryOptions(0x1030);
    if (isWord("LANGUAGE")) next(), r.language = languageArgs();
    std::vector<ExItem> items = menuExItems(at, 0);
    if (items.empty()) fail(at, "empty MENUEX");
    Bytes b{r.data};
    b.u16(1);  // version
    b.u16(4);  // offset of the items after this word
    b.u32(0);  // help id
    writeExItems(b, items);
    add(std::move(r), at);
  }

  // ---- Accelerators
  void accelerators(Resource r, const Place& at) {
    r.typeId = RT_ACCELERATOR;
    r.flags = memoryOptions(0x30);
    if (isWord("LANGUAGE")) next(), r.language = languageArgs();
    expectBegin();
    struct Entry {
      uint32_t flags, key, id;
    };
    std::vector<Entry> entries;
    while (!isEnd()) {
      Place eAt = peek().at;
      if (peek().kind == Tok::End) fail(at, "ACCELERATORS without END");
      bool isString = peek().kind == Tok::String;
      std::string event;
      uint32_t key = 0;
      if (isString) {
        event = next().text;
        if (event.size() == 2 && event[0] == '^') {
          unsigned char c = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(event[1])));
          if (c < '@' || c > '_') fail(eAt, "bad control key \"" + event + "\"");
          key = c - '@';
        } else if (event.size() == 1) {
          key = static_cast<unsigned char>(event[0]);
        } else {
          fail(eAt, "accelerator key must be one character or ^X");
        }
      } else {
        key = word16("accelerator key");
      }
      comma();
      uint32_t id = word16("accelerator command id");
      uint32_t flags = 0;
      bool virt = false, ascii = false;
      while (optComma(), peek().kind == Tok::Ident && !isEnd()) {
        std::string w = upper(peek().text);
        if (w == "VIRTKEY") virt = true;
        else if (w == "ASCII") ascii = true;
        else if (w == "NOINVERT") flags |= 0x2;
        else if (w == "SHIFT") flags |= 0x4;
        else if (w == "CONTROL") flags |= 0x8;
        else if (w == "ALT") flags |= 0x10;
        else break;
        next();
      }
      if (virt && ascii) fail(eAt, "accelerator both VIRTKEY and ASCII");
      if (virt && isString && event[0] == '^') fail(eAt, "^X keys are ASCII, not VIRTKEY");
      if (!virt && (flags & 0xC)) fail(eAt, "SHIFT and CONTROL need VIRTKEY");
      if (virt) {
        flags |= 0x1;
        if (isString) key = static_cast<uint32_t>(std::toupper(static_cast<int>(key)));
      }
      entries.push_back({flags, key, id});
    }
    next();
    if (entries.empty()) fail(at, "empty ACCELERATORS");
    Bytes b{r.data};
    for (size_t i = 0; i < entries.size(); ++i) {
      b.u16(entries[i].flags | (i + 1 == entries.size() ? 0x80 : 0));
      b.u16(entries[i].key);
      b.u16(entries[i].id);
      b.u16(0);
    }
    add(std::move(r), at);
  }

  // ---- Files
  std::string fileName(const Place& at, std::string& content, uint16_t& flags) {
    flags = memoryOptions(flags);
    if (peek().kind != Tok::String) fail(peek().at, "file name in quotes expected, found " + describe(peek()));
    std::string name = next().text;
    std::string path = pp_.locate(name, std::string(at.file), true);
    if (path.empty() || !pp_.read(path, content)) fail(at, "cannot read " + name);
    return name;
  }

  static uint32_t le16(const std::string& s, size_t o) {
    return static_cast<uint8_t>(s[o]) | (static_cast<uint8_t>(s[o + 1]) << 8);
  }
  static uint32_t le32(const std::string& s, size_t o) { return le16(s, o) | (le16(s, o + 2) << 16); }

  // Checks a device-independent bitmap (header, colours, pixels) of the given size.
  static bool validDib(const std::string& d, size_t offset, size_t size, bool doubledHeight) {
    if (size < 40 || offset + size > d.size()) return false;
    uint32_t header = le32(d, offset);
    if (header != 40 && header != 108 && header != 124) return false;
    int32_t w = static_cast<int32_t>(le32(d, offset + 4)), h = static_cast<int32_t>(le32(d, offset + 8));
    uint32_t planes = le16(d, offset + 12), bpp = le16(d, offset + 14), compression = le32(d, offset + 16);
    uint32_t used = le32(d, offset + 32);
    if (w <= 0 || w > 4096 || h == 0 || h < -4096 || h > 8192 || planes != 1) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    if (compression != 0 && compression != 3) return false;
    uint64_t colours = bpp <= 8 ? (used ? used : (1u << bpp)) : (compression == 3 && header == 40 ? 3 : used);
    if (bpp <= 8 && colours > (1u << bpp)) return false;
    uint64_t rows = static_cast<uint64_t>(h < 0 ? -h : h);
    uint64_t rowBytes = ((static_cast<uint64_t>(w) * bpp + 31) / 32) * 4;
    uint64_t need = header + colours * 4 + rowBytes * rows;
    if (doubledHeight) {  // icons and cursors: colour rows over height / 2 plus the AND mask
      rows /= 2;
      need = header + colours * 4 + rowBytes * rows + ((static_cast<uint64_t>(w) + 31) / 32) * 4 * rows;
    }
    return need <= size;
  }

  void bitmap(Resource r, const Place& at) {
    r.typeId = RT_BITMAP;
    std::string d;
    r.flags = 0x30;
    std::string name = fileName(at, d, r.flags);
    if (d.size() < 14 + 40 || d[0] != 'B' || d[1] != 'M') fail(at, name + " is not a BMP file");
    uint32_t bits = le32(d, 10);
    if (!validDib(d, 14, d.size() - 14, false) || bits > d.size()) fail(at, name + " is a malformed BMP file");
    r.data.assign(d.begin() + 14, d.end());
    add(std::move(r), at);
  }

  void iconOrCursor(Resource r, bool cursor, const Place& at) {
    std::string d;
    size_t options = pos_;
    uint16_t imageFlags = memoryOptions(0x1010);  // the images are not PURE unless the options say so
    pos_ = options;
    r.flags = 0x1030;
    std::string name = fileName(at, d, r.flags);
    const char* kind = cursor ? "CUR" : "ICO";
    if (d.size() < 6 || le16(d, 0) != 0 || le16(d, 2) != (cursor ? 2u : 1u)) fail(at, name + " is not an " + kind + " file");
    uint32_t count = le16(d, 4);
    if (count == 0 || 6 + 16ull * count > d.size()) fail(at, name + " is a malformed " + kind + " file");
    r.typeId = cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON;
    Bytes g{r.data};
    g.u16(0);
    g.u16(cursor ? 2 : 1);
    g.u16(count);
    for (uint32_t i = 0; i < count; ++i) {
      size_t e = 6 + 16 * i;
      uint32_t w = static_cast<uint8_t>(d[e]), h = static_cast<uint8_t>(d[e + 1]), colours = static_cast<uint8_t>(d[e + 2]);
      uint32_t f1 = le16(d, e + 4), f2 = le16(d, e + 6), size = le32(d, e + 8), offset = le32(d, e + 12);
      if (size == 0 || offset > d.size() || size > d.size() - offset) fail(at, name + " is a malformed " + kind + " file");
      bool png = size >= 8 && d.compare(offset, 8, "\x89PNG\r\n\x1a\n") == 0;
      if (!png && !validDib(d, offset, size, true)) fail(at, name + " holds a malformed image");
      if (cursor && png) fail(at, name + " holds a PNG cursor image");
      Resource img;
      img.typeId = cursor ? RT_CURSOR : RT_ICON;
      img.nameId = ++images_;  // icons' and cursors' images are numbered in one series, as rc does
      img.language = r.language;
      img.flags = imageFlags;
      Bytes b{img.data};
      if (cursor) {
        b.u16(f1);  // hot spot
        b.u16(f2);
      }
      img.data.insert(img.data.end(), d.begin() + offset, d.begin() + offset + size);
      uint32_t planes = png ? 1 : le16(d, offset + 12), bpp = png ? 32 : le16(d, offset + 14);
      if (cursor) {
        g.u16(w ? w : 256);
        g.u16((h ? h : 256) * 2);
        g.u16(planes);
        g.u16(bpp);
        g.u32(size + 4);
      } else {
        g.u8(w);
        g.u8(h);
        g.u8(colours);
        g.u8(0);
        g.u16(f1 ? f1 : planes);
        g.u16(f2 ? f2 : bpp);
        g.u32(size);
      }
      g.u16(img.nameId);
      add(std::move(img), at);
    }
    add(std::move(r), at);
  }

  // Values and strings up to END: a value is two bytes, four with the L suffix (negative ones in two's
  // complement); a narrow string gives its bytes, a wide one its UTF-16 units, neither a terminating zero.
  void dataItems(Bytes& b, const Place& at) {
    while (!isEnd()) {
      if (peek().kind == Tok::End) fail(at, "resource data without END");
      if (peek().kind == Tok::String) {
        const Token& t = next();
        if (t.wide)
          for (char16_t u : *t.wideUnits) b.u16(u);
        else
          for (char c : t.text) b.u8(static_cast<unsigned char>(c));
      } else {
        Place vAt = peek().at;
        Value v = expr();
        uint32_t n = v.set & ~v.clear;
        if (v.isLong) {
          b.u32(n);
        } else {
          int32_t signedValue = static_cast<int32_t>(n);
          if (n > 0xFFFF && (signedValue >= 0 || signedValue < -32768)) fail(vAt, "data value out of range");
          b.u16(n & 0xFFFF);
        }
      }
      optComma();
    }
    next();
  }

  void userData(Resource r, const Place& at) {
    r.flags = memoryOptions(0x30);
    if (isBegin()) {
      next();
      Bytes b{r.data};
      dataItems(b, at);
    } else {
      std::string d;
      fileName(at, d, r.flags);
      r.data.assign(d.begin(), d.end());
    }
    add(std::move(r), at);
  }

  // ---- Version strings: into the library's version section.
  void versionInfo(const Place& at) {
    if (haveVersion_) fail(at, "duplicate VERSIONINFO");
    haveVersion_ = true;
    static const char* fixed[] = {"FILEVERSION", "PRODUCTVERSION", "FILEFLAGSMASK", "FILEFLAGS", "FILEOS", "FILETYPE", "FILESUBTYPE"};
    while (!isBegin()) {
      bool found = false;
      for (const char* f : fixed)
        if (isWord(f)) found = true;
      if (!found) expected("BEGIN");
      next();
      number();
      while (optComma()) number();
    }
    next();
    while (!isEnd()) {
      if (!isWord("BLOCK")) expected("BLOCK");
      next();
      std::string kind = string();
      expectBegin();
      if (kind == "StringFileInfo") {
        while (!isEnd()) {
          if (!isWord("BLOCK")) expected("BLOCK");
          next();
          std::string block = string();
          if (block.size() != 8 || !std::all_of(block.begin(), block.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            fail(peek().at, "version block must be eight hexadecimal digits");
          expectBegin();
          while (!isEnd()) {
            if (!isWord("VALUE")) expected("VALUE");
            next();
            std::string key = string();
            comma();
            std::string value = string();
            while (!value.empty() && value.back() == '\0') value.pop_back();
            if (key.find('\0') != std::string::npos || value.find('\0') != std::string::npos)
              fail(peek().at, "version string holds a zero byte");
            out_.version.push_back({block, key, value});
          }
          next();
        }
      } else if (kind == "VarFileInfo") {
        while (!isEnd()) {
          if (!isWord("VALUE")) expected("VALUE");
          next();
          string();
          while (optComma()) number();
        }
      } else {
        fail(peek().at, "unknown version block \"" + kind + "\"");
      }
      next();
    }
    next();
  }

  Preprocessor& pp_;
  Tokens& t_;
  Script& out_;
  std::string scriptPath_;
  size_t pos_ = 0;
  uint16_t language_ = 1033;
  bool haveVersion_ = false;
  uint32_t images_ = 0;
  std::map<uint16_t, std::map<uint32_t, std::pair<std::u16string, Place>>> strings_;
  std::map<uint16_t, std::map<uint32_t, uint16_t>> blockFlags_;
};

}  // namespace

std::vector<std::pair<std::string, uint32_t>> BuiltinConstants() {
  std::vector<std::pair<std::string, uint32_t>> c;
  for (auto& [name, value] : kBuiltins) c.emplace_back(name, value);
  return c;
}

bool Compile(const std::string& path, const Options& options, Script& out, std::string& error, std::vector<std::string>* deps) {
  out = Script();
  try {
    Preprocessor pp(options, deps);
    pp.run(path, Place{path, 0}, 0);
    std::vector<Token> raw;
    Tokens tokens;
    for (Line& l : pp.out) {  // a line at a time: macros are object-like and never span lines
      raw.clear();
      tokenizeLine(l.text, l.at, raw);
      pp.expand(raw, tokens);
      std::string().swap(l.text);
    }
    Parser parser(pp, tokens, out, path);
    parser.run();
    return true;
  } catch (const Failure& f) {
    error = f.what();
    out = Script();
    return false;
  }
}

namespace {

void literal(std::string& s, const uint8_t* p, size_t n) {
  s += '"';
  size_t column = 0;
  for (size_t i = 0; i < n; ++i) {
    uint8_t c = p[i];
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
      s += static_cast<char>(c);
      ++column;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      s += buf;
      column += 4;
    }
    if (column >= 100 && i + 1 < n) {
      s += "\"\n    \"";
      column = 0;
    }
  }
  s += '"';
}

std::string cstr(const std::string& t) {
  std::string s;
  literal(s, reinterpret_cast<const uint8_t*>(t.data()), t.size());
  return s;
}

}  // namespace

std::string WriteSource(const Script& script, const std::string& scriptName) {
  std::string s = "// Compiled from " + scriptName + " by the resource compiler. Do not edit.\n#include \"plnexport.h\"\n\nnamespace {\n\n";
  for (size_t i = 0; i < script.resources.size(); ++i) {
    const Resource& r = script.resources[i];
    s += "const unsigned char r" + std::to_string(i) + "[" + std::to_string(r.data.size() + 1) + "] =\n    ";
    literal(s, r.data.data(), r.data.size());
    s += ";\n";
  }
  s += "\n";
  if (!script.resources.empty()) {
    s += "const PlnResourceEntry kResources[] = {\n";
    for (size_t i = 0; i < script.resources.size(); ++i) {
      const Resource& r = script.resources[i];
      s += "    {" + std::to_string(r.typeId) + ", " + (r.typeName.empty() ? "nullptr" : cstr(r.typeName)) + ", " +
           std::to_string(r.nameId) + ", " + (r.name.empty() ? "nullptr" : cstr(r.name)) + ", " + std::to_string(r.language) +
           ", r" + std::to_string(i) + ", " + std::to_string(r.data.size()) + "},\n";
    }
    s += "};\nPLN_RESOURCES(kResources);\n\n";
  }
  if (!script.version.empty()) {
    s += "PLN_VERSIONINFO(\n";
    for (const VersionString& v : script.version)
      s += "    PLN_VERSION_STRING(" + cstr(v.block) + ", " + cstr(v.key) + ", " + cstr(v.value) + ")\n";
    s += ");\n";
  }
  s += "\n}  // namespace\n";
  return s;
}

}  // namespace pln::rc
