/*
 * Compiles report templates into a code buffer and runs that code on a stack machine that prints
 * to a DReport. Parsers append words, doubles and strings to the buffer; a run sets the read
 * position, and RunLoop hands each word to OpCode, which passes negative words on to Keyword.
 * Operands travel on a stack of tagged entries, where a data name is a pair of symbol and holder
 * that is read when popped. Compiling has to come before running, and the code must stay unchanged
 * while literals on the stack point into it. Run limits are checked at jumps, and a DXMacroKernel
 * exception ends the run with a message box.
 */
#include "DKERNEL.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AppConfig.h"
#include "DMacroParser.h"
#include "DRec.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "Log.h"
#include "ReportCache.h"
#include "Values.h"
#include "Vector.h"
#include "win32.h"
#include "win32/files.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes its allocator holds for the program.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Shared by the kernels of the whole process; while it is null, TestAbort asks nobody.
DMacroKernel::AbortKeyHook abortHook = nullptr;
// Empty means not set: GetRunFolder then falls back to the configured path and after that to the
// working directory.
std::string runFolder;

// The bytes the allocator has handed out and not taken back (in its arenas and in mapped blocks).
size_t AllocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
  // Under AddressSanitizer the allocator is the sanitizer's, whose blocks the C library's counts never see.
  return __sanitizer_get_current_allocated_bytes();
#else
  // Large blocks are mapped separately and appear only in hblkhd, so the arena count alone would
  // miss them.
  const struct mallinfo2 m = ::mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

// Starts from the defaults that Limits is built with and replaces those for which VOSK.INI holds a
// usable value.
DMacroKernel::Limits ConfiguredLimits() {
  DMacroKernel::Limits l;
  const auto setting = [](const char* key, long long fallback) {
    char text[32] = "";
    GetPrivateProfileStringA("Report", key, "", text, sizeof text, "VOSK.INI");
    long long value = 0;
    const char* end = text + std::strlen(text);
    const auto [p, error] = std::from_chars(text, end, value);
    // The number has to fill the whole text and be positive: "500" is taken, while "500x", "0",
    // "-5", an empty entry or a value too large for long long keeps the fallback.
    return text[0] && error == std::errc() && p == end && value > 0 ? value : fallback;
  };
  l.pages = setting("MaxPages", l.pages);
  l.jumps = setting("MaxLoopSteps", l.jumps);
  // Capping at 2^30 before the shift keeps the result at 2^40 bytes at most, so it cannot
  // overflow. The fallback takes the same way through KB, so a default that is not a whole number
  // of KB is rounded down.
  l.textBytes = static_cast<size_t>(std::min<long long>(setting("MaxTextKB", l.textBytes >> 10), 1LL << 30)) << 10;
  l.runBytes = static_cast<size_t>(std::min<long long>(setting("MaxRunMB", l.runBytes >> 20), 1LL << 30)) << 20;
  // The cap of 4095 MB stays under 2^32 bytes (4095 << 20 is 4293918720), since template lengths
  // are handed to the parser as unsigned.
  l.templateBytes =
      static_cast<size_t>(std::min<long long>(setting("MaxTemplateMB", l.templateBytes >> 20), 4095)) << 20;
  return l;
}

// The settings are read once, at the first call; SetLimits later overwrites this same object for
// the whole process.
DMacroKernel::Limits& TheLimits() {
  static DMacroKernel::Limits limits = ConfiguredLimits();
  return limits;
}

