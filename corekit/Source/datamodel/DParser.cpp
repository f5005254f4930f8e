#include "DParser.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "win32/files.h"
#include "win32/module.h"

namespace {

// Fills the "%s" placeholders of format with the arguments in order; "%%" is one '%'.
std::string FormatMessage(const char* format, const char* arg1, const char* arg2) {
  if (!format) return "Parser exception";
  const char* args[2] = {arg1, arg2};
  int next = 0;
  std::string out;
  for (const char* p = format; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      const char* a = next < 2 ? args[next] : nullptr;
      ++next;
      if (a) out += a;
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

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The file a definition or source name stands for: the name as given, and for a bare name the program's
// folder, the Windows folder and the folders of PATH. Empty when none holds it.
std::string FindSource(const char* name) {
  std::string given = pln::HostPath(name);
  if (IsRegularFile(given)) return given;
  if (std::strchr(name, '/') || std::strchr(name, '\\')) return {};
  std::string dirs = std::string(pln::ProgramFolder()) + ":" + pln::WindowsFolder();
  if (const char* path = std::getenv("PATH")) dirs += std::string(":") + path;
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t colon = dirs.find(':', start);
    std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!dir.empty()) {
      std::string candidate = pln::HostPath((dir + "/" + name).c_str());
      if (IsRegularFile(candidate)) return candidate;
    }
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return {};
}

}  // namespace

// ---- DXParser

DParser::DXParser::DXParser(const char* format, const char* arg1, const char* arg2)
    : TXBase(FormatMessage(format, arg1, arg2)) {}

DParser::DXParser::~DXParser() = default;

DParser::DXParser* DParser::DXParser::Clone() const { return new DXParser(*this); }

void DParser::DXParser::Throw() { throw *this; }

// ---- DParser

const char DParser::szWhiteSpace[] = " \t\n\r\f";

DParser::DParser(const char* fileName) : ownsData(true), sourceName(fileName ? fileName : "") {
  std::string path = FindSource(sourceName.c_str());
  int fd = -1;
  int err = ENOENT;
  if (!path.empty()) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) err = errno;
  }
  if (fd < 0) {
    if (err == ENOENT || err == ENOTDIR) throw DXParser("File Not Found: %s", sourceName.c_str());
    throw DXParser("File Error %s: %s", std::to_string(err).c_str(), sourceName.c_str());
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int e = errno;
    ::close(fd);
    throw DXParser("File Error %s: %s", std::to_string(e).c_str(), sourceName.c_str());
  }
  const long length = static_cast<long>(st.st_size);
  std::unique_ptr<char[]> block(new char[length + 1]());
  long got = 0;
  while (got < length) {
    ssize_t n = ::read(fd, block.get() + got, static_cast<size_t>(length - got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += n;
  }
  ::close(fd);
  if (got < length) throw DXParser("Error Reading %s", sourceName.c_str());

  long textLength = length;
  if (length > 0 && block[0] == 1) {
    for (long i = 0; i + 1 < length; ++i) block[i] = static_cast<char>(block[i + 1] ^ ScrambleKey);
    textLength = length - 1;
    encrypted = true;
  }
  block[textLength] = '\0';
  while (textLength > 1 && block[textLength - 1] == 26) block[--textLength] = '\0';

  size = length + 1;
  data = block.release();
}

DParser::DParser(const char* buffer, unsigned length)
    : data(const_cast<char*>(buffer)), size(buffer ? static_cast<long>(length) : 0) {}

DParser::~DParser() {
  if (ownsData) delete[] data;
}

long DParser::SetPost(long p) {
  long old = pos;
  pos = p;
  return old;
}

char* DParser::SetBuffer(char* p) {
  char* old = data;
  data = p;
  return old;
}

long DParser::SetBufferSize(long n) {
  long old = size;
  size = n;
  return old;
}

bool DParser::Advance(unsigned n) {
  pos += static_cast<long>(n);
  if (pos >= size) {
    pos = size;
    return false;
  }
  return true;
}

bool DParser::SkipWhiteSpace() {
  while (pos < size && IsWhite(data[pos])) ++pos;
  return pos < size && data[pos] != '\0';
}

char DParser::NextCharSkipWS() {
  SkipWhiteSpace();
  return NextChar();
}

bool DParser::SkipLine() {
  while (pos < size && data[pos] != '\r' && data[pos] != '\n' && data[pos] != '\0') ++pos;
  if (pos < size && (data[pos] == '\r' || data[pos] == '\n')) {
    ++pos;
    if (pos < size && (data[pos] == '\r' || data[pos] == '\n')) ++pos;
  }
  return !Eof();
}

bool DParser::TakeLine(std::string& line) {
  long start = pos;
  while (pos < size && data[pos] != '\r' && data[pos] != '\n' && data[pos] != '\0') ++pos;
  line.assign(data + start, static_cast<size_t>(pos - start));
  if (pos < size && data[pos] == '\r') {
    ++pos;
    if (pos < size && data[pos] == '\n') ++pos;
  } else if (pos < size && data[pos] == '\n') {
    ++pos;
  }
  return !Eof();
}

bool DParser::FindWord(const char*& start, unsigned& length) {
  long p = pos;
  while (p < size && data[p] != '\0' && !IsWhite(data[p])) ++p;
  if (p == pos) return false;
  start = data + pos;
  length = static_cast<unsigned>(p - pos);
  pos = p;
  return true;
}

void DParser::CopyCut(char* dst, unsigned capacity, const char* start, unsigned length) {
  if (!dst || capacity == 0) return;
  unsigned n = length < capacity - 1 ? length : capacity - 1;
  std::memcpy(dst, start, n);
  dst[n] = '\0';
}

bool DParser::TakeWord(char* dst, unsigned capacity) {
  const char* start;
  unsigned length;
  if (!FindWord(start, length)) return false;
  CopyCut(dst, capacity, start, length);
  return true;
}

bool DParser::TakeWord(std::string& word) {
  const char* start;
  unsigned length;
  if (!FindWord(start, length)) return false;
  word.assign(start, length < 79 ? length : 79);
  return true;
}

namespace {
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

bool DParser::TakeAlphaNumeric(char* dst, unsigned capacity) {
  char c = NextChar();
  if (!IsAsciiLetter(c) && c != '_') return false;
  long p = pos + 1;
  while (IsAsciiLetter(At(p)) || IsDigit(At(p)) || At(p) == '_') ++p;
  CopyCut(dst, capacity, data + pos, static_cast<unsigned>(p - pos));
  pos = p;
  return true;
}

bool DParser::TakeNumeric(char* dst, unsigned capacity) {
  if (!IsDigit(NextChar())) return false;
  long p = pos;
  while (IsDigit(At(p))) ++p;
  if (At(p) == '.') {
    ++p;
    while (IsDigit(At(p))) ++p;
  }
  CopyCut(dst, capacity, data + pos, static_cast<unsigned>(p - pos));
  pos = p;
  return true;
}

bool DParser::TakeSign() {
  char c = NextChar();
  if (c != '+' && c != '-') return false;
  ++pos;
  return c == '-';
}

bool DParser::TakeInteger(int& value) {
  bool negative = TakeSign();
  uint32_t v = 0;  // 32-bit arithmetic: too many digits wrap around
  while (IsDigit(NextChar())) v = v * 10u + static_cast<uint32_t>(data[pos++] - '0');
  value = static_cast<int>(negative ? 0u - v : v);
  return true;
}

bool DParser::TakeDouble(double& value) {
  bool negative = TakeSign();
  double v = 0.0;
  while (IsDigit(NextChar())) v = v * 10.0 + (data[pos++] - '0');
  if (NextChar() == '.') {
    ++pos;
    double f = 0.1;
    while (IsDigit(NextChar())) {
      v += (data[pos++] - '0') * f;
      f *= 0.1;
    }
  }
  value = negative ? -v : v;
  return true;
}

bool DParser::FindQuoted(const char*& start, unsigned& length) {
  char quote = NextChar();
  if (quote != '"' && quote != '\'') return false;
  long p = pos + 1;
  while (p < size && data[p] != '\0' && data[p] != quote) ++p;
  if (p >= size || data[p] != quote) return false;
  start = data + pos + 1;
  length = static_cast<unsigned>(p - pos - 1);
  pos = p + 1;
  return true;
}

bool DParser::TakeQuoted(std::string& text) {
  const char* start;
  unsigned length;
  if (!FindQuoted(start, length)) return false;
  text.assign(start, length);
  return true;
}

bool DParser::TakeQuoted(char* dst, unsigned capacity) {
  const char* start;
  unsigned length;
  if (!FindQuoted(start, length)) return false;
  if (dst) std::memcpy(dst, start, length < capacity ? length : capacity);
  return true;
}

bool DParser::SkipQuoted() {
  const char* start;
  unsigned length;
  return FindQuoted(start, length);
}

bool DParser::SkipWord(const char* word) {
  size_t n = word ? std::strlen(word) : 0;
  bool match = static_cast<long>(n) <= size - pos;
  for (size_t i = 0; match && i < n; ++i) {
    char a = data[pos + static_cast<long>(i)];
    if (a == '\0' || AsciiUpper(a) != AsciiUpper(word[i])) match = false;
  }
  if (!match) throw DXParser("%s Expected %s", word, PositionMessage().c_str());
  pos += static_cast<long>(n);
  return true;
}

std::string DParser::PositionMessage() {
  long line = 0;
  long column = 0;
  long end = pos < size ? pos : size;
  for (long i = 0; i < end; ++i) {
    if (data[i] == '\n') {
      ++line;
      column = 0;
    } else {
      ++column;
    }
  }
  return "Line " + std::to_string(line) + ", Pos " + std::to_string(column) + ", in source [" + sourceName + "]";
}
