// The AQI builder: the template of masks, the walk over the field table run by run, the field writers, the
// conversion by kind, the MAC and the field read-back.
#include "SegmentAqi.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "DLocale.h"
#include "Log.h"
#include "MsgHelpers.h"
#include "QuoteIds.h"
#include "XOVMac.h"
#include "ansym.h"

// Symbols of the fields that go into the MAC, in the order they are appended; a zero ends the
// list. It starts empty, and ComputeMac gives null until symbols are put in.
int tbMacCode[16] = {};

namespace {

constexpr int kMaxMacField = 151;
constexpr int kKeyLength = kXovMacKeyLength;
constexpr size_t kFieldTextRoom = 256;

// Shared by all builders: the next successful ComputeMac or the destructor of any builder frees
// it, so callers have to copy a MAC they want to keep.
char* g_pLastMac = nullptr;
// Overwritten by each GetFieldText call that finds its symbol.
char g_FieldText[kFieldTextRoom];

void Log(const char* format, int a, int b) {
  CLog::PrintHeader(__FILE__, __LINE__);
  CLog::Printf(format, a, b);
}

// The slot's offset in the text, or -1 (logged) when the slot is outside the row's room.
int SlotOffset(const CSegParam& table, int row, int parent, int group, SegRow& r) {
  r = table.getRow(row);
  // Slots count from 1 across the parents: parent 2, group 3 with room for 10 gives slot 13.
  const int slot = (parent - 1) * r.groupCount + group;
  if (r.fieldNo == 0 || r.width < 1 || slot < 1 || slot > r.occurrences) {
    Log("field %d: slot %d is outside its room; left out\n", r.fieldNo, slot);
    return -1;
  }
  return getPosition(table, row, slot);
}

// Exactly `width` characters of the formatted value at the slot (blank-padded when shorter).
bool Place(CXovSegment& seg, int row, char* text, int parent, int group, const char* value, size_t length) {
  // A value that is too long loses its right end. No closing null is written, as the next field
  // follows directly.
  SegRow r{};
  const int at = SlotOffset(*seg.getParam(), row, parent, group, r);
  if (at < 0 || !text) return false;
  const size_t width = static_cast<size_t>(r.width);
  if (length > width) Log("field %d: a value of %d characters cut to the field\n", r.fieldNo, static_cast<int>(length));
  const size_t n = std::min(length, width);
  std::memcpy(text + at, value, n);
  std::memset(text + at + n, ' ', width - n);
  return true;
}

// The format comes from the table, where the compiler cannot check it, so its letter is compared
// with the one the writer stands for before snprintf gets the value; a mismatch would make
// snprintf read an argument of the wrong type.
template <class... Args>
bool Formatted(CXovSegment& seg, int row, char* text, int parent, int group, char letter, Args... args) {
  const SegRow r = seg.getParam()->getRow(row);
  bool isLong = false;
  if (CSegmentAqi::FormatLetter(r.valueFormat, &isLong) != letter) {
    Log("field %d: its format does not take this value (%d); left out\n", r.fieldNo, letter);
    return false;
  }
  char small[64];
  const int n = std::snprintf(small, sizeof small, r.valueFormat, args...);
  if (n < 0) return false;
  if (static_cast<size_t>(n) < sizeof small) return Place(seg, row, text, parent, group, small, n);
  // The first snprintf returned the full length needed, so a value of 64 characters or more, such
  // as the 1188 of the yearly list, is formatted again into a buffer of that size plus the null.
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::snprintf(big.data(), big.size(), r.valueFormat, args...);
  return Place(seg, row, text, parent, group, big.data(), n);
}

const DLocale& Invariant() {
  static const DLocale locale(-1);
  return locale;
}

}  // namespace

// Finds the one conversion letter of a printf format: %-9.9s gives s, %06ld gives d and sets
// isLong. Gives 0 for no format, for no conversion and for more than one, since the writers pass a
// single value; %% is skipped as plain text.
char CSegmentAqi::FormatLetter(const char* format, bool* isLong) {
  if (!format) return 0;
  char found = 0;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p && std::strchr("-+ #0123456789.", *p)) ++p;
    bool wide = false;
    if (*p == 'l') {
      wide = true;
      ++p;
    }
    if (!*p || found) return 0;
    found = *p;
    if (isLong) *isLong = wide;
  }
  return found;
}

