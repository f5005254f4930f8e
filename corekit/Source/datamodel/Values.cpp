#include "Values.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "DLocale.h"
#include "DSymTable.h"
#include "Numbers.h"
#include "NumberChars.h"
#include "TJulian.h"
#include "TextCopy.h"
#include "Dates.h"

using pln::CopyText;

namespace {

// Hands a held value out as the asked type.
template <class To, class From>
bool Give(To& out, From value) {
  out = static_cast<To>(value);
  return true;
}

// A 32-bit value takes a double's integer part, refused outside the 32-bit range.
bool TakeTruncated(int32_t& held, double value) {
  int32_t v;
  if (!pln::TruncateToInt32(value, v)) return false;
  held = v;
  return true;
}

bool TakeInRange(int32_t& held, long value) {
  if (!pln::FitsInt32(value)) return false;
  held = static_cast<int32_t>(value);
  return true;
}

std::string DecimalText(long value) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%ld", value);
  return digits;
}

// Short-date text of a day number in the WIN.INI form; empty when it has none.
std::string ShortDateText(int32_t day) {
  const char* text = JulianToShortDate(1, 1, day, 1);
  return text ? std::string(text) : std::string();
}

}  // namespace

// ---- DInt

DInt::DInt(DDataObject& source) : m_value(0) { source.Get(m_value); }
DInt::DInt(DSym*) : m_value(0) {}
DDataObject* DInt::Create(DSym* sym) { return new DInt(sym); }

bool DInt::Get(double& value) { return Give(value, m_value); }
bool DInt::Get(long& value) { return Give(value, m_value); }
bool DInt::Get(int& value) { return Give(value, m_value); }
bool DInt::Get(char* text, unsigned size) { return CopyText(text, size, DecimalText(m_value)); }

bool DInt::Put(double value) { return TakeTruncated(m_value, value); }
bool DInt::Put(long value) { return TakeInRange(m_value, value); }
bool DInt::Put(int value) { return Give(m_value, value); }
bool DInt::Put(const char* text) {
  m_value = 0;
  int32_t v;
  if (!pln::ScanInt32(text, v)) return false;
  m_value = v;
  return true;
}
bool DInt::Poke(DDataObject& source) {
  int v;
  if (!source.Get(v)) return false;
  return Put(v);
}
bool DInt::Request(DDataObject& target) { return target.Put(static_cast<int>(m_value)); }

// ---- DBool

DBool::DBool(DSym*) : DInt(0) {}
DDataObject* DBool::Create(DSym* sym) { return new DBool(sym); }
bool DBool::Put(double value) {
  const bool ok = DInt::Put(value);
  m_value = m_value != 0;
  return ok;
}
bool DBool::Put(long value) {
  const bool ok = DInt::Put(value);
  m_value = m_value != 0;
  return ok;
}
bool DBool::Put(int value) {
  m_value = value != 0;
  return true;
}
bool DBool::Put(const char* text) {
  const bool ok = DInt::Put(text);
  m_value = m_value != 0;
  return ok;
}

// ---- DTypeCode

namespace {

// The description of a code in a language; null when the set does not hold the code.
const DSym* CodeSymbol(DSymTable* codes, int code) { return codes ? codes->Lookup(code) : nullptr; }

}  // namespace

DTypeCode::DTypeCode(DSymTable* codes, DDataObject& source) : DInt(0), m_codes(codes) { source.Get(m_value); }
DTypeCode::DTypeCode(DSym* sym) : DInt(0), m_codes(sym ? sym->GetTypeCodes() : nullptr) {}
DDataObject* DTypeCode::Create(DSym* sym) { return new DTypeCode(sym); }

bool DTypeCode::Get(char* text, unsigned size) {
  const DSym* code = CodeSymbol(m_codes, m_value);
  if (!code) return false;
  return CopyText(text, size, code->GetDescription(1));
}

bool DTypeCode::Request(DDataObject& target) {
  if (target.Style() != 1) return target.Put(static_cast<int>(m_value));
  const DSym* code = CodeSymbol(m_codes, m_value);
  if (!code) return false;
  std::string description = code->GetDescription(GetDLocale()->GetLanguage());
  return target.Put(description.c_str());
}

// ---- DLong

DLong::DLong(long value) : m_value(pln::FitsInt32(value) ? static_cast<int32_t>(value) : 0) {}
DLong::DLong(DDataObject& source) : m_value(0) {
  long v;
  if (source.Get(v) && pln::FitsInt32(v)) m_value = static_cast<int32_t>(v);
}
DLong::DLong(DSym*) : m_value(0) {}
DDataObject* DLong::Create(DSym* sym) { return new DLong(sym); }

