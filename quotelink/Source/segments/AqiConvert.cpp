// The AQI conversions of codes, letters, amounts by amount type, result vectors, texts and times; and the
// dispatch of a row to its conversion.
#include <cstdio>
#include <cstring>
#include <string>

#include "DSymTable.h"
#include "Log.h"
#include "MsgHelpers.h"
#include "QuoteIds.h"
#include "SegmentAqi.h"
#include "Times.h"
#include "Vector.h"
#include "allsym.h"
#include "ansym.h"

namespace {

// A text of a code list (index = code, from 1); null outside it.
template <size_t N>
const char* Listed(const char* const (&list)[N], int code) {
  // Codes start at 1 and the array at 0. A code outside the list gives null, which the caller
  // turns into a failed conversion.
  return code >= 1 && code <= static_cast<int>(N) ? list[code - 1] : nullptr;
}

// The position is the code, so entries must not be reordered or removed: 10 gives "QUE", and both
// 7 and 14 give "NWT".
const char* const kProvinces[] = {"ALTA", "B.C.", "MAN", "N.B.", "NFLD", "N.S.", "NWT",
                                  "ONT",  "PEI",  "QUE", "SASK", "YUK",  "FOR",  "NWT"};
const char* const kMortality[] = {"IAM83",  "IAM71",  "GAM83",  "GAM71", "UIAM83",
                                  "UIAM71", "UGAM83", "UGAM71", "GAM94", "UGAM94"};
// Code 8 is a valid code with an empty text, unlike 9, which fails.
const char* const kIntegration[] = {"OAS", "CPP", "OASCPP", "OTHER", "OTHOAS", "OTHCPP", "OTHAND", ""};

}  // namespace

// Gives 0 without a proposal, which matches none of the product codes tested here.
int CSegmentAqi::ProductType() const { return Proposal() ? Proposal()->PeekInt(ansym::ProductType) : 0; }

DDataManager* CSegmentAqi::Proposal() const { return m_pAccess->getDocument(); }

DRecSet* CSegmentAqi::Current(int kind) { return m_pAccess->setOf(kind); }

// Finds the record that holds a symbol: the current row of the given kind if its table knows the
// symbol, otherwise the proposal. Null means that there is no set of that kind.
DDataManager* CSegmentAqi::Row(int kind, int symbol) {
  DRecSet* set = Current(kind);
  DSymTable* table = set ? set->GetSymTable() : nullptr;
  if (table && table->Lookup(symbol)) return set;
  // A proposal-wide option the dictionary keeps in the proposal record: the row reads it there.
  return set ? Proposal() : nullptr;
}

// Reads one number, counted from 0, out of a result vector. Missing results give 0.0, so a caller
// cannot tell them from a real zero.
double CSegmentAqi::ResultValue(int vector, int position) {
  DRecSet* results = Current(CANPropMngr::kResults);
  if (!results) return 0.0;
  // A set not yet on a record is moved to its first one; a set already on a record stays where it
  // is.
  if (!results->Valid()) {
    results->Rewind();
    if (!results->Skip(1)) return 0.0;
  }
  return VecLLGetValI(results->PeekVector(vector), position);
}

// Chooses the conversion by the row's number. Numbers with their own method come first, the listed
// ones go to ConvertCode, and the rest are converted by the kind of their field. A new case in
// ConvertCode has no effect until its number is listed here too.
bool CSegmentAqi::ConvertField(int row, int parent, char* text, int group) {
  const SegRow r = m_pParam->getRow(row);
  switch (r.conversion) {
    case 13:
      return ConvertLife(row, r.symbol, text, group, false);
    case 29:
    case 30:
      return ConvertIntegrationDate(row, text);
    case 31:
      return ConvertGuaranteedPeriod(row, text, parent, group);
    case 36:
      return ConvertGuarantee(row, text, parent, group);
    case 52:
      return ConvertYearlyAmounts(row, text);
    case 23:
      return ConvertByKind(*this, row, 0, text, parent, group, true);
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 9: case 10: case 11: case 14: case 15: case 16:
    case 17: case 18: case 20: case 21: case 27: case 28: case 32: case 33: case 35: case 37: case 42: case 43:
    case 44: case 45: case 46: case 47: case 48: case 49: case 50: case 51: case 53: case 54: case 55: case 56:
      return ConvertCode(row, parent, text, group);
    default:
      return ConvertByKind(*this, row, 0, text, parent, group, false);
  }
}

