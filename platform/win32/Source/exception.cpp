// The unhandled-exception filter over signal handlers. SA_NODEFER keeps the signal unblocked when the filter
// leaves the handler by throwing, so the next fault reaches the filter as well.
#include "win32/exception.h"

#include <atomic>
#include <csignal>
#include <cstring>

#include <signal.h>
#include <ucontext.h>

namespace {

constexpr int kSignals[] = {SIGFPE, SIGSEGV, SIGILL, SIGBUS};

std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> g_filter{nullptr};
struct sigaction g_previous[sizeof kSignals / sizeof kSignals[0]];
bool g_installed = false;

int slotOf(int sig) {
  for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
    if (kSignals[i] == sig) return static_cast<int>(i);
  return -1;
}

void restore(int sig) {
  int slot = slotOf(sig);
  if (slot >= 0) ::sigaction(sig, &g_previous[slot], nullptr);
}

void onSignal(int sig, siginfo_t* info, void* context) {
  EXCEPTION_RECORD record;
  std::memset(&record, 0, sizeof record);
  record.ExceptionCode = pln::ExceptionCodeOfSignal(sig, info ? info->si_code : 0);
  record.ExceptionFlags = EXCEPTION_NONCONTINUABLE;
  record.ExceptionAddress = info ? info->si_addr : nullptr;
#if defined(__x86_64__)
  if (context) {
    auto* uc = static_cast<ucontext_t*>(context);
    record.ExceptionAddress = reinterpret_cast<LPVOID>(uc->uc_mcontext.gregs[REG_RIP]);
    if (sig == SIGSEGV && info) {
      record.NumberParameters = 2;
      record.ExceptionInformation[0] = (uc->uc_mcontext.gregs[REG_ERR] & 2) ? 1 : 0;
      record.ExceptionInformation[1] = reinterpret_cast<ULONG_PTR>(info->si_addr);
    }
  }
#endif
  EXCEPTION_POINTERS pointers{&record, static_cast<PCONTEXT>(context)};
  LPTOP_LEVEL_EXCEPTION_FILTER filter = g_filter.load();
  if (filter) filter(&pointers);  // a filter of the system throws and does not come back

  // Not taken: the handler that was there before gets the signal. A fault repeats when this handler returns; a
  // signal that was sent is sent again.
  restore(sig);
  if (!info || info->si_code <= 0) ::raise(sig);
}

}  // namespace

namespace pln {

DWORD ExceptionCodeOfSignal(int sig, int code) {
  switch (sig) {
    case SIGFPE:
      switch (code) {
        case FPE_INTDIV: return EXCEPTION_INT_DIVIDE_BY_ZERO;
        case FPE_INTOVF: return EXCEPTION_INT_OVERFLOW;
        case FPE_FLTDIV: return EXCEPTION_FLT_DIVIDE_BY_ZERO;
        case FPE_FLTOVF: return EXCEPTION_FLT_OVERFLOW;
        case FPE_FLTUND: return EXCEPTION_FLT_UNDERFLOW;
        case FPE_FLTRES: return EXCEPTION_FLT_INEXACT_RESULT;
        case FPE_FLTSUB: return EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
        default: return EXCEPTION_FLT_INVALID_OPERATION;
      }
    case SIGSEGV: return EXCEPTION_ACCESS_VIOLATION;
    case SIGILL: return code == ILL_PRVOPC || code == ILL_PRVREG ? EXCEPTION_PRIV_INSTRUCTION : EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGBUS: return code == BUS_ADRALN ? EXCEPTION_DATATYPE_MISALIGNMENT : EXCEPTION_IN_PAGE_ERROR;
    default: return 0;
  }
}

}  // namespace pln

extern "C" {

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter) {
  LPTOP_LEVEL_EXCEPTION_FILTER previous = g_filter.exchange(filter);
  if (filter) {
    // (Re)installed each time: a handler that took the signal over since, or one restored above, is replaced.
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = onSignal;
    sa.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
      struct sigaction old;
      ::sigaction(kSignals[i], &sa, &old);
      if (!g_installed || old.sa_sigaction != onSignal) g_previous[i] = old;
    }
    g_installed = true;
  } else if (g_installed) {
    for (int sig : kSignals) restore(sig);
    g_installed = false;
  }
  return previous;
}

}  // extern "C"
