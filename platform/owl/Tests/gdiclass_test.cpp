// The class library's GDI classes: the TDC family, objects put back at the end, TDib, and TWindow::Paint.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "owl/dc.h"
#include "owl/framewin.h"
#include "owl/window.h"
#include "owl/win/faces.h"

namespace {

// Exercises the GDI wrappers on Qt's offscreen platform, checking results through pixels read
// back, handle comparisons and grabbed window images. The static object here sets the platform
// variable during static initialisation, before a test can start Qt, and leaves a value that is
// already set alone. The first tests draw into memory DCs; the DIB test feeds a BMP built in
// memory through a file and through a pointer; the last one shows a scrolling window and compares
// its picture before and after a scroll.
struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

TEST(GdiClasses, MemoryDCDrawsWithPensBrushesAndFontsAndPutsThemBack) {
  TScreenDC screen;
  TMemoryDC mem(screen);
  TBitmap bmp(screen, 60, 30);
  EXPECT_EQ(bmp.Width(), 60);
  EXPECT_EQ(bmp.Height(), 30);
  HGDIOBJ defaultPen = mem.GetCurrentObject(OBJ_PEN);
  HGDIOBJ defaultBitmap = mem.GetCurrentObject(OBJ_BITMAP);
  {
    TPen red(TColor(255, 0, 0));
    TBrush white(TColor::White);
    mem.SelectObject(bmp);
    mem.FillRect(TRect(0, 0, 60, 30), white);
    mem.SelectObject(red);
    mem.SelectStockObject(NULL_BRUSH);
    mem.Rectangle(TRect(2, 2, 20, 12));
    EXPECT_EQ(mem.GetPixel(2, 2), TColor(255, 0, 0));
    // The right edge is exclusive: the outline covers x 2 to 19, so x 20 keeps the white fill.
    EXPECT_EQ(mem.GetPixel(20, 2), TColor::White);
    TFont font("Arial", -14);
    mem.SelectObject(font);
    EXPECT_EQ(mem.GetTextFace(), "Arial");
    TSize ext = mem.GetTextExtent("Total");
    EXPECT_GT(ext.cx, 20);
    EXPECT_EQ(font.GetHeight(), -14);
    // Pen, brush and font die at the end of this block while the DC lives on, so they must be
    // deselected first. The bitmap was declared outside and can stay selected until later.
    mem.RestorePen();
    mem.RestoreFont();
    mem.RestoreBrush();
  }
  EXPECT_EQ(mem.GetCurrentObject(OBJ_PEN), defaultPen);
  mem.RestoreBitmap();
  EXPECT_EQ(mem.GetCurrentObject(OBJ_BITMAP), defaultBitmap);
}

TEST(GdiClasses, RegionsAndMapping) {
  TRegion a(TRect(0, 0, 10, 10));
  TRegion b(TRect(5, 5, 20, 20));
  a |= b;
  EXPECT_TRUE(a.Contains(TPoint(19, 19)));
  // Removes x and y 0 to 5 only, so the bounding box still starts at 0, 0.
  a -= TRegion(TRect(0, 0, 6, 6));
  EXPECT_FALSE(a.Contains(TPoint(1, 1)));
  TRect box = a.GetRgnBox();
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);  // (6..9, 0..5) stays
  EXPECT_EQ(box.right, 20);
  EXPECT_EQ(box.bottom, 20);
  TMemoryDC mem;
  mem.SetMapMode(MM_TWIPS);
  // 1440 twips are one inch, 96 pixels at 96 dpi. In this mode y grows upwards, so -1440 comes out
  // as +96.
  TPoint p(1440, -1440);
  mem.LPtoDP(&p);
  EXPECT_EQ(p.x, 96);
  EXPECT_EQ(p.y, 96);
}

// Builds a bottom-up 24-bit BMP: 14 bytes of file header, 40 of info header, then the rows.
std::vector<uint8_t> Bmp24(int w, int h) {
  // Rows are padded to four bytes: width 7 needs 21 bytes and takes 24, so the 7 by 4 picture
  // makes a 150-byte file.
  int stride = ((w * 24 + 31) / 32) * 4;
  std::vector<uint8_t> f(14 + 40 + static_cast<size_t>(stride * h), 0);
  auto u32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i)); };
  f[0] = 'B', f[1] = 'M';
  u32(2, static_cast<uint32_t>(f.size()));
  u32(10, 54);
  u32(14, 40), u32(18, static_cast<uint32_t>(w)), u32(22, static_cast<uint32_t>(h));
  f[26] = 1, f[28] = 24;
  // The bottom row (first in the file) is blue.
  for (int x = 0; x < w; ++x) f[54 + 3 * x] = 255;
  return f;
}

