// GDI over QPainter: measuring a line of text, a page-sized image filled with texts and rectangles, and a
// 20-page PDF of 60 lines a page.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "owl/win/wingdi.h"

namespace {

// Times the GDI layer through its Windows calls, each benchmark building its device context and
// font through the helper below and releasing them at its end. The platform variable is set by a
// global constructor, so it is in place before the first benchmark runs, and a value already in
// the environment is kept. The last benchmark draws nothing: it hands a hand-made bitmap in memory
// to the decoder and reports whether it was accepted.
struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

HFONT Arial(LONG height) {
  LOGFONTA lf{};
  // A negative height asks for the character height without internal leading; a positive one would
  // mean the cell height.
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  std::strcpy(lf.lfFaceName, "Arial");
  return CreateFontIndirectA(&lf);
}

void TextExtent30(benchmark::State& state) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT f = Arial(-13);
  SelectObject(dc, f);
  const char* text = "Guaranteed cash value, year 10";  // 30 characters
  SIZE s;
  for (auto _ : state) {
    GetTextExtentPoint32A(dc, text, 30, &s);
    benchmark::DoNotOptimize(s);
  }
  // The stock font goes in first because a font still selected into a device context must not be
  // deleted.
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
  DeleteDC(dc);
}
BENCHMARK(TextExtent30);

void PageImage(benchmark::State& state) {
  HDC dc = CreateCompatibleDC(nullptr);
  HDC screen = GetDC(nullptr);
  // Made from the screen's context, since a new memory context holds a one-pixel monochrome bitmap
  // and would give a monochrome page.
  HBITMAP bmp = CreateCompatibleBitmap(screen, 816, 1056);  // Letter at 96 dpi
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bmp);
  HFONT f = Arial(-11);
  SelectObject(dc, f);
  SetBkMode(dc, TRANSPARENT);
  char line[40];
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      // Ten columns by a hundred rows: i = 999 gives x = 720, y = 990, and its rectangle ends at
      // 790 by 999, inside the page.
      int x = (i % 10) * 80, y = (i / 10) * 10;
      int n = std::snprintf(line, sizeof line, "Row %d: 12,345.67", i);
      TextOutA(dc, x, y, line, n);
      Rectangle(dc, x, y, x + 70, y + 9);
    }
  }
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SelectObject(dc, old);
  DeleteObject(f);
  DeleteObject(bmp);
  DeleteDC(dc);
}
BENCHMARK(PageImage)->Unit(benchmark::kMillisecond);

void Pdf20Pages(benchmark::State& state) {
  QString path = QDir::temp().filePath(QString("bench_gdi_%1.pdf").arg(getpid()));
  std::string out = path.toStdString();
  char line[80];
  for (auto _ : state) {
    HDC pr = CreateDCA(nullptr, "Plenora PDF", nullptr, nullptr);
    DOCINFOA di{sizeof(DOCINFOA), "Bench", out.c_str(), nullptr, 0};
    StartDocA(pr, &di);
    SetMapMode(pr, MM_ANISOTROPIC);
    SetWindowExtEx(pr, 1440, 1440, nullptr);
    // With 1440 logical units to the inch, font height 200 is 10 points and the 220 line step 11
    // points. The extents take effect only because the mapping mode was set before them.
    SetViewportExtEx(pr, GetDeviceCaps(pr, LOGPIXELSX), GetDeviceCaps(pr, LOGPIXELSY), nullptr);
    HFONT f = Arial(-200);
    SelectObject(pr, f);
    for (int page = 0; page < 20; ++page) {
      StartPage(pr);
      for (int i = 0; i < 60; ++i) {
        int n = std::snprintf(line, sizeof line, "Year %2d   Premium 1,200.00   Cash value %d.00", i + 1, i * 1234);
        TextOutA(pr, 1080, 1080 + i * 220, line, n);
      }
      EndPage(pr);
    }
    EndDoc(pr);
    SelectObject(pr, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
    DeleteDC(pr);
  }
  QFile::remove(path);
}
BENCHMARK(Pdf20Pages)->Unit(benchmark::kMillisecond);

// A kilobyte of 8-bit runs declaring 3,588 by 10,500 pixels, read as a bitmap (and refused).
void RleBomb(benchmark::State& state) {
  std::vector<uint8_t> v(40 + 8, 0);
  auto put32 = [&](size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
  };
  put32(0, 40), put32(4, 3588), put32(8, 10500);
  v[12] = 1, v[14] = 8;
  put32(16, BI_RLE8), put32(20, 1024), put32(32, 2);
  // 511 runs of 255 pixels give 130,305 of the 37,674,000 declared; with the two-byte end mark
  // they fill the 1024 bytes stated in the header.
  for (int i = 0; i < 511; ++i) v.push_back(255), v.push_back(1);
  v.push_back(0), v.push_back(1);
  int decoded = 0;
  for (auto _ : state) {
    decoded = pln::gdi::DecodeDib(v.data(), v.size(), nullptr, 0, nullptr) ? 1 : 0;
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["decoded"] = decoded;
}
BENCHMARK(RleBomb)->Unit(benchmark::kMicrosecond);

}  // namespace
