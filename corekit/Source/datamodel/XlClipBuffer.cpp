/*
 * Builds and reads a clipboard table in the XlTable format: a 16-byte header with the row and
 * column counts, then runs, each an 8-byte header of type and byte length followed by cells of
 * that type. The Put methods go through BeginCell, which opens a run when the type changes; Finish
 * closes the last run, pads the table and stores the counts. The Get methods go through ReadCell,
 * which decodes one cell for them to convert. Until Finish has run, the length of the open run and
 * the header counts are not final.
 */
#include "XlClipBuffer.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ByteOrder.h"
#include "Dates.h"
#include "Numbers.h"
#include "TJulian.h"
#include "TextCopy.h"

namespace {

constexpr uint32_t kTableHeader = 16;
constexpr uint32_t kHeaderBytes = 16;
constexpr uint32_t kRunHeaderBytes = 8;

// Stored as they are in the first four bytes of a run header. No type is 0, because m_runType uses
// 0 for "no run open".
enum CellType : uint32_t { kNumber = 1, kText = 2, kBoolean = 3, kError = 4, kBlank = 5, kInteger = 6, kSkip = 7 };

const char* ErrorText(int32_t number) {
  switch (number) {
    case 0: return "#NULL!";
    case 7: return "#DIV/0!";
    case 15: return "#VALUE!";
    case 23: return "#REF!";
    case 29: return "#NAME?";
    case 36: return "#NUM!";
    case 42: return "#N/A";
    default: return nullptr;
  }
}

// The getter is called for its effect alone, before the static id is read; g_tableFormat gets here
// during static initialization.
UINT TableFormat() {
  GetDClipBufferFactory();
  return DClipBufferFactory::CF_XlTable;
}

// The size is tested before any field is read, so a null or short buffer is refused unread.
bool IsTableHeader(const BYTE* data, unsigned used) {
  return data && used >= kHeaderBytes && pln::ReadLE32(data) == kTableHeader && pln::ReadLE32(data + 4) == 4;
}

}  // namespace

DXlClipBuffer::DXlClipBuffer(unsigned rows, unsigned cols) : DBinaryClipBuffer(rows, cols) {
  m_format = TableFormat();
  WriteHeader();
}

DXlClipBuffer::DXlClipBuffer(void* data, unsigned length) : DBinaryClipBuffer(data, length) {
  m_format = TableFormat();
  // Both counts stay 0 unless the header passes the check, so a foreign block reads as a table
  // without dimensions.
  m_rows = m_cols = 0;
  const BYTE* p = GetHead();
  if (IsTableHeader(p, length)) {
    m_rows = pln::ReadLE32(p + 8);
    m_cols = pln::ReadLE32(p + 12);
    SetReadPos(kHeaderBytes);
  }
}

DClipboardBuffer* DXlClipBuffer::Create(unsigned rows, unsigned cols) { return new DXlClipBuffer(rows, cols); }
DClipboardBuffer* DXlClipBuffer::Create2(void* data, unsigned length) { return new DXlClipBuffer(data, length); }

bool DXlClipBuffer::WriteHeader() {
  BYTE header[kHeaderBytes];
  pln::WriteLE32(header, kTableHeader);
  pln::WriteLE32(header + 4, 4);
  pln::WriteLE32(header + 8, m_rows);
  pln::WriteLE32(header + 12, m_cols);
  return PutBytes(header, kHeaderBytes);
}

// The column count is fixed once a cell follows the header: cells carry no position, and Finish
// works out the rows from it.
bool DXlClipBuffer::Dimension(unsigned rows, unsigned cols) {
  if (DBuffer::GetBytesUsed() > kHeaderBytes && cols != m_cols) return false;
  return DClipboardBuffer::Dimension(rows, cols);
}

void DXlClipBuffer::Clear() {
  DClipboardBuffer::Clear();
  m_cells = m_runType = m_lengthPos = 0;
  m_readType = m_readLeft = 0;
  // The counts go into the header when the table is finished, so the header is there from the start.
  WriteHeader();
  SetReadPos(DBuffer::GetBytesUsed());
}

// Neighbouring cells of one type share a run: 1.0, 2.0, "a" gives a type 1 run of 16 bytes, then a
// type 2 run of 2.
bool DXlClipBuffer::BeginCell(uint32_t type) {
  if (type != m_runType) {
    CloseRun();
    BYTE run[kRunHeaderBytes];
    pln::WriteLE32(run, type);
    pln::WriteLE32(run + 4, 0);
    if (!PutBytes(run, kRunHeaderBytes)) return false;
    m_runType = type;
    // Where the run's length field lies, the last four bytes just written. It holds 0 until
    // CloseRun fills it in.
    m_lengthPos = DBuffer::GetBytesUsed() - 4;
  }
  ++m_cells;
  return true;
}

