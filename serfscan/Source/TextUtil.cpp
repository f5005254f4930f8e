/*
 * Converts between text and numbers, rounds, trims, and reads and compares dates. Number reading
 * is lenient: text without digits gives 0 and whole numbers outside the int range are clamped.
 * Dates are split by one shared date form, which has to be set before date texts are read. Year
 * differences and ages build on that split, and ages also use the day-count arithmetic, which
 * carries days and months that are out of range into the next unit.
 */
#include "TextUtil.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "win32.h"

namespace serf {

namespace {

// Half a unit of each decimal place from 0 to 10. This table and kScale are indexed by the number
// of decimals, so their size and the range check in RoundValue must change together.
constexpr double kHalf[11] = {0.5,         0.05,         0.005,         0.0005,         0.00005,        0.000005,
                              0.0000005,   0.00000005,   0.000000005,   0.0000000005,   0.00000000005};
constexpr double kScale[11] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0, 10000000.0, 100000000.0,
                               1000000000.0, 10000000000.0};
// Lifts values that binary storage holds just below a half: 1.005 is stored slightly low, yet
// rounds to 1.01 at two places.
constexpr double kNudge = 0.00000001;

// Shared by the whole program and without a lock. ScanDate and SplitDate read it on each call, so
// a change affects every later date.
DateForm g_dateForm;

// The first call only measures and the second writes, its closing zero landing on the string's own
// terminator. The int argument fills the star of the format, which is the precision in "%.*f" but
// the width in "%*.12f".
std::string Printf(const char* format, int decimals, double x) {
  int n = std::snprintf(nullptr, 0, format, decimals, x);
  std::string out(n > 0 ? size_t(n) : 0, '\0');
  if (n > 0) std::snprintf(out.data(), out.size() + 1, format, decimals, x);
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Reads "%Ns" as the C library does: leading white space skipped, then at most width characters up to the next
// white space. False when the text ends first.
bool ScanField(std::string_view t, size_t& pos, size_t width, std::string& out) {
  while (pos < t.size() && IsSpace(t[pos])) ++pos;
  if (pos >= t.size()) return false;
  size_t start = pos;
  while (pos < t.size() && pos - start < width && !IsSpace(t[pos])) ++pos;
  out.assign(t.substr(start, pos - start));
  return true;
}

// Reads "%d": white space, a sign and digits.
bool ScanInt(std::string_view t, size_t& pos, int* out) {
  while (pos < t.size() && IsSpace(t[pos])) ++pos;
  size_t p = pos;
  if (p < t.size() && (t[p] == '+' || t[p] == '-')) ++p;
  // A sign without a digit fails, and pos then stays at the sign; only the white space before it
  // has been passed.
  if (p >= t.size() || !IsDigit(t[p])) return false;
  *out = ToInt(t.substr(pos));
  while (p < t.size() && IsDigit(t[p])) ++p;
  pos = p;
  return true;
}

// The years the calendar conversion takes: below 1901 a count of years since 1900.
int64_t CalendarYear(int64_t year) { return year < 1901 ? year + 1900 : year; }

// Counts years from March, so that the leap day falls at the end, in eras of 400 years or 146097
// days. For 1 January 1970, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 +
// 135080 - 719468 gives day 0.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Days since 1970 of a day, month and year, out-of-range days and months carried over as the C library does.
int64_t DaysOf(int64_t day, int64_t month, int64_t year) {
  int64_t m0 = month - 1;
  // Division in C++ rounds toward zero, so months before January need their own formula. Month 14
  // of 2001 becomes February 2002, and month 0 becomes December of the year before.
  int64_t y = year + (m0 >= 0 ? m0 / 12 : -((11 - m0) / 12));
  m0 -= (y - year) * 12;
  return DaysFromCivil(y, m0 + 1, 1) + (day - 1);
}

// The year of a day count since 1970.
int64_t YearOfDays(int64_t z) {
  // Undoes the day count of DaysFromCivil, again with years that begin in March; the last step
  // adds 1 for January and February.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return yoe + era * 400 + (m <= 2);
}

// Day of the year (0 to 365) of a day, month and year.
int64_t DayOfYear(int64_t day, int64_t month, int64_t year) {
  // The year is taken from the resulting day, not from the argument, so a carried date counts
  // within the year it lands in: 30 February 2001 is 2 March, day 60.
  int64_t days = DaysOf(day, month, CalendarYear(year));
  return days - DaysFromCivil(YearOfDays(days), 1, 1);
}

}  // namespace

// Halves go up, toward the greater number: 2.345 at two places gives 2.35, and -2.5 at none gives
// -2. Outside 0 to 10 places the result is false and out is not written.
bool RoundValue(double x, int p, double* out) {
  if (p < 0 || p > 10) return false;
  *out = p == 0 ? std::floor(x + 0.5 + kNudge) : std::floor((x + kHalf[p] + kNudge) * kScale[p]) / kScale[p];
  return true;
}

std::string& RoundText(std::string& text, int n) {
  double x = ToReal(text);
  size_t dot = text.find('.');
  // Decimals are kept only when a point stands after at least one character. "12" stays "12"
  // whatever n is, and ".5" becomes "1".
  int p = dot != std::string::npos && dot > 0 ? n : 0;
  double r;
  if (!RoundValue(x, p, &r)) return text;
  text = Printf("%.*f", p, r);
  return text;
}

std::string FormatDecimals(double x, int n) {
  double r;
  if (!RoundValue(x, n, &r)) return {};
  return Printf("%.*f", n, r);
}

std::string IntToText(int n) { return std::to_string(n); }

// The text is padded with blanks on the left to 35 characters. ToReal skips them, and RoundText
// replaces the text with an unpadded one.
std::string RealToText(double x) { return Printf("%*.12f", 35, x); }

int ToInt(std::string_view t) {
  size_t p = 0;
  while (p < t.size() && IsSpace(t[p])) ++p;
  bool neg = false;
  if (p < t.size() && (t[p] == '+' || t[p] == '-')) neg = t[p++] == '-';
  long long v = 0;
  while (p < t.size() && IsDigit(t[p])) {
    // Once past INT_MAX the value stops growing, so long digit runs cannot overflow it; the other
    // digits are still skipped. "99999999999" ends as INT_MAX.
    if (v <= INT_MAX) v = v * 10 + (t[p] - '0');
    ++p;
  }
  if (neg) v = -v;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return int(v);
}

// The number is marked out by hand first, so strtod gets only plain decimal text and words such as
// "inf" or hexadecimal forms are not taken.
double ToReal(std::string_view t) {
  size_t p = 0;
  while (p < t.size() && IsSpace(t[p])) ++p;
  size_t start = p;
  if (p < t.size() && (t[p] == '+' || t[p] == '-')) ++p;
  size_t digits = 0;
  while (p < t.size() && IsDigit(t[p])) ++p, ++digits;
  if (p < t.size() && t[p] == '.') {
    ++p;
    while (p < t.size() && IsDigit(t[p])) ++p, ++digits;
  }
  if (!digits) return 0.0;
  if (p < t.size() && (t[p] == 'e' || t[p] == 'E')) {
    size_t q = p + 1;
    if (q < t.size() && (t[q] == '+' || t[q] == '-')) ++q;
    // An exponent counts only when a digit follows it; "2e" and "2e+" read as 2.
    if (q < t.size() && IsDigit(t[q])) {
      while (q < t.size() && IsDigit(t[q])) ++q;
      p = q;
    }
  }
  std::string number(t.substr(start, p - start));
  return std::strtod(number.c_str(), nullptr);
}

DateForm DateFormOfPicture(std::string_view picture) {
  DateForm form;
  if (picture.empty()) return form;
  switch (picture[0]) {
    case 'M': case 'm': form.order = DateForm::MonthDayYear; break;
    case 'D': case 'd': form.order = DateForm::DayMonthYear; break;
    case 'Y': case 'y': form.order = DateForm::YearMonthDay; break;
    default: return DateForm{};
  }
  for (char c : picture) {
    // Setting this bit turns a capital letter into its small one. "M/d/yyyy" gives month, day,
    // year with the separator "/".
    char l = char(c | 0x20);
    if (l != 'd' && l != 'm' && l != 'y') {
      form.separator = c;
      break;
    }
  }
  return form;
}

DateForm DateFormOfWinIni() {
  char picture[80];
  GetProfileStringA("intl", "sShortDate", "", picture, sizeof picture);
  return DateFormOfPicture(picture);
}

void SetDateForm(const DateForm& form) { g_dateForm = form; }
const DateForm& CurrentDateForm() { return g_dateForm; }

// Reading stops at the first part that does not fit, and parts not reached keep the caller's
// values, so the caller must set all three beforehand.
void ScanDate(std::string_view text, int* day, int* month, int* year) {
  const DateForm& f = g_dateForm;
  int* slots[3];
  switch (f.order) {
    case DateForm::MonthDayYear: slots[0] = month, slots[1] = day, slots[2] = year; break;
    case DateForm::YearMonthDay: slots[0] = year, slots[1] = month, slots[2] = day; break;
    default: slots[0] = day, slots[1] = month, slots[2] = year; break;
  }
  size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (pos >= text.size() || text[pos] != f.separator) return;
      ++pos;
    }
    if (!ScanInt(text, pos, slots[i])) return;
  }
}

