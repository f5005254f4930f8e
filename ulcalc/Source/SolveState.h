// The engine-context values of the trial drivers, the premium and exempt-test stages, the investment-loan
// programme and the result store.
#pragma once

#include <cstdint>

#include "Didu.h"
#include "PmVec.h"
#include "Projection.h"
#include "ResultFields.h"
#include "TrialSchedules.h"
#include "Vector.h"

namespace NUL {

// The premium set-up, the premium codes, the exempt test, the maximum exempt premium and the investment-loan
// programme.
struct PremiumStageState {
  // ---- Inputs no decoder fills yet (zero: the form is off; the two factors are 1 after the input is read)
  int AccumulationConcept;  // the accumulation form of the exempt test and of the maximum exempt premium
  double PremiumFactorTarget, PremiumFactorBlend;  // the target factors of premium codes -2 and -13
  // ---- Premium set-up and codes
  double MinimumPremium;
  YearArray MinimumPremiumOfYear;
  double ModalCharges;
  double TargetTotal;
  double FirstYearPremium;  // the year-1 premium the set-up worked out
  int FirstYearCode;        // the year-1 planned premium as a code (0 = an amount)
  int PremiumReduced;       // the year-1 premium was cut to the maximum
  int PremiumOffsetOn;
  // ---- Exempt test
  YearArray AccumulatingLimit;
  YearArray ExemptTestValue;
  YearArray ExemptWithdrawals;
  YearArray ExemptExcessTotal;
  YearArray RerateFlag;
  double ExemptExcess;
  double ExemptTaxable;
  double ExemptGross;
  unsigned char FaceAdjustOn;
  int FaceReducedByAdjust;   // AdjustFaceForPremium reduced a face outside the exempt test
  int FaceRaisedAndRerated;  // the exempt test raised a face and re-rated the earlier layers
  // ---- Maximum exempt premium
  double FirstYearMaximumPremium;
  int SolveTargetReached;
  int OverLimitRun;
  int BonusStepPending[4];  // bonus tiers whose step-up the projected rate has not added yet
  // ---- Investment-loan programme
  YearArray ProgramPayment;
  YearArray ProgramModalPayment;
  YearArray ProgramRepayment;
  YearArray ProgramLoanBalance;
  YearArray ProgramOutlay;
  YearArray ProgramSchedule;
  YearArray ProgramHalfSchedule;
  YearArray ProgramHalfScheduleCopy;
  YearArray SolvedPayment;
  YearArray ProgramInterest;
  double ProgramInterestDue;
  double ProgramGain;  // the exempt test's taxable amounts under the programme, until the next year's start
  double PaymentTried, NextPayment, FirstPaymentGuess;
  double GapNow, GapPrevious, LowPayment, HighPayment, LowGap, HighGap;
  int PaymentAtMaximum;
  int SolveYear, SolveDone, SolveConverged, SolveRestart;
  int SolveTries;            // tries of the current solve year
  double BestPayment, BestGap;  // the closest try of the current solve year
};

struct UlContext;

// The trial state of the drivers (context values).
struct TrialState {
  void (*SetUpFundAccounts)(UlContext&) = nullptr;  // the fund set-up of the trials, when not the input's
  Bisection Search;
  double BisectionLowSaved = 0.0;
  int Code10 = 0;
  int LumpSumsPresent = 0;
  int TrialsUnsettled = 0;
  // The trial is one of a solve's searches (the block's solving flag): the solve's closing trial, which is not,
  // writes what the store keeps of the rate of return.
  int Solving = 0;
  // The trial is one of the calculation's solver searches (VAVEVI_SearchTrial): a later trial of result set 1
  // supersedes it, so it writes only what the solver reads (its result set), not the summary or the rate of
  // return's contributions.
  int SearchTrial = 0;
  // The days the policy years start on from YearStartsFrom (years 1 ... 121): entries 0 ... YearStartsCount - 1.
  LONG YearStarts[122] = {};
  LONG YearStartsFrom = 0;
  int YearStartsCount = 0;
  // The trial set-up's schedules as last read (premium, lump sum, withdrawal, tax rate, face): a trial whose
  // schedule is exactly the last one's takes its years from here.
  ScheduleMemo Schedules[5];
  LONG PolicyEndDate = 0;  // the policy date advanced by the last trial's years  // solves of this calculation that ended on their bound, not on their test
};

// The instances and vector handles one trial writes through (context values; year 1 binds them, the end of a
// pass releases the tables). A handle table is indexed by field number.
struct ResultBindings {
  HSCINSTANCE setInstance = nullptr;       // subclass 5, ordinal = result set; null for result set 0
  HSCINSTANCE firstSetInstance = nullptr;  // subclass 5, ordinal 1
  HSCINSTANCE summaryInstance = nullptr;   // subclass 258, ordinal 1
  bool setBound = false;
  bool summaryBound = false;
  bool lapseStored = false;  // field 154 set in this pass
  HVector record[kRecordFieldLimit] = {};
  HVector summary[kSummaryFieldLimit] = {};
  // The summary table stays bound from one trial to the next of a calculation: the instance, the calculation
  // and the policy date it was bound for (a new calculation or a new summary instance binds it again).
  HSCINSTANCE summaryBoundFor = nullptr;
  unsigned summaryBoundCalculation = 0;
  LONG summaryBoundDate = 0;
  HVector summaryKept[kSummaryFieldLimit] = {};  // the handles bound then (the end of a pass drops summary)
  // Scalars a pass writes again every year, as written in the year before (year 0: none): a year that would
  // write the same value into the same field skips the write.
  struct YearScalar {
    int year = 0;
    uint64_t value = 0;
  };
  YearScalar yearScalars[8] = {};
  // The summary scalars of the ziruruvited result set as last written (pass, year, kind and value bits): a write
  // of what the year before of the same pass wrote is skipped. Every pass has its own serial.
  struct SummaryScalar {
    unsigned pass = 0;
    int16_t year = 0;
    int16_t kind = 0;
    uint64_t bits = 0;
  };
  SummaryScalar summaryScalars[kSummaryFieldLimit] = {};
  unsigned passSerial = 1;
  // Whether a coverage's requested face changes after year 1, as worked out in the pass (and for the last year
  // and coverage count) given.
  struct FaceChange {
    unsigned pass = 0;
    int lastYear = 0;
    int coverages = 0;
    bool changed = false;
  } faceChange;
};

// What the context holds for these parts.
struct SolveState : PremiumStageState {
  TrialState Trial;
  ResultBindings Results;
  unsigned CalculationSerial;  // counts the calculations begun on this engine
  PmVec* ReportVectors;  // rendered without a cursor (ReportVectors.h)
};

}  // namespace NUL
