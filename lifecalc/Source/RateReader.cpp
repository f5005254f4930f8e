// The engine's rate reader and its rate files: six files opened once per engine, every successful read kept in a
// decoded-rate cache when the reader allows it, so the trials of a calculation and later calculations read no
// file again unless it changed on disk.
#include "RateReader.h"

#include <new>
#include <string>

#include "EngineState.h"
#include "RateCache.h"
#include "win32/files.h"

namespace NLC {

namespace {
const RateReader kRateFiles = {&RATEIO_Initialize, &RATEIO_Read_Table, &RATEIO_Terminate, true};
const RateReader* g_reader = &kRateFiles;

constexpr const char* kRateFileNames[kRateFileCount] = {"COSTVKLF.ERF", "COMBVKLF.ERF", "MISCVKLF.ERF",
                                                        "ETPVKLF.ERF",  "MTATVKLF.ERF", "MTAVKLF.ERF"};
}  // namespace

const RateReader& RateFileReader() { return kRateFiles; }
const RateReader* EngineRateReader() { return g_reader; }
void SetEngineRateReader(const RateReader* reader) { g_reader = reader ? reader : &kRateFiles; }

struct RateFileSet {
  HRATEFILE handle[kRateFileCount] = {};
  // With a reader that keeps its reads: the kept reads and what each file looked like when it was opened.
  pln::RateCache reads;
  std::string hostPath[kRateFileCount];
  pln::FileStamp stamp[kRateFileCount];
  bool settled[kRateFileCount] = {};  // the stamp shows any later change
};

namespace {

void OpenOne(EngineState& s, RateFileSet& set, int f) {
  // The stamp before the open: a change while opening is seen at the next calculation.
  if (s.rates->keepReads) {
    set.stamp[f] = pln::StampOf(set.hostPath[f]);
    set.settled[f] = pln::Settled(set.stamp[f]);
  }
  set.handle[f] = s.rates->Open(s.ratesPath, kRateFileNames[f], "", 0);
}

RateFileSet* Files(EngineState& s) {
  if (s.rateFiles || !s.rates) return s.rateFiles;
  auto* set = new (std::nothrow) RateFileSet;
  if (!set) return nullptr;
  for (int f = 0; f < kRateFileCount; ++f) {
    if (s.rates->keepReads) set->hostPath[f] = pln::HostPath((std::string(s.ratesPath) + kRateFileNames[f]).c_str());
    OpenOne(s, *set, f);
  }
  s.rateFiles = set;
  return set;
}

}  // namespace

HRATEFILE RateFileOf(EngineState& s, RateFile file) {
  RateFileSet* set = Files(s);
  return set ? set->handle[file] : nullptr;
}

INT ReadRateCell(EngineState& s, RateFile file, const char* table, int age, int sex, int risk, int key1, int key2,
                 int count, double* out) {
  RateFileSet* set = Files(s);
  HRATEFILE h = set ? set->handle[file] : nullptr;
  if (!h) return RATEIO_ERR_OPEN;
  if (!s.rates->keepReads)
    return s.rates->Read(h, RATEIO_OUT_DOUBLE, table, age, sex, risk, key1, key2, 1, 1, 1, 1, count, out);
  return set->reads.Read(file, h, s.rates->Read, RATEIO_OUT_DOUBLE, table, age, sex, risk, key1, key2, 1, 1, 1, 1,
                         count, out);
}

void RefreshRateFiles(EngineState& s) {
  RateFileSet* set = s.rateFiles;
  if (!set || !s.rates->keepReads) return;
  for (int f = 0; f < kRateFileCount; ++f) {
    // A file written just before it was opened may change again without a new stamp: it is opened again until
    // its stamp has settled.
    if (set->settled[f] && pln::StampOf(set->hostPath[f]) == set->stamp[f]) continue;
    if (set->handle[f]) s.rates->Close(set->handle[f]);
    set->handle[f] = nullptr;
    set->reads.Forget(f);
    OpenOne(s, *set, f);
  }
}

void CloseRateFiles(EngineState& s) {
  RateFileSet* set = s.rateFiles;
  if (!set) return;
  for (HRATEFILE& h : set->handle)
    if (h) s.rates->Close(h), h = nullptr;
  delete set;
  s.rateFiles = nullptr;
}

}  // namespace NLC
