// Device-independent bitmaps: headers read field by field and every size checked against the data.
#include <cstring>

#include "gdi_internal.h"
#include "wnd.h"

namespace pln::gdi {

namespace {

uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

struct Header {
  int64_t width = 0, height = 0;
  int bpp = 0;
  uint32_t compression = 0, clrUsed = 0;
  bool topDown = false;
  size_t headerSize = 0, colors = 0, tableBytes = 0;
  uint32_t masks[3] = {0, 0, 0};
};

bool ReadHeader(const uint8_t* p, size_t n, Header& h) {
  if (n < 12) return false;
  uint32_t size = U32(p);
  if (size == 12) {
    h.width = U16(p + 4);
    h.height = U16(p + 6);
    if (U16(p + 8) != 1) return false;
    h.bpp = U16(p + 10);
    h.headerSize = 12;
    if (h.bpp <= 8) h.colors = size_t{1} << h.bpp;
    h.tableBytes = h.colors * 3;
  } else {
    if (size < 40 || size > n) return false;
    h.width = static_cast<int32_t>(U32(p + 4));
    int32_t ht = static_cast<int32_t>(U32(p + 8));
    if (U16(p + 12) != 1) return false;
    h.bpp = U16(p + 14);
    h.compression = U32(p + 16);
    h.clrUsed = U32(p + 32);
    h.topDown = ht < 0;
    h.height = ht < 0 ? -static_cast<int64_t>(ht) : ht;
    h.headerSize = size;
    if (h.bpp <= 8) {
      if (h.clrUsed > (1u << h.bpp)) return false;
      h.colors = h.clrUsed ? h.clrUsed : size_t{1} << h.bpp;
    } else {
      h.colors = h.clrUsed;
      if (h.clrUsed > 256) return false;
    }
    h.tableBytes = h.colors * 4;
    if (h.compression == BI_BITFIELDS) {
      if (h.bpp != 16 && h.bpp != 32) return false;
      size_t at = size == 40 ? 40 : 40;
      if (n < at + 12) return false;
      for (int i = 0; i < 3; ++i) h.masks[i] = U32(p + at + 4 * i);
      if (size == 40) h.tableBytes += 12;
    } else if (h.compression == BI_RLE8) {
      if (h.bpp != 8 || h.topDown) return false;
    } else if (h.compression == BI_RLE4) {
      if (h.bpp != 4 || h.topDown) return false;
    } else if (h.compression != BI_RGB) {
      return false;
    }
  }
  if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 && h.bpp != 32) return false;
  if (h.width <= 0 || h.height <= 0 || h.width > 32768 || h.height > 32768 || h.width * h.height > (1 << 27))
    return false;
  if (h.compression == BI_RGB && h.bpp == 16) h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
  if (h.compression == BI_RGB && h.bpp == 32) h.masks[0] = 0xFF0000, h.masks[1] = 0xFF00, h.masks[2] = 0xFF;
  return h.headerSize + h.tableBytes <= n;
}

size_t Stride(const Header& h) { return static_cast<size_t>(((h.width * h.bpp + 31) / 32) * 4); }

int Shift(uint32_t mask) {
  int s = 0;
  while (mask && !(mask & 1)) mask >>= 1, ++s;
  return s;
}
int Scale(uint32_t v, uint32_t mask) {
  if (!mask) return 0;
  int s = Shift(mask);
  uint32_t m = mask >> s;
  return static_cast<int>(((v & mask) >> s) * 255 / m);
}

// Decodes run-length bits into an 8-bit index buffer (bottom-up rows); false on any overrun.
bool Unrle(const Header& h, const uint8_t* p, size_t n, std::vector<uint8_t>& out) {
  size_t w = static_cast<size_t>(h.width), ht = static_cast<size_t>(h.height);
  out.assign(w * ht, 0);
  size_t x = 0, y = 0, i = 0;
  bool four = h.compression == BI_RLE4;
  auto put = [&](uint8_t v) {
    if (x < w && y < ht) out[y * w + x] = v;
    ++x;
  };
  while (i + 1 < n) {
    uint8_t a = p[i], b = p[i + 1];
    i += 2;
    if (a) {
      for (int k = 0; k < a; ++k) put(four ? ((k % 2) ? (b & 15) : (b >> 4)) : b);
    } else if (b == 0) {
      x = 0, ++y;
    } else if (b == 1) {
      return true;
    } else if (b == 2) {
      if (i + 1 >= n) return false;
      x += p[i], y += p[i + 1];
      i += 2;
    } else {
      size_t bytes = four ? (b + 1) / 2 : b;
      if (i + bytes > n) return false;
      for (int k = 0; k < b; ++k) put(four ? ((k % 2) ? (p[i + k / 2] & 15) : (p[i + k / 2] >> 4)) : p[i + k]);
      i += (bytes + 1) & ~size_t{1};
    }
    if (y > ht) return false;
  }
  return true;
}

}  // namespace

