// DIDU text files (proposal dumps, product files) as a store reads them, over the sample installation's
// banks: read the file (with a .BLB side file beside it), dump the store in the named and the numbered form,
// read each dump into another store; dumped and read again, a named dump gives the same text. The stores and
// their folder (in memory) are made once per process: the stores are emptied after each run and the folder
// before it, so that no run sees what an earlier one left.
#include <cstdint>
#include <string>
#include <system_error>

#include "Didu.h"
#include "FuzzKit.h"

namespace {

const char* const kBanks[] = {"RAREVED.KWF", "HELPUSER.KWF", "DIVARAV.KWF", "WINEPF.KWF", "STDIPF.KWF"};

// A store over the built banks (side files are looked for beside the file read, in the run's folder).
HDIDU Store(const std::string& banks) {
  HDIDU s = DIDU_Initialize(nullptr, 730120, (banks + "/" + kBanks[0]).c_str());
  for (size_t i = 1; i < sizeof kBanks / sizeof kBanks[0]; ++i)
    DIDU_LoadKeywordFile(s, (banks + "/" + kBanks[i]).c_str(), 0);
  return s;
}

struct Shared {
  Shared() {
    const std::string banks = PLN_FUZZ_BUILD "/fuzz/banks";
    for (const char* bank : kBanks) {
      std::error_code ec;
      if (!fuzzkit::fs::exists(banks + "/" + bank, ec))
        fuzzkit::Fail("the sample banks are missing: build the fuzz_seed_files target");
    }
    for (HDIDU& s : stores) {
      s = Store(banks);
      SERFIO_DisposeAllInstances(s);  // a file that is no dump leaves the store as it was: each run starts empty
    }
    pln::HeadlessBoxes().Clear();
  }
  ~Shared() {
    for (HDIDU s : stores) DIDU_Terminate(s);
  }
  // Removes what the last run left in the folder.
  void Empty() const {
    std::error_code ec;
    for (const auto& e : fuzzkit::fs::directory_iterator(dir.path(), ec)) fuzzkit::fs::remove(e.path(), ec);
  }
  fuzzkit::RunFolder dir;
  HDIDU stores[3] = {};  // the file's, a dump's, a dump's dump
};

Shared& TheShared() {
  static Shared shared;
  return shared;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TheShared();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  Shared& shared = TheShared();
  const fuzzkit::RunFolder& dir = shared.dir;
  // The run ends with its stores empty, whichever way it ends: what a run allocates it frees (libFuzzer looks
  // for leaks, at length, after any run that leaves more allocated than it found).
  struct Forget {
    Shared& shared;
    ~Forget() {
      for (HDIDU s : shared.stores) SERFIO_DisposeAllInstances(s);
      pln::HeadlessBoxes().Clear();
    }
  } forget{shared};
  shared.Empty();
  dir.Write("00000001.BLB", "side file bytes");
  const std::string in = dir.Write("IN.SRF", data, size);
  HDIDU s = shared.stores[0], t = shared.stores[1], u = shared.stores[2];
  DIDU_ReadDIDUFile(s, in.c_str());

  for (int mode : {3, 1}) {
    const std::string name = mode == 3 ? "NAMED.SRF" : "NUMBERED.SRF";
    DIDU_CreateDIDUFile(s, (dir / name).c_str(), mode);
    DIDU_ReadDIDUFile(t, (dir / name).c_str());
    if (mode == 3) {
      // A first dump may list a vector in other runs than its reading gives again (a dated vector whose
      // elements fill its periods reads back periodic): from the second dump on, the text stays the same.
      DIDU_CreateDIDUFile(t, (dir / "AGAIN.SRF").c_str(), 3);
      DIDU_ReadDIDUFile(u, (dir / "AGAIN.SRF").c_str());
      DIDU_CreateDIDUFile(u, (dir / "THIRD.SRF").c_str(), 3);
      if (dir.Read("THIRD.SRF") != dir.Read("AGAIN.SRF")) fuzzkit::Fail("a named dump read back dumps other text");
    }
  }
  return 0;
}
