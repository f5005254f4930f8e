// The fill-in formulas that need no engine trial: the payment excess over the payment limits and the raise of a
// death-benefit schedule to its floor.
#include <algorithm>

#include "FillIns.h"

namespace {

// A period's plain amount: a coded value, a missing value or a missing vector counts 0.0. A yearly plain
// vector with room for the whole span is read slot by slot.
double PlainAmount(HVector v, INT period, INT years, LONG start) {
  if (v == nullptr) return 0.0;
  double value = 0.0;
  INT code = 0;
  if (v->VectorType == VEC_PERIODIC && v->Mode == 1 && v->CountAvail >= years) {
    if (period < v->CountUsed) {
      value = v->Values[period];
      code = v->Codes != nullptr ? v->Codes[period] : 0;
    }
  } else {
    VecGetValForPeriod(period, v, start, 1, &value, &code);
  }
  return code != 0 || value == VEC_NO_VALUE ? 0.0 : value;
}

}  // namespace

extern "C" {

double PaymentExcessOver(const TrialBlock* block, INT years, double limitA, double limitB) {
  if (block == nullptr || years <= 0) return VEC_NO_VALUE;
  double paid = 0.0;
  double worst = VEC_NO_VALUE;
  for (INT i = 0; i < years; ++i) {
    paid += PlainAmount(block->object0, i, years, block->startDate) +
            PlainAmount(block->object1, i, years, block->startDate);
    const double limit = std::max(limitA, (i + 1) * limitB);
    worst = i == 0 ? paid - limit : std::max(worst, paid - limit);
  }
  return worst;
}

void RaiseBenefitFloor(HVector benefit, double floor) {
  if (benefit == nullptr) return;
  const INT used = benefit->CountUsed;
  const double first = used > 0 ? benefit->Values[0] : 0.0;
  for (INT i = 0; i < used; ++i) {
    const INT code = benefit->Codes != nullptr ? benefit->Codes[i] : 0;
    if (code != 0 && code != 2) continue;
    const double value = benefit->Values[i];
    if (value != first) break;
    if (value < floor) VecLLSetValI(benefit, i, floor);
  }
}

}  // extern "C"
