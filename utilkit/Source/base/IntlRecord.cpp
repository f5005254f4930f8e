// Regional records from WIN.INI [intl], their cache, and the settings read once per process.
#include "IntlRecord.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>

#include "Helpers.h"
#include "Regional.h"
#include "win32/module.h"

namespace pln::intl {
namespace {

constexpr const char* kIntl = "intl";
// This number is also how long a pointer from Get lasts, as IntlRecord.h promises, so lowering it
// breaks callers.
constexpr int kCacheSize = 4;

// Long-date style bits.
constexpr INT kMonthFull = 1024, kMonthShort = 2048;
// The year and day bits serve both longStyle and shortStyle; the month has separate bits for each.
constexpr INT kYear4 = 8, kYear2 = 16, kNoYear = 4;
constexpr INT kDay1 = 32, kDay2 = 64;
constexpr INT kNoWeekday = 128, kWeekdayFull = 256, kWeekdayShort = 512;
constexpr INT kMonth1 = 1, kMonth2 = 2;

struct Slot {
  bool used = false;
  int country = 0, language = 0;
  // Value of the state's clock at the latest use; the smallest marks the slot to be replaced
  // first.
  unsigned long long lastUse = 0;
  Record record{};
};

struct State {
  Slot slots[kCacheSize];
  unsigned long long clock = 0;
  bool countryRead = false;
  INT country = 1;
  bool readersRead = false;
  Readers readers{};
};

// Being a local static, the state is built on first call and so is ready even for code that runs
// during static initialisation.
State& state() {
  static State s;
  return s;
}

// The buffer size comes from the field's own type, so a setting that is too long is cut to fit its
// field.
template <size_t N> void readText(const char* key, const char* def, char (&field)[N]) {
  GetProfileStringA(kIntl, key, def, field, N);
}

INT readInt(const char* key, INT def) { return static_cast<INT>(GetProfileIntA(kIntl, key, def)); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool isPictureLetter(char c) {
  const char l = lower(c);
  return l == 'd' || l == 'm' || l == 'y';
}

// Short-date picture: order by its first letter, style by its letter runs, the first other character is the
// separator.
bool readShortPicture(Record& r) {
  const char* p = r.shortDate;
  // An empty picture, or one that starts with anything but a part letter, makes the whole record
  // fail.
  switch (lower(p[0])) {
    case 'm': r.shortOrder = 0; break;
    case 'd': r.shortOrder = 1; break;
    case 'y': r.shortOrder = 2; break;
    default: return false;
  }
  r.shortStyle = 0;
  r.dateSep = 0;
  for (size_t i = 0; p[i];) {
    const char l = lower(p[i]);
    if (!isPictureLetter(p[i])) {
      if (!r.dateSep) r.dateSep = p[i];
      ++i;
      continue;
    }
    // "M/d/yy" gives order 0, separator '/' and style 49, which is kMonth1, kDay1 and kYear2
    // together.
    size_t n = 0;
    while (p[i] && lower(p[i]) == l) ++i, ++n;
    if (l == 'm') r.shortStyle |= n == 1 ? kMonth1 : kMonth2;
    else if (l == 'd') r.shortStyle |= n == 1 ? kDay1 : kDay2;
    else r.shortStyle |= n <= 2 ? kYear2 : kYear4;
  }
  if (!r.dateSep) r.dateSep = '/';
  return true;
}

// A long-date picture without quotes gets quotes around its separators: letters d, M, y are kept, a comma
// becomes "', '", a blank "' '", other characters are dropped, and after any of these everything up to the next
// letter is skipped.
std::string quoteLongPicture(const std::string& p) {
  // For example "dddd, MMMM dd, yyyy" becomes "dddd', 'MMMM' 'dd', 'yyyy"; the blank after each
  // comma is skipped because the comma's replacement already contains one.
  std::string out;
  for (size_t i = 0; i < p.size();) {
    const char c = p[i++];
    if (isPictureLetter(c)) {
      out += c;
      continue;
    }
    if (c == ',') out += "', '";
    else if (c == ' ') out += "' '";
    while (i < p.size() && !isPictureLetter(p[i])) ++i;
  }
  return out;
}

// Long-date picture: letter runs outside quotes are the parts, everything else separators (at most three, each
// shorter than 20 characters). The first separator field holds the text after the weekday, the second and third
// the texts between the date's parts; text before the first or after the last part has no place in a long date.
bool readLongPicture(Record& r, const std::string& picture) {
  r.longStyle = 0;
  r.longOrder = -1;
  bool weekday = false, year = false;
  int separators = 0, dateParts = 0;
  enum { kNone, kWeekdayPart, kDatePart } previous = kNone;
  std::string literal;
  bool quoted = false;
  // Runs one step past the last character, so that text left over at the end still passes the
  // separator checks.
  for (size_t i = 0; i <= picture.size();) {
    const bool end = i == picture.size();
    const char c = end ? '\0' : picture[i];
    if (!end && c == '\'') {
      quoted = !quoted;
      ++i;
      continue;
    }
    if (!end && (quoted || !isPictureLetter(c))) {
      literal += c;
      ++i;
      continue;
    }
    if (!literal.empty() && (++separators > 3 || literal.size() >= sizeof r.longSep[0])) return false;
    if (end) break;
    const char l = lower(c);
    size_t n = 0;
    while (i < picture.size() && lower(picture[i]) == l) ++i, ++n;
    // Three or more d's name the weekday, one or two the day of the month.
    const bool isWeekday = l == 'd' && n >= 3;
    // The field of the text between the previous part and this one.
    const int field = previous == kWeekdayPart ? 0 : previous == kDatePart ? dateParts : -1;
    // In "dddd', 'MMMM' 'dd', 'yyyy" the weekday is followed by field 0, the month by field 1 and
    // the day by field 2. The size check above guarantees room for the terminator.
    if (field >= 0 && field <= 2) std::memcpy(r.longSep[field], literal.c_str(), literal.size() + 1);
    literal.clear();
    if (isWeekday) {
      weekday = true;
      r.longStyle |= n == 3 ? kWeekdayShort : kWeekdayFull;
      previous = kWeekdayPart;
      continue;
    }
    ++dateParts;
    previous = kDatePart;
    const int order = l == 'm' ? 0 : l == 'd' ? 1 : 2;
    // Only the first date part sets the order; a weekday in front does not count. The example
    // above gets order 0 and style 1352.
    if (r.longOrder < 0) r.longOrder = order;
    if (l == 'm') r.longStyle |= n == 3 ? kMonthShort : kMonthFull;
    else if (l == 'd') r.longStyle |= n == 1 ? kDay1 : kDay2;
    else {
      year = true;
      r.longStyle |= n == 2 ? kYear2 : kYear4;
    }
  }
  if (!weekday) r.longStyle |= kNoWeekday;
  if (!year) r.longStyle |= kNoYear;
  if (r.longOrder < 0) r.longOrder = 0;
  return true;
}

void loadName(int language, int i, char (&field)[49]) {
  // Computed in 64 bits, so a large or negative language cannot wrap round to another string's
  // number. Such numbers, like missing strings, fall back to language 1: language 2 with i 3 tries
  // 2051, then 1027.
  const int64_t id = static_cast<int64_t>(language) * 1024 + i;
  if (id >= 0 && id <= UINT32_MAX && LoadStringA(pln::ThisModule(), static_cast<UINT>(id), field, sizeof field) > 0)
    return;
  LoadStringA(pln::ThisModule(), static_cast<UINT>(1024 + i), field, sizeof field);
}

// A false result leaves r partly filled, so callers must discard it.
bool build(Record& r, int country, int language) {
  r = Record{};
  r.currDigits = readInt("iCurrDigits", 2);
  r.currency = readInt("iCurrency", 0);
  r.digits = readInt("iDigits", 2);
  r.lzero = readInt("iLZero", 0);
  r.measure = readInt("iMeasure", 1);
  r.negCurr = readInt("iNegCurr", 0);
  r.tlzero = readInt("iTLZero", 0);
  r.time24 = readInt("iTime", 0);
  r.language = language;
  r.country = country;
  std::memcpy(r.suffixes, "KMGT", 5);
  readText("s1159", "AM", r.s1159);
  readText("s2359", "PM", r.s2359);
  readText("sCurrency", "$", r.currencySymbol);
  readText("sDecimal", ".", r.decimal);
  readText("sList", ",", r.list);
  readText("sThousand", ",", r.thousand);
  readText("sTime", ":", r.timeSep);
  readText("sShortDate", "M/d/yy", r.shortDate);
  if (!readShortPicture(r)) return false;

  char longDate[256];
  GetProfileStringA(kIntl, "sLongDate", "dddd', 'MMMM' 'dd', 'yyyy", longDate, sizeof longDate);
  std::string picture(longDate, std::strlen(longDate) < sizeof r.longDate ? std::strlen(longDate) : sizeof r.longDate - 1);
  // The quoted form is also written back to the profile, so a later build finds the quotes and
  // leaves the picture alone.
  if (picture.find('\'') == std::string::npos) {
    picture = quoteLongPicture(picture);
    WriteProfileStringA("Intl", "sLongDate", picture.c_str());
  }
  // Quoting can make the picture longer than the field, so it is cut again here, while the parts
  // are read from the full text.
  const size_t n = picture.size() < sizeof r.longDate ? picture.size() : sizeof r.longDate - 1;
  std::memcpy(r.longDate, picture.data(), n);
  if (!readLongPicture(r, picture)) return false;

  for (int i = 0; i < 12; ++i) {
    // Within a language's block, months start at 0, short months at 16, weekdays at 32 and short
    // weekdays at 39.
    loadName(language, i, r.months[i]);
    loadName(language, 16 + i, r.shortMonths[i]);
  }
  for (int i = 0; i < 7; ++i) {
    loadName(language, 32 + i, r.weekdays[i]);
    loadName(language, 39 + i, r.shortWeekdays[i]);
  }
  return true;
}

// Letters are matched by byte value, so the result does not depend on the C locale.
char fold(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char>(c + 32);  // À-Þ but ×
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<char>(c + 16);  // Š Œ Ž
  if (c == 0x9F) return static_cast<char>(0xFF);                             // Ÿ
  return static_cast<char>(c);
}

}  // namespace

const Record* Get(int country, int language) {
  State& s = state();
  Slot* victim = nullptr;
  for (Slot& slot : s.slots) {
    if (slot.used && slot.country == country && slot.language == language) {
      slot.lastUse = ++s.clock;
      return &slot.record;
    }
    // An unused slot is preferred over a used one; among used slots the least recently used is
    // taken.
    if (!victim || (!slot.used && victim->used) || (slot.used == victim->used && slot.lastUse < victim->lastUse))
      victim = &slot;
  }
  // Built aside, so a failure leaves the cached records and the pointers to them as they were.
  Record fresh;
  if (!build(fresh, country, language)) return nullptr;
  victim->record = fresh;
  victim->used = true;
  victim->country = country;
  victim->language = language;
  victim->lastUse = ++s.clock;
  return &victim->record;
}

const Record* WinIni() { return Get(GetWinIniCountryInt(), GetWinIniLanguageInt()); }

const Readers& ReaderSettings() {
  State& s = state();
  if (!s.readersRead) {
    // Room for one character and the terminator: a longer setting counts by its first character
    // only.
    char text[2];
    GetProfileStringA(kIntl, "sDecimal", ".", text, sizeof text);
    s.readers.decimal = text[0];
    GetProfileStringA(kIntl, "sThousand", ",", text, sizeof text);
    s.readers.thousand = text[0];
    s.readers.digits = readInt("iDigits", 2);
    readText("sCurrency", "$", s.readers.currencySymbol);
    s.readersRead = true;
  }
  return s.readers;
}

// Compares folded bytes as unsigned values and answers -1, 0 or 1. The terminator is the smallest
// byte, so "abc" comes before "ABCD".
int CompareNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const unsigned char x = static_cast<unsigned char>(fold(static_cast<unsigned char>(*a)));
    const unsigned char y = static_cast<unsigned char>(fold(static_cast<unsigned char>(*b)));
    if (x != y) return x < y ? -1 : 1;
    if (!x) return 0;
  }
}

