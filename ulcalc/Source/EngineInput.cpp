// The engine input: the policy, the proposal record, the coverages, the persons and joint lives, the result
// instances and the loan block, decoded once per calculation from the DIDU store.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "Dates.h"
#include "DiduRead.h"
#include "EngineContext.h"
#include "ModChain.h"
#include "Scrub.h"
#include "TaxLayers.h"
#include "UlInputKeywords.h"
#include "calchub/calchub.h"

namespace NUL {

namespace {

// The ceiling on a coverage's summed extras in any one year. Ratings of joint lives are read
// without it.
constexpr double kFlatExtraCap = 999.9;
// The result fields that hold vectors. DropResultVectors and MakeResultVectors both walk this
// list, so a field added here is allocated and dropped alike.
constexpr int kResultFields[] = {102, 104, 234, 235, 239, 243, 159, 161, 162, 163, 244, 172, 171, 245,
                                 194, 199, 233, 232, 204, 246, 209, 211, 236, 238, 237, 214, 215, 216};

// Counts whole yearly periods. The caller passes the later date first, the maturity date before
// the policy date.
INT YearsBetween(LONG a, LONG b) { return CalcModPeriodsBetweenJulians(a, b, 1); }

INT AgeAt(HSCINSTANCE person, LONG date) { return CalcAgeNearestBirthday(DateOf(person, kw::kBirthDate), date); }
// Code 1 becomes key 2 and every other code key 1. The smoker key below is mapped the same way.
INT SexKeyOf(HSCINSTANCE person) { return IntOf(person, kw::kSexCode) == 1 ? 2 : 1; }
INT SmokerKeyOf(HSCINSTANCE person) { return IntOf(person, kw::kSmokingStatus) == 1 ? 2 : 1; }

// Product limits are asked through the module chain, while the joint age limits in
// ReadJointCoverage are asked of the engine's own help handle.
INT HelpInteger(const UlContext& cx, INT key) { return Mod_HelpInteger(cx.Chain, key); }
double HelpReal(const UlContext& cx, INT key) { return Mod_HelpReal(cx.Chain, key); }

// Recording an error does not stop the reading. The later steps still run and must find usable
// values; ReadDiduInput skips just the loading of rates, and the calculation then reports the
// error instead of solving.
void SetError(UlContext& cx, INT code, double a, double b) {
  if (cx.InputError) return;  // the first error is the one reported
  cx.InputError = code;
  cx.InputErrorA = a;
  cx.InputErrorB = b;
}

// A flat extra for all years and a yearly temporary extra added into a rating by year (years 1 ... 105).
bool AddFlatExtras(double* byYear, double flat, HVector temporary, LONG policyDate, bool capped) {
  // Tells the caller whether a positive extra went in, which is what sets RatingPresent for a
  // coverage.
  bool added = false;
  if (flat > 0) {
    for (int y = 1; y < kFlatExtraYears; ++y) byYear[y] += flat;
    added = true;
  }
  if (temporary) {
    // Years 1 ... 100 read at once over the policy years' start days (year y: values[y - 1]).
    constexpr int kYearsRead = 100;
    // Index 0 holds year 1, so both routes below must fill the array with the same shift of one.
    double values[kYearsRead];
    const pln::ModPeriodDates years(policyDate, 1);
    // The grid read needs period starts that begin exactly on the policy date. Where period 0
    // falls on another day, each year is looked up singly instead.
    if (years.At(0) == policyDate) {
      LONG starts[kYearsRead + 1];
      // A hundred years need 101 dates, as the start of year 101 closes year 100.
      for (int p = 0; p <= kYearsRead; ++p) starts[p] = years.At(p);
      INT codes[kYearsRead];
      VecGetValCodeGrid(temporary, starts, 1, kYearsRead, values, codes);
    } else {
      for (int y = 1; y <= kYearsRead; ++y) values[y - 1] = YearValue(temporary, policyDate, y);
    }
    for (int y = 1; y <= kYearsRead; ++y) {
      const double v = values[y - 1];
      // Zero and negative entries are skipped, so a temporary extra can never lower a rating.
      if (v > 0) {
        byYear[y] += v;
        added = true;
      }
    }
  }
  // The cap comes last because it applies to the sum: a flat extra of 600 and a temporary extra of
  // 500 in year 3 make 1100, which is cut to 999.9.
  if (capped)
    for (int y = 1; y < kFlatExtraYears; ++y) byYear[y] = std::min(byYear[y], kFlatExtraCap);
  return added;
}

// ---- step 2: the proposal record, first part

void ReadProposalFirst(UlContext& cx, HDIDU store, HSCINSTANCE proposal) {
  // Set before the early return, so that a store without a proposal leaves no dump request or path
  // behind.
  cx.WriteResultDump = 0;
  cx.DumpPath[0] = '\0';
  if (!proposal) return;
  cx.ReportFlag397 = BoolOf(proposal, kw::kReportFlag397);
  cx.ScheduledWithdrawalOn = BoolOf(proposal, kw::kScheduledWithdrawal);
  cx.ScheduledWithdrawalAmount = RealOf(proposal, kw::kScheduledWithdrawalAmount);
  cx.ScheduledWithdrawalRate = RealOf(proposal, kw::kScheduledWithdrawalRate);
  cx.SolverFlag117 = BoolOf(proposal, kw::kSolverFlag117);
  // The count bounds the loop below, so an out-of-range input is forced into 0 to 3. The values
  // are kept from index 1 but lie in the store from kReportValues on: value 1 is at offset 0.
  cx.ReportValueCount = std::clamp(IntOf(proposal, kw::kReportValueCount), 0, 3);
  for (int k = 1; k <= cx.ReportValueCount; ++k) cx.ReportValues[k] = IntOf(proposal, kw::kReportValues + k - 1);
  const INT inputDump = BoolOf(proposal, kw::kInputDump);
  cx.WriteResultDump = BoolOf(proposal, kw::kResultDump);
  // The path must be read before the input dump is written, since WriteDump does nothing while it
  // is empty.
  TextOf(proposal, kw::kDumpPath, cx.DumpPath, kDumpPathChars + 1, true);
  // Written this early so that the dump shows the store before the later steps add solve
  // instances, rebuild results or write fields back.
  if (inputDump) WriteDump(cx, store, ".SRF", kRefusedInputDump);
}

// ---- step 3: the solve instances

HSCINSTANCE SolveInstance(HDIDU store, INT position) {
  // Adds instances until the wanted position exists, so a repeated calculation reuses those
  // already there. Null means the store could not add one.
  while (SERFPEEK_NumSubClasses(store, kw::kResultSetSC) < position)
    if (!SERFIO_NewSCInstance(store, kw::kResultSetSC)) return nullptr;
  return InstanceAt(store, kw::kResultSetSC, position);
}

// Fills the solve instances after the first. It needs PolicyDate, which dates the default values,
// and must run before PrepareResultInstances, which makes one result instance for each instance
// found here.
void PrepareSolves(UlContext& cx, HDIDU store, HSCINSTANCE proposal) {
  if (!proposal) return;
  const bool two = BoolOf(proposal, kw::kSolveTwo);
  if (two) {
    HSCINSTANCE solve = SolveInstance(store, 2);
    HVector rates = nullptr;
    // Without solve rates on the proposal there is nothing to overlay, so interest and scenario
    // get fixed entries dated from the policy date.
    if (solve && SERFUTIL_NilVector(proposal, kw::kSolveRates, &rates)) {
      VecSetValP(VectorOf(solve, kw::kSolveInterest), cx.PolicyDate, 1, 0, -1e32, 6);
      VecSetValP(VectorOf(solve, kw::kSolveScenario), cx.PolicyDate, 1, 0, -1e32, 3);
    } else if (solve) {
      VecOverlay(VectorOf(solve, kw::kSolveInterest), VectorOf(proposal, kw::kSolveRates));
      VecOverlay(VectorOf(solve, kw::kSolveScenario), VectorOf(proposal, kw::kSolveTwoRates));
    }
  }
  if (BoolOf(proposal, kw::kSolveThree)) {
    // The third solve takes the next free position: 3 when the second solve is on, otherwise 2, so
    // no gap is left between the instances.
    HSCINSTANCE solve = SolveInstance(store, two ? 3 : 2);
    if (solve) {
      VecOverlay(VectorOf(solve, kw::kSolveInterest), VectorOf(proposal, kw::kSolveRates));
      VecOverlay(VectorOf(solve, kw::kSolveScenario), VectorOf(proposal, kw::kSolveThreeRates));
    }
  }
}

// ---- step 4: persons, joint lives, the other coverages and the proposal's policy fields

void ReadPersons(UlContext& cx, HDIDU store, INT& primaryPerson) {
  // Entries start with coverage 0. ReadOtherCoverages fills in the coverage number later, so this
  // table has to exist first.
  cx.PersonTable = NewRecord<PersonTableBlock>();
  primaryPerson = 0;
  INT firstOwner = 0;
  for (INT p = 1; p <= cx.InsuredCount; ++p) {
    const INT role = IntOf(InstanceAt(store, kw::kLifeSC, p), kw::kRole);
    if (cx.PersonTable) cx.PersonTable->persons[p] = PersonEntry{role, 0};
    // The first person of each role counts: 101 marks an insured, 102 the person whose name is
    // kept as the second person's.
    if (role == 101 && !primaryPerson) primaryPerson = p;
    if (role == 102 && !firstOwner) firstOwner = p;
  }
  // With no insured the position falls back to 1 even if the store holds no person at all, so
  // users must still compare it with InsuredCount, as ReadSingleLife does.
  if (!primaryPerson) {
    primaryPerson = 1;
    return;  // no insured: no second person either
  }
  if (firstOwner) {
    // The context owns this record until FreeCalcInput frees it.
    cx.SecondPersonName = NewRecord<SecondPersonBlock>();
    if (cx.SecondPersonName)
      TextOf(InstanceAt(store, kw::kLifeSC, firstOwner), kw::kLifeName, cx.SecondPersonName->name, kTextBytes);
  }
}

// Decides between single and joint life, then collects the lives a joint policy uses. Exactly one
// of SingleLife, JointLastToDie and JointOther ends up set. The issue age limits must be known
// before this runs.
void ReadJointLives(UlContext& cx, HDIDU store, HSCINSTANCE proposal, INT primaryPerson) {
  INT insureds = 0;
  for (INT p = 1; p <= std::min(cx.InsuredCount, 5); ++p)
    if (IntOf(InstanceAt(store, kw::kLifeSC, p), kw::kRole) == 101) ++insureds;
  // Joint life takes both two insureds among the first five persons and product code 22 or 23. One
  // insured on product 23 is still calculated as a single life.
  cx.SingleLife = !(insureds >= 2 && (cx.ProductCode == 22 || cx.ProductCode == 23));
  cx.JointLastToDie = !cx.SingleLife && cx.ProductCode == 23;
  cx.JointOther = !cx.SingleLife && cx.ProductCode != 23;
  if (cx.SingleLife) return;
  cx.JointLives = NewRecord<JointLivesBlock>();
  if (!cx.JointLives) return;
  // Product 23 takes up to kMaxJointLives lives; product 22 takes two.
  const INT most = cx.ProductCode == 23 ? kMaxJointLives : 2;
  // Starts at the primary person, since no one before that position has role 101, and stops as
  // soon as the table is full.
  for (INT p = primaryPerson; p <= std::min(cx.InsuredCount, 5) && cx.JointLifeCount < most; ++p) {
    HSCINSTANCE person = InstanceAt(store, kw::kLifeSC, p);
    if (IntOf(person, kw::kRole) != 101) continue;
    const INT age = AgeAt(person, cx.PolicyDate);
    // A life outside the issue ages is left out without an error, so JointLifeCount can be smaller
    // than the number of insureds counted above.
    if (age < cx.MinIssueAge || age > cx.MaxIssueAge) continue;
    JointLife& life = cx.JointLives->lives[cx.JointLifeCount++];
    TextOf(person, kw::kLifeName, life.name, kTextBytes);
    life.age = age;
    life.sexKey = SexKeyOf(person);
    life.classKey = IntOf(person, kw::kRiskClass);
    life.ratingFactor = 1.0;
    // Keeps the way back to the person in the store, because skipped persons make the index in
    // this table differ from the position. ReadJointCoverage uses it to find the life's extras.
    life.position = p;
    // The running minimum starts at the 100 that ResetInput sets.
    cx.YoungestJointAge = std::min(cx.YoungestJointAge, age);
  }
  for (INT i = 0; i < cx.JointLifeCount; ++i) {
    JointLife& life = cx.JointLives->lives[i];
    // Rated years lie in consecutive proposal fields, one for each accepted life in table order:
    // life 0 reads kRatedYears, life 1 the field after it.
    if (cx.JointLifeCount > 1 && proposal && (i < 2 || cx.ProductCode == 23))
      life.ratedYears = IntOf(proposal, kw::kRatedYears + i);
    // Rated years count as added age here: lives of 40 with 5 rated years and 43 with none give
    // 43, although the youngest true age is 40.
    cx.YoungestRatedJointAge = std::min(cx.YoungestRatedJointAge, life.age + life.ratedYears);
  }
}

void ReadOtherCoverages(UlContext& cx, HDIDU store) {
  // Coverage 1 is the policy's own and is read in ReadCoverageOne. The store's instances start
  // with coverage 2, hence coverage c reads instance c - 1.
  for (INT c = 2; c <= cx.CoverageCount; ++c) {
    HSCINSTANCE cover = InstanceAt(store, kw::kOtherCoverageSC, c - 1);
    // The coverage's user ID names the insured person. It indexes the person table here and finds
    // the person's instance further down.
    const LONG userId = DIDU_UserIDGet(cover);
    // The range check protects the table from IDs that name no person read. A person with several
    // coverages keeps the number of the last one.
    if (cx.PersonTable && userId >= 1 && userId <= cx.InsuredCount) cx.PersonTable->persons[userId].coverage = c;
    HVector face = VectorOf(cover, kw::kOtherFace);
    if (Several(face)) {
      double previous = 0;
      // The first year holds the whole face and later years just the change. Faces of 100000,
      // 100000 and 150000 are stored as 100000, 0 and 50000.
      for (int y = 1; y <= 100; ++y) {
        const double v = YearValue(face, cx.PolicyDate, y);
        cx.RequestedFace[c][y] = y == 1 ? v : v - previous;
        previous = v;
      }
      std::copy(cx.RequestedFace[c], cx.RequestedFace[c] + kYears, cx.ScheduledFace[c]);
    }
    // RatingPresent is only ever switched on here, so one rated coverage is enough to mark the
    // policy.
    if (AddFlatExtras(cx.CoverageFlatExtra[c], RealOf(cover, kw::kOtherFlatExtra),
                      VectorOf(cover, kw::kOtherTemporaryExtra), cx.PolicyDate, true))
      cx.RatingPresent = 1;
    const INT kind = IntOf(cover, kw::kOtherRateKind);
    // A kind outside 1 to 3 is read as kind 2, as for coverage 1 in ReadProposalSecond.
    cx.CoverageRateKind[c] = kind >= 1 && kind <= 3 ? kind : 2;
    // Zero stands for no switch year, whatever the year field holds while its switch is off.
    cx.CoverageTermYears[c] = BoolOf(cover, kw::kOtherSwitch) ? IntOf(cover, kw::kOtherSwitchYear) : 0;
    HSCINSTANCE person = cover ? DIDU_UserIDtoSCInstance(store, kw::kLifeSC, userId) : nullptr;
    cx.InsuredAge[c] = AgeAt(person, cx.PolicyDate);
    // Rates go by the rated age, while InsuredAge keeps the true one: 38 with 4 rated years is
    // issued at 42.
    cx.CoverageIssueAge[c] = IntOf(cover, kw::kOtherRatedYears) + cx.InsuredAge[c];
    cx.SexKey[c] = SexKeyOf(person);
    cx.SmokerKey[c] = SmokerKeyOf(person);
    cx.ClassKey[c] = IntOf(person, kw::kRiskClass);
    // The test uses the rated age, so 16 with 2 rated years counts as 18 and keeps the person's
    // own keys. Below 18 the smoker key and risk class are replaced by fixed ones.
    if (cx.CoverageIssueAge[c] < 18) {
      cx.RatesSwitchAtAdultAge[c] = IntOf(cover, kw::kOtherAdultRates) == 1;
      cx.SmokerKey[c] = 1;
      cx.ClassKey[c] = 5;
    }
    // The context holds one switch age, so a single coverage with adult rates sets it for the
    // policy.
    if (cx.RatesSwitchAtAdultAge[c]) cx.RateSwitchAge = 18;
    if (cx.CoverageIssueAge[c] > cx.MaxIssueAge)
      SetError(cx, kErrorRatedAgeAboveMaximum, cx.CoverageIssueAge[c], cx.MaxIssueAge);
    // Added once the issue age is final. The index returned is kept because the tax records do not
    // follow the coverage numbers: coverage 1 is added after these.
    cx.CoverageTaxRecord[c] = ZT_LAWC_AddCoverage(cx.TaxLayers, cx.CoverageIssueAge[c], 1, 1);
  }
}

// Takes the proposal fields that need nothing beyond the policy date and the coverage count.
// Fields that depend on coverage 1's issue age wait for ReadCoverageOne and ReadProposalSecond.
void ReadProposalPolicyFields(UlContext& cx, HSCINSTANCE proposal) {
  // Defaults come before the null check: without a proposal the multipliers must be neutral and
  // DesignatedCoverage a valid index.
  cx.RateMultiplierA = cx.RateMultiplierB = cx.RateMultiplierC = cx.AdminMultiplier = 1.0;
  cx.SurrenderChargeYears = 9;
  cx.DesignatedCoverage = 1;
  if (!proposal) return;
  cx.ExemptInput549 = IntOf(proposal, kw::kExemptInput);
  cx.AdjustFaceSettings[0] = IntOf(proposal, kw::kAdjustFace);
  cx.AdjustFaceSettings[1] = RealOf(proposal, kw::kAdjustFace + 1);
  cx.AdjustFaceSettings[2] = IntOf(proposal, kw::kAdjustFace + 2);
  cx.DeathPayoutFactor = BoolOf(proposal, kw::kDeathPayout) ? RealOf(proposal, kw::kDeathPayoutFactor) : 0.0;
  cx.DeathReductionMethod = IntOf(proposal, kw::kDeathReductionMethod);
  cx.DeathReductionRate = RealOf(proposal, kw::kDeathReductionRate);
  // Years counted from the policy date, as every other year vector: the values do not move with the day the
  // proposal is calculated on.
  HVector base = VectorOf(proposal, kw::kYearBase);
  if (Several(base))
    for (int y = 1; y <= 100; ++y) cx.YearBase[y] = YearValue(base, cx.PolicyDate, y);
  HVector amount = VectorOf(proposal, kw::kYearAmount);
  if (Several(amount)) {
    for (int y = 1; y <= 100; ++y) cx.YearAmount[y] = YearValue(amount, cx.PolicyDate, y);
    // Written back to the store as a whole number with the fraction cut off: 1250.75 becomes 1250.
    // The engine's own array keeps the fraction.
    SERFIO_PutInteger(proposal, kw::kFirstYearAmount, static_cast<INT>(cx.YearAmount[1]));
  }
  // DesignatedCoverage later indexes the issue ages for the projection and result lengths, so it
  // is held within the coverages that exist.
  if (cx.CoverageCount > 1)
    cx.DesignatedCoverage = std::clamp(IntOf(proposal, kw::kDesignatedCoverage), 1, cx.CoverageCount);
  cx.RateMultiplierA = RealOf(proposal, kw::kRateMultiplierA);
  cx.RateMultiplierB = RealOf(proposal, kw::kRateMultiplierB);
  cx.RateMultiplierC = RealOf(proposal, kw::kRateMultiplierC);
  cx.AdminMultiplier = RealOf(proposal, kw::kAdminMultiplier);
  // Percent and year alternate in the store: for k = 3 the percent is at offset 4 and its year at
  // offset 5.
  for (int k = 1; k <= 5; ++k) {
    cx.BonusPercent[k] = RealOf(proposal, kw::kBonusPercent + 2 * (k - 1));
    cx.BonusYear[k] = RealOf(proposal, kw::kBonusPercent + 2 * (k - 1) + 1);
  }
  cx.BtFactorOverride = RealOf(proposal, kw::kBtFactor);
  cx.StFactorOverride = RealOf(proposal, kw::kStFactor);
  cx.BtOverrideOn = BoolOf(proposal, kw::kBtOverrideOn);
  cx.StOverrideOn = BoolOf(proposal, kw::kStOverrideOn);
  cx.Work->CommissionOverrideOn = BoolOf(proposal, kw::kCommissionOverrideOn);
  cx.Work->CommissionOverride = RealOf(proposal, kw::kCommissionOverride);
  cx.Work->Ex1CommissionOverride = RealOf(proposal, kw::kEx1CommissionOverride);
  cx.Work->Ex2CommissionOverride = RealOf(proposal, kw::kEx2CommissionOverride);
  // Outside head office mode the proposal's number of years is ignored and the 9 set above stands.
  if (cx.HeadOfficeMode) cx.SurrenderChargeYears = RealOf(proposal, kw::kSurrenderChargeYears);
  // The percentages follow the field with the number of years. With 9 years, entries 1 to 9 are
  // read and entry 10 is zero.
  for (int k = 1; k <= 10; ++k)
    cx.SurrenderChargePercent[k] = k <= cx.SurrenderChargeYears ? RealOf(proposal, kw::kSurrenderChargeYears + k) : 0.0;
  cx.LoanProgram = BoolOf(proposal, kw::kLoanProgram);
  cx.ConceptCode = IntOf(proposal, kw::kConcept);
  cx.LoanStartYear = IntOf(proposal, kw::kLoanStartYear);
  cx.LoanEndYear = IntOf(proposal, kw::kLoanEndYear);
  cx.LoanProgramPremiumCovered = BoolOf(proposal, kw::kProgramPremiumCovered);
  cx.TwoPass = cx.ConceptCode == 9;
  // In head office mode the proposal's three qualifiers replace the values ReadRatesOfStartUp took
  // from the combined rates.
  if (cx.HeadOfficeMode)
    for (int k = 1; k <= 3; ++k) cx.BonusQualifierAnnual[k] = RealOf(proposal, kw::kBonusQualifier + k - 1);
  cx.PremiumOffsetRule = IntOf(proposal, kw::kPremiumOffsetRule);
  cx.ProposalFlag693 = BoolOf(proposal, kw::kProposalFlag693);
  cx.ProposalFlag699 = BoolOf(proposal, kw::kProposalFlag699);
  cx.ProposalValue762 = IntOf(proposal, kw::kProposalValue762);
  cx.ACBFromTaxLayers = BoolOf(proposal, kw::kAcbFromTaxLayers);
  cx.RcaCommission = BoolOf(proposal, kw::kRcaCommission);
  cx.LoanRepaymentAge = IntOf(proposal, kw::kLoanRepaymentAge);
  cx.LoanTermEndAge = IntOf(proposal, kw::kLoanTermEndAge);
  HVector loans = VectorOf(proposal, kw::kLoanAmounts);
  // A missing vector gives no loan years, and a longer one is cut to the last index the year
  // arrays have.
  const INT loanYears = std::min(loans ? VecLLGetPhyCountUsed(loans) : 0, kYears - 1);
  for (int y = 1; y <= loanYears; ++y) {
    cx.LoanAmount[y] = YearValue(loans, cx.PolicyDate, y);
    // A running total over the years: loans of 1000, 2000 and 0 give 1000, 3000 and 3000.
    cx.LoanAmountTotal[y] = cx.LoanAmountTotal[y - 1] + cx.LoanAmount[y];
  }
  cx.LoanRate = RealOf(proposal, kw::kLoanRate);
}

}  // namespace

// Reads in the order the steps depend on: policy date and product limits, persons, joint lives,
// coverage count, other coverages, proposal fields. Coverage 1 is left to ReadCoverageOne, which
// needs the single or joint decision made here.
void InputPolicyAndCoverages(UlContext& cx, HDIDU store, INT& primaryPerson) {
  HSCINSTANCE caseOne = InstanceAt(store, kw::kCaseSC, 1);
  HSCINSTANCE proposal = InstanceAt(store, kw::kProposalSC, 1);
  // Persons are numbered from 1, so one slot of the table is not available.
  cx.InsuredCount = std::min(SERFPEEK_NumSubClasses(store, kw::kLifeSC), kMaxPersons - 1);
  cx.PolicyDate = DateOf(caseOne, kw::kPolicyDate);
  // The limits are asked anew for each calculation, and the age limits must precede
  // ReadJointLives, which drops lives by them.
  cx.MaturityAge = HelpInteger(cx, 166);
  cx.MaxIssueAge = HelpInteger(cx, 167);
  cx.MinIssueAge = HelpInteger(cx, 168);
  // A starting value. ReadSingleLife may replace it by the juvenile or senior minimum, and
  // ReadProposalSecond, which runs later, by the reduced one.
  cx.MinimumFace = HelpReal(cx, 195);
  cx.MaximumFace = HelpReal(cx, 196);
  cx.MinimumFaceIncrease = HelpReal(cx, 200);
  cx.MinimumFaceDecrease = HelpReal(cx, 201);
  cx.ProductLimit202 = HelpReal(cx, 202);
  cx.JuvenileMinimumFace = HelpReal(cx, 1059);
  cx.MinimumLumpSum = HelpReal(cx, 1060);
  cx.FaceMinimumUnder18 = HelpReal(cx, 1062);
  cx.FaceMinimum18To59 = HelpReal(cx, 1063);
  cx.FaceMinimum60Up = HelpReal(cx, 1064);
  cx.SeniorMinimumFace = HelpReal(cx, 1065);
  cx.ReducedMinimumFace = HelpReal(cx, 1067);
  cx.JointMinimumFace = HelpReal(cx, 1068);

  ReadPersons(cx, store, primaryPerson);
  TextOf(caseOne, kw::kProductText, cx.ProductText, kTextBytes);
  cx.PolicyDate = DateOf(caseOne, kw::kPolicyDate);
  ReadJointLives(cx, store, proposal, primaryPerson);
  // The added one is coverage 1, which has no instance among the other coverages. Coverages beyond
  // the array size are not read.
  cx.CoverageCount = std::min(SERFPEEK_NumSubClasses(store, kw::kOtherCoverageSC) + 1, kMaxCoverages);
  ReadOtherCoverages(cx, store);
  ReadProposalPolicyFields(cx, proposal);
}

// Gives a person's age and keys, or a stand-by person of age 35 with both keys 2 when the number
// names no one; the leading 0 or 1 tells the two apart. A key that is not wanted is also 2.
PersonKeys LookUpPerson(HDIDU store, const UlContext& cx, INT person, INT wantSex, INT wantSmoker) {
  if (person < 1 || person > cx.InsuredCount) return PersonKeys{0, 35, 2, 2, 0, 1.0};
  HSCINSTANCE p = InstanceAt(store, kw::kLifeSC, person);
  return PersonKeys{1, AgeAt(p, cx.PolicyDate), wantSex ? SexKeyOf(p) : 2, wantSmoker ? SmokerKeyOf(p) : 2, 0, 1.0};
}

namespace {

// ---- step 6: coverage 1

void ReadSingleLife(UlContext& cx, HDIDU store, HSCINSTANCE proposal, INT primaryPerson) {
  // Null when the store has no persons, since the primary position is 1 even then.
  HSCINSTANCE person = primaryPerson <= cx.InsuredCount ? InstanceAt(store, kw::kLifeSC, primaryPerson) : nullptr;
  const PersonKeys keys = LookUpPerson(store, cx, primaryPerson, 1, 1);
  cx.InsuredAge[1] = keys.age;
  // An age outside the product's limits is replaced by 35 and the calculation goes on; this is not
  // reported as an input error.
  if (cx.InsuredAge[1] < cx.MinIssueAge || cx.InsuredAge[1] > cx.MaxIssueAge) cx.InsuredAge[1] = 35;
  cx.CoverageIssueAge[1] = cx.InsuredAge[1];
  cx.SexKey[1] = keys.sexKey;
  cx.SmokerKey[1] = keys.smokerKey;
  cx.ClassKey[1] = person ? IntOf(person, kw::kRiskClass) : 3;
  const INT rated = IntOf(proposal, kw::kRatedYears);
  // With a maximum of 80, age 76 and 6 rated years make 82. The error is recorded with 82 and 80
  // first, as both ages are then overwritten by 99.
  if (rated > 0) {
    cx.RatedYears = rated;
    cx.RatedAgeOn = 1;
    cx.CoverageIssueAge[1] += rated;
    if (cx.CoverageIssueAge[1] > cx.MaxIssueAge) {
      SetError(cx, kErrorRatedAgeAboveMaximum, cx.CoverageIssueAge[1], cx.MaxIssueAge);
      cx.InsuredAge[1] = cx.CoverageIssueAge[1] = 99;
    }
  }
  if (AddFlatExtras(cx.CoverageFlatExtra[1], RealOf(person, kw::kLifeFlatExtra),
                    VectorOf(person, kw::kLifeTemporaryExtra), cx.PolicyDate, true))
    cx.RatingPresent = 1;
  // This goes by the rated age, whereas the minimum face below goes by the true one. Age 16 with 4
  // rated years keeps the person's own smoker key and class but still gets the juvenile minimum.
  if (cx.CoverageIssueAge[1] < 18) {
    cx.SmokerKey[1] = 1;
    cx.ClassKey[1] = 5;
  }
  cx.JointLastToDie = cx.JointOther = 0;
  if (cx.InsuredAge[1] < 18) cx.MinimumFace = cx.JuvenileMinimumFace;
  if (cx.InsuredAge[1] > 59) cx.MinimumFace = cx.SeniorMinimumFace;
}

// Turns the joint lives into one equal age that serves as coverage 1's issue age, so the later
// steps can treat the policy like a single life. ReadJointLives must have filled the table.
void ReadJointCoverage(UlContext& cx, HDIDU store) {
  cx.MaxJointEqualAge = Scrub_DIDUHelpInteger(cx.ScrubHandle, store, 1015);
  cx.MinJointEqualAge = Scrub_DIDUHelpInteger(cx.ScrubHandle, store, 1061);
  // The calculator takes ChargesEndOn, which is why ReadDiduInput reads that switch before
  // coverage 1. The context owns the handle until FreeCalcInput releases it.
  cx.JointAgeCalculator = EQAInitialize(cx.RatesFolder, cx.JointLastToDie, cx.ChargesEndOn);
  HEQA eqa = cx.JointAgeCalculator;
  if (!eqa) {
    SetError(cx, kErrorJointAgeCalculator, 0, 0);
  } else {
    // The calculator is told the number of lives before they are added by index from 0.
    EQAInitInsureds(eqa, cx.JointLifeCount);
    for (INT i = 0; i < cx.JointLifeCount && cx.JointLives; ++i) {
      JointLife& life = cx.JointLives->lives[i];
      EQAAddInsured(eqa, i, life.age, life.ratedYears, life.sexKey, life.classKey);
      HSCINSTANCE person = InstanceAt(store, kw::kLifeSC, life.position);
      // Each life keeps its own extras, uncapped, instead of adding them to coverage 1's rating.
      std::fill(life.rating, life.rating + kFlatExtraYears, 0.0);
      AddFlatExtras(life.rating, RealOf(person, kw::kLifeFlatExtra), VectorOf(person, kw::kLifeTemporaryExtra),
                    cx.PolicyDate, false);
    }
    // Stored twice: as the joint age, and as the issue age the projection length and the tax
    // record are based on.
    cx.JointEqualAge = cx.CoverageIssueAge[1] = EQACalculate(eqa, EQA_METHOD_ASSURANCE, EQA_ROUND_NEAREST, 0);
    // The separate test for a negative age refuses it even when the product's minimum would let it
    // through.
    if (cx.JointEqualAge < cx.MinJointEqualAge || cx.JointEqualAge > cx.MaxJointEqualAge || cx.JointEqualAge < 0)
      SetError(cx, kErrorJointAge, cx.JointEqualAge, cx.MaxJointEqualAge);
  }
  // Sex and class of the single lives have gone into the equal age, so coverage 1 itself gets
  // fixed keys, and no rated years are carried a second time.
  cx.SexKey[1] = 2;
  cx.SmokerKey[1] = 2;
  cx.ClassKey[1] = 3;
  cx.RatedAgeOn = 0;
  cx.RatedYears = 0;
}

// Must follow the other coverages, because the projection length may depend on the issue age of
// one of them, and the proposal fields, because it replaces loan years read there.
void ReadCoverageOne(UlContext& cx, HDIDU store, HSCINSTANCE proposal, HSCINSTANCE caseOne, INT primaryPerson) {
  if (cx.SingleLife)
    ReadSingleLife(cx, store, proposal, primaryPerson);
  else
    ReadJointCoverage(cx, store);
  // Two-pass replaces the loan years of the proposal. A repayment age of 65 and an issue age of 45
  // start the loan in year 20.
  if (cx.TwoPass) {
    cx.LoanStartYear = cx.LoanRepaymentAge - cx.CoverageIssueAge[1];
    cx.LoanEndYear = 100;
  }
  cx.CoverageTaxRecord[1] = ZT_LAWC_AddCoverage(cx.TaxLayers, cx.CoverageIssueAge[1], 1, 1);
  // The projection ends at the maturity date or the maturity age, whichever comes first, and lasts
  // at least one year. With maturity age 100 and issue age 45, a maturity date 60 years away still
  // gives 55 years.
  const INT most = cx.MaturityAge - cx.CoverageIssueAge[cx.DesignatedCoverage];
  cx.ProjectionYears = std::max(1, std::min(YearsBetween(DateOf(caseOne, kw::kMaturityDate), cx.PolicyDate), most));
  TextOf(caseOne, kw::kProductText, cx.ProductText, kTextBytes);
}

// ---- step 8: premium mode and the policy record flag

void ReadPremiumMode(UlContext& cx, HSCINSTANCE caseOne) {
  // Pairs of input codes share one mode: 3 and 4 give 2, 5 and 6 give 3, 7 and 8 give 4. All other
  // codes give 1.
  switch (IntOf(caseOne, kw::kPremiumMode)) {
    case 3: case 4: cx.PremiumMode = 2; break;
    case 5: case 6: cx.PremiumMode = 3; break;
    case 7: case 8: cx.PremiumMode = 4; break;
    default: cx.PremiumMode = 1; break;
  }
  const INT rule = IntOf(caseOne, kw::kPremiumRule);
  cx.PolicyRecordFlag = rule == 3;
  // A rule other than 1 or 3 is rewritten as 1 in the store itself, so later readers of the case
  // see one of the two.
  if (caseOne && rule != 3 && rule != 1) SERFIO_PutInteger(caseOne, kw::kPremiumRule, 1);
}

// ---- step 9: the result instances

INT YearsToMaturity(const UlContext& cx) {
  // Used as a vector length and as a bound on years, so it is at least 1 even for an issue age at
  // or past maturity, and never beyond the last year index.
  return std::clamp(cx.MaturityAge - cx.CoverageIssueAge[cx.DesignatedCoverage], 1, kYears - 1);
}

// Nil fields are left alone; the others are set to no vector before the instance is disposed of or
// gets vectors of another length.
void DropResultVectors(HSCINSTANCE result) {
  for (int field : kResultFields) {
    HVector v = nullptr;
    if (!SERFUTIL_NilVector(result, field, &v)) SERFIO_PutVector(result, field, nullptr);
  }
}

void MakeResultVectors(HSCINSTANCE result, INT years) {
  for (int field : kResultFields) SERFUTIL_AllocDefaultVector(result, field, years);
}

// Brings the result instances in line with the solves. A different count rebuilds them all, a
// different length renews just their vectors, and if both match the instances are kept as they
// are. PrepareSolves and coverage 1 must be done first.
void PrepareResultInstances(UlContext& cx, HDIDU store) {
  const INT years = YearsToMaturity(cx);
  const INT solves = SERFPEEK_NumSubClasses(store, kw::kResultSetSC);
  INT results = SERFPEEK_NumSubClasses(store, kw::kResultSC);
  if (results != solves) {
    // Goes from the last instance down, so that disposing of one does not shift the ordinals still
    // to come, and leaves the counter at 0 for the loop that creates.
    for (; results > 0; --results) {
      HSCINSTANCE result = SERFIO_OrdinaltoSCInstance(store, kw::kResultSC, results);
      DropResultVectors(result);
      SERFIO_DisposeSCInstance(result);
    }
    for (; results < solves; ++results) {
      HSCINSTANCE result = SERFIO_NewSCInstance(store, kw::kResultSC);
      // Fewer results than solves may remain here. The counts then differ at the next calculation,
      // which rebuilds them.
      if (!result) break;
      MakeResultVectors(result, years);
    }
    cx.ResultYears = years;
  } else if (cx.ResultYears != years) {
    // The count fits but the vectors have the wrong length, for instance after a change of age, so
    // each instance is kept and refilled.
    for (INT n = 1; n <= results; ++n) {
      HSCINSTANCE result = SERFIO_OrdinaltoSCInstance(store, kw::kResultSC, n);
      DropResultVectors(result);
      MakeResultVectors(result, years);
    }
    cx.ResultYears = years;
  }
}

// ---- step 10: the proposal record, second part

void ReadProposalSecond(UlContext& cx, HSCINSTANCE proposal) {
  // Neutral limits, 100 percent and no amount. Each rule below changes at most one of them, and
  // rule 2 leaves both.
  cx.PremiumLimitPercent = 1.0;
  cx.PremiumLimitAmount = 0.0;
  if (!proposal) {
    cx.NloadKey = 1;
    cx.CoverageRateKind[1] = 2;
    cx.CoverageTermYears[1] = 0;
    cx.PremiumLimitRule = 3;
    cx.IndexingRate = 0;
    cx.IndexingEndYear = 0;
    cx.ProposalFlag115 = 0;
    cx.RateSwitchAge = 0;
    cx.RatesSwitchAtAdultAge[1] = 0;
    // One past the maturity age lies beyond any projection year, so it stands for no such year.
    // Invalid input gets the same value below.
    cx.ProposalYear394 = cx.MaturityAge + 1;
    cx.ReducedMinimumOn = 0;
    cx.ReducedMinimumValue = 0;
    return;
  }
  cx.NloadKey = IntOf(proposal, kw::kLoadOption);
  const INT kind = IntOf(proposal, kw::kCoiRateKind);
  cx.CoverageRateKind[1] = kind >= 1 && kind <= 3 ? kind : 2;
  const INT switchYear = IntOf(proposal, kw::kCoiTermYears);
  // The switch year counts for kinds 2 and 3 only, and must fall no later than age 85. At issue
  // age 50, 35 years are kept while 36 become 0.
  cx.CoverageTermYears[1] =
      (cx.CoverageRateKind[1] == 2 || cx.CoverageRateKind[1] == 3) && switchYear <= 85 - cx.CoverageIssueAge[1]
          ? switchYear
          : 0;
  // For single lives only, as a joint equal age is not the age of a person who turns 18. There is
  // no reset otherwise, since another coverage may have set the switch age already.
  if (cx.SingleLife && cx.CoverageIssueAge[1] < 18 && IntOf(proposal, kw::kAdultRatesAt18) == 1) {
    cx.RatesSwitchAtAdultAge[1] = 1;
    cx.RateSwitchAge = 18;
  }
  cx.PremiumLimitRule = IntOf(proposal, kw::kPremiumLimitRule);
  switch (cx.PremiumLimitRule) {
    // From percent to a fraction within 0 to 1: 25 becomes 0.25, and 150 becomes 1.
    case 1: cx.PremiumLimitPercent = std::clamp(RealOf(proposal, kw::kPremiumLimitPercent) * 0.01, 0.0, 1.0); break;
    case 2: break;
    case 3: cx.PremiumLimitAmount = std::max(0.0, RealOf(proposal, kw::kPremiumLimitAmount)); break;
    // An unknown rule is turned into rule 3 with the product's minimum lump sum as the amount.
    default:
      cx.PremiumLimitRule = 3;
      cx.PremiumLimitAmount = cx.MinimumLumpSum;
      break;
  }
  cx.Work->CommissionAmountA = RealOf(proposal, kw::kCommissionAmountA);
  cx.Work->CommissionAmountB = RealOf(proposal, kw::kCommissionAmountB);
  cx.IndexingRate = RealOf(proposal, kw::kIndexingRate);
  cx.IndexingEndYear = IntOf(proposal, kw::kIndexingEndYear);
  cx.ProposalFlag115 = BoolOf(proposal, kw::kProposalFlag115);
  cx.ProposalYear394 = IntOf(proposal, kw::kProposalYear394);
  if (cx.ProposalYear394 < 1 || cx.ProposalYear394 > YearsToMaturity(cx)) cx.ProposalYear394 = cx.MaturityAge + 1;
  cx.ReducedMinimumOn = BoolOf(proposal, kw::kReducedMinimum);
  // Comes after coverage 1 is read, so the reduced minimum wins over the juvenile and senior ones.
  if (cx.ReducedMinimumOn) {
    cx.MinimumFace = cx.ReducedMinimumFace;
    cx.ReducedMinimumValue = IntOf(proposal, kw::kReducedMinimumValue);
  }
  cx.RateMultiplierA = RealOf(proposal, kw::kRateMultiplierA);
  cx.RateMultiplierB = RealOf(proposal, kw::kRateMultiplierB);
  cx.AdminMultiplier = RealOf(proposal, kw::kAdminMultiplier);
  cx.ScenarioRatesOn = BoolOf(proposal, kw::kScenarioRatesOn);
  struct {
    int field;
    double* rates;
  } const scenarios[] = {{kw::kScenarioRates1, cx.ScenarioRates1}, {kw::kScenarioRates3, cx.ScenarioRates3}};
  // Both arrays are cleared in full first, because a short vector fills just the leading years.
  // The input is in percent: 4.5 is stored as 0.045.
  for (const auto& s : scenarios) {
    std::fill(s.rates, s.rates + kYears, 0.0);
    HVector v = VectorOf(proposal, s.field);
    const INT count = std::min(v ? VecLLGetPhyCountUsed(v) : 0, kYears - 1);
    for (int y = 1; y <= count; ++y) s.rates[y] = YearValue(v, cx.PolicyDate, y) / 100.0;
  }
  cx.TrialMode = IntOf(proposal, kw::kTrialMode);
  cx.BisectionYear = IntOf(proposal, kw::kBisectionYear);
}

// ---- step 11: cleared rates and projection arrays, marked years

void ClearRatesAndMarkYears(UlContext& cx, INT markedYears) {
  // Only the rows the previous calculations wrote (the rest are still zero).
  const size_t rows = static_cast<size_t>(std::clamp(cx.RateRowsWritten, 0, kCoverageRows - 1)) + 1;
  // Row 0 is included in the count: with 3 rows written, rows 0 to 3 are cleared. This must happen
  // before LoadCoverageRates fills the tables.
  std::memset(cx.CoverageRate, 0, rows * sizeof cx.CoverageRate[0]);
  std::memset(cx.AdultRate, 0, rows * sizeof cx.AdultRate[0]);
  std::memset(cx.LevelRate, 0, rows * sizeof cx.LevelRate[0]);
  std::memset(cx.YrtRate, 0, rows * sizeof cx.YrtRate[0]);
  std::memset(cx.YrtFactorRate, 0, rows * sizeof cx.YrtFactorRate[0]);
  std::memset(cx.EtpRate, 0, rows * sizeof cx.EtpRate[0]);
  // Reset only after the clearing, which takes its extent from it.
  cx.RateRowsWritten = 0;
  std::fill(cx.PlannedPremium, cx.PlannedPremium + kYears, 0.0);
  std::fill(cx.LumpSumDeposit, cx.LumpSumDeposit + kYears, 0.0);
  std::fill(cx.PolicyACB, cx.PolicyACB + kYears, 0.0);
  // Marks stop at the designated coverage's maturity. A limit of zero or less marks no year.
  const INT last = std::min(markedYears, cx.MaturityAge - cx.CoverageIssueAge[cx.DesignatedCoverage]);
  for (INT y = 1; y <= std::min(last, kYears - 1); ++y) {
    cx.YearMarked[y] = 1;
    ++cx.MarkedYearCount;
    cx.LastMarkedLateYear = y;
  }
  cx.FirstLapseYear = 101;
}

// ---- step 13: the value floor and the loan block

double Monthly(double rate) { return std::pow(1.0 + rate, 1.0 / 12.0) - 1.0; }

// Reads the loan input, or sets all of it to zero when loans are off, so that nothing of an
// earlier calculation's loans reaches this one.
void ReadLoans(UlContext& cx, HSCINSTANCE proposal) {
  cx.LoansZiruruvited = IntOf(proposal, kw::kLoansIllustrated) != 0;
  if (!cx.LoansZiruruvited) {
    std::fill(cx.LoanAccount, cx.LoanAccount + kYears, 0.0);
    std::fill(cx.LoanBalance, cx.LoanBalance + kYears, 0.0);
    cx.LoanRateA = cx.LoanRateAMonthly = cx.LoanRateB = cx.LoanRateBMonthly = 0;
    cx.LoanRateC = cx.LoanRateCMonthly = 0;
    cx.LoanFlag815 = 0;
    std::fill(cx.LoanTier, cx.LoanTier + 4, LoanTierRow{});
    std::fill(cx.LoanCode, cx.LoanCode + kYears, 0);
    std::fill(cx.LoanRequest, cx.LoanRequest + kYears, 0.0);
    return;
  }
  cx.LoanRateA = RealOf(proposal, kw::kLoanRateA);
  cx.LoanRateB = RealOf(proposal, kw::kLoanRateB);
  cx.LoanRateC = RealOf(proposal, kw::kLoanRateC);
  // The monthly rate that compounds to the yearly one, not a twelfth of it: 0.06 a year gives
  // about 0.004868 a month, not 0.005.
  cx.LoanRateAMonthly = Monthly(cx.LoanRateA);
  cx.LoanRateBMonthly = Monthly(cx.LoanRateB);
  cx.LoanRateCMonthly = Monthly(cx.LoanRateC);
  cx.LoanFlag815 = IntOf(proposal, kw::kLoanFlag815) != 0;
  // Three parallel vectors in consecutive fields; the same index in each makes up one tier.
  HVector flags = VectorOf(proposal, kw::kLoanTiers), amounts = VectorOf(proposal, kw::kLoanTiers + 1),
          integers = VectorOf(proposal, kw::kLoanTiers + 2);
  for (int i = 0; i < 4; ++i)
    cx.LoanTier[i] = LoanTierRow{VecLLGetValI(flags, i) != 0, VecLLGetValI(amounts, i),
                                 static_cast<INT>(VecLLGetValI(integers, i))};
  HVector codes = VectorOf(proposal, kw::kLoanCodes), requests = VectorOf(proposal, kw::kLoanRequests);
  // These vectors are read by position from 0, not by policy date as the yearly vectors elsewhere
  // are.
  for (int i = 0; i < kYears; ++i) {
    cx.LoanCode[i] = static_cast<INT>(VecLLGetValI(codes, i));
    cx.LoanRequest[i] = VecLLGetValI(requests, i);
  }
}

// An empty range is allowed: two arrays declared next to each other have no bytes between them.
void ClearBytes(char* from, char* to) {
  if (to > from) std::memset(from, 0, size_t(to - from));
}

// Forgets the previous calculation's input: the records are freed, the members from PolicyDate to HasBenefits
// are cleared. Of the three coverage-by-year arrays (a third of a megabyte) only the rows a calculation writes
// are cleared: its coverages 1 ... CoverageCount (the input's, the projection's and the trials' bound), and at
// least the rows the projection carries; the rows past them were never written.
void ResetInput(UlContext& cx) {
  // Comes before the clearing, since a record pointer zeroed first could no longer be freed.
  FreeCalcInput(cx);
  // Takes the coverage count of the previous calculation, so it must be worked out before any byte
  // is cleared. The added one is row 0.
  const int rows = std::clamp(cx.CoverageCount + 1, kProjectedCoverages + 1, kCoverageRows);
  char* const from = reinterpret_cast<char*>(&cx.PolicyDate);
  // The clearing stops short of ResultYears itself. It must survive, because
  // PrepareResultInstances compares it with the new length to decide whether the old vectors can
  // stay.
  char* const to = reinterpret_cast<char*>(&cx.ResultYears);
  // Members in declaration order: the arrays lie between PolicyDate and ResultYears, in this order.
  char* const flat = reinterpret_cast<char*>(cx.CoverageFlatExtra);
  char* const requested = reinterpret_cast<char*>(cx.RequestedFace);
  char* const scheduled = reinterpret_cast<char*>(cx.ScheduledFace);
  // The four stretches around the three large arrays are cleared whole. Moving one of these
  // members in the class would change what is cleared, and ClearBytes passes silently over a range
  // that runs backwards.
  ClearBytes(from, flat);
  ClearBytes(reinterpret_cast<char*>(cx.CoverageFlatExtra + kCoverageRows), requested);
  ClearBytes(reinterpret_cast<char*>(cx.RequestedFace + kCoverageRows), scheduled);
  ClearBytes(reinterpret_cast<char*>(cx.ScheduledFace + kCoverageRows), to);
  std::memset(flat, 0, rows * sizeof cx.CoverageFlatExtra[0]);
  std::memset(requested, 0, rows * sizeof cx.RequestedFace[0]);
  std::memset(scheduled, 0, rows * sizeof cx.ScheduledFace[0]);
  // An old code left here would make SetError ignore every error of the new input.
  cx.InputError = 0;
  cx.InputErrorA = cx.InputErrorB = 0;
  // Starting points for the minimums in ReadJointLives; zero would win over every real age.
  cx.YoungestJointAge = cx.YoungestRatedJointAge = 100;
  // No input gives the factors of the target and blend premiums: the target premium holds the whole target
  // amount (at zero it would be the first year's charges alone, and a policy paying it lapses in its first year).
  cx.PremiumFactorTarget = cx.PremiumFactorBlend = 1.0;
  // The coverages are added again by the reading steps, so the previous calculation's tax records
  // have to go first.
  ZT_LAWC_DeleteAllCoverages(cx.TaxLayers);
}

}  // namespace

// Runs the reading steps in a fixed order, as many use what earlier ones stored. Errors are
// collected in the context and left for the caller to test; there is no return value.
void ReadDiduInput(UlContext& cx, HDIDU store) {
  ResetInput(cx);
  // After the reset, which clears errors, and before all other steps, so that a refused input file
  // is the error reported.
  if (cx.InputFileRefused) SetError(cx, kErrorFileRefused, kRefusedInputFile, 0.0);
  HSCINSTANCE proposal = InstanceAt(store, kw::kProposalSC, 1);
  HSCINSTANCE caseOne = InstanceAt(store, kw::kCaseSC, 1);
  ReadProposalFirst(cx, store, proposal);
  // The solve instances are dated from the policy date, so it is known before them.
  cx.PolicyDate = DateOf(caseOne, kw::kPolicyDate);
  PrepareSolves(cx, store, proposal);
  INT primaryPerson = 1;
  InputPolicyAndCoverages(cx, store, primaryPerson);
  cx.PrimaryPerson = primaryPerson;
  // Read ahead of coverage 1 because the joint age calculator is created with this switch.
  cx.ChargesEndOn = BoolOf(proposal, kw::kChargesEnd);
  cx.ChargesEndYear = IntOf(proposal, kw::kChargesEndYear);
  ReadCoverageOne(cx, store, proposal, caseOne, primaryPerson);
  ReadRidersAndBenefits(cx, store);
  ReadPremiumMode(cx, caseOne);
  PrepareResultInstances(cx, store);
  // Needs coverage 1's issue age for the switch year and the adult rates, hence its place after
  // ReadCoverageOne.
  ReadProposalSecond(cx, proposal);
  ClearRatesAndMarkYears(cx, IntOf(proposal, kw::kMarkedYears));
  // After an input error the ages and keys may be makeshift, so no rates are looked up and the
  // tables stay cleared.
  if (!cx.InputError) LoadCoverageRates(cx);
  // Combines flags from several steps, among them the one ReadPremiumMode sets, so it cannot move
  // ahead of them.
  cx.ValueFloorFlag = cx.AllowNegativeValues && (cx.ConceptCode == 3 || cx.ConceptCode == 4 || cx.ProposalFlag693 ||
                                                 cx.PolicyRecordFlag || cx.ProposalFlag699);
  ReadLoans(cx, proposal);
  // Taken after all coverages, riders and benefits are read, so it marks where the input's tax
  // records end.
  cx.TaxInputRecords = ZT_LAWC_LastCoverage(cx.TaxLayers);
}

// Runs before each reading, after each calculation and when the engine closes, so it has to cope
// with input that is already freed.
void FreeCalcInput(UlContext& cx) {
  FreeRecord(cx.JointLives);
  FreeRecord(cx.SecondPersonName);
  FreeFundSlots(cx);
  for (auto& r : cx.TermRiders) FreeRecord(r);
  for (auto& r : cx.WaiverRiders) FreeRecord(r);
  for (auto& r : cx.CriticalIllnessBenefits) FreeRecord(r);
  for (auto& r : cx.CprCepRiders) FreeRecord(r);
  for (auto& r : cx.AdbBenefits) FreeRecord(r);
  for (auto& r : cx.GibBenefits) FreeRecord(r);
  FreeRecord(cx.PersonTable);
  // The handle is set to null after release, so the next run does not release it again.
  if (cx.JointAgeCalculator) EQADeinitialize(cx.JointAgeCalculator);
  cx.JointAgeCalculator = nullptr;
}

}  // namespace NUL
