// The engine-module chain: a calculation engine plug-in, loaded by name and bound by ordinal, with up to three
// parent modules, and the dispatchers through which the system calls them.
//
// An engine is a library with an export-ordinal table (plnexport.h). Ordinals 3, 4, 46 and 47 are required;
// 5 to 11 and 18 to 75 are optional. Every entry point takes the module handle that the engine's ordinal 3
// returned first; the entry types below are the contract both sides are built against. Engines give their
// entry points names of their own and register them under the contract's export names (PLN_ORDINAL_AS): utilkit
// itself exports Mod_ParentName, Mod_Deinitialize and the other Mod_ names as C functions.
//
// The goal-seek solver reads module 0's slots directly (ModEntry<24>(chain->modules[0]) and so on), so the
// slot order is fixed.
#pragma once

#include <type_traits>

#include "Didu.h"
#include "Vector.h"
#include "win32.h"

struct TrialBlock;  // TrialBlock.h

#define MOD_MAX_MODULES 4
#define MOD_ENTRY_COUNT 67
// Flags of Mod_Initialize: bind the named library alone, never its parents.
#define MOD_NO_PARENTS 0x80000000u
// Answers that mean "no module answers".
#define MOD_NO_HELP_DATE (-7)
#define MOD_NO_BOOLEAN 2
#define MOD_NO_REAL (-1e32)
#define MOD_NO_DATE (static_cast<LONG>(0x80000000u))
// The local code an engine without a parent answers to ordinal 47.
#define MOD_NO_PARENT_CODE 15

typedef void* MODHANDLE;  // an engine's module state, as its ordinal 3 made it
typedef void* PMCURSOR;   // an engine's cursor over one result table (0 = none)

struct ModChain;

// The entry points by ordinal. aN are values the band, button, section and goal entry points pass through
// unchanged; their meaning is the engine's.
typedef MODHANDLE (*ModInitializeEntry)(ModChain* chain, LPCSTR library, INT localCode, DWORD flags, INT value5,
                                        INT value6);                                              // 3
typedef INT (*ModDeinitializeEntry)(MODHANDLE h);                                                 // 4
typedef INT (*ModGetDetailBandEntry)(MODHANDLE h);                                                // 5
typedef INT (*ModLoBandGetDetailEntry)(MODHANDLE h);                                              // 6
typedef INT (*ModHiBandGetDetailEntry)(MODHANDLE h, INT previous, LPARAM a3, LPARAM a4, LPARAM a5,
                                       LPARAM a6);                                                // 7
