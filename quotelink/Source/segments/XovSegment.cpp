// The field-table walkers, the peeks by field reference and the month lengths.
#include "XovSegment.h"

#include <algorithm>
#include <cstring>

#include "ansym.h"

namespace {
// The last mask handed out, shared by every table of the process.
char* g_pBlankMask = nullptr;

void FreeMask() {
  delete[] g_pBlankMask;
  g_pBlankMask = nullptr;
}

DDataManager* Holder(const FieldRefStruct& ref) {
  return ref.recordSet ? ref.recordSet : ref.record ? ref.record : ref.document;
}
}  // namespace

CSegParam::~CSegParam() { FreeMask(); }

SegRow CSegParam::getRow(int) const { return SegRow{}; }

bool isPastEnd(const CSegParam& table, int row) {
  if (row < 0) return true;
  for (int i = 0; i <= row; ++i)
    if (table.getRow(i).fieldNo == 0) return true;
  return false;
}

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
  int at = 0;
  for (int i = 0; i < row; ++i) {
    const SegRow r = table.getRow(i);
    at += r.width * r.occurrences;
  }
  return at + table.getRow(row).width * (slot - 1);
}

int getTotalLength(const CSegParam& table) {
  int total = 0;
  for (int i = 0;; ++i) {
    const SegRow r = table.getRow(i);
    if (r.fieldNo == 0) return total;
    total += r.width * r.occurrences;
  }
}

int findRowBySymbol(const CSegParam& table, int symbol) {
  for (int i = 0;; ++i) {
    const SegRow r = table.getRow(i);
    if (r.fieldNo == 0) return -1;
    if (r.symbol == symbol) return i;
  }
}

int findLifeRowBySymbol(const CSegParam& table, int symbol) {
  for (int i = 0;; ++i) {
    const SegRow r = table.getRow(i);
    if (r.fieldNo == 0) return -1;
    if (r.parentGroup == 0 && r.group == ansym::LivesRows && r.symbol == symbol) return i;
  }
}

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
  return month >= 1 && month <= 12 ? days[month - 1] : 31;
}

void clampDayToMonth(int& day, int month) {
  if (day > daysInMonth(month)) day = daysInMonth(month);
}