// Fills the first "%s" with text and the first "%d" with number.
std::string KernelMessage(const char* format, const char* text, int number) {
  if (!format) return "Kernel exception";
  std::string out;
  // Later "%s" and "%d" marks are dropped, not filled again: "a %s b %s" with "x" gives "a x b ".
  // The inserted text is not scanned, so a percent sign inside it stays as it is.
  bool usedS = false, usedD = false;
  for (const char* p = format; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      if (!usedS && text) out += text;
      usedS = true;
      ++p;
    } else if (p[0] == '%' && p[1] == 'd') {
      if (!usedD) out += std::to_string(number);
      usedD = true;
      ++p;
    } else if (p[0] == '%' && p[1] == '%') {
      out += '%';
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

// Collapses "." and ".." of a slash path; false when ".." would climb above the root.
bool Normalise(const std::string& path, std::string& out) {
  std::vector<std::string> parts;
  size_t i = 0;
  // The bound includes size() so that an empty path or a trailing slash still ends the loop
  // through an empty part, which is skipped. "/a/./b/../c/" gives the parts a and c, so "/a/c".
  while (i <= path.size()) {
    size_t slash = path.find('/', i);
    std::string part = path.substr(i, slash == std::string::npos ? std::string::npos : slash - i);
    if (part == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string::npos) break;
    i = slash + 1;
  }
  out.clear();
  for (const std::string& p : parts) out += "/" + p;
  if (out.empty()) out = "/";
  return true;
}

// realpath fails for a path that does not exist; the path then comes back as given, with its links
// unresolved.
std::string RealOrSelf(const std::string& path) {
  char buf[PATH_MAX];
  return ::realpath(path.c_str(), buf) ? std::string(buf) : path;
}

}  // namespace

bool DMacroKernel::showBitmapHO = false;

// ---- DStack

DStack::DStack(unsigned capacity) : buffer(new char[capacity]), capacity(capacity) {}
DStack::~DStack() { delete[] buffer; }

void DStack::Overflow() { throw std::length_error("stack overflow"); }

void DStack::Push(void* p) {
  Room(sizeof p);
  // Entries of 4 and 8 bytes are mixed, so top need not be aligned for a pointer or double; memcpy
  // works at any offset.
  std::memcpy(buffer + top, &p, sizeof p);
  top += static_cast<int>(sizeof p);
}

void DStack::Push(double d) {
  Room(8);
  std::memcpy(buffer + top, &d, 8);
  top += 8;
}

void DStack::Push(int i) {
  Room(4);
  std::memcpy(buffer + top, &i, 4);
  top += 4;
}

// With fewer than 4 bytes left the stack is emptied and 0 returned, so a caller cannot tell
// underflow from a stored 0. The other two pops do the same for their sizes.
int DStack::PopInt() {
  if (top < 4) {
    top = 0;
    return 0;
  }
  top -= 4;
  int i;
  std::memcpy(&i, buffer + top, 4);
  return i;
}

double DStack::PopDouble() {
  if (top < 8) {
    top = 0;
    return 0;
  }
  top -= 8;
  double d;
  std::memcpy(&d, buffer + top, 8);
  return d;
}

void* DStack::PopPtr() {
  if (top < static_cast<int>(sizeof(void*))) {
    top = 0;
    return nullptr;
  }
  top -= static_cast<int>(sizeof(void*));
  void* p;
  std::memcpy(&p, buffer + top, sizeof p);
  return p;
}

// ---- DMacroStack

DMacroStack::DMacroStack(unsigned capacity, DDataManager* owner) : DStack(capacity), owner(owner), scratch(1, 1) {}

// Frees the text copies still on the stack; the base destructor releases just the buffer that
// holds their pointers.
DMacroStack::~DMacroStack() { Clear(); }

// Uses the kernel's own exception type, so that Run's handler shows this message and not the one
// for unexpected exceptions.
void DMacroStack::Overflow() { throw DMacroKernel::DXMacroKernel("Stack Overflow"); }

// The tag lies above its value, so it is read first and tells how many bytes follow. An empty
// stack reads as an empty value, which lets missing operands count as 0 or "".
int DMacroStack::PopTag() {
  if (top < 4) return kTagEmpty;
  return DStack::PopInt();
}

int DMacroStack::PeekTag() const {
  if (top < 4) return kTagEmpty;
  int tag;
  std::memcpy(&tag, buffer + top - 4, 4);
  return tag;
}

// Room is asked for the whole entry, 8 bytes of value and 4 of tag, before anything is written. An
// overflow between the two pushes would leave a value without its tag.
void DMacroStack::PushNumber(double value) {
  Room(12);
  DStack::Push(value);
  DStack::Push(static_cast<int>(kTagNumber));
}

void DMacroStack::PushInteger(int value) {
  Room(8);
  DStack::Push(value);
  DStack::Push(static_cast<int>(kTagInteger));
}

void DMacroStack::PushEmpty() { DStack::Push(static_cast<int>(kTagEmpty)); }

// The symbol goes in before the holder, so readers must pop the holder first and then the symbol.
void DMacroStack::PushReference(DSym* sym, DDataManager* holder) {
  Room(2 * sizeof(void*) + 4);
  DStack::Push(static_cast<void*>(sym));
  DStack::Push(static_cast<void*>(holder));
  DStack::Push(static_cast<int>(kTagReference));
}

// The stack owns the copy, and whichever of Drop, Pop or PopDouble removes the entry frees it.
// Room comes before malloc so that an overflow is thrown while there is no copy to leak.
void DMacroStack::PushText(const char* text, size_t length) {
  Room(sizeof(void*) + 4);
  if (length > TheLimits().textBytes)
    throw DMacroKernel::DXMacroKernel("Report stopped: a text of more than %d KB",
                                      nullptr, static_cast<int>(TheLimits().textBytes >> 10));
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (!copy) throw DMacroKernel::DXMacroKernel("Out of memory");
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  DStack::Push(static_cast<void*>(copy));
  DStack::Push(static_cast<int>(kTagText));
}

// Stores the pointer without copying, so the text must outlive the entry. OpCode passes addresses
// inside the code buffer; the entry is never freed from here.
void DMacroStack::PushLiteral(const char* text) {
  Room(sizeof(void*) + 4);
  DStack::Push(const_cast<void*>(static_cast<const void*>(text)));
  DStack::Push(static_cast<int>(kTagLiteral));
}

// The object stays the caller's: removing the entry does not delete it.
void DMacroStack::PushObject(DDataObject* object) {
  Room(sizeof(void*) + 4);
  DStack::Push(static_cast<void*>(object));
  DStack::Push(static_cast<int>(kTagObject));
}

// Each case must take off exactly what the matching Push put below the tag; otherwise the next tag
// would be read from the middle of a value.
void DMacroStack::Drop() {
  switch (PopTag()) {
    case kTagReference:
      PopPtr();
      PopPtr();
      break;
    case kTagNumber:
      DStack::PopDouble();
      break;
    case kTagInteger:
      DStack::PopInt();
      break;
    case kTagText:
      std::free(PopPtr());
      break;
    case kTagObject:
    case kTagLiteral:
      PopPtr();
      break;
    default:
      break;
  }
}

// Entries are dropped one by one, since setting top to 0 directly would leak the copies held by
// text entries.
void DMacroStack::Clear() {
  while (top > 0) Drop();
  top = 0;
}

// The top entry is consumed in either case. On false the caller has no reference left to drop,
// only what lay beneath it.
bool DMacroStack::PopReference(DSym*& sym, DDataManager*& holder) {
  if (PeekTag() != kTagReference) {
    Drop();
    return false;
  }
  PopTag();
  holder = static_cast<DDataManager*>(PopPtr());
  sym = static_cast<DSym*>(PopPtr());
  return sym && holder;
}

// Reads the number at the start of a text and ignores the rest: " -12.5 kg" gives -12.5, ".5"
// gives 0.5, and "abc" or a lone "." gives 0. The sign is taken off by hand because from_chars
// does not accept a leading plus.
double DMacroStack::LeadingNumber(const char* text) {
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  const char* start = p;
  while (*p >= '0' && *p <= '9') ++p;
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') ++p;
  }
  if (p == start || (p == start + 1 && *start == '.')) return 0;
  if (*p == 'e' || *p == 'E') {
    const char* e = p + 1;
    if (*e == '+' || *e == '-') ++e;
    // The exponent counts only when a digit follows: "2e3" is 2000, but "5em" stays 5.
    if (*e >= '0' && *e <= '9') {
      while (*e >= '0' && *e <= '9') ++e;
      p = e;
    }
  }
  double value = 0;
  // from_chars leaves value untouched when the number is out of range, so "1e999" yields 0.
  std::from_chars(start, p, value);
  return negative ? -value : value;
}

