// The solver handle: its making with the progress-window handshake, its parameters and its release.
#include "Vavevi.h"

#include <cmath>
#include <new>
#include <unordered_set>

#include "Dates.h"
#include "DiduStore.h"
#include "Log.h"
#include "SolverHandle.h"
#include "SolveDriver.h"
#include "SolverText.h"
#include "TrialCallbacks.h"

namespace {

// The handles made and not yet terminated: a stale or foreign pointer is refused without being read.
std::unordered_set<const VAVEVI*>& Live() {
  // A function-local static is built at its first use, so the set exists whatever order the files'
  // globals are initialised in.
  static std::unordered_set<const VAVEVI*> live;
  return live;
}

// The index is the parameter code that VAVEVI_ModParameter takes, so the order here must follow
// the codes; a code left without a value would start at 0.
constexpr double kDefaults[VAVEVI_PARAM_COUNT] = {0.5, 10.0, 0.01, 0.1, 1.0, 0.001};
constexpr INT kProgressSubclass = 8;

// The set is searched before the tag is read: h may point at freed memory, and the short-circuit
// keeps it from being dereferenced.
bool IsLive(const VAVEVI* h) { return h && Live().count(h) && h->tag == VAVEVI_TAG; }

// The progress window: none when module 0 says so, else the store's owner when it accepts the handshake (or
// the window it names).
HWND FindProgressWindow(const VAVEVI* h) {
  if (pln::solver::HelpBoolean(h, 226)) return nullptr;
  const DIDU* store = h->store;
  if (!didu::ValidStore(store) || !store->owner || !IsWindow(store->owner)) return nullptr;
  HWND named = nullptr;
  // SendMessageA returns after the window has handled the message, so the address of the local
  // named stays good for the whole exchange.
  const LRESULT reply =
      SendMessageA(store->owner, VAVEVI_PROGRESS_MESSAGE, VAVEVI_PROGRESS_HANDSHAKE, reinterpret_cast<LPARAM>(&named));
  if (reply != VAVEVI_PROGRESS_ACCEPT) return nullptr;
  return named ? named : store->owner;
}

void ReportBadValue() {
  Debug("ERROR : ZVAVEVI");
  Debug("Invalid Parameter Value");
}

}  // namespace

namespace pln::solver {

bool Live(const VAVEVI* h) { return IsLive(h); }

// Unlike Live, this reports error 2 for a refused handle; the plain queries below use Live and
// answer 0 silently.
bool Valid(const VAVEVI* h) {
  if (IsLive(h)) return true;
  ReportSolverError(2);
  return false;
}

// 29 February moves to the 28th when the target year has none: 29 Feb 2020 plus 1 year is 28 Feb
// 2021, plus 4 is 29 Feb 2024. A missing or unconvertible date gives 0.
LONG AddYears(LONG date, INT years) {
  if (date == DIDU_NODATE) return 0;
  tagTDate d{};
  if (JulianToTDate(date, &d) != 0 || IsTDateNull(&d)) return 0;
  d.year += years;
  if (d.month == 2 && d.day == 29 && !IsLeapYear(d.year)) d.day = 28;
  const LONG j = DateToJulian(d.day, d.month, d.year);
  return j > 0 ? j : 0;
}

// A started year counts as a whole one: 10 years and 1 day give 11, exactly 10 years give 10. A
// failed duration gives 0.
INT PolicyYears(LONG from, LONG to) {
  INT years = 0, days = 0;
  if (CalcDurBetweenJulians(from, to, &years, &days) != 0) return 0;
  return years + (days > 0 ? 1 : 0);
}

}  // namespace pln::solver

extern "C" {

HVAVEVI VAVEVI_Initialize(ModChain* chain, HDIDU store, HSCRUB help) {
  auto* h = new (std::nothrow) VAVEVI{};
  if (!h) return nullptr;
  h->chain = chain;
  h->store = store;
  h->help = help;
  h->tag = VAVEVI_TAG;
  for (int i = 0; i < VAVEVI_PARAM_COUNT; ++i) h->parameters[i] = kDefaults[i];
  h->pointCapacity = 10;
  h->displayDecimals = 2;
  h->firstResultSet = 1;
  h->periodMarker = SOLVER_NO_PERIOD;
  // Needs store and help in place, as the search for the window reads the handle.
  h->progressWindow = FindProgressWindow(h);
  h->progressInstance = didu::ValidStore(store) ? SERFIO_NewSCInstance(store, kProgressSubclass) : nullptr;
  h->resultMode = 0;
  h->trialFunction = TrialSetInput;
  h->freshTrialBlock = 1;
  h->startOverride = h->lowerOverride = h->upperOverride = h->stepOverride = pln::solver::kNone;
  h->resultRecordSet = pln::solver::OpenRecords(h, 1);
  pln::solver::InstallCandidateHooks();
  // The handle joins the set once its fields are filled; until then Valid refuses it.
  Live().insert(h);
  return h;
}

void VAVEVI_ModParameter(HVAVEVI h, INT code, double value) {
  if (!pln::solver::Valid(h)) return;
  // This code sets a flag rather than an array slot, so it is taken before the range check.
  if (code == VAVEVI_PARAM_HIGH_SIDE_ONLY) {
    h->goalSeekFlag = value != 0.0 ? 1 : 0;
    return;
  }
  if (code < 0 || code >= VAVEVI_PARAM_COUNT) {
    ReportSolverError(5);
    return;
  }
  // A step divides the bracket: one of 0 or below would never move the solve.
  const bool step = code >= VAVEVI_PARAM_PAYMENT_STEP;
  if (!std::isfinite(value) || (step && !(value > 0.0))) {
    ReportBadValue();
    return;
  }
  h->parameters[code] = value;
}

void VAVEVI_Calculate(HVAVEVI h) {
  if (!pln::solver::Valid(h)) return;
  // The count restarts here, so VAVEVI_UnsettledSolves speaks of the latest calculation.
  h->unsettledSolves = 0;
  SolveCases(h);
}

INT VAVEVI_SearchTrial(HVAVEVI h) { return pln::solver::Live(h) && !h->closingTrials ? 1 : 0; }

INT VAVEVI_UnsettledSolves(HVAVEVI h) { return pln::solver::Live(h) ? h->unsettledSolves : 0; }

void VAVEVI_Terminate(HVAVEVI h) {
  if (!pln::solver::Valid(h)) return;
  // Records, progress instance and window are released while the handle is still live and its
  // fields readable; a second call is then refused by Valid.
  if (h->resultRecordSet) pln::solver::CloseRecords(h, h->resultRecordSet);
  if (h->progressInstance) SERFIO_DisposeSCInstance(h->progressInstance);
  if (h->progressWindow) SendMessageA(h->progressWindow, VAVEVI_PROGRESS_MESSAGE, VAVEVI_PROGRESS_DONE, 0);
  Live().erase(h);
  h->tag = 0;
  delete h;
}

}  // extern "C"
