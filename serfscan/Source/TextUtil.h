// Number, date and text helpers of the report tool. serfscan computes with texts: values come from the dump
// as texts and go to the report as texts; these convert, round and compare them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace serf {

// The program-wide answer for "no value".
inline const std::string kNull = "NULL";
// The open end of a vector element's period.
inline const std::string kOpenEnd = "99/99/9999";

// x rounded half up to p decimals (0 to 10), with the 1e-8 nudge; false for any other p.
bool RoundValue(double x, int p, double* out);
// The number text rounded to n decimals when it holds "." after its first character, else to a whole number;
// written back with that many decimals. A precision outside 0 to 10 leaves the text as it was.
std::string& RoundText(std::string& text, int n);
// x rounded to n decimals and written with n decimals; empty for a precision outside 0 to 10.
std::string FormatDecimals(double x, int n);

std::string IntToText(int n);                 // "%d"
std::string RealToText(double x);             // "%35.12f", whole however long
int ToInt(std::string_view text);             // the leading decimal integer, 0 when none
double ToReal(std::string_view text);         // the leading decimal number, 0 when none

// Dates are read in the installation's short-date form: the order of day, month and year and their separator.
struct DateForm {
  enum Order { MonthDayYear = 0, DayMonthYear = 1, YearMonthDay = 2 };
  Order order = DayMonthYear;
  char separator = '/';
};
// The form of a short-date picture such as "M/d/yyyy" (its first letter gives the order, its first other
// character the separator); dd/mm/yyyy for an empty or unreadable picture.
DateForm DateFormOfPicture(std::string_view picture);
// The form of the regional settings (section [intl] of win.ini, key sShortDate).
DateForm DateFormOfWinIni();
void SetDateForm(const DateForm& form);
const DateForm& CurrentDateForm();

// The three numbers of a date text, as day, month, year.
void ScanDate(std::string_view text, int* day, int* month, int* year);
// The day (up to 2 characters), month (up to 2) and year (up to 4) of a date text; fields that the text does not
// hold stay empty. Gives true.
bool SplitDate(std::string_view text, std::string& day, std::string& month, std::string& year);
// Seconds since 1970 of a compact date text (day in two characters, month in two, year in the rest) at 11:00,
// by calendar arithmetic (every time zone gives the same); -1 for an absent text.
int64_t DateToTime(const char* compact);
// Year of a minus year of b, as "%d".
std::string YearDifference(std::string_view a, std::string_view b);
// Age nearest birthday at date a of a person born at b, as "%d".
std::string AgeBetween(std::string_view a, std::string_view b);

// Removes leading and trailing blanks (blanks only, not tabs).
std::string& Trim(std::string& text);
std::string Trimmed(std::string_view text);
std::string LineKey(int n);  // "LINE" followed by n

// "NA" (the keyword banks' word) and "NAN" both stand for no value.
inline bool IsNoValueWord(std::string_view t) { return t == "NAN" || t == "NA"; }

// Whole-number holder: a real truncated toward zero.
class CIntHolder {
 public:
  explicit CIntHolder(double x);
  int Get() const { return value_; }
 private:
  int value_;
};

// Real-number holder, from a real or a text; Greater is true when the other holder's value is greater.
class CRealHolder {
 public:
  explicit CRealHolder(double x) : value_(x) {}
  explicit CRealHolder(std::string_view text) : value_(ToReal(text)) {}
  double Get() const { return value_; }
  bool Greater(const CRealHolder& other) const { return other.value_ > value_; }
 private:
  double value_;
};

// Ascending order of records by their first (int) field.
template <typename Record> bool ByFirstNumber(const Record& a, const Record& b) { return a.first < b.first; }

}  // namespace serf

namespace serf {
// Parts of a text, bounded by its length.
inline std::string Left(std::string_view t, size_t n) { return std::string(t.substr(0, n)); }
inline std::string Right(std::string_view t, size_t n) { return std::string(n >= t.size() ? t : t.substr(t.size() - n)); }
inline std::string Mid(std::string_view t, size_t pos, size_t n) {
  return pos >= t.size() ? std::string() : std::string(t.substr(pos, n));
}
}  // namespace serf
