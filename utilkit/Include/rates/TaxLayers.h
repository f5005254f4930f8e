// Policy tax layers under Canadian rules: the adjusted cost base (ACB) of a policy, the NCPI mortality rates per
// coverage, and per coverage the amount layers by policy year (0-100) from which the exempt limit is computed.
// Snapshots keep a copy of the coverages, the ACB and the set-back rate to go back to.
//
// Coverages are found by id; an id below 1 means the first coverage. An operation on an id that is not in the
// list does nothing (and answers 0). Policy years outside 0-100 are beyond the layer tables: layer operations
// on them do nothing, and the exempt limits count the years up to 100 only.
#pragma once

#include "Vector.h"
#include "win32.h"

typedef struct tagTaxLayers* HTAXLAYERS;
typedef struct tagTaxSnapshot* HTAXSNAPSHOT;

extern "C" {

// A context with no coverages, ACB 0 and set-back rate 0.08, keeping the value.
PLN_EXPORT HTAXLAYERS ZT_LAWC_Initialize(INT value);
// Frees the snapshots, the coverages and the context.
PLN_EXPORT void ZT_LAWC_Terminate(HTAXLAYERS tax);

// ---- Coverages
// Appends a zeroed coverage whose current year is the start year; its id (1 + the largest id in the list).
PLN_EXPORT INT ZT_LAWC_AddCoverage(HTAXLAYERS tax, INT issueAge, INT startYear, INT testType);
PLN_EXPORT void ZT_LAWC_DeleteCoverage(HTAXLAYERS tax, INT id);
PLN_EXPORT void ZT_LAWC_DeleteAllCoverages(HTAXLAYERS tax);
// The largest coverage id in the list (0 when it is empty).
PLN_EXPORT INT ZT_LAWC_LastCoverage(HTAXLAYERS tax);
// Deletes every coverage whose id is larger than `id`: those added after it.
PLN_EXPORT void ZT_LAWC_DeleteCoveragesAfter(HTAXLAYERS tax, INT id);
// The coverage's NCPI table by sex and class (class 2 when class1 is 0), and the class-2 table of that sex from
// the switch age on (0 or less: never).
PLN_EXPORT void ZT_LAWC_SetNCPIFactors(HTAXLAYERS tax, INT id, INT unused1, INT male, INT class1, INT switchAge,
                                       INT unused2);
// The NCPI rate of a year since issue: the select rate within 15 years of an issue age 0-89, otherwise the
// ultimate rate of the attained age (above 114: that of 114). 0 without a table, for a negative issue age or
// an attained age below the issue age.
PLN_EXPORT double ZT_LAWC_GrabNCPI(HTAXLAYERS tax, INT id, INT issueAge, INT attainedAge);
// Exempt factors of years 1 to n (at most 100) from the vector's values of periods 0 to n-1 (annual, from the
// base date); with second set, the coverage has added layers and their factors come from the second vector.
PLN_EXPORT void ZT_LAWC_SetExemptFactors(HTAXLAYERS tax, INT id, INT n, LONG baseDate, HVector factors,
                                         INT second, HVector addedFactors);

// ---- Layers (second: the added layers instead of the base layers)
PLN_EXPORT void ZT_LAWC_AddLayer(HTAXLAYERS tax, INT id, INT year, INT second, INT spreadMode, double amount);
PLN_EXPORT void ZT_LAWC_ResetLayers(HTAXLAYERS tax, INT id, INT alternative, INT year);
PLN_EXPORT void ZT_LAWC_ReduceLayers(HTAXLAYERS tax, INT id, INT second, INT year, double amount);
PLN_EXPORT void ZT_LAWC_ReduceLayer1(HTAXLAYERS tax, INT id, INT second, double amount);
// Every coverage: all layers zeroed, current year 1.
PLN_EXPORT void ZT_LAWC_FlushLayers(HTAXLAYERS tax);

// ---- Limits
PLN_EXPORT double ZT_LAWC_ExemptLimit(HTAXLAYERS tax, INT include, INT alternative, INT testYear, double extra,
                                      double extraAdded, double weightMultiplier);
PLN_EXPORT double ZT_LAWC_RiderExemptLimit(HTAXLAYERS tax, INT id, INT include, INT alternative, INT years,
                                           double extra, double extraAdded, double unused1, double unused2,
                                           INT age);
// 2.5 x amount from year 10 on, 1e25 (no limit) before.
PLN_EXPORT double ZT_LAWC_250PercentLimit(HTAXLAYERS tax, INT unused1, INT year, double unused2, double unused3,
                                          double amount);

// ---- Adjusted cost base
PLN_EXPORT HTAXLAYERS ZT_LAWC_ACBAdd(HTAXLAYERS tax, double a, double b, double c, double d, double e);
PLN_EXPORT HTAXLAYERS ZT_LAWC_ACBReduce(HTAXLAYERS tax, double a, double b, double c);
PLN_EXPORT void ZT_LAWC_FlushACB(HTAXLAYERS tax);
PLN_EXPORT double ZT_LAWC_GrabACB(HTAXLAYERS tax);
// Set-back rate = percent x 0.01.
PLN_EXPORT void ZT_LAWC_AdjustSetBackPct(HTAXLAYERS tax, double percent);

// ---- Tax on withdrawals and gains (g = withdrawal - max(ACB, 0))
// 0 when g <= 0, otherwise max(g x rate, 0) / withdrawal.
PLN_EXPORT double ZT_LAWC_TaxPortion_With(HTAXLAYERS tax, double withdrawal, double rate);
// net when g <= 0 or rate >= 1, otherwise net / (1 - (g / withdrawal) x rate).
PLN_EXPORT double ZT_LAWC_GrossUp_With(HTAXLAYERS tax, double withdrawal, double net, double rate);
PLN_EXPORT double ZT_LAWC_CalcCapitalGain(HTAXLAYERS tax, double proceeds, double cost);
// max(a - b, c - b, 0).
PLN_EXPORT double ZT_LAWC_CalcRecapture(HTAXLAYERS tax, double a, double b, double c);
// max(L - used, 0), L = 500000 with the flag, else 100000.
PLN_EXPORT double ZT_LAWC_CalcExemptionAvailable(HTAXLAYERS tax, double used, INT flag);
// c <= a: *out = c, answer b + 0.75 (a - c); otherwise *out = a, answer b.
PLN_EXPORT double ZT_LAWC_CalcTaxableCapitalGain(HTAXLAYERS tax, double a, double b, double c, double* out);

// ---- Snapshots
// Appends a snapshot of the coverages, the ACB and the set-back rate; null (after a box) without memory.
PLN_EXPORT HTAXSNAPSHOT ZT_LAWC_Snapshot(HTAXLAYERS tax);
// Restores the snapshot's state (a copy: the snapshot stays).
PLN_EXPORT void ZT_LAWC_Rewind(HTAXLAYERS tax, HTAXSNAPSHOT snapshot);
// Frees the snapshot and clears the caller's pointer.
PLN_EXPORT void ZT_LAWC_DestroySnapshot(HTAXLAYERS tax, HTAXSNAPSHOT* snapshot);

}  // extern "C"
