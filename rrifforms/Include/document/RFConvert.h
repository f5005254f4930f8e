// The proposal's codes converted into the projection engine's (legislation, plan, fund source, income type,
// withdrawal order, frequency, tax province): the engine adaptor and the rules share them. Each throws its
// text as a character string for a value it does not know.
#pragma once

#include "plnexport.h"

namespace rfconvert {
PLN_EXPORT int FundSource(int source);
PLN_EXPORT int Plan(int product);
PLN_EXPORT int IncomeType(int income);
PLN_EXPORT int WithdrawalOrder(int order);
PLN_EXPORT int Frequency(int frequency);
PLN_EXPORT int Jurisdiction(int jurisdiction);
PLN_EXPORT int Province(int province);
}  // namespace rfconvert
