// GDI over QPainter: pixel rules on image DCs, mapping modes, fonts and text, DIBs, window paint, printers.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <limits>
#include <string>
#include <vector>

#include "owl/dc.h"
#include "owl/win/wingdi.h"
#include "templatebuilder.h"
#include "owl/win/faces.h"

namespace {

// Checks GDI calls by their visible results: tests draw on memory bitmaps, printer DCs or windows,
// then read back pixels, metrics, files or the text of poppler's command-line tools. Canvas gives
// the pixel tests a white surface, while PrintPages supplies the page content for the printer
// tests. Objects that a test creates are put out of the DC before they are deleted, by restoring
// the old object or selecting a stock one. Some tests also save pictures or PDFs under
// PLN_SHOTS_DIR for people to look at. The static object here picks Qt's offscreen platform before
// main runs, and leaves a platform already set in the environment alone.
struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = 0;

// A memory DC on a white colour bitmap.
struct Canvas {
  HDC dc;
  HBITMAP bmp;
  // The bitmap the DC held at creation. It must go back in before bmp is deleted, since GDI does
  // not delete a bitmap that is still selected.
  HGDIOBJ old;
  Canvas(int w = 40, int h = 30) {
    // The bitmap is made compatible with the screen and not with the new memory DC, which starts
    // out with a monochrome bitmap and would yield another one.
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bmp = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bmp);
    // The contents of a new bitmap are not to be relied on, so it is filled first; from here on
    // kWhite means "not drawn on".
    RECT r{0, 0, w, h};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  // Order matters: deselect the bitmap, delete it, then delete the DC. A test's own pens, brushes
  // and fonts are not handled here, so the test must release them itself.
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  // Takes logical coordinates, so the answer depends on the mapping mode in force: with a scale of
  // 4, At(1, 3) reads device pixel (4, 12). A point outside the clip region gives CLR_INVALID,
  // which compares unequal to both white and black.
  COLORREF At(int x, int y) { return GetPixel(dc, x, y); }
};

TEST(Gdi, RectangleLeavesRightAndBottomEdges) {
  Canvas c;
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  SelectObject(c.dc, GetStockObject(NULL_BRUSH));
  // The right and bottom bounds are exclusive: 2, 3, 10, 8 outlines columns 2 to 9 and rows 3 to
  // 7, so column 10 and row 8 stay white.
  ASSERT_TRUE(Rectangle(c.dc, 2, 3, 10, 8));
  EXPECT_EQ(c.At(2, 3), kBlack);
  EXPECT_EQ(c.At(9, 3), kBlack);
  EXPECT_EQ(c.At(9, 7), kBlack);
  EXPECT_EQ(c.At(10, 3), kWhite);
  EXPECT_EQ(c.At(2, 8), kWhite);
  EXPECT_EQ(c.At(5, 5), kWhite);  // hollow
  // A brush fills the inside; without a pen the filled area is one pixel smaller.
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  // With a pen this would reach column 24 and row 14; with NULL_PEN the fill stops at column 23
  // and row 13.
  Rectangle(c.dc, 20, 10, 25, 15);
  EXPECT_EQ(c.At(20, 10), kBlack);
  EXPECT_EQ(c.At(23, 13), kBlack);
  EXPECT_EQ(c.At(24, 13), kWhite);
  EXPECT_EQ(c.At(23, 14), kWhite);
}

TEST(Gdi, LineLeavesLastPointAndZeroWidthIsOnePixelUnderAnyMapping) {
  Canvas c;
  MoveToEx(c.dc, 1, 1, nullptr);
  // Drawn with the DC's default black pen. The end point is left out, so x = 1 to 5 are inked.
  LineTo(c.dc, 6, 1);
  EXPECT_EQ(c.At(1, 1), kBlack);
  EXPECT_EQ(c.At(5, 1), kBlack);
  EXPECT_EQ(c.At(6, 1), kWhite);
  POINT cp;
  GetCurrentPositionEx(c.dc, &cp);
  // The current position still moves to the end point, though that pixel was not drawn, so a
  // following LineTo would continue from there without a gap.
  EXPECT_EQ(cp.x, 6);
  // The mode has to be set before the extents, which have no effect in MM_TEXT. One logical unit
  // then covers 4 device pixels.
  SetMapMode(c.dc, MM_ANISOTROPIC);
  SetWindowExtEx(c.dc, 1, 1, nullptr);
  SetViewportExtEx(c.dc, 4, 4, nullptr);
  MoveToEx(c.dc, 1, 3, nullptr);
  LineTo(c.dc, 5, 3);  // device 4..20 on row 12
  // Read while the 4:1 mapping is still on, so this is device pixel (4, 12), the line's first. The
  // checks after MM_TEXT is back read the device pixels directly.
  EXPECT_EQ(c.At(1, 3), kBlack);
  SetMapMode(c.dc, MM_TEXT);
  EXPECT_EQ(c.At(4, 12), kBlack);
  // Rows 11 and 13 staying white shows that the default pen was not scaled with the mapping: a
  // scaled one would be 4 pixels thick.
  EXPECT_EQ(c.At(4, 13), kWhite);
  EXPECT_EQ(c.At(4, 11), kWhite);
  EXPECT_EQ(c.At(20, 12), kWhite);
}

TEST(Gdi, ThinLinesFromFarOutsideDrawWhatShowsWithTheirDashPhase) {
  Canvas c;
  // The two ends lie 2,000,000,000 apart, just inside the range of a 32-bit int, while 40 pixels
  // of the line fall on the bitmap.
  MoveToEx(c.dc, -1000000000, 5, nullptr);
  LineTo(c.dc, 1000000000, 5);
  MoveToEx(c.dc, -1000000, -1000000, nullptr);
  LineTo(c.dc, 1000000, 1000000);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(c.At(x, 5), kBlack) << x;
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(c.At(i, i), kBlack) << i;
    // Row 5 is left out because the horizontal line already blackened pixel (6, 5). In the other
    // rows the right-hand neighbour must be white, so the diagonal is one pixel wide.
    if (i + 1 < 40 && i != 5) {
      EXPECT_EQ(c.At(i + 1, i), kWhite) << i;
    }
  }
  // Dashes of 18 on and 6 off (the gaps in the background colour) from a start 24 million pixels to the left:
  // the pattern is in phase at x = 0.
  HPEN dash = CreatePen(PS_DASH, 0, kBlack);
  HGDIOBJ old = SelectObject(c.dc, dash);
  // 24,000,000 is a multiple of the 24-pixel period, so a dash begins exactly at x = 0: columns 0
  // to 17 are black, 18 to 23 white and 24 to 39 black again.
  MoveToEx(c.dc, -24000000, 20, nullptr);
  LineTo(c.dc, 2000000000, 20);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(c.At(x, 20), x % 24 < 18 ? kBlack : kWhite) << x;
  SelectObject(c.dc, old);
  DeleteObject(dash);
}

TEST(Gdi, NotXorPenAndFocusRectAreUndoneByASecondCall) {
  Canvas c;
  SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  // Half black and half white, so that the inverting calls below are tested against both
  // backgrounds.
  RECT half{0, 0, 20, 30};
  FillRect(c.dc, &half, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // Copies all 1,200 pixels, so the later comparisons also catch a stray change away from the line
  // or the frame.
  auto snapshot = [&] {
    std::vector<COLORREF> v;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) v.push_back(c.At(x, y));
    return v;
  };
  auto start = snapshot();
  // The mode stores not(pen ^ destination). With a black pen that flips the destination, and
  // flipping twice gives back the first picture.
  SetROP2(c.dc, R2_NOTXORPEN);
  MoveToEx(c.dc, 0, 5, nullptr);
  LineTo(c.dc, 40, 5);
  EXPECT_EQ(c.At(5, 5), kWhite);   // not(black ^ black)
  EXPECT_EQ(c.At(25, 5), kBlack);  // not(black ^ white)
  EXPECT_NE(snapshot(), start);
  MoveToEx(c.dc, 0, 5, nullptr);
  LineTo(c.dc, 40, 5);
  EXPECT_EQ(snapshot(), start);
  // Back to plain drawing, so the focus rectangle is tested on its own inversion and not on a
  // raster mode left over from the line.
  SetROP2(c.dc, R2_COPYPEN);
  RECT fr{3, 3, 30, 20};
  DrawFocusRect(c.dc, &fr);
  EXPECT_NE(snapshot(), start);
  // Two neighbours on the top edge must differ: if (4, 3) is white then (3, 3) must not be,
  // otherwise (3, 3) must not be black. This shows the frame is dotted and not solid.
  EXPECT_NE(c.At(3, 3), c.At(4, 3) == kWhite ? kWhite : kBlack);
  DrawFocusRect(c.dc, &fr);
  EXPECT_EQ(snapshot(), start);
}

