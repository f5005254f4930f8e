// Binary and blob clip buffers as they are pasted from the clipboard ("DtBinary", "DtBlob"): the first byte
// picks the format and what the paste is read into (a record image, a list of records, a vector, values);
// what reads is cut to the clipboard again, pasted and read into a fresh target, which must hold the same
// image.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DRec.h"
#include "FuzzKit.h"
#include "RecordKit.h"
#include "Vector.h"
#include "win32/clipboard.h"

namespace {

// Puts the bytes on the clipboard under the format, as another program would.
void Offer(UINT format, const uint8_t* data, size_t size) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
  if (!mem) fuzzkit::Fail("no global memory");
  if (size) std::memcpy(GlobalLock(mem), data, size);
  GlobalUnlock(mem);
  if (!OpenClipboard(nullptr)) fuzzkit::Fail("the clipboard does not open");
  EmptyClipboard();
  SetClipboardData(format, mem);
  CloseClipboard();
}

std::unique_ptr<DClipboardBuffer> Paste(UINT format) {
  DDataObject* pasted = GetDClipBufferFactory()->Paste(nullptr, format);
  auto* buffer = dynamic_cast<DClipboardBuffer*>(pasted);
  if (pasted && !buffer) fuzzkit::Fail("a paste is no clip buffer");
  return std::unique_ptr<DClipboardBuffer>(buffer);
}

std::string Bytes(DClipboardBuffer& b) {
  const auto* p = reinterpret_cast<const char*>(b.DataPtr());
  return p ? std::string(p, b.GetBytesUsed()) : std::string();
}

// Reads the buffer into a target of the kind; the target's image (empty when it did not read).
std::string ReadInto(int kind, DClipboardBuffer& buffer) {
  buffer.Reset();
  switch (kind) {
    case 0: {
      DRec product(LoadSymTable("ULPROP"), nullptr, 0);
      return product.GetFromClipBuffer(buffer) ? recordkit::Image(product) : std::string();
    }
    case 1: {
      DMemRecSet list(LoadSymTable("ULLIST"), nullptr);
      if (!list.GetAllFromClipBuffer(buffer)) return std::string();
      DBinaryClipBuffer all;
      if (!list.PutAllInClipBuffer(all)) fuzzkit::Fail("a list that read has no image");
      return Bytes(all);
    }
    case 2: {
      HVector v = nullptr;
      if (!buffer.GetVector(v) || !v) return std::string();
      DBinaryClipBuffer out;
      const bool put = out.PutVector(v);
      VecDestroy(v);
      if (!put) fuzzkit::Fail("a vector that read does not write");
      return Bytes(out);
    }
    default: {
      std::string text, all;
      int n = 0;
      double x = 0;
      long l = 0;
      char c = 0;
      for (int i = 0; i < 16; ++i) {
        if (buffer.Get(n)) all += "i" + std::to_string(n);
        if (buffer.Get(x)) all += "d";
        if (buffer.Get(l)) all += "l" + std::to_string(l);
        if (buffer.Get(text)) all += "s" + text;
        if (buffer.Get(c)) all += "c";
      }
      return std::string();  // values are read only
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 20) return 0;
  recordkit::Init();
  fuzzkit::RunFolder dir;
  const UINT format = data[0] & 1 ? DClipBufferFactory::CF_DtBlob : DClipBufferFactory::CF_DtBinary;
  const int kind = (data[0] >> 1) & 3;
  Offer(format, data + 1, size - 1);
  std::unique_ptr<DClipboardBuffer> pasted = Paste(format);
  if (!pasted) fuzzkit::Fail("the clipboard's bytes did not paste");
  const std::string image = ReadInto(kind, *pasted);
  if (image.empty()) return 0;

  // What read goes to the clipboard in the target's own image, and reads back the same.
  Offer(format, reinterpret_cast<const uint8_t*>(image.data()), image.size());
  std::unique_ptr<DClipboardBuffer> again = Paste(format);
  if (!again || ReadInto(kind, *again) != image) fuzzkit::Fail("an image pasted again reads otherwise");
  return 0;
}
