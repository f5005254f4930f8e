/*
 * Keeps the face amounts of the coverages in step as the projection changes them. Face is held in
 * two ways: as layer units in thousands, with CoverageFaceAddition beside them, and as dollars in
 * CoverageFace and LayerAmount. The yearly stages for scheduled changes and the option change send
 * a change through ChangeCoverageFace, which adjusts the units and reports an absorbed part and a
 * rest; the rest then goes to ApplyFaceChange. Indexing grows the units directly. Separate linked
 * lists of layer rows are saved and restored around trials, with their rows drawn from a shared
 * pool, so SaveLayerRows has to come before RestoreLayerRows.
 */
#include "CoverageLayers.h"

#include <algorithm>

#include "ANNLOOP.h"
#include "CoverageCharges.h"
#include "LayerPremiums.h"
#include "Rounding.h"
#include "RateReader.h"
#include "TaxLayers.h"

namespace NUL {

// ---- Rows

void ReturnCurrentLayerRows(UlContext& cx) {
  for (int c = 0; c < kProjectedRows; ++c) {
    ReturnRows(*cx.Rows, cx.CurrentRows[c]);
    // The pointer leads into the list just returned, so it must not outlive it.
    cx.CurrentRow[c] = nullptr;
  }
}

void ReturnSavedLayerRows(UlContext& cx) {
  for (int c = 0; c < kProjectedRows; ++c) ReturnRows(*cx.Rows, cx.SavedRows[c]);
}

namespace {

// The list links are left out on purpose: the target row stays where it is in its own list.
void CopyRowValues(const LayerRow& from, LayerRow& to) {
  to.units = from.units;
  to.issueAge = from.issueAge;
  to.one = 1;
  to.layer = from.layer;
  to.coverage = from.coverage;
  std::copy(std::begin(from.rates), std::end(from.rates), to.rates);
  to.extra = from.extra;
}

// Appends to the target, so the target must be empty for the result to be a true copy;
// RestoreLayerRows empties it first.
void CopyRows(UlContext& cx, const RowList& from, RowList& to) {
  for (const LayerRow* r = from.head; r; r = r->next) {
    LayerRow* copy = TakeLayerRow(*cx.Rows);
    if (!copy) return;
    CopyRowValues(*r, *copy);
    AppendRow(to, copy);
  }
}

// Makes list `to` a copy of `from`, writing over the rows `to` already has: only a longer `from` takes rows from
// the pool, and rows left over go back to it.
void CopyRowsOver(UlContext& cx, const RowList& from, RowList& to) {
  LayerRow* into = to.head;
  for (const LayerRow* r = from.head; r; r = r->next) {
    LayerRow* copy = into;
    if (copy) {
      // Steps ahead through the old rows. Once they run out this stays null, and the remaining
      // source rows are appended.
      into = copy->next;
    } else {
      copy = TakeLayerRow(*cx.Rows);
      if (!copy) return;
      AppendRow(to, copy);
    }
    CopyRowValues(*r, *copy);
  }
  if (!into) return;
  // Rows left over are cut off as a list of their own: if the target had five rows and the source
  // three, rows 4 and 5 go back and row 3 becomes the tail. An empty source leaves no row before
  // the cut, so the head is cleared too.
  RowList rest{into, to.tail};
  to.tail = into->prev;
  if (to.tail)
    to.tail->next = nullptr;
  else
    to.head = nullptr;
  // Without this the returned rows would still point back into the kept list.
  into->prev = nullptr;
  ReturnRows(*cx.Rows, rest);
}

}  // namespace

void SaveLayerRows(UlContext& cx) {
  const int count = CoverageTotal(cx);
  for (int c = 0; c < kProjectedRows; ++c) {
    // Lists outside the present coverages are emptied, so that no rows from an earlier save linger
    // in them.
    if (c >= 1 && c <= count)
      CopyRowsOver(cx, cx.CurrentRows[c], cx.SavedRows[c]);
    else
      ReturnRows(*cx.Rows, cx.SavedRows[c]);
  }
}

void RestoreLayerRows(UlContext& cx) {
  ReturnCurrentLayerRows(cx);
  for (int c = 1; c <= CoverageTotal(cx); ++c) {
    // Copies rather than moves, which leaves the saved rows intact for the next restore.
    CopyRows(cx, cx.SavedRows[c], cx.CurrentRows[c]);
    cx.CurrentRow[c] = cx.CurrentRows[c].tail;
  }
  // The riders' exempt-test rates go back to their saved values together with the rows. Slots
  // count from 1 and may be empty.
  for (int i = 1; i <= cx.TermCount && i <= kMaxTermRiders; ++i)
    if (TermRider* r = cx.TermRiders[i]) std::copy(std::begin(r->savedEtp), std::end(r->savedEtp), r->etpRates);
}

void FillLayerRates(LayerRow& row, const UlContext& cx, int offset) {
  const int c = std::clamp(row.coverage, 0, kProjectedCoverages);
  // The grid is read at the age after issue, at most 85: issue at 40 reads age 41, issue at 90
  // reads age 85.
  const int age = std::clamp(std::min(row.issueAge + 1, 85), 0, 105);
  const int count = 120 - row.issueAge;
  const int cls = cx.ClassKey[c];
  const int risk = cls == 4 || cls == 5 ? 1 : 2;
  const int sex = std::clamp(cx.SexKey[c], 1, 2);
  const double* grid = cx.EtpSingleGrid[sex - 1][risk - 1][age];
  // The grid starts at its first entry wherever the offset lies: with offset 5, grid entry 0 lands
  // in rates[5], and the entries before it are untouched.
  for (int i = 0; i < count && offset + i < kRowRates; ++i)
    if (offset + i >= 0 && i < kYears) row.rates[offset + i] = grid[i];
}

// The amount comes in dollars, although the rows hold thousands. It is taken from the given row
// backwards: 150,000 against rows of 100 and, before it, 200 removes the first and leaves the
// other at 150. The return value is the last row still standing, or null if none is left.
LayerRow* ReduceLayerRows(UlContext& cx, double units, LayerRow* lastRow) {
  double left = units * 0.001;
  LayerRow* row = lastRow;
  while (row && left > 0.001) {
    // Read before the row goes back to the pool, after which its links can no longer be relied on.
    LayerRow* prev = row->prev;
    if (row->units <= left) {
      left -= row->units;
      row->units = 0.0;
      const int c = std::clamp(row->coverage, 0, kProjectedCoverages);
      UnlinkRow(cx.CurrentRows[c], row);
      RowList one{row, row};
      ReturnRows(*cx.Rows, one);
      if (cx.CurrentRow[c] == row) cx.CurrentRow[c] = prev;
      row = prev;
    } else {
      row->units -= left;
      left = 0.0;
    }
  }
  return row;
}

// ---- Layers

void ApplyFaceChange(UlContext& cx, int year, int c, double delta) {
  delta = round2(delta);
  // The coverage's face follows the change even after its end year; the layers below do not.
  cx.CoverageFace[c][year] = round2(cx.CoverageFace[c][year] + delta);
  if (delta == 0.0 || year > cx.CoverageEndYear[c]) return;
  const int n = std::max(1, cx.LayerCount[c]);
  if (delta > 0.0) {
    double weight = 0.0;
    for (int j = 1; j <= n; ++j) weight += 1000.0 * cx.LayerUnits[c][j] + cx.LayerAmount[c][j][year];
    if (weight <= 0.0) {
      // With no weight to share by, the whole increase goes to the first layer.
      cx.LayerAmount[c][1][year] += delta;
      return;
    }
    double given = 0.0;
    for (int j = 1; j < n; ++j) {
      const double part = round2(delta * (1000.0 * cx.LayerUnits[c][j] + cx.LayerAmount[c][j][year]) / weight);
      cx.LayerAmount[c][j][year] += part;
      given += part;
    }
    // The last layer takes what rounding leaves, so the parts add up to the change. An increase of
    // 100.00 over layers weighing 100,000 and 50,000 gives 66.67 and then 33.33.
    cx.LayerAmount[c][n][year] = round2(cx.LayerAmount[c][n][year] + delta - given);
  } else {
    double need = -delta;
    // A decrease eats the newest amounts first and takes none below zero. Only the dollar amounts
    // shrink here; units are the business of ReduceLayers.
    for (int j = n; j >= 1 && need > 0.0; --j) {
      const double give = std::min(need, std::max(0.0, cx.LayerAmount[c][j][year]));
      cx.LayerAmount[c][j][year] = round2(cx.LayerAmount[c][j][year] - give);
      need -= give;
    }
  }
}

void ApplySecondSetChange(UlContext& cx, int year, double delta) {
  cx.SecondSetAmount[year] = std::max(0.0, round2(cx.SecondSetAmount[year] + round2(delta)));
}

// Takes thousands, unlike ReduceLayerRows, and works from the newest layer down: 30 units off
// layers of 100 and 20 removes the second and leaves 90 in the first.
void ReduceLayers(UlContext& cx, int c, double units) {
  double left = units;
  for (int j = cx.LayerCount[c]; j >= 1 && left > 0.001; --j) {
    if (cx.LayerUnits[c][j] <= left) {
      left -= cx.LayerUnits[c][j];
      cx.LayerUnits[c][j] = 0.0;
      // Band 0 marks the layer as emptied, which makes MonthlyCoiRate return zero for it.
      cx.LayerBand[c][j] = 0;
      // The count does not drop from 1 to 0, so the first layer remains as a slot even when empty.
      if (cx.LayerCount[c] > 1) --cx.LayerCount[c];
    } else {
      cx.LayerUnits[c][j] = round5(cx.LayerUnits[c][j] - left);
      // A smaller layer can fall into another band, so the band is worked out again after each
      // change of units.
      cx.LayerBand[c][j] = LayerBandOf(cx.LayerUnits[c][j]);
      left = 0.0;
    }
  }
}

double CheckFaceDecrease(const UlContext& cx, int c, int year, double delta, double minimumChange) {
  if (delta >= 0.0) return delta;
  double minimum;
  const int age = cx.CoverageIssueAge[c];
  if (c == 1 && !cx.SingleLife)
    minimum = cx.JointMinimumFace;
  else if (cx.ReducedMinimumOn)
    minimum = cx.ReducedMinimumFace;
  else
    minimum = age <= 17 ? cx.FaceMinimumUnder18 : (age <= 59 ? cx.FaceMinimum18To59 : cx.FaceMinimum60Up);
  const double current = cx.CoverageFace[c][year] + cx.CoverageFaceAddition[c][year];
  // Trims the decrease to the minimum face: from 120,000 with a minimum of 100,000, a cut of
  // 50,000 becomes 20,000. The smallest allowed change is tested on the trimmed figure, so a
  // threshold of 25,000 would then cancel it altogether.
  if (current + delta < minimum) delta = current <= minimum ? 0.0 : minimum - current;
  if (-delta < minimumChange) delta = 0.0;
  return delta;
}

double FirstYearExcessAmount(const UlContext& cx) {
  // Built from the first year's charges, whichever year RecordCoveragePremiums stores the result
  // under.
  const double B =
      cx.AnnualBenefitCharges[1] + cx.RiderBenefitCharges[1] - cx.Work->CommissionAmountA - cx.Work->CommissionAmountB;
  return round2(GrossUpForLoad(cx, B));
}

void RecordCoveragePremiums(UlContext& cx, int c, int year) {
  const int n = std::max(1, cx.LayerCount[c]);
  // Stored under the year of the change, where SurrenderCharge later finds it by the layer's start
  // year. The layers must already be up to date when this runs.
  cx.SurrenderChargeBase[c][year] = LayerSurrenderBase(cx, c, year, year, n);
  cx.CoverageTargetPremium[c][year] = CoverageTargetSum(cx, c);
  cx.Commission.premium[c][year] = LayerCommissionPremium(cx, c, year, year, n);
  // The second set of commission premiums shares the table, shifted up by kProjectedCoverages.
  cx.Commission.premium[c + kProjectedCoverages][year] = LayerCommissionPremium2(cx, c, year, year, n);
  cx.Commission.firstYearExcess[year] = FirstYearExcessAmount(cx);
}

namespace {

void OpenLayer(UlContext& cx, int c, int year, double units) {
  // The caller has already checked that the layer table has room for one more.
  const int n = ++cx.LayerCount[c];
  // The age in the layer's own start year: a coverage issued at 40 opens a layer in year 6 at 45.
  const int issueAge = cx.CoverageIssueAge[c] - 1 + year;
  cx.LayerUnits[c][n] = units;
  cx.LayerBand[c][n] = LayerBandOf(units);
  cx.LayerStartYear[c][n] = year;
  cx.LayerIssueAge[c][n] = issueAge;
  // The start year cancels out: with maturity at 100 and the layer above, 6 - 45 - 1 + 100 = 60,
  // which is also 100 - 40.
  cx.LayerYearsLeft[c][n] = (year - issueAge) - 1 + cx.MaturityAge;
  const int T = cx.CoverageTermYears[c];
  // Tests the age in the last year of the term: a term of 20 from age 65 ends at 84 and passes,
  // from 66 it does not. MonthlyCoiRate reads the flag.
  cx.CoverageTermTo85[c] = T >= 1 && T - 1 + issueAge <= 84;
  // ReduceLayers may have given this slot up earlier, so values of the former layer are cleared.
  std::fill(std::begin(cx.LayerAmount[c][n]), std::end(cx.LayerAmount[c][n]), 0.0);
  std::fill(std::begin(cx.LayerNcpi[c][n]), std::end(cx.LayerNcpi[c][n]), 0.0);
  cx.LayerTaxRecord[c][n] = ZT_LAWC_AddCoverage(cx.TaxLayers, issueAge, 1, 1);
  if (cx.ResultSet != 1) return;
  // The new layer's exempt-test factors, by its own issue age.
  const bool joint = c == 1 && !cx.SingleLife;
  if (cx.ACBFromTaxLayers) {
    const bool switching = cx.RatesSwitchAtAdultAge[c] && issueAge < cx.RateSwitchAge;
    ZT_LAWC_SetNCPIFactors(cx.TaxLayers, cx.LayerTaxRecord[c][n], issueAge, joint ? 1 : 2, joint ? 0 : 1,
                           switching ? cx.RateSwitchAge : 0, 3);
  } else if (RateFileOf(cx, kCostRates) && cx.Rates) {
    const int sex = joint ? 2 : cx.SexKey[c], smoker = joint ? 2 : cx.SmokerKey[c];
    const int first = std::max(issueAge, 0);
    if (sex >= 1 && sex <= 2 && smoker >= 1 && smoker <= 2 && issueAge >= 0) {
      auto& column = cx.NcpiColumns[sex - 1][smoker - 1];
      const unsigned serial = cx.CalculationSerial + 1;
      // Another serial means the column was filled for a different calculation; dropping its read
      // marks forces fresh reads.
      if (column.serial != serial) {
        std::fill(std::begin(column.read), std::end(column.read), false);
        column.serial = serial;
      }
      for (int age = first; age <= 90 && age - issueAge < kYears; ++age) {
        // Each age is read once per calculation and column, and a failed read is remembered as
        // well.
        if (!column.read[age]) {
          column.rate[age] = 0.0;
          column.status[age] = ReadRateCell(cx, kCostRates, "NCPI", age, sex, smoker, 1, 1, 1, 1, &column.rate[age]);
          column.read[age] = true;
        }
        // Indexed by years since the layer's issue: for issue at 45, the rate of age 47 goes to
        // entry 2. Failed reads leave the zero set above.
        if (column.status[age] == 0) cx.LayerNcpi[c][n][age - issueAge] = column.rate[age];
      }
    } else {
      // Keys or ages that do not fit the shared columns are read directly, without being kept.
      for (int age = issueAge; age <= 90 && age - issueAge < kYears; ++age) {
        double rate = 0.0;
        if (ReadRateCell(cx, kCostRates, "NCPI", age, sex, smoker, 1, 1, 1, 1, &rate) == 0)
          cx.LayerNcpi[c][n][age - issueAge] = rate;
      }
    }
  }
}

}  // namespace

FaceChange ChangeCoverageFace(UlContext& cx, int year, bool addToFirstLayer, int c, double delta, double limit) {
  FaceChange r;
  delta = round2(delta);
  if (delta < 0.0) {
    // The limit caps only the absorbed part: a cut of 120,000 with a limit of 100,000 gives
    // -100,000 absorbed and -20,000 left, which the caller applies to the dollar amounts.
    r.absorbed = std::max(delta, -limit);
    r.left = std::min(0.0, delta - r.absorbed);
    // The layers' units follow the whole decrease, so that the cost of insurance stays on the face in force.
    ReduceLayers(cx, c, -delta * 0.001);
    cx.CoverageTargetPremium[c][year] = 0.0;
    cx.CoverageTargetPremium[c][year] = CoverageTargetSum(cx, c);
    return r;
  }
  if (delta == 0.0) return r;
  r.absorbed = delta;
  const double units = delta * 0.001;
  const int n = cx.LayerCount[c];
  if (addToFirstLayer || n < 1) {
    cx.LayerUnits[c][1] += units;
    cx.LayerBand[c][1] = LayerBandOf(cx.LayerUnits[c][1]);
  } else if (cx.LayerStartYear[c][n] == year || n >= kMaxLayers) {
    // A second increase in the same year, or one that finds the table full, joins the newest layer
    // instead of opening another.
    cx.LayerUnits[c][n] += units;
    cx.LayerBand[c][n] = LayerBandOf(cx.LayerUnits[c][n]);
  } else {
    OpenLayer(cx, c, year, units);
  }
  RecordCoveragePremiums(cx, c, year);
  return r;
}

// ---- Stages

void ScheduledFaceChanges(UlContext& cx, int y) {
  if (y > cx.LastYear) return;
  for (int c : InForce(cx)) {
    double delta = cx.ScheduledFace[c][y];
    if (delta == 0.0) continue;
    delta = CheckFaceDecrease(cx, c, y, delta, cx.MinimumFaceDecrease);
    if (delta == 0.0) continue;
    // Read before the loop below overwrites the year's entry.
    const double addition = cx.CoverageFaceAddition[c][y];
    const FaceChange fc = ChangeCoverageFace(cx, y, false, c, delta, cx.CoverageFace[c][y]);
    // The limit is the smallest of three: 100,000 absorbed on an addition of 50,000 and a former
    // limit of 300,000 gives the lesser of 600,000 and 700,000, subject to kNoLimitFace.
    if (fc.absorbed > 0.0)
      cx.CoverageFaceLimit[c] = std::min({4.0 * (fc.absorbed + addition), 4.0 * fc.absorbed + cx.CoverageFaceLimit[c],
                                          kNoLimitFace});
    if (y > 20 && fc.absorbed + fc.left > 0.0) MarkLateYear(cx, y);
    // Every year has its own entries, so the change is written through to the last projected year.
    for (int i = y; i <= cx.LastYear && i < kYears; ++i) {
      cx.CoverageFaceAddition[c][i] = addition + fc.absorbed;
      ApplyFaceChange(cx, i, c, fc.left);
    }
  }
}

void IndexedFaceIncrease(UlContext& cx, int y) {
  if (y < 2 || cx.DeathBenefitOption[y] != 3 || y > cx.IndexingEndYear || cx.IndexingRate <= 0.0) return;
  for (int c : InForce(cx)) {
    double rate = cx.IndexingRate / 100.0;
    // The face grows by the rate over the layers that started before this year, at most to the maximum face.
    double base = 0.0;
    for (int j = 1; j <= cx.LayerCount[c]; ++j)
      if (cx.LayerStartYear[c][j] < y && cx.CoverageEndYear[c] >= y) base += 1000.0 * cx.LayerUnits[c][j];
    if (base <= 0.0) continue;
    // The room up to the maximum face, as a fraction of the base: with 10,000 of room and a base
    // of 400,000 the rate is held to 2.5%, even if 3% was asked for.
    const double d = (cx.MaximumFace - (cx.CoverageFace[c][y] + cx.CoverageFaceAddition[c][y])) / base;
    if (d <= 0.0) continue;
    if (d < rate) rate = d;
    double growth = 0.0;
    for (int j = 1; j <= cx.LayerCount[c]; ++j) {
      if (cx.LayerStartYear[c][j] >= y || cx.CoverageEndYear[c] < y) continue;
      // Growth goes into the existing layers in proportion and opens no new one.
      const double added = rate * cx.LayerUnits[c][j];
      cx.LayerUnits[c][j] += added;
      cx.LayerBand[c][j] = LayerBandOf(cx.LayerUnits[c][j]);
      growth += added * 1000.0;
    }
    cx.CoverageFaceAddition[c][y] += growth;
    cx.IndexedIncrease += growth;
  }
}

void DeathBenefitOptionChange(UlContext& cx, int y) {
  if (!cx.OptionChangeOn || y != cx.OptionChangeYear || CoverageTotal(cx) < 1) return;
  if (cx.DeathBenefitOption[y] != 1 && cx.DeathBenefitOption[y] != 3) return;
  cx.DeathBenefitOption[y] = 2;
  // Option 2 pays the account value on top of the face, so the face drops by that value to keep
  // the total level: 200,000 with an account of 30,000 becomes 170,000 plus 30,000.
  const FaceChange fc = ChangeCoverageFace(cx, y, false, 1, -cx.AccountValue[y], cx.CoverageFace[1][y]);
  cx.CoverageFaceAddition[1][y] += fc.absorbed;
  ApplyFaceChange(cx, y, 1, fc.left);
  ApplySecondSetChange(cx, y, -(fc.absorbed + fc.left));
  MarkLateYear(cx, y);
  // Runs after year y is settled, because the later years copy its figures.
  for (int i = y + 1; i <= cx.LastYear && i < kYears; ++i) {
    cx.DeathBenefitOption[i] = 2;
    cx.CoverageFaceAddition[1][i] = cx.CoverageFaceAddition[1][y];
    cx.SecondSetAmount[i] = cx.SecondSetAmount[y];
    CarryLayerAmounts(cx, i, y, 1);
  }
}

}  // namespace NUL
