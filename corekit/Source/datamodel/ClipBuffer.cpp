/*
 * Turns a byte buffer into a data object that can be filled and read value by value, exchanged
 * with other data objects and placed on the Windows clipboard. Values carry no type mark in the
 * bytes, so a reader must call the Get forms in the order in which the Put forms were called.
 * Request and Poke form a pair: the object asked hands itself to the target, and the target copies
 * the bytes. The binary class adds vectors with a length prefix, and the blob class adds nesting
 * of a whole byte block inside another buffer. Both take their format numbers from the clip buffer
 * factory.
 */
#include "ClipBuffer.h"

#include <cstdlib>
#include <cstring>

#include "ByteOrder.h"
#include "FreshVector.h"
#include "TJulian.h"
#include "TextCopy.h"
#include "Vector.h"

namespace {
constexpr unsigned kClipBlock = 1024;
// GMEM_SHARE: the block may be handed to another process.
constexpr UINT kGlobalShare = 0x2000u;
}  // namespace

DClipboardBuffer::DClipboardBuffer(unsigned rows, unsigned cols)
    : DBuffer(kClipBlock, kClipBlock), m_rows(rows), m_cols(cols) {}

DClipboardBuffer::DClipboardBuffer(unsigned rows, unsigned cols, unsigned size, unsigned growBy)
    : DBuffer(size, growBy), m_rows(rows), m_cols(cols) {}

// The bytes stay the caller's: the buffer neither frees nor enlarges them, so they must outlive
// it.
DClipboardBuffer::DClipboardBuffer(void* data, unsigned length) : DBuffer(data, length, 0) {}

DClipboardBuffer::DClipboardBuffer(std::istream& in) : DBuffer(in, 0, kClipBlock) {}

DClipboardBuffer::~DClipboardBuffer() = default;

// The dimensions only grow here: 3 by 2 followed by a call with 2 by 5 gives 3 by 5.
bool DClipboardBuffer::Dimension(unsigned rows, unsigned cols) {
  if (rows > m_rows) m_rows = rows;
  if (cols > m_cols) m_cols = cols;
  return true;
}

// Replaces the clipboard's content with this buffer's bytes. Every path after the successful open
// closes the clipboard again, since other programs cannot use it until then.
bool DClipboardBuffer::CutNow(HWND owner) {
  if (!OpenClipboard(owner)) return false;
  if (!EmptyClipboard()) {
    CloseClipboard();
    return false;
  }
  // Finish precedes the byte count here, as it precedes the DBuffer call in CloneData, TakeData
  // and SeeData, so the bytes given out are those of a finished buffer.
  Finish();
  const unsigned n = DBuffer::GetBytesUsed();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | kGlobalShare, n);
  // An empty buffer is not locked, because GlobalLock gives null for a block of size zero and that
  // would look like a failure.
  void* bytes = block && n ? GlobalLock(block) : nullptr;
  if (!block || (n && !bytes)) {
    if (block) GlobalFree(block);
    CloseClipboard();
    return false;
  }
  if (n) {
    std::memcpy(bytes, GetHead(), n);
    GlobalUnlock(block);
  }
  const bool handed = SetClipboardData(GetClipboardFormat(), block) != nullptr;
  // After a successful SetClipboardData the system owns the block and it must not be freed; only a
  // refused block is still ours.
  if (!handed) GlobalFree(block);
  CloseClipboard();
  return handed;
}

void* DClipboardBuffer::CloneData(unsigned unused) {
  Finish();
  return DBuffer::CloneData(unused);
}

void* DClipboardBuffer::TakeData() {
  Finish();
  return DBuffer::TakeData();
}

void* DClipboardBuffer::SeeData() {
  Finish();
  return DBuffer::SeeData();
}

bool DClipboardBuffer::PutBlankRow() {
  // Column delimiters until a row separator has been written; formats without delimiters write nothing.
  do {
    // The column is tested after the first delimiter, because at the start of a row it is already
    // 0 and a test in front would write nothing.
    if (!PutColumnDelimiter()) break;
  } while (m_curCol != 0);
  return true;
}

bool DClipboardBuffer::Reset() { return SetReadPos(0); }

bool DClipboardBuffer::Finish() {
  m_finished = true;
  return true;
}

bool DClipboardBuffer::GetBlob(void* data, unsigned length) { return GetBytes(data, length); }
bool DClipboardBuffer::PutBlob(const void* data, unsigned length) { return PutBytes(data, length); }

namespace {
// The length of the text stored at the read position, without its zero byte; false when the bytes end
// before a zero byte.
bool StoredTextLength(const DBuffer& buffer, size_t& length) {
  const BYTE* start = buffer.GetReadPtr();
  if (!start) return false;
  // The search is bounded by the bytes left, so a text without its zero byte fails instead of
  // being read past the end.
  const void* zero = std::memchr(start, 0, buffer.GetBytesLeft());
  if (!zero) return false;
  length = static_cast<size_t>(static_cast<const BYTE*>(zero) - start);
  return true;
}
}  // namespace