void DXlClipBuffer::CloseRun() {
  if (m_runType == 0) return;
  // A first run at 16 has its length field at 20; after two doubles 40 bytes are used, and 40 - 20
  // - 4 gives 16.
  pln::WriteLE32(GetHead() + m_lengthPos, DBuffer::GetBytesUsed() - m_lengthPos - 4);
  m_runType = 0;
}

// Works once; later calls return true without touching the buffer.
bool DXlClipBuffer::Finish() {
  if (m_finished) return true;
  m_finished = true;
  CloseRun();
  bool ok = true;
  if (m_cols != 0) {
    // Rounds up to whole rows in 64 bits, so the sum cannot wrap: 7 cells in 3 columns make (7 +
    // 2) / 3 = 3 rows, and two blanks follow. A larger row count set beforehand is kept and padded
    // out.
    const uint64_t rows = (static_cast<uint64_t>(m_cells) + m_cols - 1) / m_cols;
    if (rows > m_rows) m_rows = static_cast<uint32_t>(rows);
    // Every blank gets a run header of its own with length 0, since ReadCell takes a blank run as
    // one cell.
    BYTE blank[kRunHeaderBytes];
    pln::WriteLE32(blank, kBlank);
    pln::WriteLE32(blank + 4, 0);
    for (uint64_t n = static_cast<uint64_t>(m_rows) * m_cols; ok && m_cells < n; ++m_cells)
      ok = PutBytes(blank, kRunHeaderBytes);
  }
  if (DWORD* rows = XlRowCount()) pln::WriteLE32(reinterpret_cast<BYTE*>(rows), m_rows);
  if (DWORD* cols = XlColCount()) pln::WriteLE32(reinterpret_cast<BYTE*>(cols), m_cols);
  return ok;
}

// The run state goes back with the position; a leftover m_readLeft would make the next read take a
// run header for cell data.
bool DXlClipBuffer::Reset() {
  m_readType = m_readLeft = 0;
  return SetReadPos(IsTableHeader(GetHead(), DBuffer::GetBytesUsed()) ? kHeaderBytes : 0);
}

// Points into the buffer itself; null without a valid header. The fields are little-endian, so
// they are written through WriteLE32.
DWORD* DXlClipBuffer::HeaderField(unsigned offset) {
  if (!IsTableHeader(GetHead(), DBuffer::GetBytesUsed())) return nullptr;
  return reinterpret_cast<DWORD*>(GetHead() + offset);
}
DWORD* DXlClipBuffer::XlRowCount() { return HeaderField(8); }
DWORD* DXlClipBuffer::XlColCount() { return HeaderField(12); }

// ---- Writing

bool DXlClipBuffer::Put(double value) { return BeginCell(kNumber) && PutBytes(value); }
bool DXlClipBuffer::Put(long value) { return Put(static_cast<double>(value)); }
// An int keeps a 4-byte run type of its own, while a long is stored as an 8-byte number.
bool DXlClipBuffer::Put(int value) { return BeginCell(kInteger) && PutBytes(value); }

// The length is a single byte, so longer text is cut to 255 characters. Null is written as an
// empty text cell.
bool DXlClipBuffer::Put(const char* text) {
  const size_t length = text ? std::strlen(text) : 0;
  const unsigned n = length > 255 ? 255u : static_cast<unsigned>(length);
  return BeginCell(kText) && PutBytes(static_cast<char>(n)) && (n == 0 || PutBytes(text, n));
}

// A date that yields no text writes no cell and returns false.
bool DXlClipBuffer::Put(TJulian date) {
  const char* text = JulianToShortDate(1, 1, static_cast<LONG>(date), 1);
  return text && *text && Put(text);
}

bool DXlClipBuffer::Put(char value) {
  const char text[2] = {value, '\0'};
  return Put(text);
}

bool DXlClipBuffer::GetVector(HVector& vector) { return DDataObject::GetVector(vector); }
bool DXlClipBuffer::PutVector(HVector vector) { return DDataObject::PutVector(vector); }

// ---- Reading: a run header before the first cell of every run, as the writer puts them.

DXlClipBuffer::ReadMark DXlClipBuffer::Mark() const { return ReadMark{GetReadPos(), m_readType, m_readLeft}; }

// Returns false so that a failing reader can undo and report in one statement.
bool DXlClipBuffer::Restore(const ReadMark& mark) {
  SetReadPos(mark.pos);
  m_readType = mark.type;
  m_readLeft = mark.left;
  return false;
}

