// The product-rule database: one binary file of fixed-size records describing plans, coverages, jurisdictions,
// calculation engines, funds and benefits, and the links between them. Records are found by key and walked with
// cursors that follow the current selection: a chosen plan restricts the coverages, jurisdictions and funds to
// those linked to it, a chosen coverage restricts the benefits.
//
// File (little-endian): int32 N, int32 version, then N directory entries {int32 offset, int32 count, int32
// record size}. Entries 0 plans (1480-byte records), 1 coverages (2240), 2 jurisdictions (72), 3 calculation
// engines (196), 4 funds (528), 5 plan-to-fund links, 6 plan-to-coverage links, 7 plan-to-jurisdiction links,
// 8 benefits (2240), 9 coverage-to-benefit links. Records begin with their int32 id; a link record with the
// int32 id of the linked record, then the int32 id of its owner (the plan; for entry 9 the coverage), the links
// of one owner stored one after another. A plan names its calculation engine by the engine's record id in its
// int32 field 5434 (offset 996).
#pragma once

#include "Vector.h"
#include "win32.h"

#define RULE_TAG 0xEC7AEC7Au

// Directory entries.
#define RULE_ENTRY_PLANS 0
#define RULE_ENTRY_COVERAGES 1
#define RULE_ENTRY_JURISDICTIONS 2
#define RULE_ENTRY_ENGINES 3
#define RULE_ENTRY_FUNDS 4
#define RULE_ENTRY_PLAN_FUNDS 5
#define RULE_ENTRY_PLAN_COVERAGES 6
#define RULE_ENTRY_PLAN_JURISDICTIONS 7
#define RULE_ENTRY_BENEFITS 8
#define RULE_ENTRY_COVERAGE_BENEFITS 9

// Cursor kinds.
#define RULE_PM_COVERAGES 4
#define RULE_PM_ENGINES 5
#define RULE_PM_FUNDS 6
#define RULE_PM_JURISDICTIONS 7
#define RULE_PM_PLANS 8
#define RULE_PM_BENEFITS 9

// The plan field that holds the record id of the plan's calculation engine.
#define RULE_PLAN_ENGINE_FIELD 5434

typedef struct tagRuleDb* HRULEDB;
typedef struct tagRuleCursor* HRULECURSOR;

extern "C" {

// Opens the file for reading and writing (creating it with no entries and version 1 when it does not exist)
// and reads its directory. Null when it cannot be opened or its directory does not fit the file.
PLN_EXPORT HRULEDB RULE_Initialize(LPCSTR path);
// Closes the file and frees the handle; 0.
PLN_EXPORT INT RULE_Deinitialize(HRULEDB db);

// ---- Key lookups: the record's index in its entry, or -1
PLN_EXPORT INT RULE_PlanIDToRecID(HRULEDB db, LPCSTR key);  // letter case ignored
PLN_EXPORT INT RULE_CoverageIDToRecID(HRULEDB db, LPCSTR key);
PLN_EXPORT INT RULE_JurisdictionToRecID(HRULEDB db, INT key1, INT key2);
PLN_EXPORT INT RULE_FundIDToRecID(HRULEDB db, LPCSTR key);
PLN_EXPORT INT RULE_BenefitIDToRecID(HRULEDB db, LPCSTR key);
PLN_EXPORT INT RULE_EngineDLLNameToRecID(HRULEDB db, LPCSTR name);  // letter case ignored
PLN_EXPORT INT RULE_EngineLocalCodeToRecID(HRULEDB db, LPCSTR code);  // always -1

// ---- Cursors
PLN_EXPORT HRULECURSOR RULE_PMOpen(HRULEDB db, INT kind);
PLN_EXPORT INT RULE_PMClose(HRULEDB db, HRULECURSOR cursor);
PLN_EXPORT INT RULE_PMGetRecordCount(HRULEDB db, HRULECURSOR cursor);
// Ids of the shown records: first and last (-1 when none), before and after the position (-1 at the ends or
// without a position), at the position (0 without one).
PLN_EXPORT INT RULE_PMGetFirstRecordID(HRULEDB db, HRULECURSOR cursor);
PLN_EXPORT INT RULE_PMGetLastRecordID(HRULEDB db, HRULECURSOR cursor);
PLN_EXPORT INT RULE_PMGetCurrentRecord(HRULEDB db, HRULECURSOR cursor);
PLN_EXPORT INT RULE_PMGetPrevRecID(HRULEDB db, HRULECURSOR cursor);
PLN_EXPORT INT RULE_PMGetNextRecID(HRULEDB db, HRULECURSOR cursor);
// Moves to the shown record of that id, reads it and makes it the selection of its kind; 1, or 0 (no position).
PLN_EXPORT INT RULE_PMGoto(HRULEDB db, HRULECURSOR cursor, INT id);
// Moves by count shown records (from no position, 1 is the first); inside, reads the record and makes it the
// selection of its kind and answers 1; outside, no position and 0.
PLN_EXPORT INT RULE_PMSkip(HRULEDB db, HRULECURSOR cursor, INT count);
// No position, the record cleared, the shown records rebuilt for the current selection.
PLN_EXPORT INT RULE_PMRewind(HRULEDB db, HRULECURSOR cursor);
PLN_EXPORT INT RULE_PMValid(HRULEDB db, HRULECURSOR cursor);
// 1 without a cursor, with nothing shown or without a position (RULE_PMEof is the same operation).
PLN_EXPORT INT RULE_PMBof(HRULEDB db, HRULECURSOR cursor);

// ---- Fields of the cursor's record by field id
PLN_EXPORT INT RULE_PMRenderBoolean(HRULEDB db, HRULECURSOR cursor, INT field);  // -99 when unknown
PLN_EXPORT INT RULE_PMRenderInt(HRULEDB db, HRULECURSOR cursor, INT field);      // 0 when unknown
PLN_EXPORT LONG RULE_PMRenderDate(HRULEDB db, HRULECURSOR cursor, INT field);    // 0x80000000 when unknown
PLN_EXPORT double RULE_PMRenderReal(HRULEDB db, HRULECURSOR cursor, INT field);  // 0.0 when unknown
// The text in the record, ending within its slot; null when unknown.
PLN_EXPORT LPSTR RULE_PMRenderString(HRULEDB db, HRULECURSOR cursor, INT field);
PLN_EXPORT HVector RULE_PMRenderVector(HRULEDB db, HRULECURSOR cursor, INT field);  // always null

inline INT RULE_PMUnwind(HRULEDB db, HRULECURSOR cursor) { return RULE_PMRewind(db, cursor); }
inline INT RULE_PMEof(HRULEDB db, HRULECURSOR cursor) { return RULE_PMBof(db, cursor); }

}  // extern "C"
