// The results writer of a trial.
#include "ResultsWriter.h"

#include <algorithm>

#include "AnInputKeywords.h"
#include "CaseBasis.h"
#include "InputRecord.h"
#include "Vector.h"

namespace NAN {

namespace {

// Case results (subclass 259).
constexpr int kColumnSolved = 183;       // 183-186 r
constexpr int kColumnRate = 187;         // 187-190 r
constexpr int kTaxYears = 301;           // i
constexpr int kAnnuityAmount = 364;      // r
constexpr int kReturnRates = 468;        // 468, 469 r
constexpr int kJointInputsEcho = 486;    // 486-489 r
constexpr int kJointDivisorEcho = 492;   // r
constexpr int kBandsUsed = 498;          // 498-501 i
constexpr int kIncomeSchedule = 249;     // 249-298 v
constexpr int kPrescribedTaxable = 359;  // v
constexpr int kMortalityName = 223;      // s
constexpr int kFirstIncrease = 233;      // v, a real for a case that is not structured
constexpr int kSlotTables520 = 520;      // v
// The result set's vectors in the result-vector table: 102, 194, 209, 214, 234, 235, 239, 245.
constexpr int kBound102 = 0, kBound194 = 1, kBound209 = 2, kBound234 = 4, kBound235 = 5, kBound239 = 6,
              kBound245 = 7;

void SetElement(HVector v, int i, double value) {
  if (v) VecLLSetValI(v, i, value);
}

// Elements 0 ... n - 1 of a case result vector from places 1 ... n.
void SetSlots(HSCINSTANCE C, INT keyword, const double* places, int n) {
  HVector v = SERFIO_GetVector(C, keyword);
  for (int i = 0; i < n; ++i) SetElement(v, i, places[i + 1]);
}

// The name of the case's mortality table: the prime basis of its source of funds.
void WriteMortalityName(CANCalcContext& cx, HSCINSTANCE C) {
  CANData& data = *cx.data;
  const CMortAdj* adj = data.GetMortAdj(CaseSource(cx), Prime);
  SERFIO_PutString(C, kMortalityName, data.GetMort(adj->mortName, Prime)->name.c_str());
}

// What the accumulation filed per group and slot, and the group's interest table numbers.
void WriteGroupFilings(const CANCalcContext& cx, HSCINSTANCE C) {
  const LoopState& s = cx.loop;
  const bool structured = cx.options.structured != 0;
  for (int g = 1; g <= kMaxGroups; ++g) {
    const GroupFiling& f = s.groups[g];
    SetSlots(C, 192 + g, f.lumpSumPer1000, kLumpSumSlots);
    SetSlots(C, 197 + g, f.lumpSumRate, kLumpSumSlots);
    SetSlots(C, 402 + g, f.lumpSumTax, kLumpSumSlots);
    SetSlots(C, 207 + g, f.costOfIncome, kIncomeSlots);
    SetSlots(C, 212 + g, f.rate, kIncomeSlots);
    SetSlots(C, 335 + g, f.guaranteeYears, kIncomeSlots);
    SetSlots(C, 340 + g, f.guaranteeMonths, kIncomeSlots);
    SetSlots(C, 345 + g, f.guaranteeEnd, kIncomeSlots);
    SetSlots(C, 350 + g, f.lastGuaranteed, kIncomeSlots);
    SetSlots(C, 392 + g, f.tax, kIncomeSlots);
    SetSlots(C, 397 + g, f.indexedRate, kIncomeSlots);
    SERFIO_PutRealNum(C, 202 + g, f.lumpSumPremium);
    SERFIO_PutRealNum(C, 217 + g, f.periodicPremium);
    if (structured) SetSlots(C, 232 + g, f.firstIncrease, kIncomeSlots);
    // Interest table numbers (32767 none) and the report's (999 none).
    SERFIO_PutInteger(C, 476 + g, f.firstTable);
    SERFIO_PutBoolType(C, 471 + g, f.firstTableChanged);
    SERFIO_PutInteger(C, 237 + g, structured ? f.firstTable : f.contractTable);
    SERFIO_PutBoolType(C, 242 + g, f.contractTableChanged);
    SERFIO_PutInteger(C, 307 + g, f.reportTables[0]);
    SERFIO_PutInteger(C, 312 + g, f.reportTables[1]);
    const INT kind = cx.val.rateKind[g];
    SERFIO_PutBoolType(C, 317 + g, kind == 1 || kind == 3);
    SERFIO_PutBoolType(C, 322 + g, kind == 2 || kind == 3);
  }
  HVector tables = SERFIO_GetVector(C, kSlotTables520);
  for (int i = 0; i < kSlotTables; ++i) SetElement(tables, i, s.slotTables[i]);
  // The premium split tables: rows 1 ... 5, places 1 ... 10.
  const ContractValuation& v = cx.val;
  for (int r = 1; r <= 5; ++r) {
    SetSlots(C, 441 + r, v.primeShare[0][r], kIncomeSlots);
    SetSlots(C, 446 + r, v.jointShare[0][r], kIncomeSlots);
    SetSlots(C, 451 + r, v.primeShare[1][r], kIncomeSlots);
    SetSlots(C, 456 + r, v.jointShare[1][r], kIncomeSlots);
  }
  // The groups' report values: the largest over the groups of a structured settlement, else group 1's.
  double deferral = s.groups[1].deferral, rate = s.groups[1].deferralRate;
  if (structured)
    for (int g = 2; g <= kMaxGroups; ++g)
      if (s.groups[g].deferral > deferral) deferral = s.groups[g].deferral, rate = s.groups[g].deferralRate;
  SERFIO_PutRealNum(C, 328, deferral);
  SERFIO_PutRealNum(C, 329, rate);
}

// The case summary: the first solve's factors, the sums of the solves, the rounded tax amounts, the variable
// portion and the variable contract's totals. Layout:
//   224 / 225 the last solve's annuity and death-benefit factors, 226 / 227 the first solve's, 228 the grossed-up
//   premiums, 229 their death-benefit parts, 230 income x annuity factor, 231 the integration values, 232 the
//   bridge value; 410-413 the incomes of groups 1-4, 432 the case's; 415-418 the first taxed contract's first four
//   taxable amounts, 419 a lump sum's, 420 the deferral death benefits; 421-425 the lump sums' amount, premium and
//   charge value, the pre-vesting and vesting values; 426 A_add of the first premium contract, 427 / 429 the
//   variable portion's income x annuity factor (main, unisex part), 428 / 430 its grossed-up premium and
//   death-benefit part, 431 / 433 the unisex part's grossed-up premium and death-benefit part, 434 its income x
//   annuity factor.
void WriteSummary(const CANCalcContext& cx, HSCINSTANCE C) {
  const LoopState& s = cx.loop;
  const CaseSummary& m = s.summary;
  const double summary[9] = {m.annuityFactor,    m.deathBenefitFactor, m.firstAnnuityFactor,
                             m.firstDeathBenefitFactor, m.grossedUp, m.deathBenefitPart,
                             m.incomeFactor,     m.integration,        m.bridge};
  for (int i = 0; i < 9; ++i) SERFIO_PutRealNum(C, 224 + i, summary[i]);
  for (int g = 1; g <= 4; ++g) SERFIO_PutRealNum(C, 409 + g, s.groups[g].income);
  double income = 0.0;
  for (int g = 1; g <= kMaxGroups; ++g) income += s.groups[g].income;
  for (int i = 0; i < 5; ++i) SERFIO_PutRealNum(C, 415 + i, m.tax[i]);
  SERFIO_PutRealNum(C, 420, m.deferredValue);
  const double lumpSums[5] = {m.lumpSumAmount, m.lumpSumPremium, m.lumpSumChargeValue, m.preVesting, m.vesting};
  for (int i = 0; i < 5; ++i) SERFIO_PutRealNum(C, 421 + i, lumpSums[i]);
  const double rest[9] = {m.annuityChargeValue,     m.variableIncomeFactor[0],  m.variableGrossedUp,
                          m.variableIncomeFactor[1], m.variableDeathBenefitPart, m.unisexGrossedUp,
                          income,                    m.unisexDeathBenefitPart,   m.unisexIncomeFactor};
  for (int i = 0; i < 9; ++i) SERFIO_PutRealNum(C, 426 + i, rest[i]);
  SERFIO_PutRealNum(C, 515, m.unisexPartPremium);
  // Variable contracts.
  SERFIO_PutRealNum(C, 378, m.variableIncome);
  SERFIO_PutRealNum(C, 379, m.guaranteedIncome);
  SERFIO_PutRealNum(C, 380, m.variablePremium);
  SERFIO_PutRealNum(C, 381, m.guaranteedPremium);
  SERFIO_PutRealNum(C, 383, m.variableAnnuityFactor[0]);
  SERFIO_PutRealNum(C, 384, m.variableAnnuityFactor[1]);
  SERFIO_PutRealNum(C, 385, m.variableDeathBenefitFactor[0]);
  SERFIO_PutRealNum(C, 386, m.variableDeathBenefitFactor[1]);
  SERFIO_PutRealNum(C, 387, m.trailer);
  // The variable income under four return rates.
  const VariableIllustration& w = s.variable;
  SERFIO_PutInteger(C, 371, w.rowCount);
  HVector rows[6];
  for (int i = 0; i < 6; ++i) rows[i] = SERFIO_GetVector(C, 372 + i);
  for (int r = 0; r < kIllustrationRows; ++r) {
    SetElement(rows[0], r, w.rowYear[r]);
    SetElement(rows[1], r, w.rowCalendarYear[r]);
    for (int j = 0; j < 4; ++j) SetElement(rows[2 + j], r, w.rowAmounts[j][r]);
  }
  // Case values.
  SERFIO_PutInteger(C, 299, m.largestTermYears);
  SERFIO_PutInteger(C, 300, s.shiftedPasses);
  SERFIO_PutRealNum(C, 302, m.termSpread);
  SERFIO_PutBoolType(C, 358, m.variableContract);
  SERFIO_PutInteger(C, 467, s.deferredContracts);
  SERFIO_PutRealNum(C, 470, m.finalRate);
  SERFIO_PutRealNum(C, 471, m.ltcRate);
  SERFIO_PutRealNum(C, 518, m.ltcYears);
  SERFIO_PutRealNum(C, 493, m.secondPortionAdjustment);
  SERFIO_PutRealNum(C, 509, m.indexedRateAdjustment);
  HVector tables = SERFIO_GetVector(C, 512);
  for (int i = 0; i < kPremiumSlots; ++i) SetElement(tables, i, m.premiumTables[i]);
}

}  // namespace

void WriteResults(CANCalcContext& cx) {
  HSCINSTANCE R = cx.currentResult;
  HSCINSTANCE C = cx.caseResult;
  const INT F = cx.firstPass;
  const INT P = cx.resultPassWord;
  if (R) {
    if (P == 0 && F == 1) {
      SERFIO_PutRealNum(R, kw::kResult139, 0.0);
      SERFIO_PutRealNum(R, kw::kResult139 + 1, 0.0);
      SERFIO_PutRealNum(R, kw::kResult139 + 3, 0.0);
    }
    if (F == 1) {
      SERFIO_PutJulian(R, kw::kFirstDate, cx.header.calculationDate);
      SERFIO_PutJulian(R, kw::kLastDate, cx.header.calculationDate);
      SERFIO_PutBoolType(R, kw::kResultFlag, cx.loop.passes > 0);
      SERFIO_PutRealNum(R, kw::kResult139 + 2, 0.0);
      SERFIO_PutJulian(R, kw::kDate201, DIDU_NODATE);
      SERFIO_PutBoolType(R, kw::kEndsNegative, 0);
      SERFIO_PutRealNum(R, kw::kResult273, 0.0);
    }
    SERFIO_PutBoolType(R, kw::kLapsed, 0);
    if (HVector* b = cx.boundVectors) {
      const int i = F - 1;
      if (P != 0) SetElement(b[kBound234], i, 0.0), SetElement(b[kBound235], i, 0.0);
      for (int k : {kBound102, kBound194, kBound209, kBound239, kBound245}) SetElement(b[k], i, 0.0);
    }
  }
  if (!C) return;
  for (int p = 1; p <= 4; ++p) {
    const double solved = cx.loop.columnResult[p];
    SERFIO_PutRealNum(C, kColumnSolved + p - 1, solved == -1.0 ? -1.0 : RoundAmount(solved, 2));
    SERFIO_PutRealNum(C, kColumnRate + p - 1, cx.loop.columnRate[p]);
  }
  SERFIO_PutRealNum(C, kAnnuityAmount, cx.loop.purchaseAmount[1]);
  SERFIO_PutRealNum(C, kReturnRates, cx.caseRates.returnRates[0]);
  SERFIO_PutRealNum(C, kReturnRates + 1, cx.caseRates.returnRates[1]);
  SERFIO_PutInteger(C, kTaxYears, cx.taxYearCount);
  for (int j = 0; j < 4; ++j) {
    SERFIO_PutRealNum(C, kJointInputsEcho + j, cx.options.jointInputs[j]);
    SERFIO_PutInteger(C, kBandsUsed + j, cx.groupBands[j]);
  }
  SERFIO_PutRealNum(C, kJointDivisorEcho, cx.options.jointDivisor);
  // Taxable portions by column and year, with the year numbers, for the case's tax years.
  if (!cx.options.structured) {
    static constexpr int kTaxable[4] = {192, 305, 306, 307}, kPositive[4] = {503, 504, 505, 506};
    const int T = std::min<int>(cx.taxYearCount, kTaxRows);
    HVector years = SERFIO_GetVector(C, 191);
    for (int p = 0; p < 4; ++p) {
      HVector taxable = SERFIO_GetVector(C, kTaxable[p]), positive = SERFIO_GetVector(C, kPositive[p]);
      for (int y = 0; y < T; ++y) {
        SetElement(taxable, y, cx.loop.columnTaxable[p + 1][y]);
        SetElement(positive, y, cx.loop.columnPositiveTaxable[p + 1][y]);
        if (p == 0) SetElement(years, y, cx.loop.yearNumbers[y]);
      }
    }
    if (!cx.header.prescribed) {
      HVector v = SERFIO_GetVector(C, kPrescribedTaxable);
      for (int y = 0; y < 99; ++y) SetElement(v, y, cx.loop.columnTaxable[1][y]);
    }
  }
  WriteGroupFilings(cx, C);
  WriteSummary(cx, C);
  if (!cx.options.structured) {
    // The case's first increase month: the first one filed.
    INT first = 0;
    for (int g = kMaxGroups; g >= 1; --g)
      if (cx.loop.groups[g].increaseFiled) first = cx.loop.groups[g].firstIncreaseMonth;
    // The value goes into the vector the keyword holds, every place of it, as the one-value vector the store
    // would put there: the handle stays the one that the trial's table and the cursors' caches hold.
    if (HVector v = SERFIO_GetVector(C, kFirstIncrease)) {
      const INT n = std::max<INT>(VecLLGetPhyCountUsed(v), 1);
      for (INT i = 0; i < n; ++i) VecLLSetValI(v, i, first);
    } else {
      SERFIO_PutRealNum(C, kFirstIncrease, first);
    }
  }
  if (P == 0 && cx.resultSetCount == 1) WriteMortalityName(cx, C);
  // The annual taxable amount of a prescribed annuity (0 when not positive).
  if (cx.header.prescribed && cx.boundVectors)
    SetElement(SERFIO_GetVector(C, kPrescribedTaxable), 0, cx.loop.prescribedTaxable > 0.0 ? cx.loop.prescribedTaxable : 0.0);
}

void WriteIncomeSchedule(CANCalcContext& cx, int g, int s, int n, const double* firstPayments, const double* totals) {
  if (g < 1 || g > 5 || s < 1 || s > 10 || !cx.caseResult) return;
  HVector v = SERFIO_GetVector(cx.caseResult, kIncomeSchedule + 10 * (g - 1) + (s - 1));
  for (int i = 0; i < n; ++i) {
    SetElement(v, i, firstPayments[i]);
    SetElement(v, n + i, totals[i]);
  }
}

}  // namespace NAN
