// The date value of the data model: one day number (0x80000000: no date), its operations those of the
// foundation date functions.
#pragma once

#include <string>

#include "Dates.h"
#include "win32.h"

class PLN_EXPORT TJulian {
 public:
  static constexpr LONG NoDate = static_cast<LONG>(0x80000000u);

  TJulian(LONG number = NoDate) : julian(number) {}
  // A short date of the WIN.INI settings; the no-date value when the text does not read.
  explicit TJulian(const char* text);
  operator LONG() const { return julian; }

  // Moves the date by n payment periods; false, and the number 0, when that gives no date.
  int AdjustByPeriods(LONG n, int mode);
  // Ages with this date as the birth.
  int AgeLastBirthday(LONG date) const;
  int AgeNearestBirthday(LONG date) const;
  // Whole years and remaining days to the other date: 0 ok, 1 failure.
  int DurBetween(LONG other, int& years, int& days) const;
  // Whole periods of the mode to the other date; -1 on failure.
  LONG CalcPeriodsBetween(LONG other, int mode) const;
  int Day() const;
  int Month() const;
  int Year() const;
  int Weekday() const;  // 1 = Sunday
  // The date's number, or -1 when the date is invalid.
  void SetJulian(int day, int month, int year);
  // The date as text by the regional record of (country, language) and the style bits of the date texts;
  // empty when the date cannot be written.
  std::string PeekLongDate(int country, int language, unsigned short style) const;
  std::string PeekShortDate(int country, int language, unsigned short style) const;
  // Always 1: the number becomes the date read, and stays when the text does not read.
  int PokeLongDate(const char* text, unsigned short style);
  int PokeShortDate(const char* text, unsigned short style);
  // 0 ok.
  int PeekTDate(tagTDate* date) const;
  // Always 1.
  int PokeTDate(const tagTDate* date);

 private:
  LONG julian;
};

// Today.
class PLN_EXPORT TSystemJulian : public TJulian {
 public:
  TSystemJulian();
};
