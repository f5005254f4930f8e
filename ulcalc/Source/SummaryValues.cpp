// The summary values of the ziruruvited result set: after each projected year, the year's columns of the
// ziruruvition (charges, premiums, fund values, tax amounts, commissions, loan-programme and policy-loan values)
// and, in year 1, the issue values of the policy, all written into the summary instance (258/1).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "ANNLOOP.h"
#include "Commissions.h"
#include "Context.h"
#include "CoverageCharges.h"
#include "ResultStore.h"
#include "RiderRecords.h"
#include "Rounding.h"

namespace NUL {
namespace {

// Year values copied as they stand, every year (the policy-loan values).
struct YearCopy {
  int16_t field;
  // A pointer to a member array, so one loop in PostYearValues can copy every row of the table; a
  // new value needs only a new row.
  YearArray ProjectionState::*source;
  // 100 turns a ratio into a percentage, so 0.45 is stored as 45; 1 leaves the value alone.
  double scale;
};
constexpr YearCopy kLoanValues[] = {
    {816, &ProjectionState::CumulativeLoan, 1.0},          {817, &ProjectionState::InterestPaidInCash, 1.0},
    {818, &ProjectionState::LoanInterestTax, 1.0},         {819, &ProjectionState::LoanProceeds, 1.0},
    {820, &ProjectionState::NetOutlay, 1.0},               {821, &ProjectionState::AfterTaxSurrenderValue, 1.0},
    {822, &ProjectionState::AfterTaxDeathBenefit, 1.0},    {826, &ProjectionState::NetLoan, 1.0},
    {827, &ProjectionState::LoanToPremiumRatio, 100.0},    {829, &ProjectionState::CollateralInterestInCash, 1.0},
    {830, &ProjectionState::LoanACBAdjustment, 1.0},
};

// The vectors whose later years read 0 once the account is exhausted.
constexpr int16_t kLapseTail[] = {
    199, 200, 201, 202, 494, 495, 496, 497, 498, 500, 536, 559, 560, 561, 562, 563, 564, 565, 566, 583, 598, 599,
    203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 291, 292, 293, 294, 333, 334, 335, 336, 337, 338, 339, 340,
    341, 342, 343, 344, 345, 346, 347, 764, 765, 348, 349, 356, 357, 358, 400, 401, 402, 407, 408, 412, 413, 679,
    804,
};

// The by-number fields of a fund number 1 ... 40: premiums X(n) and balances Y(n); 0 for other numbers.
int FundPremiumField(int n) {
  // Numbers 8 and 28 lie outside the runs, so the numbers after 8 shift by one: 7 gives 301, 9
  // gives 302 and 20 gives 313. Likewise 27 gives 728 and 29 gives 729.
  if (n >= 1 && n <= 7) return 294 + n;
  if (n == 8) return 683;
  if (n >= 9 && n <= 20) return 293 + n;
  if (n >= 21 && n <= 27) return 701 + n;
  if (n == 28) return 741;
  if (n >= 29 && n <= 40) return 700 + n;
  return 0;
}
// Split at the same numbers as FundPremiumField, and the two have to change together. Number 1
// gives 314 and 20 gives 332; 21 gives 742 and 40 gives 760.
int FundBalanceField(int n) {
  if (n >= 1 && n <= 7) return 313 + n;
  if (n == 8) return 684;
  if (n >= 9 && n <= 20) return 312 + n;
  if (n >= 21 && n <= 27) return 721 + n;
  if (n == 28) return 761;
  if (n >= 29 && n <= 40) return 720 + n;
  return 0;
}

// The premiums and balances of the fund slots (at most 10) added up by fund number, each from 0 in slot order.
struct FundTotals {
  struct Total {
    int code;
    double premium, balance;
  };
  // Left unset at construction; only the first count entries hold values.
  Total totals[10];
  int count = 0;
  Total* Of(int code) {
    for (int i = 0; i < count; ++i)
      if (totals[i].code == code) return &totals[i];
    return nullptr;
  }
  double Premium(int code) {
    const Total* t = Of(code);
    return t ? t->premium : 0.0;
  }
  double Balance(int code) {
    const Total* t = Of(code);
    return t ? t->balance : 0.0;
  }
  void Add(int code, double premium, double balance) {
    Total* t = Of(code);
    if (!t) {
      // PostYearValues adds at most the ten slots 2 to 11, so there are never more than ten
      // different numbers and this exit loses nothing there.
      if (count == 10) return;
      t = &totals[count++];
      *t = {code, 0.0, 0.0};
    }
    t->premium += premium;
    t->balance += balance;
  }
};

// Term riders of the first and of the second insured: (issue premium, issue flat part) fields, riders 1 ... 10.
constexpr int16_t kFirstInsuredRiders[10][2] = {{261, 262}, {374, 375}, {376, 377}, {378, 379}, {380, 381},
                                                {382, 383}, {476, 477}, {478, 479}, {480, 481}, {482, 483}};
constexpr int16_t kSecondInsuredRiders[10][2] = {{263, 264}, {384, 385}, {386, 387}, {388, 389}, {390, 391},
                                                 {392, 393}, {484, 485}, {486, 487}, {488, 489}, {490, 491}};
// Issue cost fields of the first six kind-3 records, in the order posted.
constexpr int16_t kCprCepIssue[6] = {265, 266, 368, 369, 370, 371};

// Writes one projected year into the summary instance. It is built anew for each year and fixes
// the year then, so it must not be kept across years. The methods are const because they change
// only what the references and handles point to.
class Summary {
 public:
  Summary(UlContext& cx) : cx_(cx), r_(cx.Results), inst_(cx.Results.summaryInstance), y_(cx.CurrentYear) {}

