/*
 * Offers C-callable helpers for growth formulas, choosing and swapping values, starting programs,
 * reading version strings and handling short texts. The text functions that build a new string
 * hand out buffers of one shared ring in turn, so a result lasts only until the ring comes round
 * to its buffer again. Formatted and joined texts are put together in a local array first and then
 * copied into the ring, because their inputs may be earlier ring results. The ring is allocated
 * when the library loads, or on first use if that comes sooner.
 */
#include "Helpers.h"
#include "RingText.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "LibraryState.h"

namespace {

constexpr int kRingBuffers = 16;
constexpr int kRingBufferSize = 256;
constexpr size_t kRingText = kRingBufferSize - 1;
char* g_ring = nullptr;
int g_ringPos = 0;

// The next ring buffer, as it stands.
char* nextBuffer() {
  // Covers calls made while no ring is attached, such as from code that runs before the library
  // entry.
  if (!g_ring) pln::utilkit::AttachRing();
  char* b = g_ring + g_ringPos * kRingBufferSize;
  // Position 15 wraps to 0, so the sixteenth request after this one gets the same buffer again.
  g_ringPos = (g_ringPos + 1) % kRingBuffers;
  return b;
}

}  // namespace

// Copies at most the ring's 255 characters of n bytes into a ring buffer. The text may itself lie in the ring,
// even in the buffer it is copied to.
LPSTR pln::RingCopy(const char* text, size_t n) {
  char* out = nextBuffer();
  if (n > kRingText) n = kRingText;
  if (n) std::memmove(out, text, n);
  out[n] = '\0';
  return out;
}

