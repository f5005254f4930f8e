// Calendar dates with their day numbers.
//
// A date is a year, month and day and its day number in the proleptic Gregorian calendar: day 1 is 1 January
// of year 1 (1 January 2000 is 730120). Years run from 1 to 9999; a date outside them, or a default one, is
// "no date": year, month and day 0 and the day number kNoDate, which moves nowhere.
#pragma once

#include <cstdint>

#include "plnexport.h"

class PLN_EXPORT CJulian {
 public:
  static constexpr int kNoDate = INT32_MIN;

  CJulian();
  // Months outside 1 to 12 carry into the year; a day outside the month is held to it (29 February 2023 is
  // 28 February 2023, day 0 is the 1st).
  CJulian(int year, int month, int day);
  CJulian(const CJulian&) = default;
  CJulian& operator=(const CJulian&) = default;
  virtual ~CJulian();

  // Makes this date the same as other (for a CJulian29, with the day it keeps).
  virtual void DeepCopy(const CJulian& other);
  // Moves by years and months, then by days (each may be negative). A day that the target month lacks
  // becomes its last day: 31 January + 1 month is 28 or 29 February, 29 February + 1 year is 28 February,
  // and the next move starts from there.
  virtual void AddYMD(int years, int months, int days);

  int GetYear() const { return year_; }
  int GetMonth() const { return month_; }
  int GetDay() const { return day_; }
  int GetJulian() const { return julian_; }
  bool IsValid() const { return julian_ != kNoDate; }

  // The day number of a date (kNoDate outside the years 1 to 9999 or for a day the month lacks).
  static int DayNumber(int year, int month, int day);
  static int DaysInMonth(int year, int month);

 protected:
  void setNoDate();
  // Sets the year and month from a count of months since January of year 0 and the day held to that month.
  void setMonthIndex(long long monthIndex, int day);
  void setDayNumber(long long dayNumber);

  int year_ = 0;
  int month_ = 0;
  int day_ = 0;
  int julian_ = kNoDate;
};

// Days from b to a; 0 when either is no date.
PLN_EXPORT int operator-(const CJulian& a, const CJulian& b);
inline bool operator==(const CJulian& a, const CJulian& b) { return a.GetJulian() == b.GetJulian(); }
inline bool operator!=(const CJulian& a, const CJulian& b) { return a.GetJulian() != b.GetJulian(); }
inline bool operator<(const CJulian& a, const CJulian& b) { return a.GetJulian() < b.GetJulian(); }
inline bool operator<=(const CJulian& a, const CJulian& b) { return a.GetJulian() <= b.GetJulian(); }
inline bool operator>(const CJulian& a, const CJulian& b) { return a.GetJulian() > b.GetJulian(); }
inline bool operator>=(const CJulian& a, const CJulian& b) { return a.GetJulian() >= b.GetJulian(); }

// A date for schedules: it keeps the day of the month it was made with (up to 31), and every move by years
// and months aims at that day again, held to the length of the target month. A monthly schedule from 31
// January runs 28/29 February, 31 March, 30 April ...; a yearly one from 29 February keeps 28 February in the
// years between and 29 February in the leap years. A move by days starts a new kept day.
class PLN_EXPORT CJulian29 : public CJulian {
 public:
  CJulian29() = default;
  CJulian29(int year, int month, int day);
  CJulian29(const CJulian29&) = default;
  CJulian29& operator=(const CJulian29&) = default;
  ~CJulian29() override;

  void DeepCopy(const CJulian& other) override;
  void AddYMD(int years, int months, int days) override;
  // The day of the month the date aims at.
  int GetKeptDay() const { return keptDay_; }

 private:
  int keptDay_ = 0;
};
