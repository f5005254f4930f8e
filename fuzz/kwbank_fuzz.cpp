// Keyword bank files (.KWF) as a store opens them: read the bank, make an instance of each subclass with its
// defaults, dump it as a DIDU text file and read the dump into a second store over the same bank; write the
// bank back, which must read again and write the same bytes.
#include <cstdint>
#include <string>

#include "Didu.h"
#include "DiduStore.h"
#include "FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  fuzzkit::RunFolder dir;
  const std::string in = dir.Write("IN.KWF", data, size);
  HDIDU s = DIDU_Initialize(nullptr, 730120, in.c_str());
  if (!s) return 0;
  if (s->banks.empty()) {
    DIDU_Terminate(s);
    return 0;
  }
  const KW_FileInfo& fi = *s->banks[0]->info;
  const int first = fi.base + 1;
  const int last = fi.base + fi.subclassCount;
  for (int sc = first; sc <= last && sc < first + 16; ++sc) SERFIO_NewSCInstance(s, sc);
  SERFPEEK_NumSubClasses(s, first);
  for (int kw = 101; kw <= 100 + fi.keywordCount && kw < 101 + 64; ++kw) SERFUTIL_KeywordToSubClassID(s, kw);

  // The instances dumped in both forms, each read into a fresh store over the same bank.
  for (int mode : {3, 1}) {
    const std::string dump = dir / (mode == 3 ? "NAMED.SRF" : "NUMBERED.SRF");
    DIDU_CreateDIDUFile(s, dump.c_str(), mode);
    HDIDU t = DIDU_Initialize(nullptr, 730120, in.c_str());
    if (!t || t->banks.empty()) fuzzkit::Fail("a bank read once did not read again");
    DIDU_ReadDIDUFile(t, dump.c_str());
    DIDU_Terminate(t);
  }

  // Written back, the bank reads again and writes the same bytes.
  const std::string copy = dir / "COPY.KWF";
  SERFDISK_WriteKWBankFile(s, copy.c_str(), first, 1);
  DIDU_Terminate(s);
  if (!dir.Exists("COPY.KWF")) return 0;  // a bank too large for its file is refused with a message
  HDIDU again = DIDU_Initialize(nullptr, 730120, copy.c_str());
  if (!again || again->banks.empty()) fuzzkit::Fail("a written bank does not read");
  const std::string copy2 = dir / "COPY2.KWF";
  SERFDISK_WriteKWBankFile(again, copy2.c_str(), first, 1);
  DIDU_Terminate(again);
  if (dir.Read("COPY.KWF") != dir.Read("COPY2.KWF")) fuzzkit::Fail("a written bank writes other bytes again");
  return 0;
}
