// Windows metafiles: a placeable metafile read and played, corrupt ones refused, records enumerated.
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "owl/win/wingdi.h"

namespace {

struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

// Writes metafile records word by word.
struct Wmf {
  std::vector<uint16_t> w;
  void Record(uint16_t fn, std::vector<uint16_t> params) {
    uint32_t size = static_cast<uint32_t>(3 + params.size());
    w.push_back(static_cast<uint16_t>(size));
    w.push_back(static_cast<uint16_t>(size >> 16));
    w.push_back(fn);
    w.insert(w.end(), params.begin(), params.end());
  }
  std::vector<uint8_t> Bytes(int objects, bool placeable, int16_t right = 1000, int16_t bottom = 500) {
    std::vector<uint16_t> all;
    if (placeable) {
      std::vector<uint16_t> h = {0xCDD7, 0x9AC6, 0, 0, 0, static_cast<uint16_t>(right), static_cast<uint16_t>(bottom),
                                 1440, 0, 0};
      uint16_t sum = 0;
      for (uint16_t v : h) sum ^= v;
      h.push_back(sum);
      all = h;
    }
    uint32_t total = static_cast<uint32_t>(9 + w.size());
    std::vector<uint16_t> head = {1, 9, 0x0300, static_cast<uint16_t>(total), static_cast<uint16_t>(total >> 16),
                                  static_cast<uint16_t>(objects), 0, 0, 0};
    all.insert(all.end(), head.begin(), head.end());
    all.insert(all.end(), w.begin(), w.end());
    std::vector<uint8_t> out;
    for (uint16_t v : all) out.push_back(static_cast<uint8_t>(v)), out.push_back(static_cast<uint8_t>(v >> 8));
    return out;
  }
};

Wmf Sample() {
  Wmf m;
  m.Record(0x0103, {MM_ANISOTROPIC});
  m.Record(0x020B, {0, 0});        // window origin (y, x)
  m.Record(0x020C, {500, 1000});   // window extent (y, x)
  m.Record(0x02FC, {BS_SOLID, 0x0000, 0x00FF, 0});  // brush: blue (COLORREF 0x00FF0000 as two words)
  m.Record(0x012D, {0});
  m.Record(0x02FA, {PS_NULL, 0, 0, 0, 0});
  m.Record(0x012D, {1});
  m.Record(0x041B, {250, 500, 0, 0});  // rectangle (bottom, right, top, left)
  m.Record(0x7777, {1, 2, 3});          // unknown: skipped
  m.Record(0x01F0, {0});
  m.Record(0x0000, {});
  return m;
}

TEST(Metafile, PlaceableMetafileIsReadAndPlayedIntoARectangle) {
  auto bytes = Sample().Bytes(2, true);
  RECT frame;
  int inch = 0;
  HMETAFILE mf = pln::gdi::ReadPlaceableMetafile(bytes.data(), bytes.size(), &frame, &inch);
  ASSERT_TRUE(mf);
  EXPECT_EQ(inch, 1440);
  EXPECT_EQ(frame.right, 1000);
  EXPECT_EQ(frame.bottom, 500);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateBitmap(200, 100, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  PatBlt(dc, 0, 0, 200, 100, WHITENESS);
  RECT target{0, 0, 200, 100};
  ASSERT_TRUE(pln::gdi::PlayMetafileInRect(dc, mf, frame, target));
  // The metafile's left half, top half is blue: (0..99, 0..49) on the 200x100 image.
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 97, 47), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 120, 10), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 10, 60), RGB(255, 255, 255));
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);  // the DC's state comes back
  // Enumerated record by record, in order, the end record last.
  std::vector<WORD> seen;
  EnumMetaFile(dc, mf, [](HDC h, HANDLETABLE* t, METARECORD* r, int n, LPARAM p) -> int {
    reinterpret_cast<std::vector<WORD>*>(p)->push_back(r->rdFunction);
    return PlayMetaFileRecord(h, t, r, static_cast<UINT>(n));
  }, reinterpret_cast<LPARAM>(&seen));
  ASSERT_EQ(seen.size(), 11u);
  EXPECT_EQ(seen.front(), 0x0103);
  EXPECT_EQ(seen.back(), 0x0000);
  UINT size = GetMetaFileBitsEx(mf, 0, nullptr);
  EXPECT_EQ(size, bytes.size() - 22);
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  EXPECT_TRUE(DeleteMetaFile(mf));
  EXPECT_FALSE(DeleteMetaFile(mf));
}