TEST(Gdi, HatchAndPatternBrushes) {
  Canvas c(32, 32);
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(255, 0, 0));
  // Must be set before the fill: in opaque mode the space between the hatch lines would be painted
  // in the background colour.
  SetBkMode(c.dc, TRANSPARENT);
  RECT r{0, 0, 32, 32};
  FillRect(c.dc, &r, hatch);
  int red = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) red += c.At(x, y) == RGB(255, 0, 0);
  // Four cells across and four down give 4 red columns and 4 red rows, leaving 28 by 28 pixels
  // uncovered: 1024 - 784 = 240 red ones.
  EXPECT_EQ(red, 32 * 32 - 28 * 28);  // one row and one column in each 8x8 cell
  EXPECT_EQ(c.At(0, 0), kWhite);      // transparent background keeps the white
  DeleteObject(hatch);
  // An 8x8 monochrome pattern: 0 bits in the text colour, 1 bits in the background colour.
  const uint8_t rows[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
  HBITMAP mono = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH pat = CreatePatternBrush(mono);
  // The colours are set after the brush is made: a monochrome pattern takes them from the DC at
  // the time of the fill.
  SetTextColor(c.dc, RGB(0, 0, 255));
  SetBkColor(c.dc, RGB(0, 255, 0));
  FillRect(c.dc, &r, pat);
  EXPECT_EQ(c.At(0, 0), RGB(0, 255, 0));  // bit 1 (0xAA: first bit set)
  EXPECT_EQ(c.At(1, 0), RGB(0, 0, 255));
  EXPECT_EQ(c.At(8, 0), RGB(0, 255, 0));  // repeats every 8 pixels
  // The second row has the opposite phase, so its first pixel has a 0 bit and takes the text
  // colour.
  EXPECT_EQ(c.At(0, 1), RGB(0, 0, 255));
  DeleteObject(pat);
  DeleteObject(mono);
}

TEST(Gdi, MappingModesBothWays) {
  Canvas c;
  // Apart from MM_TEXT, each case is one inch right and half an inch down at 96 dots per inch.
  // Logical y is negative because y grows upward in those modes: 1440 twips, 100 hundredths of an
  // inch and 254 tenths of a millimetre all give 96 pixels.
  struct Case { int mode; POINT logical; POINT device; } cases[] = {
      {MM_TEXT, {10, 20}, {10, 20}},
      {MM_TWIPS, {1440, -720}, {96, 48}},
      {MM_LOENGLISH, {100, -50}, {96, 48}},
      {MM_HIENGLISH, {1000, -500}, {96, 48}},
      {MM_LOMETRIC, {254, -127}, {96, 48}},
      {MM_HIMETRIC, {2540, -1270}, {96, 48}},
  };
  for (const Case& k : cases) {
    SetMapMode(c.dc, k.mode);
    POINT p = k.logical;
    LPtoDP(c.dc, &p, 1);
    EXPECT_EQ(p.x, k.device.x) << k.mode;
    EXPECT_EQ(p.y, k.device.y) << k.mode;
    // Converts the device point just computed, so a rounding loss in either direction would show
    // up in the round trip.
    DPtoLP(c.dc, &p, 1);
    EXPECT_EQ(p.x, k.logical.x) << k.mode;
    EXPECT_EQ(p.y, k.logical.y) << k.mode;
  }
  // Twips under MM_ANISOTROPIC, as a report page lays out: 1440 logical per LOGPIXELSX device.
  SetMapMode(c.dc, MM_ANISOTROPIC);
  SetWindowExtEx(c.dc, 1440, 1440, nullptr);
  SetViewportExtEx(c.dc, GetDeviceCaps(c.dc, LOGPIXELSX), GetDeviceCaps(c.dc, LOGPIXELSY), nullptr);
  SetWindowOrgEx(c.dc, 720, 0, nullptr);
  SetViewportOrgEx(c.dc, 10, 5, nullptr);
  // x: (2160 - 720) * 96 / 1440 = 96, plus the viewport origin 10. y: 2880 * 96 / 1440 = 192, plus
  // 5. The window origin is taken off before scaling and the viewport origin added after it.
  POINT p{2160, 2880};
  LPtoDP(c.dc, &p, 1);
  EXPECT_EQ(p.x, 10 + 96);
  EXPECT_EQ(p.y, 5 + 192);
  DPtoLP(c.dc, &p, 1);
  EXPECT_EQ(p.x, 2160);
  EXPECT_EQ(p.y, 2880);
  SIZE ext;
  GetWindowExtEx(c.dc, &ext);
  EXPECT_EQ(ext.cx, 1440);
  // Moves the origin relative to where it is: 10 + 5 = 15.
  OffsetViewportOrgEx(c.dc, 5, 0, nullptr);
  POINT org;
  GetViewportOrgEx(c.dc, &org);
  EXPECT_EQ(org.x, 15);
  // Isotropic keeps both scales equal: the smaller wins.
  SetMapMode(c.dc, MM_ISOTROPIC);
  // In isotropic mode the window extent goes first, because the viewport extent is then trimmed to
  // fit it. Here 200/100 and 50/100 offer scales of 2 and 0.5, and 0.5 is used for both axes, so
  // 100 maps to 50.
  SetWindowExtEx(c.dc, 100, 100, nullptr);
  SetViewportExtEx(c.dc, 200, 50, nullptr);
  // The origins of the twips page above are cleared, since they would shift the converted point.
  SetWindowOrgEx(c.dc, 0, 0, nullptr);
  SetViewportOrgEx(c.dc, 0, 0, nullptr);
  POINT q{100, 100};
  LPtoDP(c.dc, &q, 1);
  EXPECT_EQ(q.x, 50);
  EXPECT_EQ(q.y, 50);
}

// Builds a description with all other fields zero. At most LF_FACESIZE - 1 characters are copied,
// so the zeroed last byte still ends a face name that was cut. A negative height asks for a
// character height, a positive one for a cell height.
LOGFONTA Font(const char* face, LONG height, LONG weight = FW_NORMAL) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// Measures text in a font made for this one call and leaves the DC with the font it had. The text
// must end in a zero byte, and its length must fit an int.
SIZE Extent(HDC dc, const char* face, LONG height, const char* text) {
  LOGFONTA lf = Font(face, height);
  HFONT f = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, f);
  SIZE s{};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &s);
  SelectObject(dc, old);
  DeleteObject(f);
  return s;
}

