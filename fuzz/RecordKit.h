// The record tables the record harnesses share: a folder of the process's own, made current, with BASIC.TYP
// and a symbol database of a shared record, a product record with a field of every kind the records carry,
// and the tables of its blocks and grids, loaded once (the tables are the installation's definitions; the
// records of each run are new).
#pragma once

#include <string>

#include "BasicTypes.h"
#include "ClipBuffer.h"
#include "DRec.h"
#include "DSymTable.h"
#include "FuzzKit.h"

namespace recordkit {

inline const char kDefinitions[] =
    "#define SHPROPKS\n"
    "A 1 INTEGER\nB 2 STRING\nC 3 DOUBLE\n"
    "#end\n"
    "#define ULPROP\n"
    "NAME 10 STRING\nBORN 11 DATE\nDIED 12 DATE\nRATES 13 VECTOR\nNONE 14 VECTOR\nPERSON 4320 BLOB\n"
    "LIST 4479 BLOB\nODD 9999 BLOB\nSEX 15 CODECOMBO\nROWS 16 GRID \"ULLIST\"\nSHOWN 17 STATIC\n"
    "LINK 18 QUERY\nFACE 19 CURRENCY\nRATE 20 PERCENT\nCOUNT 21 LONG\n"
    "#end\n"
    "#define ULPERSON\nPNAME 1 STRING\nPAGE 2 INTEGER\n#end\n"
    "#define ULLIST\nITEM 1 STRING\nAMOUNT 2 CURRENCY\n#end\n";

// Makes the folder current and loads the definitions; once per process.
inline void Init() {
  static const bool done = [] {
    const fuzzkit::fs::path dir = fuzzkit::WindowsFolder() / "definitions";
    fuzzkit::fs::create_directories(dir);
    std::string types;
    for (const DBasicType& t : kBasicTypes)
      types += std::string("#define ") + t.name + " " + std::to_string(t.code) + " \"" + t.english + "\"\r\n";
    std::ofstream(dir / "BASIC.TYP", std::ios::binary) << types;
    std::ofstream(dir / "FUZZ.CTL", std::ios::binary) << kDefinitions;
    if (chdir(dir.c_str()) != 0) fuzzkit::Fail("cannot enter the definitions folder");
    LoadSymDataBase("FUZZ.CTL");
    return true;
  }();
  (void)done;
}

// The record's image (its clip-buffer bytes).
inline std::string Image(DRec& record) {
  DBinaryClipBuffer b;
  if (!record.PutInClipBuffer(b)) fuzzkit::Fail("a record that read has no image");
  const auto* p = reinterpret_cast<const char*>(b.DataPtr());
  return p ? std::string(p, b.GetBytesUsed()) : std::string();
}

}  // namespace recordkit
