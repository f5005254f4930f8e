// Report-item fixtures: a memory DC over a white image in twips (y upwards, 15 twips a pixel), bitmap files
// made in memory, and an image container in a temporary folder installed as the image cache.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "DIBCache.h"
#include "owl/win/wingdi.h"
#include "sharedcore/DataFileReader.h"
#include "TempFolders.h"

// A page-sized piece of paper: width x height pixels, the origin at the top-left, MM_TWIPS.
class TwipsDC {
 public:
  explicit TwipsDC(int width = 800, int height = 600) {
    dc = CreateCompatibleDC(nullptr);
    // A colour bitmap: one compatible with the screen (a fresh memory DC holds a monochrome one).
    HDC screen = GetDC(nullptr);
    bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetMapMode(dc, MM_TWIPS);
  }
  ~TwipsDC() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  TwipsDC(const TwipsDC&) = delete;
  TwipsDC& operator=(const TwipsDC&) = delete;
  operator HDC() const { return dc; }
  // The colour at a logical point.
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
  // Pixels that are not white inside a logical rectangle (left, top, right, bottom; y upwards).
  int Ink(int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y > bottom; y -= 15)
      for (int x = left; x < right; x += 15)
        if (GetPixel(dc, x, y) != RGB(255, 255, 255)) ++n;
    return n;
  }
  int Ink(const RECT& r) const { return Ink(r.left, r.top, r.right, r.bottom); }

  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

// A bitmap file (file header, 40-byte header, bits) of one colour, 24 bits a pixel.
inline std::string BitmapFile(int width, int height, COLORREF colour = RGB(255, 0, 0), int bitCount = 24,
                              unsigned clrUsed = 0) {
  auto put16 = [](std::string& s, unsigned v) { s += char(v & 255), s += char((v >> 8) & 255); };
  auto put32 = [&](std::string& s, unsigned v) { put16(s, v & 0xFFFF), put16(s, v >> 16); };
  unsigned colours = bitCount <= 8 ? (clrUsed ? clrUsed : 1u << bitCount) : clrUsed;
  unsigned stride = ((width * bitCount + 31) / 32) * 4;
  std::string dib;
  put32(dib, 40);
  put32(dib, static_cast<unsigned>(width));
  put32(dib, static_cast<unsigned>(height));
  put16(dib, 1);
  put16(dib, static_cast<unsigned>(bitCount));
  put32(dib, 0);
  put32(dib, stride * height);
  put32(dib, 2835), put32(dib, 2835);
  put32(dib, clrUsed), put32(dib, 0);
  for (unsigned i = 0; i < colours; ++i) {
    dib += char(GetBValue(colour)), dib += char(GetGValue(colour)), dib += char(GetRValue(colour)), dib += char(0);
  }
  for (int y = 0; y < height; ++y)
    for (unsigned x = 0; x < stride; ++x) {
      if (bitCount == 24 && x < unsigned(width) * 3)
        dib += char(x % 3 == 0 ? GetBValue(colour) : x % 3 == 1 ? GetGValue(colour) : GetRValue(colour));
      else
        dib += char(0);
    }
  std::string file = "BM";
  put32(file, static_cast<unsigned>(14 + dib.size()));
  put32(file, 0);
  put32(file, 14 + 40 + colours * 4);
  return file + dib;
}

// images.dat in a temporary folder with the given blocks, installed as the image cache for the test's life.
class ImageContainer {
 public:
  explicit ImageContainer(const std::vector<std::pair<std::string, std::string>>& blocks) {
    folder = temp.path();
    CDataFileWriter writer;
    for (const auto& [name, bytes] : blocks) EXPECT_TRUE(writer.AddBytes(name, bytes.data(), bytes.size()));
    EXPECT_TRUE(writer.Write(folder + "/images.dat"));
    previous = CDIBCache::GetInstance();
    cache = new CDIBCache(folder + "/images.dat");
    CDIBCache::SetInstance(cache);
  }
  ~ImageContainer() {
    delete cache;
    CDIBCache::SetInstance(previous);
  }
  ImageContainer(const ImageContainer&) = delete;
  ImageContainer& operator=(const ImageContainer&) = delete;

  pln::test::TempFolder temp{"plnimg"};
  std::string folder;
  CDIBCache* cache;
  CDIBCache* previous;
};