// Reads one cell, opening the next run when the current one is used up. On failure the position
// and run state are as before the call.
bool DXlClipBuffer::ReadCell(Cell& cell) {
  const ReadMark mark = Mark();
  auto fail = [&] { return Restore(mark); };
  if (m_readLeft == 0) {
    BYTE run[kRunHeaderBytes];
    if (!GetBytes(run, kRunHeaderBytes)) return fail();
    m_readType = pln::ReadLE32(run);
    m_readLeft = pln::ReadLE32(run + 4);
    // A run claiming more bytes than remain is refused here, so the checks against m_readLeft
    // below also keep reads inside the buffer.
    if (m_readLeft > GetBytesLeft()) return fail();
    if (m_readType == kBlank || m_readType == kSkip) {
      // One cell, whatever the run holds.
      SetReadPos(GetReadPos() + m_readLeft);
      m_readLeft = 0;
      cell = Cell{m_readType};
      return true;
    }
  }
  cell = Cell{m_readType};
  unsigned size;
  const BYTE* p = GetReadPtr();
  switch (m_readType) {
    case kNumber:
      size = 8;
      if (m_readLeft < size) return fail();
      cell.number = pln::ReadLEDouble(p);
      break;
    case kText:
      if (m_readLeft < 1) return fail();
      cell.length = p[0];
      size = 1 + cell.length;
      if (m_readLeft < size) return fail();
      // Points into the buffer, without a terminator; valid only with cell.length and while the
      // buffer stays unchanged.
      cell.text = reinterpret_cast<const char*>(p + 1);
      break;
    case kBoolean:
    case kError:
    case kInteger:
      size = 4;
      if (m_readLeft < size) return fail();
      cell.integer = static_cast<int32_t>(pln::ReadLE32(p));
      break;
    // An unknown type has no known cell size, so the reader cannot step over it.
    default: return fail();
  }
  // In a run of two doubles this goes from 16 to 8 to 0, and at 0 the next call reads a new run
  // header.
  m_readLeft -= size;
  SetReadPos(GetReadPos() + size);
  return true;
}

// The text of a cell; false for an error cell of an unknown number.
bool DXlClipBuffer::ReadText(Cell& cell, std::string& text) {
  char number[32];
  switch (cell.type) {
    case kNumber:
      // Ten significant digits hide binary rounding: 0.1 + 0.2 comes out as 0.3.
      std::snprintf(number, sizeof number, "%.10g", cell.number);
      text = number;
      return true;
    case kText: text.assign(cell.text, cell.length); return true;
    case kBoolean:
    case kInteger: text = std::to_string(cell.integer); return true;
    case kError: {
      const char* e = ErrorText(cell.integer);
      if (!e) return false;
      text = e;
      return true;
    }
    default: text.clear(); return true;
  }
}

bool DXlClipBuffer::Get(std::string& text) {
  // Taken before ReadCell, which moves on when it succeeds; an error cell without a text is thus
  // left unread.
  const ReadMark mark = Mark();
  Cell cell;
  if (!ReadCell(cell)) return false;
  return ReadText(cell, text) || Restore(mark);
}

bool DXlClipBuffer::Get(char* text, unsigned size) {
  if (!text || size == 0) return false;
  std::string value;
  return Get(value) && pln::CopyText(text, size, value);
}

bool DXlClipBuffer::Get(double& value) {
  Cell cell;
  if (!ReadCell(cell)) return false;
  switch (cell.type) {
    case kNumber: value = cell.number; break;
    case kText: value = pln::LeadingDouble(std::string(cell.text, cell.length).c_str()); break;
    case kBlank:
    case kSkip: value = 0.0; break;
    // Booleans, integers and errors all arrive here, so a #DIV/0! cell reads as 7.
    default: value = cell.integer; break;
  }
  return true;
}

bool DXlClipBuffer::Get(int& value) {
  Cell cell;
  if (!ReadCell(cell)) return false;
  switch (cell.type) {
    case kNumber: value = pln::SaturateToInt32(cell.number); break;
    case kText: value = pln::LeadingInt32(std::string(cell.text, cell.length).c_str()); break;
    case kBlank:
    case kSkip: value = 0; break;
    default: value = cell.integer; break;
  }
  return true;
}

bool DXlClipBuffer::Get(long& value) {
  int v;
  if (!Get(v)) return false;
  value = v;
  return true;
}

bool DXlClipBuffer::Get(TJulian& date) {
  Cell cell;
  if (!ReadCell(cell)) return false;
  // Stays in place for blank, boolean and error cells, which count as read and give no date.
  LONG day = TJulian::NoDate;
  if (cell.type == kText) ShortDateToJulian(std::string(cell.text, cell.length).c_str(), &day, 1);
  else if (cell.type == kNumber) day = pln::SaturateToInt32(cell.number);
  else if (cell.type == kInteger) day = cell.integer;
  date = TJulian(day);
  return true;
}

bool DXlClipBuffer::Get(char& value) {
  const ReadMark mark = Mark();
  Cell cell;
  if (!ReadCell(cell)) return false;
  // Only text cells have a first character; any other cell is put back for another Get.
  if (cell.type != kText) return Restore(mark);
  value = cell.length ? cell.text[0] : '\0';
  return true;
}

namespace {
// The flag exists only so that its initializer registers the format and both factory functions at
// program start.
[[maybe_unused]] const bool g_tableFormat = [] {
  GetDClipBufferFactory()->RegisterClipboardFormatA(TableFormat(), &DXlClipBuffer::Create, &DXlClipBuffer::Create2);
  return true;
}();
}  // namespace
