/*
 * Moves money in and out of the fund slots of one policy year and keeps that year's account totals
 * in step. Balances start at slot 2, and the last slot absorbs the rounding remainder. The
 * pro-rata withdrawal divides by the raw total stored for the same year, so UpdateFundTotals must
 * have run for that year first.
 */
#include "UlFunds.h"

#include <cmath>

#include "Rounding.h"

namespace ulcalc {

namespace {

double Allocation(const UlContext& cx, int f) { return cx.FundSlots[f] ? cx.FundSlots[f]->FundAllocation : 0.0; }

bool IsSource(const UlContext& cx, int f) { return cx.FundSlots[f] && cx.FundSlots[f]->WithdrawalSource; }

}  // namespace

void UpdateFundTotals(UlContext& cx, int y) {
  double S = 0.0;
  for (int f = 2; f < cx.FundSlotCount; ++f) S += cx.FundBalance[f];
  cx.FundTotalRaw[y] = S;
  cx.FundValue[y] = round2(S);
  cx.GrossAccountValue[y] = round2(cx.LoanAccount[y] + S);
  cx.AccountValue[y] = round2(cx.LoanAccount[y] + S - cx.LoanBalance[y]);
  // When the total rounds to zero the slots are cleared but the year records 0.01; the raw total
  // and account values keep the sum taken before the clearing.
  if (cx.FundValue[y] > -0.01 && cx.FundValue[y] < 0.01) {
    for (int f = 2; f < cx.FundSlotCount; ++f) cx.FundBalance[f] = 0.0;
    cx.FundValue[y] = 0.01;
  }
}

void DepositToFunds(UlContext& cx, int y, double x) {
  const int last = cx.FundSlotCount - 1;
  if (last >= 2) {
    double parts = 0.0;
    for (int f = 2; f < last; ++f) {
      const double part = round2(x * Allocation(cx, f));
      cx.FundBalance[f] = round2(cx.FundBalance[f] + part);
      parts += part;
    }
    // The last slot's own allocation is not read: 100.00 at 0.3333 a slot over three slots gives
    // 33.33, 33.33 and 33.34.
    cx.FundBalance[last] = round2(x + cx.FundBalance[last] - parts);
  }
  UpdateFundTotals(cx, y);
}

void WithdrawFromFunds(UlContext& cx, int y, unsigned char fromSource, double x) {
  if (x < 0.0) return;
  const int last = cx.FundSlotCount - 1;
  if (last >= 2) {
    if (cx.HasSourceFund && fromSource && cx.LastSourceFund >= 2 && x <= cx.FundBalance[cx.LastSourceFund]) {
      // The amount is taken once, from the source funds in slot order.
      double left = x;
      for (int f = 2; f <= last; ++f) {
        if (IsSource(cx, f) && left > 0.0) {
          // The branch requires the last source fund alone to cover x, so it can take whatever the
          // earlier ones leave.
          const double take = f == cx.LastSourceFund ? left : std::fmin(left, std::fmax(0.0, cx.FundBalance[f]));
          cx.FundBalance[f] = round2(cx.FundBalance[f] - take);
          left -= take;
        } else {
          cx.FundBalance[f] = round2(cx.FundBalance[f]);
        }
      }
    } else {
      const int count = cx.FundSlotCount - 2;
      double parts = 0.0;
      for (int f = 2; f < last; ++f) {
        // A zero total has no proportions to follow, so the slots share equally: 90.00 over three
        // is 30.00 each.
        const double share = cx.FundTotalRaw[y] == 0.0 ? x / count : x * cx.FundBalance[f] / cx.FundTotalRaw[y];
        const double part = floorCent(share);
        cx.FundBalance[f] = round2(cx.FundBalance[f] - part);
        parts += part;
      }
      cx.FundBalance[last] = round2(cx.FundBalance[last] - (x - parts));
    }
    if (cx.ConceptCode == 8)
      for (int f = 2; f <= last; ++f)
        if (cx.FundBalance[f] >= -0.01 && cx.FundBalance[f] < 0.0) cx.FundBalance[f] = 0.0;
  }
  UpdateFundTotals(cx, y);
}

}  // namespace ulcalc
