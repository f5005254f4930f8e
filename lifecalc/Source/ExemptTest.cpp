// The exempt test and the policy tax figures of one year: the policy's accumulating fund against the exempt test
// policy grown in layers, the NCPI through the tax layers, the adjusted cost basis, and the tax of withdrawals and
// of a full surrender. The layers live in the projection's work block (no allocation in the year loop).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine.h"
#include "ProjectionWork.h"
#include "RateReader.h"

namespace NLC {

namespace {

// Codes outside this set, such as 13, 16, 18 and those below 5, read their layer tables with sex 1
// and smoker 1 in AddEtpLayer instead of the insured's own.
bool EtpSexSmoker(int code) { return (code >= 5 && code <= 12) || code == 14 || code == 15 || code == 17 || code >= 19; }

// A term rider counts in the test unless it is a joint one after the first.
template <class F> void EachTestRider(EngineState& s, ProjectionWork& w, int y, F f) {
  // The mark is kept across both lists, so a joint rider in the base list also shuts out the joint
  // ones among the other riders.
  bool jointSeen = false;
  for (int list = 0; list < 2; ++list) {
    const int count = list ? s.otherRiderCount : s.baseRiderCount;
    for (int i = 0; i < count; ++i) {
      const RiderRecord* r = list ? s.otherRiders[i] : s.baseRiders[i];
      const CoverageWork& c = list ? w.otherRiders[i] : w.baseRiders[i];
      if (!r) continue;
      if (r->jointMark) {
        if (jointSeen) continue;
        jointSeen = true;
      }
      f(*r, c);
    }
  }
  (void)y;
}

// The other insured's record of the joint term rider whose first record is first (the next joint-marked record
// of another person, in either list); null when the rider has only one.
const RiderRecord* JointPartner(const EngineState& s, const RiderRecord& first) {
  // The search starts again at the base list, so a partner is found whether it stands before or
  // after the first record. Joint records of the same person are passed over.
  for (int list = 0; list < 2; ++list) {
    const int count = list ? s.otherRiderCount : s.baseRiderCount;
    for (int i = 0; i < count; ++i) {
      const RiderRecord* r = list ? s.otherRiders[i] : s.baseRiders[i];
      if (r && r != &first && r->jointMark && r->person != first.person) return r;
    }
  }
  return nullptr;
}

// The NCPI rate of a rider's life in year y through the tax layer.
double RiderNcpiRate(HTAXLAYERS tax, const RiderRecord& r, int y) {
  // The factors must be set for this life before the rate is taken. The last argument of the
  // second call is the attained age: a rider aged 40 in year 3 asks for 40 - 1 + 3 = 42.
  ZT_LAWC_SetNCPIFactors(tax, r.coverage, r.age, r.sex == 2, r.smoker == 1, 0, 3);
  return ZT_LAWC_GrabNCPI(tax, r.coverage, r.age, r.age - 1 + y);
}

// The layers' base amounts follow this sum from year to year, so a change in either part counts as
// a base change in the test.
double BaseComponent(const EngineState& s, const ProjectionWork& w, int y) { return w.cafAccum[y] + s.face[y]; }

}  // namespace

// Must run before the first test year, because RunExemptTest sets the amounts of layer 1 but not
// its rates. Layers are numbered from 1.
void StartExemptLayers(EngineState& s) {
  ProjectionWork& w = *s.work;
  w.layerCount = 0;
  std::memset(w.layerBase, 0, sizeof w.layerBase);
  std::memset(w.layerPaidUp, 0, sizeof w.layerPaidUp);
  std::memset(w.layerTerm, 0, sizeof w.layerTerm);
  EtpLayer& first = w.layers[1];
  std::memset(&first, 0, sizeof first);
  first.issueAge = s.issueAge;
  first.startYear = 1;
  // With issue age 40 and maturity age 100 the rates for durations 0 to 60 are copied, unless the
  // table size ends them sooner. A maturity age below the issue age copies nothing.
  const int last = std::min(s.maturityAge - s.issueAge, kYears - 1);
  for (int d = 0; d <= last; ++d) first.base[d] = s.rateBlock->etp[d];
  w.layerCount = 1;
  w.layerStart[1] = 1;
  s.exemptBlock->layersStarted = 1;
}

void ReleaseExemptLayers(EngineState& s) {
  s.work->layerCount = 0;
  s.exemptBlock->layersStarted = 0;
  s.currentYear = 1;
}

// Rates are per 1000 of amount, so a rate of 120 on a face of 250,000 gives 30,000. RunExemptTest
// compares policyFund with the layers, ComputePolicyTax uses policyMtar, and ComputeNcpi takes
// baseMtar a year later, so this comes before them.
void PolicyAccumulatingFund(EngineState& s, ProjectionWork& w, int y) {
  const RateBlock& rb = *s.rateBlock;
  w.baseMtar[y] = rb.mtar[y] * s.face[y] * 0.001;
  double mtar = w.baseMtar[y];
  EachTestRider(s, w, y, [&](const RiderRecord& r, const CoverageWork& c) { mtar += r.mtar[y] * c.inForce[y] * 0.001; });
  for (int i = 1; i <= s.childRiderCount && i <= kMaxChildren; ++i)
    mtar += Round3(s.childRiders[i].mtar[y]) * w.cpr[i].inForce[y] * 0.001;
  w.policyMtar[y] = mtar;
  w.policyFund[y] = mtar + w.cafAccum[y];
}

// Only component 1 opens a layer. Components 2 and 3 add to the newest layer, so the caller
// handles the base first in order that their shares land in the layer just opened.
void AddEtpLayer(EngineState& s, ProjectionWork& w, int y, int component, double amount) {
  if (component != 1) {
    (component == 2 ? w.layerPaidUp : w.layerTerm)[w.layerCount] += amount;
    return;
  }
  if (w.layerCount >= kMaxLayers) return;
  const int k = ++w.layerCount;
  EtpLayer& layer = w.layers[k];
  std::memset(&layer, 0, sizeof layer);
  layer.issueAge = s.issueAge + y;
  layer.startYear = y;
  w.layerStart[k] = y;
  w.layerBase[k] = amount;
  w.layerPaidUp[k] = w.layerTerm[k] = 0;
  const int ages = s.maturityAge - layer.issueAge;
  const bool coded = EtpSexSmoker(s.productCode);
  const int sex = coded ? s.sex : 1, smoker = coded ? s.smoker : 1;
  if (ages > 0) {
    // Values are stored from index 2 on, hence the limit of kYears - 2. Index 1, the duration in
    // the opening year, stays zero while ages remain, so a new layer adds nothing to the fund
    // until the next year.
    const int count = std::min(ages, kYears - 2);
    const char* tables[3] = {s.rateBlock->etpTable, "DSPUA_ETP", "DSOYT_ETP"};
    double* series[3] = {layer.base, layer.paidUp, layer.term};
    for (int t = 0; t < 3; ++t)
      if (tables[t][0]) ReadRateCell(s, kEtpFile, tables[t], layer.issueAge, sex, smoker, 1, 1, count, series[t] + 2);
  }
  // From maturity on, the rate is 1000 per 1000, the whole amount. With 40 ages left the table
  // fills indexes 2 to 41, and this loop then sets 41 and later to 1000.
  for (int d = std::max(ages + 1, 1); d <= s.yearCount - 1 && d < kYears; ++d)
    layer.base[d] = layer.paidUp[d] = layer.term[d] = 1000;
  // Layer 1 takes the part of the base change that the new layer did not. For a change of 15,000
  // with 9,000 in the new layer, it grows by 6,000, and the layers together still move by the full
  // change.
  w.layerBase[1] += (BaseComponent(s, w, y) - BaseComponent(s, w, y - 1)) - amount;
}

// Takes a decrease from the newest layer first. With 100,000, 30,000 and 20,000 in three layers, a
// cut of 40,000 empties the third and leaves 10,000 in the second. What exceeds all the layers is
// dropped.
void ReduceEtpLayers(ProjectionWork& w, double amount, int component) {
  double remaining = amount;
  for (int k = w.layerCount; remaining > 0; --k) {
    // The count can have fallen to zero after layer 1 was emptied; the index then still points at
    // layer 1.
    const int n = std::max(k, 1);
    double* amounts = component == 1 ? w.layerBase : component == 2 ? w.layerPaidUp : w.layerTerm;
    double& A = amounts[n];
    if (A > remaining) {
      A -= remaining;
      break;
    }
    remaining -= A;
    A = 0;
    const int last = w.layerCount;
    // A layer leaves the list only when it is the last one and all three of its amounts are zero,
    // since paid-up or term amounts may remain after the base is gone.
    if (last >= 1 && w.layerBase[last] == 0 && w.layerPaidUp[last] == 0 && w.layerTerm[last] == 0) --w.layerCount;
    if (k <= 1) break;
  }
}

// Years must run in ascending order, as each one changes the layers the year before left.
// PolicyAccumulatingFund must have filled policyFund for the year.
void RunExemptTest(EngineState& s, ProjectionWork& w, int y) {
  ExemptBlock& e = *s.exemptBlock;
  w.testDeathBenefit[y] = (w.cafAccum[y] + s.face[y]) + w.paidUpAmount[y] + w.termAmount[y] + w.riderFaceSum[y];
  double reference, change[3];
  if (y == 1) {
    // Year 1 is measured against itself, so there is no excess over 108 percent. Layer 1 starts
    // from the face, and the accumulated amount is added to it as the base change.
    reference = w.testDeathBenefit[1];
    w.layerCount = 1;
    w.layerStart[1] = 1;
    w.layerBase[1] = s.face[1];
    w.layerPaidUp[1] = w.paidUpAmount[1];
    w.layerTerm[1] = w.termAmount[1];
    change[0] = w.cafAccum[1];
    change[1] = change[2] = 0;
  } else {
    reference = w.testDeathBenefit[y - 1];
    change[0] = BaseComponent(s, w, y) - BaseComponent(s, w, y - 1);
    change[1] = w.paidUpAmount[y] - w.paidUpAmount[y - 1];
    change[2] = w.termAmount[y] - w.termAmount[y - 1];
  }
  double* first[3] = {&w.layerBase[1], &w.layerPaidUp[1], &w.layerTerm[1]};
  // Growth up to 8 percent a year stays in the first layer. From 100,000 to 120,000 the excess is
  // 120,000 - 108,000 = 12,000.
  const double excess = w.testDeathBenefit[y] - reference * 1.08;
  if (excess <= 0) {
    for (int c = 0; c < 3; ++c) {
      if (change[c] < 0) ReduceEtpLayers(w, -change[c], c + 1);
      else *first[c] += change[c];
    }
  } else {
    // Decreases in paid-up and term amounts are left out of the divisor. With a base change of
    // 15,000 and a paid-up change of 5,000, an excess of 12,000 splits into 9,000 and 3,000, and
    // layer 1 takes the other 6,000 and 2,000.
    const double total = std::fabs(change[0]) + std::max(change[1], 0.0) + std::max(change[2], 0.0);
    // A base change of exactly zero still opens a layer, with no base amount, to hold the paid-up
    // and term shares that follow.
    if (change[0] < 0) ReduceEtpLayers(w, -change[0], 1);
    else if (total > 0) AddEtpLayer(s, w, y, 1, excess * std::fabs(change[0]) / total);
    // With no component change to share it, the excess makes no layer (never a division by zero).
    for (int c = 1; c < 3; ++c) {
      if (change[c] < 0) {
        ReduceEtpLayers(w, -change[c], c + 1);
      } else if (total > 0) {
        const double share = excess * change[c] / total;
        AddEtpLayer(s, w, y, c + 1, share);
        *first[c] += change[c] - share;
      } else {
        *first[c] += change[c];
      }
    }
  }

  // The ETP fund.
  double fund = 0;
  for (int k = 1; k <= w.layerCount; ++k) {
    const EtpLayer& l = w.layers[k];
    // The opening year is duration 1, so layer 1 uses index y.
    const int d = y - l.startYear + 1;
    if (d < 0 || d >= kYears) continue;
    fund += w.layerBase[k] * 0.001 * l.base[d] + w.layerPaidUp[k] * 0.001 * l.paidUp[d] +
            w.layerTerm[k] * 0.001 * l.term[d];
  }
  for (int i = 1; i <= s.childRiderCount && i <= kMaxChildren; ++i)
    if (w.cpr[i].inForce[y] > 0) fund += Round3(s.childRiders[i].etp[y]) * w.cpr[i].inForce[y] * 0.001;
  // Riders have no layers of their own: their amount in force is multiplied by their own rate for
  // the year.
  EachTestRider(s, w, y, [&](const RiderRecord& r, const CoverageWork& c) {
    if (c.inForce[y] > 0) fund += r.etp[y] * c.inForce[y] * 0.001;
  });
  w.etpFund[y] = fund;

  // Both funds are kept here as computed, because the branch for age 85 and over replaces them.
  w.exemptLine[y] = w.etpFund[y];
  w.reportedFund[y] = w.policyFund[y];
  // From attained age 85 the comparison is not made. Below it, equal funds pass, since only a
  // smaller ETP fund fails.
  if (w.attainedAge[y] < 85) {
    if (w.etpFund[y] < w.policyFund[y]) {
      // Only the first failure sets the year. Nothing in this function clears the failure again in
      // later years.
      if (!e.exemptFailed) w.failureYear = y;
      e.exemptFlag = 0;
      e.exemptFailed = 1;
    }
  } else {
    w.etpFund[y] = 0.01;
    w.policyFund[y] = 0;
  }
}

void ComputeNcpi(EngineState& s, ProjectionWork& w, int y) {
  const int code = s.productCode;
  HTAXLAYERS tax = s.lawc;
  w.baseNcpi[y] = 0;
  if (!CriticalIllness(code)) {
    // The amount at risk comes from the end of the year before: 100,000 face plus 5,000 paid-up
    // less a fund of 15,000 is 90,000, and a rate of 0.002 makes 180.00.
    const double nar = s.face[y - 1] + w.paidUpAmount[y - 1] + w.termAmount[y - 1] - w.baseMtar[y - 1];
    double q;
    if (s.joint && !(code >= 5 && code <= 7) && !WholeLife(code)) {
      double qs[2] = {0, 0};
      for (int k = 0; k < 2 && k < s.jointLifeCount; ++k) {
        const JointLife& life = s.jointLives[k];
        // Both lives use the same base coverage, so each life's rate must be taken before the next
        // life's factors replace them.
        ZT_LAWC_SetNCPIFactors(tax, s.baseCoverage, life.age, life.sex == 2, life.smoker == 1, 0, 3);
        qs[k] = ZT_LAWC_GrabNCPI(tax, s.baseCoverage, life.age, life.age - 1 + y);
      }
      // The chance that at least one of two independent lives dies: 0.01 and 0.02 give 0.0298.
      q = qs[0] + qs[1] - qs[0] * qs[1];
    } else {
      q = ZT_LAWC_GrabNCPI(tax, s.baseCoverage, s.issueAge, s.issueAge - 1 + y);
    }
    w.baseNcpi[y] = Cents(q * nar);
  }
  double cumulative = w.cumNcpi[y - 1] + w.baseNcpi[y];
  EachTestRider(s, w, y, [&](const RiderRecord& r, const CoverageWork& c) {
    // The rider must be in force this year, though the amount charged below is last year's.
    if (c.inForce[y] <= 0) return;
    double q = RiderNcpiRate(tax, r, y);
    // A joint term rider insures the first death of its two lives.
    if (r.jointMark)
      if (const RiderRecord* second = JointPartner(s, r)) {
        const double q2 = RiderNcpiRate(tax, *second, y);
        q = q + q2 - q * q2;
      }
    cumulative += Cents((c.inForce[y - 1] - r.mtar[y - 1] * c.inForce[y - 1] * 0.001) * q);
  });
  for (int i = 1; i <= s.childRiderCount && i <= kMaxChildren; ++i) {
    const ChildRiderRecord& r = s.childRiders[i];
    const CoverageWork& c = w.cpr[i];
    if (c.inForce[y] <= 0) continue;
    ZT_LAWC_SetNCPIFactors(tax, r.coverage, r.age, r.sex == 2, 1, 0, 3);
    // Without the switch the rate comes from the rider's own series, which is per 100,000 and
    // starts at index 0 for year 1: 150 becomes 0.0015.
    const double q = s.ncpiSwitch ? ZT_LAWC_GrabNCPI(tax, r.coverage, r.age, r.age - 1 + y) : r.ncpi[y - 1] / 100000;
    cumulative += Cents(q * (c.inForce[y - 1] - r.mtar[y - 1] * c.inForce[y - 1] * 0.001));
  }
  w.cumNcpi[y] = cumulative;
  w.runningNcpi[y] = w.runningNcpi[y - 1] + cumulative;
}

// Needs this year's results of PolicyAccumulatingFund and ComputeNcpi, and the running totals of
// the year before.
void ComputePolicyTax(EngineState& s, ProjectionWork& w, int y) {
  const double t = w.taxRate / 100;
  const int p = s.paymentsPerYear;
  w.taxDeferred[y] = w.interestEarned[y] * t;
  if (w.totalOutlay[y] != 0) w.taxDeferredPct[y] = w.taxDeferred[y] * 100 / w.totalOutlay[y];
  // Annual amounts are divided by the payments per year; the other terms are added as amounts per
  // payment.
  w.costPerPayment[y] = w.riderAnnual[y] / p + w.baseModalExtrasYear[y] / p + w.benefitModalExtrasByYear[y] +
                        w.riderModalExtrasByYear[y] + w.benefitModalPremiumsByYear[y] + w.ropAnnualTotal[y] / p;
  w.premiumAdded[y] = CriticalIllness(s.productCode) ? 0 : s.annualPremium[y] - p * w.costPerPayment[y];
  w.cumPremiumAdded[y] = w.cumPremiumAdded[y - 1] + w.premiumAdded[y];
  w.taxablePortion[y] = w.taxPayable[y] = 0;
  w.cumTaxable[y] = w.cumTaxable[y - 1];
  w.afterTaxWithdrawal[y] = 0;
  if (s.trialBlock->withdrawalsPresent) {
    const double W = w.withdrawal[y];
    // The cost basis just before this year's withdrawal: this year's premium and NCPI count
    // already, but withdrawals only to the end of last year. It is never below zero.
    const double before =
        std::max(0.0, w.cumTaxable[y - 1] + w.cumPremiumAdded[y] - w.cumWithdrawals[y - 1] - w.cumNcpi[y]);
    const double v = w.cafValue[y] + w.policyMtar[y];
    // The basis is used up in proportion to the value taken. For a withdrawal of 10,000, a
    // remaining value of 40,000 and a basis of 20,000, the untaxed share is 4,000 and 6,000 is
    // taxable. With no remaining value to speak of, the whole withdrawal is taxable.
    const double share = v >= 0.001 ? W * before / (v + W) : 0;
    w.taxablePortion[y] = std::max(0.0, W - share);
    w.taxPayable[y] = w.taxablePortion[y] * t;
    w.cumTaxable[y] = w.cumTaxable[y - 1] + w.taxablePortion[y];
    w.afterTaxWithdrawal[y] = W - w.taxPayable[y];
  } else {
    w.cumTaxable[y] = 0;
  }
  w.annualTax[y] = w.taxPayable[y];
  // The taxed part of a withdrawal goes back into the basis. In the example above, 20,000 + 6,000
  // - 10,000 leaves 16,000, and surrendering a cash value of 40,000 would then be taxed on 24,000.
  w.acb[y] = std::max(0.0, w.cumTaxable[y] + w.cumPremiumAdded[y] - w.cumWithdrawals[y] - w.cumNcpi[y]);
  w.surrenderTaxable[y] = std::max(0.0, w.cashValue[y] - w.acb[y]);
  w.surrenderTax[y] = w.surrenderTaxable[y] * t;
  w.afterTaxCash[y] = w.cashValue[y] - w.surrenderTax[y];
  w.dbOverAcb[y] = w.deathBenefit[y] - w.acb[y];
}

}  // namespace NLC