TEST(Gdi, FontsMapToTheLiberationFontsWithTheirWidths) {
  Canvas c;
  const char* text = "Annual premium: $1,234.56 WWii";
  struct Pair { const char* win; const char* lib; } pairs[] = {
      {"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}, {"MS Sans Serif", "Liberation Sans"}};
  for (const Pair& p : pairs) {
    SIZE a = Extent(c.dc, p.win, -16, text), b = Extent(c.dc, p.lib, -16, text);
    EXPECT_EQ(a.cx, b.cx) << p.win;
    // A lower bound, so that two failed measurements of width 0 do not pass as equal.
    EXPECT_GT(a.cx, 150) << p.win;
  }
  // Guards against all names falling back to one font, which would satisfy the equalities above.
  EXPECT_NE(Extent(c.dc, "Arial", -16, text).cx, Extent(c.dc, "Times New Roman", -16, text).cx);
  char face[LF_FACESIZE];
  LOGFONTA lf = Font("Arial", -12);
  HFONT f = CreateFontIndirectA(&lf);
  SelectObject(c.dc, f);
  GetTextFaceA(c.dc, sizeof face, face);
  // The DC reports the name that was asked for, not that of the font standing in for it.
  EXPECT_STREQ(face, "Arial");
  SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST(Gdi, LogFontHeightRules) {
  Canvas c;
  // Below 0: the character height (the cell less internal leading); above 0: the cell height.
  for (LONG h : {-12, -20, -40}) {
    LOGFONTA lf = Font("Arial", h);
    HFONT f = CreateFontIndirectA(&lf);
    SelectObject(c.dc, f);
    TEXTMETRICA tm;
    ASSERT_TRUE(GetTextMetricsA(c.dc, &tm));
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, -h, 1) << h;
    // The leading must be above zero, otherwise the negative and positive height rules would give
    // the same font and the test could not tell them apart.
    EXPECT_GT(tm.tmInternalLeading, 0);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
    // The same number with the other sign: for h = -12 the first font has characters about 12 high
    // in a taller cell, this one a whole cell of about 12.
    lf.lfHeight = -h;
    f = CreateFontIndirectA(&lf);
    SelectObject(c.dc, f);
    GetTextMetricsA(c.dc, &tm);
    EXPECT_NEAR(tm.tmHeight, -h, 1) << -h;
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
  }
  // Twice the size, twice the width.
  SIZE a = Extent(c.dc, "Arial", -20, "Hello world"), b = Extent(c.dc, "Arial", -40, "Hello world");
  // The text has 11 characters, so one pixel of rounding for each explains the tolerance.
  EXPECT_NEAR(b.cx, 2 * a.cx, 11);  // each character's advance is rounded at its size
}

// Columns of the canvas holding ink (not white).
std::pair<int, int> InkColumns(HDC dc, int w, int h) {
  int left = -1, right = -1;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (GetPixel(dc, x, y) != kWhite) {
        if (left < 0) left = x;
        right = x;
        break;
      }
  return {left, right};
}

TEST(Gdi, LogFontWidthCondensesAndStretches) {
  Canvas c(400, 40);
  SetBkMode(c.dc, TRANSPARENT);
  const char* text = "Surrender value";
  int n = static_cast<int>(std::strlen(text));
  // Measures and draws the text at one lfWidth, where 0 means the face's natural width. The canvas
  // is wiped first, so the columns returned belong to this call's text alone.
  auto measure = [&](LONG width, SIZE& extent, TEXTMETRICA& tm) {
    LOGFONTA lf = Font("Arial", -20);
    lf.lfWidth = width;
    HFONT f = CreateFontIndirectA(&lf);
    HGDIOBJ was = SelectObject(c.dc, f);
    GetTextExtentPoint32A(c.dc, text, n, &extent);
    GetTextMetricsA(c.dc, &tm);
    RECT all{0, 0, 400, 40};
    FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    TextOutA(c.dc, 10, 5, text, n);
    SelectObject(c.dc, was);
    DeleteObject(f);
    return InkColumns(c.dc, 400, 40);
  };
  SIZE natural, narrow, wide;
  TEXTMETRICA tmN, tmC, tmW;
  auto inkN = measure(0, natural, tmN);
  // Needed for the divisions below: with an average of 1 or 2, halving in whole numbers would ask
  // for 0, the natural width, or lose too much to rounding.
  ASSERT_GT(tmN.tmAveCharWidth, 4);
  auto inkC = measure(tmN.tmAveCharWidth / 2, narrow, tmC);
  auto inkW = measure(tmN.tmAveCharWidth * 3 / 2, wide, tmW);
  // The average width is the one asked for; the height stays; text measures and draws to the same scale.
  EXPECT_NEAR(tmC.tmAveCharWidth, tmN.tmAveCharWidth / 2, 1);
  EXPECT_NEAR(tmW.tmAveCharWidth, tmN.tmAveCharWidth * 3 / 2, 1);
  EXPECT_EQ(tmC.tmHeight, tmN.tmHeight);
  EXPECT_EQ(narrow.cy, natural.cy);
  // The slack is half a pixel of rounding per character plus 2. With 15 characters that is 15 / 2
  // + 2 = 9.
  EXPECT_NEAR(narrow.cx, natural.cx / 2, n / 2 + 2);
  EXPECT_NEAR(wide.cx, natural.cx * 3 / 2, n / 2 + 2);
  int inkWidthN = inkN.second - inkN.first, inkWidthC = inkC.second - inkC.first;
  EXPECT_NEAR(inkWidthC, inkWidthN / 2, 4);
  // The text starts at x = 10, so taking 10 off the last inked column gives a width comparable
  // with the measured extent.
  EXPECT_NEAR(inkC.second - 10, narrow.cx, 3);  // the ink ends where the extent says
  // The asked stretch is 3/2; the bound of 4/3 leaves room for rounding but is out of reach for
  // unstretched text.
  EXPECT_GT(inkW.second - inkW.first, inkWidthN * 4 / 3);
  // For the eye: the three widths one under the other.
  Canvas shot(400, 90);
  SetBkMode(shot.dc, TRANSPARENT);
  LONG widths[] = {0, tmN.tmAveCharWidth / 2, tmN.tmAveCharWidth * 3 / 2};
  for (int i = 0; i < 3; ++i) {
    LOGFONTA lf = Font("Arial", -20);
    lf.lfWidth = widths[i];
    HFONT f = CreateFontIndirectA(&lf);
    HGDIOBJ was = SelectObject(shot.dc, f);
    TextOutA(shot.dc, 10, 5 + 28 * i, text, n);
    SelectObject(shot.dc, was);
    DeleteObject(f);
  }
  QImage img(400, 90, QImage::Format_RGB32);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 400; ++x) {
      COLORREF p = shot.At(x, y);
      // A COLORREF keeps red in its low byte and a QRgb has blue there, so the channels are taken
      // apart and not copied as one number.
      img.setPixel(x, y, qRgb(GetRValue(p), GetGValue(p), GetBValue(p)));
    }
  // QImage::save does not create folders, so this has to come first.
  QDir().mkpath(PLN_SHOTS_DIR);
  img.save(PLN_SHOTS_DIR "/font_widths.png");
}

// A width thousands of times the face's own (a damaged metafile's font) stretches at most 16 times, and draws.
TEST(Gdi, LogFontWidthStretchIsBounded) {
  Canvas c(400, 40);
  SetBkMode(c.dc, TRANSPARENT);
  // Draws as well as measures: the drawing must finish at this width, though its pixels are not
  // inspected.
  auto averageWidth = [&](LONG width) {
    LOGFONTA lf = Font("Arial", -12);
    lf.lfWidth = width;
    HFONT f = CreateFontIndirectA(&lf);
    HGDIOBJ was = SelectObject(c.dc, f);
    TEXTMETRICA tm;
    GetTextMetricsA(c.dc, &tm);
    TextOutA(c.dc, 0, 5, "Hello", 5);
    SelectObject(c.dc, was);
    DeleteObject(f);
    return tm.tmAveCharWidth;
  };
  const LONG natural = averageWidth(0);
  ASSERT_GT(natural, 2);
  // The natural average is a whole number, so an error of one pixel in it becomes 16 after the
  // stretch. A natural average of 5 would give a limit of about 80.
  EXPECT_NEAR(averageWidth(30000), natural * 16, 16);
  // The sign of lfWidth makes no difference: a negative width is held to the same limit as its
  // positive counterpart.
  EXPECT_NEAR(averageWidth(-30000), natural * 16, 16);
}

// Rows of the canvas holding ink (not white).
std::pair<int, int> InkRows(Canvas& c, int w, int h) {
  int top = -1, bottom = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (c.At(x, y) != kWhite) {
        if (top < 0) top = y;
        bottom = y;
      }
  return {top, bottom};
}

TEST(Gdi, TextAlignBaselineAndTop) {
  Canvas c(120, 60);
  LOGFONTA lf = Font("Arial", -20);
  HFONT f = CreateFontIndirectA(&lf);
  SelectObject(c.dc, f);
  SetBkMode(c.dc, TRANSPARENT);
  TEXTMETRICA tm;
  GetTextMetricsA(c.dc, &tm);
  SetTextAlign(c.dc, TA_BASELINE | TA_LEFT);
  TextOutA(c.dc, 2, 40, "HHH", 3);
  auto rows = InkRows(c, 120, 60);
  // The reference point is the line under the letters: with y = 40 the lowest inked row is 39.
  EXPECT_EQ(rows.second, 39);                // capitals sit on the baseline
  EXPECT_NEAR(rows.first, 40 - 14, 2);       // cap height of Arial at 20 px
  RECT all{0, 0, 120, 60};
  FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextAlign(c.dc, TA_TOP);
  TextOutA(c.dc, 2, 0, "HHH", 3);
  // With the cell's top at y = 0 the baseline is at tmAscent, so the letters end one row above it.
  EXPECT_EQ(InkRows(c, 120, 60).second, tm.tmAscent - 1);
  // TA_RIGHT ends at the reference point.
  FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextAlign(c.dc, TA_RIGHT | TA_TOP);
  TextOutA(c.dc, 60, 0, "HHH", 3);
  int right = -1;
  for (int x = 0; x < 120; ++x)
    for (int y = 0; y < 60; ++y)
      if (c.At(x, y) != kWhite) right = x;
  // Column 60 itself stays free. The lower bound of 55 allows for the small space a letter keeps
  // on its right side.
  EXPECT_LT(right, 60);
  EXPECT_GT(right, 55);
  // TA_UPDATECP moves the current position by the text's width.
  SetTextAlign(c.dc, TA_UPDATECP);
  MoveToEx(c.dc, 0, 0, nullptr);
  // With TA_UPDATECP the coordinates passed are ignored and the text starts at the current
  // position, hence the MoveToEx first. Starting from 0 makes the new x equal to the measured
  // width.
  TextOutA(c.dc, 0, 0, "HH", 2);
  POINT cp;
  GetCurrentPositionEx(c.dc, &cp);
  SIZE s;
  GetTextExtentPoint32A(c.dc, "HH", 2, &s);
  EXPECT_EQ(cp.x, s.cx);
  SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST(Gdi, DrawTextCalcRectAndWordBreak) {
  Canvas c(200, 200);
  LOGFONTA lf = Font("Arial", -12);
  HFONT f = CreateFontIndirectA(&lf);
  SelectObject(c.dc, f);
  TEXTMETRICA tm;
  GetTextMetricsA(c.dc, &tm);
  const char* text = "one two three four five six seven";
  RECT r{0, 0, 60, 0};
  // DT_CALCRECT draws nothing. It keeps the 60-pixel width as the limit for breaking and writes
  // the needed height into the rectangle, whose bottom starts at 0.
  int h = DrawTextA(c.dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_GT(h, tm.tmHeight * 2);
  // The height is a whole number of text lines, without extra space between them or after the
  // last.
  EXPECT_EQ(h % tm.tmHeight, 0);
  EXPECT_EQ(r.bottom, h);
  EXPECT_LE(r.right, 60);
  RECT one{0, 0, 0, 0};
  EXPECT_EQ(DrawTextA(c.dc, text, -1, &one, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
  SIZE s;
  GetTextExtentPoint32A(c.dc, text, static_cast<int>(std::strlen(text)), &s);
  // A single line is not held to the rectangle: it began with width 0 and was widened to the full
  // text.
  EXPECT_EQ(one.right, s.cx);
  // Prefix: "&File" measures as "File"; DT_NOPREFIX keeps the "&".
  RECT a{0, 0, 0, 0}, b{0, 0, 0, 0};
  DrawTextA(c.dc, "&File", -1, &a, DT_CALCRECT | DT_SINGLELINE);
  DrawTextA(c.dc, "File", -1, &b, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(a.right, b.right);
  DrawTextA(c.dc, "&File", -1, &a, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_GT(a.right, b.right);
  // Drawn: centred on one line, clipped to the rectangle.
  RECT box{0, 0, 200, 40};
  SetBkMode(c.dc, TRANSPARENT);
  DrawTextA(c.dc, "Centre", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // Starts with the bounds crossed, so the first inked pixel sets both. If nothing were drawn they
  // would average 99, which the centring check alone would accept.
  int left = 200, right = -1;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x)
      if (c.At(x, y) != kWhite) left = std::min(left, x), right = std::max(right, x);
  EXPECT_NEAR((left + right) / 2, 100, 3);
  SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST(Gdi, BitBltStretchesWhereTheTwoMappingsDiffer) {
  // A 4x4 bitmap in pixels onto a page scaled three times (a printer's page over screen units).
  Canvas src(4, 4), page(20, 20);
  RECT all{0, 0, 4, 4};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(src.dc, &all, red);
  DeleteObject(red);
  SetMapMode(page.dc, MM_ANISOTROPIC);
  SetWindowExtEx(page.dc, 1, 1, nullptr);
  SetViewportExtEx(page.dc, 3, 3, nullptr);
  // Source and target sizes are both given as 4, each in its own DC's units. The target runs from
  // 1 * 3 = 3 up to, not including, (1 + 4) * 3 = 15, so 4 source pixels fill 12 device pixels.
  BitBlt(page.dc, 1, 1, 4, 4, src.dc, 0, 0, SRCCOPY);
  SetMapMode(page.dc, MM_TEXT);  // read back in device pixels
  EXPECT_EQ(page.At(2, 2), kWhite);
  EXPECT_EQ(page.At(3, 3), RGB(255, 0, 0));
  EXPECT_EQ(page.At(14, 14), RGB(255, 0, 0));  // 4 logical units: 12 device pixels
  EXPECT_EQ(page.At(15, 15), kWhite);
}

TEST(Gdi, BlitsAndRasterOperations) {
  Canvas a(10, 10), b(10, 10);
  // Columns 0 to 4 of a are black and 5 to 9 white. The checks below sample a column from one half
  // or both.
  RECT r{0, 0, 5, 10};
  FillRect(a.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  BitBlt(b.dc, 0, 0, 10, 10, a.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(b.At(0, 0), kBlack);
  EXPECT_EQ(b.At(7, 0), kWhite);
  // At this point b equals a, so the exclusive or gives 0, black, in both halves.
  BitBlt(b.dc, 0, 0, 10, 10, a.dc, 0, 0, SRCINVERT);  // x ^ x = 0
  EXPECT_EQ(b.At(0, 0), kBlack);
  EXPECT_EQ(b.At(7, 0), kBlack);
  PatBlt(b.dc, 0, 0, 10, 10, WHITENESS);
  EXPECT_EQ(b.At(3, 3), kWhite);
  PatBlt(b.dc, 0, 0, 10, 10, DSTINVERT);
  EXPECT_EQ(b.At(3, 3), kBlack);
  // b is all black here, so an OR with a gives a copy of a.
  BitBlt(b.dc, 0, 0, 10, 10, a.dc, 0, 0, SRCPAINT);  // OR: white half of a turns white
  EXPECT_EQ(b.At(7, 3), kWhite);
  EXPECT_EQ(b.At(2, 3), kBlack);
  // BLACKNESS uses no source pixels, so the source DC may be null.
  BitBlt(b.dc, 0, 0, 10, 10, nullptr, 0, 0, BLACKNESS);
  EXPECT_EQ(b.At(7, 3), kBlack);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(b.dc, red);
  PatBlt(b.dc, 0, 0, 10, 10, PATCOPY);
  EXPECT_EQ(b.At(7, 3), RGB(255, 0, 0));
  PatBlt(b.dc, 0, 0, 10, 10, 0x000F0001);  // not pattern
  // The inverse of red (255, 0, 0) is (0, 255, 255).
  EXPECT_EQ(b.At(7, 3), RGB(0, 255, 255));
  SelectObject(b.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
  // StretchBlt doubles.
  Canvas big(20, 20);
  StretchBlt(big.dc, 0, 0, 20, 20, a.dc, 0, 0, 10, 10, SRCCOPY);
  // Every source column becomes two: black column 4 covers 8 and 9, white column 5 begins at 10.
  EXPECT_EQ(big.At(9, 0), kBlack);
  EXPECT_EQ(big.At(10, 0), kWhite);
}

TEST(Gdi, ClippingRegions) {
  Canvas c;
  IntersectClipRect(c.dc, 5, 5, 15, 15);
  ExcludeClipRect(c.dc, 8, 8, 10, 10);
  RECT box;
  // A square with a hole is not one rectangle, hence COMPLEXREGION. The box is still the outer
  // square, 5 to 15.
  EXPECT_EQ(GetClipBox(c.dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.right, 15);
  RECT all{0, 0, 40, 30};
  FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(c.At(4, 5), CLR_INVALID);  // outside the clip region
  // Reading pixels is clipped too, so the clip has to be lifted before the checks. A null region
  // removes it altogether.
  SelectClipRgn(c.dc, nullptr);
  EXPECT_EQ(c.At(4, 5), kWhite);
  EXPECT_EQ(c.At(5, 5), kBlack);
  EXPECT_EQ(c.At(14, 14), kBlack);
  EXPECT_EQ(c.At(15, 14), kWhite);
  EXPECT_EQ(c.At(8, 8), kWhite);
  // d starts empty: CombineRgn needs an existing region to write its result into.
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 20, 20), d = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(d, a, b, RGN_AND), SIMPLEREGION);
  RECT rb;
  GetRgnBox(d, &rb);
  EXPECT_EQ(rb.left, 5);
  // The squares 0 to 10 and 5 to 20 overlap in 5 to 10, a plain rectangle. Their union is L-shaped
  // at two corners, so it is reported as complex.
  EXPECT_EQ(rb.right, 10);
  EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(d, 19, 19));
  // The right edge is exclusive, so x = 19 is inside and x = 20 outside.
  EXPECT_FALSE(PtInRegion(d, 20, 19));
  SelectClipRgn(c.dc, a);
  FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectClipRgn(c.dc, nullptr);
  // Pixel (12, 12) was blackened by the first fill and lies outside the 0 to 10 clip, so the white
  // fill leaves it alone; (9, 9) was black too and is inside.
  EXPECT_EQ(c.At(12, 12), kBlack);  // outside the clip: left as it was
  EXPECT_EQ(c.At(9, 9), kWhite);
  for (HRGN g : {a, b, d}) DeleteObject(g);
}

TEST(Gdi, SaveAndRestoreDC) {
  Canvas c;
  SetTextColor(c.dc, RGB(1, 2, 3));
  int level = SaveDC(c.dc);
  SetTextColor(c.dc, RGB(9, 9, 9));
  SetMapMode(c.dc, MM_TWIPS);
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
  SelectObject(c.dc, pen);
  EXPECT_TRUE(RestoreDC(c.dc, level));
  EXPECT_EQ(GetTextColor(c.dc), RGB(1, 2, 3));
  EXPECT_EQ(GetMapMode(c.dc), MM_TEXT);
  // The restore took the red pen out of the DC, which is what allows the deletion on the next
  // line.
  EXPECT_NE(GetCurrentObject(c.dc, OBJ_PEN), pen);
  EXPECT_TRUE(DeleteObject(pen));
  // Restoring also took the saved state off the stack, so level 1 no longer exists.
  EXPECT_FALSE(RestoreDC(c.dc, 1));
  LOGPEN lp;
  HPEN p2 = CreatePen(PS_DASH, 0, RGB(1, 1, 1));
  EXPECT_EQ(GetObjectA(p2, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
  DeleteObject(p2);
}

// A packed DIB of the given depth and row order: a 5x3 image whose pixel (x, y) is palette/colour (x + y) % 2.
std::vector<uint8_t> MakeDib(int bpp, bool core, bool topDown) {
  int w = 5, h = 3;
  std::vector<uint8_t> v;
  auto u16 = [&](int x) { v.push_back(static_cast<uint8_t>(x)), v.push_back(static_cast<uint8_t>(x >> 8)); };
  // Takes 64 bits so that a negative height passes through: -3 comes out as FD FF FF FF, its
  // 32-bit form with the low byte first.
  auto u32 = [&](int64_t x) { for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i))); };
  // Up to 8 bits the pixels are indexes, so 1, 4 and 8 bits need 2, 16 and 256 entries. Deeper
  // pixels hold the colour itself.
  int colors = bpp <= 8 ? 1 << bpp : 0;
  if (core) {
    u32(12), u16(w), u16(h), u16(1), u16(bpp);
  } else {
    u32(40), u32(w), u32(topDown ? -h : h), u16(1), u16(bpp), u32(BI_RGB), u32(0), u32(0), u32(0), u32(0), u32(0);
  }
  for (int i = 0; i < colors; ++i) {
    uint8_t c = i == 1 ? 255 : 0;  // entry 1 is red, the others black
    // Palette entries are stored blue, green, red, so the 255 goes in the third byte.
    v.push_back(0), v.push_back(0), v.push_back(c);
    if (!core) v.push_back(0);
  }
  // Rows are padded to 4 bytes. At 1 bit, 5 pixels give (5 + 31) / 32 * 4 = 4 bytes; at 24 bits,
  // (120 + 31) / 32 * 4 = 16 for 15 bytes of pixels.
  int stride = ((w * bpp + 31) / 32) * 4;
  for (int row = 0; row < h; ++row) {
    // y is the row in the picture, row the place in the file. Bottom-up, the first row stored is
    // picture row 2.
    int y = topDown ? row : h - 1 - row;
    std::vector<uint8_t> line(static_cast<size_t>(stride), 0);
    for (int x = 0; x < w; ++x) {
      bool on = (x + y) % 2;
      switch (bpp) {
        // The leftmost pixel is the highest bit of its byte. With 4 bits it is likewise the high
        // half, so an even x sets 0x10 and an odd x sets 1.
        case 1: if (on) line[x / 8] |= 0x80 >> (x % 8); break;
        case 4: if (on) line[x / 2] |= x % 2 ? 1 : 0x10; break;
        case 8: line[x] = on; break;
        case 16: if (on) line[2 * x + 1] = 0x7C; break;  // 0x7C00: red in 5-5-5
        case 24: if (on) line[3 * x + 2] = 255; break;
        case 32: if (on) line[4 * x + 2] = 255; break;
      }
    }
    v.insert(v.end(), line.begin(), line.end());
  }
  return v;
}

TEST(Gdi, DibsOfEveryDepthBothHeadersAndRowOrders) {
  for (int bpp : {1, 4, 8, 16, 24, 32})
    for (bool core : {false, true})
      for (bool topDown : {false, true}) {
        if (core && topDown) continue;  // the core header has no top-down form
        auto dib = MakeDib(bpp, core, topDown);
        QImage img;
        ASSERT_TRUE(pln::gdi::DecodeDib(dib.data(), dib.size(), nullptr, 0, &img)) << bpp << core << topDown;
        ASSERT_EQ(img.width(), 5);
        ASSERT_EQ(img.height(), 3);
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < 5; ++x)
            EXPECT_EQ(img.pixel(x, y) & 0xFFFFFF, (x + y) % 2 ? 0xFF0000u : 0u) << bpp << core << topDown << x << y;
        // Cut short: refused, never over-read.
        EXPECT_FALSE(pln::gdi::DecodeDib(dib.data(), dib.size() - 1, nullptr, 0, nullptr)) << bpp;
      }
  // A forged size or count is refused.
  auto dib = MakeDib(8, false, false);
  auto huge = dib;
  // Bytes 4 to 7 are the width, low byte first, so this declares 0x7FFFFFFF pixels over a few
  // bytes of data. The size calculation must not overflow into something that seems to fit.
  huge[4] = 0xFF, huge[5] = 0xFF, huge[6] = 0xFF, huge[7] = 0x7F;
  EXPECT_FALSE(pln::gdi::DecodeDib(huge.data(), huge.size(), nullptr, 0, nullptr));
  auto used = dib;
  used[32] = 0x00, used[33] = 0x10;  // biClrUsed 4096 for 8 bits
  EXPECT_FALSE(pln::gdi::DecodeDib(used.data(), used.size(), nullptr, 0, nullptr));
}

namespace {
// A packed 8-bit run-length DIB of width by height with two colours: runs bytes of (255, 1) pairs, then the
// end of the bitmap.
std::vector<uint8_t> RleDib(int32_t w, int32_t h, size_t runs) {
  // A 40-byte info header followed by two 4-byte palette entries; fields not set below stay 0.
  std::vector<uint8_t> v(40 + 8, 0);
  auto put32 = [&](size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
  };
  put32(0, 40), put32(4, static_cast<uint32_t>(w)), put32(8, static_cast<uint32_t>(h));
  v[12] = 1, v[14] = 8;
  put32(16, BI_RLE8), put32(20, static_cast<uint32_t>(runs + 2)), put32(32, 2);
  // Entry 1 starts at byte 44, and its red is the third byte, 46.
  v[40 + 6] = 255;  // colour 1 is red
  for (size_t i = 0; i < runs / 2; ++i) v.push_back(255), v.push_back(1);
  // The pair 0, 1 is the run-length code for the end of the bitmap.
  v.push_back(0), v.push_back(1);
  return v;
}
}  // namespace

// The pixel budget (a legal page at 600 dots per inch) and, for run-length bits, at most 1,024 pixels a byte.
TEST(Gdi, DibSizeInProportionToItsBits) {
  // The cases sit in pairs on both sides of a limit. The pixel budget is 5100 * 8400 = 42,840,000,
  // and one column more is refused although its bytes are all there. For runs, 1,024 bytes allow
  // 1024 * 1024 pixels but not 1025 * 1024. Zero, negative and very large sides are refused as
  // well, the last without overflow because the sides are 64-bit.
  struct Case {
    int64_t w, h;
    uint64_t bytes;
    bool runLength, fits;
  };
  const Case cases[] = {
      {5100, 8400, 5100ull * 8400 * 3, false, true},  {5101, 8400, 5101ull * 8400 * 3, false, false},
      {7680, 4320, 7680ull * 4320 * 4, false, true},  {65535, 1, 65535, false, true},
      {3588, 10500, 1024, true, false},                {1024, 1024, 1024, true, true},
      {1025, 1024, 1024, true, false},                 {0, 10, 100, false, false},
      {10, -1, 100, true, false},                      {int64_t{1} << 40, 1, 1, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pln::gdi::DibInProportion(c.w, c.h, c.bytes, c.runLength), c.fits) << c.w << " x " << c.h;
}

// A kilobyte of runs declaring 3,588 by 10,500 pixels is refused at once, by the decoder and by TDib; the
// same runs over a bitmap in proportion decode.
TEST(Gdi, RunLengthBombIsRefusedBeforeDecoding) {
  // 3588 * 10500 is 37,674,000 pixels, within the pixel budget, so it is the ratio that refuses
  // it: 1,024 bytes of runs allow 1,048,576.
  const std::vector<uint8_t> bomb = RleDib(3588, 10500, 1022);
  QImage img;
  EXPECT_FALSE(pln::gdi::DecodeDib(bomb.data(), bomb.size(), nullptr, 0, &img));
  EXPECT_FALSE(TDib(bomb.data(), bomb.size()).IsOK());
  // 510 * 500 = 255,000 pixels are well within the ratio. The 511 runs cover at most 130,305 of
  // them, so a bitmap that its runs do not fill still decodes.
  const std::vector<uint8_t> fair = RleDib(510, 500, 1022);
  ASSERT_TRUE(pln::gdi::DecodeDib(fair.data(), fair.size(), nullptr, 0, &img));
  EXPECT_EQ(img.width(), 510);
  EXPECT_EQ(img.pixel(0, 499) & 0xFFFFFF, 0xFF0000u);  // the runs fill the bottom rows first
  EXPECT_TRUE(TDib(fair.data(), fair.size()).IsOK());
}

TEST(Gdi, DibSectionsAndStretchDIBits) {
  auto dib = MakeDib(24, false, false);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
  // With 24 bits there is no palette, so the pixels begin right after the 40-byte header.
  const uint8_t* bits = dib.data() + 40;
  Canvas c(10, 6);
  // Returns the number of source lines used, 3, and not the 6 drawn. Doubling makes target (2, 0)
  // come from source (1, 0) and target (0, 2) from (0, 1), both red since x + y is odd.
  EXPECT_EQ(StretchDIBits(c.dc, 0, 0, 10, 6, 0, 0, 5, 3, bits, info, DIB_RGB_COLORS, SRCCOPY), 3);
  EXPECT_EQ(c.At(0, 0), kBlack);
  EXPECT_EQ(c.At(2, 0), RGB(255, 0, 0));
  EXPECT_EQ(c.At(0, 2), RGB(255, 0, 0));
  // A DIB section: drawing on it reaches its bits.
  BITMAPINFO bi{};
  // Four pixels wide and two high, 32 bits; the minus sign puts the top row first in memory, so
  // pixel (1, 0) is found at byte 4.
  bi.bmiHeader = {40, 4, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* p = nullptr;
  HBITMAP sec = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
  ASSERT_TRUE(sec);
  ASSERT_TRUE(p);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, sec);
  SetPixel(mem, 1, 0, RGB(10, 20, 30));
  // Taken out of the DC before its memory is read, and because GetDIBits wants a bitmap that is
  // not selected.
  SelectObject(mem, old);
  const auto* px = static_cast<const uint8_t*>(p);
  // The bytes lie in the order blue, green, red, so RGB(10, 20, 30) is read back as 30, 20, 10.
  EXPECT_EQ(px[4], 30);
  EXPECT_EQ(px[5], 20);
  EXPECT_EQ(px[6], 10);
  // GetDIBits reads it back bottom-up.
  BITMAPINFO out{};
  out.bmiHeader = {40, 4, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  // Four pixels of 3 bytes make 12 bytes a row, already a multiple of 4, so there is no padding.
  std::vector<uint8_t> rows(2 * 12);
  EXPECT_EQ(GetDIBits(mem, sec, 0, 2, rows.data(), &out, DIB_RGB_COLORS), 2);
  // Row 0 of the picture starts at byte 12, and pixel 1 is 3 bytes further; its first byte is the
  // blue value.
  EXPECT_EQ(rows[12 + 3], 30);  // top row is the last in a bottom-up DIB
  DeleteDC(mem);
  DeleteObject(sec);
  // A truncated header is refused by CreateDIBitmap.
  auto cut = MakeDib(8, false, false);
  // Low byte first this is 0x0200, more colours than the 256 that 8-bit pixels can address.
  cut[32] = 0x00, cut[33] = 0x02;  // biClrUsed 512
  EXPECT_EQ(CreateDIBitmap(nullptr, reinterpret_cast<const BITMAPINFOHEADER*>(cut.data()), CBM_INIT,
                           cut.data() + 40 + 1024, reinterpret_cast<const BITMAPINFO*>(cut.data()), DIB_RGB_COLORS),
            nullptr);
}

TEST(Gdi, DeviceCaps) {
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
  ReleaseDC(nullptr, screen);
  HDC ic = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(ic, BITSPIXEL), 32);
  DeleteDC(ic);
  Canvas c(100, 50);
  // A memory DC here gives the size of its selected bitmap as its resolution, so page code can lay
  // out on it as on a device.
  EXPECT_EQ(GetDeviceCaps(c.dc, HORZRES), 100);
  EXPECT_EQ(GetDeviceCaps(c.dc, VERTRES), 50);
  EXPECT_EQ(GetDeviceCaps(c.dc, LOGPIXELSX), 96);
  for (const char* name : {"Plenora Headless", "Plenora PDF"}) {
    HDC pr = CreateDCA(nullptr, name, nullptr, nullptr);
    ASSERT_TRUE(pr) << name;
    int dpi = GetDeviceCaps(pr, LOGPIXELSX);
    EXPECT_GT(dpi, 96) << name;
    EXPECT_EQ(GetDeviceCaps(pr, TECHNOLOGY), DT_RASPRINTER);
    // Multiplying first keeps the half inch: at 600 dots per inch, 600 * 17 / 2 = 5100, whereas 17
    // / 2 alone would be cut to 8.
    EXPECT_EQ(GetDeviceCaps(pr, PHYSICALWIDTH), dpi * 17 / 2) << name;  // Letter portrait
    EXPECT_EQ(GetDeviceCaps(pr, PHYSICALHEIGHT), dpi * 11) << name;
    DeleteDC(pr);
  }
  // An unknown printer name gives no DC instead of falling back to a default printer.
  EXPECT_EQ(CreateDCA(nullptr, "No Such Printer", nullptr, nullptr), nullptr);
}

// Asks the shell to look the program up without running it. The name goes into the command as it
// stands, so it must be a single plain word.
bool HaveTool(const char* tool) {
  std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// Collects standard output until the command closes it. The result is empty if the command could
// not be started, and the exit status is not looked at, so callers judge by the text.
std::string Capture(const std::string& cmd) {
  std::string out;
  FILE* f = popen(cmd.c_str(), "r");
  if (!f) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  pclose(f);
  return out;
}

// Prints numbered pages in twips. The caller must have started the document and must end or abort
// it. The function returns void because ASSERT macros need that; a failing one leaves this
// function, not the calling test.
void PrintPages(HDC pr, int pages) {
  // The height is in logical units and grows with the mapping: at 600 dots per inch 240 becomes
  // 240 * 600 / 1440 = 100 pixels.
  LOGFONTA lf = Font("Arial", -240);  // 12 points in twips
  HFONT f = CreateFontIndirectA(&lf);
  for (int i = 1; i <= pages; ++i) {
    ASSERT_GT(StartPage(pr), 0);
    SetMapMode(pr, MM_ANISOTROPIC);
    SetWindowExtEx(pr, 1440, 1440, nullptr);
    SetViewportExtEx(pr, GetDeviceCaps(pr, LOGPIXELSX), GetDeviceCaps(pr, LOGPIXELSY), nullptr);
    HGDIOBJ old = SelectObject(pr, f);
    char line[64];
    std::snprintf(line, sizeof line, "Projection page %d", i);
    TextOutA(pr, 1440, 1440, line, static_cast<int>(std::strlen(line)));
    // The top-left corner is at 1 inch across and 2000 twips down; the headless printer test looks
    // for black at exactly that point.
    Rectangle(pr, 1440, 2000, 4000, 3000);
    SelectObject(pr, old);
    ASSERT_GT(EndPage(pr), 0);
  }
  DeleteObject(f);
}

TEST(Gdi, PdfPrinterWritesAWholeFileOnLetterPagesWithEmbeddedFonts) {
  QTemporaryDir dir;
  std::string out = dir.filePath("job.pdf").toStdString();
  HDC pr = CreateDCA(nullptr, "Plenora PDF", nullptr, nullptr);
  DOCINFOA di{sizeof(DOCINFOA), "Quote", out.c_str(), nullptr, 0};
  ASSERT_GT(StartDocA(pr, &di), 0);
  PrintPages(pr, 3);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(out)));  // written whole at the end
  ASSERT_GT(EndDoc(pr), 0);
  DeleteDC(pr);
  ASSERT_TRUE(QFile::exists(QString::fromStdString(out)));
  // The job's file is the only one in the folder, so no temporary file is left over.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
  QDir().mkpath(PLN_SHOTS_DIR);
  // QFile::copy does not overwrite, so the copy of an earlier run has to go first.
  QFile::remove(PLN_SHOTS_DIR "/job.pdf");
  QFile::copy(QString::fromStdString(out), PLN_SHOTS_DIR "/job.pdf");
  ASSERT_TRUE(HaveTool("pdftotext")) << "poppler-utils missing (scripts/bootstrap installs it)";
  std::string text = Capture("pdftotext -layout '" + out + "' -");
  for (int i = 1; i <= 3; ++i) EXPECT_NE(text.find("Projection page " + std::to_string(i)), std::string::npos) << text;
  std::string info = Capture("pdfinfo '" + out + "'");
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
  // Letter in points: 8.5 * 72 = 612 by 11 * 72 = 792.
  EXPECT_NE(info.find("612 x 792"), std::string::npos) << info;
  std::string fonts = Capture("pdffonts '" + out + "'");
  EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
  // Every font embedded: the "emb" column says yes on each font line.
  std::istringstream lines(fonts);
  std::string line;
  int fontLines = 0;
  for (int i = 0; std::getline(lines, line); ++i)
    if (i >= 2 && !line.empty()) {
      ++fontLines;
      EXPECT_NE(line.find(" yes "), std::string::npos) << line;
    }
  // Without this the loop above would pass on an empty list of fonts.
  EXPECT_GE(fontLines, 1);
  QFile::remove(PLN_SHOTS_DIR "/job.pdf");
  QFile::copy(QString::fromStdString(out), PLN_SHOTS_DIR "/job.pdf");
  std::system(("pdftoppm -r 40 -png -f 1 -l 1 '" + out + "' '" PLN_SHOTS_DIR "/pdf_page'").c_str());
}

TEST(Gdi, PdfJobTitleNeverChoosesTheFolderAndAbortLeavesNothing) {
  QTemporaryDir dir;
  std::string ini = dir.filePath("win.ini").toStdString();
  std::string folder = dir.filePath("export").toStdString();
  QDir().mkpath(QString::fromStdString(folder));
  // Set before the profile is written, and unset at the end so that it does not reach the tests
  // that follow.
  setenv("PLENORA_WINDIR", dir.path().toLocal8Bit().constData(), 1);
  WriteProfileStringA("Plenora PDF", "Folder", folder.c_str());
  HDC pr = CreateDCA(nullptr, "Plenora PDF", nullptr, nullptr);
  // With no output name given, the file is named after the title and goes into the profile's
  // folder. The title holds parent folders, both kinds of slash, a drive colon and a control
  // character.
  DOCINFOA di{sizeof(DOCINFOA), "../..\\evil/C:name\x01", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(pr, &di), 0);
  PrintPages(pr, 1);
  ASSERT_GT(EndDoc(pr), 0);
  QStringList files = QDir(QString::fromStdString(folder)).entryList(QDir::Files);
  ASSERT_EQ(files.size(), 1);
  // Dots, slashes, the colon and the control character each became an underscore: the leading
  // "../..\" turns into six of them, so the name has no path left in it.
  EXPECT_EQ(files[0].toStdString(), "______evil_C_name_.pdf");
  EXPECT_EQ(QDir(dir.path()).entryList(QStringList{"*.pdf"}, QDir::Files).size(), 0);
  // AbortDoc leaves no file.
  DOCINFOA di2{sizeof(DOCINFOA), "Aborted", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(pr, &di2), 0);
  PrintPages(pr, 1);
  AbortDoc(pr);
  // The abort already ended the job, so there is nothing for EndDoc to finish.
  EXPECT_EQ(EndDoc(pr), SP_ERROR);
  EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files).size(), 1);
  DeleteDC(pr);
  // Without a folder and an output name the job fails.
  WriteProfileStringA("Plenora PDF", "Folder", nullptr);
  pr = CreateDCA(nullptr, "Plenora PDF", nullptr, nullptr);
  EXPECT_EQ(StartDocA(pr, &di2), SP_ERROR);
  DeleteDC(pr);
  unsetenv("PLENORA_WINDIR");
}

// pdfinfo's lines with each run of spaces as one.
std::string PdfInfo(const std::string& args) {
  std::string out;
  for (char c : Capture("pdfinfo " + args))
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

DEVMODEA PaperMode(short orientation, short paper) {
  DEVMODEA dm{};
  dm.dmSize = sizeof dm;
  dm.dmSpecVersion = DM_SPECVERSION;
  // dmFields names the members that count; orientation and paper would be ignored without their
  // flags.
  dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  dm.dmOrientation = orientation;
  dm.dmPaperSize = paper;
  return dm;
}

TEST(Gdi, PrinterDevModeChoosesPaperAndOrientation) {
  struct Case {
    short orientation, paper;
    // A4 is 210 by 297 millimetres, which rounds to 595 by 842 points. Landscape is the same sheet
    // with the sides exchanged.
    int wPts, hPts;  // the sheet in points, as the DC measures it and as the PDF page is
  } cases[] = {
      {DMORIENT_PORTRAIT, DMPAPER_LETTER, 612, 792}, {DMORIENT_LANDSCAPE, DMPAPER_LETTER, 792, 612},
      {DMORIENT_PORTRAIT, DMPAPER_LEGAL, 612, 1008}, {DMORIENT_LANDSCAPE, DMPAPER_LEGAL, 1008, 612},
      {DMORIENT_PORTRAIT, DMPAPER_A4, 595, 842},     {DMORIENT_LANDSCAPE, DMPAPER_A4, 842, 595},
  };
  QTemporaryDir dir;
  const bool tools = HaveTool("pdfinfo");
  EXPECT_TRUE(tools) << "poppler-utils missing (scripts/bootstrap installs it)";
  for (const Case& c : cases) {
    DEVMODEA dm = PaperMode(c.orientation, c.paper);
    std::string what = std::to_string(c.orientation) + "/" + std::to_string(c.paper);
    for (const char* name : {"Plenora Headless", "Plenora PDF"}) {
      HDC pr = CreateDCA(nullptr, name, nullptr, &dm);
      ASSERT_TRUE(pr) << name;
      int dpi = GetDeviceCaps(pr, LOGPIXELSX);
      // Points to pixels: 612 * 600 / 72 = 5100 at 600 dots per inch. The tolerance of 1 is for
      // sizes that do not divide evenly.
      EXPECT_NEAR(GetDeviceCaps(pr, HORZRES), c.wPts * dpi / 72.0, 1) << name << " " << what;
      EXPECT_NEAR(GetDeviceCaps(pr, VERTRES), c.hPts * dpi / 72.0, 1) << name << " " << what;
      // The printable width is the whole sheet; these printers keep no unprintable margin.
      EXPECT_EQ(GetDeviceCaps(pr, PHYSICALWIDTH), GetDeviceCaps(pr, HORZRES));
      EXPECT_NEAR(GetDeviceCaps(pr, HORZSIZE), c.wPts * 25.4 / 72, 1) << name << " " << what;
      DeleteDC(pr);
    }
    HDC pr = CreateDCA(nullptr, "Plenora PDF", nullptr, &dm);
    // The slash inside what is replaced before the folder is put in front, otherwise it would name
    // a subfolder.
    std::string out = dir.filePath(QString::fromStdString("paper" + what + ".pdf").replace('/', '_')).toStdString();
    DOCINFOA di{sizeof(DOCINFOA), "Paper", out.c_str(), nullptr, 0};
    ASSERT_GT(StartDocA(pr, &di), 0);
    PrintPages(pr, 1);
    ASSERT_GT(EndDoc(pr), 0);
    DeleteDC(pr);
    // The DC checks above still run for every paper when the tool is not there.
    if (!tools) continue;
    std::string info = PdfInfo("'" + out + "'");
    std::string size = std::to_string(c.wPts) + " x " + std::to_string(c.hPts) + " pts";
    EXPECT_NE(info.find("Page size: " + size), std::string::npos) << what << "\n" << info;
  }
}

TEST(Gdi, ResetDCTurnsTheNextPageAndIsRefusedInsideAPage) {
  QTemporaryDir dir;
  std::string out = dir.filePath("mixed.pdf").toStdString();
  HDC pr = CreateDCA(nullptr, "Plenora PDF", nullptr, nullptr);
  DOCINFOA di{sizeof(DOCINFOA), "Mixed", out.c_str(), nullptr, 0};
  ASSERT_GT(StartDocA(pr, &di), 0);
  PrintPages(pr, 1);
  DEVMODEA wide = PaperMode(DMORIENT_LANDSCAPE, DMPAPER_LETTER);
  // ResetDC gives back the same handle when it succeeds and null when it refuses.
  ASSERT_EQ(ResetDCA(pr, &wide), pr);
  EXPECT_EQ(GetDeviceCaps(pr, HORZRES), 600 * 11);
  EXPECT_EQ(GetDeviceCaps(pr, VERTRES), 600 * 17 / 2);
  ASSERT_GT(StartPage(pr), 0);
  // The far corner of the landscape sheet is drawn on.
  SetMapMode(pr, MM_TEXT);
  SelectObject(pr, GetStockObject(BLACK_BRUSH));
  // The block spans x = 6000 to 6600 and y = 4200 to 5100. A portrait sheet is 5100 wide, so all
  // of it would fall off the right side.
  Rectangle(pr, 600 * 10, 600 * 7, 600 * 11, 600 * 17 / 2);
  DEVMODEA tall = PaperMode(DMORIENT_PORTRAIT, DMPAPER_LEGAL);
  // Refused between StartPage and EndPage; the same settings are accepted below, once the page has
  // ended.
  EXPECT_EQ(ResetDCA(pr, &tall), nullptr);
  ASSERT_GT(EndPage(pr), 0);
  ASSERT_EQ(ResetDCA(pr, &tall), pr);
  PrintPages(pr, 1);
  ASSERT_GT(EndDoc(pr), 0);
  DeleteDC(pr);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(ResetDCA(screen, &wide), nullptr);  // not a printer
  ReleaseDC(nullptr, screen);
  ASSERT_TRUE(HaveTool("pdfinfo")) << "poppler-utils missing (scripts/bootstrap installs it)";
  std::string info = PdfInfo("-f 1 -l 3 '" + out + "'");
  EXPECT_NE(info.find("Page 1 size: 612 x 792 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page 2 size: 792 x 612 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page 3 size: 612 x 1008 pts"), std::string::npos) << info;
  // The landscape page's corner came out black, where a portrait sheet would have cut it off.
  std::system(("pdftoppm -r 20 -png -f 2 -l 2 '" + out + "' '" + dir.filePath("p").toStdString() + "'").c_str());
  QImage page(dir.filePath("p-2.png"));
  ASSERT_FALSE(page.isNull());
  // 11 inches at 20 dots per inch. The black block is 20 by 30 of these pixels, so the point 5 in
  // from the corner lies well inside it.
  EXPECT_EQ(page.width(), 220);
  EXPECT_EQ(qGray(page.pixel(page.width() - 5, page.height() - 5)), 0);
  QDir().mkpath(PLN_SHOTS_DIR);
  QFile::remove(PLN_SHOTS_DIR "/mixed.pdf");
  QFile::copy(QString::fromStdString(out), PLN_SHOTS_DIR "/mixed.pdf");
}

TEST(Gdi, ThinLinesOnThePdfPrinterStayCompactAndWhereThePixelsAre) {
  QTemporaryDir dir;
  std::string out = dir.filePath("rules.pdf").toStdString();
  HDC pr = CreateDCA(nullptr, "Plenora PDF", nullptr, nullptr);
  DOCINFOA di{sizeof(DOCINFOA), "Rules", out.c_str(), nullptr, 0};
  ASSERT_GT(StartDocA(pr, &di), 0);
  ASSERT_GT(StartPage(pr), 0);
  SelectObject(pr, GetStockObject(BLACK_PEN));
  SelectObject(pr, GetStockObject(NULL_BRUSH));
  // Sixty one-pixel outlines across the page, a dotted rule and a diagonal.
  for (int i = 0; i < 60; ++i) Rectangle(pr, 300, 300 + i * 100, 4800, 340 + i * 100);
  HPEN dot = CreatePen(PS_DOT, 0, 0);
  HGDIOBJ old = SelectObject(pr, dot);
  MoveToEx(pr, 300, 6400, nullptr);
  LineTo(pr, 4800, 6400);
  SelectObject(pr, old);
  DeleteObject(dot);
  MoveToEx(pr, 0, 0, nullptr);
  LineTo(pr, 600, 600);
  ASSERT_GT(EndPage(pr), 0);
  ASSERT_GT(EndDoc(pr), 0);
  DeleteDC(pr);
  // Each straight edge is one rectangle in the page, not a stroke for every pixel.
  EXPECT_LT(QFile(QString::fromStdString(out)).size(), 40000);
  ASSERT_TRUE(HaveTool("pdftoppm")) << "poppler-utils missing (scripts/bootstrap installs it)";
  // Rendered at the printer's own 600 dots per inch, so one image pixel is one device pixel. The
  // crop starts at (250, 250): page x or y = 300 is found at 50 in the image.
  std::system(("pdftoppm -r 600 -gray -x 250 -y 250 -W 200 -H 200 '" + out + "' '" + dir.filePath("r").toStdString() +
               "'").c_str());
  QImage crop(dir.filePath("r-1.pgm"));
  ASSERT_FALSE(crop.isNull());
  EXPECT_LT(qGray(crop.pixel(100, 50)), 128);   // the top edge at y = 300
  EXPECT_LT(qGray(crop.pixel(50, 70)), 128);    // the left edge at x = 300
  // Page point (350, 320), between the edges at 300 and 339 and off the diagonal, which runs
  // through points with x = y.
  EXPECT_GT(qGray(crop.pixel(100, 70)), 200);   // inside
  EXPECT_GT(qGray(crop.pixel(100, 48)), 200);   // above
}

TEST(Gdi, HeadlessPrinterKeepsPagesAsImages) {
  HDC pr = CreateDCA(nullptr, "Plenora Headless", nullptr, nullptr);
  DOCINFOA di{sizeof(DOCINFOA), "Test", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(pr, &di), 0);
  PrintPages(pr, 2);
  ASSERT_GT(EndDoc(pr), 0);
  EXPECT_EQ(pln::gdi::HeadlessPageCount(), 2);
  QDir().mkpath(PLN_SHOTS_DIR);
  // Pages count from 0, so this is the one labelled "Projection page 1". It can still be fetched
  // after EndDoc.
  ASSERT_TRUE(pln::gdi::SaveHeadlessPage(0, PLN_SHOTS_DIR "/headless_page1.png"));
  QImage page(PLN_SHOTS_DIR "/headless_page1.png");
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(page.width(), 150 * 17 / 2);
  // The rectangle's top-left corner at one inch and 2000 twips.
  int dpi = 150;
  // One inch is pixel 150, and 2000 * 150 / 1440 gives row 208 in whole numbers.
  EXPECT_EQ(page.pixel(dpi, 2000 * dpi / 1440) & 0xFFFFFF, 0u);
  DeleteDC(pr);
}

// Paints a blue block, a text and a line, at places that WindowPaintsThroughBeginPaint looks up
// again. The drawing must stay between BeginPaint and EndPaint; other messages, such as those that
// erase the background, go to the default procedure.
LRESULT CALLBACK PaintProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    HBRUSH b = CreateSolidBrush(RGB(0, 0, 200));
    RECT r{10, 10, 60, 40};
    FillRect(dc, &r, b);
    DeleteObject(b);
    LOGFONTA lf = Font("Arial", -14);
    HFONT f = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, f);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 10, 50, "Page drawn on a window", 22);
    SelectObject(dc, old);
    DeleteObject(f);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, 0, 80, nullptr);
    LineTo(dc, 200, 80);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

TEST(Gdi, WindowPaintsThroughBeginPaint) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PaintProc;
  wc.lpszClassName = "GdiPaintTest";
  // A system colour may stand in for a brush handle; the 1 is added so that colour number 0 does
  // not look like "no brush".
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(0, "GdiPaintTest", "Paint", WS_OVERLAPPEDWINDOW, 0, 0, 260, 160, nullptr, nullptr,
                           nullptr, nullptr);
  ASSERT_TRUE(w);
  ShowWindow(w, SW_SHOW);
  QWidget* rec = pln::win::WindowFace(w);
  ASSERT_TRUE(rec);
  QImage shot = rec->grab().toImage();
  QDir().mkpath(PLN_SHOTS_DIR);
  shot.save(PLN_SHOTS_DIR "/gdi_window_paint.png");
  // The grabbed picture may have more than one pixel per widget unit, so at() scales its
  // coordinates and the found corner is divided by the ratio.
  double ratio = shot.devicePixelRatio();
  auto at = [&](int x, int y) {
    return shot.pixel(static_cast<int>((x) * ratio), static_cast<int>((y) * ratio)) & 0xFFFFFF;
  };
  // The client area may sit inside a frame drawn by the face: find the blue block's corner.
  int bx = -1, by = -1;
  // Searching row by row from the top, the first blue pixel is the block's top-left corner, client
  // point (10, 10). The checks below are relative to it.
  for (int y = 0; y < shot.height() && bx < 0; ++y)
    for (int x = 0; x < shot.width(); ++x)
      if ((shot.pixel(x, y) & 0xFFFFFF) == 0x0000C8) {
        bx = x, by = y;
        break;
      }
  ASSERT_GE(bx, 0) << "no blue block painted";
  // The block from 10 to 60 by 10 to 40 is 50 by 30 pixels, so offset (49, 29) is its last pixel
  // and 50 is already past it.
  EXPECT_EQ(at(bx / ratio + 49, by / ratio + 29), 0x0000C8u);
  EXPECT_NE(at(bx / ratio + 50, by / ratio + 29), 0x0000C8u);  // the right edge is not filled
  // The line at client y 80 is black.
  EXPECT_EQ(at(bx / ratio + 5, by / ratio + 70), 0u);
  DestroyWindow(w);
}

}  // namespace

namespace {

// Returns TRUE for WM_INITDIALOG, which lets the dialog set the focus itself, and FALSE otherwise,
// which leaves the message to the default handling.
INT_PTR CALLBACK PlainDlgProc(HWND, UINT m, WPARAM, LPARAM) { return m == WM_INITDIALOG; }

TEST(GdiControls, DialogControlsGetTheTemplateFontAndPicturesShow) {
  TemplateBuilder t(DS_SETFONT | WS_POPUP | WS_CAPTION, 0, 0, 160, 80, "Fonts", "MS Sans Serif", 8);
  t.Item("STATIC", "Label", 101, WS_CHILD | WS_VISIBLE | SS_LEFT, 5, 5, 60, 10);
  t.Item("STATIC", "", 102, WS_CHILD | WS_VISIBLE | SS_BITMAP, 5, 20, 10, 10);
  HWND dlg = CreateDialogIndirectParamA(nullptr, t.Bytes().data(), nullptr, PlainDlgProc, 0);
  ASSERT_TRUE(dlg);
  HFONT f = reinterpret_cast<HFONT>(SendDlgItemMessageA(dlg, 101, WM_GETFONT, 0, 0));
  ASSERT_TRUE(f);
  // The dialog and its control share one font handle, so a control must not delete it.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(dlg, WM_GETFONT, 0, 0)), f);
  LOGFONTA lf{};
  ASSERT_EQ(GetObjectA(f, sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
  // 8 * 96 / 72 = 10.67, rounded to 11; negative because point sizes mean the character height.
  EXPECT_EQ(lf.lfHeight, -11);  // 8 points at 96 dpi
  // WM_SETFONT changes a control's face font.
  HFONT big = CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HWND label = GetDlgItem(dlg, 101);
  SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
  QWidget* lw = pln::win::WindowFace(label);
  EXPECT_EQ(lw->font().pixelSize(), 20);
  EXPECT_TRUE(lw->font().bold());
  // An SS_BITMAP picture takes the bitmap's size and shows it.
  HBITMAP bmp = CreateBitmap(24, 16, 1, 32, nullptr);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, bmp);
  RECT all{0, 0, 24, 16};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(mem, &all, red);
  // The bitmap must leave the memory DC before the control gets it, as a bitmap can be selected in
  // one DC at a time.
  SelectObject(mem, old);
  DeleteDC(mem);
  HWND pic = GetDlgItem(dlg, 102);
  SendMessageA(pic, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp));
  RECT pr;
  GetClientRect(pic, &pr);
  // The template asked for 10 by 10 dialog units; setting the image resized the control to the
  // bitmap's 24 by 16 pixels.
  EXPECT_EQ(pr.right, 24);
  EXPECT_EQ(pr.bottom, 16);
  QImage shot = pln::win::GrabWindow(pic);
  EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() / 2) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageA(pic, STM_GETIMAGE, IMAGE_BITMAP, 0)), bmp);
  // The dialog goes first because its controls still use the bitmap and the font. Both stay the
  // test's own and are deleted here.
  DestroyWindow(dlg);
  DeleteObject(bmp);
  DeleteObject(red);
  DeleteObject(big);
}

}  // namespace

