// A page's refresh on a five-life universal-life proposal: the availability of every field the rules answer and
// the type-code validity of their list entries, on the sample installation.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "AppConfig.h"
#include "DFlatFileFactory.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GULValidator.h"
#include "Log.h"
#include "ULDOCUM.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"

namespace {

namespace fs = std::filesystem;

struct Proposal {
  Proposal() {
    char tmpl[] = "/tmp/plnbenchvalXXXXXX";
    path = ::mkdtemp(tmpl) ? tmpl : "/tmp";
    const std::string sample = PLN_SAMPLE_SOURCE, build = PLN_SAMPLE_BUILD;
    if (::chdir(path.c_str()) != 0) std::abort();
    fs::copy_file(sample + "/run/BASIC.TYP", path + "/BASIC.TYP");
    LoadTypeDataBase((sample + "/run/ALLTCC.TCC").c_str());
    LoadTypeDataBase((sample + "/src/ULTCC.TCC").c_str());
    LoadSymDataBase((sample + "/run/ALLCTL.CTL").c_str());
    LoadSymDataBase((sample + "/src/ULCTL.CTL").c_str());
    fs::create_directories(path + "/data");
    fs::create_directories(path + "/windows");
    for (const auto& entry : fs::directory_iterator(build + "/data"))
      if (entry.path().extension() == ".db" || entry.path().extension() == ".PS3")
        fs::copy_file(entry.path(), path + "/data/" + entry.path().filename().string());
    std::ofstream(path + "/windows/vosk.ini") << "[V34.00]\nRUNPATH=" << build << "/run/\nRATES=" << build
                                              << "/rates/\nDATAPATH=" << path << "/data/\nLanguage=0\n";
    setenv("PLENORA_WINDIR", (path + "/windows").c_str(), 1);
    CAppConfig::Init("");
    CLog::Init((path + "/log.txt").c_str());
    control = std::make_unique<GControlDocument>((path + "/data/").c_str(), nullptr, nullptr,
                                                 CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES));
    info.m_pControlDocument = control.get();
    session = std::make_unique<GSession>((path + "/data/").c_str(), &info, new DFlatFileFactory2);
    doc = std::make_unique<GULDocument>(nullptr, session.get());
    doc->CreateProposalRec();
    doc->PokeInt(4470, 23);
    doc->PokeInt(4336, 3);
    DRecSet* p = doc->GetUL()->GetIndivs();
    const LONG today = static_cast<LONG>(doc->PeekJulian(4341));
    const int ages[5] = {40, 42, 30, 35, 12};
    for (int i = 0; i < 5; ++i) {
      p->Append();
      p->PokeInt(4124, i < 2);
      p->PokeInt(4125, i >= 2);
      p->PokeInt(4126, i == 0);
      p->PokeInt(4192, 1);
      p->PokeJulian(4159, TJulian(CalcBirthdayNearestAge(ages[i], today)));
      p->PokeInt(4194, 1 + i % 2);
      p->PokeInt(4195, 5);
      for (int flag : {5769, 5773, 4141, 4140, 4120, 4115, 4123, 5835, 5837, 6000, 6106, 6100, 6651})
        p->PokeInt(flag, 1);
      p->Flush();
    }
    // The first participant is being edited.
    p->GoTop();
    doc->setRecID(static_cast<int>(p->GetIndex()));
    site = std::make_unique<GULDocumentSite>(doc.get());
    validator = std::make_unique<GULValidator>(site.get());
    for (int s : ulvalid::AvailabilitySymbols()) fields.push_back(validator->GetContext(s));
    for (int s : ulvalid::TypecodeSymbols()) lists.push_back(validator->GetContext(s));
  }
  ~Proposal() {
    validator.reset();
    doc.reset();
    session.reset();
    control.reset();
    CLog::Init("");
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string path;
  GSessionInfo info;
  std::unique_ptr<GControlDocument> control;
  std::unique_ptr<GSession> session;
  std::unique_ptr<GULDocument> doc;
  std::unique_ptr<GULDocumentSite> site;
  std::unique_ptr<GULValidator> validator;
  std::vector<DContext> fields, lists;
};

Proposal& Shared() {
  static Proposal proposal;
  return proposal;
}

// Every field of the rules' tables asked once, as a page refresh asks them.
void BM_AvailabilityEveryField(benchmark::State& state) {
  Proposal& p = Shared();
  for (auto _ : state)
    for (DContext& c : p.fields) benchmark::DoNotOptimize(p.validator->AvailabilityTest(c));
  state.counters["fields"] = static_cast<double>(p.fields.size());
}
BENCHMARK(BM_AvailabilityEveryField)->Unit(benchmark::kMicrosecond);

// Every field of the tables with one entry, and every list with entries 0 to 11.
void BM_TypecodeEveryList(benchmark::State& state) {
  Proposal& p = Shared();
  for (auto _ : state) {
    for (DContext& c : p.fields) benchmark::DoNotOptimize(p.validator->IsTypecodeValid(c, 1));
    for (DContext& c : p.lists)
      for (int code = 0; code < 12; ++code) benchmark::DoNotOptimize(p.validator->IsTypecodeValid(c, code));
  }
}
BENCHMARK(BM_TypecodeEveryList)->Unit(benchmark::kMicrosecond);

}  // namespace
