// Report pictures from outside files: a bitmap block of an image container through the image cache and a
// bitmap item drawn from it, and the same bytes as a metafile file read and played by a metafile item.
#include <cstdint>
#include <cstdlib>

#include "DBitmapRect.h"
#include "DIBCache.h"
#include "FuzzKit.h"
#include "sharedcore/DataFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  fuzzkit::RunFolder run;
  CDataFileWriter writer;
  writer.AddBytes("PIC.BMP", data, size);
  if (!writer.Write(run / "images.dat")) std::abort();
  CDIBCache cache(run / "images.dat");
  CDIBCache::SetInstance(&cache);
  // One small drawing surface for the process: the screen's device context is made of a screen-sized image.
  static const HDC dc = [] {
    HDC memory = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    SelectObject(memory, CreateCompatibleBitmap(screen, 32, 32));
    ReleaseDC(nullptr, screen);
    return memory;
  }();
  SetMapMode(dc, MM_TWIPS);
  if (const BITMAPINFO* dib = cache.GetDIB("pic.bmp")) {
    // What the cache accepts lies whole inside the block.
    size_t dibSize = cache.GetDIBSize("PIC.BMP");
    if (dibSize + 14 != size || DibBitsOffset(&dib->bmiHeader) > dibSize) std::abort();
    int w = 0, h = 0;
    if (!CheckPackedDib(reinterpret_cast<const BYTE*>(dib), dibSize, &w, &h)) std::abort();
    if (static_cast<int64_t>(w) * h <= (1 << 20)) {
      DBitmapRect item(dc, 0, 0, 0, "PIC.BMP", 300, 300, 0);
      item.Draw(dc);
    }
  }
  {
    DDiskMetafileRect mf(0, 0, 480, 480, run.Write("pic.wmf", data, size).c_str());
    mf.SetBorder(1);
    mf.Draw(dc);
    DDiskMetafileRect copy(mf);
    if ((copy.GetMetaFile() != nullptr) != (mf.GetMetaFile() != nullptr)) std::abort();
  }
  CDIBCache::SetInstance(nullptr);
  return 0;
}
