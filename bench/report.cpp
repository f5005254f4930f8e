// The report language: a 2,000-line template (text, loops, conditions, functions, column commands) compiled, and
// run on a text report over a small record.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <fstream>
#include <string>

#include <unistd.h>

#include "BasicTypes.h"
#include "DKERNEL.h"
#include "DRec.h"
#include "DSymTable.h"
#include "DTextReport.h"
#include "Values.h"
#include "Vector.h"
#include "TempFolders.h"

// The replacements below pair malloc with free; the compiler sees only the operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Counts the allocations made through operator new (the run loop's own texts are malloc'd and not counted).
static size_t g_news = 0;
void* operator new(std::size_t n) {
  ++g_news;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Document {
  Document() {
    const char* tmpl = temp.path().c_str();
    std::string text;
    for (const DBasicType& t : kBasicTypes) text += std::string("#define ") + t.name + " " + std::to_string(t.code) + "\n";
    std::ofstream(std::string(tmpl) + "/BASIC.TYP") << text;
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd) || ::chdir(tmpl) != 0) std::abort();
    GetDSymTableFactory().LoadBasicTypes();
    if (::chdir(cwd) != 0) std::abort();
    table = LoadDynamicSymTable();
    for (auto [name, id, type] : {std::tuple{"age", 101, "DOUBLE"}, {"name", 102, "STRING"}, {"values", 103, "VECTOR"}}) {
      DParser p(type, static_cast<unsigned>(std::strlen(type)));
      table->AddOne(name, id, p);
    }
    record = new DRec(table, nullptr, 0);
    record->PokeDouble(table->Lookup("age"), 45);
    record->PokeString(table->Lookup("name"), "Ann Lee");
    HVector v = VecCreate(2, 0, 0);
    for (int i = 0; i < 60; ++i) VecLLSetValI(v, i, 1000.0 + 37.5 * i);
    record->PokeVector(table->Lookup("values"), v);
    VecDestroy(v);
  }
  pln::test::TempFolder temp{"plnbench"};
  DSymTable* table;
  DRec* record;
};

Document& Doc() {
  static Document doc;
  return doc;
}

// 2,000 lines: every fifth line a loop, a condition, a formatted number, a column command or a plain line.
std::string Template() {
  std::string t = "{@DEFINIT(\"i\", \"DOUBLE\", 0)@DEFINIT(\"k\", \"DOUBLE\", 0)@DEFINE(\"s\", \"STRING\")"
                  "@colreportstart(20, 10, 45, 99, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0)}\n";
  for (int line = 1; line < 2000; ++line) {
    switch (line % 5) {
      case 0:
        t += "{@ASSIGN(k, 0)@WHILE(k < 4)@ASSIGN(k, k + 1)@ASSIGN(i, i + k * 2)@WEND()}Loop ~k total ~i\n";
        break;
      case 1:
        t += "Client ~name aged ~age: @IF(age > 40 && i >= 0, \"senior\", \"junior\") in year ~values[3]\n";
        break;
      case 2:
        t += "Amount @FORMAT(values[" + std::to_string(line % 50 + 1) + "] * 1.05, 10, 2, 0) rounded "
             "@ROUND(age / 7, 2) @TRUNCATE(name, 0, 2)@UPPERCASE(\"x\")\n";
        break;
      case 3:
        t += "{@numcol(values, 2, 0, 19, 1)@column(values, 0, 1, 10, 5, 2, 1)}Page ~@getcolinfo(3, 1) to "
             "~@getcolinfo(4, 2)\n";
        break;
      default:
        t += "A plain line of text number " + std::to_string(line) + " with nothing to fill in.\n";
        break;
    }
  }
  return t;
}

void BM_CompileTemplate(benchmark::State& state) {
  Document& doc = Doc();
  const std::string t = Template();
  DMacroKernel kernel(doc.record);
  for (auto _ : state) {
    int ok = kernel.Compile(t.c_str(), static_cast<unsigned>(t.size()));
    if (!ok) state.SkipWithError("compile failed");
    benchmark::DoNotOptimize(ok);
  }
  state.counters["lines"] = 2000;
  state.counters["code_bytes"] = static_cast<double>(kernel.GetCompilingPos());
}
BENCHMARK(BM_CompileTemplate)->Unit(benchmark::kMicrosecond);

void BM_RunTemplate(benchmark::State& state) {
  Document& doc = Doc();
  const std::string t = Template();
  DTextReport report(t.c_str(), static_cast<unsigned>(t.size()), doc.record);
  size_t length = 0;
  for (auto _ : state) {
    const char* out = report.Plug();
    length = std::strlen(out);
    benchmark::DoNotOptimize(out);
  }
  if (report.GetRunResult() != 1) state.SkipWithError("run failed");
  state.counters["text_bytes"] = static_cast<double>(length);
}
BENCHMARK(BM_RunTemplate)->Unit(benchmark::kMicrosecond);

// A loop of assignments, comparisons and jumps: the allocations of a run do not grow with its length.
void BM_RunLoop(benchmark::State& state) {
  Document& doc = Doc();
  const std::string t = "{@DEFINIT(\"i\", \"DOUBLE\", 0)@WHILE(i < " + std::to_string(state.range(0)) +
                        ")@ASSIGN(i, i + values[2] / age - 1 * 2 + 2)@WEND()}~i";
  DTextReport report(t.c_str(), static_cast<unsigned>(t.size()), doc.record);
  size_t news = 0;
  for (auto _ : state) {
    const size_t before = g_news;
    benchmark::DoNotOptimize(report.Plug());
    news = g_news - before;
  }
  state.counters["news_per_run"] = static_cast<double>(news);
  state.counters["iterations_in_template"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RunLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
