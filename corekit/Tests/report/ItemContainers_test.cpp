// Item containers: arrays, cells, pages and paged arrays; copies and clip-buffer records of every kind.
#include <gtest/gtest.h>

#include "ClipBuffer.h"
#include "DBitmapRect.h"
#include "DDrawingRect.h"
#include "DGdi.h"
#include "DLineGraphRect.h"
#include "DRectArray.h"
#include "DTextRect.h"
#include "ItemFixtures.h"

namespace {
// Builds page items in memory and checks the containers that hold them: how they find, order,
// move, copy and free their items, and how they write them to a binary buffer and read them back.
// Positions are in twips with y growing upwards, so items further down a page have more negative
// values. A container owns what is added to it, which is why the tests add new items and do not
// delete them. Buffers are filled first and then set back to position 0 before an item or
// container is constructed from them.
DRectRect* Box(int l, int t, int r, int b, int id = 0) { return new DRectRect(l, t, r, b, nullptr, nullptr, id); }

// Writes an item into a fresh binary buffer and reads it back through an array, as a clipboard round trip.
DRect* RoundTrip(DRect* item) {
  DRectArray a(0, 0, 0);
  // The array owns the item from here on; the caller must not use its pointer again.
  a.Add(item);
  DBinaryClipBuffer buffer;
  EXPECT_EQ(a.PutInClipBuffer(buffer), 1);
  buffer.SetReadPos(0);
  DRectArray back(buffer);
  EXPECT_EQ(back.NumRects(), 1);
  // Callers check for null before they use the result, so a lost item ends the test there.
  if (back.NumRects() != 1) return nullptr;
  DRect* r = back.At(0);
  // Taking the item out does not delete it, so it outlives the local array. The caller has to
  // delete it.
  back.RemoveAt(0);
  return r;
}

// Counts deletions of the items it makes.
struct Counted : DRect {
  // The member is set from the parameter of the same name. The counter belongs to the test and
  // must outlive the item.
  explicit Counted(int* deaths) : DRect(0, 0, 0, 0), deaths(deaths) {}
  ~Counted() override { ++*deaths; }
  int* deaths;
};
}  // namespace

TEST(RectArray, BoundsHitsAndOrder) {
  DRectArray a(0, 0, 0);
  a.Add(Box(100, -100, 500, -500, 1));
  a.Add(Box(300, -300, 700, -700, 2));
  EXPECT_EQ(a.GetLeft(), 100);
  // The bottom is the lowest value of all items, -700 from the second box, since y falls down the
  // page.
  EXPECT_EQ(a.GetBottom(), -700);
  EXPECT_EQ(a.FindHit(400, -400)->GetId(), 2);  // the later one
  EXPECT_EQ(a.FindHit(150, -150)->GetId(), 1);
  // A point may miss the box by up to 10 units: 100 - 90 is still a hit, 100 - 89 is not.
  EXPECT_EQ(a.FindHit(90, -150)->GetId(), 1);   // 10 units left
  EXPECT_EQ(a.FindHit(89, -150), nullptr);      // 11
  EXPECT_EQ(a.FindHit(2000, 2000), nullptr);
  EXPECT_EQ(a.FindHit(1)->GetId(), 1);
  EXPECT_EQ(a.FindHit(0), nullptr);
  // Inserting at 0 moves the others up, and the array's top rises from -100 to 0 with the new box.
  a.AddAt(Box(0, 0, 10, -10, 3), 0);
  EXPECT_EQ(a.At(0)->GetId(), 3);
  EXPECT_EQ(a.GetTop(), 0);
  EXPECT_EQ(a.At(5), nullptr);
  DRect* removed = a.At(0);
  EXPECT_EQ(a.RemoveAt(0), 1);
  EXPECT_EQ(a.NumRects(), 2);
  // RemoveAt only takes the item out, so the test has to free it. Delete, below, needs no such
  // step.
  delete removed;
  EXPECT_EQ(a.Delete(nullptr), 0);
  DRectRect stranger(0, 0, 1, 1, nullptr, nullptr, 0);
  // An item the array does not hold is refused. This one is on the stack and must not be freed.
  EXPECT_EQ(a.Delete(&stranger), 0);
  EXPECT_EQ(a.Delete(a.At(1)), 1);
  EXPECT_EQ(a.NumRects(), 1);
  a.ReDeploy();
  // With the second box gone the right edge is 500 again, from the box that is left, not 700.
  EXPECT_EQ(a.GetRight(), 500);
  // The search does not descend: a cell is found as the cell.
  auto* cell = new DCellRect(2000, -2000, 3000, -3000, nullptr, nullptr, 1, 0);
  cell->Add(Box(2100, -2100, 2200, -2200, 9));
  a.Add(cell);
  EXPECT_EQ(a.FindHit(2150, -2150), cell);
  EXPECT_EQ(a.FindHit(9), nullptr);
}