// The access object is borrowed and not deleted by the destructor; the table and the text belong
// to the builder.
CSegmentAqi::CSegmentAqi(CANPropMngr* access) {
  m_pAccess = access;
  m_pParam = new CAqiParam;
  m_pText = nullptr;
}

CSegmentAqi::~CSegmentAqi() {
  delete[] g_pLastMac;
  g_pLastMac = nullptr;
  delete[] m_pText;
  m_pText = nullptr;
  delete m_pParam;
  m_pParam = nullptr;
}

// One state for all builders, carried from row to row by ConvertLife and reset by BuildSegment, so
// two builds must not run at the same time.
CSegmentAqi::LivesState& CSegmentAqi::Lives() {
  static LivesState state;
  return state;
}

// ---- Writers

bool CSegmentAqi::PutChar(CXovSegment& seg, int row, char* text, int parent, int group, char value) {
  // Nothing is written, so the mask laid beforehand stays; the writers with a force argument treat
  // an empty or zero value the same way unless it is set.
  if (value == ' ' || value == '\0') return false;
  return Formatted(seg, row, text, parent, group, 'c', static_cast<int>(static_cast<unsigned char>(value)));
}

bool CSegmentAqi::PutText(CXovSegment& seg, int row, char* text, int parent, int group, char* value) {
  if (!value || !*value) return false;
  // Changes the caller's buffer, unlike PutString, which works on its own copy.
  strToupper(value);
  return Formatted(seg, row, text, parent, group, 's', static_cast<const char*>(value));
}

bool CSegmentAqi::PutString(CXovSegment& seg, int row, char* text, int parent, int group, std::string value,
                            bool force) {
  if (value.empty() && !force) return false;
  strToupper(value.data());
  return Formatted(seg, row, text, parent, group, 's', value.c_str());
}

bool CSegmentAqi::PutInt(CXovSegment& seg, int row, char* text, int parent, int group, long value, bool force) {
  if (value == 0 && !force) return false;
  // The l in the format decides the type passed on: %07ld needs a long, %02d an int.
  bool isLong = false;
  FormatLetter(seg.getParam()->getRow(row).valueFormat, &isLong);
  if (isLong) return Formatted(seg, row, text, parent, group, 'd', value);
  return Formatted(seg, row, text, parent, group, 'd', static_cast<int>(value));
}

bool CSegmentAqi::PutDouble(CXovSegment& seg, int row, char* text, int parent, int group, double value, bool force) {
  if (value == 0.0 && !force) return false;
  // The zero test comes first, and the scaling works on the local copy. A commission rate of 0.05
  // becomes 5 and is written with %06.3f as 05.000.
  ScaleToPercent(seg.getParam()->getRow(row), value);
  return Formatted(seg, row, text, parent, group, 'f', value);
}

bool CSegmentAqi::PutFormatText(CXovSegment& seg, int row, char* text, int parent, int group) {
  const char* literal = seg.getParam()->getRow(row).valueFormat;
  if (!literal) return false;
  return Place(seg, row, text, parent, group, literal, std::strlen(literal));
}

void CSegmentAqi::ScaleToPercent(const SegRow& row, double& value) {
  static const int rates[] = {ansym::IncreasingRate,  ansym::ReductionPct,    ansym::CommissionRate1,
                              ansym::CommissionRate2, ansym::CommissionRate3, ansym::CommissionRate4,
                              ansym::CommissionRate5, ansym::OverrideRate1,   ansym::OverrideRate2,
                              ansym::InterestRate1,   ansym::InterestRate2,   ansym::InterestRate3,
                              ansym::InterestRate4,   ansym::DeathBenefitRate, qlid::PaymentRateVector,
                              qlid::LumpSumRateVector};
  if (row.symbol != 0 && std::find(std::begin(rates), std::end(rates), row.symbol) != std::end(rates)) value *= 100.0;
}

