// Rate selections and the mortality basis of a contract, and the calendar arithmetic of the valuation.
#include "CaseBasis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Dates.h"
#include "Regional.h"

namespace NAN {

namespace {

// Turns a contract's kind, dates, sexes and options into the keys for product data lookups, and
// uses them to fill the rate and mortality tables in the calculation context. Source, sex, product
// class and band are derived afresh from the current contract on each call, so the contract, its
// extras and its lives have to be loaded first. LoadCaseRates fills the regular mortality basis
// and then the case's charges, while the adjustment methods read one row per life and blend two
// for a joint contract. Ages, deferrals and month counts rest on DateDifference, which returns a
// signed result.
constexpr int kMonthLengths[13] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};  // [0] = December

bool JointContract(const CANCalcContext& cx) { return cx.contract.kind == 8; }
// Either part is enough: 0 years and 6 months is a certain period, and it takes a contract of kind
// 1 or 8 out of the LTLife class.
bool CertainPeriod(const CANCalcContext& cx) { return cx.extras.termYears != 0 || cx.extras.termMonths != 0; }

ESex DistinctSex(int sexCode) { return sexCode == 2 ? Female : Male; }

// Modes other than 1, 2 and 3 count as monthly, so the result stays above zero.
int MonthsPerPayment(int mode) {
  switch (mode) {
    case 1: return 12;
    case 2: return 6;
    case 3: return 3;
    default: return 1;
  }
}

// The age in whole years at the premium date, before the rate-up years.
int PremiumAge(const CANCalcContext& cx, int life) {
  const Life& l = cx.lives[life];
  // With rating kind 1 or 2 the rated date replaces the birth date, so that rating acts through
  // the date difference itself.
  const bool rated = l.ratingKind == 1 || l.ratingKind == 2;
  int years, months, days;
  DateDifference(cx.contract.premiumYear, cx.contract.premiumMonth, cx.contract.premiumDay,
                 rated ? l.ratedYear : l.birthYear, rated ? l.ratedMonth : l.birthMonth,
                 rated ? l.ratedDay : l.birthDay, &years, &months, &days);
  return years;
}

}  // namespace

void LoadArray(const std::vector<double>& values, double* places) {
  // The loop below writes kTablePlaces entries whatever the table's size, so a short table leaves
  // no values behind from an earlier load. A longer one is cut off.
  const size_t n = std::min<size_t>(values.size(), kTablePlaces - 1);
  places[0] = 0.0;
  for (size_t k = 1; k < kTablePlaces; ++k) places[k] = k <= n ? values[k - 1] : 0.0;
}

// The order of the tests is the precedence: a structured case is SST even when its funds are
// registered, and a commuted value wins over the plan kind. Non-registered funds give NRG before
// the plan kind is looked at.
ESource CaseSource(const CANCalcContext& cx) {
  if (cx.options.structured) return SST;
  if (!cx.header.registeredFunds) return NRG;
  if (cx.rates.commutedValue) return MTV;
  if (cx.options.registeredPlanKind == 3) return GRP;
  if (cx.options.registeredPlanKind == 2) return HBC;
  return RGI;
}

// In the unisex stage the key follows the life's place in the contract and not its sex: life 0
// reads Prime and the other life Joint.
ESex RateSex(const CANCalcContext& cx, int stageMode, int life) {
  if (stageMode == kUnisexStage) return life == 0 ? Prime : Joint;
  return DistinctSex(cx.lives[life].sexCode);
}

bool TermCertainOrLumpSum(const CANCalcContext& cx) { return cx.contract.kind == 3 || cx.contract.kind == 5; }
bool LumpSumContract(const CANCalcContext& cx) {
  const int k = cx.contract.kind;
  return k == 5 || k == 6 || k == 9;
}

// Life contracts without a certain period skip the term test. For the rest the limit itself still
// counts as short: with a limit of 10, a term of 10 years gives ST and 11 gives LTTemp.
EProduct ProductClass(const CANCalcContext& cx) {
  const int kind = cx.contract.kind;
  if ((kind == 1 || kind == 8) && !CertainPeriod(cx)) return LTLife;
  return ContractTermYears(cx) > cx.shortTermLimit ? LTTemp : ST;
}

int ContractBand(CANCalcContext& cx) {
  // The index is stored in the context as a side effect, even when the method goes on to return 1,
  // which is why the context is not const here. Contract 1 maps to index 0, and contracts from the
  // fourth on share index 3.
  if (!LumpSumContract(cx)) cx.caseRates.bandIndex = std::clamp(cx.currentContractNumber - 1, 0, 3);
  // The band varies just for non-registered LTLife contracts; other combinations look up their
  // data under band 1.
  if (CaseSource(cx) != NRG || ProductClass(cx) != LTLife || LumpSumContract(cx)) return 1;
  return cx.groupBands[cx.caseRates.bandIndex];
}

