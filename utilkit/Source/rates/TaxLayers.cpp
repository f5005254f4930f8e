// Policy tax layers: coverages and their layers, NCPI rates, exempt limits, the ACB and snapshots.
#include "TaxLayers.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "Log.h"
#include "NcpiTables.h"
#include "TaxLayersImpl.h"

namespace {

using pln::taxlayers::Coverage;
using pln::taxlayers::InYears;
using pln::taxlayers::kYears;
using pln::taxlayers::YearArray;

// The coverages are kept in rising id order: a new one takes the last id plus one, deletions keep the order and
// a rewind restores a list that was in order. So the last record holds the highest id, and a record with no
// deletion before it sits at its id less one. The records are large: a lookup reads as few of them as it can.
Coverage* Find(HTAXLAYERS tax, INT id) {
  // A null context and an empty list both answer null here, so callers need test just the result.
  if (!tax || tax->coverages.empty()) return nullptr;
  std::vector<Coverage>& all = tax->coverages;
  // An id below 1 stands for the first coverage, for edits and for ZT_LAWC_DeleteCoverage alike.
  if (id < 1) return &all.front();
  const size_t guess = static_cast<size_t>(id) - 1;
  // With ids 1, 2, 3, 4, id 3 is found at index 2. Once id 2 is deleted, index 2 holds id 4 and
  // the binary search takes over.
  if (guess < all.size() && all[guess].id == id) return &all[guess];
  const auto it = std::lower_bound(all.begin(), all.end(), id, [](const Coverage& c, INT v) { return c.id < v; });
  return it != all.end() && it->id == id ? &*it : nullptr;
}

// Deleting the highest id frees it for reuse: after 1, 2, 3 less 3, the next coverage is 3 again.
int LastId(HTAXLAYERS tax) { return tax->coverages.empty() ? 0 : tax->coverages.back().id; }

// The period of a year's layer: 20 years, or the years to age 85 when fewer, but at least 10.
int Period(int issueAge, int k) {
  // k counts years since the coverage started. Issue age 50 gives 20 for k = 0, 15 for k = 20 and
  // 10 for k = 30.
  const int m = 85 - issueAge - k;
  return m >= 20 ? 20 : (m >= 11 ? m : 10);
}

// Weighting of test types 2 and 3: computed once per limit, at least 1.
struct Weight {
  HTAXLAYERS tax;
  int testYear;
  bool alternative;
  double value = -1.0;

