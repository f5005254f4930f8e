/*
 * Checks that a fault in running code reaches the installed top-level filter with its Windows
 * exception code, and that signals translate to the right codes. The filter throws a C++ exception
 * carrying the code, and the test catches it around the faulting call.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "win32/exception.h"

namespace {

struct Fault {
  DWORD code;
};

// Leaves by throwing, so the faulting instruction is not tried again and the code travels to the
// catch.
LONG throwingFilter(EXCEPTION_POINTERS* p) { throw Fault{p->ExceptionRecord->ExceptionCode}; }

volatile int g_sink;

// The volatile divisor keeps the compiler from working out the division beforehand, and the
// attribute keeps the sanitizer from reporting it before the processor traps.
__attribute__((noinline, no_sanitize("integer-divide-by-zero", "undefined"))) void divide(int a, int b) {
  volatile int divisor = b;
  g_sink = a / divisor;
}

__attribute__((noinline, no_sanitize("address", "undefined"))) void readFrom(uintptr_t address) {
  volatile int* volatile p = reinterpret_cast<volatile int*>(address);
  g_sink = *p;
}

}  // namespace

TEST(ExceptionFilter, FaultsReachTheFilterWithTheirWindowsCode) {
  LPTOP_LEVEL_EXCEPTION_FILTER before = SetUnhandledExceptionFilter(throwingFilter);
  DWORD code = 0;
  try {
    divide(1, 0);
  } catch (const Fault& f) {
    code = f.code;
  }
  EXPECT_EQ(code, EXCEPTION_INT_DIVIDE_BY_ZERO);
  // The signal stays unblocked after the filter left by throwing: the next fault is caught as well.
  code = 0;
  try {
    // Address 16 lies in the first page, which is normally left unmapped, so the read faults.
    readFrom(16);
  } catch (const Fault& f) {
    code = f.code;
  }
  EXPECT_EQ(code, EXCEPTION_ACCESS_VIOLATION);
  // The call returns the filter it replaces, so one line both restores the old filter and proves
  // the test's own was still installed.
  EXPECT_EQ(SetUnhandledExceptionFilter(before), throwingFilter);
}

TEST(ExceptionFilter, SignalsMapToTheWindowsCodes) {
  struct Case {
    int signal, code;
    DWORD expected;
  } cases[] = {
      {SIGFPE, FPE_INTDIV, EXCEPTION_INT_DIVIDE_BY_ZERO},   {SIGFPE, FPE_INTOVF, EXCEPTION_INT_OVERFLOW},
      {SIGFPE, FPE_FLTDIV, EXCEPTION_FLT_DIVIDE_BY_ZERO},   {SIGFPE, FPE_FLTOVF, EXCEPTION_FLT_OVERFLOW},
      {SIGFPE, FPE_FLTUND, EXCEPTION_FLT_UNDERFLOW},        {SIGFPE, FPE_FLTRES, EXCEPTION_FLT_INEXACT_RESULT},
      {SIGFPE, FPE_FLTINV, EXCEPTION_FLT_INVALID_OPERATION}, {SIGFPE, FPE_FLTSUB, EXCEPTION_ARRAY_BOUNDS_EXCEEDED},
      {SIGSEGV, SEGV_MAPERR, EXCEPTION_ACCESS_VIOLATION},   {SIGSEGV, SEGV_ACCERR, EXCEPTION_ACCESS_VIOLATION},
      {SIGILL, ILL_ILLOPC, EXCEPTION_ILLEGAL_INSTRUCTION},  {SIGILL, ILL_PRVOPC, EXCEPTION_PRIV_INSTRUCTION},
      {SIGBUS, BUS_ADRALN, EXCEPTION_DATATYPE_MISALIGNMENT}, {SIGBUS, BUS_ADRERR, EXCEPTION_IN_PAGE_ERROR},
      {SIGBUS, BUS_OBJERR, EXCEPTION_IN_PAGE_ERROR},        {SIGTERM, 0, 0u},
  };
  // The second number decides within a signal: SIGFPE gives a division code for FPE_INTDIV and an
  // overflow code for FPE_INTOVF. SIGTERM is no fault and gives 0.
  for (const Case& c : cases)
    EXPECT_EQ(pln::ExceptionCodeOfSignal(c.signal, c.code), c.expected) << c.signal << "/" << c.code;
}
