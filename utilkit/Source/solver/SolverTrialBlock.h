// The solver's side of the trial block: its building from the keyword store, its copies under the vector copy
// flags, its freeing and the map from solve objects to its vectors.
//
// The solver builds one case block per case; before each trial it copies it into a trial block in which every
// vector the case may change (its copy flag is set) is a private copy. Every block made here remembers the flags
// it was copied under, which tell the vectors it owns.
#pragma once

#include "Didu.h"
#include "TrialBlock.h"
#include "Vector.h"
#include "win32.h"

// The vector copy flags, in the order the solver handle keeps them: one per block vector the solver may change.
enum TrialCopyFlag {
  TRIAL_FLAG_SCHEDULED_PAYMENT,     // object 0
  TRIAL_FLAG_LUMP_SUM_PAYMENT,      // object 1
  TRIAL_FLAG_SCHEDULED_WITHDRAWAL,  // object 2
  TRIAL_FLAG_LUMP_SUM_WITHDRAWAL,   // object 3
  TRIAL_FLAG_SCHEDULED_LOAN,        // object 4
  TRIAL_FLAG_LUMP_SUM_LOAN,         // object 5
  TRIAL_FLAG_SCHEDULED_REPAYMENT,   // object 6
  TRIAL_FLAG_LUMP_SUM_REPAYMENT,    // object 7
  TRIAL_FLAG_DEATH_BENEFIT,         // object 8
  TRIAL_FLAG_DEATH_BENEFIT_OPTION,  // object 14
  TRIAL_FLAG_TERM_RIDER,            // object 9
  TRIAL_FLAG_INTEREST_RATE,         // object 11, result-set keyword 149
  TRIAL_FLAG_SCENARIO_148,
  TRIAL_FLAG_DIVIDEND_RATE,         // object 10, result-set keyword 122
  TRIAL_FLAG_SCENARIO_121,
  TRIAL_FLAG_SCENARIO_137,
  TRIAL_FLAG_SCENARIO_136,
  TRIAL_FLAG_SCENARIO_170,
  TRIAL_COPY_FLAG_COUNT
};
// The first scenario flag: the flags from here on belong to the vectors of the result-set instance.
#define TRIAL_FIRST_SCENARIO_FLAG TRIAL_FLAG_INTEREST_RATE

typedef struct VAVEVI* HVAVEVI;  // the solver handle (Vavevi.h)

// The trimmed end of a case's goal trials, with what it was found from.
struct TrialEndMemo {
  bool valid;
  HSCINSTANCE instance;
  HVector goalA, goalB;
  LONG fromDate, loadedEnd;  // the span the goal vectors were walked over
  LONG trimmedEnd;
};

// TrialBlockTrimEnd with the case's walk kept in memo: the same instance, goal vectors and loaded span give
// the end found before.
PLN_EXPORT void TrialBlockTrimEndKept(HDIDU store, TrialBlock* block, TrialEndMemo* memo);

extern "C" {

// A new case block for subclass-4 instance ordinal; its dates always come from instance 1. Null when memory
// runs out.
PLN_EXPORT TrialBlock* TrialBlockBuild(HDIDU store, INT ordinal);
// startDate, fromDate, reserved, runStart, runEnd and endDate from subclass-4 instance 1.
PLN_EXPORT void TrialBlockLoadDates(HDIDU store, TrialBlock* block);
// Reloads the dates, then ends the projection on the day after the last run of the goal vectors that still
// asks something (keyword 108 without code 5, keyword 116 without code 4), never after the loaded end.
PLN_EXPORT void TrialBlockTrimEnd(HDIDU store, TrialBlock* block);
// The seven result-set vectors from subclass-7 instance number (null vectors when there is none).
PLN_EXPORT void TrialBlockLoadScenario(HDIDU store, INT instance, TrialBlock* block);
// A new trial block: every field of source, with private copies of the vectors flagged in the handle.
PLN_EXPORT TrialBlock* TrialBlockCopy(const TrialBlock* source, HVAVEVI handle);
// Block refilled as TrialBlockCopy(source, handle) would make it, reusing block and the private copies it owns
// (no allocation when the flags are those of its last copy). A null block, or source itself, gives a new copy;
// a null source frees block and gives null.
PLN_EXPORT TrialBlock* TrialBlockRecopy(TrialBlock* block, const TrialBlock* source, HVAVEVI handle);
// The scenario vectors of target become private copies of source's where the handle flags them, else
// source's own handles. Source and target may be the same block.
PLN_EXPORT void TrialBlockCopyScenario(HVAVEVI handle, const TrialBlock* source, TrialBlock* target);
// Frees the scenario vectors the block owns (by the flags it was copied under).
PLN_EXPORT void TrialBlockFreeScenario(HVAVEVI handle, TrialBlock* block);
// Frees the vectors the block owns, by the flags it was copied under whatever the handle's flags are now,
// then the block. Only for blocks made here.
PLN_EXPORT void TrialBlockFree(HVAVEVI handle, TrialBlock* block);
// Serves result set r from the trial block: resultSet = r, its scenario vectors those of subclass-7 instance
// r, flagged ones as private copies.
PLN_EXPORT void TrialBlockRerun(HVAVEVI handle, HDIDU store, TrialBlock* block, INT r);
// The vector of solve object 0 to 11; any other object is reported ("Unknown Solve Object") and gives null.
PLN_EXPORT HVector ObjectVector(const TrialBlock* block, INT object);
// The block's field holding the vector of solve object 0 to 11 or 14, or null; no report.
PLN_EXPORT HVector* TrialBlockObjectRow(TrialBlock* block, INT object);
// The copy flag of solve object 0 to 11 or 14; -1 for the others.
PLN_EXPORT INT TrialCopyFlagOfObject(INT object);
// The copy flags a block made here was copied under (all clear for a case block).
PLN_EXPORT const INT* TrialBlockOwned(const TrialBlock* block);

}  // extern "C"