typedef INT (*ModNumSectionsEntry)(MODHANDLE h, INT totalSoFar);                                  // 8
typedef LPCSTR (*ModLoBandSectionTitleEntry)(MODHANDLE h, LPARAM a2);                             // 9
typedef INT (*ModLoBandSectionEntry)(MODHANDLE h, LPARAM a2, LPARAM a3, LPARAM a4);               // 10
typedef INT (*ModHiBandSectionEntry)(MODHANDLE h, LPARAM a2);                                     // 11
typedef INT (*ModPMRenderBooleanEntry)(MODHANDLE h, PMCURSOR cursor, INT field);                  // 18
typedef INT (*ModGoalInputEntry)(MODHANDLE h, LPARAM a2, LPARAM a3, LPARAM a4, LPARAM a5, LPARAM a6);  // 19
typedef INT (*ModPerformGoalCalcsEntry)(MODHANDLE h, LPARAM a2, LPARAM a3);                       // 20
typedef INT (*ModDisposeGoalCalcsEntry)(MODHANDLE h, LPARAM a2);                                  // 21
typedef INT (*ModCalculateValuesEntry)(MODHANDLE h, HDIDU store);                                 // 22
typedef void (*ModInitTrialsEntry)(MODHANDLE h);                                                  // 23
typedef INT (*ModCalcTrialEntry)(MODHANDLE h, TrialBlock* block);                                 // 24
typedef INT (*ModDestroyResultsEntry)(MODHANDLE h, HDIDU store);                                  // 25
typedef void (*ModEndTrialsEntry)(MODHANDLE h);                                                   // 26
typedef INT (*ModCalcAgeEntry)(MODHANDLE h, LONG date, LONG birthDate);                           // 27
typedef LPCSTR (*ModGetErrorTextEntry)(MODHANDLE h, INT code);                                    // 28
typedef INT (*ModHelpBooleanEntry)(MODHANDLE h, INT keyword);                                     // 29
typedef LONG (*ModHelpDateEntry)(MODHANDLE h, INT keyword);                                       // 30
typedef INT (*ModHelpIntegerEntry)(MODHANDLE h, INT keyword);                                     // 31
typedef double (*ModHelpRealEntry)(MODHANDLE h, INT keyword);                                     // 32
typedef LPCSTR (*ModHelpStringEntry)(MODHANDLE h, INT keyword);                                   // 33
typedef HVector (*ModHelpVectorEntry)(MODHANDLE h, INT keyword);                                  // 34
typedef INT (*ModEnumInfoEntry)(MODHANDLE h, INT keyword, INT index, INT* first, INT* second, LPSTR text);  // 35
typedef INT (*ModEnumRealsEntry)(MODHANDLE h, INT list, INT index, double* value);                // 36
typedef INT (*ModDIDUHelpBooleanEntry)(MODHANDLE h, LPVOID a2, INT keyword);                      // 37
typedef LONG (*ModDIDUHelpDateEntry)(MODHANDLE h, LPVOID a2, INT keyword);                        // 38
typedef INT (*ModDIDUHelpIntegerEntry)(MODHANDLE h, LPVOID a2, INT keyword);                      // 39
typedef double (*ModDIDUHelpRealEntry)(MODHANDLE h, LPVOID a2, INT keyword);                      // 40
typedef LPCSTR (*ModDIDUHelpStringEntry)(MODHANDLE h, LPVOID a2, INT keyword);                    // 41
typedef HVector (*ModDIDUHelpVectorEntry)(MODHANDLE h, LPVOID a2, INT keyword);                   // 42
typedef INT (*ModDIDUEnumInfoEntry)(MODHANDLE h, LPVOID a2, INT keyword, INT index, INT* first, INT* second,
                                    LPSTR text);                                                  // 43
typedef INT (*ModDIDUEnumRealsEntry)(MODHANDLE h, LPVOID a2, INT list, INT index, double* value); // 44
typedef INT (*ModGetSectionBandEntry)(MODHANDLE h, LPARAM a2);                                    // 45
typedef LPCSTR (*ModParentNameEntry)(MODHANDLE h);                                                // 46
typedef INT (*ModParentLocalCodeEntry)(MODHANDLE h);                                              // 47
typedef INT (*ModIndexDocOverrideEntry)(MODHANDLE h, LPARAM a2);                                  // 48
typedef INT (*ModLoBandNumButtonsEntry)(MODHANDLE h, LPARAM a2, INT totalSoFar);                  // 49
typedef LPCSTR (*ModLoBandButtonTextEntry)(MODHANDLE h, LPARAM a2, LPARAM a3);                    // 50
typedef INT (*ModLoBandButtonCommandEntry)(MODHANDLE h, LPARAM a2, LPARAM a3);                    // 51
typedef INT (*ModLoBandButtonPressedEntry)(MODHANDLE h, LPARAM a2);                               // 52
typedef void (*ModHiBandBuildBBarEntry)(MODHANDLE h, LPARAM a2, LPARAM a3);                       // 53
typedef void (*ModHiBandClearBBarEntry)(MODHANDLE h, LPARAM a2, LPARAM a3);                       // 54
typedef INT (*ModPMRenderIntEntry)(MODHANDLE h, PMCURSOR cursor, INT field);                      // 55
typedef LONG (*ModPMRenderDateEntry)(MODHANDLE h, PMCURSOR cursor, INT field);                    // 56
typedef double (*ModPMRenderRealEntry)(MODHANDLE h, PMCURSOR cursor, INT field);                  // 57
typedef LPCSTR (*ModPMRenderStringEntry)(MODHANDLE h, PMCURSOR cursor, INT field);                // 58
typedef HVector (*ModPMRenderVectorEntry)(MODHANDLE h, PMCURSOR cursor, INT field);               // 59
typedef void (*ModAMCalcInitializeEntry)(MODHANDLE h, LPARAM a2);                                 // 60
typedef PMCURSOR (*ModPMOpenEntry)(MODHANDLE h, LONG kind);                                       // 61
typedef INT (*ModPMCursorEntry)(MODHANDLE h, PMCURSOR cursor);                   // 62, 66, 67, 70 to 72
typedef LONG (*ModPMRecordIdEntry)(MODHANDLE h, PMCURSOR cursor);                // 63 to 65, 73 to 75
typedef INT (*ModPMMoveEntry)(MODHANDLE h, PMCURSOR cursor, LONG value);         // 68 (record id), 69 (count)

