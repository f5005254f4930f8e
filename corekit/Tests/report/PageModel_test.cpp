// The page model on a 96-dpi image DC mapped to twips: units, the viewport snapping, ids, pages, lines, word
// wrap, tabs, paragraphs, cells, banners and the turtle. Expected sizes come from the DC's own measures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DDrawingRect.h"
#include "DBitmapRect.h"
#include "DGdi.h"
#include "DKERNEL.h"
#include "DRectReport.h"
#include "DTextRect.h"
#include "owl/win/wingdi.h"
#include "DefinitionFixtures.h"
#include "ItemFixtures.h"
#include "win32/msgbox.h"

namespace {

// Owns a memory DC and its bitmap of 816 x 1056 pixels, a page of 8.5 x 11 inches at 96 dpi.
class PageDC {
 public:
  PageDC() {
    // The bitmap is made from the screen's DC, because a new memory DC holds a one-pixel
    // monochrome bitmap and anything compatible with it would be monochrome too.
    dc = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    bitmap = CreateCompatibleBitmap(screen, 816, 1056);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
  }
  ~PageDC() {
    // GDI does not delete a bitmap that is still selected into a DC, so the former one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // Lets a PageDC stand wherever an HDC is expected; ownership stays here.
  operator HDC() const { return dc; }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

// A report built with no template: one empty page, commands then called as a template would.
class PageModel : public ::testing::Test {
 protected:
  // The list of message boxes is shared by the whole process, so it is emptied before each test.
  // The DC gets its mapping before Initialize and Build, as the sizes they work with are measured
  // in it.
  void SetUp() override {
    pln::HeadlessBoxes().Clear();
    report.SetupDC(dc, 100.0, 1);
    report.Initialize(dc);
    report.Build(dc, 0);
  }
  // Follows the report's current page, so after a page change Item() counts the items of another
  // page.
  DPageRect* Page() { return report.GetPages()->CurrentPage(); }
  DRect* Item(int i) { return Page()->At(i); }
  // Measures with a throwaway item in the report's current font, so the answer holds only until
  // the font changes.
  int Width(const char* text) {
    DTextRect probe(dc, 0, 0, 0, 0, text, report.GetFont(), 0, 0);
    return probe.GetWidth();
  }

  // Declared before the report, so it exists first and is destroyed after it.
  PageDC dc;
  DRectReport report{nullptr};
};

// Lengths become twips, 1440 an inch, and the fraction is cut off: -0.0009 inches is -1.296 and
// gives -1, not -2.
TEST_F(PageModel, UnitsTruncateTowardZero) {
  EXPECT_EQ(report.WIDTH_TO_MAPMODE(1.0), 1440);
  EXPECT_EQ(report.WIDTH_TO_MAPMODE(0.0009), 1);   // 1.296
  EXPECT_EQ(report.HEIGHT_TO_MAPMODE(-0.0009), -1);
  // Here one unit is 20 twips, a point, and not a single twip.
  report.Twips();
  EXPECT_EQ(report.WIDTH_TO_MAPMODE(1), 20);
  report.Metric();
  EXPECT_EQ(report.WIDTH_TO_MAPMODE(2.54), 1440);
  report.Inches();
  // The origin enters positions but not lengths. Heights are subtracted since y falls down the
  // page: -2000 - 1440 = -3440. The inverse takes the origin off again: (3160 - 1000) / 1440 =
  // 1.5.
  report.SetOrigin(POINT{1000, -2000});
  EXPECT_EQ(report.HSCALES_TO_MAPMODE(1.0), 2440);
  EXPECT_EQ(report.VSCALES_TO_MAPMODE(1.0), -3440);
  EXPECT_DOUBLE_EQ(report.HMAPMODE_TO_SCALES(2440 + 720), 1.5);
  EXPECT_DOUBLE_EQ(report.VMAPMODE_TO_SCALES(-3440 - 720), 1.5);
  EXPECT_EQ(report.LogPageWidth(), 12240);
  EXPECT_EQ(report.LogPageHeight(), 15840);
}

// The window stays the page in twips, with a negative height so that y points up; only the
// viewport depends on the percentage. At 33 percent the width is rounded to 46 whole units a pixel
// and the height uses the same 46, which keeps both directions in scale.
TEST_F(PageModel, SetupDCSnapsFromSixUnitsAPixel) {
  struct Case {
    double percent;
    int exact;
    int width;
    int height;
  } cases[] = {
      {33, 0, 266, 344},     // 269 natural: 12240 / 269 + 0.5 -> 46, 12240 / 46; 348 -> 15840 / 46
      {33, 1, 269, 348},     // exact: the natural extents
      {100, 0, 816, 1056},   // 15 units a pixel, already whole
      {400, 0, 3264, 4224},  // under 6 units a pixel: unchanged
  };
  for (const Case& c : cases) {
    PageDC d;
    report.SetupDC(d, c.percent, c.exact);
    SIZE v{};
    GetViewportExtEx(d, &v);
    SIZE w{};
    GetWindowExtEx(d, &w);
    EXPECT_EQ(w.cx, 12240);
    EXPECT_EQ(w.cy, -15840);
    EXPECT_EQ(GetMapMode(d), MM_ANISOTROPIC);
    EXPECT_EQ(v.cx, c.width) << c.percent << " " << c.exact;
    EXPECT_EQ(v.cy, c.height) << c.percent << " " << c.exact;
  }
}

// An id set by Id() is used up by the next item that takes one and then falls back to 0. A line
// neither takes it nor clears it, so the 9 waits for the rectangle.
TEST_F(PageModel, IdsTakeNextIdExceptLines) {
  report.Id(7);
  report.Text("a", 0, 55);
  EXPECT_EQ(Item(0)->GetId(), 7);
  EXPECT_EQ(Item(0)->GetData(), 55);
  EXPECT_EQ(report.GetNextId(), 0);
  report.Text("b", 0, 55);
  EXPECT_EQ(Item(1)->GetId(), 0);
  EXPECT_EQ(Item(1)->GetData(), 0);  // data kept only with an id
  report.Id(9);
  report.LineTo(3, 3, 0);
  EXPECT_EQ(Item(2)->GetId(), 0);
  EXPECT_EQ(report.GetNextId(), 9);
  report.Rect(1, 1, 0);
  EXPECT_EQ(Item(3)->GetId(), 9);
  EXPECT_EQ(report.GetNextId(), 0);
}

// The right edge is left plus the full width, not the centre plus half of it: with an odd width,
// halving in integers loses one twip.
TEST_F(PageModel, CenterTextSpansTheCursorAndLeavesIt) {
  const int w = Width("Centred heading");
  report.Twips();
  report.GoXY(250, 72);  // x = 5000
  report.CenterText("Centred heading", 0, 0);
  EXPECT_EQ(Item(0)->GetLeft(), 5000 - w / 2);
  EXPECT_EQ(Item(0)->GetRight(), 5000 - w / 2 + w);
  EXPECT_EQ(report.GetCursor().x, 5000);
}

// Page() goes on to an existing next page and appends only after the last, so a template can
// return to earlier pages without adding more. GoPage puts the cursor at the margins, half an inch
// or 720 twips.
TEST_F(PageModel, PagesAreReusedAfterGoPage) {
  report.Text("one", 0, 0);
  report.Page();
  report.Page();
  ASSERT_EQ(report.NumPages(), 3);
  report.GoPage(1);
  EXPECT_EQ(report.PageNum(), 1);
  EXPECT_EQ(report.GetCursor().x, 720);
  EXPECT_EQ(report.GetCursor().y, -720);
  report.Page();
  EXPECT_EQ(report.PageNum(), 2);
  EXPECT_EQ(report.NumPages(), 3);
  report.GoPage(9);  // absent: the selection stays
  EXPECT_EQ(report.PageNum(), 2);
}

// With a side of 0 the other side is ignored as well. With both given, 11 x 8.5 becomes 15840 x
// 12240, and the report's logical width follows.
TEST_F(PageModel, PageSizeWithAZeroSideChangesOnlyTheOrientation) {
  report.PageSize(0, 8.5, 1);
  POINT size;
  Page()->GetPageSize(size);
  EXPECT_EQ(size.x, 12240);
  EXPECT_EQ(size.y, 15840);
  EXPECT_EQ(Page()->GetOrientation(), 1);
  report.PageSize(11, 8.5, 1);
  Page()->GetPageSize(size);
  EXPECT_EQ(size.x, 15840);
  EXPECT_EQ(size.y, 12240);
  EXPECT_EQ(report.LogPageWidth(), 15840);
}

// The answer tells whether anything changed.
TEST_F(PageModel, AdjustPageSizeFollowsTheCurrentPage) {
  EXPECT_EQ(report.AdjustPageSize(), 0);
  // Set on the page itself, behind the report's back, so the report's own size is out of date
  // until the next AdjustPageSize.
  Page()->SetPageSize(POINT{15840, 12240});
  EXPECT_EQ(report.AdjustPageSize(), 1);
  double w, h;
  report.GetReportPageSize(w, h);
  EXPECT_DOUBLE_EQ(w, 11.0);
  EXPECT_DOUBLE_EQ(h, 8.5);
}

// Stops are given out of order as 3, 1, 2 and kept by position, which GetTabPos and GetLastTab
// rely on. DelTab needs the position of an existing stop and does nothing between two of them.
TEST_F(PageModel, TabStopsStaySortedAndDelete) {
  report.SetTab(2, 3);
  report.SetTab(1, 1);
  report.SetTab(5, 2);
  ASSERT_EQ(report.GetTabCount(), 3);
  EXPECT_EQ(report.GetTabPos(0), 1440);
  EXPECT_EQ(report.GetTabPos(2), 4320);
  EXPECT_EQ(report.GetLastTab(), 4320);
  report.DelTab(2.5);  // no stop there
  EXPECT_EQ(report.GetTabCount(), 3);
  report.DelTab(3);
  EXPECT_EQ(report.GetTabCount(), 2);
  EXPECT_EQ(report.GetLastTab(), 2880);
  // Two stops are left, so 14 of these 20 fill the table and the others are ignored.
  for (int i = 0; i < 20; ++i) report.SetTab(1, 4 + i * 0.1);
  EXPECT_EQ(report.GetTabCount(), 16);  // the 17th is dropped
}

// From 2.3 inches the cursor goes on to 3.
TEST_F(PageModel, TabWithoutStopsGoesToTheNextWholeUnit) {
  report.GoXY(2.3, 1);
  report.Tab();
  EXPECT_EQ(report.GetCursor().x, 3 * 1440);
  EXPECT_EQ(report.GetJustify(), 1);
}

// Kind 2 puts the right edge of the text that follows at the stop, which can be done only once the
// segment is complete; hence the check after Eol.
TEST_F(PageModel, RightTabAlignsItsSegment) {
  report.SetTab(2, 4);
  report.Tab();
  report.Text("1,234.56", 0, 0);
  report.Eol();
  EXPECT_EQ(Item(0)->GetRight(), 4 * 1440);
  EXPECT_EQ(report.GetJustify(), 1);  // restored at the line's end
}

// While wrapping, line breaks in the text flow are the wrapper's business, and only Eol forces
// one. Down is negative, so the new y is smaller by the font height.
TEST_F(PageModel, NewLineIsIgnoredInWordWrapButEolEndsTheLine) {
  report.Aw();
  const int y = report.GetCursor().y;
  report.NewLine();
  EXPECT_EQ(report.GetCursor().y, y);
  report.Eol();
  EXPECT_EQ(report.GetCursor().y, y - report.GetFontHeight());
}

// The right margin of 5.5 inches leaves the line's end at 3 inches. Each break drops exactly one
// space, so joining the pieces with single spaces must give the text back.
TEST_F(PageModel, WordWrapBreaksAtTheLastSpaceThatFits) {
  report.Mr(8.5 - 3);  // a line from 720 to 4320
  report.Aw();
  std::string text;
  for (int i = 0; i < 12; ++i) text += "word" + std::to_string(i) + " ";
  text.pop_back();
  report.Text(text.c_str(), 5, 0);
  report.Eol();
  ASSERT_GE(Page()->NumRects(), 2);
  std::string joined;
  for (int i = 0; i < Page()->NumRects(); ++i) {
    auto* t = static_cast<DTextRect*>(Item(i));
    // Checked before the text is read, because the cast itself verifies nothing.
    ASSERT_EQ(t->isA(), kTextRect);
    EXPECT_EQ(t->GetLeft(), 720) << i;
    EXPECT_LE(t->GetRight(), 4320) << i;
    EXPECT_EQ(t->GetId(), 5);
    EXPECT_NE(t->GetText()[0], ' ');
    if (i) {
      EXPECT_LT(t->GetTop(), Item(i - 1)->GetTop());
      joined += " ";
    }
    joined += t->GetText();
    // The next word would not have fitted.
    if (i + 1 < Page()->NumRects()) {
      // Takes only the next line's first word; if that line has no space, find gives npos and
      // substr takes all of it.
      std::string next = static_cast<DTextRect*>(Item(i + 1))->GetText();
      std::string longer = std::string(t->GetText()) + " " + next.substr(0, next.find(' '));
      EXPECT_GT(720 + Width(longer.c_str()), 4320);
    }
  }
  EXPECT_EQ(joined, text);
}

// The line is 2160 twips wide, far too narrow for 120 Ws. The word moves to a line of its own,
// overflows it, and keeps " tail" behind it instead of being split again.
TEST_F(PageModel, AWordWiderThanTheLineIsPlacedWholeAndTheSplitEnds) {
  report.Mr(8.5 - 2);
  report.Aw();
  report.Text("ab ", 0, 0);
  std::string wide(120, 'W');
  report.Text((wide + " tail").c_str(), 0, 0);
  report.Eol();
  ASSERT_EQ(Page()->NumRects(), 2);
  EXPECT_EQ(static_cast<DTextRect*>(Item(1))->GetText(), wide + " tail");
  EXPECT_EQ(Item(1)->GetLeft(), 720);
}

// The text is 250 times 12 characters, 3000 in all. With n pieces, n - 1 spaces are dropped, so
// the lengths plus one for each piece come to 3001; a lost or doubled character at a split would
// show here.
TEST_F(PageModel, WordWrapSplitsPastAThousandCharacters) {
  report.Aw();
  std::string text;
  while (text.size() < 3000) text += "lorem ipsum ";
  report.Text(text.c_str(), 0, 0);
  report.Eol();
  size_t placed = 0;
  for (int i = 0; i < Page()->NumRects(); ++i) placed += std::string(static_cast<DTextRect*>(Item(i))->GetText()).size() + 1;
  EXPECT_GT(Page()->NumRects(), 20);
  EXPECT_EQ(placed, text.size() + 1);  // every piece and the space dropped after it, none after the last
}

// The tallest item sets the line height, here 20 * 20 = 400 twips. The text is lowered until its
// baseline, not its lower edge, is at -1120, level with the rectangle's bottom, and its height
// must stay as it was.
TEST_F(PageModel, LineAlignsTextBaselineWithOtherItemsBottoms) {
  report.Home();
  report.Text("Tg", 0, 0);
  const int textHeight = Item(0)->GetHeight();
  // Taken before Eol, which moves the items into place; it is the distance from the text's top to
  // its baseline.
  const int base = Item(0)->GetBaseline(dc);
  report.Twips();
  report.Rect(20, 20, 0);  // 400 x 400
  report.Eol();
  EXPECT_EQ(report.GetLineHeight(), 400);
  EXPECT_EQ(Item(1)->GetBottom(), -720 - 400);
  EXPECT_EQ(Item(0)->GetTop() - base, -720 - 400);
  EXPECT_EQ(Item(0)->GetHeight(), textHeight);
  EXPECT_EQ(report.GetCursor().y, -720 - 400);
}

// Without pagination the cursor simply runs past the page's lower edge at -15840.
TEST_F(PageModel, PaginationOffKeepsLinesOnThePage) {
  for (int i = 0; i < 80; ++i) report.Text("line", 0, 0), report.Eol();
  EXPECT_EQ(report.NumPages(), 1);
  EXPECT_LT(report.GetCursor().y, -15840);
}

// The bottom margin of 1440 puts the limit at -14400. The filler ends with at most 1200 twips left
// above it, so the paragraph begins on page 1 but cannot be finished there.
TEST_F(PageModel, ParagraphMovesToTheNextPageOnce) {
  report.Pagination(1);
  report.Mb(1);
  int lines = 0;
  while (report.GetCursor().y > -15840 + 1440 + 3 * 400) report.Text("filler", 0, 0), report.Eol(), ++lines;
  const int before = Page()->NumRects();
  report.StartParagraph();
  for (int i = 0; i < 6; ++i) report.Text(("para " + std::to_string(i)).c_str(), 0, 0), report.Eol();
  report.EndParagraph();
  ASSERT_EQ(report.NumPages(), 2);
  // At(0) is page 1, which must hold just the filler; the paragraph has to start at the top margin
  // of page 2.
  DRect* first = report.GetPages()->At(0);
  EXPECT_EQ(first->NumRects(), before);  // the paragraph left page 1 whole
  DPageRect* second = report.GetPages()->CurrentPage();
  ASSERT_EQ(second->NumRects(), 6);
  EXPECT_EQ(second->At(0)->GetTop(), -720);
  EXPECT_EQ(static_cast<DTextRect*>(second->At(0))->GetText(), std::string("para 0"));
  EXPECT_TRUE(pln::HeadlessBoxes().Shown().empty());
}

// Moving a paragraph that already starts at the top would gain no room, so it is split between
// pages and page 1 keeps its share.
TEST_F(PageModel, ParagraphFromTheTopOfAPageIsNotMoved) {
  report.Pagination(1);
  report.StartParagraph();
  for (int i = 0; i < 80; ++i) report.Text("para", 0, 0), report.Eol();
  report.EndParagraph();
  EXPECT_GE(report.NumPages(), 2);
  EXPECT_GT(report.GetPages()->At(0)->NumRects(), 30);
}

// The first StartParagraph is silent; the lone End before it and the second Start after it give
// one box each.
TEST_F(PageModel, ParagraphWarnings) {
  report.EndParagraph();
  report.StartParagraph();
  report.StartParagraph();
  const auto& shown = pln::HeadlessBoxes().Shown();
  // An ASSERT, because the lines below index into the list.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "No StartParagraph before EndParagraph");
  EXPECT_EQ(shown[1].text, "StartParagraph again before EndParagraph");
  EXPECT_EQ(shown[1].caption, "Warning");
}

// A failed request answers 0 and leaves the current font and its height alone. A font made on
// request gets an id from 4 up, and its height is its points times 20: 14 gives 280.
TEST_F(PageModel, FontsApplyOnlyWhenTheyExist) {
  EXPECT_EQ(report.Font("", 10, 0), 0u);
  EXPECT_EQ(report.GetFont(), 1u);
  EXPECT_EQ(report.F(40), 0);  // no font at index 40
  EXPECT_EQ(report.GetFont(), 1u);
  unsigned long f = report.Font("Arial", 14, 0);
  EXPECT_GE(f, 4u);
  EXPECT_EQ(report.GetFont(), f);
  EXPECT_EQ(report.GetFontHeight(), 280);
  report.Fg();
  EXPECT_EQ(report.GetFont(), 3u);
  EXPECT_EQ(report.GetFontHeight(), 400);
}

// The | in a banner's text starts a new line. While the banners wait, they are items 0 and 1 and
// the two columns items 2 and 3.
TEST_F(PageModel, BannerWithoutColumnsVanishesAndOthersSpanTheirColumns) {
  char lonely[] = "Nobody's";
  char head[] = "Values|at year end";
  report.Banner(dc, lonely, 0, 0);
  report.Banner(dc, head, 0, 0);
  report.Eol();
  report.GoXY(1, 2);
  report.Column(dc, "1\n2\n3", 0, 0, 2, 2);
  report.Go(0.5, 0);
  report.Column(dc, "10\n20\n30", 0, 0, 2, 2);
  // Read before PlaceBanners, which removes the banner without columns and so shifts every later
  // index down by one.
  const int left = Item(2)->GetLeft();
  const int right = Item(3)->GetRight();
  report.PlaceBanners();
  ASSERT_EQ(Page()->NumRects(), 3);
  auto* banner = static_cast<DBannerRect*>(Item(0));
  EXPECT_EQ(banner->GetText(), std::string("Values\nat year end"));
  EXPECT_EQ(banner->GetLeft(), left);
  EXPECT_EQ(banner->GetRight(), right);
}

// Eight banners can wait at a time; a further one leaves no item.
TEST_F(PageModel, NinthWaitingBannerIsDiscarded) {
  for (int i = 0; i < 9; ++i) {
    char t[] = "B";
    report.Banner(dc, t, 0, 0);
  }
  EXPECT_EQ(Page()->NumRects(), 8);
}

// Between CellBegin and CellEnd, items go into the cell instead of the page, and positions count
// from the cell's corner without margins. Both calls refuse misuse by their result: nullptr for a
// cell within a cell, 0 for an end without a beginning.
TEST_F(PageModel, CellsHoldTheirContentsWithTheirOwnOrigin) {
  report.GoXY(1, 1);
  DCellRect* cell = report.CellBegin(2, 1, 0, nullptr, nullptr, 3);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(report.CellBegin(1, 1, 0, nullptr, nullptr, 0), nullptr);  // no nesting
  report.GoXY(0, 0);
  EXPECT_EQ(report.GetCursor().x, 1440);
  EXPECT_EQ(report.GetCursor().y, -1440);
  report.Text("inside", 0, 0);
  report.CellEnd();
  ASSERT_EQ(Page()->NumRects(), 1);
  ASSERT_EQ(cell->NumRects(), 2);  // its frame, then the text
  EXPECT_EQ(static_cast<DTextRect*>(cell->At(1))->GetText(), std::string("inside"));
  EXPECT_EQ(cell->GetId(), 3);
  report.GoXY(0, 0);
  EXPECT_EQ(report.GetCursor().x, 720);  // the page's origin again (margins applied)
  EXPECT_EQ(report.GetCursor().y, -720);
  EXPECT_EQ(report.CellEnd(), 0);
}

// Arrows between cells side by side or stacked run straight between the middles of the facing
// edges. A missing cell gives no arrow, hence three cells and two arrows.
TEST_F(PageModel, CellArrowsJoinFacingEdges) {
  report.GoXY(1, 1);
  DCellRect* a = report.CellBegin(1, 1, 0, nullptr, nullptr, 0);
  report.CellEnd();
  report.GoXY(3, 1);
  DCellRect* b = report.CellBegin(1, 1, 0, nullptr, nullptr, 0);
  report.CellEnd();
  report.GoXY(1, 3);
  DCellRect* c = report.CellBegin(1, 1, 0, nullptr, nullptr, 0);
  report.CellEnd();
  report.CellArrow(a, b, 0);
  report.CellArrow(a, c, 0);
  report.CellArrow(nullptr, c, 0);
  ASSERT_EQ(Page()->NumRects(), 5);
  auto* side = static_cast<DArrowRect*>(Item(3));
  ASSERT_EQ(side->isA(), kArrowRect);
  // a spans x 1440-2880, y -1440..-2880; b x 4320-5760; c y -4320..-5760.
  EXPECT_EQ(side->GetPoints()[0].x, 2880);
  EXPECT_EQ(side->GetPoints()[0].y, -2160);
  EXPECT_EQ(side->GetPoints()[1].x, 4320);
  EXPECT_EQ(side->GetPoints()[1].y, -2160);
  auto* down = static_cast<DArrowRect*>(Item(4));
  EXPECT_EQ(down->GetPoints()[0].x, 2160);
  EXPECT_EQ(down->GetPoints()[0].y, -2880);
  EXPECT_EQ(down->GetPoints()[1].x, 2160);
  EXPECT_EQ(down->GetPoints()[1].y, -4320);
}

// Going from a's centre to its right edge is 1440 across and, at that slope, 480 down: -2160 - 480
// = -2640. At b's left edge the same 480 is taken back: -3600 + 480 = -3120.
TEST_F(PageModel, CellArrowOnASlopeLeavesThroughTheNearerEdge) {
  report.GoXY(1, 1);
  DCellRect* a = report.CellBegin(2, 1, 0, nullptr, nullptr, 0);
  report.CellEnd();
  report.GoXY(4, 2);
  DCellRect* b = report.CellBegin(2, 1, 0, nullptr, nullptr, 0);
  report.CellEnd();
  report.CellArrow(a, b, 0);
  auto* arrow = static_cast<DArrowRect*>(Item(2));
  // Centres (2880, -2160) and (7200, -3600): slope -1/3, flatter than 1440 / 2880, so the sides are crossed.
  EXPECT_EQ(arrow->GetPoints()[0].x, 4320);
  EXPECT_EQ(arrow->GetPoints()[0].y, -2640);
  EXPECT_EQ(arrow->GetPoints()[1].x, 5760);
  EXPECT_EQ(arrow->GetPoints()[1].y, -3120);
}

// Headings count counter-clockwise in degrees from 0, pointing right, and are kept from 0 to 359.
// A right turn of 90 gives 270, straight down; a left turn of 450 makes 720, which is 0 again.
TEST_F(PageModel, TurtleTurnsAndDrawsByHeading) {
  report.GoXY(2, 2);
  report.TurtleRight(90);
  EXPECT_EQ(report.GetHeading(), 270);
  report.TurtleForward(1);
  EXPECT_NEAR(report.YPos(), 3, 1e-3);
  EXPECT_EQ(Page()->NumRects(), 0);  // pen up: only a move
  report.TurtlePenDown();
  report.TurtleLeft(450);
  EXPECT_EQ(report.GetHeading(), 0);
  report.TurtleForward(1);
  ASSERT_EQ(Page()->NumRects(), 1);
  auto* line = static_cast<DLineRect*>(Item(0));
  // Template positions truncate: cos 270 degrees is a hair below 0.
  EXPECT_NEAR(line->GetPoints()[0].x, 2880, 1);
  EXPECT_NEAR(line->GetPoints()[0].y, -4320, 1);
  EXPECT_NEAR(line->GetPoints()[1].x, 4320, 1);
  EXPECT_NEAR(report.XPos(), 3, 1e-3);
}

// Absolute paths and paths that climb out of the folder are refused with 0 and add no item. An
// item for a missing file still gets the size asked for.
TEST_F(PageModel, MetafilesAreReadOnlyFromTheRunFolder) {
  DefinitionFolder folder;
  DMacroKernel::SetRunFolder(folder.Path());
  EXPECT_EQ(report.Metafile("/etc/hostname", 1, 1), 0);
  EXPECT_EQ(report.Metafile("../outside.wmf", 1, 1), 0);
  EXPECT_EQ(Page()->NumRects(), 0);
  EXPECT_EQ(report.Metafile("picture.wmf", 1, 1), 1);  // inside: an item, empty while the file is missing
  ASSERT_EQ(Page()->NumRects(), 1);
  EXPECT_EQ(Item(0)->GetWidth(), 1440);
  // The folder is a static setting and would otherwise stay in force for later tests.
  DMacroKernel::SetRunFolder("");
}

// Lengths are limited to 1 << 24 twips either way and a page side to 1000 inches, while NaN counts
// as 0.
TEST_F(PageModel, AbsurdTemplateValuesStayWithinBounds) {
  report.GoXY(1e300, -1e300);  // clamped, then the margins apply
  EXPECT_EQ(report.GetCursor().x, 720);
  EXPECT_EQ(report.WIDTH_TO_MAPMODE(1e300), 1 << 24);
  EXPECT_EQ(report.WIDTH_TO_MAPMODE(-1e300), -(1 << 24));
  EXPECT_EQ(report.WIDTH_TO_MAPMODE(std::nan("")), 0);
  report.PageSize(1e300, 1e300, 0);
  EXPECT_EQ(report.LogPageWidth(), 1440000);
  // The lowest int, written as a difference because 2147483648 does not fit an int. Its sign
  // cannot be changed in int either, so the turn has to be reduced first: 127 + 1 = 128 degrees.
  report.TurtleRight(-2147483647 - 1);
  EXPECT_EQ(report.GetHeading(), (2147483647 % 360 + 1) % 360);
  // Adding this to 128 directly would overflow; reduced, it is 127.
  report.TurtleLeft(2147483647);
  EXPECT_GE(report.GetHeading(), 0);
  EXPECT_LT(report.GetHeading(), 360);
  // 300 steps of 1 << 24 would add up to about 5.0e9, beyond an int, so the cursor has to stop at
  // a floor.
  report.SetSpacingLines(1e300);
  for (int i = 0; i < 300; ++i) report.Eol();
  EXPECT_EQ(report.GetCursor().y, -(1 << 30));
}

// Build answers 0 but still leaves a page, so callers can use CurrentPage() at once. The
// annotations get as many pages as the report has.
TEST_F(PageModel, BuildWithoutATemplateGivesOneEmptyPage) {
  DRectReport empty(nullptr);
  empty.Initialize(dc);
  EXPECT_EQ(empty.Build(dc, 1), 0);
  ASSERT_EQ(empty.NumPages(), 1);
  EXPECT_EQ(empty.GetPages()->CurrentPage()->NumRects(), 0);
  empty.InitAnnotations();
  EXPECT_EQ(empty.GetAnnotations()->NumPages(), 1);
}

TEST_F(PageModel, BitmapHOWritesItsCaptionOverTheImageAndComesBack) {
  DefinitionFolder folder;
  folder.WriteBasicTypes();
  // The names are in capitals while the template below uses lower case, so the lookup must ignore
  // case.
  ImageContainer images({{"LOGO.BMP", BitmapFile(200, 100)}, {"BW_LOGO.BMP", BitmapFile(200, 100)}});
  DMacroKernel::showBitmapHO = true;
  const char source[] = "{@goxy(1, 1)@bitmapHO(\"logo.bmp\", 3, 1)@text(\"after\")@goxy(1, 3)"
                        "@bitmapHO(\"bw_logo.bmp\", 3, 1)}";
  // The length leaves out the literal's closing NUL.
  ASSERT_TRUE(report.PlugCompile(source, sizeof source - 1));
  report.Initialize(dc);
  report.Build(dc, 0);
  // The flag is static, so it is put back before the ASSERTs below, which leave the test when they
  // fail.
  DMacroKernel::showBitmapHO = false;
  // Two bitmaps, a caption for each, and the text between them.
  ASSERT_EQ(Page()->NumRects(), 5);
  auto* bitmap = static_cast<DBitmapRect*>(Item(0));
  ASSERT_EQ(bitmap->isA(), kBitmapRect);
  EXPECT_EQ(bitmap->GetLeft(), 1440);
  EXPECT_EQ(bitmap->GetWidth(), 3 * 1440);
  auto* caption = static_cast<DTextRect*>(Item(1));
  ASSERT_EQ(caption->isA(), kTextRect);
  EXPECT_EQ(caption->GetText(), std::string("Prepared by Head Office"));
  EXPECT_EQ(caption->GetLeft(), 3 * 1440);  // two inches right of the image's corner
  EXPECT_EQ(caption->GetColor(), 0xFFFFFFu);
  EXPECT_EQ(GetDGdi()->GetFontRec(caption->GetFontId())->GetPoints(), 8);
  // The cursor came back to the image's right edge, in the template's font.
  auto* after = static_cast<DTextRect*>(Item(2));
  EXPECT_EQ(after->GetLeft(), 1440 + 3 * 1440);
  EXPECT_EQ(after->GetFontId(), 1u);
  EXPECT_EQ(after->GetColor(), 0u);
  EXPECT_EQ(static_cast<DTextRect*>(Item(4))->GetColor(), 0u);  // black on a black-and-white image
}

}  // namespace
