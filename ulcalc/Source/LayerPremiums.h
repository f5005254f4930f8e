// Premium amounts built from a coverage's layers: rate x age factor to five decimals x units, the annual fees on
// the first layer, grossed up for the premium load.
#pragma once

#include "Context.h"

namespace NUL {

// The coverage is past its juvenile-to-adult switch in the current year.
bool PastRateSwitch(const UlContext& cx, int c);
// x / NetLoadFactor (x itself when no load factor was loaded).
double GrossUpForLoad(const UlContext& cx, double x);

double LayerSurrenderBase(const UlContext& cx, int c, int y, int p, int j);
double LayerCommissionPremium(const UlContext& cx, int c, int p, int y, int j);
double LayerCommissionPremium2(const UlContext& cx, int c, int p, int y, int j);
double LayerTargetPremium(const UlContext& cx, int c, int p, int j);
double TargetPremiumTotal(const UlContext& cx);
double LayerCostTargetPremium(const UlContext& cx, int c, int j);
// The coverage's target amount: the sum of LayerTargetPremium over its layers, each at its issue position.
double CoverageTargetSum(const UlContext& cx, int c);

}  // namespace NUL
