// XlTable clip buffers as a spreadsheet puts them on the clipboard: pasted, every cell read as text, as a
// number and as an integer, the table read as a vector; the texts written into a new table of the same shape
// read back as the same texts.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ClipBuffer.h"
#include "FuzzKit.h"
#include "Vector.h"
#include "XlClipBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  fuzzkit::RunFolder dir;
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
  if (size) std::memcpy(GlobalLock(mem), data, size);
  GlobalUnlock(mem);
  if (!OpenClipboard(nullptr)) fuzzkit::Fail("the clipboard does not open");
  EmptyClipboard();
  SetClipboardData(DClipBufferFactory::CF_XlTable, mem);
  CloseClipboard();
  std::unique_ptr<DDataObject> pasted(GetDClipBufferFactory()->Paste(nullptr, DClipBufferFactory::CF_XlTable));
  auto* table = dynamic_cast<DXlClipBuffer*>(pasted.get());
  if (!table) fuzzkit::Fail("the clipboard's table did not paste");

  const DWORD* rowField = table->XlRowCount();
  const DWORD* colField = table->XlColCount();
  const DWORD rows = rowField ? *rowField : 0, cols = colField ? *colField : 0;
  std::vector<std::string> texts;
  for (int i = 0; i < 4096; ++i) {
    std::string text;
    if (table->Get(text)) {
      texts.push_back(text);
      continue;
    }
    double x;
    int n;
    char c;
    if (!table->Get(x) && !table->Get(n) && !table->Get(c)) break;
  }
  table->Reset();
  HVector v = nullptr;
  if (table->GetVector(v)) VecDestroy(v);

  // The texts into a table of the same shape, and back.
  // A table of the shape is padded to every cell: shapes of more than 65536 cells are not written here (their
  // clip buffer grows step by step, which instrumented runs make slow, see the fuzz README).
  if (rows == 0 || cols == 0 || static_cast<uint64_t>(rows) * cols > 65536) return 0;
  if (texts.size() > static_cast<size_t>(rows) * cols) texts.resize(static_cast<size_t>(rows) * cols);
  for (std::string& t : texts) t.resize(std::strlen(t.c_str()));  // a text is put up to its first NUL
  DXlClipBuffer out(rows, cols);
  for (const std::string& t : texts)
    if (!out.Put(t.c_str())) fuzzkit::Fail("a text cell does not write");
  out.Finish();
  DXlClipBuffer back(out.DataPtr(), out.GetBytesUsed());
  for (const std::string& t : texts) {
    std::string text;
    if (!back.Get(text) || text != t) fuzzkit::Fail("a table's text reads back otherwise");
  }
  return 0;
}