INT Country() {
  State& s = state();
  if (!s.countryRead) {
    s.country = readInt("iCountry", 1);
    s.countryRead = true;
  }
  return s.country;
}

}  // namespace pln::intl

namespace {
std::atomic<unsigned long> g_regionalResets{0};
}  // namespace

void pln::ResetRegionalSettings() {
  // Drops the cached records, the country and the reader settings together, so the next request
  // reads the profile again. Pointers obtained from Get before this now show emptied records.
  pln::intl::state() = {};
  g_regionalResets.fetch_add(1, std::memory_order_relaxed);
}

// A caller that kept an earlier value can tell from a difference that a reset has taken place
// since.
unsigned long pln::RegionalSettingsSerial() { return g_regionalResets.load(std::memory_order_relaxed); }

extern "C" {

INT GetWinIniCountryInt() { return pln::intl::Country(); }

INT GetWinIniLanguageInt() { return 1; }

// Answers -1 when no record can be built, which happens when a date picture is unreadable.
INT GetMeasurementSystem(INT country, INT language) {
  const pln::intl::Record* r = pln::intl::Get(country, language);
  return r ? r->measure : -1;
}

LPSTR GetListSeparator(INT country, INT language) {
  const pln::intl::Record* r = pln::intl::Get(country, language);
  if (!r) return nullptr;
  // The copy goes into the ring, so it does not depend on how long the record stays cached.
  LPSTR out = vsGetOne();
  std::memcpy(out, r->list, sizeof r->list);
  return out;
}

}  // extern "C"
