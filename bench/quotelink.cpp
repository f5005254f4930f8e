// The AQI segment of a structured settlement of five lives, ten incomes and twenty lump sums each: built within
// 1 ms; its MAC within 50 us; its USER segment built and read back into a new document within 5 ms. A data-manager
// bus request within 2 us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "ANDOCUM.h"
#include "AppConfig.h"
#include "CANPropMngr.h"
#include "DataMngr.h"
#include "DSymTable.h"
#include "SegmentAqi.h"
#include "SegmentUser.h"
#include "TempFolders.h"
#include "allsym.h"
#include "ansym.h"

namespace {

namespace fs = std::filesystem;

struct Installation {
  Installation() {
    path = temp.path();
    const std::string sample = PLN_SAMPLE_SOURCE, build = PLN_SAMPLE_BUILD;
    if (::chdir(path.c_str()) != 0) std::abort();
    fs::copy_file(sample + "/run/BASIC.TYP", path + "/BASIC.TYP");
    LoadTypeDataBase((sample + "/run/ALLTCC.TCC").c_str());
    LoadTypeDataBase((sample + "/src/ANTCC.TCC").c_str());
    LoadSymDataBase((sample + "/run/ALLCTL.CTL").c_str());
    LoadSymDataBase((sample + "/src/ANCTL.CTL").c_str());
    fs::create_directories(path + "/windows");
    std::ofstream(path + "/windows/vosk.ini") << "[V34.00]\nRATES=" << build << "/rates/\nDATAPATH=" << path << "/\n";
    setenv("PLENORA_WINDIR", (path + "/windows").c_str(), 1);
    CAppConfig::Init("");
  }
  pln::test::TempFolder temp{"plnbenchql"};
  std::string path;
};

// The settlement, packed into its blobs.
struct Settlement {
  Settlement() {
    doc.CreateProposalRec(11);
    GANRec* rec = doc.GetAN();
    rec->PokeInt(allsym::ProductType, 11);
    rec->PokeInt(ansym::MultiplePremiums, 1);
    DMemRecSet* premiums = rec->GetPremiums();
    for (int k = 0; k < 5; ++k) {
      premiums->Append();
      premiums->PokeDouble(ansym::PremiumAmt, 10000.0 * (k + 1));
      premiums->Flush();
    }
    DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr), lumps(LoadSymTable("ANLUMPSM"), nullptr);
    for (int k = 0; k < GANRec::kMaxIncomes; ++k) {
      incomes.Append();
      incomes.PokeDouble(ansym::AnnuityAmt, 100.0 * (k + 1));
      incomes.PokeInt(ansym::Frequency, 1 + k % 4);
      incomes.Flush();
    }
    for (int k = 0; k < GANRec::kMaxLumpSums; ++k) {
      lumps.Append();
      lumps.PokeDouble(ansym::LumpSumAmt, 1000.0 * (k + 1));
      lumps.Flush();
    }
    DMemRecSet* lives = rec->GetLives();
    for (int k = 0; k < GANRec::kMaxLives; ++k) {
      lives->Append();
      lives->PokeString(ansym::PrimeLastName, "Annuitant");
      GANRec::WriteSet(*lives, ansym::IncomeRows, incomes);
      GANRec::WriteSet(*lives, ansym::LumpSumRows, lumps);
      lives->Flush();
    }
    rec->SaveStructures(11);
    std::copy(std::begin(kMacSymbols), std::end(kMacSymbols), tbMacCode);
  }
  static Installation& Setup() {
    static Installation installation;
    return installation;
  }
  Installation& installation = Setup();  // before the document, which reads the dictionaries
  GANDocument doc{nullptr, nullptr};
};

void BuildSegment(benchmark::State& state) {
  Settlement s;
  CANPropMngr access(&s.doc);
  CSegmentAqi segment(&access);
  for (auto _ : state) benchmark::DoNotOptimize(segment.BuildSegment());
}
BENCHMARK(BuildSegment)->Unit(benchmark::kMicrosecond);

void ComputeMac(benchmark::State& state) {
  Settlement s;
  CANPropMngr access(&s.doc);
  CSegmentAqi segment(&access);
  segment.BuildSegment();
  for (auto _ : state) benchmark::DoNotOptimize(segment.ComputeMac("Q001", "123456-ABCDEF"));
}
BENCHMARK(ComputeMac)->Unit(benchmark::kMicrosecond);

void UserSegment(benchmark::State& state) {
  Settlement s;
  CANPropMngr access(&s.doc);
  CSegmentUser user(&access);
  GANDocument opened(nullptr, nullptr);
  opened.CreateProposalRec(11);
  CANPropMngr into(&opened);
  CSegmentUser reader(&into);
  bool read = true;
  for (auto _ : state) {
    const char* text = user.buildUserSegment();
    read = reader.readUserSegment(text) && read;
  }
  if (!read) state.SkipWithError("the segment does not read back");
  state.counters["characters"] = static_cast<double>(std::strlen(user.getText() ? user.getText() : ""));
}
BENCHMARK(UserSegment)->Unit(benchmark::kMicrosecond);

void DataRequest(benchmark::State& state) {
  Settlement s;
  CDataMngr manager;
  CVoskModel::sendNotification(EventMessage(&manager, nullptr, 410, 0, static_cast<GDocument*>(&s.doc)));
  for (auto _ : state)
    benchmark::DoNotOptimize(CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 319, 0, nullptr)).getData());
  CVoskModel::sendNotification(EventMessage(&manager, nullptr, 411, 0, nullptr));
}
BENCHMARK(DataRequest);

}  // namespace
