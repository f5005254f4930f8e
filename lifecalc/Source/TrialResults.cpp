// The results of a trial: the trial summary (subclass 5) and the detailed report record (subclass 258) of the
// trial's scenario, written year by year through handle tables bound in year 1, and the rate of return of the
// ziruruvited premiums.
#include <algorithm>
#include <cstring>

#include "Dates.h"
#include "Engine.h"
#include "sharedcore/IRR.h"
#include "LfInputKeywords.h"
#include "ProjectionWork.h"
#include "TrialResults.h"

namespace NLC {

namespace {

// Writes the projected figures of a trial into the store. WriteTrialYear runs once per year in
// rising order: year 1 finds or adds the scenario's instances and binds their vectors into handle
// tables, and later years write through those handles. WriteYearOneDetails adds the figures that
// are stored once and not per year. After the loop TrialRateOfReturn computes and writes the
// yearly rates, and CloseTrialResults empties the handle tables. ReturnOfPremiumValues serves both
// the yearly vectors and the rate of return, and the whole depends on ProjectTrialYear having
// filled s.work first.
constexpr int kDetailSC = 258;

// Sets the vector up for yearly values counted from base. Callers go on with the handle
// VecLLSetBaseDate returns, not with the one they passed in.
HVector YearVector(HVector v, LONG base) {
  if (!v) return nullptr;
  VecSetQuantizationOpt(v, 2);
  VecSetPropagationOpt(v, 2);
  return VecLLSetBaseDate(v, base);
}

// Year y is stored at index y - 1. A null handle is skipped, so a keyword without a vector loses
// its own column and no other.
void Put(HVector v, int y, double x) {
  if (v) VecLLSetValI(v, y - 1, x);
}

// The instance of a scenario, adding instances until there are that many.
HSCINSTANCE ScenarioInstance(EngineState& s, int sc) {
  // The scenario number doubles as the instance's ordinal, and anything below 1 uses instance 1.
  // For scenario 3 with one instance present, two are added and the third is returned.
  const int want = std::max(s.scenario, 1);
  int have = SERFPEEK_NumSubClasses(s.didu, sc);
  while (have < want) {
    SERFUTIL_ForceVecToArray(s.didu, 1, static_cast<WORD>(std::max(s.lastTrialYear, 1)));
    if (!SERFIO_NewSCInstance(s.didu, sc)) return nullptr;
    ++have;
  }
  return SERFIO_OrdinaltoSCInstance(s.didu, sc, want);
}

// Fetches the vector and sets its base date again at each call, unlike Put, which writes through a
// handle bound earlier. The index counts from 0 and is a list or person position, not a year.
void PutVectorAt(HSCINSTANCE inst, int kw, int index, double x, LONG base) {
  if (!inst) return;
  if (HVector v = YearVector(SERFIO_GetVector(inst, kw), base)) VecLLSetValI(v, index, x);
}

void PutList(HSCINSTANCE inst, int kw, const double* values, int count, LONG base) {
  for (int i = 0; i < count; ++i) PutVectorAt(inst, kw, i, values[i], base);
}

// A person's position (from 0) among the insureds and among the other participants, -1 when not there; the
// insureds' tables hold five positions, the other participants' four.
int InsuredPosition(const EngineState& s, int person) {
  // The second bound keeps the position inside the tables: an insured beyond kMaxInsureds gives
  // -1, and the callers then skip the rider.
  for (int i = 0; i < s.insuredCount && i < kMaxInsureds; ++i)
    if (s.insureds[i] == person) return i;
  return -1;
}
int OtherPosition(const EngineState& s, int person) {
  for (int i = 0; i < s.otherAdultCount && i < kMaxOtherLives; ++i)
    if (s.otherAdults[i] == person) return i;
  return -1;
}

// The return-of-premium values of year y.
struct RopValues {
  double baseDeath, baseSurrender, riderDeath, riderSurrender;
};

// Sums the premiums from year 1 at each call and carries nothing over, so it can be asked for
// years in any order; ComputeTrialIrr goes through them again after the writing loop.
RopValues ReturnOfPremiumValues(const EngineState& s, const ProjectionWork& w, int y) {
  RopValues r{};
  const int p = s.paymentsPerYear;
  double A = 0;
  for (int k = 1; k <= y; ++k) A += p * w.baseModalNetYear[k] + w.baseModalExtrasYear[k] + w.baseRopAnnual[k];
  // The factor is a percentage: 50 with 2000 paid gives 1000.
  if (A > 0) r.baseSurrender = Cents(s.rateBlock->ropSurrender[y] * 0.01 * A);
  if (s.returnFlags & 1024) {
    // The refund at death stays within the year's face amount: 12000 paid on a face of 10000 gives
    // 10000. Products outside 5 to 10 and 18 to 25 are held to the year's base death benefit as
    // well.
    r.baseDeath = std::min(s.face[y], A);
    const int code = s.productCode;
    if (!((code >= 5 && code <= 10) || (code >= 18 && code <= 25))) r.baseDeath = std::min(r.baseDeath, w.baseDeathBenefit[y]);
  }
  auto rider = [&](const CoverageWork& c, int flags, double amount, const double* factors) {
    // A coverage without a premium in year y refunds nothing, even when earlier years had
    // premiums. The negated comparison turns away NaN too.
    if (!(c.annual[y] > 0.01)) return;
    double sum = 0;
    for (int k = 1; k <= y; ++k) sum += c.perPayment[k];
    const double total = p * sum;
    const double death = (flags & 1024) ? total : 0;
    const double surrender = (flags & 16384) && factors[y] > 0 ? Cents(total * factors[y] * 0.01) : 0;
    // Each rider is capped by its own amount before it is added: refunds of 1200 and 300 on
    // amounts of 1000 each give 1300, not 1500.
    r.riderDeath += std::min(death, amount);
    r.riderSurrender += std::min(surrender, amount);
  };
  for (int i = 0; i < s.baseCICount; ++i)
    if (s.baseCI[i]) rider(w.baseCI[i], s.baseCI[i]->returnFlags, s.baseCI[i]->face, s.baseCI[i]->surrenderFactors);
  for (int i = 0; i < s.otherCICount; ++i)
    if (s.otherCI[i]) rider(w.otherCI[i], s.otherCI[i]->returnFlags, s.otherCI[i]->face, s.otherCI[i]->surrenderFactors);
  // A child's record has the refund bits in flags itself, so that field is passed where the other
  // two lists pass returnFlags.
  for (int i = 0; i < s.childCICount; ++i)
    if (s.childCI[i]) rider(w.childCI[i], s.childCI[i]->flags, s.childCI[i]->face, s.childCI[i]->surrenderFactors);
  return r;
}

// Runs in year 1 of a trial whose free pass flag is clear. Scenario 1 gets the full set of
// figures; the others stop after their rates, the lapse mark and, for scenario 4, the exempt flag.
void WriteYearOneDetails(EngineState& s, ProjectionWork& w, HSCINSTANCE d) {
  const LONG base = s.startDate;
  const int p = s.paymentsPerYear;
  const TrialWork& t = *s.trialBlock;
  // Rates of the scenario.
  if (s.scenario == 4) SERFIO_PutRealNum(d, 188, t.interest[1] * 100), SERFIO_PutRealNum(d, 192, 0);
  if (s.scenario == 3) SERFIO_PutRealNum(d, 190, 0);
  if (s.scenario == 2) SERFIO_PutRealNum(d, 191, 0);
  // CalcTrial raises s.lapseSeen after its writing loop, so a lapse it recorded there comes from
  // an earlier trial.
  SERFIO_PutBoolType(d, 364, s.lapseSeen);
  if (!s.scenarioOne) {
    // 352 holds the maturity marker and 353 the guaranteed cash values: only scenario 4 has a keyword of its own.
    if (s.scenario == 4) SERFIO_PutInteger(d, 354, s.exemptBlock->exemptFlag);
    return;
  }
  // Commission figures.
  SERFIO_PutRealNum(d, 373, s.commissionBlock->baseCommission[1]);
  SERFIO_PutRealNum(d, 374, w.firstYearPremium);
  const ProjectionWork::FirstYearList& k1 = w.termKind[0];
  const ProjectionWork::FirstYearList& k2 = w.termKind[1];
  const ProjectionWork::FirstYearList& ko = w.termKind[2];
  SERFIO_PutRealNum(d, 379, k1.rate);
  // Both branches come to 380 + i, so ten premiums fill 380 to 389. The scalar keywords end there;
  // the vector at 854 below takes the whole list.
  for (int i = 0; i < std::min(k1.count, 10); ++i) SERFIO_PutRealNum(d, i < 5 ? 380 + i : 385 + i - 5, k1.premium[i]);
  SERFIO_PutRealNum(d, 390, k2.rate);
  for (int i = 0; i < std::min(k2.count, 10); ++i) SERFIO_PutRealNum(d, i < 5 ? 391 + i : 396 + i - 5, k2.premium[i]);
  for (int i = 0; i < std::min(ko.count, 10); ++i) {
    SERFIO_PutRealNum(d, 401 + i, ko.rates[i]);
    SERFIO_PutRealNum(d, i < 5 ? 411 + i : 416 + i - 5, ko.premium[i]);
  }
  SERFIO_PutRealNum(d, 421, w.firstCpr.rate);
  for (int i = 0; i < std::min(w.firstCpr.count, 6); ++i) SERFIO_PutRealNum(d, 422 + i, w.firstCpr.premium[i]);
  SERFIO_PutRealNum(d, 462, w.firstChildCI.rate);
  for (int i = 0; i < std::min(w.firstChildCI.count, 10); ++i) SERFIO_PutRealNum(d, 463 + i, w.firstChildCI.premium[i]);
  SERFIO_PutRealNum(d, 473, w.firstMultiChild.rate);
  for (int i = 0; i < std::min(w.firstMultiChild.count, 10); ++i) SERFIO_PutRealNum(d, 474 + i, w.firstMultiChild.premium[i]);
  PutList(d, 854, k1.premium, k1.count, base);
  PutList(d, 855, k2.premium, k2.count, base);
  PutList(d, 856, ko.premium, ko.count, base);
  PutList(d, 857, ko.rates, ko.count, base);
  PutList(d, 858, w.firstCpr.premium, w.firstCpr.count, base);
  PutList(d, 859, w.firstChildCI.premium, w.firstChildCI.count, base);
  PutList(d, 860, w.firstMultiChild.premium, w.firstMultiChild.count, base);
  SERFIO_PutRealNum(d, 808, 0), SERFIO_PutRealNum(d, 810, 0), SERFIO_PutRealNum(d, 719, 0);
  for (int kw : {809, 811, 720}) PutVectorAt(d, kw, 0, 0, base);
  // The CI first-year categories.
  for (int c = 0; c < 10; ++c) {
    const CategoryKeywords& k = kCategoryKeywords[c];
    const ProjectionWork::FirstYearList& l = w.ciCategory[c];
    SERFIO_PutRealNum(d, k.rate, l.rate);
    PutList(d, k.premiums, l.premium, l.count, base);
    PutList(d, k.ropRates, l.ropRate, l.count, base);
    PutList(d, k.ropCommissions, l.ropCommission, l.count, base);
    PutList(d, k.ropPremiums, l.ropPremium, l.count, base);
  }
  PutList(d, 828, w.firstChildCI.ropRate, w.firstChildCI.count, base);
  PutList(d, 839, w.firstChildCI.ropCommission, w.firstChildCI.count, base);
  PutList(d, 850, w.firstChildCI.ropPremium, w.firstChildCI.count, base);

  // Proposal figures.
  SERFIO_PutInteger(d, 194, s.issueAge);
  SERFIO_PutInteger(d, 197, s.maturityAge);
  // Only the low byte is stored: 258 would be written as 2.
  SERFIO_PutInteger(d, 363, s.premiumOption & 0xFF);
  SERFIO_PutInteger(d, 352, s.furtherInt & 0xFF);
  SERFIO_PutRealNum(d, 361, w.firstReportedModal);
  SERFIO_PutRealNum(d, 186, w.firstTotalModal);
  SERFIO_PutRealNum(d, 434, w.baseRopModal[0]);
  SERFIO_PutRealNum(d, 362, w.firstTotalOutlay);
  SERFIO_PutRealNum(d, 187, w.firstDepositPerPayment);
  SERFIO_PutRealNum(d, 189, 0);
  SERFIO_PutRealNum(d, 193, w.gicRate[1]);
  SERFIO_PutInteger(d, 195, w.offsetSummaryYear);
  SERFIO_PutInteger(d, 196, w.shortfallYear - 1);
  SERFIO_PutInteger(d, 198, s.exemptBlock->exemptFlag);

  // The base plan's ratings.
  if (!s.joint) {
    SERFIO_PutInteger(d, 199, s.actualAge + s.ageAddition);
    if (s.hasRating || s.hasSecondRating) {
      SERFIO_PutRealNum(d, 208, w.baseModalFlat[0]);
      SERFIO_PutRealNum(d, 213, w.baseModalTemp[0]);
    }
    SERFIO_PutRealNum(d, 218, s.percentRating / 100);
    if (s.hasSecondRating) SERFIO_PutRealNum(d, 220, w.baseModalTemp2[0]);
  } else {
    // These keywords are not consecutive, so they need a table where the other ratings use a first
    // keyword plus k.
    static const int kTable[kMaxInsureds] = {218, 219, 861, 862, 863};
    for (int k = 0; k < s.jointLifeCount && k < kMaxInsureds; ++k) {
      const JointLife& life = s.jointLives[k];
      // Five lives fill 199 to 203, and the child riders' years start at 204. A larger
      // kMaxInsureds would make the two ranges overlap.
      SERFIO_PutInteger(d, 199 + k, life.age + life.ageAddition);
      if (s.hasRating || s.hasSecondRating) {
        SERFIO_PutRealNum(d, 208 + k, w.insuredModalFlat[k][0]);
        SERFIO_PutRealNum(d, 213 + k, w.insuredModalTemp[k][0]);
      }
      SERFIO_PutRealNum(d, kTable[k], life.percentRating / 100);
    }
  }

  // ADB and GIB per insured position.
  for (int k = 0; k < kMaxInsureds; ++k) {
    SERFIO_PutRealNum(d, 302 + k, w.adb[k].modal[0]);
    // yearsCover counts the first year as well, so 21 is written as 20; an inactive benefit gets
    // 0.
    SERFIO_PutInteger(d, 307 + k, s.adb[k].active ? s.adb[k].yearsCover - 1 : 0);
    SERFIO_PutRealNum(d, 312 + k, w.adb[k].modalExtra[0]);
    SERFIO_PutRealNum(d, 329 + k, w.gib[k].modal[0]);
    SERFIO_PutInteger(d, 334 + k, s.gib[k].active ? s.gib[k].yearsCover - 1 : 0);
  }
  for (int q = 0; q < s.otherAdbCount && q < kMaxOtherLives; ++q) {
    // By the participant's position (from 1).
    SERFIO_PutRealNum(d, 317 + q, w.otherAdb[q].modal[0]);
    SERFIO_PutInteger(d, 321 + q, s.otherAdb[q].yearsCover - 1);
    SERFIO_PutRealNum(d, 325 + q, w.otherAdb[q].modalExtra[0]);
  }
  // Both vectors are cleared over their full length first, because the loop below writes just the
  // positions in use.
  for (int kw : {339, 340})
    if (HVector v = YearVector(SERFIO_GetVector(d, kw), base))
      for (int i = 0; i < kYears; ++i) VecLLSetValI(v, i, 0);
  for (int q = 0; q < s.otherGibCount && q < kMaxOtherLives; ++q) {
    PutVectorAt(d, 339, q, w.otherGib[q].modal[0], base);
    PutVectorAt(d, 340, q, s.otherGib[q].yearsCover - 1, base);
  }

  // Term riders: the insureds' by insured position, joint ones into vectors by that position, the other
  // participants' into vectors by their position.
  for (int list = 0; list < 2; ++list) {
    const int count = list ? s.otherRiderCount : s.baseRiderCount;
    for (int i = 0; i < count; ++i) {
      const RiderRecord* r = list ? s.otherRiders[i] : s.baseRiders[i];
      // The kind picks the row kind - 1 of kTermRiderKeywords, so a value outside 1 to 3 would
      // read past the table.
      if (!r || r->kind < 1 || r->kind > 3) continue;
      const CoverageWork& c = list ? w.otherRiders[i] : w.baseRiders[i];
      const TermRiderKeywords& k = kTermRiderKeywords[r->kind - 1];
      // The order must match the six keyword columns of the table: premium, years, flat extra,
      // temporary extra, table factor, and a last one that is 0 for term riders.
      const double values[6] = {c.modal[0] + c.modalTable[0], static_cast<double>(r->yearsCover - 1), c.modalFlat[0],
                                c.modalTemp[0], r->tableFactor, 0};
      const int pos = list ? OtherPosition(s, r->person) : InsuredPosition(s, r->person);
      if (pos < 0) continue;
      const int* keywords = list ? k.other : r->jointMark ? k.joint : k.insured;
      for (int v = 0; v < 6; ++v) {
        // A keyword of 0 means that this layout has no place for the value.
        if (!keywords[v]) continue;
        // Vectors take every column as a real number. The insured's own scalar keywords are typed,
        // so column 1, the years, has to go through the integer call.
        if (list || r->jointMark) PutVectorAt(d, keywords[v], pos, values[v], base);
        else if (v == 1) SERFIO_PutInteger(d, keywords[v] + pos, r->yearsCover - 1);
        else SERFIO_PutRealNum(d, keywords[v] + pos, values[v]);
      }
    }
  }

  // Critical-illness riders by category: the insureds' at the insured's position on a joint proposal (else at 0),
  // the other participants' at their position.
  for (int list = 0; list < 2; ++list) {
    const int count = list ? s.otherCICount : s.baseCICount;
    for (int i = 0; i < count; ++i) {
      const CIRiderRecord* r = list ? s.otherCI[i] : s.baseCI[i];
      if (!r) continue;
      const CoverageWork& c = list ? w.otherCI[i] : w.baseCI[i];
      const int pos = list ? OtherPosition(s, r->person) : s.joint ? InsuredPosition(s, r->person) : 0;
      if (pos < 0) continue;
      const double values[6] = {c.modal[0] + c.modalTable[0], static_cast<double>(r->yearsCover - 1), c.modalFlat[0],
                                c.modalTemp[0], r->tableFactor, c.modalRop[0]};
      int categories[2];
      // A rider can fall into two categories, and its six values are then written under both. The
      // array has room for two, so CICategories must not return more.
      const int n = CICategories(r->flags, categories);
      for (int k = 0; k < n; ++k)
        for (int v = 0; v < 6; ++v)
          PutVectorAt(d, kCIRiderDetailKeywords[categories[k]][list] + kCIRiderDetailOffsets[v], pos, values[v], base);
    }
  }

  // OWP slots and the children's riders.
  for (int i = 0; i < kMaxWaivers; ++i) {
    // Unused slots are written as zeros at their own index, so a used waiver keeps its position in
    // the four vectors.
    const CoverageWork& c = w.waivers[i];
    const bool used = s.waivers[i].used;
    PutVectorAt(d, 341, i, used ? Cents(c.covered[1] * s.loadFactor * s.modalFactor) : 0, base);
    PutVectorAt(d, 342, i, used ? c.modal[0] : 0, base);
    PutVectorAt(d, 343, i, used ? s.waivers[i].years - 1 : 0, base);
    PutVectorAt(d, 344, i, used ? c.modalExtra[0] : 0, base);
  }
  // These arrays count from 1: child 1 writes keywords 132 and 204. The two critical-illness lists
  // below count from 0.
  for (int i = 1; i <= std::min(s.childRiderCount, 4); ++i) {
    SERFIO_PutRealNum(d, 131 + i, w.cpr[i].modal[0]);
    SERFIO_PutInteger(d, 203 + i, s.childRiders[i].yearsCover - 1);
  }
  for (int k = 0; k < std::min(s.childCICount, 4); ++k) {
    SERFIO_PutRealNum(d, 440 + k, w.childCI[k].modal[0]);
    SERFIO_PutRealNum(d, 444 + k, w.childCI[k].modalRop[0]);
    SERFIO_PutInteger(d, 448 + k, s.childCI[k] ? s.childCI[k]->yearsCover - 1 : 0);
  }
  for (int k = 0; k < std::min(s.multiChildCICount, 5); ++k) {
    SERFIO_PutRealNum(d, 452 + k, w.multiChildCI[k].modal[0]);
    SERFIO_PutInteger(d, 457 + k, s.multiChildCI[k] ? s.multiChildCI[k]->yearsCover - 1 : 0);
  }
  SERFIO_PutRealNum(d, 345, w.sibBase.modal[0]);
  SERFIO_PutInteger(d, 346, s.jointRider ? s.jointRider->yearsCover - 1 : 0);
  SERFIO_PutRealNum(d, 813, w.linkedSib.modal[0]);
  if (s.joint && (s.productCode == 8 || s.productCode == 9 || WholeLife(s.productCode)))
    SERFIO_PutInteger(d, 816, s.jointAge);
  (void)p;
}

}  // namespace

// Year 1 must come first, since later years reuse the instances and handles it stores in s.work.
// Without a result instance nothing is written; without a detail instance the summary still is.
void WriteTrialYear(EngineState& s, int y) {
  if (!s.work || ModelProjection()) return;
  ProjectionWork& w = *s.work;
  if (!s.didu || y < 1 || y >= kYears) return;
  const LONG base = s.startDate;
  const int p = s.paymentsPerYear;
  const double m = s.modalFactor;
  if (y == 1) {
    w.resultInstance = ScenarioInstance(s, kw::kResultSC);
    w.detailInstance = ScenarioInstance(s, kDetailSC);
    // Scenario 1 looks this handle up afresh; later scenarios keep the one already found.
    if (!w.mainResult || s.scenarioOne) w.mainResult = SERFIO_OrdinaltoSCInstance(s.didu, kw::kResultSC, 1);
    for (size_t i = 0; i < kSummaryVectorCount; ++i)
      w.summaryVectors[i] = w.resultInstance ? YearVector(SERFIO_GetVector(w.resultInstance, kSummaryVectors[i]), base) : nullptr;
    for (size_t i = 0; i < kDetailVectorCount; ++i)
      w.detailVectors[i] = w.detailInstance ? YearVector(SERFIO_GetVector(w.detailInstance, kDetailVectors[i]), base) : nullptr;
  }
  HSCINSTANCE r = w.resultInstance;
  HSCINSTANCE d = w.detailInstance;
  if (!r) return;
  HVector* sv = w.summaryVectors;
  const double basePart = p * Cents(w.basePremium[y] * m);
  double fund = w.policyFund[y] - w.etpFund[y];
  // A fund of at least 0 but under one cent is shown as 0.01, so 0.004 becomes 0.01; a negative
  // fund passes unchanged.
  if (fund >= 0 && fund < 0.01) fund = 0.01;
  // Entry i goes to the vector of kSummaryVectors[i], so the order here must follow that table.
  // The assertion below catches a missing entry but not two swapped ones.
  const double values5[] = {w.cafValue[y], w.cafValue[y], w.deathBenefit[y], fund, s.annualPremium[y],
                            w.withdrawal[y], s.face[y], basePart, 0, 0, 0, s.grossDeposit[y],
                            s.trialBlock->drawnFromCAF[y], w.riderAnnual[y] + w.benefitAnnual[y], w.annualTax[y],
                            w.surrenderTaxable[y], Cents(w.surrenderTax[y]), 0};
  static_assert(sizeof values5 / sizeof *values5 == kSummaryVectorCount - 2, "summary vectors written every year");
  for (size_t i = 0; i < kSummaryVectorCount - 2; ++i) {
    // From attained age 85 on, keyword 214 is not written and its entries keep what the vector
    // already held.
    if (kSummaryVectors[i] == 214 && w.attainedAge[y] >= 85) continue;
    Put(sv[i], y, values5[i]);
  }
  const RopValues rop = ReturnOfPremiumValues(s, w, y);
  // The refunds on surrender are added to the cash value here, in the vector last but one of the
  // table, which the loop above leaves out.
  Put(sv[kSummaryVectorCount - 2], y, w.cashValue[y] + rop.baseSurrender + rop.riderSurrender);

  if (y == 1) {
    SERFIO_PutJulian(r, 105, base);
    SERFIO_PutJulian(r, 106, AdjustJulianByModPeriods(base, s.yearCount - 1, 1));
    SERFIO_PutRealNum(r, 141, s.rawFirstFace);
    SERFIO_PutRealNum(r, 273, w.basePremium[1]);
    SERFIO_PutRealNum(r, 168, 10000000.0);
    SERFIO_PutRealNum(r, 169, 0);
    SERFIO_PutRealNum(r, 177, 0);
    SERFIO_PutRealNum(r, 179, w.baseModalReported[0]);
    if (!s.freePass) {
      SERFIO_PutRealNum(r, 140, s.face[1]);
      SERFIO_PutRealNum(r, 142, w.guaranteedCash[1]);
      SERFIO_PutRealNum(r, 143, w.faceDecrease[0]);
      // Scenarios 2 and 3 map to 147 and 146, against the numeric order. Scenario 4 has no keyword
      // here; its rate goes to 188 of the detail record.
      const int k = s.scenario == 1 ? 145 : s.scenario == 2 ? 147 : s.scenario == 3 ? 146 : 0;
      if (k) SERFIO_PutRealNum(r, k, s.trialBlock->interest[1] * 100);
      SERFIO_PutJulian(r, 155, AdjustJulianByModPeriods(base, s.lapseYear, 1));
    }
  }
  SERFIO_PutBoolType(r, 138, 0);
  SERFIO_PutBoolType(r, 248, s.trialBlock->cafExhausted);
  SERFIO_PutBoolType(r, 154, !s.lapse);
  // This runs every year, so the date is worked out again only when the failure year or the start
  // date differs from the one it was made for.
  if (!w.failureDateSet || w.failureDateYear != w.failureYear || w.failureDateBase != base) {
    w.failureDate = AdjustJulianByModPeriods(base, w.failureYear, 1);
    w.failureDateBase = base, w.failureDateYear = w.failureYear, w.failureDateSet = 1;
  }
  SERFIO_PutJulian(r, 201, w.failureDate);
  SERFIO_PutBoolType(r, 207, s.exemptBlock->exemptFailed);

  if (d) {
    HVector* dv = w.detailVectors;
    // The yearly amount is the step between two cumulative totals: 100 then 250 gives 150 for year
    // 2. Year 1 has no earlier total and takes its own.
    const double annualNcpi = y == 1 ? w.cumNcpi[1] : w.cumNcpi[y] - w.cumNcpi[y - 1];
    double owp = 0;
    for (int i = 0; i < kMaxWaivers; ++i)
      if (s.waivers[i].used) owp += p * Cents(w.waivers[i].loaded[y] * m);
    const double ciRate = s.rateBlock->ciScenario[std::min(y, kYears - 1)];
    // Entry i belongs to handle i, so a new column must be inserted at the same place here and in
    // kDetailVectors.
    const double detail[] = {
        w.acb[y], Cents(w.afterTaxCash[y]), w.afterTaxWithdrawal[y], static_cast<double>(w.attainedAge[y]),
        w.taxDeferredPct[y], w.taxDeferred[y], w.baseDeathBenefit[y], w.reducedPaidUp[y], w.cafAdvantage[y],
        w.dbOverAcb[y], w.cumAnnualPremium1[y], Cents(w.exemptLine[y]), Cents(w.reportedFund[y]), w.guaranteedCash[y],
        w.interestEarned[y], annualNcpi, w.cumNcpi[y], std::max(0.0, w.guaranteedCash[y] - w.runningNcpi[y]),
        w.premiumDue[y], w.cumulativePremium[y], w.taxablePortion[y], w.taxPayable[y], s.annualPremium[y],
        w.riderAnnual[y], w.benefitAnnual[y], w.gic[y], static_cast<double>(y), w.baseCommission[y],
        w.riderCommission[y], w.bonus[y], w.totalCommission[y], w.cumCommission[y], rop.baseDeath,
        std::min(rop.riderDeath, w.riderCoverTotal[y]), (s.returnFlags & 16384) ? rop.baseSurrender : 0,
        rop.riderSurrender, w.levelFaceCopy[y], w.riderCoverTotal[y], p * Cents(w.totalOutlay[y] * ciRate * m),
        p * Cents(ciRate * rop.riderSurrender * m), p * Cents(ciRate * rop.baseDeath * m),
        owp + w.ropAnnualTotal[y] + w.baseRopAnnual[y], s.annualPremium[y] - basePart};
    static_assert(sizeof detail / sizeof *detail == kDetailYearCount, "detail vectors written every year");
    for (size_t i = 0; i < kDetailYearCount; ++i) Put(dv[i], y, detail[i]);
    for (size_t i = kDetailYearCount; i < kDetailYearCount + kDetailZeroCount; ++i) Put(dv[i], y, 0);
    // The last three handles follow the yearly and the zero columns. They are written for years
    // before s.premiumYears; from that year on nothing is put into them.
    if (y < s.premiumYears) {
      const size_t k = kDetailYearCount + kDetailZeroCount;
      Put(dv[k], y, w.ropCommRate[y]);
      Put(dv[k + 1], y, w.ropCommission[y]);
      Put(dv[k + 2], y, w.ropPremiumDollars[y]);
    }
    if (y == 1 && !s.freePass) WriteYearOneDetails(s, w, d);
  }

  // The same test that ends YearLoop, so the handles are dropped in the last year the loop visits.
  // A free pass ignores the lapse year and leaves resultsBuilt alone.
  const bool last = y >= s.lastTrialYear || (!s.freePass && y >= s.lapseYear);
  if (last) {
    CloseTrialResults(s);
    if (!s.freePass) s.resultsBuilt = 1;
  }
}

// Enters the premiums by year and month, builds the benefit of each year in irrBase and lets
// CalcIRR fill irrRates. Both arrays count years from 1 and are zeroed first, so years that are
// not computed read as 0.
void ComputeTrialIrr(EngineState& s, ProjectionWork& w) {
  CIRR* irr = w.irr;
  if (!irr) return;
  irr->Reset();
  const int counter = std::min(s.currentYear, kYears - 1);
  // The lapse year itself is left out: a lapse in year 12 with the loop stopped there gives n =
  // 11.
  const int n = std::min(s.lapseYear - 1, counter);
  const int p = std::max(s.paymentsPerYear, 1);
  // The step is the number of months between payments: with p = 4 the months are 1, 4, 7 and 10,
  // each taking a quarter of the annual premium.
  const int step = p == 1 ? 12 : p == 2 ? 6 : p == 4 ? 3 : 1;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= 12; j += step) irr->AddContrib(s.annualPremium[i] / p, i, j);
  std::fill(std::begin(w.irrRates), std::end(w.irrRates), 0.0);
  std::fill(std::begin(w.irrBase), std::end(w.irrBase), 0.0);
  const int code = s.productCode;
  const bool withRop = code == 8 || code == 9 || WholeLife(code);
  for (int k = 1; k <= n; ++k) {
    w.irrBase[k] = w.riderCoverTotal[k] + s.levelFace[k];
    if (withRop) {
      const RopValues rop = ReturnOfPremiumValues(s, w, k);
      // Refunds are added and the critical-illness cover is taken out. With cover 50000, face
      // 100000, a rider refund of 3000, a base refund of 5000 and critical-illness cover of 20000,
      // the benefit is 138000.
      w.irrBase[k] = std::min(rop.riderDeath, w.riderCoverTotal[k]) + w.irrBase[k] + rop.baseDeath - w.ciCoverTotal[k];
    }
  }
  if (n > 0) irr->CalcIRR(n, w.irrRates, w.irrBase, 0.0001, 20, 0.1);
  for (int k = std::max(s.lapseYear, 1); k < counter && k < kYears; ++k) w.irrRates[k] = 0;
}