size_t DibPackedSize(const uint8_t* p) {
  if (!p) return 0;
  uint32_t size = U32(p);
  if (size != 12 && (size < 40 || size > 1024)) return 0;
  size_t known = size == 12 ? 12 : size + (U32(p + 16) == BI_BITFIELDS ? 12 : 0);
  Header h;
  if (!ReadHeader(p, known, h)) return 0;
  bool rle = h.compression == BI_RLE4 || h.compression == BI_RLE8;
  size_t bits = rle ? U32(p + 20) : Stride(h) * static_cast<size_t>(h.height);
  return h.headerSize + h.tableBytes + bits;
}

QImage DibImage(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize, int* bppOut) {
  Header h;
  if (!info || !ReadHeader(info, infoSize, h)) return QImage();
  const uint8_t* table = info + h.headerSize + (h.compression == BI_BITFIELDS && h.headerSize == 40 ? 12 : 0);
  size_t entry = h.headerSize == 12 ? 3 : 4;
  if (!bits) {
    size_t at = h.headerSize + h.tableBytes;
    bits = info + at;
    bitsSize = infoSize - at;
  }
  // A size out of proportion to the bits (a few run-length bytes declaring millions of pixels) or beyond any
  // page or screen is refused before anything is allocated for it.
  const bool runLength = h.compression == BI_RLE4 || h.compression == BI_RLE8;
  if (!DibInProportion(h.width, h.height, bitsSize, runLength)) return QImage();
  std::vector<QRgb> palette(h.bpp <= 8 ? size_t{1} << h.bpp : 0, qRgb(0, 0, 0));
  for (size_t i = 0; i < h.colors && i < palette.size(); ++i)
    palette[i] = qRgb(table[i * entry + 2], table[i * entry + 1], table[i * entry]);
  int w = static_cast<int>(h.width), ht = static_cast<int>(h.height);
  QImage img(w, ht, QImage::Format_RGB32);
  if (img.isNull()) return QImage();
  if (h.compression == BI_RLE4 || h.compression == BI_RLE8) {
    std::vector<uint8_t> idx;
    if (!Unrle(h, bits, bitsSize, idx)) return QImage();
    for (int y = 0; y < ht; ++y) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(ht - 1 - y));
      for (int x = 0; x < w; ++x) line[x] = palette[idx[static_cast<size_t>(y) * w + x] & (palette.size() - 1)];
    }
  } else {
    size_t stride = Stride(h);
    if (stride * static_cast<size_t>(ht) > bitsSize) return QImage();
    for (int y = 0; y < ht; ++y) {
      const uint8_t* row = bits + stride * static_cast<size_t>(h.topDown ? y : ht - 1 - y);
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < w; ++x) {
        switch (h.bpp) {
          case 1: line[x] = palette[(row[x / 8] >> (7 - x % 8)) & 1]; break;
          case 4: line[x] = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 15]; break;
          case 8: line[x] = palette[row[x]]; break;
          case 16: {
            uint32_t v = U16(row + 2 * x);
            line[x] = qRgb(Scale(v, h.masks[0]), Scale(v, h.masks[1]), Scale(v, h.masks[2]));
            break;
          }
          case 24: line[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
          default: {
            uint32_t v = U32(row + 4 * x);
            line[x] = qRgb(Scale(v, h.masks[0]), Scale(v, h.masks[1]), Scale(v, h.masks[2]));
          }
        }
      }
    }
  }
  if (bppOut) *bppOut = h.bpp == 1 && palette.size() == 2 && palette[0] == qRgb(0, 0, 0) &&
                                palette[1] == qRgb(255, 255, 255)
                            ? 1
                            : 32;
  return img;
}

