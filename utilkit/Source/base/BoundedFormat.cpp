// The validators' bounded message formatter (BoundedFormat.h).
#include "BoundedFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Log.h"

namespace pln {

// Fills a printf-like text from typed values. Each placeholder is checked against the kind of the
// next value before snprintf sees it; on a mismatch the whole input text is returned unchanged and
// the reason is logged. "Age %3d" with 42 gives "Age  42".
std::string BoundedFormat(const std::string& text, std::initializer_list<FormatArg> args, const char* tag) {
  // At most 255 characters of the text are a format; the result is bounded likewise.
  const std::string format = text.substr(0, 255);
  char out[512];
  size_t used = 0;
  const FormatArg* next = args.begin();
  auto fail = [&](const char* why) {
    CLog::PrintHeader(tag, __LINE__);
    CLog::Printf("Message text not formatted (%s): %s\n", why, format.c_str());
    return text;
  };
  auto put = [&](const char* piece, int n) {
    if (n < 0) return false;
    // Cuts a piece to the room left, keeping used at 511 or less.
    const size_t len = std::min<size_t>(static_cast<size_t>(n), sizeof out - 1 - used);
    std::memcpy(out + used, piece, len);
    used += len;
    return true;
  };
  for (size_t i = 0; i < format.size();) {
    if (format[i] != '%') {
      put(&format[i], 1);
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      put("%", 1);
      i += 2;
      continue;
    }
    // %[flags][width][.precision]conversion; no '*' and no length modifiers.
    size_t j = i + 1;
    while (j < format.size() && std::strchr("-+ 0#", format[j])) ++j;
    const auto digits = [&] {
      const size_t from = j;
      while (j < format.size() && format[j] >= '0' && format[j] <= '9') ++j;
      // The count of digits, not their value: "12" gives 2.
      return j - from;
    };
    const size_t width = digits();
    size_t precision = 0;
    if (j < format.size() && format[j] == '.') {
      ++j;
      precision = digits();
    }
    // Widths and precisions of more than two digits are no message's.
    if (j >= format.size() || width > 2 || precision > 2) return fail("bad placeholder");
    const char conv = format[j];
    if (next == args.end()) return fail("too few values");
    const std::string spec = format.substr(i, j - i);
    char piece[400];
    int n = -1;
    if (conv == 'd' || conv == 'i') {
      if (next->kind != FormatArg::kInt) return fail("%d without a whole number");
      n = std::snprintf(piece, sizeof piece, (spec + "ld").c_str(), next->i);
    } else if (conv == 'f' || conv == 'e' || conv == 'g') {
      if (next->kind != FormatArg::kDouble) return fail("%f without a number");
      n = std::snprintf(piece, sizeof piece, (spec + conv).c_str(), next->d);
    } else if (conv == 's') {
      if (next->kind != FormatArg::kText) return fail("%s without a text");
      n = std::snprintf(piece, sizeof piece, (spec + 's').c_str(), next->s);
    } else {
      return fail("unknown placeholder");
    }
    // snprintf reports the uncut length, which can exceed the array: the largest double with %.99f
    // needs 309 digits, a point and 99 decimals, 409 in all, while piece holds 399. A negative
    // result passes through, and put ignores it.
    put(piece, std::min(n, static_cast<int>(sizeof piece) - 1));
    ++next;
    i = j + 1;
  }
  // Values the text does not use are left out, as printf leaves them.
  return std::string(out, std::min<size_t>(used, 255));
}

// Lists the conversion letters in order, leaving out flags, widths and precisions: "%d of %5.2f%%"
// gives "df". Since %i counts as %d, texts differing only in that have equal signatures. Unlike
// BoundedFormat it neither limits the digits nor rejects unknown letters, and a placeholder cut
// off at the end adds nothing.
std::string FormatSignature(const std::string& text) {
  std::string out;
  const std::string format = text.substr(0, 255);
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    size_t j = i + 1;
    if (j < format.size() && format[j] == '%') {
      i = j;
      continue;
    }
    while (j < format.size() && std::strchr("-+ 0#.0123456789", format[j])) ++j;
    if (j < format.size()) out += format[j] == 'i' ? 'd' : format[j];
    i = j;
  }
  return out;
}

}  // namespace pln
