#include "TJulian.h"

namespace {
std::string textOf(const char* ring) { return ring ? std::string(ring) : std::string(); }
}  // namespace

TJulian::TJulian(const char* text) : julian(NoDate) {
  LONG read = NoDate;
  if (ShortDateToJulian(text, &read, 1) == 0) julian = read;
}

int TJulian::AdjustByPeriods(LONG n, int mode) {
  julian = AdjustJulianByModPeriods(julian, n, mode);
  return julian != 0;
}

int TJulian::AgeLastBirthday(LONG date) const { return CalcAgeLastBirthday(julian, date); }
int TJulian::AgeNearestBirthday(LONG date) const { return CalcAgeNearestBirthday(julian, date); }

int TJulian::DurBetween(LONG other, int& years, int& days) const {
  return CalcDurBetweenJulians(julian, other, &years, &days);
}

LONG TJulian::CalcPeriodsBetween(LONG other, int mode) const { return CalcModPeriodsBetweenJulians(julian, other, mode); }

int TJulian::Day() const { return GetDayFromJulian(julian); }
int TJulian::Month() const { return GetMonthNumFromJulian(julian); }
int TJulian::Year() const { return GetYearFromJulian(julian); }
int TJulian::Weekday() const { return GetWeekdayNumFromJulian(julian); }

void TJulian::SetJulian(int day, int month, int year) { julian = DateToJulian(day, month, year); }

std::string TJulian::PeekLongDate(int country, int language, unsigned short style) const {
  return textOf(JulianToLongDate(country, language, julian, style));
}

std::string TJulian::PeekShortDate(int country, int language, unsigned short style) const {
  return textOf(JulianToShortDate(country, language, julian, style));
}

int TJulian::PokeLongDate(const char* text, unsigned short style) {
  LONG read = NoDate;
  if (LongDateToJulian(text, &read, style) == 0) julian = read;
  return 1;
}

int TJulian::PokeShortDate(const char* text, unsigned short style) {
  LONG read = NoDate;
  if (ShortDateToJulian(text, &read, style) == 0) julian = read;
  return 1;
}

int TJulian::PeekTDate(tagTDate* date) const { return JulianToTDate(julian, date); }

int TJulian::PokeTDate(const tagTDate* date) {
  TDateToJulian(date, &julian);
  return 1;
}

TSystemJulian::TSystemJulian() : TJulian(GetSystemJulian()) {}
