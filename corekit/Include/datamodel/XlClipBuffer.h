// The table clip buffer ("XlTable"): typed cells in runs, little-endian 32-bit fields throughout.
//
//   header  16, 4, rows, columns
//   run     cell type, length (the bytes of the run after this field), the run's cells
//
// Cell types: 1 number (8-byte double), 2 text (a length byte 0 to 255 and that many characters), 3 boolean
// (4 bytes), 4 error (4-byte number), 5 blank (no bytes), 6 integer (4 bytes), 7 skip (no bytes). Each run
// holds cells of one type; a run of a blank or skip type is one cell. Error numbers 0, 7, 15, 23, 29, 36 and
// 42 read as "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!" and "#N/A".
#pragma once

#include "ClipBuffer.h"

class PLN_EXPORT DXlClipBuffer : public DBinaryClipBuffer {
 public:
  // Writes the header with those counts.
  DXlClipBuffer(unsigned rows = 1, unsigned cols = 1);
  // Over existing bytes, not owning: the counts of a header that is one (0 and 0 otherwise); reading starts
  // after it.
  DXlClipBuffer(void* data, unsigned length);
  DXlClipBuffer(const DXlClipBuffer&) = default;
  DXlClipBuffer& operator=(const DXlClipBuffer&) = default;
  static DClipboardBuffer* Create(unsigned rows, unsigned cols);
  static DClipboardBuffer* Create2(void* data, unsigned length);

  // Fails once cells are written and the column count would change; otherwise each count becomes the larger.
  bool Dimension(unsigned rows, unsigned cols) override;
  // Empty again, with a new header of no rows and columns.
  void Clear() override;
  // The first call closes the open run, raises the row count until rows x columns holds every cell, pads the
  // missing cells with blank cells and writes the counts into the header (no padding without columns).
  bool Finish() override;
  // Reading starts again after the header.
  bool Reset() override;

  // The next cell read as the type asked for; false, moving nothing, past the end, for a damaged run, and (as
  // text) for an error cell of an unknown number or (as a character) for a cell that is not text.
  bool Get(std::string& text) override;
  bool Get(char* text, unsigned size) override;
  bool Get(double& value) override;
  bool Get(long& value) override;
  bool Get(int& value) override;
  // A text cell read as a short date, a number or integer cell as a day number, a blank cell as no date.
  bool Get(TJulian& date) override;
  // The first character of a text cell.
  bool Get(char& value) override;
  // A number cell for doubles and longs, an integer cell for ints, a text cell (cut to 255 characters) for
  // texts, dates (their short-date text; false for no date) and single characters.
  bool Put(const char* text) override;
  bool Put(double value) override;
  bool Put(long value) override;
  bool Put(int value) override;
  bool Put(TJulian date) override;
  bool Put(char value) override;
  using DBinaryClipBuffer::Get;
  using DBinaryClipBuffer::Put;
  // A vector travels as its first 100 values, and comes back as up to 100 numbers.
  bool GetVector(HVector& vector) override;
  bool PutVector(HVector vector) override;

  // The row and column fields of the header (null without one), valid until the next value is put.
  virtual DWORD* XlRowCount();
  virtual DWORD* XlColCount();

 private:
  struct Cell {
    uint32_t type = 0;
    double number = 0.0;
    int32_t integer = 0;
    const char* text = nullptr;
    unsigned length = 0;
  };
  struct ReadMark {
    unsigned pos;
    uint32_t type;
    uint32_t left;
  };
  ReadMark Mark() const;
  // Back to the mark; false.
  bool Restore(const ReadMark& mark);
  bool WriteHeader();
  DWORD* HeaderField(unsigned offset);
  // Starts a run of that type unless one is open, and counts the cell.
  bool BeginCell(uint32_t type);
  void CloseRun();
  // The next cell; false, moving nothing, when there is none or it is damaged.
  bool ReadCell(Cell& cell);
  bool ReadText(Cell& cell, std::string& text);

  uint32_t m_cells = 0;
  uint32_t m_runType = 0;
  uint32_t m_lengthPos = 0;
  // The run being read: its type and the bytes of it not read yet.
  uint32_t m_readType = 0;
  uint32_t m_readLeft = 0;
};
