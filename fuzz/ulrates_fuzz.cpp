// The universal-life product data of the rates folder (ulrates.df) as a document reads it: a file is taken
// whole or not at all, and an accepted one reads the same twice.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzKit.h"
#include "ulrates/Culrates.h"

// Loads the input as ulrates.df next to a second object whose folder is never made here, so that
// one shows the values that hold without a file. A refused input is compared with those values. An
// accepted one has its numbers checked, then is loaded by a third object and compared with the
// first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  fuzzkit::RunFolder dir;
  dir.Write("ulrates.df", data, size);
  // The closing slash matters: "missing/" is appended straight to this string.
  const std::string folder = dir.path().string() + "/";
  NUL::Culrates rates(folder);
  const NUL::Culrates defaults(folder + "missing/");
  if (!rates.IsLoaded()) {
    if (rates.GetILPInterestRateMax() != defaults.GetILPInterestRateMax() ||
        rates.GetILPDurationMin() != defaults.GetILPDurationMin() ||
        rates.GetILPCustomLoanPercentageMax(true) != defaults.GetILPCustomLoanPercentageMax(true))
      fuzzkit::Fail("a refused file changed a value");
    return 0;
  }
  NUL::Culrates again(folder);
  const double values[] = {rates.GetILPInterestRateDefault(), rates.GetILPCustomLoanAmountDefault(),
                           rates.GetILPCustomLoanPercentageDefault(), rates.GetILPInterestRateMin(),
                           rates.GetILPInterestRateMax(), rates.GetILPInvInterestRateMin(),
                           rates.GetILPInvInterestRateMax(), rates.GetILPRepaymentAmountMin(),
                           rates.GetILPCustomLoanPercentageMax(false), rates.GetILPCustomLoanPercentageMax(true)};
  // The finite check comes before the comparison of the two reads because a NaN maximum is unequal
  // even to itself and would pass for a differing read.
  for (double v : values)
    if (!std::isfinite(v)) fuzzkit::Fail("a value that is not a finite number");
  if (rates.GetILPDurationMin() < 0 || rates.GetILPDurationMin() > 100) fuzzkit::Fail("a duration out of range");
  if (!again.IsLoaded() || again.GetILPInterestRateMax() != rates.GetILPInterestRateMax() ||
      again.GetILPDurationMin() != rates.GetILPDurationMin())
    fuzzkit::Fail("a file read twice differs");
  return 0;
}