// Left-over days are dropped, so 2 years, 3 months and 20 days give 27. The result is negative
// when the commencement lies a month or more before the premium date.
int DeferralMonths(const CANCalcContext& cx) {
  const CurrentContract& c = cx.contract;
  int years, months, days;
  DateDifference(c.commencementYear, c.commencementMonth, c.commencementDay, c.premiumYear, c.premiumMonth,
                 c.premiumDay, &years, &months, &days);
  return years * 12 + months;
}

// The first matching rule decides: the guarantee period for kind 3, then a certain period, then
// the deferral for a lump sum, and otherwise the payment months counted for the case. Integer
// division drops a started year, so 131 months make 10 years.
int ContractTermYears(const CANCalcContext& cx) {
  const CurrentContract& c = cx.contract;
  if (c.kind == 3)
    return MonthsToTermEnd(c.paymentMode, c.commencement, c.guaranteeYears, c.guaranteeMonths, c.commencement) / 12;
  if (CertainPeriod(cx))
    return MonthsToTermEnd(c.paymentMode, c.commencement, cx.extras.termYears, cx.extras.termMonths,
                           c.commencement) /
           12;
  if (LumpSumContract(cx)) return DeferralMonths(cx) / 12;
  return cx.contracts.paymentMonthCount[0] / 12;
}

// Life 1 is loaded for kind 8 alone; for other contracts its basis keeps what it held before, so
// it must not be read.
void LoadMortalityBasis(CANCalcContext& cx, int basisMode) {
  CANData& data = *cx.data;
  const ESource source = CaseSource(cx);
  auto load = [&](int life, bool jointScales) {
    const Life& l = cx.lives[life];
    LifeBasis& b = cx.basis[life];
    const CMort* mort = nullptr;
    const CScale* scale1 = nullptr;
    const CScale* scale2 = nullptr;
    if (basisMode == kTaxationBasis) {
      int year = 0;
      data.GetTaxationMortality(DistinctSex(l.sexCode), &mort, &scale1, &year);
      // The taxation lookup returns one scale, which fills both scale arrays so that a reader of
      // either finds the same values.
      scale2 = scale1;
      b.referenceYear = year;
    } else {
      const ESex sex = basisMode == kUnisexBasis ? (life == 0 ? Prime : Joint) : DistinctSex(l.sexCode);
      const CMortAdj* m = data.GetMortAdj(source, sex);
      mort = data.GetMort(m->mortName, sex);
      // Life 0 finds its scales by the names in its mortality adjustment row, while the second
      // life of a joint contract finds them by source and sex.
      if (jointScales) {
        data.GetScales(source, sex, &scale1, &scale2);
      } else {
        scale1 = data.GetScale(m->scaleName1, sex);
        scale2 = data.GetScale(m->scaleName2, sex);
      }
      b.referenceYear = m->referenceYear;
    }
    // The table length comes from life 0 and is capped at the last place LoadArray can fill.
    if (life == 0) cx.caseRates.tableLength = static_cast<INT>(std::min<size_t>(mort->values.size(), kTablePlaces - 1));
    LoadArray(mort->values, b.baseSurvivors);
    LoadArray(scale1->values, b.scale1);
    LoadArray(scale2->values, b.scale2);
  };
  load(0, false);
  if (JointContract(cx)) load(1, true);
  // A unisex basis load leaves the annuity charge as it stands, so a charge already cleared during
  // the contract run does not come back.
  if (basisMode != kUnisexBasis) cx.caseRates.annuityCharge = cx.extras.annuityCharge;
  double first = 0.0, second = 0.0;
  data.GetAnnuityCharge(source, first, second);
  cx.caseRates.productAnnuityCharge = first + second / 12.0;
  // Rounding comes first because the tests below compare with exact literals. In the four listed
  // cases neither return rate equals the assumed one: 0.03, for example, gives 0.00 and 0.05.
  const double air = RoundReal(cx.extras.assumedInterest, 4, 3);
  double* rates = cx.caseRates.returnRates;
  if (air == 0.0) rates[0] = 0.03, rates[1] = 0.05;
  else if (air == 0.03) rates[0] = 0.00, rates[1] = 0.05;
  else if (air == 0.05) rates[0] = 0.03, rates[1] = 0.07;
  else if (air == 0.06) rates[0] = 0.03, rates[1] = 0.08;
  else rates[0] = 0.03, rates[1] = 0.07;
}

void LoadModificationVector(CANCalcContext& cx, ESex sex, int age) {
  const CAQXMod* row = cx.data->GetAQXMod(CaseSource(cx), sex, ContractBand(cx), age);
  LoadArray(row->values, cx.caseRates.modification);
  cx.caseRates.modificationCount = static_cast<INT>(row->values.size());
}