  double Get() {
    // The negative start value marks "not yet computed". The stored result is at least 1, so later
    // calls return here.
    if (value >= 0) return value;
    double w = 0.0;
    for (const Coverage& c : tax->coverages) {
      const YearArray& base = alternative ? c.baseAlt : c.base;
      const YearArray& added = alternative ? c.addedAlt : c.added;
      for (int t = std::max(c.startYear, 0); t <= std::min(testYear, kYears - 1); ++t) {
        const double f = 12.0 * (testYear - t + 1) * (c.issueAge + 1);
        w += f * base[t];
        if (c.hasAdded) w += f * added[t];
      }
    }
    // The floor of 1 also keeps LimitPart from dividing by zero when there are no layers.
    return value = std::max(w, 1.0);
  }
};

// One part of a coverage's exempt limit: the layers L from year s to the test year D, with the factors F of
// the factor years. fixedPeriod > 0 uses that period for every year. Answers the sum; *lastPeriod is the period
// of the test year.
double LimitPart(const Coverage& c, const YearArray& L, const YearArray& F, int age, int s, int D, double extra,
                 int fixedPeriod, Weight* weight, double multiplier, int* lastPeriod) {
  double sum = 0.0;
  for (int t = std::max(s, 0); t <= std::min(D, kYears - 1); ++t) {
    // R counts the years the layer has run, the test year included. With age 40, s = 1 and D = 25,
    // the layer of year 1 has R = 25 and P = 20, so it reads factor year 6; the layer of year 20
    // has R = 6 and reads factor year 20.
    const int k = t - s, R = D - t + 1;
    const int P = fixedPeriod > 0 ? fixedPeriod : Period(age, k);
    const int factorYear = R >= P ? D - s + 2 - P : k + 1;
    // Past age 85 or outside the table the factor is 1000 per 1000, so a layer that has run its
    // full period counts at face value.
    const double factor = factorYear > 85 - age || !InYears(factorYear) ? 1000.0 : F[factorYear];
    double value = L[t] + (t == c.currentYear ? extra : 0.0);
    if (value <= 0) continue;
    if (weight && (c.testType == 2 || c.testType == 3)) {
      // This is the layer's share of the multiplier, by the same product that Weight sums. It uses
      // the stored layer without extra. Type 3 takes the larger of share and value, type 2 adds
      // them.
      const double y = R * 12.0 * (age + 1) * L[t] / weight->Get() * multiplier;
      value = c.testType == 3 ? std::max(value, y) : value + y;
    }
    // A layer still within its period counts pro rata: factor 500, value 10000, R = 5 and P = 20
    // give 1250, against 5000 once R reaches P.
    sum += R < P ? factor * value * R / (P * 1000.0) : factor * value * 0.001;
  }
  *lastPeriod = fixedPeriod > 0 ? fixedPeriod : Period(age, D - s);
  return sum;
}

double CoverageLimit(const Coverage& c, bool alternative, int age, int s, int D, double extra, double extraAdded,
                     Weight* weight, double multiplier) {
  int P = 0;
  // The base set goes first because it yields P, the period of the test year, which the added set
  // then uses for all its layers.
  double sum = LimitPart(c, alternative ? c.baseAlt : c.base, c.factors, age, s, D, extra, 0, weight, multiplier, &P);
  if (c.hasAdded)
    sum += LimitPart(c, alternative ? c.addedAlt : c.added, c.addedFactors, age, s, D, extraAdded, P, weight,
                     multiplier, &P);
  return sum;
}

}  // namespace

