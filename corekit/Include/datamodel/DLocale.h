// Locales: how numbers, amounts and dates are written (language, date picture, decimal and thousands
// characters, currency symbol and its place), and the process-wide list of locales.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

class PLN_EXPORT DLocale {
 public:
  // From the list entry of that number; -1 gives the invariant locale ("INV"), a number the list lacks "DEF".
  explicit DLocale(int number = -1);
  DLocale(const DLocale& other);
  // Copies the number, decimal, thousands, currency format, language, date picture and currency; the leading
  // flag and the dollar picture stay.
  DLocale& operator=(const DLocale& other);
  virtual ~DLocale();
  bool operator==(const DLocale& other) const { return number == other.number; }

  // Becomes the list's entry 0 (the Windows settings).
  virtual void Init();
  // 1 and this locale becomes the entry of that number; 0 when the list has none.
  int Load(int number);
  // 1 and the entry of this locale's number becomes a copy of this locale; 0 when there is none.
  int Save();
  // 0 when the list has that number; otherwise appends a copy of this locale under that number and gives 1.
  int CreateNew(int number);

  // The date by a picture (null, empty or longer than 32 characters: the locale's picture): runs of d, M and
  // y (either case) give day, month and year; MMM the short month name, MMMM the full one; a backslash makes
  // the next character literal.
  std::string JulianToString(LONG julian, const char* picture) const;
  // 0 and *out the day number (-1 for an impossible date); 1 when the text does not fit the picture. An empty
  // text gives 0 and the no-date value. A year of two digits is 1950-2049 (49 is 2049, 50 is 1950).
  int StringToJulian(const char* text, LONG* out, const char* picture) const;
  // Rounded half away from zero to the decimals, with this locale's decimal character and, with thousands, its
  // thousands character; the no-value -1e32 gives the empty text.
  std::string DoubleToString(double value, int decimals, int thousands) const;
  // Two decimals (with decimals) or none; the currency symbol after the amount with currency format 1, before it
  // otherwise.
  std::string CurrencyToString(double value, int withSymbol, int withDecimals, int thousands) const;

  int GetLanguage() const { return number; }  // the locale's number: 1 English, 4 French
  const char* GetLanguageStr() const { return language; }
  const char* GetDateFormatStr() const { return datePicture; }
  char GetDecimal() const { return decimal; }
  char GetThousand() const { return thousands; }
  const char* GetCurrencyStr() const { return currency; }
  int GetCurrencyFormat() const { return currencyFormat; }
  const char* GetDollarFormat() const { return dollarPicture; }
  int GetLeading() const { return leading; }
  void SetLanguageStr(const char* text);
  void SetDateFormatStr(const char* text);
  void SetDecimal(char c) { decimal = c; }
  void SetThousand(char c) { thousands = c; }
  void SetCurrencyStr(const char* text);
  void SetCurrencyFormat(int format) { currencyFormat = format; }
  void SetDollarFormat(const char* text);
  void SetLeading(int value) { leading = value; }

 private:
  friend class DIntlManager;
  struct Fixed {};
  // An entry of the fixed list, made without consulting the list.
  DLocale(Fixed, int number, const char* language, const char* picture, char decimal, char thousands,
          const char* currency, int currencyFormat);
  void CopyAll(const DLocale& other);
  const char* PictureOr(const char* picture) const;

  int number;
  char language[5];
  char datePicture[33];
  char decimal;
  char thousands;
  char currency[20];
  int currencyFormat;
  int leading;
  char dollarPicture[5];
};

// The process's list of locales: entry 0 from WIN.INI [intl], then English (1), French (4) and other (40).
class PLN_EXPORT DIntlManager {
 public:
  DIntlManager();
  virtual ~DIntlManager();
  // Fills the list (once per process through Instance).
  virtual void Init();

  // The list, built on first use.
  static DIntlManager& Instance();
  // The last entry with that number; null when there is none.
  DLocale* Find(int number);
  void Append(const DLocale& locale);
  int Count() const { return static_cast<int>(locales.size()); }

 private:
  std::vector<DLocale> locales;
};

// A date picture with every run of year letters four long ("M/d/yy" gives "M/d/yyyy"), or two long.
PLN_EXPORT std::string FourDigitYearPicture(const char* picture);
PLN_EXPORT std::string TwoDigitYearPicture(const char* picture);

// The process's current locale; a copy of the list's entry 0 until it is loaded from another.
PLN_EXPORT DLocale* GetDLocale();