void DMacroStack::NumberText(double value, std::string& out) {
  // The longest finite double has 309 digits before the point; with sign, point and two decimals
  // that is 313 characters, which fits.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
  out.assign(buf, r.ec == std::errc() ? static_cast<size_t>(r.ptr - buf) : 0);
}

// Turns whatever is on top into a number and consumes it. A reference is read from its holder only
// now, so it gives the value at this moment; a failed request, an empty entry or a null object
// gives 0.
double DMacroStack::PopDouble() {
  switch (PopTag()) {
    case kTagReference: {
      DDataManager* holder = static_cast<DDataManager*>(PopPtr());
      DSym* sym = static_cast<DSym*>(PopPtr());
      DDouble d(0.0);
      if (!holder || !sym || !holder->Request(sym, d)) return 0;
      return static_cast<double>(d);
    }
    case kTagNumber:
      return DStack::PopDouble();
    case kTagInteger:
      return DStack::PopInt();
    case kTagText: {
      char* text = static_cast<char*>(PopPtr());
      double v = LeadingNumber(text);
      std::free(text);
      return v;
    }
    case kTagLiteral:
      return LeadingNumber(static_cast<const char*>(PopPtr()));
    case kTagObject: {
      auto* object = static_cast<DDataObject*>(PopPtr());
      double v = 0;
      if (object) object->Get(v);
      return v;
    }
    default:
      return 0;
  }
}

// When a request fails, an object is null or the tag is unknown, text keeps its old content.
// Callers that need an empty result must clear it first, as Text does.
void DMacroStack::Pop(std::string& text) {
  switch (PopTag()) {
    case kTagReference: {
      DDataManager* holder = static_cast<DDataManager*>(PopPtr());
      DSym* sym = static_cast<DSym*>(PopPtr());
      // The scratch buffer is shared by successive pops, so bytes of the previous value have to go
      // before the holder writes the new one.
      scratch.Clear();
      if (holder && sym && holder->Request(sym, scratch)) {
        scratch.Finish();
        const char* head = reinterpret_cast<const char*>(scratch.DBuffer::GetHead());
        const unsigned used = scratch.DBuffer::GetBytesUsed();
        if (head) {
          // The text ends at the first zero byte, or at the used size if the holder wrote none, so
          // no terminator is relied on.
          const void* zero = std::memchr(head, 0, used);
          text.assign(head, zero ? static_cast<const char*>(zero) - head : used);
        } else {
          text.clear();
        }
      }
      return;
    }
    case kTagEmpty:
      text.clear();
      return;
    case kTagNumber:
      // Numbers come out with two decimals and integers with none: 3 pushed by PushNumber reads
      // "3.00", pushed by PushInteger "3".
      NumberText(DStack::PopDouble(), text);
      return;
    case kTagInteger: {
      char buf[16];
      auto r = std::to_chars(buf, buf + sizeof buf, DStack::PopInt());
      text.assign(buf, static_cast<size_t>(r.ptr - buf));
      return;
    }
    case kTagText: {
      char* p = static_cast<char*>(PopPtr());
      text.assign(p ? p : "");
      std::free(p);
      return;
    }
    case kTagLiteral: {
      const char* p = static_cast<const char*>(PopPtr());
      text.assign(p ? p : "");
      return;
    }
    case kTagObject: {
      auto* object = static_cast<DDataObject*>(PopPtr());
      if (object) object->Get(text);
      return;
    }
    default:
      return;
  }
}

// ---- DXMacroKernel

DMacroKernel::DXMacroKernel::DXMacroKernel(const char* format, const char* text, int number)
    : TXBase(KernelMessage(format, text, number)) {}
DMacroKernel::DXMacroKernel::~DXMacroKernel() = default;
DMacroKernel::DXMacroKernel* DMacroKernel::DXMacroKernel::Clone() const { return new DXMacroKernel(*this); }
void DMacroKernel::DXMacroKernel::Throw() { throw *this; }

// ---- hooks and the run folder