// One loaded module.
struct ModModule {
  MODHANDLE handle;  // what ordinal 3 returned; passed first to every other entry point of the module
  HMODULE library;
  // In this order: ordinals 3 to 11, 18, 55 to 59, 19 to 47, 48 to 54, 60 to 75; null when not exported.
  FARPROC entries[MOD_ENTRY_COUNT];
  void* spare;  // always null
};

// The chain: one zero-filled block made by Mod_Initialize and freed by Mod_Deinitialize. Module 0 is the library
// the caller named, module 1 its parent, and so on.
struct ModChain {
  INT count;  // modules in use, 0 to 4
  ModModule modules[MOD_MAX_MODULES];
};

// The slot of an ordinal in ModModule::entries; -1 for ordinals that are never bound (12 to 17, outside 3-75).
constexpr int ModSlotOf(int ordinal) {
  if (ordinal >= 3 && ordinal <= 11) return ordinal - 3;
  if (ordinal == 18) return 9;
  if (ordinal >= 55 && ordinal <= 59) return ordinal - 45;
  if (ordinal >= 19 && ordinal <= 54) return ordinal - 4;
  if (ordinal >= 60 && ordinal <= 75) return ordinal - 9;
  return -1;
}
static_assert(ModSlotOf(75) == MOD_ENTRY_COUNT - 1 && ModSlotOf(60) == 51 && ModSlotOf(48) == 44);

// The entry type of each ordinal.
template <int Ordinal> struct ModEntryOf;
#define MOD_ENTRY_TYPE(ord, T) \
  template <> struct ModEntryOf<ord> { using type = T; }
