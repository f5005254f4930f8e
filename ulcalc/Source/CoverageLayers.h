// Coverage layers: the issue amount and every later increase as layers with their own issue age, start year,
// size band and tax record; decreases come off the newest layer first. Also the yearly face-change stages.
#pragma once

#include "Context.h"

namespace NUL {

struct FaceChange {
  double absorbed = 0.0;  // the part the caller adds to (increase) or takes from (decrease) the face addition
  double left = 0.0;      // the rest of a decrease, spread over the layers' amounts by the caller
};

// ---- Rows
void ReturnCurrentLayerRows(UlContext& cx);
void ReturnSavedLayerRows(UlContext& cx);
// The saved lists become copies of the current lists.
void SaveLayerRows(UlContext& cx);
// The current lists become copies of the saved lists.
void RestoreLayerRows(UlContext& cx);
// The row's rate schedule from the exempt-test rates of its coverage, entry offset + i for duration i.
void FillLayerRates(LayerRow& row, const UlContext& cx, int offset);
// Takes units x 0.001 from the rows of the row's list, newest first; the row the walk stopped at.
LayerRow* ReduceLayerRows(UlContext& cx, double units, LayerRow* lastRow);

// ---- Layers
void ApplyFaceChange(UlContext& cx, int year, int c, double delta);
// Coverage 1's second layer set (opened by the death-benefit option change), floored at 0.
void ApplySecondSetChange(UlContext& cx, int year, double delta);
void ReduceLayers(UlContext& cx, int c, double units);
double CheckFaceDecrease(const UlContext& cx, int c, int year, double delta, double minimumChange);
FaceChange ChangeCoverageFace(UlContext& cx, int year, bool addToFirstLayer, int c, double delta, double limit);
// The year's premium amounts of the coverage after a face change (surrender base and commission premiums of its
// newest layer, target amount over all layers, the commissionable excess).
void RecordCoveragePremiums(UlContext& cx, int c, int year);
double FirstYearExcessAmount(const UlContext& cx);

// ---- Stages of the years after the first
void ScheduledFaceChanges(UlContext& cx, int year);
void IndexedFaceIncrease(UlContext& cx, int year);
void DeathBenefitOptionChange(UlContext& cx, int year);

}  // namespace NUL
