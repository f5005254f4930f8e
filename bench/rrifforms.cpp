// The retirement-income-fund document: a new proposal with its defaults; its lists packed, saved and reopened
// through the session.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "AppConfig.h"
#include "DFlatFileFactory.h"
#include "DSymTable.h"
#include "Dates.h"
#include "Log.h"
#include "RFDOCUM.h"
#include "allsym.h"
#include "rfsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "TempFolders.h"

namespace {

namespace fs = std::filesystem;

// A temporary installation with the sample dictionaries, rates and session tables.
struct Installation {
  Installation() {
    path = temp.path();
    const std::string sample = PLN_SAMPLE_SOURCE, build = PLN_SAMPLE_BUILD;
    if (::chdir((sample + "/run").c_str()) != 0) std::abort();
    LoadTypeDataBase("ALLTCC.TCC");
    LoadTypeDataBase((sample + "/src/RFTCC.TCC").c_str());
    LoadSymDataBase("ALLCTL.CTL");
    LoadSymDataBase((sample + "/src/RFCTL.CTL").c_str());
    if (::chdir(path.c_str()) != 0) std::abort();
    pln::test::CopySampleData(path, build);
    pln::test::WriteSampleVosk(path, build, build + "/rates/", "");
    setenv("PLENORA_WINDIR", (path + "/windows").c_str(), 1);
    CAppConfig::Init("");
    CLog::Init((path + "/log.txt").c_str());
    control = std::make_unique<GControlDocument>((path + "/data/").c_str(), nullptr, nullptr,
                                                 CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES));
    control->LoadGlobalRates(1, nullptr);
    info.m_pControlDocument = control.get();
    session = std::make_unique<GSession>((path + "/data/").c_str(), &info, new DFlatFileFactory2);
  }
  ~Installation() {
    session.reset();
    control.reset();
    CLog::Init("");
  }
  pln::test::TempFolder temp{"plnbenchrf"};
  std::string path;
  GSessionInfo info;
  std::unique_ptr<GControlDocument> control;
  std::unique_ptr<GSession> session;
};

Installation& Shared() {
  static Installation installation;
  return installation;
}

void NewProposal(benchmark::State& state) {
  Installation& in = Shared();
  GRFDocument doc(nullptr, in.session.get());
  for (auto _ : state) benchmark::DoNotOptimize(doc.CreateProposalRec());
}
BENCHMARK(NewProposal)->Unit(benchmark::kMicrosecond);

void SaveAndReopen(benchmark::State& state) {
  Installation& in = Shared();
  GRFDocument doc(nullptr, in.session.get());
  doc.CreateProposalRec();
  for (int i = 0; i < 8; ++i) {
    DRecSet* funds = doc.GetRF()->GetFunds();
    funds->Append();
    funds->PokeInt(rfsym::TypeOfFund, 1 + i);
    funds->PokeDouble(rfsym::FundAmount, 10000.0 * (i + 1));
    funds->Flush();
  }
  GRFDocument again(nullptr, in.session.get());
  for (auto _ : state) {
    doc.GetRF()->SaveProposalRec();
    doc.Save();
    benchmark::DoNotOptimize(again.LoadProposalRec(doc.GetRF()->GetId()));
  }
}
BENCHMARK(SaveAndReopen)->Unit(benchmark::kMicrosecond);

// The sample term RRIF's three projections and its report sets.
void Calculate(benchmark::State& state) {
  Installation& in = Shared();
  GRFDocument doc(nullptr, in.session.get());
  doc.CreateProposalRec();
  doc.PokeInt(rfsym::Product, 1);
  doc.SetProductDefaults(nullptr);
  doc.PokeJulian(rfsym::OwnersBirthDate, TJulian(DateToJulian(15, 3, 1955)));
  doc.PokeJulian(rfsym::ZiruruvitionDate, TJulian(DateToJulian(16, 3, 2026)));  // not the day it runs
  doc.PokeDouble(rfsym::AmountInvested, 100000.0);
  DRecSet* funds = doc.GetRF()->GetFunds();
  for (int type : {1, 4}) {
    funds->Append();
    doc.GetRF()->SetupFundDefaults(nullptr, funds);
    funds->PokeInt(rfsym::TypeOfFund, type);
    funds->PokeDouble(rfsym::FundAmount, 50000.0);
    funds->PokeDouble(rfsym::InitialRate, 0.035);
    funds->PokeDouble(rfsym::SubsequentRate, 0.035);
    funds->Flush();
  }
  DRecSet* incomes = doc.GetRF()->GetIncomeDetails();
  incomes->Append();
  doc.GetRF()->SetupIncomeDetailsDefaults(nullptr, incomes);
  incomes->PokeJulian(rfsym::FirstPaymentDate, TJulian(DateToJulian(1, 12, 2026)));
  incomes->Flush();
  try {
    doc.Calculate();
  } catch (const char* text) {
    state.SkipWithError(text);
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(doc.Calculate());
}
BENCHMARK(Calculate)->Unit(benchmark::kMicrosecond);

}  // namespace
