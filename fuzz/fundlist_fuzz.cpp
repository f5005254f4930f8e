// The fund catalogue (funds.xml) as the universal-life documents read it: the catalogue fills a set of funds
// or, when anything in it does not read, leaves the set empty; a second read gives the same funds.
#include <cstdint>
#include <string>

#include "DMemRecSet.h"
#include "FuzzKit.h"
#include "RecordKit.h"
#include "sharedforms/XMLFile.h"

namespace {
const char kFundTable[] =
    "#define SHFUND\nFUNDKIND 36006 INTEGER\nFUNDNAME 36007 STRING\nFUNDRATE2 36010 DOUBLE\nFUNDMIN 36011 DOUBLE\n"
    "FUNDMAX 36012 DOUBLE\nFUNDRATE3 36017 DOUBLE\nFUNDMONTHLY 36013 INTEGER\nFUNDCUSTOM 36014 INTEGER\n#end\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  recordkit::Init();
  static const bool loaded = [] {
    std::ofstream("FUND.CTL", std::ios::binary) << kFundTable;
    return LoadSymDataBase("FUND.CTL") == 1;
  }();
  (void)loaded;
  fuzzkit::RunFolder dir;
  const std::string file = dir.Write("funds.xml", data, size);
  DMemRecSet funds(LoadSymTable("SHFUND"), nullptr);
  for (int language : {0, 1}) {
    const bool read = XMLFile(language, file).PopulateFunds(&funds);
    if (!read && funds.GetRecordCount() != 0) fuzzkit::Fail("a refused catalogue left funds");
    DMemRecSet again(LoadSymTable("SHFUND"), nullptr);
    if (XMLFile(language, file).PopulateFunds(&again) != read || again.GetRecordCount() != funds.GetRecordCount())
      fuzzkit::Fail("the catalogue read twice differs");
    for (bool more = funds.GoTop(); more && funds.Valid(); more = funds.Skip(1))
      if (!again.Goto(funds.GetId()) || again.PeekString(36007) != funds.PeekString(36007))
        fuzzkit::Fail("a fund read twice differs");
  }
  return 0;
}