namespace {

// Appends formatted output to out (size bytes, terminated), never beyond it.
template <class... T>
void appendf(char* out, size_t size, size_t& len, const char* spec, T... value) {
  // On entry len is the length of the text so far and out[len] is its terminator; with only the
  // terminator's byte left there is nothing to add.
  if (len + 1 >= size) return;
  int n = std::snprintf(out + len, size - len, spec, value...);
  // A failed conversion may have written something, so the terminator is put back and the text
  // stays as it was.
  if (n < 0) {
    out[len] = '\0';
    return;
  }
  // snprintf answers the length it would have needed, not what it wrote. With size 256, len 250
  // and an answer of 10, only 5 characters fitted, so len becomes 255.
  len += static_cast<size_t>(n) < size - len ? static_cast<size_t>(n) : size - len - 1;
}

void appendText(char* out, size_t size, size_t& len, const char* text, size_t n) {
  // Keeps the same invariant as appendf: len stays below size and the text stays terminated, with
  // whatever does not fit cut off.
  if (len + 1 >= size) return;
  size_t room = size - 1 - len;
  if (n > room) n = room;
  std::memcpy(out + len, text, n);
  len += n;
  out[len] = '\0';
}

// The wsprintf subset over an argument array. Flags, width and precision are taken from the format but rebuilt
// into a spec of known characters, so nothing of the format reaches the C library as it stands.
void formatArgs(char* out, size_t size, const char* fmt, const INT_PTR* args, int count) {
  size_t len = 0;
  out[0] = '\0';
  int next = 0;
  const char* p = fmt ? fmt : "";
  while (*p && len + 1 < size) {
    if (*p != '%') {
      const char* q = std::strchr(p, '%');
      size_t n = q ? static_cast<size_t>(q - p) : std::strlen(p);
      appendText(out, size, len, p, n);
      p += n;
      continue;
    }
    const char* start = p++;
    if (*p == '%') {
      appendText(out, size, len, "%", 1);
      ++p;
      continue;
    }
    std::string spec = "%";
    while (*p && std::strchr("-+ #0", *p)) spec += *p++;
    int width = 0, precision = -1;
    while (*p >= '0' && *p <= '9') {
      // Further digits are skipped but no longer added, so an endless number cannot overflow the
      // int; "99999" stops at 9999 and is later held to 999.
      if (width < 1000) width = width * 10 + (*p - '0');
      ++p;
    }
    if (*p == '.') {
      // A point without digits means precision 0, while -1 stands for no precision given.
      precision = 0;
      ++p;
      while (*p >= '0' && *p <= '9') {
        if (precision < 1000) precision = precision * 10 + (*p - '0');
        ++p;
      }
    }
    // Output is cut at the ring's length anyway, so wider fields only cost time.
    if (width > 0) spec += std::to_string(width > 999 ? 999 : width);
    if (precision >= 0) spec += "." + std::to_string(precision > 999 ? 999 : precision);
    // The last of several size letters decides. An l changes nothing, since integer arguments are
    // narrowed to 32 bits below in any case.
    bool shortArg = false;
    while (*p == 'l' || *p == 'h') shortArg = *p++ == 'h';
    char conv = *p;
    // The format ends inside a conversion, as in "50%"; the unfinished piece is written as it
    // stands.
    if (!conv) {
      appendText(out, size, len, start, static_cast<size_t>(p - start));
      break;
    }
    ++p;
    if (!std::strchr("cCdDiIuUxXsSpP", conv) || next >= count) {
      // Not a conversion of this formatter, or no argument left for it: it stands as written.
      appendText(out, size, len, start, static_cast<size_t>(p - start));
      continue;
    }
    // Arguments are taken strictly in order, and only by a known conversion, so an unknown one
    // does not shift those that follow.
    INT_PTR arg = args[next++];
    switch (conv) {
      case 'c':
      case 'C':
        appendf(out, size, len, (spec + "c").c_str(), static_cast<int>(static_cast<unsigned char>(arg)));
        break;
      case 'd':
      case 'D':
      case 'i':
      case 'I':
        appendf(out, size, len, (spec + "d").c_str(),
                shortArg ? static_cast<int>(static_cast<int16_t>(arg)) : static_cast<int>(static_cast<int32_t>(arg)));
        break;
      case 'u':
      case 'U':
      case 'x':
      case 'X': {
        // With h only the low 16 bits count: 0x12345 under "%hx" prints 2345.
        unsigned v = shortArg ? static_cast<unsigned>(static_cast<uint16_t>(arg)) : static_cast<unsigned>(static_cast<uint32_t>(arg));
        char c = conv == 'U' ? 'u' : conv;
        appendf(out, size, len, (spec + c).c_str(), v);
        break;
      }
      case 's':
      case 'S': {
        const char* s = reinterpret_cast<const char*>(arg);
        appendf(out, size, len, (spec + "s").c_str(), s ? s : "(null)");
        break;
      }
      default:  // p, P
        // Pointers ignore the flags, width and precision of the format and print in capitals,
        // padded with zeros to the full pointer size, 16 digits for 8-byte pointers.
        appendf(out, size, len, "%0*llX", static_cast<int>(2 * sizeof(void*)),
                static_cast<unsigned long long>(static_cast<uintptr_t>(arg)));
        break;
    }
  }
}

// Formatted apart first: an argument may be a text in the ring.
LPSTR printfRing(LPCSTR format, const INT_PTR* args, int count) {
  char text[kRingBufferSize];
  formatArgs(text, sizeof text, format, args, count);
  return pln::RingCopy(text, std::strlen(text));
}

// Formats in two steps: the picture and the width make the real format, then that format takes n.
// "%%%dd" with width 6 gives "%6d", and "%%0%dd" with width 5 gives "%05d". Widths of 256 and more
// answer null instead of a text.
LPSTR strItWidth(const char* picture, INT width, INT n) {
  if (width >= 256) return nullptr;
  if (width < -255) width = -255;  // left-aligned: the ring holds no more anyway
  char format[16];
  std::snprintf(format, sizeof format, picture, width);
  char text[kRingBufferSize];
  std::snprintf(text, sizeof text, format, n);
  return pln::RingCopy(text, std::strlen(text));
}

}  // namespace