// The row gives kind, format and place, the symbol gives the value; a symbol of 0 means the row's
// own. This lets ConvertLife write a joint symbol by way of the matching prime row.
bool CSegmentAqi::ConvertByKind(CXovSegment& seg, int row, int symbol, char* text, int parent, int group,
                                bool force) {
  const SegRow r = seg.getParam()->getRow(row);
  const FieldRefStruct ref = seg.getAccess()->getFieldRef(symbol ? symbol : r.symbol);
  switch (r.kind) {
    case 1:
    case 5:
      return PutInt(seg, row, text, parent, group, peekRefInt(ref), force);
    case 2: {
      std::string value = peekRefString(ref);
      // An empty text is left out even when forced.
      return !value.empty() && PutString(seg, row, text, parent, group, value, force);
    }
    case 3:
    case 4:
      return PutDouble(seg, row, text, parent, group, peekRefDouble(ref), force);
    case 6: {
      const long day = peekRefJulian(ref);
      if (day <= 0) return false;
      return PutString(seg, row, text, parent, group, Invariant().JulianToString(day, "DDMMMYYYY"), force);
    }
    case 7:
      return PutInt(seg, row, text, parent, group, peekRefLong(ref), force);
    default:
      return false;
  }
}

// ---- The walk

bool CSegmentAqi::SelectFirstOfGroup(CANPropMngr& access, int table) {
  switch (table) {
    case ansym::PremiumRows: return access.firstRecord(CANPropMngr::kPremiums);
    case ansym::LivesRows: return access.firstRecord(CANPropMngr::kLives);
    case ansym::IncomeRows: return access.firstRecord(CANPropMngr::kPayments);
    case ansym::LumpSumRows: return access.firstRecord(CANPropMngr::kLumpSums);
    default: return false;
  }
}

// Has to name the same kinds as SelectFirstOfGroup, or the walk would select one record set and
// step another. A false result, which an unknown table gives too, stops the loop in FillFields
// that asked.
bool CSegmentAqi::Advance(CANPropMngr& access, int table) {
  switch (table) {
    case ansym::PremiumRows: return access.nextRecord(CANPropMngr::kPremiums);
    case ansym::LivesRows: return access.nextRecord(CANPropMngr::kLives);
    case ansym::IncomeRows: return access.nextRecord(CANPropMngr::kPayments);
    case ansym::LumpSumRows: return access.nextRecord(CANPropMngr::kLumpSums);
    default: return false;
  }
}

// Handles the neighbouring rows of one run together: for each parent and group record it converts
// all rows of the run before stepping on. The loops end at the room given in the table, so a sixth
// life is not reached, or earlier when there are no more records.
void CSegmentAqi::FillFields(char* text, int firstRow) {
  const CSegParam& table = *m_pParam;
  for (int row = firstRow; !isPastEnd(table, row);) {
    const SegRow first = table.getRow(row);
    const int end = getRunEnd(table, row, first.parentGroup, first.group);
    bool stop = false;
    if (first.parentGroup) stop = !SelectFirstOfGroup(first.parentGroup);
    for (int p = 1; p <= first.parentCount && !stop; ++p) {
      // The group starts again at its first record for each parent.
      if (first.group) stop = !SelectFirstOfGroup(first.group);
      for (int g = 1; g <= first.groupCount && !stop; ++g) {
        for (int i = row; i < end; ++i) ConvertField(i, p, text, g);
        if (first.group) stop = !Advance(*m_pAccess, first.group);
      }
      // This replaces a stop left by the inner loop, so a life without incomes, or with fewer than
      // ten, does not end the walk over the lives.
      if (first.parentGroup) stop = !Advance(*m_pAccess, first.parentGroup);
    }
    row = end;
  }
}

size_t CSegmentAqi::LayTemplate(const CSegParam& table, char* text, size_t room) {
  size_t length = 0;
  for (int row = 0; !isPastEnd(table, row); ++row) {
    const SegRow r = table.getRow(row);
    // A row without blank format or width, such as JointStepMark, takes no place in the template.
    if (!r.blankFormat || r.width < 1) continue;
    const char* mask = getBlankMask(table, row);
    const size_t n = strnlen(mask, static_cast<size_t>(r.width));
    for (int k = 0; k < r.occurrences && length + n <= room; ++k, length += n) std::memcpy(text + length, mask, n);
  }
  return length;
}

