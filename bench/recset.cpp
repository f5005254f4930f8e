// Record sets: appending, walking, ordering and deleting in memory, and a table of the flat-file database
// written, reopened and walked. Each runs at two sizes, so that the cost per record can be compared.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "DFlatFileFactory.h"
#include "DMemRecSet.h"
#include "DRecSetIterator.h"
#include "DSession.h"
#include "TempFolders.h"

namespace {

// A folder of the run's own, made current, with the basic types and one table of a symbol database.
const std::string& Folder() {
  static const std::string folder = [] {
    static const pln::test::TempFolder temp("plnbench");
    std::string made = temp.path();
    if (::chdir(made.c_str()) != 0) std::abort();
    std::ofstream("BASIC.TYP") << "#define STRING 15\n#define INTEGER 16\n#define DATE 17\n#define DOUBLE 18\n";
    std::ofstream("BENCH.CTL") << "#define CLIENT\n#define NUM 1 INTEGER\n#define NAME 2 STRING\n"
                                  "#define BORN 3 DATE\n#define PREM 4 DOUBLE\n#end\n";
    LoadSymDataBase("BENCH.CTL");
    return made;
  }();
  return folder;
}

void Fill(DRecSet& set, long n) {
  for (long i = 0; i < n; ++i) {
    set.Append();
    set.PokeInt(1, static_cast<int>(i));
    set.PokeString(2, "Client name");
    set.PokeDouble(4, static_cast<double>((i * 7919) % 1000));
    set.Flush();
  }
}

void MemAppend(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    DMemRecSet set(LoadSymTable("CLIENT"), nullptr);
    Fill(set, state.range(0));
    benchmark::DoNotOptimize(set.GetRecordCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void MemWalk(benchmark::State& state) {
  Folder();
  DMemRecSet set(LoadSymTable("CLIENT"), nullptr);
  Fill(set, state.range(0));
  for (auto _ : state) {
    long sum = 0;
    set.Rewind();
    while (set.Skip(1)) sum += set.PeekInt(1);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void MemInsertAndDelete(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    DMemRecSet set(LoadSymTable("CLIENT"), nullptr);
    Fill(set, state.range(0));
    set.Goto(state.range(0) / 2);
    for (int i = 0; i < 100; ++i) set.Insert(), set.Flush();
    set.GoTop();
    while (set.GetRecordCount() > 0 && set.Delete()) {
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void IteratorOrder(benchmark::State& state) {
  Folder();
  DMemRecSet set(LoadSymTable("CLIENT"), nullptr);
  Fill(set, state.range(0));
  for (auto _ : state) {
    DRecSetIterator view(&set, nullptr);
    view.SetOrder(4);
    view.ExecuteQuery();
    long n = 0;
    while (view.Skip(1)) ++n;
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A table written, closed, reopened and walked.
void FlatfileTable(benchmark::State& state) {
  const std::string& folder = Folder();
  for (auto _ : state) {
    std::remove((folder + "/CLIENT.db").c_str());
    {
      DFlatfileSession session(folder.c_str(), new DFlatFileFactory2);
      DRecSet* set = session.OpenTable("CLIENT", nullptr);
      Fill(*set, state.range(0));
      session.CloseTable(set);
    }
    DFlatfileSession session(folder.c_str(), new DFlatFileFactory2);
    DRecSet* set = session.OpenTable("CLIENT", nullptr);
    long sum = 0;
    set->Rewind();
    while (set->Skip(1)) sum += set->PeekInt(1);
    benchmark::DoNotOptimize(sum);
    session.CloseTable(set);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(MemAppend)->Arg(5000)->Arg(20000);
BENCHMARK(MemWalk)->Arg(5000)->Arg(20000);
BENCHMARK(MemInsertAndDelete)->Arg(5000)->Arg(20000);
BENCHMARK(IteratorOrder)->Arg(5000)->Arg(20000);
BENCHMARK(FlatfileTable)->Arg(2000)->Arg(8000);
