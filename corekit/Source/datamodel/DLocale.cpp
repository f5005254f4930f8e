#include "DLocale.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Dates.h"
#include "NumberChars.h"
#include "TJulian.h"

namespace {

constexpr double kNoValue = -1e32;
constexpr LONG kNoDate = static_cast<LONG>(0x80000000u);

// Month names, Windows-1252; index 0 stands for a month outside 1-12.
const char* const kShortEnglish[13] = {"Err", "jan", "feb", "mar", "apr", "may", "jun",
                                       "jul", "aug", "sep", "oct", "nov", "dec"};
const char* const kShortFrench[13] = {"Err", "jan", "f\xE9v", "mar", "avr", "mai", "jui",
                                      "jul", "ao\xFB", "sep", "oct", "nov", "d\xE9" "c"};
const char* const kFullEnglish[13] = {"Error", "January", "February", "March",     "April",   "May",     "June",
                                      "July",  "August",  "September", "October", "November", "December"};
const char* const kFullFrench[13] = {"Error", "janvier", "f\xE9vrier", "mars",     "avril",   "mai",     "juin",
                                     "juillet", "ao\xFBt", "septembre", "octobre", "novembre", "d\xE9" "cembre"};

void copyText(char* field, size_t room, const char* text) {
  std::snprintf(field, room, "%s", text ? text : "");
}

// Upper case in Windows-1252.
char upper1252(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char>(c - 32);
  switch (c) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return ch;
  }
}

bool isLetter(char c, char letter) { return c == letter || c == letter + ('a' - 'A'); }

}  // namespace

// ---- DLocale

DLocale::DLocale(int number)
    : number(number), decimal('.'), thousands(','), currencyFormat(1), leading(0) {
  dollarPicture[0] = '\0';
  copyText(language, sizeof language, number == -1 ? "INV" : "DEF");
  copyText(datePicture, sizeof datePicture, "MM/dd/yyyy");
  copyText(currency, sizeof currency, "Dt");
  if (number == -1) return;
  if (const DLocale* entry = DIntlManager::Instance().Find(number)) CopyAll(*entry);
}

DLocale::DLocale(Fixed, int number, const char* languageText, const char* picture, char decimalChar,
                 char thousandsChar, const char* currencyText, int format)
    : number(number), decimal(decimalChar), thousands(thousandsChar), currencyFormat(format), leading(0) {
  dollarPicture[0] = '\0';
  copyText(language, sizeof language, languageText);
  copyText(datePicture, sizeof datePicture, picture);
  copyText(currency, sizeof currency, currencyText);
}

DLocale::DLocale(const DLocale& other) = default;

void DLocale::CopyAll(const DLocale& other) {
  *this = other;
  leading = other.leading;
  std::memcpy(dollarPicture, other.dollarPicture, sizeof dollarPicture);
}

DLocale& DLocale::operator=(const DLocale& other) {
  if (this == &other) return *this;
  number = other.number;
  decimal = other.decimal;
  thousands = other.thousands;
  currencyFormat = other.currencyFormat;
  std::memcpy(language, other.language, sizeof language);
  std::memcpy(datePicture, other.datePicture, sizeof datePicture);
  std::memcpy(currency, other.currency, sizeof currency);
  return *this;
}

DLocale::~DLocale() = default;

void DLocale::Init() {
  if (const DLocale* entry = DIntlManager::Instance().Find(0)) *this = *entry;
  number = 0;
}

int DLocale::Load(int which) {
  const DLocale* entry = DIntlManager::Instance().Find(which);
  if (!entry) return 0;
  *this = *entry;
  number = which;
  return 1;
}

int DLocale::Save() {
  DLocale* entry = DIntlManager::Instance().Find(number);
  if (!entry) return 0;
  if (entry != this) entry->CopyAll(*this);
  return 1;
}

int DLocale::CreateNew(int which) {
  DIntlManager& list = DIntlManager::Instance();
  if (list.Find(which)) return 0;
  DLocale copy(*this);
  copy.number = which;
  list.Append(copy);
  return 1;
}

void DLocale::SetLanguageStr(const char* text) { copyText(language, sizeof language, text); }
void DLocale::SetDateFormatStr(const char* text) { copyText(datePicture, sizeof datePicture, text); }
void DLocale::SetCurrencyStr(const char* text) { copyText(currency, sizeof currency, text); }
void DLocale::SetDollarFormat(const char* text) { copyText(dollarPicture, sizeof dollarPicture, text); }

const char* DLocale::PictureOr(const char* picture) const {
  if (!picture || !*picture || std::strlen(picture) > 32) return datePicture;
  return picture;
}

