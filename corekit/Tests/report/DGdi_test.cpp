// The report font, pen and brush tables and the application palette.
#include <gtest/gtest.h>

#include "DGdi.h"

namespace {
// Checks tables of fonts, pens and brushes whose entries are named by slot number, and the
// building of the 256-colour palette. The fixture gives each of its tests a freshly initialised
// table, so expected slot numbers count on from the entries that Init makes. Requests with equal
// values come back with the slot they already have, a new value takes the next free one, and a
// full table answers -1. Fonts are described first and turned into handles later, when a style is
// asked for. The palette tests at the end use no table.
struct Gdi : ::testing::Test {
  void SetUp() override { gdi.Init(); }
  DGdi gdi;
};

// Reads a font's description back from its handle. GetObjectA returns the number of bytes it
// filled in, so a bad handle fails the expectation and leaves the zeroed record to be returned.
LOGFONT FontOf(HFONT h) {
  LOGFONT lf{};
  EXPECT_EQ(GetObjectA(h, sizeof lf, &lf), static_cast<int>(sizeof lf));
  return lf;
}
}  // namespace

TEST_F(Gdi, InitMakesTheStockEntriesAndFourTimesFonts) {
  EXPECT_EQ(gdi.GetPen(0), GetStockObject(BLACK_PEN));
  EXPECT_EQ(gdi.GetBrush(0), GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(gdi.GetPen(1), nullptr);
  // Indexes outside the table, here 32 and -1, answer null just as the empty slot 1 does.
  EXPECT_EQ(gdi.GetPen(32), nullptr);
  EXPECT_EQ(gdi.GetPen(-1), nullptr);
  const int points[4] = {8, 12, 16, 20};
  for (int i = 0; i < 4; ++i) {
    DFontRec* f = gdi.GetFontRec(i);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->GetLogFont().lfFaceName, "Times New Roman");
    // Heights are in twips, 20 to the point, so 8 points give -160. In a LOGFONT the minus sign
    // asks for the character height rather than the cell height; GetFontHeight gives the same
    // figure without the sign.
    EXPECT_EQ(f->GetLogFont().lfHeight, -20 * points[i]);
    EXPECT_EQ(gdi.GetFontHeight(i), 20 * points[i]);
  }
  EXPECT_EQ(gdi.GetFontRec(4), nullptr);
  EXPECT_EQ(gdi.GetFontHeight(4), 0);
  EXPECT_EQ(gdi.GetFontRec(64), nullptr);
  // Init again empties the table.
  EXPECT_EQ(gdi.InitFont("Arial", 10, 0), 4);
  gdi.Init();
  EXPECT_EQ(gdi.GetFontRec(4), nullptr);
}

TEST_F(Gdi, InitFontReusesAnEqualFontAndStopsWhenFull) {
  int a = gdi.InitFont("Arial", 10, 0);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(gdi.InitFont("Arial", 10, 0), a);
  EXPECT_EQ(gdi.InitFont("Arial", 10, 900), 5);  // another escapement
  EXPECT_EQ(gdi.InitFont("arial", 10, 0), 6);    // faces compare with case
  // Init has already put 12-point Times New Roman in slot 1, so no new slot is taken.
  EXPECT_EQ(gdi.InitFont("Times New Roman", 12, 0), 1);
  // Each size from 107 points up is new, so the loop fills the slots that are left, in order.
  for (int i = 7; i < DGdi::kFonts; ++i) EXPECT_EQ(gdi.InitFont("Arial", 100 + i, 0), i);
  EXPECT_EQ(gdi.InitFont("Courier New", 9, 0), -1);
  // The search for an equal font comes before the search for a free slot, so a full table still
  // finds what it holds.
  EXPECT_EQ(gdi.InitFont("Arial", 10, 900), 5);
}

