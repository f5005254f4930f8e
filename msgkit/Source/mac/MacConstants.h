// The fixed values of the message authentication code. They are not a secret: the key travels with the
// reference number it signs, and the code only catches an accidental change of the signed text, never a
// deliberate one; nothing may treat it as authentication. Every side that computes or checks a code (the desktop,
// the quotation exchange, the back-office simulator) uses these same values.
#pragma once

#include <cstdint>

namespace xovmac {

// 31 characters; its first 16 bytes start the derived table.
inline constexpr char kSeedText[] = "Plenora XOV rate code table v1.";
static_assert(sizeof kSeedText == 32);
// The word placed before the data.
inline constexpr uint32_t kLeadingWord = 0x314E4C50u;  // "PLN1"
// The state the mixing step starts from.
inline constexpr uint32_t kInitialState[4] = {0x6A09E667u, 0xBB67AE85u, 0x3C6EF372u, 0xA54FF53Au};
// The bytes placed before the key in the final hash.
inline constexpr unsigned char kKeyPrefix[4] = {'X', 'O', 'V', 'K'};

}  // namespace xovmac
