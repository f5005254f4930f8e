// Proposal XML files as a colleague exports them: read into a shared and a product record (with their blocks,
// vectors and grids), written back with the dump and read again into fresh records: from the first dump on,
// the text and the record images stay the same. The older one-record writer (CReadXML) writes what was read.
#include <cstdint>
#include <string>

#include "DRec.h"
#include "DumpXML.h"
#include "FuzzKit.h"
#include "ReadXML.h"
#include "RecordKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  recordkit::Init();
  fuzzkit::RunFolder dir;
  const std::string in = dir.Write("IN.XML", data, size);
  DRec shared(LoadSymTable("SHPROPKS"), nullptr, 0);
  DRec product(LoadSymTable("ULPROP"), nullptr, 0);
  CDumpXML reader;
  if (!reader.ReadProp(&shared, &product, in)) return 0;
  DRec person(LoadSymTable("ULPERSON"), nullptr, 0);
  DBlobClipBuffer block;
  if (product.Request(4320, block)) {
    block.Reset();
    person.GetFromClipBuffer(block);
  }

  CDumpXML writer;
  writer.SetIndent(1);
  if (!writer.DumpProp(dir / "OUT.XML", "34.00", &shared, &product)) return 0;  // a name that is no XML name
  DRec sharedBack(LoadSymTable("SHPROPKS"), nullptr, 0);
  DRec productBack(LoadSymTable("ULPROP"), nullptr, 0);
  CDumpXML again;
  if (!again.ReadProp(&sharedBack, &productBack, dir / "OUT.XML")) fuzzkit::Fail("a written proposal does not read");
  // A field the file lacked kept the record's default, which the dump writes as the value it reads back as
  // (an empty list block holds a zero count): from the dump on, text and records stay the same.
  if (!writer.DumpProp(dir / "OUT2.XML", "34.00", &sharedBack, &productBack) ||
      dir.Read("OUT2.XML") != dir.Read("OUT.XML"))
    fuzzkit::Fail("a proposal read back dumps other text");
  DRec sharedThird(LoadSymTable("SHPROPKS"), nullptr, 0);
  DRec productThird(LoadSymTable("ULPROP"), nullptr, 0);
  CDumpXML third;
  if (!third.ReadProp(&sharedThird, &productThird, dir / "OUT2.XML") ||
      recordkit::Image(sharedThird) != recordkit::Image(sharedBack) ||
      recordkit::Image(productThird) != recordkit::Image(productBack))
    fuzzkit::Fail("a proposal read back holds other values");
  CReadXML older(dir / "OLDER.XML", &product);
  older.Dump();
  return 0;
}