void DMacroKernel::SetAbortKeyHook(AbortKeyHook hook) { abortHook = hook; }

const DMacroKernel::Limits& DMacroKernel::GetLimits() { return TheLimits(); }
void DMacroKernel::SetLimits(const Limits& limits) { TheLimits() = limits; }

// Exactly the limit still passes. The parser's exception type is thrown, which the compile methods
// report as a parser error.
void DMacroKernel::CheckTemplateSize(size_t bytes) {
  const size_t most = TheLimits().templateBytes;
  if (bytes > most)
    throw DParser::DXParser("Report template of %s bytes; at most %s are read", std::to_string(bytes).c_str(),
                            std::to_string(most).c_str());
}

void DMacroKernel::SetRunFolder(const std::string& folder) { runFolder = folder; }

// Worked out anew at each call, so a changed working directory shows when nothing else is set. The
// result is empty if all three sources fail.
std::string DMacroKernel::GetRunFolder() {
  std::string folder = runFolder;
  if (folder.empty()) {
    if (CAppConfig* config = CAppConfig::GetInstance()) {
      const char* p = config->GetAppPath(CAppConfig::RUNPATH);
      if (p) folder = p;
    }
  }
  if (folder.empty()) {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd)) folder = cwd;
  }
  return folder;
}

// Gives the host path of a name inside the run folder, or an empty string when it lies elsewhere.
// With the run folder /data/run, "sub\..\a.txt" becomes /data/run/a.txt, while "../x" is refused.
// An absolute name is accepted only if it already lies inside.
std::string DMacroKernel::RunFolderPath(const std::string& name) {
  if (name.empty()) return {};
  std::string base;
  // The base has its links resolved because it is compared further down with a path that realpath
  // has resolved too.
  if (!Normalise(RealOrSelf(pln::HostPath(GetRunFolder().c_str())), base)) return {};
  std::string given = name;
  for (char& c : given)
    if (c == '\\') c = '/';
  // A drive-letter form is not a path of this system's folders.
  if (given.size() >= 2 && given[1] == ':') return {};
  std::string joined = given[0] == '/' ? given : base + "/" + given;
  std::string path;
  if (!Normalise(joined, path)) return {};
  auto inside = [&base](const std::string& p) {
    // The character after the base must be a slash, or /data/run2/x would count as inside
    // /data/run. The root is the exception, since its own text already ends in the slash.
    return p == base || (p.size() > base.size() && p.compare(0, base.size(), base) == 0 &&
                         (base == "/" || p[base.size()] == '/'));
  };
  if (!inside(path)) return {};
  // Through links too: the file (or, when it does not exist, its folder) must resolve inside.
  std::string real = RealOrSelf(path);
  if (real != path) {
    std::string n;
    if (!Normalise(real, n) || !inside(n)) return {};
  }
  // Names are found case-insensitively in their folder.
  return pln::HostPath(path.c_str());
}

// ---- DMacroKernel

DMacroKernel::DMacroKernel(DDataManager* dataManager)
    : DDataManager(LoadCommandSet("REPORT.TYP")), stack(kStackBytes, this), dataManager(dataManager) {
  for (int i = 0; i < kRows; ++i) rows[i] = i;
  std::memset(pageStart, 0, sizeof pageStart);
  if (dataManager) RegisterDataManager(dataManager);
}

// The kernel owns the parser, the variables and the code, but not the data manager, which is just
// unregistered again.
DMacroKernel::~DMacroKernel() {
  stack.Clear();
  delete keptParser;
  delete variables;
  delete code;
  if (dataManager) UnRegisterDataManager(dataManager);
}

// Replaces everything a previous compile left. The variables and the code must exist before a
// parser is built or started, since it is given both. ContinueCompile does not call this, which is
// how it adds to the program at hand.
void DMacroKernel::NewProgram() {
  encrypted = false;
  delete variables;
  variables = nullptr;
  delete keptParser;
  keptParser = nullptr;
  variables = new DRec(LoadDynamicSymTable(), this, 0);
  delete code;
  code = new DBuffer(1024, 1024);
}

void DMacroKernel::ShowParserError(const char* text) {
  // The program is empty: a following run draws nothing and reports that it did not reach an end word.
  delete code;
  code = new DBuffer(1024, 1024);
  MessageBoxA(GetActiveWindow(), text, "Parser Exception", MB_OK);
}

int DMacroKernel::CompileText(const char* text, unsigned length, const char* sourceName) {
  DEmbeddedMacroParser parser(text, length, variables, this);
  (void)sourceName;
  int result = parser.Compile(code);
  encrypted = parser.IsEncrypted();
  std::string next = parser.FileContinue();
  // Continuation files: each one's code follows the previous one's, as one program.
  int chain = 0;
  while (result && !next.empty()) {
    // Ends a chain of files that name each other in a circle. The parts compiled so far are kept,
    // and the result of the last one stands.
    if (++chain > 64) {
      CLog::PrintHeader(__FILE__, __LINE__);
      CLog::Printf("Report continuation %s: too many continuations\n", next.c_str());
      break;
    }
    CReportCache* cache = CReportCache::GetInstance();
    const char* more = cache ? cache->GetReport(next) : nullptr;
    if (!more) {
      CLog::PrintHeader(__FILE__, __LINE__);
      CLog::Printf("Report continuation %s not found\n", next.c_str());
      break;
    }
    // Takes one code word off the end, so that the next part's first word lands in its place and
    // the run goes straight on into it.
    code->UnPutBytes(4);
    // The same variables record is passed on, so the parts of a chain share their variables. The
    // added 1 counts the terminating zero of the text.
    DEmbeddedMacroParser further(more, static_cast<unsigned>(cache->GetReportSize(next) + 1), variables, this);
    result = further.Compile(code);
    next = further.FileContinue();
  }
  return result;
}

