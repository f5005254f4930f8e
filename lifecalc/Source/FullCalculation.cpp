// The full calculation (ordinal 22): the proposal, the product parameters, the coverages and rates, the premium
// solve the input asks for, and the goal-seek solver's runs over the engine's trial projection.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Dates.h"
#include "Engine.h"
#include "LfInputKeywords.h"
#include "PmVec.h"
#include "ProjectionWork.h"
#include "RateReader.h"
#include "Vavevi.h"

namespace NLC {

namespace {

// Runs one solver pass over the schedules as they stand in the store, so callers must write their
// years before calling. Results come back through the engine state and the result instances.
void RunSolver(EngineState& s, HDIDU store) {
  HVAVEVI solver = VAVEVI_Initialize(s.chain, store, s.scrub);
  if (!solver) return;
  VAVEVI_Calculate(solver);
  VAVEVI_Terminate(solver);
}

// Gives null when the store has no case instance; SetYear accepts that, but direct reads of the
// vector must test for it.
HVector CaseVector(HDIDU store, int kw) {
  HSCINSTANCE c = Instance(store, kw::kCaseSC, 1);
  return c ? SERFIO_GetVector(c, kw) : nullptr;
}

// Positions count from 1, while the vector's offsets count from 0. The code is stored beside the
// value and tells what the entry means, for example a year to be solved instead of a given amount.
void SetYear(EngineState& s, HVector v, int position, double value, int code) {
  if (v) VecSetValP(v, s.startDate, 1, position - 1, value, code);
}

// A control text that begins with DIDU= names a file whose contents are read into the store. This
// has to happen before MainCalculation takes its inputs from there.
void ReadControlText(EngineState& s, HDIDU store) {
  char text[248] = "";
  if (SERFPEEK_NumSubClasses(store, kw::kCaseSC) > 0) {
    DIDU_ModifyingExistingSubClass(store, kw::kCaseSC, 1);
    const char* field = SERFPEEK_String(store, kw::kControlText);
    // The text is copied while the case subclass is active. One longer than 247 characters would
    // not fit with its terminator and is ignored.
    if (field && std::strlen(field) <= 247) std::strcpy(text, field);
    DIDU_DeActivateSubClass(store, kw::kCaseSC);
  }
  if (std::strncmp(text, "DIDU=", 5) != 0 || !text[5]) return;
  char path[kPathChars];
  if (DataFilePath(s, text + 5, "", path, sizeof path)) DIDU_ReadDIDUFile(store, path);
}

void Dump(EngineState& s, HDIDU store, const char* suffix) {
  char path[kPathChars];
  if (s.dumpBase[0] && DataFilePath(s, s.dumpBase, suffix, path, sizeof path)) DIDU_CreateDIDUFile(store, path, 3);
}

// Here m is the number of the monthly modal factor, i that of the further integer and a that of
// the pay-up age. Ages and premium years must be set before this runs, and unlisted codes return
// with the fee and further reals at zero and the rest untouched.
void ProductParameters(EngineState& s) {
  const int code = s.productCode;
  int m = 0, i = 0, a = 0;
  s.policyFee = 0;
  std::fill(std::begin(s.productReals), std::end(s.productReals), 0.0);
  switch (code) {
    case 5: m = 1008; s.productReals[0] = s.productReals[1] = HelpReal(s, 1003); s.productReals[2] = HelpReal(s, 1004);
            s.payUpAge = HelpInt(s, 1001) + 1, s.premiumYears = s.payUpAge - s.issueAge; break;
    // This code takes a number of years and derives the age, where codes 5 and 7 take the age and
    // derive the years. A table value of 20 gives 21 premium years and, at issue age 40, a pay-up
    // age of 61.
    case 6: m = 1016; for (int k = 0; k < 3; ++k) s.productReals[k] = HelpReal(s, 1010 + k);
            s.premiumYears = HelpInt(s, 1009) + 1, s.payUpAge = s.issueAge + s.premiumYears; break;
    case 7: m = 1024; for (int k = 0; k < 3; ++k) s.productReals[k] = HelpReal(s, 1018 + k);
            s.payUpAge = HelpInt(s, 1017) + 1, s.premiumYears = s.payUpAge - s.issueAge; break;
    case 8: case 9: case 10:
      m = 1049, s.policyFee = HelpReal(s, 1045);
      i = code == 8 ? 1040 : code == 9 ? 1042 : 1044, a = code == 8 ? 1039 : code == 9 ? 1041 : 1043;
      // Codes 8 to 17 in this switch count premium years from actualAge, while the others count
      // from issueAge.
      s.payUpAge = HelpInt(s, a) + 1, s.premiumYears = s.payUpAge - s.actualAge; break;
    case 11: case 12: case 14: case 15: case 17:
      m = 1120, s.policyFee = HelpReal(s, 1116);
      i = code == 12 ? 1129 : code == 14 ? 1143 : code == 17 ? 1167 : 1122;
      a = code == 12 ? 1128 : code == 14 ? 1142 : code == 17 ? 1166 : 1121;
      s.payUpAge = HelpInt(s, a) + 1, s.premiumYears = s.payUpAge - s.actualAge; break;
    case 18: case 19: case 20:
      m = 1049, s.policyFee = HelpReal(s, 1045), i = 1042;
      // At issue age 45 the three codes give 56, 31 and 21 premium years.
      s.payUpAge = code == 18 ? 101 : code == 19 ? 76 : 66, s.premiumYears = s.payUpAge - s.issueAge; break;
    case 23: case 24: case 25:
      m = 1049, s.policyFee = HelpReal(s, 1045), i = 1042;
      s.premiumYears = code == 23 ? 21 : code == 24 ? 26 : 31, s.payUpAge = s.issueAge + s.premiumYears; break;
    case 21: case 22:
      m = 1049, s.policyFee = HelpReal(s, 1045), i = 1042, s.premiumYears = 0, s.payUpAge = s.issueAge; break;
    default: return;
  }
  // Codes 5 to 7 keep their two fees among the further reals (code 5 one fee for both): the full calculation
  // charges the large-face fee, each trial chooses by the face band.
  if (code >= 5 && code <= 7) s.policyFee = s.productReals[0];
  s.furtherInt = i ? HelpInt(s, i) & 0xFF : 0;
  // The limit keeps the years within the yearly arrays and applies before the copy is taken. The
  // pay-up age is not adjusted to match.
  s.premiumYears = std::clamp(s.premiumYears, 0, kYears - 1);
  s.payUpAgeCopy = s.payUpAge;
  s.premiumYearsCopy = s.premiumYears;
  if (s.specialTerms) s.policyFee *= s.feeFactor;
  HSCINSTANCE policy = Instance(s.didu, kw::kPolicySC, 1);
  s.feeWaived = policy && SERFIO_GetBoolType(policy, kw::kWaiveFee);
  // The waiver comes after the special terms factor, so it wins over any fee computed above.
  if (s.feeWaived) s.policyFee = 0;
  s.furtherPercent = HelpReal(s, 1108) * 0.01;
  // Modal factors: monthly, quarterly, semi-annual, annual at m, m - 1, m - 2, m - 3.
  switch (s.paymentModeCode) {
    case 3: s.modalFactor = HelpReal(s, m); break;
    case 4: s.modalFactor = HelpReal(s, m - 1); break;
    case 2: s.modalFactor = HelpReal(s, m - 2); break;
    default: s.modalFactor = HelpReal(s, m - 3); break;
  }
}

// Turns the marks in the input schedules into a solve type, a count of paying years and a
// withdrawal period. It needs yearCount, and without a solve request it returns before reading the
// schedules.
void SolveSetUp(EngineState& s, HDIDU store) {
  TrialWork& t = *s.trialBlock;
  t.runFlag = t.secondFlag = 0;
  t.closingValue = 0;
  t.withdrawalsPresent = 0;
  s.leadingPremiumYears = 0;
  HSCINSTANCE deposit = Instance(store, kw::kDepositSC, 1);
  s.solveRequested = deposit ? SERFIO_GetBoolType(deposit, kw::kSolveRequested) != 0 : 0;
  // Only a solve reads the premium option: without one it is the new engine's, not an earlier calculation's.
  s.premiumOption = 0;
  if (!s.solveRequested) return;
  HSCINSTANCE c = Instance(store, kw::kCaseSC, 1);
  const int n = s.yearCount;
  t.targetKind = SERFIO_GetInteger(deposit, kw::kTargetKind);
  s.premiumOption = SERFIO_GetInteger(c, kw::kPremiumOption);
  HVector premiums = CaseVector(store, kw::kPremiumSchedule);
  double value = 0;
  INT code = 0;
  // The code of the first premium year decides the kind of solve for the whole schedule.
  if (premiums) VecGetValCodeP(premiums, s.startDate, 1, 0, &value, &code);
  t.firstPremium = value;
  if (t.targetKind == 1) {
    t.solveType = (code == 5 || code == 6) ? 3 : 1;
  } else {
    switch (code) {
      case 0: t.solveType = s.premiumOption == 1 ? 1 : 4; break;
      case 4: t.solveType = 5; break;
      case 5: t.solveType = 3; break;
      case 6: t.solveType = 2; break;
      default: t.solveType = 1; break;
    }
  }
  const int last = std::min(n - 1, kYears - 1);
  for (int y = 1; y <= last; ++y) {
    double v = 0;
    INT k = 0;
    if (premiums) VecGetValCodeP(premiums, s.startDate, 1, y - 1, &v, &k);
    // Counts the unbroken run of paying years from year 1: premiums of 500, 500, 500, 0, 500 give
    // 3. For solve type 3 the codes 5 and 6 count as paying, whatever the value.
    if (t.solveType == 3 ? (k == 5 || k == 6) : v > 0) s.leadingPremiumYears = y;
    else break;
  }
  if (s.premiumOption != 1) {
    HVector second = CaseVector(store, kw::kSecondSchedule);
    for (int y = 1; second && y <= last; ++y) {
      double v = 0;
      INT k = 0;
      VecGetValCodeP(second, s.startDate, 1, y - 1, &v, &k);
      // Years marked 10 with practically no amount are raised to 1.0, so that the entry is not
      // zero.
      if (k == 10 && v <= 0.001) SetYear(s, second, y, 1.0, 10);
    }
  }
  t.runFirst = n - 1;
  t.runLast = n;
  if (HVector marks = CaseVector(store, kw::kRunMarks)) {
    int lastMarked = 0;
    // Scans backwards for the last year marked 9 and then for the nearest unmarked year before it.
    // With marks in years 11 to 20, year 20 sets the end and the zero code in year 10 sets the
    // start to 11.
    for (int y = last; y >= 1; --y) {
      double v = 0;
      INT k = 0;
      VecGetValCodeP(marks, s.startDate, 1, y - 1, &v, &k);
      if (!lastMarked && k == 9) lastMarked = y;
      else if (lastMarked && k == 0) {
        t.runFirst = y + 1;
        break;
      }
    }
    if (lastMarked) t.runLast = lastMarked;
    // The marked run is the withdrawal period of the deposit account.
    t.withdrawalsPresent = lastMarked != 0;
  }
  t.runFlag = t.runFirst <= t.runLast;
  t.depositKind = t.targetKind == 1 ? 1 : 3;
  // Without a marked period both limits are the last projection year.
  t.firstWithdrawalYear = t.withdrawalsPresent ? t.runFirst : n;
  t.lastWithdrawalYear = t.withdrawalsPresent ? t.runLast : n;
  t.solvePercent = GetReal(deposit, kw::kSolvePercent) / 100;
  HVector percents = SERFIO_GetVector(deposit, kw::kYearPercents);
  for (int y = 1; y <= last; ++y) t.yearPercents[y] = percents ? VecGetValP(percents, s.startDate, 1, y - 1) / 100 : 0;
}

}  // namespace

// Prepares everything the solver passes need, and the steps depend on one another: the basis code
// picks the product integers, yearCount bounds the solve set-up, and the product parameters come
// before the coverages and rates.
void MainCalculation(EngineState& s, HDIDU store) {
  CalculationCleanUp(s);
  s.riderPairCount = s.ciPairCount = 0;
  s.riderPair[0] = s.riderPair[1] = s.riderPrincipal = PairLife{};
  s.ciPair[0] = s.ciPair[1] = s.ciPrincipal = PairLife{};
  s.otherAdbCount = s.otherGibCount = s.adbRejected = s.gibRejected = 0;
  s.childRiderCount = s.cprFlag = s.ceprFlag = s.childCICount = s.multiChildCICount = 0;
  s.kind4Taken = s.kind5Taken = s.hasWaiver = 0;
  s.payYears = 0;
  // The tax layer outlives one calculation, so the earlier coverages are removed before new ones
  // are added.
  ZT_LAWC_DeleteAllCoverages(s.lawc);

  HSCINSTANCE policy = Instance(store, kw::kPolicySC, 1);
  s.writeInputDump = s.writeResultDump = 0;
  s.dumpBase[0] = '\0';
  if (policy) {
    s.writeInputDump = SERFIO_GetBoolType(policy, kw::kWriteInputDump) != 0;
    s.writeResultDump = SERFIO_GetBoolType(policy, kw::kWriteResultDump) != 0;
    const char* base = SERFIO_GetString(policy, kw::kDumpBaseName);
    if (base && std::strlen(base) <= 239) std::strcpy(s.dumpBase, base);
    // The string belongs to the caller and is released after the copy; a name over 239 characters
    // leaves the dump name empty.
    if (base) SERFIO_FreeString(policy, const_cast<char*>(base));
    // The input dump is written before the solve instances below are added to the store.
    if (s.writeInputDump) Dump(s, store, ".SRF");
  }

  // Solve targets: one further solve instance per target flag.
  HSCINSTANCE first = Instance(store, kw::kSolveSC, 1);
  HVector first121 = first ? SERFIO_GetVector(first, kw::kSolveCopy) : nullptr;
  // Instance 1 is the main solve, so the further targets start at 2 and take consecutive numbers:
  // if only the second and fourth flags are set, they use 2 and 3.
  int next = 2;
  const int pairs[3][2] = {{kw::kTarget2Flag, kw::kTarget2}, {kw::kTarget3Flag, kw::kTarget3}, {kw::kTarget4Flag, kw::kTarget4}};
  for (const auto& p : pairs) {
    if (!policy || !SERFIO_GetBoolType(policy, p[0])) continue;
    HSCINSTANCE inst = Instance(store, kw::kSolveSC, next);
    if (!inst) inst = SERFIO_NewSCInstance(store, kw::kSolveSC);
    ++next;
    if (!inst) continue;
    HVector target = SERFIO_GetVector(inst, kw::kSolveTarget);
    HVector given = nullptr;
    // A target vector supplied by the policy is laid over the instance's own. Without one, the
    // first year is marked with code 6 and no value, leaving the amount open.
    if (!SERFUTIL_NilVector(policy, p[1], &given) && given) VecOverlay(target, given);
    else if (target) VecSetValP(target, SERFIO_GetJulian(Instance(store, kw::kCaseSC, 1), kw::kStartDate), 1, 0, kNoValue, 6);
    if (first121) VecOverlay(SERFIO_GetVector(inst, kw::kSolveCopy), first121);
  }

  HSCINSTANCE c = Instance(store, kw::kCaseSC, 1);
  const int source = c ? SERFIO_GetInteger(c, kw::kBasisSource) : 0;
  // The policy's own basis code counts only for source 2 or a stand-alone run; in other cases it
  // is 10.
  s.basisCode = (source == 2 || s.standalone) && policy ? SERFIO_GetInteger(policy, kw::kBasisCode) : 10;
  s.returnFlags = policy ? SERFIO_GetInteger(policy, kw::kReturnFlags) : 0;
  s.ciOption = policy ? SERFIO_GetInteger(policy, kw::kCIOption) : 0;
  s.premiumFactor = GetReal(policy, kw::kPremiumFactor) / 100;
  s.feeFactor = GetReal(policy, kw::kFeeFactor) / 100;
  s.commissionRate = GetReal(policy, kw::kCommissionRate) / 100;
  s.commissionOverride = policy ? SERFIO_GetBoolType(policy, kw::kCommissionOverride) != 0 : 0;
  HVector v197 = c ? SERFIO_GetVector(c, kw::kYearTwoValue) : nullptr;
  // Offset 1 is the second year, as offsets start at 0.
  s.yearTwoValue = v197 ? VecGetValP(v197, SERFIO_GetJulian(c, kw::kStartDate), 1, 1) : 0;
  s.productInt1078 = HelpInt(s, 1078);
  s.productIntBasis = HelpInt(s, s.basisCode == 10 ? 1077 : 1076);

  SetUpInsureds(s, store);
  // The configured dump of a stand-alone run (VOSK.INI is the installation's own: its path is taken as given).
  if (s.standalone && s.diduDump && s.dumpPath[0]) DIDU_CreateDIDUFile(store, s.dumpPath, 3);
  const bool caseActive = SERFPEEK_NumSubClasses(store, kw::kCaseSC) > 0;
  // The case subclass stays active until the coverage loop has ended and is released only if it
  // was activated here.
  if (caseActive) DIDU_ModifyingExistingSubClass(store, kw::kCaseSC, 1);
  // Both end ages count, so issue age 40 and maturity age 100 give 61 years. The upper limit keeps
  // yearCount usable as an index in arrays of kYears entries.
  s.yearCount = std::clamp(s.maturityAge - s.issueAge + 1, 1, kYears - 1);
  const int mode = c ? SERFIO_GetInteger(c, kw::kPaymentMode) : 1;
  switch (mode) {
    // The input modes come in pairs. The internal codes are not in order of frequency: 3 is
    // monthly and 4 is quarterly, and ProductParameters picks the modal factor by them.
    case 3: case 4: s.paymentModeCode = 2, s.paymentsPerYear = 2; break;
    case 5: case 6: s.paymentModeCode = 4, s.paymentsPerYear = 4; break;
    case 7: case 8: s.paymentModeCode = 3, s.paymentsPerYear = 12; break;
    default: s.paymentModeCode = 1, s.paymentsPerYear = 1; break;
  }
  AddBaseCoverage(s, store);

  // Premium loads.
  const int code = s.productCode;
  const bool otherLoad = s.basisCode == 5 && !(code == 8 || code == 9 || CriticalIllness(code) || WholeLife(code));
  double a = HelpReal(s, 1054), b = HelpReal(s, otherLoad ? 1056 : 1055);
  if (s.basisCode == 13) a = b = 0;
  s.loadComplement = 1 - b;
  // Rounds to four decimals, with a tiny addition against binary fractions that fall just short.
  // Loads of 0.05 and 0.10 give 0.95 / 0.90 = 1.0556. A second load of 1 would divide by zero, so
  // the factor is then 1.
  s.loadFactor = s.loadComplement != 0 ? std::floor(((1 - a) / (1 - b) + 0.00005 + 0.00000001) * 10000) / 10000 : 1;

  ProductParameters(s);
  TrialWork& t = *s.trialBlock;
  std::fill(std::begin(t.cleared1), std::end(t.cleared1), 0.0);
  std::fill(std::begin(t.cleared2), std::end(t.cleared2), 0.0);
  std::fill(std::begin(t.cleared3), std::end(t.cleared3), 0.0);
  std::fill(std::begin(s.yearArray1), std::end(s.yearArray1), 0.0);
  std::fill(std::begin(s.yearArray2), std::end(s.yearArray2), 0.0);
  s.jointRiderAmount = s.trialJointAmount;
  s.noLapse = 1;
  s.lapse = 0;
  s.lapseYear = s.yearCount;
  SolveSetUp(s, store);
  // The order of this list fixes each value's place in productInts, and it is not ascending: 1064
  // stands before 1053.
  const int kept[10] = {1050, 1051, 1052, 1064, 1053, 1072, 1123, 1130, 1137, 1144};
  for (int k = 0; k < 10; ++k) s.productInts[k] = HelpInt(s, kept[k]);
  CoverageLoop(s, store);
  if (caseActive) DIDU_DeActivateSubClass(store, kw::kCaseSC);
  ZT_LAWC_FlushACB(s.lawc);

  const int solves = SERFPEEK_NumSubClasses(store, kw::kSolveSC);
  // One result instance is needed for each solve instance. They are rebuilt only when the counts
  // differ, by removing the first until none is left.
  if (SERFPEEK_NumSubClasses(store, kw::kResultSC) != solves) {
    while (SERFPEEK_NumSubClasses(store, kw::kResultSC) > 0)
      SERFIO_DisposeSCInstance(SERFIO_OrdinaltoSCInstance(store, kw::kResultSC, 1));
    for (int k = 0; k < solves; ++k)
      if (!SERFIO_NewSCInstance(store, kw::kResultSC)) break;
  }
  SetUpRates(s);
}

// Looks for a short premium period that carries the policy to the end, in steps of 9, then 3, then
// 1. If 8 is the first that works, it tries 10, then 4, 7 and 10, then 8.
void PayYearsSearch(EngineState& s, HDIDU store) {
  s.solvePass = 1;
  const int n = s.yearCount;
  HVector premiums = CaseVector(store, kw::kPremiumSchedule);
  HVector second = CaseVector(store, kw::kSecondSchedule);
  const double startValue = second ? VecGetValD(second, s.startDate) : 0;
  int years = 1, step = 9, lastGood = 0;
  // Coarse to fine over the premium periods within the projection; the search never passes yearCount.
  for (int guard = 0; guard < 4 * kYears; ++guard) {
    years += step;
    if (years > n) {
      if (step == 1 || lastGood == 0) break;
      // Past the end of the projection, the search goes back one step before the last good period
      // and refines from there. With no good period so far there is nothing to refine.
      years = lastGood - step;
      step = step == 9 ? 3 : 1;
      continue;
    }
    s.payYears = years;
    for (int y = 1; y <= n - 1; ++y) {
      // The paying years are those before the candidate, so a candidate of 8 has premiums in years
      // 1 to 7. Code 6 with a zero value leaves the premium to the solver.
      SetYear(s, premiums, y, 0, y < years ? 6 : 0);
      SetYear(s, second, y, y < years ? startValue : 0, y < years ? 10 : 0);
    }
    RunSolver(s, store);
    // A candidate works when the value in the final year is not negative and the policy has not
    // lapsed on the way.
    const bool works = s.projectedValue[std::min(n, kYears - 1)] >= 0 && !s.lapse;
    if (!works) continue;
    lastGood = years;
    if (step == 1) break;
    // Going back by the old step lets the finer step try the periods between the last failure and
    // this success.
    years -= step;
    step = step == 9 ? 3 : 1;
  }
  // When no period works, an error is recorded and the full projection length is used, so that the
  // calculation can go on.
  if (lastGood == 0) {
    AddError(s, kErrorNoPayPeriod, n, kNoValue);
    lastGood = n;
  }
  s.payYears = lastGood;
  for (int y = 1; y <= std::min(n, kYears - 1); ++y)
    if (s.annualPremium[y] > 0) SetYear(s, premiums, y, s.annualPremium[y] / s.paymentsPerYear, 0);
}

// Clears the engine's state, reads the input, runs any solve passes with solvePass at 1, and ends
// with one pass at 0 over the schedules those left behind. The control text and keyword file must
// be loaded before MainCalculation reads the store.
void CalculateValues(EngineState& s, HDIDU store) {
  // A calculation starts from the engine's first state: what an earlier one left in the trial, exempt-test,
  // commission, rate and projection blocks is never read again (a shorter plan's years past its end among them) (a field that this input's trials do not write
  // holds what it holds on a new engine).
  std::memset(static_cast<void*>(s.trialBlock), 0, sizeof *s.trialBlock);
  std::memset(static_cast<void*>(s.exemptBlock), 0, sizeof *s.exemptBlock);
  std::memset(static_cast<void*>(s.commissionBlock), 0, sizeof *s.commissionBlock);
  std::memset(static_cast<void*>(s.rateBlock), 0, sizeof *s.rateBlock);
  ResetProjectionWork(s.work);
  ReadControlText(s, store);
  s.resultsBuilt = 0;
  s.solvePass = 0;
  s.lapseSeen = 0;
  s.didu = store;
  RefreshRateFiles(s);
  // Vectors rendered from an earlier calculation's results are never served again.
  if (s.vectorCache) s.vectorCache->Clear();
  if (s.keywordFile[0]) DIDU_LoadKeywordFile(store, s.keywordFile, 256);
  MainCalculation(s, store);

  const TrialWork& t = *s.trialBlock;
  // Read only now, because MainCalculation sets the number of years.
  const int n = s.yearCount;
  if (s.solveRequested) {
    HSCINSTANCE c = Instance(store, kw::kCaseSC, 1);
    HVector premiums = CaseVector(store, kw::kPremiumSchedule);
    // Types 2 and 3 need no preparation here and go straight to the final pass.
    switch (t.solveType) {
      case 5: PayYearsSearch(s, store); break;
      case 1: {
        s.solvePass = 1;
        for (int y = 1; y <= n - 1; ++y) {
          const double v = premiums ? VecGetValP(premiums, s.startDate, 1, y - 1) : 0;
          // Years with a premium are opened for solving with code 5 and no value; the others are
          // fixed at zero.
          SetYear(s, premiums, y, v > 0 ? kNoValue : 0, v > 0 ? 5 : 0);
        }
        RunSolver(s, store);
        HSCINSTANCE result = Instance(store, kw::kResultSC, 1);
        HVector r244 = result ? SERFIO_GetVector(result, kw::kResultPremium) : nullptr;
        // The result holds the annual premium: 1,200 with 12 payments is 100 each. The next line
        // limits it to the premium first entered, so 90 there gives 90. A missing result vector
        // gives zero.
        double premium = r244 ? VecGetValP(r244, s.startDate, 1, 0) / s.paymentsPerYear : 0;
        premium = std::min(premium, t.firstPremium);
        for (int y = 1; y <= n - 1; ++y) SetYear(s, premiums, y, y <= s.leadingPremiumYears ? premium : 0, 0);
        break;
      }
      case 4: {
        s.solvePass = 1;
        RunSolver(s, store);
        // The given premiums are tried first. Only when the policy does not last are the marked
        // years opened, the premium option changed in the store and a pay period searched for.
        if (!s.noLapse || s.lapse) {
          HVector marked = CaseVector(store, kw::kMarkedSchedule);
          for (int y = 1; y <= n - 2; ++y) SetYear(s, marked, y, kNoValue, 5);
          SetYear(s, marked, n, 0, 0);
          if (c) SERFIO_PutInteger(c, kw::kPremiumOption, 1);
          PayYearsSearch(s, store);
        }
        break;
      }
      default: break;
    }
  }
  // The final pass is marked by solvePass 0 and is the last to fill the results.
  s.solvePass = 0;
  RunSolver(s, store);
  if (s.solveRequested && t.solveType == 5) {
    HVector premiums = CaseVector(store, kw::kPremiumSchedule);
    HVector second = CaseVector(store, kw::kSecondSchedule);
    for (int y = 1; y <= n - 1; ++y) {
      // The found amounts were needed for the final pass only. Code 4 in the first year is what
      // selects solve type 5 in SolveSetUp, so putting the marks back lets the same store ask for
      // the same search again.
      SetYear(s, premiums, y, kNoValue, 4);
      SetYear(s, second, y, kNoValue, 10);
    }
  }
  CalculationCleanUp(s);
  if (s.writeResultDump) Dump(s, store, ".SRX");
  // Cleared after the result dump, which still needs the name.
  s.dumpBase[0] = '\0';
}

// Runs at the start and end of a calculation. Each freed pointer is set to null, so a second call
// finds nothing to free, and the counts go to zero so that loops over the lists do not reach
// released records.
void CalculationCleanUp(EngineState& s) {
  for (auto* table : {s.baseRiders, s.otherRiders})
    for (int i = 0; i < (table == s.baseRiders ? kBaseRiders : kOtherRiders); ++i) std::free(table[i]), table[i] = nullptr;
  for (auto*& r : s.baseCI) std::free(r), r = nullptr;
  for (auto*& r : s.otherCI) std::free(r), r = nullptr;
  std::free(s.jointRider), s.jointRider = nullptr;
  s.baseRiderCount = s.otherRiderCount = s.baseCICount = s.otherCICount = 0;
  // Child records are numbered from 1, so the loop includes kMaxChildren itself.
  for (int i = 0; i <= kMaxChildren; ++i) s.childRiders[i] = ChildRiderRecord{};
  for (int i = 0; i < kMaxInsureds; ++i) s.adb[i] = BenefitRecord{}, s.gib[i] = BenefitRecord{}, s.waivers[i] = WaiverRecord{};
  for (int i = 0; i < kMaxOtherLives; ++i) s.otherAdb[i] = BenefitRecord{}, s.otherGib[i] = BenefitRecord{};
  s.jointLifeCount = 0;
  if (s.eqa) EQADeinitialize(s.eqa), s.eqa = nullptr;
}

}  // namespace NLC