TEST_F(Gdi, FontIdsCarryTheStyleBits) {
  unsigned long id = 2;
  // The id is passed by reference and rewritten as well as returned. The flags stand for bold,
  // italic and underline, in that order.
  EXPECT_EQ(gdi.GetFont(id, true, false, true), 2ul | kFontBold | kFontUnderline);
  EXPECT_EQ(id, 2ul | kFontBold | kFontUnderline);
  // The style bits are replaced, not added: bold and underline from the call before are gone.
  EXPECT_EQ(gdi.GetFont(id, false, true, false), 2ul | kFontItalic);
  // Slot 9 holds no font, so both the result and the caller's id become 0, whatever style bits
  // came in.
  unsigned long none = 9 | kFontBold;
  EXPECT_EQ(gdi.GetFont(none, true, true, true), 0ul);
  EXPECT_EQ(none, 0ul);
  EXPECT_EQ(gdi.GetFontHandle(9), nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(gdi.SelectFont(dc, 9), nullptr);
  DeleteDC(dc);
}

TEST_F(Gdi, EachVariantIsMadeOnceOnFirstUse) {
  DFontRec* f = gdi.GetFontRec(3);
  for (int v = 0; v < 8; ++v) EXPECT_EQ(f->Variant(v), nullptr);
  unsigned long id = 3 | kFontBold | kFontItalic | kFontUnderline;
  HFONT h = gdi.GetFontHandle(id);
  ASSERT_NE(h, nullptr);
  // A variant's index is 4 for bold, 2 for italic and 1 for underline added up, so all three make
  // 7.
  EXPECT_EQ(f->Variant(7), h);
  EXPECT_EQ(gdi.GetFontHandle(id), h);
  // Asking for one style must not make the other seven.
  for (int v = 0; v < 7; ++v) EXPECT_EQ(f->Variant(v), nullptr);
  LOGFONT lf = FontOf(h);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfHeight, -400);
  EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
  LOGFONT plain = FontOf(gdi.GetFontHandle(3 | kFontItalic));
  EXPECT_EQ(plain.lfWeight, FW_NORMAL);
  EXPECT_EQ(plain.lfItalic, 1);
  EXPECT_EQ(plain.lfUnderline, 0);
  EXPECT_EQ(f->Variant(2), gdi.GetFontHandle(3 | kFontItalic));
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = gdi.SelectFont(dc, id);
  EXPECT_NE(old, nullptr);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), h);
  // Put the old font back first, so that the table's font is not left selected in the context.
  SelectObject(dc, old);
  DeleteDC(dc);
}

TEST_F(Gdi, ADcMakesTheNormalVariants) {
  EXPECT_EQ(gdi.GetFontHeight(1), 240);
  EXPECT_EQ(gdi.GetFontRec(1)->Variant(0), nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  // The height is worked out from the points with or without a context; passing one also makes the
  // font's plain variant, number 0, and only for that slot.
  EXPECT_EQ(gdi.GetFontHeight(1, dc), 240);
  EXPECT_NE(gdi.GetFontRec(1)->Variant(0), nullptr);
  EXPECT_EQ(gdi.GetFontRec(2)->Variant(0), nullptr);
  // Without a context SetupFonts makes nothing; with one it makes the plain variant of each of the
  // four fonts.
  gdi.SetupFonts(nullptr);
  EXPECT_EQ(gdi.GetFontRec(2)->Variant(0), nullptr);
  gdi.SetupFonts(dc);
  for (int i = 0; i < 4; ++i) EXPECT_NE(gdi.GetFontRec(i)->Variant(0), nullptr);
  DeleteDC(dc);
}

TEST_F(Gdi, PensAreSharedByValueAndTheStockPenIsNeverReused) {
  int black = gdi.CreatePen(PS_SOLID, 0, 0);
  EXPECT_EQ(black, 1);  // not slot 0, which holds the same-looking stock pen
  EXPECT_EQ(gdi.CreatePen(PS_SOLID, 0, 0), 1);
  EXPECT_EQ(gdi.CreatePen(PS_SOLID, 25, 0), 2);
  EXPECT_EQ(gdi.CreatePen(PS_DASH, 25, 0), 3);
  EXPECT_EQ(gdi.CreatePen(PS_SOLID, 25, RGB(255, 0, 0)), 4);
  LOGPEN lp{};
  ASSERT_EQ(GetObjectA(gdi.GetPen(4), sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnColor, RGB(255, 0, 0));
  EXPECT_EQ(lp.lopnWidth.x, 25);
  EXPECT_EQ(gdi.LookupPen(gdi.GetPen(3)), 3);
  EXPECT_EQ(gdi.LookupPen(gdi.GetPen(0)), 0);
  HPEN foreign = CreatePen(PS_SOLID, 1, 0);
  // A handle that the table does not hold gives 0, the same answer as for the stock pen, so 0
  // alone does not show that the pen was found.
  EXPECT_EQ(gdi.LookupPen(foreign), 0);
  EXPECT_EQ(gdi.LookupPen(reinterpret_cast<HPEN>(0x1234)), 0);
  EXPECT_EQ(gdi.LookupPen(nullptr), 0);
  DeleteObject(foreign);
  // Widths 105 to 131 fill slots 5 to 31, which is why width 131 is still found in slot 31 once
  // the table is full.
  for (int i = 5; i < DGdi::kPens; ++i) EXPECT_EQ(gdi.CreatePen(PS_SOLID, 100 + i, 0), i);
  EXPECT_EQ(gdi.CreatePen(PS_DOT, 1, 0), -1);
  EXPECT_EQ(gdi.CreatePen(PS_SOLID, 131, 0), 31);
  HDC dc = CreateCompatibleDC(nullptr);
  gdi.SelectPen(dc, 2);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), gdi.GetPen(2));
  EXPECT_EQ(gdi.SelectPen(dc, 40), nullptr);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteDC(dc);
}

