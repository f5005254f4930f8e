// The rate-file reader the engine reads its rates through: the kit's replaceable reader (ModRates.h), RATEIO by
// default.
#pragma once

#include "ModRates.h"

namespace NUL {

using pln::EngineRateReader;
using pln::RateFileReader;
using pln::RateReader;
using pln::SetEngineRateReader;

}  // namespace NUL