bool EncodeDib(const QImage& image, const uint8_t* info, size_t infoSize, uint8_t* bits, size_t bitsSize) {
  Header h;
  if (!ReadHeader(info, infoSize, h) || h.compression != BI_RGB || h.width != image.width() ||
      h.height != image.height())
    return false;
  size_t stride = Stride(h);
  int w = image.width(), ht = image.height();
  if (stride * static_cast<size_t>(ht) > bitsSize) return false;
  const uint8_t* table = info + h.headerSize;
  size_t entry = h.headerSize == 12 ? 3 : 4;
  auto nearest = [&](QRgb c) {
    int best = 0, bestD = 1 << 30;
    for (size_t i = 0; i < h.colors; ++i) {
      int dr = qRed(c) - table[i * entry + 2], dg = qGreen(c) - table[i * entry + 1], db = qBlue(c) - table[i * entry];
      int dd = dr * dr + dg * dg + db * db;
      if (dd < bestD) bestD = dd, best = static_cast<int>(i);
    }
    return best;
  };
  for (int y = 0; y < ht; ++y) {
    uint8_t* row = bits + stride * static_cast<size_t>(h.topDown ? y : ht - 1 - y);
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    if (h.bpp <= 8) std::memset(row, 0, stride);
    for (int x = 0; x < w; ++x) {
      QRgb c = line[x];
      switch (h.bpp) {
        case 1: row[x / 8] |= static_cast<uint8_t>(nearest(c) << (7 - x % 8)); break;
        case 4: row[x / 2] |= static_cast<uint8_t>(nearest(c) << (x % 2 ? 0 : 4)); break;
        case 8: row[x] = static_cast<uint8_t>(nearest(c)); break;
        case 16: {
          uint16_t v = static_cast<uint16_t>((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3));
          row[2 * x] = static_cast<uint8_t>(v), row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
          break;
        }
        case 24: row[3 * x] = qBlue(c), row[3 * x + 1] = qGreen(c), row[3 * x + 2] = qRed(c); break;
        default: row[4 * x] = qBlue(c), row[4 * x + 1] = qGreen(c), row[4 * x + 2] = qRed(c), row[4 * x + 3] = 0;
      }
    }
  }
  return true;
}

void SyncFromDib(Bitmap* b) {
  if (!b || !b->dibBits) return;
  QImage img = DibImage(b->dibInfo.data(), b->dibInfo.size(), b->dibBits, b->dibBitsSize, nullptr);
  if (!img.isNull()) b->image = img;
}

void SyncToDib(Bitmap* b) {
  if (!b || !b->dibBits) return;
  EncodeDib(b->image, b->dibInfo.data(), b->dibInfo.size(), b->dibBits, b->dibBitsSize);
}

bool DecodeDib(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize, void* image) {
  QImage img = DibImage(info, infoSize, bits, bitsSize, nullptr);
  if (img.isNull()) return false;
  if (image) *static_cast<QImage*>(image) = img;
  return true;
}

namespace {

// The header and colour table's size as the caller laid them out (the in-memory forms carry no total size).
size_t InfoSize(const BITMAPINFO* info) {
  const auto* p = reinterpret_cast<const uint8_t*>(info);
  uint32_t size = U32(p);
  if (size == 12) {
    int bpp = U16(p + 10);
    return 12 + (bpp <= 8 ? (size_t{3} << bpp) : 0);
  }
  if (size < 40 || size > 4096) return 0;
  int bpp = U16(p + 14);
  uint32_t used = U32(p + 32), comp = U32(p + 16);
  if (used > 256) used = 256;
  size_t colors = bpp <= 8 ? (used ? used : (1u << std::min(bpp, 8))) : used;
  return size + colors * 4 + (comp == BI_BITFIELDS && size == 40 ? 12 : 0);
}

size_t BitsSize(const BITMAPINFO* info) {
  Header h;
  const auto* p = reinterpret_cast<const uint8_t*>(info);
  if (!ReadHeader(p, InfoSize(info), h)) return 0;
  if (h.compression == BI_RLE4 || h.compression == BI_RLE8)
    return U32(p + 20) ? U32(p + 20) : 0;  // biSizeImage gives the run-length data's size
  return Stride(h) * static_cast<size_t>(h.height);
}

QImage FromInfo(const BITMAPINFO* info, const void* bits, int* bpp) {
  if (!info || !bits) return QImage();
  size_t n = InfoSize(info);
  if (!n) return QImage();
  return DibImage(reinterpret_cast<const uint8_t*>(info), n, static_cast<const uint8_t*>(bits), BitsSize(info), bpp);
}

Bitmap* BitmapOf(HBITMAP h) {
  if (GetObjectType(h) != OBJ_BITMAP) return nullptr;
  return reinterpret_cast<Bitmap*>(h);
}

}  // namespace

}  // namespace pln::gdi

