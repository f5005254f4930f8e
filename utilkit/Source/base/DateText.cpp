// Date texts: short and long dates, month and weekday names, samples, by the regional records.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "Calendar.h"
#include "Dates.h"
#include "IntlRecord.h"
#include "Log.h"
#include "RingText.h"

using namespace pln::cal;
using pln::intl::Record;

namespace {

// Style bits fall into four groups (month, year, day, weekday), and a style normally carries one
// bit of each. For example 1024 + 8 + 32 + 256 = 1320 asks for the full month name, a four-digit
// year, an unpadded day and the full weekday.
constexpr UINT kMonth1 = 1, kMonth2 = 2, kMonthFull = 1024, kMonthShort = 2048;
constexpr UINT kNoYear = 4, kYear4 = 8, kYear2 = 16;
constexpr UINT kDay1 = 32;
constexpr UINT kNoWeekday = 128, kWeekdayFull = 256, kWeekdayShort = 512;
constexpr UINT kMonthGroup = kMonth1 | kMonth2 | kMonthFull | kMonthShort;
constexpr UINT kYearGroup = kNoYear | kYear4 | kYear2;
constexpr UINT kDayGroup = kDay1 | 64;
constexpr UINT kWeekdayGroup = kNoWeekday | kWeekdayFull | kWeekdayShort;
// Short dates have no names, so the month-name and weekday bits of a caller are ignored for them.
constexpr UINT kShortGroups[] = {kMonth1 | kMonth2, kYearGroup, kDayGroup};
constexpr UINT kLongGroups[] = {kMonthGroup, kYearGroup, kDayGroup, kWeekdayGroup};

// Group by group, the caller's bits replace the record's; a group the caller leaves empty keeps
// the record's choice. With the short groups, record style 74 (2 + 8 + 64) and caller style 1 give
// 73: only the month form changes.
template <size_t N> UINT merge(INT record, UINT caller, const UINT (&groups)[N]) {
  UINT style = static_cast<UINT>(record);
  for (UINT g : groups)
    if (caller & g) style = (style & ~g) | (caller & g);
  return style;
}

LPSTR ring(std::string_view text) { return pln::RingText(text); }

std::string number(const char* format, int n) {
  // Sixteen bytes hold any 32-bit int, which needs at most 11 characters and the terminator.
  char b[16];
  std::snprintf(b, sizeof b, format, n);
  return b;
}

bool isNull(const tagTDate& t) { return t.day == 0 && t.month == 0 && t.year == 0; }

std::string dayText(const tagTDate& t, UINT style) { return number(style & kDay1 ? "%d" : "%02d", t.day); }

// The tests run in order, so the full name wins when several month bits are set, and it is also
// the fallback when none is.
std::string monthText(const Record& r, int month, UINT style) {
  if (style & kMonthFull) return r.months[month - 1];
  if (style & kMonthShort) return r.shortMonths[month - 1];
  if (style & kMonth1) return number("%d", month);
  if (style & kMonth2) return number("%02d", month);
  return r.months[month - 1];
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A field of digits only (blanks around it allowed); -1 for anything else.
long digitsValue(std::string_view s) {
  s = trimmed(s);
  // Nine digits at most keep the value below 1,000,000,000, so neither a 32-bit long here nor the
  // casts to int in the parsers can overflow.
  if (s.empty() || s.size() > 9) return -1;
  long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// The style decides which form is accepted: a name when a name bit is set, otherwise digits, never
// both. 0 means no month was recognized.
int monthNum(const Record& r, std::string_view text, UINT style) {
  const std::string t(trimmed(text));
  if (style & (kMonthFull | kMonthShort)) {
    const auto& names = (style & kMonthFull) ? r.months : r.shortMonths;
    // Names left empty in the record are skipped, so that a blank text cannot match one of them.
    for (int i = 0; i < 12; ++i)
      if (names[i][0] && pln::intl::CompareNoCase(t.c_str(), names[i]) == 0) return i + 1;
    return 0;
  }
  if (style & (kMonth1 | kMonth2)) {
    const long v = digitsValue(t);
    return v >= 1 && v <= 12 ? static_cast<int>(v) : 0;
  }
  return 0;
}

// The date must already be valid, because Number looks the month up in a 12-entry table; readDate
// calls this only after its range check.
void fill(tagTDate& t, int y, int m, int d) {
  t.day = d;
  t.month = m;
  t.year = y;
  t.weekday = Weekday(Number(y, m, d));
}

LPSTR shortDate(const Record& r, const tagTDate& t, UINT callerStyle) {
  const UINT style = merge(r.shortStyle, callerStyle, kShortGroups);
  const std::string d = dayText(t, style);
  const std::string m = number(style & kMonth1 ? "%d" : "%02d", t.month);
  const std::string y = number("%d", t.year);  // never two digits: a written date must read back the same
  const std::string c(1, r.dateSep);
  const bool year = !(style & kNoYear);
  switch (r.shortOrder) {
    case 0: return ring(year ? m + c + d + c + y : m + c + d);
    case 1: return ring(year ? d + c + m + c + y : d + c + m);
    // Without a year this order shrinks to month and day, the same as order 0. parseShort relies
    // on that: with no year it puts the day first for order 1 only.
    case 2: return ring(year ? y + c + m + c + d : m + c + d);
    default: Debug("No valid nShortDateOrder in TDateToShortDate."); return nullptr;
  }
}

// The separators have fixed places: the first follows the weekday, the second and third stand
// between the date's parts. Order 0 with ", ", " " and ", " gives "Monday, January 25, 1993".
LPSTR longDate(const Record& r, const tagTDate& t, UINT callerStyle) {
  const UINT style = merge(r.longStyle, callerStyle, kLongGroups);
  const std::string d = dayText(t, style);
  const std::string y = number("%d", t.year);
  const std::string m = monthText(r, t.month, style);
  const std::string s1 = r.longSep[0], s2 = r.longSep[1], s3 = r.longSep[2];
  std::string out;
  if (!(style & kNoWeekday) && (style & (kWeekdayFull | kWeekdayShort))) {
    // The weekday is worked out from the date and the struct's own weekday field is not read, so a
    // stale or zero value there does no harm. Subtracting 1 turns 1 = Sunday into index 0.
    const int w = Weekday(Number(t.year, t.month, t.day)) - 1;
    out = std::string(style & kWeekdayFull ? r.weekdays[w] : r.shortWeekdays[w]) + s1;
  }
  const bool year = !(style & kNoYear);
  switch (r.longOrder) {
    case 0: out += m + s2 + d + (year ? s3 + y : ""); break;
    case 1: out += d + s2 + m + (year ? s3 + y : ""); break;
    // When the year drops out, its following separator goes with it, so the third one joins month
    // and day; parseLong cuts at the same one.
    case 2: out += year ? y + s2 + m + s3 + d : m + s3 + d; break;
    default: return nullptr;
  }
  return ring(out);
}

// Splits text at the first sep, then the rest at the first sep2 (when given); false when one is missing.
bool cut(std::string_view text, const char* sep, const char* sep2, std::string_view (&parts)[3]) {
  // An empty separator would be found at position 0 and leave the first part empty, so it counts
  // as missing.
  if (!*sep) return false;
  const size_t a = text.find(sep);
  if (a == std::string_view::npos) return false;
  parts[0] = text.substr(0, a);
  std::string_view rest = text.substr(a + std::strlen(sep));
  if (!sep2) {
    parts[1] = rest;
    return true;
  }
  if (!*sep2) return false;
  const size_t b = rest.find(sep2);
  if (b == std::string_view::npos) return false;
  parts[1] = rest.substr(0, b);
  // Further separators stay in the last part, where digitsValue then refuses them.
  parts[2] = rest.substr(b + std::strlen(sep2));
  return true;
}

// The fields are collected in the order they are written and given their meaning afterwards from
// the record's order. Every failure returns -7, and the three results are set only on success.
INT parseShort(const Record& r, const char* text, UINT callerStyle, int& year, int& month, int& day) {
  const UINT style = merge(r.shortStyle, callerStyle, kShortGroups);
  const size_t want = style & kNoYear ? 2 : 3;
  long f[3] = {0, 0, 0};
  std::string_view rest(text);
  for (size_t i = 0; i < want; ++i) {
    const size_t at = rest.find(r.dateSep);
    const bool last = i + 1 == want;
    if (last != (at == std::string_view::npos)) return -7;  // a field missing, or one too many
    // For the last field the position is npos, so substr takes all that remains.
    f[i] = digitsValue(rest.substr(0, at));
    if (f[i] < 0) return -7;
    if (!last) rest.remove_prefix(at + 1);
  }
  long y, m, d;
  if (style & kNoYear) {
    m = r.shortOrder == 1 ? f[1] : f[0];
    d = r.shortOrder == 1 ? f[0] : f[1];
    // A date written without a year is placed in 1992, a leap year, so that 29 February still
    // converts.
    y = 1992;
  } else {
    switch (r.shortOrder) {
      case 0: m = f[0], d = f[1], y = f[2]; break;
      case 1: d = f[0], m = f[1], y = f[2]; break;
      default: y = f[0], m = f[1], d = f[2]; break;
    }
    if (y == 0 && !(style & kYear2)) return -7;  // "00" is a year only as two digits
    if (style & kYear2) y = ExpandTwoDigitYear(static_cast<INT>(y));  // four digits read as written
  }
  // Only zero is caught here; upper limits such as month 13 or 30 February are left to
  // NumberInRange in readDate.
  if (m <= 0 || d <= 0) return -7;
  year = static_cast<int>(y);
  month = static_cast<int>(m);
  day = static_cast<int>(d);
  return 0;
}

// The text must begin with the date itself, since no weekday is looked for. -7 means it did not
// split at the separators, -3 a bad year, and -1 or -2 a bad month or day.
INT parseLong(const Record& r, const char* text, UINT callerStyle, int& y, int& m, int& d) {
  const UINT style = merge(r.longStyle, callerStyle, kLongGroups);
  while (*text == ' ') ++text;
  const bool noYear = style & kNoYear;
  const char* s2 = r.longSep[1];
  const char* s3 = r.longSep[2];
  std::string_view p[3];
  long year = 1992;
  long day = 0;
  switch (r.longOrder) {
    case 0:
    case 1: {
      if (!cut(text, s2, noYear ? nullptr : s3, p)) return -7;
      const bool monthFirst = r.longOrder == 0;
      if (monthFirst) {
        if (!(m = monthNum(r, p[0], style))) return -1;
        if ((day = digitsValue(p[1])) <= 0) return -2;
      } else {
        if ((day = digitsValue(p[0])) <= 0) return -2;
        if (!(m = monthNum(r, p[1], style))) return -2;
      }
      if (!noYear) {
        year = digitsValue(p[2]);
        // Without the four-digit bit the years 0-99 are expanded, so 0 becomes 2000. With it, 0 is
        // refused here, while 93 stays 93 and fails the range check in readDate.
        if (!(style & kYear4)) {
          if (year < 0) return -3;
          year = ExpandTwoDigitYear(static_cast<INT>(year));
        } else if (year <= 0) {
          return -3;
        }
      }
      break;
    }
    case 2: {
      if (noYear) {
        if (!cut(text, s3, nullptr, p)) return -7;
        if (!(m = monthNum(r, p[0], style))) return -1;
        if ((day = digitsValue(p[1])) <= 0) return -2;
        break;
      }
      if (!cut(text, s2, s3, p)) return -7;
      // The year stands first in this order, so it is tested first, and 0 passes only where it can
      // be expanded to 2000.
      if ((year = digitsValue(p[0])) < 0 || (year == 0 && !(style & kYear2))) return -3;
      if (!(m = monthNum(r, p[1], style))) return -1;
      if ((day = digitsValue(p[2])) <= 0) return -2;
      if (style & kYear2) year = ExpandTwoDigitYear(static_cast<INT>(year));
      break;
    }
    default: return -7;
  }
  y = static_cast<int>(year);
  d = static_cast<int>(day);
  return 0;
}

int maxLength(const char (*names)[49], int count) {
  int longest = 0;
  for (int i = 0; i < count; ++i) {
    const int n = static_cast<int>(std::strlen(names[i]));
    if (n > longest) longest = n;
  }
  return longest;
}

// A date text read by a parser of the WIN.INI record: the empty text gives the null date; the date must convert.
INT readDate(INT (*parser)(const Record&, const char*, UINT, int&, int&, int&), LPCSTR text, tagTDate* date,
             UINT style) {
  if (!date) return -7;
  if (!text || !*text) {
    SetTDateToNull(date);
    return 0;
  }
  const Record* r = pln::intl::WinIni();
  if (!r) return -7;
  int y = 0, m = 0, d = 0;
  const INT result = parser(*r, text, style, y, m, d);
  if (result != 0) return result;
  // This check covers what the parsers let through, such as 31 April or a year outside 1600-3000,
  // and secures the valid date that fill needs. The caller's struct is still untouched when it
  // fails.
  if (NumberInRange(y, m, d) < 0) return -7;
  fill(*date, y, m, d);
  return 0;
}

// A date written by a writer: the empty text for the null date, null for an invalid one or without a record.
LPSTR writeDate(LPSTR (*writer)(const Record&, const tagTDate&, UINT), INT country, INT language,
                const tagTDate* date, UINT style) {
  if (!date) return nullptr;
  // The null date is handled before the record is looked up, so it is written as the empty text
  // even for a country and language without a record.
  if (isNull(*date)) return ring("");
  const Record* r = pln::intl::Get(country, language);
  // The validity test also protects the writers, which use the month as an index into the names.
  if (!r || IsValidTDate(date) != 0) return nullptr;
  return writer(*r, *date, style);
}

// A date text read by a TDate reader, as a day number; out is set only on success.
INT readJulian(INT (*reader)(LPCSTR, tagTDate*, UINT), LPCSTR text, LONG* out, UINT style) {
  if (!out) return -7;
  // An empty text comes back as the null date, which TDateToJulian turns into kNoDate, so it
  // counts as a success. The local copy keeps the caller's value unchanged on failure.
  tagTDate t{};
  const INT r = reader(text, &t, style);
  if (r != 0) return r;
  LONG j = 0;
  if (TDateToJulian(&t, &j) != 0) return -7;
  *out = j;
  return 0;
}

}  // namespace

extern "C" {

LPSTR TDateToShortDate(INT country, INT language, const tagTDate* date, UINT style) {
  return writeDate(shortDate, country, language, date, style);
}

// kNoDate becomes the null date and so the empty text, while any other number outside 1-3652059
// gives null.
LPSTR JulianToShortDate(INT country, INT language, LONG julian, UINT style) {
  tagTDate t{};
  return JulianToTDate(julian, &t) == 0 ? writeDate(shortDate, country, language, &t, style) : nullptr;
}

LPSTR TDateToLongDate(INT country, INT language, const tagTDate* date, UINT style) {
  return writeDate(longDate, country, language, date, style);
}

LPSTR JulianToLongDate(INT country, INT language, LONG julian, UINT style) {
  tagTDate t{};
  return JulianToTDate(julian, &t) == 0 ? writeDate(longDate, country, language, &t, style) : nullptr;
}

INT ShortDateToTDate(LPCSTR text, tagTDate* date, UINT style) { return readDate(parseShort, text, date, style); }

INT ShortDateToJulian(LPCSTR text, LONG* out, UINT style) { return readJulian(ShortDateToTDate, text, out, style); }

INT LongDateToTDate(LPCSTR text, tagTDate* date, UINT style) { return readDate(parseLong, text, date, style); }

INT LongDateToJulian(LPCSTR text, LONG* out, UINT style) { return readJulian(LongDateToTDate, text, out, style); }

LPSTR MonthNumToMonth(INT country, INT language, INT month, UINT style) {
  const Record* r = pln::intl::Get(country, language);
  if (!r || month < 1 || month > 12) return nullptr;
  // The record's long style supplies the month form when the caller names none. The braced list
  // binds to merge's array parameter as a single group.
  return ring(monthText(*r, month, merge(r->longStyle, style, {kMonthGroup})));
}

// The pivot lies between 49 and 50: 49 becomes 2049, 50 becomes 1950. Any value outside 0-99 comes
// back unchanged, so a year written in full passes through.
INT ExpandTwoDigitYear(INT year) { return year >= 0 && year <= 49 ? 2000 + year : year >= 50 && year <= 99 ? 1900 + year : year; }

INT MonthToMonthNum(LPCSTR text, UINT style) {
  const Record* r = pln::intl::WinIni();
  if (!r || !text) return 0;
  return monthNum(*r, text, merge(r->longStyle, style, {kMonthGroup}));
}

LPSTR WeekdayNumToWeekday(INT country, INT language, INT weekday, UINT style) {
  const Record* r = pln::intl::Get(country, language);
  if (!r || weekday < 1 || weekday > 7) return nullptr;
  const UINT s = merge(r->longStyle, style, {kWeekdayGroup});
  // Asking for no weekday is a valid request and yields the empty text; null is kept for a missing
  // record or a number outside 1-7.
  if (s & kNoWeekday) return ring("");
  if (s & kWeekdayFull) return ring(r->weekdays[weekday - 1]);
  if (s & kWeekdayShort) return ring(r->shortWeekdays[weekday - 1]);
  return ring("");
}

LPSTR CreateShortDateSample(INT country, INT language, UINT style) {
  const Record* r = pln::intl::Get(country, language);
  if (!r) return nullptr;
  const bool fourDigits = (style & kYear4) || (style == 0 && (r->shortStyle & kYear4));
  const std::string y = fourDigits ? "CCYY" : "YY";  // what the reader takes; the writers give four digits
  const std::string c(1, r->dateSep);
  switch (r->shortOrder) {
    case 0: return ring("MM" + c + "DD" + c + y);
    case 1: return ring("DD" + c + "MM" + c + y);
    case 2: return ring(y + c + "MM" + c + "DD");
    default: return ring("");
  }
}

LPSTR CreateLongDateSample(INT country, INT language, UINT style) {
  // The weekday can stay 0 because longDate works out its own; this date is a Monday.
  const tagTDate sample{25, 1, 1993, 0};
  return TDateToLongDate(country, language, &sample, style);
}

INT GetShortDateOrder(INT country, INT language) {
  const Record* r = pln::intl::Get(country, language);
  return r ? r->shortOrder : -1;
}

INT GetShortDateStyle(INT country, INT language) {
  const Record* r = pln::intl::Get(country, language);
  return r ? r->shortStyle : -1;
}

INT GetLongDateOrder(INT country, INT language) {
  const Record* r = pln::intl::Get(country, language);
  return r ? r->longOrder : -1;
}

INT GetLongDateStyle(INT country, INT language) {
  const Record* r = pln::intl::Get(country, language);
  // Without a record the result is 0, a style with no bits set, while the three lookups above
  // return -1.
  return r ? r->longStyle : 0;
}

// Two digits each for day and month, four for the year and two separators: 2 + 2 + 4 + 2 = 10.
INT GetMaxShortDateLength() { return 10; }

INT GetMaxMonthLength(INT country, INT language) {
  const Record* r = pln::intl::Get(country, language);
  return r ? maxLength(r->months, 12) : -1;
}

INT GetMaxWeekdayLength(INT country, INT language) {
  const Record* r = pln::intl::Get(country, language);
  return r ? maxLength(r->weekdays, 7) : -1;
}

INT GetMaxLongDateLength(INT country, INT language) {
  const Record* r = pln::intl::Get(country, language);
  if (!r) return -1;
  // The 6 stands for two day digits and four year digits. The result is an upper bound, since the
  // longest weekday and the longest month are added whether or not the style shows them in full.
  int n = maxLength(r->weekdays, 7) + maxLength(r->months, 12) + 6;
  for (const auto& s : r->longSep) n += static_cast<int>(std::strlen(s));
  return n;
}

}  // extern "C"
