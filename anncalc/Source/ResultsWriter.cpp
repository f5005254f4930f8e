// The results writer of a trial.
#include "ResultsWriter.h"

#include <algorithm>

#include "AnInputKeywords.h"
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
// The result set's vectors in the result-vector table: 102, 194, 209, 214, 234, 235, 239, 245.
constexpr int kBound102 = 0, kBound194 = 1, kBound209 = 2, kBound234 = 4, kBound235 = 5, kBound239 = 6,
              kBound245 = 7;

void SetElement(HVector v, int i, double value) {
  if (v) VecLLSetValI(v, i, value);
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