bool SplitDate(std::string_view text, std::string& day, std::string& month, std::string& year) {
  day.clear();
  month.clear();
  year.clear();
  if (text == kOpenEnd) {
    // An open end gets the year 9999, so its year difference from a date in 2003 is 7996.
    day = "99", month = "99", year = "9999";
    return true;
  }
  const DateForm& f = g_dateForm;
  std::string* slots[3];
  size_t widths[3] = {2, 2, 4};
  switch (f.order) {
    case DateForm::MonthDayYear: slots[0] = &month, slots[1] = &day, slots[2] = &year; break;
    // The widths go by position, not by meaning, so a form that begins with the year needs its 4
    // moved to the front.
    case DateForm::YearMonthDay: slots[0] = &year, slots[1] = &month, slots[2] = &day, widths[0] = 4, widths[2] = 2; break;
    default: slots[0] = &day, slots[1] = &month, slots[2] = &year; break;
  }
  size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      // A text that is cut short still gives true; the parts not read stay empty and count as 0
      // when made into numbers.
      if (pos >= text.size() || text[pos] != f.separator) break;
      ++pos;
    }
    if (!ScanField(text, pos, widths[i], *slots[i])) break;
  }
  return true;
}

int64_t DateToTime(const char* compact) {
  if (!compact) return -1;
  std::string_view t(compact);
  int64_t day = ToInt(Left(t, 2));
  int64_t month = ToInt(Mid(t, 2, 2));
  int64_t year = ToInt(Mid(t, 4, std::string_view::npos));
  // The time is set at 11 hours into the day, so "01011970" gives 39600. A year below 1901 counts
  // from 1900: 99 means 1999.
  return DaysOf(day, month, CalendarYear(year)) * 86400 + 11 * 3600;
}

