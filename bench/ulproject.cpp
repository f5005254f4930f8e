// The universal-life engine on the sample installation, three ways:
// - SampleProposal: one trial of the projection of the sample proposal, no solve: the engine made over the
//   sample rates, the proposal decoded, its fund accounts set up, then every policy year with its month loop. The
//   trial's schedules are the sample case's own (its premium, face, option code and tax rate, read at the policy
//   date); the premium limit does not bind. Reports the time per projection.
// - SamplePremiumSolve: the sample premium solve end to end on an engine already made, as a desktop or batch run
//   sees it (a new store per calculation).
// - SolvedProposal: one projection of that solved proposal at the premium its solve found, the same way as
//   SampleProposal: what the solve's cost is measured against.
// - BatchOfCalculations: 1,000 calculations in a row through the chain, with calculations per second and the
//   resident memory after them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>

#include "ANNLOOP.h"
#include "CoverageLayers.h"
#include "Dates.h"
#include "Didu.h"
#include "ModChain.h"
#include "TrialBlock.h"
#include "UlInputKeywords.h"
#include "Vector.h"
#include "ProgramEngine.h"
#include "TempFolders.h"
#include "plnexport.h"
#include "win32/files.h"

namespace {

using namespace NUL;

constexpr int kScheduledPayment = 183, kCaseTaxRate = 197, kCaseOption = 114;

void NoLimit(UlContext& cx, int y) { cx.PremiumLimitOfYear[y] = 1e12; }

double CaseValue(HSCINSTANCE c, int keyword, LONG date, int year, INT* code = nullptr) {
  double value = 0.0;
  INT unused = 0;
  VecGetValCodeP(SERFIO_GetVector(c, keyword), date, 1, year - 1, &value, code ? code : &unused);
  return value;
}

// The engine reads the sample proposals where the benchmark names them, as a tool granting its inputs' folder.
[[maybe_unused]] const bool kSampleDataGranted = (pln::GrantFolder(PLN_SAMPLE_DATA, pln::FolderUse::Read), true);

class SampleProjection {
 public:
  // `premium` >= 0 replaces the case's scheduled premium in every year (a solved case's premium vector holds
  // the solver's marks, not amounts).
  explicit SampleProjection(const char* input = "ULSAMPLE.SRF", double premium = -1.0) {
    windows_ = folder_.AsWindowsFolder().path();
    const std::string rates = std::string(PLN_SAMPLE_RATES) + "/";
    std::ofstream(windows_ + "/vosk.ini") << "[V34.00]\nRates=" << rates << "\n";
    // A chain over the engine's own export table: the engine asks its product limits through it.
    handle_ = engine_.Make("ulcalc", 21, MOD_NO_PARENTS, 0, 0);
    if (!handle_) return;
    store_ = DIDU_Initialize(nullptr, DateToJulian(1, 1, 2024), (rates + "RAREVED.KWF").c_str());
    DIDU_LoadKeywordFile(store_, "DIVARAV.KWF", kw::kProposalSC);
    HSCINSTANCE c = SERFIO_NewSCInstance(store_, kw::kCaseSC);
    SERFIO_PutString(c, kw::kProductText, ("DIDU=" + std::string(PLN_SAMPLE_DATA) + "/" + input).c_str());
    UlContext& cx = Cx();
    BeginCalculation(cx, store_);
    c = SERFIO_OrdinaltoSCInstance(store_, kw::kCaseSC, 1);
    TrialBlock block{};
    block.startDate = cx.PolicyDate;
    block.endDate = AdjustJulianByModPeriods(cx.PolicyDate, cx.MaturityAge - cx.CoverageIssueAge[1], 1);
    block.resultSet = 1;
    ModEntry<24>(chain_.modules[0])(handle_, &block);
    // The case's schedules, as a trial reads them.
    cx.PremiumModeCount = 1;
    cx.PaymentMonth[1] = 1;
    cx.RequestedFace[1][1] = cx.ScheduledFace[1][1] = CaseValue(c, kw::kCaseDeathBenefit, cx.PolicyDate, 1);
    INT code = 0;
    CaseValue(c, kCaseOption, cx.PolicyDate, 1, &code);
    const int option = code == 1 ? 1 : code == 50 ? 3 : code == 51 ? 4 : 2;
    for (int y = 1; y <= cx.LastYear; ++y) {
      cx.PlannedPremium[y] = premium >= 0.0 ? premium : CaseValue(c, kScheduledPayment, cx.PolicyDate, y);
      cx.TaxRate[y] = CaseValue(c, kCaseTaxRate, cx.PolicyDate, y);
      cx.DeathBenefitOption[y] = option;
    }
    cx.PlannedPremium[0] = cx.PlannedPremium[1];
    cx.Stages.PremiumLimit = NoLimit;
    Keep(cx, schedules_);
  }
  ~SampleProjection() {
    engine_.Release();
    if (store_) DIDU_Terminate(store_);
  }
  bool Ready() const { return handle_ && store_; }
  UlContext& Cx() { return *static_cast<UlContext*>(handle_); }

