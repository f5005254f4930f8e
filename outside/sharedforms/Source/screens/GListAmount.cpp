#include "sharedforms/GListAmount.h"

#include <cstdio>

#include "owl/win/winuser.h"

std::string GListAmount(double amount, int language) {
  char number[400];  // "%f" of the largest double holds 316 characters
  std::snprintf(number, sizeof number, "%f", amount);
  char dot[] = ".", comma[] = ",", blank[] = " ", dollar[] = "$";
  CURRENCYFMTA format{};
  format.NumDigits = 0;
  format.LeadingZero = 1;
  format.Grouping = 3;
  format.lpDecimalSep = language ? comma : dot;
  format.lpThousandSep = language ? blank : comma;
  format.NegativeOrder = language ? 10 : 1;
  format.PositiveOrder = language ? 3 : 0;
  format.lpCurrencySymbol = dollar;
  char text[256] = {};
  if (::GetCurrencyFormatA(0, 0, number, &format, text, 255) > 0) return text;
  // Too long for 255 characters: the whole dollars as they stand.
  std::snprintf(number, sizeof number, "%.0f", amount);
  return language ? std::string(number) + " $" : "$" + std::string(number);
}
