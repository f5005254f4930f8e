// The proposal store as it grows: one more proposal saved, the list read and one proposal opened (each by a
// session that opens the folder, as a batch run does), with 10, 1,000 and 10,000 proposals stored.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "ClipBuffer.h"
#include "DFlatFileFactory.h"
#include "DFlatfileRecSet.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "sharedforms/GProposalRec.h"
#include "sharedforms/GSession.h"
#include "TempFolders.h"

namespace {

const char kTables[] =
    "#define ULPROP\nULNAME 1196 STRING\nULTYPE 1197 INTEGER\nULFACE 4400 CURRENCY\nULPERSONS 4319 BLOB\n"
    "ULLINE 4320 BLOB\n#end\n"
    "#define ULPERSON\nULPNAME 4321 STRING\nULPAGE 4322 INTEGER\nULPBORN 4323 DATE\n#end\n"
    "#define ULINDIV\nULINAME 4330 STRING\nULILAST 4331 STRING\nULIAGE 4332 INTEGER\nULIAMOUNT 4334 CURRENCY\n#end\n";

struct Ground {
  Ground() {
    path = temp.path();
    if (::chdir(path.c_str()) != 0) std::abort();
    std::filesystem::copy_file(std::string(PLN_SAMPLE_RUN) + "/BASIC.TYP", path + "/BASIC.TYP");
    std::ofstream(path + "/BENCH.CTL") << kTables;
    LoadSymDataBase((std::string(PLN_SAMPLE_RUN) + "/ALLCTL.CTL").c_str());
    LoadSymDataBase("BENCH.CTL");
  }
  pln::test::TempFolder temp{"plnstore"};
  std::string path;
  std::map<long, std::string> folders;
};

Ground& TheGround() {
  static Ground ground;
  return ground;
}

// A proposal of about the size an advisor's is: its person and a block of four participants.
void Fill(GProposalRec& rec, long n) {
  const std::string name = "Proposal " + std::to_string(n);
  rec.PokeString(1196, name.c_str());
  rec.PokeInt(1197, 4);
  rec.PokeDouble(4400, 100000.0 + n);
  rec.GetPersonRec()->PokeString(4321, ("Insured " + std::to_string(n)).c_str());
  DMemRecSet persons(LoadSymTable("ULINDIV"), nullptr);
  for (int i = 0; i < 4; ++i) {
    persons.Append();
    persons.PokeString(4330, ("First" + std::to_string(n * 7 + i)).c_str());
    persons.PokeString(4331, ("Last" + std::to_string(n * 13 + i)).c_str());
    persons.PokeInt(4332, 20 + static_cast<int>((n + i) % 60));
    persons.PokeDouble(4334, 1000.0 * (n % 997 + i));
    persons.Flush();
  }
  DBlobClipBuffer block;
  persons.PutAllInClipBuffer(block);
  rec.Poke(4319, block);
}

// A data folder holding `count` proposals, made once (stored in one flush of each table).
const std::string& Folder(long count) {
  Ground& g = TheGround();
  auto found = g.folders.find(count);
  if (found != g.folders.end()) return found->second;
  const std::string data = g.path + "/data" + std::to_string(count) + "/";
  std::filesystem::create_directories(data);
  {
    GSession session(data.c_str(), nullptr, new DFlatFileFactory2);
    auto* family = static_cast<DFlatfileRecSet*>(session.GetFamilySet(4));
    auto* list = static_cast<DFlatfileRecSet*>(session.GetProposals());
    for (long n = 0; n < count; ++n) {
      GProposalRec rec("ULPROP", "ULPERSON", nullptr);
      Fill(rec, n);
      DBlobClipBuffer person;
      rec.GetPersonRec()->PutInClipBuffer(person);
      rec.Poke(4320, person);
      family->Append();
      *static_cast<DRec*>(family) = rec;
      family->Flush();
      list->Append();
      list->PokeString(1196, rec.PeekString(1196).c_str());
      list->PokeInt(1197, 4);
      list->PokeLong(GSession::symFamilyRecId, family->GetId());
      list->Flush();
    }
    family->FileFlush();
    list->FileFlush();
  }
  return g.folders.emplace(count, data).first->second;
}

// One more proposal saved into a store of `count` (it is deleted again, untimed, so that the store keeps its
// size).
void BM_SaveOneMore(benchmark::State& state) {
  const std::string& data = Folder(state.range(0));
  GSession session(data.c_str(), nullptr, new DFlatFileFactory2);
  long n = state.range(0);
  for (auto _ : state) {
    GProposalRec rec("ULPROP", "ULPERSON", nullptr);
    session.NewProposal(&rec, session.GetProposals());
    Fill(rec, n++);
    if (!session.WriteProposal(&rec, session.GetProposals(), GSession::LineUL)) state.SkipWithError("not saved");
    state.PauseTiming();
    session.DeleteProposal(rec.GetId());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveOneMore)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A stored proposal saved again under a new name.
void BM_SaveAgain(benchmark::State& state) {
  const std::string& data = Folder(state.range(0));
  GSession session(data.c_str(), nullptr, new DFlatFileFactory2);
  GProposalRec rec("ULPROP", "ULPERSON", nullptr);
  if (!session.ReadProposal(state.range(0) / 2, &rec, session.GetProposals(), GSession::LineUL))
    state.SkipWithError("not opened");
  long n = 0;
  for (auto _ : state) {
    rec.PokeString(1196, ("Renamed " + std::to_string(n++)).c_str());
    if (!session.WriteProposal(&rec, session.GetProposals(), GSession::LineUL)) state.SkipWithError("not saved");
  }
}
BENCHMARK(BM_SaveAgain)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The list as a batch run gives it: the folder opened, every entry's id and name.
void BM_List(benchmark::State& state) {
  const std::string& data = Folder(state.range(0));
  for (auto _ : state) {
    GSession session(data.c_str(), nullptr, new DFlatFileFactory2);
    DRecSet* list = session.GetProposals();
    long names = 0;
    for (bool more = list->GoTop(); more && list->Valid(); more = list->Skip(1))
      names += static_cast<long>(list->PeekString(1196).size()) + list->GetIndex();
    benchmark::DoNotOptimize(names);
  }
}
BENCHMARK(BM_List)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One proposal opened by a session that opens the folder.
void BM_Open(benchmark::State& state) {
  const std::string& data = Folder(state.range(0));
  for (auto _ : state) {
    GSession session(data.c_str(), nullptr, new DFlatFileFactory2);
    GProposalRec rec("ULPROP", "ULPERSON", nullptr);
    if (!session.ReadProposal(state.range(0) / 2, &rec, session.GetProposals(), GSession::LineUL))
      state.SkipWithError("not opened");
    benchmark::DoNotOptimize(rec.PeekString(1196));
  }
}
BENCHMARK(BM_Open)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
