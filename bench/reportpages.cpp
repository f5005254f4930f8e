// The report page model: a 20-page template (50 lines a page of text in two fonts, tab-aligned amounts, a rule
// and a page number) built on the PDF printer's device context and written as a PDF; the build alone; one page
// of it written as PNG at 100 %.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "BasicTypes.h"
#include "DKERNEL.h"
#include "DRectReport.h"
#include "DSymTable.h"
#include "ReportOutput.h"
#include "TempFolders.h"

namespace {

struct Folder {
  Folder() {
    path = temp.path();
    std::string text;
    for (const DBasicType& t : kBasicTypes) text += std::string("#define ") + t.name + " " + std::to_string(t.code) + "\n";
    std::ofstream(path + "/BASIC.TYP") << text;
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd) || ::chdir(path.c_str()) != 0) std::abort();
    GetDSymTableFactory().LoadBasicTypes();
    if (::chdir(cwd) != 0) std::abort();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  pln::test::TempFolder temp{"plnpages"};
  std::string path;
};

Folder& Temp() {
  static Folder f;
  return f;
}

const char kTemplate[] =
    "{@margins(0.75, 0.75, 0.75, 0.75)@DEFINIT(\"p\", \"DOUBLE\", 1)@DEFINIT(\"i\", \"DOUBLE\", 0)"
    "@settabr(4.5)@settabr(6.5)"
    "@WHILE(p <= 20)@IF(p > 1, @page())@home()@font(\"Arial\", 14)@bold(1)@text(\"Projection of values\")@eol()"
    "@bold(0)@font(\"Times New Roman\", 10)@rect(7, 0.01)@eol()@ASSIGN(i, 1)"
    "@WHILE(i <= 50)@text(\"Policy year and its account value at the end of the year\")@tab()"
    "@text(@FORMAT(i * 1234.5 + p, 0, 2, 0))@tab()@text(@FORMAT(i * 99.25, 0, 2, 0))@eol()@ASSIGN(i, i + 1)@WEND()"
    "@goxy(4.25, 10.1)@centertext(@STRING(p))@ASSIGN(p, p + 1)@WEND()}";

DRectReport& Report() {
  Temp();
  static DRectReport report(nullptr);
  static bool compiled = report.PlugCompile(kTemplate, sizeof kTemplate - 1) != 0;
  if (!compiled) std::abort();
  return report;
}

void BM_PdfOf20Pages(benchmark::State& state) {
  DRectReport& report = Report();
  const std::string out = Temp().path + "/pages.pdf";
  for (auto _ : state) {
    ReportOutputResult r = WriteReportPdf(report, out, "Bench");
    if (!r.written || r.pages != 20) state.SkipWithError("no 20-page PDF");
  }
}
BENCHMARK(BM_PdfOf20Pages)->Unit(benchmark::kMillisecond);

void BM_BuildOf20Pages(benchmark::State& state) {
  DRectReport& report = Report();
  for (auto _ : state) {
    bool ran = false;
    std::string error;
    if (!BuildReportForPrinter(report, ran, error) || report.NumPages() != 20) state.SkipWithError("no 20 pages");
  }
}
BENCHMARK(BM_BuildOf20Pages)->Unit(benchmark::kMillisecond);

// A one-page template of the same lines written as PNG (build included).
void BM_PngPage(benchmark::State& state) {
  Temp();
  static const std::string one = [] {
    std::string t = kTemplate;
    t.replace(t.find("p <= 20"), 7, "p <= 1");
    return t;
  }();
  DRectReport report(nullptr);
  report.PlugCompile(one.c_str(), static_cast<unsigned>(one.size()));
  const std::string dir = Temp().path + "/png";
  std::filesystem::create_directory(dir);
  for (auto _ : state) {
    ReportOutputResult r = WriteReportPng(report, 100, dir);
    if (!r.written || r.pages != 1) state.SkipWithError("no page");
  }
}
BENCHMARK(BM_PngPage)->Unit(benchmark::kMillisecond);

}  // namespace