std::string YearDifference(std::string_view a, std::string_view b) {
  std::string da, ma, ya, db, mb, yb;
  SplitDate(a, da, ma, ya);
  SplitDate(b, db, mb, yb);
  // Months and days play no part: from 31 December 2003 to 1 January 2004 is one year.
  return IntToText(int(int64_t(ToInt(ya)) - ToInt(yb)));
}

std::string AgeBetween(std::string_view a, std::string_view b) {
  std::string da, ma, ya, db, mb, yb;
  SplitDate(a, da, ma, ya);
  SplitDate(b, db, mb, yb);
  int64_t years = int64_t(ToInt(ya)) - ToInt(yb);
  // Month and day are compared as text, which follows the calendar only when both have two digits.
  if (ma + da < mb + db) --years;
  // The day of the year of the date and of the birthday in the date's year.
  int64_t d = DayOfYear(ToInt(da), ToInt(ma), ToInt(ya)) - DayOfYear(ToInt(db), ToInt(mb), ToInt(ya));
  // Rounds to the nearest birthday. For one born on 1 March 1960, 1 December 2000 gives 40 full
  // years and d = 275, so 41. On 10 January 2000 it is 39 full years and d = -51, so 40.
  if (d > 183 || (d > -183 && d < 0)) ++years;
  if (years > INT_MAX) years = INT_MAX;
  if (years < INT_MIN) years = INT_MIN;
  return IntToText(int(years));
}

std::string& Trim(std::string& text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) {
    text.clear();
    return text;
  }
  // In place: a text with nothing to cut keeps its bytes where they are.
  text.erase(text.find_last_not_of(' ') + 1);
  // The end was cut first, so b still points at the first character to keep.
  text.erase(0, b);
  return text;
}

std::string Trimmed(std::string_view text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  size_t e = text.find_last_not_of(' ');
  return std::string(text.substr(b, e - b + 1));
}

std::string LineKey(int n) { return "LINE" + std::to_string(n); }

CIntHolder::CIntHolder(double x) {
  double t = std::trunc(x);
  // The range is tested before the cast, since casting a double outside the int range is
  // undefined. The negated comparison also catches a value that is not a number and gives INT_MIN
  // for it.
  value_ = !(t >= double(INT_MIN)) ? INT_MIN : t > double(INT_MAX) ? INT_MAX : int(t);
}

}  // namespace serf
