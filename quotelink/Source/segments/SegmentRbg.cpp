// The RBG segment: its table, the walk (each run written once: the proposal, then the first life) and its
// conversions of premiums, product, payment code, dates and time.
#include "SegmentRbg.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "DSymTable.h"
#include "Dates.h"
#include "QuoteIds.h"
#include "SegmentAqi.h"
#include "ansym.h"

namespace {

// 97 spaces: every field's blank mask is spaces.
constexpr auto kSpaces = [] {
  struct Text {
    char c[98];
  } t{};
  for (int i = 0; i < 97; ++i) t.c[i] = ' ';
  return t;
}();

// Field, width, table, symbol, conversion, value format, kind (every row: no parent, room 1, a blank format).
constexpr SegRow Row(int32_t field, int16_t width, int32_t group, int32_t symbol, int32_t conversion,
                     const char* format, int32_t kind) {
  return SegRow{field, width, 0, 1, group, 1, symbol, 1, conversion, format, "", kind, 1};
}

constexpr SegRow kRows[CRbgParam::kRows] = {
    Row(401, 1, 0, ansym::AnnuityTimingText, 18, "%-1.1s", 2),
    Row(402, 2, 0, 0, 34, "IP", 2),
    Row(399, 2, 0, 0, 34, "AN", 2),
    Row(400, 3, 0, ansym::ProductType, 38, "%-3.3s", 2),
    Row(404, 12, 0, ansym::PolicyNumber, 0, "%-12.12s", 2),
    Row(405, 12, 0, ansym::BackOfficeQuotationReference, 34, "            ", 2),
    Row(406, 5, 0, ansym::AgentBranch, 0, "%-5.5s", 2),
    Row(407, 7, 0, ansym::EffectiveDate, 21, "%-7.7s", 6),
    Row(409, 1, 0, 0, 39, "%-1.1s", 1),
    Row(410, 60, 0, ansym::PremiumAmt, 11, "%-60.60s", 2),
    Row(411, 10, 0, 0, 34, "0000000000", 2),
    Row(412, 10, 0, 0, 34, "0000000000", 2),
    Row(413, 35, 0, qlid::QuotationCount, 41, "%-35.35s", 2),
    Row(414, 7, 0, ansym::EffectiveDate, 21, "%-7.7s", 6),
    Row(415, 20, ansym::LivesRows, ansym::PrimeLastName, 0, "%-20.20s", 2),
    Row(420, 1, ansym::LivesRows, 0, 34, " ", 2),
    Row(421, 9, ansym::LivesRows, ansym::PrimeFirstName, 0, "%-9.9s", 2),
    Row(417, 7, 0, ansym::EffectiveDate, 21, "%-7.7s", 6),
    Row(418, 6, 0, ansym::TimeTextEffectiveDate, 21, "%-6.6s", 2),
    Row(419, 6, 0, ansym::ProducerNumberProposal, 0, "%06ld", 7),
};

// A premium's table number as the back office counts it.
double Rated(int x) { return ((x - 1) / 40.0 - 3.0) * 8.0 + 1.0; }

}  // namespace

CRbgParam::CRbgParam() : CSegParam(kSpaces.c) {}

SegRow CRbgParam::getRow(int index) const { return index >= 0 && index < kRows ? ::kRows[index] : kEndRow; }

CSegmentRbg::CSegmentRbg(CANPropMngr* access) {
  m_pAccess = access;
  m_pParam = new CRbgParam;
}

CSegmentRbg::~CSegmentRbg() {
  delete[] m_pText;
  m_pText = nullptr;
  delete m_pParam;
  m_pParam = nullptr;
}

char* CSegmentRbg::buildRbgSegment() {
  const int total = getTotalLength(*m_pParam);
  delete[] m_pText;
  m_pText = new char[static_cast<size_t>(total) + 1]();
  CSegmentAqi::LayTemplate(*m_pParam, m_pText, static_cast<size_t>(total));
  fillRbgFields(m_pText, 0);
  return m_pText;
}

void CSegmentRbg::fillRbgFields(char* text, int firstRow) {
  const CSegParam& table = *m_pParam;
  for (int row = firstRow; !isPastEnd(table, row);) {
    const SegRow first = table.getRow(row);
    const int end = getRunEnd(table, row, first.parentGroup, first.group);
    bool stop = false;
    if (first.parentGroup) stop = !CSegmentAqi::SelectFirstOfGroup(*m_pAccess, first.parentGroup);
    if (!stop && first.group) stop = !CSegmentAqi::SelectFirstOfGroup(*m_pAccess, first.group);
    if (!stop) {
      for (int i = row; i < end; ++i) {
        if (!first.parentGroup && !first.group) m_pAccess->setCurrentKind(CANPropMngr::kDocument);
        convertRbgField(i, text, 1, 1);
      }
    }
    if (first.group) CSegmentAqi::Advance(*m_pAccess, first.group);
    if (first.parentGroup) CSegmentAqi::Advance(*m_pAccess, first.parentGroup);
    row = end;
  }
}

bool CSegmentRbg::convertRbgField(int row, char* text, int parent, int group) {
  const SegRow r = m_pParam->getRow(row);
  DDataManager* doc = m_pAccess->getDocument();
  switch (r.conversion) {
    case 11:
      return PremiumAmounts(row, text);
    case 18:
      return PaymentCode(row, text);
    case 21:
      return DateOrTime(row, text);
    case 34:
      return CSegmentAqi::PutFormatText(*this, row, text, parent, group);
    case 38: {
      static const char* const codes[] = {"REG", "NRE", "CHI", "STE"};
      const int product = doc ? doc->PeekInt(ansym::ProductType) : 0;
      if (product < 8 || product > 11) return false;
      std::string code = codes[product - 8];
      return CSegmentAqi::PutText(*this, row, text, parent, group, code.data());
    }
    case 39: {
      char count[16];
      std::snprintf(count, sizeof count, "%.1d", CountPremiums());  // the count in at least one digit
      return CSegmentAqi::PutText(*this, row, text, parent, group, count);
    }
    case 41:
      return PremiumValues(row, text);
    default:
      return CSegmentAqi::ConvertByKind(*this, row, 0, text, parent, group, false);
  }
}

