#include "TextClipBuffer.h"

#include <cstring>

#include "DLocale.h"
#include "Dates.h"
#include "Numbers.h"
#include "TJulian.h"
#include "TextCopy.h"

namespace {
// Characters a number, date or integer is read from.
constexpr size_t kNumberText = 79;
}  // namespace

DTextClipBuffer::DTextClipBuffer(unsigned rows, unsigned cols) : DTextClipBuffer(rows, cols, '\t') {}
DTextClipBuffer::DTextClipBuffer(void* data, unsigned length) : DTextClipBuffer(data, length, '\t') {}

DTextClipBuffer::DTextClipBuffer(unsigned rows, unsigned cols, char delimiter)
    : DClipboardBuffer(rows, cols), m_delimiter(delimiter) {
  m_format = CF_TEXT;
}
DTextClipBuffer::DTextClipBuffer(void* data, unsigned length, char delimiter)
    : DClipboardBuffer(data, length), m_delimiter(delimiter) {
  m_format = CF_TEXT;
}

DClipboardBuffer* DTextClipBuffer::Create(unsigned rows, unsigned cols) { return new DTextClipBuffer(rows, cols); }
DClipboardBuffer* DTextClipBuffer::Create2(void* data, unsigned length) { return new DTextClipBuffer(data, length); }

bool DTextClipBuffer::PutColumnDelimiter() {
  if (++m_curCol < m_cols) return PutBytes(m_delimiter);
  m_curCol = 0;
  return PutRowSeparator();
}

bool DTextClipBuffer::PutRowSeparator() {
  ++m_curRow;
  if (m_rows < m_curRow) m_rows = m_curRow;
  return PutBytes('\n');
}

bool DTextClipBuffer::SkipTo(const char* stops, char keep) {
  const char* p = reinterpret_cast<const char*>(GetReadPtr());
  const unsigned left = GetBytesLeft();
  for (unsigned i = 0; p && i < left && p[i] != '\0'; ++i) {
    if (p[i] == keep) return SetReadPos(GetReadPos() + i);
    if (std::strchr(stops, p[i])) return SetReadPos(GetReadPos() + i + 1);
  }
  return false;
}

bool DTextClipBuffer::SkipToNextColumn() {
  const char stops[] = {m_delimiter, '\f', '\r', '\0'};
  if (!SkipTo(stops, '\n')) return false;
  ++m_curCol;
  return true;
}

bool DTextClipBuffer::SkipToNextRow() {
  if (!SkipTo("\n\r\f", '\0')) return false;
  ++m_curRow;
  m_curCol = 0;
  return true;
}

bool DTextClipBuffer::Finish() {
  if (m_finished) return true;
  m_finished = true;
  return PutBytes('\0');
}

bool DTextClipBuffer::NextValue(const char*& start, size_t& length) {
  const unsigned left = GetBytesLeft();
  if (left == 0) return false;
  start = reinterpret_cast<const char*>(GetReadPtr());
  const char stops[] = {'\t', '\n', '\f', '\r', m_delimiter};
  length = 0;
  while (length < left && start[length] != '\0' && !std::memchr(stops, start[length], sizeof stops)) ++length;
  // The stopping character goes with the value.
  return SetReadPos(GetReadPos() + static_cast<unsigned>(length < left ? length + 1 : length));
}

bool DTextClipBuffer::Get(std::string& text) {
  const char* start;
  size_t length;
  if (!NextValue(start, length)) return false;
  text.assign(start, length);
  return true;
}

bool DTextClipBuffer::Get(char* text, unsigned size) {
  if (!text || size == 0) return false;
  if (size == 1) {
    char skipped;
    if (!GetBytes(skipped)) return false;
    text[0] = '\0';
    return true;
  }
  const char* start;
  size_t length;
  if (!NextValue(start, length)) return false;
  return pln::CopyText(text, size, start, length);
}

bool DTextClipBuffer::NextNumberText(std::string& text) {
  const char* start;
  size_t length;
  if (!NextValue(start, length)) return false;
  text.assign(start, length < kNumberText ? length : kNumberText);
  return true;
}

bool DTextClipBuffer::Get(TJulian& date) {
  std::string text;
  if (!NextNumberText(text)) return false;
  LONG day = TJulian::NoDate;
  ShortDateToJulian(text.c_str(), &day, 1);
  date = TJulian(day);
  return true;
}

bool DTextClipBuffer::Get(double& value) {
  std::string text;
  if (!NextNumberText(text)) return false;
  value = pln::LeadingDouble(text.c_str());
  return true;
}

bool DTextClipBuffer::Get(long& value) {
  int v;
  if (!Get(v)) return false;
  value = v;
  return true;
}

bool DTextClipBuffer::Get(int& value) {
  std::string text;
  if (!NextNumberText(text)) return false;
  value = pln::LeadingInt32(text.c_str());
  return true;
}

bool DTextClipBuffer::Get(char& value) { return GetBytes(value); }

bool DTextClipBuffer::Put(const char* text) {
  if (GetTabularMode() && DBuffer::GetBytesUsed() > 0 && !PutColumnDelimiter()) return false;
  return !text || PutBytes(text);
}

bool DTextClipBuffer::Put(TJulian date) {
  const char* text = JulianToShortDate(1, 1, static_cast<LONG>(date), 1);
  if (!text || !*text) return false;
  return Put(text);
}

bool DTextClipBuffer::Put(double value) {
  if (value == 0.0) return Put("0");
  return Put(GetDLocale()->DoubleToString(value, 0, 0).c_str());
}

bool DTextClipBuffer::Put(long value) { return Put(std::to_string(value).c_str()); }
bool DTextClipBuffer::Put(int value) { return Put(std::to_string(value).c_str()); }
bool DTextClipBuffer::Put(char value) { return PutBytes(value); }

std::string DTextClipBuffer::GetText() {
  const char* head = reinterpret_cast<const char*>(GetHead());
  const unsigned used = DBuffer::GetBytesUsed();
  if (!head) return std::string();
  const void* zero = std::memchr(head, 0, used);
  return std::string(head, zero ? static_cast<const char*>(zero) - head : used);
}

// ---- DCsvClipBuffer

namespace {
UINT CsvFormat() {
  GetDClipBufferFactory();
  return DClipBufferFactory::CF_Csv;
}
}  // namespace

DCsvClipBuffer::DCsvClipBuffer(unsigned rows, unsigned cols) : DTextClipBuffer(rows, cols, ',') {
  m_format = CsvFormat();
}
DCsvClipBuffer::DCsvClipBuffer(void* data, unsigned length) : DTextClipBuffer(data, length, ',') {
  m_format = CsvFormat();
}
DClipboardBuffer* DCsvClipBuffer::Create(unsigned rows, unsigned cols) { return new DCsvClipBuffer(rows, cols); }
DClipboardBuffer* DCsvClipBuffer::Create2(void* data, unsigned length) { return new DCsvClipBuffer(data, length); }

namespace {
[[maybe_unused]] const bool g_textFormats = [] {
  DClipBufferFactory* factory = GetDClipBufferFactory();
  factory->RegisterClipboardFormatA(DClipBufferFactory::CF_Csv, &DCsvClipBuffer::Create, &DCsvClipBuffer::Create2);
  factory->RegisterClipboardFormatA(CF_TEXT, &DTextClipBuffer::Create, &DTextClipBuffer::Create2);
  return true;
}();
}  // namespace
