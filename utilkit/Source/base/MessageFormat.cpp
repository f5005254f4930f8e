#include "MessageFormat.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "Log.h"
#include "win32.h"

namespace pln {

namespace {

constexpr size_t kLimit = 255;

}  // namespace

bool FormatRuleMessage(const std::string& format, const std::vector<MessageArg>& args, std::string& out) {
  std::string text;
  size_t next = 0;
  bool fits = true;
  for (size_t i = 0; i < format.size() && fits; ++i) {
    if (format[i] != '%') {
      text += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      text += '%';
      ++i;
      continue;
    }
    // One conversion: flags, width, precision and its letter (each checked against its argument).
    size_t j = i + 1;
    while (j < format.size() && std::strchr("-+ #0", format[j])) ++j;
    while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) ++j;
    if (j < format.size() && format[j] == '.') {
      ++j;
      while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) ++j;
    }
    if (j >= format.size() || j - i > 12 || next >= args.size()) {
      fits = false;
      break;
    }
    const std::string spec = format.substr(i, j - i + 1);
    const char kind = format[j];
    const MessageArg& a = args[next++];
    char piece[512];
    if ((kind == 'd' || kind == 'i') && std::holds_alternative<int>(a)) {
      std::snprintf(piece, sizeof piece, spec.c_str(), std::get<int>(a));
    } else if ((kind == 'f' || kind == 'g' || kind == 'e') && std::holds_alternative<double>(a)) {
      std::snprintf(piece, sizeof piece, spec.c_str(), std::get<double>(a));
    } else if (kind == 's' && std::holds_alternative<std::string>(a)) {
      std::snprintf(piece, sizeof piece, spec.c_str(), std::get<std::string>(a).c_str());
    } else {
      fits = false;
      break;
    }
    text += piece;
    i = j;
  }
  if (!fits || next != args.size()) {
    CLog::Printf("The message \"%s\" does not take its %zu arguments; shown as it is\n", format.c_str(),
                 args.size());
    out = format.substr(0, kLimit);
    return false;
  }
  if (text.size() > kLimit) {
    MessageBoxA(nullptr, format.c_str(), "Erreur longueur", MB_OK);
    text.resize(kLimit);
  }
  out = text;
  return true;
}

std::string MessageSignature(const std::string& text) {
  std::string kinds;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 1 < text.size() && text[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < text.size() && std::strchr("-+ #0.123456789", text[j])) ++j;
    const char kind = j < text.size() ? text[j] : '?';
    kinds += std::strchr("difges", kind) ? (kind == 'i' ? 'd' : (kind == 'g' || kind == 'e') ? 'f' : kind) : '?';
    i = j;
  }
  return kinds;
}

}  // namespace pln