// A null or empty name compiles an empty text. A template that is not found is only logged and
// gives 0, whereas parser exceptions also bring up a message box and leave an empty program.
int DMacroKernel::Compile(const char* name) {
  NewProgram();
  profile = name ? name : "";
  try {
    if (profile.empty()) return CompileText("", 0, "");
    CReportCache* cache = CReportCache::GetInstance();
    const char* text = cache ? cache->GetReport(profile) : nullptr;
    if (!text) {
      CLog::PrintHeader(__FILE__, __LINE__);
      CLog::Printf("Report template %s not found\n", profile.c_str());
      return 0;
    }
    return CompileText(text, static_cast<unsigned>(cache->GetReportSize(profile) + 1), profile.c_str());
  } catch (DParser::DXParser& e) {
    ShowParserError(e.what());
  } catch (...) {
    ShowParserError("Unexpected exception in Parser");
  }
  return 0;
}

// Compiles text straight from memory; a continuation file named in it is not followed here.
int DMacroKernel::Compile(const char* text, unsigned length) {
  NewProgram();
  profile.clear();
  try {
    DEmbeddedMacroParser parser(text ? text : "", text ? length : 0, variables, this);
    int result = parser.Compile(code);
    encrypted = parser.IsEncrypted();
    return result;
  } catch (DParser::DXParser& e) {
    ShowParserError(e.what());
  } catch (...) {
    ShowParserError("Unexpected exception in Parser");
  }
  return 0;
}

// The first call creates the parser and later calls give the same one more text, so its state
// carries over from piece to piece. NewProgram discards it, after which the next call starts
// afresh.
int DMacroKernel::ContinueCompile(const char* text, unsigned length, const char* name) {
  if (!variables) variables = new DRec(LoadDynamicSymTable(), this, 0);
  if (!code) code = new DBuffer(1024, 1024);
  profile = name ? name : "";
  try {
    int result;
    if (!keptParser) {
      keptParser = new DEmbeddedMacroParser(text ? text : "", text ? length : 0, variables, this);
      result = keptParser->Compile(code);
    } else {
      result = keptParser->Compile(code, text ? text : "", text ? length : 0);
    }
    encrypted = keptParser->IsEncrypted();
    return result;
  } catch (DParser::DXParser& e) {
    ShowParserError(e.what());
  } catch (...) {
    ShowParserError("Unexpected exception in Parser");
  }
  return 0;
}

// Appends a file's code to the current program. Errors are thrown to the caller and not shown
// here; a null or empty name does nothing.
void DMacroKernel::Include(const char* fileName) {
  if (!fileName || !*fileName) return;
  if (!code) code = new DBuffer(1024, 1024);
  if (!variables) variables = new DRec(LoadDynamicSymTable(), this, 0);
  DEmbeddedMacroParser parser(fileName, variables, this);
  if (!parser.Compile(code)) throw DXMacroKernel("Syntax Error %s", parser.PositionMessage().c_str());
}

// The size of the code so far is also the offset of whatever is compiled next, so a value taken
// before adding code can serve as the start for Run(long).
long DMacroKernel::GetCompilingPos() { return code ? static_cast<long>(code->GetBytesUsed()) : 0; }
void DMacroKernel::SetDC(HDC d) { dc = d; }
void DMacroKernel::SetPrintingFlag(int on) { printing = on; }
int DMacroKernel::IsEncrypted() { return encrypted ? 1 : 0; }

void DMacroKernel::ResetRun() {
  for (int i = 0; i < kRows; ++i) rows[i] = i < 300 ? i : 0;
  rowsPerPage = 20;
  columnPages = 1;
  std::memset(pageStart, 0, sizeof pageStart);
  stack.Clear();
  returnCount = 0;
  // A tag left by an earlier run would reach the first item of this one.
  ClearTag();
  // Entries in resolved carry the stamp of the run that made them, so raising it outdates them all
  // without clearing the table. This matters because symbols and holders may differ between runs.
  ++runStamp;
  jumpsTaken = 0;
  // TestAbort measures growth from here. The count covers the whole process, so memory taken by
  // other threads during the run is included.
  memoryAtStart = AllocatedBytes();
}

int DMacroKernel::RunLoop() {
  // A run that reads no word at all has not reached an end word.
  currentOp = 1;
  // The loop ends when fewer than 4 bytes remain, at a 0 word, or when OpCode returns 0. The
  // result is 1 only if currentOp is 0 at the end, so running out of code does not count as a
  // finished program.
  for (;;) {
    if (code->GetBytesLeft() < 4) break;
    currentOp = ReadWord();
    if (currentOp == 0) break;
    if (!OpCode(currentOp)) break;
  }
  return currentOp == 0 ? 1 : 0;
}

