// Clip buffers: value objects that are byte buffers. The binary encoding puts values back to back, without
// tags, little-endian: int, long and day numbers 4 bytes, doubles 8, a character 1, a text its characters and
// a zero byte, a vector its 16-bit image length and image, a blob its 4-byte length and bytes.
#pragma once

#include <iosfwd>
#include <vector>

#include "Buffer.h"
#include "DataObject.h"

// The base of every clip buffer; its typed Gets and Puts are the binary encoding.
class PLN_EXPORT DClipboardBuffer : public DDataObject, public DBuffer {
 public:
  // Owning, 1024 bytes growing by 1024.
  DClipboardBuffer(unsigned rows, unsigned cols);
  // Over existing bytes, not owning; one row, one column.
  DClipboardBuffer(void* data, unsigned length);
  // The stream form of DBuffer; one row, one column.
  explicit DClipboardBuffer(std::istream& in);
  DClipboardBuffer(const DClipboardBuffer&) = default;
  DClipboardBuffer& operator=(const DClipboardBuffer&) = default;
  ~DClipboardBuffer() override;

  bool Dimension(unsigned rows, unsigned cols) override;
  // Puts the finished bytes on the clipboard under GetClipboardFormat().
  bool CutNow(HWND owner) override;
  void* CloneData(unsigned unused = 0) override;
  void* TakeData() override;
  void* SeeData() override;
  int GetVarType() override { return 71; }
  bool PutBlankRow() override;
  bool Reset() override;
  bool Finish() override;
  bool GetBlob(void* data, unsigned length) override;
  bool PutBlob(const void* data, unsigned length) override;

  // A stored text is passed whole; the caller gets what fits.
  bool Get(std::string& text) override;
  bool Get(TJulian& date) override;
  bool Get(double& value) override;
  bool Get(long& value) override;
  bool Get(int& value) override;
  bool Get(char& value) override;
  bool Get(char* text, unsigned size) override;
  bool Put(TJulian date) override;
  bool Put(double value) override;
  bool Put(long value) override;
  bool Put(int value) override;
  bool Put(char value) override;
  bool Put(const char* text) override;
  using DDataObject::Get;
  using DDataObject::Put;

  // Takes the bytes of a scalar or of a buffer of the same clipboard format as its whole content.
  bool Poke(DDataObject& source) override;
  bool Request(DDataObject& target) override;
  unsigned GetRowCount() override { return m_rows; }
  unsigned GetColCount() override { return m_cols; }
  unsigned GetBytesUsed() override { return DBuffer::GetBytesUsed(); }
  unsigned GetAttributes() override { return m_attributes; }
  bool SetExtendMode(bool on) override;
  bool SetTabularMode(bool on) override;
  UINT GetClipboardFormat() override { return m_format; }
  virtual UINT GetClipFormat() { return m_format; }

  // Used 0, read position 0, rows and columns 0, cursors 0, not finished, attributes 3.
  void Clear() override;
  bool IsFinished() const { return m_finished; }

 protected:
  // Owning, size bytes growing by growBy.
  DClipboardBuffer(unsigned rows, unsigned cols, unsigned size, unsigned growBy);

  uint32_t m_rows = 1;
  uint32_t m_cols = 1;
  uint32_t m_curCol = 0;
  uint32_t m_curRow = 0;
  bool m_finished = false;
  uint32_t m_attributes = 3;
  uint32_t m_format = 0;
};

// The binary clip buffer ("DtBinary"): the system's one binary encoding of values.
class PLN_EXPORT DBinaryClipBuffer : public DClipboardBuffer {
 public:
  DBinaryClipBuffer(unsigned rows = 1, unsigned cols = 1);
  DBinaryClipBuffer(void* data, unsigned length);
  explicit DBinaryClipBuffer(std::istream& in);
  DBinaryClipBuffer(const DBinaryClipBuffer&) = default;
  DBinaryClipBuffer& operator=(const DBinaryClipBuffer&) = default;
  static DClipboardBuffer* Create(unsigned rows, unsigned cols);
  static DClipboardBuffer* Create2(void* data, unsigned length);

  // The vector image: its 16-bit length L and the L bytes from the handle on (two zero bytes for none).
  // A vector read back is a fresh copy that the receiver frees once it has taken its own.
  bool GetVector(HVector& vector) override;
  bool PutVector(HVector vector) override;
  int Style() override { return 4; }
};

// A block of bytes as a field value ("DtBlob"); in a record image it is its 4-byte length and its bytes.
class PLN_EXPORT DBlobClipBuffer : public DBinaryClipBuffer {
 public:
  DBlobClipBuffer(unsigned rows = 1, unsigned cols = 1);
  DBlobClipBuffer(void* data, long length);
  explicit DBlobClipBuffer(DDataObject& source);
  explicit DBlobClipBuffer(DSym* sym);
  DBlobClipBuffer(const DBlobClipBuffer&) = default;
  DBlobClipBuffer& operator=(const DBlobClipBuffer&) = default;
  static DClipboardBuffer* Create(unsigned rows, unsigned cols);
  static DClipboardBuffer* Create2(void* data, unsigned length);
  static DDataObject* CreateFromSym(DSym* sym);

  // Hands the whole content over (from the start).
  bool Request(DDataObject& target) override;
  bool PutInClipBuffer(DDataObject& buffer) override;
  bool GetFromClipBuffer(DDataObject& buffer) override;
};

typedef DClipboardBuffer* (*DClipBufferShapeCreator)(unsigned rows, unsigned cols);
typedef DClipboardBuffer* (*DClipBufferBytesCreator)(void* data, unsigned length);

// Clipboard formats and the clip-buffer classes exchanged under them.
class PLN_EXPORT DClipBufferFactory {
 public:
  DClipBufferFactory();
  // Registers the name with the clipboard and appends a registration; the format number.
  UINT RegisterClipboardFormatA(const char* name, DClipBufferShapeCreator shape, DClipBufferBytesCreator bytes);
  // Appends a registration for an existing format number.
  UINT RegisterClipboardFormatA(UINT format, DClipBufferShapeCreator shape, DClipBufferBytesCreator bytes);
  bool ValidClipboardFormat(UINT format) const;
  // A new buffer of the format from its earliest registration; null when the format is not registered.
  DClipboardBuffer* CreateClipBuffer(UINT format, int rows, int cols) const;
  DClipboardBuffer* CreateClipBuffer(UINT format, void* data, unsigned length) const;
  // A buffer of the format over a copy of the clipboard's data (the buffer owns the copy); null when the
  // clipboard cannot be opened, holds no data of the format or the format is not registered.
  DDataObject* Paste(HWND owner, UINT format) const;

  static UINT CF_XlTable;
  static UINT CF_Csv;
  static UINT CF_DtBinary;
  static UINT CF_DtBlob;

 private:
  struct Registration {
    DClipBufferShapeCreator shape;
    DClipBufferBytesCreator bytes;
    UINT format;
  };
  const Registration* Find(UINT format) const;
  std::vector<Registration> m_registrations;
};

// The process's clip-buffer factory (its formats are registered when the library is loaded).
PLN_EXPORT DClipBufferFactory* GetDClipBufferFactory();