TEST(GdiClasses, DibFromFileMemoryAndRefusedWhenCut) {
  QTemporaryDir dir;
  auto bytes = Bmp24(7, 4);
  std::string path = dir.filePath("pic.bmp").toStdString();
  // The temporary stream closes at the end of this statement, so the bytes are on disk before TDib
  // opens the file.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  TDib dib(path.c_str());
  ASSERT_TRUE(dib.IsOK());
  EXPECT_EQ(dib.Width(), 7);
  EXPECT_EQ(dib.Height(), 4);
  EXPECT_EQ(dib.BitsPixel(), 24);
  TMemoryDC mem;
  TBitmap bmp(dib.CreateBitmap(), true);
  mem.SelectObject(bmp);
  // The file's first row is the bottom one, hence blue at y 3 and black at y 0.
  EXPECT_EQ(mem.GetPixel(0, 3), TColor(0, 0, 255));
  EXPECT_EQ(mem.GetPixel(0, 0), TColor(0, 0, 0));
  mem.RestoreBitmap();
  // A DIB in memory starts at the info header, so the 14 bytes before it are skipped.
  TDib packed(bytes.data() + 14, bytes.size() - 14);
  EXPECT_TRUE(packed.IsOK());
  // Six bytes short of the full 136: the headers are whole but the last row is not.
  TDib cut(bytes.data() + 14, bytes.size() - 20);
  EXPECT_FALSE(cut.IsOK());
  std::string bad = dir.filePath("bad.bmp").toStdString();
  std::ofstream(bad, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 60);
  EXPECT_FALSE(TDib(bad.c_str()).IsOK());
}

class TPageWindow : public TFrameWindow {
 public:
  TPageWindow() : TFrameWindow(nullptr, "Page") {}
  // Draws at fixed logical positions and ignores the scroller, so any shift on screen comes from
  // the DC's origin.
  void Paint(TDC& dc, bool, TRect& rect) override {
    ++Paints;
    LastRect = rect;
    dc.SetBkMode(TRANSPARENT);
    TBrush fill(TColor(0, 128, 0));
    dc.FillRect(TRect(100, 100, 140, 130), fill);
    TFont font("Times New Roman", -16);
    dc.SelectObject(font);
    dc.TextOut(100, 140, "Illustration page");
    // The font is local and the DC is the caller's, so it must be deselected before the font is
    // destroyed.
    dc.RestoreFont();
  }
  int Paints = 0;
  TRect LastRect;
};

TEST(GdiClasses, WindowPaintGetsThePaintDCWithTheScrollerOrigin) {
  TPageWindow win;
  win.Attr.Style |= WS_VSCROLL | WS_HSCROLL;
  win.Attr.W = 320;
  win.Attr.H = 240;
  // Ten pixels per unit over a range of 50 units, so ScrollTo(5, 5) below moves the view by 50
  // pixels.
  auto* s = new TScroller(&win, 10, 10, 50, 50);
  win.SetScroller(s);
  ASSERT_TRUE(win.Create());
  win.ShowWindow(SW_SHOW);
  QWidget* rec = pln::win::WindowFace(win.HWindow);
  ASSERT_TRUE(rec);
  // The green block drawn at (100, 100) logical: where it shows before and after scrolling by 50 pixels.
  auto find = [&](const char* name) {
    QImage shot = rec->grab().toImage();
    QDir().mkpath(PLN_SHOTS_DIR);
    shot.save(QString(PLN_SHOTS_DIR "/") + name);
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if ((shot.pixel(x, y) & 0xFFFFFF) == 0x008000) return QPoint(x, y);
    return QPoint(-1, -1);
  };
  QPoint before = find("gdi_page_window.png");
  ASSERT_GE(before.x(), 0);
  EXPECT_GT(win.Paints, 0);
  s->ScrollTo(5, 5);
  QPoint after = find("gdi_page_window_scrolled.png");
  EXPECT_EQ(after, before - QPoint(50, 50));
  EXPECT_GE(win.LastRect.left, 50);  // the paint rectangle is in logical (scrolled) coordinates
}

}  // namespace