TEST(GdiRecords, WrappedRecordsNeverMatch) {
  DPenRec wrapped(static_cast<HPEN>(GetStockObject(BLACK_PEN)));
  EXPECT_FALSE(wrapped.IsOwned());
  // The black stock pen looks like these values, but a record that only wraps a handle never
  // counts as equal, so CreatePen cannot hand out slot 0.
  EXPECT_EQ(wrapped.Compare(PS_SOLID, 0, 0), 0);
  DPenRec standard;
  // A default pen record describes a solid black pen 25 wide.
  EXPECT_EQ(standard.Compare(PS_SOLID, 25, 0), 1);
  EXPECT_EQ(standard.Compare(PS_SOLID, 24, 0), 0);
  DBrushRec brush(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(brush.Compare(BS_SOLID, 0, 0), 0);
  DBrushRec made;
  EXPECT_EQ(made.Compare(BS_SOLID, 0, 0), 1);
  DFontRec f("Arial", 9, 0);
  EXPECT_EQ(f.Compare("Arial", 9, 0), 1);
  EXPECT_EQ(f.Compare("ARIAL", 9, 0), 0);
  EXPECT_EQ(f.Compare("Arial", 9, 1), 0);
  // A copy describes the same font and makes handles of its own.
  HFONT h = f.GetFont(1, 0, 0);
  DFontRec g("Courier New", 10, 0);
  g = f;
  EXPECT_EQ(g.Compare("Arial", 9, 0), 1);
  EXPECT_EQ(g.GetHeight(), 180);
  // Index 4 is bold alone, the variant f has already made; the assignment did not bring its handle
  // along.
  EXPECT_EQ(g.Variant(4), nullptr);
  EXPECT_NE(g.GetFont(1, 0, 0), nullptr);
  EXPECT_EQ(f.Variant(4), h);
}

TEST_F(Gdi, BrushesAreSharedByValue) {
  EXPECT_EQ(gdi.CreateBrush(BS_SOLID, 0, 0), 1);
  EXPECT_EQ(gdi.CreateBrush(BS_SOLID, 0, 0), 1);
  EXPECT_EQ(gdi.CreateBrush(BS_HATCHED, RGB(0, 0, 255), HS_CROSS), 2);
  // The hatch is part of the comparison: same style and colour, but another slot.
  EXPECT_EQ(gdi.CreateBrush(BS_HATCHED, RGB(0, 0, 255), HS_VERTICAL), 3);
  EXPECT_EQ(gdi.LookupBrush(gdi.GetBrush(2)), 2);
  EXPECT_EQ(gdi.LookupBrush(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 0);
  for (int i = 4; i < DGdi::kBrushes; ++i) EXPECT_EQ(gdi.CreateBrush(BS_SOLID, static_cast<COLORREF>(i), 0), i);
  EXPECT_EQ(gdi.CreateBrush(BS_SOLID, RGB(1, 2, 3), 0), -1);
}

TEST_F(Gdi, ACopySharesTheRecords) {
  DGdi copy(gdi);
  int i = copy.InitFont("Arial", 11, 0);
  // The font was added through the copy, yet the first table finds it in the same slot.
  EXPECT_EQ(gdi.InitFont("Arial", 11, 0), i);
  EXPECT_EQ(copy.GetFontRec(i), gdi.GetFontRec(i));
  EXPECT_EQ(copy.GetPen(0), gdi.GetPen(0));
}

TEST(GdiInstance, OneInstanceInitialisedOnFirstUse) {
  DGdi* a = GetDGdi();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(GetDGdi(), a);
  // No Init is called here: GetDGdi has filled the table before returning it.
  EXPECT_EQ(a->GetPen(0), GetStockObject(BLACK_PEN));
  EXPECT_EQ(a->GetFontHeight(3), 400);
}

TEST(AppPalette, ReservedColoursThenTheColourCube) {
  PALETTEENTRY stock[20];
  ASSERT_EQ(GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, stock), 20u);
  PALETTEENTRY e[256];
  EXPECT_EQ(BuildAppPaletteEntries(20, e), 20);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(e[i].peRed, stock[i].peRed);
    EXPECT_EQ(e[i].peBlue, stock[i].peBlue);
  }
  auto same = [](const PALETTEENTRY& p, int r, int g, int b) {
    return p.peRed == r && p.peGreen == g && p.peBlue == b && p.peFlags == 0;
  };
  EXPECT_TRUE(same(e[20], 0, 0, 0));
  EXPECT_TRUE(same(e[21], 32, 0, 0));
  EXPECT_TRUE(same(e[27], 224, 0, 0));
  EXPECT_TRUE(same(e[28], 0, 32, 0));
  // After the reserved entries, entry n of the cube has red 32 * (n % 8), green 32 * (n / 8 % 8)
  // and blue 64 * (n / 64). Entry 63 is thus 224, 224, 0.
  EXPECT_TRUE(same(e[20 + 63], 224, 224, 0));
  EXPECT_TRUE(same(e[20 + 64], 0, 0, 64));
  // 235 = 3 * 64 + 5 * 8 + 3, hence blue 192, green 160 and red 96. With 20 entries reserved the
  // cube is cut off here.
  EXPECT_TRUE(same(e[255], 96, 160, 192));  // cube entry 235
  // Asked for more than the stock palette holds: only what it holds is copied.
  EXPECT_EQ(BuildAppPaletteEntries(200, e), 20);
  EXPECT_TRUE(same(e[20], 0, 0, 0));
  // No reserved colours (or out of range): the cube starts at entry 0 and covers all 256.
  for (int reserved : {0, 256, -3}) {
    EXPECT_EQ(BuildAppPaletteEntries(reserved, e), 0);
    EXPECT_TRUE(same(e[0], 0, 0, 0));
    EXPECT_TRUE(same(e[255], 224, 224, 192));
  }
}

