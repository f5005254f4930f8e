// The chain's dispatchers: one per entry point, each calling the modules by its rule.
//
// A module whose handle is still null (the one whose ordinal 3 is running) counts as not answering, so an engine
// that calls back into the chain while it initialises never reaches its own unfinished module.
#include "ModChain.h"

namespace {

// One static text stands in for a null answer, so the caller gets a pointer that stays valid and
// must not be freed.
const char kEmptyText[] = "";

// A null chain counts as empty, which lets the dispatchers below give their default without a test
// of their own. The clamp keeps the index inside modules whatever count holds.
int Count(const ModChain* chain) {
  if (!chain) return 0;
  return chain->count < 0 ? 0 : chain->count > MOD_MAX_MODULES ? MOD_MAX_MODULES : chain->count;
}

// Calls f(entry, module handle) for each module that has the entry point and has finished initialising, from
// module 0 up or from the last down, until f answers true.
template <int Ordinal, class F> void Visit(ModChain* chain, bool reversed, F f) {
  // While Mod_Initialize runs, count already includes the module being started; the handle test
  // below is what leaves that one out.
  const int n = Count(chain);
  for (int k = 0; k < n; ++k) {
    // With three modules the reversed walk takes 2, 1, 0.
    const ModModule& m = chain->modules[reversed ? n - 1 - k : k];
    auto entry = ModEntry<Ordinal>(m);
    if (entry && m.handle && f(entry, m.handle)) return;
  }
}

// Module 0 only.
template <int Ordinal, class R, class... A> R OnlyFirst(ModChain* chain, R none, A... args) {
  // The default covers an empty chain, a missing entry point and an unfinished module 0. The
  // question is not passed on to module 1 in these cases.
  if (Count(chain) < 1) return none;
  const ModModule& m = chain->modules[0];
  auto entry = ModEntry<Ordinal>(m);
  return entry && m.handle ? entry(m.handle, args...) : none;
}

// The form for entry points without a result: when module 0 cannot answer, nothing happens and the
// caller is not told.
template <int Ordinal, class... A> void OnlyFirstCall(ModChain* chain, A... args) {
  if (Count(chain) < 1) return;
  const ModModule& m = chain->modules[0];
  auto entry = ModEntry<Ordinal>(m);
  if (entry && m.handle) entry(m.handle, args...);
}

// Modules 0, 1 ... until one answers other than none.
template <int Ordinal, class R, class... A> R FirstOtherThan(ModChain* chain, R none, A... args) {
  // The value none doubles as the mark for no answer, so a module cannot end the search by
  // returning it. With none at 2, answers of 2, 2 and 1 give 1, and three answers of 2 give 2.
  R answer = none;
  Visit<Ordinal>(chain, false, [&](auto entry, MODHANDLE h) {
    answer = entry(h, args...);
    return answer != none;
  });
  return answer;
}

// The callback answers false each time, so the walk does not stop early and answers are dropped.
// The direction matters where modules build on each other's work.
template <int Ordinal, class... A> void All(ModChain* chain, bool reversed, A... args) {
  Visit<Ordinal>(chain, reversed, [&](auto entry, MODHANDLE h) {
    entry(h, args...);
    return false;
  });
}

// From the last module down, each one given the total of the answers of the modules after it.
template <int Ordinal, class Call> INT Sum(ModChain* chain, Call call) {
  // With three modules, the last gets 0 and answers 2, the middle one gets 2 and answers 3, and
  // module 0 gets 5. Each must return only its own share, because the total is added here.
  INT total = 0;
  Visit<Ordinal>(chain, true, [&](auto entry, MODHANDLE h) {
    total += call(entry, h, total);
    return false;
  });
  return total;
}

LPCSTR NeverNull(LPCSTR text) { return text ? text : kEmptyText; }

}  // namespace

