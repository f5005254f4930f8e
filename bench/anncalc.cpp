// The annuity engine on the sample installation: each sample quotation (single life, joint lives, term certain,
// a structured settlement) calculated end to end through the chain on an engine already made, a new store per
// calculation as the annuity adaptor makes it. Reports the time per calculation, the trials (projections) per
// calculation counted at the chain's trial slot, and the first column's solved amount.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Dates.h"
#include "Didu.h"
#include "ModChain.h"
#include "TrialBlock.h"
#include "ProgramEngine.h"
#include "TempFolders.h"
#include "plnexport.h"

namespace {

constexpr INT kProductBankSC = 256, kCaseResultSC = 259, kColumnSolved = 183;

class SampleQuotations {
 public:
  SampleQuotations() {
    windows_ = folder_.AsWindowsFolder().path();
    std::ofstream(windows_ + "/vosk.ini") << "[V34.00]\nRates=" << Rates() << "\nDATAPATH=" << windows_ << "/\n";
    engine_.Bind();
    // The solver calls the trials through the chain's slot: a counting one passes them on.
    trial_ = ModEntry<24>(chain_.modules[0]);
    chain_.modules[0].entries[ModSlotOf(24)] = reinterpret_cast<FARPROC>(&CountedTrial);
    handle_ = engine_.Start("anncalc", 1, MOD_NO_PARENTS, 0, 0);
  }
  bool Ready() const { return handle_ != nullptr; }

  // One calculation of a sample quotation; the first column's solved amount.
  double Calculate(const std::string& name) {
    HDIDU store = DIDU_Initialize(nullptr, DateToJulian(1, 1, 2025), (Rates() + "RAREVED.KWF").c_str());
    DIDU_LoadKeywordFile(store, (Rates() + "VKIASERF.KWF").c_str(), kProductBankSC);
    DIDU_ReadDIDUFile(store, (std::string(PLN_SAMPLE_DATA) + "/" + name + ".SRF").c_str());
    ModEntry<22>(chain_.modules[0])(handle_, store);
    double solved = 0.0;
    if (SERFPEEK_NumSubClasses(store, kCaseResultSC) > 0)
      SERFIO_GetRealNum(SERFIO_OrdinaltoSCInstance(store, kCaseResultSC, 1), kColumnSolved, &solved);
    ModEntry<25>(chain_.modules[0])(handle_, store);
    DIDU_Terminate(store);
    return solved;
  }
  static inline long trials = 0;

 private:
  static std::string Rates() { return std::string(PLN_SAMPLE_RATES) + "/"; }
  static INT CountedTrial(MODHANDLE h, TrialBlock* block) {
    ++trials;
    return trial_(h, block);
  }
  static inline ModCalcTrialEntry trial_ = nullptr;
  pln::test::TempFolder folder_{"anncalc"};
  std::string windows_;
  pln::test::ProgramEngine engine_;
  ModChain& chain_ = engine_.Chain();
  MODHANDLE handle_ = nullptr;
};

void SampleQuotation(benchmark::State& state, const char* name) {
  SampleQuotations engine;
  if (!engine.Ready()) {
    state.SkipWithError("the engine could not be made over the sample rates");
    return;
  }
  double solved = engine.Calculate(name);  // the product data read once, outside the timing
  SampleQuotations::trials = 0;
  for (auto _ : state) {
    solved = engine.Calculate(name);
    benchmark::DoNotOptimize(solved);
  }
  state.counters["trials"] =
      static_cast<double>(SampleQuotations::trials) / static_cast<double>(state.iterations());
  state.counters["solved"] = solved;
}
BENCHMARK_CAPTURE(SampleQuotation, ANLIFE, "ANLIFE")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SampleQuotation, ANJOINT, "ANJOINT")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SampleQuotation, ANCERTAIN, "ANCERTAIN")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SampleQuotation, ANSTRUCT, "ANSTRUCT")->Unit(benchmark::kMicrosecond);

}  // namespace
