// The fund accounts of a trial: two side accounts (slots 0 and 1) and up to ten investment funds (slots 2 and
// up), their credited rates, and the deposits and withdrawals that move money between them.
#include <algorithm>
#include <cmath>

#include "DiduRead.h"
#include "EngineContext.h"
#include "UlInputKeywords.h"

namespace NUL {

namespace {

// The fund settings of the trial's result set: instance n of the fund subclass for result set n, the last one
// when there are fewer; the ziruruvited set's (instance 1) for an intermediate trial of the solver.
HSCINSTANCE FundSettings(const UlContext& cx) {
  const INT count = cx.DiduStore ? SERFPEEK_NumSubClasses(cx.DiduStore, kw::kFundsSC) : 0;
  if (count < 1) return nullptr;
  const INT position = cx.ResultSet < 1 ? 1 : std::min(cx.ResultSet, count);
  return InstanceAt(cx.DiduStore, kw::kFundsSC, position);
}

FundSlot* NewSlot(UlContext& cx) {
  FundSlot*& slot = cx.FundSlots[cx.FundSlotCount];
  FreeRecord(slot);
  slot = NewRecord<FundSlot>();
  if (slot) ++cx.FundSlotCount;
  return slot;
}

bool ScenarioFund(INT code) { return (code >= 8 && code <= 20) || (code >= 28 && code <= 40); }

}  // namespace

void FreeFundSlots(UlContext& cx) {
  for (FundSlot*& slot : cx.FundSlots) FreeRecord(slot);
  cx.FundSlotCount = 0;
}

void SetUpFundAccounts(UlContext& cx) {
  FreeFundSlots(cx);
  HSCINSTANCE funds = FundSettings(cx);
  const INT lastYear = std::max(cx.LastYear, 1);
  for (int side = 0; side < 2; ++side) {
    FundSlot* slot = NewSlot(cx);
    if (!slot) return;
    slot->FundRate1 = RealOf(funds, kw::kAccountRate) / 100;
    slot->FundYears = std::clamp(IntOf(funds, kw::kAccountYears), 1, lastYear);
    slot->FundRate2 = RealOf(funds, kw::kAccountLaterRate) / 100;
    BuildAccountRates(cx, cx.FundSlotCount - 1);
  }
  for (int j = 0; j < 10 && funds; ++j) {
    const int field = kw::kFundStride * j;
    const INT code = IntOf(funds, kw::kFundCode + field);
    if (code < 1 || code > 100) break;
    FundSlot* slot = NewSlot(cx);
    if (!slot) break;
    slot->FundCode = code;
    slot->WithdrawalSource = IntOf(funds, kw::kFundSource + field) != 0;
    slot->FundAllocation = RealOf(funds, kw::kFundAllocation + field) / 100;
    slot->FundRate1 = RealOf(funds, kw::kFundRate + field) / 100;
    slot->FundYears = std::clamp(IntOf(funds, kw::kFundYears + field), 1, lastYear);
    slot->FundRate2 = RealOf(funds, kw::kFundLaterRate + field) / 100;
    BuildAccountRates(cx, cx.FundSlotCount - 1);
  }
  cx.LastSourceFund = -1;
  for (INT f = 2; f < cx.FundSlotCount; ++f)
    if (cx.FundSlots[f]->WithdrawalSource) cx.LastSourceFund = f;
  cx.HasSourceFund = cx.LastSourceFund != -1;
}

void BuildAccountRates(UlContext& cx, INT index) {
  FundSlot* slot = index >= 0 && index < kFundSlots ? cx.FundSlots[index] : nullptr;
  if (!slot) return;
  const bool scenario = cx.ScenarioRatesOn && ScenarioFund(slot->FundCode);
  for (int t = 1; t < kYears; ++t) {
    const double own = t <= slot->FundYears ? slot->FundRate1 : slot->FundRate2;
    if (!scenario || cx.ResultSet == 2)
      slot->FundYearRate[t] = own;
    else if (cx.ResultSet == 1)
      slot->FundYearRate[t] = cx.ScenarioRates1[t];
    else if (cx.ResultSet == 3)
      slot->FundYearRate[t] = cx.ScenarioRates3[t];
    // A rate held from the year before has that year's monthly rate.
    const double rate = slot->FundYearRate[t];
    slot->FundMonthRate[t] = t > 1 && rate == slot->FundYearRate[t - 1] ? slot->FundMonthRate[t - 1]
                                                                        : std::pow(1.0 + rate, 1.0 / 12.0) - 1.0;
  }
}

void UpdateFundTotals(INT y, UlContext& cx) {
  if (y < 0 || y >= kYears) return;
  double sum = 0.0;
  for (INT f = 2; f < cx.FundSlotCount; ++f) sum += cx.FundBalance[f];
  cx.FundTotalRaw[y] = sum;
  const double fund = Round2(sum);
  cx.FundValue[y] = fund;
  const double collateral = cx.LoanAccount[y], debt = cx.LoanBalance[y];
  if (collateral == 0.0 && debt == 0.0) {
    // Without a loan both sums are the fund total itself (adding or taking a zero changes no bit that the
    // cent rounding sees), so all three values are its rounding.
    cx.GrossAccountValue[y] = fund;
    cx.AccountValue[y] = fund;
  } else {
    cx.GrossAccountValue[y] = Round2(collateral + sum);
    cx.AccountValue[y] = Round2(collateral + sum - debt);
  }
  if (fund > -0.01 && fund < 0.01) {
    for (INT f = 2; f < cx.FundSlotCount; ++f) cx.FundBalance[f] = 0.0;
    cx.FundValue[y] = 0.01;
  }
}

void DepositToFunds(UlContext& cx, INT y, double x) {
  const INT last = cx.FundSlotCount - 1;
  if (last < 2) return UpdateFundTotals(y, cx);
  double parts = 0.0;
  for (INT f = 2; f < last; ++f) {
    const double part = Round2(x * cx.FundSlots[f]->FundAllocation);
    cx.FundBalance[f] = Round2(cx.FundBalance[f] + part);
    parts += part;
  }
  cx.FundBalance[last] = Round2(x + cx.FundBalance[last] - parts);
  UpdateFundTotals(y, cx);
}

void WithdrawFromFunds(UlContext& cx, INT y, BYTE fromSource, double x) {
  if (x < 0 || y < 0 || y >= kYears) return;
  const INT last = cx.FundSlotCount - 1;
  if (last < 2) return UpdateFundTotals(y, cx);
  if (cx.HasSourceFund && fromSource && x <= cx.FundBalance[cx.LastSourceFund]) {
    // The amount is taken once, from the source funds in slot order (the last of them covers what is left).
    double left = x;
    for (INT f = 2; f <= last; ++f) {
      double take = 0.0;
      if (cx.FundSlots[f]->WithdrawalSource && left > 0)
        take = f == cx.LastSourceFund ? left : std::min(left, std::max(0.0, cx.FundBalance[f]));
      cx.FundBalance[f] = Round2(cx.FundBalance[f] - take);
      left -= take;
    }
  } else {
    const INT funds = cx.FundSlotCount - 2;
    double parts = 0.0;
    for (INT f = 2; f < last; ++f) {
      const double share = cx.FundTotalRaw[y] == 0 ? x / funds : x * cx.FundBalance[f] / cx.FundTotalRaw[y];
      const double part = std::floor((share + 0.00500001) * 100) / 100;
      cx.FundBalance[f] = Round2(cx.FundBalance[f] - part);
      parts += part;
    }
    cx.FundBalance[last] = Round2(cx.FundBalance[last] - (x - parts));
  }
  if (cx.ConceptCode == 8)
    for (INT f = 2; f <= last; ++f)
      if (cx.FundBalance[f] >= -0.01 && cx.FundBalance[f] < 0) cx.FundBalance[f] = 0.0;
  UpdateFundTotals(y, cx);
}

}  // namespace NUL