namespace pln::utilkit {

// Does nothing when a ring exists, so the library entry and nextBuffer can both call it in either
// order. The block is movable memory and must be locked to get a usable address.
void AttachRing() {
  if (g_ring) return;
  HGLOBAL block = GlobalAlloc(GHND, kRingBuffers * kRingBufferSize);
  g_ring = static_cast<char*>(GlobalLock(block));
  g_ringPos = 0;
}

// The handle is found again from the locked address, so none is stored. Every text handed out
// earlier becomes invalid here; clearing g_ring lets a later request attach a new block.
void DetachRing() {
  if (!g_ring) return;
  HGLOBAL block = GlobalHandle(g_ring);
  GlobalUnlock(block);
  GlobalFree(block);
  g_ring = nullptr;
}

}  // namespace pln::utilkit

extern "C" {

// ---- Growth formulas

double ExpPower(double x, double y) {
  // Negative bases are refused whatever the exponent. A result of HUGE_VAL, from overflow or from
  // 0 raised to a negative power, also becomes PLN_NO_VALUE.
  if (x < 0) return PLN_NO_VALUE;
  double r = std::pow(x, y);
  return r == HUGE_VAL ? PLN_NO_VALUE : r;
}

// The RR forms store the result through out and return that pointer; with a null out nothing is
// calculated and null comes back.
double* ExpPowerRR(double x, double y, double* out) {
  if (out) *out = ExpPower(x, y);
  return out;
}

// Compound growth, where factor is one plus the rate: 1000 at 1.05 over 2 periods gives 1102.5.
double FutVal(double amount, double factor, INT n) {
  double p = ExpPower(factor, n);
  // The marker has to be tested before multiplying, or amount would scale it into an ordinary
  // number.
  return p == PLN_NO_VALUE ? PLN_NO_VALUE : amount * p;
}

double* FutValRR(double amount, double factor, INT n, double* out) {
  if (out) *out = FutVal(amount, factor, n);
  return out;
}

double FutValAnn(double amount, double factor, INT n) {
  // The closed formula below would divide by zero here; without growth the sum is just n payments.
  if (factor == 1) return amount * n;
  double p = ExpPower(factor, static_cast<double>(n) + 1);
  if (p == PLN_NO_VALUE) return PLN_NO_VALUE;
  // Adds amount times factor, factor squared and so on up to the nth power, so each payment grows
  // for at least one period. For 100, 1.1 and 2: p is 1.331, the bracket 2.31 and the result 231,
  // which is 110 plus 121.
  return amount * ((p - 1) / (factor - 1) - 1);
}

double* FutValAnnRR(double amount, double factor, INT n, double* out) {
  if (out) *out = FutValAnn(amount, factor, n);
  return out;
}

// ---- Minimum, maximum, choice and swap

double DoubleMax(double a, double b) { return a >= b ? a : b; }
double* DoubleMaxRR(double a, double b, double* out) {
  if (out) *out = DoubleMax(a, b);
  return out;
}
double DoubleMin(double a, double b) { return a <= b ? a : b; }
double* DoubleMinRR(double a, double b, double* out) {
  if (out) *out = DoubleMin(a, b);
  return out;
}
INT IntMax(INT a, INT b) { return a > b ? a : b; }
INT IntMin(INT a, INT b) { return a < b ? a : b; }
DWORD WordMax(DWORD a, DWORD b) { return a > b ? a : b; }
DWORD WordMin(DWORD a, DWORD b) { return a < b ? a : b; }
BYTE ByteMax(BYTE a, BYTE b) { return a > b ? a : b; }
BYTE ByteMin(BYTE a, BYTE b) { return a < b ? a : b; }
int8_t ShortIntMax(int8_t a, int8_t b) { return a > b ? a : b; }
int8_t ShortIntMin(int8_t a, int8_t b) { return a < b ? a : b; }
double DoubleIff(INT condition, double a, double b) { return condition ? a : b; }
double* DoubleIffRR(INT condition, double a, double b, double* out) {
  if (out) *out = DoubleIff(condition, a, b);
  return out;
}
// Works on pointer-sized values, so addresses can be chosen as well as numbers. Both alternatives
// are evaluated by the caller before the choice.
INT_PTR IntIff(INT condition, INT_PTR a, INT_PTR b) { return condition ? a : b; }
BYTE ByteIff(INT condition, BYTE a, BYTE b) { return condition ? a : b; }

// As in the other swaps, a null on either side leaves both values untouched.
void SwapDouble(double* a, double* b) {
  if (!a || !b) return;
  double t = *a;
  *a = *b;
  *b = t;
}
void SwapInt(INT* a, INT* b) {
  if (!a || !b) return;
  INT t = *a;
  *a = *b;
  *b = t;
}
void SwapPointer(void** a, void** b) {
  if (!a || !b) return;
  void* t = *a;
  *a = *b;
  *b = t;
}
void SwapByte(BYTE* a, BYTE* b) {
  if (!a || !b) return;
  BYTE t = *a;
  *a = *b;
  *b = t;
}

// Answers 1 for equal and 0 for different, the reverse of memcmp's sense. Zero bytes count as
// equal even with null pointers.
INT RecordComp(const void* a, const void* b, UINT count) {
  if (count == 0) return 1;
  if (!a || !b) return 0;
  return std::memcmp(a, b, count) == 0 ? 1 : 0;
}

// Returns 0 once the program is started, or -1 after showing the user a message box that names the
// command line and the reason.
INT RunAProgram(LPCSTR commandLine, INT language) {
  UINT code = WinExec(commandLine, SW_SHOW);
  if (code >= 32) return 0;
  // The string that explains each code the starter can answer; 118 for any other.
  static const UINT kCodes[] = {0, 2, 3, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
  UINT explanation = 118;
  // The string number follows the position in the table, not the code itself: code 5 stands at
  // index 3 and so uses string 103.
  for (UINT i = 0; i < sizeof kCodes / sizeof kCodes[0]; ++i)
    if (kCodes[i] == code) explanation = 100 + i;
  HINSTANCE self = pln::utilkit::Instance();
  INT_PTR args[] = {reinterpret_cast<INT_PTR>(commandLine ? commandLine : "")};
  char text[1024];
  // String 119 is the format that receives the command line; the explanation is appended to it,
  // and string 120 is the box title.
  formatArgs(text, sizeof text, vsLoadStrEx(self, language, 119), args, 1);
  std::string message = text;
  message += vsLoadStrEx(self, language, explanation);
  MessageBoxA(GetActiveWindow(), message.c_str(), vsLoadStrEx(self, language, 120), MB_ICONHAND);
  return -1;
}

void ExtractVersionInfo(LPCSTR path, INT item, LPSTR buffer, INT size) {
  static const char* const kKeys[] = {"CompanyName",     "FileDescription",  "FileVersion",
                                      "InternalName",    "LegalCopyright",   "LegalTrademarks",
                                      "OriginalFilename", "ProductName",     "ProductVersion"};
  if (!buffer || size <= 0) return;
  // Clearing the whole buffer first means that each later early return leaves an empty text.
  std::memset(buffer, 0, static_cast<size_t>(size));
  if (!path || item < 1 || item > 9) return;
  DWORD handle = 0;
  DWORD bytes = GetFileVersionInfoSizeA(path, &handle);
  if (bytes == 0) return;
  std::string block(bytes, '\0');
  if (!GetFileVersionInfoA(path, handle, bytes, block.data())) return;
  // Items count from 1, so item 3 reads FileVersion. Only the 040904E4 string block is looked up.
  std::string query = std::string("\\StringFileInfo\\040904E4\\") + kKeys[item - 1];
  LPVOID value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), query.c_str(), &value, &length) || !value) return;
  // At most size - 1 characters, so that the buffer stays terminated.
  size_t n = std::strlen(static_cast<const char*>(value));
  if (n > static_cast<size_t>(size) - 1) n = static_cast<size_t>(size) - 1;
  std::memcpy(buffer, value, n);
}

