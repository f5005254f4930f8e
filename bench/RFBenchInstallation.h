// The retirement-income-fund benchmarks' installation: the sample one with the line's dictionaries and the
// rates of the day loaded.
#pragma once

#include "BenchInstallation.h"

namespace rfbench {

struct Installation : bench::Installation {
  Installation() : bench::Installation({"src/RFTCC.TCC"}, {"src/RFCTL.CTL"}) { control->LoadGlobalRates(1, nullptr); }
};

}  // namespace rfbench
