// The log writer and utilkit's failure reporting.
#pragma once

#include "win32.h"
#include "win32/exception.h"

// The system's one log: every call opens the file for appending, writes and closes it again. An entry is two
// appends: PrintHeader with the caller's source file and line, then Printf with the message and its line end.
class PLN_EXPORT CLog {
 public:
  // Takes at most 255 characters of the name. Until a name is set every call answers -1 and writes nothing.
  static void Init(const char* fileName);
  // Appends "(<local time, asctime layout without the line end>) [<file>:<line>] "; the count written, or -1.
  static int PrintHeader(const char* sourceFile, LONG line);
  // Appends the formatted text; the count written, or -1.
  static int Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

  static char _strFileName[260];

 private:
  CLog();
  CLog& operator=(const CLog&);
};

// A processor or system exception, thrown by value by the unhandled-exception filter.
class PLN_EXPORT CException {
 public:
  CException();
  CException(const CException&) = default;
  CException& operator=(const CException&) = default;
  virtual ~CException();

  INT number;            // -1 or -2, from the exception table
  char name[26];         // the exception's name, at most 25 characters
  char reservedText[65];  // not filled by the filter
  INT reservedNumber;    // not filled by the filter
  char module[31];       // the failing component; the filter writes "KERNEL"
  INT dataLength;        // bytes used in data, 0 to 1920
  char data[1921];       // the exception's description, always terminated
};

namespace pln {
// How many Debug boxes this process has shown: a reader that keeps what it read compares it before and after, so
// that a read which said anything is never taken from a kept copy (that would say nothing).
PLN_EXPORT unsigned long DebugMessageCount();
// Where Debug puts its text: a box by default; the desktop writes it into the log instead, so that the library's
// own diagnostics never stop a user.
PLN_EXPORT void SetDebugMessagesToLog(bool toLog);
}  // namespace pln

extern "C" {
// Shows utilkit's own errors: title "Debug Message", OK with the exclamation icon, over the active window.
PLN_EXPORT INT Debug(LPCSTR text);
// The process's unhandled-exception filter: throws the CException of the code and never returns.
PLN_EXPORT LONG _VoskUnhandledExceptionFilter(EXCEPTION_POINTERS* pointers);
}