  void Vec(int field, double x) const { PutYear(r_.summary[field], y_, x); }
  // k counts from 0, and Read uses the same index: the value of policy year y is at y - 1.
  void Entry(int field, int k, double x) const { VecLLSetValI(r_.summary[field], k, x); }
  // Scalars are written again every year and the last year's value stands: a year that would write what the
  // year before wrote leaves the field as it is.
  void Real(int field, double x) const {
    uint64_t bits;
    // Compares bit patterns, not numbers, so a NaN equals the same NaN and the comparison needs no
    // tolerance.
    std::memcpy(&bits, &x, sizeof bits);
    if (Changed(field, 1, bits)) SERFIO_PutRealNum(inst_, field, x);
  }
  void Int(int field, int x) const {
    if (Changed(field, 2, static_cast<uint32_t>(x))) SERFIO_PutInteger(inst_, field, x);
  }
  void Bool(int field, bool x) const {
    if (Changed(field, 3, x ? 1 : 0)) SERFIO_PutBoolType(inst_, field, x ? 1 : 0);
  }
  double Read(int field, int k) const { return VecLLGetValI(r_.summary[field], k); }
  HVector Handle(int field) const { return r_.summary[field]; }
  bool valid() const { return inst_ != nullptr; }

 private:
  // A write is skipped only if the field's last value came from the year before in the same pass,
  // with the same kind and bits. The record is renewed on skipped writes too, so an unchanged
  // value stays skipped year after year. A second write within one year finds k.year equal to y_
  // and goes through, which PostYearValues needs where it corrects a field it has just written.
  bool Changed(int field, int16_t kind, uint64_t bits) const {
    // Fields outside the table have no record to compare with and are written every time.
    if (field < 0 || field >= kSummaryFieldLimit) return true;
    ResultBindings::SummaryScalar& k = r_.summaryScalars[field];
    const bool same = k.pass == r_.passSerial && k.year == y_ - 1 && k.kind == kind && k.bits == bits;
    k = {r_.passSerial, static_cast<int16_t>(y_), kind, bits};
    return !same;
  }

