// Times of day, time stamps and time texts by the regional settings.
#include "Times.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "Calendar.h"
#include "Clock.h"
#include "IntlRecord.h"
#include "RingText.h"

using pln::cal::kNoDate;

namespace {

// Counts from midnight run from 0 to 86399, so 86400 itself is refused wherever this bound is
// checked.
constexpr LONG kSecondsPerDay = 86400;
// The stamp kinds both conversions below accept; another kind is answered with 1.
constexpr INT kTimeOnly = 12, kDateAndTime = 13;

// Null means that all three fields are -1. A time with only some fields at -1 is not null and
// fails IsValidTTime instead.
bool isNull(const TTime& t) { return t.seconds == -1 && t.minutes == -1 && t.hours == -1; }
bool missing(const TTime* t) { return !t || isNull(*t); }
bool missing(const tagTDate* d) { return !d || IsTDateNull(d); }

// Splits a count the callers have already checked to lie within one day: 49530 becomes 13:45:30. A
// null target is skipped, so a caller may leave the time out.
void setTime(TTime* t, LONG seconds) {
  if (!t) return;
  t->hours = seconds / 3600;
  t->minutes = (seconds % 3600) / 60;
  t->seconds = seconds % 60;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

LPSTR ring(std::string_view text) { return pln::RingText(text); }

}  // namespace

extern "C" {

INT GetSystemTTime(TTime* time) {
  if (!time) return 1;
  std::tm tm{};
  if (!pln::LocalNow(tm)) return 1;
  time->seconds = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second
  time->minutes = tm.tm_min;
  time->hours = tm.tm_hour;
  return 0;
}

void SetTTimeToNull(TTime* time) {
  if (!time) return;
  time->seconds = time->minutes = time->hours = -1;
}

BOOL IsTTimeNull(const TTime* time) { return time && isNull(*time); }

// Null pointers and null times count as valid, so a caller that needs a real time must test for
// null first. Hours are checked before minutes and seconds, and the first bad field decides the
// code.
INT IsValidTTime(const TTime* time) {
  if (!time || isNull(*time)) return 0;
  if (time->hours < 0 || time->hours > 23) return -4;
  if (time->minutes < 0 || time->minutes > 59) return -5;
  if (time->seconds < 0 || time->seconds > 59) return -6;
  return 0;
}

// A null time succeeds with kNoDate, which SecondsToTTime turns back into a null time. Otherwise
// 13:45:30 gives 46800 + 2700 + 30 = 49530. On failure out is left as it was.
INT TTimeToSeconds(const TTime* time, LONG* out) {
  if (!time || !out) return 1;
  if (isNull(*time)) {
    *out = kNoDate;
    return 0;
  }
  const INT valid = IsValidTTime(time);
  if (valid != 0) return valid;
  *out = time->hours * 3600 + time->minutes * 60 + time->seconds;
  return 0;
}

INT SecondsToTTime(LONG seconds, TTime* time) {
  if (!time) return 1;
  if (seconds == kNoDate) {
    SetTTimeToNull(time);
    return 0;
  }
  if (seconds < 0 || seconds >= kSecondsPerDay) return 1;
  setTime(time, seconds);
  return 0;
}

INT TDateTTimeToIsdTStamp(const tagTDate* date, const TTime* time, IsdTStamp* stamp, INT kind) {
  if (!stamp) return 1;
  LONG seconds = 0;
  if (kind == kTimeOnly) {
    if (missing(time)) {
      // For a time-only stamp the null mark sits in seconds; julian is not written here.
      stamp->seconds = kNoDate;
      return 0;
    }
    if (TTimeToSeconds(time, &seconds) != 0) return 1;
    stamp->julian = 0;
    stamp->seconds = seconds;
    return 0;
  }
  if (kind != kDateAndTime) return 1;
  if (missing(time) && missing(date)) {
    // For date and time the null mark sits in julian, so a reader must test julian before it looks
    // at seconds. A date without a time, or the reverse, is refused below.
    stamp->julian = kNoDate;
    return 0;
  }
  if (missing(time) || missing(date)) return 1;
  LONG julian = 0;
  // Both conversions must succeed before the stamp is touched, so a failure leaves it unchanged.
  if (TDateToJulian(date, &julian) != 0 || TTimeToSeconds(time, &seconds) != 0) return 1;
  stamp->julian = julian;
  stamp->seconds = seconds;
  return 0;
}

INT IsdTStampToTDateTTime(const IsdTStamp* stamp, tagTDate* date, TTime* time, INT kind) {
  if (!stamp) return 1;
  if (kind == kDateAndTime) {
    if (stamp->julian == kNoDate) {
      SetTTimeToNull(time);
      if (date) JulianToTDate(kNoDate, date);
      return 0;
    }
    if (stamp->seconds == kNoDate || stamp->seconds < 0 || stamp->seconds >= kSecondsPerDay) return 1;
    // Converting into a local first checks the day number even when the caller passes no date, and
    // keeps the caller's date unchanged on failure.
    tagTDate d{};
    if (JulianToTDate(stamp->julian, &d) != 0) return 1;
    if (date) *date = d;
    setTime(time, stamp->seconds);
    return 0;
  }
  if (kind != kTimeOnly) return 1;
  if (stamp->seconds == kNoDate) {
    SetTTimeToNull(time);
    return 0;
  }
  if (stamp->seconds < 0 || stamp->seconds >= kSecondsPerDay) return 1;
  setTime(time, stamp->seconds);
  return 0;
}

INT TimeToTTime(LPCSTR text, TTime* time) {
  if (!time) return -8;
  if (!text || !*text) {
    SetTTimeToNull(time);
    return 0;
  }
  const pln::intl::Record* r = pln::intl::WinIni();
  if (!r) return -8;
  LPSTR t = vsGetOne();
  // The copy is cut at 255 characters and ended by hand, because strncpy adds no terminator when
  // it fills its limit.
  std::strncpy(t, text, 255);
  t[255] = '\0';
  Strip(t);
  const char* sep = std::strchr(t, pln::intl::TimeSepOf(*r));
  // One or two characters must stand before the separator; a missing separator gives -1 and is
  // refused as well.
  const ptrdiff_t at = sep ? sep - t : -1;
  if (at != 1 && at != 2) return -8;
  int hours = 0;
  for (ptrdiff_t i = 0; i < at; ++i) {
    if (!isDigit(t[i])) return -4;
    hours = hours * 10 + (t[i] - '0');
  }
  if (hours > 23) return -4;
  // The tests run left to right and stop at the terminator, so "9:5" is refused at sep[2] without
  // reading further. Exactly two digits are required: "9:300" fails at sep[3].
  if (!isDigit(sep[1]) || !isDigit(sep[2]) || isDigit(sep[3])) return -5;
  const int minutes = (sep[1] - '0') * 10 + (sep[2] - '0');
  if (minutes > 59) return -5;
  if (!r->time24) {
    // On a 12-hour clock, 12 with the morning text becomes 0, 12 with the evening text stays 12,
    // and 1 with the evening text becomes 13.
    if (hours < 1 || hours > 12) return -4;
    const char* rest = sep + 3;
    while (*rest == ' ') ++rest;
    if (pln::intl::CompareNoCase(rest, r->s2359) == 0) {
      if (hours < 12) hours += 12;
    } else if (pln::intl::CompareNoCase(rest, r->s1159) == 0) {
      if (hours == 12) hours = 0;
    } else {
      return -8;
    }
  }
  time->seconds = 0;
  time->minutes = minutes;
  time->hours = hours;
  return 0;
}

LPSTR TTimeToTime(INT country, INT language, const TTime* time) {
  if (!time) return nullptr;
  if (isNull(*time)) return ring("");
  if (IsValidTTime(time) != 0) return nullptr;
  const pln::intl::Record* r = pln::intl::Get(country, language);
  if (!r) return nullptr;
  int hours = time->hours;
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  if (!r->time24) hours = hours % 12 == 0 ? 12 : hours % 12;
  char b[16];
  std::snprintf(b, sizeof b, r->tlzero ? "%02d%c%02d" : "%d%c%02d", hours, pln::intl::TimeSepOf(*r), time->minutes);
  std::string out = b;
  // The suffix is chosen from the stored hour, since the shown one no longer tells morning from
  // evening.
  if (r->s1159[0] || r->s2359[0]) out += std::string(" ") + (time->hours < 12 ? r->s1159 : r->s2359);
  return ring(out);
}

LPSTR CreateTimeSample(INT country, INT language) {
  const pln::intl::Record* r = pln::intl::Get(country, language);
  if (!r) return nullptr;
  std::string out = r->time24 ? "13" : "9";
  out += pln::intl::TimeSepOf(*r);
  out += "00";
  if (r->s1159[0]) out += std::string(" ") + r->s1159;
  return ring(out);
}

INT GetMaxTimeLength(INT country, INT language) {
  const pln::intl::Record* r = pln::intl::Get(country, language);
  if (!r) return 0;
  // Without a suffix the longest text has the form 23:59, five characters. With one, a space and
  // the longer suffix are added: two letters give 5 + 1 + 2 = 8.
  if (!r->s1159[0] && !r->s2359[0]) return 5;
  const size_t a = std::strlen(r->s1159), b = std::strlen(r->s2359);
  return static_cast<INT>((a > b ? a : b) + 6);
}

}  // extern "C"
