// Report pages from clip buffers (the clipboard and saved annotations carry them): read, walked by the hit
// tests, copied, written back and read again; the second writing must give the same bytes as the first.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ClipBuffer.h"
#include "DRectArray.h"

namespace {
std::vector<uint8_t> Write(DRect& page) {
  DBinaryClipBuffer out;
  if (!page.PutInClipBuffer(out)) std::abort();
  return std::vector<uint8_t>(out.GetHead(), out.GetHead() + out.GetBytesUsed());
}

void Walk(DRect& r, int depth) {
  r.FindHit(r.GetLeft(), r.GetTop());
  r.HitOnLine(r.GetRight(), r.GetBottom());
  r.FindHit(r.GetId());
  r.GetDecimalPoint(nullptr);
  if (depth < 8)
    for (int i = 0; i < r.NumRects(); ++i) Walk(*r.At(i), depth + 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::vector<uint8_t> bytes(data, data + size);
  DBinaryClipBuffer in(bytes.data(), static_cast<unsigned>(bytes.size()));
  DPageRect page(in);
  Walk(page, 0);
  DPageRect copy(page);
  Walk(copy, 0);
  std::vector<uint8_t> first = Write(copy);
  DBinaryClipBuffer again(first.data(), static_cast<unsigned>(first.size()));
  DPageRect back(again);
  if (back.NumRects() != copy.NumRects()) std::abort();
  if (Write(back) != first) std::abort();
  return 0;
}