  UlContext& cx_;
  ResultBindings& r_;
  HSCINSTANCE inst_;
  int y_;
};

double DeathBenefitTotal(const UlContext& cx, int y) {
  double d = 0.0;
  for (int c : InForce(cx)) d += cx.CoverageDeathBenefit[c][y];
  return d;
}

double FaceAdditionTotal(const UlContext& cx, int y) {
  double a = 0.0;
  for (int c : InForce(cx)) a += cx.CoverageFaceAddition[c][y];
  return a;
}

// A critical-illness record is in force in year y, or pays in the year of its insured's death.
bool CriticalInForce(const UlContext& cx, const CriticalIllnessBenefit& r, int y) {
  const int last = LastYearOf(r);
  // With a last year of 10, a death in year 11 still counts in year 11, but a death in year 12
  // does not.
  return y <= last || (DeathYearOf(cx, r.person) == y && y <= last + 1);
}

// The commission rate of the child critical-illness benefits (the first one's), 0 without one.
double ChildIllnessCommissionRate(const UlContext& cx) {
  for (int i = 1; i <= cx.CriticalIllnessCount && i < kIllnessSlots; ++i)
    if (const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i])
      if (r->options & 0x30) return r->commissionRates[1];
  return 0.0;
}

// Runs once a pass, in year 1, after the year's commissions and charges are known. Fixed groups of
// fields are filled to their full length, with 0 where the policy has fewer coverages or riders,
// so values of an earlier, larger policy do not remain.
void IssueValues(UlContext& cx, const Summary& s) {
  const CommissionBlock& cb = cx.Commission;
  const int n = CoverageTotal(cx);
  // Never below 1, because the annual amounts further down are divided by it.
  const double modes = cx.PremiumModeCount > 0 ? cx.PremiumModeCount : 1;
  s.Bool(700, cx.SolveTargetReached);
  for (int c = 1; c <= 5; ++c) {
    const bool has = c <= n;
    const double premium = has ? cb.premium[c][1] : 0.0;
    s.Real(590 + c, premium);
    // Coverages 2 to 5 have their premium in a second field as well: coverage 2 goes to 592 and
    // 572.
    if (c >= 2) s.Real(570 + c, premium);
    s.Real(c == 1 ? 501 : 574 + c, has ? LayerCommissionRate(cx, c, 1) : 0.0);
  }
  s.Real(502, cx.Work->Ex1CommissionRate);
  s.Real(503, cx.Work->Ex2CommissionRate[1]);
  double excessThird = 0.0;
  // Starts at 0, as the commission arrays also use index 0 besides the coverages.
  for (int c = 0; c <= n; ++c) excessThird += cb.coverageExcess[c][1] + cb.coverageThird[c][1];
  s.Real(508, excessThird);
  s.Real(509, std::max(0.0, cx.PremiumsPaid[1] - cx.FirstYearMaximumPremium));
  // The inner max keeps the bounds in order when there is no coverage. The age on the next line is
  // held to 0 ... 80 because it indexes the rate table.
  const int d = std::clamp(cx.DesignatedCoverage, 1, std::max(n, 1));
  const int age = std::clamp(cx.CoverageIssueAge[d], 0, 80);
  s.Real(789, cx.Work->ExcessRate[d][age]);
  s.Real(790, cb.firstYearExcess[1]);

  // Term riders by sub-kind, in the order posted; kind-3 records; critical-illness benefits.
  int sub1 = 0, sub2 = 0, first = 0, second = 0;
  for (int i = 1; i <= cx.TermCount && i < kTermSlots; ++i) {
    const TermRider* r = cx.TermRiders[i];
    if (!r) continue;
    const double premium = r->work[kRiderCommissionPremium][1];
    if (r->subKind == 1) {
      // One field for all riders of the sub-kind: the rate of the last one posted stands. Fields
      // 505 and 506 work the same way.
      s.Real(504, r->commissionRates[1]);
      // The first ten riders get scalar fields, 510 to 519; every rider also gets an entry in
      // vector 838.
      if (sub1 < 10) s.Real(sub1 < 5 ? 510 + sub1 : 515 + sub1 - 5, premium);
      s.Entry(838, sub1++, premium);
    } else {
      s.Real(505, r->commissionRates[1]);
      if (sub2 < 10) s.Real(sub2 < 5 ? 520 + sub2 : 525 + sub2 - 5, premium);
      s.Entry(837, sub2++, premium);
    }
    const bool primary = r->person == cx.PrimaryPerson;
    // A reference, so the increment after the block moves the right counter even for riders beyond
    // the tenth. Any rider not on the primary person counts as the second insured's.
    int& k = primary ? first : second;
    if (k < 10) {
      const auto& f = primary ? kFirstInsuredRiders[k] : kSecondInsuredRiders[k];
      s.Real(f[0], cx.TermIssuePremium[i]);
      s.Real(f[1], cx.TermIssueFlat[i]);
    }
    ++k;
  }
  // Pads the vector to 120 entries so that readers find 0 behind the last rider.
  for (int k = sub1; k < 120; ++k) s.Entry(838, k, 0.0);
  for (int k = sub2; k < 120; ++k) s.Entry(837, k, 0.0);
  int kind3 = 0;
  for (int i = 1; i <= cx.CprCepCount; ++i) {
    const CprCepRider* r = cx.CprCepRiders[i];
    if (!r) continue;
    const double premium = r->work[kRiderCommissionPremium][1];
    s.Real(506, r->commissionRate);
    if (kind3 < 6) {
      s.Real(530 + kind3, premium);
      // An amount of 10,000 at a cost rate of 6 per thousand gives 60.
      s.Real(kCprCepIssue[kind3], round2(r->amount * 0.001 * r->costRate));
    }
    s.Entry(839, kind3++, premium);
  }
  for (int k = kind3; k < 120; ++k) s.Entry(839, k, 0.0);
  for (int i = 1; i <= cx.CriticalIllnessCount && i < kIllnessSlots; ++i) {
    const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
    if (!r) continue;
    const IllnessYears& kept = cx.Illness[i];
    // Numbered by slot, so an empty slot leaves its entries untouched and the later ones keep
    // their place, unlike the term riders above, which close up.
    const int k = i - 1;
    if (k < 10) {
      s.Real(655 + k, r->commissionRates[1]);
      s.Real(665 + k, kept.CommissionPremium[1]);
    }
    s.Entry(835, k, r->commissionRates[1]);
    s.Entry(836, k, kept.CommissionPremium[1]);
    s.Entry(805, k, kept.CommissionAmount[1]);
    s.Entry(806, k, r->commissionRates[1]);
    s.Entry(807, k, kept.CommissionPremium[1]);
    s.Entry(651, k, kept.Rated[1]);
    s.Entry(804, k, kept.ReturnCharge[1]);
  }
  // Per coverage: rates, commissionable premium, bases and year-1 commissions.
  for (int c = 1; c <= 5; ++c) {
    const bool has = c <= n;
    const int a = has ? std::clamp(cx.CoverageIssueAge[c], 0, 80) : 0;
    // The position in this array is the field: value f goes to 795 + f, entry c - 1. The nine
    // values end at 803, and a tenth would overwrite field 804, which the critical-illness loop
    // above fills.
    const double values[9] = {has ? LayerCommissionRate(cx, c, 1) : 0.0,
                              has ? cx.Work->ExcessRate[c][a] : 0.0,
                              has ? LayerCommissionRate(cx, c, 1) : 0.0,
                              has ? cb.premium[c][1] : 0.0,
                              has ? cb.premium[c + kProjectedCoverages][1] : 0.0,
                              has ? cb.firstYearExcess[1] : 0.0,
                              has ? cb.coverageTarget[c][1] : 0.0,
                              has ? cb.coverageExcess[c][1] : 0.0,
                              has ? cb.coverageThird[c][1] : 0.0};
    for (int f = 0; f < 9; ++f) s.Entry(795 + f, c - 1, values[f]);
  }

  // Annual amounts become amounts per payment: 1,200 with 12 payments a year gives 100. The lump
  // sum in field 260 is not divided.
  s.Real(255, round2(cx.MinimumPremium / modes));
  s.Real(256, round2(cx.FirstYearMaximumPremium / modes));
  s.Real(647, round2(cx.ProgramPremium[1] / modes));
  s.Real(257, round2(cx.FirstYearPremium / modes));
  s.Real(258, round2(cx.PremiumLimitOfYear[1] / modes));
  s.Int(259, cx.PremiumMode);
  s.Real(260, round2(cx.LumpSumDeposit[1]));
  s.Real(403, cx.FirstModalRoom);
  s.Real(404, cx.FirstModalShortfall);

  // Waiver-type riders kept at issue.
  int costs = 0, waivers = 0;
  for (int i = 1; i <= cx.WaiverCount && i < kWaiverSlots; ++i) {
    const WaiverRider* r = cx.WaiverRiders[i];
    if (!r) continue;
    const double charge = cx.WaiverIssueCharge[i], base = cx.WaiverIssueBase[i];
    if (r->subKind == 6) {
      s.Real(416, charge);
      s.Real(437, base);
    } else if (r->subKind <= 1 && costs < 10) {
      s.Real(417 + costs, charge);
      // The counter moves only in this second write, so charge and base of a rider share one
      // position.
      s.Real(438 + costs++, base);
    } else if (r->subKind >= 2 && r->subKind <= 5 && waivers < 10) {
      s.Real(427 + waivers, charge);
      s.Real(448 + waivers++, base);
    }
  }
  // The first benefit has a field of its own, the others run from 458 to 466. An eleventh would
  // land on 467, the second GIB field, hence the limit of 10.
  for (int i = 1; i <= cx.AdbCount && i <= 10 && i < kAdbSlots; ++i)
    if (cx.AdbBenefits[i]) s.Real(i == 1 ? 267 : 456 + i, cx.AdbIssueCharge[i]);
  for (int i = 1; i <= cx.GibCount && i <= 10; ++i)
    if (const GibBenefit* r = cx.GibBenefits[i]) s.Real(i == 1 ? 268 : 465 + i, round2(r->amount * 0.001 * r->rate));
  for (int limit : {65, 70}) {
    const AgeLimitedTerms t = AgeLimited(cx, limit);
    // Three lives at a rate of 0.5 per thousand on 200,000 give 2 x 0.5 x 200 = 200.
    s.Real(limit == 65 ? 269 : 270, t.on ? round2((t.count - 1) * t.rate * 0.001 * t.base) : 0.0);
  }
  s.Real(290, cx.ExcessToSideFund);
  s.Bool(353, cx.JointLastToDie);
  s.Bool(354, cx.JointOther);
  s.Bool(355, cx.SingleLife);
  s.Int(350, cx.SingleLife ? cx.InsuredAge[1] : cx.JointEqualAge);
  if (cx.CoverageTermYears[1] > 0) {
    // The term is cut at age 85: 20 years from issue age 70 become 15.
    const int years = std::min(cx.CoverageTermYears[1], 85 - cx.CoverageIssueAge[1]);
    s.Int(351, years);
    if (cx.DeathBenefitOption[1] == 1 || cx.DeathBenefitOption[1] == 3) s.Int(352, years);
  }
}

// A coverage's requested face changes after year 1. The face schedule is set before a pass, so each pass works
// this out once.
bool FaceChanged(UlContext& cx) {
  // A reference into the context, so the result stays for the remaining years of the pass. A new
  // pass, last year or coverage count makes it stale.
  ResultBindings::FaceChange& k = cx.Results.faceChange;
  const int coverages = CoverageTotal(cx);
  if (k.pass == cx.Results.passSerial && k.lastYear == cx.LastYear && k.coverages == coverages) return k.changed;
  bool changed = false;
  for (int c = 1; c <= coverages && !changed; ++c)
    for (int i = 2; i <= cx.LastYear && i < kYears && !changed; ++i) changed = std::fabs(cx.RequestedFace[c][i]) > 0.001;
  k = {cx.Results.passSerial, cx.LastYear, coverages, changed};
  return changed;
}

}  // namespace