bool DClipboardBuffer::Get(std::string& text) {
  size_t length;
  if (!StoredTextLength(*this, length)) return false;
  text.assign(reinterpret_cast<const char*>(GetReadPtr()), length);
  // The extra 1 steps over the zero byte: "AB" stored at position 4 leaves the read position at 7.
  return SetReadPos(GetReadPos() + static_cast<unsigned>(length) + 1);
}

// The stored text is passed whole, so the next value is read from its own place even when the caller's room
// was too small.
bool DClipboardBuffer::Get(char* text, unsigned size) {
  size_t length;
  if (!text || size == 0 || !StoredTextLength(*this, length)) return false;
  pln::CopyText(text, size, reinterpret_cast<const char*>(GetReadPtr()), length);
  return SetReadPos(GetReadPos() + static_cast<unsigned>(length) + 1);
}

// Dates travel as a 4-byte day number, and a failed read leaves the caller's date as it was.
bool DClipboardBuffer::Get(TJulian& date) {
  int day;
  if (!GetBytes(day)) return false;
  date = TJulian(day);
  return true;
}
bool DClipboardBuffer::Get(double& value) { return GetBytes(value); }
bool DClipboardBuffer::Get(long& value) { return GetBytes(value); }
bool DClipboardBuffer::Get(int& value) { return GetBytes(value); }
bool DClipboardBuffer::Get(char& value) { return GetBytes(value); }

bool DClipboardBuffer::Put(TJulian date) { return PutBytes(static_cast<int>(static_cast<LONG>(date))); }
bool DClipboardBuffer::Put(double value) { return PutBytes(value); }
bool DClipboardBuffer::Put(long value) { return PutBytes(value); }
bool DClipboardBuffer::Put(int value) { return PutBytes(value); }
bool DClipboardBuffer::Put(char value) { return PutBytes(value); }
bool DClipboardBuffer::Put(const char* text) {
  // A null text is stored as a single zero byte and so reads back as an empty text.
  if (!text) return PutBytes('\0');
  return PutBytes(text, static_cast<unsigned>(std::strlen(text)) + 1);
}

// Takes a copy of the source's bytes in place of its own. A source of style 2 is accepted whatever
// its format; any other must have the same, nonzero format as this buffer.
bool DClipboardBuffer::Poke(DDataObject& source) {
  const UINT format = source.GetClipboardFormat();
  if (source.Style() != 2 && (format == 0 || format != m_format)) return false;
  if (&source == this) return true;
  void* copy = source.CloneData(0);
  // The size is asked after CloneData, because cloning a clipboard buffer finishes it first.
  const unsigned n = copy ? source.GetBytesUsed() : 0;
  SetDataPtr(copy, n, 1);
  return true;
}

bool DClipboardBuffer::Request(DDataObject& target) { return target.Poke(*this); }

bool DClipboardBuffer::SetExtendMode(bool on) {
  // Bit 1 is the extend mode and bit 2 the tabular mode, so the value 3 set by Clear means that
  // both are on.
  m_attributes = on ? (m_attributes | 1u) : (m_attributes & ~1u);
  return true;
}

bool DClipboardBuffer::SetTabularMode(bool on) {
  m_attributes = on ? (m_attributes | 2u) : (m_attributes & ~2u);
  return true;
}

// Returns to a buffer of no rows and columns with both modes on. The byte block and the format
// stay.
void DClipboardBuffer::Clear() {
  DBuffer::Clear();
  m_rows = m_cols = 0;
  m_curCol = m_curRow = 0;
  m_finished = false;
  m_attributes = 3;
}

// ---- DBinaryClipBuffer

namespace {
UINT BinaryFormat() {
  // The format numbers are 0 until the factory has been constructed; asking for it first makes
  // them valid even for a buffer made during static initialisation.
  GetDClipBufferFactory();
  return DClipBufferFactory::CF_DtBinary;
}
UINT BlobFormat() {
  GetDClipBufferFactory();
  return DClipBufferFactory::CF_DtBlob;
}
}  // namespace

DBinaryClipBuffer::DBinaryClipBuffer(unsigned rows, unsigned cols) : DClipboardBuffer(rows, cols) {
  m_format = BinaryFormat();
}
DBinaryClipBuffer::DBinaryClipBuffer(void* data, unsigned length) : DClipboardBuffer(data, length) {
  m_format = BinaryFormat();
}
DBinaryClipBuffer::DBinaryClipBuffer(std::istream& in) : DClipboardBuffer(in) { m_format = BinaryFormat(); }
DClipboardBuffer* DBinaryClipBuffer::Create(unsigned rows, unsigned cols) { return new DBinaryClipBuffer(rows, cols); }
DClipboardBuffer* DBinaryClipBuffer::Create2(void* data, unsigned length) { return new DBinaryClipBuffer(data, length); }

