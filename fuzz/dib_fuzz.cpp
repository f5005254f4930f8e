// Device-independent bitmaps from outside input (BMP files and RT_BITMAP resources): read through TDib, and
// when they read, drawn, read back as bits and read again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "owl/dc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TDib dib(data, size);
  if (!dib.IsOK()) return 0;
  if (static_cast<int64_t>(dib.Width()) * dib.Height() > (1 << 20)) return 0;  // keep each run short
  HBITMAP bmp = dib.CreateBitmap();
  if (!bmp) return 0;
  {
    TMemoryDC mem;
    TBitmap target(64, 64, 1, 32);
    mem.SelectObject(target);
    mem.StretchDIBits(TRect(0, 0, 64, 64), TRect(0, 0, dib.Width(), dib.Height()), dib);
    mem.GetPixel(1, 1);
    mem.RestoreBitmap();
  }
  // Back out as a 24-bit DIB, which must read again.
  BITMAPINFO info{};
  info.bmiHeader = {40, dib.Width(), dib.Height(), 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  size_t stride = static_cast<size_t>(((dib.Width() * 24 + 31) / 32) * 4);
  std::vector<uint8_t> packed(40 + stride * static_cast<size_t>(dib.Height()));
  if (GetDIBits(nullptr, bmp, 0, static_cast<UINT>(dib.Height()), packed.data() + 40, &info, DIB_RGB_COLORS)) {
    const auto* h = reinterpret_cast<const uint8_t*>(&info.bmiHeader);
    std::copy(h, h + 40, packed.begin());
    if (!TDib(packed.data(), packed.size()).IsOK()) std::abort();
  }
  DeleteObject(bmp);
  return 0;
}