// The report is borrowed for the length of the run, and the member is null again afterwards. The
// result is taken from currentOp because RunLoop's return value is lost when an opcode throws; Eol
// is skipped in that case too.
int DMacroKernel::Run(DReport& target) {
  if (variables) variables->Clear();
  report = &target;
  ResetRun();
  startAge = 0;
  firstYear = 1;
  keepGroups = 0;
  if (!code) {
    report = nullptr;
    return 0;
  }
  code->SetReadPos(0);
  try {
    RunLoop();
    report->Eol();
  } catch (DXMacroKernel& e) {
    MessageBoxA(GetActiveWindow(), e.what(), "Kernel Exception", MB_OK);
  } catch (...) {
    MessageBoxA(GetActiveWindow(), "Unexpected exception in DMacroKernel", "Kernel Exception", MB_OK);
  }
  stack.Clear();
  report = nullptr;
  return currentOp == 0 ? 1 : 0;
}

// Runs from a byte offset with a report of its own, which lives only in this call, so the member
// must be reset before returning. Unlike the other Run, this one leaves startAge, firstYear and
// keepGroups as they were.
int DMacroKernel::Run(long start) {
  if (variables) variables->Clear();
  DReport plain(dataManager);
  report = &plain;
  ResetRun();
  int result = 0;
  // A start beyond the end of the code is an empty run.
  if (!code || start < 0 || static_cast<unsigned long>(start) >= code->GetBytesUsed()) {
    report = nullptr;
    return 0;
  }
  code->SetReadPos(static_cast<unsigned>(start));
  try {
    RunLoop();
    report->Eol();
  } catch (DXMacroKernel& e) {
    MessageBoxA(GetActiveWindow(), e.what(), "Kernel Exception", MB_OK);
  } catch (...) {
    MessageBoxA(GetActiveWindow(), "Unexpected exception in DMacroKernel", "Kernel Exception", MB_OK);
  }
  result = currentOp == 0 ? 1 : 0;
  stack.Clear();
  report = nullptr;
  return result;
}

// Words are stored low byte first and put together byte by byte, so neither alignment nor the
// machine's byte order matters: 01 02 00 00 reads as 513. A cut-off word moves to the end of the
// code and gives 0.
int32_t DMacroKernel::ReadWord() {
  if (code->GetBytesLeft() < 4) {
    code->SetReadPos(code->GetBytesUsed());
    return 0;
  }
  const BYTE* p = code->GetReadPtr();
  const uint32_t w = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                     static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
  code->SetReadPos(code->GetReadPos() + 4);
  return static_cast<int32_t>(w);
}