  // Not inlined, so a profiler sees one call per projection.
  [[gnu::noinline]] void Project() {
    UlContext& cx = Cx();
    // The years write into the schedules and fees (resolved premiums, the exempt test's face changes): each
    // projection starts from the case's own, as each trial does.
    Restore(schedules_, cx);
    cx.Lapsed = 0;
    cx.LapseYear = cx.ProgramLapseYear = cx.LastYear + 1;
    cx.ProjectionEndYear = 100;
    for (int y = 1; y <= cx.LastYear; ++y) {
      cx.CurrentYear = y;
      CalcPolicyYear(cx, y);
      if (cx.Lapsed && !cx.AllowNegativeValues) break;
    }
    // The layer rows go back to the pool as at a trial's end: kept, the next projection would walk a longer list.
    ReturnCurrentLayerRows(cx);
    ReturnSavedLayerRows(cx);
  }

 private:
  // What a projection reads and its years may change.
  struct Schedules {
    decltype(UlContext::PlannedPremium) premium;
    decltype(UlContext::LumpSumDeposit) deposit;
    decltype(UlContext::RequestedWithdrawal) withdrawal;
    decltype(UlContext::TaxRate) tax;
    decltype(UlContext::DeathBenefitOption) option;
    std::remove_reference_t<decltype(UlContext::RequestedFace[1])> requested;  // coverage 1's, the only one the case schedules
    std::remove_reference_t<decltype(UlContext::ScheduledFace[1])> scheduled;
    decltype(UlContext::CoverageFee) fee;
  };
  template <class T>
  static void CopyOf(const T& from, T& to) {
    std::memcpy(&to, &from, sizeof(T));
  }
  static void Keep(const UlContext& cx, Schedules& s) {
    CopyOf(cx.PlannedPremium, s.premium);
    CopyOf(cx.LumpSumDeposit, s.deposit);
    CopyOf(cx.RequestedWithdrawal, s.withdrawal);
    CopyOf(cx.TaxRate, s.tax);
    CopyOf(cx.DeathBenefitOption, s.option);
    CopyOf(cx.RequestedFace[1], s.requested);
    CopyOf(cx.ScheduledFace[1], s.scheduled);
    CopyOf(cx.CoverageFee, s.fee);
  }
  static void Restore(const Schedules& s, UlContext& cx) {
    CopyOf(s.premium, cx.PlannedPremium);
    CopyOf(s.deposit, cx.LumpSumDeposit);
    CopyOf(s.withdrawal, cx.RequestedWithdrawal);
    CopyOf(s.tax, cx.TaxRate);
    CopyOf(s.option, cx.DeathBenefitOption);
    CopyOf(s.requested, cx.RequestedFace[1]);
    CopyOf(s.scheduled, cx.ScheduledFace[1]);
    CopyOf(s.fee, cx.CoverageFee);
  }

