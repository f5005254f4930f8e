// Windows-1252 text where it meets Qt.
#include <QString>
#include <cstring>

#include "wnd.h"

namespace pln::win {

namespace {
// The characters of 0x80-0x9F; 0 where the set has none.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

// Converts between single-byte Windows-1252 text and QString, using kHigh for 0x80 to 0x9F in both
// directions. Bytes without an entry there keep their value as the character code. A null pointer
// gives a null string, and a negative length means the text ends at its first zero byte.
QString FromAnsi(const char* text, int length) {
  if (!text) return QString();
  if (length < 0) length = static_cast<int>(std::strlen(text));
  QString out;
  out.resize(length);
  QChar* d = out.data();
  for (int i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    d[i] = (c >= 0x80 && c < 0xA0 && kHigh[c - 0x80]) ? QChar(kHigh[c - 0x80]) : QChar(c);
  }
  return out;
}

QString FromAnsi(const std::string& text) { return FromAnsi(text.data(), static_cast<int>(text.size())); }

// Returns zero for a character the set lacks, and also for the null character itself; ToAnsi tells
// the two apart.
char ToAnsiChar(QChar c) {
  char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  // Zero was handled above, so the empty slots of the table cannot match here.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u) return static_cast<char>(0x80 + i);
  return '\0';
}

std::string ToAnsi(const QString& text) {
  std::string out;
  out.reserve(text.size());
  for (QChar c : text) {
    char a = ToAnsiChar(c);
    // A real null character is kept, so the output has one byte for each QChar.
    out.push_back(a || c.isNull() ? a : '?');
  }
  return out;
}

QString StripMnemonic(const std::string& text, bool keepPrefix) {
  // Qt marks mnemonics with '&' as Win32 does; "&&" is a literal ampersand in both.
  QString s = FromAnsi(text);
  if (keepPrefix) return s;
  // Doubling makes Qt draw the ampersand itself: "R&D" becomes "R&&D". With keepPrefix a single
  // one still marks a mnemonic.
  return s.replace(QLatin1String("&"), QLatin1String("&&"));
}

}  // namespace pln::win
