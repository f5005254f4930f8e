// The life engine on the sample installation: each sample proposal read into a new store and calculated through
// the engine's entry point, its solves and final pass included. Reports the time per calculation and the trials
// (projections) per calculation, counted at the chain's trial slot.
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
#include "Vector.h"
#include "ProgramEngine.h"
#include "TempFolders.h"
#include "plnexport.h"

namespace {

std::string Rates() { return std::string(PLN_SAMPLE_RATES) + "/"; }

class SampleLife {
 public:
  explicit SampleLife(int code) {
    windows_ = folder_.AsWindowsFolder().path();
    std::ofstream(windows_ + "/vosk.ini") << "[V34.00]\nRates=" << Rates() << "\nDATAPATH=" << windows_ << "/\n";
    engine_.Bind();
    // The solver calls the trials through the chain's slot: a counting one passes them on.
    trial_ = ModEntry<24>(chain_.modules[0]);
    chain_.modules[0].entries[ModSlotOf(24)] = reinterpret_cast<FARPROC>(&CountedTrial);
    handle_ = engine_.Start("lifecalc", code, MOD_NO_PARENTS, 0, 0);
  }
  bool Ready() const { return handle_ != nullptr; }

  // One calculation of the proposal; the first year's annual premium.
  double Calculate(const char* name) {
    HDIDU store = DIDU_Initialize(nullptr, DateToJulian(1, 3, 2024), (Rates() + "RAREVED.KWF").c_str());
    DIDU_LoadKeywordFile(store, (Rates() + "VUDOZARE.KWF").c_str(), 256);
    DIDU_ReadDIDUFile(store, (std::string(PLN_SAMPLE_DATA) + "/" + name + ".SRF").c_str());
    ModEntry<22>(chain_.modules[0])(handle_, store);
    HSCINSTANCE r = SERFPEEK_NumSubClasses(store, 5) ? SERFIO_OrdinaltoSCInstance(store, 5, 1) : nullptr;
    HVector v = r ? SERFIO_GetVector(r, 234) : nullptr;
    const double premium = v ? VecLLGetValI(v, 0) : 0.0;
    ModEntry<25>(chain_.modules[0])(handle_, store);
    DIDU_Terminate(store);
    return premium;
  }
  static inline long trials = 0;

 private:
  static INT CountedTrial(MODHANDLE h, TrialBlock* block) {
    ++trials;
    return trial_(h, block);
  }
  static inline ModCalcTrialEntry trial_ = nullptr;
  pln::test::TempFolder folder_{"lifebench"};
  std::string windows_;
  pln::test::ProgramEngine engine_;
  ModChain& chain_ = engine_.Chain();
  MODHANDLE handle_ = nullptr;
};

void SampleCalculation(benchmark::State& state, const char* name, int code) {
  SampleLife engine(code);
  if (!engine.Ready()) {
    state.SkipWithError("the engine could not be made over the sample rates");
    return;
  }
  double premium = 0.0;
  SampleLife::trials = 0;
  for (auto _ : state) {
    premium = engine.Calculate(name);
    benchmark::DoNotOptimize(premium);
  }
  state.counters["trials"] = static_cast<double>(SampleLife::trials) / static_cast<double>(state.iterations());
  state.counters["premium"] = premium;
}
BENCHMARK_CAPTURE(SampleCalculation, LFKRV, "LFKRV", 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SampleCalculation, LFTERM, "LFTERM", 9)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SampleCalculation, LFJOINT, "LFJOINT", 8)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SampleCalculation, LFCI, "LFCI", 11)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SampleCalculation, LFWL, "LFWL", 18)->Unit(benchmark::kMicrosecond);

}  // namespace