double DMacroKernel::ReadDouble() {
  if (code->GetBytesLeft() < 8) {
    code->SetReadPos(code->GetBytesUsed());
    return 0;
  }
  const BYTE* p = code->GetReadPtr();
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(p[i]) << (8 * i);
  code->SetReadPos(code->GetReadPos() + 8);
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

// A target outside the code is ignored and the run goes on with the next word. The position just
// past the last byte is allowed and lets RunLoop end.
void DMacroKernel::Jump(int32_t target) {
  if (target >= 0 && static_cast<uint32_t>(target) <= code->GetBytesUsed())
    code->SetReadPos(static_cast<unsigned>(target));
}

// Called after jumps, calls, returns and conditions, so a loop in the code has to pass through
// here. The bounds are inclusive: with a limit of 1000 jumps, the 1001st stops the run.
void DMacroKernel::TestAbort() {
  const Limits& l = TheLimits();
  if (++jumpsTaken > l.jumps) StopRun("more loop steps than", l.jumps);
  if (report && report->NumPages() > l.pages) StopRun("more pages than", l.pages);
  // The allocator's count costs a walk of its free lists: asked every 4,096 jumps.
  if ((jumpsTaken & 4095) == 0) {
    const size_t now = AllocatedBytes();
    // Memory may have shrunk since the start; without the first test the unsigned difference would
    // wrap to a huge number and stop the run.
    if (now > memoryAtStart && now - memoryAtStart > l.runBytes)
      StopRun("more memory (MB) than", static_cast<long long>(l.runBytes >> 20));
  }
  if (abortHook && abortHook()) throw DXMacroKernel("Abort Key Pressed");
}

void DMacroKernel::StopRun(const char* what, long long bound) {
  // The text is built here because the exception takes its number as an int, while the bound is a
  // long long.
  const std::string text = std::string("Report stopped: ") + what + " " + std::to_string(bound) +
                           ", at code position " + std::to_string(code ? code->GetReadPos() : 0);
  throw DXMacroKernel("%s", text.c_str());
}

// Finds a name's symbol and holder, remembering hits for the current run. The slot is the name
// divided by 4, so names have to be multiples of 4 to keep slots of their own: 40 uses slot 10.
// Misses are not stored and are looked up again.
DSym* DMacroKernel::Resolve(unsigned name, DDataManager*& holder) {
  const size_t slot = name >> 2;
  if (slot < resolved.size() && resolved[slot].run == runStamp && resolved[slot].sym) {
    holder = resolved[slot].holder;
    return resolved[slot].sym;
  }
  DSym* sym = DeepLookup(name, holder);
  if (!sym) return nullptr;
  // Growing by half the size plus 64 keeps resizes rare: an empty table asked for slot 10 gets 74
  // entries. New ones hold a null symbol, which the test above treats as a miss.
  if (slot >= resolved.size()) resolved.resize(slot + 64 + resolved.size() / 2, Resolved{0, nullptr, nullptr});
  resolved[slot] = Resolved{runStamp, sym, holder};
  return sym;
}

// Remembers which symbol the next printed text came from. A symbol with id 0 leaves the earlier
// tag standing.
void DMacroKernel::SetTag(DSym* sym, DDataManager* holder) {
  if (sym && sym->GetId() != 0) {
    lastId = sym->GetId();
    lastIndex = holder ? holder->GetIndex() : 0;
  }
}

// The parameter count follows the keyword's word in the code, so this must be the first thing read
// from there.
void DMacroKernel::CheckParams(int opcode, int expected) {
  const int count = ReadWord();
  if (count != expected) {
    std::string op = std::to_string(opcode);
    throw DXMacroKernel("Function with opCode %s \nhas to have %d parameter(s)", op.c_str(), expected);
  }
}

// Clears first because Pop leaves its target alone in some cases, and an old text would show up as
// the value. The pointer returned is valid until s changes.
const char* DMacroKernel::Text(std::string& s) {
  s.clear();
  stack.Pop(s);
  return s.c_str();
}

// For a reference the holder writes the value into the buffer itself, in its own form; other
// entries are converted to text first.
int DMacroKernel::PopClip(DDataObject& buffer) {
  if (stack.PeekTag() == kTagReference) {
    DSym* sym = nullptr;
    DDataManager* holder = nullptr;
    if (stack.PopReference(sym, holder)) return holder->Request(sym, buffer) ? 1 : 0;
    return 0;
  }
  Text(textC);
  return buffer.Put(textC) ? 1 : 0;
}

// Carries out one opcode, reading its operands from the code and its values from the stack. It
// returns 1 to go on and 0 to end the run; errors are thrown.
int DMacroKernel::OpCode(int op) {
  switch (op) {
    case kOpEnd:
      report->Go(0, 0);
      throw DXMacroKernel("Attempt to execute 0");
    case kOpStop:
      return 0;
    case kOpEndOfLine:
      report->NewLine();
      return 1;
    case kOpPrint: {
      Text(textA);
      // An empty text is not printed and leaves the tag in place for the next print.
      if (!textA.empty()) {
        report->Text(textA.c_str(), lastId, lastIndex);
        ClearTag();
      }
      return 1;
    }
    case kOpNumber:
      stack.PushNumber(ReadDouble());
      return 1;
    case kOpInteger:
      stack.PushInteger(ReadWord());
      return 1;
    case kOpObject:
      // A 32-bit word cannot carry an object reference in this build: the value is empty.
      ReadWord();
      stack.PushEmpty();
      return 1;
    case kOpName: {
      const unsigned name = static_cast<unsigned>(ReadWord());
      DDataManager* holder = nullptr;
      DSym* sym = Resolve(name, holder);
      if (!sym) {
        stack.PushEmpty();
        throw DXMacroKernel("Undefined Identifier: %s", ::UnHash(name));
      }
      stack.PushReference(sym, holder);
      SetTag(sym, holder);
      return 1;
    }
    case kOpString: {
      const int32_t n = ReadWord();
      if (n == 0) {
        stack.PushEmpty();
        return 1;
      }
      const BYTE* p = code->GetReadPtr();
      // The length includes the terminating zero, so "abc" is stored with 4. A length that does
      // not fit or a missing terminator moves to the end of the code, since the string's bytes
      // would otherwise run as opcodes. The last byte is looked at only after the length has
      // passed.
      if (n < 0 || static_cast<uint32_t>(n) > code->GetBytesLeft() || p[n - 1] != 0) {
        code->SetReadPos(code->GetBytesUsed());
        stack.PushEmpty();
        return 1;
      }
      stack.PushLiteral(reinterpret_cast<const char*>(p));
      code->SetReadPos(code->GetReadPos() + static_cast<unsigned>(n));
      return 1;
    }
    case kOpForeign:
      ReadWord();
      ReadWord();
      CLog::PrintHeader(__FILE__, __LINE__);
      CLog::Printf("DKERNEL: ignored opFunction\n");
      return 1;
    case kOpNegate:
      stack.PushNumber(-stack.PopDouble());
      return 1;
    case kOpMultiply:
    case kOpDivide:
    case kOpAdd:
    case kOpSubtract:
    case kOpPower: {
      // The right operand was pushed last and is popped first: for 10 - 4, b is 4 and a is 10.
      const double b = stack.PopDouble();
      const double a = stack.PopDouble();
      double r = 0;
      switch (op) {
        case kOpMultiply: r = a * b; break;
        // Division by zero gives the largest double, whatever the sign of a, and the run goes on.
        case kOpDivide: r = b == 0 ? std::numeric_limits<double>::max() : a / b; break;
        case kOpAdd: r = a + b; break;
        case kOpSubtract: r = a - b; break;
        default: r = std::pow(a, b); break;
      }
      stack.PushNumber(r);
      return 1;
    }
    case kOpJump:
      Jump(ReadWord());
      TestAbort();
      return 1;
    case kOpCall: {
      const int32_t target = ReadWord();
      // A negative target makes the call do nothing: no return position is stored, so no return
      // must follow for it.
      if (target >= 0) {
        if (returnCount >= kReturnDepth) throw DXMacroKernel("@GOSUB nested deeper than %d", nullptr, kReturnDepth);
        // The target word has been read by now, so the stored position is that of the word after
        // the call.
        returns[returnCount++] = static_cast<int32_t>(code->GetReadPos());
        Jump(target);
      }
      TestAbort();
      return 1;
    }
    case kOpReturn:
      if (returnCount == 0) throw DXMacroKernel("@RETURN without @GOSUB");
      Jump(returns[--returnCount]);
      TestAbort();
      return 1;
    case kOpIf:
    case kOpWhile: {
      const int32_t target = ReadWord();
      // The code that follows runs when the value is not 0; a zero skips to the target. An empty
      // value or a text without a leading number counts as 0.
      if (stack.PopDouble() == 0) Jump(target);
      ClearTag();
      TestAbort();
      return 1;
    }
    case kOpIndex: {
      DSym* sym = nullptr;
      DDataManager* holder = nullptr;
      // The reference lies on top and the index beneath. If the top was no reference it is already
      // gone, so one more Drop removes the index and a single empty value replaces both.
      if (!stack.PopReference(sym, holder)) {
        stack.Drop();
        stack.PushEmpty();
        return 1;
      }
      if (sym->GetCode() == 1) {
        DVectorHandle handle;
        const bool got = holder->Request(sym, handle);
        // Popped even if the request failed, so that the stack stays balanced.
        const double index = stack.PopDouble();
        HVector v = got ? static_cast<HVector>(handle) : nullptr;
        if (v) {
          const double i = std::trunc(index);
          // Report indexes count from 1 and drop their fraction: 2.9 becomes 2 and reads the
          // vector's element 1. The range is tested before the cast, because converting a double
          // that does not fit an integer is undefined; such an index becomes 0 and gives 0.0.
          const INT n = std::isfinite(i) && std::fabs(i) < 2e9 ? static_cast<INT>(i) : 0;
          stack.PushNumber(n >= 1 ? VecLLGetValI(v, n - 1) : 0.0);
        } else {
          stack.PushEmpty();
        }
      } else if (sym->GetCode() == 106) {
        DDataManagerPtr nested;
        holder->Request(sym, nested);
        const double index = std::trunc(stack.PopDouble());
        auto* set = dynamic_cast<DRecSet*>(static_cast<DDataManager*>(nested));
        const long id = std::isfinite(index) && std::fabs(index) < 2e9 ? static_cast<long>(index) : -1;
        // The index takes effect by moving the record set, not through the pushed value, which is
        // the same reference as before. Indexing the set again therefore moves it for earlier
        // references too.
        if (set && set->Goto(id)) stack.PushReference(sym, holder);
        else stack.PushEmpty();
      } else {
        stack.Drop();
        stack.PushEmpty();
      }
      return 1;
    }
    case kOpLess:
    case kOpLessEqual:
    case kOpEqual:
    case kOpGreaterEqual:
    case kOpGreater:
    case kOpNotEqual:
    case kOpAnd:
    case kOpOr: {
      // Both sides are compared as numbers, so two texts without a leading number, such as "abc"
      // and "xyz", are equal as 0 and 0. Both operands have been worked out by now, so And and Or
      // do not skip the second.
      const double b = stack.PopDouble();
      const double a = stack.PopDouble();
      bool r = false;
      switch (op) {
        case kOpLess: r = a < b; break;
        case kOpLessEqual: r = a <= b; break;
        case kOpEqual: r = a == b; break;
        case kOpGreaterEqual: r = a >= b; break;
        case kOpGreater: r = a > b; break;
        case kOpNotEqual: r = a != b; break;
        case kOpAnd: r = a != 0 && b != 0; break;
        default: r = a != 0 || b != 0; break;
      }
      stack.PushNumber(r ? 1.0 : 0.0);
      return 1;
    }
    case kOpAssign: {
      DSym* sym = nullptr;
      DDataManager* holder = nullptr;
      // The target lies on top and the value beneath. Without a usable target the value is dropped
      // too, so an assignment leaves nothing behind.
      if (!stack.PopReference(sym, holder)) {
        stack.Drop();
        ClearTag();
        return 1;
      }
      switch (sym->GetCode()) {
        // Symbols with these codes are given a number, the others a text. Assigning "12.7 m" here
        // stores 12.7, while assigning the number 3 to another symbol stores "3.00".
        case 10:
        case 16:
        case 18:
        case 19:
        case 104:
        case 108: {
          DDouble d(stack.PopDouble());
          holder->Poke(sym, d);
          break;
        }
        default: {
          Text(textB);
          DString s(textB);
          holder->Poke(sym, s);
          break;
        }
      }
      ClearTag();
      return 1;
    }
    case kOpMember: {
      DSym* sym = nullptr;
      DDataManager* holder = nullptr;
      const bool isRef = stack.PopReference(sym, holder);
      ReadWord();
      const unsigned name = static_cast<unsigned>(ReadWord());
      DDataManager* nested = nullptr;
      if (isRef) {
        DDataManagerPtr ptr;
        if (holder->Request(sym, ptr)) nested = ptr;
      }
      // The member is looked up only in the nested manager's own table. A failed step gives an
      // empty value and not an error, so in a longer chain the remaining steps come out empty as
      // well.
      DSym* member = nested && nested->GetSymTable() ? nested->GetSymTable()->Lookup(name) : nullptr;
      if (member) {
        stack.PushReference(member, nested);
        SetTag(member, nested);
      } else {
        stack.PushEmpty();
      }
      return 1;
    }
    default:
      // Negative words are keywords, handled by Keyword under the same rule for the return value;
      // an unknown positive word stops the run.
      if (op < 0) return Keyword(op);
      throw DXMacroKernel("Bad Opcode %d", nullptr, op);
  }
}