// Looks the detail instance up but does not add one: with fewer instances than the scenario's
// number, nothing is written.
void WriteTrialIrr(EngineState& s, ProjectionWork& w, int count) {
  HSCINSTANCE d = nullptr;
  if (s.didu && SERFPEEK_NumSubClasses(s.didu, kDetailSC) >= std::max(s.scenario, 1))
    d = SERFIO_OrdinaltoSCInstance(s.didu, kDetailSC, std::max(s.scenario, 1));
  if (!d) return;
  HVector rates = YearVector(SERFIO_GetVector(d, 864), s.startDate);
  HVector bases = YearVector(SERFIO_GetVector(d, 865), s.startDate);
  // Year k + 1 goes to index k; the second condition keeps that year inside the arrays when count
  // reaches kYears.
  for (int k = 0; k < count && k + 1 < kYears; ++k) {
    if (rates) VecLLSetValI(rates, k, w.irrRates[k + 1]);
    if (bases) VecLLSetValI(bases, k, w.irrBase[k + 1]);
  }
}

// Has to follow the writing loop while s.currentYear still holds the year it stopped at, because
// that year bounds both the computation and the number of values written.
void TrialRateOfReturn(EngineState& s) {
  if (!s.work || ModelProjection()) return;
  ComputeTrialIrr(s, *s.work);
  WriteTrialIrr(s, *s.work, s.currentYear);
}

// Drops the handles and leaves the stored vectors as they are. WriteTrialYear calls it in the last
// year and CalcTrial once more at the end; the second call changes nothing.
void CloseTrialResults(EngineState& s) {
  if (!s.work) return;
  std::fill(std::begin(s.work->summaryVectors), std::end(s.work->summaryVectors), nullptr);
  std::fill(std::begin(s.work->detailVectors), std::end(s.work->detailVectors), nullptr);
}

}  // namespace NLC
