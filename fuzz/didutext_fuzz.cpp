// DIDU text files (proposal dumps, product files) as a store reads them, over the sample installation's
// banks: read the file (with a .BLB side file beside it), dump the store in the named and the numbered form,
// read each dump into a fresh store; dumped and read again, a named dump gives the same text. The stores read
// the built banks where they lie (unchanged files, so each is parsed once per process and its parsed copy serves
// every store); the run's files lie in its folder in memory.
#include <cstdint>
#include <string>

#include "Didu.h"
#include "FuzzKit.h"

namespace {

const char* const kBanks[] = {"RAREVED.KWF", "HELPUSER.KWF", "DIVARAV.KWF", "WINEPF.KWF", "STDIPF.KWF"};

std::string g_banks;  // folder of the built banks

// A store over the built banks (side files are looked for beside the file read, in the run's folder).
HDIDU Store() {
  HDIDU s = DIDU_Initialize(nullptr, 730120, (g_banks + "/" + kBanks[0]).c_str());
  for (size_t i = 1; i < sizeof kBanks / sizeof kBanks[0]; ++i)
    DIDU_LoadKeywordFile(s, (g_banks + "/" + kBanks[i]).c_str(), 0);
  pln::HeadlessBoxes().Clear();
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_banks = PLN_FUZZ_BUILD "/fuzz/banks";
  for (const char* bank : kBanks) {
    std::error_code ec;
    if (!fuzzkit::fs::exists(g_banks + "/" + bank, ec))
      fuzzkit::Fail("the sample banks are missing: build the fuzz_seed_files target");
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  fuzzkit::RunFolder dir;
  dir.Write("00000001.BLB", "side file bytes");
  const std::string in = dir.Write("IN.SRF", data, size);
  HDIDU s = Store();
  DIDU_ReadDIDUFile(s, in.c_str());

  for (int mode : {3, 1}) {
    const std::string name = mode == 3 ? "NAMED.SRF" : "NUMBERED.SRF";
    DIDU_CreateDIDUFile(s, (dir / name).c_str(), mode);
    HDIDU t = Store();
    DIDU_ReadDIDUFile(t, (dir / name).c_str());
    if (mode == 3) {
      // A first dump may list a vector in other runs than its reading gives again (a dated vector whose
      // elements fill its periods reads back periodic): from the second dump on, the text stays the same.
      DIDU_CreateDIDUFile(t, (dir / "AGAIN.SRF").c_str(), 3);
      HDIDU u = Store();
      DIDU_ReadDIDUFile(u, (dir / "AGAIN.SRF").c_str());
      DIDU_CreateDIDUFile(u, (dir / "THIRD.SRF").c_str(), 3);
      DIDU_Terminate(u);
      if (dir.Read("THIRD.SRF") != dir.Read("AGAIN.SRF")) fuzzkit::Fail("a named dump read back dumps other text");
    }
    DIDU_Terminate(t);
  }
  DIDU_Terminate(s);
  return 0;
}