bool DLong::Get(double& value) { return Give(value, m_value); }
bool DLong::Get(long& value) { return Give(value, m_value); }
bool DLong::Get(int& value) { return Give(value, m_value); }
bool DLong::Get(char* text, unsigned size) { return CopyText(text, size, DecimalText(m_value)); }
bool DLong::Put(double value) { return TakeTruncated(m_value, value); }
bool DLong::Put(long value) { return TakeInRange(m_value, value); }
bool DLong::Put(int value) { return Give(m_value, value); }
bool DLong::Put(const char* text) {
  m_value = pln::LeadingInt32(text);
  return true;
}
bool DLong::Poke(DDataObject& source) {
  long v;
  if (!source.Get(v)) return false;
  return Put(v);
}
bool DLong::Request(DDataObject& target) { return target.Put(static_cast<long>(m_value)); }

// ---- DDouble

DDouble::DDouble(DDataObject& source) : m_value(0.0) { source.Get(m_value); }
DDouble::DDouble(DSym*) : m_value(0.0) {}
DDataObject* DDouble::Create(DSym* sym) { return new DDouble(sym); }

bool DDouble::Get(TJulian& date) {
  int32_t day;
  if (!pln::TruncateToInt32(m_value, day)) return false;
  date = TJulian(day);
  return true;
}
bool DDouble::Get(double& value) { return Give(value, m_value); }
bool DDouble::Get(long& value) { return Give(value, pln::SaturateToInt32(m_value)); }
bool DDouble::Get(int& value) { return TakeTruncated(value, m_value); }
bool DDouble::Get(char* text, unsigned size) { return CopyText(text, size, GetDLocale()->DoubleToString(m_value, 2, 0)); }
bool DDouble::Put(TJulian date) { return Give(m_value, static_cast<LONG>(date)); }
bool DDouble::Put(double value) { return Give(m_value, value); }
bool DDouble::Put(long value) { return Give(m_value, value); }
bool DDouble::Put(int value) { return Give(m_value, value); }
bool DDouble::Put(const char* text) {
  m_value = pln::LeadingDouble(text);
  return true;
}
bool DDouble::Poke(DDataObject& source) {
  double v;
  if (!source.Get(v)) return false;
  return Put(v);
}
bool DDouble::Request(DDataObject& target) {
  if (target.GetVarType() == 30) {
    std::string text;
    Get(text);
    return target.Put(text.c_str());
  }
  return target.Put(m_value);
}

// ---- DCurrency

DDataObject* DCurrency::Create(DSym* sym) { return new DCurrency(sym); }

bool DCurrency::Get(char* text, unsigned size) {
  if (text && size) text[0] = '\0';
  const DLocale* locale = GetDLocale();
  // An amount without value has no text, not a bare currency symbol.
  if (locale->DoubleToString(m_value, 2, 1).empty()) return false;
  const std::string amount = locale->CurrencyToString(m_value, 1, 1, 1);
  if (amount.empty()) return false;
  return CopyText(text, size, amount);
}

// The amount of a currency text: blanks, an optional sign, the locale's currency symbol (with blanks after
// it), an optional sign, then the digits with the locale's thousands character dropped, and a fraction after
// the locale's decimal character. The symbol may as well follow the amount, where it ends the number.
bool DCurrency::Put(const char* text) {
  m_value = 0.0;
  if (!text || !*text) return false;
  const DLocale* locale = GetDLocale();
  const char decimal = locale->GetDecimal();
  const char thousand = locale->GetThousand();
  const char* symbol = locale->GetCurrencyStr();
  const size_t symbolLength = symbol ? std::strlen(symbol) : 0;

  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  std::string number;
  if (*p == '+' || *p == '-') number += *p++;
  if (symbolLength && std::strncmp(p, symbol, symbolLength) == 0) {
    p += symbolLength;
    while (*p == ' ' || *p == '\t') ++p;
    if (number.empty() && (*p == '+' || *p == '-')) number += *p++;
  }
  bool digits = false;
  for (;; ++p) {
    if (*p >= '0' && *p <= '9') {
      number += *p;
      digits = true;
    } else if (*p == thousand && *p != '\0' && *p != decimal) {
      continue;
    } else {
      break;
    }
  }
  if (*p == decimal && *p != '\0') {
    number += '.';
    for (++p; *p >= '0' && *p <= '9'; ++p) {
      number += *p;
      digits = true;
    }
  }
  if (!digits) return false;
  m_value = std::strtod(number.c_str(), nullptr);
  return true;
}

// ---- DPercent

DDataObject* DPercent::Create(DSym* sym) { return new DPercent(sym); }

