// The mortality and survivorship columns of a contract (ColumnBlocks.h holds them) and the payment schedule.
#pragma once

#include "EngineContext.h"

namespace NAN {

// Stage modes of a valuation run.
constexpr int kContractStage = 0;
constexpr int kLumpSumStage = 2;

// Ages of the lives at the premium date (both for a joint contract) in the given basis mode.
void ContractAges(CANCalcContext& cx, int basisMode);
void ContractMonths(CANCalcContext& cx);  // D, G and I
// The survivorship of one life: rates, fractional-age rates with the modification, survivors by year and
// month, and (outside stage mode 2) the payable survivors.
void BuildLifeColumns(CANCalcContext& cx, int life, int stageMode);
void PaymentMonthCounts(CANCalcContext& cx);
void PaymentSchedule(CANCalcContext& cx);
void JointColumns(CANCalcContext& cx);
void SurvivorProbabilities(CANCalcContext& cx);

}  // namespace NAN