TEST(AppPalette, NothingHappensOnTrueColour) {
  HPALETTE palette = nullptr;
  EXPECT_EQ(RealizeAppPalette(nullptr, &palette), nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  // The rest of the test holds only on a device without a palette, so this is asserted first.
  ASSERT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
  HGDIOBJ before = GetCurrentObject(dc, OBJ_PAL);
  EXPECT_EQ(RealizeAppPalette(dc, &palette), nullptr);
  EXPECT_EQ(palette, nullptr);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PAL), before);
  DeleteDC(dc);
}

// A template's point size is clamped to 0 to 1440 points before the twips are reckoned: no size overflows, a
// size beyond a page is a 20-inch font, a negative one a font of no height; clamped sizes share their slot.
TEST_F(Gdi, PointSizesAreClampedBeforeTheirTwips) {
  struct Case {
    int points;
    int kept;
  } cases[] = {{9, 9}, {1440, 1440}, {1441, 1440}, {7777646, 1440}, {200000000, 1440}, {2147483647, 1440},
               {0, 0}, {-5, 0}, {-2147483647 - 1, 0}};
  for (const Case& c : cases) {
    DFontRec f("Arial", c.points, 0);
    EXPECT_EQ(f.GetPoints(), c.kept) << c.points;
    EXPECT_EQ(f.GetHeight(), 20 * c.kept) << c.points;
    EXPECT_EQ(f.GetLogFont().lfHeight, -20 * c.kept) << c.points;
    EXPECT_EQ(f.Compare("Arial", c.kept, 0), 1) << c.points;
  }
  // Unclamped, 200000000 * 20 would be 4000000000, more than a 32-bit int holds. Clamped, it is
  // 1440 * 20 = 28800.
  const int big = gdi.InitFont("Arial", 200000000, 0);
  EXPECT_EQ(gdi.InitFont("Arial", 1440, 0), big);
  EXPECT_EQ(gdi.InitFont("Arial", 2147483647, 0), big);
  EXPECT_EQ(gdi.GetFontHeight(big), 28800);
  const int none = gdi.InitFont("Arial", -3, 0);
  // An empty slot also reports height 0, so the slot number is compared as well.
  EXPECT_NE(none, big);
  EXPECT_EQ(gdi.GetFontHeight(none), 0);
}