bool DPercent::Get(char* text, unsigned size) {
  if (!text || size < 3) return false;
  std::string scratch = pln::PrintfText("%.2lf%%", m_value * 100.0);
  // The text a 64-byte scratch field kept.
  if (scratch.size() > 63) scratch.resize(63);
  return CopyText(text, size < 31 ? size : 31, scratch.c_str());
}

bool DPercent::Put(const char* text) {
  m_value = pln::LeadingDouble(text);
  if (text && *text && text[std::strlen(text) - 1] == '%') m_value /= 100.0;
  return true;
}

// ---- DJulian

namespace {
constexpr int32_t kNoDate = INT32_MIN;
}

DJulian::DJulian(TJulian date) : m_day(static_cast<int32_t>(static_cast<LONG>(date))) {}
DJulian::DJulian() : m_day(kNoDate) {}
DJulian::DJulian(DDataObject& source) : m_day(kNoDate) {
  TJulian date;
  if (source.Get(date)) m_day = static_cast<int32_t>(static_cast<LONG>(date));
}
DJulian::DJulian(DSym*) : m_day(kNoDate) {}
DDataObject* DJulian::Create(DSym* sym) { return new DJulian(sym); }
DJulian::operator TJulian() const { return TJulian(m_day); }

bool DJulian::Get(TJulian& date) { return Give(date, TJulian(m_day)); }
bool DJulian::Get(char* text, unsigned size) {
  const std::string date = ShortDateText(m_day);
  if (date.empty()) return false;
  return CopyText(text, size, date);
}
bool DJulian::Put(TJulian date) { return Give(m_day, static_cast<LONG>(date)); }
bool DJulian::Put(const char* text) {
  LONG day = m_day;
  ShortDateToJulian(text ? text : "", &day, 1);
  m_day = day;
  return true;
}
bool DJulian::Poke(DDataObject& source) {
  TJulian date;
  if (!source.Get(date)) return false;
  return Put(date);
}
bool DJulian::Request(DDataObject& target) { return target.Put(TJulian(m_day)); }

// ---- DString

DString::DString(DDataObject& source) { source.Get(m_text); }
DString::DString(DSym*) {}
DDataObject* DString::Create(DSym* sym) { return new DString(sym); }

bool DString::Get(std::string& text) {
  text = m_text;
  return true;
}
bool DString::Get(TJulian& date) {
  LONG day = kNoDate;
  ShortDateToJulian(m_text.c_str(), &day, 1);
  date = TJulian(day);
  return true;
}
namespace {
// The first 79 characters of a text, which the number reads look at.
std::string NumberPrefix(const std::string& text) { return text.substr(0, 79); }
}  // namespace
bool DString::Get(double& value) { return Give(value, pln::LeadingDouble(NumberPrefix(m_text).c_str())); }
bool DString::Get(long& value) { return Give(value, pln::LeadingInt32(NumberPrefix(m_text).c_str())); }
bool DString::Get(int& value) { return Give(value, pln::LeadingInt32(NumberPrefix(m_text).c_str())); }
bool DString::Get(char* text, unsigned size) { return CopyText(text, size, m_text); }
bool DString::Put(TJulian date) {
  const std::string text = ShortDateText(static_cast<int32_t>(static_cast<LONG>(date)));
  if (text.empty()) return false;
  m_text = text;
  return true;
}
bool DString::Put(double value) {
  m_text = value == 0.0 ? std::string("0.0") : GetDLocale()->DoubleToString(value, 2, 0);
  return true;
}
bool DString::Put(long value) { return Give(m_text, DecimalText(value)); }
bool DString::Put(int value) { return Give(m_text, DecimalText(value)); }
bool DString::Put(const char* text) {
  m_text = text ? text : "";
  return true;
}
bool DString::Poke(DDataObject& source) {
  std::string text;
  if (!source.Get(text)) return false;
  m_text.swap(text);
  return true;
}
bool DString::Request(DDataObject& target) { return target.Put(m_text); }

// ---- DDataManagerPtr

DDataManagerPtr::DDataManagerPtr(DSym*) : m_manager(nullptr) {}
DDataObject* DDataManagerPtr::Create(DSym* sym) { return new DDataManagerPtr(sym); }
bool DDataManagerPtr::Get(DDataManager*& manager) { return Give(manager, m_manager); }
bool DDataManagerPtr::Put(DDataManager* manager) { return Give(m_manager, manager); }
bool DDataManagerPtr::Poke(DDataObject& source) {
  DDataManager* manager;
  if (!source.Get(manager)) return false;
  return Put(manager);
}
bool DDataManagerPtr::Request(DDataObject& target) { return target.Put(m_manager); }