// ---- The text ring

LPSTR vsGetOne() {
  char* b = nextBuffer();
  // Only the first byte is reset; the rest of the buffer may still hold an older text.
  b[0] = '\0';
  return b;
}

LPSTR vsCopy(LPCSTR text) { return pln::RingCopy(text ? text : "", text ? std::strlen(text) : 0); }

LPSTR vsCat(LPCSTR a, LPCSTR b) {
  char text[kRingBufferSize];
  size_t len = 0;
  text[0] = '\0';
  if (a) appendText(text, sizeof text, len, a, std::strlen(a));
  if (b) appendText(text, sizeof text, len, b, std::strlen(b));
  return pln::RingCopy(text, len);
}

// The first byte is the length, at most 255, which is exactly what a ring buffer holds; the text
// needs no terminator.
LPSTR vsPasStr(const BYTE* text) {
  if (!text) return vsGetOne();
  return pln::RingCopy(reinterpret_cast<const char*>(text + 1), text[0]);
}

LPSTR vsLoadStr(HINSTANCE module, UINT id) {
  char* out = vsGetOne();
  LoadStringA(module, id, out, kRingBufferSize);
  return out;
}

// Each language owns a block of 1024 string numbers. String 119 in language 2 is 2167; if that is
// missing, language 1 is tried with 1143. A string found in neither block reads as empty, and a
// null module answers null.
LPSTR vsLoadStrEx(HINSTANCE module, INT language, UINT id) {
  if (!module) return nullptr;
  char* out = vsGetOne();
  if (LoadStringA(module, static_cast<UINT>(language) * 1024u + id, out, kRingBufferSize) == 0 && language != 1)
    LoadStringA(module, 1024u + id, out, kRingBufferSize);
  return out;
}