std::string DLocale::JulianToString(LONG julian, const char* picture) const {
  int day = GetDayFromJulian(julian);
  int month = GetMonthNumFromJulian(julian);
  int year = GetYearFromJulian(julian);
  if (month < 0 || month > 12) month = 12;
  if (day < 0 || day > 31) day = 31;
  if (year < 1800 || year > 2100) year = 1999;
  const bool french = number == 4;

  const char* p = PictureOr(picture);
  std::string out;
  char digits[16];
  for (size_t i = 0; p[i];) {
    char c = p[i];
    if (c == '\\') {
      if (p[i + 1]) out.push_back(p[i + 1]);
      i += p[i + 1] ? 2 : 1;
      continue;
    }
    char letter = isLetter(c, 'D') ? 'D' : isLetter(c, 'Y') ? 'Y' : isLetter(c, 'M') ? 'M' : 0;
    if (!letter) {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t start = i;
    while (p[i] && isLetter(p[i], letter)) ++i;
    int n = static_cast<int>(i - start);
    if (letter == 'D') {
      std::snprintf(digits, sizeof digits, "%0*d", n, day);
      out += digits;
    } else if (letter == 'Y') {
      int kept = n > 3 ? 4 : n;
      int modulus = kept == 1 ? 10 : kept == 2 ? 100 : kept == 3 ? 1000 : 10000;
      std::snprintf(digits, sizeof digits, "%0*d", kept, year % modulus);
      out += digits;
    } else if (n == 3) {
      const char* name = (french ? kShortFrench : kShortEnglish)[month];
      for (size_t k = 0; name[k]; ++k) out.push_back(k < 3 && p[start + k] == 'M' ? upper1252(name[k]) : name[k]);
    } else if (n == 4) {
      out += (french ? kFullFrench : kFullEnglish)[month];
    } else {
      std::snprintf(digits, sizeof digits, "%0*d", n, month);
      out += digits;
    }
  }
  return out;
}

int DLocale::StringToJulian(const char* text, LONG* out, const char* picture) const {
  if (out) *out = kNoDate;
  if (!text || !*text) return 0;
  const char* p = PictureOr(picture);
  size_t length = std::strlen(text);
  if (length != std::strlen(p)) return 1;
  // The number whose digits start where the picture first has the letter; how many digits it had.
  auto field = [&](char letter, int& digitCount) -> int {
    const char* at = nullptr;
    for (const char* q = p; *q; ++q)
      if (isLetter(*q, letter)) {
        at = text + (q - p);
        break;
      }
    digitCount = 0;
    if (!at) return 0;
    int value = 0;
    for (; *at >= '0' && *at <= '9'; ++at, ++digitCount)
      if (value < 100000) value = value * 10 + (*at - '0');
    return value;
  };
  int monthDigits, dayDigits, yearDigits;
  int month = field('M', monthDigits);
  int day = field('D', dayDigits);
  int year = field('Y', yearDigits);
  if (yearDigits == 2) year = ExpandTwoDigitYear(year);
  if (month == 0 || day == 0 || year == 0) return 1;
  TJulian date;
  date.SetJulian(day, month, year);
  if (out) *out = date;
  return 0;
}

namespace {
// The picture with each run of year letters made `width` long; a backslash keeps the next character literal.
std::string yearsOf(const char* picture, int width) {
  std::string out;
  if (!picture) return out;
  for (size_t i = 0; picture[i];) {
    char c = picture[i];
    if (c == '\\') {
      out.push_back(c);
      if (picture[i + 1]) out.push_back(picture[i + 1]);
      i += picture[i + 1] ? 2 : 1;
      continue;
    }
    if (!isLetter(c, 'Y')) {
      out.push_back(c);
      ++i;
      continue;
    }
    while (picture[i] && isLetter(picture[i], 'Y')) ++i;
    out.append(static_cast<size_t>(width), c);
  }
  return out;
}
}  // namespace

std::string FourDigitYearPicture(const char* picture) { return yearsOf(picture, 4); }
std::string TwoDigitYearPicture(const char* picture) { return yearsOf(picture, 2); }

std::string DLocale::DoubleToString(double value, int decimals, int withThousands) const {
  if (value == kNoValue) return std::string();
  const int kept = decimals > 0 ? decimals : 0;
  char small[pln::FixedRoom(48)];
  std::vector<char> big;
  char* digits = small;
  size_t room = sizeof small;
  if (pln::FixedRoom(kept + 8) > room) {
    big.resize(pln::FixedRoom(kept + 8));
    digits = big.data();
    room = big.size();
  }
  // The text to eight more decimals: digits, a point, then the kept decimals and eight more (no point at all
  // in printf's words for the infinities and NaNs).
  size_t n = pln::FixedChars(digits, room, value, kept + 8);
  const bool number = n >= static_cast<size_t>(kept) + 10 && digits[n - kept - 9] == '.';
  if (number && digits[n - 8] == '5') {
    // Half away from zero: a 5 right after the kept decimals pushes the value past the half.
    value += (value < 0 ? -0.001 : 0.001) * std::pow(10.0, -kept);
    n = pln::FixedChars(digits, room, value, kept);
  } else if (number) {
    // The kept decimals of the wider text are the value's to those decimals, or one unit in their last place
    // less: the wider text is the value to within half a unit in its own last place, so a first dropped
    // digit of 6 to 9 means the value lies past the half, and one of 0 to 4 that it lies short of it.
    const bool up = digits[n - 8] >= '6';
    n -= kept > 0 ? 8 : 9;
    if (up) {
      size_t k = n;
      while (k > 0) {
        char& c = digits[k - 1];
        if (c == '.') {
          --k;
          continue;
        }
        if (c < '0' || c > '9') break;
        if (c != '9') {
          ++c;
          break;
        }
        c = '0';
        --k;
      }
      // Every digit was a 9: the carry makes a new first digit after the sign.
      const size_t lead = digits[0] == '-' ? 1 : 0;
      if (k == lead) {
        std::memmove(digits + lead + 1, digits + lead, n - lead);
        digits[lead] = '1';
        ++n;
      }
    }
  }
  if (kept > 0 && decimal && number && digits[n - kept - 1] == '.') digits[n - kept - 1] = decimal;

  const size_t first = n && digits[0] == '-' ? 1 : 0;
  size_t end = first;
  while (end < n && digits[end] >= '0' && digits[end] <= '9') ++end;
  if (!(withThousands && thousands) || end - first <= 3) return std::string(digits, n);
  // A mark before each group of three digits of the whole part, but the first.
  const size_t marks = (end - first - 1) / 3;
  std::string text(n + marks, '\0');
  char* out = text.data();
  std::memcpy(out, digits, first);
  out += first;
  size_t lead = (end - first) % 3;
  if (lead == 0) lead = 3;
  std::memcpy(out, digits + first, lead);
  out += lead;
  for (size_t k = first + lead; k < end; k += 3) {
    *out++ = thousands;
    std::memcpy(out, digits + k, 3);
    out += 3;
  }
  std::memcpy(out, digits + end, n - end);
  return text;
}

std::string DLocale::CurrencyToString(double value, int withSymbol, int withDecimals, int withThousands) const {
  std::string text = DoubleToString(value, withDecimals ? 2 : 0, withThousands);
  if (!withSymbol) return text;
  // The symbol's place as Windows numbers it: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
  switch (currencyFormat) {
    case 1: return text + currency;
    case 2: return currency + (' ' + text);
    case 3: return text + ' ' + currency;
    default: return currency + text;
  }
}

// ---- DIntlManager

DIntlManager::DIntlManager() = default;
DIntlManager::~DIntlManager() = default;

void DIntlManager::Init() {
  char languageText[5], picture[33], decimalText[2], thousandsText[2], currencyText[20];
  GetProfileStringA("intl", "sLanguage", "ENU", languageText, sizeof languageText);
  GetProfileStringA("intl", "sShortDate", "mm/dd/yy", picture, sizeof picture);
  // The Windows short date often keeps two year digits; shown and read back that loses the century, so the
  // process's own locale always writes four.
  std::string fullYears = FourDigitYearPicture(picture);
  if (fullYears.size() < sizeof picture) copyText(picture, sizeof picture, fullYears.c_str());
  GetProfileStringA("intl", "sDecimal", ".", decimalText, sizeof decimalText);
  GetProfileStringA("intl", "sThousand", ",", thousandsText, sizeof thousandsText);
  GetProfileStringA("intl", "sCurrency", "$", currencyText, sizeof currencyText);
  int format = static_cast<INT>(GetProfileIntA("intl", "iCurrency", 0));
  using F = DLocale::Fixed;
  Append(DLocale(F{}, 0, languageText, picture, decimalText[0], thousandsText[0], currencyText, format));
  Append(DLocale(F{}, 1, "ENU", "MM/dd/yyyy", '.', ',', "$", 0));
  // French writes the month first too: the order the desktop's regional setting gives both languages, so
  // screens, the tools and the reports read and write one order.
  Append(DLocale(F{}, 4, "FRC", "MM/dd/yyyy", ',', ' ', "$", 1));
  Append(DLocale(F{}, 40, "OTH", "MM/dd/yyyy", '.', ',', "$", 0));
}

DIntlManager& DIntlManager::Instance() {
  static DIntlManager* list = [] {
    auto* m = new DIntlManager;
    m->Init();
    return m;
  }();
  return *list;
}

DLocale* DIntlManager::Find(int number) {
  for (auto it = locales.rbegin(); it != locales.rend(); ++it)
    if (it->number == number) return &*it;
  return nullptr;
}

void DIntlManager::Append(const DLocale& locale) {
  if (locales.size() == locales.capacity()) locales.reserve(locales.size() + 10);
  locales.push_back(locale);
}

DLocale* GetDLocale() {
  static DLocale* current = [] {
    const DLocale* entry = DIntlManager::Instance().Find(0);
    return entry ? new DLocale(*entry) : new DLocale(-1);
  }();
  return current;
}
