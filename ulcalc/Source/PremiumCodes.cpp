// The premium of each year: the first-year set-up, the premium codes a planned premium may stand for, the two
// concept premiums and the premium limit; and the exempt test after the months of a year, which keeps the
// policy within the tax-exempt limits by raising the face or by withdrawing the excess into side account 1.
#include <algorithm>
#include <cmath>

#include "ANNLOOP.h"
#include "Context.h"
#include "CoverageCharges.h"
#include "CoverageLayers.h"
#include "LayerPremiums.h"
#include "PremiumStages.h"
#include "RiderAmounts.h"
#include "Rounding.h"

namespace NUL {
namespace {

double SideFunds(const UlContext& cx) { return cx.FundBalance[0] + cx.FundBalance[1]; }

// The codes share the field with real amounts and are matched exactly, so a code must be resolved
// before the premium enters any sum.
bool IsPremiumCode(double p) {
  return p == kPremiumMinimum || p == kPremiumModalTarget || p == kPremiumMaximumExempt || p == kPremiumBlend ||
         p == kPremiumMinimumLessSide;
}

// R: the coverages' first-year cost per thousand on their face.
double FirstYearCoverageCost(const UlContext& cx) {
  double r = 0.0;
  for (int c : InForce(cx))
    for (int j = 1; j <= cx.LayerCount[c]; ++j) r += 12.0 * MonthlyCoiRate(cx, c, 1, j) * cx.LayerUnits[c][j];
  return r;
}

// The order is fixed: PremiumOfCode reads the modal charges, the minimum premium and the maximum
// exempt premium, so it comes last. Dividing by the net load factor makes the premium cover its
// own load: charges of 570 at 0.95 need 600.
void FirstYearSetUp(UlContext& cx, double R, double planned) {
  cx.ModalCharges = round2((R + cx.TermRiderPremium[1] + cx.RiderBenefitCharges[1] + cx.AnnualBenefitCharges[1]) /
                           cx.NetLoadFactor);
  cx.MinimumPremium = TargetPremiumTotal(cx) + cx.ModalCharges;
  cx.MinimumPremiumOfYear[1] = cx.MinimumPremium;
  MaximumExemptPremium(cx, 1);
  cx.FirstYearPremium = PremiumOfCode(cx, planned, 1);
}

double CurrentACB(const UlContext& cx, int y) {
  return cx.ACBFromTaxLayers ? ZT_LAWC_GrabACB(cx.TaxLayers) : cx.PolicyACB[y];
}

// With designatedOnGross the whole gross account value is set against the designated coverage and
// the others stand at their face; without it each coverage gets its own share of the account.
void DeathBenefitsOnAccount(UlContext& cx, int y, int option, bool designatedOnGross) {
  for (int c : InForce(cx)) {
    const double H = InsuredAmount(cx, c, y);
    if (designatedOnGross)
      cx.CoverageDeathBenefit[c][y] = c == cx.DesignatedCoverage
                                          ? DeathBenefitByOption(H, cx.GrossAccountValue[y], cx.NetPremiumsPaid, option)
                                          : H;
    else
      cx.CoverageDeathBenefit[c][y] =
          DeathBenefitByOption(H, CoverageShare(cx, c, cx.GrossAccountValue[y]), cx.NetPremiumsPaid, option);
  }
}

// Both figures are copies taken from the account, so they must be refreshed after each withdrawal
// before the exempt test compares them again.
void RefreshAvailable(UlContext& cx, int y) {
  cx.ExemptValue[y] = AvailableValue(cx, y) + cx.RiderReserve;
  cx.AvailableForPremium[y] = NetValueAvailable(cx, y) + cx.RiderReserve;
}

// Adds an increase of the face of coverage c in year y as a new exempt-test row of its own age and a new layer.
void RaiseFace(UlContext& cx, int c, int y, double increase) {
  if (increase < 1.0) return;
  if (LayerRow* row = TakeLayerRow(*cx.Rows)) {
    row->units = increase * 0.001;
    // The age reached in year y: issued at 40, a row added in year 5 has age 44. It must be set
    // before FillLayerRates is called on the row.
    row->issueAge = cx.CoverageIssueAge[c] - 1 + y;
    row->layer = cx.LayerCount[c] + 1;
    row->coverage = c;
    FillLayerRates(*row, cx, y);
    // The appended row becomes the tail, which is where NewestRowRate looks for the next step's
    // rate.
    AppendRow(cx.CurrentRows[c], row);
    cx.CurrentRow[c] = row;
  }
  const FaceChange fc = ChangeCoverageFace(cx, y, false, c, increase, cx.CoverageFace[c][y]);
  // The absorbed part holds from this year to the last one, and the coverage's face limit grows by
  // four times that part, up to kNoLimitFace.
  for (int i = y; i <= cx.LastYear && i < kYears; ++i) cx.CoverageFaceAddition[c][i] += fc.absorbed;
  cx.CoverageFaceLimit[c] = std::min(cx.CoverageFaceLimit[c] + 4.0 * fc.absorbed, kNoLimitFace);
}

}  // namespace

// Puts this stage's functions into the context's table, so it must run before anything calls
// through that table.
void InstallPremiumStages(UlContext& cx) {
  LaterStages& s = cx.Stages;
  s.LoanProgramYearStart = LoanProgramYearStart;
  s.LoanProgramPremium = ComputeProgramPremium;
  s.SetUpFirstYearPremium = SetUpFirstYearPremium;
  s.ConceptEightPremium = ConceptEightPremium;
  s.MaximumExemptPremium = [](UlContext& c, int y) { MaximumExemptPremium(c, y); };
  s.ResolvePremiumCodes = ResolvePremiumCodes;
  s.PremiumLimit = PremiumLimit;
  s.ApplyExemptTest = ApplyExemptTest;
  s.LoanProgramYearEnd = LoanProgramYearEnd;
}

// Reads figures set earlier for the year and changes nothing. An amount that is no code comes back
// as it is. The side funds pay first where they count: a maximum of 5,000 with 1,200 in them
// leaves 3,800, and never less than 0.
double PremiumOfCode(const UlContext& cx, double planned, int y) {
  if (planned == kPremiumMinimum) return cx.MinimumPremium;
  if (planned == kPremiumModalTarget) return cx.ModalCharges + cx.TargetTotal * cx.PremiumFactorTarget;
  if (planned == kPremiumMaximumExempt) return std::max(0.0, cx.MaximumExemptPremium[y] - SideFunds(cx));
  if (planned == kPremiumBlend) return cx.TargetTotal * cx.PremiumFactorBlend + cx.ModalCharges;
  if (planned == kPremiumMinimumLessSide) return std::max(0.0, cx.MinimumPremium - SideFunds(cx));
  return planned;
}

void SetUpFirstYearPremium(UlContext& cx) {
  const double planned = cx.PlannedPremium[1];
  // Keeps the code itself, because PlannedPremium[1] may be overwritten with the resolved amount
  // below.
  cx.FirstYearCode = IsPremiumCode(planned) ? static_cast<int>(planned) : 0;
  cx.PremiumSolveValues[0] = cx.PremiumSolveValues[1] = cx.PremiumSolveValues[2] = 0.0;
  double s = 0.0;
  // s comes back through the reference and serves as the charge per unit of benefit when the
  // waiver base is solved below.
  cx.RiderBenefitCharges[1] = RiderBenefitChargesOf(cx, 1, false, s);
  cx.AnnualBenefitCharges[1] = round2(AnnualBenefitChargesOf(cx, 1, false, -1));
  cx.TargetTotal = 0.0;
  for (int c : InForce(cx)) {
    const int n = cx.LayerCount[c];
    cx.TargetTotal += LayerTargetPremium(cx, c, cx.LayerStartYear[c][n], n);
  }
  const double R = FirstYearCoverageCost(cx);
  FirstYearSetUp(cx, R, planned);

  // Waiver riders: their benefit base is the premium that pays for itself with their charge.
  if (cx.WaiverCount > 0) {
    const double nlf = cx.NetLoadFactor;
    const double previous = cx.MonthlyBenefit;
    const double denominator = 1.0 - 2.0 * s / nlf;
    // Solves b = 2 * (premium + b * s / nlf) directly instead of by repetition. A premium of 1,000
    // with s / nlf = 0.05 gives 2,000 / 0.9 = 2,222.22, and putting that back gives the same
    // figure. If the divisor is not positive there is no such b, and 18,000 is used.
    double b = denominator > 0.0 ? 2.0 * cx.MinimumPremium / denominator : 18000.0;
    if (2.0 * (cx.MinimumPremium + previous * s / nlf) > 18000.0) b = 18000.0;
    cx.MonthlyBenefit = round2(b);
    cx.PremiumSolveValues[0] = cx.PremiumSolveValues[1] = cx.PremiumSolveValues[2] = 0.0;
    double ignored = 0.0;
    // The benefit base has changed, so the charges are worked out again and the first-year figures
    // rebuilt from them.
    cx.RiderBenefitCharges[1] = RiderBenefitChargesOf(cx, 1, true, ignored);
    cx.AnnualBenefitCharges[1] = round2(AnnualBenefitChargesOf(cx, 1, false, -1));
    FirstYearSetUp(cx, R, planned);
  }
  if (cx.MaximumExemptPremium[1] < 1.0) MaximumExemptPremium(cx, 1);

  if (!cx.TwoPass) {
    if (cx.FirstYearCode != 0) {
      cx.PlannedPremium[1] = cx.FirstYearPremium;
      if (planned == kPremiumMaximumExempt) cx.RequestedPremium[1] = cx.MaximumExemptPremium[1];
    }
    // The lump sum uses up part of the exempt room: a maximum of 5,000 less a deposit of 1,500
    // cuts a planned 4,000 to 3,500. The cut is flagged unless negative values are allowed.
    const double maximum = std::max(0.0, cx.MaximumExemptPremium[1] - cx.LumpSumDeposit[1]);
    if (cx.PlannedPremium[1] > maximum) {
      cx.PlannedPremium[1] = maximum;
      if (!cx.AllowNegativeValues) cx.PremiumReduced = 1;
    }
  }
  // Rule 2 turns the offset on only when the modal target premium is above the planned one, so it
  // must follow the cap above; any other nonzero rule turns it on outright.
  cx.PremiumOffsetOn = cx.PremiumOffsetRule == 2
                           ? cx.TargetTotal * cx.PremiumFactorTarget + cx.ModalCharges > cx.PlannedPremium[1]
                           : cx.PremiumOffsetRule != 0;
}

void ResolvePremiumCodes(UlContext& cx, int y) {
  // p refers to the stored premium, so resolving it replaces the code for good and a second call
  // finds a plain amount.
  double& p = cx.PlannedPremium[y];
  if (p == kPremiumBlend || p == kPremiumMaximumExempt || p == kPremiumModalTarget || p == kPremiumMinimum) {
    p = PremiumOfCode(cx, p, y);
  } else if (cx.ConceptCode == 8 || p == kPremiumMinimumLessSide) {
    // A code that names the minimum less the side funds resolves so in every year: left as it is it would be
    // paid as a negative premium.
    p = std::max(0.0, cx.MinimumPremium - SideFunds(cx));
    if (cx.ConceptCode == 8) cx.ProgramSinglePremium = std::max(0.0, cx.ProgramSinglePremium - SideFunds(cx));
  }
}

// Rebuilds the minimum premium from the current year's rider and benefit charges and plans exactly
// that. Unlike the first-year figure, it has no coverage cost in it.
void ConceptEightPremium(UlContext& cx) {
  const int y = cx.CurrentYear;
  cx.PremiumSolveValues[0] = cx.PremiumSolveValues[1] = cx.PremiumSolveValues[2] = 0.0;
  double s = 0.0;
  cx.RiderBenefitCharges[y] = RiderBenefitChargesOf(cx, y, true, s);
  cx.AnnualBenefitCharges[y] = AnnualBenefitChargesOf(cx, y, false, -1);
  cx.MinimumPremium = TargetPremiumTotal(cx) +
                      round2((cx.TermRiderPremium[y] + cx.RiderBenefitCharges[y] + cx.AnnualBenefitCharges[y]) /
                             cx.NetLoadFactor);
  cx.PlannedPremium[y] = cx.MinimumPremium;
  cx.MinimumPremiumOfYear[y] = cx.MinimumPremium;
}

void PremiumLimit(UlContext& cx, int y) {
  double limit;
  switch (cx.PremiumLimitRule) {
    case 1:
      // The percent is used as a fraction: 0.9 of a maximum of 5,000 gives 4,500.
      limit = round2(cx.MaximumExemptPremium[y] * cx.PremiumLimitPercent);
      break;
    case 2:
      limit = cx.PlannedPremium[1];
      break;
    default:
      // A fixed amount; none given leaves the maximum exempt premium as the limit.
      limit = cx.PremiumLimitAmount > 0.0 ? cx.PremiumLimitAmount : cx.MaximumExemptPremium[y];
      break;
  }
  if (y == 1) {
    // In year 1 the minimum premium comes first. With a minimum of 1,200 and a maximum of 5,000, a
    // limit of 1,000 rises to 1,200 and one of 6,000 falls to 5,000; a maximum below the minimum
    // does not lower the limit. In later years the maximum exempt premium is a plain ceiling.
    limit = std::max(limit, cx.MinimumPremium);
    if (cx.MaximumExemptPremium[1] > cx.MinimumPremium && cx.MaximumExemptPremium[1] < limit)
      limit = cx.MaximumExemptPremium[1];
  } else {
    limit = std::min(limit, cx.MaximumExemptPremium[y]);
  }
  cx.PremiumLimitOfYear[y] = limit;
  // The requested premium of the year, against which the year is marked when its premium changes later.
  cx.RequestedPremium[y] = cx.PlannedPremium[y] + cx.LumpSumDeposit[y];
}

void ExemptTestWithdrawal(UlContext& cx, int option) {
  const int y = cx.CurrentYear;
  // x is ExemptExcess itself, which the caller must set first. If it meets the account value to
  // within a cent, one cent is taken off so the account is not emptied.
  double& x = cx.ExemptExcess;
  if (x >= cx.AccountValue[y] && x < cx.AccountValue[y] + 0.01) x -= 0.01;
  cx.ExemptWithdrawals[y] += x;
  const double acb = std::max(0.0, CurrentACB(cx, y));
  const double value = cx.AccountValue[y] - SurrenderCharge(cx, y) + cx.RiderReserve;
  // The part of the value above the cost basis is taxable: with a value of 10,000 and a basis of
  // 6,000, 400 of a withdrawal of 1,000. This has to be worked out before the funds are drawn on,
  // since it rests on the account value and surrender charge of that moment.
  const double taxable = value > 0.0 ? std::max(0.0, (1.0 - acb / value) * x) : 0.0;
  cx.ExemptTaxable += taxable;
  cx.ExemptGross += x;
  // A loan program puts away less of the gain: at a tax rate of 40, 1,000 with 400 taxable credits
  // 1,000 - 0.6 * 400 = 760. Otherwise the full amount goes into the side account.
  cx.FundBalance[1] += cx.LoanProgram ? round2(x - (1.0 - cx.TaxRate[y] / 100.0) * taxable) : round2(x);
  WithdrawFromFunds(cx, y, 0, x);
  cx.NetPremiumsPaid = round2(cx.NetPremiumsPaid - x);
  RecomputeSurrenderValue(cx, y);
  if (cx.ACBFromTaxLayers) {
    ZT_LAWC_ACBReduce(cx.TaxLayers, 0.0, round2(x), 0.0);
    ZT_LAWC_ACBAdd(cx.TaxLayers, round2(taxable), 0.0, 0.0, 0.0, 0.0);
  } else {
    // The floor applies before the taxable part is added. A basis of 500 less 1,000 becomes 0, and
    // 950 taxable then makes it 950; a floor applied at the end would give 450.
    cx.PolicyACB[y] = std::max(0.0, cx.PolicyACB[y] - round2(x)) + round2(taxable);
  }
  DeathBenefitsOnAccount(cx, y, option, false);
  RefreshAvailable(cx, y);
  if (cx.AllowNegativeValues) cx.ExemptExcessTotal[y] = cx.ExemptWithdrawals[y] + cx.ExcessToSideFund;
  if (cx.AccountValue[y] < 0.0) RecordLapse(cx, cx.Lapsed, y);
}

// The steps go from the mildest remedy to the strongest: later ones run only if the value
// available still passes the exempt amount, and what remains is withdrawn. Each change of face or
// account is followed by a fresh TargetPremiumAmount, because the next comparison reads the stored
// figure.
void ApplyExemptTest(UlContext& cx) {
  const int y = cx.CurrentYear;
  if (y < 1 || y >= kYears) return;
  const int option = cx.DeathBenefitOption[y];
  const int d = std::clamp(cx.DesignatedCoverage, 1, std::max(CoverageTotal(cx), 1));

  // 1. The accumulation test, from year 10: the value may not pass 2.5 times the limit.
  if (y >= 10) {
    double limit = 2.5 * cx.AccumulatingLimit[y];
    const double value = cx.ExemptValue[y];
    // An overshoot of about a cent is taken as rounding, and the stored limit moves up a cent.
    // With a limit of 10,000 and a value of 25,000.01, the new bound is 25,000.025 and the test
    // passes.
    if (value > limit && value < limit + 0.01 + 0.00001) {
      cx.AccumulatingLimit[y] += 0.01;
      limit = 2.5 * cx.AccumulatingLimit[y];
    }
    if (value > limit + 0.01 + 0.00001) {
      cx.ExemptExcess = value - limit;
      const double withdrawable =
          cx.AvailableIgnoresSurrenderCharge ? cx.AccountValue[y] : std::max(0.0, cx.SurrenderValue[y]);
      if (std::fabs(cx.ExemptExcess - withdrawable) < 0.01) cx.ExemptExcess = withdrawable - 0.01;
      // When the excess is more than can be withdrawn, or in an over-limit run, the old layers are
      // rerated and the year is flagged instead of money being taken out.
      if (cx.ExemptExcess >= withdrawable + 0.01 || cx.OverLimitRun) {
        RerateOldLayers(cx);
        cx.RerateFlag[y] = 1.0;
      } else {
        const double before = cx.ExemptTaxable;
        ExemptTestWithdrawal(cx, option);
        // ExemptTaxable is a running total, so the difference across the call is this withdrawal's
        // gain alone.
        if (cx.LoanProgram) cx.ProgramGain += cx.ExemptTaxable - before;
      }
    }
  }

  // 2. The face grows within the 8 percent rule when the value available passes the exempt amount.
  const auto fits = [&] { return round4(cx.TargetPremiumAmount[y]) + 0.00001 >= round4(cx.AvailableForPremium[y]); };
  cx.TargetPremiumAmount[y] = TargetPremiumAmountOf(cx, y, true);
  if (!fits() && cx.ProposalFlag115) {
    for (int c : InForce(cx)) {
      // Coverages that have reached age 85 do not grow: issued at 50, a coverage stops in year 36.
      if (cx.CoverageIssueAge[c] - 1 + y >= 85) continue;
      // Indexing has already used part of the 8 percent: a face of 100,000 with an indexed
      // increase of 2,000 may grow by 6,000.
      const double increase = round2(0.08 * InsuredAmount(cx, c, y)) - cx.IndexedIncrease;
      if (increase <= 0.0) continue;
      ApplyFaceChange(cx, y, c, increase);
      cx.FaceAdjustOn = 1;
    }
    cx.TargetPremiumAmount[y] = TargetPremiumAmountOf(cx, y, true);
  }

  // 3. The designated coverage's face rises in steps of at most 8 percent of last year's death benefit.
  if (!fits()) {
    DeathBenefitsOnAccount(cx, y, option, true);
    SaveLayerRows(cx);
    const double previous = y > 1 ? cx.CoverageDeathBenefit[d][y - 1] : InsuredAmount(cx, d, 1);
    // Growth already present this year uses up room: from 100,000 to 103,000 leaves 8,000 - 3,000
    // = 5,000. A fall in the death benefit does not add room.
    double room = round2(0.08 * previous) - std::max(0.0, cx.CoverageDeathBenefit[d][y] - previous);
    for (int step = 0; step < 8 && room >= 1.0 && !fits(); ++step) {
      const double rate = cx.CoverageIssueAge[d] - 1 + y < 100 ? NewestRowRate(cx, d, y) : 0.0;
      if (rate <= 0.0) break;
      // The rate is exempt amount per 1,000 of face: a gap of 50 at a rate of 20 needs 2,500 more
      // face. Each raise adds a row that may carry another rate, so the gap is measured again, at
      // most eight times.
      const double needed = std::ceil((round4(cx.AvailableForPremium[y]) - round4(cx.TargetPremiumAmount[y])) /
                                      rate * 1000.0);
      const double increase = std::min(needed, std::floor(room));
      RaiseFace(cx, d, y, increase);
      room -= increase;
      cx.FaceAdjustOn = 1;
      cx.TargetPremiumAmount[y] = TargetPremiumAmountOf(cx, y, true);
    }
  }

  // 4. What the face cannot take is withdrawn into side account 1.
  const double excess = round4(cx.AvailableForPremium[y]) - round4(cx.TargetPremiumAmount[y]);
  // Up to 1.00 of excess is let stand rather than withdrawn.
  if (excess > 1.0) {
    cx.ExemptExcess = round2(excess);
    ExemptTestWithdrawal(cx, option);
    cx.TargetPremiumAmount[y] = TargetPremiumAmountOf(cx, y, true);
  } else if (cx.AccountValue[y] < 0.0) {
    RecordLapse(cx, cx.Lapsed, y);
  }
  cx.ExemptTestValue[y] =
      cx.AccumulationConcept ? cx.FundValue[y] + cx.LoanAccount[y] + cx.RiderReserve : cx.ExemptValue[y];
}

void AdjustFaceForPremium(UlContext& cx, bool fromExempt, bool useGiven, double given) {
  // Reductions are made only once FaceAdjustOn is set, as the raises in ApplyExemptTest do.
  if (!cx.FaceAdjustOn) return;
  const int y = cx.CurrentYear;
  const int rule = static_cast<int>(cx.AdjustFaceSettings[0]);
  const double inputMinimum = cx.AdjustFaceSettings[1];
  const int startYear = static_cast<int>(cx.AdjustFaceSettings[2]);
  // The largest reduction each coverage allows.
  double allowed[kProjectedRows] = {};
  double total = 0.0;
  for (int c : InForce(cx)) {
    const double face = InsuredAmount(cx, c, y);
    const int age = cx.CoverageIssueAge[c] - 1 + y;
    double floor = 0.0;
    if (rule == 0) {
      floor = inputMinimum;
      // Rule 0 keeps at least 50,000 from year 11 or the start year, whichever is later. Rule 1
      // keeps MinimumFace, or a single dollar from year 10 once age 85 is reached; other rules set
      // no floor.
      if (y >= startYear && y >= 11) floor = std::max(floor, 50000.0);
    } else if (rule == 1) {
      floor = y >= 10 && age >= 85 ? 1.0 : cx.MinimumFace;
    }
    // Past age 99 nothing may be taken off.
    double a = age > 99 ? 0.0 : std::max(0.0, face - floor);
    if (y == 1) a = std::min(a, face);
    allowed[c] = a;
    total += face;
  }
  // wanted is an exempt amount, not a face: the unused room between the limit and the value
  // available, unless the caller gives its own figure.
  double wanted = useGiven ? given
                           : round4(cx.TargetPremiumAmount[y]) - round4(cx.AvailableForPremium[y]);
  if (wanted <= 0.0 || total <= 0.0) return;
  // The reduction is taken from the coverages by their share of the total face, in whole dollars, at the exempt
  // rate of each coverage's newest row.
  bool reduced = false;
  for (int c : InForce(cx)) {
    const double rate = NewestRowRate(cx, c, y);
    if (rate <= 0.0 || allowed[c] <= 0.0) continue;
    const double share = InsuredAmount(cx, c, y) / total;
    // Wanting 100, a coverage with 0.6 of the face and a rate of 20 gives up 60 / 20 * 1,000 =
    // 3,000 of face, or what it is allowed if less. What one coverage cannot give is not passed on
    // to the others.
    const double cut = std::min(allowed[c], std::ceil(wanted * share / rate * 1000.0));
    if (cut < 1.0) continue;
    ReduceLayerRows(cx, cut, cx.CurrentRows[c].tail);
    const FaceChange fc = ChangeCoverageFace(cx, y, false, c, -cut, cx.CoverageFaceAddition[c][y]);
    // The change is worked out once for year y and then carried into all later years, so that the
    // projected face stays lower as well.
    for (int i = y; i <= cx.LastYear && i < kYears; ++i) {
      cx.CoverageFaceAddition[c][i] += fc.absorbed;
      ApplyFaceChange(cx, i, c, fc.left);
    }
    reduced = true;
  }
  if (reduced && !fromExempt) cx.FaceReducedByAdjust = 1;
  cx.TargetPremiumAmount[y] = TargetPremiumAmountOf(cx, y, true);
}

double NewestRowRate(const UlContext& cx, int c, int y) {
  const LayerRow* row = cx.CurrentRows[c].tail;
  // A coverage without rows, or a year outside the table, gives 0. Callers must test for that
  // before dividing: the raising loop stops and the reduction skips the coverage.
  return row && y >= 0 && y < kRowRates ? row->rates[y] : 0.0;
}

}  // namespace NUL
