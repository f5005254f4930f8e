/*
 * Writes a trial's yearly results from the engine context into the calculation store. Year 1 of a
 * pass creates the instances the result set needs and then binds their vectors, in that order,
 * because binding works through the handles that creation leaves in cx.Results; year 1 therefore
 * has to be posted first. Each year then puts its scalars into fields and its amounts into the
 * bound vectors. A trial without a set instance writes nothing to the store, and
 * ReleaseResultTables drops the bound pointers.
 */
#include "ResultStore.h"

#include <algorithm>
#include <cstring>

#include "Context.h"
#include "Dates.h"

namespace NUL {
namespace {

constexpr INT kResultClass = 5;
constexpr INT kSummaryClass = 258;

// Fields cleared from the lapse year on: the values every result set shows, then those of result set 1.
constexpr int16_t kLapseCleared[] = {102, 194, 209};
constexpr int16_t kLapseClearedFirst[] = {233, 214, 234, 235, 245, 215, 244, 204, 199, 246, 239};

double InForceDeathBenefit(const UlContext& cx, int y) {
  double d = 0.0;
  for (int c : InForce(cx)) d += cx.CoverageDeathBenefit[c][y];
  return d;
}

// A result vector of the policy's years: its values hold over each year (read at any date of the year).
HVector YearVector(HVector v, LONG base, bool dated) {
  if (!v) return nullptr;
  VecSetQuantizationOpt(v, 2);
  VecSetPropagationOpt(v, 2);
  return dated ? VecLLSetBaseDate(v, base) : v;
}

// Slots of ResultBindings::yearScalars.
enum YearScalarSlot { kMaxExemptSlot, kLapseDateSlot, kMarkedCountSlot, kMarkedLateSlot, kEndYearSlot,
                      kFirstLapseSlot, kSetLapseSlot };

// True when the year before in this pass wrote the same value into the slot's field (the write can be skipped);
// keeps the value as this year's.
bool WrittenLastYear(ResultBindings& r, int slot, int y, uint64_t value) {
  // Year 1 never matches, since a kept year of 0 counts as nothing, so each pass writes its first
  // value. After that, a 5 kept in year 3 lets a 5 in year 4 be skipped, but not one in year 5 if
  // year 4 made no call. The value is recorded before the caller writes it, so a false result
  // obliges the caller to write.
  ResultBindings::YearScalar& k = r.yearScalars[slot];
  const bool same = k.year != 0 && k.year == y - 1 && k.value == value;
  k.year = y;
  k.value = value;
  return same;
}
// Doubles are compared by their bits, so 0.0 and -0.0 count as different values.
uint64_t Bits(double x) {
  uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}
uint64_t Bits(INT n) { return static_cast<uint32_t>(n); }

void ForceArrays(UlContext& cx) {
  SERFUTIL_ForceVecToArray(cx.DiduStore, 1, static_cast<WORD>(std::max(cx.LastYear, 1)));
}

}  // namespace

// Entries count from 0 and the end is excluded: from 9 to 20 clears years 10 to 20. A negative
// start is taken as 0, and an empty range does nothing.
void ZeroEntries(HVector v, int from, int to) {
  if (!v) return;
  for (int i = std::max(from, 0); i < to; ++i) VecLLSetValI(v, i, 0.0);
}

void StoreYearResults(UlContext& cx) {
  if (cx.CurrentYear == 1) {
    ++cx.Results.passSerial;  // a new pass: no summary scalar is taken as written
    CreateResultInstances(cx);
    BindResultVectors(cx);
    if (cx.ResultSet == 1) BindSummaryVectors(cx);
  }
  PostYearCoreValues(cx);
  if (cx.ResultSet == 1 && cx.Results.setInstance) PostYearValues(cx);
}

void CreateResultInstances(UlContext& cx) {
  ResultBindings& r = cx.Results;
  const HDIDU store = cx.DiduStore;
  r.setInstance = nullptr;
  if (!store || cx.ResultSet <= 0) return;
  INT k = SERFPEEK_NumSubClasses(store, kResultClass);
  // At most one instance is added per call, so the sets have to be stored in order: with one
  // instance present and ResultSet 3, k reaches only 2, setInstance stays null and the trial
  // writes nothing to the store.
  if (k < cx.ResultSet) {
    ForceArrays(cx);
    SERFIO_NewSCInstance(store, kResultClass);
    ++k;
  }
  if (cx.ResultSet <= k) r.setInstance = SERFIO_OrdinaltoSCInstance(store, kResultClass, cx.ResultSet);
  if (k == 1) r.firstSetInstance = r.setInstance;
  if (cx.ResultSet == 1) {
    if (SERFPEEK_NumSubClasses(store, kSummaryClass) < 1) {
      ForceArrays(cx);
      SERFIO_NewSCInstance(store, kSummaryClass);
      // Makes BindSummaryVectors fetch the new instance's vectors instead of reusing the kept
      // ones.
      r.summaryBoundFor = nullptr;
    }
    r.summaryInstance = SERFIO_OrdinaltoSCInstance(store, kSummaryClass, 1);
  } else if (!r.summaryInstance && SERFPEEK_NumSubClasses(store, kSummaryClass) >= 1) {
    r.summaryInstance = SERFIO_OrdinaltoSCInstance(store, kSummaryClass, 1);
  }
}

void BindResultVectors(UlContext& cx) {
  ResultBindings& r = cx.Results;
  // Cleared before the test below, so that a trial without an instance holds no pointers of the
  // trial before.
  std::fill(std::begin(r.record), std::end(r.record), nullptr);
  for (int16_t f : SetSummaryFields()) r.summary[f] = nullptr;
  r.lapseStored = false;
  r.setBound = r.setInstance != nullptr;
  if (!r.setBound) return;
  for (int16_t f : SetRecordFields()) r.record[f] = YearVector(SERFIO_GetVector(r.setInstance, f), cx.PolicyDate, true);
  if (r.summaryInstance)
    for (int16_t f : SetSummaryFields())
      r.summary[f] = YearVector(SERFIO_GetVector(r.summaryInstance, f), cx.PolicyDate, true);
}

void BindSummaryVectors(UlContext& cx) {
  ResultBindings& r = cx.Results;
  r.summaryBound = r.summaryInstance != nullptr;
  if (!r.summaryBound) return;
  // A repeated trial of set 1 in the same calculation restores the pointers from summaryKept,
  // which ReleaseResultTables leaves alone, and skips fetching and dating them again. A change of
  // instance, calculation or policy date forces a new binding. Fields 600 and 601 are in none of
  // the runs; BindResultVectors looks after them.
  if (r.summaryBoundFor == r.summaryInstance && r.summaryBoundCalculation == cx.CalculationSerial &&
      r.summaryBoundDate == cx.PolicyDate) {
    for (const FieldRun& run : SummaryFields())
      std::copy(r.summaryKept + run.lo, r.summaryKept + run.hi + 1, r.summary + run.lo);
    return;
  }
  r.summaryBoundFor = r.summaryInstance;
  r.summaryBoundCalculation = cx.CalculationSerial;
  r.summaryBoundDate = cx.PolicyDate;
  for (const FieldRun& run : SummaryFields())
    for (int f = run.lo; f <= run.hi; ++f) {
      r.summary[f] = r.summaryKept[f] = YearVector(SERFIO_GetVector(r.summaryInstance, f), cx.PolicyDate, run.dated);
    }
}

void ReleaseResultTables(UlContext& cx) {
  ResultBindings& r = cx.Results;
  ++r.passSerial;
  std::fill(std::begin(r.record), std::end(r.record), nullptr);
  for (int16_t f : SetSummaryFields()) r.summary[f] = nullptr;
  r.setBound = false;
  if (cx.ResultSet == 1) {
    std::fill(std::begin(r.summary), std::end(r.summary), nullptr);
    r.summaryBound = false;
  }
}

void PostYearCoreValues(UlContext& cx) {
  const int y = cx.CurrentYear;
  ResultBindings& r = cx.Results;

  // From the lapse year on nothing shows a loan.
  if (y >= cx.LapseYear) {
    cx.AfterTaxSurrenderValue[y] = 0.0;
    cx.LoanBalance[y] = 0.0;
    cx.LoanACBAdjustment[y] = 0.0;
    cx.LoanAccount[y] = 0.0;
    cx.AfterTaxDeathBenefit[y] = 0.0;
  }
  const HSCINSTANCE set = r.setInstance;
  if (!set) return;  // an intermediate trial writes nothing
  const HSCINSTANCE summary = r.summaryInstance;
  const bool anv = cx.AllowNegativeValues != 0;
  const bool first = cx.ResultSet == 1;
  const auto& rec = r.record;

  if (first) {
    if (y == 1) {
      if (!anv) {
        SERFIO_PutRealNum(set, 139, cx.FundValue[1]);
        SERFIO_PutRealNum(set, 140, cx.CoverageFaceAddition[1][1]);
        SERFIO_PutRealNum(set, 142, cx.SurrenderValue[1]);
      }
      SERFIO_PutJulian(set, 105, cx.PolicyDate);
      SERFIO_PutJulian(set, 106, AdjustJulianByModPeriods(cx.PolicyDate, cx.LastYear, 1));
      SERFIO_PutRealNum(set, 168, cx.CoverageFaceAddition[1][1]);
      SERFIO_PutRealNum(set, 177, cx.MinimumPremium);
      // The first year's maximum exempt premium (field 202 holds the latest year's).
      SERFIO_PutRealNum(set, 179, cx.MaximumExemptPremium[1]);
      SERFIO_PutRealNum(set, 141, cx.RequestedFace[1][1]);
      SERFIO_PutRealNum(set, 273, cx.PremiumsTowardLimit[1]);
    }
    if (y == cx.LastYear) {
      SERFIO_PutBoolType(set, 138, cx.BonusForfeited ? 1 : 0);
      SERFIO_PutBoolType(set, 248, 0);
      SERFIO_PutJulian(set, 201, VEC_NO_DATE);
      SERFIO_PutBoolType(set, 207, 0);
    }
    if (!WrittenLastYear(r, kMaxExemptSlot, y, Bits(cx.MaximumExemptPremium[y])))
      SERFIO_PutRealNum(set, 202, cx.MaximumExemptPremium[y]);
  }

  // Lapse date. Every trial starts unlapsed, so a lapse of an earlier trial does not mark this one.
  if (y == 1) SERFIO_PutBoolType(set, 154, 0);
  // Only the first lapsed year is stored. With LastYear 50, a lapse in year 12 moves the policy
  // date by 12 periods, while an unlapsed trial moves it by 51, one more than the date in field
  // 106.
  if (cx.Lapsed && !r.lapseStored) {
    SERFIO_PutBoolType(set, 154, 1);
    SERFIO_PutJulian(set, 155, AdjustJulianByModPeriods(cx.PolicyDate, y, 1));
    // Field 155 now holds a date the slot does not describe; year 0 makes the next unlapsed write
    // go through.
    r.yearScalars[kLapseDateSlot].year = 0;
    r.lapseStored = true;
  } else if (!cx.Lapsed) {
    // Keyed by the year given, since the date made from it depends only on it within a calculation.
    if (!WrittenLastYear(r, kLapseDateSlot, y, Bits(cx.LastYear + 1)))
      SERFIO_PutJulian(set, 155, AdjustJulianByModPeriods(cx.PolicyDate, cx.LastYear + 1, 1));
  }

  if (!anv) {
    if (cx.ResultSet == 2 || cx.ResultSet == 3) {
      const double net = std::max(0.0, InForceDeathBenefit(cx, y) - cx.LoanBalance[y]);
      PutYear(r.summary[cx.ResultSet == 2 ? 600 : 601], y, cx.AccountValue[y] > 0.0 ? net : 0.0);
    }
    // TaxRate is a percentage: a rate of 40 on 500 + 300 + 200 posts 400.
    PutYear(rec[233], y,
            cx.TaxRate[y] * 0.01 * (cx.ProgramTaxDeduction[y] + cx.ProgramWithdrawal[y] + cx.LoanACBAdjustment[y]));
  }

  if (anv || first) {
    // Years 2 to LastYear start at 0; each year posted later overwrites its own entry.
    if (cx.LoanProgram && y == 1) ZeroEntries(rec[235], 1, cx.LastYear);
    const double program = cx.ProgramTaxDeduction[y] + cx.ProgramWithdrawal[y];
    PutYear(rec[214], y, cx.AccountValue[y] > 0.0 ? cx.ExemptExcessTotal[y] : 0.0);
    PutYear(rec[234], y, cx.PremiumsPaid[y]);
    PutYear(rec[235], y,
            y <= cx.ProgramLapseYear ? cx.WithdrawalACBPortion[y] + (cx.LoanProgram ? 0.0 : cx.WithdrawalGain[y]) : 0.0);
    PutYear(rec[245], y, cx.PremiumsPaid[y] - cx.LumpSumDeposit[y]);
    PutYear(rec[215], y, cx.WithdrawalACBPortion[y]);
    PutYear(rec[244], y, cx.LoanProgram && y > cx.ProgramLapseYear ? 0.0 : cx.LumpSumDeposit[y]);
    PutYear(rec[204], y, program);
    PutYear(rec[199], y, program);
    PutYear(rec[246], y, 0.0);
    PutYear(rec[239], y, cx.CoverageFace[1][y] + cx.CoverageFaceAddition[1][y]);
  }

  if (anv || y < cx.LapseYear) {
    double cash = cx.SurrenderValue[y] + cx.SideFundValue[y];
    double death = InForceDeathBenefit(cx, y) - cx.LoanBalance[y] + cx.RiderDeathBenefit[y] + cx.SideFundValue[y] +
                   cx.CriticalIllnessAmount[y];
    // The floor applies to the totals, so a negative part still reduces the others: 100 and -30
    // give 70, 100 and -130 give 0.
    if (!anv) {
      cash = std::max(cash, 0.0);
      death = std::max(death, 0.0);
    }
    PutYear(rec[102], y, cx.FundValue[y] + cx.LoanAccount[y]);
    PutYear(rec[194], y, cash);
    PutYear(rec[209], y, death);
  } else {
    // Clears from this year's entry to the end: a lapse in year 12 with LastYear 50 zeroes entries
    // 11 to 49. This has to follow the posts above, which for set 1 have already put this year's
    // values into several of these vectors.
    for (int16_t f : kLapseCleared) ZeroEntries(rec[f], y - 1, cx.LastYear);
    if (first)
      for (int16_t f : kLapseClearedFirst) ZeroEntries(rec[f], y - 1, cx.LastYear);
  }

  // The solver reads none of these: a search trial leaves them to the closing one.
  if (!summary || cx.Trial.SearchTrial) return;
  if (!anv) {
    if (!WrittenLastYear(r, kMarkedCountSlot, y, Bits(cx.MarkedYearCount)))
      SERFIO_PutInteger(summary, 359, cx.MarkedYearCount);
    if (!WrittenLastYear(r, kMarkedLateSlot, y, Bits(cx.LastMarkedLateYear)))
      SERFIO_PutInteger(summary, 360, cx.LastMarkedLateYear);
    if (!WrittenLastYear(r, kEndYearSlot, y, Bits(cx.ProjectionEndYear)))
      SERFIO_PutInteger(summary, 399, cx.ProjectionEndYear);
    if (!WrittenLastYear(r, kFirstLapseSlot, y, Bits(cx.FirstLapseYear)))
      SERFIO_PutInteger(summary, 406, cx.FirstLapseYear);
  }
  if (cx.ResultSet >= 1 && cx.ResultSet <= 3) {
    // Goes to field 781, 782 or 783 by result set: the current year while Lapsed holds, otherwise
    // 0.
    const INT lapsed = cx.Lapsed ? y : 0;
    if (!WrittenLastYear(r, kSetLapseSlot, y, Bits(lapsed))) SERFIO_PutInteger(summary, 780 + cx.ResultSet, lapsed);
  }
  // Later years overwrite earlier ones, so the field ends with the last year that had such a
  // withdrawal; a year without one leaves it alone.
  if (cx.ExemptWithdrawals[y] != 0.0) SERFIO_PutInteger(summary, first ? 784 : 785, y);
}

void StoreIRRResults(UlContext& cx, int count) {
  const ResultBindings& r = cx.Results;
  // A negative count stores nothing, and a count above kYears is cut to it. Fields 777 and 831 are
  // bound by BindSummaryVectors and nulled by ReleaseResultTables for set 1, so the values have to
  // be stored between the two.
  count = std::clamp(count, 0, kYears);
  for (int i = 0; i < count; ++i) {
    VecLLSetValI(r.summary[777], i, cx.IrrVector[0][i]);
    VecLLSetValI(r.summary[831], i, cx.IrrVector[1][i]);
  }
}

}  // namespace NUL