namespace {

TEST(GdiControls, TheAboutBoxShowsItsNamedBitmap) {
  // Loaded once and kept, since the dialog's template and its picture come from this module.
  static HMODULE ui = LoadLibraryA("uitext.DLL");
  ASSERT_TRUE(ui);
  HWND dlg = CreateDialogParamA(reinterpret_cast<HINSTANCE>(ui), "ABOUT", nullptr, PlainDlgProc, 0);
  ASSERT_TRUE(dlg);
  ShowWindow(dlg, SW_SHOW);
  HWND pic = GetDlgItem(dlg, 1063);
  HBITMAP bmp = reinterpret_cast<HBITMAP>(SendMessageA(pic, STM_GETIMAGE, IMAGE_BITMAP, 0));
  // The test never sends an image, so the control must have loaded it from the name in the
  // template. For that reason the handle is not deleted here either.
  ASSERT_TRUE(bmp);
  BITMAP bm{};
  ASSERT_TRUE(GetObjectA(bmp, sizeof bm, &bm));
  RECT r;
  GetClientRect(pic, &r);
  EXPECT_EQ(r.right, bm.bmWidth);
  EXPECT_EQ(r.bottom, bm.bmHeight);
  QDir().mkpath(PLN_SHOTS_DIR);
  pln::win::WindowFace(dlg)->grab().save(PLN_SHOTS_DIR "/about_dialog.png");
  DestroyWindow(dlg);
}

}  // namespace

// The width of a line summed past the int's range stays the largest width, never a wrapped (negative) one.
TEST(Gdi, TheWidthOfAVeryLongLineDoesNotWrap) {
  Canvas c(40, 40);
  // 24 << 20 is 25,165,824 letters, a count that still fits an int; it is the sum of their widths
  // that does not.
  const std::string line(24u << 20, 'W');  // at this height some 200 pixels a letter: past 2^31 in all
  const SIZE shorter = Extent(c.dc, "Arial", -200, line.substr(0, 1000).c_str());
  const SIZE whole = Extent(c.dc, "Arial", -200, line.c_str());
  // More than 100,000 pixels for 1,000 letters means over 100 each, so the whole line is wider
  // than 2,500,000,000, beyond the int limit of 2,147,483,647. This shows that the case below
  // really overflows.
  ASSERT_GT(shorter.cx, 100000);
  EXPECT_GE(whole.cx, shorter.cx);
  EXPECT_EQ(whole.cx, std::numeric_limits<int>::max());
}