using namespace pln::gdi;

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
  if (bits) *bits = nullptr;
  if (!info) return nullptr;
  size_t n = InfoSize(info);
  Header h;
  if (!n || !ReadHeader(reinterpret_cast<const uint8_t*>(info), n, h) || h.compression != BI_RGB) return nullptr;
  HBITMAP hb = CreateBitmap(static_cast<int>(h.width), static_cast<int>(h.height), 1, 32, nullptr);
  Bitmap* b = BitmapOf(hb);
  if (!b) return nullptr;
  b->dibInfo.assign(reinterpret_cast<const uint8_t*>(info), reinterpret_cast<const uint8_t*>(info) + n);
  b->dibBitsSize = Stride(h) * static_cast<size_t>(h.height);
  b->dibBits = static_cast<uint8_t*>(std::calloc(b->dibBitsSize, 1));
  SyncFromDib(b);
  if (bits) *bits = b->dibBits;
  return hb;
}

HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT) {
  if (!header) return nullptr;
  int w = header->biWidth, ht = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  if (header->biSize == 12) {
    const auto* core = reinterpret_cast<const BITMAPCOREHEADER*>(header);
    w = core->bcWidth, ht = core->bcHeight;
  }
  if (!(init & CBM_INIT)) return CreateBitmap(w, ht, 1, 32, nullptr);
  int bpp = 32;
  QImage img = FromInfo(info, bits, &bpp);
  if (img.isNull()) return nullptr;
  HBITMAP hb = CreateBitmap(img.width(), img.height(), 1, 32, nullptr);
  if (Bitmap* b = BitmapOf(hb)) b->image = img;
  return hb;
}

int GetDIBits(HDC, HBITMAP hb, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT) {
  Bitmap* b = BitmapOf(hb);
  if (!b || !info) return 0;
  SyncToDib(b);
  auto& bi = info->bmiHeader;
  if (bi.biSize < 40) return 0;
  int w = b->image.width(), ht = b->image.height();
  if (bi.biBitCount == 0 || !bits) {
    // Fill in the header only.
    bi.biWidth = w;
    bi.biHeight = ht;
    bi.biPlanes = 1;
    if (bi.biBitCount == 0) bi.biBitCount = static_cast<WORD>(b->bpp == 1 ? 1 : 32);
    bi.biCompression = BI_RGB;
    bi.biSizeImage = static_cast<DWORD>(((w * bi.biBitCount + 31) / 32) * 4 * ht);
    return ht;
  }
  if (bi.biWidth != w || std::abs(bi.biHeight) != ht || bi.biCompression != BI_RGB) return 0;
  if (bi.biBitCount != 24 && bi.biBitCount != 32 && bi.biBitCount != 16 && bi.biBitCount != 8 &&
      bi.biBitCount != 4 && bi.biBitCount != 1)
    return 0;
  if (bi.biBitCount <= 8) {
    // A grey ramp (or black and white) as the colour table.
    int colors = 1 << bi.biBitCount;
    bi.biClrUsed = 0;
    for (int i = 0; i < colors; ++i) {
      BYTE v = static_cast<BYTE>(i * 255 / (colors - 1));
      info->bmiColors[i] = {v, v, v, 0};
    }
  }
  if (start >= static_cast<UINT>(ht)) return 0;
  lines = std::min(lines, static_cast<UINT>(ht) - start);
  size_t n = InfoSize(info);
  size_t stride = static_cast<size_t>(((w * bi.biBitCount + 31) / 32) * 4);
  std::vector<uint8_t> all(stride * static_cast<size_t>(ht));
  if (!EncodeDib(b->image, reinterpret_cast<const uint8_t*>(info), n, all.data(), all.size())) return 0;
  // Lines are counted from the bottom in a bottom-up DIB and from the top in a top-down one.
  std::memcpy(bits, all.data() + stride * start, stride * lines);
  return static_cast<int>(lines);
}

