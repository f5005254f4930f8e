// The annuity proposal record: a new proposal made, packed and unpacked; a structured settlement of five lives
// with ten incomes and twenty lump sums each packed and unpacked. Both within 2 ms. The policy fee after a change.
// The validator: the availability of every control of the table within 1 ms, a whole code list within 50 us. The
// rule set evaluated whole: a single-life quotation within 2 ms, the structured settlement within 20 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "ANDOCUM.h"
#include "GANRuleSet.h"
#include "GANValidator.h"
#include "AppConfig.h"
#include "Dates.h"
#include "DSymTable.h"
#include "allsym.h"
#include "ansym.h"
#include "TempFolders.h"

namespace {

namespace fs = std::filesystem;

// The dictionaries and the configuration naming the sample rates folder, in a folder of its own.
struct Installation {
  // Brings up the process-wide state the benchmarks need: the working folder, the code sets and
  // symbol tables, then the configuration. The shared dictionaries are loaded ahead of the annuity
  // ones, and the configuration is initialised last, once its file and the environment variable
  // exist.
  Installation() {
    path = temp.path();
    const std::string sample = PLN_SAMPLE_SOURCE, build = PLN_SAMPLE_BUILD;
    // The sample and build paths are still used after this change of folder, so both must be
    // absolute. A failure aborts, so that nothing later runs in the caller's own folder.
    if (::chdir(path.c_str()) != 0) std::abort();
    fs::copy_file(sample + "/run/BASIC.TYP", path + "/BASIC.TYP");
    fs::copy_file(sample + "/src/ANCTL.CTL", path + "/ANCTL.CTL");
    LoadTypeDataBase((sample + "/run/ALLTCC.TCC").c_str());
    LoadTypeDataBase((sample + "/src/ANTCC.TCC").c_str());
    LoadSymDataBase((sample + "/run/ALLCTL.CTL").c_str());
    LoadSymDataBase((sample + "/src/ANCTL.CTL").c_str());
    fs::create_directories(path + "/windows");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before CAppConfig::Init.
    std::ofstream(path + "/windows/vosk.ini") << "[V34.00]\nRATES=" << build << "/rates/\nDATAPATH=" << path << "/\n";
    // The final 1 overwrites a value inherited from the caller's environment.
    setenv("PLENORA_WINDIR", (path + "/windows").c_str(), 1);
    CAppConfig::Init("");
  }
  ~Installation() {
  }
  pln::test::TempFolder temp{"plnbenchan"};
  std::string path;
};

// The first call builds the installation and later calls return the same one, so benchmarks can
// run in any order or singly. It lives until the program exits. Each benchmark calls this before
// its timed loop and before making a document.
Installation& Setup() {
  static Installation installation;
  return installation;
}

// The document is made once, but each pass creates the record afresh. The record pointer is
// fetched after CreateProposalRec, so no pass works through a pointer taken before the record was
// made.
void NewProposal(benchmark::State& state) {
  Setup();
  GANDocument doc(nullptr, nullptr);
  for (auto _ : state) {
    doc.CreateProposalRec(9);
    GANRec* rec = doc.GetAN();
    rec->SaveStructures(9);
    rec->InitialiseStructures(9);
    benchmark::DoNotOptimize(rec->GetLives()->GetRecordCount());
  }
}
BENCHMARK(NewProposal)->Unit(benchmark::kMicrosecond);

// Fills the record to its limits before the timing starts: with five lives, ten incomes and twenty
// lump sums, 5 x 30 = 150 rows. The loop then times the round trip and the blob check alone.
void StructuredSettlement(benchmark::State& state) {
  Setup();
  GANDocument doc(nullptr, nullptr);
  doc.CreateProposalRec(11);
  GANRec* rec = doc.GetAN();
  rec->PokeInt(allsym::ProductType, 11);
  DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr), lumps(LoadSymTable("ANLUMPSM"), nullptr);
  for (int k = 0; k < GANRec::kMaxIncomes; ++k) {
    incomes.Append();
    // Each row gets its own amount: 100, 200 and so on up to 1000 for ten incomes.
    incomes.PokeDouble(ansym::AnnuityAmt, 100.0 * (k + 1));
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
    // The same two sets are written into every life, so they are built once; the writing must come
    // before the life's Flush.
    GANRec::WriteSet(*lives, ansym::IncomeRows, incomes);
    GANRec::WriteSet(*lives, ansym::LumpSumRows, lumps);
    lives->Flush();
  }
  // The record is not rebuilt between passes: each one packs what the pass before unpacked.
  for (auto _ : state) {
    rec->SaveStructures(11);
    rec->InitialiseStructures(11);
    benchmark::DoNotOptimize(rec->CheckBlobs());
  }
}
BENCHMARK(StructuredSettlement)->Unit(benchmark::kMicrosecond);

// Hands the validator its document without a real page behind it. The pointer is not owned, so the
// document must outlive the view; declaring document, view and validator in that order ensures it.
struct View : IANValidatorView {
  explicit View(GANDocument* d) : doc(d) {}
  GANDocument* GetANDocument() override { return doc; }
  GANDocument* doc;
};