TEST(RectArray, HitOnLinePicksTheNearestDrawingOnly) {
  DRectArray a(0, 0, 0);
  // This box covers the points tried at x 500, but it is a shape and not a drawing, so HitOnLine
  // passes over it.
  a.Add(Box(0, 100, 1000, -100));
  auto* far = new DLineRect(0, 20, nullptr, 0);
  far->AddEndPoint(1000, 20);
  auto* near = new DLineRect(0, 0, nullptr, 0);
  near->AddEndPoint(1000, 0);
  a.Add(far);
  a.Add(near);
  // The point is 1 unit from one line and 19 from the other. In the next check the distances are
  // swapped and so is the answer, although the order in the array is the same.
  EXPECT_EQ(a.HitOnLine(500, 1), near);
  EXPECT_EQ(a.HitOnLine(500, 19), far);
  EXPECT_EQ(a.HitOnLine(500, 90), nullptr);  // only the shape is there
  EXPECT_EQ(a.HitOnLine(5000, 0), nullptr);
}

TEST(Cells, FramesByShape) {
  DGdi* gdi = GetDGdi();
  struct Case {
    // The kind of item expected as the frame, or -1 where the cell should start out empty, as for
    // a shape number with no frame.
    int shape, frameKind;
  } cases[] = {{0, kRectRect}, {1, -1}, {2, kRoundRectRect}, {3, kEllipseRect}, {4, kDiamondRect}, {7, -1}};
  for (const Case& c : cases) {
    DCellRect cell(1000, -1000, 3000, -2000, gdi->GetPen(0), gdi->GetBrush(0), c.shape, 5);
    EXPECT_EQ(cell.isA(), kCellRect);
    EXPECT_EQ(cell.GetId(), 5);
    if (c.frameKind < 0) {
      EXPECT_EQ(cell.NumRects(), 0) << c.shape;
      continue;
    }
    ASSERT_EQ(cell.NumRects(), 1) << c.shape;
    DRect* frame = cell.At(0);
    EXPECT_EQ(frame->isA(), c.frameKind);
    // The frame takes over the cell's rectangle but not its id, 5.
    EXPECT_EQ(frame->GetId(), 0);
    EXPECT_EQ(frame->GetLeft(), 1000);
    EXPECT_EQ(frame->GetTop(), -1000);
    EXPECT_EQ(frame->GetRight(), 3000);
    EXPECT_EQ(frame->GetBottom(), -2000);
  }
  // Drawn: the frame and then the contents over it.
  TwipsDC dc;
  // The frame is an ellipse around the middle 3000, -2250, filled with white.
  DCellRect drawn(1500, -1500, 4500, -3000, gdi->GetPen(0), static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), 3, 0);
  drawn.Add(Box(2900, -2150, 3100, -2350));
  drawn.Draw(dc);
  EXPECT_EQ(dc.At(3000, -1500), RGB(0, 0, 0));   // the ellipse touches the top edge in its middle
  EXPECT_EQ(dc.At(1500, -2250), RGB(0, 0, 0));   // and the left edge
  EXPECT_EQ(dc.At(1560, -1560), RGB(255, 255, 255));  // not the corner
  // The left edge of the inner box. Had the frame been drawn last, its white filling would have
  // covered it.
  EXPECT_EQ(dc.At(2900, -2250), RGB(0, 0, 0));   // the box inside, drawn after the frame
  DCellRect cell(0, 0, 100, -100, nullptr, nullptr, 0, 0);
  cell.SetMargins(RECT{1, 2, 3, 4});
  cell.SetOrg(POINT{7, 8});
  DCellRect copy(cell);
  RECT m, c;
  POINT o;
  copy.GetMargins(m);
  copy.GetCell(c);
  copy.GetOrg(o);
  EXPECT_EQ(m.bottom, 4);
  EXPECT_EQ(c.right, 100);
  EXPECT_EQ(o.y, 8);
  // The copy has one frame, a copy of the original's; copying does not add a second from the
  // shape.
  EXPECT_EQ(copy.NumRects(), 1);
  EXPECT_NE(copy.At(0), cell.At(0));
}