  pln::test::TempFolder folder_{"ulproject"};
  std::string windows_;
  pln::test::ProgramEngine engine_;
  ModChain& chain_ = engine_.Chain();
  MODHANDLE handle_ = nullptr;
  HDIDU store_ = nullptr;
  Schedules schedules_{};
};

void SampleProposal(benchmark::State& state) {
  SampleProjection sample;
  if (!sample.Ready()) {
    state.SkipWithError("the sample proposal could not be read");
    return;
  }
  for (auto _ : state) {
    sample.Project();
    benchmark::DoNotOptimize(sample.Cx().AccountValue[sample.Cx().CurrentYear]);
  }
  UlContext& cx = sample.Cx();
  state.counters["years"] = cx.CurrentYear;
  state.counters["layers"] = cx.LayerCount[1];
  state.counters["lapsed"] = cx.Lapsed;
  state.counters["value"] = cx.AccountValue[cx.CurrentYear];
}
BENCHMARK(SampleProposal)->Unit(benchmark::kMicrosecond);

// The premium solve of the sample proposal ULSOLVE end to end: each iteration reads the proposal into a new store
// and calculates it through the engine's entry point, the goal-seek solver choosing the level premium that
// builds the goal's cash value. Counts the engine trials of a solve.
class SampleSolve {
 public:
  SampleSolve() {
    windows_ = folder_.AsWindowsFolder().path();
    std::ofstream(windows_ + "/vosk.ini") << "[V34.00]\nRates=" << Rates() << "\n";
    engine_.Bind();
    // The solver calls the trials through the chain's slot: a counting one passes them on.
    trial_ = ModEntry<24>(chain_.modules[0]);
    chain_.modules[0].entries[ModSlotOf(24)] = reinterpret_cast<FARPROC>(&CountedTrial);
    handle_ = engine_.Start("ulcalc", 21, MOD_NO_PARENTS, 0, 0);
  }
  bool Ready() const { return handle_ != nullptr; }

  // One calculation of a proposal file (the sample ULSOLVE by default); the level premium of year 2 (the one the
  // solve found, for a proposal that solves).
  double Solve(const std::string& file = std::string(PLN_SAMPLE_DATA) + "/ULSOLVE.SRF") {
    HDIDU store = DIDU_Initialize(nullptr, DateToJulian(1, 1, 2024), (Rates() + "RAREVED.KWF").c_str());
    DIDU_LoadKeywordFile(store, "DIVARAV.KWF", kw::kProposalSC);
    HSCINSTANCE c = SERFIO_NewSCInstance(store, kw::kCaseSC);
    SERFIO_PutString(c, kw::kProductText, ("DIDU=" + file).c_str());
    ModEntry<22>(chain_.modules[0])(handle_, store);
    const double premium = VecLLGetValI(SERFIO_GetVector(SERFIO_OrdinaltoSCInstance(store, kw::kResultSC, 1), 234), 1);
    ModEntry<25>(chain_.modules[0])(handle_, store);
    DIDU_Terminate(store);
    return premium;
  }
  static inline long trials = 0;