MOD_ENTRY_TYPE(3, ModInitializeEntry);
MOD_ENTRY_TYPE(4, ModDeinitializeEntry);
MOD_ENTRY_TYPE(5, ModGetDetailBandEntry);
MOD_ENTRY_TYPE(6, ModLoBandGetDetailEntry);
MOD_ENTRY_TYPE(7, ModHiBandGetDetailEntry);
MOD_ENTRY_TYPE(8, ModNumSectionsEntry);
MOD_ENTRY_TYPE(9, ModLoBandSectionTitleEntry);
MOD_ENTRY_TYPE(10, ModLoBandSectionEntry);
MOD_ENTRY_TYPE(11, ModHiBandSectionEntry);
MOD_ENTRY_TYPE(18, ModPMRenderBooleanEntry);
MOD_ENTRY_TYPE(19, ModGoalInputEntry);
MOD_ENTRY_TYPE(20, ModPerformGoalCalcsEntry);
MOD_ENTRY_TYPE(21, ModDisposeGoalCalcsEntry);
MOD_ENTRY_TYPE(22, ModCalculateValuesEntry);
MOD_ENTRY_TYPE(23, ModInitTrialsEntry);
MOD_ENTRY_TYPE(24, ModCalcTrialEntry);
MOD_ENTRY_TYPE(25, ModDestroyResultsEntry);
MOD_ENTRY_TYPE(26, ModEndTrialsEntry);
MOD_ENTRY_TYPE(27, ModCalcAgeEntry);
MOD_ENTRY_TYPE(28, ModGetErrorTextEntry);
MOD_ENTRY_TYPE(29, ModHelpBooleanEntry);
MOD_ENTRY_TYPE(30, ModHelpDateEntry);
MOD_ENTRY_TYPE(31, ModHelpIntegerEntry);
MOD_ENTRY_TYPE(32, ModHelpRealEntry);
MOD_ENTRY_TYPE(33, ModHelpStringEntry);
MOD_ENTRY_TYPE(34, ModHelpVectorEntry);
MOD_ENTRY_TYPE(35, ModEnumInfoEntry);
MOD_ENTRY_TYPE(36, ModEnumRealsEntry);
MOD_ENTRY_TYPE(37, ModDIDUHelpBooleanEntry);
MOD_ENTRY_TYPE(38, ModDIDUHelpDateEntry);
MOD_ENTRY_TYPE(39, ModDIDUHelpIntegerEntry);
MOD_ENTRY_TYPE(40, ModDIDUHelpRealEntry);
MOD_ENTRY_TYPE(41, ModDIDUHelpStringEntry);
MOD_ENTRY_TYPE(42, ModDIDUHelpVectorEntry);
MOD_ENTRY_TYPE(43, ModDIDUEnumInfoEntry);
MOD_ENTRY_TYPE(44, ModDIDUEnumRealsEntry);
MOD_ENTRY_TYPE(45, ModGetSectionBandEntry);
MOD_ENTRY_TYPE(46, ModParentNameEntry);
MOD_ENTRY_TYPE(47, ModParentLocalCodeEntry);
MOD_ENTRY_TYPE(48, ModIndexDocOverrideEntry);
MOD_ENTRY_TYPE(49, ModLoBandNumButtonsEntry);
MOD_ENTRY_TYPE(50, ModLoBandButtonTextEntry);
MOD_ENTRY_TYPE(51, ModLoBandButtonCommandEntry);
MOD_ENTRY_TYPE(52, ModLoBandButtonPressedEntry);
MOD_ENTRY_TYPE(53, ModHiBandBuildBBarEntry);
MOD_ENTRY_TYPE(54, ModHiBandClearBBarEntry);
MOD_ENTRY_TYPE(55, ModPMRenderIntEntry);
MOD_ENTRY_TYPE(56, ModPMRenderDateEntry);
MOD_ENTRY_TYPE(57, ModPMRenderRealEntry);
MOD_ENTRY_TYPE(58, ModPMRenderStringEntry);
MOD_ENTRY_TYPE(59, ModPMRenderVectorEntry);
MOD_ENTRY_TYPE(60, ModAMCalcInitializeEntry);
MOD_ENTRY_TYPE(61, ModPMOpenEntry);
MOD_ENTRY_TYPE(62, ModPMCursorEntry);
MOD_ENTRY_TYPE(63, ModPMRecordIdEntry);
MOD_ENTRY_TYPE(64, ModPMRecordIdEntry);
MOD_ENTRY_TYPE(65, ModPMRecordIdEntry);
MOD_ENTRY_TYPE(66, ModPMCursorEntry);
MOD_ENTRY_TYPE(67, ModPMCursorEntry);
MOD_ENTRY_TYPE(68, ModPMMoveEntry);
MOD_ENTRY_TYPE(69, ModPMMoveEntry);
MOD_ENTRY_TYPE(70, ModPMCursorEntry);
MOD_ENTRY_TYPE(71, ModPMCursorEntry);
MOD_ENTRY_TYPE(72, ModPMCursorEntry);
MOD_ENTRY_TYPE(73, ModPMRecordIdEntry);
MOD_ENTRY_TYPE(74, ModPMRecordIdEntry);
MOD_ENTRY_TYPE(75, ModPMRecordIdEntry);
#undef MOD_ENTRY_TYPE

// A module's entry point for an ordinal, typed; null when the module does not export it.
template <int Ordinal> inline typename ModEntryOf<Ordinal>::type ModEntry(const ModModule& module) {
  static_assert(ModSlotOf(Ordinal) >= 0);
  return reinterpret_cast<typename ModEntryOf<Ordinal>::type>(module.entries[ModSlotOf(Ordinal)]);
}

// An engine's export-table entry for an ordinal: the function's type is checked against the contract's.
template <int Ordinal, class F> inline void* ModExport(F* f) {
  static_assert(std::is_same_v<F*, typename ModEntryOf<Ordinal>::type>, "entry type of the contract");
  return reinterpret_cast<void*>(f);
}

