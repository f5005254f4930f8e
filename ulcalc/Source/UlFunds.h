// Fund operations of the projection: totals, deposits by allocation, withdrawals by share or from the source
// funds.
#pragma once

#include "Context.h"

namespace ulcalc {

void UpdateFundTotals(UlContext& cx, int y);
void DepositToFunds(UlContext& cx, int y, double x);
void WithdrawFromFunds(UlContext& cx, int y, unsigned char fromSource, double x);

}  // namespace ulcalc