// One pass tests the whole symbol list, so the reported time is for the table and not for one
// control. The list is fetched outside the loop, while making a context per symbol is part of the
// time.
void Availability(benchmark::State& state) {
  Setup();
  GANDocument doc(nullptr, nullptr);
  doc.CreateProposalRec(9);
  doc.PokeInt(allsym::ProductType, 9);
  View view(&doc);
  GANValidator validator(&view);
  const std::vector<int> symbols = GANValidator::AvailabilitySymbols();
  for (auto _ : state) {
    int sum = 0;
    for (int symbol : symbols) {
      DContext c(&doc, symbol);
      sum += validator.AvailabilityTest(c);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(Availability)->Unit(benchmark::kMicrosecond);

// One pass asks about codes 1 to 11 in turn, so the time covers eleven validity checks; the count
// of accepted codes keeps the results in use.
void IncreaseTypeList(benchmark::State& state) {
  Setup();
  GANDocument doc(nullptr, nullptr);
  doc.CreateProposalRec(9);
  doc.PokeInt(allsym::ProductType, 9);
  View view(&doc);
  GANValidator validator(&view);
  for (auto _ : state) {
    int offered = 0;
    for (int code = 1; code <= 11; ++code) offered += validator.IsTypecodeValid(ansym::NewInc, code) ? 1 : 0;
    benchmark::DoNotOptimize(offered);
  }
}
BENCHMARK(IncreaseTypeList)->Unit(benchmark::kMicrosecond);

void RulesOfASingleLife(benchmark::State& state) {
  Setup();
  GANDocument doc(nullptr, nullptr);
  doc.CreateProposalRec(9);
  doc.PokeInt(allsym::ProductType, 9);
  // Fixed dates keep the case the same on every run: the premium date is the 66th birthday, and
  // the annuity starts a month later.
  doc.PokeJulian(ansym::PrimeBirthDate, DateToJulian(1, 6, 1960));
  doc.PokeJulian(ansym::PremiumDate, DateToJulian(1, 6, 2026));
  doc.PokeJulian(ansym::AnnuityCommDate, DateToJulian(1, 7, 2026));
  GANRuleSet rules(&doc, nullptr);
  for (auto _ : state) {
    rules.EvaluateSystem();
    benchmark::DoNotOptimize(rules.GetResults().GetWorst());
  }
}
BENCHMARK(RulesOfASingleLife)->Unit(benchmark::kMicrosecond);

// Repeats the full-size settlement, this time with a birth date on each life, and times the rules
// alone. The lives are left as filled; SaveStructures is not called here.
void RulesOfAStructuredSettlement(benchmark::State& state) {
  Setup();
  GANDocument doc(nullptr, nullptr);
  doc.CreateProposalRec(11);
  GANRec* rec = doc.GetAN();
  rec->PokeInt(allsym::ProductType, 11);
  DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr), lumps(LoadSymTable("ANLUMPSM"), nullptr);
  for (int k = 0; k < GANRec::kMaxIncomes; ++k) {
    incomes.Append();
    incomes.PokeDouble(ansym::AnnuityAmt, 100.0 * (k + 1));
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
    // The lives are born a year apart, so their ages differ.
    lives->PokeJulian(ansym::PrimeBirthDate, DateToJulian(1, 6, 1960 + k));
    GANRec::WriteSet(*lives, ansym::IncomeRows, incomes);
    GANRec::WriteSet(*lives, ansym::LumpSumRows, lumps);
    lives->Flush();
  }
  GANRuleSet rules(&doc, nullptr);
  for (auto _ : state) {
    rules.EvaluateSystem();
    benchmark::DoNotOptimize(rules.GetResults().GetWorst());
  }
}
BENCHMARK(RulesOfAStructuredSettlement)->Unit(benchmark::kMicrosecond);

// The policy fee of a structured settlement of five lives with ten incomes each: within 0.2 ms.
void PolicyFee(benchmark::State& state) {
  Setup();
  GANDocument doc(nullptr, nullptr);
  doc.CreateProposalRec(11);
  GANRec* rec = doc.GetAN();
  rec->PokeInt(allsym::ProductType, 11);
  DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
  for (int k = 0; k < GANRec::kMaxIncomes; ++k) {
    incomes.Append();
    // Cycles through types 1, 2 and 3; of ten incomes, four get type 1 and three each get types 2
    // and 3.
    incomes.PokeInt(ansym::AnnuityType, 1 + k % 3);
    incomes.Flush();
  }
  DMemRecSet* lives = rec->GetLives();
  for (int k = 0; k < GANRec::kMaxLives; ++k) {
    lives->Append();
    GANRec::WriteSet(*lives, ansym::IncomeRows, incomes);
    lives->Flush();
  }
  // CopyCurrent takes the record the cursor is on, so the cursor is first put on the first life.
  lives->GoTop();
  GANRec::CopyCurrent(*lives, *rec->GetTmpLife());
  for (auto _ : state) {
    // The fee is read back from the same temporary life that is passed in; the set of lives is not
    // touched in the loop.
    doc.PolicyFeeDefault(rec->GetTmpLife());
    benchmark::DoNotOptimize(rec->GetTmpLife()->PeekDouble(ansym::PolicyFee));
  }
}
BENCHMARK(PolicyFee)->Unit(benchmark::kMicrosecond);

}  // namespace