// Call it once for each year, in ascending order, when that year's projection is complete: the
// running premium total is read back from the year before, and skipped scalars rely on the
// preceding year. Without a summary instance, or with a year out of range, nothing is written.
void PostYearValues(UlContext& cx) {
  const Summary s(cx);
  if (!s.valid()) return;
  const int y = cx.CurrentYear;
  if (y < 1 || y >= kYears) return;
  const bool lp = cx.LoanProgram != 0;
  const bool lapsed = cx.Lapsed != 0;
  // The flags decide which columns still show values after a lapse. P and L include the lapse year
  // they test, while N excludes it: with LapseYear 20, N holds up to year 19.
  const bool P = !lp || cx.LoanProgramPremiumCovered || (!lapsed && y <= cx.ProgramLapseYear);
  const bool L = lp && (cx.LoanProgramPremiumCovered || y <= cx.LapseYear);
  const bool N = y < cx.LapseYear;
  const double rate = cx.TaxRate[y] * 0.01;

  // A solve's search trial writes only what the solver reads of the summary: the values at surrender of a run
  // with negative values allowed (its cash-value goal's reading). The closing trial writes the rest.
  const bool search = cx.Trial.SearchTrial != 0;

  // 1-2
  const double D = search ? 0.0 : DeathBenefitTotal(cx, y);
  if (!search) {
    if (y == 1) s.Real(840, ChildIllnessCommissionRate(cx));
    for (const YearCopy& v : kLoanValues) s.Vec(v.field, (cx.*v.source)[y] * v.scale);
    s.Vec(828, cx.LoanBalance[y]);
    // Loans reduce the death benefit, rider and critical-illness amounts raise it, and the result
    // stops at 0. Field 599 is the same without the riders.
    s.Vec(598, lapsed ? 0.0 : std::max(0.0, D - cx.LoanBalance[y] + cx.RiderDeathBenefit[y] + cx.CriticalIllnessAmount[y]));
    s.Vec(599, lapsed ? 0.0 : std::max(0.0, D - cx.LoanBalance[y]));
  }

  // 3. The values at surrender of a run with negative values allowed, and nothing else.
  if (cx.AllowNegativeValues) {
    // Changes the context, not just the stored column: with money left in the account the
    // surrender value becomes at least one cent, and whatever reads it afterwards sees that.
    if (cx.AccountValue[y] > 0.0 && cx.SurrenderValue[y] < 0.01) cx.SurrenderValue[y] = 0.01;
    const double V = cx.SurrenderValue[y] + cx.SideFundValue[y] - cx.UnpaidWithdrawals[y];
    double at = V - cx.SurrenderTax, before = V;
    if (cx.ProposalFlag693) {
      if (cx.TaxWithheld >= 0.5) {
        // Only a shortfall counts beside the withheld tax: V 100, surrender tax 20 and 30 withheld
        // give min(0, 80) - 30 = -30, and V -50 without surrender tax gives -80.
        at = std::min(0.0, V - cx.SurrenderTax) - cx.TaxWithheld;
        before = std::min(0.0, V) - cx.TaxWithheld;
      }
    } else if (lapsed) {
      // Reached only when ProposalFlag693 is off; with the flag on, a lapsed policy keeps its
      // values.
      at = before = 0.0;
    }
    s.Vec(407, at);
    s.Vec(408, before);
    // Ends the year for such a run, so the issue values are not written in its year 1 either.
    return;
  }
  if (search) return;

  // 4. Commissions.
  const CommissionBlock& cb = cx.Commission;
  double At = 0.0, Ax = 0.0, Ar = 0.0;
  for (int c = 0; c <= CoverageTotal(cx); ++c) {
    At += cb.coverageTarget[c][y];
    Ax += cb.coverageExcess[c][y];
    Ar += cb.coverageThird[c][y];
  }
  s.Vec(494, At);
  s.Vec(495, cb.excess[y] + cb.benefit[y]);
  // In year 1 the part up to the maximum is left out of this column; it joins from year 2.
  s.Vec(496, Ax + Ar + cb.overMaximum[y] + (y > 1 ? cb.uptoMaximum[y] : 0.0));
  if (y == 2) s.Real(841, cb.secondYear[2]);
  s.Vec(497, cb.trailing[y]);
  s.Vec(498, cb.override_[y]);
  s.Vec(500, lp && !L ? 0.0 : cb.total[y]);
  s.Vec(536, (lp && !L) || (!lp && y > cx.ProgramLapseYear) ? 0.0 : cb.cumulative[y]);

  // 5. Coverage amounts.
  for (int c = 1; c <= 5; ++c) {
    s.Vec(558 + c, 0.0);
    s.Vec(684 + c, 0.0);
  }
  const bool faces = lp ? cx.LoanProgramPremiumCovered || (!lapsed && y <= cx.ProgramLapseYear) : N;
  double faceTotal = 0.0, insuredTotal = 0.0;
  for (int c : InForce(cx)) {
    if (c <= 5 && faces) s.Vec(558 + c, InsuredAmount(cx, c, y));
    if (c <= 5) s.Vec(684 + c, y == 1 ? 0.0 : cx.RequestedFace[c][y]);
    // The totals take in every coverage in force, also those beyond the five that have columns.
    faceTotal += cx.CoverageFace[c][y];
    insuredTotal += InsuredAmount(cx, c, y);
  }
  s.Vec(564, (lp ? !lapsed && y <= cx.ProgramLapseYear : N) ? faceTotal : 0.0);
  s.Vec(565, insuredTotal);
  s.Vec(566, cx.SurrenderValue[y]);
  s.Vec(583, cx.FaceLimitExceeded[y]);

  // 6. Premiums, charges and tax amounts.
  const bool Q = lp && !cx.LoanProgramPremiumCovered && y > cx.ProgramLapseYear;
  const double charges = cx.DeductedCharges[y] + cx.YearCoiTotal[y] + cx.MonthlyRiderTotal[y] +
                         cx.MonthlyFeeTotal[y] + cx.LoadCharged;
  s.Vec(199, Q ? 0.0 : cx.DeductedCharges[y] + cx.LoadCharged);
  s.Vec(200, Q ? 0.0 : cx.YearCoiTotal[y]);
  s.Vec(202, Q ? 0.0 : cx.PremiumsPaid[y] - cx.LumpSumDeposit[y]);
  s.Vec(205, Q ? 0.0 : cx.SideFundUsed);
  s.Vec(201, cx.MonthlyFeeTotal[y] + cx.MonthlyRiderTotal[y]);
  s.Vec(204, cx.ExcessToSideFund);
  s.Vec(206, cx.SideFundValue[y]);
  // Under the loan programme these amounts are stored whole; otherwise only their tax, the amount
  // times the tax rate, is stored.
  s.Vec(207, lp ? cx.SideFundInterest : rate * cx.SideFundInterest);
  s.Vec(208, lp ? cx.ProgramTaxDeduction[y] : rate * cx.ProgramTaxDeduction[y]);
  if (lp) {
    // Clears all years before year 1 is written, so the years a programme does not reach read 0.
    if (y == 1) ZeroEntries(s.Handle(413), 1, cx.LastYear);
    // Only the withdrawal is multiplied by the rate here, whereas the other branch taxes the whole
    // sum. At 40%, a withdrawal of 1,000, a deduction of 50 and interest of 20 give 400 + 70 = 470
    // here, and 428 there with no loan adjustment.
    s.Vec(413, rate * cx.ProgramWithdrawal[y] + cx.ProgramTaxDeduction[y] + cx.SideFundInterest);
    s.Vec(649, cx.SideFundInterest);
    s.Vec(648, cx.ProgramTaxDeduction[y]);
    s.Vec(650, rate * cx.ProgramWithdrawal[y]);
  } else {
    s.Vec(413, (cx.ProgramWithdrawal[y] + cx.SideFundInterest + cx.ProgramTaxDeduction[y] + cx.LoanACBAdjustment[y]) *
                   rate);
    s.Vec(649, 0.0);
    s.Vec(648, 0.0);
    s.Vec(650, 0.0);
  }
  s.Vec(203, (lp && L) || (!lp && y <= cx.ProgramLapseYear) ? cx.MaximumExemptPremium[y] : 0.0);
  s.Vec(209, cx.PremiumsTowardLimit[y]);
  s.Vec(210, N ? std::max(0.0, cx.FundValue[y] + cx.LoanAccount[y]) : 0.0);
  const bool inProgram = y <= cx.ProgramLapseYear;
  s.Vec(211, inProgram ? cx.FundInterest : 0.0);
  s.Vec(212, inProgram ? std::max(0.0, rate * cx.FundInterest) : 0.0);
  s.Vec(291, P ? cx.PremiumsPaid[y] : 0.0);
  s.Vec(292, Q ? 0.0 : charges);
  s.Vec(293, inProgram ? cx.LumpSumDeposit[y] : 0.0);
  s.Vec(294, cx.ExcessToSideFund);

  // 7. Riders, bonus, tax and cost basis.
  double W = 0.0;
  for (int i = 1; i <= cx.CriticalIllnessCount && i < kIllnessSlots; ++i) {
    const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
    const IllnessYears& kept = cx.Illness[i];
    // Critical-illness charges of the year. They are shown with the riders and taken out of the
    // fees: fees 100, riders 50 and W 30 give 80 in field 333 and 70 in field 334, the same 150
    // together.
    if (r && CriticalInForce(cx, *r, y)) W += kept.Rated[y] + kept.Flat[y] + kept.ReturnCharge[y];
  }
  // Running total of premiums, read back from last year's entry of field 335, index y - 2. That
  // entry is 0 once the column has been shut off or cleared, and the sum then restarts from there.
  const double T = y == 1 ? cx.PremiumsPaid[1] : s.Read(335, y - 2) + cx.PremiumsPaid[y];
  s.Vec(333, W + cx.MonthlyRiderTotal[y]);
  s.Vec(334, std::max(0.0, cx.MonthlyFeeTotal[y] - W));
  s.Vec(335, P && (lp || inProgram) ? T : 0.0);
  if (lp) {
    const bool on = cx.LoanProgramPremiumCovered || inProgram;
    s.Vec(336, on ? cx.WithdrawalACBPortion[y] : 0.0);
    s.Vec(341, on ? std::max(0.0, cx.LoadCharged) : 0.0);
  } else {
    s.Vec(336, inProgram ? cx.WithdrawalFromFunds[y] : 0.0);
    s.Vec(341, inProgram ? std::max(0.0, cx.LoadCharged) : 0.0);
  }
  s.Vec(337, cx.YearBonus);
  for (int t = 1; t <= 3; ++t) s.Vec(337 + t, cx.BonusTierAmount[t]);
  s.Vec(342, cx.DeductedCharges[y]);
  s.Vec(343, lp && !(cx.LoanProgramPremiumCovered || inProgram) ? 0.0 : std::max(0.0, cx.PolicyACB[y]));
  s.Vec(344, cx.ProgramWithdrawal[y]);
  s.Vec(345, cx.SurrenderTax);
  s.Vec(346, std::max(0.0, cx.SurrenderValue[y] - cx.SurrenderTax));
  s.Vec(347, cx.YearNCPI[y]);
  s.Vec(764, cx.CumulativeNCPI[y]);
  s.Vec(765, std::max(0.0, cx.SurrenderValue[y] - std::max(0.0, cx.PolicyACB[y])));
  // The exempt-test columns follow P under the loan programme and N otherwise, so without a
  // programme they stop before the lapse year.
  const bool exempt = (lp && P) || (!lp && N);
  s.Vec(348, exempt ? cx.TargetPremiumAmount[y] : 0.0);
  s.Vec(349, exempt ? cx.ExemptValue[y] : 0.0);
  // The insured's age at the start of the policy year for a single life, so issue age 40 gives 40
  // in year 1; joint policies store the year number.
  s.Vec(356, cx.SingleLife ? cx.CoverageIssueAge[1] + y - 1 : y);
  s.Vec(357, rate * cx.ProgramWithdrawal[y]);
  s.Vec(412, lp ? cx.WithdrawalGain[y] + cx.ProgramInterest[y]
                : cx.WithdrawalACBPortion[y] + cx.WithdrawalGain[y] - rate * cx.ProgramWithdrawal[y]);
  s.Vec(358, (lp && L) || (!lp && inProgram) ? T : 0.0);
  s.Vec(400, exempt ? insuredTotal : 0.0);
  // Tax on the fund interest as a percentage of the charges, 25 for 50 against 200. The 0.0001
  // prevents a division by zero, and the cap holds the resulting large ratio at 100.
  s.Vec(401, y > cx.ProgramLapseYear
                 ? 0.0
                 : std::min(100.0, std::max(0.0, rate * cx.FundInterest) / (charges + 0.0001) * 100.0));
  s.Vec(402, cx.ExemptWithdrawals[y]);

  // 8. Fund slots and the totals by fund number.
  FundTotals byNumber;
  for (int slot = 2; slot < 12 && slot < cx.FundSlotCount; ++slot) {
    const FundSlot* f = cx.FundSlots[slot];
    if (!f) continue;
    // Three fields for each slot: number, premium and balance. Slot 2 uses 213 to 215, slot 11
    // uses 240 to 242.
    const int k = slot - 2;
    const double premium = f->FundAllocation * cx.PremiumsTowardLimit[y];
    s.Int(213 + 3 * k, f->FundCode);
    s.Vec(214 + 3 * k, premium);
    s.Vec(215 + 3 * k, cx.FundBalance[slot]);
    // Numbers 0 to 100 are added up, though only 1 to 40 have by-number fields.
    if (f->FundCode >= 0 && f->FundCode <= 100) byNumber.Add(f->FundCode, premium, cx.FundBalance[slot]);
  }

  // 9. Death benefits and settings.
  for (int c = 1; c <= 5 && c <= CoverageTotal(cx); ++c) {
    const int p = cx.CoveragePerson[c];
    const int death = DeathYearOf(cx, p);
    // A dead person's coverage shows the benefit of the year of death. The next loop must come
    // second, as it overwrites this with the current year's benefit for coverages still in force.
    if (death >= 1 && death < kYears) s.Real(566 + c, cx.CoverageDeathBenefit[c][death]);
  }
  for (int c : InForce(cx))
    if (c <= 5) s.Real(566 + c, cx.AccountValue[y] > 0.0 ? cx.CoverageDeathBenefit[c][y] : 0.0);
  for (int k = 0; k < kPayoutSlots; ++k) s.Real(585 + k, cx.DeathPayoutSlot[k]);
  s.Bool(602, cx.FaceReducedByAdjust);
  s.Bool(681, cx.FaceRaisedAndRerated);
  s.Bool(691, FaceChanged(cx));
  s.Vec(679, cx.CriticalIllnessCharges[y]);

  // 10-11. The issue values, then the by-number fund fields.
  if (y == 1) IssueValues(cx, s);
  // Needs a loop of its own, since a total is complete only after all slots have been added. Slots
  // that share a number write the same total again.
  for (int slot = 2; slot < 12 && slot < cx.FundSlotCount; ++slot) {
    const FundSlot* f = cx.FundSlots[slot];
    if (!f) continue;
    if (const int x = FundPremiumField(f->FundCode)) s.Vec(x, byNumber.Premium(f->FundCode));
    if (const int b = FundBalanceField(f->FundCode)) s.Vec(b, byNumber.Balance(f->FundCode));
  }

  // 12. Once the account is exhausted the later years read 0.
  if (cx.AccountValue[y] <= 0.0) {
    for (int16_t f : kLapseTail) ZeroEntries(s.Handle(f), y, cx.LastYear);
    for (int slot = 2; slot < 12 && slot < cx.FundSlotCount; ++slot) {
      const FundSlot* f = cx.FundSlots[slot];
      if (!f) continue;
      const int k = slot - 2;
      s.Int(213 + 3 * k, f->FundCode);
      ZeroEntries(s.Handle(214 + 3 * k), y, cx.LastYear);
      ZeroEntries(s.Handle(215 + 3 * k), y, cx.LastYear);
      if (const int x = FundPremiumField(f->FundCode)) ZeroEntries(s.Handle(x), y, cx.LastYear);
      if (const int b = FundBalanceField(f->FundCode)) ZeroEntries(s.Handle(b), y, cx.LastYear);
    }
  }

  // 13. The investment-loan programme.
  s.Vec(640, lp ? cx.ProgramPremium[y] : 0.0);
  s.Vec(641, cx.ProgramPayment[y]);
  s.Vec(642, cx.ProgramModalPayment[y]);
  // Clears the programme's loan columns once, ahead of the year-1 values, so years that are not
  // posted read 0.
  if (y == 1 && cx.LastYear > 1)
    for (int f = 643; f <= 645; ++f) ZeroEntries(s.Handle(f), 1, cx.LastYear);
  s.Vec(643, cx.ProgramLoanBalance[y]);
  s.Vec(644, cx.ProgramRepayment[y]);
  s.Vec(645, cx.ProgramOutlay[y]);
  const double additions = FaceAdditionTotal(cx, y);
  if (lp && (cx.LoanProgramPremiumCovered || y <= cx.ProgramLapseYear)) {
    s.Vec(646, cx.PremiumsPaid[y] + cx.ProgramPremium[y]);
    s.Vec(767, cx.SideFundInterest);
    s.Vec(766, cx.SideFundInterest);
    // Strictly before the lapse year, although the surrounding block still includes it: in that
    // year the column already reads 0.
    s.Vec(768, y < cx.ProgramLapseYear ? D - cx.LoanBalance[y] - additions : 0.0);
    s.Vec(769, cx.YrtCostTotal[y]);
    s.Vec(776, cx.LoanProgramPremiumCovered || (!lapsed && y < cx.ProgramLapseYear) ? additions : 0.0);
  } else {
    for (int f : {646, 767, 766, 768, 769, 776}) s.Vec(f, 0.0);
  }
  if (!lapsed && inProgram) {
    const double A = std::max(0.0, cx.PolicyACB[y]);
    const double G1 = cx.RidersInForcePrimary[y], G2 = cx.BenefitTotalPrimary[y];  // the totals the IRR does not read
    const double net = D - cx.LoanBalance[y];
    // The test floors the column at 0. A net benefit of 100,000 with riders of 20,000 and a cost
    // basis of 30,000 gives 90,000.
    s.Vec(778, net + G1 - A >= 0.0 ? G1 + net - A : 0.0);
    s.Vec(779, A + cx.SideFundValue[y] + G2);
    s.Vec(780, std::max(0.0, net + G1 + cx.SideFundValue[y] + G2));
  } else {
    // Written explicitly, because these three vectors are not among those cleared when the account
    // runs out.
    for (int f : {778, 779, 780}) s.Vec(f, 0.0);
  }
  s.Vec(792, y);
  s.Vec(793, cx.ScenarioRates1[y]);
  s.Vec(794, cx.AverageCreditedRate[y]);
}

}  // namespace NUL