int SetDIBits(HDC, HBITMAP hb, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT) {
  Bitmap* b = BitmapOf(hb);
  if (!b) return 0;
  QImage img = FromInfo(info, bits, nullptr);
  if (img.isNull() || img.width() != b->image.width()) return 0;
  if (start != 0 || lines < static_cast<UINT>(img.height())) return 0;
  int ht = std::min(img.height(), b->image.height());
  for (int y = 0; y < ht; ++y)
    std::memcpy(b->image.scanLine(b->image.height() - ht + y), img.constScanLine(y), static_cast<size_t>(img.width()) * 4);
  SyncToDib(b);
  return ht;
}

int StretchDIBits(HDC h, int x, int y, int w, int ht, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, UINT, DWORD rop) {
  DC* d = ToDC(h);
  if (!d) return 0;
  QImage img = FromInfo(info, bits, nullptr);
  if (img.isNull()) return 0;
  // Source y counts from the bottom of a bottom-up DIB.
  bool topDown = info->bmiHeader.biSize >= 40 && info->bmiHeader.biHeight < 0;
  int srcTop = topDown ? sy : img.height() - sy - sh;
  HDC mem = CreateCompatibleDC(h);
  HBITMAP hb = CreateBitmap(img.width(), img.height(), 1, 32, nullptr);
  BitmapOf(hb)->image = img;
  HGDIOBJ old = SelectObject(mem, hb);
  BOOL ok = StretchBlt(h, x, y, w, ht, mem, sx, srcTop, sw, sh, rop);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(hb);
  return ok ? sh : 0;
}

int SetDIBitsToDevice(HDC h, int x, int y, DWORD w, DWORD ht, int sx, int sy, UINT, UINT lines, const void* bits,
                      const BITMAPINFO* info, UINT usage) {
  if (w > 32768 || ht > 32768) return 0;
  int r = StretchDIBits(h, x, y, static_cast<int>(w), static_cast<int>(ht), sx, sy, static_cast<int>(w),
                        static_cast<int>(ht), bits, info, usage, SRCCOPY);
  return r ? static_cast<int>(lines) : 0;
}

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (!instance) {
    // The system's arrow bitmaps, drawn here.
    auto id = reinterpret_cast<uintptr_t>(name);
    if (id < 32735 || id > 32767) return nullptr;
    HBITMAP hb = CreateBitmap(16, 16, 1, 32, nullptr);
    Bitmap* b = BitmapOf(hb);
    DWORD face = GetSysColor(COLOR_BTNFACE);
    b->image.fill(qRgb(GetRValue(face), GetGValue(face), GetBValue(face)));
    QPainter p(&b->image);
    bool grey = id == 32751 || id == 32750;  // OBM_LFARROWI, OBM_RGARROWI
    p.setPen(Qt::NoPen);
    p.setBrush(grey ? QColor(128, 128, 128) : QColor(0, 0, 0));
    QPolygon tri;
    if (id == 32755 || id == 32751) tri << QPoint(5, 8) << QPoint(9, 4) << QPoint(9, 12);       // left
    else if (id == 32754 || id == 32750) tri << QPoint(10, 8) << QPoint(6, 4) << QPoint(6, 12);  // right
    else tri << QPoint(4, 6) << QPoint(12, 6) << QPoint(8, 10);                                  // combo
    p.drawPolygon(tri);
    return hb;
  }
  if (!pln::win::ResourceBytes(instance, name, reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(2)), data, size))
    return nullptr;
  int bpp = 32;
  QImage img = DibImage(data, size, nullptr, 0, &bpp);
  if (img.isNull()) return nullptr;
  HBITMAP hb = CreateBitmap(img.width(), img.height(), 1, 32, nullptr);
  Bitmap* b = BitmapOf(hb);
  b->image = img;
  b->bpp = bpp;
  return hb;
}