int CSegmentRbg::CountPremiums() {
  int n = 0;
  for (bool on = m_pAccess->firstRecord(CANPropMngr::kPremiums); on; on = m_pAccess->nextRecord(CANPropMngr::kPremiums)) ++n;
  return n;
}

namespace {
// A value of the current row of the kind: the row's own field, else the proposal's (where the dictionary keeps it).
template <class Peek>
auto RowValue(CANPropMngr& access, int kind, int symbol, Peek peek) {
  DRecSet* set = access.setOf(kind);
  DSymTable* table = set ? set->GetSymTable() : nullptr;
  DDataManager* from = table && table->Lookup(symbol) ? set : access.getDocument();
  return peek(from, symbol);
}
const auto kInt = [](DDataManager* d, int s) { return d ? d->PeekInt(s) : 0; };
const auto kDouble = [](DDataManager* d, int s) { return d ? d->PeekDouble(s) : 0.0; };
}  // namespace

bool CSegmentRbg::PremiumAmounts(int row, char* text) {
  double amounts[kPremiums] = {};
  bool current = m_pAccess->firstRecord(CANPropMngr::kPremiums);
  DDataManager* doc = m_pAccess->getDocument();
  if (current && RowValue(*m_pAccess, CANPropMngr::kPremiums, ansym::PremiumAmtType, kInt) == 2) {
    amounts[0] = doc ? doc->PeekDouble(ansym::SolveFor1) : 0.0;
  } else {
    const int symbol = m_pParam->getRow(row).symbol;
    for (int k = 0; current && k < kPremiums; ++k) {
      amounts[k] = RowValue(*m_pAccess, CANPropMngr::kPremiums, symbol, kDouble);
      current = m_pAccess->nextRecord(CANPropMngr::kPremiums);
    }
  }
  char value[256];
  std::snprintf(value, sizeof value, "%012.2f%012.2f%012.2f%012.2f%012.2f", amounts[0], amounts[1], amounts[2],
                amounts[3], amounts[4]);
  return CSegmentAqi::PutText(*this, row, text, 1, 1, value);
}

bool CSegmentRbg::PremiumValues(int row, char* text) {
  const int n = CountPremiums();
  bool current = m_pAccess->firstRecord(CANPropMngr::kPremiums);
  DDataManager* doc = m_pAccess->getDocument();
  double values[kPremiums] = {};
  if (n == 1) {
    values[0] = Rated(doc ? doc->PeekInt(m_pParam->getRow(row).symbol) : 0);
  } else {
    for (int k = 0; current && k < kPremiums; ++k) {
      values[k] = Rated(RowValue(*m_pAccess, CANPropMngr::kPremiums, ansym::PremiumTableNumber, kInt));
      current = m_pAccess->nextRecord(CANPropMngr::kPremiums);
    }
  }
  char value[256];
  std::snprintf(value, sizeof value, "%07.3f%07.3f%07.3f%07.3f%07.3f", values[0], values[1], values[2], values[3],
                values[4]);
  return CSegmentAqi::PutText(*this, row, text, 1, 1, value);
}

bool CSegmentRbg::PaymentCode(int row, char* text) {
  std::string code;
  if (m_pAccess->firstRecord(CANPropMngr::kLives) && m_pAccess->firstRecord(CANPropMngr::kPayments)) {
    const int symbol = m_pParam->getRow(row).symbol;
    code = RowValue(*m_pAccess, CANPropMngr::kPayments, symbol,
                    [](DDataManager* d, int s) { return d ? d->PeekString(s) : std::string(); });
  }
  m_pAccess->setCurrentKind(CANPropMngr::kDocument);
  if (!code.empty() && code[0] == 'I') code = "1";
  else if (!code.empty() && code[0] == 'D') code = "2";
  return CSegmentAqi::PutString(*this, row, text, 1, 1, code, false);
}

bool CSegmentRbg::DateOrTime(int row, char* text) {
  const SegRow r = m_pParam->getRow(row);
  DDataManager* doc = m_pAccess->getDocument();
  if (!doc) return false;
  if (r.symbol == ansym::EffectiveDate) {
    long day = doc->PeekJulian(ansym::EffectiveDate);
    // No date (and the no-date value) leaves the field blank.
    if (day <= 0) return false;
    if (r.fieldNo == 407) day = AdjustJulianByModPeriods(GetSystemJulian(), 45, 8);
    char value[32];
    std::snprintf(value, sizeof value, "%03d%02d%02d", GetYearFromJulian(day) - 1800, GetMonthNumFromJulian(day),
                  GetDayFromJulian(day));
    return CSegmentAqi::PutText(*this, row, text, 1, 1, value);
  }
  if (r.symbol == ansym::TimeTextEffectiveDate) {
    const std::string time = doc->PeekString(ansym::TimeTextEffectiveDate);
    std::string value = time.size() == 8 ? time.substr(0, 2) + time.substr(3, 2) + time.substr(6, 2) : "      ";
    return CSegmentAqi::PutText(*this, row, text, 1, 1, value.data());
  }
  return false;
}
