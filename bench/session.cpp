// The shared session's proposal store: a proposal with 10 persons and 5 nested sets written and read back,
// and a walk over a proposal list of 5,000 entries.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ClipBuffer.h"
#include "DFlatFileFactory.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "sharedforms/GProposalRec.h"
#include "sharedforms/GSession.h"
#include "TempFolders.h"

namespace {

// Times GSession storing proposals as flat files in a temporary folder. Each benchmark first calls
// Ground(), which makes that folder current and loads the symbol tables that the records and
// LoadSymTable ask for by name. It then opens a session on a data subfolder of its own, so the
// three do not share stored files. Fill gives the write and read benchmarks the same content, and
// all this preparation stays outside the timed loops.
const char kTables[] =
    "#define ULPROP\nULNAME 1196 STRING\nULTYPE 1197 INTEGER\nULFACE 4400 CURRENCY\nULPERSONS 4319 BLOB\n"
    "ULCOVERAGES 4318 BLOB\nULSET3 4401 BLOB\nULSET4 4402 BLOB\nULSET5 4403 BLOB\nULLINE 4320 BLOB\n#end\n"
    "#define ULPERSON\nULPNAME 4321 STRING\nULPAGE 4322 INTEGER\nULPBORN 4323 DATE\n#end\n"
    "#define ULINDIV\nULINAME 4330 STRING\nULILAST 4331 STRING\nULIAGE 4332 INTEGER\nULIBORN 4333 DATE\n"
    "ULIAMOUNT 4334 CURRENCY\nULIRATE 4335 PERCENT\nULISEX 4336 INTEGER\nULISMOKER 4337 INTEGER\n#end\n";

// The order of the constructor matters: the folder becomes current first because BENCH.CTL is
// later loaded by its bare name. The stream that writes it is a temporary, closed at the end of
// its statement, so the file is complete before it is loaded.
struct Folder {
  Folder() {
    path = temp.path();
    if (::chdir(path.c_str()) != 0) std::abort();
    std::filesystem::copy_file(std::string(PLN_SAMPLE_RUN) + "/BASIC.TYP", path + "/BASIC.TYP");
    std::ofstream(path + "/BENCH.CTL") << kTables;
    LoadSymDataBase((std::string(PLN_SAMPLE_RUN) + "/ALLCTL.CTL").c_str());
    LoadSymDataBase("BENCH.CTL");
    std::filesystem::create_directory(path + "/data");
  }
  pln::test::TempFolder temp{"plnbench"};
  std::string path;
};

// Built on the first call and then shared: the library may call a benchmark function several times
// to settle its iteration count, and the tables are still loaded once.
Folder& Ground() {
  static Folder folder;
  return folder;
}

// The proposal: its person record, and five blocks of 10 person rows each.
void Fill(GProposalRec& rec) {
  rec.PokeString(1196, "Benchmark");
  rec.PokeInt(1197, 4);
  rec.PokeDouble(4400, 500000);
  rec.GetPersonRec()->PokeString(4321, "Base Insured");
  DMemRecSet persons(LoadSymTable("ULINDIV"), nullptr);
  // Row i has age 30 + i and amount 100,000 * (i + 1), so the last row, i = 9, holds 39 and
  // 1,000,000.
  for (int i = 0; i < 10; ++i) {
    persons.Append();
    persons.PokeString(4330, ("First" + std::to_string(i)).c_str());
    persons.PokeString(4331, "Lastname");
    persons.PokeInt(4332, 30 + i);
    persons.PokeDouble(4334, 100000.0 * (i + 1));
    persons.Flush();
  }
  DBlobClipBuffer block;
  persons.PutAllInClipBuffer(block);
  // One packed block goes under all five BLOB ids of ULPROP, so the nested sets are equal in
  // content and size.
  for (int id : {4319, 4318, 4401, 4402, 4403}) rec.Poke(id, block);
}

void BM_WriteProposal(benchmark::State& state) {
  Folder& f = Ground();
  const std::string data = f.path + "/data/write/";
  std::filesystem::create_directories(data);
  GSession session(data.c_str(), nullptr, new DFlatFileFactory2);
  GProposalRec rec("ULPROP", "ULPERSON", nullptr);
  session.NewProposal(&rec, session.GetProposals());
  Fill(rec);
  // NewProposal and Fill ran once above, so each pass times only the writing of the same filled
  // record.
  for (auto _ : state) {
    if (!session.WriteProposal(&rec, session.GetProposals(), GSession::LineUL)) state.SkipWithError("not written");
  }
}
BENCHMARK(BM_WriteProposal)->Unit(benchmark::kMillisecond);

void BM_ReadProposal(benchmark::State& state) {
  Folder& f = Ground();
  const std::string data = f.path + "/data/read/";
  std::filesystem::create_directories(data);
  GSession session(data.c_str(), nullptr, new DFlatFileFactory2);
  GProposalRec rec("ULPROP", "ULPERSON", nullptr);
  session.NewProposal(&rec, session.GetProposals());
  Fill(rec);
  session.WriteProposal(&rec, session.GetProposals(), GSession::LineUL);
  const long id = rec.GetId();
  // A second record receives the reads, so what comes back cannot be confused with the values Fill
  // left in rec.
  GProposalRec back("ULPROP", "ULPERSON", nullptr);
  for (auto _ : state) {
    if (!session.ReadProposal(id, &back, session.GetProposals(), GSession::LineUL)) state.SkipWithError("not read");
    // The timed pass also unpacks one of the five nested sets into rows, since reading the
    // proposal alone leaves the persons packed in their block.
    DBlobClipBuffer block;
    back.Request(4319, block);
    block.Reset();
    DMemRecSet persons(LoadSymTable("ULINDIV"), nullptr);
    persons.GetAllFromClipBuffer(block);
    benchmark::DoNotOptimize(persons.GetRecordCount());
  }
}
BENCHMARK(BM_ReadProposal)->Unit(benchmark::kMillisecond);

void BM_WalkProposalList(benchmark::State& state) {
  Folder& f = Ground();
  const std::string data = f.path + "/data/walk/";
  std::filesystem::create_directories(data);
  GSession session(data.c_str(), nullptr, new DFlatFileFactory2);
  DRecSet* list = session.GetProposals();
  for (int i = 0; i < 5000; ++i) {
    list->Append();
    list->PokeString(1196, ("Proposal " + std::to_string(i)).c_str());
    // Types cycle through 4 to 17: entry 13 gets 17 and entry 14 starts again at 4.
    list->PokeInt(1197, 4 + i % 14);
    list->PokeLong(1190, i);
    list->Flush();
  }
  for (auto _ : state) {
    long types = 0;
    // A false GoTop skips the body and a false Skip ends the walk; both fields are read from every
    // entry visited, and the sum keeps the integer reads from being optimized away.
    for (bool more = list->GoTop(); more && list->Valid(); more = list->Skip(1)) {
      types += list->PeekInt(1197);
      benchmark::DoNotOptimize(list->PeekString(1196));
    }
    benchmark::DoNotOptimize(types);
  }
}
BENCHMARK(BM_WalkProposalList)->Unit(benchmark::kMillisecond);

}  // namespace