 private:
  static std::string Rates() { return std::string(PLN_SAMPLE_RATES) + "/"; }
  static INT CountedTrial(MODHANDLE h, TrialBlock* block) {
    ++trials;
    return trial_(h, block);
  }
  static inline ModCalcTrialEntry trial_ = nullptr;
  pln::test::TempFolder folder_{"ulsolve"};
  std::string windows_;
  pln::test::ProgramEngine engine_;
  ModChain& chain_ = engine_.Chain();
  MODHANDLE handle_ = nullptr;
};

void SamplePremiumSolve(benchmark::State& state) {
  SampleSolve solve;
  if (!solve.Ready()) {
    state.SkipWithError("the engine could not be made over the sample rates");
    return;
  }
  double premium = 0.0;
  SampleSolve::trials = 0;
  for (auto _ : state) {
    premium = solve.Solve();
    benchmark::DoNotOptimize(premium);
  }
  state.counters["trials"] = static_cast<double>(SampleSolve::trials) / static_cast<double>(state.iterations());
  state.counters["premium"] = premium;
}
BENCHMARK(SamplePremiumSolve)->Unit(benchmark::kMillisecond);

// One projection of the solved proposal itself, at the level premium its solve found: the measure the solve's
// cost is compared with (the same proposal, the same horizon).
void SolvedProposal(benchmark::State& state) {
  double premium = 0.0;
  {
    SampleSolve solve;
    if (!solve.Ready()) {
      state.SkipWithError("the engine could not be made over the sample rates");
      return;
    }
    premium = solve.Solve();
  }
  SampleProjection sample("ULSOLVE.SRF", premium);
  if (!sample.Ready()) {
    state.SkipWithError("the solved proposal could not be read");
    return;
  }
  for (auto _ : state) {
    sample.Project();
    benchmark::DoNotOptimize(sample.Cx().AccountValue[sample.Cx().CurrentYear]);
  }
  UlContext& cx = sample.Cx();
  state.counters["years"] = cx.CurrentYear;
  state.counters["lapsed"] = cx.Lapsed;
  state.counters["premium"] = premium;
  state.counters["value_year20"] = cx.AccountValue[20];
}
BENCHMARK(SolvedProposal)->Unit(benchmark::kMicrosecond);

// The whole calculation of the solved proposal at the premium its solve found, end to end as the solve runs
// (a new store, the proposal read, calculated, its results given back): the like-for-like measure of what the
// solve costs in calculations. The premium replaces the solve's marks in a copy of ULSOLVE.SRF.
void SolvedProposalCalculation(benchmark::State& state) {
  SampleSolve solve;
  if (!solve.Ready()) {
    state.SkipWithError("the engine could not be made over the sample rates");
    return;
  }
  const double premium = solve.Solve();
  std::ifstream in(std::string(PLN_SAMPLE_DATA) + "/ULSOLVE.SRF", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string marks = ") 1.000  16 ";
  const size_t at = text.find(marks, text.find("ScheduledPayment = "));
  if (at == std::string::npos) {
    state.SkipWithError("the sample's solve marks were not found");
    return;
  }
  char amount[64];
  std::snprintf(amount, sizeof amount, ") %.3f ", premium);
  text.replace(at, marks.size(), amount);
  const pln::test::TempFolder folder("ulsolved");
  const std::string file = folder.file("ULSOLVED.SRF");
  std::ofstream(file, std::ios::binary) << text;
  pln::GrantFolder(folder.path(), pln::FolderUse::Read);
  SampleSolve::trials = 0;
  double level = 0.0;
  for (auto _ : state) {
    level = solve.Solve(file);
    benchmark::DoNotOptimize(level);
  }
  state.counters["trials"] = static_cast<double>(SampleSolve::trials) / static_cast<double>(state.iterations());
  state.counters["premium"] = premium;
  state.counters["level"] = level;
}
BENCHMARK(SolvedProposalCalculation)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Resident memory of this process, in kilobytes.
double ResidentKB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// A batch: 1,000 calculations in a row of one sample input through the chain, the engine plug-in loaded once as
// a batch run loads it. Each calculation gets a new store on the banks, is calculated, and its results and store
// are given back. Reports calculations per second and the resident memory after the first 100 calculations and
// after all of them (a calculation that kept anything would show as growth).
void BatchOfCalculations(benchmark::State& state) {
  const char* input = state.range(0) == 0 ? "ULSAMPLE.SRF" : "ULSOLVE.SRF";
  const pln::test::TempFolder folder("ulbatch");
  const std::string windows = folder.AsWindowsFolder().path(), rates = std::string(PLN_SAMPLE_RATES) + "/";
  std::ofstream(windows + "/vosk.ini") << "[V34.00]\nRates=" << rates << "\n";
  ModChain* chain = ::Mod_Initialize(0, "ulcalc.DLL", 21, MOD_NO_PARENTS, 0, 0);
  if (!chain) {
    state.SkipWithError("the engine plug-in could not be loaded");
    return;
  }
  const std::string product = "DIDU=" + std::string(PLN_SAMPLE_DATA) + "/" + input;
  auto calculate = [&] {
    HDIDU store = DIDU_Initialize(nullptr, DateToJulian(1, 1, 2024), (rates + "RAREVED.KWF").c_str());
    DIDU_LoadKeywordFile(store, "DIVARAV.KWF", kw::kProposalSC);
    SERFIO_PutString(SERFIO_NewSCInstance(store, kw::kCaseSC), kw::kProductText, product.c_str());
    ::Mod_CalculateValues(chain, store);
    const double v = VecLLGetValI(SERFIO_GetVector(SERFIO_OrdinaltoSCInstance(store, kw::kResultSC, 1), 102), 9);
    ::Mod_DestroyResults(chain, store);
    DIDU_Terminate(store);
    return v;
  };
  constexpr int kBatch = 1000, kWarm = 100;
  double after100 = 0.0, after1000 = 0.0, value = 0.0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      value = calculate();
      if (i + 1 == kWarm) after100 = ResidentKB();
    }
    after1000 = ResidentKB();
    benchmark::DoNotOptimize(value);
  }
  ::Mod_Deinitialize(chain);
  const double calculations = static_cast<double>(kBatch) * static_cast<double>(state.iterations());
  state.counters["calculations/s"] = benchmark::Counter(calculations, benchmark::Counter::kIsRate);
  state.counters["rss_after_100_MB"] = after100 / 1024.0;
  state.counters["rss_after_1000_MB"] = after1000 / 1024.0;
  state.counters["rss_growth_KB"] = after1000 - after100;
  state.counters["account_year10"] = value;
}
BENCHMARK(BatchOfCalculations)->ArgName("solve")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