// Writes a 2-byte length and then the image; a null vector is just the length 0. Everything is put
// together in a local array first, so a failed image appends nothing.
bool DBinaryClipBuffer::PutVector(HVector vector) {
  BYTE image[2 + VEC_BUDGET];
  INT length = vector ? VecGetImageSize(vector) : 0;
  if (length < 0 || length > VEC_BUDGET) length = VEC_BUDGET;
  if (length && VecWriteImage(vector, image + 2, length) != length) return false;
  pln::WriteLE16(image, static_cast<uint16_t>(length));
  return PutBytes(image, 2 + static_cast<unsigned>(length));
}

// A damaged image fails without moving the read position.
bool DBinaryClipBuffer::GetVector(HVector& vector) {
  vector = nullptr;
  BYTE word[2];
  if (!GetBytes(word, 2)) return false;
  const unsigned length = pln::ReadLE16(word);
  // Length 0 is the stored form of a null vector, so this succeeds with the vector left null.
  if (length == 0) return true;
  if (length > VEC_BUDGET || length > GetBytesLeft()) {
    // The two length bytes are given back, so the caller finds the read position where it was
    // before the call.
    UnGetBytes(2);
    return false;
  }
  HVector read = VecReadImage(GetReadPtr(), static_cast<INT>(length));
  if (!read) {
    UnGetBytes(2);
    return false;
  }
  SetReadPos(GetReadPos() + length);
  pln::MarkFreshVector(read);
  vector = read;
  return true;
}

// ---- DBlobClipBuffer

DBlobClipBuffer::DBlobClipBuffer(unsigned rows, unsigned cols) : DBinaryClipBuffer(rows, cols) {
  m_format = BlobFormat();
}
DBlobClipBuffer::DBlobClipBuffer(void* data, long length)
    : DBinaryClipBuffer(data, length > 0 ? static_cast<unsigned>(length) : 0u) {
  m_format = BlobFormat();
}
DBlobClipBuffer::DBlobClipBuffer(DDataObject& source) : DBinaryClipBuffer(1, 1) {
  m_format = BlobFormat();
  // Poke compares formats, so the format has to be set before this line; with the binary format
  // still in place a blob of style other than 2 would be refused.
  Poke(source);
}
// An empty field value: its bytes come with the first value put into it.
DBlobClipBuffer::DBlobClipBuffer(DSym*) : DBinaryClipBuffer(1, 1) {
  // Gives up the block that the base constructor allocated. SetDataPtr also sets the grow-by to 0,
  // hence the block size is set after it and not before.
  SetDataPtr(nullptr, 0, 1);
  SetBlockSize(kClipBlock);
  m_format = BlobFormat();
}
DClipboardBuffer* DBlobClipBuffer::Create(unsigned rows, unsigned cols) { return new DBlobClipBuffer(rows, cols); }
DClipboardBuffer* DBlobClipBuffer::Create2(void* data, unsigned length) {
  return new DBlobClipBuffer(data, static_cast<long>(length));
}
DDataObject* DBlobClipBuffer::CreateFromSym(DSym* sym) { return new DBlobClipBuffer(sym); }

bool DBlobClipBuffer::Request(DDataObject& target) {
  // Rewinds first, so a target that reads from the current position gets the blob from its first
  // byte.
  SetReadPos(0);
  return target.Poke(*this);
}

// In a binary buffer a blob of 3 bytes takes 7: the count as 03 00 00 00 and then the bytes.
// GetFromClipBuffer reads the same layout.
bool DBlobClipBuffer::PutInClipBuffer(DDataObject& buffer) {
  const unsigned n = DBuffer::GetBytesUsed();
  return buffer.Put(static_cast<long>(n)) && buffer.PutBlob(GetHead(), n);
}

bool DBlobClipBuffer::GetFromClipBuffer(DDataObject& buffer) {
  // The old content goes first, so a failed read leaves an empty blob rather than the previous
  // value.
  Clear();
  long count;
  if (!buffer.Get(count)) return false;
  if (count == 0) return true;
  if (count < 0) return false;
  // Refuse a length that the bytes behind it cannot hold before anything is allocated for it.
  if (auto* bytes = dynamic_cast<DBuffer*>(&buffer); bytes && static_cast<unsigned long>(count) > bytes->GetBytesLeft())
    return false;
  const unsigned n = static_cast<unsigned>(count);
  // Reserves n bytes without content, and GetBlob then fills them in place; if it fails, Clear
  // drops the unset bytes.
  if (PutBytes(nullptr, n)) {
    if (buffer.GetBlob(GetHead(), n)) return true;
    Clear();
    return false;
  }
  // Reached when the current block cannot take n bytes, for instance because its grow-by is 0 or
  // its bytes are foreign. A new block is filled completely before it replaces the old one.
  void* block = std::malloc(n);
  if (!block) return false;
  if (!buffer.GetBlob(block, n)) {
    std::free(block);
    return false;
  }
  // The grow-by is saved here because SetDataPtr resets it to 0.
  const unsigned growBy = GetBlockSize();
  SetDataPtr(block, n, 1);
  SetBlockSize(growBy);
  return true;
}
