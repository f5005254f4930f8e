// What the fixed-width segments of a quotation share: the field table (rows of field number, width, the tables a
// row repeats over and their room, symbol, slots, conversion, formats and kind), its walkers, the peeks through a
// field reference, and the segment base.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "CANPropMngr.h"
#include "TJulian.h"
#include "plnexport.h"

// One field of a fixed-width segment; a row whose fieldNo is 0 ends the table.
struct SegRow {
  int32_t fieldNo;
  int16_t width;
  int32_t parentGroup;
  int16_t parentCount;
  int32_t group;
  int16_t groupCount;
  int32_t symbol;
  int32_t occurrences;
  int32_t conversion;
  const char* valueFormat;
  const char* blankFormat;
  int32_t kind;
  int32_t unused;
};

// The end row of the stored tables.
inline constexpr SegRow kEndRow = {0, -1, -1, -1, -1, -1, -1, 0, 0, nullptr, nullptr, 0, 0};

class PLN_EXPORT CSegParam {
 public:
  explicit CSegParam(const char* mask = "") : m_pMask(mask) {}
  // Frees the process-wide blank mask.
  virtual ~CSegParam();
  // The row at the index; the base answers an all-zero row (the end) for every index.
  virtual SegRow getRow(int index) const;
  const char* getMaskText() const { return m_pMask; }
  // The rows before the end row, and each row's offset (the rows are constant: walked once, on first use).
  int rowCount() const;
  int rowOffset(int row) const;
  // The first row with the symbol (an index made by the same walk); -1 when none.
  int firstRowOf(int symbol) const;

 protected:
  const char* m_pMask;

 private:
  void walk() const;
  mutable std::vector<int> m_Offsets;  // one per row, then the total
  mutable std::vector<std::pair<int32_t, int>> m_Symbols;  // (symbol, row) of every row, by symbol then row
};

// Walkers (0-based rows, 1-based slots).
PLN_EXPORT bool isPastEnd(const CSegParam& table, int row);
// The row's mask, the first `width` characters of the table's mask text NUL-padded, in the process-wide buffer
// (valid until the next call or a table's destruction); null for a row without a blank format or width.
PLN_EXPORT const char* getBlankMask(const CSegParam& table, int row);
PLN_EXPORT int getPosition(const CSegParam& table, int row, int slot);
PLN_EXPORT int getTotalLength(const CSegParam& table);
PLN_EXPORT int findRowBySymbol(const CSegParam& table, int symbol);
// The first row of the lives run (no parent, group the lives) with the symbol; -1 when none.
PLN_EXPORT int findLifeRowBySymbol(const CSegParam& table, int symbol);
PLN_EXPORT int getRunEnd(const CSegParam& table, int row, int parentGroup, int group);

// Peeks through a field reference: its record set, else its record, else its document; nothing named gives 0,
// an empty text, no date or null.
PLN_EXPORT std::string peekRefString(const FieldRefStruct& ref);
PLN_EXPORT double peekRefDouble(const FieldRefStruct& ref);
PLN_EXPORT TJulian peekRefJulian(const FieldRefStruct& ref);
PLN_EXPORT int peekRefInt(const FieldRefStruct& ref);
PLN_EXPORT long peekRefLong(const FieldRefStruct& ref);
PLN_EXPORT HVector peekRefVector(const FieldRefStruct& ref);

// Days of a month as the back office counts them: February 28 in every year; a month outside 1 to 12 gives 31.
PLN_EXPORT int daysInMonth(int month);
PLN_EXPORT void clampDayToMonth(int& day, int month);

class PLN_EXPORT CXovSegment {
 public:
  virtual ~CXovSegment() = default;
  CANPropMngr* getAccess() const { return m_pAccess; }
  const CSegParam* getParam() const { return m_pParam; }
  const char* getText() const { return m_pText; }

 protected:
  CANPropMngr* m_pAccess = nullptr;  // not owned
  CSegParam* m_pParam = nullptr;     // owned by the derived segment
  char* m_pText = nullptr;           // owned by the derived segment
};
