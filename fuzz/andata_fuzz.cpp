// The annuity product data file (AN.dat) as the engine and the annuity document read it: the input is the whole
// file; every lookup runs over it, and any failure must be one of the product data's own texts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "CANData.h"
#include "CANDataReset.h"
#include "TempFolders.h"

namespace {

// The folder of the process's AN.dat, in memory where the system has it, removed at exit. Each run writes the
// file again and starts with empty class-wide tables, as a new process would.
const std::string& Folder() {
  static const pln::test::TempFolder folder("plnfuzzan", pln::test::MemoryParent());  // removed at exit
  return folder.path();
}

template <typename F>
void Try(F f) {
  try {
    f();
  } catch (const char* text) {
    if (std::string(text).rfind("CANData::", 0) != 0 && std::string(text) != "Unsupported rounding precision") {
      std::fprintf(stderr, "unexpected failure: %s\n", text);
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace NAN;
  const std::string& folder = Folder();
  {
    std::ofstream out(folder + "/AN.dat", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  CANDataTestAccess::Forget();
  CANData d(folder);
  for (int s = NRG; s <= MTV; ++s) {
    const ESource source = static_cast<ESource>(s);
    for (int x = Male; x <= Joint; ++x) {
      const ESex sex = static_cast<ESex>(x);
      Try([&] { d.GetRateAdj(1, LTLife, source, sex, 65); });
      Try([&] { d.GetMort(source, sex); });
      Try([&] { d.GetAQXMod(source, sex, 1, 65); });
      Try([&] { d.GetRateUp(source, sex); });
      Try([&] {
        const CScale* a = nullptr;
        const CScale* b = nullptr;
        d.GetScales(source, sex, &a, &b);
      });
    }
    Try([&] { d.GetRateAdjTC(source, 40); });
    Try([&] { d.GetPolicyFees(source); });
    Try([&] {
      int steps[3];
      d.GetIntRateSteps(source, steps);
    });
    Try([&] { d.GetLowPremiumFee(source); });
    Try([&] { d.GetExpenseMargin(source, s == 0); });
    Try([&] {
      double a, b;
      d.GetAnnuityCharge(source, a, b);
    });
    Try([&] {
      double c[4][5], b[4][5];
      d.GetCommission(source, s == 1, s == 2, s == 0, 7, c, b);
    });
    Try([&] {
      double f[3], g[3];
      d.GetOverrideRate(source, s == 1, s == 2, s == 0, f, g);
    });
  }
  for (int x = Male; x <= Joint; ++x) {  // the taxation basis depends on the sex alone
    Try([&] {
      const CMort* m = nullptr;
      const CScale* sc = nullptr;
      int year = 0;
      d.GetTaxationMortality(static_cast<ESex>(x), &m, &sc, &year);
    });
  }
  Try([&] { d.GetBand(100000.0); });
  Try([&] { d.GetAIRMargin(NRG); });
  double out[8];
  Try([&] { d.GetPensionPlanCommissionMultiplier(out, 8); });
  d.GetFundRates();
  d.GetPerformanceAllocation();
  CANDataTestAccess::Forget();
  return 0;
}
