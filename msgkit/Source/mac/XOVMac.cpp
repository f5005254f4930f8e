#include "XOVMac.h"

#include <cstring>
#include <new>
#include <vector>

#include "MacConstants.h"
#include "Md5.h"

namespace {

using xovmac::Md5;

// 256 words: each the XOR of the four words of the MD5 digest of the one before, from the seed text's first 16
// bytes.
const uint32_t* Table() {
  static const struct Built {
    uint32_t words[256];
    Built() {
      unsigned char current[16];
      std::memcpy(current, xovmac::kSeedText, 16);
      for (uint32_t& word : words) {
        unsigned char digest[16];
        Md5(current, 16, xovmac::kMd5Standard, digest);
        word = 0;
        for (int i = 0; i < 4; ++i)
          word ^= digest[4 * i] | (digest[4 * i + 1] << 8) | (digest[4 * i + 2] << 16) | (uint32_t(digest[4 * i + 3]) << 24);
        std::memcpy(current, digest, 16);
      }
    }
  } table;
  return table.words;
}

uint32_t Rotl(uint32_t x, int n) { return n % 32 == 0 ? x : (x << n) | (x >> (32 - n)); }

unsigned char Clamp(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b > 0x7F ? 0x7F : b;
}

}  // namespace

extern "C" int XOVgetKeyMAC(char* text, char* destination, int length) {
  if (!text || !destination || length < 0) return 0;
  const size_t size = std::strlen(text);
  if (size < static_cast<size_t>(length)) return 0;
  for (int i = 0; i < length; ++i) destination[i] = text[size - 1 - i];
  destination[length] = '\0';
  return length;
}

extern "C" int XOVHashMac(char* data, unsigned size, char* key, int keyLength, char* out) {
  if (!out || (size && !data) || keyLength < 0 || (keyLength && !key)) return 5;
  const uint32_t* table = Table();
  std::vector<uint32_t> words;
  std::vector<unsigned char> message;
  try {
    words.reserve(size / 4 + 2);
    message.reserve(4 + static_cast<size_t>(keyLength) + 4);
  } catch (const std::bad_alloc&) {
    return 5;
  }
  // The leading word, the data's whole words (bytes above 0x7F as 0x7F), the size.
  words.push_back(xovmac::kLeadingWord);
  for (unsigned at = 0; at + 4 <= size; at += 4)
    words.push_back(Clamp(data[at]) | (Clamp(data[at + 1]) << 8) | (Clamp(data[at + 2]) << 16) |
                    (uint32_t(Clamp(data[at + 3])) << 24));
  words.push_back(size);
  // Two words a round: each into a state word, then every byte of both through the table into the other two.
  uint32_t s[4] = {xovmac::kInitialState[0], xovmac::kInitialState[1], xovmac::kInitialState[2], xovmac::kInitialState[3]};
  for (size_t i = 0; i < words.size(); i += 2) {
    s[0] ^= words[i];
    s[1] ^= i + 1 < words.size() ? words[i + 1] : 0u;
    for (int k = 0; k < 4; ++k) {
      s[2] ^= Rotl(table[(s[0] >> (8 * k)) & 0xFF], 8 * k + 1);
      s[3] ^= Rotl(table[(s[1] >> (8 * k)) & 0xFF], 8 * k + 3);
    }
    const uint32_t a = s[2], b = s[3], c = s[0] + s[3], d = s[1] + s[2];
    s[0] = a;
    s[1] = b;
    s[2] = c;
    s[3] = d;
  }
  // MD5 from the mixed state over the prefix, the key and its length in base 255.
  message.insert(message.end(), xovmac::kKeyPrefix, xovmac::kKeyPrefix + 4);
  for (int i = 0; i < keyLength; ++i) message.push_back(Clamp(key[i]));
  unsigned length = static_cast<unsigned>(keyLength);
  unsigned char digits[4];
  for (int i = 3; i >= 0; --i) {
    digits[i] = static_cast<unsigned char>('0' + length % 255);
    length /= 255;
  }
  message.insert(message.end(), digits, digits + 4);
  unsigned char digest[16];
  Md5(message.data(), message.size(), s, digest);
  static const char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 8; ++i) {
    const unsigned char b = digest[i] ^ digest[i + 8];
    out[2 * i] = kHex[b >> 4];
    out[2 * i + 1] = kHex[b & 0xF];
  }
  out[16] = '\0';
  return 1;
}
