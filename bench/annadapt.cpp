// The annuity calculation on the sample installation with the real anncalc: the demo quotation's Calculate (the
// input written, the engine, the results read back, the report data) within 3 ms; a joint life of product 9, the
// joint road of up to seven engine runs, within 20 ms.
#include <benchmark/benchmark.h>

#include "ANDOCUM.h"
#include "BenchInstallation.h"
#include "Dates.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"

namespace {

bench::Installation& Setup() {
  static bench::Installation installation({"src/ANTCC.TCC"}, {"src/ANCTL.CTL"});
  static const bool rates = (installation.control->LoadGlobalRates(1, installation.session.get()), true);
  (void)rates;
  return installation;
}

// The demo quotation (sample/src/ANDEMO.anq): a single life of product 9 from the producer's defaults.
void Quote(GANDocument& doc, bool joint) {
  doc.CreateProposalRec(9);
  doc.PokeInt(allsym::ProductType, 9);
  doc.PokeString(ansym::PrimeFirstName, "Paul");
  doc.PokeString(ansym::PrimeLastName, "Tremblay");
  doc.PokeJulian(ansym::PrimeBirthDate, DateToJulian(15, 6, 1961));
  doc.PokeInt(ansym::PrimeSex, antc::ANSEXES::Male);
  doc.PokeJulian(ansym::AnnuityCommDate, AdjustJulianByModPeriods(GetSystemJulian(), 1, 4));
  if (joint) {
    doc.PokeInt(ansym::Joint, 1);
    doc.PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::JointLife);
    doc.PokeJulian(ansym::JointBirthDate, DateToJulian(1, 2, 1963));
    doc.PokeInt(ansym::JointSex, antc::ANSEXES::Female);
  }
  doc.GetAN()->SaveStructures(9);
}

void Calculate(benchmark::State& state, bool joint) {
  bench::Installation& at = Setup();
  GANDocument doc(nullptr, at.session.get());
  Quote(doc, joint);
  if (!doc.Calculate()) state.SkipWithError(doc.GetCalcFailure().c_str());
  for (auto _ : state) benchmark::DoNotOptimize(doc.Calculate());
  state.counters["income"] = doc.PeekDouble(ansym::SolveFor1);
}

void SingleLife(benchmark::State& state) { Calculate(state, false); }
void JointLife(benchmark::State& state) { Calculate(state, true); }

}  // namespace

BENCHMARK(SingleLife)->Unit(benchmark::kMillisecond);
BENCHMARK(JointLife)->Unit(benchmark::kMillisecond);
