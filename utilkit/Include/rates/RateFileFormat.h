// The .ERF rate-file layout as the reader (ZT1RATE) and the writer of tools/erfmake share it: the scramble of the
// password field and of the stored bytes, the encoding of each storage type, and the image of a whole file.
//
// Scramble: the 20-byte password field holds the password (at most 19 characters, NUL-padded), each byte i
// XORed with (0x5A + 59 i) mod 256. The key byte is folded from the stored field: k = 0xC3, then for each
// byte b, k = rotate-left-1(k) XOR b; a fold of 0 gives 0xC3. Every byte after offset 3 except the password
// field (definitions and rates) is stored XORed with (k + 157 p) mod 256, p its file offset. The scramble hides
// the tables from a casual reader; it is not encryption.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

namespace pln::erf {

constexpr int kPasswordFieldBytes = 20;
constexpr int kMaxPasswordChars = kPasswordFieldBytes - 1;
constexpr int kEmptyHeaderBytes = 24;   // the length word and the password field
constexpr int kMaxHeaderBytes = 65535;
constexpr int kDefinitionFixedBytes = 46;  // a definition record up to its name
constexpr int kMaxNameBytes = 40;          // the name slot, NUL included
constexpr int kMaxNameChars = kMaxNameBytes - 1;

// Storage types (above kDouble: no rates are stored, every rate is the base value).
enum StorageType : int { kUnsigned = 0, kSigned = 1, kFloat = 2, kReal48 = 3, kDouble = 4, kBaseOnly = 5 };

PLN_EXPORT void ScramblePasswordField(const char* password, uint8_t field[kPasswordFieldBytes]);
// The password a stored field holds (up to its first NUL, at most 20 characters).
PLN_EXPORT std::string PasswordOfField(const uint8_t field[kPasswordFieldBytes]);
PLN_EXPORT uint8_t KeyOfField(const uint8_t field[kPasswordFieldBytes]);
// Scrambles or unscrambles (the same operation) n bytes that lie at file offset `offset`.
PLN_EXPORT void ScrambleBytes(uint8_t key, uint64_t offset, uint8_t* bytes, size_t n);

// The smallest and largest widths a storage type accepts (types above kDouble: any).
PLN_EXPORT int MinWidth(int type);
PLN_EXPORT int MaxWidth(int type);

// Value of one stored (unscrambled) rate: scale = 10^decimals, base the table's base value.
PLN_EXPORT double DecodeRate(int type, int width, double scale, double base, const uint8_t* bytes);
// The bytes of a value; false when the value does not fit the type and width. A missing signed rate (all
// bytes 0xFF, read as 0) is written with `missing`.
PLN_EXPORT bool EncodeRate(int type, int width, double scale, double base, double value, bool missing,
                           uint8_t* out);

// One table as the writer takes it. Rates are in stored order: cells by sex, risk, group 1 ... group 6
// (outermost first), within a cell the ages from minAge to maxAge, min(endAge - age + 1, perAge) per age.
struct RateTable {
  std::string name;
  int type = kDouble;
  int width = 8;
  int sexes = 1;
  int risks = 1;
  int groups[6] = {1, 1, 1, 1, 1, 1};
  int decimals = 0;
  int endAge = 0;
  int perAge = 1;
  int minAge = 0;
  int maxAge = 0;
  uint64_t baseNumber = 0;  // the base value is baseNumber / baseDivisor (at most 2^56 - 1)
  int baseDivisor = 1;      // 1 to 255
  std::vector<double> rates;
  std::vector<bool> missing;  // signed tables: rates stored as missing (same length as rates, or empty)
};

// Rates of one cell (R) and of the whole table (R times the cells); -1 when the ages do not make a table.
PLN_EXPORT int64_t RatesPerCell(const RateTable& t);
PLN_EXPORT int64_t RatesPerTable(const RateTable& t);

// The file image of the tables under the password; empty, with the reason in *error, when a table is
// inconsistent or the header would pass 65535 bytes.
PLN_EXPORT std::vector<uint8_t> BuildRateFile(const std::string& password, const std::vector<RateTable>& tables,
                                              std::string* error);

}  // namespace pln::erf
