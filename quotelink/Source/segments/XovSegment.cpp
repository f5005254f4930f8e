// The field-table walkers, the peeks by field reference and the month lengths.
#include "XovSegment.h"

#include <algorithm>
#include <cstring>

#include "ansym.h"

namespace {
// The last mask handed out, shared by every table of the process.
char* g_pBlankMask = nullptr;

// Clears the pointer after the delete, so that freeing twice in a row does nothing the second
// time.
void FreeMask() {
  delete[] g_pBlankMask;
  g_pBlankMask = nullptr;
}

// The narrowest holder set in the reference wins: the record set, then the record, then the
// document. Null when none is set, which each peek below has to check.
DDataManager* Holder(const FieldRefStruct& ref) {
  return ref.recordSet ? ref.recordSet : ref.record ? ref.record : ref.document;
}
}  // namespace

// The mask is shared, so the end of one table also frees a mask obtained through another.
CSegParam::~CSegParam() { FreeMask(); }

SegRow CSegParam::getRow(int) const { return SegRow{}; }

// Reads the rows once and keeps the results for later calls. A table has to end with a row whose
// fieldNo is 0, or the loop does not stop. Rows of 10 x 1 and 5 x 3 give the offsets 0, 10 and 25,
// the last being the total length.
void CSegParam::walk() const {
  if (!m_Offsets.empty()) return;
  int at = 0;
  for (int i = 0;; ++i) {
    const SegRow r = getRow(i);
    m_Offsets.push_back(at);
    if (r.fieldNo == 0) break;
    m_Symbols.emplace_back(r.symbol, i);
    at += r.width * r.occurrences;
  }
  // Sorted by symbol and then by row, so that the search in firstRowOf lands on the lowest row of
  // a symbol.
  std::sort(m_Symbols.begin(), m_Symbols.end());
}

int CSegParam::rowCount() const {
  walk();
  // The offsets hold one entry more than there are rows, for the end row.
  return static_cast<int>(m_Offsets.size()) - 1;
}

// The row must lie from 0 to rowCount(); the index is not checked here.
int CSegParam::rowOffset(int row) const {
  walk();
  return m_Offsets[static_cast<size_t>(row)];
}

int CSegParam::firstRowOf(int symbol) const {
  walk();
  const auto it = std::lower_bound(m_Symbols.begin(), m_Symbols.end(), std::make_pair(symbol, 0));
  return it != m_Symbols.end() && it->first == symbol ? it->second : -1;
}

bool isPastEnd(const CSegParam& table, int row) { return row < 0 || row >= table.rowCount(); }

// The mask stays owned here and is valid until the next call or the end of a table, so a caller
// that needs it longer copies it.
const char* getBlankMask(const CSegParam& table, int row) {
  FreeMask();
  const SegRow r = table.getRow(row);
  if (!r.blankFormat || r.width < 1) return nullptr;
  g_pBlankMask = new char[r.width + 1]();
  const char* mask = table.getMaskText();
  const size_t have = mask ? std::strlen(mask) : 0;
  std::memcpy(g_pBlankMask, mask, std::min<size_t>(have, static_cast<size_t>(r.width)));
  return g_pBlankMask;
}

int getPosition(const CSegParam& table, int row, int slot) {
  // A row outside the table stands at the end.
  const int at = table.rowOffset(std::clamp(row, 0, table.rowCount()));
  // Slots count from 1: slot 2 of a row at 30 with width 5 starts at 35.
  return at + table.getRow(row).width * (slot - 1);
}

int getTotalLength(const CSegParam& table) { return table.rowOffset(table.rowCount()); }

int findRowBySymbol(const CSegParam& table, int symbol) { return table.firstRowOf(symbol); }

int findLifeRowBySymbol(const CSegParam& table, int symbol) {
  // Goes row by row, because the symbol index knows nothing of groups.
  for (int i = 0;; ++i) {
    const SegRow r = table.getRow(i);
    if (r.fieldNo == 0) return -1;
    if (r.parentGroup == 0 && r.group == ansym::LivesRows && r.symbol == symbol) return i;
  }
}

// The end is exclusive; a start row that does not match is returned itself.
int getRunEnd(const CSegParam& table, int row, int parentGroup, int group) {
  for (int i = row;; ++i) {
    const SegRow r = table.getRow(i);
    if (r.fieldNo == 0 || r.parentGroup != parentGroup || r.group != group) return i;
  }
}

std::string peekRefString(const FieldRefStruct& ref) {
  const DDataManager* d = Holder(ref);
  return d ? d->PeekString(ref.symbol) : std::string();
}
double peekRefDouble(const FieldRefStruct& ref) {
  const DDataManager* d = Holder(ref);
  return d ? d->PeekDouble(ref.symbol) : 0.0;
}
TJulian peekRefJulian(const FieldRefStruct& ref) {
  const DDataManager* d = Holder(ref);
  return d ? d->PeekJulian(ref.symbol) : TJulian();
}
int peekRefInt(const FieldRefStruct& ref) {
  const DDataManager* d = Holder(ref);
  return d ? d->PeekInt(ref.symbol) : 0;
}
long peekRefLong(const FieldRefStruct& ref) {
  const DDataManager* d = Holder(ref);
  return d ? d->PeekLong(ref.symbol) : 0;
}
HVector peekRefVector(const FieldRefStruct& ref) {
  const DDataManager* d = Holder(ref);
  return d ? d->PeekVector(ref.symbol) : nullptr;
}

int daysInMonth(int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // February has 28 days here, since no year is passed in; a month outside 1 to 12 gets 31.
  return month >= 1 && month <= 12 ? days[month - 1] : 31;
}

void clampDayToMonth(int& day, int month) {
  if (day > daysInMonth(month)) day = daysInMonth(month);
}
