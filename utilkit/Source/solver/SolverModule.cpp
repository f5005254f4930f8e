// The solver's calls to module 0 of the engine chain: through its entry-point slots, or through the chain's
// dispatchers where they serve module 0 alone.
#include "ModChain.h"
#include "SolverHandle.h"

namespace {

// Module 0's entry point for the ordinal, or null without a chain, a module or the entry point.
template <int Ordinal>
typename ModEntryOf<Ordinal>::type Entry(const ModChain* chain) {
  return chain && chain->count > 0 ? ModEntry<Ordinal>(chain->modules[0]) : nullptr;
}

MODHANDLE Module0(const ModChain* chain) { return chain->modules[0].handle; }

PMCURSOR Cursor(const VAVEVI* h) { return reinterpret_cast<PMCURSOR>(h->resultRecordSet); }

// The candidate-list bracketing's reach into module 0 and the handle.
double CandidateHelpReal(ModChain* chain, WORD keyword) { return Mod_HelpReal(chain, keyword); }
INT CandidateReal(ModChain* chain, INT list, INT index, double* value) {
  return Mod_EnumReals(chain, list, index, value);
}
INT* CandidatePaymentFillIn(void* handle) {
  auto* h = static_cast<VAVEVI*>(handle);
  return pln::solver::Live(h) ? &h->paymentFillIn : nullptr;
}

}  // namespace

namespace pln::solver {

INT HelpBoolean(const VAVEVI* h, INT keyword) {
  auto e = Entry<29>(h->chain);
  return e ? e(Module0(h->chain), keyword) : 0;
}

INT HelpInteger(const VAVEVI* h, INT keyword) {
  auto e = Entry<31>(h->chain);
  return e ? e(Module0(h->chain), keyword) : 0;
}

double HelpReal(const VAVEVI* h, INT keyword) { return Mod_HelpReal(h->chain, keyword); }

bool CalcTrial(const VAVEVI* h, TrialBlock* block) {
  auto e = Entry<24>(h->chain);
  if (!e) return false;
  e(Module0(h->chain), block);
  return true;
}

void DestroyResults(const VAVEVI* h) { Mod_DestroyResults(h->chain, h->store); }

LONG_PTR OpenRecords(const VAVEVI* h, INT kind) {
  auto e = Entry<61>(h->chain);
  return e ? reinterpret_cast<LONG_PTR>(e(Module0(h->chain), kind)) : 0;
}

void CloseRecords(const VAVEVI* h, LONG_PTR cursor) {
  if (auto e = Entry<62>(h->chain)) e(Module0(h->chain), reinterpret_cast<PMCURSOR>(cursor));
}

INT RecordCount(const VAVEVI* h) {
  auto e = Entry<63>(h->chain);
  return e ? e(Module0(h->chain), Cursor(h)) : 0;
}

double RenderReal(const VAVEVI* h, INT item) {
  auto e = Entry<57>(h->chain);
  return e ? e(Module0(h->chain), Cursor(h), item) : MOD_NO_REAL;
}

HVector RenderVector(const VAVEVI* h, INT item) {
  auto e = Entry<59>(h->chain);
  return e ? e(Module0(h->chain), Cursor(h), item) : nullptr;
}

LONG RenderDate(const VAVEVI* h, INT item) {
  auto e = Entry<56>(h->chain);
  return e ? e(Module0(h->chain), Cursor(h), item) : MOD_NO_DATE;
}

INT RenderBoolean(const VAVEVI* h, INT item) {
  auto e = Entry<18>(h->chain);
  return e ? e(Module0(h->chain), Cursor(h), item) : MOD_NO_BOOLEAN;
}

void InstallCandidateHooks() {
  static const CandidateHooks hooks = {CandidateHelpReal, CandidateReal, CandidatePaymentFillIn};
  SetCandidateHooks(&hooks);
}

}  // namespace pln::solver
