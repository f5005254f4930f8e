// The one formatter of the validators' messages: a printf-style text from the resource library filled with the
// values given, each placeholder checked against its value (%d a whole number, %f/%e/%g a number, %s a text,
// %% a percent sign), at most 255 characters of the text read as the format. A text whose placeholders do not
// match its values is answered unchanged and the mismatch logged (never undefined behaviour).
#pragma once

#include <initializer_list>
#include <string>

#include "win32.h"

namespace pln {

struct FormatArg {
  enum Kind { kInt, kDouble, kText } kind;
  long i = 0;
  double d = 0.0;
  const char* s = "";
  FormatArg(int v) : kind(kInt), i(v) {}
  FormatArg(long v) : kind(kInt), i(v) {}
  FormatArg(double v) : kind(kDouble), d(v) {}
  FormatArg(const char* v) : kind(kText), s(v ? v : "") {}
};

// The text formatted with the values; tag names the caller in the log.
PLN_EXPORT std::string BoundedFormat(const std::string& text, std::initializer_list<FormatArg> args,
                                     const char* tag);
// The placeholders of a text, one letter each (d, f, s ...; %% is none): two texts with the same signature take
// the same values.
PLN_EXPORT std::string FormatSignature(const std::string& text);

}  // namespace pln
