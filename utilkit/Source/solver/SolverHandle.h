// Inside the goal-seek solver: the solver handle, the policy-year table it may hold, and its calls to module 0
// of the engine chain.
#pragma once

#include "Didu.h"
#include "GoalSeek.h"
#include "Scrub.h"
#include "SolveRecord.h"
#include "SolverTrialBlock.h"
#include "Vavevi.h"
#include "Vector.h"
#include "win32.h"

// The "no period" value of the period marker, and the open end of a run or a date not found yet.
#define SOLVER_NO_PERIOD 0x0FFFFFFF

// The goal values of the policy years of a case. The arrays of a goal exist only when the case has that goal.
struct YearTable {
  WORD years;
  double* goalAValues;
  INT* goalACodes;
  double* goalBValues;
  INT* goalBCodes;
  LONG* anniversaries;  // 0 for a year whose anniversary cannot be formed; BuildYearTable adds entry years
  WORD goalAExtent;     // entries of each goal worth walking
  WORD goalBExtent;
  INT goalAHasCode1;
  INT goalBHasCode1;
};

// Writes a payment duration x onto a schedule between two dates (the duration and rate payment solves).
typedef void (*SolverDurationWriter)(HVAVEVI handle, double x, LONG start, LONG end, HVector schedule);
// Recomputes one fill-in record for the trial about to run and writes it onto the trial block.
typedef void (*SolverFillIn)(HVAVEVI handle, SolveRecord* record);

struct VAVEVI {
  HDIDU store;
  ModChain* chain;
  HSCRUB help;
  HSCINSTANCE caseInstance;
  HSCINSTANCE progressInstance;  // subclass 8: keywords 260 to 267 and 271
  HSCINSTANCE resultInstance;    // keyword-store mode: the instance results are read from
  TrialBlock* caseBlock;
  TrialBlock* trialBlock;
  SolveRecord* solveList;
  SolveRecord* currentSolve;
  double parameters[VAVEVI_PARAM_COUNT];
  WORD pointCapacity;
  INT caseOrdinal;
  HWND progressWindow;
  HVector caseVector;
  BYTE displayDecimals;
  INT goalTrial;
  INT stop;
  INT closingTrials;  // set while the case's closing trial and the further result sets' trials run
  INT firstResultSet;
  LONG periodMarker;
  INT paymentFillIn;
  INT deathBenefitFillIn;
  INT ownsPayment;
  INT ownsDeathBenefit;
  INT slotFlag;
  TARGET* target;
  DWORD tag;
  INT resultMode;  // 0: the engine's result record set; non-zero: keyword-store instances
  YearTable* yearTable;
  INT copyFlags[TRIAL_COPY_FLAG_COUNT];
  INT goalSeekFlag;
  double achieved;
  INT durationMarking;
  double subclass10Amount;
  TargetSetInputFn trialFunction;
  INT freshTrialBlock;
  INT goalPass;
  INT finalKind;
  INT slot1;
  double startOverride;
  double lowerOverride;
  double upperOverride;
  double stepOverride;
  LONG_PTR resultRecordSet;  // the cursor of module 0's result records, 0 for none
  void* fillInState;
  // The pieces of a trial that the solve's later parts install; null ones are skipped.
  SolverDurationWriter durationWriter;
  SolverFillIn evaluateFillIn;
  // The trimmed end of the case's goal trials: the goal vectors do not change while a case is solved, so
  // the walk over them runs once per case and span (cleared when a case starts).
  TrialEndMemo trialEnd;
  // The calculation's goal seeks that used all their trials without settling.
  INT unsettledSolves;
};

namespace pln::solver {

constexpr double kNone = GS_NO_VALUE;

// True for a live handle; otherwise reports "Invalid Handle".
PLN_HIDDEN bool Valid(const VAVEVI* handle);
// True for a live handle, without a report.
PLN_HIDDEN bool Live(const VAVEVI* handle);
// The day number n years after a date (29 February becomes 28 February); 0 when there is none.
PLN_HIDDEN LONG AddYears(LONG date, INT years);
// Whole years between the dates, plus 1 when days remain; 0 when a date is missing.
PLN_HIDDEN INT PolicyYears(LONG from, LONG to);

// ---- Module 0 of the chain. Without the chain or the entry point: help answers 0 (-1e32 for reals), renders
// their "not rendered" answers (2, 0x80000000, -1e32, null), the rest does nothing.
PLN_HIDDEN INT HelpBoolean(const VAVEVI* h, INT keyword);
PLN_HIDDEN INT HelpInteger(const VAVEVI* h, INT keyword);
PLN_HIDDEN double HelpReal(const VAVEVI* h, INT keyword);
// Runs one trial on the block; false when module 0 has no trial entry point.
PLN_HIDDEN bool CalcTrial(const VAVEVI* h, TrialBlock* block);
PLN_HIDDEN void DestroyResults(const VAVEVI* h);
PLN_HIDDEN LONG_PTR OpenRecords(const VAVEVI* h, INT kind);
PLN_HIDDEN void CloseRecords(const VAVEVI* h, LONG_PTR cursor);
PLN_HIDDEN INT RecordCount(const VAVEVI* h);
PLN_HIDDEN double RenderReal(const VAVEVI* h, INT item);
PLN_HIDDEN HVector RenderVector(const VAVEVI* h, INT item);
PLN_HIDDEN LONG RenderDate(const VAVEVI* h, INT item);
PLN_HIDDEN INT RenderBoolean(const VAVEVI* h, INT item);
// Installs the candidate-list bracketing's reach into module 0 and the handle.
PLN_HIDDEN void InstallCandidateHooks();

}  // namespace pln::solver