TEST(Metafile, CorruptMetafilesAreRefused) {
  auto good = Sample().Bytes(2, true);
  HMETAFILE ok = pln::gdi::ReadPlaceableMetafile(good.data(), good.size(), nullptr, nullptr);
  ASSERT_TRUE(ok);
  DeleteMetaFile(ok);
  struct Case { const char* what; std::vector<uint8_t> bytes; } cases[] = {
      {"cut before its end record", std::vector<uint8_t>(good.begin(), good.end() - 6)},
      {"cut in a header", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
      {"bad checksum", good},
      {"record larger than the data", good},
      {"record smaller than its header", good},
  };
  cases[2].bytes[20] ^= 1;
  // The first record's size (after 22 + 18 bytes) forged.
  cases[3].bytes[40] = 0xFF, cases[3].bytes[41] = 0xFF, cases[3].bytes[42] = 0x0F;
  cases[4].bytes[40] = 1, cases[4].bytes[41] = 0;
  for (auto& c : cases) EXPECT_EQ(pln::gdi::ReadPlaceableMetafile(c.bytes.data(), c.bytes.size(), nullptr, nullptr), nullptr) << c.what;
  auto plain = Sample().Bytes(2, false);
  HMETAFILE mf = SetMetaFileBitsEx(static_cast<UINT>(plain.size()), plain.data());
  EXPECT_TRUE(mf);
  DeleteMetaFile(mf);
  EXPECT_EQ(SetMetaFileBitsEx(10, plain.data()), nullptr);
  // A text record whose count runs past its record draws nothing and reads nothing beyond it.
  Wmf t;
  t.Record(0x0521, {500, 'A' | 'B' << 8});
  t.Record(0x0000, {});
  auto tb = t.Bytes(0, false);
  mf = SetMetaFileBitsEx(static_cast<UINT>(tb.size()), tb.data());
  ASSERT_TRUE(mf);
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_TRUE(PlayMetaFile(dc, mf));
  DeleteDC(dc);
  DeleteMetaFile(mf);
}

// Plays a metafile selecting brush 0 made by the record and filling a 16x16 rectangle with it.
QImage PlayPatternRecord(uint16_t fn, const std::vector<uint16_t>& params, COLORREF text, COLORREF bk) {
  Wmf m;
  m.Record(fn, params);
  m.Record(0x012D, {0});
  m.Record(0x02FA, {PS_NULL, 0, 0, 0, 0});
  m.Record(0x012D, {1});
  m.Record(0x041B, {16, 16, 0, 0});
  m.Record(0x0000, {});
  auto bytes = m.Bytes(2, false);
  HMETAFILE mf = SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data());
  EXPECT_TRUE(mf);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateBitmap(16, 16, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  PatBlt(dc, 0, 0, 16, 16, WHITENESS);
  SetTextColor(dc, text);
  SetBkColor(dc, bk);
  PlayMetaFile(dc, mf);
  QImage out(16, 16, QImage::Format_RGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) out.setPixel(x, y, 0xFF000000u | (GetPixel(dc, x, y) & 0xFFFFFF));
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  DeleteMetaFile(mf);
  return out;  // pixels as COLORREF (0x00BBGGRR)
}

TEST(Metafile, PatternBrushesComeFromTheirRecords) {
  // A DIB pattern: 2x2, 24 bits, bottom-up rows: bottom red, red; top blue, green (in its own colours).
  std::vector<uint16_t> dib = {40, 0, 2, 0, 2, 0, 1, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::vector<uint8_t> rows = {0, 0, 255, 0, 0, 255, 0, 0,    // bottom row: red, red (BGR), padded to 8
                               255, 0, 0, 0, 255, 0, 0, 0};   // top row: blue, green
  std::vector<uint16_t> params = {BS_DIBPATTERNPT, DIB_RGB_COLORS};
  params.insert(params.end(), dib.begin(), dib.end());
  for (size_t i = 0; i < rows.size(); i += 2) params.push_back(static_cast<uint16_t>(rows[i] | rows[i + 1] << 8));
  QImage img = PlayPatternRecord(0x0142, params, RGB(0, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, RGB(0, 0, 255));    // blue
  EXPECT_EQ(img.pixel(1, 0) & 0xFFFFFF, RGB(0, 255, 0));    // green
  EXPECT_EQ(img.pixel(0, 1) & 0xFFFFFF, RGB(255, 0, 0));    // red
  EXPECT_EQ(img.pixel(2, 2) & 0xFFFFFF, RGB(0, 0, 255));    // the pattern repeats
  EXPECT_EQ(img.pixel(13, 13) & 0xFFFFFF, RGB(255, 0, 0));
  EXPECT_EQ(img.pixel(15, 15) & 0xFFFFFF, RGB(255, 255, 255));  // a null pen leaves the last row and column
  // The same DIB through the call: its header tells how far the block goes.
  std::vector<uint8_t> packed;
  for (size_t i = 2; i < params.size(); ++i) packed.push_back(static_cast<uint8_t>(params[i])), packed.push_back(params[i] >> 8);
  HBRUSH direct = CreateDIBPatternBrushPt(packed.data(), DIB_RGB_COLORS);
  ASSERT_TRUE(direct);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateBitmap(4, 4, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  RECT all{0, 0, 4, 4};
  FillRect(dc, &all, direct);
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(255, 0, 0));
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteObject(direct);
  DeleteDC(dc);
  packed[0] = 20;  // no header is that size
  EXPECT_EQ(CreateDIBPatternBrushPt(packed.data(), DIB_RGB_COLORS), nullptr);
  // A monochrome device-bitmap pattern: 8x8 checks of 0 and 1 bits in the text and background colours.
  std::vector<uint16_t> bm = {0, 8, 8, 2, 1 | 1 << 8, 0, 0};
  bm.insert(bm.end(), 9, 0);
  for (int y = 0; y < 8; ++y) bm.push_back(y % 2 ? 0xAA : 0x55);
  img = PlayPatternRecord(0x01F9, bm, RGB(200, 0, 0), RGB(0, 0, 200));
  EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, RGB(200, 0, 0));   // bit 0: text colour
  EXPECT_EQ(img.pixel(1, 0) & 0xFFFFFF, RGB(0, 0, 200));   // bit 1: background colour
  EXPECT_EQ(img.pixel(0, 1) & 0xFFFFFF, RGB(0, 0, 200));
  EXPECT_EQ(img.pixel(9, 1) & 0xFFFFFF, RGB(200, 0, 0));
  // Cut patterns keep their slot with a plain brush: the rectangle is still drawn, in black.
  std::vector<uint16_t> cut(params.begin(), params.begin() + 12);
  img = PlayPatternRecord(0x0142, cut, RGB(0, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(img.pixel(5, 5) & 0xFFFFFF, 0u);
  std::vector<uint16_t> shortRows(bm.begin(), bm.begin() + 18);
  img = PlayPatternRecord(0x01F9, shortRows, RGB(0, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(img.pixel(5, 5) & 0xFFFFFF, 0u);
}

}  // namespace
