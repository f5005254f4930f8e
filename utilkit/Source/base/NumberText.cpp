// Number and currency text by the regional settings, and the rounding of reals.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "IntlRecord.h"
#include "NumberChars.h"
#include "RingText.h"
#include "Regional.h"

namespace {

constexpr double kNoValue = -1e32;
constexpr UINT kNoThousands = 0x001, kTruncate = 0x002, kRoundUp = 0x010, kRoundDown = 0x020;
constexpr UINT kSignAfter = 0x080, kPlus = 0x100, kPadAfterSign = 0x200, kNoPadding = 0x400, kRecordDigits = 0x800;
constexpr UINT kCurrencyNoDecimals = 0x2000, kCurrencyNoSymbol = 0x4000;
constexpr UINT kCurrencySample = 0x004, kMinusSample = 0x002;
constexpr size_t kNoWidthLimit = 128;

LPSTR ring(std::string_view text) { return pln::RingText(text); }

std::string asterisks(INT width) { return std::string(width > 0 ? static_cast<size_t>(width) : 0, '*'); }

size_t pointOf(const std::string& t) {
  const size_t p = t.find('.');
  return p == std::string::npos ? t.size() : p;
}

size_t intDigits(const std::string& t) {
  const size_t start = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
  return pointOf(t) - start;
}

// Text rounding of "[-]digits[.digits]" to dec decimals: the first cut digit decides, by the style's rule;
// the carry runs through the digits and may add a leading 1. A negative text that rounds to zero loses its sign.
std::string roundText(const std::string& t, int dec, UINT style) {
  if (dec < 0) dec = 0;
  const bool neg = !t.empty() && t[0] == '-';
  const size_t start = neg ? 1 : 0;
  const size_t point = pointOf(t);
  if (point == t.size() || point + 1 + dec >= t.size()) {
    std::string r = t;  // nothing to cut
    if (!r.empty() && r.back() == '.') r.pop_back();
    return r;
  }
  const size_t keep = dec == 0 ? point : point + 1 + dec;
  const char cut = t[dec == 0 ? point + 1 : keep];
  bool up;
  if (style & kTruncate) up = false;
  else if (style & kRoundUp) up = !neg && cut != '0';
  else if (style & kRoundDown) up = neg && cut != '0';
  else up = cut >= '5';
  std::string r = t.substr(0, keep);
  if (up) {
    size_t i = r.size();
    bool carry = true;
    while (carry && i > start) {
      --i;
      if (r[i] == '.') continue;
      if (r[i] == '9') {
        r[i] = '0';
      } else {
        ++r[i];
        carry = false;
      }
    }
    if (carry) r.insert(start, 1, '1');
  }
  if (r.size() > start && r[start] == '.') r.insert(start, 1, '0');
  if (neg && r.find_first_of("123456789") == std::string::npos) r.erase(0, 1);
  return r;
}

// Rounds T to dec decimals, then to fewer, until it fits the limit; false when it does not fit at all.
bool fit(const std::string& t, int dec, UINT style, size_t limit, std::string& r) {
  for (int k = dec; k >= 0; --k) {
    r = roundText(t, k, style);
    if (r.size() <= limit) return true;
  }
  return false;
}

// T with its point moved left by `places` (at most the digits before it), cut 15 digits after the point.
std::string shiftPoint(const std::string& t, size_t places) {
  const size_t start = !t.empty() && t[0] == '-' ? 1 : 0;
  const size_t point = pointOf(t);
  std::string digits = t.substr(start, point - start) + (point < t.size() ? t.substr(point + 1) : std::string());
  const size_t before = point - start - places;
  std::string r = t.substr(0, start) + digits.substr(0, before) + "." + digits.substr(before);
  const size_t p = pointOf(r);
  if (r.size() > p + 16) r.resize(p + 16);
  return r;
}

// The scaled form of a number too wide for its width: thousands, millions, billions or trillions with one
// place kept for the suffix letter. False when even that does not fit.
bool scale(const std::string& t, int d, UINT style, INT width, std::string& r, int& group) {
  const int s = t[0] == '-' ? 1 : 0;
  const int n = static_cast<int>(intDigits(t));
  group = (n - 1) / 3 - 1;
  const int lead = (n - 1) % 3 + 1;
  if (group < 0 || group > 3 || lead + s + 1 > width) return false;
  const int room = width - lead - s - 2;
  if (room < 0) {
    r = t.substr(0, static_cast<size_t>(s + lead));  // no place for a point: the leading digits as they stand
    return true;
  }
  const int wide = std::max(3, d);
  const int e = room == 0 ? 0 : std::min(room, wide);
  std::string scaled = shiftPoint(t, static_cast<size_t>(3 * (group + 1)));
  fit(scaled, e, style, static_cast<size_t>(width - 1), r);
  if (intDigits(r) > 3) {  // 999.96 became 1000.0: the next suffix
    if (++group > 3) return false;
    const int room2 = width - s - 3;
    const int e2 = room2 == 0 ? 0 : std::min(room2, wide);
    scaled = shiftPoint(scaled, 3);
    fit(scaled, e2, style, static_cast<size_t>(width - 1), r);
  }
  return true;
}

int clampDecimals(int d) { return d < 0 ? 0 : d > 15 ? 15 : d; }

// The number text of DoubleToString before the point becomes the record's decimal character ('.' here, the
// thousands characters as '\x01').
bool numberText(const pln::intl::Record& rec, double value, INT width, INT decimals, UINT style, std::string& out) {
  if (!std::isfinite(value)) {
    out = asterisks(width);
    return true;
  }
  char buffer[pln::FixedRoom(15)];
  const std::string t(buffer, pln::FixedChars(buffer, sizeof buffer, value, 15));
  const int d = (style & kRecordDigits) ? clampDecimals(rec.digits) : decimals;
  const size_t limit = width ? static_cast<size_t>(width) : kNoWidthLimit;
  std::string r;
  int group = -1;
  if (!fit(t, d, style, limit, r)) {
    if (!scale(t, d, style, width, r, group)) {
      out = asterisks(width);
      return true;
    }
  }
  const bool neg = !r.empty() && r[0] == '-';
  if (width && r.size() == static_cast<size_t>(width)) {
    if ((style & kSignAfter) && neg) r = r.substr(1) + "-";
    out = r;
    return true;
  }
  if (!(style & kNoThousands) && rec.thousand[0]) {
    const size_t digits = intDigits(r);
    const size_t k = digits > 0 ? (digits - 1) / 3 : 0;
    if (k > 0 && r.size() + k <= limit) {
      const size_t start = neg ? 1 : 0;
      for (size_t pos = start + digits; pos > start + 3; pos -= 3) r.insert(pos - 3, 1, '\x01');
    }
  }
  if (group >= 0) r += rec.suffixes[group];
  if ((style & kPlus) && !neg && r.size() < limit) r.insert(0, 1, '+');
  if ((style & kSignAfter) && !r.empty() && (r[0] == '-' || r[0] == '+')) r = r.substr(1) + r[0];
  if (!(style & kNoPadding) && width && r.size() < static_cast<size_t>(width)) {
    const size_t pad = static_cast<size_t>(width) - r.size();
    const bool sign = r[0] == '-' || r[0] == '+';
    r.insert((style & kPadAfterSign) && sign ? 1 : 0, pad, ' ');
  }
  out = r;
  return true;
}

void localise(const pln::intl::Record& rec, std::string& r) {
  const char dec = pln::intl::DecimalOf(rec);
  for (char& c : r) {
    if (c == '.') c = dec;
    else if (c == '\x01') c = rec.thousand[0];
  }
}

std::string formatNumber(const pln::intl::Record& rec, double value, INT width, INT decimals, UINT style) {
  std::string r;
  numberText(rec, value, width, decimals, style, r);
  localise(rec, r);
  return r;
}

// The readers' text: blanks skipped, one leading sign, digits, the first decimal character as the point,
// thousands characters dropped; false for anything else.
bool readerText(const char* text, std::string& out) {
  const pln::intl::Readers& rd = pln::intl::ReaderSettings();
  const char dec = rd.decimal ? rd.decimal : '.';
  bool neg = false, sign = false, point = false, digit = false;
  out.clear();
  for (const char* p = text; *p; ++p) {
    const char c = *p;
    if (c == ' ') continue;
    if ((c == '+' || c == '-') && !sign && out.empty()) {
      sign = true;
      neg = c == '-';
    } else if (c >= '0' && c <= '9') {
      out += c;
      digit = true;
    } else if (c == dec && !point) {
      out += '.';
      point = true;
    } else if (c != rd.thousand || !rd.thousand) {
      return false;
    }
  }
  if (!digit) return false;
  if (out.back() == '.') out.pop_back();
  if (neg) out.insert(0, 1, '-');
  return true;
}

double pow10(int e) {
  static constexpr double kTable[9] = {0.0001, 0.001, 0.01, 0.1, 1, 10, 100, 1000, 10000};
  if (e >= -4 && e <= 4) return kTable[e + 4];
  double r = 1, base = 10;
  for (unsigned n = static_cast<unsigned>(e < 0 ? -static_cast<int64_t>(e) : e); n; n >>= 1, base *= base)
    if (n & 1) r *= base;
  return e < 0 ? 1 / r : r;
}

}  // namespace