// Stage 0 switches to the unisex key once the contract has a unisex income or premium part, so
// both parts then read the same row. The row is found by the age at the premium date, without
// rate-up years.
const CRateAdj& RateAdjustmentRow(CANCalcContext& cx, int stageMode, int life) {
  if (stageMode == 0 && (cx.extras.incomeUnisexPortion != 0.0 || cx.contract.unisexPremium != 0.0))
    stageMode = kUnisexStage;
  return cx.data->GetRateAdj(ContractBand(cx), ProductClass(cx), CaseSource(cx), RateSex(cx, stageMode, life),
                             PremiumAge(cx, life));
}

// Weights the two lives' values by their age gap, the older life counting more. A male of 70 and a
// female of 63 compare as 70 and 60, so the gap of 10 gives w = 0.2 + 0.5 = 0.7. With a = 0.02 and
// b = 0.04, v is 0.7 * 0.02 + 0.3 * 0.04 = 0.026, and without a reduction the result is 0.02 +
// 0.04 - 0.026 = 0.034.
double JointBlend(const CANCalcContext& cx, int stageMode, double a, double b) {
  int x1 = PremiumAge(cx, 0), x2 = PremiumAge(cx, 1);
  if (stageMode != kUnisexStage) {
    // The three-year setback for sex code 2 applies to sex-distinct stages; the unisex stage
    // compares the plain ages.
    if (cx.lives[0].sexCode == 2) x1 -= 3;
    if (cx.lives[1].sexCode == 2) x2 -= 3;
  }
  double w = std::min(std::abs(x1 - x2) * 2 / 100.0, 1.0);
  // The weight starts at one half for equal ages and reaches 1 at a gap of 25 years, from where
  // the older life's value stands alone in v.
  w = std::min(w + 0.5, 1.0);
  const double v = x1 > x2 ? w * a + (1 - w) * b : (1 - w) * a + w * b;
  const double R = cx.extras.reductionOnDeath;
  // For other kinds than 1 the reduction leaves the first life's value whole and scales just what
  // the second life adds. With the numbers above and R = 0.5 that gives 0.02 + 0.5 * 0.014 =
  // 0.027, against 0.03 for kind 1.
  if (cx.extras.reductionKind != 1 && R != 0.0) return a + (1 - R) * (b - v);
  return (1 - R) * (a + b) - (1 - 2 * R) * v;
}

double LifeRateAdjustment(CANCalcContext& cx, int stageMode) {
  const double a = RateAdjustmentRow(cx, stageMode, 0).adj1;
  return JointContract(cx) ? JointBlend(cx, stageMode, a, RateAdjustmentRow(cx, stageMode, 1).adj1) : a;
}

double IndexedRateAdjustment(CANCalcContext& cx, int stageMode) {
  const int kind = cx.extras.indexationKind;
  // Kinds other than 3 and 4 return zero before any row is looked up.
  if (kind != 3 && kind != 4) return 0.0;
  auto pick = [kind](const CRateAdj& r) { return kind == 3 ? r.adj3 : r.adj2; };
  const double a = pick(RateAdjustmentRow(cx, stageMode, 0));
  return JointContract(cx) ? JointBlend(cx, stageMode, a, pick(RateAdjustmentRow(cx, stageMode, 1))) : a;
}

double SecondPortionAdjustment(CANCalcContext& cx, int stageMode) {
  const double a = RateAdjustmentRow(cx, stageMode, 0).adj4;
  return JointContract(cx) ? JointBlend(cx, stageMode, a, RateAdjustmentRow(cx, stageMode, 1).adj4) : a;
}

// The unisex default replaces the entered years just when the lives of the contract still hold the
// defaults for their sex. One changed value on either life of a joint contract keeps the entered
// years for both.
int RateUpYears(CANCalcContext& cx, int basisMode, int life) {
  const int entered = cx.lives[life].rateUp;
  if (basisMode != kUnisexBasis) return entered;
  CANData& data = *cx.data;
  const ESource source = CaseSource(cx);
  const int u1 = static_cast<int>(data.GetRateUp(source, DistinctSex(cx.lives[0].sexCode)));
  bool defaults = u1 == cx.lives[0].rateUp;
  if (JointContract(cx)) defaults = defaults && static_cast<int>(data.GetRateUp(source, DistinctSex(cx.lives[1].sexCode))) ==
                                            cx.lives[1].rateUp;
  if (!defaults) return entered;
  return static_cast<int>(data.GetRateUp(source, life == 0 ? Prime : Joint));
}