LPSTR vsPrintf1(LPCSTR format, INT_PTR a1) {
  INT_PTR args[] = {a1};
  return printfRing(format, args, 1);
}
LPSTR vsPrintf2(LPCSTR format, INT_PTR a1, INT_PTR a2) {
  INT_PTR args[] = {a1, a2};
  return printfRing(format, args, 2);
}
LPSTR vsPrintf3(LPCSTR format, INT_PTR a1, INT_PTR a2, INT_PTR a3) {
  INT_PTR args[] = {a1, a2, a3};
  return printfRing(format, args, 3);
}
LPSTR vsPrintf4(LPCSTR format, INT_PTR a1, INT_PTR a2, INT_PTR a3, INT_PTR a4) {
  INT_PTR args[] = {a1, a2, a3, a4};
  return printfRing(format, args, 4);
}
LPSTR vsPrintf5(LPCSTR format, INT_PTR a1, INT_PTR a2, INT_PTR a3, INT_PTR a4, INT_PTR a5) {
  INT_PTR args[] = {a1, a2, a3, a4, a5};
  return printfRing(format, args, 5);
}

LPSTR StrIt(INT n) {
  char* out = vsGetOne();
  // Written straight into the ring, since a number, unlike a text argument, cannot lie there.
  std::snprintf(out, kRingBufferSize, "%d", n);
  return out;
}

LPSTR StrItB(INT width, INT n) { return strItWidth("%%%dd", width, n); }
LPSTR StrItZ(INT width, INT n) { return strItWidth("%%0%dd", width, n); }

// Works in the caller's own memory and removes blanks only, not tabs. Trailing blanks go first, so
// a text of nothing but blanks is already empty before the leading ones are counted.
LPSTR Strip(LPSTR text) {
  if (!text) return text;
  size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
  size_t b = 0;
  while (text[b] == ' ') ++b;
  // The extra byte carries the terminator along: "  ab " has n 4 and b 2 after the loops, so 3
  // bytes move.
  if (b) std::memmove(text, text + b, n - b + 1);
  return text;
}

// Unlike Strip it leaves the source alone and answers a ring copy, cut at 255 characters; null
// gives an empty text.
LPSTR Trim(LPCSTR text) {
  if (!text) return vsGetOne();
  while (*text == ' ') ++text;
  size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') --n;
  return pln::RingCopy(text, n);
}

}  // extern "C"