// Lays the masks, sets two fields to zeros, then fills in the values; the order matters because a
// slot that gets no value keeps the earlier layer. The text belongs to the builder and lasts until
// the next build or the destructor.
char* CSegmentAqi::BuildSegment() {
  const CSegParam& table = *m_pParam;
  const int total = getTotalLength(table);
  delete[] m_pText;
  // The parentheses zero the buffer, so the text is closed even where the template comes out
  // shorter than the total.
  m_pText = new char[static_cast<size_t>(total) + 1]();
  // The template: each field's mask appended as a text, so a field wider than the mask text gets only that much
  // and the masks after it stand early (the back office reads the text as written).
  LayTemplate(table, m_pText, static_cast<size_t>(total));
  // The amounts of fields 127 and 128 read as zero where nothing is written.
  for (const int vector : {qlid::PaymentAmountVector, qlid::PaymentValueVector}) {
    const int row = findRowBySymbol(table, vector);
    if (row < 0) continue;
    const SegRow r = table.getRow(row);
    // With parent 1 the slot sum comes down to the group number, so counting that to 50 reaches
    // all lives and incomes.
    for (int slot = 1; slot <= r.occurrences; ++slot) Place(*this, row, m_pText, 1, slot, "000000000.00", 12);
  }
  // Every build starts from the proposal itself and the first life.
  Lives() = LivesState{};
  m_pAccess->setCurrentKind(CANPropMngr::kDocument);
  FillFields(m_pText, 0);
  return m_pText;
}

// ---- MAC and read-back

char* CSegmentAqi::ComputeMac(const char* prefix, const char* reference) {
  // Joins the prefix and the first slot of each listed field, at most 151 characters of each, from
  // the text of the last build, and hashes that with a key made from the reference. Gives null
  // when no listed field is found, nothing was built, or the key or the hash fails.
  const CSegParam& table = *m_pParam;
  int total = 0;
  for (size_t k = 0; k < std::size(tbMacCode) && tbMacCode[k]; ++k) {
    const int row = findRowBySymbol(table, tbMacCode[k]);
    if (row >= 0) total += std::min<int>(table.getRow(row).width, kMaxMacField);
  }
  if (total <= 0 || !m_pText) return nullptr;
  m_pAccess->setCurrentKind(CANPropMngr::kDocument);
  std::string input = prefix ? prefix : "";
  for (size_t k = 0; k < std::size(tbMacCode) && tbMacCode[k]; ++k) {
    const int row = findRowBySymbol(table, tbMacCode[k]);
    if (row < 0) continue;
    input.append(m_pText + getPosition(table, row, 1), std::min<int>(table.getRow(row).width, kMaxMacField));
  }
  char key[kKeyLength + 1] = {};
  std::string ref = reference ? reference : "";
  if (XOVgetKeyMAC(ref.data(), key, kKeyLength) != kKeyLength) {
    Log("no MAC: the reference number gives no key of %d characters (%d)\n", kKeyLength, static_cast<int>(ref.size()));
    return nullptr;
  }
  char out[17] = {};
  if (XOVHashMac(input.data(), static_cast<unsigned>(input.size()), key, kKeyLength, out) != 1) return nullptr;
  // The old MAC is freed after the new one has succeeded, so a failed call leaves it in place.
  delete[] g_pLastMac;
  g_pLastMac = new char[17];
  std::memcpy(g_pLastMac, out, 17);
  return g_pLastMac;
}

// Reads the first slot of a field from the given text by its place in the table. An unknown symbol
// gives null; a field too wide for the buffer, such as field 121, or a text that ends too early
// gives an empty string.
char* CSegmentAqi::GetFieldText(const char* text, int symbol) {
  const CSegParam& table = *m_pParam;
  const int row = findRowBySymbol(table, symbol);
  if (row < 0) {
    Log("symbol %d has no AQI field (%d)\n", symbol, row);
    return nullptr;
  }
  const size_t at = static_cast<size_t>(getPosition(table, row, 1));
  const size_t width = static_cast<size_t>(table.getRow(row).width);
  g_FieldText[0] = '\0';
  if (width >= kFieldTextRoom) {
    Log("symbol %d: its field of %d characters is wider than the field text\n", symbol, static_cast<int>(width));
  } else if (!text || strnlen(text, at + width) < at + width) {
    Log("symbol %d: the received text ends before its field (%d)\n", symbol, static_cast<int>(at + width));
  } else {
    std::memcpy(g_FieldText, text + at, width);
    g_FieldText[width] = '\0';
  }
  return g_FieldText;
}
