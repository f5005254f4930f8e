// The blobs of the annuity record harness, in the order its first input byte chooses them.
#pragma once

#include "ansym.h"

namespace anrecseed {
inline constexpr int kBlobs[] = {ansym::ResultRows, ansym::LivesRows,  ansym::PremiumRows,
                                 ansym::LumpSumRows, ansym::IncomeRows, ansym::VariableRateRowsKept};
inline constexpr int kBlobCount = sizeof kBlobs / sizeof kBlobs[0];
}  // namespace anrecseed
