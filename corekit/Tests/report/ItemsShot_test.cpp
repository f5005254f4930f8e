// A page of every kind of item drawn on an image and kept as build/shots/report_items.bmp, to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DBitmapRect.h"
#include "DataObject.h"
#include "DDrawingRect.h"
#include "DGdi.h"
#include "DLineGraphRect.h"
#include "DRectArray.h"
#include "DTextRect.h"
#include "ItemFixtures.h"

namespace {
// Draws one page of report items into a memory bitmap, saves the picture as a bitmap file and
// checks that enough of it is inked. The test installs the images, builds the items into a page,
// draws that page and hands the DC's bitmap to Picture, which puts the pixels behind the headers
// made by BitmapFile. Series feeds the line graph: its values come from a counter kept in the
// object, and it never reports an end, so its reader has to limit itself.
class Series : public DDataObject {
 public:
  explicit Series(double scale) : scale(scale) {}
  bool Get(double& v) override {
    // Scale 1 gives 0, 4, 10; scale 2000 is lowered by 4000 and gives -4000, 4000, 16000, so one
    // curve starts below zero.
    v = scale * (i * i + 3 * i) - (scale > 1500 ? 4000 : 0);
    ++i;
    return true;
  }
  using DDataObject::Get;
  double scale;
  int i = 0;
};

// The DC's picture as a 24-bit bitmap file.
std::string Picture(HDC dc, HBITMAP bitmap, int w, int h) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  // Bitmap rows are padded to four bytes: 5 pixels need 15 bytes and take 16.
  int stride = (w * 3 + 3) / 4 * 4;
  std::string bits(static_cast<size_t>(stride) * h, '\0');
  EXPECT_EQ(GetDIBits(dc, bitmap, 0, h, bits.data(), &info, DIB_RGB_COLORS), h);
  std::string file = BitmapFile(w, h, 0, 24);
  // The bits start after the 14-byte and 40-byte headers, as a 24-bit file made here has no colour
  // table. BitmapFile pads rows the same way, so the length stays the same.
  file.replace(14 + 40, bits.size(), bits);
  return file;
}
}  // namespace

TEST(ItemsShot, APageOfEveryKind) {
  ImageContainer images({{"LOGO.BMP", BitmapFile(48, 16, RGB(0, 51, 153))}, {"WAV.BMP", BitmapFile(16, 16, RGB(0, 128, 0))}});
  const int w = 816, h = 1056;  // a letter page at 96 dots an inch
  // In twips the page is 12240 wide and reaches down to -15840, hence the negative y values below.
  TwipsDC dc(w, h);
  DGdi* gdi = GetDGdi();
  HPEN thin = gdi->GetPen(gdi->CreatePen(PS_SOLID, 15, RGB(0, 0, 0)));
  HPEN blue = gdi->GetPen(gdi->CreatePen(PS_SOLID, 30, RGB(0, 70, 160)));
  HPEN red = gdi->GetPen(gdi->CreatePen(PS_SOLID, 30, RGB(190, 30, 30)));
  HPEN green = gdi->GetPen(gdi->CreatePen(PS_SOLID, 30, RGB(40, 140, 40)));
  HBRUSH pale = gdi->GetBrush(gdi->CreateBrush(BS_SOLID, RGB(225, 235, 250), 0));
  unsigned long big = gdi->InitFont("Arial", 16, 0), body = gdi->InitFont("Arial", 10, 0);
  DPageRect page;
  page.Add(new DBitmapRect(dc, 720, -720, 0, "LOGO.BMP", 1440, 0, 0));
  page.Add(new DTextRect(dc, 2400, -760, 0, 0, "Universal life proposal", big | kFontBold, RGB(0, 51, 153), 1));
  auto* banner = new DBannerRect(dc, 720, -1700, 0, 0, "Year|Premium", body | kFontBold, thin, 0);
  banner->PlaceBanner(720, 5000);
  page.Add(banner);
  page.Add(new DColumnRect(dc, 720, -2400, 0, 0, "2026\n2027\n)Note", body, DT_LEFT, 0, 1.2));
  page.Add(new DColumnRect(dc, 3000, -2400, 0, 0, "1,250.00\n1,312.50\n)est.", body, DT_RIGHT, 0, 1.2));
  auto* cell = new DCellRect(6000, -1700, 10800, -3000, blue, pale, 2, 0);
  cell->Add(new DTextRect(dc, 6300, -2100, 0, 0, "A rounded cell", body | kFontItalic, 0, 0));
  page.Add(cell);
  page.Add(new DEllipseRect(7000, -4000, 700, 400, red, pale, 0));
  page.Add(new DDiamondRect(8200, -3600, 9400, -4400, green, pale, 0));
  page.Add(new DArcRect(10200, -4000, 500, 400, 0, 180, blue, 0));
  auto* arrow = new DArrowRect(720, -3800, red, 0);
  arrow->AddArrowHead(4800, -4300);
  page.Add(arrow);
  page.Add(new DWavRect(dc, 5200, -3700, 0, "x.wav"));
  page.Add(new DLegendRect(720, -5000, 0, "Cash value", blue, "Death benefit", red, "Premiums", green));
  Series a(1), b(3), c(2000);
  page.Add(new DLineGraphRect(720, -5400, 20, thin, 0, &a, blue, &b, red, &c, green));
  page.Draw(dc);
  std::filesystem::create_directories(PLN_SHOTS_DIR);
  std::ofstream(std::string(PLN_SHOTS_DIR) + "/report_items.bmp", std::ios::binary)
      << Picture(dc, dc.bitmap, w, h);
  // Ink samples one point per pixel; the count catches a blank page, not a misplaced item.
  EXPECT_GT(dc.Ink(page.GetBounds()), 1000);
}
