// serfscan: the report of a generated dump of 10,000 objects through the sample universal-life description,
// read and written as the program does (the adaptors wait 20 s at most; the goal is under 100 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DiduDesc.h"
#include "TempFolders.h"

namespace {

// About 9,950 objects of other persons and riders first, so that every lookup walks past them, then the sample dump.
std::string GeneratedDump(size_t* objects) {
  std::ostringstream out;
  size_t n = 0;
  for (int p = 100; n < 9950; ++p) {
    out << "BEGIN PERSON " << p << "\r\n  FIRSTNAME = \"Person\"\r\n  LASTNAME = \"" << p << "\"\r\n"
        << "  DATEOFBIRTH = 05/14/1979\r\n  SMOKER = N\r\n  FLATEXTRATEMP1_PER = [ ANNUAL, STEP ] \t\\\r\n"
        << " ( 01/01/2024 - 12/31/2025 ) 0.000 \t\\\r\n ( 01/01/2026 - 12/31/2030 ) 2.500 \r\nEND PERSON\r\n";
    out << "BEGIN RIDER " << p << "\r\n  RIDERNAME = \"Filler\"\r\n  RIDERTYPE = 10\r\n  RIDERFACE = [ ANNUAL, STEP ] \t\\\r\n"
        << " ( 01/01/2024 - 12/31/2033 ) 100000.000 \r\n  RIDERSTART = 01/01/2024\r\nEND RIDER\r\n";
    n += 9;
  }
  std::ifstream in(SERF_SAMPLE "/data/ULINPUT.SRF", std::ios::binary);
  std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  out << sample;
  *objects = serf::ReadDumpText(out.str())->ObjectCount();
  return out.str();
}

void BM_ReportOf10000Objects(benchmark::State& state) {
  size_t objects = 0;
  std::string dump = GeneratedDump(&objects);
  const pln::test::TempFolder folder("bench_serfscan");
  const std::string report = folder.file("report.txt");
  serf::SetDateForm(serf::DateFormOfPicture("M/d/yyyy"));
  size_t bytes = 0;
  for (auto _ : state) {
    serf::Run() = serf::RunState{};
    auto desc = serf::ReadDumpText(dump);
    desc->Generate(report.c_str(), SERF_SAMPLE "/run/ULDICT.Ini");
    bytes = std::filesystem::file_size(report);
  }
  state.counters["objects"] = double(objects);
  state.counters["report_bytes"] = double(bytes);
}
BENCHMARK(BM_ReportOf10000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