extern "C" {

// Loads the library (a bare name is looked for in the installation's folder only; a full path is taken as
// given), binds it, asks it to initialise and, unless flags is MOD_NO_PARENTS, follows its parents up to four
// modules in all. A parent must be named by a bare name of the known engine set. Null on any failure, after
// every module bound so far has been released. The first argument is not read.
PLN_EXPORT ModChain* Mod_Initialize(INT unused, LPCSTR library, INT localCode, DWORD flags, INT value5, INT value6);
// 1 for a null chain; else the OR of the modules' ordinal-4 answers. Each library is freed after its call, then
// the chain.
PLN_EXPORT INT Mod_Deinitialize(ModChain* chain);
// The names of ordinals 46 and 47 as utilkit's own exports: one-argument functions that answer 0.
PLN_EXPORT LPCSTR Mod_ParentName(LPVOID unused);
PLN_EXPORT INT Mod_ParentLocalCode(LPVOID unused);

// The dispatchers, each with its rule and the answer when the chain is null or no module answers:
// m0 = module 0 only; first non-zero / first other than X = modules 0, 1 ... until one answers so; all = every
// module from 0 up; all reversed = from the last down; sum = from the last down, each module getting the total of
// the ones after it, the grand total answered. Modules without the entry point are skipped.
PLN_EXPORT INT Mod_GetDetailBand(ModChain* chain);                          // first other than 2; 2
PLN_EXPORT INT Mod_LoBandGetDetail(ModChain* chain);                        // first non-zero; 0
// All; each module gets the previous module's answer (0 for the first); the last answer; 0. a2 is not passed on.
PLN_EXPORT INT Mod_HiBandGetDetail(ModChain* chain, LPARAM a2, LPARAM a3, LPARAM a4, LPARAM a5, LPARAM a6);
PLN_EXPORT INT Mod_NumSections(ModChain* chain, LPARAM a2);                 // sum; 0; a2 is not passed on
PLN_EXPORT LPCSTR Mod_LoBandSectionTitle(ModChain* chain, LPARAM a2);       // first non-null; null
PLN_EXPORT INT Mod_LoBandSection(ModChain* chain, LPARAM a2, LPARAM a3, LPARAM a4);  // first non-zero; 0
PLN_EXPORT INT Mod_HiBandSection(ModChain* chain, LPARAM a2);               // first non-zero; 0
PLN_EXPORT INT Mod_PMRenderBoolean(ModChain* chain, PMCURSOR cursor, INT field);  // first other than 2; 2
PLN_EXPORT INT Mod_GoalInput(ModChain* chain, LPARAM a2, LPARAM a3, LPARAM a4, LPARAM a5, LPARAM a6);  // m0; 0
PLN_EXPORT INT Mod_PerformGoalCalcs(ModChain* chain, LPARAM a2, LPARAM a3);  // m0; 1
PLN_EXPORT INT Mod_DisposeGoalCalcs(ModChain* chain, LPARAM a2);            // m0; 0
PLN_EXPORT void Mod_CalculateValues(ModChain* chain, HDIDU store);          // all
PLN_EXPORT void Mod_InitTrials(ModChain* chain);                            // m0
PLN_EXPORT INT Mod_CalcTrial(ModChain* chain, TrialBlock* block);           // m0; 0
PLN_EXPORT void Mod_DestroyResults(ModChain* chain, HDIDU store);           // m0
PLN_EXPORT void Mod_EndTrials(ModChain* chain);                             // m0
PLN_EXPORT INT Mod_CalcAge(ModChain* chain, LONG date, LONG birthDate);     // m0; 0
PLN_EXPORT LPCSTR Mod_GetErrorText(ModChain* chain, INT code);              // m0; "" (never null)
PLN_EXPORT INT Mod_HelpBoolean(ModChain* chain, INT keyword);               // m0; 0
PLN_EXPORT LONG Mod_HelpDate(ModChain* chain, INT keyword);                 // m0; -7
PLN_EXPORT INT Mod_HelpInteger(ModChain* chain, INT keyword);               // m0; 0
PLN_EXPORT double Mod_HelpReal(ModChain* chain, INT keyword);               // m0; -1e32
PLN_EXPORT LPCSTR Mod_HelpString(ModChain* chain, INT keyword);             // m0; "" (never null)
PLN_EXPORT HVector Mod_HelpVector(ModChain* chain, INT keyword);            // m0; null
PLN_EXPORT INT Mod_EnumInfo(ModChain* chain, INT keyword, INT index, INT* first, INT* second, LPSTR text);  // m0; 0
PLN_EXPORT INT Mod_EnumReals(ModChain* chain, INT list, INT index, double* value);  // m0; 0
PLN_EXPORT INT Mod_DIDUHelpBoolean(ModChain* chain, LPVOID a2, INT keyword);  // m0; 0
PLN_EXPORT LONG Mod_DIDUHelpDate(ModChain* chain, LPVOID a2, INT keyword);    // m0; -7
PLN_EXPORT INT Mod_DIDUHelpInteger(ModChain* chain, LPVOID a2, INT keyword);  // m0; 0
PLN_EXPORT double Mod_DIDUHelpReal(ModChain* chain, LPVOID a2, INT keyword);  // m0; -1e32
PLN_EXPORT LPCSTR Mod_DIDUHelpString(ModChain* chain, LPVOID a2, INT keyword);  // m0; "" (never null)
PLN_EXPORT HVector Mod_DIDUHelpVector(ModChain* chain, LPVOID a2, INT keyword);  // m0; null
PLN_EXPORT INT Mod_DIDUEnumInfo(ModChain* chain, LPVOID a2, INT keyword, INT index, INT* first, INT* second,
                                LPSTR text);                                 // m0; 0
PLN_EXPORT INT Mod_DIDUEnumReals(ModChain* chain, LPVOID a2, INT list, INT index, double* value);  // m0; 0
PLN_EXPORT INT Mod_GetSectionBand(ModChain* chain, LPARAM a2);               // first other than 2; 2
PLN_EXPORT INT Mod_IndexDocOverride(ModChain* chain, LPARAM a2);             // first non-zero; 0
PLN_EXPORT INT Mod_LoBandNumButtons(ModChain* chain, LPARAM a2, LPARAM a3);  // sum; 0; a3 is not passed on
PLN_EXPORT LPCSTR Mod_LoBandButtonText(ModChain* chain, LPARAM a2, LPARAM a3);  // first non-null; null
PLN_EXPORT INT Mod_LoBandButtonCommand(ModChain* chain, LPARAM a2, LPARAM a3);  // first non-zero; 0
PLN_EXPORT INT Mod_LoBandButtonPressed(ModChain* chain, LPARAM a2);          // first non-zero; 0
PLN_EXPORT void Mod_HiBandBuildBBar(ModChain* chain, LPARAM a2, LPARAM a3);  // all reversed
PLN_EXPORT void Mod_HiBandClearBBar(ModChain* chain, LPARAM a2, LPARAM a3);  // all
PLN_EXPORT INT Mod_PMRenderInt(ModChain* chain, PMCURSOR cursor, INT field);  // first non-zero; 0
PLN_EXPORT LONG Mod_PMRenderDate(ModChain* chain, PMCURSOR cursor, INT field);  // first other than no date
PLN_EXPORT double Mod_PMRenderReal(ModChain* chain, PMCURSOR cursor, INT field);  // first other than -1e32
PLN_EXPORT LPCSTR Mod_PMRenderString(ModChain* chain, PMCURSOR cursor, INT field);  // first non-null; null
PLN_EXPORT HVector Mod_PMRenderVector(ModChain* chain, PMCURSOR cursor, INT field);  // first non-null; null
PLN_EXPORT void Mod_AMCalcInitialize(ModChain* chain, LPARAM a2);            // all reversed
PLN_EXPORT PMCURSOR Mod_PMOpen(ModChain* chain, LONG kind);                  // m0; 0 (the cursors: m0; 0)
PLN_EXPORT INT Mod_PMClose(ModChain* chain, PMCURSOR cursor);
PLN_EXPORT LONG Mod_PMGetRecordCount(ModChain* chain, PMCURSOR cursor);
PLN_EXPORT LONG Mod_PMGetFirstRecordID(ModChain* chain, PMCURSOR cursor);
PLN_EXPORT LONG Mod_PMGetLastRecordID(ModChain* chain, PMCURSOR cursor);
PLN_EXPORT INT Mod_PMRewind(ModChain* chain, PMCURSOR cursor);
PLN_EXPORT INT Mod_PMUnwind(ModChain* chain, PMCURSOR cursor);
PLN_EXPORT INT Mod_PMGoto(ModChain* chain, PMCURSOR cursor, LONG recordId);
PLN_EXPORT INT Mod_PMSkip(ModChain* chain, PMCURSOR cursor, LONG count);
PLN_EXPORT INT Mod_PMValid(ModChain* chain, PMCURSOR cursor);
PLN_EXPORT INT Mod_PMEof(ModChain* chain, PMCURSOR cursor);
PLN_EXPORT INT Mod_PMBof(ModChain* chain, PMCURSOR cursor);
PLN_EXPORT LONG Mod_PMGetCurrentRecord(ModChain* chain, PMCURSOR cursor);
PLN_EXPORT LONG Mod_PMGetPrevRecID(ModChain* chain, PMCURSOR cursor);
PLN_EXPORT LONG Mod_PMGetNextRecID(ModChain* chain, PMCURSOR cursor);

}  // extern "C"
