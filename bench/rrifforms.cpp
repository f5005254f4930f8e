// The retirement-income-fund document: a new proposal with its defaults; its lists packed, saved and reopened
// through the session.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Dates.h"
#include "RFBenchInstallation.h"
#include "RFDOCUM.h"
#include "allsym.h"
#include "rfsym.h"

namespace {

using rfbench::Installation;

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
