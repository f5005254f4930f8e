// The digits of the proposals' reference sequences: a number written in base 80 with these characters.
#pragma once

namespace pln {

inline constexpr char kReferenceDigits[] =
    "#$%&()*+/0123456789<>@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]abcdefghijklmnopqrstuvwxyz{|}";
static_assert(sizeof(kReferenceDigits) - 1 == 80, "eighty reference digits");

// The same eighty digits in the same circle, starting at the one given: EightyDigits('#') is the reference digits;
// the quotation exchange's number codes count from the digit zero ("0123456789<>@AB...{|}#$%&()*+/").
struct EightyDigitsText {
  char c[81];
};
constexpr EightyDigitsText EightyDigits(char first) {
  EightyDigitsText digits{};
  int start = 0;
  while (start < 80 && kReferenceDigits[start] != first) ++start;
  for (int i = 0; i < 80; ++i) digits.c[i] = kReferenceDigits[(start + i) % 80];
  return digits;
}
inline constexpr EightyDigitsText kQuotationDigits = EightyDigits('0');

}  // namespace pln