extern "C" {

HTAXLAYERS ZT_LAWC_Initialize(INT value) {
  HTAXLAYERS tax = new (std::nothrow) tagTaxLayers;
  if (tax) tax->value = value;
  return tax;
}

// The snapshots belong to the context and go with it, so their handles must not be used
// afterwards.
void ZT_LAWC_Terminate(HTAXLAYERS tax) { delete tax; }

INT ZT_LAWC_AddCoverage(HTAXLAYERS tax, INT issueAge, INT startYear, INT testType) {
  if (!tax) return 0;
  // The last id must be read before the new record is appended, since that record starts with id
  // 0. Appending may also move the records, so no Coverage pointer may be held across this call.
  const int id = LastId(tax);
  try {
    tax->coverages.emplace_back();
  } catch (const std::bad_alloc&) {
    return 0;
  }
  Coverage& c = tax->coverages.back();
  c.id = id + 1;
  c.issueAge = issueAge;
  c.startYear = startYear;
  c.currentYear = startYear;
  c.testType = testType;
  return c.id;
}

void ZT_LAWC_DeleteCoverage(HTAXLAYERS tax, INT id) {
  if (Coverage* c = Find(tax, id)) tax->coverages.erase(tax->coverages.begin() + (c - tax->coverages.data()));
}

void ZT_LAWC_DeleteAllCoverages(HTAXLAYERS tax) {
  if (tax) tax->coverages.clear();
}

INT ZT_LAWC_LastCoverage(HTAXLAYERS tax) { return tax ? LastId(tax) : 0; }

// Keeps the given id and drops the higher ones; the id itself need not exist. Find is not used, so
// 0 here removes all coverages instead of meaning the first.
void ZT_LAWC_DeleteCoveragesAfter(HTAXLAYERS tax, INT id) {
  if (!tax) return;
  std::vector<Coverage>& all = tax->coverages;
  all.erase(std::upper_bound(all.begin(), all.end(), id, [](INT v, const Coverage& c) { return v < c.id; }), all.end());
}

void ZT_LAWC_SetNCPIFactors(HTAXLAYERS tax, INT id, INT, INT male, INT class1, INT switchAge, INT) {
  Coverage* c = Find(tax, id);
  if (!c) return;
  c->ncpi = pln::ncpi::Table(male != 0, class1 != 0);
  c->ncpiAfterSwitch = pln::ncpi::Table(male != 0, false);
  c->switchAge = switchAge;
}

double ZT_LAWC_GrabNCPI(HTAXLAYERS tax, INT id, INT issueAge, INT attainedAge) {
  using namespace pln::ncpi;
  const Coverage* c = Find(tax, id);
  if (!c || !c->ncpi || issueAge < 0 || attainedAge < issueAge) return 0.0;
  // A switch age of 0 or less turns the switch off, and the first table then serves all ages.
  const double* t = c->switchAge > 0 && attainedAge >= c->switchAge ? c->ncpiAfterSwitch : c->ncpi;
  const int years = attainedAge - issueAge;
  // The select part has one row per issue age and one column per year since issue: issue age 40 at
  // attained age 43 reads row 40, column 3. Other cases read the ultimate part by attained age,
  // capped at kMaxAge.
  if (years < kSelectYears && issueAge <= kMaxSelectAge) return t[1 + kSelectYears * issueAge + years];
  return t[kUltimateEntry + std::min(attainedAge, kMaxAge)];
}

void ZT_LAWC_SetExemptFactors(HTAXLAYERS tax, INT id, INT n, LONG baseDate, HVector factors, INT second,
                              HVector addedFactors) {
  Coverage* c = Find(tax, id);
  if (!c) return;
  // Entry 0 is unused: period i goes to year i + 1, so at most kYears - 1 factors fit.
  n = std::min(n, kYears - 1);
  for (int i = 0; i < n; ++i) VecGetValForPeriod(i, factors, baseDate, 1, &c->factors[i + 1], nullptr);
  if (!second) return;
  // This flag brings the added layers into the limits, the weighting and ZT_LAWC_ResetLayers. A
  // later call with second = 0 leaves it set.
  c->hasAdded = true;
  for (int i = 0; i < n; ++i) VecGetValForPeriod(i, addedFactors, baseDate, 1, &c->addedFactors[i + 1], nullptr);
}

void ZT_LAWC_AddLayer(HTAXLAYERS tax, INT id, INT year, INT second, INT spreadMode, double amount) {
  Coverage* c = Find(tax, id);
  if (!c) return;
  YearArray& set = second ? c->added : c->base;
  // A year before the current one is moved up to the current year.
  const int now = c->currentYear, y = std::max(year, now);
  if (!InYears(now) || !InYears(y)) return;
  if (spreadMode == 0 || y == now) {
    set[y] += amount;
    return;
  }
  double S = 0.0;
  for (int t = std::max(c->startYear, 0); t <= y; ++t) S += c->base[t] + c->added[t];
  // The set-back share of all layers so far, never more than the amount. With 0.08, S = 10000 and
  // amount = 3000, 800 goes to the earlier years and 2200 to year y.
  const double portion = std::min(tax->setBack * S, amount);
  if (spreadMode == 2 && S > 1) {
    // Mode 2 raises each layer in proportion to what it holds, so empty years stay empty;
    // otherwise the portion joins the current year whole.
    for (int t = now; t <= y; ++t) set[t] += set[t] / S * portion;
  } else {
    set[now] += portion;
  }
  set[y] += amount - portion;
}

// Gathers the layers into one at the given year: 100 in year 1 and 200 in year 3 become 300 in
// year 5. The sums come from the normal sets even when the alternative sets receive them, and the
// normal sets are then left as they were.
void ZT_LAWC_ResetLayers(HTAXLAYERS tax, INT id, INT alternative, INT year) {
  Coverage* c = Find(tax, id);
  if (!c || !InYears(year)) return;
  double s1 = 0.0, s2 = 0.0;
  YearArray& a = alternative ? c->baseAlt : c->base;
  YearArray& b = alternative ? c->addedAlt : c->added;
  for (int t = std::max(c->startYear, 0); t <= std::min(std::max(c->startYear, year), kYears - 1); ++t) {
    s1 += c->base[t];
    a[t] = 0.0;
    if (c->hasAdded) {
      s2 += c->added[t];
      b[t] = 0.0;
    }
  }
  a[year] = s1;
  b[year] = s2;
  // New layers must join the merged one; an alternative reset moved no normal layer, so the
  // current year stays.
  if (!alternative) c->currentYear = year;
}

// With 100 in year 1 and 50 in year 4, taking off 70 empties year 4 and leaves 80 in year 1. An
// amount larger than all the layers leaves them at zero and the rest is dropped.
void ZT_LAWC_ReduceLayers(HTAXLAYERS tax, INT id, INT second, INT year, double amount) {
  Coverage* c = Find(tax, id);
  if (!c) return;
  YearArray& set = second ? c->added : c->base;
  // Years without a layer take nothing: the amount comes off the layers there are, latest first.
  for (int t = std::min(year, kYears - 1); t >= std::max(c->startYear, 0) && amount > 0; --t) {
    if (set[t] <= 0) continue;
    if (set[t] < amount) {
      amount -= set[t];
      set[t] = 0.0;
    } else {
      set[t] -= amount;
      amount = 0.0;
    }
  }
}

// Unlike ZT_LAWC_ReduceLayers, an excess over the current year's layer is not carried to earlier
// years.
void ZT_LAWC_ReduceLayer1(HTAXLAYERS tax, INT id, INT second, double amount) {
  Coverage* c = Find(tax, id);
  if (!c || !InYears(c->currentYear)) return;
  double& layer = (second ? c->added : c->base)[c->currentYear];
  layer = std::max(layer - amount, 0.0);
}

void ZT_LAWC_FlushLayers(HTAXLAYERS tax) {
  if (!tax) return;
  for (Coverage& c : tax->coverages) {
    c.base.fill(0.0);
    c.baseAlt.fill(0.0);
    c.added.fill(0.0);
    c.addedAlt.fill(0.0);
    // The current year returns to 1, not to the coverage's start year; factors and ids are kept.
    c.currentYear = 1;
  }
}

double ZT_LAWC_ExemptLimit(HTAXLAYERS tax, INT include, INT alternative, INT testYear, double extra,
                           double extraAdded, double weightMultiplier) {
  if (!tax || !include) return extra;
  // One Weight serves the whole loop, so its sum over all coverages is computed at most once.
  Weight weight{tax, testYear, alternative != 0};
  double sum = 0.0;
  for (const Coverage& c : tax->coverages)
    sum += CoverageLimit(c, alternative != 0, c.issueAge, c.startYear, testYear, extra, extraAdded, &weight,
                         weightMultiplier);
  return sum;
}

double ZT_LAWC_RiderExemptLimit(HTAXLAYERS tax, INT id, INT include, INT alternative, INT years, double extra,
                                double extraAdded, double, double, INT age) {
  const Coverage* c = Find(tax, id);
  if (!include) return extra;
  // The layers are taken from year 1 at the caller's age, not at the coverage's own. Without a
  // Weight the test type has no effect.
  return c ? CoverageLimit(*c, alternative != 0, age, 1, years, extra, extraAdded, nullptr, 0.0) : 0.0;
}

double ZT_LAWC_250PercentLimit(HTAXLAYERS, INT, INT year, double, double, double amount) {
  // Before year 10 the huge value acts as no limit.
  return year >= 10 ? 2.5 * amount : 1e25;
}

HTAXLAYERS ZT_LAWC_ACBAdd(HTAXLAYERS tax, double a, double b, double c, double d, double e) {
  if (tax) tax->acb += a + b + c + d + e;
  return tax;
}

HTAXLAYERS ZT_LAWC_ACBReduce(HTAXLAYERS tax, double a, double b, double c) {
  // The ACB may fall below zero; ZT_LAWC_GrabACB reports that, while the withdrawal formulas count
  // it as zero.
  if (tax) tax->acb -= a + b + c;
  return tax;
}

void ZT_LAWC_FlushACB(HTAXLAYERS tax) {
  if (tax) tax->acb = 0.0;
}

double ZT_LAWC_GrabACB(HTAXLAYERS tax) { return tax ? tax->acb : 0.0; }

void ZT_LAWC_AdjustSetBackPct(HTAXLAYERS tax, double percent) {
  if (tax) tax->setBack = percent * 0.01;
}

double ZT_LAWC_TaxPortion_With(HTAXLAYERS tax, double withdrawal, double rate) {
  // A withdrawal of 1000 with an ACB of 600 has a gain of 400; at rate 0.4 the answer is 0.16. A
  // zero withdrawal has no gain, so it never reaches the division.
  const double g = withdrawal - std::max(tax ? tax->acb : 0.0, 0.0);
  return g <= 0 ? 0.0 : std::max(g * rate, 0.0) / withdrawal;
}

double ZT_LAWC_GrossUp_With(HTAXLAYERS tax, double withdrawal, double net, double rate) {
  const double g = withdrawal - std::max(tax ? tax->acb : 0.0, 0.0);
  // With that same 0.16, a net of 840 grosses up to 1000. A rate of 1 or more is turned away
  // because the divisor could reach zero.
  return g <= 0 || rate >= 1 ? net : net / (1 - g / withdrawal * rate);
}

double ZT_LAWC_CalcCapitalGain(HTAXLAYERS, double proceeds, double cost) { return std::max(proceeds - cost, 0.0); }

double ZT_LAWC_CalcRecapture(HTAXLAYERS, double a, double b, double c) { return std::max({a - b, c - b, 0.0}); }

double ZT_LAWC_CalcExemptionAvailable(HTAXLAYERS, double used, INT flag) {
  return std::max((flag ? 500000.0 : 100000.0) - used, 0.0);
}

double ZT_LAWC_CalcTaxableCapitalGain(HTAXLAYERS, double a, double b, double c, double* out) {
  // With a = 1000, b = 50 and c = 400, *out is 400 and the answer 500. *out gets the smaller of a
  // and c.
  if (c <= a) {
    if (out) *out = c;
    return b + 0.75 * (a - c);
  }
  if (out) *out = a;
  return b;
}

HTAXSNAPSHOT ZT_LAWC_Snapshot(HTAXLAYERS tax) {
  if (!tax) return nullptr;
  try {
    auto s = std::make_unique<tagTaxSnapshot>();
    s->coverages = tax->coverages;
    s->acb = tax->acb;
    s->setBack = tax->setBack;
    // The snapshot is complete before it joins the list, so running out of memory leaves the
    // context unchanged. The handle is a plain pointer; the context keeps ownership.
    tax->snapshots.push_back(std::move(s));
    return tax->snapshots.back().get();
  } catch (const std::bad_alloc&) {
    Debug("ERROR : ZT_LAWC.TakeSnapShot - out of memory");
    return nullptr;
  }
}

namespace {

std::list<std::unique_ptr<tagTaxSnapshot>>::iterator FindSnapshot(HTAXLAYERS tax, HTAXSNAPSHOT s) {
  // Handles are compared by address and not read through, so one already destroyed is simply not
  // found.
  auto it = std::find_if(tax->snapshots.begin(), tax->snapshots.end(), [s](const auto& p) { return p.get() == s; });
  if (it == tax->snapshots.end()) Debug("ERROR : ZT_LAWC.FindSnapShot - Snapshot Not Exposed!");
  return it;
}

}  // namespace

void ZT_LAWC_Rewind(HTAXLAYERS tax, HTAXSNAPSHOT snapshot) {
  if (!tax) return;
  auto it = FindSnapshot(tax, snapshot);
  if (it == tax->snapshots.end()) return;
  try {
    // The copy can fail, so it comes before the ACB and set-back change. The snapshot stays in the
    // list and can be rewound to again.
    tax->coverages = (*it)->coverages;
  } catch (const std::bad_alloc&) {
    Debug("ERROR : ZT_LAWC.TakeSnapShot - out of memory");
    return;
  }
  tax->acb = (*it)->acb;
  tax->setBack = (*it)->setBack;
}

void ZT_LAWC_DestroySnapshot(HTAXLAYERS tax, HTAXSNAPSHOT* snapshot) {
  if (!tax || !snapshot) return;
  auto it = FindSnapshot(tax, *snapshot);
  if (it == tax->snapshots.end()) return;
  tax->snapshots.erase(it);
  *snapshot = nullptr;
}

}  // extern "C"
