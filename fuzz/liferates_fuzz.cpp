// The life product data reading a data file of any content: written to a folder of the run's own, read, every
// kind of answer asked, the folder removed.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "liferates/LFData.h"
#include "TempFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const pln::test::TempFolder folder("liferates_fuzz", pln::test::MemoryParent());
  const std::string dir = folder.path();
  {
    std::ofstream out(dir + "/LFDATA.DAT", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    NLF::CLFData lf(dir.c_str());
    const int age = size ? data[0] % 125 : 40;
    for (int coverage = -1; coverage <= 8; ++coverage) {
      lf.GetWLPremiums(coverage, 1, 2, 1, age);
      lf.GetWLCsv(coverage, 2, 4, 4, age);
      lf.GetWLRpu(coverage, 1, 1, 0, age);
      lf.GetWLMtar(coverage, 2, 3, 2, age);
      lf.GetWLComission(coverage, age);
      lf.GetWLADB(coverage, age);
    }
    lf.GetWLGIB(1, 2, age);
    lf.GetWLAdjustedAge_PercExtra(250, 2, 2, age);
  }
  return 0;
}