extern "C" {

double StringToDouble(LPCSTR text, INT decimals, UINT style) {
  if (!text) return kNoValue;
  std::string t;
  if (!readerText(text, t)) return kNoValue;
  if (!(style & kCurrencyNoSymbol)) {
    const int d = (style & kRecordDigits) ? pln::intl::ReaderSettings().digits : decimals;
    t = roundText(t, d, style);
  }
  return std::strtod(t.c_str(), nullptr);
}

double* StringToDoubleRR(LPCSTR text, INT decimals, UINT style, double* out) {
  if (out) *out = StringToDouble(text, decimals, style);
  return out;
}

double CurrencyToDouble(LPCSTR text, INT decimals, UINT style) {
  if (!text) return kNoValue;
  std::string t = text;
  const char* symbol = pln::intl::ReaderSettings().currencySymbol;
  if (*symbol) {
    const size_t at = t.find(symbol);
    if (at != std::string::npos) t.replace(at, std::strlen(symbol), " ");
  }
  const size_t open = t.find_first_not_of(' ');
  if (open != std::string::npos && t[open] == '(') {
    const size_t close = t.find(')', open);
    if (close == std::string::npos) return kNoValue;
    if (t.find_first_not_of(' ', close + 1) != std::string::npos) return kNoValue;
    t = "-" + t.substr(open + 1, close - open - 1);
  }
  return StringToDouble(t.c_str(), decimals, style);
}

double* CurrencyToDoubleRR(LPCSTR text, INT decimals, UINT style, double* out) {
  if (out) *out = CurrencyToDouble(text, decimals, style);
  return out;
}

LPSTR DoubleToString(INT country, INT language, double value, INT width, INT decimals, UINT style) {
  if (value == kNoValue) return ring("");
  if (static_cast<UINT>(width) > 127) return nullptr;
  if (static_cast<UINT>(decimals) > 15) return ring(asterisks(width));
  const pln::intl::Record* rec = pln::intl::Get(country, language);
  if (!rec) return nullptr;
  return ring(formatNumber(*rec, value, width, decimals, style));
}

LPSTR DoubleToCurrency(INT country, INT language, double value, UINT style) {
  const pln::intl::Record* rec = pln::intl::Get(country, language);
  if (!rec) return nullptr;
  if (value == kNoValue) return ring("");
  const int digits = (style & kCurrencyNoDecimals) ? 0 : clampDecimals(rec->currDigits);
  const int neg = rec->negCurr;
  UINT numberStyle = style & ~kRecordDigits;
  if (value < 0 && (neg == 3 || neg == 6 || neg == 7 || neg == 10 || neg == 11)) numberStyle |= kSignAfter;
  const std::string n = formatNumber(*rec, value, 0, digits, numberStyle);
  const size_t minus = n.find('-');
  const std::string s = rec->currencySymbol;
  if (minus == std::string::npos) {
    if (style & kCurrencyNoSymbol) return ring(n);
    switch (rec->currency) {
      case 0: return ring(s + n);
      case 1: return ring(n + s);
      case 2: return ring(s + " " + n);
      case 3: return ring(n + " " + s);
      default: return ring(n);
    }
  }
  std::string a = n;
  a.erase(minus, 1);
  if (style & kCurrencyNoSymbol) return ring(neg == 0 || neg == 4 ? "(" + a + ")" : n);
  switch (neg) {
    case 0: return ring("(" + s + a + ")");
    case 1: return ring("-" + s + a);
    case 2: return ring(s + "-" + a);
    case 3: return ring(s + a + "-");
    case 4: return ring("(" + a + s + ")");
    case 5: return ring("-" + a + s);
    case 6: return ring(a + "-" + s);
    case 7: return ring(a + s + "-");
    case 8: return ring("-" + a + " " + s);
    case 9: return ring("-" + s + " " + a);
    case 10: return ring(a + " " + s + "-");
    case 11: return ring(s + " " + a + "-");
    default: return ring(n);
  }
}

LPSTR CreateNumberSample(INT country, INT language, INT width, INT decimals, UINT style) {
  const pln::intl::Record* rec = pln::intl::Get(country, language);
  if (!rec) return nullptr;
  if (style & kCurrencySample) return DoubleToCurrency(country, language, 9999.99, style & ~kCurrencySample);
  if (static_cast<UINT>(width) > 127) return nullptr;
  const int dec = (style & kRecordDigits) ? rec->digits : decimals;
  std::string s(static_cast<size_t>(width), '9');
  int begin = 0, end = width;
  const char sign = (style & kMinusSample) ? '-' : (style & kPlus) ? '+' : 0;
  if (sign && width > 0) {
    if (style & kSignAfter) s[--end] = sign;
    else s[begin++] = sign;
  }
  if (dec < 0 || dec > 15 || end - begin < (dec > 0 ? dec + 2 : 1)) return ring(asterisks(width));
  int intEnd = end;
  if (dec > 0) {
    intEnd = end - dec - 1;
    s[intEnd] = pln::intl::DecimalOf(*rec);
  }
  if (!(style & kNoThousands) && rec->thousand[0]) {
    bool reachesFirst = false;
    for (int p = intEnd - 4; p >= begin; p -= 4) reachesFirst = reachesFirst || p == begin;
    if (!reachesFirst)
      for (int p = intEnd - 4; p > begin; p -= 4) s[p] = rec->thousand[0];
  }
  return ring(s);
}

double RoundReal(double value, INT rule, INT places) {
  const int64_t p1 = static_cast<int64_t>(places) + 1;
  const double v = p1 < -3 ? value / pow10(static_cast<int>(-p1)) : value * pow10(static_cast<int>(p1));
  // Beyond 2^53 every double is whole at the rounding position: nothing is left to round.
  if (!(std::fabs(v) < 9007199254740992.0)) return value;
  const double y = std::trunc(v) / 10;
  double r;
  if (rule == 2) {
    r = std::trunc(y);
  } else if (y >= 0 || !(rule & 0x40)) {
    if (rule & 0x10) r = std::floor(y);
    else if (rule & 0x20) r = std::ceil(y);
    else if (rule & 0x08) r = std::trunc(y > 0 ? y + 0.5 : y - 0.5);
    else if (rule & 0x04) r = std::trunc(y > 0 ? y + 0.4 : y - 0.4);
    else r = y;
  } else {
    if (rule & 0x10) r = std::ceil(y);
    else if (rule & 0x20) r = std::floor(y);
    else if (rule & 0x08) r = std::trunc(y - 0.4);
    else if (rule & 0x04) r = std::trunc(y - 0.5);
    else r = y;
  }
  return places > 4 ? r / pow10(places) : r * pow10(-places);
}

}  // extern "C"