// Needs the contract, its extras and its lives loaded, because the mortality basis, the source and
// the annuity charge come from them. It refills the charges, so amounts cleared while a contract
// ran are back afterwards.
void LoadCaseRates(CANCalcContext& cx) {
  LoadMortalityBasis(cx, kRegularBasis);
  CaseRateSet& k = cx.caseRates;
  const CaseRates& r = cx.rates;
  for (int j = 0; j < 4; ++j) k.r[j] = r.interestRates[j];
  k.interestBaseRate = 1.0;
  for (int j = 0; j < 3; ++j) k.L[j] = std::trunc(r.interestYears[j]);
  k.inflationFactor = cx.data->GetInflationFactor(CaseSource(cx));
  k.specialCharge = r.specialCharge;
  k.premiumFee = r.policyFees[0];
  k.preVestingCharge = r.preVestingCharge;
  k.vestingCharge = r.vestingCharge;
  k.lumpSumCharge = r.lumpSumCharge;
  k.annuityCharge = cx.extras.annuityCharge;
  k.deathBenefitRate = r.deathBenefitRate;
  k.expenseMargin = r.expenseMargin;
  BandPresets& p = cx.presets;
  for (int j = 0; j < 5; ++j) p.commissionRates[j] = r.commissionRates[j];
  p.commissionRates[5] = p.commissionRates[6] = 0.0;
  for (int j = 0; j < 4; ++j) p.commissionWidths[j] = r.commissionYears[j];
  // Four commission widths are given for five rates; the huge width leaves the fifth band and
  // those after it open-ended.
  for (int j = 4; j < 7; ++j) p.commissionWidths[j] = 999999999.0;
  for (int j = 0; j < 3; ++j) p.overrideRates[j] = r.overrideRates[j];
  p.overrideWidths[0] = r.overrideYears[0];
  p.overrideWidths[1] = r.overrideYears[1];
  p.overrideWidths[2] = 0.0;
}

// ---- Calendar arithmetic

void DateDifference(int ay, int am, int ad, int by, int bm, int bd, int* years, int* months, int* days) {
  bool negate = false;
  // The later date goes first and the sign is put back at the end, so the borrowing below deals
  // with one direction and years, months and days share one sign.
  if (ay < by || (ay == by && (am < bm || (am == bm && ad < bd)))) {
    std::swap(ay, by);
    std::swap(am, bm);
    std::swap(ad, bd);
    negate = true;
  }
  int borrow = 0;
  int d;
  const int lastDay = am >= 1 && am <= 12 ? kMonthLengths[am] : 31;
  if (ad >= bd) {
    d = ad - bd;
  } else if (ad == lastDay) {
    d = 0;
  } else {
    const int before = am >= 1 && am <= 12 ? kMonthLengths[am - 1] : 31;
    // The days left in the month before are added, and none when the start day lies past that
    // month's end. From 20 January to 10 March this is 10 + (28 - 20) = 18 days, and the borrow
    // leaves 1 month.
    d = ad + std::max(before - bd, 0);
    borrow = 1;
  }
  int m = am - bm - borrow;
  int y = ay - by;
  if (m < 0) {
    m += 12;
    y -= 1;
  }
  *years = negate ? -y : y;
  *months = negate ? -m : m;
  *days = negate ? -d : d;
}

// The later date is passed first, so the count is positive when `to` follows `from`; left-over
// days are dropped.
int MonthsBetween(LONG from, LONG to) {
  int y, m, d;
  DateDifference(GetYearFromJulian(to), GetMonthNumFromJulian(to), GetDayFromJulian(to), GetYearFromJulian(from),
                 GetMonthNumFromJulian(from), GetDayFromJulian(from), &y, &m, &d);
  return y * 12 + m;
}

LONG TermEndDate(int paymentMode, LONG start, int years, int months) {
  int year = GetYearFromJulian(start) + years;
  // Taking one payment interval off can push the month to zero or below, which the loops then
  // carry into the year. A 10-year term from 15 January 2020 with yearly payments has month 1 - 12
  // = -11, so it ends on 15 January 2029.
  int month = GetMonthNumFromJulian(start) + months - MonthsPerPayment(paymentMode);
  const int day = GetDayFromJulian(start);
  while (month > 12) month -= 12, ++year;
  while (month < 1) month += 12, --year;
  LONG end = DateToJulian(day, month, year);
  // 29 February is moved to the 28th even in a leap year, in line with the 28-day February of
  // DateDifference.
  if (end < 0 || (month == 2 && day == 29)) {
    const int last = month == 2 ? 28 : (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
    end = DateToJulian(last, month, year);
  }
  return end;
}

int MonthsToTermEnd(int paymentMode, LONG start, int years, int months, LONG reference) {
  return static_cast<int>(CalcModPeriodsBetweenJulians(reference, TermEndDate(paymentMode, start, years, months), 4));
}

}  // namespace NAN