// Writes one field of the segment and returns false when there is no value to write. For result
// vectors, p picks the life and g the place in the vector, both counted from 1.
bool CSegmentAqi::ConvertCode(int row, int p, char* text, int g) {
  const SegRow r = m_pParam->getRow(row);
  DDataManager* doc = Proposal();
  if (!doc) return false;
  const int product = ProductType();
  // Values of the current payment, premium and lump-sum rows (0 or empty without one).
  auto payInt = [&](int symbol) { DDataManager* d = Row(CANPropMngr::kPayments, symbol); return d ? d->PeekInt(symbol) : 0; };
  auto payDouble = [&](int symbol) {
    DDataManager* d = Row(CANPropMngr::kPayments, symbol);
    return d ? d->PeekDouble(symbol) : 0.0;
  };
  auto text_ = [&](const char* value) {
    if (!value) return false;
    // PutText is handed writable characters, so the constant list entry is copied first.
    std::string copy = value;
    return PutText(*this, row, text, p, g, copy.data());
  };
  auto letter = [&](const char* letters, int code) {  // letters[code - 1]
    // A code below 1 or past the last letter fails without writing anything.
    const int n = static_cast<int>(std::strlen(letters));
    return code >= 1 && code <= n && PutChar(*this, row, text, p, g, letters[code - 1]);
  };
  auto amount = [&](double value) { return PutDouble(*this, row, text, p, g, value, false); };
  // A per-life vector of product 11 is followed by those of lives 2 to 5; other products read life 1's.
  auto perLife = [&](int base) { return product == 11 ? base + (p - 1) : base; };
  switch (r.conversion) {
    case 2:
      // Products 8, 9, 10 and 11 give R, N, C and S; product 9, for example, takes letter 2.
      return product >= 8 && product <= 11 && letter("RNCS", product - 7);
    case 28:
      return PutChar(*this, row, text, p, g, product == 8 ? 'Y' : 'N');
    case 5:
      return text_(Listed(kProvinces, doc->PeekInt(ansym::Province)));
    case 6:
      return text_(Listed(kMortality, doc->PeekInt(ansym::MortalityTable)));
    case 7:
      return letter("YN", doc->PeekInt(ansym::TaxationKind));
    case 9:
      // Position decides here as well: code 4 gives '7', and codes 5 and 9 both give '8'.
      return letter("156784328", doc->PeekInt(ansym::Source));
    case 10:
      return text_(Listed(kIntegration, doc->PeekInt(ansym::IntegrationType)));
    case 56: {
      const int plan = doc->PeekInt(ansym::Plan);
      return PutChar(*this, row, text, p, g, plan == 2 || plan == 3 ? 'G' : 'R');
    }
    case 14: {
      // Tested first because the readers above give 0 without a payment row, and the currency test
      // could then still write an 'X'.
      if (!Current(CANPropMngr::kPayments)) return false;
      const double increase = payDouble(ansym::NewInc);
      // The order of these tests matters: the increase decides before the refund, the refund
      // before the currency, and the annuity type counts only when none of them applies.
      if (increase == 9.0 || increase == 10.0 || increase == 11.0) return PutChar(*this, row, text, p, g, 'X');
      if (payDouble(ansym::LifeCashRefund) == 1.0) return PutChar(*this, row, text, p, g, 'L');
      if (doc->PeekDouble(ansym::Currency) != 1.0) return PutChar(*this, row, text, p, g, 'X');
      return letter("SJCIT", payInt(ansym::AnnuityType));
    }
    case 16:
      return payDouble(ansym::IncreaseGroup) == 2.0 &&
             letter("BA", payInt(ansym::GroupedIncreaseFlag));
    case 17: {
      const int code = payInt(ansym::ReductionGroup);
      // Code 2 gives 'F' and 3 gives 'P'; code 1 is turned away although the letter list would not
      // accept it either.
      return (code == 2 || code == 3) && letter("FP", code - 1);
    }
    case 20:
      return letter("MQHY", payInt(ansym::Frequency));
    case 37: {
      DDataManager* timingRow = Row(CANPropMngr::kPayments, ansym::AnnuityTimingText);
      const std::string timing = timingRow ? timingRow->PeekString(ansym::AnnuityTimingText) : std::string();
      // An empty or missing timing text counts as '2', so this field is filled either way.
      return PutChar(*this, row, text, p, g, !timing.empty() && timing[0] == 'I' ? '1' : '2');
    }
    case 42:
      return PutInt(*this, row, text, p, g, payInt(ansym::ReductionGuarFlag) != 0 ? 1 : 2, true);
    case 11: {
      DDataManager* premium = Row(CANPropMngr::kPremiums, ansym::PremiumAmtType);
      // -1 stands for no premium row. With 0 instead, a missing row would look like a type 0
      // premium.
      const int type = premium ? premium->PeekInt(ansym::PremiumAmtType) : -1;
      DDataManager* amountRow = Row(CANPropMngr::kPremiums, ansym::PremiumAmt);
      if (type == 0) return amountRow && amount(amountRow->PeekDouble(ansym::PremiumAmt));
      return type == 2 && amount(doc->PeekDouble(ansym::SolveFor1));
    }
    case 18: {
      const int type = Current(CANPropMngr::kPayments) ? payInt(ansym::AnnuityAmtKind) : -1;
      // For type 0 the amount comes from the computed result when Net is 1, and otherwise from the
      // payment row; type 2 takes the solved value, and other types write nothing.
      if (type == 0)
        return amount(doc->PeekInt(ansym::Net) == 1 ? doc->PeekDouble(ansym::ResultAnnuityAmt)
                                                    : payDouble(ansym::AnnuityAmt));
      return type == 2 && amount(doc->PeekDouble(ansym::SolveFor1));
    }
    case 21: {
      DDataManager* lump = Row(CANPropMngr::kLumpSums, ansym::LumpSumAmtKind);
      const int type = lump ? lump->PeekInt(ansym::LumpSumAmtKind) : -1;
      DDataManager* lumpAmount = Row(CANPropMngr::kLumpSums, ansym::LumpSumAmt);
      if (type == 0) return lumpAmount && amount(lumpAmount->PeekDouble(ansym::LumpSumAmt));
      return type == 2 && amount(doc->PeekDouble(ansym::SolveFor1));
    }
    case 43:
      return amount(doc->PeekDouble(ansym::EngineVariablePart));
    case 44:
      return amount(doc->PeekDouble(qlid::ProposalAmount));
    case 45:
      // Stored as a fraction and sent as a percentage: 0.05 goes out as 5.
      return amount(doc->PeekDouble(ansym::Air) * 100.0);
    case 46:
      return amount(doc->PeekDouble(ansym::TrailerCommission) * 100.0);
    case 53: {
      char value[64];
      // Zeros fill the number to 12 characters, decimal point included: 1234.5 becomes
      // "000001234.50".
      std::snprintf(value, sizeof value, "%012.2f", doc->PeekDouble(r.symbol));
      return PutText(*this, row, text, p, g, value);
    }
    case 27:
      return amount(ResultValue(qlid::FirstResultVector, 0));
    case 15: {
      // The cast drops the decimals instead of rounding them.
      const long value = static_cast<long>(ResultValue(qlid::LifeTableVector + (p - 1), g - 1));
      return PutInt(*this, row, text, p, g, value, false);
    }
    case 32:
      // Only product 11 has a rate for each life and place here; the others send the same single
      // value whatever p and g are.
      return amount(product == 11 ? ResultValue(qlid::PaymentRateVector + (p - 1), g - 1)
                                  : doc->PeekDouble(ansym::FirstRunValue1));
    case 33:
      return amount(ResultValue(qlid::LumpSumRateVector + (p - 1), g - 1));
    case 47:
      return amount(ResultValue(perLife(qlid::IncreaseAmountVector), g - 1));
    case 48:
      return amount(ResultValue(perLife(qlid::IncreaseRateVector), g - 1));
    case 50:
      return amount(ResultValue(perLife(qlid::LumpSumValueVector), g - 1));
    case 54:
      return amount(ResultValue(perLife(qlid::PaymentAmountVector), g - 1));
    case 55:
      return amount(ResultValue(perLife(qlid::PaymentValueVector), g - 1));
    case 51: {
      const double v = ResultValue(ansym::TaxYear, 0);
      // The year is sent only for profile 1 and a positive result; otherwise a 0 is written, so
      // the field is never left out.
      const long n = doc->PeekInt(ansym::VariableAnnuityProfile) == 1 && v > 0 ? static_cast<long>(v) : 0;
      return PutInt(*this, row, text, p, g, n, false);
    }
    case 1: {
      // The quotation number of the next row: base, separator, two-digit sequence; the key counts down from 100.
      const std::string number = doc->PeekString(m_pParam->getRow(row + 1).symbol);
      // Both sequence characters are checked as digits before std::stoi reads them, since it
      // throws on a text without a number.
      if (number.size() != 12 || number[10] < '0' || number[10] > '9' || number[11] < '0' || number[11] > '9')
        return false;
      char value[32];
      // "123456789-07" gives "123456789-093", so a later sequence has a lower key. Sequence 00
      // gives 100, which is why three digits are needed.
      std::snprintf(value, sizeof value, "%9.9s-%03d", number.c_str(), 100 - std::stoi(number.substr(10)));
      return PutText(*this, row, text, p, g, value);
    }
    case 3: {
      char value[64] = {};
      // The size passed is the field width plus a NUL, but never more than the local buffer holds.
      dToc("%JJ%MMM%AAAA", value, std::min<int>(r.width + 1, sizeof value), 0);
      return PutText(*this, row, text, p, g, value);
    }
    case 4: {
      TTime now{};
      GetSystemTTime(&now);
      char value[32];
      // Two digits for each part keep the width fixed: five past nine and three seconds gives
      // "090503".
      std::snprintf(value, sizeof value, "%02d%02d%02d", now.hours, now.minutes, now.seconds);
      return PutText(*this, row, text, p, g, value);
    }
    case 35: {
      std::string value = peekRefString(m_pAccess->getFieldRef(r.symbol));
      // The stored time may contain colons, which are dropped, so "09:05:03" goes out as "090503".
      std::erase(value, ':');
      return PutString(*this, row, text, p, g, value, false);
    }
    case 49:
      m_pAccess->setCurrentKind(CANPropMngr::kDocument);
      return PutString(*this, row, text, p, g, doc->PeekString(ansym::ApplicationVersion), false);
    default:
      return false;
  }
}