extern "C" {

// The default is 2 here, so an answer of 0 is a real one and ends the search.
INT Mod_GetDetailBand(ModChain* chain) { return FirstOtherThan<5>(chain, INT{2}); }

INT Mod_LoBandGetDetail(ModChain* chain) { return FirstOtherThan<6>(chain, INT{0}); }

// Each module receives the previous module's answer in place of the caller's second argument,
// starting from 0. The last module to run therefore decides the result and can keep or replace
// what came before.
INT Mod_HiBandGetDetail(ModChain* chain, LPARAM, LPARAM a3, LPARAM a4, LPARAM a5, LPARAM a6) {
  INT answer = 0;
  Visit<7>(chain, false, [&](ModHiBandGetDetailEntry entry, MODHANDLE h) {
    answer = entry(h, answer, a3, a4, a5, a6);
    return false;
  });
  return answer;
}

// The caller's second argument is ignored; the running total takes its place in the call.
INT Mod_NumSections(ModChain* chain, LPARAM) {
  return Sum<8>(chain, [](ModNumSectionsEntry entry, MODHANDLE h, INT total) { return entry(h, total); });
}

LPCSTR Mod_LoBandSectionTitle(ModChain* chain, LPARAM a2) {
  return FirstOtherThan<9>(chain, static_cast<LPCSTR>(nullptr), a2);
}

INT Mod_LoBandSection(ModChain* chain, LPARAM a2, LPARAM a3, LPARAM a4) {
  return FirstOtherThan<10>(chain, INT{0}, a2, a3, a4);
}

INT Mod_HiBandSection(ModChain* chain, LPARAM a2) { return FirstOtherThan<11>(chain, INT{0}, a2); }

// A separate mark for no answer lets a plain 0, meaning false, count as an answer and end the
// search.
INT Mod_PMRenderBoolean(ModChain* chain, PMCURSOR cursor, INT field) {
  return FirstOtherThan<18>(chain, INT{MOD_NO_BOOLEAN}, cursor, field);
}

INT Mod_GoalInput(ModChain* chain, LPARAM a2, LPARAM a3, LPARAM a4, LPARAM a5, LPARAM a6) {
  return OnlyFirst<19>(chain, INT{0}, a2, a3, a4, a5, a6);
}

// The default is 1, unlike the 0 of its neighbours, so a chain that cannot calculate does not look
// like an answer of 0.
INT Mod_PerformGoalCalcs(ModChain* chain, LPARAM a2, LPARAM a3) { return OnlyFirst<20>(chain, INT{1}, a2, a3); }

INT Mod_DisposeGoalCalcs(ModChain* chain, LPARAM a2) { return OnlyFirst<21>(chain, INT{0}, a2); }

// Every finished module that has the entry point is called, from module 0 up, so later modules see
// what earlier ones left in the store.
void Mod_CalculateValues(ModChain* chain, HDIDU store) { All<22>(chain, false, store); }

void Mod_InitTrials(ModChain* chain) { OnlyFirstCall<23>(chain); }

INT Mod_CalcTrial(ModChain* chain, TrialBlock* block) { return OnlyFirst<24>(chain, INT{0}, block); }

void Mod_DestroyResults(ModChain* chain, HDIDU store) { OnlyFirstCall<25>(chain, store); }

void Mod_EndTrials(ModChain* chain) { OnlyFirstCall<26>(chain); }

INT Mod_CalcAge(ModChain* chain, LONG date, LONG birthDate) { return OnlyFirst<27>(chain, INT{0}, date, birthDate); }

// Both a missing entry point and a null answer from the engine become the empty text.
LPCSTR Mod_GetErrorText(ModChain* chain, INT code) {
  return NeverNull(OnlyFirst<28>(chain, static_cast<LPCSTR>(nullptr), code));
}

INT Mod_HelpBoolean(ModChain* chain, INT keyword) { return OnlyFirst<29>(chain, INT{0}, keyword); }

// MOD_NO_HELP_DATE marks a missing answer here, while the render dates further down use
// MOD_NO_DATE; a caller must compare with the right one.
LONG Mod_HelpDate(ModChain* chain, INT keyword) { return OnlyFirst<30>(chain, LONG{MOD_NO_HELP_DATE}, keyword); }

INT Mod_HelpInteger(ModChain* chain, INT keyword) { return OnlyFirst<31>(chain, INT{0}, keyword); }

double Mod_HelpReal(ModChain* chain, INT keyword) { return OnlyFirst<32>(chain, MOD_NO_REAL, keyword); }

LPCSTR Mod_HelpString(ModChain* chain, INT keyword) {
  return NeverNull(OnlyFirst<33>(chain, static_cast<LPCSTR>(nullptr), keyword));
}

// Null is passed on for vectors, unlike for the help texts, so the caller must test the result.
HVector Mod_HelpVector(ModChain* chain, INT keyword) {
  return OnlyFirst<34>(chain, static_cast<HVector>(nullptr), keyword);
}

// A result of 0 can mean that module 0 was not called; first, second and text are then left
// untouched.
INT Mod_EnumInfo(ModChain* chain, INT keyword, INT index, INT* first, INT* second, LPSTR text) {
  return OnlyFirst<35>(chain, INT{0}, keyword, index, first, second, text);
}

INT Mod_EnumReals(ModChain* chain, INT list, INT index, double* value) {
  return OnlyFirst<36>(chain, INT{0}, list, index, value);
}

INT Mod_DIDUHelpBoolean(ModChain* chain, LPVOID a2, INT keyword) {
  return OnlyFirst<37>(chain, INT{0}, a2, keyword);
}

LONG Mod_DIDUHelpDate(ModChain* chain, LPVOID a2, INT keyword) {
  return OnlyFirst<38>(chain, LONG{MOD_NO_HELP_DATE}, a2, keyword);
}

INT Mod_DIDUHelpInteger(ModChain* chain, LPVOID a2, INT keyword) {
  return OnlyFirst<39>(chain, INT{0}, a2, keyword);
}

double Mod_DIDUHelpReal(ModChain* chain, LPVOID a2, INT keyword) {
  return OnlyFirst<40>(chain, MOD_NO_REAL, a2, keyword);
}

// Differs from Mod_HelpString only in passing a2 through; null becomes the empty text here as
// well.
LPCSTR Mod_DIDUHelpString(ModChain* chain, LPVOID a2, INT keyword) {
  return NeverNull(OnlyFirst<41>(chain, static_cast<LPCSTR>(nullptr), a2, keyword));
}

HVector Mod_DIDUHelpVector(ModChain* chain, LPVOID a2, INT keyword) {
  return OnlyFirst<42>(chain, static_cast<HVector>(nullptr), a2, keyword);
}

INT Mod_DIDUEnumInfo(ModChain* chain, LPVOID a2, INT keyword, INT index, INT* first, INT* second, LPSTR text) {
  return OnlyFirst<43>(chain, INT{0}, a2, keyword, index, first, second, text);
}

INT Mod_DIDUEnumReals(ModChain* chain, LPVOID a2, INT list, INT index, double* value) {
  return OnlyFirst<44>(chain, INT{0}, a2, list, index, value);
}

// As in Mod_GetDetailBand, 2 stands for no answer and passes the question to the next module.
INT Mod_GetSectionBand(ModChain* chain, LPARAM a2) { return FirstOtherThan<45>(chain, INT{2}, a2); }

INT Mod_IndexDocOverride(ModChain* chain, LPARAM a2) { return FirstOtherThan<48>(chain, INT{0}, a2); }

// The last argument is ignored and replaced by the count collected from the modules after this
// one, while a2 reaches every module unchanged.
INT Mod_LoBandNumButtons(ModChain* chain, LPARAM a2, LPARAM) {
  return Sum<49>(chain, [a2](ModLoBandNumButtonsEntry entry, MODHANDLE h, INT total) { return entry(h, a2, total); });
}

LPCSTR Mod_LoBandButtonText(ModChain* chain, LPARAM a2, LPARAM a3) {
  return FirstOtherThan<50>(chain, static_cast<LPCSTR>(nullptr), a2, a3);
}

INT Mod_LoBandButtonCommand(ModChain* chain, LPARAM a2, LPARAM a3) {
  return FirstOtherThan<51>(chain, INT{0}, a2, a3);
}

INT Mod_LoBandButtonPressed(ModChain* chain, LPARAM a2) { return FirstOtherThan<52>(chain, INT{0}, a2); }

// Building runs from the last module down to module 0, while clearing below runs from module 0 up.
void Mod_HiBandBuildBBar(ModChain* chain, LPARAM a2, LPARAM a3) { All<53>(chain, true, a2, a3); }

void Mod_HiBandClearBBar(ModChain* chain, LPARAM a2, LPARAM a3) { All<54>(chain, false, a2, a3); }

// A module that answers 0 passes the question on, so a real 0 is returned only when no later
// module answers something else.
INT Mod_PMRenderInt(ModChain* chain, PMCURSOR cursor, INT field) {
  return FirstOtherThan<55>(chain, INT{0}, cursor, field);
}

LONG Mod_PMRenderDate(ModChain* chain, PMCURSOR cursor, INT field) {
  return FirstOtherThan<56>(chain, MOD_NO_DATE, cursor, field);
}

double Mod_PMRenderReal(ModChain* chain, PMCURSOR cursor, INT field) {
  return FirstOtherThan<57>(chain, MOD_NO_REAL, cursor, field);
}

// Null means that no module knew the field. It is returned as it is, unlike in the help texts, so
// the caller must test for it.
LPCSTR Mod_PMRenderString(ModChain* chain, PMCURSOR cursor, INT field) {
  return FirstOtherThan<58>(chain, static_cast<LPCSTR>(nullptr), cursor, field);
}

HVector Mod_PMRenderVector(ModChain* chain, PMCURSOR cursor, INT field) {
  return FirstOtherThan<59>(chain, static_cast<HVector>(nullptr), cursor, field);
}

// The last module is initialised first, so module 0 can build on what the others have set up.
void Mod_AMCalcInitialize(ModChain* chain, LPARAM a2) { All<60>(chain, true, a2); }

// Module 0 alone opens, moves and closes cursors, so one opened here must be closed through
// Mod_PMClose on the same chain. The render functions above also hand that cursor to the other
// modules.
PMCURSOR Mod_PMOpen(ModChain* chain, LONG kind) { return OnlyFirst<61>(chain, PMCURSOR{nullptr}, kind); }
INT Mod_PMClose(ModChain* chain, PMCURSOR cursor) { return OnlyFirst<62>(chain, INT{0}, cursor); }
LONG Mod_PMGetRecordCount(ModChain* chain, PMCURSOR cursor) { return OnlyFirst<63>(chain, LONG{0}, cursor); }
LONG Mod_PMGetFirstRecordID(ModChain* chain, PMCURSOR cursor) { return OnlyFirst<64>(chain, LONG{0}, cursor); }
LONG Mod_PMGetLastRecordID(ModChain* chain, PMCURSOR cursor) { return OnlyFirst<65>(chain, LONG{0}, cursor); }
INT Mod_PMRewind(ModChain* chain, PMCURSOR cursor) { return OnlyFirst<66>(chain, INT{0}, cursor); }
INT Mod_PMUnwind(ModChain* chain, PMCURSOR cursor) { return OnlyFirst<67>(chain, INT{0}, cursor); }
INT Mod_PMGoto(ModChain* chain, PMCURSOR cursor, LONG recordId) {
  return OnlyFirst<68>(chain, INT{0}, cursor, recordId);
}
INT Mod_PMSkip(ModChain* chain, PMCURSOR cursor, LONG count) { return OnlyFirst<69>(chain, INT{0}, cursor, count); }
INT Mod_PMValid(ModChain* chain, PMCURSOR cursor) { return OnlyFirst<70>(chain, INT{0}, cursor); }
INT Mod_PMEof(ModChain* chain, PMCURSOR cursor) { return OnlyFirst<71>(chain, INT{0}, cursor); }
INT Mod_PMBof(ModChain* chain, PMCURSOR cursor) { return OnlyFirst<72>(chain, INT{0}, cursor); }
LONG Mod_PMGetCurrentRecord(ModChain* chain, PMCURSOR cursor) { return OnlyFirst<73>(chain, LONG{0}, cursor); }
LONG Mod_PMGetPrevRecID(ModChain* chain, PMCURSOR cursor) { return OnlyFirst<74>(chain, LONG{0}, cursor); }
LONG Mod_PMGetNextRecID(ModChain* chain, PMCURSOR cursor) { return OnlyFirst<75>(chain, LONG{0}, cursor); }

}  // extern "C"