TEST(Pages, Justification) {
  RECT layout{0, 0, 4000, -15000};
  POINT cursor{3000, 0};
  DPageRect page;
  for (int i = 0; i < 3; ++i) page.Add(Box(100 * i, 0, 100 * i + 200, -200));
  // Mode 4 spreads the items evenly. Three items in a width of 4000 make four gaps of 1000, so
  // their middles go to 1000, 2000 and 3000.
  EXPECT_EQ(page.ApplyJustify(4, layout, cursor), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(page.At(i)->GetLeft() + page.At(i)->GetWidth() / 2, 1000 * (i + 1));
  EXPECT_EQ(cursor.x, 0);
  // Each call closes the segment it has moved. The next one starts at item 3 and leaves the items
  // before it alone.
  EXPECT_EQ(page.GetSegmentStart(), 3);

  // Only the new segment moves.
  page.Add(Box(720, -300, 1720, -500));
  page.Add(Box(1720, -300, 2720, -500));
  RECT wide{0, 0, 10000, -15000};
  // Mode 2 moves the segment as a whole to the right edge. Its right end is at 2720, so both boxes
  // shift by 10000 - 2720 = 7280, and the first lands at 720 + 7280 = 8000.
  EXPECT_EQ(page.ApplyJustify(2, wide, cursor), 7280);
  EXPECT_EQ(page.At(3)->GetLeft(), 8000);
  EXPECT_EQ(page.At(4)->GetRight(), 10000);
  EXPECT_EQ(page.At(0)->GetLeft(), 1000 - 100);

  page.Add(Box(0, -600, 1000, -800));
  // Mode 3 centres: (10000 - 1000) / 2 = 4500.
  EXPECT_EQ(page.ApplyJustify(3, wide, cursor), 4500);
  for (int mode : {1, 6}) {
    // The call before closed its segment, so each mode gets a new box to work on. Modes 1 and 6
    // leave it where it is.
    page.Add(Box(0, -900, 100, -1000));
    EXPECT_EQ(page.ApplyJustify(mode, wide, cursor), 0);
    EXPECT_EQ(page.At(page.NumRects() - 1)->GetLeft(), 0);
  }
}

TEST(Pages, DecimalJustificationTriesEarlierItems) {
  TwipsDC dc;
  DPageRect page;
  page.Add(new DTextRect(dc, 0, 0, 0, 0, "12.5", 1, 0, 0));
  // The last item's decimal point already sits at the tab: the one before decides.
  page.Add(Box(3000, 0, 3000, -10));
  // For decimal justification the left edge of the layout, 3000, is the tab.
  RECT layout{3000, 0, 9000, -15000};
  POINT cursor{0, 0};
  // Measured before the call, because the shift moves the decimal point along with the text.
  int dot = page.At(0)->GetDecimalPoint(nullptr);
  int shift = page.ApplyJustify(5, layout, cursor);
  EXPECT_EQ(shift, 3000 - dot);
  // The point started at dot and moved by 3000 - dot, so it is now exactly on the tab.
  EXPECT_EQ(page.At(0)->GetDecimalPoint(nullptr), 3000 - dot + dot);
}

TEST(Pages, SizesAndClear) {
  DPageRect page;
  POINT s;
  page.GetPageSize(s);
  // The default page is 8.5 by 11 inches at 1440 twips to the inch.
  EXPECT_EQ(s.x, 12240);
  EXPECT_EQ(s.y, 15840);
  // A size with a zero side is refused as a whole and the old one stays.
  page.SetPageSize(POINT{0, 100});
  page.GetPageSize(s);
  EXPECT_EQ(s.x, 12240);
  page.SetPageSize(POINT{15840, 12240});
  page.SetOrientation(1);
  page.Add(Box(0, 0, 10, -10));
  RECT l{0, 0, 100, -100};
  POINT c{0, 0};
  // Closes a segment, so that its start is 1 and Clear has something to reset. If the start stayed
  // at 1, the first item of the refilled page would be left out of justification.
  page.ApplyJustify(1, l, c);
  page.Clear();
  EXPECT_EQ(page.NumRects(), 0);
  EXPECT_EQ(page.GetSegmentStart(), 0);
  EXPECT_EQ(page.GetOrientation(), 1);
}

TEST(PagedArrays, SelectionLimitsAndSleep) {
  DPagedRect pages;
  POINT s;
  pages.GetPageSize(s);
  // Without a page there is no size to report, and selecting the next or previous page fails.
  EXPECT_EQ(s.x, 0);
  EXPECT_FALSE(pages.SelectNextPage());
  EXPECT_FALSE(pages.SelectPrevPage());
  EXPECT_EQ(pages.GetOrientation(), 0);
  int deaths = 0;
  pages.Add(new Counted(&deaths));  // no page: the item is deleted, not leaked
  EXPECT_EQ(deaths, 1);
  for (int i = 0; i < 3; ++i) {
    auto* page = new DPageRect;
    page->Add(Box(0, 0, 100, -100, 10 + i));
    pages.AddPage(page);
    // A page that is added becomes the current one.
    EXPECT_EQ(pages.CurrentPageNumber(), i);
  }
  // A page number out of range is refused and the current page stays selected.
  EXPECT_FALSE(pages.SelectPage(5));
  EXPECT_EQ(pages.CurrentPageNumber(), 2);
  EXPECT_TRUE(pages.AtLastPage());
  EXPECT_FALSE(pages.SelectNextPage());
  EXPECT_TRUE(pages.SelectPage(0));
  EXPECT_TRUE(pages.AtFirstPage());
  EXPECT_FALSE(pages.SelectPrevPage());
  EXPECT_TRUE(pages.SelectNextPage());
  // The boxes on all three pages lie in the same place; the one found is that of the current page,
  // number 1.
  EXPECT_EQ(pages.FindHit(50, -50)->GetId(), 11);
  EXPECT_EQ(pages.FindHit(12)->GetId(), 12);  // found on another page
  EXPECT_EQ(pages.FindHit(11)->GetId(), 11);
  // Goes to the current page, which then holds two items.
  pages.Add(Box(0, 0, 5, -5, 99));
  EXPECT_EQ(pages.CurrentPage()->NumRects(), 2);
  EXPECT_EQ(pages.DeleteAt(2), 1);
  EXPECT_EQ(pages.CurrentPageNumber(), 1);
  EXPECT_EQ(pages.DeleteAt(1), 1);
  // The page deleted was both the current and the last one, so the selection falls back to the
  // page before it.
  EXPECT_EQ(pages.CurrentPageNumber(), 0);
  EXPECT_EQ(pages.NumPages(), 1);
  pages.Clear();
  EXPECT_EQ(pages.NumPages(), 0);
  EXPECT_EQ(pages.CurrentPage(), nullptr);
}

TEST(Copies, APageKeepsEveryKind) {
  TwipsDC dc;
  DGdi* gdi = GetDGdi();
  // CreatePen returns a slot and GetPen its handle. The items are given handles.
  HPEN pen = gdi->GetPen(gdi->CreatePen(PS_SOLID, 15, RGB(0, 0, 255)));
  DPageRect page;
  page.Add(new DBannerRect(dc, 0, 0, 0, 0, "Banner", 1, pen, 0));
  page.Add(new DTextRect(dc, 0, -1000, 4, 7, "Text", 1, 0, 0));
  page.Add(new DColumnRect(dc, 0, -2000, 0, 0, "a\nb", 1, DT_LEFT, 0, 1));
  auto* arrow = new DArrowRect(0, -3000, pen, 0);
  arrow->AddArrowHead(1000, -3000);
  page.Add(arrow);
  page.Add(new DFreehandRect(0, -4000, pen, 0));
  page.Add(new DLineRect(0, -5000, pen, 0));
  page.Add(new DRectDrawRect(0, -6000, pen, 0));
  page.Add(new DLegendRect(0, -7000, 0, "a", pen, "b", pen, "c", pen));
  page.Add(new DLineGraphRect(0, -8000, 0, pen, 0, nullptr, pen, nullptr, pen, nullptr, pen));
  page.Add(new DMetafileRect(0, -14000, 100, 100));
  page.Add(new DCellRect(0, -15000, 100, -15100, nullptr, nullptr, 0, 0));
  DPageRect copy(page);
  ASSERT_EQ(copy.NumRects(), page.NumRects());
  for (int i = 0; i < page.NumRects(); ++i) {
    EXPECT_EQ(copy.At(i)->isA(), page.At(i)->isA()) << i;
    // Compares the real classes as well, so a copy made as a base class is noticed even where the
    // kind number agrees.
    EXPECT_EQ(typeid(*copy.At(i)), typeid(*page.At(i))) << i;
    EXPECT_NE(copy.At(i), page.At(i));
  }
  EXPECT_STREQ(static_cast<DBannerRect*>(copy.At(0))->GetText(), "Banner");
  EXPECT_EQ(copy.At(1)->GetId(), 4);
  // The id, 4, is copied, but the data value, 7, is not: the copy starts with 0.
  EXPECT_EQ(copy.At(1)->GetData(), 0);
  EXPECT_EQ(static_cast<DArrowRect*>(copy.At(3))->GetCount(), 5);
  EXPECT_EQ(copy.At(3)->isA(), kArrowRect);
  EXPECT_EQ(copy.At(4)->isA(), kFreehandRect);
  EXPECT_EQ(copy.At(5)->isA(), kLineRect);
  EXPECT_EQ(copy.GetBottom(), page.GetBottom());
  DPagedRect pages;
  pages.AddPage(new DPageRect(page));
  pages.AddPage(new DPageRect);
  DPagedRect pagesCopy(pages);
  EXPECT_EQ(pagesCopy.NumPages(), 2);
  // Adding the second page made it current in the original. The copy starts at its first page.
  EXPECT_EQ(pagesCopy.CurrentPageNumber(), 0);
  EXPECT_EQ(pagesCopy.CurrentPage()->NumRects(), page.NumRects());
  DAnnotations notes;
  notes.AddPage(new DPageRect);
  DAnnotations notesCopy(notes);
  EXPECT_EQ(notesCopy.isA(), kAnnotations);
  EXPECT_EQ(notesCopy.NumPages(), 1);
}

TEST(ClipBuffers, EveryKindRoundTrips) {
  TwipsDC dc;
  DGdi* gdi = GetDGdi();
  int slot = gdi->CreatePen(PS_SOLID, 30, RGB(0, 128, 0));
  HPEN pen = gdi->GetPen(slot);
  // The items below look for their pictures by name, so the container has to exist before they are
  // made. The names match without regard to case: the bitmap item asks for logo.bmp.
  ImageContainer images({{"WAV.BMP", BitmapFile(16, 16)}, {"AVI.BMP", BitmapFile(16, 16)},
                         {"LOGO.BMP", BitmapFile(20, 10)}});
  DPageRect page;
  page.SetPageSize(POINT{15840, 12240});
  page.Add(new DBannerRect(dc, 0, 0, 3, 0, "Banner\nTwo", 2, pen, RGB(1, 2, 3)));
  page.Add(new DTextRect(dc, 0, -1000, 4, 7, "1.5", 1 | kFontBold, RGB(9, 9, 9), 1));
  page.Add(new DColumnRect(dc, 0, -2000, 0, 0, "a\n)b", 1, DT_RIGHT, 0, 2.0));
  page.Add(new DBitmapRect(dc, 0, -3000, 6, "logo.bmp", 1440, 0, 0));
  page.Add(new DRectRect(0, -4000, 100, -4100, pen, nullptr, 8));
  auto* arrow = new DArrowRect(0, -5000, pen, 0);
  arrow->AddArrowHead(1000, -5000);
  page.Add(arrow);
  page.Add(new DWavRect(dc, 0, -6000, 0, "ding.wav"));
  page.Add(new DAviRect(dc, 0, -7000, 0, "clip.avi"));
  page.Add(new DMediaRect(dc, 0, -8000, 0, "film.mpg", "LOGO.BMP"));
  page.Add(new DLegendRect(0, -9000, 0, "one", pen, "two", pen, "three", pen));
  DBinaryClipBuffer values;  // three values for the graph
  values.Put(1.0), values.Put(20.0), values.Put(3.0);
  // The graph reads its values from the current position, so the buffer is set back to the start
  // first.
  values.SetReadPos(0);
  page.Add(new DLineGraphRect(0, -10000, 3, pen, 0, &values, pen, nullptr, pen, nullptr, pen));
  auto* cell = new DCellRect(0, -15000, 1000, -15500, pen, nullptr, 3, 0);
  cell->Add(new DTextRect(dc, 10, -15010, 0, 0, "in", 1, 0, 0));
  page.Add(cell);

  DBinaryClipBuffer buffer;
  ASSERT_EQ(page.PutInClipBuffer(buffer), 1);
  buffer.SetReadPos(0);
  DPageRect back(buffer);
  ASSERT_EQ(back.NumRects(), page.NumRects());
  POINT size;
  back.GetPageSize(size);
  EXPECT_EQ(size.x, 15840);
  for (int i = 0; i < page.NumRects(); ++i) {
    EXPECT_EQ(back.At(i)->isA(), page.At(i)->isA()) << i;
    EXPECT_EQ(back.At(i)->GetLeft(), page.At(i)->GetLeft()) << i;
    EXPECT_EQ(back.At(i)->GetBottom(), page.At(i)->GetBottom()) << i;
    EXPECT_EQ(back.At(i)->GetId(), page.At(i)->GetId()) << i;
  }
  auto* banner = static_cast<DBannerRect*>(back.At(0));
  EXPECT_STREQ(banner->GetText(), "Banner\nTwo");
  // The very handle from the table comes back, not another pen that looks the same.
  EXPECT_EQ(banner->GetPen(), pen);
  // Font slot 2 is 16 points, and 16 * 20 = 320.
  EXPECT_EQ(banner->GetLineHeight(), 320);
  auto* text = static_cast<DTextRect*>(back.At(1));
  EXPECT_EQ(text->GetFontId(), 1 | kFontBold);
  EXPECT_EQ(text->GetShadow(), 1);
  EXPECT_EQ(text->GetData(), 0);
  auto* column = static_cast<DColumnRect*>(back.At(2));
  EXPECT_EQ(column->GetFormat(), static_cast<unsigned>(DT_RIGHT));
  // Font slot 1 is 12 points, 240 twips, and the line spacing of 2.0 doubles it.
  EXPECT_EQ(column->GetLineStep(), 480);
  auto* bitmap = static_cast<DBitmapRect*>(back.At(3));
  EXPECT_NE(bitmap->GetDib(), nullptr);
  // The picture is 20 by 10 pixels and was given a width of 1440, so its height follows as half of
  // that.
  EXPECT_EQ(bitmap->GetHeight(), 720);
  EXPECT_EQ(static_cast<DArrowRect*>(back.At(5))->GetCount(), 5);
  EXPECT_EQ(static_cast<DArrowRect*>(back.At(5))->GetPen(), pen);
  EXPECT_EQ(static_cast<DWavRect*>(back.At(6))->GetFile(), "ding.wav");
  EXPECT_EQ(static_cast<DAviRect*>(back.At(7))->GetFile(), "clip.avi");
  EXPECT_EQ(static_cast<DMediaRect*>(back.At(8))->GetFile(), "film.mpg");
  EXPECT_EQ(static_cast<DMediaRect*>(back.At(8))->GetName(), "LOGO.BMP");
  EXPECT_EQ(static_cast<DLegendRect*>(back.At(9))->GetLabel(2), "three");
  auto* graph = static_cast<DLineGraphRect*>(back.At(10));
  EXPECT_EQ(graph->GetCount(), 3);
  EXPECT_EQ(graph->GetPlot(0, 1), 3800);
  EXPECT_EQ(graph->GetStep(), 5);
  // The ellipse and the text. Reading must not add a frame of its own to the one in the record.
  EXPECT_EQ(back.At(11)->NumRects(), 2);
  EXPECT_EQ(back.At(11)->At(0)->isA(), kEllipseRect);
}

TEST(ClipBuffers, UnknownKindsAreSkippedAndTheRestRead) {
  DBinaryClipBuffer buffer;
  // An array's record is its own rectangle, the number of items, and then for each item its kind,
  // the length of its record and the record itself.
  DRect(0, 0, 0, 0).PutInClipBuffer(buffer);
  buffer.Put(3L);
  buffer.Put(77L);  // a kind this program does not know, with a record of 8 bytes
  buffer.Put(8L);
  // A long takes 4 bytes in the buffer, so these two make up the announced 8. The length is what
  // lets the reader step over a kind it cannot build.
  buffer.Put(1L), buffer.Put(2L);
  DRectRect box(10, -10, 20, -20, nullptr, nullptr, 5);
  // Written into a buffer of its own first, because its length must stand in front of it.
  DBinaryClipBuffer record;
  box.PutInClipBuffer(record);
  buffer.Put(static_cast<long>(kRectRect));
  buffer.Put(static_cast<long>(record.GetBytesUsed()));
  buffer.PutBlob(record.GetHead(), record.GetBytesUsed());
  buffer.Put(static_cast<long>(kTextRect));
  buffer.Put(1000000L);  // a length beyond the buffer: reading stops, nothing is allocated for it
  buffer.SetReadPos(0);
  DRectArray a(buffer);
  // Of three announced items one is unknown and one is cut off, which leaves the rectangle between
  // them.
  ASSERT_EQ(a.NumRects(), 1);
  EXPECT_EQ(a.At(0)->GetId(), 5);
  EXPECT_EQ(a.At(0)->isA(), kRectRect);
}

TEST(ClipBuffers, AnyFormatWordWritesBack) {
  TwipsDC dc;
  // Read as a signed number this would be -5, so it shows whether the value survives being written
  // and read as a long.
  DColumnRect c(dc, 0, 0, 0, 0, "x", 1, 0xFFFFFFFBu, 0, 1);  // a format word with the top bit set
  DBinaryClipBuffer buffer;
  ASSERT_EQ(c.PutInClipBuffer(buffer), 1);
  buffer.SetReadPos(0);
  EXPECT_EQ(DColumnRect(buffer).GetFormat(), 0xFFFFFFFBu);
}

TEST(ClipBuffers, NestingIsBounded) {
  // Arrays inside arrays, 40 deep, with a rectangle at the bottom: read down to 16 levels, the rest skipped.
  DBinaryClipBuffer inner;
  DRectRect(0, 0, 10, -10, nullptr, nullptr, 1).PutInClipBuffer(inner);
  std::vector<BYTE> record(inner.GetHead(), inner.GetHead() + inner.GetBytesUsed());
  long kind = kRectRect;
  for (int level = 0; level < 40; ++level) {
    DBinaryClipBuffer outer;
    DRect(0, 0, 0, 0).PutInClipBuffer(outer);
    // Each round wraps the record so far as the single item of a new array. Only the first wraps
    // the rectangle; after that the kind is that of an array.
    outer.Put(1L), outer.Put(kind), outer.Put(static_cast<long>(record.size()));
    outer.PutBlob(record.data(), static_cast<unsigned>(record.size()));
    record.assign(outer.GetHead(), outer.GetHead() + outer.GetBytesUsed());
    kind = kRectArray;
  }
  DBinaryClipBuffer top(record.data(), static_cast<unsigned>(record.size()));
  DRectArray a(top);
  int depth = 0;
  // Counts the arrays that hold an item, the outermost included. Without the limit it would come
  // to 40.
  for (DRect* r = &a; r->NumRects() == 1; r = r->At(0)) ++depth;
  EXPECT_EQ(depth, 16);
}

TEST(ClipBuffers, DrawingsNeverHoldMoreThan499PointsOrForeignPens) {
  DBinaryClipBuffer record;
  DRect(0, 0, 0, 0).PutInClipBuffer(record);
  // The number is not a handle in the pen table, so the drawing gets the stock pen from slot 0
  // instead.
  record.Put(0x7654321L);  // no pen of this run
  record.Put(600L);
  for (int i = 0; i < 600; ++i) record.Put(i), record.Put(-i);
  record.SetReadPos(0);
  DFreehandRect f(record);
  EXPECT_EQ(f.GetCount(), DDrawingRect::kMaxPoints);
  EXPECT_EQ(f.GetPen(), GetDGdi()->GetPen(0));
  // Point i is at i, -i. Of the 600 only the first 499 are kept, numbers 0 to 498, and the bounds
  // cover just those.
  EXPECT_EQ(f.GetRight(), 498);
  EXPECT_EQ(f.GetBottom(), -498);
  DBinaryClipBuffer banner;
  DRect(0, 0, 0, 0).PutInClipBuffer(banner);
  banner.Put(0), banner.Put(-5L), banner.Put(1), banner.Put("x");
  banner.SetReadPos(0);
  EXPECT_EQ(DBannerRect(banner).GetPen(), GetDGdi()->GetPen(0));
  // A cut record reads as far as it goes.
  DBinaryClipBuffer cut;
  DRect(1, 2, 3, 4).PutInClipBuffer(cut);
  // Three points are announced, but only a single coordinate follows. Half a point is not taken,
  // so the line ends up with none.
  cut.Put(0L), cut.Put(3L), cut.Put(5);
  cut.SetReadPos(0);
  DLineRect line(cut);
  EXPECT_EQ(line.GetCount(), 0);
}

TEST(ClipBuffers, SinglesKeepTheirFields) {
  DGdi* gdi = GetDGdi();
  HPEN pen = gdi->GetPen(gdi->CreatePen(PS_DOT, 0, RGB(5, 5, 5)));
  auto* l = new DLineRect(0, 0, pen, 3);
  l->AddEndPoint(700, -800);
  DRect* back = RoundTrip(l);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->isA(), kLineRect);
  EXPECT_EQ(static_cast<DLineRect*>(back)->GetPen(), pen);
  EXPECT_EQ(back->GetBottom(), -800);
  delete back;
  DRect* rect = RoundTrip(new DRectDrawRect(5, 5, pen, 0));
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->isA(), kRectDrawRect);
  delete rect;
  DRect* arc = RoundTrip(new DArcRect(0, 0, 100, 50, 90, 180, pen, 0));
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->isA(), kArcRect);
  // The angles come back as points: 90 degrees as a start point above, with y 200, and 180 degrees
  // as an end point to the left, with x -200.
  EXPECT_EQ(static_cast<DArcRect*>(arc)->GetStartPoint().y, 200);
  EXPECT_EQ(static_cast<DArcRect*>(arc)->GetEndPoint().x, -200);
  delete arc;
  DRect* plain = RoundTrip(new DDrawingRect(5, 5, pen, 0));
  ASSERT_NE(plain, nullptr);
  // A plain drawing reports the general kind, yet it is read back as a drawing that still has its
  // starting point.
  EXPECT_EQ(plain->isA(), kRect);
  EXPECT_EQ(static_cast<DDrawingRect*>(plain)->GetCount(), 1);
  delete plain;
}
