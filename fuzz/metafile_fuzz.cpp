// Placeable metafiles from outside input (report pictures): read, played onto an image, written back and read
// again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "owl/win/wingdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  RECT frame{};
  int inch = 0;
  HMETAFILE mf = pln::gdi::ReadPlaceableMetafile(data, size, &frame, &inch);
  if (!mf) mf = SetMetaFileBitsEx(static_cast<UINT>(size), data);
  if (!mf) return 0;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateBitmap(64, 48, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  RECT target{0, 0, 64, 48};
  if (frame.right > frame.left)
    pln::gdi::PlayMetafileInRect(dc, mf, frame, target);
  else
    PlayMetaFile(dc, mf);
  UINT n = GetMetaFileBitsEx(mf, 0, nullptr);
  std::vector<uint8_t> copy(n);
  GetMetaFileBitsEx(mf, n, copy.data());
  HMETAFILE again = SetMetaFileBitsEx(n, copy.data());
  if (!again) std::abort();  // what was read must read again
  DeleteMetaFile(again);
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  DeleteMetaFile(mf);
  return 0;
}
