// The .ERF layout: scramble, rate encodings and the writer's file image.
#include "RateFileFormat.h"

#include <cmath>
#include <cstring>

namespace pln::erf {

namespace {

// Turns rate tables into the bytes of a rate file, and holds the encodings and the byte scramble
// in both directions. BuildRateFile checks every table before it writes anything, then fills in
// the definitions, encodes and scrambles each table's rates, and scrambles the definitions last.
// The password field ends the header, and its stored bytes yield the one-byte key of the scramble.
// Integer rates are stored high byte first, floating-point rates low byte first.
constexpr uint8_t kKeySeed = 0xC3;

void PutWord(std::vector<uint8_t>& out, size_t at, unsigned value) {
  out[at] = static_cast<uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void PutLong(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
}

bool InByte(int v) { return v >= 0 && v <= 255; }

}  // namespace

void ScramblePasswordField(const char* password, uint8_t field[kPasswordFieldBytes]) {
  std::memset(field, 0, kPasswordFieldBytes);
  // A longer password is cut here; BuildRateFile refuses it beforehand.
  const size_t n = password ? std::min<size_t>(std::strlen(password), kMaxPasswordChars) : 0;
  std::memcpy(field, password, n);
  // The mask depends on the position and keeps its low 8 bits: 0x5A, 0x95, 0xD0, 0x0B and so on.
  // PasswordOfField applies the same masks to undo it.
  for (int i = 0; i < kPasswordFieldBytes; ++i) field[i] ^= static_cast<uint8_t>(0x5A + 59 * i);
}

std::string PasswordOfField(const uint8_t field[kPasswordFieldBytes]) {
  std::string text;
  for (int i = 0; i < kPasswordFieldBytes; ++i) {
    const char c = static_cast<char>(field[i] ^ static_cast<uint8_t>(0x5A + 59 * i));
    // Ends at the first zero or at the end of the field, so a field without a terminator is read
    // in full.
    if (c == '\0') break;
    text.push_back(c);
  }
  return text;
}

uint8_t KeyOfField(const uint8_t field[kPasswordFieldBytes]) {
  uint8_t k = kKeySeed;
  // Rotates left by one bit, then mixes in the next field byte: 0xC3 becomes 0x87, and with a
  // field byte of 0x5A the result is 0xDD. The rotation makes the order of the bytes count.
  for (int i = 0; i < kPasswordFieldBytes; ++i) k = static_cast<uint8_t>(((k << 1) | (k >> 7)) ^ field[i]);
  // The key is never 0; the seed takes its place.
  return k ? k : kKeySeed;
}

void ScrambleBytes(uint8_t key, uint64_t offset, uint8_t* bytes, size_t n) {
  // The mask depends only on the key and the file offset, so a range can be done in pieces, and a
  // second call with the same arguments restores it. The low byte of the offset is enough, as 157
  // * 256 is a multiple of 256. Key 1 at offset 2 gives 315, that is 59.
  uint8_t mask = static_cast<uint8_t>(key + 157u * static_cast<uint8_t>(offset & 0xFF));
  size_t i = 0;
  if (n >= 8) {
    // Eight bytes at a time: the masks of the next eight are each 8 * 157 (232) more, added byte by byte
    // without carries between the bytes.
    uint8_t first[8];
    for (int j = 0; j < 8; ++j) first[j] = static_cast<uint8_t>(mask + 157u * j);
    uint64_t masks;
    // Masks and data are both copied in memory order, so each mask meets its own byte on a host of
    // either byte order.
    std::memcpy(&masks, first, 8);
    constexpr uint64_t kStep = 0xE8E8E8E8E8E8E8E8ull, kHigh = 0x8080808080808080ull;
    for (; i + 8 <= n; i += 8) {
      uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      word ^= masks;
      std::memcpy(bytes + i, &word, 8);
      // Adds the low seven bits of each byte, then sets the top bit by exclusive or, so no carry
      // leaves a byte: 0xF0 + 0xE8 gives 0xD8.
      masks = ((masks & ~kHigh) + (kStep & ~kHigh)) ^ ((masks ^ kStep) & kHigh);
    }
    // Moves the mask past the i bytes done, for the tail of fewer than eight.
    mask = static_cast<uint8_t>(mask + 157u * static_cast<uint8_t>(i & 0xFF));
  }
  for (; i < n; ++i) {
    bytes[i] ^= mask;
    mask = static_cast<uint8_t>(mask + 157u);
  }
}

int MinWidth(int type) {
  switch (type) {
    case kUnsigned:
    case kSigned: return 1;
    case kFloat: return 4;
    case kReal48: return 6;
    case kDouble: return 8;
    default: return 0;
  }
}

// A floating-point rate may have a wider slot than it needs: EncodeRate leaves the extra bytes
// zero and DecodeRate ignores them.
int MaxWidth(int type) { return type == kUnsigned || type == kSigned ? 8 : 255; }

double DecodeRate(int type, int width, double scale, double base, const uint8_t* b) {
  switch (type) {
    case kUnsigned: {
      uint64_t n = 0;
      // With width 2, bytes 04 D2 are 1234; scale 1000 and base 0.5 make that 1.234 - 0.5 = 0.734.
      for (int i = 0; i < width; ++i) n = (n << 8) | b[i];
      return static_cast<double>(n) / scale - base;
    }
    case kSigned: {
      // All bytes 0xFF mark a missing rate, which reads as 0. This is tested first, as the bytes
      // would otherwise pass for a negative number.
      bool allOnes = true;
      for (int i = 0; i < width && allOnes; ++i) allOnes = b[i] == 0xFF;
      if (allOnes) return 0.0;
      // Sign and magnitude, not two's complement: the top bit is the sign. Bytes 80 05 at scale 10
      // are -0.5.
      uint64_t n = b[0] & 0x7F;
      for (int i = 1; i < width; ++i) n = (n << 8) | b[i];
      const double v = static_cast<double>(n) / scale;
      return (b[0] & 0x80) ? -v : v;
    }
    case kFloat: {
      const uint32_t bits = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
      float f;
      std::memcpy(&f, &bits, sizeof f);
      return f;
    }
    case kReal48: {
      if (b[0] == 0) return 0.0;
      // Takes the upper 23 of the 39 fraction bits and ignores b[1] and b[2]. With b[0] = 130 and
      // b[5] = 0x40 the fraction is one half, and the value 1.5 * 2 = 3.
      const uint32_t fraction = uint32_t{b[5] & 0x7Fu} << 16 | uint32_t{b[4]} << 8 | b[3];
      const double v = std::ldexp(1.0 + fraction / 8388608.0, int{b[0]} - 129);
      return (b[5] & 0x80) ? -v : v;
    }
    case kDouble: {
      uint64_t bits = 0;
      for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return d;
    }
    // Such a table stores no rates, so its base value is the answer for each of them.
    default: return base;
  }
}

bool EncodeRate(int type, int width, double scale, double base, double value, bool missing, uint8_t* out) {
  // Nothing is stored for these types, so out is not touched.
  if (type > kDouble) return true;
  if (width < MinWidth(type) || width > MaxWidth(type)) return false;
  std::memset(out, 0, static_cast<size_t>(width));
  if (missing) {
    // Only the signed type has a mark for a missing rate.
    if (type != kSigned) return false;
    std::memset(out, 0xFF, static_cast<size_t>(width));
    return true;
  }
  if (!std::isfinite(value)) return false;
  switch (type) {
    case kUnsigned:
    case kSigned: {
      const int bits = 8 * width - (type == kSigned ? 1 : 0);
      // The inverse of DecodeRate: the base is added before scaling, so 0.734 with base 0.5 and
      // scale 1000 is stored as 1234.
      const double stored = std::round((type == kUnsigned ? value + base : std::fabs(value)) * scale);
      // Must come before the cast, as converting a double outside the range of uint64_t is
      // undefined. One signed byte holds magnitudes up to 127.
      if (stored < 0 || stored >= std::ldexp(1.0, bits)) return false;
      uint64_t n = static_cast<uint64_t>(stored);
      for (int i = width - 1; i >= 0; --i, n >>= 8) out[i] = static_cast<uint8_t>(n & 0xFF);
      // A negative value that rounds to 0 is stored without the sign.
      if (type == kSigned && value < 0 && stored > 0) out[0] |= 0x80;
      // All bytes 0xFF is the missing mark.
      for (int i = 0; i < width; ++i)
        if (out[i] != 0xFF) return true;
      // This pattern is refused for both integer types: in one byte, 255 unsigned and -127 signed
      // can't be stored.
      return false;
    }
    case kFloat: {
      const float f = static_cast<float>(value);
      // A finite double can still be too large for a float.
      if (!std::isfinite(f)) return false;
      uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>((bits >> (8 * i)) & 0xFF);
      return true;
    }
    case kReal48: {
      // The cleared buffer already means zero, through its exponent byte of 0.
      if (value == 0.0) return true;
      int e2 = 0;
      const double m = std::frexp(std::fabs(value), &e2);  // |value| = m 2^e2, m in [0.5, 1)
      int exponent = e2 + 128;
      // 2m - 1 is the fraction without its leading 1. For 3.0, m is 0.75 and e2 is 2, giving
      // exponent 130 and a fraction of one half.
      double f = std::round((2.0 * m - 1.0) * std::ldexp(1.0, 39));
      // Rounding can carry the fraction up to 1; it then becomes 0 and the exponent goes up by
      // one.
      if (f >= std::ldexp(1.0, 39)) {
        f = 0;
        ++exponent;
      }
      // Exponent 0 is kept for the value zero, so values too small are refused, not rounded to
      // zero.
      if (exponent < 1 || exponent > 255) return false;
      uint64_t n = static_cast<uint64_t>(f);
      out[0] = static_cast<uint8_t>(exponent);
      for (int i = 1; i <= 5; ++i, n >>= 8) out[i] = static_cast<uint8_t>(n & 0xFF);
      // The 39-bit fraction leaves the top bit of the last byte free for the sign.
      if (value < 0) out[5] |= 0x80;
      return true;
    }
    default: {
      uint64_t bits;
      std::memcpy(&bits, &value, sizeof bits);
      for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>((bits >> (8 * i)) & 0xFF);
      return true;
    }
  }
}

int64_t RatesPerCell(const RateTable& t) {
  if (t.perAge < 1 || t.minAge > t.maxAge) return -1;
  int64_t r = 0;
  for (int a = t.minAge; a <= t.maxAge; ++a) {
    // Each age has perAge rates, cut off at the end age. Ages 98 to 100 with end age 100 and
    // perAge 3 have 3 + 2 + 1 = 6.
    const int n = std::min(t.endAge - a + 1, t.perAge);
    // An age above the end age would have no rates, so the whole table is refused.
    if (n < 1) return -1;
    r += n;
  }
  return r;
}

int64_t RatesPerTable(const RateTable& t) {
  const int64_t r = RatesPerCell(t);
  if (r < 0) return -1;
  // Each combination of sex, risk and the groups has its own full run of rates.
  int64_t cells = int64_t{t.sexes} * t.risks;
  for (int g : t.groups) cells *= g;
  return cells * r;
}

std::vector<uint8_t> BuildRateFile(const std::string& password, const std::vector<RateTable>& tables,
                                   std::string* error) {
  auto fail = [&](const std::string& why) {
    // The empty vector is the sign of failure; the reason is given only if the caller passed a
    // string.
    if (error) *error = why;
    return std::vector<uint8_t>();
  };
  if (password.size() > static_cast<size_t>(kMaxPasswordChars)) return fail("password longer than 19 characters");
  // The header's full size is needed before anything is written, since the rates start right
  // behind it.
  size_t header = kEmptyHeaderBytes;
  for (const RateTable& t : tables) {
    const std::string at = "table \"" + t.name + "\": ";
    if (t.name.empty() || t.name.size() > static_cast<size_t>(kMaxNameChars) ||
        t.name.find('\0') != std::string::npos)
      return fail(at + "a name of 1 to 39 characters");
    if (!InByte(t.type) || !InByte(t.width) || !InByte(t.sexes) || !InByte(t.risks) || !InByte(t.decimals) ||
        !InByte(t.endAge) || !InByte(t.perAge) || !InByte(t.minAge) || !InByte(t.maxAge) ||
        !InByte(t.baseDivisor))
      return fail(at + "every field from 0 to 255");
    bool dimsOk = t.sexes >= 1 && t.risks >= 1;
    for (int g : t.groups) dimsOk = dimsOk && g >= 1 && g <= 255;
    if (!dimsOk) return fail(at + "every dimension from 1 to 255");
    if (t.baseNumber >= (uint64_t{1} << 56)) return fail(at + "base number above 7 bytes");
    if (t.type <= kDouble) {
      if (t.width < MinWidth(t.type) || t.width > MaxWidth(t.type)) return fail(at + "width does not suit the type");
      const int64_t n = RatesPerTable(t);
      if (n < 0) return fail(at + "ages: minimum <= maximum <= end age, at least one rate per age");
      if (static_cast<int64_t>(t.rates.size()) != n)
        return fail(at + std::to_string(n) + " rates expected, " + std::to_string(t.rates.size()) + " given");
      if (!t.missing.empty() && t.missing.size() != t.rates.size()) return fail(at + "missing marks do not match");
    } else if (!t.rates.empty()) {
      return fail(at + "a table of base values stores no rates");
    }
    header += kDefinitionFixedBytes + t.name.size() + 1;
  }
  if (header > static_cast<size_t>(kMaxHeaderBytes)) return fail("the definitions pass 65535 bytes");

  std::vector<uint8_t> file(header, 0);
  PutLong(file, 0, static_cast<uint32_t>(header));
  uint8_t field[kPasswordFieldBytes];
  ScramblePasswordField(password.c_str(), field);
  std::memcpy(file.data() + header - kPasswordFieldBytes, field, kPasswordFieldBytes);
  // Made from the field as stored, so a reader can derive the key from the file alone.
  const uint8_t key = KeyOfField(field);

  size_t at = 4;
  for (const RateTable& t : tables) {
    const size_t length = kDefinitionFixedBytes + t.name.size() + 1;
    PutWord(file, at, static_cast<unsigned>(length));
    const int words[] = {t.type,      t.width,     t.sexes,     t.risks,     t.groups[0], t.groups[1], t.groups[2],
                         t.groups[3], t.groups[4], t.groups[5], t.decimals,  t.endAge,    t.perAge,    t.minAge,
                         t.maxAge};
    // The 15 words fill bytes 4 to 33 of the definition; the divisor follows at 34 and the base
    // number, high byte first, at 35 to 41.
    for (size_t i = 0; i < sizeof words / sizeof words[0]; ++i) PutWord(file, at + 4 + 2 * i, words[i]);
    file[at + 34] = static_cast<uint8_t>(t.baseDivisor);
    uint64_t b = t.baseNumber;
    for (int i = 6; i >= 0; --i, b >>= 8) file[at + 35 + i] = static_cast<uint8_t>(b & 0xFF);
    // The file's size so far is where this table's rates will start, so this must come before the
    // resize.
    PutLong(file, at + 42, static_cast<uint32_t>(file.size()));
    std::memcpy(file.data() + at + kDefinitionFixedBytes, t.name.data(), t.name.size());
    at += length;

    if (t.type > kDouble) continue;
    const double scale = std::pow(10.0, t.decimals);
    // A divisor of 0 counts as 1.
    const double base = static_cast<double>(t.baseNumber) / (t.baseDivisor ? t.baseDivisor : 1);
    const size_t start = file.size();
    file.resize(start + t.rates.size() * static_cast<size_t>(t.width));
    for (size_t i = 0; i < t.rates.size(); ++i) {
      const bool missing = !t.missing.empty() && t.missing[i];
      if (!EncodeRate(t.type, t.width, scale, base, t.rates[i], missing, file.data() + start + i * t.width))
        return fail("table \"" + t.name + "\": rate " + std::to_string(i + 1) + " does not fit its storage");
    }
    // Masks follow the position in the file, so start is passed and not 0.
    ScrambleBytes(key, start, file.data() + start, file.size() - start);
  }
  // Done last, since the loop above still writes into the definitions. The length in the first
  // four bytes and the password field stay outside the range, as a reader needs both before it has
  // the key.
  ScrambleBytes(key, 4, file.data() + 4, header - kEmptyHeaderBytes);
  return file;
}

}  // namespace pln::erf
